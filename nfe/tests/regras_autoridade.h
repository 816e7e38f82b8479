#pragma once
// The authority's validation rules that an NF-e meets beyond its schema, as the
// tests check them on every document they generate: a table of rules, each with
// the rejection code the authority answers when it is broken.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace nfe::teste {

struct RegraAutoridade {
    const char* codigo; // the rejection code (cStat)
    const char* descricao;
};

// The rules checked, in the order they are applied.
const QList<RegraAutoridade>& regrasAutoridade();

// Each broken rule as "cStat - description: what was found". Empty when the
// document (an NFe, signed or not, or a batch holding one) meets every rule.
QStringList violacoesRegrasAutoridade(const QByteArray& xml);

// For EXPECT_TRUE: the violations in the failure message.
::testing::AssertionResult cumpreRegrasAutoridade(const QByteArray& xml);

// The check digits of the public standards.
bool cnpjValido(const QString& cnpj);
bool cpfValido(const QString& cpf);
bool gtinValido(const QString& gtin);

} // namespace nfe::teste

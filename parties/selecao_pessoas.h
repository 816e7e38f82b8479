#pragma once
// The parties of a set of roles for the multi-select party picker, and the text of
// ids it hands back.
#include <QList>
#include <QString>
#include <QStringList>

namespace pessoas {

// A role list as the callers write it ("2" or "1,4"); what is not a number is left out.
QList<int> lerListaClasses(const QString& psClasses);

struct PessoaSelecionavel {
    long id = 0;
    int tipoPessoa = 0;
    QString cpfCnpj;
    QString codigo;
    QString nome;
};

// Every party holding one of the roles, once, by name or else by code.
QList<PessoaSelecionavel> lerPessoasDasClasses(const QList<int>& classes, bool pbPorNome);

// A numeric code shown with at least four digits ("7" as "0007"); others as they are.
QString formatarCodigoPessoa(const QString& psCodigo);

// The ids of the item keys ("P12"), in order, joined by "," with no trailing comma.
QString juntarIdsDasChaves(const QStringList& psChaves);

} // namespace pessoas

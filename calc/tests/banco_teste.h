#pragma once
// A small company database for the calculation tests: the tables the routines read and
// write, in a temporary SQLite file, opened as goConexao, with the scripted dialog seam.
#include "base_teste.h"
#include "platform/ui/teste/roteiro.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace calc::teste {

class BancoCalc : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a statement of the test's own set-up.
    void sql(const QString& texto, const QVariantList& parametros = {});
    double numero(const QString& consulta, const QVariantList& parametros = {});
    int contar(const QString& consulta, const QVariantList& parametros = {});

    // Company row: regime 3 (normal), rates by state, state 1.
    void configurar(const QString& coluna, const QVariant& valor);

    QTemporaryDir pasta_;
    std::unique_ptr<ui::teste::Roteiro> roteiro_;
};

} // namespace calc::teste

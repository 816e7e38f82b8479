#pragma once
// The fixture of the core tests of the natures, payment conditions and withholding
// texts: the test database, the main-window double, and a connection that records
// what a save sends.
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teste/janela_principal.h"
#include "schema/fixture/basedados_teste.h"
#include "schema/fixture/conexao_vigiada.h"
#include "transactions/tests/dados_teste.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

namespace transacoes::teste {

// goConexao seen through a test: the fixture's watched connection records every statement and
// transaction step in `passos`, fails the first statement that contains falharEm or query that
// contains falharNaConsulta, and runs `antes` before each statement.
using ConexaoGravada = schema::teste::ConexaoVigiada;

// The statements as their first words (the verb, the table and, for an update, its first
// column), to compare the order a save sends them in.
inline QStringList resumirPassos(const QStringList& passos)
{
    QStringList resumo;
    for (const QString& p : passos) {
        const QStringList palavras = p.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const int n = p.startsWith(QLatin1String("UPDATE")) ? 4 : 3;
        resumo << palavras.mid(0, n).join(QLatin1Char(' '));
    }
    return resumo;
}

class TesteTransacoes : public schema::teste::TesteComBaseDados {
protected:
    void SetUp() override
    {
        TesteComBaseDados::SetUp();
        ui::definirServicos(&janela);
    }
    void TearDown() override
    {
        if (gravada) goConexao = gravada->devolver();
        gravada = nullptr;
        ui::definirServicos(nullptr);
        TesteComBaseDados::TearDown();
    }

    void sql(const QString& comando, const QVariantList& p = {}) { conexao().executar(comando, p); }
    QVariant valor(const QString& consulta, const QVariantList& p = {}) { return teste::valor(conexao(), consulta, p); }
    long numero(const QString& consulta, const QVariantList& p = {}) { return schema::teste::numero(conexao(), consulta, p); }

    // Records what reaches the database from here on; undone by TearDown.
    ConexaoGravada& gravarPassos()
    {
        gravada = new ConexaoGravada(std::move(goConexao));
        goConexao.reset(gravada);
        return *gravada;
    }

    ui::teste::JanelaPrincipalTeste janela;
    ConexaoGravada* gravada = nullptr;
};

} // namespace transacoes::teste

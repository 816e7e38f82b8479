#pragma once
// Fixture of the treasury core tests: the test database, the main-window double
// whose operating unit and status bar the tests set and read, the first-cell
// readers, and a connection that can refuse one chosen statement.
#include "platform/ui/teste/janela_principal.h"
#include "schema/fixture/basedados_teste.h"
#include "schema/fixture/consulta_teste.h"
#include "treasury/tests/conexao_com_falha.h"

#include <QString>
#include <QVariantList>

namespace tesouraria::teste {

class TesteTesouraria : public schema::teste::TesteComBaseDados {
protected:
    void SetUp() override;
    void TearDown() override;

    int executar(const QString& sql, const QVariantList& p = {}) { return conexao().executar(sql, p); }
    long numero(const QString& sql, const QVariantList& p = {}) { return schema::teste::numero(conexao(), sql, p); }
    QString texto(const QString& sql, const QVariantList& p = {}) { return schema::teste::texto(conexao(), sql, p); }
    // goConexao refuses the first statement containing the text, until the test ends.
    ConexaoComFalha& falharNaInstrucao(const QString& trecho) { return falhas_.falharEm(trecho); }
    void esperarErroBanco() { teste::esperarErroBanco(roteiro()); }

    ui::teste::JanelaPrincipalTeste janela;

private:
    FalhasConexao falhas_;
};

} // namespace tesouraria::teste

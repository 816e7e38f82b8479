#pragma once
// Fixture of the treasury screens: the window fixture (schema/fixture/janela_teste.h)
// and a connection that can refuse one chosen statement.
#include "schema/fixture/janela_teste.h"
#include "treasury/tests/conexao_com_falha.h"

namespace tesouraria::teste {

class TesteTelaTesouraria : public schema::teste::TesteJanela {
protected:
    void TearDown() override
    {
        falhas_.devolver();
        TesteJanela::TearDown();
    }
    ConexaoComFalha& falharNaInstrucao(const QString& trecho) { return falhas_.falharEm(trecho); }
    void esperarErroBanco() { teste::esperarErroBanco(roteiro()); }
    QString rodape() const { return janela.rodape.trimmed(); }

private:
    FalhasConexao falhas_;
};

} // namespace tesouraria::teste

// The daily-processing window behind the start-up gate.
#include "common/globais.h"
#include "platform/ui/formulario.h"
#include "platform/ui/teste/roteiro.h"
#include "receivables/telas/frmProce.h"
#include "receivables/telas/registro_janelas_contas.h"
#include "schema/fixture/basedados_teste.h"
#include "shell/inicializacao.h"
#include "shell/janelas.h"

#include <QLabel>
#include <QProgressBar>

namespace {

class Processamento : public schema::teste::TesteComBaseDados {
protected:
    void SetUp() override
    {
        ui::teste::garantirAplicacao();
        TesteComBaseDados::SetUp();
        gdtDataTrabalho = QDate(2015, 3, 10);
        conexao().executar(QStringLiteral("INSERT INTO ContaFixa (ContaFixaID, SensoLancamentoID, PlanoContaID, "
                                          "TipoLancamentoID, PessoaID, DiaVencimento, Descricao, Valor, "
                                          "UnidadeOperacionalID, CentroCustoID) VALUES (1, 2, 2, 9, 7, 31, "
                                          "'Aluguel em São Paulo', 1500, 7, 1)"));
        conexao().executar(QStringLiteral("UPDATE Configuracao SET DataProcessamento = '2015-02-27', FlagProcessando = 0"));
    }
    void TearDown() override
    {
        gfDefinirProcessamentoDiario(nullptr);
        gfRemoverRegistroJanela(QStringLiteral("frmProce"));
        ui::destruirFormularios();
        TesteComBaseDados::TearDown();
    }
    QString valor(const QString& consulta)
    {
        db::Recordset rs = conexao().consultar(consulta);
        return rs.eof() ? QString() : rs.campo(0).toString();
    }
};

TEST_F(Processamento, PortaoDeInicioAbreAJanelaQueProcessaEFecha)
{
    gfRegistrarJanelasContas();
    EXPECT_TRUE(gfJanelaRegistrada(QStringLiteral("frmProce")));
    ASSERT_TRUE(gfProcessamentoDiarioDisponivel());

    gfVerificarProcessamentoDiario();
    EXPECT_EQ(valor(QStringLiteral("SELECT DataVencimento FROM Lancamento")), QStringLiteral("2015-03-31"));
    EXPECT_EQ(valor(QStringLiteral("SELECT DataProcessamento FROM Configuracao")), QStringLiteral("2015-03-10"));
    EXPECT_EQ(valor(QStringLiteral("SELECT FlagProcessando FROM Configuracao")).toInt(), 0);
    frmProce& f = ui::formulario<frmProce>();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Atualização de Banco de Dados"));
    EXPECT_TRUE(f.lblMensagem->text().isEmpty());
    EXPECT_FALSE(f.isVisible());
}

TEST_F(Processamento, JanelaMostraEtapaPassoEContador)
{
    frmProce& f = ui::formulario<frmProce>();
    f.etapa(QStringLiteral("Processando as contas fixas"));
    f.passo(QStringLiteral("Gerando Contas Fixas. Aguarde..."));
    f.contador(2, 5);
    EXPECT_EQ(f.lblMensagem->text(), QStringLiteral("Processando as contas fixas"));
    EXPECT_EQ(f.lblSituacao->text(), QStringLiteral("Gerando Contas Fixas. Aguarde..."));
    EXPECT_EQ(f.lblProcessamento->text(), QStringLiteral("Processando 2 de 5"));
    EXPECT_EQ(f.prgProcessamento->maximum(), 5);
    EXPECT_EQ(f.prgProcessamento->value(), 2);
    f.contador(0, 0);
    EXPECT_TRUE(f.lblProcessamento->text().isEmpty());
}

} // namespace

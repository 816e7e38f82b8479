// The daily-processing window behind the start-up gate.
#include "common/globais.h"
#include "platform/ui/janelas.h"
#include "receivables/telas/frmProce.h"
#include "receivables/telas/registro_janelas_contas.h"
#include "schema/fixture/janela_teste.h"
#include "shell/inicializacao.h"

#include <QLabel>
#include <QProgressBar>

namespace {

class Processamento : public schema::teste::TesteJanela {
protected:
    void SetUp() override
    {
        TesteJanela::SetUp();
        gdtDataTrabalho = QDate(2015, 3, 10);
        executar("INSERT INTO ContaFixa (ContaFixaID, SensoLancamentoID, PlanoContaID, TipoLancamentoID, PessoaID, "
                 "DiaVencimento, Descricao, Valor, UnidadeOperacionalID, CentroCustoID) VALUES (1, 2, 2, 9, 7, 31, "
                 "'Aluguel em São Paulo', 1500, 7, 1)");
        executar("UPDATE Configuracao SET DataProcessamento = '2015-02-27', FlagProcessando = 0");
    }
    void TearDown() override
    {
        gfDefinirProcessamentoDiario(nullptr);
        TesteJanela::TearDown();
    }
};

TEST_F(Processamento, PortaoDeInicioAbreAJanelaQueProcessaEFecha)
{
    gfRegistrarJanelasContas();
    ASSERT_TRUE(gfProcessamentoDiarioDisponivel());

    gfVerificarProcessamentoDiario();
    EXPECT_EQ(texto(QStringLiteral("SELECT DataVencimento FROM Lancamento")), QStringLiteral("2015-03-31"));
    EXPECT_EQ(texto(QStringLiteral("SELECT DataProcessamento FROM Configuracao")), QStringLiteral("2015-03-10"));
    EXPECT_EQ(numero(QStringLiteral("SELECT FlagProcessando FROM Configuracao")), 0);
    EXPECT_EQ(ui::formularioCarregado<frmProce>(), nullptr) << "a janela fecha ao terminar";
    for (const QString& nome : ui::janelasRegistradas()) ui::removerRegistroJanela(nome);
}

TEST_F(Processamento, JanelaMostraEtapaPassoEContador)
{
    frmProce& f = ui::formulario<frmProce>();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Atualização de Banco de Dados"));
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

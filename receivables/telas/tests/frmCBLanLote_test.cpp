// Batch settlement through its window, opened by the manager: ticks, count and sum, the
// question, the settlement into a cash box, the period's two days, and the write-off.
#include "apoio_telas.h"

#include "common/globais.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grupos.h"
#include "platform/ui/janelas.h"
#include "platform/ui/listamarcavel.h"
#include "platform/ui/teste/tela.h"
#include "receivables/telas/frmCBLanLote.h"
#include "receivables/telas/frmGerenciadorContas.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace contas::teste;

class BaixaLoteTela : public TesteTelasContas {
protected:
    void SetUp() override
    {
        TesteTelasContas::SetUp();
        executar("INSERT INTO ContaCaixa (ContaCaixaID, PessoaID, Descricao, UnidadeOperacionalID, Desativada) "
                 "VALUES (2, 7, 'Caixa da Loja', 7, 0)");
    }
    frmCBLanLote& abrir(const char* modo = "Receber")
    {
        gsParametro1 = QString::fromLatin1(modo);
        auto& f = ui::formulario<frmCBLanLote>();
        ui::teste::mostrar(&f);
        return f;
    }
    QStringList chaves(const frmCBLanLote& f)
    {
        QStringList c;
        for (int i = 0; i < f.lstTitulo->quantidade(); ++i) c << f.lstTitulo->chave(i);
        return c;
    }
    long situacao(long id)
    {
        return numero("SELECT SituacaoID FROM Lancamento WHERE LancamentoID = ?", {qlonglong(id)});
    }
};

TEST_F(BaixaLoteTela, OGerenciadorAbreEDoisTitulosSaoBaixadosNoCaixa)
{
    titulo(1, 1, 100, dia(5, 3), 3);
    titulo(2, 1, 50.5, dia(9, 3));
    titulo(3, 1, 70, dia(8, 3), 5, 7, kFornecedor);
    ui::registrarJanelaComo<frmCBLanLote>(QStringLiteral("frmCBLanLote"));
    gsParametro1 = QStringLiteral("Receber");
    auto& gerenciador = ui::formulario<frmGerenciadorContas>();
    ui::teste::mostrar(&gerenciador);
    ui::teste::clicar(gerenciador.btnBaixar);
    roteiro().esperarModal(
        [this](QDialog& d) {
            auto& f = static_cast<frmCBLanLote&>(d);
            ui::teste::mostrar(&f);
            EXPECT_EQ(f.windowTitle(), QStringLiteral("Contas a Receber - Baixas em Lote"));
            EXPECT_EQ(f.lblCabecalho->text(), QStringLiteral("Baixas em Lote de Contas a Receber"));
            EXPECT_EQ(f.chkBaixa->text(), QStringLiteral("Baixar este Lançamento Sem Recebimento (Cancelar)"));
            EXPECT_EQ(f.txtDataInicio->text(), QStringLiteral("08/02/2015"));
            EXPECT_TRUE(f.optConta->marcado(1));
            EXPECT_EQ(chaves(f), (QStringList{"P2", "P3", "P1"}));
            EXPECT_EQ(f.lstTitulo->texto(0, 2), QStringLiteral("Comércio São Paulo Ltda"));
            EXPECT_EQ(f.lstTitulo->texto(2, 4), QStringLiteral("Atrasado"));
            EXPECT_EQ(f.lstTitulo->texto(0, 5), QStringLiteral("50,50"));
            ui::teste::clicarMarca(f.lstTitulo, 0);
            ui::teste::clicarMarca(f.lstTitulo, 2);
            EXPECT_EQ(f.panQuantidade->text(), QStringLiteral("2"));
            EXPECT_EQ(f.panTotal->text(), QStringLiteral("150,50"));
            ui::teste::clicar(f.optConta->opcao(0));
            EXPECT_TRUE(ui::teste::escolherTexto(f.cmbConta, QStringLiteral("Caixa da Loja")));
            f.txtDataBaixa->definirTexto(QStringLiteral("09/03/2015"));
            roteiro().esperarMensagem(QStringLiteral(
                                          "Confirma a baixa do(s) 2 título(s) selecionado(s), no montante de "
                                          "150,50 ?"),
                                      ui::Resposta::Sim);
            ui::teste::clicar(f.btnBaixar);
            EXPECT_EQ(chaves(f), QStringList{"P3"});
            EXPECT_EQ(f.panQuantidade->text(), QStringLiteral("0"));
            EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("2 título(s) baixado(s), no montante de 150,50."));
            ui::teste::clicar(f.btnSair);
            return 0;
        },
        QStringLiteral("frmCBLanLote"));
    ui::teste::clicar(gerenciador.optEmLote);
    EXPECT_EQ(situacao(1), 6);
    EXPECT_EQ(situacao(2), 6);
    EXPECT_EQ(situacao(3), 5);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM LancamentoBaixas WHERE ContaCaixaID = 2 AND DataBaixa = '2015-03-09'"), 2);
    EXPECT_DOUBLE_EQ(valor("SELECT SUM(ValorOriginalSaldo) FROM Lancamento WHERE LancamentoID IN (1, 2)"), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM LogSistema WHERE TelaSistema = 'Contas a Receber - Baixas em Lote'"), 2);
}

TEST_F(BaixaLoteTela, PeriodoComOsDoisDiasEFiltroSemSituacao)
{
    titulo(1, 1, 100, dia(1, 3));
    titulo(2, 1, 100, dia(10, 3));
    titulo(3, 1, 100, dia(28, 2), 3);
    titulo(4, 1, 100, dia(11, 3));
    frmCBLanLote& f = abrir();
    f.txtDataInicio->definirTexto(QStringLiteral("01/03/2015"));
    f.txtDataFinal->definirTexto(QStringLiteral("10/03/2015"));
    ui::teste::clicar(f.bntRaioBuscar);
    EXPECT_EQ(chaves(f), (QStringList{"P2", "P1"}));
    // No status box: the list stays as it was.
    f.chkPrevisto->setChecked(false);
    f.chkAtrasado->setChecked(false);
    f.txtDataInicio->definirTexto(QStringLiteral("01/01/2015"));
    ui::teste::clicar(f.bntRaioBuscar);
    EXPECT_EQ(chaves(f), (QStringList{"P2", "P1"}));
    // Nothing ticked, Yes: nothing written, the list read again.
    roteiro().esperarMensagem(QStringLiteral(
                                  "Confirma a baixa do(s) 0 título(s) selecionado(s), no montante de 0,00 ?"),
                              ui::Resposta::Sim);
    ui::teste::clicar(f.optConta->opcao(0));
    EXPECT_TRUE(ui::teste::escolherTexto(f.cmbConta, QStringLiteral("Caixa da Loja")));
    ui::teste::clicar(f.btnBaixar);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM LancamentoBaixas"), 0);
}

TEST_F(BaixaLoteTela, CancelarSemRecebimentoEscreveTreze)
{
    titulo(1, 2, 80, dia(9, 3), 5, 7, kFornecedor);
    frmCBLanLote& f = abrir("Pagar");
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Contas a Pagar - Baixas"));
    EXPECT_EQ(f.telaAcesso(), 164);
    ui::teste::clicar(f.chkBaixa);
    EXPECT_FALSE(f.cmbConta->isEnabled());
    EXPECT_FALSE(f.txtDataBaixa->isEnabled());
    ui::teste::clicar(f.chkMarcar);
    EXPECT_EQ(f.panTotal->text(), QStringLiteral("80,00"));
    roteiro().esperarMensagem(QStringLiteral(
                                  "Confirma a baixa do(s) 1 título(s) selecionado(s), no montante de 80,00 ?"),
                              ui::Resposta::Sim);
    ui::teste::clicar(f.btnBaixar);
    EXPECT_EQ(situacao(1), 13);
    EXPECT_EQ(f.lstTitulo->quantidade(), 0);
}

// A second "&Baixar" that reaches the window while the batch runs (here queued before it starts)
// finds the button off once the batch is over: one question, one batch, every title settled.
// A payment date in a closed month is refused inside the batch and nothing is settled.
TEST_F(BaixaLoteTela, SegundoCliqueDuranteOLoteNaoFazNadaEMesFechadoRecusa)
{
    titulo(1, 1, 100, dia(5, 3), 3);
    titulo(2, 1, 50.5, dia(9, 3));
    titulo(3, 1, 70, dia(8, 3));
    frmCBLanLote& f = abrir();
    ui::teste::clicar(f.optConta->opcao(0));
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbConta, QStringLiteral("Caixa da Loja")));

    executar("UPDATE ConfiguracaoUnidadeOperacional SET UltimoMesFechado = '2015-02-01' WHERE "
             "UnidadeOperacionalID = 7");
    ui::teste::clicar(f.chkMarcar);
    f.txtDataBaixa->definirTexto(QStringLiteral("27/02/2015"));
    roteiro().esperarMensagem(QStringLiteral("Confirma a baixa do(s) 3 título(s) selecionado(s), no montante de "
                                             "220,50 ?"),
                              ui::Resposta::Sim);
    roteiro().esperarMensagem(
        QStringLiteral("O campo \"Data Pagamento\" deve ser maior do que a data do fechamento."));
    ui::teste::clicar(f.btnBaixar);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM LancamentoBaixas"), 0);

    ui::teste::clicar(f.chkMarcar);
    f.txtDataBaixa->definirTexto(QStringLiteral("09/03/2015"));
    roteiro().esperarMensagem(QStringLiteral("Confirma a baixa do(s) 3 título(s) selecionado(s), no montante de "
                                             "220,50 ?"),
                              ui::Resposta::Sim);
    QMetaObject::invokeMethod(f.btnBaixar, "click", Qt::QueuedConnection);
    ui::teste::clicar(f.btnBaixar);
    QCoreApplication::processEvents();
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("3 título(s) baixado(s), no montante de 220,50."));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM LancamentoBaixas WHERE DataBaixa = '2015-03-09'"), 3);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE SituacaoID = 6"), 3);
    EXPECT_TRUE(f.btnBaixar->isEnabled());
}

} // namespace

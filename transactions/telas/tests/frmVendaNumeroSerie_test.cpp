// The external serials of an exit line and the sale kits, as a user reaches them from the
// items tab of the transaction window.
#include "transactions/telas/frmVendaNumeroSerie.h"
#include "transactions/telas/tests/janela_venda.h"

#include "platform/ui/grade.h"
#include "platform/ui/tag.h"

#include <QLabel>

using ui::teste::clicar;

namespace transacoes::teste {
namespace {

const bool telasConhecidasVendaNumeroSerie = (ui::registrarSomenteTelas(gfRegistrarJanelasTransacoes), true);

// The kit lookup: it hands the first kit back when it loads.
class PacoteDuble : public ui::Formulario {
public:
    PacoteDuble() { setObjectName(QStringLiteral("frmCoPacte")); }

protected:
    void aoCarregar() override
    {
        glParametro1 = 1;
        gsParametro1 = QStringLiteral("Kit Goiânia");
    }
};

class JanelaSeriesPacotes : public JanelaVenda {
protected:
    void TearDown() override
    {
        ui::removerRegistroJanela(QStringLiteral("frmCoPacte"));
        JanelaVenda::TearDown();
    }
    frmVenda& vendaComLinha()
    {
        frmVenda& f = abrirMenu("mnuMovSaida");
        preencherCabecalho(f);
        gravarCabecalho(f);
        f.SSTab1->definirAbaAtual(1);
        gravarLinha(f, QStringLiteral("P1"), QStringLiteral("2"));
        return f;
    }
};

TEST_F(JanelaSeriesPacotes, SeriesExternasDaLinhaDeSaida)
{
    frmVenda& f = vendaComLinha();
    sql("INSERT INTO TransacaoProdutoSeEntrada (TransacaoProdutoSeEntradaId, ProdutoId, Descricao, UnidadeOperacionalID) "
        "VALUES (1, 1, 'SN-GO-1', 7), (2, 1, 'SN-GO-2', 7)");
    ui::teste::clicarCelula(f.grdProduto, 1, 1);
    roteiro().esperarModal(
        [this](QDialog& janela) {
            auto& s = static_cast<frmVendaNumeroSerie&>(janela);
            ui::teste::mostrar(&s);
            EXPECT_EQ(s.windowTitle(), QStringLiteral("Número de Série Externo ( Saída )"));
            EXPECT_EQ(s.lblQuantidade->text(), QStringLiteral("2,00"));
            EXPECT_TRUE(ui::teste::escolherTexto(s.cmbNumeroSerie, QStringLiteral("SN-GO-2")));
            confirmarGravacao();
            clicar(s.btnGravar);
            EXPECT_EQ(s.grdNS->linhas(), 2);
            EXPECT_EQ(s.grdNS->textoMatriz(1, 1), QStringLiteral("001"));
            EXPECT_EQ(s.grdNS->textoMatriz(1, 2), QStringLiteral("  SN-GO-2"));
            EXPECT_EQ(s.panEstoqueNS->text(), QStringLiteral("1"));
            // A tied serial leaves the list of those in stock.
            s.cmbNumeroSerie->showPopup();
            EXPECT_EQ(s.cmbNumeroSerie->quantidade(), 1);
            s.cmbNumeroSerie->hidePopup();
            // One serial for two units: leaving asks, and No keeps the window.
            roteiro().esperarMensagemContendo(QStringLiteral("Gostaria realmente de sair antes de ajustar?"),
                                              ui::Resposta::Nao);
            clicar(s.btnSair);
            EXPECT_TRUE(s.carregado());
            ui::teste::clicarCelula(s.grdNS, 1, 1);
            EXPECT_TRUE(s.btnExcluir->isEnabled());
            confirmarExclusao();
            clicar(s.btnExcluir);
            EXPECT_EQ(s.grdNS->linhas(), 1);
            roteiro().esperarMensagemContendo(QStringLiteral("Gostaria realmente de sair"), ui::Resposta::Sim);
            clicar(s.btnSair);
            return 0;
        },
        QStringLiteral("frmVendaNumeroSerie"));
    clicar(f.btnBuscarCompativel[3]);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TransacaoProdutoSeEntrada WHERE TransacaoProdutoSaidaId IS NULL"), 2);
}

TEST_F(JanelaSeriesPacotes, KitEscolhidoViraLinhas)
{
    sql("INSERT INTO PacoteVenda (PacoteVendaID, Descricao) VALUES (1, 'Kit Goiânia')");
    sql("INSERT INTO PacoteVendaItem (PacoteVendaItemID, PacoteVendaID, ProdutoID, Quantidade) VALUES (1, 1, 1, 2), "
        "(2, 1, 2, 5)");
    ui::registrarJanela(QStringLiteral("frmCoPacte"), []() -> ui::Formulario& { return ui::formulario<PacoteDuble>(); });
    frmVenda& f = vendaComLinha();
    roteiro().esperarModal([](QDialog&) { return 0; }, QStringLiteral("frmCoPacte"));
    roteiro().esperarMensagem(QStringLiteral("Kit Goiânia\rConfirma a inclusao?"), ui::Resposta::Sim);
    clicar(f.btnBuscarCompativel[1]);
    EXPECT_EQ(f.grdProduto->linhas(), 4);
    EXPECT_EQ(f.panTotalProdutos[0]->text(), QStringLiteral("60,00"));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TransacaoProduto"), 3);
}

} // namespace
} // namespace transacoes::teste

// Serials through the windows: a serial-controlled product bought with its maker's serials
// typed in the entry-serial window, its own serials generated, then sold picking two of them
// in the picker the transaction form opens; the sale's line holds them, they leave what the
// next sale is offered, and deleting the line frees them.
#include "platform/ui/grade.h"
#include "platform/ui/grupos.h"
#include "platform/ui/tag.h"
#include "stock/numeros_serie.h"
#include "stock/selecao_series.h"
#include "stock/telas/frmAcertPrSerieExt.h"
#include "stock/telas/frmListProSer.h"
#include "stock/telas/frmPSerie.h"
#include "stock/telas/frmProSe.h"
#include "stock/telas/frmProdutoSerieExt.h"
#include "stock/telas/registro_janelas_estoque.h"
#include "transactions/telas/tests/janela_venda.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using ui::teste::clicar;
using ui::teste::clicarCelula;
using ui::teste::substituirTexto;

namespace transacoes::teste {
namespace {

const bool telasConhecidas = (ui::registrarSomenteTelas(gfRegistrarJanelasTransacoes),
                              ui::registrarSomenteTelas(gfRegistrarJanelasEstoque), true);

// Stands in for the orders' maintenance window, which this library does not see: it keeps the
// serial it is handed.
class ControleDuble : public ui::Formulario {
    Q_OBJECT
public:
    ControleDuble() { setObjectName(QStringLiteral("frmOrcamServExec")); }
    Q_INVOKABLE void definirSerie(long plProdutoSerieId) { serie = plProdutoSerieId; }
    long serie = 0;
};

class SeriesNaVenda : public JanelaVenda {
protected:
    void SetUp() override
    {
        JanelaVenda::SetUp();
        gfRegistrarJanelasEstoque();
    }
    void TearDown() override
    {
        for (const char* nome :
             {"frmProSe", "frmListProSer", "frmAcertPrSerieExt", "frmProdutoSerieExt", "frmOrcamServExec"})
            ui::removerRegistroJanela(QLatin1String(nome));
        JanelaVenda::TearDown();
    }
    QString seriesDaVenda(long transacao)
    {
        db::Recordset rs = conexao().consultar(
            QStringLiteral("SELECT NumeroSerie, PessoaID, DataVenda FROM ProdutoSerie WHERE TransacaoID = ? ORDER BY "
                           "NumeroSerie"),
            {qlonglong(transacao)});
        QStringList l;
        for (; !rs.eof(); rs.moveNext())
            l << rs.campo(0).toString() + QLatin1Char(':') + rs.campo(1).toString() + QLatin1Char(':')
                     + rs.campo(2).toString();
        return l.join(QLatin1Char(' '));
    }
};

TEST_F(SeriesNaVenda, CompraComSeriesDigitadasEVendaEscolhendoDuas)
{
    // The purchase's line of three units; the maker's serials typed as the transaction form
    // opens the window for an entry line.
    sql("INSERT INTO Transacao (TransacaoID, UnidadeOperacionalID, CentroCustoID) VALUES (60, 7, 1)");
    sql("INSERT INTO TransacaoProduto (TransacaoProdutoID, TransacaoID, ProdutoID, Quantidade, UnidadeOperacionalID, "
        "CentroCustoID) VALUES (900, 60, ?, 3, 7, 1)",
        {qlonglong(kParafuso)});
    glParametro3 = kParafuso;
    glParametro4 = kCliente; // left over from an earlier picker: an entry line still selects its own mode
    glParametro5 = 900;
    glParametro1 = 60;
    gdParametro1 = 3;
    gsParametro2 = QStringLiteral("P1 - Parafuso sextavado");
    frmAcertPrSerieExt::definirPermissaoChamador(1);
    ui::Formulario* aberta = ui::criarJanela(QStringLiteral("frmAcertPrSerieExt"));
    auto* entrada = dynamic_cast<frmAcertPrSerieExt*>(aberta);
    ASSERT_NE(entrada, nullptr);
    ui::teste::mostrar(entrada);
    EXPECT_EQ(entrada->entrada().linhaEntradaId, 900);
    EXPECT_EQ(entrada->entrada().ajusteId, 0);
    EXPECT_EQ(entrada->panTotalEntrada->text(), QStringLiteral("3,00"));
    for (const char* serie : {"FAB-Ç-002", "FAB-Ç-001"}) {
        substituirTexto(entrada->txtDescricao, QString::fromUtf8(serie));
        confirmarGravacao();
        clicar(entrada->btnGravar);
    }
    substituirTexto(entrada->txtDescricao, QStringLiteral("FAB-Ç-001"));
    clicar(entrada->btnGravar);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("Registro já existe no banco de dados central."));
    ASSERT_EQ(entrada->grdNS->linhas(), 3);
    EXPECT_EQ(entrada->grdNS->textoMatriz(1, 1), QStringLiteral("001"));
    EXPECT_EQ(entrada->grdNS->textoMatriz(1, 2), QStringLiteral("  FAB-Ç-001"));
    EXPECT_EQ(entrada->panEstoqueNS->text(), QStringLiteral("2"));
    // Two serials for three units: leaving asks first.
    roteiro().esperarMensagemContendo("Gostaria realmente de sair antes de ajustar?", ui::Resposta::Nao);
    EXPECT_FALSE(entrada->descarregar());
    roteiro().esperarMensagemContendo("Gostaria realmente de sair antes de ajustar?", ui::Resposta::Sim);
    EXPECT_TRUE(entrada->descarregar());
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TransacaoProdutoSeEntrada WHERE TransacaoProdutoEntradaId = 900"), 2);
    // The product register's list shows them, with the entry line.
    glParametro1 = kParafuso;
    auto* lista = dynamic_cast<frmProdutoSerieExt*>(ui::criarJanela(QStringLiteral("frmProdutoSerieExt")));
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(glParametro1, 0);
    ASSERT_EQ(lista->grdNS->linhas(), 3);
    EXPECT_EQ(lista->grdNS->textoMatriz(2, 2), QStringLiteral("  FAB-Ç-002"));
    EXPECT_EQ(lista->grdNS->textoMatriz(2, 3), QStringLiteral(" 900"));
    lista->descarregar();

    // The product's own serials, generated for the three units bought.
    ASSERT_EQ(estoque::gfGerarNumerosSerie(estoque::PedidoSeries{kParafuso, 0, 7, 3}, 1), 0);

    frmVenda& f = abrirMenu("mnuMovSaida");
    preencherCabecalho(f);
    gravarCabecalho(f);
    const long venda = f.txtNumero->text().toLong();
    f.SSTab1->definirAbaAtual(1);
    substituirTexto(f.txtProduto, QStringLiteral("P1"));
    clicar(f.btnRaioProduto);
    substituirTexto(f.txtQuantidade, QStringLiteral("2"));
    // One and three serials for two units are refused; the picker stays until two are marked.
    roteiro().esperarModal(
        [this](QDialog& d) {
            auto& p = dynamic_cast<frmPSerie&>(d);
            ui::teste::mostrar(&p);
            EXPECT_EQ(p.lblProduto->text(), QStringLiteral("P1 - Parafuso sextavado"));
            EXPECT_EQ(p.grdProduto->linhas(), 4);
            clicarCelula(p.grdProduto, 1, 5, true);
            clicar(p.btnRequisitar);
            EXPECT_EQ(janela.rodape.trimmed(), estoque::kQuantidadeDiferente);
            EXPECT_TRUE(p.isVisible());
            clicarCelula(p.grdProduto, 2, 5, true);
            clicarCelula(p.grdProduto, 3, 5, true);
            clicar(p.btnRequisitar);
            EXPECT_TRUE(p.isVisible());
            clicarCelula(p.grdProduto, 2, 5, true); // unmarks 2
            clicar(p.btnRequisitar);
            return 0;
        },
        QStringLiteral("frmPSerie"));
    confirmarGravacao();
    clicar(f.btnGravar[1]);
    EXPECT_EQ(seriesDaVenda(venda), QStringLiteral("1:%1:2024-03-01 3:%1:2024-03-01").arg(kCliente));
    EXPECT_TRUE(f.txtOutros->toPlainText().contains(QStringLiteral("Produto: P1 - Número de Série: 1/3")))
        << f.txtOutros->toPlainText().toStdString();
    // What a sale to another client is offered now: the serial left in stock.
    EXPECT_EQ(estoque::listarSeriesVenda(kParafuso, 0, kClienteMG, 7).size(), 1);
    EXPECT_EQ(estoque::listarSeriesVenda(kParafuso, 0, kClienteMG, 7).value(0).numero, 2);

    // Deleting the line frees them.
    clicarCelula(f.grdProduto, 1, 1);
    confirmarExclusao();
    clicar(f.btnExcluir[2]);
    EXPECT_EQ(f.grdProduto->linhas(), 1);
    EXPECT_TRUE(seriesDaVenda(venda).isEmpty());
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProdutoSerie WHERE TransacaoID IS NULL AND PessoaID IS NULL AND DataVenda "
                     "IS NULL"),
              3);
}

TEST_F(SeriesNaVenda, SairDoSeletorAbandonaALinha)
{
    ASSERT_EQ(estoque::gfGerarNumerosSerie(estoque::PedidoSeries{kParafuso, 0, 7, 2}, 1), 0);
    frmVenda& f = abrirMenu("mnuMovSaida");
    preencherCabecalho(f);
    gravarCabecalho(f);
    f.SSTab1->definirAbaAtual(1);
    substituirTexto(f.txtProduto, QStringLiteral("P1"));
    clicar(f.btnRaioProduto);
    substituirTexto(f.txtQuantidade, QStringLiteral("1"));
    roteiro().esperarModal(
        [](QDialog& d) {
            auto& p = dynamic_cast<frmPSerie&>(d);
            ui::teste::mostrar(&p);
            clicarCelula(p.grdProduto, 1, 5, true);
            clicar(p.btnSair);
            return 0;
        },
        QStringLiteral("frmPSerie"));
    clicar(f.btnGravar[1]);
    EXPECT_EQ(f.grdProduto->linhas(), 1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProdutoSerie WHERE TransacaoID IS NOT NULL"), 0);
    EXPECT_TRUE(gsParametro3.isEmpty());
    EXPECT_EQ(glParametro2, 0);
}

TEST_F(SeriesNaVenda, ControleDaSerieELista)
{
    auto& c = abrir<frmProSe>();
    // A new serial of the product, typed by hand.
    ASSERT_TRUE(ui::teste::escolherTexto(c.cmbProduto, QStringLiteral("Parafuso sextavado")));
    substituirTexto(c.txtNumeroSerie, QStringLiteral("7001"));
    confirmarGravacao();
    clicar(c.btnGravar);
    const long id = ui::tag(c.txtNumero).toLong();
    ASSERT_GT(id, 0);
    EXPECT_EQ(numero("SELECT NumeroSerie FROM ProdutoSerie WHERE ProdutoSerieID = ?", {qlonglong(id)}), 7001);
    // After "Limpar" the same number is a second serial of the unit: refused.
    clicar(c.btnLimpar);
    ASSERT_TRUE(ui::teste::escolherTexto(c.cmbProduto, QStringLiteral("Parafuso sextavado")));
    substituirTexto(c.txtNumeroSerie, QStringLiteral("7001"));
    clicar(c.btnGravar);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("Registro já existe no banco de dados central."));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProdutoSerie"), 1);

    // The list finds it by number; "Requisitar" loads it in the control.
    auto& l = abrir<frmListProSer>();
    l.optProcurar->marcar(2);
    substituirTexto(l.txtProduto, QStringLiteral("7001"));
    clicar(l.btnRaioPesquisa);
    ASSERT_EQ(l.grdLista->linhas(), 2);
    EXPECT_EQ(l.grdLista->textoMatriz(1, 4), QStringLiteral("Parafuso sextavado"));
    clicarCelula(l.grdLista, 1, 4);
    roteiro().esperarModal(
        [id](QDialog& d) {
            auto& p = dynamic_cast<frmProSe&>(d);
            ui::teste::mostrar(&p);
            EXPECT_EQ(ui::tag(p.txtNumero).toLong(), id);
            EXPECT_EQ(p.txtNumeroSerie->text(), QStringLiteral("7001"));
            EXPECT_TRUE(p.btnExcluir->isEnabled());
            return 0;
        },
        QStringLiteral("frmProSe"));
    clicar(l.btnRequisitar);

    // "Controlar" hands the same serial to the maintenance window.
    ui::registrarJanela(QStringLiteral("frmOrcamServExec"),
                        []() -> ui::Formulario& { return ui::formulario<ControleDuble>(); });
    clicar(l.btnControlar);
    EXPECT_EQ(ui::formulario<ControleDuble>().serie, id);
}

} // namespace
} // namespace transacoes::teste

#include "series_venda_test.moc"

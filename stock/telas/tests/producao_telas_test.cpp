// The own-production windows driven as a user would: ten tables made on a control with a batch,
// their materials recorded on the materials screen, the sheet and the purchase order printed,
// and an order converted into a control through the history.
#include "calc/estoque.h"
#include "common/globais.h"
#include "platform/ui/arvore.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grade.h"
#include "platform/ui/grupos.h"
#include "platform/ui/janelas.h"
#include "platform/ui/tag.h"
#include "schema/fixture/exemplos_teste.h"
#include "schema/fixture/relatorio_teste.h"
#include "stock/producao.h"
#include "stock/telas/frmCoOrP.h"
#include "stock/telas/frmNSerie.h"
#include "stock/telas/frmOrPro.h"
#include "stock/telas/frmRemPr.h"
#include "stock/telas/registro_janelas_estoque.h"
#include "stock/tests/producao_exemplo.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

namespace estoque::teste_producao_telas {
namespace {

const bool telasConhecidas = (ui::registrarSomenteTelas(gfRegistrarJanelasEstoque), true);

using namespace estoque::teste;
using ui::teste::clicar;
using ui::teste::clicarCelula;
using ui::teste::substituirTexto;

class TelasProducao : public relatorios::teste::TesteRelatorio {
protected:
    void SetUp() override
    {
        TesteRelatorio::SetUp();
        gfRegistrarJanelasEstoque();
        criarExemploProducao(conexao());
        gdtDataTrabalho = QDate(2024, 5, 20);
    }
    void TearDown() override
    {
        for (const char* nome : {"frmOrPro", "frmRemPr", "frmCoOrP", "frmNSerie"})
            ui::removerRegistroJanela(QLatin1String(nome));
        TesteRelatorio::TearDown();
    }
    frmOrPro& abrir(const char* modo)
    {
        gsParametro1 = QLatin1String(modo);
        auto& f = ui::formulario<frmOrPro>();
        ui::teste::mostrar(&f);
        return f;
    }
    // series: the serial window a batch's item opens once saved.
    void gravarItem(frmOrPro& f, const char* codigo, const char* quantidade, std::function<int(QDialog&)> series = {})
    {
        substituirTexto(f.txtProduto, QLatin1String(codigo));
        clicar(f.btnRaioProduto);
        substituirTexto(f.txtQuantidade, QLatin1String(quantidade));
        roteiro().esperarMensagem(QStringLiteral("Confirma a gravação do Item?"), ui::Resposta::Sim);
        if (series) roteiro().esperarModal(series, QStringLiteral("frmNSerie"));
        clicar(f.btnGravarProduto);
    }
    static double saldo(long produto) { return gfCalcularEstoqueAtual(produto, false); }
};

TEST_F(TelasProducao, DezMesasNumControleComLoteMateriaisBaixadosEImpressos)
{
    EXIGIR_PDFTOTEXT();
    executar("UPDATE Configuracao SET ProdutoLote = 1");
    frmOrPro& f = abrir("C");
    EXPECT_EQ(f.telaAcesso(), 157);
    EXPECT_FALSE(janela.menuHabilitado(QStringLiteral("mnuOrdemProducao")));
    EXPECT_TRUE(f.txtLote->isEnabled());
    EXPECT_FALSE(f.btnGravarProduto->isEnabled());
    // The unit's first batch is the user's to choose.
    substituirTexto(f.txtLote, QStringLiteral("7"));
    substituirTexto(f.txtOrdemServico, QStringLiteral("OS-17"));
    f.txtObservacao->setPlainText(QStringLiteral("Entrega em Goiânia"));
    confirmarGravacao();
    clicar(f.btnGravar);
    const long producao = ui::tag(f.txtNumeroPre).toLong();
    ASSERT_GT(producao, 0);
    EXPECT_FALSE(f.btnRemessa->isEnabled());
    EXPECT_FALSE(f.btnPedido->isEnabled());

    gravarItem(f, "MESA-GO", "10", [](QDialog& d) {
        auto& s = dynamic_cast<frmNSerie&>(d);
        ui::teste::mostrar(&s);
        EXPECT_EQ(s.grdProduto->linhas(), 11);
        clicar(s.btnSair);
        return 0;
    });
    EXPECT_TRUE(f.btnRemessa->isEnabled());
    EXPECT_TRUE(f.btnPedido->isEnabled());
    EXPECT_FALSE(f.btnSaida->isEnabled()); // own production
    EXPECT_EQ(f.grdProduto->textoMatriz(1, 2), QStringLiteral("Mesa de Jantar Goiânia"));
    EXPECT_EQ(f.grdProduto->textoMatriz(1, 3), QStringLiteral("10,00"));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProdutoSerie WHERE ProducaoID = ?", {qlonglong(producao)}), 10);
    EXPECT_EQ(numero("SELECT MAX(NumeroSerie) - MIN(NumeroSerie) FROM ProdutoSerie WHERE ProducaoID = ?",
                     {qlonglong(producao)}),
              9);
    EXPECT_DOUBLE_EQ(saldo(kMesa), 10);
    EXPECT_DOUBLE_EQ(saldo(kPe), 50); // nothing recorded as used yet

    // The materials screen: the tree per item, the grid summed; "Baixar" records every need.
    roteiro().esperarModal(
        [this](QDialog& d) {
            auto& m = dynamic_cast<frmRemPr&>(d);
            ui::teste::mostrar(&m);
            EXPECT_EQ(m.lblQuantidadeEnviada->text(), QStringLiteral("Quantidade Real Utilizada"));
            EXPECT_EQ(m.grdProduto->textoMatriz(0, 4), QStringLiteral("Qtde. Utilizada"));
            EXPECT_TRUE(m.trvComposicao->existe(QStringLiteral("P%1").arg(kMesa)));
            EXPECT_EQ(m.grdProduto->linhas(), 4);
            EXPECT_EQ(m.grdProduto->textoMatriz(1, 1), QStringLiteral("PAR-8"));
            EXPECT_EQ(m.grdProduto->textoMatriz(1, 3), QStringLiteral("160,00000"));
            roteiro().esperarMensagem(QStringLiteral("Confirma a baixa de todos os itens, conforme composição ?"),
                                      ui::Resposta::Sim);
            clicar(m.btnBaixar);
            EXPECT_EQ(m.grdProduto->textoMatriz(1, 4), QStringLiteral("160,00000"));
            // The own stock shown leaves this production's use out: it does not fall.
            clicarCelula(m.grdProduto, 3, 1);
            EXPECT_EQ(m.panItem->text(), QStringLiteral("Tampo de Ipê"));
            EXPECT_EQ(m.panEstoqueProprio->text(), QStringLiteral("6,00"));
            EXPECT_EQ(m.panEstoqueGeral->text(), m.panEstoqueProprio->text());
            m.descarregar();
            return 0;
        },
        QStringLiteral("frmRemPr"));
    clicar(f.btnRemessa);
    EXPECT_DOUBLE_EQ(saldo(kTampo), 6 - 10);
    EXPECT_DOUBLE_EQ(saldo(kPe), 50 - 40);
    EXPECT_DOUBLE_EQ(saldo(kParafuso), 100 - 160);
    EXPECT_DOUBLE_EQ(saldo(kMesa), 10);

    const QString folha = esperarImpressao(QStringLiteral("folha.pdf"));
    clicar(f.btnImprimir);
    const QString textoFolha = textoPdf(folha);
    EXPECT_TRUE(textoFolha.contains(QStringLiteral("Controle de Produção"))) << textoFolha.toStdString();
    EXPECT_TRUE(textoFolha.contains(QString::number(producao).rightJustified(6, QLatin1Char('0'))));
    EXPECT_TRUE(textoFolha.contains(QStringLiteral("Número do Lote: 7")));
    EXPECT_TRUE(textoFolha.contains(QStringLiteral("Mesa de Jantar Goiânia")));
    EXPECT_TRUE(textoFolha.contains(QStringLiteral("Entrega em Goiânia")));

    // The purchase order: need, the stock before this production's own use, and what to buy.
    roteiro()
        .esperarMensagem(QStringLiteral("Confirma a impressão da Ordem de Compra ?"), ui::Resposta::Sim)
        .comIcone(ui::Icone::Pergunta);
    const QString ordem = pdf(QStringLiteral("ordem.pdf"));
    roteiro().esperarVisualizacao(false, ordem);
    clicar(f.btnOrdemCompra);
    const QString textoOrdem = textoPdf(ordem);
    EXPECT_TRUE(textoOrdem.simplified().contains(QStringLiteral("CONTROLE DE PRODUÇÃO - ")
                                                 + QString::number(producao).rightJustified(5, QLatin1Char('0'))))
        << textoOrdem.toStdString();
    EXPECT_TRUE(textoOrdem.contains(QStringLiteral("MATERIAL A SER UTILIZADO NA PRODUÇÃO")));
    const QStringList linhas = relatorios::teste::linhasCom(textoOrdem, {"PAR-8", "PE-40", "TAMPO-1"});
    EXPECT_EQ(linhas, (QStringList{"PAR-8", "PE-40", "TAMPO-1"}));
    for (const QString& l : textoOrdem.split(QLatin1Char('\n'))) {
        const QString t = l.simplified();
        if (t.startsWith(QStringLiteral("PAR-8"))) {
            EXPECT_TRUE(t.endsWith("160,00000 100,00000 60,00000")) << t.toStdString();
        }
        if (t.startsWith(QStringLiteral("PE-40"))) {
            EXPECT_TRUE(t.endsWith("40,00000 50,00000 0,00000")) << t.toStdString();
        }
        if (t.startsWith(QStringLiteral("TAMPO-1"))) {
            EXPECT_TRUE(t.endsWith("10,00000 6,00000 4,00000")) << t.toStdString();
        }
    }
    EXPECT_TRUE(textoOrdem.contains(QStringLiteral("Cliente/Produto:")));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM RelatorioDiversos"), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM RelatorioProducao"), 0);
    f.descarregar();
    EXPECT_TRUE(janela.menuHabilitado(QStringLiteral("mnuControleProducao")));
}

// A batch's item saved shows its serials; "Lote" shows them again and binds one to a client; a
// quantity changed later keeps the serials and warns on leaving.
TEST_F(TelasProducao, LoteMostraAsSeriesEVinculaUmaAoCliente)
{
    executar("UPDATE Configuracao SET ProdutoLote = 1");
    schema::teste::inserirPessoa(conexao(),
                                 {.id = 700, .nome = QStringLiteral("Móveis de Goiânia Ltda"), .classes = {1}});
    executar("INSERT INTO ProdutoSerie (ProdutoSerieID, ProdutoID, NumeroSerie, UnidadeOperacionalID) "
             "VALUES (1, 601, 40, 7)");
    frmOrPro& f = abrir("C");
    substituirTexto(f.txtLote, QStringLiteral("8"));
    confirmarGravacao();
    clicar(f.btnGravar);
    const long producao = ui::tag(f.txtNumeroPre).toLong();
    ASSERT_GT(producao, 0);

    auto series = [](frmNSerie& s) {
        QStringList r;
        for (int l = 1; l < s.grdProduto->linhas(); ++l)
            r << s.grdProduto->textoMatriz(l, 1) + QLatin1Char(' ') + s.grdProduto->textoMatriz(l, 2) + QLatin1Char(' ')
                     + s.grdProduto->textoMatriz(l, 3) + QLatin1Char(' ') + s.grdProduto->textoMatriz(l, 4);
        return r;
    };
    const QStringList geradas{"0001 601 41 ", "0002 601 42 ", "0003 601 43 "};
    gravarItem(f, "MESA-GO", "3", [&](QDialog& d) {
        auto& s = dynamic_cast<frmNSerie&>(d);
        ui::teste::mostrar(&s);
        EXPECT_EQ(s.windowTitle(), QStringLiteral("Número de Serie"));
        EXPECT_EQ(s.panLote->text(), QStringLiteral("8"));
        EXPECT_EQ(s.lblItens->text(), QStringLiteral("3"));
        EXPECT_EQ(series(s), geradas); // after the serial typed by hand
        clicar(s.btnSair);
        return 0;
    });

    roteiro().esperarModal(
        [&](QDialog& d) {
            auto& s = dynamic_cast<frmNSerie&>(d);
            ui::teste::mostrar(&s);
            EXPECT_EQ(series(s), geradas);
            clicar(s.btnGravar);
            EXPECT_TRUE(janela.rodape.contains(QStringLiteral("Cliente"))) << janela.rodape.toStdString();
            EXPECT_TRUE(ui::teste::escolherTexto(s.cmbCliente, QStringLiteral("Móveis de Goiânia Ltda")));
            clicar(s.btnGravar);
            EXPECT_TRUE(janela.rodape.contains(QStringLiteral("O campo Número de Série deve ser selecionado.")))
                << janela.rodape.toStdString();
            clicarCelula(s.grdProduto, 2, 1);
            EXPECT_EQ(s.panSerie->text(), QStringLiteral("42"));
            roteiro().esperarMensagem(QStringLiteral("Confirma a gravação ?"), ui::Resposta::Sim);
            clicar(s.btnGravar);
            EXPECT_EQ(s.grdProduto->textoMatriz(2, 4), QStringLiteral("Móveis de Goiânia Ltda"));
            EXPECT_EQ(s.panSerie->text(), QString());
            clicar(s.btnSair); // opened from the batch: no count to compare
            return 0;
        },
        QStringLiteral("frmNSerie"));
    clicar(f.btnBuscarLote);
    EXPECT_EQ(numero("SELECT PessoaID FROM ProdutoSerie WHERE ProducaoID = ? AND NumeroSerie = 42",
                     {qlonglong(producao)}),
              700);

    // The item changed to 5: the three serials stay, and leaving asks.
    clicarCelula(f.grdProduto, 1, 1);
    substituirTexto(f.txtQuantidade, QStringLiteral("5"));
    roteiro().esperarMensagem(QStringLiteral("Confirma a gravação do Item?"), ui::Resposta::Sim);
    roteiro().esperarModal(
        [&](QDialog& d) {
            auto& s = dynamic_cast<frmNSerie&>(d);
            ui::teste::mostrar(&s);
            EXPECT_EQ(s.grdProduto->linhas(), 4);
            roteiro().esperarMensagemContendo(QStringLiteral("Existe diferença entre a quantidade de itens produzidos"),
                                              ui::Resposta::Nao);
            clicar(s.btnSair);
            EXPECT_TRUE(s.carregado());
            roteiro().esperarMensagemContendo(QStringLiteral("Deseja realmente sair?"), ui::Resposta::Sim);
            clicar(s.btnSair);
            return 0;
        },
        QStringLiteral("frmNSerie"));
    clicar(f.btnGravarProduto);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProdutoSerie WHERE ProducaoID = ?", {qlonglong(producao)}), 3);
    f.descarregar();
}

TEST_F(TelasProducao, OrdemConvertidaEmControlePeloHistorico)
{
    frmOrPro& ordem = abrir("O");
    EXPECT_EQ(ordem.telaAcesso(), 53);
    EXPECT_FALSE(ordem.txtLote->isEnabled());
    EXPECT_FALSE(ordem.btnConverter->isEnabled());
    confirmarGravacao();
    clicar(ordem.btnGravar);
    const long numeroOrdem = ui::tag(ordem.txtNumeroPre).toLong();
    ASSERT_GT(numeroOrdem, 0);
    gravarItem(ordem, "BANCO-SP", "4");
    ordem.descarregar();

    frmOrPro& f = abrir("C");
    // An order's number typed in control mode does not exist there.
    substituirTexto(f.txtNumeroPre, QString::number(numeroOrdem));
    clicar(f.bntRaioNumero);
    EXPECT_EQ(janela.rodape.trimmed(), textoProducaoInexistente(QString::number(numeroOrdem)));
    EXPECT_EQ(ui::tag(f.txtNumeroPre).toLong(), 0);
    roteiro().esperarModal(
        [&](QDialog& d) {
            auto& h = dynamic_cast<frmCoOrP&>(d);
            ui::teste::mostrar(&h);
            EXPECT_EQ(h.windowTitle(), QStringLiteral("Histórico de Ordem de Produção"));
            EXPECT_EQ(h.grdVenda->linhas(), 2);
            clicarCelula(h.grdVenda, 1, 1);
            clicar(h.btnRequisitar);
            return 0;
        },
        QStringLiteral("frmCoOrP"));
    roteiro()
        .esperarMensagemContendo(QStringLiteral("será convertida em Controle de produção"), ui::Resposta::Sim)
        .comIcone(ui::Icone::Exclamacao);
    clicar(f.btnConverter);
    EXPECT_EQ(ui::tag(f.txtNumeroPre).toLong(), numeroOrdem);
    EXPECT_EQ(f.grdProduto->textoMatriz(1, 1), QStringLiteral("BANCO-SP"));
    EXPECT_DOUBLE_EQ(saldo(kBanco), 0);
    confirmarGravacao();
    clicar(f.btnGravar);
    EXPECT_EQ(numero("SELECT TipoProducaoID FROM Producao WHERE ProducaoID = ?", {qlonglong(numeroOrdem)}), 1);
    EXPECT_DOUBLE_EQ(saldo(kBanco), 4);
    // Its serials, items and materials stay; the control deletes with everything of it.
    confirmarExclusao();
    clicar(f.btnExcluir);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Producao"), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProducaoProduto"), 0);
}

// With batch control on, a unit's first batch is typed on a control: the order, whose batch field
// is closed, says so instead of asking for the field; once a control gave batch 5, the order
// takes 6.
TEST_F(TelasProducao, PrimeiraOrdemComLoteDizQueOPrimeiroLoteEhDoControle)
{
    executar("UPDATE Configuracao SET ProdutoLote = 1");
    frmOrPro& ordem = abrir("O");
    EXPECT_FALSE(ordem.txtLote->isEnabled());
    roteiro().esperarMensagem(estoque::kPrimeiroLoteNoControle).comIcone(ui::Icone::Informacao);
    clicar(ordem.btnGravar);
    EXPECT_EQ(roteiro().pendentes(), 0);
    EXPECT_EQ(janela.rodape.trimmed(), estoque::kPrimeiroLoteNoControle);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Producao"), 0);
    ordem.descarregar();
    ui::teste::processarEventos();

    frmOrPro& controle = abrir("C");
    ui::teste::digitarTeclado(controle.txtLote, QStringLiteral("5"));
    confirmarGravacao();
    clicar(controle.btnGravar);
    ASSERT_GT(ui::tag(controle.txtNumeroPre).toLong(), 0);
    controle.descarregar();
    ui::teste::processarEventos();

    frmOrPro& segunda = abrir("O");
    confirmarGravacao();
    clicar(segunda.btnGravar);
    const long numeroOrdem = ui::tag(segunda.txtNumeroPre).toLong();
    ASSERT_GT(numeroOrdem, 0);
    EXPECT_EQ(numero("SELECT Lote FROM Producao WHERE ProducaoID = ?", {qlonglong(numeroOrdem)}), 6);
}

TEST_F(TelasProducao, TerceirizadaPedeProdutorEAvisaNaMudancaDeItem)
{
    frmOrPro& f = abrir("C");
    f.optProducao->marcar(2);
    EXPECT_TRUE(f.cmbCliente->isEnabled());
    // The producer must come from the list.
    clicar(f.btnGravar);
    EXPECT_TRUE(janela.rodape.contains(QStringLiteral("precisa ser escolhido na lista.")))
        << janela.rodape.toStdString();
    EXPECT_EQ(ui::tag(f.txtNumeroPre).toLong(), 0);
    substituirTexto(f.txtCliente, QStringLiteral("11222333000181"));
    clicar(f.btnRaioCliente);
    EXPECT_EQ(f.cmbCliente->tag().toLong(), kProdutor);
    confirmarGravacao();
    clicar(f.btnGravar);
    ASSERT_GT(ui::tag(f.txtNumeroPre).toLong(), 0);
    substituirTexto(f.txtProduto, QStringLiteral("MESA-GO"));
    clicar(f.btnRaioProduto);
    substituirTexto(f.txtQuantidade, QStringLiteral("2"));
    roteiro().esperarMensagem(QStringLiteral("Confirma a gravação do Item?"), ui::Resposta::Sim);
    roteiro().esperarMensagemContendo(QStringLiteral("Materiais de Terceiros"), ui::Resposta::Nao);
    clicar(f.btnGravarProduto);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProducaoProdutoProduzido"), 0);
    roteiro().esperarMensagem(QStringLiteral("Confirma a gravação do Item?"), ui::Resposta::Sim);
    roteiro().esperarMensagemContendo(QStringLiteral("Materiais de Terceiros"), ui::Resposta::Sim);
    clicar(f.btnGravarProduto);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProducaoProdutoProduzido"), 1);
    EXPECT_TRUE(f.btnSaida->isEnabled());
}

TEST_F(TelasProducao, QuantidadesAbaixoDeZeroRecusadasNoItemENosMateriais)
{
    frmOrPro& f = abrir("C");
    confirmarGravacao();
    clicar(f.btnGravar);
    const long producao = ui::tag(f.txtNumeroPre).toLong();
    ASSERT_GT(producao, 0);
    // Ten tables typed as "-10" would put ten tables out of the stock they were made for.
    substituirTexto(f.txtProduto, QStringLiteral("MESA-GO"));
    clicar(f.btnRaioProduto);
    substituirTexto(f.txtQuantidade, QStringLiteral("-10"));
    clicar(f.btnGravarProduto);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("O campo \"Quantidade\" não pode ser negativo."));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProducaoProdutoProduzido"), 0);
    EXPECT_DOUBLE_EQ(saldo(kMesa), 0);

    gravarItem(f, "MESA-GO", "2");
    ASSERT_EQ(numero("SELECT COUNT(*) FROM ProducaoProdutoProduzido"), 1);
    const QString usado = QStringLiteral("SELECT COUNT(*) FROM ProducaoProduto WHERE QuantidadeEnviada IS NOT NULL");
    roteiro().esperarModal(
        [this, &usado](QDialog& d) {
            auto& m = dynamic_cast<frmRemPr&>(d);
            ui::teste::mostrar(&m);
            clicarCelula(m.grdProduto, 1, 1);
            substituirTexto(m.txtQuantidadeEnviada, QStringLiteral("-4"));
            clicar(m.btnGravar);
            EXPECT_EQ(janela.rodape.trimmed(),
                      QStringLiteral("O campo \"Quantidade Real Utilizada\" não pode ser negativo."));
            EXPECT_EQ(numero(usado), 0);
            m.descarregar();
            return 0;
        },
        QStringLiteral("frmRemPr"));
    clicar(f.btnRemessa);
    EXPECT_EQ(numero(usado), 0);
    EXPECT_DOUBLE_EQ(saldo(kPe), 50);
}

} // namespace
} // namespace estoque::teste_producao_telas

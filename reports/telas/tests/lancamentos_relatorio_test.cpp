// The receivables and payables listing on the fixture month: the titles each filter lists with
// their days overdue and open balances, the header texts, the screen's modes and checks, the
// printed totals, and the hub enabled again when the listing closes.
#include "reports/telas/tests/apoio_financeiro.h"

#include "common/globais.h"
#include "common/relogio.h"
#include "common/telas/abertura.h"
#include "platform/report/fonte.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grupos.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teste/tela.h"
#include "receivables/telas/frmGerenciadorContas.h"
#include "reports/lancamentos_relatorio.h"
#include "reports/telas/frmRLanc.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <vector>

namespace {

using namespace relatorios;

class ListagemTitulos : public relatorios::teste::TesteFinanceiro {
protected:
    void SetUp() override
    {
        TesteFinanceiro::SetUp();
        gfDefinirRelogio(QDateTime(QDate(2025, 4, 2), QTime(9, 0)));
    }
    void TearDown() override
    {
        gfDefinirRelogio(QDateTime());
        TesteFinanceiro::TearDown();
    }

    static std::vector<long> ids(const report::Dados& d)
    {
        std::vector<long> r;
        for (int i = 0; i < d.quantidadeLinhas(); ++i) r.push_back(long(d.valor(i, "LancamentoID").toLongLong()));
        return r;
    }
};

TEST_F(ListagemTitulos, CadaFiltroListaOsTitulosDaTabela)
{
    struct Caso {
        const char* nome;
        std::function<void(FiltroLancamentos&)> ajustar;
        std::vector<long> esperados;
        double original, aberto;
    };
    const std::vector<Caso> casos{
        {"padrão: atrasados, pagos e previstos", [](FiltroLancamentos&) {}, {4, 10, 1, 2, 3, 5, 6}, 4149, 2799},
        {"só atrasados", [](FiltroLancamentos& f) { f.pagos = f.previstos = false; }, {4}, 600, 350},
        {"só pagos", [](FiltroLancamentos& f) { f.atrasados = f.previstos = false; }, {10, 3}, 600, 0},
        {"período de vencimento",
         [](FiltroLancamentos& f) {
             f.textoInicial = QStringLiteral("05/03/2025");
             f.textoFinal = QStringLiteral("12/03/2025");
         },
         {1, 2, 3},
         2200,
         1300},
        {"só a data final, o dia inteiro",
         [](FiltroLancamentos& f) { f.textoFinal = QStringLiteral("05/03/2025"); },
         {4, 10, 1},
         1800,
         1350},
        {"conta do plano", [](FiltroLancamentos& f) { f.planoContaId = 301; }, {3, 5, 6}, 1549, 1149},
        {"cliente", [](FiltroLancamentos& f) { f.pessoaId = 502; }, {}, 0, 0},
        {"pagar", [](FiltroLancamentos& f) { f.senso = 2; }, {14, 11, 12, 13}, 2030, 750},
        {"pagar, com os cancelados",
         [](FiltroLancamentos& f) {
             f.senso = 2;
             f.cancelados = true;
         },
         {14, 11, 12, 13},
         2030,
         750},
    };
    for (const Caso& c : casos) {
        FiltroLancamentos f;
        c.ajustar(f);
        const ListagemLancamentos l = gfMontarListagemLancamentos(f);
        ASSERT_TRUE(l.resultado.ok) << c.nome;
        EXPECT_EQ(ids(l.dados), c.esperados) << c.nome;
        double original = 0, aberto = 0;
        for (int i = 0; i < l.dados.quantidadeLinhas(); ++i) {
            original += l.dados.valor(i, "ValorOriginal").toDouble();
            aberto += l.dados.valor(i, "ValorOriginalSaldo").toDouble();
        }
        EXPECT_DOUBLE_EQ(original, c.original) << c.nome;
        EXPECT_DOUBLE_EQ(aberto, c.aberto) << c.nome;
    }
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM RelatorioFinanceiro")), 0);
}

TEST_F(ListagemTitulos, DiasDeAtrasoSoNoTituloVencido)
{
    executar(QStringLiteral("UPDATE Lancamento SET DataVencimento = '2025-03-01' WHERE LancamentoID = 1"));
    const ListagemLancamentos l = gfMontarListagemLancamentos({});
    ASSERT_EQ(ids(l.dados), (std::vector<long>{4, 10, 1, 2, 3, 5, 6}));
    // 10/02 to 02/04/2025; title 1 is past due but still open (5): no days shown.
    EXPECT_EQ(l.dados.valor(0, "DiasAtraso").toInt(), 51);
    EXPECT_EQ(l.dados.valor(0, "DescricaoSituacao").toString(),
              texto(QStringLiteral("SELECT Descricao FROM Situacao WHERE SituacaoID = 3")));
    EXPECT_EQ(l.dados.valor(0, "Nome").toString(), QStringLiteral("Comércio São Paulo Ltda"));
    EXPECT_EQ(l.dados.valor(0, "DescricaoTipo").toString(), QStringLiteral("Duplicata"));
    for (int i = 1; i < l.dados.quantidadeLinhas(); ++i) EXPECT_TRUE(l.dados.valor(i, "DiasAtraso").isNull()) << i;
}

TEST_F(ListagemTitulos, TextosDoCabecalho)
{
    EXPECT_EQ(gfPeriodoLancamentos({}, {}), QString());
    EXPECT_EQ(gfPeriodoLancamentos({}, QStringLiteral("05/03/2025")), QStringLiteral(" a 05/03/2025"));
    EXPECT_EQ(gfPeriodoLancamentos(QStringLiteral("01/03/2025"), QStringLiteral("31/03/2025")),
              QStringLiteral("de 01/03/2025 a 31/03/2025"));
    EXPECT_EQ(gfOrdemLancamentos(DataLancamento::Inclusao), QStringLiteral("por Data de Inclusão"));
    EXPECT_EQ(gfOrdemLancamentos(DataLancamento::Lancamento), QStringLiteral("por Data de Lançamento"));
}

// Every caption fits its box at the report's font ("Data de Vencimento:", "Ordem de Impressão:"
// whole), the period and the order print whole, and the party's name gets what the other
// columns leave: a 25-letter name prints whole.
TEST_F(ListagemTitulos, LegendasCabemENomeLongoCabeNaColuna)
{
    const std::unique_ptr<report::Relatorio> r = gfCriarRptLanc(
        {QStringLiteral("Relatório de Contas a Receber - Lançamentos"), QStringLiteral("Matriz São Paulo"),
         QStringLiteral("Todas as Contas"), QStringLiteral("Todos"), QStringLiteral("Todos"),
         QStringLiteral("de 01/03/2025 a 31/03/2025"), QStringLiteral("por Data de Vencimento"),
         QStringLiteral("Comprador: "), QStringLiteral("Todos")});
    int legendas = 0;
    for (const report::Controle& c : r->cabecalhoPagina().controles()) {
        if (c.tipo != report::TipoControle::Rotulo || c.texto.isEmpty() || !c.fonte.negrito) continue;
        ++legendas;
        EXPECT_LE(report::larguraTexto(c.fonte, c.texto), c.caixa.width()) << c.nome.toStdString();
        EXPECT_LE(c.caixa.right(), r->larguraUtil() + 1) << c.nome.toStdString();
    }
    for (const report::Controle& c : r->cabecalhoPagina().controles()) {
        if (c.nome == QLatin1String("lblFiltro") || c.nome == QLatin1String("lblOrdem")) {
            EXPECT_LE(report::larguraTexto(c.fonte, c.texto), c.caixa.width()) << c.nome.toStdString();
        }
    }
    EXPECT_GE(legendas, 15);
    const QString nome = QStringLiteral("Mercado São Paulo Ltda ME");
    ASSERT_EQ(nome.size(), 25);
    bool achou = false;
    for (const report::Controle& c : r->detalhe().controles())
        if (c.coluna == QLatin1String("Nome")) {
            achou = true;
            EXPECT_EQ(report::cortarTexto(c.fonte, nome, c.caixa.width()), nome) << c.caixa.width();
        }
    EXPECT_TRUE(achou);
}

TEST_F(ListagemTitulos, TelaDePagarImprimeOsTotaisDoPeriodo)
{
    EXIGIR_PDFTOTEXT();
    glTelaID = 179;
    auto* f = &comum::abrirJanela<frmRLanc>({.gsParametro1 = QStringLiteral("Pagar")});
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Relatório de Contas a Pagar - Lançamentos"));
    EXPECT_EQ(f->lblCliente->text(), QStringLiteral("Fornecedor"));
    EXPECT_EQ(f->lblVendedor->text(), QStringLiteral("Comprador"));
    EXPECT_FALSE(f->chkNegociados->isEnabled());
    EXPECT_TRUE(f->optSenso->marcado(1));
    f->optFiltro->marcar(0);
    EXPECT_EQ(f->framaDataTransacao->title(), QStringLiteral("Data de Inclusão"));
    f->optFiltro->marcar(1);

    for (QCheckBox* c : {f->chkAtrasado, f->chkPago, f->chkPrevisto}) c->setChecked(false);
    ui::teste::clicar(f->btnImprimir);
    EXPECT_EQ(ui::servicos().textoRodape(), QStringLiteral(" Situação do Lançamento deve ser selecionada."));
    f->msLimpar();
    // "Limpar" puts the working date's month back, not the whole history; the user widens it.
    EXPECT_EQ(f->txtDataInicial->texto(), QStringLiteral("01/04/2025"));
    EXPECT_EQ(f->txtDataFinal->texto(), QStringLiteral("30/04/2025"));
    f->txtDataInicial->definirTexto(QString());
    f->txtDataFinal->definirTexto(QString());

    const QString caminho = esperarImpressao(QStringLiteral("pagar.pdf"));
    ASSERT_TRUE(ui::teste::clicar(f->btnImprimir));
    EXPECT_EQ(roteiro().pendentes(), 0);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM RelatorioFinanceiro")), 0);
    const QString texto = textoPdf(caminho).simplified();
    for (const char* esperado :
         {"Relatório de Conferência do Contas à Pagar - Lançamentos", "Resumo do Período", "2.030,00", "750,00",
          "Distribuidora Goiânia S.A.", "DUP 79", "por Data de Vencimento", "Todas as Contas", "Comprador:"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
}

TEST_F(ListagemTitulos, FecharAListagemReabilitaOGerenciador)
{
    auto& hub = ui::formulario<frmGerenciadorContas>();
    ui::teste::mostrar(&hub);
    hub.setEnabled(false);
    glTelaID = 106;
    auto* f = &comum::abrirJanela<frmRLanc>({.gsParametro1 = QStringLiteral("Receber")});
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->chkNegociados->isEnabled());
    ui::teste::clicar(f->btnSair);
    EXPECT_TRUE(hub.isEnabled());
}

} // namespace

// The settlements listing on the fixture month: one row per settlement with its account text,
// variation (surcharge − discount) and totals, by each filter; the screen's account check and the
// printed totals.
#include "reports/telas/tests/apoio_financeiro.h"

#include "common/globais.h"
#include "common/telas/abertura.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grupos.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teste/tela.h"
#include "reports/baixas_relatorio.h"
#include "reports/telas/frmRBLanc.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <vector>

namespace {

using namespace relatorios;

class ListagemBaixas : public relatorios::teste::TesteFinanceiro {};

TEST_F(ListagemBaixas, UmaLinhaPorBaixaComContaEVariacao)
{
    const ListagemLancamentos l = gfMontarListagemBaixas({});
    ASSERT_TRUE(l.resultado.ok);
    const QString banco =
        texto(QStringLiteral("SELECT Codigo FROM Pessoa WHERE PessoaID = 9")) + QStringLiteral("/1234-5/98765-0");
    struct Linha {
        long titulo;
        QString conta, documento, baixa;
        double original, variacao, total;
    };
    // In the title's due-date order: 4 (10/02), 10 (20/02), 2 (10/03), 3 (12/03) settled twice.
    const std::vector<Linha> esperadas{{4, QStringLiteral("Caixa São Paulo"), QStringLiteral("REC 4"), "2025-03-03",
                                        250, 0, 250},
                                       {10, QStringLiteral("Caixa São Paulo"), QStringLiteral("REC 10"), "2025-02-20",
                                        200, 0, 200},
                                       {2, QStringLiteral("Caixa São Paulo"), QStringLiteral("REC 1"), "2025-03-08",
                                        492.5, 7.5, 500},
                                       {3, banco.left(30), QStringLiteral("REC 2"), "2025-03-12", 200, 0, 200},
                                       {3, banco.left(30), QStringLiteral("REC 3"), "2025-03-12", 200, 0, 200}};
    ASSERT_EQ(l.dados.quantidadeLinhas(), int(esperadas.size()));
    for (int i = 0; i < l.dados.quantidadeLinhas(); ++i) {
        const Linha& e = esperadas[size_t(i)];
        EXPECT_EQ(l.dados.valor(i, "LancamentoID").toLongLong(), e.titulo) << i;
        EXPECT_EQ(l.dados.valor(i, "ContaBaixa").toString(), e.conta) << i;
        EXPECT_EQ(l.dados.valor(i, "NumeroDocumento").toString(), e.documento) << i;
        EXPECT_EQ(l.dados.valor(i, "DataBaixa").toString().left(10), e.baixa) << i;
        EXPECT_EQ(l.dados.valor(i, "Nome").toString(), QStringLiteral("Comércio São Paulo Ltda"));
        EXPECT_DOUBLE_EQ(l.dados.valor(i, "ValorOriginalBaixa").toDouble(), e.original) << i;
        EXPECT_DOUBLE_EQ(l.dados.valor(i, "Variacao").toDouble(), e.variacao) << i;
        EXPECT_DOUBLE_EQ(l.dados.valor(i, "ValorTotalBaixa").toDouble(), e.total) << i;
    }
    EXPECT_DOUBLE_EQ(mfPegarVariacaoPagamento(1), 7.5);
    executar(QStringLiteral("UPDATE Lancamento SET Acrescimo = NULL WHERE LancamentoID = 41"));
    EXPECT_DOUBLE_EQ(mfPegarVariacaoPagamento(1), -2.5);
    EXPECT_DOUBLE_EQ(mfPegarVariacaoPagamento(2), 0);
    EXPECT_EQ(mfPegarDescricaoConta(99, 1), QString());
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM RelatorioFinanceiro")), 0);
}

TEST_F(ListagemBaixas, FiltrosDeDataContaESenso)
{
    struct Caso {
        const char* nome;
        std::function<void(FiltroBaixas&)> ajustar;
        std::vector<long> titulos;
        double total;
    };
    const std::vector<Caso> casos{
        {"data da baixa em março, na ordem das baixas",
         [](FiltroBaixas& f) {
             f.data = DataBaixa::Baixa;
             f.textoInicial = QStringLiteral("01/03/2025");
             f.textoFinal = QStringLiteral("31/03/2025");
         },
         {4, 2, 3, 3},
         1150},
        {"caixa 1", [](FiltroBaixas& f) { f.caixaId = 1; }, {4, 10, 2}, 950},
        {"conta corrente 1", [](FiltroBaixas& f) { f.contaMovimentoId = 1; }, {3, 3}, 400},
        {"pagar", [](FiltroBaixas& f) { f.senso = 2; }, {14, 12}, 1280},
        {"conta do plano 302", [](FiltroBaixas& f) { f.planoContaId = 302; }, {4, 10, 2}, 950},
    };
    for (const Caso& c : casos) {
        FiltroBaixas f;
        c.ajustar(f);
        const ListagemLancamentos l = gfMontarListagemBaixas(f);
        std::vector<long> titulos;
        double total = 0;
        for (int i = 0; i < l.dados.quantidadeLinhas(); ++i) {
            titulos.push_back(long(l.dados.valor(i, "LancamentoID").toLongLong()));
            total += l.dados.valor(i, "ValorTotalBaixa").toDouble();
        }
        EXPECT_EQ(titulos, c.titulos) << c.nome;
        EXPECT_DOUBLE_EQ(total, c.total) << c.nome;
    }
}

TEST_F(ListagemBaixas, TelaExigeAContaEscolhidaEImprimeOsTotais)
{
    EXIGIR_PDFTOTEXT();
    glTelaID = 107;
    auto& f = comum::abrirJanela<frmRBLanc>({.gsParametro1 = QStringLiteral("Receber")});
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Relatório de Contas a Receber - Baixas"));
    // It opens on the working date's month, not the whole history; the user widens it.
    EXPECT_EQ(f.txtDataInicial->texto(), QStringLiteral("01/04/2025"));
    EXPECT_EQ(f.txtDataFinal->texto(), QStringLiteral("30/04/2025"));
    f.txtDataInicial->definirTexto(QString());
    f.txtDataFinal->definirTexto(QString());
    f.optConta->marcar(0);
    ui::teste::clicar(f.btnImprimir);
    EXPECT_EQ(ui::servicos().textoRodape(), QStringLiteral(" O campo \"Caixa\" precisa ser escolhido na lista."));
    ui::teste::clicar(f.btnLimparConta);
    EXPECT_EQ(f.optConta->indiceMarcado(), -1);
    const QString caminho = esperarImpressao(QStringLiteral("baixas.pdf"));
    ASSERT_TRUE(ui::teste::clicar(f.btnImprimir));
    EXPECT_EQ(roteiro().pendentes(), 0);
    const QString pdf = textoPdf(caminho).simplified();
    for (const char* esperado : {"Relatório de Conferência do Contas à Receber - Baixas", "Resumo do Período",
                                 "1.342,50", "7,50", "1.350,00", "Caixa São Paulo", "Variação (A-D)"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(esperado))) << esperado;
}

} // namespace

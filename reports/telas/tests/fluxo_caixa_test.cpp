// The financial cash flow on the fixture month: the opening balance, the three layouts' rows and
// totals against the hand-worked table, every settlement counted, the unit choice, a run without
// write right, and the screen's checks and printed PDF.
#include "reports/telas/tests/apoio_financeiro.h"

#include "calc/saldos_conta.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grupos.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teste/tela.h"
#include "reports/fluxo_caixa.h"
#include "reports/trabalho_relatorio.h"
#include "reports/telas/frmReFlx.h"
#include "reports/telas/impressao_financeiros.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cstring>
#include <tuple>
#include <vector>

namespace {

using namespace relatorios;
using relatorios::teste::TesteFinanceiro;

// Checks the financial cash flow by running its three layouts over the database and comparing
// rows, totals and pages with figures worked by hand or computed alongside the test data. Most
// cases begin with marco, which gives the filter for March 2025, change a field or two and pass it
// to one of the print routines; the FluxoCaixa returned holds both the rows and the totals. Two
// larger cases create a month of their own and take the result through the report engine. Rows go
// through work tables on the shared connection, so many cases also check that the tables are empty
// and no transaction is open.
FiltroFluxoCaixa marco()
{
    FiltroFluxoCaixa f;
    f.textoInicial = QStringLiteral("01/03/2025");
    f.textoFinal = QStringLiteral("31/03/2025");
    return f;
}

// Extends the financial fixture with one count over the work tables of all three layouts, so a
// case notices rows left behind by whichever layout it ran.
class FluxoCaixaFinanceiro : public TesteFinanceiro {
protected:
    long linhasTrabalho()
    {
        // The three counts are added, so zero means that each table is empty. There is no
        // workstation condition: another station's rows would count too.
        return numero(QStringLiteral("SELECT (SELECT COUNT(*) FROM RelatorioFuxoCaixaAnalitico) + "
                                     "(SELECT COUNT(*) FROM RelatorioFluxoCaixaResumido) + "
                                     "(SELECT COUNT(*) FROM RelatorioFuxoCaixaEntradas)"));
    }
};

TEST_F(FluxoCaixaFinanceiro, SaldoDeAberturaSomaAsContasDaUnidadeNoDiaAnterior)
{
    // A false flag means all the unit's accounts of that kind and an empty list; a true flag
    // restricts the sum to the accounts listed.
    struct Caso {
        bool variosCaixas;
        QList<long> caixas;
        bool variosBancos;
        QList<long> bancos;
        bool todasUnidades;
        double esperado;
    } casos[] = {
        {false, {}, false, {}, false, 1720}, // cash boxes 1 and 2 (disabled) and the bank
        {false, {}, false, {}, true, 1720},  // every unit's titles, still the unit's accounts
        {true, {1}, false, {}, false, 1620}, // without the disabled cash box
        {true, {3}, false, {}, false, 850},  // another unit's cash box adds nothing
        {true, {2}, true, {1}, false, 950},
    };
    // The figures come from three balances: 770 in cash box 1, 100 in cash box 2 and 850 in the
    // bank. All give 1720, without box 2 it is 1620, and box 2 with the bank gives 950.
    for (const Caso& c : casos) {
        FiltroFluxoCaixa f = marco();
        f.variosCaixas = c.variosCaixas;
        f.caixas = c.caixas;
        f.variosBancos = c.variosBancos;
        f.bancos = c.bancos;
        f.todasUnidades = c.todasUnidades;
        EXPECT_DOUBLE_EQ(mfSaldoInicialResumido(f), c.esperado) << c.esperado;
    }
}

// The opening balance is each account's balance routine summed, on any start day: before and on
// the opening day, mid-month, after every movement; with a settlement stamped with a time, one on
// the opening day, one on both a cash box and an account, and another unit's title settled here.
// On 11/02 the openings (500 + 100 + 1000) and the settlements of 20/01 and 10/02 count.
TEST_F(FluxoCaixaFinanceiro, SaldoDeAberturaIgualAoSaldoDeCadaContaEmQualquerDia)
{
    titulo(51, 1, 6, "2025-02-10", 75.35, 0, 302, 501);
    // Stamped at 14:30, so it counts for a start on 11/02 only if the whole of the previous day is
    // included, not just its midnight.
    baixa(51, 51, "2025-02-10 14:30:00", 75.35, 1, 0);
    titulo(52, 2, 6, "2024-12-31", 40, 0, 311, 502);
    // Settled on the day the accounts open, so the opening balance already contains it and it must
    // not be added again.
    baixa(52, 52, "2024-12-31", 40, 0, 1);
    titulo(53, 1, 6, "2025-01-20", 33.1, 0, 302, 501);
    // One settlement booked to both cash box 2 and bank account 1: each account's balance takes
    // the 33.1, so the sum has it twice.
    baixa(53, 53, "2025-01-20", 33.1, 2, 1);
    // The title belongs to another unit, though it is settled in cash box 1; the 500 stays out of
    // the figure worked by hand below.
    titulo(54, 1, 6, "2025-01-21", 500, 0, 301, 501, "NF 3001", -2);
    baixa(54, 54, "2025-01-21", 500, 1, 0);
    // The slow but plain way to the same figure: one call of the balance routine per account,
    // added up in cents, for cash boxes 1 and 2 and bank account 1.
    const auto porConta = [](const QDate& inicio) {
        double caixas = 0, bancos = 0;
        for (long id : {1L, 2L}) {
            // Each call works on its own copy of the date, so no call can influence the next
            // through it.
            QDate d = inicio;
            caixas = gfSomarCentavos(caixas, gfCalcularSaldoConta(d, id, 0));
        }
        QDate d = inicio;
        bancos = gfSomarCentavos(bancos, gfCalcularSaldoConta(d, 0, 1));
        return gfSomarCentavos(caixas, bancos);
    };
    for (const char* dia : {"15/12/2024", "31/12/2024", "01/01/2025", "11/02/2025", "26/02/2025", "01/03/2025",
                            "13/03/2025", "01/04/2025", "01/01/2026"}) {
        FiltroFluxoCaixa f = marco();
        f.textoInicial = QString::fromLatin1(dia);
        EXPECT_DOUBLE_EQ(mfSaldoInicialResumido(f), porConta(f.inicio())) << dia;
    }
    // The days whose figures the settlements above move, worked by hand.
    FiltroFluxoCaixa f = marco();
    f.textoInicial = QStringLiteral("11/02/2025");
    // Openings of 500 + 100 + 1000 make 1600; adding 75.35 and twice 33.1 gives 1741.65. The 40 of
    // the opening day and the other unit's 500 do not appear.
    EXPECT_DOUBLE_EQ(mfSaldoInicialResumido(f), 1600 + 75.35 + 33.1 + 33.1);
}

TEST_F(FluxoCaixaFinanceiro, AnaliticoLinhaALinhaComSaldoDoDia)
{
    const FluxoCaixa fluxo = msImprimirAnalitico(marco(), 1);
    ASSERT_TRUE(fluxo.resultado.ok);
    // One expected line of the analytic layout. The four amounts are variants because an unused
    // column must be null, which is not the same as zero.
    struct Linha {
        QString data, documento, nome;
        QVariant receber, pagar, recebido, pago;
        double saldo;
    };
    const QString sp = QStringLiteral("Comércio São Paulo Ltda");
    const QString go = QStringLiteral("Distribuidora Goiânia S.A.");
    const QVariant n;
    // The label has two spaces after the dash. The rows are compared exactly, whereas the PDF
    // check further down reduces them to one.
    const auto dia = [](const char* d) { return QStringLiteral("Saldo do Dia -  ") + QString::fromLatin1(d); };
    // Open titles stand on their due date and settlements on the day they were paid, so NF 1002
    // shows 500 received on the 8th and the remaining 300 due on the 10th. Forecast and settled
    // amounts move the same balance: 1720 + 250 = 1970, + 1000 = 2970, - 300 = 2670. The transfer
    // of 15/03 between cash box and bank, which the account statements list, has no line here.
    const std::vector<Linha> esperadas{
        {"2025-03-03", "NF 0998", sp, n, n, 250.0, n, 1970},  {{}, {}, dia("03/03/2025"), n, n, n, n, 1970},
        {"2025-03-05", "NF 1001", sp, 1000.0, n, n, n, 2970}, {"2025-03-05", "DUP 77", go, n, 300.0, n, n, 2670},
        {{}, {}, dia("05/03/2025"), n, n, n, n, 2670},        {"2025-03-08", "NF 1002", sp, n, n, 500.0, n, 3170},
        {{}, {}, dia("08/03/2025"), n, n, n, n, 3170},        {"2025-03-10", "NF 1002", sp, 300.0, n, n, n, 3470},
        {{}, {}, dia("10/03/2025"), n, n, n, n, 3470},        {"2025-03-12", "NF 1003", sp, n, n, 200.0, n, 3670},
        {"2025-03-12", "NF 1003", sp, n, n, 200.0, n, 3870},  {{}, {}, dia("12/03/2025"), n, n, n, n, 3870},
        {"2025-03-18", "CX 31", {}, n, n, 90.0, n, 3960},     {{}, {}, dia("18/03/2025"), n, n, n, n, 3960},
        {"2025-03-20", "DUP 78", go, n, n, n, 1200.0, 2760},  {{}, {}, dia("20/03/2025"), n, n, n, n, 2760},
        {"2025-03-25", "DUP 79", go, n, 450.0, n, n, 2310},   {{}, {}, dia("25/03/2025"), n, n, n, n, 2310},
        {"2025-03-31", "NF 1005", sp, 150.0, n, n, n, 2460},  {{}, {}, dia("31/03/2025"), n, n, n, n, 2460},
    };
    const report::Dados& d = fluxo.dados;
    ASSERT_EQ(d.quantidadeLinhas(), int(esperadas.size()));
    const auto comparar = [&](int i, const char* coluna, const QVariant& esperado) {
        const db::Valor v = d.valor(i, QString::fromLatin1(coluna));
        if (esperado.isNull())
            EXPECT_TRUE(v.isNull()) << i << ' ' << coluna;
        else
            EXPECT_DOUBLE_EQ(v.toDouble(), esperado.toDouble()) << i << ' ' << coluna;
    };
    for (int i = 0; i < d.quantidadeLinhas(); ++i) {
        const Linha& e = esperadas[size_t(i)];
        EXPECT_EQ(d.valor(i, "DataVencimento").toString().left(10), e.data) << i;
        EXPECT_EQ(d.valor(i, "NumeroDocumento").toString(), e.documento) << i;
        EXPECT_EQ(d.valor(i, "NomeCliente").toString(), e.nome) << i;
        comparar(i, "ValorAReceber", e.receber);
        comparar(i, "ValorAPagar", e.pagar);
        comparar(i, "ValorRecebido", e.recebido);
        comparar(i, "ValorPago", e.pago);
        EXPECT_DOUBLE_EQ(d.valor(i, "ValorSaldoDia").toDouble(), e.saldo) << i;
    }
    EXPECT_DOUBLE_EQ(fluxo.saldoAbertura, 1720);
    // Entries are 1450 still to receive plus 1240 received; outflows are 750 to pay plus 1200
    // paid. The final balance is 1720 + 2690 - 1950 = 2460.
    EXPECT_DOUBLE_EQ(fluxo.entradas, 2690);
    EXPECT_DOUBLE_EQ(fluxo.saidas, 1950);
    EXPECT_DOUBLE_EQ(fluxo.saldoFinal(), 2460);
    // The last row is always a day's balance, so it has to close on the final balance of the
    // summary.
    EXPECT_DOUBLE_EQ(d.valor(d.quantidadeLinhas() - 1, "ValorSaldoDia").toDouble(), fluxo.saldoFinal());
    EXPECT_EQ(linhasTrabalho(), 0);
    EXPECT_FALSE(goConexao->emTransacao());
}

// A month of 1.800 titles and 1.200 settlements, each day mixing open and settled receivables
// and payables: the lines come in the layout's order with their one value column and the
// running balance, and the report lays them out over many pages numbered "N de M", its closing
// sums equal to the run's totals.
TEST_F(FluxoCaixaFinanceiro, AnaliticoGrandeLinhaALinhaEmMuitasPaginas)
{
    // What one line should show. The field parte gives its place within the day: 1 to receive, 2
    // to pay, 3 received, 4 paid. An open line has 0 as its settlement number.
    struct Item {
        int dia, parte;
        long titulo, baixa;
        QString documento, nome;
        double valor;
    };
    std::vector<Item> itens;
    const QString nomes[] = {QStringLiteral("Comércio São Paulo Ltda"), QStringLiteral("Distribuidora Goiânia S.A.")};
    // One transaction holds the 3000 inserts, which avoids a commit for each. It must be confirmed
    // before the report runs and opens its own.
    goConexao->iniciarTransacao();
    long baixas = 1000;
    for (long k = 0; k < 1800; ++k) {
        const long id = 1000 + k;
        // For k = 4 this gives title 1004, a receivable due on day 5, of kind 2 and worth 104.25:
        // 94.25 remain open and 10 are settled. Each kind takes 600 of the 1800 titles.
        const int senso = k % 2 ? 2 : 1, dia = 1 + int(k % 30), tipo = int(k / 2 % 3);
        // A quarter is exact in binary, so the amounts themselves bring no rounding error into the
        // sums.
        const double valor = 100 + double(k % 97) + 0.25;
        const QString documento = QStringLiteral("NF %1").arg(id);
        // The byte array must outlive vencimento, which only points into it and is used by both
        // calls below.
        const QByteArray data = QDate(2025, 6, dia).toString(Qt::ISODate).toLatin1();
        const char* vencimento = data.constData();
        // tipo 0 open, 1 settled in full on its due date, 2 open after a partial settlement the same day
        titulo(id, senso, tipo == 1 ? 6 : 5, vencimento, valor,
               tipo == 0   ? valor
               : tipo == 2 ? valor - 10
                           : 0,
               senso == 1 ? 302 : 311, senso == 1 ? 501 : 502, documento.toLatin1().constData());
        const QString& nome = nomes[senso - 1];
        // Kinds 0 and 2 leave something open and give an open line; kinds 1 and 2 have a
        // settlement and give another. A title of kind 2 therefore appears twice.
        if (tipo != 1) itens.push_back({dia, senso, id, 0, documento, nome, tipo == 0 ? valor : valor - 10});
        if (tipo != 0) {
            // The number is raised before use, so the settlement just stored and the item that
            // describes it carry the same one.
            baixa(++baixas, id, vencimento, tipo == 1 ? valor : 10, 1, 0);
            itens.push_back({dia, senso + 2, id, baixas, documento, nome, tipo == 1 ? valor : 10});
        }
    }
    goConexao->confirmar();
    // The layout's order: day, then the four parts, then title and settlement number. The last two
    // decide between lines of the same day and part, so the comparison row by row has one possible
    // order.
    std::sort(itens.begin(), itens.end(), [](const Item& a, const Item& b) {
        return std::tie(a.dia, a.parte, a.titulo, a.baixa) < std::tie(b.dia, b.parte, b.titulo, b.baixa);
    });
    FiltroFluxoCaixa f;
    f.textoInicial = QStringLiteral("01/06/2025");
    f.textoFinal = QStringLiteral("30/06/2025");
    const FluxoCaixa fluxo = msImprimirAnalitico(f, 1);
    ASSERT_TRUE(fluxo.resultado.ok);
    const report::Dados& d = fluxo.dados;
    // There are 1200 open lines and 1200 settlements, plus one balance line for each of the 30
    // days, which makes 2430 rows.
    ASSERT_EQ(d.quantidadeLinhas(), int(itens.size()) + 30);
    const char* colunas[] = {"ValorAReceber", "ValorAPagar", "ValorRecebido", "ValorPago"};
    double saldo = fluxo.saldoAbertura, somas[4] = {0, 0, 0, 0};
    // Comparing whole cents leaves out the small binary error that the running sum gathers over
    // thousands of additions.
    const auto centavos = [](double v) { return qRound64(v * 100); };
    int linha = 0;
    for (size_t i = 0; i < itens.size(); ++i) {
        const Item& e = itens[i];
        // Odd parts, to receive and received, raise the balance; even parts lower it.
        saldo += e.parte % 2 ? e.valor : -e.valor;
        somas[e.parte - 1] += e.valor;
        EXPECT_EQ(d.valor(linha, "DataVencimento").toDate(), QDate(2025, 6, e.dia)) << linha;
        EXPECT_EQ(d.valor(linha, "NumeroDocumento").toString(), e.documento) << linha;
        EXPECT_EQ(d.valor(linha, "NomeCliente").toString(), e.nome) << linha;
        EXPECT_EQ(d.valor(linha, "DataEmissao").toDate(), QDate(2025, 2, 1)) << linha;
        // Exactly one of the four columns has a value, the one at parte - 1; the other three must
        // be null.
        for (int c = 0; c < 4; ++c) {
            const db::Valor v = d.valor(linha, QString::fromLatin1(colunas[c]));
            EXPECT_EQ(v.isNull(), c != e.parte - 1) << linha << ' ' << colunas[c];
            if (c == e.parte - 1) {
                EXPECT_EQ(centavos(v.toDouble()), centavos(e.valor)) << linha;
            }
        }
        EXPECT_EQ(centavos(d.valor(linha, "ValorSaldoDia").toDouble()), centavos(saldo)) << linha;
        ++linha;
        // The day ends at the last item or where the next one has another date. The size is tested
        // first, so the element after the end is never read.
        if (i + 1 == itens.size() || itens[i + 1].dia != e.dia) {
            EXPECT_EQ(d.valor(linha, "NomeCliente").toString(),
                      QStringLiteral("Saldo do Dia -  %1/06/2025").arg(e.dia, 2, 10, QLatin1Char('0')));
            EXPECT_TRUE(d.valor(linha, "DataVencimento").isNull());
            EXPECT_EQ(centavos(d.valor(linha, "ValorSaldoDia").toDouble()), centavos(saldo)) << linha;
            // The balance row is counted here as well, so linha stays in step with the report
            // while i follows only the items.
            ++linha;
        }
    }
    EXPECT_EQ(centavos(fluxo.entradas), centavos(somas[0] + somas[2]));
    EXPECT_EQ(centavos(fluxo.saidas), centavos(somas[1] + somas[3]));
    EXPECT_EQ(centavos(fluxo.saldoFinal()), centavos(saldo));
    EXPECT_EQ(linhasTrabalho(), 0);

    auto relatorio = gfCriarRptFCXA();
    // The summary is filled in before the layout is produced, since the first and last pages print
    // its totals.
    gfPreencherResumoFluxo(*relatorio, fluxo, gfFiltroFluxoCaixa(f, true));
    const report::Documento doc = relatorio->gerar(d);
    const int paginas = doc.quantidadePaginas();
    // Guards the purpose of the case: with few pages, the numbering and the totals on the last
    // page would prove little.
    ASSERT_GT(paginas, 50);
    // Pages are numbered from 1, and each one already shows the final count.
    for (int p = 1; p <= paginas; ++p)
        EXPECT_TRUE(doc.textos(p).contains(QStringLiteral("Página %1 de %2").arg(p).arg(paginas))) << p;
    const QStringList ultima = doc.textos(paginas);
    EXPECT_TRUE(ultima.contains(QStringLiteral("Saldo do Dia -  30/06/2025")));
    EXPECT_TRUE(ultima.contains(QStringLiteral("RESUMO DO FLUXO DE CAIXA FINANCEIRO")));
    // The closing sums of the four columns are those gathered from the test's own items, not read
    // back from the run.
    for (double soma : somas) EXPECT_TRUE(ultima.contains(gfFormatarValor(soma))) << soma;
    // The final balance is printed on the first page too, long before the last line has been laid
    // out.
    EXPECT_TRUE(doc.textos(1).contains(gfFormatarValor(fluxo.saldoFinal())));
}

// What a page draws, an item a line: its texts with their places and types, its lines and boxes.
QStringList desenhoDaPagina(const report::Pagina& pagina)
{
    // Two decimals make a stable text of each measure, so differences too small to see do not
    // count as a different drawing.
    const auto n = [](double v) { return QString::number(v, 'f', 2); };
    QStringList r;
    for (const report::Bloco& b : pagina.blocos)
        for (const report::Primitiva& item : b.itens) {
            // Each item becomes one line by its kind: a text with place, size, N for bold, font
            // and its words in brackets; a line with its two ends; a box with place and size. A
            // primitive of another kind adds nothing.
            if (const auto* t = std::get_if<report::Texto>(&item))
                r << QStringLiteral("%1,%2 %3 %4%5 [%6]")
                         .arg(n(t->posicao.x()), n(t->posicao.y()), n(t->fonte.tamanho),
                              t->fonte.negrito ? QStringLiteral("N ") : QString(), t->fonte.nome, t->texto);
            else if (const auto* l = std::get_if<report::Traco>(&item))
                r << QStringLiteral("traço %1,%2 %3,%4")
                         .arg(n(l->linha.x1()), n(l->linha.y1()), n(l->linha.x2()), n(l->linha.y2()));
            else if (const auto* c = std::get_if<report::Caixa>(&item))
                r << QStringLiteral("caixa %1,%2 %3x%4")
                         .arg(n(c->retangulo.x()), n(c->retangulo.y()), n(c->retangulo.width()),
                              n(c->retangulo.height()));
        }
    return r;
}

TEST_F(FluxoCaixaFinanceiro, AnaliticoPaginaAPaginaIgualAoDocumentoInteiro)
{
    goConexao->iniciarTransacao();
    // Creates 700 titles over the 31 days of July. Each fourth one has 20 settled on its due date:
    // for k = 0 the title is worth 50.5, with 30.5 still open.
    for (long k = 0; k < 700; ++k) {
        const long id = 5000 + k;
        const int senso = k % 3 ? 1 : 2;
        const QByteArray dia = QDate(2025, 7, 1 + int(k % 31)).toString(Qt::ISODate).toLatin1();
        const double valor = 50 + double(k % 41) + 0.5;
        // The temporary byte array made for the document lives until the call ends, so its pointer
        // is valid for as long as titulo runs.
        titulo(id, senso, 5, dia.constData(), valor, k % 4 ? valor : valor - 20, senso == 1 ? 302 : 311,
               senso == 1 ? 501 : 502, QStringLiteral("NF %1").arg(id).toLatin1().constData());
        if (k % 4 == 0) baixa(9000 + k, id, dia.constData(), 20, 1, 0);
    }
    goConexao->confirmar();
    FiltroFluxoCaixa f;
    f.textoInicial = QStringLiteral("01/07/2025");
    f.textoFinal = QStringLiteral("31/07/2025");
    const FluxoCaixa fluxo = msImprimirAnalitico(f, 1);
    ASSERT_TRUE(fluxo.resultado.ok);
    auto relatorio = gfCriarRptFCXA();
    gfPreencherResumoFluxo(*relatorio, fluxo, gfFiltroFluxoCaixa(f, true));
    // The report must declare that it can go out page by page; without that, the comparison below
    // would not exercise the path it is meant for.
    ASSERT_TRUE(relatorio->saiPorPagina());
    // The whole document is laid out first from the same rows and serves as the reference for the
    // pages delivered singly.
    const report::Documento inteiro = relatorio->gerar(fluxo.dados);
    const int paginas = inteiro.quantidadePaginas();
    ASSERT_GT(paginas, 20);

    std::vector<QStringList> entregues;
    // Each page is turned into text inside the callback, so nothing here refers to a page after
    // its delivery.
    const report::Relatorio::Entrega entrega = relatorio->gerarPorPagina(fluxo.dados, [&](const report::Pagina& p) {
        entregues.push_back(desenhoDaPagina(p));
    });
    EXPECT_EQ(entrega.paginas, paginas);
    // One page at a time, however many the month runs to.
    EXPECT_EQ(entrega.retidasNoMaximo, 1);
    // The counts must match before the loop, which indexes both lists by p - 1.
    ASSERT_EQ(int(entregues.size()), paginas);
    for (int p = 1; p <= paginas; ++p) {
        // Places, fonts, lines and boxes are compared along with the words, so a page that differs
        // only in its layout also fails.
        EXPECT_EQ(entregues[size_t(p - 1)], desenhoDaPagina(inteiro.paginas[size_t(p - 1)])) << "página " << p;
        // The brackets come from desenhoDaPagina and enclose a whole text, so page 1 of 2 cannot
        // be found inside page 1 of 25.
        EXPECT_TRUE(entregues[size_t(p - 1)]
                        .join(QLatin1Char('\n'))
                        .contains(QStringLiteral("[Página %1 de %2]").arg(p).arg(paginas)))
            << p;
    }
    EXPECT_TRUE(entregues.back().join(QLatin1Char('\n')).contains(QStringLiteral("[Saldo do Dia -  31/07/2025]")));
    EXPECT_TRUE(entregues.front().join(QLatin1Char('\n')).contains(QStringLiteral("[Comércio São Paulo Ltda]")));
}

TEST_F(FluxoCaixaFinanceiro, ResumidoPorContaDoPlanoComCabecalhoDeCadaGrupo)
{
    const FluxoCaixa fluxo = msImprimirResumido(marco(), 1);
    ASSERT_TRUE(fluxo.resultado.ok);
    // A group heading has null in both columns, which is how it differs from an account with
    // amounts.
    struct Linha {
        QString descricao;
        QVariant previsto, realizado;
    };
    const QVariant n;
    // Energia elétrica has nothing; the payable booked to a receipts account (DUP 79) stays out.
    const std::vector<Linha> esperadas{{QStringLiteral("RECEITAS DE VENDAS E SERVIÇOS"), n, n},
                                       {QStringLiteral("1.1.01 - Vendas à vista"), 150.0, 490.0},
                                       {QStringLiteral("1.1.02 - Vendas a prazo"), 1300.0, 750.0},
                                       {QStringLiteral("DESPESAS OPERACIONAIS"), n, n},
                                       {QStringLiteral("2.1.01 - Aluguel"), 300.0, 1200.0},
                                       {QStringLiteral("INVESTIMENTOS"), n, n}};
    // Headings come out even with no account beneath them, as INVESTIMENTOS shows, whereas an
    // account without movement is left out. The 490 of cash sales is 200 + 200 + 90, all received.
    ASSERT_EQ(fluxo.dados.quantidadeLinhas(), int(esperadas.size()));
    for (int i = 0; i < fluxo.dados.quantidadeLinhas(); ++i) {
        const Linha& e = esperadas[size_t(i)];
        EXPECT_EQ(fluxo.dados.valor(i, "Descricao").toString(), e.descricao);
        // Null is checked separately, because the comparison of numbers below would read a blank
        // heading as 0 and accept it.
        EXPECT_EQ(fluxo.dados.valor(i, "ValorPrevisto").isNull(), e.previsto.isNull()) << i;
        EXPECT_DOUBLE_EQ(fluxo.dados.valor(i, "ValorPrevisto").toDouble(), e.previsto.toDouble()) << i;
        EXPECT_DOUBLE_EQ(fluxo.dados.valor(i, "ValorRealizado").toDouble(), e.realizado.toDouble()) << i;
    }
    EXPECT_DOUBLE_EQ(fluxo.entradas, 2690);
    // The outflows are 450 lower than in the analytic layout, the amount of DUP 79. The final
    // balance is higher by the same sum: 1720 + 2690 - 1500 = 2910.
    EXPECT_DOUBLE_EQ(fluxo.saidas, 1500);
    EXPECT_DOUBLE_EQ(fluxo.saldoFinal(), 2910);
    EXPECT_EQ(linhasTrabalho(), 0);
}

TEST_F(FluxoCaixaFinanceiro, EntradasESaidasPorDataComSaldoCorrente)
{
    const FluxoCaixa fluxo = msImprimirEntradasSaidas(marco(), 1);
    ASSERT_TRUE(fluxo.resultado.ok);
    // One row per date with movement, open and settled amounts together. On 05/03 the 1000 to
    // receive and the 300 to pay take the balance from 1970 to 2670.
    struct Linha {
        const char* data;
        double entradas, saidas, saldo;
    } esperadas[] = {{"2025-03-03", 250, 0, 1970},  {"2025-03-05", 1000, 300, 2670}, {"2025-03-08", 500, 0, 3170},
                     {"2025-03-10", 300, 0, 3470},  {"2025-03-12", 400, 0, 3870},    {"2025-03-18", 90, 0, 3960},
                     {"2025-03-20", 0, 1200, 2760}, {"2025-03-25", 0, 450, 2310},    {"2025-03-31", 150, 0, 2460}};
    ASSERT_EQ(fluxo.dados.quantidadeLinhas(), int(std::size(esperadas)));
    for (int i = 0; i < fluxo.dados.quantidadeLinhas(); ++i) {
        EXPECT_EQ(fluxo.dados.valor(i, "Data").toDate(), QDate::fromString(esperadas[i].data, Qt::ISODate));
        EXPECT_DOUBLE_EQ(fluxo.dados.valor(i, "Entradas").toDouble(), esperadas[i].entradas) << i;
        EXPECT_DOUBLE_EQ(fluxo.dados.valor(i, "Saidas").toDouble(), esperadas[i].saidas) << i;
        EXPECT_DOUBLE_EQ(fluxo.dados.valor(i, "Saldo").toDouble(), esperadas[i].saldo) << i;
    }
    EXPECT_DOUBLE_EQ(fluxo.saldoFinal(), 2460);
}

// Two settlements of one title on one day for the same amount are two receipts of money.
TEST_F(FluxoCaixaFinanceiro, DuasBaixasIguaisNoMesmoDiaContamAsDuas)
{
    FiltroFluxoCaixa f = marco();
    // A period of a single day, so that the only movement is the pair of equal settlements of 200.
    f.textoInicial = f.textoFinal = QStringLiteral("12/03/2025");
    const FluxoCaixa analitico = msImprimirAnalitico(f, 1);
    ASSERT_EQ(analitico.dados.quantidadeLinhas(), 3); // two lines and the day's balance
    EXPECT_DOUBLE_EQ(analitico.entradas, 400);
    // The other two layouts group their rows, by date and by account, and must still add both
    // settlements: 400 and not 200.
    EXPECT_DOUBLE_EQ(msImprimirEntradasSaidas(f, 1).entradas, 400);
    EXPECT_DOUBLE_EQ(msImprimirResumido(f, 1).entradas, 400);
    // The items are read before any grouping, so this shows that the pair is not merged at the
    // source either.
    ASSERT_EQ(gfLerItensFluxoCaixa(f).size(), 2);
}

// A running figure kept to cents is the decimal rounding of the sum, bit for bit: sums a hair
// off a cent, half cents that binary holds a little below or above, negatives that round to
// zero (a positive zero), the ten-to-the-twelve edge, and a sweep over tenths of a cent.
TEST(SomaEmCentavos, ArredondaComoOsDigitosDaSoma)
{
    const std::pair<double, double> casos[] = {{0.1, 0.2},
                                               {0.28, 0.005},
                                               {1.0, 0.005},
                                               {2.675, 0},
                                               {-2.675, 0},
                                               {-0.001, 0},
                                               {-0.3, 0.3},
                                               {-0.004, 0},
                                               {123456.785, 0},
                                               {1720, -1949.995},
                                               {999999999999.98, 0.01},
                                               {999999999999.99, 0.005},
                                               {1e12, 0.015},
                                               {-1e12, -0.015},
                                               {4.35, 0.0025}};
    // Compares the bytes, since the == operator takes 0.0 and -0.0 as equal and the sign of zero
    // matters here.
    const auto igual = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    // Rounding the plain sum to two places is the reference, and gfSomarCentavos has to give the
    // very same number.
    for (const auto& [total, valor] : casos)
        EXPECT_TRUE(igual(gfSomarCentavos(total, valor), gfArredondar(total + valor, 2)))
            << total << " + " << valor << " = " << gfSomarCentavos(total, valor);
    int diferentes = 0;
    // Covers -20 to 20 in steps of a tenth of a cent, each nudged by up to 6e-9, so halves of a
    // cent fall just off the middle: i = 5 gives 0.005000005. With four totals that makes 160004
    // sums.
    for (int i = -20000; i <= 20000; ++i) {
        const double valor = i * 0.001 + i % 7 * 1e-9;
        for (const double total : {0.0, 0.1, 2460.0, -1720.35})
            if (!igual(gfSomarCentavos(total, valor), gfArredondar(total + valor, 2))) ++diferentes;
    }
    // Differences are counted and checked once, so a broken routine gives one failure instead of
    // thousands.
    EXPECT_EQ(diferentes, 0);
}

// A run's rows are written, read back and removed with a larger page cache, and the usual one
// comes back after the run, whether it wrote its rows or failed.
TEST_F(FluxoCaixaFinanceiro, ORodarDoTrabalhoTemCacheMaiorSoEnquantoDura)
{
    // Asks SQLite for the cache size on this same connection, since the setting belongs to the
    // connection.
    const auto cache = [] {
        return goConexao->consultar(QStringLiteral("SELECT cache_size FROM pragma_cache_size")).campo(0).toLongLong();
    };
    // The usual size is read beforehand rather than written as a number, so the case does not
    // depend on how the connection was set up.
    const qlonglong proprio = cache();
    // Success and failure are both tried, because the size has to come back by either way out.
    for (const int resultado : {kSqlExecutado, kSqlErro}) {
        qlonglong durante = 0;
        relatorios::gfGerarTrabalho(QStringLiteral("RelatorioFuxoCaixaEntradas"), 1,
                                    {QStringLiteral("RelatorioFuxoCaixaEntradasID")}, [&](relatorios::LinhasTrabalho&) {
                                        // Measured inside the callback, the only moment when the
                                        // larger cache is in force.
                                        durante = cache();
                                        return resultado;
                                    });
        // SQLite reads a negative cache size as KiB, so -65536 means 64 MiB whatever the page
        // size.
        EXPECT_EQ(durante, -64 * 1024) << resultado;
        EXPECT_EQ(cache(), proprio) << resultado;
    }
}

TEST_F(FluxoCaixaFinanceiro, TodasAsUnidadesContamOsTitulosMasNaoAsContasDelas)
{
    FiltroFluxoCaixa f = marco();
    f.todasUnidades = true;
    const FluxoCaixa fluxo = msImprimirEntradasSaidas(f, 1);
    // The opening stays at 1720 because the wider choice applies to titles, not to the accounts
    // whose balances are summed.
    EXPECT_DOUBLE_EQ(fluxo.saldoAbertura, 1720);
    // The 5000 come from the other unit's title, so the final balance is 1720 + 7690 - 1950 =
    // 7460, the same in both layouts.
    EXPECT_DOUBLE_EQ(fluxo.entradas, 2690 + 5000);
    EXPECT_DOUBLE_EQ(fluxo.saldoFinal(), 7460);
    EXPECT_DOUBLE_EQ(msImprimirAnalitico(f, 1).saldoFinal(), 7460);
}

TEST_F(FluxoCaixaFinanceiro, PeriodoSemMovimentoFicaNoSaldoDeAbertura)
{
    FiltroFluxoCaixa f = marco();
    f.textoInicial = f.textoFinal = QStringLiteral("01/03/2025");
    const FluxoCaixa fluxo = msImprimirAnalitico(f, 1);
    EXPECT_TRUE(fluxo.resultado.ok);
    // A day without movement gets no balance line, so the result is empty; the run still succeeds
    // and closes on its opening balance.
    EXPECT_EQ(fluxo.dados.quantidadeLinhas(), 0);
    EXPECT_DOUBLE_EQ(fluxo.saldoFinal(), 1720);
}

TEST_F(FluxoCaixaFinanceiro, SemDireitoDeGravarNaoMostraLinhasAntigasComoAtuais)
{
    // An old row under this workstation's own number, which a careless run would read back as a
    // current one.
    executar(QStringLiteral("INSERT INTO RelatorioFuxoCaixaEntradas (RelatorioFuxoCaixaEntradasID, Data, Entradas, "
                            "NumeroHD) VALUES (900, '2024-01-01', 99999, ?)"),
             {gsNumeroHD});
    // The refusal is the only message queued, as this call is made without the screen and so
    // without its confirmation.
    roteiro().esperarMensagem(QStringLiteral("Exclusão de Registros não permitida para este Grupo de Usuários"));
    // No preview is expected: the scripted seam fails the test if one opens.
    EXPECT_FALSE(gfImprimirFluxoCaixa(marco(), ModeloFluxoCaixa::EntradasSaidas, 0, QStringLiteral("Fluxo")));
    EXPECT_EQ(roteiro().pendentes(), 0);
    // Still one row: the refused run left the old one in place and wrote none.
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM RelatorioFuxoCaixaEntradas")), 1);
}

// A run shows only its own rows, removes what an earlier run left and leaves none of its own:
// on its own its transaction is rolled back; inside a transaction already open it clears its
// rows itself, and the outer transaction still commits.
TEST_F(FluxoCaixaFinanceiro, RodadaMostraSoAsSuasLinhasENaoDeixaNenhuma)
{
    executar(QStringLiteral("INSERT INTO RelatorioFuxoCaixaEntradas (RelatorioFuxoCaixaEntradasID, Data, Entradas, "
                            "NumeroHD) VALUES (900, '2024-01-01', 99999, ?)"),
             {gsNumeroHD});
    // Checks that a result is the month's alone: nine dates, none with the 99999 of the old row,
    // and the usual final balance.
    const auto soDoMes = [](const FluxoCaixa& fluxo) {
        EXPECT_TRUE(fluxo.resultado.ok);
        EXPECT_EQ(fluxo.dados.quantidadeLinhas(), 9);
        for (int i = 0; i < fluxo.dados.quantidadeLinhas(); ++i)
            EXPECT_NE(fluxo.dados.valor(i, "Entradas").toDouble(), 99999) << i;
        EXPECT_DOUBLE_EQ(fluxo.saldoFinal(), 2460);
    };
    soDoMes(msImprimirEntradasSaidas(marco(), 1));
    EXPECT_FALSE(goConexao->emTransacao());
    // Zero also means that the old row 900 is gone, not just the rows this run wrote.
    EXPECT_EQ(linhasTrabalho(), 0);
    // The analytic layout gives 11 lines of movement and 9 day balances, 20 in all.
    EXPECT_EQ(msImprimirAnalitico(marco(), 1).dados.quantidadeLinhas(), 20);
    EXPECT_EQ(linhasTrabalho(), 0);

    // Starts at -1, a value no count can give, so a callback that never ran would not pass for an
    // empty table.
    long dentro = -1;
    const comum::Resultado externo = comum::gravarEmTransacao([&] {
        soDoMes(msImprimirEntradasSaidas(marco(), 1));
        // Counted while the outer transaction is still open, to show that the inner run removed
        // its rows itself and did not leave that to the end of the transaction.
        dentro = linhasTrabalho();
        return comum::Resultado::sucesso();
    });
    // The outer transaction must succeed, which it could not if the inner run had ended or rolled
    // it back.
    EXPECT_TRUE(externo.ok) << qPrintable(externo.mensagem);
    EXPECT_EQ(dentro, 0);
    EXPECT_EQ(linhasTrabalho(), 0);
}

TEST_F(FluxoCaixaFinanceiro, TelaExigeOCaixaEscolhidoEDepoisAsDatas)
{
    auto& f = ui::formulario<frmReFlx>();
    ui::teste::mostrar(&f);
    EXPECT_TRUE(f.optTipoRelatorio->marcado(0));
    EXPECT_FALSE(f.cmbCaixa->isEnabled());
    // Choosing selected cash boxes enables the combo and its search button, and from then on a
    // choice is required.
    f.optContaCaixa->marcar(1);
    EXPECT_TRUE(f.cmbCaixa->isEnabled());
    EXPECT_TRUE(f.btnPesquisarCaixa->isEnabled());
    ui::teste::clicar(f.btnImprimir);
    EXPECT_EQ(ui::servicos().textoRodape(), QStringLiteral(" O campo \"Caixa(s)\" precisa ser escolhido na lista."));
    // Back to all cash boxes; otherwise the missing choice would be reported again and the date
    // check never reached.
    f.optContaCaixa->marcar(0);
    ui::teste::clicar(f.btnImprimir);
    EXPECT_EQ(ui::servicos().textoRodape(), QStringLiteral(" O campo \"Inicial\" precisa ser informado."));
    EXPECT_EQ(linhasTrabalho(), 0);
}

TEST_F(FluxoCaixaFinanceiro, TelaImprimeOAnaliticoEMostraOSaldoFinal)
{
    EXIGIR_PDFTOTEXT();
    auto& f = ui::formulario<frmReFlx>();
    ui::teste::mostrar(&f);
    f.txtDataInicial->definirTexto(QStringLiteral("01/03/2025"));
    f.txtDataFinal->definirTexto(QStringLiteral("31/03/2025"));
    const QString caminho = esperarImpressao(QStringLiteral("fluxo.pdf"));
    ASSERT_TRUE(ui::teste::clicar(f.btnImprimir));
    EXPECT_EQ(roteiro().pendentes(), 0);
    // The screen shows the final balance after printing, the same 2460 the analytic case reaches
    // line by line.
    EXPECT_EQ(f.lblSaldoFinal->text(), QStringLiteral("2.460,00"));
    EXPECT_EQ(linhasTrabalho(), 0);
    EXPECT_FALSE(goConexao->emTransacao());
    const QString texto = textoPdf(caminho);
    // The 3.870,00 is the balance at the end of 12/03, so the day lines are checked as well as the
    // summary. Both sides are simplified, because the spacing in the PDF follows the layout.
    for (const char* esperado :
         {"Relatório de Fluxo de Caixa Analitico (Financeiro)", "FLUXO DE CAIXA SINTÉTICO", "Saldo do Dia - 31/03/2025",
          "Comércio São Paulo Ltda", "Distribuidora Goiânia S.A.", "RESUMO DO FLUXO DE CAIXA FINANCEIRO", "1.720,00",
          "2.690,00", "1.950,00", "2.460,00", "3.870,00",
          "Filtro: Período de Vencimento de 01/03/2025 à 31/03/2025 - Caixa: Todos - Conta Corrente: Todos"})
        EXPECT_TRUE(texto.simplified().contains(QString::fromUtf8(esperado).simplified())) << esperado;
}

} // namespace

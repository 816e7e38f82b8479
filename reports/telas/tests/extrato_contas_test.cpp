// The account statement on the fixture month: the opening balance from the account balance
// routine, each settlement with the running balance and one day-balance line per date, the
// period's limits, other units left out, a run without write right, and the screen's checks,
// its filling from the account-movement screen and the printed PDF.
#include "reports/telas/tests/apoio_financeiro.h"

#include "calc/saldos_conta.h"
#include "common/execucao.h"
#include "common/globais.h"
#include "common/moldura_relatorio.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grupos.h"
#include "platform/ui/janelas.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teste/tela.h"
#include "reports/extrato_contas.h"
#include "reports/telas/frmReExtr.h"
#include "treasury/telas/frmPExtr.h"

#include <QPushButton>
#include <QRadioButton>
#include <vector>

namespace {

using namespace relatorios;
using relatorios::teste::TesteFinanceiro;

// Runs the account statement on known accounts and compares each row and total with figures worked
// by hand. Most cases build a filter with extratoDe, pass it to msImprimirExtrato and hand the
// result to conferir, which checks the rows first and then the totals and what the run leaves
// behind. The screen cases fill the form and read the outcome from the footer, the scripted
// dialogs or the PDF. All of them share the fixture's database, so a case adds its own titles and
// settlements before it runs the statement, and queues its dialogs before the click.
FiltroExtrato extratoDe(bool caixa, long conta, const char* inicio, const char* fim)
{
    FiltroExtrato f;
    f.caixa = caixa;
    f.contaId = conta;
    // The caption follows the kind of account and not its number: account 4 also gets the text of
    // Caixa São Paulo. Only the filter line uses it in these tests, so the rows are not affected.
    f.textoConta = caixa ? QStringLiteral("Caixa São Paulo") : QStringLiteral("Banco 1234-5 98765-0");
    f.textoInicial = QString::fromLatin1(inicio);
    f.textoFinal = QString::fromLatin1(fim);
    return f;
}

// Adds the statement's row comparison to the financial fixture, together with a count of the work
// table that the run must leave empty.
class ExtratoContas : public TesteFinanceiro {
protected:
    // Counts the rows of every workstation, since the query has no NumeroHD condition.
    long linhasTrabalho() { return numero(QStringLiteral("SELECT COUNT(*) FROM RelatorioExtrato")); }

    // One expected row. The amounts are variants holding formatted text such as 250,00, so a null
    // can stand for a blank column; the balance is compared as a number.
    struct Linha {
        QString data, documento, descricao;
        QVariant entrada, saida;
        double saldo;
    };
    // Checks a whole statement. A failed ASSERT leaves only this helper and the calling test goes
    // on, so a check placed after the call must not count on the rows being right.
    void conferir(const Extrato& e, const std::vector<Linha>& esperadas)
    {
        ASSERT_TRUE(e.resultado.ok);
        const report::Dados& d = e.dados;
        // The sizes must agree before the loop, which indexes the expected rows by the statement's
        // row number.
        ASSERT_EQ(d.quantidadeLinhas(), int(esperadas.size()));
        for (int i = 0; i < d.quantidadeLinhas(); ++i) {
            const Linha& l = esperadas[size_t(i)];
            // Ten characters keep the date and drop a time, if there is one; a day-balance line
            // has no date and gives an empty text.
            EXPECT_EQ(d.valor(i, "Data").toString().left(10), l.data) << i;
            EXPECT_EQ(d.valor(i, "Documento").toString(), l.documento) << i;
            EXPECT_EQ(d.valor(i, "Descricao").toString(), l.descricao) << i;
            // A null and an empty text both become an empty string here, so a blank amount matches
            // either.
            EXPECT_EQ(d.valor(i, "Entrada").toString(), l.entrada.toString()) << i;
            EXPECT_EQ(d.valor(i, "Saida").toString(), l.saida.toString()) << i;
            EXPECT_DOUBLE_EQ(d.valor(i, "Saldo").toDouble(), l.saldo) << i;
        }
        // The last day-balance line is the summary's final balance.
        EXPECT_DOUBLE_EQ(d.valor(d.quantidadeLinhas() - 1, "Saldo").toDouble(), e.saldoFinal);
        // The balance is rounded to cents at each step while the totals keep their full value,
        // hence the tolerance: 50 + 23.333 is 73.333, but the balance shows 73.33.
        EXPECT_NEAR(e.saldoFinal, e.saldoAbertura + e.entradas - e.saidas, 0.01);
        EXPECT_EQ(linhasTrabalho(), 0);
        // The run must not leave its transaction open on the shared connection, or the next case
        // would work inside it.
        EXPECT_FALSE(goConexao->emTransacao());
    }
};

// The opening line and the line closing each day share this description. They differ in the date:
// the opening line shows the reference date and the others leave it blank.
const QString ksDia = QStringLiteral(">>>>>> Saldo do dia");

TEST_F(ExtratoContas, CaixaDoMesComSaldoDoDiaPorData)
{
    // Settlement 1 gets a description so that one row shows it; the other settlements listed have
    // none and are expected with empty text.
    executar("UPDATE LancamentoBaixas SET Descricao = 'Recebimento Comércio São Paulo' WHERE LancamentoBaixasID = 1");
    const Extrato e = msImprimirExtrato(extratoDe(true, 1, "01/03/2025", "31/03/2025"), 1);
    QDate data(2025, 3, 1);
    // The statement must agree with the routine used elsewhere for balances, here for cash box 1
    // and no bank account.
    EXPECT_DOUBLE_EQ(e.saldoAbertura, gfCalcularSaldoConta(data, 1, 0));
    // The opening balance is that of the day before the period, so a start on 01/03/2025 refers
    // back to 28/02/2025.
    EXPECT_EQ(e.dataReferencia, QDate(2025, 2, 28));
    const QVariant n;
    // The balance runs 770 + 250 = 1020, + 500 = 1520, + 300 = 1820 and + 90 = 1910. The four
    // receipts add up to the 1140 checked below.
    conferir(e, {{"2025-02-28", {}, ksDia, n, n, 770},
                 {"2025-03-03", "04", {}, "250,00", n, 1020},
                 {{}, {}, ksDia, n, n, 1020},
                 {"2025-03-08", "02", QStringLiteral("Recebimento Comércio São Paulo"), "500,00", n, 1520},
                 {{}, {}, ksDia, n, n, 1520},
                 {"2025-03-15", "022", {}, "300,00", n, 1820}, // the transfer from the bank
                 {{}, {}, ksDia, n, n, 1820},
                 {"2025-03-18", "031", {}, "90,00", n, 1910},
                 {{}, {}, ksDia, n, n, 1910}});
    EXPECT_DOUBLE_EQ(e.saldoAbertura, 770);
    EXPECT_DOUBLE_EQ(e.entradas, 1140);
    EXPECT_DOUBLE_EQ(e.saidas, 0);
}

TEST_F(ExtratoContas, BancoComDuasBaixasNoDiaELimitesDoPeriodo)
{
    // A title of the branch settled through the same account never shows.
    baixa(50, 8, "2025-03-15", 5000, 0, 1);
    const QVariant n;
    // Three periods over the same bank account. Each opening equals the balance the first period
    // reaches on the day before: 1250 after 12/03 and -250 after 20/03.
    struct Caso {
        const char *inicio, *fim;
        double abertura;
        std::vector<Linha> linhas;
    } casos[] = {
        {"01/03/2025",
         "31/03/2025",
         850,
         {{"2025-02-28", {}, ksDia, n, n, 850},
          {"2025-03-12", "03", {}, "200,00", n, 1050},
          {"2025-03-12", "03", {}, "200,00", n, 1250},
          {{}, {}, ksDia, n, n, 1250},
          {"2025-03-15", "021", {}, n, "300,00", 950},
          {{}, {}, ksDia, n, n, 950},
          {"2025-03-20", "012", {}, n, "1.200,00", -250},
          {{}, {}, ksDia, n, n, -250}}},
        // The reference day's settlements are in the opening balance; the end date's are listed.
        {"13/03/2025",
         "20/03/2025",
         1250,
         {{"2025-03-12", {}, ksDia, n, n, 1250},
          {"2025-03-15", "021", {}, n, "300,00", 950},
          {{}, {}, ksDia, n, n, 950},
          {"2025-03-20", "012", {}, n, "1.200,00", -250},
          {{}, {}, ksDia, n, n, -250}}},
        // Nothing in the period: the opening line alone, equal balances.
        {"21/03/2025", "31/03/2025", -250, {{"2025-03-20", {}, ksDia, n, n, -250}}},
    };
    for (const Caso& c : casos) {
        // The start date names the case, because conferir reports only the row number.
        SCOPED_TRACE(c.inicio);
        const Extrato e = msImprimirExtrato(extratoDe(false, 1, c.inicio, c.fim), 1);
        EXPECT_DOUBLE_EQ(e.saldoAbertura, c.abertura);
        conferir(e, c.linhas);
    }
}

TEST_F(ExtratoContas, ContaAbertaNoPeriodoComecaNaDataDeAbertura)
{
    // The account opens on 10/03/2025, inside the period requested, with a balance of 50. No
    // earlier balance exists, so the reference is the opening date and not 28/02.
    executar("INSERT INTO ContaCaixa (ContaCaixaID, Descricao, UnidadeOperacionalID, PessoaID, DataInicial, "
             "SaldoInicial, Desativada) VALUES (4, 'Caixa Goiânia Centro', 7, 7, '2025-03-10', 50, 0)");
    // A receivable of 53.333 with nothing left open: the two settlements below, 30 and 23.333,
    // cover it.
    titulo(60, 1, 6, "2025-03-10", 53.333, 0, 301, 501, "NF 1060");
    baixa(60, 60, "2025-03-10", 30, 4, 0);     // on the opening date: already in the opening balance
    baixa(61, 60, "2025-03-11", 23.333, 4, 0); // the running balance takes it in cents
    const Extrato e = msImprimirExtrato(extratoDe(true, 4, "01/03/2025", "31/03/2025"), 1);
    EXPECT_EQ(e.dataReferencia, QDate(2025, 3, 10));
    const QVariant n;
    conferir(e, {{"2025-03-10", {}, ksDia, n, n, 50},
                 {"2025-03-11", "060", {}, "23,33", n, 73.33},
                 {{}, {}, ksDia, n, n, 73.33}});
    // The total keeps the amount as stored, 23.333, although its row shows 23,33.
    EXPECT_DOUBLE_EQ(e.entradas, 23.333);
}

TEST_F(ExtratoContas, OrigemEFiltro)
{
    // Numbers below 1000 gain one leading zero whatever their length, so 7 gives 07 and 999 gives
    // 0999; from 1000 on they are left alone.
    for (const auto& [id, texto] :
         {std::pair{7L, "07"}, {123L, "0123"}, {999L, "0999"}, {1000L, "1000"}, {45678L, "45678"}})
        EXPECT_EQ(gfDocumentoExtrato(id), QString::fromLatin1(texto)) << id;
    EXPECT_EQ(gfFiltroExtrato(extratoDe(true, 1, "01/03/2025", "31/03/2025")),
              QStringLiteral("Filtro: Conta Caixa - Caixa São Paulo         -         Período entre: 01/03/2025 a "
                             "31/03/2025"));
    EXPECT_TRUE(gfFiltroExtrato(extratoDe(false, 1, "01/03/2025", "31/03/2025"))
                    .startsWith(QStringLiteral("Filtro: Conta Corrente - Banco")));
}

TEST_F(ExtratoContas, SemDireitoDeGravarNaoMostraLinhasAntigasComoAtuais)
{
    // A row left by an earlier run of this same workstation, with a balance that could not be
    // mistaken for a current one.
    executar(QStringLiteral("INSERT INTO RelatorioExtrato (RelatorioExtratoID, Descricao, Saldo, NumeroHD) VALUES "
                            "(900, 'antiga', 99999, ?)"),
             {gsNumeroHD});
    auto& f = ui::formulario<frmReExtr>();
    ui::teste::mostrar(&f);
    // With tag 0 the run is refused the right to delete, which the second scripted message
    // reports.
    f.definirTag(QStringLiteral("0"));
    f.optConta->marcar(0);
    // The combo needs both parts: the text is what is displayed and the tag is the account's
    // number.
    f.cmbConta->definirTexto(QStringLiteral("Caixa São Paulo"));
    f.cmbConta->definirTag(1L);
    f.txtDataInicial->definirTexto(QStringLiteral("01/03/2025"));
    f.txtDataFinal->definirTexto(QStringLiteral("31/03/2025"));
    // The confirmation comes first and the refusal second, so the rights are checked only after
    // the user agrees to print.
    roteiro().esperarMensagem(ksConfirmaImpressao, ui::Resposta::Sim).comBotoes(ui::Botoes::SimNao);
    roteiro().esperarMensagem(QStringLiteral("Exclusão de Registros não permitida para este Grupo de Usuários"));
    // No preview is expected: the scripted seam fails the test if one opens.
    ui::teste::clicar(f.btnImprimir);
    EXPECT_EQ(roteiro().pendentes(), 0);
    // The old row is still the only one: the refused run neither deleted it nor added rows of its
    // own.
    EXPECT_EQ(linhasTrabalho(), 1);
}

TEST_F(ExtratoContas, TelaExigeAContaEDepoisAsDatas)
{
    auto& f = ui::formulario<frmReExtr>();
    ui::teste::mostrar(&f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Relatório de Extrato de Contas"));
    // Each click meets the next unmet demand: the kind of account, then the account itself, then
    // the start date. Filling one field at a time fixes that order.
    ui::teste::clicar(f.btnImprimir);
    EXPECT_EQ(ui::servicos().textoRodape(), QStringLiteral(" Conta deve ser selecionada."));
    f.optConta->marcar(1);
    ui::teste::clicar(f.btnImprimir);
    EXPECT_EQ(ui::servicos().textoRodape(),
              QStringLiteral(" O campo \"Bancos/Conta Corrente\" precisa ser escolhido na lista."));
    // The tag alone satisfies the account check, even with no text in the combo.
    f.cmbConta->definirTag(1L);
    ui::teste::clicar(f.btnImprimir);
    EXPECT_EQ(ui::servicos().textoRodape(), QStringLiteral(" O campo \"Data Inicial\" precisa ser informado."));
    EXPECT_EQ(linhasTrabalho(), 0);
}

TEST_F(ExtratoContas, MovimentoDeCaixasPreencheOExtratoQueImprime)
{
    EXIGIR_PDFTOTEXT();
    // Registered before the movement screen is used, because the click on its button has to bring
    // up this form.
    ui::registrarJanela<frmReExtr>(105);
    auto& movimento = ui::formulario<frmPExtr>();
    ui::teste::mostrar(&movimento);
    movimento.optConta->marcar(0);
    movimento.cmbConta->definirTexto(QStringLiteral("Caixa São Paulo"));
    movimento.cmbConta->definirTag(1L);
    movimento.txtDataInicial->definirTexto(QStringLiteral("01/03/2025"));
    movimento.txtDataFinal->definirTexto(QStringLiteral("31/03/2025"));
    ASSERT_TRUE(ui::teste::clicar(movimento.btnImprimir));
    frmReExtr* f = ui::formularioCarregado<frmReExtr>();
    // The pointer is null when the form was not loaded, so the test must stop before reading its
    // fields.
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->optConta->marcado(0));
    EXPECT_EQ(f->cmbConta->tag(), QStringLiteral("1"));
    EXPECT_EQ(f->cmbConta->texto(), QStringLiteral("Caixa São Paulo"));
    EXPECT_EQ(f->txtDataInicial->texto(), QStringLiteral("01/03/2025"));
    EXPECT_EQ(f->txtDataFinal->texto(), QStringLiteral("31/03/2025"));

    // Queued only now because the first button fills the statement without printing it; the print
    // belongs to this second click.
    const QString caminho = esperarImpressao(QStringLiteral("extrato.pdf"));
    ASSERT_TRUE(ui::teste::clicar(f->btnImprimir));
    EXPECT_EQ(roteiro().pendentes(), 0);
    EXPECT_EQ(linhasTrabalho(), 0);
    EXPECT_FALSE(goConexao->emTransacao());
    // Runs of spaces are reduced to one, since the distance between columns in the PDF varies. The
    // expected texts get the same treatment, which also evens out the wide gaps in the filter
    // line.
    const QString texto = textoPdf(caminho).simplified();
    for (const char* esperado :
         {"Relatório de Extrato de Conta", "Extrato Sintético", "Extrato Analítico", "Saldo de Abertura 770,00",
          "Total das Entradas 1.140,00", "Total das Saídas 0,00", "Saldo Final 1.910,00", "Histórico / Descrição",
          ">>>>>> Saldo do dia", "18/03/2025 031",
          "Filtro: Conta Caixa - Caixa São Paulo - Período entre: "
          "01/03/2025 a 31/03/2025"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado).simplified())) << esperado;
}

} // namespace

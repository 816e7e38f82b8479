// The simple cash flow on the fixture month: the closing month it starts from, the summary and the
// daily lines of the unit and of one cash box or bank account worked by hand (a settled and a
// cancelled title never forecast), rows read back in the order written and none left, a run
// without write right, the account screen's checks and the printed PDFs of both screens.
#include "reports/telas/tests/apoio_financeiro.h"

#include "common/globais.h"
#include "common/moldura_relatorio.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grupos.h"
#include "platform/ui/janelas.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teste/tela.h"
#include "reports/fluxo_simples.h"
#include "reports/telas/frmReCon.h"
#include "treasury/fechamento_mes.h"

#include <QPushButton>
#include <QRadioButton>
#include <vector>

namespace {

using namespace relatorios;
using relatorios::teste::TesteFinanceiro;

// The fixture month with titles booked to accounts, two cancelled titles and a cash-box title
// overdue since February:
//   cash box 1:  2 (receivable 800, 10/03), 13 (payable 450, 25/03), 51 (payable 275, 18/03,
//                cancelled), 53 (receivable 120, 20/02, overdue)
//   bank 1:      3 (receivable 400, 12/03, settled), 6 (receivable 999, 01/04), 12 (payable 1.200,
//                20/03, settled)
//   no account:  1 (1.000, 05/03), 4 (600, 10/02, overdue), 5 (150, 31/03), 7 (700, 15/03), 10
//                and 14 (settled in February), 11 (payable 300, 05/03), 31 (90, settled 18/03),
//                52 (receivable 333, 12/03, cancelled)
// Month closings of the head office: January cash boxes 500 + 100, bank 1.000; February cash boxes
// 770 + 100, bank 850; a February row of the branch (900) never counts.
class FluxoSimplesTeste : public TesteFinanceiro {
protected:
    void SetUp() override
    {
        TesteFinanceiro::SetUp();
        executar("UPDATE Lancamento SET ContaCaixaID = 1 WHERE LancamentoID IN (2, 13)");
        executar("UPDATE Lancamento SET ContaMovimentoID = 1 WHERE LancamentoID IN (3, 6, 12)");
        titulo(51, 2, 13, "2025-03-18", 275, 275, 311, 502, "DUP 80");
        titulo(52, 1, 13, "2025-03-12", 333, 333, 301, 501, "NF 1052");
        titulo(53, 1, 3, "2025-02-20", 120, 120, 302, 501, "NF 0999");
        executar("UPDATE Lancamento SET ContaCaixaID = 1 WHERE LancamentoID IN (51, 53)");
    }

    void fechamentos()
    {
        executar("INSERT INTO SaldoContaCaixa (SaldoContaCaixaID, UnidadeOperacionalID, MesFechamento, ContaCaixaID, "
                 "Saldo, CentroCustoID) VALUES (1, 7, '2025-01-01', 1, 500, 1), (2, 7, '2025-01-01', 2, 100, 1), "
                 "(3, 7, '2025-02-01', 1, 770, 1), (4, 7, '2025-02-01', 2, 100, 1), "
                 "(5, -2, '2025-02-01', 3, 900, 1), (6, 7, '2025-03-01', 1, 9999, 1)");
        executar("INSERT INTO SaldoContaMovimento (SaldoContaMovimentoID, UnidadeOperacionalID, MesFechamento, "
                 "ContaMovimentoID, Saldo, CentroCustoID) VALUES (1, 7, '2025-01-01', 1, 1000, 1), "
                 "(2, 7, '2025-02-01', 1, 850, 1), (3, 7, '2025-03-01', 1, 9999, 1)");
    }
    void ultimoMesFechado(const char* mes)
    {
        executar("UPDATE ConfiguracaoUnidadeOperacional SET UltimoMesFechado = ? WHERE UnidadeOperacionalID = 7",
                 {QString::fromLatin1(mes)});
    }
    long linhasTrabalho() { return numero(QStringLiteral("SELECT COUNT(*) FROM RelatorioFluxoCaixa")); }

    static FiltroFluxoSimples filtroDe(AbrangenciaFluxo a, const char* inicio, const char* fim)
    {
        FiltroFluxoSimples f;
        f.abrangencia = a;
        f.contaId = a == AbrangenciaFluxo::Unidade ? 0 : 1;
        f.textoConta = a == AbrangenciaFluxo::Caixa ? QStringLiteral("Caixa São Paulo") : QString();
        f.textoInicial = QString::fromLatin1(inicio);
        f.textoFinal = QString::fromLatin1(fim);
        return f;
    }

    // A day with movement: its date, receivable and payable; the days between move nothing.
    struct Dia {
        const char* data;
        double receber, pagar;
    };
    struct Esperado {
        double fechamento, movimento, atrasados, anterior, entradas, saidas, atual;
    };
    // The 14 heading rows, then one line per day with the running totals from closing + movement.
    void conferir(const FluxoSimples& r, const FiltroFluxoSimples& f, const Esperado& e, const std::vector<Dia>& dias)
    {
        ASSERT_TRUE(r.resultado.ok);
        EXPECT_DOUBLE_EQ(r.resumo.fechamento, e.fechamento);
        EXPECT_DOUBLE_EQ(r.resumo.movimento, e.movimento);
        EXPECT_DOUBLE_EQ(r.resumo.atrasados, e.atrasados);
        const report::Dados& d = r.dados;
        const int cabecalho = 14;
        const int nDias = int(f.inicio().daysTo(f.fim())) + 1;
        ASSERT_EQ(d.quantidadeLinhas(), cabecalho + nDias);
        for (int i = 0; i < d.quantidadeLinhas(); ++i) EXPECT_EQ(d.valor(i, "Sequencia").toInt(), i + 1) << i;
        const QString regua(152, QLatin1Char('-'));
        const struct {
            int linha;
            const char* coluna;
            QString texto;
        } textos[] = {{0, "Linha", regua},     {1, "LinhaNegritoCentro", QStringLiteral("Previsão Sintética")},
                      {2, "Linha", regua},     {3, "LinhaNegrito", gfCabecalhoResumoFluxo(f.abrangencia)},
                      {4, "Linha", regua},     {6, "Linha", regua},
                      {7, "Linha", QString()}, {8, "Linha", QString()},
                      {9, "Linha", regua},     {10, "LinhaNegritoCentro", QStringLiteral("Previsão Analítica")},
                      {11, "Linha", regua},    {12, "LinhaNegritoEsquerda", gfCabecalhoDiarioFluxo(f.abrangencia)},
                      {13, "Linha", regua}};
        for (const auto& t : textos) EXPECT_EQ(d.valor(t.linha, t.coluna).toString(), t.texto) << t.linha;
        EXPECT_TRUE(d.valor(5, "Linha").isNull());
        EXPECT_DOUBLE_EQ(d.valor(5, "ColunaA").toDouble(), e.anterior);
        EXPECT_DOUBLE_EQ(d.valor(5, "ColunaB").toDouble(), e.entradas);
        EXPECT_DOUBLE_EQ(d.valor(5, "ColunaC").toDouble(), e.saidas);
        EXPECT_DOUBLE_EQ(d.valor(5, "ColunaD").toDouble(), e.atual);
        double saldo = e.fechamento + e.movimento, receber = 0, pagar = 0;
        for (int n = 0; n < nDias; ++n) {
            const int i = cabecalho + n;
            const QDate dia = f.inicio().addDays(n);
            double r1 = 0, p1 = 0;
            for (const Dia& m : dias)
                if (QDate::fromString(QString::fromLatin1(m.data), QStringLiteral("dd/MM/yyyy")) == dia)
                    r1 = m.receber, p1 = m.pagar;
            receber += r1, pagar += p1, saldo += r1 - p1;
            SCOPED_TRACE(dia.toString(Qt::ISODate).toStdString());
            EXPECT_EQ(d.valor(i, "DataReferencia").toDate(), dia);
            EXPECT_DOUBLE_EQ(d.valor(i, "Receber").toDouble(), r1);
            EXPECT_DOUBLE_EQ(d.valor(i, "ReceberAcumulado").toDouble(), receber);
            EXPECT_DOUBLE_EQ(d.valor(i, "Pagar").toDouble(), p1);
            EXPECT_DOUBLE_EQ(d.valor(i, "PagarAcumulado").toDouble(), pagar);
            EXPECT_DOUBLE_EQ(d.valor(i, "SaldoDiario").toDouble(), saldo);
        }
        // The last daily balance is the summary's current balance.
        EXPECT_DOUBLE_EQ(d.valor(d.quantidadeLinhas() - 1, "SaldoDiario").toDouble(), e.atual);
        EXPECT_EQ(linhasTrabalho(), 0);
        EXPECT_FALSE(goConexao->emTransacao());
    }
};

TEST_F(FluxoSimplesTeste, MesDeFechamentoDeReferencia)
{
    const struct {
        QDate inicio, ultimo, mes, movimento;
    } casos[] = {
        // The last closed month is the month before the start, or earlier: it is used.
        {QDate(2025, 3, 1), QDate(2025, 2, 1), QDate(2025, 2, 1), QDate(2025, 3, 1)},
        {QDate(2025, 3, 18), QDate(2025, 1, 1), QDate(2025, 1, 1), QDate(2025, 2, 1)},
        {QDate(2025, 3, 18), QDate(), QDate(1900, 1, 1), QDate(1900, 2, 1)},
        // Later: the month before the start.
        {QDate(2025, 3, 18), QDate(2025, 3, 1), QDate(2025, 2, 1), QDate(2025, 3, 1)},
        {QDate(2025, 1, 31), QDate(2025, 6, 1), QDate(2024, 12, 1), QDate(2025, 1, 1)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.inicio.toString(Qt::ISODate).toStdString());
        const ReferenciaFluxoSimples r = gfReferenciaFluxoSimples(c.inicio, c.ultimo);
        EXPECT_EQ(r.mesFechamento, c.mes);
        EXPECT_EQ(r.inicioMovimento, c.movimento);
    }
}

TEST_F(FluxoSimplesTeste, UnidadeComTitulosSemConta)
{
    fechamentos();
    const struct {
        const char *ultimo, *inicio, *fim;
        Esperado e;
        std::vector<Dia> dias;
    } casos[] = {
        // February closed: 770 + 100 + 850; overdue only title 4 (10 and 14 are settled); in March
        // 1, 5 and 7 (31 settled, 52 cancelled) against 11.
        {"2025-02-01",
         "01/03/2025",
         "31/03/2025",
         {1720, 0, 600, 2320, 1850, 300, 3870},
         {{"01/03/2025", 600, 0}, {"05/03/2025", 1000, 300}, {"15/03/2025", 700, 0}, {"31/03/2025", 150, 0}}},
        // Only January closed: 1.600 and February's 200 − 80 (the transfer is no movement) give the
        // same opening.
        {"2025-01-01",
         "01/03/2025",
         "31/03/2025",
         {1600, 120, 600, 2320, 1850, 300, 3870},
         {{"01/03/2025", 600, 0}, {"05/03/2025", 1000, 300}, {"15/03/2025", 700, 0}, {"31/03/2025", 150, 0}}},
        // March closed, later than February: February's closing, then the cash receipts of 03/03 and
        // 08/03 (not the 90 of the start date) and the bank's 400 of 12/03. Overdue 600 + 1000 + 700
        // − 300; nothing due from 18 to 20.
        {"2025-03-01", "18/03/2025", "20/03/2025", {1720, 1150, 2000, 4870, 0, 0, 4870}, {{"18/03/2025", 2300, 300}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ultimo);
        ultimoMesFechado(c.ultimo);
        const FiltroFluxoSimples f = filtroDe(AbrangenciaFluxo::Unidade, c.inicio, c.fim);
        QList<QDate> avisados;
        const FluxoSimples r = msImprimirFluxoSimples(f, 1, [&](const QDate& d) { avisados << d; });
        conferir(r, f, c.e, c.dias);
        EXPECT_EQ(avisados.size(), f.inicio().daysTo(f.fim()) + 1);
        EXPECT_EQ(avisados.value(0), f.inicio());
    }
}

TEST_F(FluxoSimplesTeste, UmaContaComSeusTitulos)
{
    fechamentos();
    ultimoMesFechado("2025-02-01");
    const struct {
        AbrangenciaFluxo conta;
        const char *inicio, *fim;
        Esperado e;
        std::vector<Dia> dias;
    } casos[] = {
        // Cash box 1: 770, overdue 53; title 2 in, 13 out (51 is cancelled).
        {AbrangenciaFluxo::Caixa,
         "01/03/2025",
         "31/03/2025",
         {770, 0, 120, 890, 800, 450, 1240},
         {{"01/03/2025", 120, 0}, {"10/03/2025", 800, 0}, {"25/03/2025", 0, 450}}},
        // One day: the receipts of 03/03 and 08/03 moved it, the 90 of the start date did not; 2
        // and 53 are overdue.
        {AbrangenciaFluxo::Caixa,
         "18/03/2025",
         "18/03/2025",
         {770, 750, 920, 2440, 0, 0, 2440},
         {{"18/03/2025", 920, 0}}},
        // Bank 1 from 12/03: its settlements of the start date are in the movement; titles 3 and 12
        // are settled, 6 comes on 01/04.
        {AbrangenciaFluxo::Banco,
         "12/03/2025",
         "01/04/2025",
         {850, 400, 0, 1250, 999, 0, 2249},
         {{"01/04/2025", 999, 0}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.inicio);
        const FiltroFluxoSimples f = filtroDe(c.conta, c.inicio, c.fim);
        conferir(msImprimirFluxoSimples(f, 1), f, c.e, c.dias);
    }
}

TEST_F(FluxoSimplesTeste, ComOFechamentoDoMesGravado)
{
    // The month closing writes February's snapshots; the account's forecast starts from them.
    ultimoMesFechado("2025-01-01");
    const auto estado = tesouraria::gfLerEstadoFechamento();
    ASSERT_TRUE(estado);
    ASSERT_TRUE(tesouraria::gfFecharMeses(*estado, QDate(2025, 2, 1), 1).ok);
    const FiltroFluxoSimples f = filtroDe(AbrangenciaFluxo::Caixa, "01/03/2025", "31/03/2025");
    conferir(msImprimirFluxoSimples(f, 1), f, {770, 0, 120, 890, 800, 450, 1240},
             {{"01/03/2025", 120, 0}, {"10/03/2025", 800, 0}, {"25/03/2025", 0, 450}});
}

TEST_F(FluxoSimplesTeste, CabecalhosEFiltro)
{
    EXPECT_EQ(gfCabecalhoResumoFluxo(AbrangenciaFluxo::Unidade),
              QStringLiteral(" Saldo Anterior               Valores à Receber                     "
                             "Valores à Pagar                             Saldo Atual"));
    EXPECT_EQ(gfCabecalhoResumoFluxo(AbrangenciaFluxo::Caixa),
              QStringLiteral(" Saldo Anterior                                  Entradas                     "
                             "                Saídas                             Saldo Atual"));
    EXPECT_EQ(gfCabecalhoDiarioFluxo(AbrangenciaFluxo::Unidade),
              QStringLiteral("        Data                        A Receber    Total Receber              "
                             "A Pagar         Total Pagar                    Saldo"));
    EXPECT_EQ(gfCabecalhoDiarioFluxo(AbrangenciaFluxo::Banco),
              QStringLiteral("        Data                           Entradas    Total Entradas              "
                             "Saídas         Total Saídas                    Saldo"));
    EXPECT_EQ(gfFiltroFluxoSimples(filtroDe(AbrangenciaFluxo::Unidade, "01/03/2025", "31/03/2025")),
              QStringLiteral("Filtro: Período entre: 01/03/2025 e 31/03/2025"));
    EXPECT_EQ(gfFiltroFluxoSimples(filtroDe(AbrangenciaFluxo::Caixa, "01/03/2025", "31/03/2025")),
              QStringLiteral("Filtro: Período entre: 01/03/2025 e 31/03/2025 - Conta: Caixa São Paulo"));
}

TEST_F(FluxoSimplesTeste, SemDireitoDeGravarNaoMostraLinhasAntigas)
{
    executar(QStringLiteral("INSERT INTO RelatorioFluxoCaixa (Sequencia, Linha, NumeroHD) VALUES (1, 'antiga', ?)"),
             {gsNumeroHD});
    auto& f = ui::formulario<frmReFlu>();
    ui::teste::mostrar(&f);
    f.definirTag(QStringLiteral("0"));
    f.txtDataInicial->definirTexto(QStringLiteral("01/03/2025"));
    f.txtDataFinal->definirTexto(QStringLiteral("31/03/2025"));
    roteiro().esperarMensagem(ksConfirmaImpressao, ui::Resposta::Sim).comBotoes(ui::Botoes::SimNao);
    roteiro().esperarMensagem(QStringLiteral("Exclusão de Registros não permitida para este Grupo de Usuários"));
    // No preview is expected: the scripted seam fails the test if one opens.
    ui::teste::clicar(f.btnImprimir);
    EXPECT_EQ(roteiro().pendentes(), 0);
    EXPECT_EQ(linhasTrabalho(), 1);
}

TEST_F(FluxoSimplesTeste, TelaDeContasExigeDatasEDepoisAConta)
{
    auto& f = ui::formulario<frmReCon>();
    ui::teste::mostrar(&f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Relatório de Contas"));
    ui::teste::clicar(f.btnImprimir);
    EXPECT_EQ(ui::servicos().textoRodape(), QStringLiteral(" O campo \"Inicial\" precisa ser informado."));
    f.txtDataInicial->definirTexto(QStringLiteral("01/03/2025"));
    f.txtDataFinal->definirTexto(QStringLiteral("31/03/2025"));
    ui::teste::clicar(f.btnImprimir);
    EXPECT_EQ(ui::servicos().textoRodape(), QStringLiteral(" Conta deve ser selecionada."));
    ui::teste::clicar(f.optConta->opcao(1));
    ui::teste::clicar(f.btnImprimir);
    EXPECT_EQ(ui::servicos().textoRodape(),
              QStringLiteral(" O campo \"Conta Corrente\" precisa ser escolhido na lista."));
    // The list holds the unit's active bank accounts; choosing one keeps its id.
    ui::teste::escolher(f.cmbConta, 0);
    EXPECT_EQ(f.cmbConta->count(), 1);
    EXPECT_EQ(f.cmbConta->tag(), QStringLiteral("1"));
    // Another option empties the choice; its list is the unit's active cash boxes.
    ui::teste::clicar(f.optConta->opcao(0));
    EXPECT_EQ(f.cmbConta->tag(), QString());
    EXPECT_EQ(f.cmbConta->count(), 0);
    ui::teste::escolher(f.cmbConta, 0);
    EXPECT_EQ(f.cmbConta->count(), 1);
    EXPECT_EQ(f.cmbConta->texto(), QStringLiteral("Caixa São Paulo"));
    EXPECT_EQ(linhasTrabalho(), 0);
}

TEST_F(FluxoSimplesTeste, AsDuasTelasImprimem)
{
    EXIGIR_PDFTOTEXT();
    fechamentos();
    ultimoMesFechado("2025-02-01");
    ui::registrarJanela<frmReFlu>(104);
    ui::registrarJanela<frmReCon>(ui::kTelaPeloNome);
    {
        auto& f = ui::formulario<frmReFlu>();
        ui::teste::mostrar(&f);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Relatório de Fluxo de Caixa"));
        f.txtDataInicial->definirTexto(QStringLiteral("01/03/2025"));
        f.txtDataFinal->definirTexto(QStringLiteral("31/03/2025"));
        const QString caminho = esperarImpressao(QStringLiteral("fluxo.pdf"));
        ASSERT_TRUE(ui::teste::clicar(f.btnImprimir));
        EXPECT_EQ(roteiro().pendentes(), 0);
        EXPECT_EQ(linhasTrabalho(), 0);
        const QString texto = textoPdf(caminho);
        for (const char* esperado :
             {"Relatório de Fluxo de Caixa", "Previsão Sintética", "Previsão Analítica",
              "Filtro: Período entre: 01/03/2025 e 31/03/2025", "Saldo Anterior               Valores à Receber",
              "2.320,00", "1.850,00", "3.870,00", "01/03/2025", "31/03/2025"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
        // Each amount under its caption: the summary line ends with the current balance.
        const QStringList linhas = texto.split(QLatin1Char('\n'));
        const auto linhaCom = [&](const QString& marca) {
            for (const QString& l : linhas)
                if (l.contains(marca)) return l.simplified();
            return QString();
        };
        EXPECT_EQ(linhaCom(QStringLiteral("2.320,00")), QStringLiteral("2.320,00 1.850,00 300,00 3.870,00"));
        EXPECT_EQ(linhaCom(QStringLiteral("15/03/2025")),
                  QStringLiteral("15/03/2025 700,00 2.300,00 0,00 300,00 3.720,00"));
        f.descarregar();
    }
    auto& c = ui::formulario<frmReCon>();
    ui::teste::mostrar(&c);
    c.optConta->marcar(0);
    c.cmbConta->definirTexto(QStringLiteral("Caixa São Paulo"));
    c.cmbConta->definirTag(1L);
    c.txtDataInicial->definirTexto(QStringLiteral("01/03/2025"));
    c.txtDataFinal->definirTexto(QStringLiteral("31/03/2025"));
    const QString caminho = esperarImpressao(QStringLiteral("contas.pdf"));
    ASSERT_TRUE(ui::teste::clicar(c.btnImprimir));
    EXPECT_EQ(roteiro().pendentes(), 0);
    EXPECT_EQ(linhasTrabalho(), 0);
    const QString texto = textoPdf(caminho);
    for (const char* esperado : {"Relatório de Contas",
                                 "Filtro: Período entre: 01/03/2025 e 31/03/2025 - Conta: "
                                 "Caixa São Paulo",
                                 "Entradas    Total Entradas", "890,00", "1.240,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
    EXPECT_FALSE(texto.contains(QStringLiteral("Relatório de Fluxo de Caixa")));
}

} // namespace

// The financial analysis on the fixture month: the due-date buckets, every line against the
// hand-worked figures with the balances of gfCalcularSaldoConta, the rows in writing order, a
// run without write right, and the screen's check and printed PDF.
//
// Added to the fixture month: a second bank account of the branch -2 (investment, 2.000,00, no
// movement), both accounts at "Banco São Paulo S.A."; an overdue payable due after the base date
// (DUP 80, 10/04, 120,00) and an overdue receivable of March (NF 1010, 02/03, 75,00).
//
// Base 05/03/2025 (D+11 = 16/03, M1 = 01/04, F0 = 01/03):
//   banks 850 + 2.000 = 2.850; cash boxes 1.020 (770 + 250 of 03/03) + 100 + 900 = 2.020; funds 4.870
//   payables 300 (05/03) + 450 (25/03) + 0 + 120 (overdue) = 870; position 4.870 − 870 = 4.000
//   overdue receivables 600 (10/02) + 75 (02/03) = 675
//   open receivables 1.000 + 800 (partly settled, full value) | 150 (31/03) | 999 (01/04) = 2.949
//   final position 4.000 + 675 + 2.949 = 7.624
#include "reports/telas/tests/apoio_financeiro.h"

#include "calc/saldos_conta.h"
#include "common/globais.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/grade.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teste/tela.h"
#include "reports/analise_financeira.h"
#include "reports/telas/frmRelAF.h"
#include "schema/fixture/exemplos_teste.h"

#include <QPushButton>
#include <vector>

namespace {

using namespace relatorios;

class AnaliseFinanceiraTeste : public teste::TesteFinanceiro {
protected:
    void SetUp() override
    {
        TesteFinanceiro::SetUp();
        schema::teste::inserirPessoa(conexao(), {.id = 601,
                                                 .nome = QStringLiteral("Banco São Paulo S.A."),
                                                 .cpfCnpj = QStringLiteral("60701190000104")});
        executar("UPDATE ContaMovimento SET PessoaID = 601");
        executar("INSERT INTO ContaMovimento (ContaMovimentoID, PessoaID, Agencia, Numero, UnidadeOperacionalID, "
                 "DataInicial, SaldoInicial, ContaInvestimento, Desativada) VALUES "
                 "(2, 601, '0001-9', '55555-1', -2, '2024-12-31', 2000, 1, 0)");
        titulo(51, 2, 3, "2025-04-10", 120, 120, 311, 502, "DUP 80");
        titulo(52, 1, 3, "2025-03-02", 75, 75, 302, 501, "NF 1010");
    }
    long linhasTrabalho() { return numero(QStringLiteral("SELECT COUNT(*) FROM RelatorioAnaliseFinanceira")); }
};

TEST(FaixasAnaliseFinanceira, OnzeDiasEPrimeiroDiaDoMesSeguinte)
{
    const struct {
        QDate base, onze, seguinte, inicio;
    } casos[] = {
        {QDate(2025, 9, 5), QDate(2025, 9, 16), QDate(2025, 10, 1), QDate(2025, 9, 1)},  // 30-day month
        {QDate(2025, 1, 25), QDate(2025, 2, 5), QDate(2025, 3, 1), QDate(2025, 1, 1)},   // D+11 in February
        {QDate(2024, 12, 28), QDate(2025, 1, 8), QDate(2025, 2, 1), QDate(2024, 12, 1)}, // across the year
    };
    for (const auto& c : casos) {
        const FaixasAnalise f(c.base);
        EXPECT_EQ(f.onzeDias, c.onze) << c.base.toString().toStdString();
        EXPECT_EQ(f.mesSeguinte, c.seguinte) << c.base.toString().toStdString();
        EXPECT_EQ(f.inicioMes, c.inicio) << c.base.toString().toStdString();
    }
}

TEST_F(AnaliseFinanceiraTeste, FaixasDeVencimentoNaDataBase)
{
    const struct {
        QDate base;
        double bancos, caixas, pagar[4], atraso[2], receber[3], posicao;
    } casos[] = {
        {QDate(2025, 3, 5), 2850, 2020, {300, 450, 0, 120}, {600, 75}, {1800, 150, 999}, 7624},
        // D+11 = 08/03, M1 = 01/04, F0 = 01/02: both overdue receivables fall in February's side.
        {QDate(2025, 2, 25), 2850, 1770, {300, 450, 0, 120}, {0, 675}, {1000, 950, 999}, 7374},
    };
    for (const auto& c : casos) {
        const AnaliseFinanceira a = msImprimirAnaliseFinanceira(c.base, 1);
        ASSERT_TRUE(a.resultado.ok);
        const std::string d = c.base.toString(QStringLiteral("dd/MM/yyyy")).toStdString();
        EXPECT_DOUBLE_EQ(a.totalBancos, c.bancos) << d;
        EXPECT_DOUBLE_EQ(a.totalCaixas, c.caixas) << d;
        EXPECT_DOUBLE_EQ(a.pagarDezDias, c.pagar[0]) << d;
        EXPECT_DOUBLE_EQ(a.pagarMes, c.pagar[1]) << d;
        EXPECT_DOUBLE_EQ(a.pagarSeguinte, c.pagar[2]) << d;
        EXPECT_DOUBLE_EQ(a.pagarVencidas, c.pagar[3]) << d;
        EXPECT_DOUBLE_EQ(a.atrasoAnterior, c.atraso[0]) << d;
        EXPECT_DOUBLE_EQ(a.atrasoMes, c.atraso[1]) << d;
        EXPECT_DOUBLE_EQ(a.receberDezDias, c.receber[0]) << d;
        EXPECT_DOUBLE_EQ(a.receberMes, c.receber[1]) << d;
        EXPECT_DOUBLE_EQ(a.receberSeguinte, c.receber[2]) << d;
        EXPECT_DOUBLE_EQ(a.posicao(), c.posicao) << d;
    }
}

TEST_F(AnaliseFinanceiraTeste, LinhasNaOrdemEscritaComOsSaldosDasContas)
{
    const AnaliseFinanceira a = msImprimirAnaliseFinanceira(QDate(2025, 3, 5), 1);
    ASSERT_TRUE(a.resultado.ok);
    const QString item(10, QLatin1Char(' ')), conta(20, QLatin1Char(' '));
    const QVariant b;
    const std::vector<std::pair<QString, QVariant>> esperadas{
        {{}, b},
        {"1) SALDO DE BANCOS E CAIXAS", 4870.0},
        {{}, b},
        {item + "A) BANCOS", 2850.0},
        {conta + "Banco São Paulo S.A. - Ag.: 1234-5 - CC.: 98765-0", 850.0},
        {conta + "Banco São Paulo S.A. - Ag.: 0001-9 - C.I. : 55555-1", 2000.0},
        {{}, b},
        {item + "B) CAIXAS", 2020.0},
        {conta + "Caixa São Paulo", 1020.0},
        {conta + "Caixa Antigo", 100.0},
        {conta + "Caixa Goiânia", 900.0},
        {{}, b},
        {{}, b},
        {"2) CONTAS À PAGAR", 870.0},
        {{}, b},
        {item + "A) NOS PRÓXIMOS 10 DIAS", 300.0},
        {item + "B) APÓS 10 DIAS E ATÉ O FINAL DO MÊS CORRENTE", 450.0},
        {item + "C) A PARTIR DO MÊS SEGUINTE", 0.0},
        {item + "D) CONTAS JÁ VENCIDAS", 120.0},
        {{}, b},
        {{}, b},
        {"3) APURAÇÃO DA POSIÇÃO FINANCEIRA (1-2)", 4000.0},
        {{}, b},
        {{}, b},
        {"4) CLIENTES EM ATRASO", 675.0},
        {item + "A) ATÉ O ÚLTIMO DIA DO MÊS ANTERIOR", 600.0},
        {item + "B) MÊS CORRENTE ATÉ DATA BASE", 75.0},
        {{}, b},
        {{}, b},
        {"5) VALORES À RECEBER", 2949.0},
        {item + "A) NOS PRÓXIMOS 10 DIAS", 1800.0},
        {item + "B) APÓS 10 E ATÉ O FINAL DO MÊS CORRENTE", 150.0},
        {item + "C) A PARTIR DO MÊS SEGUINTE", 999.0},
        {{}, b},
        {{}, b},
        {"6) POSIÇÃO FINANCEIRA ATUAL (3+4+5)", 7624.0},
    };
    const report::Dados& d = a.dados;
    ASSERT_EQ(d.quantidadeLinhas(), int(esperadas.size()));
    for (int i = 0; i < d.quantidadeLinhas(); ++i) {
        const auto& [texto, saldo] = esperadas[size_t(i)];
        EXPECT_EQ(d.valor(i, "Descricao").toString(), texto) << i;
        if (saldo.isNull())
            EXPECT_TRUE(d.valor(i, "Saldo").isNull()) << i;
        else
            EXPECT_DOUBLE_EQ(d.valor(i, "Saldo").toDouble(), saldo.toDouble()) << i;
        // The rows carry their place: nothing relies on the database's own order.
        EXPECT_EQ(d.valor(i, "Sequencia").toInt(), i + 1) << i;
    }
    // The account lines are the balance routine's own figures at the end of the base day.
    QDate dia(2025, 3, 6);
    EXPECT_DOUBLE_EQ(d.valor(4, "Saldo").toDouble(), gfCalcularSaldoConta(dia, 0, 1));
    dia = QDate(2025, 3, 6);
    EXPECT_DOUBLE_EQ(d.valor(8, "Saldo").toDouble(), gfCalcularSaldoConta(dia, 1, 0));
    EXPECT_EQ(linhasTrabalho(), 0);
    EXPECT_FALSE(goConexao->emTransacao());
}

TEST_F(AnaliseFinanceiraTeste, SemContasBancariasImprimeBancosComZero)
{
    executar("DELETE FROM ContaMovimento");
    const AnaliseFinanceira a = msImprimirAnaliseFinanceira(QDate(2025, 3, 5), 1);
    ASSERT_TRUE(a.resultado.ok);
    EXPECT_EQ(a.dados.valor(3, "Descricao").toString(), QString(10, QLatin1Char(' ')) + QStringLiteral("A) BANCOS"));
    EXPECT_DOUBLE_EQ(a.dados.valor(3, "Saldo").toDouble(), 0);
    EXPECT_TRUE(a.dados.valor(4, "Descricao").toString().isEmpty());
    EXPECT_DOUBLE_EQ(a.fundos(), 2020);
}

TEST_F(AnaliseFinanceiraTeste, SemDireitoDeGravarNaoMostraLinhasAntigasComoAtuais)
{
    executar(QStringLiteral("INSERT INTO RelatorioAnaliseFinanceira (Descricao, Saldo, NumeroHD, Sequencia) "
                            "VALUES ('6) POSIÇÃO FINANCEIRA ATUAL (3+4+5)', 99999, ?, 1)"),
             {gsNumeroHD});
    roteiro().esperarMensagem(QStringLiteral("Exclusão de Registros não permitida para este Grupo de Usuários"));
    // No preview is expected: the scripted seam fails the test if one opens.
    EXPECT_FALSE(gfImprimirAnaliseFinanceira(QDate(2025, 3, 5), 0, QStringLiteral("Análise Financeira"),
                                             QStringLiteral("Matriz")));
    EXPECT_EQ(roteiro().pendentes(), 0);
    EXPECT_EQ(linhasTrabalho(), 1);
}

TEST_F(AnaliseFinanceiraTeste, TelaExigeADataBaseEImprimeAAnalise)
{
    EXIGIR_PDFTOTEXT();
    auto& f = ui::formulario<frmRelAF>();
    ui::teste::mostrar(&f);
    EXPECT_EQ(f.txtDataInicial->texto(), QStringLiteral("02/04/2025"));
    f.txtDataInicial->definirTexto(QString());
    ui::teste::clicar(f.btnImprimir);
    EXPECT_EQ(ui::servicos().textoRodape(),
              QStringLiteral(" O campo \"Data base para análise\" precisa ser informado."));
    EXPECT_EQ(linhasTrabalho(), 0);

    f.txtDataInicial->definirTexto(QStringLiteral("05/03/2025"));
    const QString caminho = esperarImpressao(QStringLiteral("analise.pdf"));
    ASSERT_TRUE(ui::teste::clicar(f.btnImprimir));
    EXPECT_EQ(roteiro().pendentes(), 0);
    EXPECT_EQ(linhasTrabalho(), 0);
    EXPECT_FALSE(goConexao->emTransacao());
    ASSERT_EQ(f.grdContaMovimento->linhas(), 3);
    EXPECT_EQ(f.grdContaMovimento->textoMatriz(2, 1), QStringLiteral("2.000,00"));
    ASSERT_EQ(f.grdContaCaixa->linhas(), 4);
    EXPECT_EQ(f.grdContaCaixa->textoMatriz(1, 0), QStringLiteral("Caixa São Paulo"));
    EXPECT_EQ(f.grdContaCaixa->textoMatriz(1, 1), QStringLiteral("1.020,00"));
    const QString texto = textoPdf(caminho).simplified();
    const char* esperados[] = {"Análise Financeira - ",
                               "Data Base 05/03/2025",
                               "1) SALDO DE BANCOS E CAIXAS 4.870,00",
                               "Banco São Paulo S.A. - Ag.: 0001-9 - C.I. : 55555-1 2.000,00",
                               "Caixa Goiânia 900,00",
                               "D) CONTAS JÁ VENCIDAS 120,00",
                               "3) APURAÇÃO DA POSIÇÃO FINANCEIRA (1-2) 4.000,00",
                               "6) POSIÇÃO FINANCEIRA ATUAL (3+4+5) 7.624,00"};
    for (const char* esperado : esperados)
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado).simplified())) << esperado;
}

} // namespace

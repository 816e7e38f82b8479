// Account balances, settled and due sums, and the month-closing figures of the accounts.
#include "movimentos_teste.h"

#include "calc/saldos_conta.h"
#include "calc/saldos_fechamento.h"

namespace {

using calc::teste::BaseMovimentos;

// Works on two cash boxes and two bank accounts of unit 7 with known opening figures. The tests
// add titles with titulo(), settle them with baixa(), and compare the results with sums worked out
// by hand. Across the cases senso 1 adds to a balance, 2 takes from it, 4 is a transfer out and 5
// a transfer in.
class Saldos : public BaseMovimentos {
protected:
    void SetUp() override
    {
        BaseMovimentos::SetUp();
        // Both account tables are emptied first, so ids 1 and 2 are free and the test that closes
        // all accounts can expect exactly two of each kind.
        sql("DELETE FROM ContaCaixa");
        sql("DELETE FROM ContaMovimento");
        sql("INSERT INTO ContaCaixa (ContaCaixaID, Descricao, UnidadeOperacionalID, DataInicial, SaldoInicial) VALUES "
            "(1, 'CAIXA', 7, '2024-03-10', 1000), (2, 'CAIXA 2', 7, NULL, NULL)");
        sql("INSERT INTO ContaMovimento (ContaMovimentoID, PessoaID, Numero, UnidadeOperacionalID, DataInicial, "
            "SaldoInicial) VALUES (1, 9, '123', 7, '2024-03-10', 1000), (2, 9, '456', 7, '2024-02-10', 1000)");
    }
    // A title of the unit with one settlement per (date, value, cash box, bank account).
    long titulo(int senso, double valor, const QString& vencimento = "2024-05-31", long unidade = 7, long plano = 1,
                long centro = 1)
    {
        // Ids run from 1 in call order, and some tests name titles by that number, so a titulo()
        // call inserted in the middle shifts the later ids.
        const long id = ++ultimoTitulo_;
        sql("INSERT INTO Lancamento (LancamentoID, SensoLancamentoID, ValorOriginal, DataVencimento, PlanoContaID, "
            "UnidadeOperacionalID, CentroCustoID) VALUES (?, ?, ?, ?, ?, ?, ?)",
            {qlonglong(id), senso, valor, vencimento, qlonglong(plano), qlonglong(unidade), qlonglong(centro)});
        return id;
    }
    // A caixa or conta of 0 is stored as NULL. A negative original means that the original value
    // equals the total paid; a test passes it only to make the two differ.
    long baixa(long titulo, const QString& data, double valor, long caixa, long conta, double original = -1)
    {
        const long id = ++ultimaBaixa_;
        sql("INSERT INTO LancamentoBaixas (LancamentoBaixasID, LancamentoID, DataBaixa, ValorTotalBaixa, "
            "ValorOriginalBaixa, ContaCaixaID, ContaMovimentoID) VALUES (?, ?, ?, ?, ?, ?, ?)",
            {qlonglong(id), qlonglong(titulo), data, valor, original < 0 ? valor : original,
             caixa ? QVariant(qlonglong(caixa)) : QVariant(), conta ? QVariant(qlonglong(conta)) : QVariant()});
        return id;
    }
    // Works for tables whose key is the table name plus ID, since %1 is replaced in both places:
    // Lancamento gives LancamentoID. The tests read an empty result as not stamped.
    QString carimbo(const char* tabela, long id)
    {
        return texto(QString("SELECT DataFechamento FROM %1 WHERE %1ID = ?").arg(tabela), {qlonglong(id)});
    }

    long ultimoTitulo_ = 0;
    long ultimaBaixa_ = 0;
};

// gfCalcularSaldoConta gives the balance at the end of the day before the date passed. For bank
// account 1, 12 March gives 1000 + 250 - 40 = 1210, and 13 March also takes off the transfer of
// 60, giving 1150. Cash box 1 receives a transfer of 60 and reaches 1060.
TEST_F(Saldos, SaldoDaContaNaVespera)
{
    baixa(titulo(1, 100), "2024-03-10", 100, 0, 1); // on the opening day: in the opening balance
    // The time of day checks that a settlement at 15:00 still belongs to 11 March.
    baixa(titulo(1, 250), "2024-03-11 15:00:00", 250, 0, 1);
    baixa(titulo(2, 40), "2024-03-11", 40, 0, 1);
    baixa(titulo(4, 60), "2024-03-12", 60, 0, 1);                     // transfer out
    baixa(titulo(1, 999, "2024-03-11", -2), "2024-03-11", 999, 0, 1); // another unit
    baixa(titulo(5, 60), "2024-03-12", 60, 1, 0);                     // transfer into the cash box

    struct {
        const char* nome;
        QDate data;
        long caixa, conta;
        double saldo;
        QDate usada;
    } casos[] = {
        {"antes da abertura", QDate(2024, 3, 1), 0, 1, 1000, QDate(2024, 3, 10)},
        {"dia seguinte à abertura", QDate(2024, 3, 11), 0, 1, 1000, QDate(2024, 3, 10)},
        {"dois dias depois", QDate(2024, 3, 12), 0, 1, 1210, QDate(2024, 3, 11)},
        {"com a transferência", QDate(2024, 3, 13), 0, 1, 1150, QDate(2024, 3, 12)},
        {"caixa com a transferência recebida", QDate(2024, 3, 13), 1, 0, 1060, QDate(2024, 3, 12)},
        {"caixa sem abertura", QDate(2024, 3, 13), 2, 0, 0, QDate(2024, 3, 12)},
        {"conta inexistente", QDate(2024, 3, 13), 0, 99, 0, QDate(2024, 3, 12)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The routine writes the day it really used into its argument, so it gets a copy. A date
        // before the opening comes back as the opening day, 10 March.
        QDate data = c.data;
        EXPECT_DOUBLE_EQ(gfCalcularSaldoConta(data, c.caixa, c.conta), c.saldo);
        EXPECT_EQ(data, c.usada);
    }
}

TEST_F(Saldos, MovimentoLiquidadoEPrevisoes)
{
    const QDate maio(2024, 5, 1), fimMaio(2024, 5, 31);
    baixa(titulo(1, 500, "2024-05-31"), "2024-05-31", 500, 0, 1);
    baixa(titulo(2, 80, "2024-05-10"), "2024-05-02", 80, 0, 2);
    baixa(titulo(1, 300, "2024-05-30"), "2024-05-31", 300, 1, 0);
    baixa(titulo(1, 200, "2024-05-20"), "2024-05-01", 200, 1, 0);
    baixa(titulo(5, 70), "2024-05-10", 70, 1, 0); // transfers never count here
    baixa(titulo(2, 30, "2024-05-15", -2), "2024-05-10", 30, 1, 0);
    titulo(2, 45, "2024-05-30", 7, 1, 5);
    sql("INSERT INTO CentroCusto (CentroCustoID, Codigo, Descricao) VALUES (5, 'CC5', 'Obras')");
    titulo(2, 55, "2024-05-31", 7, 1, 5);
    // Titles 1 and 2 are the 500 and the 80; title 4 is the 200 settled into cash box 1. Forecasts
    // by account go by this booking on the title, not by the settlement: title 2 was settled
    // through bank account 2 but is forecast under account 1.
    sql("UPDATE Lancamento SET ContaMovimentoID = 1 WHERE LancamentoID IN (1, 2)");
    sql("UPDATE Lancamento SET ContaCaixaID = 1 WHERE LancamentoID = 4");

    EXPECT_DOUBLE_EQ(gfCalcularMovimentoBancos(maio, fimMaio, 1), 500);
    EXPECT_DOUBLE_EQ(gfCalcularMovimentoBancos(maio, fimMaio, 0), 420);
    // Cash boxes leave out the end date, unlike banks: the 300 settled on 31 May is missing here
    // and appears when the end moves to 1 June, 200 + 300 = 500. The transfer of 70 and the 30 of
    // unit -2 count in neither.
    EXPECT_DOUBLE_EQ(gfCalcularMovimentoCaixas(maio, fimMaio, 1), 200);
    EXPECT_DOUBLE_EQ(gfCalcularMovimentoCaixas(maio, fimMaio, 0), 200);
    EXPECT_DOUBLE_EQ(gfCalcularMovimentoCaixas(maio, QDate(2024, 6, 1), 0), 500);

    // Due on the end date does not count.
    EXPECT_DOUBLE_EQ(gfSomarPrevisaoEntradasConta(maio, fimMaio, 0, 1), 0);
    EXPECT_DOUBLE_EQ(gfSomarPrevisaoEntradasConta(maio, QDate(2024, 6, 1), 0, 1), 500);
    EXPECT_DOUBLE_EQ(gfSomarPrevisaoSaidasConta(maio, fimMaio, 0, 1), 80);
    EXPECT_DOUBLE_EQ(gfSomarPrevisaoEntradasConta(maio, fimMaio, 1, 1), 200);
    // The 300 is title 3, which has no account on its own row. It is still forecast although a
    // settlement exists, so a settlement row alone does not take a title out.
    EXPECT_DOUBLE_EQ(gfSomarPrevisaoEntradasSemConta(maio, fimMaio), 300);
    EXPECT_DOUBLE_EQ(gfSomarPrevisaoSaidasSemConta(maio, fimMaio), 45);
    // A cost centre's payable due on the end date counts.
    EXPECT_DOUBLE_EQ(gfSomarDespesasCentroCusto(5, maio, fimMaio), 100);
    EXPECT_DOUBLE_EQ(gfSomarDespesasCentroCusto(5, maio, QDate(2024, 5, 30)), 45);
}

// Within each group the values double, so a wrong total tells which title was counted or missed:
// an entry total of 3900 can only be 100 + 200 + 400 + 3200. Situations 6 and 13 must stay out.
TEST_F(Saldos, PrevisaoSemTitulosBaixadosNemCancelados)
{
    const QDate maio(2024, 5, 1), junho(2024, 6, 1);
    struct {
        int senso;
        QVariant situacao;
        double valor;
        bool conta; // booked to bank account 1
    } titulos[] = {
        {1, 5, 100, false}, {1, 3, 200, false},   {1, QVariant(), 400, false},
        {1, 6, 800, false}, {1, 13, 1600, false}, {1, 11, 3200, false},
        {2, 5, 10, false},  {2, 6, 20, false},    {2, 13, 40, false},
        {1, 5, 1, true},    {1, 6, 2, true},      {1, 13, 4, true},
        {2, 3, 8, true},    {2, 6, 16, true},     {2, 13, 32, true},
    };
    for (const auto& t : titulos) {
        const long id = titulo(t.senso, t.valor, "2024-05-20");
        sql("UPDATE Lancamento SET SituacaoID = ?, ContaMovimentoID = ? WHERE LancamentoID = ?",
            {t.situacao, t.conta ? QVariant(1) : QVariant(), qlonglong(id)});
    }
    // Open, overdue, partly settled and titles with no situation are forecast.
    EXPECT_DOUBLE_EQ(gfSomarPrevisaoEntradasSemConta(maio, junho), 100 + 200 + 400 + 3200);
    EXPECT_DOUBLE_EQ(gfSomarPrevisaoSaidasSemConta(maio, junho), 10);
    EXPECT_DOUBLE_EQ(gfSomarPrevisaoEntradasConta(maio, junho, 0, 1), 1);
    EXPECT_DOUBLE_EQ(gfSomarPrevisaoSaidasConta(maio, junho, 0, 1), 8);
}

// Sums the original values, not the totals paid, and rounds once at the end: 300.004 + 200.001 =
// 500.005 gives 500.01. Rounding each part first would give 500.00, and the paid totals would give
// 510.
TEST_F(Saldos, BaixasDeUmTitulo)
{
    const long t = titulo(1, 1000);
    EXPECT_EQ(gfSomarBaixasLancamento(t), 0);
    baixa(t, "2024-05-01", 310, 1, 0, 300.004);
    baixa(t, "2024-05-02", 200, 1, 0, 200.001);
    EXPECT_DOUBLE_EQ(gfSomarBaixasLancamento(t), 500.01);
}

// The date passed is the month before the one to close, so 1 February closes March. The March
// figures are 1000 + 300 + 50 - 120 = 1230; the transfer counts as an entry, while the 80 from
// before the opening on 10 March and the other unit's 999 are left out.
TEST_F(Saldos, FechamentoContaCadaBaixaNoSeuMes)
{
    // A receivable settled in two parts, March and April, into cash box 1.
    const long t = titulo(1, 1000);
    const long marco = baixa(t, "2024-03-31", 300, 1, 0);
    const long abril = baixa(t, "2024-04-01", 700, 1, 0);
    const long pago = baixa(titulo(2, 120), "2024-03-12", 120, 1, 0);
    const long antesDaAbertura = baixa(titulo(1, 80), "2024-03-05", 80, 1, 0); // never in the balance
    const long recebida = baixa(titulo(5, 50), "2024-03-15", 50, 1, 0);        // transfer in
    baixa(titulo(1, 999, "2024-03-11", -2), "2024-03-11", 999, 1, 0);          // another unit

    double entradas = -1, saidas = -1, anterior = -1;
    EXPECT_DOUBLE_EQ(gfFecharSaldoContaCaixa(1, QDate(2024, 2, 1), entradas, saidas, anterior), 1230);
    EXPECT_DOUBLE_EQ(entradas, 350);
    EXPECT_DOUBLE_EQ(saidas, 120);
    // First closing: from the balance before the month, so the snapshot is the account's balance.
    EXPECT_DOUBLE_EQ(anterior, 1000);
    QDate abrilDia1(2024, 4, 1);
    EXPECT_DOUBLE_EQ(gfCalcularSaldoConta(abrilDia1, 1, 0), 1230);
    // Only settlements that entered the balance are stamped, with the first day of the month
    // closed.
    for (long b : {marco, pago, recebida})
        EXPECT_EQ(carimbo("LancamentoBaixas", b), "2024-03-01");
    EXPECT_EQ(carimbo("LancamentoBaixas", abril), "");
    EXPECT_EQ(carimbo("LancamentoBaixas", antesDaAbertura), "");
    EXPECT_EQ(carimbo("Lancamento", t), "2024-03-01");

    // April from March's snapshot, as the same run would have written it.
    sql("INSERT INTO SaldoContaCaixa (SaldoContaCaixaID, MesFechamento, ContaCaixaID, Saldo, UnidadeOperacionalID, "
        "CentroCustoID) VALUES (1, '2024-03-01', 1, 1230, 7, 1)");
    // Starts from the stored snapshot: 1230 + 700 = 1930. The settlement of March must keep its
    // own stamp.
    EXPECT_DOUBLE_EQ(gfFecharSaldoContaCaixa(1, QDate(2024, 3, 1), entradas, saidas, anterior), 1930);
    EXPECT_DOUBLE_EQ(entradas, 700);
    EXPECT_DOUBLE_EQ(saidas, 0);
    EXPECT_DOUBLE_EQ(anterior, 1230);
    EXPECT_EQ(carimbo("LancamentoBaixas", abril), "2024-04-01");
    EXPECT_EQ(carimbo("LancamentoBaixas", marco), "2024-03-01");
}

// The chart-of-accounts closing picks settlements by the title's entry, whether paid through a
// cash box or a bank: 1000 + 500 - 200 = 1300.
TEST_F(Saldos, FechamentoPlanoEConta)
{
    // Chart of accounts 2: base 1,000, receipts 500 and payments 200 in April.
    sql("INSERT INTO SaldoPlanoConta (SaldoPlanoContaID, MesFechamento, PlanoContaID, Saldo, UnidadeOperacionalID, "
        "CentroCustoID) VALUES (1, '2024-03-01', 2, 1000, 7, 1)");
    baixa(titulo(1, 500, "2024-04-30", 7, 2), "2024-04-10", 500, 1, 0);
    baixa(titulo(2, 200, "2024-04-30", 7, 2), "2024-04-20", 200, 0, 1);
    baixa(titulo(2, 900, "2024-04-30", 7, 2), "2024-05-01", 900, 0, 1);
    double entradas = 0, saidas = 0;
    EXPECT_DOUBLE_EQ(gfFecharSaldoPlanoConta(2, QDate(2024, 3, 1), entradas, saidas), 1300);
    EXPECT_DOUBLE_EQ(entradas, 500);
    EXPECT_DOUBLE_EQ(saidas, 200);

    // Bank account 2 opened 10 Feb with 1,000: a settlement on the opening day never counts; the
    // first closing (March) starts from the balance before March.
    baixa(titulo(1, 70), "2024-02-10", 70, 0, 2);
    // Comes after the opening but before March, so it raises the starting balance to 1050 and is
    // not among the entries: 1050 + 400 - 100 = 1350.
    baixa(titulo(1, 50), "2024-02-20", 50, 0, 2);
    baixa(titulo(1, 400), "2024-03-05", 400, 0, 2);
    baixa(titulo(4, 100), "2024-03-06", 100, 0, 2); // transfer out
    EXPECT_DOUBLE_EQ(gfFecharSaldoContaMovimento(2, QDate(2024, 2, 1), entradas, saidas), 1350);
    EXPECT_DOUBLE_EQ(entradas, 400);
    EXPECT_DOUBLE_EQ(saidas, 100);
    EXPECT_EQ(rodape(), QString::fromUtf8(" Gravação efetuada com êxito."));
    // With the March snapshot, April counts April only.
    sql("INSERT INTO SaldoContaMovimento (SaldoContaMovimentoID, MesFechamento, ContaMovimentoID, Saldo, "
        "UnidadeOperacionalID, CentroCustoID) VALUES (1, '2024-03-01', 2, 1350, 7, 1)");
    // Nothing was settled in April, so the balance stays at the snapshot. Counting the 400 of
    // March again would show here.
    EXPECT_DOUBLE_EQ(gfFecharSaldoContaMovimento(2, QDate(2024, 3, 1), entradas, saidas), 1350);
    EXPECT_DOUBLE_EQ(entradas, 0);

    QDate data;
    double saldo = -1;
    gfPegarSaldoInicialConta(0, 2, data, saldo);
    EXPECT_EQ(data, QDate(2024, 2, 10));
    EXPECT_EQ(saldo, 1000);
    // data and saldo still hold bank account 2's values, so this also proves that both are reset
    // when the opening is NULL.
    gfPegarSaldoInicialConta(2, 0, data, saldo);
    EXPECT_FALSE(data.isValid());
    EXPECT_EQ(saldo, 0);
}

// The closing of every account at once gives and stamps what each account's own closing does: an
// account opened within the month (cash box 1) keeps its own start, a title paid on its own row
// counts for its chart-of-accounts entry only, another unit's settlement for none.
TEST_F(Saldos, FechamentoDeTodasAsContasIgualAoDeCadaUma)
{
    const long t = titulo(1, 1000);
    baixa(t, "2024-03-31", 300, 1, 0);
    baixa(t, "2024-04-01", 700, 1, 0);
    baixa(titulo(2, 120), "2024-03-12", 120, 1, 0);
    const long antes = titulo(1, 80); // settled before cash box 1 opened, under no chart-of-accounts entry
    baixa(antes, "2024-03-05", 80, 1, 0);
    // Its settlement on 5 March lies in the month being closed, so under entry 1 it could be
    // counted and stamped there.
    sql("UPDATE Lancamento SET PlanoContaID = NULL WHERE LancamentoID = ?", {qlonglong(antes)});
    baixa(titulo(5, 50), "2024-03-15", 50, 1, 0);
    baixa(titulo(1, 999, "2024-03-11", -2), "2024-03-11", 999, 1, 0);
    baixa(titulo(1, 70, "2024-03-31", 7, 2), "2024-02-10", 70, 0, 2);
    baixa(titulo(1, 400, "2024-03-31", 7, 2), "2024-03-05", 400, 0, 2);
    baixa(titulo(4, 100), "2024-03-06", 100, 0, 2);
    baixa(titulo(2, 35.5), "2024-03-20", 35.5, 2, 0);
    // Carries its payment in DataBaixa and ValorBaixa with no settlement row, so it names no cash
    // box or bank account and only chart entry 2 can take it.
    const long semBaixa = titulo(2, 42.25, "2024-03-31", 7, 2);
    sql("UPDATE Lancamento SET SituacaoID = 6, DataBaixa = '2024-03-18', ValorBaixa = 42.25 WHERE LancamentoID = ?",
        {qlonglong(semBaixa)});
    sql("INSERT INTO SaldoPlanoConta (SaldoPlanoContaID, MesFechamento, PlanoContaID, Saldo, UnidadeOperacionalID, "
        "CentroCustoID) VALUES (1, '2024-02-01', 2, 1000, 7, 1)");
    // Packs the stamps of all titles and settlements into one string to compare two runs. IFNULL
    // is needed because GROUP_CONCAT skips NULL, which would hide the unstamped rows.
    const QString carimbos = "SELECT (SELECT GROUP_CONCAT(LancamentoID || '=' || IFNULL(DataFechamento, '-')) FROM "
                             "Lancamento) || ' / ' || (SELECT GROUP_CONCAT(LancamentoBaixasID || '=' || "
                             "IFNULL(DataFechamento, '-')) FROM LancamentoBaixas)";

    const calc::SaldosFechamentoContas todas = calc::fecharSaldosContas(QDate(2024, 2, 1));
    const QString carimbadas = texto(carimbos);
    // The stamps of the joint run are cleared so that the separate closings start from the same
    // state and write their own.
    sql("UPDATE Lancamento SET DataFechamento = NULL");
    sql("UPDATE LancamentoBaixas SET DataFechamento = NULL");

    auto conferir = [](const calc::SaldoFechamento& f, double saldo, double entradas, double saidas) {
        EXPECT_DOUBLE_EQ(f.saldo, saldo);
        EXPECT_DOUBLE_EQ(f.entradas, entradas);
        EXPECT_DOUBLE_EQ(f.saidas, saidas);
    };
    const QDate fevereiro(2024, 2, 1);
    double e = 0, s = 0, base = 0;
    ASSERT_EQ(todas.caixas.size(), 2);
    for (const long caixa : {1L, 2L}) {
        SCOPED_TRACE(caixa);
        const double saldo = gfFecharSaldoContaCaixa(caixa, fevereiro, e, s, base);
        conferir(todas.caixas.value(caixa), saldo, e, s);
    }
    // Fixed figures are checked as well, so that the two ways cannot pass by agreeing on the same
    // wrong result. Cash box 2 has no opening balance and goes to -35.5.
    conferir(todas.caixas.value(1), 1230, 350, 120);
    conferir(todas.caixas.value(2), -35.5, 0, 35.5);
    ASSERT_EQ(todas.bancos.size(), 2);
    for (const long banco : {1L, 2L}) {
        SCOPED_TRACE(banco);
        const double saldo = gfFecharSaldoContaMovimento(banco, fevereiro, e, s);
        conferir(todas.bancos.value(banco), saldo, e, s);
    }
    conferir(todas.bancos.value(2), 1300, 400, 100);
    for (auto it = todas.planos.cbegin(); it != todas.planos.cend(); ++it) {
        SCOPED_TRACE(it.key());
        const double saldo = gfFecharSaldoPlanoConta(it.key(), fevereiro, e, s);
        conferir(*it, saldo, e, s);
    }
    // The 70 was settled in February and so is outside the month; the 42.25 comes from the title's
    // own row.
    conferir(todas.planos.value(2), 1000 + 400 - 42.25, 400, 42.25);
    EXPECT_EQ(todas.planos.size(), long(numero("SELECT COUNT(*) FROM PlanoConta")));
    EXPECT_EQ(carimbadas, texto(carimbos));
    // Guards against the two strings matching only because nothing was stamped.
    EXPECT_NE(carimbadas.indexOf("=2024-03-01"), -1);
    EXPECT_EQ(carimbo("Lancamento", antes), "");
}

} // namespace

// Returns of negotiated titles: the charges and the debit entries with their settlements, the
// title's situation, a second save, the deletion in one transaction and the unit's titles only.
#include "treasury/tests/apoio_desconto.h"

#include "calc/saldos_conta.h"
#include "treasury/devolucao_titulos.h"

namespace {

using namespace tesouraria;
using tesouraria::teste::TesteDesconto;

class DevolucoesNegociados : public TesteDesconto {
protected:
    long negociado(const QString& numero, const QDate& vencimento, double valor = 1000)
    {
        const long t = recebivel(numero, valor, vencimento);
        negociar({t}, 30);
        return t;
    }
    Devolucao devolucao(long titulo, ContaFinanceira conta, double encargos)
    {
        return {titulo, conta, QDate(2025, 3, 18), encargos, kPlanoJuros};
    }
    double saldoBanco()
    {
        QDate d(2025, 3, 31);
        return gfCalcularSaldoConta(d, 0, 1);
    }
};

TEST_F(DevolucoesNegociados, MilComEncargosDeQuinzeNoBanco)
{
    const long t = negociado(QStringLiteral("DUP-6001"), QDate(2025, 4, 14));
    const double antes = saldoBanco();
    const comum::Resultado r = gfGravarDevolucao(devolucao(t, banco(), 15), 1);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(situacao(t), 5);
    EXPECT_EQ(numero("SELECT TitulosNegociadosID FROM Lancamento WHERE LancamentoID = ?", {qlonglong(t)}),
              numero("SELECT MAX(TitulosNegociadosID) FROM TitulosNegociados"));
    // The charges entry: settled with its own settlement, which names no account.
    const QString encargos =
        QStringLiteral("SELECT LancamentoID FROM Lancamento WHERE DevolucaoTituloNegociado = ? AND PlanoContaID = 2");
    const long e = numero(encargos, {qlonglong(t)});
    EXPECT_EQ(
        numero(
            "SELECT COUNT(*) FROM Lancamento WHERE LancamentoID = ? AND SituacaoID = 6 AND SensoLancamentoID = 2 AND "
            "ValorOriginal = 15 AND ValorBaixa = 15 AND DataBaixa = '2025-03-18' AND ValorOriginalSaldo = 0 AND "
            "PessoaID = 20 AND TipoLancamentoID = 3 AND NumeroDocumento = 'DUP-6001'",
            {qlonglong(e)}),
        1);
    EXPECT_EQ(texto("SELECT Descricao FROM Lancamento WHERE LancamentoID = ?", {qlonglong(e)}),
              QStringLiteral("Laçto. de encargos sobre devolução do titulo n. DUP-6001 - Lançamento: %1").arg(t));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM LancamentoBaixas WHERE LancamentoID = ? AND ValorTotalBaixa = 15 AND "
                     "ContaCaixaID IS NULL AND ContaMovimentoID IS NULL",
                     {qlonglong(e)}),
              1);
    // The debit: title plus charges, on its title and its settlement on the bank account.
    const long d =
        numero("SELECT LancamentoID FROM Lancamento WHERE DevolucaoTituloNegociado = ? AND PlanoContaID IS NULL",
               {qlonglong(t)});
    EXPECT_EQ(
        numero("SELECT COUNT(*) FROM Lancamento WHERE LancamentoID = ? AND SituacaoID = 6 AND ValorOriginal = 1015 AND "
               "ValorBaixa = 1015 AND DataBaixa = '2025-03-18' AND NumeroDocumento = ?",
               {qlonglong(d), QString::number(t)}),
        1);
    EXPECT_EQ(texto("SELECT Descricao FROM Lancamento WHERE LancamentoID = ?", {qlonglong(d)}),
              QStringLiteral("Débito ref. devolução do título n.º DUP-6001 - Lançamento:%1").arg(t));
    EXPECT_EQ(
        numero("SELECT COUNT(*) FROM LancamentoBaixas WHERE LancamentoID = ? AND ValorOriginalBaixa = 1015 AND "
               "ValorTotalBaixa = 1015 AND ContaMovimentoID = 1 AND ContaCaixaID IS NULL AND NumeroDocumentoBaixa = "
               "'DUP-6001' AND DataBaixa = '2025-03-18'",
               {qlonglong(d)}),
        1);
    EXPECT_DOUBLE_EQ(saldoBanco(), antes - 1015);

    const auto lida = gfLerDevolucao(t);
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->conta, banco());
    EXPECT_DOUBLE_EQ(lida->totalDebito, 1015);
    EXPECT_DOUBLE_EQ(lida->encargos, 15);
    EXPECT_EQ(lida->descricaoPlano, texto("SELECT Descricao FROM PlanoConta WHERE PlanoContaID = 2"));
    EXPECT_EQ(lida->data, QDate(2025, 3, 18));

    // Saved again, on the cash box and without charges: still one return, of the title's value.
    ASSERT_TRUE(gfGravarDevolucao(devolucao(t, caixa(), 0), 1));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE DevolucaoTituloNegociado = ?", {qlonglong(t)}), 2);
    EXPECT_EQ(
        numero("SELECT COUNT(*) FROM LancamentoBaixas b INNER JOIN Lancamento l ON l.LancamentoID = b.LancamentoID "
               "WHERE l.DevolucaoTituloNegociado = ?",
               {qlonglong(t)}),
        2);
    EXPECT_EQ(
        numero("SELECT COUNT(*) FROM LancamentoBaixas b INNER JOIN Lancamento l ON l.LancamentoID = b.LancamentoID "
               "WHERE l.DevolucaoTituloNegociado = ? AND b.ContaCaixaID = 1 AND b.ValorTotalBaixa = 1000",
               {qlonglong(t)}),
        1);
    EXPECT_DOUBLE_EQ(saldoBanco(), antes);

    // Charges below zero are refused and leave the saved return as it was.
    const comum::Resultado negativo = gfGravarDevolucao(devolucao(t, banco(), -15), 1);
    EXPECT_EQ(negativo.mensagem, ksEncargosNegativos);
    EXPECT_EQ(negativo.campo, QStringLiteral("txtValorEncargos"));
    EXPECT_EQ(
        numero("SELECT COUNT(*) FROM LancamentoBaixas b INNER JOIN Lancamento l ON l.LancamentoID = b.LancamentoID "
               "WHERE l.DevolucaoTituloNegociado = ? AND b.ContaCaixaID = 1 AND b.ValorTotalBaixa = 1000",
               {qlonglong(t)}),
        1);
}

TEST_F(DevolucoesNegociados, SituacaoPeloVencimento)
{
    struct Caso {
        QDate vencimento;
        long situacao;
    } casos[] = {{QDate(2025, 3, 15), 5}, {QDate(2025, 3, 14), 3}, {QDate(2025, 5, 2), 5}};
    for (const Caso& c : casos) {
        EXPECT_EQ(gfSituacaoAposDevolucao(c.vencimento, gdtDataTrabalho), c.situacao)
            << c.vencimento.toString().toStdString();
        // Negotiated while still open, overdue by the day of the return.
        const long t = recebivel(QStringLiteral("DUP-V%1").arg(c.vencimento.day()), 200, QDate(2025, 5, 30));
        negociar({t}, 2);
        executar("UPDATE Lancamento SET DataVencimento = ? WHERE LancamentoID = ?", {c.vencimento, qlonglong(t)});
        ASSERT_TRUE(gfGravarDevolucao(devolucao(t, caixa(), 0), 1));
        EXPECT_EQ(situacao(t), c.situacao);
    }
}

TEST_F(DevolucoesNegociados, ExclusaoEmUmaTransacaoVoltaANegociado)
{
    const long t = negociado(QStringLiteral("DUP-6101"), QDate(2025, 4, 14));
    ASSERT_TRUE(gfGravarDevolucao(devolucao(t, banco(), 15), 1));
    falharNaInstrucao(QStringLiteral("UPDATE Lancamento SET SituacaoID = 10"));
    esperarErroBanco();
    EXPECT_FALSE(gfExcluirDevolucao(t, 1).ok);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE DevolucaoTituloNegociado = ?", {qlonglong(t)}), 2);
    EXPECT_EQ(situacao(t), 5);
    ASSERT_TRUE(gfExcluirDevolucao(t, 1));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE DevolucaoTituloNegociado = ?", {qlonglong(t)}), 0);
    EXPECT_EQ(
        numero("SELECT COUNT(*) FROM LancamentoBaixas WHERE LancamentoID NOT IN (SELECT LancamentoID FROM Lancamento)"),
        0);
    EXPECT_EQ(situacao(t), 10);
    EXPECT_FALSE(gfLerDevolucao(t));
    // A title still in 10 without a return: nothing changes.
    ASSERT_TRUE(gfExcluirDevolucao(t, 1));
    EXPECT_EQ(situacao(t), 10);
    // A settled title is neither returned nor has its return removed.
    executar("UPDATE Lancamento SET SituacaoID = 6 WHERE LancamentoID = ?", {qlonglong(t)});
    EXPECT_EQ(gfGravarDevolucao(devolucao(t, banco(), 15), 1).mensagem, ksTituloBaixadoNaoDevolve);
    EXPECT_EQ(gfExcluirDevolucao(t, 1).mensagem, ksTituloBaixadoNaoDevolve);
}

// The buyer gave back on 25/01 a title of 500,00 with 15,00 of charges out of the bank, and
// January was closed after it: the bank's balance of January counted the debit. Neither a new
// return dated in January, nor a second save of that one, nor its deletion is written.
TEST_F(DevolucoesNegociados, MesFechadoNaoTomaNemSoltaDevolucoes)
{
    const long devolvido = negociado(QStringLiteral("DUP-6201"), QDate(2025, 4, 14), 500);
    const long outro = negociado(QStringLiteral("DUP-6202"), QDate(2025, 4, 14), 500);
    Devolucao janeiro = devolucao(devolvido, banco(), 15);
    janeiro.data = QDate(2025, 1, 25);
    ASSERT_TRUE(gfGravarDevolucao(janeiro, 1));
    executar("UPDATE ConfiguracaoUnidadeOperacional SET UltimoMesFechado = '2025-01-01' WHERE "
             "UnidadeOperacionalID = 7");
    const QString linhas =
        QStringLiteral("SELECT COUNT(*) || ' ' || GROUP_CONCAT(l.ValorOriginal || '/' || b.DataBaixa) FROM Lancamento "
                       "l INNER JOIN LancamentoBaixas b ON b.LancamentoID = l.LancamentoID WHERE "
                       "l.DevolucaoTituloNegociado IS NOT NULL ORDER BY l.LancamentoID");
    EXPECT_EQ(texto(linhas), QStringLiteral("2 15.0/2025-01-25,515.0/2025-01-25"));
    const QString fechado =
        QStringLiteral("O campo \"Data do Lançamento/Débito\" deve ser maior do que a data do fechamento.");

    Devolucao nova = devolucao(outro, banco(), 15);
    nova.data = QDate(2025, 1, 31);
    Devolucao regravada = janeiro;
    regravada.data = QDate(2025, 3, 18);
    for (const Devolucao& d : {nova, regravada}) {
        const comum::Resultado r = gfGravarDevolucao(d, 1);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.mensagem, fechado);
        EXPECT_EQ(r.campo, QStringLiteral("txtDataTransacao"));
    }
    EXPECT_EQ(gfExcluirDevolucao(devolvido, 1).mensagem, fechado);
    EXPECT_EQ(texto(linhas), QStringLiteral("2 15.0/2025-01-25,515.0/2025-01-25"));
    EXPECT_EQ(situacao(devolvido), 5);
    EXPECT_EQ(situacao(outro), 10);

    // February is open.
    nova.data = QDate(2025, 2, 1);
    EXPECT_TRUE(gfGravarDevolucao(nova, 1));
    EXPECT_EQ(situacao(outro), 5);
}

TEST_F(DevolucoesNegociados, BuscaPorNumeroNaUnidadeComONumeroComoParametro)
{
    const long a = negociado(QStringLiteral("NF 12'34"), QDate(2025, 4, 14));
    const long b = negociado(QStringLiteral("NF 12'34"), QDate(2025, 4, 20), 300);
    recebivel(QStringLiteral("NF 12'34"), 80, QDate(2025, 4, 1)); // open, not negotiated
    QList<long> ids;
    for (const TituloNegociado& t : gfTitulosNegociadosPorNumero(QStringLiteral("NF 12'34"))) ids << t.lancamentoId;
    EXPECT_EQ(ids, (QList<long>{a, b}));
    EXPECT_EQ(gfMensagemNegociadosMesmoNumero(ids),
              QStringLiteral(
                  "Foram encontrados 2 Lançamento(s) com esse mesmo número de documento, \nLançamento(s): %1, %2")
                  .arg(a)
                  .arg(b));
    EXPECT_TRUE(gfTitulosNegociadosPorNumero(QStringLiteral("' OR 1=1 --")).isEmpty());
    const auto t = gfCarregarTituloNegociado(b);
    ASSERT_TRUE(t);
    EXPECT_DOUBLE_EQ(t->valor, 300);
    EXPECT_EQ(t->compradorId, kComprador);
    EXPECT_EQ(t->negociacao, QDate(2025, 3, 15));
    // Another unit sees none of them.
    janela.unidade = -2;
    EXPECT_TRUE(gfTitulosNegociadosPorNumero(QStringLiteral("NF 12'34")).isEmpty());
    EXPECT_FALSE(gfCarregarTituloNegociado(a));
    EXPECT_EQ(gfGravarDevolucao(devolucao(a, caixa(2), 0), 1).mensagem, ksNegociadoNaoEncontrado);
}

} // namespace

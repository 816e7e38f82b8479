// The movement of an account: entries, transfers and the receivables' settlements in one list
// whose last balance is the account's balance, reconciliation, and deleting only what an entry wrote.
#include "treasury/tests/apoio_caixa.h"

#include "calc/saldos_conta.h"
#include "receivables/baixa_titulo.h"
#include "receivables/lancamento_titulo.h"
#include "treasury/movimento_caixa.h"
#include "treasury/tests/recebivel_teste.h"

namespace {

using namespace tesouraria;
using tesouraria::teste::TesteCaixa;

class Movimento : public TesteCaixa {
protected:
    // A receivable of the head office, entered and settled by the receivables core into the cash box.
    long recebivel(double valor, const QDate& dia)
    {
        return tesouraria::teste::recebivelBaixadoNoCaixa({QStringLiteral("NF 77"),
                                                           QStringLiteral("Venda para Goiânia"),
                                                           dia,
                                                           dia,
                                                           valor,
                                                           QStringLiteral("REC 77"),
                                                           QStringLiteral("Recebimento da NF 77"),
                                                           {{dia, valor}}});
    }
    static double saldoCaixa(const QDate& dia)
    {
        QDate d = dia;
        return gfCalcularSaldoConta(d, 1, 0);
    }
};

TEST_F(Movimento, ListaTudoQueMoveuAContaEFechaComOSaldoDaConta)
{
    gravar(lancamento(Operacao::Entrada, caixa(), QDate(2025, 2, 28), 70)); // before the period: in "Anterior"
    const long entrada = gravar(lancamento(Operacao::Entrada, caixa(), QDate(2025, 3, 1), 200));
    const long recebido = recebivel(300, QDate(2025, 3, 5));
    const long par = gravar(lancamento(Operacao::Transferencia, caixa(), QDate(2025, 3, 10), 120, banco()));
    const long saida = gravar(lancamento(Operacao::Saida, caixa(), QDate(2025, 3, 31), 30.5));
    gravar(lancamento(Operacao::Entrada, caixa(), QDate(2025, 4, 1), 999)); // after the period
    // Another unit's title on the same cash box, and a title of sense 6 that no balance counts.
    executar("INSERT INTO Senso (SensoID, Descricao) VALUES (6, 'Outros')");
    executar("INSERT INTO Lancamento (LancamentoID, UnidadeOperacionalID, CentroCustoID, SensoLancamentoID, "
             "SituacaoID) VALUES (900, -2, 1, 1, 6), (901, 7, 1, 6, 6)");
    executar("INSERT INTO LancamentoBaixas (LancamentoBaixasID, LancamentoID, ContaCaixaID, ValorTotalBaixa, "
             "DataBaixa) VALUES (900, 900, 1, 5000, '2025-03-02'), (901, 901, 1, 4000, '2025-03-03')");

    const MovimentoConta m = gfMontarMovimentoConta(caixa(), QDate(2025, 3, 1), QDate(2025, 3, 31));
    EXPECT_DOUBLE_EQ(m.anterior, 570);
    struct Linha {
        long id;
        bool entrada;
        double valor, saldo;
    } esperadas[] = {{entrada, true, 200, 770},
                     {recebido, true, 300, 1070},
                     {par, false, 120, 950},
                     {saida, false, 30.5, 919.5}};
    ASSERT_EQ(m.linhas.size(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m.linhas[i].lancamentoId, esperadas[i].id);
        EXPECT_EQ(m.linhas[i].entrada, esperadas[i].entrada);
        EXPECT_DOUBLE_EQ(m.linhas[i].valor, esperadas[i].valor);
        EXPECT_DOUBLE_EQ(m.linhas[i].saldo, esperadas[i].saldo);
    }
    EXPECT_EQ(m.linhas[2].contrapartida, par + 1);
    EXPECT_DOUBLE_EQ(m.entradas, 500);
    EXPECT_DOUBLE_EQ(m.saidas, 150.5);
    EXPECT_DOUBLE_EQ(m.atual, 919.5);
    EXPECT_DOUBLE_EQ(m.atual, saldoCaixa(QDate(2025, 4, 1)));
    EXPECT_EQ(m.chaves(), QString("%1,%2,%3,%4").arg(entrada).arg(recebido).arg(par).arg(saida));

    // The bank account gets the transfer as money in.
    const MovimentoConta b = gfMontarMovimentoConta(banco(), QDate(2025, 3, 1), QDate(2025, 3, 31));
    ASSERT_EQ(b.linhas.size(), 1);
    EXPECT_TRUE(b.linhas[0].entrada);
    EXPECT_EQ(b.linhas[0].lancamentoId, par + 1);
    EXPECT_DOUBLE_EQ(b.atual, 1120);

    // A period that starts before the opening date starts from the opening balance.
    const MovimentoConta desde = gfMontarMovimentoConta(caixa(), QDate(2024, 12, 1), QDate(2025, 3, 31));
    EXPECT_DOUBLE_EQ(desde.anterior, 500);
    EXPECT_DOUBLE_EQ(desde.atual, 919.5);
    EXPECT_EQ(desde.linhas.size(), 5);

    const MovimentoConta vazio = gfMontarMovimentoConta(caixa(), QDate(2025, 5, 1), QDate(2025, 5, 31));
    EXPECT_TRUE(vazio.linhas.isEmpty());
    EXPECT_DOUBLE_EQ(vazio.anterior, vazio.atual);
    EXPECT_EQ(vazio.chaves(), "0");
}

TEST_F(Movimento, ExcluirUmaLinhaApagaSoOQueOLancamentoGravou)
{
    const long entrada = gravar(lancamento(Operacao::Entrada, caixa(), QDate(2025, 3, 1), 200));
    const long recebido = recebivel(300, QDate(2025, 3, 5));
    const long par = gravar(lancamento(Operacao::Transferencia, banco(), QDate(2025, 3, 10), 120, caixa()));

    // A settled receivable is the receivables' own: its line deletes nothing.
    const comum::Resultado r = gfExcluirLancamentoCaixa(recebido, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, ksLancamentoDeOutraTela);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Lancamento WHERE LancamentoID = ?", {qlonglong(recebido)}), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM LancamentoBaixas WHERE LancamentoID = ?", {qlonglong(recebido)}), 1);

    // Either line of a transfer removes both rows; an entry only itself.
    ASSERT_TRUE(gfExcluirLancamentoCaixa(par + 1, 1).ok);
    ASSERT_TRUE(gfExcluirLancamentoCaixa(entrada, 1).ok);
    const MovimentoConta m = gfMontarMovimentoConta(caixa(), QDate(2025, 3, 1), QDate(2025, 3, 31));
    ASSERT_EQ(m.linhas.size(), 1);
    EXPECT_EQ(m.linhas[0].lancamentoId, recebido);
    EXPECT_TRUE(gfMontarMovimentoConta(banco(), QDate(2025, 3, 1), QDate(2025, 3, 31)).linhas.isEmpty());
}

TEST_F(Movimento, ConciliarMarcaSoOsTitulosListados)
{
    const long entrada = gravar(lancamento(Operacao::Entrada, caixa(), QDate(2025, 3, 1), 200));
    const long par = gravar(lancamento(Operacao::Transferencia, caixa(), QDate(2025, 3, 10), 120, banco()));
    ASSERT_TRUE(gfConciliarLancamentos({par}, true, 1).ok);
    MovimentoConta m = gfMontarMovimentoConta(caixa(), QDate(2025, 3, 1), QDate(2025, 3, 31));
    EXPECT_FALSE(m.linhas[0].conciliado);
    EXPECT_TRUE(m.linhas[1].conciliado);
    // The counterpart on the bank account stays as it was.
    EXPECT_FALSE(gfMontarMovimentoConta(banco(), QDate(2025, 3, 1), QDate(2025, 3, 31)).linhas[0].conciliado);

    ASSERT_TRUE(gfConciliarLancamentos({entrada, par}, true, 1).ok);
    ASSERT_TRUE(gfConciliarLancamentos({par}, false, 1).ok);
    m = gfMontarMovimentoConta(caixa(), QDate(2025, 3, 1), QDate(2025, 3, 31));
    EXPECT_TRUE(m.linhas[0].conciliado);
    EXPECT_FALSE(m.linhas[1].conciliado);
    EXPECT_TRUE(gfConciliarLancamentos({}, true, 1).ok);
}

} // namespace

// The buyer's credits of a discount operation: the two rows each writes on a cash box or a
// bank account, a change of account, the deletion and the check on leaving.
#include "treasury/tests/apoio_desconto.h"

#include "treasury/desconto_recebimentos.h"

namespace {

using namespace tesouraria;
using tesouraria::teste::TesteDesconto;

class RecebimentosDesconto : public TesteDesconto {
protected:
    void SetUp() override
    {
        TesteDesconto::SetUp();
        operacaoId = negociar({recebivel(QStringLiteral("DUP-5001"), 1000, QDate(2025, 4, 14))}, 30);
    }
    CreditoDesconto credito(ContaFinanceira conta, double valor)
    {
        CreditoDesconto c;
        c.operacao = operacaoId;
        c.compradorId = kComprador;
        c.centroCustoId = 1;
        c.conta = conta;
        c.tipoLancamentoId = 4;
        c.data = QDate(2025, 3, 17);
        c.numeroDocumento = QStringLiteral("DOC 77");
        c.historico = QStringLiteral("  Crédito do Banco Itaú - agência Goiânia  ");
        c.valor = valor;
        return c;
    }
    long contasNasLinhas(long id, const char* coluna)
    {
        return numero(QStringLiteral("SELECT (SELECT COUNT(*) FROM Lancamento WHERE LancamentoID = ? AND %1 = 1) + "
                                     "(SELECT COUNT(*) FROM LancamentoBaixas WHERE LancamentoID = ? AND %1 = 1)")
                          .arg(QLatin1String(coluna)),
                      {qlonglong(id), qlonglong(id)});
    }
    long operacaoId = 0;
};

TEST_F(RecebimentosDesconto, CreditoNoCaixaETrocaParaOBancoNasDuasLinhas)
{
    CreditoDesconto c = credito(caixa(), 600.456);
    ASSERT_TRUE(gfGravarCreditoDesconto(c, 1));
    EXPECT_EQ(
        numero("SELECT COUNT(*) FROM Lancamento WHERE LancamentoID = ? AND SituacaoID = 6 AND SensoLancamentoID = 1 "
               "AND TitulosNegociadosID = ? AND PagamentoDesconto = ? AND PessoaID = 20 AND ValorOriginal = 600.46 "
               "AND ValorBaixa = 600.46 AND DataBaixa = '2025-03-17' AND DataVencimento = '2025-03-17' AND "
               "DataEmissao = '2025-03-15' AND PlanoContaID IS NULL AND Descricao = 'Crédito do Banco Itaú - "
               "agência Goiânia'",
               {qlonglong(c.id), qlonglong(operacaoId), qlonglong(operacaoId)}),
        1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM LancamentoBaixas WHERE LancamentoID = ? AND ValorOriginalBaixa = 600.46 AND "
                     "ValorTotalBaixa = 600.46 AND NumeroDocumentoBaixa = 'DOC 77' AND DataBaixa = '2025-03-17' AND "
                     "DataBaixaSistema = '2025-03-15' AND TipoLancamentoID = 4",
                     {qlonglong(c.id)}),
              1);
    EXPECT_EQ(contasNasLinhas(c.id, "ContaCaixaID"), 2);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM LancamentoBaixas WHERE LancamentoID = ? AND ContaMovimentoID IS NULL",
                     {qlonglong(c.id)}),
              1);

    auto carregado = gfCarregarCreditoDesconto(c.id);
    ASSERT_TRUE(carregado);
    EXPECT_EQ(carregado->conta, caixa());
    EXPECT_EQ(carregado->descricaoConta, QStringLiteral("Caixa São Paulo"));
    carregado->conta = banco();
    ASSERT_TRUE(gfGravarCreditoDesconto(*carregado, 1));
    EXPECT_EQ(contasNasLinhas(c.id, "ContaMovimentoID"), 2);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE ContaCaixaID IS NOT NULL AND LancamentoID = ?",
                     {qlonglong(c.id)}),
              0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM LancamentoBaixas WHERE ContaCaixaID IS NOT NULL AND LancamentoID = ?",
                     {qlonglong(c.id)}),
              0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM LancamentoBaixas WHERE LancamentoID = ?", {qlonglong(c.id)}), 1);

    const QList<CreditoDesconto> lista = gfListarCreditosDesconto(operacaoId);
    ASSERT_EQ(lista.size(), 1);
    EXPECT_EQ(lista[0].textoTipo, QStringLiteral("Conta Corrente"));
    EXPECT_TRUE(lista[0].descricaoConta.endsWith(QStringLiteral(" - 1234-5 - 98765-0")));
}

TEST_F(RecebimentosDesconto, ExclusaoLevaTituloEBaixaJuntosEFalhaNoMeioNaoDeixaNada)
{
    CreditoDesconto c = credito(banco(), 970);
    ASSERT_TRUE(gfGravarCreditoDesconto(c, 1));
    falharNaInstrucao(QStringLiteral("DELETE FROM Lancamento WHERE"));
    esperarErroBanco();
    EXPECT_FALSE(gfExcluirCreditoDesconto(c.id, 1).ok);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM LancamentoBaixas WHERE LancamentoID = ?", {qlonglong(c.id)}), 1);
    ASSERT_TRUE(gfExcluirCreditoDesconto(c.id, 1));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE LancamentoID = ?", {qlonglong(c.id)}), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM LancamentoBaixas WHERE LancamentoID = ?", {qlonglong(c.id)}), 0);
    // A title that is no credit of an operation is not deleted here.
    const long outro = recebivel(QStringLiteral("DUP-5002"), 50, QDate(2025, 4, 1));
    EXPECT_FALSE(gfExcluirCreditoDesconto(outro, 1).ok);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE LancamentoID = ?", {qlonglong(outro)}), 1);
}

TEST_F(RecebimentosDesconto, TotaisDaOperacaoECreditoAcimaDoLiquido)
{
    const auto totais = gfTotaisOperacaoDesconto(operacaoId);
    ASSERT_TRUE(totais);
    EXPECT_DOUBLE_EQ(totais->titulos, 1000);
    EXPECT_DOUBLE_EQ(totais->desconto, 30);
    EXPECT_DOUBLE_EQ(totais->liquido, 970);
    struct Caso {
        double creditado;
        bool excede;
    } casos[] = {{1000, true}, {900, false}, {970, false}, {970.01, true}, {969.999999, false}};
    for (const Caso& c : casos) EXPECT_EQ(gfCreditoExcedeLiquido(c.creditado, 970), c.excede) << c.creditado;
    CreditoDesconto semConta = credito({}, 10);
    EXPECT_EQ(gfGravarCreditoDesconto(semConta, 1).mensagem, ksContaDeveSerSelecionada);
    // Nor does a credit below zero, new or changed, though the window only asks for a number.
    CreditoDesconto negativo = credito(banco(), -50);
    comum::Resultado r = gfGravarCreditoDesconto(negativo, 1);
    EXPECT_EQ(r.mensagem, ksRecebidoNegativo);
    EXPECT_EQ(r.campo, QStringLiteral("txtValorRecebido"));
    EXPECT_EQ(negativo.id, 0);
    CreditoDesconto alterado = credito(banco(), 500);
    ASSERT_TRUE(gfGravarCreditoDesconto(alterado, 1));
    alterado.valor = -500;
    EXPECT_EQ(gfGravarCreditoDesconto(alterado, 1).mensagem, ksRecebidoNegativo);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM LancamentoBaixas b INNER JOIN Lancamento l ON l.LancamentoID = "
                     "b.LancamentoID WHERE l.PagamentoDesconto = ? AND b.ValorOriginalBaixa = 500",
                     {qlonglong(operacaoId)}),
              1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE PagamentoDesconto = ?", {qlonglong(operacaoId)}), 1);
    janela.unidade = -2;
    EXPECT_FALSE(gfTotaisOperacaoDesconto(operacaoId));
}

} // namespace

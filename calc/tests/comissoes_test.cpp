// Commission amounts and the income tax withheld on them.
#include "movimentos_teste.h"

#include "calc/comissoes.h"

namespace {

using calc::teste::BaseMovimentos;

const QString kConsulta = QStringLiteral(
    "SELECT * FROM Transacao a INNER JOIN Lancamento b ON b.TransacaoID = a.TransacaoID "
    "WHERE a.SensoID = 2 AND b.ComissaoID IS NULL AND a.UnidadeOperacionalID = 7 ORDER BY a.VendedorID");

class Comissoes : public BaseMovimentos {
protected:
    void SetUp() override
    {
        BaseMovimentos::SetUp();
        pessoa(60, 1); // seller
        pessoa(61, 1); // another seller
        pessoa(70, 1); // natural person
        pessoa(71, 2); // legal entity
        natureza(2, 2);
        produto(1);
        sql("UPDATE Produto SET PercentualComissao = 10 WHERE ProdutoID = 1");
        sql("INSERT INTO Servico (ServicoID, Descricao, PercentualComissao, UnidadeOperacionalID, CentroCustoID) "
            "VALUES (1, 'INSTALAÇÃO', 5, 7, 1)");
        sql("INSERT INTO Comissao (ComissaoID, UnidadeOperacionalID, CentroCustoID) VALUES (1, 7, 1)");
    }

    void venda(long id, long vendedor, double total, double frete, double st, double percentual)
    {
        transacao(id, "2024-05-10", 2, 2);
        sql("UPDATE Transacao SET VendedorID = ?, ValorTotalTransacao = ?, ValorFrete = ?, TotalICMSSubst = ?, "
            "PercentualComissaoVenda = ? WHERE TransacaoID = ?",
            {qlonglong(vendedor), total, frete, st, percentual, qlonglong(id)});
    }
    void titulo(long id, long transacao, double valor)
    {
        sql("INSERT INTO Lancamento (LancamentoID, SensoLancamentoID, TransacaoID, ValorOriginal, "
            "UnidadeOperacionalID, CentroCustoID) VALUES (?, 1, ?, ?, 7, 1)",
            {qlonglong(id), qlonglong(transacao), valor});
    }
    void comissaoPaga(long id, long pessoa, const char* vencimento, double bruto, double imposto, double deducao)
    {
        sql("INSERT INTO Lancamento (LancamentoID, SensoLancamentoID, PessoaID, ComissaoID, DataVencimento, "
            "ValorBruto, ValorImposto, ValorDeducao, UnidadeOperacionalID, CentroCustoID) VALUES (?, 2, ?, 1, ?, ?, ?, ?, 7, 1)",
            {qlonglong(id), qlonglong(pessoa), vencimento, bruto, imposto, deducao});
    }
};

TEST_F(Comissoes, BasesDeItensFaixasETransacoes)
{
    // Seller 60: a product line of 300 at 10 % and a service line of 100 at 5 %, titles of 400.
    venda(1, 60, 400, 0, 0, 5);
    linha(1, 1, 1, 3);
    sql("UPDATE TransacaoProduto SET ValorUnitario = 100 WHERE TransacaoProdutoID = 1");
    sql("INSERT INTO TransacaoServico (TransacaoServicoID, TransacaoID, ServicoID, ValorUnitario, Quantidade, "
        "UnidadeOperacionalID, CentroCustoID) VALUES (1, 1, 1, 50, 2, 7, 1)");
    titulo(1, 1, 250);
    titulo(2, 1, 150);
    // Seller 61 sells too; its rows stay out of seller 60's figures.
    venda(2, 61, 5000, 0, 0, 5);
    titulo(3, 2, 5000);

    EXPECT_NEAR(gfCalcularComissaoItens(60, 400, kConsulta), 35, 1e-9);
    // Half the accumulated value spreads the same way.
    EXPECT_NEAR(gfCalcularComissaoItens(60, 200, kConsulta), 17.5, 1e-9);
    EXPECT_EQ(gfCalcularComissaoItens(99, 400, kConsulta), 0);

    sql("INSERT INTO FaixaValorComissao VALUES (1, 0, 1000, 2), (2, 1000.01, 5000, 3)");
    sql("UPDATE Lancamento SET ValorOriginal = 600 WHERE LancamentoID = 1"); // total 750
    EXPECT_EQ(gfPegarPercentualComissaoFaixa(60, kConsulta), 2);
    sql("UPDATE Lancamento SET ValorOriginal = 850 WHERE LancamentoID = 1"); // total 1,000: the first band
    EXPECT_EQ(gfPegarPercentualComissaoFaixa(60, kConsulta), 2);
    sql("UPDATE Lancamento SET ValorOriginal = 850.01 WHERE LancamentoID = 1");
    EXPECT_EQ(gfPegarPercentualComissaoFaixa(60, kConsulta), 3);
    EXPECT_EQ(gfPegarPercentualComissaoFaixa(61, kConsulta), 3);
    sql("UPDATE Lancamento SET ValorOriginal = 5000.01 WHERE LancamentoID = 3"); // above every band
    EXPECT_EQ(gfPegarPercentualComissaoFaixa(61, kConsulta), 0);

    // A transaction of 1,100 with freight 100 at 5 % gives 50; another at 2 % with ICMS-ST 50 adds 9.
    venda(3, 60, 1100, 100, 0, 5);
    venda(4, 60, 500, 0, 50, 2);
    EXPECT_NEAR(gfCalcularComissaoTransacoes(60, "3"), 50, 1e-9);
    EXPECT_NEAR(gfCalcularComissaoTransacoes(60, "3, 4,2"), 59, 1e-9); // 2 belongs to seller 61
    EXPECT_EQ(gfCalcularComissaoTransacoes(60, ""), 0);
    EXPECT_ANY_THROW(gfCalcularComissaoTransacoes(60, "3) OR (1=1"));
    EXPECT_ANY_THROW(gfCalcularComissaoItens(60, 400, "SELECT * FROM Transacao a"));
}

TEST_F(Comissoes, ImpostoDaPessoaJuridica)
{
    struct {
        double valor, imposto;
    } casos[] = {{600, 0}, {666.66, 0}, {666.67, 10.00005}, {1000, 15}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        double deducao = -7;
        EXPECT_NEAR(gfCalcularIRRFComissao(71, c.valor, QDate(2024, 5, 20), deducao), c.imposto, 1e-9);
        EXPECT_EQ(deducao, -7);
    }
}

TEST_F(Comissoes, ImpostoDaPessoaFisicaNoMes)
{
    sql("DELETE FROM TabelaPF");
    sql("INSERT INTO TabelaPF VALUES (1, 1000, 3000, 10, 200), (2, 3000.01, 999999, 20, 500)");
    const QDate maio(2024, 5, 20);

    // Below the first band: nothing.
    double deducao = -1;
    EXPECT_EQ(gfCalcularIRRFComissao(70, 500, maio, deducao), 0);
    EXPECT_EQ(deducao, 0);

    // First commission of the month: 2,500 x 10 % - 200.
    EXPECT_NEAR(gfCalcularIRRFComissao(70, 2500, maio, deducao), 50, 1e-9);
    EXPECT_NEAR(deducao, 200, 1e-9);
    comissaoPaga(1, 70, "2024-05-10", 2500, 50, 200);
    // A payable of another month and one of another party do not count.
    comissaoPaga(2, 70, "2024-04-30", 9000, 900, 500);
    comissaoPaga(3, 71, "2024-05-10", 9000, 900, 500);

    // 1,000 more in the month: 3,500 x 20 % - 500 = 200 for the month, 50 already withheld.
    EXPECT_NEAR(gfCalcularIRRFComissao(70, 1000, maio, deducao), 150, 1e-9);
    EXPECT_NEAR(deducao, 300, 1e-9);
    comissaoPaga(4, 70, "2024-05-31", 1000, 150, 300);

    // A third one in the same band: 4,000 x 20 % - 500 - 200 withheld.
    EXPECT_NEAR(gfCalcularIRRFComissao(70, 500, QDate(2024, 5, 1), deducao), 100, 1e-9);
    EXPECT_NEAR(deducao, 0, 1e-9);
}

} // namespace

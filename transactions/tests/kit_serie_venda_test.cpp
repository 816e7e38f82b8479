// Sale kits put on a transaction as lines in one confirmation, and the external serial numbers
// tied to and untied from an exit line.
#include "transactions/cabecalho_venda.h"
#include "transactions/kit_venda.h"
#include "transactions/linha_produto_venda.h"
#include "transactions/serie_externa_venda.h"
#include "transactions/tests/venda_teste.h"

namespace transacoes::teste {
namespace {

class KitSerie : public TesteVenda {
protected:
    void SetUp() override
    {
        TesteVenda::SetUp();
        sql("INSERT INTO PacoteVenda (PacoteVendaID, Descricao) VALUES (1, 'Kit Goiânia')");
        sql("INSERT INTO PacoteVendaItem (PacoteVendaItemID, PacoteVendaID, ProdutoID, Quantidade) VALUES "
            "(1, 1, 1, 2), (2, 1, 2, 5), (3, 1, 1, 1)");
    }
    Venda gravada(int tipo = 1)
    {
        Venda v = venda(tipo);
        EXPECT_TRUE(msInserir(v).ok);
        return v;
    }
    QVariantList id(const Venda& v) const { return {qlonglong(v.cabecalho().transacaoId)}; }
};

TEST_F(KitSerie, KitDeTresItensViraTresLinhasComOsTotais)
{
    // The client buys the screw with 10% off.
    sql("INSERT INTO DescontoClienteProduto (DescontoClienteProdutoID, ClienteID, ProdutoID, PercentualDesconto) "
        "VALUES (1, ?, 1, 10)",
        {qlonglong(kCliente)});
    Venda v = gravada();
    auto& passos = gravarPassos().passos;
    const ResultadoPacote r = msMontarListaPacote(v, 1, {});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.linhas, 3);
    EXPECT_EQ(passos.first(), "BEGIN");
    EXPECT_EQ(passos.filter(QStringLiteral("COMMIT")).size(), 1);
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(ProdutoID || ':' || Quantidade || ':' || ValorUnitario || ':' || "
                    "ValorItemOriginal || ':' || ICMSSituacaoTributaria || ':' || ValorTotal, ' ') FROM (SELECT * FROM "
                    "TransacaoProduto ORDER BY TransacaoProdutoID)"),
              "1:2.0:9.0:10.0:000:18.0 2:5.0:4.0:4.0:000:20.0 1:1.0:9.0:10.0:000:9.0");
    EXPECT_DOUBLE_EQ(real("SELECT ValorTotalProdutos FROM Transacao WHERE TransacaoID = ?", id(v)), 47);
    EXPECT_DOUBLE_EQ(real("SELECT SUM(ValorOriginal) FROM Lancamento WHERE TransacaoID = ?", id(v)),
                     real("SELECT ValorTotalTransacao FROM Transacao WHERE TransacaoID = ?", id(v)));
    EXPECT_EQ(v.linha.transacaoProdutoId, 0);
}

TEST_F(KitSerie, KitSemGradeEscolhidaPulaOItemEFalhaDesfazTudo)
{
    sql("INSERT INTO ProdutoGrade (ProdutoGradeID, ProdutoID, Descricao, UnidadeOperacionalID) VALUES (1, 2, 'Inox', "
        "7)");
    Venda v = gravada();
    PerguntasVenda p;
    p.escolherGrade = [](long, const QString&, long, double&) { return 0L; }; // left without a choice
    ResultadoPacote r = msMontarListaPacote(v, 1, p);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.linhas, 2);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TransacaoProduto WHERE ProdutoID = 2"), 0);

    // A failure on the way leaves none of the kit's lines.
    gravarPassos().falharEm = QStringLiteral("UPDATE Transacao SET ValorTotalProdutos");
    roteiro().esperarMensagemContendo("Informe o seguinte erro para a Vantorel");
    r = msMontarListaPacote(v, 1, p);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TransacaoProduto"), 2);
    EXPECT_EQ(msMontarListaPacote(v, 99, p).linhas, 0); // a kit without items
}

TEST_F(KitSerie, LimiteDeCreditoRecusaOKitInteiro)
{
    Venda v = gravada();
    // The kit comes to 51,50 with the IPI: over a blocking limit of 40,00.
    sql("UPDATE Pessoa SET LimiteCredito = 40, BloquearLimiteCredito = 1 WHERE PessoaID = ?", {qlonglong(kCliente)});
    const ResultadoPacote r = msMontarListaPacote(v, 1, {});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, kRecusaLimite);
    EXPECT_EQ(r.caixa, comum::Caixa::Erro);
    EXPECT_EQ(r.linhas, 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TransacaoProduto"), 0);
    EXPECT_DOUBLE_EQ(real("SELECT ValorTotalTransacao FROM Transacao WHERE TransacaoID = ?", id(v)), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ?", id(v)), 0);

    // Within the limit the three items go in.
    sql("UPDATE Pessoa SET LimiteCredito = 1000 WHERE PessoaID = ?", {qlonglong(kCliente)});
    EXPECT_EQ(msMontarListaPacote(v, 1, {}).linhas, 3);
}

// A kit item stored at zero or below (written before the kit editor refused it) would make a line
// that takes the goods back into stock: the kit is refused whole.
TEST_F(KitSerie, ItemDeKitSemQuantidadeRecusaOKitInteiro)
{
    Venda v = gravada();
    for (const char* q : {"-2", "0"}) {
        SCOPED_TRACE(q);
        sql("UPDATE PacoteVendaItem SET Quantidade = ? WHERE PacoteVendaItemID = 2",
            {QString::fromLatin1(q).toDouble()});
        const ResultadoPacote r = msMontarListaPacote(v, 1, {});
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.mensagem, QStringLiteral("A quantidade do item deve ser maior que zero."));
        EXPECT_EQ(r.linhas, 0);
        EXPECT_EQ(numero("SELECT COUNT(*) FROM TransacaoProduto"), 0);
    }
}

TEST_F(KitSerie, NotaDeTerceiroLevaProdutoEQuantidadeSemPreco)
{
    Venda v = venda(5);
    v.cabecalho().notaTerceiro = true;
    v.cabecalho().numeroNota = QStringLiteral("123");
    ASSERT_TRUE(msInserir(v).ok);
    ASSERT_TRUE(msMontarListaPacote(v, 1, {}).ok);
    EXPECT_EQ(
        texto("SELECT GROUP_CONCAT(ProdutoID || ':' || Quantidade || ':' || ValorUnitario, ' ') FROM (SELECT * FROM "
              "TransacaoProduto ORDER BY TransacaoProdutoID)"),
        "1:2.0:0.0 2:5.0:0.0 1:1.0:0.0");
}

TEST_F(KitSerie, SerieExternaAmarradaEDesamarrada)
{
    Venda v = gravada();
    linha(v, kParafuso, 2);
    ASSERT_TRUE(msInserirProduto(v).ok);
    const long saida = v.linha.transacaoProdutoId;
    sql("INSERT INTO TransacaoProdutoSeEntrada (TransacaoProdutoSeEntradaId, ProdutoId, Descricao, "
        "UnidadeOperacionalID) "
        "VALUES (1, 1, 'SN-B', 7), (2, 1, 'SN-A', 7), (3, 2, 'PORCA-1', 7)");
    ASSERT_EQ(amarrarSerie(1, kParafuso, saida, 1), 0);
    ASSERT_EQ(amarrarSerie(2, kParafuso, saida, 1), 0);
    QList<SerieExterna> series = lerSeriesDaLinha(saida);
    ASSERT_EQ(series.size(), 2);
    EXPECT_EQ(series[0].descricao, "SN-A");
    EXPECT_TRUE(quantidadeConfere(2, series.size()));
    EXPECT_FALSE(quantidadeConfere(3, series.size()));
    EXPECT_EQ(texto("SELECT DataAlteracao || '|' || UsuarioAlteracao FROM TransacaoProdutoSeEntrada WHERE "
                    "TransacaoProdutoSeEntradaId = 1"),
              QStringLiteral("2024-03-01|%1").arg(glUsuarioID));
    // A serial of another product, or one that has left, stays where it is.
    amarrarSerie(3, kParafuso, saida, 1);
    amarrarSerie(1, kParafuso, saida + 1, 1);
    EXPECT_EQ(lerSeriesDaLinha(saida).size(), 2);
    ASSERT_EQ(desamarrarSerie(1, saida, 1), 0);
    series = lerSeriesDaLinha(saida);
    ASSERT_EQ(series.size(), 1);
    EXPECT_EQ(series[0].descricao, "SN-A");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TransacaoProdutoSeEntrada WHERE TransacaoProdutoSaidaId IS NULL"), 2);
    roteiro().esperarMensagem("Gravação de Registros não permitida para este Grupo de Usuários");
    EXPECT_NE(amarrarSerie(1, kParafuso, saida, 0), 0);
}

} // namespace
} // namespace transacoes::teste

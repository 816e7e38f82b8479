// Deletion of a transaction, an item line and a service line: everything that belongs to
// them goes in one database transaction, the rest of the transaction stays consistent, and
// what must not go (a delivery list, an NF-e known to the tax authority, payments recorded in
// the receivables, the billing of a customer's processing job) stops the deletion with a message.
#include "transactions/cabecalho_venda.h"
#include "transactions/exclusao_venda.h"
#include "transactions/linha_produto_venda.h"
#include "transactions/servico_venda.h"
#include "transactions/tests/venda_teste.h"

namespace transacoes::teste {
namespace {

class Exclusao : public TesteVenda {
protected:
    void SetUp() override
    {
        TesteVenda::SetUp();
        sql("UPDATE Natureza SET ControleEstoqueTerceiro = 1 WHERE Codigo = '5102'");
        sql("INSERT INTO Servico (ServicoID, Codigo, Descricao, ValorReais, PercentualISS, CentroCustoID, "
            "UnidadeOperacionalID) VALUES (1, 'S1', 'Instalação em Goiânia', 100, 2, 1, 7)");
    }
    // A combined sale of 3 screws, 10 nuts and one service.
    Venda conjugada()
    {
        Venda v = venda(3);
        EXPECT_TRUE(msInserir(v).ok);
        linha(v, kParafuso, 3);
        EXPECT_TRUE(msInserirProduto(v).ok);
        parafuso = v.linha.transacaoProdutoId;
        linha(v, kPorca, 10);
        EXPECT_TRUE(msInserirProduto(v).ok);
        v.servico = LinhaServicoVenda{};
        EXPECT_TRUE(escolherServico(v, 1));
        v.servico.quantidade = 1;
        calcularImpostosServicoLinha(v);
        EXPECT_TRUE(msInserirServico(v).ok);
        return v;
    }
    QVariantList id(const Venda& v) const { return {qlonglong(v.cabecalho().transacaoId)}; }
    long contar(const char* tabela, long transacao)
    {
        return numero(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TransacaoID = ?").arg(QLatin1String(tabela)),
                      {qlonglong(transacao)});
    }
    void notaFiscal(long transacao, long situacao, bool cancelada = false)
    {
        sql("INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, NumeroNota, SituacaoID, Cancelado, "
            "UnidadeOperacionalID) "
            "VALUES (?, ?, '123', ?, ?, 7)",
            {qlonglong(transacao), qlonglong(transacao), qlonglong(situacao), cancelada ? 1 : 0});
    }
    void baixaDoFinanceiro(long transacao)
    {
        sql("INSERT INTO LancamentoBaixas (LancamentoBaixasID, LancamentoID, ContaCaixaID, Descricao, "
            "ValorOriginalBaixa, "
            "ValorTotalBaixa, DataBaixa, DataBaixaSistema, UsuarioInclusao) SELECT 90, MIN(LancamentoID), 1, "
            "'Recebido através do Duplicata Nº 7 - Cliente de São Paulo', 5, 5, '2024-03-05', '2024-03-05', 1 FROM "
            "Lancamento WHERE TransacaoID = ?",
            {qlonglong(transacao)});
    }
    long parafuso = 0;
};

TEST_F(Exclusao, TransacaoLevaTudoQueLhePertenceNumaTransacao)
{
    Venda v = conjugada();
    const long t = v.cabecalho().transacaoId;
    sql("INSERT INTO ProdutoSerie (ProdutoSerieID, ProdutoID, TransacaoID, PessoaID, DataVenda, NumeroSerie, "
        "UnidadeOperacionalID) VALUES (1, 1, ?, 100, '2024-03-01', '1001', 7)",
        {qlonglong(t)});
    sql("INSERT INTO TransacaoProdutoSeEntrada (TransacaoProdutoSeEntradaId, ProdutoId, Descricao, "
        "TransacaoProdutoSaidaId, "
        "UnidadeOperacionalID) VALUES (1, 1, 'SN-Goiânia-1', ?, 7)",
        {qlonglong(parafuso)});
    sql("INSERT INTO TransacaoExterior (TransacaoExteriorID, TransacaoID, TransacaoProdutoID, NumeroDI, "
        "UnidadeOperacionalID) VALUES (1, ?, ?, 'DI 1', 7)",
        {qlonglong(t), qlonglong(parafuso)});
    sql("INSERT INTO TransacaoExteriorAdicoes (TransacaoExteriorAdicoesID, TransacaoExteriorID, NumeroAdicao) "
        "VALUES (1, 1, 1)");
    sql("INSERT INTO TransacaoReferenciada (TransacaoReferenciadaId, TransacaoID, NFeCodigoAcesso) VALUES (1, ?, 'x')",
        {qlonglong(t)});
    notaFiscal(t, 17); // validated, never sent
    // A source that a merge combined into this one.
    transacao(conexao(), 50, naturezas["5102"], 0);
    sql("UPDATE Transacao SET Unificada = ?, NotaFiscalManual = 1 WHERE TransacaoID = 50", {qlonglong(t)});
    ASSERT_EQ(contar("EstoqueTerceiro", t), 2);
    ASSERT_EQ(contar("Lancamento", t), 2);

    auto& passos = gravarPassos().passos;
    ASSERT_TRUE(msExcluir(v).ok);
    EXPECT_EQ(
        resumirPassos(passos).join(" | ").toStdString(),
        "BEGIN | DELETE FROM TransacaoServico | UPDATE ProdutoSerie SET TransacaoID | UPDATE TransacaoProdutoSeEntrada "
        "SET TransacaoProdutoSaidaId | DELETE FROM TransacaoProdutoSeEntrada | DELETE FROM TransacaoExteriorAdicoes | "
        "DELETE FROM TransacaoExterior | DELETE FROM EstoqueTerceiro | DELETE FROM TransacaoProduto | DELETE FROM "
        "LancamentoBaixas | DELETE FROM Lancamento | DELETE FROM TransacaoReferenciada | DELETE FROM NotaFiscal | "
        "DELETE FROM Transacao | UPDATE Transacao SET Unificada | COMMIT");
    for (const char* tabela : {"Transacao", "TransacaoProduto", "TransacaoServico", "Lancamento", "EstoqueTerceiro",
                               "TransacaoExterior", "NotaFiscal", "TransacaoReferenciada"})
        EXPECT_EQ(contar(tabela, t), 0) << tabela;
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TransacaoExteriorAdicoes"), 0);
    EXPECT_EQ(texto(
                  "SELECT COALESCE(TransacaoID, 0) || '|' || COALESCE(PessoaID, 0) || '|' || COALESCE(DataVenda, '-') "
                  "FROM ProdutoSerie"),
              "0|0|-");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TransacaoProdutoSeEntrada WHERE TransacaoProdutoSaidaId IS NULL"), 1);
    EXPECT_EQ(texto("SELECT Unificada || '|' || NotaFiscalManual FROM Transacao WHERE TransacaoID = 50"), "0|0");
    EXPECT_EQ(v.cabecalho().transacaoId, 0);
    EXPECT_EQ(janela.rodape, " Exclusão efetuada com êxito.");
}

TEST_F(Exclusao, RecusasNaoApagamNada)
{
    const struct {
        const char* caso;
        std::function<void(long)> preparar;
        const char* mensagem;
    } casos[] = {{"romaneio",
                  [this](long t) {
                      sql("INSERT INTO TransacaoRomaneio (TransacaoRomaneioID, TransacaoID, SituacaoID, Data, "
                          "Observacao) VALUES "
                          "(12, ?, 29, '2024-03-01', '.')",
                          {qlonglong(t)});
                  },
                  "Romaneio número 00012 esta vinculado a esta transação, exclusão não permitida."},
                 {"autorizada", [this](long t) { notaFiscal(t, 19); },
                  "A NF-e desta transação está autorizada, exclusão não permitida."},
                 {"cancelada", [this](long t) { notaFiscal(t, 19, true); },
                  "A NF-e desta transação está cancelada, exclusão não permitida."},
                 {"financeiro", [this](long t) { baixaDoFinanceiro(t); },
                  "Esta transação possui parcelas baixadas no financeiro.\r"
                  "Exclua as baixas no Contas a Receber/Pagar antes de continuar."}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Venda v = conjugada();
        const long t = v.cabecalho().transacaoId;
        c.preparar(t);
        roteiro().esperarMensagem(QString::fromUtf8(c.mensagem)).comIcone(ui::Icone::Critico);
        EXPECT_FALSE(msExcluir(v).ok);
        EXPECT_EQ(contar("Transacao", t), 1);
        EXPECT_EQ(contar("TransacaoProduto", t), 2);
        EXPECT_EQ(contar("Lancamento", t), 2);
        EXPECT_EQ(v.cabecalho().transacaoId, t);
    }
}

// An exit the billing of a customer's processing job wrote is held by its appointments and
// consumption rows: the form answers why instead of a database error, and deletes nothing.
TEST_F(Exclusao, SaidaDoFaturamentoDeTerceirosSoSaiPeloEstorno)
{
    const struct {
        const char* caso;
        const char* ligacao; // :t the transaction, :l its first item line
    } casos[] = {{"mão de obra", "INSERT INTO TerControleProducaoApontamento (TerControleProducaoApontamentoID, "
                                 "ProdutoID, QuantidadeProduzida, TransacaoSaidaS) VALUES (1, 1, 3, :t)"},
                 {"devolução", "INSERT INTO TerControleProdutoTerceiro (TerControleProdutoTerceiroID, ProdutoID, "
                               "QuantidadeTerceiro, TransacaoProdutoSaidaID) VALUES (1, 1, 3, :l)"},
                 {"revenda", "INSERT INTO TerControleProdutoProprio (TerControleProdutoProprioID, ProdutoID, "
                             "QuantidadeProprio, TransacaoProdutoSaidaID) VALUES (1, 1, 3, :l)"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Venda v = conjugada();
        const long t = v.cabecalho().transacaoId;
        sql(QString::fromLatin1(c.ligacao)
                .replace(QStringLiteral(":t"), QString::number(t))
                .replace(QStringLiteral(":l"), QString::number(parafuso)));
        const comum::Resultado r = msExcluir(v);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.mensagem, kTransacaoFaturamentoTerceiros);
        EXPECT_EQ(contar("Transacao", t), 1);
        EXPECT_EQ(contar("TransacaoProduto", t), 2);
        EXPECT_EQ(contar("Lancamento", t), 2);
        if (QByteArray(c.caso) == "mão de obra") continue;
        v.linha.transacaoProdutoId = parafuso;
        EXPECT_EQ(msExcluirProduto(v).mensagem, kTransacaoFaturamentoTerceiros);
        EXPECT_EQ(contar("TransacaoProduto", t), 2);
    }
}

TEST_F(Exclusao, FalhaNoMeioDesfazTudo)
{
    Venda v = conjugada();
    const long t = v.cabecalho().transacaoId;
    gravarPassos().falharEm = QStringLiteral("DELETE FROM Lancamento WHERE");
    roteiro().esperarMensagemContendo("Informe o seguinte erro para a Vantorel");
    const comum::Resultado r = msExcluir(v);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(gravada->passos.last(), "ROLLBACK");
    EXPECT_EQ(contar("TransacaoServico", t), 1);
    EXPECT_EQ(contar("TransacaoProduto", t), 2);
    EXPECT_EQ(contar("EstoqueTerceiro", t), 2);
    EXPECT_EQ(r.mensagem, "Erro na exclusão do registro.");
}

TEST_F(Exclusao, LinhaDeProdutoDeixaATransacaoConsistente)
{
    Venda v = conjugada(); // 30,00 + 1,50 IPI + 40,00 + 100,00
    const long t = v.cabecalho().transacaoId;
    ASSERT_DOUBLE_EQ(real("SELECT ValorTotalTransacao FROM Transacao WHERE TransacaoID = ?", id(v)), 171.5);
    sql("INSERT INTO ProdutoSerie (ProdutoSerieID, ProdutoID, TransacaoID, PessoaID, DataVenda, NumeroSerie, "
        "UnidadeOperacionalID) VALUES (1, 1, ?, 100, '2024-03-01', '1001', 7)",
        {qlonglong(t)});
    sql("INSERT INTO TransacaoProdutoSeEntrada (TransacaoProdutoSeEntradaId, ProdutoId, Descricao, "
        "TransacaoProdutoSaidaId, "
        "UnidadeOperacionalID) VALUES (1, 1, 'SN-1', ?, 7)",
        {qlonglong(parafuso)});
    ASSERT_TRUE(msMontarProduto(v, parafuso).encontrada);
    ASSERT_EQ(v.linha.seriesIds, "1");

    auto& passos = gravarPassos().passos;
    ASSERT_TRUE(msExcluirProduto(v).ok);
    EXPECT_EQ(
        resumirPassos(passos).join(" | ").toStdString(),
        "BEGIN | DELETE FROM LancamentoBaixas | DELETE FROM Lancamento | UPDATE TransacaoProdutoSeEntrada SET "
        "TransacaoProdutoSaidaId | DELETE FROM TransacaoExteriorAdicoes | DELETE FROM TransacaoExterior | DELETE FROM "
        "TransacaoProduto | UPDATE Transacao SET ValorTotalProdutos | UPDATE Transacao SET ValorTotalTransacao | "
        "DELETE FROM EstoqueTerceiro | INSERT INTO EstoqueTerceiro | DELETE FROM Lancamento | INSERT INTO Lancamento | "
        "INSERT INTO Lancamento | UPDATE ProdutoSerie SET TransacaoID | COMMIT");
    EXPECT_EQ(contar("TransacaoProduto", t), 1);
    EXPECT_DOUBLE_EQ(real("SELECT ValorTotalTransacao FROM Transacao WHERE TransacaoID = ?", id(v)), 140);
    EXPECT_DOUBLE_EQ(real("SELECT SUM(ValorOriginal) FROM Lancamento WHERE TransacaoID = ?", id(v)), 140);
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(ProdutoID || ':' || Quantidade) FROM EstoqueTerceiro WHERE TransacaoID = ?",
                    id(v)),
              "2:10.0");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProdutoSerie WHERE TransacaoID IS NULL"), 1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TransacaoProdutoSeEntrada WHERE TransacaoProdutoSaidaId IS NULL"), 1);

    // A payment recorded in the receivables stops the next one.
    baixaDoFinanceiro(t);
    msMontarProduto(v, numero("SELECT TransacaoProdutoID FROM TransacaoProduto WHERE TransacaoID = ?", id(v)));
    roteiro()
        .esperarMensagemContendo("Esta transação possui parcelas baixadas no financeiro.")
        .comIcone(ui::Icone::Critico);
    EXPECT_FALSE(msExcluirProduto(v).ok);
    EXPECT_EQ(contar("TransacaoProduto", t), 1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM LancamentoBaixas"), 1);
}

TEST_F(Exclusao, LinhaSobCondicaoComBancoEBaixadaDeNovo)
{
    contaCorrente(conexao(), 4, QStringLiteral("0001"), QStringLiteral("12345-6"));
    sql("UPDATE CondicaoPagamento SET ContaMovimentoID = 4 WHERE CondicaoPagamentoID = ?", {qlonglong(kCondicao3060)});
    Venda v = conjugada();
    ASSERT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE SituacaoID = 6"), 2);
    ASSERT_TRUE(msMontarProduto(v, parafuso).encontrada);
    ASSERT_TRUE(msExcluirProduto(v).ok);
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(ValorOriginal || '/' || SituacaoID, ' ') FROM Lancamento"), "70.0/6 70.0/6");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM LancamentoBaixas"), 2);
}

TEST_F(Exclusao, LinhaDeServico)
{
    Venda v = conjugada();
    const long t = v.cabecalho().transacaoId;
    auto& passos = gravarPassos().passos;
    ASSERT_TRUE(msExcluirServico(v).ok);
    EXPECT_EQ(resumirPassos(passos).join(" | ").toStdString(),
              "BEGIN | DELETE FROM TransacaoServico | DELETE FROM LancamentoBaixas | DELETE FROM Lancamento | UPDATE "
              "Transacao SET ValorTotalServicos | UPDATE Transacao SET ValorTotalTransacao | DELETE FROM Lancamento | "
              "INSERT INTO Lancamento | INSERT INTO Lancamento | COMMIT");
    EXPECT_EQ(contar("TransacaoServico", t), 0);
    EXPECT_EQ(contar("EstoqueTerceiro", t), 2);
    EXPECT_DOUBLE_EQ(real("SELECT ValorTotalServicos FROM Transacao WHERE TransacaoID = ?", id(v)), 0);
    EXPECT_DOUBLE_EQ(real("SELECT SUM(ValorOriginal) FROM Lancamento WHERE TransacaoID = ?", id(v)), 71.5);
}

} // namespace
} // namespace transacoes::teste

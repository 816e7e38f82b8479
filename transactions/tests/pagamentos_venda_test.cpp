// The payments tab: installments typed by hand, and the settlement at sight of a sale whose
// condition names a bank account or a cash box, written with the titles' situations in one
// database transaction, and never over payments recorded in the receivables.
#include "transactions/cabecalho_venda.h"
#include "transactions/exclusao_venda.h"
#include "transactions/linha_produto_venda.h"
#include "transactions/pagamentos_venda.h"
#include "transactions/tests/venda_teste.h"

#include <functional>

namespace transacoes::teste {
namespace {

// Checks how a sale's installments are stored, settled and protected. Saving a line under the bank
// condition generates the titles and then settles them after the save's own commit, while an
// installment typed by hand is stored and settled inside a single transaction. The tests inject
// failures at both points to show what is rolled back and what stands. Others cover a payment
// recorded by the receivables, typed installments without automatic settlement, and settled
// titles. Most expectations compare one text per sale, with value, situation and balance of each
// title in due date order.
inline constexpr long kCondicaoBanco = 3; // three installments, 30, 60 and 90 days, into the bank
// Saving a line under this condition creates no title, so a test starts with an empty list and
// types its own.
inline constexpr long kCondicaoDiversos = 1;

class Pagamentos : public TesteVenda {
protected:
    void SetUp() override
    {
        // Account 4 is created before the payment condition that names it in ContaMovimentoID.
        // That reference is what makes the titles of condition 3 settle at sight.
        TesteVenda::SetUp();
        contaCorrente(conexao(), 4, QStringLiteral("0001"), QStringLiteral("12345-6"));
        sql("INSERT INTO CondicaoPagamento (CondicaoPagamentoID, TipoLancamentoID, Descricao, QuantidadeParcelas, "
            "Periodo, DiasPrimeiraParcela, Entrada, PercentualEntrada, ContaMovimentoID, UnidadeOperacionalID) "
            "VALUES (3, 1, 'Depósito 30/60/90', 3, 30, 30, 0, 0, 4, 7)");
    }
    // The condition is set before the first save, so the line save already finds it when it builds
    // the installments. With the default quantity the total is 10 x 4,00 = 40,00. The returned
    // sale still holds the saved line with its id.
    Venda vendaGravada(long condicao, double quantidade = 10)
    {
        Venda v = venda(1);
        v.cabecalho().condicaoPagamentoId = condicao;
        EXPECT_TRUE(msInserir(v).ok);
        linha(v, kPorca, quantidade); // 4,00 each
        EXPECT_TRUE(msInserirProduto(v).ok);
        return v;
    }
    QVariantList id(const Venda& v) const { return {qlonglong(v.cabecalho().transacaoId)}; }
    // Each title reads as value/situation/balance: 13.33/6/0.0 is settled, 20.0/5/20.0 is open and
    // 10.0/3/10.0 is overdue. The inner query sorts by due date so that the joined text has a
    // predictable order.
    QString titulos(const Venda& v)
    {
        return texto("SELECT GROUP_CONCAT(ValorOriginal || '/' || SituacaoID || '/' || ValorOriginalSaldo, ' ') FROM "
                     "(SELECT * FROM Lancamento WHERE TransacaoID = ? ORDER BY DataVencimento)",
                     id(v));
    }
    // Settlements are tied to a title and not to the sale, hence the join.
    long baixas(const Venda& v)
    {
        return numero("SELECT COUNT(*) FROM LancamentoBaixas B INNER JOIN Lancamento L ON L.LancamentoID = "
                      "B.LancamentoID WHERE L.TransacaoID = ?",
                      id(v));
    }
    // A payment of part of a title, as the receivables record it.
    void baixaDoFinanceiro(long lancamento, double valor)
    {
        sql("INSERT INTO LancamentoBaixas (LancamentoBaixasID, LancamentoID, ContaCaixaID, Descricao, "
            "ValorOriginalBaixa, ValorTotalBaixa, DataBaixa, DataBaixaSistema, UsuarioInclusao) VALUES "
            "(90, ?, 1, 'Recebido através do Duplicata Nº 7 - Cliente de São Paulo', ?, ?, '2024-03-05', '2024-03-05', "
            "1)",
            {qlonglong(lancamento), valor, valor});
        // Lowers the balance but leaves SituacaoID alone; a test that needs the title open again
        // sets that itself.
        sql("UPDATE Lancamento SET ValorOriginalSaldo = ValorOriginal - ? WHERE LancamentoID = ?",
            {valor, qlonglong(lancamento)});
    }
    // The id keeps its default, so assigning the result to v.pagamento turns it into a new
    // installment. To change a stored one, the caller must set lancamentoId afterwards.
    ParcelaVenda parcela(const QDate& vencimento, double valor, const QString& documento = QStringLiteral("NF 7"))
    {
        ParcelaVenda p;
        p.emissao = QDate(2024, 3, 1);
        p.vencimento = vencimento;
        p.valor = valor;
        p.numeroDocumento = documento;
        return p;
    }
};

TEST_F(Pagamentos, CondicaoComBancoBaixaCadaParcelaNaMesmaTransacaoDaSituacao)
{
    Venda v = vendaGravada(kCondicaoBanco); // 40,00 in three installments
    // 40,00 in three parts is 13.33 each, and the last takes the remaining cent: 13.33 + 13.33 +
    // 13.34 = 40.00.
    EXPECT_EQ(titulos(v), "13.33/6/0.0 13.33/6/0.0 13.34/6/0.0");
    // The money goes to bank account 4 and no cash box, shown as "-". Both dates are the title's
    // due date, 30 days after 2024-03-01, and not the day of the save.
    EXPECT_EQ(texto(
                  "SELECT GROUP_CONCAT(B.ContaMovimentoID || '|' || COALESCE(B.ContaCaixaID, '-') || '|' || "
                  "B.ValorTotalBaixa || '|' || B.DataBaixa || '|' || B.DataBaixaSistema, ' ') FROM LancamentoBaixas B "
                  "INNER JOIN Lancamento L ON L.LancamentoID = B.LancamentoID WHERE L.LancamentoID = (SELECT "
                  "MIN(LancamentoID) FROM Lancamento)"),
              "4|-|13.33|2024-03-31|2024-03-31");
    // The two blanks after "n.º" are where the document number would stand; generated titles have
    // none.
    EXPECT_EQ(texto("SELECT Descricao FROM LancamentoBaixas ORDER BY LancamentoBaixasID"),
              "Recto. cfe. Duplicata/docto n.º  - Cliente de São Paulo");
    // The title's own payment date stays empty: the settlement row carries it.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE DataBaixa IS NOT NULL"), 0);

    // A second line: the installments follow the new total and are settled again, once each.
    linha(v, kPorca, 5);
    ASSERT_TRUE(msInserirProduto(v).ok);
    // 15 units at 4,00 make 60,00, or 20.00 for each title. A count of 3 settlements, not 6, shows
    // that those of the first total were removed.
    EXPECT_EQ(titulos(v), "20.0/6/0.0 20.0/6/0.0 20.0/6/0.0");
    EXPECT_EQ(baixas(v), 3);
    // Counts settlements per title with the largest first, so a first row of 1 means that no title
    // has two.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM LancamentoBaixas GROUP BY LancamentoID ORDER BY 1 DESC"), 1);
}

TEST_F(Pagamentos, ParcelaDigitadaSobCondicaoComBancoEntraBaixadaComASuaBaixa)
{
    Venda v = vendaGravada(kCondicaoBanco);
    v.pagamento = parcela(QDate(2024, 7, 1), 15);
    // Recording begins once the sale is stored, so the list holds the steps of the typed
    // installment alone.
    auto& passos = gravarPassos().passos;
    ASSERT_TRUE(msInserirPagamento(v).ok);
    // Settling starts over for the whole sale: all its settlements are deleted once, then each of
    // the four titles, three generated and one typed, gets a new row, its situation and its
    // balance. A single BEGIN and COMMIT enclose the 16 steps.
    QStringList esperados{"BEGIN", "INSERT INTO Lancamento", "DELETE FROM LancamentoBaixas"};
    for (int titulo = 0; titulo < 4; ++titulo)
        esperados << "INSERT INTO LancamentoBaixas"
                  << "UPDATE Lancamento SET SituacaoID"
                  << "UPDATE Lancamento SET ValorOriginalSaldo";
    esperados << "COMMIT";
    EXPECT_EQ(resumirPassos(passos).join(" | ").toStdString(), esperados.join(" | ").toStdString());
    // The typed installment follows the three generated ones as number 4 and is already settled,
    // situation 6, when the save returns.
    EXPECT_EQ(
        texto("SELECT SituacaoID || '|' || NumeroParcela || '|' || Descricao || '|' || SensoLancamentoID || '|' || "
              "PlanoContaID FROM Lancamento WHERE LancamentoID = ?",
              {qlonglong(v.pagamento.lancamentoId)}),
        "6|4|Cliente de São Paulo - Transação: 1|1|1");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM LancamentoBaixas WHERE LancamentoID = ?",
                     {qlonglong(v.pagamento.lancamentoId)}),
              1);
    EXPECT_EQ(baixas(v), 4);
}

TEST_F(Pagamentos, BaixaQueFalhaNaoDeixaTituloBaixadoSemBaixa)
{
    Venda v = vendaGravada(kCondicaoBanco);
    // By hand: the new title and the whole run go back together.
    v.pagamento = parcela(QDate(2024, 7, 1), 15);
    // The settlements were already deleted when this insert fails, so the rollback has to bring
    // them back as well as remove the new title.
    gravarPassos().falharEm = QStringLiteral("INSERT INTO LancamentoBaixas");
    roteiro().esperarMensagemContendo("Informe o seguinte erro para a Vantorel");
    const comum::Resultado r = msInserirPagamento(v);
    EXPECT_FALSE(r.ok);
    // The id must not keep the value of a row that was rolled back, or the next save would address
    // a title that does not exist.
    EXPECT_EQ(v.pagamento.lancamentoId, 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ?", id(v)), 3);
    EXPECT_EQ(baixas(v), 3);
    EXPECT_EQ(r.mensagem, "Erro na gravação do registro.");

    // After a line save: its commit stands, the titles stay open without settlements.
    linha(v, kPorca, 5);
    // Sets the fault again on the recorder already in place, this time for the settlement that
    // follows the line's commit.
    gravada->falharEm = QStringLiteral("INSERT INTO LancamentoBaixas");
    roteiro().esperarMensagemContendo("Informe o seguinte erro para a Vantorel");
    ASSERT_TRUE(msInserirProduto(v).ok);
    // The titles were rebuilt for 60,00 and stay open with their full balance, since the failed
    // settlement undid its own steps only.
    EXPECT_EQ(titulos(v), "20.0/5/20.0 20.0/5/20.0 20.0/5/20.0");
    EXPECT_EQ(baixas(v), 0);
    // The rule both halves protect: no title has situation 6 without a settlement row behind it.
    EXPECT_EQ(numero(
                  "SELECT COUNT(*) FROM Lancamento WHERE SituacaoID = 6 AND LancamentoID NOT IN (SELECT LancamentoID "
                  "FROM LancamentoBaixas)"),
              0);
}

TEST_F(Pagamentos, BaixaQueFalhaDepoisDoCommitChegaAoUsuarioSemDesfazerAGravacao)
{
    Venda v = vendaGravada(kCondicaoBanco);
    // Kept before the cases run, because the second one replaces v.linha and the third has to load
    // the first line again to delete it.
    const long primeira = v.linha.transacaoProdutoId;
    const struct {
        const char* caso;
        std::function<ResultadoComBaixa()> gravar;
        // The cases share one sale and run in this order, so the quantities expected after each
        // build on the previous one: 10, then 10 and 5, then 5.
        const char* linhas;
    } casos[] = {{"cabeçalho", [&] { return msAlterar(v); }, "10.0"},
                 {"linha nova",
                  [&] {
                      linha(v, kPorca, 5);
                      return msInserirProduto(v);
                  },
                  "10.0 5.0"},
                 {"linha excluída",
                  [&] {
                      msMontarProduto(v, primeira);
                      return msExcluirProduto(v);
                  },
                  "5.0"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The settlement reads the titles only after the save's commit.
        gravarPassos().falharNaConsulta =
            QStringLiteral("SELECT LancamentoID, NumeroDocumento, ValorOriginal, DataVencimento FROM Lancamento");
        const ResultadoComBaixa r = c.gravar();
        // The two results are separate: ok speaks for the save, baixa for the settlement after it.
        // A caller that looks at ok alone would miss the failure.
        EXPECT_TRUE(r.ok);
        EXPECT_FALSE(r.baixa.ok);
        EXPECT_EQ(r.baixa.mensagem, "Erro na baixa à vista das parcelas.");
        EXPECT_TRUE(r.baixa.detalhe.contains("falha simulada")) << r.baixa.detalhe.toStdString();
        // The one COMMIT is the save's own; the settlement fails while reading and commits
        // nothing.
        EXPECT_EQ(gravada->passos.filter("COMMIT").size(), 1);
        EXPECT_EQ(texto("SELECT GROUP_CONCAT(Quantidade, ' ') FROM (SELECT Quantidade FROM TransacaoProduto WHERE "
                        "TransacaoID = ? ORDER BY TransacaoProdutoID)",
                        id(v)),
                  c.linhas);
    }
    // The next settlement that runs puts every title right again.
    const ResultadoComBaixa r = msAlterar(v);
    EXPECT_TRUE(r.baixa.ok);
    EXPECT_EQ(baixas(v), 3);
}

TEST_F(Pagamentos, PagamentoDoFinanceiroNuncaEApagado)
{
    Venda v = vendaGravada(kCondicaoBanco);
    const long primeiro = numero("SELECT MIN(LancamentoID) FROM Lancamento");
    // The receivables take the form's settlement back and record a payment of their own.
    sql("DELETE FROM LancamentoBaixas WHERE LancamentoID = ?", {qlonglong(primeiro)});
    baixaDoFinanceiro(primeiro, 5);
    sql("UPDATE Lancamento SET SituacaoID = 5 WHERE LancamentoID = ?", {qlonglong(primeiro)});
    // Counts the payment of the receivables only; the two settlements the form made for the other
    // titles are left out.
    EXPECT_EQ(baixasDoFinanceiro(v.cabecalho().transacaoId), 1);

    ASSERT_TRUE(baixarPagamentosCondicao(v).ok);
    EXPECT_EQ(texto("SELECT Descricao FROM LancamentoBaixas WHERE LancamentoID = ?", {qlonglong(primeiro)}),
              "Recebido através do Duplicata Nº 7 - Cliente de São Paulo");
    // The first title keeps its balance of 13.33 - 5 = 8.33 and stays open, while the other two
    // are settled as before.
    EXPECT_EQ(titulos(v), "13.33/5/8.33 13.33/6/0.0 13.34/6/0.0");

    // The id alone selects the title to delete.
    v.pagamento.lancamentoId = primeiro;
    roteiro()
        .esperarMensagem("Esta transação possui parcelas baixadas no financeiro.\r"
                         "Exclua as baixas no Contas a Receber/Pagar antes de continuar.")
        .comIcone(ui::Icone::Critico);
    EXPECT_FALSE(msExcluirPagamento(v).ok);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE LancamentoID = ?", {qlonglong(primeiro)}), 1);
}

TEST_F(Pagamentos, ParcelaDigitadaAlteradaEExcluida)
{
    // Under "- Diversos" the installments are the ones typed.
    Venda v = vendaGravada(kCondicaoDiversos);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento"), 0);
    const struct {
        QDate vencimento;
        double valor;
    } parcelas[] = {{QDate(2024, 2, 20), 10}, {QDate(2024, 3, 1), 10}, {QDate(2024, 4, 1), 20}};
    for (const auto& p : parcelas) {
        v.pagamento = parcela(p.vencimento, p.valor);
        // The duplicate check is a separate call that the test makes before the save, while the id
        // is still unset.
        ASSERT_FALSE(vencimentoDuplicado(v));
        ASSERT_TRUE(msInserirPagamento(v).ok);
    }
    // Overdue before the working date, open on it and after.
    EXPECT_EQ(titulos(v), "10.0/3/10.0 10.0/5/10.0 20.0/5/20.0");
    // Numbers follow the order of typing, which here is also the order of the due dates.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(NumeroParcela, ',') FROM Lancamento"), "1,2,3");

    const long segundo = numero("SELECT LancamentoID FROM Lancamento WHERE DataVencimento = '2024-03-01'");
    v.pagamento = parcela(QDate(2024, 4, 1), 12);
    EXPECT_TRUE(vencimentoDuplicado(v)); // the third falls due then
    // With the id set, the check leaves out the title being edited and compares it with the others
    // only.
    v.pagamento.lancamentoId = segundo;
    v.pagamento.vencimento = QDate(2024, 3, 1);
    EXPECT_FALSE(vencimentoDuplicado(v)); // its own date is no duplicate
    // Moving the date from 2024-03-01 to 2024-02-25 puts it before the working date, so the save
    // also turns the situation from 5 to 3.
    v.pagamento.vencimento = QDate(2024, 2, 25);
    ASSERT_TRUE(msAlterarPagamento(v).ok);
    EXPECT_EQ(titulos(v), "10.0/3/10.0 12.0/3/12.0 20.0/5/20.0");

    const std::optional<PagamentoCarregado> carregado = msMontarPagamento(v.cabecalho().transacaoId, segundo);
    ASSERT_TRUE(carregado);
    EXPECT_TRUE(carregado->editavel());
    EXPECT_EQ(carregado->parcela.numeroDocumento, "NF 7");
    ASSERT_TRUE(msExcluirPagamento(v).ok);
    EXPECT_EQ(titulos(v), "10.0/3/10.0 20.0/5/20.0");
    const QList<LinhaGradePagamento> grade = lerPagamentos(v.cabecalho().transacaoId);
    ASSERT_EQ(grade.size(), 2);
    EXPECT_EQ(grade[0].tipo, "Duplicata");
    EXPECT_EQ(grade[1].situacao, "Em Aberto");
}

TEST_F(Pagamentos, TituloBaixadoNaoSeAltera)
{
    Venda v = vendaGravada(kCondicaoBanco);
    const long primeiro = numero("SELECT MIN(LancamentoID) FROM Lancamento");
    const std::optional<PagamentoCarregado> carregado = msMontarPagamento(v.cabecalho().transacaoId, primeiro);
    ASSERT_TRUE(carregado);
    // A settled title can still be loaded for display; editavel() tells the window not to offer
    // changes.
    EXPECT_FALSE(carregado->editavel());
    v.pagamento = carregado->parcela;
    v.pagamento.valor = 99;
    // The window offers no change of it; the save itself leaves a settled title as it is.
    EXPECT_TRUE(msAlterarPagamento(v).ok);
    EXPECT_EQ(titulos(v), "13.33/6/0.0 13.33/6/0.0 13.34/6/0.0");
}

} // namespace
} // namespace transacoes::teste

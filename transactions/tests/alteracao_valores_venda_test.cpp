// The overall value change (F12) of a stored transaction: every line's unit value, its
// taxes, the header totals and the installments in one database transaction.
#include "transactions/alteracao_valores_venda.h"
#include "transactions/cabecalho_venda.h"
#include "transactions/linha_produto_venda.h"
#include "transactions/tests/venda_teste.h"

namespace transacoes::teste {
namespace {

// Checks msAlterarValores on sales stored through the normal insert functions. gravada stores a
// header and its lines, alteracao turns a typed percentage into the options, and the tests compare
// the rewritten rows with fixed amounts or with a second sale entered directly at the new prices.
// One test makes a statement fail midway and expects both the database and the document in memory
// to stay as they were. SetUp adds two products, one with IPI and one without, so both tax paths
// are covered.
inline constexpr long kCaneta = 3; // 19,99, no IPI
inline constexpr long kMotor = 4;  // 100,00 with 10% IPI

class AlteracaoValoresTeste : public TesteVenda {
protected:
    void SetUp() override
    {
        TesteVenda::SetUp();
        dados->produto(kCaneta, "P3", "Caneta esferográfica", 19.99, 0, "000");
        dados->produto(kMotor, "P4", "Motor elétrico", 100, 10, "000");
    }
    // The header is stored first because the lines belong to its transaction. EXPECT is used since
    // ASSERT cannot return from a function that yields a value, so a failed insert is reported but
    // the helper goes on.
    Venda gravada(std::initializer_list<std::pair<long, double>> linhas, long pessoa = 0)
    {
        Venda v = venda(1, pessoa);
        EXPECT_TRUE(msInserir(v).ok);
        for (const auto& [produto, quantidade] : linhas) {
            linha(v, produto, quantidade);
            EXPECT_TRUE(msInserirProduto(v).ok);
        }
        return v;
    }
    QVariantList id(const Venda& v) const { return {qlonglong(v.cabecalho().transacaoId)}; }
    // Joins the line's values into one string so that two sales can be compared at once. It
    // expects one line per product in the sale, and a NULL in any column would make the whole
    // result NULL.
    QString colunas(const Venda& v, long produto)
    {
        return texto("SELECT ValorUnitario || '|' || ValorTotal || '|' || ValorBaseCalculoICMS || '|' || ValorICMS || "
                     "'|' || ValorBaseCalculoIPI || '|' || ValorIPI FROM TransacaoProduto WHERE TransacaoID = ? AND "
                     "ProdutoID = ?",
                     {qlonglong(v.cabecalho().transacaoId), qlonglong(produto)});
    }
    // The direction does not come from the text: acrescimo decides between increase and discount,
    // while a leading plus only sets percentualComMais.
    static AlteracaoValores alteracao(const char* texto, bool acrescimo)
    {
        AlteracaoValores a;
        EXPECT_TRUE(lerPercentualAlteracao(QString::fromUtf8(texto), a));
        a.acrescimo = acrescimo;
        return a;
    }
};

TEST_F(AlteracaoValoresTeste, DescontoGeralTaxaComoALinhaGravadaNoNovoValor)
{
    Venda v = gravada({{kCaneta, 3}, {kMotor, 1}});
    // Recording starts after the sale is stored, so the BEGIN and COMMIT counted below belong to
    // the change alone.
    auto& passos = gravarPassos().passos;
    const ResultadoComBaixa r = msAlterarValores(v.documento, alteracao("10", false), 1);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(passos.filter(QStringLiteral("BEGIN")).size(), 1);
    EXPECT_EQ(passos.filter(QStringLiteral("COMMIT")).size(), 1);
    EXPECT_TRUE(passos.filter(QStringLiteral("ROLLBACK")).isEmpty());
    // 19.99 less 10% is 17.991, stored as 17.99, and the total is 3 x 17.99 = 53.97. Filtering by
    // product alone works here because the comparison sale has not been stored yet.
    EXPECT_DOUBLE_EQ(real("SELECT ValorUnitario FROM TransacaoProduto WHERE ProdutoID = ?", {qlonglong(kCaneta)}),
                     17.99);
    EXPECT_DOUBLE_EQ(real("SELECT ValorTotal FROM TransacaoProduto WHERE ProdutoID = ?", {qlonglong(kCaneta)}), 53.97);
    EXPECT_DOUBLE_EQ(real("SELECT PercentualDescontoConcedido FROM TransacaoProduto WHERE ProdutoID = ?",
                          {qlonglong(kCaneta)}),
                     10);
    const QString caneta = colunas(v, kCaneta), motor = colunas(v, kMotor);

    // The same lines entered at the new values carry the same taxes.
    Venda direta = venda(1);
    ASSERT_TRUE(msInserir(direta).ok);
    for (const auto& [produto, quantidade, unitario] : {std::tuple{kCaneta, 3.0, 17.99}, {kMotor, 1.0, 90.0}}) {
        linha(direta, produto, quantidade, unitario);
        ASSERT_TRUE(msInserirProduto(direta).ok);
    }
    EXPECT_EQ(caneta, colunas(direta, kCaneta));
    EXPECT_EQ(motor, colunas(direta, kMotor));
    for (const char* coluna : {"ValorTotalProdutos", "ValorTotalICMS", "ValorTotalIPI", "ValorTotalTransacao"}) {
        const QString sql = QStringLiteral("SELECT %1 FROM Transacao WHERE TransacaoID = ?").arg(QLatin1String(coluna));
        EXPECT_DOUBLE_EQ(real(sql, id(v)), real(sql, id(direta))) << coluna;
    }
    EXPECT_DOUBLE_EQ(v.cabecalho().totais.produtos, 53.97 + 90);
    // However the division into installments rounds, their sum must equal the new header total.
    EXPECT_DOUBLE_EQ(real("SELECT SUM(ValorOriginal) FROM Lancamento WHERE TransacaoID = ?", id(v)),
                     real("SELECT ValorTotalTransacao FROM Transacao WHERE TransacaoID = ?", id(v)));
    // The caller's document is updated too, not just the database.
    EXPECT_DOUBLE_EQ(v.documento.produtos.first().valorUnitario, 17.99);
}

TEST_F(AlteracaoValoresTeste, AcrescimoLinhaSemICMSEConsumidorFinal)
{
    // The first two cases reach the same price and the total 3 x 21.99 = 65.97; they differ in the
    // percentage stored on the line, 0 when the text has a plus and 10 when it has none. The third
    // keeps the price and only turns on consumidorFinal.
    struct Caso {
        const char* texto;
        bool acrescimo;
        bool consumidorFinal;
        long produto;
        double unitario, total, concedido;
    } casos[] = {
        {"+10", true, false, kCaneta, 21.99, 65.97, 0}, // 21,989 with two decimals for unit values
        {"10", true, false, kCaneta, 21.99, 65.97, 10},
        {"0", false, true, kMotor, 100, 100, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        // Each case stores its own sale, so the queries below must filter by transaction.
        Venda v = gravada({{c.produto, c.produto == kCaneta ? 3.0 : 1.0}});
        AlteracaoValores a = alteracao(c.texto, c.acrescimo);
        a.consumidorFinal = c.consumidorFinal;
        ASSERT_TRUE(msAlterarValores(v.documento, a, 1).ok);
        const QVariantList linha{qlonglong(v.cabecalho().transacaoId)};
        EXPECT_DOUBLE_EQ(real("SELECT ValorUnitario FROM TransacaoProduto WHERE TransacaoID = ?", linha), c.unitario);
        EXPECT_DOUBLE_EQ(real("SELECT ValorTotal FROM TransacaoProduto WHERE TransacaoID = ?", linha), c.total);
        EXPECT_DOUBLE_EQ(real("SELECT PercentualDescontoConcedido FROM TransacaoProduto WHERE TransacaoID = ?", linha),
                         c.concedido);
        if (c.consumidorFinal) {
            // 100,00 with 10% IPI: the ICMS base takes the IPI.
            EXPECT_DOUBLE_EQ(real("SELECT ValorIPI FROM TransacaoProduto WHERE TransacaoID = ?", linha), 10);
            EXPECT_DOUBLE_EQ(real("SELECT ValorBaseCalculoICMS FROM TransacaoProduto WHERE TransacaoID = ?", linha),
                             110);
        }
    }

    // A line without an ICMS rate ends with neither base nor ICMS.
    Venda v = gravada({{kCaneta, 3}});
    // Leftover amounts are planted so that the zeros below prove the change clears them. The
    // update has no filter and also reaches the sales of the loop, but only this sale is checked
    // afterwards.
    sql("UPDATE TransacaoProduto SET ValorAliquotaICMS = 0, ValorBaseCalculoICMS = 50, ValorICMS = 9");
    ASSERT_TRUE(msAlterarValores(v.documento, alteracao("5", false), 1).ok);
    EXPECT_EQ(texto("SELECT ValorBaseCalculoICMS || '|' || ValorICMS FROM TransacaoProduto WHERE TransacaoID = ?",
                    id(v)),
              "0.0|0.0");
}

TEST_F(AlteracaoValoresTeste, ReducaoDoClienteVenceADoProduto)
{
    // Both products get a 50% reduction of the ICMS base, and only the motor also gets a 20%
    // reduction for the client.
    sql("UPDATE Produto SET DescontoBaseICMS = 50 WHERE ProdutoID IN (?, ?)", {qlonglong(kCaneta), qlonglong(kMotor)});
    sql("INSERT INTO DescontoClienteProdutoBaseICMS (DesconClienteProdutoBaseICMSID, ClienteID, ProdutoID, "
        "PercentualDesconto) VALUES (1, ?, ?, 20)",
        {qlonglong(kCliente), qlonglong(kMotor)});
    Venda v = gravada({{kCaneta, 1}, {kMotor, 1}});
    // A change of 0% keeps the prices and still recalculates the taxes, so only the reductions can
    // move the bases.
    ASSERT_TRUE(msAlterarValores(v.documento, alteracao("0", false), 1).ok);
    const double aliquota =
        real("SELECT ValorAliquotaICMS FROM TransacaoProduto WHERE ProdutoID = ?", {qlonglong(kMotor)});
    // A line without a rate ends with a zero base, so the 80 expected below needs a rate above
    // zero.
    ASSERT_GT(aliquota, 0);
    const QString base = QStringLiteral("SELECT ValorBaseCalculoICMS FROM TransacaoProduto WHERE ProdutoID = ?");
    // 100 less the client's 20% gives 80; the product's 50% would give 50, and both together 40.
    // The pen has no client row, so its half applies: 9.995, rounded to 10.00.
    EXPECT_DOUBLE_EQ(real(base, {qlonglong(kMotor)}), 80);
    EXPECT_DOUBLE_EQ(real(base, {qlonglong(kCaneta)}), 10.0); // 19,99 less half, to the cent
}

TEST_F(AlteracaoValoresTeste, DescontoEspecialDaLinhaFica)
{
    Venda v = gravada({{kCaneta, 3}});
    // Written to the row only, so v.documento does not know of it. The change must neither clear
    // it nor scale it to 4.05.
    sql("UPDATE TransacaoProduto SET ValorDesconto = 4.5");
    ASSERT_TRUE(msAlterarValores(v.documento, alteracao("10", false), 1).ok);
    EXPECT_DOUBLE_EQ(real("SELECT ValorDesconto FROM TransacaoProduto"), 4.5);
}

TEST_F(AlteracaoValoresTeste, FalhaNumaLinhaNaoDeixaNadaMudado)
{
    Venda v = gravada({{kCaneta, 3}, {kMotor, 1}});
    const QString antes = texto("SELECT GROUP_CONCAT(ValorUnitario || ':' || ValorICMS, ' ') FROM TransacaoProduto");
    const double total = real("SELECT ValorTotalTransacao FROM Transacao WHERE TransacaoID = ?", id(v));
    ConexaoGravada& g = gravarPassos();
    // Keeps counting through the second call below, so it equals 2 just once and the hook cannot
    // arm again.
    int linhas = 0;
    // The failure is armed only when the second line's update is about to run. The first line has
    // been rewritten by then, which gives the rollback something to undo.
    g.antes = [&](const QString& s, db::Conexao&) {
        if (s.startsWith(QLatin1String("UPDATE TransacaoProduto SET ProdutoID")) && ++linhas == 2)
            g.falharEm = QStringLiteral("UPDATE TransacaoProduto");
    };
    roteiro().esperarMensagemContendo("Informe o seguinte erro para a Vantorel");
    const ResultadoComBaixa r = msAlterarValores(v.documento, alteracao("10", false), 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, "Erro na gravação do registro.");
    EXPECT_EQ(g.passos.filter(QStringLiteral("ROLLBACK")).size(), 1);
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(ValorUnitario || ':' || ValorICMS, ' ') FROM TransacaoProduto"), antes);
    EXPECT_DOUBLE_EQ(real("SELECT ValorTotalTransacao FROM Transacao WHERE TransacaoID = ?", id(v)), total);
    // The document must not run ahead of the database: after a rollback it still holds the old
    // price.
    EXPECT_DOUBLE_EQ(v.documento.produtos.first().valorUnitario, 19.99);

    // Another unit's transaction is not touched.
    janela.unidade = -2;
    EXPECT_FALSE(msAlterarValores(v.documento, alteracao("10", false), 1).ok);
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(ValorUnitario || ':' || ValorICMS, ' ') FROM TransacaoProduto"), antes);
}

TEST_F(AlteracaoValoresTeste, PercentualDigitado)
{
    AlteracaoValores a;
    EXPECT_TRUE(lerPercentualAlteracao(QStringLiteral("12,5"), a));
    EXPECT_DOUBLE_EQ(a.percentual, 12.5);
    EXPECT_FALSE(a.percentualComMais);
    // Surrounding spaces are accepted, and the plus is remembered in percentualComMais.
    EXPECT_TRUE(lerPercentualAlteracao(QStringLiteral(" +7 "), a));
    EXPECT_TRUE(a.percentualComMais);
    EXPECT_FALSE(lerPercentualAlteracao(QStringLiteral("dez"), a));
    a = {};
    // The discount comes back already rounded, 17.991 as 17.99, while the increase comes back
    // unrounded as 21.989; the 21.99 of the earlier cases appears only in the stored line.
    EXPECT_DOUBLE_EQ(novoValorUnitario(19.99, a = {10, false, false, false}), 17.99);
    EXPECT_NEAR(novoValorUnitario(19.99, a = {10, true, false, false}), 21.989, 1e-9);
}

} // namespace
} // namespace transacoes::teste

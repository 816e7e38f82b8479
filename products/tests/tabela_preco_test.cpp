// Price tables: their prices per product, variant and service, their names, the copy
// of a table into another and the deletion of a table.
#include "products/tests/apoio_teste.h"

#include "common/execucao.h"
#include "products/grupo_tabela_preco.h"
#include "products/tabela_preco.h"
#include "schema/fixture/exemplos_teste.h"

using namespace produtos;
using namespace produtos::teste;

namespace {

// These keys must match the rows SetUp inserts: 1 and 2 are the price tables 'Varejo' and
// 'Atacado', 30 is the service 'Bainha'. Some queries in the duplication test write the literal 2
// instead of kAtacado, so a changed key has to be changed there too.
constexpr long kVarejo = 1;
constexpr long kAtacado = 2;
constexpr long kServico = 30;

// Each test starts with two products, one service and three price tables that hold no prices yet.
// Tests build a price with preco, store it with gravar, and then compare what the product code
// returns with what plain SQL finds in TabelaPreco, so a wrong write cannot hide behind an equally
// wrong read.
class TabelasPreco : public TesteProdutos {
protected:
    // The inserts refer to unit 7, cost centre 1 and unit of measure 1 without creating them, and
    // criarProduto comes from the base class, so the base set-up has to come first.
    void SetUp() override
    {
        TesteProdutos::SetUp();
        camisa = criarProduto(QStringLiteral("Camisa Goiânia"), QStringLiteral("CA"));
        calca = criarProduto(QStringLiteral("Calça São Paulo"), QStringLiteral("CL"));
        // Both variants belong to camisa; calca gets none. That difference is what temGrade
        // reports, and it lets the tests compare a price for one variant with a price for a whole
        // product.
        sql("INSERT INTO ProdutoGrade (UnidadeOperacionalID, ProdutoGradeID, ProdutoID, Codigo, Descricao, "
            "ValorUnitario) VALUES "
            "(7, 10, ?, 'A', 'Azul', 50), (7, 11, ?, 'V', 'Verde', 55)",
            {qlonglong(camisa), qlonglong(camisa)});
        sql("INSERT INTO Servico (ServicoID, Codigo, Descricao, UnidadeMedidaID, ValorReais, UnidadeOperacionalID, "
            "CentroCustoID) "
            "VALUES (?, 'S1', 'Bainha', 1, 8, 7, 1)",
            {qlonglong(kServico)});
        // The negative key makes -1 a fixed table, which the writers refuse to rename or delete.
        // The highest key here is 2, which is why the first table created by a test is expected to
        // get key 3.
        sql("INSERT INTO GrupoTabelaPreco (GrupoTabelaPrecoID, Descricao) VALUES (1, 'Varejo'), (2, 'Atacado'), (-1, "
            "'Padrão')");
    }
    // The value stays text, as a user would type it, with a comma as the decimal mark; turning it
    // into a number is left to gravarPreco. The key of the row is not set, so the result describes
    // a new price; a test that edits a row fills in id itself.
    PrecoTabela preco(long tabela, long item, const QString& valor, std::optional<long> variante = std::nullopt)
    {
        PrecoTabela p;
        p.tabelaID = tabela;
        p.itemID = item;
        // A placeholder: consistirPreco refuses an empty item text, while the item itself is
        // identified by itemID.
        p.item = QStringLiteral("item");
        p.varianteID = variante;
        p.valor = valor;
        return p;
    }
    // The price is taken by value because gravarPreco puts the key of the stored row into it; the
    // caller's copy keeps its own id and the new key comes back as the result. A failed write
    // marks the test as failed but does not stop it.
    long gravar(Secao s, PrecoTabela p)
    {
        EXPECT_EQ(gravarPreco(s, p, 1), kSqlExecutado);
        return p.id;
    }
    long linhas(long tabela)
    {
        return numero("SELECT COUNT(*) FROM TabelaPreco WHERE GrupoTabelaPrecoID = ?", {qlonglong(tabela)});
    }
    // A client whose default price table is the given one. With nullopt the column is NULL, the
    // case of a client that must not hold back the deletion of a table.
    void cliente(long id, std::optional<long> tabela)
    {
        schema::teste::inserirPessoa(conexao(), {.id = id, .nome = QStringLiteral("Cliente"), .situacao = 1});
        sql("INSERT INTO PessoaCliente (UnidadeOperacionalID, CentroCustoID, PessoaID, DescontoPadrao, "
            "DescontoPadraoBaseICMS, "
            "DescontoPadraoBaseIPI, GrupoTabelaPrecoID) VALUES (7, 1, ?, 0, 0, 0, ?)",
            {qlonglong(id), idOuNulo(tabela)});
    }
    // An invalid QVariant is bound as SQL NULL; binding 0 instead would make the client point at a
    // table with key 0.
    static QVariant idOuNulo(std::optional<long> v) { return v ? QVariant(qlonglong(*v)) : QVariant(); }
    long camisa = 0, calca = 0;
};

TEST_F(TabelasPreco, ListasDosProdutosEServicos)
{
    // The comma is the decimal mark and the stored price has two places: 52,499 becomes 52.50,
    // checked below.
    gravar(Secao::Produtos, preco(kVarejo, camisa, QStringLiteral("52,499"), 11));
    gravar(Secao::Produtos, preco(kVarejo, calca, QStringLiteral("80")));
    gravar(Secao::Servicos, preco(kVarejo, kServico, QString()));
    // A price in the other table, which must stay out of the Varejo list: without the filter by
    // table the list would have three rows.
    gravar(Secao::Produtos, preco(kAtacado, calca, QStringLiteral("70")));

    const auto produtos = listarPrecosProdutos(kVarejo);
    ASSERT_EQ(produtos.size(), 2);
    EXPECT_EQ(produtos[0].codigo, QStringLiteral("CA")); // by code
    EXPECT_EQ(produtos[0].variante, QStringLiteral("VERDE"));
    EXPECT_EQ(produtos[0].varianteID, 11);
    EXPECT_EQ(produtos[0].valor, 52.5);
    EXPECT_EQ(produtos[1].descricao, QStringLiteral("Calça São Paulo"));
    EXPECT_TRUE(produtos[1].variante.isEmpty());
    // The row has no variant; the list reports that as key 0 and an empty name, so a reader needs
    // no separate test for null.
    EXPECT_EQ(produtos[1].varianteID, 0);

    const auto servicos = listarPrecosServicos(kVarejo);
    ASSERT_EQ(servicos.size(), 1);
    EXPECT_EQ(servicos[0].valor, 0); // an empty value is stored as 0
    EXPECT_EQ(servicos[0].unidade, QStringLiteral("Peça"));
    // A single service price leaves ProdutoID as NULL. The copy of a whole table behaves
    // differently and stores 0 there, so queries on TabelaPreco have to expect both forms.
    EXPECT_TRUE(
        schema::teste::celula(conexao(), "SELECT ProdutoID FROM TabelaPreco WHERE ServicoID = ?", {qlonglong(kServico)})
            .isNull());
    // A service without a valid unit is not listed.
    sql("INSERT INTO Servico (ServicoID, Codigo, Descricao, ValorReais, UnidadeOperacionalID, CentroCustoID) "
        "VALUES (31, 'S2', 'Barra', 5, 7, 1)");
    // The write itself succeeds, so the table now has two service prices; the list still returns
    // one because it leaves out the service whose unit is missing.
    gravar(Secao::Servicos, preco(kVarejo, 31, QStringLiteral("6")));
    EXPECT_EQ(listarPrecosServicos(kVarejo).size(), 1);
    EXPECT_TRUE(listarPrecosProdutos(-1).isEmpty());
}

TEST_F(TabelasPreco, ItensLidosPorChaveOuCodigo)
{
    // Key 0 means the product is looked up by its code, and the blanks around the code are trimmed
    // first.
    const auto porCodigo = lerProdutoPreco(0, QStringLiteral(" CA "));
    ASSERT_TRUE(porCodigo);
    EXPECT_EQ(porCodigo->id, camisa);
    EXPECT_TRUE(porCodigo->temGrade);
    // With a key given, the empty code plays no part in the search.
    EXPECT_FALSE(lerProdutoPreco(calca, {})->temGrade);
    // "C" begins both product codes, CA and CL, so finding nothing shows that the code must match
    // in full.
    EXPECT_FALSE(lerProdutoPreco(0, QStringLiteral("C")));
    const auto servico = lerServicoPreco(0, QStringLiteral("S1"));
    ASSERT_TRUE(servico);
    EXPECT_EQ(servico->valor, 8);
    EXPECT_EQ(servico->unidade, QStringLiteral("Peça"));
}

// Which rows a new price clashes with, in one table.
TEST_F(TabelasPreco, UnicidadeDosPrecos)
{
    gravar(Secao::Produtos, preco(kVarejo, camisa, QStringLiteral("50"), 10));
    const long calcaVarejo = gravar(Secao::Produtos, preco(kVarejo, calca, QStringLiteral("80")));
    gravar(Secao::Servicos, preco(kVarejo, kServico, QStringLiteral("9")));
    // The rule is not symmetric. A price for the whole product clashes with any row of that
    // product in the table, even one for a variant. A price for a variant clashes with the same
    // variant, and not with the whole product: calca with variant 10 is accepted beside its
    // whole-product price. Rows of another table do not count.
    struct Caso {
        const char* descricao;
        Secao secao;
        PrecoTabela preco;
        bool duplicado;
    } casos[] = {
        {"a mesma variante", Secao::Produtos, preco(kVarejo, camisa, "1", 10), true},
        {"outra variante", Secao::Produtos, preco(kVarejo, camisa, "1", 11), false},
        {"o produto inteiro, com uma variante já na tabela", Secao::Produtos, preco(kVarejo, camisa, "1"), true},
        {"uma variante do produto inteiro já na tabela", Secao::Produtos, preco(kVarejo, calca, "1", 10), false},
        {"o mesmo produto em outra tabela", Secao::Produtos, preco(kAtacado, calca, "1"), false},
        {"o mesmo serviço", Secao::Servicos, preco(kVarejo, kServico, "1"), true},
        {"o serviço em outra tabela", Secao::Servicos, preco(kAtacado, kServico, "1"), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        const auto falha = verificarDuplicidadePreco(c.secao, c.preco);
        EXPECT_EQ(falha.has_value(), c.duplicado);
        if (falha) {
            EXPECT_EQ(falha->mensagem, kRegistroExistente);
        }
    }
    // The row under edit is no duplicate of itself; the update keeps its table.
    PrecoTabela mesmo = preco(kVarejo, calca, QStringLiteral("85"));
    // With its own key set, the row is left out of the search; without it, this whole-product
    // price would clash with the stored one.
    mesmo.id = calcaVarejo;
    EXPECT_FALSE(verificarDuplicidadePreco(Secao::Produtos, mesmo));
    ASSERT_EQ(gravarPreco(Secao::Produtos, mesmo, 1), kSqlExecutado);
    EXPECT_EQ(numero("SELECT GrupoTabelaPrecoID FROM TabelaPreco WHERE TabelaPrecoID = ?", {qlonglong(calcaVarejo)}),
              kVarejo);
    EXPECT_EQ(valor("SELECT ValorVenda FROM TabelaPreco WHERE TabelaPrecoID = ?", {qlonglong(calcaVarejo)}), 85);
}

// A row of one table left under edit while another table is chosen: the save goes into the
// chosen table, never over the other table's price.
TEST_F(TabelasPreco, GravacaoSoNaTabelaEscolhida)
{
    const long calcaVarejo = gravar(Secao::Produtos, preco(kVarejo, calca, QStringLiteral("80")));
    const long servicoVarejo = gravar(Secao::Servicos, preco(kVarejo, kServico, QStringLiteral("8")));
    // coluna names the key column that holds the item in TabelaPreco, since products and services
    // share that table but use different columns.
    struct Caso {
        const char* descricao;
        Secao secao;
        long linhaVarejo;
        const char* coluna;
        long item;
    } casos[] = {
        {"produto", Secao::Produtos, calcaVarejo, "ProdutoID", calca},
        {"serviço", Secao::Servicos, servicoVarejo, "ServicoID", kServico},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        PrecoTabela p = preco(kAtacado, c.item, QStringLiteral("6"));
        // The id belongs to a Varejo row while tabelaID says Atacado. No row has both, so the save
        // must insert a new one and replace p.id with its key.
        p.id = c.linhaVarejo;
        ASSERT_EQ(gravarPreco(c.secao, p, 1), kSqlExecutado);
        EXPECT_NE(p.id, c.linhaVarejo);
        // A column name cannot be a bound parameter, so it is put into the text from the fixed
        // list above; the values are still bound.
        EXPECT_EQ(valor(QStringLiteral("SELECT ValorVenda FROM TabelaPreco WHERE GrupoTabelaPrecoID = ? AND %1 = ?")
                            .arg(QLatin1String(c.coluna)),
                        {qlonglong(kAtacado), qlonglong(c.item)}),
                  6);
    }
    // The Varejo prices keep 80 and 8, and each table ends with one product row and one service
    // row: nothing was moved or overwritten.
    EXPECT_EQ(valor("SELECT ValorVenda FROM TabelaPreco WHERE TabelaPrecoID = ?", {qlonglong(calcaVarejo)}), 80);
    EXPECT_EQ(valor("SELECT ValorVenda FROM TabelaPreco WHERE TabelaPrecoID = ?", {qlonglong(servicoVarejo)}), 8);
    EXPECT_EQ(linhas(kVarejo), 2);
    EXPECT_EQ(linhas(kAtacado), 2);
}

TEST_F(TabelasPreco, ChecagensDasSecoes)
{
    // One record is repaired step by step, which also fixes the order of the checks: item text
    // present, its length, item chosen from the list, then the value. A change in that order makes
    // another message come first.
    PrecoTabela p = preco(kVarejo, camisa, QStringLiteral("10"));
    p.item.clear();
    EXPECT_EQ(consistirPreco(Secao::Produtos, p)->mensagem,
              QStringLiteral("O campo \"Referência\" precisa ser informado."));
    // One character over the limit of 100.
    p.item = QString(101, QLatin1Char('x'));
    EXPECT_EQ(consistirPreco(Secao::Produtos, p)->mensagem,
              QStringLiteral("O campo Referência deve conter até 100 caracteres."));
    p.item = QStringLiteral("Camisa digitada");
    // Text without a key is what remains when the user types a name but picks nothing from the
    // list.
    p.itemID.reset();
    EXPECT_EQ(consistirPreco(Secao::Produtos, p)->mensagem,
              QStringLiteral("O campo \"Referência\" precisa ser escolhido na lista."));
    p.itemID = camisa;
    p.valor = QStringLiteral("dez");
    EXPECT_EQ(consistirPreco(Secao::Produtos, p)->campo, QStringLiteral("txtValorProduto"));
    p.valor = QStringLiteral("10,5");
    EXPECT_FALSE(consistirPreco(Secao::Produtos, p));

    // An empty value passes for a service, in line with the list test, where it is stored as 0.
    PrecoTabela s = preco(kVarejo, kServico, QString());
    EXPECT_FALSE(consistirPreco(Secao::Servicos, s));
    s.itemID.reset();
    EXPECT_EQ(consistirPreco(Secao::Servicos, s)->campo, QStringLiteral("cmbServico"));
}

TEST_F(TabelasPreco, NomesUnicosAparadosERenomeados)
{
    EXPECT_EQ(consistirNomeTabelaPreco(QStringLiteral("  "))->mensagem,
              QStringLiteral("O campo \"Descrição\" precisa ser informado."));
    EXPECT_EQ(consistirNomeTabelaPreco(QString(31, QLatin1Char('a')))->mensagem,
              QStringLiteral("O campo Descrição deve conter até 30 caracteres."));
    EXPECT_FALSE(consistirNomeTabelaPreco(QStringLiteral(" Promoção de Goiânia ")));

    // Key 0 asks for a new table and the writer returns the new key in the same variable. The
    // second call passes that key, 3, and therefore renames the table instead of adding one.
    long nova = 0;
    ASSERT_TRUE(gravarTabelaPreco(nova, QStringLiteral("  Promoção  "), 1).ok);
    EXPECT_EQ(nova, 3);
    EXPECT_EQ(*lerNomeTabelaPreco(nova), QStringLiteral("Promoção"));
    // With key 0 every existing name counts. With a real key the table's own row is left out, so
    // Atacado may keep its name while table 3 may not take it.
    EXPECT_EQ(verificarDuplicidadeTabelaPreco(0, QStringLiteral(" Atacado "))->mensagem, kRegistroExistente);
    EXPECT_TRUE(verificarDuplicidadeTabelaPreco(nova, QStringLiteral("Atacado")));
    EXPECT_FALSE(verificarDuplicidadeTabelaPreco(kAtacado, QStringLiteral("Atacado")));
    ASSERT_TRUE(gravarTabelaPreco(nova, QStringLiteral("Promoção de Natal"), 1).ok);
    EXPECT_EQ(*lerNomeTabelaPreco(3), QStringLiteral("Promoção de Natal"));
    EXPECT_FALSE(lerNomeTabelaPreco(99));
}

// Every row copied, nulls as 0 and variants kept; a second copy doubles the rows.
TEST_F(TabelasPreco, DuplicacaoCopiaTodasAsLinhas)
{
    gravar(Secao::Produtos, preco(kVarejo, camisa, QStringLiteral("50"), 10));
    gravar(Secao::Produtos, preco(kVarejo, calca, QStringLiteral("80,555")));
    gravar(Secao::Servicos, preco(kVarejo, kServico, QStringLiteral("9")));
    gravar(Secao::Produtos, preco(kAtacado, calca, QStringLiteral("70")));

    // Atacado already holds one price and receives the three of Varejo: 1 + 3 = 4. The copy adds
    // and does not replace, so the second one gives 4 + 3 = 7.
    ASSERT_TRUE(duplicarTabelaPreco(kVarejo, kAtacado, 1));
    EXPECT_EQ(linhas(kAtacado), 4);
    EXPECT_EQ(linhas(kVarejo), 3);
    EXPECT_EQ(numero("SELECT ProdutoID FROM TabelaPreco WHERE GrupoTabelaPrecoID = 2 AND ServicoID = ?",
                     {qlonglong(kServico)}),
              0);
    // The cell is read directly to prove that the copy stored a real 0 and did not leave NULL.
    EXPECT_FALSE(
        schema::teste::celula(conexao(),
                              "SELECT ProdutoID FROM TabelaPreco WHERE GrupoTabelaPrecoID = 2 AND ServicoID = ?",
                              {qlonglong(kServico)})
            .isNull());
    EXPECT_EQ(numero("SELECT ServicoID FROM TabelaPreco WHERE GrupoTabelaPrecoID = 2 AND ProdutoGradeID = 10"), 0);
    EXPECT_EQ(valor("SELECT ValorVenda FROM TabelaPreco WHERE GrupoTabelaPrecoID = 2 AND ProdutoGradeID = 10"), 50);
    // A missing variant stays NULL in the copy, unlike a missing item key. The two rows are the
    // earlier price of 70 and the copied one.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TabelaPreco WHERE GrupoTabelaPrecoID = 2 AND ProdutoID = ? AND "
                     "ProdutoGradeID IS NULL",
                     {qlonglong(calca)}),
              2);

    ASSERT_TRUE(duplicarTabelaPreco(kVarejo, kAtacado, 1));
    EXPECT_EQ(linhas(kAtacado), 7);
}

TEST_F(TabelasPreco, DuplicacaoQueFalhaNoMeioNaoDeixaNada)
{
    // The order of the set-up matters: the index can be created because the product rows written
    // one by one hold NULL in ServicoID, and a unique index accepts repeated NULLs. Their copies
    // would both be (2, 0), so the failure comes after the copying has begun.
    gravar(Secao::Produtos, preco(kVarejo, camisa, QStringLiteral("50"), 10));
    gravar(Secao::Produtos, preco(kVarejo, calca, QStringLiteral("80")));
    gravar(Secao::Servicos, preco(kVarejo, kServico, QStringLiteral("9")));
    // Copied rows of products carry ServicoID 0: the second one clashes with the first.
    sql("CREATE UNIQUE INDEX UmPorServico ON TabelaPreco (GrupoTabelaPrecoID, ServicoID)");
    roteiro().esperarMensagemContendo(QStringLiteral("Informe o seguinte erro"));
    EXPECT_FALSE(duplicarTabelaPreco(kVarejo, kAtacado, 1));
    // The index goes before the counts, which then show an empty target and an untouched source:
    // the whole copy is undone, not just the refused row.
    sql("DROP INDEX UmPorServico ON TabelaPreco");
    EXPECT_EQ(linhas(kAtacado), 0);
    EXPECT_EQ(linhas(kVarejo), 3);

    // A refused permission copies nothing either.
    roteiro().esperarMensagemContendo(QStringLiteral("não permitida"));
    // The last argument is the permission: 0 refuses the copy and shows a message, where the calls
    // above pass 1.
    EXPECT_FALSE(duplicarTabelaPreco(kVarejo, kAtacado, 0));
    EXPECT_EQ(linhas(kAtacado), 0);
}

TEST_F(TabelasPreco, ChecagensDaDuplicacao)
{
    // An empty source is reported first, then an empty target. The field name tells the form which
    // of its two boxes to point at.
    EXPECT_EQ(consistirDuplicacaoTabelaPreco({}, std::nullopt, QStringLiteral("Atacado"), kAtacado)->campo,
              QStringLiteral("cmbDescricao"));
    EXPECT_EQ(consistirDuplicacaoTabelaPreco(QStringLiteral("Varejo"), kVarejo, {}, std::nullopt)->campo,
              QStringLiteral("cmbDescricaoDestino"));
    // The name was typed but has no key, so the message asks for a choice from the list instead of
    // saying that the field is empty.
    EXPECT_EQ(consistirDuplicacaoTabelaPreco(QStringLiteral("Varejo"), kVarejo, QStringLiteral("Outra"), std::nullopt)
                  ->mensagem,
              QStringLiteral("O campo \"Descrição\" precisa ser escolhido na lista."));
    const auto mesma =
        consistirDuplicacaoTabelaPreco(QStringLiteral("Varejo"), kVarejo, QStringLiteral("Varejo"), kVarejo);
    ASSERT_TRUE(mesma);
    EXPECT_EQ(mesma->mensagem, kTabelaDestinoIgual);
    EXPECT_EQ(mesma->rotulo, QStringLiteral("lblDescricaoDestino"));
    EXPECT_FALSE(consistirDuplicacaoTabelaPreco(QStringLiteral("Varejo"), kVarejo, QStringLiteral("Atacado"), kAtacado));
}

TEST_F(TabelasPreco, ExclusaoLevaOsPrecosESoDeTabelaSemClientes)
{
    gravar(Secao::Produtos, preco(kVarejo, camisa, QStringLiteral("50"), 10));
    gravar(Secao::Servicos, preco(kVarejo, kServico, QStringLiteral("9")));
    gravar(Secao::Produtos, preco(kAtacado, calca, QStringLiteral("70")));
    cliente(100, kAtacado);
    // This client has no default table and must not count as a user of one.
    cliente(101, std::nullopt);

    ASSERT_TRUE(excluirTabelaPreco(kVarejo, 1));
    EXPECT_FALSE(lerNomeTabelaPreco(kVarejo));
    EXPECT_EQ(linhas(kVarejo), 0);

    // A client's default table stays, with its prices.
    const comum::Resultado emUso = excluirTabelaPreco(kAtacado, 1);
    EXPECT_EQ(emUso.mensagem, kTabelaPrecoEmUso);
    EXPECT_EQ(emUso.caixa, comum::Caixa::Aviso);
    EXPECT_TRUE(lerNomeTabelaPreco(kAtacado));
    EXPECT_EQ(linhas(kAtacado), 1);
    // Once no client points at the table, the same call succeeds, which shows that the client was
    // the one obstacle.
    sql("UPDATE PessoaCliente SET GrupoTabelaPrecoID = NULL WHERE PessoaID = 100");
    EXPECT_TRUE(excluirTabelaPreco(kAtacado, 1));
    EXPECT_FALSE(lerNomeTabelaPreco(kAtacado));
}

TEST_F(TabelasPreco, ExclusaoQueFalhaNoNomeDevolveOsPrecos)
{
    gravar(Secao::Produtos, preco(kVarejo, camisa, QStringLiteral("50"), 10));
    // The text matches the deletion of the table's name and not that of its prices, so the failure
    // strikes one part of the work. The price must still be there afterwards, because both
    // deletions stand or fall together.
    falharQuando(QStringLiteral("DELETE FROM GrupoTabelaPreco"));
    roteiro().esperarMensagemContendo(QStringLiteral("falha de teste"));
    EXPECT_FALSE(excluirTabelaPreco(kVarejo, 1));
    falharQuando(QString());
    EXPECT_TRUE(lerNomeTabelaPreco(kVarejo));
    EXPECT_EQ(linhas(kVarejo), 1);
}

// A fixed table (negative key) is neither renamed nor deleted by the writers themselves, so no
// caller can pass the disabled buttons by; its prices stay too.
TEST_F(TabelasPreco, TabelaFixaNaoERenomeadaNemExcluida)
{
    // A fixed table still takes prices; what is locked is its name and its existence.
    gravar(Secao::Produtos, preco(-1, camisa, QStringLiteral("45")));
    // gravarTabelaPreco can return a new key through this argument, so it needs a variable and not
    // the literal -1.
    long fixa = -1;
    const comum::Resultado renomeada = gravarTabelaPreco(fixa, QStringLiteral("Promoção"), 1);
    EXPECT_FALSE(renomeada.ok);
    EXPECT_EQ(renomeada.mensagem, kTabelaPrecoFixa);
    const comum::Resultado excluida = excluirTabelaPreco(-1, 1);
    EXPECT_FALSE(excluida.ok);
    EXPECT_EQ(excluida.mensagem, kTabelaPrecoFixa);
    EXPECT_EQ(*lerNomeTabelaPreco(-1), QStringLiteral("Padrão"));
    EXPECT_EQ(linhas(-1), 1);
}

} // namespace

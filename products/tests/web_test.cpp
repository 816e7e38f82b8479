// The web store's side of a product: its shop data kept per unit, the catalogue and stock
// files the platform takes (byte for byte: Windows-1252, CR LF, points as decimals) and the
// order files it sends, checked field by field.
#include "products/tests/apoio_teste.h"

#include "common/execucao.h"
#include "platform/arquivos/texto_ansi.h"
#include "products/exportacao_web.h"
#include "products/pedido_web.h"
#include "products/produto_web.h"
#include "schema/fixture/exemplos_teste.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <utility>

using namespace produtos;
using namespace produtos::teste;

namespace {

// SetUp inserts a supplier under each of these keys. Key order and name order agree, Distribuidora
// before Ferragens, and the export list is expected to follow it.
inline constexpr long kFornecedorTramontina = 300, kFornecedorGedore = 301;

// Tests for the web data of products, with two suppliers ready and a temporary folder for the
// exported files. produtoWeb prepares a product that can be exported, and conteudo reads an
// exported file back as raw bytes, so encoding and line ends are compared along with the text.
class LojaWeb : public TesteProdutos {
protected:
    void SetUp() override
    {
        TesteProdutos::SetUp();
        fornecedor(kFornecedorTramontina, "Distribuidora Goiânia Ltda", "11222333000181", "F1");
        fornecedor(kFornecedorGedore, "Ferragens São Paulo S.A.", "22333444000190", "F2");
    }
    void fornecedor(long id, const char* nome, const char* cnpj, const char* codigo)
    {
        schema::teste::inserirPessoa(conexao(), {.id = id,
                                                 .nome = QString::fromUtf8(nome),
                                                 .situacao = 1,
                                                 .cpfCnpj = QString::fromUtf8(cnpj),
                                                 .codigo = QString::fromUtf8(codigo),
                                                 .classes = {4}});
    }
    // A product of the tools sub-group with web data of that supplier.
    long produtoWeb(const QString& descricao, const QString& codigo, double preco, long plFornecedor)
    {
        // The price is set straight in the database after the product exists; the web data goes
        // through gravarProdutoWeb, so each use of this helper also runs the real insert.
        const long id = criarProduto(descricao, codigo);
        sql(QStringLiteral("UPDATE Produto SET ValorReais = ? WHERE ProdutoID = ?"), {preco, qlonglong(id)});
        DadosProdutoWeb d;
        d.produtoId = id;
        d.fornecedorId = plFornecedor;
        // Category 4410 and cubic weight 1.25 turn up again in the expected item file; changing
        // them here breaks that comparison.
        d.codigoCategoria = 4410;
        d.pesoCubico = 1.25;
        EXPECT_TRUE(gravarProdutoWeb(d, true, 1).ok);
        return id;
    }
    QByteArray conteudo(const QString& arquivo)
    {
        // A missing file gives a marker text instead of empty bytes, so a failed comparison shows
        // whether the file was absent or just empty.
        QFile f(QDir(pasta.path()).filePath(arquivo));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
    }
    // The folder and what was exported into it are removed when the test object is destroyed.
    QTemporaryDir pasta;
};

TEST_F(LojaWeb, DadosGravadosLidosEExcluidosNaUnidade)
{
    const long id = criarProduto(QStringLiteral("Chave Goiânia"), QStringLiteral("CH1"));
    // No web data yet is a normal state, reported as an empty optional and not as an error.
    EXPECT_FALSE(lerProdutoWeb(id));
    DadosProdutoWeb d;
    d.produtoId = id;
    d.fornecedorId = kFornecedorTramontina;
    d.codigoCategoria = 12;
    d.pesoCubico = 0.5;
    d.modelo = QStringLiteral("  Modelo São Paulo  ");
    // The second argument chooses the statement: true inserts a new record, false updates the one
    // already there, as the later call does.
    ASSERT_TRUE(gravarProdutoWeb(d, true, 1).ok);
    std::optional<DadosProdutoWeb> lido = lerProdutoWeb(id);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->fornecedorNome, QStringLiteral("Distribuidora Goiânia Ltda"));
    EXPECT_EQ(lido->fornecedorCodigo, QStringLiteral("F1"));
    EXPECT_EQ(lido->modelo, QStringLiteral("Modelo São Paulo"));
    // Offer fields left empty are stored as nothing, not as zero.
    EXPECT_FALSE(lido->precoOferta);
    EXPECT_FALSE(lido->inicioOferta.isValid());
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM ProdutoWeb WHERE ProdutoID = ? AND PrecoOferta IS NULL AND "
                                    "DataInicioOferta IS NULL AND Garantia IS NULL"),
                     {qlonglong(id)}),
              1);
    // The same record is sent again with a new supplier and an offer, so the update has to replace
    // old values as well as fill fields that were NULL.
    d.fornecedorId = kFornecedorGedore;
    d.precoOferta = 19.9;
    d.inicioOferta = QDate(2024, 3, 1);
    d.finalOferta = QDate(2024, 3, 31);
    ASSERT_TRUE(gravarProdutoWeb(d, false, 1).ok);
    lido = lerProdutoWeb(id);
    EXPECT_EQ(lido->fornecedorId, kFornecedorGedore);
    EXPECT_DOUBLE_EQ(*lido->precoOferta, 19.9);
    ASSERT_TRUE(excluirProdutoWeb(id, 1).ok);
    EXPECT_FALSE(lerProdutoWeb(id));
}

TEST_F(LojaWeb, LinhaDeOutraUnidadeRecusadaNaoDadaComoGravada)
{
    const long id = criarProduto(QStringLiteral("Chave Goiânia"), QStringLiteral("CH1"));
    // The row belongs to unit 8 while the tests work in unit 7. lerProdutoWeb therefore finds
    // nothing and the screen would offer an insert, although the product already has a row.
    sql(QStringLiteral("INSERT INTO ProdutoWeb (ProdutoID, UnidadeOperacionalID, FornecedorID, CodigoCategoria) VALUES "
                       "(?, 8, ?, 99)"),
        {qlonglong(id), qlonglong(kFornecedorTramontina)});
    EXPECT_FALSE(lerProdutoWeb(id)); // this unit sees a new record
    DadosProdutoWeb d;
    d.produtoId = id;
    d.fornecedorId = kFornecedorGedore;
    // The insert must report the other unit's row, not claim success; category 99 below proves
    // that the row was left as it was.
    const comum::Resultado r = gravarProdutoWeb(d, true, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, kProdutoWebOutraUnidade);
    const long categoria =
        numero(QStringLiteral("SELECT CodigoCategoria FROM ProdutoWeb WHERE ProdutoID = ?"), {qlonglong(id)});
    EXPECT_EQ(categoria, 99);
}

// The cubic weight and the offer price are amounts: below zero nothing is written, in an
// insert or an update, and the refusal names the field; zero stands.
TEST_F(LojaWeb, PesoOuPrecoDeOfertaNegativoNaoGrava)
{
    const long id = criarProduto(QStringLiteral("Chave Goiânia"), QStringLiteral("CH1"));
    struct Caso {
        double peso;
        std::optional<double> preco;
        const char* campo; // empty: saved
    };
    // The order drives the kind of write. The first two cases are refused while there is no row,
    // the third inserts zeros, and the last two try to update that row. Both refusals are thus
    // checked for an insert and for an update.
    const Caso casos[] = {{-0.5, std::nullopt, "txtPesoCubico"},
                          {1.25, -19.9, "txtPrecoOferta"},
                          {0, 0, ""},
                          {-0.01, 19.9, "txtPesoCubico"},
                          {2, -0.01, "txtPrecoOferta"}};
    for (const Caso& c : casos) {
        // 99 is just a label in the failure output for a case without an offer price.
        SCOPED_TRACE(testing::Message() << c.peso << " " << c.preco.value_or(99));
        const bool novo = !lerProdutoWeb(id);
        DadosProdutoWeb d;
        d.produtoId = id;
        d.fornecedorId = kFornecedorTramontina;
        d.codigoCategoria = 12;
        d.pesoCubico = c.peso;
        d.precoOferta = c.preco;
        // The offer dates go along with the price, so a case without a price is a product without
        // an offer.
        if (c.preco) {
            d.inicioOferta = QDate(2024, 3, 1);
            d.finalOferta = QDate(2024, 3, 31);
        }
        // Weight and price are joined into one text to compare the row before and after the call.
        // COALESCE keeps a NULL from turning the whole text into NULL, and it shows as an empty
        // part, so "0.0|0.0" proves that zeros were stored and not nulls.
        const QString antes = texto(QStringLiteral("SELECT COALESCE(PesoCubico, '') || '|' || COALESCE(PrecoOferta, "
                                                   "'') FROM ProdutoWeb WHERE ProdutoID = ?"),
                                    {qlonglong(id)});
        const comum::Resultado r = gravarProdutoWeb(d, novo, 1);
        const QString depois = texto(QStringLiteral("SELECT COALESCE(PesoCubico, '') || '|' || COALESCE(PrecoOferta, "
                                                    "'') FROM ProdutoWeb WHERE ProdutoID = ?"),
                                     {qlonglong(id)});
        if (*c.campo) {
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.campo, QLatin1String(c.campo));
            EXPECT_EQ(r.mensagem, QLatin1String(c.campo) == QLatin1String("txtPesoCubico")
                                      ? QStringLiteral("O campo \"Peso Cúbico\" não pode ser negativo.")
                                      : QStringLiteral("O campo \"Preço de Venda da Oferta\" não pode ser negativo."));
            EXPECT_EQ(depois, antes);
        } else {
            EXPECT_TRUE(r.ok) << r.mensagem.toStdString();
            EXPECT_EQ(depois, QStringLiteral("0.0|0.0"));
        }
    }
}

TEST_F(LojaWeb, ListaPorFornecedorDoMaisBaratoESoComDadosWeb)
{
    // The dearer product is created first and also comes first by name, so neither of those orders
    // could produce the expected list.
    const long caro = produtoWeb(QStringLiteral("Alicate Goiânia"), QStringLiteral("A2"), 80, kFornecedorTramontina);
    const long barato =
        produtoWeb(QStringLiteral("Alicate São Paulo"), QStringLiteral("A1"), 30, kFornecedorTramontina);
    const long gedore = produtoWeb(QStringLiteral("Chave Gedore"), QStringLiteral("G1"), 50, kFornecedorGedore);
    criarProduto(QStringLiteral("Martelo sem loja"), QStringLiteral("M1")); // no web data: never exported
    // The suppliers stay grouped and the price rises inside each group: 30 and 80 for the first,
    // then 50 for the second. With true, one product per supplier remains, the cheapest, so the
    // one at 80 drops out.
    EXPECT_EQ(msExportar({}, false), (QList<long>{barato, caro, gedore}));
    EXPECT_EQ(msExportar({}, true), (QList<long>{barato, gedore}));
    EXPECT_EQ(msExportar({kSubGrupoFerramentas}, true), (QList<long>{barato, gedore}));
    // An empty filter means all sub-groups, but a filter that matches none gives an empty list and
    // does not fall back to everything.
    EXPECT_TRUE(msExportar({999}, false).isEmpty());
}

TEST_F(LojaWeb, ArquivosDoItemEDoEstoqueByteAByte)
{
    // The expected texts are built from the values set below, so each insert or update here
    // accounts for some part of the two files.
    const long id =
        produtoWeb(QStringLiteral("Caneca azul Goiânia"), QStringLiteral("A-100"), 1000, kFornecedorTramontina);
    const long compativel = criarProduto(QStringLiteral("Pires"), QStringLiteral("PI-1"));
    // The net weight is written in two scales: 0.35 becomes 350.00 in the item file, a thousand
    // times as much, and stays 0.35 in the stock file.
    sql(QStringLiteral("UPDATE Produto SET PesoLiquido = 0.35, QuantidadeMinima = 20 WHERE ProdutoID = ?"),
        {qlonglong(id)});
    // The item file names the compatible product by its code, PI-1, not by its key.
    sql(QStringLiteral("INSERT INTO ProdutoCompatibilidade (ProdutoOriginalID, ProdutoCompativelID, "
                       "UnidadeOperacionalID) VALUES (?, ?, 7)"),
        {qlonglong(id), qlonglong(compativel)});
    // An offer with a start but no price or end: the file shows 01/03/2024 and leaves the missing
    // values as empty lines, so the number of lines stays the same.
    sql(QStringLiteral("UPDATE ProdutoWeb SET DataInicioOferta = '2024-03-01', PrecoOferta = NULL, Garantia = "
                       "'Um ano', TipoDestaque = 1 WHERE ProdutoID = ?"),
        {qlonglong(id)});
    // Bought 15 at 84: the stock and the last purchase price.
    sql(QStringLiteral("INSERT INTO Natureza (NaturezaID, Codigo, Descricao, SensoID, InfluenciaEstoque, "
                       "UnidadeOperacionalID) VALUES (1, "
                       "'1102', 'Compra para comercialização', 1, 1, 7)"));
    sql(QStringLiteral("INSERT INTO Transacao (TransacaoID, UnidadeOperacionalID, SensoID, TipoTransacaoID, Data, "
                       "SituacaoID, CentroCustoID, NaturezaID) VALUES (1, 7, 1, 4, '2024-02-10', 1, 1, 1)"));
    // This one purchase supplies the 15.00 in stock and the 84.00 beside the sale price of
    // 1000.00.
    sql(QStringLiteral("INSERT INTO TransacaoProduto (TransacaoProdutoID, TransacaoID, ProdutoID, Quantidade, "
                       "ValorUnitario, UnidadeOperacionalID, CentroCustoID) VALUES (1, 1, ?, 15, 84, 7, 1)"),
        {qlonglong(id)});
    ASSERT_TRUE(msExportarItem({id}, pasta.path()).ok);
    const QString esperado =
        QStringLiteral("A-100\r\n4410\r\nCaneca azul "
                       "Goiânia\r\n1000.00|84.00\r\n350.00\r\n1.25\r\n15.00\r\n0\r\n01/03/2024\r\n\r\n\r\n"
                       "0\r\n1\r\nTramontina\r\nPI-1\r\n0\r\n0\r\n0\r\n\r\n\r\nA-100\r\nUm ano\r\n\r\n\r\n\r\n");
    // The item file is named after the product's key, while its first line holds the product's
    // code.
    EXPECT_EQ(conteudo(QStringLiteral("%1.txt").arg(id)), arquivos::paraAnsi(esperado));
    // This check does not go through paraAnsi: the letter â must be the single byte E2, so a fault
    // shared by the export and the expected text would still show.
    EXPECT_TRUE(conteudo(QStringLiteral("%1.txt").arg(id)).contains("Goi\xe2nia"));
    // The stock file takes its name from the date passed in, day first: 7 March 2016 gives
    // 07-03-2016.txt. A fixed date keeps the test independent of the day it runs.
    ASSERT_TRUE(msExportarEstoque({id}, pasta.path(), QDate(2016, 3, 7)).ok);
    EXPECT_EQ(conteudo(QStringLiteral("07-03-2016.txt")),
              arquivos::paraAnsi(QStringLiteral("A-100|Caneca azul Goiânia|15.00|15.00|1000.00|0.35|0.00\r\n")));
}

TEST(NumeroWeb, PontoDecimalSemSeparadorDeMilhar)
{
    // Two places with rounding: 0.005 goes up to 0.01, and -0.001 becomes 0.00 without a minus
    // sign. 1000 has no thousands separator, which a reader of the file could take for a decimal
    // mark.
    const struct {
        double valor;
        const char* texto;
    } casos[] = {{1234.5, "1234.50"}, {0, "0.00"}, {-3, "-3.00"}, {1000, "1000.00"}, {0.005, "0.01"}, {-0.001, "0.00"}};
    for (const auto& c : casos) EXPECT_EQ(textoDecimalWeb(c.valor), QString::fromLatin1(c.texto)) << c.valor;
}

// The order file's header by line number; items after line 30.
QStringList pedidoBase()
{
    QStringList l(30);
    l[0] = QStringLiteral("Pedido: 123");
    // The time contains colons too, so the value has to begin after the first one; the preview
    // still gets 15/03/2024 from this line.
    l[1] = QStringLiteral("Data: 2024-03-15 10:00:00");
    l[5] = QStringLiteral("Cliente: 77");
    l[6] = QStringLiteral("Nome: João de Goiânia");
    l[7] = QStringLiteral("CPF: 123456789-09");
    l[8] = QStringLiteral("RG: 1234567");
    // The file counts client types from 0 and the program from 1, so this line is read as type 1.
    l[9] = QStringLiteral("Tipo: 0");
    l[13] = QStringLiteral("Endereço: Rua 7");
    l[14] = QStringLiteral("Bairro: Centro");
    l[16] = QStringLiteral("Cidade: Goiânia");
    l[17] = QStringLiteral("UF: go");
    l[18] = QStringLiteral("CEP: 74000-000");
    l[19] = QStringLiteral("Email: joao@exemplo.com.br");
    l[20] = QStringLiteral("Telefone: 62 3000-0000");
    l[24] = QStringLiteral("Frete: 12.5");
    l[25] = QStringLiteral("Total: 1.234,50");
    l[29] = QStringLiteral("Pagamento: boleto");
    return l;
}

TEST(LeituraPedidoWebTeste, CabecalhoPrevisaoEItens)
{
    QStringList l = pedidoBase();
    // The second item starts with "Cod" instead of "Produto" and is read all the same: what
    // matters is the four parts separated by bars, not the label.
    l << QString() << QStringLiteral("Produto: A-100 | Caneca | 12.5 | 2")
      << QStringLiteral("Cod: B | x | 12,50 | 1,5");
    const LeituraPedidoWeb r = interpretarPedidoWeb(l);
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    // The hyphen is removed from the number. Dots are not, which is why a C.P.F. written with dots
    // fails the consistency check further down.
    EXPECT_EQ(r.pedido.cpf, QStringLiteral("12345678909"));
    EXPECT_EQ(r.pedido.tipo, 1);
    ASSERT_EQ(r.pedido.itens.size(), 2); // the blank line 31 is skipped
    EXPECT_EQ(r.pedido.itens[1].codigo, QStringLiteral("B"));
    // When both marks occur, the last one is the decimal mark, so "1,234.50" and "1.234,50" have
    // the same value. In "1.015.900" the repeated dot can separate only thousands, which gives
    // 1015900.
    EXPECT_DOUBLE_EQ(PedidoWeb{.textoFrete = QStringLiteral("1,234.50")}.frete(), 1234.5);
    for (const auto& [texto, frete] :
         {std::pair{"1.015,90", 1015.90}, {"15,90", 15.90}, {"15.9", 15.90}, {"1.015.900", 1015900.0}})
        EXPECT_DOUBLE_EQ(PedidoWeb{.textoFrete = QString::fromLatin1(texto)}.frete(), frete) << texto;
    const PreviaPedidoWeb p = previaPedidoWeb(l);
    // The preview prepares text for display: the number is padded to five digits, the date is
    // turned round, and names are put in capitals, accented letters included.
    EXPECT_EQ(p.numero, QStringLiteral("00123"));
    EXPECT_EQ(p.data, QStringLiteral("15/03/2024"));
    EXPECT_EQ(p.cliente, QStringLiteral("JOÃO DE GOIÂNIA"));
    // The total is not read as a number here: its dot is merely replaced by a comma, so "1.234,50"
    // is shown as "1,234,50".
    EXPECT_EQ(p.total, QStringLiteral("1,234,50"));
    EXPECT_EQ(p.uf, QStringLiteral("GO"));
    EXPECT_EQ(p.formaPagamento, QStringLiteral("BOLETO"));
}

TEST(LeituraPedidoWebTeste, ArquivoQueNaoEPedido)
{
    // These faults stop the reading itself, unlike the bad values that consistirPedidoWeb lists.
    // The error is compared by its beginning, so further detail may follow it.
    const struct {
        QStringList itens;
        int tipoLinha; // what line 10 holds
        const char* erro;
    } casos[] = {
        {{}, 0, "O pedido não tem itens."},
        {{QStringLiteral("Produto: A | x | 1")}, 0, "A linha 31 do pedido não tem os quatro campos de um item"},
        {{QStringLiteral("Produto: A | x | 1 | 1")}, -1, "Tipo de Cliente não numérico na linha 10"},
    };
    for (const auto& c : casos) {
        QStringList l = pedidoBase();
        // Just a negative tipoLinha changes the line; 0 keeps the valid type of the base order.
        if (c.tipoLinha < 0) l[9] = QStringLiteral("Tipo: pessoa");
        l += c.itens;
        const LeituraPedidoWeb r = interpretarPedidoWeb(l);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.erro.startsWith(QString::fromUtf8(c.erro))) << r.erro.toStdString();
    }
}

// The checks look product codes up in the database, so these tests need the products fixture,
// while the tests of plain reading above do without it.
class ConsistenciaPedidoWeb : public TesteProdutos {};

TEST_F(ConsistenciaPedidoWeb, CadaFalhaNaOrdemComOValorLimpo)
{
    // The one product that exists: an item with any other code, such as Z-9, is reported as
    // invalid.
    criarProduto(QStringLiteral("Caneca Goiânia"), QStringLiteral("A-100"));
    // linha counts from 1, as in the file. Values appear as the reader cleaned them: type 2 is
    // reported as 3, and the largest int as -1, since adding one would overflow. Freight and item
    // price follow different rules: "1.015,90" is a valid freight, whereas "1.234,50" is refused
    // as a product price. In "1.0,15" the group after the dot lacks three digits, so it is refused
    // too.
    const struct {
        int linha; // 0: none changed
        const char* texto;
        const char* falha; // empty: valid
    } casos[] = {
        {0, "", ""},
        {16, "Complemento:", ""},
        {13, "Razão Social:", ""},
        {10, "Tipo: 2", "Tipo de Cliente inválido - 3"},
        {8, "CPF: 123.456.789-09", "C.P.F. do Cliente inválido - 123.456.78909"},
        {1, "Pedido:", "Código do Pedido inválido - "},
        {2, "Data: 31/02/2024", "Data do Pedido inválida - 31/02/2024"},
        {18, "UF: XX", "Estado do Cliente inválido - XX"},
        {25, "Frete: grátis", "Valor do Frete inválido - grátis"},
        {31, "Produto: A-100 | x | 1.234,50 | 1", "Valor do Produto inválido - 1.234,50"},
        {31, "Produto: Z-9 | x | 10 | 1", "Código do Produto inválido - Z-9"},
        {31, "Produto: A-100 | x | 10 | um", "Quantidade do Produto inválido - um"},
        // Never negative, never beyond any sale; the freight with its thousands separator.
        {31, "Produto: A-100 | x | -291,00 | 1", "Valor do Produto inválido - -291,00"},
        {25, "Frete: -459.50", "Valor do Frete inválido - -459.50"},
        {25, "Frete: 1.015,90", ""},
        {25, "Frete: 1.015.900", ""},
        {25, "Frete: 1.0,15", "Valor do Frete inválido - 1.0,15"},
        {31, "Produto: A-100 | x | 10 | 1000000000000000000000000000000",
         "Quantidade do Produto inválido - 1000000000000000000000000000000"},
        {31, "Produto: A-100 | x | 10 | -2", "Quantidade do Produto inválido - -2"},
        {31, "Produto: A-100 | x | 10 | 1e30", "Quantidade do Produto inválido - 1e30"},
        {10, "Tipo: 2147483647", "Tipo de Cliente inválido - -1"},
    };
    for (const auto& c : casos) {
        QStringList l = pedidoBase();
        l << QStringLiteral("Produto: A-100 | Caneca | 12.5 | 2");
        // One line is replaced in an otherwise valid order, so the single failure expected can
        // come from that line alone.
        if (c.linha > 0) l[c.linha - 1] = QString::fromUtf8(c.texto);
        LeituraPedidoWeb r = interpretarPedidoWeb(l);
        // Even a wrong value must be read without error here; judging it is the work of
        // consistirPedidoWeb, which collects failures instead of stopping.
        ASSERT_TRUE(r.ok) << c.texto;
        const QStringList falhas = consistirPedidoWeb(r.pedido);
        if (*c.falha == 0)
            EXPECT_TRUE(falhas.isEmpty()) << c.texto << ": " << falhas.join(QLatin1Char('|')).toStdString();
        else
            EXPECT_EQ(falhas, QStringList{QString::fromUtf8(c.falha)}) << c.texto;
    }
}

TEST_F(ConsistenciaPedidoWeb, ArquivoDeErrosReescritoComTodasAsFalhas)
{
    QTemporaryDir pasta;
    QStringList l = pedidoBase();
    // The label without a value makes the e-mail the first failure. No product is created in this
    // test, so X1 and X2 give the other two.
    l[19] = QStringLiteral("Email:");
    l << QStringLiteral("Produto: X1 | a | 1 | 1") << QStringLiteral("Produto: X2 | b | 1 | 1");
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("pedido 123.txt"));
    ASSERT_TRUE(arquivos::gravarArquivoAnsi(arquivo, l.join(QStringLiteral("\r\n"))));
    // The second round must replace the error file. If it appended, the file would hold six lines
    // instead of the three expected.
    for (int vez = 0; vez < 2; ++vez) {
        const LeituraPedidoWeb r = msLerArquivo(arquivo);
        ASSERT_TRUE(r.ok);
        ASSERT_TRUE(gravarErrosPedidoWeb(arquivo, r.falhas));
    }
    // The error file lies beside the order file, under the same name with "Erros_" in front.
    QFile erros(QDir(pasta.path()).filePath(QStringLiteral("Erros_pedido 123.txt")));
    ASSERT_TRUE(erros.open(QIODevice::ReadOnly));
    // It names the client: readable by the user alone.
    EXPECT_EQ(erros.permissions(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    // The literal is split after \xf3 because the next letter, d, is itself a hexadecimal digit
    // and would be taken into the escape.
    EXPECT_EQ(erros.readAll(), QByteArray("Email do Cliente inv\xe1lido - \r\n"
                                          "C\xf3"
                                          "digo do Produto inv\xe1lido - X1\r\n"
                                          "C\xf3"
                                          "digo do Produto inv\xe1lido - X2\r\n"));
}

TEST_F(ConsistenciaPedidoWeb, ArquivoGrandeDemaisRecusadoAntesDeLer)
{
    QTemporaryDir pasta;
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("enorme.txt"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One byte over the limit, the smallest size that must be refused. The limit itself comes from
    // the constant, so the test follows a change to it.
    f.write(QByteArray(kTamanhoMaximoPedidoWeb + 1, 'a'));
    f.close();
    const LeituraPedidoWeb r = msLerArquivo(arquivo);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.erro.contains(QStringLiteral("não é um pedido"))) << r.erro.toStdString();
    // A FIFO in the file's place is refused without waiting on it.
    const QString fifo = QDir(pasta.path()).filePath(QStringLiteral("fifo.txt"));
    // Opening a FIFO for reading normally waits until someone opens it for writing. No one does
    // here, so a reader that simply opened the file would hang the test instead of failing it.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(msLerArquivo(fifo).ok);
}

// The same order written in UTF-8 and in Windows-1252 reads the same.
TEST_F(ConsistenciaPedidoWeb, CodificacaoDoArquivoReconhecida)
{
    QTemporaryDir pasta;
    QStringList l = pedidoBase();
    // This city makes the encodings differ. In Windows-1252 ç and ã are single bytes, E7 E3, a
    // sequence that is not valid UTF-8, so the reader can tell the two apart.
    l[16] = QStringLiteral("Cidade: Conceição do Araguaia");
    l << QStringLiteral("Produto: A-100 | Caneca | 12.5 | 2");
    const QString texto = l.join(QStringLiteral("\r\n"));
    const struct {
        const char* nome;
        QByteArray bytes;
    } casos[] = {{"Windows-1252", arquivos::paraAnsi(texto)},
                 {"UTF-8", texto.toUtf8()},
                 {"UTF-8 com marca", "\xEF\xBB\xBF" + texto.toUtf8()}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("pedido.txt"));
        QFile f(arquivo);
        // All cases use the same file name, so the old content has to be cut off before the next
        // encoding is written.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        const LeituraPedidoWeb r = msLerArquivo(arquivo);
        // ok refers to the reading alone. Product A-100 is not created in this test, so the
        // failures in r.falhas are left out of the comparison.
        ASSERT_TRUE(r.ok) << r.erro.toStdString();
        EXPECT_EQ(r.pedido.cidade, QStringLiteral("Conceição do Araguaia"));
        // The code stands on the first line, right after the place of the UTF-8 mark, so the mark
        // must not disturb the reading of that line.
        EXPECT_EQ(r.pedido.codigo, QStringLiteral("123"));
    }
}

} // namespace

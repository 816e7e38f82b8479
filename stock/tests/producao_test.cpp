// Own production: the materials rebuilt from the items, the stock a control moves, the serials
// of a batch, the deletes that would hide stock or sold goods, and the printouts' work rows.
#include "common/mes_fechado.h"
#include "calc/estoque.h"
#include "common/execucao.h"
#include "common/globais.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teste/janela_principal.h"
#include "schema/fixture/basedados_teste.h"
#include "schema/fixture/conexao_vigiada.h"
#include "schema/fixture/consulta_teste.h"
#include "stock/acertos_estoque.h"
#include "stock/producao.h"
#include "stock/relatorio_producao.h"
#include "stock/tests/producao_exemplo.h"

#include <QStringList>
#include <functional>

namespace estoque::teste_producao {

namespace {

using namespace estoque::teste;
constexpr qint16 kGravar = 1;

// Every statement of that verb and table fails, with "falha injetada".
void falharInjetado(schema::teste::ConexaoVigiada& c, const char* verboETabela)
{
    // The lambda keeps a QLatin1String, which points to the characters without copying them, so
    // the argument must outlive the connection's use of it; the string literals passed by the
    // tests do.
    c.falharQuando = [alvo = QLatin1String(verboETabela)](const QString& sql, const QVariantList&) {
        // The comparison is for equality, not for a prefix: "DELETE Producao" leaves "DELETE
        // ProducaoProduto" alone, and "INSERT ProducaoProduto" does not stop the insert into
        // ProducaoProdutoProduzido.
        return schema::teste::verboETabela(sql) == alvo;
    };
    c.falharSempre = true;
    c.mensagemFalha = QStringLiteral("falha injetada");
}

// GoogleTest creates a new fixture object for each test and calls SetUp before it, so every test
// begins with the example's products and stock and builds its own productions through nova and
// item.
class ProducaoPropria : public schema::teste::TesteComBaseDados {
protected:
    // The base class goes first because the example is written through conexao(). The window is
    // registered as the UI service before the test body runs, so messages raised by a failing save
    // have somewhere to go.
    void SetUp() override
    {
        TesteComBaseDados::SetUp();
        ui::definirServicos(&janela);
        criarExemploProducao(conexao());
        gdtDataTrabalho = QDate(2024, 5, 20);
    }
    void TearDown() override
    {
        // The registered pointer refers to a member of this fixture, so it is cleared before the
        // object, and the window with it, is destroyed.
        ui::definirServicos(nullptr);
        TesteComBaseDados::TearDown();
    }
    long numero(const QString& consulta, const QVariantList& p = {})
    {
        return schema::teste::numero(conexao(), consulta, p);
    }
    double valor(const QString& consulta, const QVariantList& p = {})
    {
        return schema::teste::celula(conexao(), consulta, p).toDouble();
    }
    // Saves a header and returns it as the save left it: the new id is filled in, and the lot may
    // differ from the one asked for when that one was already taken. The check is an EXPECT
    // because a GoogleTest ASSERT cannot be used in a function that returns a value.
    Producao nova(long tipo, long lote = 0)
    {
        Producao p;
        p.tipo = tipo;
        p.centroCustoId = 1;
        p.data = QDate(2024, 5, 20);
        p.lote = lote;
        p.ordemServico = QStringLiteral("OS-17");
        p.observacao = QStringLiteral("Entrega na loja de Goiânia");
        EXPECT_TRUE(gravarProducao(p, kGravar).ok);
        return p;
    }
    // With id 0 the save adds an item and fills in its id; with the id of an existing item it
    // changes that row. The production's materials are rebuilt by the same save, so a test can
    // read them right after this call.
    ItemProducao item(long producao, long produto, double quantidade, long id = 0)
    {
        ItemProducao i;
        i.id = id;
        i.produtoId = produto;
        i.quantidade = quantidade;
        EXPECT_TRUE(gravarItemProducao(producao, i, kGravar).ok);
        return i;
    }
    // ProdutoID -> (need, used) of the production's materials, loss flag in the key's sign.
    QMap<long, QPair<double, double>> materiais(long producao)
    {
        // A use that was not recorded becomes -1, which keeps it apart from a recorded use of
        // zero. The signed key holds a material with loss apart from the same material without it;
        // two rows with the same product and flag would overwrite each other here, so row counts
        // are checked by SQL where they matter.
        QMap<long, QPair<double, double>> m;
        for (const MaterialProducao& x : materiaisProducao(producao))
            m.insert(x.perda ? -x.produtoId : x.produtoId, {x.quantidade, x.utilizada.value_or(-1)});
        return m;
    }
    ui::teste::JanelaPrincipalTeste janela;
};

// Follows one batch from order to control. The stock must stay still while it is an order and move
// once when it becomes a control, without the items, materials or serials being entered again.
TEST_F(ProducaoPropria, DezMesasConsomemOsMateriaisSomamAoEstoqueEGeramSeriesSeguidas)
{
    // A serial already typed by hand for the table: the batch continues from it.
    conexao().executar("INSERT INTO ProdutoSerie (ProdutoSerieID, ProdutoID, UnidadeOperacionalID, NumeroSerie) "
                       "VALUES (1, ?, 7, 1040)",
                       {qlonglong(kMesa)});
    Producao ordem = nova(kProducaoOrdem, 12);
    ItemProducao mesas = item(ordem.id, kMesa, 10);
    // Saving the item does not create serials; this separate call does, and it takes the quantity
    // of the batch.
    EXPECT_EQ(gfGerarSeriesItemProducao(ordem.id, kMesa, 10, kGravar), kSqlExecutado);
    // Ten tables at 1 top, 4 legs and 16 screws each give 10, 40 and 160. The -1 shows that no use
    // has been recorded yet, and the negative key that the screws carry the loss flag.
    EXPECT_EQ(materiais(ordem.id),
              (QMap<long, QPair<double, double>>{{kTampo, {10, -1}}, {kPe, {40, -1}}, {-kParafuso, {160, -1}}}));
    // An order moves no stock, even with its materials recorded.
    ASSERT_TRUE(baixarMateriaisProducao(ordem.id, kGravar).ok);
    EXPECT_DOUBLE_EQ(gfCalcularEstoqueAtual(kMesa), 0);
    EXPECT_DOUBLE_EQ(gfCalcularEstoqueAtual(kPe), 50);

    // Converted into a control: the same row, its items, materials and serials.
    std::optional<Producao> controle = carregarProducao(ordem.id, kProducaoOrdem);
    ASSERT_TRUE(controle);
    controle->tipo = kProducaoControle;
    ASSERT_TRUE(gravarProducao(*controle, kGravar).ok);
    // Loading checks the type as well as the id, so the row can no longer be opened as an order
    // after the conversion.
    EXPECT_FALSE(carregarProducao(ordem.id, kProducaoOrdem));
    ASSERT_TRUE(carregarProducao(ordem.id, kProducaoControle));
    // Just the type was changed. The use recorded while this was an order starts to count now,
    // together with the ten tables made.
    EXPECT_DOUBLE_EQ(gfCalcularEstoqueAtual(kMesa), 10);
    // Stock may go below zero: 6 tops less 10 leave -4, and the conversion is not refused for it.
    EXPECT_DOUBLE_EQ(gfCalcularEstoqueAtual(kTampo), 6 - 10);
    EXPECT_DOUBLE_EQ(gfCalcularEstoqueAtual(kPe), 50 - 40);
    EXPECT_DOUBLE_EQ(gfCalcularEstoqueAtual(kParafuso), 100 - 160);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProdutoSerie WHERE ProducaoID = ? AND ProdutoID = ?",
                     {qlonglong(ordem.id), qlonglong(kMesa)}),
              10);
    // The highest serial the table had was 1040, so ten new ones run from 1041 to 1050. The serial
    // typed by hand has no production and stays out of these queries.
    EXPECT_EQ(numero("SELECT MIN(NumeroSerie) FROM ProdutoSerie WHERE ProducaoID = ?", {qlonglong(ordem.id)}), 1041);
    EXPECT_EQ(numero("SELECT MAX(NumeroSerie) FROM ProdutoSerie WHERE ProducaoID = ?", {qlonglong(ordem.id)}), 1050);
    // A second save of the item generates nothing more.
    EXPECT_EQ(gfGerarSeriesItemProducao(ordem.id, kMesa, 10, kGravar), kSqlExecutado);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProdutoSerie WHERE ProducaoID = ?", {qlonglong(ordem.id)}), 10);
    (void)mesas;
}

// Checks how needs are totalled, and that the composition is read one level deep: a material is
// not broken down into its own materials.
TEST_F(ProducaoPropria, MateriaisSomadosPorMaterialEPerdaUmNivelSo)
{
    Producao p = nova(kProducaoControle);
    item(p.id, kMesa, 2);
    item(p.id, kBanco, 5);
    // The legs of both items in one row; the screws apart with their loss flag.
    EXPECT_EQ(materiais(p.id),
              (QMap<long, QPair<double, double>>{{kTampo, {2, -1}}, {kPe, {8 + 15, -1}}, {-kParafuso, {32, -1}}}));
    // A material that has a composition of its own stays a material.
    conexao().executar("INSERT INTO ProdutoComposicao (ProdutoComposicaoID, UnidadeOperacionalID, ProdutoOriginalID, "
                       "ProdutoCompostoID, Quantidade, Perda) VALUES (790, 7, ?, ?, 2, 0)",
                       {qlonglong(kPe), qlonglong(kParafuso)});
    // Saving the same bench again, by its id, forces the materials to be rebuilt with the new
    // composition in place. If the legs were broken down too, their 23 units would bring in 46
    // screws without loss, under the positive key that must be absent below.
    item(p.id, kBanco, 5, itensProducao(p.id).value(0).id); // "Banco São Paulo" sorts first
    EXPECT_EQ(materiais(p.id).value(-kParafuso).first, 32);
    EXPECT_FALSE(materiais(p.id).contains(kParafuso));
}

// Need and use are separate figures. Changing the items recalculates the first and must keep the
// second, since the second is what moves the stock of the materials.
TEST_F(ProducaoPropria, MudarUmItemGuardaAsQuantidadesJaRegistradas)
{
    Producao p = nova(kProducaoControle);
    const ItemProducao mesas = item(p.id, kMesa, 2);
    const ItemProducao bancos = item(p.id, kBanco, 1);
    // Records each need as the quantity used: 2 tops, 32 screws and 4 x 2 + 3 = 11 legs, which
    // takes the legs from 50 to 39.
    ASSERT_TRUE(baixarMateriaisProducao(p.id, kGravar).ok);
    const double pesAntes = gfCalcularEstoqueAtual(kPe);
    EXPECT_DOUBLE_EQ(pesAntes, 50 - 11);
    // More tables: the needs grow, what was recorded as used stays.
    item(p.id, kMesa, 3, mesas.id);
    // Three tables and one bench need 3 tops, 4 x 3 + 3 = 15 legs and 48 screws, while the second
    // figure of each pair is still what was recorded for two tables.
    EXPECT_EQ(materiais(p.id),
              (QMap<long, QPair<double, double>>{{kTampo, {3, 2}}, {kPe, {15, 11}}, {-kParafuso, {48, 32}}}));
    EXPECT_DOUBLE_EQ(gfCalcularEstoqueAtual(kPe), pesAntes);

    // Dropping the tables drops the top and the screws: asked first, and a No keeps everything.
    QStringList perguntados;
    // Receives the descriptions of the materials whose recorded use would be lost, and its answer
    // decides whether the delete goes on. The list is copied out so it can be checked after the
    // call.
    const auto naoDescartar = [&](const QStringList& m) {
        perguntados = m;
        return false;
    };
    EXPECT_FALSE(excluirItemProducao(p.id, mesas.id, kGravar, naoDescartar).ok);
    // The order in which the materials are asked about is not part of the check, so the list is
    // sorted first. The legs are absent because the bench still needs them.
    perguntados.sort();
    EXPECT_EQ(perguntados, (QStringList{"PAR-8 - Parafuso 8mm", "TAMPO-1 - Tampo de Ipê"}));
    EXPECT_EQ(itensProducao(p.id).size(), 2);
    EXPECT_EQ(materiais(p.id).value(kTampo), (QPair<double, double>{3, 2}));
    ASSERT_TRUE(excluirItemProducao(p.id, mesas.id, kGravar, [](const QStringList&) { return true; }).ok);
    // The bench alone needs 3 legs, but the 11 recorded as used remain until someone changes them.
    EXPECT_EQ(materiais(p.id), (QMap<long, QPair<double, double>>{{kPe, {3, 11}}}));
    (void)bancos;
}

// A negative quantity is refused with the name of the field to return to, for a changed item, a
// new item and the use of a material.
TEST_F(ProducaoPropria, QuantidadesAbaixoDeZeroRecusadasComOCampo)
{
    Producao p = nova(kProducaoControle);
    const ItemProducao mesas = item(p.id, kMesa, 2);
    const long material = materiaisProducao(p.id).value(0).id;
    ASSERT_GT(material, 0);
    // Reduces both tables to one text of row counts and sums, so a single comparison shows whether
    // a refused save wrote anything. COALESCE is needed because SUM over no rows is null, and
    // joining a null would turn the whole text into null.
    const QString linhas = QStringLiteral(
        "SELECT (SELECT COUNT(*) || '/' || COALESCE(SUM(Quantidade), 0) FROM ProducaoProdutoProduzido) || ' ' || "
        "(SELECT COUNT(*) || '/' || COALESCE(SUM(QuantidadeEnviada), 0) FROM ProducaoProduto)");
    const QString antes = schema::teste::texto(conexao(), linhas);
    const double estoque = gfCalcularEstoqueAtual(kMesa);

    // The copy keeps the id, so this attempt would change an existing item; the bench below has no
    // id and tries the insert instead.
    ItemProducao menos = mesas;
    menos.quantidade = -2;
    comum::Resultado r = gravarItemProducao(p.id, menos, kGravar);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, QStringLiteral("O campo \"Quantidade\" não pode ser negativo."));
    EXPECT_EQ(r.campo, QStringLiteral("txtQuantidade"));
    ItemProducao banco;
    banco.produtoId = kBanco;
    banco.quantidade = -1;
    EXPECT_EQ(gravarItemProducao(p.id, banco, kGravar).campo, QStringLiteral("txtQuantidade"));
    r = gravarQuantidadeUtilizada(material, -3, kGravar);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, QStringLiteral("O campo \"Quantidade Real Utilizada\" não pode ser negativo."));
    EXPECT_EQ(r.campo, QStringLiteral("txtQuantidadeEnviada"));
    EXPECT_EQ(schema::teste::texto(conexao(), linhas), antes);
    EXPECT_DOUBLE_EQ(gfCalcularEstoqueAtual(kMesa), estoque);
    // Nothing used is zero, not below it.
    EXPECT_TRUE(gravarQuantidadeUtilizada(material, 0, kGravar).ok);
}

// Makes one save that succeeds and one that fails halfway, to show that an item and its materials
// are written together or not at all.
TEST_F(ProducaoPropria, ItemEMateriaisNumaTransacaoNaOrdemEFalhaNaoDeixaNada)
{
    Producao p = nova(kProducaoControle);
    item(p.id, kBanco, 2);
    schema::teste::VigiaDaConexao teste;
    ItemProducao mesas;
    mesas.produtoId = kMesa;
    mesas.quantidade = 1;
    const comum::Resultado r = gravarItemProducao(p.id, mesas, kGravar);
    // The statements and the transaction count are copied before the second save, which would add
    // its own to them.
    const QStringList comandos = schema::teste::verbosETabelas(teste->passos);
    const int transacoes = teste->transacoes;
    // The failure comes late on purpose: by the time a material is inserted, the item has been
    // changed and the old materials deleted, so the rollback has real work to undo.
    falharInjetado(teste.conexao(), "INSERT ProducaoProduto");
    // The expected message has to be announced before the save that causes it.
    roteiro().esperarMensagemContendo(QStringLiteral("falha injetada"));
    ItemProducao bancos = itensProducao(p.id).value(0);
    bancos.quantidade = 7;
    const comum::Resultado falha = gravarItemProducao(p.id, bancos, kGravar);
    // Comes before the first check, so an ASSERT that ends the test early cannot skip it.
    teste.devolver();
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(transacoes, 1);
    // All the materials of the production are deleted and written again, not just those of the new
    // item. Three inserts are enough for a table and a bench because their legs share one row.
    EXPECT_EQ(comandos, (QStringList{"INSERT ProducaoProdutoProduzido", "DELETE ProducaoProduto",
                                     "INSERT ProducaoProduto", "INSERT ProducaoProduto", "INSERT ProducaoProduto"}));
    EXPECT_FALSE(falha.ok);
    // The bench is still 2 and not 7, so the change of the item was undone along with the deleted
    // materials.
    EXPECT_DOUBLE_EQ(valor("SELECT Quantidade FROM ProducaoProdutoProduzido WHERE ProdutoID = ?", {qlonglong(kBanco)}),
                     2);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProducaoProduto WHERE ProducaoID = ?", {qlonglong(p.id)}), 3);
}

// Tries each reason for refusing a deletion by itself, then a deletion that fails in the database,
// and lastly one that goes through.
TEST_F(ProducaoPropria, ExclusaoTudoOuNadaERecusadaComSerieVendidaOuNotaFiscal)
{
    Producao p = nova(kProducaoControle, 3);
    item(p.id, kMesa, 3);
    ASSERT_EQ(gfGerarSeriesItemProducao(p.id, kMesa, 3, kGravar), kSqlExecutado);
    const long serie = numero("SELECT MIN(ProdutoSerieID) FROM ProdutoSerie WHERE ProducaoID = ?", {qlonglong(p.id)});
    schema::teste::inserirTransacao(
        conexao(), {.id = 880, .tipoTransacao = 1, .situacao = 1, .senso = 2, .data = QVariant(QDate(2024, 5, 21))});
    // One sold serial out of the three is enough to keep the whole production.
    conexao().executar("UPDATE ProdutoSerie SET TransacaoID = 880, DataVenda = ? WHERE ProdutoSerieID = ?",
                       {QDate(2024, 5, 21), qlonglong(serie)});
    const comum::Resultado vendida = excluirProducao(p.id, kGravar);
    EXPECT_EQ(vendida.mensagem, kProducaoComSerieVendida);
    // Clearing the sale leaves the transaction linked to the production as the sole obstacle, so
    // the next refusal can come from nothing else.
    conexao().executar("UPDATE ProdutoSerie SET TransacaoID = Null, DataVenda = Null");
    conexao().executar("UPDATE Transacao SET ProducaoID = ? WHERE TransacaoID = 880", {qlonglong(p.id)});
    EXPECT_EQ(excluirProducao(p.id, kGravar).mensagem, kProducaoComNotaFiscal);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProdutoSerie WHERE ProducaoID = ?", {qlonglong(p.id)}), 3);
    conexao().executar("UPDATE Transacao SET ProducaoID = Null");

    // The header's delete fails: items, materials and serials are all back.
    schema::teste::VigiaDaConexao teste;
    // The header is deleted last, so failing there means the three deletes before it have already
    // run and must all be undone.
    falharInjetado(teste.conexao(), "DELETE Producao");
    roteiro().esperarMensagemContendo(QStringLiteral("falha injetada"));
    EXPECT_FALSE(excluirProducao(p.id, kGravar).ok);
    const QStringList comandos = schema::teste::verbosETabelas(teste->passos);
    teste.devolver();
    // The rows that refer to the production go before the production itself.
    EXPECT_EQ(comandos, (QStringList{"DELETE ProducaoProdutoProduzido", "DELETE ProducaoProduto", "DELETE ProdutoSerie",
                                     "DELETE Producao"}));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProducaoProduto WHERE ProducaoID = ?", {qlonglong(p.id)}), 3);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProdutoSerie WHERE ProducaoID = ?", {qlonglong(p.id)}), 3);
    ASSERT_TRUE(excluirProducao(p.id, kGravar).ok);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Producao"), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProdutoSerie WHERE ProducaoID IS NOT NULL"), 0);
}

// Covers which header changes are refused once they would alter stock already counted. Each
// attempt starts from a copy of the saved header, so one refused change does not carry over into
// the next.
TEST_F(ProducaoPropria, CabecalhoGuardadoNaoMudaOEstoquePassado)
{
    Producao p = nova(kProducaoControle);
    item(p.id, kMesa, 1);
    ASSERT_TRUE(baixarMateriaisProducao(p.id, kGravar).ok);
    // Back to an order is never allowed.
    Producao volta = p;
    volta.tipo = kProducaoOrdem;
    EXPECT_EQ(gravarProducao(volta, kGravar).mensagem, kControleNaoVoltaAOrdem);
    // Once its month is closed, a control keeps its type, option and date.
    conexao().executar("UPDATE ConfiguracaoUnidadeOperacional SET UltimoMesFechado = ? WHERE UnidadeOperacionalID = 7",
                       {QDate(2024, 5, 1)});
    // The closed month is stored as its first day, 1 May, and covers the whole month, so a
    // production of 20 May falls inside it.
    ASSERT_TRUE(comum::dataEmMesFechado(p.data));
    Producao terceirizada = p;
    terceirizada.terceirizada = true;
    terceirizada.fornecedorId = kProdutor;
    EXPECT_FALSE(gravarProducao(terceirizada, kGravar).ok);
    Producao ordemServico = p;
    // The service order number has no effect on stock, so it can still be changed in a closed
    // month.
    ordemServico.ordemServico = QStringLiteral("OS-18");
    EXPECT_TRUE(gravarProducao(ordemServico, kGravar).ok);
    EXPECT_EQ(numero("SELECT Terceirizada FROM Producao WHERE ProducaoID = ?", {qlonglong(p.id)}), 0);
    // An outsourced control whose materials left on an exit transaction stays outsourced.
    Producao fora;
    fora.centroCustoId = 1;
    // A date in June, after the closed month, keeps the closing from being the reason for the
    // refusal expected below.
    fora.data = QDate(2024, 6, 3);
    fora.terceirizada = true;
    fora.fornecedorId = kProdutor;
    ASSERT_TRUE(gravarProducao(fora, kGravar).ok);
    schema::teste::inserirTransacao(conexao(), {.id = 881, .tipoTransacao = 4, .situacao = 1, .senso = 2});
    conexao().executar("UPDATE Transacao SET ProducaoID = ? WHERE TransacaoID = 881", {qlonglong(fora.id)});
    fora.terceirizada = false;
    EXPECT_EQ(gravarProducao(fora, kGravar).mensagem, kControleComNotaFiscal);
}

// A control dated in a closed month moved the stock the closing counted: no new one is dated in it,
// and its items, materials, their use and its deletion stay as they were. An order moves no stock
// and still takes its items.
TEST_F(ProducaoPropria, ControleDoMesFechadoNaoMudaNemSeExclui)
{
    // The control and its item have to be saved before the month is closed, since both saves would
    // be refused afterwards.
    Producao p = nova(kProducaoControle);
    ItemProducao mesa = item(p.id, kMesa, 2);
    Producao ordem = nova(kProducaoOrdem);
    conexao().executar("UPDATE ConfiguracaoUnidadeOperacional SET UltimoMesFechado = ? WHERE UnidadeOperacionalID = 7",
                       {QDate(2024, 5, 1)});
    // Counts the headers too, because one of the cases tries to add a production and another to
    // delete one.
    const QString linhas = QStringLiteral(
        "SELECT (SELECT COUNT(*) || '/' || COALESCE(SUM(Quantidade), 0) FROM ProducaoProdutoProduzido) || ' ' || "
        "(SELECT COUNT(*) || '/' || COALESCE(SUM(QuantidadeEnviada), 0) FROM ProducaoProduto) || ' ' || (SELECT "
        "COUNT(*) FROM Producao)");
    const QString antes = schema::teste::texto(conexao(), linhas);
    const QString fechado = QStringLiteral("O campo \"Data de Emissão\" deve ser maior do que a data do fechamento.");
    const long material = materiaisProducao(p.id).value(0).id;
    ASSERT_GT(material, 0);

    Producao outro;
    outro.tipo = kProducaoControle;
    outro.centroCustoId = 1;
    // The last day of the closed month; the end of the test uses the day after it, so the two
    // dates mark the exact boundary.
    outro.data = QDate(2024, 5, 31);
    ItemProducao maisMesas = mesa;
    maisMesas.quantidade = 5;
    ItemProducao tampo;
    tampo.produtoId = kTampo;
    tampo.quantidade = 1;
    // The calls are kept as functions and run one at a time in the loop, each followed by its own
    // comparison with the initial text. They capture local variables by reference and must run
    // while this test is active.
    const struct {
        const char* caso;
        std::function<comum::Resultado()> gravar;
    } casos[] = {
        {"controle novo", [&] { return gravarProducao(outro, kGravar); }},
        {"item alterado", [&] { return gravarItemProducao(p.id, maisMesas, kGravar); }},
        {"item novo", [&] { return gravarItemProducao(p.id, tampo, kGravar); }},
        {"item excluído", [&] { return excluirItemProducao(p.id, mesa.id, kGravar); }},
        {"quantidade utilizada", [&] { return gravarQuantidadeUtilizada(material, 3, kGravar); }},
        {"baixa dos materiais", [&] { return baixarMateriaisProducao(p.id, kGravar); }},
        {"controle excluído", [&] { return excluirProducao(p.id, kGravar); }},
    };
    for (const auto& c : casos) {
        // Adds the name of the case to a failure message, which would otherwise show the same line
        // for all of them.
        SCOPED_TRACE(c.caso);
        const comum::Resultado r = c.gravar();
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.mensagem, fechado);
        EXPECT_EQ(schema::teste::texto(conexao(), linhas), antes);
    }
    // This order is dated 20 May as well, so it is the type and not the date that lets the item
    // in.
    EXPECT_TRUE(gravarItemProducao(ordem.id, tampo, kGravar).ok);
    // An open month takes a new control.
    outro.data = QDate(2024, 6, 1);
    EXPECT_TRUE(gravarProducao(outro, kGravar).ok);
}

// Covers what the production screens read: the next lot, the history with its filters, and the
// tree of items, subgroups and materials.
TEST_F(ProducaoPropria, LoteHistoricoEArvore)
{
    EXPECT_EQ(proximoLoteProducao(), 1);
    Producao a = nova(kProducaoControle, 40);
    nova(kProducaoOrdem, 41);
    // The next lot follows the highest one in use, whatever the type: the control has 40 and the
    // order 41, which gives 42. With no production at all it is 1.
    EXPECT_EQ(proximoLoteProducao(), 42);
    Producao b = nova(kProducaoControle);
    b.data = QDate(2024, 5, 5);
    b.terceirizada = true;
    b.fornecedorId = kProdutor;
    ASSERT_TRUE(gravarProducao(b, kGravar).ok);
    // Empty dates leave the period open at both ends, and false lists the controls whether
    // outsourced or not; true, further down, leaves just the outsourced one.
    const QList<LinhaHistoricoProducao> todos = historicoProducao(kProducaoControle, false, {}, {});
    ASSERT_EQ(todos.size(), 2);
    EXPECT_EQ(todos[0].id, b.id);
    EXPECT_EQ(todos[0].produtor, QStringLiteral("Marcenaria Goiânia Ltda"));
    // Both ends of the period are inside it.
    EXPECT_EQ(historicoProducao(kProducaoControle, false, QDate(2024, 5, 20), QDate(2024, 5, 20)).size(), 1);
    EXPECT_EQ(historicoProducao(kProducaoControle, true, {}, {}).size(), 1);
    EXPECT_EQ(historicoProducao(kProducaoOrdem, false, QDate(2024, 5, 21), {}).size(), 0);

    item(a.id, kMesa, 2);
    item(a.id, kBanco, 1);
    // Items, and the subgroups inside them, come in order of description, so Banco precedes Mesa
    // and Ferragens precedes Madeiras regardless of the order of entry.
    const QList<NoItemArvore> arvore = arvoreComposicaoProducao(a.id);
    ASSERT_EQ(arvore.size(), 2);
    EXPECT_EQ(arvore[0].texto, QStringLiteral("Banco São Paulo"));
    EXPECT_EQ(arvore[1].chave, QStringLiteral("P%1").arg(kMesa));
    ASSERT_EQ(arvore[1].subGrupos.size(), 2);
    EXPECT_EQ(arvore[1].subGrupos[0].texto, QStringLiteral("Ferragens"));
    // Two tables at 16 screws each give 32, shown with five decimals and the symbol of the
    // product's unit.
    EXPECT_EQ(arvore[1].subGrupos[0].materiais.value(0).texto, QStringLiteral("Parafuso 8mm (32,00000 pç)"));
    // The id alone would not identify the node, since the bench has the same subgroup and the same
    // legs; the numbers after it tell the repeated nodes apart.
    EXPECT_EQ(arvore[1].subGrupos[1].chave, QStringLiteral("G902-2"));
    EXPECT_EQ(arvore[1].subGrupos[1].materiais.value(0).chave, QStringLiteral("M%1-2-2").arg(kPe));
}

// Checks the figures of the purchase order and that both printouts remove the work rows they
// write.
TEST_F(ProducaoPropria, OrdemDeCompraCalculaAComprarSemDeixarLinhas)
{
    Producao p = nova(kProducaoOrdem);
    item(p.id, kMesa, 10);
    const OrdemCompraProducao o = montarOrdemCompraProducao(p, QStringLiteral("001"), kGravar);
    QStringList linhas;
    // Picks out the code, unit, need, stock and quantity to buy, in that order, and joins each row
    // into one text so a wrong row is easy to read.
    for (int i = 0; i < o.linhas.quantidadeLinhas(); ++i)
        linhas << QStringList{o.linhas.valor(i, QStringLiteral("Campo01")).toString(),
                              o.linhas.valor(i, QStringLiteral("Campo03")).toString(),
                              o.linhas.valor(i, QStringLiteral("Campo04")).toString(),
                              o.linhas.valor(i, QStringLiteral("Campo05")).toString(),
                              o.linhas.valor(i, QStringLiteral("Campo06")).toString()}
                      .join(QLatin1Char('|'));
    // Ferragens first: the screws; then the legs (covered) and the tops (short by 4); with the
    // five decimals the needs are written with.
    EXPECT_EQ(linhas, (QStringList{"PAR-8|PÇ|160,00000|100,00000|60,00000", "PE-40|PÇ|40,00000|50,00000|0,00000",
                                   "TAMPO-1|PÇ|10,00000|6,00000|4,00000"}));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM RelatorioDiversos"), 0);
    // Made a control with its use recorded: the figures stay, the use is not bought twice.
    p.tipo = kProducaoControle;
    ASSERT_TRUE(gravarProducao(p, kGravar).ok);
    ASSERT_TRUE(baixarMateriaisProducao(p.id, kGravar).ok);
    ASSERT_DOUBLE_EQ(gfCalcularEstoqueAtual(kTampo), -4);
    const OrdemCompraProducao depois = montarOrdemCompraProducao(p, QStringLiteral("001"), kGravar);
    ASSERT_EQ(depois.linhas.quantidadeLinhas(), 3);
    // The stock is now 6 - 10 = -4, but the printout adds back the 10 this production used and
    // shows 6 again. Without that it would ask for 14 tops instead of 4.
    EXPECT_EQ(depois.linhas.valor(2, QStringLiteral("Campo05")).toString(), QStringLiteral("6,00000"));
    EXPECT_EQ(depois.linhas.valor(2, QStringLiteral("Campo06")).toString(), QStringLiteral("4,00000"));
    // Changed in memory and not saved. The production sheet is built from the id, so its title
    // still follows the stored type, a control.
    p.tipo = kProducaoOrdem;
    const FolhaProducao f = montarFolhaProducao(p.id, kGravar);
    EXPECT_EQ(f.linhas.quantidadeLinhas(), 1);
    EXPECT_EQ(f.titulo, QStringLiteral("Controle de Produção"));
    // No supplier was given, so the company itself is printed as the producer.
    EXPECT_EQ(f.produtor, QStringLiteral("Produtor: ") + QString::fromLatin1(schema::teste::ksNomeEmpresaTeste));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM RelatorioProducao"), 0);

    // A top of an eighth of a board per table: its need keeps the thousandths, not 0,13.
    conexao().executar(QStringLiteral("UPDATE ProdutoComposicao SET Quantidade = 0.125 WHERE ProdutoOriginalID = ? AND "
                                      "ProdutoCompostoID = ?"),
                       {qlonglong(kMesa), qlonglong(kTampo)});
    Producao mesa = nova(kProducaoOrdem);
    item(mesa.id, kMesa, 1);
    const OrdemCompraProducao pouco = montarOrdemCompraProducao(mesa, QStringLiteral("001"), kGravar);
    ASSERT_EQ(pouco.linhas.quantidadeLinhas(), 3);
    EXPECT_EQ(pouco.linhas.valor(2, QStringLiteral("Campo01")).toString(), QStringLiteral("TAMPO-1"));
    // One table needs 0.125 of a top, and all five decimals are printed; rounding to two would
    // have given 0,13.
    EXPECT_EQ(pouco.linhas.valor(2, QStringLiteral("Campo04")).toString(), QStringLiteral("0,12500"));
}

} // namespace
// The lot a screen proposed before another workstation saved one with it: the save takes the
// next free lot inside its own transaction instead of recording the same lot twice.
TEST_F(ProducaoPropria, LoteTomadoPorOutraEstacaoPassaAoProximo)
{
    const Producao primeira = nova(1, 41);
    const Producao segunda = nova(1, 41);
    EXPECT_EQ(primeira.lote, 41);
    // The second header asked for 41 as well. The save found it taken and wrote 42 back into the
    // object, so the caller sees the lot that was really recorded.
    EXPECT_EQ(segunda.lote, 42);
    EXPECT_EQ(numero(QStringLiteral("SELECT Lote FROM Producao WHERE ProducaoID = ?"), {qlonglong(segunda.id)}), 42);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Producao WHERE Lote = 41")), 1);
}

} // namespace estoque::teste_producao

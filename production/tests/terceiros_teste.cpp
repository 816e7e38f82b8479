/*
 * Builds the starting data for tests on customers' goods and gives them helpers to add more rows.
 * SetUp prepares the base fixture, registers a test main window as the UI services and then
 * inserts people, products, an operation nature and two receipts; TearDown takes this down in
 * reverse. Most helpers write rows directly, while ordemComProduto goes through the production
 * save functions. Rows refer to each other by id, so a nature is created before the entry that
 * names it, and an entry before its lines.
 */
#include "terceiros_teste.h"

#include "common/globais.h"
#include "platform/db/recordset.h"
#include "platform/ui/servicos.h"
#include "production/ordem_producao.h"
#include "schema/fixture/exemplos_teste.h"

namespace industrializacao::teste {

void BaseTerceiros::SetUp()
{
    // The base fixture goes first because the inserts below use goConexao.
    TesteComBaseDados::SetUp();
    janela_ = new ui::teste::JanelaPrincipalTeste;
    ui::definirServicos(janela_);
    schema::teste::inserirPessoa(*goConexao, {.id = -2, .nome = QStringLiteral("Filial Anápolis")});
    sql(QStringLiteral("INSERT INTO ConfiguracaoUnidadeOperacional (UnidadeOperacionalID) VALUES (-2)"));
    schema::teste::inserirPessoa(*goConexao, {.id = klCliente,
                                              .nome = QStringLiteral("Metalúrgica Goiânia Ltda"),
                                              .situacao = 1,
                                              .cpfCnpj = QStringLiteral("11222333000181"),
                                              .desabilitado = 0});
    schema::teste::inserirProduto(*goConexao, {.id = klProdutoChapa,
                                               .descricao = QStringLiteral("Chapa de aço 2 mm"),
                                               .codigo = QStringLiteral("CH2"),
                                               .exibirSaida = 1});
    schema::teste::inserirProduto(*goConexao, {.id = klProdutoPeca,
                                               .descricao = QStringLiteral("Suporte dobrado"),
                                               .codigo = QStringLiteral("SUP"),
                                               .exibirSaida = 1});
    schema::teste::inserirProduto(*goConexao, {.id = klProdutoTinta,
                                               .descricao = QStringLiteral("Tinta epóxi"),
                                               .codigo = QStringLiteral("TEP"),
                                               .exibirSaida = 1});
    natureza(klNaturezaRemessa, 1, 5, 1);
    // Entry 20 is dated 10 May and entry 21 is dated 2 May, so sorting by date and sorting by id
    // give opposite orders. Their lines hold 100 + 10 = 110 sheets in total.
    entrada(20, QStringLiteral("2024-05-10"), klNaturezaRemessa, 7, QStringLiteral("4521"), QStringLiteral("PC-77"));
    linha(klLinhaCem, 20, klProdutoChapa, 100, klNaturezaRemessa);
    entrada(21, QStringLiteral("2024-05-02"), klNaturezaRemessa, 7, QStringLiteral("4388"), QString());
    linha(klLinhaDez, 21, klProdutoChapa, 10, klNaturezaRemessa);
}

void BaseTerceiros::TearDown()
{
    // The services pointer is cleared while the window still exists; deleting first would leave a
    // freed object registered.
    ui::definirServicos(nullptr);
    delete janela_;
    janela_ = nullptr;
    TesteComBaseDados::TearDown();
}

void BaseTerceiros::sql(const QString& texto, const QVariantList& parametros) { conexao().executar(texto, parametros); }

double BaseTerceiros::numero(const QString& consulta, const QVariantList& parametros)
{
    // A query without rows answers -1, so a test can tell "no row" from a stored 0. A COUNT(*)
    // always yields a row and therefore answers 0, not -1.
    db::Recordset rs = conexao().consultar(consulta, parametros);
    return rs.eof() ? -1 : rs.campo(0).toDouble();
}

// Changes the window's unit and no data: natureza, linha and controle write unit 7 as a literal
// whatever is set here.
void BaseTerceiros::definirUnidade(long unidade) { janela_->unidade = unidade; }
QString BaseTerceiros::rodape() const { return janela_->rodape; }

void BaseTerceiros::natureza(long id, int senso, int tipo, int controleInd)
{
    sql(QStringLiteral("INSERT INTO Natureza (NaturezaID, Descricao, SensoID, TipoNatureza, ControleIndTerceiro, "
                       "UnidadeOperacionalID) VALUES (?, ?, ?, ?, ?, 7)"),
        {qlonglong(id), QStringLiteral("Remessa para industrialização %1").arg(id), senso, tipo, controleInd});
}

void BaseTerceiros::entrada(long transacao, const QString& data, long natureza, long unidade, const QString& nota,
                            const QString& pedido)
{
    schema::teste::inserirTransacao(*goConexao, {.id = transacao,
                                                 .unidade = unidade,
                                                 .tipoTransacao = 5,
                                                 .situacao = 1,
                                                 .senso = 1,
                                                 .data = data,
                                                 .natureza = qlonglong(natureza),
                                                 .pessoa = qlonglong(klCliente)});
    // The note and order numbers are added by a second statement once the transaction row exists.
    // An empty order number is stored as NULL, as happens for note 4388.
    sql(QStringLiteral("UPDATE Transacao SET NumeroNotaFiscalTerceiro = ?, NumeroPedido = ? WHERE TransacaoID = ?"),
        {nota, pedido.isEmpty() ? QVariant() : QVariant(pedido), qlonglong(transacao)});
}

void BaseTerceiros::linha(long id, long transacao, long produto, double quantidade, long natureza, long grade)
{
    // The unit price is fixed at 8.4, so the 100-sheet line is worth 840. A grade of 0, the
    // default, is stored as NULL.
    sql(QStringLiteral("INSERT INTO TransacaoProduto (TransacaoProdutoID, TransacaoID, ProdutoID, Quantidade, "
                       "ValorUnitario, ProdutoGradeID, NaturezaID, UnidadeOperacionalID, CentroCustoID) "
                       "VALUES (?, ?, ?, ?, 8.4, ?, ?, 7, 1)"),
        {qlonglong(id), qlonglong(transacao), qlonglong(produto), quantidade,
         grade ? QVariant(qlonglong(grade)) : QVariant(), qlonglong(natureza)});
}

long BaseTerceiros::ordemComProduto(long& produzir)
{
    OrdemProducao o;
    o.clienteId = klCliente;
    o.emissao = QDate(2024, 5, 12);
    o.centroCustoId = 1;
    o.inicioPrevisto = QDate(2024, 5, 13);
    o.terminoPrevisto = QDate(2024, 5, 20);
    // The order is saved before its product because p.ordemId takes the id found in o afterwards.
    // EXPECT_TRUE does not stop the function, so a failed save is reported and the remaining steps
    // still run.
    EXPECT_TRUE(gravarOrdem(o, 1).ok);
    ProdutoProduzir p;
    p.ordemId = o.id;
    p.produtoId = klProdutoPeca;
    p.quantidade = 3;
    p.valorOriginal = 12.5;
    p.valorUnitario = 12.5;
    EXPECT_TRUE(gravarProdutoProduzir(p, 1).ok);
    produzir = p.id;
    return o.id;
}

void BaseTerceiros::controle(long ordem, long situacao)
{
    // The control id is derived from the order, so order 3 gets 503. A second call for the same
    // order would repeat that id.
    sql(QStringLiteral("INSERT INTO TerControleProducao (TerControleProducaoID, UnidadeOperacionalID, "
                       "TerOrdemProducaoID, DataProducaoInicio, SituacaoID) VALUES (?, 7, ?, '2024-05-13', ?)"),
        {qlonglong(ordem + 500), qlonglong(ordem), qlonglong(situacao)});
}

} // namespace industrializacao::teste

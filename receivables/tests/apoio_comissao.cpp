/*
 * Writes the rows that a commission calculation reads: sales with their product and service lines,
 * the receivables tied to them, salespeople with their percentages, and the settings that choose
 * how commission is worked out. SetUp leaves two salespeople and a default mode in place, and a
 * test then adds sales that refer to them by id. Rows go straight into the tables through the
 * global connection, so totals are taken as given and not checked against the lines.
 */
#include "apoio_comissao.h"

#include "common/globais.h"
#include "receivables/titulos.h"
#include "schema/fixture/exemplos_teste.h"

namespace contas::teste {

// The base SetUp must run first, since it prepares the connection and client 100, to whom all the
// sales are made. The percentages of 4 and 3 differ so that a mix-up between salespeople shows in
// the result.
void BaseComissao::SetUp()
{
    BaseContas::SetUp();
    vendedor(200, QStringLiteral("Marília Gonçalves"), 1, QStringLiteral("52998224725"), 4);
    vendedor(201, QStringLiteral("Representações Goiânia Ltda"), 2, QStringLiteral("11222333000181"), 3);
    modo(1, 1);
}

void BaseComissao::venda(const VendaTeste& v)
{
    // An unset situacao is stored as NULL, not 0. SensoID is 1 for types from 5 up except 7, and 2
    // for the rest. Without a total, products and services are added: 100 + 50 gives 150, with the
    // IPI left out.
    sql(QStringLiteral("INSERT INTO Transacao (TransacaoID, UnidadeOperacionalID, CentroCustoID, TipoTransacaoID, "
                       "SituacaoID, SensoID, Data, PessoaID, VendedorID, ValorTotalProdutos, ValorTotalServicos, "
                       "ValorTotalTransacao, ValorTotalIPI, PercentualComissaoVenda, ComissaoProcessamentoID) "
                       "VALUES (?, ?, 1, ?, ?, ?, ?, 100, ?, ?, ?, ?, ?, ?, 0)"),
        {qlonglong(v.id), qlonglong(v.unidade), qlonglong(v.tipo),
         v.situacao ? QVariant(qlonglong(*v.situacao)) : QVariant(), v.tipo >= 5 && v.tipo != 7 ? 1 : 2, v.data,
         qlonglong(v.vendedor), v.produtos, v.servicos, v.total > 0 ? v.total : v.produtos + v.servicos, v.ipi,
         v.percentual});
}

void BaseComissao::linhaProduto(long id, long transacao, long produto, double valorTotal, double ipi)
{
    sql(QStringLiteral("INSERT INTO TransacaoProduto (TransacaoProdutoID, TransacaoID, ProdutoID, ValorTotal, "
                       "ValorIPI, UnidadeOperacionalID, CentroCustoID) VALUES (?, ?, ?, ?, ?, 7, 1)"),
        {qlonglong(id), qlonglong(transacao), qlonglong(produto), valorTotal, ipi});
}

void BaseComissao::linhaServico(long id, long transacao, long servico, double unitario, double quantidade)
{
    sql(QStringLiteral("INSERT INTO TransacaoServico (TransacaoServicoID, TransacaoID, ServicoID, ValorUnitario, "
                       "Quantidade, UnidadeOperacionalID, CentroCustoID) VALUES (?, ?, ?, ?, ?, 7, 1)"),
        {qlonglong(id), qlonglong(transacao), qlonglong(servico), unitario, quantidade});
}

void BaseComissao::tituloVenda(long id, long transacao, double valor, const QDate& vencimento, long situacao)
{
    // The title is created first as a plain receivable, and the update then ties it to the sale.
    titulo(id, kReceber, valor, vencimento, situacao);
    sql(QStringLiteral("UPDATE Lancamento SET TransacaoID = ? WHERE LancamentoID = ?"),
        {qlonglong(transacao), qlonglong(id)});
}

void BaseComissao::vendedor(long id, const QString& nome, long tipoPessoa, const QString& documento, double percentual)
{
    // The person and the employee record share the same id; the percentage is kept in the second.
    schema::teste::inserirPessoa(*goConexao, {.id = id, .nome = nome, .tipoPessoa = tipoPessoa, .cpfCnpj = documento});
    sql(QStringLiteral("INSERT INTO PessoaFuncionario (PessoaID, PercentualComissao, UnidadeOperacionalID, "
                       "CentroCustoID) VALUES (?, ?, 7, 1)"),
        {qlonglong(id), percentual});
}

void BaseComissao::modo(int modoComissao, int origemPagamento)
{
    sql(QStringLiteral("UPDATE Configuracao SET OrigemPercentualComissao = ?, OrigemPagamentoComissao = ? WHERE "
                       "ClienteID = 7"),
        {modoComissao, origemPagamento});
}

void BaseComissao::fecharMes(const QDate& mes)
{
    // Any day of the month will do: 28 February is stored as 1 February.
    sql(QStringLiteral("UPDATE ConfiguracaoUnidadeOperacional SET UltimoMesFechado = ? WHERE UnidadeOperacionalID = 7"),
        {QDate(mes.year(), mes.month(), 1)});
}

double BaseComissao::campo(const QString& tabela, const QString& coluna, long id)
{
    // Table and column names cannot be bound as parameters, so they are put into the text. The key
    // is taken to be the table name followed by ID, as in Lancamento and LancamentoID.
    return numero(QStringLiteral("SELECT %1 FROM %2 WHERE %2ID = ?").arg(coluna, tabela), {qlonglong(id)});
}

} // namespace contas::teste

#include "orders/importacao_pedido.h"

#include "calc/consultas.h"
#include "common/globais.h"
#include "orders/conversao_pedido.h"
#include "orders/previa.h"
#include "platform/db/conexao.h"

#include <QRegularExpression>

namespace pedidos {

namespace {

long chaveImportacao(const db::Valor& v) { return v.isNull() ? 0 : long(v.toLongLong()); }

void lerEnderecoComercial(PedidoImportacao& p)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral(
            "SELECT e.PessoaEnderecoID, e.Logradouro, e.Numero, e.Complemento, e.Cep, e.BairroID, "
            "e.Telefone1, b.Descricao, c.Descricao, c.EstadoID, c.PrefixoDDD, s.UF FROM ((PessoaEndereco "
            "e LEFT JOIN Bairro b ON b.BairroID = e.BairroID) LEFT JOIN Cidade c ON c.CidadeID = b.CidadeID) "
            "LEFT JOIN Estado s ON s.EstadoID = c.EstadoID WHERE e.PessoaID = ? AND e.TipoEnderecoID = 2 "
            "ORDER BY e.PessoaEnderecoID"),
        {qlonglong(p.pessoaId)});
    if (rs.eof()) return;
    transacoes::EnderecoDocumento& e = p.endereco;
    e.pessoaEnderecoId = chaveImportacao(rs.campo(0));
    e.logradouro = rs.campo(1).toString();
    e.numero = rs.campo(2).toString();
    e.complemento = rs.campo(3).toString();
    e.cep = rs.campo(4).toString();
    e.bairroId = chaveImportacao(rs.campo(5));
    e.telefone = rs.campo(6).toString();
    p.bairro = rs.campo(7).toString();
    p.cidade = rs.campo(8).toString();
    e.estadoId = chaveImportacao(rs.campo(9));
    e.ddd = rs.campo(10).toString();
    e.uf = rs.campo(11).toString();
}

QList<LinhaImportacao> lerLinhasImportacao(const QString& psSql, long plPreviaId, bool pbServico)
{
    QList<LinhaImportacao> linhas;
    db::Recordset rs = goConexao->consultar(psSql, {qlonglong(plPreviaId)});
    for (; !rs.eof(); rs.moveNext()) {
        LinhaImportacao l;
        l.id = chaveImportacao(rs.campo(0));
        l.codigo = rs.campo(1).toString();
        l.descricao = rs.campo(2).toString();
        l.valorUnitario = rs.campo(3).toDouble();
        l.quantidade = rs.campo(4).toDouble();
        l.unidade = rs.campo(5).toString();
        if (pbServico) l.percentualISS = rs.campo(6).toDouble();
        linhas << l;
    }
    return linhas;
}

} // namespace

std::optional<PedidoImportacao> lerPedidoImportacao(long plPedidoId, long plSenso)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT b.PreviaTransacaoID, b.DataInclusao, s.Descricao, b.ValorTotalPreviaTransacao, "
                       "c.PessoaID, c.TipoPessoaID, c.Nome, c.CpfCnpj, c.Email, c.Codigo FROM ((Pedido a INNER JOIN "
                       "PreviaTransacao b ON b.PedidoID = a.PedidoID) INNER JOIN Pessoa c ON c.PessoaID = b.ClienteID) "
                       "LEFT JOIN Situacao s ON s.SituacaoID = a.SituacaoID WHERE a.PedidoID = ? AND b.SensoID = ? AND "
                       "a.UnidadeOperacionalID = ?"),
        {qlonglong(plPedidoId), qlonglong(plSenso), qlonglong(calc::unidadeAtual())});
    if (rs.eof()) return std::nullopt;
    PedidoImportacao p;
    p.previaId = chaveImportacao(rs.campo(0));
    p.data = rs.campo(1).toDate();
    p.situacao = rs.campo(2).toString();
    p.total = rs.campo(3).toDouble();
    p.pessoaId = chaveImportacao(rs.campo(4));
    p.tipoPessoa = rs.campo(5).isNull() ? 2 : rs.campo(5).toInt();
    p.nome = rs.campo(6).toString();
    p.cpfCnpj = rs.campo(7).toString();
    p.email = rs.campo(8).toString();
    p.codigo = rs.campo(9).toString();
    rs.fechar();
    lerEnderecoComercial(p);
    p.parcelas = lerParcelasPrevia(p.previaId);
    p.produtos = lerLinhasImportacao(
        QStringLiteral("SELECT l.PreviaTransacaoProdutoID, p.Codigo, p.Descricao, l.ValorUnitario, l.Quantidade, "
                       "u.Simbologia FROM (PreviaTransacaoProduto l INNER JOIN Produto p ON p.ProdutoID = l.ProdutoID) "
                       "LEFT JOIN UnidadeMedida u ON u.UnidadeMedidaID = p.UnidadeMedidaID WHERE "
                       "l.PreviaTransacaoID = ? ORDER BY l.PreviaTransacaoProdutoID"),
        p.previaId, false);
    p.servicos = lerLinhasImportacao(
        QStringLiteral("SELECT l.PreviaTransacaoServicoID, s.Codigo, s.Descricao, l.ValorUnitario, l.Quantidade, "
                       "u.Simbologia, l.PercentualISS FROM (PreviaTransacaoServico l INNER JOIN Servico s ON "
                       "s.ServicoID = l.ServicoID) LEFT JOIN UnidadeMedida u ON u.UnidadeMedidaID = s.UnidadeMedidaID "
                       "WHERE l.PreviaTransacaoID = ? ORDER BY l.PreviaTransacaoServicoID"),
        p.previaId, true);
    p.transacaoExistente = transacaoDoPedido(plPedidoId, plSenso);
    return p;
}

bool chaveAcessoValida(const QString& psChave)
{
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{44}$"));
    return digitos.match(psChave).hasMatch();
}

} // namespace pedidos

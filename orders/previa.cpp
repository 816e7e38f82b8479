#include "orders/previa.h"

#include "calc/consultas.h"
#include "common/globais.h"
#include "orders/ordem_servico.h"
#include "platform/db/conexao.h"
#include "transactions/colunas_linha.h"

namespace pedidos {

namespace {

long inteiro(const db::Valor& v) { return static_cast<long>(v.toLongLong()); }

void lerEndereco(transacoes::EnderecoDocumento& e, long plEnderecoId)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT e.Logradouro, e.Numero, e.Complemento, e.Cep, e.BairroID, e.Telefone1, b.CidadeID, "
                       "c.EstadoID, c.PrefixoDDD, s.UF FROM PessoaEndereco e LEFT JOIN Bairro b ON b.BairroID = "
                       "e.BairroID LEFT JOIN Cidade c ON c.CidadeID = b.CidadeID LEFT JOIN Estado s ON s.EstadoID = "
                       "c.EstadoID WHERE e.PessoaEnderecoID = ?"),
        {qlonglong(plEnderecoId)});
    if (rs.eof()) return;
    e.pessoaEnderecoId = plEnderecoId;
    e.logradouro = rs.campo(0).toString();
    e.numero = rs.campo(1).toString();
    e.complemento = rs.campo(2).toString();
    e.cep = rs.campo(3).toString();
    e.bairroId = inteiro(rs.campo(4));
    e.telefone = rs.campo(5).toString();
    e.cidadeId = inteiro(rs.campo(6));
    e.estadoId = inteiro(rs.campo(7));
    e.ddd = rs.campo(8).toString();
    e.uf = rs.campo(9).toString();
}

} // namespace

long ModoPrevia::tipoPrevia() const
{
    if (conteudo == QLatin1String("S")) return 2;
    if (conteudo == QLatin1String("VS") || conteudo == QLatin1String("OS")) return 3;
    return compra() ? 5 : 1;
}

QString ModoPrevia::tabelaNumero() const
{
    if (proposta()) return QStringLiteral("Orcamento");
    if (ordemServico()) return QStringLiteral("OrdemServico");
    return QStringLiteral("Pedido");
}

QString ModoPrevia::colunaNumero() const { return tabelaNumero() + QStringLiteral("ID"); }

ModoPrevia modoDaAbertura(long plSenso, const QString& psEspecie, const QString& psConteudo, long plTelaId)
{
    ModoPrevia m;
    m.senso = plSenso == transacoes::kEntrada ? transacoes::kEntrada : transacoes::kSaida;
    m.especie = psEspecie == kProposta || psEspecie == kOrdemServico ? psEspecie : kPedido;
    m.conteudo = psConteudo.isEmpty() ? QStringLiteral("V") : psConteudo;
    m.telaId = plTelaId;
    return m;
}

Previa novaPrevia(const ModoPrevia& m)
{
    Previa p;
    p.modo = m;
    p.documento.cabecalho.senso = m.senso;
    p.documento.cabecalho.data = gdtDataTrabalho;
    return p;
}

QString textoPreviaInexistente(long plNumero)
{
    return QStringLiteral("A Prévia número ") + QString::number(plNumero)
           + QStringLiteral(" não existe no Banco de Dados.");
}

std::optional<Previa> lerPrevia(const ModoPrevia& m, long plNumero)
{
    const QString tabela = m.tabelaNumero();
    const QString coluna = m.colunaNumero();
    const QString extra = m.proposta() ? QStringLiteral("n.DataValidade")
                                       : (m.pedido() ? QStringLiteral("n.SituacaoID") : QStringLiteral("Null"));
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT a.PreviaTransacaoID, a.CentroCustoID, a.PlanoContaID, a.DataInclusao, a.ClienteID, "
                       "a.EnderecoClienteID, a.VendedorID, a.PrazoEntrega, a.TipoLancamentoID, a.CondicaoPagamento, "
                       "a.CondicaoPagamentoID, a.Descricao, a.SituacaoID, a.FonteNegocioID, a.ValorTotalProdutos, "
                       "a.TotalICMSSubst, a.ValorTotalServicos, a.ValorTotalPreviaTransacao, a.ValorTotalICMS, "
                       "a.ValorTotalIPI, a.ValorTotalISSRetido, a.ValorTotalISSDevido, p.TipoPessoaID, p.CpfCnpj, "
                       "p.Codigo, p.Nome, p.Email, %3 FROM %1 n INNER JOIN PreviaTransacao a ON a.%2 = n.%2 "
                       "LEFT JOIN Pessoa p ON p.PessoaID = a.ClienteID WHERE a.SensoID = ? AND "
                       "a.TipoPreviaTransacaoID = ? AND n.%2 = ? AND n.UnidadeOperacionalID = ?")
            .arg(tabela, coluna, extra),
        {qlonglong(m.senso), qlonglong(m.tipoPrevia()), qlonglong(plNumero), qlonglong(calc::unidadeAtual())});
    if (rs.eof()) return std::nullopt;
    Previa p = novaPrevia(m);
    p.numero = plNumero;
    transacoes::CabecalhoVenda& c = p.cabecalho();
    c.transacaoId = inteiro(rs.campo(0));
    c.centroCustoId = inteiro(rs.campo(1));
    p.planoContaId = inteiro(rs.campo(2));
    c.data = rs.campo(3).toDate();
    c.pessoaId = inteiro(rs.campo(4));
    const long endereco = inteiro(rs.campo(5));
    c.vendedorId = inteiro(rs.campo(6));
    p.prazoEntrega = rs.campo(7).toString();
    c.tipoLancamentoId = inteiro(rs.campo(8));
    p.condicaoTexto = rs.campo(9).toString();
    c.condicaoPagamentoId = inteiro(rs.campo(10));
    const QString observacao = rs.campo(11).toString().trimmed();
    p.observacao = observacao == QLatin1String(".") ? QString() : observacao;
    p.situacaoId = inteiro(rs.campo(12));
    c.fonteNegocioId = inteiro(rs.campo(13));
    c.totais.produtos = rs.campo(14).toDouble();
    c.totais.icmsST = rs.campo(15).toDouble();
    c.totais.servicos = rs.campo(16).toDouble();
    c.totais.total = rs.campo(17).toDouble();
    c.totais.icms = rs.campo(18).toDouble();
    c.totais.ipi = rs.campo(19).toDouble();
    c.totais.issRetido = rs.campo(20).toDouble();
    c.totais.issDevido = rs.campo(21).toDouble();
    p.cliente.pessoaId = c.pessoaId;
    p.cliente.tipoPessoa = rs.campo(22).isNull() ? 2 : rs.campo(22).toInt();
    p.cliente.cpfCnpj = rs.campo(23).toString();
    p.cliente.codigo = rs.campo(24).toString();
    p.cliente.nome = rs.campo(25).toString();
    p.cliente.email = rs.campo(26).toString();
    if (m.proposta()) p.dataValidade = rs.campo(27).toDate();
    if (m.pedido()) p.situacaoPedido = inteiro(rs.campo(27));
    rs.fechar();
    // The client's commercial address as it stands now, else the one the draft names.
    const db::Valor atual =
        c.pessoaId != 0 ? calc::primeiroValor(QStringLiteral("SELECT PessoaEnderecoID FROM PessoaEndereco WHERE "
                                                             "PessoaID = ? AND TipoEnderecoID = 2"),
                                              {qlonglong(c.pessoaId)})
                        : db::Valor();
    const long enderecoAtual = atual.isNull() ? endereco : inteiro(atual);
    if (enderecoAtual > 0) lerEndereco(c.endereco, enderecoAtual);
    if (m.ordemServico()) lerOrdemServico(p);
    lerLinhasPrevia(p);
    return p;
}

QList<transacoes::ParcelaVenda> lerParcelasPrevia(long plPreviaId)
{
    QList<transacoes::ParcelaVenda> parcelas;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT p.PreviaTransacaoParcelaID, a.DataInclusao, p.DataVencimento, p.ValorParcela FROM "
                       "PreviaTransacaoParcela p INNER JOIN PreviaTransacao a ON a.PreviaTransacaoID = "
                       "p.PreviaTransacaoID WHERE p.PreviaTransacaoID = ? ORDER BY p.DataVencimento, "
                       "p.PreviaTransacaoParcelaID"),
        {qlonglong(plPreviaId)});
    for (; !rs.eof(); rs.moveNext()) {
        transacoes::ParcelaVenda p;
        p.lancamentoId = inteiro(rs.campo(0));
        p.emissao = rs.campo(1).toDate();
        p.vencimento = rs.campo(2).toDate();
        p.valor = rs.campo(3).toDouble();
        parcelas << p;
    }
    return parcelas;
}

void lerLinhasPrevia(Previa& p)
{
    transacoes::DocumentoVenda& d = p.documento;
    d.produtos.clear();
    d.servicos.clear();
    const QVariantList id{qlonglong(p.id())};
    const auto previa = transacoes::TabelaLinha::Previa;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT %1, pr.Codigo FROM PreviaTransacaoProduto l LEFT JOIN Produto pr ON pr.ProdutoID = "
                       "l.ProdutoID WHERE l.PreviaTransacaoID = ? ORDER BY l.PreviaTransacaoProdutoID")
            .arg(transacoes::selecaoLinha(previa, QStringLiteral("l"))),
        id);
    for (; !rs.eof(); rs.moveNext()) {
        transacoes::ProdutoDocumento l;
        transacoes::lerCamposLinha(rs, previa, l);
        // A draft's ICMS and IPI are values, never left for the check to compute.
        l.valorICMS = l.valorICMS.value_or(0);
        l.valorIPI = l.valorIPI.value_or(0);
        l.codigo = rs["Codigo"].toString();
        d.produtos << l;
    }
    rs.fechar();
    rs = goConexao->consultar(
        QStringLiteral("SELECT l.PreviaTransacaoServicoID, l.ServicoID, l.ValorUnitario, l.Quantidade, "
                       "u.Simbologia, l.PercentualISS, l.CentroCustoID, l.PercentualPIS, l.PercentualCSSL, "
                       "l.PercentualINSS, l.PercentualCofins, l.PercentualIRRF, l.RetencaoISS, l.RetencaoPIS, "
                       "l.RetencaoINSS, l.RetencaoIRRF, l.ValorISSRetido, l.ValorISSPagar, l.ValorPIS, l.ValorCofins, "
                       "l.ValorCSSL, l.ValorIRRF, l.ValorINSS FROM PreviaTransacaoServico l LEFT JOIN Servico s ON "
                       "s.ServicoID = l.ServicoID LEFT JOIN UnidadeMedida u ON u.UnidadeMedidaID = "
                       "s.UnidadeMedidaID WHERE l.PreviaTransacaoID = ? ORDER BY l.PreviaTransacaoServicoID"),
        id);
    for (; !rs.eof(); rs.moveNext()) {
        transacoes::ServicoDocumento s;
        s.transacaoServicoId = inteiro(rs.campo(0));
        s.servicoId = inteiro(rs.campo(1));
        s.valorUnitario = rs.campo(2).toDouble();
        s.quantidade = rs.campo(3).toDouble();
        s.unidade = rs.campo(4).toString().toUpper();
        s.aliquotaISS = rs.campo(5).toDouble();
        s.centroCustoId = inteiro(rs.campo(6));
        s.aliquotaPIS = rs.campo(7).toDouble();
        s.aliquotaCSSL = rs.campo(8).toDouble();
        s.aliquotaINSS = rs.campo(9).toDouble();
        s.aliquotaCofins = rs.campo(10).toDouble();
        s.aliquotaIRRF = rs.campo(11).toDouble();
        s.retencaoISS = rs.campo(12).toInt() != 0;
        s.retencaoPIS = rs.campo(13).toInt() != 0;
        s.retencaoINSS = rs.campo(14).toInt() != 0;
        s.retencaoIRRF = rs.campo(15).toInt() != 0;
        s.issRetido = rs.campo(16).toDouble();
        s.issPagar = rs.campo(17).toDouble();
        s.valorISS = s.retencaoISS ? s.issRetido : s.issPagar;
        s.pis = rs.campo(18).toDouble();
        s.cofins = rs.campo(19).toDouble();
        s.cssl = rs.campo(20).toDouble();
        s.irrf = rs.campo(21).toDouble();
        s.inss = rs.campo(22).toDouble();
        d.servicos << s;
    }
    rs.fechar();
    p.parcelas = lerParcelasPrevia(p.id());
}

} // namespace pedidos

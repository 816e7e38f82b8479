#include "orders/conversao_pedido.h"

#include "calc/consultas.h"
#include "calc/estoque.h"
#include "calc/impostos_produto.h"
#include "calc/natureza_impostos.h"
#include "calc/parcelas.h"
#include "common/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/opcoes.h"
#include "orders/previa.h"
#include "platform/db/conexao.h"
#include "transactions/cabecalho_venda.h"
#include "transactions/documento_venda.h"
#include "transactions/escolha_produto_venda.h"
#include "transactions/linha_produto_venda.h"
#include "transactions/mes_fechado_venda.h"
#include "transactions/servico_venda.h"

#include <QStringList>

namespace pedidos {

namespace {

const QString kSucessoImportacao = QStringLiteral("Gravação efetuada com êxito.");

long inteiroConversao(const db::Valor& v) { return v.isNull() ? 0 : long(v.toLongLong()); }

// The draft kind of the order in that direction and unit, which names its content; 0 when the
// unit has no such order.
long tipoPreviaDoPedido(long plPedidoId, long plSenso)
{
    return inteiroConversao(calc::primeiroValor(
        QStringLiteral("SELECT b.TipoPreviaTransacaoID FROM Pedido a INNER JOIN PreviaTransacao b ON b.PedidoID = "
                       "a.PedidoID WHERE a.PedidoID = ? AND b.SensoID = ? AND a.UnidadeOperacionalID = ?"),
        {qlonglong(plPedidoId), qlonglong(plSenso), qlonglong(calc::unidadeAtual())}));
}

QString conteudoDoTipo(long plTipoPrevia)
{
    if (plTipoPrevia == 2) return QStringLiteral("S");
    if (plTipoPrevia == 3) return QStringLiteral("VS");
    return QStringLiteral("V");
}

struct ProdutoConvertido {
    QString codigo;
    QString descricao;
    bool controlaEstoque = false;
};

ProdutoConvertido lerProdutoConvertido(long plProdutoId)
{
    ProdutoConvertido p;
    db::Recordset rs =
        goConexao->consultar(QStringLiteral(
                                 "SELECT Codigo, Descricao, ControlarEstoque FROM Produto WHERE ProdutoID = ?"),
                             {qlonglong(plProdutoId)});
    if (rs.eof()) return p;
    p.codigo = rs.campo(0).toString();
    p.descricao = rs.campo(1).toString();
    p.controlaEstoque = rs.campo(2).toInt() != 0;
    return p;
}

// The draft's service complements, which the draft reader leaves out, by line key.
void lerComplementosServico(long plPreviaId, QList<transacoes::ServicoDocumento>& servicos)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral(
            "SELECT PreviaTransacaoServicoID, Complemento FROM PreviaTransacaoServico WHERE PreviaTransacaoID = ?"),
        {qlonglong(plPreviaId)});
    for (; !rs.eof(); rs.moveNext())
        for (transacoes::ServicoDocumento& s : servicos)
            if (s.transacaoServicoId == inteiroConversao(rs.campo(0))) s.complemento = rs.campo(1).toString().trimmed();
}

transacoes::DocumentoVenda cabecalhoConvertido(const Previa& p, const ImportacaoPedido& i)
{
    transacoes::DocumentoVenda d =
        transacoes::novoDocumento(i.senso, static_cast<transacoes::TipoTransacao>(i.tipoTransacao));
    transacoes::CabecalhoVenda& c = d.cabecalho;
    const transacoes::CabecalhoVenda& o = p.cabecalho();
    const bool entrada = i.senso == transacoes::kEntrada;
    c.centroCustoId = o.centroCustoId;
    c.modeloNFId = entrada ? i.modeloNFId : (gfPegarNotaFiscalEletronica(1) ? 55 : 1);
    c.notaTerceiro = entrada;
    if (entrada) {
        c.serieNFEntrada = i.serieNF.trimmed();
        c.chaveAcesso = i.chaveAcesso;
        c.numeroNota = i.numeroNF.trimmed();
        c.dataEntrada = i.entrada;
    }
    c.data = entrada ? i.emissao : gdtDataTrabalho;
    c.naturezaId = i.naturezaId;
    c.condicaoPagamentoId = o.condicaoPagamentoId;
    c.tipoLancamentoId = o.tipoLancamentoId;
    c.pessoaId = o.pessoaId;
    c.endereco = o.endereco;
    c.ufDestinatario = o.endereco.uf;
    c.vendedorId = o.vendedorId; // no seller stays none
    c.fonteNegocioId = o.fonteNegocioId;
    c.outrasInformacoes = p.observacao;
    c.numeroPedido = numeroPedidoFormatado(p.numero);
    return d;
}

// One draft product line as the transaction's line: the draft's product, variant, price,
// discount and quantity; the chosen nature, its tax codes and the product's tax situation for
// the client's state. An exit's ICMS and ICMS-ST are those the transaction form gives the same
// line under the chosen nature (an entry keeps the draft's ICMS and IPI values).
transacoes::ProdutoDocumento linhaConvertida(const transacoes::DocumentoVenda& d, const transacoes::ProdutoDocumento& r,
                                             const ImportacaoPedido& i, const QString& psSituacao, long plEstadoUnidade)
{
    transacoes::ProdutoDocumento l = r;
    l.transacaoProdutoId = 0;
    l.naturezaId = i.naturezaId;
    l.moedaId.reset();
    l.seriesIds.clear();
    l.seriesNumeros.clear();
    l.descricaoComplementar.clear();
    if (i.senso == transacoes::kSaida) {
        // The ICMS rate and the ICMS-ST margin depend on the nature; the draft's IPI stays.
        const DadosProdutoLinha dados =
            transacoes::lerDadosProdutoCabecalho(d.cabecalho, true, plEstadoUnidade, l.produtoId);
        if (dados.aliquotaICMS) l.aliquotaICMS = *dados.aliquotaICMS;
        l.margem = gfArredondar(dados.margem, 2);
        l.valorICMS.reset();
        l.valorIPI.reset();
        transacoes::calcularImpostosComputados(l, d.cabecalho.transacaoId, d.cabecalho.endereco.estadoId);
    }
    l.valorICMS = l.valorICMS.value_or(0);
    l.valorIPI = l.valorIPI.value_or(0);
    l.situacaoICMS = psSituacao;
    l.tributacaoPISId = l.tributacaoCOFINSId = l.tributacaoIPIId = l.tributacaoIPIEnqId = 0;
    gfPegarTributacaoNatureza(i.naturezaId, l.tributacaoPISId, l.tributacaoCOFINSId, l.tributacaoIPIId,
                              l.tributacaoIPIEnqId);
    return l;
}

// Under a condition that generates nothing ("- Diversos", none) the sale's titles are the
// installments typed on the order, with their due dates and amounts.
int copiarParcelasDigitadas(const transacoes::DocumentoVenda& d, const Previa& p, qint16 piPermissao)
{
    const transacoes::CabecalhoVenda& c = d.cabecalho;
    if (!c.saida() || p.parcelas.isEmpty() || gfPegarCondicaoPagamentoTransacao(c.transacaoId) != 1)
        return kSqlExecutado;
    // The nature's account, as generated installments take it, else the order's own; read
    // without a prompt, since the write transaction is open.
    long plano =
        inteiroConversao(calc::primeiroValor(QStringLiteral("SELECT PlanoContaID FROM Natureza WHERE NaturezaID = ?"),
                                             {qlonglong(c.naturezaId)}));
    if (plano <= 0) plano = p.planoContaId;
    const QString descricao = gfPegarCampoPorID(c.pessoaId, QStringLiteral("Pessoa"), QStringLiteral("Nome"))
                              + QStringLiteral(" - Transacao: ") + QString::number(c.transacaoId);
    int numero = 0;
    for (const transacoes::ParcelaVenda& parcela : p.parcelas) {
        const int r = gfInserirParcelaTransacao(c.data, c.transacaoId, ++numero, parcela.vencimento, parcela.valor,
                                                c.tipoLancamentoId, c.pessoaId, plano, descricao, piPermissao,
                                                c.condicaoPagamentoId, true, c.centroCustoId);
        if (r != kSqlExecutado) return r;
    }
    return kSqlExecutado;
}

comum::Resultado falhaEmCaixa(const QString& psTexto, comum::Caixa pcCaixa)
{
    return comum::Resultado::emCaixa(psTexto, pcCaixa);
}

} // namespace

QString numeroPedidoFormatado(long plPedidoId) { return QStringLiteral("%1").arg(plPedidoId, 5, 10, QLatin1Char('0')); }

long transacaoDoPedido(long plPedidoId, long plSenso)
{
    return inteiroConversao(
        calc::primeiroValor(QStringLiteral(
                                "SELECT MIN(TransacaoID) FROM Transacao WHERE NumeroPedido = ? AND SensoID = ? AND "
                                "UnidadeOperacionalID = ?"),
                            {numeroPedidoFormatado(plPedidoId), qlonglong(plSenso), qlonglong(calc::unidadeAtual())}));
}

QString textoEstoqueNegativo(const QString& psProdutos)
{
    return QStringLiteral("Atenção:\r\rO(s) produto(s) abaixo, estão com o saldo em estoque negativo.\r"
                          "Importação Cancelada.\r")
           + psProdutos;
}

QString textoSituacaoTributariaAusente(const QString& psDescricao)
{
    return psDescricao.toUpper()
           + QStringLiteral("\r\nSituação tributária não esta cadastrada.\r\nA importação foi cancelada.");
}

QString textoPedidoInexistente(long plPedidoId)
{
    return QStringLiteral("O Pedido número ") + numeroPedidoFormatado(plPedidoId)
           + QStringLiteral(" não existe no Banco de Dados.");
}

QString textoPedidoJaImportado(long plPedidoId, long plTransacaoId)
{
    return QStringLiteral("O Pedido número ") + numeroPedidoFormatado(plPedidoId)
           + QStringLiteral(" já foi importado na transação ") + QString::number(plTransacaoId) + QLatin1Char('.');
}

ResultadoConversao converterPedido(const ImportacaoPedido& pImportacao, qint16 piPermissao)
{
    const ImportacaoPedido& i = pImportacao;
    ResultadoConversao resultado;
    long nova = 0;
    const comum::Resultado r = comum::gravarEmTransacao([&]() -> comum::Resultado {
        // Read inside the write transaction: a second workstation converting the same order waits
        // for this one and then finds the transaction it became.
        if (const long anterior = transacaoDoPedido(i.pedidoId, i.senso); anterior > 0)
            return falhaEmCaixa(textoPedidoJaImportado(i.pedidoId, anterior), comum::Caixa::Aviso);
        const long tipo = tipoPreviaDoPedido(i.pedidoId, i.senso);
        const std::optional<Previa> previa =
            tipo > 0 ? lerPrevia(modoDaAbertura(i.senso, kPedido, conteudoDoTipo(tipo), 0), i.pedidoId) : std::nullopt;
        if (!previa) return falhaEmCaixa(textoPedidoInexistente(i.pedidoId), comum::Caixa::Erro);
        transacoes::DocumentoVenda d = cabecalhoConvertido(*previa, i);
        int passo = transacoes::inserirCabecalho(d, piPermissao);
        if (passo != kSqlExecutado) return transacoes::resultadoDoPasso(passo);
        passo = gfExecutarSQL(QStringLiteral("UPDATE Transacao SET ModalidadeFreteID = ? WHERE TransacaoID = ?"),
                              piPermissao, true,
                              {i.modalidadeFreteId > 0 ? QVariant(qlonglong(i.modalidadeFreteId)) : QVariant(),
                               qlonglong(d.cabecalho.transacaoId)});
        if (passo != kSqlExecutado) return transacoes::resultadoDoPasso(passo);

        QString uf;
        long estadoUnidade = 0;
        gfPegarEstadoUnidade(uf, estadoUnidade);
        QString negativos;
        for (const transacoes::ProdutoDocumento& rascunho : previa->documento.produtos) {
            const ProdutoConvertido produto = lerProdutoConvertido(rascunho.produtoId);
            // Earlier lines of this conversion are already written and count in the stock.
            if (i.senso == transacoes::kSaida && produto.controlaEstoque
                && gfCalcularEstoqueAteData(rascunho.produtoId, gdtDataTrabalho) - rascunho.quantidade < 0)
                negativos += produto.codigo + QStringLiteral(" - ") + produto.descricao + QChar('\r');
            const QString situacao =
                gfPegarSituacaoTributariaProduto(rascunho.produtoId, d.cabecalho.endereco.estadoId);
            if (situacao.isEmpty())
                return falhaEmCaixa(textoSituacaoTributariaAusente(produto.descricao), comum::Caixa::Erro);
            transacoes::ProdutoDocumento linha = linhaConvertida(d, rascunho, i, situacao, estadoUnidade);
            passo = transacoes::msInserirProdutoPacote(d, linha, piPermissao);
            if (passo != kSqlExecutado) return transacoes::resultadoDoPasso(passo);
            d.produtos << linha;
        }
        if (!negativos.isEmpty() && gfPegarBloqueioVendaNegativa())
            return falhaEmCaixa(textoEstoqueNegativo(negativos), comum::Caixa::Informacao);

        QList<transacoes::ServicoDocumento> servicos = previa->documento.servicos;
        lerComplementosServico(previa->id(), servicos);
        for (transacoes::ServicoDocumento s : servicos) {
            s.transacaoServicoId = 0;
            passo = transacoes::inserirLinhaServico(d, s, piPermissao, i.naturezaId);
            if (passo != kSqlExecutado) return transacoes::resultadoDoPasso(passo);
            d.servicos << s;
        }
        passo = transacoes::atualizarDocumento(d, piPermissao, true, false);
        if (passo != kSqlExecutado) return transacoes::resultadoDoPasso(passo);
        passo = copiarParcelasDigitadas(d, *previa, piPermissao);
        if (passo != kSqlExecutado) return transacoes::resultadoDoPasso(passo);
        // The sale now holds the goods the approval set aside: their reservation ends with it.
        if (i.senso == transacoes::kSaida) {
            passo = gfExecutarSQL(QStringLiteral(
                                      "DELETE FROM EstoqueReservado WHERE PedidoID = ? AND UnidadeOperacionalID = ?"),
                                  piPermissao, false, {qlonglong(i.pedidoId), qlonglong(calc::unidadeAtual())});
            if (passo != kSqlExecutado) return transacoes::resultadoDoPasso(passo);
        }
        nova = d.cabecalho.transacaoId;
        return comum::Resultado::sucesso(kSucessoImportacao);
    });
    static_cast<comum::Resultado&>(resultado) = r;
    resultado.transacaoId = r.ok ? nova : 0;
    return resultado;
}

} // namespace pedidos

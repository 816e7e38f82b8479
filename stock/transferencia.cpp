#include "stock/transferencia.h"

#include "calc/leitores_documento.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"
#include "platform/ui/servicos.h"
#include "stock/entrada_transferencia.h"

namespace estoque {

namespace {

struct OrigemTransferencia {
    long unidade = 0;
    long senso = 0;
    long tipo = 0;
    CabecalhoEntradaTransferencia cabecalho;
};

std::optional<OrigemTransferencia> lerOrigem(long id)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT t.UnidadeOperacionalID, t.SensoID, t.TipoTransacaoID, t.PessoaID, t.ModeloNFID, "
                       "t.SerieNFID, t.ConsumidorFinal, t.TipoLancamentoID, t.PercentualComissaoVenda, t.Logradouro, "
                       "t.numero, t.Complemento, t.Cep, t.BairroID, t.Telefone1, t.PontoDeReferencia, "
                       "t.OutrasInformacoes, t.NumeroPedido, t.GrupoTabelaPrecoID, t.NotaFiscalManual, "
                       "t.NumeroNotaManual, u.Nome FROM Transacao t LEFT JOIN Pessoa u ON u.PessoaID = t.PessoaID "
                       "WHERE t.TransacaoID = ?"),
        {qlonglong(id)});
    if (rs.eof()) return std::nullopt;
    OrigemTransferencia o;
    o.unidade = long(rs.campo(0).toLongLong());
    o.senso = long(rs.campo(1).toLongLong());
    o.tipo = long(rs.campo(2).toLongLong());
    CabecalhoEntradaTransferencia& c = o.cabecalho;
    c.origemId = id;
    c.unidadeDestino = long(rs.campo(3).toLongLong());
    c.compra = o.tipo == 1;
    c.modeloNFId = long(rs.campo(4).toLongLong());
    c.serieNFId = long(rs.campo(5).toLongLong());
    c.consumidorFinal = rs.campo(6).toBool();
    c.tipoLancamentoId = long(rs.campo(7).toLongLong());
    c.percentualComissao = rs.campo(8).toDouble();
    c.logradouro = rs.campo(9).toString();
    c.numero = rs.campo(10).toString();
    c.complemento = rs.campo(11).toString();
    c.cep = rs.campo(12).toString();
    c.bairroId = long(rs.campo(13).toLongLong());
    c.telefone = rs.campo(14).toString();
    c.pontoReferencia = rs.campo(15).toString();
    const QString informacoes = rs.campo(16).toString().trimmed();
    c.outrasInformacoes = informacoes == QLatin1String(".") ? QString() : informacoes;
    c.numeroPedido = rs.campo(17).toString();
    c.grupoTabelaPrecoId = long(rs.campo(18).toLongLong());
    c.notaManual = rs.campo(19).toBool();
    c.numeroNotaManual = rs.campo(20).toString();
    // The entry's party is the receiving unit, as the exit names it.
    c.pessoaId = c.unidadeDestino;
    c.pessoaNome = rs.campo(21).toString();
    rs.fechar();
    QDate emissao, entradaSaida;
    bool cancelada = false;
    long motivo = 0;
    c.numeroNota = gfPegarDadosNotaFiscal(id, emissao, entradaSaida, cancelada, motivo);
    return o;
}

QList<LinhaEntradaTransferencia> lerLinhasOrigem(long id)
{
    QList<LinhaEntradaTransferencia> linhas;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT ProdutoID, ProdutoGradeID, Quantidade, ValorUnitario, ValorItemOriginal, "
                       "PercentualDescontoCliente, PercentualDescontoConcedido, ValorAliquotaICMS, ValorICMS, "
                       "ValorAliquotaIPI, ValorIPI, ValorBaseCalculoICMS, ValorBaseCalculoIPI, "
                       "ValorBaseCalculoICMSSubst, ValorICMSSubst, ICMSSituacaoTributaria, MoedaID, ValorCotacao, "
                       "DataCotacao, ValorUnitarioEmMoeda FROM TransacaoProduto WHERE TransacaoID = ? ORDER BY "
                       "TransacaoProdutoID"),
        {qlonglong(id)});
    for (; !rs.eof(); rs.moveNext()) {
        LinhaEntradaTransferencia l;
        l.produtoId = long(rs.campo(0).toLongLong());
        l.gradeId = long(rs.campo(1).toLongLong());
        l.quantidade = rs.campo(2).toDouble();
        l.valorUnitario = rs.campo(3).toDouble();
        l.valorOriginal = rs.campo(4).toDouble();
        l.descontoCliente = rs.campo(5).toDouble();
        l.descontoConcedido = rs.campo(6).toDouble();
        l.aliquotaICMS = rs.campo(7).toDouble();
        l.valorICMS = rs.campo(8).toDouble();
        l.aliquotaIPI = rs.campo(9).toDouble();
        l.valorIPI = rs.campo(10).toDouble();
        l.baseICMS = rs.campo(11).toDouble();
        l.baseIPI = rs.campo(12).toDouble();
        l.baseICMSST = rs.campo(13).toDouble();
        l.valorICMSST = rs.campo(14).toDouble();
        l.situacaoICMS = rs.campo(15).toString();
        if (rs.campo(16).toLongLong() > 0) l.moedaId = long(rs.campo(16).toLongLong());
        l.cotacao = rs.campo(17).toDouble();
        l.dataCotacao = rs.campo(18).toDate();
        l.valorOutraMoeda = rs.campo(19).toDouble();
        linhas << l;
    }
    return linhas;
}

QList<TituloEntradaTransferencia> lerTitulosOrigem(long id)
{
    QList<TituloEntradaTransferencia> titulos;
    db::Recordset rs = goConexao->consultar(QStringLiteral("SELECT DataEmissao, DataVencimento, ValorOriginal, "
                                                           "NumeroDocumento FROM Lancamento WHERE TransacaoID = ? "
                                                           "ORDER BY NumeroParcela, LancamentoID"),
                                            {qlonglong(id)});
    for (; !rs.eof(); rs.moveNext())
        titulos << TituloEntradaTransferencia{rs.campo(0).toDate(), rs.campo(1).toDate(), rs.campo(2).toDouble(),
                                              rs.campo(3).toString()};
    return titulos;
}

ResultadoTransferencia falhaTransferencia(const comum::Resultado& r)
{
    ResultadoTransferencia t;
    static_cast<comum::Resultado&>(t) = r;
    return t;
}

} // namespace

long entradaDaTransferencia(long plOrigemId)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT TransacaoID FROM Transacao WHERE TransacaoTransferidaID = ?"), {qlonglong(plOrigemId)});
    return rs.eof() ? 0 : long(rs.campo(0).toLongLong());
}

ResultadoTransferencia transferir(const PedidoTransferencia& p, qint16 piPermissao)
{
    long novo = 0;
    const comum::Resultado r = comum::gravarEmTransacao([&]() -> comum::Resultado {
        std::optional<OrigemTransferencia> o = lerOrigem(p.origemId);
        if (!o || o->unidade != ui::servicos().unidadeAtual()) return comum::Resultado::falha(kOrigemInexistente);
        if (o->senso != 2) return comum::Resultado::falha(kOrigemNaoESaida);
        CabecalhoEntradaTransferencia& c = o->cabecalho;
        if (c.unidadeDestino != p.unidadeDestino || !unidadeDoGrupo(c.unidadeDestino) || c.unidadeDestino == o->unidade)
            return comum::Resultado::falha(kDestinoForaDoGrupo);
        // Asked inside the write: a second workstation's transfer of the same exit waits for
        // this one and then finds its entry (the unique index stops any that slips through).
        // Entries written before they named their exit are known by the invoice number alone.
        if (entradaDaTransferencia(p.origemId) != 0 || notaJaRecebida(c.numeroNota, o->unidade))
            return comum::Resultado::falha(kOrigemTransferida);
        c.centroCustoId = p.centroCustoId;
        c.compradorId = p.compradorId;
        c.naturezaId = p.naturezaId;
        c.data = p.data;
        return gravarEntradaTransferencia(c, lerLinhasOrigem(p.origemId), lerTitulosOrigem(p.origemId), piPermissao,
                                          novo);
    });
    ResultadoTransferencia t = falhaTransferencia(r);
    if (r) t.transacaoId = novo;
    if (!r && r.mensagem.isEmpty()) t.mensagem = comum::kErroGravacao;
    return t;
}

QString numeroTransferencia(long plTransacaoId)
{
    return QString::number(plTransacaoId).rightJustified(5, QLatin1Char('0'));
}

} // namespace estoque

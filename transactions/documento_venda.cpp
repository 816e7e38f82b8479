/*
 * Builds a sale document in memory from its stored header, product lines, services and
 * instalments, and keeps those lists current as single items are saved. lerDocumentoVenda reads
 * the header first, since lerLinhasDocumento takes the transaction id from it to fill the three
 * lists. The guardar functions then replace or append one item by its key without going back to
 * the database. Nothing here writes to the database.
 */
#include "transactions/documento_venda.h"

#include "common/globais.h"
#include "platform/db/conexao.h"
#include "transactions/carga_venda.h"
#include "transactions/colunas_linha.h"

#include <algorithm>

namespace transacoes {

namespace {

long idDoDocumento(const db::Valor& v) { return long(v.toLongLong()); }

// Works in two passes: the lines are read and their recordset closed, then each line gets a query
// for its serial numbers.
QList<ProdutoDocumento> lerProdutosDocumento(long plTransacaoId)
{
    QList<ProdutoDocumento> linhas;
    // The column list and lerCamposLinha must be given the same TabelaLinha, or the reader would
    // look for columns of another table. The inner join leaves out a line whose product does not
    // exist.
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT %1, P.Codigo, P.DescontoBaseICMS, P.DescontoBaseIPI FROM TransacaoProduto TP INNER "
                       "JOIN Produto P ON P.ProdutoID = TP.ProdutoID WHERE TP.TransacaoID = ? ORDER BY "
                       "TP.TransacaoProdutoID")
            .arg(selecaoLinha(TabelaLinha::Transacao, QStringLiteral("TP"))),
        {qlonglong(plTransacaoId)});
    for (; !rs.eof(); rs.moveNext()) {
        ProdutoDocumento l;
        lerCamposLinha(rs, TabelaLinha::Transacao, l);
        l.codigo = rs["Codigo"].toString();
        l.descontoBaseICMS = rs["DescontoBaseICMS"].toDouble();
        l.descontoBaseIPI = rs["DescontoBaseIPI"].toDouble();
        linhas.append(l);
    }
    rs.fechar();
    for (ProdutoDocumento& l : linhas) {
        // Serials are found by transaction and product, not by line, so two lines of the same
        // product both receive the full list.
        db::Recordset series =
            goConexao->consultar(QStringLiteral(
                                     "SELECT ProdutoSerieID, NumeroSerie FROM ProdutoSerie WHERE TransacaoID = ? AND "
                                     "ProdutoID = ? ORDER BY ProdutoSerieID"),
                                 {qlonglong(plTransacaoId), qlonglong(l.produtoId)});
        QStringList ids, numeros;
        for (; !series.eof(); series.moveNext()) {
            ids << series.campo(0).toString();
            numeros << series.campo(1).toString();
        }
        // Ids and numbers keep the same order, so positions correspond: serials 7 and 9 numbered
        // X1 and X2 give "7,9" and "X1/X2".
        l.seriesIds = ids.join(QLatin1Char(','));
        l.seriesNumeros = numeros.join(QLatin1Char('/'));
    }
    return linhas;
}

// The ISS rate, retention and amounts come from the stored line, while the other tax rates and
// retention flags come from the service's register and follow later changes there. The left join
// keeps services that have no unit of measure.
QList<ServicoDocumento> lerServicosDocumento(long plTransacaoId)
{
    QList<ServicoDocumento> linhas;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral(
            "SELECT TS.TransacaoServicoID, TS.ServicoID, TS.ComplementoServico, TS.ValorUnitario, TS.Quantidade, "
            "TS.PercentualISS, TS.RetencaoISS, TS.ValorISSRetido, TS.ValorISSPagar, TS.CentroCustoID, "
            "S.PercentualPIS, S.PercentualCSSL, S.PercentualINSS, S.PercentualCofins, S.PercentualIRRF, "
            "S.RetencaoPIS, S.RetencaoINSS, S.RetencaoIRRF, U.Simbologia FROM (TransacaoServico TS INNER JOIN "
            "Servico S ON S.ServicoID = TS.ServicoID) LEFT JOIN UnidadeMedida U ON U.UnidadeMedidaID = "
            "S.UnidadeMedidaID WHERE TS.TransacaoID = ? ORDER BY TS.TransacaoServicoID"),
        {qlonglong(plTransacaoId)});
    for (; !rs.eof(); rs.moveNext()) {
        ServicoDocumento s;
        s.transacaoServicoId = idDoDocumento(rs["TransacaoServicoID"]);
        s.servicoId = idDoDocumento(rs["ServicoID"]);
        s.complemento = rs["ComplementoServico"].toString();
        s.valorUnitario = rs["ValorUnitario"].toDouble();
        s.quantidade = rs["Quantidade"].toDouble();
        s.aliquotaISS = rs["PercentualISS"].toDouble();
        s.retencaoISS = rs["RetencaoISS"].toBool();
        s.issRetido = rs["ValorISSRetido"].toDouble();
        s.issPagar = rs["ValorISSPagar"].toDouble();
        // The retention flag picks which stored amount is the ISS of the line: with retention and
        // 50.00 retained it is 50.00, otherwise it is the amount payable.
        s.valorISS = s.retencaoISS ? s.issRetido : s.issPagar;
        s.centroCustoId = idDoDocumento(rs["CentroCustoID"]);
        s.aliquotaPIS = rs["PercentualPIS"].toDouble();
        s.aliquotaCSSL = rs["PercentualCSSL"].toDouble();
        s.aliquotaINSS = rs["PercentualINSS"].toDouble();
        s.aliquotaCofins = rs["PercentualCofins"].toDouble();
        s.aliquotaIRRF = rs["PercentualIRRF"].toDouble();
        s.retencaoPIS = rs["RetencaoPIS"].toBool();
        s.retencaoINSS = rs["RetencaoINSS"].toBool();
        s.retencaoIRRF = rs["RetencaoIRRF"].toBool();
        s.unidade = rs["Simbologia"].toString().trimmed().toUpper();
        linhas.append(s);
    }
    return linhas;
}

// chave is a pointer to the key member, which lets one function serve all three lists. A match is
// overwritten in place and keeps its position; otherwise the item goes to the end. Items need
// their stored key first, because two with the same key, such as 0, would replace one another.
template <typename T, typename Chave>
void guardarNaLista(QList<T>& lista, const T& item, Chave chave)
{
    const auto it = std::find_if(lista.begin(), lista.end(), [&](const T& x) { return x.*chave == item.*chave; });
    if (it != lista.end())
        *it = item;
    else
        lista.append(item);
}

} // namespace

// Instalments due on the same day are ordered by id, so their sequence is the same on each read.
QList<ParcelaVenda> lerParcelasDocumento(long plTransacaoId)
{
    QList<ParcelaVenda> parcelas;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT LancamentoID, DataEmissao, DataVencimento, ValorOriginal, NumeroDocumento FROM "
                       "Lancamento WHERE TransacaoID = ? ORDER BY DataVencimento, LancamentoID"),
        {qlonglong(plTransacaoId)});
    for (; !rs.eof(); rs.moveNext()) {
        ParcelaVenda p;
        p.lancamentoId = idDoDocumento(rs["LancamentoID"]);
        p.emissao = rs["DataEmissao"].toDate();
        p.vencimento = rs["DataVencimento"].toDate();
        p.valor = rs["ValorOriginal"].toDouble();
        p.numeroDocumento = rs["NumeroDocumento"].toString().trimmed();
        parcelas.append(p);
    }
    return parcelas;
}

// All six parts are required, and text made only of blanks counts as missing.
bool EnderecoDocumento::completo() const
{
    return !logradouro.trimmed().isEmpty() && !numero.trimmed().isEmpty() && !cep.trimmed().isEmpty() && bairroId > 0
           && !telefone.trimmed().isEmpty() && !pontoReferencia.trimmed().isEmpty();
}

// Sets only these three header fields and touches no table; the rest keeps its defaults until the
// document is saved or filled in.
DocumentoVenda novoDocumento(long plSenso, TipoTransacao ptTipo, long plProducaoId)
{
    DocumentoVenda d;
    d.cabecalho.senso = plSenso;
    d.cabecalho.tipoTransacao = ptTipo;
    d.cabecalho.producaoId = plProducaoId;
    return d;
}

// Replaces all three lists, so unsaved changes in them are lost. The header must already hold the
// transaction id.
void lerLinhasDocumento(DocumentoVenda& d)
{
    const long id = d.cabecalho.transacaoId;
    d.produtos = lerProdutosDocumento(id);
    d.servicos = lerServicosDocumento(id);
    d.parcelas = lerParcelasDocumento(id);
    // One service with retention is enough to mark the whole document; with no services the result
    // is false.
    d.retencaoISS =
        std::any_of(d.servicos.cbegin(), d.servicos.cend(), [](const ServicoDocumento& s) { return s.retencaoISS; });
}

// Without a header the lines are not queried and the caller gets an empty optional, not a blank
// document.
std::optional<DocumentoVenda> lerDocumentoVenda(long plTransacaoId)
{
    std::optional<CabecalhoVenda> c = lerCabecalhoVenda(plTransacaoId);
    if (!c) return std::nullopt;
    DocumentoVenda d;
    d.cabecalho = *c;
    lerLinhasDocumento(d);
    return d;
}

// Both conditions are needed: a third party's note gives false even for a sale of services.
bool serieEscrita(const CabecalhoVenda& c) { return !c.notaTerceiro && c.tipoTransacao == kTipoVendaServicos; }

// Call this once the line has its stored id, since that id decides between replacing and
// appending.
void guardarProduto(DocumentoVenda& d, const ProdutoDocumento& l)
{
    guardarNaLista(d.produtos, l, &ProdutoDocumento::transacaoProdutoId);
}
void guardarServico(DocumentoVenda& d, const ServicoDocumento& s)
{
    guardarNaLista(d.servicos, s, &ServicoDocumento::transacaoServicoId);
}
void guardarParcela(DocumentoVenda& d, const ParcelaVenda& p)
{
    guardarNaLista(d.parcelas, p, &ParcelaVenda::lancamentoId);
}

} // namespace transacoes

/*
 * Writes the header row of a transaction and brings what derives from it up to date: charges
 * spread over the lines, totals, goods held by third parties and installments. A save runs in one
 * database transaction that checks the header, writes it and then calls atualizarDocumento, whose
 * steps run in a fixed order because the installments need the new total. The DocumentoVenda
 * passed by reference collects the id, totals and installments on the way. Inner steps report
 * integer codes, and resultadoDoPasso turns these into the result that decides the transaction's
 * outcome. Settlement at sight waits until after the commit, in concluir.
 */
#include "transactions/cabecalho_venda.h"

#include "calc/parcelas.h"
#include "calc/totais.h"
#include "common/gravacao.h"
#include "common/execucao.h"
#include "common/globais.h"
#include "common/mes_fechado.h"
#include "platform/db/conexao.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/servicos.h"
#include "transactions/consistencia_venda.h"
#include "transactions/despesas_venda.h"
#include "transactions/mes_fechado_venda.h"
#include "transactions/estoque_terceiro_venda.h"
#include "transactions/indicador_ie.h"
#include "transactions/pagamentos_venda.h"
#include "transactions/valores_parametro.h"

#include <QStringList>
#include <optional>

namespace transacoes {

namespace {

const QString kSucessoGravacao = QStringLiteral("Gravação efetuada com êxito.");

// Zero and negative ids both become NULL, so an id that may be validly negative, such as a payment
// condition, must not pass through here.
QVariant chave(long id) { return id > 0 ? QVariant(qlonglong(id)) : QVariant(); }
// The "- Diversos" condition of each payment type has a key below zero: it is a condition too.
QVariant condicaoEscrita(const CabecalhoVenda& c)
{
    // Only 0 means no condition: -5 is written as it is. A condition the header does not enable is
    // written as NULL even when c still holds its id.
    return condicaoHabilitada(c) && c.condicaoPagamentoId != 0 ? QVariant(qlonglong(c.condicaoPagamentoId))
                                                               : QVariant();
}
QVariant memo(const QString& s)
{
    // Blank text is stored as "." so the column receives neither NULL nor an empty string.
    const QString t = s.trimmed();
    return t.isEmpty() ? QVariant(QStringLiteral(".")) : QVariant(t);
}
QVariant numeroOuNulo(const QString& s)
{
    // The column gets a number, so "001" is written as 1, and text that is not a number becomes 0
    // rather than NULL.
    const QString t = s.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t.toLongLong());
}
QVariant data(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

// A missing row and a NULL column look alike to the callers: both give a null variant, which
// toLongLong reads as 0.
QVariant lerCampo(const QString& sql, long id)
{
    db::Recordset rs = goConexao->consultar(sql, {qlonglong(id)});
    if (rs.eof()) return {};
    const QVariant v = rs.campo(0).variant();
    rs.fechar();
    return v;
}

// NFePagamento: the condition's form of payment; 2 ("others") without one.
int formaPagamentoNFe(long condicao)
{
    const QVariant v = condicao > 0 ? lerCampo(QStringLiteral("SELECT FormaPagtoNFe FROM CondicaoPagamento WHERE "
                                                              "CondicaoPagamentoID = ?"),
                                               condicao)
                                    : QVariant();
    return v.isNull() || v.toString().trimmed().isEmpty() ? 2 : v.toInt();
}

// The card administrator written with a credit-card payment on a condition.
long administradoraGravada(const DocumentoVenda& d)
{
    // A "- Diversos" condition, with its key below zero, has no administrator to look up and gives
    // 0.
    if (!condicaoHabilitada(d.cabecalho) || d.cabecalho.tipoLancamentoId != 2 || d.cabecalho.condicaoPagamentoId <= 0)
        return 0;
    return administradoraCondicao(d.cabecalho.condicaoPagamentoId);
}

QVariant serieNF(const DocumentoVenda& d)
{
    return serieEscrita(d.cabecalho) ? chave(d.cabecalho.serieNFId) : QVariant();
}
QVariant serieEntrada(const DocumentoVenda& d)
{
    return d.cabecalho.notaTerceiro ? numeroOuNulo(d.cabecalho.serieNFEntrada) : QVariant();
}

// The columns of the insert in the order of the statement, with their values.
// A statement's columns with their values, in its order.
struct ColunasCabecalho {
    QStringList nomes;
    QVariantList valores;
    // Names and values grow together, so the value at a position always belongs to the name at the
    // same position. The statements bind by position and rely on it; add a column only through
    // this call.
    void operator()(const char* nome, const QVariant& valor)
    {
        nomes << QLatin1String(nome);
        valores << valor;
    }
};

// The id comes as a parameter because d does not hold it yet: inserirCabecalho stores it in the
// header only after this list is built.
QPair<QStringList, QVariantList> colunasInsercao(const DocumentoVenda& d, long id, long administradora, int indIE)
{
    const CabecalhoVenda& c = d.cabecalho;
    const bool terceiro = c.notaTerceiro;
    ColunasCabecalho col;
    col("UnidadeOperacionalID", qlonglong(ui::servicos().unidadeAtual()));
    col("CentroCustoID", chave(c.centroCustoId));
    col("TransacaoID", qlonglong(id));
    col("SituacaoID", 1);
    col("TipoTransacaoID", d.cabecalho.tipoTransacao);
    col("ModeloNFID", chave(c.modeloNFId));
    col("SerieNFID", serieNF(d));
    col("ChaveNFeEntrada", terceiro ? textoOuNulo(c.chaveAcesso) : QVariant());
    col("NotaFiscalTerceiro", sinal(terceiro));
    col("NumeroNotaFiscalTerceiro", terceiro ? textoOuNulo(c.numeroNota) : QVariant());
    col("SensoID", qlonglong(d.cabecalho.senso));
    col("Data", data(c.data));
    col("NaturezaID", chave(c.naturezaId));
    col("ConsumidorFinal", sinal(c.consumidorFinal));
    col("CondicaoPagamentoID", condicaoEscrita(c));
    col("TipoLancamentoID", chave(c.tipoLancamentoId));
    col("AdministradoraID", qlonglong(administradora));
    col("PercentualComissaoVenda", valor2(c.percentualComissao));
    col("PessoaID", pessoaOuNulo(c.pessoaId));
    col("Logradouro", textoOuNulo(c.endereco.logradouro));
    col("numero", textoOuNulo(c.endereco.numero));
    col("Complemento", textoOuNulo(c.endereco.complemento));
    col("Cep", textoOuNulo(c.endereco.cep));
    col("BairroID", chave(c.endereco.bairroId));
    col("Telefone1", textoOuNulo(c.endereco.telefone));
    col("PontoDeReferencia", textoOuNulo(c.endereco.pontoReferencia));
    col("TransportadorID", QVariant());
    col("VendedorID", pessoaOuNulo(c.vendedorId));
    // inserirCabecalho has just reset the totals, so these five columns take the values of a fresh
    // TotaisVenda. On a full save atualizarDocumento computes the real ones right after the
    // insert.
    col("ValorTotalProdutos", valor2(c.totais.produtos));
    col("ValorTotalICMS", valor2(c.totais.icms));
    col("ValorTotalIPI", valor2(c.totais.ipi));
    col("ValorFrete", valor2(c.totais.frete));
    col("ValorTotalTransacao", valor2(c.totais.total));
    col("FretePagoPessoa", 0);
    col("OutrasInformacoes", memo(c.outrasInformacoes));
    // The inclusion date is the global working date, which may differ from the transaction's own
    // Data above.
    col("DataInclusao", data(gdtDataTrabalho));
    col("UsuarioInclusao", qlonglong(glUsuarioID));
    col("NumeroPedido", textoOuNulo(c.numeroPedido));
    col("FrenteCaixa", 0);
    col("GrupoTabelaPrecoID", qlonglong(c.grupoTabelaPrecoId));
    col("NotaFiscalManual", sinal(c.notaManual));
    col("NumeroNotaManual", textoOuNulo(c.numeroNotaManual));
    col("Unificadora", 0);
    col("TpUsuarioFinal", 0);
    col("TpSubcontratacao", 0);
    col("TpEntrada", 0);
    col("TpRemessa", 0);
    col("ModalidadeFreteID", 1);
    col("NFeFinalidade", 1);
    col("NFePagamento", formaPagamentoNFe(c.condicaoPagamentoId));
    col("SituacaoNFeID", chave(c.situacaoNFeId));
    col("FonteNegocioID", fonteNegocioHabilitada(d.cabecalho) ? chave(c.fonteNegocioId) : QVariant());
    col("SerieNFEntrada", numeroOuNulo(c.serieNFEntrada));
    col("DataEntrada", terceiro ? data(c.dataEntrada) : QVariant());
    col("InfFisco", QStringLiteral("."));
    col("NFeIndIEDest", indIE);
    return {col.nomes, col.valores};
}

// A counter sale's header: the final consumer with no condition yet (the closing sets it) and
// the totals left to the total routines.
QPair<QStringList, QVariantList> colunasInsercaoCaixa(const DocumentoVenda& d, long id)
{
    const CabecalhoVenda& c = d.cabecalho;
    ColunasCabecalho col;
    col("UnidadeOperacionalID", qlonglong(ui::servicos().unidadeAtual()));
    // Written as held, like PessoaID and VendedorID below: a zero or negative id is stored as such
    // and not turned into NULL.
    col("CentroCustoID", qlonglong(c.centroCustoId));
    col("TransacaoID", qlonglong(id));
    col("SituacaoID", 1);
    col("TipoTransacaoID", c.tipoTransacao);
    col("NotaFiscalTerceiro", 0);
    col("SensoID", qlonglong(c.senso));
    col("Data", data(c.data));
    col("NaturezaID", chave(c.naturezaId));
    col("ConsumidorFinal", sinal(c.consumidorFinal));
    col("CondicaoPagamentoID", QVariant());
    col("TipoLancamentoID", QVariant());
    col("PessoaID", qlonglong(c.pessoaId));
    col("TransportadorID", -1);
    col("VendedorID", qlonglong(c.vendedorId));
    for (const char* total :
         {"ValorTotalProdutos", "ValorTotalICMS", "ValorTotalIPI", "ValorFrete", "ValorTotalTransacao"})
        col(total, QVariant());
    col("FretePagoPessoa", 0);
    col("OutrasInformacoes", memo(c.outrasInformacoes));
    col("DataInclusao", data(gdtDataTrabalho));
    col("UsuarioInclusao", qlonglong(glUsuarioID));
    col("FrenteCaixa", 1);
    return {col.nomes, col.valores};
}

// Columns left out here keep what the insert gave them, among them the unit, the transaction type,
// SensoID, SituacaoID and the inclusion date and user. A change to one of those fields in d is
// therefore not saved by an update.
QPair<QStringList, QVariantList> colunasAlteracao(const DocumentoVenda& d, long administradora)
{
    const CabecalhoVenda& c = d.cabecalho;
    const bool terceiro = c.notaTerceiro;
    ColunasCabecalho col;
    col("CentroCustoID", chave(c.centroCustoId));
    col("Data", data(c.data));
    col("GrupoTabelaPrecoID", qlonglong(c.grupoTabelaPrecoId));
    col("NaturezaID", chave(c.naturezaId));
    col("ConsumidorFinal", sinal(c.consumidorFinal));
    col("NotaFiscalManual", sinal(c.notaManual));
    col("DataEntrada", terceiro ? data(c.dataEntrada) : QVariant());
    col("SituacaoNFeID", chave(c.situacaoNFeId));
    col("FonteNegocioID", fonteNegocioHabilitada(d.cabecalho) ? chave(c.fonteNegocioId) : QVariant());
    col("ModeloNFID", chave(c.modeloNFId));
    col("SerieNFID", serieNF(d));
    col("SerieNFEntrada", serieEntrada(d));
    col("ChaveNFeEntrada", terceiro ? textoOuNulo(c.chaveAcesso) : QVariant());
    col("NotaFiscalTerceiro", sinal(terceiro));
    col("NumeroNotaFiscalTerceiro", terceiro ? textoOuNulo(c.numeroNota) : QVariant());
    col("CondicaoPagamentoID", condicaoEscrita(c));
    // Without an enabled condition the column is cleared to NULL; with one, a 0 is written when
    // there is no card administrator.
    col("AdministradoraID", condicaoHabilitada(d.cabecalho) ? QVariant(qlonglong(administradora)) : QVariant());
    col("NumeroNotaManual", textoOuNulo(c.numeroNotaManual));
    col("TipoLancamentoID", chave(c.tipoLancamentoId));
    col("PessoaID", pessoaOuNulo(c.pessoaId));
    col("Logradouro", textoOuNulo(c.endereco.logradouro));
    col("numero", textoOuNulo(c.endereco.numero));
    col("Complemento", textoOuNulo(c.endereco.complemento));
    col("Cep", textoOuNulo(c.endereco.cep));
    col("BairroID", chave(c.endereco.bairroId));
    col("Telefone1", textoOuNulo(c.endereco.telefone));
    col("PontoDeReferencia", textoOuNulo(c.endereco.pontoReferencia));
    col("VendedorID", pessoaOuNulo(c.vendedorId));
    col("PercentualComissaoVenda", valor2(c.percentualComissao));
    col("ValorTotalProdutos", valor2(c.totais.produtos));
    col("ValorTotalICMS", valor2(c.totais.icms));
    col("ValorTotalIPI", valor2(c.totais.ipi));
    col("ValorFrete", valor2(c.totais.frete));
    col("ValorTotalTransacao", valor2(c.totais.total));
    col("NumeroPedido", textoOuNulo(c.numeroPedido));
    // An update through this list also ends the counter mark: a row inserted with FrenteCaixa 1
    // holds 0 afterwards.
    col("FrenteCaixa", 0);
    col("OutrasInformacoes", memo(c.outrasInformacoes));
    col("DataAlteracao", data(gdtDataTrabalho));
    col("UsuarioAlteracao", qlonglong(glUsuarioID));
    return {col.nomes, col.valores};
}

// After the commit the titles are settled at sight again when the condition asks for it.
ResultadoComBaixa concluir(DocumentoVenda& d, qint16 piPermissao, const comum::Resultado& r)
{
    // Called whether or not the write succeeded, with r telling which. The installments are read
    // only after it, so that d shows them as the settlement left them.
    ResultadoComBaixa resultado = baixarDepoisDaGravacao(d, piPermissao, r);
    if (r) d.parcelas = lerParcelasDocumento(d.cabecalho.transacaoId);
    // The success text replaces the message only when the settlement went well too; otherwise the
    // message that came back is kept for the user.
    if (resultado.ok) resultado.mensagem = kSucessoGravacao;
    return resultado;
}

} // namespace

// Looks for the same number from the same person in the transactions of every unit, since the
// query has no unit filter. plExceto leaves out the transaction being saved: without it, saving
// transaction 120 again would find itself and be refused. An insert passes 0, which excludes
// nothing.
bool notaTerceiroDuplicada(const QString& psNumero, long plPessoaId, long plExceto)
{
    QString sql =
        QStringLiteral("SELECT TransacaoID FROM Transacao WHERE NumeroNotaFiscalTerceiro = ? AND PessoaID = ?");
    QVariantList p{psNumero.trimmed(), qlonglong(plPessoaId)};
    if (plExceto > 0) {
        sql += QStringLiteral(" AND TransacaoID <> ?");
        p << qlonglong(plExceto);
    }
    db::Recordset rs = goConexao->consultar(sql, p);
    return !rs.eof();
}

// Returns 0 without a query for no condition and for keys below zero, and also when the condition
// does not exist or names no administrator.
long administradoraCondicao(long plCondicaoPagamentoId)
{
    if (plCondicaoPagamentoId <= 0) return 0;
    return lerCampo(QStringLiteral("SELECT AdministradoraID FROM CondicaoPagamento WHERE CondicaoPagamentoID = ?"),
                    plCondicaoPagamentoId)
        .toLongLong();
}

// Only asks: nothing in the document changes, and the caller must act on the answer. Any reply
// other than Sim counts as a refusal, here and in confirmarSerieContingencia.
bool confirmarConsumidorFinal()
{
    const QString texto =
        QStringLiteral("Atenção:\r\rAo selecionar o campo NF Consumidor Final, você esta assumindo que esta transação "
                       "será realizada a um consumidor final, nesta condição o sistema fará a soma do "
                       "valor total do produto com o valor do IPI para o cálculo do ICMS. \r\r"
                       "Deseja realmente fazer a transação para um consumidor final? ");
    return ui::dialogos().mensagem(texto, ui::Botoes::SimNao, ui::Icone::Pergunta, gsTituloSistema)
           == ui::Resposta::Sim;
}

bool confirmarSerieContingencia()
{
    const QString texto = QStringLiteral(
        "Atenção:\r\rA série da NF 900 é EXCLUSIVA para emissão de notas em contigência no ambiente SCAN Nacional "
        "antes de continuar, certifique-se que realmente esta em contigência e se essa opção já foi "
        "aberta a recepção destes arquivos no portal da sefaz. \r\r"
        "Confirma a geração desta transação para o Ambiente em contigência SCAN Nacional? ");
    return ui::dialogos().mensagem(texto, ui::Botoes::SimNao, ui::Icone::Pergunta, gsTituloSistema)
           == ui::Resposta::Sim;
}

// Returns 0 for blank text or when no unit has the number. The trimmed text is compared exactly as
// typed, punctuation included. The lowest id wins when several units share a number: between 7 and
// -3 the answer is -3.
long unidadeDoCnpj(const QString& psCpfCnpj)
{
    const QString digitado = psCpfCnpj.trimmed();
    if (digitado.isEmpty()) return 0;
    db::Recordset rs = goConexao->consultar(QStringLiteral("SELECT PessoaID FROM Pessoa WHERE CpfCnpj = ? AND "
                                                           "(PessoaID = 7 OR PessoaID < -1) ORDER BY PessoaID"),
                                            {digitado});
    return rs.eof() ? 0 : long(rs.campo(0).toLongLong());
}

// False both for a transaction that does not exist and for one of another unit. The saves ask this
// first, so an id from elsewhere stops them before anything is written.
bool transacaoDaUnidade(long plTransacaoId)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral("SELECT TransacaoID FROM Transacao WHERE TransacaoID = ? AND "
                                            "UnidadeOperacionalID = ?"),
                             {qlonglong(plTransacaoId), qlonglong(ui::servicos().unidadeAtual())});
    return !rs.eof();
}

namespace {

// The installments of the new total. The settlement at sight follows them: it goes before
// they are generated again and comes back after the commit. Payments recorded in the
// receivables stay, and the generation refuses to replace their titles.
int gerarParcelasDocumento(const DocumentoVenda& d, qint16 piPermissao)
{
    const CabecalhoVenda& c = d.cabecalho;
    if (d.cabecalho.saida() && gfPegarCondicaoPagamentoTransacao(c.transacaoId) != 1) {
        const int r = desfazerBaixasAVista(c.transacaoId, piPermissao);
        if (r != kSqlExecutado) return r;
    }
    // Works from the total held in d, not from a fresh read, so atualizarTotais must have filled
    // it first; an old total here would produce installments that do not add up to the
    // transaction.
    return gfGerarParcelasTransacao(c.centroCustoId, c.data, c.transacaoId, c.totais.total, d.cabecalho.senso,
                                    piPermissao, true, true);
}

} // namespace

// Opens no transaction of its own and stops at the first step that fails, leaving the earlier
// steps written. It must therefore run inside the caller's transaction, which turns the returned
// code into a failure and undoes them.
int atualizarDocumento(DocumentoVenda& d, qint16 piPermissao, bool pbServicos, bool pbRatearDespesas,
                       const ProdutoDocumento* pLinha)
{
    CabecalhoVenda& c = d.cabecalho;
    const QString tabela = QStringLiteral("Transacao");
    // The product lines are summed once for both totals, after they carry their share of the
    // freight, insurance and other charges. Without charges on the header the spread writes
    // only where a line still holds a share, which the sums tell: then the lines are walked
    // once, with no pass of the spread's own.
    std::optional<SomasProdutos> somas;
    // Three cases arise. With charges on the header, somas stays empty and the spread runs.
    // Without charges and with no share on the lines, the sums are kept and the spread is skipped.
    // Without charges but with an old share on some line, the sums are dropped, because the spread
    // is about to change those lines and the sums would be out of date.
    if (pbRatearDespesas && !despesasNoCabecalho(c.transacaoId)) {
        somas = gfSomarProdutos(tabela, c.transacaoId);
        if (somas->despesasNasLinhas) somas.reset();
    }
    if (pbRatearDespesas && !somas)
        if (const int rateio = ratearDespesasDocumento(d.cabecalho, pLinha, piPermissao); rateio != kSqlExecutado)
            return rateio;
    RegraTotais regra;
    regra.servicos = pbServicos;
    // Points into the local optional, which outlives the call below. A null pointer makes
    // atualizarTotais sum the lines itself, after the spread has written them.
    regra.somas = somas ? &*somas : nullptr;
    int r = atualizarTotais(d, piPermissao, regra);
    if (r != kSqlExecutado) return r;
    r = gfGravarEstoqueTerceiro(c.transacaoId, d.cabecalho.senso, piPermissao);
    if (r != kSqlExecutado) return r;
    // Comes last because it needs the total that atualizarTotais has just put in d.
    return gerarParcelasDocumento(d, piPermissao);
}

// Updates the stored totals and copies them into d. The groups switched off in pRegra keep the
// values d already had. Each group is copied only after its own step succeeded, so a later failure
// can leave d partly updated, and a caller that goes on using d must allow for that.
int atualizarTotais(DocumentoVenda& d, qint16 piPermissao, const RegraTotais& pRegra)
{
    const QString& tabela = pRegra.tabela;
    const long id = d.cabecalho.transacaoId;
    TotaisVenda& t = d.cabecalho.totais;
    std::optional<SomasProdutos> somas;
    if (pRegra.produtos) {
        // Uses the sums the caller already made, or makes them now; the same ones then serve the
        // product totals and the transaction total, so the lines are not summed twice.
        somas = pRegra.somas ? *pRegra.somas : gfSomarProdutos(tabela, id);
        TotaisProdutos produtos;
        const int r = gfAtualizarTotaisProdutos(tabela, id, piPermissao, &produtos, &*somas);
        if (r != kSqlExecutado) return r;
        t.produtos = produtos.produtos;
        t.ipi = produtos.ipi;
        t.icms = produtos.icms;
        t.icmsST = produtos.icmsST;
    }
    if (pRegra.servicos) {
        TotaisServicos servicos;
        const int r = gfAtualizarTotaisServicos(tabela, id, piPermissao, &servicos);
        if (r != kSqlExecutado) return r;
        // With issPelaRetencao set, just one of the two ISS values survives: a document with
        // retention keeps issRetido and gets 0 in issDevido, and one without does the opposite.
        // With it off, both are kept.
        const bool retido = d.retencaoISS || !pRegra.issPelaRetencao;
        const bool devido = !d.retencaoISS || !pRegra.issPelaRetencao;
        t.servicos = servicos.servicos;
        t.issRetido = retido ? servicos.issRetido : 0;
        t.issDevido = devido ? servicos.issDevido : 0;
        t.pisRetido = servicos.pisCofinsCssl;
        t.irrf = servicos.irrf;
        t.inss = servicos.inss;
    }
    TotalDocumento total;
    // The transaction total comes after both groups and is taken from this routine, not added up
    // from the fields above. When products were skipped there are no sums to hand over, and it
    // gets a null pointer.
    const int r = gfAtualizarTotalTransacao(tabela, id, piPermissao, &total, somas ? &*somas : nullptr);
    if (r != kSqlExecutado) return r;
    t.total = total.total;
    t.frete = total.frete;
    t.simplesNacional = total.sn;
    return kSqlExecutado;
}

// For a change that touches only services: the product totals, the spread of charges and the goods
// held by third parties are left alone, but the installments are generated again because the total
// may have moved.
int atualizarDocumentoServicos(DocumentoVenda& d, qint16 piPermissao)
{
    RegraTotais regra;
    regra.produtos = false;
    const int r = atualizarTotais(d, piPermissao, regra);
    return r == kSqlExecutado ? gerarParcelasDocumento(d, piPermissao) : r;
}

// Recomputes a stored document without writing its header fields from d. Both flags are false, so
// the service totals and the charges already spread over the lines stay as they are.
ResultadoComBaixa recalcularDocumento(DocumentoVenda& d, qint16 piPermissao)
{
    return concluir(d, piPermissao, comum::gravarEmTransacao([&] {
                        if (comum::Resultado aberto = recusarTransacaoFechada(d.cabecalho.transacaoId); !aberto)
                            return aberto;
                        return resultadoDoPasso(atualizarDocumento(d, piPermissao, false, false));
                    }));
}

// On any failure the id in d is 0, which tells the caller that no header was stored. It opens no
// transaction, and the month is checked before an id is requested.
int inserirCabecalho(DocumentoVenda& d, qint16 piPermissao)
{
    CabecalhoVenda& c = d.cabecalho;
    if (!comum::exigirMesAberto(c.data, kCampoDataTransacao)) {
        c.transacaoId = 0;
        return kSqlErro;
    }
    const bool caixa = c.frenteCaixa;
    // The counter sale's column list has neither the administrator nor the IE indicator, so both
    // lookups are skipped for it.
    const long administradora = caixa ? 0 : administradoraGravada(d);
    bool pessoaFisica = false;
    const int indIE = caixa ? 0 : gfObterIndIEDest(c.pessoaId, c.ufDestinatario, pessoaFisica);
    // Must precede the column lists, which read these totals; otherwise a new header would start
    // with amounts left in d from earlier work.
    c.totais = TotaisVenda{};
    const int inserido = gfInserirComNovoID(QStringLiteral("Transacao"), [&](long id) {
        const auto [nomes, valores] =
            caixa ? colunasInsercaoCaixa(d, id) : colunasInsercao(d, id, administradora, indIE);
        // One "?" is fixed and the rest are repeated: three names give "?, ?, ?". The list must
        // hold at least one column.
        const QString sql =
            QStringLiteral("INSERT INTO Transacao (%1) VALUES (?%2)")
                .arg(nomes.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(nomes.size() - 1));
        c.transacaoId = id;
        // The counter sale puts no success text in the status bar.
        return gfExecutarSQL(sql, piPermissao, !caixa, valores);
    });
    if (inserido != kSqlExecutado) c.transacaoId = 0;
    return inserido;
}

namespace {

// Checked again inside the write: two workstations may both have passed the window's check.
comum::Resultado recusarNotaTerceiroDuplicada(const CabecalhoVenda& c, long plExceto)
{
    // Only third-party notes are checked.
    if (c.notaTerceiro && notaTerceiroDuplicada(c.numeroNota, c.pessoaId, plExceto))
        return comum::Resultado::falha(kNotaTerceiroDuplicada);
    return comum::Resultado::sucesso();
}

} // namespace

// The duplicate check, the header, and the totals and installments share one transaction, so a
// failure in the last step also takes back the new row.
ResultadoComBaixa msInserir(DocumentoVenda& d, qint16 piPermissao, const ProdutoDocumento* pLinha)
{
    CabecalhoVenda& c = d.cabecalho;
    const comum::Resultado r = comum::gravarEmTransacao([&] {
        if (comum::Resultado unica = recusarNotaTerceiroDuplicada(c, 0); !unica) return unica;
        const int inserido = inserirCabecalho(d, piPermissao);
        // A refused or failed insert stops here: nothing follows a header that was not written.
        if (inserido != kSqlExecutado) return resultadoDoPasso(inserido);
        return resultadoDoPasso(atualizarDocumento(d, piPermissao, true, true, pLinha));
    });
    // inserirCabecalho clears the id only when its own insert fails. If a later step fails, d
    // still names a row that was taken back, so the id is cleared here, before concluir uses d.
    if (!r) c.transacaoId = 0;
    return concluir(d, piPermissao, r);
}

// Opens no transaction itself, so that a caller can join the header update with other writes; call
// it only inside one, as msAlterar does. The refusals all come before the update.
comum::Resultado alterarCabecalho(DocumentoVenda& d, qint16 piPermissao, const ProdutoDocumento* pLinha)
{
    CabecalhoVenda& c = d.cabecalho;
    const long administradora = administradoraGravada(d);
    if (!transacaoDaUnidade(c.transacaoId)) return comum::Resultado::falha(comum::kErroGravacao);
    // Neither the stored date nor the new one may lie in a closed month.
    if (comum::Resultado aberto = recusarTransacaoFechada(c.transacaoId, c.data); !aberto) return aberto;
    if (comum::Resultado unica = recusarNotaTerceiroDuplicada(c, c.transacaoId); !unica) return unica;
    const auto [nomes, valores] = colunasAlteracao(d, administradora);
    // Joining the names with " = ?, " and closing with " = ?" turns A and B into "A = ?, B = ?".
    // The id is appended last because its placeholder, in the WHERE, comes after all the columns.
    const int r = gfExecutarSQL(QStringLiteral("UPDATE Transacao SET %1 = ? WHERE TransacaoID = ?")
                                    .arg(nomes.join(QStringLiteral(" = ?, "))),
                                piPermissao, true, QVariantList(valores) << qlonglong(c.transacaoId));
    if (r != kSqlExecutado) return resultadoDoPasso(r);
    return resultadoDoPasso(atualizarDocumento(d, piPermissao, true, true, pLinha));
}

ResultadoComBaixa msAlterar(DocumentoVenda& d, qint16 piPermissao, const ProdutoDocumento* pLinha)
{
    return concluir(d, piPermissao, comum::gravarEmTransacao([&] { return alterarCabecalho(d, piPermissao, pLinha); }));
}

// The overloads from here to alterarCabecalho unpack a Venda. Its current line goes along only to
// the functions that may spread charges; the services update and the recalculation take no line.
int atualizarDocumento(Venda& v, bool pbServicos, bool pbRatearDespesas)
{
    return atualizarDocumento(v.documento, v.permissao, pbServicos, pbRatearDespesas, &v.linha);
}
int atualizarDocumentoServicos(Venda& v) { return atualizarDocumentoServicos(v.documento, v.permissao); }
ResultadoComBaixa recalcularDocumento(Venda& v) { return recalcularDocumento(v.documento, v.permissao); }
ResultadoComBaixa msInserir(Venda& v) { return msInserir(v.documento, v.permissao, &v.linha); }
ResultadoComBaixa msAlterar(Venda& v) { return msAlterar(v.documento, v.permissao, &v.linha); }
comum::Resultado alterarCabecalho(Venda& v) { return alterarCabecalho(v.documento, v.permissao, &v.linha); }

// Every code other than kSqlExecutado becomes the same general write error, so a step that needs
// its own message must return a Resultado directly, as the duplicate check does.
comum::Resultado resultadoDoPasso(int piCodigo)
{
    return piCodigo == kSqlExecutado ? comum::Resultado::sucesso() : comum::Resultado::falha(comum::kErroGravacao);
}

} // namespace transacoes

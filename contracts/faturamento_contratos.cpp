/*
 * Bills the open installments of approved contracts, turning each into a service sale document of
 * its own. msMontar selects the installments, and msProcessar walks through them and hands each to
 * faturarParcela, which opens one database transaction per installment. Inside it the contract,
 * address and objects are read and checked first; then come the header, the claim on the
 * installment, the service lines, the update of the document and the settlement. One failed
 * installment does not stop the others: it is added to the summary with its reason. Data that
 * stays the same during a run is kept in a MemoriaFaturamento created for that run.
 */
#include "contracts/faturamento_contratos.h"

#include "calc/impostos_servico.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "contracts/aprovacao_contrato.h"
#include "contracts/contrato.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"
#include "platform/ui/servicos.h"
#include "transactions/cabecalho_venda.h"
#include "transactions/pagamentos_venda.h"
#include "transactions/servico_venda.h"

#include <QHash>
#include <optional>

namespace contratos {

namespace {

QVariant chaveFaturamento(long v) { return qlonglong(v); }

// The selection of the list and of the run; the address join only tells whether it exists.
QString sqlSelecaoFaturamento(const FiltroFaturamento& f, QVariantList& p)
{
    // An installment qualifies when it falls due within the period, both ends included, has no
    // transaction yet, and belongs to an approved contract of the current unit. The receivable's
    // person must also be the contract's client. The address count does not filter: a client
    // without an address is still listed.
    QString sql =
        QStringLiteral("SELECT L.LancamentoID, L.ContratoID, C.ClienteID, P.Nome, C.DataInclusao, L.DataVencimento, "
                       "L.ValorOriginal, L.NumeroDocumento, (SELECT COUNT(*) FROM PessoaEndereco E WHERE E.PessoaID = "
                       "C.ClienteID AND E.TipoEnderecoID = 2) AS Enderecos FROM (Lancamento L INNER JOIN Contrato C ON "
                       "C.ContratoID = L.ContratoID AND C.ClienteID = L.PessoaID) INNER JOIN Pessoa P ON P.PessoaID = "
                       "C.ClienteID WHERE L.DataVencimento >= ? AND L.DataVencimento <= ? AND C.SituacaoID = ? AND "
                       "L.TransacaoID IS NULL AND C.UnidadeOperacionalID = ?");
    // Values are added to p in the order of the question marks, so each optional condition below
    // adds its text and its value together.
    p << f.inicio << f.fim << chaveFaturamento(kAprovado) << chaveFaturamento(ui::servicos().unidadeAtual());
    // A contract number of 0 or less means all contracts; for the client only 0 does.
    if (f.contratoId > 0) {
        sql += QStringLiteral(" AND C.ContratoID = ?");
        p << chaveFaturamento(f.contratoId);
    }
    if (f.clienteId != 0) {
        sql += QStringLiteral(" AND C.ClienteID = ?");
        p << chaveFaturamento(f.clienteId);
    }
    // Installments of a contract follow each other by due date, and the run bills them in this
    // order. The receivable number settles ties, so two readings of the same data give the same
    // order.
    return sql + QStringLiteral(" ORDER BY L.ContratoID, L.DataVencimento, L.LancamentoID");
}

// What the header of a contract's billing takes from the contract and its client.
struct ContratoFaturado {
    long centroCustoId = 0;
    long vendedorId = 0;
    long tipoLancamentoId = 0;
    QString descricao;
    QDate primeiraParcela;
    transacoes::EnderecoDocumento endereco;
    // Tells a missing address apart from one whose fields are empty; without an address the
    // installment is refused.
    bool temEndereco = false;
};

ContratoFaturado lerContratoFaturado(long plContratoId, long plClienteId)
{
    ContratoFaturado c;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT CentroCustoID, VendedorID, TipoLancamentoID, Descricao, DataPrimeiraParcela FROM "
                       "Contrato WHERE ContratoID = ?"),
        {chaveFaturamento(plContratoId)});
    if (!rs.eof()) {
        c.centroCustoId = long(rs["CentroCustoID"].toLongLong());
        c.vendedorId = long(rs["VendedorID"].toLongLong());
        c.tipoLancamentoId = long(rs["TipoLancamentoID"].toLongLong());
        c.descricao = gfFormatarMemoTexto(rs["Descricao"]);
        c.primeiraParcela = rs["DataPrimeiraParcela"].toDate();
    }
    rs.fechar();
    // Type 2 is the same address type the selection counts. With several such addresses the one
    // with the lowest number is used, because only the first row is read. The LEFT JOINs keep an
    // address whose district, city or state is not filled in; those ids then read as 0.
    db::Recordset e = goConexao->consultar(
        QStringLiteral("SELECT E.PessoaEnderecoID, E.Logradouro, E.Numero, E.Complemento, E.Cep, E.Telefone1, "
                       "E.BairroID, B.CidadeID, D.EstadoID, U.UF FROM ((PessoaEndereco E LEFT JOIN Bairro B ON "
                       "B.BairroID = E.BairroID) LEFT JOIN Cidade D ON D.CidadeID = B.CidadeID) LEFT JOIN Estado U "
                       "ON U.EstadoID = D.EstadoID WHERE E.PessoaID = ? AND E.TipoEnderecoID = 2 ORDER BY "
                       "E.PessoaEnderecoID"),
        {chaveFaturamento(plClienteId)});
    if (!e.eof()) {
        c.temEndereco = true;
        transacoes::EnderecoDocumento& d = c.endereco;
        d.pessoaEnderecoId = long(e["PessoaEnderecoID"].toLongLong());
        d.logradouro = e["Logradouro"].toString();
        d.numero = e["Numero"].toString();
        d.complemento = e["Complemento"].toString();
        d.cep = e["Cep"].toString();
        d.telefone = e["Telefone1"].toString();
        d.bairroId = long(e["BairroID"].toLongLong());
        d.cidadeId = long(e["CidadeID"].toLongLong());
        d.estadoId = long(e["EstadoID"].toLongLong());
        d.uf = e["UF"].toString();
    }
    return c;
}

// One object of the contract, as its row holds it. valorProporcional is an amount for the whole
// line, not per unit, which is why linhaDoObjeto divides it by the quantity.
struct ObjetoFaturado {
    long servicoId = 0;
    double valorUnitario = 0;
    double quantidade = 0;
    double valorProporcional = 0;
};

// Every object is a line of its own: two equal objects are billed twice. The nature of the
// contract's services is that of the first object whose service has one (0: none).
QList<ObjetoFaturado> objetosDoContrato(long plContratoId, long& plNatureza)
{
    QList<ObjetoFaturado> objetos;
    // The output is reset first, so a contract without objects also returns 0 and is refused by
    // the caller.
    plNatureza = 0;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT O.ServicoID, O.ValorUnitario, O.Quantidade, O.ValorProporcional, S.NaturezaID FROM "
                       "ContratoObjeto O LEFT JOIN Servico S ON S.ServicoID = O.ServicoID WHERE O.ContratoID = ? "
                       "ORDER BY O.ContratoObjetoID"),
        {chaveFaturamento(plContratoId)});
    for (; !rs.eof(); rs.moveNext()) {
        objetos << ObjetoFaturado{long(rs["ServicoID"].toLongLong()), rs["ValorUnitario"].toDouble(),
                                  rs["Quantidade"].toDouble(), rs["ValorProporcional"].toDouble()};
        // An object whose service is missing or has no nature reads as 0 and is passed over here,
        // but stays in the list.
        if (const long natureza = long(rs["NaturezaID"].toLongLong()); plNatureza == 0 && natureza > 0)
            plNatureza = natureza;
    }
    return objetos;
}

// What stays the same during one run, read once: the payment condition of each payment type,
// the services' own rows and the kind of transaction. It lives only as long as the run.
struct MemoriaFaturamento {
    QHash<long, long> condicoes;
    // A service that was not found is remembered too, as an empty optional, so it is not searched
    // for again with every installment.
    QHash<long, std::optional<DadosServico>> servicos;
    std::optional<transacoes::TipoTransacao> tipoVenda;

    long condicao(long plTipoLancamentoId)
    {
        auto i = condicoes.constFind(plTipoLancamentoId);
        if (i == condicoes.cend())
            i = condicoes.insert(plTipoLancamentoId, mfPegarCondicaoPagamento(plTipoLancamentoId));
        return *i;
    }
    // The reference points into the hash. Use it before asking for another service, since an
    // insertion can move the entries.
    const std::optional<DadosServico>& servico(long plServicoId)
    {
        auto i = servicos.constFind(plServicoId);
        if (i == servicos.cend()) i = servicos.insert(plServicoId, lerCadastroServico(plServicoId));
        return *i;
    }
    transacoes::TipoTransacao tipo()
    {
        // The kind of document depends on whether the service menu is visible: services only if it
        // is, the combined kind otherwise. It is decided at the first document and holds for the
        // whole run.
        if (!tipoVenda)
            tipoVenda = ui::servicos().menuVisivel(QStringLiteral("mnuPrestacaoServico"))
                            ? transacoes::kTipoVendaServicos
                            : transacoes::kTipoVendaConjugada;
        return *tipoVenda;
    }
};

// The service line of an object, with the service's ISS (by the client's billing city),
// rates and withholdings; nothing when the service is not found.
std::optional<transacoes::ServicoDocumento> linhaDoObjeto(MemoriaFaturamento& m, const ObjetoFaturado& o,
                                                          long plClienteId, bool pbPrimeiraParcela, long plCentroCusto)
{
    // This rate depends on the client as well as the service, so it is asked for on each line and
    // not kept with the service data.
    const double aliquotaCidade = aliquotaISSCidadeCliente(o.servicoId, plClienteId);
    const std::optional<DadosServico>& cadastro = m.servico(o.servicoId);
    if (!cadastro) return std::nullopt;
    // The city's rate goes into a separate value. The remembered service must stay as it was read,
    // because the next client may be in another city.
    const DadosServico d = comAliquotaDaCidade(*cadastro, aliquotaCidade);
    transacoes::ServicoDocumento s;
    s.servicoId = o.servicoId;
    s.quantidade = o.quantidade;
    // Since a line has only a unit price, the proportional amount is spread over the units below:
    // 2 units at 100.00 with 50.00 proportional become 125.00 each, 250.00 in all. With a quantity
    // of 0 there is nothing to divide by and the price stays as it is.
    s.valorUnitario = o.valorUnitario;
    // The first installment carries the proportional value of the first, broken month.
    if (pbPrimeiraParcela && o.quantidade != 0) s.valorUnitario += o.valorProporcional / o.quantidade;
    s.unidade = d.unidade;
    s.aliquotaISS = d.aliquotaISS;
    s.centroCustoId = plCentroCusto;
    transacoes::aplicarRetencoesServico(s, d.retencoes);
    // Runs last, when quantity, price, rate and withholdings are already on the line.
    transacoes::calcularImpostosServicoDocumento(s);
    return s;
}

// A refused statement of the document: the summary names the database's own reason.
comum::Resultado falhaDoPassoFaturamento(int piPasso)
{
    comum::Resultado r = transacoes::resultadoDoPasso(piPasso);
    // The error text is taken right after the refused statement, before another statement can
    // replace it.
    if (!r.ok) r.detalhe = gfUltimoErroSQL();
    return r;
}

// Claims the installment for the transaction: only while no other transaction holds it.
comum::Resultado reivindicarParcela(const ParcelaFaturamento& p, long plTransacaoId, qint16 piPermissao)
{
    // The condition on TransacaoID makes the claim a single step: if another workstation was
    // first, no row matches and its claim is not overwritten.
    const int r = gfExecutarSQL(QStringLiteral("UPDATE Lancamento SET TransacaoID = ?, ContratoID = ? WHERE "
                                               "LancamentoID = ? AND TransacaoID IS NULL"),
                                piPermissao, false,
                                {chaveFaturamento(plTransacaoId), chaveFaturamento(p.contratoId),
                                 chaveFaturamento(p.lancamentoId)});
    if (r != kSqlExecutado) return comum::Resultado::falha(comum::kErroGravacao);
    // An UPDATE that matches no row is not an SQL error, so success above does not prove the
    // claim. The row is read back, and only our own transaction number in it counts.
    db::Recordset rs = goConexao->consultar(QStringLiteral("SELECT TransacaoID FROM Lancamento WHERE LancamentoID = ?"),
                                            {chaveFaturamento(p.lancamentoId)});
    if (rs.eof() || rs["TransacaoID"].toLongLong() != plTransacaoId) return comum::Resultado::falha(kParcelaJaFaturada);
    return comum::Resultado::sucesso();
}

// The document of one installment, read and written inside its database transaction: the
// header, the claim, the lines, then the document brought up to date once and the settlement
// at sight of the condition, as the header's and the lines' saves do. No credit limit: billing
// an installment adds no debt, the contract's receivable has been open since its approval.
comum::Resultado faturarParcelaNaTransacao(MemoriaFaturamento& m, const ParcelaFaturamento& p,
                                           const OpcoesFaturamento& o, long& plTransacao)
{
    // The checks down to the building of the lines only read. An installment that cannot be billed
    // is refused before the first write.
    const ContratoFaturado contrato = lerContratoFaturado(p.contratoId, p.clienteId);
    if (!contrato.temEndereco) return comum::Resultado::falha(kSemEnderecoComercial);
    long natureza = 0;
    const QList<ObjetoFaturado> objetos = objetosDoContrato(p.contratoId, natureza);
    if (natureza == 0) return comum::Resultado::falha(contratoSemNatureza(p.contratoId));
    // The condition comes from the contract's payment type. 0 means the type has none, and above 1
    // it is not the one accepted here, so only 1 goes on in practice.
    const long condicao = m.condicao(contrato.tipoLancamentoId);
    if (condicao == 0)
        return comum::Resultado::falha(QStringLiteral("Tipo de pagamento do contrato sem condição de pagamento."));
    // The receivable is the contract's own: a condition with installments would bill it twice.
    if (condicao > 1)
        return comum::Resultado::falha(
            QStringLiteral("O tipo de pagamento do contrato não tem a condição \"- Diversos\"."));

    transacoes::DocumentoVenda d = transacoes::novoDocumento(transacoes::kSaida, m.tipo());
    // c refers to the header inside d, not to a copy. The transaction number read from it after
    // the insert is therefore the document's own.
    transacoes::CabecalhoVenda& c = d.cabecalho;
    c.centroCustoId = contrato.centroCustoId;
    c.data = o.emissao;
    c.naturezaId = natureza;
    c.condicaoPagamentoId = condicao;
    c.tipoLancamentoId = contrato.tipoLancamentoId;
    c.pessoaId = p.clienteId;
    c.endereco = contrato.endereco;
    // The contract's description is printed data of this document: it goes into the reference
    // field of the address copy and does not touch the client's stored address.
    c.endereco.pontoReferencia = contrato.descricao;
    c.ufDestinatario = contrato.endereco.uf;
    c.vendedorId = contrato.vendedorId;
    if (o.incluirNumeroContrato) c.outrasInformacoes = p.numeroDocumento;

    // The first installment is recognised by its due date, not by its number. If the contract has
    // no first date, no installment takes the proportional amount.
    const bool primeira = contrato.primeiraParcela.isValid() && p.vencimento == contrato.primeiraParcela;
    QList<transacoes::ServicoDocumento> linhas;
    // Every line is built before the header is inserted, so an object whose service is not
    // registered stops the billing while nothing has been written yet.
    for (const ObjetoFaturado& objeto : objetos) {
        std::optional<transacoes::ServicoDocumento> s =
            linhaDoObjeto(m, objeto, p.clienteId, primeira, contrato.centroCustoId);
        if (!s)
            return comum::Resultado::falha(
                QStringLiteral("O serviço de um objeto do contrato n. %1 não está no cadastro.").arg(p.contratoId));
        linhas << *s;
    }

    int passo = transacoes::inserirCabecalho(d, o.permissao);
    if (passo != kSqlExecutado) return falhaDoPassoFaturamento(passo);
    // The claim needs the header's transaction number and so comes after it, but before the lines:
    // if the installment is already taken, the remaining work is skipped and the header goes back
    // with the transaction.
    if (comum::Resultado claim = reivindicarParcela(p, c.transacaoId, o.permissao); !claim) return claim;
    for (transacoes::ServicoDocumento& s : linhas) {
        passo = transacoes::inserirLinhaServico(d, s, o.permissao, natureza);
        if (passo != kSqlExecutado) return falhaDoPassoFaturamento(passo);
        d.retencaoISS = s.retencaoISS;
    }
    // A billing document has no product lines: no charges to spread over them.
    passo = transacoes::atualizarDocumento(d, o.permissao, true, false);
    if (passo != kSqlExecutado) return falhaDoPassoFaturamento(passo);
    // Inside the installment's transaction: a settlement that fails undoes the whole document.
    if (comum::Resultado baixa = transacoes::baixarPagamentosCondicao(d, o.permissao); !baixa) {
        // The general message is replaced by one about the settlement; the other fields of the
        // result, such as its detail, stay.
        baixa.mensagem = transacoes::kErroBaixaAVista;
        return baixa;
    }
    // The caller's number is set only when every step has succeeded.
    plTransacao = c.transacaoId;
    return comum::Resultado::sucesso();
}

// One installment as one document, whole or not at all.
comum::Resultado faturarParcela(MemoriaFaturamento& m, const ParcelaFaturamento& p, const OpcoesFaturamento& o,
                                long& plTransacao)
{
    return comum::gravarEmTransacao([&] { return faturarParcelaNaTransacao(m, p, o, plTransacao); });
}

} // namespace

QString contratoSemNatureza(long plContratoId)
{
    return QStringLiteral("Atenção:\n\nServiço do Contrato n. %1 não possui natureza de operação.\nEsta operação foi "
                          "cancelada.")
        .arg(plContratoId);
}

QList<ParcelaFaturamento> msMontar(const FiltroFaturamento& f)
{
    QVariantList p;
    // The call fills p while it builds the text, so it has to come before the query that uses
    // both.
    const QString sql = sqlSelecaoFaturamento(f, p);
    QList<ParcelaFaturamento> lista;
    db::Recordset rs = goConexao->consultar(sql, p);
    for (; !rs.eof(); rs.moveNext()) {
        ParcelaFaturamento l;
        l.lancamentoId = long(rs["LancamentoID"].toLongLong());
        l.contratoId = long(rs["ContratoID"].toLongLong());
        l.clienteId = long(rs["ClienteID"].toLongLong());
        l.nomeCliente = rs["Nome"].toString();
        l.dataContrato = rs["DataInclusao"].toDate();
        l.vencimento = rs["DataVencimento"].toDate();
        l.valor = rs["ValorOriginal"].toDouble();
        l.numeroDocumento = rs["NumeroDocumento"].toString();
        // Information for the list only. The run reads the address again and refuses on its own,
        // so a list that is out of date does no harm here.
        l.enderecoComercial = rs["Enderecos"].toLongLong() > 0;
        lista << l;
    }
    return lista;
}

ResumoFaturamento msProcessar(const QList<ParcelaFaturamento>& plParcelas, const OpcoesFaturamento& o,
                              const contas::ProgressoLote& pfProgresso)
{
    ResumoFaturamento resumo;
    // Nothing to bill is reported as a failure with its own message, and the progress function is
    // not called.
    if (plParcelas.isEmpty()) {
        resumo.resultado = comum::Resultado::falha(kFaturamentoVazio);
        return resumo;
    }
    const int total = int(plParcelas.size());
    MemoriaFaturamento memoria;
    for (int i = 0; i < total; ++i) {
        // Called before each installment with the number already handled, so the first call passes
        // 0. Returning false stops the run there; installments billed before it stay billed, each
        // having had its own transaction. An empty function means no progress and no way to stop.
        if (pfProgresso && !pfProgresso(i, total)) {
            resumo.interrompido = true;
            break;
        }
        const ParcelaFaturamento& p = plParcelas[i];
        long transacao = 0;
        const comum::Resultado r = faturarParcela(memoria, p, o, transacao);
        // The reason is worked out at once, since motivoDaFalhaFaturamento may fall back on the
        // last SQL error, which the next installment could change.
        if (r.ok)
            resumo.transacoes << transacao;
        else
            resumo.falhas << FalhaFaturamento{p.contratoId, p.vencimento, motivoDaFalhaFaturamento(r)};
    }
    // Reports completion, total of total; the answer no longer matters. After an interruption this
    // call is left out.
    if (pfProgresso && !resumo.interrompido) pfProgresso(total, total);
    // With 3 billed, 1 refused and a stop, the text reads "3 parcela(s) faturada(s), 1 não
    // faturada(s), processamento interrompido."
    QString texto = QStringLiteral("%1 parcela(s) faturada(s)").arg(resumo.transacoes.size());
    if (!resumo.falhas.isEmpty()) texto += QStringLiteral(", %1 não faturada(s)").arg(resumo.falhas.size());
    if (resumo.interrompido) texto += QStringLiteral(", processamento interrompido");
    texto += QLatin1Char('.');
    // One refused installment makes the whole result a failure, even though others were billed. An
    // interruption alone does not: the caller finds it in resumo.interrompido.
    resumo.resultado = resumo.falhas.isEmpty() ? comum::Resultado::sucesso(texto) : comum::Resultado::falha(texto);
    return resumo;
}

ResumoFaturamento msProcessar(const FiltroFaturamento& f, const OpcoesFaturamento& o,
                              const contas::ProgressoLote& pfProgresso)
{
    // The selection is made anew at this moment, so the run covers what is open now and not what a
    // list showed earlier.
    return msProcessar(msMontar(f), o, pfProgresso);
}

QString motivoDaFalhaFaturamento(const comum::Resultado& r)
{
    // The most specific reason wins: message with detail, then the message alone, then the
    // database's last error, and the general saving error when there is nothing else.
    if (!r.detalhe.isEmpty()) return r.mensagem + QLatin1Char(' ') + r.detalhe;
    if (!r.mensagem.isEmpty()) return r.mensagem;
    const QString erro = gfUltimoErroSQL();
    return erro.isEmpty() ? comum::kErroGravacao : erro;
}

} // namespace contratos

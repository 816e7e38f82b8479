/*
 * Bills monthly service records, turning each into one service sale document for the chosen issue
 * date, and supplies the list and the due-date rule that go with it. The batch loop reads a record
 * afresh with its client and address, then hands it to a billing step that prices the item lines
 * in memory before it opens a transaction. Inside the transaction the month is checked first, then
 * header, lines and, for some payment conditions, one receivable are written. A month row naming
 * the new transaction comes last, and later runs count those rows to refuse a second billing. A
 * record that fails is reported and the loop goes on.
 */
#include "contracts/faturamento_servicos_mensais.h"

#include "contracts/faturamento_contratos.h"
#include "contracts/servicos_mensais.h"

#include "calc/impostos_servico.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"
#include "platform/ui/servicos.h"
#include "transactions/cabecalho_venda.h"
#include "transactions/pagamentos_venda.h"
#include "transactions/servico_venda.h"

namespace contratos {

namespace {

// QVariant has no constructor for long, so ids are widened to qlonglong before they are bound as
// query parameters.
QVariant chaveServicoMensal(long v) { return qlonglong(v); }

// What billing needs from a record, its client and the client's address, held in memory so that no
// recordset stays in use while the document is written. The fields of endereco mean something only
// when temEndereco is true.
struct RegistroMensal {
    long id = 0;
    long pessoaId = 0;
    QString nome;
    long tipoPagamentoId = 0;
    long condicaoPagamentoId = 0;
    long diaVencimento = 0;
    long tipoVencimento = 0;
    bool notaManual = false;
    long naturezaId = 0;
    long centroCustoId = 0;
    QString descricao;
    bool temEndereco = false;
    transacoes::EnderecoDocumento endereco;
};

// Returns nullopt when the record is gone, and also when its client is, since the inner join then
// yields no row. A missing address is not an error here: it only leaves temEndereco false, and
// faturarRegistro turns that into the failure.
std::optional<RegistroMensal> lerRegistroMensal(long plId)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT M.ServicoMensalID, M.PessoaID, P.Nome, M.TipoPagamentoID, M.CondicaoPagamentoID, "
                       "M.DiaVencimento, M.TipoVencimento, M.NotaFiscalManual, M.NaturezaID, M.CentroCustoID, "
                       "M.Descricao FROM ServicoMensal M INNER JOIN Pessoa P ON P.PessoaID = M.PessoaID WHERE "
                       "M.ServicoMensalID = ?"),
        {chaveServicoMensal(plId)});
    if (rs.eof()) return std::nullopt;
    RegistroMensal r;
    r.id = plId;
    r.pessoaId = long(rs["PessoaID"].toLongLong());
    r.nome = rs["Nome"].toString();
    r.tipoPagamentoId = long(rs["TipoPagamentoID"].toLongLong());
    r.condicaoPagamentoId = long(rs["CondicaoPagamentoID"].toLongLong());
    r.diaVencimento = long(rs["DiaVencimento"].toLongLong());
    r.tipoVencimento = long(rs["TipoVencimento"].toLongLong());
    r.notaManual = rs["NotaFiscalManual"].toBool();
    r.naturezaId = long(rs["NaturezaID"].toLongLong());
    r.centroCustoId = long(rs["CentroCustoID"].toLongLong());
    r.descricao = gfFormatarMemoTexto(rs["Descricao"]);
    rs.fechar();
    // Only addresses of type 2 count, and with several the one with the lowest PessoaEnderecoID is
    // taken, because just the first row is read. The left joins keep an address whose district,
    // city or state is not registered; without them the client would look as if it had no address.
    db::Recordset e = goConexao->consultar(
        QStringLiteral("SELECT E.PessoaEnderecoID, E.Logradouro, E.Numero, E.Complemento, E.Cep, E.Telefone1, "
                       "E.BairroID, E.PontoDeReferencia, B.CidadeID, D.EstadoID, U.UF FROM ((PessoaEndereco E LEFT "
                       "JOIN Bairro B ON B.BairroID = E.BairroID) LEFT JOIN Cidade D ON D.CidadeID = B.CidadeID) "
                       "LEFT JOIN Estado U ON U.EstadoID = D.EstadoID WHERE E.PessoaID = ? AND E.TipoEnderecoID = 2 "
                       "ORDER BY E.PessoaEnderecoID"),
        {chaveServicoMensal(r.pessoaId)});
    if (!e.eof()) {
        r.temEndereco = true;
        transacoes::EnderecoDocumento& d = r.endereco;
        d.pessoaEnderecoId = long(e["PessoaEnderecoID"].toLongLong());
        d.logradouro = e["Logradouro"].toString();
        d.numero = e["Numero"].toString();
        d.complemento = e["Complemento"].toString();
        d.cep = e["Cep"].toString();
        d.telefone = e["Telefone1"].toString();
        d.bairroId = long(e["BairroID"].toLongLong());
        d.pontoReferencia = gfFormatarMemoTexto(e["PontoDeReferencia"]);
        d.cidadeId = long(e["CidadeID"].toLongLong());
        d.estadoId = long(e["EstadoID"].toLongLong());
        d.uf = e["UF"].toString();
    }
    return r;
}

// One service of a record as stored. mesAno asks for the billing month to be added to the line's
// text.
struct ItemMensal {
    long servicoId = 0;
    QString complemento;
    bool mesAno = false;
    double valorUnitario = 0;
    double quantidade = 0;
};

// Ordering by the item key gives the document's lines the same order on each run. An empty list is
// refused by the caller, so no header without lines is written.
QList<ItemMensal> itensDoRegistro(long plId)
{
    QList<ItemMensal> itens;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT ServicoID, Complemento, MesAno, ValorUnitario, Quantidade FROM ServicoMensalItens "
                       "WHERE ServicoMensalID = ? ORDER BY ServicoMensalItensID"),
        {chaveServicoMensal(plId)});
    for (; !rs.eof(); rs.moveNext())
        itens << ItemMensal{long(rs["ServicoID"].toLongLong()), rs["Complemento"].toString(), rs["MesAno"].toBool(),
                            rs["ValorUnitario"].toDouble(), rs["Quantidade"].toDouble()};
    return itens;
}

// The line of an item: its own service's ISS (the client's billing city first) and
// withholdings, as the transaction form computes them.
std::optional<transacoes::ServicoDocumento> linhaDoItem(const ItemMensal& i, const RegistroMensal& r,
                                                        const QDate& pdtEmissao)
{
    // Looked up for this client, since the ISS rate and withholdings used below come from this
    // result. Without it the line cannot be taxed, and the nullopt makes the caller refuse the
    // whole record.
    const std::optional<DadosServico> d = lerDadosServico(i.servicoId, r.pessoaId, 0);
    if (!d) return std::nullopt;
    transacoes::ServicoDocumento s;
    s.servicoId = i.servicoId;
    s.complemento = i.complemento.trimmed();
    // The month is that of the issue date, not of the due date: an issue date in March 2024 turns
    // "Suporte" into "Suporte - Mês: 03/2024". The stored text is trimmed before the suffix is
    // added, so an empty complement still yields a line starting with " - Mês: ".
    if (i.mesAno) s.complemento += QStringLiteral(" - Mês: ") + pdtEmissao.toString(QStringLiteral("MM/yyyy"));
    s.valorUnitario = i.valorUnitario;
    s.quantidade = i.quantidade;
    s.unidade = d->unidade;
    s.aliquotaISS = d->aliquotaISS;
    s.centroCustoId = r.centroCustoId;
    // Price, quantity, unit, ISS rate and withholdings must all be in s before the tax
    // calculation, which is given nothing but the line.
    transacoes::aplicarRetencoesServico(s, d->retencoes);
    transacoes::calcularImpostosServicoDocumento(s);
    return s;
}

// The month is taken when a billing row of it stands for a transaction that still exists; a
// row whose transaction was deleted no longer counts and goes. A client has one record, and the
// rows of a record deleted and made again stay: its month billed for the client is taken too.
comum::Resultado reservarCompetencia(const RegistroMensal& r, long plCompetencia, const QDate& pdtEmissao,
                                     qint16 piPermissao)
{
    const long plId = r.id;
    // The inner join to Transacao is what drops rows whose transaction was deleted. The second
    // half of the OR looks at the client of the transaction instead of the record, which catches a
    // month billed under an earlier record of the same client.
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT COUNT(*) FROM ServicoMensalFaturamento F INNER JOIN Transacao T ON T.TransacaoID = "
                       "F.TransacaoID WHERE F.Competencia = ? AND (F.ServicoMensalID = ? OR T.PessoaID = ?)"),
        {chaveServicoMensal(plCompetencia), chaveServicoMensal(plId), chaveServicoMensal(r.pessoaId)});
    if (!rs.eof() && rs.campo(0).toLongLong() > 0) return comum::Resultado::falha(servicoMensalJaFaturado(pdtEmissao));
    rs.fechar();
    // Reached only when the count found nothing, so the rows of this record and month removed here
    // point to transactions that no longer exist. It runs before the new month row is inserted,
    // leaving that one alone for the record and month.
    return comum::resultadoSql(
        gfExecutarSQL(QStringLiteral(
                          "DELETE FROM ServicoMensalFaturamento WHERE ServicoMensalID = ? AND Competencia = ?"),
                      piPermissao, false, {chaveServicoMensal(plId), chaveServicoMensal(plCompetencia)}));
}

// Writes the row that reservarCompetencia will find on the next attempt. It needs the key of a
// transaction already inserted, so it can only follow the header.
comum::Resultado registrarCompetencia(long plId, long plCompetencia, long plTransacao, qint16 piPermissao)
{
    return comum::resultadoSql(gfInserirComNovoID(QStringLiteral("ServicoMensalFaturamento"), [&](long chave) {
        return gfExecutarSQL(QStringLiteral("INSERT INTO ServicoMensalFaturamento (ServicoMensalFaturamentoID, "
                                            "ServicoMensalID, Competencia, TransacaoID, UnidadeOperacionalID) VALUES "
                                            "(?, ?, ?, ?, ?)"),
                             piPermissao, false,
                             {chaveServicoMensal(chave), chaveServicoMensal(plId), chaveServicoMensal(plCompetencia),
                              chaveServicoMensal(plTransacao), chaveServicoMensal(ui::servicos().unidadeAtual())});
    }));
}

// Refusals that need no writing (no address, no items, unknown service) come before the
// transaction starts. plTransacao is set in the last step, so the caller may read it only when the
// result is a success.
comum::Resultado faturarRegistro(const RegistroMensal& r, const OpcoesServicosMensais& o, long& plTransacao)
{
    if (!r.temEndereco) return comum::Resultado::falha(kServicoMensalSemEndereco);
    const QList<ItemMensal> itens = itensDoRegistro(r.id);
    if (itens.isEmpty()) return comum::Resultado::falha(kServicoMensalSemItens);
    QList<transacoes::ServicoDocumento> linhas;
    double total = 0;
    // One unknown service refuses the whole record; the document is not issued with the remaining
    // lines.
    for (const ItemMensal& i : itens) {
        std::optional<transacoes::ServicoDocumento> s = linhaDoItem(i, r, o.emissao);
        if (!s)
            return comum::Resultado::falha(
                QStringLiteral("O serviço de um item do serviço mensal não está no cadastro."));
        // Each line is rounded to cents before it is added, so the receivable equals the sum of
        // the rounded lines. Two lines worth 10.004 each give 20.00, while rounding only the sum
        // would give 20.01.
        total += gfArredondar(valorLinhaServico(s->valorUnitario, s->quantidade, s->unidade), 2);
        linhas << *s;
    }

    transacoes::DocumentoVenda d = transacoes::novoDocumento(transacoes::kSaida, transacoes::kTipoVendaServicos);
    // A reference into d, not a copy: the saves below receive d, and c.transacaoId is read through
    // this name after they have run.
    transacoes::CabecalhoVenda& c = d.cabecalho;
    c.centroCustoId = r.centroCustoId;
    c.modeloNFId = o.modeloNFId;
    c.serieNFId = o.serieNFId;
    c.data = o.emissao;
    c.naturezaId = r.naturezaId;
    c.condicaoPagamentoId = r.condicaoPagamentoId;
    c.tipoLancamentoId = r.tipoPagamentoId;
    c.pessoaId = r.pessoaId;
    c.endereco = r.endereco;
    c.ufDestinatario = r.endereco.uf;
    c.vendedorId = o.vendedorId;
    c.outrasInformacoes = r.descricao;
    c.notaManual = r.notaManual;
    const long competencia = competenciaServicoMensal(o.emissao);
    // Condition 1 is the shared "- Diversos" as well: no installment plan, the due day's receivable.
    const bool umTitulo = pedeDiaVencimento(r.condicaoPagamentoId);

    // Each step returns its failure at once, so nothing after it runs, and the month row is
    // written only when all the steps before it succeeded.
    return comum::gravarEmTransacao([&] {
        if (comum::Resultado livre = reservarCompetencia(r, competencia, o.emissao, o.permissao); !livre) return livre;
        // The result carries two outcomes, the save itself and its settlement in baixa. Both are
        // tested, since a header saved with a failed settlement must not count as billed.
        const transacoes::ResultadoComBaixa cabecalho = transacoes::msInserir(d, o.permissao);
        if (!cabecalho.ok) return comum::Resultado::falha(motivoDaFalhaFaturamento(cabecalho));
        if (!cabecalho.baixa.ok) return comum::Resultado::falha(motivoDaFalhaFaturamento(cabecalho.baixa));
        for (transacoes::ServicoDocumento& s : linhas) {
            const transacoes::ResultadoComBaixa linha = transacoes::msInserirServico(d, s, o.permissao, r.naturezaId);
            if (!linha.ok) return comum::Resultado::falha(motivoDaFalhaFaturamento(linha));
            // The settlement at sight ran inside this transaction: its failure is the document's.
            if (!linha.baixa.ok) return comum::Resultado::falha(motivoDaFalhaFaturamento(linha.baixa));
        }
        // Only payment conditions that ask for a due day get their receivable here, a single one
        // for the whole total; for the others this function adds none.
        if (umTitulo) {
            transacoes::ParcelaVenda p;
            p.emissao = o.emissao;
            p.vencimento = vencimentoServicoMensal(o.emissao, r.diaVencimento, r.tipoVencimento, o.fimDeSemana);
            p.valor = total;
            p.numeroDocumento = QStringLiteral("1");
            if (comum::Resultado t = transacoes::msInserirPagamento(d, p, o.permissao); !t)
                return comum::Resultado::falha(motivoDaFalhaFaturamento(t));
        }
        if (comum::Resultado m = registrarCompetencia(r.id, competencia, c.transacaoId, o.permissao); !m) return m;
        plTransacao = c.transacaoId;
        return comum::Resultado::sucesso();
    });
}

} // namespace

QString servicoMensalJaFaturado(const QDate& pdtEmissao)
{
    return QStringLiteral("Serviço mensal já faturado em %1.").arg(pdtEmissao.toString(QStringLiteral("MM/yyyy")));
}

// The sort column is put into the text because a column name cannot be a bound parameter; only the
// two fixed names can get there. The record key breaks ties, so clients with equal names keep a
// steady order.
QList<LinhaServicoMensal> msMontarLista(bool pbAlfabetica)
{
    QList<LinhaServicoMensal> lista;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT M.ServicoMensalID, P.Nome, P.Codigo, P.TipoPessoaID, P.CpfCnpj FROM ServicoMensal M "
                       "INNER JOIN Pessoa P ON P.PessoaID = M.PessoaID ORDER BY %1, M.ServicoMensalID")
            .arg(pbAlfabetica ? QStringLiteral("P.Nome") : QStringLiteral("P.Codigo")));
    for (; !rs.eof(); rs.moveNext()) {
        // Type 1 shows as "F" and any other value, a null read as 0 included, as "J". The same
        // number tells the formatter how to lay out the CPF or CNPJ.
        const int tipo = rs["TipoPessoaID"].toInt();
        lista << LinhaServicoMensal{long(rs["ServicoMensalID"].toLongLong()), rs["Nome"].toString().toUpper(),
                                    rs["Codigo"].toString(), tipo == 1 ? QStringLiteral("F") : QStringLiteral("J"),
                                    gfFormatarCpfCnpj(rs["CpfCnpj"].toString(), tipo)};
    }
    return lista;
}

// Picks the month, fits the day into it, then moves the date off a weekend if the rule says so.
// The order matters: the weekday is known only once the day has been fitted.
QDate vencimentoServicoMensal(const QDate& pdtEmissao, long plDia, long plTipoVencimento, FimDeSemana pRegra)
{
    // Any type other than kMesTransacao means the month after the issue date. Both branches start
    // from day 1, and addMonths carries December into January of the next year.
    const QDate mes = plTipoVencimento == kMesTransacao ? QDate(pdtEmissao.year(), pdtEmissao.month(), 1)
                                                        : QDate(pdtEmissao.year(), pdtEmissao.month(), 1).addMonths(1);
    // Keeps the day valid for the month: 31 becomes 30 in a 30-day month and 28 or 29 in February,
    // while 0 or a negative day becomes 1.
    const int dia = int(qBound(1L, plDia, long(mes.daysInMonth())));
    QDate vencimento(mes.year(), mes.month(), dia);
    // Taken once, before any shift, so at most one of the four tests applies. Saturday the 15th
    // becomes Friday the 14th or Monday the 17th; Sunday the 16th goes to the same two days. The
    // shift may cross into a neighbouring month, as when Saturday the 1st is brought forward.
    const int semana = vencimento.dayOfWeek(); // 6 Saturday, 7 Sunday
    if (semana == 6 && pRegra == FimDeSemana::Antecipar) vencimento = vencimento.addDays(-1);
    if (semana == 6 && pRegra == FimDeSemana::Atrasar) vencimento = vencimento.addDays(2);
    if (semana == 7 && pRegra == FimDeSemana::Antecipar) vencimento = vencimento.addDays(-2);
    if (semana == 7 && pRegra == FimDeSemana::Atrasar) vencimento = vencimento.addDays(1);
    return vencimento;
}

// Bills the marked records in list order, each in a transaction of its own, so a failure or a stop
// leaves the earlier documents in place. An id listed twice is billed once: its second turn finds
// the month taken and goes to falhas.
ResumoServicosMensais msProcessar(const QList<long>& plServicosMensais, const OpcoesServicosMensais& o,
                                  const contas::ProgressoLote& pfProgresso)
{
    ResumoServicosMensais resumo;
    if (plServicosMensais.isEmpty()) {
        resumo.resultado = comum::Resultado::falha(kNenhumServicoMarcado);
        return resumo;
    }
    const int total = int(plServicosMensais.size());
    for (int i = 0; i < total; ++i) {
        // Asked before each record with the number already handled, so a false answer stops ahead
        // of record i. The callback may be empty, hence the first test.
        if (pfProgresso && !pfProgresso(i, total)) {
            resumo.interrompido = true;
            break;
        }
        const std::optional<RegistroMensal> r = lerRegistroMensal(plServicosMensais[i]);
        // The record may have been deleted since the list was shown. No name is left to report
        // then, so the failure carries only the id.
        if (!r) {
            resumo.falhas << FalhaServicoMensal{plServicosMensais[i], {}, QStringLiteral("Serviço mensal excluído.")};
            continue;
        }
        long transacao = 0;
        const comum::Resultado feito = faturarRegistro(*r, o, transacao);
        if (feito.ok)
            resumo.transacoes << transacao;
        else
            resumo.falhas << FalhaServicoMensal{r->id, r->nome, motivoDaFalhaFaturamento(feito)};
    }
    // Lets the progress display reach its end, as the loop's last call reports total - 1. The
    // answer is ignored because nothing remains to stop.
    if (pfProgresso && !resumo.interrompido) pfProgresso(total, total);
    if (resumo.falhas.isEmpty() && !resumo.interrompido) {
        resumo.resultado = comum::Resultado::sucesso(kProcessamentoRealizado);
        return resumo;
    }
    // A partial run is returned as a failure even though documents were written, so a caller must
    // look at transacoes to know what was billed. With 5 marked, 3 billed, 1 refused and a stop
    // before the fifth, the text is "3 cliente(s) faturado(s), 1 não faturado(s), processamento
    // interrompido."
    QString texto = QStringLiteral("%1 cliente(s) faturado(s)").arg(resumo.transacoes.size());
    if (!resumo.falhas.isEmpty()) texto += QStringLiteral(", %1 não faturado(s)").arg(resumo.falhas.size());
    if (resumo.interrompido) texto += QStringLiteral(", processamento interrompido");
    resumo.resultado = comum::Resultado::falha(texto + QLatin1Char('.'));
    return resumo;
}

} // namespace contratos

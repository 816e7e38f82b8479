#include "receivables/pesquisas.h"

#include "calc/consultas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "receivables/titulos.h"

#include <QStringList>

namespace contas {

namespace {

QString listaIds(const QList<long>& ids)
{
    QStringList s;
    for (long id : ids) s << QString::number(id);
    return s.join(QStringLiteral(", "));
}

// The day a title was last paid: its settlements live in LancamentoBaixas; the title's
// own DataBaixa is only filled on rows from before that table.
const QString kUltimaBaixa =
    QStringLiteral("(SELECT MAX(b.DataBaixa) FROM LancamentoBaixas b WHERE b.LancamentoID = l.LancamentoID)");

QString ordem(OrdemTitulos o)
{
    switch (o) {
    case OrdemTitulos::VencimentoRecente: return QStringLiteral("l.DataVencimento DESC, l.LancamentoID DESC");
    case OrdemTitulos::Consulta: return QStringLiteral("l.SensoLancamentoID, p.Nome, l.DataVencimento");
    case OrdemTitulos::Senso: return QStringLiteral("l.SensoLancamentoID");
    case OrdemTitulos::Pessoa: return QStringLiteral("p.Nome");
    case OrdemTitulos::Situacao: return QStringLiteral("s.Descricao");
    case OrdemTitulos::Vencimento: return QStringLiteral("l.DataVencimento");
    case OrdemTitulos::Valor: return QStringLiteral("l.ValorOriginal");
    case OrdemTitulos::Pagamento: return kUltimaBaixa + QStringLiteral(", l.DataBaixa");
    }
    return QStringLiteral("l.LancamentoID");
}

double soma(const QString& situacoes, const QString& vencimento, const QVariantList& datas, long senso)
{
    const QString sql = QStringLiteral(
                            "SELECT SUM(l.ValorOriginalSaldo), SUM(l.ValorParcelaJuros) FROM (Lancamento l INNER JOIN "
                            "Pessoa p ON p.PessoaID = l.PessoaID) INNER JOIN Situacao s ON s.SituacaoID = l.SituacaoID "
                            "WHERE l.TipoContaAcerto IS NULL AND l.UnidadeOperacionalID = ? AND l.SensoLancamentoID = ? "
                            "AND l.SituacaoID IN (%1)")
                            .arg(situacoes)
                        + vencimento;
    db::Recordset rs = calc::consultar(sql, QVariantList{qlonglong(unidadeAtual()), qlonglong(senso)} + datas);
    if (rs.eof()) return 0;
    return gfArredondar(gfTratarNuloNumero(rs.campo(0)) + gfTratarNuloNumero(rs.campo(1)), 2);
}

} // namespace

QList<LinhaTitulo> listarTitulos(const FiltroTitulos& pfFiltro, OrdemTitulos poOrdem)
{
    QList<LinhaTitulo> linhas;
    if (pfFiltro.sensos.isEmpty() || pfFiltro.situacoes.isEmpty()) return linhas;
    QString sql =
        QStringLiteral("SELECT l.LancamentoID, l.SensoLancamentoID, l.TransacaoID, l.CapitalGiroId, l.NumeroDocumento, "
                       "l.DataEmissao, l.DataVencimento, l.DataBaixa, %3 AS UltimaBaixa, l.ValorOriginal, "
                       "l.ValorParcelaJuros, l.ValorOriginalSaldo, l.SituacaoID, l.TipoLancamentoID, p.Nome, "
                       "s.Descricao AS DescricaoSituacao, "
                       "adm.Nome AS NomeAdministradora "
                       "FROM (((Lancamento l INNER JOIN Pessoa p ON p.PessoaID = l.PessoaID) "
                       "INNER JOIN Situacao s ON s.SituacaoID = l.SituacaoID) "
                       "LEFT JOIN Transacao t ON t.TransacaoID = l.TransacaoID) "
                       "LEFT JOIN Pessoa adm ON adm.PessoaID = t.AdministradoraID AND t.AdministradoraID >= 1 "
                       "WHERE l.TipoContaAcerto IS NULL AND l.UnidadeOperacionalID = ? "
                       "AND l.SensoLancamentoID IN (%1) AND l.SituacaoID IN (%2)")
            .arg(listaIds(pfFiltro.sensos), listaIds(pfFiltro.situacoes),
                 pfFiltro.comUltimoPagamento ? kUltimaBaixa : QStringLiteral("NULL"));
    QVariantList par{qlonglong(unidadeAtual())};
    // The start day itself is in the period; the end day whatever time a value carries.
    if (pfFiltro.inicio.isValid()) {
        sql += QStringLiteral(" AND l.DataVencimento >= ?");
        par << pfFiltro.inicio;
    }
    if (pfFiltro.fim.isValid()) {
        sql += QStringLiteral(" AND l.DataVencimento < ?");
        par << pfFiltro.fim.addDays(1);
    }
    if (pfFiltro.pessoaId > 0) {
        sql += QStringLiteral(" AND l.PessoaID = ?");
        par << qlonglong(pfFiltro.pessoaId);
    }
    sql += QStringLiteral(" ORDER BY ") + ordem(poOrdem);
    // The columns by position, as the statement lists them: a list of open titles is
    // thousands of rows.
    enum {
        cLancamento,
        cSenso,
        cTransacao,
        cCapitalGiro,
        cNumeroDocumento,
        cEmissao,
        cVencimento,
        cDataBaixa,
        cUltimaBaixa,
        cValorOriginal,
        cJuros,
        cSaldo,
        cSituacao,
        cTipoLancamento,
        cNome,
        cDescricaoSituacao,
        cAdministradora
    };
    db::Recordset rs = calc::consultar(sql, par);
    for (; !rs.eof(); rs.moveNext()) {
        LinhaTitulo t;
        t.lancamentoId = long(rs.campo(cLancamento).toLongLong());
        t.senso = long(rs.campo(cSenso).toLongLong());
        t.transacaoId = long(rs.campo(cTransacao).toLongLong());
        t.numeroDocumento = rs.campo(cNumeroDocumento).toString();
        const QString administradora = rs.campo(cAdministradora).toString();
        t.nomeParte = rs.campo(cNome).toString();
        t.nomePessoa = administradora.isEmpty() ? t.nomeParte : administradora;
        t.textoSituacao = rs.campo(cDescricaoSituacao).toString();
        t.emissao = rs.campo(cEmissao).toDate();
        t.vencimento = rs.campo(cVencimento).toDate();
        if (pfFiltro.comUltimoPagamento) {
            const db::Valor ultimaBaixa = rs.campo(cUltimaBaixa);
            t.dataBaixa = ultimaBaixa.isNull() ? rs.campo(cDataBaixa).toDate() : ultimaBaixa.toDate();
        }
        const double juros = rs.campo(cCapitalGiro).toLongLong() > 0 ? gfTratarNuloNumero(rs.campo(cJuros)) : 0;
        const double saldo = gfTratarNuloNumero(rs.campo(cSaldo));
        t.valor = gfArredondar(gfTratarNuloNumero(rs.campo(cValorOriginal)) + juros, 2);
        t.saldo = gfArredondar(saldo + juros, 2);
        t.saldoProprio = saldo;
        t.situacao = long(rs.campo(cSituacao).toLongLong());
        t.tipoLancamentoId = long(rs.campo(cTipoLancamento).toLongLong());
        linhas.append(std::move(t));
    }
    return linhas;
}

ResumoValoresAbertos resumoValoresAbertos(long plSenso)
{
    const QDate d = gdtDataTrabalho;
    const QString abertos = QStringLiteral("3, 5, 10");
    const QString futuros = QStringLiteral("5, 10");
    const QString entre = QStringLiteral(" AND l.DataVencimento >= ? AND l.DataVencimento < ?");
    ResumoValoresAbertos r;
    r.abertos = soma(abertos, QString(), {}, plSenso);
    r.atrasados = soma(QStringLiteral("3"), QString(), {}, plSenso);
    r.hoje = soma(abertos, entre, {d, d.addDays(1)}, plSenso);
    r.amanha = soma(futuros, entre, {d.addDays(1), d.addDays(2)}, plSenso);
    r.ate7 = soma(futuros, entre, {d.addDays(2), d.addDays(8)}, plSenso);
    r.ate15 = soma(futuros, entre, {d.addDays(8), d.addDays(16)}, plSenso);
    r.ate30 = soma(futuros, entre, {d.addDays(16), d.addDays(31)}, plSenso);
    r.apos30 = soma(futuros, QStringLiteral(" AND l.DataVencimento >= ?"), {d.addDays(31)}, plSenso);
    return r;
}

QList<LinhaBaixaCheque> listarBaixasComCheque(long plSenso, long plPessoaId, const QDate& pdtInicio,
                                              const QDate& pdtFim)
{
    QString sql = QStringLiteral(
        "SELECT DISTINCT lb.LancamentoBaixasID, p.Nome, lb.NumeroDocumentoBaixa, lb.DataBaixa, lb.ValorTotalBaixa "
        "FROM (LancamentoBaixas lb INNER JOIN Lancamento l ON l.LancamentoID = lb.LancamentoID) "
        "INNER JOIN Pessoa p ON p.PessoaID = l.PessoaID "
        "WHERE lb.TipoLancamentoID = ? AND (lb.ControleChequeID IS NULL OR lb.ControleChequeID = 0) "
        "AND l.SensoLancamentoID = ? AND l.UnidadeOperacionalID = ?");
    QVariantList par{qlonglong(kTipoCheque), qlonglong(plSenso), qlonglong(unidadeAtual())};
    if (pdtInicio.isValid()) {
        sql += QStringLiteral(" AND lb.DataBaixa >= ?");
        par << pdtInicio;
    }
    if (pdtFim.isValid()) {
        sql += QStringLiteral(" AND lb.DataBaixa < ?");
        par << pdtFim.addDays(1);
    }
    if (plPessoaId > 0) {
        sql += QStringLiteral(" AND l.PessoaID = ?");
        par << qlonglong(plPessoaId);
    }
    sql += QStringLiteral(" ORDER BY lb.DataBaixa, lb.LancamentoBaixasID");
    QList<LinhaBaixaCheque> linhas;
    db::Recordset rs = calc::consultar(sql, par);
    for (; !rs.eof(); rs.moveNext())
        linhas.append({long(rs["LancamentoBaixasID"].toLongLong()), rs["Nome"].toString(),
                       rs["NumeroDocumentoBaixa"].toString(), rs["DataBaixa"].toDate(),
                       gfTratarNuloNumero(rs["ValorTotalBaixa"])});
    return linhas;
}

} // namespace contas

#include "receivables/pesquisas.h"

#include "calc/consultas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "receivables/titulos.h"

#include <QHash>
#include <QStringList>
#include <iterator>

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
                       "FROM (((Lancamento l LEFT JOIN Pessoa p ON p.PessoaID = l.PessoaID) "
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
    if (pfFiltro.pessoaId != 0) {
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
    // Walked row by row, each cell read as it comes: a list of open titles is tens of thousands
    // of rows. A party's and a status's name are held once, however many titles carry them.
    QHash<QString, QString> textos;
    const auto unico = [&textos](const db::Conexao::Linha& rs, int coluna) {
        const QString lido = rs.texto(coluna);
        QString& guardado = textos[lido];
        if (guardado.isNull()) guardado = lido;
        return guardado;
    };
    const auto data = [](const db::Conexao::Linha& rs, int coluna) { return db::Valor(rs.valor(coluna)).toDate(); };
    calc::percorrer(sql, par, [&](const db::Conexao::Linha& rs) {
        LinhaTitulo t;
        t.lancamentoId = long(rs.numero(cLancamento));
        t.senso = long(rs.numero(cSenso));
        t.transacaoId = long(rs.numero(cTransacao));
        t.numeroDocumento = rs.texto(cNumeroDocumento);
        const QString administradora = rs.texto(cAdministradora);
        t.nomeParte = unico(rs, cNome);
        t.nomePessoa = administradora.isEmpty() ? t.nomeParte : administradora;
        t.textoSituacao = unico(rs, cDescricaoSituacao);
        t.emissao = data(rs, cEmissao);
        t.vencimento = data(rs, cVencimento);
        if (pfFiltro.comUltimoPagamento) {
            const db::Valor ultimaBaixa(rs.valor(cUltimaBaixa));
            t.dataBaixa = ultimaBaixa.isNull() ? data(rs, cDataBaixa) : ultimaBaixa.toDate();
        }
        // A Null amount reads as 0.
        const double juros = rs.numero(cCapitalGiro) > 0 ? rs.numero(cJuros) : 0;
        const double saldo = rs.numero(cSaldo);
        t.valor = gfArredondar(rs.numero(cValorOriginal) + juros, 2);
        t.saldo = gfArredondar(saldo + juros, 2);
        t.saldoProprio = saldo;
        t.situacao = long(rs.numero(cSituacao));
        t.tipoLancamentoId = long(rs.numero(cTipoLancamento));
        linhas.append(std::move(t));
    });
    return linhas;
}

ResumoValoresAbertos resumoValoresAbertos(long plSenso)
{
    // Every band summed in one pass over the open titles: a band's sums take its rows in the
    // order its own statement would.
    const QDate d = gdtDataTrabalho;
    struct Faixa {
        const char* situacoes;
        QDate de, ate; // ate excluded; invalid: no limit
        double ResumoValoresAbertos::*valor;
    };
    const Faixa faixas[] = {
        {"3, 5, 10", {}, {}, &ResumoValoresAbertos::abertos},
        {"3", {}, {}, &ResumoValoresAbertos::atrasados},
        {"3, 5, 10", d, d.addDays(1), &ResumoValoresAbertos::hoje},
        {"5, 10", d.addDays(1), d.addDays(2), &ResumoValoresAbertos::amanha},
        {"5, 10", d.addDays(2), d.addDays(8), &ResumoValoresAbertos::ate7},
        {"5, 10", d.addDays(8), d.addDays(16), &ResumoValoresAbertos::ate15},
        {"5, 10", d.addDays(16), d.addDays(31), &ResumoValoresAbertos::ate30},
        {"5, 10", d.addDays(31), {}, &ResumoValoresAbertos::apos30},
    };
    QStringList somas;
    QVariantList par;
    for (const Faixa& f : faixas) {
        QString condicao = QStringLiteral("l.SituacaoID IN (%1)").arg(QLatin1String(f.situacoes));
        QVariantList datas;
        if (f.de.isValid()) {
            condicao += QStringLiteral(" AND l.DataVencimento >= ?");
            datas << f.de;
        }
        if (f.ate.isValid()) {
            condicao += QStringLiteral(" AND l.DataVencimento < ?");
            datas << f.ate;
        }
        for (const char* coluna : {"l.ValorOriginalSaldo", "l.ValorParcelaJuros"}) {
            somas << QStringLiteral("SUM(CASE WHEN %1 THEN %2 END)").arg(condicao, QLatin1String(coluna));
            par << datas;
        }
    }
    par << qlonglong(unidadeAtual()) << qlonglong(plSenso);
    const QString sql = QStringLiteral("SELECT ") + somas.join(QStringLiteral(", "))
                        + QStringLiteral(" FROM (Lancamento l LEFT JOIN Pessoa p ON p.PessoaID = l.PessoaID) "
                                         "INNER JOIN Situacao s ON s.SituacaoID = l.SituacaoID WHERE "
                                         "l.TipoContaAcerto IS NULL AND l.UnidadeOperacionalID = ? AND "
                                         "l.SensoLancamentoID = ? AND l.SituacaoID IN (3, 5, 10)");
    ResumoValoresAbertos r;
    db::Recordset rs = calc::consultar(sql, par);
    if (rs.eof()) return r;
    for (int i = 0; i < int(std::size(faixas)); ++i)
        r.*faixas[i].valor =
            gfArredondar(gfTratarNuloNumero(rs.campo(2 * i)) + gfTratarNuloNumero(rs.campo(2 * i + 1)), 2);
    return r;
}

QList<LinhaBaixaCheque> listarBaixasComCheque(long plSenso, long plPessoaId, const QDate& pdtInicio, const QDate& pdtFim)
{
    QString sql = QStringLiteral(
        "SELECT DISTINCT lb.LancamentoBaixasID, p.Nome, lb.NumeroDocumentoBaixa, lb.DataBaixa, lb.ValorTotalBaixa "
        "FROM (LancamentoBaixas lb INNER JOIN Lancamento l ON l.LancamentoID = lb.LancamentoID) "
        "LEFT JOIN Pessoa p ON p.PessoaID = l.PessoaID "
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
    if (plPessoaId != 0) {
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

/*
 * Lists occurrences of a period with their person, type and follow-up, either by the day they were
 * entered or by the day set for the return. One flag, porRetorno, selects the date for the filter
 * text, the query's period and its order, so the three agree. The reader copies the recordset row
 * by row into report data, turning the stored hours into printable text on the way. The landscape
 * layout then binds its fields to those column names.
 */
#include "reports/ocorrencias.h"

#include "common/globais.h"
#include "common/moldura_relatorio.h"

namespace {

// Text that isn't a full dd/MM/yyyy date gives an invalid QDate and no error, so both ends of the
// period must arrive complete.
QDate lerData(const QString& texto)
{
    return QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
}

// Hours are stored as hhmm and print as H:mm.
QVariant hora(const db::Valor& v)
{
    const QString t = v.toString().trimmed();
    if (t.size() < 4)
        return v.isNull() ? QVariant() : QVariant(t);
    const QString lida = t.left(2) + QLatin1Char(':') + t.right(2);
    const QTime h = QTime::fromString(lida, QStringLiteral("hh:mm"));
    return h.isValid() ? h.toString(QStringLiteral("H:mm")) : lida;
}

// Serves both as the headings of the report data and as the keys that read the recordset, so
// values and columns can't get out of step. Each name must exist in the SELECT. The list is built
// on the first call and shared afterwards.
const QStringList& colunas()
{
    static const QStringList c{QStringLiteral("OcorrenciaID"), QStringLiteral("Descricao"),
                               QStringLiteral("DataInclusao"), QStringLiteral("HoraInclusao"),
                               QStringLiteral("DataRetorno"), QStringLiteral("HoraRetorno"),
                               QStringLiteral("Detalhamento"), QStringLiteral("DescricaoOcorrencia"),
                               QStringLiteral("Nome")};
    return c;
}

} // namespace

QString gfFiltroOcorrencias(const FiltroOcorrencias& f)
{
    return QStringLiteral("Filtro: ") + QStringLiteral("Período ") + (f.porRetorno ? QStringLiteral("dos Agendamentos/Retornos ") : QStringLiteral("das Ocorrências ")) + QStringLiteral("entre: ") + f.textoInicial + QStringLiteral(" e ") + f.textoFinal;
}

report::Dados gfLerOcorrencias(const FiltroOcorrencias& f)
{
    // These two names are joined into the SQL as text because a column can't be a bound parameter;
    // they come only from the literals here, and the typed values go through question marks.
    const QString data = f.porRetorno ? QStringLiteral("Ocorrencia.DataRetorno") : QStringLiteral("Ocorrencia.DataInclusao");
    // The trailing underscore keeps the hora() function visible: a local of the same name would
    // hide it from the loop below.
    const QString hora_ = f.porRetorno ? QStringLiteral("Ocorrencia.HoraRetorno") : QStringLiteral("Ocorrencia.HoraInclusao");
    // The type's description takes an alias because Ocorrencia has a Descricao of its own and both
    // are read by name. In the return mode, occurrences without a return date fall out, since a
    // null fails the period comparison.
    QString sql = QStringLiteral(
        "SELECT Ocorrencia.OcorrenciaID, Ocorrencia.Descricao, Ocorrencia.DataInclusao, Ocorrencia.HoraInclusao, "
        "Ocorrencia.DataRetorno, Ocorrencia.HoraRetorno, Ocorrencia.Detalhamento, "
        "TipoOcorrencia.Descricao AS DescricaoOcorrencia, Pessoa.Nome "
        "FROM (Ocorrencia INNER JOIN TipoOcorrencia ON Ocorrencia.TipoOcorrenciaID = TipoOcorrencia.TipoOcorrenciaID) "
        "INNER JOIN Pessoa ON Ocorrencia.PessoaID = Pessoa.PessoaID WHERE ");
    QVariantList parametros;
    // The person's condition precedes the dates in the SQL, so its value must enter the list
    // before them.
    if (f.pessoaID != 0) {
        sql += QStringLiteral("Ocorrencia.PessoaID = ? AND ");
        parametros << QVariant::fromValue<qlonglong>(f.pessoaID);
    }
    // The end day counts whatever the hour: before the day after it.
    sql += data + QStringLiteral(" >= ? AND ") + data + QStringLiteral(" < ? ORDER BY ") + data + QStringLiteral(" DESC, ") + hora_ + QStringLiteral(" DESC");
    parametros << lerData(f.textoInicial) << lerData(f.textoFinal).addDays(1);

    report::Dados dados(colunas());
    db::Recordset rs = goConexao->consultar(sql, parametros);
    for (; !rs.eof(); rs.moveNext()) {
        QVariantList linha;
        for (const QString& c : colunas()) {
            const db::Valor v = rs[c];
            // The name prefix picks the columns to convert, HoraInclusao and HoraRetorno; another
            // column whose name starts with "Hora" would be converted as well.
            if (c.startsWith(QLatin1String("Hora")))
                linha << hora(v);
            else
                linha << v.variant();
        }
        dados.acrescentar(linha);
    }
    rs.fechar();
    return dados;
}

std::unique_ptr<report::Relatorio> gfCriarRptOcorr()
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptOcorr");
    r->orientacao = report::Orientacao::Paisagem;
    r->margens = QMarginsF(1134, 1134, 1134, 1134);
    const CabecalhoPadrao cabecalho = gfMontarCabecalhoPadrao(*r, QStringLiteral("Relatório de Ocorrências"));
    // Read after the orientation and margins are set, as the description and the memo take their
    // widths from it.
    const double largura = r->larguraUtil();
    const auto direita = report::Alinhamento::Direita;
    gfAdicionarLegendas(*r, cabecalho.alturaCabecalho,
                        {{QStringLiteral("Pessoa"), 0, 3300},
                         {QStringLiteral("Número"), 3400, 900, direita},
                         {QStringLiteral("Ocorrência"), 4500, 1800},
                         {QStringLiteral("Agendamento/Retorno"), 6400, 1900},
                         {QStringLiteral("Tipo"), 8400, 2200},
                         {QStringLiteral("Descrição"), 10700, largura - 10700}});
    report::Secao& d = r->detalhe();
    d.campo(QStringLiteral("Nome"), QRectF(0, 0, 3300, 240), QStringLiteral("Nome"));
    d.campo(QStringLiteral("OcorrenciaID"), QRectF(3400, 0, 900, 240), QStringLiteral("OcorrenciaID")).alinhado(direita);
    // Date and hour are separate fields under one legend: the date fills 4500 to 5600 and the hour
    // 5650 to 6300, where the legend's 1800 also ends. The hour carries no format because hora()
    // has already made it text.
    d.campo(QStringLiteral("DataInclusao"), QRectF(4500, 0, 1100, 240), QStringLiteral("DataInclusao"),
            QStringLiteral("dd/MM/yyyy"));
    d.campo(QStringLiteral("HoraInclusao"), QRectF(5650, 0, 650, 240), QStringLiteral("HoraInclusao"));
    d.campo(QStringLiteral("DataRetorno"), QRectF(6400, 0, 1100, 240), QStringLiteral("DataRetorno"),
            QStringLiteral("dd/MM/yyyy"));
    d.campo(QStringLiteral("HoraRetorno"), QRectF(7550, 0, 650, 240), QStringLiteral("HoraRetorno"));
    d.campo(QStringLiteral("DescricaoOcorrencia"), QRectF(8400, 0, 2200, 240), QStringLiteral("DescricaoOcorrencia"));
    d.campo(QStringLiteral("Descricao"), QRectF(10700, 0, largura - 10700, 240), QStringLiteral("Descricao"));
    // The details sit on a second line, 260 down, and may grow with long text. The section's
    // height of 540 covers that line's 260 + 240 and leaves 40 before the next occurrence.
    d.memo(QStringLiteral("Detalhamento"), QRectF(3400, 260, largura - 3400, 240), QStringLiteral("Detalhamento"))
        .crescendo();
    d.altura = 540;
    return r;
}

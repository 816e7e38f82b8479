/*
 * Builds the rows and the page layout of a report that lists, client by client, the contract
 * objects whose chosen date falls in a typed period. One SQL condition and its parameter list are
 * built once and shared by two queries: the first finds the clients, the second runs once per
 * client to fetch the objects. The rows are written in the callback that gfGerarLinhasContrato
 * runs, which then reads them back into memory. The layout is built apart from the data, and the
 * two meet only through the column names they both use.
 */
#include "contracts/relatorio_contratos_objetos.h"

#include "calc/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/moldura_relatorio.h"

#include <QList>

namespace contratos {

namespace {

const QString ksTabelaContratosObjetos = QStringLiteral("RelatorioContrato");
// Height of the detail section and of each field in it, so a record takes exactly one line.
constexpr double kLinhaContratosObjetos = 240;

// The result is pasted into the SQL text, so it must stay a fixed literal, and both queries must
// keep the aliases c and o it refers to. A value outside the listed cases filters on the inclusion
// date.
QString colunaDataFiltro(DataRelatorioContrato d)
{
    switch (d) {
    case DataRelatorioContrato::Instalacao: return QStringLiteral("o.DataInstalacao");
    case DataRelatorioContrato::VigenciaInicial: return QStringLiteral("c.DataInicioVigencia");
    case DataRelatorioContrato::VigenciaFinal: return QStringLiteral("c.DataFinalVigencia");
    default: return QStringLiteral("c.DataInclusao");
    }
}

// Keep the cases and the default in step with colunaDataFiltro, or the printed filter names
// another date than the one the query tested.
QString nomeDataFiltro(DataRelatorioContrato d)
{
    switch (d) {
    case DataRelatorioContrato::Instalacao: return QStringLiteral("Data da Instalação");
    case DataRelatorioContrato::VigenciaInicial: return QStringLiteral("Data de Vigência Inicial");
    case DataRelatorioContrato::VigenciaFinal: return QStringLiteral("Data de Vigência Final");
    default: return QStringLiteral("Data do Contrato");
    }
}

QDate dataDoFiltro(const QString& texto) { return QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")); }

// A stored date may carry a time: the period runs to the end of its last day.
QString condicaoContratosObjetos(const FiltroContratosObjetos& f, QVariantList& par)
{
    const QString coluna = colunaDataFiltro(f.data);
    QString sql = coluna + QStringLiteral(" >= ? AND ") + coluna + QStringLiteral(" < ?");
    // For 01/01/2024 to 31/01/2024 the bounds are >= 01/01/2024 and < 01/02/2024: a row stamped
    // 31/01/2024 18:00 is in, one at midnight of 1 February is out.
    par << dataDoFiltro(f.textoInicial) << dataDoFiltro(f.textoFinal).addDays(1);
    // Clause and parameter are added together because the placeholders are positional. An id of 0
    // adds neither, which leaves the clients unrestricted.
    if (f.clienteId > 0) {
        sql += QStringLiteral(" AND c.ClienteID = ?");
        par << qlonglong(f.clienteId);
    }
    return sql;
}

// Dates go to the work table as text; a missing or invalid one becomes empty text.
QVariant dataContratoObjeto(const db::Valor& v)
{
    const QDate d = v.toDate();
    return d.isValid() ? QVariant(d.toString(QStringLiteral("dd/MM/yyyy"))) : QVariant(QString());
}

} // namespace

QString gfFiltroContratosObjetos(const FiltroContratosObjetos& f)
{
    // The period is shown as typed, so the last day printed is not the day after it that the SQL
    // compares with.
    return QStringLiteral("Filtro: ") + nomeDataFiltro(f.data) + QStringLiteral(" - Período entre: ") + f.textoInicial
           + QStringLiteral(" e ") + f.textoFinal;
}

LinhasRelatorio msImprimirContratosObjetos(const FiltroContratosObjetos& f, qint16 piPermissao)
{
    QVariantList par;
    const QString condicao = condicaoContratosObjetos(f, par);
    QList<QPair<long, QString>> clientes;
    {
        // DISTINCT lists a client once however many objects match, and the inner join leaves out
        // clients without objects. Ordering by id after the name keeps two clients of the same
        // name apart. The block ends the recordset before the work-table run begins.
        db::Recordset rs =
            calc::consultar(QStringLiteral(
                                "SELECT DISTINCT c.ClienteID, p.Nome FROM (Contrato c INNER JOIN ContratoObjeto o ON "
                                "o.ContratoID = c.ContratoID) INNER JOIN Pessoa p ON p.PessoaID = c.ClienteID WHERE ")
                                + condicao + QStringLiteral(" ORDER BY p.Nome, c.ClienteID"),
                            par);
        for (; !rs.eof(); rs.moveNext()) clientes.append({long(rs["ClienteID"].toLongLong()), rs["Nome"].toString()});
    }
    // The client placeholder stands before the shared condition, so the client id must lead the
    // parameters. With the filter set to client 7 they are 7, first day, day after the last, 7;
    // the repeated test changes nothing.
    const QString sqlObjetos =
        QStringLiteral("SELECT c.ContratoID, c.ControleInterno, c.DataInclusao, c.DataInicioVigencia, "
                       "c.DataFinalVigencia, o.Campo01, o.DataInstalacao, o.ValorTotal, o.ValorProporcional FROM "
                       "Contrato c INNER JOIN ContratoObjeto o ON o.ContratoID = c.ContratoID WHERE c.ClienteID = ? "
                       "AND ")
        + condicao + QStringLiteral(" ORDER BY c.ContratoID, o.ContratoObjetoID");
    // Matched by position with the values in v below; change both lists together.
    const QStringList colunas{QStringLiteral("NumeroContrato"),    QStringLiteral("ControleInterno"),
                              QStringLiteral("DataContrato"),      QStringLiteral("Placa"),
                              QStringLiteral("DataInstalacao"),    QStringLiteral("ValorMensal"),
                              QStringLiteral("ValorProporcional"), QStringLiteral("DataVigenciaInicial"),
                              QStringLiteral("DataVigenciaFinal")};
    // Reading back by RelatorioContratoID is what the order of heading row, then objects, rests
    // on.
    return gfGerarLinhasContrato(ksTabelaContratosObjetos, piPermissao, {QStringLiteral("RelatorioContratoID")},
                                 [&](ConstrucaoTrabalho& t) {
                                     for (const auto& [cliente, nome] : clientes) {
                                         // The heading row fills only Nome and the object rows
                                         // never do. One refused insert ends the whole run with
                                         // kSqlErro, and the caller then gets no rows.
                                         if (t.inserir({QStringLiteral("Nome")}, {nome}) != kSqlExecutado)
                                             return kSqlErro;
                                         QVariantList p{qlonglong(cliente)};
                                         p += par;
                                         db::Recordset rs = calc::consultar(sqlObjetos, p);
                                         for (; !rs.eof(); rs.moveNext()) {
                                             const QVariantList v{rs["ContratoID"].toLongLong(),
                                                                  rs["ControleInterno"].toString(),
                                                                  dataContratoObjeto(rs["DataInclusao"]),
                                                                  rs["Campo01"].toString(),
                                                                  dataContratoObjeto(rs["DataInstalacao"]),
                                                                  gfArredondar(rs["ValorTotal"].toDouble(), 2),
                                                                  gfArredondar(rs["ValorProporcional"].toDouble(), 2),
                                                                  dataContratoObjeto(rs["DataInicioVigencia"]),
                                                                  dataContratoObjeto(rs["DataFinalVigencia"])};
                                             if (t.inserir(colunas, v) != kSqlExecutado) return kSqlErro;
                                         }
                                     }
                                     return kSqlExecutado;
                                 });
}

std::unique_ptr<report::Relatorio> gfCriarRptRelCo()
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptRelCo");
    r->margens = QMarginsF(600, 850, 600, 850);
    // Comes first because the height it returns places the column captions further down.
    const CabecalhoPadrao c = gfMontarCabecalhoPadrao(*r, ksTituloContratosObjetos);
    const auto direita = report::Alinhamento::Direita;
    // Each column starts 50 after the end of the one before: 0 + 2000 gives 2050, 2050 + 800 gives
    // 2900. Widening one means moving all those to its right.
    struct Coluna {
        const char* coluna;
        const char* legenda;
        double esquerda, largura;
        bool valor;
    } const colunas[] = {
        {"Nome", "Nome/Razão Social", 0, 2000, false},
        {"NumeroContrato", "Nº Contrato", 2050, 800, false},
        {"ControleInterno", "Controle Interno", 2900, 1100, false},
        {"DataContrato", "Dt Contrato", 4050, 850, false},
        {"Placa", "Placa", 4950, 950, false},
        {"DataInstalacao", "Dt Instalação", 5950, 900, false},
        {"ValorMensal", "Vlr. Mensal", 6900, 900, true},
        {"ValorProporcional", "Proporcional", 7850, 950, true},
        {"DataVigenciaInicial", "Data Inicial", 8850, 900, false},
        {"DataVigenciaFinal", "Data Final", 9800, 900, false},
    };
    QList<ColunaCabecalho> legendas;
    report::Secao& d = r->detalhe();
    d.altura = kLinhaContratosObjetos;
    for (const Coluna& k : colunas) {
        // Column names are plain ASCII, while the captions carry accents and need fromUtf8.
        const QString coluna = QString::fromLatin1(k.coluna);
        legendas.append(
            {QString::fromUtf8(k.legenda), k.esquerda, k.largura, k.valor ? direita : report::Alinhamento::Esquerda});
        // The client's name stands alone on its heading row and may take the whole line.
        const double largura = k.esquerda == 0 ? r->larguraUtil() : k.largura;
        report::Controle& campo = d.campo(coluna, QRectF(k.esquerda, 0, largura, kLinhaContratosObjetos), coluna,
                                          k.valor ? QStringLiteral("###,###,##0.00") : QString());
        if (k.valor) campo.alinhado(direita);
        if (k.esquerda > 0) campo.reduzindo();
    }
    // Must run before the loop below, which finds the captions by name, lblColuna1 to lblColuna10
    // for these ten columns.
    gfAdicionarLegendas(*r, c.alturaCabecalho, legendas);
    // Narrow columns: their captions shrink to fit.
    for (qsizetype i = 1; i <= legendas.size(); ++i) r->controle(QStringLiteral("lblColuna%1").arg(i)).reduzir = true;
    return r;
}

} // namespace contratos

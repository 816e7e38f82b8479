/*
 * Selects financial titles by side, status, period and optional keys, copies them through the work
 * table and prints them with one grand total. gfMontarSituacaoFinanceira returns the rows and the
 * total together, and that total is passed to gfCriarRptDespe, which prints it as fixed text. A
 * design is therefore good for one run and has to be created after the data. Amounts are rounded
 * per title before they are added, so the total matches the printed lines.
 */
#include "reports/situacao_financeira.h"

#include "calc/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/moldura_relatorio.h"
#include "reports/trabalho_relatorio.h"

namespace relatorios {

namespace {

const QString ksTabelaSituacao = QStringLiteral("RelatorioLancamento");
const QString ksSequenciaSituacao = QStringLiteral("Sequencia");

// The chosen column both limits the period and leads the sort order. Its prefix is the alias given
// to Lancamento in the query. Vencimento leaves the switch and takes the final return, as would a
// value not listed.
QString colunaDataSituacao(DataLancamento d)
{
    switch (d) {
    case DataLancamento::Inclusao: return QStringLiteral("l.DataInclusao");
    case DataLancamento::Lancamento: return QStringLiteral("l.DataEmissao");
    case DataLancamento::Vencimento: break;
    }
    return QStringLiteral("l.DataVencimento");
}

// The work table's text columns are narrower than the registers': a longer text is cut to fit
// rather than refused by a database that holds the declared width.
QString cortadoSituacao(const QString& texto, int largura) { return texto.left(largura); }

} // namespace

SituacaoFinanceira gfMontarSituacaoFinanceira(const FiltroSituacaoFinanceira& f, qint16 piPermissao)
{
    SituacaoFinanceira s;
    QStringList situacoes;
    for (const auto& [marcada, id] : {std::pair{f.atrasados, 3}, {f.pagos, 6}, {f.previstos, 5}})
        if (marcada) situacoes << QString::number(id);
    // Without a status the IN list would be empty, which is not valid SQL, so the run stops here
    // with a message before querying anything.
    if (situacoes.isEmpty()) {
        s.resultado = comum::Resultado::falha(QStringLiteral("Situação do Lançamento deve ser selecionada."),
                                              QStringLiteral("chkPrevisto"));
        return s;
    }
    const QString data = colunaDataSituacao(f.data);
    // The cost centre is joined with LEFT JOIN because a title may have none; such titles stay in
    // the list with an empty code. Person, type and status use inner joins and must exist.
    QString sql = QStringLiteral(
        "SELECT l.LancamentoID, p.Nome, l.DataInclusao, l.DataVencimento, l.Descricao, l.NumeroDocumento, "
        "t.Descricao AS DescricaoTipo, s.Descricao AS DescricaoSituacao, l.ValorOriginal, l.Acrescimo, l.Desconto, "
        "c.Codigo AS CodigoCentro FROM (((Lancamento l INNER JOIN Pessoa p ON p.PessoaID = l.PessoaID) "
        "INNER JOIN TipoLancamento t ON t.TipoLancamentoID = l.TipoLancamentoID) "
        "INNER JOIN Situacao s ON s.SituacaoID = l.SituacaoID) "
        "LEFT JOIN CentroCusto c ON c.CentroCustoID = l.CentroCustoID "
        "WHERE l.UnidadeOperacionalID = ? AND l.SensoLancamentoID = ?");
    // A side other than 1 is treated as 2, the same rule that gfTituloSituacaoFinanceira applies
    // to the heading.
    QVariantList par{qlonglong(calc::unidadeAtual()), f.senso == 1 ? 1 : 2};
    // Adds a condition and its value together, which keeps the question marks and the parameters
    // in the same order wherever it is called. Zero or less means no restriction.
    const auto igual = [&](const char* coluna, long valor) {
        if (valor <= 0) return;
        sql += QStringLiteral(" AND %1 = ?").arg(QLatin1String(coluna));
        par << qlonglong(valor);
    };
    igual("l.CentroCustoID", f.centroCustoId);
    igual("l.TipoLancamentoID", f.tipoLancamentoId);
    if (f.inicial.isValid()) {
        sql += QStringLiteral(" AND %1 >= ?").arg(data);
        par << f.inicial;
    }
    // An invalid date leaves that end of the period open. A valid end date counts in full, because
    // the comparison is with the start of the following day.
    if (f.final.isValid()) {
        sql += QStringLiteral(" AND %1 < ?").arg(data);
        par << f.final.addDays(1);
    }
    igual("l.PessoaID", f.pessoaId);
    // With overdue and planned titles chosen this reads "IN (3, 5)".
    sql += QStringLiteral(" AND l.SituacaoID IN (%1)").arg(situacoes.join(QStringLiteral(", ")));
    // The title's id last: titles alike in every printed key keep one order from run to run.
    sql += QStringLiteral(" ORDER BY %1, s.Descricao, t.Descricao, p.Nome, l.LancamentoID").arg(data);

    // The titles are read completely into memory and the recordset goes out of scope before the
    // work table is written, so reading and writing do not overlap.
    QList<QVariantList> titulos;
    double total = 0;
    {
        db::Recordset rs = calc::consultar(sql, par);
        for (; !rs.eof(); rs.moveNext()) {
            const double bruto = rs["ValorOriginal"].toDouble() + rs["Acrescimo"].toDouble();
            // An original value of 100.00 with 5.50 added and 2.00 discount gives 103.50. Rounding
            // comes before the addition to the total.
            const double valor = gfArredondar(bruto - rs["Desconto"].toDouble(), 2);
            total = gfSomarCentavos(total, valor);
            titulos.append({rs["LancamentoID"].variant(), cortadoSituacao(rs["Nome"].toString(), 50),
                            rs["DataInclusao"].variant(), rs["DataVencimento"].variant(),
                            cortadoSituacao(rs["Descricao"].toString(), 50),
                            cortadoSituacao(rs["NumeroDocumento"].toString(), 30),
                            cortadoSituacao(rs["DescricaoTipo"].toString(), 50),
                            cortadoSituacao(rs["DescricaoSituacao"].toString(), 15), valor,
                            cortadoSituacao(rs["CodigoCentro"].toString(), 50)});
        }
    }
    // The ten names follow the order in which the values were appended above; a change to one list
    // needs the same change in the other.
    const QStringList colunas{QStringLiteral("LancamentoID"),  QStringLiteral("NomeEmpresa"),
                              QStringLiteral("DataInclusao"),  QStringLiteral("DataVencimento"),
                              QStringLiteral("Descricao"),     QStringLiteral("NumeroDocumento"),
                              QStringLiteral("DescricaoTipo"), QStringLiteral("DescricaoSituacao"),
                              QStringLiteral("ValorTotal"),    QStringLiteral("CentroCusto")};
    const TrabalhoGerado g = gfGerarTrabalho(
        ksTabelaSituacao, piPermissao, {ksSequenciaSituacao},
        [&](LinhasTrabalho& t) {
            for (const QVariantList& valores : titulos)
                if (t.inserir(colunas, valores) != kSqlExecutado) return kSqlErro;
            return kSqlExecutado;
        },
        ksSequenciaSituacao);
    s.resultado = g.resultado;
    s.dados = g.dados;
    // A failed run reports 0, so its total cannot be mistaken for a result.
    s.totalGeral = g.resultado.ok ? total : 0;
    return s;
}

QString gfTituloSituacaoFinanceira(int piSenso, const QString& psUnidade)
{
    return (piSenso == 1 ? QStringLiteral("Entradas/Contas à Receber") : QStringLiteral("Saídas/Contas à Pagar"))
           + QStringLiteral(" - ") + psUnidade;
}

std::unique_ptr<report::Relatorio> gfCriarRptDespe(const QString& psTitulo, double pdTotalGeral)
{
    constexpr double h = 240;
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptDespe");
    r->orientacao = report::Orientacao::Paisagem;
    r->margens = QMarginsF(850, 850, 850, 850);
    const CabecalhoPadrao c = gfMontarCabecalhoPadrao(*r, psTitulo, false);
    r->controle(QStringLiteral("lblTitulo")).reduzir = true;
    const double w = r->larguraUtil();
    struct Coluna {
        const char* legenda;
        const char* campo;
        double largura;
        const char* formato;
        bool direita;
    };
    // The description takes the width left by the nine fixed columns, 12100 twips in all, so a
    // usable width of 15000 leaves 2900. The figures repeat those of the table below; changing a
    // width there means changing it here.
    const double descricao = w - (800 + 1100 + 1300 + 2800 + 1000 + 1000 + 1500 + 1300 + 1300);
    const Coluna colunas[] = {{"Código", "LancamentoID", 800, "", false},
                              {"Situação", "DescricaoSituacao", 1100, "", false},
                              {"Centro Custo", "CentroCusto", 1300, "", false},
                              {"Empresa", "NomeEmpresa", 2800, "", false},
                              {"Inclusão", "DataInclusao", 1000, "dd/MM/yyyy", false},
                              {"Vencimento", "DataVencimento", 1000, "dd/MM/yyyy", false},
                              {"Histórico / Descrição", "Descricao", descricao, "", false},
                              {"Tipo", "DescricaoTipo", 1500, "", false},
                              {"Número", "NumeroDocumento", 1300, "", false},
                              {"Valor Total", "ValorTotal", 1300, "###,###,##0.00", true}};
    QList<ColunaCabecalho> legendas;
    report::Secao& d = r->detalhe();
    d.altura = h + 20;
    double x0 = 0;
    for (const Coluna& col : colunas) {
        const QString campo = QString::fromLatin1(col.campo);
        const auto alinhamento = col.direita ? report::Alinhamento::Direita : report::Alinhamento::Esquerda;
        // Caption and field share position and width. Each is 40 twips narrower than its column:
        // the first ends at 760 and the next starts at 800.
        legendas.append({QString::fromUtf8(col.legenda), x0, col.largura - 40, alinhamento});
        d.campo(campo, QRectF(x0, 0, col.largura - 40, h), campo, QString::fromLatin1(col.formato))
            .alinhado(alinhamento)
            .reduzindo();
        x0 += col.largura;
    }
    gfAdicionarLegendas(*r, c.alturaCabecalho, legendas);

    // Every page's footer carries the grand total of the whole listing, above the system's line.
    report::Secao& rodape = r->rodapePagina();
    rodape.rotulo(QStringLiteral("lblLegendaTotalGeral"), QRectF(w - 4300, 80, 2400, h), QStringLiteral("Total Geral:"))
        .alinhado(report::Alinhamento::Direita)
        .comNegrito();
    // Ends at w - 40, the same right edge as the "Valor Total" column, so the grand total lines up
    // beneath the amounts.
    rodape.rotulo(QStringLiteral("lblTotalGeral"), QRectF(w - 1840, 80, 1800, h), gfFormatarValor(pdTotalGeral))
        .alinhado(report::Alinhamento::Direita)
        .comNegrito();
    // The standard footer label moves down to 320 to clear the total line, and the footer grows by
    // the same line height to keep room for it. The label comes from the standard frame, which
    // must already be built.
    r->controle(QStringLiteral("lblZelk")).caixa.moveTop(80 + h);
    rodape.altura += h;
    gfPreencherRotulosPadrao(*r, QString(), QString());
    return r;
}

} // namespace relatorios

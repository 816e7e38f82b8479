/*
 * Lists the service orders of a period, with totals, and builds the layout that prints them.
 * gfMontarListaOrdensServico turns the filter into one parameterised query, holds the rows in
 * memory, passes them through a work table and returns the resulting data along with the count,
 * days and value it added up. gfCriarRptRelOS creates the layout, and gfPreencherRptRelOS then
 * writes those totals into it. Rows and layout are tied by column names such as Data01, and the
 * totals by panel names such as panOSConcluida, so a rename has to be made on both sides.
 */
#include "reports/ordens_servico_relatorio.h"

#include "calc/consultas.h"
#include "common/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/moldura_relatorio.h"
#include "reports/colunas_relatorio.h"
#include "reports/trabalho_relatorio.h"

namespace relatorios {

namespace {

const QString ksTrabalhoDiversos = QStringLiteral("RelatorioDiversos");

// The result is spliced into the SQL text, not bound, so it has to stay one of these fixed
// literals. The prefixes v and o are the table aliases of the query in gfMontarListaOrdensServico
// and must change together with it.
QString colunaDataOS(DataOrdemServico d)
{
    switch (d) {
    case DataOrdemServico::OrdemServico: return QStringLiteral("v.DataInclusao");
    case DataOrdemServico::Conclusao: return QStringLiteral("o.DataConclusao");
    case DataOrdemServico::Chamado: break;
    }
    return QStringLiteral("o.DataChamado");
}

QString pessoaFiltroOS(const char* papel, long id, const QString& documento, const QString& nome)
{
    const QString rotulo = QString::fromUtf8(papel);
    return id > 0 ? rotulo + QStringLiteral(": CNPJ/CPF: ") + documento + QStringLiteral(" - ") + nome
                  : rotulo + QStringLiteral(": Todos");
}

} // namespace

// The date kind, the period and the three parties are worded in every case, while status and cost
// centre appear just when their id is positive. The ids in f decide what is shown and t supplies
// the wording, so the two must describe the same choice.
QString gfFiltroOrdensServico(const FiltroOrdensServico& f, const TextosOrdensServico& t)
{
    QString s = QStringLiteral("Filtro por Data: ");
    switch (f.data) {
    case DataOrdemServico::Chamado: s += QStringLiteral(" Chamado"); break;
    case DataOrdemServico::Conclusao: s += QStringLiteral(" Conclusão"); break;
    case DataOrdemServico::OrdemServico: s += QStringLiteral(" Ordem de Serviço"); break;
    }
    s += QStringLiteral(" /  datas entre: ") + f.inicial.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" e ")
         + f.final.toString(QStringLiteral("dd/MM/yyyy"));
    if (f.situacaoId > 0) s += QStringLiteral(" / Situação:") + t.situacao;
    if (f.centroCustoId > 0) s += QStringLiteral(" / Centro de Custo: ") + t.centroCusto;
    s += QStringLiteral(" / ") + pessoaFiltroOS("Cliente", f.clienteId, t.clienteDocumento, t.clienteNome);
    s += QStringLiteral(" / ") + pessoaFiltroOS("Vendedor", f.vendedorId, t.vendedorDocumento, t.vendedorNome);
    s += QStringLiteral(" / ") + pessoaFiltroOS("Técnico", f.tecnicoId, t.tecnicoDocumento, t.tecnicoNome);
    return s;
}

ListaOrdensServico gfMontarListaOrdensServico(const FiltroOrdensServico& f, qint16 piPermissao)
{
    const QString data = colunaDataOS(f.data);
    // Inner joins leave out an order that has no PreviaTransacao row or whose client is not in
    // Pessoa. An order with two PreviaTransacao rows comes back twice and counts twice in the
    // totals.
    QString sql =
        QStringLiteral(
            "SELECT v.DataInclusao, v.SituacaoID, v.ValorTotalPreviaTransacao, o.DataConclusao, o.DataChamado, "
            "o.OrdemServicoID, p.TipoPessoaID, p.CpfCnpj, p.IeRg, p.Nome FROM (PreviaTransacao v INNER JOIN "
            "OrdemServico o ON o.OrdemServicoID = v.OrdemServicoID) INNER JOIN Pessoa p ON p.PessoaID = v.ClienteID "
            "WHERE %1 >= ? AND %1 < ?")
            .arg(data);
    // The upper bound is the day after the final date, compared with "<", so times during the last
    // day are included: 01/03 to 31/03 is read as from 01/03 up to but excluding 01/04.
    QVariantList par{f.inicial, f.final.addDays(1)};
    // Appends a condition and its value together, which keeps the positional "?" marks and par in
    // the same order. An id of zero or less means no restriction.
    const auto igual = [&](const char* coluna, long valor) {
        if (valor <= 0) return;
        sql += QStringLiteral(" AND %1 = ?").arg(QLatin1String(coluna));
        par << qlonglong(valor);
    };
    igual("v.SituacaoID", f.situacaoId);
    igual("v.CentroCustoID", f.centroCustoId);
    igual("v.ClienteID", f.clienteId);
    igual("v.VendedorID", f.vendedorId);
    igual("o.TecnicoID", f.tecnicoId);

    ListaOrdensServico lista;
    QList<QVariantList> linhas;
    QList<long> situacoes;
    {
        // The inner block destroys the recordset before the status lookups and the work table
        // writes begin.
        db::Recordset rs = calc::consultar(sql, par);
        for (; !rs.eof(); rs.moveNext()) {
            const QDate chamado = rs["DataChamado"].toDate();
            const QDate conclusao = rs["DataConclusao"].toDate();
            long dias = 0;
            // Whole days between the two dates: a call on the 3rd concluded on the 10th gives 7. A
            // same-day conclusion gives 0 yet still counts as concluded, whereas an order lacking
            // either date shows 0 and stays out of the average.
            if (chamado.isValid() && conclusao.isValid()) {
                dias = long(chamado.daysTo(conclusao));
                ++lista.concluidas;
                lista.diasTotal += dias;
            }
            // Rounded before it is added, so the total is built from the same amounts the rows
            // carry.
            const double valor = gfArredondar(rs["ValorTotalPreviaTransacao"].toDouble(), 2);
            lista.valorTotal = gfSomarCentavos(lista.valorTotal, valor);
            const QString documento = rs["CpfCnpj"].toString().trimmed();
            // The values follow the order of colunas below. The empty string at index 5 holds the
            // place of the status description, filled in after the reading.
            linhas.append(
                {rs["DataInclusao"].variant(), double(rs["OrdemServicoID"].toLongLong()),
                 documento.isEmpty() ? QVariant() : QVariant(gfFormatarCpfCnpj(documento, rs["TipoPessoaID"].toInt())),
                 rs["IeRg"].isNull() ? QVariant() : QVariant(rs["IeRg"].toString()), rs["Nome"].toString().toUpper(),
                 QString(), valor, chamado.isValid() ? QVariant(chamado) : QVariant(),
                 conclusao.isValid() ? QVariant(conclusao) : QVariant(), double(dias)});
            // Grows by one entry per row, so situacoes[i] belongs to linhas[i].
            situacoes.append(long(rs["SituacaoID"].toLongLong()));
        }
    }
    for (qsizetype i = 0; i < linhas.size(); ++i)
        linhas[i][5] = gfPegarCampoPorID(situacoes[i], QStringLiteral("Situacao"), QStringLiteral("Descricao"));
    // The cast avoids integer division: 10 days over 4 orders gives 2.5, not 2. A total below 1
    // day gives 0.
    lista.media = lista.diasTotal >= 1 && lista.concluidas > 0 ? double(lista.diasTotal) / lista.concluidas : 0;
    const QStringList colunas{QStringLiteral("Data01"),  QStringLiteral("Valor01"), QStringLiteral("Campo01"),
                              QStringLiteral("Campo02"), QStringLiteral("Campo03"), QStringLiteral("Campo04"),
                              QStringLiteral("Valor02"), QStringLiteral("Data02"),  QStringLiteral("Data03"),
                              QStringLiteral("Valor03")};
    const TrabalhoGerado g = gfGerarTrabalho(ksTrabalhoDiversos, piPermissao,
                                             {ksTrabalhoDiversos + QStringLiteral("ID")}, [&](LinhasTrabalho& t) {
                                                 // The first insert that fails ends the loop and
                                                 // reports the error to gfGerarTrabalho.
                                                 for (const QVariantList& l : linhas)
                                                     if (t.inserir(colunas, l) != kSqlExecutado) return kSqlErro;
                                                 return kSqlExecutado;
                                             });
    // The totals were taken from the query above, so they are filled in even when resultado
    // reports a failure.
    lista.resultado = g.resultado;
    lista.dados = g.dados;
    return lista;
}

std::unique_ptr<report::Relatorio> gfCriarRptRelOS()
{
    const QString dia = ksDiaRelatorio;
    auto r = gfCriarLista({QStringLiteral("rptRelOS"),
                           QStringLiteral("Relatório de Ordem de Serviços"),
                           true,
                           {{QStringLiteral("Data"), QStringLiteral("Data01"), 0.8, dia},
                            {QStringLiteral("N. O.S."), QStringLiteral("Valor01"), 0.6, QStringLiteral("0")},
                            {QStringLiteral("Cliente"), QStringLiteral("Campo03"), 2.6},
                            {QStringLiteral("CNPJ/CPF"), QStringLiteral("Campo01"), 1.3},
                            {QStringLiteral("IE/RG"), QStringLiteral("Campo02"), 1.0},
                            {QStringLiteral("Situação"), QStringLiteral("Campo04"), 1.1},
                            {QStringLiteral("Valor Total"), QStringLiteral("Valor02"), 1.1, ksMoedaRelatorio},
                            {QStringLiteral("Dt. Chamado"), QStringLiteral("Data02"), 0.8, dia},
                            {QStringLiteral("Dt. Conclusão"), QStringLiteral("Data03"), 0.8, dia},
                            {QStringLiteral("Tempo"), QStringLiteral("Valor03"), 0.5, QStringLiteral("0")}},
                           {},
                           {QStringLiteral("lblUnidade")}});
    report::Secao& fim = r->rodapeRelatorio();
    const double w = r->larguraUtil();
    constexpr double h = 240;
    fim.linha(QStringLiteral("linResumo"), QPointF(0, 40), QPointF(w, 40));
    // Each entry becomes one footer line. With a soma the figure is summed from that report
    // column; without one an empty label is created under the given name, for gfPreencherRptRelOS
    // to fill.
    const struct {
        const char* legenda;
        const char* nome;
        const char* soma; // column summed, or a panel the run fills
        const char* formato;
    } linhas[] = {{"VALOR TOTAL -------->>>>", "fncValor02", "Valor02", "###,###,##0.00"},
                  {"Média Total de Prazo de Conclusão", "panMediaConclusao", nullptr, nullptr},
                  {"Valor Total do Imobilizado:", "panValorImobilizado", nullptr, nullptr},
                  {"Quantidade de O.S. Concluídas:", "panOSConcluida", nullptr, nullptr},
                  {"Tempo de Conclusão Total:", "fncValor03", "Valor03", "0"}};
    double y = 80;
    int i = 0;
    for (const auto& l : linhas) {
        fim.rotulo(QStringLiteral("lblResumo%1").arg(++i), QRectF(0, y, 4500, h), QString::fromUtf8(l.legenda))
            .comNegrito();
        const QRectF caixa(4500, y, 2000, h);
        if (l.soma)
            fim.soma(QString::fromLatin1(l.nome), caixa, QString::fromLatin1(l.soma), QString::fromLatin1(l.formato))
                .alinhado(report::Alinhamento::Direita);
        else
            fim.rotulo(QString::fromLatin1(l.nome), caixa, QString()).alinhado(report::Alinhamento::Direita);
        y += h;
    }
    // Derived from the lines placed: five lines of 240 starting at 80 end at 1280, which makes the
    // footer 1340 high. A further entry in the table enlarges it without other changes.
    fim.altura = y + 60;
    return r;
}

// The report must come from gfCriarRptRelOS, since the texts are addressed by the names given
// there. The two summed figures are absent here because the report adds them up itself.
void gfPreencherRptRelOS(report::Relatorio& r, const ListaOrdensServico& l, const QString& psUnidade)
{
    r.definirTexto(QStringLiteral("lblUnidade"), QStringLiteral("Empresa ") + psUnidade.toUpper());
    r.definirTexto(QStringLiteral("panMediaConclusao"), gfFormatarNumeroBrasil(l.media, 2));
    r.definirTexto(QStringLiteral("panOSConcluida"), QString::number(l.concluidas));
    r.definirTexto(QStringLiteral("panValorImobilizado"), gfFormatarValor(l.valorTotal));
}

} // namespace relatorios

/*
 * Produces the rows and the page layout of the settlements listing. gfMontarListagemBaixas turns
 * the filter into one parameterised query, looks up the account text and the variation of each
 * settlement, holds the finished rows in memory and then hands them to gfGerarTrabalho to be
 * written to the work table. gfCriarRptBLanc starts from the layout that gfCriarRptLanc makes and
 * swaps its columns and sums. The two halves meet only in the column names: a field of the layout
 * prints a column that the listing fills under the same name.
 */
#include "reports/baixas_relatorio.h"

#include "calc/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/moldura_relatorio.h"
#include "reports/trabalho_relatorio.h"

namespace relatorios {

namespace {

// QDate::fromString gives an invalid date for text that does not match the pattern, and the
// callers read that as "no limit". An empty text and an impossible day such as "31/02/2024"
// therefore both leave that end of the period open.
QDate lerDataBaixas(const QString& texto) { return QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")); }

// The result is spliced into the SQL text, as a column name cannot be a bound parameter, so it
// must keep coming from fixed literals. Vencimento leaves the switch and shares the final return
// with a value outside the enum.
QString colunaDataBaixa(DataBaixa d)
{
    switch (d) {
    case DataBaixa::Baixa: return QStringLiteral("b.DataBaixa");
    case DataBaixa::Lancamento: return QStringLiteral("l.DataEmissao");
    case DataBaixa::Vencimento: break;
    }
    return QStringLiteral("l.DataVencimento");
}

} // namespace

// Kind 1 reads the cash boxes, and any other kind is taken as a bank account. The inner join means
// that a cash box whose person row is absent gives an empty text.
QString mfPegarDescricaoConta(long plContaId, int piTipo)
{
    if (piTipo == 1) {
        return calc::primeiroValor(QStringLiteral("SELECT c.Descricao FROM ContaCaixa c INNER JOIN Pessoa p "
                                                  "ON p.PessoaID = c.PessoaID WHERE c.ContaCaixaID = ?"),
                                   {qlonglong(plContaId)})
            .toString();
    }
    // The left join keeps an account that has no matching person. The bank code is then blank but
    // both slashes stay, as in "/1234/567".
    db::Recordset rs = calc::consultar(QStringLiteral("SELECT p.Codigo, m.Agencia, m.Numero FROM ContaMovimento m "
                                                      "LEFT JOIN Pessoa p ON p.PessoaID = m.PessoaID "
                                                      "WHERE m.ContaMovimentoID = ?"),
                                       {qlonglong(plContaId)});
    if (rs.eof()) return {};
    return rs["Codigo"].toString() + QLatin1Char('/') + rs["Agencia"].toString() + QLatin1Char('/')
           + rs["Numero"].toString();
}

// Looks at the titles whose own LancamentoBaixasID points to the settlement, not at the title that
// was settled. Surcharges of 10.00 and 2.50 with a discount of 4.00 give 8.50; a negative result
// means that the discounts were larger.
double mfPegarVariacaoPagamento(long plLancamentoBaixasId)
{
    db::Recordset rs =
        calc::consultar(QStringLiteral(
                            "SELECT SUM(Acrescimo), SUM(Desconto) FROM Lancamento WHERE LancamentoBaixasID = ?"),
                        {qlonglong(plLancamentoBaixasId)});
    // A SUM without GROUP BY returns one row even when no title matches, with null sums, so this
    // test does not stand for "no titles".
    if (rs.eof()) return 0;
    return gfArredondar(rs.campo(0).toDouble() - rs.campo(1).toDouble(), 2);
}

// The settlement date has a text of its own, while the other two choices borrow the wording of the
// titles listing. They are matched by name because the enums are separate types.
QString gfOrdemBaixas(DataBaixa peData)
{
    if (peData == DataBaixa::Baixa) return QStringLiteral("por Data de Baixa");
    const bool lancamento = peData == DataBaixa::Lancamento;
    return gfOrdemLancamentos(lancamento ? DataLancamento::Lancamento : DataLancamento::Vencimento);
}

ListagemLancamentos gfMontarListagemBaixas(const FiltroBaixas& f)
{
    const QString data = colunaDataBaixa(f.data);
    // The inner joins drop a settlement whose title or person is absent. Unit and sense are tested
    // on the title, not on the settlement.
    QString sql = QStringLiteral(
        "SELECT b.LancamentoBaixasID, b.LancamentoID, b.ContaCaixaID, b.ContaMovimentoID, b.NumeroDocumentoBaixa, "
        "b.DataBaixa, b.ValorOriginalBaixa, b.ValorTotalBaixa, l.DataVencimento, p.Nome "
        "FROM (LancamentoBaixas b INNER JOIN Lancamento l ON l.LancamentoID = b.LancamentoID) "
        "INNER JOIN Pessoa p ON p.PessoaID = l.PessoaID WHERE l.UnidadeOperacionalID = ? AND l.SensoLancamentoID = ?");
    // Parameters are bound by position, so the unit and the sense come first, like their two
    // placeholders. Each condition added below must append its text and its value together. A
    // sense other than 1 is sent as 2.
    QVariantList par{qlonglong(calc::unidadeAtual()), f.senso == 1 ? 1 : 2};
    // An id of zero or less means that the filter was not chosen and adds nothing. The column name
    // goes into the SQL as text, so pass literals here and let the value travel as a parameter.
    const auto igual = [&](const char* coluna, long valor) {
        if (valor <= 0) return;
        sql += QStringLiteral(" AND %1 = ?").arg(QLatin1String(coluna));
        par << qlonglong(valor);
    };
    igual("b.ContaCaixaID", f.caixaId);
    igual("b.ContaMovimentoID", f.contaMovimentoId);
    igual("l.PlanoContaID", f.planoContaId);
    igual("l.CentroCustoID", f.centroCustoId);
    igual("l.TipoLancamentoID", f.tipoLancamentoId);
    igual("l.PessoaID", f.pessoaId);
    if (const QDate d = lerDataBaixas(f.textoInicial); d.isValid()) {
        sql += QStringLiteral(" AND %1 >= ?").arg(data);
        par << d;
    }
    // The last day counts in full: "31/01/2024" becomes "< 2024-02-01", which also takes in a
    // settlement stored with a time on the 31st.
    if (const QDate d = lerDataBaixas(f.textoFinal); d.isValid()) {
        sql += QStringLiteral(" AND %1 < ?").arg(data);
        par << d.addDays(1);
    }
    // The name and then the settlement id settle ties, so rows of the same date come out in the
    // same order on each run.
    sql += QStringLiteral(" ORDER BY %1, p.Nome, b.LancamentoBaixasID").arg(data);

    // The rows are gathered first and the inner block ends the recordset's life before
    // gfGerarTrabalho starts writing.
    QList<QVariantList> linhas;
    {
        db::Recordset rs = calc::consultar(sql, par);
        for (; !rs.eof(); rs.moveNext()) {
            QString conta;
            // The cash box wins when both ids are filled. With neither, the account text stays
            // empty and the settlement is still listed.
            if (rs["ContaCaixaID"].toLongLong() != 0)
                conta = mfPegarDescricaoConta(long(rs["ContaCaixaID"].toLongLong()), 1);
            else if (rs["ContaMovimentoID"].toLongLong() != 0)
                conta = mfPegarDescricaoConta(long(rs["ContaMovimentoID"].toLongLong()), 2);
            // The column holds 30 characters; a longer account text keeps its start.
            linhas.append({rs["LancamentoID"].variant(), rs["Nome"].toString(), conta.left(30),
                           rs["NumeroDocumentoBaixa"].toString(), rs["DataVencimento"].variant(),
                           rs["DataBaixa"].variant(), gfArredondar(rs["ValorOriginalBaixa"].toDouble(), 2),
                           mfPegarVariacaoPagamento(long(rs["LancamentoBaixasID"].toLongLong())),
                           gfArredondar(rs["ValorTotalBaixa"].toDouble(), 2)});
        }
    }
    // These names pair by position with the values appended above, so a change in one list needs
    // the same change in the other.
    const QStringList colunas{QStringLiteral("LancamentoID"),       QStringLiteral("Nome"),
                              QStringLiteral("ContaBaixa"),         QStringLiteral("NumeroDocumento"),
                              QStringLiteral("DataVencimento"),     QStringLiteral("DataBaixa"),
                              QStringLiteral("ValorOriginalBaixa"), QStringLiteral("Variacao"),
                              QStringLiteral("ValorTotalBaixa")};
    const QString tabela = QStringLiteral("RelatorioFinanceiro");
    // The first insert that fails ends the loop, and kSqlErro tells gfGerarTrabalho that the rows
    // are incomplete.
    const TrabalhoGerado g = gfGerarTrabalho(tabela, 1, {tabela + QStringLiteral("ID")}, [&](LinhasTrabalho& t) {
        for (const QVariantList& l : linhas)
            if (t.inserir(colunas, l) != kSqlExecutado) return kSqlErro;
        return kSqlExecutado;
    });
    return {g.resultado, g.dados};
}

// The layout of the titles listing is the base, so the controls named here must exist in it. Its
// captions, detail fields and sums are removed before the new ones are added; otherwise both sets
// would be printed.
std::unique_ptr<report::Relatorio> gfCriarRptBLanc(const TextosLancamentos& x)
{
    auto r = gfCriarRptLanc(x);
    r->titulo = QStringLiteral("rptBLanc");
    // The same header without the seller line; its own columns and three totals.
    for (const char* nome : {"lblPessoa", "lblVendedor"}) r->controle(QString::fromLatin1(nome)).visivel = false;
    report::Secao& cab = r->cabecalhoPagina();
    std::erase_if(cab.controles(), [](const report::Controle& c) {
        return c.nome.startsWith(QLatin1String("lblColuna")) || c.nome == QLatin1String("linLegendas");
    });
    // The captions start 60 units below the filter label, so they follow it if the base layout
    // moves it.
    const double topo = r->controle(QStringLiteral("lblFiltro")).caixa.bottom() + 60;
    report::Secao& d = r->detalhe();
    d.controles().clear();
    report::Secao& fim = r->rodapeRelatorio();
    // Only the sums leave the footer; its other controls stay as gfCriarRptLanc made them.
    std::erase_if(fim.controles(), [](const report::Controle& c) { return c.tipo == report::TipoControle::Soma; });
    const double w = r->larguraUtil();
    constexpr double h = 240;
    struct Coluna {
        const char* legenda;
        const char* campo;
        double largura;
        const char* formato;
        bool valor;
    };
    // The name column takes what the eight fixed columns leave. They add up to 8700, so a usable
    // width of 11000 gives it 2300. The terms repeat the widths in the table below and must change
    // with them.
    const double nome = w - (700 + 1700 + 1100 + 950 + 950 + 1150 + 1000 + 1150);
    const Coluna colunas[] = {{"Lançto", "LancamentoID", 700, "0####", false},
                              {"Sacador / Remetente", "Nome", nome, "", false},
                              {"Conta da Baixa", "ContaBaixa", 1700, "", false},
                              {"Nº Documento", "NumeroDocumento", 1100, "", false},
                              {"Dt. Vencto.", "DataVencimento", 950, "dd/MM/yyyy", false},
                              {"Dt. Baixa", "DataBaixa", 950, "d/MM/yyyy", false},
                              {"Vlr.Baixa/Original", "ValorOriginalBaixa", 1150, "###,###,##0.00", true},
                              {"Variação (A-D)", "Variacao", 1000, "###,###,##0.00", true},
                              {"Vlr.T.Baixado", "ValorTotalBaixa", 1150, "###,###,##0.00", true}};
    QList<ColunaCabecalho> legendas;
    const auto direita = report::Alinhamento::Direita;
    double x0 = 0;
    // Each column starts where the previous one ended: 0, then 700, then 700 plus the name's
    // width. The 40 units taken off each box keep neighbouring texts apart.
    for (const Coluna& c : colunas) {
        const QString campo = QString::fromLatin1(c.campo);
        const auto alinhamento = c.valor ? direita : report::Alinhamento::Esquerda;
        legendas.append({QString::fromUtf8(c.legenda), x0, c.largura - 40, alinhamento});
        const QRectF caixa(x0, 0, c.largura - 40, h);
        d.campo(campo, caixa, campo, QString::fromLatin1(c.formato)).alinhado(alinhamento);
        // A sum uses the box of its own column, moved 80 units down inside the footer, so the
        // total lines up under the figures.
        if (c.valor)
            fim.soma(QStringLiteral("fnc") + campo, caixa.translated(0, 80), campo, QStringLiteral("###,###,##0.00"))
                .alinhado(direita)
                .comNegrito();
        x0 += c.largura;
    }
    gfAdicionarLegendas(*r, topo, legendas);
    // Narrow columns: their captions shrink to fit.
    for (report::Controle& c : r->cabecalhoPagina().controles())
        if (c.nome.startsWith(QLatin1String("lblColuna"))) c.reduzir = true;
    return r;
}

} // namespace relatorios

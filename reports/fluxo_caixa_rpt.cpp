// The three designs of the cash flow: rptFCXA (detailed), rptFCXR (summarised), rptFCXE (in/out).
#include "common/formatacao.h"
#include "common/moldura_relatorio.h"
#include "reports/fluxo_caixa.h"

namespace relatorios {

namespace {

// Shared by the detail amounts and the report-footer sums, so a total prints in the same pattern
// as the column it adds up.
const QString ksValorFluxo = QStringLiteral("###,###,##0.00");
// Height of one text row. Box rows, captions and fields are all placed in multiples of it, and the
// detail bands add 20 to it as spacing.
constexpr double kLinhaFluxo = 240;

// The summary box of the page header, then the heading of the detail; answers the top of the
// column captions.
double caixaResumoFluxo(report::Relatorio& r, double topo)
{
    report::Secao& s = r.cabecalhoPagina();
    const double largura = r.larguraUtil();
    // The box is 5200 wide and flush with the right edge of the usable width, so it follows the
    // page orientation.
    const double esquerda = largura - 5200;
    // Five rows, the title and four amounts, plus 80 of padding: 1280 high. The title starts 20
    // down and the last amount row ends at topo + 1220, which leaves 60 below it. A further line
    // in the table below needs the 5 raised too.
    s.retangulo(QStringLiteral("shpResumo"), QRectF(esquerda, topo, 5200, 5 * kLinhaFluxo + 80));
    s.rotulo(QStringLiteral("lblResumoTitulo"), QRectF(esquerda, topo + 20, 5200, kLinhaFluxo),
             QStringLiteral("FLUXO DE CAIXA SINTÉTICO"))
        .comNegrito()
        .alinhado(report::Alinhamento::Centro);
    // Each name is the key by which gfPreencherResumoFluxo later sets the amount, so a rename has
    // to be made in both places. The caption beside it takes the same name with "Legenda"
    // appended, which keeps the two controls distinct.
    const struct {
        const char* nome;
        const char* legenda;
    } linhas[] = {{"lblResumoSaldoAbertura", "Saldo Abertura (Cxs/Bcs)"},
                  {"lblResumoTotalEntradas", "Total das Entradas (+)"},
                  {"lblResumoTotalSaidas", "Total das Saídas (-)"},
                  {"lblResumoSaldoFinal", "Saldo Final  do Fluxo (=)"}};
    double y = topo + 20 + kLinhaFluxo;
    for (const auto& l : linhas) {
        const QString nome = QString::fromLatin1(l.nome);
        // The captions hold accented letters and are decoded as UTF-8, while the control names are
        // plain ASCII and can go through fromLatin1.
        s.rotulo(nome + QStringLiteral("Legenda"), QRectF(esquerda + 100, y, 3000, kLinhaFluxo),
                 QString::fromUtf8(l.legenda));
        s.rotulo(nome, QRectF(esquerda + 3100, y, 2000, kLinhaFluxo), QStringLiteral("0,00"))
            .alinhado(report::Alinhamento::Direita)
            .comNegrito();
        y += kLinhaFluxo;
    }
    // After the four rows y is topo + 1220, so the heading lands at topo + 1360, 80 below the
    // bottom edge of the box.
    y += 140;
    s.rotulo(QStringLiteral("lblCabecalhoDetalhe"), QRectF(0, y, largura, kLinhaFluxo),
             QStringLiteral("FLUXO DE CAIXA ANÁLITICO"))
        .comNegrito()
        .alinhado(report::Alinhamento::Centro);
    // The heading row plus a gap of 40: with topo = 1000 the column captions start at 2640.
    return y + kLinhaFluxo + 40;
}

// Common start of the three designs: page setup, standard header, then the summary box under it.
// topoLegendas must be a valid pointer, since it is written without a check; it receives the y at
// which the caller places its own column captions. Orientation and margins are set first, ahead of
// the header and of the box, which reads larguraUtil().
std::unique_ptr<report::Relatorio> novoFluxo(const QString& nome, const QString& titulo, bool paisagem,
                                             double* topoLegendas)
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = nome;
    r->orientacao = paisagem ? report::Orientacao::Paisagem : report::Orientacao::Retrato;
    r->margens = QMarginsF(850, 850, 850, 850);
    const CabecalhoPadrao c = gfMontarCabecalhoPadrao(*r, titulo);
    // lblTitulo is looked up by name in a report created just above, so this has to come after
    // gfMontarCabecalhoPadrao has built the header.
    r->controle(QStringLiteral("lblTitulo")).reduzir = true;
    *topoLegendas = caixaResumoFluxo(*r, c.alturaCabecalho);
    return r;
}

// The column name serves both as control name and as data field, so it must match a column of the
// work rows exactly, and a column can be placed this way once per section without repeating a
// control name.
void valorFluxo(report::Secao& s, const QString& coluna, double x, double largura)
{
    s.campo(coluna, QRectF(x, 0, largura, kLinhaFluxo), coluna, ksValorFluxo).alinhado(report::Alinhamento::Direita);
}

} // namespace

std::unique_ptr<report::Relatorio> gfCriarRptFCXA()
{
    double topo = 0;
    auto r = novoFluxo(QStringLiteral("rptFCXA"), QStringLiteral("Relatório de Fluxo de Caixa Analitico (Financeiro)"),
                       true, &topo);
    r->saidaPorPagina = true; // a year runs to thousands of pages: none is held once shown
    const auto direita = report::Alinhamento::Direita;
    const double w = r->larguraUtil();
    // Left edge of the five amount columns, which are packed against the right margin at a pitch
    // of 1700. Each is 1650 wide, leaving 50 between neighbours; the text columns share whatever
    // lies to the left.
    const double valores = w - 5 * 1700;
    // The group captions over their value columns.
    report::Secao& cab = r->cabecalhoPagina();
    // Each group caption spans two amount columns: expected over A Receber and A Pagar, realised
    // over Recebido and Pagos. The fifth column, the balance, belongs to neither group.
    cab.rotulo(QStringLiteral("lblPrevistos"), QRectF(valores, topo, 2 * 1700, kLinhaFluxo),
               QStringLiteral("P R E V I S T O S"))
        .comNegrito()
        .alinhado(report::Alinhamento::Centro);
    cab.rotulo(QStringLiteral("lblRealizados"), QRectF(valores + 2 * 1700, topo, 2 * 1700, kLinhaFluxo),
               QStringLiteral("R E A L I Z A D O S"))
        .comNegrito()
        .alinhado(report::Alinhamento::Centro);
    cab.rotulo(QStringLiteral("lblDataTopo"), QRectF(0, topo, 1200, kLinhaFluxo), QStringLiteral("D a t a"))
        .comNegrito();
    // One row lower than in the other two designs, because the group captions occupy the row at
    // topo. The x positions and widths are repeated by hand in the detail fields below, so a
    // column has to be moved in both places.
    gfAdicionarLegendas(*r, topo + kLinhaFluxo,
                        {{QStringLiteral("Vecto. / Pagto."), 0, 1200},
                         {QStringLiteral("Nº Docto."), 1250, 1300},
                         {QStringLiteral("C l i e n t e  /  F o r n e c e d o r"), 2600, valores - 2600 - 1250},
                         {QStringLiteral("Dt Emissão"), valores - 1200, 1150},
                         {QStringLiteral("A Receber"), valores, 1650, direita},
                         {QStringLiteral("A Pagar"), valores + 1700, 1650, direita},
                         {QStringLiteral("Recebido"), valores + 2 * 1700, 1650, direita},
                         {QStringLiteral("Pagos"), valores + 3 * 1700, 1650, direita},
                         {QStringLiteral("Saldo"), valores + 4 * 1700, 1650, direita}});
    report::Secao& d = r->detalhe();
    d.altura = kLinhaFluxo + 20;
    const QString dia = QStringLiteral("dd/MM/yyyy");
    d.campo(QStringLiteral("DataVencimento"), QRectF(0, 0, 1200, kLinhaFluxo), QStringLiteral("DataVencimento"), dia);
    d.campo(QStringLiteral("NumeroDocumento"), QRectF(1250, 0, 1300, kLinhaFluxo), QStringLiteral("NumeroDocumento"));
    d.campo(QStringLiteral("NomeCliente"), QRectF(2600, 0, valores - 2600 - 1250, kLinhaFluxo),
            QStringLiteral("NomeCliente"));
    d.campo(QStringLiteral("DataEmissao"), QRectF(valores - 1200, 0, 1150, kLinhaFluxo), QStringLiteral("DataEmissao"),
            dia);
    // The order matters twice: it gives the position under the captions, and the first four
    // entries are reused by index for the footer sums.
    const char* colunas[] = {"ValorAReceber", "ValorAPagar", "ValorRecebido", "ValorPago", "ValorSaldoDia"};
    // For example, i = 2 puts ValorRecebido at valores + 3400, under the Recebido caption.
    for (int i = 0; i < 5; ++i) valorFluxo(d, QString::fromLatin1(colunas[i]), valores + i * 1700, 1650);

    report::Secao& fim = r->rodapeRelatorio();
    fim.rotulo(QStringLiteral("lblResumoFinanceiro"), QRectF(0, 120, w, kLinhaFluxo),
               QStringLiteral("RESUMO DO FLUXO DE CAIXA FINANCEIRO"))
        .comNegrito();
    // Parallel to the first four entries of colunas. ValorSaldoDia is left out because it is a
    // balance, and adding up balances of several days gives no meaningful total.
    const char* legendas[] = {"(+) Valor a Receber", "(-)  Valor a Pagar", "(+) Valor Recebido", "(-)  Valor Pago"};
    for (int i = 0; i < 4; ++i) {
        // The heading sits at 120, so the sums run from y = 360 for i = 0 to y = 1080 for i = 3.
        const double y = 120 + (i + 1) * kLinhaFluxo;
        fim.rotulo(QStringLiteral("lblSoma%1Legenda").arg(i + 1), QRectF(0, y, 3000, kLinhaFluxo),
                   QString::fromLatin1(legendas[i]));
        // Each sum is taken over the detail column itself, independently of the totals that
        // gfPreencherResumoFluxo writes into the header box.
        fim.soma(QStringLiteral("fncSoma%1").arg(i + 1), QRectF(3000, y, 2000, kLinhaFluxo),
                 QString::fromLatin1(colunas[i]), ksValorFluxo)
            .alinhado(direita);
    }
    // Heading plus four sums end at 1320; the extra 60 is bottom spacing. Another sum row needs a
    // larger factor here.
    fim.altura = 120 + 5 * kLinhaFluxo + 60;
    return r;
}

// Portrait layout with one line per account. The description takes all the width but the last
// 4000, which the two amounts share; captions and fields repeat the same positions and must change
// together.
std::unique_ptr<report::Relatorio> gfCriarRptFCXR()
{
    double topo = 0;
    auto r = novoFluxo(QStringLiteral("rptFCXR"), QStringLiteral("Relatório de Fluxo de Caixa Resumido (Contábil)"),
                       false, &topo);
    const double w = r->larguraUtil();
    const auto direita = report::Alinhamento::Direita;
    gfAdicionarLegendas(*r, topo,
                        {{QStringLiteral("DESCRIÇÃO DA CONTA (CONTÁBIL)"), 0, w - 4000},
                         {QStringLiteral("PREVISTO"), w - 4000, 1950, direita},
                         {QStringLiteral("REALIZADO"), w - 2000, 2000, direita}});
    report::Secao& d = r->detalhe();
    d.altura = kLinhaFluxo + 20;
    d.campo(QStringLiteral("Descricao"), QRectF(0, 0, w - 4000, kLinhaFluxo), QStringLiteral("Descricao"));
    // Ends at w - 2050, 50 short of the next column, so two right-aligned amounts do not touch.
    // The last column runs to the margin and needs no such gap.
    valorFluxo(d, QStringLiteral("ValorPrevisto"), w - 4000, 1950);
    valorFluxo(d, QStringLiteral("ValorRealizado"), w - 2000, 2000);
    return r;
}

// Portrait layout with one line per date, in four equal columns of a quarter of the usable width.
// The two middle amounts give up 50 on the right as a gap, while the balance uses its full
// quarter.
std::unique_ptr<report::Relatorio> gfCriarRptFCXE()
{
    double topo = 0;
    auto r = novoFluxo(QStringLiteral("rptFCXE"), QStringLiteral("Relatório de Fluxo de Caixa Entradas / Saídas"),
                       false, &topo);
    const double w = r->larguraUtil();
    const double col = w / 4;
    const auto direita = report::Alinhamento::Direita;
    gfAdicionarLegendas(*r, topo,
                        {{QStringLiteral("DATA VENCIMENTO"), 0, col},
                         {QStringLiteral(" E N T R A D A S"), col, col - 50, direita},
                         {QStringLiteral("S A I D A S"), 2 * col, col - 50, direita},
                         {QStringLiteral("SALDO DO FLUXO"), 3 * col, col, direita}});
    report::Secao& d = r->detalhe();
    d.altura = kLinhaFluxo + 20;
    d.campo(QStringLiteral("Data"), QRectF(0, 0, col, kLinhaFluxo), QStringLiteral("Data"),
            QStringLiteral("dd/MM/yyyy"));
    valorFluxo(d, QStringLiteral("Entradas"), col, col - 50);
    valorFluxo(d, QStringLiteral("Saidas"), 2 * col, col - 50);
    valorFluxo(d, QStringLiteral("Saldo"), 3 * col, col);
    return r;
}

// Works for any of the three designs, since novoFluxo gives them all the same box; a report built
// otherwise would lack these labels. Until this runs the box shows its initial "0,00" amounts. The
// figures come from the run's totals and not from the report's rows. Outflows are printed as
// stored, the minus sign being part of the caption only.
void gfPreencherResumoFluxo(report::Relatorio& r, const FluxoCaixa& f, const QString& psFiltro)
{
    gfPreencherRotulosPadrao(r, QString(), psFiltro);
    r.definirTexto(QStringLiteral("lblResumoSaldoAbertura"), gfFormatarValor(f.saldoAbertura));
    r.definirTexto(QStringLiteral("lblResumoTotalEntradas"), gfFormatarValor(f.entradas));
    r.definirTexto(QStringLiteral("lblResumoTotalSaidas"), gfFormatarValor(f.saidas));
    r.definirTexto(QStringLiteral("lblResumoSaldoFinal"), gfFormatarValor(f.saldoFinal()));
}

} // namespace relatorios

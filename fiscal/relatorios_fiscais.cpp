/*
 * Lays out three printed fiscal reports and supplies the rows for two of them. Each layout
 * function fills a new report::Relatorio and hands its ownership to the caller. The monthly
 * summary writes its figures as label text while the design is built, so they are fixed at that
 * moment and its data is a single dummy row. The FCI register and the stock book instead bind
 * detail fields to column names, so the rows they print must carry exactly those names. Positions
 * are added up by hand, so changing one height affects what is placed after it.
 */
#include "fiscal/relatorios_fiscais.h"

#include "common/globais.h"
#include "common/moldura_relatorio.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"

#include <QLocale>

namespace fiscal {

namespace {

const auto kDireitaFiscal = report::Alinhamento::Direita;

// A caption and its figure on one line of the summary.
double linhaDemonstrativo(report::Secao& s, double topo, double esquerda, const char* nome, const QString& legenda,
                          double valor)
{
    // The figure takes nome as its control name and the caption the same name with lbl in front,
    // so panPIS comes with lblpanPIS and the pair stays distinct.
    s.rotulo(QStringLiteral("lbl") + QString::fromLatin1(nome), QRectF(esquerda, topo, 3200, 240), legenda);
    s.rotulo(QString::fromLatin1(nome), QRectF(esquerda + 3200, topo, 1400, 240), gfFormatarValorFiscal(valor))
        .alinhado(kDireitaFiscal);
    return topo + 260;
}

// Writes the bold heading of a block and returns the top of its first line, 280 further down. The
// control name holds both coordinates because headings can share a top: with t = 1500, the ICMS
// heading becomes lblQuadro15000 and the Simples Nacional one lblQuadro15004900.
double tituloDemonstrativo(report::Secao& s, double topo, double esquerda, const QString& titulo)
{
    s.rotulo(QStringLiteral("lblQuadro") + QString::number(int(topo)) + QString::number(int(esquerda)),
             QRectF(esquerda, topo, 4600, 260), titulo)
        .comNegrito();
    return topo + 280;
}

} // namespace

QString gfFormatarValorFiscal(double pdValor)
{
    // The locale object is built on the first call and reused. Two decimals are forced, so
    // 1234567.5 becomes 1.234.567,50 and zero becomes 0,00 rather than an empty text.
    static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    return brasil.toString(pdValor, 'f', 2);
}

// Three running tops drive the layout: a for the left column, b for the right one and c for the
// block under both. The helpers return the top for the next call, so a line added in the middle
// pushes down what follows in its column without other edits.
std::unique_ptr<report::Relatorio> gfCriarRptDemFiscal(const DemonstrativoMensal& d, const QString& psUnidade,
                                                       const QString& psMesAno)
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptDemFiscal");
    r->margens = QMarginsF(1134, 1134, 1134, 1134);
    // The standard header comes first because it decides which section receives the labels and how
    // much height is already taken; the content starts 100 below that.
    const CabecalhoPadrao cabecalho =
        gfMontarCabecalhoPadrao(*r, QStringLiteral("Demonstrativo Mensal de Apuração Fiscal"), false, true);
    report::Secao& s = *cabecalho.secao;
    double t = cabecalho.alturaCabecalho + 100;
    s.rotulo(QStringLiteral("lblUnidade"), QRectF(0, t, 6000, 240), psUnidade);
    t += 260;
    s.rotulo(QStringLiteral("lblMesAnoLegenda"), QRectF(0, t, 2000, 240), QStringLiteral("Mês/Ano de Apuração:"));
    s.rotulo(QStringLiteral("lblMesAno"), QRectF(2000, t, 1000, 240), psMesAno);
    s.rotulo(QStringLiteral("lblPeriodoCalculo"), QRectF(3200, t, 5000, 240), gfTextoPeriodoDemonstrativo(d));
    t += 400;
    // A block is 3200 of caption plus 1400 of figure, 4600 wide, so a right column starting at
    // 4900 leaves 300 between the two.
    const double e = 0, dir = 4900;
    double a = tituloDemonstrativo(s, t, e, QStringLiteral("Destaque de ICMS"));
    a = linhaDemonstrativo(s, a, e, "panDebitoICMS", QStringLiteral("Débitos [Saídas] de ICMS"), d.debitoICMS);
    a = linhaDemonstrativo(s, a, e, "panCreditoICMS", QStringLiteral("Créditos [Entradas] de ICMS"), d.creditoICMS);
    a = tituloDemonstrativo(s, a + 100, e, QStringLiteral("Destaque de IPI"));
    a = linhaDemonstrativo(s, a, e, "panDebitoIPI", QStringLiteral("Débitos [Saídas] de IPI"), d.debitoIPI);
    a = linhaDemonstrativo(s, a, e, "panCreditoIPI", QStringLiteral("Créditos [Entradas] de IPI"), d.creditoIPI);
    a = tituloDemonstrativo(s, a + 100, e, QStringLiteral("PIS s/ Saídas"));
    a = linhaDemonstrativo(s, a, e, "panBCPIS", QStringLiteral("Base de Cálculo"), d.basePIS);
    a = linhaDemonstrativo(s, a, e, "panPIS", QStringLiteral("Valor do PIS"), d.valorPIS);
    a = tituloDemonstrativo(s, a + 100, e, QStringLiteral("COFINS s/ Saídas"));
    a = linhaDemonstrativo(s, a, e, "panBCCOFINS", QStringLiteral("Base de Cálculo"), d.baseCOFINS);
    a = linhaDemonstrativo(s, a, e, "panCofins", QStringLiteral("Valor do COFINS"), d.valorCOFINS);
    double b = tituloDemonstrativo(s, t, dir, QStringLiteral("Simples Nacional"));
    b = linhaDemonstrativo(s, b, dir, "panBCSimples", QStringLiteral("Base de Cálculo"), d.baseSN);
    b = linhaDemonstrativo(s, b, dir, "panValorSN", QStringLiteral("Valor do Imposto"), d.valorSN);
    b = tituloDemonstrativo(s, b + 100, dir, QStringLiteral("Imposto sobre Serviços [ISS]"));
    b = linhaDemonstrativo(s, b, dir, "panISS", QStringLiteral("Valor Total do ISS"), d.valorISS);
    b = tituloDemonstrativo(s, b + 100, dir, QStringLiteral("Impostos de Importação"));
    b = linhaDemonstrativo(s, b, dir, "panBCII", QStringLiteral("Base de Cálculo"), d.baseII);
    b = linhaDemonstrativo(s, b, dir, "lblTotalIIe", QStringLiteral("Valor do Imposto s/Importação"), d.valorII);
    b = linhaDemonstrativo(s, b, dir, "lblTotalDespesasAduaneiras", QStringLiteral("Despesas Aduaneiras"),
                           d.despesasAduaneiras);
    b = linhaDemonstrativo(s, b, dir, "lblTotalIOF", QStringLiteral("Valor Total do IOF"), d.valorIOF);
    // The lower block must clear the longer column. With the present lines the left one ends at t
    // + 3500 (four headings, eight lines, three gaps of 100) and the right one at t + 2860, so
    // this heading lands at t + 3700.
    double c = tituloDemonstrativo(s, std::max(a, b) + 200, e, QStringLiteral("Movimento Fiscal"));
    c = linhaDemonstrativo(s, c, e, "panTotalVenda", QStringLiteral("A - Vendas no Mês"), d.vendas);
    c = linhaDemonstrativo(s, c, e, "lblTotalDevVenda", QStringLiteral("B - Devolução de Vendas"), d.devolucoesVendas);
    c = linhaDemonstrativo(s, c, e, "panTotalServico", QStringLiteral("C - Prestação de Serviços"), d.servicos);
    c = linhaDemonstrativo(s, c, e, "panTotalICMSSubst", QStringLiteral("D - ICMS Sub. Tributária"), d.icmsST);
    c = linhaDemonstrativo(s, c, e, "panTotalCompras", QStringLiteral("Compas no Mês"), d.compras);
    c = linhaDemonstrativo(s, c, e, "lblTotalDevCompra", QStringLiteral("Devolução de Compras"), d.devolucoesCompras);
    c = tituloDemonstrativo(s, c + 100, e, QStringLiteral("Apuração do Faturamento"));
    // Does not go through linhaDemonstrativo because the caption needs 5400 instead of 3200 and
    // the figure is bold. The amount is worked out by the structure itself, not from the labels
    // above.
    s.rotulo(QStringLiteral("lblFaturamentoLegenda"), QRectF(e, c, 5400, 240),
             QStringLiteral("Faturamento Liquido do Mês (A - B + C - D - IPI)"));
    s.rotulo(QStringLiteral("lblFaturamentoLiquido"), QRectF(e + 5400, c, 1400, 240),
             gfFormatarValorFiscal(d.faturamentoLiquido()))
        .alinhado(kDireitaFiscal)
        .comNegrito();
    // The section can be sized only now that c is known: the last line takes 240 and 160 remain
    // under it.
    s.altura = c + 400;
    report::Secao& rodape = r->rodapeRelatorio();
    rodape.altura = 400;
    rodape.rotulo(QStringLiteral("lblAtencao"), QRectF(0, 100, r->larguraUtil(), 240),
                  QStringLiteral(
                      "Atenção: Os valores acima foram apurados conforme lançamentos nas notas de entradas e "
                      "saídas."));
    // What prints sits in the header and the report footer, so the data row takes no space of its
    // own.
    r->detalhe().altura = 0;
    return r;
}

// No control of gfCriarRptDemFiscal is bound to Linha, so the value 1 carries no meaning; what
// counts is that there is exactly one row.
report::Dados gfDadosRptDemFiscal()
{
    report::Dados d(QStringList{QStringLiteral("Linha")});
    d.acrescentar({1});
    return d;
}

report::Dados gfLerRegistroFCI(long plFormularioID)
{
    // The aliases are a contract with gfCriarRptFCI, whose fields look up ProdutoCodigo,
    // ProdutoDescricao and ClassificacaoCodigo; they also keep apart the two columns called
    // Codigo. The inner joins drop a computation whose product, form or NCM record is absent, and
    // a form without computations yields no rows. The generation date and time come with each row
    // but no field of the layout is bound to them.
    db::Recordset rs = goConexao->consultar(
        QStringLiteral(
            "SELECT Produto.Codigo AS ProdutoCodigo, Produto.Descricao AS ProdutoDescricao, "
            "ClassificacaoFiscal.Codigo AS ClassificacaoCodigo, FCIApuracao.FCISimbologia, "
            "FCIApuracao.FCIValorSaida, FCIApuracao.FCIParcelaImportada, FCIApuracao.FCIPercentualAtual, "
            "FCIApuracao.FCINumeroControle, FCIFormulario.FCIDataGeracao, FCIFormulario.FCIHoraGeracao FROM "
            "((FCIApuracao INNER JOIN Produto ON FCIApuracao.ProdutoID = Produto.ProdutoID) INNER JOIN "
            "FCIFormulario ON FCIApuracao.FCIFormularioID = FCIFormulario.FCIFormularioID) INNER JOIN "
            "ClassificacaoFiscal ON Produto.ClassificacaoFiscalID = ClassificacaoFiscal.ClassificacaoFiscalID "
            "WHERE FCIApuracao.FCIFormularioID = ? ORDER BY FCIApuracao.FCIApuracaoID"),
        {QVariant::fromValue<qlonglong>(plFormularioID)});
    return report::Dados::doRecordset(rs);
}

std::unique_ptr<report::Relatorio> gfCriarRptFCI(const QString& psUnidade, const QString& psMes,
                                                 const QString& psVerificacao)
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptFCI");
    r->orientacao = report::Orientacao::Paisagem;
    r->margens = QMarginsF(850, 850, 850, 850);
    const CabecalhoPadrao cabecalho =
        gfMontarCabecalhoPadrao(*r, QStringLiteral("Ficha de Conteúdo de Importação - FCI"), false, true);
    report::Secao& s = *cabecalho.secao;
    double t = cabecalho.alturaCabecalho + 60;
    s.rotulo(QStringLiteral("lblUnidade"), QRectF(0, t, 7000, 240), psUnidade);
    t += 260;
    s.rotulo(QStringLiteral("lblFiltro"), QRectF(0, t, 9000, 240),
             QStringLiteral("DADOS DO BEM OU MERCADORIA RESULTANTE DA INDUSTRIALIZAÇÃO"))
        .comNegrito();
    t += 260;
    s.rotulo(QStringLiteral("lblMesLegenda"), QRectF(0, t, 1800, 240), QStringLiteral("Mês/Ano Apuração:"));
    s.rotulo(QStringLiteral("lblMes"), QRectF(1800, t, 1000, 240), psMes);
    s.rotulo(QStringLiteral("lblVerificacaoLegenda"), QRectF(3000, t, 3000, 240),
             QStringLiteral("Data/Hora da Verificação/Sefaz"));
    s.rotulo(QStringLiteral("lblDataVerificacao"), QRectF(6000, t, 2600, 240), psVerificacao);
    t += 320;
    // One entry describes both the caption and the detail field of a column, which keeps the two
    // aligned. A null coluna gives a caption with nothing under it, as for GTIN, and a null
    // formato marks plain text, set to the left. Each column starts 50 after the previous one
    // ends, for instance 1350 after 0 + 1300.
    const struct {
        const char* legenda;
        const char* coluna;
        double esquerda, largura;
        const char* formato;
    } colunas[] = {{"Referência", "ProdutoCodigo", 0, 1300, nullptr},
                   {"Descrição da Mercadoria", "ProdutoDescricao", 1350, 3600, nullptr},
                   {"NCM/SH", "ClassificacaoCodigo", 5000, 1000, nullptr},
                   {"GTIN", nullptr, 6050, 1200, nullptr},
                   {"Unid.", "FCISimbologia", 7300, 600, nullptr},
                   {"Valor Saída", "FCIValorSaida", 7950, 1200, "###,###,##0.00"},
                   {"Parcela Importada", "FCIParcelaImportada", 9200, 1400, "###,###,##0.00"},
                   {"% C.I.", "FCIPercentualAtual", 10650, 700, "##0.00"},
                   {"Número de Controle", "FCINumeroControle", 11400, 3700, nullptr}};
    QList<ColunaCabecalho> legendas;
    report::Secao& d = r->detalhe();
    d.altura = 260;
    for (const auto& c : colunas) {
        const bool numero = c.formato != nullptr;
        legendas << ColunaCabecalho{QString::fromUtf8(c.legenda), c.esquerda, c.largura,
                                    numero ? kDireitaFiscal : report::Alinhamento::Esquerda};
        // The caption is already queued at this point, so only the detail field is left out.
        if (!c.coluna) continue;
        report::Controle& campo =
            d.campo(QString::fromLatin1(c.coluna), QRectF(c.esquerda, 0, c.largura, 240), QString::fromLatin1(c.coluna),
                    numero ? QString::fromLatin1(c.formato) : QString());
        if (numero) campo.alinhado(kDireitaFiscal);
    }
    gfAdicionarLegendas(*r, t, legendas);
    return r;
}

// Builds its own page header and footer instead of calling gfMontarCabecalhoPadrao. Product data
// prints in the group header and movements in the detail band, so each row must carry both the
// product columns and the movement columns.
std::unique_ptr<report::Relatorio> gfCriarRptContrProd()
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptContrProd");
    r->orientacao = report::Orientacao::Paisagem;
    r->margens = QMarginsF(850, 850, 850, 850);
    const double largura = r->larguraUtil();
    report::Secao& p = r->cabecalhoPagina();
    p.rotulo(QStringLiteral("lblTitulo"), QRectF(0, 0, largura, 300),
             QStringLiteral("REGISTRO DE CONTROLE DA PRODUÇÃO E DO ESTOQUE"))
        .comNegrito()
        .comTamanho(12);
    p.rotulo(QStringLiteral("lblFirma"), QRectF(0, 360, 4000, 240), QStringLiteral("Firma:"));
    p.rotulo(QStringLiteral("lblInscEst"), QRectF(0, 620, 4000, 240), QStringLiteral("Insc. Est.:"));
    p.rotulo(QStringLiteral("lblCnpj"), QRectF(4200, 620, 4000, 240), QStringLiteral("CNPJ/MF:"));
    p.rotulo(QStringLiteral("lblLegenda"), QRectF(9000, 360, 5000, 240), QStringLiteral("CÓDIGO DE ENTRADA E SAIDA"));
    p.rotulo(QStringLiteral("lblCodigo1"), QRectF(9000, 620, 5000, 240),
             QStringLiteral("Produção no Proprio Estabelecimento = 1"));
    p.rotulo(QStringLiteral("lblCodigo2"), QRectF(9000, 880, 5000, 240),
             QStringLiteral("Produção em Outro Estabelecimento = 2"));
    p.rotulo(QStringLiteral("lblCodigo3"), QRectF(9000, 1140, 5000, 240),
             QStringLiteral("Diversos ") + QString(48, QLatin1Char('.')) + QStringLiteral(" = 3"));
    p.altura = 1460;

    // The section breaks on these four values together, the same ones by which
    // gfLerRegistroProducao groups its rows. No product id takes part, so two products alike in
    // all four cannot be told apart here.
    report::Grupo& g =
        r->adicionarGrupo(QStringLiteral("Command1"), {QStringLiteral("Descricao"), QStringLiteral("NCM"),
                                                       QStringLiteral("AliquotaIPI"), QStringLiteral("Unidade")});
    report::Secao& c = g.cabecalho();
    c.rotulo(QStringLiteral("lblProduto"), QRectF(0, 60, 900, 240), QStringLiteral("Produto:"));
    c.campo(QStringLiteral("Descricao"), QRectF(900, 60, 5200, 240), QStringLiteral("Descricao")).comNegrito();
    c.rotulo(QStringLiteral("lblUN"), QRectF(6200, 60, 500, 240), QStringLiteral("UN:"));
    c.campo(QStringLiteral("Unidade"), QRectF(6700, 60, 700, 240), QStringLiteral("Unidade"));
    c.rotulo(QStringLiteral("lblNCM"), QRectF(7500, 60, 600, 240), QStringLiteral("NCM:"));
    c.campo(QStringLiteral("NCM"), QRectF(8100, 60, 1400, 240), QStringLiteral("NCM"));
    c.rotulo(QStringLiteral("lblAliquota"), QRectF(9600, 60, 1300, 240), QStringLiteral("Aliquota IPI:"));
    c.campo(QStringLiteral("AliquotaIPI"), QRectF(10900, 60, 800, 240), QStringLiteral("AliquotaIPI"),
            QStringLiteral("##0.00"));
    c.rotulo(QStringLiteral("lblFolha"), QRectF(11900, 60, 900, 240), QStringLiteral("Folha:"));
    c.rotulo(QStringLiteral("lblLivro"), QRectF(12900, 60, 900, 240), QStringLiteral("Livro:"));
    c.rotulo(QStringLiteral("lblPeriodo"), QRectF(0, 320, 900, 240), QStringLiteral("Periodo:"));
    // Upper caption row: each entry spans the columns below it and must follow them when they
    // move. DOUMENTO covers ESP to DATA, which ends at 2650 + 1150 = 3800, and ENTRADAS / SAÍDAS
    // covers E / S to IPI, from 5800 to 10800.
    const struct {
        const char* legenda;
        double esquerda, largura;
    } grupos[] = {{"DOUMENTO", 0, 3800},
                  {"LANÇAMENTO", 3850, 1900},
                  {"ENTRADAS / SAÍDAS", 5800, 5000},
                  {"QUANTIDADE   EM   ESTOQUE", 10850, 1700},
                  {"OBSERVAÇÕES", 12600, 1800}};
    // The left edge makes the control name. The loop over the columns uses the prefix lblCol
    // because both rows have entries at the same edges, such as lbl5800 and lblCol5800.
    for (const auto& gr : grupos)
        c.rotulo(QStringLiteral("lbl") + QString::number(int(gr.esquerda)), QRectF(gr.esquerda, 600, gr.largura, 240),
                 QString::fromUtf8(gr.legenda))
            .comNegrito();
    // The lower caption row and the detail fields come from the same entries. An empty legenda
    // means that the upper caption already names the column; a null coluna means a caption without
    // a field.
    const struct {
        const char* legenda;
        const char* coluna;
        double esquerda, largura;
        const char* formato;
    } colunas[] = {{"ESP", "Doc_Especie", 0, 700, nullptr},
                   {"SER", "Doc_Serie", 750, 600, nullptr},
                   {"NÚMERO", "Doc_Numero", 1400, 1200, nullptr},
                   {"DATA", "Doc_Data", 2650, 1150, "dd/MM/yyyy"},
                   {"CONTABIL", nullptr, 3850, 900, nullptr},
                   {"FISCAL", "Lan_CodigoFiscal", 4800, 950, nullptr},
                   {"E / S", "Mov_Tipo", 5800, 500, nullptr},
                   {"COD", "Mov_CodigoEntradaSaida", 6350, 500, nullptr},
                   {"QTDE.", "Mov_Quantidade", 6900, 1200, "###,##0.00"},
                   {"VALOR", "Mov_Valor", 8150, 1300, "###,##0.00"},
                   {"IPI", "Mov_IPI", 9500, 1300, "###,##0.00"},
                   {"", "Est_Quantidade", 10850, 1700, "###,##0.00"},
                   {"", "Observacao", 12600, 1800, nullptr}};
    report::Secao& d = r->detalhe();
    d.altura = 250;
    for (const auto& col : colunas) {
        // Having a format does not make a column numeric here, since Doc_Data has one too. The #
        // sign decides: ###,##0.00 goes to the right, dd/MM/yyyy stays on the left.
        const bool numero = col.formato && QString::fromLatin1(col.formato).contains(QLatin1Char('#'));
        // The test reads the first character, so legenda must not be null; a column without text
        // gets no label at all.
        if (*col.legenda)
            c.rotulo(QStringLiteral("lblCol") + QString::number(int(col.esquerda)),
                     QRectF(col.esquerda, 860, col.largura, 240), QString::fromUtf8(col.legenda))
                .alinhado(numero ? kDireitaFiscal : report::Alinhamento::Esquerda);
        if (!col.coluna) continue;
        report::Controle& campo =
            d.campo(QString::fromLatin1(col.coluna), QRectF(col.esquerda, 0, col.largura, 240),
                    QString::fromLatin1(col.coluna), col.formato ? QString::fromLatin1(col.formato) : QString());
        if (numero) campo.alinhado(kDireitaFiscal);
    }
    c.rotulo(QStringLiteral("lblSaldoTransporte"), QRectF(0, 1140, largura, 240),
             QStringLiteral("Saldo de Transporte ") + QString(206, QLatin1Char('.')));
    c.altura = 1420;
    report::Secao& rod = g.rodape();
    rod.rotulo(QStringLiteral("lblTotalPeriodo"), QRectF(0, 60, 5000, 240),
               QStringLiteral("Total do Período ") + QString(52, QLatin1Char('.')));
    rod.rotulo(QStringLiteral("lblE"), QRectF(5200, 60, 500, 240), QStringLiteral("| E |"));
    rod.rotulo(QStringLiteral("lblS"), QRectF(5800, 60, 500, 240), QStringLiteral("| S |"));
    // The frames start at 6900, 8200 and 9500, under the quantity, value and IPI columns, with 50
    // between one and the next.
    for (int i = 0; i < 3; ++i)
        rod.retangulo(QStringLiteral("shpTotal%1").arg(i), QRectF(6900 + i * 1300, 40, 1250, 280));
    rod.altura = 400;
    report::Secao& pe = r->rodapePagina();
    pe.rotulo(QStringLiteral("lblZelk"), QRectF(0, 0, largura, 240), gfTextoRodapeRelatorio());
    pe.altura = 300;
    return r;
}

} // namespace fiscal

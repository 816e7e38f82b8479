// The portrait DANFE: A4 upright, 718 units between the margins.
#include "docprint/danfe_relatorio.h"

namespace lumidoc {

using namespace report;
using namespace desenho;

namespace {

// The width budget of the whole layout. Full-width frames use it directly, while rows with fixed
// cells must add up to it by hand: 560 + 158 in the stub, 330 + 100 + 288 in the top block, 250 +
// 280 + 188 in the operation row. Changing it alone leaves those rows too short or too long.
constexpr double kLarguraRetrato = 718;

// The receipt stub, alike at the top and at the bottom of the page (suffix
// tells them apart). Answers the names of the boxes inside its panel.
QStringList canhotoRetrato(Secao& s, const QString& sufixo, double y, const NotaDanfe& nota)
{
    const Registro& c = nota.cabecalho;
    const VendedorPedido vp = vendedorPedido(nota);
    // Control counts taken before and after a stretch of drawing mark the range whose names are
    // collected. This catches the controls a helper such as celula adds under derived names, which
    // a handwritten list would easily miss.
    const int antes = int(s.controles().size());
    moldura(s, QStringLiteral("rlbCanhotoMoldura") + sufixo, 0, y, 560, 62);
    rotulo(s, QStringLiteral("rlbRecebemos") + sufixo, 2, y + 1, 556, 10,
           QStringLiteral("RECEBEMOS DE '") + t(c, "emit_xNome") + QStringLiteral("' OS PRODUTO(S) CONSTANTES DA NF INDICADA AO LADO"), 7);
    rotulo(s, QStringLiteral("rlbValor") + sufixo, 2, y + 12, 250, 10, QStringLiteral("Valor: ") + t(c, "calcvNF"), 7);
    rotulo(s, QStringLiteral("rlbNFat") + sufixo, 260, y + 12, 250, 10, QStringLiteral("Nº Fat: ") + t(c, "nFat"), 7);
    reta(s, QStringLiteral("rlnCanhotoMeio") + sufixo, 0, y + 24, 560, y + 24);
    celula(s, QStringLiteral("rlbDataRecebimento") + sufixo, 0, y + 24, 110, 38, QStringLiteral("DATA DE RECEBIMENTO"), {});
    // With a seller or an order to show, the recipient's text is cut from 447 to 296 units, so it
    // ends at 408, just short of the rule at 410 that opens the seller's box.
    const bool comVendedor = !vp.vazios();
    rotulo(s, QStringLiteral("rlbRecebedor") + sufixo, 112, y + 27, comVendedor ? 296 : 447, 10,
           QStringLiteral("RECEBEDOR: ") + t(c, "dest_xNome").toUpper(), 7);
    QStringList dentro;
    // Collected here, before the seller's controls are added, so those stay out of the answer. The
    // caller has to hide them by name.
    for (int i = antes; i < int(s.controles().size()); ++i)
        dentro << s.controles()[size_t(i)].nome;
    if (comVendedor) {
        reta(s, QStringLiteral("rlnVendedor") + sufixo, 410, y + 24, 410, y + 62);
        rotulo(s, QStringLiteral("rlbVendedor") + sufixo, 412, y + 28, 146, 10, QStringLiteral("Vendedor: ") + vp.vendedor, 7);
        rotulo(s, QStringLiteral("rlbPedido") + sufixo, 412, y + 42, 146, 10, QStringLiteral("Pedido: ") + vp.pedido, 7);
    }
    // A second range starts after the seller's controls and covers the box with the number and
    // series. Anything new drawn between the two ranges would be left out of the answer and stay
    // on the page when the caller hides the panel.
    const int antesNumero = int(s.controles().size());
    moldura(s, QStringLiteral("rlbCanhotoNumero") + sufixo, 560, y, 158, 62);
    rotulo(s, QStringLiteral("rlbCanhotoNFe") + sufixo, 562, y + 3, 154, 16, QStringLiteral("NF-e"), 12, true, Alinhamento::Centro);
    rotulo(s, QStringLiteral("rlbCanhotoN") + sufixo, 566, y + 24, 20, 12, QStringLiteral("N:"), 9, true);
    rotulo(s, QStringLiteral("rlbCanhotoNNF") + sufixo, 588, y + 24, 126, 12, t(c, "calcNNF"), 9, true);
    rotulo(s, QStringLiteral("rlbCanhotoSerie") + sufixo, 566, y + 42, 40, 12, QStringLiteral("SÉRIE:"), 9, true);
    rotulo(s, QStringLiteral("rlbCanhotoSerieValor") + sufixo, 608, y + 42, 106, 12, t(c, "serie"), 9, true);
    for (int i = antesNumero; i < int(s.controles().size()); ++i)
        dentro << s.controles()[size_t(i)].nome;
    return dentro;
}

// Fills the band in three strips: issuer, title and access key down to 130, then operation,
// banners and protocol down to 162, then the registrations down to 188, the height the caller
// gives the band. The frames share their edges, so moving one strip means moving those below it.
void topo(Secao& s, const NotaDanfe& nota, const QuadrosDanfe& q, const OpcoesDanfe& o, const CaixaProtocolo& p)
{
    const Registro& c = nota.cabecalho;
    // Issuer: a logo wider than 250 pixels takes the box alone.
    const bool logoLargo = o.larguraLogoJpeg > 250;
    const bool temLogo = !o.logo.isNull();
    s.imagem(QStringLiteral("rliLogo"), caixa(2, 2, logoLargo ? 325 : 177, 126), o.logo);
    // The text runs from xt to a fixed right edge at 328. With a logo it starts at 182, past the
    // 177-unit picture, and is 146 wide; with none it starts at 4 and is 324 wide.
    const double xt = temLogo ? 182 : 4, lt = 328 - xt;
    moldura(s, QStringLiteral("rlbEmitenteMoldura"), 0, 0, 330, 130);
    Controle& nome = memo(s, QStringLiteral("rlbEmitNome"), xt, 4, lt, 40, t(c, "emit_xNome"), 10);
    nome.fonte.negrito = true;
    nome.fonte.sublinhado = true;
    nome.alinhamento = Alinhamento::Centro;
    rotulo(s, QStringLiteral("rlbEmitLgr"), xt, 48, lt, 11, t(c, "calcEmit_xLgr"), 8, false, Alinhamento::Centro);
    rotulo(s, QStringLiteral("rlbEmitBairro"), xt, 60, lt, 11, t(c, "enderEmit_xBairro"), 8, false, Alinhamento::Centro);
    // The city is right-aligned and ends two units before the state, which is left-aligned, so the
    // pair reads as one text. With a logo the city takes 182 to 294 and the state 296 to 328.
    rotulo(s, QStringLiteral("rlbEmitMun"), xt, 72, lt - 34, 11, t(c, "enderEmit_xMun"), 8, false, Alinhamento::Direita);
    rotulo(s, QStringLiteral("rlbEmitUF"), xt + lt - 32, 72, 32, 11, QStringLiteral("- ") + t(c, "enderEmit_UF"), 8);
    rotulo(s, QStringLiteral("rlbEmitCEP"), xt, 84, lt, 11, QStringLiteral("CEP: ") + t(c, "calcEnderEmit_CEP"), 8, false, Alinhamento::Centro);
    rotulo(s, QStringLiteral("rlbEmitFone"), xt, 96, lt, 11, QStringLiteral("Fone: ") + t(c, "calcEnderEmit_fone"), 8, false, Alinhamento::Centro);
    // The issuer's controls are created even for a wide logo and then hidden, since the 325-unit
    // picture covers their area. The results of procurar are used unchecked, so the names here
    // have to match the ones given above.
    if (logoLargo)
        for (const char* n : {"rlbEmitenteMoldura", "rlbEmitNome", "rlbEmitLgr", "rlbEmitBairro", "rlbEmitMun", "rlbEmitUF",
                              "rlbEmitCEP", "rlbEmitFone"})
            s.procurar(QString::fromLatin1(n))->visivel = false;

    // Title.
    moldura(s, QStringLiteral("rlbTituloMoldura"), 330, 0, 100, 130);
    rotulo(s, QStringLiteral("rlbDanfe"), 332, 3, 96, 18, QStringLiteral("DANFE"), 14, true, Alinhamento::Centro);
    rotulo(s, QStringLiteral("rlbDocAux1"), 332, 22, 96, 9, QStringLiteral("Documento Auxiliar"), 7, false, Alinhamento::Centro);
    rotulo(s, QStringLiteral("rlbDocAux2"), 332, 31, 96, 9, QStringLiteral("da Nota Fiscal "), 7, false, Alinhamento::Centro);
    rotulo(s, QStringLiteral("rlbDocAux3"), 332, 40, 96, 9, QStringLiteral("Eletrônica"), 7, false, Alinhamento::Centro);
    rotulo(s, QStringLiteral("rlbEntrada"), 336, 55, 60, 9, QStringLiteral("0 - ENTRADA"), 7);
    rotulo(s, QStringLiteral("rlbSaida"), 336, 65, 60, 9, QStringLiteral("1 - SAIDA"), 7);
    moldura(s, QStringLiteral("rlbTpNFMoldura"), 402, 55, 18, 19);
    rotulo(s, QStringLiteral("rlbTpNF"), 403, 57, 16, 15, t(c, "tpNF"), 11, true, Alinhamento::Centro);
    rotulo(s, QStringLiteral("rlbNo"), 334, 82, 18, 11, QStringLiteral("No:"), 8, true);
    rotulo(s, QStringLiteral("rlbNNF"), 352, 82, 76, 11, t(c, "calcNNF"), 8, true);
    rotulo(s, QStringLiteral("rlbSerieTitulo"), 334, 96, 28, 11, QStringLiteral("Série:"), 8, true);
    rotulo(s, QStringLiteral("rlbSerie"), 362, 96, 60, 11, t(c, "serie"), 8, true);
    rotulo(s, QStringLiteral("rlbFolhas"), 334, 110, 40, 11, QStringLiteral("Folha(s):"), 8, true);
    s.especial(QStringLiteral("rlbPaginas"), caixa(374, 110, 54, 11), Especial::PaginaDeTotal, QStringLiteral("%p/%P"))
        .comFonte(Fonte{QStringLiteral("Times New Roman"), 8, true});

    // Access key. The barcode spans the box: at the layout's 132 units a
    // module of the 44-digit key is 0.13 mm, too narrow to read at 300 dpi.
    moldura(s, QStringLiteral("rlbChaveMoldura"), 430, 0, 288, 130);
    // Code 128 set C packs two digits into a symbol, so the 44 digits take 22 data symbols. With
    // start, check and stop that makes 277 modules, about a quarter of a millimetre each if the
    // bars fill the 268 units.
    s.codigoBarras(QStringLiteral("rlbCodBarras"), caixa(440, 4, 268, 46), Simbologia::Code128C).texto = t(c, "calcNfeCodBarras");
    rotulo(s, QStringLiteral("rlbChaveTitulo"), 434, 53, 200, 9, QStringLiteral("Chave de Acesso:"), 7);
    rotulo(s, QStringLiteral("rlbCalcID"), 432, 63, 284, 12, t(c, "calcID"), 8, true, Alinhamento::Centro);
    // The second barcode and the two portal lines occupy the same area below the key. Their
    // visibility is set from opposite values of formularioSeguranca, so one or the other prints
    // and they do not overlap.
    Controle& fsda = s.codigoBarras(QStringLiteral("rlbCodBarrasFSDA"), caixa(474, 80, 200, 40), Simbologia::Code128C);
    fsda.texto = t(c, "calcBarraFSDA");
    fsda.visivel = q.formularioSeguranca;
    rotulo(s, QStringLiteral("rlbPortal1"), 432, 86, 284, 10, QStringLiteral("Consulta de autenticidade no portal nacional da NF-e"), 7, false, Alinhamento::Centro)
        .visivel = !q.formularioSeguranca;
    rotulo(s, QStringLiteral("rlbPortal2"), 432, 98, 284, 10, QStringLiteral("www.nfe.fazenda.gov.br/portal ou no site da Sefaz Autorizadora"), 7, false, Alinhamento::Centro)
        .visivel = !q.formularioSeguranca;

    // Operation, banners and protocol.
    celula(s, QStringLiteral("rlbNatOp"), 0, 130, 250, 32, QStringLiteral("NATUREZA DA OPERAÇÃO"), t(c, "natOp"));
    moldura(s, QStringLiteral("rlbInfoMoldura"), 250, 130, 280, 32);
    // p is const, so faixasDoDanfe gets a local copy. The protocol box below reads that copy after
    // the call, so whatever the call changes in it is printed while the caller's p stays as it
    // was. Keep the call ahead of those reads.
    CaixaProtocolo protocolo = p;
    const Faixas f = faixasDoDanfe(c, o, protocolo);
    Controle& info1 = rotulo(s, QStringLiteral("rlbInfo1"), 252, 132, 276, 15, f.info1, 11, true, Alinhamento::Centro);
    // A note without fiscal value gets a larger banner set lower in the frame: from 132 to 141,
    // with 20 units of height, which ends at 161, one unit above the frame's bottom edge.
    if (f.semValorFiscal) {
        info1.fonte.tamanho = 12;
        info1.caixa = caixa(252, 141, 276, 20);
    }
    rotulo(s, QStringLiteral("rlbInfo2"), 252, 148, 276, 12, f.info2, 8, true, Alinhamento::Centro);
    moldura(s, QStringLiteral("rlbProtocoloMoldura"), 530, 130, 188, 32);
    rotulo(s, QStringLiteral("lblCmp2"), 532, 131, 184, 9, protocolo.titulo, 6);
    rotulo(s, QStringLiteral("rlbNProt"), 532, 140, 184, 11, protocolo.linha1, 8, true, Alinhamento::Centro);
    rotulo(s, QStringLiteral("rlbdhRecbto"), 532, 151, 184, 10, protocolo.linha2, 8, false, Alinhamento::Centro);

    celula(s, QStringLiteral("rlbIE"), 0, 162, 240, 26, QStringLiteral("INSCRIÇÃO ESTADUAL"), t(c, "emit_IE"));
    celula(s, QStringLiteral("rlbIEST"), 240, 162, 240, 26, QStringLiteral("INSC. EST. SUBST. TRIBUTÁRIO"), t(c, "IEST"));
    celula(s, QStringLiteral("rlbCNPJ"), 480, 162, 238, 26, QStringLiteral("CNPJ"), t(c, "calcemit_CNPJ"));
}

// A row of framed boxes drawn as one frame and rules, so that a box can leave
// its room to the one before it.
struct CaixinhaRetrato {
    // nome names the value's control and is also the stem of the others: "Titulo" for the caption,
    // "Regra" for the rule on the box's left and, for the first box of a row, "Linha" for the
    // frame. Later lookups rely on these endings.
    QString nome, titulo, valor;
    // Applies to the value; the caption stays in regular type.
    bool negrito = false;
};

// Divides the full width evenly among the boxes: seven of them get about 102.6 units each, so the
// third starts near 205.1. The list must not be empty, because the frame takes its name from the
// first entry. That first box has no rule of its own, the frame being its left edge.
void linhaDeCaixasRetrato(Secao& s, double y, double a, const QList<CaixinhaRetrato>& caixas)
{
    const double l = kLarguraRetrato / double(caixas.size());
    moldura(s, caixas.first().nome + QStringLiteral("Linha"), 0, y, kLarguraRetrato, a);
    for (qsizetype i = 0; i < caixas.size(); ++i) {
        const double x = l * double(i);
        if (i > 0)
            reta(s, caixas[i].nome + QStringLiteral("Regra"), x, y, x, y + a);
        rotulo(s, caixas[i].nome + QStringLiteral("Titulo"), x + 2, y + 1, l - 4, 9, caixas[i].titulo, 6);
        rotulo(s, caixas[i].nome, x + 2, y + 12, l - 4, 13, caixas[i].valor, 9, caixas[i].negrito, Alinhamento::Direita);
    }
}

// Coordinates start at zero in this band. The blocks go down from recipient to invoice, taxes and
// carrier, and the last row ends at 295 + 28 = 323, within the 324 units the caller reserves. A
// taller row needs everything below it moved and that height raised.
void dadosNFeRetrato(Secao& s, const NotaDanfe& nota, const QuadrosDanfe& q, const OpcoesDanfe& o)
{
    const Registro& c = nota.cabecalho;
    const auto titulo = [&s](const QString& nome, double y, const QString& texto) {
        rotulo(s, nome, 0, y, 400, 10, texto, 7, true);
    };
    titulo(QStringLiteral("rlbDestTitulo"), 0, QStringLiteral("DESTINATÁRIO REMETENTE"));
    celula(s, QStringLiteral("rlbDestNome"), 0, 10, 440, 28, QStringLiteral("NOME RAZÃO SOCIAL"), t(c, "dest_xNome"));
    celula(s, QStringLiteral("rlbDestCNPJ"), 440, 10, 160, 28, QStringLiteral("CNPJ/CPF"), t(c, "calcdest_CNPJ"), Alinhamento::Centro);
    celula(s, QStringLiteral("rlbDataEmissao"), 600, 10, 118, 28, QStringLiteral("DATA EMISSÃO"), t(c, "calcdEmi"), Alinhamento::Centro);
    celula(s, QStringLiteral("rlbDestEndereco"), 0, 38, 380, 28, QStringLiteral("ENDEREÇO"), t(c, "calcEndNumComp"));
    Controle& bairro = celula(s, QStringLiteral("rlbDestBairro"), 380, 38, 160, 28, QStringLiteral("BAIRRO/DISTRITO"), t(c, "enderDest_xBairro"));
    // celula answers the value's control, here at its default of 9 points. A district of 14
    // characters keeps that size; one of 15 drops to 5 points to fit the 160-unit cell.
    if (t(c, "enderDest_xBairro").size() > 14)
        bairro.fonte.tamanho = 5;
    celula(s, QStringLiteral("rlbDestCEP"), 540, 38, 60, 28, QStringLiteral("CEP"), t(c, "calcEnderDest_CEP"), Alinhamento::Centro);
    // Any value other than "1", an empty one included, gives the captions for an entry. The same
    // flag drives the date here and the hour further down, so the two stay in step.
    const bool saida = t(c, "tpNF") == QLatin1String("1");
    celula(s, QStringLiteral("rlbDataSaida"), 600, 38, 118, 28, saida ? QStringLiteral("DATA DA SAIDA") : QStringLiteral("DATA DA ENTRADA"),
           t(c, "calcdSaiEnt"), Alinhamento::Centro);
    // celula names the caption after the value plus "Titulo". Once renamed, it is found under
    // rLblTipoData and no longer under the derived name, so any lookup by the old name has to come
    // before this.
    s.procurar(QStringLiteral("rlbDataSaidaTitulo"))->nome = QStringLiteral("rLblTipoData");
    celula(s, QStringLiteral("rlbDestMun"), 0, 66, 250, 28, QStringLiteral("MUNICÍPIO"), t(c, "enderDest_xMun"));
    celula(s, QStringLiteral("rlbDestFone"), 250, 66, 120, 28, QStringLiteral("FONE / FAX"), t(c, "calcEnderDestFone"), Alinhamento::Centro);
    celula(s, QStringLiteral("rlbDestUF"), 370, 66, 30, 28, QStringLiteral("UF"), t(c, "enderDest_UF"), Alinhamento::Centro);
    celula(s, QStringLiteral("rlbDestIE"), 400, 66, 110, 28, QStringLiteral("INSCRIÇÃO ESTADUAL"), t(c, "dest_IE"), Alinhamento::Centro);
    celula(s, QStringLiteral("rlbSuframa"), 510, 66, 90, 28, QStringLiteral("SUFRAMA"), t(c, "ISUF"), Alinhamento::Centro);
    celula(s, QStringLiteral("rlbHoraSaida"), 600, 66, 118, 28, saida ? QStringLiteral("HORA DA SAIDA") : QStringLiteral("HORA DA ENTRADA"),
           t(c, "dhSaiEnt"), Alinhamento::Centro);
    s.procurar(QStringLiteral("rlbHoraSaidaTitulo"))->nome = QStringLiteral("RLLabel30");

    // Invoice: twelve slots, numbered down each of four columns.
    titulo(QStringLiteral("rlbFaturaTitulo"), 97, QStringLiteral("FATURA"));
    // Each column is 179.5 units wide and its texts end at x + 176, which leaves a small gap
    // before the next rule.
    const double yf = 107, lc = kLarguraRetrato / 4;
    moldura(s, QStringLiteral("rlbFaturaMoldura"), 0, yf, kLarguraRetrato, 50).visivel = !q.semDuplicatas;
    for (int col = 0; col < 4; ++col) {
        const double x = lc * col;
        const QString n = QString::number(col + 1);
        if (col > 0)
            reta(s, QStringLiteral("rlnFatura") + n, x, yf, x, yf + 50).visivel = !q.semDuplicatas;
        Controle& numero = rotulo(s, QStringLiteral("rlbTitulo") + n, x + 3, yf + 1, 60, 10, QStringLiteral("Título"), 7, true);
        rotulo(s, QStringLiteral("rlbVencimento") + n, x + 64, yf + 1, 55, 10, QStringLiteral("Vencimento"), 7, true).visivel = !q.semDuplicatas;
        rotulo(s, QStringLiteral("rlbValorTitulo") + n, x + 120, yf + 1, 56, 10, QStringLiteral("Valor"), 7, true, Alinhamento::Direita).visivel =
            !q.semDuplicatas;
        // Without instalments the frame, rules and other captions are hidden, and the first
        // column's caption carries the form of payment. Its box grows to 300 units, past the
        // column's edge at 179.5, which works because the rule there is hidden too.
        if (q.semDuplicatas) {
            numero.visivel = col == 0;
            numero.texto = q.formaPagamento;
            numero.caixa = caixa(x + 3, yf + 1, 300, 10);
        }
        for (int linha = 0; linha < 3; ++linha) {
            // Slots run down a column before moving right: the third line of the second column is
            // 1 * 3 + 2 = 5, drawn as rlbDupNumero6. Slots past the end of the list get empty
            // text, and instalments after the twelfth have no place in this grid.
            const int slot = col * 3 + linha;
            const QString m = QString::number(slot + 1);
            const double y = yf + 13 + linha * 12;
            const bool tem = slot < q.duplicatas.size();
            rotulo(s, QStringLiteral("rlbDupNumero") + m, x + 3, y, 60, 11, tem ? q.duplicatas[slot].numero : QString(), 8);
            rotulo(s, QStringLiteral("rlbDupVencimento") + m, x + 64, y, 55, 11, tem ? q.duplicatas[slot].vencimento : QString(), 8);
            rotulo(s, QStringLiteral("rlbDupValor") + m, x + 120, y, 56, 11, tem ? q.duplicatas[slot].valor : QString(), 8, false,
                   Alinhamento::Direita);
        }
    }

    titulo(QStringLiteral("rlbCalculoTitulo"), 160, QStringLiteral("CALCULO DO IMPOSTO"));
    linhaDeCaixasRetrato(s, 170, 28,
                         {{QStringLiteral("rlbvBC"), QStringLiteral("BASE DE CÁLCULO DO ICMS"), t(c, "calcvBC")},
                          {QStringLiteral("rlbvICMS"), QStringLiteral("VALOR DO ICMS"), t(c, "calcvICMS")},
                          {QStringLiteral("rlbvBCST"), QStringLiteral("BASE DE CÁLC. DO ICMS SUB."), t(c, "calcvBCST")},
                          {QStringLiteral("rlbvST"), QStringLiteral("VALOR DO ICMS SUB."), t(c, "calcvST")},
                          {QStringLiteral("rlbvIPI"), QStringLiteral("VALOR IPI"), t(c, "calcvIPI")},
                          {QStringLiteral("rlbvTotTrib"), QStringLiteral("VALOR APROX. TRIBUTOS"),
                           t(c, "calcVlAproxTrib")},
                          {QStringLiteral("rlbvProd"), QStringLiteral("VALOR TOTAL PRODUTOS"), t(c, "calcvProd")}});
    linhaDeCaixasRetrato(s, 198, 28,
                         {{QStringLiteral("rlbvFrete"), QStringLiteral("VALOR DO FRETE"), t(c, "calcvFrete")},
                          {QStringLiteral("rlbvSeg"), QStringLiteral("VALOR DO SEGURO"), t(c, "calcvSeg")},
                          {QStringLiteral("rlbvDesc"), QStringLiteral("DESCONTO"), t(c, "calcvDesc")},
                          {QStringLiteral("rlbvOutro"), QStringLiteral("OUTRAS DESPESAS ACESSÓRIAS"),
                           t(c, "calcvOutro")},
                          {QStringLiteral("rlbvPIS"), QStringLiteral("VALOR DO PIS"), t(c, "calcPis")},
                          {QStringLiteral("rlbvCOFINS"), QStringLiteral("VALOR DA COFINS"), t(c, "calcCofins")},
                          {QStringLiteral("rlbvNF"), QStringLiteral("VALOR TOTAL DA NOTA"), t(c, "calcvNF"), true}});
    // With "1" the PIS and COFINS boxes go, together with their captions and left rules. That
    // turns the fourth, fifth and sixth places of the row into one wide box for the other
    // expenses. The rule left of the total stays and closes it.
    if (o.totalizadorPisCofins == QLatin1String("1")) {
        for (const char* n : {"rlbvPIS", "rlbvPISTitulo", "rlbvPISRegra", "rlbvCOFINS", "rlbvCOFINSTitulo", "rlbvCOFINSRegra"})
            s.procurar(QString::fromLatin1(n))->visivel = false;
        // The caption stays at the left of the widened box while the value moves to where COFINS
        // stood. moveLeft keeps the width, and as both values are equally wide and right-aligned,
        // the amount ends at the right edge of the merged box. The hidden control still supplies
        // its position.
        s.procurar(QStringLiteral("rlbvOutro"))->caixa.moveLeft(s.procurar(QStringLiteral("rlbvCOFINS"))->caixa.left());
    }

    titulo(QStringLiteral("rlbTranspTitulo"), 229, QStringLiteral("TRANSPORTADOR/VOLUMES TRANSPORTADOS"));
    celula(s, QStringLiteral("rlbTranspNome"), 0, 239, 240, 28, QStringLiteral("RAZÃO SOCIAL"), t(c, "xNome"));
    celula(s, QStringLiteral("rlbModFrete"), 240, 239, 110, 28, QStringLiteral("FRETE POR CONTA"), t(c, "calcModFrete"), Alinhamento::Centro);
    celula(s, QStringLiteral("rlbRNTC"), 350, 239, 90, 28, QStringLiteral("CÓDIGO ANTT"), t(c, "RNTC"), Alinhamento::Centro);
    celula(s, QStringLiteral("rlbPlaca"), 440, 239, 80, 28, QStringLiteral("PLACA VEÍCULO"), t(c, "placa"), Alinhamento::Centro);
    celula(s, QStringLiteral("rlbPlacaUF"), 520, 239, 30, 28, QStringLiteral("UF"), t(c, "veicTransp_UF"), Alinhamento::Centro);
    celula(s, QStringLiteral("rlbTranspCNPJ"), 550, 239, 168, 28, QStringLiteral("CNPJ/CPF"), t(c, "calcTranspCPF_CNPJ"), Alinhamento::Centro);
    celula(s, QStringLiteral("rlbTranspEnder"), 0, 267, 320, 28, QStringLiteral("ENDEREÇO"), t(c, "xEnder"));
    celula(s, QStringLiteral("rlbTranspMun"), 320, 267, 200, 28, QStringLiteral("MUNICÍPIO"), t(c, "transporta_xMun"));
    celula(s, QStringLiteral("rlbTranspUF"), 520, 267, 30, 28, QStringLiteral("UF"), t(c, "transporta_UF"), Alinhamento::Centro);
    celula(s, QStringLiteral("rlbTranspIE"), 550, 267, 168, 28, QStringLiteral("INSCRIÇÃO ESTADUAL"), t(c, "IE"), Alinhamento::Centro);
    // Cells in a row abut: each starts where the previous one ends, and here 80 + 140 + 140 + 110
    // + 124 + 124 makes 718. Widening one means narrowing another and shifting the cells between
    // them.
    celula(s, QStringLiteral("rlbQVol"), 0, 295, 80, 28, QStringLiteral("QUANTIDADE"), q.quantidade, Alinhamento::Direita);
    celula(s, QStringLiteral("rlbEsp"), 80, 295, 140, 28, QStringLiteral("ESPÉCIE"), q.especie);
    celula(s, QStringLiteral("rlbMarca"), 220, 295, 140, 28, QStringLiteral("MARCA"), q.marca);
    celula(s, QStringLiteral("rlbNVol"), 360, 295, 110, 28, QStringLiteral("NUMERO"), q.numero);
    celula(s, QStringLiteral("rlbPesoB"), 470, 295, 124, 28, QStringLiteral("PESO BRUTO (KG):"), q.pesoBruto, Alinhamento::Direita);
    celula(s, QStringLiteral("rlbPesoL"), 594, 295, 124, 28, QStringLiteral("PESO LIQUIDO (KG):"), q.pesoLiquido, Alinhamento::Direita);
}

// Chooses the caption of the tax situation column in the item table. The issuer's CRT decides when
// it is present; with an empty CRT the title already worked out in q is used. CRT 3, for example,
// gives CST.
QString tituloSituacao(const Registro& c, const QuadrosDanfe& q)
{
    const QString crt = t(c, "CRT");
    if (crt.isEmpty())
        return q.tituloSituacao;
    // Only a Simples Nacional issuer (CRT 1) writes CSOSN; CRT 2 writes CST codes.
    return crt == QLatin1String("1") ? QStringLiteral("CSOSN") : QStringLiteral("CST");
}

// Draws the service tax row and, below it, the two text boxes side by side, 458 + 260 units wide.
// They end at 51 + 125 = 176, inside the 177 units of the footer band. The complementary text
// takes its type size from the options, the tax office's is fixed at 7.
void adicionaisRetrato(Secao& s, const Registro& c, const OpcoesDanfe& o)
{
    rotulo(s, QStringLiteral("rlbISSQNTitulo"), 0, 0, 400, 10, QStringLiteral("CÁLCULO DO ISSQN"), 7, true);
    const double l = kLarguraRetrato / 4;
    celula(s, QStringLiteral("rlbIM"), 0, 10, l, 28, QStringLiteral("INSCRIÇÃO MUNICIPAL"), t(c, "IM"));
    celula(s, QStringLiteral("rlbVServ"), l, 10, l, 28, QStringLiteral("VALOR TOTAL DOS SERVIÇOS"), t(c, "calcVServ"), Alinhamento::Direita);
    celula(s, QStringLiteral("rlbISSvBC"), 2 * l, 10, l, 28, QStringLiteral("BASE DE CÁLCULO DO ISSQN"), t(c, "calcISSvBC"), Alinhamento::Direita);
    celula(s, QStringLiteral("rlbVISS"), 3 * l, 10, l, 28, QStringLiteral("VALOR DO ISSQN"), t(c, "calcVISS"), Alinhamento::Direita);
    rotulo(s, QStringLiteral("rlbAdicionaisTitulo"), 0, 41, 400, 10, QStringLiteral("DADOS ADICIONAIS"), 7, true);
    moldura(s, QStringLiteral("rlbInfCplMoldura"), 0, 51, 458, 125);
    rotulo(s, QStringLiteral("rlbInfCplTitulo"), 2, 52, 300, 9, QStringLiteral("INFORMAÇÕES COMPLEMENTARES"), 6);
    memo(s, QStringLiteral("rlmInfCpl"), 3, 62, 452, 104, t(c, "calcInfCpl"), o.tamanhoObservacoes);
    moldura(s, QStringLiteral("rlbFiscoMoldura"), 458, 51, 260, 125);
    rotulo(s, QStringLiteral("rlbFiscoTitulo"), 460, 52, 250, 9, QStringLiteral("RESERVADO AO FISCO"), 6);
    memo(s, QStringLiteral("rlmInfAdFisco"), 462, 62, 250, 104, t(c, "infAdFisco"), 7);
}

} // namespace

// Builds the bands from top to bottom: page headers, item row, CFOP total, page footers. Texts
// from the note's header are set now, while the item columns are bound by field name and filled
// from d.itens when gerar runs.
DanfeMontado montarDanfeRetrato(const NotaDanfe& nota, const QuadrosDanfe& q, const OpcoesDanfe& o, const CaixaProtocolo& p)
{
    DanfeMontado d;
    d.relatorio = std::make_unique<Relatorio>();
    Relatorio& r = *d.relatorio;
    const Registro& c = nota.cabecalho;
    r.titulo = QStringLiteral("DANFE ") + t(c, "calcNNF");
    r.orientacao = Orientacao::Retrato;
    // An A4 sheet is about 794 units wide at 96 to the inch; two margins of 38 leave the 718 of
    // kLarguraRetrato. Changing the margins means changing that constant and the fixed cells with
    // it.
    r.margens = QMarginsF(u(38), u(38), u(38), u(38));
    r.fontePadrao = Fonte{QStringLiteral("Times New Roman"), 13};
    // The same option switches the CFOP group on further down, so page filling and grouping are
    // alternatives: one is off whenever the other is on.
    r.completarPagina = !o.agruparCfop;

    // Values other than "2" and "5" leave both flags false, which puts the stub at the top and
    // repeats the bands governed by primeiras on every page.
    const bool canhotoEmbaixo = o.canhoto == QLatin1String("2");
    const bool canhotoCinco = o.canhoto == QLatin1String("5");
    // With the stub at the foot, the pages after the first carry the issuer
    // block, the column titles, the items and the footer only; with "5" the
    // stub, recipient and additional data stop after the second page.
    const auto primeiras = [canhotoEmbaixo, canhotoCinco](int pagina) {
        // On page 2 this is false for "2" and true for "5"; on page 3 it is false for both and
        // true for any other setting. The flags are captured by value because the bands keep the
        // function after this call has returned.
        return canhotoEmbaixo ? pagina == 1 : canhotoCinco ? pagina <= 2
                                                           : true;
    };

    Secao& regra = r.adicionarCabecalhoPagina(QStringLiteral("RLBand4"));
    regra.altura = u(1);
    reta(regra, QStringLiteral("rlnTopo"), 0, 0, kLarguraRetrato, 0);

    Secao& canhotoT = r.adicionarCabecalhoPagina(QStringLiteral("rlbCanhotoT"));
    canhotoT.altura = u(70);
    rotulo(canhotoT, QStringLiteral("rlbErpTop"), 0, 0, kLarguraRetrato, 8, {}, 8, false, Alinhamento::Centro);
    // The stub starts at 8, below the line kept for rlbErpTop, and with its 62 units fills the
    // band's 70.
    const QStringList painel = canhotoRetrato(canhotoT, QString(), 8, nota);
    // With the stub at the foot, this band shrinks to the 8 units of rlbErpTop instead of
    // disappearing. The stub's controls lie below that height, so they have to be hidden as well.
    if (canhotoEmbaixo) {
        canhotoT.altura = u(8);
        for (const QString& n : painel)
            canhotoT.procurar(n)->visivel = false;
        // These controls exist when the note has a seller or an order, hence the null test. The
        // names in painel were created by the call above and need none.
        for (const char* n : {"rlnVendedor", "rlbVendedor", "rlbPedido"})
            if (Controle* x = canhotoT.procurar(QString::fromLatin1(n)))
                x->visivel = false;
    }
    canhotoT.naPagina = primeiras;

    Secao& topoNFe = r.adicionarCabecalhoPagina(QStringLiteral("RLBTopo"));
    topoNFe.altura = u(188);
    topo(topoNFe, nota, q, o, p);

    Secao& dados = r.adicionarCabecalhoPagina(QStringLiteral("rlbDadosNFe"));
    dados.altura = u(324);
    dadosNFeRetrato(dados, nota, q, o);
    dados.naPagina = primeiras;

    Secao& cab = r.adicionarCabecalhoPagina(QStringLiteral("rlbCabItens"));
    // The heading takes the first 10 units and the column titles the other 30, the same figures
    // passed to colunasDeItens below.
    cab.altura = u(40);
    rotulo(cab, QStringLiteral("rlbProdutosTitulo"), 0, 0, 400, 10, QStringLiteral("DADOS DOS PRODUTOS / SERVIÇOS"), 7, true);

    // Discount column by DanfeTpDesc; "0" gives its room to the description.
    QString desconto = QStringLiteral("calcPDesc"), tituloDesconto = QStringLiteral("DESC.");
    const bool semDesconto = o.tipoDesconto == QLatin1String("0");
    // Settings other than "0" to "3" keep the defaults, "DESC." over calcPDesc. The choice touches
    // the title and the source field: the table column is bound to "desconto" in every case, and
    // the source is handed to dadosDosItens at the end.
    if (o.tipoDesconto == QLatin1String("1")) {
        tituloDesconto = QStringLiteral("Desc.(%)");
    } else if (o.tipoDesconto == QLatin1String("2")) {
        tituloDesconto = QStringLiteral("Desc.(R$)");
        desconto = QStringLiteral("calcvDesc");
    } else if (o.tipoDesconto == QLatin1String("3")) {
        tituloDesconto = QStringLiteral("ICMS ST");
        desconto = QStringLiteral("calcVIcmsST");
    }
    using A = Alinhamento;
    // The widths add up to 718. Without the discount column the description grows from 166 to 203,
    // taking exactly the 37 units set free, so the total holds. The last two titles begin with a
    // line break to leave their first line to "ALÍQUOTAS".
    QList<Coluna> colunas{
        {QStringLiteral("rlmCodigo"), QStringLiteral("CÓDIGO"), QStringLiteral("codigo"), 55, A::Esquerda},
        {QStringLiteral("rlmDescricao"), QStringLiteral("DESCRIÇÃO DO PRODUTO / SERVIÇOS"), QStringLiteral("descricao"),
         166 + (semDesconto ? 37.0 : 0.0), A::Esquerda},
        {QStringLiteral("rldbNCM"), QStringLiteral("NCM/SH"), QStringLiteral("NCM"), 45, A::Centro},
        {QStringLiteral("rldbCST"), tituloSituacao(c, q), QStringLiteral("calcCST"), 25, A::Centro},
        {QStringLiteral("rldbCFOP"), QStringLiteral("CFOP"), QStringLiteral("CFOP"), 25, A::Centro},
        {QStringLiteral("rldbUnd"), QStringLiteral("UND"), QStringLiteral("uCom"), 22, A::Centro},
        {QStringLiteral("rldbQtd"), QStringLiteral("QTD"), QStringLiteral("calcqCom"), 45},
        {QStringLiteral("rldbVUnit"), QStringLiteral("VALOR\nUNITÁRIO"), QStringLiteral("calcvUnCom"), 50},
        {QStringLiteral("rldbVTotal"), QStringLiteral("VALOR\nTOTAL"), QStringLiteral("calcvProd"), 50},
        {QStringLiteral("rldbDescItem"), tituloDesconto, QStringLiteral("desconto"), 37},
        {QStringLiteral("rldbBCalc"), QStringLiteral("B. CALC.\nICMS"), QStringLiteral("calcBCalc"), 48},
        {QStringLiteral("rldbVICMS"), QStringLiteral("VALOR\nICMS"), QStringLiteral("calcvICMS"), 45},
        {QStringLiteral("rldbVIPI"), QStringLiteral("VALOR\nIPI"), QStringLiteral("calcvIPI"), 40},
        {QStringLiteral("rldbPICMS"), QStringLiteral("\nICMS"), QStringLiteral("calcpICMS"), 32},
        {QStringLiteral("rldbPIPI"), QStringLiteral("\nIPI"), QStringLiteral("calcpIPI"), 33},
    };
    // 9 is the discount column's position in the list above, counted from zero. A column inserted
    // before it, or a change of order, needs this index adjusted.
    if (semDesconto)
        colunas.removeAt(9);
    Secao& linha = r.detalhe();
    linha.nome = QStringLiteral("RLBand2");
    linha.altura = u(11);
    // Places the titles in cab and the bound values in linha from one list, which keeps both
    // aligned. The title lookups below depend on the names this call creates, so they have to
    // follow it.
    const QList<double> x = colunasDeItens(cab, linha, colunas, 0, 10, 30, 11, 8, kLarguraRetrato);
    cab.procurar(QStringLiteral("rldbCSTTitulo"))->nome = QStringLiteral("rlbCFiscal");
    // The title is missing when the column was removed, and the result of procurar is used without
    // a null test, so the guard is needed.
    if (!semDesconto)
        cab.procurar(QStringLiteral("rldbDescItemTitulo"))->nome = QStringLiteral("rldbDesc");
    // "ALÍQUOTAS" spans the last two columns, over their own titles.
    const double xAliq = x.at(x.size() - 2);
    rotulo(cab, QStringLiteral("rlbAliquotas"), xAliq + 1, 12, kLarguraRetrato - xAliq - 2, 9,
           QStringLiteral("ALÍQUOTAS"), 7, false, A::Centro);
    // The rule under the shared title runs from 653 to 718, the combined 65 units of the two rate
    // columns. Their place is the same with or without the discount column.
    reta(cab, QStringLiteral("rlnAliquotas"), xAliq, 24, kLarguraRetrato, 24);
    // The divider between the two rate columns would cut through the shared title, so its top is
    // lowered to the rule at 24 while its bottom stays put. The stored box is already in the
    // engine's units, hence u().
    cab.procurar(QStringLiteral("rldbPIPIRegraTitulo"))->caixa.setTop(u(24));
    for (const char* n : {"rldbPICMSTitulo", "rldbPIPITitulo"})
        cab.procurar(QString::fromLatin1(n))->fonte.tamanho = 7;
    // Long product codes print in smaller type.
    linha.antesDeImprimir = [](EventoSecao& e) {
        // A band printed without an item has no product code to measure, so the type size is left
        // as it was.
        if (!e.temLinha())
            return;
        Controle* codigo = e.secao.procurar(QStringLiteral("rlmCodigo"));
        // The same control serves row after row, so the normal size has to be set again, or every
        // row after a long code would stay small. Line breaks are not counted: 17 characters print
        // at 8 points, 18 at 5.
        codigo->fonte.tamanho = e.valor(QStringLiteral("codigo")).toString().remove(QLatin1Char('\n')).size() > 17 ? 5 : 8;
    };

    // The group and its total are built either way and come into play when agruparCfop is set, so
    // the lines below need no condition.
    Grupo& grupo = r.adicionarGrupo(QStringLiteral("RLGroup1"), {QStringLiteral("CFOP")});
    grupo.ativo = o.agruparCfop;
    Secao& soma = grupo.rodape();
    soma.nome = QStringLiteral("RLBand10");
    soma.altura = u(18);
    reta(soma, QStringLiteral("rlnTotalizadorEsq"), 0, 0, 0, 18);
    reta(soma, QStringLiteral("rlnTotalizadorDir"), kLarguraRetrato, 0, kLarguraRetrato, 18);
    reta(soma, QStringLiteral("rlnTotalizadorTopo"), 0, 0, kLarguraRetrato, 0);
    rotulo(soma, QStringLiteral("rlbTotalizador"), 380, 3, 240, 12, QStringLiteral("Totalizador (CFOP): "), 8, true, A::Direita);
    // The total adds calcVProdComDesconto, whereas the VALOR TOTAL column prints calcvProd. The
    // two can therefore differ when items carry a discount.
    soma.soma(QStringLiteral("rlbTotalizadorValor"), caixa(620, 3, 95, 12), QStringLiteral("calcVProdComDesconto"), QStringLiteral("#,##0.00"))
        .comFonte(Fonte{QStringLiteral("Times New Roman"), 8, true})
        .alinhado(A::Direita);

    Secao& band3 = r.adicionarRodapePagina(QStringLiteral("RLBand3"));
    band3.altura = u(177);
    adicionaisRetrato(band3, c, o);
    // Shares the page rule with the stub and recipient bands, so all of them drop out on the same
    // pages and leave that room to the items.
    band3.naPagina = primeiras;

    Secao& band5 = r.adicionarRodapePagina(QStringLiteral("RLBand5"));
    band5.altura = u(1);
    reta(band5, QStringLiteral("rlnBase"), 0, 0, kLarguraRetrato, 0);

    Secao& canhotoB = r.adicionarRodapePagina(QStringLiteral("rlbCanhotoB"));
    canhotoB.altura = u(72);
    // The suffix "B" keeps these names apart from those of the stub at the top. The answer is
    // ignored because this stub is shown or hidden as a whole band. Drawn from 6, it ends at 68 of
    // the band's 72 units.
    canhotoRetrato(canhotoB, QStringLiteral("B"), 6, nota);
    canhotoB.visivel = canhotoEmbaixo;
    canhotoB.naPagina = primeiras;

    Secao& erp = r.adicionarRodapePagina(QStringLiteral("rbndERP"));
    erp.altura = u(9);
    reta(erp, QStringLiteral("rlnERP"), 0, 0, kLarguraRetrato, 0);
    rotulo(erp, QStringLiteral("rlbERP"), 0, 1, kLarguraRetrato, 8, {}, 7, false, A::Centro);
    erp.visivel = canhotoEmbaixo;
    // Decided anew at each printing of the band. On the first page the stub stands directly above
    // and no rule is drawn; from the second page on the stub is gone and the rule closes the page.
    erp.antesDeImprimir = [](EventoSecao& e) { e.secao.procurar(QStringLiteral("rlnERP"))->visivel = e.pagina > 1; };

    // Supplies the rows the columns are bound to. The source field for "desconto" goes in here, or
    // an empty name when the table has no such column, so this must agree with the column list
    // built above.
    d.itens = dadosDosItens(nota, false, semDesconto ? QString() : desconto);
    return d;
}

} // namespace lumidoc

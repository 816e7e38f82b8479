// The landscape DANFE: A4 sideways, 1047 units between the margins.
#include "docprint/danfe_relatorio.h"

namespace lumidoc {

using namespace report;
using namespace desenho;

namespace {

constexpr double kLargura = 1047;
constexpr double kLateral = 20; // strip of the vertical side titles

void emitente(Secao& s, const NotaDanfe& nota, const QuadrosDanfe& q, const OpcoesDanfe& o, const CaixaProtocolo& p)
{
    const Registro& c = nota.cabecalho;
    const bool logoLargo = o.larguraLogoJpeg > 250;
    const bool temLogo = !o.logo.isNull();
    s.imagem(QStringLiteral("rliLogoP"), caixa(2, 2, logoLargo ? 455 : 150, 106), o.logo);
    const double xt = temLogo ? 156 : 4, lt = 453 - xt;
    moldura(s, QStringLiteral("rlbEmitenteMolduraP"), 0, 0, 455, 110);
    rotulo(s, QStringLiteral("rlbEmitNomeP"), xt, 6, lt, 18, t(c, "emit_xNome"), 11, true, Alinhamento::Centro);
    rotulo(s, QStringLiteral("rlbEmitLgrP"), xt, 32, lt, 12, t(c, "calcEmit_xLgr"), 9, false, Alinhamento::Centro);
    rotulo(s, QStringLiteral("rlbEmitBairroP"), xt, 46, lt, 12, t(c, "enderEmit_xBairro"), 9, false, Alinhamento::Centro);
    rotulo(s, QStringLiteral("rlbEmitMunP"), xt, 60, lt - 36, 12, t(c, "enderEmit_xMun"), 9, false, Alinhamento::Direita);
    rotulo(s, QStringLiteral("rlbEmitUFP"), xt + lt - 34, 60, 34, 12, QStringLiteral("- ") + t(c, "enderEmit_UF"), 9);
    rotulo(s, QStringLiteral("rlbEmitCEPP"), xt, 74, lt, 12, QStringLiteral("CEP: ") + t(c, "calcEnderEmit_CEP"), 9, false, Alinhamento::Centro);
    rotulo(s, QStringLiteral("rlbEmitFoneP"), xt, 88, lt, 12, QStringLiteral("Fone: ") + t(c, "calcEnderEmit_fone"), 9, false, Alinhamento::Centro);
    if (logoLargo)
        for (const char* n : {"rlbEmitenteMolduraP", "rlbEmitNomeP", "rlbEmitLgrP", "rlbEmitBairroP", "rlbEmitMunP",
                              "rlbEmitUFP", "rlbEmitCEPP", "rlbEmitFoneP"})
            s.procurar(QString::fromLatin1(n))->visivel = false;

    moldura(s, QStringLiteral("rlbTituloMolduraP"), 455, 0, 130, 110);
    rotulo(s, QStringLiteral("rlbDanfeP"), 457, 3, 126, 18, QStringLiteral("DANFE"), 14, true, Alinhamento::Centro);
    rotulo(s, QStringLiteral("rlbDocAux1P"), 457, 22, 126, 10, QStringLiteral("Documento Auxiliar da"), 8, false, Alinhamento::Centro);
    rotulo(s, QStringLiteral("rlbDocAux2P"), 457, 32, 126, 10, QStringLiteral("Nota Fiscal Eletrônica"), 8, false, Alinhamento::Centro);
    rotulo(s, QStringLiteral("rlbEntradaP"), 462, 46, 70, 10, QStringLiteral("0 - ENTRADA"), 8);
    rotulo(s, QStringLiteral("rlbSaidaP"), 462, 57, 70, 10, QStringLiteral("1 - SAIDA"), 8);
    moldura(s, QStringLiteral("rlbTpNFMolduraP"), 550, 47, 20, 20);
    rotulo(s, QStringLiteral("rlbTpNFP"), 551, 49, 18, 16, t(c, "tpNF"), 12, true, Alinhamento::Centro);
    rotulo(s, QStringLiteral("rlbNoP"), 460, 72, 20, 12, QStringLiteral("No:"), 9, true);
    rotulo(s, QStringLiteral("rlbNNFP"), 480, 72, 100, 12, t(c, "calcNNF"), 9, true);
    rotulo(s, QStringLiteral("rlbSerieTituloP"), 460, 84, 30, 12, QStringLiteral("Série:"), 9, true);
    rotulo(s, QStringLiteral("rlbSerieP"), 492, 84, 80, 12, t(c, "serie"), 9, true);
    rotulo(s, QStringLiteral("rlbFolhasP"), 460, 96, 56, 13, QStringLiteral("Folha(s):"), 11, true);
    s.especial(QStringLiteral("rlbPaginasP"), caixa(516, 96, 66, 13), Especial::PaginaDeTotal, QStringLiteral("%p/%P"))
        .comFonte(Fonte{QStringLiteral("Times New Roman"), 11, true});

    // The barcode wide enough to read (see the portrait layout).
    moldura(s, QStringLiteral("rlbChaveMolduraP"), 585, 0, 462, 110);
    s.codigoBarras(QStringLiteral("rlbCodBarrasP"), caixa(666, 4, 300, 42), Simbologia::Code128C).texto = t(c, "calcNfeCodBarras");
    rotulo(s, QStringLiteral("rlbChaveTituloP"), 590, 49, 200, 10, QStringLiteral("Chave de Acesso:"), 7);
    rotulo(s, QStringLiteral("rlbCalcIDP"), 588, 59, 456, 13, t(c, "calcID"), 10, true, Alinhamento::Centro);
    Controle& fsda = s.codigoBarras(QStringLiteral("rlbCodBarrasFSDAP"), caixa(716, 74, 200, 34), Simbologia::Code128C);
    fsda.texto = t(c, "calcBarraFSDA");
    fsda.visivel = q.formularioSeguranca;
    rotulo(s, QStringLiteral("rlbPortal1P"), 588, 80, 456, 11, QStringLiteral("Consulta de autenticidade no portal nacional da NF-e"), 8, false, Alinhamento::Centro)
        .visivel = !q.formularioSeguranca;
    rotulo(s, QStringLiteral("rlbPortal2P"), 588, 92, 456, 11, QStringLiteral("www.nfe.fazenda.gov.br/portal ou no site da Sefaz Autorizadora"), 8, false, Alinhamento::Centro)
        .visivel = !q.formularioSeguranca;

    celula(s, QStringLiteral("rlbNatOpP"), 0, 110, 455, 24, QStringLiteral("NATUREZA DA OPERAÇÃO"), t(c, "natOp"));
    moldura(s, QStringLiteral("rlbInfoMolduraP"), 455, 110, 330, 24);
    CaixaProtocolo protocolo = p;
    const Faixas f = faixasDoDanfe(c, o, protocolo);
    rotulo(s, QStringLiteral("rlbInfoP1"), 457, 111, 326, 12, f.info1, 9, true, Alinhamento::Centro);
    rotulo(s, QStringLiteral("rlbInfoP2"), 457, 122, 326, 11, f.info2, 9, true, Alinhamento::Centro);
    moldura(s, QStringLiteral("rlbProtocoloMolduraP"), 785, 110, 262, 24);
    rotulo(s, QStringLiteral("lblCmp2P"), 787, 111, 258, 9, protocolo.titulo, 6);
    rotulo(s, QStringLiteral("rlbNProtP"), 787, 121, 120, 12, protocolo.linha1, 8, true);
    rotulo(s, QStringLiteral("rlbdhRecbtoP"), 910, 121, 135, 12, protocolo.linha2, 8, false, Alinhamento::Direita);

    celula(s, QStringLiteral("rlbIEP"), 0, 134, 349, 23, QStringLiteral("INSCRIÇÃO ESTADUAL"), t(c, "emit_IE"));
    celula(s, QStringLiteral("rlbIESTP"), 349, 134, 349, 23, QStringLiteral("INSC. EST. SUBST. TRIBUTÁRIO"), {});
    celula(s, QStringLiteral("rlbCNPJP"), 698, 134, 349, 23, QStringLiteral("CNPJ"), t(c, "calcemit_CNPJ"));
}

void tituloLateral(Secao& s, const QString& nome, double y, double a, const QStringList& linhas)
{
    moldura(s, nome + QStringLiteral("Moldura"), 0, y, kLateral, a);
    const double l = kLateral / double(linhas.size());
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        Controle& c = rotulo(s, nome + QString::number(i + 1), l * double(i), y + 1, l, a - 2, linhas[i], 6, true);
        c.vertical = true;
    }
}

struct Caixinha {
    QString nome, titulo, valor;
    double largura;
    Alinhamento alinhamento = Alinhamento::Esquerda;
    bool negrito = false;
};

void linhaDeCaixas(Secao& s, double y, double a, const QList<Caixinha>& caixas)
{
    double x = kLateral;
    for (const Caixinha& c : caixas) {
        Controle& v = celula(s, c.nome, x, y, c.largura, a, c.titulo, c.valor, c.alinhamento, 8);
        v.fonte.negrito = c.negrito;
        x += c.largura;
    }
}

void dadosNFe(Secao& s, const NotaDanfe& nota, const QuadrosDanfe& q)
{
    const Registro& c = nota.cabecalho;
    using A = Alinhamento;
    const bool saida = t(c, "tpNF") == QLatin1String("1");
    tituloLateral(s, QStringLiteral("rlbLateralDest"), 0, 72, {QStringLiteral("DESTINATARIO"), QStringLiteral("OU REMETENTE")});
    linhaDeCaixas(s, 0, 24,
                  {{QStringLiteral("rlbDestNomeP"), QStringLiteral("NOME RAZÃO SOCIAL"), t(c, "dest_xNome"), 580},
                   {QStringLiteral("rlbDestCNPJP"), QStringLiteral("CNPJ/CPF"), t(c, "calcdest_CNPJ"), 200, A::Centro},
                   {QStringLiteral("rlbDataEmissaoP"), QStringLiteral("DATA EMISSÃO"), t(c, "calcdEmi"), 247, A::Centro}});
    linhaDeCaixas(s, 24, 24,
                  {{QStringLiteral("rlbDestEnderecoP"), QStringLiteral("ENDEREÇO"), t(c, "calcEndNumComp"), 480},
                   {QStringLiteral("rlbDestBairroP"), QStringLiteral("BAIRRO/DISTRITO"), t(c, "enderDest_xBairro"), 200},
                   {QStringLiteral("rlbDestCEPP"), QStringLiteral("CEP"), t(c, "calcEnderDest_CEP"), 100, A::Centro},
                   {QStringLiteral("rlbDataSaidaP"), saida ? QStringLiteral("DATA DA SAIDA") : QStringLiteral("DATA DA ENTRADA"),
                    t(c, "calcdSaiEnt"), 247, A::Centro}});
    s.procurar(QStringLiteral("rlbDataSaidaPTitulo"))->nome = QStringLiteral("rLblTipoData2");
    linhaDeCaixas(s, 48, 24,
                  {{QStringLiteral("rlbDestMunP"), QStringLiteral("MUNICÍPIO"), t(c, "enderDest_xMun"), 400},
                   {QStringLiteral("rlbDestFoneP"), QStringLiteral("FONE / FAX"), t(c, "calcEnderDestFone"), 180, A::Centro},
                   {QStringLiteral("rlbDestUFP"), QStringLiteral("UF"), t(c, "enderDest_UF"), 40, A::Centro},
                   {QStringLiteral("rlbDestIEP"), QStringLiteral("INSCRIÇÃO ESTADUAL"), t(c, "dest_IE"), 160, A::Centro},
                   {QStringLiteral("rlbHoraSaidaP"), saida ? QStringLiteral("HORADA SAIDA") : QStringLiteral("HORA DA ENTRADA"),
                    t(c, "dhSaiEnt"), 247, A::Centro}});
    s.procurar(QStringLiteral("rlbHoraSaidaPTitulo"))->nome = QStringLiteral("rLblTipoHora2");

    tituloLateral(s, QStringLiteral("rlbLateralFatura"), 74, 34, {QStringLiteral("FATURA")});
    moldura(s, QStringLiteral("rlbFaturaMolduraP"), kLateral, 74, kLargura - kLateral, 34);
    memo(s, QStringLiteral("rlmDuplicatas"), kLateral + 5, 76, 1017, 30, t(c, "calcDuplicatas"), 8);

    tituloLateral(s, QStringLiteral("rlbLateralCalculo"), 110, 48, {QStringLiteral("CALCULO"), QStringLiteral("IMPOSTO")});
    const double l = (kLargura - kLateral) / 7;
    linhaDeCaixas(s, 110, 24,
                  {{QStringLiteral("rlbvBCP"), QStringLiteral("BASE DE CÁLCULO DO ICMS"), t(c, "calcvBC"), l, A::Direita},
                   {QStringLiteral("rlbvICMSP"), QStringLiteral("VALOR DO ICMS"), t(c, "calcvICMS"), l, A::Direita},
                   {QStringLiteral("rlbvBCSTP"), QStringLiteral("BASE DE CÁLC. DO ICMS SUBSTITUIÇÃO"), t(c, "calcvBCST"), l, A::Direita},
                   {QStringLiteral("rlbvSTP"), QStringLiteral("VALOR DO ICMS SUBSTITUIÇÃO"), t(c, "calcvST"), l, A::Direita},
                   {QStringLiteral("rlbvIPIP"), QStringLiteral("VALOR IPI"), t(c, "calcvIPI"), l, A::Direita},
                   {QStringLiteral("rlbvTotTribP"), QStringLiteral("VALOR APROX. TRIBUTOS"), t(c, "calcVlAproxTrib"), l, A::Direita},
                   {QStringLiteral("rlbvProdP"), QStringLiteral("VALOR TOTAL DOS PRODUTOS"), t(c, "calcvProd"), l, A::Direita}});
    linhaDeCaixas(s, 134, 24,
                  {{QStringLiteral("rlbvFreteP"), QStringLiteral("VALOR DO FRETE"), t(c, "calcvFrete"), l, A::Direita},
                   {QStringLiteral("rlbvSegP"), QStringLiteral("VALOR DO SEGURO"), t(c, "calcvSeg"), l, A::Direita},
                   {QStringLiteral("rlbvDescP"), QStringLiteral("DESCONTO"), t(c, "calcvDesc"), l, A::Direita},
                   {QStringLiteral("rlbvOutroP"), QStringLiteral("OUTRAS DESPESAS ACESSÓRIAS"), t(c, "calcvOutro"), l, A::Direita},
                   {QStringLiteral("rlbvPISP"), QStringLiteral("Valor do PIS"), t(c, "calcPis"), l, A::Direita},
                   {QStringLiteral("rlbvCOFINSP"), QStringLiteral("Valor do COFINS"), t(c, "calcCofins"), l, A::Direita},
                   {QStringLiteral("rlbvNFP"), QStringLiteral("VALOR TOTAL DA NOTA"), t(c, "calcvNF"), l, A::Direita, true}});

    tituloLateral(s, QStringLiteral("rlbLateralTransp"), 160, 71, {QStringLiteral("TRANSPORTADORA"), QStringLiteral("VOLUME(S)")});
    linhaDeCaixas(s, 160, 23.6,
                  {{QStringLiteral("rlbTranspNomeP"), QStringLiteral("RAZÃO SOCIAL"), t(c, "xNome"), 360},
                   {QStringLiteral("rlbModFreteP"), QStringLiteral("FRETE POR CONTA"), t(c, "calcModFrete"), 140, A::Centro},
                   {QStringLiteral("rlbRNTCP"), QStringLiteral("CÓDIGO ANTT"), t(c, "RNTC"), 120, A::Centro},
                   {QStringLiteral("rlbPlacaP"), QStringLiteral("PLACA VEÍCULO"), t(c, "placa"), 110, A::Centro},
                   {QStringLiteral("rlbPlacaUFP"), QStringLiteral("UF"), t(c, "veicTransp_UF"), 40, A::Centro},
                   {QStringLiteral("rlbTranspCNPJP"), QStringLiteral("CNPJ/CPF"), t(c, "calcTranspCPF_CNPJ"), 257, A::Centro}});
    linhaDeCaixas(s, 183.6, 23.6,
                  {{QStringLiteral("rlbTranspEnderP"), QStringLiteral("ENDEREÇO"), t(c, "xEnder"), 460},
                   {QStringLiteral("rlbTranspMunP"), QStringLiteral("MUNICÍPIO"), t(c, "transporta_xMun"), 270},
                   {QStringLiteral("rlbTranspUFP"), QStringLiteral("UF"), t(c, "transporta_UF"), 40, A::Centro},
                   {QStringLiteral("rlbTranspIEP"), QStringLiteral("INSCRIÇÃO ESTADUAL"), t(c, "IE"), 257, A::Centro}});
    linhaDeCaixas(s, 207.2, 23.6,
                  {{QStringLiteral("rlbQVolP"), QStringLiteral("QUANTIDADE"), q.quantidade, 120, A::Direita},
                   {QStringLiteral("rlbEspP"), QStringLiteral("ESPÉCIE"), q.especie, 200},
                   {QStringLiteral("rlbMarcaP"), QStringLiteral("MARCA"), q.marca, 200},
                   {QStringLiteral("rlbNVolP"), QStringLiteral("NUMERAÇÃO"), q.numero, 170},
                   {QStringLiteral("rlbPesoBP"), QStringLiteral("PESO BRUTO (KG):"), q.pesoBruto, 168, A::Direita},
                   {QStringLiteral("rlbPesoLP"), QStringLiteral("PESO LÍQUIDO (KG):"), q.pesoLiquido, 169, A::Direita}});
}

void adicionais(Secao& s, const Registro& c, const OpcoesDanfe& o)
{
    rotulo(s, QStringLiteral("rlbISSQNTituloP"), 0, 0, 400, 10, QStringLiteral("CÁLCULO DO ISSQN"), 7, true);
    const double l = kLargura / 4;
    celula(s, QStringLiteral("rlbIMP"), 0, 10, l, 28, QStringLiteral("INSCRIÇÃO MUNICIPAL"), t(c, "IM"));
    celula(s, QStringLiteral("rlbVServP"), l, 10, l, 28, QStringLiteral("VALOR TOTAL DOS SERVIÇOS"), t(c, "calcVServ"), Alinhamento::Direita);
    celula(s, QStringLiteral("rlbISSvBCP"), 2 * l, 10, l, 28, QStringLiteral("BASE DE CÁLCULO DO ISSQN"), t(c, "calcISSvBC"), Alinhamento::Direita);
    celula(s, QStringLiteral("rlbVISSP"), 3 * l, 10, l, 28, QStringLiteral("VALOR DO ISSQN"), t(c, "calcVISS"), Alinhamento::Direita);
    rotulo(s, QStringLiteral("rlbAdicionaisTituloP"), 0, 40, 400, 10, QStringLiteral("DADOS ADICIONAIS"), 7, true);
    moldura(s, QStringLiteral("rlbInfCplMolduraP"), 0, 50, 705, 67);
    rotulo(s, QStringLiteral("rlbInfCplTituloP"), 2, 51, 400, 9, QStringLiteral("INFORMAÇÕES COMPLEMENTARES"), 6);
    memo(s, QStringLiteral("rlmInfCplP"), 4, 60, 697, 56, t(c, "calcInfCpl"), o.tamanhoObservacoes);
    moldura(s, QStringLiteral("rlbFiscoMolduraP"), 705, 50, 342, 67);
    rotulo(s, QStringLiteral("rlbFiscoTituloP"), 707, 51, 338, 9, QStringLiteral("INF. COMPLEMENTARES DE INTERESSE DO FISCO"), 6);
    memo(s, QStringLiteral("rlmInfAdFiscoP"), 710, 60, 333, 56, t(c, "infAdFisco"), 7);
}

void canhoto(Secao& s, const NotaDanfe& nota)
{
    const Registro& c = nota.cabecalho;
    const VendedorPedido vp = vendedorPedido(nota);
    moldura(s, QStringLiteral("rlbCanhotoMolduraP"), 0, 4, 880, 66);
    rotulo(s, QStringLiteral("rlbRecebemosP"), 3, 6, 874, 11,
           QStringLiteral("RECEBEMOS DE '") + t(c, "emit_xNome") + QStringLiteral("' OS PRODUTO(S) CONSTANTES DA NOTA FISCAL INDICADA AO LADO"), 7);
    reta(s, QStringLiteral("rlnCanhotoMeioP"), 0, 20, 880, 20);
    celula(s, QStringLiteral("rlbDataRecebimentoP"), 0, 20, 180, 50, QStringLiteral("DATA DE RECEBIMENTO"), {});
    celula(s, QStringLiteral("rlbAssinaturaP"), 180, 20, vp.vazios() ? 700 : 520, 50, QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"), {});
    if (!vp.vazios()) {
        reta(s, QStringLiteral("rlnVendedorP"), 700, 20, 700, 70);
        rotulo(s, QStringLiteral("rlbVendedorP"), 703, 28, 175, 11, QStringLiteral("Vendedor: ") + vp.vendedor, 7);
        rotulo(s, QStringLiteral("rlbPedidoP"), 703, 46, 175, 11, QStringLiteral("Pedido: ") + vp.pedido, 7);
    }
    moldura(s, QStringLiteral("rlbCanhotoNumeroP"), 880, 4, 167, 66);
    rotulo(s, QStringLiteral("rlbCanhotoNFeP"), 882, 7, 163, 16, QStringLiteral("NF-e"), 12, true, Alinhamento::Centro);
    rotulo(s, QStringLiteral("rlbCanhotoNP"), 888, 28, 20, 12, QStringLiteral("N:"), 9, true);
    rotulo(s, QStringLiteral("rlbCanhotoNNFP"), 910, 28, 130, 12, t(c, "calcNNF"), 9, true);
    rotulo(s, QStringLiteral("rlbCanhotoSerieP"), 888, 46, 40, 12, QStringLiteral("SÉRIE:"), 9, true);
    rotulo(s, QStringLiteral("rlbCanhotoSerieValorP"), 930, 46, 110, 12, t(c, "serie"), 9, true);
}

} // namespace

DanfeMontado montarDanfePaisagem(const NotaDanfe& nota, const QuadrosDanfe& q, const OpcoesDanfe& o, const CaixaProtocolo& p)
{
    DanfeMontado d;
    d.relatorio = std::make_unique<Relatorio>();
    Relatorio& r = *d.relatorio;
    const Registro& c = nota.cabecalho;
    r.titulo = QStringLiteral("DANFE ") + t(c, "calcNNF");
    r.orientacao = Orientacao::Paisagem;
    r.margens = QMarginsF(u(38), u(38), u(38), u(38));
    r.fontePadrao = Fonte{QStringLiteral("Times New Roman"), 13};
    r.completarPagina = true;
    // Pages after the first: the issuer block, the column titles, the items
    // and the footer line.
    const auto primeira = [](int pagina) { return pagina == 1; };

    Secao& band9 = r.adicionarCabecalhoPagina(QStringLiteral("RLBand9"));
    band9.altura = u(157);
    emitente(band9, nota, q, o, p);
    Secao& band7 = r.adicionarCabecalhoPagina(QStringLiteral("RLBand7"));
    band7.altura = u(1);
    reta(band7, QStringLiteral("rlnTopoP"), 0, 0, kLargura, 0);
    Secao& dados = r.adicionarCabecalhoPagina(QStringLiteral("rlbDadosNFe2"));
    dados.altura = u(231);
    dadosNFe(dados, nota, q);
    dados.naPagina = primeira;

    Secao& band11 = r.adicionarCabecalhoPagina(QStringLiteral("RLBand11"));
    band11.altura = u(40);
    rotulo(band11, QStringLiteral("rlbProdutosTituloP"), 0, 0, 400, 10, QStringLiteral("DADOS DO PRODUTO/SERVIÇOS"), 7, true);
    QString desconto = QStringLiteral("calcvDesc"), tituloDesconto = QStringLiteral("DESC.(R$)");
    const bool semDesconto = o.tipoDesconto == QLatin1String("0");
    if (o.tipoDesconto == QLatin1String("1")) {
        tituloDesconto = QStringLiteral("Desc.(%)");
        desconto = QStringLiteral("calcPDesc");
    } else if (o.tipoDesconto == QLatin1String("2")) {
        tituloDesconto = QStringLiteral("Desc.(R$)");
    }
    const QString crt = t(c, "CRT");
    const QString situacao = crt.isEmpty() ? QStringLiteral("CST") : crt == QLatin1String("1") ? QStringLiteral("CSOSN")
                                                                                               : QStringLiteral("CST");
    using A = Alinhamento;
    QList<Coluna> colunas{
        {QStringLiteral("rlmCodigoP"), QStringLiteral("CÓDIGO\nPRODUTO"), QStringLiteral("codigo"), 86, A::Esquerda},
        {QStringLiteral("rlmDescricaoP"), QStringLiteral("DESCRIÇÃO DO PRODUTO / SERVIÇOS"), QStringLiteral("descricao"), 233, A::Esquerda},
        {QStringLiteral("rldbNCMP"), QStringLiteral("NCM/SH"), QStringLiteral("NCM"), 48, A::Centro},
        {QStringLiteral("rldbCSTP"), situacao, QStringLiteral("calcCST"), 30, A::Centro},
        {QStringLiteral("rldbCFOPP"), QStringLiteral("CFOP"), QStringLiteral("CFOP"), 30, A::Centro},
        {QStringLiteral("rldbUndP"), QStringLiteral("UND"), QStringLiteral("uCom"), 24, A::Centro},
        {QStringLiteral("rldbQtdP"), QStringLiteral("QTD"), QStringLiteral("calcqCom"), 55},
        {QStringLiteral("rldbVUnitP"), QStringLiteral("VALOR\nUNITÁRIO"), QStringLiteral("calcvUnCom"), 70 + (semDesconto ? 40.0 : 0.0)},
        {QStringLiteral("rldbVTotalP"), QStringLiteral("VALOR\nTOTAL"), QStringLiteral("calcvProd"), 55},
        {QStringLiteral("rldbDescP"), tituloDesconto, QStringLiteral("desconto"), 40},
        {QStringLiteral("rldbBCalcP"), QStringLiteral("BS. CALC\nICMS"), QStringLiteral("calcBCalc"), 42},
        {QStringLiteral("rldbVICMSP"), QStringLiteral("VALOR\nICMS"), QStringLiteral("calcvICMS"), 38},
        {QStringLiteral("rldbBCalcSTP"), QStringLiteral("BS.CALC.\nICMS ST"), QStringLiteral("calcBsCalcIcmsST"), 38},
        {QStringLiteral("rldbVSTP"), QStringLiteral("VALOR\nICMS ST"), QStringLiteral("calcVIcmsST"), 36},
        {QStringLiteral("rldbPisP"), QStringLiteral("VALOR\nPIS"), QStringLiteral("calcPis"), 32},
        {QStringLiteral("rldbCofinsP"), QStringLiteral("VALOR\nCOFINS"), QStringLiteral("calcCofins"), 32},
        {QStringLiteral("rldbVIPIP"), QStringLiteral("VALOR\nIPI"), QStringLiteral("calcvIPI"), 32},
        {QStringLiteral("rldbVODCP"), QStringLiteral("VALOR\nO.D.C"), QStringLiteral("calcVODC"), 30},
        {QStringLiteral("rldbPICMSP"), QStringLiteral("\nICMS"), QStringLiteral("calcpICMS"), 26},
        {QStringLiteral("rldbPIPIP"), QStringLiteral("\nIPI"), QStringLiteral("calcpIPI"), 26},
        {QStringLiteral("rldbVTotTribP"), QStringLiteral("VL APRX\nTRIBUTOS"), QStringLiteral("calcVTotTrib"), 44},
    };
    if (semDesconto)
        colunas.removeAt(9);
    Secao& linha = r.detalhe();
    linha.nome = QStringLiteral("RLBand6");
    linha.altura = u(14);
    const QList<double> x = colunasDeItens(band11, linha, colunas, 0, 10, 30, 14, 7, kLargura);
    band11.procurar(QStringLiteral("rldbCSTPTitulo"))->nome = QStringLiteral("RLLabel179");
    if (!semDesconto)
        band11.procurar(QStringLiteral("rldbDescPTitulo"))->nome = QStringLiteral("RLLabel110");
    const double xAliq = x.at(x.size() - 3);
    rotulo(band11, QStringLiteral("rlbAliquotasP"), xAliq + 1, 12, 50, 9, QStringLiteral("ALÍQUOTAS"), 6, false, A::Centro);
    reta(band11, QStringLiteral("rlnAliquotasP"), xAliq, 24, xAliq + 52, 24);
    band11.procurar(QStringLiteral("rldbPIPIPRegraTitulo"))->caixa.setTop(u(24));

    Secao& band1 = r.adicionarRodapePagina(QStringLiteral("RLBand1"));
    band1.altura = u(117);
    adicionais(band1, c, o);
    band1.naPagina = primeira;
    Secao& stub = r.adicionarRodapePagina(QStringLiteral("rlbCanhoto2"));
    stub.altura = u(72);
    canhoto(stub, nota);
    stub.naPagina = primeira;
    Secao& band8 = r.adicionarRodapePagina(QStringLiteral("RLBand8"));
    band8.altura = u(1);
    reta(band8, QStringLiteral("rlnBaseP"), 0, 0, kLargura, 0);
    Secao& band13 = r.adicionarRodapePagina(QStringLiteral("RLBand13"));
    band13.altura = u(8);
    rotulo(band13, QStringLiteral("rlbRodapeP"), 0, 0, kLargura, 8, {}, 7, false, A::Centro);

    d.itens = dadosDosItens(nota, true, semDesconto ? QString() : desconto);
    return d;
}

} // namespace lumidoc

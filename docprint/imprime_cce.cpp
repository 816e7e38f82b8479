#include "docprint/imprime_cce.h"

#include "docprint/configuracao.h"
#include "docprint/danfe_relatorio.h"
#include "docprint/erro.h"
#include "platform/arquivos/caminhos.h"
#include "platform/nfe/xml_seguro.h"
#include "platform/report/erro.h"
#include "platform/report/imagem.h"
#include "platform/report/saidas.h"

#include <QFileInfo>
#include <libxml/tree.h>

namespace lumidoc {

using namespace report;
using namespace desenho;

namespace {

constexpr double kLarguraCce = 718;

QString nomeLocalCce(const xmlNode* n) { return QString::fromUtf8(reinterpret_cast<const char*>(n->name)); }

const xmlNode* procurar(const xmlNode* pai, const char* nome)
{
    for (const xmlNode* n = pai ? pai->children : nullptr; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        if (nomeLocalCce(n) == QLatin1String(nome)) return n;
        if (const xmlNode* d = procurar(n, nome)) return d;
    }
    return nullptr;
}

QString textoCce(const xmlNode* pai, const char* nome, int tamanho)
{
    const xmlNode* n = procurar(pai, nome);
    if (!n) return {};
    xmlChar* c = xmlNodeGetContent(n);
    const QString t = QString::fromUtf8(reinterpret_cast<const char*>(c)).trimmed();
    xmlFree(c);
    return t.left(tamanho);
}

QString dataHoraEvento(const QString& dh)
{
    if (dh.size() < 19) return {};
    return dh.mid(8, 2) + u'/' + dh.mid(5, 2) + u'/' + dh.left(4) + QStringLiteral("  ") + dh.mid(11, 2) + u':'
           + dh.mid(14, 2) + u':' + dh.mid(17, 2);
}

QString escolherXmlCce(const QString& xml, const registro::Registro& registro)
{
    if (!xml.trimmed().isEmpty()) return xml;
    const QString pasta = ReadNfeSetting(registro, QStringLiteral("PathPrincipal"), QStringLiteral("c:\\nfe-app"));
    return ui::dialogos().escolherArquivoAbrir(QStringLiteral("Selecionar CC-e"),
                                               arquivos::juntarCaminho(pasta, QStringLiteral("nfe")),
                                               QStringLiteral("Arquivos XML (*.xml)"));
}

// The units of the layout's type turned into points (96 per inch).
double pt(double unidades) { return unidades * 0.75; }

} // namespace

QString statusCCe(const QString& cStat)
{
    if (cStat == QLatin1String("128")) return QStringLiteral("Lote de Evento Processado");
    if (cStat == QLatin1String("135")) return QStringLiteral("Evento registrado e vinculado a NF-e");
    if (cStat == QLatin1String("136")) return QStringLiteral("Evento registrado, mas não vinculado a NF-e");
    return {};
}

bool lerRegistroCCe(const QString& arquivo, RegistroCCe& r, QString* erro)
{
    const nfeservice::DocumentoXml doc = nfeservice::lerArquivoXmlSeguro(arquivo, erro);
    if (!doc) return false;
    const xmlNode* raiz = xmlDocGetRootElement(doc.get());
    // The letter as sent, and the authority's answer: only the answer holds the
    // event's protocol (an NF-e file has the authorisation's, which is no event's).
    const xmlNode* evento = procurar(raiz, "evento");
    const xmlNode* retorno = procurar(raiz, "retEvento");
    const xmlNode* fonte = evento ? evento : retorno;
    r.chNFe = textoCce(fonte, "chNFe", 44);
    r.tpAmb = textoCce(fonte, "tpAmb", 1);
    r.nSeqEvento = textoCce(fonte, "nSeqEvento", 2);
    r.xCorrecao = textoCce(evento, "xCorrecao", 1000);
    r.cStat = textoCce(retorno, "cStat", 3);
    r.dhRegEvento = textoCce(retorno, "dhRegEvento", 25);
    r.nProt = textoCce(retorno, "nProt", 15);
    r.calcModelo = r.chNFe.mid(20, 2);
    r.calcSerie = r.chNFe.mid(22, 3);
    r.calcNumNFe = r.chNFe.mid(25, 9);
    r.calcdhEvento = dataHoraEvento(r.dhRegEvento);
    r.calcStatus = statusCCe(r.cStat);
    return true;
}

namespace {

// A cell whose title prints at the letter's 13 units, as its value does.
void celulaCce(Secao& s, const QString& nome, double x, double y, double l, double a, const QString& titulo,
               const QString& valor)
{
    s.celula(nome, caixa(x, y, l, a), titulo, valor, pt(13), pt(13));
    for (const QString& parte : {nome + QStringLiteral("Titulo"), nome})
        s.procurar(parte)->fonte.nome = QStringLiteral("Times New Roman");
}

} // namespace

Documento montarCCe(const RegistroCCe& c, const QImage& logo, bool pdf)
{
    Relatorio r;
    r.titulo = QStringLiteral("CC-e ") + c.calcNumNFe;
    r.orientacao = Orientacao::Retrato;
    r.margens = QMarginsF(u(38), u(38), u(38), u(38));
    r.fontePadrao = Fonte{QStringLiteral("Times New Roman"), pt(13)};

    Secao& topo = r.adicionarCabecalhoPagina(QStringLiteral("RLBand1"));
    topo.altura = u(170);
    moldura(topo, QStringLiteral("RLBand1Moldura"), 0, 0, kLarguraCce, 170);
    if (!logo.isNull()) topo.imagem(QStringLiteral("rliLogo"), caixa(4, 4, 170, 162), logo);
    rotulo(topo, QStringLiteral("rlbTitulo"), 180, 6, 534, 36, QStringLiteral("Carta de Correção Eletrônica"), pt(29),
           true, Alinhamento::Centro);
    rotulo(topo, QStringLiteral("rlbChaveTitulo"), 180, 48, 534, 16,
           QStringLiteral("Chave de Acesso da NF-e: ") + c.chNFe, pt(13));
    Controle& barras =
        topo.codigoBarras(QStringLiteral("rlbBarras"), caixa(180, 68, 534, 50), Simbologia::Interleaved2de5);
    barras.texto = c.chNFe;
    celulaCce(topo, QStringLiteral("rlbModelo"), 180, 124, 100, 40, QStringLiteral("Modelo:"), c.calcModelo);
    celulaCce(topo, QStringLiteral("rlbSerie"), 280, 124, 120, 40, QStringLiteral("Série: "), c.calcSerie);
    celulaCce(topo, QStringLiteral("rlbNumero"), 400, 124, 318, 40, QStringLiteral("Número da NF-e: "), c.calcNumNFe);

    Secao& homologacao = r.adicionarCabecalhoPagina(QStringLiteral("rlbHomologacao"));
    homologacao.altura = u(109);
    homologacao.visivel = c.tpAmb == QLatin1String("2");
    moldura(homologacao, QStringLiteral("rlbHomologacaoMoldura"), 0, 0, kLarguraCce, 109);
    Controle& h = homologacao.rotulo(QStringLiteral("rlbHomologacaoTexto"), caixa(0, 20, kLarguraCce, 70),
                                     QStringLiteral("HOMOLOGAÇÃO"));
    h.fonte = Fonte{QStringLiteral("Arial"), pt(48), true};
    h.cor = QColor(128, 128, 128);
    h.alinhamento = Alinhamento::Centro;

    // The section titles stand 3 units higher in the PDF.
    const double s = pdf ? -3 : 0;
    Secao& corpo = r.detalhe();
    corpo.nome = QStringLiteral("RLBand2");
    corpo.altura = u(564);
    rotulo(corpo, QStringLiteral("rlbCondicoesTitulo"), 0, 6 + s, kLarguraCce, 20, QStringLiteral("Condições de Uso:"),
           pt(16), true);
    moldura(corpo, QStringLiteral("rlbCondicoesMoldura"), 0, 28, kLarguraCce, 120);
    memo(corpo, QStringLiteral("rlbCondicoes"), 4, 30, kLarguraCce - 8, 116,
         QStringLiteral(
             "A Carta de Correção é disciplinada pelo § 1º-A do art. 7º do Convênio S/N, de 15 de dezembro de "
             "1970 e pode ser utilizada para regularização de erro ocorrido na emissão de documento fiscal, "
             "desde que o erro não esteja relacionado com: I - as variáveis que determinam o valor do imposto "
             "tais como: base de cálculo, alíquota, diferença de preço, quantidade, valor da operação ou da "
             "prestação; II - a correção de dados cadastrais que implique mudança do remetente ou do "
             "destinatário; III - a data de emissão ou de saída."),
         pt(15));
    rotulo(corpo, QStringLiteral("rlbDadosTitulo"), 0, 156 + s, kLarguraCce, 20, QStringLiteral("Dados da Correção: "),
           pt(16), true);
    celulaCce(corpo, QStringLiteral("rlbSequencial"), 0, 178, 120, 40, QStringLiteral("Sequencial:"), c.nSeqEvento);
    celulaCce(corpo, QStringLiteral("rlbStatus"), 120, 178, 150, 40, QStringLiteral("Status Resposta: "), c.cStat);
    celulaCce(corpo, QStringLiteral("rlbDataHora"), 270, 178, 228, 40, QStringLiteral("Data/Hora Evento: "),
              c.calcdhEvento);
    celulaCce(corpo, QStringLiteral("rlbProtocolo"), 498, 178, 220, 40, QStringLiteral("Protocolo: "), c.nProt);
    rotulo(corpo, QStringLiteral("rlbSolicitacaoTitulo"), 0, 226 + s, kLarguraCce, 20,
           QStringLiteral("Status da Solicitação: "), pt(16), true);
    moldura(corpo, QStringLiteral("rlbStatusMoldura"), 0, 248, kLarguraCce, 26);
    rotulo(corpo, QStringLiteral("rlbcalcStatus"), 4, 252, kLarguraCce - 8, 20, c.calcStatus, pt(13));
    rotulo(corpo, QStringLiteral("rlbCorrecaoTitulo"), 0, 282 + s, kLarguraCce, 20,
           QStringLiteral("Correção Solicitada:"), pt(16), true);
    moldura(corpo, QStringLiteral("rlbCorrecaoMoldura"), 0, 304, kLarguraCce, 180).acompanhaAltura = true;
    memo(corpo, QStringLiteral("rlbxCorrecao"), 4, 306, kLarguraCce - 8, 176, c.xCorrecao, pt(15)).cresce = true;
    // The observation follows the correction's frame down when a long letter grows it.
    rotulo(corpo, QStringLiteral("rlbObservacaoTitulo"), 0, 492 + s, kLarguraCce, 20, QStringLiteral("Observação: "),
           pt(16), true)
        .desce = true;
    moldura(corpo, QStringLiteral("rlbObservacaoMoldura"), 0, 514, kLarguraCce, 30).desce = true;
    rotulo(corpo, QStringLiteral("rlbObservacao"), 4, 520, kLarguraCce - 8, 20,
           QStringLiteral("A carta  de correção mais recente substitui as anteriores."), pt(15))
        .desce = true;

    Secao& erp = r.rodapePagina();
    erp.nome = QStringLiteral("rbndERP");
    erp.altura = u(12);
    reta(erp, QStringLiteral("rlnERP"), 0, 0, kLarguraCce, 0);
    rotulo(erp, QStringLiteral("rlbERP"), 0, 2, kLarguraCce, 9, QString(), pt(7), false, Alinhamento::Centro);

    Dados linha{QStringList{QStringLiteral("chNFe")}};
    linha.acrescentar({c.chNFe});
    return r.gerar(linha);
}

namespace {

bool executarCce(const PedidoCCe& pedido, const registro::Registro& registro, SaidaImpressao& saida)
{
    const QString xml = escolherXmlCce(pedido.xml, registro);
    if (xml.trimmed().isEmpty() || !QFileInfo(xml).isFile()) {
        ShowMessageDialog(QStringLiteral("CC-e inexistente!\r") + xml);
        return false;
    }
    QImage logo;
    const QString arquivoLogo = ReadNfeSetting(registro, QStringLiteral("CCeLogo"), QString());
    if (!arquivoLogo.trimmed().isEmpty()) {
        const QString arquivo = arquivos::normalizarCaminho(arquivoLogo);
        logo = QFileInfo(arquivo).isFile() ? report::carregarImagem(arquivo) : QImage();
        if (logo.isNull()) throw ErroLumidoc(QStringLiteral("Não foi possível ler o logotipo: ") + arquivoLogo);
    }
    RegistroCCe c;
    QString erro;
    if (!lerRegistroCCe(xml, c, &erro))
        throw ErroLumidoc(QStringLiteral("Não foi possível ler o arquivo XML da CC-e:\r") + erro);
    if (c.nProt.isEmpty()) {
        ShowMessageDialog(QStringLiteral("Protocolo de evento não localizado no arquivo XML.\rVerifique se o arquivo "
                                         "escolhido para impressão é o Arquivo de Evento de Distribuição."));
        return false;
    }
    switch (pedido.tipoSaida) {
    case kSaidaImpressora:
        // Unlike the DANFE, the letter asks for the printer first.
        saida.imprimirComDialogo(montarCCe(c, logo, false));
        return true;
    case kSaidaVisualizacao: saida.visualizar(montarCCe(c, logo, false)); return true;
    case kSaidaPdf: {
        QString destino = pedido.pdf.value_or(QString());
        if (!pedido.pdf) {
            destino = ui::dialogos().escolherArquivoSalvar(QStringLiteral("Salvar CC-e em PDF"), xml,
                                                           QStringLiteral("Arquivos PDF (*.pdf)"));
            if (destino.isEmpty()) return true;
            if (QFileInfo(destino).suffix().isEmpty()) destino += QStringLiteral(".pdf");
        }
        if (QFileInfo(destino).absoluteFilePath() == QFileInfo(xml).absoluteFilePath()) {
            ShowMessageDialog(QStringLiteral("O arquivo PDF não pode ser o próprio arquivo da CC-e!\r") + destino);
            return false;
        }
        report::salvarPdf(montarCCe(c, logo, true), destino);
        return true;
    }
    default: return true;
    }
}

} // namespace

bool ImprimeCCe(const PedidoCCe& pedido, const registro::Registro& registro, SaidaImpressao& saida)
{
    QString falha;
    try {
        return executarCce(pedido, registro, saida);
    } catch (const ErroLumidoc& e) {
        falha = e.descricao();
    } catch (const report::ErroRelatorio& e) {
        falha = e.descricao();
    } catch (const std::exception& e) {
        falha = QString::fromLocal8Bit(e.what());
    }
    try {
        ShowMessageDialog(QStringLiteral("Ocorreu um erro inesperado!\r") + falha);
    } catch (...) {
        // A dialog that cannot be shown must not turn the failure into a crash.
    }
    return false;
}

} // namespace lumidoc

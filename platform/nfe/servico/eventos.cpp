#include "platform/nfe/servico/eventos.h"

#include "platform/arquivos/caminhos.h"
#include "platform/nfe/servico/procnfe.h"
#include "platform/nfe/servico/respostas.h"
#include "platform/nfe/servico/servico.h"
#include "platform/nfe/servico/soap.h"
#include "platform/nfe/servico/xml_documento.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <libxml/tree.h>

namespace sefaz {

namespace {

QByteArray el(const char* nome, const QString& valor)
{
    return "<" + QByteArray(nome) + ">" + escaparXml(valor).toUtf8() + "</" + nome + ">";
}

QString filho(_xmlNode* pai, const char* nome)
{
    for (_xmlNode* n = pai ? pai->children : nullptr; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && nomeLocal(n) == QLatin1String(nome)) return texto(n).trimmed();
    return {};
}

QString digitos(const QString& t)
{
    QString d;
    for (const QChar c : t)
        if (c.isDigit()) d += c;
    return d;
}

QString comProtocolo(const QString& texto, const QString& nProt)
{
    return nProt.isEmpty() ? texto : texto + QStringLiteral(". Protocolo: ") + nProt;
}

QString comoRejeicao(const QString& cStat, const QString& xMotivo)
{
    const QString motivo =
        xMotivo.contains(QStringLiteral("Rejeição")) ? xMotivo : QStringLiteral("Rejeição: ") + xMotivo;
    return textoSituacao(cStat, motivo);
}

} // namespace

QString dataHoraComFuso(const QDateTime& momento)
{
    const int fuso = momento.offsetFromUtc();
    const int minutos = qAbs(fuso) / 60;
    return momento.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + (fuso < 0 ? u'-' : u'+')
           + QStringLiteral("%1:%2")
                 .arg(minutos / 60, 2, 10, QLatin1Char('0'))
                 .arg(minutos % 60, 2, 10, QLatin1Char('0'));
}

QDateTime momentoNoFuso(const QDateTime& agora, const QString& fuso)
{
    const QString f = fuso.trimmed();
    bool okHora = false, okMinuto = false;
    const int horas = f.mid(1, 2).toInt(&okHora), minutos = f.mid(4, 2).toInt(&okMinuto);
    if (f.size() != 6 || (f[0] != QLatin1Char('-') && f[0] != QLatin1Char('+')) || f[3] != QLatin1Char(':') || !okHora
        || !okMinuto || horas > 14 || minutos > 59)
        return agora;
    const int segundos = (horas * 3600 + minutos * 60) * (f[0] == QLatin1Char('-') ? -1 : 1);
    return agora.toOffsetFromUtc(segundos);
}

QString fusoDeHorasAOeste(const QString& horas)
{
    bool ok = false;
    const int h = horas.trimmed().toInt(&ok);
    if (!ok || h < 0 || h > 12) return {};
    return QStringLiteral("-%1:00").arg(h, 2, 10, QLatin1Char('0'));
}

QString textoDeUmaLinha(const QString& texto) { return texto.simplified(); }

QString textoComCaractereRecusado(const QString& texto)
{
    // A dash or quote pasted from a word processor would fail the authority's schema.
    for (const char32_t u : textoDeUmaLinha(texto).toUcs4())
        if (u < 0x20 || u > 0xFF)
            return QStringLiteral("O texto tem o caractere \"%1\", que a Sefaz não aceita: troque-o e envie de novo.")
                .arg(QString::fromUcs4(&u, 1));
    return {};
}

QString idEventoCancelamento(const QString& chave, const QString& sequencia)
{
    return QStringLiteral("ID") + QLatin1String(kEventoCancelamento) + chave
           + QString::number(sequencia.trimmed().toInt()).rightJustified(2, u'0');
}

QByteArray eventoCancelamento(const DadosCancelamento& d)
{
    const QString chave = d.chave.trimmed();
    QByteArray x = "<evento xmlns=\"" + QByteArray(kNamespaceNFe) + "\" versao=\"1.00\"><infEvento Id=\""
                   + idEventoCancelamento(chave, d.sequencia).toUtf8() + "\">";
    x += el("cOrgao", chave.left(2)) + el("tpAmb", d.tpAmb) + el("CNPJ", chave.mid(6, 14)) + el("chNFe", chave)
         + el("dhEvento", dataHoraComFuso(d.momento)) + el("tpEvento", QLatin1String(kEventoCancelamento))
         + el("nSeqEvento", QString::number(d.sequencia.trimmed().toInt())) + el("verEvento", QStringLiteral("1.00"));
    x += "<detEvento versao=\"1.00\">" + el("descEvento", QStringLiteral("Cancelamento"))
         + el("nProt", d.protocolo.trimmed()) + el("xJust", textoDeUmaLinha(d.justificativa)) + "</detEvento>";
    return x + "</infEvento></evento>";
}

QString idEventoCCe(const QString& chave, const QString& sequencia)
{
    return QStringLiteral("ID") + QLatin1String(kEventoCCe) + chave
           + QString::number(sequencia.trimmed().toInt()).rightJustified(2, u'0');
}

const QString kCondicoesUsoCCe = QStringLiteral(
    "A Carta de Correção é disciplinada pelo § 1º-A do art. 7º do Convênio S/N, de 15 de dezembro de 1970 e pode ser "
    "utilizada para regularização de erro ocorrido na emissão de documento fiscal, desde que o erro não esteja "
    "relacionado com: I - as variáveis que determinam o valor do imposto tais como: base de cálculo, alíquota, "
    "diferença de preço, quantidade, valor da operação ou da prestação; II - a correção de dados cadastrais que "
    "implique mudança do remetente ou do destinatário; III - a data de emissão ou de saída.");

QByteArray eventoCCe(const DadosCCe& d)
{
    const QString chave = d.chave.trimmed();
    QByteArray x = "<evento xmlns=\"" + QByteArray(kNamespaceNFe) + "\" versao=\"1.00\"><infEvento Id=\""
                   + idEventoCCe(chave, d.sequencia).toUtf8() + "\">";
    x += el("cOrgao", chave.left(2)) + el("tpAmb", d.tpAmb) + el("CNPJ", chave.mid(6, 14)) + el("chNFe", chave)
         + el("dhEvento", d.dhEvento.trimmed()) + el("tpEvento", QLatin1String(kEventoCCe))
         + el("nSeqEvento", QString::number(d.sequencia.trimmed().toInt())) + el("verEvento", QStringLiteral("1.00"));
    x += "<detEvento versao=\"1.00\">" + el("descEvento", QStringLiteral("Carta de Correção"))
         + el("xCorrecao", textoDeUmaLinha(d.correcao)) + el("xCondUso", kCondicoesUsoCCe) + "</detEvento>";
    return x + "</infEvento></evento>";
}

QByteArray loteEvento(const QString& idLote, const QByteArray& eventoAssinado)
{
    const QString lote = QString::number(digitos(idLote).toLongLong());
    return "<envEvento xmlns=\"" + QByteArray(kNamespaceNFe) + "\" versao=\"1.00\">" + el("idLote", lote)
           + semDeclaracao(eventoAssinado) + "</envEvento>";
}

QString idInutilizacao(const DadosInutilizacao& d)
{
    return QStringLiteral("ID") + d.cUF + d.ano + d.cnpj + QStringLiteral("55")
           + QString::number(d.serie.toInt()).rightJustified(3, u'0')
           + QString::number(d.numeroInicial).rightJustified(9, u'0')
           + QString::number(d.numeroFinal).rightJustified(9, u'0');
}

QByteArray pedidoInutilizacao(const DadosInutilizacao& d)
{
    QByteArray x = "<inutNFe xmlns=\"" + QByteArray(kNamespaceNFe) + "\" versao=\"3.10\"><infInut Id=\""
                   + idInutilizacao(d).toUtf8() + "\">";
    x += el("tpAmb", d.tpAmb) + el("xServ", QStringLiteral("INUTILIZAR")) + el("cUF", d.cUF) + el("ano", d.ano)
         + el("CNPJ", d.cnpj) + el("mod", QStringLiteral("55")) + el("serie", QString::number(d.serie.toInt()))
         + el("nNFIni", QString::number(d.numeroInicial)) + el("nNFFin", QString::number(d.numeroFinal))
         + el("xJust", textoDeUmaLinha(d.justificativa));
    return x + "</infInut></inutNFe>";
}

RetornoEvento lerRetornoEvento(_xmlNode* retEnvEvento)
{
    RetornoEvento r;
    _xmlNode* ret = nullptr;
    for (_xmlNode* n = retEnvEvento ? retEnvEvento->children : nullptr; n && !ret; n = n->next)
        if (n->type == XML_ELEMENT_NODE && nomeLocal(n) == QLatin1String("retEvento")) ret = n;
    if (!ret) return r;
    _xmlNode* inf = primeiroElemento(ret, "infEvento");
    r.cStat = filho(inf, "cStat");
    r.xMotivo = filho(inf, "xMotivo");
    r.nProt = filho(inf, "nProt");
    r.dhRegEvento = filho(inf, "dhRegEvento");
    r.xml = serializarElemento(ret);
    return r;
}

bool eventoRegistrado(const QString& cStat)
{
    return cStat == QLatin1String("135") || cStat == QLatin1String("136") || cStat == QLatin1String("155");
}

bool cceRegistrada(const QString& cStat) { return cStat == QLatin1String("135") || cStat == QLatin1String("136"); }

QString textoCCe(const QString& cStatLote, const QString& xMotivoLote, const RetornoEvento& r)
{
    if (cStatLote != QLatin1String("128") || r.cStat.isEmpty()) return comoRejeicao(cStatLote, xMotivoLote);
    if (r.cStat == QLatin1String("135"))
        return comProtocolo(QStringLiteral("135 - Evento registrado e vinculado a NF-e"), r.nProt);
    if (r.cStat == QLatin1String("136"))
        return comProtocolo(QStringLiteral("136 - Evento registrado, mas não vinculado a NF-e"), r.nProt);
    return comoRejeicao(r.cStat, r.xMotivo);
}

QString textoCancelamento(const QString& cStatLote, const QString& xMotivoLote, const RetornoEvento& r)
{
    if (cStatLote != QLatin1String("128") || r.cStat.isEmpty()) return comoRejeicao(cStatLote, xMotivoLote);
    if (r.cStat == QLatin1String("135"))
        return comProtocolo(QStringLiteral("135 - Evento registrado e vinculado a NF-e"), r.nProt);
    if (r.cStat == QLatin1String("136"))
        return comProtocolo(QStringLiteral("136 - Evento registrado, mas não vinculado a NF-e"), r.nProt);
    if (r.cStat == QLatin1String("155"))
        return comProtocolo(QStringLiteral("155 - Cancelamento homologado fora de prazo"), r.nProt);
    if (r.cStat == QLatin1String("218") || r.cStat == QLatin1String("573")) {
        // The authority names the cancellation it holds in the reason: [nProt:...].
        QString nProt = r.nProt;
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("nProt:\\s*(\\d{15})")).match(r.xMotivo);
        if (nProt.isEmpty() && m.hasMatch()) nProt = m.captured(1);
        return comProtocolo(r.cStat + QStringLiteral(" - Rejeição: Cancelamento para NF-e já cancelada (") + r.xMotivo
                                + QLatin1Char(')'),
                            nProt);
    }
    return comoRejeicao(r.cStat, r.xMotivo);
}

QString textoInutilizacao(const QString& cStat, const QString& xMotivo, const QString& nProt)
{
    if (cStat == QLatin1String("102"))
        return comProtocolo(QStringLiteral("102 - Inutilização de número homologado"), nProt);
    return comoRejeicao(cStat, xMotivo);
}

namespace {

QString arquivoProcEvento(const QString& prefixo, const QString& chave)
{
    const QString proc = localizarProcNFe(chave);
    const QString pasta = proc.isEmpty() ? pastaProcNFe() : QFileInfo(proc).absolutePath();
    return arquivos::juntarCaminho(pasta, prefixo + chave + QStringLiteral("-procEventoNfe.xml"));
}

QString gravarProcEvento(const QString& caminho, const QByteArray& eventoAssinado, const QByteArray& retEvento)
{
    if (!QDir().mkpath(QFileInfo(caminho).absolutePath()))
        throw ErroServico(QStringLiteral("Não foi possível criar a pasta ") + QFileInfo(caminho).absolutePath()
                          + QStringLiteral("."));
    QByteArray conteudo = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    conteudo += "<procEventoNFe xmlns=\"" + QByteArray(kNamespaceNFe) + "\" versao=\"1.00\">";
    conteudo += semDeclaracao(eventoAssinado) + semDeclaracao(retEvento) + "</procEventoNFe>";
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size() || !f.commit())
        throw ErroServico(QStringLiteral("Não foi possível gravar ") + caminho + QStringLiteral(": ") + f.errorString());
    return caminho;
}

} // namespace

QString arquivoProcEventoCancelamento(const QString& chave)
{
    return arquivoProcEvento(QStringLiteral("Cancelamento-"), chave);
}

QString gravarProcEventoCancelamento(const QString& chave, const QByteArray& eventoAssinado, const QByteArray& retEvento)
{
    return gravarProcEvento(arquivoProcEventoCancelamento(chave), eventoAssinado, retEvento);
}

QString arquivoProcEventoCCe(const QString& chave)
{
    return arquivoProcEvento(QLatin1String(kEventoCCe) + u'-', chave);
}

QString gravarProcEventoCCe(const QString& chave, const QByteArray& eventoAssinado, const QByteArray& retEvento)
{
    return gravarProcEvento(arquivoProcEventoCCe(chave), eventoAssinado, retEvento);
}

} // namespace sefaz

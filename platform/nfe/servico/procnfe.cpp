#include "platform/nfe/servico/procnfe.h"

#include "platform/arquivos/caminhos.h"
#include "platform/nfe/servico/servico.h"
#include "platform/nfe/servico/xml_documento.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <libxml/tree.h>

namespace sefaz {

namespace {

QByteArray lerArquivoProcnfe(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool eNFeDaChave(_xmlNode* n, const QString& chave)
{
    return nomeLocal(n) == QLatin1String("NFe")
           && atributo(primeiroElemento(n, "infNFe"), "Id") == QStringLiteral("NFe") + chave;
}

// The NFe element of the key: the document's root, or one of the batch's NF-e.
_xmlNode* nfeDaChave(const DocumentoXml& d, const QString& chave)
{
    _xmlNode* raiz = d.raiz();
    if (eNFeDaChave(raiz, chave))
        return raiz;
    for (_xmlNode* n = raiz->children; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && eNFeDaChave(n, chave))
            return n;
    return nullptr;
}

} // namespace

QString pastaNFe() { return arquivos::juntarCaminho(arquivos::pastaPrograma(), QStringLiteral("nfe")); }

QString arquivoAssinado(const QString& chave)
{
    return arquivos::juntarCaminho(pastaNFe(), QStringLiteral("arquivos/assinado"),
                                   QStringLiteral("NFe") + chave + QStringLiteral("-assinado.xml"));
}

QString arquivoLoteDaChave(const QString& chave)
{
    const QString numero = chave.mid(25, 9);
    return arquivos::juntarCaminho(pastaNFe(), QStringLiteral("lotes"),
                                   numero.rightJustified(12, u'0') + QStringLiteral("-env-lot.xml"));
}

QString pastaProcNFe() { return arquivos::juntarCaminho(pastaNFe(), QStringLiteral("arquivos/procNFe")); }

QString localizarProcNFe(const QString& chave)
{
    const QString nome = chave + QStringLiteral("-procNFe.xml");
    const QDir pasta(pastaProcNFe());
    const QStringList meses = pasta.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed);
    for (const QString& mes : meses)
        if (QFileInfo::exists(pasta.filePath(mes + u'/' + nome)))
            return pasta.filePath(mes + u'/' + nome);
    return QFileInfo::exists(pasta.filePath(nome)) ? pasta.filePath(nome) : QString();
}

QByteArray lerNFeAssinada(const QString& chave)
{
    const QByteArray assinado = lerArquivoProcnfe(arquivoAssinado(chave));
    if (!assinado.isEmpty()) {
        const DocumentoXml d = DocumentoXml::ler(assinado);
        if (d.valido() && nfeDaChave(d, chave) == d.raiz())
            return semDeclaracao(assinado);
    }
    const QByteArray lote = lerArquivoProcnfe(arquivoLoteDaChave(chave));
    if (!lote.isEmpty()) {
        const DocumentoXml d = DocumentoXml::ler(lote);
        if (d.valido())
            if (_xmlNode* nfe = nfeDaChave(d, chave))
                return serializarElemento(nfe);
    }
    return {};
}

QString gravarProcNFe(const QString& chave, const QByteArray& nfeAssinada, const QByteArray& protNFe)
{
    const DocumentoXml nfe = DocumentoXml::ler(nfeAssinada);
    if (!nfe.valido())
        throw ErroServico(QStringLiteral("A NF-e assinada da chave %1 não pôde ser lida. %2").arg(chave, nfe.erro()));
    const QString dhEmi = textoDoPrimeiro(nfe.raiz(), "dhEmi").trimmed();
    const QString mes = dhEmi.left(4) + dhEmi.mid(5, 2);
    const QString pasta = mes.size() == 6 ? arquivos::juntarCaminho(pastaProcNFe(), mes) : pastaProcNFe();
    if (!QDir().mkpath(pasta))
        throw ErroServico(QStringLiteral("Não foi possível criar a pasta ") + pasta + QStringLiteral("."));
    const QString caminho = arquivos::juntarCaminho(pasta, chave + QStringLiteral("-procNFe.xml"));
    QByteArray conteudo = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    conteudo += "<nfeProc xmlns=\"" + QByteArray(kNamespaceNFe) + "\" versao=\"3.10\">";
    conteudo += semDeclaracao(nfeAssinada) + semDeclaracao(protNFe) + "</nfeProc>";
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size() || !f.commit())
        throw ErroServico(QStringLiteral("Não foi possível gravar ") + caminho + QStringLiteral(": ") + f.errorString());
    return caminho;
}

} // namespace sefaz

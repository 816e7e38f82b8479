// Validation against the schemas installed with the program. Each schema file is
// compiled once per process; the document is read as outside XML.
#include "platform/nfe/servico_nfe.h"
#include "platform/nfe/assinado_recente.h"
#include "platform/nfe/xml_seguro.h"

#include "platform/arquivos/caminhos.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <mutex>

#include <libxml/xmlschemas.h>

namespace nfeservice {

namespace {

struct LiberarSchema {
    void operator()(xmlSchema* s) const { xmlSchemaFree(s); }
};

void anotar(void* destino, const xmlError* e)
{
    auto* erros = static_cast<QStringList*>(destino);
    if (!e || !e->message) return;
    erros->append(QStringLiteral("linha %1: %2").arg(e->line).arg(QString::fromUtf8(e->message).trimmed()));
}

// nullptr, with the reason in erros, when the schema does not compile.
xmlSchema* schemaCompilado(const QString& caminho, QStringList& erros)
{
    static std::mutex guarda;
    static QHash<QString, std::shared_ptr<xmlSchema>> compilados;
    std::lock_guard<std::mutex> trava(guarda);
    if (auto it = compilados.constFind(caminho); it != compilados.constEnd()) return it->get();
    if (!QFileInfo::exists(caminho)) {
        erros << QStringLiteral("Schema não encontrado: ") + caminho;
        return nullptr;
    }
    xmlSchemaParserCtxt* leitor = xmlSchemaNewParserCtxt(QFile::encodeName(caminho).constData());
    xmlSchemaSetParserStructuredErrors(leitor, reinterpret_cast<xmlStructuredErrorFunc>(anotar), &erros);
    std::shared_ptr<xmlSchema> schema(xmlSchemaParse(leitor), LiberarSchema());
    xmlSchemaFreeParserCtxt(leitor);
    if (!schema) {
        if (erros.isEmpty()) erros << QStringLiteral("Schema inválido: ") + caminho;
        return nullptr;
    }
    compilados.insert(caminho, schema);
    return schema.get();
}

} // namespace

QString pastaSchemasInstalados()
{
    return arquivos::juntarCaminho(arquivos::pastaPrograma(), QStringLiteral("schemas"), QStringLiteral("PL_008i2"));
}

QString NfeService::ValidaXML(const QString& arquivo, const QString& schema, int /*tipo*/)
{
    QStringList erros;
    xmlSchema* compilado = schemaCompilado(arquivos::juntarCaminho(configuracao_.pastaSchemas, schema), erros);
    if (!compilado) return erros.join(QLatin1Char('\n'));
    QString erro;
    const QString caminho = arquivos::normalizarCaminho(arquivo);
    const std::optional<QByteArray> bytes = lerArquivoLimitado(caminho, kLimitesXml.bytes, &erro);
    if (!bytes) return QStringLiteral("Arquivo XML inválido: ") + erro;
    // The tree just signed holds the file's very bytes: no second reading of them. The
    // errors of an invalid one come from the file's own reading, with its line numbers.
    if (recente_ && recente_->documento && recente_->serve(caminho, *bytes)) {
        const DocumentoXml assinado = std::move(recente_->documento);
        xmlSchemaValidCtxt* validador = xmlSchemaNewValidCtxt(compilado);
        const int r = xmlSchemaValidateDoc(validador, assinado.get());
        xmlSchemaFreeValidCtxt(validador);
        if (r == 0) return QStringLiteral("OK");
    }
    DocumentoXml doc = lerXmlSeguro(*bytes, &erro);
    if (!doc) return QStringLiteral("Arquivo XML inválido: ") + erro;
    xmlSchemaValidCtxt* validador = xmlSchemaNewValidCtxt(compilado);
    xmlSchemaSetValidStructuredErrors(validador, reinterpret_cast<xmlStructuredErrorFunc>(anotar), &erros);
    const int r = xmlSchemaValidateDoc(validador, doc.get());
    xmlSchemaFreeValidCtxt(validador);
    if (r == 0) return QStringLiteral("OK");
    if (erros.isEmpty()) erros << QStringLiteral("O arquivo não é válido pelo schema ") + schema;
    return erros.join(QLatin1Char('\n'));
}

} // namespace nfeservice

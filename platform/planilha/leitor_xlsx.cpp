#include "platform/planilha/leitor_xlsx.h"

#include "platform/nfe/xml_seguro.h"

#include <QFileInfo>
#include <libxml/tree.h>
#include <unzip.h>

namespace planilha {

namespace {

struct FecharZip {
    void operator()(void* z) const
    {
        if (z) unzClose(z);
    }
};
using Zip = std::unique_ptr<void, FecharZip>;

// One part of the package, uncompressed, within the bound; nullopt when absent.
std::optional<QByteArray> lerParte(unzFile zip, const QString& psNome, qint64 plLimite, QString& psErro)
{
    if (unzLocateFile(zip, psNome.toUtf8().constData(), 2) != UNZ_OK) return std::nullopt;
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK
        || unzOpenCurrentFile(zip) != UNZ_OK) {
        psErro = QStringLiteral("a parte %1 da pasta de trabalho não pôde ser lida").arg(psNome);
        return std::nullopt;
    }
    QByteArray dados;
    if (info.uncompressed_size <= quint64(plLimite)) dados.reserve(qsizetype(info.uncompressed_size));
    char bloco[65536];
    int lidos = 0;
    while ((lidos = unzReadCurrentFile(zip, bloco, sizeof bloco)) > 0) {
        dados.append(bloco, lidos);
        if (dados.size() > plLimite) {
            unzCloseCurrentFile(zip);
            psErro =
                QStringLiteral("a parte %1 da pasta de trabalho passa de %2 MB").arg(psNome).arg(plLimite >> 20);
            return std::nullopt;
        }
    }
    const bool integra = unzCloseCurrentFile(zip) == UNZ_OK && lidos == 0;
    if (!integra) {
        psErro = QStringLiteral("a parte %1 da pasta de trabalho está corrompida").arg(psNome);
        return std::nullopt;
    }
    return dados;
}

bool ehElemento(const xmlNode* n, const char* nome)
{
    return n && n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, BAD_CAST nome) == 0;
}

QString atributo(const xmlNode* n, const char* nome)
{
    for (const xmlAttr* a = n->properties; a; a = a->next) {
        if (xmlStrcmp(a->name, BAD_CAST nome) != 0) continue;
        xmlChar* v = xmlNodeListGetString(n->doc, a->children, 1);
        const QString texto = QString::fromUtf8(reinterpret_cast<const char*>(v));
        xmlFree(v);
        return texto;
    }
    return QString();
}

// The relation id of a sheet (r:id): an attribute "id" in a namespace.
QString idRelacao(const xmlNode* n)
{
    for (const xmlAttr* a = n->properties; a; a = a->next) {
        if (a->ns && xmlStrcmp(a->name, BAD_CAST "id") == 0) {
            xmlChar* v = xmlNodeListGetString(n->doc, a->children, 1);
            const QString texto = QString::fromUtf8(reinterpret_cast<const char*>(v));
            xmlFree(v);
            return texto;
        }
    }
    return QString();
}

QString conteudo(const xmlNode* n)
{
    xmlChar* v = xmlNodeGetContent(n);
    const QString texto = QString::fromUtf8(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return texto;
}

// Depth-first search of the first element of that name.
const xmlNode* procurar(const xmlNode* n, const char* nome)
{
    for (const xmlNode* c = n; c; c = c->next) {
        if (ehElemento(c, nome)) return c;
        if (const xmlNode* achado = procurar(c->children, nome)) return achado;
    }
    return nullptr;
}

// The text of a string item (<si> or <is>): its <t>, or the <t> of its runs; the
// phonetic hints (<rPh>) are no part of it.
QString textoItem(const xmlNode* item)
{
    QString texto;
    for (const xmlNode* c = item->children; c; c = c->next) {
        if (ehElemento(c, "t")) {
            texto += conteudo(c);
        } else if (ehElemento(c, "r")) {
            for (const xmlNode* t = c->children; t; t = t->next)
                if (ehElemento(t, "t")) texto += conteudo(t);
        }
    }
    return texto;
}

nfeservice::DocumentoXml lerXml(const QByteArray& bytes, const QString& psParte, QString& psErro)
{
    nfeservice::LimitesXml limites;
    limites.bytes = bytes.size() + 1;
    limites.nos = 5'000'000;
    if (const QString excesso = nfeservice::excedeLimitesXml(bytes, limites); !excesso.isEmpty()) {
        psErro = QStringLiteral("a parte %1 da pasta de trabalho é inválida: %2").arg(psParte, excesso);
        return nullptr;
    }
    QString motivo;
    nfeservice::DocumentoXml doc = nfeservice::lerXmlSeguro(bytes, &motivo);
    if (!doc) psErro = QStringLiteral("a parte %1 da pasta de trabalho é inválida: %2").arg(psParte, motivo);
    return doc;
}

// "B12" into row 12 and column 2; false when it is no cell reference.
bool lerReferencia(const QString& ref, int& linha, int& coluna)
{
    int i = 0;
    while (i < ref.size() && ref[i].isLetter()) ++i;
    coluna = numeroColuna(ref.left(i));
    bool ok = false;
    linha = ref.mid(i).toInt(&ok);
    return coluna > 0 && ok && linha > 0;
}

// The target of a relation, from the workbook's folder "xl/" or from the package root.
QString caminhoParte(const QString& psAlvo)
{
    if (psAlvo.startsWith(QLatin1Char('/'))) return psAlvo.mid(1);
    return QStringLiteral("xl/") + psAlvo;
}

} // namespace

int numeroColuna(const QString& psColuna)
{
    if (psColuna.isEmpty() || psColuna.size() > 3) return 0;
    int n = 0;
    for (const QChar c : psColuna) {
        const char l = c.toUpper().toLatin1();
        if (l < 'A' || l > 'Z') return 0;
        n = n * 26 + (l - 'A' + 1);
    }
    return n;
}

QString FolhaXlsx::celula(int piLinha, int piColuna) const
{
    return celulas_.value(qint64(piLinha) << 16 | piColuna);
}

QString FolhaXlsx::celula(int piLinha, const QString& psColuna) const
{
    return celula(piLinha, numeroColuna(psColuna));
}

void FolhaXlsx::definirCelula(int piLinha, int piColuna, const QString& psValor)
{
    celulas_.insert(qint64(piLinha) << 16 | piColuna, psValor);
    ultimaLinha_ = std::max(ultimaLinha_, piLinha);
}

std::optional<FolhaXlsx> lerFolhaXlsx(const QString& psCaminho, const QString& psFolha, QString& psErro,
                                      const LimitesXlsx& limites)
{
    const QFileInfo info(psCaminho);
    if (!info.exists()) {
        psErro = QStringLiteral("O arquivo %1 não foi encontrado.").arg(psCaminho);
        return std::nullopt;
    }
    if (!info.isFile() || info.size() > limites.bytesArquivo) {
        psErro = QStringLiteral("O arquivo %1 não é uma planilha que possa ser lida (até %2 MB).")
                     .arg(psCaminho)
                     .arg(limites.bytesArquivo >> 20);
        return std::nullopt;
    }
    Zip zip(unzOpen64(psCaminho.toLocal8Bit().constData()));
    if (!zip) {
        psErro = QStringLiteral("O arquivo %1 não é uma planilha do Excel (.xlsx).").arg(psCaminho);
        return std::nullopt;
    }
    auto falhar = [&](const QString& motivo) {
        psErro = QStringLiteral("Planilha %1: %2.").arg(psCaminho, motivo);
        return std::nullopt;
    };
    QString erroParte;
    auto parteXml = [&](const QString& nome, bool obrigatoria) -> nfeservice::DocumentoXml {
        const std::optional<QByteArray> bytes = lerParte(zip.get(), nome, limites.bytesParte, erroParte);
        if (!bytes) {
            if (obrigatoria && erroParte.isEmpty()) erroParte = QStringLiteral("falta a parte %1").arg(nome);
            return nullptr;
        }
        return lerXml(*bytes, nome, erroParte);
    };

    nfeservice::DocumentoXml livro = parteXml(QStringLiteral("xl/workbook.xml"), true);
    if (!livro) return falhar(erroParte);
    QString relacao;
    if (const xmlNode* sheets = procurar(xmlDocGetRootElement(livro.get()), "sheets")) {
        for (const xmlNode* s = sheets->children; s; s = s->next)
            if (ehElemento(s, "sheet") && atributo(s, "name").compare(psFolha, Qt::CaseInsensitive) == 0)
                relacao = idRelacao(s);
    }
    if (relacao.isEmpty()) return falhar(QStringLiteral("não há a folha \"%1\"").arg(psFolha));

    nfeservice::DocumentoXml relacoes = parteXml(QStringLiteral("xl/_rels/workbook.xml.rels"), true);
    if (!relacoes) return falhar(erroParte);
    QString alvo;
    for (const xmlNode* r = xmlDocGetRootElement(relacoes.get())->children; r; r = r->next)
        if (ehElemento(r, "Relationship") && atributo(r, "Id") == relacao) alvo = atributo(r, "Target");
    if (alvo.isEmpty()) return falhar(QStringLiteral("a folha \"%1\" não tem conteúdo").arg(psFolha));

    QStringList compartilhadas;
    erroParte.clear();
    if (nfeservice::DocumentoXml textos = parteXml(QStringLiteral("xl/sharedStrings.xml"), false)) {
        for (const xmlNode* si = xmlDocGetRootElement(textos.get())->children; si; si = si->next)
            if (ehElemento(si, "si")) compartilhadas << textoItem(si);
    } else if (!erroParte.isEmpty()) {
        return falhar(erroParte);
    }

    nfeservice::DocumentoXml folha = parteXml(caminhoParte(alvo), true);
    if (!folha) return falhar(erroParte);
    FolhaXlsx resultado;
    const xmlNode* dados = procurar(xmlDocGetRootElement(folha.get()), "sheetData");
    int linha = 0;
    for (const xmlNode* row = dados ? dados->children : nullptr; row; row = row->next) {
        if (!ehElemento(row, "row")) continue;
        const QString r = atributo(row, "r");
        linha = r.isEmpty() ? linha + 1 : r.toInt();
        if (linha <= 0) return falhar(QStringLiteral("linha \"%1\" inválida").arg(r));
        int coluna = 0;
        for (const xmlNode* c = row->children; c; c = c->next) {
            if (!ehElemento(c, "c")) continue;
            int linhaCelula = linha;
            const QString ref = atributo(c, "r");
            if (ref.isEmpty()) {
                ++coluna;
            } else if (!lerReferencia(ref, linhaCelula, coluna) || linhaCelula != linha) {
                return falhar(QStringLiteral("célula \"%1\" inválida na linha %2").arg(ref).arg(linha));
            }
            const QString tipo = atributo(c, "t");
            QString valor;
            if (tipo == QLatin1String("inlineStr")) {
                if (const xmlNode* is = procurar(c->children, "is")) valor = textoItem(is);
            } else if (const xmlNode* v = procurar(c->children, "v")) {
                valor = conteudo(v);
                if (tipo == QLatin1String("s")) {
                    bool ok = false;
                    const int indice = valor.toInt(&ok);
                    if (!ok || indice < 0 || indice >= compartilhadas.size())
                        return falhar(
                            QStringLiteral("texto compartilhado \"%1\" inexistente na célula %2").arg(valor, ref));
                    valor = compartilhadas[indice];
                }
            }
            resultado.definirCelula(linha, coluna, valor);
        }
    }
    return resultado;
}

} // namespace planilha

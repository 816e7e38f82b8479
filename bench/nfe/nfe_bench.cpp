// One NF-e of 990 items (the layout's most) generated, signed, validated, batched and
// recorded by the generation run, beside its floor measured in the same run: the same
// unsigned bytes signed by xmlsec alone (key and certificate opened from the same
// PKCS#12 file) and the signed bytes validated by libxml2 alone against the schema
// compiled beforehand. Both must give the same signed bytes. The first document of the
// process, which compiles the schemas, is timed apart against the next ones, and its ratio to
// the second is judged against its own floor's: the floor's first and second runs in a fresh
// process of this program in the same run. Another fresh process tells what the first document
// pays for: the same path with its heap touched before its first document.
#include "common/globais.h"
#include "nfe/geracao.h"
#include "nfe/tests/apoio_nfe.h"
#include "nfe/tests/regras_autoridade.h"
#include "platform/nfe/tests/certificado_teste.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teste/janela_principal.h"
#include "schema/fixture/basedados_teste.h"

#include "bench/comum/medianas.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTextStream>
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/crypto.h>
#include <xmlsec/openssl/app.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>

#include <ctime>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kItens = 990;

class Observador : public nfe::ObservadorGeracao {
public:
    void mostrarPasso(int, bool) override {}
    void definirRetorno(const QString& t) override { retorno = t; }
    void acrescentarRetorno(const QString& t, bool) override { retorno += t; }
    void definirChave(const QString& d) override { chave = d; }
    void mostrarErro(const QString& t) override { retorno += t; }
    QString retorno, chave;
};

// A sale of 990 lines of different products, with the taxes of each line.
long transacao990(nfe::teste::CenarioNFe& c)
{
    const long natureza = c.natureza(QStringLiteral("5.102"), QStringLiteral("Venda de mercadoria"));
    nfe::teste::Cabecalho h;
    h.pessoa = c.pessoa(
        {QStringLiteral("Comércio de Goiânia Ltda"), 2, QStringLiteral("98765432000198"), QStringLiteral("101234567")});
    h.natureza = natureza;
    h.bairro = c.bairroGoiania();
    const long t = c.transacao(h);
    for (int i = 1; i <= kItens; ++i) {
        nfe::teste::Linha l;
        l.produto = c.produto(QStringLiteral("P%1").arg(i), QStringLiteral("Produto de São Paulo número %1").arg(i),
                              QStringLiteral("7891234567895"));
        l.natureza = natureza;
        l.quantidade = 1 + i % 7;
        l.valorUnitario = 10.5 + i;
        l.aliquotaIPI = 5;
        l.tributacaoIPI = 50;
        l.tributacaoPIS = l.tributacaoCOFINS = 1;
        l.aliquotaPIS = 1.65;
        l.aliquotaCOFINS = 7.6;
        c.linha(t, l);
    }
    return t;
}

double cpuDoProcesso()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

xmlNode* elemento(xmlNode* n, const char* nome)
{
    for (; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        if (xmlStrEqual(n->name, BAD_CAST nome)) return n;
        if (xmlNode* achado = elemento(n->children, nome)) return achado;
    }
    return nullptr;
}

// The base64 values on one line, as the authority wants them.
void umaLinha(xmlNode* n)
{
    if (!n) return;
    xmlChar* conteudo = xmlNodeGetContent(n);
    QByteArray texto(reinterpret_cast<const char*>(conteudo));
    xmlFree(conteudo);
    texto.replace('\n', QByteArray()).replace('\r', QByteArray());
    xmlNodeSetContent(n, BAD_CAST texto.constData());
}

void tirarBrancos(xmlNode* pai)
{
    for (xmlNode* n = pai->children; n;) {
        xmlNode* proximo = n->next;
        if (n->type == XML_TEXT_NODE && xmlIsBlankNode(n)) {
            xmlUnlinkNode(n);
            xmlFreeNode(n);
        } else if (n->type == XML_ELEMENT_NODE) {
            tirarBrancos(n);
        }
        n = proximo;
    }
}

// The floor's signature: the enveloped RSA-SHA1 of infNFe with the certificate in
// KeyInfo, by xmlsec's own calls. Empty on failure.
QByteArray assinarSo(const QByteArray& xml, const nfeservice::ConfiguracaoServico& c)
{
    // The generated file is indented; the signed one carries no blanks between tags.
    xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), nullptr, nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOCDATA | XML_PARSE_NOBLANKS);
    xmlNode* inf = doc ? elemento(xmlDocGetRootElement(doc), "infNFe") : nullptr;
    xmlAttr* id = inf ? xmlHasProp(inf, BAD_CAST "Id") : nullptr;
    QByteArray resultado;
    if (id) {
        xmlChar* valor = xmlNodeGetContent(reinterpret_cast<xmlNode*>(id));
        const QByteArray uri = '#' + QByteArray(reinterpret_cast<const char*>(valor));
        xmlAddID(nullptr, doc, valor, id);
        xmlFree(valor);
        xmlNode* assinatura =
            xmlSecTmplSignatureCreate(doc, xmlSecTransformInclC14NId, xmlSecTransformRsaSha1Id, nullptr);
        xmlAddChild(inf->parent, assinatura);
        xmlNode* ref = xmlSecTmplSignatureAddReference(assinatura, xmlSecTransformSha1Id, nullptr,
                                                       BAD_CAST uri.constData(), nullptr);
        xmlSecTmplReferenceAddTransform(ref, xmlSecTransformEnvelopedId);
        xmlSecTmplReferenceAddTransform(ref, xmlSecTransformInclC14NId);
        xmlSecTmplX509DataAddCertificate(
            xmlSecTmplKeyInfoAddX509Data(xmlSecTmplSignatureEnsureKeyInfo(assinatura, nullptr)));
        tirarBrancos(assinatura); // the template's line breaks, as the signed file has none
        const QByteArray pfx = QFile::encodeName(c.certificado), senha = c.senhaCertificado.toUtf8();
        xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(nullptr);
        ctx->signKey = xmlSecOpenSSLAppPkcs12Load(pfx.constData(), senha.constData(), nullptr, nullptr);
        if (ctx->signKey && xmlSecDSigCtxSign(ctx, assinatura) >= 0) {
            umaLinha(elemento(assinatura, "SignatureValue"));
            umaLinha(elemento(assinatura, "X509Certificate"));
            xmlChar* bytes = nullptr;
            int tamanho = 0;
            xmlDocDumpMemoryEnc(doc, &bytes, &tamanho, "UTF-8");
            resultado = QByteArray(reinterpret_cast<const char*>(bytes), tamanho);
            xmlFree(bytes);
        }
        xmlSecDSigCtxDestroy(ctx);
    }
    xmlFreeDoc(doc);
    return resultado;
}

bool validarSo(const QByteArray& assinado, xmlSchemaPtr schema)
{
    xmlDocPtr doc = xmlReadMemory(assinado.constData(), int(assinado.size()), nullptr, nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOCDATA);
    xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(schema);
    const bool ok = doc && xmlSchemaValidateDoc(v, doc) == 0;
    xmlSchemaFreeValidCtxt(v);
    xmlFreeDoc(doc);
    return ok;
}

QByteArray lerArquivo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

xmlSchemaPtr compilarSchema()
{
    const QByteArray xsd = QFile::encodeName(nfeservice::teste::pastaSchemasTeste() + QStringLiteral("/nfe_v3.10.xsd"));
    xmlSchemaParserCtxtPtr leitor = xmlSchemaNewParserCtxt(xsd.constData());
    xmlSchemaPtr schema = xmlSchemaParse(leitor);
    xmlSchemaFreeParserCtxt(leitor);
    return schema;
}

// The sale and the settings every process of the bench starts its documents from.
struct Cenario {
    Cenario() : dados(nfe::teste::dadosGeracao(transacao990(cenario), 990))
    {
        // The tests' check of the authority's rules is no part of the program's path: the
        // signed document is checked once, after the timings.
        ambiente.conferirRegras = false;
    }

    struct Servicos {
        explicit Servicos(ui::teste::JanelaPrincipalTeste& j) { ui::definirServicos(&j); }
        ~Servicos() { ui::definirServicos(nullptr); }
    };
    schema::teste::BaseDadosTeste base;
    ui::teste::JanelaPrincipalTeste janela;
    Servicos servicos{janela};
    nfe::teste::AmbienteNFe ambiente;
    nfe::teste::CenarioNFe cenario;
    const nfe::DadosGeracao dados;
    Observador obs;
};

struct PrimeiroESegundo {
    double primeiro = 0, segundo = 0;
    bool certo = false;
    double razao() const { return segundo > 0 ? primeiro / segundo : 0.0; }
};

const char kOpcaoFilho[] = "--processo-proprio=";
const char kHeapTocado[] = "heap-tocado";
const char kPiso[] = "piso";

// More than the run's peak taken from the system and handed back to the heap, which keeps
// it (the connection raised glibc's trim threshold): the first document then touches no
// page the process never had. False when the heap gave it back.
bool tocarHeap()
{
    constexpr size_t kBloco = 1 << 20;
    constexpr int kBlocos = 32;
    std::vector<char*> blocos;
    for (int i = 0; i < kBlocos; ++i) {
        char* b = static_cast<char*>(std::malloc(kBloco));
        std::memset(b, 1, kBloco);
        benchmark::DoNotOptimize(b);
        blocos.push_back(b);
    }
    for (char* b : blocos) std::free(b);
    return mallinfo2().arena >= kBlocos * kBloco;
}

PrimeiroESegundo caminhoComHeapTocado(Cenario& c)
{
    PrimeiroESegundo m;
    m.certo = tocarHeap();
    for (double* tempo : {&m.primeiro, &m.segundo}) {
        *tempo = cpuDoProcesso();
        m.certo = nfe::msGerarNotaUnica(c.dados, 1, c.obs) && m.certo;
        *tempo = cpuDoProcesso() - *tempo;
    }
    return m;
}

// xmlsec's and libxml2's first work in a process, then the same again: the parent's
// unsigned bytes signed with its certificate, which must give its very signed bytes.
PrimeiroESegundo pisoNumProcessoProprio(Cenario& c)
{
    QTextStream entrada(stdin);
    const QString semAssinatura = entrada.readLine(), assinado = entrada.readLine();
    nfeservice::ConfiguracaoServico configuracao = c.ambiente.configuracao;
    configuracao.certificado = entrada.readLine();
    configuracao.senhaCertificado = entrada.readLine();
    const QByteArray bytes = lerArquivo(semAssinatura), esperado = lerArquivo(assinado);
    PrimeiroESegundo m;
    m.certo = !bytes.isEmpty() && !esperado.isEmpty();
    xmlSchemaPtr schema = nullptr;
    m.primeiro = cpuDoProcesso();
    xmlInitParser();
    m.certo = xmlSecInit() >= 0 && xmlSecOpenSSLAppInit(nullptr) >= 0 && xmlSecOpenSSLInit() >= 0 && m.certo;
    schema = compilarSchema();
    QByteArray feito = assinarSo(bytes, configuracao);
    m.certo = feito == esperado && validarSo(feito, schema) && m.certo;
    m.primeiro = cpuDoProcesso() - m.primeiro;
    m.segundo = cpuDoProcesso();
    feito = assinarSo(bytes, configuracao);
    m.certo = feito == esperado && validarSo(feito, schema) && m.certo;
    m.segundo = cpuDoProcesso() - m.segundo;
    xmlSchemaFree(schema);
    return m;
}

int processoProprio(const std::string& medida)
{
    Cenario c;
    const PrimeiroESegundo m = medida == kPiso ? pisoNumProcessoProprio(c) : caminhoComHeapTocado(c);
    std::printf("medida: %.3f %.3f %d\n", m.primeiro, m.segundo, m.certo ? 1 : 0);
    return 0;
}

// This program again, from its start, for one of the measures above.
PrimeiroESegundo emProcessoProprio(const char* medida, const QStringList& entrada = {})
{
    QProcess filho;
    filho.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString opcao = QString::fromLatin1(kOpcaoFilho) + QString::fromLatin1(medida);
    filho.start(QCoreApplication::applicationFilePath(), {opcao});
    filho.write((entrada.join(u'\n') + u'\n').toUtf8());
    filho.closeWriteChannel();
    PrimeiroESegundo m;
    if (!filho.waitForFinished(600000)) return m;
    for (const QByteArray& linha : filho.readAllStandardOutput().split('\n')) {
        int certo = 0;
        if (std::sscanf(linha.constData(), "medida: %lf %lf %d", &m.primeiro, &m.segundo, &certo) == 3)
            m.certo = certo == 1;
    }
    return m;
}

void imprimirProcessoProprio(const char* titulo, const PrimeiroESegundo& m)
{
    if (m.segundo <= 0)
        std::printf("%s: sem medida\n", titulo);
    else
        std::printf("%s: primeiro %.1f ms, segundo %.1f ms de processador: razão %.2f%s\n", titulo, m.primeiro,
                    m.segundo, m.razao(), m.certo ? "" : " (ATENÇÃO: o processo não deu o resultado esperado)");
}

} // namespace

int main(int argc, char** argv)
{
    ui::teste::garantirAplicacao();
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], kOpcaoFilho, std::strlen(kOpcaoFilho)) == 0)
            return processoProprio(argv[i] + std::strlen(kOpcaoFilho));
    benchmark::Initialize(&argc, argv);
    Cenario c;
    Observador& obs = c.obs;
    const nfe::DadosGeracao& dados = c.dados;
    nfe::teste::AmbienteNFe& ambiente = c.ambiente;

    bool gerou = true;
    // The first document of the process, then the second, each timed alone.
    double primeiro = cpuDoProcesso();
    gerou = nfe::msGerarNotaUnica(dados, 1, obs) && gerou;
    primeiro = cpuDoProcesso() - primeiro;
    double segundo = cpuDoProcesso();
    gerou = nfe::msGerarNotaUnica(dados, 1, obs) && gerou;
    segundo = cpuDoProcesso() - segundo;

    benchmark::RegisterBenchmark("BM_GerarAssinarValidarNFe990",
                                 [&](benchmark::State& state) {
                                     for (auto _ : state) gerou = nfe::msGerarNotaUnica(dados, 1, obs) && gerou;
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(9);

    // The floor, on the bytes the generation wrote before signing.
    const QByteArray semAssinatura = lerArquivo(ambiente.arquivoNFe(obs.chave));
    xmlSchemaPtr schema = compilarSchema();
    bool valido = true;
    QByteArray assinadoPiso;
    benchmark::RegisterBenchmark("BM_XmlsecAssinarLibxml2Validar",
                                 [&](benchmark::State& state) {
                                     for (auto _ : state) {
                                         assinadoPiso = assinarSo(semAssinatura, ambiente.configuracao);
                                         valido = !assinadoPiso.isEmpty() && validarSo(assinadoPiso, schema) && valido;
                                     }
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(9);

    bench::Medianas medianas;
    benchmark::RunSpecifiedBenchmarks(&medianas);
    xmlSchemaFree(schema);

    const QByteArray assinadoCaminho = lerArquivo(ambiente.arquivoAssinado(obs.chave));
    std::printf("\n== resumo: NF-e de %d itens (%lld bytes assinada)\n", kItens,
                static_cast<long long>(assinadoCaminho.size()));
    const double geracao = medianas.cpu("BM_GerarAssinarValidarNFe990");
    std::printf("gerar, assinar, validar, lote e gravar: %.1f ms de processador (%s de 1 s)\n", geracao,
                geracao < 1000 ? "abaixo" : "ACIMA");
    medianas.imprimirRazao("o caminho inteiro / xmlsec assinando e libxml2 validando sós",
                           "BM_GerarAssinarValidarNFe990", "BM_XmlsecAssinarLibxml2Validar", 2.0);
    // The first document against its own floor: xmlsec and libxml2 alone doing the same first work
    // (starting up, compiling the schema, signing and validating) in a fresh process of this run.
    const PrimeiroESegundo piso =
        emProcessoProprio(kPiso, {ambiente.arquivoNFe(obs.chave), ambiente.arquivoAssinado(obs.chave),
                                  ambiente.configuracao.certificado, ambiente.configuracao.senhaCertificado});
    const PrimeiroESegundo caminho{primeiro, segundo, gerou};
    std::printf("primeiro documento do processo %.1f ms, segundo %.1f ms de processador: razão %.2f\n", primeiro,
                segundo, caminho.razao());
    imprimirProcessoProprio("  o piso num processo próprio (o primeiro inicia xmlsec e compila o schema)", piso);
    if (piso.razao() > 0 && caminho.razao() > 0) {
        const double contraPiso = caminho.razao() / piso.razao();
        std::printf("primeiro documento contra o seu piso: razão primeiro/segundo %.2f contra %.2f, %.2f; o que o "
                    "primeiro custa a mais, %.1f ms contra %.1f ms; alvo até 1.20: %s\n",
                    caminho.razao(), piso.razao(), contraPiso, primeiro - segundo, piso.primeiro - piso.segundo,
                    contraPiso <= 1.2 && piso.certo ? "cumprido" : "NÃO cumprido");
    } else {
        std::printf("primeiro documento contra o seu piso: sem medida\n");
    }
    imprimirProcessoProprio("  o mesmo caminho num processo próprio, com o heap já tocado antes do primeiro",
                            emProcessoProprio(kHeapTocado));
    if (!gerou) std::printf("ATENÇÃO: a geração falhou: %s\n", obs.retorno.toStdString().c_str());
    if (!valido) std::printf("ATENÇÃO: o piso não assinou ou não validou\n");
    if (const QStringList v = nfe::teste::violacoesRegrasAutoridade(assinadoCaminho); !v.isEmpty())
        std::printf("ATENÇÃO: a NF-e assinada fere as regras da autoridade: %s\n",
                    v.join(QStringLiteral("; ")).toUtf8().constData());
    if (assinadoPiso != assinadoCaminho) {
        qsizetype i = 0;
        while (i < assinadoPiso.size() && i < assinadoCaminho.size() && assinadoPiso[i] == assinadoCaminho[i]) ++i;
        std::printf("ATENÇÃO: o piso e o caminho não deram os mesmos bytes assinados (a partir do byte %lld: "
                    "piso \"%s\", caminho \"%s\")\n",
                    static_cast<long long>(i), assinadoPiso.mid(std::max<qsizetype>(0, i - 40), 120).constData(),
                    assinadoCaminho.mid(std::max<qsizetype>(0, i - 40), 120).constData());
    } else
        std::printf("o piso e o caminho deram os mesmos bytes assinados\n");
    return 0;
}

// One NF-e of 990 items (the layout's most) generated, signed, validated, batched and
// recorded by the generation run, beside its floor measured in the same run: libxml2
// alone parsing the same signed file and validating it against the same schemas.
#include "common/globais.h"
#include "nfe/geracao.h"
#include "nfe/tests/apoio_nfe.h"
#include "platform/nfe/tests/certificado_teste.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teste/janela_principal.h"
#include "schema/fixture/basedados_teste.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>

namespace {

constexpr int kItens = 990;

class Coletor : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration) tempos[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> tempos; // milliseconds
};

class Observador : public nfe::ObservadorGeracao {
public:
    void mostrarPasso(int, bool) override {}
    void definirRetorno(const QString& t) override { retorno = t; }
    void acrescentarRetorno(const QString& t, bool) override { retorno += t; }
    void definirChave(const QString& d) override { chave = d; }
    QString retorno, chave;
};

// A sale of 990 lines of different products, with the taxes of each line.
long transacao990(nfe::teste::CenarioNFe& c)
{
    const long natureza = c.natureza(QStringLiteral("5.102"), QStringLiteral("Venda de mercadoria"));
    nfe::teste::Cabecalho h;
    h.pessoa = c.pessoa({QStringLiteral("Comércio de Goiânia Ltda"), 2, QStringLiteral("98765432000198"), QStringLiteral("101234567")});
    h.natureza = natureza;
    h.bairro = c.bairroGoiania();
    const long t = c.transacao(h);
    for (int i = 1; i <= kItens; ++i) {
        nfe::teste::Linha l;
        l.produto = c.produto(QStringLiteral("P%1").arg(i), QStringLiteral("Produto de São Paulo número %1").arg(i), QStringLiteral("7891234567895"));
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

} // namespace

int main(int argc, char** argv)
{
    ui::teste::garantirAplicacao();
    benchmark::Initialize(&argc, argv);
    schema::teste::BaseDadosTeste base;
    ui::teste::JanelaPrincipalTeste janela;
    ui::definirServicos(&janela);
    nfe::teste::AmbienteNFe ambiente;
    nfe::teste::CenarioNFe cenario;
    const long t = transacao990(cenario);
    const nfe::DadosGeracao dados = nfe::teste::dadosGeracao(t, 990);

    Observador obs;
    bool gerou = true;
    benchmark::RegisterBenchmark("BM_GerarAssinarValidarNFe990", [&](benchmark::State& state) {
        for (auto _ : state) gerou = nfe::msGerarNotaUnica(dados, 1, obs) && gerou;
    })->Unit(benchmark::kMillisecond)
        ->Iterations(5);

    // The floor: the same signed file read and validated by libxml2 alone.
    xmlSchemaParserCtxtPtr leitor = xmlSchemaNewParserCtxt(QFile::encodeName(nfeservice::teste::pastaSchemasTeste() + QStringLiteral("/nfe_v3.10.xsd")).constData());
    xmlSchemaPtr schema = xmlSchemaParse(leitor);
    xmlSchemaFreeParserCtxt(leitor);
    bool valido = true;
    benchmark::RegisterBenchmark("BM_Libxml2LerEValidar", [&](benchmark::State& state) {
        const QByteArray arquivo = QFile::encodeName(ambiente.arquivoAssinado(obs.chave));
        for (auto _ : state) {
            xmlDocPtr doc = xmlReadFile(arquivo.constData(), nullptr, XML_PARSE_NONET);
            xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(schema);
            valido = doc && xmlSchemaValidateDoc(v, doc) == 0 && valido;
            xmlSchemaFreeValidCtxt(v);
            xmlFreeDoc(doc);
        }
    })->Unit(benchmark::kMillisecond)
        ->Iterations(20);

    Coletor coletor;
    benchmark::RunSpecifiedBenchmarks(&coletor);
    xmlSchemaFree(schema);

    const double geracao = coletor.tempos["BM_GerarAssinarValidarNFe990"];
    const double piso = coletor.tempos["BM_Libxml2LerEValidar"];
    const qint64 bytes = QFile(ambiente.arquivoAssinado(obs.chave)).size();
    std::printf("\n== resumo: NF-e de %d itens (%lld bytes assinada)\n", kItens, static_cast<long long>(bytes));
    std::printf("gerar, assinar, validar, lote e gravar: %.1f ms (%s de 1 s)\n", geracao, geracao < 1000 ? "abaixo" : "ACIMA");
    std::printf("libxml2 só lendo e validando o mesmo arquivo: %.1f ms; razão %.2f\n", piso, piso > 0 ? geracao / piso : 0.0);
    if (!gerou) std::printf("ATENÇÃO: a geração falhou: %s\n", obs.retorno.toStdString().c_str());
    if (!valido) std::printf("ATENÇÃO: o arquivo assinado não é válido\n");
    ui::definirServicos(nullptr);
    return 0;
}

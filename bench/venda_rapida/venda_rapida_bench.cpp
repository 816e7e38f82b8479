// The 100th item of a 100-item express sale typed by barcode (the product found, its taxes
// computed, the line written and the sale's totals recomputed in one database transaction)
// beside the same writes as plain SQL through the raw SQLite API on the same file: the product
// read by barcode, the line inserted, the lines summed and the header's totals updated, between
// BEGIN IMMEDIATE and COMMIT. Each run removes its line again outside the measure.
#include "bench/comum/base_modelo.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/db/sqlite_texto.h"
#include "platform/ui/teste/janela_principal.h"
#include "platform/ui/teste/roteiro.h"
#include "pos/venda_rapida.h"
#include "schema/fixture/basedados_teste.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>

namespace {

constexpr int kItens = 100;
sqlite3* gBruto = nullptr;

void executarBruto(const char* sql)
{
    char* erro = nullptr;
    if (sqlite3_exec(gBruto, sql, nullptr, nullptr, &erro) != SQLITE_OK) {
        const std::string texto = erro ? erro : "erro";
        sqlite3_free(erro);
        throw std::runtime_error(texto);
    }
}

sqlite3_stmt* prepararBruto(const char* sql)
{
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(gBruto, sql, -1, &s, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(gBruto));
    return s;
}

void passoBruto(sqlite3_stmt* s)
{
    const int r = sqlite3_step(s);
    if (r != SQLITE_DONE && r != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(gBruto));
    sqlite3_reset(s);
}

// EAN-13 of a number, with its check digit.
std::string gtin(int n)
{
    std::string s = "789100" + std::to_string(100000 + n);
    int soma = 0;
    for (int i = 0; i < 12; ++i) soma += (s[i] - '0') * (i % 2 ? 3 : 1);
    return s + char('0' + (10 - soma % 10) % 10);
}

// A client in Goiânia, a sale nature with its tax ids, 100 products and the unit's defaults.
void povoarVenda()
{
    executarBruto("BEGIN");
    executarBruto("UPDATE Configuracao SET OptanteSimplesFederal = 3, ObrigatoriedadeTransporte = 0, "
                  "PermiteDuplicidadeItem = 1, BloqueioVendaNegativa = 0, AliquotaICMSProduto = 0");
    executarBruto("UPDATE Estado SET PercentualICMS = 12");
    executarBruto("INSERT INTO Cidade (CidadeID, Descricao, EstadoID, PrefixoDDD, UnidadeOperacionalID) VALUES "
                  "(900, 'Goiânia', 17, '62', 7)");
    executarBruto("INSERT INTO Bairro (BairroID, CidadeID, Descricao, UnidadeOperacionalID) VALUES "
                  "(900, 900, 'Setor Bueno', 7)");
    executarBruto("INSERT INTO Pessoa (PessoaID, TipoPessoaID, SituacaoID, Nome, CpfCnpj, IeRg, UnidadeOperacionalID) "
                  "VALUES (900, 2, 1, 'Comércio de Goiânia Ltda', '11222333000181', '101234567', 7)");
    executarBruto("INSERT INTO PessoaEndereco (PessoaEnderecoID, PessoaID, TipoEnderecoID, Logradouro, Numero, Cep, "
                  "BairroID, UnidadeOperacionalID) VALUES (900, 900, 2, 'Rua 9', '100', '74000000', 900, 7)");
    executarBruto("INSERT INTO Natureza (NaturezaID, Codigo, Descricao, Abreviacao, SensoID, TipoNatureza, "
                  "TributacaoPISID, TributacaoCOFINSID, TributacaoIPIID, PisAliquota, CofinsAliquota, "
                  "UnidadeOperacionalID) VALUES (900, '6102', 'Venda a outro estado', 'Venda', 2, 1, 1, 1, 50, 1.65, "
                  "7.6, 7)");
    executarBruto("INSERT INTO ConfiguracaoVendaRapida (ConfiguracaoVendaRapidaID, UnidadeOperacionalID, "
                  "CentroCustoID, TipoPagamentoID, CondicaoPagamentoID, PessoaID, ModeloNFID, SerieNFID, "
                  "AcessarProduto, NaturezaID, NotaFiscalManual, SolicitarSenha, VendaPorComanda) VALUES "
                  "(1, 7, 1, 5, 1, 900, 55, 20, 2, 900, 0, 0, 0)");
    sqlite3_stmt* p =
        prepararBruto("INSERT INTO Produto (ProdutoID, Codigo, CodigoBarra, Descricao, ValorReais, "
                      "AliquotaIPI, SituacaoTributaria, ExibirSaida, ControlarEstoque, "
                      "UnidadeOperacionalID, CentroCustoID) VALUES (?, ?, ?, ?, ?, 0, '000', 1, 0, 7, 1)");
    for (int n = 1; n <= kItens; ++n) {
        const std::string codigo = "P" + std::to_string(n), barras = gtin(n);
        const std::string descricao = "Parafuso de São Paulo " + std::to_string(n);
        sqlite3_bind_int(p, 1, n);
        sqlite3_bind_text(p, 2, codigo.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(p, 3, barras.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(p, 4, descricao.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(p, 5, 1.5 + n);
        passoBruto(p);
    }
    sqlite3_finalize(p);
    executarBruto("COMMIT");
}

class ColetorVenda : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration) {
                tempos[r.benchmark_name()] = r.GetAdjustedCPUTime();
                parede[r.benchmark_name()] = r.GetAdjustedRealTime();
            }
        ConsoleReporter::ReportRuns(runs);
    }
    // Judged on processor time: the wall time is mostly the disk's sync of each commit.
    std::map<std::string, double> tempos; // processor, microseconds
    std::map<std::string, double> parede; // wall clock
};

} // namespace

int main(int argc, char** argv)
{
    ui::teste::garantirAplicacao();
    ui::DialogosRoteiro roteiro; // no prompt is expected; one would throw
    ui::definirDialogos(&roteiro);
    ui::teste::JanelaPrincipalTeste janela;
    ui::definirServicos(&janela);
    gsTipoAcesso = QStringLiteral("ACCESS");
    glUsuarioID = 2;
    gdtDataTrabalho = QDate(2024, 6, 10);
    gdPercentualICMS = -1;
    benchmark::Initialize(&argc, argv);

    QTemporaryDir pasta;
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("Telvarin.MDB"));
    ColetorVenda coletor;
    try {
        gBruto = bruto::abrirCopiaDoModelo(arquivo);
        sqlite3_busy_timeout(gBruto, 5000);
        povoarVenda();

        db::ParametrosConexao p;
        p.tipoAcesso = gsTipoAcesso;
        p.arquivo = arquivo;
        goConexao = db::Conexao::abrir(p);
        balcao::VendaRapida v;
        v.venda.permissao = 1;
        balcao::carregarConfiguracao(v, 7);
        if (!balcao::abrirVenda(v, gdtDataTrabalho, glUsuarioID, {}).ok) throw std::runtime_error("a venda não abriu");
        auto item = [&](int n) {
            const long produto = balcao::consultarProduto(v, QString::fromStdString(gtin(n)));
            if (balcao::escolherItem(v, produto, {}) != transacoes::EscolhaProduto::Escolhida) return false;
            v.venda.linha.quantidade = 2;
            return balcao::gravarItem(v, {}).ok;
        };
        for (int n = 1; n < kItens; ++n)
            if (!item(n)) throw std::runtime_error("um item não foi gravado");
        const std::string venda = std::to_string(v.transacaoId());
        const std::string apagar = "DELETE FROM TransacaoProduto WHERE TransacaoID = " + venda + " AND ProdutoID = 100";
        // What each side left: the item's line and the sale's totals, compared after the runs.
        const std::string retrato = "SELECT (SELECT printf('%.2f %.2f %.3f', ValorTotal, ValorICMS, Quantidade) FROM "
                                    "TransacaoProduto WHERE TransacaoID = " + venda + " AND ProdutoID = 100) || ' ' || "
                                    "printf('%.2f %.2f', ValorTotalTransacao, ValorTotalICMS) FROM Transacao WHERE "
                                    "TransacaoID = " + venda;
        auto lerRetrato = [&] {
            sqlite3_stmt* s = prepararBruto(retrato.c_str());
            std::string r = sqlite3_step(s) == SQLITE_ROW && sqlite3_column_text(s, 0)
                                ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0))
                                : "(nada)";
            sqlite3_finalize(s);
            return r;
        };
        std::string saidaNucleo, saidaBruta;
        // Foreign keys checked on both sides, as the program's connection does.
        executarBruto("PRAGMA foreign_keys = ON");

        benchmark::RegisterBenchmark("BM_ItemVendaRapida/item:100", [&](benchmark::State& state) {
            for (auto _ : state) {
                if (!item(kItens)) state.SkipWithError("o item não foi gravado");
                state.PauseTiming();
                saidaNucleo = lerRetrato();
                executarBruto(apagar.c_str());
                state.ResumeTiming();
            }
        })->Unit(benchmark::kMicrosecond);

        sqlite3_stmt* produto = prepararBruto("SELECT ProdutoID, ValorReais FROM Produto WHERE CodigoBarra = ?");
        sqlite3_stmt* inserir = prepararBruto(
            "INSERT INTO TransacaoProduto (TransacaoProdutoID, UnidadeOperacionalID, CentroCustoID, TransacaoID, "
            "ProdutoID, NaturezaID, ValorUnitario, Quantidade, ValorAliquotaICMS, ValorICMS, ValorBaseCalculoICMS, "
            "ValorTotal, ICMSSituacaoTributaria, ModalidadeBaseICMSID) VALUES ((SELECT MAX(TransacaoProdutoID) + 1 "
            "FROM TransacaoProduto), 7, 1, ?, ?, 900, ?, 2, 12, ?, ?, ?, '000', 3)");
        sqlite3_stmt* somar = prepararBruto("SELECT SUM(ValorTotal), SUM(ValorICMS) FROM TransacaoProduto WHERE "
                                            "TransacaoID = ?");
        sqlite3_stmt* totais = prepararBruto("UPDATE Transacao SET ValorTotalProdutos = ?, ValorTotalICMS = ?, "
                                             "ValorTotalTransacao = ? WHERE TransacaoID = ?");
        const std::string barras = gtin(kItens);
        benchmark::RegisterBenchmark("BM_ItemBrutoSQLite/item:100", [&](benchmark::State& state) {
            for (auto _ : state) {
                executarBruto("BEGIN IMMEDIATE");
                sqlite3_bind_text(produto, 1, barras.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_step(produto);
                const int id = sqlite3_column_int(produto, 0);
                const double valor = sqlite3_column_double(produto, 1) * 2;
                sqlite3_reset(produto);
                sqlite3_bind_int64(inserir, 1, v.transacaoId());
                sqlite3_bind_int(inserir, 2, id);
                sqlite3_bind_double(inserir, 3, valor / 2);
                sqlite3_bind_double(inserir, 4, valor * 0.12);
                sqlite3_bind_double(inserir, 5, valor);
                sqlite3_bind_double(inserir, 6, valor);
                passoBruto(inserir);
                sqlite3_bind_int64(somar, 1, v.transacaoId());
                sqlite3_step(somar);
                const double total = sqlite3_column_double(somar, 0), icms = sqlite3_column_double(somar, 1);
                sqlite3_reset(somar);
                sqlite3_bind_double(totais, 1, total);
                sqlite3_bind_double(totais, 2, icms);
                sqlite3_bind_double(totais, 3, total);
                sqlite3_bind_int64(totais, 4, v.transacaoId());
                passoBruto(totais);
                executarBruto("COMMIT");
                state.PauseTiming();
                saidaBruta = lerRetrato();
                executarBruto(apagar.c_str());
                state.ResumeTiming();
            }
        })->Unit(benchmark::kMicrosecond);
        benchmark::RunSpecifiedBenchmarks(&coletor);
        std::printf("linha e totais deixados: núcleo [%s], SQL direto [%s]: %s\n", saidaNucleo.c_str(),
                    saidaBruta.c_str(), saidaNucleo == saidaBruta ? "conferem" : "DIFEREM");
        for (sqlite3_stmt* s : {produto, inserir, somar, totais}) sqlite3_finalize(s);
        goConexao->fechar();
        goConexao.reset();
        sqlite3_close(gBruto);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    const double nucleo = coletor.tempos["BM_ItemVendaRapida/item:100"];
    const double bruto = coletor.tempos["BM_ItemBrutoSQLite/item:100"];
    const double razao = bruto > 0 ? nucleo / bruto : 0;
    std::printf("\n== 100.º item da venda rápida: núcleo %.1f us, SQL direto %.1f us, razão de processador %.2f (%s)\n",
                nucleo, bruto, razao, razao <= 2.0 ? "dentro de 2x" : "ACIMA de 2x");
    std::printf("tempo de relógio (disco incluído): núcleo %.2f, SQL direto %.2f\n",
                coletor.parede["BM_ItemVendaRapida/item:100"], coletor.parede["BM_ItemBrutoSQLite/item:100"]);
    ui::definirServicos(nullptr);
    ui::definirDialogos(nullptr);
    return 0;
}

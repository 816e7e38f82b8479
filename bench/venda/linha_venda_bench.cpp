// The 990th line of a sale: the line's insert with its taxes, the header's totals, the
// installments and the credit limit in one transaction (the transaction form's line save),
// beside the same writes and sums as plain SQL through the raw SQLite API on the same file.
// The line is taken out again between runs, outside the timing.
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/db/sqlite_texto.h"
#include "platform/ui/teste/roteiro.h"
#include "schema/fixture/basedados_teste.h"
#include "transactions/carga_venda.h"
#include "transactions/escolha_produto_venda.h"
#include "transactions/linha_produto_venda.h"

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

constexpr int kLinhas = 990; // the sale holds 989 and gets the 990th
constexpr long kTransacao = 1, kCliente = 100, kVendedor = 200, kNatureza = 1;

sqlite3* gBruto = nullptr;

void executar(sqlite3* db, const char* sql)
{
    char* erro = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &erro) != SQLITE_OK) {
        const std::string texto = erro ? erro : "erro";
        sqlite3_free(erro);
        throw std::runtime_error(texto + " em " + sql);
    }
}

sqlite3_stmt* preparar(const char* sql)
{
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(gBruto, sql, -1, &s, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string(sqlite3_errmsg(gBruto)) + " em " + sql);
    return s;
}

void passo(sqlite3_stmt* s)
{
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(gBruto));
    sqlite3_reset(s);
}

// A sale of 989 lines to a client in São Paulo, on a condition of two installments.
void povoar()
{
    executar(gBruto, "BEGIN");
    executar(gBruto, "UPDATE Configuracao SET OptanteSimplesFederal = 3, QuantidadeCasasValorUnitario = 2, "
                     "QuantidadeCasasProdutos = 2, LeiTransparenciaFiscal = 2, AliquotaICMSProduto = 0, EstadoID = 1");
    executar(gBruto, "UPDATE Estado SET PercentualICMS = 18 WHERE EstadoID = 1");
    executar(gBruto, "INSERT INTO Cidade (CidadeID, Descricao, EstadoID, PrefixoDDD, UnidadeOperacionalID) "
                     "VALUES (1, 'São Paulo', 1, '11', 7)");
    executar(gBruto, "INSERT INTO Bairro (BairroID, CidadeID, Descricao, UnidadeOperacionalID) VALUES (1, 1, 'Sé', 7)");
    executar(gBruto,
             "INSERT INTO Pessoa (UnidadeOperacionalID, PessoaID, TipoPessoaID, SituacaoID, Nome, CpfCnpj, IeRg, "
             "LimiteCredito, BloquearLimiteCredito) VALUES (7, 100, 2, 1, 'Cliente de São Paulo', "
             "'11222333000181', '123', 10000000, 1), (7, 200, 1, 1, 'Vendedor', '52998224725', '', 0, 0)");
    executar(gBruto, "INSERT INTO PessoaCliente (PessoaID, UnidadeOperacionalID, CentroCustoID, DescontoPadrao, "
                     "DescontoPadraoBaseICMS, DescontoPadraoBaseIPI) VALUES (100, 7, 1, 0, 0, 0)");
    executar(gBruto,
             "INSERT INTO PessoaEndereco (PessoaEnderecoID, PessoaID, TipoEnderecoID, Logradouro, Numero, Cep, "
             "BairroID, Telefone1, PontoDeReferencia, UnidadeOperacionalID) VALUES (1, 100, 2, 'Rua das Flores', "
             "'100', '01001000', 1, '1133334444', 'Praça', 7)");
    executar(gBruto,
             "INSERT INTO Natureza (NaturezaID, UnidadeOperacionalID, TipoNatureza, Descricao, Codigo, SensoID, "
             "PlanoContaID, InfluenciaEstoque, ControleEstoqueTerceiro, TributacaoPISID, TributacaoCOFINSID, "
             "TributacaoIPIID, TributacaoIPIEnqId, PISAliquota, COFINSAliquota, DescontoBasePIS, "
             "DescontoBaseCOFINS, LeiTransparenciaFiscal, CalculaIcmsST, AreaLivreComercio) VALUES "
             "(1, 7, 1, 'Venda de mercadoria', '5102', 2, 1, 1, 0, 1, 1, 50, 126, 1.65, 7.6, 0, 0, 0, 1, 0)");
    executar(gBruto, "INSERT INTO CondicaoPagamento (CondicaoPagamentoID, TipoLancamentoID, Descricao, "
                     "QuantidadeParcelas, Periodo, DiasPrimeiraParcela, Entrada, PercentualEntrada, FormaPagtoNFe, "
                     "UnidadeOperacionalID) VALUES (2, 1, '30/60 dias', 2, 30, 30, 0, 0, 1, 7)");
    sqlite3_stmt* produto = preparar("INSERT INTO Produto (ProdutoID, Codigo, Descricao, ValorReais, AliquotaIPI, "
                                     "SituacaoTributaria, ControlarEstoque, ExibirSaida, UnidadeOperacionalID, "
                                     "CentroCustoID) VALUES (?, ?, ?, ?, 5, '000', 1, 1, 7, 1)");
    for (int i = 1; i <= kLinhas; ++i) {
        const std::string codigo = "P" + std::to_string(i), descricao = "Produto de Goiânia " + std::to_string(i);
        sqlite3_bind_int(produto, 1, i);
        sqlite3_bind_text(produto, 2, codigo.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(produto, 3, descricao.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(produto, 4, 1.0 + i % 97);
        passo(produto);
    }
    sqlite3_finalize(produto);
    executar(gBruto, "INSERT INTO Transacao (TransacaoID, UnidadeOperacionalID, CentroCustoID, SituacaoID, "
                     "TipoTransacaoID, SensoID, Data, NaturezaID, CondicaoPagamentoID, TipoLancamentoID, PessoaID, "
                     "VendedorID, Logradouro, numero, Cep, BairroID, Telefone1, PontoDeReferencia, ModeloNFID, "
                     "OutrasInformacoes, InfFisco) VALUES (1, 7, 1, 1, 1, 2, '2024-03-01', 1, 2, 1, 100, 200, "
                     "'Rua das Flores', '100', '01001000', 1, '1133334444', 'Praça', 55, '.', '.')");
    sqlite3_stmt* linha = preparar(
        "INSERT INTO TransacaoProduto (TransacaoProdutoID, TransacaoID, ProdutoID, NaturezaID, UnidadeOperacionalID, "
        "CentroCustoID, ValorUnitario, ValorItemOriginal, Quantidade, ValorTotal, ValorAliquotaIPI, ValorIPI, "
        "ValorAliquotaICMS, ValorICMS, ValorBaseCalculoICMS, ValorBaseCalculoIPI, PISBase, PISValor, COFINSBase, "
        "COFINSValor, ValorImpostos, ValorDesconto, ICMSSituacaoTributaria) VALUES (?, 1, ?, 1, 7, 1, ?, ?, 2, ?, 5, "
        "?, "
        "18, ?, ?, ?, ?, ?, ?, ?, ?, 0, '000')");
    for (int i = 1; i < kLinhas; ++i) {
        const double unitario = 1.0 + i % 97, total = unitario * 2;
        sqlite3_bind_int(linha, 1, i);
        sqlite3_bind_int(linha, 2, i);
        int k = 3;
        for (double v : {unitario, unitario, total, total * 0.05, total * 0.18, total, total, total, total * 0.0165,
                         total, total * 0.076, total * 0.3})
            sqlite3_bind_double(linha, k++, v);
        passo(linha);
    }
    sqlite3_finalize(linha);
    executar(gBruto, "COMMIT");
}

// The state the measured save sees each time: 989 lines and their installments. Each side
// takes the line out through its own connection, so that neither finds its page cache
// invalidated by the other's write.
const char* const kTirarLinha = "DELETE FROM TransacaoProduto WHERE TransacaoProdutoID >= 990";

// The same writes and sums in one transaction, each sum once: the line, the product and
// service sums, the two header updates, the goods held by third parties, the installments
// replaced, and the credit limit's sums.
struct SqlDireto {
    sqlite3_stmt* linha = preparar(
        "INSERT INTO TransacaoProduto (UnidadeOperacionalID, TransacaoID, TransacaoProdutoID, ProdutoID, "
        "DescricaoComplementar, ProdutoGradeID, NaturezaID, CentroCustoID, ValorTotal, ValorUnitario, Quantidade, "
        "ValorAliquotaICMS, ValorDesconto, ValorICMS, ValorAliquotaIPI, ValorIPI, PercentualMVAST, MoedaID, "
        "ValorCotacao, DataCotacao, ValorUnitarioEmMoeda, ValorItemOriginal, PercentualDescontoCliente, "
        "PercentualDescontoConcedido, AliquotaImpostos, ValorImpostos, ValorBaseCalculoICMS, ValorBaseCalculoIPI, "
        "ValorBaseCalculoICMSSubst, ValorICMSSubst, PISBase, PISAliquota, PISValor, COFINSBase, COFINSAliquota, "
        "COFINSValor, SimplesNacionalBase, SimplesNacionalAliquota, SimplesNacionalValor, SNAliquotaICMS, SNValorICMS, "
        "ICMSSituacaoTributaria, IPICodigoEnquadramento, TributacaoPISID, TributacaoCOFINSID, TributacaoIPIID, "
        "TributacaoIPIEnqID, vBCUFDest, pFCPUFDest, pICMSUFDest, pICMSInter, pICMSInterPart, vFCPUFDest, vICMSUFDest, "
        "vICMSUFRemet, CodigoCEST, FCINumeroControle, FCIDataVerif, FCIHoraVerif, FCIPercCI, ValorICMSZFM, "
        "MotivoDesICMSID, ValorICMSDes, ModalidadeBaseICMSID) VALUES (7, 1, (SELECT MAX(TransacaoProdutoID) + 1 FROM "
        "TransacaoProduto), 990, Null, Null, 1, 1, 196, 98, 2, 18, 0, 35.28, 5, 9.8, 0, Null, Null, Null, Null, 98, 0, "
        "0, 26.7, 52.36, 196, 196, 0, 0, 196, 1.65, 3.23, 196, 7.6, 14.9, 0, 0, 0, 0, 0, '000', '999', 1, 1, 50, 126, "
        "0, 0, 0, 0, 0, 0, 0, 0, Null, Null, Null, Null, Null, Null, Null, Null, 4)");
    sqlite3_stmt* somaProdutos = preparar(
        "SELECT SUM(ValorUnitario * Quantidade), SUM(ValorItemOriginal * Quantidade), SUM(ValorTotal), SUM(ValorIPI), "
        "SUM(ValorICMS), SUM(ValorImpostos), SUM(ValorBaseCalculoICMS), SUM(ValorBaseCalculoICMSSubst), "
        "SUM(ValorICMSSubst), SUM(ValorICMSZFM), SUM(ValorICMSDes), SUM(ValorFrete), SUM(ValorSeguro), "
        "SUM(ValorDesconto), SUM(ValorOutrasDespesas), SUM(vFCPUFDest), SUM(vICMSUFDest), SUM(vICMSUFRemet), "
        "SUM(IIBase), SUM(IIDespAduaneiras), SUM(IIIOF), SUM(IIValor), SUM(PISBase), SUM(PISValor), SUM(COFINSBase), "
        "SUM(COFINSValor), SUM(SimplesNacionalBase), SUM(SimplesNacionalValor) FROM TransacaoProduto WHERE "
        "TransacaoID = 1");
    sqlite3_stmt* somaServicos = preparar("SELECT SUM(ValorTotal), SUM(ValorISSRetido), SUM(PISBase), SUM(PISValor), "
                                          "SUM(ValorImpostos) FROM TransacaoServico WHERE TransacaoID = 1");
    sqlite3_stmt* totais =
        preparar("UPDATE Transacao SET ValorTotalProdutos = ?, ValorTotalIPI = ?, ValorTotalICMS = ? "
                 "WHERE TransacaoID = 1");
    sqlite3_stmt* total = preparar("UPDATE Transacao SET ValorTotalTransacao = ?, TotalPIS = ? WHERE TransacaoID = 1");
    sqlite3_stmt* terceiros = preparar("DELETE FROM EstoqueTerceiro WHERE TransacaoID = 1");
    sqlite3_stmt* apagar = preparar("DELETE FROM Lancamento WHERE TransacaoID = 1");
    sqlite3_stmt* parcela = preparar(
        "INSERT INTO Lancamento (LancamentoID, UnidadeOperacionalID, CentroCustoID, TransacaoID, SensoLancamentoID, "
        "SituacaoID, PessoaID, NumeroParcela, ValorOriginal, ValorOriginalSaldo, DataVencimento) VALUES ((SELECT "
        "COALESCE(MAX(LancamentoID), 0) + 1 FROM Lancamento), 7, 1, 1, 1, 5, 100, ?, ?, ?, '2024-04-01')");
    sqlite3_stmt* limite = preparar("SELECT LimiteCredito, BloquearLimiteCredito FROM Pessoa WHERE PessoaID = 100");
    sqlite3_stmt* saldo = preparar("SELECT SUM(ValorOriginalSaldo) FROM Lancamento WHERE PessoaID = 100 AND "
                                   "SensoLancamentoID = 1 AND SituacaoID = ? AND UnidadeOperacionalID = 7");

    [[gnu::noinline]] void executarUmaVez()
    {
        executar(gBruto, "BEGIN IMMEDIATE");
        passo(linha);
        sqlite3_step(somaProdutos);
        const double produtos = sqlite3_column_double(somaProdutos, 2), ipi = sqlite3_column_double(somaProdutos, 3);
        sqlite3_reset(somaProdutos);
        sqlite3_step(somaServicos);
        sqlite3_reset(somaServicos);
        sqlite3_bind_double(totais, 1, produtos);
        sqlite3_bind_double(totais, 2, ipi);
        sqlite3_bind_double(totais, 3, produtos * 0.18);
        passo(totais);
        sqlite3_bind_double(total, 1, produtos + ipi);
        sqlite3_bind_double(total, 2, produtos * 0.0165);
        passo(total);
        passo(terceiros);
        passo(apagar);
        for (int n = 1; n <= 2; ++n) {
            sqlite3_bind_int(parcela, 1, n);
            sqlite3_bind_double(parcela, 2, (produtos + ipi) / 2);
            sqlite3_bind_double(parcela, 3, (produtos + ipi) / 2);
            passo(parcela);
        }
        passo(limite);
        for (int situacao : {5, 3}) {
            sqlite3_bind_int(saldo, 1, situacao);
            passo(saldo);
        }
        executar(gBruto, "COMMIT");
    }
    ~SqlDireto()
    {
        for (sqlite3_stmt* s :
             {linha, somaProdutos, somaServicos, totais, total, terceiros, apagar, parcela, limite, saldo})
            sqlite3_finalize(s);
    }
};

// The line as the form leaves it after its check: the 990th product, two units.
transacoes::Venda vendaComLinha()
{
    transacoes::Venda v;
    transacoes::definirModo(v, transacoes::modoDaAbertura(2, QStringLiteral("V"), 0));
    v.permissao = 1;
    v.ufUnidade = QStringLiteral("SP");
    v.estadoUnidade = 1;
    if (!transacoes::msMontar(v, kTransacao).encontrada) throw std::runtime_error("a venda não carregou");
    if (transacoes::escolherProduto(v, kLinhas, transacoes::OrigemProduto::Lista, {})
        != transacoes::EscolhaProduto::Escolhida)
        throw std::runtime_error("o produto não foi escolhido");
    v.linha.quantidade = 2;
    if (!transacoes::completarImpostosLinha(v, {})) throw std::runtime_error("a linha não passou");
    transacoes::definirTributacaoLinha(v);
    return v;
}

class RelatorioComRazao : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration) {
                tempos_[r.benchmark_name()] = r.GetAdjustedRealTime();
                cpu_[r.benchmark_name()] = r.GetAdjustedCPUTime();
            }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const double rotina = tempos_["BM_LinhaNovecentosENoventa"], bruto = tempos_["BM_SqlDireto"];
        const double rotinaCpu = cpu_["BM_LinhaNovecentosENoventa"], brutoCpu = cpu_["BM_SqlDireto"];
        if (bruto > 0)
            std::printf("990a linha / SQL bruto: %.2f (processador %.2f)\n", rotina / bruto,
                        brutoCpu > 0 ? rotinaCpu / brutoCpu : 0.0);
    }

private:
    std::map<std::string, double> tempos_, cpu_; // wall clock and processor
};

} // namespace

int main(int argc, char** argv)
{
    ui::teste::garantirAplicacao();
    ui::DialogosRoteiro roteiro; // no prompt is expected; one would throw
    ui::definirDialogos(&roteiro);
    gsTipoAcesso = QStringLiteral("ACCESS");
    gdtDataTrabalho = QDate(2024, 3, 1);
    gdPercentualICMS = -1;
    glUsuarioID = 2;
    gsUsuario = QStringLiteral("bench");
    benchmark::Initialize(&argc, argv);
    try {
        QTemporaryDir pasta;
        const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("Telvarin.MDB"));
        if (!QFile::copy(schema::teste::arquivoModelo(), arquivo)) throw std::runtime_error("sem o modelo da base");
        QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner);
        if (sqlite3_open(arquivo.toUtf8().constData(), &gBruto) != SQLITE_OK)
            throw std::runtime_error("não abriu a base");
        sqlite3_busy_timeout(gBruto, 30000);
        db::sqlite::registrarFuncoesTexto(gBruto);
        povoar();
        db::ParametrosConexao p;
        p.tipoAcesso = gsTipoAcesso;
        p.arquivo = arquivo;
        goConexao = db::Conexao::abrir(p);
        transacoes::Venda modelo = vendaComLinha();
        // Both sides are timed with their statements prepared, as the form has them by its 990th
        // line and as the floor prepares its own before the timing: one save untimed first.
        {
            transacoes::Venda v = modelo;
            if (!transacoes::msInserirProduto(v).ok) throw std::runtime_error("a linha não foi gravada");
            goConexao->executar(QLatin1String(kTirarLinha));
        }

        bool gravou = true;
        benchmark::RegisterBenchmark("BM_LinhaNovecentosENoventa", [&](benchmark::State& state) {
            for (auto _ : state) {
                transacoes::Venda v = modelo;
                gravou = transacoes::msInserirProduto(v).ok && gravou;
                state.PauseTiming();
                goConexao->executar(QLatin1String(kTirarLinha));
                state.ResumeTiming();
            }
        })->Unit(benchmark::kMicrosecond);
        SqlDireto direto;
        benchmark::RegisterBenchmark("BM_SqlDireto", [&](benchmark::State& state) {
            for (auto _ : state) {
                direto.executarUmaVez();
                state.PauseTiming();
                executar(gBruto, kTirarLinha);
                state.ResumeTiming();
            }
        })->Unit(benchmark::kMicrosecond);
        RelatorioComRazao relatorio;
        benchmark::RunSpecifiedBenchmarks(&relatorio);
        benchmark::Shutdown();
        if (!gravou) std::printf("ATENÇÃO: a linha não foi gravada em alguma vez\n");
        goConexao->fechar();
        goConexao.reset();
        sqlite3_close(gBruto);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    ui::definirDialogos(nullptr);
    return 0;
}

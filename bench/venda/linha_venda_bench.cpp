// The 990th line of a sale: the line's insert with its taxes, the header's totals, the
// installments and the credit limit in one transaction (the transaction form's line save),
// beside the same writes and sums as plain SQL through the raw SQLite API on the same file.
// The line is taken out again between runs, outside the timing. Both sides start from the
// stored sale, and what each leaves (line, header, installments) is read back and compared.
// Judged on processor time: the wall time is mostly the disk's sync of each commit.
// Measured twice: on a database holding only that sale, then again after 500,000 titles of
// other parties were added, where each installment the save deletes is checked against the
// titles that could point at it (the floor's connection enforces no keys).
#include "bench/comum/base_modelo.h"
#include "bench/comum/medianas.h"
#include "common/formatacao.h"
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

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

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

// Titles of the firm's history, none of this sale: each pays the seller, as the installments
// of older sales would.
constexpr int kTitulosDaFirma = 500000;

void povoarTitulos()
{
    executar(gBruto, "BEGIN");
    const std::string sql =
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(kTitulosDaFirma)
        + ") INSERT INTO Lancamento (UnidadeOperacionalID, CentroCustoID, CondicaoPagamentoID, SituacaoID, "
          "LancamentoID, SensoLancamentoID, TipoLancamentoID, PlanoContaID, PessoaID, DataEmissao, DataVencimento, "
          "ValorOriginal, ValorOriginalSaldo, NumeroParcela, Descricao, DataInclusao, UsuarioInclusao, Conciliado) "
          "SELECT 7, 1, 2, 5, 1000 + i, 1, 1, 1, 200, '2023-01-02', date('2023-02-01', '+' || (i % 400) || ' days'), "
          "10 + i % 900, 10 + i % 900, 1 + i % 2, 'Título ' || i, '2023-01-02', 2, 0 FROM n";
    executar(gBruto, sql.c_str());
    executar(gBruto, "COMMIT");
}

// The state the measured save sees each time: 989 lines and their installments. Each side
// takes the line out through its own connection, so that neither finds its page cache
// invalidated by the other's write.
const char* const kTirarLinha = "DELETE FROM TransacaoProduto WHERE TransacaoProdutoID >= 990";

// The header as the sale was stored, kept before any save, and the statement that puts it
// back with no installments: each side starts from it, so a column one side leaves unwritten
// shows in the comparison instead of keeping the other side's value.
void guardarCabecalho()
{
    executar(gBruto, "CREATE TEMP TABLE CabecalhoGuardado AS SELECT * FROM Transacao WHERE TransacaoID = 1");
}

std::string instrucaoRestaurar()
{
    std::string sql = "UPDATE Transacao SET ";
    sqlite3_stmt* s = preparar("SELECT name FROM pragma_table_info('Transacao')");
    for (bool primeira = true; sqlite3_step(s) == SQLITE_ROW; primeira = false) {
        const std::string coluna = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sql += (primeira ? "\"" : ", \"") + coluna + "\" = (SELECT \"" + coluna + "\" FROM temp.CabecalhoGuardado)";
    }
    sqlite3_finalize(s);
    return sql + " WHERE TransacaoID = 1";
}

void restaurar(const std::string& sql)
{
    executar(gBruto, "BEGIN IMMEDIATE");
    executar(gBruto, kTirarLinha);
    executar(gBruto, sql.c_str());
    executar(gBruto, "DELETE FROM Lancamento WHERE TransacaoID = 1");
    executar(gBruto, "COMMIT");
}

// The same writes in one transaction, each sum once: the line as the path inserts it, the
// product and service sums (each line value to the cent, as the totals take them), the two
// header updates with every column the path writes, the goods held by third parties, the
// installments replaced, and the credit limit's sums.
struct SqlDireto {
    // The product sums in the order of the header's first update, then the PIS, COFINS and SN.
    // clang-format off
    enum Soma {
        sProdutos, sIPI, sICMS, sBaseICMS, sBaseICMSST, sICMSST, sICMSDes, sImpostos, sICMSZFM, sSeguro, sFrete,
        sOutras, sDesconto, sFCPUFDest, sICMSUFDest, sICMSUFRemet, sTotal, sBaseII, sDespesasAduaneiras, sIOF, sII,
        kSomasDoCabecalho, sBasePIS = kSomasDoCabecalho, sPIS, sBaseCOFINS, sCOFINS, sBaseSN, sSN, kSomas
    };
    enum SomaServico { vTotal, vBasePIS, vPIS, vBaseCOFINS, vCOFINS, vBaseSN, vSN, vImpostos, kSomasServico };
    // clang-format on

    sqlite3_stmt* linha = preparar(
        "INSERT INTO TransacaoProduto (UnidadeOperacionalID, TransacaoID, TransacaoProdutoID, ProdutoID, "
        "DescricaoComplementar, ProdutoGradeID, NaturezaID, CentroCustoID, ValorTotal, ValorUnitario, Quantidade, "
        "ValorAliquotaICMS, ValorDesconto, ValorICMS, ValorAliquotaIPI, ValorIPI, PercentualMVAST, MoedaID, "
        "ValorCotacao, DataCotacao, ValorUnitarioEmMoeda, ValorItemOriginal, PercentualDescontoCliente, "
        "PercentualDescontoConcedido, AliquotaImpostos, ValorImpostos, ValorBaseCalculoICMS, ValorBaseCalculoIPI, "
        "ValorBaseCalculoICMSSubst, ValorICMSSubst, PISBase, PISAliquota, PISValor, COFINSBase, COFINSAliquota, "
        "COFINSValor, SimplesNacionalBase, SimplesNacionalAliquota, SimplesNacionalValor, SNAliquotaICMS, SNValorICMS, "
        "ICMSSituacaoTributaria, TributacaoPISID, TributacaoCOFINSID, TributacaoIPIID, TributacaoIPIEnqID, "
        "IPICodigoEnquadramento, vBCUFDest, pFCPUFDest, pICMSUFDest, pICMSInter, pICMSInterPart, vFCPUFDest, "
        "vICMSUFDest, vICMSUFRemet, CodigoCEST, FCINumeroControle, FCIDataVerif, FCIHoraVerif, FCIPercCI, "
        "ValorICMSZFM, MotivoDesICMSID, ValorICMSDes, ModalidadeBaseICMSID) VALUES (7, 1, (SELECT "
        "MAX(TransacaoProdutoID) + 1 FROM TransacaoProduto), 990, Null, Null, 1, 1, 42, 21, 2, 18, 0, 7.56, 5, 2.1, "
        "0, Null, Null, Null, Null, 21, 0, 0, 32.26, 13.55, 42, 42, 0, 0, 42, 1.65, 0.69, 42, 7.6, 3.19, 0, 0, 0, 0, "
        "0, '000', 1, 1, 50, 126, '999', 0, 0, 0, 0, 0, 0, 0, 0, Null, Null, Null, Null, Null, Null, Null, Null, 4)");
    // The lines walked once: price and quantity for the products, then the rest in the order of Soma.
    sqlite3_stmt* somaProdutos = preparar(
        "SELECT ValorUnitario, Quantidade, ValorIPI, ValorICMS, ValorBaseCalculoICMS, ValorBaseCalculoICMSSubst, "
        "ValorICMSSubst, ValorICMSDes, ValorImpostos, ValorICMSZFM, ValorSeguro, ValorFrete, ValorOutrasDespesas, "
        "ValorDesconto, vFCPUFDest, vICMSUFDest, vICMSUFRemet, ValorTotal, IIBase, IIDespAduaneiras, IIIOF, IIValor, "
        "PISBase, PISValor, COFINSBase, COFINSValor, SimplesNacionalBase, SimplesNacionalValor FROM TransacaoProduto "
        "WHERE TransacaoID = 1");
    sqlite3_stmt* somaServicos =
        preparar("SELECT SUM(ValorTotal), SUM(PISBase), SUM(PISValor), SUM(COFINSBase), SUM(COFINSValor), "
                 "SUM(SimplesNacionalBase), SUM(SimplesNacionalValor), SUM(ValorImpostos) FROM TransacaoServico "
                 "WHERE TransacaoID = 1");
    sqlite3_stmt* totais = preparar(
        "UPDATE Transacao SET ValorTotalProdutos = ?, ValorTotalIPI = ?, ValorTotalICMS = ?, ValorBaseCalculoICMS = ?, "
        "TotalBaseCalculoICMSSubst = ?, TotalICMSSubst = ?, TotalICMSDesoneracao = ?, ValorTotalImpostos = ?, "
        "ValorTotalICMSZFM = ?, ValorSeguro = ?, ValorFrete = ?, ValorOutrasDespesas = ?, ValorTotalDesconto = ?, "
        "vFCPUFDest = ?, vICMSUFDest = ?, vICMSUFRemet = ?, ValorTotalTransacao = ?, TotalBaseIIe = ?, "
        "TotalDespesasAduaneiras = ?, TotalIOF = ?, TotalIIe = ? WHERE TransacaoID = 1");
    sqlite3_stmt* total =
        preparar("UPDATE Transacao SET ValorTotalTransacao = ?, TotalBasePIS = ?, TotalPIS = ?, TotalBaseCOFINS = ?, "
                 "TotalCOFINS = ?, TotalBaseSN = ?, TotalSN = ?, ValorTotalImpostos = ?, PercentualImpostos = ?, "
                 "vFCPUFDest = ?, vICMSUFDest = ?, vICMSUFRemet = ? WHERE TransacaoID = 1");
    sqlite3_stmt* terceiros = preparar("DELETE FROM EstoqueTerceiro WHERE TransacaoID = 1");
    sqlite3_stmt* apagar = preparar("DELETE FROM Lancamento WHERE TransacaoID = 1");
    sqlite3_stmt* parcela = preparar(
        "INSERT INTO Lancamento (UnidadeOperacionalID, CentroCustoID, CondicaoPagamentoID, SituacaoID, NotaFiscalID, "
        "ContaMovimentoID, LancamentoID, SensoLancamentoID, TipoLancamentoID, PlanoContaID, PessoaID, TransacaoID, "
        "PreviaTransacaoID, DataEmissao, DataVencimento, ValorOriginal, ValorOriginalSaldo, NumeroParcela, Descricao, "
        "DataInclusao, UsuarioInclusao, Conciliado) VALUES (7, 1, 2, 5, Null, Null, "
        "(SELECT COALESCE(MAX(LancamentoID), 0) + 1 FROM Lancamento), 1, 1, 1, 100, 1, Null, '2024-03-01', ?, ?, ?, "
        "?, 'Cliente de São Paulo - Transacao: 1', '2024-03-01', 2, 0)");
    sqlite3_stmt* limite = preparar("SELECT LimiteCredito, BloquearLimiteCredito FROM Pessoa WHERE PessoaID = 100");
    sqlite3_stmt* saldo = preparar("SELECT SUM(ValorOriginalSaldo) FROM Lancamento WHERE PessoaID = 100 AND "
                                   "SensoLancamentoID = 1 AND SituacaoID = ? AND UnidadeOperacionalID = 7 AND "
                                   "TipoContaAcerto IS NULL");
    // The condition's two installments, 30 and 60 days after the sale's date.
    const char* const vencimentos[2] = {"2024-03-31", "2024-04-30"};

    // To the cent: straight where the value is clear of a half cent, by the program's rounding
    // where it is near one.
    static double centavos(double v)
    {
        const double c = v * 100;
        if (std::fabs(v) < 1e9 && std::fabs(std::fabs(c - std::trunc(c)) - 0.5) > 1e-4) return std::round(c) / 100;
        return gfArredondar(v, 2);
    }
    static void atribuir(sqlite3_stmt* s, std::initializer_list<double> valores)
    {
        int i = 1;
        for (double v : valores) sqlite3_bind_double(s, i++, centavos(v));
    }

    [[gnu::noinline]] void executarUmaVez()
    {
        executar(gBruto, "BEGIN IMMEDIATE");
        passo(linha);
        double p[kSomas] = {};
        while (sqlite3_step(somaProdutos) == SQLITE_ROW) {
            p[sProdutos] += centavos(sqlite3_column_double(somaProdutos, 0) * sqlite3_column_double(somaProdutos, 1));
            for (int i = sIPI; i < kSomas; ++i) p[i] += centavos(sqlite3_column_double(somaProdutos, i + 1));
        }
        sqlite3_reset(somaProdutos);
        sqlite3_step(somaServicos);
        double v[kSomasServico];
        for (int i = 0; i < kSomasServico; ++i) v[i] = sqlite3_column_double(somaServicos, i);
        sqlite3_reset(somaServicos);
        for (int i = 0; i < kSomasDoCabecalho; ++i) sqlite3_bind_double(totais, i + 1, centavos(p[i]));
        passo(totais);
        const double geral = p[sProdutos] - p[sDesconto] + p[sICMSST] + p[sIPI] + v[vTotal] + p[sFrete] + p[sSeguro]
                             + p[sOutras] - p[sICMSZFM];
        const double impostos = p[sImpostos] + v[vImpostos], base = p[sProdutos] + v[vTotal];
        atribuir(total, {geral, p[sBasePIS] + v[vBasePIS], p[sPIS] + v[vPIS], p[sBaseCOFINS] + v[vBaseCOFINS],
                         p[sCOFINS] + v[vCOFINS], p[sBaseSN] + v[vBaseSN], p[sSN] + v[vSN], impostos,
                         base > 0 ? impostos * 100 / base : 0, p[sFCPUFDest], p[sICMSUFDest], p[sICMSUFRemet]});
        passo(total);
        passo(terceiros);
        passo(apagar);
        const double primeira = centavos(centavos(geral) / 2);
        for (int n = 1; n <= 2; ++n) {
            const double valor = n == 1 ? primeira : centavos(centavos(geral) - primeira);
            sqlite3_bind_text(parcela, 1, vencimentos[n - 1], -1, SQLITE_STATIC);
            sqlite3_bind_double(parcela, 2, valor);
            sqlite3_bind_double(parcela, 3, valor);
            sqlite3_bind_int(parcela, 4, n);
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

// What a save leaves, one column a line: the new line, the header and the installments, read
// back through the raw API after each side's runs and compared.
std::string retrato()
{
    std::string r;
    auto ler = [&r](const char* titulo, const char* sql) {
        sqlite3_stmt* s = preparar(sql);
        int linhas = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            ++linhas;
            for (int i = 0; i < sqlite3_column_count(s); ++i) {
                r += std::string(titulo) + "." + sqlite3_column_name(s, i) + " = ";
                switch (sqlite3_column_type(s, i)) {
                case SQLITE_NULL: r += "Null"; break;
                case SQLITE_INTEGER: r += std::to_string(sqlite3_column_int64(s, i)); break;
                case SQLITE_FLOAT: {
                    char numero[32];
                    std::snprintf(numero, sizeof numero, "%.17g", sqlite3_column_double(s, i));
                    r += numero;
                    break;
                }
                default: r += "'" + std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, i))) + "'";
                }
                r += "\n";
            }
        }
        sqlite3_finalize(s);
        r += std::string(titulo) + ": " + std::to_string(linhas) + " linha(s)\n";
    };
    ler("TransacaoProduto", "SELECT * FROM TransacaoProduto WHERE TransacaoProdutoID = 990");
    ler("Transacao", "SELECT * FROM Transacao WHERE TransacaoID = 1");
    ler("Lancamento", "SELECT * FROM Lancamento WHERE TransacaoID = 1 ORDER BY NumeroParcela");
    ler("EstoqueTerceiro", "SELECT * FROM EstoqueTerceiro WHERE TransacaoID = 1");
    return r;
}

// The lines of one picture that the other lacks.
void imprimirDiferencas(const std::string& a, const std::string& b, const char* nomeA, const char* nomeB)
{
    auto linhas = [](const std::string& t) {
        std::vector<std::string> l;
        size_t i = 0;
        for (size_t j; (j = t.find('\n', i)) != std::string::npos; i = j + 1) l.push_back(t.substr(i, j - i));
        return l;
    };
    const std::vector<std::string> la = linhas(a), lb = linhas(b);
    for (const std::string& l : la)
        if (std::find(lb.begin(), lb.end(), l) == lb.end()) std::printf("  só %s: %s\n", nomeA, l.c_str());
    for (const std::string& l : lb)
        if (std::find(la.begin(), la.end(), l) == la.end()) std::printf("  só %s: %s\n", nomeB, l.c_str());
}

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
        gBruto = bruto::abrirCopiaDoModelo(arquivo);
        sqlite3_busy_timeout(gBruto, 30000);
        povoar();
        guardarCabecalho();
        const std::string restaurarCabecalho = instrucaoRestaurar();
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

        // The line goes out before each save, outside the timing, so that the last save is
        // there to be read back when a side's runs end.
        SqlDireto direto;
        auto medir = [&](const char* titulo, const std::string& nomeRotina, const std::string& nomeBruto) {
            bool gravou = true;
            std::string saidaRotina, saidaBruta;
            auto rotina = [&](benchmark::State& state) {
                restaurar(restaurarCabecalho);
                transacoes::Venda v;
                for (auto _ : state) {
                    // The form's model is copied afresh, and the last copy freed, outside the timing too.
                    state.PauseTiming();
                    goConexao->executar(QLatin1String(kTirarLinha));
                    v = modelo;
                    state.ResumeTiming();
                    gravou = transacoes::msInserirProduto(v).ok && gravou;
                }
                saidaRotina = retrato();
            };
            auto bruto = [&](benchmark::State& state) {
                restaurar(restaurarCabecalho);
                for (auto _ : state) {
                    state.PauseTiming();
                    executar(gBruto, kTirarLinha);
                    state.ResumeTiming();
                    direto.executarUmaVez();
                }
                saidaBruta = retrato();
            };
            benchmark::ClearRegisteredBenchmarks();
            benchmark::RegisterBenchmark(nomeRotina.c_str(), rotina)->Unit(benchmark::kMicrosecond)->Repetitions(5);
            benchmark::RegisterBenchmark(nomeBruto.c_str(), bruto)->Unit(benchmark::kMicrosecond)->Repetitions(5);
            bench::Medianas medianas;
            benchmark::RunSpecifiedBenchmarks(&medianas);
            medianas.imprimirRazao(titulo, nomeRotina, nomeBruto, 1.5, "us");
            if (!gravou) std::printf("ATENÇÃO: a linha não foi gravada em alguma vez\n");
            const bool iguais = !saidaRotina.empty() && saidaRotina == saidaBruta;
            std::printf("linha, cabeçalho e parcelas deixados pela rotina e pelo SQL bruto: %s\n",
                        iguais ? "conferem" : "DIFEREM");
            if (!iguais) imprimirDiferencas(saidaRotina, saidaBruta, "na rotina", "no SQL bruto");
        };
        medir("990a linha / SQL bruto", "BM_LinhaNovecentosENoventa", "BM_SqlDireto");
        povoarTitulos();
        medir("990a linha com 500.000 títulos / SQL bruto", "BM_LinhaComQuinhentosMilTitulos",
              "BM_SqlDiretoComQuinhentosMilTitulos");
        benchmark::Shutdown();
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

// Merging two sales of 990 lines each into one (the merge routine: sources rechecked, the
// grouped lines written with their taxes, totals recomputed, installments generated and the
// sources marked, in one transaction), beside the same inserts and sums as plain SQL through
// the raw SQLite API on the same file. The merged rows are taken out between runs, outside
// the timing.
#include "bench/comum/base_modelo.h"
#include "bench/comum/medianas.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/db/sqlite_texto.h"
#include "platform/ui/teste/roteiro.h"
#include "schema/fixture/basedados_teste.h"
#include "transactions/unificacao_venda.h"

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

// Also the number of products: each sale holds every product once, so merging them gives 990
// grouped lines of two sources each.
constexpr int kLinhas = 990; // lines of each source

// The raw connection, opened by main. preparar and passo use it directly, while the merge itself
// works through goConexao on the same file.
sqlite3* gBruto = nullptr;

void executar(sqlite3* db, const char* sql)
{
    char* erro = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &erro) != SQLITE_OK) {
        // Copied first because sqlite3_free releases the buffer. The SQL is added to the message
        // since so many statements pass through here that the error alone would not tell which one
        // failed.
        const std::string texto = erro ? erro : "erro";
        sqlite3_free(erro);
        throw std::runtime_error(texto + " em " + sql);
    }
}

// The caller owns the statement. Preparing resolves table and column names, so the schema must
// already be in the file.
sqlite3_stmt* preparar(const char* sql)
{
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(gBruto, sql, -1, &s, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string(sqlite3_errmsg(gBruto)) + " em " + sql);
    return s;
}

// Runs a statement whose rows, if it has them, are not wanted. The reset makes it ready for the
// next run and keeps its bindings; queries whose values are needed are stepped by hand instead.
void passo(sqlite3_stmt* s)
{
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(gBruto));
    sqlite3_reset(s);
}

// Two sales of 990 lines each to a client in São Paulo, on a condition of two installments.
void povoar()
{
    // One transaction for the whole fixture, so the thousands of inserts are synced to disk once
    // and not one by one.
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
    // Two installments, the first after 30 days and the next 30 days later; the due dates written
    // by SqlDireto follow from this row.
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
        // Prices cycle from 1 to 97: product 1 costs 2, product 96 costs 97 and product 97 is back
        // at 1.
        sqlite3_bind_double(produto, 4, 1.0 + i % 97);
        passo(produto);
    }
    sqlite3_finalize(produto);
    executar(gBruto, "INSERT INTO Transacao (TransacaoID, UnidadeOperacionalID, CentroCustoID, SituacaoID, "
                     "TipoTransacaoID, SensoID, Data, NaturezaID, CondicaoPagamentoID, TipoLancamentoID, PessoaID, "
                     "VendedorID, Logradouro, numero, Cep, BairroID, Telefone1, PontoDeReferencia, ModeloNFID, "
                     "OutrasInformacoes, InfFisco) VALUES (1, 7, 1, 1, 1, 2, '2024-03-01', 1, 2, 1, 100, 200, "
                     "'Rua das Flores', '100', '01001000', 1, '1133334444', 'Praça', 55, '.', '.'), (2, 7, 1, 1, 1, 2, "
                     "'2024-03-02', 1, 2, 1, 100, 200, 'Rua das Flores', '100', '01001000', 1, '1133334444', 'Praça', "
                     "55, '.', '.')");
    sqlite3_stmt* linha = preparar(
        "INSERT INTO TransacaoProduto (TransacaoProdutoID, TransacaoID, ProdutoID, NaturezaID, UnidadeOperacionalID, "
        "CentroCustoID, ValorUnitario, ValorItemOriginal, Quantidade, ValorTotal, ValorAliquotaIPI, ValorIPI, "
        "ValorAliquotaICMS, ValorICMS, ValorBaseCalculoICMS, ValorBaseCalculoIPI, PISBase, PISValor, COFINSBase, "
        "COFINSValor, ValorImpostos, ValorDesconto, ICMSSituacaoTributaria, PISAliquota, COFINSAliquota) VALUES (?, ?, "
        "?, 1, 7, 1, ?, ?, 2, ?, 5, ?, 18, ?, ?, ?, ?, ?, ?, ?, ?, 0, '000', 1.65, 7.6)");
    for (int j = 0; j < 2 * kLinhas; ++j) {
        const int i = j % kLinhas + 1;
        // The 2 is the quantity written as a literal in the insert. Both sales give a product the
        // same price and rates, which is what lets the merge group their lines.
        const double unitario = 1.0 + i % 97, total = unitario * 2;
        sqlite3_bind_int(linha, 1, j + 1);
        sqlite3_bind_int(linha, 2, j / kLinhas + 1);
        sqlite3_bind_int(linha, 3, i);
        int k = 4;
        // Bound by position to parameters 4 to 15, so the order must follow the placeholders. The
        // factors repeat the rates in the SQL: 5 % IPI, 18 % ICMS, 1.65 % PIS and 7.6 % COFINS.
        // Product 1, with a total of 4, gets 0.20 IPI and 0.72 ICMS.
        for (double v : {unitario, unitario, total, total * 0.05, total * 0.18, total, total, total, total * 0.0165,
                         total, total * 0.076, total * 0.3})
            sqlite3_bind_double(linha, k++, v);
        passo(linha);
    }
    sqlite3_finalize(linha);
    executar(gBruto, "COMMIT");
}

// What a run leaves, taken out again; each side through its own connection.
const char* const kDesfazer[] = {"DELETE FROM TransacaoProduto WHERE TransacaoID > 2",
                                 "DELETE FROM TransacaoServico WHERE TransacaoID > 2",
                                 "DELETE FROM Lancamento WHERE TransacaoID > 2",
                                 "DELETE FROM EstoqueTerceiro WHERE TransacaoID > 2",
                                 "DELETE FROM Transacao WHERE TransacaoID > 2",
                                 "UPDATE Transacao SET Unificada = 0, NotaFiscalManual = 0"};

// The same work as plain SQL in one transaction, writing the very rows the merge writes: the
// sources read, the header, the grouped lines with the sums of their sources' taxes and
// charges (and the approximate taxes at the settings' 32.25 %), every sum the header carries,
// its totals, the installments and the sources' marks.
struct SqlDireto {
    // The member initializers prepare every statement when the object is built, so it can only be
    // created once gBruto is open; afterwards the runs pay for execution and not for parsing.
    sqlite3_stmt* fontes = preparar("SELECT PessoaID, SensoID, UnidadeOperacionalID, Unificada FROM Transacao WHERE "
                                    "TransacaoID IN (1, 2)");
    // The key is fixed at 3, the first after the two sources. It is free on each run only because
    // kDesfazer deletes everything above 2.
    sqlite3_stmt* cabecalho = preparar(
        "INSERT INTO Transacao (TransacaoID, UnidadeOperacionalID, CentroCustoID, SituacaoID, TipoTransacaoID, "
        "SensoID, Data, NaturezaID, CondicaoPagamentoID, TipoLancamentoID, PessoaID, VendedorID, Logradouro, Numero, "
        "Cep, BairroID, Telefone1, PontoDeReferencia, ModeloNFID, Unificadora, OutrasInformacoes, InfFisco, "
        "FretePagoPessoa, ConsumidorFinal, NotaFiscalTerceiro, DataInclusao, UsuarioInclusao, ValorTotalServicos, "
        "ValorTotalISSRetido, ValorTotalISSDevido, ValorTotalPISRetido, ValorTotalIRRFRetido, ValorTotalINSSRetido, "
        "FrenteCaixa, GrupoTabelaPrecoID, NotaFiscalManual, PercentualComissaoVenda, TpUsuarioFinal, "
        "TpSubcontratacao, TpEntrada, TpRemessa, ModalidadeFreteID, NFeFinalidade, NFePagamento, AdministradoraID, "
        "NFeIndIEDest) VALUES (3, 7, 1, 1, 1, 2, '2024-03-04', 1, 2, 1, 100, 200, 'Rua das Flores', '100', "
        "'01001000', 1, '1133334444', 'Praça', 55, 1, '.', '.', 0, 0, 0, '2024-03-01', 2, 0.0, 0.0, 0.0, 0.0, 0.0, "
        "0.0, 0, 0, 0, 0.0, 0, 0, 0, 0, 1, 1, 1, 0, 1)");
    // Keys continue after the highest one present: with the 1980 source lines they run from 1981
    // to 2970. Product 1 shows the grouping: two lines of quantity 2 at 2.00 become one of
    // quantity 4 with Bruto 8.00, and its approximate taxes are 8 * 32.25 / 100 = 2.58. TOTAL is
    // used for charges that may be NULL in the sources, because it returns 0.0 where SUM would
    // return NULL.
    sqlite3_stmt* linhas = preparar(
        "INSERT INTO TransacaoProduto (TransacaoProdutoID, TransacaoID, ProdutoID, ValorUnitario, Quantidade, "
        "ValorAliquotaICMS, ValorICMS, ValorAliquotaIPI, ValorIPI, ValorBaseCalculoICMS, ValorBaseCalculoIPI, "
        "UnidadeOperacionalID, CentroCustoID, ValorItemOriginal, PercentualDescontoCliente, "
        "PercentualDescontoConcedido, ValorBaseCalculoICMSSubst, ValorICMSSubst, PercentualMVAST, PISBase, "
        "PISAliquota, PISValor, COFINSBase, COFINSAliquota, COFINSValor, SimplesNacionalBase, SimplesNacionalValor, "
        "SimplesNacionalAliquota, ValorTotal, NaturezaID, ICMSSituacaoTributaria, ModalidadeBaseICMSID, "
        "TributacaoIPIID, IPICodigoEnquadramento, TributacaoPISID, TributacaoCOFINSID, ValorDesconto, SNAliquotaICMS, "
        "SNValorICMS, AliquotaImpostos, ValorImpostos, TributacaoIPIEnqId, vBCUFDest, pFCPUFDest, pICMSUFDest, "
        "pICMSInter, pICMSInterPart, vFCPUFDest, vICMSUFDest, vICMSUFRemet, IIBase, IIDespAduaneiras, IIIOF, IIValor, "
        "ValorFrete, ValorSeguro, ValorOutrasDespesas) SELECT (SELECT MAX(TransacaoProdutoID) FROM TransacaoProduto) "
        "+ ROW_NUMBER() OVER (ORDER BY g.ProdutoID), 3, g.ProdutoID, g.ValorUnitario, g.Quantidade, "
        "g.ValorAliquotaICMS, g.ValorICMS, g.ValorAliquotaIPI, g.ValorIPI, g.BaseICMS, g.BaseIPI, 7, 1, "
        "g.ValorItemOriginal, 0.0, 0.0, g.BaseICMSST, g.ICMSST, 0.0, g.PISBase, g.PISAliquota, g.PISValor, "
        "g.COFINSBase, g.COFINSAliquota, g.COFINSValor, 0.0, 0.0, 0.0, g.ValorTotal, g.NaturezaID, "
        "g.ICMSSituacaoTributaria, 4, 0, '999', 0, 0, 0.0, 0.0, 0.0, 32.25, ROUND(g.Bruto * 32.25 / 100, 2), "
        "N.TributacaoIPIEnqId, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, g.IIBase, g.IIDespesas, g.IIIOF, g.IIValor, "
        "g.Frete, g.Seguro, g.Outras FROM (SELECT ProdutoID, NaturezaID, ValorUnitario, ValorAliquotaICMS, "
        "ValorItemOriginal, ValorAliquotaIPI, ICMSSituacaoTributaria, PISAliquota, COFINSAliquota, "
        "SUM(Quantidade) AS Quantidade, ROUND(ValorUnitario * SUM(Quantidade), 2) AS Bruto, ROUND(SUM(ValorTotal), 2) "
        "AS ValorTotal, ROUND(SUM(ValorICMS), 5) AS ValorICMS, ROUND(SUM(ValorIPI), 2) AS ValorIPI, "
        "ROUND(SUM(ValorBaseCalculoICMS), 2) AS BaseICMS, ROUND(SUM(ValorBaseCalculoIPI), 2) AS BaseIPI, "
        "ROUND(TOTAL(ValorBaseCalculoICMSSubst), 2) AS BaseICMSST, ROUND(TOTAL(ValorICMSSubst), 2) AS ICMSST, "
        "ROUND(TOTAL(PISBase), 2) AS PISBase, ROUND(TOTAL(PISValor), 2) AS PISValor, ROUND(TOTAL(COFINSBase), 2) AS "
        "COFINSBase, ROUND(TOTAL(COFINSValor), 2) AS COFINSValor, ROUND(TOTAL(IIBase), 2) AS IIBase, "
        "ROUND(TOTAL(IIDespAduaneiras), 2) AS IIDespesas, ROUND(TOTAL(IIIOF), 2) AS IIIOF, ROUND(TOTAL(IIValor), 2) AS "
        "IIValor, ROUND(TOTAL(ValorFrete), 2) AS Frete, ROUND(TOTAL(ValorSeguro), 2) AS Seguro, "
        "ROUND(TOTAL(ValorOutrasDespesas), 2) AS Outras FROM TransacaoProduto WHERE TransacaoID IN (1, 2) GROUP BY "
        "ProdutoID, NaturezaID, ValorUnitario, ValorAliquotaICMS, ValorItemOriginal, ValorAliquotaIPI, "
        "SimplesNacionalAliquota, PISAliquota, COFINSAliquota, ICMSSituacaoTributaria) g INNER JOIN Natureza N ON "
        "N.NaturezaID = g.NaturezaID");
    // Every sum the merge's recomputation takes over the lines.
    sqlite3_stmt* soma = preparar(
        "SELECT TOTAL(ValorTotal), TOTAL(ValorIPI), TOTAL(ValorICMS), TOTAL(ValorBaseCalculoICMS), "
        "TOTAL(ValorBaseCalculoICMSSubst), TOTAL(ValorICMSSubst), TOTAL(ValorICMSDes), TOTAL(ValorImpostos), "
        "TOTAL(ValorICMSZFM), TOTAL(ValorSeguro), TOTAL(ValorFrete), TOTAL(ValorOutrasDespesas), "
        "TOTAL(ValorDesconto), TOTAL(vFCPUFDest), TOTAL(vICMSUFDest), TOTAL(vICMSUFRemet), TOTAL(IIBase), "
        "TOTAL(IIDespAduaneiras), TOTAL(IIIOF), TOTAL(IIValor), TOTAL(PISBase), TOTAL(PISValor), TOTAL(COFINSBase), "
        "TOTAL(COFINSValor), TOTAL(SimplesNacionalBase), TOTAL(SimplesNacionalValor) FROM TransacaoProduto WHERE "
        "TransacaoID = 3");
    // Must equal the number of columns in soma. The same order is used for parameters 1 to 26 of
    // totais, so adding a sum means changing both statements and shifting the two derived
    // parameters after them.
    static constexpr int kSomas = 26;
    // Parameters 1 to 26 take the sums in the order soma selects them; 27 is the transaction total
    // and 28 the tax percentage, both worked out in executarUmaVez.
    sqlite3_stmt* totais = preparar(
        "UPDATE Transacao SET ValorTotalProdutos = ?1, ValorTotalIPI = ?2, ValorTotalICMS = ?3, "
        "ValorBaseCalculoICMS = ?4, TotalBaseCalculoICMSSubst = ?5, TotalICMSSubst = ?6, TotalICMSDesoneracao = ?7, "
        "ValorTotalImpostos = ?8, ValorTotalICMSZFM = ?9, ValorSeguro = ?10, ValorFrete = ?11, "
        "ValorOutrasDespesas = ?12, ValorTotalDesconto = ?13, vFCPUFDest = ?14, vICMSUFDest = ?15, "
        "vICMSUFRemet = ?16, TotalBaseIIe = ?17, TotalDespesasAduaneiras = ?18, TotalIOF = ?19, TotalIIe = ?20, "
        "TotalBasePIS = ?21, TotalPIS = ?22, TotalBaseCOFINS = ?23, TotalCOFINS = ?24, TotalBaseSN = ?25, "
        "TotalSN = ?26, ValorTotalTransacao = ?27, PercentualImpostos = ?28 WHERE TransacaoID = 3");
    // The key comes from a subquery over the table, so the second installment sees the first and
    // takes the next number. The four free parameters are number, original value, open balance and
    // due date.
    sqlite3_stmt* parcela = preparar(
        "INSERT INTO Lancamento (LancamentoID, UnidadeOperacionalID, CentroCustoID, TransacaoID, SensoLancamentoID, "
        "SituacaoID, TipoLancamentoID, PlanoContaID, PessoaID, Descricao, DataEmissao, NumeroParcela, DataInclusao, "
        "UsuarioInclusao, CondicaoPagamentoID, Conciliado, ValorOriginal, ValorOriginalSaldo, DataVencimento) VALUES "
        "((SELECT COALESCE(MAX(LancamentoID), 0) + 1 FROM Lancamento), 7, 1, 3, 1, 5, 1, 1, 100, "
        "'Cliente de São Paulo - Transacao: 3', '2024-03-04', ?, '2024-03-01', 2, 2, 0, ?, ?, ?)");
    // povoar writes no installments for the sources, so on this data the statement finds none of
    // its making to delete; it stays for the cost of the lookup.
    sqlite3_stmt* titulosFontes = preparar("DELETE FROM Lancamento WHERE TransacaoID IN (1, 2)");
    // The condition leaves a source that is already marked untouched. kDesfazer sets the mark back
    // to 0, so both sources match again on the next run.
    sqlite3_stmt* marca = preparar("UPDATE Transacao SET Unificada = 3, NotaFiscalManual = 1 WHERE TransacaoID IN "
                                   "(1, 2) AND (Unificada IS NULL OR Unificada = 0)");

    // Rounds to cents, halves away from zero: 10.237 becomes 1023.7, then 1024, then 10.24.
    static double centavos(double v) { return std::round(v * 100) / 100; }

    // The order matters: the lines must exist before they are summed, and the sums must be known
    // before the totals and installments are written. It expects the rows of a previous run to
    // have been taken out, because the header's key is fixed.
    void executarUmaVez()
    {
        executar(gBruto, "BEGIN IMMEDIATE");
        // The values are not used; stepping to the end just charges this side with reading the
        // sources.
        while (sqlite3_step(fontes) == SQLITE_ROW) {}
        sqlite3_reset(fontes);
        passo(cabecalho);
        passo(linhas);
        // An aggregate without GROUP BY gives exactly one row, so a single step is enough. Its
        // columns are readable only until the reset, hence the copy into s.
        sqlite3_step(soma);
        double s[kSomas];
        for (int i = 0; i < kSomas; ++i) s[i] = centavos(sqlite3_column_double(soma, i));
        sqlite3_reset(soma);
        for (int i = 0; i < kSomas; ++i) sqlite3_bind_double(totais, i + 1, s[i]);
        // Products plus IPI. With this data that is 191040.00 + 9552.00 = 200592.00.
        const double total = centavos(s[0] + s[1]);
        sqlite3_bind_double(totais, kSomas + 1, total);
        // Approximate taxes as a share of the products: 61610.40 * 100 / 191040 = 32.25. The
        // divisor is above zero because each line has a positive total.
        sqlite3_bind_double(totais, kSomas + 2, centavos(s[7] * 100 / s[0]));
        passo(totais);
        // 30 and 60 days after the header's date of 2024-03-04, as the payment condition sets. A
        // change of that date or of the condition has to be carried over here.
        const char* vencimentos[] = {"2024-04-03", "2024-05-03"};
        for (int n = 1; n <= 2; ++n) {
            sqlite3_bind_int(parcela, 1, n);
            // Each installment is half the total, 100296.00 with this data, and starts with its
            // whole value as open balance.
            sqlite3_bind_double(parcela, 2, centavos(total / 2));
            sqlite3_bind_double(parcela, 3, centavos(total / 2));
            sqlite3_bind_text(parcela, 4, vencimentos[n - 1], -1, SQLITE_STATIC);
            passo(parcela);
        }
        passo(titulosFontes);
        passo(marca);
        executar(gBruto, "COMMIT");
    }
    // A statement added to the struct must be added to this list as well, or it is never released.
    ~SqlDireto()
    {
        for (sqlite3_stmt* s : {fontes, cabecalho, linhas, soma, totais, parcela, titulosFontes, marca})
            sqlite3_finalize(s);
    }
};

// What a run wrote, row by row, each value with its storage class: the merged header, its
// lines, its installments and the sources' marks.
std::vector<std::string> escritoPelaVez()
{
    // main calls this once after each side's run and compares the two vectors, so the rows must
    // come in a repeatable order; the queries that can return many lines sort by key for that
    // reason.
    std::vector<std::string> linhas;
    for (const char* sql :
         {"SELECT * FROM Transacao WHERE TransacaoID = 3",
          "SELECT * FROM TransacaoProduto WHERE TransacaoID = 3 ORDER BY TransacaoProdutoID",
          "SELECT * FROM TransacaoServico WHERE TransacaoID = 3", "SELECT * FROM EstoqueTerceiro WHERE TransacaoID = 3",
          "SELECT * FROM Lancamento WHERE TransacaoID IN (1, 2, 3) ORDER BY LancamentoID",
          "SELECT TransacaoID, Unificada, NotaFiscalManual FROM Transacao WHERE TransacaoID < 3"}) {
        // Read through gBruto for both sides. What the merge wrote through its own connection is
        // visible here because it has been committed.
        sqlite3_stmt* s = preparar(sql);
        while (sqlite3_step(s) == SQLITE_ROW) {
            // Starting with the query text keeps rows of different tables apart and shows in a
            // mismatch message where the row came from.
            std::string linha = sql;
            for (int i = 0; i < sqlite3_column_count(s); ++i) {
                const char* texto = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
                // The column name goes in beside the value, so a printed difference can be read
                // without the schema. A NULL has no text pointer and is written as empty.
                linha += std::string(" | ") + sqlite3_column_name(s, i) + "="
                         + std::to_string(sqlite3_column_type(s, i)) + ":" + (texto ? texto : "");
            }
            linhas.push_back(linha);
        }
        sqlite3_finalize(s);
    }
    return linhas;
}

// The request must describe the same sale that SqlDireto writes as literals: sources 1 and 2,
// client 100, seller 200, condition 2 and the date 2024-03-04. A value changed on one side only
// makes main's row comparison fail.
transacoes::PedidoUnificacao pedidoDoBench()
{
    transacoes::PedidoUnificacao p;
    p.fontes = {1, 2};
    p.pessoaId = 100;
    p.naturezaId = 1;
    p.centroCustoId = 1;
    p.modeloNFId = 55;
    p.data = QDate(2024, 3, 4);
    p.vendedorId = 200;
    p.condicaoPagamentoId = 2;
    p.tipoLancamentoId = 1;
    return p;
}

} // namespace

int main(int argc, char** argv)
{
    ui::teste::garantirAplicacao();
    ui::DialogosRoteiro roteiro; // no prompt is expected; one would throw
    ui::definirDialogos(&roteiro);
    gsTipoAcesso = QStringLiteral("ACCESS");
    // This date and the user id 2 below are the same values as the inclusion date and user in
    // SqlDireto's literals.
    gdtDataTrabalho = QDate(2024, 3, 1);
    gdPercentualICMS = -1;
    glUsuarioID = 2;
    gsUsuario = QStringLiteral("bench");
    benchmark::Initialize(&argc, argv);
    try {
        QTemporaryDir pasta;
        const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("Telvarin.MDB"));
        gBruto = bruto::abrirCopiaDoModelo(arquivo);
        // The merge and the raw side write to one file through two connections; a lock is waited
        // for up to 30 seconds before SQLite reports busy.
        sqlite3_busy_timeout(gBruto, 30000);
        // Commits the fixture before the merge's connection is opened and before SqlDireto
        // prepares its statements.
        povoar();
        db::ParametrosConexao p;
        p.tipoAcesso = gsTipoAcesso;
        p.arquivo = arquivo;
        goConexao = db::Conexao::abrir(p);
        const transacoes::PedidoUnificacao pedido = pedidoDoBench();

        // Collects the outcome of the timed runs and is reported once they are over.
        bool gravou = true;
        benchmark::RegisterBenchmark("BM_Unificacao", [&](benchmark::State& state) {
            for (auto _ : state) {
                // The call stands on the left of && so that it still runs after an earlier
                // failure; the other way round, the short circuit would skip the merge and time
                // nothing.
                gravou = transacoes::msInserirUnificacao(pedido, 1).ok && gravou;
                // The cleanup is kept out of the time but must happen on each turn, since the next
                // merge needs unmarked sources and no merged sale.
                state.PauseTiming();
                for (const char* sql : kDesfazer) goConexao->executar(QLatin1String(sql));
                state.ResumeTiming();
            }
        })->Unit(benchmark::kMillisecond);
        // Built after povoar and kept outside the benchmark, so preparing the statements is not
        // part of the measured time.
        SqlDireto direto;
        // Both sides must write the same rows, or the ratio compares different work.
        if (!transacoes::msInserirUnificacao(pedido, 1).ok) throw std::runtime_error("a unificação falhou");
        const std::vector<std::string> daUnificacao = escritoPelaVez();
        // Both sides write the merged sale as transaction 3 and mark the same sources, so the
        // first result has to go before the second is written.
        for (const char* sql : kDesfazer) executar(gBruto, sql);
        direto.executarUmaVez();
        const std::vector<std::string> doDireto = escritoPelaVez();
        // Leaves the file as povoar made it, which is the state the first timed run starts from.
        for (const char* sql : kDesfazer) executar(gBruto, sql);
        // Equal only if the number of rows, their order and every value agree. A mismatch is
        // printed as a warning and the benchmarks still run.
        if (daUnificacao == doDireto)
            std::printf("Os dois lados escreveram as mesmas %zu linhas.\n", daUnificacao.size());
        else {
            std::printf("ATENÇÃO: os dois lados não escreveram as mesmas linhas (%zu contra %zu)\n",
                        daUnificacao.size(), doDireto.size());
            // Shows at most three differing pairs, and only up to the shorter list; rows that one
            // side has in excess appear just in the counts above.
            for (size_t i = 0, mostradas = 0; i < std::min(daUnificacao.size(), doDireto.size()) && mostradas < 3; ++i)
                if (daUnificacao[i] != doDireto[i]) {
                    std::printf("  unificação: %s\n  direto:     %s\n", daUnificacao[i].c_str(), doDireto[i].c_str());
                    ++mostradas;
                }
        }
        benchmark::RegisterBenchmark("BM_SqlDireto", [&](benchmark::State& state) {
            for (auto _ : state) {
                direto.executarUmaVez();
                state.PauseTiming();
                // Undone through gBruto, the connection that wrote the rows, just as the merge's
                // benchmark cleans up through its own.
                for (const char* sql : kDesfazer) executar(gBruto, sql);
                state.ResumeTiming();
            }
        })->Unit(benchmark::kMillisecond);
        bench::Medianas medianas;
        benchmark::RunSpecifiedBenchmarks(&medianas);
        // The two names must be the registered ones, since they are how the medians are found.
        medianas.imprimirRazao("unificação / SQL bruto", "BM_Unificacao", "BM_SqlDireto", 2.0);
        benchmark::Shutdown();
        if (!gravou) std::printf("ATENÇÃO: a unificação falhou em alguma vez\n");
        goConexao->fechar();
        goConexao.reset();
        sqlite3_close(gBruto);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    // The script object is local to main, so the global pointer is cleared before it is destroyed.
    ui::definirDialogos(nullptr);
    return 0;
}

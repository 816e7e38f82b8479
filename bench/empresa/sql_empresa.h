#pragma once
// The statements the data floors and the window floors of bench_empresa share (the same rows
// for both), and a statement prepared for one floor's run.
#include "bench/comum/sqlite_bruto.h"

#include <sqlite3.h>

namespace empresa {

class Comando {
public:
    Comando(sqlite3* bd, const char* sql) : s_(bruto::preparar(bd, sql)) {}
    ~Comando() { sqlite3_finalize(s_); }
    Comando(const Comando&) = delete;
    Comando& operator=(const Comando&) = delete;
    operator sqlite3_stmt*() const { return s_; }
    bool linha() const { return sqlite3_step(s_) == SQLITE_ROW; }
    void reiniciar() const { sqlite3_reset(s_); }

private:
    sqlite3_stmt* s_;
};

namespace sql {

// The unit's open receivables, newest due date first.
inline constexpr const char* kTitulos =
    "SELECT l.ValorOriginalSaldo, l.LancamentoID, l.NumeroDocumento, l.DataEmissao, l.DataVencimento, "
    "l.ValorOriginal, p.Nome, s.Descricao, adm.Nome, l.TransacaoID, l.CapitalGiroId, l.ValorParcelaJuros FROM "
    "(((Lancamento l INNER JOIN Pessoa p ON p.PessoaID = l.PessoaID) INNER JOIN Situacao s ON s.SituacaoID = "
    "l.SituacaoID) LEFT JOIN Transacao t ON t.TransacaoID = l.TransacaoID) LEFT JOIN Pessoa adm ON adm.PessoaID = "
    "t.AdministradoraID WHERE l.UnidadeOperacionalID = 7 AND l.SensoLancamentoID = 1 AND l.SituacaoID IN (3, 5) "
    "AND l.TipoContaAcerto IS NULL ORDER BY l.DataVencimento DESC, l.LancamentoID DESC";

// The national products by description.
inline constexpr const char* kProdutos =
    "SELECT ProdutoID, Codigo, Descricao, ValorReais, Nacional, Importado FROM Produto WHERE ProdutoID > 0 AND "
    "Nacional = 1 ORDER BY Descricao";

// The clients by name.
inline constexpr const char* kPessoas =
    "SELECT DISTINCT Pessoa.PessoaID, Pessoa.TipoPessoaID, Pessoa.CpfCnpj, Pessoa.Codigo, Pessoa.Nome FROM Pessoa "
    "INNER JOIN Pessoa_ClassePessoa ON Pessoa.PessoaID = Pessoa_ClassePessoa.PessoaID WHERE "
    "Pessoa_ClassePessoa.ClassePessoaID IN (1) ORDER BY Pessoa.Nome";

// The companies among the clients by name, and their roles.
inline constexpr const char* kEmpresasClientes =
    "SELECT DISTINCT Pessoa.PessoaID, Pessoa.TipoPessoaID, Pessoa.CpfCnpj, Pessoa.Codigo, Pessoa.Nome FROM Pessoa "
    "INNER JOIN Pessoa_ClassePessoa ON Pessoa.PessoaID = Pessoa_ClassePessoa.PessoaID WHERE "
    "Pessoa_ClassePessoa.ClassePessoaID IN (1) AND Pessoa.TipoPessoaID = 2 ORDER BY Pessoa.Nome";
inline constexpr const char* kPapeisEmpresasClientes =
    "SELECT PessoaID, ClassePessoaID FROM Pessoa_ClassePessoa WHERE PessoaID IN (SELECT Pessoa.PessoaID FROM Pessoa "
    "INNER JOIN Pessoa_ClassePessoa ON Pessoa.PessoaID = Pessoa_ClassePessoa.PessoaID WHERE "
    "Pessoa_ClassePessoa.ClassePessoaID IN (1) AND Pessoa.TipoPessoaID = 2) ORDER BY PessoaID, ClassePessoaID";

// The model-55 documents of the period (?1 to ?2, the end excluded) with their party and
// invoice row, newest first.
inline constexpr const char* kNotas =
    "SELECT DISTINCT t.TransacaoID, t.Data, t.ValorTotalTransacao, t.SensoID, s.Serie, p.Nome, p.CpfCnpj, "
    "p.TipoPessoaID, n.Codigo, nf.NotaFiscalID, nf.NumeroNota, nf.DataAutorizacao, nf.SituacaoID, nf.ChaveNFe, "
    "nf.RetornoSefaz, nf.Protocolo, nf.ChaveSefaz, si.Descricao FROM ((((Transacao t INNER JOIN Pessoa p ON "
    "t.PessoaID = p.PessoaID) LEFT JOIN Natureza n ON t.NaturezaID = n.NaturezaID) LEFT JOIN SerieNF s ON "
    "t.SerieNFID = s.SerieNFID) LEFT JOIN NotaFiscal nf ON t.TransacaoID = nf.TransacaoID) LEFT JOIN Situacao si ON "
    "nf.SituacaoID = si.SituacaoID WHERE t.UnidadeOperacionalID = 7 AND t.ModeloNFID = 55 AND t.NotaFiscalTerceiro "
    "= 0 AND t.TipoTransacaoID IN (1, 4, 5, 6) AND t.Data >= ? AND t.Data < ? ORDER BY t.TransacaoID DESC";

// The stock list's products by description, and one product's balance over the whole history:
inline constexpr const char* kProdutosEstoque =
    "SELECT ProdutoID, Codigo, Descricao FROM Produto WHERE ExibirSaida = 1 AND ControlarEstoque = 1 AND Nacional = "
    "1 ORDER BY Descricao";
// The movements' entries less exits, plus the stock adjustments.
inline constexpr const char* kSaldoProduto =
    "SELECT IFNULL(SUM(CASE WHEN t.SensoID = 1 THEN tp.Quantidade ELSE 0 END) - SUM(CASE WHEN t.SensoID = 2 THEN "
    "tp.Quantidade ELSE 0 END), 0) + (SELECT IFNULL(SUM(a.Quantidade), 0) FROM AcertoEstoque a WHERE a.ProdutoID = "
    "?1 AND a.UnidadeOperacionalID = 7) FROM (TransacaoProduto tp INNER JOIN Transacao t ON t.TransacaoID = "
    "tp.TransacaoID) INNER JOIN Natureza n ON n.NaturezaID = t.NaturezaID WHERE tp.ProdutoID = ?1 AND "
    "t.UnidadeOperacionalID = 7 AND n.InfluenciaEstoque = 1";

} // namespace sql

} // namespace empresa

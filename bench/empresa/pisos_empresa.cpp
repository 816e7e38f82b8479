/*
 * Runs, straight on SQLite, the least work that each of the program's reports and daily tasks must
 * do, so that the program's own path can be measured and checked against it. A method prepares its
 * statements on the shared connection bd_, reads each column as its consumer would, and gives back
 * a Soma of row count and total, which conferir() prints beside the path's. Several reports write
 * their rows to a work table, read them back in order and then delete them or roll back, so
 * repeated runs start from the same data. guardarLinhaModelo() has to run before
 * gravarLinhaVenda(), and that method and processamento() commit what they change.
 */
#include "bench/empresa/pisos_empresa.h"

#include "bench/comum/sqlite_bruto.h"
#include "bench/empresa/sql_empresa.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace empresa {

namespace {

using bruto::texto;

// Rounds to the cent, halves away from zero, so 10.126 gives 10.13. The result is still a double:
// sums of rounded values can drift below the cent, which is why running balances here are rounded
// again after each addition.
double centavos(double v) { return std::round(v * 100) / 100; }
// A value field of the fixed-width files: in cents, no sign.
double positivo(double v) { return v > 0 ? centavos(v) : 0; }

// What a list does at the least with each row it shows: every column read as text.
void lerColunas(sqlite3_stmt* st)
{
    // Asking for text makes SQLite convert the numeric columns too, and that conversion is part of
    // the cost a list has to pay. The column count is taken once per row, before the loop.
    for (int c = 0, n = sqlite3_column_count(st); c < n; ++c) sqlite3_column_text(st, c);
}

// What a file's writer does at the least with each row: every column read in its own type.
void lerValores(sqlite3_stmt* st)
{
    // The type is asked before the value because a read in another type would convert it. Nulls
    // cost nothing more than the type test, and blobs fall to the default and are read like text.
    for (int c = 0, n = sqlite3_column_count(st); c < n; ++c) {
        switch (sqlite3_column_type(st, c)) {
        case SQLITE_INTEGER: sqlite3_column_int64(st, c); break;
        case SQLITE_FLOAT: sqlite3_column_double(st, c); break;
        case SQLITE_NULL: break;
        default: sqlite3_column_text(st, c);
        }
    }
}

// A list's statement: its rows, every column read, and the sum of one of them.
Soma lista(sqlite3* bd, const char* sql, int somada, std::initializer_list<std::string> parametros = {})
{
    // The parameters are all bound as text, in the order given, from 1 on. somada is different: it
    // is a result column, counted from 0, so a change in a statement's SELECT list can move the
    // column that its caller sums.
    Comando st(bd, sql);
    int i = 0;
    for (const std::string& p : parametros) texto(st, ++i, p);
    Soma s;
    while (st.linha()) {
        s.mais(sqlite3_column_double(st, somada));
        lerColunas(st);
    }
    return s;
}

} // namespace

// Two sums match when they have the same number of rows and the same total in whole cents. The
// rounding hides the noise of adding doubles in a different order: 10.001 and 10.004 both become
// 1000 and match, while 10.00 and 10.01 do not.
bool Soma::operator==(const Soma& o) const
{
    return linhas == o.linhas && qRound64(total * 100) == qRound64(o.total * 100);
}

// Only reports the comparison; a difference prints DIFEREM and the run goes on, so someone has to
// read the output.
void conferir(const char* o, const Soma& caminho, const Soma& piso)
{
    std::printf("%s: caminho %ld linhas (%.2f), piso %ld linhas (%.2f): %s\n", o, caminho.linhas, caminho.total,
                piso.linhas, piso.total, caminho == piso ? "conferem" : "DIFEREM");
}

// The period is half open: inicio is its first day and fim the first day after it, so February
// 2024 is 2024-02-01 to 2024-03-01. The sum returned comes from the work table as read back, not
// from the sales as first read, so it also covers what was written.
Soma Pisos::vendas(const std::string& inicio, const std::string& fim, const std::string& numeroHD) const
{
    Comando vendas(bd_, "SELECT t.TransacaoID, t.ValorTotalTransacao, t.CondicaoPagamentoID, t.Data, n.Codigo, "
                        "t.NumeroPedido, p.Nome, p.CpfCnpj, p.IeRg, t.ValorTotalProdutos, t.ValorTotalIPI, "
                        "t.ValorTotalICMS, t.TotalICMSSubst FROM (Transacao t INNER JOIN Pessoa p ON p.PessoaID = "
                        "t.PessoaID) LEFT JOIN Natureza n ON n.NaturezaID = t.NaturezaID WHERE t.SensoID = 2 AND "
                        "t.TipoTransacaoID = 1 AND t.UnidadeOperacionalID = 7 AND t.Data >= ? AND t.Data < ? AND "
                        "(t.Unificada IS NULL OR t.Unificada = 0)");
    // The invoice and the payment condition are looked up sale by sale with statements prepared
    // once. Only the first invoice row is stepped to, so a sale with several still gives one
    // report row.
    Comando nota(bd_, "SELECT NumeroNota, Cancelado FROM NotaFiscal WHERE TransacaoID = ?");
    Comando condicao(bd_, "SELECT Descricao FROM CondicaoPagamento WHERE CondicaoPagamentoID = ?");
    // The report's work table: this workstation's rows written, read back in the list's order
    // and removed, in one transaction.
    Comando limpar(bd_, "DELETE FROM RelatorioTransacao WHERE NumeroHD = ?");
    Comando inserir(bd_, "INSERT INTO RelatorioTransacao (RelatorioTransacaoID, TransacaoID, Data, CodigoCFOP, "
                         "NumeroPedido, NumeroNota, NomePessoa, CpfCnpj, IeRg, CondicaoPagamento, ValorSemIPI, "
                         "ValorDoIPI, ValorDoICMS, ValorTotalDaNota, ValorDoICMSSubst, NumeroHD) VALUES (?, ?, ?, ?, "
                         "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    Comando ler(bd_, "SELECT r.*, (r.ValorSemIPI - r.ValorTotalDaNota) + r.ValorDoICMSSubst AS DescontoVenda FROM "
                     "RelatorioTransacao r WHERE r.NumeroHD = ? ORDER BY r.Data, r.RelatorioTransacaoID");
    texto(vendas, 1, inicio);
    texto(vendas, 2, fim);
    texto(limpar, 1, numeroHD);
    texto(ler, 1, numeroHD);
    // The write lock is taken at the start, before the first read, so the clearing, the writing
    // and the reading back form one unit.
    bruto::executar(bd_, "BEGIN IMMEDIATE");
    bruto::passo(bd_, limpar);
    long chave = 0;
    while (vendas.linha()) {
        // TransacaoID and CondicaoPagamentoID come from the sale just stepped to. A null condition
        // reads as 0 and is looked up as such.
        sqlite3_bind_int64(nota, 1, sqlite3_column_int64(vendas, 0));
        const bool temNota = nota.linha();
        const bool cancelada = temNota && sqlite3_column_int(nota, 1) != 0;
        sqlite3_bind_int64(condicao, 1, sqlite3_column_int64(vendas, 2));
        const bool temCondicao = condicao.linha();
        int i = 0;
        // From here ++i walks the insert's sixteen parameters in column order, so the blocks below
        // can't be reordered on their own. chave numbers the rows from 1 in the order the sales
        // were read, and it breaks ties between sales of the same date when the table is read
        // back.
        sqlite3_bind_int64(inserir, ++i, ++chave);
        // TransacaoID, Data, the nature's Codigo and NumeroPedido go to parameters 2 to 5. Binding
        // the column's value directly keeps its stored type and keeps nulls null.
        for (int c : {0, 3, 4, 5}) sqlite3_bind_value(inserir, ++i, sqlite3_column_value(vendas, c));
        // A sale without an invoice still gets its row, with a null number. The else branch has to
        // bind as well, both to move i on and to replace the number left by the row before.
        if (temNota)
            sqlite3_bind_value(inserir, ++i, sqlite3_column_value(nota, 0));
        else
            sqlite3_bind_null(inserir, ++i);
        for (int c : {6, 7, 8}) sqlite3_bind_value(inserir, ++i, sqlite3_column_value(vendas, c));
        if (temCondicao)
            sqlite3_bind_value(inserir, ++i, sqlite3_column_value(condicao, 0));
        else
            sqlite3_bind_null(inserir, ++i);
        // The order here is that of the work table: products, IPI, ICMS, the transaction's total
        // (column 1) and the substituted ICMS, for parameters 11 to 15. A cancelled invoice keeps
        // its row with zeros, so it counts as a line but adds nothing to the total.
        for (int c : {9, 10, 11, 1, 12})
            sqlite3_bind_double(inserir, ++i, cancelada ? 0 : centavos(sqlite3_column_double(vendas, c)));
        texto(inserir, ++i, numeroHD);
        bruto::passo(bd_, inserir);
        // The lookups are reset only now because their column values were still being read for the
        // insert. They must be reset before the next sale, as SQLite refuses to bind a statement
        // that has been stepped and not reset.
        nota.reiniciar();
        condicao.reiniciar();
    }
    // The read selects r.*, so the position of ValorTotalDaNota depends on the table's own column
    // order and is found by name. The search has no other end, so the column must be in the table.
    int somada = 0;
    while (std::string(sqlite3_column_name(ler, somada)) != "ValorTotalDaNota") ++somada;
    Soma s;
    while (ler.linha()) {
        s.mais(sqlite3_column_double(ler, somada));
        lerColunas(ler);
    }
    ler.reiniciar();
    // The rows are removed again before the commit, so the table keeps nothing of this workstation
    // between runs.
    bruto::passo(bd_, limpar);
    bruto::executar(bd_, "COMMIT");
    return s;
}

// Reads one balance per product, as a screen that shows the first limite products would. The limit
// is tested before the step, so no product beyond it is fetched; fewer products than limite simply
// end the loop.
Soma Pisos::estoque(int limite) const
{
    Comando produtos(bd_, sql::kProdutosEstoque);
    Comando saldo(bd_, sql::kSaldoProduto);
    Soma s;
    while (s.linhas < limite && produtos.linha()) {
        sqlite3_bind_int64(saldo, 1, sqlite3_column_int64(produtos, 0));
        // A product for which the balance statement answers no row counts as a line with balance
        // 0, so the row count stays that of the products shown.
        s.mais(saldo.linha() ? sqlite3_column_double(saldo, 0) : 0);
        saldo.reiniciar();
    }
    return s;
}

// The last argument is the position, in the statement kept in sql_empresa.h, of the column that
// gets summed; the two have to change together.
Soma Pisos::titulos() const { return lista(bd_, sql::kTitulos, 0); }

Soma Pisos::produtos() const { return lista(bd_, sql::kProdutos, 3); }

Soma Pisos::pessoas() const { return lista(bd_, sql::kPessoas, 0); }

// The search costs two lists, the parties and then their roles. The second is read in full for its
// cost alone and its sum is dropped, so only the parties enter the comparison.
Soma Pisos::pesquisaPessoas() const
{
    const Soma s = lista(bd_, sql::kEmpresasClientes, 0);
    lista(bd_, sql::kPapeisEmpresasClientes, 0);
    return s;
}

Soma Pisos::notasDoPeriodo(const std::string& inicio, const std::string& fim) const
{
    return lista(bd_, sql::kNotas, 2, {inicio, fim});
}

// Walks two cursors side by side, both ordered by TransacaoID, instead of querying the lines
// document by document. Each record the file would hold adds one line to the sum, with its value
// or with 0 when it has none. Either ORDER BY is essential: without it the walk would miss lines.
Soma Pisos::sintegra(const std::string& inicio, const std::string& fim) const
{
    // The path's two statements: the documents with their first invoice row, and the period's
    // lines, both by document; every column the records take is read.
    Comando docs(bd_,
                 "SELECT t.TransacaoID, t.Data, t.TipoTransacaoID, t.NumeroNotaFiscalTerceiro, "
                 "t.ValorTotalTransacao, t.ValorBaseCalculoICMS, t.ValorTotalICMS, t.ValorFrete, t.ValorSeguro, "
                 "t.ValorOutrasDespesas, p.CpfCnpj, p.IeRg, e.UF, s.ModeloNFID, s.Serie, n.Codigo, nf.NumeroNota, "
                 "nf.Cancelado, nf.SituacaoID, CASE WHEN (t.TipoTransacaoID IN (1, 3, 4, 7) AND t.ModeloNFID IN (1, "
                 "55)) OR (t.TipoTransacaoID IN (5, 6, 8) AND t.ModeloNFID IN (1, 6, 7, 8, 9, 10, 11, 21, 22, 26, "
                 "55)) THEN 1 ELSE 0 END FROM ((((((Transacao t INNER JOIN Pessoa p ON t.PessoaID = p.PessoaID) "
                 "INNER JOIN Bairro b ON t.BairroID = b.BairroID) INNER JOIN Cidade c ON b.CidadeID = c.CidadeID) "
                 "INNER JOIN Estado e ON c.EstadoID = e.EstadoID) INNER JOIN SerieNF s ON t.SerieNFID = "
                 "s.SerieNFID) LEFT JOIN Natureza n ON t.NaturezaID = n.NaturezaID) LEFT JOIN NotaFiscal nf ON "
                 "nf.rowid = (SELECT x.rowid FROM NotaFiscal x WHERE x.TransacaoID = t.TransacaoID ORDER BY x.rowid "
                 "LIMIT 1) WHERE t.TipoTransacaoID IN (1, 3, 4, 7, 5, 6, 8) AND t.Data >= ? AND t.Data < ? AND "
                 "t.UnidadeOperacionalID = 7 AND (EXISTS (SELECT 1 FROM TransacaoProduto tp WHERE tp.TransacaoID = "
                 "t.TransacaoID) OR (t.TipoTransacaoID IN (1, 3, 4, 7) AND EXISTS (SELECT 1 FROM NotaFiscal x WHERE "
                 "x.TransacaoID = t.TransacaoID AND (x.Cancelado = 1 OR x.SituacaoID IN (13, 21))))) AND "
                 "(t.TipoTransacaoID IN (5, 6, 8) OR EXISTS (SELECT 1 FROM NotaFiscal x WHERE x.TransacaoID = "
                 "t.TransacaoID)) ORDER BY t.TransacaoID");
    // Nature and product are left joins, so a line missing one of them still arrives. Their own
    // keys, columns 13 and 14, are selected to tell a missing row from one with empty fields.
    Comando linhas(bd_, "SELECT tp.TransacaoID, tp.ProdutoID, tp.NaturezaID, tp.Quantidade, tp.ValorTotal, "
                        "tp.ValorBaseCalculoICMS, tp.ValorAliquotaICMS, tp.ValorICMS, tp.ValorBaseCalculoICMSSubst, "
                        "tp.ValorICMSSubst, tp.ValorBaseCalculoIPI, tp.ValorIPI, n.Codigo, n.NaturezaID, "
                        "pr.ProdutoID, pr.Codigo, pr.SituacaoTributaria FROM ((Transacao t INNER JOIN "
                        "TransacaoProduto tp ON t.TransacaoID = tp.TransacaoID) LEFT JOIN Natureza n ON "
                        "tp.NaturezaID = n.NaturezaID) LEFT JOIN Produto pr ON tp.ProdutoID = pr.ProdutoID WHERE "
                        "t.TipoTransacaoID IN (1, 3, 4, 7, 5, 6, 8) AND t.Data >= ? AND t.Data < ? AND "
                        "t.UnidadeOperacionalID = 7 ORDER BY tp.TransacaoID, tp.TransacaoProdutoID");
    texto(docs, 1, inicio);
    texto(docs, 2, fim);
    texto(linhas, 1, inicio);
    texto(linhas, 2, fim);
    // Records 50 group a document's lines by CFOP and ICMS rate.
    struct Grupo {
        std::string cfop;
        long long aliquota;
        double mercadorias, acrescimos;
    };
    // Declared outside the loop so that its memory is reused from document to document. Insertion
    // order matters, since the last group absorbs the rounding of the shared charges.
    std::vector<Grupo> grupos;
    Soma s;
    // The line cursor always stands one step ahead, on the first line not yet used, and haLinha
    // tells whether there is one. Lines of documents that the first statement left out have
    // smaller ids and are skipped before each match.
    bool haLinha = linhas.linha();
    while (docs.linha()) {
        lerValores(docs);
        const sqlite3_int64 id = sqlite3_column_int64(docs, 0);
        const int tipo = sqlite3_column_int(docs, 2);
        // Types 5, 6 and 8 carry a third party's document. They are regular whatever their invoice
        // row says, while the other types are irregular when their first invoice is cancelled or
        // in situation 13 or 21.
        const bool terceiro = tipo == 5 || tipo == 6 || tipo == 8;
        const int situacao = sqlite3_column_int(docs, 18);
        const bool regular = terceiro || !(sqlite3_column_int(docs, 17) != 0 || situacao == 13 || situacao == 21);
        // Column 19 is the CASE over type and document model. An irregular document gets no
        // records 54, whatever its model.
        const bool registra54 = regular && sqlite3_column_int(docs, 19) != 0;
        while (haLinha && sqlite3_column_int64(linhas, 0) < id) haLinha = linhas.linha();
        grupos.clear();
        int itens = 0;
        // Stepping in the loop's header matters: the continue below still moves the cursor on.
        // When the loop ends, the cursor is on the first line of a later document or past the last
        // one.
        for (; haLinha && sqlite3_column_int64(linhas, 0) == id; haLinha = linhas.linha()) {
            lerValores(linhas);
            const double valor = sqlite3_column_double(linhas, 4);
            // Only a line whose product exists gives a record 54. itens counts them, as the
            // charges below are recorded only beside at least one such line.
            if (registra54 && sqlite3_column_type(linhas, 14) != SQLITE_NULL) {
                ++itens;
                s.mais(positivo(valor));
            }
            // A line without a nature has no CFOP to group by, so it stays out of records 50 even
            // when it has just been counted as a record 54.
            if (sqlite3_column_type(linhas, 13) == SQLITE_NULL) continue;
            const char* cfop = reinterpret_cast<const char*>(sqlite3_column_text(linhas, 12));
            // The rate becomes whole hundredths, so 18.0 is 1800 and 17.995 and 18.0 can't split a
            // group through tiny differences alone. Comparing the doubles themselves could part
            // lines that share a rate.
            const long long aliquota = std::llround(sqlite3_column_double(linhas, 6) * 100);
            auto g = std::find_if(grupos.begin(), grupos.end(),
                                  [&](const Grupo& x) { return x.aliquota == aliquota && x.cfop == cfop; });
            // The iterator is reassigned because the insert may move the vector's storage. A
            // document has few pairs of CFOP and rate, so a linear search does.
            if (g == grupos.end()) g = grupos.insert(g, Grupo{cfop, aliquota, 0, 0});
            g->mercadorias += valor;
            // IPI and the substituted ICMS are kept apart from the goods: they belong in the
            // record's total, but the charges are shared in proportion to the goods alone.
            g->acrescimos += sqlite3_column_double(linhas, 11) + sqlite3_column_double(linhas, 9);
        }
        const double frete = sqlite3_column_double(docs, 7), seguro = sqlite3_column_double(docs, 8),
                     outras = sqlite3_column_double(docs, 9);
        // An irregular document still fills one record, which counts as a line of value 0.
        if (!regular) {
            s.mais(0);
        } else if (grupos.empty()) {
            // Without a classified line there is nothing to group, so one record takes the
            // document's own total.
            s.mais(positivo(sqlite3_column_double(docs, 4)));
        } else {
            // The charges shared by the groups' goods, the last group taking what rounding leaves.
            double mercadorias = 0, rateado = 0;
            for (const Grupo& g : grupos) mercadorias += g.mercadorias;
            const double despesas = centavos(frete + seguro + outras);
            // With charges of 10.00 over three groups of 100.00 each, the first two take 3.33 and
            // the last 10.00 - 6.66 = 3.34, so the parts add up to the charges. When the goods sum
            // to zero, the earlier groups take nothing and the last takes it all.
            for (size_t k = 0; k < grupos.size(); ++k) {
                double parte = 0;
                if (k + 1 == grupos.size())
                    parte = centavos(despesas - rateado);
                else if (mercadorias > 0)
                    parte = centavos(despesas * grupos[k].mercadorias / mercadorias);
                rateado += parte;
                // Goods and additions are rounded separately before the share is added, as
                // rounding their sum once could give another cent. A negative result is written as
                // 0.
                s.mais(positivo(centavos(grupos[k].mercadorias) + centavos(grupos[k].acrescimos) + parte));
            }
        }
        // The charges are records 54 of their own, without a product value.
        if (registra54 && itens > 0)
            for (const double despesa : {frete, seguro, outras})
                if (centavos(despesa) > 0) s.mais(0);
    }
    return s;
}

// Adds up two passes: the stock of the unit's products at the end of the day before diaSeguinte,
// then the product register. Dates are compared with a strict less-than, so for the stock of 31
// December the argument is 1 January. The totals mix quantities, values and rates and serve only
// for comparison.
Soma Pisos::inventario(const std::string& diaSeguinte) const
{
    // The path's statement: the stock's parts grouped by product (the movements by the product's
    // value, so that the headers are read by date), and each product's latest purchase line.
    Comando produtos(
        bd_, "SELECT p.ProdutoID, p.Codigo, p.ControlarEstoque, m.Entradas, m.Saidas, f.Total, g.Total, a.Total, "
             "c.ValorUnitario FROM Produto p LEFT JOIN (SELECT tp.ProdutoID, SUM(CASE WHEN t.SensoID = 1 THEN "
             "tp.Quantidade ELSE 0 END) AS Entradas, SUM(CASE WHEN t.SensoID = 2 AND (t.Unificadora = 0 OR "
             "t.Unificadora IS NULL) THEN tp.Quantidade ELSE 0 END) AS Saidas FROM (TransacaoProduto tp INNER JOIN "
             "Transacao t ON t.TransacaoID = tp.TransacaoID) INNER JOIN Natureza n ON n.NaturezaID = t.NaturezaID "
             "WHERE t.UnidadeOperacionalID = 7 AND n.InfluenciaEstoque = 1 AND t.Data < ?1 GROUP BY +tp.ProdutoID) m "
             "ON m.ProdutoID = p.ProdutoID LEFT JOIN (SELECT pp.ProdutoID, SUM(pp.Quantidade) AS Total FROM "
             "ProducaoProdutoProduzido pp INNER JOIN Producao pr ON pr.ProducaoID = pp.ProducaoID WHERE "
             "pr.UnidadeOperacionalID = 7 AND pr.TipoProducaoID = 1 AND (pr.Terceirizada = 0 OR pr.Terceirizada IS "
             "NULL) AND pr.DataProducao < ?1 AND (pp.ProdutoAProduzir = 0 OR pp.ProdutoAProduzir IS NULL) GROUP BY "
             "pp.ProdutoID) f ON f.ProdutoID = p.ProdutoID LEFT JOIN (SELECT pp.ProdutoID, SUM(pp.QuantidadeEnviada) "
             "AS Total FROM ProducaoProduto pp INNER JOIN Producao pr ON pr.ProducaoID = pp.ProducaoID WHERE "
             "pr.UnidadeOperacionalID = 7 AND pr.TipoProducaoID = 1 AND (pr.Terceirizada = 0 OR pr.Terceirizada IS "
             "NULL) AND pr.DataProducao < ?1 GROUP BY pp.ProdutoID) g ON g.ProdutoID = p.ProdutoID LEFT JOIN (SELECT "
             "ProdutoID, SUM(Quantidade) AS Total FROM AcertoEstoque WHERE UnidadeOperacionalID = 7 AND DataAcerto < "
             "?1 GROUP BY ProdutoID) a ON a.ProdutoID = p.ProdutoID LEFT JOIN (SELECT l.ProdutoID, l.ValorUnitario "
             "FROM TransacaoProduto l INNER JOIN (SELECT tp.ProdutoID, MIN(tp.TransacaoProdutoID) AS Linha FROM "
             "TransacaoProduto tp INNER JOIN (SELECT tp.ProdutoID, MAX(t.TransacaoID) AS TransacaoID FROM (Transacao t "
             "INNER JOIN TransacaoProduto tp ON t.TransacaoID = tp.TransacaoID) INNER JOIN (SELECT tp.ProdutoID, "
             "MAX(t.Data) AS Data FROM Transacao t INNER JOIN TransacaoProduto tp ON t.TransacaoID = tp.TransacaoID "
             "WHERE t.SensoID = 1 AND t.TipoTransacaoID = 5 AND t.UnidadeOperacionalID = 7 AND t.Data < ?1 GROUP BY "
             "tp.ProdutoID) d ON d.ProdutoID = tp.ProdutoID AND d.Data = t.Data WHERE t.SensoID = 1 AND "
             "t.TipoTransacaoID = 5 AND t.UnidadeOperacionalID = 7 AND t.Data < ?1 GROUP BY tp.ProdutoID) u ON "
             "u.ProdutoID = tp.ProdutoID AND u.TransacaoID = tp.TransacaoID GROUP BY tp.ProdutoID) w ON w.Linha = "
             "l.TransacaoProdutoID) c ON c.ProdutoID = p.ProdutoID WHERE p.UnidadeOperacionalID = 7 ORDER BY "
             "p.ProdutoID");
    // The rate of the unit's commercial state, as the rates come from the state.
    Comando registro(
        bd_, "SELECT p.ProdutoID, p.Codigo, p.Descricao, p.ValorReais, p.AliquotaIPI, p.DescontoBaseICMS, "
             "p.IVASubstituicaoTributaria, p.UnidadeOperacionalID, cf.Codigo, u.Simbologia, (SELECT e.PercentualICMS "
             "FROM ((PessoaEndereco pe INNER JOIN Bairro b ON pe.BairroID = b.BairroID) INNER JOIN Cidade c ON "
             "b.CidadeID = c.CidadeID) INNER JOIN Estado e ON c.EstadoID = e.EstadoID WHERE pe.PessoaID = 7 AND "
             "pe.TipoEnderecoID = 2) FROM (Produto p LEFT JOIN UnidadeMedida u ON p.UnidadeMedidaID = "
             "u.UnidadeMedidaID) LEFT JOIN ClassificacaoFiscal cf ON p.ClassificacaoFiscalID = "
             "cf.ClassificacaoFiscalID ORDER BY p.ProdutoID");
    texto(produtos, 1, diaSeguinte);
    Soma s;
    // Marks, by ProdutoID, the products that the first pass read, so that the second can tell in
    // constant time whether a product was cited. It grows to the highest id met.
    std::vector<bool> citados;
    while (produtos.linha()) {
        lerValores(produtos);
        const sqlite3_int64 id = sqlite3_column_int64(produtos, 0);
        if (citados.size() <= size_t(id)) citados.resize(size_t(id) + 1);
        citados[size_t(id)] = true;
        double quantidade = 0;
        // Entries less exits, plus what was produced, less what was sent to production, plus the
        // adjustments. A part without movements is null from its left join and reads as 0. A
        // product whose stock isn't controlled keeps quantity 0.
        if (sqlite3_column_int(produtos, 2) != 0)
            quantidade = sqlite3_column_double(produtos, 3) - sqlite3_column_double(produtos, 4)
                         + sqlite3_column_double(produtos, 5) - sqlite3_column_double(produtos, 6)
                         + sqlite3_column_double(produtos, 7);
        // Quantities keep three decimals. Rounding before the sign test turns a residue such as
        // -0.0000001 into zero rather than a negative stock.
        quantidade = std::round(quantidade * 1000) / 1000;
        // A stock of 2.5 at a last purchase price of 4.00 adds 2.5 + 10.00 = 12.5. Negative stock
        // adds 0 but keeps its line, and a product without a purchase has a null price, hence
        // value 0.
        s.mais((quantidade > 0 ? quantidade : 0) + positivo(quantidade * sqlite3_column_double(produtos, 8)));
    }
    while (registro.linha()) {
        const sqlite3_int64 id = sqlite3_column_int64(registro, 0);
        const bool daUnidade =
            sqlite3_column_int64(registro, 7) == 7 && sqlite3_column_type(registro, 9) != SQLITE_NULL;
        // The register takes the unit's products that have a measure unit, plus any that the stock
        // pass cited. The bounds are tested before the lookup because the register may hold ids
        // above the highest one cited.
        if (!daUnidade && !(id >= 0 && size_t(id) < citados.size() && citados[size_t(id)])) continue;
        lerValores(registro);
        const double mva = sqlite3_column_double(registro, 6);
        // The base for tax substitution is the price raised by the margin: 100.00 with a margin of
        // 40 gives 140.00. Without a positive margin there is no such base and it counts as 0.
        const double baseST = mva > 0 ? sqlite3_column_double(registro, 3) * (1 + mva / 100) : 0;
        s.mais(centavos(sqlite3_column_double(registro, 10)) + positivo(baseST));
    }
    return s;
}

namespace {

// The unit's cash boxes and bank accounts on the start day: each one's opening balance and the
// settlements through it dated after its opening day and before the start, money in for
// receivables and incoming transfers, out for payables and outgoing ones; each to the cent.
double aberturaBruta(sqlite3* bd, const std::string& inicio)
{
    // The titles' directions once, by key; then every settlement through an account once.
    std::vector<signed char> sentido;
    {
        Comando t(bd, "SELECT LancamentoID, SensoLancamentoID FROM Lancamento WHERE UnidadeOperacionalID = 7 AND "
                      "SensoLancamentoID IN (1, 2, 4, 5)");
        while (t.linha()) {
            const auto id = size_t(sqlite3_column_int64(t, 0));
            // Grows half as much again as needed, so id 1000 makes room for 1501 entries, and
            // rising ids don't cause a resize each. The new entries are 0, which the settlements
            // below read as a title to leave out.
            if (id >= sentido.size()) sentido.resize(id + 1 + id / 2, 0);
            const int s = sqlite3_column_int(t, 1);
            sentido[id] = s == 1 || s == 5 ? 1 : -1;
        }
    }
    struct Conta {
        std::string desde; // the day after the opening
        double saldo = 0;
    };
    std::map<std::pair<int, long>, Conta> contas; // (0 cash box, 1 account; id)
    {
        Comando c(bd, "SELECT 0, ContaCaixaID, date(DataInicial, '+1 day'), SaldoInicial FROM ContaCaixa WHERE "
                      "UnidadeOperacionalID = 7 UNION ALL SELECT 1, ContaMovimentoID, date(DataInicial, '+1 day'), "
                      "SaldoInicial FROM ContaMovimento WHERE UnidadeOperacionalID = 7");
        while (c.linha()) {
            const unsigned char* desde = sqlite3_column_text(c, 2);
            // Keeping the day after the opening lets one text comparison decide whether a
            // settlement counts. An account without an opening date gets an empty text, which
            // sorts before any date, so all its settlements count.
            contas[{sqlite3_column_int(c, 0), long(sqlite3_column_int64(c, 1))}] =
                {desde ? reinterpret_cast<const char*>(desde) : "", sqlite3_column_double(c, 3)};
        }
    }
    Comando b(bd, "SELECT LancamentoID, ContaCaixaID, ContaMovimentoID, DataBaixa, ValorTotalBaixa FROM "
                  "LancamentoBaixas WHERE DataBaixa < ?1 AND (ContaCaixaID IS NOT NULL OR ContaMovimentoID IS NOT "
                  "NULL)");
    texto(b, 1, inicio);
    while (b.linha()) {
        const auto id = size_t(sqlite3_column_int64(b, 0));
        // The size is tested first because a settlement may belong to a title above the highest id
        // loaded.
        if (id >= sentido.size() || sentido[id] == 0) continue;
        const std::string data = reinterpret_cast<const char*>(sqlite3_column_text(b, 3));
        // Column 1 is the cash box and column 2 the bank account, matching the type in the map's
        // key. A settlement that names both moves both balances.
        for (int tipo = 0; tipo < 2; ++tipo) {
            if (sqlite3_column_type(b, 1 + tipo) == SQLITE_NULL) continue;
            const auto it = contas.find({tipo, long(sqlite3_column_int64(b, 1 + tipo))});
            // ISO dates compare as text in date order. An account opened on 2024-01-10 has
            // 2024-01-11 here, so a settlement of the 10th is taken as already inside the opening
            // balance.
            if (it == contas.end() || data < it->second.desde) continue;
            it->second.saldo += sentido[id] * sqlite3_column_double(b, 4);
        }
    }
    double total = 0;
    // Each account is rounded by itself before it is added, as if its balance had been shown
    // alone; rounding only the grand total could differ by cents.
    for (const auto& [chave, conta] : contas) total = centavos(total + centavos(conta.saldo));
    return total;
}

// Builds the placeholders of a VALUES list: 3 gives "?, ?, ?". It expects at least 1, since the
// first mark is there from the start.
std::string marcas(int n)
{
    std::string m = "?";
    for (int i = 1; i < n; ++i) m += ", ?";
    return m;
}

// A run's work rows: this workstation's cleared, written through one statement and read back in
// key order, the transaction then rolled back.
class TrabalhoBruto {
public:
    // The table's key must be named after the table with ID at its end, and colunas must list
    // exactly valores columns. The insert then has valores + 2 parameters: the key first, the
    // listed columns, the workstation last. The initialisers use the argument valores, as the
    // member valores_ is set only after the statements.
    TrabalhoBruto(sqlite3* bd, const std::string& tabela, const std::string& colunas, int valores,
                  const std::string& numeroHD)
        : bd_(bd),
          apagar_(bd, ("DELETE FROM " + tabela + " WHERE NumeroHD = ?1").c_str()),
          inserir_(bd, ("INSERT INTO " + tabela + " (" + tabela + "ID, " + colunas + ", NumeroHD) VALUES ("
                        + marcas(valores + 2) + ")")
                           .c_str()),
          ler_(bd, ("SELECT * FROM " + tabela + " WHERE NumeroHD = ?1 ORDER BY " + tabela + "ID").c_str()),
          numeroHD_(numeroHD),
          valores_(valores)
    {
        // The cache is enlarged to 64 MiB (a negative value is in KiB) before the transaction
        // opens, and lerEDesfazer() puts it back.
        bruto::executar(bd_, "PRAGMA cache_size = -65536"); // as the program's runs keep
        bruto::executar(bd_, "BEGIN IMMEDIATE");
        texto(apagar_, 1, numeroHD_);
        bruto::passo(bd_, apagar_);
    }
    // Lends the insert so that a caller can bind its own columns. Parameter 2 is the first column
    // of colunas; the first and last parameters are left to inserir().
    sqlite3_stmt* linha() { return inserir_; }
    // Binds the key and the workstation around the values already bound (2 to valores + 1).
    void inserir()
    {
        sqlite3_bind_int(inserir_, 1, ++chave_);
        texto(inserir_, valores_ + 2, numeroHD_);
        bruto::passo(bd_, inserir_);
        // The bindings are cleared so that a column not set for the next row is written as null.
        // The day's balance rows rely on it: otherwise they would repeat the document and the
        // values of the row before.
        sqlite3_clear_bindings(inserir_);
    }
    // Ends the run and is to be called once, after the last inserir(): without it the transaction
    // stays open and the larger cache stays in force. Returns how many rows were read back.
    long lerEDesfazer()
    {
        texto(ler_, 1, numeroHD_);
        long n = 0;
        while (ler_.linha()) {
            lerValores(ler_);
            ++n;
        }
        ler_.reiniciar();
        // Undoes the clearing as well as the inserts, so rows the workstation had before the run
        // are there again.
        bruto::executar(bd_, "ROLLBACK");
        // -2000 is SQLite's usual default, about 2 MB.
        bruto::executar(bd_, "PRAGMA cache_size = -2000");
        return n;
    }

private:
    // The order of these members matters: the statements are prepared in the order declared, from
    // a connection that has to be set first.
    sqlite3* bd_;
    Comando apagar_, inserir_, ler_;
    std::string numeroHD_;
    int valores_;
    int chave_ = 0;
};

// Copies the text, so it outlives the next step of the statement, and turns a null into an empty
// string.
std::string colunaTexto(sqlite3_stmt* s, int c)
{
    const unsigned char* t = sqlite3_column_text(s, c);
    return t ? reinterpret_cast<const char*>(t) : std::string();
}

} // namespace

// modelo picks the layout: 0 lists each item with a running balance, 1 sums by chart entry, and
// other values sum by day. In all three, linhas is the number of work rows read back and total is
// the closing balance, the opening one plus money in less money out.
Soma Pisos::fluxoCaixa(int modelo, const std::string& inicio, const std::string& fim, const std::string& numeroHD) const
{
    const double abertura = aberturaBruta(bd_, inicio);
    double entradas = 0, saidas = 0;
    Soma s;
    if (modelo == 0) {
        TrabalhoBruto t(bd_, "RelatorioFuxoCaixaAnalitico",
                        "DataVencimento, NumeroDocumento, NomeCliente, DataEmissao, ValorAReceber, ValorAPagar, "
                        "ValorRecebido, ValorPago, ValorSaldoDia",
                        9, numeroHD);
        // The items in the layout's order: by day, the open titles before the settlements, by sense and key.
        Comando itens(bd_, "SELECT * FROM (SELECT l.DataVencimento AS d, l.SensoLancamentoID AS s, 0 AS baixa, "
                           "l.LancamentoID AS id, 0 AS bid, l.ValorOriginal AS v, l.ValorOriginalSaldo AS vs, "
                           "l.TransacaoID, l.NumeroDocumento, p.Nome, l.DataEmissao FROM Lancamento l LEFT JOIN "
                           "Pessoa p ON p.PessoaID = l.PessoaID WHERE l.SituacaoID IN (3, 5) AND l.SensoLancamentoID "
                           "IN (1, 2) AND l.DataVencimento >= ?1 AND l.DataVencimento < ?2 AND "
                           "l.UnidadeOperacionalID = 7 UNION ALL SELECT b.DataBaixa, l.SensoLancamentoID, 1, "
                           "l.LancamentoID, b.LancamentoBaixasID, b.ValorTotalBaixa, l.ValorOriginalSaldo, "
                           "l.TransacaoID, l.NumeroDocumento, p.Nome, l.DataEmissao FROM (LancamentoBaixas b JOIN "
                           "Lancamento l ON l.LancamentoID = b.LancamentoID) LEFT JOIN Pessoa p ON p.PessoaID = "
                           "l.PessoaID WHERE l.SensoLancamentoID IN (1, 2) AND b.DataBaixa >= ?1 AND b.DataBaixa < "
                           "?2 AND l.UnidadeOperacionalID = 7) ORDER BY d, baixa, s, id, bid");
        texto(itens, 1, inicio);
        texto(itens, 2, fim);
        // The running balance starts from the accounts' opening balance, so the first row already
        // shows the real position and not just the period's movement.
        double saldo = abertura;
        std::string atual;
        sqlite3_stmt* linha = t.linha();
        // Writes the closing row of the day in atual, turning 2024-12-10 into 10/12/2024 by
        // cutting the text. It must run before atual takes the new day, and it sets only the name
        // and the balance.
        const auto fecharDia = [&] {
            texto(linha, 4,
                  "Saldo do Dia -  " + atual.substr(8, 2) + "/" + atual.substr(5, 2) + "/" + atual.substr(0, 4));
            sqlite3_bind_double(linha, 10, saldo);
            t.inserir();
        };
        while (itens.linha()) {
            const std::string d = colunaTexto(itens, 0).substr(0, 10);
            // Gives 1 for an open receivable, 2 for an open payable, 3 for a receipt and 4 for a
            // payment. The number leads straight to the value's parameter, 5 + parte, and odd
            // numbers are money in.
            const int parte = 2 * sqlite3_column_int(itens, 2) + sqlite3_column_int(itens, 1);
            double v = sqlite3_column_double(itens, 5);
            bool conta = true;
            if (parte <= 2) {
                const double aberto = sqlite3_column_double(itens, 6);
                // A title with a zero balance that came from a transaction is taken at its
                // original value; otherwise the balance is used. So a sale's title of 80.00 with
                // balance 0 shows 80.00, and with balance 30.00 shows 30.00.
                const bool pelaTransacao = aberto == 0 && sqlite3_column_int64(itens, 7) > 0;
                if (!pelaTransacao) v = aberto;
                // An open payable counts whatever its balance. A receivable without a positive
                // balance, unless it took the original value above, still gets its row but moves
                // neither the totals nor the running balance.
                conta = parte == 2 || pelaTransacao || aberto > 0;
            }
            if (!atual.empty() && d != atual) fecharDia();
            atual = d;
            texto(linha, 2, d);
            texto(linha, 3, colunaTexto(itens, 8));
            texto(linha, 4, colunaTexto(itens, 9));
            texto(linha, 5, colunaTexto(itens, 10));
            if (conta) {
                // Parameters 6 to 9 are receivable, payable, received and paid, so a receipt
                // (parte 3) lands in 8. The other three stay null.
                sqlite3_bind_double(linha, 5 + parte, v);
                const bool entra = parte % 2 == 1;
                saldo = centavos(saldo + (entra ? v : -v));
                (entra ? entradas : saidas) += v;
            }
            sqlite3_bind_double(linha, 10, saldo);
            t.inserir();
        }
        // The loop closes a day only when the next one appears, so the last day is closed here. An
        // empty period leaves atual empty and writes no row.
        if (!atual.empty()) fecharDia();
        s.linhas = t.lerEDesfazer();
    } else {
        // The open value (the balance when positive, else the original) and the settlements, by
        // chart entry or by day, and direction.
        const std::string grupoTitulo = modelo == 1 ? "l.PlanoContaID" : "substr(l.DataVencimento, 1, 10)";
        const std::string grupoBaixa = modelo == 1 ? "l.PlanoContaID" : "substr(b.DataBaixa, 1, 10)";
        // Keyed by group and direction. The open titles and the settlements add into the same
        // entry, so a group present in both statements ends with their sum. Rows with a null group
        // are left out.
        std::map<std::pair<std::string, int>, double> somas;
        for (const std::string& sql :
             {"SELECT " + grupoTitulo
                  + ", l.SensoLancamentoID, SUM(CASE WHEN l.ValorOriginalSaldo > 0 THEN "
                    "l.ValorOriginalSaldo ELSE l.ValorOriginal END) FROM Lancamento l WHERE l.SituacaoID IN (3, 5) "
                    "AND l.SensoLancamentoID IN (1, 2) AND l.DataVencimento >= ?1 AND l.DataVencimento < ?2 AND "
                    "l.UnidadeOperacionalID = 7 GROUP BY 1, 2",
              "SELECT " + grupoBaixa
                  + ", l.SensoLancamentoID, SUM(b.ValorTotalBaixa) FROM LancamentoBaixas b JOIN "
                    "Lancamento l ON l.LancamentoID = b.LancamentoID WHERE l.SensoLancamentoID IN (1, 2) AND "
                    "b.DataBaixa >= ?1 AND b.DataBaixa < ?2 AND l.UnidadeOperacionalID = 7 GROUP BY 1, 2"}) {
            Comando c(bd_, sql.c_str());
            texto(c, 1, inicio);
            texto(c, 2, fim);
            while (c.linha())
                if (sqlite3_column_type(c, 0) != SQLITE_NULL)
                    somas[{colunaTexto(c, 0), sqlite3_column_int(c, 1)}] += sqlite3_column_double(c, 2);
        }
        if (modelo == 1) {
            const char* const colunas = "Descricao, ValorPrevisto, ValorRealizado";
            TrabalhoBruto t(bd_, "RelatorioFluxoCaixaResumido", colunas, 3, numeroHD);
            Comando contas(bd_, "SELECT DISTINCT g.GrupoContaID, g.Descricao, pc.PlanoContaID, pc.SensoPlanoID, "
                                "pc.Numero || ' - ' || pc.Descricao FROM (PlanoConta pc JOIN SubGrupoConta sg ON "
                                "sg.SubGrupoContaID = pc.SubGrupoContaID) JOIN GrupoConta g ON g.GrupoContaID = "
                                "sg.GrupoContaID WHERE pc.SensoPlanoID IN (1, 2) AND pc.UnidadeOperacionalID = 7 "
                                "ORDER BY g.GrupoContaID, pc.PlanoContaID");
            long grupo = -1;
            while (contas.linha()) {
                // The accounts come ordered by group, so a change of id starts a new heading. The
                // heading is written before the accounts are looked at, so a group whose accounts
                // all lack a value still gets one; -1 stands for no group yet.
                if (sqlite3_column_int64(contas, 0) != grupo) {
                    grupo = long(sqlite3_column_int64(contas, 0));
                    texto(t.linha(), 2, colunaTexto(contas, 1)); // upper-cased by the program: the floor leaves it
                    t.inserir();
                }
                const int senso = sqlite3_column_int(contas, 3);
                const auto it = somas.find({std::to_string(sqlite3_column_int64(contas, 2)), senso});
                // An account without a positive sum is neither listed nor added to the totals. The
                // key carries the account's own direction, so titles booked on it in the other
                // direction are not found.
                if (it == somas.end() || it->second <= 0) continue;
                texto(t.linha(), 2, colunaTexto(contas, 4));
                sqlite3_bind_double(t.linha(), 3, it->second);
                t.inserir();
                (senso == 1 ? entradas : saidas) += it->second;
            }
            s.linhas = t.lerEDesfazer();
        } else {
            TrabalhoBruto t(bd_, "RelatorioFuxoCaixaEntradas", "Data, Entradas, Saidas, Saldo", 4, numeroHD);
            std::map<std::string, std::pair<double, double>> dias;
            // Turns the sums by day and direction into one pair per day, in and out. A day with
            // only one of them keeps 0 for the other, and the map's order on ISO text is the order
            // of the calendar.
            for (const auto& [chave, valor] : somas)
                (chave.second == 1 ? dias[chave.first].first : dias[chave.first].second) += valor;
            double saldo = abertura;
            for (const auto& [dia, valores] : dias) {
                // With an opening of 100.00, a day of 50.00 in and 20.00 out closes at 130.00,
                // which is what the next day starts from.
                saldo = centavos(saldo + valores.first - valores.second);
                entradas += valores.first;
                saidas += valores.second;
                texto(t.linha(), 2, dia);
                sqlite3_bind_double(t.linha(), 3, valores.first);
                sqlite3_bind_double(t.linha(), 4, valores.second);
                sqlite3_bind_double(t.linha(), 5, saldo);
                t.inserir();
            }
            s.linhas = t.lerEDesfazer();
        }
    }
    // Taken from the separate totals and not from the last running balance, so it means the same
    // in all three layouts, including the one by chart entry, which keeps no running balance.
    s.total = centavos(abertura + centavos(entradas) - centavos(saidas));
    return s;
}

// The receipts report: for each settlement of a receivable, finds the account's text and the
// variation, writes a work row and reads the rows back. The period includes inicio and excludes
// fim. The sum is over ValorTotalBaixa.
Soma Pisos::baixas(const std::string& inicio, const std::string& fim, const std::string& numeroHD) const
{
    Comando baixas(bd_, "SELECT b.LancamentoBaixasID, b.LancamentoID, b.ContaCaixaID, b.ContaMovimentoID, "
                        "b.NumeroDocumentoBaixa, b.DataBaixa, b.ValorOriginalBaixa, b.ValorTotalBaixa, "
                        "l.DataVencimento, p.Nome FROM (LancamentoBaixas b INNER JOIN Lancamento l ON l.LancamentoID "
                        "= b.LancamentoID) INNER JOIN Pessoa p ON p.PessoaID = l.PessoaID WHERE "
                        "l.UnidadeOperacionalID = 7 AND l.SensoLancamentoID = 1 AND b.DataBaixa >= ? AND "
                        "b.DataBaixa < ? ORDER BY b.DataBaixa, p.Nome, b.LancamentoBaixasID");
    Comando variacao(bd_, "SELECT SUM(Acrescimo), SUM(Desconto) FROM Lancamento WHERE LancamentoBaixasID = ?");
    Comando caixa(bd_, "SELECT c.Descricao FROM ContaCaixa c INNER JOIN Pessoa p ON p.PessoaID = c.PessoaID WHERE "
                       "c.ContaCaixaID = ?");
    Comando banco(bd_, "SELECT p.Codigo, m.Agencia, m.Numero FROM ContaMovimento m LEFT JOIN Pessoa p ON p.PessoaID "
                       "= m.PessoaID WHERE m.ContaMovimentoID = ?");
    texto(baixas, 1, inicio);
    texto(baixas, 2, fim);
    bruto::executar(bd_, "BEGIN IMMEDIATE");
    Comando inserir(bd_, "INSERT INTO RelatorioFinanceiro (RelatorioFinanceiroID, LancamentoID, Nome, ContaBaixa, "
                         "NumeroDocumento, DataVencimento, DataBaixa, ValorOriginalBaixa, Variacao, ValorTotalBaixa, "
                         "NumeroHD) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    int chave = 0;
    while (baixas.linha()) {
        // A null cash box reads as 0, so the settlement is then looked up as one through a bank
        // account.
        const bool deCaixa = sqlite3_column_int64(baixas, 2) != 0;
        const Comando& conta = deCaixa ? caixa : banco;
        sqlite3_bind_int64(conta, 1, sqlite3_column_int64(baixas, deCaixa ? 2 : 3));
        std::string textoConta;
        if (conta.linha())
            for (int c = 0, n = sqlite3_column_count(conta); c < n; ++c) {
                const unsigned char* t = sqlite3_column_text(conta, c);
                // The columns are joined with a slash, nulls as empty: a bank account with code 1,
                // branch 22 and number 333 gives 1/22/333. A cash box has a single column and gets
                // no slash.
                textoConta += (c > 0 ? "/" : "") + std::string(t ? reinterpret_cast<const char*>(t) : "");
            }
        conta.reiniciar();
        sqlite3_bind_int64(variacao, 1, sqlite3_column_int64(baixas, 0));
        // Surcharge less discount over the titles tied to this settlement. The sums are null when
        // there are none, and null reads as 0, so the variation is then 0.
        const double v =
            variacao.linha() ? centavos(sqlite3_column_double(variacao, 0) - sqlite3_column_double(variacao, 1)) : 0;
        variacao.reiniciar();
        sqlite3_bind_int(inserir, 1, ++chave);
        sqlite3_bind_value(inserir, 2, sqlite3_column_value(baixas, 1));
        sqlite3_bind_value(inserir, 3, sqlite3_column_value(baixas, 9));
        // The account's text is cut to 30 bytes, so a long description is shortened before it is
        // written.
        texto(inserir, 4, textoConta.substr(0, 30));
        sqlite3_bind_value(inserir, 5, sqlite3_column_value(baixas, 4));
        sqlite3_bind_value(inserir, 6, sqlite3_column_value(baixas, 8));
        sqlite3_bind_value(inserir, 7, sqlite3_column_value(baixas, 5));
        sqlite3_bind_double(inserir, 8, centavos(sqlite3_column_double(baixas, 6)));
        sqlite3_bind_double(inserir, 9, v);
        sqlite3_bind_double(inserir, 10, centavos(sqlite3_column_double(baixas, 7)));
        texto(inserir, 11, numeroHD);
        inserir.linha();
        inserir.reiniciar();
    }
    Soma s;
    {
        // The inner block ends this statement's life before the rollback takes its rows away.
        Comando ler(bd_, "SELECT LancamentoID, Nome, ContaBaixa, NumeroDocumento, DataVencimento, DataBaixa, "
                         "ValorOriginalBaixa, Variacao, ValorTotalBaixa FROM RelatorioFinanceiro WHERE NumeroHD = ? "
                         "ORDER BY RelatorioFinanceiroID");
        texto(ler, 1, numeroHD);
        while (ler.linha()) {
            lerColunas(ler);
            s.mais(sqlite3_column_double(ler, 8));
        }
    }
    // The rollback removes the run's rows, so the table is left as it was and the next run can
    // number from 1 again.
    bruto::executar(bd_, "ROLLBACK");
    return s;
}

// The printed inventory: unlike the overload without numeroHD, it lists the products with
// controlled stock, of whichever unit, and goes through a work table. The balances still come from
// unit 7 alone, and diaSeguinte is the first day not counted.
Soma Pisos::inventario(const std::string& diaSeguinte, const std::string& numeroHD) const
{
    Comando produtos(bd_,
                     "SELECT Produto.ProdutoID, Produto.Codigo, Produto.Descricao, Produto.ValorReais, "
                     "Produto.SituacaoTributaria, UnidadeMedida.Simbologia, ClassificacaoFiscal.Codigo FROM "
                     "((Produto INNER JOIN UnidadeMedida ON Produto.UnidadeMedidaID = UnidadeMedida.UnidadeMedidaID) "
                     "INNER JOIN SubGrupoProduto ON Produto.SubGrupoProdutoID = "
                     "SubGrupoProduto.SubGrupoProdutoID) LEFT JOIN ClassificacaoFiscal ON "
                     "Produto.ClassificacaoFiscalID = ClassificacaoFiscal.ClassificacaoFiscalID WHERE "
                     "Produto.ControlarEstoque = 1 ORDER BY Produto.ProdutoID");
    // Brings every stock movement to one signed quantity, so a single sum per product gives the
    // balance: a purchase of 10, a sale of 4 and an adjustment of -1 give 5. Exits of a unifying
    // transaction count as 0.
    Comando estoques(
        bd_, "SELECT x.ProdutoID, SUM(x.q) FROM (SELECT tp.ProdutoID, CASE WHEN t.SensoID = 1 THEN tp.Quantidade "
             "WHEN t.SensoID = 2 AND (t.Unificadora = 0 OR t.Unificadora IS NULL) THEN -tp.Quantidade ELSE 0 END "
             "AS q FROM (TransacaoProduto tp INNER JOIN Transacao t ON t.TransacaoID = tp.TransacaoID) INNER JOIN "
             "Natureza n ON n.NaturezaID = t.NaturezaID WHERE t.UnidadeOperacionalID = 7 AND n.InfluenciaEstoque = "
             "1 AND t.Data < ?1 UNION ALL SELECT pp.ProdutoID, pp.Quantidade FROM ProducaoProdutoProduzido pp INNER "
             "JOIN Producao pr ON pr.ProducaoID = pp.ProducaoID WHERE pr.UnidadeOperacionalID = 7 AND "
             "pr.TipoProducaoID = 1 AND (pr.Terceirizada = 0 OR pr.Terceirizada IS NULL) AND pr.DataProducao < ?1 "
             "AND (pp.ProdutoAProduzir = 0 OR pp.ProdutoAProduzir IS NULL) UNION ALL SELECT pp.ProdutoID, "
             "-pp.QuantidadeEnviada FROM ProducaoProduto pp INNER JOIN Producao pr ON pr.ProducaoID = pp.ProducaoID "
             "WHERE pr.UnidadeOperacionalID = 7 AND pr.TipoProducaoID = 1 AND (pr.Terceirizada = 0 OR "
             "pr.Terceirizada IS NULL) AND pr.DataProducao < ?1 UNION ALL SELECT ProdutoID, Quantidade FROM "
             "AcertoEstoque WHERE UnidadeOperacionalID = 7 AND DataAcerto < ?1) x GROUP BY x.ProdutoID");
    texto(estoques, 1, diaSeguinte);
    // The balances are computed once for all products and then looked up by id, which spares a sum
    // over the movements for each product.
    std::map<sqlite3_int64, double> saldo;
    while (estoques.linha()) saldo[sqlite3_column_int64(estoques, 0)] = sqlite3_column_double(estoques, 1);
    bruto::executar(bd_, "BEGIN IMMEDIATE");
    Comando inserir(bd_, "INSERT INTO RelatorioProduto (Sequencia, Codigo, Descricao, ValorReais, Simbologia, "
                         "QuantidadeAtual, ClassificacaoNcm, SituacaoTributariaICMS, NumeroHD) VALUES (?, ?, ?, ?, ?, "
                         "?, ?, ?, ?)");
    int sequencia = 0;
    while (produtos.linha()) {
        sqlite3_bind_int(inserir, 1, ++sequencia);
        // Columns 1 and 2 go to parameters 2 and 3, Codigo and Descricao; the parameter is one
        // above the column because Sequencia takes the first.
        for (int c : {1, 2}) sqlite3_bind_value(inserir, c + 1, sqlite3_column_value(produtos, c));
        sqlite3_bind_double(inserir, 4, centavos(sqlite3_column_double(produtos, 3)));
        sqlite3_bind_value(inserir, 5, sqlite3_column_value(produtos, 5));
        const auto q = saldo.find(sqlite3_column_int64(produtos, 0));
        // A product without movements is absent from the map and is listed with 0. Here the
        // quantity is rounded to two decimals, and it is this rounded value that gets summed.
        sqlite3_bind_double(inserir, 6, centavos(q == saldo.end() ? 0 : q->second));
        sqlite3_bind_value(inserir, 7, sqlite3_column_value(produtos, 6));
        sqlite3_bind_value(inserir, 8, sqlite3_column_value(produtos, 4));
        texto(inserir, 9, numeroHD);
        inserir.linha();
        inserir.reiniciar();
    }
    Soma s;
    {
        Comando ler(bd_, "SELECT Codigo, Descricao, ClassificacaoNcm, SituacaoTributariaICMS, ValorReais, Simbologia, "
                         "QuantidadeAtual FROM RelatorioProduto WHERE NumeroHD = ? ORDER BY Sequencia");
        texto(ler, 1, numeroHD);
        while (ler.linha()) {
            lerColunas(ler);
            s.mais(sqlite3_column_double(ler, 6));
        }
    }
    bruto::executar(bd_, "ROLLBACK");
    return s;
}

// The receivables report by due date, from inicio up to but not including fim. hoje must be an ISO
// date, as the days overdue are counted up to it. The sum is over the open balance with its
// interest, as written to the work table.
Soma Pisos::lancamentos(const std::string& inicio, const std::string& fim, const std::string& hoje,
                        const std::string& numeroHD) const
{
    Comando titulos(bd_, "SELECT l.LancamentoID, l.SituacaoID, l.NumeroDocumento, l.DataVencimento, l.DataInclusao, "
                         "l.ValorOriginal, l.ValorOriginalSaldo, l.CapitalGiroID, l.ValorParcelaJuros, p.Nome, "
                         "t.Descricao, s.Descricao FROM ((Lancamento l INNER JOIN Pessoa p ON p.PessoaID = "
                         "l.PessoaID) INNER JOIN TipoLancamento t ON t.TipoLancamentoID = l.TipoLancamentoID) INNER "
                         "JOIN Situacao s ON s.SituacaoID = l.SituacaoID WHERE l.TipoContaAcerto IS NULL AND "
                         "l.TipoLancamentoFinanceiro IS NULL AND l.UnidadeOperacionalID = 7 AND l.SensoLancamentoID "
                         "= 1 AND l.DataVencimento >= ? AND l.DataVencimento < ? AND l.SituacaoID IN (3, 6, 5) "
                         "ORDER BY l.DataVencimento, s.Descricao, t.Descricao, p.Nome");
    texto(titulos, 1, inicio);
    texto(titulos, 2, fim);
    const QDate dia = QDate::fromString(QString::fromStdString(hoje), Qt::ISODate);
    bruto::executar(bd_, "BEGIN IMMEDIATE");
    Comando inserir(bd_, "INSERT INTO RelatorioFinanceiro (RelatorioFinanceiroID, LancamentoID, Nome, "
                         "NumeroDocumento, DataVencimento, DiasAtraso, DataInclusao, ValorOriginal, "
                         "ValorOriginalSaldo, DescricaoTipo, DescricaoSituacao, NumeroHD) VALUES (?, ?, ?, ?, ?, ?, ?, "
                         "?, ?, ?, ?, ?)");
    int chave = 0;
    while (titulos.linha()) {
        // Interest applies only to titles with a CapitalGiroID; for the others it is 0 whatever
        // the column holds. It is added to both the original value and the balance.
        const double juros = sqlite3_column_int64(titulos, 7) > 0 ? sqlite3_column_double(titulos, 8) : 0;
        sqlite3_bind_int(inserir, 1, ++chave);
        sqlite3_bind_value(inserir, 2, sqlite3_column_value(titulos, 0));
        sqlite3_bind_value(inserir, 3, sqlite3_column_value(titulos, 9));
        sqlite3_bind_value(inserir, 4, sqlite3_column_value(titulos, 2));
        sqlite3_bind_value(inserir, 5, sqlite3_column_value(titulos, 3));
        const auto* vencimento = reinterpret_cast<const char*>(sqlite3_column_text(titulos, 3));
        // Only the first ten characters are parsed, so a time after the date does no harm. A null
        // due date gives an invalid QDate, which the next test turns into a null count.
        const QDate v = vencimento ? QDate::fromString(QString::fromLatin1(vencimento).left(10), Qt::ISODate) : QDate();
        if (sqlite3_column_int64(titulos, 1) == 3 && v.isValid())
            sqlite3_bind_int64(inserir, 6, v.daysTo(dia));
        else
            sqlite3_bind_null(inserir, 6);
        sqlite3_bind_value(inserir, 7, sqlite3_column_value(titulos, 4));
        sqlite3_bind_double(inserir, 8, centavos(sqlite3_column_double(titulos, 5) + juros));
        sqlite3_bind_double(inserir, 9, centavos(sqlite3_column_double(titulos, 6) + juros));
        sqlite3_bind_value(inserir, 10, sqlite3_column_value(titulos, 10));
        sqlite3_bind_value(inserir, 11, sqlite3_column_value(titulos, 11));
        texto(inserir, 12, numeroHD);
        inserir.linha();
        inserir.reiniciar();
    }
    Soma s;
    {
        Comando ler(bd_, "SELECT LancamentoID, Nome, NumeroDocumento, DataVencimento, DiasAtraso, DataInclusao, "
                         "ValorOriginal, ValorOriginalSaldo, DescricaoTipo, DescricaoSituacao FROM RelatorioFinanceiro "
                         "WHERE NumeroHD = ? ORDER BY RelatorioFinanceiroID");
        texto(ler, 1, numeroHD);
        while (ler.linha()) {
            lerColunas(ler);
            s.mais(sqlite3_column_double(ler, 7));
        }
    }
    bruto::executar(bd_, "ROLLBACK");
    return s;
}

// Lists the receivables still without a print date. The invoice is an inner join, so a title whose
// transaction has no invoice is left out, and one with two invoice rows appears twice and is
// summed twice.
Soma Pisos::duplicatas() const
{
    return lista(bd_,
                 "SELECT l.ValorOriginal, l.LancamentoID, l.PessoaID, n.NumeroNota, n.DataEmissao, "
                 "t.ValorTotalTransacao, p.Nome, l.DataVencimento, l.NumeroParcela FROM ((Lancamento l INNER JOIN "
                 "Transacao t ON t.TransacaoID = l.TransacaoID) INNER JOIN NotaFiscal n ON n.TransacaoID = "
                 "l.TransacaoID) LEFT JOIN Pessoa p ON p.PessoaID = t.PessoaID WHERE l.SituacaoID IN (1, 3, 5, 11) "
                 "AND l.TipoLancamentoID = 1 AND l.SensoLancamentoID = 1 AND l.DataImpressao IS NULL AND "
                 "t.UnidadeOperacionalID = 7 ORDER BY p.Nome, l.DataVencimento, l.LancamentoID",
                 0);
}

// Copies one existing sale line to a temporary table, to serve as the model for
// gravarLinhaVenda(). True only when exactly one line matches; none, or the same product twice in
// the sale, gives false. Dropping the table first lets it be called again on the same connection.
bool Pisos::guardarLinhaModelo(int venda, int produto) const
{
    bruto::executar(bd_, "DROP TABLE IF EXISTS temp.LinhaModelo");
    bruto::executar(bd_, "CREATE TEMP TABLE LinhaModelo AS SELECT * FROM TransacaoProduto WHERE TransacaoID = "
                             + std::to_string(venda) + " AND ProdutoID = " + std::to_string(produto));
    return contar("SELECT COUNT(*) FROM temp.LinhaModelo") == 1;
}

// Saves one more line on the sale as one transaction: the line, the header's totals, the
// instalments and the credit check. It needs the table made by guardarLinhaModelo() and commits,
// so each call leaves the sale one line longer.
void Pisos::gravarLinhaVenda(int venda) const
{
    const std::string v = std::to_string(venda);
    bruto::executar(bd_, "BEGIN IMMEDIATE");
    // The copy takes the next free key, or the insert would repeat that of the line it was copied
    // from. The temporary table has no key constraint, so it can be renumbered freely.
    bruto::executar(bd_, "UPDATE temp.LinhaModelo SET TransacaoProdutoID = (SELECT MAX(TransacaoProdutoID) + 1 FROM "
                         "main.TransacaoProduto)");
    // Both SELECT * rely on the temporary table having the columns of TransacaoProduto in the same
    // order, which its creation from that table ensures.
    bruto::executar(bd_, "INSERT INTO main.TransacaoProduto SELECT * FROM temp.LinhaModelo");
    // The header is summed again from all the lines, not increased by the new one. IFNULL guards
    // the parts of the total: if one sum were null, the whole total would be null.
    bruto::executar(bd_, "UPDATE Transacao SET (ValorTotalProdutos, ValorTotalICMS, ValorBaseCalculoICMS, "
                         "TotalBaseCalculoICMSSubst, TotalICMSSubst, ValorTotalIPI, ValorTotalTransacao) = (SELECT "
                         "ROUND(SUM(ValorTotal), 2), ROUND(SUM(ValorICMS), 2), ROUND(SUM(ValorBaseCalculoICMS), 2), "
                         "ROUND(SUM(ValorBaseCalculoICMSSubst), 2), ROUND(SUM(ValorICMSSubst), 2), "
                         "ROUND(SUM(ValorIPI), 2), ROUND(SUM(ValorTotal) + SUM(IFNULL(ValorICMSSubst, 0)) + "
                         "SUM(IFNULL(ValorIPI, 0)) - SUM(IFNULL(ValorDesconto, 0)), 2) FROM TransacaoProduto WHERE "
                         "TransacaoID = "
                             + v + ") WHERE TransacaoID = " + v);
    // The old instalments are removed and made anew from the new total, so this has to follow the
    // update of the header.
    bruto::executar(bd_, "DELETE FROM Lancamento WHERE TransacaoID = " + v);
    for (int n = 1; n <= 2; ++n) {
        // The second instalment is the total less the rounded first one, so the two add up to the
        // total even when it has an odd number of cents.
        const std::string valor =
            n == 1 ? "ROUND(ValorTotalTransacao / 2, 2)" : "ValorTotalTransacao - ROUND(ValorTotalTransacao / 2, 2)";
        // The instalments fall due 30 and 60 days after the sale: one of 2024-12-10 is due on
        // 2025-01-09 and 2025-02-08. MAX + 1 is read again for each insert, so the second takes
        // the key after the first.
        bruto::executar(bd_, "INSERT INTO Lancamento (LancamentoID, UnidadeOperacionalID, CentroCustoID, "
                             "CondicaoPagamentoID, SituacaoID, SensoLancamentoID, TipoLancamentoID, PlanoContaID, "
                             "PessoaID, TransacaoID, DataEmissao, DataVencimento, ValorOriginal, ValorOriginalSaldo, "
                             "NumeroParcela) SELECT (SELECT MAX(LancamentoID) + 1 FROM Lancamento), 7, 1, 9002, 5, "
                             "1, 1, 1, PessoaID, TransacaoID, Data, date(Data, '+"
                                 + std::to_string(30 * n) + " day'), " + valor + ", " + valor + ", " + std::to_string(n)
                                 + " FROM Transacao WHERE TransacaoID = " + v);
    }
    // The credit check's sums over the client's open receivables.
    contar(("SELECT COUNT(*), SUM(ValorOriginalSaldo) FROM Lancamento WHERE PessoaID = (SELECT PessoaID FROM "
            "Transacao WHERE TransacaoID = "
            + v
            + ") AND SensoLancamentoID = 1 AND SituacaoID IN (3, 5) AND "
              "UnidadeOperacionalID = 7 AND TipoContaAcerto IS NULL")
               .c_str());
    bruto::executar(bd_, "COMMIT");
}

// Sums a sale up in one line of text, its line count, total, ICMS and instalments by due date, so
// that two ways of saving it can be compared as strings. Amounts are fixed at two decimals to keep
// rounding noise out. A sale that doesn't exist gives an empty string.
std::string Pisos::retratoVenda(int venda) const
{
    const std::string v = std::to_string(venda);
    Comando c(bd_, ("SELECT (SELECT COUNT(*) FROM TransacaoProduto WHERE TransacaoID = " + v
                    + "), printf('%.2f', ValorTotalTransacao), printf('%.2f', ValorTotalICMS), (SELECT "
                      "group_concat(substr(DataVencimento, 1, 10) || ' ' || printf('%.2f', ValorOriginal), '; ') "
                      "FROM (SELECT DataVencimento, ValorOriginal FROM Lancamento WHERE TransacaoID = "
                    + v + " ORDER BY DataVencimento)) FROM Transacao WHERE TransacaoID = " + v)
                       .c_str());
    if (!c.linha()) return {};
    return std::to_string(sqlite3_column_int(c, 0)) + " linhas, total " + colunaTexto(c, 1) + ", ICMS "
           + colunaTexto(c, 2) + ", parcelas " + colunaTexto(c, 3);
}

// The day's opening routine in one transaction: reads the settings, the units and the fixed
// accounts, marks the overdue titles and records the day. It commits, so a second call for the
// same dia finds no title left to mark and measures less work.
void Pisos::processamento(const std::string& dia) const
{
    bruto::executar(bd_, "BEGIN IMMEDIATE");
    {
        Comando data(bd_, "SELECT DataProcessamento FROM Configuracao");
        data.linha();
        Comando unidades(bd_, "SELECT PessoaID FROM Pessoa WHERE PessoaID = 7 OR PessoaID < -1 ORDER BY PessoaID DESC");
        // The rows are stepped through and not used; reading them is the work being measured.
        while (unidades.linha()) {}
        Comando fixas(bd_, "SELECT * FROM ContaFixa WHERE UnidadeOperacionalID = 7 ORDER BY ContaFixaID");
        while (fixas.linha()) {}
        // Has to come before the update below, which moves these same titles out of situation 5
        // and would leave nothing to count.
        Comando conta(bd_, "SELECT COUNT(*) FROM Lancamento WHERE UnidadeOperacionalID = 7 AND SituacaoID = 5 AND "
                           "DataVencimento < ?");
        texto(conta, 1, dia);
        conta.linha();
        // Titles in situation 5 become 3 once their due date is before dia; one due on dia itself
        // stays as it is.
        Comando atrasar(bd_, "UPDATE Lancamento SET SituacaoID = 3 WHERE UnidadeOperacionalID = 7 AND SituacaoID = 5 "
                             "AND DataVencimento < ?");
        texto(atrasar, 1, dia);
        atrasar.linha();
        Comando fim(bd_, "UPDATE Configuracao SET DataProcessamento = ?");
        texto(fim, 1, dia);
        fim.linha();
        // Looks for negotiated titles due up to and including dia. They are only read: no
        // settlement is made from them here.
        Comando negociados(bd_, "SELECT DISTINCT t.TitulosNegociadosID, l.LancamentoID FROM TitulosNegociados t INNER "
                                "JOIN Lancamento l ON l.TitulosNegociadosID = t.TitulosNegociadosID WHERE "
                                "t.BaixaAutomatica <> 0 AND l.DataVencimento <= ? AND l.SituacaoID = 10 AND "
                                "l.PagamentoDesconto IS NULL ORDER BY l.LancamentoID");
        texto(negociados, 1, dia);
        while (negociados.linha()) {}
    }
    bruto::executar(bd_, "COMMIT");
}

// Prints how SQLite would run each statement, without running it. Parameters may stay unbound,
// since only the plan is asked for; column 3 of its rows is the readable detail.
void Pisos::imprimirPlanos(const char* titulo, std::initializer_list<const char*> comandos) const
{
    std::printf("%s:\n", titulo);
    for (const char* sql : comandos) {
        std::printf("  %s\n", sql);
        Comando plano(bd_, (std::string("EXPLAIN QUERY PLAN ") + sql).c_str());
        while (plano.linha()) std::printf("    %s\n", reinterpret_cast<const char*>(sqlite3_column_text(plano, 3)));
    }
}

// Answers the first column of the first row as an integer, or -1 when the statement gives no row,
// which keeps a missing row apart from a count of 0. Further rows and columns are not read.
long Pisos::contar(const char* sql) const
{
    Comando st(bd_, sql);
    return st.linha() ? long(sqlite3_column_int64(st, 0)) : -1;
}

} // namespace empresa

#pragma once
// The floors of bench_empresa: each path's work as plain SQL through the raw SQLite API on
// the same file (foreign keys on), answering the rows it read and a sum over them, which
// the bench compares with the path's.
#include <sqlite3.h>

#include <initializer_list>
#include <string>

namespace empresa {

struct Soma {
    long linhas = 0;
    double total = 0;
    void mais(double valor)
    {
        ++linhas;
        total += valor;
    }
    bool operator==(const Soma& o) const;
};

// "<o que>: caminho N linhas (T), piso N linhas (T): conferem" or "DIFEREM".
void conferir(const char* o, const Soma& caminho, const Soma& piso);

class Pisos {
public:
    explicit Pisos(sqlite3* bd) : bd_(bd) {}

    // The month's sales with their invoice row and payment condition, cancelled ones at zero,
    // through the report's work table (this workstation's rows: numeroHD).
    Soma vendas(const std::string& inicio, const std::string& fim, const std::string& numeroHD) const;
    // The first products of the list by description, each with its balance over the whole history.
    Soma estoque(int limite) const;
    // The unit's open receivables, newest due date first, with the party's name.
    Soma titulos() const;
    // The national products by description.
    Soma produtos() const;
    // The clients by name (the picker: their roles read in the same statement).
    Soma pessoas() const;
    // The companies among the clients by name, then their roles in one more statement.
    Soma pesquisaPessoas() const;
    // The model-55 documents of the period with their party and invoice row, newest first.
    Soma notasDoPeriodo(const std::string& inicio, const std::string& fim) const;
    // The Sintegra records 50 and 54 of the period as the file reads them: one statement for the
    // documents with their first invoice row, one for the lines, merged by document; the sum is
    // of the records' values (records 50 by CFOP and rate, with the charges shared out).
    Soma sintegra(const std::string& inicio, const std::string& fim) const;
    // The Sintegra records 74 and 75 on the day after the inventory's as the file reads them: one
    // statement for the unit's products with their stock summed by product and the cost of their
    // latest purchase, one for the products' register; the sum is of the records' quantities,
    // values, ICMS rates and ST bases.
    Soma inventario(const std::string& diaSeguinte) const;
    // The cash flow of the period (inicio to fim, the end excluded) in one layout (0 detailed,
    // 1 by chart-of-accounts entry, 2 in/out by date): the unit's opening balance on the start
    // day, the items of the layout, its work rows written, read back and removed in one
    // transaction as this workstation's (numeroHD). Answers the rows read back and, as the
    // total, the flow's final balance.
    Soma fluxoCaixa(int modelo, const std::string& inicio, const std::string& fim, const std::string& numeroHD) const;
    // The settlements of the unit's receivables settled from inicio to fim (the end excluded), with
    // the party's name and the account's text, each with the surcharges and discounts of the
    // titles written off with it, written as this workstation's work rows (numeroHD), read back
    // and removed in one transaction: the sum is of the amounts moved.
    Soma baixas(const std::string& inicio, const std::string& fim, const std::string& numeroHD) const;
    // The unit's products that control their stock with their stock on the evening before
    // diaSeguinte, summed in one statement by product; the report's work rows written, read back
    // in order and removed in one transaction (numeroHD). The sum is of the quantities.
    Soma inventario(const std::string& diaSeguinte, const std::string& numeroHD) const;
    // The titles listing of the unit's receivables due from inicio to fim (the end excluded), late,
    // settled or expected, with the party, kind and status texts and the days late on hoje,
    // written as this workstation's work rows (numeroHD), read back and removed in one
    // transaction: the sum is of the open balances.
    Soma lancamentos(const std::string& inicio, const std::string& fim, const std::string& hoje,
                     const std::string& numeroHD) const;
    // The unit's invoiced receivables of kind Duplicata still owed and never printed, by client.
    Soma duplicatas() const;
    // The line the routine saved on the sale, kept as the floor's model (false when there is none).
    bool guardarLinhaModelo(int venda, int produto) const;
    // The model line saved the plain way in one transaction: its key allocated, the header's
    // totals summed from the sale's lines, the installments replaced by the condition's two halves
    // at 30 and 60 days, the client's open receivables summed for the credit check.
    void gravarLinhaVenda(int venda) const;
    // What a sale holds after a save: its lines, its total and its installments, as text.
    std::string retratoVenda(int venda) const;
    // The daily processing's reads and writes in one transaction.
    void processamento(const std::string& dia) const;

    long contar(const char* sql) const;
    // SQLite's plan of each statement, printed under it.
    void imprimirPlanos(const char* titulo, std::initializer_list<const char*> comandos) const;

private:
    sqlite3* bd_;
};

} // namespace empresa

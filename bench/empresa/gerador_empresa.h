#pragma once
// The firm's database of bench_empresa: generated once, outside the repository ($TMPDIR, or
// /tmp), and reused while its schema version, its layout and its size hold. The default is a
// quarter of the firm, so that the whole bench runs in a few minutes; TELVARIN_EMPRESA_INTEIRA=1
// makes the firm at its full size (20,050 parties, 1,000,000 sale lines and as many stock
// adjustments, 500,000 titles).
#include <QDate>
#include <QString>

namespace empresa {

// The counts of one size of the firm.
struct Tamanho {
    int divisor = 1; // 1 the whole firm
    int clientes = 16001;
    int fornecedores = 4001; // of which clientesFornecedores also have a client row
    int clientesFornecedores = 1000;
    int outrasPessoas = 1048; // sellers, employees, carriers
    int produtos = 50000;
    int vendas = 200000;
    int compras = 4000; // purchase entries of 2023, 20 lines each
    int acertos = 1000000;
    int titulos = 500000;
    int contratos = 10000;
    int pessoas() const { return clientes + fornecedores - clientesFornecedores + outrasPessoas; }
};
// The size this run uses, read once from the environment.
const Tamanho& tamanho();

inline constexpr int kLinhasPorVenda = 5; // 1,000,000 taxed lines at the full size
inline constexpr int kLinhasPorCompra = 20;
inline constexpr long kUnidade = 7;
inline constexpr int kPrimeiraPessoa = 10000;
inline const QDate kPrimeiroDia(2020, 1, 1); // five years of sales
inline constexpr int kDias = 5 * 365;
inline const QDate kTrabalho(2024, 12, 10);
// The Sintegra file at two sizes: a quiet month and a busy one around the usual ~3,200.
inline const QDate kMesPequeno(2024, 2, 1);
inline const QDate kMesGrande(2024, 3, 1);
inline constexpr int kVendasDiaMesPequeno = 35; // ~1,000 in the month
inline constexpr int kVendasDiaMesGrande = 323; // ~10,000
// Three cash boxes and three bank accounts carry the settlements.
inline constexpr int kCaixas = 3;
inline constexpr int kBancos = 3;

// The sale of the working day still open, five lines in and no invoice, and its client.
inline int vendaEmAberto(const Tamanho& t) { return t.vendas + t.compras + 1; }

// Generates the file on the first call, then answers its path.
QString baseDaEmpresa();

} // namespace empresa

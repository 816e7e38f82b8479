#pragma once
// The firm's database of bench_empresa: generated once, outside the repository ($TMPDIR, or
// /tmp), and reused while its schema version and its layout hold.
#include <QDate>
#include <QString>

namespace empresa {

inline constexpr int kPessoas = 20000;
inline constexpr int kProdutos = 50000;
inline constexpr int kVendas = 200000;
inline constexpr int kLinhasPorVenda = 5;   // 1,000,000 stock movements
inline constexpr int kCompras = 4000;       // purchase entries of 2023
inline constexpr int kLinhasPorCompra = 20; // 80,000 lines: most products bought once or more
inline constexpr int kTitulos = 500000;
inline constexpr long kUnidade = 7;
inline const QDate kPrimeiroDia(2020, 1, 1); // five years of sales
inline constexpr int kDias = 5 * 365;
inline const QDate kTrabalho(2024, 12, 10);
// The Sintegra file at two sizes: a quiet month and a busy one around the usual ~3,200.
inline const QDate kMesPequeno(2024, 2, 1);
inline const QDate kMesGrande(2024, 3, 1);
inline constexpr int kVendasDiaMesPequeno = 35; // ~1,000 in the month
inline constexpr int kVendasDiaMesGrande = 323; // ~10,000

// Generates the file on the first call, then answers its path.
QString baseDaEmpresa();

} // namespace empresa

#pragma once
// The web store's catalogue files: one file per product with its shop data ("<id>.txt", 25
// lines) and one stock file per working day ("dd-mm-yyyy.txt"), in Windows-1252 with CR LF.
// Only products with web data in the current unit are exported; the export only reads.
#include "common/gravacao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace produtos {

// A number as the platform reads it: two decimals, a point, no thousands separator.
QString textoDecimalWeb(double pdValor);

// The products to export: per subgroup of the unit (only pvSubgrupos when not empty), per
// supplier of their web data, by sale price ascending; with pbMaisBaratos only the cheapest of
// each supplier.
QList<long> msExportar(const QList<long>& pvSubgrupos, bool pbMaisBaratos);

// The 25 lines of a product's file; empty when the product has no web data in the unit.
QStringList linhasItemWeb(long plProdutoId);
// The product's line of the stock file; empty when there is no such product in the unit.
QString linhaEstoqueWeb(long plProdutoId);
// The stock file's name for the working date.
QString nomeArquivoEstoqueWeb(const QDate& pdtData);

using ProgressoExportacao = std::function<void(int valor, int maximo)>;

// One file per product of the list in psPasta; the failure names the file that could not be written.
comum::Resultado msExportarItem(const QList<long>& pvProdutos, const QString& psPasta,
                                const ProgressoExportacao& pfProgresso = {});
// The stock file of pdtData in psPasta, one line per product of the list.
comum::Resultado msExportarEstoque(const QList<long>& pvProdutos, const QString& psPasta, const QDate& pdtData,
                                   const ProgressoExportacao& pfProgresso = {});

} // namespace produtos

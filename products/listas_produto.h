#pragma once
// The price list (the catalogue's own prices of products or of services) and the stock
// list (physical, reserved and available quantities in the current operating unit of
// the stock-keeping products), with their filters, and the price list's printout.
#include "platform/report/dados.h"
#include "platform/report/relatorio.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace produtos {

struct LinhaListaPreco {
    long id = 0;
    QString codigo;
    QString descricao;
    double valor = 0;
    // Products: the origin flags; services: the ISS and IRRF rates.
    bool nacional = false, importado = false;
    double iss = 0, irrf = 0;
};

// Products whose flag of a ticked origin is set (either one when both are ticked,
// none when neither is), or every service; by description.
QList<LinhaListaPreco> listarPrecos(bool pbServicos, bool pbNacional, bool pbImportado);

// The grid's texts of one row (columns 1 to 5, as the list shows them).
QStringList textosListaPreco(const LinhaListaPreco& l, bool pbServicos);
// The printout rptListaPreco over the rows shown, in their order.
std::unique_ptr<report::Relatorio> criarRelatorioListaPreco(bool pbServicos);
report::Dados dadosListaPreco(const QList<LinhaListaPreco>& linhas, bool pbServicos);

struct FiltroEstoque {
    bool exibirSaida = true;
    bool nacional = true, importado = false;
    QString descricao;
    long subGrupoID = 0, marcaID = 0;
};

struct LinhaEstoque {
    long id = 0;
    QString codigo;
    QString descricao;
    double fisica = 0, reservada = 0;
    double disponivel() const { return fisica - reservada; }
};

// The count typed in "Qtde. Registro": a whole number from 1 on; nothing otherwise.
std::optional<int> quantidadeRegistros(const QString& psTexto);
inline const QString kQuantidadeRegistrosInvalida =
    QStringLiteral("O campo \"Qtde. Registro\" deve ser um número inteiro maior que zero.");

// The first piLimite products by description (none when neither origin is ticked),
// each with its stock; pfProgresso after each one.
QList<LinhaEstoque> listarEstoque(const FiltroEstoque& f, int piLimite,
                                  const std::function<void(int, int)>& pfProgresso = {});

// A stock quantity as the list shows and prints it: two decimals, or the decimals the
// quantities are kept with when they are more (0,125 kg is not shown 0,13).
QString textoQuantidadeEstoque(double pdQuantidade);
// The printout rptListaEstoque over the rows shown.
std::unique_ptr<report::Relatorio> criarRelatorioListaEstoque();
report::Dados dadosListaEstoque(const QList<LinhaEstoque>& linhas);

} // namespace produtos

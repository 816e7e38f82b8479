#pragma once
// Activities rendered under contracts or exercised by employees: the one-table
// register with the catalogue service, and the unit and unit value of the
// service taken and of the service rendered.
#include "common/telas/cadastro_simples.h"

#include <array>

class QGroupBox;
namespace ui {
class CaixaMascara;
}

class frmAtiEx : public cadastros::CadastroSimples {
    Q_OBJECT
public:
    explicit frmAtiEx(QWidget* pai = nullptr);

    QLabel* lblCFOP;
    ui::Combo* cmbCFOP; // holds the chosen ServicoID
    QPushButton* btnBuscarCFOP;
    QGroupBox* fraServicoTomado;
    QGroupBox* fraServicoPrestado;
    // Index 1 the service taken (purchase), 2 the service rendered (sale); index 0 unused.
    std::array<QLabel*, 3> lblUnidade{};
    std::array<ui::Combo*, 3> cmbUnidade{}; // each holds the chosen UnidadeMedidaID
    std::array<QPushButton*, 3> btnBuscarUnidade{};
    QLabel* lblValorCompra;
    ui::CaixaMascara* txtValorCompra;
    QLabel* lblValorVenda;
    ui::CaixaMascara* txtValorVenda;

protected:
    QStringList colunasExtras() const override;
    void limparExtras() override;
    void montarExtras(const db::Recordset& rs) override;
    bool consistirExtras() override;
    void valoresExtras(QStringList& colunas, QVariantList& valores, bool insercao) override;

private:
    void montarUnidade(int indice);
};

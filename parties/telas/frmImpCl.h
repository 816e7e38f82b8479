#pragma once
// The import of clients and products from another firm's desktop database file
// (pessoas::importarClientesProdutos); for administrators only.
#include "platform/ui/formulario.h"

class QLabel;
class QProgressBar;
class QPushButton;
namespace ui {
class Combo;
}

class frmImpCl : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmImpCl(QWidget* pai = nullptr);

    QPushButton* btnBuscarArquivo;
    QLabel* panCaminhoBanco;
    QLabel* lblCusto;
    ui::Combo* cmbCusto;
    QProgressBar* ProgressBar1;
    QPushButton* btnImportar;
    QPushButton* btnSair;

protected:
    void aoCarregar() override;
    void aoAtivar() override;

private:
    void buscarArquivo();
    void importar();
};

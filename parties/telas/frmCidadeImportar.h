#pragma once
// The window of the import of cities (pessoas::importarCidades).
#include "parties/importacao_cidades.h"
#include "platform/ui/formulario.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
namespace ui {
class Combo;
}

class frmCidadeImportar : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmCidadeImportar(QWidget* pai = nullptr);
    void definirPermissao(qint16 permissao) { permissao_ = permissao; }

    QCheckBox* chkAtualizaIBGE;
    QCheckBox* chkAtualizaDDD;
    QGroupBox* fraEstado;
    QRadioButton* optEstado;
    QRadioButton* optUFTodos;
    ui::Combo* cmbDescricao;
    QLabel* panPercentual;
    QLabel* panUF;
    QLabel* panCidade;
    QPushButton* btnImportar;
    QPushButton* btnLimpar;
    QPushButton* btnSair;

    void msLimpar();

protected:
    void aoCarregar() override;

private:
    void aplicarOpcao();
    void importar();
    qint16 permissao_ = 0;
};

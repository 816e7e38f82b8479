#pragma once
// The NCM classification register with the NVE codes of each classification.
#include "platform/ui/formulario.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class CaixaMascara;
class Combo;
class Grade;
} // namespace ui

class frmClass : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmClass(QWidget* pai = nullptr);

    QLabel* lblDescricao;
    ui::Combo* cmbDescricao;
    QLabel* lblCodigo;
    ui::CaixaMascara* txtCodigo;
    QLabel* lblExTipi;
    QLineEdit* txtExTipi;
    QLineEdit* txtAliqIPI;
    ui::CaixaMascara* txtCodigoCEST;
    QLabel* lblAliqImpNac;
    QLineEdit* txtAliqImpNac;
    QLabel* lblAliqImpImp;
    QLineEdit* txtAliqImpImp;
    QLabel* lblCodigoNVE;
    QLineEdit* txtCodigoNVE;
    ui::Grade* grdNVE;
    QPushButton* btnGravarNVE;
    QPushButton* btnExcluirNVE;
    QPushButton* btnLimparNVE;
    QPushButton* btnGravar;
    QPushButton* btnExcluir;
    QPushButton* btnLimpar;
    QPushButton* btnSair;

    void msLimpar();
    void msLimparNVE();
    void msMontar();

protected:
    void aoCarregar() override;

private:
    long idCarregado() const;
    qint16 permissao() const;
    void aoClicarDescricao();
    void gravar();
    void excluir();
    void msConfigurarGrid();
    void msMontarNVE();
    void aoClicarNVE();
    void aoGravarNVE();
    void aoExcluirNVE();
    long modo_ = 0;
};

#pragma once
// "Carteiras de Cobrança": completes the fixed collection portfolios; no insert, no delete.
#include "platform/ui/formulario.h"

#include <QList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class CaixaMascara;
class Combo;
} // namespace ui

class frmCarte : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmCarte(QWidget* pai = nullptr);

    QLabel* lblCarteira;
    ui::Combo* cmbCarteira;
    QLabel* lblBanco;
    ui::Combo* cmbBanco;
    QCheckBox* chkExibir;
    QLabel* lblLocal;
    QLineEdit* txtLocal;
    QLabel* lblEspecie;
    QLineEdit* txtEspecie;
    QLabel* lblAceite;
    ui::Combo* cmbAceite;
    QLabel* lblDiasRecebimento;
    QLineEdit* txtDiasRecebimento;
    QLabel* lblMulta;
    ui::CaixaMascara* txtMulta;
    QLabel* lblJuros;
    ui::CaixaMascara* txtJuros;
    QGroupBox* fraInstrucoes;
    QList<QLineEdit*> txtObservacao; // 0 to 5
    QPushButton* btnGravar;
    QPushButton* btnLimpar;
    QPushButton* btnSair;

    bool mfLimpar();
    bool mfMontar();

protected:
    void aoCarregar() override;

private:
    bool mfConsistir();
    bool mfAlterar();
    void gravar();
    qint16 permissao() const;
};

#pragma once
// The civil-construction data of one transaction (glParametro1 when it loads): the
// kind of invoice and the amounts a construction-work invoice declares.
#include "platform/ui/formulario.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace ui {
class CaixaMascara;
}

class frmEmprei : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmEmprei(QWidget* pai = nullptr);

    QLabel* lblTotalServico;
    QLabel* panTotalServico;
    QLabel* lblISSDevido;
    QLabel* panISSDevido;
    QCheckBox* chkUsuarioFinal;
    QCheckBox* chkSubcontratacao;
    QCheckBox* chkEntrada;
    QCheckBox* chkRemessa;
    QLabel* lblValorMaterialAplicado;
    ui::CaixaMascara* txtValorMaterialAplicado;
    QLabel* lblDeducoesLegais;
    ui::CaixaMascara* txtDeducoesLegais;
    QLabel* lblBaseCalculoISS;
    ui::CaixaMascara* txtBaseCalculoISS;
    QLabel* lblValorISS;
    ui::CaixaMascara* txtValorISS;
    QPushButton* btnGravar;
    QPushButton* btnLimpar;
    QPushButton* btnSair;

    void msCarregar();
    void msLimpar();
    bool mfConsistir();

protected:
    void aoCarregar() override;

private:
    void gravar();

    long transacaoId_ = 0;
};

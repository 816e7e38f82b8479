#pragma once
// "Alteração Geral de Valores": the overall value change of one stored transaction, a
// general discount or increase by a percentage on every product line. The transaction
// form (F12) and the express sale open it modally with the transaction in glParametro1,
// 2 in glParametro2 for a final consumer (else 1) and their write permission.
#include "platform/ui/formulario.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmDesPG : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmDesPG(QWidget* pai = nullptr);

    QLabel* lblPercentualDesconto;
    QLineEdit* txtPercentualDesconto;
    QRadioButton* optAdicao;
    QRadioButton* optDesconto;
    QPushButton* btnGravar;
    QPushButton* btnSair;

    void msLimpar();
    bool mfConsistirCampos();
    void msAlterarValores();

protected:
    void aoCarregar() override;

private:
    void gravar();

    long transacaoId_ = 0;
    bool consumidorFinal_ = false;
    qint16 permissao_ = 0;
};

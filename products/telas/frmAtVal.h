#pragma once
// "Atualização de valores em Reais de Itens": after a currency's index changes, either the
// prices in reais of the products that have it as default follow the latest index, or
// only the index changes. The currency comes in glParametro1.
#include "platform/ui/formulario.h"

class QPushButton;
class QRadioButton;

class frmAtVal : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmAtVal(QWidget* pai = nullptr);

    QRadioButton* optAtualizacao0;
    QRadioButton* optAtualizacao1;
    QPushButton* btnContinuar;
    QPushButton* btnSair;

protected:
    void aoCarregar() override;

private:
    void continuar();
    long moeda_ = 0;
    qint16 permissao_ = 0; // the currency register's
};

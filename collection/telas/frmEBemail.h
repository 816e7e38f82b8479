#pragma once
// "Envio de Email" of the menu, the relationship centre and the slips sent by e-mail: "Para:"
// starts with the e-mail of the party handed in glParametro1; F2 appends a standard text.
#include "collection/telas/envio_email_tela.h"

class frmEBemail : public TelaEnvioEmail {
    Q_OBJECT
public:
    explicit frmEBemail(QWidget* pai = nullptr);
    QLabel* lblHistoricos;

protected:
    void aoCarregar() override;
    void aoTeclarFormulario(int& codigo, Qt::KeyboardModifiers modificadores) override;
};

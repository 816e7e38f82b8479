#pragma once
// "Envio de Email" of the proposals and orders: the sender on the message tab ("De:"), a blind
// copy to the sender, "Para:" as the opener left it.
#include "collection/telas/envio_email_tela.h"

class frmEnviarEmail : public TelaEnvioEmail {
    Q_OBJECT
public:
    explicit frmEnviarEmail(QWidget* pai = nullptr);
    QLabel* lblModulo;
};

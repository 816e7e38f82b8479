#pragma once
// What is new in this version: KaltorVersao.htm of the program folder, with printing.
#include "platform/ui/formulario.h"

class QPushButton;
class QTextBrowser;

class frmCVersao : public ui::Formulario {
    Q_OBJECT
public:
    frmCVersao();
    QTextBrowser* wbsVersao;
    QPushButton* btnImprimir;
    QPushButton* btnSair;
    void msImprimir();

protected:
    void aoCarregar() override;
};

// Clears the user's what-is-new flag (PessoaUsuario.NovaVersao).
bool gfMarcarNovaVersaoUsuario(long plPessoaID);

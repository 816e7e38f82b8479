#pragma once
// "Web": the web-store platform chooser every web-store function passes through; the mode
// its caller hands in glParametro2 says which screen "Continuar" opens (1 a product's web data,
// 2 the catalogue export, 3 the order import).
#include "platform/ui/formulario.h"

class QLabel;
class QPushButton;
namespace ui {
class Combo;
}

class frmProdutoWeb : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmProdutoWeb(QWidget* pai = nullptr);

    QLabel* lblSite;
    ui::Combo* cboSite;
    QPushButton* btnContinuar;
    QPushButton* btnSair;

    void msMontarComboSite();
    // The screen the mode opens.
    static QString telaDoModo(long plModo);

protected:
    void aoCarregar() override;

private:
    long modo_ = 0;
    long produto_ = 0;
    void continuar();
};

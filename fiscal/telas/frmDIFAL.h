#pragma once
// The interstate ICMS rate difference: its period and grid, and the GNRE guide window;
// and the monthly ICMS assessment layout. None of them computes anything yet.
#include "platform/ui/formulario.h"

class QLabel;
class QPushButton;

namespace ui {
class CaixaMascara;
class Grade;
} // namespace ui

class frmDIFAL : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmDIFAL(QWidget* pai = nullptr);
    ui::CaixaMascara* txtDataInicial = nullptr;
    ui::CaixaMascara* txtDataFinal = nullptr;
    ui::Grade* grdLista = nullptr;
    QPushButton* btnGNRE = nullptr;
    QPushButton* btnSair = nullptr;
};

// The national GNRE portal's guide page: the address to open in the browser.
inline const QString ksEnderecoGNRE = QStringLiteral("https://www.gnre.pe.gov.br/gnre/v/guia/digitar");

class frmDIFALGNRE : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmDIFALGNRE(QWidget* pai = nullptr);
    QLabel* lblEndereco = nullptr;
    QPushButton* btnFechar = nullptr;
};

class frmApICMS : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmApICMS(QWidget* pai = nullptr);
    QPushButton* btnSair = nullptr;
};

#pragma once
// A supplier's NF-e XML shown by its fields (the emitter, the dates and the
// totals), never rendered: the file is outside XML. Opened from the main menu;
// writes nothing. "&Relacionar" opens the supplier-product links.
#include "platform/ui/formulario.h"

#include <QHash>

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class CaixaMascara;
}

class frmImpXMLEntrada : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmImpXMLEntrada(QWidget* pai = nullptr);

    QLineEdit* txt_PastaXML = nullptr;
    QPushButton* btnBinoculoXML = nullptr;
    QPushButton* btnRaioXML = nullptr;
    ui::CaixaMascara* txtDataEntrada = nullptr;
    QLabel* lblAviso = nullptr;
    QHash<QString, QLabel*> paineis; // panCNPJ, panvNF, ...
    QPushButton* btn_Vincular = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

    void msMostrarDocumento();

protected:
    void aoCarregar() override;
};

#pragma once
// The agenda and internal mail screen: the fields of an appointment or a message
// between users, with no behaviour yet; nothing is read or written.
#include "platform/ui/formulario.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
namespace ui {
class CaixaMascara;
class Combo;
} // namespace ui

class frmCorre : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmCorre(QWidget* pai = nullptr);

    QLineEdit* txtCodigo;
    QPushButton* btnBuscarCodigo;
    QPushButton* btnPesquisar;
    QLineEdit* txtTitulo;
    QRadioButton* optProprioUsuario;
    QRadioButton* optOutroUsuario;
    ui::Combo* cmbUsuario;
    QRadioButton* optImediato;
    QRadioButton* optProgramar;
    ui::CaixaMascara* txtData;
    ui::CaixaMascara* txtHora;
    QPlainTextEdit* txtMensagem;
    QPushButton* btnGravar;
    QPushButton* btnSair;

protected:
    void aoCarregar() override;
};

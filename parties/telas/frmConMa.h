#pragma once
// The layout of the custom label model: the printer font, the line spacing within
// a label, how many labels go across and down a page and the distances between
// them. Opened by the mailing window, whose write permission its save carries.
#include "parties/etiquetas_mala.h"
#include "platform/ui/formulario.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class Combo;
}

class frmConMa : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmConMa(QWidget* pai = nullptr);
    void definirPermissao(qint16 permissao) { permissao_ = permissao; }

    QLabel* lblFonte;
    ui::Combo* cmbFonte;
    QLabel* lblModelo;
    QLabel* lblTamanhoFonte;
    QLineEdit* txtTamanhoFonte;
    QLabel* lblEspacamentoEntreLinha;
    QLineEdit* txtEspacamentoEntreLinha;
    QLabel* lblAlturaInicial;
    QLineEdit* txtAlturaInicial;
    QLabel* lblEsquerdaInicial;
    QLineEdit* txtEsquerdaInicial;
    QLabel* lblHorizontal;
    QLineEdit* txtHorizontal;
    QLabel* lblVertical;
    QLineEdit* txtVertical;
    QLabel* lblEspacamentoHorizontal;
    QLineEdit* txtEspacamentoHorizontal;
    QLabel* lblEspacamentoVertical;
    QLineEdit* txtEspacamentoVertical;
    QPushButton* btnGravar;
    QPushButton* btnSair;

    void msMontar();
    bool mfConsistirDados();

protected:
    void aoCarregar() override;

private:
    void mostrarAmostra();
    void gravar();
    pessoas::LayoutMala layout() const;
    qint16 permissao_ = 0;
};

#pragma once
// "Transferência entre Unidades Operacionais [Itens de Estoque]": opened by the transaction
// form on F11 with the receiving unit (glParametro1) and the saved exit (glParametro2); writes
// the receiving unit's entry through the core (stock/transferencia.h), once.
#include "platform/ui/formulario.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class CaixaMascara;
class Combo;
} // namespace ui

class frmTransf : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmTransf(QWidget* pai = nullptr);

    QLabel* panUnidadeDestino; // Tag: the receiving unit's PessoaID
    QLabel* lblVendedor;
    QLineEdit* txtVendedor;
    QPushButton* btnRaioVendedor;
    ui::Combo* cmbVendedor; // Tag: PessoaID
    QLabel* lblNatureza;
    QLineEdit* txtNatureza;
    QPushButton* btnRaioNatureza;
    ui::Combo* cmbNatureza; // Tag: NaturezaID
    QLabel* lblDataTransacao;
    ui::CaixaMascara* txtDataTransacao;
    QLabel* lblCusto;
    ui::Combo* cmbCusto;
    QLabel* panTransacao;
    QPushButton *btnGravar, *btnLimpar, *btnSair;

    // The write permission of the transaction form that opens the screen (it has none of its own).
    static void definirPermissaoChamador(qint16 piPermissao);

    void msLimpar();

protected:
    void aoCarregar() override;

private:
    void gravar();
    long origem_ = 0;
    bool transferida_ = false;
};

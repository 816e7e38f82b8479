#pragma once
// The one design of the three bank-data dialogs of a title (account transfer, cheque, credit
// card): the bank chosen from its list, the agency and the number. Opened with the title
// (glParametro1) and the sale (glParametro2); they hand nothing back. They have no screen of
// their own: their writes carry the permission of the screen that opens them.
#include "platform/ui/controles.h"
#include "platform/ui/formulario.h"
#include "pos/detalhes_pagamento.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class Combo;
} // namespace ui

class DialogoDetalhePagamento : public ui::Formulario {
    Q_OBJECT
public:
    QLabel *lblBanco, *lblAgencia, *lblNumero;
    ui::Combo* cmbBanco; // Tag: shows the chosen PessoaID (0: none)
    QLineEdit *txtAgencia, *txtNumero;
    QPushButton *btnGravar, *btnSair;

    // The write permission of the screen that opens the dialogs.
    static void definirPermissaoChamador(qint16 piPermissao);

protected:
    DialogoDetalhePagamento(balcao::TipoDetalhe pTipo, const char* psNome, const QString& psTitulo,
                            const QString& psRotuloBanco, const QString& psRotuloNumero, QWidget* pai);
    void aoCarregar() override;

private:
    void gravar();
    void escolherBanco(long plBancoId);
    balcao::TipoDetalhe tipo_;
    // The title, its sale and the bank chosen; cmbBanco's tag only shows the bank.
    balcao::DetalhePagamento detalhe_;
    ui::Vinculos<balcao::DetalhePagamento> escolhas_;
};

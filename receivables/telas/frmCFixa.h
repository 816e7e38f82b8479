#pragma once
// "Programação de Recebimentos / Pagamentos": the monthly receipts and payments of
// the current unit (ContaFixa) that the daily processing turns into titles.
#include "platform/ui/formulario.h"
#include "receivables/telas/campos_contas.h"

class QGroupBox;
class QLabel;
class QPushButton;
namespace ui {
class CaixaMascara;
class Combo;
class GrupoOpcoes;
} // namespace ui

class frmCFixa : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmCFixa(QWidget* pai = nullptr);

    QGroupBox* fraDescricao = nullptr;
    ui::Combo* txtDescricao = nullptr;   // Tag: the loaded ContaFixaID
    ui::GrupoOpcoes* optSenso = nullptr; // 0 "Contas à Receber", 1 "Contas à Pagar"
    contas::telas::CampoPessoa pessoa;
    QPushButton* btnBuscarPessoa = nullptr;
    QLabel* lblPlano = nullptr;
    ui::Combo* cmbPlano = nullptr;
    QPushButton* btnBuscarPlano = nullptr;
    QLabel* lblTipo = nullptr;
    ui::Combo* cmbTipo = nullptr;
    QLabel* lblValorOriginal = nullptr;
    ui::CaixaMascara* txtValorOriginal = nullptr;
    QLabel* lblDataVencimento = nullptr;
    ui::Combo* cmbDataVencimento = nullptr;
    QLabel* lblCusto = nullptr;
    ui::Combo* cmbCusto = nullptr;
    QPushButton* btnGravar = nullptr;
    QPushButton* btnExcluir = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

    void msLimpar();
    void msMontar(long plContaFixaId);
    void msGravar();
    void msExcluir();

protected:
    void aoCarregar() override;

private:
    bool mfConsistir();
    long senso() const;
};

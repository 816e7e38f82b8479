#pragma once
// "Limite de Credito Disponível": a client's credit limit, the receivables to fall due
// and overdue in the current unit, the credit still available, and the block flag.
#include "parties/limite_credito.h"
#include "platform/ui/formulario.h"

class QCheckBox;
class QLabel;
class QPushButton;
namespace ui {
class CaixaMascara;
class Combo;
} // namespace ui

class frmLimite : public ui::Formulario, public ReceptorLimiteCredito {
    Q_OBJECT
public:
    explicit frmLimite(QWidget* pai = nullptr);

    QLabel* lblDescricao = nullptr;
    ui::Combo* cmbDescricao = nullptr;
    QPushButton* btnBinoculoNumero = nullptr;
    QLabel* lblValorDefinido = nullptr;
    ui::CaixaMascara* txtValorDefinido = nullptr;
    QLabel* panValorVencer = nullptr;
    QLabel* panValorAtraso = nullptr;
    QLabel* panCreditoDisponivel = nullptr;
    QCheckBox* chkBloquear = nullptr;
    QPushButton* btnGravar = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

    void definirCliente(long plPessoaID, const QString& psNome) override;
    void msMontar() override;
    void msLimpar();
    void msCalcularDisponivel();
    void msGravar();

protected:
    void aoCarregar() override;
    bool aoDescarregar() override;

private:
    void abrirLista();
    void escolher();
    void pesquisar();
};

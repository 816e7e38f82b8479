#pragma once
// "Emissão de Notas Fiscais": the unit's stored transactions without an invoice, of the chosen
// model and kind; the first number, the exit or entry date and time; a test print or the print
// on the pre-printed forms and, once the user confirms they came out right, the recording of the
// printed invoices with their numbers and titles.
#include "notas_impressas/emissao_nota.h"
#include "platform/ui/formulario.h"

#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
namespace ui {
class CaixaMascara;
class Combo;
} // namespace ui

class frmENF : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmENF(QWidget* pai = nullptr);

    QLabel* lblModeloNF;
    ui::Combo* cmbModeloNF;
    QLabel* lblTipoNF;
    ui::Combo* cmbTipoNF;
    QListWidget* lstTransacao;
    QCheckBox* chkTodas;
    QLabel* lblNota;
    QLineEdit* panNota;
    QLabel* lblDataSaida;
    ui::CaixaMascara* txtDataSaida;
    ui::CaixaMascara* txtHoraSaida;
    QPushButton* btnImpressora;
    QPushButton* btnTestar;
    QPushButton* btnImprimir;
    QPushButton* btnSair;

    void msMontarCombo();
    void msMontarLista();

protected:
    void aoCarregar() override;

private:
    void escolherTipo();
    void mostrarProximaNota();
    bool mfConsistirCampos();
    // The typed or offered number, whatever format it is shown in.
    long long numeroDigitado() const;
    // The selected rows numbered from the typed number; false when the run stopped (refused, failed).
    // pbGravar: the forms are to be recorded, so numbers recorded already refuse the run first.
    bool msImprimirNota(std::vector<notas::NotaNumerada>& pvNotas, bool pbGravar);
    void testar();
    void imprimir();
    int tipoLinhaAtual() const;
    int tipoNotaEscolhido() const;
    qint16 permissao() const;
};

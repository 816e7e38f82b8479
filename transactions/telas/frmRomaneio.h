#pragma once
// "Romaneio de Entregas": the delivery lists by period, situation and recipient, the
// register of the chosen one, the deletion of an open one and the printed listing.
#include "platform/ui/formulario.h"

class QLabel;
class QPushButton;
namespace ui {
class CaixaMascara;
class Combo;
class Grade;
} // namespace ui

class frmRomaneio : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmRomaneio(QWidget* pai = nullptr);

    QLabel* lblDataInicio;
    ui::CaixaMascara* txtDataInicio;
    QLabel* lblDataFinal;
    ui::CaixaMascara* txtDataFinal;
    QPushButton* bntRaioData;
    QLabel* lblSituacao;
    ui::Combo* cboSituacao;
    QPushButton* btnLimparSituacao;
    QLabel* lblCliente;
    ui::Combo* cmbCliente; // Tag: PessoaID
    QPushButton* btnLimparDestinatario;
    ui::Grade* grdRomaneio;
    QPushButton* btnRequisitar;
    QPushButton* btnExcluir;
    QPushButton* btnImprimir;
    QPushButton* btnLimpar;
    QPushButton* btnSair;

    void msLimpar();
    bool mfConsistirFiltro();
    void msConfigurarGrid();
    void msMontarGridRomaneio();
    void msExcluir();
    void msImprimir();

protected:
    void aoCarregar() override;

private:
    void pesquisar();
    void escolherCliente();
    void clicarGrade();
    void requisitar();
    void excluir();
    void imprimir();
    long romaneioDaLinha() const;
};

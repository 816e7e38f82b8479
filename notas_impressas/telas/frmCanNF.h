#pragma once
// "Cancelamento de Nota Fiscal": a printed invoice of the current unit and kind found by its
// number, its transaction's data shown, a reason chosen and, after two confirmations, the
// invoice cancelled in the company's records.
#include "platform/ui/formulario.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class Combo;
}

class frmCanNF : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmCanNF(QWidget* pai = nullptr);

    QLabel* lblTipoNF;
    ui::Combo* cmbTipoNF;
    QLabel* lblTransacao;
    QLabel* panTransacao;
    QGroupBox* fraDados;
    QLabel* lblNota;
    QLineEdit* txtNota; // tag: the found TransacaoID
    QPushButton* bntRaioNota;
    QPushButton* btnBinoculoNumero;
    QLabel* lblMotivo;
    ui::Combo* cmbMotivo; // tag: MotivoAcertoID
    QPushButton* btnBuscarMotivo;
    QLabel *panData, *panCliente, *panCNPJ, *panVendedor, *panCPF, *panTotalNota, *panTotalProdutos, *panTotalIPI,
        *panTotalICMS, *panServicos, *panISSRetido, *panISSPagar, *panIRRF, *panPis, *panINSS;
    QPushButton* btnGravar;
    QPushButton* btnLimpar;
    QPushButton* btnSair;

    void msLimpar();
    void msMontarNotaFiscal();

protected:
    void aoCarregar() override;

private:
    void msMontarCombo();
    bool mfConsistir();
    void gravar();
    void escolherMotivo();
    void buscarPelaTransacao();
    int tipoNota() const;
    qint16 permissao() const;
};

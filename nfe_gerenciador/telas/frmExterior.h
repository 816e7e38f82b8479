#pragma once
// The import declarations of one transaction item, with the additions of the
// declaration on screen. The transaction form opens it modally with glParametro1 =
// the transaction, glParametro2 = the item, gsParametro1 and gsParametro2 = the
// item's code and description. It writes with permission granted: it runs no
// screen check of its own.
#include "platform/ui/formulario.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class CaixaMascara;
class Combo;
class Grade;
} // namespace ui

class frmExterior : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmExterior(QWidget* pai = nullptr);

    QLabel* panProduto = nullptr;
    QLabel* lblTipoImportacao = nullptr;
    ui::Combo* cboTipoImportacao = nullptr;
    QLabel* lblTransporte = nullptr;
    ui::Combo* cboTransporteInternacional = nullptr;
    QLabel* lblCodigoExportador = nullptr;
    QLineEdit* txtCodigoExportador = nullptr;
    QLabel* lblNumeroDocumento = nullptr;
    ui::Combo* cboNumeroDocumento = nullptr;
    QLabel* lblDataRegistro = nullptr;
    ui::CaixaMascara* txtDataRegistro = nullptr;
    QLabel* lblAFRMM = nullptr;
    QLineEdit* txtAFRMM = nullptr;
    QLabel* lblQtdeDoc = nullptr;
    ui::Grade* grdAdicoes = nullptr;
    QPushButton* btnChamarIncluir = nullptr;
    QPushButton* btnExcluirAdicoes = nullptr;
    QLabel* lblTotalAdicoes = nullptr;
    QLabel* lblLocal = nullptr;
    QLineEdit* txtLocalImportacao = nullptr;
    QLabel* lblEstadoDeclaracao = nullptr;
    ui::Combo* cboEstadoDeclaracao = nullptr;
    QLabel* lblDataAduaneiro = nullptr;
    ui::CaixaMascara* txtDataAduaneiro = nullptr;
    QLabel* lblUFAdquirente = nullptr;
    ui::Combo* cboUFAdquirente = nullptr;
    QLabel* lblCNPJAdquirente = nullptr;
    ui::CaixaMascara* txtCNPJAdquirente = nullptr;
    QPushButton* btnExcluirDeclaracao = nullptr;
    QPushButton* btnGravarDeclaracao = nullptr;
    QPushButton* btnLimparDeclaracao = nullptr;
    QPushButton* btnSair = nullptr;

    void msLimpar();
    void msCarregarDeclaracao(long plID);
    void msGravar();
    void msExcluir();
    void msMontarGridAdicoes();
    long declaracao() const { return declaracao_; }

protected:
    void aoCarregar() override;

private:
    void abrirAdicao(long plAdicaoID);
    void aplicarTipo();
    void aplicarTransporte();
    long transacao_ = 0, item_ = 0, declaracao_ = 0, adicao_ = 0;
};

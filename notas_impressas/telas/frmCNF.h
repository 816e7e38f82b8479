#pragma once
// "Layout de Nota Fiscal": where and how each field of the pre-printed invoice prints, for the
// operating unit of the main window and one invoice kind at a time. Its buttons open the paper,
// shift and details dialogs and start the layout import.
#include "platform/ui/formulario.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class Combo;
class Grade;
} // namespace ui

class frmCNF : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmCNF(QWidget* pai = nullptr);

    ui::Combo* cmbTipoNF;
    ui::Grade* grdAcesso;
    QLabel *panCampo, *lblTamanho, *lblLinha, *lblColuna, *lblOrdem;
    QCheckBox *chkNegrito, *chkOmitir;
    QLineEdit *txtTamanho, *txtLinha, *txtColuna, *txtOrdem;
    QPushButton *btnImportar, *btnPapel, *btnAjuste, *btnDetalhe, *btnGravar, *btnSairProduto;

    // The kind of the combo's text.
    long tipoNota() const;
    void msConfigurarGrid();
    void msMontarCombo();
    void msMontarGrid();
    void msMontar(long plCampo);
    void msLimpar();
    void msImportarNF(const QString& psArquivo);

protected:
    void aoCarregar() override;

private:
    void msGravar();
    void msImportar();
    qint16 permissao() const { return qint16(tag().toInt()); }
    // The kind of the field in the panel: a save writes that row, whatever the combo shows now.
    long tipoPainel_ = 0;
};

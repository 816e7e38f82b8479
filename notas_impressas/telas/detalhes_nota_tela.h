#pragma once
// The print details dialog of an invoice kind (kind in glParametro1, write permission of the
// opener): the unit's print settings, the font of the kind's layout rows and the unit's document
// model of the kind. frmDNF is the invoice layout editor's; frmDPed, with its own caption, the
// sales-order layout editor's.
#include "platform/ui/formulario.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class Combo;
class GrupoOpcoes;
} // namespace ui

namespace notas::telas {

class DetalhesNotaTela : public ui::Formulario {
    Q_OBJECT
public:
    DetalhesNotaTela(const char* psNome, QWidget* pai);

    ui::Combo *cmbModeloNF, *cmbFonte;
    QCheckBox *chkNota, *chkLadoLado;
    QGroupBox* fraAgrupamento;
    ui::GrupoOpcoes* optCampo;
    QLabel *lblModeloNF, *lblMaximoItens, *lblSaltoItem, *lblSaltoLancamento, *lblFormatacao, *lblEspacamento,
        *lblQtdeLinha, *lblTotal, *lblFonte, *lblModelo;
    QLineEdit *txtMaximoItens, *txtSaltoItem, *txtSaltoLancamento, *txtFormatacao, *txtEspacamento, *txtlQtdeLinha,
        *txtTotal;
    QPushButton *btnGravar, *btnSairProduto;

    long tipoNota() const { return tipo_; }
    void msMontar();
    void msGravar();

protected:
    void aoCarregar() override;
    // The dialog's caption for the kind.
    virtual QString tituloDoTipo(long plTipo) const = 0;

private:
    void msLadoLado(bool pbMarcado);
    void msAgrupamento(bool pbSeparados);
    void msMostrarFonte();
    long tipo_ = 0;
    qint16 permissao_ = 0;
    // A font the user chose, or the stored one found among the printer's: only then does a save
    // write a font onto the kind's rows.
    bool fonteEscolhida_ = false;
};

} // namespace notas::telas

class frmDNF : public notas::telas::DetalhesNotaTela {
    Q_OBJECT
public:
    explicit frmDNF(QWidget* pai = nullptr);

protected:
    QString tituloDoTipo(long plTipo) const override;
};

class frmDPed : public notas::telas::DetalhesNotaTela {
    Q_OBJECT
public:
    explicit frmDPed(QWidget* pai = nullptr);

protected:
    QString tituloDoTipo(long plTipo) const override;
};

#pragma once
// The NF-e data of one transaction that the transaction form does not ask for,
// and its referenced documents. Opened modally by the transaction form's
// "&Compl.NFe" with glParametro1 = the transaction, glParametro2 = its payment
// condition and gsParametro2 = the invoice model; writes with permission granted.
#include "platform/ui/formulario.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class CaixaMascara;
class Combo;
class Grade;
} // namespace ui

class frmNFeVenda : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmNFeVenda(QWidget* pai = nullptr);

    QLabel* lblModelo = nullptr;
    QLabel* lblSerie = nullptr;
    QLabel* panTransacao = nullptr;
    QLabel* panCliente = nullptr;
    QLineEdit* txtNota = nullptr;
    QLabel* panChaveAcesso = nullptr;
    QLabel* panProtocolo = nullptr;
    QLabel* panSituacao = nullptr;
    ui::CaixaMascara* txtDataSaida = nullptr;
    ui::CaixaMascara* txtHoraSaida = nullptr;
    QLabel* lblFinalidade = nullptr;
    ui::Combo* cmbFinalidade = nullptr;
    QLabel* lblPagamento = nullptr;
    ui::Combo* cmbPagamento = nullptr;
    QLabel* lblAtendimento = nullptr;
    ui::Combo* cboTipoAtendimento = nullptr;
    QLabel* lblIndIEDest = nullptr;
    ui::Combo* cboIndIEDest = nullptr;
    ui::Grade* grdDocumento = nullptr;
    QLabel* panTotalRefer = nullptr;
    QPushButton* btnBinoculoNFeReferencia = nullptr;
    QPushButton* btnExcluir = nullptr;
    QPushButton* btnGravar = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

    void msLimpar();
    void msCarregar();
    void msGravar();
    void msListarReferencias();

protected:
    void aoCarregar() override;

private:
    long transacao_ = 0, condicao_ = 0, referencia_ = 0;
};

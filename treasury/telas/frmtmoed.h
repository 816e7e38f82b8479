#pragma once
// Currencies on the tab "Dados Gerais" and their dated values in reais on the
// tab "Índices Monetários". Each saved or deleted value opens the repricing of
// the products that use the currency (frmAtVal), when the user may write.
#include "platform/ui/formulario.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace ui {
class Abas;
class CaixaMascara;
class Combo;
class Grade;
} // namespace ui

class frmtmoed : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmtmoed(QWidget* pai = nullptr);

    ui::Abas* tabMoeda;
    QLabel* lblDescricao;
    ui::Combo* cmbDescricao;
    QLabel* lblSimbolo;
    QLineEdit* txtSimbolo;
    QGroupBox* fraObservacao;
    QPlainTextEdit* txtObservacao;
    QPushButton* btnGravar;
    QPushButton* btnExcluir;
    QPushButton* btnLimpar;
    QPushButton* btnSair;

    ui::Grade* grdIndice;
    QLabel* lblData;
    ui::CaixaMascara* txtData;
    QLabel* lblValorReais;
    ui::CaixaMascara* txtValorReais;
    QPushButton* btnGravarIndice;
    QPushButton* btnExcluirIndice;
    QPushButton* btnLimparIndice;
    QPushButton* btnSairIndice;

    long moedaCarregada() const;
    long indiceCarregado() const { return indiceID_; }

    void msLimparCampos();
    void msLimparIndice();
    void msMontarMoeda();
    void msMontarGrid();
    void msMontarIndice(long plIndiceID);

protected:
    void aoCarregar() override;

private:
    void msConfigurarGrid();
    bool mfConsistirMoeda();
    bool mfVerificarDuplicidadeMoeda();
    bool mfConsistirIndice();
    bool mfVerificarDuplicidadeIndice();
    void gravarMoeda();
    void excluirMoeda();
    void gravarIndice();
    void excluirIndice();
    void abrirAtualizacaoValores();
    qint16 permissao() const;

    long indiceID_ = 0;
};

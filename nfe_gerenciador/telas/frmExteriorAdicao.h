#pragma once
// One addition of an import declaration, opened modally by frmExterior: a new one,
// or the one chosen in its list. Writes with permission granted.
#include "platform/ui/formulario.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmExteriorAdicao : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmExteriorAdicao(QWidget* pai = nullptr);

    QLabel* lblTransacaoExterioId = nullptr;
    QLabel* lblNumero = nullptr;
    QLabel* lblDataDeclaracao = nullptr;
    QLabel* lblCodigoExportacao = nullptr;
    QLabel* lblTransacaoExterioAdicaoId = nullptr;
    QLabel* lblMaximo = nullptr;
    QLabel* lblNumeroAdicao = nullptr;
    QLineEdit* txtNumeroAdicao = nullptr;
    QLabel* lblValorDesconto = nullptr;
    QLineEdit* txtValorDesconto = nullptr;
    QLabel* lblCodigoFabricante = nullptr;
    QLineEdit* txtCodigoFabricante = nullptr;
    QLabel* lblDrawback = nullptr;
    QLineEdit* txtDrawback = nullptr;
    QPushButton* btnGravarDeclaracao = nullptr;
    QPushButton* btnLimparDeclaracao = nullptr;
    QPushButton* btnSair = nullptr;

    void msLimpar();
    void msGravar();
    // The declaration the next showing works on; plAdicaoID 0 for a new addition.
    void prepararAdicao(long plDeclaracaoID, const QString& psNumero, const QString& psData,
                        const QString& psExportador, long plAdicaoID);

protected:
    void aoAtivar() override;

private:
    long adicao_ = 0;
    bool preparada_ = false;
};

#pragma once
// Delivery routes: the route on "Dados Gerais" (a one-table register whose save
// keeps the route on screen) and its districts in order on "Bairros".
#include "platform/ui/formulario.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
namespace ui {
class Combo;
class Grade;
} // namespace ui

class frmRotei : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmRotei(QWidget* pai = nullptr);

    long roteiroCarregado() const;
    long bairroRoteiroCarregado() const;

    QTabWidget* SSTab1;
    QLabel* lblDescricao;
    ui::Combo* cmbDescricao; // holds the loaded route's id
    QGroupBox* fraObservacao;
    QLineEdit* txtObservacao;
    QPushButton* btnGravar;
    QPushButton* btnExcluir;
    QPushButton* btnLimpar;
    QPushButton* btnSair;

    QLabel* lblBairro;
    ui::Combo* cmbBairro; // holds the chosen district's id
    QPushButton* btnBuscarBairro;
    QLabel* lblSequencia;
    QLineEdit* txtSequencia; // holds the loaded route district's id
    ui::Grade* grdBairro;
    QPushButton* btnGravarBairro;
    QPushButton* btnExcluirBairro;
    QPushButton* btnLimparBairro;
    QPushButton* btnSairBairro;

    void msLimpar();
    void msMontar();
    bool mfConsistirDados();
    bool mfVerificarDuplicidade();
    void msLimparBairro();
    void msMontarBairro(long plRoteiroBairroID);
    bool mfConsistirDadosBairro();
    bool mfVerificarDuplicidadeBairro();
    void msConfigurarGrid();
    void msMontarGrid();

protected:
    void aoCarregar() override;

private:
    QWidget* montarRoteiro();
    QWidget* montarBairros();
    void gravar();
    void excluir();
    void gravarBairro();
    void excluirBairro();
    void definirRoteiro(long id);
    qint16 permissao() const;
};

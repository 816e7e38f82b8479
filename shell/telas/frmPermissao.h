#pragma once
// Rights of one group (glParametro1, its stored name in gsParametro1) on the
// screens of the menu tree and on the operating units. Only administrators use it.
#include "platform/ui/formulario.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
namespace ui {
class Arvore;
class Grade;
} // namespace ui

class frmPermissao : public ui::Formulario {
    Q_OBJECT
public:
    frmPermissao();

    QLabel* lblGrupo; // the group's name; its id is the group id
    ui::Arvore* trwArvore;
    QLabel* lblTela; // the chosen screen's path; tela_ its number
    QCheckBox* chkAcessoTela;
    QCheckBox* chkGravar;
    QCheckBox* chkPesquisar;
    QPushButton* btnGravarTela;
    QPushButton* btnSair;
    QGroupBox* fraUnidade; // unidade_ is the chosen unit
    ui::Grade* grdUnidade;
    QCheckBox* chkAcessoUnidade;
    QCheckBox* chkPadrao;
    QPushButton* btnGravarUnidade;

    long grupo() const { return grupo_; }
    long tela() const { return tela_; }
    long unidade() const { return unidade_; }

    void msMontarGrade();
    void msEscolherTela(const QString& chave);
    void msEscolherUnidade(int linha);
    void msGravarTela();
    void msGravarUnidade();

protected:
    void aoCarregar() override;

private:
    int permissao() const;
    long grupo_ = 0;
    long tela_ = 0;
    long unidade_ = 0;
};

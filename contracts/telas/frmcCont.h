/*
 * Declares a two-tab settings form whose public methods load the stored record or clear the first
 * tab. The private ones keep the controls in step with the chosen group and turn the screen into a
 * record for saving.
 */
#pragma once
// "Configuração de Contratos": the current unit's contract settings.
#include "contracts/configuracao_contrato.h"
#include "platform/ui/formulario.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace ui {
class Abas;
class GrupoOpcoes;
} // namespace ui

class frmcCont : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmcCont(QWidget* pai = nullptr);

    ui::Abas* SSTab1;
    ui::GrupoOpcoes* optGrupoTrabalho;
    QGroupBox *fraCadastroObjetos, *fraObjetos, *fraAtividades;
    QCheckBox *chkObrigarCaracteristicas, *chkObrigarDataInstalacao, *chkObrigarNotaFiscalComodato,
        *chkObrigarSistemaUtilizado, *chkObrigarHorario, *chkObrigarDiaSemana;
    // These four sit on the contract tab, and msLimpar does not touch them.
    QCheckBox *chkJornadaTrabalho, *chkProporcional, *chkArredondarProporcao, *chkControleInterno;
    QLineEdit* txtTitulo;
    QPushButton *btnGravar, *btnGravarModelo, *btnSair0, *btnSair1;

    void msMontar();
    void msLimpar();

protected:
    void aoCarregar() override;

private:
    void aoEscolherGrupo(int grupo);
    void habilitarAbaContrato();
    contratos::ConfiguracaoContrato lerTela() const;
    qint16 permissao() const { return qint16(tag().toInt()); }
    // True once a stored configuration has been read or saved; the contract tab stays closed
    // without it.
    bool temLinha_ = false;
};

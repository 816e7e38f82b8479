#pragma once
// "Controle de Itens por Número de Série", the serial list: serials by client, serial number,
// sale state or product; leads to the serial control and to the executed-service control.
// "Requisitar" hands back the row's serial, party and product in glParametro1 to 3.
#include "platform/ui/formulario.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
namespace ui {
class Combo;
class Grade;
class GrupoOpcoes;
} // namespace ui

class frmListProSer : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmListProSer(QWidget* pai = nullptr);

    ui::GrupoOpcoes* optProcurar;
    QLabel* lblFiltro;
    ui::Combo* cmbCliente;
    QLineEdit* txtProduto;
    QPushButton* btnRaioPesquisa;
    ui::Grade* grdLista;
    QGroupBox* fraAguarde;
    QProgressBar* prbLista;
    QPushButton *btnRequisitar, *btnControlar, *btnLancar, *btnLimpar, *btnSair;

    void listar();

protected:
    void aoCarregar() override;

private:
    void escolherOpcao(int opcao);
    void clicarGrade();
    void requisitar();
    void msLimpar();
    void configurarGrade();

    long serie_ = 0;
    long pessoa_ = 0;
    long produto_ = 0;
};

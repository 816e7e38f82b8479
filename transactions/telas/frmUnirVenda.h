#pragma once
// "Unificação de Transações": the client's sales or other exits of a period that are neither
// merged nor invoiced, ticked to be merged into one new transaction by frmUnificarTransacao.
#include "platform/ui/formulario.h"

#include <QList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
namespace ui {
class CaixaMascara;
class Combo;
class GrupoOpcoes;
class ListaMarcavel;
} // namespace ui

class frmUnirVenda : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmUnirVenda(QWidget* pai = nullptr);

    ui::GrupoOpcoes* grpTipo;
    QRadioButton* optVenda;
    QRadioButton* optOutrasSaidas;
    QRadioButton* Option1;
    QLabel* lblDataInicial;
    ui::CaixaMascara* txtDataInicial;
    QLabel* lblDataFinal;
    ui::CaixaMascara* txtDataFinal;
    QPushButton* bntRaioNumero;
    QLabel* lblCodigoCliente;
    QLineEdit* txtCodigoCliente;
    QPushButton* btnRaioCodigoCliente;
    QLabel* lblCliente;
    QLineEdit* txtCliente;
    QPushButton* btnRaioCliente;
    ui::Combo* cmbCliente; // Tag: PessoaID
    QLabel* lblNatureza;
    QLineEdit* txtNatureza;
    QPushButton* btnRaioNatureza;
    ui::Combo* cmbNatureza; // Tag: NaturezaID
    ui::ListaMarcavel* lstItens;
    QCheckBox* chkTodas;
    QProgressBar* pgbProgresso;
    QPushButton* btnUnificar;
    QPushButton* btnLimpar;
    QPushButton* btnSair;

    void msLimpar();
    void msLimparLista();
    bool mfConsistirFiltro();
    void msMontar();
    void unificar();
    // The ticked TransacaoIDs, in list order.
    QList<long> fontesMarcadas() const;

protected:
    void aoCarregar() override;

private:
    void msListItensCabecalho();
    void pesquisar();
    void escolherCliente();
    void escolherNatureza();
    void buscarClientePorDocumento();
    void buscarClientePorCodigo();
    void buscarNaturezaPorCodigo();
    long tipoTransacao() const;
};

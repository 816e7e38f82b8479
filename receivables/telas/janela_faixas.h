#pragma once
// The window of a table of value bands: the grid of every band in key order, the start and
// end fields and the band's own figures, "&Gravar", "&Excluir" (the last band only),
// "&Limpar" and "&Sair". frmFaixa (commission bands) and frmImpPF (income-tax bands) are
// this window with their own captions.
#include "platform/ui/formulario.h"
#include "receivables/faixas_valores.h"

#include <QList>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class Grade;
}

namespace contas::telas {

struct CampoFaixa {
    const char* nome;  // txtPercentual
    QString rotulo;    // "Percentual de Comissão"
    QString cabecalho; // the grid's heading
    int largura = 0;   // twips
    QString sufixo;    // after the grid's value ("%")
};

struct ConfiguracaoFaixas {
    QString nomeForm;
    QString titulo;
    QString cabecalho; // the heading over the fields; empty for none
    const TabelaFaixas* tabela = nullptr;
    int larguraValores = 2500; // twips of the start and end columns
    QList<CampoFaixa> campos;  // one per tabela->colunas
};

class JanelaFaixas : public ui::Formulario {
    Q_OBJECT
public:
    JanelaFaixas(ConfiguracaoFaixas pcConfiguracao, QWidget* pai = nullptr);

    ui::Grade* grdFaixa = nullptr;
    QLabel* lblInicial = nullptr;
    QLineEdit* txtInicial = nullptr;
    QLabel* lblFinal = nullptr;
    QLineEdit* txtFinal = nullptr;
    QList<QLabel*> lblCampos;
    QList<QLineEdit*> txtCampos;
    QPushButton* btnGravar = nullptr;
    QPushButton* btnExcluir = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

    void msLimpar();
    void msMontarGrid();
    void msMontarFaixa(int piLinha);
    void msGravar();
    void msExcluir();
    long faixaAtual() const { return id_; }

protected:
    void aoCarregar() override;

private:
    bool mfConsistirCampos();
    QWidget* campoPeloNome(const QString& nome) const;
    QWidget* rotuloDoCampo(QWidget* campo) const;
    void focarInicial();

    ConfiguracaoFaixas config_;
    long id_ = 0;
};

} // namespace contas::telas

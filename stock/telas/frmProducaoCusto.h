#pragma once
// "Custos e Despesas de Produção": the cost and expense items of production and their value per
// month; the saves are the core's (stock/custos_producao.h).
#include "platform/ui/formulario.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class CaixaMascara;
class Combo;
class Grade;
} // namespace ui

class frmProducaoCusto : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmProducaoCusto(QWidget* pai = nullptr);

    QLabel* lblDescricao;
    ui::Combo* cmbDescricao; // Tag: the loaded item
    QLabel* lblUnidade;
    ui::Combo* cmbUnidade;
    QPushButton* btnBuscarUnidade;
    QGroupBox* fraValores;
    QLabel* lblMesAnoValor;
    ui::CaixaMascara* txtMesAnoValor; // Tag: the loaded value
    QLabel* lblValorValor;
    QLineEdit* txtValorValor;
    ui::Grade* grdValor;
    QPushButton *btnGravarValor, *btnExcluirValor, *btnLimparValor;
    QPushButton *btnGravar, *btnExcluir, *btnLimpar, *btnSair;

    void msLimpar();
    void msLimparValor();
    void msMontarGridValor();

protected:
    void aoCarregar() override;

private:
    long custo() const;
    void carregarCusto();
    void gravar();
    void excluir();
    void carregarValor();
    void gravarValor();
    void excluirValor();
    qint16 permissao() const { return qint16(tag().toInt()); }
};

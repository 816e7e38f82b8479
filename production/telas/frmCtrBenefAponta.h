#pragma once
// "Ficha de Apontamento": one appointment of a production control (who made how much of a product
// to make, when, against which cost centre) with the customer's goods and own materials its save
// consumed, each row correctable in its panel. Opened modally by the control screen, it writes
// with the hub's permission.
#include "platform/ui/formulario.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class Abas;
class CaixaMascara;
class Combo;
class Grade;
} // namespace ui

class frmCtrBenefAponta : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmCtrBenefAponta(QWidget* pai = nullptr);

    QLineEdit *txtNumero, *txtNumeroControle, *txtNumeroOS;
    QPushButton* bntRaioNumero;
    QLabel *lblResponsavel, *lblCusto, *lblDataProducao, *lblHoraInicio, *lblHoraTermino, *lblQuantidadeProduzir;
    QLineEdit* txtResponsavel;
    QPushButton* btnRaioResponsavel;
    ui::Combo *cmbResponsavel, *cmbCusto;
    ui::CaixaMascara *txtData, *txtHoraInicio, *txtHoraTermino;
    QLineEdit* txtQuantidadeProduzir;
    QLabel *panQuantidadeProduzir, *panProdutoProduzido, *panProdutoProduzidoGrade;
    ui::Abas* tabApontamento;
    ui::Grade *grdProdutoProduzido, *grdProdutoProprio;
    QLabel *lblProdutoTerceiro, *panProdutoTerceiro, *panProdutoGradeTerceiro, *panNotaEntrada, *panEstoqueTerceiro;
    QLabel* lblQuantidadePropriaUtilizada;
    QLineEdit* txtQuantidadePropriaUtilizada;
    QPushButton *btnLimparTerceiro, *btnGravarTerceiro, *btnExcluirTerceiro;
    QLabel *lblProdutoProprio, *panProdutoProprio, *panProdutoProprioGrade, *panEstoqueProprio;
    QLabel* lblQuantidadePropria;
    QLineEdit* txtQuantidadePropria;
    QPushButton *btnLimparProprio, *btnGravarProprio, *btnExcluirProprio;
    QPushButton *btnGravar, *btnExcluir, *btnLimpar, *btnSair;

    void msLimpar();
    void msMontarTerceiro();
    void msMontarProprio();

protected:
    void aoCarregar() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void ligarControles();
    bool mfConsistirApontamento();
    void gravar();
    void msExcluir();
    void msConfigurarGridProdutoProduzido();
    void msConfigurarGridProdutoProprio();
    void msMontarTerceiroGridProdutoTerceiro();
    void msMontarTerceiroGridProdutoProprio(bool pbColchetes);
    void msMontarProdutoTeceiro();
    void msMontarProdutoProprio();
    void msLimparTerceiro();
    void msLimparProprio();
    void msAlterarTerceiro();
    void msAlterarProprio();
    void msExcluirTerceiro();
    void msExcluirProprio();
    void localizarResponsavel();
    void montarCustos();

    qint16 permissao_ = 0;
    long apontamentoId_ = 0, ordemId_ = 0, controleId_ = 0;
    long produtoId_ = 0, gradeId_ = 0;
    double quantidadeProduzir_ = 0;
    long terceiroId_ = 0, proprioId_ = 0;
};

#pragma once
// "Produção": the production control of a customer's order (one per order) with its dates,
// situation and notes, the products to make with what was produced of each, and their
// appointments. Opened from the hub, it writes with the hub's permission.
#include "platform/ui/formulario.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace ui {
class Abas;
class CaixaMascara;
class Grade;
} // namespace ui

class frmCtrBenefCProd : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmCtrBenefCProd(QWidget* pai = nullptr);

    QLabel* lblNumeroOS;
    QLineEdit* txtNumeroOS;
    QPushButton *bntRaioNumeroOS, *btnBinoculoNumero;
    QLabel *panDataEmissao, *panPedido, *panNomeCliente, *panCnpjCpf, *panCentroCusto, *panSituacao;
    QLabel *lblDataInicio, *lblDataTermino;
    ui::CaixaMascara *txtDataInicio, *txtDataTermino;
    QPlainTextEdit* txtObservacao;
    ui::Abas* tabOrdem;
    QLabel* imgLogo[3];
    ui::Grade *grdProdutoProduzir, *grdApontamento;
    QPushButton *btnIncluirApontamento, *btnExcluirApontamento;
    QPushButton *btnImprimir, *btnGravar, *btnExcluir, *btnLimpar, *btnSair;

    void msMontarOS();
    void msMontarControle();
    void msMontarGridProduzir();
    void msMontarGridApontamento();
    void msLimpar();
    void msImprimir();

protected:
    void aoCarregar() override;
    void aoTeclarFormulario(int& codigo, Qt::KeyboardModifiers modificadores) override;

private:
    void gravar();
    void msExcluir();
    void msExcluirApontamento();
    void selecionarProduto();
    void abrirApontamento(long plApontamento);
    void mostrarSituacao(long plSituacao);

    qint16 permissao_ = 0;
    long ordemId_ = 0;
    long controleId_ = 0;
    long produtoId_ = 0, gradeId_ = 0;
    double quantidadeProduzir_ = 0, quantidadeProduzida_ = 0;
    QString descricaoProduto_, descricaoGrade_;
};

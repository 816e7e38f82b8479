#pragma once
// "Frente de Caixa - Venda Balcão": the point-of-sale screen. "Iniciar Venda" opens a sale to
// the final consumer, each barcode read becomes a line at once, "Fechar Venda" hands the sale
// to the closing dialog (frmFeVeR) and a sale that was not closed is removed. Removals and
// leaving ask for the operator's validation. The sale's writes are the core's
// (pos/frente_caixa.h); this window only adapts it to its controls.
#include "platform/ui/controles.h"
#include "platform/ui/formulario.h"

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class Grade;
}

class frmFCaix : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmFCaix(QWidget* pai = nullptr);

    QLineEdit* txtProduto;
    QLabel* lblProduto;
    QGroupBox* frameProduto;
    QLineEdit* txtQuantidade;
    QLabel *lblValorUnitario, *lblSubTotal;
    std::array<QLabel*, 3> lblTotalGeral{};
    std::array<QLabel*, 2> lblTotaIPI{};
    std::array<QLabel*, 2> lblTotalICMS{};
    ui::Grade* grdProduto;
    QLabel *imgProduto, *lblEmpresa; // lblEmpresa's tag shows the sale on screen (0 when none)
    QPushButton *btnIniciar, *btnFechar, *btnExcluirVenda, *btnExcluirProduto, *btnConsultar, *btnAlterarQuantidade,
        *btnCancelarCupom, *btnSair;

    void msLimparTela();
    void msMontarGridProduto();
    long vendaAtual() const;

protected:
    void aoCarregar() override;
    bool aoConsultarDescarga(ui::MotivoDescarga motivo) override;

private:
    // What the screen works on; the tags of lblEmpresa and lblProduto only show it.
    struct Caixa {
        long transacaoId = 0; // the open sale; 0 when none
        long produtoId = 0;   // the product of the barcode last read; 0 when none was found
    };

    void iniciarVenda();
    void lerProduto();
    void excluirProduto();
    void excluirVenda();
    void fecharVenda();
    void consultarProduto();
    void cancelarCupomPreso();
    void mostrarTotais();
    void mostrarFoto(const QString& psCodigo);
    void habilitarVenda(bool pbAberta);
    qint16 permissao() const;
    void escolherId(long& plMembro, long plId);

    Caixa caixa_;
    ui::Vinculos<Caixa> escolhas_;
    long centroCustoId_ = 0;
    long linhaSelecionada_ = 0;
    bool vendaFechada_ = false;
};

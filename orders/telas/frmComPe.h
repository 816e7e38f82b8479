#pragma once
// "Importação de Pedido": an order shown before it becomes a new transaction of the transaction
// form that opened it (direction glParametro1, kind glParametro2, order glParametro3, caption
// gsParametro1, that form's write permission). "&Importar" converts it and hands the new
// TransacaoID back in glParametro1; any other way out hands back 0.
#include "orders/importacao_pedido.h"
#include "platform/ui/formulario.h"

#include <array>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class Abas;
class CaixaMascara;
class Combo;
class Grade;
} // namespace ui

class frmComPe : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmComPe(QWidget* pai = nullptr);

    QGroupBox *fraPedido, *fraNotaEntrada, *fraPessoa;
    QLabel *lblData, *lblNumeroPedido, *lblSituacao, *lblNatureza, *lblFrete, *lblTotalPrevia;
    QLabel *panData, *panNumeroPedido, *panSituacao, *panTotalPrevia;
    QLineEdit* txtNatureza;
    QPushButton* btnRaioNatureza;
    ui::Combo *cmbNatureza, *cboFrete, *cmbModeloNF;
    QLabel *lblModeloNF, *lblSerieNF, *lblNumeroNotaManual, *lblChaveAcesso, *lblDataTransacao, *lblDataSaida;
    QLineEdit *txtSerieNF, *txtNumeroNotaManual;
    ui::CaixaMascara *txtChaveAcesso, *txtDataTransacao, *txtDataSaida;
    QLabel *panCNPJ, *panCodigoCliente, *panNomeCliente, *panEndereco, *panNumero, *panComplemento, *panCEP, *panBairro,
        *panCidade, *panUF, *panDdd1, *panTelefone, *panEmail;
    ui::Abas* SSTab1;
    ui::Grade *grdPagamento, *grdProduto, *grdServico;
    QPushButton *btnImportar, *btnSair;

    void msMontar();
    void msLimpar();
    bool mfConsistir();

protected:
    void aoCarregar() override;
    bool aoConsultarDescarga(ui::MotivoDescarga motivo) override;

private:
    void montarGrades(const pedidos::PedidoImportacao& p);
    void escolherNatureza();
    void buscarNaturezaPorCodigo();
    void importar();

    long senso_ = 2;
    long tipoTransacao_ = 1;
    long pedido_ = 0;
    qint16 permissao_ = 0;
    long importada_ = 0;
};

#pragma once
// "Número de Série Externo ( Entrada )": the maker's serials of the units one entry brought
// in, an own stock adjustment (glParametro4 > 0) or an entry transaction line (glParametro5).
// The product comes in glParametro3, the quantity in gdParametro1 and the product text in
// gsParametro2. It writes with the permission of the screen that opened it.
#include "platform/ui/formulario.h"
#include "stock/series_externas.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class Grade;
}

class frmAcertPrSerieExt : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmAcertPrSerieExt(QWidget* pai = nullptr);

    // The opener's write permission, when it hands it over; otherwise the active window's.
    static void definirPermissaoChamador(qint16 piPermissao);

    QLabel* lblProduto; // Tag: ProdutoID
    QLabel* panEstoque;
    QLabel* panTotalEntrada;
    QLabel* panEstoqueNS;
    QLabel* lblDescricao;
    QLineEdit* txtDescricao; // Tag: TransacaoProdutoSeEntradaId of the loaded row
    ui::Grade* grdNS;
    QPushButton *btnGravar, *btnExcluir, *btnLimpar, *btnSair;

    const estoque::EntradaSeries& entrada() const { return entrada_; }

protected:
    void aoCarregar() override;
    bool aoDescarregar() override;

private:
    void msMontarGrid();
    void msLimpar();
    void gravar();
    void excluir();
    long idCarregado() const;

    estoque::EntradaSeries entrada_;
    double quantidade_ = 0;
    qint16 permissao_ = 0;
};

#pragma once
// "Descontos por Produto em Lote": one price discount for the client on every ticked
// product that has none yet. The client comes in glParametro1.
#include "platform/ui/formulario.h"
#include "products/telas/filtros_produto_telas.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmDGPr : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmDGPr(QWidget* pai = nullptr);

    produtos::telas::FiltrosProdutoTela filtros;
    QLabel* lblDesconto;
    QLineEdit* txtDesconto;
    produtos::telas::ListaLote* lista;
    QPushButton* btnPesquisar;
    QPushButton* btnGravar;
    QPushButton* btnLimpar;
    QPushButton* btnSair;

    void msLimpar();

protected:
    void aoCarregar() override;

private:
    void gravar();

    long cliente_ = 0;
    qint16 permissao_ = 0; // the opener's
};

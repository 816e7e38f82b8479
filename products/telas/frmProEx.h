#pragma once
// "Exclusão de itens de Estoque em Lote": the ticked products deleted with their own
// rows; the ones still in use stay, and are named at the end.
#include "platform/ui/formulario.h"
#include "products/telas/filtros_produto_telas.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

class frmProEx : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmProEx(QWidget* pai = nullptr);

    produtos::telas::FiltrosProdutoTela filtros;
    produtos::telas::ListaLote* lista;
    QPushButton* btnPesquisar;
    QPushButton* btnExcluir;
    QPushButton* btnLimpar;
    QPushButton* btnSair;

    void msLimpar();
    void msMontarLista();

protected:
    void aoCarregar() override;

private:
    void excluir();
};

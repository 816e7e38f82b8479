#pragma once
// "Lista de Preços": the catalogue's own prices of products (by origin) or of services,
// searched by reference or description, printed through the report engine, and opened
// in their register by a double click.
#include "platform/ui/formulario.h"
#include "products/listas_produto.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
namespace ui {
class Grade;
}

class frmLisPre : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmLisPre(QWidget* pai = nullptr);

    QRadioButton* optProdutos;
    QRadioButton* optServicos;
    QGroupBox* fraOrigem;
    QCheckBox* chkNacional;
    QCheckBox* chkImportado;
    QRadioButton* optProcurar1; // "Referência"
    QRadioButton* optProcurar2; // "Descrição"
    QGroupBox* fraPesquisa;
    QLineEdit* txtProcurar;
    QPushButton* btnRaioPesquisa;
    ui::Grade* grdLista;
    QGroupBox* fraProcesso;
    QProgressBar* prgProgresso;
    QPushButton* btnImprimir;
    QPushButton* btnRequisitar;
    QPushButton* btnSair;

    void msLimpar();
    void msMontarGridLista();
    void msProcurar();
    void msImprimir();

protected:
    void aoCarregar() override;
    void aoAtivar() override;

private:
    void msConfigurarGridLista();
    bool mfConsistirFiltro();
    void abrirItem();
    bool servicos() const;

    QList<produtos::LinhaListaPreco> linhas_;
};

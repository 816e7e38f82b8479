#pragma once
// "Exportação de Itens - Tray Commerce": chooses the products (every sub-group of the unit or
// the chosen ones, optionally only the cheapest of each supplier) and a folder, and writes the
// catalogue files and the day's stock file there. Nothing in the database changes.
#include "platform/ui/formulario.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
namespace ui {
class Combo;
}

class frmExportacaoProdutoWebTray : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmExportacaoProdutoWebTray(QWidget* pai = nullptr);

    QGroupBox* fraTipo;
    QCheckBox* chkItem;
    QCheckBox* chkEstoque;
    QGroupBox* frameSubgrupo;
    QRadioButton* optSubgrupoTodos;
    QRadioButton* optSubgrupo;
    ui::Combo* cmbSubgrupo; // Tag: the chosen SubGrupoProdutoIDs joined by ","
    QPushButton* btnPesquisarSubGrupo;
    QCheckBox* chkGerarProdutos;
    QLabel* panCaminho;
    QPushButton* btnPasta; // stands for the drive and folder lists
    QProgressBar* barProgresso;
    QPushButton* btnGravar;
    QPushButton* btnLimpar;
    QPushButton* btnSair;

    void msLimpar();
    bool mfConsistirExportacao();
    void definirPasta(const QString& psPasta);

protected:
    void aoCarregar() override;

private:
    void exportar();
    void habilitarSubgrupo(bool pbHabilitar);
    QList<long> subgruposEscolhidos() const;
};

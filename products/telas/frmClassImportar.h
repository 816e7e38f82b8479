#pragma once
// The import of the IBPT tax-burden table from a desktop database file or the
// published CSV.
#include "platform/ui/formulario.h"

class QLabel;
class QPushButton;

class frmClassImportar : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmClassImportar(QWidget* pai = nullptr);

    QPushButton* btnBuscarCaminhoBase;
    QLabel* panCaminhoBase;
    QLabel* panProduto;
    QLabel* panNCM;
    QLabel* panExcecao;
    QLabel* panTabela;
    QLabel* panPercentual;
    QPushButton* btnImportar;
    QPushButton* btnLimpar;
    QPushButton* btnSair;

    void msLimpar();

protected:
    void aoCarregar() override;

private:
    void escolherArquivo();
    void importar();
};

#pragma once
// "Grupo de Tabelas de Preço": the names of the price tables; deleting one takes its
// prices with it. A table with a negative key is shown but stays as it is.
#include "platform/ui/formulario.h"

class QLabel;
class QPushButton;
namespace ui {
class Combo;
}

class frmGTpre : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmGTpre(QWidget* pai = nullptr);

    QLabel* lblDescricao;
    ui::Combo* cmbDescricao;
    QPushButton* btnGravar;
    QPushButton* btnExcluir;
    QPushButton* btnLimpar;
    QPushButton* btnSair;

    void msLimpar();
    void msMontar();

protected:
    void aoCarregar() override;

private:
    qint16 permissao() const;
    long chave() const;
    void escolher();
    void gravar();
    void excluir();
};

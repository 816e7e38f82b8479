#pragma once
// "Grupo de Pacote de Venda": the names of the sale kits. A kit that still holds items is not
// deleted (the database refuses it); a kit with a negative key is shown but stays as it is.
#include "platform/ui/formulario.h"

class QLabel;
class QPushButton;
namespace ui {
class Combo;
}

class frmGPVenda : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmGPVenda(QWidget* pai = nullptr);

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
    void gravar();
    void excluir();
};

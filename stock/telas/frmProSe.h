#pragma once
// "Controle de Itens por Número de Série": creates, changes and deletes one serial of a
// product and takes its sale back. "Lançamento" is the serial's id.
#include "platform/ui/formulario.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class CaixaMascara;
class Combo;
} // namespace ui

class frmProSe : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmProSe(QWidget* pai = nullptr);

    QLabel* lblNumero;
    QLineEdit* txtNumero; // Tag: ProdutoSerieID of the loaded serial
    QPushButton* btnBuscarCodigo;
    QPushButton* btnBinoculoNumero;
    QLabel* lblProduto;
    ui::Combo* cmbProduto; // Tag: ProdutoID
    QLabel* lblCliente;
    ui::Combo* cmbCliente; // Tag: PessoaID
    QLabel* lblNumeroSerie;
    QLineEdit* txtNumeroSerie;
    QLabel* lblDataTransacao;
    ui::CaixaMascara* txtDataTransacao;
    QLabel* lblObs;
    QLineEdit* txtObs;
    QPushButton *btnGravar, *btnExcluir, *btnEstornar, *btnLimpar, *btnSair;

    void msLimpar();
    void msMontar();

protected:
    void aoCarregar() override;

private:
    void gravar();
    void excluir();
    void estornar();
    qint16 permissao() const { return qint16(tag().toInt()); }
};

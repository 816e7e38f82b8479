#pragma once
// The address a transaction carries, as one framed panel ("fraEndereco") with its
// captions and fields, bound to a transacoes::EnderecoVenda.
#include "platform/ui/controles.h"
#include "transactions/venda.h"

#include <QGroupBox>

class QLabel;
class QLineEdit;
namespace ui {
class CaixaMascara;
class Combo;
} // namespace ui

class PainelEnderecoVenda : public QGroupBox {
    Q_OBJECT
public:
    explicit PainelEnderecoVenda(QWidget* pai = nullptr);

    QLabel* lblEndereco;
    QLineEdit* txtEndereco;
    QLabel* lblNumeroE;
    QLineEdit* txtNumeroE;
    QLabel* lblComplemento;
    QLineEdit* txtComplemento;
    QLabel* lblCep;
    ui::CaixaMascara* txtCep;
    QLabel* lblBairro;
    ui::Combo* cmbBairro; // Tag: BairroID
    QLabel* lblCidade;
    QLabel* panCidade; // Tag: CidadeID
    QLabel* lblUF;
    QLabel* panUF; // Tag: EstadoID
    QLabel* panDdd1;
    QLabel* lblFone1;
    QLineEdit* txtFone1;
    QLabel* lblPonto;
    QLineEdit* txtPonto;

    // The district combo's list is emptied: it refills when it drops down.
    void mostrar(const transacoes::EnderecoVenda& e);
    // What the fields hold over the fields of base they do not show.
    transacoes::EnderecoVenda ler(transacoes::EnderecoVenda base) const;
    // The city, state and area code of the district just chosen.
    void mostrarLocalidade(const transacoes::EnderecoVenda& e);

private:
    ui::Vinculos<transacoes::EnderecoVenda> campos_;
    ui::Vinculos<transacoes::EnderecoVenda> localidade_;
};

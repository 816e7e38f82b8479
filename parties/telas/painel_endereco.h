#pragma once
// One address tab of the client register: the frame "Logradouro (...)" with the
// street fields, the four chained locality combos with their register buttons,
// the state's UF, the city's area code beside each phone, "Buscar Cep" and the
// tab's own buttons. The panel knows its fields; saving, deleting and copying to
// the other tabs belong to GrupoEnderecos, which presses the buttons' handlers.
//
// Names: the panel is "painelEndereco<i>" (i = 0..3, the address kind minus 1)
// and its controls keep plain names inside it (txtLogradouro, cmbBairro,
// btnGravar ...); look them up under the panel.
#include "parties/enderecos_pessoa.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class CaixaMascara;
class Combo;
} // namespace ui

namespace pessoas {

class PainelEndereco : public QWidget {
    Q_OBJECT
public:
    // indice: 0 residential, 1 commercial, 2 billing, 3 delivery.
    explicit PainelEndereco(int indice, QWidget* pai = nullptr);

    int indice() const { return indice_; }
    int tipoEndereco() const { return indice_ + 1; }

    // The address shown (0: none stored); kept in the street field's Tag.
    long enderecoID() const;
    void definirEnderecoID(long id);

    // Empties the fields and leaves the country list with Brazil alone, chosen.
    // The address id stays.
    void limpar();
    // Shows a stored address (its id included).
    void preencher(const DadosEndereco& d);
    // Takes another tab's street, number, complement, postal code, locality chain,
    // phones and landmark; the id stays this tab's.
    void copiarDe(const PainelEndereco& outro);
    // The fields as a row of the party plPessoaID.
    DadosEndereco dados(long plPessoaID) const;

    // Street, number and postal code filled; the four localities chosen; first
    // phone and landmark filled. Stops at the first failure, as the field checks do.
    bool consistir();
    // "Buscar Cep": fills street, complement and the locality chain from the
    // postal-code file.
    void buscarCep();

    long paisEscolhido() const;
    QString uf() const;

    QGroupBox* fraLogradouro;
    QLabel* lblLogradouro;
    QLineEdit* txtLogradouro;
    QLabel* lblNumero;
    QLineEdit* txtNumero;
    QLabel* lblComplemento;
    QLineEdit* txtComplemento;
    QLabel* lblCep;
    ui::CaixaMascara* txtCep;
    QPushButton* btnBuscarCep;
    QLabel* lblPais;
    ui::Combo* cmbPais;
    QPushButton* btnPais;
    QLabel* lblEstado;
    ui::Combo* cmbEstado;
    QPushButton* btnEstado;
    QLabel* lblUF;
    QLabel* lblCidade;
    ui::Combo* cmbCidade;
    QPushButton* btnCidade;
    QLabel* lblBairro;
    ui::Combo* cmbBairro;
    QPushButton* btnBairro;
    QLabel* lblTelefone1;
    QLabel* lblDDDTelefone1;
    QLineEdit* txtTelefone1;
    QLabel* lblTelefone2;
    QLabel* lblDDDTelefone2;
    QLineEdit* txtTelefone2;
    QLabel* lblFax;
    QLabel* lblDDDFax;
    QLineEdit* txtFax;
    QGroupBox* fraPontoReferencia;
    QLineEdit* txtPontoReferencia;
    QPushButton* btnGravar;
    QPushButton* btnExcluir;
    QPushButton* btnLimpar;
    QPushButton* btnSair;

private:
    void mostrarLocalidade(long plBairroID);
    void limparDDD();
    bool cepInformado();

    int indice_;
};

} // namespace pessoas

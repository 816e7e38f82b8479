/*
 * Builds the address panel of a transaction and moves an EnderecoVenda in and out of its fields.
 * The constructor creates the widgets, lays them out and ties them to members of the address in
 * two sets of bindings: one for what is typed or chosen, one for the city, state and area code.
 * Showing and reading go through both sets, while a newly chosen district refreshes only the
 * second. Ids travel in the widgets' tags beside the visible text.
 */
#include "transactions/telas/painel_endereco_venda.h"

#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

using transacoes::EnderecoVenda;

PainelEnderecoVenda::PainelEnderecoVenda(QWidget* pai) : QGroupBox(pai)
{
    setObjectName(QStringLiteral("fraEndereco"));
    setTitle(QStringLiteral("Endereço Comercial/Residencial"));
    // Given the panel as parent, the layout installs itself on it. The widgets are also children
    // of the panel, so Qt deletes them with it.
    auto* g = new QGridLayout(this);
    lblEndereco = ui::rotulo("lblEndereco", "Endereço", this);
    txtEndereco = ui::caixa("txtEndereco", this);
    lblNumeroE = ui::rotulo("lblNumeroE", "Número", this);
    txtNumeroE = ui::caixa("txtNumeroE", this);
    lblComplemento = ui::rotulo("lblComplemento", "Complemento", this);
    txtComplemento = ui::caixa("txtComplemento", this);
    lblCep = ui::rotulo("lblCep", "CEP", this);
    txtCep = ui::criar<ui::CaixaMascara>("txtCep", this);
    txtCep->definirMascara(QLatin1String(ui::mascara::Cep));
    lblBairro = ui::rotulo("lblBairro", "Bairro", this);
    cmbBairro = ui::criar<ui::Combo>("cmbBairro", this);
    lblCidade = ui::rotulo("lblCidade", "Cidade", this);
    panCidade = ui::rotulo("panCidade", QString(), this);
    lblUF = ui::rotulo("lblUF", "UF", this);
    panUF = ui::rotulo("panUF", QString(), this);
    panDdd1 = ui::rotulo("panDdd1", QString(), this);
    lblFone1 = ui::rotulo("lblFone1", "Telefone", this);
    txtFone1 = ui::caixa("txtFone1", this);
    lblPonto = ui::rotulo("lblPonto", "Ponto Ref", this);
    txtPonto = ui::caixa("txtPonto", this);
    g->addWidget(lblEndereco, 0, 0);
    g->addWidget(txtEndereco, 0, 1, 1, 3);
    g->addWidget(lblNumeroE, 0, 4);
    g->addWidget(txtNumeroE, 0, 5);
    g->addWidget(lblComplemento, 1, 0);
    g->addWidget(txtComplemento, 1, 1, 1, 3);
    g->addWidget(lblCep, 1, 4);
    g->addWidget(txtCep, 1, 5);
    g->addWidget(lblBairro, 2, 0);
    g->addWidget(cmbBairro, 2, 1, 1, 5);
    g->addWidget(lblCidade, 3, 0);
    g->addWidget(panCidade, 3, 1, 1, 3);
    g->addWidget(lblUF, 3, 4);
    g->addWidget(panUF, 3, 5);
    g->addWidget(lblFone1, 4, 0);
    g->addWidget(panDdd1, 4, 1);
    g->addWidget(txtFone1, 4, 2, 1, 2);
    g->addWidget(lblPonto, 5, 0);
    g->addWidget(txtPonto, 5, 1, 1, 5);

    // City and state bind their text and their id to the same widget, so the two have to be shown
    // and read together. The area code has text only.
    localidade_.ligar(panCidade, &EnderecoVenda::cidade);
    localidade_.ligarTag(panCidade, &EnderecoVenda::cidadeId);
    localidade_.ligar(panUF, &EnderecoVenda::uf);
    localidade_.ligarTag(panUF, &EnderecoVenda::estadoId);
    localidade_.ligar(panDdd1, &EnderecoVenda::ddd);

    campos_.ligar(txtEndereco, &EnderecoVenda::logradouro);
    campos_.ligar(txtNumeroE, &EnderecoVenda::numero);
    campos_.ligar(txtComplemento, &EnderecoVenda::complemento);
    campos_.ligar(txtCep, &EnderecoVenda::cep);
    campos_.ligar(cmbBairro, &EnderecoVenda::bairro);
    campos_.ligarTag(cmbBairro, &EnderecoVenda::bairroId);
    campos_.ligar(txtFone1, &EnderecoVenda::telefone);
    campos_.ligar(txtPonto, &EnderecoVenda::pontoReferencia);
}

void PainelEnderecoVenda::mostrar(const EnderecoVenda& e)
{
    // The list is emptied before campos_ writes, so the district's text and id set by the next
    // line are what remains in the combo.
    cmbBairro->limpar();
    campos_.mostrar(e);
    localidade_.mostrar(e);
}

EnderecoVenda PainelEnderecoVenda::ler(EnderecoVenda base) const
{
    // base is this method's own copy, so the caller's address is untouched. Members without a
    // binding come back as they were given.
    campos_.ler(base);
    localidade_.ler(base);
    return base;
}

// campos_ is left alone, so a street, number or phone already typed survives the change of
// district.
void PainelEnderecoVenda::mostrarLocalidade(const EnderecoVenda& e) { localidade_.mostrar(e); }

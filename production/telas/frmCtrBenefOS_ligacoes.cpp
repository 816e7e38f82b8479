// What the production order window's fields, lists and buttons do.
#include "production/telas/frmCtrBenefOS.h"

#include "calc/precos.h"
#include "calc/telas/preenchimento_telas.h"
#include "common/consultas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/telas/checagens.h"
#include "common/telas/codigos.h"
#include "common/telas/combos.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "platform/ui/teclado.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace industrializacao;

namespace {

// Typed values go through the same parser as the original price labels, so both operands of the
// discount arithmetic are read in one number format.
double numeroDigitadoOS(const QLineEdit* c) { return ui::Grade::numeroDoTexto(c->text().trimmed()); }
// Only an explicit yes returns true, so any other answer counts as a refusal.
bool perguntarOS(const QString& pergunta)
{
    return ui::dialogos().mensagem(pergunta, ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario) == ui::Resposta::Sim;
}

} // namespace

// Ties each entry field to the button that carries on its work, so the keyboard and the mouse end
// in the same slot. The fields are wired to the buttons and not to the methods behind them, which
// keeps each action connected in one place. The price and discount pairs of the two product panes
// are linked here too.
void frmCtrBenefOS::ligarCampos()
{
    // The lambda copies the pointer. A reference to the loop variable would dangle by the time the
    // field gets the focus.
    for (QWidget* w : std::initializer_list<QWidget*>{txtCliente, txtNumeroOS, txtCodigoProduzir, txtQuantidadeProduzir,
                                                      txtValorUnitarioProduzir, txtPercentualDesconto, txtDataOS,
                                                      txtDataOSInicio, txtDataOSTermino, cmbCliente, cmbTabelaPreco,
                                                      txtQuantidadeVincular, txtProdutoProprio, txtQuantidadeProprio,
                                                      txtValorUnitarioProprio, txtPercentualDescontoProprio})
        ui::aoFocar(w, [w] { gfSelecionarTexto(w); });
    ui::aoDigitar(txtNumeroOS, [this](int& c) { gfAcionarBotao(bntRaioNumeroOS, c); });
    ui::aoDigitar(txtCliente, [this](int& c) { gfAcionarBotao(btnRaioCliente, c); });
    // The three dates lead to the header's save button, so a key handled in one of them can end in
    // gravarCabecalho.
    for (QWidget* w : std::initializer_list<QWidget*>{txtDataOS, txtDataOSInicio, txtDataOSTermino})
        ui::aoDigitar(w, [this](int& c) { gfAcionarBotao(btnGravar, c); });
    ui::aoDigitar(txtCodigoProduzir, [this](int& c) { gfAcionarBotao(btnRaioProdutoProduzir, c); });
    ui::aoDigitar(txtProdutoProprio, [this](int& c) { gfAcionarBotao(btnRaioProdutoProprio, c); });
    ui::aoDigitar(txtQuantidadeVincular, [this](int& c) { gfAcionarBotao(btnGravarVincular, c); });
    // The discount and unit value recompute each other.
    const auto porDesconto = [](QLineEdit* desconto, QLineEdit* unitario, QLabel* origem) {
        // An emptied discount becomes zero before the calculation, so the field and the unit value
        // agree on what was applied.
        if (desconto->text().trimmed().isEmpty()) desconto->setText(QStringLiteral("0,00"));
        // The unit value is worked out from the original price in the label, not from the unit
        // value on screen, so discounts do not pile up. With an original of 200,00, changing the
        // discount from 10 to 20 starts again from 200,00 and not from what the 10 had left.
        unitario->setText(
            gfFormatarValor(valorComDesconto(ui::Grade::numeroDoTexto(origem->text()), numeroDigitadoOS(desconto))));
    };
    // The inverse path takes the typed unit value as given and derives the discount from the same
    // original price. The two handlers cannot call each other in a loop, because setText does not
    // emit editingFinished.
    const auto porUnitario = [](QLineEdit* desconto, QLineEdit* unitario, QLabel* origem) {
        // An empty unit value is taken as 0,00, so the discount is derived from zero and the field
        // shows the value that was used.
        if (unitario->text().trimmed().isEmpty()) unitario->setText(QStringLiteral("0,00"));
        desconto->setText(gfFormatarNumeroBrasil(descontoDoValor(ui::Grade::numeroDoTexto(origem->text()),
                                                                 numeroDigitadoOS(unitario)),
                                                 2));
    };
    // The calculation lambdas are locals of this method, so each slot keeps its own copy;
    // capturing them by reference would leave it dangling after ligarCampos returns. The widgets
    // are reached through this, and their texts are read when the signal fires.
    connect(txtPercentualDesconto, &QLineEdit::editingFinished, this,
            [=, this] { porDesconto(txtPercentualDesconto, txtValorUnitarioProduzir, panValorOriginalProduto); });
    connect(txtValorUnitarioProduzir, &QLineEdit::editingFinished, this,
            [=, this] { porUnitario(txtPercentualDesconto, txtValorUnitarioProduzir, panValorOriginalProduto); });
    // The own product pane shares the arithmetic but passes its own discount, unit value and
    // original price, so editing here leaves the prices of the product to produce alone.
    connect(txtPercentualDescontoProprio, &QLineEdit::editingFinished, this, [=, this] {
        porDesconto(txtPercentualDescontoProprio, txtValorUnitarioProprio, panValorOriginalProdutoProprio);
    });
    connect(txtValorUnitarioProprio, &QLineEdit::editingFinished, this, [=, this] {
        porUnitario(txtPercentualDescontoProprio, txtValorUnitarioProprio, panValorOriginalProdutoProprio);
    });
    for (QLineEdit* w : {txtQuantidadeProduzir, txtValorUnitarioProduzir, txtPercentualDesconto})
        ui::aoDigitar(w, [this](int& c) { gfAcionarBotao(btnGravarProdutoProduzir, c); });
    for (QLineEdit* w : {txtQuantidadeProprio, txtValorUnitarioProprio, txtPercentualDescontoProprio})
        ui::aoDigitar(w, [this](int& c) { gfAcionarBotao(btnGravarProdutoProprio, c); });
    // These combos have clique handlers that commit the choice, and the handlers skip arrow
    // movement. Enter is therefore what lets a keyboard user confirm a row.
    for (ui::Combo* c : {cmbCliente, cmbTabelaPreco, cboProdutoProduzir, cboProdutoProprio}) c->definirEnterClica(true);
}

// Wires the order's header. The customer can come from the typed document number or from the list,
// and both ways finish in lerClienteUF, so the customer's state is read again whenever the
// customer changes through them.
void frmCtrBenefOS::ligarCabecalho()
{
    connect(bntRaioNumeroOS, &QPushButton::clicked, this, &frmCtrBenefOS::msMontarOS);
    connect(cmbCliente, &ui::Combo::abrindoLista, this, [this] {
        gfMontarComboPessoa(cmbCliente, lblCliente, QStringLiteral("1,2,3,9,10,11"), true, false, true);
    });
    connect(cmbCliente, &ui::Combo::clique, this, [this] {
        // Moving through the list with the arrows also reaches this handler. Without the test each
        // step would load a customer and push the focus out of the combo. A negative index means
        // that no row is selected.
        if (ui::Combo::navegandoComSetas() || cmbCliente->indice() < 0) return;
        cmbCliente->definirTag(cmbCliente->dadoSelecionado());
        txtCliente->setText(gfPegarCpfCnpjPessoa(cmbCliente->dadoSelecionado()));
        lerClienteUF();
        focusNextChild();
    });
    connect(btnRaioCliente, &QPushButton::clicked, this, [this] {
        // The cheap checks come first, and each failure ends the handler. The lookup therefore
        // gets a filled, numeric text, and lerClienteUF runs only when a person was found.
        if (!gfConsistirCampoObrigatorio(txtCliente, lblCliente, giNivelExperiencia)) return;
        if (!gfConsistirCampoNumerico(txtCliente, lblCliente, giNivelExperiencia)) return;
        if (gfLocalizarPessoaCpfCnpj(txtCliente->text().trimmed(), txtCliente, lblCliente, cmbCliente,
                                     QStringLiteral("1")))
            lerClienteUF();
    });
    connect(cmbTabelaPreco, &ui::Combo::abrindoLista, this, [this] {
        // Opening the list drops the previous choice. Until a row is picked the tag is empty and
        // converts to 0, and that is the price table handed to the list of products to produce.
        cmbTabelaPreco->definirTag(QString());
        gfMontarComboPesquisa(cmbTabelaPreco, lblTabelaPreco, QStringLiteral("GrupoTabelaPreco"),
                              QStringLiteral("GrupoTabelaPrecoID"), QString(), QStringLiteral("Descricao"), false,
                              false);
    });
    connect(cmbTabelaPreco, &ui::Combo::clique, this, [this] {
        if (!ui::Combo::navegandoComSetas() && cmbTabelaPreco->indice() >= 0)
            cmbTabelaPreco->definirTag(cmbTabelaPreco->dadoSelecionado());
    });
    connect(btnGravar, &QPushButton::clicked, this, &frmCtrBenefOS::gravarCabecalho);
    connect(btnExcluir, &QPushButton::clicked, this, &frmCtrBenefOS::excluirOrdemAtual);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        txtNumeroOS->setFocus();
    });
    connect(btnImprimir, &QPushButton::clicked, this, [this] {
        if (perguntarOS(QStringLiteral("Confirma a impressão ?"))) msImprimir();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

// Wires the pane of the products to produce. Its choice is kept in produzir_, and escolherProduto
// receives that state along with the pane's own widgets, which is how one method serves two panes.
void frmCtrBenefOS::ligarProduzir()
{
    // The price table is read from the header's tag each time the list opens, so a table chosen
    // later applies from the next opening on.
    connect(cboProdutoProduzir, &ui::Combo::abrindoLista, this,
            [this] { gfMontarComboProduto(cboProdutoProduzir, false, true, cmbTabelaPreco->tag().toLong()); });
    connect(cboProdutoProduzir, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cboProdutoProduzir->indice() < 0) return;
        // The focus goes on to the quantity only if escolherProduto accepts the product; otherwise
        // it is not moved from here.
        if (escolherProduto(cboProdutoProduzir->dadoSelecionado(), produzir_, txtCodigoProduzir,
                            panValorOriginalProduto, panProdutoGradeProduzir, txtPercentualDesconto,
                            txtValorUnitarioProduzir, panEstoqueProduzir))
            txtQuantidadeProduzir->setFocus();
    });
    connect(btnRaioProdutoProduzir, &QPushButton::clicked, this, [this] {
        if (!gfConsistirCampoObrigatorio(txtCodigoProduzir, lblCodigoProduzir, giNivelExperiencia)) return;
        if (!gfLocalizarProdutoCodigo(txtCodigoProduzir->text().trimmed(), txtCodigoProduzir, lblCodigoProduzir,
                                      cboProdutoProduzir, 0, true))
            return;
        escolherProduto(cboProdutoProduzir->dadoSelecionado(), produzir_, txtCodigoProduzir, panValorOriginalProduto,
                        panProdutoGradeProduzir, txtPercentualDesconto, txtValorUnitarioProduzir, panEstoqueProduzir);
    });
    connect(btnGravarProdutoProduzir, &QPushButton::clicked, this, &frmCtrBenefOS::gravarProduzir);
    connect(btnExcluirProdutoProduzir, &QPushButton::clicked, this, &frmCtrBenefOS::excluirProduzir);
    connect(btnLimparProdutoProduzir, &QPushButton::clicked, this, [this] {
        limparProduzir();
        txtCodigoProduzir->setFocus();
    });
    // This grid answers to both kinds of click: one selects the row, two open it. The grids wired
    // in ligarFichas react to the double click alone.
    connect(grdProdutoProduzir, &ui::Grade::clique, this, &frmCtrBenefOS::selecionarProduzir);
    connect(grdProdutoProduzir, &ui::Grade::cliqueDuplo, this, &frmCtrBenefOS::abrirProduzir);
}

// Wires the two remaining panes, the third-party goods linked to the order and the own products.
// The second follows the pattern of ligarProduzir with proprio_ as its state, so a change to the
// selection flow usually has to be made in both methods.
void frmCtrBenefOS::ligarFichas()
{
    connect(btnBuscarProdutoTerceiro, &QPushButton::clicked, this, &frmCtrBenefOS::buscarTerceiro);
    connect(btnGravarVincular, &QPushButton::clicked, this, &frmCtrBenefOS::gravarVincular);
    connect(btnExcluirVincular, &QPushButton::clicked, this, &frmCtrBenefOS::excluirVincular);
    connect(btnLimparVincular, &QPushButton::clicked, this, &frmCtrBenefOS::limparVincular);
    connect(grdProdutoTerceiros, &ui::Grade::cliqueDuplo, this, &frmCtrBenefOS::abrirVincular);

    // A fixed 0 goes in the price table's place, so the table chosen in the header does not affect
    // this list.
    connect(cboProdutoProprio, &ui::Combo::abrindoLista, this,
            [this] { gfMontarComboProduto(cboProdutoProprio, false, true, 0); });
    connect(cboProdutoProprio, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cboProdutoProprio->indice() < 0) return;
        // Passing proprio_ with this pane's widgets keeps the choice apart from produzir_, so
        // picking an own product leaves the product being produced untouched.
        if (escolherProduto(cboProdutoProprio->dadoSelecionado(), proprio_, txtProdutoProprio,
                            panValorOriginalProdutoProprio, panProdutoGradeProprio, txtPercentualDescontoProprio,
                            txtValorUnitarioProprio, panEstoqueProprio))
            txtQuantidadeProprio->setFocus();
    });
    connect(btnRaioProdutoProprio, &QPushButton::clicked, this, [this] {
        if (!gfConsistirCampoObrigatorio(txtProdutoProprio, lblProdutoProprio, giNivelExperiencia)) return;
        if (!gfLocalizarProdutoCodigo(txtProdutoProprio->text().trimmed(), txtProdutoProprio, lblProdutoProprio,
                                      cboProdutoProprio, 0, true))
            return;
        escolherProduto(cboProdutoProprio->dadoSelecionado(), proprio_, txtProdutoProprio,
                        panValorOriginalProdutoProprio, panProdutoGradeProprio, txtPercentualDescontoProprio,
                        txtValorUnitarioProprio, panEstoqueProprio);
    });
    connect(btnGravarProdutoProprio, &QPushButton::clicked, this, &frmCtrBenefOS::gravarProprio);
    connect(btnExcluirProprio, &QPushButton::clicked, this, &frmCtrBenefOS::excluirProprio);
    connect(btnLimparProprio, &QPushButton::clicked, this, [this] {
        limparProprio();
        txtProdutoProprio->setFocus();
    });
    connect(grdProdutoProprios, &ui::Grade::cliqueDuplo, this, &frmCtrBenefOS::abrirProprio);
}

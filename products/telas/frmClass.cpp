/*
 * Maintains fiscal classifications (NCM) with their rates and CEST code, along with the NVE codes
 * attached to each. Picking a description stores the record's key in the combo's tag, and loading,
 * saving and deleting all take the key from there. The NVE part works the same way one level down,
 * with the clicked row's id in the tag of its text box, and its save button stays off until a
 * classification has been loaded. The fiscal transparency mode, read once when the form loads,
 * decides whether the tax percentages can be typed and is passed along when reading, checking and
 * saving.
 */
#include "products/telas/frmClass.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/opcoes.h"
#include "common/rodape.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/grade.h"
#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"
#include "products/classificacao_fiscal.h"
#include "products/produto.h"
#include "products/telas/apoio_telas.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace produtos;
using namespace produtos::telas;

// Builds the frames and wires the events. The grid layout, the button states and the mode are set
// later, in aoCarregar.
frmClass::frmClass(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmClass"));
    setWindowTitle(QStringLiteral("Classificações Fiscais"));
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(ui::rotulo("lblTitulo", QStringLiteral("Manutenção da Nomenclatura Comum do MERCOSUL (NCM)"), this));
    auto* topo = new QHBoxLayout;
    lblDescricao = ui::rotulo("lblDescricao", QStringLiteral("Descrição"), this);
    cmbDescricao = ui::criar<ui::Combo>("cmbDescricao", this);
    topo->addWidget(lblDescricao);
    topo->addWidget(cmbDescricao, 1);
    principal->addLayout(topo);

    auto* fraCodigo = new QGroupBox(QStringLiteral("Código e Aliquota"), this);
    auto* lc = new QGridLayout(fraCodigo);
    lblCodigo = ui::rotulo("lblCodigo", QStringLiteral("Código NCM"), fraCodigo);
    txtCodigo = new ui::CaixaMascara(QLatin1String(ui::mascara::Ncm), fraCodigo);
    txtCodigo->setObjectName(QStringLiteral("txtCodigo"));
    lblExTipi = ui::rotulo("lblExTipi", QStringLiteral("Exceção da TIPI"), fraCodigo);
    txtExTipi = ui::caixa("txtExTipi", fraCodigo);
    txtExTipi->setMaxLength(4);
    txtAliqIPI = ui::caixa("txtAliqIPI", fraCodigo);
    lc->addWidget(lblCodigo, 0, 0);
    lc->addWidget(txtCodigo, 0, 1);
    lc->addWidget(lblExTipi, 0, 2);
    lc->addWidget(txtExTipi, 0, 3);
    lc->addWidget(ui::rotulo("lblAliqIPI", QStringLiteral("IPI %"), fraCodigo), 0, 4);
    lc->addWidget(txtAliqIPI, 0, 5);
    principal->addWidget(fraCodigo);

    auto* fraCEST = new QGroupBox(QStringLiteral("Cód.Espec. Subst. Tributária"), this);
    auto* lcest = new QHBoxLayout(fraCEST);
    txtCodigoCEST = new ui::CaixaMascara(QStringLiteral("99.999.99"), fraCEST);
    // Positions not yet filled in the CEST mask show as blanks.
    txtCodigoCEST->definirCaracterePrompt(QLatin1Char(' '));
    txtCodigoCEST->setObjectName(QStringLiteral("txtCodigoCEST"));
    lcest->addWidget(ui::rotulo("lblCodigoCEST", QStringLiteral("Código CEST"), fraCEST));
    lcest->addWidget(txtCodigoCEST);
    principal->addWidget(fraCEST);

    auto* fraPercentual = new QGroupBox(QStringLiteral("Percentual Aproximado de Tributos"), this);
    // aoCarregar finds the frame by this name to copy its background colour, so the two strings
    // must stay equal.
    fraPercentual->setObjectName(QStringLiteral("fraPercentual"));
    auto* lp = new QGridLayout(fraPercentual);
    lblAliqImpNac = ui::rotulo("lblAliqImpNac", QStringLiteral("Produto Nacional (%)"), fraPercentual);
    txtAliqImpNac = ui::caixa("txtAliqImpNac", fraPercentual);
    lblAliqImpImp = ui::rotulo("lblAliqImpImp", QStringLiteral("Produto Importado (%)"), fraPercentual);
    txtAliqImpImp = ui::caixa("txtAliqImpImp", fraPercentual);
    lp->addWidget(lblAliqImpNac, 0, 0);
    lp->addWidget(txtAliqImpNac, 0, 1);
    lp->addWidget(lblAliqImpImp, 0, 2);
    lp->addWidget(txtAliqImpImp, 0, 3);
    principal->addWidget(fraPercentual);

    auto* fraNVE = new QGroupBox(QStringLiteral("NVE - Vinculados ao NCM"), this);
    auto* ln = new QGridLayout(fraNVE);
    lblCodigoNVE = ui::rotulo("lblCodigoNVE", QStringLiteral("NVE"), fraNVE);
    txtCodigoNVE = ui::caixa("txtCodigoNVE", fraNVE);
    grdNVE = ui::criar<ui::Grade>("grdNVE", fraNVE);
    auto botaoNVE = [&](const char* nome, const QString& dica) {
        auto* b = ui::botao(nome, dica, fraNVE);
        b->setToolTip(dica);
        return b;
    };
    btnGravarNVE = botaoNVE("btnGravarNVE", QStringLiteral("Gravar NVE"));
    btnExcluirNVE = botaoNVE("btnExcluirNVE", QStringLiteral("Excluir NVE"));
    btnLimparNVE = botaoNVE("btnLimparNVE", QStringLiteral("Limpar NVE"));
    ln->addWidget(lblCodigoNVE, 0, 0);
    ln->addWidget(txtCodigoNVE, 0, 1);
    ln->addWidget(btnGravarNVE, 0, 2);
    ln->addWidget(btnExcluirNVE, 0, 3);
    ln->addWidget(btnLimparNVE, 0, 4);
    ln->addWidget(grdNVE, 1, 0, 1, 5);
    principal->addWidget(fraNVE);

    auto* botoes = new QHBoxLayout;
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    for (QPushButton* b : {btnGravar, btnExcluir, btnLimpar, btnSair})
        botoes->addWidget(b);
    principal->addLayout(botoes);

    connect(cmbDescricao, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPesquisa(cmbDescricao, lblDescricao, QStringLiteral("ClassificacaoFiscal"), QStringLiteral("ClassificacaoFiscalID"),
                              QStringLiteral("Descricao"), {}, false, false);
    });
    connect(cmbDescricao, &ui::Combo::clique, this, &frmClass::aoClicarDescricao);
    // Enter in this combo makes a choice, which is why it is missing from the fields below where
    // Enter saves.
    cmbDescricao->definirEnterClica(true);
    for (QWidget* w : std::initializer_list<QWidget*>{cmbDescricao, txtCodigo, txtExTipi, txtAliqIPI, txtCodigoCEST, txtAliqImpNac,
                                                      txtAliqImpImp, txtCodigoNVE})
        ui::selecionarAoFocar(w);
    for (QWidget* w : std::initializer_list<QWidget*>{txtCodigo, txtExTipi, txtAliqIPI, txtCodigoCEST, txtAliqImpNac, txtAliqImpImp})
        ui::enterPressiona(w, btnGravar);
    // Enter here saves the NVE and not the classification.
    ui::enterPressiona(txtCodigoNVE, btnGravarNVE);
    // On leaving the field a readable number is rewritten with two decimals, so 7,5 becomes 7,50.
    // Text that cannot be read as a number stays as typed, for the check on saving to judge.
    for (QLineEdit* t : {txtAliqIPI, txtAliqImpNac})
        ui::aoPerderFoco(t, [t] {
            double v = 0;
            if (gfLerNumeroBrasil(t->text().trimmed(), &v)) t->setText(gfFormatarNumeroBrasil(v, 2));
        });
    connect(btnGravar, &QPushButton::clicked, this, &frmClass::gravar);
    connect(btnExcluir, &QPushButton::clicked, this, &frmClass::excluir);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        cmbDescricao->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    connect(grdNVE, &ui::Grade::clique, this, &frmClass::aoClicarNVE);
    connect(btnGravarNVE, &QPushButton::clicked, this, &frmClass::aoGravarNVE);
    connect(btnExcluirNVE, &QPushButton::clicked, this, &frmClass::aoExcluirNVE);
    connect(btnLimparNVE, &QPushButton::clicked, this, [this] {
        msLimparNVE();
        txtCodigoNVE->setFocus();
    });
}

// Key of the classification on screen. An empty tag converts to 0, which stands for no record
// loaded.
long frmClass::idCarregado() const { return cmbDescricao->tag().toLong(); }
// The permission arrives as a number in the form's own tag and goes along with each write.
qint16 frmClass::permissao() const { return qint16(tag().toInt()); }

// Prepares grid and fields, then applies the mode. msLimpar empties the percentage fields but does
// not touch their enabled state, so setting that once per load is enough.
void frmClass::aoCarregar()
{
    gfCentralizarFormulario(this);
    msConfigurarGrid();
    msLimpar();
    // Must be set before a record is read or saved, since msMontar and gravar both pass it on.
    modo_ = gfPegarLeiTransparenciaFiscal();
    const bool digitados = percentuaisDigitados(modo_);
    auto* frame = findChild<QWidget*>(QStringLiteral("fraPercentual"));
    for (QLineEdit* t : {txtAliqImpNac, txtAliqImpImp}) {
        t->setEnabled(digitados);
        // Locked fields take the colour of the surrounding frame, so they look like part of it and
        // not like input boxes.
        ui::definirCorFundo(t, digitados ? ui::corFundoCampo() : ui::corFundo(frame));
    }
}

// Lays out the grid and also empties it, which is why both msLimpar and msMontarNVE call it.
void frmClass::msConfigurarGrid()
{
    grdNVE->definirColunas(3);
    // Going back to one row leaves just the header in row 0 and discards the NVE rows below it.
    grdNVE->definirLinhas(1);
    grdNVE->definirSelecaoPorLinha(true);
    // Columns 0 and 1 hold the id and the formatted code at zero width. The user sees the
    // description alone, while aoClicarNVE reads the id from column 0.
    grdNVE->definirLarguraColuna(0, 0);
    grdNVE->definirLarguraColuna(1, 0);
    grdNVE->definirLarguraColuna(2, 2800);
    grdNVE->definirTextoMatriz(0, 1, QStringLiteral("Código"));
    grdNVE->definirTextoMatriz(0, 2, QStringLiteral("Descrição NVE"));
}

// Puts the form in the state for a new record: no key, empty fields, and no deleting or NVE
// editing until a record is loaded.
void frmClass::msLimpar()
{
    gfMostrarMensagemRodape(QString());
    // With the tag empty idCarregado gives 0, so the next save no longer points at the record
    // shown before.
    cmbDescricao->definirTag(QString());
    cmbDescricao->limpar();
    cmbDescricao->setEditText(QString());
    msConfigurarGrid();
    txtCodigo->definirTexto(QString());
    txtCodigoCEST->definirTexto(QString());
    for (QLineEdit* t : {txtExTipi, txtAliqIPI, txtAliqImpNac, txtAliqImpImp}) t->clear();
    btnExcluir->setEnabled(false);
    btnGravarNVE->setEnabled(false);
    btnLimparNVE->setEnabled(false);
    msLimparNVE();
}

void frmClass::msLimparNVE()
{
    txtCodigoNVE->clear();
    // Without this the next NVE save would still carry the id of the row clicked earlier.
    ui::definirTag(txtCodigoNVE, QString());
    btnExcluirNVE->setEnabled(false);
}

void frmClass::aoClicarDescricao()
{
    // Arrow keys moving through the list do not load each record they pass, and a negative index
    // has no record to load.
    if (ui::Combo::navegandoComSetas() || cmbDescricao->indice() < 0) return;
    cmbDescricao->definirTag(cmbDescricao->dadoSelecionado());
    msMontar();
}

// Shows the record whose key is in the combo's tag, followed by its NVE codes.
void frmClass::msMontar()
{
    // The buttons go off before the read, so when no record comes back the early return leaves
    // them disabled.
    btnExcluir->setEnabled(false);
    btnGravarNVE->setEnabled(false);
    btnLimparNVE->setEnabled(false);
    const auto d = lerClassificacao(idCarregado(), modo_);
    if (!d) return;
    btnExcluir->setEnabled(true);
    // Set from the record, so the box shows the stored description and not the prefix typed for
    // the search.
    cmbDescricao->setEditText(d->descricao);
    txtCodigo->definirTexto(d->codigo);
    txtCodigoCEST->definirTexto(d->codigoCEST);
    txtExTipi->setText(d->exTipi);
    txtAliqIPI->setText(d->aliquotaIPI);
    txtAliqImpNac->setText(d->percentualNacional);
    txtAliqImpImp->setText(d->percentualImportado);
    msMontarNVE();
    btnGravarNVE->setEnabled(true);
    btnLimparNVE->setEnabled(true);
}

// Collects the fields, checks them, looks for duplicates, asks for confirmation and writes. Each
// refusal returns with the form still filled in, so the user can correct it.
void frmClass::gravar()
{
    ui::CursorOcupado ocupado;
    DadosClassificacao d;
    d.id = idCarregado();
    d.descricao = cmbDescricao->texto();
    // A mask with nothing typed may still hold its separators, so an untouched box is passed on as
    // an empty string. The CEST code below is handled alike.
    d.codigo = txtCodigo->vazia() ? QString() : txtCodigo->texto();
    d.exTipi = txtExTipi->text();
    d.aliquotaIPI = txtAliqIPI->text();
    d.codigoCEST = txtCodigoCEST->vazia() ? QString() : txtCodigoCEST->texto();
    d.percentualNacional = txtAliqImpNac->text();
    d.percentualImportado = txtAliqImpImp->text();
    const Checagem c = consistirClassificacao(d, modo_);
    // The code and the two percentages are written back from d before the verdict is tested, so
    // the fields show what d holds after the check even when the save is refused.
    txtCodigo->definirTexto(d.codigo);
    txtAliqImpNac->setText(d.percentualNacional);
    txtAliqImpImp->setText(d.percentualImportado);
    if (!aprovar(this, c)) return;
    if (!aprovar(this, verificarDuplicidadeClassificacao(d))) return;
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    comum::mostrarResultado(gravarClassificacao(d, modo_, permissao()), this);
    // A separate question: answering no skips only the change to the products. The rate comes from
    // d, because msLimpar has yet to run and the products should get the same rate that was
    // submitted.
    if (gfConfirmar(QStringLiteral("Deseja atualizar a aliquota de IPI no cadastro dos produtos?")))
        atualizarIPIProdutos(d.id, d.aliquotaIPI, permissao());
    msLimpar();
    cmbDescricao->setFocus();
}

// The delete button is enabled only after msMontar has read a record, so a key is present when
// this runs by click.
void frmClass::excluir()
{
    ui::CursorOcupado ocupado;
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    // The key must be read before msLimpar empties the tag.
    comum::mostrarResultado(excluirClassificacao(idCarregado(), permissao()), this);
    msLimpar();
    cmbDescricao->setFocus();
}

// Rebuilds the grid from the database, starting from the bare header so that repeated calls do not
// pile up rows.
void frmClass::msMontarNVE()
{
    msConfigurarGrid();
    for (const CodigoNVE& n : listarNVE(idCarregado())) {
        const int l = grdNVE->adicionarLinha();
        grdNVE->definirTextoMatriz(l, 0, QString::number(n.id));
        grdNVE->definirTextoMatriz(l, 1, formatarComZero(n.id, 3) + QStringLiteral("   "));
        // The leading blank is for display and is trimmed again in aoClicarNVE. A description
        // stored as abc appears as ABC, and it is this upper-case form that reaches the text box.
        grdNVE->definirTextoMatriz(l, 2, QLatin1Char(' ') + n.descricao.toUpper());
    }
}

// Moves the clicked row into the text box for editing or deletion.
void frmClass::aoClicarNVE()
{
    const int l = grdNVE->linhaMouse();
    // Data rows start at 1. A click on the header or outside the rows gives id 0, which turns the
    // delete button off and selects nothing.
    const long id = l >= 1 ? grdNVE->textoMatriz(l, 0).toLong() : 0;
    if (id <= 0) {
        btnExcluirNVE->setEnabled(false);
        return;
    }
    // The tag holds the id of the row being edited, which aoGravarNVE and aoExcluirNVE both read.
    ui::definirTag(txtCodigoNVE, id);
    txtCodigoNVE->setText(grdNVE->textoMatriz(l, 2).trimmed());
    btnExcluirNVE->setEnabled(true);
}

// Saves the typed NVE under the loaded classification, after a check of the text, a search for
// duplicates and a confirmation.
void frmClass::aoGravarNVE()
{
    ui::CursorOcupado ocupado;
    // The id is the clicked row's, or 0 when the box was cleared and no row has been clicked
    // since.
    long nve = ui::tag(txtCodigoNVE).toLong();
    if (!aprovar(this, consistirNVE(txtCodigoNVE->text()))) return;
    if (!aprovar(this, verificarDuplicidadeNVE(idCarregado(), nve, txtCodigoNVE->text()))) return;
    if (!gfConfirmar(QStringLiteral("Confirma a gravação (NVE) ?"))) return;
    produtos::gravarNVE(idCarregado(), nve, txtCodigoNVE->text(), permissao());
    // The box and its tag are cleared before the grid is rebuilt, so the next entry starts without
    // an id and the new list shows the saved text.
    msLimparNVE();
    msMontarNVE();
    txtCodigoNVE->setFocus();
}

// Acts on the row last clicked, whose id is in the box's tag. The id must be used before
// msLimparNVE clears it.
void frmClass::aoExcluirNVE()
{
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    produtos::excluirNVE(ui::tag(txtCodigoNVE).toLong(), permissao());
    msLimparNVE();
    msMontarNVE();
    txtCodigoNVE->setFocus();
}

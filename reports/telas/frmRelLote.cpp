/*
 * Collects client, product, date, lot and serial filters and prints the lot/serial report from
 * them. The client can be found by document number or picked in the combo, and its id is carried
 * in the combo's tag, which msImprimir reads. Validation has to come before printing, since the
 * copying step assumes that a filled start date has a filled and valid end date. Resetting
 * restores the "all clients" state and a default sale period ending on the work date.
 */
#include "reports/telas/frmRelLote.h"

#include "common/consultas.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/codigos.h"
#include "common/telas/combos.h"
#include "common/telas/exibicao_relatorios.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/cores.h"
#include "platform/ui/teclado.h"
#include "reports/telas/filtros_relatorio.h"
#include "reports/telas/impressao_estoque.h"
#include "reports/telas/quadros_estoque.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Text that is not a real date in this format gives an invalid QDate: "31/02/2024" does. Callers
// therefore parse after periodoLoteValido has accepted the boxes.
QDate dataLote(const ui::CaixaMascara* c) { return QDate::fromString(c->texto(), QStringLiteral("dd/MM/yyyy")); }

// A period whose start or end is filled must have both valid and in order.
bool periodoLoteValido(ui::CaixaMascara* ini, ui::CaixaMascara* fim, QLabel* li, QLabel* lf)
{
    // Two empty boxes mean no limit on this period, so they pass without a message.
    if (ini->vazia() && fim->vazia()) return true;
    // The order test comes last because it needs two dates that have each passed their own check.
    // With just the start filled, the end box is still checked here.
    return gfConsistirCampoData(ini, li, giNivelExperiencia) && gfConsistirCampoData(fim, lf, giNivelExperiencia)
           && gfConsistirPeriodo(ini, fim, li, lf, giNivelExperiencia);
}

} // namespace

frmRelLote::frmRelLote(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmRelLote"));
    setWindowTitle(QStringLiteral("Relatório de Produtos por Lote/Série"));
    auto* l = new QVBoxLayout(this);

    fraCliente = new QGroupBox(QStringLiteral("Cliente"), this);
    auto* lc = new QHBoxLayout(fraCliente);
    optCliente[0] = new QRadioButton(QStringLiteral("Todos"), fraCliente);
    optCliente[1] = new QRadioButton(QStringLiteral("Cliente"), fraCliente);
    for (int i = 0; i < 2; ++i) {
        optCliente[i]->setObjectName(QStringLiteral("optCliente_%1").arg(i));
        lc->addWidget(optCliente[i]);
        // The signal is clicked, which Qt emits for user clicks but not for setChecked. Code that
        // changes the option must call optCliente_Click itself. The index is captured by value
        // because the loop variable is gone when the click arrives.
        connect(optCliente[i], &QRadioButton::clicked, this, [this, i] { optCliente_Click(i); });
    }
    txtCliente = new QLineEdit(fraCliente);
    txtCliente->setObjectName(QStringLiteral("txtCliente"));
    txtCliente->setPlaceholderText(QStringLiteral("CPF/CNPJ"));
    btnRaioCliente = new QPushButton(QStringLiteral("..."), fraCliente);
    btnRaioCliente->setObjectName(QStringLiteral("btnRaioCliente"));
    cmbCliente = new ui::Combo(fraCliente);
    cmbCliente->setObjectName(QStringLiteral("cmbCliente"));
    cmbCliente->setMinimumWidth(260);
    lc->addWidget(txtCliente);
    lc->addWidget(btnRaioCliente);
    lc->addWidget(cmbCliente, 1);
    l->addWidget(fraCliente);

    fraProduto = filtros::criarQuadroProduto(this);
    l->addWidget(fraProduto);

    // Pointers are taken by reference so that one helper can fill the members of either period
    // frame.
    auto periodo = [this](const QString& titulo, QGroupBox*& fra, QLabel*& li, ui::CaixaMascara*& ti, QLabel*& lf,
                          ui::CaixaMascara*& tf) {
        const filtros::QuadroPeriodo p = filtros::criarQuadroPeriodo(this);
        fra = p.fraPeriodo;
        fra->setTitle(titulo);
        li = p.lblDataInicial;
        ti = p.txtDataInicial;
        lf = p.lblDataFinal;
        tf = p.txtDataFinal;
    };
    periodo(QStringLiteral("Data da Produção"), fraDataProducao, lblDataProducaoInicial, txtDataProducaoInicial,
            lblDataProducaoFinal, txtDataProducaoFinal);
    // Both periods come from the same factory, so the production widgets get names of their own
    // while the sale widgets keep the factory's.
    lblDataProducaoInicial->setObjectName(QStringLiteral("lblDataProducaoInicial"));
    txtDataProducaoInicial->setObjectName(QStringLiteral("txtDataProducaoInicial"));
    lblDataProducaoFinal->setObjectName(QStringLiteral("lblDataProducaoFinal"));
    txtDataProducaoFinal->setObjectName(QStringLiteral("txtDataProducaoFinal"));
    periodo(QStringLiteral("Data da Venda"), fraDataVenda, lblDataInicial, txtDataInicial, lblDataFinal, txtDataFinal);
    auto* ld = new QHBoxLayout;
    ld->addWidget(fraDataProducao);
    ld->addWidget(fraDataVenda);
    l->addLayout(ld);

    auto* ln = new QHBoxLayout;
    // Builds one titled box with a label and an edit, and stores both through the references. The
    // lot and serial labels show the same text, "Número", so the box title tells them apart.
    auto numero = [this, ln](const QString& titulo, const char* rotulo, const char* caixa, QLabel*& lbl,
                             QLineEdit*& txt) {
        auto* g = new QGroupBox(titulo, this);
        auto* lg = new QHBoxLayout(g);
        lbl = new QLabel(QStringLiteral("Número"), g);
        lbl->setObjectName(QString::fromLatin1(rotulo));
        txt = new QLineEdit(g);
        txt->setObjectName(QString::fromLatin1(caixa));
        lg->addWidget(lbl);
        lg->addWidget(txt);
        ln->addWidget(g);
    };
    numero(QStringLiteral("Lote"), "lblLote", "txtLote", lblLote, txtLote);
    numero(QStringLiteral("Série"), "lblSerie", "txtSerie", lblSerie, txtSerie);
    l->addLayout(ln);

    const filtros::BotoesRelatorio botoes = filtros::criarBotoesRelatorio(this);
    btnImprimir = botoes.btnImprimir;
    btnSair = botoes.btnSair;
    btnLimpar = filtros::acrescentarBotaoLimpar(this, botoes.linha);
    l->addLayout(botoes.linha);

    connect(btnImprimir, &QPushButton::clicked, this, &frmRelLote::btnImprimir_Click);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        optCliente[0]->setFocus(Qt::OtherFocusReason);
        msLimpar();
    });
    connect(btnRaioCliente, &QPushButton::clicked, this, &frmRelLote::btnRaioCliente_Click);
    // Enter in the document box runs the client search instead of printing.
    ui::enterPressiona(txtCliente, btnRaioCliente);
    // Opening the list starts a new choice, so the typed document is dropped first; otherwise it
    // could belong to another client than the one picked. The rows are loaded at each opening.
    connect(cmbCliente, &ui::Combo::abrindoLista, this, [this] {
        txtCliente->clear();
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPessoa(cmbCliente, optCliente[1], QStringLiteral("1"), false, false, false);
    });
    connect(cmbCliente, &ui::Combo::clique, this, &frmRelLote::cmbCliente_Click);
    // These fields print on Enter. The client box and combo are left out because there Enter
    // belongs to finding the client.
    for (QWidget* w : std::initializer_list<QWidget*>{txtLote, txtSerie, txtDataProducaoInicial, txtDataProducaoFinal,
                                                      txtDataInicial, txtDataFinal})
        ui::enterPressiona(w, btnImprimir);
    for (QWidget* w : std::initializer_list<QWidget*>{txtCliente, cmbCliente, txtLote, txtSerie})
        ui::selecionarAoFocar(w);
}

void frmRelLote::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

void frmRelLote::msLimpar()
{
    // setChecked does not emit clicked, so the handler is called by hand to disable and empty the
    // client fields.
    optCliente[0]->setChecked(true);
    optCliente_Click(0);
    fraProduto->escolher(0);
    // The default sale period runs from 15 days before the work date up to that date: a work date
    // of 20/03/2024 gives 05/03/2024 to 20/03/2024.
    txtDataInicial->definirTexto(gdtDataTrabalho.addDays(-15).toString(QStringLiteral("dd/MM/yyyy")));
    txtDataFinal->definirTexto(gdtDataTrabalho.toString(QStringLiteral("dd/MM/yyyy")));
    txtLote->clear();
    txtSerie->clear();
}

// Keeps the client widgets in step with the chosen option. Index 1 enables them and moves focus to
// the document box; index 0 disables and empties them.
void frmRelLote::optCliente_Click(int indice)
{
    const bool cliente = indice == 1;
    txtCliente->setEnabled(cliente);
    btnRaioCliente->setEnabled(cliente);
    cmbCliente->setEnabled(cliente);
    // The colour is borrowed from a live widget: the date box when the fields are usable, the
    // surrounding frame when they are not, so disabled fields blend into the background.
    const QColor cor = cliente ? ui::corFundo(txtDataInicial) : ui::corFundo(fraCliente);
    ui::definirCorFundo(txtCliente, cor);
    ui::definirCorFundo(cmbCliente, cor);
    if (cliente) {
        txtCliente->setFocus(Qt::OtherFocusReason);
        return;
    }
    txtCliente->clear();
    cmbCliente->limpar();
    cmbCliente->definirTexto(QString());
    cmbCliente->definirIndice(-1);
    // Zero means no client. Without this the id of the previous choice would stay in the tag after
    // its text was gone.
    cmbCliente->definirTag(0L);
}

void frmRelLote::cmbCliente_Click()
{
    // The tag is cleared before the early return, so a click that selects nothing cannot leave an
    // older id behind.
    cmbCliente->definirTag(0L);
    // Moving through the list with the arrow keys is not yet a choice, so no document is looked up
    // and focus stays put. A negative index means no row is selected.
    if (ui::Combo::navegandoComSetas() || cmbCliente->indice() < 0) return;
    const long id = cmbCliente->dadoSelecionado();
    cmbCliente->definirTag(id);
    // Shows the document of the picked client, so box and combo describe the same person before
    // focus moves on.
    txtCliente->setText(gfPegarCpfCnpjPessoa(id));
    ui::enviarTab();
}

void frmRelLote::btnRaioCliente_Click()
{
    // Status bar only: the checks run at the beginner's level 0.
    if (!gfConsistirCampoObrigatorio(txtCliente, optCliente[1], 0)
        || !gfConsistirCampoNumericoOpcional(txtCliente, optCliente[1], 0))
        return;
    // Focus advances just when the search succeeds; after a failure the user stays where the
    // number can be corrected.
    if (gfLocalizarPessoaCpfCnpj(txtCliente->text().trimmed(), txtCliente, optCliente[1], cmbCliente,
                                 QStringLiteral("1")))
        ui::enviarTab();
}

// Runs the checks in turn and returns at the first failure. The client and product combos are
// checked just when their option asks for one record. The serial is free text and has no check.
bool frmRelLote::mfConsistirFiltros()
{
    if (optCliente[1]->isChecked() && !gfConsistirCampoPesquisa(cmbCliente, optCliente[1], giNivelExperiencia))
        return false;
    if (!periodoLoteValido(txtDataProducaoInicial, txtDataProducaoFinal, lblDataProducaoInicial, lblDataProducaoFinal))
        return false;
    if (!periodoLoteValido(txtDataInicial, txtDataFinal, lblDataInicial, lblDataFinal)) return false;
    if (fraProduto->porRegistro() && !gfConsistirCampoPesquisa(fraProduto->cmb, fraProduto->opt[1], giNivelExperiencia))
        return false;
    // The lot is a whole number: any other text is refused here, never handed to the query.
    if (!gfConsistirCampoNumericoOpcional(txtLote, lblLote, giNivelExperiencia)) return false;
    // Catches text that passed the numeric check but that gfLerNumeroLote cannot turn into a lot.
    // It marks the label, explains in the footer and returns focus to the box, while a blank lot
    // passes as no filter.
    if (!txtLote->text().trimmed().isEmpty() && !relatorios::gfLerNumeroLote(txtLote->text())) {
        ui::definirCorRotulo(lblLote, ui::corDeValor(500));
        gfMostrarMensagemRodape(QStringLiteral("O campo \"Número\" precisa ser numérico."));
        txtLote->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void frmRelLote::btnImprimir_Click()
{
    // Stays alive until the handler returns, covering the checks, the confirmation and the report.
    CursorRelatorio cursor;
    if (mfConsistirFiltros() && gfConfirmarImpressao()) msImprimir();
}

// Copies the screen into a FiltroLotes and starts the report. Filters not in use keep the defaults
// of the struct, so the conditions below decide which ones apply.
void frmRelLote::msImprimir()
{
    relatorios::FiltroLotes f;
    if (optCliente[1]->isChecked()) {
        // The id comes from the tag and the name from the visible text, so whatever changes the
        // combo has to keep the two together.
        f.clienteId = cmbCliente->tag().toLong();
        f.nomeCliente = cmbCliente->texto();
    }
    f.produtoId = fraProduto->escolhido();
    // Testing the start alone is enough here: validation accepted either two empty boxes or two
    // valid dates, so a filled start implies a usable end.
    if (!txtDataProducaoInicial->vazia()) {
        f.producaoInicial = dataLote(txtDataProducaoInicial);
        f.producaoFinal = dataLote(txtDataProducaoFinal);
    }
    if (!txtDataInicial->vazia()) {
        f.vendaInicial = dataLote(txtDataInicial);
        f.vendaFinal = dataLote(txtDataFinal);
    }
    if (!txtLote->text().trimmed().isEmpty()) f.lote = relatorios::gfLerNumeroLote(txtLote->text());
    // Surrounding spaces are dropped, so a serial of blanks counts as empty.
    f.serie = txtSerie->text().trimmed();
    relatorios::gfImprimirLotes(f, windowTitle());
    // Focus goes back to the form itself once the print call returns.
    setFocus(Qt::OtherFocusReason);
}

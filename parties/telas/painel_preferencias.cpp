/*
 * Shows and saves a party's commercial preferences: seller, carrier, payment type and condition,
 * price table, discounts and a note. Loading asks contexto_ for the current party, clears the form
 * and fills it from the stored record; saving goes the other way, through checks, a confirmation
 * and the write. Four of the combos keep the selected id in their tag, beside an editable text,
 * while the payment type is read from its selected row. Controls must exist before signals are
 * connected, and both before the first clearing. Per-product discounts open in separate modal
 * windows that get the party id and a table name.
 */
#include "parties/telas/painel_preferencias.h"

#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/codigos.h"
#include "common/telas/combos.h"
#include "common/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "parties/preferencias_pessoa.h"
#include "platform/ui/geometria.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/teclado.h"
#include "platform/ui/janelas.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Batch and individual entry use different windows on the same table.
const PainelPreferencias::DescontoPorProduto PainelPreferencias::kProdutosEmLote{"frmDGPr", "DescontoClienteProduto"};
const PainelPreferencias::DescontoPorProduto PainelPreferencias::kProdutoIndividual{"frmDesPr",
                                                                                    "DescontoClienteProduto"};
// The two tax-base entries reuse the individual window; the table name passed along is what tells
// them apart, so it has to match the button that opens it.
const PainelPreferencias::DescontoPorProduto PainelPreferencias::kBaseICMSPorProduto{
    "frmDesPr", "DescontoClienteProdutoBaseICMS"};
const PainelPreferencias::DescontoPorProduto PainelPreferencias::kBaseIPIPorProduto{
    "frmDesPr", "DescontoClienteProdutoBaseIPI"};

namespace {

// A discount that is not set shows as zero, not blank, because mfConsistirPreferencia requires all
// three percentage fields to be filled.
const QString kPercentualVazio = QStringLiteral("0,00");

// The format pattern uses a comma for thousands and a point for decimals, while the texts written
// into the box are in Brazilian notation, such as 0,00.
ui::CaixaMascara* percentual(QWidget* pai, const char* nome)
{
    auto* t = ui::criar<ui::CaixaMascara>(nome, pai);
    t->setAlignment(Qt::AlignRight);
    t->definirFormato(QStringLiteral("###,##0.00"));
    t->setMaximumWidth(120);
    return t;
}

// An empty tag, or one that is not a number, converts to 0, which stands for "none chosen"
// throughout this panel.
long idSegurado(const ui::Combo* c) { return c->tag().trimmed().toLong(); }

// Drops the rows, the typed text and the held id together. Leaving out the tag would let a combo
// that looks empty still save its former id.
void esquecer(ui::Combo* c)
{
    c->limpar();
    c->setEditText(QString());
    c->definirTag(QString());
}

// The stored id held in the combo and the row's text shown; 0 is held as empty.
void segurarPainelPreferencias(ui::Combo* c, long id, const QString& tabela, const QString& campo, const QString& chave)
{
    esquecer(c);
    if (id == 0) return;
    // The tag has to be set before the lookup, which receives the combo rather than the id. The
    // text is shown without loading the whole list, so there is no selected row to read: the id
    // must be taken from the tag.
    c->definirTag(id);
    c->setEditText(gfPegarDescricaoPorTag(tabela, campo, chave, c));
}

// Turns text such as "12,50" into 12.5. The value starts at 0, so the result is defined even if
// the parser writes nothing; saving runs the numeric check before it gets here.
double lerPercentual(const ui::CaixaMascara* t)
{
    double v = 0;
    gfLerNumeroBrasil(t->texto().trimmed(), &v);
    return v;
}

} // namespace

PainelPreferencias::PainelPreferencias(QWidget* pagina, Contexto contexto)
    : QWidget(pagina), contexto_(std::move(contexto))
{
    setObjectName(QStringLiteral("PainelPreferencias"));
    // The page may arrive without a layout, and addWidget below needs one; an existing layout is
    // kept and the panel is appended to it.
    if (!pagina->layout()) new QVBoxLayout(pagina);
    pagina->layout()->addWidget(this);
    montarTela();
    ligarSinais();
    limpar();
}

void PainelPreferencias::montarTela()
{
    auto* principal = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    int linha = 0;
    // Builds one row for a person and stores the six controls in the members passed by reference.
    // The object names are a prefix plus the given name: "Vendedor" gives lblVendedor,
    // cmbVendedor, txtCpfCnpjVendedor, btnBuscarVendedor and so on. The row counter moves on only
    // in the last addWidget, so the six controls share a row and the next call starts below.
    auto pessoa = [&](QLabel*& l, ui::Combo*& c, QLabel*& lc, QLineEdit*& t, QPushButton*& b, QPushButton*& x,
                      const char* nome, const char* texto) {
        const QByteArray n(nome);
        l = ui::rotulo(("lbl" + n).constData(), texto, this);
        c = ui::criar<ui::Combo>(("cmb" + n).constData(), this);
        c->definirEnterClica(true);
        lc = ui::rotulo(("lblCpfCnpj" + n).constData(), "CPF/CNPJ", this);
        t = ui::criar<QLineEdit>(("txtCpfCnpj" + n).constData(), this);
        t->setMaxLength(14);
        b = ui::botao(("btnBuscar" + n).constData(), "...", this);
        x = ui::botao(("btnLimpar" + n).constData(), "X", this);
        g->addWidget(l, linha, 0);
        g->addWidget(c, linha, 1, 1, 2);
        g->addWidget(x, linha, 3);
        g->addWidget(lc, linha, 4);
        g->addWidget(t, linha, 5);
        g->addWidget(b, linha++, 6);
    };
    pessoa(lblVendedor, cmbVendedor, lblCpfCnpjVendedor, txtCpfCnpjVendedor, btnBuscarVendedor, btnLimparVendedor,
           "Vendedor", "Vendedor");
    pessoa(lblTransportador, cmbTransportador, lblCpfCnpjTransportador, txtCpfCnpjTransportador,
           btnBuscarTransportador, btnLimparTransportador, "Transportador", "Transportador");

    lblTipoPagamento = ui::rotulo("lblTipoPagamento", "Tipo Pagamento", this);
    cmbTipoPagamento = ui::lista("cmbTipoPagamento", this);
    btnLimparTipoPagamento = ui::botao("btnLimparTipoPagamento", "X", this);
    g->addWidget(lblTipoPagamento, linha, 0);
    g->addWidget(cmbTipoPagamento, linha, 1, 1, 2);
    g->addWidget(btnLimparTipoPagamento, linha++, 3);
    lblCondicaoPagamento = ui::rotulo("lblCondicaoPagamento", "Cond. Pagamento", this);
    cmbCondicaoPagamento = ui::criar<ui::Combo>("cmbCondicaoPagamento", this);
    cmbCondicaoPagamento->definirEnterClica(true);
    btnLimparCondicaoPagamento = ui::botao("btnLimparCondicaoPagamento", "X", this);
    g->addWidget(lblCondicaoPagamento, linha, 0);
    g->addWidget(cmbCondicaoPagamento, linha, 1, 1, 2);
    g->addWidget(btnLimparCondicaoPagamento, linha++, 3);
    lblTabelaPreco = ui::rotulo("lblTabelaPreco", "Tabela de Preço", this);
    cmbTabelaPreco = ui::criar<ui::Combo>("cmbTabelaPreco", this);
    g->addWidget(lblTabelaPreco, linha, 0);
    g->addWidget(cmbTabelaPreco, linha++, 1, 1, 2);
    // The names need the room; the CPF/CNPJ boxes hold at most 18 characters.
    g->setColumnStretch(1, 3);
    g->setColumnStretch(5, 1);
    principal->addLayout(g);

    auto* desconto = new QGroupBox(QStringLiteral("Desconto por cliente"), this);
    desconto->setObjectName(QStringLiteral("fraDescontoCliente"));
    auto* ld = new QGridLayout(desconto);
    lblDescontoPadrao = ui::rotulo("lblDescontoPadrao", "Desconto Geral Padrão (%)", desconto);
    txtDescontoPadrao = percentual(desconto, "txtDescontoPadrao");
    btnProdutosLote = ui::botao("btnProdutosLote", "Produtos em Lote", desconto);
    btnProdutoIndividual = ui::botao("btnProdutoIndividual", "Produto Individual", desconto);
    ld->addWidget(lblDescontoPadrao, 0, 0);
    ld->addWidget(txtDescontoPadrao, 0, 1);
    auto* lotes = new QHBoxLayout;
    lotes->addWidget(btnProdutosLote);
    lotes->addWidget(btnProdutoIndividual);
    ld->addLayout(lotes, 1, 0, 1, 2);
    principal->addWidget(desconto);

    auto* bases = new QGridLayout;
    lblDescontoPadraoBaseICMS = ui::rotulo("lblDescontoPadraoBaseICMS", "Desconto na Base do ICMS Geral Padrão (%)", this);
    txtDescontoPadraoBaseICMS = percentual(this, "txtDescontoPadraoBaseICMS");
    lblDescontoPadraoBaseIPI = ui::rotulo("lblDescontoPadraoBaseIPI", "Desconto na Base do IPI Geral Padrão (%)", this);
    txtDescontoPadraoBaseIPI = percentual(this, "txtDescontoPadraoBaseIPI");
    btnDescontoBaseICMS = ui::botao("btnDescontoBaseICMS", "Descontos na Base do ICMS por Produto", this);
    btnDescontoBaseIPI = ui::botao("btnDescontoBaseIPI", "Descontos na Base do IPI por Produto", this);
    bases->addWidget(lblDescontoPadraoBaseICMS, 0, 0);
    bases->addWidget(txtDescontoPadraoBaseICMS, 0, 1);
    bases->addWidget(lblDescontoPadraoBaseIPI, 1, 0);
    bases->addWidget(txtDescontoPadraoBaseIPI, 1, 1);
    auto* porProduto = new QHBoxLayout;
    porProduto->addWidget(btnDescontoBaseICMS);
    porProduto->addWidget(btnDescontoBaseIPI);
    bases->addLayout(porProduto, 2, 0, 1, 2);
    principal->addLayout(bases);

    auto* lo = new QHBoxLayout;
    lblObservacao = ui::rotulo("lblObservacao", "Observação", this);
    txtObservacao = ui::criar<QLineEdit>("txtObservacao", this);
    // A limit here stops the user at the box instead of leaving an overlong note to the write.
    txtObservacao->setMaxLength(150); // the column's width
    lo->addWidget(lblObservacao);
    lo->addWidget(txtObservacao);
    principal->addLayout(lo);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    btnGravarPreferencia = ui::botao("btnGravarPreferencia", "&Gravar", this);
    btnSairPreferencia = ui::botao("btnSairPreferencia", "&Sair", this);
    botoes->addWidget(btnGravarPreferencia);
    botoes->addWidget(btnSairPreferencia);
    principal->addLayout(botoes);
    principal->addStretch();
    // On a short screen the fields scroll; the tab's buttons stay in view.
    ui::rolarAcimaDosBotoes(this, btnGravarPreferencia);
}

void PainelPreferencias::ligarSinais()
{
    // Seller and carrier share one wiring and differ in the class code, used by both the list and
    // the CPF/CNPJ search, and in the flag for including units, which is set for the carrier
    // alone.
    ligarPessoa(cmbVendedor, txtCpfCnpjVendedor, lblCpfCnpjVendedor, btnBuscarVendedor, btnLimparVendedor,
                QStringLiteral("2"), false);
    ligarPessoa(cmbTransportador, txtCpfCnpjTransportador, lblCpfCnpjTransportador, btnBuscarTransportador,
                btnLimparTransportador, QStringLiteral("6"), true);

    connect(cmbTipoPagamento, &ui::Combo::abrindoLista, this, [this] {
        // A condition belongs to its payment type: choosing the type again starts it over.
        esquecer(cmbCondicaoPagamento);
        gfMontarComboFixa(cmbTipoPagamento, lblTipoPagamento, QStringLiteral("TipoLancamento"),
                          QStringLiteral("TipoLancamentoID"), QStringLiteral("Descricao"), false, {}, false);
    });
    connect(btnLimparTipoPagamento, &QPushButton::clicked, this, [this] {
        esquecer(cmbTipoPagamento);
        // The condition goes with the type: kept, it would be saved without the payment type it
        // was chosen under.
        esquecer(cmbCondicaoPagamento);
        cmbTipoPagamento->setFocus();
    });

    connect(cmbCondicaoPagamento, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        // Conditions are listed by payment type, so nothing is listed until a type is selected.
        // Opening this list does not call esquecer, unlike the price table's, so this handler does
        // not itself drop the held condition.
        if (cmbTipoPagamento->indice() < 0) return;
        gfMontarComboCondicaoPagamento(cmbCondicaoPagamento, lblCondicaoPagamento,
                                       cmbTipoPagamento->dadoSelecionado(), true);
    });
    connect(btnLimparCondicaoPagamento, &QPushButton::clicked, this, [this] {
        esquecer(cmbCondicaoPagamento);
        cmbCondicaoPagamento->setFocus();
    });

    connect(cmbTabelaPreco, &ui::Combo::abrindoLista, this, [this] {
        esquecer(cmbTabelaPreco);
        gfMontarComboFixa(cmbTabelaPreco, lblTabelaPreco, QStringLiteral("GrupoTabelaPreco"),
                          QStringLiteral("GrupoTabelaPrecoID"), QStringLiteral("Descricao"), false, {}, false);
    });
    for (ui::Combo* c : {cmbCondicaoPagamento, cmbTabelaPreco})
        connect(c, &ui::Combo::clique, this, [c] {
            // The held id is reset before anything else. While the user moves through the rows
            // with the arrow keys the handler stops there, so a row merely passed over is not
            // held; a real choice stores its id and sends Tab to move to the next field.
            c->definirTag(0L);
            if (ui::Combo::navegandoComSetas() || c->indice() < 0) return;
            c->definirTag(c->dadoSelecionado());
            gfEnviarTecla(ui::tecla::Tab, true);
        });

    for (QWidget* w : std::initializer_list<QWidget*>{cmbTipoPagamento, txtDescontoPadrao, txtDescontoPadraoBaseICMS,
                                                      txtDescontoPadraoBaseIPI})
        ui::aoDigitar(w, [this](int& c) { gfAcionarBotao(btnGravarPreferencia, c); });
    for (QWidget* w : std::initializer_list<QWidget*>{
             cmbVendedor, txtCpfCnpjVendedor, cmbTransportador, txtCpfCnpjTransportador, cmbTipoPagamento,
             cmbCondicaoPagamento, cmbTabelaPreco, txtDescontoPadrao, txtDescontoPadraoBaseICMS,
             txtDescontoPadraoBaseIPI, txtObservacao})
        ui::selecionarAoFocar(w);

    connect(btnProdutosLote, &QPushButton::clicked, this, [this] { abrirDescontoPorProduto(kProdutosEmLote); });
    connect(btnProdutoIndividual, &QPushButton::clicked, this,
            [this] { abrirDescontoPorProduto(kProdutoIndividual); });
    connect(btnDescontoBaseICMS, &QPushButton::clicked, this,
            [this] { abrirDescontoPorProduto(kBaseICMSPorProduto); });
    connect(btnDescontoBaseIPI, &QPushButton::clicked, this, [this] { abrirDescontoPorProduto(kBaseIPIPorProduto); });
    connect(btnGravarPreferencia, &QPushButton::clicked, this, &PainelPreferencias::msGravarPreferencia);
    connect(btnSairPreferencia, &QPushButton::clicked, this, [this] {
        // Closing is left to the owner of the page; without a callback the button has no effect.
        if (contexto_.sair) contexto_.sair();
    });
}

// Connects a person combo, its CPF/CNPJ box and its two buttons so that either way of choosing
// ends with the id in the combo's tag. The handlers run long after this call returns, so they
// capture the pointers and the class string by value.
void PainelPreferencias::ligarPessoa(ui::Combo* c, QLineEdit* cpfCnpj, QLabel* rotuloCpfCnpj, QPushButton* buscar,
                                     QPushButton* limpar, const QString& psClasses, bool pbIncluirUnidades)
{
    // The label is picked by comparing with cmbVendedor, so the controls must already be built,
    // and a combo other than the seller's gets the carrier's label. A third person field would
    // need its own case here.
    QLabel* rotuloCombo = c == cmbVendedor ? lblVendedor : lblTransportador;
    connect(c, &ui::Combo::abrindoLista, this, [c, rotuloCombo, psClasses, pbIncluirUnidades] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPessoa(c, rotuloCombo, psClasses, pbIncluirUnidades, false, false);
    });
    connect(c, &ui::Combo::clique, this, [c, cpfCnpj] {
        // Same rule as for condition and price table: the id is cleared first and held again only
        // for a real choice, not for rows passed with the arrow keys.
        c->definirTag(0L);
        if (ui::Combo::navegandoComSetas() || c->indice() < 0) return;
        c->definirTag(c->dadoSelecionado());
        // The document number follows the chosen person, so name and number on the row describe
        // the same party.
        cpfCnpj->setText(gfPegarCpfCnpjPessoa(c->dadoSelecionado()));
        gfEnviarTecla(ui::tecla::Tab, true);
    });
    connect(buscar, &QPushButton::clicked, this, [c, cpfCnpj, rotuloCpfCnpj, psClasses] {
        // Checked silently: the status bar says what is wrong.
        if (!gfConsistirCampoObrigatorio(cpfCnpj, rotuloCpfCnpj, 0) || !gfConsistirCampoNumericoOpcional(cpfCnpj, rotuloCpfCnpj, 0))
            return;
        // The search gets the combo as well, so that a match can be put into it; focus then moves
        // on as it does after a choice from the list.
        if (gfLocalizarPessoaCpfCnpj(cpfCnpj->text(), cpfCnpj, rotuloCpfCnpj, c, psClasses))
            gfEnviarTecla(ui::tecla::Tab, true);
        else
            c->setEditText(QString()); // no name may stay beside an id that is no longer held
    });
    ui::enterPressiona(cpfCnpj, buscar);
    connect(limpar, &QPushButton::clicked, this, [c, cpfCnpj] {
        // Name, held id and document number are cleared together, so that no part of the former
        // person is left on the row.
        esquecer(c);
        cpfCnpj->clear();
        c->setFocus();
    });
}

// Shows a stored person from the id alone. An id of 0 empties both the combo and the document box,
// with no lookup made.
void PainelPreferencias::mostrarPessoa(ui::Combo* c, QLineEdit* cpfCnpj, long plPessoaID)
{
    segurarPainelPreferencias(c, plPessoaID, QStringLiteral("Pessoa"), QStringLiteral("Nome"),
                              QStringLiteral("PessoaID"));
    cpfCnpj->setText(plPessoaID == 0 ? QString() : gfPegarCpfCnpjPessoa(plPessoaID));
}

// Resets the form to "nothing chosen": esquecer also drops the ids held in the tags, so a save
// after this would carry 0 for them. The save button's state is not touched; carregar sets it.
void PainelPreferencias::limpar()
{
    for (ui::Combo* c : {cmbTipoPagamento, cmbCondicaoPagamento, cmbTabelaPreco, cmbVendedor, cmbTransportador})
        esquecer(c);
    txtCpfCnpjVendedor->clear();
    txtCpfCnpjTransportador->clear();
    for (ui::CaixaMascara* t : {txtDescontoPadrao, txtDescontoPadraoBaseICMS, txtDescontoPadraoBaseIPI})
        t->definirTexto(kPercentualVazio);
    txtObservacao->clear();
}

void PainelPreferencias::carregar()
{
    // Clearing comes first because the early returns below leave fields unset, and those would
    // otherwise go on showing the previous party.
    limpar();
    // The party is asked for at each load, not stored here, so the panel follows whichever one the
    // owner currently holds. A missing callback counts as no party.
    const long id = contexto_.pessoa ? contexto_.pessoa() : 0;
    if (id == 0) {
        habilitarGravar(false);
        return;
    }
    const pessoas::PreferenciasPessoa p = pessoas::lerPreferencias(id);
    // Saving is allowed only for a party that has a profile. The note is shown before that test,
    // so a party without one displays its note while the other fields stay cleared and the button
    // disabled.
    habilitarGravar(p.temPerfil);
    txtObservacao->setText(p.observacao);
    if (!p.temPerfil) return;
    txtDescontoPadrao->definirTexto(gfFormatarNumeroBrasil(p.descontoPadrao, 2));
    txtDescontoPadraoBaseICMS->definirTexto(gfFormatarNumeroBrasil(p.descontoPadraoBaseICMS, 2));
    txtDescontoPadraoBaseIPI->definirTexto(gfFormatarNumeroBrasil(p.descontoPadraoBaseIPI, 2));
    // The payment type is loaded as a selected row, not just held in the tag, because both the
    // condition list and the save read it from the selection.
    gfCarregarComboRegistro(cmbTipoPagamento, lblTipoPagamento, QStringLiteral("TipoLancamento"),
                            QStringLiteral("TipoLancamentoID"), QStringLiteral("Descricao"), p.tipoLancamentoID);
    // Condition and price table are held by id with their description as text; their lists are
    // fetched when the user opens them.
    segurarPainelPreferencias(cmbCondicaoPagamento, p.condicaoPagamentoID, QStringLiteral("CondicaoPagamento"),
                              QStringLiteral("Descricao"), QStringLiteral("CondicaoPagamentoID"));
    segurarPainelPreferencias(cmbTabelaPreco, p.grupoTabelaPrecoID, QStringLiteral("GrupoTabelaPreco"),
                              QStringLiteral("Descricao"), QStringLiteral("GrupoTabelaPrecoID"));
    mostrarPessoa(cmbVendedor, txtCpfCnpjVendedor, p.vendedorID);
    mostrarPessoa(cmbTransportador, txtCpfCnpjTransportador, p.transportadorID);
}

void PainelPreferencias::habilitarGravar(bool habilitar) { btnGravarPreferencia->setEnabled(habilitar); }

bool PainelPreferencias::mfConsistirPreferencia()
{
    const std::pair<ui::CaixaMascara*, QLabel*> campos[] = {{txtDescontoPadrao, lblDescontoPadrao},
                                                            {txtDescontoPadraoBaseICMS, lblDescontoPadraoBaseICMS},
                                                            {txtDescontoPadraoBaseIPI, lblDescontoPadraoBaseIPI}};
    // Each percentage must be filled and numeric. The || tries the required check first and the
    // loop ends at the first failure, so one problem is reported at a time. Combos and note are
    // not checked: an unchosen combo is saved as 0.
    for (const auto& [campo, rotuloCampo] : campos)
        if (!gfConsistirCampoObrigatorio(campo, rotuloCampo, giNivelExperiencia) || !gfConsistirCampoNumericoOpcional(campo, rotuloCampo, giNivelExperiencia))
            return false;
    return true;
}

// Runs in a fixed order: party, field checks, confirmation, write. The checks come before the
// question so that the user is not asked to confirm values that would then be refused.
void PainelPreferencias::msGravarPreferencia()
{
    // A profile save without a held party would write nowhere.
    const long id = contexto_.pessoa ? contexto_.pessoa() : 0;
    if (id == 0) return;
    ui::CursorOcupado cursor;
    if (!mfConsistirPreferencia()) return;
    if (ui::dialogos().mensagem(QStringLiteral("Confirma a gravação ?"), ui::Botoes::SimNao, ui::Icone::Pergunta,
                                gsUsuario)
        != ui::Resposta::Sim)
        return;
    // The record is built afresh from the screen and not from what carregar read, so a preference
    // added to the structure must also be filled in here or it is saved with its default value.
    pessoas::PreferenciasPessoa p;
    p.transportadorID = idSegurado(cmbTransportador);
    p.vendedorID = idSegurado(cmbVendedor);
    p.condicaoPagamentoID = idSegurado(cmbCondicaoPagamento);
    p.grupoTabelaPrecoID = idSegurado(cmbTabelaPreco);
    // This id comes from the selected row while the four above come from tags; reading the tag
    // here would miss it, as no handler of this combo stores one.
    p.tipoLancamentoID = cmbTipoPagamento->dadoSelecionado();
    p.descontoPadrao = lerPercentual(txtDescontoPadrao);
    p.descontoPadraoBaseICMS = lerPercentual(txtDescontoPadraoBaseICMS);
    p.descontoPadraoBaseIPI = lerPercentual(txtDescontoPadraoBaseIPI);
    p.observacao = txtObservacao->text();
    // Without a permission callback the write is given 0 as the permission. The outcome, good or
    // bad, is shown over this panel, and the form is not reloaded afterwards.
    comum::mostrarResultado(pessoas::gravarPreferencias(id, p, contexto_.permissao ? contexto_.permissao() : qint16(0)),
                            this);
    cmbTipoPagamento->setFocus();
}

// Shared by the four discount buttons, each giving its window and table.
void PainelPreferencias::abrirDescontoPorProduto(const DescontoPorProduto& d)
{
    const QString janela = QString::fromLatin1(d.janela);
    const long id = contexto_.pessoa ? contexto_.pessoa() : 0;
    // The discounts belong to a party, so nothing opens without one, nor when the window is not
    // registered in this program.
    if (id == 0 || !ui::janelaRegistrada(janela)) return;
    // The id and the table name are the two parameters handed over. With kBaseIPIPorProduto and
    // party 15 this opens frmDesPr with 15 and DescontoClienteProdutoBaseIPI.
    comum::abrirModal(janela, {.glParametro1 = id, .gsParametro1 = QString::fromLatin1(d.tabela)});
}

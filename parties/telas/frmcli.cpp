/*
 * Builds and drives one window that keeps either the register of parties or, when the mode is
 * "CONF", the operating units. The constructor creates and wires the controls, aoCarregar fixes
 * the mode and clears the form, and aoAtivar loads the party whose id was left in glParametro1.
 * Each search ends in msMontar, which reads one record by id, code or document, fills the header
 * and general tab, then has the other tabs load. pessoaID_ holds the loaded party, with 0 for
 * none. alteracoes_ tracks the user's edits, so code that fills the form must end with esquecer(),
 * as msLimpar and msMontar do.
 */
#include "parties/telas/frmcli.h"

#include "common/telas/abertura.h"
#include "common/telas/alteracoes.h"
#include "parties/telas/frmBCli.h"
#include "parties/telas/grupo_enderecos.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/opcoes.h"
#include "common/rodape.h"
#include "common/telas/tela.h"
#include "parties/limite_credito.h"
#include "parties/pessoa.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/geometria.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teclado.h"
#include "platform/ui/janelas.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Access number that telaAcesso answers with in unit mode, in place of the form's own.
constexpr long kTelaUnidade = 186;

// Fills a whole document with zeros: 14 digits for a CNPJ, 11 for a CPF.
QString zeros(bool juridica) { return juridica ? QStringLiteral("00000000000000") : QStringLiteral("00000000000"); }
} // namespace

// The control pointers have no initialisers in the class, so nothing may touch the form's fields
// before this has run. The tabs are completed and the signals connected once the controls exist,
// and the edit watcher comes last because it is handed the finished header and general page.
frmcli::frmcli(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmcli"));
    setWindowTitle(QStringLiteral("Clientes / Fornecedores"));
    auto* principal = new QVBoxLayout(this);
    auto* fraCabecalho = ui::criar<QWidget>("fraCabecalho", this);
    auto* cabecalho = new QGridLayout(fraCabecalho);
    cabecalho->setContentsMargins(0, 0, 0, 0);
    // No button group is needed: sibling radio buttons exclude each other in Qt. Both must keep
    // the same parent for that to hold.
    optJuridica = ui::criar<QRadioButton>("optJuridica", this);
    optJuridica->setText(QStringLiteral("Jurídica"));
    optFisica = ui::criar<QRadioButton>("optFisica", this);
    optFisica->setText(QStringLiteral("Física"));
    lblCodigo = ui::rotulo("lblCodigo", "Código", this);
    txtCodigo = ui::criar<QLineEdit>("txtCodigo", this);
    txtCodigo->setMaxLength(15);
    btnBuscarCodigo = ui::criar<QPushButton>("btnBuscarCodigo", this);
    btnBuscarCodigo->setText(QStringLiteral("..."));
    lblNome = ui::rotulo("lblNome", "Razão", this);
    cmbNome = new ui::Combo(this);
    cmbNome->setObjectName(QStringLiteral("cmbNome"));
    lblCpfCnpj = ui::rotulo("lblCpfCnpj", "C.N.P.J.", this);
    // Created without a mask, since the mask depends on the party type; aplicarTipoPessoa sets it.
    txtCpfCnpj = new ui::CaixaMascara(this);
    txtCpfCnpj->setObjectName(QStringLiteral("txtCpfCnpj"));
    btnBuscarCpfCnpj = ui::criar<QPushButton>("btnBuscarCpfCnpj", this);
    btnBuscarCpfCnpj->setText(QStringLiteral("..."));
    btnPesquisar = ui::criar<QPushButton>("btnPesquisar", this);
    btnPesquisar->setText(QStringLiteral("?"));
    // The controls were created as children of the form; adding them to this layout moves them
    // under fraCabecalho, the one widget later given to the watcher for the whole header.
    cabecalho->addWidget(optJuridica, 0, 0);
    cabecalho->addWidget(optFisica, 0, 1);
    cabecalho->addWidget(lblCodigo, 0, 2);
    cabecalho->addWidget(txtCodigo, 0, 3);
    cabecalho->addWidget(btnBuscarCodigo, 0, 4);
    cabecalho->addWidget(lblNome, 1, 0);
    cabecalho->addWidget(cmbNome, 1, 1, 1, 4);
    cabecalho->addWidget(lblCpfCnpj, 2, 0);
    cabecalho->addWidget(txtCpfCnpj, 2, 1);
    cabecalho->addWidget(btnBuscarCpfCnpj, 2, 2);
    cabecalho->addWidget(btnPesquisar, 2, 3);
    principal->addWidget(fraCabecalho);

    lblTitulo = ui::criar<QLabel>("lblTitulo", this);
    principal->addWidget(lblTitulo);
    tabCadastro = ui::criar<QTabWidget>("tabCadastro", this);
    auto* geral = new QWidget;
    // Only the first title gets the geral page, because the count is still 0 then; the others get
    // empty pages. The order matters: habilitarAbas relies on index 1 being the residential
    // address.
    for (const char* t : {"Dados Gerais", "End. Residencial", "End. Comercial", "End. Cobrança", "End. Entrega",
                          "Preferências"})
        tabCadastro->addTab(tabCadastro->count() == 0 ? geral : new QWidget, QString::fromUtf8(t));
    auto* g = new QGridLayout(geral);
    auto* classes = new QGroupBox(QStringLiteral("Classe / Tipo de Cadastro"), geral);
    auto* lc = new QHBoxLayout(classes);
    chkCliente = ui::criar<QCheckBox>("chkCliente", classes);
    chkCliente->setText(QStringLiteral("Cliente"));
    chkFornecedor = ui::criar<QCheckBox>("chkFornecedor", classes);
    chkFornecedor->setText(QStringLiteral("Fornecedor"));
    chkTransportador = ui::criar<QCheckBox>("chkTransportador", classes);
    chkTransportador->setText(QStringLiteral("Transportador"));
    chkContato = ui::criar<QCheckBox>("chkContato", classes);
    chkContato->setText(QStringLiteral("Contato"));
    for (QCheckBox* c : {chkCliente, chkFornecedor, chkTransportador, chkContato}) lc->addWidget(c);
    auto* especial = new QGroupBox(QStringLiteral("Situação Especial"), geral);
    auto* le = new QHBoxLayout(especial);
    chkEstrangeiro = ui::criar<QCheckBox>("chkEstrangeiro", especial);
    chkEstrangeiro->setText(QStringLiteral("Estrangeiro"));
    chkInativo = ui::criar<QCheckBox>("chkInativo", especial);
    chkInativo->setText(QStringLiteral("Inativo"));
    le->addWidget(chkEstrangeiro);
    le->addWidget(chkInativo);
    g->addWidget(classes, 0, 0, 1, 2);
    g->addWidget(especial, 0, 2, 1, 2);

    auto* dados = new QGroupBox(QStringLiteral("Dados Complementares"), geral);
    auto* ld = new QGridLayout(dados);
    lblFantasia = ui::rotulo("lblFantasia", "Fantasia", dados);
    cmbFantasia = new ui::Combo(dados);
    cmbFantasia->setObjectName(QStringLiteral("cmbFantasia"));
    lblIeRg = ui::rotulo("lblIeRg", "I.E.", dados);
    txtIeRg = ui::criar<QLineEdit>("txtIeRg", dados);
    lblCcm = ui::rotulo("lblCcm", "I.Munic.", dados);
    txtCcm = ui::criar<QLineEdit>("txtCcm", dados);
    lblAtividade = ui::rotulo("lblAtividade", "Atividade", dados);
    cmbAtividade = new ui::Combo(dados, false);
    cmbAtividade->setObjectName(QStringLiteral("cmbAtividade"));
    btnAtividade = ui::criar<QPushButton>("btnAtividade", dados);
    btnAtividade->setText(QStringLiteral("..."));
    lblContato = ui::rotulo("lblContato", "Contato", dados);
    txtContato = ui::criar<QLineEdit>("txtContato", dados);
    txtEmail = ui::criar<QLineEdit>("txtEmail", dados);
    txtSite = ui::criar<QLineEdit>("txtSite", dados);
    txtDataCadastro = new ui::CaixaMascara(QLatin1String(ui::mascara::Data), dados);
    txtDataCadastro->setObjectName(QStringLiteral("txtDataCadastro"));
    lblCentroCusto = ui::rotulo("lblCentroCusto", "Centro Custo", dados);
    cmbCentroCusto = new ui::Combo(dados, false);
    cmbCentroCusto->setObjectName(QStringLiteral("cmbCentroCusto"));
    txtANTT = ui::criar<QLineEdit>("txtANTT", dados);
    txtSuframa = ui::criar<QLineEdit>("txtSuframa", dados);
    lblRegime = ui::rotulo("lblRegime", "Regime Tributário", dados);
    cmbRegime = new ui::Combo(dados, false);
    cmbRegime->setObjectName(QStringLiteral("cmbRegime"));
    txtCodigoEstrangeiro = ui::criar<QLineEdit>("txtCodigoEstrangeiro", dados);
    int linha = 0;
    // Puts a label and its control on the current row and then moves on, so linha always points to
    // the next free row.
    auto par = [&](QWidget* l, QWidget* w) {
        ld->addWidget(l, linha, 0);
        ld->addWidget(w, linha++, 1);
    };
    par(lblFantasia, cmbFantasia);
    par(lblIeRg, txtIeRg);
    par(lblCcm, txtCcm);
    par(lblAtividade, cmbAtividade);
    // The row counter has already moved on, hence the minus one: the activity pair is the fourth,
    // placed on row 3, and linha is now 4.
    ld->addWidget(btnAtividade, linha - 1, 2);
    par(lblContato, txtContato);
    par(ui::rotulo("lblEmail", "E-mail", dados), txtEmail);
    par(ui::rotulo("lblSite", "Site", dados), txtSite);
    par(ui::rotulo("lblDataCadastro", "Data Cadastro", dados), txtDataCadastro);
    par(lblCentroCusto, cmbCentroCusto);
    par(ui::rotulo("lblANTT", "ANTT", dados), txtANTT);
    par(ui::rotulo("lblSuframa", "Suframa", dados), txtSuframa);
    par(lblRegime, cmbRegime);
    par(ui::rotulo("lblCodigoEstrangeiro", "ID Estrangeiro", dados), txtCodigoEstrangeiro);
    g->addWidget(dados, 1, 0, 1, 4);
    // Each page scrolls on its own on a short screen; a page's buttons, and the
    // window's below the tabs, stay in view.
    geral->setObjectName(QStringLiteral("fraDadosGerais"));
    ui::rolarAcimaDosBotoes(geral);
    principal->addWidget(tabCadastro, 1);

    auto* botoes = new QHBoxLayout;
    // Takes the pointer by reference so that the member itself is set. The ampersand in each text
    // marks the Alt shortcut letter.
    auto botao = [&](QPushButton*& b, const char* nome, const char* texto) {
        b = ui::botao(nome, QString::fromUtf8(texto), this);
        botoes->addWidget(b);
    };
    botao(btnGravar, "btnGravar", "&Gravar");
    botao(btnExcluir, "btnExcluir", "&Excluir");
    botao(btnLimpar, "btnLimpar", "&Limpar");
    botao(btnSair, "btnSair", "&Sair");
    botao(btnCredito, "btnCredito", "&Crédito");
    botao(btnCadNet, "btnCadNet", "&Cad-Net");
    principal->addLayout(botoes);
    montarAbas();

    ligarControles();
    alteracoes_ = new comum::VigiaAlteracoes(this);
    // Choosing a name from the list loads that party; only typing one is an edit.
    alteracoes_->soDigitacao(cmbNome);
    alteracoes_->soDigitacao(cmbFantasia);
    // The address tabs are not covered by this watcher; enderecos keeps its own changed flag, and
    // aoConsultarDescarga asks both.
    alteracoes_->vigiar(fraCabecalho);
    alteracoes_->vigiar(geral);
}

// What the header's and the general tab's controls do.
void frmcli::ligarControles()
{
    // clicked comes only from a click, not from setChecked. Code that sets the type itself, such
    // as msLimpar and msMontar, must therefore call aplicarTipoPessoa afterwards.
    connect(optJuridica, &QRadioButton::clicked, this, &frmcli::aplicarTipoPessoa);
    connect(optFisica, &QRadioButton::clicked, this, &frmcli::aplicarTipoPessoa);
    // The foreign id is emptied whichever way the box goes. An empty document is filled with zeros
    // of the right length for the type, while one already typed is kept.
    connect(chkEstrangeiro, &QCheckBox::clicked, this, [this] {
        txtCodigoEstrangeiro->clear();
        if (txtCpfCnpj->vazia()) txtCpfCnpj->definirTexto(zeros(optJuridica->isChecked()));
        txtCodigoEstrangeiro->setEnabled(chkEstrangeiro->isChecked());
    });
    // Unticking discards the ANTT number, and ticking again does not bring it back.
    connect(chkTransportador, &QCheckBox::clicked, this, [this] {
        txtANTT->clear();
        txtANTT->setEnabled(chkTransportador->isChecked());
    });
    // Id 0 and an empty document leave the code as the only search key.
    connect(btnBuscarCodigo, &QPushButton::clicked, this, [this] {
        if (gfConsistirCampoObrigatorio(txtCodigo, lblCodigo, giNivelExperiencia)) msMontar(0, txtCodigo->text(), {});
    });
    connect(btnBuscarCpfCnpj, &QPushButton::clicked, this, [this] {
        // The numeric check runs only when the field has passed as filled in. Either failure
        // returns to the field without searching, so the form keeps what it shows.
        const bool ok = gfConsistirCampoObrigatorio(txtCpfCnpj, lblCpfCnpj, giNivelExperiencia) && gfConsistirCampoNumericoOpcional(txtCpfCnpj, lblCpfCnpj, giNivelExperiencia);
        if (!ok) {
            txtCpfCnpj->setFocus();
            return;
        }
        msMontar(0, {}, txtCpfCnpj->textoSemMascara());
    });
    ui::aoTeclar(txtCodigo, [this](int& c, Qt::KeyboardModifiers) {
        // click() does nothing on a disabled button, so F5 is also without effect in unit mode,
        // where aplicarModo disables this search.
        if (c == ui::tecla::F5) btnBuscarCodigo->click();
    });
    ui::aoTeclar(txtCpfCnpj, [this](int& c, Qt::KeyboardModifiers) {
        if (c == ui::tecla::F5) btnBuscarCpfCnpj->click();
    });
    // Enter after the CPF/CNPJ looks the party (or the company) up, as its button does.
    ui::aoDigitar(txtCpfCnpj, [this](int& c) { gfAcionarBotao(btnBuscarCpfCnpj, c); });
    // txtCpfCnpj is missing here because its key handler already goes to the search button. The
    // two name combos are bound further down, where the mode is checked too.
    for (QWidget* w : std::initializer_list<QWidget*>{txtCodigo, optJuridica, optFisica, chkCliente,
                                                      chkFornecedor, chkTransportador, cmbAtividade, cmbCentroCusto,
                                                      txtIeRg, txtCcm, txtContato, txtEmail, txtSite, txtANTT,
                                                      txtDataCadastro})
        ui::aoDigitar(w, [this](int& c) { gfAcionarBotao(btnGravar, c); });
    for (QWidget* w : std::initializer_list<QWidget*>{txtCodigo, cmbNome, txtCpfCnpj, cmbFantasia, txtIeRg, txtCcm,
                                                      cmbAtividade, txtContato, txtEmail, txtSite, txtDataCadastro,
                                                      cmbCentroCusto, txtANTT, txtSuframa, cmbRegime,
                                                      txtCodigoEstrangeiro})
        ui::selecionarAoFocar(w);
    // The names are fetched as the list opens, so each opening reflects the current mode.
    connect(cmbNome, &ui::Combo::abrindoLista, this, [this] { montarComboNomes(cmbNome, false); });
    connect(cmbFantasia, &ui::Combo::abrindoLista, this, [this] { montarComboNomes(cmbFantasia, true); });
    for (ui::Combo* c : {cmbNome, cmbFantasia}) {
        connect(c, &ui::Combo::clique, this, [this, c] {
            // Moving through the list with the arrow keys must not load a party at every step; F5
            // below loads the one reached. A negative index means that nothing is selected and
            // there is no id to load.
            if (ui::Combo::navegandoComSetas() || c->indice() < 0) return;
            msMontar(c->dadoSelecionado(), {}, {});
        });
        ui::aoTeclar(c, [this, c](int& k, Qt::KeyboardModifiers) {
            if (k == ui::tecla::F5 && c->indice() >= 0) msMontar(c->dadoSelecionado(), {}, {});
        });
        ui::aoDigitar(c, [this](int& k) {
            // In unit mode a key typed in the name fields does not trigger saving.
            if (!modoUnidade()) gfAcionarBotao(btnGravar, k);
        });
    }
    // The same combo lists commercial activities for a company and marital statuses for a person.
    // Ids from one table mean nothing in the other, so a change of type has to empty and refill
    // it.
    connect(cmbAtividade, &ui::Combo::abrindoLista, this, [this] {
        if (optJuridica->isChecked())
            gfMontarComboFixa(cmbAtividade, lblAtividade, QStringLiteral("AtividadeComercial"),
                              QStringLiteral("AtividadeComercialID"), QStringLiteral("Descricao"), false, {}, false);
        else
            gfMontarComboFixa(cmbAtividade, lblAtividade, QStringLiteral("EstadoCivil"),
                              QStringLiteral("EstadoCivilID"), QStringLiteral("Descricao"), false, {}, false);
    });
    connect(btnAtividade, &QPushButton::clicked, this, [this] {
        // The register that opens matches the table the combo is showing; when no window is
        // created, nothing happens.
        if (ui::Formulario* f =
                ui::criarJanela(optJuridica->isChecked() ? QStringLiteral("frmativi") : QStringLiteral("frmEstCi")))
            f->mostrar();
    });
    connect(cmbCentroCusto, &ui::Combo::abrindoLista, this, [this] {
        gfMontarComboFixa(cmbCentroCusto, lblCentroCusto, QStringLiteral("CentroCusto"),
                          QStringLiteral("CentroCustoID"), QStringLiteral("Descricao"), false, {}, false);
    });
    connect(btnPesquisar, &QPushButton::clicked, this, &frmcli::pesquisarDialogo);
    connect(btnGravar, &QPushButton::clicked, this, &frmcli::msGravar);
    connect(btnExcluir, &QPushButton::clicked, this, &frmcli::msExcluir);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        // Focus is set again here because msLimpar runs aplicarTipoPessoa while the document may
        // still be disabled from the last load, which sends the focus to the code. By now the
        // field is enabled.
        txtCpfCnpj->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    connect(btnCadNet, &QPushButton::clicked, this, &frmcli::abrirCadNet);
    connect(btnCredito, &QPushButton::clicked, this, &frmcli::abrirCredito);
}

void frmcli::aoCarregar()
{
    // Copied from the shared global because modoUnidade is asked throughout the window's life. It
    // must come before aplicarModo and msLimpar, which both depend on it; any value but "CONF"
    // means the register.
    modo_ = gsParametro1;
    gfCentralizarFormulario(this);
    aplicarModo();
    msLimpar();
}

void frmcli::aplicarModo()
{
    const bool unidade = modoUnidade();
    setWindowTitle(unidade ? QStringLiteral("Configuração dos Dados da Empresa (Unidade Operacional)")
                           : QStringLiteral("Clientes / Fornecedores"));
    lblTitulo->setText(unidade ? QStringLiteral("Manutenção do Cadastro da Empresa (Unidade Operacional)")
                               : QStringLiteral("Manutenção do Cadastro de Cliente, Fornecedor e Transportador"));
    // Each mode disables the other mode's menu entry while the window is open; aoDescarregar
    // enables both again.
    if (unidade) {
        ui::servicos().habilitarMenu(QStringLiteral("mnuCliente"), false);
        ui::servicos().habilitarBotao(1, false);
    } else {
        ui::servicos().habilitarMenu(QStringLiteral("mnuConfDado"), false);
    }
    // A unit is a legal entity and is neither a client nor a contact.
    optFisica->setEnabled(!unidade);
    chkCliente->setEnabled(!unidade);
    chkContato->setEnabled(!unidade);
    btnBuscarCodigo->setEnabled(!unidade);
    if (unidade) habilitarExcluirEnderecos(false);
}

// Before aoCarregar has run, modo_ is empty and this gives the base class's number.
long frmcli::telaAcesso() const { return modoUnidade() ? kTelaUnidade : ui::Formulario::telaAcesso(); }

void frmcli::aoAtivar()
{
    // The regimes must be in the combo before msMontar, which selects one by its position.
    montarRegimes();
    if (glParametro1 > 0) msMontar(glParametro1, {}, {});
    // Cleared so that the next activation does not load the same party again over what the user
    // has typed since.
    glParametro1 = 0;
}

bool frmcli::aoConsultarDescarga(ui::MotivoDescarga motivo)
{
    // A system or task manager shutdown is not held up by a question, and with saving disabled
    // there would be nothing to offer.
    if (motivo == ui::MotivoDescarga::Sistema || motivo == ui::MotivoDescarga::Tarefas || !btnGravar->isEnabled())
        return true;
    // The address tabs' edits are lost with the window as much as the general tab's.
    return comum::gfLiberarSaidaComAlteracoes(alteracoes_->alterado() || enderecos->alterado(), [this] {
        // Raised only around this call and lowered right after, so a save from the button never
        // sees it set here.
        gravarSemConfirmar_ = true;
        msGravar();
        gravarSemConfirmar_ = false;
        // msGravar returns nothing, so success is read from the two change flags: if either still
        // reports edits, the save is taken as not done.
        return !alteracoes_->alterado() && !enderecos->alterado();
    });
}

bool frmcli::aoDescarregar()
{
    // Restores everything aplicarModo may have disabled, without looking at the mode; enabling an
    // entry that was never disabled does no harm.
    ui::servicos().habilitarMenu(QStringLiteral("mnuCliente"), true);
    ui::servicos().habilitarMenu(QStringLiteral("mnuConfDado"), true);
    ui::servicos().habilitarBotao(1, true);
    // The lookup may find no such window, and one that is hidden is left as it is.
    if (ui::Formulario* crm = ui::formularioPorNome(QStringLiteral("frmCRMCli")); crm && crm->isVisible())
        crm->setEnabled(true);
    return true;
}

void frmcli::montarRegimes()
{
    // Rebuilt on every activation; the choice made before survives it, so that
    // coming back from another window (the search dialog, the credit screen)
    // does not lose it.
    const long anterior = cmbRegime->dadoSelecionado();
    gfMontarComboRegimeTributario(cmbRegime);
    // Regime ids are taken as positions counted from 1: regime 3 is index 2. A value of 0 or less
    // leaves the combo with no selection. msMontar uses the same rule.
    cmbRegime->definirIndice(anterior > 0 ? int(anterior) - 1 : -1);
}

void frmcli::montarComboNomes(ui::Combo* poCombo, bool pbFantasia)
{
    // The last key belongs to the Combo class as a whole and not to poCombo, so it is reset
    // whichever combo is opening.
    ui::Combo::definirUltimaTecla(0);
    // Register mode lists every party but the units, inactive ones included;
    // unit mode lists only the units.
    const bool unidade = modoUnidade();
    if (pbFantasia)
        gfMontarComboPessoaFantasia(poCombo, lblFantasia, QStringLiteral("1,4,6"), unidade, unidade, false);
    else
        gfMontarComboPessoa(poCombo, lblNome, QStringLiteral("1,4,6,12"), unidade, unidade, false);
}

// Adapts labels, mask and fields to the type now selected, so the radio button must be set first.
// It also erases data: the activity always, and for a person the trade name, CCM and contact too.
// A caller that loads a record has to fill those fields after this call.
void frmcli::aplicarTipoPessoa()
{
    const bool juridica = optJuridica->isChecked();
    lblIeRg->setText(juridica ? QStringLiteral("I.E.") : QStringLiteral("R.G."));
    lblCpfCnpj->setText(juridica ? QStringLiteral("C.N.P.J.") : QStringLiteral("C.P.F."));
    lblNome->setText(juridica ? QStringLiteral("Razão") : QStringLiteral("Nome"));
    lblFantasia->setText(juridica ? QStringLiteral("Fantasia") : QStringLiteral("Apelido"));
    lblAtividade->setText(juridica ? QStringLiteral("Atividade") : QStringLiteral("Est. Civil"));
    if (!juridica) {
        cmbFantasia->setEditText(QString());
        txtCcm->clear();
        txtContato->clear();
    }
    txtCcm->setEnabled(juridica);
    txtContato->setEnabled(juridica);
    // The bare digits are taken out before the mask changes and put back under the new one, so
    // switching the type does not lose what was typed.
    const QString digitos = txtCpfCnpj->textoSemMascara();
    txtCpfCnpj->definirMascara(QLatin1String(juridica ? ui::mascara::Cnpj : ui::mascara::Cpf));
    txtCpfCnpj->definirTexto(digitos);
    cmbAtividade->limpar();
    // Runs the same handler as opening the list, which reads the type just set and fills the combo
    // from the matching table. The selection is then removed so that no entry is chosen for the
    // user.
    emit cmbAtividade->abrindoLista();
    cmbAtividade->definirIndice(-1);
    focarDocumento();
}

void frmcli::focarDocumento()
{
    // A loaded party's document may be locked by the setting msMontar consults, and a disabled
    // field cannot take focus.
    if (txtCpfCnpj->isEnabled())
        txtCpfCnpj->setFocus();
    else
        txtCodigo->setFocus();
}

void frmcli::habilitarAbas()
{
    const bool juridica = optJuridica->isChecked();
    // Tab 0 is never touched. For a company tab 1, the residential address, is disabled and 2 to 5
    // are enabled; for a person all five are enabled.
    for (int i = 1; i < tabCadastro->count(); ++i) tabCadastro->setTabEnabled(i, i != 1 || !juridica);
}

// Returns the form to a new, unsaved company. The type is reset first because that step rewrites
// other fields, and the changes are forgotten last because the clearing itself alters watched
// controls.
void frmcli::msLimpar()
{
    gfMostrarMensagemRodape(QString());
    optJuridica->setChecked(true);
    aplicarTipoPessoa();
    // The address and preference tabs stay closed until a party is loaded.
    for (int i = 1; i < tabCadastro->count(); ++i) tabCadastro->setTabEnabled(i, false);
    emit cmbCentroCusto->abrindoLista();
    // The first cost centre is the default; an empty list gets no selection.
    cmbCentroCusto->definirIndice(cmbCentroCusto->quantidade() > 0 ? 0 : -1);
    // A new party starts as a client, but a unit is never one.
    chkCliente->setChecked(!modoUnidade());
    for (QCheckBox* c : {chkFornecedor, chkTransportador, chkContato, chkEstrangeiro, chkInativo}) c->setChecked(false);
    for (QLineEdit* t : {txtCodigo, txtIeRg, txtCcm, txtEmail, txtSite, txtContato, txtANTT, txtSuframa,
                         txtCodigoEstrangeiro})
        t->clear();
    cmbNome->limpar();
    cmbNome->setEditText(QString());
    cmbFantasia->setEditText(QString());
    txtCpfCnpj->definirTexto(QString());
    // The id and the tag of cmbNome are kept in step: both are reset here and both are set in
    // msMontar.
    pessoaID_ = 0;
    cmbNome->definirTag(QString());
    txtDataCadastro->definirTexto(gdtDataTrabalho.toString(QStringLiteral("dd/MM/yyyy")));
    cmbAtividade->definirIndice(-1);
    cmbRegime->definirIndice(-1);
    // Unchecking the boxes by code does not run their click handlers, so the fields that depend on
    // them are disabled here.
    txtCodigoEstrangeiro->setEnabled(false);
    txtANTT->setEnabled(false);
    limparAbas();
    txtCpfCnpj->setEnabled(true);
    btnExcluir->setEnabled(false);
    btnCredito->setEnabled(false);
    habilitarGravarAbas(false);
    habilitarExcluirEnderecos(false);
    btnGravar->setEnabled(true);
    alteracoes_->esquecer();
}

// Callers pass one key and leave the others at 0 or empty. The document is reduced to its digits,
// so it may arrive with or without its mask.
void frmcli::msMontar(long plPessoaID, const QString& psCodigo, const QString& psCpfCnpj)
{
    const auto lida = pessoas::lerPessoa(plPessoaID, psCodigo, gfExtrairNumeros(psCpfCnpj), modoUnidade());
    btnExcluir->setEnabled(false);
    limparAbas();
    if (!lida) {
        // When this check answers true, the header and general fields are left as they are and
        // nothing is reported. Otherwise the form is cleared and the search marked as failed.
        if (!mfVerificarCpfCnpjDuplicado()) {
            // Clearing comes before the message because msLimpar empties the footer.
            msLimpar();
            txtCpfCnpj->setFocus();
            ui::definirCorTexto(lblCpfCnpj, kCorFalhaCampo);
            gfMostrarMensagemRodape(QStringLiteral("Cliente não encontrado na base de dados"));
        }
        return;
    }
    const pessoas::DadosPessoa& d = *lida;
    btnGravar->setEnabled(true);
    btnExcluir->setEnabled(true);
    habilitarGravarAbas(true);
    txtCodigo->setText(d.codigo);
    pessoaID_ = d.pessoaID;
    cmbNome->definirTag(d.pessoaID);
    chkInativo->setChecked(d.desabilitado);
    chkEstrangeiro->setChecked(d.estrangeiro);
    gfCarregarComboRegistro(cmbCentroCusto, lblCentroCusto, QStringLiteral("CentroCusto"),
                            QStringLiteral("CentroCustoID"), QStringLiteral("Descricao"), d.centroCustoID);
    // setChecked does not emit clicked, so aplicarTipoPessoa is called by hand. It has to run
    // before the fields below are filled, since it would erase some of them.
    const bool juridica = d.tipoPessoa == pessoas::kPessoaJuridica;
    (juridica ? optJuridica : optFisica)->setChecked(true);
    aplicarTipoPessoa();
    habilitarAbas();
    cmbFantasia->setEditText(d.nomeFantasia);
    if (juridica) {
        txtCcm->setText(d.ccm);
        txtContato->setText(d.nomeContato);
        gfCarregarComboRegistro(cmbAtividade, lblAtividade, QStringLiteral("AtividadeComercial"),
                                QStringLiteral("AtividadeComercialID"), QStringLiteral("Descricao"),
                                d.atividadeComercialID);
    } else {
        gfCarregarComboRegistro(cmbAtividade, lblAtividade, QStringLiteral("EstadoCivil"),
                                QStringLiteral("EstadoCivilID"), QStringLiteral("Descricao"), d.estadoCivilID);
    }
    // Set only now that the mask fits the party's type.
    txtCpfCnpj->definirTexto(d.cpfCnpj);
    txtEmail->setText(d.email);
    txtSite->setText(d.homePage);
    // The date shown as "Data Cadastro" is read from dataNascimento; an invalid date leaves the
    // box empty.
    txtDataCadastro->definirTexto(d.dataNascimento.isValid() ? d.dataNascimento.toString(QStringLiteral("dd/MM/yyyy"))
                                                             : QString());
    txtIeRg->setText(d.ieRg);
    txtANTT->setText(d.codigoANTT);
    txtSuframa->setText(d.suframa);
    // Regime 1 is index 0, and 0 means none chosen, giving -1.
    cmbRegime->definirIndice(d.regimeTributario > 0 ? d.regimeTributario - 1 : -1);
    txtCodigoEstrangeiro->setText(d.codigoEstrangeiro);
    txtCodigoEstrangeiro->setEnabled(d.estrangeiro);
    chkCliente->setChecked(d.classes.contains(pessoas::kClasseCliente));
    chkFornecedor->setChecked(d.classes.contains(pessoas::kClasseFornecedor));
    chkTransportador->setChecked(d.classes.contains(pessoas::kClasseTransportador));
    chkContato->setChecked(d.classes.contains(pessoas::kClasseContato));
    // Undoes the failure colour that an earlier unsuccessful search left on the label.
    ui::definirCorTexto(lblCpfCnpj, Qt::black);
    cmbNome->setEditText(d.nome);
    btnCredito->setEnabled(chkCliente->isChecked());
    // Must come before focarDocumento, which picks its field by whether this one is enabled.
    txtCpfCnpj->setEnabled(gfPegarPermitirAlterarCnpjCpf());
    focarDocumento();
    carregarAbas();
    // These exceptions come after carregarAbas and the general enabling above, so that they have
    // the last word. The system party can be neither saved nor deleted, and with btnGravar
    // disabled the window also closes without asking about changes.
    if (pessoaID_ == pessoas::kPessoaSistema) {
        btnGravar->setEnabled(false);
        btnExcluir->setEnabled(false);
    }
    // The head office can be changed but not deleted, and neither can its addresses.
    if (pessoaID_ == pessoas::kMatriz) {
        btnExcluir->setEnabled(false);
        habilitarExcluirEnderecos(false);
        habilitarGravarAbas(true);
    }
    // Filling the fields is not an edit by the user; without this, closing right after a load
    // could be treated as leaving unsaved changes.
    alteracoes_->esquecer();
}

void frmcli::pesquisarDialogo()
{
    // A result of 0 or less means that no party was chosen, and the form stays as it was.
    if (const long escolhida = gfPesquisarPessoa(OrigemPesquisaPessoa::Cadastro); escolhida > 0)
        msMontar(escolhida, {}, {});
}

void frmcli::abrirCadNet()
{
    // The other window opens only with a document that passes the check, here with its
    // verification digits included.
    if (!consistirDocumento(true)) return;
    // The document goes with its mask, followed by "F" for a person or "J" for a company.
    comum::abrirJanela(QStringLiteral("frmConsultarCadastrosNet"),
                       {.gsParametro2 = txtCpfCnpj->texto(),
                        .gsParametro3 = optFisica->isChecked() ? QStringLiteral("F") : QStringLiteral("J")});
}

void frmcli::abrirCredito()
{
    // The button was enabled according to the classes at load time; the box may have been unticked
    // since.
    if (!chkCliente->isChecked()) return;
    ui::Formulario* limite = ui::criarJanela(QStringLiteral("frmLimite"));
    // The cast also gives null when no window was created, so the one test below covers both
    // cases.
    auto* receptor = dynamic_cast<ReceptorLimiteCredito*>(limite);
    // Only a window that takes the party also enables this one again when it unloads.
    if (!receptor) return;
    // The party is handed over before msMontar, which loads for it, and this window is disabled
    // before the other appears, so the party cannot be changed here meanwhile.
    receptor->definirCliente(pessoaID_, cmbNome->texto().trimmed());
    receptor->msMontar();
    setEnabled(false);
    limite->mostrar();
}

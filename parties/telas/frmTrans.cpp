/*
 * Builds and runs the screen that registers carriers: one tab for the general data and one each
 * for the residential and the commercial address. The ids of what is on screen live in widget
 * tags: the carrier's in cmbRazao, each stored address's in that tab's txtEndereco, each chosen
 * district's in that tab's cmbBairro. A pick in cmbRazao or a typed code leads to msMontar, which
 * fills the general tab and then both address tabs; msGravar and msGravarEndereco read the widgets
 * and tags back into data structures for the pessoas functions. A carrier has to be stored before
 * its addresses, so the address save buttons stay disabled until one is loaded or saved.
 */
#include "parties/telas/frmTrans.h"

#include "parties/enderecos_pessoa.h"
#include "parties/transportador.h"

#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grupos.h"
#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"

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

// Position of the residential tab in SSTab1, fixed by the order of the addTab calls in the
// constructor: 0 general, 1 residential, 2 commercial. Inserting a tab before it means changing
// this number.
constexpr int kAbaResidencial = 1;

// True only for an explicit yes; any other way of leaving the dialog counts as a refusal, and the
// callers then return without saving or deleting.
bool confirmarTrans(const QString& pergunta)
{
    return ui::dialogos().mensagem(pergunta, ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario) == ui::Resposta::Sim;
}

// The name of a control of an address tab's array.
QByteArray nomeIndice(const char* nome, int indice) { return QByteArray(nome) + '_' + QByteArray::number(indice); }

} // namespace

frmTrans::frmTrans(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmTrans"));
    setWindowTitle(QStringLiteral("Transportadores"));
    auto* principal = new QVBoxLayout(this);
    SSTab1 = ui::criar<QTabWidget>("SSTab1", this);
    SSTab1->addTab(montarGeral(), QStringLiteral("Dados Gerais"));
    SSTab1->addTab(montarEndereco(0), QStringLiteral("Endereço Residencial"));
    SSTab1->addTab(montarEndereco(1), QStringLiteral("Endereço Comercial"));
    principal->addWidget(SSTab1);
    // Wiring comes after both address tabs are built, because ligarEndereco dereferences the
    // widget pointers that montarEndereco stores in enderecos.
    ligarEndereco(0);
    ligarEndereco(1);
}

QWidget* frmTrans::montarGeral()
{
    // Created without a parent; addTab in the constructor takes the page over, and the page's own
    // children go with it.
    auto* aba = new QWidget;
    auto* v = new QVBoxLayout(aba);
    auto* g = new QGridLayout;
    optTipoPessoa = new ui::GrupoOpcoes(this);
    auto* tipos = new QHBoxLayout;
    // The button ids are what the rest of the form tests: 0 is an individual, 1 a company, so
    // marcado(1) reads as "is a company".
    for (int i : {0, 1}) {
        auto* o = new QRadioButton(i == 0 ? QStringLiteral("Pessoa Física") : QStringLiteral("Pessoa Jurídica"), aba);
        o->setObjectName(QStringLiteral("optTipoPessoa_%1").arg(i));
        optTipoPessoa->adicionar(i, o);
        tipos->addWidget(o);
    }
    lblCodigo = ui::rotulo("lblCodigo", QStringLiteral("Código"), aba);
    txtCodigo = ui::caixa("txtCodigo", aba, 10);
    btnBuscarCodigo = ui::botao("btnBuscarCodigo", QStringLiteral("..."), aba);
    lblRazao = ui::rotulo("lblRazao", QStringLiteral("Razão"), aba);
    cmbRazao = new ui::Combo(aba, true);
    cmbRazao->setObjectName(QStringLiteral("cmbRazao"));
    cmbRazao->definirEnterClica(true);
    lblFantasia = ui::rotulo("lblFantasia", QStringLiteral("Fantasia"), aba);
    txtFantasia = ui::caixa("txtFantasia", aba, 50);
    lblIE = ui::rotulo("lblIE", QStringLiteral("I.E."), aba);
    txtIE = ui::caixa("txtIE", aba, 30);
    lblCNPJ = ui::rotulo("lblCNPJ", QStringLiteral("C.N.P.J."), aba);
    txtCNPJ = new ui::CaixaMascara(QLatin1String(ui::mascara::Cnpj), aba);
    txtCNPJ->setObjectName(QStringLiteral("txtCNPJ"));
    lblCCM = ui::rotulo("lblCCM", QStringLiteral("C.C.M."), aba);
    txtCCM = ui::caixa("txtCCM", aba, 30);
    lblEmail = ui::rotulo("lblEmail", QStringLiteral("E-mail"), aba);
    txtEmail = ui::caixa("txtEmail", aba, 100);
    lblContato = ui::rotulo("lblContato", QStringLiteral("Contato"), aba);
    txtContato = ui::caixa("txtContato", aba, 50);
    chkTerceirizado = ui::marca("chkTerceirizado", QStringLiteral("Transportador Terceirizado"), aba);
    g->addLayout(tipos, 0, 0, 1, 2);
    g->addWidget(lblCodigo, 0, 2);
    g->addWidget(txtCodigo, 0, 3);
    g->addWidget(btnBuscarCodigo, 0, 4);
    g->addWidget(lblRazao, 1, 0);
    g->addWidget(cmbRazao, 1, 1, 1, 4);
    g->addWidget(lblFantasia, 2, 0);
    g->addWidget(txtFantasia, 2, 1, 1, 4);
    g->addWidget(lblIE, 3, 0);
    g->addWidget(txtIE, 3, 1);
    g->addWidget(lblCNPJ, 3, 2);
    g->addWidget(txtCNPJ, 3, 3, 1, 2);
    g->addWidget(lblCCM, 4, 0);
    g->addWidget(txtCCM, 4, 1);
    g->addWidget(lblEmail, 4, 2);
    g->addWidget(txtEmail, 4, 3, 1, 2);
    g->addWidget(lblContato, 5, 0);
    g->addWidget(txtContato, 5, 1);
    g->addWidget(chkTerceirizado, 5, 2, 1, 3);
    v->addLayout(g);
    fraObservacao = ui::criar<QGroupBox>("fraObservacao", aba);
    fraObservacao->setTitle(QStringLiteral("Observação"));
    auto* lo = new QVBoxLayout(fraObservacao);
    txtObservacao = ui::caixa("txtObservacao", fraObservacao, 150);
    lo->addWidget(txtObservacao);
    v->addWidget(fraObservacao);
    auto* botoes = new QHBoxLayout;
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), aba);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), aba);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), aba);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), aba);
    for (QPushButton* b : {btnGravar, btnExcluir, btnLimpar, btnSair}) botoes->addWidget(b);
    v->addStretch();
    v->addLayout(botoes);

    connect(optTipoPessoa, &ui::GrupoOpcoes::clique, this, [this](int) {
        aplicarTipoPessoa();
        cmbRazao->setFocus();
    });
    // The list is filled each time it is about to open, so it need not be loaded with the form.
    // The last key is reset through a static call, which means that state belongs to the Combo
    // class and not to this one combo.
    connect(cmbRazao, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPessoa(cmbRazao, lblRazao, QStringLiteral("6"), false, false, false);
    });
    connect(cmbRazao, &ui::Combo::clique, this, [this] {
        // Moving through the list with the arrow keys also raises clique; ignoring it avoids
        // reading a carrier from the database for each row passed. A negative index means that no
        // row is selected.
        if (ui::Combo::navegandoComSetas() || cmbRazao->indice() < 0) return;
        const long id = cmbRazao->dadoSelecionado();
        definirCarregado(id);
        msMontar(id);
    });
    connect(btnBuscarCodigo, &QPushButton::clicked, this, [this] {
        // The checks run left to right and stop at the first failure, so an empty code is reported
        // as missing before the numeric check is reached, and msMontar runs only when both pass.
        if (gfConsistirCampoObrigatorio(txtCodigo, lblCodigo, 0) && gfConsistirCampoNumericoOpcional(txtCodigo, lblCodigo, 0))
            msMontar(txtCodigo->text().trimmed().toLong());
    });
    ui::enterPressiona(txtCodigo, btnBuscarCodigo);
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtIE, txtObservacao, txtFantasia, txtEmail, txtContato, txtCCM, txtCNPJ})
        ui::aoDigitar(w, [this](int& c) { gfAcionarBotao(btnGravar, c); });
    for (QWidget* w : std::initializer_list<QWidget*>{txtCodigo, cmbRazao, txtFantasia, txtIE, txtCNPJ, txtCCM,
                                                      txtEmail, txtContato, txtObservacao})
        ui::selecionarAoFocar(w);
    connect(btnGravar, &QPushButton::clicked, this, &frmTrans::msGravar);
    connect(btnExcluir, &QPushButton::clicked, this, &frmTrans::msExcluir);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        cmbRazao->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    return aba;
}

// Builds address tab i and stores its widgets in enderecos[i], where 0 is residential and 1
// commercial. Both tabs share this code; the index suffix keeps their object names apart, for
// example txtCep_0 and txtCep_1.
QWidget* frmTrans::montarEndereco(int i)
{
    auto* aba = new QWidget;
    auto* v = new QVBoxLayout(aba);
    auto* g = new QGridLayout;
    AbaEndereco& e = enderecos[size_t(i)];
    auto rotulo = [&](const char* nome, const char* texto) {
        // The byte array from nomeIndice is a temporary that lives until the end of this full
        // expression, so its constData() pointer is valid during the call but must not be kept
        // beyond it.
        return ui::rotulo(nomeIndice(nome, i).constData(), QString::fromUtf8(texto), aba);
    };
    auto caixa = [&](const char* nome, int tamanho) { return ui::caixa(nomeIndice(nome, i).constData(), aba, tamanho); };
    auto painel = [&](const char* nome) { return ui::painel(nomeIndice(nome, i).constData(), aba); };
    e.lblEndereco = rotulo("lblEndereco", "Endereço");
    e.txtEndereco = caixa("txtEndereco", 100);
    e.lblNumero = rotulo("lblNumero", "Número");
    e.txtNumero = caixa("txtNumero", 20);
    e.lblComplemento = rotulo("lblComplemento", "Complemento");
    e.txtComplemento = caixa("txtComplemento", 30);
    e.lblCep = rotulo("lblCep", "CEP");
    e.txtCep = new ui::CaixaMascara(QLatin1String(ui::mascara::Cep), aba);
    e.txtCep->setObjectName(QLatin1String(nomeIndice("txtCep", i)));
    e.lblBairro = rotulo("lblBairro", "Bairro");
    e.cmbBairro = new ui::Combo(aba, true);
    e.cmbBairro->setObjectName(QLatin1String(nomeIndice("cmbBairro", i)));
    e.cmbBairro->definirEnterClica(true);
    e.panCidade = painel("panCidade");
    e.panUF = painel("panUF");
    e.lblFone1 = rotulo("lblFone1", "Fones");
    e.panDdd1 = painel("panDdd1");
    e.txtFone1 = caixa("txtFone1", 50);
    e.lblFone2 = rotulo("lblFone2", "Fones");
    e.panDdd2 = painel("panDdd2");
    e.txtFone2 = caixa("txtFone2", 50);
    e.lblFone3 = rotulo("lblFone3", "Fax");
    e.panDdd3 = painel("panDdd3");
    e.txtFone3 = caixa("txtFone3", 50);
    g->addWidget(e.lblEndereco, 0, 0);
    g->addWidget(e.txtEndereco, 0, 1, 1, 3);
    g->addWidget(e.lblNumero, 1, 0);
    g->addWidget(e.txtNumero, 1, 1);
    g->addWidget(e.lblComplemento, 1, 2);
    g->addWidget(e.txtComplemento, 1, 3);
    g->addWidget(e.lblCep, 2, 0);
    g->addWidget(e.txtCep, 2, 1);
    g->addWidget(e.lblBairro, 3, 0);
    g->addWidget(e.cmbBairro, 3, 1);
    g->addWidget(e.panCidade, 3, 2);
    g->addWidget(e.panUF, 3, 3);
    int linha = 4;
    // Three rows with the same layout: the first phone on grid row 4, the second on 5 and the fax
    // on 6. The area code is a panel, not an input, because it comes from the district.
    for (auto [l, ddd, t] : {std::tuple{e.lblFone1, e.panDdd1, e.txtFone1}, std::tuple{e.lblFone2, e.panDdd2, e.txtFone2},
                             std::tuple{e.lblFone3, e.panDdd3, e.txtFone3}}) {
        g->addWidget(l, linha, 0);
        g->addWidget(ddd, linha, 1);
        g->addWidget(t, linha, 2, 1, 2);
        ++linha;
    }
    v->addLayout(g);
    e.fraPonto = ui::criar<QGroupBox>(nomeIndice("fraPonto", i).constData(), aba);
    e.fraPonto->setTitle(QStringLiteral("Ponto de Referência"));
    auto* lp = new QVBoxLayout(e.fraPonto);
    e.txtPonto = ui::caixa(nomeIndice("txtPonto", i).constData(), e.fraPonto, 150);
    lp->addWidget(e.txtPonto);
    v->addWidget(e.fraPonto);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    // The button pointer is taken by reference so that the helper fills the member of AbaEndereco
    // itself and not a copy of it.
    auto botao = [&](QPushButton*& b, const char* nome, const char* texto) {
        b = ui::botao(nomeIndice(nome, i).constData(), QString::fromUtf8(texto), aba);
        botoes->addWidget(b);
    };
    botao(e.btnGravarEndereco, "btnGravarEndereco", "&Gravar");
    botao(e.btnExcluirEndereco, "btnExcluirEndereco", "&Excluir");
    botao(e.btnLimparEndereco, "btnLimparEndereco", "&Limpar");
    botao(e.btnSairEndereco, "btnSairEndereco", "&Sair");
    v->addStretch();
    v->addLayout(botoes);
    return aba;
}

// Connects the widgets of address tab i. Several lambdas keep a reference to enderecos[i], so the
// elements of that container must stay where they are for as long as the form lives.
void frmTrans::ligarEndereco(int i)
{
    AbaEndereco& e = enderecos[size_t(i)];
    connect(e.cmbBairro, &ui::Combo::abrindoLista, this, [&e] {
        ui::Combo::definirUltimaTecla(0);
        // City, state and area codes belong to the district chosen before, so they are emptied
        // before the list is offered again; otherwise they could stand beside a different
        // district.
        for (QLabel* l : {e.panCidade, e.panUF, e.panDdd1, e.panDdd2, e.panDdd3}) {
            l->clear();
            ui::definirTag(l, QString());
        }
        gfMontarComboBairroCidade(e.cmbBairro, e.lblBairro);
    });
    connect(e.cmbBairro, &ui::Combo::clique, this, [&e] {
        // The tag is zeroed before the early return, so browsing with the arrows leaves no
        // district chosen. Only a real selection stores an id, and that id is what
        // msGravarEndereco saves.
        e.cmbBairro->definirTag(0L);
        if (ui::Combo::navegandoComSetas() || e.cmbBairro->indice() < 0) return;
        e.cmbBairro->definirTag(e.cmbBairro->dadoSelecionado());
        gfPreencherDadosBairro(e.cmbBairro, e.panCidade, e.panUF, e.panDdd1);
        // The lookup fills one area code panel; a district has a single area code here, so the
        // second phone and the fax copy it.
        e.panDdd2->setText(e.panDdd1->text());
        e.panDdd3->setText(e.panDdd1->text());
        gfEnviarSequenciaTeclas(QStringLiteral("{TAB}"), false);
    });
    for (QWidget* w : std::initializer_list<QWidget*>{e.txtEndereco, e.txtNumero, e.txtComplemento, e.txtCep,
                                                      e.txtFone1, e.txtFone2, e.txtFone3})
        ui::aoDigitar(w, [&e](int& c) { gfAcionarBotao(e.btnGravarEndereco, c); });
    for (QWidget* w : std::initializer_list<QWidget*>{e.txtEndereco, e.txtNumero, e.txtComplemento, e.txtCep,
                                                      e.cmbBairro, e.txtFone1, e.txtFone2, e.txtFone3, e.txtPonto})
        ui::selecionarAoFocar(w);
    connect(e.btnGravarEndereco, &QPushButton::clicked, this, [this, i] { msGravarEndereco(i); });
    connect(e.btnExcluirEndereco, &QPushButton::clicked, this, [this, i] { msExcluirEndereco(i); });
    connect(e.btnLimparEndereco, &QPushButton::clicked, this, [this, i] {
        msLimparEndereco(i);
        enderecos[size_t(i)].txtEndereco->setFocus();
    });
    connect(e.btnSairEndereco, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmTrans::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

// The permission travels in the form's own tag, which must be set before a save or delete. A tag
// that is not a number gives 0, and the value must fit in 16 bits.
qint16 frmTrans::permissao() const { return qint16(tag().toInt()); }

// Id of the carrier on screen, or 0 when there is none, since an empty tag converts to 0. The text
// in cmbRazao is no substitute: it is editable and may already differ from the stored name.
long frmTrans::transportadorCarregado() const { return cmbRazao->tag().toLong(); }

// Id 0 is stored as an empty tag, which transportadorCarregado reads back as 0.
void frmTrans::definirCarregado(long id)
{
    if (id == 0)
        cmbRazao->definirTag(QString());
    else
        cmbRazao->definirTag(id);
}

// Adapts the form to the checked person type. An individual has no residential tab restriction and
// no trade name, C.C.M. or contact, so those three fields are emptied and disabled; a company has
// them enabled and the residential tab disabled. Callers that fill the form must run this first,
// or the clearing would wipe what they have just written.
void frmTrans::aplicarTipoPessoa()
{
    const bool juridica = optTipoPessoa->marcado(1);
    SSTab1->setTabEnabled(kAbaResidencial, !juridica);
    lblIE->setText(juridica ? QStringLiteral("I.E.") : QStringLiteral("R.G."));
    lblCNPJ->setText(juridica ? QStringLiteral("C.N.P.J.") : QStringLiteral("C.P.F."));
    for (QLineEdit* t : {txtFantasia, txtCCM, txtContato}) {
        if (!juridica) t->clear();
        t->setEnabled(juridica);
        ui::definirCorFundo(t, juridica ? ui::corFundoCampo() : palette().color(QPalette::Button));
    }
    // The digits are taken out before the mask changes and put back afterwards, so the new mask
    // places its own punctuation: a CPF has 11 digits, a CNPJ 14.
    const QString digitos = txtCNPJ->textoSemMascara();
    txtCNPJ->definirMascara(QLatin1String(juridica ? ui::mascara::Cnpj : ui::mascara::Cpf));
    txtCNPJ->definirTexto(digitos);
}

void frmTrans::habilitarEnderecos(bool pbGravar)
{
    for (AbaEndereco& e : enderecos) e.btnGravarEndereco->setEnabled(pbGravar);
}

// Returns the form to an empty new carrier, with company as the default type. It also clears the
// footer, so a caller with a message to show must set it after this call.
void frmTrans::msLimpar()
{
    gfMostrarMensagemRodape(QString());
    optTipoPessoa->marcar(1);
    // Applied directly after the type is set, so the labels, the mask and the enabled fields match
    // it before the fields are emptied.
    aplicarTipoPessoa();
    txtCodigo->clear();
    cmbRazao->limpar();
    cmbRazao->setEditText(QString());
    definirCarregado(0);
    for (QLineEdit* t : {txtFantasia, txtIE, txtCCM, txtEmail, txtContato, txtObservacao}) t->clear();
    txtCNPJ->definirTexto(QString());
    chkTerceirizado->setChecked(false);
    for (int i : {0, 1}) {
        msLimparEndereco(i);
        // msLimparEndereco leaves the stored address id alone, so it is dropped here; otherwise
        // the next carrier's address would be saved under the id of the previous one.
        ui::definirTag(enderecos[size_t(i)].txtEndereco, QString());
        enderecos[size_t(i)].btnExcluirEndereco->setEnabled(false);
    }
    btnExcluir->setEnabled(false);
    habilitarEnderecos(false);
}

// Loads a carrier by id, from either the code box or the name list. When nothing is found the form
// is emptied, including the id that the name list had already put in the tag.
void frmTrans::msMontar(long plPessoaID)
{
    btnExcluir->setEnabled(false);
    const auto lido = pessoas::lerTransportador(plPessoaID);
    if (!lido) {
        msLimpar();
        txtCodigo->setFocus();
        // Colour and message follow msLimpar, which would erase the message; a later successful
        // load turns the label black again.
        ui::definirCorTexto(lblCodigo, kCorFalhaCampo);
        gfMostrarMensagemRodape(QStringLiteral("Transportador não encontrado na base de dados"));
        return;
    }
    const pessoas::DadosTransportador& d = *lido;
    btnExcluir->setEnabled(true);
    habilitarEnderecos(true);
    txtCodigo->setText(QString::number(d.pessoaID));
    definirCarregado(d.pessoaID);
    cmbRazao->setEditText(d.nome);
    chkTerceirizado->setChecked(d.terceirizado);
    // Any type other than individual is shown as a company. The type is applied before the fields
    // below are set, because it clears company fields and switches the document mask that the CPF
    // or CNPJ is then written into.
    optTipoPessoa->marcar(d.tipoPessoa == pessoas::kPessoaFisica ? 0 : 1);
    aplicarTipoPessoa();
    if (d.tipoPessoa != pessoas::kPessoaFisica) {
        txtFantasia->setText(d.nomeFantasia);
        txtCCM->setText(d.ccm);
        txtContato->setText(d.nomeContato);
    }
    txtCNPJ->definirTexto(d.cpfCnpj);
    txtEmail->setText(d.email);
    txtIE->setText(d.ieRg);
    txtObservacao->setText(d.observacao);
    ui::definirCorTexto(lblCodigo, Qt::black);
    // msMontarEndereco takes the carrier from the tag and not from a parameter, so
    // definirCarregado has to have run by now.
    if (d.pessoaID > 0) msMontarEndereco();
}

bool frmTrans::mfConsistirDados()
{
    const bool juridica = optTipoPessoa->marcado(1);
    // The chain stops at the first failing check, so one problem is reported at a time, in screen
    // order. Trade name, C.C.M. and contact are demanded from companies only: an individual needs
    // name, R.G., CPF and e-mail.
    return gfConsistirCampoObrigatorio(cmbRazao, lblRazao, 0) && gfConsistirCampoTamanho(cmbRazao, lblRazao, 50, 0) && (!juridica || gfConsistirCampoObrigatorio(txtFantasia, lblFantasia, 0)) && gfConsistirCampoObrigatorio(txtIE, lblIE, 0) && gfConsistirCampoObrigatorio(txtCNPJ, lblCNPJ, 0) && gfConsistirCampoCpfCnpj(txtCNPJ, lblCNPJ, 0) && (!juridica || gfConsistirCampoObrigatorio(txtCCM, lblCCM, 0)) && gfConsistirCampoObrigatorio(txtEmail, lblEmail, 0) && (!juridica || gfConsistirCampoObrigatorio(txtContato, lblContato, 0));
}

// Returns true when the document number is free, despite the name. The loaded id is passed along
// so that a carrier being edited can be told apart from another one holding the same number; a new
// carrier passes 0.
bool frmTrans::mfVerificarCpfCnpjDuplicado()
{
    if (!pessoas::cpfCnpjEmUso(txtCNPJ->textoSemMascara(), transportadorCarregado())) {
        ui::definirCorTexto(lblCNPJ, Qt::black);
        return true;
    }
    ui::definirCorTexto(lblCNPJ, kCorFalhaCampo);
    txtCNPJ->setFocus();
    gfMostrarMensagemRodape(QStringLiteral("Registro já existe no banco de dados central."));
    return false;
}

void frmTrans::msGravar()
{
    ui::CursorOcupado cursor;
    // Validation and the duplicate check come before the question, so the user is asked to confirm
    // only data that can be saved.
    if (!mfConsistirDados() || !mfVerificarCpfCnpjDuplicado()
        || !confirmarTrans(QStringLiteral("Confirma a gravação ?")))
        return;
    pessoas::DadosTransportador d;
    // The id comes from the tag and the name from the editable text, so changing the name of a
    // loaded carrier and saving sends the new name under the same id. A new carrier goes with id
    // 0.
    d.pessoaID = transportadorCarregado();
    d.tipoPessoa = optTipoPessoa->marcado(1) ? pessoas::kPessoaJuridica : pessoas::kPessoaFisica;
    d.nome = cmbRazao->texto();
    d.cpfCnpj = txtCNPJ->textoSemMascara();
    d.email = txtEmail->text();
    d.nomeFantasia = txtFantasia->text();
    d.ieRg = txtIE->text();
    d.ccm = txtCCM->text();
    d.nomeContato = txtContato->text();
    d.observacao = txtObservacao->text();
    d.terceirizado = chkTerceirizado->isChecked();
    const comum::Resultado r = pessoas::gravarTransportador(d, permissao());
    comum::mostrarResultado(r, this);
    // The id is read back from the structure after the call, so an id assigned while saving
    // becomes the loaded one and a second save addresses the same carrier.
    definirCarregado(d.pessoaID);
    // Addresses are saved only for a carrier that is stored.
    if (r.ok) {
        txtCodigo->setText(QString::number(d.pessoaID));
        btnExcluir->setEnabled(true);
        habilitarEnderecos(true);
    }
    cmbRazao->setFocus();
}

void frmTrans::msExcluir()
{
    if (!confirmarTrans(QStringLiteral("Confirma a exclusão ?"))) return;
    if (!comum::mostrarResultado(pessoas::excluirTransportador(transportadorCarregado(), permissao()), this)) {
        definirCarregado(0);
        msLimpar();
        // Set after msLimpar, which empties the footer.
        gfMostrarMensagemRodape(QStringLiteral("Erro na gravação do registro."));
    } else {
        msLimpar();
    }
    cmbRazao->setFocus();
}

// --- addresses ---

void frmTrans::msLimparEndereco(int i)
{
    // Empties the visible fields and the district of one tab but keeps the address id in
    // txtEndereco's tag. After the tab's clear button, a save therefore still refers to the same
    // stored address; callers that want a new one reset the tag themselves.
    AbaEndereco& e = enderecos[size_t(i)];
    for (QLineEdit* t : {e.txtEndereco, e.txtNumero, e.txtComplemento, e.txtFone1, e.txtFone2, e.txtFone3, e.txtPonto})
        t->clear();
    e.txtCep->definirTexto(QString());
    e.cmbBairro->limpar();
    e.cmbBairro->setEditText(QString());
    e.cmbBairro->definirTag(QString());
    for (QLabel* l : {e.panCidade, e.panUF, e.panDdd1, e.panDdd2, e.panDdd3}) {
        l->clear();
        ui::definirTag(l, QString());
    }
}

// Fills the address tabs from the stored addresses of the loaded carrier. The delete buttons start
// disabled and are enabled only on a tab that receives an address.
void frmTrans::msMontarEndereco()
{
    for (AbaEndereco& e : enderecos) e.btnExcluirEndereco->setEnabled(false);
    for (const pessoas::DadosEndereco& d : pessoas::lerEnderecos(transportadorCarregado())) {
        if (d.tipoEnderecoID != pessoas::kEnderecoResidencial && d.tipoEnderecoID != pessoas::kEnderecoComercial)
            continue;
        // Address types count from 1 and the array from 0: type 1 goes to enderecos[0], type 2 to
        // enderecos[1]. The filter above keeps other types from indexing outside the two tabs, and
        // msGravarEndereco applies the reverse with i + 1.
        AbaEndereco& e = enderecos[size_t(d.tipoEnderecoID - 1)];
        e.txtEndereco->setText(d.logradouro);
        e.txtNumero->setText(d.numero);
        e.txtComplemento->setText(d.complemento);
        e.txtCep->definirTexto(d.cep);
        e.txtFone1->setText(d.telefone1);
        e.txtFone2->setText(d.telefone2);
        e.txtFone3->setText(d.fax);
        e.txtPonto->setText(d.pontoDeReferencia);
        // Remembers which stored address the tab shows, for later use by the save and the delete.
        ui::definirTag(e.txtEndereco, d.pessoaEnderecoID);
        e.btnExcluirEndereco->setEnabled(true);
        // The district id must be in the tag before the lookup: the combo's list has not been
        // opened here, so the tag is what identifies the district.
        e.cmbBairro->definirTag(d.bairroID);
        gfPreencherDadosBairro(e.cmbBairro, e.panCidade, e.panUF, e.panDdd1);
        e.panDdd2->setText(e.panDdd1->text());
        e.panDdd3->setText(e.panDdd1->text());
    }
}

bool frmTrans::mfConsistirEndereco(int i)
{
    AbaEndereco& e = enderecos[size_t(i)];
    // Street, number, CEP, district, first phone and reference point are required; complement,
    // second phone and fax are not checked. The reference point has no label of its own, so its
    // group box is passed in that place.
    return gfConsistirCampoObrigatorio(e.txtEndereco, e.lblEndereco, 0) && gfConsistirCampoObrigatorio(e.txtNumero, e.lblNumero, 0) && gfConsistirCampoObrigatorio(e.txtCep, e.lblCep, 0) && gfConsistirCampoPesquisa(e.cmbBairro, e.lblBairro, 0) && gfConsistirCampoObrigatorio(e.txtFone1, e.lblFone1, 0) && gfConsistirCampoObrigatorio(e.txtPonto, e.fraPonto, 0);
}

void frmTrans::msGravarEndereco(int i)
{
    const long pessoa = transportadorCarregado();
    if (pessoa == 0) return; // an address belongs to a stored carrier
    ui::CursorOcupado cursor;
    AbaEndereco& e = enderecos[size_t(i)];
    if (!mfConsistirEndereco(i) || !confirmarTrans(QStringLiteral("Confirma a gravação ?"))) return;
    pessoas::DadosEndereco d;
    // An empty tag gives 0, which marks an address not stored yet; otherwise the id of the one on
    // the tab is sent.
    d.pessoaEnderecoID = ui::tag(e.txtEndereco).toLong();
    d.pessoaID = pessoa;
    d.tipoEnderecoID = i + 1;
    d.logradouro = e.txtEndereco->text();
    d.numero = e.txtNumero->text();
    d.complemento = e.txtComplemento->text();
    d.cep = e.txtCep->textoSemMascara();
    d.bairroID = e.cmbBairro->tag().toLong();
    d.telefone1 = e.txtFone1->text();
    d.telefone2 = e.txtFone2->text();
    d.fax = e.txtFone3->text();
    d.pontoDeReferencia = e.txtPonto->text();
    // Only a successful save records the id and allows deletion. On failure the tag keeps its
    // former value, so a new address remains new and can be tried again.
    if (pessoas::gravarEndereco(d, permissao()) == kSqlExecutado) {
        ui::definirTag(e.txtEndereco, d.pessoaEnderecoID);
        e.btnExcluirEndereco->setEnabled(true);
    }
    btnExcluir->setEnabled(true);
    habilitarEnderecos(true);
    cmbRazao->setFocus();
}

void frmTrans::msExcluirEndereco(int i)
{
    AbaEndereco& e = enderecos[size_t(i)];
    const long id = ui::tag(e.txtEndereco).toLong();
    // With no stored address on the tab there is nothing to delete, so it returns before asking.
    if (id == 0 || !confirmarTrans(QStringLiteral("Confirma a exclusão ?"))) return;
    // On failure the tab is left as it was, with its id, and the deletion can be repeated.
    if (pessoas::excluirEndereco(id, permissao()) != kSqlExecutado) return;
    msLimparEndereco(i);
    e.txtEndereco->setFocus();
    // Without this the next save on the tab would carry the id of the deleted address; with an
    // empty tag it goes as a new one.
    ui::definirTag(e.txtEndereco, QString());
    e.btnExcluirEndereco->setEnabled(false);
}

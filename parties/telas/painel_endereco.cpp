/*
 * Builds one address form and moves a DadosEndereco into and out of its fields. The four locality
 * combos work as a chain, country to district: opening one empties it and those below, then lists
 * what the selection above allows, while selecting a state or a city refreshes the UF or the area
 * codes. The stored row's id travels in the street field's tag, apart from the visible text, so
 * clearing the form or copying another one into it keeps the link to its own row. The postal-code
 * lookup and preencher both rebuild the chain from a district id through mostrarLocalidade.
 */
#include "parties/telas/painel_endereco.h"

#include "common/cep.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/consultas.h"
#include "common/globais.h"
#include "common/telas/tela.h"
#include "platform/ui/geometria.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"
#include "platform/ui/janelas.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pessoas {

namespace {

// Indexed by the panel's indice, so the order has to follow the address kinds: indice 2 gives the
// billing title here and 3 from tipoEndereco(). An index must lie from 0 to kQuantidadeEnderecos -
// 1.
const char* const kTitulos[kQuantidadeEnderecos] = {"Logradouro (Residencial)", "Logradouro (Comercial)",
                                                    "Logradouro (Cobrança)", "Logradouro (Entrega)"};

// When criarJanela returns null for the name, the click simply does nothing.
void abrirJanelaEndereco(const char* nome)
{
    if (ui::Formulario* f = ui::criarJanela(QLatin1String(nome))) f->mostrar();
}

} // namespace

PainelEndereco::PainelEndereco(int indice, QWidget* pai) : QWidget(pai), indice_(indice)
{
    setObjectName(QStringLiteral("painelEndereco%1").arg(indice));
    auto* principal = new QVBoxLayout(this);
    fraLogradouro = ui::criar<QGroupBox>("fraLogradouro", this);
    fraLogradouro->setTitle(QString::fromUtf8(kTitulos[indice]));
    auto* g = new QGridLayout(fraLogradouro);
    QWidget* f = fraLogradouro;

    lblLogradouro = ui::rotulo("lblLogradouro", "Endereço", f);
    txtLogradouro = ui::caixa("txtLogradouro", f, 100);
    lblNumero = ui::rotulo("lblNumero", "Número", f);
    txtNumero = ui::caixa("txtNumero", f, 20);
    lblComplemento = ui::rotulo("lblComplemento", "Complemento", f);
    txtComplemento = ui::caixa("txtComplemento", f, 30);
    lblCep = ui::rotulo("lblCep", "CEP", f);
    // The mask goes in through the constructor, so this box is made and named by hand instead of
    // through ui::caixa.
    txtCep = new ui::CaixaMascara(QLatin1String(ui::mascara::Cep), f);
    txtCep->setObjectName(QStringLiteral("txtCep"));
    btnBuscarCep = ui::botao("btnBuscarCep", "Buscar Cep", f);
    lblPais = ui::rotulo("lblPais", "País", f);
    cmbPais = ui::lista("cmbPais", f);
    btnPais = ui::botao("btnPais", "...", f);
    lblEstado = ui::rotulo("lblEstado", "Estado", f);
    cmbEstado = ui::lista("cmbEstado", f);
    btnEstado = ui::botao("btnEstado", "...", f);
    lblUF = ui::criar<QLabel>("lblUF", f);
    lblCidade = ui::rotulo("lblCidade", "Cidade", f);
    cmbCidade = ui::lista("cmbCidade", f);
    btnCidade = ui::botao("btnCidade", "...", f);
    lblBairro = ui::rotulo("lblBairro", "Bairro", f);
    cmbBairro = ui::lista("cmbBairro", f);
    btnBairro = ui::botao("btnBairro", "...", f);
    lblTelefone1 = ui::rotulo("lblTelefone1", "Fones I", f);
    lblDDDTelefone1 = ui::criar<QLabel>("lblDDDTelefone1", f);
    txtTelefone1 = ui::caixa("txtTelefone1", f, 50);
    lblTelefone2 = ui::rotulo("lblTelefone2", "Fones II", f);
    lblDDDTelefone2 = ui::criar<QLabel>("lblDDDTelefone2", f);
    txtTelefone2 = ui::caixa("txtTelefone2", f, 50);
    lblFax = ui::rotulo("lblFax", "Fax", f);
    lblDDDFax = ui::criar<QLabel>("lblDDDFax", f);
    txtFax = ui::caixa("txtFax", f, 50);

    int linha = 0;
    // Adds one grid row: label in column 0, field in 1, optional extras in 2 and 3. The row
    // counter advances with each call, so the order of the calls below is the order on screen; the
    // state is the sixth call and lands in row 5, with its UF in column 3.
    auto par = [&](QLabel* l, QWidget* w, QWidget* extra = nullptr, QWidget* extra2 = nullptr) {
        g->addWidget(l, linha, 0);
        g->addWidget(w, linha, 1);
        if (extra) g->addWidget(extra, linha, 2);
        if (extra2) g->addWidget(extra2, linha, 3);
        ++linha;
    };
    par(lblLogradouro, txtLogradouro);
    par(lblNumero, txtNumero);
    par(lblComplemento, txtComplemento);
    par(lblCep, txtCep, btnBuscarCep);
    par(lblPais, cmbPais, btnPais);
    par(lblEstado, cmbEstado, btnEstado, lblUF);
    par(lblCidade, cmbCidade, btnCidade);
    par(lblBairro, cmbBairro, btnBairro);
    par(lblTelefone1, txtTelefone1, lblDDDTelefone1);
    par(lblTelefone2, txtTelefone2, lblDDDTelefone2);
    par(lblFax, txtFax, lblDDDFax);
    principal->addWidget(fraLogradouro);

    fraPontoReferencia = ui::criar<QGroupBox>("fraPontoReferencia", this);
    fraPontoReferencia->setTitle(QStringLiteral("Ponto de Referência"));
    auto* lp = new QVBoxLayout(fraPontoReferencia);
    txtPontoReferencia = ui::caixa("txtPontoReferencia", fraPontoReferencia, 150);
    lp->addWidget(txtPontoReferencia);
    principal->addWidget(fraPontoReferencia);

    auto* botoes = new QHBoxLayout;
    btnGravar = ui::botao("btnGravar", "&Gravar", this);
    btnExcluir = ui::botao("btnExcluir", "&Excluir", this);
    btnLimpar = ui::botao("btnLimpar", "&Limpar", this);
    btnSair = ui::botao("btnSair", "&Sair", this);
    for (QPushButton* b : {btnGravar, btnExcluir, btnLimpar, btnSair}) botoes->addWidget(b);
    principal->addLayout(botoes);
    // On a short screen the fields scroll; the tab's buttons stay in view.
    ui::rolarAcimaDosBotoes(this, btnGravar);

    for (QWidget* w : std::initializer_list<QWidget*>{txtLogradouro, txtNumero, txtComplemento, txtCep, txtTelefone1,
                                                      txtTelefone2, txtFax})
        ui::aoDigitar(w, [this](int& c) { gfAcionarBotao(btnGravar, c); });
    for (QWidget* w : std::initializer_list<QWidget*>{txtLogradouro, txtNumero, txtComplemento, txtCep, cmbPais,
                                                      cmbEstado, cmbCidade, cmbBairro, txtTelefone1, txtTelefone2,
                                                      txtFax, txtPontoReferencia})
        ui::selecionarAoFocar(w);

    // Each drop-down forgets the choices below it and lists what the one above allows.
    connect(cmbPais, &ui::Combo::abrindoLista, this, [this] {
        // The old choices go as soon as the list opens, not when a new country is picked, so a
        // state or district of the former country cannot stay selected under another one.
        for (ui::Combo* c : {cmbPais, cmbEstado, cmbCidade, cmbBairro}) c->limpar();
        lblUF->clear();
        limparDDD();
        gfMontarComboPais(cmbPais, lblPais);
    });
    connect(cmbEstado, &ui::Combo::abrindoLista, this, [this] {
        for (ui::Combo* c : {cmbEstado, cmbCidade, cmbBairro}) c->limpar();
        limparDDD();
        lblUF->clear();
        // Without a chosen country there is no id to filter by, and the state list stays empty.
        if (cmbPais->indice() >= 0) gfMontarComboEstadoFixa(cmbEstado, lblEstado, cmbPais->dadoSelecionado());
    });
    connect(cmbEstado, &ui::Combo::clique, this, [this] {
        // An index below 0 means no state is selected: the UF is blanked rather than looked up
        // with an id that is not there.
        lblUF->setText(cmbEstado->indice() < 0 ? QString()
                                               : gfPegarCampoPorID(cmbEstado->dadoSelecionado(),
                                                                   QStringLiteral("Estado"), QStringLiteral("UF")));
    });
    connect(cmbCidade, &ui::Combo::abrindoLista, this, [this] {
        for (ui::Combo* c : {cmbCidade, cmbBairro}) c->limpar();
        limparDDD();
        if (cmbEstado->indice() >= 0) gfMontarComboCidadeFixa(cmbCidade, lblCidade, cmbEstado->dadoSelecionado());
    });
    connect(cmbCidade, &ui::Combo::clique, this, [this] {
        // The area code belongs to the city, so one lookup serves all three phone labels: a city
        // whose PrefixoDDD is 11 shows 11 beside both phones and the fax.
        const QString ddd = cmbCidade->indice() < 0
                                ? QString()
                                : gfPegarCampoPorID(cmbCidade->dadoSelecionado(), QStringLiteral("Cidade"),
                                                    QStringLiteral("PrefixoDDD"));
        for (QLabel* l : {lblDDDTelefone1, lblDDDTelefone2, lblDDDFax}) l->setText(ddd);
    });
    connect(cmbBairro, &ui::Combo::abrindoLista, this, [this] {
        cmbBairro->limpar();
        if (cmbCidade->indice() >= 0) gfMontarComboBairroFixa(cmbBairro, lblBairro, cmbCidade->dadoSelecionado());
    });
    // The registers open beside this window; the combos see new rows on their next drop-down.
    connect(btnPais, &QPushButton::clicked, this, [] { abrirJanelaEndereco("frmpais"); });
    connect(btnEstado, &QPushButton::clicked, this, [] { abrirJanelaEndereco("frmestad"); });
    connect(btnCidade, &QPushButton::clicked, this, [] { abrirJanelaEndereco("frmcidad"); });
    connect(btnBairro, &QPushButton::clicked, this, [] { abrirJanelaEndereco("frmbairr"); });
    connect(btnBuscarCep, &QPushButton::clicked, this, &PainelEndereco::buscarCep);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        limpar();
        txtLogradouro->setFocus();
    });
}

// An empty tag converts to 0, which is how "no stored address" comes back out of
// definirEnderecoID(0).
long PainelEndereco::enderecoID() const { return ui::tag(txtLogradouro).toLong(); }

void PainelEndereco::definirEnderecoID(long id)
{
    if (id == 0)
        ui::definirTag(txtLogradouro, QString());
    else
        ui::definirTag(txtLogradouro, id);
}

// The area code lives in these labels and is not part of the phone texts that dados() returns.
void PainelEndereco::limparDDD()
{
    for (QLabel* l : {lblDDDTelefone1, lblDDDTelefone2, lblDDDFax}) l->clear();
}

void PainelEndereco::limpar()
{
    for (QLineEdit* t : {txtLogradouro, txtNumero, txtComplemento, txtTelefone1, txtTelefone2, txtFax,
                         txtPontoReferencia})
        t->clear();
    txtCep->definirTexto(QString());
    lblUF->clear();
    limparDDD();
    // The UF and area-code labels are cleared separately above, so this does not depend on the
    // combos' click handlers to blank them.
    for (ui::Combo* c : {cmbEstado, cmbCidade, cmbBairro}) {
        c->limpar();
        c->definirIndice(-1);
    }
    // The country is reloaded with a row selected because the state list fills only when a country
    // is chosen; the user can then go straight to the state.
    gfCarregarComboRegistro(cmbPais, lblPais, QStringLiteral("Pais"), QStringLiteral("PaisID"),
                            QStringLiteral("Descricao"), kPaisBrasil);
}

// An address keeps just its district id, so the city, state and country are worked out upwards
// from it and all four combos are set together.
void PainelEndereco::mostrarLocalidade(long plBairroID)
{
    // Choosing the state and the city shows the UF and the area codes.
    gfMontarCombosLocalidade(0, plBairroID, cmbPais, cmbEstado, cmbCidade, cmbBairro, lblPais, lblEstado, lblCidade,
                             lblBairro);
}

// Overwrites the fields without calling limpar first. UF and area codes are not in the structure;
// they come from the combos when the locality is shown. The party id and address kind in d are
// ignored, since the panel gets its kind from indice_.
void PainelEndereco::preencher(const DadosEndereco& d)
{
    definirEnderecoID(d.pessoaEnderecoID);
    txtLogradouro->setText(d.logradouro);
    txtNumero->setText(d.numero);
    txtComplemento->setText(d.complemento);
    txtCep->definirTexto(d.cep);
    mostrarLocalidade(d.bairroID);
    txtTelefone1->setText(d.telefone1);
    txtTelefone2->setText(d.telefone2);
    txtFax->setText(d.fax);
    txtPontoReferencia->setText(d.pontoDeReferencia);
}

void PainelEndereco::copiarDe(const PainelEndereco& outro)
{
    // The other tab is read into a local structure before anything is cleared, and its id is
    // replaced by this tab's own: copying a tab with id 40 into one with id 7 gives the fields of
    // 40 and keeps 7. The 0 is a placeholder party id that preencher does not read.
    DadosEndereco d = outro.dados(0);
    d.pessoaEnderecoID = enderecoID();
    limpar();
    preencher(d);
}

// The postal code is taken without its mask and the locality as the district id alone. The address
// kind comes from the tab's position, so data copied from another tab is still saved under this
// tab's kind.
DadosEndereco PainelEndereco::dados(long plPessoaID) const
{
    DadosEndereco d;
    d.pessoaEnderecoID = enderecoID();
    d.pessoaID = plPessoaID;
    d.tipoEnderecoID = tipoEndereco();
    d.logradouro = txtLogradouro->text();
    d.numero = txtNumero->text();
    d.complemento = txtComplemento->text();
    d.cep = txtCep->textoSemMascara();
    d.bairroID = cmbBairro->dadoSelecionado();
    d.telefone1 = txtTelefone1->text();
    d.telefone2 = txtTelefone2->text();
    d.fax = txtFax->text();
    d.pontoDeReferencia = txtPontoReferencia->text();
    return d;
}

long PainelEndereco::paisEscolhido() const { return cmbPais->dadoSelecionado(); }

// Read from the label, so it is empty until a state is chosen and again once the state or country
// list is reopened.
QString PainelEndereco::uf() const { return lblUF->text(); }

bool PainelEndereco::cepInformado()
{
    // A box with something typed goes through the shared required-field check, which can still
    // refuse it.
    if (!txtCep->vazia()) return gfConsistirCampoObrigatorio(txtCep, lblCep, giNivelExperiencia);
    // The shared check reads a masked box by its display ("_____-___"), never empty:
    // an empty stand-in gives the same message and marks, then the focus comes here.
    QLineEdit vazio;
    gfConsistirCampoObrigatorio(&vazio, lblCep, giNivelExperiencia);
    txtCep->setFocus();
    return false;
}

// The checks are joined by && and run in screen order, so the user deals with one field at a time,
// from the top. Complement, second phone and fax are not checked. The landmark has no label of its
// own, so its frame is passed in that place.
bool PainelEndereco::consistir()
{
    const int nivel = giNivelExperiencia;
    return gfConsistirCampoObrigatorio(txtLogradouro, lblLogradouro, nivel) && gfConsistirCampoObrigatorio(txtNumero, lblNumero, nivel) && cepInformado() && gfConsistirCampoLista(cmbPais, lblPais, nivel) && gfConsistirCampoLista(cmbEstado, lblEstado, nivel) && gfConsistirCampoLista(cmbCidade, lblCidade, nivel) && gfConsistirCampoLista(cmbBairro, lblBairro, nivel) && gfConsistirCampoObrigatorio(txtTelefone1, lblTelefone1, nivel) && gfConsistirCampoObrigatorio(txtPontoReferencia, fraPontoReferencia, nivel);
}

bool PainelEndereco::buscarCep()
{
    if (!cepInformado()) return false;
    ui::CursorOcupado cursor;
    // The lookup writes into locals, so the fields stay as typed when it fails. On success street
    // and complement are replaced, even by empty text, while number and phones are left alone.
    QString endereco, complemento;
    long bairro = 0;
    if (!gfConsultarCep(txtCep->textoSemMascara(), endereco, complemento, bairro)) return false;
    txtLogradouro->setText(endereco);
    txtComplemento->setText(complemento);
    mostrarLocalidade(bairro);
    return true;
}

} // namespace pessoas

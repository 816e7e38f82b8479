/*
 * Builds the mailing window and turns its check boxes and combos into a pessoas::SelecaoMala, from
 * which both print runs and the e-mail export work. The lookup combos keep the id of the chosen
 * record in their tag, and selecao() reads those tags rather than the visible text, so whatever
 * empties a combo must empty its tag too. Printing goes through imprimir, which checks the fields,
 * asks for confirmation and picks the run by label model. Both runs store the labels first and
 * print what they read back. The window's own tag carries the permission that is passed on to the
 * stores and to the layout window.
 */
#include "parties/telas/frmRelMa.h"

#include "common/consultas.h"
#include "common/execucao.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/codigos.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "parties/etiquetas_mala.h"
#include "parties/telas/frmConMa.h"
#include "parties/telas/frmExEma.h"
#include "platform/report/erro.h"
#include "platform/report/impressao/impressora.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/teclado.h"
#include "common/telas/exibicao_relatorios.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The roles that the party lookups accept. They are the same codes that selecao() gives to the
// three role boxes (client 1, supplier 4, carrier 6), so a role added here needs its box and code
// there as well.
const QString ksClassesMala = QStringLiteral("1,4,6");

// Creates a framed row of check boxes and writes each new box back into the form's member through
// its pointer. The two lists are walked side by side, so textos needs a pair of object name and
// caption for every entry in marcas, in the same order.
QGroupBox* grupo(const char* nome, const QString& titulo, QWidget* pai, std::initializer_list<QCheckBox**> marcas,
                 std::initializer_list<std::pair<const char*, const char*>> textos)
{
    auto* g = ui::criar<QGroupBox>(nome, pai);
    g->setTitle(titulo);
    auto* l = new QHBoxLayout(g);
    auto t = textos.begin();
    for (QCheckBox** m : marcas) {
        *m = ui::marca(t->first, QString::fromUtf8(t->second), g);
        l->addWidget(*m);
        ++t;
    }
    return g;
}

// An empty tag reads as 0, which stands for nothing chosen.
long tagDe(const ui::Combo* c) { return c->tag().toLong(); }

// Rows, index, text and tag all go together. If the tag stayed behind, selecao() would still
// filter by a record the user no longer sees.
void esvaziarRelMa(ui::Combo* c)
{
    c->limpar();
    c->definirIndice(-1);
    c->definirTexto(QString());
    c->definirTag(QString());
}

// Prints the positioned texts on the program's printer, page after page.
void imprimirTextos(const pessoas::LayoutMala& l, const QList<pessoas::TextoEtiqueta>& textos)
{
    report::Impressora& p = report::impressora();
    p.definirNomeFonte(l.nomeFonte);
    p.definirTamanhoFonte(l.tamanhoFonte);
    int pagina = 1;
    for (const pessoas::TextoEtiqueta& t : textos) {
        // The pages only move forward, so the texts must come in page order. With texts on pages
        // 1, 1 and 3, nothing happens before the first two and two new pages are started before
        // the third.
        for (; pagina < t.pagina; ++pagina) p.novaPagina();
        p.definirNegrito(t.negrito);
        p.CurrentX = t.x;
        p.CurrentY = t.y;
        p.imprimir(t.texto);
    }
    // The printer is shared by the program, so bold is switched off again before the document is
    // closed.
    p.definirNegrito(false);
    p.encerrarDocumento();
}

} // namespace

frmRelMa::frmRelMa(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmRelMa"));
    setWindowTitle(QStringLiteral("Mala Direta"));
    auto* principal = new QVBoxLayout(this);

    auto* grupos = new QHBoxLayout;
    fraTipo = grupo("fraTipo", QStringLiteral("Tipo"), this, {&chkFisica, &chkJuridica},
                    {{"chkFisica", "Física"}, {"chkJuridica", "Jurídica"}});
    fraClasse = grupo("fraClasse", QStringLiteral("Classe"), this, {&chkCliente, &chkFornecedor, &chkTransportador},
                      {{"chkCliente", "Cliente"}, {"chkFornecedor", "Fornecedor"}, {"chkTransportador", "Transportador"}});
    fraEndereco = grupo("fraEndereco", QStringLiteral("Endereço"), this,
                        {&chkResidencial, &chkComercial, &chkCobranca, &chkEntrega},
                        {{"chkResidencial", "Residencial"},
                         {"chkComercial", "Comercial"},
                         {"chkCobranca", "Cobrança"},
                         {"chkEntrega", "Entrega"}});
    for (QGroupBox* g : {fraTipo, fraClasse, fraEndereco}) grupos->addWidget(g);
    principal->addLayout(grupos);

    auto* campos = new QGridLayout;
    // The row counter moves on with the last widget of each row, which is why the ++ sits on the
    // combo in the first row and on the X buttons in the next two.
    int linha = 0;
    lblModelo = ui::rotulo("lblModelo", QStringLiteral("Modelo de Etiqueta"), this);
    cmbModelo = ui::lista("cmbModelo", this);
    campos->addWidget(lblModelo, linha, 0);
    campos->addWidget(cmbModelo, linha++, 1, 1, 3);
    lblPessoa = ui::rotulo("lblPessoa", QStringLiteral("Pessoa"), this);
    txtCpfCnpj = ui::caixa("txtCpfCnpj", this, 14);
    btnBuscarCpfCnpj = ui::botao("btnBuscarCpfCnpj", QStringLiteral("..."), this);
    cmbPessoa = ui::criar<ui::Combo>("cmbPessoa", this);
    btnLimparPessoa = ui::botao("btnLimparPessoa", QStringLiteral("X"), this);
    campos->addWidget(lblPessoa, linha, 0);
    auto* pessoa = new QHBoxLayout;
    pessoa->addWidget(txtCpfCnpj);
    pessoa->addWidget(btnBuscarCpfCnpj);
    pessoa->addWidget(cmbPessoa, 1);
    campos->addLayout(pessoa, linha, 1, 1, 3);
    campos->addWidget(btnLimparPessoa, linha++, 4);
    lblAtividade = ui::rotulo("lblAtividade", QStringLiteral("Atividade Comercial"), this);
    cmbAtividade = ui::criar<ui::Combo>("cmbAtividade", this);
    btnLimparAtividade = ui::botao("btnLimparAtividade", QStringLiteral("X"), this);
    campos->addWidget(lblAtividade, linha, 0);
    campos->addWidget(cmbAtividade, linha, 1, 1, 3);
    campos->addWidget(btnLimparAtividade, linha++, 4);
    campos->setColumnStretch(1, 1);
    principal->addLayout(campos);

    fraLocalidade = ui::criar<QGroupBox>("fraLocalidade", this);
    fraLocalidade->setTitle(QStringLiteral("Localidade"));
    auto* loc = new QGridLayout(fraLocalidade);
    // Builds one level of the locality group: label, combo and X button on grid row i. The members
    // come in by reference because they are assigned here, and they must be set before
    // montarLocalidade connects them.
    auto nivel = [&](QLabel*& l, ui::Combo*& c, QPushButton*& b, const char* nl, const char* nc, const char* nb,
                     const char* texto, int i) {
        l = ui::rotulo(nl, QString::fromUtf8(texto), fraLocalidade);
        c = ui::criar<ui::Combo>(nc, fraLocalidade);
        c->definirEnterClica(true);
        b = ui::botao(nb, QStringLiteral("X"), fraLocalidade);
        loc->addWidget(l, i, 0);
        loc->addWidget(c, i, 1);
        loc->addWidget(b, i, 2);
    };
    nivel(lblPais, cmbPais, btnLimparPais, "lblPais", "cmbPais", "btnLimparPais", "País", 0);
    nivel(lblUF, cmbUF, btnLimparUF, "lblUF", "cmbUF", "btnLimparUF", "Unidade Federativa", 1);
    nivel(lblCidade, cmbCidade, btnLimparCidade, "lblCidade", "cmbCidade", "btnLimparCidade", "Cidade", 2);
    nivel(lblBairro, cmbBairro, btnLimparBairro, "lblBairro", "cmbBairro", "btnLimparBairro", "Bairro", 3);
    loc->setColumnStretch(1, 1);
    principal->addWidget(fraLocalidade);

    auto* rodape = new QGridLayout;
    lblMensagem = ui::rotulo("lblMensagem", QStringLiteral("Mensagem do Rodapé da Etiqueta"), this);
    txtMensagem = ui::caixa("txtMensagem", this, 100);
    lblCopias = ui::rotulo("lblCopias", QStringLiteral("Quantidade de Cópias"), this);
    txtCopias = ui::caixa("txtCopias", this, 5);
    rodape->addWidget(lblMensagem, 0, 0);
    rodape->addWidget(txtMensagem, 0, 1);
    rodape->addWidget(lblCopias, 1, 0);
    rodape->addWidget(txtCopias, 1, 1, Qt::AlignLeft);
    principal->addLayout(rodape);

    auto* botoes = new QHBoxLayout;
    btnImprimir = ui::botao("btnImprimir", QStringLiteral("&Imprimir"), this);
    btnExportar = ui::botao("btnExportar", QStringLiteral("&Exportar"), this);
    btnDetalhes = ui::botao("btnDetalhes", QStringLiteral("&Detalhes"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    botoes->addStretch();
    for (QPushButton* b : {btnImprimir, btnExportar, btnDetalhes, btnLimpar, btnSair}) botoes->addWidget(b);
    principal->addLayout(botoes);

    // Keys typed in these fields are passed to gfAcionarBotao together with the print button. The
    // CPF/CNPJ box is left out because Enter there presses its own search button, as set below.
    for (QWidget* w : std::initializer_list<QWidget*>{chkFisica, chkJuridica, chkCliente, chkFornecedor,
                                                      chkTransportador, chkResidencial, chkComercial, chkCobranca,
                                                      chkEntrega, txtMensagem, txtCopias})
        ui::aoDigitar(w, [this](int& c) { gfAcionarBotao(btnImprimir, c); });
    for (QWidget* w : std::initializer_list<QWidget*>{txtCpfCnpj, cmbPessoa, cmbAtividade, cmbPais, cmbUF, cmbCidade,
                                                      cmbBairro, txtMensagem, txtCopias})
        ui::selecionarAoFocar(w);
    ui::enterPressiona(txtCpfCnpj, btnBuscarCpfCnpj);
    cmbPessoa->definirEnterClica(true);
    cmbAtividade->definirEnterClica(true);

    // The details window edits the custom layout, so its button is usable only while that model is
    // selected.
    connect(cmbModelo, &ui::Combo::clique, this,
            [this] { btnDetalhes->setEnabled(cmbModelo->dadoSelecionado() == pessoas::kModeloPersonalizado); });
    // The parties are loaded when the list opens, not with the window, and are limited to the
    // mailing roles.
    connect(cmbPessoa, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPessoa(cmbPessoa, lblPessoa, ksClassesMala, true, false, false);
    });
    connect(cmbPessoa, &ui::Combo::clique, this, [this] {
        // The tag drops to 0 before anything else, so moving through the rows with the arrow keys,
        // or having no row selected, leaves no party chosen. Only a real choice stores an id and
        // fills in the CPF/CNPJ.
        cmbPessoa->definirTag(0L);
        if (ui::Combo::navegandoComSetas() || cmbPessoa->indice() < 0) return;
        cmbPessoa->definirTag(cmbPessoa->dadoSelecionado());
        txtCpfCnpj->setText(gfPegarCpfCnpjPessoa(cmbPessoa->dadoSelecionado()));
        // In order of creation cmbPessoa is followed by its X button and then by cmbAtividade,
        // hence two tabs.
        gfEnviarSequenciaTeclas(QStringLiteral("{TAB}{TAB}"), false);
    });
    connect(btnBuscarCpfCnpj, &QPushButton::clicked, this, &frmRelMa::buscarCpfCnpj);
    connect(btnLimparPessoa, &QPushButton::clicked, this, [this] {
        txtCpfCnpj->clear();
        esvaziarRelMa(cmbPessoa);
        cmbPessoa->setFocus();
    });
    connect(cmbAtividade, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPesquisa(cmbAtividade, lblAtividade, QStringLiteral("AtividadeComercial"),
                              QStringLiteral("AtividadeComercialID"), QStringLiteral("Descricao"), {}, false, false);
    });
    connect(cmbAtividade, &ui::Combo::clique, this, [this] {
        // Same pattern as for the party: the id is dropped first and is stored again only for a
        // real choice.
        cmbAtividade->definirTag(0L);
        if (ui::Combo::navegandoComSetas() || cmbAtividade->indice() < 0) return;
        cmbAtividade->definirTag(cmbAtividade->dadoSelecionado());
        gfEnviarSequenciaTeclas(QStringLiteral("{TAB}"), false);
    });
    connect(btnLimparAtividade, &QPushButton::clicked, this, [this] {
        esvaziarRelMa(cmbAtividade);
        cmbAtividade->setFocus();
    });
    // Comes after the widgets of all four locality levels have been created, since it connects
    // their signals.
    montarLocalidade();

    connect(btnImprimir, &QPushButton::clicked, this, &frmRelMa::imprimir);
    connect(btnExportar, &QPushButton::clicked, this, &frmRelMa::exportar);
    connect(btnDetalhes, &QPushButton::clicked, this, [this] {
        auto& detalhes = ui::formulario<frmConMa>();
        // The layout window gets the same permission value that the print runs use when they store
        // labels.
        detalhes.definirPermissao(qint16(tag().toInt()));
        detalhes.mostrarModal();
    });
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        txtCpfCnpj->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmRelMa::aoCarregar()
{
    gfCentralizarFormulario(this);
    // Centring sets both coordinates, so the move to the top edge has to follow it; the horizontal
    // position is kept.
    moldura()->move(moldura()->x(), 0);
    // The models must be in the combo before msLimpar, which selects the first of them.
    msMontarComboModelo();
    msLimpar();
}

// The item data holds the model constant that imprimir and the details button compare with. The
// custom layout must stay in row 0, because msLimpar selects that row as the default.
void frmRelMa::msMontarComboModelo()
{
    cmbModelo->limpar();
    cmbModelo->adicionarItem(QStringLiteral("Personalizada"), pessoas::kModeloPersonalizado);
    cmbModelo->adicionarItem(QStringLiteral("Pimaco A4 Inkjet + Laser Mod A4255 (31,0 x 63,5 mm)"),
                             pessoas::kModeloPimacoA4255);
}

// Returns the window to its defaults: custom model, every box ticked and one copy. With all boxes
// ticked the check of the three groups passes straight away.
void frmRelMa::msLimpar()
{
    cmbModelo->definirIndice(0);
    txtCpfCnpj->clear();
    for (ui::Combo* c : {cmbPessoa, cmbAtividade, cmbPais}) esvaziarRelMa(c);
    for (QCheckBox* m : {chkFisica, chkJuridica, chkCliente, chkFornecedor, chkTransportador, chkResidencial,
                         chkComercial, chkCobranca, chkEntrega})
        m->setChecked(true);
    txtMensagem->clear();
    txtCopias->setText(QStringLiteral("1"));
    // Empties and disables state, city and district in one go, which is why the loop above stops
    // at the country.
    msDesabilitarUF();
}

// --- the locality cascade: a level is usable once the level above is chosen ---

void frmRelMa::habilitarNivel(QLabel* rotulo, ui::Combo* combo, QPushButton* limpar)
{
    // Makes a level usable but does not fill it; the rows are loaded when its list opens.
    rotulo->setEnabled(true);
    combo->setEnabled(true);
    ui::definirCorFundo(combo, ui::corFundoCampo());
    limpar->setEnabled(true);
}

void frmRelMa::desabilitarNivel(QLabel* rotulo, ui::Combo* combo, QPushButton* limpar)
{
    rotulo->setEnabled(false);
    // A disabled level must hold no id, or the selection would still filter by a city that belongs
    // to another state. The combo also takes the colour of the frame, so it looks inactive.
    esvaziarRelMa(combo);
    ui::definirCorFundo(combo, ui::corFundo(fraLocalidade));
    combo->setEnabled(false);
    limpar->setEnabled(false);
}

void frmRelMa::msHabilitarUF() { habilitarNivel(lblUF, cmbUF, btnLimparUF); }
void frmRelMa::msHabilitarCidade() { habilitarNivel(lblCidade, cmbCidade, btnLimparCidade); }
void frmRelMa::msHabilitarBairro() { habilitarNivel(lblBairro, cmbBairro, btnLimparBairro); }

// Disabling runs down the chain: state calls city and city calls district, so no level stays
// usable below a closed one. Enabling opens just a single level.
void frmRelMa::msDesabilitarUF()
{
    desabilitarNivel(lblUF, cmbUF, btnLimparUF);
    msDesabilitarCidade();
}

void frmRelMa::msDesabilitarCidade()
{
    desabilitarNivel(lblCidade, cmbCidade, btnLimparCidade);
    msDesabilitarBairro();
}

void frmRelMa::msDesabilitarBairro() { desabilitarNivel(lblBairro, cmbBairro, btnLimparBairro); }

// Connects the choice and the X button of one level to the level below it. The last level passes a
// null proximo and empty functions, and both are tested before use. The lambdas copy their
// captures because the parameters are gone by the time a signal arrives.
void frmRelMa::ligarNivel(ui::Combo* combo, ui::Combo* proximo, QPushButton* limpar,
                          const std::function<void()>& habilitarProximo, const std::function<void()>& desabilitarProximo)
{
    connect(combo, &ui::Combo::clique, this, [=] {
        combo->definirTag(0L);
        if (ui::Combo::navegandoComSetas() || combo->indice() < 0) return;
        combo->definirTag(combo->dadoSelecionado());
        if (!proximo) return;
        // A new choice makes the choices below it stale.
        desabilitarProximo();
        // Disabling first and enabling afterwards leaves the next level empty but usable and the
        // ones under it closed. After a change of state, for example, the city can be chosen anew
        // while the district stays disabled until then.
        habilitarProximo();
        proximo->setFocus();
    });
    connect(limpar, &QPushButton::clicked, this, [=] {
        esvaziarRelMa(combo);
        if (desabilitarProximo) desabilitarProximo();
        combo->setFocus();
    });
}

void frmRelMa::montarLocalidade()
{
    connect(cmbPais, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        // Opening the country list already closes the levels below, even before another country is
        // chosen.
        msDesabilitarUF();
        gfMontarComboPesquisa(cmbPais, lblPais, QStringLiteral("Pais"), QStringLiteral("PaisID"),
                              QStringLiteral("Descricao"), {}, false, false);
    });
    connect(cmbUF, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        // Each list is limited by the id in the tag of the level above: states by country, cities
        // by state and districts by city.
        gfMontarComboEstado(cmbUF, lblUF, tagDe(cmbPais));
    });
    connect(cmbCidade, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboCidade(cmbCidade, lblCidade, tagDe(cmbUF));
    });
    connect(cmbBairro, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboBairro(cmbBairro, lblBairro, tagDe(cmbCidade));
    });
    ligarNivel(
        cmbPais, cmbUF, btnLimparPais, [this] { msHabilitarUF(); }, [this] { msDesabilitarUF(); });
    ligarNivel(
        cmbUF, cmbCidade, btnLimparUF, [this] { msHabilitarCidade(); }, [this] { msDesabilitarCidade(); });
    ligarNivel(
        cmbCidade, cmbBairro, btnLimparCidade, [this] { msHabilitarBairro(); },
        [this] { msDesabilitarBairro(); });
    ligarNivel(cmbBairro, nullptr, btnLimparBairro, {}, {});
}

void frmRelMa::buscarCpfCnpj()
{
    const int nivel = giNivelExperiencia;
    // The number must be present and numeric before the search. A party that is found goes with
    // cmbPessoa, and the focus then moves on as after a choice in that combo.
    if (!gfConsistirCampoObrigatorio(txtCpfCnpj, lblPessoa, nivel) || !gfConsistirCampoNumericoOpcional(txtCpfCnpj, lblPessoa, nivel))
        return;
    if (gfLocalizarPessoaCpfCnpj(txtCpfCnpj->text(), txtCpfCnpj, lblPessoa, cmbPessoa, ksClassesMala))
        gfEnviarSequenciaTeclas(QStringLiteral("{TAB}{TAB}"), false);
}

// --- checks and the selection ---

bool frmRelMa::consistirGrupo(QGroupBox* grupo, std::initializer_list<QCheckBox*> marcas, QCheckBox* foco,
                              const QString& psMensagem)
{
    // One ticked box is enough. The title then turns blue again, which removes the mark of an
    // earlier failure; otherwise the failure is shown on the group and the focus goes by way of
    // foco.
    for (QCheckBox* m : marcas)
        if (m->isChecked()) {
            ui::definirCorRotulo(grupo, Qt::blue);
            return true;
        }
    return gfMarcarFalhaCampo(foco, grupo, giNivelExperiencia, psMensagem);
}

bool frmRelMa::mfConsistirDados()
{
    // The checks are chained with &&, so the first one that fails ends the chain and the user gets
    // a single message at a time. The export runs through here too, so it also needs a valid
    // number of copies.
    return consistirGrupo(fraTipo, {chkFisica, chkJuridica}, chkJuridica,
                          QStringLiteral("Tipo de Pessoa deve ser selecionada."))
           && consistirGrupo(fraClasse, {chkCliente, chkFornecedor, chkTransportador}, chkCliente,
                             QStringLiteral("Classe de Pessoa deve ser selecionada."))
           && consistirGrupo(fraEndereco, {chkResidencial, chkComercial, chkCobranca, chkEntrega}, chkResidencial,
                             QStringLiteral("Tipo de Endereço deve ser selecionado."))
           && gfConsistirCampoObrigatorio(txtCopias, lblCopias, giNivelExperiencia)
           && gfConsistirCampoNumericoOpcional(txtCopias, lblCopias, giNivelExperiencia);
}

pessoas::SelecaoMala frmRelMa::selecao() const
{
    pessoas::SelecaoMala s;
    // Collects the codes of the ticked boxes in the order given. With only client and carrier
    // ticked, the roles become 1 and 6.
    auto codigos = [](std::initializer_list<std::pair<QCheckBox*, int>> marcas) {
        QList<int> r;
        for (auto [m, codigo] : marcas)
            if (m->isChecked()) r << codigo;
        return r;
    };
    s.tiposPessoa = codigos({{chkFisica, 1}, {chkJuridica, 2}});
    s.classes = codigos({{chkCliente, 1}, {chkFornecedor, 4}, {chkTransportador, 6}});
    s.tiposEndereco = codigos({{chkResidencial, 1}, {chkComercial, 2}, {chkCobranca, 3}, {chkEntrega, 4}});
    // From here on the ids come from the combo tags; a level that is disabled or was never chosen
    // gives 0.
    s.atividadeComercialID = tagDe(cmbAtividade);
    s.pessoaID = tagDe(cmbPessoa);
    s.paisID = tagDe(cmbPais);
    s.estadoID = tagDe(cmbUF);
    s.cidadeID = tagDe(cmbCidade);
    s.bairroID = tagDe(cmbBairro);
    return s;
}

QString frmRelMa::mfMontarSelecao(bool pbComEnderecos) const
{
    return pessoas::gfMontarSelecaoMala(selecao(), pbComEnderecos);
}

// Text that is not a whole number gives 0, so "1,5" counts as no copies.
int frmRelMa::copias() const { return txtCopias->text().trimmed().toInt(); }

// --- printing and export ---

void frmRelMa::imprimir()
{
    ui::CursorOcupado cursor;
    if (!mfConsistirDados()) return;
    if (!gfConfirmarImpressao()) return;
    // The models have separate runs: the sheet goes through a report, while the custom layout is
    // placed text by text on the printer.
    if (cmbModelo->dadoSelecionado() == pessoas::kModeloPimacoA4255)
        msImprimirPimacoA4255();
    else
        msImprimir();
}

void frmRelMa::msImprimir()
{
    // Without a stored layout a default one is used, and falhaLayoutMala then decides whether it
    // can be printed. This comes before any label is stored, so an unusable layout changes
    // nothing.
    const pessoas::LayoutMala layout = pessoas::lerLayoutMala().value_or(pessoas::LayoutMala{});
    if (const auto falha = pessoas::falhaLayoutMala(layout)) {
        ui::dialogos().mensagem(*falha, ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
        return;
    }
    const QList<pessoas::EnderecoEtiqueta> enderecos = pessoas::lerEnderecosEtiqueta(mfMontarSelecao(true));
    // The copies are applied while storing, so the loop below handles each stored label once. If
    // storing fails, the result has been shown and nothing is printed.
    if (!comum::mostrarResultado(pessoas::gravarEtiquetasPersonalizadas(enderecos, copias(), qint16(tag().toInt())),
                                 this))
        return;
    QList<QStringList> etiquetas;
    for (const pessoas::EnderecoEtiqueta& e : pessoas::lerEtiquetasPersonalizadas())
        etiquetas << pessoas::linhasEtiqueta(e, pessoas::kModeloPersonalizado, txtMensagem->text());
    // With no labels the printer is not touched, so no empty document is started.
    if (etiquetas.isEmpty()) return;
    try {
        imprimirTextos(layout, pessoas::posicionarEtiquetas(layout, etiquetas));
    } catch (const report::ErroRelatorio& e) {
        ui::dialogos().mensagem(e.descricao(), ui::Botoes::Ok, ui::Icone::Critico, gsUsuario);
    }
}

void frmRelMa::msImprimirPimacoA4255()
{
    // With no copies there is nothing to store, so the run ends before the addresses are read.
    if (copias() < 1) return;
    const QList<pessoas::EnderecoEtiqueta> enderecos = pessoas::lerEnderecosEtiqueta(mfMontarSelecao(true));
    if (!comum::mostrarResultado(pessoas::gravarFolhaEtiquetas(enderecos, copias(), txtMensagem->text(),
                                                               qint16(tag().toInt())),
                                 this))
        return;
    gfMostrarMensagemRodape(QString());
    // The report is fed from the stored sheet, not from enderecos, so it must be read after the
    // store has succeeded.
    const report::Dados dados = pessoas::lerFolhaEtiquetas();
    auto relatorio = pessoas::gfCriarRptP4255();
    relatorio->titulo = windowTitle();
    gfExibirRelatorio(*relatorio, dados, ErroRelatorioDesign::MensagemPlataforma);
    setFocus();
}

void frmRelMa::exportar()
{
    {
        ui::CursorOcupado cursor;
        if (!mfConsistirDados()) return;
    }
    // The selection is first resolved to parties, and these are handed over as text in
    // gsParametro1.
    comum::abrirModal<frmExEma>({.gsParametro1 = pessoas::gfTextoPessoas(pessoas::gfPessoasDaSelecao(selecao()))});
}

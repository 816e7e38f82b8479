/*
 * Enters, loads, saves and deletes manual stock adjustments, either own or of goods held by a
 * third party. The marked option decides the kind, and with it which fields are open and which
 * records the core searches. Ids travel in the tags of the fields: a choice in a combo or a search
 * by code fills them, msMontar fills them from a saved record, and gravar and excluir read them
 * back. msLimpar returns the screen to a new record, so a step that loads something has to run
 * after it. The saving itself is left to the stock core, whose refusals leave the screen as it
 * was.
 */
#include "stock/telas/frmAcert.h"

#include "calc/leitores.h"
#include "calc/telas/preenchimento_telas.h"
#include "common/consultas.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/rodape.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/codigos.h"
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
#include "stock/telas/frmAcertPrSerieExt.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Gives 0 when the text cannot be read as a number, so a caller cannot tell bad text from a typed
// zero. That is why gravar runs the required and numeric checks on the field before it calls this.
double quantidadeDigitadaAcerto(const QString& texto)
{
    double v = 0;
    return gfLerNumeroBrasil(texto.trimmed(), &v) ? v : 0;
}

} // namespace

frmAcert::frmAcert(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmAcert"));
    setWindowTitle(QStringLiteral("Acertos de Itens em Estoque"));
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(ui::rotulo("lblTitulo", QStringLiteral("Acertos e Ajustes no Saldo em Estoque"), this));
    auto* fraProducao = ui::moldura("fraProducao", QStringLiteral("Produção"), this);
    // Its options side by side, in the layout the frame comes with (another would be refused).
    static_cast<QBoxLayout*>(fraProducao->layout())->setDirection(QBoxLayout::LeftToRight);
    optProducao = new ui::GrupoOpcoes(this);
    // The options count from 1 in the order given here, and tipo(), msMontar and abrirHistorico
    // depend on it: 1 is own, 2 is third party.
    ui::opcoes(optProducao, "optProducao", {QStringLiteral("Própria"), QStringLiteral("Terceirizada")}, fraProducao);
    principal->addWidget(fraProducao);

    auto* g = new QGridLayout;
    lblNumero = ui::rotulo("lblNumero", QStringLiteral("Transação"), this);
    txtNumero = ui::caixa("txtNumero", this, 10);
    bntRaioNumero = ui::botao("bntRaioNumero", QStringLiteral("..."), this);
    btnBinoculoNumero = ui::botao("btnBinoculoNumero", QStringLiteral("?"), this);
    lblDataTransacao = ui::rotulo("lblDataTransacao", QStringLiteral("Data do Acerto"), this);
    txtDataTransacao = ui::criar<ui::CaixaMascara>("txtDataTransacao", this);
    txtDataTransacao->definirMascara(QLatin1String(ui::mascara::Data));
    lblCliente = ui::rotulo("lblCliente", QStringLiteral("Terceiro"), this);
    txtCliente = ui::caixa("txtCliente", this, 18);
    btnRaioCliente = ui::botao("btnRaioCliente", QStringLiteral("..."), this);
    cmbCliente = ui::criar<ui::Combo>("cmbCliente", this);
    btnBuscarCliente = ui::botao("btnBuscarCliente", QStringLiteral("+"), this);
    lblProduto = ui::rotulo("lblProduto", QStringLiteral("Referência"), this);
    txtProduto = ui::caixa("txtProduto", this, 50);
    btnRaioProduto = ui::botao("btnRaioProduto", QStringLiteral("..."), this);
    cmbProduto = ui::criar<ui::Combo>("cmbProduto", this);
    btnBuscarProduto = ui::botao("btnBuscarProduto", QStringLiteral("+"), this);
    lblQuantidade = ui::rotulo("lblQuantidade", QStringLiteral("Quantidade"), this);
    txtQuantidade = ui::caixa("txtQuantidade", this, 18);
    lblMotivo = ui::rotulo("lblMotivo", QStringLiteral("Motivo"), this);
    cmbMotivo = ui::criar<ui::Combo>("cmbMotivo", this);
    btnBuscarMotivo = ui::botao("btnBuscarMotivo", QStringLiteral("+"), this);
    lblCentro = ui::rotulo("lblCentro", QStringLiteral("C.Custo"), this);
    g->addWidget(lblNumero, 0, 0);
    g->addLayout(ui::linhaCampo({txtNumero, bntRaioNumero, btnBinoculoNumero}), 0, 1);
    g->addWidget(lblDataTransacao, 0, 2);
    g->addWidget(txtDataTransacao, 0, 3);
    g->addWidget(lblCliente, 1, 0);
    g->addLayout(ui::linhaCampo({txtCliente, btnRaioCliente, cmbCliente, btnBuscarCliente}), 1, 1, 1, 3);
    g->addWidget(lblProduto, 2, 0);
    g->addLayout(ui::linhaCampo({txtProduto, btnRaioProduto, cmbProduto, btnBuscarProduto}), 2, 1, 1, 3);
    g->addWidget(lblQuantidade, 3, 0);
    g->addLayout(ui::linhaCampo(
                     {txtQuantidade, ui::rotulo("lblSinal",
                                                QStringLiteral("Para diminuir o saldo, informe a quantidade com "
                                                               "o sinal de menos (-)"),
                                                this)}),
                 3, 1, 1, 3);
    g->addWidget(lblMotivo, 4, 0);
    g->addLayout(ui::linhaCampo({cmbMotivo, btnBuscarMotivo}), 4, 1, 1, 2);
    g->addWidget(lblCentro, 4, 3);
    principal->addLayout(g);
    btnNsExterno = ui::botao("btnNsExterno", QStringLiteral("N.Série ext"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnNsExterno, btnExcluir, btnGravar, btnLimpar, btnSair}));

    // The widget pointer is captured by value, because the loop variable is gone by the time the
    // field gets the focus.
    for (QWidget* w : std::initializer_list<QWidget*>{txtNumero, txtDataTransacao, txtCliente, cmbCliente, txtProduto,
                                                      cmbProduto, txtQuantidade, cmbMotivo})
        ui::aoFocar(w, [w] { gfSelecionarTexto(w); });
    // Each search field is tied to its own search button, but the quantity is tied to the save
    // button, so the keyboard can finish the entry from there.
    ui::aoDigitar(txtNumero, [this](int& c) { gfAcionarBotao(bntRaioNumero, c); });
    ui::aoDigitar(txtCliente, [this](int& c) { gfAcionarBotao(btnRaioCliente, c); });
    ui::aoDigitar(txtProduto, [this](int& c) { gfAcionarBotao(btnRaioProduto, c); });
    ui::aoDigitar(txtQuantidade, [this](int& c) { gfAcionarBotao(btnGravar, c); });
    for (ui::Combo* c : {cmbCliente, cmbProduto, cmbMotivo}) c->definirEnterClica(true);
    connect(optProducao, &ui::GrupoOpcoes::clique, this, [this](int) { escolherTipo(); });
    // The three combos are filled when their list opens, not when the screen loads. Until then
    // they may be empty or hold the single item msMontar puts in, and clearing them costs nothing.
    // The last key is static, one value for every combo, and is reset so that a key left from
    // earlier use does not count for this list.
    connect(cmbProduto, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboProduto(cmbProduto, false, false, 0);
    });
    connect(cmbProduto, &ui::Combo::clique, this, &frmAcert::escolherProduto);
    // The "4" given here is the same one localizarCliente passes to the search by code. Change
    // both together, or the list and the search would no longer offer the same people.
    connect(cmbCliente, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPessoa(cmbCliente, lblCliente, QStringLiteral("4"), false, false, true);
    });
    connect(cmbCliente, &ui::Combo::clique, this, &frmAcert::escolherCliente);
    connect(cmbMotivo, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPesquisa(cmbMotivo, lblMotivo, QStringLiteral("MotivoAcerto"), QStringLiteral("MotivoAcertoID"),
                              QStringLiteral("Descricao"), {}, false, false);
    });
    connect(cmbMotivo, &ui::Combo::clique, this, &frmAcert::escolherMotivo);
    connect(bntRaioNumero, &QPushButton::clicked, this, &frmAcert::msMontar);
    connect(btnBinoculoNumero, &QPushButton::clicked, this, &frmAcert::abrirHistorico);
    connect(btnRaioProduto, &QPushButton::clicked, this, &frmAcert::localizarProduto);
    connect(btnRaioCliente, &QPushButton::clicked, this, &frmAcert::localizarCliente);
    connect(btnBuscarProduto, &QPushButton::clicked, this, [] { comum::abrirJanela(QStringLiteral("frmprod"), {}); });
    connect(btnBuscarCliente, &QPushButton::clicked, this,
            [] { comum::abrirJanela(QStringLiteral("frmcli"), {.gsParametro1 = QStringLiteral("CAD")}); });
    connect(btnBuscarMotivo, &QPushButton::clicked, this, [] { comum::abrirJanela(QStringLiteral("frmMotAc"), {}); });
    connect(btnNsExterno, &QPushButton::clicked, this, &frmAcert::abrirSeriesExternas);
    connect(btnGravar, &QPushButton::clicked, this, &frmAcert::gravar);
    connect(btnExcluir, &QPushButton::clicked, this, &frmAcert::excluir);
    // msLimpar leaves the marked option alone, so going back to own adjustments takes the mark and
    // then escolherTipo, which closes the third party fields. The focus comes last, when the
    // product field is open again.
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        optProducao->marcar(1);
        escolherTipo();
        txtProduto->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmAcert::aoCarregar()
{
    gfCentralizarFormulario(this);
    optProducao->marcar(1);
    escolherTipo();
}

// Whatever is not option 2 counts as own, including the case where no option is marked.
estoque::TipoAcerto frmAcert::tipo() const
{
    return optProducao->indiceMarcado() == 2 ? estoque::TipoAcerto::Terceiro : estoque::TipoAcerto::Proprio;
}

// Returns the screen to a new record dated with the working date. It undoes the locks msMontar
// sets on the options, the product and the save button, but touches neither the marked option nor
// the enabling of the third party fields, which belong to escolherTipo.
void frmAcert::msLimpar()
{
    txtNumero->clear();
    // An empty tag reads as 0, so the next save goes out with id 0, as a new adjustment.
    ui::definirTag(txtNumero, QString());
    txtDataTransacao->definirTexto(gdtDataTrabalho.toString(QStringLiteral("dd/MM/yyyy")));
    txtCliente->clear();
    txtProduto->clear();
    txtQuantidade->clear();
    for (ui::Combo* c : {cmbCliente, cmbProduto, cmbMotivo}) {
        // The list, the visible text and the tag are cleared together. gravar takes the id from
        // the tag, so a tag left behind would save a product, person or reason the user no longer
        // sees.
        c->limpar();
        c->definirTexto(QString());
        c->definirTag(QString());
    }
    for (int i : {1, 2}) optProducao->opcao(i)->setEnabled(true);
    btnExcluir->setEnabled(false);
    btnNsExterno->setEnabled(false);
    btnGravar->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{txtProduto, btnRaioProduto, cmbProduto, btnBuscarProduto})
        w->setEnabled(true);
}

// Each kind starts on an empty screen; the third party is asked only of goods held by others.
void frmAcert::escolherTipo()
{
    msLimpar();
    const bool terceiro = tipo() == estoque::TipoAcerto::Terceiro;
    for (QWidget* w : std::initializer_list<QWidget*>{txtCliente, btnRaioCliente, cmbCliente, btnBuscarCliente})
        w->setEnabled(terceiro);
}

// Nothing is looked up while the arrow keys only pass over the items, or when no item is selected,
// so the tag keeps the last product really chosen.
void frmAcert::escolherProduto()
{
    if (ui::Combo::navegandoComSetas() || cmbProduto->indice() < 0) return;
    const long produto = cmbProduto->dadoSelecionado();
    cmbProduto->definirTag(produto);
    gfPreencherCodigoPorID(txtProduto, produto, QStringLiteral("Produto"));
    ui::definirTag(lblCentro, gfPegarCentroCustoProduto(produto));
    txtQuantidade->setFocus();
}

void frmAcert::localizarProduto()
{
    // The status bar says it, whatever the user's experience.
    if (!gfConsistirCampoObrigatorio(txtProduto, lblProduto, 2)) return;
    if (!gfLocalizarProdutoCodigo(txtProduto->text().trimmed(), txtProduto, lblProduto, cmbProduto, 0, false)) return;
    // Relies on the search leaving the id of the product found in the combo's tag, the same place
    // escolherProduto puts it.
    ui::definirTag(lblCentro, gfPegarCentroCustoProduto(cmbProduto->tag().toLong()));
    txtQuantidade->setFocus();
}

// The counterpart of localizarCliente: here the person chosen in the list fills in the document
// number, there the typed number finds the person. Arrow keys passing over the list are ignored,
// as for the product.
void frmAcert::escolherCliente()
{
    if (ui::Combo::navegandoComSetas() || cmbCliente->indice() < 0) return;
    const long pessoa = cmbCliente->dadoSelecionado();
    cmbCliente->definirTag(pessoa);
    txtCliente->setText(gfPegarCampoPorID(pessoa, QStringLiteral("Pessoa"), QStringLiteral("CpfCnpj")));
}

void frmAcert::localizarCliente()
{
    if (!gfConsistirCampoObrigatorio(txtCliente, lblCliente, giNivelExperiencia)) return;
    if (!gfConsistirCampoNumerico(txtCliente, lblCliente, giNivelExperiencia)) return;
    if (gfLocalizarPessoaCpfCnpj(txtCliente->text().trimmed(), txtCliente, lblCliente, cmbCliente, QStringLiteral("4")))
        txtProduto->setFocus();
}

// The requisitions post their own adjustments; their reason is not typed here.
void frmAcert::escolherMotivo()
{
    if (ui::Combo::navegandoComSetas() || cmbMotivo->indice() < 0) return;
    const long motivo = cmbMotivo->dadoSelecionado();
    // The refused reason is taken out of the combo, tag included. Otherwise a reason chosen
    // earlier would stay in the tag and be saved under an empty field.
    if (motivo == estoque::kMotivoRequisicao) {
        ui::dialogos().mensagem(estoque::textoMotivoDeOutraTela(motivo), ui::Botoes::Ok, ui::Icone::Informacao,
                                gsUsuario);
        cmbMotivo->limpar();
        cmbMotivo->definirTexto(QString());
        cmbMotivo->definirTag(QString());
        return;
    }
    cmbMotivo->definirTag(motivo);
}

// Loads the adjustment with the typed number, searching only among those of the marked kind. The
// same number under the other option is a different search.
void frmAcert::msMontar()
{
    if (!gfConsistirCampoObrigatorio(txtNumero, lblNumero, giNivelExperiencia)) return;
    if (!gfConsistirCampoNumerico(txtNumero, lblNumero, giNivelExperiencia)) return;
    // The number and the kind are taken before msLimpar, which empties the number field.
    const long numero = txtNumero->text().trimmed().toLong();
    const estoque::TipoAcerto t = tipo();
    msLimpar();
    const std::optional<estoque::AcertoCarregado> c = estoque::carregarAcerto(t, numero);
    // When nothing is found the screen stays cleared, ready for a new adjustment or another
    // number, with the label in the failure colour until a later search succeeds.
    if (!c) {
        ui::definirCorTexto(lblNumero, kCorFalhaCampo);
        gfMostrarMensagemRodape(estoque::kAcertoInexistente);
        txtNumero->setFocus();
        return;
    }
    ui::definirCorTexto(lblNumero, Qt::black);
    // The option of the other kind is closed, so a loaded record cannot change kind: an own
    // adjustment closes option 2, a third party one closes option 1. msLimpar opens both again.
    optProducao->opcao(t == estoque::TipoAcerto::Proprio ? 2 : 1)->setEnabled(false);
    txtNumero->setText(QString::number(numero));
    // gravar and excluir go by this tag and not by the text, so typing over the number without
    // searching still leaves them on the loaded record.
    ui::definirTag(txtNumero, numero);
    txtDataTransacao->definirTexto(c->acerto.data.toString(QStringLiteral("dd/MM/yyyy")));
    txtProduto->setText(c->produtoCodigo);
    // The combo was just emptied, so the loaded product becomes its single item, at index 0. The
    // tag is set by hand so that it does not depend on the selection raising a click. The reason
    // and the third party below follow the same steps.
    cmbProduto->adicionarItem(c->produtoDescricao, c->acerto.produtoId);
    cmbProduto->definirIndice(0);
    cmbProduto->definirTag(c->acerto.produtoId);
    txtQuantidade->setText(QString::number(c->acerto.quantidade).replace(QLatin1Char('.'), QLatin1Char(',')));
    cmbMotivo->adicionarItem(c->motivoDescricao, c->acerto.motivoId);
    cmbMotivo->definirIndice(0);
    cmbMotivo->definirTag(c->acerto.motivoId);
    const bool terceiro = t == estoque::TipoAcerto::Terceiro;
    if (terceiro) {
        txtCliente->setText(c->pessoaCpfCnpj);
        cmbCliente->adicionarItem(c->pessoaNome, c->acerto.pessoaId);
        cmbCliente->definirIndice(0);
        cmbCliente->definirTag(c->acerto.pessoaId);
    }
    // Set here because msLimpar does not touch these fields, and only a third party adjustment
    // names a person.
    for (QWidget* w : std::initializer_list<QWidget*>{txtCliente, btnRaioCliente, cmbCliente, btnBuscarCliente})
        w->setEnabled(terceiro);
    // The product of a saved adjustment stays.
    for (QWidget* w : std::initializer_list<QWidget*>{txtProduto, btnRaioProduto, cmbProduto, btnBuscarProduto})
        w->setEnabled(false);
    // A closed adjustment can be looked at but not saved, deleted or given serials. The save
    // button needs turning off explicitly, since msLimpar has just turned it on.
    btnGravar->setEnabled(!c->fechado);
    btnExcluir->setEnabled(!c->fechado);
    btnNsExterno->setEnabled(!c->fechado && !terceiro);
}

void frmAcert::abrirHistorico()
{
    // The window answers through the same global parameters it is opened with. Both start at 0, so
    // closing it without a choice leaves glParametro1 at 0 and the screen stays untouched.
    comum::abrirModal(QStringLiteral("frmCoACe"), {.glParametro1 = 0, .glParametro2 = 0});
    if (glParametro1 <= 0) return;
    // Copied at once, because the parameters are shared by all screens and later calls may write
    // over them.
    const long numero = glParametro1;
    // A glParametro2 of 1 means a third party adjustment, which is option 2 here; other values
    // mark option 1. The order then matters: escolherTipo empties the number field, so the number
    // goes in after it, and msMontar reads both the option and the field.
    optProducao->marcar(glParametro2 == 1 ? 2 : 1);
    escolherTipo();
    txtNumero->setText(QString::number(numero));
    msMontar();
}

// The external serials belong to own adjustments only (their rows name an AcertoEstoque).
void frmAcert::abrirSeriesExternas()
{
    // Handed over before the window opens, because that screen takes its permission while it
    // loads.
    frmAcertPrSerieExt::definirPermissaoChamador(permissao());
    // glParametro4 carries the number of the adjustment and glParametro5 stays at 0, which tells
    // the screen that the serials belong to an adjustment and not to an entry line. The quantity
    // is the one in the field at this moment, and the serial count is compared with it on closing.
    comum::abrirModal(QStringLiteral("frmAcertPrSerieExt"),
                      {.glParametro1 = 0,
                       .glParametro3 = cmbProduto->tag().toLong(),
                       .glParametro4 = ui::tag(txtNumero).toLong(),
                       .glParametro5 = 0,
                       .gsParametro2 = txtProduto->text().trimmed() + QStringLiteral(" - ") + cmbProduto->texto(),
                       .gdParametro1 = quantidadeDigitadaAcerto(txtQuantidade->text())});
}

// The checks run in the order of the fields and stop at the first failure, and nothing reaches the
// core before the user confirms. The person is required only for a third party adjustment.
void frmAcert::gravar()
{
    ui::CursorOcupado ocupado;
    const bool terceiro = tipo() == estoque::TipoAcerto::Terceiro;
    if (!gfConsistirCampoData(txtDataTransacao, lblDataTransacao, giNivelExperiencia)) return;
    if (terceiro && !gfConsistirCampoPesquisa(cmbCliente, lblCliente, giNivelExperiencia, btnBuscarCliente)) return;
    if (!gfConsistirCampoPesquisa(cmbProduto, lblProduto, giNivelExperiencia, btnBuscarProduto)) return;
    if (!gfConsistirCampoObrigatorio(txtQuantidade, lblQuantidade, giNivelExperiencia)) return;
    if (!gfConsistirCampoNumerico(txtQuantidade, lblQuantidade, giNivelExperiencia)) return;
    if (!gfConsistirCampoPesquisa(cmbMotivo, lblMotivo, giNivelExperiencia, btnBuscarMotivo)) return;
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    estoque::Acerto a;
    a.tipo = tipo();
    // The tag gives 0 for a new adjustment and the number of the record after a load or an earlier
    // save.
    a.id = ui::tag(txtNumero).toLong();
    a.data = QDate::fromString(txtDataTransacao->texto(), QStringLiteral("dd/MM/yyyy"));
    // An own adjustment is sent with person 0, whatever the third party combo holds.
    a.pessoaId = terceiro ? cmbCliente->tag().toLong() : 0;
    a.produtoId = cmbProduto->tag().toLong();
    a.quantidade = quantidadeDigitadaAcerto(txtQuantidade->text());
    a.motivoId = cmbMotivo->tag().toLong();
    // When the save is refused the fields and the tag stay as typed, so the user can correct them
    // and try again.
    if (!comum::mostrarResultado(estoque::gravarAcerto(a, permissao()), this)) return;
    // The id is read back from the saved adjustment, so a new one sent as 0 shows its number. With
    // the tag set, a second save goes to the same record, and deleting and the serials become
    // possible.
    txtNumero->setText(QString::number(a.id));
    ui::definirTag(txtNumero, a.id);
    btnExcluir->setEnabled(true);
    btnNsExterno->setEnabled(!terceiro);
    ui::focarSePuder(txtProduto);
}

// The button is enabled only after a load or a save, so the tag holds a number by then. A refused
// deletion leaves the record on the screen.
void frmAcert::excluir()
{
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    if (!comum::mostrarResultado(estoque::excluirAcerto(tipo(), ui::tag(txtNumero).toLong(), permissao()), this))
        return;
    // The user stays in the same kind after a deletion. As the kind does not change, the third
    // party fields are already open or closed as they should be, and escolherTipo is not needed.
    const int opcao = optProducao->indiceMarcado();
    msLimpar();
    optProducao->marcar(opcao);
    cmbProduto->setFocus();
}

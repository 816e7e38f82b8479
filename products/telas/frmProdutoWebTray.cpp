/*
 * Edits the web-store data of one product: supplier, presentation, category, cubic weight, an
 * optional offer and some free texts. Loading takes the product key, blanks the screen and then
 * fills it if a record exists; novo_ remembers which of the two cases applies, and gravar passes
 * it on. The supplier can be found by document number, by code or in the combo, and all three ways
 * meet in the tag of cmbCliente, the only supplier value that is saved. Saving runs
 * mfConsistirCampos first, then asks for confirmation.
 */
#include "products/telas/frmProdutoWebTray.h"

#include "common/formatacao.h"
#include "common/consultas.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/checagem_nao_negativo.h"
#include "common/telas/checagens.h"
#include "common/telas/codigos.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/teclado.h"
#include "products/checagem.h"
#include "products/produto_web.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace produtos;

namespace {

// Class passed to the combo's list and to both supplier searches, so the three ways of finding a
// supplier must keep using the same one.
const QString kClasseFornecedor = QStringLiteral("4");

// Built directly rather than through ui::criar because the date mask goes to the constructor; the
// object name then has to be set by hand.
ui::CaixaMascara* caixaDataWeb(const char* nome, QWidget* pai)
{
    auto* c = new ui::CaixaMascara(QLatin1String(ui::mascara::Data), pai);
    c->setObjectName(QLatin1String(nome));
    return c;
}

// An empty box gives a null date, which stands for no date set. Otherwise the text is read day
// first: 05/03/2024 is 5 March.
QDate dataDaCaixaWeb(const ui::CaixaMascara* c)
{
    return c->vazia() ? QDate() : QDate::fromString(c->texto(), QStringLiteral("dd/MM/yyyy"));
}

// Counterpart of valorOpcionalWeb: a missing value is shown as an empty box, not as zero, so
// loading and saving an untouched record keeps it missing.
QString textoValorWeb(const std::optional<double>& v) { return v ? gfFormatarNumeroBrasil(*v, 2) : QString(); }

// Blank text, spaces included, means no value, while a typed 0 is a real zero and is kept as such.
std::optional<double> valorOpcionalWeb(const QLineEdit* c)
{
    if (c->text().trimmed().isEmpty()) return std::nullopt;
    return numeroDe(c->text());
}

} // namespace

frmProdutoWebTray::frmProdutoWebTray(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmProdutoWebTray"));
    setWindowTitle(QStringLiteral("Web - Tray Commerce"));
    auto* principal = new QVBoxLayout(this);
    QGridLayout* g = nullptr;
    auto* dados = ui::molduraGrade("fraDados", QString(), this, g);
    lblCliente = ui::rotulo("lblCliente", QStringLiteral("Fornecedor"), dados);
    txtCliente = ui::caixa("txtCliente", dados, 14);
    btnRaioCliente = ui::botao("btnRaioCliente", QStringLiteral("»"), dados);
    cmbCliente = ui::criar<ui::Combo>("cmbCliente", dados);
    cmbCliente->definirEnterClica(true);
    lblCodigoCliente = ui::rotulo("lblCodigoCliente", QStringLiteral("Código"), dados);
    txtCodigoCliente = ui::caixa("txtCodigoCliente", dados, 15);
    btnRaioCodigoCliente = ui::botao("btnRaioCodigoCliente", QStringLiteral("»"), dados);
    auto* fornecedor = ui::linhaCampo(
        {txtCliente, btnRaioCliente, cmbCliente, lblCodigoCliente, txtCodigoCliente, btnRaioCodigoCliente});
    // Index 2 is cmbCliente in the list above, so the supplier's name takes the spare width.
    // Adding a field before it shifts this number.
    fornecedor->setStretch(2, 1);
    g->addWidget(lblCliente, 0, 0);
    g->addLayout(fornecedor, 0, 1);
    lblLancamento = ui::rotulo("lblLancamento", QStringLiteral("Apresentação"), dados);
    cboLancamento = ui::criar<ui::Combo>("cboLancamento", dados);
    lblDestaque = ui::rotulo("lblDestaque", QStringLiteral("Posicao"), dados);
    cboDestaque = ui::criar<ui::Combo>("cboDestaque", dados);
    lblCategoria = ui::rotulo("lblCategoria", QStringLiteral("Categoria"), dados);
    txtCategoria = ui::caixa("txtCategoria", dados, 9);
    lblPesoCubico = ui::rotulo("lblPesoCubico", QStringLiteral("Peso Cúbico"), dados);
    txtPesoCubico = ui::caixa("txtPesoCubico", dados, 12);
    g->addWidget(lblLancamento, 1, 0);
    g->addLayout(ui::linhaCampo({cboLancamento, lblDestaque, cboDestaque, lblCategoria, txtCategoria, lblPesoCubico,
                                 txtPesoCubico}),
                 1, 1);
    principal->addWidget(dados);
    QGridLayout* o = nullptr;
    auto* oferta = ui::molduraGrade("fraOferta", QStringLiteral("Oferta"), this, o);
    lblInicioOferta = ui::rotulo("lblInicioOferta", QStringLiteral("Início"), oferta);
    txtInicioOferta = caixaDataWeb("txtInicioOferta", oferta);
    lblFinalOferta = ui::rotulo("lblFinalOferta", QStringLiteral("Final"), oferta);
    txtFinalOferta = caixaDataWeb("txtFinalOferta", oferta);
    lblPrecoOferta = ui::rotulo("lblPrecoOferta", QStringLiteral("Preço de Venda da Oferta"), oferta);
    txtPrecoOferta = ui::caixa("txtPrecoOferta", oferta, 14);
    o->addLayout(ui::linhaCampo({lblInicioOferta, txtInicioOferta, lblFinalOferta, txtFinalOferta, lblPrecoOferta,
                                 txtPrecoOferta}),
                 0, 0);
    principal->addWidget(oferta);
    QGridLayout* t = nullptr;
    auto* textos = ui::molduraGrade("fraTextos", QString(), this, t);
    // One row per free text: object name, caption and the address of the member to fill. The loop
    // creates the six boxes through those addresses, so the members hold no valid pointer until it
    // has run.
    const struct {
        const char* nome;
        const char* rotulo;
        QLineEdit** caixa;
    } campos[] = {{"txtModelo", "Modelo", &txtModelo},
                  {"txtMercadoLivre", "Cód. Mercado Livre", &txtMercadoLivre},
                  {"txtDisponibilidade", "Disponibilidade", &txtDisponibilidade},
                  {"txtGarantia", "Garantia", &txtGarantia},
                  {"txtFreteGratis", "Frete Grátis", &txtFreteGratis},
                  {"txtNaoEnviar", "Não Enviar", &txtNaoEnviar}};
    int linha = 0;
    for (const auto& c : campos) {
        *c.caixa = ui::caixa(c.nome, textos, 100);
        // Skipping the first three letters swaps the prefix: "txtModelo" gives "Modelo", and so
        // the label "lblModelo". Names in the table must therefore start with a three-letter
        // prefix. The captions are read as UTF-8 because of their accents.
        t->addWidget(ui::rotulo((QByteArray("lbl") + (c.nome + 3)).constData(), QString::fromUtf8(c.rotulo), textos),
                     linha, 0);
        // The row advances only here, after the label has used it, so label and box share a line.
        t->addWidget(*c.caixa, linha++, 1);
    }
    principal->addWidget(textos);
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnGravar, btnExcluir, btnSair}));
    resize(720, 430);

    // The supplier list is built each time the combo opens, which is why msLimparTela and
    // msMontarDados can leave it without items.
    connect(cmbCliente, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPessoa(cmbCliente, lblCliente, kClasseFornecedor, true, false, false);
    });
    connect(cmbCliente, &ui::Combo::clique, this, &frmProdutoWebTray::escolherFornecedor);
    // Finds the supplier by document number. When the search succeeds, the tag of cmbCliente is
    // used as the supplier's key to fill the code box, keeping the two identifiers in step; when
    // it fails, the code box is not touched here.
    connect(btnRaioCliente, &QPushButton::clicked, this, [this] {
        if (!gfConsistirCampoObrigatorio(txtCliente, lblCliente, giNivelExperiencia)) return;
        if (!gfConsistirCampoNumerico(txtCliente, lblCliente, giNivelExperiencia)) return;
        if (gfLocalizarPessoaCpfCnpj(txtCliente->text(), txtCliente, lblCliente, cmbCliente, kClasseFornecedor)) {
            txtCodigoCliente->setText(gfPegarCodigoPessoa(cmbCliente->tag().toLong()));
            cboLancamento->setFocus();
        }
    });
    // Mirror of the search above, from code to document number. The code is only required to be
    // filled, with no numeric check.
    connect(btnRaioCodigoCliente, &QPushButton::clicked, this, [this] {
        if (!gfConsistirCampoObrigatorio(txtCodigoCliente, lblCodigoCliente, giNivelExperiencia)) return;
        if (gfLocalizarClienteCodigo(txtCodigoCliente->text(), txtCodigoCliente, lblCodigoCliente, cmbCliente,
                                     kClasseFornecedor)) {
            txtCliente->setText(gfPegarCpfCnpjPessoa(cmbCliente->tag().toLong()));
            cboLancamento->setFocus();
        }
    });
    ui::enterPressiona(txtCliente, btnRaioCliente);
    ui::enterPressiona(txtCodigoCliente, btnRaioCodigoCliente);
    // Enter in these fields saves. The two supplier boxes are left out since Enter there starts
    // their own search instead.
    for (QWidget* w : std::initializer_list<QWidget*>{txtCategoria, txtPesoCubico, txtInicioOferta, txtFinalOferta,
                                                      txtPrecoOferta, cboLancamento, txtModelo, txtMercadoLivre,
                                                      txtDisponibilidade, txtGarantia, txtFreteGratis, txtNaoEnviar})
        ui::enterPressiona(w, btnGravar);
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtCliente, cmbCliente, txtCodigoCliente, txtCategoria, txtPesoCubico,
                                         txtInicioOferta, txtFinalOferta, txtPrecoOferta, txtModelo, txtMercadoLivre,
                                         txtDisponibilidade, txtGarantia, txtFreteGratis, txtNaoEnviar})
        ui::selecionarAoFocar(w);
    connect(btnGravar, &QPushButton::clicked, this, &frmProdutoWebTray::gravar);
    connect(btnExcluir, &QPushButton::clicked, this, &frmProdutoWebTray::excluir);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

// The permission number travels in the form's tag and goes with both the save and the deletion.
qint16 frmProdutoWebTray::permissao() const { return qint16(tag().toInt()); }

void frmProdutoWebTray::aoCarregar()
{
    produto_ = glParametro1;
    glParametro1 = 0;
    gfCentralizarFormulario(this);
    // Clearing must come before loading: msMontarDados returns at once when the product has no web
    // record, and the form then has to be standing blank and marked as new.
    msLimparTela();
    msMontarDados();
}

// Brings the form to the state of a product without web data. produto_ is left alone, so after a
// deletion the screen still belongs to the same product and can create its record again.
void frmProdutoWebTray::msLimparTela()
{
    gfMostrarMensagemRodape(QString());
    btnExcluir->setEnabled(false);
    novo_ = true;
    txtCliente->clear();
    txtCodigoCliente->clear();
    cmbCliente->limpar();
    cmbCliente->definirTexto(QString());
    // An empty tag reads as 0, which mfConsistirCampos treats as no supplier chosen.
    cmbCliente->definirTag(QString());
    for (QLineEdit* c : {txtPesoCubico, txtCategoria, txtPrecoOferta, txtModelo, txtMercadoLivre, txtDisponibilidade,
                         txtGarantia, txtFreteGratis, txtNaoEnviar})
        c->clear();
    txtInicioOferta->definirTexto(QString());
    txtFinalOferta->definirTexto(QString());
    // Both combos are emptied and refilled so that position and stored value agree, 0 for the
    // normal case and 1 for the special one. msMontarDados relies on this when it selects by
    // position, while gravar reads the stored value.
    cboLancamento->limpar();
    cboLancamento->adicionarItem(QStringLiteral("Normal"), 0);
    cboLancamento->adicionarItem(QStringLiteral("Lançamento"), 1);
    cboLancamento->definirIndice(0);
    cboDestaque->limpar();
    cboDestaque->adicionarItem(QStringLiteral("Normal"), 0);
    cboDestaque->adicionarItem(QStringLiteral("Destaque Inicial"), 1);
    cboDestaque->definirIndice(0);
}

// Fills the screen from the stored record, if there is one, and switches the form from creating to
// altering.
void frmProdutoWebTray::msMontarDados()
{
    const std::optional<DadosProdutoWeb> d = lerProdutoWeb(produto_);
    if (!d) return;
    novo_ = false;
    btnExcluir->setEnabled(true);
    txtCliente->setText(d->fornecedorCpfCnpj);
    // Only the text and the tag are set, as the combo's list has not been built yet. The supplier
    // is therefore known by the tag and not by the selected position.
    cmbCliente->definirTexto(d->fornecedorNome);
    cmbCliente->definirTag(d->fornecedorId);
    txtCodigoCliente->setText(d->fornecedorCodigo);
    // Only the value 1 selects the second entry; any other stored number appears as "Normal" and
    // is saved as 0 by the next gravar.
    cboLancamento->definirIndice(d->tipoApresentacao == 1 ? 1 : 0);
    cboDestaque->definirIndice(d->tipoDestaque == 1 ? 1 : 0);
    // A record without a category shows an empty box instead of 0, and the user must then fill it
    // before saving, because the field is required.
    txtCategoria->setText(d->codigoCategoria ? QString::number(*d->codigoCategoria) : QString());
    txtInicioOferta->definirTexto(d->inicioOferta.isValid() ? d->inicioOferta.toString(QStringLiteral("dd/MM/yyyy"))
                                                            : QString());
    txtFinalOferta->definirTexto(d->finalOferta.isValid() ? d->finalOferta.toString(QStringLiteral("dd/MM/yyyy"))
                                                          : QString());
    txtPrecoOferta->setText(textoValorWeb(d->precoOferta));
    txtPesoCubico->setText(textoValorWeb(d->pesoCubico));
    txtModelo->setText(d->modelo);
    txtMercadoLivre->setText(d->codigoMercadoLivre);
    txtDisponibilidade->setText(d->disponibilidade);
    txtGarantia->setText(d->garantia);
    txtFreteGratis->setText(d->freteGratis);
    txtNaoEnviar->setText(d->naoEnviar);
}

void frmProdutoWebTray::escolherFornecedor()
{
    // While the user walks through the list with the arrow keys nothing is looked up and the focus
    // stays in the combo; otherwise each step would jump to cboLancamento.
    if (ui::Combo::navegandoComSetas()) return;
    // The old key is dropped before the selection is examined, so a combo with nothing selected
    // does not keep the previous supplier.
    cmbCliente->definirTag(QString());
    if (cmbCliente->indice() < 0) return;
    const long id = cmbCliente->dadoSelecionado();
    cmbCliente->definirTag(id);
    txtCliente->setText(gfPegarCpfCnpjPessoa(id));
    txtCodigoCliente->setText(gfPegarCodigoPessoa(id));
    cboLancamento->setFocus();
}

// Checks run in a fixed order and stop at the first that fails, so one field is dealt with at a
// time. For the numbers, presence is tested first, then the numeric form, then the sign.
bool frmProdutoWebTray::mfConsistirCampos()
{
    const int nivel = giNivelExperiencia;
    // The tag decides, not the visible text: a name typed into the combo without choosing a
    // supplier does not count.
    if (cmbCliente->tag().toLong() <= 0) return gfConsistirCampoPesquisa(cmbCliente, lblCliente, nivel);
    if (!gfConsistirCampoObrigatorio(txtPesoCubico, lblPesoCubico, nivel)) return false;
    if (!gfConsistirCampoNumerico(txtPesoCubico, lblPesoCubico, nivel)) return false;
    if (!gfConsistirCampoNaoNegativo(txtPesoCubico, lblPesoCubico, nivel)) return false;
    if (!gfConsistirCampoObrigatorio(txtCategoria, lblCategoria, nivel)) return false;
    if (!gfConsistirCampoNumerico(txtCategoria, lblCategoria, nivel)) return false;
    // An offer is checked whole once any of its fields is filled.
    if (!txtPrecoOferta->text().trimmed().isEmpty() || !txtInicioOferta->vazia() || !txtFinalOferta->vazia()) {
        // A price of 10,00 with both dates blank still comes through here, so the dates are
        // examined too; with all three fields blank the whole block is skipped and the record has
        // no offer.
        if (!gfConsistirCampoData(txtInicioOferta, lblInicioOferta, nivel)) return false;
        if (!gfConsistirCampoData(txtFinalOferta, lblFinalOferta, nivel)) return false;
        // Compares the two dates, so it has to follow their separate checks.
        if (!gfConsistirPeriodo(txtInicioOferta, txtFinalOferta, lblInicioOferta, lblFinalOferta, nivel)) return false;
        if (!gfConsistirCampoObrigatorio(txtPrecoOferta, lblPrecoOferta, nivel)) return false;
        if (!gfConsistirCampoNumerico(txtPrecoOferta, lblPrecoOferta, nivel)) return false;
        if (!gfConsistirCampoNaoNegativo(txtPrecoOferta, lblPrecoOferta, nivel)) return false;
    }
    return true;
}

void frmProdutoWebTray::gravar()
{
    ui::CursorOcupado ocupado;
    if (!mfConsistirCampos()) return;
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    // Carries the supplier's key only; name, document number and code are filled by lerProdutoWeb
    // for display and are not sent back.
    DadosProdutoWeb d;
    d.produtoId = produto_;
    d.fornecedorId = cmbCliente->tag().toLong();
    d.codigoCategoria = txtCategoria->text().trimmed().toLong();
    d.tipoApresentacao = int(cboLancamento->dadoSelecionado());
    d.tipoDestaque = int(cboDestaque->dadoSelecionado());
    // A blank offer goes out as two null dates and a missing price, not as zeros.
    d.inicioOferta = dataDaCaixaWeb(txtInicioOferta);
    d.finalOferta = dataDaCaixaWeb(txtFinalOferta);
    d.precoOferta = valorOpcionalWeb(txtPrecoOferta);
    d.pesoCubico = valorOpcionalWeb(txtPesoCubico);
    d.modelo = txtModelo->text();
    d.codigoMercadoLivre = txtMercadoLivre->text();
    d.disponibilidade = txtDisponibilidade->text();
    d.garantia = txtGarantia->text();
    d.freteGratis = txtFreteGratis->text();
    d.naoEnviar = txtNaoEnviar->text();
    // novo_ changes only after a successful save, so pressing Gravar again alters the record just
    // created, while a failed creation is tried again as a creation.
    if (comum::mostrarResultado(gravarProdutoWeb(d, novo_, permissao()), this)) {
        novo_ = false;
        btnExcluir->setEnabled(true);
    }
    txtCliente->setFocus();
}

void frmProdutoWebTray::excluir()
{
    ui::CursorOcupado ocupado;
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    // Only a successful deletion blanks the screen and marks the form as new; otherwise the fields
    // stay as they were.
    if (comum::mostrarResultado(excluirProdutoWeb(produto_, permissao()), this)) msLimparTela();
    txtCliente->setFocus();
}

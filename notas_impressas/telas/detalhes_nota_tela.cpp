/*
 * Shows the print settings of one invoice kind for the current unit and writes the edited values
 * back. The constructor builds and wires the widgets, aoCarregar copies the kind and permission
 * out of the globals, and msMontar turns the stored DetalhesImpressao into widget states.
 * msLadoLado and msAgrupamento decide which grouping boxes are enabled, and msGravar relies on
 * that state to know which numbers to check and store. fonteEscolhida_ is shared by loading, the
 * font list and saving. The two derived dialogs at the end differ in object name and caption.
 */
#include "notas_impressas/telas/detalhes_nota_tela.h"

#include "common/globais.h"
#include "common/parametros_janela.h"
#include "common/telas/checagem_nao_negativo.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "notas_impressas/detalhes_impressao.h"
#include "notas_impressas/telas/apoio_layout.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/grupos.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teclado.h"

#include <QCheckBox>
#include <QFont>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace notas::telas {

namespace {

// Ids under which the two radio buttons are registered in optCampo. Marking, enabling and the
// clique handler address the buttons by these values.
constexpr int kOpcaoUnificados = 0;
constexpr int kOpcaoSeparados = 1;

// Caption of chkNota. Kinds 1 and 3 share one text, so a mixed invoice reads the same as a product
// invoice.
QString legendaNotaEletronica(long plTipo)
{
    switch (plTipo) {
    case 1:
    case 3: return QStringLiteral("Nota Fiscal Eletrônica - NFe");
    case 2: return QStringLiteral("Nota Fiscal de Serviço Eletrônica - NFSe");
    default: return QStringLiteral("Nota Fiscal de Serviço Eletrônica - NFe");
    }
}

// An absent value becomes an empty box and a stored zero stays visible: nullopt gives an empty
// text, 0 gives "0".
QString textoNumeroDetalhe(const std::optional<long>& v) { return v ? QString::number(*v) : QString(); }

} // namespace

// Builds and wires the widgets without reading any data. The window title cannot be set here
// because tituloDoTipo is pure virtual and the derived part does not exist yet; aoCarregar sets
// it.
DetalhesNotaTela::DetalhesNotaTela(const char* psNome, QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QLatin1String(psNome));
    auto* principal = new QVBoxLayout(this);

    QGridLayout* gm = nullptr;
    auto* fraModelo = ui::molduraGrade("fraModelo", QString(), this, gm);
    lblModeloNF = ui::rotulo("lblModeloNF", QStringLiteral("Modelo/Tipo  NF"), fraModelo);
    cmbModeloNF = ui::criar<ui::Combo>("cmbModeloNF", fraModelo);
    cmbModeloNF->setMinimumWidth(320);
    chkNota = ui::marca("chkNota", QString(), fraModelo);
    lblMaximoItens = ui::rotulo("lblMaximoItens", QStringLiteral("Número Máximo de Itens"), fraModelo);
    txtMaximoItens = ui::caixa("txtMaximoItens", fraModelo, 5);
    gm->addWidget(lblModeloNF, 0, 0);
    gm->addWidget(cmbModeloNF, 0, 1, 1, 3);
    gm->addWidget(chkNota, 1, 0, 1, 2);
    gm->addWidget(lblMaximoItens, 1, 2);
    gm->addWidget(txtMaximoItens, 1, 3);
    principal->addWidget(fraModelo);

    QGridLayout* gu = nullptr;
    auto* fraUnidade = ui::molduraGrade("fraUnidade", QString(), this, gu);
    lblSaltoItem = ui::rotulo("lblSaltoItem", QStringLiteral("Salto de linha entre Itens"), fraUnidade);
    txtSaltoItem = ui::caixa("txtSaltoItem", fraUnidade, 7);
    lblSaltoLancamento =
        ui::rotulo("lblSaltoLancamento", QStringLiteral("Salto de linha entre Lançamentos"), fraUnidade);
    txtSaltoLancamento = ui::caixa("txtSaltoLancamento", fraUnidade, 7);
    lblFormatacao = ui::rotulo("lblFormatacao", QStringLiteral("Formatação Numérica"), fraUnidade);
    txtFormatacao = ui::caixa("txtFormatacao", fraUnidade, 50);
    gu->addWidget(lblSaltoItem, 0, 0);
    gu->addWidget(txtSaltoItem, 0, 1);
    gu->addWidget(lblSaltoLancamento, 1, 0);
    gu->addWidget(txtSaltoLancamento, 1, 1);
    gu->addWidget(lblFormatacao, 2, 0);
    gu->addWidget(txtFormatacao, 2, 1);
    chkLadoLado =
        ui::marca("chkLadoLado", QStringLiteral("Impressão de Lançamentos com Valores e Vencimentos lado a lado"),
                  fraUnidade);
    gu->addWidget(chkLadoLado, 3, 0, 1, 2);
    QGridLayout* ga = nullptr;
    // Nested inside fraUnidade, so msLadoLado can switch the whole grouping section with one call
    // on this frame.
    fraAgrupamento = ui::molduraGrade("fraAgrupamento", QStringLiteral("Agrupamento dos Campos"), fraUnidade, ga);
    // The group belongs to the dialog while its radio buttons are children of fraAgrupamento, so
    // disabling the frame does not touch the group object itself.
    optCampo = new ui::GrupoOpcoes(this);
    optCampo->setObjectName(QStringLiteral("optCampo"));
    auto* unificados = ui::criar<QRadioButton>("optCampo_0", fraAgrupamento);
    unificados->setText(QStringLiteral("Unificados"));
    auto* separados = ui::criar<QRadioButton>("optCampo_1", fraAgrupamento);
    separados->setText(QStringLiteral("Separados"));
    optCampo->adicionar(kOpcaoUnificados, unificados);
    optCampo->adicionar(kOpcaoSeparados, separados);
    ga->addWidget(unificados, 0, 0);
    ga->addWidget(separados, 0, 1);
    lblEspacamento = ui::rotulo("lblEspacamento", QStringLiteral("Espaçamento entre Lançamentos"), fraAgrupamento);
    txtEspacamento = ui::caixa("txtEspacamento", fraAgrupamento, 7);
    lblQtdeLinha = ui::rotulo("lblQtdeLinha", QStringLiteral("Quantidade Lançamentos p/ linha"), fraAgrupamento);
    txtlQtdeLinha = ui::caixa("txtlQtdeLinha", fraAgrupamento, 5);
    lblTotal = ui::rotulo("lblTotal", QStringLiteral("Quantidade Total de Lançamentos"), fraAgrupamento);
    txtTotal = ui::caixa("txtTotal", fraAgrupamento, 5);
    ga->addWidget(lblEspacamento, 1, 0);
    ga->addWidget(txtEspacamento, 1, 1);
    ga->addWidget(lblQtdeLinha, 2, 0);
    ga->addWidget(txtlQtdeLinha, 2, 1);
    ga->addWidget(lblTotal, 3, 0);
    ga->addWidget(txtTotal, 3, 1);
    gu->addWidget(fraAgrupamento, 4, 0, 1, 2);
    principal->addWidget(fraUnidade);

    auto* linhaFonte = new QGridLayout;
    lblFonte = ui::rotulo("lblFonte", QStringLiteral("Nome da Fonte"), this);
    cmbFonte = ui::lista("cmbFonte", this);
    cmbFonte->setMinimumWidth(260);
    lblModelo = ui::rotulo("lblModelo", QStringLiteral("Modelo"), this);
    linhaFonte->addWidget(lblFonte, 0, 0);
    linhaFonte->addWidget(cmbFonte, 0, 1);
    linhaFonte->addWidget(lblModelo, 0, 2);
    principal->addLayout(linhaFonte);

    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnSairProduto = ui::botao("btnSairProduto", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnGravar, btnSairProduto}));

    for (QLineEdit* t : {txtSaltoItem, txtSaltoLancamento, txtFormatacao, txtEspacamento, txtlQtdeLinha, txtTotal}) {
        ui::selecionarAoFocar(t);
        ui::enterPressiona(t, btnGravar);
    }
    // The element type is spelled out because a check box pointer and radio button pointers in
    // plain braces would not deduce to one type.
    for (QWidget* w : std::initializer_list<QWidget*>{chkLadoLado, unificados, separados})
        ui::enterPressiona(w, btnGravar);
    // The models are fetched when the list is about to open, not at load, so msMontar has no more
    // to do than put the stored model into the combo.
    connect(cmbModeloNF, &ui::Combo::abrindoLista, this, [this] {
        gsUltimaTecla = 0;
        gfMontarComboPesquisa(cmbModeloNF, lblModeloNF, QStringLiteral("ModeloNF"), QStringLiteral("ModeloNFID"),
                              QStringLiteral("Descricao"), {}, false, true);
    });
    connect(cmbModeloNF, &ui::Combo::clique, this, [this] {
        // Moving through the list with the arrow keys, or having no selected item, leaves the tag
        // as it was. The tag is what msGravar stores as the model, so it changes on an actual
        // choice.
        if (ui::Combo::navegandoComSetas() || cmbModeloNF->indice() < 0) return;
        cmbModeloNF->definirTag(cmbModeloNF->dadoSelecionado());
    });
    connect(cmbFonte, &ui::Combo::clique, this, [this] {
        // An index below zero counts as no choice, and a later save then passes no font.
        fonteEscolhida_ = cmbFonte->indice() >= 0;
        msMostrarFonte();
    });
    // clicked fires for the user's action and not for setChecked, which is why msMontar calls
    // msLadoLado itself after setting the box.
    connect(chkLadoLado, &QCheckBox::clicked, this, [this](bool b) { msLadoLado(b); });
    connect(optCampo, &ui::GrupoOpcoes::clique, this, [this](int i) { msAgrupamento(i == kOpcaoSeparados); });
    connect(btnGravar, &QPushButton::clicked, this, [this] { msGravar(); });
    connect(btnSairProduto, &QPushButton::clicked, this, [this] { descarregar(); });
}

// The order matters. tipo_ must be set before the caption, the check box text and msMontar use it,
// and the font list must be filled before msMontar looks for the stored font in it. Copying the
// globals also keeps the dialog independent of what a later screen puts in glParametro1.
void DetalhesNotaTela::aoCarregar()
{
    tipo_ = glParametro1;
    permissao_ = comum::permissaoDoChamador();
    setWindowTitle(tituloDoTipo(tipo_));
    chkNota->setText(legendaNotaEletronica(tipo_));
    gfCentralizarFormulario(this);
    gfMontarComboFonte(cmbFonte);
    msMontar();
}

// Applies the side by side choice to the grouping section. Ticking it starts from Unificados, and
// unticking it leaves neither option marked.
void DetalhesNotaTela::msLadoLado(bool pbMarcado)
{
    fraAgrupamento->setEnabled(pbMarcado);
    for (int i : {kOpcaoUnificados, kOpcaoSeparados}) optCampo->opcao(i)->setEnabled(pbMarcado);
    if (pbMarcado)
        optCampo->marcar(kOpcaoUnificados);
    else
        optCampo->desmarcar();
    // Both paths end with the three number boxes disabled, since they belong to Separados. A
    // caller that wants Separados has to mark it and call msAgrupamento(true) afterwards.
    msAgrupamento(false);
}

// Switches the three boxes that apply to separate entries, each together with its label. msGravar
// skips a disabled box, so this also decides what gets checked and stored.
void DetalhesNotaTela::msAgrupamento(bool pbSeparados)
{
    habilitarCaixa(txtEspacamento, lblEspacamento, pbSeparados);
    habilitarCaixa(txtlQtdeLinha, lblQtdeLinha, pbSeparados);
    habilitarCaixa(txtTotal, lblTotal, pbSeparados);
}

// Uses lblModelo as a live sample. The label's own font is copied and only the family replaced, so
// its size and weight stay the same.
void DetalhesNotaTela::msMostrarFonte()
{
    QFont f = lblModelo->font();
    const QString familia = cmbFonte->texto();
    // A family unknown to Qt's font database falls back to a fixed one, so the sample does not
    // depend on whatever substitute Qt would pick.
    f.setFamily(QFontDatabase::hasFamily(familia) ? familia : QStringLiteral("MS Sans Serif"));
    lblModelo->setFont(f);
}

// Fills the dialog from one read, in three independent parts: the settings, the font and the
// document model. Each has its own sign of absence (temConfiguracao, temLayout, modelo equal to
// 0), so one may be missing while the others are shown.
void DetalhesNotaTela::msMontar()
{
    const long unidade = ui::servicos().unidadeAtual();
    const DetalhesImpressao d = lerDetalhesImpressao(unidade, tipo_);
    if (d.temConfiguracao) {
        txtSaltoItem->setText(textoNumeroDetalhe(d.saltoItem));
        txtSaltoLancamento->setText(textoNumeroDetalhe(d.saltoLancamento));
        txtFormatacao->setText(d.formatacao);
        chkLadoLado->setChecked(d.ladoLado);
        // Must come before the Separados branch, because it marks Unificados and disables the
        // number boxes. With ladoLado true and unificados false, option 0 is marked here, then
        // option 1 replaces it and the three boxes are enabled and filled.
        msLadoLado(d.ladoLado);
        if (d.ladoLado && !d.unificados) {
            optCampo->marcar(kOpcaoSeparados);
            msAgrupamento(true);
            txtEspacamento->setText(textoNumeroDetalhe(d.espacamento));
            txtlQtdeLinha->setText(textoNumeroDetalhe(d.quantidadePorLinha));
            txtTotal->setText(textoNumeroDetalhe(d.maximo));
        }
    } else {
        // No stored settings: the grouping section takes the same state as with side by side
        // unticked.
        msLadoLado(false);
    }
    // A stored font the printer lacks is shown as no choice, and kept on the rows by a save.
    fonteEscolhida_ = false;
    cmbFonte->definirIndice(-1);
    if (d.temLayout) {
        gfPosicionarComboTexto(cmbFonte, d.fonte);
        // The position call alone is not taken as proof of a match. The text now selected must
        // equal the stored name exactly; otherwise the selection is removed again and the flag
        // stays false.
        fonteEscolhida_ = cmbFonte->texto().trimmed() == d.fonte;
        if (!fonteEscolhida_) cmbFonte->definirIndice(-1);
    }
    // Runs after the selection has settled, so the sample reflects the final choice, including
    // none.
    msMostrarFonte();
    // A model of 0 means that none is assigned. The tag is emptied together with the list so that
    // no earlier model id stays behind for a save to pick up.
    if (d.modelo == 0) {
        chkNota->setChecked(false);
        txtMaximoItens->clear();
        cmbModeloNF->limpar();
        cmbModeloNF->definirTag(QString());
    } else {
        gfCarregarComboRegistro(cmbModeloNF, lblModeloNF, QStringLiteral("ModeloNF"), QStringLiteral("ModeloNFID"),
                                QStringLiteral("Descricao"), d.modelo);
        chkNota->setChecked(d.notaEletronica);
        txtMaximoItens->setText(textoNumeroDetalhe(d.maximoItens));
    }
}

// Checks the fields one after another and returns at the first failure, before anything is
// written. The values go into a fresh DetalhesImpressao, and the write happens once, after the
// confirmation. The dialog stays open afterwards.
void DetalhesNotaTela::msGravar()
{
    ui::CursorOcupado ocupado;
    const int nivel = giNivelExperiencia;
    if (!gfConsistirCampoLista(cmbModeloNF, lblModeloNF, nivel)) return;
    if (!gfConsistirCampoObrigatorio(txtFormatacao, lblFormatacao, nivel)) return;
    if (!gfConsistirCampoNumericoOpcional(txtFormatacao, lblFormatacao, nivel)) return;
    const QString mascara = txtFormatacao->text().trimmed();
    // The mask may hold nothing but zeros: "000" has 3 zeros in 3 characters and passes, "010" has
    // 2 in 3 and fails. The empty test is needed separately because 0 zeros in 0 characters would
    // count as equal, as with a text of blanks after trimming.
    if (mascara.isEmpty() || mascara.count(QLatin1Char('0')) != mascara.size()) {
        gfMarcarFalhaCampo(txtFormatacao, lblFormatacao, nivel,
                           QStringLiteral("O campo ") + gfLegendaRotulo(lblFormatacao)
                               + QStringLiteral(" deve ser uma sequência de zeros."),
                           true);
        return;
    }
    // The zeros rule is this dialog's own, so the label is marked correct here once that rule has
    // passed too.
    gfMarcarCampoCorreto(lblFormatacao);
    DetalhesImpressao d;
    long numero = 0;
    // Parses into the shared numero and then rejects a negative value; the second check runs only
    // if the first succeeded. Each caller must copy numero at once, because the next call
    // overwrites it.
    const auto inteiroNaoNegativo = [&](QLineEdit* caixa, QLabel* rotulo) {
        return consistirInteiro(caixa, rotulo, numero) && gfConsistirCampoNaoNegativo(caixa, rotulo, nivel);
    };
    if (!inteiroNaoNegativo(txtMaximoItens, lblMaximoItens)) return;
    d.maximoItens = numero;
    if (!inteiroNaoNegativo(txtSaltoItem, lblSaltoItem)) return;
    d.saltoItem = numero;
    if (!inteiroNaoNegativo(txtSaltoLancamento, lblSaltoLancamento)) return;
    d.saltoLancamento = numero;
    // grade and destinos run in parallel: the box at index i is stored through the pointer at
    // index i. A new entry has to be added to both, and to the loop bound.
    const std::pair<QLineEdit*, QLabel*> grade[] = {{txtEspacamento, lblEspacamento},
                                                    {txtlQtdeLinha, lblQtdeLinha},
                                                    {txtTotal, lblTotal}};
    std::optional<long>* destinos[] = {&d.espacamento, &d.quantidadePorLinha, &d.maximo};
    for (int i = 0; i < 3; ++i) {
        // A disabled box is neither checked nor stored, so leftover text in it cannot block a save
        // and its field in d keeps its initial value.
        if (!grade[i].first->isEnabled()) continue;
        if (!inteiroNaoNegativo(grade[i].first, grade[i].second)) return;
        *destinos[i] = numero;
    }
    // Asked after the checks, so the user confirms only values that can be written. Refusing
    // leaves the stored data untouched.
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    d.formatacao = mascara;
    d.ladoLado = chkLadoLado->isChecked();
    // With side by side off no option is marked, so this is false. That does not turn into
    // Separados on the next load, because msMontar tests ladoLado first.
    d.unificados = optCampo->marcado(kOpcaoUnificados);
    // The id comes from the tag and not from the list position, which arrow keys can move without
    // making a choice.
    d.modelo = cmbModeloNF->tag().toLong();
    d.notaEletronica = chkNota->isChecked();
    // The text is wrapped explicitly because QString and nullopt have no common type for the
    // conditional operator.
    const std::optional<QString> fonte =
        fonteEscolhida_ ? std::optional<QString>(cmbFonte->texto().trimmed()) : std::nullopt;
    comum::mostrarResultado(gravarDetalhesImpressao(d, fonte, ui::servicos().unidadeAtual(), tipo_, permissao_), this);
    ui::focarSePuder(cmbFonte);
}

} // namespace notas::telas

frmDNF::frmDNF(QWidget* pai) : DetalhesNotaTela("frmDNF", pai) {}

// Kinds 1 to 3 have their own caption; any other value, including 0, gets the general one.
QString frmDNF::tituloDoTipo(long plTipo) const
{
    switch (plTipo) {
    case 1: return QStringLiteral("Detalhes da Nota Fiscal de Produtos");
    case 2: return QStringLiteral("Detalhes da Nota Fiscal de Serviços");
    case 3: return QStringLiteral("Detalhes da Nota Fiscal Mista");
    default: return QStringLiteral("Detalhes da Nota Fiscal");
    }
}

frmDPed::frmDPed(QWidget* pai) : DetalhesNotaTela("frmDPed", pai) {}

// The kind is ignored on purpose of the caption: the order editor passes an invoice kind, and
// naming that kind here would not describe a sales order.
QString frmDPed::tituloDoTipo(long) const { return QStringLiteral("Detalhes do Pedido de Venda"); }

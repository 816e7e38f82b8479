/*
 * Builds the export form and runs the export described on it. Whatever is picked in the sub-group
 * combo or in the search window ends up as comma-separated keys in the combo's tag, and
 * subgruposEscolhidos reads that tag, not the radio buttons. exportar checks the choices, asks for
 * confirmation, turns the keys into one list of products and writes the ticked files from it.
 * msLimpar brings the choices back to their starting state but leaves the folder as it is.
 */
#include "products/telas/frmExportacaoProdutoWebTray.h"

#include "common/globais.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/progresso.h"
#include "platform/ui/teclado.h"
#include "products/exportacao_web.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace produtos;

namespace {
// Display text only: the keys that came back from the search window are kept in the combo's tag.
const QString kVariosSubgrupos = QStringLiteral("<<<<<<<<< VÁRIOS SUBGRUPOS >>>>>>>>>>");
}

frmExportacaoProdutoWebTray::frmExportacaoProdutoWebTray(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmExportacaoProdutoWebTray"));
    setWindowTitle(QStringLiteral("Exportação de Itens - Tray Commerce"));
    auto* principal = new QVBoxLayout(this);
    // The frames come with their own layout: another one given to them would be refused,
    // leaving the controls unplaced.
    fraTipo = ui::moldura("fraTipo", QStringLiteral("Tipo de Arquivo"), this);
    auto* tipo = static_cast<QBoxLayout*>(fraTipo->layout());
    tipo->setDirection(QBoxLayout::LeftToRight);
    chkItem = ui::marca("chkItem", QStringLiteral("Itens"), fraTipo);
    chkEstoque = ui::marca("chkEstoque", QStringLiteral("Estoque"), fraTipo);
    tipo->addWidget(chkItem);
    tipo->addWidget(chkEstoque);
    principal->addWidget(fraTipo);
    frameSubgrupo = ui::moldura("frameSubgrupo", QStringLiteral("Subgrupo/Categoria"), this);
    auto* sub = static_cast<QBoxLayout*>(frameSubgrupo->layout());
    optSubgrupoTodos = ui::criar<QRadioButton>("optSubgrupoTodos", frameSubgrupo);
    optSubgrupoTodos->setText(QStringLiteral("Todos"));
    optSubgrupo = ui::criar<QRadioButton>("optSubgrupo", frameSubgrupo);
    optSubgrupo->setText(QStringLiteral("Subgrupo(s)"));
    cmbSubgrupo = ui::criar<ui::Combo>("cmbSubgrupo", frameSubgrupo);
    btnPesquisarSubGrupo = ui::botao("btnPesquisarSubGrupo", QStringLiteral("..."), frameSubgrupo);
    auto* escolha = ui::linhaCampo({optSubgrupoTodos, optSubgrupo, cmbSubgrupo, btnPesquisarSubGrupo});
    // Index 2 is cmbSubgrupo, which takes the spare width; reordering the list above means
    // changing this index too.
    escolha->setStretch(2, 1);
    sub->addLayout(escolha);
    chkGerarProdutos =
        ui::marca("chkGerarProdutos",
                  QStringLiteral("Gerar somente os produtos mais baratos de cada subgrupo por fornecedor."),
                  frameSubgrupo);
    sub->addWidget(chkGerarProdutos);
    principal->addWidget(frameSubgrupo);
    auto* local = ui::moldura("fraLocal", QStringLiteral("Local de gravação do arquivo de Exportação"), this);
    auto* l = static_cast<QBoxLayout*>(local->layout());
    l->setDirection(QBoxLayout::LeftToRight);
    panCaminho = ui::painel("panCaminho", local, Qt::AlignLeft | Qt::AlignVCenter, 360);
    btnPasta = ui::botao("btnPasta", QStringLiteral("..."), local);
    l->addWidget(panCaminho, 1);
    l->addWidget(btnPasta);
    principal->addWidget(local);
    barProgresso = ui::criar<QProgressBar>("barProgresso", this);
    principal->addWidget(barProgresso);
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Exportar"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnGravar, btnLimpar, btnSair}));
    resize(560, 330);

    // toggled also fires when code changes the box, so a change made by msLimpar runs this as well
    // as a click. The radio buttons below use clicked, which setChecked does not raise.
    connect(chkItem, &QCheckBox::toggled, this, [this](bool marcado) {
        // The combo is closed on either change, because only a click on optSubgrupo opens it
        // again.
        habilitarSubgrupo(false);
        optSubgrupoTodos->setEnabled(marcado);
        optSubgrupo->setEnabled(marcado);
        chkGerarProdutos->setEnabled(marcado);
        if (marcado) {
            optSubgrupoTodos->setChecked(true);
            return;
        }
        // Unticked: the sub-group choice stays in force for the stock file.
        optSubgrupoTodos->setAutoExclusive(false);
        // A checked auto-exclusive radio button ignores setChecked(false), so the flag has to be
        // off for this call and is put back afterwards.
        optSubgrupoTodos->setChecked(false);
        optSubgrupo->setChecked(false);
        optSubgrupoTodos->setAutoExclusive(true);
        chkGerarProdutos->setChecked(false);
    });
    // Choosing all sub-groups has to empty the tag, because the export reads the tag and would
    // otherwise still receive the earlier keys.
    connect(optSubgrupoTodos, &QRadioButton::clicked, this, [this] {
        cmbSubgrupo->definirTag(QString());
        cmbSubgrupo->definirTexto(QString());
        habilitarSubgrupo(false);
    });
    // An earlier choice is dropped here too, even when the button was already checked and is
    // clicked again, so the items cannot be exported until a sub-group is picked.
    connect(optSubgrupo, &QRadioButton::clicked, this, [this] {
        cmbSubgrupo->definirTag(QString());
        cmbSubgrupo->definirTexto(QString());
        habilitarSubgrupo(true);
    });
    connect(cmbSubgrupo, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPesquisa(cmbSubgrupo, frameSubgrupo, QStringLiteral("SubGrupoProduto"),
                              QStringLiteral("SubGrupoProdutoID"), QStringLiteral("Descricao"), {}, false, false);
    });
    // Shared by the click and by F5. Moving with the arrows, or having no entry selected, leaves
    // the tag alone. A real choice replaces the whole tag with one key: picking key 12 gives "12"
    // and discards a list such as "3,7" brought from the search window.
    const auto escolher = [this] {
        if (ui::Combo::navegandoComSetas() || cmbSubgrupo->indice() < 0) return;
        cmbSubgrupo->definirTag(QString::number(cmbSubgrupo->dadoSelecionado()));
    };
    connect(cmbSubgrupo, &ui::Combo::clique, this, escolher);
    ui::aoTeclar(cmbSubgrupo, [escolher](int& codigo, Qt::KeyboardModifiers) {
        if (codigo == ui::tecla::F5) escolher();
    });
    ui::enterPressiona(cmbSubgrupo, btnGravar);
    connect(btnPesquisarSubGrupo, &QPushButton::clicked, this, [this] {
        // gsParametro3 goes in empty and is read once the modal window has closed, so a value left
        // there by another window is not taken for a choice.
        comum::abrirModal(QStringLiteral("frmPGene"),
                          {.gsParametro1 = QStringLiteral("SubgrupoProduto"), .gsParametro3 = QString()});
        // Returning with nothing clears the earlier choice instead of keeping it.
        if (gsParametro3.trimmed().isEmpty()) {
            cmbSubgrupo->definirTexto(QString());
            cmbSubgrupo->definirTag(QString());
            return;
        }
        cmbSubgrupo->definirTexto(kVariosSubgrupos);
        cmbSubgrupo->definirTag(gsParametro3);
    });
    connect(btnPasta, &QPushButton::clicked, this, [this] {
        const QString pasta = ui::dialogos().escolherPasta(windowTitle(), panCaminho->text());
        // An empty path means no folder was chosen, so the current one stays.
        if (!pasta.isEmpty()) definirPasta(pasta);
    });
    connect(btnGravar, &QPushButton::clicked, this, &frmExportacaoProdutoWebTray::exportar);
    connect(btnLimpar, &QPushButton::clicked, this, &frmExportacaoProdutoWebTray::msLimpar);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmExportacaoProdutoWebTray::aoCarregar()
{
    gfCentralizarFormulario(this);
    // The home folder is only a default: a folder set through definirPasta before loading is kept.
    if (panCaminho->text().isEmpty()) definirPasta(QDir::homePath());
    msLimpar();
}

void frmExportacaoProdutoWebTray::definirPasta(const QString& psPasta) { panCaminho->setText(psPasta); }

void frmExportacaoProdutoWebTray::habilitarSubgrupo(bool pbHabilitar)
{
    cmbSubgrupo->setEnabled(pbHabilitar);
    btnPesquisarSubGrupo->setEnabled(pbHabilitar);
}

void frmExportacaoProdutoWebTray::msLimpar()
{
    // toggled is raised only when the state changes. If chkItem is already ticked its handler does
    // not run, so the lines below set the radio buttons and the combo themselves.
    chkItem->setChecked(true);
    chkEstoque->setChecked(true);
    cmbSubgrupo->definirTag(QString());
    cmbSubgrupo->definirTexto(QString());
    optSubgrupoTodos->setEnabled(true);
    optSubgrupo->setEnabled(true);
    chkGerarProdutos->setEnabled(true);
    optSubgrupoTodos->setChecked(true);
    habilitarSubgrupo(false);
    barProgresso->setValue(0);
    barProgresso->hide();
}

// Turns the tag into keys, dropping whatever is not a positive number: "12, ,x,7" gives 12 and 7,
// since the blank part and "x" both convert to 0. Order and duplicates are kept, and an empty tag
// gives an empty list.
QList<long> frmExportacaoProdutoWebTray::subgruposEscolhidos() const
{
    QList<long> ids;
    for (const QString& s : cmbSubgrupo->tag().split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (const long id = s.trimmed().toLong(); id > 0) ids << id;
    return ids;
}

bool frmExportacaoProdutoWebTray::mfConsistirExportacao()
{
    // A sub-group is demanded only when the items are exported with optSubgrupo checked; a
    // stock-only export passes with whatever the tag holds.
    if (chkItem->isChecked() && optSubgrupo->isChecked() && subgruposEscolhidos().isEmpty()) {
        // The status bar only, whatever the user's experience level.
        gfConsistirCampoPesquisa(cmbSubgrupo, optSubgrupo, 0);
        return false;
    }
    // At least one of the two files must be chosen; the message takes its subject from the frame
    // title, giving "Tipo de Arquivo deve ser selecionado."
    if (!chkItem->isChecked() && !chkEstoque->isChecked())
        return gfMarcarFalhaCampo(chkItem, fraTipo, giNivelExperiencia,
                                  fraTipo->title() + QStringLiteral(" deve ser selecionado."));
    gfMarcarCampoCorreto(fraTipo);
    return true;
}

void frmExportacaoProdutoWebTray::exportar()
{
    ui::CursorOcupado ocupado;
    if (!mfConsistirExportacao()) return;
    const QString pasta = panCaminho->text();
    if (!gfConfirmar(QStringLiteral("Confirma a Exportação para o local: %1 ?").arg(pasta))) return;
    barProgresso->show();
    ui::ProgressoLimitado limite;
    const auto progresso = [&](int valor, int maximo) {
        if (!limite.passo(valor, maximo)) return;
        // A QProgressBar whose minimum and maximum are both 0 shows an endless busy animation, so
        // a total of 0 is raised to 1.
        barProgresso->setMaximum(qMax(1, maximo));
        barProgresso->setValue(valor);
    };
    // The products are resolved once, so the catalogue and the stock file cover the same list.
    const QList<long> produtos = msExportar(subgruposEscolhidos(), chkGerarProdutos->isChecked());
    comum::Resultado r = comum::Resultado::sucesso();
    // r starts as a success so that a stock-only export goes straight to the next step; when the
    // items fail, the stock file is not written and that failure is the one reported.
    if (chkItem->isChecked()) r = msExportarItem(produtos, pasta, progresso);
    if (r.ok && chkEstoque->isChecked()) r = msExportarEstoque(produtos, pasta, gdtDataTrabalho, progresso);
    barProgresso->hide();
    comum::mostrarResultado(r, this);
}

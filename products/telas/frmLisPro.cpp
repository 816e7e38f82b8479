/*
 * Lets the user pick a product or a service from a price list and hands its key back through
 * globals. gfPesquisarItemLista opens the window modally with the caption in gsParametro1;
 * aoCarregar resets glParametro1 and gbRetorno, and escolher sets them just before unloading. The
 * class and origin options drive msMontarGridLista, which sizes the grid at once but fills its
 * rows gradually from the event loop. Its callbacks therefore outlive the call and carry their own
 * copies of the data.
 */
#include "products/telas/frmLisPro.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/tela.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "platform/ui/grupos.h"
#include "platform/ui/teclado.h"
#include "products/pesquisas_produto.h"
#include "products/telas/apoio_telas.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace produtos;
using namespace produtos::telas;

namespace {

QString simNao(bool b) { return b ? QStringLiteral("Sim") : QStringLiteral("Não"); }

} // namespace

frmLisPro::frmLisPro(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmLisPro"));
    setWindowTitle(QStringLiteral("Lista de Preços"));
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    auto* fraLista = ui::criar<QGroupBox>("fraLista", this);
    fraLista->setTitle(QStringLiteral("Lista de Preços"));
    auto* ll = new QHBoxLayout(fraLista);
    optProdutos = ui::criar<QRadioButton>("optProdutos", fraLista);
    optProdutos->setText(QStringLiteral("Produtos"));
    optServicos = ui::criar<QRadioButton>("optServicos", fraLista);
    optServicos->setText(QStringLiteral("Serviços"));
    ll->addWidget(optProdutos);
    ll->addWidget(optServicos);
    fraTipoItem = ui::criar<QGroupBox>("fraTipoItem", this);
    fraTipoItem->setTitle(QStringLiteral("Origem"));
    auto* lo = new QHBoxLayout(fraTipoItem);
    chkNacional = ui::marca("chkNacional", QStringLiteral("Nacional"), fraTipoItem);
    chkImportado = ui::marca("chkImportado", QStringLiteral("Importado"), fraTipoItem);
    lo->addWidget(chkNacional);
    lo->addWidget(chkImportado);
    auto* fraProcurar = ui::criar<QGroupBox>("fraProcurar", this);
    fraProcurar->setTitle(QStringLiteral("Procurar por"));
    // Given the group box as parent, the layout installs itself there and is owned by it, so no
    // pointer is kept.
    new QHBoxLayout(fraProcurar);
    optProcurar = new ui::GrupoOpcoes(this);
    ui::opcoes(optProcurar, "optProcurar", {QStringLiteral("Referência"), QStringLiteral("Descrição")}, fraProcurar);
    // The handler that changes the search title is connected further down, so the matching title
    // is set by hand below.
    optProcurar->marcar(2);
    fraPesquisa = ui::criar<QGroupBox>("fraPesquisa", this);
    fraPesquisa->setTitle(QStringLiteral("Pesquisa por Descrição"));
    auto* lp = new QHBoxLayout(fraPesquisa);
    txtProcurar = ui::caixa("txtProcurar", fraPesquisa);
    btnRaioPesquisa = ui::botao("btnRaioPesquisa", QStringLiteral("..."), fraPesquisa);
    lp->addWidget(ui::rotulo("lblProcurar", QStringLiteral("Procura"), fraPesquisa));
    lp->addWidget(txtProcurar, 1);
    lp->addWidget(btnRaioPesquisa);
    for (QWidget* w : std::initializer_list<QWidget*>{fraLista, fraTipoItem, fraProcurar}) topo->addWidget(w);
    topo->addWidget(fraPesquisa, 1);
    principal->addLayout(topo);
    grdLista = ui::criar<ui::Grade>("grdLista", this);
    principal->addWidget(grdLista, 1);
    fraProcesso = ui::criar<QGroupBox>("fraProcesso", this);
    fraProcesso->setTitle(QStringLiteral("Montando a Lista. Aguarde....."));
    auto* lpr = new QHBoxLayout(fraProcesso);
    prgProgresso = ui::criar<QProgressBar>("prgProgresso", fraProcesso);
    lpr->addWidget(prgProgresso);
    principal->addWidget(fraProcesso);
    auto* botoes = new QHBoxLayout;
    btnRequisitar = ui::botao("btnRequisitar", QStringLiteral("&Requisitar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    botoes->addWidget(btnRequisitar);
    botoes->addWidget(btnSair);
    principal->addLayout(botoes);

    // Unlike clicked, toggled also fires on setChecked, and for the button being switched off as
    // well, hence the early return. Products wait for an origin to be ticked, so the grid is just
    // emptied here.
    connect(optProdutos, &QRadioButton::toggled, this, [this](bool marcado) {
        if (!marcado) return;
        fraTipoItem->setEnabled(true);
        chkNacional->setEnabled(true);
        chkImportado->setEnabled(true);
        msConfigurarGridLista();
    });
    // Services need no origin, so they are listed straight away. The origin boxes listen to
    // clicked, which setChecked does not emit, so clearing them starts no extra fill.
    connect(optServicos, &QRadioButton::toggled, this, [this](bool marcado) {
        if (!marcado) return;
        chkNacional->setChecked(false);
        chkImportado->setChecked(false);
        chkNacional->setEnabled(false);
        chkImportado->setEnabled(false);
        msMontarGridLista();
    });
    for (QCheckBox* c : {chkNacional, chkImportado})
        connect(c, &QCheckBox::clicked, this, [this] {
            // Clearing the box fires textChanged, but msPesquisar returns at once on empty text.
            txtProcurar->clear();
            msMontarGridLista();
        });
    connect(optProcurar, &ui::GrupoOpcoes::clique, this, [this](int i) {
        fraPesquisa->setTitle(i == 1 ? QStringLiteral("Pesquisa por Referência") : QStringLiteral("Pesquisa por Descrição"));
    });
    // The search runs at every change of the text as well as from the button.
    connect(txtProcurar, &QLineEdit::textChanged, this, &frmLisPro::msPesquisar);
    connect(btnRaioPesquisa, &QPushButton::clicked, this, &frmLisPro::msPesquisar);
    ui::aoDigitar(txtProcurar, [this](int& c) {
        if (c != ui::tecla::Enter) return;
        c = 0;
        ui::pressionarBotao(btnRaioPesquisa);
        txtProcurar->setFocus();
    });
    ui::selecionarAoFocar(txtProcurar);
    // Takes the row under the mouse and makes it current, because escolher reads the current row.
    // A double click on the heading, row 0, chooses nothing.
    connect(grdLista, &ui::Grade::cliqueDuplo, this, [this] {
        const int l = grdLista->linhaMouse();
        if (l < 1 || l >= grdLista->linhas()) return;
        grdLista->definirLinha(l);
        escolher();
    });
    connect(btnRequisitar, &QPushButton::clicked, this, &frmLisPro::escolher);
    connect(btnSair, &QPushButton::clicked, this, [this] {
        glParametro1 = 0;
        gbRetorno = false;
        descarregar();
    });
}

void frmLisPro::aoCarregar()
{
    // Closed without a choice in any way, the lookup hands back none.
    glParametro1 = 0;
    gbRetorno = false;
    gfCentralizarFormulario(this);
    // Leaves products checked and the grid empty, whatever the caption. The two lines at the end
    // then disable the class that the caption rules out; a caption matching neither constant
    // leaves both enabled.
    msLimpar();
    fraProcesso->hide();
    setWindowTitle(gsParametro1);
    optProdutos->setEnabled(gsParametro1 != kPesquisaServicos);
    optServicos->setEnabled(gsParametro1 != kPesquisaProdutos);
}

void frmLisPro::msLimpar()
{
    optProdutos->setChecked(true);
    chkNacional->setChecked(false);
    chkImportado->setChecked(false);
    txtProcurar->clear();
    // Called directly because setChecked emits toggled only on a change: with products already
    // checked, the handler that would reset the grid does not run.
    msConfigurarGridLista();
    btnRaioPesquisa->setEnabled(false);
    btnRequisitar->setEnabled(false);
}

// Column 0 has zero width and holds the key that escolher returns. The class is read from
// optServicos at the time of the call, so the option must be set first.
void frmLisPro::msConfigurarGridLista()
{
    const bool servicos = optServicos->isChecked();
    configurarGrade(grdLista, {{0, ""},
                               {1500, "Referência"},
                               {5900, "Descrição"},
                               {1600, "Valor em Reais", Qt::AlignRight},
                               {1000, servicos ? "% ISS" : "Nacional", Qt::AlignHCenter},
                               {1000, servicos ? "% IRRF" : "Importado", Qt::AlignHCenter}});
}

// Allows a fill when a class is chosen and, for products, at least one origin. Products with both
// boxes unticked empty the grid and answer false without a message, which is how unticking the
// last origin clears the list.
bool frmLisPro::mfConsistirCampos()
{
    grdLista->setFocus();
    if (!optProdutos->isChecked() && !optServicos->isChecked()) {
        ui::dialogos().beep();
        ui::definirCorTexto(optProdutos, kCorFalhaCampo);
        gfMostrarMensagemRodape(QStringLiteral("Pelo menos uma Classe deve ser selecionada."));
        return false;
    }
    if (optProdutos->isChecked() && !chkNacional->isChecked() && !chkImportado->isChecked()) {
        msConfigurarGridLista();
        return false;
    }
    return true;
}

void frmLisPro::msMontarGridLista()
{
    fraProcesso->hide(); // a fill still running is dropped with the rows it would fill
    if (!mfConsistirCampos()) return;
    ui::CursorOcupado ocupado;
    const bool servicos = optServicos->isChecked();
    const QList<LinhaItemLista> itens =
        servicos ? listarServicosLista() : listarProdutosPorOrigem(chkNacional->isChecked(), chkImportado->isChecked());
    msConfigurarGridLista();
    fraProcesso->show();
    btnRaioPesquisa->setEnabled(false);
    btnRequisitar->setEnabled(false);
    prgProgresso->setRange(0, int(itens.size()) + 1);
    // The first screenful shows at once, the rest fills from the event loop.
    const int total = int(itens.size());
    // The new rows go after those configurarGrade left. If antes is 1 and there are 200 items, the
    // grid grows to 201 rows and rows 1 to 200 take items 0 to 199.
    const int antes = grdLista->linhas();
    grdLista->definirLinhas(antes + total);
    grdLista->preencherAosPoucos(
        antes, total,
        [this, itens, antes, servicos](int l) {
            const LinhaItemLista& i = itens[l - antes];
            if (grdLista->progressoAgora()) prgProgresso->setValue(l);
            grdLista->definirTextoMatriz(l, 0, QString::number(i.id));
            // Product texts get a leading space and service texts do not. The key in column 0 is
            // never padded, so escolher can convert it as it stands.
            grdLista->definirTextoMatriz(l, 1, servicos ? i.codigo : QLatin1Char(' ') + i.codigo);
            grdLista->definirTextoMatriz(l, 2, servicos ? i.descricao : QLatin1Char(' ') + i.descricao);
            grdLista->definirTextoMatriz(l, 3, gfFormatarValor(i.valor));
            grdLista->definirTextoMatriz(l, 4, servicos ? gfFormatarNumeroBrasil(i.iss, 2) : simNao(i.nacional));
            grdLista->definirTextoMatriz(l, 5, servicos ? gfFormatarNumeroBrasil(i.irrf, 2) : simNao(i.importado));
            grdLista->definirAlinhamentoCelula(l, 3, Qt::AlignRight | Qt::AlignVCenter);
            for (int c = 4; c <= 5; ++c) grdLista->definirAlinhamentoCelula(l, c, Qt::AlignCenter);
        },
        [this, total] {
            if (total > 0) grdLista->definirLinha(grdLista->linhas() - 1);
            fraProcesso->hide();
        });
    // Enabled as soon as the items are known, without waiting for the gradual fill to end.
    if (!itens.isEmpty()) {
        btnRaioPesquisa->setEnabled(true);
        btnRequisitar->setEnabled(true);
    }
    txtProcurar->setFocus();
}

// Searches column 1 or 2 according to the option and moves to the row found. The text is used as
// typed, without trimming, and a result of 0 or less leaves the current row alone.
void frmLisPro::msPesquisar()
{
    const QString texto = txtProcurar->text();
    if (texto.isEmpty()) return;
    const int linha = grdLista->localizar(optProcurar->marcado(1) ? 1 : 2, texto);
    if (linha > 0) grdLista->irParaLinha(linha);
}

// The result must be in the globals before the window unloads, because gfPesquisarItemLista reads
// them as soon as the modal call returns.
void frmLisPro::escolher()
{
    const int l = grdLista->linha();
    if (l < 1 || l >= grdLista->linhas()) return;
    gbRetorno = true;
    glParametro1 = grdLista->textoMatriz(l, 0).toLong();
    descarregar();
}

// The key counts only if gbRetorno is true; otherwise the answer is 0. The caption is emptied
// afterwards because other windows read the same global: frmLisPre would take a leftover text as
// its own title.
long gfPesquisarItemLista(const QString& psTitulo)
{
    comum::abrirModal<frmLisPro>({.glParametro1 = 0, .gsParametro1 = psTitulo});
    const long escolhido = gbRetorno ? glParametro1 : 0;
    gsParametro1.clear();
    return escolhido;
}

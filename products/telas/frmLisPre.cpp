/*
 * Shows prices of products, filtered by origin, or of services in a grid that can be searched,
 * printed and used to open an item's register. The radio buttons and origin boxes feed
 * mfConsistirFiltro, which decides whether msMontarGridLista may read the rows into linhas_ and
 * copy them to the grid. Printing works from linhas_ while searching and opening read the grid, so
 * the two have to change together. The caption taken from gsParametro1 decides whether
 * "&Requisitar" is offered, and gbRetorno carries the news that an item was opened.
 */
#include "products/telas/frmLisPre.h"

#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/exibicao_relatorios.h"
#include "common/telas/tela.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/medidas.h"
#include "platform/ui/grade.h"
#include "platform/ui/progresso.h"
#include "products/telas/abertura_item.h"
#include "products/telas/apoio_telas.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace produtos;
using namespace produtos::telas;

frmLisPre::frmLisPre(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmLisPre"));
    setWindowTitle(QStringLiteral("Lista de Preços"));
    auto* principal = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    QGroupBox* fraLista = ui::moldura("fraLista", QStringLiteral("Lista de Preços"), this);
    optProdutos = ui::empilhar(ui::criar<QRadioButton>("optProdutos", fraLista));
    optProdutos->setText(QStringLiteral("Produtos"));
    optServicos = ui::empilhar(ui::criar<QRadioButton>("optServicos", fraLista));
    optServicos->setText(QStringLiteral("Serviços"));
    topo->addWidget(fraLista);
    fraOrigem = ui::moldura("fraOrigem", QStringLiteral("Origem"), this);
    chkNacional = ui::empilhar(ui::marca("chkNacional", QStringLiteral("Nacional"), fraOrigem));
    chkImportado = ui::empilhar(ui::marca("chkImportado", QStringLiteral("Importado"), fraOrigem));
    topo->addWidget(fraOrigem);
    QGroupBox* fraProcurar = ui::moldura("fraProcurar", QStringLiteral("Procurar por"), this);
    optProcurar1 = ui::empilhar(ui::criar<QRadioButton>("optProcurar_1", fraProcurar));
    optProcurar1->setText(QStringLiteral("Referência"));
    optProcurar2 = ui::empilhar(ui::criar<QRadioButton>("optProcurar_2", fraProcurar));
    optProcurar2->setText(QStringLiteral("Descrição"));
    topo->addWidget(fraProcurar);
    fraPesquisa = ui::criar<QGroupBox>("fraPesquisa", this);
    auto* lp = new QHBoxLayout(fraPesquisa);
    lp->addWidget(ui::rotulo("lblProcurar", QStringLiteral("Procura"), fraPesquisa));
    txtProcurar = ui::caixa("txtProcurar", fraPesquisa, 100);
    btnRaioPesquisa = ui::botao("btnRaioPesquisa", QStringLiteral("..."), fraPesquisa);
    lp->addWidget(txtProcurar, 1);
    lp->addWidget(btnRaioPesquisa);
    topo->addWidget(fraPesquisa, 1);
    principal->addLayout(topo);
    grdLista = ui::criar<ui::Grade>("grdLista", this);
    principal->addWidget(grdLista, 1);
    fraProcesso = ui::moldura("fraProcesso", QStringLiteral("Montando a Lista. Aguarde....."), this);
    prgProgresso = ui::empilhar(ui::criar<QProgressBar>("prgProgresso", fraProcesso));
    principal->addWidget(fraProcesso);
    btnImprimir = ui::botao("btnImprimir", QStringLiteral("&Imprimir"), this);
    btnRequisitar = ui::botao("btnRequisitar", QStringLiteral("&Requisitar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnImprimir, btnRequisitar, btnSair}));
    resize(ui::twipsParaPixelsX(11600), ui::twipsParaPixelsY(7000));

    // The clicked signal comes from the user and not from setChecked, so msLimpar can set these
    // buttons without running the handlers. Going back to products just empties the grid, since a
    // product list needs an origin ticked first.
    connect(optProdutos, &QRadioButton::clicked, this, [this] {
        fraOrigem->setEnabled(true);
        msConfigurarGridLista();
    });
    // Services have no origin, so both boxes are cleared and their frame disabled before the list
    // is read. Clearing them by setChecked emits no clicked signal, so the list is built once.
    connect(optServicos, &QRadioButton::clicked, this, [this] {
        chkNacional->setChecked(false);
        chkImportado->setChecked(false);
        fraOrigem->setEnabled(false);
        msConfigurarGridLista();
        if (mfConsistirFiltro()) msMontarGridLista();
    });
    // A change of origin replaces the rows, so the old search text goes too. Unticking the last
    // box makes mfConsistirFiltro empty the grid and refuse the fill.
    for (QCheckBox* c : {chkNacional, chkImportado})
        connect(c, &QCheckBox::clicked, this, [this] {
            txtProcurar->clear();
            if (mfConsistirFiltro()) msMontarGridLista();
        });
    connect(optProcurar1, &QRadioButton::clicked, this,
            [this] { fraPesquisa->setTitle(QStringLiteral("Pesquisa por Referência")); });
    connect(optProcurar2, &QRadioButton::clicked, this,
            [this] { fraPesquisa->setTitle(QStringLiteral("Pesquisa por Descrição")); });
    connect(btnRaioPesquisa, &QPushButton::clicked, this, &frmLisPre::msProcurar);
    connect(txtProcurar, &QLineEdit::returnPressed, this, &frmLisPre::msProcurar);
    connect(grdLista, &ui::Grade::cliqueDuplo, this, &frmLisPre::abrirItem);
    connect(btnRequisitar, &QPushButton::clicked, this, &frmLisPre::abrirItem);
    connect(btnImprimir, &QPushButton::clicked, this, [this] {
        if (ui::dialogos().mensagem(QStringLiteral("Confirma a impressão do relatório?"), ui::Botoes::SimNao,
                                    ui::Icone::Pergunta, gsUsuario)
            == ui::Resposta::Sim)
            msImprimir();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] {
        glParametro1 = 0;
        gbRetorno = false;
        descarregar();
    });
}

bool frmLisPre::servicos() const { return optServicos->isChecked(); }

// The caption must be settled before the visibility of btnRequisitar, which is worked out from it:
// under the default "Lista de Preços" the button is hidden. The search title is written by hand
// because setChecked does not trigger the clicked handler that normally sets it.
void frmLisPre::aoCarregar()
{
    gfCentralizarFormulario(this);
    if (!gsParametro1.isEmpty()) setWindowTitle(gsParametro1);
    btnRequisitar->setVisible(windowTitle() != QLatin1String("Lista de Preços"));
    optProcurar2->setChecked(true);
    fraPesquisa->setTitle(QStringLiteral("Pesquisa por Descrição"));
    msLimpar();
    fraProcesso->hide();
}

void frmLisPre::aoAtivar()
{
    if (windowTitle() == QLatin1String("Lista de Preços") && gbRetorno) {
        // Cleared before the question is asked, so that a later activation does not ask again,
        // whatever the answer.
        gbRetorno = false;
        if (gfConfirmar(QStringLiteral("Deseja atualizar a consulta?")) && mfConsistirFiltro())
            msMontarGridLista();
    }
}

// Returns to products with no origin and an empty grid. The radio button is set before
// msConfigurarGridLista, which picks its headings from it, and both buttons stay disabled until
// msMontarGridLista finds rows.
void frmLisPre::msLimpar()
{
    optProdutos->setChecked(true);
    fraOrigem->setEnabled(true);
    chkNacional->setChecked(false);
    chkImportado->setChecked(false);
    txtProcurar->clear();
    msConfigurarGridLista();
    btnRaioPesquisa->setEnabled(false);
    btnRequisitar->setEnabled(false);
}

// Empties linhas_ along with the grid, so a print cannot show rows that are no longer on screen.
// Column 0 has no width and keeps the id out of sight. The last two columns hold tax rates for
// services and origin flags for products.
void frmLisPre::msConfigurarGridLista()
{
    linhas_.clear();
    if (servicos())
        configurarGrade(grdLista, {{0, ""},
                                   {1500, "Referência"},
                                   {5900, "Descrição"},
                                   {1600, "Valor em Reais", Qt::AlignRight},
                                   {1000, "% ISS", Qt::AlignHCenter},
                                   {1000, "% IRRF", Qt::AlignHCenter}});
    else
        configurarGrade(grdLista, {{0, ""},
                                   {1500, "Referência"},
                                   {5900, "Descrição"},
                                   {1600, "Valor em Reais", Qt::AlignRight},
                                   {1000, "Nacional", Qt::AlignHCenter},
                                   {1000, "Importado", Qt::AlignHCenter}});
}

// Answers whether the list may be read: a class must be chosen and, for products, at least one
// origin. A missing class is reported with a beep, a colour and a footer message, and the colour
// goes back to black once the filter passes.
bool frmLisPre::mfConsistirFiltro()
{
    grdLista->setFocus();
    if (!optProdutos->isChecked() && !optServicos->isChecked()) {
        QApplication::beep();
        ui::definirCorTexto(optProdutos, ui::corDeValor(500));
        gfMostrarMensagemRodape(QStringLiteral("Pelo menos uma Classe deve ser selecionada."));
        return false;
    }
    // No origin counts as an empty list and not as a mistake, so the grid is cleared without a
    // message.
    if (optProdutos->isChecked() && !chkNacional->isChecked() && !chkImportado->isChecked()) {
        msConfigurarGridLista();
        return false;
    }
    ui::definirCorTexto(optProdutos, Qt::black);
    return true;
}

void frmLisPre::msMontarGridLista()
{
    ui::CursorOcupado ocupado;
    linhas_ = listarPrecos(servicos(), chkNacional->isChecked(), chkImportado->isChecked());
    // msConfigurarGridLista clears linhas_, so the rows just read are held in a local copy and put
    // back afterwards. Without it the grid and the report would both come out empty.
    const QList<LinhaListaPreco> linhas = linhas_;
    msConfigurarGridLista();
    linhas_ = linhas;
    fraProcesso->show();
    btnRaioPesquisa->setEnabled(false);
    btnRequisitar->setEnabled(false);
    if (!linhas_.isEmpty()) {
        // With 10 rows the range is 0 to 11 and the loop passes 1 to 10 to the bar.
        prgProgresso->setRange(0, int(linhas_.size()) + 1);
        ui::ProgressoLimitado progresso;
        for (int i = 0; i < linhas_.size(); ++i) {
            const int r = grdLista->adicionarLinha();
            grdLista->definirTextoMatriz(r, 0, QString::number(linhas_[i].id));
            const QStringList textos = textosListaPreco(linhas_[i], servicos());
            // Shifted by one because column 0 holds the id: textos[0] goes to column 1, the
            // reference.
            for (int c = 0; c < textos.size(); ++c) grdLista->definirTextoMatriz(r, c + 1, textos[c]);
            progresso.moverBarra(prgProgresso, i + 1);
        }
        btnRaioPesquisa->setEnabled(true);
        btnRequisitar->setEnabled(true);
    }
    txtProcurar->setFocus();
    fraProcesso->hide();
}

// Finds the first row from the top whose reference or description contains the text, ignoring
// case. Repeating the search gives the same row, and with no match the current row stays.
void frmLisPre::msProcurar()
{
    const QString procura = txtProcurar->text().trimmed();
    if (procura.isEmpty()) return;
    const int coluna = optProcurar1->isChecked() ? 1 : 2;
    for (int r = 1; r < grdLista->linhas(); ++r) {
        if (grdLista->textoMatriz(r, coluna).contains(procura, Qt::CaseInsensitive)) {
            grdLista->definirLinha(r);
            // Grid rows count the heading as row 0 but the model does not, so grid row 3 is model
            // row 2.
            grdLista->selectRow(r - 1);
            grdLista->scrollTo(grdLista->model()->index(r - 1, 1), QAbstractItemView::PositionAtTop);
            break;
        }
    }
    txtProcurar->setFocus();
}

// Serves both the double click and btnRequisitar. The heading row and rows without an id are
// ignored. The register is opened by the reference in column 1, not by the id, and this window
// then unloads.
void frmLisPre::abrirItem()
{
    const int r = grdLista->linha();
    if (r < 1 || r >= grdLista->linhas() || grdLista->textoMatriz(r, 0).isEmpty()) return;
    gbRetorno = true;
    abrirCadastroNoCodigo(servicos() ? QStringLiteral("frmServi") : QStringLiteral("frmprod"),
                          grdLista->textoMatriz(r, 1));
    descarregar();
}

// Prints the rows last read, without querying again. The same servicos() answer picks the report
// layout and its data, so the columns match.
void frmLisPre::msImprimir()
{
    CursorRelatorio cursor;
    auto relatorio = criarRelatorioListaPreco(servicos());
    gfExibirRelatorio(*relatorio, dadosListaPreco(linhas_, servicos()), ErroRelatorioDesign::ErroAoGerar);
}

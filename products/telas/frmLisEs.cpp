/*
 * Lists products with their stock quantities by filter, opens a product on double click and prints
 * the list. msMontarGridLista checks the fields, gathers them into a filter, runs the query and
 * fills both the grid and linhas_, the copy that msImprimir hands to the report.
 * msConfigurarGridLista empties the two together, so they stay in step. The global gbRetorno links
 * opening a product to aoAtivar, which offers to repeat the query when the form becomes active
 * again.
 */
#include "products/telas/frmLisEs.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/telas/combos.h"
#include "common/telas/exibicao_relatorios.h"
#include "common/telas/tela.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "platform/ui/medidas.h"
#include "platform/ui/progresso.h"
#include "products/telas/abertura_item.h"
#include "products/telas/apoio_telas.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace produtos;
using namespace produtos::telas;

frmLisEs::frmLisEs(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmLisEs"));
    setWindowTitle(QStringLiteral("Lista de Produtos em Estoque"));
    auto* principal = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    QGroupBox* fraPesquisa = ui::moldura("fraPesquisa", QStringLiteral("Pesquisa por Referência"), this);
    auto* lp = new QHBoxLayout;
    lp->addWidget(ui::rotulo("lblDescricao", QStringLiteral("Descrição"), fraPesquisa));
    txtDescricao = ui::caixa("txtDescricao", fraPesquisa, 100);
    btnRaioFiltro = ui::botao("btnRaioFiltro", QStringLiteral("..."), fraPesquisa);
    panEstoque = ui::painel("panEstoque", fraPesquisa);
    // Never shown: msMontarGridLista only passes the physical quantity of each row through its
    // text.
    panEstoque->hide();
    lp->addWidget(txtDescricao, 1);
    lp->addWidget(btnRaioFiltro);
    fraPesquisa->layout()->addItem(lp);
    topo->addWidget(fraPesquisa, 1);
    QGroupBox* fraExibir = ui::moldura("fraExibir", QStringLiteral("Filtro"), this);
    chkExibir = ui::empilhar(ui::marca("chkExibir", QStringLiteral("Exibir nas Saídas"), fraExibir));
    topo->addWidget(fraExibir);
    QGroupBox* fraOrigem = ui::moldura("fraOrigem", QStringLiteral("Origem"), this);
    chkNacional = ui::empilhar(ui::marca("chkNacional", QStringLiteral("Nacional"), fraOrigem));
    chkImportado = ui::empilhar(ui::marca("chkImportado", QStringLiteral("Importado"), fraOrigem));
    topo->addWidget(fraOrigem);
    principal->addLayout(topo);
    QGridLayout* gf = nullptr;
    QGroupBox* fraFiltro = ui::molduraGrade("fraFiltro", QStringLiteral("Filtro"), this, gf);
    lblGrupo = ui::rotulo("lblGrupo", QStringLiteral("Sub-Grupo"), fraFiltro);
    cmbGrupo = ui::lista("cmbGrupo", fraFiltro);
    lblMarca = ui::rotulo("lblMarca", QStringLiteral("Marca"), fraFiltro);
    cmbMarca = ui::lista("cmbMarca", fraFiltro);
    lblQuantidadeRegistros = ui::rotulo("lblQuantidadeRegistros", QStringLiteral("Qtde. Registro"), fraFiltro);
    txtQuantidadeRegistros = ui::caixa("txtQuantidadeRegistros", fraFiltro, 7);
    gf->addWidget(lblGrupo, 0, 0);
    gf->addWidget(cmbGrupo, 0, 1);
    gf->addWidget(lblMarca, 0, 2);
    gf->addWidget(cmbMarca, 0, 3);
    gf->addWidget(lblQuantidadeRegistros, 0, 4);
    gf->addWidget(txtQuantidadeRegistros, 0, 5);
    gf->setColumnStretch(1, 1);
    gf->setColumnStretch(3, 1);
    principal->addWidget(fraFiltro);
    grdLista = ui::criar<ui::Grade>("grdLista", this);
    principal->addWidget(grdLista, 1);
    fraProcesso = ui::moldura("fraProcesso", QStringLiteral("Aguarde"), this);
    prgProgresso = ui::empilhar(ui::criar<QProgressBar>("prgProgresso", fraProcesso));
    lblProcessando = ui::empilhar(ui::rotulo("lblProcessando", QString(), fraProcesso));
    principal->addWidget(fraProcesso);
    btnImprimir = ui::botao("btnImprimir", QStringLiteral("&Imprimir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnImprimir, btnLimpar, btnSair}));
    resize(ui::twipsParaPixelsX(11400), ui::twipsParaPixelsY(7200));

    // A click on any of these filters empties the list, so rows found under the old setting are
    // not left on screen or printed. clicked is used, so the setChecked calls in msLimpar and
    // aoCarregar do not trigger it.
    for (QCheckBox* c : {chkNacional, chkImportado, chkExibir})
        connect(c, &QCheckBox::clicked, this, &frmLisEs::msConfigurarGridLista);
    const struct {
        ui::Combo* combo;
        QLabel* rotulo;
        const char* tabela;
        const char* chave;
    } filtros[] = {{cmbGrupo, lblGrupo, "SubGrupoProduto", "SubGrupoProdutoID"},
                   {cmbMarca, lblMarca, "Marca", "MarcaID"}};
    for (const auto& f : filtros) {
        // The lambdas run long after the constructor has returned, when filtros no longer exists,
        // so they capture copies of these values and not the reference f.
        ui::Combo* combo = f.combo;
        QLabel* rotulo = f.rotulo;
        const QString tabela = QString::fromLatin1(f.tabela);
        const QString chave = QString::fromLatin1(f.chave);
        // Merely opening the list empties the grid, even if no other entry is then chosen.
        connect(combo, &ui::Combo::abrindoLista, this, [=, this] {
            gfMontarComboFixa(combo, rotulo, tabela, chave, QStringLiteral("Descricao"), false, {}, false);
            msConfigurarGridLista();
        });
        connect(combo, &ui::Combo::clique, this, [combo] {
            // With nothing selected the index is negative and the previous key stays in the tag.
            if (combo->indice() >= 0) combo->definirTag(combo->dadoSelecionado());
        });
    }
    connect(btnRaioFiltro, &QPushButton::clicked, this, &frmLisEs::msMontarGridLista);
    connect(txtDescricao, &QLineEdit::returnPressed, this, &frmLisEs::msMontarGridLista);
    connect(grdLista, &ui::Grade::cliqueDuplo, this, &frmLisEs::abrirProduto);
    connect(btnImprimir, &QPushButton::clicked, this, [this] {
        if (ui::dialogos().mensagem(QStringLiteral("Confirma a impressão do relatório?"), ui::Botoes::SimNao,
                                    ui::Icone::Pergunta, gsUsuario)
            == ui::Resposta::Sim)
            msImprimir();
    });
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        txtDescricao->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] {
        // Both globals are reset on leaving, so the gbRetorno set by abrirProduto does not remain
        // for the next form that reads it.
        glParametro1 = 0;
        gbRetorno = false;
        descarregar();
    });
}

void frmLisEs::aoCarregar()
{
    gfCentralizarFormulario(this);
    // Set only on loading: msLimpar does not touch this box, so the user's choice survives the
    // Limpar button.
    chkExibir->setChecked(true);
    msLimpar();
    fraProcesso->hide();
}

void frmLisEs::aoAtivar()
{
    if (!gbRetorno) return;
    // Cleared before the question, because closing the dialog can activate this form again and a
    // flag still set would ask a second time.
    gbRetorno = false;
    if (gfConfirmar(QStringLiteral("Deseja atualizar a consulta?"))) msMontarGridLista();
}

void frmLisEs::msLimpar()
{
    chkNacional->setChecked(true);
    chkImportado->setChecked(false);
    txtQuantidadeRegistros->setText(QStringLiteral("160"));
    txtDescricao->clear();
    for (ui::Combo* c : {cmbGrupo, cmbMarca}) {
        c->limpar();
        // The query reads the tag and not the visible text, so clearing the list alone would leave
        // the old filter working.
        c->definirTag(QString());
    }
    msConfigurarGridLista();
}

void frmLisEs::msConfigurarGridLista()
{
    // Dropped together with the grid rows, otherwise a print after a filter change would still
    // bring the old list.
    linhas_.clear();
    // Column 0 has no width and holds the product key, which abrirProduto tests to tell a real row
    // from a blank one.
    configurarGrade(grdLista, {{0, ""},
                               {1500, "Referência"},
                               {5050, "Descrição"},
                               {1100, "Qtde Física", Qt::AlignRight},
                               {1600, "Qtde Reservada", Qt::AlignRight},
                               {1600, "Qtde Disponível", Qt::AlignRight}});
}

bool frmLisEs::mfConsistirCampos()
{
    // Focus moves to the grid before anything else, even when the check then fails.
    grdLista->setFocus();
    // With neither origin ticked no product could match, so the grid is emptied and the query
    // skipped, without a message.
    if (!chkNacional->isChecked() && !chkImportado->isChecked()) {
        msConfigurarGridLista();
        return false;
    }
    return true;
}

void frmLisEs::msMontarGridLista()
{
    if (!mfConsistirCampos()) return;
    // The count is read as a whole number; anything else is refused before any query.
    const std::optional<int> limite = quantidadeRegistros(txtQuantidadeRegistros->text());
    if (!limite) {
        aprovar(this, FalhaCampo{QStringLiteral("txtQuantidadeRegistros"), QStringLiteral("lblQuantidadeRegistros"),
                                 kQuantidadeRegistrosInvalida});
        return;
    }
    aprovar(this, std::nullopt);
    ui::CursorOcupado ocupado;
    FiltroEstoque f;
    f.exibirSaida = chkExibir->isChecked();
    f.nacional = chkNacional->isChecked();
    f.importado = chkImportado->isChecked();
    f.descricao = txtDescricao->text();
    // An empty tag converts to 0, which is how a filter with no choice reaches the query; the same
    // goes for the brand.
    f.subGrupoID = cmbGrupo->tag().toLong();
    f.marcaID = cmbMarca->tag().toLong();
    // Old rows go before the query starts, since the loop below only appends.
    msConfigurarGridLista();
    fraProcesso->show();
    ui::ProgressoLimitado progresso;
    const QList<LinhaEstoque> linhas = listarEstoque(f, *limite, [&](int feitos, int total) {
        if (!progresso.passo(feitos, total)) return;
        // The maximum is one above the total, so the bar stops just short of full: 160 of 160
        // shows as 160 out of 161. It also keeps the range from becoming 0 to 0, which Qt draws as
        // a busy animation.
        prgProgresso->setRange(0, total + 1);
        prgProgresso->setValue(feitos);
        lblProcessando->setText(QStringLiteral("%1/%2").arg(feitos).arg(total));
        // repaint draws at once; a plain update would wait for the event loop, which does not get
        // control back while the query is running.
        fraProcesso->repaint();
    });
    for (const LinhaEstoque& l : linhas) {
        const int r = grdLista->adicionarLinha();
        grdLista->definirTextoMatriz(r, 0, QString::number(l.id));
        grdLista->definirTextoMatriz(r, 1, QLatin1Char(' ') + l.codigo);
        grdLista->definirTextoMatriz(r, 2, QLatin1Char(' ') + l.descricao);
        panEstoque->setText(textoQuantidadeEstoque(l.fisica));
        grdLista->definirTextoMatriz(r, 3, panEstoque->text());
        grdLista->definirTextoMatriz(r, 4, textoQuantidadeEstoque(l.reservada));
        grdLista->definirTextoMatriz(r, 5, textoQuantidadeEstoque(l.disponivel()));
    }
    // Stored only after the grid is filled, as msConfigurarGridLista emptied it above; from here
    // on printing uses these rows.
    linhas_ = linhas;
    fraProcesso->hide();
}

void frmLisEs::abrirProduto()
{
    const int r = grdLista->linha();
    // Row 0 is the heading, so valid rows run from 1 to linhas() - 1; with 3 rows in all, only 1
    // and 2 can open a product.
    if (r < 1 || r >= grdLista->linhas() || grdLista->textoMatriz(r, 0).isEmpty()) return;
    // Raised before the product form opens, so that aoAtivar finds it set on the way back.
    gbRetorno = true;
    abrirCadastroNoCodigo(QStringLiteral("frmprod"), grdLista->textoMatriz(r, 1));
}

void frmLisEs::msImprimir()
{
    CursorRelatorio cursor;
    auto relatorio = criarRelatorioListaEstoque();
    // Prints the rows of the last query without running it again; after a filter click or Limpar
    // the list is empty.
    gfExibirRelatorio(*relatorio, dadosListaEstoque(linhas_), ErroRelatorioDesign::ErroAoGerar);
}

/*
 * Keeps the external serial numbers of one stock adjustment or one entry line. The calling screen
 * passes the owner, the product and the quantity through the global parameters, and the permission
 * through a static call made beforehand; loading copies them into the form, and the later steps
 * use those copies. A click on the grid puts a serial into the text field with its id in the tag,
 * and saving or deleting acts on that id. After each change the grid is read again from the core,
 * and closing compares its number of rows with the quantity expected.
 */
#include "stock/telas/frmAcertPrSerieExt.h"

#include "calc/estoque.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/tela.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "platform/ui/servicos.h"
#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

namespace {

// Optional, so that a caller who gave no permission differs from one who gave 0: only the former
// falls back on the tag of the active window.
std::optional<qint16> gPermissaoChamador;

const QString kRegistroExistente = QStringLiteral("Registro já existe no banco de dados central.");

} // namespace

frmAcertPrSerieExt::frmAcertPrSerieExt(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmAcertPrSerieExt"));
    setWindowTitle(QStringLiteral("Número de Série Externo ( Entrada )"));
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(ui::rotulo("lblTitulo", QStringLiteral("Controle de Número de Série Externo"), this));
    auto* g = new QGridLayout;
    g->addWidget(ui::rotulo("lblRotuloProduto", QStringLiteral("Produto"), this), 0, 0);
    lblProduto = ui::rotulo("lblProduto", QString(), this);
    g->addWidget(lblProduto, 0, 1, 1, 3);
    g->addWidget(ui::rotulo("lblEstoque", QStringLiteral("Quantidade em Estoque"), this), 1, 0);
    panEstoque = ui::painel("panEstoque", this, Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(panEstoque, 1, 1);
    g->addWidget(ui::rotulo("lblTotalEntrada", QStringLiteral("Total de Entrada"), this), 1, 2);
    panTotalEntrada = ui::painel("panTotalEntrada", this, Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(panTotalEntrada, 1, 3);
    lblDescricao = ui::rotulo("lblDescricao", QStringLiteral("Número de Série"), this);
    txtDescricao = ui::caixa("txtDescricao", this, 100);
    g->addWidget(lblDescricao, 2, 0);
    g->addWidget(txtDescricao, 2, 1, 1, 3);
    grdNS = ui::criar<ui::Grade>("grdNS", this);
    grdNS->setMinimumSize(440, 240);
    g->addWidget(grdNS, 3, 0, 1, 4);
    g->addWidget(ui::rotulo("lblEstoqueNS", QStringLiteral("Total de Número de Séries"), this), 4, 2);
    panEstoqueNS = ui::painel("panEstoqueNS", this, Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(panEstoqueNS, 4, 3);
    principal->addLayout(g);
    auto* botoes = new QHBoxLayout;
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    botoes->addStretch();
    for (QPushButton* b : {btnGravar, btnExcluir, btnLimpar, btnSair}) botoes->addWidget(b);
    principal->addLayout(botoes);

    ui::aoFocar(txtDescricao, [this] { gfSelecionarTexto(txtDescricao); });
    ui::aoDigitar(txtDescricao, [this](int& c) { gfAcionarBotao(btnGravar, c); });
    // Row 0 holds the headings and a row whose id reads as 0 is no serial, so clicks there change
    // nothing. trimmed() takes off the two spaces msMontarGrid puts before each serial, which
    // would otherwise be saved with it.
    connect(grdNS, &ui::Grade::clique, this, [this] {
        const int l = grdNS->linha();
        if (l < 1 || l >= grdNS->linhas() || grdNS->textoMatriz(l, 0).toLong() == 0) return;
        ui::definirTag(txtDescricao, grdNS->textoMatriz(l, 0));
        txtDescricao->setText(grdNS->textoMatriz(l, 2).trimmed());
        btnExcluir->setEnabled(true);
    });
    connect(btnGravar, &QPushButton::clicked, this, &frmAcertPrSerieExt::gravar);
    connect(btnExcluir, &QPushButton::clicked, this, &frmAcertPrSerieExt::excluir);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        txtDescricao->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

// Call this just before opening the screen. The value serves one load and is then dropped, so it
// cannot pass to a later caller.
void frmAcertPrSerieExt::definirPermissaoChamador(qint16 piPermissao) { gPermissaoChamador = piPermissao; }

void frmAcertPrSerieExt::aoCarregar()
{
    gfCentralizarFormulario(this);
    // The screen that opens this one is still the active window while it loads.
    ui::Formulario* chamador = ui::formularioAtivo();
    // The order is the permission handed over, then the tag of the window that opened this one,
    // then 0.
    permissao_ = gPermissaoChamador.value_or(chamador && chamador != this ? qint16(chamador->tag().toInt()) : 0);
    gPermissaoChamador.reset();
    // The adjustment screen hands no entry line in: a line handed in is an entry line.
    entrada_ = estoque::EntradaSeries{};
    entrada_.produtoId = glParametro3;
    if (glParametro4 > 0 && glParametro5 <= 0)
        entrada_.ajusteId = glParametro4;
    else
        entrada_.linhaEntradaId = glParametro5;
    quantidade_ = gdParametro1;
    lblProduto->setText(gsParametro2);
    ui::definirTag(lblProduto, entrada_.produtoId);
    panTotalEntrada->setText(gfFormatarQuantidade(quantidade_));
    msMontarGrid();
    msLimpar();
}

bool frmAcertPrSerieExt::aoDescarregar()
{
    // The heading row is taken off the count, so three serials in the grid of four rows compare as
    // 3. If the count differs from the quantity, the window closes only when the user answers yes.
    if (!estoque::contagemDiverge(quantidade_, grdNS->linhas() - 1)) return true;
    return ui::dialogos().mensagem(estoque::textoDivergencia(), ui::Botoes::SimNao, ui::Icone::Critico, gsUsuario)
           == ui::Resposta::Sim;
}

// Gives 0 while no serial has been picked from the grid, because an empty tag reads as 0. gravar
// takes that as a new serial and excluir as nothing to delete.
long frmAcertPrSerieExt::idCarregado() const { return ui::tag(txtDescricao).toLong(); }

void frmAcertPrSerieExt::msMontarGrid()
{
    grdNS->esvaziar();
    grdNS->definirColunas(4);
    grdNS->definirLinhas(1);
    grdNS->definirSelecaoPorLinha(true);
    // The columns of width 0 are hidden. Column 0 keeps the id that the click handler reads, while
    // column 3 gets a heading and no values.
    const struct {
        int largura;
        const char* titulo;
    } colunas[] = {{0, ""}, {450, "Seq"}, {5850, "Número de Série"}, {0, "Transação"}};
    for (int i = 0; i < 4; ++i) {
        grdNS->definirLarguraColuna(i, colunas[i].largura);
        grdNS->definirTextoMatriz(0, i, QString::fromUtf8(colunas[i].titulo));
    }
    grdNS->definirAlinhamentoCelula(0, 1, Qt::AlignCenter);
    const QList<estoque::SerieExterna> series = estoque::listarSeriesExternas(entrada_);
    grdNS->definirLinhas(int(series.size()) + 1);
    for (int i = 0; i < series.size(); ++i) {
        grdNS->definirTextoMatriz(i + 1, 0, QString::number(series[i].id));
        // The sequence is the position in the list, not a stored number: the first row shows 001
        // and the twelfth 012, and rows after a deleted serial move up.
        grdNS->definirTextoMatriz(i + 1, 1, QString::number(i + 1).rightJustified(3, QLatin1Char('0')));
        grdNS->definirTextoMatriz(i + 1, 2, QStringLiteral("  ") + series[i].descricao);
    }
    panEstoqueNS->setText(QString::number(series.size()));
}

void frmAcertPrSerieExt::msLimpar()
{
    txtDescricao->clear();
    ui::definirTag(txtDescricao, QString());
    btnExcluir->setEnabled(false);
    // Worked out on each clearing, which also follows every save and deletion, so the balance
    // shown is that of the product up to the working date.
    const double estoque = gfCalcularEstoqueAteData(entrada_.produtoId, gdtDataTrabalho);
    panEstoque->setText(gfTextoDecimal(estoque, 2).replace(QLatin1Char('.'), QLatin1Char(',')));
}

void frmAcertPrSerieExt::gravar()
{
    ui::CursorOcupado ocupado;
    if (!gfConsistirCampoObrigatorio(txtDescricao, lblDescricao, giNivelExperiencia)) return;
    // The loaded id goes along so that a serial saved again unchanged need not count as a
    // repetition of itself.
    if (estoque::serieExternaRepetida(entrada_, idCarregado(), txtDescricao->text())) {
        ui::definirCorTexto(lblDescricao, kCorFalhaCampo);
        gfMostrarMensagemRodape(kRegistroExistente);
        // The status bar tells every user; experience level 1 gets a dialog as well.
        if (giNivelExperiencia == 1)
            ui::dialogos().mensagem(kRegistroExistente, ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
        txtDescricao->setFocus();
        return;
    }
    ui::definirCorTexto(lblDescricao, Qt::black);
    if (ui::dialogos().mensagem(QStringLiteral("Confirma a gravação ?"), ui::Botoes::SimNao, ui::Icone::Pergunta,
                                gsUsuario)
        != ui::Resposta::Sim)
        return;
    // A variable of its own, since the call takes the id of the serial being edited or 0 for a new
    // one. What it holds afterwards is not used, because the grid is read again.
    long id = idCarregado();
    estoque::gravarSerieExterna(entrada_, id, txtDescricao->text(), ui::servicos().unidadeAtual(), permissao_);
    msMontarGrid();
    msLimpar();
    txtDescricao->setFocus();
}

void frmAcertPrSerieExt::excluir()
{
    if (idCarregado() == 0) return;
    if (ui::dialogos().mensagem(QStringLiteral("Confirma a exclusão ?"), ui::Botoes::SimNao, ui::Icone::Pergunta,
                                gsUsuario)
        != ui::Resposta::Sim)
        return;
    estoque::excluirSerieExterna(idCarregado(), permissao_);
    // Clearing comes after the deletion, as msLimpar empties the tag from which idCarregado takes
    // the id.
    msMontarGrid();
    msLimpar();
    txtDescricao->setFocus();
}

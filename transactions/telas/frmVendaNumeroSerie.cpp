#include "transactions/telas/frmVendaNumeroSerie.h"

#include "common/formatacao.h"
#include "common/parametros_janela.h"
#include "common/globais.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/tela.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "transactions/serie_externa_venda.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

qint16 gPermissaoChamadorVendaNumeroSerie = 0;

} // namespace

frmVendaNumeroSerie::frmVendaNumeroSerie(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmVendaNumeroSerie"));
    setWindowTitle(QStringLiteral("Número de Série Externo ( Saída )"));
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(ui::rotulo("lblTitulo", "Manutenção de Número de Série Externo", this));
    auto* g = new QGridLayout;
    g->addWidget(ui::rotulo("lblQtdeSaida", "Qtde. Saida", this), 0, 0);
    lblQuantidade = ui::rotulo("lblQuantidade", QString(), this);
    g->addWidget(lblQuantidade, 0, 1);
    lblNumeroSerie = ui::rotulo("lblNumeroSerie", "Número de Série", this);
    cmbNumeroSerie = ui::criar<ui::Combo>("cmbNumeroSerie", this);
    g->addWidget(lblNumeroSerie, 1, 0);
    g->addWidget(cmbNumeroSerie, 1, 1, 1, 3);
    grdNS = ui::criar<ui::Grade>("grdNS", this);
    g->addWidget(grdNS, 2, 0, 1, 4);
    g->addWidget(ui::rotulo("lblEstoqueNS", "Qtde. Núm.Serie", this), 3, 2);
    panEstoqueNS = ui::rotulo("panEstoqueNS", QString(), this);
    panEstoqueNS->setFrameShape(QFrame::StyledPanel);
    g->addWidget(panEstoqueNS, 3, 3);
    principal->addLayout(g);
    auto* botoes = new QHBoxLayout;
    btnGravar = ui::botao("btnGravar", "&Gravar", this);
    btnExcluir = ui::botao("btnExcluir", "&Excluir", this);
    btnLimpar = ui::botao("btnLimpar", "&Limpar", this);
    btnSair = ui::botao("btnSair", "&Sair", this);
    botoes->addStretch();
    for (QPushButton* b : {btnGravar, btnExcluir, btnLimpar, btnSair}) botoes->addWidget(b);
    principal->addLayout(botoes);

    connect(cmbNumeroSerie, &ui::Combo::abrindoLista, this,
            [this] { gfMontarComboNumeroSerie(cmbNumeroSerie, lblNumeroSerie, produto_); });
    connect(cmbNumeroSerie, &ui::Combo::clique, this, [this] {
        if (cmbNumeroSerie->indice() >= 0) cmbNumeroSerie->definirTag(cmbNumeroSerie->dadoSelecionado());
    });
    connect(grdNS, &ui::Grade::clique, this, [this] {
        if (grdNS->linhas() <= 1 || grdNS->linha() < 1) return;
        msMontar(grdNS->textoMatriz(grdNS->linha(), 0).toLong());
    });
    connect(btnGravar, &QPushButton::clicked, this, &frmVendaNumeroSerie::gravar);
    connect(btnExcluir, &QPushButton::clicked, this, &frmVendaNumeroSerie::excluir);
    connect(btnLimpar, &QPushButton::clicked, this, [this] { cmbNumeroSerie->limpar(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmVendaNumeroSerie::definirPermissaoChamador(qint16 piPermissao)
{
    comum::definirParametros({.permissaoChamador = piPermissao});
}

void frmVendaNumeroSerie::aoCarregar()
{
    gfCentralizarFormulario(this);
    gPermissaoChamadorVendaNumeroSerie = comum::permissaoDoChamador();
    produto_ = glParametro3;
    linha_ = glParametro5;
    quantidade_ = gdParametro1;
    lblQuantidade->setText(gfFormatarQuantidade(quantidade_));
    msMontarGrid();
    limparCombo();
}

bool frmVendaNumeroSerie::aoDescarregar()
{
    if (transacoes::quantidadeConfere(quantidade_, grdNS->linhas() - 1)) return true;
    const QString texto =
        QStringLiteral("Saldo atual de estoque não confere com a quantidade número de série em estoque.\r"
                       "Os relatórios de estoque poderão esta divergente com o saldo real.\r\r"
                       "Gostaria realmente de sair antes de ajustar?");
    return ui::dialogos().mensagem(texto, ui::Botoes::SimNao, ui::Icone::Critico, gsUsuario) == ui::Resposta::Sim;
}

void frmVendaNumeroSerie::msMontarGrid()
{
    grdNS->esvaziar();
    grdNS->definirColunas(3);
    grdNS->definirLinhas(1);
    grdNS->definirSelecaoPorLinha(true);
    const struct {
        int largura;
        const char* titulo;
    } colunas[] = {{0, ""}, {450, "Seq"}, {5850, "Número de Série"}};
    for (int i = 0; i < 3; ++i) {
        grdNS->definirLarguraColuna(i, colunas[i].largura);
        grdNS->definirTextoMatriz(0, i, QString::fromUtf8(colunas[i].titulo));
    }
    const QList<transacoes::SerieExterna> series = transacoes::lerSeriesDaLinha(linha_);
    grdNS->definirLinhas(int(series.size()) + 1);
    for (int i = 0; i < series.size(); ++i) {
        grdNS->definirTextoMatriz(i + 1, 0, QString::number(series[i].id));
        grdNS->definirTextoMatriz(i + 1, 1, QString::number(i + 1).rightJustified(3, QLatin1Char('0')));
        grdNS->definirTextoMatriz(i + 1, 2, QStringLiteral("  ") + series[i].descricao);
    }
    panEstoqueNS->setText(QString::number(series.size()));
}

void frmVendaNumeroSerie::msMontar(long plSerieId)
{
    gfCarregarComboRegistro(cmbNumeroSerie, lblNumeroSerie, QStringLiteral("TransacaoProdutoSeEntrada"),
                            QStringLiteral("TransacaoProdutoSeEntradaId"), QStringLiteral("Descricao"), plSerieId);
    btnExcluir->setEnabled(cmbNumeroSerie->indice() >= 0);
}

void frmVendaNumeroSerie::limparCombo()
{
    cmbNumeroSerie->limpar();
    cmbNumeroSerie->definirTexto(QString());
    cmbNumeroSerie->definirTag(QString());
    btnExcluir->setEnabled(false);
}

void frmVendaNumeroSerie::gravar()
{
    ui::CursorOcupado ocupado;
    if (!gfConsistirCampoLista(cmbNumeroSerie, lblNumeroSerie, giNivelExperiencia)) return;
    if (ui::dialogos().mensagem(QStringLiteral("Confirma a gravação ?"), ui::Botoes::SimNao, ui::Icone::Pergunta,
                                gsUsuario)
        != ui::Resposta::Sim)
        return;
    transacoes::amarrarSerie(cmbNumeroSerie->dadoSelecionado(), produto_, linha_, gPermissaoChamadorVendaNumeroSerie);
    msMontarGrid();
    limparCombo();
}

void frmVendaNumeroSerie::excluir()
{
    if (cmbNumeroSerie->indice() < 0) return;
    if (ui::dialogos().mensagem(QStringLiteral("Confirma a exclusão ?"), ui::Botoes::SimNao, ui::Icone::Pergunta,
                                gsUsuario)
        != ui::Resposta::Sim)
        return;
    transacoes::desamarrarSerie(cmbNumeroSerie->dadoSelecionado(), linha_, gPermissaoChamadorVendaNumeroSerie);
    msMontarGrid();
    limparCombo();
    ui::focarSePuder(cmbNumeroSerie);
}

#include "stock/telas/frmProdutoSerieExt.h"

#include "common/globais.h"
#include "common/telas/tela.h"
#include "platform/ui/controles.h"
#include "platform/ui/grade.h"
#include "platform/ui/grupos.h"
#include "stock/series_externas.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmProdutoSerieExt::frmProdutoSerieExt(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmProdutoSerieExt"));
    setWindowTitle(QStringLiteral("Número de Série Externo"));
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(ui::rotulo("lblTitulo", QStringLiteral("Controle de Número de Série Externo"), this));
    auto* fraFiltro = ui::criar<QGroupBox>("fraFiltro", this);
    new QHBoxLayout(fraFiltro);
    optFiltro = new ui::GrupoOpcoes(this);
    ui::opcoes(optFiltro, "optFiltro", {QStringLiteral("Todos"), QStringLiteral("Vendidos"), QStringLiteral("Estoque")},
               fraFiltro);
    principal->addWidget(fraFiltro);
    grdNS = ui::criar<ui::Grade>("grdNS", this);
    grdNS->setMinimumSize(460, 260);
    principal->addWidget(grdNS, 1);
    auto* botoes = new QHBoxLayout;
    btnImprimir = ui::botao("btnImprimir", QStringLiteral("&Imprimir"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    botoes->addStretch();
    botoes->addWidget(btnImprimir);
    botoes->addWidget(btnSair);
    principal->addLayout(botoes);
    connect(optFiltro, &ui::GrupoOpcoes::clique, this, [this](int) { msMontarGrid(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmProdutoSerieExt::aoCarregar()
{
    gfCentralizarFormulario(this);
    produto_ = glParametro1;
    glParametro1 = 0;
    optFiltro->marcar(1);
}

void frmProdutoSerieExt::msMontarGrid()
{
    grdNS->esvaziar();
    grdNS->definirColunas(5);
    grdNS->definirLinhas(1);
    grdNS->definirSelecaoPorLinha(true);
    const struct {
        int largura;
        const char* titulo;
    } colunas[] = {{0, ""}, {500, "Seq"}, {4650, "Número de Série"}, {1200, "Transação"}, {0, ""}};
    for (int i = 0; i < 5; ++i) {
        grdNS->definirLarguraColuna(i, colunas[i].largura);
        grdNS->definirTextoMatriz(0, i, QString::fromUtf8(colunas[i].titulo));
    }
    grdNS->definirAlinhamentoCelula(0, 1, Qt::AlignCenter);
    grdNS->definirAlinhamentoCelula(0, 3, Qt::AlignCenter);
    const int opcao = optFiltro->indiceMarcado();
    const auto filtro = opcao == 2   ? estoque::FiltroSeriesExternas::Vendidos
                        : opcao == 3 ? estoque::FiltroSeriesExternas::Estoque
                                     : estoque::FiltroSeriesExternas::Todos;
    const QList<estoque::SerieExterna> series = estoque::listarSeriesExternasProduto(produto_, filtro);
    grdNS->definirLinhas(int(series.size()) + 1);
    for (int i = 0; i < series.size(); ++i) {
        grdNS->definirTextoMatriz(i + 1, 0, QString::number(series[i].id));
        grdNS->definirTextoMatriz(i + 1, 1, QString::number(i + 1).rightJustified(3, QLatin1Char('0')));
        grdNS->definirTextoMatriz(i + 1, 2, QStringLiteral("  ") + series[i].descricao);
        grdNS->definirTextoMatriz(i + 1, 3, QStringLiteral(" ") + QString::number(series[i].linhaEntradaId));
    }
}

#include "stock/telas/frmPSerieOS.h"

#include "common/globais.h"
#include "common/telas/tela.h"
#include "platform/ui/controles.h"
#include "platform/ui/grade.h"
#include "platform/ui/servicos.h"
#include "stock/selecao_series.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmPSerieOS::frmPSerieOS(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmPSerieOS"));
    setWindowTitle(QStringLiteral("Lista de número de série por Cliente x Produto"));
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);
    panProduto = ui::painel("panProduto", this, {}, 360);
    principal->addWidget(panProduto);
    // The product and the client the caller hands over; never shown.
    txtProduto = ui::caixa("txtProduto", this, 20);
    txtCliente = ui::caixa("txtCliente", this, 20);
    txtProduto->hide();
    txtCliente->hide();
    grdProduto = ui::criar<ui::Grade>("grdProduto", this);
    grdProduto->setMinimumSize(440, 240);
    principal->addWidget(grdProduto);
    auto* botoes = new QHBoxLayout;
    btnRequisitar = ui::botao("btnRequisitar", QStringLiteral("&Requisitar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    botoes->addStretch();
    botoes->addWidget(btnRequisitar);
    botoes->addWidget(btnSair);
    principal->addLayout(botoes);

    connect(grdProduto, &ui::Grade::cliqueDuplo, this, &frmPSerieOS::requisitar);
    connect(btnRequisitar, &QPushButton::clicked, this, &frmPSerieOS::requisitar);
    connect(btnSair, &QPushButton::clicked, this, [this] {
        glParametro2 = 0;
        descarregar();
    });
}

void frmPSerieOS::aoCarregar() { gfCentralizarFormulario(this); }

void frmPSerieOS::aoAtivar() { msMontarGrid(); }

void frmPSerieOS::msMontarGrid()
{
    grdProduto->esvaziar();
    grdProduto->definirColunas(6);
    grdProduto->definirLinhas(1);
    grdProduto->definirSelecaoPorLinha(true);
    const struct {
        int largura;
        const char* titulo;
        bool centro;
    } colunas[] = {{0, "", false},
                   {0, "Sel", true},
                   {1200, "Nº Lote", false},
                   {1200, "Data Inicio", true},
                   {1200, "Data Final", true},
                   {2550, "Número de Série", false}};
    for (int i = 0; i < 6; ++i) {
        grdProduto->definirLarguraColuna(i, colunas[i].largura);
        grdProduto->definirTextoMatriz(0, i, QString::fromUtf8(colunas[i].titulo));
        if (colunas[i].centro) grdProduto->definirAlinhamentoCelula(0, i, Qt::AlignCenter);
    }
    const QList<estoque::SerieOferecida> series =
        estoque::listarSeriesCliente(txtProduto->text().toLong(), txtCliente->text().toLong(),
                                     ui::servicos().unidadeAtual());
    grdProduto->definirLinhas(int(series.size()) + 1);
    auto data = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); };
    for (int i = 0; i < series.size(); ++i) {
        const estoque::SerieOferecida& s = series[i];
        grdProduto->definirTextoMatriz(i + 1, 0, QString::number(s.id));
        grdProduto->definirTextoMatriz(i + 1, 2, s.lote);
        grdProduto->definirTextoMatriz(i + 1, 3, data(s.inicio));
        grdProduto->definirTextoMatriz(i + 1, 4, data(s.fim));
        grdProduto->definirTextoMatriz(i + 1, 5, QString::number(s.numero));
    }
}

void frmPSerieOS::requisitar()
{
    const int l = grdProduto->linha();
    if (grdProduto->linhas() <= 1 || l < 1) return;
    glParametro5 = grdProduto->textoMatriz(l, 0).toLong();
    gsParametro2 = grdProduto->textoMatriz(l, 5);
    descarregar();
}

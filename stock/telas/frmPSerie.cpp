#include "stock/telas/frmPSerie.h"

#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/tela.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "platform/ui/servicos.h"
#include "platform/ui/tag.h"
#include "stock/selecao_series.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kMarca = QStringLiteral(" X");

} // namespace

frmPSerie::frmPSerie(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmPSerie"));
    setWindowTitle(QStringLiteral("Controle de Séries do Produto/Item"));
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);
    lblProduto = ui::rotulo("lblProduto", QString(), this);
    principal->addWidget(lblProduto);
    grdProduto = ui::criar<ui::Grade>("grdProduto", this);
    grdProduto->setMinimumSize(480, 260);
    principal->addWidget(grdProduto);
    auto* botoes = new QHBoxLayout;
    btnRequisitar = ui::botao("btnRequisitar", QStringLiteral("&Requisitar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    botoes->addStretch();
    botoes->addWidget(btnRequisitar);
    botoes->addWidget(btnSair);
    principal->addLayout(botoes);

    connect(grdProduto, &ui::Grade::cliqueDuplo, this, &frmPSerie::marcar);
    connect(btnRequisitar, &QPushButton::clicked, this, &frmPSerie::requisitar);
    connect(btnSair, &QPushButton::clicked, this, [this] {
        glParametro2 = 0;
        gsParametro2.clear();
        gsParametro3.clear();
        descarregar();
    });
}

long frmPSerie::transacaoDaVenda()
{
    for (QWidget* w : QApplication::allWidgets()) {
        if (w->objectName() != QLatin1String("frmVenda")) continue;
        if (QWidget* numero = w->findChild<QWidget*>(QStringLiteral("txtNumero"))) return ui::tag(numero).toLong();
    }
    return 0;
}

void frmPSerie::aoCarregar()
{
    gfCentralizarFormulario(this);
    lblProduto->setText(gsParametro1);
    produto_ = glParametro1;
    quantidade_ = glParametro3;
    pessoa_ = glParametro4;
    transacao_ = transacaoDaVenda();
    gsParametro2.clear();
    gsParametro3.clear();
    msMontarGrid();
}

void frmPSerie::msMontarGrid()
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
                   {400, "Sel", true},
                   {1200, "Nº Lote", false},
                   {1200, "Data Inicio", true},
                   {1200, "Data Final", true},
                   {2550, "Número de Série", false}};
    for (int i = 0; i < 6; ++i) {
        grdProduto->definirLarguraColuna(i, colunas[i].largura);
        grdProduto->definirTextoMatriz(0, i, QString::fromUtf8(colunas[i].titulo));
        grdProduto->definirNegritoCelula(0, i, true);
        if (colunas[i].centro) grdProduto->definirAlinhamentoCelula(0, i, Qt::AlignCenter);
    }
    const QList<estoque::SerieOferecida> series =
        estoque::listarSeriesVenda(produto_, transacao_, pessoa_, ui::servicos().unidadeAtual());
    grdProduto->definirLinhas(int(series.size()) + 1);
    auto data = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); };
    for (int i = 0; i < series.size(); ++i) {
        const estoque::SerieOferecida& s = series[i];
        const int l = i + 1;
        grdProduto->definirTextoMatriz(l, 0, QString::number(s.id));
        grdProduto->definirTextoMatriz(l, 1, s.marcada ? kMarca : QString());
        grdProduto->definirTextoMatriz(l, 2, s.lote);
        grdProduto->definirTextoMatriz(l, 3, data(s.inicio));
        grdProduto->definirTextoMatriz(l, 4, data(s.fim));
        grdProduto->definirTextoMatriz(l, 5, QString::number(s.numero));
    }
}

void frmPSerie::marcar()
{
    const int l = grdProduto->linha();
    if (l < 1 || l >= grdProduto->linhas()) return;
    const bool marcada = grdProduto->textoMatriz(l, 1).trimmed() == QLatin1String("X");
    grdProduto->definirTextoMatriz(l, 1, marcada ? QString() : kMarca);
}

void frmPSerie::requisitar()
{
    ui::CursorOcupado ocupado;
    QList<estoque::SerieOferecida> marcadas;
    for (int l = 1; l < grdProduto->linhas(); ++l) {
        if (grdProduto->textoMatriz(l, 1).trimmed() != QLatin1String("X")) {
            grdProduto->definirTextoMatriz(l, 1, QString());
            continue;
        }
        estoque::SerieOferecida s;
        s.id = grdProduto->textoMatriz(l, 0).toLong();
        s.numero = grdProduto->textoMatriz(l, 5).toLongLong();
        marcadas << s;
    }
    if (marcadas.isEmpty()) return;
    if (marcadas.size() != quantidade_) {
        gfMostrarMensagemRodape(estoque::kQuantidadeDiferente);
        if (giNivelExperiencia == 1)
            ui::dialogos().mensagem(estoque::kQuantidadeDiferente, ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
        return;
    }
    const estoque::EscolhaSeries e = estoque::juntarEscolha(marcadas);
    gsParametro3 = e.ids;
    gsParametro2 = e.numeros;
    descarregar();
}

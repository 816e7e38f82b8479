/*
 * Asks for a product and a number of labels, then prints them by one of two routes. The chosen
 * product's key travels in the tag of cmbProduto: the click handler writes it and msImprimir reads
 * it back to load the label data. The print button runs the checks, then the confirmation, then
 * msImprimir, which uses the report engine when no label program is set and otherwise writes files
 * for that program and starts it.
 */
#include "reports/telas/frmRelET.h"

#include "calc/telas/preenchimento_telas.h"
#include "common/globais.h"
#include "common/telas/checagem_nao_negativo.h"
#include "common/telas/checagens.h"
#include "common/telas/exibicao_relatorios.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/combo.h"
#include "platform/ui/teclado.h"
#include "products/programa_etiqueta.h"
#include "reports/telas/filtros_relatorio.h"
#include "reports/telas/impressao_estoque.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

frmRelET::frmRelET(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmRelET"));
    setWindowTitle(QStringLiteral("Etiquetas de Códigos de Barras"));
    auto* l = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    lblProduto = new QLabel(QStringLiteral("Item de Estoque"), this);
    lblProduto->setObjectName(QStringLiteral("lblProduto"));
    cmbProduto = new ui::Combo(this);
    cmbProduto->setObjectName(QStringLiteral("cmbProduto"));
    cmbProduto->setMinimumWidth(320);
    lblQuantidade = new QLabel(QStringLiteral("Quantidade de Etiquetas"), this);
    lblQuantidade->setObjectName(QStringLiteral("lblQuantidade"));
    txtQuantidade = new QLineEdit(this);
    txtQuantidade->setObjectName(QStringLiteral("txtQuantidade"));
    g->addWidget(lblProduto, 0, 0);
    g->addWidget(cmbProduto, 0, 1);
    g->addWidget(lblQuantidade, 1, 0);
    g->addWidget(txtQuantidade, 1, 1);
    l->addLayout(g);
    const filtros::BotoesRelatorio botoes = filtros::criarBotoesRelatorio(this);
    btnImprimir = botoes.btnImprimir;
    btnSair = botoes.btnSair;
    l->addLayout(botoes.linha);

    connect(btnImprimir, &QPushButton::clicked, this, &frmRelET::btnImprimir_Click);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    connect(cmbProduto, &ui::Combo::abrindoLista, this, [this] {
        // The last key is static state of ui::Combo, not of this combo, so it is zeroed before the
        // list is filled.
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboProduto(cmbProduto, false, false, 0);
    });
    connect(cmbProduto, &ui::Combo::clique, this, &frmRelET::cmbProduto_Click);
    ui::enterPressiona(txtQuantidade, btnImprimir);
    ui::selecionarAoFocar(txtQuantidade);
    ui::selecionarAoFocar(cmbProduto);
}

void frmRelET::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

void frmRelET::msLimpar()
{
    cmbProduto->limpar();
    cmbProduto->definirTexto(QString());
    cmbProduto->definirTag(0L);
    txtQuantidade->clear();
}

void frmRelET::cmbProduto_Click()
{
    // The tag is zeroed first, so that moving with the arrows or having no row selected cannot
    // leave the key of an earlier product behind for msImprimir.
    cmbProduto->definirTag(0L);
    if (ui::Combo::navegandoComSetas() || cmbProduto->indice() < 0) return;
    cmbProduto->definirTag(cmbProduto->dadoSelecionado());
    ui::enviarTab();
}

bool frmRelET::mfConsistirFiltros()
{
    // The chain stops at the first check that fails, so the number checks run after the box has
    // passed as filled in.
    return gfConsistirCampoPesquisa(cmbProduto, lblProduto, giNivelExperiencia)
           && gfConsistirCampoObrigatorio(txtQuantidade, lblQuantidade, giNivelExperiencia)
           && gfConsistirCampoNumericoOpcional(txtQuantidade, lblQuantidade, giNivelExperiencia)
           // A count of labels: below zero would print none and say nothing.
           && gfConsistirCampoNaoNegativo(txtQuantidade, lblQuantidade, giNivelExperiencia);
}

void frmRelET::btnImprimir_Click()
{
    // A named local, so it lives until the handler ends and spans the checks, the confirmation and
    // the printing.
    CursorRelatorio cursor;
    if (mfConsistirFiltros() && gfConfirmarImpressao()) msImprimir();
}

void frmRelET::msImprimir()
{
    const std::optional<relatorios::DadosEtiqueta> dados = relatorios::gfLerDadosEtiqueta(cmbProduto->tag().toLong());
    if (!dados) return;
    QString quantidade = txtQuantidade->text().trimmed();
    const int copias =
        std::max(0, int(std::trunc(QString(quantidade).replace(QLatin1Char(','), QLatin1Char('.')).toDouble())));
    if (produtos::programaEtiqueta().isEmpty()) {
        relatorios::gfImprimirEtiquetas(*dados, copias, windowTitle());
    } else {
        const QString pasta = relatorios::gfPastaEtiquetas();
        // The files must be in the folder before the program starts on it, so a failed write ends
        // here, after mostrarResultado has been given the result.
        if (!comum::mostrarResultado(relatorios::gfGravarArquivosEtiqueta(*dados, pasta))) return;
        comum::mostrarResultado(
            produtos::iniciarProgramaEtiqueta(relatorios::gfArgumentosEtiquetas(pasta, copias), pasta));
    }
    setFocus(Qt::OtherFocusReason);
}

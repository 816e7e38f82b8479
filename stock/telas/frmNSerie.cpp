#include "stock/telas/frmNSerie.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/parametros_janela.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "platform/ui/servicos.h"
#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"
#include "stock/series_producao.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The whole units of the quantity typed on the production screen.
long itensDaProducao(const QString& psQuantidade)
{
    double v = 0;
    return gfLerNumeroBrasil(psQuantidade.trimmed(), &v) && v > 0 ? long(std::floor(v)) : 0;
}

} // namespace

frmNSerie::frmNSerie(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmNSerie"));
    setWindowTitle(QStringLiteral("Número de Serie"));
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);

    auto* fraDados = ui::moldura("fraDados", QStringLiteral("Dados de Produção"), this);
    auto* gd = new QGridLayout;
    gd->addWidget(ui::rotulo("lblLote", QStringLiteral("Lote"), fraDados), 0, 0);
    panLote = ui::painel("panLote", fraDados);
    gd->addWidget(panLote, 0, 1);
    gd->addWidget(ui::rotulo("lblQuantidadeItens", QStringLiteral("Quantidade de Itens"), fraDados), 0, 2);
    lblItens = ui::painel("lblItens", fraDados);
    gd->addWidget(lblItens, 0, 3);
    lblNumeroSerie = ui::rotulo("lblNumeroSerie", QStringLiteral("Número de Série"), fraDados);
    txtNumeroSerie = ui::criar<ui::CaixaMascara>("txtNumeroSerie", fraDados);
    gd->addWidget(lblNumeroSerie, 1, 0);
    gd->addWidget(txtNumeroSerie, 1, 1);
    txtNumero = ui::criar<ui::CaixaMascara>("txtNumero", fraDados);
    txtNumero->hide();
    gd->addWidget(txtNumero, 1, 2);
    fraDados->layout()->addItem(gd);
    principal->addWidget(fraDados);

    fraProduto = ui::moldura("fraProduto", QStringLiteral("Séries Produzidos"), this);
    grdProduto = ui::criar<ui::Grade>("grdProduto", fraProduto);
    grdProduto->setMinimumHeight(180);
    fraProduto->layout()->addWidget(grdProduto);
    principal->addWidget(fraProduto);

    auto* fraVinculo = ui::moldura("fraVinculo", QStringLiteral("Vincular Produto ao Cliente"), this);
    auto* gv = new QGridLayout;
    lblSerie = ui::rotulo("lblSerie", QStringLiteral("Número de Série"), fraVinculo);
    panSerie = ui::painel("panSerie", fraVinculo);
    gv->addWidget(lblSerie, 0, 0);
    gv->addWidget(panSerie, 0, 1);
    lblCliente = ui::rotulo("lblCliente", QStringLiteral("Cliente"), fraVinculo);
    cmbCliente = ui::criar<ui::Combo>("cmbCliente", fraVinculo);
    gv->addWidget(lblCliente, 1, 0);
    gv->addWidget(cmbCliente, 1, 1);
    fraVinculo->layout()->addItem(gv);
    principal->addWidget(fraVinculo);

    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnGravar, btnLimpar, btnSair}));

    for (QWidget* w : std::initializer_list<QWidget*>{txtNumeroSerie, cmbCliente})
        ui::aoFocar(w, [w] { gfSelecionarTexto(w); });
    ui::enterPressiona(txtNumeroSerie, btnGravar);
    ui::enterPressiona(cmbCliente, btnGravar);
    ui::aoTeclar(cmbCliente, [this](int& codigo, Qt::KeyboardModifiers) {
        if (codigo != Qt::Key_F5) return;
        codigo = 0;
        emit cmbCliente->abrindoLista(); // the list again for what is typed
    });
    connect(cmbCliente, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        cmbCliente->definirTag(QString());
        gfMontarComboPessoa(cmbCliente, lblCliente, QStringLiteral("1"), false, false, false);
    });
    connect(cmbCliente, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbCliente->indice() < 0) return;
        cmbCliente->definirTag(cmbCliente->dadoSelecionado());
    });
    connect(grdProduto, &ui::Grade::clique, this, [this] {
        const int l = grdProduto->linha();
        if (l < 1 || l >= grdProduto->linhas() || grdProduto->textoMatriz(l, 0).toLong() <= 0) return;
        panSerie->setText(grdProduto->textoMatriz(l, 3));
        ui::definirTag(panSerie, grdProduto->textoMatriz(l, 0).toLong());
    });
    connect(btnGravar, &QPushButton::clicked, this, &frmNSerie::gravar);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        ui::focarSePuder(cmbCliente);
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmNSerie::aoCarregar()
{
    gfCentralizarFormulario(this);
    gfMostrarMensagemRodape(QString());
    permissao_ = comum::permissaoDoChamador();
    txtNumeroSerie->definirTexto(QString());
    msLimpar();
    txtNumero->definirTexto(QString::number(glParametro3));
    panLote->setText(gsParametro2);
    lblItens->setText(gsParametro1);
    produto_ = glParametro1;
    aposGravarItem_ = glParametro2 == 1;
    ui::definirTag(fraProduto, produto_);
    msMontarGrid();
}

void frmNSerie::msMontarGrid()
{
    grdProduto->esvaziar();
    grdProduto->definirColunas(5);
    grdProduto->definirLinhas(1);
    grdProduto->definirLinhasFixas(1);
    grdProduto->definirColunasFixas(0);
    grdProduto->definirSelecaoPorLinha(true);
    const struct {
        int largura;
        const char* titulo;
    } colunas[] = {{0, ""},
                   {600, "Seq."},
                   {1200, "Referência"},
                   {1550, "Número de Série"},
                   {3100, "Cliente/Vinculado"}};
    for (int c = 0; c < 5; ++c) {
        grdProduto->definirLarguraColuna(c, colunas[c].largura);
        grdProduto->definirTextoMatriz(0, c, QString::fromUtf8(colunas[c].titulo));
    }
    grdProduto->definirNegritoLinha(0, true);
    const QList<estoque::SerieDaProducao> series =
        estoque::listarSeriesDaProducao(txtNumero->texto().toLong(), produto_, ui::servicos().unidadeAtual());
    grdProduto->definirLinhas(int(series.size()) + 1);
    for (int i = 0; i < series.size(); ++i) {
        const estoque::SerieDaProducao& s = series[i];
        grdProduto->definirTextoMatriz(i + 1, 0, QString::number(s.id));
        grdProduto->definirTextoMatriz(i + 1, 1, QString::number(i + 1).rightJustified(4, QLatin1Char('0')));
        grdProduto->definirTextoMatriz(i + 1, 2, QString::number(s.produtoId));
        grdProduto->definirTextoMatriz(i + 1, 3, QString::number(s.numero));
        grdProduto->definirTextoMatriz(i + 1, 4, s.cliente);
    }
}

void frmNSerie::msLimpar()
{
    panSerie->clear();
    ui::definirTag(panSerie, QString());
    cmbCliente->limpar();
    cmbCliente->definirTexto(QString());
    cmbCliente->definirTag(QString());
}

void frmNSerie::gravar()
{
    ui::CursorOcupado ocupado;
    if (!gfConsistirCampoPesquisa(cmbCliente, lblCliente, giNivelExperiencia)) return;
    if (!gfConsistirCampoSelecionado(panSerie, lblSerie, grdProduto)) return;
    if (ui::dialogos().mensagem(QStringLiteral("Confirma a gravação ?"), ui::Botoes::SimNao, ui::Icone::Pergunta,
                                gsUsuario)
        != ui::Resposta::Sim)
        return;
    if (estoque::vincularSerieCliente(ui::tag(panSerie).toLong(), cmbCliente->tag().toLong(), permissao_)
        != kSqlExecutado)
        return;
    msLimpar();
    msMontarGrid();
    ui::focarSePuder(cmbCliente);
}

bool frmNSerie::aoConsultarDescarga(ui::MotivoDescarga)
{
    if (!aposGravarItem_ || grdProduto->linhas() - 1 == itensDaProducao(lblItens->text())) return true;
    const QString texto = QStringLiteral("Atenção: \rExiste diferença entre a quantidade de itens produzidos e a "
                                         "quantidade de \rnúmero de série informada.\rDeseja realmente sair?");
    return ui::dialogos().mensagem(texto, ui::Botoes::SimNao, ui::Icone::Critico, gsUsuario) == ui::Resposta::Sim;
}

#include "stock/telas/frmRemPr.h"

#include "calc/telas/estoque_rotulo.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/telas/checagem_nao_negativo.h"
#include "common/telas/checagens.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/arvore.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/grade.h"
#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"
#include "stock/producao.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString cincoCasas(double v) { return gfFormatarNumeroBrasil(v, 5); }

} // namespace

frmRemPr::frmRemPr(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmRemPr"));
    setWindowTitle(QStringLiteral("Itens Utilizados na Produção"));
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    auto* fraArvore = ui::moldura("fraArvore", QStringLiteral("Análise por Composição"), this);
    trvComposicao = ui::criar<ui::Arvore>("trvComposicao", fraArvore);
    trvComposicao->setMinimumSize(300, 220);
    fraArvore->layout()->addWidget(trvComposicao);
    topo->addWidget(fraArvore, 2);
    grdProduto = ui::criar<ui::Grade>("grdProduto", this);
    grdProduto->setMinimumSize(560, 220);
    topo->addWidget(grdProduto, 3);
    principal->addLayout(topo, 1);

    QGridLayout* g = nullptr;
    auto* fraDetalhe = ui::molduraGrade("fraDetalhe", QStringLiteral("Análise de Estoque por Produto"), this, g);
    lblCodigo = ui::painel("lblCodigo", fraDetalhe, {}, 120);
    panItem = ui::painel("panItem", fraDetalhe);
    panQuantidadeNecessaria = ui::painel("panQuantidadeNecessaria", fraDetalhe, Qt::AlignRight, 140);
    lblQuantidadeEnviada = ui::rotulo("lblQuantidadeEnviada", QStringLiteral("Quantidade Real Utilizada"), fraDetalhe);
    txtQuantidadeEnviada = ui::caixa("txtQuantidadeEnviada", fraDetalhe, 18);
    lblEstoqueTerceiro = ui::rotulo("lblEstoqueTerceiro", QStringLiteral("Estoque Terceiro"), fraDetalhe);
    panEstoqueProprio = ui::painel("panEstoqueProprio", fraDetalhe, Qt::AlignRight, 140);
    panEstoqueTerceiro = ui::painel("panEstoqueTerceiro", fraDetalhe, Qt::AlignRight, 140);
    panEstoqueGeral = ui::painel("panEstoqueGeral", fraDetalhe, Qt::AlignRight, 140);
    g->addWidget(ui::rotulo("lblItem", QStringLiteral("Item"), fraDetalhe), 0, 0);
    g->addWidget(lblCodigo, 0, 1);
    g->addWidget(panItem, 0, 2, 1, 3);
    g->addWidget(ui::rotulo("lblNecessaria", QStringLiteral("Quantidade Necessária para a Produção"), fraDetalhe), 1, 0,
                 1, 2);
    g->addWidget(panQuantidadeNecessaria, 1, 2);
    g->addWidget(lblQuantidadeEnviada, 1, 3);
    g->addWidget(txtQuantidadeEnviada, 1, 4);
    g->addWidget(ui::rotulo("lblEstoqueProprio", QStringLiteral("Estoque Próprio"), fraDetalhe), 2, 0);
    g->addWidget(panEstoqueProprio, 2, 1);
    g->addWidget(lblEstoqueTerceiro, 2, 2);
    g->addWidget(panEstoqueTerceiro, 2, 3);
    g->addWidget(ui::rotulo("lblEstoqueGeral", QStringLiteral("Estoque Geral"), fraDetalhe), 3, 0);
    g->addWidget(panEstoqueGeral, 3, 1);
    principal->addWidget(fraDetalhe);
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnBaixar = ui::botao("btnBaixar", QStringLiteral("&Baixar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnGravar, btnBaixar, btnSair}));

    ui::aoFocar(txtQuantidadeEnviada, [this] { gfSelecionarTexto(txtQuantidadeEnviada); });
    ui::aoDigitar(txtQuantidadeEnviada, [this](int& c) { gfAcionarBotao(btnGravar, c); });
    connect(grdProduto, &ui::Grade::clique, this, &frmRemPr::escolherMaterial);
    connect(btnGravar, &QPushButton::clicked, this, &frmRemPr::gravar);
    connect(btnBaixar, &QPushButton::clicked, this, &frmRemPr::baixar);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmRemPr::aoCarregar()
{
    gfCentralizarFormulario(this);
    producao_ = glParametro1;
    produtor_ = glParametro2;
    terceirizada_ = gbRetorno;
    lblQuantidadeEnviada->setText(terceirizada_ ? QStringLiteral("Quantidade a Enviar")
                                                : QStringLiteral("Quantidade Real Utilizada"));
    lblEstoqueTerceiro->setEnabled(terceirizada_);
    msMontarArvore();
    msMontarGrid();
    msLimparDetalhe();
}

void frmRemPr::msMontarArvore()
{
    trvComposicao->limpar();
    for (const estoque::NoItemArvore& item : estoque::arvoreComposicaoProducao(producao_)) {
        trvComposicao->adicionarNo(QString(), item.chave, item.texto);
        trvComposicao->definirNegrito(item.chave, true);
        for (const estoque::NoSubGrupoArvore& grupo : item.subGrupos) {
            trvComposicao->adicionarNo(item.chave, grupo.chave, grupo.texto);
            for (const estoque::NoMaterialArvore& m : grupo.materiais)
                trvComposicao->adicionarNo(grupo.chave, m.chave, m.texto);
        }
        trvComposicao->definirExpandido(item.chave, true);
    }
}

void frmRemPr::msMontarGrid()
{
    const QList<estoque::MaterialProducao> materiais = estoque::materiaisProducao(producao_);
    grdProduto->limpar();
    grdProduto->definirColunas(6);
    grdProduto->definirLinhas(int(materiais.size()) + 1);
    grdProduto->definirSelecaoPorLinha(true);
    const struct {
        int largura;
        QString titulo;
    } colunas[] = {{0, {}},
                   {1300, QStringLiteral("Referência")},
                   {3000, QStringLiteral("Descrição")},
                   {1500, QStringLiteral("Qtde. Necessária")},
                   {1500, terceirizada_ ? QStringLiteral("Qtde. a Enviar") : QStringLiteral("Qtde. Utilizada")},
                   {1500, QStringLiteral("Unidade de Medida")}};
    for (int i = 0; i < 6; ++i) {
        grdProduto->definirLarguraColuna(i, colunas[i].largura);
        grdProduto->definirTextoMatriz(0, i, colunas[i].titulo);
        grdProduto->definirNegritoCelula(0, i, true);
    }
    grdProduto->definirAlinhamentoColuna(3, Qt::AlignRight | Qt::AlignVCenter);
    grdProduto->definirAlinhamentoColuna(4, Qt::AlignRight | Qt::AlignVCenter);
    for (int i = 0; i < materiais.size(); ++i) {
        const estoque::MaterialProducao& m = materiais[i];
        grdProduto->definirTextoMatriz(i + 1, 0, QString::number(m.id));
        grdProduto->definirTextoMatriz(i + 1, 1, m.codigo);
        grdProduto->definirTextoMatriz(i + 1, 2, m.descricao);
        grdProduto->definirTextoMatriz(i + 1, 3, cincoCasas(m.quantidade));
        grdProduto->definirTextoMatriz(i + 1, 4, m.utilizada ? cincoCasas(*m.utilizada) : QString());
        grdProduto->definirTextoMatriz(i + 1, 5, m.unidadeDescricao);
    }
}

void frmRemPr::msLimparDetalhe()
{
    for (QLabel* l :
         {lblCodigo, panItem, panQuantidadeNecessaria, panEstoqueProprio, panEstoqueTerceiro, panEstoqueGeral})
        l->clear();
    txtQuantidadeEnviada->clear();
    ui::definirTag(txtQuantidadeEnviada, QString());
    btnGravar->setEnabled(false);
}

void frmRemPr::escolherMaterial()
{
    const int linha = grdProduto->linha();
    if (linha <= 0 || grdProduto->linhas() <= 1) return;
    ui::CursorOcupado ocupado;
    const std::optional<estoque::MaterialProducao> m =
        estoque::carregarMaterialProducao(grdProduto->textoMatriz(linha, 0).toLong());
    msLimparDetalhe();
    if (!m) return;
    ui::definirTag(txtQuantidadeEnviada, m->id);
    lblCodigo->setText(m->codigo);
    panItem->setText(m->descricao);
    panQuantidadeNecessaria->setText(cincoCasas(m->quantidade));
    txtQuantidadeEnviada->setText(cincoCasas(m->utilizada.value_or(0)));
    btnGravar->setEnabled(true);
    btnGravar->setFocus();
    // The stock before this production's own use of the material.
    double saidas = 0, entradas = 0, produzidos = 0, gastos = 0, acertados = 0, reservados = 0;
    const double proprio = gfCalcularEstoqueProduto(m->produtoId, QDate(), panEstoqueProprio, producao_, false, saidas,
                                                    entradas, produzidos, gastos, acertados, reservados);
    if (terceirizada_) {
        QDate fechado;
        const double terceiro = gfCalcularEstoqueTerceiro(produtor_, false, m->produtoId, entradas, saidas, produzidos,
                                                          gastos, fechado, panEstoqueTerceiro, acertados);
        panEstoqueGeral->setText(cincoCasas(proprio + terceiro));
    } else {
        panEstoqueGeral->setText(panEstoqueProprio->text());
        panEstoqueGeral->setStyleSheet(panEstoqueProprio->styleSheet());
        panEstoqueGeral->setPalette(panEstoqueProprio->palette());
    }
}

void frmRemPr::gravar()
{
    ui::CursorOcupado ocupado;
    if (!gfConsistirCampoObrigatorio(txtQuantidadeEnviada, lblQuantidadeEnviada, giNivelExperiencia)) return;
    if (!gfConsistirCampoNumerico(txtQuantidadeEnviada, lblQuantidadeEnviada, giNivelExperiencia)) return;
    if (!gfConsistirCampoNaoNegativo(txtQuantidadeEnviada, lblQuantidadeEnviada, giNivelExperiencia)) return;
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    double quantidade = 0;
    gfLerNumeroBrasil(txtQuantidadeEnviada->text().trimmed(), &quantidade);
    if (!comum::mostrarResultado(estoque::gravarQuantidadeUtilizada(ui::tag(txtQuantidadeEnviada).toLong(), quantidade,
                                                                    permissao()),
                                 this))
        return;
    msMontarGrid();
}

void frmRemPr::baixar()
{
    ui::CursorOcupado ocupado;
    if (!gfConfirmar(QStringLiteral("Confirma a baixa de todos os itens, conforme composição ?"))) return;
    comum::mostrarResultado(estoque::baixarMateriaisProducao(producao_, permissao()), this);
    msMontarGrid();
}

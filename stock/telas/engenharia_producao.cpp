#include "stock/telas/engenharia_producao.h"

#include "calc/telas/preenchimento_telas.h"
#include "common/consultas.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/abertura.h"
#include "common/telas/codigos.h"
#include "common/telas/combos.h"
#include "common/telas/tela.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/grade.h"
#include "platform/ui/janelas.h"
#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

cadastros::ConfiguracaoCadastro cadastroDeEngenharia(const char* nome, const char* titulo, const char* tabela)
{
    cadastros::ConfiguracaoCadastro c;
    c.nomeForm = QLatin1String(nome);
    c.titulo = QString::fromUtf8(titulo);
    c.tabela = QLatin1String(tabela);
    c.tamanho = 100;
    c.gravaUnidade = true;
    return c;
}

void cabecalhosDaGrade(ui::Grade* g, const QList<QPair<int, QString>>& colunas)
{
    g->limpar();
    g->definirColunas(int(colunas.size()));
    g->definirLinhas(1);
    for (int i = 0; i < colunas.size(); ++i) {
        g->definirLarguraColuna(i, colunas[i].first);
        g->definirTextoMatriz(0, i, colunas[i].second);
        g->definirNegritoCelula(0, i, true);
    }
}

QLabel* titulo(const char* nome, const QString& texto, QWidget* pai)
{
    QLabel* l = ui::rotulo(nome, texto, pai);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

frmProducaoProcesso::frmProducaoProcesso(QWidget* pai)
    : CadastroSimples(cadastroDeEngenharia("frmProducaoProcesso", "Processos de Produção", "ProcessoProducao"), pai)
{
    grade()->addWidget(titulo("lblTitulo", QStringLiteral("Manutenção do Cadastro de Processo "), this), 1, 0, 1, 2);
}

frmProducaoEtapa::frmProducaoEtapa(QWidget* pai)
    : CadastroSimples(cadastroDeEngenharia("frmProducaoEtapa", "Etapas de Produção", "EtapaProducao"), pai)
{
    grade()->addWidget(titulo("lblTitulo", QStringLiteral("Manutenção do Cadastro de Etapas"), this), 1, 0, 1, 2);
}

frmProducaoEngenharia::frmProducaoEngenharia(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmProducaoEngenharia"));
    setWindowTitle(QStringLiteral("Engenharia da Produção"));
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(titulo("lblTitulo", QStringLiteral("Manutenção do Processo de Produção"), this));
    auto* g = new QGridLayout;
    lblProduto = ui::rotulo("lblProduto", QStringLiteral("Produto"), this);
    txtProduto = ui::caixa("txtProduto", this, 50);
    btnRaioProduto = ui::botao("btnRaioProduto", QStringLiteral("..."), this);
    cmbProduto = ui::criar<ui::Combo>("cmbProduto", this);
    panGrade = ui::painel("panGrade", this);
    lblResponsavel = ui::rotulo("lblResponsavel", QStringLiteral("Responsável"), this);
    cmbResponsavel = ui::criar<ui::Combo>("cmbResponsavel", this);
    panDataAlteracao = ui::painel("panDataAlteracao", this, {}, 100);
    cmbProcessoDescricao = ui::criar<ui::Combo>("cmbProcessoDescricao", this);
    txtProcessoSequencia = ui::caixa("txtProcessoSequencia", this, 5);
    btnBuscarProcesso = ui::botao("btnBuscarProcesso", QStringLiteral("+"), this);
    g->addWidget(lblProduto, 0, 0);
    g->addLayout(ui::linhaCampo({txtProduto, btnRaioProduto, cmbProduto}), 0, 1, 1, 3);
    g->addWidget(ui::rotulo("lblGrade", QStringLiteral("Grade/Item"), this), 1, 0);
    g->addWidget(panGrade, 1, 1, 1, 3);
    g->addWidget(lblResponsavel, 2, 0);
    g->addWidget(cmbResponsavel, 2, 1);
    g->addWidget(ui::rotulo("lblDataAlteracao", QStringLiteral("Alterado em"), this), 2, 2);
    g->addWidget(panDataAlteracao, 2, 3);
    g->addWidget(ui::rotulo("lblProcesso", QStringLiteral("Processo"), this), 3, 0);
    g->addLayout(ui::linhaCampo({cmbProcessoDescricao, btnBuscarProcesso}), 3, 1);
    g->addWidget(ui::rotulo("lblSequencia", QStringLiteral("Sequência"), this), 3, 2);
    g->addWidget(txtProcessoSequencia, 3, 3);
    principal->addLayout(g);
    grdGrdProcesso = ui::criar<ui::Grade>("grdGrdProcesso", this);
    grdGrdProcesso->setMinimumSize(520, 180);
    principal->addWidget(grdGrdProcesso, 1);
    btnEtapas = ui::botao("btnEtapas", QStringLiteral("&Etapas de Produção"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnEtapas, btnLimpar, btnSair}));

    ui::aoDigitar(txtProduto, [this](int& c) { gfAcionarBotao(btnRaioProduto, c); });
    cmbProduto->definirEnterClica(true);
    connect(cmbProduto, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboProduto(cmbProduto, false, true, 0);
    });
    connect(cmbProduto, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbProduto->indice() < 0) return;
        escolherProduto(cmbProduto->dadoSelecionado());
    });
    connect(btnRaioProduto, &QPushButton::clicked, this, [this] {
        if (txtProduto->text().trimmed().isEmpty()) return;
        if (gfLocalizarProdutoCodigo(txtProduto->text().trimmed(), txtProduto, lblProduto, cmbProduto, 0, true))
            escolherProduto(cmbProduto->tag().toLong());
    });
    connect(cmbResponsavel, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPessoa(cmbResponsavel, lblResponsavel, QStringLiteral("2,3,9,10,11"), false, false, false);
    });
    connect(cmbResponsavel, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbResponsavel->indice() < 0) return;
        cmbResponsavel->definirTag(cmbResponsavel->dadoSelecionado());
    });
    connect(btnBuscarProcesso, &QPushButton::clicked, this,
            [] { comum::abrirModal(QStringLiteral("frmProducaoProcesso"), {}); });
    connect(btnEtapas, &QPushButton::clicked, this,
            [] { comum::abrirModal(QStringLiteral("frmProducaoEtapaProducao"), {}); });
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        txtProduto->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmProducaoEngenharia::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

void frmProducaoEngenharia::msLimpar()
{
    txtProduto->clear();
    cmbProduto->limpar();
    cmbProduto->definirTexto(QString());
    cmbProduto->definirTag(QString());
    panGrade->clear();
    ui::definirTag(panGrade, QString());
    cmbResponsavel->limpar();
    cmbResponsavel->definirTexto(QString());
    cmbResponsavel->definirTag(QString());
    panDataAlteracao->clear();
    cmbProcessoDescricao->limpar();
    cmbProcessoDescricao->definirTexto(QString());
    txtProcessoSequencia->clear();
    cabecalhosDaGrade(grdGrdProcesso, {{600, QStringLiteral("Seq")}, {4500, QStringLiteral("Processo")}});
}

void frmProducaoEngenharia::escolherProduto(long plProduto)
{
    cmbProduto->definirTag(plProduto);
    gfPreencherCodigoPorID(txtProduto, plProduto, QStringLiteral("Produto"));
    if (gfVerificarGradeProduto(plProduto) && ui::janelaRegistrada(QStringLiteral("frmPesGrade"))) {
        comum::abrirModal(QStringLiteral("frmPesGrade"), {.glParametro1 = plProduto,
                                                          .glParametro2 = 0L,
                                                          .gsParametro1 = cmbProduto->texto().toUpper(),
                                                          .gdParametro1 = 0.0});
        if (glParametro2 > 0) {
            ui::definirTag(panGrade, glParametro2);
            panGrade->setText(
                gfPegarCampoPorID(glParametro2, QStringLiteral("ProdutoGrade"), QStringLiteral("Descricao")).toUpper());
        }
    }
    ui::focarSePuder(cmbResponsavel);
}

frmProducaoEtapaProducao::frmProducaoEtapaProducao(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmProducaoEtapaProducao"));
    setWindowTitle(QStringLiteral("Etapas de Produção"));
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(titulo("lblTitulo", QStringLiteral("Manutenção das Etapas de Processo de Produção"), this));
    auto* g = new QGridLayout;
    const char* const legendas[] = {"Produto:", "Grade:", "Processo:", "Sequencia:"};
    for (int i = 0; i < 4; ++i) {
        g->addWidget(ui::rotulo(QStringLiteral("lblLegenda%1").arg(i).toLatin1().constData(),
                                QString::fromUtf8(legendas[i]), this),
                     i, 0);
        g->addWidget(ui::painel(QStringLiteral("panValor%1").arg(i).toLatin1().constData(), this), i, 1);
    }
    principal->addLayout(g);
    QGridLayout* ge = nullptr;
    auto* fraEtapas = ui::molduraGrade("fraEtapas", QStringLiteral("Etapas"), this, ge);
    cmbEtapa = ui::criar<ui::Combo>("cmbEtapa", fraEtapas);
    btnBuscarEtapa = ui::botao("btnBuscarEtapa", QStringLiteral("+"), fraEtapas);
    txtSequencia = ui::caixa("txtSequencia", fraEtapas, 5);
    grdEtapa = ui::criar<ui::Grade>("grdEtapa", fraEtapas);
    grdEtapa->setMinimumSize(480, 160);
    ge->addWidget(ui::rotulo("lblEtapa", QStringLiteral("Etapa"), fraEtapas), 0, 0);
    ge->addLayout(ui::linhaCampo({cmbEtapa, btnBuscarEtapa}), 0, 1);
    ge->addWidget(ui::rotulo("lblSequencia", QStringLiteral("Sequência"), fraEtapas), 0, 2);
    ge->addWidget(txtSequencia, 0, 3);
    ge->addWidget(grdEtapa, 1, 0, 1, 4);
    principal->addWidget(fraEtapas, 1);
    btnMateriaPrima = ui::botao("btnMateriaPrima", QStringLiteral("Matéria Prima"), this);
    btnCustos = ui::botao("btnCustos", QStringLiteral("Custos/Despesas"), this);
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnMateriaPrima, btnCustos, btnGravar, btnExcluir, btnLimpar, btnSair}));
    cabecalhosDaGrade(grdEtapa, {{600, QStringLiteral("Seq")}, {4000, QStringLiteral("Etapa")}});
    connect(btnBuscarEtapa, &QPushButton::clicked, this,
            [] { comum::abrirModal(QStringLiteral("frmProducaoEtapa"), {}); });
    connect(btnMateriaPrima, &QPushButton::clicked, this,
            [] { comum::abrirModal(QStringLiteral("frmProducaoEtapaProducaoProd"), {}); });
    connect(btnExcluir, &QPushButton::clicked, this, [] {
        if (gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) gfMostrarMensagemRodape(QString());
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

frmProducaoEtapaProducaoProd::frmProducaoEtapaProducaoProd(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmProducaoEtapaProducaoProd"));
    setWindowTitle(QStringLiteral("Materiais e Peças"));
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(titulo("lblTitulo", QStringLiteral("Materais e Peças que Compõe o Produto"), this));
    auto* g = new QGridLayout;
    const char* const legendas[] = {"Produto:", "Grade:", "Processo:", "Sequencia:", "Etapa:"};
    for (int i = 0; i < 5; ++i) {
        g->addWidget(ui::rotulo(QStringLiteral("lblLegenda%1").arg(i).toLatin1().constData(),
                                QString::fromUtf8(legendas[i]), this),
                     i, 0);
        g->addWidget(ui::painel(QStringLiteral("panValor%1").arg(i).toLatin1().constData(), this), i, 1);
    }
    principal->addLayout(g);
    QGridLayout* gc = nullptr;
    auto* fraComposicao = ui::molduraGrade("fraComposicao", QStringLiteral("Composição (Materiais / Peças)"), this, gc);
    txtProduto = ui::caixa("txtProduto", fraComposicao, 50);
    cmbProduto = ui::criar<ui::Combo>("cmbProduto", fraComposicao);
    txtQuantidade = ui::caixa("txtQuantidade", fraComposicao, 18);
    grdComposicao = ui::criar<ui::Grade>("grdComposicao", fraComposicao);
    grdComposicao->setMinimumSize(480, 160);
    gc->addWidget(ui::rotulo("lblReferencia", QStringLiteral("Referência"), fraComposicao), 0, 0);
    gc->addLayout(ui::linhaCampo({txtProduto, cmbProduto}), 0, 1);
    gc->addWidget(ui::rotulo("lblQuantidade", QStringLiteral("Qtde."), fraComposicao), 0, 2);
    gc->addWidget(txtQuantidade, 0, 3);
    gc->addWidget(grdComposicao, 1, 0, 1, 4);
    principal->addWidget(fraComposicao, 1);
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnGravar, btnExcluir, btnLimpar, btnSair}));
    cabecalhosDaGrade(grdComposicao, {{1500, QStringLiteral("Referência")},
                                      {3500, QStringLiteral("Descrição")},
                                      {1000, QStringLiteral("Qtde.")}});
    connect(btnExcluir, &QPushButton::clicked, this, [] {
        if (gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) gfMostrarMensagemRodape(QString());
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

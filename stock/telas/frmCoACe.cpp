#include "stock/telas/frmCoACe.h"

#include "common/consultas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/telas/checagens.h"
#include "common/telas/codigos.h"
#include "common/telas/combos.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/grade.h"
#include "platform/ui/grupos.h"
#include "platform/ui/teclado.h"
#include "stock/acertos_estoque.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Adjustments are written with 5 decimals: every one of them shows, in Brazilian notation,
// without the zeros that follow the last significant one.
QString quantidadeComoGravada(double pdQuantidade)
{
    QString t = gfTextoDecimal(pdQuantidade, 5);
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    if (t == QLatin1String("-0")) t = QStringLiteral("0");
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

frmCoACe::frmCoACe(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmCoACe"));
    setWindowTitle(QStringLiteral("Histórico de Acertos de Estoque"));
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);
    auto* fraSelecao = ui::moldura("fraSelecao", QStringLiteral("Seleção"), this);
    // Its options side by side, in the layout the frame comes with (another would be refused).
    static_cast<QBoxLayout*>(fraSelecao->layout())->setDirection(QBoxLayout::LeftToRight);
    optProducao = new ui::GrupoOpcoes(this);
    ui::opcoes(optProducao, "optProducao", {QStringLiteral("Própria"), QStringLiteral("Terceirizada")}, fraSelecao);
    principal->addWidget(fraSelecao);
    auto* g = new QGridLayout;
    lblDataInicial = ui::rotulo("lblDataInicial", QStringLiteral("Período de"), this);
    txtDataInicial = ui::criar<ui::CaixaMascara>("txtDataInicial", this);
    txtDataInicial->definirMascara(QLatin1String(ui::mascara::Data));
    lblDataFinal = ui::rotulo("lblDataFinal", QStringLiteral("até"), this);
    txtDataFinal = ui::criar<ui::CaixaMascara>("txtDataFinal", this);
    txtDataFinal->definirMascara(QLatin1String(ui::mascara::Data));
    g->addWidget(lblDataInicial, 0, 0);
    g->addWidget(txtDataInicial, 0, 1);
    g->addWidget(lblDataFinal, 0, 2);
    g->addWidget(txtDataFinal, 0, 3);
    lblCliente = ui::rotulo("lblCliente", QStringLiteral("Terceiro"), this);
    txtCliente = ui::caixa("txtCliente", this, 18);
    btnRaioCliente = ui::botao("btnRaioCliente", QStringLiteral("..."), this);
    cmbCliente = ui::criar<ui::Combo>("cmbCliente", this);
    btnLimparCliente = ui::botao("btnLimparCliente", QStringLiteral("X"), this);
    auto* linhaCliente = new QHBoxLayout;
    linhaCliente->addWidget(txtCliente);
    linhaCliente->addWidget(btnRaioCliente);
    linhaCliente->addWidget(cmbCliente, 1);
    linhaCliente->addWidget(btnLimparCliente);
    g->addWidget(lblCliente, 1, 0);
    g->addLayout(linhaCliente, 1, 1, 1, 3);
    principal->addLayout(g);
    grdProduto = ui::criar<ui::Grade>("grdProduto", this);
    grdProduto->setMinimumSize(560, 260);
    principal->addWidget(grdProduto, 1);
    btnRequisitar = ui::botao("btnRequisitar", QStringLiteral("&Requisitar"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnRequisitar, btnLimpar, btnSair}));

    for (QWidget* w : std::initializer_list<QWidget*>{txtDataInicial, txtDataFinal, txtCliente, cmbCliente})
        ui::aoFocar(w, [w] { gfSelecionarTexto(w); });
    ui::aoDigitar(txtCliente, [this](int& c) { gfAcionarBotao(btnRaioCliente, c); });
    for (ui::CaixaMascara* d : {txtDataInicial, txtDataFinal})
        ui::aoDigitar(d, [this](int& c) {
            if (c == 13) msMontarGrid();
        });
    cmbCliente->definirEnterClica(true);
    connect(optProducao, &ui::GrupoOpcoes::clique, this, [this](int) { escolherTipo(); });
    connect(cmbCliente, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        grdProduto->definirLinhas(1);
        gfMontarComboPessoa(cmbCliente, lblCliente, QStringLiteral("4"), false, false, false);
    });
    connect(cmbCliente, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbCliente->indice() < 0) return;
        cmbCliente->definirTag(cmbCliente->dadoSelecionado());
        txtCliente->setText(
            gfPegarCampoPorID(cmbCliente->dadoSelecionado(), QStringLiteral("Pessoa"), QStringLiteral("CpfCnpj")));
        msMontarGrid();
    });
    connect(btnRaioCliente, &QPushButton::clicked, this, [this] {
        if (!gfConsistirCampoObrigatorio(txtCliente, lblCliente, giNivelExperiencia)) return;
        if (!gfConsistirCampoNumerico(txtCliente, lblCliente, giNivelExperiencia)) return;
        if (gfLocalizarPessoaCpfCnpj(txtCliente->text().trimmed(), txtCliente, lblCliente, cmbCliente,
                                     QStringLiteral("4")))
            msMontarGrid();
    });
    connect(btnLimparCliente, &QPushButton::clicked, this, [this] {
        limparCliente();
        msMontarGrid();
    });
    connect(grdProduto, &ui::Grade::clique, this, [this] {
        if (grdProduto->linha() > 0) escolhido_ = grdProduto->textoMatriz(grdProduto->linha(), 0).toLong();
    });
    connect(grdProduto, &ui::Grade::cliqueDuplo, this, [this] {
        if (grdProduto->linha() > 0) escolhido_ = grdProduto->textoMatriz(grdProduto->linha(), 0).toLong();
        requisitar();
    });
    connect(btnRequisitar, &QPushButton::clicked, this, &frmCoACe::requisitar);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        txtDataInicial->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] {
        glParametro1 = 0;
        glParametro2 = optProducao->indiceMarcado() == 2 ? 1 : 0;
        descarregar();
    });
}

void frmCoACe::aoCarregar()
{
    gfCentralizarFormulario(this);
    glParametro1 = 0;
    msLimpar();
}

void frmCoACe::limparCliente()
{
    txtCliente->clear();
    cmbCliente->limpar();
    cmbCliente->definirTexto(QString());
    cmbCliente->definirTag(QString());
}

void frmCoACe::msLimpar()
{
    txtDataInicial->definirTexto(gdtDataTrabalho.addDays(-15).toString(QStringLiteral("dd/MM/yyyy")));
    txtDataFinal->definirTexto(gdtDataTrabalho.toString(QStringLiteral("dd/MM/yyyy")));
    optProducao->marcar(1);
    escolherTipo();
}

void frmCoACe::escolherTipo()
{
    const bool terceiro = optProducao->indiceMarcado() == 2;
    if (!terceiro) limparCliente();
    for (QWidget* w : std::initializer_list<QWidget*>{txtCliente, btnRaioCliente, cmbCliente, btnLimparCliente})
        w->setEnabled(terceiro);
    msMontarGrid();
}

void frmCoACe::msMontarGrid()
{
    for (auto [caixa, rotulo] : {std::pair{txtDataInicial, lblDataInicial}, std::pair{txtDataFinal, lblDataFinal}})
        if (!caixa->vazia() && !gfConsistirCampoDataOpcional(caixa, rotulo, 2)) return;
    const auto data = [](ui::CaixaMascara* c) {
        return c->vazia() ? QDate() : QDate::fromString(c->texto(), QStringLiteral("dd/MM/yyyy"));
    };
    const bool terceiro = optProducao->indiceMarcado() == 2;
    const QList<estoque::LinhaHistoricoAcerto> linhas =
        estoque::listarAcertos(terceiro ? estoque::TipoAcerto::Terceiro : estoque::TipoAcerto::Proprio,
                               data(txtDataInicial), data(txtDataFinal), terceiro ? cmbCliente->tag().toLong() : 0);
    escolhido_ = 0;
    grdProduto->limpar();
    grdProduto->definirColunas(6);
    grdProduto->definirLinhas(int(linhas.size()) + 1);
    grdProduto->definirSelecaoPorLinha(true);
    const struct {
        int largura;
        const char* titulo;
    } colunas[] = {{0, ""}, {950, "Data"}, {1050, "Referência"}, {3300, "Descrição"}, {850, "Qtde."}, {1950, "Motivo"}};
    for (int i = 0; i < 6; ++i) {
        grdProduto->definirLarguraColuna(i, colunas[i].largura);
        grdProduto->definirTextoMatriz(0, i, QString::fromUtf8(colunas[i].titulo));
        grdProduto->definirNegritoCelula(0, i, true);
    }
    grdProduto->definirAlinhamentoCelula(0, 4, Qt::AlignCenter);
    for (int i = 0; i < linhas.size(); ++i) {
        const estoque::LinhaHistoricoAcerto& l = linhas[i];
        grdProduto->definirTextoMatriz(i + 1, 0, QString::number(l.id));
        grdProduto->definirTextoMatriz(i + 1, 1, l.data.toString(QStringLiteral("dd/MM/yyyy")));
        grdProduto->definirTextoMatriz(i + 1, 2, l.codigo);
        grdProduto->definirTextoMatriz(i + 1, 3, l.descricao);
        grdProduto->definirTextoMatriz(i + 1, 4, quantidadeComoGravada(l.quantidade));
        grdProduto->definirTextoMatriz(i + 1, 5, l.motivo);
    }
}

void frmCoACe::requisitar()
{
    glParametro1 = escolhido_;
    glParametro2 = optProducao->indiceMarcado() == 2 ? 1 : 0;
    descarregar();
}

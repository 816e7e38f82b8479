// The technical analysis window's controls, frame by frame and tab by tab.
#include "orders/telas/frmOrcamOS.h"

#include "orders/telas/frmOrcam_apoio.h"
#include "platform/ui/abas.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/grade.h"
#include "platform/ui/grupos.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The order, its technician and where the service is done, side by side.
QHBoxLayout* frmOrcamOS::montarCabecalho()
{
    auto* topo = new QHBoxLayout;
    // molduraGrade takes go by reference and fills it in with the frame's grid. The frame
    // therefore has to be created before the first addWidget, which would otherwise go through a
    // null pointer.
    QGridLayout* go = nullptr;
    auto* fraOS = ui::molduraGrade("fraOS", QStringLiteral("Ordem de Serviço"), this, go);
    panOS = ui::painel("panOS", fraOS, {}, 70);
    panPreviaTransacao = ui::painel("panPreviaTransacao", fraOS, {}, 70);
    panCliente = ui::painel("panCliente", fraOS);
    panUF = ui::painel("panUF", fraOS);
    // These two panels are children of fraOS but get no cell in its grid. Left visible, they would
    // appear with the frame without a layout to place them, on top of the laid-out panels.
    panCliente->hide();
    panUF->hide();
    go->addWidget(panOS, 0, 0);
    go->addWidget(panPreviaTransacao, 0, 1);
    topo->addWidget(fraOS);
    QGridLayout* gt = nullptr;
    auto* fraTecnico = ui::molduraGrade("fraTecnico", QStringLiteral("Responsável Técnico"), this, gt);
    lblTecnico = ui::rotulo("lblTecnico", QStringLiteral("Técnico"), fraTecnico);
    cmbTecnico = ui::criar<ui::Combo>("cmbTecnico", fraTecnico);
    gt->addWidget(lblTecnico, 0, 0);
    gt->addWidget(cmbTecnico, 0, 1);
    // The stretch of 1 gives the technician's frame the spare width of the row; its two neighbours
    // are added with no stretch and stay near their natural size.
    topo->addWidget(fraTecnico, 1);
    auto* fraLocal = new QGroupBox(QStringLiteral("Local da Prestação"), this);
    fraLocal->setObjectName(QStringLiteral("fraLocal"));
    // Constructing the layout with fraLocal as parent installs it on the frame, which then owns
    // it, so the pointer is not kept. The frame already has its layout when it is handed to
    // opcoes.
    new QHBoxLayout(fraLocal);
    optLocalPrestacao = new ui::GrupoOpcoes(this);
    ui::opcoes(optLocalPrestacao, "optLocalPrestacao", {QStringLiteral("No Laboratório"), QStringLiteral("No Cliente")},
               fraLocal);
    topo->addWidget(fraLocal);
    // The row is returned without a parent. The frames already belong to the window, but nothing
    // positions them until the caller adds this layout to its own.
    return topo;
}

// Lays the three moments out on a single row of six columns, a label in each even column and its
// date, time and button joined in the odd one that follows. Each group goes in as one nested
// layout, so the three controls stay together when the frame widens.
QGroupBox* frmOrcamOS::montarDatas()
{
    QGridLayout* gd = nullptr;
    auto* fraDatas = ui::molduraGrade("fraDatas", QString(), this, gd);
    lblDataAgenda = ui::rotulo("lblDataAgenda", QStringLiteral("Data e Hora da Visita"), fraDatas);
    txtDataAgenda = previa_tela::caixaMascarada("txtDataAgenda", fraDatas, ui::mascara::Data);
    txtHoraAgenda = previa_tela::caixaMascarada("txtHoraAgenda", fraDatas, ui::mascara::Hora);
    bntRaioHoraVisita = ui::botao("bntRaioHoraVisita", QStringLiteral("..."), fraDatas);
    lblDataAnalise = ui::rotulo("lblDataAnalise", QStringLiteral("Data e Hora da Análise"), fraDatas);
    txtDataAnalise = previa_tela::caixaMascarada("txtDataAnalise", fraDatas, ui::mascara::Data);
    txtHoraAnalise = previa_tela::caixaMascarada("txtHoraAnalise", fraDatas, ui::mascara::Hora);
    bntRaioHoraAnalise = ui::botao("bntRaioHoraAnalise", QStringLiteral("..."), fraDatas);
    lblDataConclusao = ui::rotulo("lblDataConclusao", QStringLiteral("Data e Hora da Conclusão"), fraDatas);
    txtDataConclusao = previa_tela::caixaMascarada("txtDataConclusao", fraDatas, ui::mascara::Data);
    txtHoraConclusao = previa_tela::caixaMascarada("txtHoraConclusao", fraDatas, ui::mascara::Hora);
    bntRaioHoraConclusao = ui::botao("bntRaioHoraConclusao", QStringLiteral("..."), fraDatas);
    // This replaces the object name given on creation with the accented spelling, while the member
    // keeps the plain one. A lookup by object name has to use the accented form. The literal goes
    // through fromUtf8 so that its non-ASCII letter is decoded properly.
    bntRaioHoraConclusao->setObjectName(QString::fromUtf8("bntRaioHoraConclusão"));
    gd->addWidget(lblDataAgenda, 0, 0);
    gd->addLayout(ui::linhaCampo({txtDataAgenda, txtHoraAgenda, bntRaioHoraVisita}), 0, 1);
    gd->addWidget(lblDataAnalise, 0, 2);
    gd->addLayout(ui::linhaCampo({txtDataAnalise, txtHoraAnalise, bntRaioHoraAnalise}), 0, 3);
    gd->addWidget(lblDataConclusao, 0, 4);
    gd->addLayout(ui::linhaCampo({txtDataConclusao, txtHoraConclusao, bntRaioHoraConclusao}), 0, 5);
    return fraDatas;
}

// The frame is kept in a member as well as returned, so the window can still reach it after the
// caller has placed it; the grid pointer is needed just while building.
QGroupBox* frmOrcamOS::montarSolucao()
{
    QGridLayout* gs = nullptr;
    fraSolucao = ui::molduraGrade("fraSolucao", QStringLiteral("Solução Adotada"), this, gs);
    txtSolucao = ui::criar<QPlainTextEdit>("txtSolucao", fraSolucao);
    // The cap of 48 pixels keeps this box from taking height from the rest of the window. Longer
    // text is still accepted and scrolls inside it.
    txtSolucao->setMaximumHeight(48);
    gs->addWidget(txtSolucao, 0, 0);
    return fraSolucao;
}

// Each page is filled by its own method before addTab puts it in the tab widget. The order of the
// addTab calls fixes the indexes, 0 for products and 1 for services, so code that goes by index
// depends on it.
ui::Abas* frmOrcamOS::montarAbas()
{
    tabProdutosServicos = ui::criar<ui::Abas>("tabProdutosServicos", this);
    auto* abaProduto = new QWidget(tabProdutosServicos);
    montarAbaProduto(abaProduto);
    tabProdutosServicos->addTab(abaProduto, QStringLiteral("Produtos"));

    auto* abaServico = new QWidget(tabProdutosServicos);
    montarAbaServico(abaServico);
    tabProdutosServicos->addTab(abaServico, QStringLiteral("Serviços"));
    return tabProdutosServicos;
}

// Stacks the entry frame above the list of lines. The page passed in must not have a layout yet,
// because a QVBoxLayout built on it becomes the page's own and Qt refuses a second one.
void frmOrcamOS::montarAbaProduto(QWidget* abaProduto)
{
    auto* vp = new QVBoxLayout(abaProduto);
    QGridLayout* gp = nullptr;
    fraProduto = ui::molduraGrade("fraProduto", QStringLiteral("Produto"), abaProduto, gp);
    lblProduto = ui::rotulo("lblProduto", QStringLiteral("Referência"), fraProduto);
    txtProduto = ui::caixa("txtProduto", fraProduto, 50);
    btnRaioProduto = ui::botao("btnRaioProduto", QStringLiteral("..."), fraProduto);
    cmbProduto = ui::criar<ui::Combo>("cmbProduto", fraProduto);
    btnBuscarProduto = ui::botao("btnBuscarProduto", QStringLiteral("+"), fraProduto);
    panGrade = ui::painel("panGrade", fraProduto, {}, 100);
    panEstoque = ui::painel("panEstoque", fraProduto, Qt::AlignRight | Qt::AlignVCenter, 80);
    lblQuantidade = ui::rotulo("lblQuantidade", QStringLiteral("Quantidade"), fraProduto);
    txtQuantidade = ui::caixa("txtQuantidade", fraProduto, 18);
    btnGravarProduto = ui::botao("btnGravarProduto", QStringLiteral("Gravar"), fraProduto);
    btnExcluirProduto = ui::botao("btnExcluirProduto", QStringLiteral("Excluir"), fraProduto);
    btnLimparProduto = ui::botao("btnLimparProduto", QStringLiteral("Limpar"), fraProduto);
    gp->addWidget(lblProduto, 0, 0);
    // The last two arguments are the row and column spans. The entry line starts in column 1 and
    // covers columns 1 to 3, which lines it up with the three cells that follow the caption in the
    // row below.
    gp->addLayout(ui::linhaCampo({txtProduto, btnRaioProduto, cmbProduto, btnBuscarProduto}), 0, 1, 1, 3);
    // This caption and lblEstoque are created in place and have no member. They belong to
    // fraProduto and can be reached afterwards by object name alone.
    gp->addWidget(ui::rotulo("lblGrade", QStringLiteral("Grade/Item"), fraProduto), 1, 0);
    gp->addWidget(panGrade, 1, 1);
    gp->addWidget(ui::rotulo("lblEstoque", QStringLiteral("Estoque Atual"), fraProduto), 1, 2);
    gp->addWidget(panEstoque, 1, 3);
    gp->addWidget(lblQuantidade, 2, 0);
    gp->addWidget(txtQuantidade, 2, 1);
    gp->addLayout(ui::linhaBotoes({btnGravarProduto, btnExcluirProduto, btnLimparProduto}), 2, 3);
    vp->addWidget(fraProduto);
    // The list is a child of the page, not of fraProduto, so disabling or hiding the frame leaves
    // it as it is.
    grdProduto = ui::criar<ui::Grade>("grdProduto", abaProduto);
    grdProduto->setMinimumHeight(70);
    // With a stretch of 1 against none for the frame, extra height goes to the list; its minimum
    // of 70 keeps some rows in sight when the window is small.
    vp->addWidget(grdProduto, 1);
}

// Follows the same plan as the product page, an entry frame with its own grid above a stretching
// list, but on a wider grid because a service also has a unit, a tax percentage and two dates.
void frmOrcamOS::montarAbaServico(QWidget* abaServico)
{
    auto* vs = new QVBoxLayout(abaServico);
    QGridLayout* gv = nullptr;
    fraServico = ui::molduraGrade("fraServico", QStringLiteral("Serviço"), abaServico, gv);
    lblServico = ui::rotulo("lblServico", QStringLiteral("Referência"), fraServico);
    txtServico = ui::caixa("txtServico", fraServico, 20);
    btnRaioServico = ui::botao("btnRaioServico", QStringLiteral("..."), fraServico);
    cmbServico = ui::criar<ui::Combo>("cmbServico", fraServico);
    btnBuscarServico = ui::botao("btnBuscarServico", QStringLiteral("+"), fraServico);
    panServicoUnidade = ui::painel("panServicoUnidade", fraServico, {}, 40);
    panServicoPercentualISS = ui::painel("panServicoPercentualISS", fraServico, Qt::AlignRight | Qt::AlignVCenter, 50);
    lblQuantidadeServico = ui::rotulo("lblQuantidadeServico", QStringLiteral("Quantidade"), fraServico);
    txtQuantidadeServico = ui::caixa("txtQuantidadeServico", fraServico, 18);
    lblDataServico = ui::rotulo("lblDataServico", QStringLiteral("Data Serviço"), fraServico);
    txtDataServico = previa_tela::caixaMascarada("txtDataServico", fraServico, ui::mascara::Data);
    lblDataGarantia = ui::rotulo("lblDataGarantia", QStringLiteral("Data Garantia"), fraServico);
    txtDataGarantia = previa_tela::caixaMascarada("txtDataGarantia", fraServico, ui::mascara::Data);
    btnServicoGravar = ui::botao("btnServicoGravar", QStringLiteral("Gravar"), fraServico);
    btnServicoExcluir = ui::botao("btnServicoExcluir", QStringLiteral("Excluir"), fraServico);
    btnLimparServico = ui::botao("btnLimparServico", QStringLiteral("Limpar"), fraServico);
    gv->addWidget(lblServico, 0, 0);
    // A span of five columns from column 1 reaches column 5, the one that holds the buttons in the
    // last row, so the frame's top line and its button row end together.
    gv->addLayout(ui::linhaCampo({txtServico, btnRaioServico, cmbServico, btnBuscarServico}), 0, 1, 1, 5);
    // Both captions and their panels share one nested row that covers columns 0 and 1. That is why
    // the quantity starts at column 2, above the warranty date's label and box.
    gv->addLayout(ui::linhaCampo(
                      {ui::rotulo("lblServicoUnidade", QStringLiteral("Un. Medida"), fraServico), panServicoUnidade,
                       ui::rotulo("lblServicoPercentualISS", QStringLiteral("Percentual do ISS"), fraServico),
                       panServicoPercentualISS}),
                  1, 0, 1, 2);
    gv->addWidget(lblQuantidadeServico, 1, 2);
    gv->addWidget(txtQuantidadeServico, 1, 3);
    gv->addWidget(lblDataServico, 2, 0);
    gv->addWidget(txtDataServico, 2, 1);
    gv->addWidget(lblDataGarantia, 2, 2);
    gv->addWidget(txtDataGarantia, 2, 3);
    // Column 4 is left without a widget of its own, and the buttons go in column 5 of the same row
    // as the dates.
    gv->addLayout(ui::linhaBotoes({btnServicoGravar, btnServicoExcluir, btnLimparServico}), 2, 5);
    vs->addWidget(fraServico);
    grdServico = ui::criar<ui::Grade>("grdServico", abaServico);
    grdServico->setMinimumHeight(70);
    // As on the product page, the list takes the height that is left over.
    vs->addWidget(grdServico, 1);
}

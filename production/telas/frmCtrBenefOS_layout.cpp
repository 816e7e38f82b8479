// The production order window's controls, frame by frame and tab by tab.
#include "production/telas/frmCtrBenefOS.h"

#include "platform/ui/abas.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/geometria.h"
#include "platform/ui/grade.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Builds the controls of the production order window, one block per method, and keeps the pointers
// in the form's members so that the rest of the class can reach them. Most methods create their
// widgets, lay them out and return the finished frame or page, leaving its placement to the
// caller. montarFichas calls the three page builders itself, while montarBotoes returns nothing
// and appends its row to the layout it receives. The member pointers have no initial value in the
// class, so each builder must run before any code that connects, fills or reads its controls.
QGroupBox* frmCtrBenefOS::montarDadosGerais()
{
    // g starts null and molduraGrade sets it through its last argument, so nothing can be added to
    // the grid before that call.
    QGridLayout* g = nullptr;
    auto* fraDados = ui::molduraGrade("fraDados", QStringLiteral("Dados Gerais"), this, g);
    lblNumeroOS = ui::rotulo("lblNumeroOS", QStringLiteral("Número"), this);
    txtNumeroOS = ui::caixa("txtNumeroOS", this, 10);
    bntRaioNumeroOS = ui::botao("bntRaioNumeroOS", QStringLiteral("..."), this);
    lblCliente = ui::rotulo("lblCliente", QStringLiteral("Cliente"), this);
    txtCliente = ui::caixa("txtCliente", this, 18);
    btnRaioCliente = ui::botao("btnRaioCliente", QStringLiteral("..."), this);
    cmbCliente = ui::criar<ui::Combo>("cmbCliente", this);
    lblTabelaPreco = ui::rotulo("lblTabelaPreco", QStringLiteral("Tabela"), this);
    cmbTabelaPreco = ui::criar<ui::Combo>("cmbTabelaPreco", this);
    lblNumeroPedido = ui::rotulo("lblNumeroPedido", QStringLiteral("Pedido"), this);
    txtNumeroPedido = ui::caixa("txtNumeroPedido", this, 30);
    lblCusto = ui::rotulo("lblCusto", QStringLiteral("C. Custo"), this);
    // This combo is constructed directly because it needs a second constructor argument of false,
    // which ui::criar is not given for the other combos; its object name therefore has to be set
    // by hand.
    cmbCusto = new ui::Combo(this, false);
    cmbCusto->setObjectName(QStringLiteral("cmbCusto"));
    lblDataOS = ui::rotulo("lblDataOS", QStringLiteral("Data Emissão"), this);
    lblDataOSInicio = ui::rotulo("lblDataOSInicio", QStringLiteral("Previsão Início"), this);
    lblDataOSTermino = ui::rotulo("lblDataOSTermino", QStringLiteral("Término"), this);
    // The loop goes over the addresses of the members, not their values, because it assigns the
    // new widgets into them. All three dates get the same mask, so a change of date format is made
    // in one place.
    for (ui::CaixaMascara** d : {&txtDataOS, &txtDataOSInicio, &txtDataOSTermino}) {
        *d = new ui::CaixaMascara(this);
        (*d)->definirMascara(QLatin1String(ui::mascara::Data));
    }
    // The loop above has no names to give, so the three boxes get theirs here, after they exist.
    txtDataOS->setObjectName(QStringLiteral("txtDataOS"));
    txtDataOSInicio->setObjectName(QStringLiteral("txtDataOSInicio"));
    txtDataOSTermino->setObjectName(QStringLiteral("txtDataOSTermino"));
    g->addWidget(lblNumeroOS, 0, 0);
    g->addWidget(txtNumeroOS, 0, 1);
    g->addWidget(bntRaioNumeroOS, 0, 2);
    g->addWidget(lblDataOS, 0, 3);
    g->addWidget(txtDataOS, 0, 4);
    g->addWidget(lblDataOSInicio, 0, 5);
    g->addWidget(txtDataOSInicio, 0, 6);
    g->addWidget(lblDataOSTermino, 0, 7);
    g->addWidget(txtDataOSTermino, 0, 8);
    g->addWidget(lblCliente, 1, 0);
    g->addWidget(txtCliente, 1, 1);
    g->addWidget(btnRaioCliente, 1, 2);
    // The combo covers columns 3 to 6, under the issue date and the expected start, which leaves
    // columns 7 and 8 for the customer's order number, in line with the end date above.
    g->addWidget(cmbCliente, 1, 3, 1, 4);
    g->addWidget(lblNumeroPedido, 1, 7);
    g->addWidget(txtNumeroPedido, 1, 8);
    g->addWidget(lblTabelaPreco, 2, 0);
    // Spanning columns 1 and 2 takes in the width of the search buttons of the rows above, so the
    // cost centre caption starts at column 3 like the captions over it.
    g->addWidget(cmbTabelaPreco, 2, 1, 1, 2);
    g->addWidget(lblCusto, 2, 3);
    g->addWidget(cmbCusto, 2, 4, 1, 3);
    return fraDados;
}

// Builds the totals frame. Just the three value panels are kept in members, since they are what
// changes as the order changes; their captions are fixed text and belong to the frame once they
// are in its grid.
QGroupBox* frmCtrBenefOS::montarResumo()
{
    QGridLayout* g = nullptr;
    auto* fraResumo = ui::molduraGrade("fraResumo", QStringLiteral("Resumo Total"), this, g);
    panTotalServico = ui::painel("panTotalServico", this, Qt::AlignRight, 110);
    panTotalProduto = ui::painel("panTotalProduto", this, Qt::AlignRight, 110);
    panTotalOrdem = ui::painel("panTotalOrdem", this, Qt::AlignRight, 110);
    g->addWidget(ui::rotulo("lblTotalServico", QStringLiteral("Total dos Serviços"), this), 0, 0);
    g->addWidget(panTotalServico, 0, 1);
    g->addWidget(ui::rotulo("lblTotalProduto", QStringLiteral("Total dos Produtos"), this), 1, 0);
    g->addWidget(panTotalProduto, 1, 1);
    g->addWidget(ui::rotulo("lblTotalOrdem", QStringLiteral("Total da Ordem"), this), 2, 0);
    g->addWidget(panTotalOrdem, 2, 1);
    return fraResumo;
}

// Builds the notes frame around a single multi-line box, using a plain frame instead of a grid
// because there is nothing to align.
QGroupBox* frmCtrBenefOS::montarOutras()
{
    auto* fraOutras = ui::moldura("fraOutras", QStringLiteral("Outras Informações"), this);
    txtObservacaoOS = ui::criar<QPlainTextEdit>("txtObservacaoOS", this);
    // The height is capped at 48 pixels so that the notes cannot grow at the expense of the
    // product grids, which ask for minimum heights.
    txtObservacaoOS->setMaximumHeight(48);
    fraOutras->layout()->addWidget(txtObservacaoOS);
    return fraOutras;
}

// Builds the area where a product to make is typed, priced and listed. The grid has six columns:
// captions on rows 0 and 2, their fields directly below on rows 1 and 3, the buttons on row 4 and
// the list on row 5. A new field needs its caption one row above it in the same column.
QGroupBox* frmCtrBenefOS::montarProduzir()
{
    QGridLayout* g = nullptr;
    auto* fraProduto = ui::molduraGrade("fraProduto", QString(), this, g);
    lblCodigoProduzir = ui::rotulo("lblCodigoProduzir", QStringLiteral("Referência"), this);
    txtCodigoProduzir = ui::caixa("txtCodigoProduzir", this, 20);
    btnRaioProdutoProduzir = ui::botao("btnRaioProdutoProduzir", QStringLiteral("..."), this);
    cboProdutoProduzir = ui::criar<ui::Combo>("cboProdutoProduzir", this);
    lblQuantidadeProduzir = ui::rotulo("lblQuantidadeProduzir", QStringLiteral("Quantidade"), this);
    txtQuantidadeProduzir = ui::caixa("txtQuantidadeProduzir", this, 14);
    lblValorUnitarioProduzir = ui::rotulo("lblValorUnitarioProduzir", QStringLiteral("Valor Unitário"), this);
    txtValorUnitarioProduzir = ui::caixa("txtValorUnitarioProduzir", this, 14);
    lblPercentualDesconto = ui::rotulo("lblPercentualDesconto", QStringLiteral("Desconto(%)"), this);
    txtPercentualDesconto = ui::caixa("txtPercentualDesconto", this, 8);
    panValorOriginalProduto = ui::painel("panValorOriginalProduto", this, Qt::AlignRight, 80);
    panProdutoGradeProduzir = ui::painel("panProdutoGradeProduzir", this, {}, 120);
    panEstoqueProduzir = ui::painel("panEstoqueProduzir", this, Qt::AlignRight, 70);
    btnGravarProdutoProduzir = ui::botao("btnGravarProdutoProduzir", QStringLiteral("Gravar"), this);
    btnExcluirProdutoProduzir = ui::botao("btnExcluirProdutoProduzir", QStringLiteral("Excluir"), this);
    btnLimparProdutoProduzir = ui::botao("btnLimparProdutoProduzir", QStringLiteral("Limpar"), this);
    g->addWidget(lblCodigoProduzir, 0, 0);
    g->addWidget(txtCodigoProduzir, 1, 0);
    g->addWidget(btnRaioProdutoProduzir, 1, 1);
    // The combo takes columns 2 to 4, so that the panel in column 5 stands directly above the
    // stock panel of row 3.
    g->addWidget(cboProdutoProduzir, 1, 2, 1, 3);
    g->addWidget(ui::rotulo("lblGradeProduzir", QStringLiteral("Grade/Item"), this), 0, 5);
    g->addWidget(panProdutoGradeProduzir, 1, 5);
    g->addWidget(lblQuantidadeProduzir, 2, 0);
    g->addWidget(txtQuantidadeProduzir, 3, 0);
    // The original value covers columns 1 and 2, as does its panel below. Column 1 also holds the
    // narrow search button of row 1, and one column alone would tie the two widths together.
    g->addWidget(ui::rotulo("lblValorOriginal", QStringLiteral("Vlr Origem"), this), 2, 1, 1, 2);
    g->addWidget(panValorOriginalProduto, 3, 1, 1, 2);
    g->addWidget(lblPercentualDesconto, 2, 3);
    g->addWidget(txtPercentualDesconto, 3, 3);
    g->addWidget(lblValorUnitarioProduzir, 2, 4);
    g->addWidget(txtValorUnitarioProduzir, 3, 4);
    g->addWidget(ui::rotulo("lblEstoqueProduzir", QStringLiteral("Estoque"), this), 2, 5);
    g->addWidget(panEstoqueProduzir, 3, 5);
    // The row of buttons spans all six columns; without the span it would sit in column 0 and
    // widen the reference and quantity boxes.
    g->addLayout(ui::linhaBotoes({btnGravarProdutoProduzir, btnExcluirProdutoProduzir, btnLimparProdutoProduzir}), 4, 0,
                 1, 6);
    grdProdutoProduzir = ui::criar<ui::Grade>("grdProdutoProduzir", this);
    // A minimum height keeps some lines of the list visible when the layout has to shrink.
    grdProdutoProduzir->setMinimumHeight(110);
    g->addWidget(grdProdutoProduzir, 5, 0, 1, 6);
    return fraProduto;
}

// Creates the tab control and fills it with the three pages. The order of the addTab calls fixes
// the indexes: 0 for allotments, 1 for own materials, 2 for drawings. Code that picks a tab by
// number depends on that order.
ui::Abas* frmCtrBenefOS::montarFichas()
{
    tabOrdem = ui::criar<ui::Abas>("tabOrdem", this);
    tabOrdem->addTab(montarFichaVincular(), QStringLiteral("Ficha 01 - Produtos Enviado pelo Cliente à Vincular"));
    tabOrdem->addTab(montarFichaProprios(), QStringLiteral("Ficha 02 - Produtos Próprios a Utilizar/Vendas"));
    tabOrdem->addTab(montarFichaDesenhos(), QStringLiteral("Ficha 03 - Desenho do Produto a Produzir"));
    return tabOrdem;
}

// The goods the client sent, tied to what the order makes.
QWidget* frmCtrBenefOS::montarFichaVincular()
{
    QGridLayout* g = nullptr;
    // The page is created without a parent because addTab takes it over in montarFichas. Its
    // controls are created as children of the page, not of the window, so they are shown and
    // destroyed with it.
    auto* aba0 = new QWidget;
    auto* fraProdutoVincular = ui::molduraGrade("fraProdutoVincular", QString(), aba0, g);
    btnBuscarProdutoTerceiro = ui::botao("btnBuscarProdutoTerceiro", QStringLiteral("..."), aba0);
    panProdutoVincular = ui::painel("panProdutoVincular", aba0, {}, 200);
    panProdutoVincularGrade = ui::painel("panProdutoVincularGrade", aba0, {}, 100);
    panProdutoVincularPedido = ui::painel("panProdutoVincularPedido", aba0, {}, 80);
    panProdutoVincularNotaEntrada = ui::painel("panProdutoVincularNotaEntrada", aba0, {}, 80);
    lblQuantidadeVincular = ui::rotulo("lblQuantidadeVincular", QStringLiteral("Quantidade"), aba0);
    txtQuantidadeVincular = ui::caixa("txtQuantidadeVincular", aba0, 14);
    btnGravarVincular = ui::botao("btnGravarVincular", QStringLiteral("Gravar"), aba0);
    btnExcluirVincular = ui::botao("btnExcluirVincular", QStringLiteral("Excluir"), aba0);
    btnLimparVincular = ui::botao("btnLimparVincular", QStringLiteral("Limpar"), aba0);
    // Pairs each read-only panel with its caption. The table copies the pointers, so the panels
    // have to be created before it.
    const struct {
        const char* nome;
        const char* texto;
        QWidget* campo;
    } vincular[] = {{"lblProdutoVincular", "Referência", panProdutoVincular},
                    {"lblProdutoVincularGrade", "Grade/Item", panProdutoVincularGrade},
                    {"lblProdutoVincularPedido", "Pedido", panProdutoVincularPedido},
                    {"lblProdutoVincularNota", "NF Entrada", panProdutoVincularNotaEntrada}};
    g->addWidget(btnBuscarProdutoTerceiro, 1, 0);
    // Entry i goes to column i + 1, because column 0 holds the search button: the reference lands
    // in column 1 and the entry invoice in column 4. The quantity follows in column 5, so a fifth
    // entry would need a higher loop limit, a new column for the quantity and a wider button row.
    for (int i = 0; i < 4; ++i) {
        g->addWidget(ui::rotulo(vincular[i].nome, QString::fromUtf8(vincular[i].texto), aba0), 0, i + 1);
        g->addWidget(vincular[i].campo, 1, i + 1);
    }
    g->addWidget(lblQuantidadeVincular, 0, 5);
    g->addWidget(txtQuantidadeVincular, 1, 5);
    g->addLayout(ui::linhaBotoes({btnGravarVincular, btnExcluirVincular, btnLimparVincular}), 2, 0, 1, 6);
    grdProdutoTerceiros = ui::criar<ui::Grade>("grdProdutoTerceiros", aba0);
    grdProdutoTerceiros->setMinimumHeight(90);
    (new QVBoxLayout(aba0))->addWidget(fraProdutoVincular);
    // layout() returns the vertical layout installed on the page by the line above, so the two
    // lines cannot be swapped. The list goes below the frame, not inside it.
    aba0->layout()->addWidget(grdProdutoTerceiros);
    return aba0;
}

// Builds the page for the own materials with the same rows, columns and spans as montarProduzir,
// so both product areas read alike. A change to the arrangement of one should be repeated in the
// other.
QWidget* frmCtrBenefOS::montarFichaProprios()
{
    auto* aba1 = new QWidget;
    // The grid has no parent yet; it belongs to the page only once it is added to the page's
    // vertical layout at the end. Until then it just records positions.
    auto* proprio = new QGridLayout;
    lblProdutoProprio = ui::rotulo("lblProdutoProprio", QStringLiteral("Referência"), aba1);
    txtProdutoProprio = ui::caixa("txtProdutoProprio", aba1, 20);
    btnRaioProdutoProprio = ui::botao("btnRaioProdutoProprio", QStringLiteral("..."), aba1);
    cboProdutoProprio = ui::criar<ui::Combo>("cboProdutoProprio", aba1);
    lblQuantidadeProprio = ui::rotulo("lblQuantidadeProprio", QStringLiteral("Quantidade"), aba1);
    txtQuantidadeProprio = ui::caixa("txtQuantidadeProprio", aba1, 14);
    lblValorUnitarioProprio = ui::rotulo("lblValorUnitarioProprio", QStringLiteral("Valor Unitário"), aba1);
    txtValorUnitarioProprio = ui::caixa("txtValorUnitarioProprio", aba1, 14);
    lblPercentualDescontoProprio = ui::rotulo("lblPercentualDescontoProprio", QStringLiteral("Desconto(%)"), aba1);
    txtPercentualDescontoProprio = ui::caixa("txtPercentualDescontoProprio", aba1, 8);
    panValorOriginalProdutoProprio = ui::painel("panValorOriginalProdutoProprio", aba1, Qt::AlignRight, 80);
    panProdutoGradeProprio = ui::painel("panProdutoGradeProprio", aba1, {}, 120);
    panEstoqueProprio = ui::painel("panEstoqueProprio", aba1, Qt::AlignRight, 70);
    btnGravarProdutoProprio = ui::botao("btnGravarProdutoProprio", QStringLiteral("Gravar"), aba1);
    btnExcluirProprio = ui::botao("btnExcluirProprio", QStringLiteral("Excluir"), aba1);
    btnLimparProprio = ui::botao("btnLimparProprio", QStringLiteral("Limpar"), aba1);
    proprio->addWidget(lblProdutoProprio, 0, 0);
    proprio->addWidget(txtProdutoProprio, 1, 0);
    proprio->addWidget(btnRaioProdutoProprio, 1, 1);
    proprio->addWidget(cboProdutoProprio, 1, 2, 1, 3);
    proprio->addWidget(ui::rotulo("lblGradeProprio", QStringLiteral("Grade/Item"), aba1), 0, 5);
    proprio->addWidget(panProdutoGradeProprio, 1, 5);
    proprio->addWidget(lblQuantidadeProprio, 2, 0);
    proprio->addWidget(txtQuantidadeProprio, 3, 0);
    proprio->addWidget(ui::rotulo("lblValorOriginalProprio", QStringLiteral("Vlr Origem"), aba1), 2, 1, 1, 2);
    proprio->addWidget(panValorOriginalProdutoProprio, 3, 1, 1, 2);
    proprio->addWidget(lblPercentualDescontoProprio, 2, 3);
    proprio->addWidget(txtPercentualDescontoProprio, 3, 3);
    proprio->addWidget(lblValorUnitarioProprio, 2, 4);
    proprio->addWidget(txtValorUnitarioProprio, 3, 4);
    proprio->addWidget(ui::rotulo("lblEstoqueProprio", QStringLiteral("Estoque"), aba1), 2, 5);
    proprio->addWidget(panEstoqueProprio, 3, 5);
    proprio->addLayout(ui::linhaBotoes({btnGravarProdutoProprio, btnExcluirProprio, btnLimparProprio}), 4, 0, 1, 6);
    grdProdutoProprios = ui::criar<ui::Grade>("grdProdutoProprios", aba1);
    grdProdutoProprios->setMinimumHeight(90);
    auto* v1 = new QVBoxLayout(aba1);
    // From here the page's layout owns the grid. The list is added after it and so appears
    // underneath.
    v1->addLayout(proprio);
    v1->addWidget(grdProdutoProprios);
    return aba1;
}

// Builds three identical columns, one per drawing, each with a picture above its choose and remove
// buttons. The arrays are indexed from 0, while the handlers receive slots 1 to 3.
QWidget* frmCtrBenefOS::montarFichaDesenhos()
{
    auto* aba2 = new QWidget;
    auto* desenhos = new QHBoxLayout(aba2);
    const char* titulos[] = {"Desenho - Fase 01", "Desenho 02", "Desenho 03"};
    // The first button of each kind has no number in its name, unlike the pictures, so the names
    // are listed in full instead of being built from the index.
    const char* escolher[] = {"btnBuscarImg", "btnBuscarImg2", "btnBuscarImg3"};
    const char* remover[] = {"btnExcluirImg", "btnExcluirImg2", "btnExcluirImg3"};
    const char* imagens[] = {"imgDesenho1", "imgDesenho2", "imgDesenho3"};
    for (int i = 0; i < 3; ++i) {
        auto* fra = ui::moldura("fraDesenho", QString::fromUtf8(titulos[i]), aba2);
        // The plain QLayout returned by layout() has neither addLayout nor a stretch argument,
        // hence the cast. It is unchecked and holds only as long as ui::moldura gives its frame a
        // QVBoxLayout.
        auto* v = static_cast<QVBoxLayout*>(fra->layout());
        imgDesenho[i] = ui::painel(imagens[i], aba2, Qt::AlignCenter, 160);
        imgDesenho[i]->setMinimumHeight(90);
        // The picture is stretched to fill the label, whatever its size, and does not keep its
        // proportions.
        imgDesenho[i]->setScaledContents(true);
        btnBuscarImg[i] = ui::botao(escolher[i], QStringLiteral("..."), aba2);
        btnExcluirImg[i] = ui::botao(remover[i], QStringLiteral("X"), aba2);
        // The stretch of 1 gives spare height to the picture, and the buttons keep their own
        // height.
        v->addWidget(imgDesenho[i], 1);
        v->addLayout(ui::linhaBotoes({btnBuscarImg[i], btnExcluirImg[i]}));
        desenhos->addWidget(fra);
        // The index is captured by value, so each button keeps its own number after the loop ends:
        // the second button, with i = 1, asks for slot 2. These clicks are connected here, and a
        // second connection elsewhere would run the handler twice per click.
        connect(btnBuscarImg[i], &QPushButton::clicked, this, [this, i] { escolherDesenho(i + 1); });
        connect(btnExcluirImg[i], &QPushButton::clicked, this, [this, i] { removerDesenho(i + 1); });
    }
    return aba2;
}

// Appends the row of buttons that act on the whole order. The row lands below whatever the layout
// already holds, so this is called after the other blocks have been added.
void frmCtrBenefOS::montarBotoes(QBoxLayout* principal)
{
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnImprimir = ui::botao("btnImprimir", QStringLiteral("&Imprimir"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnGravar, btnExcluir, btnLimpar, btnImprimir, btnSair}));
    // On a short screen the fields scroll; the action buttons stay in view.
    ui::rolarAcimaDosBotoes(this, btnGravar);
}

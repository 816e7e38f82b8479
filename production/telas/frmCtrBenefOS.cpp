#include "production/telas/frmCtrBenefOS.h"

#include "calc/estoque.h"
#include "calc/precos.h"
#include "calc/telas/preenchimento_telas.h"
#include "common/consultas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/parametros_janela.h"
#include "common/rodape.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/codigos.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"
#include "platform/ui/geometria.h"
#include "platform/ui/abas.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "platform/ui/teclado.h"
#include "products/telas/frmPesGrade.h"
#include "production/entradas_terceiro.h"
#include "production/folha_ordem.h"
#include "production/telas/frmContrBenefPesq.h"
#include "production/telas/grades_terceiros.h"
#include "common/telas/exibicao_relatorios.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace industrializacao;

namespace {

double numeroDaOrdemOS(const QLineEdit* c) { return ui::Grade::numeroDoTexto(c->text().trimmed()); }
QDate dataDaOrdemOS(const ui::CaixaMascara* c)
{
    return c->vazia() ? QDate() : QDate::fromString(c->texto(), QStringLiteral("dd/MM/yyyy"));
}
QString dataTextoOS(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
bool confirmarOS(const QString& pergunta)
{
    return ui::dialogos().mensagem(pergunta, ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario) == ui::Resposta::Sim;
}
// The duplicate refusal: status bar, its box for beginners, the label red and the focus on the code.
void recusarDuplicadoOS(const comum::Resultado& r, QLabel* rotulo, QLineEdit* codigo)
{
    gfMarcarFalhaCampo(codigo, rotulo, giNivelExperiencia, r.mensagem);
}

} // namespace

frmCtrBenefOS::frmCtrBenefOS(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmCtrBenefOS"));
    setWindowTitle(QStringLiteral("Ordem de  Produção"));
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);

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
    cmbCusto = new ui::Combo(this, false);
    cmbCusto->setObjectName(QStringLiteral("cmbCusto"));
    lblDataOS = ui::rotulo("lblDataOS", QStringLiteral("Data Emissão"), this);
    lblDataOSInicio = ui::rotulo("lblDataOSInicio", QStringLiteral("Previsão Início"), this);
    lblDataOSTermino = ui::rotulo("lblDataOSTermino", QStringLiteral("Término"), this);
    for (ui::CaixaMascara** d : {&txtDataOS, &txtDataOSInicio, &txtDataOSTermino}) {
        *d = new ui::CaixaMascara(this);
        (*d)->definirMascara(QLatin1String(ui::mascara::Data));
    }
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
    g->addWidget(cmbCliente, 1, 3, 1, 4);
    g->addWidget(lblNumeroPedido, 1, 7);
    g->addWidget(txtNumeroPedido, 1, 8);
    g->addWidget(lblTabelaPreco, 2, 0);
    g->addWidget(cmbTabelaPreco, 2, 1, 1, 2);
    g->addWidget(lblCusto, 2, 3);
    g->addWidget(cmbCusto, 2, 4, 1, 3);
    auto* topo = new QHBoxLayout;
    topo->addWidget(fraDados, 1);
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
    topo->addWidget(fraResumo);
    principal->addLayout(topo);
    auto* fraOutras = ui::moldura("fraOutras", QStringLiteral("Outras Informações"), this);
    txtObservacaoOS = ui::criar<QPlainTextEdit>("txtObservacaoOS", this);
    txtObservacaoOS->setMaximumHeight(48);
    fraOutras->layout()->addWidget(txtObservacaoOS);
    principal->addWidget(fraOutras);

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
    g->addWidget(cboProdutoProduzir, 1, 2, 1, 3);
    g->addWidget(ui::rotulo("lblGradeProduzir", QStringLiteral("Grade/Item"), this), 0, 5);
    g->addWidget(panProdutoGradeProduzir, 1, 5);
    g->addWidget(lblQuantidadeProduzir, 2, 0);
    g->addWidget(txtQuantidadeProduzir, 3, 0);
    g->addWidget(ui::rotulo("lblValorOriginal", QStringLiteral("Vlr Origem"), this), 2, 1, 1, 2);
    g->addWidget(panValorOriginalProduto, 3, 1, 1, 2);
    g->addWidget(lblPercentualDesconto, 2, 3);
    g->addWidget(txtPercentualDesconto, 3, 3);
    g->addWidget(lblValorUnitarioProduzir, 2, 4);
    g->addWidget(txtValorUnitarioProduzir, 3, 4);
    g->addWidget(ui::rotulo("lblEstoqueProduzir", QStringLiteral("Estoque"), this), 2, 5);
    g->addWidget(panEstoqueProduzir, 3, 5);
    g->addLayout(ui::linhaBotoes({btnGravarProdutoProduzir, btnExcluirProdutoProduzir, btnLimparProdutoProduzir}), 4, 0,
                 1, 6);
    grdProdutoProduzir = ui::criar<ui::Grade>("grdProdutoProduzir", this);
    grdProdutoProduzir->setMinimumHeight(110);
    g->addWidget(grdProdutoProduzir, 5, 0, 1, 6);
    principal->addWidget(fraProduto, 1);

    tabOrdem = ui::criar<ui::Abas>("tabOrdem", this);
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
    const struct {
        const char* nome;
        const char* texto;
        QWidget* campo;
    } vincular[] = {{"lblProdutoVincular", "Referência", panProdutoVincular},
                    {"lblProdutoVincularGrade", "Grade/Item", panProdutoVincularGrade},
                    {"lblProdutoVincularPedido", "Pedido", panProdutoVincularPedido},
                    {"lblProdutoVincularNota", "NF Entrada", panProdutoVincularNotaEntrada}};
    g->addWidget(btnBuscarProdutoTerceiro, 1, 0);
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
    aba0->layout()->addWidget(grdProdutoTerceiros);
    tabOrdem->addTab(aba0, QStringLiteral("Ficha 01 - Produtos Enviado pelo Cliente à Vincular"));

    auto* aba1 = new QWidget;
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
    v1->addLayout(proprio);
    v1->addWidget(grdProdutoProprios);
    tabOrdem->addTab(aba1, QStringLiteral("Ficha 02 - Produtos Próprios a Utilizar/Vendas"));

    auto* aba2 = new QWidget;
    auto* desenhos = new QHBoxLayout(aba2);
    const char* titulos[] = {"Desenho - Fase 01", "Desenho 02", "Desenho 03"};
    const char* escolher[] = {"btnBuscarImg", "btnBuscarImg2", "btnBuscarImg3"};
    const char* remover[] = {"btnExcluirImg", "btnExcluirImg2", "btnExcluirImg3"};
    const char* imagens[] = {"imgDesenho1", "imgDesenho2", "imgDesenho3"};
    for (int i = 0; i < 3; ++i) {
        auto* fra = ui::moldura("fraDesenho", QString::fromUtf8(titulos[i]), aba2);
        auto* v = static_cast<QVBoxLayout*>(fra->layout());
        imgDesenho[i] = ui::painel(imagens[i], aba2, Qt::AlignCenter, 160);
        imgDesenho[i]->setMinimumHeight(90);
        imgDesenho[i]->setScaledContents(true);
        btnBuscarImg[i] = ui::botao(escolher[i], QStringLiteral("..."), aba2);
        btnExcluirImg[i] = ui::botao(remover[i], QStringLiteral("X"), aba2);
        v->addWidget(imgDesenho[i], 1);
        v->addLayout(ui::linhaBotoes({btnBuscarImg[i], btnExcluirImg[i]}));
        desenhos->addWidget(fra);
        connect(btnBuscarImg[i], &QPushButton::clicked, this, [this, i] { escolherDesenho(i + 1); });
        connect(btnExcluirImg[i], &QPushButton::clicked, this, [this, i] { removerDesenho(i + 1); });
    }
    tabOrdem->addTab(aba2, QStringLiteral("Ficha 03 - Desenho do Produto a Produzir"));
    principal->addWidget(tabOrdem, 1);

    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnImprimir = ui::botao("btnImprimir", QStringLiteral("&Imprimir"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnGravar, btnExcluir, btnLimpar, btnImprimir, btnSair}));
    // On a short screen the fields scroll; the action buttons stay in view.
    ui::rolarAcimaDosBotoes(this, btnGravar);

    for (QWidget* w : std::initializer_list<QWidget*>{txtCliente, txtNumeroOS, txtCodigoProduzir, txtQuantidadeProduzir,
                                                      txtValorUnitarioProduzir, txtPercentualDesconto, txtDataOS,
                                                      txtDataOSInicio, txtDataOSTermino, cmbCliente, cmbTabelaPreco,
                                                      txtQuantidadeVincular, txtProdutoProprio, txtQuantidadeProprio,
                                                      txtValorUnitarioProprio, txtPercentualDescontoProprio})
        ui::aoFocar(w, [w] { gfSelecionarTexto(w); });
    ui::aoDigitar(txtNumeroOS, [this](int& c) { gfAcionarBotao(bntRaioNumeroOS, c); });
    ui::aoDigitar(txtCliente, [this](int& c) { gfAcionarBotao(btnRaioCliente, c); });
    for (QWidget* w : std::initializer_list<QWidget*>{txtDataOS, txtDataOSInicio, txtDataOSTermino})
        ui::aoDigitar(w, [this](int& c) { gfAcionarBotao(btnGravar, c); });
    ui::aoDigitar(txtCodigoProduzir, [this](int& c) { gfAcionarBotao(btnRaioProdutoProduzir, c); });
    ui::aoDigitar(txtProdutoProprio, [this](int& c) { gfAcionarBotao(btnRaioProdutoProprio, c); });
    ui::aoDigitar(txtQuantidadeVincular, [this](int& c) { gfAcionarBotao(btnGravarVincular, c); });
    // The discount and unit value recompute each other.
    const auto porDesconto = [](QLineEdit* desconto, QLineEdit* unitario, QLabel* origem) {
        if (desconto->text().trimmed().isEmpty()) desconto->setText(QStringLiteral("0,00"));
        unitario->setText(
            gfFormatarValor(valorComDesconto(ui::Grade::numeroDoTexto(origem->text()), numeroDaOrdemOS(desconto))));
    };
    const auto porUnitario = [](QLineEdit* desconto, QLineEdit* unitario, QLabel* origem) {
        if (unitario->text().trimmed().isEmpty()) unitario->setText(QStringLiteral("0,00"));
        desconto->setText(
            gfFormatarNumeroBrasil(descontoDoValor(ui::Grade::numeroDoTexto(origem->text()), numeroDaOrdemOS(unitario)),
                                   2));
    };
    connect(txtPercentualDesconto, &QLineEdit::editingFinished, this,
            [=, this] { porDesconto(txtPercentualDesconto, txtValorUnitarioProduzir, panValorOriginalProduto); });
    connect(txtValorUnitarioProduzir, &QLineEdit::editingFinished, this,
            [=, this] { porUnitario(txtPercentualDesconto, txtValorUnitarioProduzir, panValorOriginalProduto); });
    connect(txtPercentualDescontoProprio, &QLineEdit::editingFinished, this, [=, this] {
        porDesconto(txtPercentualDescontoProprio, txtValorUnitarioProprio, panValorOriginalProdutoProprio);
    });
    connect(txtValorUnitarioProprio, &QLineEdit::editingFinished, this, [=, this] {
        porUnitario(txtPercentualDescontoProprio, txtValorUnitarioProprio, panValorOriginalProdutoProprio);
    });
    for (QLineEdit* w : {txtQuantidadeProduzir, txtValorUnitarioProduzir, txtPercentualDesconto})
        ui::aoDigitar(w, [this](int& c) { gfAcionarBotao(btnGravarProdutoProduzir, c); });
    for (QLineEdit* w : {txtQuantidadeProprio, txtValorUnitarioProprio, txtPercentualDescontoProprio})
        ui::aoDigitar(w, [this](int& c) { gfAcionarBotao(btnGravarProdutoProprio, c); });
    for (ui::Combo* c : {cmbCliente, cmbTabelaPreco, cboProdutoProduzir, cboProdutoProprio}) c->definirEnterClica(true);

    connect(bntRaioNumeroOS, &QPushButton::clicked, this, &frmCtrBenefOS::msMontarOS);
    connect(cmbCliente, &ui::Combo::abrindoLista, this, [this] {
        gfMontarComboPessoa(cmbCliente, lblCliente, QStringLiteral("1,2,3,9,10,11"), true, false, true);
    });
    connect(cmbCliente, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbCliente->indice() < 0) return;
        cmbCliente->definirTag(cmbCliente->dadoSelecionado());
        txtCliente->setText(gfPegarCpfCnpjPessoa(cmbCliente->dadoSelecionado()));
        lerClienteUF();
        focusNextChild();
    });
    connect(btnRaioCliente, &QPushButton::clicked, this, [this] {
        if (!gfConsistirCampoObrigatorio(txtCliente, lblCliente, giNivelExperiencia)) return;
        if (!gfConsistirCampoNumerico(txtCliente, lblCliente, giNivelExperiencia)) return;
        if (gfLocalizarPessoaCpfCnpj(txtCliente->text().trimmed(), txtCliente, lblCliente, cmbCliente,
                                     QStringLiteral("1")))
            lerClienteUF();
    });
    connect(cmbTabelaPreco, &ui::Combo::abrindoLista, this, [this] {
        cmbTabelaPreco->definirTag(QString());
        gfMontarComboPesquisa(cmbTabelaPreco, lblTabelaPreco, QStringLiteral("GrupoTabelaPreco"),
                              QStringLiteral("GrupoTabelaPrecoID"), QString(), QStringLiteral("Descricao"), false,
                              false);
    });
    connect(cmbTabelaPreco, &ui::Combo::clique, this, [this] {
        if (!ui::Combo::navegandoComSetas() && cmbTabelaPreco->indice() >= 0)
            cmbTabelaPreco->definirTag(cmbTabelaPreco->dadoSelecionado());
    });
    connect(btnGravar, &QPushButton::clicked, this, &frmCtrBenefOS::gravarCabecalho);
    connect(btnExcluir, &QPushButton::clicked, this, &frmCtrBenefOS::excluirOrdemAtual);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        txtNumeroOS->setFocus();
    });
    connect(btnImprimir, &QPushButton::clicked, this, [this] {
        if (confirmarOS(QStringLiteral("Confirma a impressão ?"))) msImprimir();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });

    connect(cboProdutoProduzir, &ui::Combo::abrindoLista, this,
            [this] { gfMontarComboProduto(cboProdutoProduzir, false, true, cmbTabelaPreco->tag().toLong()); });
    connect(cboProdutoProduzir, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cboProdutoProduzir->indice() < 0) return;
        if (escolherProduto(cboProdutoProduzir->dadoSelecionado(), produzir_, txtCodigoProduzir,
                            panValorOriginalProduto, panProdutoGradeProduzir, txtPercentualDesconto,
                            txtValorUnitarioProduzir, panEstoqueProduzir))
            txtQuantidadeProduzir->setFocus();
    });
    connect(btnRaioProdutoProduzir, &QPushButton::clicked, this, [this] {
        if (!gfConsistirCampoObrigatorio(txtCodigoProduzir, lblCodigoProduzir, giNivelExperiencia)) return;
        if (!gfLocalizarProdutoCodigo(txtCodigoProduzir->text().trimmed(), txtCodigoProduzir, lblCodigoProduzir,
                                      cboProdutoProduzir, 0, true))
            return;
        escolherProduto(cboProdutoProduzir->dadoSelecionado(), produzir_, txtCodigoProduzir, panValorOriginalProduto,
                        panProdutoGradeProduzir, txtPercentualDesconto, txtValorUnitarioProduzir, panEstoqueProduzir);
    });
    connect(btnGravarProdutoProduzir, &QPushButton::clicked, this, &frmCtrBenefOS::gravarProduzir);
    connect(btnExcluirProdutoProduzir, &QPushButton::clicked, this, &frmCtrBenefOS::excluirProduzir);
    connect(btnLimparProdutoProduzir, &QPushButton::clicked, this, [this] {
        limparProduzir();
        txtCodigoProduzir->setFocus();
    });
    connect(grdProdutoProduzir, &ui::Grade::clique, this, &frmCtrBenefOS::selecionarProduzir);
    connect(grdProdutoProduzir, &ui::Grade::cliqueDuplo, this, &frmCtrBenefOS::abrirProduzir);

    connect(btnBuscarProdutoTerceiro, &QPushButton::clicked, this, &frmCtrBenefOS::buscarTerceiro);
    connect(btnGravarVincular, &QPushButton::clicked, this, &frmCtrBenefOS::gravarVincular);
    connect(btnExcluirVincular, &QPushButton::clicked, this, &frmCtrBenefOS::excluirVincular);
    connect(btnLimparVincular, &QPushButton::clicked, this, &frmCtrBenefOS::limparVincular);
    connect(grdProdutoTerceiros, &ui::Grade::cliqueDuplo, this, &frmCtrBenefOS::abrirVincular);

    connect(cboProdutoProprio, &ui::Combo::abrindoLista, this,
            [this] { gfMontarComboProduto(cboProdutoProprio, false, true, 0); });
    connect(cboProdutoProprio, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cboProdutoProprio->indice() < 0) return;
        if (escolherProduto(cboProdutoProprio->dadoSelecionado(), proprio_, txtProdutoProprio,
                            panValorOriginalProdutoProprio, panProdutoGradeProprio, txtPercentualDescontoProprio,
                            txtValorUnitarioProprio, panEstoqueProprio))
            txtQuantidadeProprio->setFocus();
    });
    connect(btnRaioProdutoProprio, &QPushButton::clicked, this, [this] {
        if (!gfConsistirCampoObrigatorio(txtProdutoProprio, lblProdutoProprio, giNivelExperiencia)) return;
        if (!gfLocalizarProdutoCodigo(txtProdutoProprio->text().trimmed(), txtProdutoProprio, lblProdutoProprio,
                                      cboProdutoProprio, 0, true))
            return;
        escolherProduto(cboProdutoProprio->dadoSelecionado(), proprio_, txtProdutoProprio,
                        panValorOriginalProdutoProprio, panProdutoGradeProprio, txtPercentualDescontoProprio,
                        txtValorUnitarioProprio, panEstoqueProprio);
    });
    connect(btnGravarProdutoProprio, &QPushButton::clicked, this, &frmCtrBenefOS::gravarProprio);
    connect(btnExcluirProprio, &QPushButton::clicked, this, &frmCtrBenefOS::excluirProprio);
    connect(btnLimparProprio, &QPushButton::clicked, this, [this] {
        limparProprio();
        txtProdutoProprio->setFocus();
    });
    connect(grdProdutoProprios, &ui::Grade::cliqueDuplo, this, &frmCtrBenefOS::abrirProprio);
}

void frmCtrBenefOS::aoCarregar()
{
    permissao_ = comum::permissaoDoChamador();
    gfCentralizarFormulario(this);
    msLimpar();
}

void frmCtrBenefOS::msLimpar()
{
    tabOrdem->definirAbaAtual(0);
    txtNumeroOS->clear();
    ordemId_ = 0;
    acoes_ = acoesDaOrdem(EstadoOrdem::NaoIniciada);
    txtDataOS->definirTexto(dataTextoOS(gdtDataTrabalho));
    gfMontarComboFixa(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                      QStringLiteral("Descricao"), false, QString(), false);
    if (cmbCusto->quantidade() > 0) cmbCusto->definirIndice(0);
    for (ui::CaixaMascara* d : {txtDataOSInicio, txtDataOSTermino}) d->definirTexto(QString());
    txtNumeroPedido->clear();
    txtCliente->clear();
    cmbCliente->limpar();
    cmbCliente->definirTexto(QString());
    cmbCliente->definirTag(QString());
    cmbTabelaPreco->limpar();
    cmbTabelaPreco->definirTexto(QString());
    cmbTabelaPreco->definirTag(QString());
    txtObservacaoOS->clear();
    for (QLabel* p : {panTotalServico, panTotalProduto, panTotalOrdem}) p->clear();
    limparProduzir();
    limparVincular();
    limparProprio();
    montarGradeProduzir();
    habilitarAreaProduto(false);
    for (QPushButton* b : {btnExcluir, btnImprimir, btnGravarProdutoProduzir, btnLimparProdutoProduzir})
        b->setEnabled(false);
    btnGravar->setEnabled(true);
    tabOrdem->setEnabled(false);
}

void frmCtrBenefOS::habilitarAreaProduto(bool sim)
{
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtCodigoProduzir, btnRaioProdutoProduzir, cboProdutoProduzir,
                                         txtQuantidadeProduzir, txtValorUnitarioProduzir, txtPercentualDesconto})
        w->setEnabled(sim);
}

void frmCtrBenefOS::habilitarPorEstado()
{
    acoes_ = acoesDaOrdem(estadoOrdem(ordemId_));
    btnGravar->setEnabled(acoes_.gravarCabecalho);
    btnExcluir->setEnabled(acoes_.excluirOrdem);
    btnGravarProdutoProduzir->setEnabled(acoes_.alterarLinhas);
    btnBuscarProdutoTerceiro->setEnabled(acoes_.alterarLinhas);
    btnGravarProdutoProprio->setEnabled(acoes_.alterarLinhas);
    for (int i = 0; i < 3; ++i) {
        btnBuscarImg[i]->setEnabled(acoes_.alterarLinhas);
        btnExcluirImg[i]->setEnabled(acoes_.alterarLinhas);
    }
}

void frmCtrBenefOS::lerClienteUF()
{
    estadoCliente_ = 0;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT c.EstadoID FROM (PessoaEndereco e INNER JOIN Bairro b ON b.BairroID = e.BairroID) "
                       "INNER JOIN Cidade c ON c.CidadeID = b.CidadeID WHERE e.PessoaID = ? AND e.TipoEnderecoID = 2"),
        {qlonglong(cmbCliente->tag().toLong())});
    if (!rs.eof()) estadoCliente_ = long(rs.campo(0).toLongLong());
}

void frmCtrBenefOS::mostrarTotais(const OrdemProducao& o)
{
    panTotalServico->setText(gfFormatarValor(o.totalServico));
    panTotalProduto->setText(gfFormatarValor(o.totalProduto));
    panTotalOrdem->setText(gfFormatarValor(o.totalOS));
}

void frmCtrBenefOS::msMontarOS()
{
    if (!gfConsistirCampoObrigatorio(txtNumeroOS, lblNumeroOS, giNivelExperiencia)) return;
    if (!gfConsistirCampoNumerico(txtNumeroOS, lblNumeroOS, giNivelExperiencia)) return;
    const QString digitado = txtNumeroOS->text().trimmed();
    msLimpar();
    const auto o = lerOrdem(digitado.toLong());
    if (!o) {
        gfMarcarFalhaCampo(txtNumeroOS, lblNumeroOS, 2,
                           QStringLiteral("A Ordem de Serviço número ") + digitado
                               + QStringLiteral(" não existe no Banco de Dados."));
        txtNumeroOS->setText(digitado);
        return;
    }
    gfMarcarCampoCorreto(lblNumeroOS);
    ordemId_ = o->id;
    txtNumeroOS->setText(QString::number(o->id));
    txtCliente->setText(o->clienteCpfCnpj);
    cmbCliente->limpar();
    cmbCliente->adicionarItem(o->clienteNome, o->clienteId);
    cmbCliente->definirIndice(0);
    cmbCliente->definirTag(o->clienteId);
    txtDataOS->definirTexto(dataTextoOS(o->emissao));
    gfCarregarComboRegistro(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                            QStringLiteral("Codigo"), o->centroCustoId, QStringLiteral("Descricao"));
    txtDataOSInicio->definirTexto(dataTextoOS(o->inicioPrevisto));
    txtDataOSTermino->definirTexto(dataTextoOS(o->terminoPrevisto));
    txtNumeroPedido->setText(o->numeroPedido);
    if (o->tabelaPrecoId > 0) {
        cmbTabelaPreco->adicionarItem(o->tabelaPrecoDescricao, o->tabelaPrecoId);
        cmbTabelaPreco->definirIndice(0);
        cmbTabelaPreco->definirTag(o->tabelaPrecoId);
    }
    mostrarTotais(*o);
    txtObservacaoOS->setPlainText(o->observacao);
    habilitarAreaProduto(true);
    tabOrdem->setEnabled(true);
    for (int i = 0; i < 3; ++i) tabOrdem->definirAbaHabilitada(i, false);
    btnExcluirProdutoProduzir->setEnabled(false);
    btnLimparProdutoProduzir->setEnabled(true);
    lerClienteUF();
    montarGradeProduzir();
    habilitarPorEstado();
    btnImprimir->setEnabled(true);
}

void frmCtrBenefOS::gravarCabecalho()
{
    if (!gfConsistirCampoData(txtDataOS, lblDataOS, giNivelExperiencia)) return;
    if (!gfConsistirCampoLista(cmbCusto, lblCusto, giNivelExperiencia)) return;
    if (!gfConsistirCampoData(txtDataOSInicio, lblDataOSInicio, giNivelExperiencia)) return;
    if (!gfConsistirCampoData(txtDataOSTermino, lblDataOSTermino, giNivelExperiencia)) return;
    if (!gfConsistirPeriodo(txtDataOSInicio, txtDataOSTermino, lblDataOSInicio, lblDataOSTermino, giNivelExperiencia))
        return;
    if (cmbCliente->tag().toLong() <= 0) {
        gfMarcarFalhaCampo(txtCliente, lblCliente, giNivelExperiencia,
                           QStringLiteral("O campo \"Cliente\" precisa ser informado."));
        return;
    }
    if (!confirmarOS(QStringLiteral("Confirma a gravação ?"))) return;
    OrdemProducao o;
    o.id = ordemId_;
    o.clienteId = cmbCliente->tag().toLong();
    o.emissao = dataDaOrdemOS(txtDataOS);
    o.centroCustoId = cmbCusto->dadoSelecionado();
    o.numeroPedido = txtNumeroPedido->text();
    o.inicioPrevisto = dataDaOrdemOS(txtDataOSInicio);
    o.terminoPrevisto = dataDaOrdemOS(txtDataOSTermino);
    o.tabelaPrecoId = cmbTabelaPreco->tag().toLong();
    o.observacao = txtObservacaoOS->toPlainText();
    const bool nova = ordemId_ <= 0;
    {
        ui::CursorOcupado ocupado;
        const comum::Resultado r = gravarOrdem(o, permissao_);
        if (nova) txtNumeroOS->setText(QString::number(o.id));
        if (comum::mostrarResultado(r, this)) ordemId_ = o.id;
    }
    habilitarAreaProduto(true);
    btnGravarProdutoProduzir->setEnabled(acoes_.alterarLinhas);
    btnLimparProdutoProduzir->setEnabled(true);
    btnExcluirProdutoProduzir->setEnabled(false);
    tabOrdem->setEnabled(true);
    for (int i = 0; i < 3; ++i) tabOrdem->definirAbaHabilitada(i, false);
    montarGradeProduzir();
}

void frmCtrBenefOS::excluirOrdemAtual()
{
    if (!confirmarOS(QStringLiteral("Confirma a exclusão desta Ordem de Serviço ?"))) return;
    ui::CursorOcupado ocupado;
    comum::mostrarResultado(excluirOrdem(ordemId_, permissao_), this);
    txtNumeroOS->setFocus();
}

void frmCtrBenefOS::limparProduzir()
{
    produzir_ = {};
    produzirSelecionado_ = 0;
    for (QLineEdit* c : {txtCodigoProduzir, txtQuantidadeProduzir, txtValorUnitarioProduzir, txtPercentualDesconto})
        c->clear();
    for (QLabel* p : {panValorOriginalProduto, panProdutoGradeProduzir, panEstoqueProduzir}) p->clear();
    cboProdutoProduzir->limpar();
    cboProdutoProduzir->definirTexto(QString());
    for (QLabel* i : imgDesenho) i->clear();
    tabOrdem->setEnabled(true);
    for (int i = 0; i < 3; ++i) tabOrdem->definirAbaHabilitada(i, false);
    btnExcluirProdutoProduzir->setEnabled(false);
}

void frmCtrBenefOS::montarGradeProduzir()
{
    prepararGradeTerceiros(grdProdutoProduzir, {{"", 0},
                                                {"Referência", 1700},
                                                {"Produtos à Produzir", 6850},
                                                {"Qtde", 1200, Qt::AlignCenter},
                                                {"Valor Serviço", 1200, Qt::AlignRight},
                                                {"Valor Total", 1200, Qt::AlignRight},
                                                {"", 0},
                                                {"", 0},
                                                {"", 0}});
    if (ordemId_ <= 0) return;
    const QList<ProdutoProduzir> l = produtosProduzir(ordemId_);
    grdProdutoProduzir->definirLinhas(int(l.size()) + 1);
    for (int i = 0; i < l.size(); ++i) {
        const ProdutoProduzir& p = l[i];
        grdProdutoProduzir->definirTextoMatriz(i + 1, 0, QString::number(p.id));
        grdProdutoProduzir->definirTextoMatriz(i + 1, 1, referenciaComGrade(p.codigo, p.gradeCodigo));
        grdProdutoProduzir->definirTextoMatriz(i + 1, 2, descricaoComGrade(p.descricao, p.gradeDescricao));
        grdProdutoProduzir->definirTextoMatriz(i + 1, 3, gfFormatarNumeroBrasil(p.quantidade, 5));
        grdProdutoProduzir->definirTextoMatriz(i + 1, 4, gfFormatarNumeroBrasil(p.valorUnitario, 2));
        grdProdutoProduzir->definirTextoMatriz(i + 1, 5, gfFormatarNumeroBrasil(p.valorTotal, 2));
        for (int d = 0; d < 3; ++d) grdProdutoProduzir->definirTextoMatriz(i + 1, 6 + d, p.desenhos[d]);
        colorirLinhaTerceiros(grdProdutoProduzir, i + 1);
    }
}

bool frmCtrBenefOS::escolherProduto(long produto, Escolha& e, QLineEdit* codigo, QLabel* origem, QLabel* grade,
                                    QLineEdit* desconto, QLineEdit* unitario, QLabel* estoque)
{
    const long linhaAntes = e.linhaId;
    e = {};
    e.linhaId = linhaAntes;
    e.produtoId = produto;
    const long cliente = cmbCliente->tag().toLong();
    const DadosProdutoLinha d =
        lerDadosProdutoLinha(false, produto, cliente, 0, cmbTabelaPreco->tag().toLong(), estadoCliente_);
    codigo->setText(d.codigo);
    e.valorOriginal = d.preco;
    grade->clear();
    if (d.temGrade) {
        comum::abrirModal<frmPesGrade>({.glParametro1 = produto,
                                        .glParametro2 = cmbTabelaPreco->tag().toLong(),
                                        .gsParametro1 = d.descricao.toUpper(),
                                        .gdParametro1 = 0.0});
        if (glParametro2 <= 0) {
            if (&e == &produzir_)
                limparProduzir();
            else
                limparProprio();
            return false;
        }
        e.gradeId = glParametro2;
        grade->setText(gsParametro2.toUpper());
        e.valorOriginal = gdParametro1;
    }
    origem->setText(gfFormatarValor(e.valorOriginal));
    const double percentual = gfPegarDescontoCliente(produto, cliente);
    desconto->setText(gfFormatarValor(percentual));
    unitario->setText(gfFormatarValor(valorComDesconto(e.valorOriginal, percentual)));
    estoque->setText(gfFormatarNumeroBrasil(gfCalcularEstoqueAteData(produto, gdtDataTrabalho), 2));
    return true;
}

void frmCtrBenefOS::gravarProduzir()
{
    if (produzir_.produtoId <= 0) {
        gfMarcarFalhaCampo(txtCodigoProduzir, lblCodigoProduzir, giNivelExperiencia,
                           QStringLiteral("O campo \"Referência\" precisa ser informado."));
        return;
    }
    for (auto [c, r] : {std::pair{txtPercentualDesconto, lblPercentualDesconto},
                        std::pair{txtValorUnitarioProduzir, lblValorUnitarioProduzir},
                        std::pair{txtQuantidadeProduzir, lblQuantidadeProduzir}})
        if (!gfConsistirCampoObrigatorio(c, r, giNivelExperiencia)
            || !gfConsistirCampoNumerico(c, r, giNivelExperiencia))
            return;
    ProdutoProduzir p{.id = produzir_.linhaId,
                      .ordemId = ordemId_,
                      .produtoId = produzir_.produtoId,
                      .gradeId = produzir_.gradeId,
                      .quantidade = numeroDaOrdemOS(txtQuantidadeProduzir),
                      .valorOriginal = produzir_.valorOriginal,
                      .valorUnitario = numeroDaOrdemOS(txtValorUnitarioProduzir)};
    if (!confirmarOS(QStringLiteral("Confirma a gravação ?"))) return;
    comum::Resultado r;
    {
        ui::CursorOcupado ocupado;
        r = gravarProdutoProduzir(p, permissao_);
    }
    if (r.mensagem == ksRegistroJaExiste) return recusarDuplicadoOS(r, lblCodigoProduzir, txtCodigoProduzir);
    gfMarcarCampoCorreto(lblCodigoProduzir);
    comum::mostrarResultado(r, this);
    if (auto o = lerOrdem(ordemId_)) mostrarTotais(*o);
    montarGradeProduzir();
    limparProduzir();
    txtCodigoProduzir->setFocus();
}

void frmCtrBenefOS::selecionarProduzir()
{
    const int l = grdProdutoProduzir->linha();
    produzirSelecionado_ = l > 0 ? grdProdutoProduzir->textoMatriz(l, 0).toLong() : 0;
    for (int i = 0; i < 3; ++i) tabOrdem->definirAbaHabilitada(i, produzirSelecionado_ > 0);
    for (int d = 0; d < 3; ++d) {
        imgDesenho[d]->clear();
        const QString caminho = l > 0 ? grdProdutoProduzir->textoMatriz(l, 6 + d) : QString();
        if (!caminho.isEmpty()) gfCarregarImagem(caminho, imgDesenho[d]);
    }
    limparVincular();
    limparProprio();
    montarGradesDoProduzir();
}

void frmCtrBenefOS::abrirProduzir()
{
    if (grdProdutoProduzir->linhas() <= 1 || grdProdutoProduzir->linha() <= 0) return;
    const long id = grdProdutoProduzir->textoMatriz(grdProdutoProduzir->linha(), 0).toLong();
    for (const ProdutoProduzir& p : produtosProduzir(ordemId_)) {
        if (p.id != id) continue;
        produzir_ = {p.produtoId, p.gradeId, p.id, p.valorOriginal};
        txtCodigoProduzir->setText(p.codigo);
        cboProdutoProduzir->limpar();
        cboProdutoProduzir->adicionarItem(p.descricao, p.produtoId);
        cboProdutoProduzir->definirIndice(0);
        panValorOriginalProduto->setText(gfFormatarNumeroBrasil(p.valorOriginal, 2));
        panProdutoGradeProduzir->setText(p.gradeDescricao.toUpper());
        txtValorUnitarioProduzir->setText(gfFormatarNumeroBrasil(p.valorUnitario, 2));
        txtQuantidadeProduzir->setText(gfFormatarNumeroBrasil(p.quantidade, 5));
        txtPercentualDesconto->setText(gfFormatarNumeroBrasil(descontoDoValor(p.valorOriginal, p.valorUnitario), 2));
        panEstoqueProduzir->setText(gfFormatarNumeroBrasil(gfCalcularEstoqueAteData(p.produtoId, gdtDataTrabalho), 2));
        btnExcluirProdutoProduzir->setEnabled(acoes_.alterarLinhas);
    }
}

void frmCtrBenefOS::excluirProduzir()
{
    if (produzir_.linhaId <= 0 || !confirmarOS(QStringLiteral("Confirma a exclusão ?"))) return;
    {
        ui::CursorOcupado ocupado;
        comum::mostrarResultado(excluirProdutoProduzir(produzir_.linhaId, permissao_), this);
    }
    if (auto o = lerOrdem(ordemId_)) mostrarTotais(*o);
    limparProduzir();
    montarGradeProduzir();
}

void frmCtrBenefOS::montarGradesDoProduzir()
{
    prepararGradeTerceiros(grdProdutoTerceiros, {{"", 0},
                                                 {"Referência", 1700},
                                                 {"Produto de Terceiros", 5400},
                                                 {"Pedido", 1200, Qt::AlignCenter},
                                                 {"NF Entrada", 1200, Qt::AlignCenter},
                                                 {"Qtde", 1200, Qt::AlignCenter},
                                                 {"Estoque", 1200, Qt::AlignCenter}});
    prepararGradeTerceiros(grdProdutoProprios, {{"", 0},
                                                {"Referência", 1700},
                                                {"Produtos à Produzir", 6600},
                                                {"Qtde", 1200, Qt::AlignCenter},
                                                {"Vr.Unitário", 1200, Qt::AlignRight},
                                                {"Valor Total", 1200, Qt::AlignRight}});
    if (produzirSelecionado_ <= 0) return;
    const QList<Alocacao> a = alocacoes(produzirSelecionado_);
    grdProdutoTerceiros->definirLinhas(int(a.size()) + 1);
    for (int i = 0; i < a.size(); ++i) {
        const QStringList celulas{QString::number(a[i].id),
                                  referenciaComGrade(a[i].codigo, a[i].gradeCodigo),
                                  descricaoComGrade(a[i].descricao, a[i].gradeDescricao),
                                  a[i].pedido,
                                  a[i].notaFiscal,
                                  gfFormatarNumeroBrasil(a[i].quantidade, 5),
                                  gfFormatarNumeroBrasil(a[i].saldoAlocacao, 5)};
        for (int c = 0; c < celulas.size(); ++c) grdProdutoTerceiros->definirTextoMatriz(i + 1, c, celulas[c]);
        colorirLinhaTerceiros(grdProdutoTerceiros, i + 1);
    }
    const QList<MaterialProprio> m = materiaisProprios(produzirSelecionado_);
    grdProdutoProprios->definirLinhas(int(m.size()) + 1);
    for (int i = 0; i < m.size(); ++i) {
        const QStringList celulas{QString::number(m[i].id),
                                  referenciaComGrade(m[i].codigo, m[i].gradeCodigo),
                                  descricaoComGrade(m[i].descricao, m[i].gradeDescricao),
                                  gfFormatarNumeroBrasil(m[i].quantidade, 5),
                                  gfFormatarNumeroBrasil(m[i].valorUnitario, 2),
                                  gfFormatarNumeroBrasil(m[i].valorTotal, 2)};
        for (int c = 0; c < celulas.size(); ++c) grdProdutoProprios->definirTextoMatriz(i + 1, c, celulas[c]);
        colorirLinhaTerceiros(grdProdutoProprios, i + 1);
    }
}

void frmCtrBenefOS::limparVincular()
{
    vincularId_ = 0;
    vincularLinha_ = 0;
    for (QLabel* p :
         {panProdutoVincular, panProdutoVincularGrade, panProdutoVincularPedido, panProdutoVincularNotaEntrada})
        p->clear();
    txtQuantidadeVincular->clear();
    btnGravarVincular->setEnabled(false);
    btnExcluirVincular->setEnabled(false);
}

void frmCtrBenefOS::buscarTerceiro()
{
    comum::abrirModal<frmContrBenefPesq>({.glParametro1 = cmbCliente->tag().toLong(), .glParametro2 = 0L});
    if (glParametro2 <= 0) return;
    const EntradaTerceiro e = entradaTerceiro(glParametro2);
    limparVincular();
    if (e.transacaoProdutoId <= 0) return;
    vincularLinha_ = e.transacaoProdutoId;
    panProdutoVincular->setText(e.descricao.toUpper());
    panProdutoVincularGrade->setText(e.gradeDescricao.toUpper());
    panProdutoVincularPedido->setText(e.pedido);
    panProdutoVincularNotaEntrada->setText(e.notaFiscal);
    btnGravarVincular->setEnabled(true);
    txtQuantidadeVincular->setFocus();
}

void frmCtrBenefOS::abrirVincular()
{
    if (grdProdutoTerceiros->linhas() <= 1 || grdProdutoTerceiros->linha() <= 0) return;
    const long id = grdProdutoTerceiros->textoMatriz(grdProdutoTerceiros->linha(), 0).toLong();
    limparVincular();
    for (const Alocacao& a : alocacoes(produzirSelecionado_)) {
        if (a.id != id) continue;
        vincularId_ = a.id;
        vincularLinha_ = a.transacaoProdutoId;
        panProdutoVincular->setText(a.descricao.toUpper());
        panProdutoVincularGrade->setText(a.gradeDescricao.toUpper());
        panProdutoVincularPedido->setText(a.pedido);
        panProdutoVincularNotaEntrada->setText(a.notaFiscal);
        txtQuantidadeVincular->setText(gfFormatarValor(a.quantidade));
        btnGravarVincular->setEnabled(acoes_.alterarLinhas);
        btnExcluirVincular->setEnabled(acoes_.alterarLinhas);
        txtQuantidadeVincular->setFocus();
    }
}

void frmCtrBenefOS::gravarVincular()
{
    if (!gfConsistirCampoObrigatorio(txtQuantidadeVincular, lblQuantidadeVincular, giNivelExperiencia)
        || !gfConsistirCampoNumerico(txtQuantidadeVincular, lblQuantidadeVincular, giNivelExperiencia))
        return;
    Alocacao a{.id = vincularId_,
               .produzirId = produzirSelecionado_,
               .transacaoProdutoId = vincularLinha_,
               .quantidade = numeroDaOrdemOS(txtQuantidadeVincular)};
    // The availability box comes before the question, as the duplicate check does.
    if (const comum::Resultado livre = conferirDisponibilidade(a.transacaoProdutoId, a.quantidade, a.id); !livre) {
        comum::mostrarResultado(livre, this);
        return;
    }
    if (!confirmarOS(QStringLiteral("Confirma a gravação ?"))) return;
    const comum::Resultado r = gravarAlocacao(a, permissao_);
    if (r.mensagem == ksRegistroJaExiste) return recusarDuplicadoOS(r, lblCodigoProduzir, txtCodigoProduzir);
    comum::mostrarResultado(r, this);
    montarGradesDoProduzir();
    limparVincular();
    txtQuantidadeVincular->setFocus();
}

void frmCtrBenefOS::excluirVincular()
{
    if (vincularId_ <= 0 || !confirmarOS(QStringLiteral("Confirma a exclusão ?"))) return;
    comum::mostrarResultado(excluirAlocacao(vincularId_, permissao_), this);
    limparVincular();
    montarGradesDoProduzir();
}

void frmCtrBenefOS::limparProprio()
{
    proprio_ = {};
    for (QLineEdit* c :
         {txtProdutoProprio, txtQuantidadeProprio, txtValorUnitarioProprio, txtPercentualDescontoProprio})
        c->clear();
    for (QLabel* p : {panValorOriginalProdutoProprio, panProdutoGradeProprio, panEstoqueProprio}) p->clear();
    cboProdutoProprio->limpar();
    cboProdutoProprio->definirTexto(QString());
    btnExcluirProprio->setEnabled(false);
    btnGravarProdutoProprio->setEnabled(acoes_.alterarLinhas);
}

void frmCtrBenefOS::abrirProprio()
{
    if (grdProdutoProprios->linhas() <= 1 || grdProdutoProprios->linha() <= 0) return;
    const long id = grdProdutoProprios->textoMatriz(grdProdutoProprios->linha(), 0).toLong();
    for (const MaterialProprio& m : materiaisProprios(produzirSelecionado_)) {
        if (m.id != id) continue;
        proprio_ = {m.produtoId, m.gradeId, m.id, m.valorOriginal};
        txtProdutoProprio->setText(m.codigo);
        cboProdutoProprio->limpar();
        cboProdutoProprio->adicionarItem(m.descricao, m.produtoId);
        cboProdutoProprio->definirIndice(0);
        panValorOriginalProdutoProprio->setText(gfFormatarNumeroBrasil(m.valorOriginal, 2));
        panProdutoGradeProprio->setText(m.gradeDescricao.toUpper());
        txtValorUnitarioProprio->setText(gfFormatarNumeroBrasil(m.valorUnitario, 2));
        txtQuantidadeProprio->setText(gfFormatarNumeroBrasil(m.quantidade, 5));
        txtPercentualDescontoProprio->setText(
            gfFormatarNumeroBrasil(descontoDoValor(m.valorOriginal, m.valorUnitario), 2));
        panEstoqueProprio->setText(gfFormatarNumeroBrasil(gfCalcularEstoqueAteData(m.produtoId, gdtDataTrabalho), 2));
        btnGravarProdutoProprio->setEnabled(acoes_.alterarLinhas);
        btnExcluirProprio->setEnabled(acoes_.alterarLinhas);
    }
}

void frmCtrBenefOS::gravarProprio()
{
    if (proprio_.produtoId <= 0) {
        gfMarcarFalhaCampo(txtProdutoProprio, lblProdutoProprio, giNivelExperiencia,
                           QStringLiteral("O campo \"Referência\" precisa ser informado."));
        return;
    }
    for (auto [c, r] : {std::pair{txtPercentualDescontoProprio, lblPercentualDescontoProprio},
                        std::pair{txtValorUnitarioProprio, lblValorUnitarioProprio},
                        std::pair{txtQuantidadeProprio, lblQuantidadeProprio}})
        if (!gfConsistirCampoObrigatorio(c, r, giNivelExperiencia)
            || !gfConsistirCampoNumerico(c, r, giNivelExperiencia))
            return;
    MaterialProprio m{.id = proprio_.linhaId,
                      .produzirId = produzirSelecionado_,
                      .produtoId = proprio_.produtoId,
                      .gradeId = proprio_.gradeId,
                      .quantidade = numeroDaOrdemOS(txtQuantidadeProprio),
                      .valorOriginal = proprio_.valorOriginal,
                      .valorUnitario = numeroDaOrdemOS(txtValorUnitarioProprio)};
    if (!confirmarOS(QStringLiteral("Confirma a gravação ?"))) return;
    const comum::Resultado r = gravarMaterialProprio(m, permissao_);
    if (r.mensagem == ksRegistroJaExiste) return recusarDuplicadoOS(r, lblProdutoProprio, txtProdutoProprio);
    gfMarcarCampoCorreto(lblProdutoProprio);
    comum::mostrarResultado(r, this);
    if (auto o = lerOrdem(ordemId_)) mostrarTotais(*o);
    montarGradesDoProduzir();
    limparProprio();
    txtProdutoProprio->setFocus();
}

void frmCtrBenefOS::excluirProprio()
{
    if (proprio_.linhaId <= 0 || !confirmarOS(QStringLiteral("Confirma a exclusão ?"))) return;
    comum::mostrarResultado(excluirMaterialProprio(proprio_.linhaId, permissao_), this);
    if (auto o = lerOrdem(ordemId_)) mostrarTotais(*o);
    limparProprio();
    montarGradesDoProduzir();
}

void frmCtrBenefOS::escolherDesenho(int slot)
{
    QString caminho = ui::dialogos().escolherArquivoAbrir(QStringLiteral("Desenho do Produto"),
                                                          QCoreApplication::applicationDirPath(),
                                                          QStringLiteral("Desenho do Produto (*.bmp *.jpg *.gif)"));
    if (caminho.isEmpty()) return;
    if (!gfCarregarImagem(caminho, imgDesenho[slot - 1])) caminho.clear();
    if (produzirSelecionado_ > 0)
        comum::mostrarResultado(gravarDesenho(produzirSelecionado_, slot, caminho, permissao_), this);
}

void frmCtrBenefOS::removerDesenho(int slot)
{
    if (produzirSelecionado_ > 0)
        comum::mostrarResultado(gravarDesenho(produzirSelecionado_, slot, QString(), permissao_), this);
    imgDesenho[slot - 1]->clear();
}

void frmCtrBenefOS::msImprimir()
{
    FolhaOrdem f;
    {
        ui::CursorOcupado ocupado;
        f = montarFolhaOrdem(ordemId_, permissao_);
    }
    if (!comum::mostrarResultado(f.resultado, this)) return;
    auto relatorio = criarRptOPS(f);
    gfExibirRelatorio(*relatorio, f.linhas, ErroRelatorioDesign::ErroAoGerar);
    activateWindow();
}

// The draft window's controls, frame by frame and tab by tab.
#include "orders/telas/frmOrcam.h"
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
#include <QRadioButton>
#include <QVBoxLayout>

QGroupBox* frmOrcam::montarCabecalho()
{
    QGridLayout* g = nullptr;
    auto* cabecalho = ui::molduraGrade("fraCabecalho", QString(), this, g);
    lblNumero = ui::rotulo("lblNumero", QStringLiteral("Número"), cabecalho);
    txtNumero = ui::caixa("txtNumero", cabecalho, 10);
    btnRaioNumero = ui::botao("btnRaioNumero", QStringLiteral("..."), cabecalho);
    btnPesquisarNumero = ui::botao("btnPesquisarNumero", QStringLiteral("?"), cabecalho);
    lblData = ui::rotulo("lblData", QStringLiteral("Data"), cabecalho);
    txtData = ui::criar<ui::CaixaMascara>("txtData", cabecalho);
    txtData->definirMascara(QLatin1String(ui::mascara::Data));
    lblDataValidade = ui::rotulo("lblDataValidade", QStringLiteral("Data Validade"), cabecalho);
    txtDataValidade = ui::criar<ui::CaixaMascara>("txtDataValidade", cabecalho);
    txtDataValidade->definirMascara(QLatin1String(ui::mascara::Data));
    lblSituacao = ui::rotulo("lblSituacao", QStringLiteral("Situação"), cabecalho);
    cmbSituacao = ui::lista("cmbSituacao", cabecalho);
    lblFonteNegocio = ui::rotulo("lblFonteNegocio", QStringLiteral("Fonte Negócio"), cabecalho);
    cmbFonteNegocio = ui::lista("cmbFonteNegocio", cabecalho);
    lblCentroCusto = ui::rotulo("lblCentroCusto", QStringLiteral("C. Custo"), cabecalho);
    cmbCentroCusto = ui::lista("cmbCentroCusto", cabecalho);
    lblVendedor = ui::rotulo("lblVendedor", QStringLiteral("Vendedor"), cabecalho);
    cmbVendedor = ui::criar<ui::Combo>("cmbVendedor", cabecalho);
    lblPlanoConta = ui::rotulo("lblPlanoConta", QStringLiteral("Plano de Conta"), cabecalho);
    cmbPlanoConta = ui::criar<ui::Combo>("cmbPlanoConta", cabecalho);
    lblPrazoEntrega = ui::rotulo("lblPrazoEntrega", QStringLiteral("Prazo de Entrega"), cabecalho);
    txtPrazoEntrega = ui::caixa("txtPrazoEntrega", cabecalho, 255);
    lblTipoPagamento = ui::rotulo("lblTipoPagamento", QStringLiteral("Tipo Pgto"), cabecalho);
    cmbTipoPagamento = ui::lista("cmbTipoPagamento", cabecalho);
    lblCondicao = ui::rotulo("lblCondicao", QStringLiteral("Condição Pgto"), cabecalho);
    cmbCondicao = ui::criar<ui::Combo>("cmbCondicao", cabecalho);
    txtCondicao = ui::caixa("txtCondicao", cabecalho, 50);
    lblObservacao = ui::rotulo("lblObservacao", QStringLiteral("Observação"), cabecalho);
    txtObservacao = ui::criar<QPlainTextEdit>("txtObservacao", cabecalho);
    txtObservacao->setMaximumHeight(48);
    txtObservacao->viewport()->installEventFilter(this);
    g->addWidget(lblNumero, 0, 0);
    g->addLayout(ui::linhaCampo({txtNumero, btnRaioNumero, btnPesquisarNumero}), 0, 1);
    g->addWidget(lblData, 0, 2);
    g->addWidget(txtData, 0, 3);
    g->addWidget(lblDataValidade, 0, 4);
    g->addWidget(txtDataValidade, 0, 5);
    g->addWidget(lblSituacao, 0, 6);
    g->addWidget(cmbSituacao, 0, 7);
    g->addWidget(lblCentroCusto, 1, 0);
    g->addWidget(cmbCentroCusto, 1, 1);
    g->addWidget(lblFonteNegocio, 1, 2);
    g->addWidget(cmbFonteNegocio, 1, 3);
    g->addWidget(lblVendedor, 1, 4);
    g->addWidget(cmbVendedor, 1, 5);
    g->addWidget(lblPlanoConta, 1, 6);
    g->addWidget(cmbPlanoConta, 1, 7);
    g->addWidget(lblTipoPagamento, 2, 0);
    g->addWidget(cmbTipoPagamento, 2, 1);
    g->addWidget(lblCondicao, 2, 2);
    g->addLayout(ui::linhaCampo({cmbCondicao, txtCondicao}), 2, 3);
    g->addWidget(lblPrazoEntrega, 2, 4);
    g->addWidget(txtPrazoEntrega, 2, 5, 1, 3);
    g->addWidget(lblObservacao, 3, 0);
    g->addWidget(txtObservacao, 3, 1, 1, 7);
    return cabecalho;
}

QGroupBox* frmOrcam::montarCliente()
{
    QGridLayout* gc = nullptr;
    auto* cliente = ui::molduraGrade("fraCliente", QStringLiteral("Cliente"), this, gc);
    optFisica = ui::criar<QRadioButton>("optFisica", cliente);
    optFisica->setText(QStringLiteral("Física"));
    optJuridica = ui::criar<QRadioButton>("optJuridica", cliente);
    optJuridica->setText(QStringLiteral("Jurídica"));
    lblCpfCnpj = ui::rotulo("lblCpfCnpj", QStringLiteral("C.N.P.J."), cliente);
    txtCpfCnpj = ui::caixa("txtCpfCnpj", cliente, 14);
    btnRaioCpfCnpj = ui::botao("btnRaioCpfCnpj", QStringLiteral("..."), cliente);
    lblCodigo = ui::rotulo("lblCodigo", QStringLiteral("Código"), cliente);
    txtCodigo = ui::caixa("txtCodigo", cliente, 20);
    btnRaioCodigo = ui::botao("btnRaioCodigo", QStringLiteral("..."), cliente);
    lblCliente = ui::rotulo("lblCliente", QStringLiteral("Nome"), cliente);
    cmbCliente = ui::criar<ui::Combo>("cmbCliente", cliente);
    btnBuscarCliente = ui::botao("btnBuscarCliente", QStringLiteral("+"), cliente);
    lblEmail = ui::rotulo("lblEmail", QStringLiteral("E-mail"), cliente);
    txtEmail = ui::caixa("txtEmail", cliente, 100);
    lblEndereco = ui::rotulo("lblEndereco", QStringLiteral("Endereço"), cliente);
    txtEndereco = ui::caixa("txtEndereco", cliente, 100);
    lblNumeroEndereco = ui::rotulo("lblNumeroEndereco", QStringLiteral("Número"), cliente);
    txtNumeroEndereco = ui::caixa("txtNumeroEndereco", cliente, 10);
    lblComplemento = ui::rotulo("lblComplemento", QStringLiteral("Complemento"), cliente);
    txtComplemento = ui::caixa("txtComplemento", cliente, 50);
    lblCep = ui::rotulo("lblCep", QStringLiteral("CEP"), cliente);
    txtCep = ui::caixa("txtCep", cliente, 8);
    lblBairro = ui::rotulo("lblBairro", QStringLiteral("Bairro"), cliente);
    cmbBairro = ui::criar<ui::Combo>("cmbBairro", cliente);
    btnBuscarBairro = ui::botao("btnBuscarBairro", QStringLiteral("+"), cliente);
    panCidade = ui::painel("panCidade", cliente, {}, 120);
    panUF = ui::painel("panUF", cliente, {}, 30);
    lblTelefone = ui::rotulo("lblTelefone", QStringLiteral("Telefone"), cliente);
    txtTelefone = ui::caixa("txtTelefone", cliente, 20);
    gc->addLayout(ui::linhaCampo({optFisica, optJuridica}), 0, 0, 1, 2);
    gc->addWidget(lblCpfCnpj, 0, 2);
    gc->addLayout(ui::linhaCampo({txtCpfCnpj, btnRaioCpfCnpj}), 0, 3);
    gc->addWidget(lblCodigo, 0, 4);
    gc->addLayout(ui::linhaCampo({txtCodigo, btnRaioCodigo}), 0, 5);
    gc->addWidget(lblEmail, 0, 6);
    gc->addWidget(txtEmail, 0, 7);
    gc->addWidget(lblCliente, 1, 0);
    gc->addLayout(ui::linhaCampo({cmbCliente, btnBuscarCliente}), 1, 1, 1, 3);
    lblMostrarEndereco = ui::rotulo("lblMostrarEndereco", QString(), cliente);
    lblMostrarEndereco->setCursor(Qt::PointingHandCursor);
    lblMostrarEndereco->installEventFilter(this);
    gc->addWidget(lblMostrarEndereco, 1, 4, 1, 4);
    // The address block: shown only while opened.
    fraEnderecoCliente = ui::criar<QWidget>("fraEnderecoCliente", cliente);
    auto* ge = new QGridLayout(fraEnderecoCliente);
    ge->setContentsMargins(0, 0, 0, 0);
    ge->addWidget(lblEndereco, 0, 0);
    ge->addWidget(txtEndereco, 0, 1, 1, 3);
    ge->addWidget(lblNumeroEndereco, 0, 4);
    ge->addLayout(ui::linhaCampo({txtNumeroEndereco, lblComplemento, txtComplemento}), 0, 5);
    ge->addWidget(lblBairro, 1, 0);
    ge->addLayout(ui::linhaCampo({cmbBairro, btnBuscarBairro, panCidade, panUF}), 1, 1);
    ge->addWidget(lblCep, 1, 2);
    ge->addWidget(txtCep, 1, 3);
    ge->addWidget(lblTelefone, 1, 4);
    ge->addWidget(txtTelefone, 1, 5);
    gc->addWidget(fraEnderecoCliente, 2, 0, 1, 8);
    abrirEndereco(false);
    return cliente;
}

ui::Abas* frmOrcam::montarLinhas()
{
    tabLinhas = ui::criar<ui::Abas>("tabLinhas", this);
    auto* equipamentos = new QWidget(tabLinhas);
    montarAbaEquipamento(equipamentos);
    tabLinhas->addTab(equipamentos, QStringLiteral("Equipamentos <F5>"));
    auto* produtos = new QWidget(tabLinhas);
    montarAbaProduto(produtos);
    tabLinhas->addTab(produtos, QStringLiteral("Produto <F6>"));
    auto* servicos = new QWidget(tabLinhas);
    montarAbaServico(servicos);
    tabLinhas->addTab(servicos, QStringLiteral("Serviços <F7>"));
    return tabLinhas;
}

void frmOrcam::montarAbaProduto(QWidget* produtos)
{
    auto* vp = new QVBoxLayout(produtos);
    auto* gp = new QGridLayout;
    lblProduto = ui::rotulo("lblProduto", QStringLiteral("Referência"), produtos);
    txtProduto = ui::caixa("txtProduto", produtos, 50);
    btnRaioProduto = ui::botao("btnRaioProduto", QStringLiteral("..."), produtos);
    cmbProduto = ui::criar<ui::Combo>("cmbProduto", produtos);
    lblQuantidade = ui::rotulo("lblQuantidade", QStringLiteral("Quantidade"), produtos);
    txtQuantidade = ui::caixa("txtQuantidade", produtos, 18);
    lblValorUnitario = ui::rotulo("lblValorUnitario", QStringLiteral("Vlr Unitário"), produtos);
    txtValorUnitario = ui::caixa("txtValorUnitario", produtos, 18);
    lblDesconto = ui::rotulo("lblDesconto", QStringLiteral("Desconto(%)"), produtos);
    txtDesconto = ui::caixa("txtDesconto", produtos, 8);
    panValorOrigem = ui::painel("panValorOrigem", produtos, Qt::AlignRight | Qt::AlignVCenter, 80);
    lblGrade = ui::rotulo("lblGrade", QStringLiteral("Grade/Item"), produtos);
    panGrade = ui::painel("panGrade", produtos, {}, 160);
    lblEstoque = ui::rotulo("lblEstoque", QStringLiteral("Estoque"), produtos);
    panEstoque = ui::painel("panEstoque", produtos, Qt::AlignRight | Qt::AlignVCenter, 80);
    btnProdutoGravar = ui::botao("btnProdutoGravar", QStringLiteral("Gravar"), produtos);
    btnProdutoExcluir = ui::botao("btnProdutoExcluir", QStringLiteral("Excluir"), produtos);
    btnProdutoLimpar = ui::botao("btnProdutoLimpar", QStringLiteral("Limpar"), produtos);
    gp->addWidget(lblProduto, 0, 0);
    gp->addLayout(ui::linhaCampo({txtProduto, btnRaioProduto, cmbProduto}), 0, 1, 1, 5);
    gp->addWidget(lblQuantidade, 1, 0);
    gp->addWidget(txtQuantidade, 1, 1);
    gp->addWidget(lblValorUnitario, 1, 2);
    gp->addWidget(txtValorUnitario, 1, 3);
    gp->addWidget(lblDesconto, 1, 4);
    gp->addLayout(ui::linhaCampo({txtDesconto, panValorOrigem}), 1, 5);
    gp->addLayout(ui::linhaBotoes({btnProdutoGravar, btnProdutoExcluir, btnProdutoLimpar}), 1, 6);
    gp->addWidget(lblGrade, 2, 0);
    gp->addWidget(panGrade, 2, 1, 1, 3);
    gp->addWidget(lblEstoque, 2, 4);
    gp->addWidget(panEstoque, 2, 5);
    vp->addLayout(gp);
    grdProduto = ui::criar<ui::Grade>("grdProduto", produtos);
    grdProduto->setMinimumHeight(90);
    vp->addWidget(grdProduto, 1);
}

void frmOrcam::montarAbaServico(QWidget* servicos)
{
    auto* vs = new QVBoxLayout(servicos);
    auto* gs = new QGridLayout;
    lblServico = ui::rotulo("lblServico", QStringLiteral("Referência"), servicos);
    txtServico = ui::caixa("txtServico", servicos, 20);
    btnRaioServico = ui::botao("btnRaioServico", QStringLiteral("..."), servicos);
    cmbServico = ui::criar<ui::Combo>("cmbServico", servicos);
    lblServicoUnitario = ui::rotulo("lblServicoUnitario", QStringLiteral("Vlr Unitário"), servicos);
    txtServicoUnitario = ui::caixa("txtServicoUnitario", servicos, 18);
    lblServicoQuantidade = ui::rotulo("lblServicoQuantidade", QStringLiteral("Quantidade"), servicos);
    txtServicoQuantidade = ui::caixa("txtServicoQuantidade", servicos, 18);
    panServicoUnidade = ui::painel("panServicoUnidade", servicos, {}, 40);
    panServicoOrigem = ui::painel("panServicoOrigem", servicos, Qt::AlignRight | Qt::AlignVCenter, 70);
    panServicoPercentualISS = ui::painel("panServicoPercentualISS", servicos, Qt::AlignRight | Qt::AlignVCenter, 50);
    panServicoValorISS = ui::painel("panServicoValorISS", servicos, Qt::AlignRight | Qt::AlignVCenter, 70);
    btnServicoGravar = ui::botao("btnServicoGravar", QStringLiteral("Gravar"), servicos);
    btnServicoExcluir = ui::botao("btnServicoExcluir", QStringLiteral("Excluir"), servicos);
    btnServicoLimpar = ui::botao("btnServicoLimpar", QStringLiteral("Limpar"), servicos);
    gs->addWidget(lblServico, 0, 0);
    gs->addLayout(ui::linhaCampo({txtServico, btnRaioServico, cmbServico}), 0, 1, 1, 5);
    gs->addWidget(lblServicoUnitario, 1, 0);
    gs->addWidget(txtServicoUnitario, 1, 1);
    gs->addWidget(lblServicoQuantidade, 1, 2);
    gs->addWidget(txtServicoQuantidade, 1, 3);
    gs->addLayout(ui::linhaCampo(
                      {ui::rotulo("lblServicoUnidade", QStringLiteral("Un. Medida"), servicos), panServicoUnidade,
                       ui::rotulo("lblServicoOrigem", QStringLiteral("Vlr Origem"), servicos), panServicoOrigem,
                       ui::rotulo("lblServicoPercentualISS", QStringLiteral("Percentual ISS"), servicos),
                       panServicoPercentualISS, ui::rotulo("lblServicoValorISS", QStringLiteral("Valor ISS"), servicos),
                       panServicoValorISS}),
                  1, 4, 1, 2);
    gs->addLayout(ui::linhaBotoes({btnServicoGravar, btnServicoExcluir, btnServicoLimpar}), 1, 6);
    vs->addLayout(gs);
    grdServico = ui::criar<ui::Grade>("grdServico", servicos);
    grdServico->setMinimumHeight(90);
    vs->addWidget(grdServico, 1);
}

// The summary and the installments side by side.
QHBoxLayout* frmOrcam::montarRodape()
{
    auto* rodape = new QHBoxLayout;
    QGridLayout* gr = nullptr;
    auto* resumo = ui::molduraGrade("fraResumo", QStringLiteral("Resumo"), this, gr);
    panTotalProdutos = ui::painel("panTotalProdutos", resumo, Qt::AlignRight | Qt::AlignVCenter, 90);
    panTotalICMSST = ui::painel("panTotalICMSST", resumo, Qt::AlignRight | Qt::AlignVCenter, 90);
    panTotalServicos = ui::painel("panTotalServicos", resumo, Qt::AlignRight | Qt::AlignVCenter, 90);
    panTotalPrevia = ui::painel("panTotalPrevia", resumo, Qt::AlignRight | Qt::AlignVCenter, 90);
    gr->addWidget(ui::rotulo("lblTotalProdutos", QStringLiteral("Total dos Produtos"), resumo), 0, 0);
    gr->addWidget(panTotalProdutos, 0, 1);
    gr->addWidget(ui::rotulo("lblTotalICMSST", QStringLiteral("Total do ICMS-ST"), resumo), 0, 2);
    gr->addWidget(panTotalICMSST, 0, 3);
    gr->addWidget(ui::rotulo("lblTotalServicos", QStringLiteral("Total dos Serviços"), resumo), 1, 0);
    gr->addWidget(panTotalServicos, 1, 1);
    gr->addWidget(ui::rotulo("lblTotalPrevia", QStringLiteral("Total da Prévia"), resumo), 1, 2);
    gr->addWidget(panTotalPrevia, 1, 3);
    rodape->addWidget(resumo);
    QGridLayout* gq = nullptr;
    auto* parcelas = ui::molduraGrade("fraParcelas", QStringLiteral("Parcelas"), this, gq);
    grdPagamento = ui::criar<ui::Grade>("grdPagamento", parcelas);
    grdPagamento->setMaximumHeight(70);
    btnParcelas = ui::botao("btnParcelas", QStringLiteral("Parcelas da Transacao"), parcelas);
    gq->addWidget(grdPagamento, 0, 0);
    gq->addWidget(btnParcelas, 0, 1, Qt::AlignBottom);
    rodape->addWidget(parcelas, 1);
    return rodape;
}

void frmOrcam::montarBotoes(QBoxLayout* principal)
{
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnImportar = ui::botao("btnImportar", QStringLiteral("&Importar"), this);
    btnEstornar = ui::botao("btnEstornar", QStringLiteral("&Estornar"), this);
    btnImprimir = ui::botao("btnImprimir", QStringLiteral("&Imprimir"), this);
    btnEmail = ui::botao("btnEmail", QStringLiteral("&Enviar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(
        ui::linhaBotoes({btnGravar, btnExcluir, btnLimpar, btnImportar, btnEstornar, btnImprimir, btnEmail, btnSair}));
    // On a short screen the fields scroll; the action buttons stay in view.
    ui::rolarAcimaDosBotoes(this, btnGravar);
}

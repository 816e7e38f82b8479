#include "orders/telas/frmOrcam.h"

#include "common/consultas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/rodape.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/codigos.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "calc/estoque.h"
#include "calc/telas/estoque_rotulo.h"
#include "calc/telas/preenchimento_telas.h"
#include "orders/aprovacao_pedido.h"
#include "orders/gravacao_previa.h"
#include "orders/linhas_previa.h"
#include "orders/telas/frmAPed.h"
#include "orders/telas/grade_previa.h"
#include "platform/db/conexao.h"
#include "platform/ui/geometria.h"
#include "platform/ui/abas.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "platform/ui/janelas.h"
#include "platform/ui/servicos.h"
#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"

#include <QColor>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

const char* const kMenusPrevia[] = {"mnuOrcamento",    "mnuOrcamentoServico", "mnuOrcamentoVendaPrestacao",
                                    "mnuPedidoVenda",  "mnuPedidoServico",    "mnuPedidoVendaPrestacao",
                                    "mnuPedidoCompra", "mnuOrdemServico"};
const int kBotoesPrevia[] = {9, 11, 12, 13, 15, 16, 17, 20};

double numeroDigitado(const QLineEdit* c)
{
    double v = 0;
    return gfLerNumeroBrasil(c->text().trimmed(), &v) ? v : 0;
}

QString dataTexto(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
QDate dataDe(const ui::CaixaMascara* c) { return QDate::fromString(c->texto(), QStringLiteral("dd/MM/yyyy")); }

// A draft approved, reproved or closed changes only with an administrator's release.
bool liberacaoDoAdministrador(long plPreviaId)
{
    return gfSolicitarLiberacaoAdministrador(QStringLiteral("PreviaTransacao"), QStringLiteral("PreviaTransacaoId"),
                                             plPreviaId, QStringLiteral("8,9,28"));
}

long idDaLista(const ui::Combo* c) { return c->indice() >= 0 ? c->dadoSelecionado() : 0; }

// The list shows one item; the id the item stands for is the draft's, and its tag shows it.
void mostrarUnico(ui::Combo* c, const QString& texto, long id)
{
    c->limpar();
    if (id != 0) {
        c->adicionarItem(texto, id);
        c->definirIndice(0);
    } else {
        c->definirTexto(QString());
    }
}

void configurarGrade(ui::Grade* g, std::initializer_list<std::pair<int, const char*>> colunas, int linhas)
{
    g->limpar();
    g->definirColunas(int(colunas.size()));
    g->definirLinhas(linhas + 1);
    g->definirSelecaoPorLinha(true);
    int i = 0;
    for (const auto& [largura, titulo] : colunas) {
        g->definirLarguraColuna(i, largura);
        g->definirTextoMatriz(0, i, QString::fromUtf8(titulo));
        g->definirNegritoCelula(0, i, true);
        ++i;
    }
}

} // namespace

frmOrcam::frmOrcam(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmOrcam"));
    setWindowTitle(QStringLiteral("Orçamentos"));
    auto* principal = new QVBoxLayout(this);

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
    principal->addWidget(cabecalho);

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
    ge->addLayout(ui::linhaCampo({cmbBairro, panCidade, panUF}), 1, 1);
    ge->addWidget(lblCep, 1, 2);
    ge->addWidget(txtCep, 1, 3);
    ge->addWidget(lblTelefone, 1, 4);
    ge->addWidget(txtTelefone, 1, 5);
    gc->addWidget(fraEnderecoCliente, 2, 0, 1, 8);
    abrirEndereco(false);
    principal->addWidget(cliente);
    montarQuadroOS(principal);

    tabLinhas = ui::criar<ui::Abas>("tabLinhas", this);
    auto* equipamentos = new QWidget(tabLinhas);
    montarAbaEquipamento(equipamentos);
    tabLinhas->addTab(equipamentos, QStringLiteral("Equipamentos <F5>"));
    auto* produtos = new QWidget(tabLinhas);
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
    tabLinhas->addTab(produtos, QStringLiteral("Produto <F6>"));
    auto* servicos = new QWidget(tabLinhas);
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
    tabLinhas->addTab(servicos, QStringLiteral("Serviços <F7>"));
    principal->addWidget(tabLinhas, 1);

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
    principal->addLayout(rodape);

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

    definirPreviaTeclado(true);
    ligarEscolhas();
    ligarValoresProduto();
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtNumero,   txtData,           txtDataValidade,    txtPrazoEntrega,
                                         txtCondicao, txtCpfCnpj,        txtCodigo,          txtEmail,
                                         txtEndereco, txtNumeroEndereco, txtComplemento,     txtCep,
                                         txtTelefone, txtProduto,        txtQuantidade,      txtValorUnitario,
                                         txtDesconto, txtServico,        txtServicoUnitario, txtServicoQuantidade})
        ui::aoFocar(w, [w] { gfSelecionarTexto(w); });
    ui::aoDigitar(txtNumero, [this](int& c) { gfAcionarBotao(btnRaioNumero, c); });
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtData, txtDataValidade, txtPrazoEntrega, txtCondicao, txtCep, txtEmail,
                                         txtTelefone, txtEndereco, txtNumeroEndereco, txtComplemento})
        ui::aoDigitar(w, [this](int& c) { gfAcionarBotao(btnGravar, c); });
    ui::aoDigitar(txtCpfCnpj, [this](int& c) { gfAcionarBotao(btnRaioCpfCnpj, c); });
    ui::aoDigitar(txtCodigo, [this](int& c) { gfAcionarBotao(btnRaioCodigo, c); });
    ui::aoDigitar(txtProduto, [this](int& c) { gfAcionarBotao(btnRaioProduto, c); });
    ui::aoDigitar(txtQuantidade, [this](int& c) { gfAcionarBotao(btnProdutoGravar, c); });
    // Leaving the discount computes the unit value from the list price, and leaving the unit
    // value the discount; Enter does the same and then saves the line.
    auto valorOrigem = [this] {
        double v = 0;
        gfLerNumeroBrasil(panValorOrigem->text().trimmed(), &v);
        return v;
    };
    auto aposDesconto = [this, valorOrigem] {
        if (!txtDesconto->isEnabled() || txtDesconto->text().trimmed().isEmpty()) return;
        txtValorUnitario->setText(
            gfFormatarValor(pedidos::valorComDescontoPrevia(valorOrigem(), numeroDigitado(txtDesconto))));
    };
    auto aposValor = [this, valorOrigem] {
        if (!txtDesconto->isEnabled() || txtValorUnitario->text().trimmed().isEmpty()) return;
        txtDesconto->setText(
            gfFormatarValor(pedidos::descontoDoValorPrevia(valorOrigem(), numeroDigitado(txtValorUnitario))));
    };
    ui::aoPerderFoco(txtDesconto, aposDesconto);
    ui::aoPerderFoco(txtValorUnitario, aposValor);
    ui::aoDigitar(txtDesconto, [this, aposDesconto](int& c) {
        if (c == ui::tecla::Enter) aposDesconto();
        gfAcionarBotao(btnProdutoGravar, c);
    });
    ui::aoDigitar(txtValorUnitario, [this, aposValor](int& c) {
        if (c == ui::tecla::Enter) aposValor();
        gfAcionarBotao(btnProdutoGravar, c);
    });
    ui::aoDigitar(txtServico, [this](int& c) { gfAcionarBotao(btnRaioServico, c); });
    ui::aoDigitar(txtServicoQuantidade, [this](int& c) { gfAcionarBotao(btnServicoGravar, c); });
    for (ui::Combo* c : {cmbVendedor, cmbPlanoConta, cmbCondicao, cmbCliente, cmbBairro, cmbProduto, cmbServico})
        c->definirEnterClica(true);

    connect(optFisica, &QRadioButton::toggled, this, [this](bool fisica) {
        lblCpfCnpj->setText(fisica ? QStringLiteral("C.P.F.") : QStringLiteral("C.N.P.J."));
    });
    connect(cmbSituacao, &ui::Combo::abrindoLista, this, [this] {
        const long atual = idDaLista(cmbSituacao);
        gfMontarComboSituacaoFixa(cmbSituacao, lblSituacao, QStringLiteral("8,9,13,14,26,27,28"));
        gfPosicionarComboFixa(cmbSituacao, atual);
    });
    connect(cmbVendedor, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPessoa(cmbVendedor, lblVendedor, QStringLiteral("2"), false, false, true);
    });
    connect(cmbVendedor, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbVendedor->indice() < 0) return;
        escolherId(previa_.cabecalho().vendedorId, cmbVendedor->dadoSelecionado());
    });
    connect(cmbPlanoConta, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPlanoConta(cmbPlanoConta, lblPlanoConta, previa_.modo.venda() ? 1 : 2);
    });
    connect(cmbPlanoConta, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbPlanoConta->indice() < 0) return;
        escolherId(previa_.planoContaId, cmbPlanoConta->dadoSelecionado());
    });
    connect(cmbTipoPagamento, &ui::Combo::abrindoLista, this, [this] {
        const long atual = idDaLista(cmbTipoPagamento);
        gfMontarComboFixa(cmbTipoPagamento, lblTipoPagamento, QStringLiteral("TipoLancamento"),
                          QStringLiteral("TipoLancamentoID"), QStringLiteral("Descricao"), false, {}, false);
        gfPosicionarComboFixa(cmbTipoPagamento, atual);
        mostrarUnico(cmbCondicao, {}, 0);
        escolherId(previa_.cabecalho().condicaoPagamentoId, 0);
    });
    connect(cmbCondicao, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        const long tipo = idDaLista(cmbTipoPagamento);
        if (tipo != 0) gfMontarComboCondicaoPagamento(cmbCondicao, lblCondicao, tipo, true);
    });
    connect(cmbCondicao, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbCondicao->indice() < 0) return;
        escolherId(previa_.cabecalho().condicaoPagamentoId, cmbCondicao->dadoSelecionado());
        btnParcelas->setEnabled(!previa_.nova() && pedidos::condicaoManual(cmbCondicao->dadoSelecionado()));
    });
    connect(cmbCliente, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        for (QLineEdit* c : {txtEndereco, txtNumeroEndereco, txtComplemento, txtCep, txtTelefone}) c->clear();
        mostrarUnico(cmbBairro, {}, 0);
        escolherId(previa_.cabecalho().endereco.pessoaEnderecoId, 0);
        escolherId(previa_.cabecalho().endereco.bairroId, 0);
        gfMontarComboPessoa(cmbCliente, lblCliente,
                            previa_.modo.compra() ? QStringLiteral("4") : QStringLiteral("1,2,3,9,10,11"), true, false,
                            true);
    });
    connect(cmbCliente, &ui::Combo::clique, this, &frmOrcam::escolherCliente);
    connect(cmbBairro, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        panCidade->clear();
        panUF->clear();
        gfMontarComboBairroCidade(cmbBairro, lblBairro);
    });
    connect(cmbBairro, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbBairro->indice() < 0) return;
        escolherId(previa_.cabecalho().endereco.bairroId, cmbBairro->dadoSelecionado());
        preencherDadosBairro();
    });
    connect(cmbProduto, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        const QString digitado = cmbProduto->texto();
        limparProduto();
        cmbProduto->definirTexto(digitado);
        gfMontarComboProduto(cmbProduto, false, previa_.modo.venda(), 0);
    });
    connect(cmbProduto, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbProduto->indice() < 0) return;
        escolherProduto(cmbProduto->dadoSelecionado(), true);
    });
    connect(cmbServico, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        limparServico();
        gfMontarComboServico(cmbServico, lblServico);
    });
    connect(cmbServico, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbServico->indice() < 0) return;
        escolherServico(cmbServico->dadoSelecionado());
    });
    connect(btnRaioNumero, &QPushButton::clicked, this, [this] {
        if (!gfConsistirCampoObrigatorio(txtNumero, lblNumero, giNivelExperiencia)) return;
        if (!gfConsistirCampoNumerico(txtNumero, lblNumero, giNivelExperiencia)) return;
        msMontar();
    });
    connect(btnPesquisarNumero, &QPushButton::clicked, this, &frmOrcam::pesquisarNumero);
    connect(btnRaioCpfCnpj, &QPushButton::clicked, this, &frmOrcam::localizarCpfCnpj);
    connect(btnRaioCodigo, &QPushButton::clicked, this, &frmOrcam::localizarCodigo);
    connect(btnBuscarCliente, &QPushButton::clicked, this,
            [] { comum::abrirJanela(QStringLiteral("frmcli"), {.gsParametro1 = QStringLiteral("CAD")}); });
    connect(btnRaioProduto, &QPushButton::clicked, this, [this] {
        if (!gfConsistirCampoObrigatorio(txtProduto, lblProduto, 2)) return;
        // The lookup answers in the list's tag: 0 when it found nothing.
        const bool achou = gfLocalizarProdutoCodigo(txtProduto->text().trimmed(), txtProduto, lblProduto, cmbProduto, 0,
                                                    previa_.modo.venda());
        escolherId(produto_.produtoId, ui::tagCampo(cmbProduto));
        if (achou) escolherProduto(produto_.produtoId, false);
    });
    connect(btnRaioServico, &QPushButton::clicked, this, [this] {
        if (!gfConsistirCampoObrigatorio(txtServico, lblServico, 2)) return;
        const bool achou = gfLocalizarServicoCodigo(txtServico->text().trimmed(), txtServico, lblServico, cmbServico);
        escolherId(servico_.servicoId, ui::tagCampo(cmbServico));
        if (achou) escolherServico(servico_.servicoId);
    });
    connect(grdProduto, &ui::Grade::clique, this, &frmOrcam::carregarProduto);
    connect(grdServico, &ui::Grade::clique, this, &frmOrcam::carregarServico);
    connect(btnProdutoGravar, &QPushButton::clicked, this, &frmOrcam::gravarProduto);
    connect(btnProdutoExcluir, &QPushButton::clicked, this, &frmOrcam::excluirProduto);
    connect(btnProdutoLimpar, &QPushButton::clicked, this, [this] {
        limparProduto();
        txtProduto->setFocus();
    });
    connect(btnServicoGravar, &QPushButton::clicked, this, &frmOrcam::gravarServico);
    connect(btnServicoExcluir, &QPushButton::clicked, this, &frmOrcam::excluirServico);
    connect(btnServicoLimpar, &QPushButton::clicked, this, [this] {
        limparServico();
        txtServico->setFocus();
    });
    connect(btnParcelas, &QPushButton::clicked, this, &frmOrcam::abrirParcelas);
    connect(btnGravar, &QPushButton::clicked, this, &frmOrcam::gravar);
    connect(btnImprimir, &QPushButton::clicked, this, &frmOrcam::imprimir);
    connect(btnEmail, &QPushButton::clicked, this, &frmOrcam::enviarEmail);
    connect(btnExcluir, &QPushButton::clicked, this, &frmOrcam::excluir);
    connect(btnEstornar, &QPushButton::clicked, this, &frmOrcam::estornar);
    connect(btnImportar, &QPushButton::clicked, this, &frmOrcam::importar);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        txtNumero->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmOrcam::aoCarregar()
{
    previa_ = pedidos::novaPrevia(pedidos::modoDaAbertura(glParametro1, gsParametro1, gsParametro2, glTelaID));
    habilitarMenus(false);
    arrumarModo();
    gfCentralizarFormulario(this);
    msLimpar();
}

bool frmOrcam::aoDescarregar()
{
    habilitarMenus(true);
    return true;
}

// F2 opens or closes the client's address; F5, F6 and F7 show the equipment, product
// and service tab when it is shown.
void frmOrcam::aoTeclarFormulario(int& codigo, Qt::KeyboardModifiers)
{
    if (codigo == ui::tecla::F2) {
        alternarEndereco();
        codigo = 0;
        return;
    }
    const int aba = codigo == ui::tecla::F5 ? 0 : (codigo == ui::tecla::F6 ? 1 : (codigo == ui::tecla::F7 ? 2 : -1));
    if (aba < 0 || !tabLinhas->abaVisivel(aba)) return;
    tabLinhas->definirAbaAtual(aba);
    codigo = 0;
}

// A double click on the observation puts a standard text there (an empty one empties it).
bool frmOrcam::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == txtObservacao->viewport() && evento->type() == QEvent::MouseButtonDblClick
        && ui::janelaRegistrada(QStringLiteral("frmCoHis"))) {
        comum::abrirModal(QStringLiteral("frmCoHis"), {.gsParametro1 = QString()});
        txtObservacao->setPlainText(gsParametro1);
        return true;
    }
    if (objeto == lblMostrarEndereco) {
        if (evento->type() == QEvent::MouseButtonPress) {
            alternarEndereco();
            return true;
        }
        if (evento->type() == QEvent::Enter) destacarRotuloEndereco(true);
        if (evento->type() == QEvent::Leave) destacarRotuloEndereco(false);
    }
    return ui::Formulario::eventFilter(objeto, evento);
}

bool frmOrcam::enderecoAberto() const { return !fraEnderecoCliente->isHidden(); }

void frmOrcam::alternarEndereco() { abrirEndereco(!enderecoAberto()); }

// The line tabs below take the room back while the address is closed.
void frmOrcam::abrirEndereco(bool pbAbrir)
{
    fraEnderecoCliente->setVisible(pbAbrir);
    lblMostrarEndereco->setText(pbAbrir ? QStringLiteral("<F2> Fechar Endereço Comercial  >>>")
                                        : QStringLiteral("<F2> Abrir Endereço Comercial  <<<"));
    destacarRotuloEndereco(false);
}

// Under the mouse the label stands out, bold and red; otherwise plain and blue.
void frmOrcam::destacarRotuloEndereco(bool pbDestacar)
{
    QFont fonte = lblMostrarEndereco->font();
    fonte.setBold(pbDestacar);
    lblMostrarEndereco->setFont(fonte);
    QPalette cores = lblMostrarEndereco->palette();
    cores.setColor(QPalette::WindowText, pbDestacar ? QColor(Qt::red) : QColor(Qt::blue));
    lblMostrarEndereco->setPalette(cores);
}

void frmOrcam::habilitarMenus(bool habilitar)
{
    for (const char* menu : kMenusPrevia) ui::servicos().habilitarMenu(QLatin1String(menu), habilitar);
    for (int botao : kBotoesPrevia) ui::servicos().habilitarBotao(botao, habilitar);
}

void frmOrcam::arrumarModo()
{
    const pedidos::ModoPrevia& m = previa_.modo;
    lblVendedor->setText(m.compra() ? QStringLiteral("Comprador") : QStringLiteral("Vendedor"));
    findChild<QGroupBox*>(QStringLiteral("fraCliente"))
        ->setTitle(m.compra() ? QStringLiteral("Fornecedor") : QStringLiteral("Cliente"));
    cmbCondicao->setVisible(m.venda());
    txtCondicao->setVisible(m.compra());
    txtDesconto->setEnabled(m.venda());
    findChild<QGroupBox*>(QStringLiteral("fraParcelas"))->setEnabled(m.venda());
    lblDataValidade->setVisible(m.proposta());
    txtDataValidade->setVisible(m.proposta());
    tabLinhas->definirAbaVisivel(0, m.ordemServico());
    for (QWidget* w : std::initializer_list<QWidget*>{fraOS, fraMotivo, fraSolucao}) w->setVisible(m.ordemServico());
    tabLinhas->definirAbaVisivel(1, m.comProdutos());
    tabLinhas->definirAbaVisivel(2, m.comServicos());
    tabLinhas->definirAbaAtual(m.comProdutos() ? 1 : 2);
    for (QWidget* w : std::initializer_list<QWidget*>{panTotalProdutos, panTotalICMSST,
                                                      findChild<QLabel*>(QStringLiteral("lblTotalProdutos")),
                                                      findChild<QLabel*>(QStringLiteral("lblTotalICMSST"))})
        w->setVisible(m.comProdutos());
    for (QWidget* w :
         std::initializer_list<QWidget*>{panTotalServicos, findChild<QLabel*>(QStringLiteral("lblTotalServicos"))})
        w->setVisible(m.comServicos());
    abrirEndereco(false); // in every content the client frame starts closed
}

void frmOrcam::msLimpar()
{
    const pedidos::ModoPrevia m = previa_.modo;
    previa_ = pedidos::novaPrevia(m);
    gfMontarComboSituacaoFixa(cmbSituacao, lblSituacao, QStringLiteral("8,13,14,26,27,28"));
    gfPosicionarComboFixa(cmbSituacao, pedidos::kEmNegociacao);
    gfMontarComboFixa(cmbCentroCusto, lblCentroCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                      QStringLiteral("Codigo"), false, {}, false);
    if (cmbCentroCusto->quantidade() > 0) cmbCentroCusto->definirIndice(0);
    gfMontarComboFixa(cmbFonteNegocio, lblFonteNegocio, QStringLiteral("FonteNegocio"),
                      QStringLiteral("FonteNegocioID"), QStringLiteral("Descricao"), false, {}, false);
    if (cmbFonteNegocio->quantidade() > 0) cmbFonteNegocio->definirIndice(0);
    gfMontarComboFixa(cmbTipoPagamento, lblTipoPagamento, QStringLiteral("TipoLancamento"),
                      QStringLiteral("TipoLancamentoID"), QStringLiteral("Descricao"), false, {}, false);
    cmbTipoPagamento->definirIndice(-1);
    for (ui::Combo* c : {cmbVendedor, cmbPlanoConta, cmbCondicao, cmbCliente, cmbBairro}) mostrarUnico(c, {}, 0);
    for (QLineEdit* c : {txtNumero, txtPrazoEntrega, txtCondicao, txtCpfCnpj, txtCodigo, txtEmail, txtEndereco,
                         txtNumeroEndereco, txtComplemento, txtCep, txtTelefone})
        c->clear();
    panCidade->clear();
    panUF->clear();
    optJuridica->setChecked(true);
    txtObservacao->clear();
    txtData->definirTexto(dataTexto(gdtDataTrabalho));
    txtDataValidade->definirTexto(QString());
    limparProduto();
    limparServico();
    configurarGrade(grdProduto,
                    {{0, ""}, {1050, "Referência"}, {4580, "Descrição"}, {1100, "Vlr Unitário"}, {700, "Qtde"}}, 0);
    montarGridServico();
    msMontarGridPagamento();
    mostrarTotais();
    btnGravar->setEnabled(true);
    btnExcluir->setEnabled(false);
    btnEstornar->setEnabled(false);
    btnImprimir->setEnabled(false);
    btnEmail->setEnabled(false);
    btnParcelas->setEnabled(false);
    btnImportar->setEnabled(m.pedidoVenda());
    habilitarLinhas(false);
    limparOS();
    // The new draft chose nothing yet: the tags show its empty ids.
    mostrarEscolhas();
}

void frmOrcam::habilitarLinhas(bool pbHabilitar)
{
    for (QWidget* w : std::initializer_list<QWidget*>{tabLinhas->widget(1), tabLinhas->widget(2), fraEquipamento})
        w->setEnabled(pbHabilitar);
    if (previa_.bloqueada()) tabLinhas->widget(1)->setEnabled(false);
}

void frmOrcam::mostrarTotais()
{
    const transacoes::TotaisVenda& t = previa_.cabecalho().totais;
    panTotalProdutos->setText(gfFormatarValor(t.produtos));
    panTotalICMSST->setText(gfFormatarValor(t.icmsST));
    panTotalServicos->setText(gfFormatarValor(t.servicos));
    panTotalPrevia->setText(gfFormatarValor(t.total));
}

void frmOrcam::msMontarGridPagamento()
{
    if (!previa_.nova()) previa_.parcelas = pedidos::lerParcelasPrevia(previa_.id());
    const QList<transacoes::ParcelaVenda>& p = previa_.parcelas;
    configurarGrade(grdPagamento, {{0, ""}, {1200, "Vencimento"}, {1500, "Valor da Parcela"}}, int(p.size()));
    grdPagamento->definirAlinhamentoColuna(2, Qt::AlignRight | Qt::AlignVCenter);
    for (int i = 0; i < p.size(); ++i) {
        grdPagamento->definirTextoMatriz(i + 1, 0, QString::number(p[i].lancamentoId));
        grdPagamento->definirTextoMatriz(i + 1, 1, dataTexto(p[i].vencimento));
        grdPagamento->definirTextoMatriz(i + 1, 2, gfFormatarValor(p[i].valor));
    }
}

void frmOrcam::montarGridProduto()
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT l.PreviaTransacaoProdutoID, p.Codigo, p.Descricao, l.ValorUnitario, l.Quantidade, "
                       "u.Simbologia FROM PreviaTransacaoProduto l INNER JOIN Produto p ON p.ProdutoID = l.ProdutoID "
                       "LEFT JOIN UnidadeMedida u ON u.UnidadeMedidaID = p.UnidadeMedidaID WHERE l.PreviaTransacaoID "
                       "= ? ORDER BY l.PreviaTransacaoProdutoID"),
        {qlonglong(previa_.id())});
    QList<QStringList> linhas;
    for (; !rs.eof(); rs.moveNext())
        linhas << QStringList{rs.campo(0).toString(),
                              rs.campo(1).toString(),
                              QStringLiteral(" ") + rs.campo(2).toString(),
                              gfFormatarNumeroBrasil(rs.campo(3).toDouble(), 5),
                              gfFormatarQuantidade(rs.campo(4).toDouble()),
                              rs.campo(5).toString()};
    configurarGrade(
        grdProduto,
        {{0, ""}, {1050, "Referência"}, {4580, "Descrição"}, {1100, "Vlr Unitário"}, {700, "Qtde"}, {700, "Medida"}},
        int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i)
        for (int c = 0; c < linhas[i].size(); ++c) grdProduto->definirTextoMatriz(i + 1, c, linhas[i][c]);
}

void frmOrcam::montarGridServico()
{
    QList<QStringList> linhas;
    if (!previa_.nova()) {
        db::Recordset rs = goConexao->consultar(
            QStringLiteral("SELECT l.PreviaTransacaoServicoID, s.Codigo, s.Descricao, l.ValorUnitario, l.Quantidade, "
                           "u.Simbologia FROM PreviaTransacaoServico l INNER JOIN Servico s ON s.ServicoID = "
                           "l.ServicoID LEFT JOIN UnidadeMedida u ON u.UnidadeMedidaID = s.UnidadeMedidaID WHERE "
                           "l.PreviaTransacaoID = ? ORDER BY l.PreviaTransacaoServicoID"),
            {qlonglong(previa_.id())});
        for (; !rs.eof(); rs.moveNext())
            linhas << QStringList{rs.campo(0).toString(),
                                  rs.campo(1).toString(),
                                  QStringLiteral(" ") + rs.campo(2).toString(),
                                  gfFormatarNumeroBrasil(rs.campo(3).toDouble(), 5),
                                  rs.campo(4).toString(),
                                  rs.campo(5).toString()};
    }
    configurarGrade(
        grdServico,
        {{0, ""}, {1050, "Referência"}, {4580, "Descrição"}, {1100, "Vlr Unitário"}, {700, "Qtde"}, {700, "Medida"}},
        int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i)
        for (int c = 0; c < linhas[i].size(); ++c) grdServico->definirTextoMatriz(i + 1, c, linhas[i][c]);
}

void frmOrcam::msMontar()
{
    const long numero = txtNumero->text().trimmed().toLong();
    std::optional<pedidos::Previa> p = pedidos::lerPrevia(previa_.modo, numero);
    msLimpar();
    if (!p) {
        ui::definirCorTexto(lblNumero, kCorFalhaCampo);
        gfMostrarMensagemRodape(pedidos::textoPreviaInexistente(numero));
        txtNumero->setFocus();
        return;
    }
    ui::definirCorTexto(lblNumero, Qt::black);
    previa_ = *p;
    mostrarPrevia();
    txtNumero->setFocus();
}

void frmOrcam::mostrarPrevia()
{
    const pedidos::Previa& p = previa_;
    const transacoes::CabecalhoVenda& c = p.cabecalho();
    txtNumero->setText(QString::number(p.numero));
    mostrarUnico(cmbSituacao, gfPegarCampoPorID(p.situacaoId, QStringLiteral("Situacao"), QStringLiteral("Descricao")),
                 p.situacaoId);
    mostrarUnico(cmbFonteNegocio,
                 gfPegarCampoPorID(c.fonteNegocioId, QStringLiteral("FonteNegocio"), QStringLiteral("Descricao")),
                 c.fonteNegocioId);
    gfPosicionarComboFixa(cmbCentroCusto, c.centroCustoId);
    txtData->definirTexto(dataTexto(c.data));
    txtDataValidade->definirTexto(dataTexto(p.dataValidade));
    mostrarUnico(cmbTipoPagamento,
                 gfPegarCampoPorID(c.tipoLancamentoId, QStringLiteral("TipoLancamento"), QStringLiteral("Descricao")),
                 c.tipoLancamentoId);
    txtCondicao->setText(p.condicaoTexto);
    mostrarUnico(cmbCondicao,
                 gfPegarCampoPorID(c.condicaoPagamentoId, QStringLiteral("CondicaoPagamento"),
                                   QStringLiteral("Descricao")),
                 c.condicaoPagamentoId);
    mostrarUnico(cmbVendedor, gfPegarCampoPorID(c.vendedorId, QStringLiteral("Pessoa"), QStringLiteral("Nome")),
                 c.vendedorId);
    mostrarUnico(cmbPlanoConta,
                 gfPegarCampoPorID(p.planoContaId, QStringLiteral("PlanoConta"), QStringLiteral("Descricao")),
                 p.planoContaId);
    txtPrazoEntrega->setText(p.prazoEntrega);
    txtObservacao->setPlainText(p.observacao);
    (p.cliente.tipoPessoa == 1 ? optFisica : optJuridica)->setChecked(true);
    {
        // Showing the stored client is no new pick: the client's own seller, condition and
        // address must not take the place of the draft's.
        const QSignalBlocker semEscolha(cmbCliente);
        mostrarUnico(cmbCliente, p.cliente.nome, p.cliente.pessoaId);
    }
    mostrarEscolhas();
    txtCpfCnpj->setText(p.cliente.cpfCnpj);
    txtCodigo->setText(p.cliente.codigo);
    txtEmail->setText(p.cliente.email);
    const transacoes::EnderecoDocumento& e = c.endereco;
    txtEndereco->setText(e.logradouro);
    txtNumeroEndereco->setText(e.numero);
    txtComplemento->setText(e.complemento);
    txtCep->setText(e.cep);
    txtTelefone->setText(e.telefone);
    if (e.bairroId > 0)
        mostrarBairro(e.bairroId, gfPegarCampoPorID(e.bairroId, QStringLiteral("Bairro"), QStringLiteral("Descricao")));
    mostrarTotais();
    const bool venda = p.modo.venda();
    btnParcelas->setEnabled(venda && pedidos::condicaoManual(c.condicaoPagamentoId));
    btnExcluir->setEnabled(!p.bloqueada());
    btnGravar->setEnabled(!p.bloqueada());
    btnImprimir->setEnabled(true);
    btnEmail->setEnabled(true);
    btnEstornar->setEnabled(p.modo.pedido() && p.situacaoPedido == pedidos::kAprovado);
    habilitarLinhas(true);
    montarGridProduto();
    montarGridServico();
    msMontarGridPagamento();
    mostrarOS();
}

void frmOrcam::lerCabecalho()
{
    pedidos::Previa& p = previa_;
    transacoes::CabecalhoVenda& c = p.cabecalho();
    p.situacaoId = idDaLista(cmbSituacao);
    c.fonteNegocioId = idDaLista(cmbFonteNegocio);
    c.centroCustoId = idDaLista(cmbCentroCusto);
    c.data = dataDe(txtData);
    p.dataValidade = dataDe(txtDataValidade);
    c.tipoLancamentoId = idDaLista(cmbTipoPagamento);
    // Only sales take a condition from the list; purchases type theirs.
    if (!p.modo.venda()) c.condicaoPagamentoId = 0;
    p.condicaoTexto = txtCondicao->text();
    p.prazoEntrega = txtPrazoEntrega->text();
    p.observacao = txtObservacao->toPlainText();
    p.cliente.nome = cmbCliente->texto().trimmed();
    p.cliente.tipoPessoa = optFisica->isChecked() ? 1 : 2;
    p.cliente.cpfCnpj = txtCpfCnpj->text().trimmed();
    p.cliente.codigo = txtCodigo->text().trimmed();
    p.cliente.email = txtEmail->text().trimmed();
    transacoes::EnderecoDocumento& e = c.endereco;
    e.logradouro = txtEndereco->text();
    e.numero = txtNumeroEndereco->text();
    e.complemento = txtComplemento->text();
    e.cep = txtCep->text();
    e.telefone = txtTelefone->text();
    lerOS();
}

void frmOrcam::gravar()
{
    ui::CursorOcupado ocupado;
    if (!mfConsistirPrevia()) return;
    lerCabecalho();
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    const bool reprovar = previa_.modo.pedido() && previa_.situacaoId == pedidos::kReprovado
                          && previa_.situacaoPedido == pedidos::kAprovado;
    if (reprovar) {
        if (!liberadoNestaGravacao_ && !gfVerificarUsuarioAdministrador() && !liberacaoDoAdministrador(previa_.id()))
            return;
        const long situacao = previa_.situacaoId;
        if (!comum::mostrarResultado(pedidos::reverterPedido(previa_, permissao()), this)) return;
        previa_.situacaoId = situacao;
    }
    pedidos::Previa p = previa_;
    const comum::Resultado r = pedidos::gravarPrevia(p, permissao(), pedidos::permissaoCadastroPessoas());
    if (!comum::mostrarResultado(r, this)) return;
    previa_ = p;
    mostrarPrevia();
    cmbTipoPagamento->setFocus();
}

void frmOrcam::excluir()
{
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    if (!comum::mostrarResultado(pedidos::excluirPrevia(previa_, permissao()), this)) return;
    msLimpar();
    cmbTipoPagamento->setFocus();
}

void frmOrcam::estornar()
{
    if (!gfVerificarUsuarioAdministrador() && !liberacaoDoAdministrador(previa_.id())) return;
    ui::CursorOcupado ocupado;
    if (ui::dialogos().mensagem(pedidos::kConfirmarEstorno, ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario)
        != ui::Resposta::Sim)
        return;
    if (!comum::mostrarResultado(pedidos::reverterPedido(previa_, permissao()), this)) return;
    mostrarPrevia();
    cmbTipoPagamento->setFocus();
}

void frmOrcam::importar()
{
    comum::abrirModal(QStringLiteral("frmCoOrc"), {.glParametro1 = 2,
                                                   .glParametro2 = previa_.modo.tipoPrevia(),
                                                   .gsParametro1 = pedidos::kProposta,
                                                   .gsParametro3 = pedidos::kProposta});
    const long proposta = glParametro1;
    glParametro1 = 0;
    if (proposta <= 0) return;
    if (ui::dialogos().mensagem(pedidos::kConfirmarConversao, ui::Botoes::SimNao, ui::Icone::Exclamacao, gsUsuario)
        != ui::Resposta::Sim)
        return;
    ui::definirTag(btnImportar, QString::number(proposta));
    if (previa_.cabecalho().centroCustoId <= 0) previa_.cabecalho().centroCustoId = idDaLista(cmbCentroCusto);
    if (!comum::mostrarResultado(pedidos::converterPropostaEmPedido(previa_, proposta, permissao()), this)) return;
    mostrarPrevia();
}

void frmOrcam::pesquisarNumero()
{
    comum::abrirModal(QStringLiteral("frmCoOrc"), {.glParametro1 = previa_.modo.senso,
                                                   .glParametro2 = previa_.modo.tipoPrevia(),
                                                   .gsParametro1 = previa_.modo.especie,
                                                   .gsParametro3 = previa_.modo.especie});
    const long numero = glParametro1;
    glParametro1 = 0;
    if (numero <= 0) return;
    txtNumero->setText(QString::number(numero));
    msMontar();
}

void frmOrcam::abrirParcelas()
{
    frmAPed::definirPermissaoChamador(permissao());
    comum::abrirModal(QStringLiteral("frmAPed"), {.glParametro1 = previa_.numero, .glParametro2 = previa_.id()});
    msMontarGridPagamento();
}

void frmOrcam::mostrarEnderecoCliente()
{
    const long pessoa = previa_.cliente.pessoaId;
    db::Recordset rs =
        goConexao->consultar(QStringLiteral(
                                 "SELECT CpfCnpj, Codigo, Email, TipoPessoaID FROM Pessoa WHERE PessoaID = ?"),
                             {qlonglong(pessoa)});
    if (!rs.eof()) {
        txtCpfCnpj->setText(rs.campo(0).toString());
        txtCodigo->setText(rs.campo(1).toString());
        txtEmail->setText(rs.campo(2).toString());
        (rs.campo(3).toInt() == 1 ? optFisica : optJuridica)->setChecked(true);
    }
    rs.fechar();
    long endereco = 0;
    db::Recordset e = goConexao->consultar(
        QStringLiteral("SELECT PessoaEnderecoID, Logradouro, Numero, Complemento, Cep, BairroID, Telefone1 FROM "
                       "PessoaEndereco WHERE PessoaID = ? AND TipoEnderecoID = 2"),
        {qlonglong(pessoa)});
    if (!e.eof()) {
        endereco = static_cast<long>(e.campo(0).toLongLong());
        txtEndereco->setText(e.campo(1).toString());
        txtNumeroEndereco->setText(e.campo(2).toString());
        txtComplemento->setText(e.campo(3).toString());
        txtCep->setText(e.campo(4).toString());
        txtTelefone->setText(e.campo(6).toString());
        const long bairro = static_cast<long>(e.campo(5).toLongLong());
        if (bairro > 0)
            mostrarBairro(bairro, gfPegarCampoPorID(bairro, QStringLiteral("Bairro"), QStringLiteral("Descricao")));
    }
    escolherId(previa_.cabecalho().endereco.pessoaEnderecoId, endereco);
}

void frmOrcam::escolherCliente()
{
    if (ui::Combo::navegandoComSetas() || cmbCliente->indice() < 0) return;
    const long pessoa = cmbCliente->dadoSelecionado();
    escolherId(previa_.cliente.pessoaId, pessoa);
    mostrarEnderecoCliente();
    db::Recordset rs = goConexao->consultar(
        QStringLiteral(
            "SELECT VendedorID, TipoLancamentoID, CondicaoPagamentoID FROM PessoaCliente WHERE PessoaID = ?"),
        {qlonglong(pessoa)});
    if (rs.eof()) return;
    const long vendedor = static_cast<long>(rs.campo(0).toLongLong());
    const long tipo = static_cast<long>(rs.campo(1).toLongLong());
    const long condicao = static_cast<long>(rs.campo(2).toLongLong());
    rs.fechar();
    if (vendedor > 0) {
        mostrarUnico(cmbVendedor, gfPegarCampoPorID(vendedor, QStringLiteral("Pessoa"), QStringLiteral("Nome")),
                     vendedor);
        escolherId(previa_.cabecalho().vendedorId, vendedor);
    }
    if (tipo > 0)
        mostrarUnico(cmbTipoPagamento,
                     gfPegarCampoPorID(tipo, QStringLiteral("TipoLancamento"), QStringLiteral("Descricao")), tipo);
    if (condicao != 0 && previa_.modo.venda()) {
        mostrarUnico(cmbCondicao,
                     gfPegarCampoPorID(condicao, QStringLiteral("CondicaoPagamento"), QStringLiteral("Descricao")),
                     condicao);
        escolherId(previa_.cabecalho().condicaoPagamentoId, condicao);
    }
}

void frmOrcam::localizarCpfCnpj()
{
    if (!gfConsistirCampoObrigatorio(txtCpfCnpj, lblCpfCnpj, 2)) return;
    if (!gfConsistirCampoNumerico(txtCpfCnpj, lblCpfCnpj, 2)) return;
    const QString classes = previa_.modo.compra() ? QStringLiteral("4") : QStringLiteral("1,2,3,9,10,11");
    // The lookup answers in the list's tag: 0 when it found no one.
    const bool achou =
        gfLocalizarPessoaCpfCnpj(txtCpfCnpj->text().trimmed(), txtCpfCnpj, lblCpfCnpj, cmbCliente, classes);
    escolherId(previa_.cliente.pessoaId, ui::tagCampo(cmbCliente));
    if (!achou) return;
    mostrarEnderecoCliente();
}

void frmOrcam::localizarCodigo()
{
    if (!gfConsistirCampoObrigatorio(txtCodigo, lblCodigo, giNivelExperiencia)) return;
    const QString classes = previa_.modo.compra() ? QStringLiteral("4") : QStringLiteral("1,2,3,9,10,11");
    const bool achou = gfLocalizarClienteCodigo(txtCodigo->text().trimmed(), txtCodigo, lblCodigo, cmbCliente, classes);
    escolherId(previa_.cliente.pessoaId, ui::tagCampo(cmbCliente));
    if (!achou) return;
    mostrarEnderecoCliente();
}

void frmOrcam::ligarEscolhas()
{
    using pedidos::Previa;
    escolhas_.espelharTag(cmbVendedor, [](const Previa& p) { return p.cabecalho().vendedorId; });
    escolhas_.espelharTag(cmbPlanoConta, &Previa::planoContaId);
    escolhas_.espelharTag(cmbCondicao, [](const Previa& p) { return p.cabecalho().condicaoPagamentoId; });
    escolhas_.espelharTag(cmbCliente, [](const Previa& p) { return p.cliente.pessoaId; });
    escolhas_.espelharTag(txtEndereco, [](const Previa& p) { return p.cabecalho().endereco.pessoaEnderecoId; });
    escolhas_.espelharTag(cmbBairro, [](const Previa& p) { return p.cabecalho().endereco.bairroId; });
    escolhasProduto_.espelharTag(cmbProduto, &transacoes::ProdutoDocumento::produtoId);
    escolhasProduto_.espelharTag(panGrade, &transacoes::ProdutoDocumento::gradeId);
    escolhasServico_.espelharTag(cmbServico, &transacoes::ServicoDocumento::servicoId);
    escolhas_.espelharTag(cmbTecnico, [](const Previa& p) { return p.os.tecnicoId; });
    escolhas_.espelharTag(cmbObjeto, [](const Previa& p) { return p.os.tipoObjetoId; });
    escolhas_.espelharTag(cmbMarca, [](const Previa& p) { return p.os.marcaId; });
    using pedidos::EquipamentoPrevia;
    escolhasEquipamento_.espelharTag(txtEquipamentoReferencia, &EquipamentoPrevia::id);
    escolhasEquipamento_.espelharTag(cmbProdutoEquipamento, &EquipamentoPrevia::produtoId);
    escolhasEquipamento_.espelharTag(panGradeEquipamento, &EquipamentoPrevia::gradeId);
    escolhasEquipamento_.espelharTag(panNumeroSerieEquipamento, &EquipamentoPrevia::serieId);
}

void frmOrcam::mostrarEscolhas()
{
    escolhas_.mostrar(previa_);
    escolhasProduto_.mostrar(produto_);
    escolhasServico_.mostrar(servico_);
    escolhasEquipamento_.mostrar(equipamento_);
}

void frmOrcam::escolherId(long& plMembro, long plId)
{
    plMembro = plId;
    mostrarEscolhas();
}

void frmOrcam::mostrarBairro(long plBairroId, const QString& psBairro)
{
    mostrarUnico(cmbBairro, psBairro, plBairroId);
    escolherId(previa_.cabecalho().endereco.bairroId, plBairroId);
    preencherDadosBairro();
}

void frmOrcam::preencherDadosBairro()
{
    // The shared routine reads the district from its tag and answers the state in panUF's.
    gfPreencherDadosBairro(cmbBairro, panCidade, panUF);
    previa_.cabecalho().endereco.estadoId = ui::tagCampo(panUF);
}

void frmOrcam::ligarValoresProduto()
{
    using Linha = transacoes::ProdutoDocumento;
    const auto ler = [](double Linha::*membro) {
        return [membro](Linha& l, const QString& t) {
            double v = 0;
            l.*membro = gfLerNumeroBrasil(t, &v) ? v : 0;
        };
    };
    const auto obrigatorio = [](QWidget* c, QWidget* r) {
        return gfConsistirCampoObrigatorio(c, r, giNivelExperiencia)
               && gfConsistirCampoNumerico(c, r, giNivelExperiencia);
    };
    const auto venda = [this](const Linha&) { return previa_.modo.venda(); };
    auto& v = valoresProduto_;
    v.ligarTexto(panGrade, [](const Linha& l) { return pedidos::descricaoGradePrevia(l.gradeId); }, {});
    v.ligarTexto(panValorOrigem, [](const Linha& l) { return gfFormatarValor(l.valorOriginal); }, {}).quando(venda);
    // The discount shows on sales only; it is read back in every mode.
    v.ligarTexto(txtDesconto, [](const Linha& l) { return gfFormatarValor(l.descontoConcedido); }, {}).quando(venda);
    const auto numeroSeHabilitado = [](QWidget* c, QWidget* r) {
        return !c->isEnabled() || gfConsistirCampoNumericoOpcional(c, r, giNivelExperiencia);
    };
    v.ligarTexto(txtDesconto, {}, ler(&Linha::descontoConcedido)).rotulo(lblDesconto).checar(numeroSeHabilitado);
    v.ligarTexto(
         txtValorUnitario, [](const Linha& l) { return gfFormatarValorUnitario(l.valorUnitario); },
         ler(&Linha::valorUnitario))
        .rotulo(lblValorUnitario)
        .checar(obrigatorio);
    v.ligarTexto(
         txtQuantidade, [](const Linha& l) { return gfFormatarQuantidade(l.quantidade); }, ler(&Linha::quantidade))
        .rotulo(lblQuantidade)
        .checar(obrigatorio);
}

void frmOrcam::limparProduto()
{
    produto_ = {};
    for (QLineEdit* c : {txtProduto, txtQuantidade, txtValorUnitario, txtDesconto}) c->clear();
    cmbProduto->limpar();
    cmbProduto->definirTexto(QString());
    mostrarEscolhas();
    panValorOrigem->clear();
    panGrade->clear();
    panEstoque->clear();
    panEstoque->setPalette(panTotalProdutos->palette());
    btnProdutoExcluir->setEnabled(false);
}

void frmOrcam::mostrarEstoque(long plProdutoId, bool pbDeduzirReservado)
{
    calc::pintarRotuloEstoque(panEstoque, plProdutoId, gfCalcularEstoqueAtual(plProdutoId, pbDeduzirReservado));
}

void frmOrcam::escolherProduto(long plProdutoId, bool pbDeduzirReservado)
{
    lerCabecalho();
    if (!pedidos::escolherProdutoPrevia(previa_, produto_, plProdutoId, pedidos::escolhaGradeJanela())) {
        limparProduto();
        return;
    }
    mostrarEscolhas();
    txtProduto->setText(produto_.codigo);
    mostrarEstoque(plProdutoId, pbDeduzirReservado);
    // The quantity typed stays for the new product.
    valoresProduto_.mostrar(produto_, {panGrade, panValorOrigem, txtDesconto, txtValorUnitario});
    txtQuantidade->setFocus();
}

void frmOrcam::carregarProduto()
{
    const int linha = grdProduto->linha();
    if (linha <= 0 || !tabLinhas->widget(1)->isEnabled()) return;
    const long id = grdProduto->textoMatriz(linha, 0).toLong();
    for (const transacoes::ProdutoDocumento& l : previa_.documento.produtos) {
        if (l.transacaoProdutoId != id) continue;
        limparProduto();
        produto_ = l;
        produto_.valorICMS.reset();
        produto_.valorIPI.reset();
        txtProduto->setText(gfPegarCampoPorID(l.produtoId, QStringLiteral("Produto"), QStringLiteral("Codigo")));
        {
            // Showing the stored product is no new pick: its variant search must not open.
            const QSignalBlocker semEscolha(cmbProduto);
            mostrarUnico(cmbProduto,
                         gfPegarCampoPorID(l.produtoId, QStringLiteral("Produto"), QStringLiteral("Descricao")),
                         l.produtoId);
        }
        valoresProduto_.mostrar(produto_);
        mostrarEscolhas();
        mostrarEstoque(l.produtoId, false);
        btnProdutoExcluir->setEnabled(true);
        return;
    }
}

void frmOrcam::gravarProduto()
{
    ui::CursorOcupado ocupado;
    if (!gfConsistirCampoPesquisa(cmbProduto, lblProduto, giNivelExperiencia)) return;
    if (!valoresProduto_.consistir(produto_)) return;
    valoresProduto_.ler(produto_);
    if (!gfConfirmar(QStringLiteral("Confirma a gravação do Produto/Item?"))) return;
    lerCabecalho();
    comum::mostrarResultado(pedidos::gravarProdutoPrevia(previa_, produto_, permissao()), this);
    montarGridProduto();
    msMontarGridPagamento();
    mostrarTotais();
    limparProduto();
    txtProduto->setFocus();
}

void frmOrcam::excluirProduto()
{
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão do Produto/Item?"))) return;
    comum::mostrarResultado(pedidos::excluirProdutoPrevia(previa_, produto_.transacaoProdutoId, permissao()), this);
    limparProduto();
    montarGridProduto();
    msMontarGridPagamento();
    mostrarTotais();
    txtProduto->setFocus();
}

void frmOrcam::limparServico()
{
    servico_ = {};
    for (QLineEdit* c : {txtServico, txtServicoUnitario, txtServicoQuantidade}) c->clear();
    cmbServico->limpar();
    cmbServico->definirTexto(QString());
    mostrarEscolhas();
    for (QLabel* l : {panServicoUnidade, panServicoOrigem, panServicoPercentualISS, panServicoValorISS}) l->clear();
    btnServicoExcluir->setEnabled(false);
}

void frmOrcam::escolherServico(long plServicoId)
{
    lerCabecalho();
    if (!pedidos::escolherServicoPrevia(previa_, servico_, plServicoId)) {
        limparServico();
        return;
    }
    mostrarEscolhas();
    txtServico->setText(gfPegarCampoPorID(plServicoId, QStringLiteral("Servico"), QStringLiteral("Codigo")));
    panServicoOrigem->setText(gfFormatarValor(servico_.valorUnitario));
    panServicoPercentualISS->setText(gfFormatarValor(servico_.aliquotaISS));
    panServicoUnidade->setText(servico_.unidade);
    txtServicoUnitario->setText(gfFormatarValor(servico_.valorUnitario));
    txtServicoQuantidade->setFocus();
}

void frmOrcam::carregarServico()
{
    const int linha = grdServico->linha();
    if (linha <= 0 || !tabLinhas->widget(2)->isEnabled()) return;
    const long id = grdServico->textoMatriz(linha, 0).toLong();
    for (const transacoes::ServicoDocumento& s : previa_.documento.servicos) {
        if (s.transacaoServicoId != id) continue;
        limparServico();
        // The service's current rates for the client, with the line's own ISS withholding.
        escolherServico(s.servicoId);
        const bool retencao = s.retencaoISS;
        servico_.transacaoServicoId = id;
        servico_.retencaoISS = retencao;
        txtServicoUnitario->setText(gfFormatarValor(s.valorUnitario));
        txtServicoQuantidade->setText(gfFormatarValor(s.quantidade));
        panServicoValorISS->setText(gfFormatarValor(s.valorISS));
        btnServicoExcluir->setEnabled(true);
        return;
    }
}

void frmOrcam::gravarServico()
{
    ui::CursorOcupado ocupado;
    if (!gfConsistirCampoPesquisa(cmbServico, lblServico, giNivelExperiencia)) return;
    for (auto [campo, rotulo] :
         {std::pair{txtServicoUnitario, lblServicoUnitario}, std::pair{txtServicoQuantidade, lblServicoQuantidade}}) {
        if (!gfConsistirCampoObrigatorio(campo, rotulo, giNivelExperiencia)) return;
        if (!gfConsistirCampoNumerico(campo, rotulo, giNivelExperiencia)) return;
    }
    servico_.valorUnitario = numeroDigitado(txtServicoUnitario);
    servico_.quantidade = numeroDigitado(txtServicoQuantidade);
    if (!gfConfirmar(QStringLiteral("Confirma a gravação do Servico/Mão de Obras?"))) return;
    lerCabecalho();
    comum::mostrarResultado(pedidos::gravarServicoPrevia(previa_, servico_, permissao()), this);
    montarGridServico();
    msMontarGridPagamento();
    mostrarTotais();
    limparServico();
    txtServico->setFocus();
}

void frmOrcam::excluirServico()
{
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão do Serviço/Mão de Obra?"))) return;
    comum::mostrarResultado(pedidos::excluirServicoPrevia(previa_, servico_.transacaoServicoId, permissao()), this);
    limparServico();
    montarGridServico();
    msMontarGridPagamento();
    mostrarTotais();
    txtServico->setFocus();
}

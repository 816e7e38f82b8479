#include "production/telas/frmCtrBenefGerarSaida.h"

#include "calc/telas/preenchimento_telas.h"
#include "common/consultas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/parametros_janela.h"
#include "common/telas/checagens.h"
#include "common/telas/codigos.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/abas.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"
#include "production/gravacao_saidas.h"
#include "production/telas/grades_terceiros.h"

#include <QCheckBox>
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

bool confirmarSaida(const QString& pergunta)
{
    return ui::dialogos().mensagem(pergunta, ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario) == ui::Resposta::Sim;
}

// The grid rows of one kind.
void preencherGradeSaida(ui::Grade* g, const QList<ItemFaturar>& itens, bool devolucao)
{
    g->definirLinhas(int(itens.size()) + 1);
    for (int i = 0; i < itens.size(); ++i) {
        const ItemFaturar& it = itens[i];
        QStringList celulas{QString::number(it.produtoId), it.referencia,
                            devolucao ? it.descricao : it.descricao.toUpper()};
        if (devolucao) celulas << it.notaEntrada;
        celulas << gfFormatarNumeroBrasil(it.quantidade, 5)
                << (devolucao ? gfFormatarValor(it.valorUnitario) : gfFormatarNumeroBrasil(it.valorUnitario, 2))
                << gfFormatarNumeroBrasil(it.total, 2);
        for (int c = 0; c < celulas.size(); ++c) g->definirTextoMatriz(i + 1, c, celulas[c]);
        colorirLinhaTerceiros(g, i + 1);
    }
}

} // namespace

frmCtrBenefGerarSaida::frmCtrBenefGerarSaida(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmCtrBenefGerarSaida"));
    setWindowTitle(QStringLiteral("Geração da Transação de Saída"));
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    topo->addWidget(montarCliente());
    topo->addWidget(montarFinanceiro(), 1);
    topo->addWidget(montarNatureza(), 1);
    principal->addLayout(topo);
    auto* meio = new QHBoxLayout;
    meio->addWidget(montarEndereco(), 1);
    meio->addWidget(montarSaidas());
    meio->addWidget(montarTotais());
    principal->addLayout(meio);
    principal->addWidget(montarAbas(), 1);

    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnGravar, btnLimpar, btnSair}));
    ligarCampos();
}

QGroupBox* frmCtrBenefGerarSaida::montarCliente()
{
    QGridLayout* g = nullptr;
    auto* fraCliente = ui::molduraGrade("fraCliente", QStringLiteral("Cliente / Pedido"), this, g);
    panNomeCliente = ui::painel("panNomeCliente", this, {}, 260);
    panCnpjCpf = ui::painel("panCnpjCpf", this, {}, 130);
    lblDataTransacao = ui::rotulo("lblDataTransacao", QStringLiteral("Data de Emissão"), this);
    txtDataTransacao = ui::criar<ui::CaixaMascara>("txtDataTransacao", this);
    txtDataTransacao->definirMascara(QLatin1String(ui::mascara::Data));
    panPedido = ui::painel("panPedido", this, {}, 100);
    panCentroCusto = ui::painel("panCentroCusto", this);
    panCentroCusto->hide(); // keeps the order's cost centre
    g->addWidget(panNomeCliente, 0, 0, 1, 4);
    g->addWidget(panCnpjCpf, 1, 0, 1, 2);
    g->addWidget(ui::rotulo("lblPedido", QStringLiteral("Pedido"), this), 1, 2);
    g->addWidget(panPedido, 1, 3);
    g->addWidget(lblDataTransacao, 2, 0);
    g->addWidget(txtDataTransacao, 2, 1);
    return fraCliente;
}

QGroupBox* frmCtrBenefGerarSaida::montarFinanceiro()
{
    QGridLayout* g = nullptr;
    auto* fraFinanceiro = ui::molduraGrade("fraFinanceiro", QStringLiteral("Dados Financeiros"), this, g);
    lblTipoPagamento = ui::rotulo("lblTipoPagamento", QStringLiteral("Tipo de Pagto."), this);
    cmbTipoPagamento = ui::lista("cmbTipoPagamento", this);
    lblCondicoes = ui::rotulo("lblCondicoes", QStringLiteral("Condição de Pagto."), this);
    cmbCondicoes = ui::lista("cmbCondicoes", this);
    lblVendedor = ui::rotulo("lblVendedor", QStringLiteral("Vendedor"), this);
    txtVendedor = ui::caixa("txtVendedor", this, 14);
    btnRaioVendedor = ui::botao("btnRaioVendedor", QStringLiteral("..."), this);
    cmbVendedor = ui::lista("cmbVendedor", this);
    lblFrete = ui::rotulo("lblFrete", QStringLiteral("Modalidade do Frete"), this);
    cboFrete = ui::lista("cboFrete", this);
    g->addWidget(lblTipoPagamento, 0, 0);
    g->addWidget(cmbTipoPagamento, 0, 1);
    g->addWidget(lblCondicoes, 1, 0);
    g->addWidget(cmbCondicoes, 1, 1);
    g->addWidget(lblVendedor, 2, 0);
    g->addLayout(ui::linhaCampo({txtVendedor, btnRaioVendedor, cmbVendedor}), 2, 1);
    g->addWidget(lblFrete, 3, 0);
    g->addWidget(cboFrete, 3, 1);
    return fraFinanceiro;
}

QGroupBox* frmCtrBenefGerarSaida::montarNatureza()
{
    QGridLayout* g = nullptr;
    auto* fraNatureza = ui::molduraGrade("fraNatureza", QStringLiteral("Natureza de Operação / CFOP"), this, g);
    auto natureza = [&](const char* rotulo, const char* codigo, const char* raio, const char* lista,
                        const QString& texto, int linha, QLabel*& r, QLineEdit*& c, QPushButton*& b, ui::Combo*& l) {
        r = ui::rotulo(rotulo, texto, this);
        c = ui::caixa(codigo, this, 6);
        b = ui::botao(raio, QStringLiteral("..."), this);
        l = ui::lista(lista, this);
        g->addWidget(r, linha, 0);
        g->addLayout(ui::linhaCampo({c, b, l}), linha, 1);
    };
    natureza("lblNaturezaMaoObra", "txtNaturezaMaoObra", "btnRaioNaturezaMaoObra", "cmbNaturezaMaoObra",
             QStringLiteral("Mão de Obra"), 0, lblNaturezaMaoObra, txtNaturezaMaoObra, btnRaioNaturezaMaoObra,
             cmbNaturezaMaoObra);
    natureza("lblNaturezaRevenda", "txtNaturezaRevenda", "btnRaioNaturezaRevenda", "cmbNaturezaRevenda",
             QStringLiteral("Revenda"), 1, lblNaturezaRevenda, txtNaturezaRevenda, btnRaioNaturezaRevenda,
             cmbNaturezaRevenda);
    natureza("lblNaturezaDevolucao", "txtNaturezaDevolucao", "btnRaioNaturezaDevolucao", "cmbNaturezaDevolucao",
             QStringLiteral("Devolução"), 2, lblNaturezaDevolucao, txtNaturezaDevolucao, btnRaioNaturezaDevolucao,
             cmbNaturezaDevolucao);
    chkGerarTodos =
        ui::marca("chkGerarTodos", QStringLiteral("Gerar todas as transações em uma única nota fiscal."), this);
    g->addWidget(chkGerarTodos, 3, 0, 1, 2);
    return fraNatureza;
}

QGroupBox* frmCtrBenefGerarSaida::montarEndereco()
{
    QGridLayout* g = nullptr;
    auto* fraEndereco = ui::molduraGrade("fraEndereco", QStringLiteral("Endereço"), this, g);
    txtEndereco = ui::caixa("txtEndereco", this, 60);
    txtNumeroE = ui::caixa("txtNumeroE", this, 10);
    txtComplemento = ui::caixa("txtComplemento", this, 30);
    txtCep = ui::caixa("txtCep", this, 9);
    cmbBairro = ui::lista("cmbBairro", this);
    panCidade = ui::painel("panCidade", this, {}, 120);
    panUF = ui::painel("panUF", this, {}, 30);
    panDdd1 = ui::painel("panDdd1", this, {}, 30);
    txtFone1 = ui::caixa("txtFone1", this, 14);
    txtPonto = ui::caixa("txtPonto", this, 60);
    g->addWidget(ui::rotulo("lblEndereco", QStringLiteral("Endereço"), this), 0, 0);
    g->addLayout(ui::linhaCampo({txtEndereco, txtNumeroE}), 0, 1, 1, 3);
    g->addWidget(ui::rotulo("lblComplemento", QStringLiteral("Complemento"), this), 1, 0);
    g->addWidget(txtComplemento, 1, 1);
    g->addWidget(ui::rotulo("lblCep", QStringLiteral("CEP"), this), 1, 2);
    g->addWidget(txtCep, 1, 3);
    g->addWidget(ui::rotulo("lblBairro", QStringLiteral("Bairro"), this), 2, 0);
    g->addWidget(cmbBairro, 2, 1);
    g->addLayout(ui::linhaCampo({panCidade, panUF}), 2, 2, 1, 2);
    g->addWidget(ui::rotulo("lblFone1", QStringLiteral("Telefone"), this), 3, 0);
    g->addLayout(ui::linhaCampo({panDdd1, txtFone1}), 3, 1);
    g->addWidget(ui::rotulo("lblPonto", QStringLiteral("Ponto de Referência"), this), 4, 0);
    g->addWidget(txtPonto, 4, 1, 1, 3);
    return fraEndereco;
}

QGroupBox* frmCtrBenefGerarSaida::montarSaidas()
{
    QGridLayout* g = nullptr;
    auto* fraSaidas = ui::molduraGrade("fraSaidas", QStringLiteral("Transações de Saída"), this, g);
    panTransacaoMaoObra = ui::painel("panTransacaoMaoObra", this, Qt::AlignCenter, 70);
    panTransacaoRevenda = ui::painel("panTransacaoRevenda", this, Qt::AlignCenter, 70);
    panTransacaoDevolucao = ui::painel("panTransacaoDevolucao", this, Qt::AlignCenter, 70);
    panTotalServico = ui::painel("panTotalServico", this, Qt::AlignRight, 80);
    panTotalVenda = ui::painel("panTotalVenda", this, Qt::AlignRight, 80);
    panTotalRemessa = ui::painel("panTotalRemessa", this, Qt::AlignRight, 80);
    g->addWidget(ui::rotulo("lblResumo", QStringLiteral("Resumo"), this), 0, 2);
    const QString tipos[] = {QStringLiteral("Serviços/Mão de Obra"), QStringLiteral("Produtos/Revenda"),
                             QStringLiteral("Remessa/Devolução")};
    QLabel* numeros[] = {panTransacaoMaoObra, panTransacaoRevenda, panTransacaoDevolucao};
    QLabel* resumos[] = {panTotalServico, panTotalVenda, panTotalRemessa};
    for (int i = 0; i < 3; ++i) {
        g->addWidget(ui::rotulo(QStringLiteral("lblSaida%1").arg(i).toLatin1().constData(), tipos[i], this), i + 1, 0);
        g->addWidget(numeros[i], i + 1, 1);
        g->addWidget(resumos[i], i + 1, 2);
    }
    txtNumero = ui::painel("txtNumero", this, Qt::AlignCenter, 70);
    g->addWidget(ui::rotulo("lblNumero", QStringLiteral("Transação"), this), 4, 0);
    g->addWidget(txtNumero, 4, 1);
    return fraSaidas;
}

QGroupBox* frmCtrBenefGerarSaida::montarTotais()
{
    QGridLayout* g = nullptr;
    auto* fraTotais = ui::molduraGrade("fraTotais", QStringLiteral("Totais da Transação"), this, g);
    const std::pair<const char*, QString> totais[] = {{"panTotalItens", QStringLiteral("Total dos Ítens")},
                                                      {"panTotalICMS", QStringLiteral("Total do ICMS")},
                                                      {"panTotalICMSST", QStringLiteral("Total do ICMS-ST")},
                                                      {"panTotalIPI", QStringLiteral("Total do IPI")},
                                                      {"panTotalFrete", QStringLiteral("Total do Frete")},
                                                      {"panTotalServicos", QStringLiteral("Total dos Serviços")},
                                                      {"panTotalINSS", QStringLiteral("Total Retenção INSS")},
                                                      {"panTotalPisCofins", QStringLiteral("Pis, Cofins e CSSL")},
                                                      {"panTotalIRRF", QStringLiteral("Retenção IRRF")},
                                                      {"panTotalISSPagar", QStringLiteral("Total ISS à Pagar")},
                                                      {"panTotalISSRetido", QStringLiteral("Total ISS Retido")},
                                                      {"panTotalTransacao", QStringLiteral("Total Transação")},
                                                      {"panValorTotalTransacao",
                                                       QStringLiteral("Valor Total da Transação")}};
    QLabel** destinos[] = {&panTotalItens,         &panTotalICMS,     &panTotalICMSST,    &panTotalIPI,
                           &panTotalFrete,         &panTotalServicos, &panTotalINSS,      &panTotalPisCofins,
                           &panTotalIRRF,          &panTotalISSPagar, &panTotalISSRetido, &panTotalTransacao,
                           &panValorTotalTransacao};
    for (int i = 0; i < 13; ++i) {
        *destinos[i] = ui::painel(totais[i].first, this, Qt::AlignRight, 80);
        g->addWidget(ui::rotulo("lblTotal", totais[i].second, this), i % 7, (i / 7) * 2);
        g->addWidget(*destinos[i], i % 7, (i / 7) * 2 + 1);
    }
    return fraTotais;
}

// One tab per exit: its lines and its other information.
ui::Abas* frmCtrBenefGerarSaida::montarAbas()
{
    auto* abas = ui::criar<ui::Abas>("tabSaidas", this);
    auto aba = [&](const char* grade, const char* texto, const QString& titulo, const QString& rotulo, ui::Grade*& gr,
                   QPlainTextEdit*& obs) {
        auto* w = new QWidget(abas);
        auto* v = new QVBoxLayout(w);
        gr = ui::criar<ui::Grade>(grade, w);
        gr->setMinimumHeight(90);
        v->addWidget(gr, 1);
        v->addWidget(ui::rotulo("lblOutros", rotulo, w));
        obs = ui::criar<QPlainTextEdit>(texto, w);
        obs->setMaximumHeight(44);
        v->addWidget(obs);
        abas->addTab(w, titulo);
    };
    aba("grdProdutoFaturar", "txtOutrosMaoObra", QStringLiteral("Serviços/Mão de Obra"),
        QStringLiteral("Outras Informações de Mão de Obra (Pressione F2 para consultar o cadastro de observações)"),
        grdProdutoFaturar, txtOutrosMaoObra);
    aba("grdVendas", "txtOutrosRevenda", QStringLiteral("Produtos/Revenda"),
        QStringLiteral("Outras Informações Revenda (Pressione F2 para consultar o cadastro de observações)"), grdVendas,
        txtOutrosRevenda);
    aba("grdProdutoRemessa", "txtOutrosDevolucao", QStringLiteral("Remessa/Devolução"),
        QStringLiteral("Outras Informações Devolução (Pressione F2 para consultar o cadastro de observações)"),
        grdProdutoRemessa, txtOutrosDevolucao);
    return abas;
}

void frmCtrBenefGerarSaida::ligarCampos()
{
    naturezas_ = {{lblNaturezaMaoObra, txtNaturezaMaoObra, btnRaioNaturezaMaoObra, cmbNaturezaMaoObra, txtOutrosMaoObra,
                   1},
                  {lblNaturezaRevenda, txtNaturezaRevenda, btnRaioNaturezaRevenda, cmbNaturezaRevenda, txtOutrosRevenda,
                   1},
                  {lblNaturezaDevolucao, txtNaturezaDevolucao, btnRaioNaturezaDevolucao, cmbNaturezaDevolucao,
                   txtOutrosDevolucao, 4}};
    for (const CampoNatureza& n : naturezas_) ligarNatureza(n);

    for (QWidget* w : std::initializer_list<QWidget*>{txtDataTransacao, txtVendedor})
        ui::aoFocar(w, [w] { gfSelecionarTexto(w); });
    ui::enterPressiona(txtVendedor, btnRaioVendedor);
    connect(btnRaioVendedor, &QPushButton::clicked, this, [this] {
        if (!gfConsistirCampoObrigatorio(txtVendedor, lblVendedor, giNivelExperiencia)) return;
        if (!gfConsistirCampoNumericoOpcional(txtVendedor, lblVendedor, giNivelExperiencia)) return;
        if (gfLocalizarPessoaCpfCnpj(txtVendedor->text(), txtVendedor, lblVendedor, cmbVendedor, QStringLiteral("2")))
            ui::enviarTab();
    });
    connect(cmbVendedor, &ui::Combo::abrindoLista, this, [this] {
        txtVendedor->clear();
        gfMontarComboPessoa(cmbVendedor, lblVendedor, QStringLiteral("2"), true, false, false);
    });
    cmbVendedor->definirEnterClica(true);
    connect(cmbVendedor, &ui::Combo::clique, this, [this] {
        cmbVendedor->definirTag(0L);
        if (ui::Combo::navegandoComSetas() || cmbVendedor->indice() < 0) return;
        cmbVendedor->definirTag(cmbVendedor->dadoSelecionado());
        txtVendedor->setText(gfPegarCpfCnpjPessoa(cmbVendedor->dadoSelecionado()));
        if (cmbVendedor->hasFocus()) ui::enviarTab();
    });
    connect(cmbTipoPagamento, &ui::Combo::abrindoLista, this, [this] {
        cmbCondicoes->limpar();
        cmbCondicoes->definirTexto(QString());
        cmbCondicoes->definirTag(0L);
        gfMontarComboFixa(cmbTipoPagamento, lblTipoPagamento, QStringLiteral("TipoLancamento"),
                          QStringLiteral("TipoLancamentoID"), QStringLiteral("Descricao"), false, QString(), false);
    });
    connect(cmbCondicoes, &ui::Combo::abrindoLista, this, [this] {
        if (cmbTipoPagamento->indice() >= 0)
            gfMontarComboCondicaoPagamento(cmbCondicoes, lblCondicoes, cmbTipoPagamento->dadoSelecionado(), true);
    });
    cmbCondicoes->definirEnterClica(true);
    connect(cmbCondicoes, &ui::Combo::clique, this, [this] {
        cmbCondicoes->definirTag(0L);
        if (ui::Combo::navegandoComSetas() || cmbCondicoes->indice() < 0) return;
        cmbCondicoes->definirTag(cmbCondicoes->dadoSelecionado());
        if (cmbCondicoes->hasFocus()) ui::enviarTab();
    });
    connect(cboFrete, &ui::Combo::abrindoLista, this, [this] {
        gfMontarComboFixa(cboFrete, lblFrete, QStringLiteral("ModalidadeFrete"), QStringLiteral("ModalidadeFreteID"),
                          QStringLiteral("ModalidadeFreteID"), false, QStringLiteral("Descricao"), true);
    });
    connect(btnGravar, &QPushButton::clicked, this, &frmCtrBenefGerarSaida::gravar);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        cmbTipoPagamento->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmCtrBenefGerarSaida::ligarNatureza(const CampoNatureza& n)
{
    ui::aoFocar(n.codigo, [c = n.codigo] { gfSelecionarTexto(c); });
    ui::enterPressiona(n.codigo, n.raio);
    connect(n.raio, &QPushButton::clicked, this, [this, n] { buscarNatureza(n); });
    connect(n.lista, &ui::Combo::abrindoLista, this, [n] { gfMontarComboNatureza(n.lista, n.rotulo, 2, n.tipo); });
    n.lista->definirEnterClica(true);
    connect(n.lista, &ui::Combo::clique, this, [this, n] { escolherNatureza(n); });
}

void frmCtrBenefGerarSaida::aoCarregar()
{
    permissao_ = comum::permissaoDoChamador();
    gfCentralizarFormulario(this);
    clienteId_ = glParametro2;
    centroCustoId_ = glParametro3;
    panCnpjCpf->setText(gsParametro2);
    panNomeCliente->setText(gsParametro3);
    ui::definirTag(panNomeCliente, clienteId_);
    panPedido->setText(gsParametro4);
    ui::definirTag(panCentroCusto, centroCustoId_);
    msMontarEnderecoCliente();
    msConfigurarGridProdutoFaturar();
    msConfigurarGridProdutoVenda();
    msConfigurarGridProdutoRemessa();
    apontamentos_ = listaDeApontamentos(gsParametro1);
    msMontarGridServicos();
    msMontarGridVendas();
    msMontarGridRemessa();
    msLimpar();
    btnGravar->setEnabled(true);
    gfPegarEstadoUnidade(ufUnidade_, estadoUnidade_);
}

void frmCtrBenefGerarSaida::msMontarEnderecoCliente()
{
    for (QLineEdit* c : {txtEndereco, txtNumeroE, txtComplemento, txtCep, txtFone1, txtPonto}) c->clear();
    for (QLabel* p : {panCidade, panUF, panDdd1}) {
        p->clear();
        ui::definirTag(p, 0L);
    }
    cmbBairro->limpar();
    cmbBairro->definirTexto(QString());
    ui::definirTag(cmbBairro, 0L);
    gfPreencherEnderecoComercial(panNomeCliente, txtEndereco, txtNumeroE, txtComplemento, txtCep, cmbBairro, panCidade,
                                 panUF, panDdd1, txtFone1);
}

void frmCtrBenefGerarSaida::msConfigurarGridProdutoFaturar()
{
    prepararGradeTerceiros(grdProdutoFaturar, {{"", 0},
                                               {"Referência", 1700},
                                               {"Produtos/Serviço a Faturar", 6050},
                                               {"Quantidade", 1200, Qt::AlignCenter},
                                               {"Vr. Unitário", 1200, Qt::AlignRight},
                                               {"Valor Total", 1200, Qt::AlignRight}});
}

void frmCtrBenefGerarSaida::msConfigurarGridProdutoVenda()
{
    prepararGradeTerceiros(grdVendas, {{"", 0},
                                       {"Referência", 1700},
                                       {"Produto", 6050},
                                       {"Quantidade", 1200, Qt::AlignCenter},
                                       {"Vr. Unitário", 1200, Qt::AlignRight},
                                       {"Valor Total", 1200, Qt::AlignRight}});
}

void frmCtrBenefGerarSaida::msConfigurarGridProdutoRemessa()
{
    prepararGradeTerceiros(grdProdutoRemessa, {{"", 0},
                                               {"Referência", 1700},
                                               {"Produtos a Devolver", 4850},
                                               {"NF Entrada", 1200, Qt::AlignCenter},
                                               {"Quantidade", 1200, Qt::AlignCenter},
                                               {"Vr. Unitário", 1200, Qt::AlignRight},
                                               {"Valor Total", 1200, Qt::AlignRight}});
}

// Each summary is what the billing will write: its own lines, rounded one by one, not the grid's
// grouped rows.
void frmCtrBenefGerarSaida::msMontarGridServicos()
{
    const QList<ItemFaturar> itens = itensMaoObra(apontamentos_);
    preencherGradeSaida(grdProdutoFaturar, itens, false);
    panTotalServico->setText(gfFormatarNumeroBrasil(totalFaturado(itens, false), 2));
}

void frmCtrBenefGerarSaida::msMontarGridVendas()
{
    const QList<ItemFaturar> itens = itensRevenda(apontamentos_);
    preencherGradeSaida(grdVendas, agruparParaGrade(itens), false);
    panTotalVenda->setText(gfFormatarNumeroBrasil(totalFaturado(itens, false), 2));
}

void frmCtrBenefGerarSaida::msMontarGridRemessa()
{
    const QList<ItemFaturar> itens = itensDevolucao(apontamentos_);
    preencherGradeSaida(grdProdutoRemessa, agruparParaGrade(itens), true);
    panTotalRemessa->setText(gfFormatarNumeroBrasil(totalFaturado(itens, true), 2));
}

void frmCtrBenefGerarSaida::msLimpar()
{
    ui::CursorOcupado ocupado;
    txtDataTransacao->definirTexto(gdtDataTrabalho.toString(QStringLiteral("dd/MM/yyyy")));
    // Refilled with the types that start with its text: a type chosen stays chosen.
    gfMontarComboPesquisa(cmbTipoPagamento, lblTipoPagamento, QStringLiteral("TipoLancamento"),
                          QStringLiteral("TipoLancamentoID"), QStringLiteral("Descricao"), QString(), false, false);
    if (cmbTipoPagamento->count() > 0) cmbTipoPagamento->definirIndice(0);
    cmbCondicoes->limpar();
    cmbCondicoes->definirTexto(QString());
    cmbCondicoes->definirTag(0L);
    txtVendedor->clear();
    cmbVendedor->limpar();
    cmbVendedor->definirTexto(QString());
    cmbVendedor->definirTag(0L);
    for (QLabel* p : {panTransacaoMaoObra, panTransacaoRevenda, panTransacaoDevolucao, txtNumero}) p->clear();
    for (const CampoNatureza& n : naturezas_) {
        n.codigo->clear();
        n.lista->limpar();
        n.lista->definirTexto(QString());
        n.lista->definirTag(0L);
        n.observacao->clear();
    }
    chkGerarTodos->setChecked(false);
    cboFrete->limpar();
    cboFrete->definirTag(0L);
}

void frmCtrBenefGerarSaida::acrescentarObservacao(const CampoNatureza& n, long plNatureza)
{
    const QString obs = gfPegarObservacaoNatureza(plNatureza);
    if (obs.isEmpty()) return;
    const QString atual = n.observacao->toPlainText();
    n.observacao->setPlainText(atual.isEmpty() ? obs : atual + QStringLiteral("\r\n\r\n") + obs);
}

void frmCtrBenefGerarSaida::buscarNatureza(const CampoNatureza& n)
{
    if (!gfConsistirCampoObrigatorio(n.codigo, n.rotulo, giNivelExperiencia)) return;
    if (!gfConsistirCampoNumericoOpcional(n.codigo, n.rotulo, giNivelExperiencia)) return;
    double basePIS = 0, baseCOFINS = 0;
    gfBuscarNaturezaCodigo(n.codigo, n.rotulo, n.lista, 2, basePIS, baseCOFINS);
    const long id = n.lista->tag().toLong();
    if (id <= 0) return;
    acrescentarObservacao(n, id);
    focusNextChild();
    focusNextChild();
}

void frmCtrBenefGerarSaida::escolherNatureza(const CampoNatureza& n)
{
    n.lista->definirTag(0L);
    if (ui::Combo::navegandoComSetas() || n.lista->indice() < 0) return;
    const long id = n.lista->dadoSelecionado();
    n.lista->definirTag(id);
    gfPreencherCodigoPorID(n.codigo, id, QStringLiteral("Natureza"));
    acrescentarObservacao(n, id);
    if (n.lista->hasFocus()) ui::enviarTab();
}

bool frmCtrBenefGerarSaida::conferirCfop(const CampoNatureza& n)
{
    const QString cfop = gfExtrairNumeros(n.codigo->text());
    const QChar d = cfop.isEmpty() ? QChar() : cfop.at(0);
    const long estadoCliente = ui::tag(panUF).toLong();
    bool diverge = false;
    if (d == QLatin1Char('5') || d == QLatin1Char('1'))
        diverge = estadoCliente != estadoUnidade_;
    else if (d == QLatin1Char('6') || d == QLatin1Char('2'))
        diverge = estadoCliente == estadoUnidade_;
    else if (d == QLatin1Char('7') || d == QLatin1Char('3'))
        diverge = panUF->text().toUpper() != QLatin1String("EX");
    if (!diverge) return true;
    ui::definirCorRotulo(n.rotulo, kCorFalhaCampo);
    return confirmarSaida(QStringLiteral("Atenção:\nNatureza de Operação/CFOP não confere com a UF do "
                                         "destino/origem.\nDeseja continuar mesmo assim?"));
}

bool frmCtrBenefGerarSaida::consistir()
{
    const int nivel = giNivelExperiencia;
    if (!gfConsistirCampoData(txtDataTransacao, lblDataTransacao, nivel)) return false;
    if (!gfConsistirCampoPesquisa(cmbVendedor, lblVendedor, nivel)) return false;
    if (cmbTipoPagamento->indice() < 0)
        return gfMarcarFalhaCampo(cmbTipoPagamento, lblTipoPagamento, nivel,
                                  QStringLiteral("O campo ") + lblTipoPagamento->text()
                                      + QStringLiteral(" deve ser selecionado."),
                                  true);
    gfMarcarCampoCorreto(lblTipoPagamento);
    if (cmbCondicoes->isEnabled() && !gfConsistirCampoPesquisa(cmbCondicoes, lblCondicoes, nivel)) return false;
    for (const CampoNatureza& n : naturezas_) {
        if (!gfConsistirCampoPesquisa(n.lista, n.rotulo, nivel)) return false;
        if (!conferirCfop(n)) return false;
        gfMarcarCampoCorreto(n.rotulo);
    }
    return gfConsistirCampoLista(cboFrete, lblFrete, nivel);
}

void frmCtrBenefGerarSaida::gravar()
{
    ui::CursorOcupado ocupado;
    if (!consistir()) return;
    if (!confirmarSaida(QStringLiteral("Confirma a gravação ?"))) return;
    msInserir();
    btnGravar->setEnabled(false);
}

void frmCtrBenefGerarSaida::msInserir()
{
    FaturamentoSaidas f;
    f.apontamentos = apontamentos_;
    f.clienteId = clienteId_;
    f.centroCustoId = centroCustoId_;
    f.numeroPedido = panPedido->text();
    f.emissao = QDate::fromString(txtDataTransacao->texto(), QStringLiteral("dd/MM/yyyy"));
    f.tipoLancamentoId = cmbTipoPagamento->dadoSelecionado();
    f.condicaoPagamentoId = cmbCondicoes->tag().toLong();
    f.vendedorId = cmbVendedor->tag().toLong();
    f.modalidadeFreteId = cboFrete->dadoSelecionado();
    transacoes::EnderecoDocumento& e = f.endereco;
    e.pessoaEnderecoId = ui::tag(txtEndereco).toLong();
    e.logradouro = txtEndereco->text().trimmed();
    e.numero = txtNumeroE->text().trimmed();
    e.complemento = txtComplemento->text().trimmed();
    e.cep = txtCep->text().trimmed();
    e.bairroId = ui::tag(cmbBairro).toLong();
    e.cidadeId = ui::tag(panCidade).toLong();
    e.estadoId = ui::tag(panUF).toLong();
    e.uf = panUF->text().trimmed();
    e.ddd = panDdd1->text().trimmed();
    e.telefone = txtFone1->text().trimmed();
    e.pontoReferencia = txtPonto->text().trimmed();
    f.naturezaMaoObra = cmbNaturezaMaoObra->tag().toLong();
    f.naturezaRevenda = cmbNaturezaRevenda->tag().toLong();
    f.naturezaDevolucao = cmbNaturezaDevolucao->tag().toLong();
    f.obsMaoObra = txtOutrosMaoObra->toPlainText();
    f.obsRevenda = txtOutrosRevenda->toPlainText();
    f.obsDevolucao = txtOutrosDevolucao->toPlainText();
    f.notaUnica = chkGerarTodos->isChecked();
    const ResultadoSaidas r = gerarSaidas(f, permissao_);
    auto numero = [](long t) { return t > 0 ? QString::number(t) : QString(); };
    panTransacaoMaoObra->setText(numero(r.maoObra));
    panTransacaoRevenda->setText(numero(r.revenda));
    panTransacaoDevolucao->setText(numero(r.devolucao));
    const long ultima = r.devolucao > 0 ? r.devolucao : r.revenda > 0 ? r.revenda : r.maoObra;
    txtNumero->setText(numero(ultima));
    if (ultima > 0) mostrarTotais(ultima);
    comum::mostrarResultado(r, this);
}

void frmCtrBenefGerarSaida::mostrarTotais(long plTransacao)
{
    const TotaisSaida t = totaisDaSaida(plTransacao);
    const std::pair<QLabel*, double> valores[] =
        {{panTotalItens, t.produtos},    {panTotalICMS, t.icms},           {panTotalIPI, t.ipi},
         {panTotalServicos, t.servicos}, {panTotalINSS, t.inss},           {panTotalPisCofins, t.pisCofins},
         {panTotalIRRF, t.irrf},         {panTotalISSPagar, t.issPagar},   {panTotalISSRetido, t.issRetido},
         {panTotalTransacao, t.total},   {panValorTotalTransacao, t.total}};
    for (const auto& [p, v] : valores) p->setText(gfFormatarNumeroBrasil(v, 2));
}

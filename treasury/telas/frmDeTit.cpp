#include "treasury/telas/frmDeTit.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/parametros_janela.h"
#include "common/rodape.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teclado.h"
#include "treasury/telas/frmDeRec.h"
#include "treasury/telas/pesquisas_desconto.h"
#include "treasury/telas/rpt_desconto.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace tesouraria;
using contas::telas::caixaData;
using contas::telas::caixaValor;
using contas::telas::comboPesquisa;
using contas::telas::dataDe;
using contas::telas::esvaziar;
using contas::telas::valorDe;

namespace {

// A titled frame that takes a layout of its own.
QGroupBox* quadroDesconto(const char* nome, const QString& titulo, QWidget* pai)
{
    auto* q = new QGroupBox(titulo, pai);
    q->setObjectName(QLatin1String(nome));
    return q;
}

const QString ksValorZero = QStringLiteral("0,00");

QLabel* quadroComPainel(QGridLayout* g, int coluna, const char* moldura, const QString& titulo, const char* nome,
                        QWidget* pai)
{
    QGroupBox* q = ui::moldura(moldura, titulo, pai);
    QLabel* p = ui::empilhar(ui::painel(nome, q, Qt::AlignRight | Qt::AlignVCenter, 110));
    g->addWidget(q, 0, coluna);
    return p;
}

} // namespace

frmDeTit::frmDeTit(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmDeTit"));
    setWindowTitle(QStringLiteral("Desconto de Cheques e Titulos"));
    auto* principal = new QVBoxLayout(this);

    auto* topo = new QGridLayout;
    lblNumero = ui::rotulo("lblNumero", QStringLiteral("Transação"), this);
    txtNumero = ui::caixa("txtNumero", this, 10);
    bntRaioNumero = ui::botao("bntRaioNumero", QStringLiteral("..."), this);
    btnBinoculoNumero = ui::botao("btnBinoculoNumero", QStringLiteral("Pesquisar"), this);
    lblDataTransacao = ui::rotulo("lblDataTransacao", QStringLiteral("Data da Negociação"), this);
    txtDataTransacao = caixaData("txtDataTransacao", this);
    lblCusto = ui::rotulo("lblCusto", QStringLiteral("C. Custo"), this);
    cmbCusto = ui::lista("cmbCusto", this);
    topo->addWidget(lblNumero, 0, 0);
    topo->addLayout(ui::linhaCampo({txtNumero, bntRaioNumero, btnBinoculoNumero}), 0, 1);
    topo->addWidget(lblDataTransacao, 0, 2);
    topo->addWidget(txtDataTransacao, 0, 3);
    topo->addWidget(lblCusto, 0, 4);
    topo->addWidget(cmbCusto, 0, 5);
    topo->setColumnStretch(5, 1);
    principal->addLayout(topo);

    auto* meio = new QHBoxLayout;
    fraComprador = quadroDesconto("fraComprador", QStringLiteral("Comprador"), this);
    contas::telas::RegrasPessoa regras;
    regras.classesLista = [] { return QStringLiteral("1,2,3,4,6,7"); };
    regras.incluirEmpresa = true;
    regras.classesLocalizar = [] { return QStringLiteral("1,4,6"); };
    regras.aoEscolher = [] { ui::enviarTab(); };
    regras.aoLocalizar = [] { ui::enviarTab(); };
    comprador = contas::telas::criarCampoPessoa(fraComprador, QStringLiteral("Comprador"), regras);
    comprador.lblCliente->hide(); // the frame's title says it
    btnBuscarCliente = ui::botao("btnBuscarCliente", QStringLiteral("Cadastro"), fraComprador);
    auto* lc = new QHBoxLayout(fraComprador);
    lc->addWidget(comprador.txtCliente);
    lc->addWidget(comprador.btnRaioCliente);
    lc->addWidget(comprador.cmbCliente, 1);
    lc->addWidget(btnBuscarCliente);
    meio->addWidget(fraComprador, 3);
    fraPlano = quadroDesconto("fraPlano", QStringLiteral("Plano de Contas"), this);
    lblPlano = ui::rotulo("lblPlano", QStringLiteral("Conta"), fraPlano);
    cmbPlano = comboPesquisa("cmbPlano", fraPlano);
    btnBuscarPlano = ui::botao("btnBuscarPlano", QStringLiteral("..."), fraPlano);
    auto* lp = new QHBoxLayout(fraPlano);
    lp->addWidget(lblPlano);
    lp->addWidget(cmbPlano, 1);
    lp->addWidget(btnBuscarPlano);
    meio->addWidget(fraPlano, 2);
    principal->addLayout(meio);

    fraTitulos = quadroDesconto("fraTitulos", QStringLiteral("Títulos"), this);
    auto* lt = new QVBoxLayout(fraTitulos);
    gridTitulos = ui::criar<ui::Grade>("gridTitulos", fraTitulos);
    gridTitulos->definirSelecaoPorLinha(true);
    lt->addWidget(gridTitulos, 1);
    btnGravarTitulo = ui::botao("btnGravarTitulo", QStringLiteral("Adicionar"), fraTitulos);
    btnExcluirTitulo = ui::botao("btnExcluirTitulo", QStringLiteral("Remover"), fraTitulos);
    auto* bt = ui::linhaBotoes({btnGravarTitulo, btnExcluirTitulo});
    lt->addLayout(bt);
    principal->addWidget(fraTitulos, 1);

    chkBaixa =
        ui::marca("chkBaixa",
                  QStringLiteral("Baixar os títulos automaticamente com a mesma Data e Valor do Vencimento"), this);
    principal->addWidget(chkBaixa);

    auto* valores = new QGridLayout;
    QGroupBox* fraDesconto = quadroDesconto("fraDesconto", QStringLiteral("Descontos s/ Títulos"), this);
    lblValorDesconto = ui::rotulo("lblValorDesconto", QStringLiteral("Valor"), fraDesconto);
    txtValorDesconto = caixaValor("txtValorDesconto", fraDesconto);
    auto* ld = new QHBoxLayout(fraDesconto);
    ld->addWidget(lblValorDesconto);
    ld->addWidget(txtValorDesconto);
    valores->addWidget(fraDesconto, 0, 0);
    QGroupBox* fraTotal = quadroDesconto("fraTotal", QString(), this);
    lblTitulosNegociados = ui::rotulo("lblTitulosNegociados", QStringLiteral("Títulos Negociados"), fraTotal);
    panTitulosNegociados = ui::painel("panTitulosNegociados", fraTotal, Qt::AlignRight | Qt::AlignVCenter, 110);
    auto* lto = new QHBoxLayout(fraTotal);
    lto->addWidget(lblTitulosNegociados);
    lto->addWidget(panTitulosNegociados);
    valores->addWidget(fraTotal, 0, 1);
    panValorLiquido =
        quadroComPainel(valores, 2, "fraLiquido", QStringLiteral("Valor Liquido a Creditar"), "panValorLiquido", this);
    lblMediaJuros =
        quadroComPainel(valores, 3, "fraMediaJuros", QStringLiteral("Média Taxa Juros"), "lblMediaJuros", this);
    lblDias = quadroComPainel(valores, 4, "fraMediaDias", QStringLiteral("Média Dias"), "lblDias", this);
    principal->addLayout(valores);

    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnReceber = ui::botao("btnReceber", QStringLiteral("&Receber"), this);
    btnImprimir = ui::botao("btnImprimir", QStringLiteral("&Imprimir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnGravar, btnExcluir, btnReceber, btnImprimir, btnLimpar, btnSair}));

    ui::enterPressiona(txtNumero, bntRaioNumero);
    for (QWidget* w : std::initializer_list<QWidget*>{txtDataTransacao, txtValorDesconto, cmbCusto})
        ui::enterPressiona(w, btnGravar);
    for (QWidget* w : std::initializer_list<QWidget*>{txtNumero, txtDataTransacao, txtValorDesconto})
        ui::selecionarAoFocar(w);
    ui::aoTeclar(cmbCusto, [this](int&, Qt::KeyboardModifiers) {
        const long escolhido = cmbCusto->dadoSelecionado();
        listarCentros();
        gfPosicionarCombo(cmbCusto, escolhido);
    });
    connect(cmbPlano, &ui::Combo::abrindoLista, this, [this] { gfMontarComboPlanoConta(cmbPlano, lblPlano, 2); });
    connect(cmbPlano, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbPlano->indice() < 0) return;
        cmbPlano->definirTag(cmbPlano->dadoSelecionado());
        ui::enviarTab();
        ui::enviarTab();
    });
    connect(btnBuscarCliente, &QPushButton::clicked, this,
            [] { comum::abrirJanela(QStringLiteral("frmcli"), {.gsParametro1 = QStringLiteral("CAD")}); });
    connect(bntRaioNumero, &QPushButton::clicked, this, [this] { carregarPeloNumero(); });
    connect(btnBinoculoNumero, &QPushButton::clicked, this, [this] { pesquisarOperacao(); });
    connect(btnGravarTitulo, &QPushButton::clicked, this, [this] { adicionarTitulo(); });
    connect(gridTitulos, &ui::Grade::cliqueDuplo, this, [this] {
        if (gridTitulos->linhas() > 1) btnExcluirTitulo->setEnabled(true);
    });
    connect(btnExcluirTitulo, &QPushButton::clicked, this, [this] { excluirTitulo(); });
    connect(btnGravar, &QPushButton::clicked, this, [this] { gravar(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { excluir(); });
    connect(btnReceber, &QPushButton::clicked, this, [this] { receber(); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { imprimir(); });
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        ui::focarSePuder(txtNumero);
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

qint16 frmDeTit::permissao() const { return qint16(tag().toInt()); }

void frmDeTit::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

void frmDeTit::listarCentros()
{
    gfMontarComboFixa(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                      QStringLiteral("Codigo"), false, {}, false);
}

void frmDeTit::msConfigurarGridTitulos()
{
    gridTitulos->definirColunas(7);
    gridTitulos->definirLinhas(1);
    const std::pair<const char*, int> colunas[] =
        {{"", 0},       {"Título", 900},         {"Cnpj/Cpf", 1400}, {"Valor Título", 1200}, {"Vencimento", 1200},
         {"Dias", 550}, {"Cliente/Sacado", 3700}};
    for (int c = 0; c < 7; ++c) {
        gridTitulos->definirTextoMatriz(0, c, QString::fromUtf8(colunas[c].first));
        gridTitulos->definirLarguraColuna(c, colunas[c].second);
    }
    gridTitulos->definirAlinhamentoCelula(0, 3, Qt::AlignRight | Qt::AlignVCenter);
    gridTitulos->definirAlinhamentoColuna(3, Qt::AlignRight | Qt::AlignVCenter);
    gridTitulos->definirNegritoLinha(0, true);
    titulos_.clear();
}

void frmDeTit::msLimpar()
{
    listarCentros();
    if (cmbCusto->quantidade() > 0) cmbCusto->definirIndice(0);
    txtNumero->clear();
    operacao_ = {};
    txtDataTransacao->definirTexto(gfFormatarDataMascara(gdtDataTrabalho));
    contas::telas::limparPessoa(comprador);
    esvaziar(cmbPlano);
    msConfigurarGridTitulos();
    chkBaixa->setChecked(false);
    lblMediaJuros->setText(QStringLiteral("0,00%"));
    lblDias->setText(QStringLiteral("0 dias"));
    panTitulosNegociados->setText(ksValorZero);
    panValorLiquido->setText(ksValorZero);
    txtValorDesconto->definirTexto(QString());
    btnExcluirTitulo->setEnabled(false);
    btnExcluir->setEnabled(false);
    btnImprimir->setEnabled(false);
    btnReceber->setEnabled(false);
    btnGravar->setEnabled(true);
}

void frmDeTit::acrescentarLinha(const TituloDescontado& t)
{
    const int n = gridTitulos->linhas();
    gridTitulos->definirLinhas(n + 1);
    const QStringList celulas{QString::number(t.lancamentoId),
                              t.numeroDocumento,
                              t.cpfCnpj,
                              gfFormatarValor(t.valor),
                              gfFormatarDataMascara(t.vencimento, true),
                              QString::number(t.dias),
                              t.nome};
    for (int c = 0; c < celulas.size(); ++c) gridTitulos->definirTextoMatriz(n, c, celulas[c]);
    titulos_.append(t);
}

bool frmDeTit::mfConsistirTituloDuplicatado(long plLancamentoId) const
{
    for (const TituloDescontado& t : titulos_)
        if (t.lancamentoId == plLancamentoId) return true;
    return false;
}

void frmDeTit::adicionarTitulo()
{
    const long escolhido = gfEscolherTituloPrevisto();
    if (escolhido <= 0) return;
    if (mfConsistirTituloDuplicatado(escolhido)) {
        gfMostrarMensagemRodape(ksTituloJaRelacionado);
        if (giNivelExperiencia == 1)
            ui::dialogos().mensagem(ksTituloJaRelacionado, ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
        return;
    }
    int encontrados = 0;
    const auto t = gfLerTituloParaDesconto(escolhido, dataDe(txtDataTransacao), &encontrados);
    if (encontrados > 1) {
        ui::dialogos().mensagem(ksMaisDeUmTitulo, ui::Botoes::Ok, ui::Icone::Critico, gsUsuario);
        return;
    }
    if (!t) return;
    acrescentarLinha(*t);
    msCalculaTotais();
    mfCalculaMediaJuros();
    mfCalculaMediaDias();
    btnExcluirTitulo->setEnabled(false);
}

void frmDeTit::excluirTitulo()
{
    const int linha = gridTitulos->linha();
    if (linha < 1 || linha >= gridTitulos->linhas()) return;
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão deste título?"))) return;
    if (gridTitulos->linhas() == 2) {
        msConfigurarGridTitulos();
    } else {
        gridTitulos->removerLinha(linha);
        titulos_.removeAt(linha - 1);
    }
    msCalculaTotais();
    mfCalculaMediaJuros();
    mfCalculaMediaDias();
    btnExcluirTitulo->setEnabled(false);
}

double frmDeTit::total() const
{
    double soma = 0;
    for (const TituloDescontado& t : titulos_) soma += t.valor;
    return gfArredondar(soma, 2);
}

double frmDeTit::desconto() const { return valorDe(txtValorDesconto); }

void frmDeTit::msCalculaTotais()
{
    if (txtValorDesconto->texto().trimmed().isEmpty()) txtValorDesconto->definirTexto(ksValorZero);
    panTitulosNegociados->setText(gfFormatarValor(total()));
    panValorLiquido->setText(gfFormatarValor(gfArredondar(total() - desconto(), 2)));
}

void frmDeTit::mfCalculaMediaJuros()
{
    if (const auto taxa = gfMediaTaxaJuros(total(), desconto())) lblMediaJuros->setText(gfTextoTaxaJuros(*taxa));
}

void frmDeTit::mfCalculaMediaDias()
{
    QList<int> dias;
    for (const TituloDescontado& t : titulos_) dias << t.dias;
    if (const auto media = gfMediaDias(dias)) lblDias->setText(gfTextoMediaDias(*media));
}

void frmDeTit::mfRecalculaDias()
{
    const QDate negociacao = dataDe(txtDataTransacao);
    for (int i = 0; i < titulos_.size(); ++i) {
        titulos_[i].dias = gfDiasAteVencimento(negociacao, titulos_[i].vencimento);
        gridTitulos->definirTextoMatriz(i + 1, 5, QString::number(titulos_[i].dias));
    }
}

bool frmDeTit::mfConsistirDesconto()
{
    const int n = giNivelExperiencia;
    if (!gfConsistirCampoData(txtDataTransacao, lblDataTransacao, n)) return false;
    if (!gfConsistirCampoPesquisa(comprador.cmbCliente, fraComprador, n, btnBuscarCliente)) return false;
    if (!gfConsistirCampoPesquisa(cmbPlano, lblPlano, n)) return false;
    if (panTitulosNegociados->text() == ksValorZero) {
        ui::definirCorRotulo(lblTitulosNegociados, Qt::red);
        ui::dialogos().beep();
        gfMostrarMensagemRodape(ksTotalNegociadoVazio);
        if (n == 1) ui::dialogos().mensagem(ksTotalNegociadoVazio, ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
        return false;
    }
    ui::definirCorRotulo(lblTitulosNegociados, Qt::blue);
    if (!gfConsistirCampoObrigatorio(txtValorDesconto, lblValorDesconto, n)
        || !gfConsistirCampoNumericoOpcional(txtValorDesconto, lblValorDesconto, n))
        return false;
    msCalculaTotais();
    mfCalculaMediaJuros();
    mfRecalculaDias();
    mfCalculaMediaDias();
    return true;
}

OperacaoDesconto frmDeTit::lerTela() const
{
    OperacaoDesconto op = operacao_;
    op.data = dataDe(txtDataTransacao);
    op.compradorId = contas::telas::pessoaEscolhida(comprador);
    op.centroCustoId = cmbCusto->dadoSelecionado();
    op.planoContaId = cmbPlano->tag().toLong();
    op.baixaAutomatica = chkBaixa->isChecked();
    op.desconto = desconto();
    op.titulos = titulos_;
    return op;
}

void frmDeTit::gravar()
{
    ui::CursorOcupado ocupado;
    if (!mfConsistirDesconto()) return;
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    OperacaoDesconto op = lerTela();
    if (op.centroCustoId <= 0) {
        comum::mostrarResultado(comum::Resultado::falha(comum::kErroGravacao), this);
        return;
    }
    const comum::Resultado r = gfGravarOperacaoDesconto(op, permissao());
    if (!comum::mostrarResultado(r, this)) return;
    operacao_.id = op.id;
    operacao_.lancamentoJuros = op.lancamentoJuros;
    txtNumero->setText(QString::number(op.id));
    btnReceber->setEnabled(true);
    btnImprimir->setEnabled(true);
}

void frmDeTit::excluir()
{
    if (operacao_.id <= 0) return;
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    comum::Resultado r;
    {
        ui::CursorOcupado ocupado;
        r = gfExcluirOperacaoDesconto(operacao_.id, permissao());
    }
    if (!comum::mostrarResultado(r, this)) return;
    msLimpar();
    ui::focarSePuder(txtNumero);
}

void frmDeTit::carregarPeloNumero()
{
    const int n = giNivelExperiencia;
    if (!gfConsistirCampoObrigatorio(txtNumero, lblNumero, n) || !gfConsistirCampoNumerico(txtNumero, lblNumero, n))
        return;
    msMontar(txtNumero->text().trimmed().toLong());
}

void frmDeTit::pesquisarOperacao()
{
    const long escolhida = gfEscolherOperacaoDesconto();
    if (escolhida > 0) msMontar(escolhida);
}

void frmDeTit::msMontar(long plOperacao)
{
    const std::optional<OperacaoDesconto> op = gfCarregarOperacaoDesconto(plOperacao);
    msLimpar();
    if (!op) {
        for (QPushButton* b : {btnGravar, btnReceber, btnExcluir, btnImprimir}) b->setEnabled(false);
        ui::focarSePuder(txtNumero);
        ui::definirCorRotulo(lblNumero, Qt::red);
        gfMostrarMensagemRodape(gfMensagemOperacaoInexistente(QString::number(plOperacao)));
        return;
    }
    gfCarregarComboRegistro(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                            QStringLiteral("Codigo"), op->centroCustoId);
    txtNumero->setText(QString::number(op->id));
    txtDataTransacao->definirTexto(gfFormatarDataMascara(op->data));
    cmbPlano->limpar();
    cmbPlano->definirTexto(op->descricaoPlano);
    cmbPlano->definirTag(op->planoContaId);
    contas::telas::mostrarPessoa(comprador, op->compradorId, op->nomeComprador, op->cpfCnpjComprador);
    chkBaixa->setChecked(op->baixaAutomatica);
    txtValorDesconto->definirTexto(gfFormatarValor(op->desconto));
    operacao_.id = op->id;
    operacao_.lancamentoJuros = op->lancamentoJuros;
    ui::definirCorRotulo(lblNumero, ui::corTexto(lblCusto));
    for (QPushButton* b : {btnExcluirTitulo, btnGravar, btnReceber, btnExcluir, btnImprimir}) b->setEnabled(true);
    for (const TituloDescontado& t : op->titulos) acrescentarLinha(t);
    panTitulosNegociados->setText(gfFormatarValor(op->totalTitulos()));
    panValorLiquido->setText(gfFormatarValor(op->liquido()));
    // Once a title was settled or returned the operation is history.
    if (!op->alteravel()) btnGravar->setEnabled(false);
    mfCalculaMediaJuros();
    mfCalculaMediaDias();
}

void frmDeTit::receber()
{
    if (operacao_.id <= 0) return;
    const long idComprador = contas::telas::pessoaEscolhida(comprador);
    long centro = cmbCusto->dadoSelecionado();
    // The list dropped down and left without a choice: the operation's own cost centre.
    if (centro <= 0)
        if (const auto op = gfCarregarOperacaoDesconto(operacao_.id)) centro = op->centroCustoId;
    gfReceberDesconto(operacao_.id, idComprador, centro, permissao());
}

void frmDeTit::imprimir()
{
    ui::CursorOcupado ocupado;
    if (!mfConsistirDesconto()) return;
    if (!gfConfirmar(QStringLiteral("Confirma a impressão ?"))) return;
    DadosImpressaoDesconto d;
    d.operacao = operacao_.id;
    d.comprador = comprador.cmbCliente->texto();
    d.cpfCnpj = comprador.txtCliente->text();
    d.mediaDias = lblDias->text();
    d.taxa = gfMediaTaxaJuros(total(), desconto()).value_or(0);
    d.total = total();
    d.desconto = desconto();
    d.liquido = gfArredondar(total() - desconto(), 2);
    gfImprimirRelatorioDesconto(d);
    ui::focarSePuder(txtNumero);
}

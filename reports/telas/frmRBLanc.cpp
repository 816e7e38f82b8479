#include "reports/telas/frmRBLanc.h"

#include "common/consultas.h"
#include "common/globais.h"
#include "common/telas/checagens.h"
#include "common/telas/codigos.h"
#include "common/telas/combos.h"
#include "common/telas/exibicao_relatorios.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/grupos.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teclado.h"
#include "reports/telas/filtros_relatorio.h"
#include "reports/telas/impressao_financeiros.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

void limparComboBaixa(ui::Combo* c)
{
    c->limpar();
    c->definirTexto(QString());
    c->definirTag(QString());
}

} // namespace

frmRBLanc::frmRBLanc(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmRBLanc"));
    setWindowTitle(QStringLiteral("Relatório de Contas a Receber - Baixas"));
    auto* l = new QVBoxLayout(this);
    lblLancamento =
        ui::rotulo("lblLancamento", QStringLiteral("Relatório Financeiro - Baixas do Contas a Receber"), this);
    l->addWidget(lblLancamento);

    const filtros::QuadroDatasTitulo datas =
        filtros::criarQuadroDatasTitulo(this, QStringLiteral("Filtro de Datas de Baixa"), QStringLiteral("Data Baixa"));
    framaDataTransacao = datas.periodo.fraPeriodo;
    lblDataInicial = datas.periodo.lblDataInicial;
    txtDataInicial = datas.periodo.txtDataInicial;
    lblDataFinal = datas.periodo.lblDataFinal;
    txtDataFinal = datas.periodo.txtDataFinal;
    frameFiltro = datas.frameFiltro;
    optFiltro = datas.optFiltro;
    l->addLayout(datas.linha);

    auto* linha2 = new QHBoxLayout;
    // The frames come with their own layout: another one given to them would be refused,
    // leaving the controls unplaced.
    fraConta = ui::moldura("fraConta", QStringLiteral("Conta da Baixa"), this);
    auto* lc = static_cast<QBoxLayout*>(fraConta->layout());
    lc->setDirection(QBoxLayout::LeftToRight);
    optConta = new ui::GrupoOpcoes(this);
    lc->addWidget(filtros::opcaoNumerada(optConta, "optConta", 0, QStringLiteral("Caixa"), fraConta));
    lc->addWidget(filtros::opcaoNumerada(optConta, "optConta", 1, QStringLiteral("Conta Corrente"), fraConta));
    cmbConta = new ui::Combo(fraConta, true);
    cmbConta->setObjectName(QStringLiteral("cmbConta"));
    cmbConta->definirEnterClica(true);
    btnLimparConta = ui::botao("btnLimparConta", QStringLiteral("X"), fraConta);
    lc->addWidget(cmbConta, 1);
    lc->addWidget(btnLimparConta);
    linha2->addWidget(fraConta, 2);
    frameSenso = ui::moldura("frameSenso", QStringLiteral("Senso"), this);
    auto* ls = static_cast<QBoxLayout*>(frameSenso->layout());
    ls->setDirection(QBoxLayout::LeftToRight);
    optSenso = new ui::GrupoOpcoes(this);
    ls->addWidget(filtros::opcaoNumerada(optSenso, "optSenso", 0, QStringLiteral("Entradas/Recebimentos"), frameSenso));
    ls->addWidget(filtros::opcaoNumerada(optSenso, "optSenso", 1, QStringLiteral("Saídas/Pagamentos"), frameSenso));
    linha2->addWidget(frameSenso, 1);
    l->addLayout(linha2);

    const auto combo = [&](const char* nome, QWidget* pai) {
        auto* c = new ui::Combo(pai, true);
        c->setObjectName(QLatin1String(nome));
        c->definirEnterClica(true);
        ui::selecionarAoFocar(c);
        return c;
    };
    auto* grade = new QGridLayout;
    lblCliente = ui::rotulo("lblCliente", QStringLiteral("Cliente"), this);
    cmbCliente = combo("cmbCliente", this);
    txtCliente = ui::caixa("txtCliente", this, 18);
    btnRaioCliente = ui::botao("btnRaioCliente", QStringLiteral("..."), this);
    btnLimparPessoa = ui::botao("btnLimparPessoa", QStringLiteral("X"), this);
    lblTipoPagamento = ui::rotulo("lblTipoPagamento", QStringLiteral("Tipo de Lançamento/Baixa"), this);
    cmbTipoPagamento = combo("cmbTipoPagamento", this);
    btnLimparTipoPagamento = ui::botao("btnLimparTipoPagamento", QStringLiteral("X"), this);
    grade->addWidget(lblCliente, 0, 0);
    grade->addWidget(cmbCliente, 0, 1);
    grade->addWidget(txtCliente, 0, 2);
    grade->addWidget(btnRaioCliente, 0, 3);
    grade->addWidget(btnLimparPessoa, 0, 4);
    grade->addWidget(lblTipoPagamento, 1, 0);
    grade->addWidget(cmbTipoPagamento, 1, 1);
    grade->addWidget(btnLimparTipoPagamento, 1, 4);
    grade->setColumnStretch(1, 1);
    l->addLayout(grade);

    auto* linha3 = new QHBoxLayout;
    fraPlano = ui::moldura("fraPlano", QStringLiteral("Plano de Conta"), this);
    auto* lp = static_cast<QBoxLayout*>(fraPlano->layout());
    lp->setDirection(QBoxLayout::LeftToRight);
    cmbPlano = combo("cmbPlano", fraPlano);
    btnLimparPlano = ui::botao("btnLimparPlano", QStringLiteral("X"), fraPlano);
    lp->addWidget(cmbPlano, 1);
    lp->addWidget(btnLimparPlano);
    lblCusto = ui::moldura("lblCusto", QStringLiteral("Centro de Custo"), this);
    auto* lcc = static_cast<QBoxLayout*>(lblCusto->layout());
    lcc->setDirection(QBoxLayout::LeftToRight);
    cmbCusto = new ui::Combo(lblCusto, false);
    cmbCusto->setObjectName(QStringLiteral("cmbCusto"));
    btnLimparCusto = ui::botao("btnLimparCusto", QStringLiteral("X"), lblCusto);
    lcc->addWidget(cmbCusto, 1);
    lcc->addWidget(btnLimparCusto);
    linha3->addWidget(fraPlano, 2);
    linha3->addWidget(lblCusto, 1);
    l->addLayout(linha3);

    btnImprimir = ui::botao("btnImprimir", QStringLiteral("&Imprimir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    l->addLayout(ui::linhaBotoes({btnImprimir, btnLimpar, btnSair}));

    connect(optFiltro, &ui::GrupoOpcoes::clique, this, [this](int i) {
        const char* titulos[] = {"Data de Baixa", "Data de Vencimento", "Data de Lançamento"};
        framaDataTransacao->setTitle(QString::fromUtf8(titulos[std::clamp(i, 0, 2)]));
    });
    connect(optConta, &ui::GrupoOpcoes::clique, this, [this] { limparComboBaixa(cmbConta); });
    connect(btnLimparConta, &QPushButton::clicked, this, [this] {
        limparComboBaixa(cmbConta);
        optConta->desmarcar();
    });
    connect(cmbConta, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        if (optConta->marcado(1))
            gfMontarComboContaMovimentoFixa(cmbConta, fraConta, false, false, false);
        else if (optConta->marcado(0))
            gfMontarComboContaCaixa(cmbConta, fraConta, false);
    });
    const auto recebimentos = [this] { return optSenso->marcado(0); };
    connect(cmbCliente, &ui::Combo::abrindoLista, this, [this, recebimentos] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPessoa(cmbCliente, lblCliente,
                            recebimentos() ? QStringLiteral("1,2,3,7,8,10,11") : QStringLiteral("2,3,4,6,7,8,9,10,11"),
                            true, false, false);
    });
    connect(cmbPlano, &ui::Combo::abrindoLista, this, [this, recebimentos] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPlanoConta(cmbPlano, fraPlano, recebimentos() ? 1 : 2);
    });
    connect(cmbTipoPagamento, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPesquisa(cmbTipoPagamento, lblTipoPagamento, QStringLiteral("TipoLancamento"),
                              QStringLiteral("TipoLancamentoID"), QString(), QStringLiteral("Descricao"), false, false);
    });
    connect(cmbCusto, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboFixa(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                          QStringLiteral("Codigo"), false, {}, false);
    });
    const auto escolha = [](ui::Combo* c, int tabs, QLineEdit* documento) {
        c->definirTag(0L);
        if (ui::Combo::navegandoComSetas() || c->indice() < 0) return;
        c->definirTag(c->dadoSelecionado());
        if (documento) documento->setText(gfPegarCpfCnpjPessoa(c->dadoSelecionado()));
        for (int i = 0; i < tabs; ++i) ui::enviarTab();
    };
    connect(cmbConta, &ui::Combo::clique, this, [this, escolha] { escolha(cmbConta, 1, nullptr); });
    connect(cmbCliente, &ui::Combo::clique, this, [this, escolha] { escolha(cmbCliente, 2, txtCliente); });
    connect(cmbPlano, &ui::Combo::clique, this, [this, escolha] { escolha(cmbPlano, 1, nullptr); });
    connect(cmbTipoPagamento, &ui::Combo::clique, this, [this, escolha] { escolha(cmbTipoPagamento, 2, nullptr); });
    connect(btnRaioCliente, &QPushButton::clicked, this, [this] {
        if (!gfConsistirCampoObrigatorio(txtCliente, lblCliente, 2)) return;
        if (!gfConsistirCampoNumericoOpcional(txtCliente, lblCliente, giNivelExperiencia)) return;
        cmbCliente->definirTag(QString());
        if (gfLocalizarPessoaCpfCnpj(txtCliente->text(), txtCliente, lblCliente, cmbCliente, QStringLiteral("1,4,6"))) {
            ui::enviarTab();
            ui::enviarTab();
        }
    });
    connect(btnLimparPessoa, &QPushButton::clicked, this, [this] {
        limparComboBaixa(cmbCliente);
        txtCliente->clear();
    });
    for (const auto& [b, c] :
         {std::pair{btnLimparPlano, cmbPlano}, {btnLimparCusto, cmbCusto}, {btnLimparTipoPagamento, cmbTipoPagamento}})
        connect(b, &QPushButton::clicked, this, [c = c] { limparComboBaixa(c); });
    connect(btnImprimir, &QPushButton::clicked, this, &frmRBLanc::btnImprimir_Click);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        txtDataInicial->setFocus(Qt::OtherFocusReason);
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    ui::enterPressiona(txtCliente, btnRaioCliente);
    ui::selecionarAoFocar(txtCliente);
    for (QWidget* w : std::initializer_list<QWidget*>{txtDataInicial, txtDataFinal, cmbCusto})
        ui::enterPressiona(w, btnImprimir);
}

long frmRBLanc::telaAcesso() const { return tela_; }

void frmRBLanc::aoCarregar()
{
    tela_ = glTelaID;
    const bool receber = gsParametro1 == QLatin1String("Receber");
    setWindowTitle(receber ? QStringLiteral("Relatório de Contas a Receber - Baixas")
                           : QStringLiteral("Relatório de Contas a Pagar - Baixas"));
    lblLancamento->setText(receber ? QStringLiteral("Relatório Financeiro - Baixas do Contas a Receber")
                                   : QStringLiteral("Relatório Financeiro - Baixas do Contas a Pagar"));
    optSenso->marcar(receber ? 0 : 1);
    lblCliente->setText(receber ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"));
    gfCentralizarFormulario(this);
    msLimpar();
}

bool frmRBLanc::aoDescarregar()
{
    if (ui::Formulario* hub = ui::formularioPorNome(QStringLiteral("frmGerenciadorContas"))) hub->setEnabled(true);
    return true;
}

void frmRBLanc::msLimpar()
{
    for (QPushButton* b : {btnLimparConta, btnLimparPlano, btnLimparCusto, btnLimparTipoPagamento, btnLimparPessoa})
        b->click();
    optFiltro->marcar(1);
    filtros::periodoDoMesCorrente(txtDataInicial, txtDataFinal);
}

bool frmRBLanc::mfConsistirFiltros()
{
    const int n = giNivelExperiencia;
    if (const int i = optConta->indiceMarcado();
        i >= 0 && cmbConta->tag().toLong() == 0 && !gfConsistirCampoPesquisa(cmbConta, optConta->opcao(i), n))
        return false;
    if (!gfConsistirCampoDataOpcional(txtDataInicial, lblDataInicial, n)) return false;
    if (!gfConsistirCampoDataOpcional(txtDataFinal, lblDataFinal, n)) return false;
    return gfConsistirPeriodo(txtDataInicial, txtDataFinal, lblDataInicial, lblDataFinal, n);
}

relatorios::FiltroBaixas frmRBLanc::filtro() const
{
    const auto data = [](const ui::CaixaMascara* c) {
        return c->texto() == QLatin1String("__/__/____") ? QString() : c->texto();
    };
    relatorios::FiltroBaixas f;
    f.senso = optSenso->marcado(0) ? 1 : 2;
    f.data = static_cast<relatorios::DataBaixa>(std::max(0, optFiltro->indiceMarcado()));
    f.textoInicial = data(txtDataInicial);
    f.textoFinal = data(txtDataFinal);
    const long conta = cmbConta->tag().toLong();
    if (optConta->marcado(0)) f.caixaId = conta;
    if (optConta->marcado(1)) f.contaMovimentoId = conta;
    f.pessoaId = cmbCliente->tag().toLong();
    f.planoContaId = cmbPlano->tag().toLong();
    f.centroCustoId = cmbCusto->indice() >= 0 ? cmbCusto->dadoSelecionado() : 0;
    f.tipoLancamentoId = cmbTipoPagamento->tag().toLong();
    return f;
}

void frmRBLanc::btnImprimir_Click()
{
    CursorRelatorio cursor;
    if (mfConsistirFiltros() && gfConfirmarImpressao()) msImprimirLancamento();
}

void frmRBLanc::msImprimirLancamento()
{
    const relatorios::FiltroBaixas f = filtro();
    relatorios::TextosLancamentos t;
    t.titulo = f.senso == 1 ? QStringLiteral("Relatório de Conferência do Contas à Receber - Baixas")
                            : QStringLiteral("Relatório de Conferência do Contas à Pagar - Baixas");
    t.unidade = ui::servicos().nomeUnidadeAtual();
    t.periodo = relatorios::gfPeriodoLancamentos(f.textoInicial, f.textoFinal);
    t.ordem = relatorios::gfOrdemBaixas(f.data);
    t.plano = f.planoContaId > 0 ? cmbPlano->texto() : QStringLiteral("Todas as Contas");
    t.centro = f.centroCustoId > 0 ? cmbCusto->texto() : QStringLiteral("Todos");
    t.tipo = f.tipoLancamentoId > 0 ? cmbTipoPagamento->texto() : QStringLiteral("Todos");
    relatorios::gfImprimirBaixas(f, t, windowTitle());
    setFocus(Qt::OtherFocusReason);
}

#include "reports/telas/frmRLanc.h"

#include "common/consultas.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/codigos.h"
#include "common/telas/combos.h"
#include "common/telas/exibicao_relatorios.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grupos.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teclado.h"
#include "reports/telas/filtros_relatorio.h"
#include "reports/telas/impressao_financeiros.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

long idDaTagLanc(const ui::Combo* c) { return c->tag().toLong(); }

void limparComboLanc(ui::Combo* c)
{
    c->limpar();
    c->definirTexto(QString());
    c->definirTag(QString());
}

} // namespace

frmRLanc::frmRLanc(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmRLanc"));
    setWindowTitle(QStringLiteral("Relatório de Contas a Receber - Lançamentos"));
    auto* l = new QVBoxLayout(this);
    lblLancamento = ui::rotulo("lblLancamento", QStringLiteral("Relatório Financeiro - Contas a Receber"), this);
    l->addWidget(lblLancamento);

    const filtros::QuadroDatasTitulo datas =
        filtros::criarQuadroDatasTitulo(this, QStringLiteral("Filtro de Datas"), QStringLiteral("Inclusão"));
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
    frameSituacao = ui::moldura("frameSituacao", QStringLiteral("Situação"), this);
    auto* ls = static_cast<QBoxLayout*>(frameSituacao->layout());
    ls->setDirection(QBoxLayout::LeftToRight);
    chkAtrasado = ui::marca("chkAtrasado", QStringLiteral("Atrasados"), frameSituacao);
    chkPago = ui::marca("chkPago", QStringLiteral("Pagos"), frameSituacao);
    chkPrevisto = ui::marca("chkPrevisto", QStringLiteral("Previstos"), frameSituacao);
    chkNegociados = ui::marca("chkNegociados", QStringLiteral("Negociados"), frameSituacao);
    chkCancelados = ui::marca("chkCancelados", QStringLiteral("Cancelados"), frameSituacao);
    for (QCheckBox* c : {chkAtrasado, chkPago, chkPrevisto, chkNegociados, chkCancelados}) ls->addWidget(c);
    linha2->addWidget(frameSituacao);
    frameSenso = ui::moldura("frameSenso", QStringLiteral("Senso"), this);
    auto* lsen = static_cast<QBoxLayout*>(frameSenso->layout());
    lsen->setDirection(QBoxLayout::LeftToRight);
    optSenso = new ui::GrupoOpcoes(this);
    lsen->addWidget(
        filtros::opcaoNumerada(optSenso, "optSenso", 0, QStringLiteral("Entradas/Recebimentos"), frameSenso));
    lsen->addWidget(filtros::opcaoNumerada(optSenso, "optSenso", 1, QStringLiteral("Saídas/Pagamentos"), frameSenso));
    linha2->addWidget(frameSenso);
    l->addLayout(linha2);

    auto* grade = new QGridLayout;
    const auto combo = [&](const char* nome) {
        auto* c = new ui::Combo(this, true);
        c->setObjectName(QLatin1String(nome));
        c->definirEnterClica(true);
        ui::selecionarAoFocar(c);
        return c;
    };
    lblCliente = ui::rotulo("lblCliente", QStringLiteral("Cliente"), this);
    cmbCliente = combo("cmbCliente");
    txtCliente = ui::caixa("txtCliente", this, 18);
    btnRaioCliente = ui::botao("btnRaioCliente", QStringLiteral("..."), this);
    btnLimparPessoa = ui::botao("btnLimparPessoa", QStringLiteral("X"), this);
    lblVendedor = ui::rotulo("lblVendedor", QStringLiteral("Vendedor"), this);
    cmbVendedor = combo("cmbVendedor");
    txtVendedor = ui::caixa("txtVendedor", this, 18);
    btnRaioVendedor = ui::botao("btnRaioVendedor", QStringLiteral("..."), this);
    btnLimparVendedor = ui::botao("btnLimparVendedor", QStringLiteral("X"), this);
    lblAdmCartao = ui::rotulo("lblAdmCartao", QStringLiteral("Adm. Cartão de Crédito"), this);
    cmbAdmCartao = combo("cmbAdmCartao");
    btnAdmCartao = ui::botao("btnAdmCartao", QStringLiteral("X"), this);
    lblTipoPagamento = ui::rotulo("lblTipoPagamento", QStringLiteral("Tipo de Lançamento"), this);
    cmbTipoPagamento = combo("cmbTipoPagamento");
    btnLimparTipoPagamento = ui::botao("btnLimparTipoPagamento", QStringLiteral("X"), this);
    int g = 0;
    for (const auto& [rotulo, c, caixa, raio, limpar] :
         {std::tuple{lblCliente, cmbCliente, txtCliente, btnRaioCliente, btnLimparPessoa},
          {lblVendedor, cmbVendedor, txtVendedor, btnRaioVendedor, btnLimparVendedor},
          std::tuple<QLabel*, ui::Combo*, QLineEdit*, QPushButton*, QPushButton*>{lblAdmCartao, cmbAdmCartao, nullptr,
                                                                                  nullptr, btnAdmCartao},
          {lblTipoPagamento, cmbTipoPagamento, nullptr, nullptr, btnLimparTipoPagamento}}) {
        grade->addWidget(rotulo, g, 0);
        grade->addWidget(c, g, 1);
        if (caixa) grade->addWidget(caixa, g, 2);
        if (raio) grade->addWidget(raio, g, 3);
        grade->addWidget(limpar, g, 4);
        ++g;
    }
    grade->setColumnStretch(1, 1);
    l->addLayout(grade);

    auto* linha3 = new QHBoxLayout;
    fraPlano = ui::moldura("fraPlano", QStringLiteral("Plano de Conta"), this);
    auto* lp = static_cast<QBoxLayout*>(fraPlano->layout());
    lp->setDirection(QBoxLayout::LeftToRight);
    cmbPlano = combo("cmbPlano");
    btnLimparPlano = ui::botao("btnLimparPlano", QStringLiteral("X"), fraPlano);
    lp->addWidget(cmbPlano, 1);
    lp->addWidget(btnLimparPlano);
    lblCusto = ui::moldura("lblCusto", QStringLiteral("Centro de Custo"), this);
    auto* lc = static_cast<QBoxLayout*>(lblCusto->layout());
    lc->setDirection(QBoxLayout::LeftToRight);
    cmbCusto = new ui::Combo(lblCusto, false);
    cmbCusto->setObjectName(QStringLiteral("cmbCusto"));
    btnLimparCusto = ui::botao("btnLimparCusto", QStringLiteral("X"), lblCusto);
    lc->addWidget(cmbCusto, 1);
    lc->addWidget(btnLimparCusto);
    linha3->addWidget(fraPlano, 2);
    linha3->addWidget(lblCusto, 1);
    l->addLayout(linha3);

    btnImprimir = ui::botao("btnImprimir", QStringLiteral("&Imprimir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    l->addLayout(ui::linhaBotoes({btnImprimir, btnLimpar, btnSair}));

    connect(optFiltro, &ui::GrupoOpcoes::clique, this, [this](int i) {
        const char* titulos[] = {"Data de Inclusão", "Data de Vencimento", "Data de Lançamento"};
        framaDataTransacao->setTitle(QString::fromUtf8(titulos[std::clamp(i, 0, 2)]));
    });
    const auto recebimentos = [this] { return optSenso->marcado(0); };
    connect(cmbCliente, &ui::Combo::abrindoLista, this, [this, recebimentos] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPessoa(cmbCliente, lblCliente,
                            recebimentos() ? QStringLiteral("1,2,3,7,8,10,11") : QStringLiteral("2,3,4,6,7,8,9,10,11"),
                            true, false, false);
    });
    connect(cmbVendedor, &ui::Combo::abrindoLista, this, [this, recebimentos] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPessoa(cmbVendedor, lblVendedor, recebimentos() ? QStringLiteral("2") : QStringLiteral("9"), false,
                            false, false);
    });
    connect(cmbAdmCartao, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPessoa(cmbAdmCartao, lblAdmCartao, QStringLiteral("8"), false, false, false);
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
    connect(cmbCliente, &ui::Combo::clique, this, [this, escolha] { escolha(cmbCliente, 2, txtCliente); });
    connect(cmbVendedor, &ui::Combo::clique, this, [this, escolha] { escolha(cmbVendedor, 0, txtVendedor); });
    connect(cmbPlano, &ui::Combo::clique, this, [this, escolha] { escolha(cmbPlano, 1, nullptr); });
    connect(cmbTipoPagamento, &ui::Combo::clique, this, [this, escolha] { escolha(cmbTipoPagamento, 2, nullptr); });
    connect(cmbAdmCartao, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbAdmCartao->indice() < 0) return;
        cmbAdmCartao->definirTag(cmbAdmCartao->dadoSelecionado());
    });
    connect(btnRaioCliente, &QPushButton::clicked, this, [this] {
        if (!gfConsistirCampoObrigatorio(txtCliente, lblCliente, 2)) return;
        if (!gfConsistirCampoNumericoOpcional(txtCliente, lblCliente, giNivelExperiencia)) return;
        cmbCliente->definirTag(QString());
        if (gfLocalizarPessoaCpfCnpj(txtCliente->text(), txtCliente, lblCliente, cmbCliente, QStringLiteral("1,4,6"))) {
            ui::enviarTab();
            ui::enviarTab();
        }
    });
    connect(btnRaioVendedor, &QPushButton::clicked, this, [this] {
        if (!gfConsistirCampoObrigatorio(txtVendedor, lblVendedor, giNivelExperiencia)) return;
        if (!gfConsistirCampoNumericoOpcional(txtVendedor, lblVendedor, giNivelExperiencia)) return;
        cmbVendedor->definirTag(QString());
        gfLocalizarPessoaCpfCnpj(txtVendedor->text(), txtVendedor, lblVendedor, cmbVendedor, QStringLiteral("2"));
    });
    connect(btnLimparPessoa, &QPushButton::clicked, this, [this] {
        limparComboLanc(cmbCliente);
        txtCliente->clear();
    });
    connect(btnLimparVendedor, &QPushButton::clicked, this, [this] {
        limparComboLanc(cmbVendedor);
        txtVendedor->clear();
    });
    for (const auto& [b, c] : {std::pair{btnLimparPlano, cmbPlano},
                               {btnLimparCusto, cmbCusto},
                               {btnLimparTipoPagamento, cmbTipoPagamento},
                               {btnAdmCartao, cmbAdmCartao}})
        connect(b, &QPushButton::clicked, this, [c = c] { limparComboLanc(c); });
    connect(btnImprimir, &QPushButton::clicked, this, &frmRLanc::btnImprimir_Click);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        txtDataInicial->setFocus(Qt::OtherFocusReason);
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    ui::enterPressiona(txtCliente, btnRaioCliente);
    ui::enterPressiona(txtVendedor, btnRaioVendedor);
    ui::selecionarAoFocar(txtCliente);
    ui::selecionarAoFocar(txtVendedor);
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtDataInicial, txtDataFinal, chkAtrasado, chkPago, chkPrevisto, cmbCusto})
        ui::enterPressiona(w, btnImprimir);
}

long frmRLanc::telaAcesso() const { return tela_; }

void frmRLanc::aoCarregar()
{
    tela_ = glTelaID;
    const bool receber = gsParametro1 == QLatin1String("Receber");
    setWindowTitle(receber ? QStringLiteral("Relatório de Contas a Receber - Lançamentos")
                           : QStringLiteral("Relatório de Contas a Pagar - Lançamentos"));
    lblLancamento->setText(receber ? QStringLiteral("Relatório Financeiro - Contas a Receber")
                                   : QStringLiteral("Relatório Financeiro - Contas a Pagar"));
    optSenso->marcar(receber ? 0 : 1);
    lblCliente->setText(receber ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"));
    lblVendedor->setText(receber ? QStringLiteral("Vendedor") : QStringLiteral("Comprador"));
    chkNegociados->setEnabled(receber);
    cmbAdmCartao->setEnabled(receber);
    gfCentralizarFormulario(this);
    msLimpar();
}

bool frmRLanc::aoDescarregar()
{
    // A hub that opened this listing waits, disabled, until it closes.
    if (ui::Formulario* hub = ui::formularioPorNome(QStringLiteral("frmGerenciadorContas"))) hub->setEnabled(true);
    return true;
}

void frmRLanc::msLimpar()
{
    for (QPushButton* b : {btnLimparPlano, btnLimparCusto, btnLimparTipoPagamento, btnLimparPessoa, btnLimparVendedor})
        b->click();
    cmbPlano->definirTag(QString());
    optFiltro->marcar(1);
    chkAtrasado->setChecked(true);
    chkPago->setChecked(true);
    chkPrevisto->setChecked(true);
    chkNegociados->setChecked(false);
    chkCancelados->setChecked(false);
    filtros::periodoDoMesCorrente(txtDataInicial, txtDataFinal);
}

bool frmRLanc::mfConsistirFiltros()
{
    const int n = giNivelExperiencia;
    if (!chkAtrasado->isChecked() && !chkPago->isChecked() && !chkPrevisto->isChecked() && !chkNegociados->isChecked()
        && !chkCancelados->isChecked()) {
        const QString mensagem = QStringLiteral("Situação do Lançamento deve ser selecionada.");
        ui::definirCorTexto(frameSituacao, kCorFalhaCampo);
        gfMostrarMensagemRodape(mensagem);
        if (n == 1) ui::dialogos().mensagem(mensagem, ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
        chkPrevisto->setFocus(Qt::OtherFocusReason);
        return false;
    }
    ui::definirCorTexto(frameSituacao, Qt::blue);
    if (!gfConsistirCampoDataOpcional(txtDataInicial, lblDataInicial, n)) return false;
    if (!gfConsistirCampoDataOpcional(txtDataFinal, lblDataFinal, n)) return false;
    return gfConsistirPeriodo(txtDataInicial, txtDataFinal, lblDataInicial, lblDataFinal, n);
}

relatorios::FiltroLancamentos frmRLanc::filtro() const
{
    const auto data = [](const ui::CaixaMascara* c) {
        return c->texto() == QLatin1String("__/__/____") ? QString() : c->texto();
    };
    relatorios::FiltroLancamentos f;
    f.senso = optSenso->marcado(0) ? 1 : 2;
    f.data = static_cast<relatorios::DataLancamento>(std::max(0, optFiltro->indiceMarcado()));
    f.textoInicial = data(txtDataInicial);
    f.textoFinal = data(txtDataFinal);
    f.atrasados = chkAtrasado->isChecked();
    f.pagos = chkPago->isChecked();
    f.previstos = chkPrevisto->isChecked();
    f.negociados = chkNegociados->isChecked();
    f.cancelados = chkCancelados->isChecked();
    f.pessoaId = idDaTagLanc(cmbCliente);
    f.vendedorId = idDaTagLanc(cmbVendedor);
    f.administradoraId = idDaTagLanc(cmbAdmCartao);
    f.planoContaId = idDaTagLanc(cmbPlano);
    f.centroCustoId = cmbCusto->indice() >= 0 ? cmbCusto->dadoSelecionado() : 0;
    f.tipoLancamentoId = idDaTagLanc(cmbTipoPagamento);
    return f;
}

relatorios::TextosLancamentos frmRLanc::textos() const
{
    const relatorios::FiltroLancamentos f = filtro();
    const bool receber = f.senso == 1;
    relatorios::TextosLancamentos t;
    t.titulo = receber ? QStringLiteral("Relatório de Conferência do Contas à Receber - Lançamentos")
                       : QStringLiteral("Relatório de Conferência do Contas à Pagar - Lançamentos");
    t.rotuloVendedor = receber ? QStringLiteral("Vendedor: ") : QStringLiteral("Comprador: ");
    t.unidade = ui::servicos().nomeUnidadeAtual();
    t.periodo = relatorios::gfPeriodoLancamentos(f.textoInicial, f.textoFinal);
    t.ordem = relatorios::gfOrdemLancamentos(f.data);
    t.plano = f.planoContaId > 0 ? cmbPlano->texto() : QStringLiteral("Todas as Contas");
    t.centro = f.centroCustoId > 0 ? cmbCusto->texto() : QStringLiteral("Todos");
    t.tipo = f.tipoLancamentoId > 0 ? cmbTipoPagamento->texto() : QStringLiteral("Todos");
    t.vendedor = f.vendedorId > 0 ? cmbVendedor->texto() : QStringLiteral("Todos");
    return t;
}

void frmRLanc::btnImprimir_Click()
{
    CursorRelatorio cursor;
    if (mfConsistirFiltros() && gfConfirmarImpressao()) msImprimirLancamento();
}

void frmRLanc::msImprimirLancamento()
{
    relatorios::gfImprimirLancamentos(filtro(), textos(), windowTitle());
    setFocus(Qt::OtherFocusReason);
}

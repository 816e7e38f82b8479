#include "reports/telas/frmGFcx.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/exibicao_relatorios.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/grupos.h"
#include "platform/ui/teclado.h"
#include "reports/telas/filtros_relatorio.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

QRadioButton* opcaoGraficoFluxo(ui::GrupoOpcoes* grupo, int indice, const QString& texto, QWidget* pai)
{
    auto* o = new QRadioButton(texto, pai);
    o->setObjectName(QStringLiteral("optConta_%1").arg(indice));
    grupo->adicionar(indice, o);
    return o;
}

QList<long> idsDoGraficoFluxo(const QString& tag)
{
    QList<long> ids;
    for (const QString& parte : tag.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (const long id = parte.trimmed().toLong(); id != 0) ids << id;
    return ids;
}

ui::CaixaMascara* dataGraficoFluxo(const char* nome, QWidget* pai)
{
    auto* c = new ui::CaixaMascara(QString::fromLatin1(ui::mascara::Data), pai);
    c->setObjectName(QString::fromLatin1(nome));
    ui::selecionarAoFocar(c);
    return c;
}

} // namespace

frmGFcx::frmGFcx(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmGFcx"));
    setWindowTitle(QStringLiteral("Gráfico Fluxo de Caixa Financeiro"));
    auto* l = new QVBoxLayout(this);

    auto* periodo = new QHBoxLayout;
    lblDataInicial = ui::rotulo("lblDataInicial", QStringLiteral("Período de Vencimento Inicial"), this);
    txtDataInicial = dataGraficoFluxo("txtDataInicial", this);
    lblDataFinal = ui::rotulo("lblDataFinal", QStringLiteral("até"), this);
    txtDataFinal = dataGraficoFluxo("txtDataFinal", this);
    btnProcessaGrafico = ui::botao("btnProcessaGrafico", QStringLiteral("&Processar"), this);
    for (QWidget* w : std::initializer_list<QWidget*>{lblDataInicial, txtDataInicial, lblDataFinal, txtDataFinal,
                                                      btnProcessaGrafico})
        periodo->addWidget(w);
    periodo->addStretch();
    l->addLayout(periodo);

    auto* contas = new QHBoxLayout;
    const auto molduraContas = [&](const char* nome, const QString& titulo, ui::GrupoOpcoes*& grupo, int primeira,
                                   const QString& escolha, ui::Combo*& combo, const char* nomeCombo,
                                   QPushButton*& pesquisa, const char* nomePesquisa) {
        QGridLayout* lc = nullptr;
        QGroupBox* m = ui::molduraGrade(nome, titulo, this, lc);
        grupo = new ui::GrupoOpcoes(this);
        lc->addWidget(opcaoGraficoFluxo(grupo, primeira, QStringLiteral("Todos"), m), 0, 0);
        lc->addWidget(opcaoGraficoFluxo(grupo, primeira + 1, escolha, m), 0, 1);
        combo = new ui::Combo(m, true);
        combo->setObjectName(QLatin1String(nomeCombo));
        combo->setMinimumWidth(300);
        combo->definirEnterClica(true);
        ui::selecionarAoFocar(combo);
        pesquisa = ui::botao(nomePesquisa, QStringLiteral("..."), m);
        lc->addWidget(combo, 1, 0, 1, 2);
        lc->addWidget(pesquisa, 1, 2);
        contas->addWidget(m);
        return m;
    };
    frameContaC =
        molduraContas("frameContaC", QStringLiteral("Saldo Inicial (Caixas)"), optContaCaixa, 0,
                      QStringLiteral("Caixa(s)"), cmbCaixa, "cmbCaixa", btnPesquisarCaixa, "btnPesquisarCaixa");
    frameContaB =
        molduraContas("frameContaB", QStringLiteral("Saldo Inicial (Bancos/Contas Correntes)"), optContaBanco, 2,
                      QStringLiteral("Banco(s)"), cmbBanco, "cmbBanco", btnPesquisarBanco, "btnPesquisarBanco");
    l->addLayout(contas);

    auto* opcoes = new QHBoxLayout;
    chkUnidadeOperacional =
        ui::marca("chkUnidadeOperacional",
                  QStringLiteral("Apurar contas a receber e pagar de todas as Unidades Operacionais."), this);
    opcoes->addWidget(chkUnidadeOperacional, 1);
    QGridLayout* gs = nullptr;
    QGroupBox* fraSaldos = ui::molduraGrade("fraSaldos", QStringLiteral("Saldos (Caixas e Bancos)"), this, gs);
    lblSaldoInicial = ui::painel("lblSaldoInicial", fraSaldos, Qt::AlignRight | Qt::AlignVCenter, 120);
    lblSaldoFinal = ui::painel("lblSaldoFinal", fraSaldos, Qt::AlignRight | Qt::AlignVCenter, 120);
    gs->addWidget(ui::rotulo("lblTituloSaldoInicial", QStringLiteral("Saldo Inicial"), fraSaldos), 0, 0);
    gs->addWidget(lblSaldoInicial, 0, 1);
    gs->addWidget(ui::rotulo("lblTituloSaldoFinal", QStringLiteral("Saldo Final"), fraSaldos), 0, 2);
    gs->addWidget(lblSaldoFinal, 0, 3);
    opcoes->addWidget(fraSaldos);
    l->addLayout(opcoes);

    const graficos::AreaGrafico area = graficos::criarAreaGrafico(this, l, 300, true);
    chtGrafico = area.chtGrafico;
    fraModeloGrafico = area.fraModeloGrafico;
    cmbModeloGrafico = area.cmbModeloGrafico;
    btnImprimir = area.btnImprimir;
    btnLimpar = area.btnLimpar;
    btnSair = area.btnSair;

    connect(optContaCaixa, &ui::GrupoOpcoes::clique, this, [this](int i) {
        filtros::escolherContas(cmbCaixa, btnPesquisarCaixa, frameContaC, txtDataInicial, i == 1);
        if (!limpando_) btnProcessaGrafico_Click();
    });
    connect(optContaBanco, &ui::GrupoOpcoes::clique, this, [this](int i) {
        filtros::escolherContas(cmbBanco, btnPesquisarBanco, frameContaB, txtDataInicial, i == 3);
        if (!limpando_) btnProcessaGrafico_Click();
    });
    connect(chkUnidadeOperacional, &QCheckBox::clicked, this, &frmGFcx::btnProcessaGrafico_Click);
    connect(cmbCaixa, &ui::Combo::abrindoLista, this, [this] {
        cmbCaixa->definirTag(QString());
        gfMontarComboContaCaixa(cmbCaixa, nullptr, false);
    });
    connect(cmbBanco, &ui::Combo::abrindoLista, this, [this] {
        cmbBanco->definirTag(QString());
        gfMontarComboContaMovimentoFixa(cmbBanco, nullptr, false, true, false);
    });
    for (ui::Combo* c : {cmbCaixa, cmbBanco})
        connect(c, &ui::Combo::clique, this, [this, c] {
            c->definirTag(0L);
            if (ui::Combo::navegandoComSetas() || c->indice() < 0) return;
            c->definirTag(c->dadoSelecionado());
            btnProcessaGrafico_Click();
        });
    connect(btnPesquisarCaixa, &QPushButton::clicked, this, [this] {
        if (filtros::pesquisarContas(cmbCaixa, QStringLiteral("Caixa"),
                                     QStringLiteral("<<<<<<<<<<<<<< Varios Caixas >>>>>>>>>>>>>>")))
            btnProcessaGrafico_Click();
    });
    connect(btnPesquisarBanco, &QPushButton::clicked, this, [this] {
        if (filtros::pesquisarContas(cmbBanco, QStringLiteral("Conta Corrente"),
                                     QStringLiteral("<<<<<<<< Varias Contas Correntes >>>>>>>>>>")))
            btnProcessaGrafico_Click();
    });
    connect(cmbModeloGrafico, &ui::Combo::clique, this, &frmGFcx::redesenhar);
    connect(btnProcessaGrafico, &QPushButton::clicked, this, &frmGFcx::btnProcessaGrafico_Click);
    connect(btnImprimir, &QPushButton::clicked, this, [this] {
        CursorRelatorio cursor;
        graficos::imprimir(chtGrafico, windowTitle());
    });
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        txtDataInicial->setFocus(Qt::OtherFocusReason);
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    for (QWidget* w : std::initializer_list<QWidget*>{txtDataInicial, txtDataFinal})
        ui::enterPressiona(w, btnProcessaGrafico);
}

QRadioButton* frmGFcx::optConta(int indice) const
{
    return indice < 2 ? optContaCaixa->opcao(indice) : optContaBanco->opcao(indice);
}

QChart* frmGFcx::grafico() const { return chtGrafico->chart(); }

void frmGFcx::aoCarregar()
{
    gfCentralizarFormulario(this);
    graficos::preencherModelos(cmbModeloGrafico);
    msLimpar();
}

void frmGFcx::msLimpar()
{
    const QScopedValueRollback<bool> limpando(limpando_, true);
    optContaCaixa->marcar(0);
    optContaBanco->marcar(2);
    filtros::escolherContas(cmbCaixa, btnPesquisarCaixa, frameContaC, txtDataInicial, false);
    filtros::escolherContas(cmbBanco, btnPesquisarBanco, frameContaB, txtDataInicial, false);
    chkUnidadeOperacional->setChecked(false);
    txtDataInicial->definirTexto(QString());
    txtDataFinal->definirTexto(QString());
    lblSaldoInicial->setText(QStringLiteral("0,00"));
    lblSaldoFinal->setText(QStringLiteral("0,00"));
    desenho_ = {};
    graficos::esvaziar(grafico());
}

bool frmGFcx::mfConsistirFiltros()
{
    const int n = giNivelExperiencia;
    if (optContaCaixa->marcado(1) && idsDoGraficoFluxo(cmbCaixa->tag()).isEmpty()
        && !gfConsistirCampoPesquisa(cmbCaixa, optConta(1), n))
        return false;
    if (optContaBanco->marcado(3) && idsDoGraficoFluxo(cmbBanco->tag()).isEmpty()
        && !gfConsistirCampoPesquisa(cmbBanco, optConta(3), n))
        return false;
    if (!gfConsistirCampoData(txtDataInicial, lblDataInicial, n)) return false;
    if (!gfConsistirCampoData(txtDataFinal, lblDataFinal, n)) return false;
    return gfConsistirPeriodo(txtDataInicial, txtDataFinal, lblDataInicial, lblDataFinal, n);
}

relatorios::FiltroFluxoCaixa frmGFcx::filtro() const
{
    relatorios::FiltroFluxoCaixa f;
    f.textoInicial = txtDataInicial->texto();
    f.textoFinal = txtDataFinal->texto();
    f.variosCaixas = optContaCaixa->marcado(1);
    f.caixas = idsDoGraficoFluxo(cmbCaixa->tag());
    f.textoCaixa = cmbCaixa->texto();
    f.variosBancos = optContaBanco->marcado(3);
    f.bancos = idsDoGraficoFluxo(cmbBanco->tag());
    f.textoBanco = cmbBanco->texto();
    f.todasUnidades = chkUnidadeOperacional->isChecked();
    return f;
}

void frmGFcx::btnProcessaGrafico_Click()
{
    CursorRelatorio cursor;
    if (!mfConsistirFiltros()) return;
    const relatorios::FiltroFluxoCaixa f = filtro();
    const relatorios::GraficoFluxoCaixa g =
        relatorios::gfMontarGraficoFluxoCaixa(f, tag() == QLatin1String("1") ? 1 : 0);
    if (!comum::mostrarResultado(g.resultado, this)) return;
    gfMostrarMensagemRodape(QStringLiteral("Exclusão efetuada com êxito."));
    lblSaldoInicial->setText(gfFormatarValor(g.saldoInicial));
    lblSaldoFinal->setText(gfFormatarValor(g.saldoFinal));
    desenho_ = {};
    desenho_.titulo = relatorios::gfTituloGraficoFluxoCaixa(f);
    graficos::Serie saldo;
    for (const relatorios::PontoFluxoCaixa& p : g.pontos) {
        desenho_.rotulos << p.data.toString(QStringLiteral("dd/MM/yyyy"));
        saldo.valores << p.saldo;
    }
    desenho_.series << saldo;
    redesenhar();
}

void frmGFcx::redesenhar()
{
    if (desenho_.titulo.isEmpty()) return;
    const int i = cmbModeloGrafico->indice();
    graficos::desenhar(grafico(), desenho_, i < 0 ? graficos::kSemModelo : int(cmbModeloGrafico->dadoItem(i)));
}

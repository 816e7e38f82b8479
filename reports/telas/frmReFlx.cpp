/*
 * Lets the user pick a due-date period, a layout and the accounts of the opening balance, prints
 * the financial cash flow and shows the closing balance it returns. Each account combo keeps its
 * chosen ids as text in its tag: the selection handlers write it, and mfConsistirFiltros() and
 * filtro() read it back through idsDaTag(). The cash box and bank radio buttons sit in two groups
 * but share one numbering, 0 to 3, which the click handlers, the checks and the filter all rely
 * on.
 */
#include "reports/telas/frmReFlx.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/exibicao_relatorios.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/grupos.h"
#include "platform/ui/teclado.h"
#include "reports/telas/filtros_relatorio.h"
#include "reports/telas/impressao_financeiros.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The index goes both into the group and into the object name, so "optConta" with index 3 becomes
// "optConta_3" and is reported as 3 by the group's clique signal.
QRadioButton* opcaoFluxo(ui::GrupoOpcoes* grupo, int indice, const char* nome, const QString& texto, QWidget* pai)
{
    auto* o = new QRadioButton(texto, pai);
    o->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(nome)).arg(indice));
    grupo->adicionar(indice, o);
    return o;
}

// Reads the comma-separated ids kept in a combo's tag. toLong() gives 0 for text that is no
// number, so such parts are dropped along with real zeros: "12, 0,x,15" yields 12 and 15, while
// "0" or an empty tag yields an empty list.
QList<long> idsDaTag(const QString& tag)
{
    QList<long> ids;
    for (const QString& parte : tag.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (const long id = parte.trimmed().toLong(); id != 0) ids << id;
    return ids;
}

} // namespace

frmReFlx::frmReFlx(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmReFlx"));
    setWindowTitle(QStringLiteral("Relatório de Fluxo de Caixa Financeiro"));
    auto* l = new QVBoxLayout(this);

    const filtros::QuadroPeriodo periodo = filtros::criarQuadroPeriodo(this);
    framaDataTransacao = periodo.fraPeriodo;
    framaDataTransacao->setObjectName(QStringLiteral("framaDataTransacao"));
    framaDataTransacao->setTitle(QStringLiteral("Período de Vencimento"));
    lblDataInicial = periodo.lblDataInicial;
    txtDataInicial = periodo.txtDataInicial;
    lblDataFinal = periodo.lblDataFinal;
    lblDataFinal->setText(QStringLiteral(" Final"));
    txtDataFinal = periodo.txtDataFinal;
    l->addWidget(framaDataTransacao);

    // The frames come with their own layout: another one given to them would be refused,
    // leaving the controls unplaced.
    fraModelo = ui::moldura("fraModelo", QStringLiteral("Modelo de Relatório"), this);
    // The cast is unchecked and relies on ui::moldura() having given the frame a box layout; only
    // the direction changes, so the options stand side by side.
    auto* lm = static_cast<QBoxLayout*>(fraModelo->layout());
    lm->setDirection(QBoxLayout::LeftToRight);
    optTipoRelatorio = new ui::GrupoOpcoes(this);
    lm->addWidget(
        opcaoFluxo(optTipoRelatorio, 0, "optTipoRelatorio", QStringLiteral("Analitico (Financeiro)"), fraModelo));
    lm->addWidget(
        opcaoFluxo(optTipoRelatorio, 1, "optTipoRelatorio", QStringLiteral("Resumido (Contábil)"), fraModelo));
    lm->addWidget(opcaoFluxo(optTipoRelatorio, 2, "optTipoRelatorio", QStringLiteral("Entradas/Saídas"), fraModelo));
    l->addWidget(fraModelo);

    // Builds one account frame and stores its group, combo and search button in the members passed
    // by reference. The radio buttons take the indices primeira and primeira + 1, so a start of 2
    // for the banks gives optConta_2 and optConta_3, with no clash with the cash boxes' 0 and 1.
    // Each call also appends its frame to the form, so the order of the calls is the order on
    // screen.
    const auto molduraContas = [&](const char* nome, const QString& titulo, ui::GrupoOpcoes*& grupo, int primeira,
                                   const QString& escolha, ui::Combo*& combo, const char* nomeCombo,
                                   QPushButton*& pesquisa, const char* nomePesquisa) {
        QGroupBox* m = ui::moldura(nome, titulo, this);
        auto* lc = static_cast<QBoxLayout*>(m->layout());
        lc->setDirection(QBoxLayout::LeftToRight);
        grupo = new ui::GrupoOpcoes(this);
        lc->addWidget(opcaoFluxo(grupo, primeira, "optConta", QStringLiteral("Todos"), m));
        lc->addWidget(opcaoFluxo(grupo, primeira + 1, "optConta", escolha, m));
        combo = new ui::Combo(m, true);
        combo->setObjectName(QLatin1String(nomeCombo));
        combo->setMinimumWidth(380);
        combo->definirEnterClica(true);
        ui::selecionarAoFocar(combo);
        pesquisa = ui::botao(nomePesquisa, QStringLiteral("..."), m);
        lc->addWidget(combo, 1);
        lc->addWidget(pesquisa);
        l->addWidget(m);
        return m;
    };
    frameContaC =
        molduraContas("frameContaC", QStringLiteral("Saldo Inicial (Caixas)"), optContaCaixa, 0,
                      QStringLiteral("Caixa(s)"), cmbCaixa, "cmbCaixa", btnPesquisarCaixa, "btnPesquisarCaixa");
    frameContaB =
        molduraContas("frameContaB", QStringLiteral("Saldo Inicial (Bancos)"), optContaBanco, 2,
                      QStringLiteral("Banco(s)"), cmbBanco, "cmbBanco", btnPesquisarBanco, "btnPesquisarBanco");

    chkUnidadeOperacional =
        ui::marca("chkUnidadeOperacional",
                  QStringLiteral("Apurar contas a receber e pagar de todas as Unidades Operacionais."), this);
    l->addWidget(chkUnidadeOperacional);

    fraSaldoFinal = ui::moldura("fraSaldoFinal", QStringLiteral("Saldo Final"), this);
    auto* ls = static_cast<QBoxLayout*>(fraSaldoFinal->layout());
    ls->setDirection(QBoxLayout::LeftToRight);
    lblSaldoFinal = ui::painel("lblSaldoFinal", fraSaldoFinal, Qt::AlignRight | Qt::AlignVCenter, 160);
    ls->addStretch();
    ls->addWidget(lblSaldoFinal);
    l->addWidget(fraSaldoFinal);

    btnImprimir = ui::botao("btnImprimir", QStringLiteral("&Imprimir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    l->addLayout(ui::linhaBotoes({btnImprimir, btnLimpar, btnSair}));

    // The group reports the shared index, not a position inside the group: the second choice is 1
    // for the cash boxes but 3 for the banks.
    connect(optContaCaixa, &ui::GrupoOpcoes::clique, this, [this](int i) {
        filtros::escolherContas(cmbCaixa, btnPesquisarCaixa, frameContaC, txtDataInicial, i == 1);
    });
    connect(optContaBanco, &ui::GrupoOpcoes::clique, this, [this](int i) {
        filtros::escolherContas(cmbBanco, btnPesquisarBanco, frameContaB, txtDataInicial, i == 3);
    });
    connect(optTipoRelatorio, &ui::GrupoOpcoes::clique, this,
            [this] { txtDataInicial->setFocus(Qt::OtherFocusReason); });
    // The tag is emptied before the list is refilled, so ids from an earlier choice cannot reach
    // filtro() once the user opens the list again.
    connect(cmbCaixa, &ui::Combo::abrindoLista, this, [this] {
        cmbCaixa->definirTag(QString());
        gfMontarComboContaCaixa(cmbCaixa, nullptr, false);
    });
    connect(cmbBanco, &ui::Combo::abrindoLista, this, [this] {
        cmbBanco->definirTag(QString());
        gfMontarComboContaMovimentoFixa(cmbBanco, nullptr, false, true, false);
    });
    for (ui::Combo* c : {cmbCaixa, cmbBanco})
        connect(c, &ui::Combo::clique, this, [c] {
            // Zeroed first because idsDaTag() skips 0, which leaves no account chosen if the
            // handler returns early. Browsing with the arrow keys therefore commits nothing; a
            // settled choice stores its id and moves the focus on.
            c->definirTag(0L);
            if (ui::Combo::navegandoComSetas() || c->indice() < 0) return;
            c->definirTag(c->dadoSelecionado());
            ui::enviarTab();
        });
    connect(btnPesquisarCaixa, &QPushButton::clicked, this, [this] {
        filtros::pesquisarContas(cmbCaixa, QStringLiteral("Caixa"),
                                 QStringLiteral("<<<<<<<<<<<<<<<< Varios Caixas >>>>>>>>>>>>>>>>"));
    });
    connect(btnPesquisarBanco, &QPushButton::clicked, this, [this] {
        filtros::pesquisarContas(cmbBanco, QStringLiteral("Conta Corrente"),
                                 QStringLiteral("<<<<<<<<<<< Varias Contas Correntes >>>>>>>>>>>>>"));
    });
    connect(btnImprimir, &QPushButton::clicked, this, &frmReFlx::btnImprimir_Click);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        txtDataInicial->setFocus(Qt::OtherFocusReason);
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    for (QWidget* w : std::initializer_list<QWidget*>{txtDataInicial, txtDataFinal}) ui::enterPressiona(w, btnImprimir);
}

QRadioButton* frmReFlx::optConta(int indice) const
{
    // Both groups were filled with the shared indices, so the number is passed on as it is,
    // without subtracting 2 for the banks.
    return indice < 2 ? optContaCaixa->opcao(indice) : optContaBanco->opcao(indice);
}

void frmReFlx::aoCarregar()
{
    gfCentralizarFormulario(this);
    // Set on load and not in msLimpar(), so the clear button keeps the layout the user picked.
    optTipoRelatorio->marcar(0);
    msLimpar();
}

void frmReFlx::msLimpar()
{
    txtDataInicial->definirTexto(QString());
    txtDataFinal->definirTexto(QString());
    optContaCaixa->marcar(0);
    optContaBanco->marcar(2);
    filtros::escolherContas(cmbCaixa, btnPesquisarCaixa, frameContaC, txtDataInicial, false);
    filtros::escolherContas(cmbBanco, btnPesquisarBanco, frameContaB, txtDataInicial, false);
    lblSaldoFinal->setText(QStringLiteral("0,00"));
}

bool frmReFlx::mfConsistirFiltros()
{
    const int n = giNivelExperiencia;
    // The combo itself is checked only when "Caixa(s)" is marked and its tag holds no id; a tag
    // such as "12,15" already names the accounts and passes. The banks follow the same rule with
    // index 3.
    if (optContaCaixa->marcado(1) && idsDaTag(cmbCaixa->tag()).isEmpty()
        && !gfConsistirCampoPesquisa(cmbCaixa, optConta(1), n))
        return false;
    if (optContaBanco->marcado(3) && idsDaTag(cmbBanco->tag()).isEmpty()
        && !gfConsistirCampoPesquisa(cmbBanco, optConta(3), n))
        return false;
    if (!gfConsistirCampoData(txtDataInicial, lblDataInicial, n)) return false;
    if (!gfConsistirCampoData(txtDataFinal, lblDataFinal, n)) return false;
    return gfConsistirPeriodo(txtDataInicial, txtDataFinal, lblDataInicial, lblDataFinal, n);
}

relatorios::FiltroFluxoCaixa frmReFlx::filtro() const
{
    relatorios::FiltroFluxoCaixa f;
    f.textoInicial = txtDataInicial->texto();
    f.textoFinal = txtDataFinal->texto();
    // The flag carries the radio choice apart from the id list, which is copied from the tag
    // whichever option is marked.
    f.variosCaixas = optContaCaixa->marcado(1);
    f.caixas = idsDaTag(cmbCaixa->tag());
    f.textoCaixa = cmbCaixa->texto();
    f.variosBancos = optContaBanco->marcado(3);
    f.bancos = idsDaTag(cmbBanco->tag());
    f.textoBanco = cmbBanco->texto();
    f.todasUnidades = chkUnidadeOperacional->isChecked();
    return f;
}

void frmReFlx::btnImprimir_Click()
{
    CursorRelatorio cursor;
    if (mfConsistirFiltros() && gfConfirmarImpressao()) msImprimir();
}

void frmReFlx::msImprimir()
{
    // A negative index, meaning no option marked, is raised to 0, the analytic layout. The index
    // is cast straight to the enum, so the order of the radio buttons must match that of
    // ModeloFluxoCaixa.
    const auto modelo = static_cast<relatorios::ModeloFluxoCaixa>(std::max(0, optTipoRelatorio->indiceMarcado()));
    // Without a returned balance the label keeps the figure it had before the run.
    if (const std::optional<double> saldo =
            relatorios::gfImprimirFluxoCaixa(filtro(), modelo, tag() == QLatin1String("1") ? 1 : 0, windowTitle()))
        lblSaldoFinal->setText(gfFormatarValor(*saldo));
    setFocus(Qt::OtherFocusReason);
}

/*
 * Asks for a period and for one seller or all of them, checks the answers and shows the
 * commissions report. Loading and the clear button both go through msLimpar, which returns the
 * screen to all sellers and blank dates. The chosen seller's id travels in the tag of cmbCliente:
 * the list handlers write it, mfConsistirFiltros tests it and msImprimir reads it. The check has
 * to run before msImprimir, which converts the dates without testing them.
 */
#include "reports/telas/frmRelCV.h"

#include "common/globais.h"
#include "common/moldura_relatorio.h"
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
#include "platform/ui/servicos.h"
#include "platform/ui/teclado.h"
#include "reports/telas/filtros_relatorio.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace relatorios {

bool gfImprimirComissoes(const FiltroComissoes& f, qint16 piPermissao, const QString& psTag, const QString& psUnidade)
{
    // The guard blanks the footer on each way out, the early return and an exception included.
    const auto fim = qScopeGuard([] { gfMostrarMensagemRodape(QString()); });
    gfMostrarMensagemRodape(ksGerandoRelatorio);
    const ListagemComissoes l = msImprimirComissoes(f, piPermissao);
    if (!comum::mostrarResultado(l.resultado)) return false;
    // Blanked here as well because the guard waits for the function to end, which is after
    // gfExibirRelatorio has returned.
    gfMostrarMensagemRodape(QString());
    // The report gets the filter handed back with the rows, not the one passed in, so its heading
    // must be read from l.filtro.
    auto relatorio = gfCriarRptComis(psTag + QStringLiteral(" - ") + psUnidade, l.filtro);
    relatorio->titulo = psTag;
    gfExibirRelatorio(*relatorio, l.dados, ErroRelatorioDesign::TamanhoPapel);
    return true;
}

} // namespace relatorios

frmRelCV::frmRelCV(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmRelCV"));
    setWindowTitle(QStringLiteral("Relatório de Comissões"));
    auto* l = new QVBoxLayout(this);
    const filtros::QuadroPeriodo periodo = filtros::criarQuadroPeriodo(this);
    framaDataTransacao = periodo.fraPeriodo;
    framaDataTransacao->setObjectName(QStringLiteral("framaDataTransacao"));
    framaDataTransacao->setTitle(QStringLiteral("Data do Vencimento"));
    lblDataInicial = periodo.lblDataInicial;
    txtDataInicial = periodo.txtDataInicial;
    lblDataFinal = periodo.lblDataFinal;
    txtDataFinal = periodo.txtDataFinal;
    l->addWidget(framaDataTransacao);

    // The frames come with their own layout: another one given to them would be refused,
    // leaving the controls unplaced.
    fraGrupo = ui::moldura("fraGrupo", QStringLiteral("Vendedor"), this);
    // The cast holds only while ui::moldura builds its frames on a QBoxLayout.
    auto* lg = static_cast<QBoxLayout*>(fraGrupo->layout());
    lg->setDirection(QBoxLayout::LeftToRight);
    optCliente = new ui::GrupoOpcoes(this);
    const char* textos[] = {"Todos", "Vendedor"};
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(QString::fromLatin1(textos[i]), fraGrupo);
        o->setObjectName(QStringLiteral("optCliente_%1").arg(i));
        // The index given here is the one that opcao, marcado and clique use: 0 for all sellers, 1
        // for a chosen one.
        optCliente->adicionar(i, o);
        lg->addWidget(o);
    }
    cmbCliente = new ui::Combo(fraGrupo, true);
    cmbCliente->setObjectName(QStringLiteral("cmbCliente"));
    cmbCliente->setMinimumWidth(380);
    cmbCliente->definirEnterClica(true);
    ui::selecionarAoFocar(cmbCliente);
    lg->addWidget(cmbCliente, 1);
    l->addWidget(fraGrupo);

    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnImprimir = ui::botao("btnImprimir", QStringLiteral("&Imprimir"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    l->addLayout(ui::linhaBotoes({btnLimpar, btnImprimir, btnSair}));

    connect(optCliente, &ui::GrupoOpcoes::clique, this, [this](int i) { escolherVendedor(i == 1); });
    connect(cmbCliente, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPessoa(cmbCliente, optCliente->opcao(1), QStringLiteral("2"), false, false, false);
    });
    // The tag drops to 0 before anything else, so browsing with the arrows or having no row
    // selected leaves no seller chosen. Picking the row whose data is 57 stores 57 and moves on to
    // the next field.
    connect(cmbCliente, &ui::Combo::clique, this, [this] {
        cmbCliente->definirTag(0L);
        if (ui::Combo::navegandoComSetas() || cmbCliente->indice() < 0) return;
        cmbCliente->definirTag(cmbCliente->dadoSelecionado());
        ui::enviarTab();
    });
    connect(btnImprimir, &QPushButton::clicked, this, &frmRelCV::btnImprimir_Click);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        optCliente->opcao(0)->setFocus(Qt::OtherFocusReason);
        msLimpar();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    // The list type is spelled out because the pointers are of different classes. cmbCliente is
    // left out; it has its own Enter setting from definirEnterClica.
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtDataInicial, txtDataFinal, optCliente->opcao(0), optCliente->opcao(1)})
        ui::enterPressiona(w, btnImprimir);
}

void frmRelCV::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

// Switches the seller list on or off. Off also wipes its text and tag, so an id picked earlier
// cannot reach the filter, and the background takes the frame's colour; on borrows the colour of
// the date field.
void frmRelCV::escolherVendedor(bool escolher)
{
    if (escolher) {
        ui::definirCorFundo(cmbCliente, ui::corFundo(txtDataInicial));
        cmbCliente->setEnabled(true);
        return;
    }
    cmbCliente->limpar();
    cmbCliente->definirTexto(QString());
    cmbCliente->definirTag(QString());
    ui::definirCorFundo(cmbCliente, ui::corFundo(fraGrupo));
    cmbCliente->setEnabled(false);
}

void frmRelCV::msLimpar()
{
    optCliente->marcar(0);
    // Called directly, so the list ends up disabled whether or not marcar raises clique.
    escolherVendedor(false);
    txtDataInicial->definirTexto(QString());
    txtDataFinal->definirTexto(QString());
}

bool frmRelCV::mfConsistirFiltros()
{
    const int n = giNivelExperiencia;
    // The search check runs only when a seller is wanted and the tag holds no positive id; an id
    // of 57 skips it.
    if (optCliente->marcado(1) && cmbCliente->tag().toLong() <= 0
        && !gfConsistirCampoPesquisa(cmbCliente, optCliente->opcao(1), n))
        return false;
    if (!gfConsistirCampoData(txtDataInicial, lblDataInicial, n)) return false;
    if (!gfConsistirCampoData(txtDataFinal, lblDataFinal, n)) return false;
    return gfConsistirPeriodo(txtDataInicial, txtDataFinal, lblDataInicial, lblDataFinal, n);
}

void frmRelCV::btnImprimir_Click()
{
    // Lives until the handler returns, so it spans the checks, the confirmation and the printing.
    CursorRelatorio cursor;
    if (mfConsistirFiltros() && gfConfirmarImpressao()) msImprimir();
}

void frmRelCV::msImprimir()
{
    relatorios::FiltroComissoes f;
    // MM is the month, since mm would mean minutes to Qt. Text that does not fit the pattern gives
    // an invalid QDate, not an error.
    f.inicio = QDate::fromString(txtDataInicial->texto(), QStringLiteral("dd/MM/yyyy"));
    f.fim = QDate::fromString(txtDataFinal->texto(), QStringLiteral("dd/MM/yyyy"));
    // Zero stands for every seller.
    f.vendedorId = optCliente->marcado(1) ? cmbCliente->tag().toLong() : 0;
    relatorios::gfImprimirComissoes(f, tag() == QLatin1String("1") ? 1 : 0, windowTitle(),
                                    ui::servicos().nomeUnidadeAtual());
    setFocus(Qt::OtherFocusReason);
}

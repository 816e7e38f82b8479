/*
 * Computes the financial analysis for a base date, shows its report and lists the bank and cash
 * box balances in two grids. The work sits in a free function that needs no form: it takes date,
 * permission, title and unit name, and hands the analysis back. The form checks the date, asks for
 * confirmation, calls that function and copies the returned accounts into its grids.
 */
#include "reports/telas/frmRelAF.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/moldura_relatorio.h"
#include "common/telas/checagens.h"
#include "common/telas/exibicao_relatorios.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/controles.h"
#include "platform/ui/grade.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teclado.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace relatorios {

std::optional<AnaliseFinanceira> gfImprimirAnaliseFinanceira(const QDate& pdtBase, qint16 piPermissao,
                                                             const QString& psTag, const QString& psUnidade)
{
    // Clears the status bar on every way out, including the early return when the result is not
    // accepted.
    const auto fim = qScopeGuard([] { gfMostrarMensagemRodape(QString()); });
    gfMostrarMensagemRodape(ksProcessandoRelatorio);
    AnaliseFinanceira a = msImprimirAnaliseFinanceira(pdtBase, piPermissao);
    if (!comum::mostrarResultado(a.resultado)) return std::nullopt;
    // Cleared here as well because the guard acts only when the function ends, which is after
    // gfExibirRelatorio() has returned; the processing message would otherwise stay while the
    // report is being shown.
    gfMostrarMensagemRodape(QString());
    auto relatorio = gfCriarRptAnFin(psUnidade, pdtBase);
    relatorio->titulo = psTag;
    gfPreencherRotulosPadrao(*relatorio, QString(), QString());
    gfExibirRelatorio(*relatorio, a.dados, ErroRelatorioDesign::TamanhoPapel);
    return a;
}

} // namespace relatorios

namespace {

ui::Grade* gradeAnalise(const char* nome, const QString& conta, QWidget* pai)
{
    auto* g = new ui::Grade(pai);
    g->setObjectName(QLatin1String(nome));
    g->definirColunas(2);
    g->definirLinhas(1);
    g->definirTextoMatriz(0, 0, conta);
    g->definirTextoMatriz(0, 1, QStringLiteral("Saldo"));
    g->definirLarguraColuna(0, 4200);
    g->definirLarguraColuna(1, 1500);
    g->definirAlinhamentoColuna(1, Qt::AlignRight | Qt::AlignVCenter);
    g->setMinimumHeight(120);
    return g;
}

void preencherGradeAnalise(ui::Grade* g, const QList<relatorios::ContaAnalise>& contas)
{
    // Cutting the grid back to its heading line drops the accounts of an earlier print, so
    // repeated runs do not pile up. The tab in each added line separates the account column from
    // the balance column.
    g->definirLinhas(1);
    for (const relatorios::ContaAnalise& c : contas)
        g->adicionarLinha(c.texto + QLatin1Char('\t') + gfFormatarValor(c.saldo));
}

} // namespace

frmRelAF::frmRelAF(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmRelAF"));
    setWindowTitle(QStringLiteral("Análise Financeira"));
    auto* l = new QVBoxLayout(this);
    auto* ld = new QHBoxLayout;
    lblDataInicial = new QLabel(QStringLiteral("Data base para análise"), this);
    lblDataInicial->setObjectName(QStringLiteral("lblDataInicial"));
    txtDataInicial = new ui::CaixaMascara(QString::fromLatin1(ui::mascara::Data), this);
    txtDataInicial->setObjectName(QStringLiteral("txtDataInicial"));
    ui::selecionarAoFocar(txtDataInicial);
    ld->addWidget(lblDataInicial);
    ld->addWidget(txtDataInicial);
    ld->addStretch();
    l->addLayout(ld);
    grdContaMovimento = gradeAnalise("grdContaMovimento", QStringLiteral("Conta Corrente"), this);
    grdContaCaixa = gradeAnalise("grdContaCaixa", QStringLiteral("Caixa"), this);
    l->addWidget(grdContaMovimento);
    l->addWidget(grdContaCaixa);
    btnImprimir = ui::botao("btnImprimir", QStringLiteral("&Imprimir"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    l->addLayout(ui::linhaBotoes({btnImprimir, btnSair}));

    connect(btnImprimir, &QPushButton::clicked, this, &frmRelAF::btnImprimir_Click);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    ui::enterPressiona(txtDataInicial, btnImprimir);
}

void frmRelAF::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

// The base date starts as the working date instead of empty, in the same day/month/year form
// msImprimir() parses.
void frmRelAF::msLimpar() { txtDataInicial->definirTexto(gdtDataTrabalho.toString(QStringLiteral("dd/MM/yyyy"))); }

bool frmRelAF::mfConsistirFiltros() { return gfConsistirCampoData(txtDataInicial, lblDataInicial, giNivelExperiencia); }

void frmRelAF::btnImprimir_Click()
{
    CursorRelatorio cursor;
    if (mfConsistirFiltros() && gfConfirmarImpressao()) msImprimir();
}

void frmRelAF::msImprimir()
{
    // fromString() gives an invalid date for text that does not fit the pattern, so the field has
    // to pass mfConsistirFiltros() first, as btnImprimir_Click() ensures.
    const QDate base = QDate::fromString(txtDataInicial->texto(), QStringLiteral("dd/MM/yyyy"));
    // When no analysis comes back, both grids keep the balances of the previous run.
    if (const auto a = relatorios::gfImprimirAnaliseFinanceira(base, tag() == QLatin1String("1") ? 1 : 0, windowTitle(),
                                                               ui::servicos().nomeUnidadeAtual())) {
        preencherGradeAnalise(grdContaMovimento, a->bancos);
        preencherGradeAnalise(grdContaCaixa, a->caixas);
    }
    setFocus(Qt::OtherFocusReason);
}

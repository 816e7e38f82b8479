/*
 * Builds the screen for the yearly product output report, checks the year and the sub-group, and
 * hands the choices to the printing code as one filter. The constructor lays out and wires the
 * controls, and aoCarregar picks the starting options before msLimpar fills in the year. Printing
 * goes from btnImprimir_Click through mfConsistirFiltros and a confirmation to msImprimir, which
 * calls filtro.
 */
#include "reports/telas/frmRelProAnual.h"

#include "common/globais.h"
#include "common/telas/checagens.h"
#include "common/telas/exibicao_relatorios.h"
#include "common/telas/tela.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/grupos.h"
#include "platform/ui/teclado.h"
#include "reports/telas/impressao_estoque.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Adds the button to the row that must already be the first item of the frame's layout. Each frame
// therefore needs filtros::linhaMoldura before its first option: with an empty layout itemAt(0)
// returns null and this line would dereference it.
QRadioButton* opcaoProducaoAnual(const char* nome, const QString& texto, QGroupBox* moldura)
{
    auto* o = new QRadioButton(texto, moldura);
    o->setObjectName(QLatin1String(nome));
    static_cast<QBoxLayout*>(moldura->layout())->itemAt(0)->layout()->addWidget(o);
    return o;
}

} // namespace

frmRelProAnual::frmRelProAnual(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmRelProAnual"));
    setWindowTitle(QStringLiteral("Relatório Anual de Saída de Produtos"));
    auto* l = new QVBoxLayout(this);
    lblAno = ui::rotulo("lblAno", QStringLiteral("Ano"), this);
    txtAno = ui::caixa("txtAno", this, 4);
    ui::selecionarAoFocar(txtAno);
    l->addLayout(ui::linhaCampo({lblAno, txtAno}));
    QGroupBox* demonstrativo = ui::moldura("fraDemonstrativo", QStringLiteral("Demonstrativo"), this);
    // The returned row is not kept, because opcaoProducaoAnual finds it again through the frame.
    filtros::linhaMoldura(demonstrativo);
    optQuantidade = opcaoProducaoAnual("optQuantidade", QStringLiteral("Quantidade"), demonstrativo);
    Option2 = opcaoProducaoAnual("Option2", QStringLiteral("Valor de Saída"), demonstrativo);
    l->addWidget(demonstrativo);
    chkConsiderar = ui::marca("chkConsiderar", QStringLiteral("Considerar Itens em Outras Saídas"), this);
    chkControlarEstoque =
        ui::marca("chkControlarEstoque", QStringLiteral("Somente Itens Controlados no Estoque"), this);
    chkExibir = ui::marca("chkExibir", QStringLiteral("Somente Itens Exibidos nas Saídas"), this);
    for (QCheckBox* c : {chkConsiderar, chkControlarEstoque, chkExibir}) l->addWidget(c);
    grupo = filtros::criarParRegistro(this, "fraGrupo", QStringLiteral("Sub-Grupo"), "optGrupo",
                                      QStringLiteral("Sub-Grupo"), "cmbGrupo", filtros::gfPreencherSubGrupos);
    optGrupo = grupo.opcoes;
    cmbGrupo = grupo.combo;
    l->addWidget(grupo.moldura);
    QGroupBox* ordem = ui::moldura("fraOrdenacao", QStringLiteral("Ordenação"), this);
    filtros::linhaMoldura(ordem);
    optCurvaABC = opcaoProducaoAnual("optCurvaABC", QStringLiteral("Curva ABC"), ordem);
    optAlfabetica = opcaoProducaoAnual("optAlfabetica", QStringLiteral("Alfabetica"), ordem);
    optReferencia = opcaoProducaoAnual("optReferencia", QStringLiteral("Referência"), ordem);
    l->addWidget(ordem);
    btnImprimir = ui::botao("btnImprimir", QStringLiteral("&Imprimir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    l->addLayout(ui::linhaBotoes({btnImprimir, btnLimpar, btnSair}));

    // Rewrites the box with the completed year once editing ends, so the user sees the year the
    // report will use. setText does not emit editingFinished, so the handler does not trigger
    // itself.
    connect(txtAno, &QLineEdit::editingFinished, this,
            [this] { txtAno->setText(relatorios::gfCompletarAno(txtAno->text())); });
    connect(btnImprimir, &QPushButton::clicked, this, &frmRelProAnual::btnImprimir_Click);
    connect(btnLimpar, &QPushButton::clicked, this, [this] { msLimpar(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    for (QWidget* w : std::initializer_list<QWidget*>{txtAno, grupo.opcao(0), grupo.opcao(1)})
        ui::enterPressiona(w, btnImprimir);
}

// The options set here are outside msLimpar, so Limpar leaves the sub-group, the quantity or value
// choice and the order as the user set them.
void frmRelProAnual::aoCarregar()
{
    gfCentralizarFormulario(this);
    optGrupo->marcar(0);
    grupo.todos();
    // The screen leaves these two choices open: quantity, largest first.
    optQuantidade->setChecked(true);
    optCurvaABC->setChecked(true);
    msLimpar();
}

// Resets only the year, taken from the working date and not from the system clock, and the
// stock-controlled filter.
void frmRelProAnual::msLimpar()
{
    txtAno->setText(QString::number(gdtDataTrabalho.year()));
    chkControlarEstoque->setChecked(true);
}

// An empty year is refused first; the numeric check then deals with what was typed. The
// sub-group's own check decides the final result.
bool frmRelProAnual::mfConsistirFiltros()
{
    const int n = giNivelExperiencia;
    if (!gfConsistirCampoObrigatorio(txtAno, lblAno, n)) return false;
    if (!gfConsistirCampoNumericoOpcional(txtAno, lblAno, n)) return false;
    return grupo.consistir();
}

relatorios::FiltroProducaoAnual frmRelProAnual::filtro() const
{
    relatorios::FiltroProducaoAnual f;
    // Completes the year again instead of trusting that editingFinished has already run. toInt
    // returns 0 for text that is not a number, which is why the numeric check must come first.
    f.ano = relatorios::gfCompletarAno(txtAno->text()).toInt();
    // Derived from the value option alone, so having neither button checked counts as quantity.
    f.quantidade = !Option2->isChecked();
    f.considerarOutras = chkConsiderar->isChecked();
    f.somenteControlados = chkControlarEstoque->isChecked();
    f.somenteExibidos = chkExibir->isChecked();
    f.subGrupoId = grupo.id();
    f.textoSubGrupo = cmbGrupo->texto();
    // Falls through to Nenhuma when no order is checked.
    f.ordem = optCurvaABC->isChecked()     ? relatorios::OrdemProducaoAnual::CurvaABC
              : optAlfabetica->isChecked() ? relatorios::OrdemProducaoAnual::Alfabetica
              : optReferencia->isChecked() ? relatorios::OrdemProducaoAnual::Referencia
                                           : relatorios::OrdemProducaoAnual::Nenhuma;
    return f;
}

// The confirmation appears only after the filters pass, and the cursor object lives until the
// handler returns.
void frmRelProAnual::btnImprimir_Click()
{
    CursorRelatorio cursor;
    if (mfConsistirFiltros() && gfConfirmarImpressao()) msImprimir();
}

void frmRelProAnual::msImprimir()
{
    // A form tag of "1" passes 1 to the report; any other tag passes 0.
    relatorios::gfImprimirProducaoAnual(filtro(), tag() == QLatin1String("1") ? 1 : 0, windowTitle());
    setFocus(Qt::OtherFocusReason);
}

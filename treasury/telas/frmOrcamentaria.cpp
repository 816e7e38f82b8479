/*
 * Lists one year's forecast per cost centre in a grid and lets the twelve months of one centre be
 * edited against what it spent. Listing a year runs the step that adds its forecasts, reads them
 * back and fills the grid; picking a row loads its months and puts the centre's id in the tag of
 * lblCodigoCentro. That tag decides whether there is anything to save: while it is empty, saving
 * stops at once and the spent total is 0. Saving and deleting take the year from txtAno at that
 * moment, and a save ends by listing the year again.
 */
#include "treasury/telas/frmOrcamentaria.h"

#include "common/telas/checagens.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/rodape.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/cores.h"
#include "platform/ui/grade.h"
#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"
#include "common/moldura_relatorio.h"
#include "common/telas/exibicao_relatorios.h"
#include "treasury/orcamento.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "treasury/telas/rpt_previsao.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace tesouraria;

namespace {

const char* const kMeses[12] = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun", "Jul", "Ago", "Set", "Out", "Nov", "Dez"};
const QColor kVerdeClaro(192, 255, 192);

// Reads a month box as a number in Brazilian notation. The parser's return value is not used, so v
// starts at 0 and a box the parser leaves unread counts as zero in the sums and in the save.
double valorPrevisto(const ui::CaixaMascara* t)
{
    double v = 0;
    gfLerNumeroBrasil(t->texto().trimmed(), &v);
    return v;
}

} // namespace

frmOrcamentaria::frmOrcamentaria(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmOrcamentaria"));
    setWindowTitle(QStringLiteral("Previsão Orçamentária"));
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(new QLabel(QStringLiteral("Previsão Orçamentaria Anual por Centro de Custo"), this));

    auto* topo = new QHBoxLayout;
    lblAno = ui::rotulo("lblAno", QStringLiteral("Ano Previsto"), this);
    txtAno = ui::caixa("txtAno", this, 4);
    btnRaioAno = ui::botao("btnRaioAno", QStringLiteral("..."), this);
    topo->addWidget(lblAno);
    topo->addWidget(txtAno);
    topo->addWidget(btnRaioAno);
    topo->addWidget(new QLabel(QStringLiteral("C. Custo"), this));
    lblCodigoCentro = ui::rotulo("lblCodigoCentro", QStringLiteral(""), this);
    lblCentroCusto = ui::rotulo("lblCentroCusto", QStringLiteral(""), this);
    topo->addWidget(lblCodigoCentro);
    topo->addWidget(lblCentroCusto, 1);
    principal->addLayout(topo);

    grdPrevisao = ui::criar<ui::Grade>("grdPrevisao", this);
    principal->addWidget(grdPrevisao, 1);

    fraValores = ui::criar<QGroupBox>("fraValores", this);
    fraValores->setTitle(QStringLiteral("Valores Previstos"));
    auto* gv = new QGridLayout(fraValores);
    for (int m = 0; m < 12; ++m) {
        // The number is padded to two digits and reused for the label: m = 0 gives "txtPrev01",
        // and mid(7) drops the seven letters of "txtPrev", leaving "01" for "lblPrev01".
        const QByteArray nome = QByteArray("txtPrev") + QByteArray::number(m + 1).rightJustified(2, '0');
        lblPrev[size_t(m)] = ui::rotulo((QByteArray("lblPrev") + nome.mid(7)).constData(), QLatin1String(kMeses[m]), fraValores);
        txtPrev[size_t(m)] = ui::criar<ui::CaixaMascara>(nome.constData(), fraValores);
        txtPrev[size_t(m)]->definirFormato(QStringLiteral("###,###,##0.00"));
        txtPrev[size_t(m)]->setAlignment(Qt::AlignRight);
        // Two bands of six months, each with labels above boxes. August (m = 7) has its label in
        // row 2, column 1 and its box in row 3, column 1.
        gv->addWidget(lblPrev[size_t(m)], (m / 6) * 2, m % 6);
        gv->addWidget(txtPrev[size_t(m)], (m / 6) * 2 + 1, m % 6);
        ui::selecionarAoFocar(txtPrev[size_t(m)]);
        // Totals follow the typing one box at a time, when focus leaves it. Each recount also
        // queries the spending again if a centre is loaded.
        ui::aoPerderFoco(txtPrev[size_t(m)], [this] { ApuraCustoTotal(); });
    }
    principal->addWidget(fraValores);

    fraTotal = ui::criar<QGroupBox>("fraTotal", this);
    fraTotal->setTitle(QStringLiteral("Total Anual"));
    auto* gt = new QGridLayout(fraTotal);
    lblTotalOrcado = ui::rotulo("lblTotalOrcado", QStringLiteral(""), fraTotal);
    lblTotalGasto = ui::rotulo("lblTotalGasto", QStringLiteral(""), fraTotal);
    lblSaldo = ui::rotulo("lblSaldo", QStringLiteral(""), fraTotal);
    const char* titulos[] = {"Orçado", "Gasto", "Saldo"};
    QLabel* valores[] = {lblTotalOrcado, lblTotalGasto, lblSaldo};
    for (int i = 0; i < 3; ++i) {
        gt->addWidget(new QLabel(QString::fromUtf8(titulos[i]), fraTotal), 0, i);
        valores[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        gt->addWidget(valores[i], 1, i);
    }
    principal->addWidget(fraTotal);

    auto* botoes = new QHBoxLayout;
    btnGravar = ui::botao("btnGravar", QStringLiteral("Gravar"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("Excluir"), this);
    btnImprimir = ui::botao("btnImprimir", QStringLiteral("Imprimir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("Sair"), this);
    for (QPushButton* b : {btnGravar, btnExcluir, btnImprimir, btnLimpar, btnSair}) botoes->addWidget(b);
    principal->addLayout(botoes);

    // A blank year stays blank here, so that the required-field check in listarAno can still catch
    // it.
    ui::aoPerderFoco(txtAno, [this] {
        if (!txtAno->text().trimmed().isEmpty()) txtAno->setText(gfNormalizarAnoPrevisto(txtAno->text()));
    });
    ui::enterPressiona(txtAno, btnRaioAno);
    for (ui::CaixaMascara* t : txtPrev) ui::enterPressiona(t, btnGravar);
    connect(btnRaioAno, &QPushButton::clicked, this, &frmOrcamentaria::listarAno);
    connect(grdPrevisao, &ui::Grade::clique, this, [this] { escolherLinha(grdPrevisao->linhaMouse()); });
    // Row changes count just while the grid has the focus, which lets the keyboard move through
    // the centres without reacting to changes made while the user is elsewhere. A mouse click has
    // its own handler above.
    connect(grdPrevisao, &ui::Grade::linhaColunaMudou, this, [this] {
        if (grdPrevisao->hasFocus()) escolherLinha(grdPrevisao->linha());
    });
    connect(btnGravar, &QPushButton::clicked, this, &frmOrcamentaria::gravar);
    connect(btnExcluir, &QPushButton::clicked, this, &frmOrcamentaria::excluir);
    connect(btnImprimir, &QPushButton::clicked, this, &frmOrcamentaria::imprimir);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        txtAno->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

// The permission number travels in the form's own tag, so whoever opens the form has to set it
// before saving, listing or deleting. A tag that is not a number gives 0.
qint16 frmOrcamentaria::permissao() const { return qint16(tag().toInt()); }
int frmOrcamentaria::ano() const { return txtAno->text().trimmed().toInt(); }
// An empty tag converts to 0, which the callers read as "no centre loaded". This is the cost
// centre's id, not the forecast id kept in column 0 of the grid.
long frmOrcamentaria::centroEmEdicao() const { return ui::tag(lblCodigoCentro).toLong(); }

void frmOrcamentaria::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

// Disabled boxes take the frame's background and enabled ones that of the year box, so the colours
// follow the form's own widgets instead of fixed values.
void frmOrcamentaria::habilitarMeses(bool habilitar)
{
    const QColor fundo = habilitar ? ui::corFundo(txtAno) : ui::corFundo(fraValores);
    for (ui::CaixaMascara* t : txtPrev) {
        t->setEnabled(habilitar);
        ui::definirCorFundo(t, fundo);
    }
}

// Emptying the tag is what ends the edit: centroEmEdicao then returns 0 and gravar does nothing
// until another row is picked.
void frmOrcamentaria::msLimparValores()
{
    lblCodigoCentro->clear();
    ui::definirTag(lblCodigoCentro, QString());
    lblCentroCusto->clear();
    for (ui::CaixaMascara* t : txtPrev) t->definirTexto(QString());
    lblTotalOrcado->clear();
    lblTotalGasto->clear();
    lblSaldo->clear();
    habilitarMeses(false);
}

void frmOrcamentaria::msLimpar()
{
    msConfigurarGridPrevisao();
    txtAno->clear();
    msLimparValores();
    btnImprimir->setEnabled(false);
    btnExcluir->setEnabled(false);
}

void frmOrcamentaria::msConfigurarGridPrevisao()
{
    grdPrevisao->limpar();
    grdPrevisao->definirColunas(4);
    grdPrevisao->definirLinhas(1);
    grdPrevisao->definirLinhasFixas(1);
    const int larguras[] = {0, 1500, 6450, 2000};
    // Column 0 has zero width because it carries the forecast id that escolherLinha reads back; it
    // must stay filled even though the user does not see it.
    for (int c = 0; c < 4; ++c) grdPrevisao->definirLarguraColuna(c, larguras[c]);
    grdPrevisao->definirTextoMatriz(0, 1, QStringLiteral("Código"));
    grdPrevisao->definirTextoMatriz(0, 2, QStringLiteral("Centro Custo"));
    grdPrevisao->definirTextoMatriz(0, 3, QStringLiteral("Valor Anual (Orçado)"));
    grdPrevisao->definirAlinhamentoCelula(0, 3, Qt::AlignRight | Qt::AlignVCenter);
    grdPrevisao->definirSelecaoPorLinha(true);
}

void frmOrcamentaria::listarAno()
{
    const int n = giNivelExperiencia;
    if (!gfConsistirCampoObrigatorio(txtAno, lblAno, n) || !gfConsistirCampoNumericoOpcional(txtAno, lblAno, n))
        return;
    msMontar();
}

// Rebuilds the list for the year in txtAno. The year is normalised again because this method is
// also reached without the box having lost focus, for instance from gravar.
void frmOrcamentaria::msMontar()
{
    txtAno->setText(gfNormalizarAnoPrevisto(txtAno->text()));
    // This runs before the read so that forecasts it adds show up in the same listing.
    comum::mostrarResultado(gfIncluirPrevisoesAno(ano(), permissao()), this);
    // The centre loaded earlier is dropped before the new list appears, so its months cannot be
    // saved under the year now shown.
    msLimparValores();
    const QList<PrevisaoCentroCusto> linhas = gfLerPrevisoesAno(ano());
    // With no forecasts the whole form is reset, including the typed year, and printing and
    // deleting are disabled.
    if (linhas.isEmpty()) {
        msLimpar();
        return;
    }
    // Clearing and adding rows can move the grid's current row. While this flag is false
    // escolherLinha returns at once, so no half-filled row is loaded.
    reagirLinha_ = false;
    msConfigurarGridPrevisao();
    for (const PrevisaoCentroCusto& p : linhas) {
        const int l = grdPrevisao->adicionarLinha();
        grdPrevisao->definirTextoMatriz(l, 0, QString::number(p.id));
        grdPrevisao->definirTextoMatriz(l, 1, p.codigo);
        grdPrevisao->definirTextoMatriz(l, 2, gfFormatarNomeProprio(p.descricao));
        grdPrevisao->definirTextoMatriz(l, 3, gfFormatarValor(p.totalOrcado()));
        grdPrevisao->definirAlinhamentoCelula(l, 3, Qt::AlignRight | Qt::AlignVCenter);
        grdPrevisao->definirCorFundoLinha(l, l % 2 == 1 ? kVerdeClaro : QColor(Qt::white), 1);
    }
    btnImprimir->setEnabled(true);
    btnExcluir->setEnabled(true);
    reagirLinha_ = true;
}

void frmOrcamentaria::escolherLinha(int linha)
{
    // Row 0 is the heading, and the mouse may be over no data row at all, so both ends of the
    // range are checked before the cell is read.
    if (!reagirLinha_ || linha < 1 || linha >= grdPrevisao->linhas()) return;
    const long id = grdPrevisao->textoMatriz(linha, 0).toLong();
    if (id > 0) msObterValoresAnuais(id);
}

// Loads one forecast by its own id and puts it under edit. If the row can no longer be read, the
// edit is closed instead of leaving the previous centre's months on screen.
void frmOrcamentaria::msObterValoresAnuais(long plPrevisaoID)
{
    const auto p = gfLerPrevisao(plPrevisaoID);
    if (!p) {
        msLimparValores();
        return;
    }
    habilitarMeses(true);
    lblCodigoCentro->setText(p->codigo);
    ui::definirTag(lblCodigoCentro, p->centroCustoID);
    lblCentroCusto->setText(p->descricao);
    // A month without a value is shown as zero, and a later save sends it as 0.0, since gravar
    // passes twelve plain numbers.
    for (int m = 0; m < 12; ++m) txtPrev[size_t(m)]->definirTexto(gfFormatarValor(p->meses[size_t(m)].value_or(0.0)));
    ApuraCustoTotal();
}

void frmOrcamentaria::ApuraCustoTotal()
{
    double orcado = 0;
    for (ui::CaixaMascara* t : txtPrev) orcado += valorPrevisto(t);
    const double gasto =
        centroEmEdicao() > 0 ? gfSomarGastosCentroCusto(centroEmEdicao(), QDate(ano(), 1, 1), QDate(ano(), 12, 31)) : 0;
    const double saldo = gfArredondar(orcado - gasto, 2);
    lblTotalOrcado->setText(gfFormatarValor(orcado));
    lblTotalGasto->setText(gfFormatarValor(gasto));
    lblSaldo->setText(gfFormatarValor(saldo));
    ui::definirCorTexto(lblSaldo, saldo < 0 ? QColor(Qt::red) : QColor(Qt::blue));
}

void frmOrcamentaria::gravar()
{
    // Without a cost centre under edit there are no values to write.
    if (centroEmEdicao() <= 0) return;
    // The first box that fails ends the save, before the question is asked and before anything is
    // written.
    for (int m = 0; m < 12; ++m)
        if (!gfConsistirCampoNumericoOpcional(txtPrev[size_t(m)], lblPrev[size_t(m)], giNivelExperiencia)) return;
    // The button can be triggered while a month box still has the focus, so the totals are brought
    // up to date before the user confirms them.
    ApuraCustoTotal();
    ui::CursorOcupado cursor;
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    std::array<double, 12> meses{};
    for (int m = 0; m < 12; ++m) meses[size_t(m)] = valorPrevisto(txtPrev[size_t(m)]);
    gfGravarMesesPrevisao(centroEmEdicao(), ano(), meses, permissao());
    // Listing again refreshes the annual totals in the grid and closes the edit, so a row must be
    // picked again to go on.
    msMontar();
    txtAno->setFocus();
}

// Deletes the forecasts of the whole year, not just those of the centre on screen, which is why
// the question names the year.
void frmOrcamentaria::excluir()
{
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão da previsão de %1 ?").arg(txtAno->text().trimmed()))) return;
    comum::mostrarResultado(gfExcluirPrevisoesAno(ano(), permissao()), this);
    msLimpar();
    txtAno->setFocus();
}

void frmOrcamentaria::imprimir()
{
    if (!gfConfirmarImpressao()) return;
    {
        // The inner block ends the busy cursor before the focus goes back to the form.
        ui::CursorOcupado cursor;
        gfImprimirPrevisaoAno(ano(), windowTitle());
    }
    setFocus();
}

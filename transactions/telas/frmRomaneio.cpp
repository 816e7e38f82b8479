/*
 * Lists the romaneios that match a filter of dates, situation and recipient, and lets the user
 * open, delete or print them. Most filter actions click bntRaioData, which leads to pesquisar(),
 * the date checks and the refilling of the grid; choosing a recipient refills it directly. The
 * grid keeps each romaneio's id in a hidden first column, and the row actions read it through
 * romaneioDaLinha(). The recipient filter lives in the Tag of cmbCliente, not in its text, so code
 * that changes one must keep the other in step.
 */
#include "transactions/telas/frmRomaneio.h"

#include "calc/leitores_documento.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/parametros_janela.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/grade.h"
#include "platform/ui/teclado.h"
#include "transactions/romaneio_venda.h"
#include "transactions/telas/rpt_romaneio.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace transacoes;

namespace {

// The situation ids offered by the filter, shared by the refill on opening the list and by
// msLimpar(), so both show the same choices.
const QString ksSituacoesRomaneio = QStringLiteral("29,30,31,32");
const QColor kVerdeRomaneio(192, 255, 192);

// A blank or incomplete date gives an invalid QDate, which the filter check tests with isValid().
QDate dataDoFiltro(const ui::CaixaMascara* c) { return QDate::fromString(c->texto(), QStringLiteral("dd/MM/yyyy")); }

} // namespace

// Builds the controls and connects them, but reads no romaneios; the first search waits for
// aoCarregar().
frmRomaneio::frmRomaneio(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmRomaneio"));
    setWindowTitle(QStringLiteral("Romaneio de Entregas"));
    auto* principal = new QVBoxLayout(this);
    auto* titulo = ui::rotulo("lblTitulo", QStringLiteral("Controle e Listagem de Romaneios de Entrega"), this);
    QFont fonte = titulo->font();
    fonte.setBold(true);
    titulo->setFont(fonte);
    principal->addWidget(titulo);
    QGridLayout* g = nullptr;
    principal->addWidget(ui::molduraGrade("fraFiltro", QStringLiteral("Filtro"), this, g));
    lblDataInicio = ui::rotulo("lblDataInicio", QStringLiteral("Data Inicial"), this);
    txtDataInicio = ui::criar<ui::CaixaMascara>("txtDataInicio", this);
    txtDataInicio->definirMascara(QLatin1String(ui::mascara::Data));
    lblDataFinal = ui::rotulo("lblDataFinal", QStringLiteral("até"), this);
    txtDataFinal = ui::criar<ui::CaixaMascara>("txtDataFinal", this);
    txtDataFinal->definirMascara(QLatin1String(ui::mascara::Data));
    bntRaioData = ui::botao("bntRaioData", QStringLiteral("»"), this);
    g->addWidget(lblDataInicio, 0, 0);
    g->addLayout(ui::linhaCampo({txtDataInicio, lblDataFinal, txtDataFinal, bntRaioData}), 0, 1);
    lblSituacao = ui::rotulo("lblSituacao", QStringLiteral("Situação"), this);
    cboSituacao = ui::lista("cboSituacao", this);
    btnLimparSituacao = ui::botao("btnLimparSituacao", QStringLiteral("X"), this);
    g->addWidget(lblSituacao, 0, 2);
    g->addLayout(ui::linhaCampo({cboSituacao, btnLimparSituacao}), 0, 3);
    lblCliente = ui::rotulo("lblCliente", QStringLiteral("Destinatario"), this);
    cmbCliente = ui::criar<ui::Combo>("cmbCliente", this);
    btnLimparDestinatario = ui::botao("btnLimparDestinatario", QStringLiteral("X"), this);
    g->addWidget(lblCliente, 1, 0);
    g->addLayout(ui::linhaCampo({cmbCliente, btnLimparDestinatario}), 1, 1, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    grdRomaneio = ui::criar<ui::Grade>("grdRomaneio", this);
    grdRomaneio->setMinimumHeight(260);
    principal->addWidget(grdRomaneio, 1);
    btnRequisitar = ui::botao("btnRequisitar", QStringLiteral("&Requisitar"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnImprimir = ui::botao("btnImprimir", QStringLiteral("&Imprimir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnRequisitar, btnExcluir, btnImprimir, btnLimpar, btnSair}));
    resize(900, 520);

    // Enter in either date box presses the search button, so typing a date and confirming it
    // follows the same path as a click.
    ui::enterPressiona(txtDataInicio, bntRaioData);
    ui::enterPressiona(txtDataFinal, bntRaioData);
    ui::selecionarAoFocar(txtDataInicio);
    ui::selecionarAoFocar(txtDataFinal);
    ui::selecionarAoFocar(cmbCliente);
    connect(bntRaioData, &QPushButton::clicked, this, &frmRomaneio::pesquisar);
    // The list is refilled each time it opens, so the selected id is kept first and selected again
    // afterwards. Without that, opening the list would lose the current filter.
    connect(cboSituacao, &ui::Combo::abrindoLista, this, [this] {
        const long atual = cboSituacao->indice() >= 0 ? cboSituacao->dadoSelecionado() : 0;
        gfMontarComboSituacaoFixa(cboSituacao, lblSituacao, ksSituacoesRomaneio);
        if (atual > 0) gfPosicionarCombo(cboSituacao, atual);
    });
    connect(cboSituacao, &ui::Combo::clique, this, [this] { bntRaioData->click(); });
    connect(btnLimparSituacao, &QPushButton::clicked, this, [this] {
        cboSituacao->definirIndice(-1);
        bntRaioData->click();
    });
    // Empties the grid down to its header before listing the people, so the rows of the previous
    // recipient are not on view while another is being picked.
    connect(cmbCliente, &ui::Combo::abrindoLista, this, [this] {
        msConfigurarGrid();
        gfMontarComboPessoa(cmbCliente, lblCliente, QStringLiteral("1,2,3,4,6,7,9,10"), false, false, false);
    });
    cmbCliente->definirEnterClica(true);
    connect(cmbCliente, &ui::Combo::clique, this, &frmRomaneio::escolherCliente);
    // The Tag has to be zeroed along with the text: the search reads the Tag, and a box that
    // merely looks empty would still filter by the old recipient.
    connect(btnLimparDestinatario, &QPushButton::clicked, this, [this] {
        cmbCliente->definirTag(0L);
        cmbCliente->limpar();
        cmbCliente->definirTexto(QString());
        bntRaioData->click();
    });
    connect(grdRomaneio, &ui::Grade::clique, this, &frmRomaneio::clicarGrade);
    // Double-clicking a row opens it as the button does. The id test keeps the header, or a grid
    // without rows, from doing anything.
    connect(grdRomaneio, &ui::Grade::cliqueDuplo, this, [this] {
        if (romaneioDaLinha() > 0) btnRequisitar->click();
    });
    connect(btnRequisitar, &QPushButton::clicked, this, &frmRomaneio::requisitar);
    connect(btnExcluir, &QPushButton::clicked, this, &frmRomaneio::excluir);
    connect(btnImprimir, &QPushButton::clicked, this, &frmRomaneio::imprimir);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        ui::focarSePuder(txtDataInicio);
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmRomaneio::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

// Returns the filter to its defaults and searches again. The fields are set before pesquisar()
// because the search reads them straight from the controls. It ends with the two row buttons off,
// since no row of the new list has been clicked.
void frmRomaneio::msLimpar()
{
    cmbCliente->limpar();
    cmbCliente->definirTexto(QString());
    cmbCliente->definirTag(0L);
    // The default period is the 30 days up to the working date, not the computer's clock: a
    // working date of 31/03 starts the period on 01/03.
    txtDataInicio->definirTexto(gdtDataTrabalho.addDays(-30).toString(QStringLiteral("dd/MM/yyyy")));
    txtDataFinal->definirTexto(gdtDataTrabalho.toString(QStringLiteral("dd/MM/yyyy")));
    gfMontarComboSituacaoFixa(cboSituacao, lblSituacao, ksSituacoesRomaneio);
    // Selects the first situation, so the default search is filtered by it; the count test covers
    // a list that came back empty.
    if (cboSituacao->count() > 0) cboSituacao->definirIndice(0);
    pesquisar();
    btnExcluir->setEnabled(false);
    btnRequisitar->setEnabled(false);
}

// Either date may be blank, leaving that side of the period open. The order of the two is compared
// only when both are valid.
bool frmRomaneio::mfConsistirFiltro()
{
    const int n = giNivelExperiencia;
    if (!gfConsistirCampoDataOpcional(txtDataInicio, lblDataInicio, n)
        || !gfConsistirCampoDataOpcional(txtDataFinal, lblDataFinal, n))
        return false;
    if (dataDoFiltro(txtDataInicio).isValid() && dataDoFiltro(txtDataFinal).isValid())
        return gfConsistirPeriodo(txtDataInicio, txtDataFinal, lblDataInicio, lblDataFinal, n);
    return true;
}

// With a date rejected, the grid keeps the rows of the last search.
void frmRomaneio::pesquisar()
{
    ui::CursorOcupado ocupado;
    if (mfConsistirFiltro()) msMontarGridRomaneio();
}

// Clears the grid and leaves just the header row, so filling can append from row 1. The column
// order here must match the cells built in msMontarGridRomaneio().
void frmRomaneio::msConfigurarGrid()
{
    grdRomaneio->limpar();
    grdRomaneio->definirColunas(7);
    grdRomaneio->definirLinhas(1);
    grdRomaneio->definirLinhasFixas(1);
    grdRomaneio->definirColunasFixas(0);
    // The two arrays run in parallel, one entry per column. Column 0 has no title and zero width:
    // it holds the raw id for romaneioDaLinha(), while column 1 shows the padded one.
    const char* titulos[] = {"", "ID", "Situação", "N.Fiscal", "Destinatário", "Data", "Num.Coleta"};
    const int larguras[] = {0, 800, 1200, 1200, 5650, 1100, 2000};
    for (int c = 0; c < 7; ++c) {
        grdRomaneio->definirLarguraColuna(c, larguras[c]);
        grdRomaneio->definirTextoMatriz(0, c, QString::fromUtf8(titulos[c]));
        grdRomaneio->definirAlinhamentoCelula(0, c, (c == 4 ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter);
    }
    grdRomaneio->definirSelecaoPorLinha(true);
}

// Reads the romaneios for the current filter and rebuilds the grid from nothing. It does not check
// the dates itself; pesquisar() does that before calling it.
void frmRomaneio::msMontarGridRomaneio()
{
    msConfigurarGrid();
    FiltroRomaneio f;
    // Without a selected situation the id is 0. The Tag of the recipient likewise gives 0 when
    // nobody is chosen.
    f.situacaoId = cboSituacao->indice() >= 0 ? cboSituacao->dadoSelecionado() : 0;
    f.pessoaId = cmbCliente->tag().toLong();
    f.inicio = dataDoFiltro(txtDataInicio);
    f.fim = dataDoFiltro(txtDataFinal);
    btnRequisitar->setEnabled(false);
    QList<LinhaRomaneio> linhas = lerRomaneios(f);
    // Highest id first, whatever order the reading returned.
    std::sort(linhas.begin(), linhas.end(), [](const LinhaRomaneio& a, const LinhaRomaneio& b) {
        return a.transacaoRomaneioId > b.transacaoRomaneioId;
    });
    for (const LinhaRomaneio& r : linhas) {
        // The present row count is the index of the row about to be added: with only the header it
        // is 1, so the first romaneio lands right below it.
        const int l = grdRomaneio->linhas();
        grdRomaneio->definirLinhas(l + 1);
        // Id 123 gives "123" in the hidden column and "000123" in the visible one. The invoice
        // number goes through an integer before padding, so "0045" also becomes "000045"; an
        // absent one stays blank instead of showing zeros.
        const QString celulas[] = {QString::number(r.transacaoRomaneioId),
                                   QString::number(r.transacaoRomaneioId).rightJustified(6, QLatin1Char('0')),
                                   r.situacao,
                                   r.numeroNota.isEmpty()
                                       ? QString()
                                       : QString::number(r.numeroNota.toLongLong()).rightJustified(6, QLatin1Char('0')),
                                   gfFormatarNomeProprio(r.destinatario),
                                   r.data.toString(QStringLiteral("dd/MM/yyyy")),
                                   r.numeroColeta};
        for (int c = 0; c < 7; ++c) grdRomaneio->definirTextoMatriz(l, c, celulas[c]);
        for (int c : {2, 3, 5}) grdRomaneio->definirAlinhamentoCelula(l, c, Qt::AlignHCenter | Qt::AlignVCenter);
        // Row 1 is odd, so the first romaneio is green and the colours alternate from there.
        grdRomaneio->definirCorFundoLinha(l, l % 2 == 1 ? kVerdeRomaneio : QColor(Qt::white), 1);
    }
}

// Returns the id of the current row, or 0 for the header or a position outside the grid. Callers
// take 0 as no romaneio selected.
long frmRomaneio::romaneioDaLinha() const
{
    const int l = grdRomaneio->linha();
    return l >= 1 && l < grdRomaneio->linhas() ? grdRomaneio->textoMatriz(l, 0).toLong() : 0;
}

// Runs on each change of selection. The Tag is zeroed first, so moving through the list with the
// arrows, or having no selection, leaves no recipient in the filter and starts no search. A real
// choice stores the id before the grid is filled, because the filter reads it from the Tag.
void frmRomaneio::escolherCliente()
{
    cmbCliente->definirTag(0L);
    if (ui::Combo::navegandoComSetas() || cmbCliente->indice() < 0) return;
    cmbCliente->definirTag(cmbCliente->dadoSelecionado());
    msMontarGridRomaneio();
    // Moves on to the next field only if the user is still in the list, so focus is not taken from
    // another control.
    if (cmbCliente->hasFocus()) ui::enviarTab();
}

// Any romaneio can be opened, but deletion is offered only while it is open. The situation is read
// again at the click, not taken from the grid's text, which may have aged since the search.
void frmRomaneio::clicarGrade()
{
    const long id = romaneioDaLinha();
    btnRequisitar->setEnabled(id > 0);
    btnExcluir->setEnabled(id > 0 && gfPegarSituacaoRomaneio(id) == kRomaneioAberto);
}

void frmRomaneio::requisitar()
{
    const long id = romaneioDaLinha();
    if (id <= 0) return;
    comum::abrirModal(QStringLiteral("frmRomaneioCadastro"), {.glParametro1 = id});
    // Once the modal window closes, the search is repeated with the same filter, so changes made
    // there appear in the list.
    bntRaioData->click();
}

// msExcluir() must come before msLimpar(): it takes the id from the current row, and clearing
// rebuilds the grid. The list goes back to the default filter whether or not the deletion
// succeeded.
void frmRomaneio::excluir()
{
    ui::CursorOcupado ocupado;
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    msExcluir();
    msLimpar();
    ui::focarSePuder(txtDataInicio);
}

void frmRomaneio::msExcluir()
{
    const long id = romaneioDaLinha();
    if (id <= 0) return;
    const comum::Resultado r = msExcluirRomaneio(id, qint16(tag().toInt()));
    // Only a failure is reported; after a success the refreshed list is the answer.
    if (!r) comum::mostrarResultado(r, this);
}

// Applies the same date checks as the search, and before asking for confirmation, so the user does
// not confirm a print that a bad date would stop.
void frmRomaneio::imprimir()
{
    ui::CursorOcupado ocupado;
    if (!mfConsistirFiltro() || !gfConfirmar(QStringLiteral("Confirma a impressão ?"))) return;
    msImprimir();
}

// Takes the filter from the controls, not from the grid, so the print follows what the fields show
// now even if they changed after the last search.
void frmRomaneio::msImprimir()
{
    ImpressaoRomaneios p;
    p.filtro.situacaoId = cboSituacao->indice() >= 0 ? cboSituacao->dadoSelecionado() : 0;
    p.filtro.pessoaId = cmbCliente->tag().toLong();
    p.filtro.inicio = dataDoFiltro(txtDataInicio);
    p.filtro.fim = dataDoFiltro(txtDataFinal);
    // The descriptions go along only when their filter is active; with id 0 they are empty, so a
    // leftover text is not passed as if it had been applied.
    p.situacao = p.filtro.situacaoId > 0 ? cboSituacao->texto() : QString();
    p.cliente = p.filtro.pessoaId > 0 ? cmbCliente->texto() : QString();
    p.inicio = txtDataInicio->texto();
    p.fim = txtDataFinal->texto();
    gfImprimirRomaneios(p, qint16(tag().toInt()));
    // Clears the footer message once the print call returns.
    gfMostrarMensagemRodape(QString());
    ui::focarSePuder(txtDataInicio);
}

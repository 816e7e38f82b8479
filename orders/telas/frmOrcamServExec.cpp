/*
 * Shows the services done on one serial-numbered item and lets the user add, change or remove
 * entries. The opener sets the serial id, and each activation reads the item and fills the history
 * grid from it. Clicking a grid row loads that record into the fields and into controle_, which
 * holds the ids that saving and deleting work with; the control tags mirror it. Every choice of
 * service, typed or picked, ends in controle_.servicoId. After a save or a delete the grid is read
 * again and the fields are cleared for the next entry.
 */
#include "orders/telas/frmOrcamServExec.h"

#include "common/consultas.h"
#include "common/globais.h"
#include "common/telas/checagens.h"
#include "common/telas/codigos.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/grade.h"
#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// An invalid date becomes an empty string, so a record without a date shows a blank cell or box. A
// valid 5 March 2024 gives "05/03/2024", the same pattern gravar uses to read the boxes back.
QString dataDoControle(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// Creates the box and gives it the date mask in one step, so the two date fields of this window
// cannot end up with different masks.
ui::CaixaMascara* dataMascaradaControle(const char* nome, QWidget* pai)
{
    auto* c = ui::criar<ui::CaixaMascara>(nome, pai);
    c->definirMascara(QLatin1String(ui::mascara::Data));
    return c;
}

} // namespace

// Builds the controls first and connects them afterwards, since the handlers use the member
// pointers. The last step ties the tags to controle_, which must be done before msLimpar first
// shows it.
frmOrcamServExec::frmOrcamServExec(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmOrcamServExec"));
    setWindowTitle(QStringLiteral("Controlar"));
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(
        ui::rotulo("lblTitulo", QStringLiteral("Controle de Manutenções de Equipamentos de Terceiros"), this));
    QGridLayout* g = nullptr;
    fraControle = ui::molduraGrade("fraControle", QStringLiteral("Dados do Equipamento"), this, g);
    panCliente = ui::painel("panCliente", fraControle, {}, 260);
    panProduto = ui::painel("panProduto", fraControle, {}, 260);
    panNumeroSerie = ui::painel("panNumeroSerie", fraControle, {}, 100);
    panDataVenda = ui::painel("panDataVenda", fraControle, {}, 80);
    panGrade = ui::painel("panGrade", fraControle, {}, 100);
    g->addWidget(ui::rotulo("lblCliente", QStringLiteral("Cliente"), fraControle), 0, 0);
    g->addWidget(panCliente, 0, 1);
    g->addWidget(ui::rotulo("lblProduto", QStringLiteral("Equipamento"), fraControle), 0, 2);
    g->addWidget(panProduto, 0, 3);
    g->addWidget(ui::rotulo("lblNumeroSerie", QStringLiteral("Número Série"), fraControle), 1, 0);
    g->addWidget(panNumeroSerie, 1, 1);
    g->addWidget(ui::rotulo("lblDataVenda", QStringLiteral("Data Venda"), fraControle), 1, 2);
    g->addWidget(panDataVenda, 1, 3);
    g->addWidget(ui::rotulo("lblGrade", QStringLiteral("Grade/Item"), fraControle), 1, 4);
    g->addWidget(panGrade, 1, 5);
    principal->addWidget(fraControle);

    QGridLayout* gs = nullptr;
    fraServico = ui::molduraGrade("fraServico", QStringLiteral("Histórico dos Serviços"), this, gs);
    lblServico = ui::rotulo("lblServico", QStringLiteral("Serviço"), fraServico);
    txtServico = ui::caixa("txtServico", fraServico, 20);
    btnRaioServico = ui::botao("btnRaioServico", QStringLiteral("..."), fraServico);
    cmbServico = ui::criar<ui::Combo>("cmbServico", fraServico);
    lblOrdemServico = ui::rotulo("lblOrdemServico", QStringLiteral("Nº Ordem de Serviço"), fraServico);
    txtOrdemServico = ui::caixa("txtOrdemServico", fraServico, 20);
    lblDataServico = ui::rotulo("lblDataServico", QStringLiteral("Data Serviço"), fraServico);
    txtDataServico = dataMascaradaControle("txtDataServico", fraServico);
    lblDataGarantia = ui::rotulo("lblDataGarantia", QStringLiteral("Data Garantia"), fraServico);
    txtDataGarantia = dataMascaradaControle("txtDataGarantia", fraServico);
    grdLista = ui::criar<ui::Grade>("grdLista", fraServico);
    grdLista->setMinimumHeight(160);
    gs->addWidget(lblServico, 0, 0);
    gs->addLayout(ui::linhaCampo({txtServico, btnRaioServico, cmbServico}), 0, 1, 1, 3);
    gs->addWidget(lblOrdemServico, 1, 0);
    gs->addWidget(txtOrdemServico, 1, 1);
    gs->addWidget(lblDataServico, 1, 2);
    gs->addWidget(txtDataServico, 1, 3);
    gs->addWidget(lblDataGarantia, 1, 4);
    gs->addWidget(txtDataGarantia, 1, 5);
    // The grid spans all six columns of the frame, under the two rows of fields.
    gs->addWidget(grdLista, 2, 0, 1, 6);
    principal->addWidget(fraServico, 1);

    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnGravar, btnExcluir, btnLimpar, btnSair}));

    // The lambda copies the pointer w, because the loop variable is gone by the time a field gets
    // the focus.
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtServico, txtOrdemServico, txtDataServico, txtDataGarantia, cmbServico})
        ui::aoFocar(w, [w] { gfSelecionarTexto(w); });
    // The key is handed on by reference together with a button: the lookup for the service code,
    // and in the loop below the save button for the order number and the dates.
    ui::aoDigitar(txtServico, [this](int& c) { gfAcionarBotao(btnRaioServico, c); });
    for (QWidget* w : std::initializer_list<QWidget*>{txtOrdemServico, txtDataServico, txtDataGarantia})
        ui::aoDigitar(w, [this](int& c) { gfAcionarBotao(btnGravar, c); });
    cmbServico->definirEnterClica(true);
    connect(btnRaioServico, &QPushButton::clicked, this, [this] {
        // A blank code leaves at once, so the service chosen earlier and its list entry stay as
        // they are.
        if (txtServico->text().trimmed().isEmpty()) return;
        // The lookup answers in the list's tag: 0 when it found nothing.
        const bool achou = gfLocalizarServicoCodigo(txtServico->text().trimmed(), txtServico, lblServico, cmbServico);
        // The tag is copied before achou is tested. A failed lookup thus also replaces the earlier
        // id, and a save cannot go on with a service that no longer matches the typed code.
        escolherId(controle_.servicoId, ui::tagCampo(cmbServico));
        if (achou) gfEnviarTecla(ui::tecla::Tab, true);
    });
    connect(cmbServico, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        // msLimpar empties the list and its text, so what the user typed is kept aside and put
        // back before the list is filled. Opening the list also drops any record loaded from the
        // grid, along with its dates and order number.
        const QString digitado = cmbServico->texto();
        msLimpar();
        cmbServico->definirTexto(digitado);
        gfMontarComboServico(cmbServico, lblServico);
    });
    connect(cmbServico, &ui::Combo::clique, this, [this] {
        // The id is reset before the tests, so moving through the list with the arrows, or having
        // no item selected, leaves no service chosen.
        escolherId(controle_.servicoId, 0);
        if (ui::Combo::navegandoComSetas() || cmbServico->indice() < 0) return;
        const long id = cmbServico->dadoSelecionado();
        escolherId(controle_.servicoId, id);
        // The picked id is turned into its code and then goes through the same lookup as a typed
        // code. Both ways therefore leave the code box, the list and controle_ in the same state.
        txtServico->setText(gfPegarCampoPorID(id, QStringLiteral("Servico"), QStringLiteral("Codigo")));
        const bool achou = gfLocalizarServicoCodigo(txtServico->text().trimmed(), txtServico, lblServico, cmbServico);
        escolherId(controle_.servicoId, ui::tagCampo(cmbServico));
        if (achou) gfEnviarTecla(ui::tecla::Tab, true);
    });
    connect(grdLista, &ui::Grade::clique, this, &frmOrcamServExec::msMontarServico);
    connect(btnGravar, &QPushButton::clicked, this, &frmOrcamServExec::gravar);
    connect(btnExcluir, &QPushButton::clicked, this, &frmOrcamServExec::excluir);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        txtServico->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    using pedidos::ControleServico;
    // From here on escolhas_.mostrar copies these three ids from controle_ to the tags. Code that
    // changes an id has to change controle_ and then call mostrar, as escolherId does.
    escolhas_.espelharTag(fraServico, &ControleServico::id);
    escolhas_.espelharTag(txtServico, &ControleServico::linhaServicoId);
    escolhas_.espelharTag(cmbServico, &ControleServico::servicoId);
}

// Stores the id and shows it in the tag, but reads nothing. The data follow in aoAtivar, so the
// opener should call this before the window becomes active.
void frmOrcamServExec::definirSerie(long plProdutoSerieId)
{
    serie_ = plProdutoSerieId;
    ui::definirTag(fraControle, serie_);
}

// plMembro has to be a field of controle_, because the tags are refreshed from that object right
// after the assignment.
void frmOrcamServExec::escolherId(long& plMembro, long plId)
{
    plMembro = plId;
    escolhas_.mostrar(controle_);
}

void frmOrcamServExec::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

void frmOrcamServExec::aoAtivar() { msMontarDadosEquipamento(); }

// The panels are cleared before the item is tested, so a serial that is not found does not keep
// the previous item's text. The history is rebuilt in both cases, and without an item it comes out
// empty.
void frmOrcamServExec::msMontarDadosEquipamento()
{
    item_ = pedidos::lerItemSerie(serie_);
    for (QLabel* l : {panCliente, panProduto, panNumeroSerie, panDataVenda, panGrade}) l->clear();
    if (!item_) {
        msMontarHistoricoServico();
        return;
    }
    panCliente->setText(item_->cliente);
    ui::definirTag(panCliente, QString::number(item_->pessoaId));
    panProduto->setText(item_->produto);
    ui::definirTag(panProduto, QString::number(item_->produtoId));
    panNumeroSerie->setText(item_->numeroSerie);
    panDataVenda->setText(dataDoControle(item_->dataVenda));
    msMontarHistoricoServico();
}

// Rebuilds the whole grid from item_, which msMontarDadosEquipamento must have read before.
void frmOrcamServExec::msMontarHistoricoServico()
{
    const QList<pedidos::LinhaHistoricoServico> linhas =
        item_ ? pedidos::historicoServicos(*item_) : QList<pedidos::LinhaHistoricoServico>{};
    grdLista->limpar();
    grdLista->definirColunas(6);
    // One extra row holds the headings. Three records make four rows, with record 0 in row 1 and
    // record 2 in row 3.
    grdLista->definirLinhas(int(linhas.size()) + 1);
    grdLista->definirSelecaoPorLinha(true);
    // Column 0 has width 0: it hides the record id that msMontarServico reads back on a click. The
    // texts in t below must keep the order of these columns, and a new column also means changing
    // the count of 6 here and in both loops.
    const std::pair<int, const char*> colunas[] = {{0, ""},        {1050, "Referência"},   {3500, "Descrição/Serviço"},
                                                   {900, "Ordem"}, {1000, "Data Serviço"}, {300, "Tp"}};
    for (int c = 0; c < 6; ++c) {
        grdLista->definirLarguraColuna(c, colunas[c].first);
        grdLista->definirTextoMatriz(0, c, QString::fromUtf8(colunas[c].second));
        if (c >= 3) grdLista->definirAlinhamentoColuna(c, Qt::AlignCenter);
    }
    for (int i = 0; i < linhas.size(); ++i) {
        const pedidos::LinhaHistoricoServico& l = linhas[i];
        const QStringList t{QString::number(l.id),         l.codigo, l.descricao, l.ordemServico,
                            dataDoControle(l.dataServico), l.tipo()};
        for (int c = 0; c < 6; ++c) grdLista->definirTextoMatriz(i + 1, c, t[c]);
    }
}

// The date boxes are left out on purpose of the rule for rows that came from an order, whose dates
// can still be changed while the rest is locked.
void frmOrcamServExec::habilitarServico(bool pbHabilitar)
{
    for (QWidget* w : std::initializer_list<QWidget*>{txtOrdemServico, txtServico, btnRaioServico, cmbServico})
        w->setEnabled(pbHabilitar);
}

// Puts the window in the state for a new entry. Replacing controle_ drops the id of the loaded
// record, so the next save does not carry it, and deleting stays off until a record is loaded
// again.
void frmOrcamServExec::msLimpar()
{
    txtServico->clear();
    cmbServico->limpar();
    cmbServico->definirTexto(QString());
    controle_ = {};
    escolhas_.mostrar(controle_);
    txtDataServico->definirTexto(QString());
    txtDataGarantia->definirTexto(QString());
    txtOrdemServico->clear();
    habilitarServico(true);
    btnExcluir->setEnabled(false);
}

void frmOrcamServExec::msMontarServico()
{
    const int l = grdLista->linha();
    // Row 0 is the heading, and a negative value means no row. Below, toLong gives 0 for text that
    // is not a number, which the next test rejects too.
    if (l <= 0) return;
    const long id = grdLista->textoMatriz(l, 0).toLong();
    if (id <= 0) return;
    // The record is read afresh by its id instead of being taken from the grid, which lacks the
    // warranty date. If it no longer exists, the method returns before anything on screen is
    // cleared.
    const std::optional<pedidos::ControleServico> c = pedidos::lerControleServico(id);
    if (!c) return;
    // Clearing has to come before the fields are filled, as it would blank them and reset
    // controle_.
    msLimpar();
    txtServico->setText(c->codigo);
    cmbServico->adicionarItem(c->descricao, c->servicoId);
    cmbServico->definirIndice(0);
    // Showing runs the list's choice; the row shown is the stored one.
    controle_ = *c;
    escolhas_.mostrar(controle_);
    txtDataServico->definirTexto(dataDoControle(c->dataServico));
    txtDataGarantia->definirTexto(dataDoControle(c->dataGarantia));
    txtOrdemServico->setText(c->ordemServico);
    // A record that came from an order locks its service and order number and cannot be deleted;
    // one entered here has everything open.
    habilitarServico(!c->daOrdem());
    btnExcluir->setEnabled(!c->daOrdem());
}

// The checks are chained with &&, so the first one that fails ends the validation and the later
// ones do not run.
bool frmOrcamServExec::mfConsistirControle()
{
    const int nivel = giNivelExperiencia;
    return gfConsistirCampoPesquisa(cmbServico, lblServico, nivel)
           && gfConsistirCampoData(txtDataServico, lblDataServico, nivel)
           && gfConsistirCampoData(txtDataGarantia, lblDataGarantia, nivel)
           && gfConsistirCampoObrigatorio(txtOrdemServico, lblOrdemServico, nivel);
}

void frmOrcamServExec::gravar()
{
    // The busy cursor lasts as long as this object, so each early return below also restores it.
    ui::CursorOcupado ocupado;
    // The test of item_ comes first because the save further down dereferences it.
    if (!item_ || !mfConsistirControle()) return;
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    pedidos::ControleServico c;
    // The ids come from controle_, not from the tags, and the rest from the boxes. The id of a
    // loaded record travels along this way.
    c.id = controle_.id;
    c.linhaServicoId = controle_.linhaServicoId;
    c.servicoId = controle_.servicoId;
    c.ordemServico = txtOrdemServico->text();
    // fromString gives an invalid date for text that does not fit the pattern or the calendar,
    // such as "31/02/2024"; the date checks have already run by now.
    c.dataServico = QDate::fromString(txtDataServico->texto(), QStringLiteral("dd/MM/yyyy"));
    c.dataGarantia = QDate::fromString(txtDataGarantia->texto(), QStringLiteral("dd/MM/yyyy"));
    comum::mostrarResultado(pedidos::gravarControleServico(*item_, c, permissao()), this);
    msMontarHistoricoServico();
    msLimpar();
    txtServico->setFocus();
}

void frmOrcamServExec::excluir()
{
    // There is no test for a loaded record here. The method relies on btnExcluir, which msLimpar
    // turns off and msMontarServico turns on just for records that did not come from an order.
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    comum::mostrarResultado(pedidos::excluirControleServico(controle_.id, permissao()), this);
    msMontarHistoricoServico();
    msLimpar();
    txtServico->setFocus();
}

/*
 * Lets the user pick a client, an operation nature, a kind and a period, lists the matching
 * transactions with tick boxes, and hands the ticked ones to a modal dialog that merges them.
 * Every search passes through pesquisar, which checks the filter before msMontar reads and shows
 * the rows. The tags of the client and nature combos hold the chosen ids, with 0 meaning no
 * choice, and both the search and the merge read those tags instead of the visible text. Changing
 * the kind or opening either combo empties the list and disables the merge button until rows are
 * loaded again.
 */
#include "transactions/telas/frmUnirVenda.h"

#include "calc/telas/preenchimento_telas.h"
#include "common/consultas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/codigos.h"
#include "common/telas/combos.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grupos.h"
#include "platform/ui/listamarcavel.h"
#include "platform/ui/progresso.h"
#include "platform/ui/teclado.h"
#include "transactions/natureza.h"
#include "transactions/telas/frmUnificarTransacao.h"
#include "transactions/unificacao_venda.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Text that doesn't match dd/MM/yyyy gives an invalid QDate rather than an error, so pesquisar
// checks both date boxes before msMontar converts them.
QDate dataUnirVenda(const ui::CaixaMascara* c) { return QDate::fromString(c->texto(), QStringLiteral("dd/MM/yyyy")); }

// Resets items, id and text together. The tag has to go back to 0 as well, because it is what the
// search and the merge read: an empty-looking combo with an old tag would still select the former
// client or nature.
void limparComboUnirVenda(ui::Combo* c)
{
    c->limpar();
    c->definirTag(0L);
    c->definirTexto(QString());
}

} // namespace

// Builds the widgets first and wires the signals last, since the lambdas and connections use the
// member pointers. Initial values and list columns are left to aoCarregar.
frmUnirVenda::frmUnirVenda(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmUnirVenda"));
    setWindowTitle(QStringLiteral("Unificação de Transações"));
    auto* principal = new QVBoxLayout(this);
    auto* fraTipo = new QGroupBox(QStringLiteral("Tipo"), this);
    auto* lt = new QHBoxLayout(fraTipo);
    grpTipo = new ui::GrupoOpcoes(this);
    optVenda = new QRadioButton(QStringLiteral("Vendas"), fraTipo);
    optOutrasSaidas = new QRadioButton(QStringLiteral("Outras Saídas"), fraTipo);
    Option1 = new QRadioButton(QStringLiteral("Prestação de Serviço"), fraTipo);
    optVenda->setObjectName(QStringLiteral("optVenda"));
    optOutrasSaidas->setObjectName(QStringLiteral("optOutrasSaidas"));
    Option1->setObjectName(QStringLiteral("Option1"));
    // Keeping this option disabled leaves two selectable kinds, which is what tipoTransacao relies
    // on when it treats anything other than optVenda as 4.
    Option1->setEnabled(false);
    grpTipo->adicionar(0, optVenda);
    grpTipo->adicionar(1, optOutrasSaidas);
    grpTipo->adicionar(2, Option1);
    for (QRadioButton* o : {optVenda, optOutrasSaidas, Option1}) lt->addWidget(o);
    principal->addWidget(fraTipo);

    auto* g = new QGridLayout;
    lblDataInicial = ui::rotulo("lblDataInicial", QStringLiteral("Data Inicial"), this);
    txtDataInicial = ui::criar<ui::CaixaMascara>("txtDataInicial", this);
    txtDataInicial->definirMascara(QLatin1String(ui::mascara::Data));
    lblDataFinal = ui::rotulo("lblDataFinal", QStringLiteral("Data Final"), this);
    txtDataFinal = ui::criar<ui::CaixaMascara>("txtDataFinal", this);
    txtDataFinal->definirMascara(QLatin1String(ui::mascara::Data));
    bntRaioNumero = ui::botao("bntRaioNumero", QStringLiteral("»"), this);
    g->addWidget(lblDataInicial, 0, 0);
    g->addLayout(ui::linhaCampo({txtDataInicial, lblDataFinal, txtDataFinal, bntRaioNumero}), 0, 1);
    lblCodigoCliente = ui::rotulo("lblCodigoCliente", QStringLiteral("Código"), this);
    txtCodigoCliente = ui::caixa("txtCodigoCliente", this, 10);
    btnRaioCodigoCliente = ui::botao("btnRaioCodigoCliente", QStringLiteral("»"), this);
    g->addWidget(lblCodigoCliente, 1, 0);
    g->addLayout(ui::linhaCampo({txtCodigoCliente, btnRaioCodigoCliente}), 1, 1);
    lblCliente = ui::rotulo("lblCliente", QStringLiteral("Cliente"), this);
    txtCliente = ui::caixa("txtCliente", this, 18);
    btnRaioCliente = ui::botao("btnRaioCliente", QStringLiteral("»"), this);
    cmbCliente = ui::criar<ui::Combo>("cmbCliente", this);
    g->addWidget(lblCliente, 2, 0);
    g->addLayout(ui::linhaCampo({txtCliente, btnRaioCliente, cmbCliente}), 2, 1);
    lblNatureza = ui::rotulo("lblNatureza", QStringLiteral("CFOP/Natureza de Operação"), this);
    txtNatureza = ui::caixa("txtNatureza", this, 6);
    btnRaioNatureza = ui::botao("btnRaioNatureza", QStringLiteral("»"), this);
    cmbNatureza = ui::criar<ui::Combo>("cmbNatureza", this);
    g->addWidget(lblNatureza, 3, 0);
    g->addLayout(ui::linhaCampo({txtNatureza, btnRaioNatureza, cmbNatureza}), 3, 1);
    principal->addLayout(g);

    lstItens = new ui::ListaMarcavel(this);
    lstItens->setObjectName(QStringLiteral("lstItens"));
    principal->addWidget(lstItens, 1);
    chkTodas = new QCheckBox(QStringLiteral("Marcar / Desmarcar todas as Transações"), this);
    chkTodas->setObjectName(QStringLiteral("chkTodas"));
    pgbProgresso = new QProgressBar(this);
    pgbProgresso->setObjectName(QStringLiteral("pgbProgresso"));
    auto* pe = new QHBoxLayout;
    pe->addWidget(chkTodas);
    pe->addWidget(pgbProgresso, 1);
    principal->addLayout(pe);
    btnUnificar = ui::botao("btnUnificar", QStringLiteral("&Unificar"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnUnificar, btnLimpar, btnSair}));
    resize(820, 520);

    // The natures offered depend on the kind, so a change of kind drops the whole filter along
    // with the rows. msLimpar leaves the kind itself alone, which is why the clear button below
    // also marks option 0.
    connect(grpTipo, &ui::GrupoOpcoes::clique, this, [this](int) {
        msLimpar();
        msLimparLista();
    });
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        msLimparLista();
        grpTipo->marcar(0);
        txtDataInicial->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    connect(bntRaioNumero, &QPushButton::clicked, this, &frmUnirVenda::pesquisar);
    for (ui::CaixaMascara* data : {txtDataInicial, txtDataFinal}) {
        ui::selecionarAoFocar(data);
        // codigo arrives by reference and is zeroed to consume the Enter before the search button
        // is clicked. Enter in either date box therefore runs the same search as the button.
        ui::aoTeclar(data, [this](int& codigo, Qt::KeyboardModifiers) {
            if (codigo != ui::tecla::Enter) return;
            codigo = 0;
            bntRaioNumero->click();
        });
    }
    // Opening the combo announces a new choice, so the rows of the previous one go first and can't
    // be merged under another client's id.
    connect(cmbCliente, &ui::Combo::abrindoLista, this, [this] {
        msLimparLista();
        gfMontarComboPessoaTodas(cmbCliente, lblCliente, QStringLiteral("1,2,3"), true, false);
    });
    cmbCliente->definirEnterClica(true);
    connect(cmbCliente, &ui::Combo::clique, this, &frmUnirVenda::escolherCliente);
    connect(btnRaioCliente, &QPushButton::clicked, this, &frmUnirVenda::buscarClientePorDocumento);
    ui::enterPressiona(txtCliente, btnRaioCliente);
    connect(btnRaioCodigoCliente, &QPushButton::clicked, this, &frmUnirVenda::buscarClientePorCodigo);
    ui::enterPressiona(txtCodigoCliente, btnRaioCodigoCliente);
    connect(cmbNatureza, &ui::Combo::abrindoLista, this, [this] {
        msLimparLista();
        // The list is filled on each opening, restricted to exits and to the kind selected at that
        // moment.
        gfMontarComboNatureza(cmbNatureza, lblNatureza, transacoes::kSaida, tipoTransacao());
    });
    cmbNatureza->definirEnterClica(true);
    connect(cmbNatureza, &ui::Combo::clique, this, &frmUnirVenda::escolherNatureza);
    connect(btnRaioNatureza, &QPushButton::clicked, this, &frmUnirVenda::buscarNaturezaPorCodigo);
    ui::enterPressiona(txtNatureza, btnRaioNatureza);
    for (QLineEdit* c : {txtCodigoCliente, txtCliente, txtNatureza}) ui::selecionarAoFocar(c);
    for (ui::Combo* c : {cmbCliente, cmbNatureza}) ui::selecionarAoFocar(c);
    // clicked fires only on user action, unlike toggled. The setChecked(false) in msMontar
    // therefore unticks the box without running marcarTodos.
    connect(chkTodas, &QCheckBox::clicked, this, [this](bool marcado) { lstItens->marcarTodos(marcado); });
    connect(btnUnificar, &QPushButton::clicked, this, &frmUnirVenda::unificar);
}

// The columns are defined before anything touches the list, and the kind is set before the filter
// is reset, so the form opens on sales with an empty list and the merge button disabled.
void frmUnirVenda::aoCarregar()
{
    gfCentralizarFormulario(this);
    msListItensCabecalho();
    optVenda->setChecked(true);
    msLimpar();
    msLimparLista();
}

// Gives 1 for sales and 4 for other exits. The same value selects the natures, filters the search
// and goes to the merge dialog, so the three agree.
long frmUnirVenda::tipoTransacao() const { return optVenda->isChecked() ? 1 : 4; }

void frmUnirVenda::msListItensCabecalho()
{
    lstItens->definirColunas({QStringLiteral("Sel"), QStringLiteral("Data"), QStringLiteral("Vendedor"),
                              QStringLiteral("Valor ICMS"), QStringLiteral("Valor IPI"), QStringLiteral("Valor Frete"),
                              QStringLiteral("Valor Total")});
    const int larguras[] = {500, 1200, 2900, 1200, 1200, 1200, 1400};
    // The bound 7 must match both the column titles and the widths array. Columns 3 to 6 are the
    // money values and are aligned right below.
    for (int i = 0; i < 7; ++i) lstItens->definirLarguraColuna(i, larguras[i]);
    lstItens->definirAlinhamentoColuna(1, Qt::AlignCenter);
    for (int i = 3; i < 7; ++i) lstItens->definirAlinhamentoColuna(i, Qt::AlignRight | Qt::AlignVCenter);
}

// Resets the filter but neither the rows nor the kind; callers pair it with msLimparLista. The
// period becomes the 30 days up to the work date: a work date of 31 March gives 1 March as the
// start.
void frmUnirVenda::msLimpar()
{
    txtDataInicial->definirTexto(gdtDataTrabalho.addDays(-30).toString(QStringLiteral("dd/MM/yyyy")));
    txtDataFinal->definirTexto(gdtDataTrabalho.toString(QStringLiteral("dd/MM/yyyy")));
    txtCodigoCliente->clear();
    txtCliente->clear();
    limparComboUnirVenda(cmbCliente);
    txtNatureza->clear();
    limparComboUnirVenda(cmbNatureza);
}

// Rows and merge button change together: with no rows there is nothing to merge, and only msMontar
// enables the button again.
void frmUnirVenda::msLimparLista()
{
    lstItens->limpar();
    btnUnificar->setEnabled(false);
}

// The && chain stops at the first field that fails, so the later checks don't run. The order is
// client, nature, start date, end date.
bool frmUnirVenda::mfConsistirFiltro()
{
    return gfConsistirCampoPesquisa(cmbCliente, lblCliente, giNivelExperiencia)
           && gfConsistirCampoPesquisa(cmbNatureza, lblNatureza, giNivelExperiencia)
           && gfConsistirCampoData(txtDataInicial, lblDataInicial, giNivelExperiencia)
           && gfConsistirCampoData(txtDataFinal, lblDataFinal, giNivelExperiencia);
}

// The busy cursor object lives until the end of the function, so it covers both the checks and the
// loading.
void frmUnirVenda::pesquisar()
{
    ui::CursorOcupado ocupado;
    if (mfConsistirFiltro()) msMontar();
}

// Reads the rows by client, kind and period, then replaces the list. It does no checking of its
// own, so the filter must already be valid when it is called. With no result it returns early,
// leaving the list empty and the merge button disabled.
void frmUnirVenda::msMontar()
{
    transacoes::FiltroUnificacao f;
    f.pessoaId = cmbCliente->tag().toLong();
    f.tipoTransacao = tipoTransacao();
    f.inicio = dataUnirVenda(txtDataInicial);
    f.fim = dataUnirVenda(txtDataFinal);
    const QList<transacoes::TransacaoUnificavel> linhas = transacoes::lerTransacoesUnificaveis(f);
    msLimparLista();
    chkTodas->setChecked(false);
    if (linhas.isEmpty()) return;
    // The bar runs from 1 to the row count plus one. With 3 rows the maximum is 4: it starts at 1
    // and the loop moves it to 2, 3 and 4, ending full.
    pgbProgresso->setMaximum(int(linhas.size()) + 1);
    pgbProgresso->setValue(1);
    btnUnificar->setEnabled(true);
    ui::ProgressoLimitado progresso;
    for (int i = 0; i < linhas.size(); ++i) {
        const transacoes::TransacaoUnificavel& t = linhas[i];
        // The row key is the transaction id behind a "P", for example "P123"; fontesMarcadas
        // depends on this form. The first cell stays blank because it belongs to the tick column.
        lstItens->adicionarItem(QStringLiteral("P%1").arg(t.transacaoId),
                                {QString(), t.data.toString(QStringLiteral("dd/MM/yyyy")), t.vendedor,
                                 gfFormatarValor(t.icms), gfFormatarValor(t.ipi), gfFormatarValor(t.frete),
                                 gfFormatarValor(t.total)});
        progresso.moverBarra(pgbProgresso, i + 2);
    }
}

// Turns each key back into an id by skipping the "P" and taking up to nine characters, so "P123"
// gives 123. A change to the key format in msMontar must be mirrored here.
QList<long> frmUnirVenda::fontesMarcadas() const
{
    QList<long> ids;
    for (const QString& chave : lstItens->chavesMarcadas()) ids << chave.mid(1, 9).trimmed().toLong();
    return ids;
}

// Collects the ticked ids as comma-separated text, such as "12,15", and asks for confirmation
// before opening the dialog. Without ticks, or with any answer other than yes, nothing is opened.
void frmUnirVenda::unificar()
{
    const QList<long> fontes = fontesMarcadas();
    if (fontes.isEmpty()) return;
    QStringList ids;
    for (long id : fontes) ids << QString::number(id);
    comum::ParametrosJanela p;
    p.gsParametro1 = ids.join(QLatin1Char(','));
    p.glParametro1 = cmbCliente->tag().toLong();
    p.glParametro3 = cmbNatureza->tag().toLong();
    p.glParametro2 = tipoTransacao();
    // The merge writes with this screen's right.
    p.permissaoChamador = qint16(tag().toInt());
    if (ui::dialogos().mensagem(QStringLiteral("Confirma a unificação das transações selecionadas."),
                                ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario)
        != ui::Resposta::Sim)
        return;
    comum::abrirModal<frmUnificarTransacao>(p);
    // The dialog's outcome isn't read. The rows are reloaded whether or not a merge was saved, so
    // the list reflects the stored state and old ticks are gone.
    msMontar();
}

// The tag is zeroed first, so moving through the items with the arrow keys, or having no item
// selected, leaves no client chosen. Only a real choice stores the id, fills the document and code
// boxes, and searches.
void frmUnirVenda::escolherCliente()
{
    cmbCliente->definirTag(0L);
    if (ui::Combo::navegandoComSetas() || cmbCliente->indice() < 0) return;
    const long pessoa = cmbCliente->dadoSelecionado();
    cmbCliente->definirTag(pessoa);
    txtCliente->setText(gfPegarCpfCnpjPessoa(pessoa));
    txtCodigoCliente->setText(gfPegarCodigoPessoa(pessoa));
    pesquisar();
    // The focus advances only if it is still in the combo, so a focus that has moved elsewhere
    // isn't pushed on by an extra Tab.
    if (cmbCliente->hasFocus()) ui::enviarTab();
}

// Follows the same pattern as escolherCliente: tag to 0, return on arrow navigation or no
// selection, then store the id and search.
void frmUnirVenda::escolherNatureza()
{
    cmbNatureza->definirTag(0L);
    if (ui::Combo::navegandoComSetas() || cmbNatureza->indice() < 0) return;
    cmbNatureza->definirTag(cmbNatureza->dadoSelecionado());
    gfPreencherCodigoPorID(txtNatureza, cmbNatureza->dadoSelecionado(), QStringLiteral("Natureza"));
    pesquisar();
    if (cmbNatureza->hasFocus()) ui::enviarTab();
}

// The document must be present and numeric before the lookup. A failed lookup clears the combo and
// its tag, so the previous client doesn't stay selected behind a document that wasn't found.
void frmUnirVenda::buscarClientePorDocumento()
{
    if (!gfConsistirCampoObrigatorio(txtCliente, lblCliente, giNivelExperiencia)
        || !gfConsistirCampoNumericoOpcional(txtCliente, lblCliente, giNivelExperiencia))
        return;
    if (!gfLocalizarPessoaCpfCnpj(txtCliente->text(), txtCliente, lblCliente, cmbCliente, QStringLiteral("1"))) {
        limparComboUnirVenda(cmbCliente);
        return;
    }
    // The lookup leaves the client's id in the combo's tag, and the code is derived from it,
    // keeping both boxes on the same person.
    txtCodigoCliente->setText(gfPegarCodigoPessoa(cmbCliente->tag().toLong()));
    pesquisar();
    ui::enviarTab();
}

// Counterpart of buscarClientePorDocumento: it searches by code and fills in the document. The
// code has to be present but isn't required to be numeric.
void frmUnirVenda::buscarClientePorCodigo()
{
    if (!gfConsistirCampoObrigatorio(txtCodigoCliente, lblCodigoCliente, giNivelExperiencia)) return;
    if (!gfLocalizarClienteCodigo(txtCodigoCliente->text(), txtCodigoCliente, lblCodigoCliente, cmbCliente,
                                  QStringLiteral("1"))) {
        limparComboUnirVenda(cmbCliente);
        return;
    }
    txtCliente->setText(gfPegarCpfCnpjPessoa(cmbCliente->tag().toLong()));
    pesquisar();
    ui::enviarTab();
}

void frmUnirVenda::buscarNaturezaPorCodigo()
{
    if (!gfConsistirCampoObrigatorio(txtNatureza, lblNatureza, giNivelExperiencia)
        || !gfConsistirCampoNumericoOpcional(txtNatureza, lblNatureza, giNivelExperiencia))
        return;
    // The lookup requires these two variables for the rates, but this screen makes no use of them.
    double pis = 0, cofins = 0;
    gfBuscarNaturezaCodigo(txtNatureza, lblNatureza, cmbNatureza, transacoes::kSaida, pis, cofins);
    // Success is judged by the tag: without a positive nature id there is no search and the focus
    // stays where it is.
    if (cmbNatureza->tag().toLong() <= 0) return;
    pesquisar();
    ui::enviarTab();
}

/*
 * Loads one service order's technical analysis into a window, lets the user edit it, and writes it
 * back, together with the parts and services of each piece of equipment. On load the window is
 * cleared and then filled from the order number in glParametro4; choosing an equipment row sets
 * equipamento_, which drives the part and service grids. Picks go into analise_, produto_ and
 * servico_, and mostrarEscolhas then copies their ids to the control tags, so the members must
 * change before the tags. Parts and services are written line by line as the user confirms them,
 * while the analysis fields have their own save. Clearing a line resets its member as well as its
 * boxes, so code that still needs the old id or the typed text must read it first.
 */
#include "orders/telas/frmOrcamOS.h"

#include "calc/estoque.h"
#include "calc/telas/estoque_rotulo.h"
#include "calc/telas/preenchimento_telas.h"
#include "common/consultas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/opcoes.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/codigos.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "orders/linhas_previa.h"
#include "orders/telas/frmOrcam_apoio.h"
#include "orders/telas/grade_previa.h"
#include "platform/ui/abas.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/grade.h"
#include "platform/ui/grupos.h"
#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"

#include <QGridLayout>
#include <QSignalBlocker>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTime>
#include <QVBoxLayout>

namespace {

// Shared by all instances of the window: the opener sets it beforehand and aoCarregar copies it
// into the form's tag, where permissao() reads it. A later change therefore does not reach a
// window that has already loaded.
qint16 gPermissaoAnalise = 0;

// Resets a grid to its headings plus empty data rows. Row 0 holds the titles, so 2 records give 3
// grid rows and record i belongs in row i + 1. Columns of width 0 take no space and carry ids that
// the click handlers can read back.
void cabecalhoGradeAnalise(ui::Grade* g, std::initializer_list<std::pair<int, const char*>> colunas, int linhas)
{
    g->limpar();
    g->definirColunas(int(colunas.size()));
    g->definirLinhas(linhas + 1);
    g->definirSelecaoPorLinha(true);
    int i = 0;
    for (const auto& [largura, titulo] : colunas) {
        g->definirLarguraColuna(i, largura);
        // The titles are char literals with accented letters, hence the explicit UTF-8 conversion.
        g->definirTextoMatriz(0, i, QString::fromUtf8(titulo));
        ++i;
    }
}

} // namespace

void frmOrcamOS::definirPermissaoChamador(qint16 piPermissao) { gPermissaoAnalise = piPermissao; }

// Builds the controls from top to bottom and connects them last. ligarCampos and ligarEscolhas use
// the control pointers directly, so every control they touch must exist before they run. No data
// is read here; that waits for aoCarregar.
frmOrcamOS::frmOrcamOS(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmOrcamOS"));
    setWindowTitle(QStringLiteral("Analise Técnica"));
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(ui::rotulo("lblTitulo", QStringLiteral("Acompanhamento de Analise dos Equipamentos"), this));

    principal->addLayout(montarCabecalho());
    principal->addWidget(montarDatas());
    principal->addWidget(montarSolucao());

    grdEquipamento = ui::criar<ui::Grade>("grdEquipamento", this);
    grdEquipamento->setMinimumHeight(80);
    principal->addWidget(grdEquipamento);
    // The stretch factor of 1 gives the tabs the spare height when the window grows.
    principal->addWidget(montarAbas(), 1);

    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnImprimir = ui::botao("btnImprimir", QStringLiteral("&Imprimir"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnGravar, btnImprimir, btnSair}));
    ligarCampos();
    ligarEscolhas();
}

// Connects the controls to their handlers. The three search lists share a pattern: opening one
// refills it, and choosing an entry first zeroes the stored id and then sets it if the choice is
// real.
void frmOrcamOS::ligarCampos()
{
    // Each lambda captures its pointer by value, because the loop variable is gone by the time the
    // control gains focus.
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtProduto, txtQuantidade, txtServico, txtQuantidadeServico, txtDataServico,
                                         txtDataGarantia, cmbTecnico, cmbProduto, cmbServico})
        ui::aoFocar(w, [w] { gfSelecionarTexto(w); });
    // Each code or value box is paired with the button that finishes its step: a code box with its
    // search, a quantity or date box with the save of that line. The key goes by reference, so the
    // helper can alter it.
    ui::aoDigitar(txtProduto, [this](int& c) { gfAcionarBotao(btnRaioProduto, c); });
    ui::aoDigitar(txtQuantidade, [this](int& c) { gfAcionarBotao(btnGravarProduto, c); });
    ui::aoDigitar(txtServico, [this](int& c) { gfAcionarBotao(btnRaioServico, c); });
    for (QWidget* w : std::initializer_list<QWidget*>{txtQuantidadeServico, txtDataServico, txtDataGarantia})
        ui::aoDigitar(w, [this](int& c) { gfAcionarBotao(btnServicoGravar, c); });
    for (ui::Combo* c : {cmbTecnico, cmbProduto, cmbServico}) c->definirEnterClica(true);

    const std::pair<QPushButton*, std::pair<ui::CaixaMascara*, ui::CaixaMascara*>> agora[] =
        {{bntRaioHoraVisita, {txtDataAgenda, txtHoraAgenda}},
         {bntRaioHoraAnalise, {txtDataAnalise, txtHoraAnalise}},
         {bntRaioHoraConclusao, {txtDataConclusao, txtHoraConclusao}}};
    // The init captures copy the two box pointers, since structured bindings cannot be captured by
    // name in C++17 and the pair does not outlive the loop. Both values are read at the click, not
    // when the window is built.
    for (const auto& [botao, caixas] : agora)
        connect(botao, &QPushButton::clicked, this, [d = caixas.first, h = caixas.second] {
            // The date comes from the program's working date and the time from the system clock,
            // so the two can belong to different days when the working date is not today.
            d->definirTexto(previa_tela::textoData(gdtDataTrabalho));
            h->definirTexto(QTime::currentTime().toString(QStringLiteral("HH:mm")));
        });
    connect(cmbTecnico, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPessoa(cmbTecnico, lblTecnico, QStringLiteral("3"), false, false, true);
    });
    connect(cmbTecnico, &ui::Combo::clique, this, [this] {
        // The id is zeroed before the early return, so browsing with the arrow keys or having no
        // entry selected leaves no technician chosen rather than the previous one.
        escolherId(analise_.tecnicoId, 0);
        if (ui::Combo::navegandoComSetas() || cmbTecnico->indice() < 0) return;
        escolherId(analise_.tecnicoId, cmbTecnico->dadoSelecionado());
        gfEnviarTecla(ui::tecla::Tab, true);
    });
    connect(grdEquipamento, &ui::Grade::clique, this, &frmOrcamOS::escolherEquipamento);
    connect(cmbProduto, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        // msLimparProduto blanks the list's text too, so what the user typed is saved first and
        // put back before the list is filled. The clearing also drops the id of any stored line
        // being edited.
        const QString digitado = cmbProduto->texto();
        msLimparProduto();
        cmbProduto->definirTexto(digitado);
        gfMontarComboProduto(cmbProduto, false, true, 0);
    });
    connect(cmbProduto, &ui::Combo::clique, this, [this] {
        escolherId(produto_.produtoId, 0);
        if (ui::Combo::navegandoComSetas() || cmbProduto->indice() < 0) return;
        // A pick from the list asks for stock with reservations deducted; the search by code below
        // passes false.
        escolherProduto(cmbProduto->dadoSelecionado(), true);
    });
    connect(btnRaioProduto, &QPushButton::clicked, this, [this] {
        if (!gfConsistirCampoObrigatorio(txtProduto, lblProduto, 2)) return;
        // The lookup answers in the list's tag: 0 when it found nothing.
        const bool achou =
            gfLocalizarProdutoCodigo(txtProduto->text().trimmed(), txtProduto, lblProduto, cmbProduto, 0, true);
        // The tag is read as an argument, before escolherId runs mostrarEscolhas and rewrites that
        // same tag from produto_. The found id must be in the member by then, or the refresh would
        // wipe it.
        escolherId(produto_.produtoId, ui::tagCampo(cmbProduto));
        if (achou) escolherProduto(produto_.produtoId, false);
    });
    connect(btnBuscarProduto, &QPushButton::clicked, this, [] { comum::abrirModal(QStringLiteral("frmprod"), {}); });
    connect(grdProduto, &ui::Grade::clique, this, &frmOrcamOS::msMontarProduto);
    connect(btnGravarProduto, &QPushButton::clicked, this, &frmOrcamOS::gravarProduto);
    connect(btnExcluirProduto, &QPushButton::clicked, this, &frmOrcamOS::excluirProduto);
    connect(btnLimparProduto, &QPushButton::clicked, this, [this] {
        msLimparProduto();
        txtProduto->setFocus();
    });
    connect(cmbServico, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        // As with the product list, the typed text is kept across the clearing that empties the
        // box and servico_.
        const QString digitado = cmbServico->texto();
        msLimparServico();
        cmbServico->definirTexto(digitado);
        gfMontarComboServico(cmbServico, lblServico);
    });
    connect(cmbServico, &ui::Combo::clique, this, [this] {
        escolherId(servico_.linha.servicoId, 0);
        if (ui::Combo::navegandoComSetas() || cmbServico->indice() < 0) return;
        escolherServico(cmbServico->dadoSelecionado());
    });
    connect(btnRaioServico, &QPushButton::clicked, this, [this] {
        if (!gfConsistirCampoObrigatorio(txtServico, lblServico, 2)) return;
        const bool achou = gfLocalizarServicoCodigo(txtServico->text().trimmed(), txtServico, lblServico, cmbServico);
        // The lookup leaves the service id in the list's tag; it is copied to servico_ before the
        // tags are refreshed from there.
        escolherId(servico_.linha.servicoId, ui::tagCampo(cmbServico));
        if (achou) escolherServico(servico_.linha.servicoId);
    });
    connect(grdServico, &ui::Grade::clique, this, &frmOrcamOS::msMontarServico);
    connect(btnServicoGravar, &QPushButton::clicked, this, &frmOrcamOS::gravarServico);
    connect(btnServicoExcluir, &QPushButton::clicked, this, &frmOrcamOS::excluirServico);
    connect(btnLimparServico, &QPushButton::clicked, this, [this] {
        msLimparServico();
        txtServico->setFocus();
    });
    connect(btnGravar, &QPushButton::clicked, this, &frmOrcamOS::gravarAnalise);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

// Ties each control's tag to the id it shows. The ids flow from record to control, so code that
// changes a record has to call mostrarEscolhas afterwards.
void frmOrcamOS::ligarEscolhas()
{
    escolhas_.espelharTag(cmbTecnico, &pedidos::AnaliseTecnica::tecnicoId);
    escolhasProduto_.espelharTag(txtProduto, &transacoes::ProdutoDocumento::transacaoProdutoId);
    escolhasProduto_.espelharTag(cmbProduto, &transacoes::ProdutoDocumento::produtoId);
    using pedidos::ServicoEquipamento;
    // The service ids sit one level down, in linha, which a plain member pointer cannot reach, so
    // lambdas fetch them.
    escolhasServico_.espelharTag(txtServico, [](const ServicoEquipamento& s) { return s.linha.transacaoServicoId; });
    escolhasServico_.espelharTag(cmbServico, [](const ServicoEquipamento& s) { return s.linha.servicoId; });
}

void frmOrcamOS::mostrarEscolhas()
{
    escolhas_.mostrar(analise_);
    escolhasProduto_.mostrar(produto_);
    escolhasServico_.mostrar(servico_);
}

// Sets an id and refreshes the tags in one step. plMembro must refer to a field of analise_,
// produto_ or servico_, because mostrarEscolhas reads those records; for any other variable the
// refresh would show nothing new.
void frmOrcamOS::escolherId(long& plMembro, long plId)
{
    plMembro = plId;
    mostrarEscolhas();
}

void frmOrcamOS::aoCarregar()
{
    // The permission is fixed in the tag for the life of this window, before any write can ask
    // permissao() for it.
    definirTag(QString::number(gPermissaoAnalise));
    gfCentralizarFormulario(this);
    // Clearing comes first because msMontarOS returns without touching the form when the order has
    // no analysis to load; the window then stays blank instead of showing earlier data.
    msLimpar();
    msMontarOS();
}

// The client and state are kept in their own members rather than in analise_, since msLimpar and
// msMontarOS both replace that record whole. lerCliente copies them in when they are needed.
void frmOrcamOS::definirCliente(long plPessoaId, long plEstadoId, const QString& psUF)
{
    clienteId_ = plPessoaId;
    estadoId_ = plEstadoId;
    panCliente->setText(QString::number(plPessoaId));
    panUF->setText(psUF);
    ui::definirTag(panUF, plEstadoId);
}

// Must run before a call that works out a part or service for the client, because a freshly loaded
// analise_ need not hold the ids given to definirCliente.
void frmOrcamOS::lerCliente()
{
    analise_.clienteId = clienteId_;
    analise_.estadoId = estadoId_;
}

// Brings the window to its empty state. The records and equipamento_ are reset before the grids
// are rebuilt, since the grids read them: with equipamento_ at 0 the part and service grids get
// headings and no rows.
void frmOrcamOS::msLimpar()
{
    analise_ = {};
    equipamento_ = 0;
    ui::definirTag(grdEquipamento, QString());
    panOS->setText(pedidos::numeroOSTexto(glParametro4));
    panPreviaTransacao->clear();
    previa_tela::mostrarUnico(cmbTecnico, {}, 0);
    mostrarEscolhas();
    for (ui::CaixaMascara* c :
         {txtDataAgenda, txtHoraAgenda, txtDataAnalise, txtHoraAnalise, txtDataConclusao, txtHoraConclusao})
        c->definirTexto(QString());
    txtSolucao->clear();
    optLocalPrestacao->marcar(0);
    msMontarGridEquipamento();
    msLimparProduto();
    msLimparServico();
    msMontarGridProduto();
    msMontarGridServico();
    tabProdutosServicos->definirAbaAtual(0);
    // Parts and services belong to a piece of equipment, so both frames stay disabled until
    // escolherEquipamento has a valid row.
    fraProduto->setEnabled(false);
    fraServico->setEnabled(false);
}

void frmOrcamOS::msMontarOS()
{
    std::optional<pedidos::AnaliseTecnica> a = pedidos::lerAnaliseTecnica(glParametro4, 0, 0);
    if (!a) return;
    // The record is stored before anything is shown, because the equipment grid below and the
    // technician's tag are both fed from analise_.
    analise_ = *a;
    panPreviaTransacao->setText(QString::number(a->previaId));
    // Showing runs the list's choice, which must not lose the order's technician.
    previa_tela::mostrarUnico(cmbTecnico, a->tecnico, a->tecnicoId);
    escolherId(analise_.tecnicoId, a->tecnicoId);
    // The pointers lead into the loaded record a, which lives until the end of the method, so they
    // stay valid through the loop.
    const std::pair<const pedidos::DataHoraOS*, std::pair<ui::CaixaMascara*, ui::CaixaMascara*>> momentos[] =
        {{&a->agendamento, {txtDataAgenda, txtHoraAgenda}},
         {&a->analise, {txtDataAnalise, txtHoraAnalise}},
         {&a->conclusao, {txtDataConclusao, txtHoraConclusao}}};
    for (const auto& [m, caixas] : momentos) {
        caixas.first->definirTexto(previa_tela::textoData(m->data));
        caixas.second->definirTexto(m->hora);
    }
    txtSolucao->setPlainText(a->solucao);
    optLocalPrestacao->marcar(a->localPrestacao);
    msMontarGridEquipamento();
}

void frmOrcamOS::msMontarGridEquipamento()
{
    // Without a draft id there is nothing to query, and the grid is left with its headings.
    const QList<pedidos::EquipamentoAnalise> linhas =
        analise_.previaId > 0 ? pedidos::equipamentosDaAnalise(analise_) : QList<pedidos::EquipamentoAnalise>{};
    cabecalhoGradeAnalise(grdEquipamento,
                          {{0, ""},
                           {1050, "Referência"},
                           {3500, "Descrição"},
                           {0, ""},
                           {0, ""},
                           {1200, "Série"},
                           {700, "Qtde"},
                           {1000, "Ult.Manut."},
                           {0, ""}},
                          int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        const pedidos::EquipamentoPrevia& e = linhas[i].equipamento;
        // The order of these texts must match the columns declared above. Column 0 carries the
        // equipment id that escolherEquipamento reads back, so moving it would break the
        // selection.
        const QStringList t{QString::number(e.id),
                            e.codigo,
                            e.descricao,
                            QString::number(e.gradeId),
                            QString::number(e.serieId),
                            e.serieId > 0 ? e.numeroSerie : QString(),
                            gfFormatarQuantidade(e.quantidade),
                            previa_tela::textoData(linhas[i].ultimaManutencao),
                            QString::number(e.produtoId)};
        for (int c = 0; c < t.size(); ++c) grdEquipamento->definirTextoMatriz(i + 1, c, t[c]);
    }
}

// Makes the clicked equipment the current one and reloads its parts and services. A click on row 2
// whose column 0 holds 57 sets equipamento_ to 57 and enables both frames; row 0, the headings,
// gives 0, which disables them and empties both grids.
void frmOrcamOS::escolherEquipamento()
{
    msLimparProduto();
    msLimparServico();
    const int l = grdEquipamento->linha();
    const long id = l > 0 ? grdEquipamento->textoMatriz(l, 0).toLong() : 0;
    tabProdutosServicos->definirAbaAtual(0);
    // Set before the two grids are rebuilt below, as both query by this member.
    equipamento_ = id;
    ui::definirTag(grdEquipamento, id > 0 ? QString::number(id) : QString());
    fraProduto->setEnabled(id > 0);
    fraServico->setEnabled(id > 0);
    msMontarGridProduto();
    msMontarGridServico();
}

// --- parts ---

void frmOrcamOS::msMontarGridProduto()
{
    const QList<pedidos::ProdutoEquipamento> linhas =
        equipamento_ > 0 ? pedidos::produtosDoEquipamento(equipamento_) : QList<pedidos::ProdutoEquipamento>{};
    cabecalhoGradeAnalise(grdProduto,
                          {{0, ""}, {1050, "Referência"}, {3500, "Descrição"}, {500, "Und"}, {0, ""}, {700, "Qtde"}},
                          int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        const pedidos::ProdutoEquipamento& p = linhas[i];
        // Column 0 holds the stored line's id, which msMontarProduto uses to find the part again
        // when its row is clicked.
        const QStringList t{QString::number(p.linha.transacaoProdutoId),
                            p.linha.codigo,
                            p.descricao,
                            p.unidade,
                            QString::number(p.linha.gradeId),
                            QString::number(p.linha.quantidade)};
        for (int c = 0; c < t.size(); ++c) grdProduto->definirTextoMatriz(i + 1, c, t[c]);
    }
}

// Starts a blank part line. Resetting produto_ forgets the stored line's id along with the
// product, so what is typed next is not tied to the row edited before.
void frmOrcamOS::msLimparProduto()
{
    produto_ = {};
    txtProduto->clear();
    txtQuantidade->clear();
    previa_tela::mostrarUnico(cmbProduto, {}, 0);
    // Comes after mostrarUnico so that the tags end up matching the emptied record, whatever
    // showing the blank entry set off.
    mostrarEscolhas();
    panGrade->clear();
    panEstoque->clear();
    // Deleting needs a stored line, so the button stays off until msMontarProduto loads one.
    btnExcluirProduto->setEnabled(false);
}

// Fills the part form for a chosen product. The new line is built in a local and replaces produto_
// only when the pick succeeds; otherwise the whole part form is cleared.
void frmOrcamOS::escolherProduto(long plProdutoId, bool pbDeduzirReservado)
{
    lerCliente();
    transacoes::ProdutoDocumento l;
    // Carries the stored line's id over to the new record, so choosing another product by code
    // while editing a row still refers to that row. For a new part the id is simply that of the
    // blank record.
    l.transacaoProdutoId = produto_.transacaoProdutoId;
    if (!pedidos::escolherProdutoPrevia(pedidos::previaDaAnalise(analise_), l, plProdutoId,
                                        pedidos::escolhaGradeJanela())) {
        msLimparProduto();
        return;
    }
    produto_ = l;
    mostrarEscolhas();
    txtProduto->setText(l.codigo);
    panGrade->setText(pedidos::descricaoGradePrevia(l.gradeId));
    // pbDeduzirReservado affects the stock figure displayed and its label colouring; it does not
    // change the line itself.
    const double estoque = gfCalcularEstoqueAtual(plProdutoId, pbDeduzirReservado);
    panEstoque->setText(gfFormatarValor(estoque));
    calc::pintarRotuloEstoque(panEstoque, plProdutoId, estoque);
    txtQuantidade->setFocus();
}

// Loads the clicked row into the part form. The line is read again from storage by its id, not
// taken from the grid's cells, so it has fields the grid does not show. The heading row, a
// disabled frame or an id that is no longer found leaves the form as it was.
void frmOrcamOS::msMontarProduto()
{
    const int l = grdProduto->linha();
    if (l <= 0 || !fraProduto->isEnabled()) return;
    const long id = grdProduto->textoMatriz(l, 0).toLong();
    if (id <= 0) return;
    for (const pedidos::ProdutoEquipamento& p : pedidos::produtosDoEquipamento(equipamento_)) {
        if (p.linha.transacaoProdutoId != id) continue;
        msLimparProduto();
        // Must follow msLimparProduto, which resets produto_.
        produto_ = p.linha;
        // The stored ICMS and IPI amounts are dropped from the copy, so saving the line without a
        // new pick hands both over unset.
        produto_.valorICMS.reset();
        produto_.valorIPI.reset();
        txtProduto->setText(p.linha.codigo);
        {
            // Showing the stored part is no new pick: its variant search must not open.
            const QSignalBlocker semEscolha(cmbProduto);
            previa_tela::mostrarUnico(cmbProduto, p.descricao, p.linha.produtoId);
        }
        mostrarEscolhas();
        if (p.linha.gradeId > 0)
            panGrade->setText(
                gfPegarCampoPorID(p.linha.gradeId, QStringLiteral("ProdutoGrade"), QStringLiteral("Descricao")));
        txtQuantidade->setText(QString::number(p.linha.quantidade));
        const double estoque = gfCalcularEstoqueAtual(p.linha.produtoId, false);
        panEstoque->setText(gfFormatarValor(estoque));
        calc::pintarRotuloEstoque(panEstoque, p.linha.produtoId, estoque);
        btnExcluirProduto->setEnabled(true);
        txtProduto->setFocus();
        return;
    }
}

// Checks the part form, then writes the line for the current equipment. The checks stop at the
// first failure, and the confirmation comes last so that the user is not asked about a line that
// would be turned down here.
void frmOrcamOS::gravarProduto()
{
    ui::CursorOcupado ocupado;
    const int nivel = giNivelExperiencia;
    if (!gfConsistirCampoPesquisa(cmbProduto, lblProduto, nivel, btnBuscarProduto)) return;
    if (!gfConsistirCampoObrigatorio(txtQuantidade, lblQuantidade, nivel)) return;
    if (!gfConsistirCampoNumerico(txtQuantidade, lblQuantidade, nivel)) return;
    lerCliente();
    // Works on a copy: if the line is a duplicate or the user declines, produto_ keeps its former
    // quantity.
    transacoes::ProdutoDocumento l = produto_;
    // Read after the required and numeric checks, so the text is known to be a number.
    l.quantidade = previa_tela::numeroDigitado(txtQuantidade);
    // The duplicate query is skipped altogether when the settings allow repeated items.
    if (!gfPegarPermiteDuplicidadeItem() && pedidos::produtoDuplicadoEquipamento(analise_, equipamento_, l)) {
        gfMarcarFalhaCampo(txtProduto, lblProduto, nivel, pedidos::kRegistroDuplicado);
        return;
    }
    if (!gfConfirmar(QStringLiteral("Confirma a gravação do Produto/Item?"))) return;
    comum::mostrarResultado(pedidos::gravarProdutoEquipamento(analise_, equipamento_, l, permissao()), this);
    msMontarGridProduto();
    msLimparProduto();
    txtProduto->setFocus();
}

void frmOrcamOS::excluirProduto()
{
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão do Produto/Item?"))) return;
    // The line id has to be read before msLimparProduto below resets produto_.
    comum::mostrarResultado(pedidos::excluirProdutoEquipamento(analise_, produto_.transacaoProdutoId, permissao()),
                            this);
    msLimparProduto();
    msMontarGridProduto();
    txtProduto->setFocus();
}

// --- services ---

void frmOrcamOS::msMontarGridServico()
{
    // Unlike the parts, services are looked up by draft id and equipment id together.
    const QList<pedidos::ServicoEquipamento> linhas =
        equipamento_ > 0 ? pedidos::servicosDoEquipamento(analise_.previaId, equipamento_)
                         : QList<pedidos::ServicoEquipamento>{};
    cabecalhoGradeAnalise(
        grdServico,
        {{0, ""}, {1050, "Referência"}, {3500, "Descrição"}, {500, "Und"}, {700, "Qtde"}, {1000, "Data Garantia"}},
        int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        const pedidos::ServicoEquipamento& s = linhas[i];
        const QStringList t{QString::number(s.linha.transacaoServicoId),
                            s.codigo,
                            s.descricao,
                            s.linha.unidade,
                            QString::number(s.linha.quantidade),
                            previa_tela::textoData(s.dataGarantia)};
        for (int c = 0; c < t.size(); ++c) grdServico->definirTextoMatriz(i + 1, c, t[c]);
    }
}

// Starts a blank service line, dropping the stored line's id and both dates, and turns deletion
// off until msMontarServico loads a row.
void frmOrcamOS::msLimparServico()
{
    servico_ = {};
    txtServico->clear();
    txtQuantidadeServico->clear();
    previa_tela::mostrarUnico(cmbServico, {}, 0);
    mostrarEscolhas();
    panServicoUnidade->clear();
    panServicoPercentualISS->clear();
    txtDataServico->definirTexto(QString());
    txtDataGarantia->definirTexto(QString());
    btnServicoExcluir->setEnabled(false);
}

// Fills the service form for a chosen service, including unit, ISS rate and dates. It replaces
// servico_ whole, keeping just the stored line's id, so values to be preserved from an old line
// must be put back afterwards, as msMontarServico does.
void frmOrcamOS::escolherServico(long plServicoId)
{
    lerCliente();
    pedidos::ServicoEquipamento s;
    s.linha.transacaoServicoId = servico_.linha.transacaoServicoId;
    if (!pedidos::escolherServicoEquipamento(analise_, s, plServicoId)) {
        msLimparServico();
        return;
    }
    servico_ = s;
    mostrarEscolhas();
    txtServico->setText(s.codigo);
    panServicoUnidade->setText(s.linha.unidade);
    panServicoPercentualISS->setText(gfFormatarValor(s.linha.aliquotaISS));
    txtDataServico->definirTexto(previa_tela::textoData(s.dataServico));
    txtDataGarantia->definirTexto(previa_tela::textoData(s.dataGarantia));
    txtQuantidadeServico->setFocus();
}

// Loads the clicked row into the service form, in a fixed order: clear, set the line id, pick the
// service again, then restore the values stored with the line.
void frmOrcamOS::msMontarServico()
{
    const int l = grdServico->linha();
    if (l <= 0 || !fraServico->isEnabled()) return;
    const long id = grdServico->textoMatriz(l, 0).toLong();
    if (id <= 0) return;
    for (const pedidos::ServicoEquipamento& s : pedidos::servicosDoEquipamento(analise_.previaId, equipamento_)) {
        if (s.linha.transacaoServicoId != id) continue;
        msLimparServico();
        // The service's current rates for the client, with the line's own price and quantity.
        servico_.linha.transacaoServicoId = id;
        escolherServico(s.linha.servicoId);
        {
            // The stored line shows its service in the list, as a pick there would.
            const QSignalBlocker semEscolha(cmbServico);
            previa_tela::mostrarUnico(cmbServico, s.descricao, servico_.linha.servicoId);
        }
        // From here the stored values overwrite what the new pick brought: price, ISS withholding,
        // cost centre, control flag and dates. The unit and the ISS rate keep the values from the
        // pick.
        servico_.linha.valorUnitario = s.linha.valorUnitario;
        servico_.linha.retencaoISS = s.linha.retencaoISS;
        servico_.linha.centroCustoId = s.linha.centroCustoId;
        servico_.comControle = s.comControle;
        servico_.dataServico = s.dataServico;
        servico_.dataGarantia = s.dataGarantia;
        txtQuantidadeServico->setText(QString::number(s.linha.quantidade));
        txtDataServico->definirTexto(previa_tela::textoData(s.dataServico));
        txtDataGarantia->definirTexto(previa_tela::textoData(s.dataGarantia));
        btnServicoExcluir->setEnabled(true);
        // Moves the focus to the code box, overriding the quantity box that escolherServico had
        // focused.
        txtServico->setFocus();
        return;
    }
}

// Checks the service form and writes the line. Both dates are optional, and their order is
// compared only when both are filled.
void frmOrcamOS::gravarServico()
{
    ui::CursorOcupado ocupado;
    const int nivel = giNivelExperiencia;
    if (!gfConsistirCampoPesquisa(cmbServico, lblServico, nivel, btnBuscarServico)) return;
    if (!gfConsistirCampoObrigatorio(txtQuantidadeServico, lblQuantidadeServico, nivel)) return;
    if (!gfConsistirCampoNumerico(txtQuantidadeServico, lblQuantidadeServico, nivel)) return;
    if (!gfConsistirCampoDataOpcional(txtDataServico, lblDataServico, nivel)) return;
    if (!gfConsistirCampoDataOpcional(txtDataGarantia, lblDataGarantia, nivel)) return;
    if (!txtDataServico->vazia() && !txtDataGarantia->vazia()
        && !gfConsistirPeriodo(txtDataServico, txtDataGarantia, lblDataServico, lblDataGarantia, nivel))
        return;
    // The typed values go into a copy, so declining the confirmation leaves servico_ unchanged.
    pedidos::ServicoEquipamento s = servico_;
    s.linha.quantidade = previa_tela::numeroDigitado(txtQuantidadeServico);
    s.dataServico = previa_tela::dataDaCaixa(txtDataServico);
    s.dataGarantia = previa_tela::dataDaCaixa(txtDataGarantia);
    if (!gfConfirmar(QStringLiteral("Confirma a gravação do Servico/Mão de Obras?"))) return;
    const comum::Resultado r = pedidos::gravarServicoEquipamento(analise_, equipamento_, s, permissao());
    // For services the duplicate is reported by the write itself, recognised by its message. The
    // code box is marked and the method returns before the clearing, so the user can correct the
    // line without typing it again.
    if (!r && r.mensagem == pedidos::kRegistroDuplicado) {
        gfMarcarFalhaCampo(txtServico, lblServico, nivel, r.mensagem);
        return;
    }
    comum::mostrarResultado(r, this);
    msMontarGridServico();
    msLimparServico();
    txtServico->setFocus();
}

void frmOrcamOS::excluirServico()
{
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão do Serviço/Mão de Obra?"))) return;
    // Keeps the id apart from servico_, which is reset below.
    const long linha = servico_.linha.transacaoServicoId;
    comum::mostrarResultado(pedidos::excluirServicoEquipamento(analise_, linha, permissao()), this);
    msLimparServico();
    msMontarGridServico();
    txtServico->setFocus();
}

// --- the analysis fields ---

bool frmOrcamOS::mfConsistirAnalise()
{
    const int nivel = giNivelExperiencia;
    if (!gfConsistirCampoPesquisa(cmbTecnico, lblTecnico, nivel)) return false;
    // Date and time pairs in the same order as rotulos, since one index picks both the boxes and
    // the label used in the message.
    const std::pair<ui::CaixaMascara*, ui::CaixaMascara*> datas[] = {{txtDataAgenda, txtHoraAgenda},
                                                                     {txtDataAnalise, txtHoraAnalise},
                                                                     {txtDataConclusao, txtHoraConclusao}};
    QLabel* rotulos[] = {lblDataAgenda, lblDataAnalise, lblDataConclusao};
    for (int i = 0; i < 3; ++i) {
        // An empty date is accepted and skips the checks for its pair. With a date filled in, the
        // date must be valid and the time may stay blank.
        if (datas[i].first->vazia()) continue;
        if (!gfConsistirCampoData(datas[i].first, rotulos[i], nivel)) return false;
        if (!gfConsistirCampoHoraOpcional(datas[i].second, rotulos[i], nivel)) return false;
    }
    // A conclusion date requires the solution text; an analysis still under way can be saved
    // without it.
    if (!txtDataConclusao->vazia() && !gfConsistirCampoObrigatorio(txtSolucao, fraSolucao, nivel)) return false;
    return true;
}

// Saves the analysis fields of the order. The typed values go into a copy that becomes analise_
// only after the write succeeds, so a failed save leaves the loaded record as it was and the typed
// text on screen.
void frmOrcamOS::gravarAnalise()
{
    if (!mfConsistirAnalise()) return;
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    // The technician needs no reading from the list: the pick has already put the id in analise_,
    // and the copy brings it along.
    pedidos::AnaliseTecnica a = analise_;
    a.agendamento = {previa_tela::dataDaCaixa(txtDataAgenda), previa_tela::horaDaCaixa(txtHoraAgenda)};
    a.analise = {previa_tela::dataDaCaixa(txtDataAnalise), previa_tela::horaDaCaixa(txtHoraAnalise)};
    a.conclusao = {previa_tela::dataDaCaixa(txtDataConclusao), previa_tela::horaDaCaixa(txtHoraConclusao)};
    a.solucao = txtSolucao->toPlainText();
    // Option 1 is stored as 1; any other answer, including no option marked, becomes 0.
    a.localPrestacao = optLocalPrestacao->indiceMarcado() == 1 ? 1 : 0;
    if (!comum::mostrarResultado(pedidos::gravarAnaliseTecnica(a, permissao()), this)) return;
    analise_ = a;
    msMontarGridEquipamento();
}

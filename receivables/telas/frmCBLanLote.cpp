/*
 * Lists the open titles that match a filter, lets the user mark several, and settles or cancels
 * all the marked ones in one batch. The constructor builds and wires the controls, then
 * aoCarregar() fixes the mode and msLimpar() fills in the defaults and runs the first search.
 * msMontarGridConta() keeps the search result in titulos_ and shows it in lstTitulo; marcados()
 * joins the two again by id, both for the totals and for the batch. msBaixar() validates, asks for
 * confirmation, runs the batch with progresso() as its callback, and reads the list again before
 * showing the outcome.
 */
#include "receivables/telas/frmCBLanLote.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/grupos.h"
#include "platform/ui/listamarcavel.h"
#include "platform/ui/progresso.h"
#include "platform/ui/teclado.h"
#include "receivables/baixa_lote.h"
#include "receivables/titulos.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

using namespace contas::telas;

// Runs before aoCarregar() has set modo_, so nothing here may depend on the mode directly.
// Captions that vary with it are left blank or neutral and filled in at load.
frmCBLanLote::frmCBLanLote(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmCBLanLote"));
    definirFilhoMdi(false);
    auto* l = new QVBoxLayout(this);
    lblCabecalho = ui::rotulo("lblCabecalho", QString(), this);
    l->addWidget(lblCabecalho);

    auto* topo = new QHBoxLayout;
    auto* fraSenso = ui::moldura("fraSenso", QStringLiteral("Senso"), this);
    auto* ls = new QHBoxLayout;
    // The cast is unchecked: it relies on ui::moldura giving the frame a box layout. If that
    // helper ever used another kind of layout, addLayout() would be called on the wrong type.
    static_cast<QBoxLayout*>(fraSenso->layout())->addLayout(ls);
    optSenso = new ui::GrupoOpcoes(this);
    ls->addWidget(opcao(optSenso, 0, "optSenso", QStringLiteral("Entrada/Receita"), fraSenso));
    ls->addWidget(opcao(optSenso, 1, "optSenso", QStringLiteral("Saída/Despesa"), fraSenso));
    // The direction is shown but can't be changed by the user; aoCarregar() marks the option that
    // matches the mode.
    for (int i : optSenso->indices()) optSenso->opcao(i)->setEnabled(false);
    topo->addWidget(fraSenso);

    QGridLayout* gf = nullptr;
    fraFiltro = ui::molduraGrade("fraFiltro", QStringLiteral("Filtro (Pesquisar)"), this, gf);
    RegrasPessoa regras;
    // The class lists are lambdas so that receber() is evaluated when the person field asks for
    // them. Plain strings would be fixed now, before the mode is known.
    regras.classesLista = [this] { return receber() ? QStringLiteral("1,2,3,7") : QStringLiteral("4,6,7,9,10"); };
    regras.classesLocalizar = [this] { return receber() ? QStringLiteral("1") : QStringLiteral("4"); };
    regras.esvaziarAoAbrir = true;
    pessoa = criarCampoPessoa(fraFiltro, QStringLiteral("Pessoa"), regras);
    btnLimparPessoa = ui::botao("btnLimparPessoa", QStringLiteral("X"), fraFiltro);
    gf->addWidget(pessoa.lblCliente, 0, 0);
    gf->addWidget(pessoa.txtCliente, 0, 1);
    gf->addWidget(pessoa.btnRaioCliente, 0, 2);
    gf->addWidget(pessoa.cmbCliente, 0, 3, 1, 4);
    gf->addWidget(btnLimparPessoa, 0, 7);
    lblDataInicio = ui::rotulo("lblDataInicio", QStringLiteral("Período de"), fraFiltro);
    txtDataInicio = caixaData("txtDataInicio", fraFiltro);
    lblDataFinal = ui::rotulo("lblDataFinal", QStringLiteral("até"), fraFiltro);
    txtDataFinal = caixaData("txtDataFinal", fraFiltro);
    chkPrevisto = ui::marca("chkPrevisto", QStringLiteral("Previstos"), fraFiltro);
    chkAtrasado = ui::marca("chkAtrasado", QStringLiteral("Atrasados"), fraFiltro);
    chkNegociado = ui::marca("chkNegociado", QStringLiteral("Negociados"), fraFiltro);
    bntRaioBuscar = ui::botao("bntRaioBuscar", QStringLiteral("..."), fraFiltro);
    int coluna = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{lblDataInicio, txtDataInicio, lblDataFinal, txtDataFinal,
                                                      chkPrevisto, chkAtrasado, chkNegociado, bntRaioBuscar})
        gf->addWidget(w, 1, coluna++);
    topo->addWidget(fraFiltro, 1);
    l->addLayout(topo);

    lstTitulo = ui::criar<ui::ListaMarcavel>("lstTitulo", this);
    lstTitulo->definirColunas({QStringLiteral("Sl"), QStringLiteral("Documento"), QStringLiteral("Pessoa/Sacador"),
                               QStringLiteral("Vencimento"), QStringLiteral("Situação"), QStringLiteral("Valor Aberto"),
                               QString(), QString()});
    // The last two columns have no caption and zero width: they carry the situacao and
    // tipoLancamentoId of each row without showing them. Widths, captions and the values passed to
    // adicionarItem() must stay in the same order, and the loop below counts eight of them.
    const int larguras[] = {350, 1620, 4500, 1100, 950, 1500, 0, 0};
    for (int c = 0; c < 8; ++c) lstTitulo->definirLarguraColuna(c, larguras[c]);
    lstTitulo->definirAlinhamentoColuna(3, Qt::AlignCenter);
    lstTitulo->definirAlinhamentoColuna(4, Qt::AlignCenter);
    lstTitulo->definirAlinhamentoColuna(5, Qt::AlignRight | Qt::AlignVCenter);
    l->addWidget(lstTitulo, 1);

    auto* contagem = new QHBoxLayout;
    chkMarcar = ui::marca("chkMarcar", QStringLiteral("Marcar/Desmarcar Todos"), this);
    panQuantidade = ui::painel("panQuantidade", this, Qt::AlignRight | Qt::AlignVCenter, 60);
    panTotal = ui::painel("panTotal", this, Qt::AlignRight | Qt::AlignVCenter, 120);
    contagem->addWidget(chkMarcar);
    contagem->addStretch();
    contagem->addWidget(ui::rotulo("lblQuantidade", QStringLiteral("Quantidade de títulos a ser baixados"), this));
    contagem->addWidget(panQuantidade);
    contagem->addWidget(ui::rotulo("lblTotal", QStringLiteral("Total dos títulos a ser baixados"), this));
    contagem->addWidget(panTotal);
    l->addLayout(contagem);

    fraProcessando = ui::moldura("fraProcessando", QStringLiteral("Processando. Aguarde.."), this);
    auto* lpr = new QHBoxLayout;
    static_cast<QBoxLayout*>(fraProcessando->layout())->addLayout(lpr);
    prgProcessando = ui::criar<QProgressBar>("prgProcessando", fraProcessando);
    lblProcessando = ui::rotulo("lblProcessando", QString(), fraProcessando);
    lpr->addWidget(prgProcessando, 1);
    lpr->addWidget(lblProcessando);
    // Hidden while idle; msMontarGridConta() and msBaixar() show the frame while they work and
    // hide it again.
    fraProcessando->setVisible(false);
    l->addWidget(fraProcessando);

    auto* baixo = new QHBoxLayout;
    QGridLayout* gb = nullptr;
    fraBaixa = ui::molduraGrade("fraBaixa", QStringLiteral("Dados da Baixa (Total dos Lançamentos)"), this, gb);
    optConta = new ui::GrupoOpcoes(this);
    gb->addWidget(opcao(optConta, 0, "optConta", QStringLiteral("Caixa / Dinheiro"), fraBaixa), 0, 0);
    gb->addWidget(opcao(optConta, 1, "optConta", QStringLiteral("Conta Corrente"), fraBaixa), 0, 1);
    lblConta = ui::rotulo("lblConta", QStringLiteral("Conta Corrente"), fraBaixa);
    cmbConta = comboPesquisa("cmbConta", fraBaixa);
    lblDataBaixa = ui::rotulo("lblDataBaixa", QStringLiteral("Data Pagamento"), fraBaixa);
    txtDataBaixa = caixaData("txtDataBaixa", fraBaixa);
    gb->addWidget(lblConta, 1, 0);
    gb->addWidget(cmbConta, 1, 1, 1, 2);
    gb->addWidget(lblDataBaixa, 2, 0);
    gb->addWidget(txtDataBaixa, 2, 1);
    baixo->addWidget(fraBaixa, 1);
    QGridLayout* gd = nullptr;
    fraDocumento = ui::molduraGrade("fraDocumento",
                                    QStringLiteral("Docto. de Baixa (Em Branco Assume o Docto. Origem)"), this, gd);
    lblTipo = ui::rotulo("lblTipo", QStringLiteral("Tipo de Documento"), fraDocumento);
    cmbTipo = ui::lista("cmbTipo", fraDocumento);
    btnLimpaTipo = ui::botao("btnLimpaTipo", QStringLiteral("X"), fraDocumento);
    lblDocumentoPagante = ui::rotulo("lblDocumentoPagante", QStringLiteral("Número Documento"), fraDocumento);
    txtDocumentoPagante = ui::caixa("txtDocumentoPagante", fraDocumento, 30);
    gd->addWidget(lblTipo, 0, 0);
    gd->addWidget(cmbTipo, 0, 1);
    gd->addWidget(btnLimpaTipo, 0, 2);
    gd->addWidget(lblDocumentoPagante, 1, 0);
    gd->addWidget(txtDocumentoPagante, 1, 1, 1, 2);
    baixo->addWidget(fraDocumento, 1);
    l->addLayout(baixo);
    chkBaixa = ui::marca("chkBaixa", QString(), this);
    l->addWidget(chkBaixa);

    btnBaixar = ui::botao("btnBaixar", QStringLiteral("&Baixar"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    l->addLayout(ui::linhaBotoes({btnBaixar, btnLimpar, btnSair}));

    for (QWidget* w : std::initializer_list<QWidget*>{txtDataInicio, txtDataFinal, txtDataBaixa, txtDocumentoPagante})
        ui::selecionarAoFocar(w);
    // Enter in either filter date runs the search, while Enter in the payment date or the document
    // number presses "&Baixar". That is not enough to settle anything, since msBaixar() still asks
    // for confirmation.
    ui::enterPressiona(txtDataInicio, bntRaioBuscar);
    ui::enterPressiona(txtDataFinal, bntRaioBuscar);
    ui::enterPressiona(txtDataBaixa, btnBaixar);
    ui::enterPressiona(txtDocumentoPagante, btnBaixar);

    connect(bntRaioBuscar, &QPushButton::clicked, this, &frmCBLanLote::msMontarGridConta);
    connect(btnLimparPessoa, &QPushButton::clicked, this, [this] { limparPessoa(pessoa); });
    connect(lstTitulo, &ui::ListaMarcavel::itemMarcado, this, [this] { msValorTitulosBaixar(); });
    // The totals are recomputed here explicitly, so they are right whether or not marcarTodos()
    // reports each row through itemMarcado. QCheckBox::clicked is not emitted by setChecked(), so
    // unticking this box from code leaves the rows alone.
    connect(chkMarcar, &QCheckBox::clicked, this, [this](bool marcado) {
        lstTitulo->marcarTodos(marcado);
        msValorTitulosBaixar();
    });
    // Cash accounts and current accounts come from different lists, so a choice made under one
    // option must not survive a switch to the other. The label follows the option because it is
    // also passed to the validation of the field.
    connect(optConta, &ui::GrupoOpcoes::clique, this, [this](int i) {
        esvaziar(cmbConta);
        lblConta->setText(optConta->opcao(i)->text());
    });
    // The list is loaded each time it opens, according to the option marked at that moment.
    connect(cmbConta, &ui::Combo::abrindoLista, this, [this] {
        if (optConta->marcado(1))
            gfMontarComboContaMovimentoFixa(cmbConta, lblConta, false, false, false);
        else
            gfMontarComboContaCaixa(cmbConta, lblConta, false);
    });
    connect(cmbConta, &ui::Combo::clique, this, [this] {
        // Moving through the list with the arrow keys must not count as a choice, or the focus
        // would jump to the date at the first key press. On a real choice the id goes into the
        // tag, which is where msBaixar() reads the account from.
        if (ui::Combo::navegandoComSetas() || cmbConta->indice() < 0) return;
        cmbConta->definirTag(cmbConta->dadoSelecionado());
        ui::focarSePuder(txtDataBaixa);
    });
    connect(btnLimpaTipo, &QPushButton::clicked, this, [this] { cmbTipo->definirIndice(-1); });
    // Ticking means cancelling without money changing hands, hence the negation: the settlement
    // fields are enabled only while the box is unticked.
    connect(chkBaixa, &QCheckBox::clicked, this, [this](bool marcado) { habilitarBaixa(!marcado); });
    connect(btnBaixar, &QPushButton::clicked, this, &frmCBLanLote::msBaixar);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        ui::focarSePuder(txtDataBaixa);
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

long frmCBLanLote::telaAcesso() const { return receber() ? 37 : 164; }
long frmCBLanLote::senso() const { return receber() ? contas::kReceber : contas::kPagar; }

// modo_ has to be settled first, since the titles, the captions and the search started by
// msLimpar() all depend on it.
void frmCBLanLote::aoCarregar()
{
    gfCentralizarFormulario(this);
    // Only the exact text "Pagar" selects the payable side; anything else, an empty parameter
    // included, falls back to "Receber".
    modo_ = gsParametro1 == QLatin1String("Pagar") ? QStringLiteral("Pagar") : QStringLiteral("Receber");
    setWindowTitle(receber() ? QStringLiteral("Contas a Receber - Baixas em Lote")
                             : QStringLiteral("Contas a Pagar - Baixas"));
    chkBaixa->setText(receber() ? QStringLiteral("Baixar este Lançamento Sem Recebimento (Cancelar)")
                                : QStringLiteral("Baixar este Lançamento Sem Pagamento (Cancelar)"));
    optSenso->marcar(receber() ? 0 : 1);
    lblCabecalho->setText(receber() ? QStringLiteral("Baixas em Lote de Contas a Receber")
                                    : QStringLiteral("Baixas em lote de Contas a Pagar"));
    msLimpar();
}

// Disabling also wipes the document type, its number and the account, so no leftover value stays
// visible during a cancellation. Enabling restores none of them: the user has to choose the
// account again. The payment date and the marked account option keep their values in both
// directions.
void frmCBLanLote::habilitarBaixa(bool pbHabilitar)
{
    if (!pbHabilitar) {
        cmbTipo->definirIndice(-1);
        txtDocumentoPagante->clear();
        esvaziar(cmbConta);
    } else {
        cmbTipo->definirIndice(-1);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{cmbTipo, btnLimpaTipo, txtDocumentoPagante, optConta->opcao(0),
                                                      optConta->opcao(1), txtDataBaixa, cmbConta})
        w->setEnabled(pbHabilitar);
}

// Returns the window to its defaults and searches again, both at load and on "&Limpar". The search
// comes last because it reads the dates, situations and person set here.
void frmCBLanLote::msLimpar()
{
    // The default period is the 30 days up to the working date: with a working date of 31 March it
    // runs from 1 March to 31 March.
    mostrarData(txtDataInicio, gdtDataTrabalho.addDays(-30));
    mostrarData(txtDataFinal, gdtDataTrabalho);
    chkPrevisto->setChecked(true);
    chkAtrasado->setChecked(true);
    chkNegociado->setChecked(false);
    limparPessoa(pessoa);
    chkBaixa->setChecked(false);
    // Unticking chkBaixa from code does not emit clicked, so its handler does not run and the
    // fields must be enabled here.
    habilitarBaixa(true);
    optConta->marcar(1);
    // The label and the combo are set directly, so the result does not depend on marcar()
    // triggering the handler of optConta.
    lblConta->setText(QStringLiteral("Conta Corrente"));
    esvaziar(cmbConta);
    gfMontarComboFixa(cmbTipo, lblTipo, QStringLiteral("TipoLancamento"), QStringLiteral("TipoLancamentoID"),
                      QStringLiteral("Descricao"), false, {}, false);
    cmbTipo->definirIndice(-1);
    txtDocumentoPagante->clear();
    mostrarData(txtDataBaixa, gdtDataTrabalho);
    msMontarGridConta();
}

// The dates are checked only if at least one of them is valid; then both go through the optional
// check and finally the period check. With neither valid, the search goes on without a period. At
// least one situation must be ticked, otherwise there is nothing to search for and the result is
// false.
bool frmCBLanLote::mfValidarFiltro()
{
    const int nivel = giNivelExperiencia;
    if (dataDe(txtDataInicio).isValid() || dataDe(txtDataFinal).isValid()) {
        if (!gfConsistirCampoDataOpcional(txtDataInicio, lblDataInicio, nivel)) return false;
        if (!gfConsistirCampoDataOpcional(txtDataFinal, lblDataFinal, nivel)) return false;
        if (!gfConsistirPeriodo(txtDataInicio, txtDataFinal, lblDataInicio, lblDataFinal, nivel)) return false;
    }
    return chkPrevisto->isChecked() || chkAtrasado->isChecked() || chkNegociado->isChecked();
}

// Replaces titulos_ and the visible rows together. If the filter is refused it returns before
// touching either, so the previous list, its marks and its totals stay on screen.
void frmCBLanLote::msMontarGridConta()
{
    if (!mfValidarFiltro()) return;
    ui::CursorOcupado cursor;
    QList<long> situacoes;
    // Pairs each box with its situation code. With the defaults from msLimpar() the search
    // receives kPrevisto and kAtrasado, in that order.
    const std::pair<QCheckBox*, long> caixas[] = {{chkPrevisto, contas::kPrevisto},
                                                  {chkAtrasado, contas::kAtrasado},
                                                  {chkNegociado, contas::kNegociado}};
    for (const auto& [caixa, situacao] : caixas)
        if (caixa->isChecked()) situacoes << situacao;
    titulos_ = contas::listarTitulosLote(senso(), situacoes, dataDe(txtDataInicio), dataDe(txtDataFinal),
                                         pessoaEscolhida(pessoa));
    // Without the blocker, signals raised while the rows are being replaced could run
    // msValorTitulosBaixar() over a half-filled list. The totals are therefore reset by hand after
    // the loop.
    const QSignalBlocker bloqueio(lstTitulo);
    lstTitulo->limpar();
    const int total = int(titulos_.size());
    // The maximum is kept at 1 or more because a QProgressBar with the range 0 to 0 shows an
    // endless busy animation.
    prgProcessando->setRange(0, std::max(total, 1));
    fraProcessando->setVisible(total > 0);
    int n = 0;
    ui::ProgressoLimitado limite;
    for (const contas::LinhaTitulo& t : titulos_) {
        // n advances on every row, while the label and the bar change only when passo() lets the
        // step through, which keeps painting from slowing down long lists.
        if (limite.passo(++n, total)) {
            lblProcessando->setText(QStringLiteral("Processando %1 de %2 lançamento(s)").arg(n).arg(total));
            prgProcessando->setValue(n);
        }
        // The row key is the letter P followed by the title id, so id 482 becomes "P482".
        // marcados() strips the first character to get the id back, so the prefix must remain
        // exactly one character long.
        lstTitulo->adicionarItem(QStringLiteral("P") + QString::number(t.lancamentoId),
                                 {QString(), t.numeroDocumento, gfFormatarNomeProprio(t.nomeParte),
                                  gfFormatarDataMascara(t.vencimento, true), gfFormatarNomeProprio(t.textoSituacao),
                                  gfFormatarValor(t.saldoProprio), QString::number(t.situacao),
                                  QString::number(t.tipoLancamentoId)});
    }
    // New rows start unmarked, so the box and both panels go back to their empty state.
    chkMarcar->setChecked(false);
    panQuantidade->setText(QStringLiteral("0"));
    panTotal->setText(QStringLiteral("0,00"));
    fraProcessando->setVisible(false);
}

// Returns copies of the marked titles, in row order. Each marked row is matched to titulos_ by the
// id in its key: "P482" loses its first character, becomes 482 and selects the title with that
// lancamentoId. As these are copies, the batch keeps its own list even when titulos_ is replaced
// later.
QList<contas::LinhaTitulo> frmCBLanLote::marcados() const
{
    QList<contas::LinhaTitulo> r;
    for (int i = 0; i < lstTitulo->quantidade() && i < titulos_.size(); ++i)
        if (lstTitulo->marcado(i)) {
            const long id = lstTitulo->chave(i).mid(1).toLong();
            for (const contas::LinhaTitulo& t : titulos_)
                if (t.lancamentoId == id) r << t;
        }
    return r;
}

void frmCBLanLote::msValorTitulosBaixar()
{
    double total = 0;
    const QList<contas::LinhaTitulo> m = marcados();
    // Rounding after each addition keeps binary fractions from piling up: 0.10 plus 0.20 is stored
    // as 0.30 before the next balance is added.
    for (const contas::LinhaTitulo& t : m) total = gfArredondar(total + t.saldoProprio, 2);
    // These two panels are more than display: msBaixar() reads the count and the amount back from
    // their text to build the confirmation question.
    panQuantidade->setText(QString::number(m.size()));
    panTotal->setText(gfFormatarValor(total));
}

bool frmCBLanLote::mfValidarBaixaLote()
{
    // A cancellation uses neither date nor account, and habilitarBaixa() has already disabled
    // those fields, so there is nothing to check.
    if (chkBaixa->isChecked()) return true;
    const int nivel = giNivelExperiencia;
    if (!gfConsistirCampoData(txtDataBaixa, lblDataBaixa, nivel)) return false;
    return !cmbConta->isEnabled() || gfConsistirCampoPesquisa(cmbConta, lblConta, nivel);
}

// The batch holds the database transaction open: the progress is painted at once, never by
// running the event loop, so no click (a second "&Baixar" above all) or timer acts in the
// middle of the batch. What the user did meanwhile is delivered after it, with "&Baixar" off.
bool frmCBLanLote::progresso(int piFeitos, int piTotal)
{
    // Steps that passo() filters out return at once without painting. Both exits return true, so
    // this callback never gives the batch a different answer.
    if (!progressoLote_.passo(piFeitos, piTotal)) return true;
    prgProcessando->setRange(0, std::max(piTotal, 1));
    prgProcessando->setValue(piFeitos);
    lblProcessando->setText(QStringLiteral("Processando %1 de %2 lançamento(s)").arg(piFeitos).arg(piTotal));
    if (fraProcessando->isVisible()) fraProcessando->repaint();
    return true;
}

// The order matters: validate, confirm, collect the marked titles, run the batch, deliver pending
// events, reload, then report. Leaving at validation or confirmation changes nothing.
void frmCBLanLote::msBaixar()
{
    if (baixando_) return;
    // Restores baixando_ on every way out, including the early returns below, so a refused
    // confirmation does not leave the button dead.
    const QScopedValueRollback<bool> emCurso(baixando_, true);
    const QString pergunta = contas::perguntaLote(panQuantidade->text().toInt(), valorDe(panTotal->text()));
    {
        // The inner block ends the busy cursor before the confirmation dialog opens.
        ui::CursorOcupado cursor;
        if (!mfValidarBaixaLote()) return;
    }
    if (!gfConfirmar(pergunta)) return;
    const QList<contas::LinhaTitulo> m = marcados();
    comum::Resultado resumo;
    // With nothing marked no batch function is called; the list is still read again and the
    // default result is shown.
    if (!m.isEmpty()) {
        ui::CursorOcupado cursor;
        fraProcessando->setVisible(true);
        btnBaixar->setEnabled(false);
        const qint16 permissao = qint16(tag().toInt());
        // Starts the throttle afresh, so that steps counted in an earlier batch do not affect this
        // one.
        progressoLote_ = ui::ProgressoLimitado();
        const auto passo = [this](int feitos, int total) { return progresso(feitos, total); };
        contas::ResumoLote r;
        if (chkBaixa->isChecked()) {
            r = contas::cancelarEmLote(m, windowTitle(), permissao, passo);
        } else {
            contas::DadosLote lote;
            lote.senso = senso();
            const long conta = cmbConta->tag().toLong();
            // The same id goes to one field or the other depending on the marked option: account
            // 12 under "Conta Corrente" sets contaMovimentoId to 12 and leaves contaCaixaId at its
            // initial value.
            if (optConta->marcado(0)) lote.contaCaixaId = conta;
            if (optConta->marcado(1)) lote.contaMovimentoId = conta;
            // No type selected is passed as 0, and an untouched number box as an empty string.
            lote.tipoLancamentoId = cmbTipo->indice() >= 0 ? cmbTipo->dadoSelecionado() : 0;
            lote.numeroDocumento = gfAparar(txtDocumentoPagante->text());
            lote.dataBaixa = dataDe(txtDataBaixa);
            r = contas::baixarEmLote(lote, m, windowTitle(), permissao, passo);
        }
        // Must run while the button is still disabled and baixando_ is still true: clicks on
        // "&Baixar" queued during the batch are delivered here and have no effect. Enabling the
        // button first would let one of them start a second batch.
        QCoreApplication::processEvents();
        btnBaixar->setEnabled(true);
        fraProcessando->setVisible(false);
        // On success the message is replaced by the count and amount the batch reports, not by
        // those on the panels. On failure the batch's own message is kept.
        if (r.resultado.ok)
            r.resultado.mensagem = QStringLiteral("%1 título(s) baixado(s), no montante de %2.")
                                       .arg(r.baixados)
                                       .arg(gfFormatarValor(r.total));
        resumo = r.resultado;
    }
    // The summary after the list is read again, which clears the status bar.
    msMontarGridConta();
    comum::mostrarResultado(resumo, this);
}

/*
 * Lists the contract instalments that fall in a period and then bills them in one run. Generating
 * checks the dates, fills the grid through msMontar and enables the process button if anything was
 * found; processing checks again, asks for confirmation and hands the filter to
 * contratos::msProcessar. That call reports back through progresso, which moves the bar and
 * answers whether to go on. The interrupt button only raises interromper_, which progresso reads.
 */
#include "contracts/telas/frmSerMe.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/grade.h"
#include "platform/ui/grupos.h"
#include "platform/ui/teclado.h"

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
#include <QVBoxLayout>

namespace ct = contas::telas;

frmSerMe::frmSerMe(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmSerMe"));
    setWindowTitle(QStringLiteral("Processamento de Serviços Mensais"));
    auto* l = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    QGridLayout* gc = nullptr;
    auto* fraContrato = ui::molduraGrade("fraContrato", QStringLiteral("Contrato"), this, gc);
    txtNumeroContrato = ui::caixa("txtNumeroContrato", fraContrato, 9);
    gc->addWidget(ui::rotulo("lblNumeroContrato", QStringLiteral("Número"), fraContrato), 0, 0);
    gc->addWidget(txtNumeroContrato, 0, 1);
    topo->addWidget(fraContrato);
    QGridLayout* ge = nullptr;
    auto* fraEmissao = ui::molduraGrade("fraEmissao", QStringLiteral("Data de Emissão NF"), this, ge);
    lblDataEmissao = ui::rotulo("lblDataEmissao", QStringLiteral("Data Emissão"), fraEmissao);
    txtDataEmissao = ct::caixaData("txtDataEmissao", fraEmissao);
    ge->addWidget(lblDataEmissao, 0, 0);
    ge->addWidget(txtDataEmissao, 0, 1);
    topo->addWidget(fraEmissao);
    QGridLayout* gp = nullptr;
    auto* fraPeriodo = ui::molduraGrade("fraPeriodo", QStringLiteral("Periodo de Vencimento do Contrato"), this, gp);
    lblDataInstalacao = ui::rotulo("lblDataInstalacao", QStringLiteral("Inicial"), fraPeriodo);
    txtDataInicial = ct::caixaData("txtDataInicial", fraPeriodo);
    lblDataFinal = ui::rotulo("lblDataFinal", QStringLiteral("Final"), fraPeriodo);
    txtDataFinal = ct::caixaData("txtDataFinal", fraPeriodo);
    gp->addWidget(lblDataInstalacao, 0, 0);
    gp->addWidget(txtDataInicial, 0, 1);
    gp->addWidget(lblDataFinal, 0, 2);
    gp->addWidget(txtDataFinal, 0, 3);
    topo->addWidget(fraPeriodo);
    l->addLayout(topo);

    QGridLayout* gl = nullptr;
    auto* fraCliente = ui::molduraGrade("fraCliente", QStringLiteral("Cliente"), this, gl);
    // Both buttons share one object name and are told apart by their index: 0 for all clients, 1
    // for a single one. The click handler below relies on these numbers.
    optCliente = new ui::GrupoOpcoes(this);
    gl->addWidget(ct::opcao(optCliente, 0, "optCliente", QStringLiteral("Todos"), fraCliente), 0, 0);
    gl->addWidget(ct::opcao(optCliente, 1, "optCliente", QStringLiteral("Cliente"), fraCliente), 0, 1);
    ct::RegrasPessoa regras;
    regras.classesLista = [] { return QStringLiteral("1,4,6"); };
    regras.classesLocalizar = [] { return QStringLiteral("1,4,6"); };
    regras.incluirEmpresa = true;
    regras.esvaziarAoAbrir = true;
    cliente = ct::criarCampoPessoa(fraCliente, QStringLiteral("Cliente"), regras);
    cliente.lblCliente->setVisible(false);
    btnLimparPessoa = ui::botao("btnLimparPessoa", QStringLiteral("X"), fraCliente);
    gl->addWidget(cliente.txtCliente, 0, 2);
    gl->addWidget(cliente.btnRaioCliente, 0, 3);
    gl->addWidget(cliente.cmbCliente, 0, 4);
    gl->addWidget(btnLimparPessoa, 0, 5);
    gl->setColumnStretch(4, 1);
    l->addWidget(fraCliente);

    auto* meio = new QHBoxLayout;
    chkIncluirNumeroContrato =
        ui::marca("chkIncluirNumeroContrato",
                  QStringLiteral("Incluir o número do contrato/C.I. na observação da nota fiscal."), this);
    btnGerar = ui::botao("btnGerar", QStringLiteral("<<< Gerar Serviços >>>"), this);
    meio->addWidget(chkIncluirNumeroContrato, 1);
    meio->addWidget(btnGerar);
    l->addLayout(meio);

    grdContrato = ui::criar<ui::Grade>("grdContrato", this);
    l->addWidget(grdContrato, 1);
    auto* barra = new QHBoxLayout;
    pgbProgresso = ui::criar<QProgressBar>("pgbProgresso", this);
    btnInterromper = ui::botao("btnInterromper", QStringLiteral("Interromper"), this);
    barra->addWidget(pgbProgresso, 1);
    barra->addWidget(btnInterromper);
    l->addLayout(barra);
    // The bar and the interrupt button take space only while work is running; msMontar and
    // msProcessar show them when they start.
    pgbProgresso->setVisible(false);
    btnInterromper->setVisible(false);

    btnProcessar = ui::botao("btnProcessar", QStringLiteral("&Processar"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    l->addLayout(ui::linhaBotoes({btnProcessar, btnLimpar, btnSair}));

    for (QWidget* w : std::initializer_list<QWidget*>{txtNumeroContrato, txtDataEmissao, txtDataInicial, txtDataFinal})
        ui::selecionarAoFocar(w);
    connect(optCliente, &ui::GrupoOpcoes::clique, this, [this](int i) { habilitarCliente(i == 1); });
    connect(btnLimparPessoa, &QPushButton::clicked, this, [this] { ct::limparPessoa(cliente); });
    connect(btnGerar, &QPushButton::clicked, this, [this] {
        if (mfConsistir()) msMontar();
    });
    connect(btnProcessar, &QPushButton::clicked, this, &frmSerMe::msProcessar);
    // Nothing is stopped here. The flag is seen at the next call of progresso, so a document
    // already under way is finished first.
    connect(btnInterromper, &QPushButton::clicked, this, [this] { interromper_ = true; });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmSerMe::aoCarregar()
{
    // msProcessar reads this tag back as the permission number of the run, so it has to be set
    // before any processing.
    definirTag(QStringLiteral("1"));
    gfCentralizarFormulario(this);
    msLimpar();
}

// The client is cleared in both directions. Going back to all clients therefore leaves none
// chosen, and filtro can't keep limiting the search to a client in a disabled field.
void frmSerMe::habilitarCliente(bool pbHabilitar)
{
    ct::limparPessoa(cliente);
    for (QWidget* w : std::initializer_list<QWidget*>{cliente.txtCliente, cliente.btnRaioCliente, cliente.cmbCliente,
                                                      btnLimparPessoa})
        w->setEnabled(pbHabilitar);
}

// Empties the grid down to its heading row. Column 0 has no width and no heading, and msMontar
// writes from column 1 on; the two arrays, the column count and the loop limit must agree.
void frmSerMe::msConfigurarGridContrato()
{
    grdContrato->limpar();
    grdContrato->definirColunas(6);
    grdContrato->definirLinhas(1);
    grdContrato->definirLinhasFixas(1);
    grdContrato->definirColunasFixas(0);
    grdContrato->definirSelecaoPorLinha(true);
    const char* titulos[] = {"", "Contrato", "Dt Contrato", "Dt Vencto", "Vlr Parcela", "Cliente"};
    const int larguras[] = {0, 850, 1200, 1200, 1200, 3920};
    for (int c = 0; c < 6; ++c) {
        grdContrato->definirTextoMatriz(0, c, QString::fromUtf8(titulos[c]));
        grdContrato->definirLarguraColuna(c, larguras[c]);
    }
    grdContrato->definirNegritoLinha(0, true);
}

void frmSerMe::msLimpar()
{
    msConfigurarGridContrato();
    ct::mostrarData(txtDataEmissao, gdtDataTrabalho);
    txtNumeroContrato->clear();
    txtDataInicial->clear();
    txtDataFinal->clear();
    optCliente->marcar(0);
    // Called directly so that the client fields are off and empty here whether or not marking the
    // option sends its click signal.
    habilitarCliente(false);
    // Processing stays off until msMontar has found something to bill.
    btnProcessar->setEnabled(false);
    pgbProgresso->setVisible(false);
}

// Stops at the first field that fails, so the user deals with one at a time. It runs before
// listing and again before processing, since the dates can be edited in between.
bool frmSerMe::mfConsistir()
{
    const int nivel = giNivelExperiencia;
    if (!gfConsistirCampoData(txtDataEmissao, lblDataEmissao, nivel)) return false;
    if (!gfConsistirCampoData(txtDataInicial, lblDataInstalacao, nivel)) return false;
    if (!gfConsistirCampoData(txtDataFinal, lblDataFinal, nivel)) return false;
    // The period may start on the issue date but not before it: with issue on the 10th, a start on
    // the 10th passes and one on the 9th is refused.
    if (ct::dataDe(txtDataInicial) < ct::dataDe(txtDataEmissao))
        return gfMarcarFalhaCampo(txtDataEmissao, lblDataEmissao, nivel,
                                  QStringLiteral("O campo ") + lblDataEmissao->text()
                                      + QStringLiteral(" deve ser selecionado."),
                                  true);
    // Takes away the mark that an earlier refusal of the date order may have left on this label.
    gfMarcarCampoCorreto(lblDataEmissao);
    return true;
}

// Listing and processing share this one reading of the fields, so both select by the same rules.
// It is read afresh on each call: processing goes by what the fields hold at that moment. An empty
// contract number becomes 0.
contratos::FiltroFaturamento frmSerMe::filtro() const
{
    contratos::FiltroFaturamento f;
    f.inicio = ct::dataDe(txtDataInicial);
    f.fim = ct::dataDe(txtDataFinal);
    f.contratoId = txtNumeroContrato->text().trimmed().toLong();
    f.clienteId = ct::pessoaEscolhida(cliente);
    return f;
}

void frmSerMe::msMontar()
{
    ui::CursorOcupado cursor;
    msConfigurarGridContrato();
    const QList<contratos::ParcelaFaturamento> lista = contratos::msMontar(filtro());
    // With nothing found, the grid keeps just its headings and the process button goes off, even
    // if an earlier search had enabled it.
    if (lista.isEmpty()) {
        pgbProgresso->setVisible(false);
        chkIncluirNumeroContrato->setVisible(true);
        btnProcessar->setEnabled(false);
        return;
    }
    // The range has one step more than the list and the bar starts at 1, so some movement shows at
    // once. For 3 instalments it runs from 0 to 4: 1 at the start, then 2, 3 and 4 as the rows go
    // in.
    pgbProgresso->setRange(0, int(lista.size()) + 1);
    pgbProgresso->setValue(1);
    pgbProgresso->setVisible(true);
    chkIncluirNumeroContrato->setVisible(false);
    btnProcessar->setEnabled(true);
    ui::ProgressoLimitado limite;
    int feitos = 1;
    for (const contratos::ParcelaFaturamento& p : lista) {
        const int linha = grdContrato->adicionarLinha();
        grdContrato->definirTextoMatriz(linha, 1, QString::number(p.contratoId));
        grdContrato->definirTextoMatriz(linha, 2, gfFormatarDataMascara(p.dataContrato, true));
        grdContrato->definirTextoMatriz(linha, 3, gfFormatarDataMascara(p.vencimento, true));
        grdContrato->definirTextoMatriz(linha, 4, gfFormatarValor(p.valor));
        grdContrato->definirTextoMatriz(linha, 5, p.nomeCliente);
        limite.moverBarra(pgbProgresso, ++feitos);
    }
    pgbProgresso->setVisible(false);
    chkIncluirNumeroContrato->setVisible(true);
}

// Called by contratos::msProcessar as it advances; returning false asks it to stop. The bar uses
// the same extra step as msMontar: with 5 documents the range is 0 to 6, showing 1 when none is
// done and 6 at the end. The last argument of avancar is true on the first and final steps.
bool frmSerMe::progresso(int piFeitos, int piTotal)
{
    // Between documents no database transaction is open.
    progresso_.avancar(
        [&] {
            pgbProgresso->setRange(0, piTotal + 1);
            pgbProgresso->setValue(piFeitos + 1);
        },
        piFeitos == 0 || piFeitos >= piTotal);
    return !interromper_;
}

// Bills the instalments selected by the current fields. The busy cursor is held in two separate
// blocks so that it is not showing while the confirmation waits for an answer.
void frmSerMe::msProcessar()
{
    {
        ui::CursorOcupado cursor;
        if (!mfConsistir()) return;
    }
    if (!gfConfirmar(QStringLiteral("Confirma a geração da prestação de serviços ?"))) return;
    contratos::ResumoFaturamento r;
    {
        ui::CursorOcupado cursor;
        // Without this reset, a run interrupted earlier would make the next one stop at its first
        // progress call.
        interromper_ = false;
        progresso_ = ui::ProgressoLimitado();
        pgbProgresso->setVisible(true);
        btnInterromper->setVisible(true);
        chkIncluirNumeroContrato->setVisible(false);
        contratos::OpcoesFaturamento o;
        o.emissao = ct::dataDe(txtDataEmissao);
        o.incluirNumeroContrato = chkIncluirNumeroContrato->isChecked();
        o.permissao = qint16(tag().toInt());
        // The callback uses the form directly, which holds because it is called while this method
        // is still waiting for the result.
        r = contratos::msProcessar(filtro(), o, [this](int f, int t) { return progresso(f, t); });
        btnInterromper->setVisible(false);
    }
    ui::focarSePuder(txtDataEmissao);
    // Off after each run, complete or interrupted. The user has to generate the list again before
    // processing, so a second press can't repeat the run from an outdated list.
    btnProcessar->setEnabled(false);
    if (!r.falhas.isEmpty()) {
        QStringList linhas;
        // One line for each instalment that failed. The date and the reason go in through a single
        // arg call, which replaces both at once; a percent sign followed by a digit inside the
        // reason is then left as text.
        for (const contratos::FalhaFaturamento& f : r.falhas)
            linhas << QStringLiteral("Contrato %1, vencimento %2: %3")
                          .arg(f.contratoId)
                          .arg(gfFormatarDataMascara(f.vencimento, true), f.motivo);
        r.resultado.mensagem += QLatin1Char('\n') + linhas.join(QLatin1Char('\n'));
        // Failures turn the box into a warning even when the run as a whole succeeded. The summary
        // text stays on top, with the failed instalments listed under it.
        r.resultado.caixa = comum::Caixa::Aviso;
    }
    comum::mostrarResultado(r.resultado, this);
}

/*
 * Builds and runs the screen where standard cash and bank entries are created, changed and
 * deleted. An entry is looked up by its code: msMontar clears the screen, then fills it from the
 * stored record and keeps its id in codigo_, where 0 means a new entry. The chosen operation
 * decides which fields are enabled, and both the checks and the save go by that enabled state.
 * Saving runs mfConsistir, asks for confirmation, copies the screen into a LancamentoPadrao and
 * hands it over with the permission read from the form's tag.
 */
#include "treasury/telas/frmAplicPadrao.h"

#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grupos.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teclado.h"
#include "receivables/telas/campos_contas.h"
#include "treasury/plano_contas.h"
#include "treasury/telas/frmPPlan.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace tesouraria;
using contas::telas::comboPesquisa;
using contas::telas::esvaziar;
using contas::telas::opcao;

namespace {

const QColor kVermelhoPadrao(Qt::red);

// The message of a check that has no shared routine: red label, beep, status bar, a box for beginners.
bool recusar(QWidget* rotulo, const QString& mensagem)
{
    if (rotulo) ui::definirCorRotulo(rotulo, kVermelhoPadrao);
    ui::dialogos().beep();
    gfMostrarMensagemRodape(mensagem);
    // The extra box appears only at experience level 1; other levels get the red label, the beep
    // and the status bar. The function returns false in every case so that a check can end with
    // "return recusar(...)".
    if (giNivelExperiencia == 1) ui::dialogos().mensagem(mensagem, ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
    return false;
}

} // namespace

frmAplicPadrao::frmAplicPadrao(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmAplicPadrao"));
    setWindowTitle(QStringLiteral("Lançamento Padrão - Caixas/Bancos"));
    definirPreviaTeclado(true);
    auto* principal = new QVBoxLayout(this);

    auto* topo = new QHBoxLayout;
    fraLancamento = ui::criar<QGroupBox>("fraLancamento", this);
    fraLancamento->setTitle(QStringLiteral("Lançamento"));
    auto* gl = new QHBoxLayout(fraLancamento);
    lblCodigo = ui::rotulo("lblCodigo", QStringLiteral("Código"), fraLancamento);
    txtCodigo = ui::caixa("txtCodigo", fraLancamento, 10);
    btnPesquisar = ui::botao("btnPesquisar", QStringLiteral("..."), fraLancamento);
    gl->addWidget(lblCodigo);
    gl->addWidget(txtCodigo);
    gl->addWidget(btnPesquisar);
    topo->addWidget(fraLancamento);
    fraOperacao = ui::criar<QGroupBox>("fraOperacao", this);
    fraOperacao->setTitle(QStringLiteral("Operação"));
    auto* go = new QHBoxLayout(fraOperacao);
    optOperacao = new ui::GrupoOpcoes(this);
    const char* operacoes[] = {"&Entrada", "&Saída", "&Rendimento", "&Transferência"};
    // Option numbers start at 1 because operacao() casts the marked index straight to Operacao,
    // while the caption array starts at 0: option 2 takes operacoes[1], "&Saída". Changing the
    // order here would change the operation that is saved.
    for (int i = 1; i <= 4; ++i)
        go->addWidget(opcao(optOperacao, i, "optOperacao", QString::fromUtf8(operacoes[i - 1]), fraOperacao));
    topo->addWidget(fraOperacao, 1);
    principal->addLayout(topo);

    fraDados = ui::criar<QGroupBox>("fraDados", this);
    fraDados->setTitle(QStringLiteral("Dados do Lançamento"));
    auto* gd = new QGridLayout(fraDados);
    lblDescricao = ui::rotulo("lblDescricao", QStringLiteral("Descrição Laçto."), fraDados);
    txtDescricao = ui::caixa("txtDescricao", fraDados, 100);
    lblPlanoConta = ui::rotulo("lblPlanoConta", QStringLiteral("Plano de Contas"), fraDados);
    cmbPlanoConta = comboPesquisa("cmbPlanoConta", fraDados);
    btnPlanoConta = ui::botao("btnPlanoConta", QStringLiteral("..."), fraDados);
    lblCentroCusto = ui::rotulo("lblCentroCusto", QStringLiteral("Centro de Custo"), fraDados);
    cmbCentroCusto = ui::lista("cmbCentroCusto", fraDados);
    gd->addWidget(lblDescricao, 0, 0);
    gd->addWidget(txtDescricao, 0, 1, 1, 2);
    gd->addWidget(lblPlanoConta, 1, 0);
    gd->addWidget(cmbPlanoConta, 1, 1);
    gd->addWidget(btnPlanoConta, 1, 2);
    gd->addWidget(lblCentroCusto, 2, 0);
    gd->addWidget(cmbCentroCusto, 2, 1, 1, 2);
    principal->addWidget(fraDados);

    auto* contas = new QHBoxLayout;
    fraOrigem = ui::criar<QGroupBox>("fraOrigem", this);
    fraOrigem->setTitle(QStringLiteral("Conta Origem (Débito)"));
    auto* gor = new QGridLayout(fraOrigem);
    optOrigem = new ui::GrupoOpcoes(this);
    gor->addWidget(opcao(optOrigem, 0, "optOrigem", QStringLiteral("Conta &Caixa"), fraOrigem), 0, 0);
    gor->addWidget(opcao(optOrigem, 1, "optOrigem", QStringLiteral("&Bancos/Conta Corrente"), fraOrigem), 0, 1);
    lblContaOrigem = ui::rotulo("lblContaOrigem", QStringLiteral("Conta Origem (Débito)"), fraOrigem);
    // Kept out of the layout and hidden, as the frame title already shows the same words. It still
    // has to exist because the account field and the checks in mfConsistir are given this label.
    lblContaOrigem->hide();
    cmbContaOrigem = comboPesquisa("cmbContaOrigem", fraOrigem);
    gor->addWidget(cmbContaOrigem, 1, 0, 1, 2);
    contas->addWidget(fraOrigem);
    fraDestino = ui::criar<QGroupBox>("fraDestino", this);
    fraDestino->setTitle(QStringLiteral("Conta Destino (Crédito)"));
    auto* gde = new QGridLayout(fraDestino);
    optDestino = new ui::GrupoOpcoes(this);
    gde->addWidget(opcao(optDestino, 0, "optDestino", QStringLiteral("Con&ta Caixa"), fraDestino), 0, 0);
    gde->addWidget(opcao(optDestino, 1, "optDestino", QStringLiteral("Ba&ncos/Conta Corrente"), fraDestino), 0, 1);
    lblContaDestino = ui::rotulo("lblContaDestino", QStringLiteral("Conta Destino  (Crédito)"), fraDestino);
    lblContaDestino->hide();
    cmbContaDestino = comboPesquisa("cmbContaDestino", fraDestino);
    gde->addWidget(cmbContaDestino, 1, 0, 1, 2);
    contas->addWidget(fraDestino);
    principal->addLayout(contas);

    // The shared helper builds the document and history frames inside the main layout and returns
    // their widgets. The members below only point at them, so the rest of the form can use them
    // like its own.
    const telas::QuadrosDocumentoHistorico q = telas::montarQuadrosDocumentoHistorico(this, principal, 50);
    fraDocumento = q.documento;
    lblTipoDocumento = q.rotuloTipo;
    cmbTipoDocumento = q.tipo;
    lblNumeroDocumento = q.rotuloNumero;
    txtNumeroDocumento = q.numero;
    fraHistorico = q.historico;
    lblHistorico = q.rotuloHistorico;
    txtHistorico = q.textoHistorico;

    auto* botoes = new QHBoxLayout;
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    for (QPushButton* b : {btnGravar, btnExcluir, btnLimpar, btnSair}) botoes->addWidget(b);
    principal->addLayout(botoes);

    // Each group ties together the type options, label and combo of one account. They can be
    // filled only now that the widgets exist, and must be filled before ligarCampoConta receives
    // them.
    origem_ = {optOrigem, lblContaOrigem, cmbContaOrigem};
    destino_ = {optDestino, lblContaDestino, cmbContaDestino};
    telas::ligarCampoConta(origem_, this);
    telas::ligarCampoConta(destino_, this);
    connect(optOperacao, &ui::GrupoOpcoes::clique, this, [this](int i) { escolherOperacao(i); });
    // The list is loaded each time it opens, so it follows the operation marked at that moment: 2
    // (expenses) for Saída, 1 (receipts) for the others, Rendimento included.
    connect(cmbPlanoConta, &ui::Combo::abrindoLista, this,
            [this] { gfMontarComboPlanoConta(cmbPlanoConta, lblPlanoConta, operacao() == Operacao::Saida ? 2 : 1); });
    // The tag carries the id of the chosen plan account, and gravar reads the tag rather than the
    // selected row. Steps made with the arrow keys are passed over, as is a click with no row
    // selected.
    connect(cmbPlanoConta, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbPlanoConta->indice() < 0) return;
        cmbPlanoConta->definirTag(cmbPlanoConta->dadoSelecionado());
    });
    connect(btnPlanoConta, &QPushButton::clicked, this, [this] {
        const bool saida = operacao() == Operacao::Saida;
        gfEscolherPlanoConta(saida ? QStringLiteral("Plano de Contas Financeiro - Caixa/Banco - Despesas")
                                   : QStringLiteral("Plano de Contas Financeiro - Caixa/Banco - Receitas"),
                             saida
                                 ? QStringLiteral("Selecione apenas contas de DESPESAS. (clique 2 vezes sobre a conta)")
                                 : QStringLiteral(
                                     "Selecione apenas contas de RECEITAS. (clique 2 vezes sobre a conta)"),
                             saida ? 2 : 1, cmbPlanoConta);
    });
    connect(btnPesquisar, &QPushButton::clicked, this, [this] { pesquisar(); });
    connect(btnGravar, &QPushButton::clicked, this, [this] { gravar(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { excluir(); });
    // msLimpar empties the origin account but leaves its type option as it was, so the button
    // marks the cash box again itself, as aoCarregar does on opening.
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        optOrigem->marcar(0);
        ui::focarSePuder(txtCodigo);
    });
    connect(btnSair, &QPushButton::clicked, this, [this] {
        glParametro1 = 0;
        descarregar();
    });
    // Enter in these fields leads to Gravar, while in the code box it leads to the search, so
    // typing a code and pressing Enter loads that entry.
    for (QWidget* w : std::initializer_list<QWidget*>{cmbCentroCusto, cmbPlanoConta, txtNumeroDocumento})
        ui::enterPressiona(w, btnGravar);
    ui::enterPressiona(txtCodigo, btnPesquisar);
    ui::selecionarAoFocar(txtCodigo);
}

// The permission travels as text or number in the form's tag and is read at the moment of saving
// or deleting. A tag that is not a number counts as 0.
qint16 frmAplicPadrao::permissao() const { return qint16(tag().toInt()); }

// With no option marked, or an index outside 1 to 4, the operation falls back to Entrada, so the
// plan account list then shows receipts.
Operacao frmAplicPadrao::operacao() const
{
    const int i = optOperacao->indiceMarcado();
    return i >= 1 && i <= 4 ? Operacao(i) : Operacao::Entrada;
}

void frmAplicPadrao::aoCarregar()
{
    gfCentralizarFormulario(this);
    optOrigem->marcar(0);
    msLimpar();
}

void frmAplicPadrao::aoTeclarFormulario(int& codigo, Qt::KeyboardModifiers)
{
    // F2 brings in a ready-made history text. Setting codigo to 0 marks the key as used up. The
    // chosen text comes back in the global gsParametro1, which is cleared first so that closing
    // the window without a choice does not add text left there earlier.
    if (codigo != ui::tecla::F2) return;
    codigo = 0;
    gsParametro1.clear();
    if (ui::Formulario* f = ui::criarJanela(QStringLiteral("frmCoHis"))) f->mostrarModal();
    if (gsParametro1.isEmpty()) return;
    const QString atual = txtHistorico->toPlainText();
    // The chosen text goes on a new line below what is already typed, so pressing F2 again adds to
    // the history instead of replacing it.
    txtHistorico->setPlainText(atual.isEmpty() ? gsParametro1 : atual + QStringLiteral("\r\n") + gsParametro1);
}

// Plan account and destination are emptied on every call, because a plan account belongs to one
// direction and a destination only to a transfer. Anything that fills those fields must therefore
// run after this method. A transfer enables the destination, starting at cash box, and disables
// the plan account; the other operations do the reverse.
void frmAplicPadrao::escolherOperacao(int indice)
{
    esvaziar(cmbPlanoConta);
    esvaziar(cmbContaDestino);
    optDestino->desmarcar();
    const bool transferencia = indice == int(Operacao::Transferencia);
    fraDestino->setEnabled(transferencia);
    cmbContaDestino->setEnabled(transferencia);
    if (transferencia) optDestino->marcar(0);
    cmbPlanoConta->setEnabled(!transferencia);
    btnPlanoConta->setEnabled(!transferencia);
}

// Returns the screen to a new entry of type Entrada and reloads the cost centre and document type
// lists. It also wipes the status bar, so a message meant to stay must be shown after this call.
// The origin type option is left untouched.
void frmAplicPadrao::msLimpar()
{
    gfMostrarMensagemRodape(QString());
    gfMontarComboFixa(cmbCentroCusto, lblCentroCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                      QStringLiteral("Codigo"), false, QStringLiteral("Descricao"), false);
    if (cmbCentroCusto->quantidade() > 0) cmbCentroCusto->definirIndice(0);
    gfMontarComboFixa(cmbTipoDocumento, lblTipoDocumento, QStringLiteral("TipoLancamento"),
                      QStringLiteral("TipoLancamentoID"), QStringLiteral("Descricao"), false, {}, false);
    // No document type is preselected, unlike the cost centre, so the user has to pick one before
    // mfConsistir lets the entry through.
    cmbTipoDocumento->definirIndice(-1);
    optOperacao->marcar(1);
    escolherOperacao(1);
    txtCodigo->clear();
    // From here on Gravar works on a new entry, even if another one was on screen before.
    codigo_ = 0;
    txtNumeroDocumento->clear();
    esvaziar(cmbContaOrigem);
    txtHistorico->clear();
    txtDescricao->clear();
    fraDestino->setEnabled(false);
    btnExcluir->setEnabled(false);
}

void frmAplicPadrao::pesquisar()
{
    // The checks run in order and stop at the first failure, so an empty code is reported before
    // its format is looked at.
    if (!gfConsistirCampoObrigatorio(txtCodigo, lblCodigo, 2)
        || !gfConsistirCampoNumericoOpcional(txtCodigo, lblCodigo, 2))
        return;
    msMontar(txtCodigo->text().trimmed().toLong());
}

void frmAplicPadrao::msMontar(long plCodigo)
{
    // The typed text is kept before msLimpar empties the box, so the not-found message can quote
    // it as entered: "007" is shown as 007, not 7. With an empty box the message uses plCodigo.
    const QString digitado = txtCodigo->text().trimmed();
    const std::optional<LancamentoPadrao> p = gfLerLancamentoPadrao(plCodigo);
    msLimpar();
    if (!p) {
        ui::focarSePuder(txtCodigo);
        ui::definirCorRotulo(lblCodigo, kVermelhoPadrao);
        gfMostrarMensagemRodape(gfMensagemPadraoInexistente(digitado.isEmpty() ? QString::number(plCodigo) : digitado));
        return;
    }
    codigo_ = p->id;
    txtCodigo->setText(QString::number(p->id));
    gfPosicionarCombo(cmbCentroCusto, p->centroCustoId);
    optOperacao->marcar(int(p->operacao));
    // Must come before the plan account and destination are filled, since it empties both, and it
    // sets which of them are enabled for this operation.
    escolherOperacao(int(p->operacao));
    txtDescricao->setText(p->descricao);
    if (p->operacao != Operacao::Transferencia) {
        if (p->planoContaId > 0) {
            cmbPlanoConta->setEditText(
                gfLerContaDoSentido(p->planoContaId, p->operacao == Operacao::Saida ? 2 : 1).value_or(QString()));
            cmbPlanoConta->definirTag(p->planoContaId);
        } else {
            // An entry stored without a plan account gets the field disabled. mfConsistir then
            // skips its check and gravar writes 0 again, so such an entry can be changed and saved
            // without choosing an account.
            cmbPlanoConta->setEnabled(false);
            btnPlanoConta->setEnabled(false);
        }
    }
    // The conversion gives origin and destination in the account form that mostrarConta takes,
    // instead of the separate type and id fields of the standard entry.
    const LancamentoCaixa l = gfLancamentoDoPadrao(*p);
    // Any other type, such as -1, means no origin was stored. The options have to be unmarked here
    // because msLimpar keeps the previous mark, and mfConsistir then asks for a type before
    // saving.
    if (p->tipoContaOrigem == 0 || p->tipoContaOrigem == 1)
        telas::mostrarConta(origem_, l.origem);
    else
        optOrigem->desmarcar();
    if (l.destino.escolhida()) telas::mostrarConta(destino_, l.destino);
    gfPosicionarCombo(cmbTipoDocumento, p->tipoLancamentoId);
    txtNumeroDocumento->setText(p->numeroDocumento);
    txtHistorico->setPlainText(p->historico);
    btnExcluir->setEnabled(true);
}

// Stops at the first field that fails, so one message is shown at a time. The document number is
// not checked and may stay empty.
bool frmAplicPadrao::mfConsistir()
{
    const int n = giNivelExperiencia;
    if (!gfConsistirCampoObrigatorio(txtDescricao, lblDescricao, 2)) return false;
    if (!gfConsistirCampoLista(cmbCentroCusto, lblCentroCusto, n)) return false;
    if (cmbPlanoConta->isEnabled() && !gfConsistirCampoPesquisa(cmbPlanoConta, lblPlanoConta, n)) return false;
    if (!telas::tipoMarcado(origem_))
        return recusar(optOrigem->opcao(0), QStringLiteral("Conta deve ser selecionada."));
    if (!gfConsistirCampoPesquisa(cmbContaOrigem, lblContaOrigem, n)) return false;
    // The destination combo is enabled only for a transfer, which needs two different accounts;
    // for the other operations this whole block is skipped.
    if (cmbContaDestino->isEnabled()) {
        if (!gfConsistirCampoPesquisa(cmbContaDestino, lblContaDestino, n)) return false;
        if (telas::contaEscolhida(origem_) == telas::contaEscolhida(destino_))
            return recusar(lblContaDestino, ksContasIguais);
    }
    if (cmbTipoDocumento->indice() < 0)
        return recusar(lblTipoDocumento, QStringLiteral("O campo ") + lblTipoDocumento->text()
                                             + QStringLiteral(" deve ser selecionado."));
    return gfConsistirCampoObrigatorio(txtHistorico, lblHistorico, 2);
}

void frmAplicPadrao::gravar()
{
    if (!mfConsistir()) return;
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    LancamentoPadrao p;
    // An id of 0 stands for a new entry; otherwise the loaded entry is the one being saved,
    // whatever is now typed in the code box.
    p.id = codigo_;
    p.descricao = txtDescricao->text();
    p.operacao = operacao();
    p.centroCustoId = cmbCentroCusto->dadoSelecionado();
    // The tag is used because msMontar sets only the text and the tag of this combo: a loaded
    // entry with plan account 37 saves 37 even if the list was never opened. A disabled combo, as
    // in a transfer, gives 0.
    p.planoContaId = cmbPlanoConta->isEnabled() ? cmbPlanoConta->tag().toLong() : 0;
    const ContaFinanceira o = telas::contaEscolhida(origem_);
    p.tipoContaOrigem = telas::tipoMarcado(origem_) ? int(o.tipo) : -1;
    p.contaOrigem = o.id;
    // Outside a transfer the destination fields keep the defaults of LancamentoPadrao.
    if (p.operacao == Operacao::Transferencia && telas::tipoMarcado(destino_)) {
        const ContaFinanceira d = telas::contaEscolhida(destino_);
        p.tipoContaDestino = int(d.tipo);
        p.contaDestino = d.id;
    }
    p.tipoLancamentoId = cmbTipoDocumento->dadoSelecionado();
    p.numeroDocumento = txtNumeroDocumento->text();
    p.historico = txtHistorico->toPlainText();
    comum::Resultado r;
    {
        // The inner block ends the busy cursor before the result is shown, which is why r is
        // declared outside it.
        ui::CursorOcupado ocupado;
        r = gfGravarLancamentoPadrao(p, permissao());
    }
    // On failure the method leaves with the screen and codigo_ unchanged, so the user can correct
    // the data and press Gravar again.
    if (!comum::mostrarResultado(r, this)) return;
    codigo_ = p.id;
    txtCodigo->setText(QString::number(p.id));
    btnExcluir->setEnabled(true);
}

void frmAplicPadrao::excluir()
{
    // Deletes the entry that was loaded or last saved, not a code merely typed in the box. After
    // success msLimpar sets codigo_ back to 0, so a later Gravar does not refer to the deleted
    // entry.
    if (codigo_ <= 0) return;
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    const comum::Resultado r = gfExcluirLancamentoPadrao(codigo_, permissao());
    if (!comum::mostrarResultado(r, this)) return;
    msLimpar();
    ui::focarSePuder(txtCodigo);
}

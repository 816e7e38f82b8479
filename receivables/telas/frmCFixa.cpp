/*
 * Lets the user create, load, change and delete one scheduled receipt or payment at a time.
 * Choosing an entry in txtDescricao runs msMontar, which fills the fields and puts the entry's key
 * in that combo's tag; msGravar and msExcluir read the key back from there. The ids of the account
 * and of the type also travel in their combos' tags, written by the choice handler or by msMontar.
 * The direction in optSenso filters the account list, so it has to be settled before the account.
 * After a successful save or deletion msLimpar returns the form to an empty entry.
 */
#include "receivables/telas/frmCFixa.h"

#include "common/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grupos.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teclado.h"
#include "receivables/contas_fixas.h"
#include "receivables/titulos.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace contas::telas;

namespace {

void abrirJanela(const char* nome, const comum::ParametrosJanela& parametros = {})
{
    comum::abrirJanela(QString::fromLatin1(nome), parametros);
}

} // namespace

frmCFixa::frmCFixa(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmCFixa"));
    setWindowTitle(QStringLiteral("Programação de Recebimentos / Pagamentos"));
    auto* l = new QVBoxLayout(this);
    fraDescricao = ui::moldura("fraDescricao", QStringLiteral("Histórico / Descrição"), this);
    txtDescricao = ui::empilhar(comboPesquisa("txtDescricao", fraDescricao));
    l->addWidget(fraDescricao);

    auto* fraSenso = new QGroupBox(QStringLiteral("Senso"), this);
    fraSenso->setObjectName(QStringLiteral("fraSenso"));
    auto* ls = new QHBoxLayout(fraSenso);
    optSenso = new ui::GrupoOpcoes(this);
    ls->addWidget(opcao(optSenso, 0, "optSenso", QStringLiteral("Contas à Receber"), fraSenso));
    ls->addWidget(opcao(optSenso, 1, "optSenso", QStringLiteral("Contas à Pagar"), fraSenso));
    l->addWidget(fraSenso);

    auto* fraPessoa = new QGroupBox(QStringLiteral("Pessoa"), this);
    fraPessoa->setObjectName(QStringLiteral("fraPessoa"));
    auto* lp = new QHBoxLayout(fraPessoa);
    RegrasPessoa regras;
    regras.classesLista = [] { return QStringLiteral("1,4,6"); };
    // Copies the function held by classesLista, so both rules answer the same classes; a change to
    // one after this point would not reach the other.
    regras.classesLocalizar = regras.classesLista;
    regras.aoLocalizar = [] { ui::enviarTab(); };
    pessoa = criarCampoPessoa(fraPessoa, QStringLiteral("CNPJ/CPF"), regras);
    btnBuscarPessoa = ui::botao("btnBuscarPessoa", QStringLiteral("..."), fraPessoa);
    // The element type is spelled out because these pointers have different static types and a
    // bare braced list could not deduce a common one. The person combo alone gets stretch 1 and so
    // takes the spare width.
    for (QWidget* w : std::initializer_list<QWidget*>{pessoa.lblCliente, pessoa.txtCliente, pessoa.btnRaioCliente,
                                                      pessoa.cmbCliente, btnBuscarPessoa})
        lp->addWidget(w, w == pessoa.cmbCliente ? 1 : 0);
    l->addWidget(fraPessoa);

    auto* g = new QGridLayout;
    lblPlano = ui::rotulo("lblPlano", QStringLiteral("Plano"), this);
    cmbPlano = comboPesquisa("cmbPlano", this);
    btnBuscarPlano = ui::botao("btnBuscarPlano", QStringLiteral("..."), this);
    lblTipo = ui::rotulo("lblTipo", QStringLiteral("Tipo"), this);
    cmbTipo = comboPesquisa("cmbTipo", this);
    lblValorOriginal = ui::rotulo("lblValorOriginal", QStringLiteral("Valor"), this);
    txtValorOriginal = caixaValor("txtValorOriginal", this);
    lblDataVencimento = ui::rotulo("lblDataVencimento", QStringLiteral("Dia do Vencimento"), this);
    cmbDataVencimento = ui::lista("cmbDataVencimento", this);
    lblCusto = ui::rotulo("lblCusto", QStringLiteral("C. Custo"), this);
    cmbCusto = ui::lista("cmbCusto", this);
    g->addWidget(lblPlano, 0, 0);
    g->addWidget(cmbPlano, 0, 1);
    g->addWidget(btnBuscarPlano, 0, 2);
    g->addWidget(lblTipo, 1, 0);
    g->addWidget(cmbTipo, 1, 1);
    g->addWidget(lblValorOriginal, 2, 0);
    g->addWidget(txtValorOriginal, 2, 1);
    g->addWidget(lblDataVencimento, 3, 0);
    g->addWidget(cmbDataVencimento, 3, 1);
    g->addWidget(lblCusto, 4, 0);
    g->addWidget(cmbCusto, 4, 1);
    l->addLayout(g);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    for (QPushButton* b : {btnGravar, btnExcluir, btnLimpar, btnSair}) botoes->addWidget(b);
    l->addLayout(botoes);

    connect(txtDescricao, &ui::Combo::abrindoLista, this, [this] {
        gsUltimaTecla = 0;
        txtDescricao->limpar();
        for (const contas::ContaFixa& c : contas::listarContasFixas(txtDescricao->texto()))
            txtDescricao->adicionarItem(c.descricao, c.contaFixaId);
    });
    // Browsing the open list with the arrow keys also raises this signal; loading is held back
    // until a real choice, and an index below 0 means there is no item to load.
    connect(txtDescricao, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || txtDescricao->indice() < 0) return;
        msMontar(txtDescricao->dadoSelecionado());
    });
    // Accounts are listed by direction, so one picked for receipts must not survive a switch to
    // payments.
    connect(optSenso, &ui::GrupoOpcoes::clique, this, [this](int) { esvaziar(cmbPlano); });
    connect(cmbPlano, &ui::Combo::abrindoLista, this,
            [this] { gfMontarComboPlanoConta(cmbPlano, lblPlano, senso()); });
    connect(cmbTipo, &ui::Combo::abrindoLista, this, [this] {
        gfMontarComboPesquisa(cmbTipo, lblTipo, QStringLiteral("TipoLancamento"), QStringLiteral("TipoLancamentoID"),
                              QStringLiteral("Descricao"), {}, false, false);
    });
    // Each handler captures its combo pointer by value, since the loop variable is gone by the
    // time the signal fires. The chosen id is copied to the tag, which is where msGravar looks for
    // it.
    for (ui::Combo* c : {cmbPlano, cmbTipo})
        connect(c, &ui::Combo::clique, this, [c] {
            if (ui::Combo::navegandoComSetas() || c->indice() < 0) return;
            c->definirTag(c->dadoSelecionado());
            ui::enviarTab();
        });
    connect(btnBuscarPessoa, &QPushButton::clicked, this,
            [] { abrirJanela("frmcli", {.gsParametro1 = QStringLiteral("CAD")}); });
    connect(btnBuscarPlano, &QPushButton::clicked, this, [] { abrirJanela("frmPlCon"); });
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtValorOriginal, cmbCusto, optSenso->opcao(0), optSenso->opcao(1)})
        ui::enterPressiona(w, btnGravar);
    connect(btnGravar, &QPushButton::clicked, this, &frmCFixa::msGravar);
    connect(btnExcluir, &QPushButton::clicked, this, &frmCFixa::msExcluir);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        txtDescricao->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmCFixa::aoCarregar()
{
    gfCentralizarFormulario(this);
    // The day is shown with two digits but carried as a number: day 5 is the text "05" with data
    // 5. msMontar searches for the same padded text, so the two formats must stay equal. The list
    // has to be filled before msLimpar, which selects its first item.
    for (int dia = 1; dia <= 31; ++dia)
        cmbDataVencimento->adicionarItem(QString::number(dia).rightJustified(2, QLatin1Char('0')), dia);
    msLimpar();
}

// Only option 0 gives a receivable; with option 1, or with nothing marked, the entry counts as
// payable.
long frmCFixa::senso() const { return optSenso->marcado(0) ? contas::kReceber : contas::kPagar; }

// Puts the form in the state of a new entry: direction payable, day 01, first cost centre, and
// nothing to delete. It runs on load, from the clear button and after each successful save or
// deletion.
void frmCFixa::msLimpar()
{
    gfMostrarMensagemRodape(QString());
    gfMontarComboFixa(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                      QStringLiteral("Descricao"), false, {}, false);
    // The list was just refilled, so the selection is set again: the first cost centre, or -1 when
    // the table gave no rows.
    cmbCusto->definirIndice(cmbCusto->quantidade() > 0 ? 0 : -1);
    for (ui::Combo* c : {txtDescricao, cmbPlano, cmbTipo}) esvaziar(c);
    limparPessoa(pessoa);
    optSenso->marcar(1);
    txtValorOriginal->clear();
    cmbDataVencimento->definirIndice(0);
    btnExcluir->setEnabled(false);
}

// Loads the entry with this key into the fields and enables deletion. A key that is no longer
// found leaves the form as it was.
void frmCFixa::msMontar(long plContaFixaId)
{
    const std::optional<contas::ContaFixa> c = contas::lerContaFixa(plContaFixaId);
    if (!c) return;
    txtDescricao->definirTag(c->contaFixaId);
    txtDescricao->definirTexto(c->descricao);
    btnExcluir->setEnabled(true);
    gfPosicionarComboFixa(cmbCusto, c->centroCustoId);
    // Rebuilds the padded text used when the list was filled, so a stored day 7 is looked up as
    // "07" and selects the seventh item.
    cmbDataVencimento->definirIndice(cmbDataVencimento->findText(QString::number(c->diaVencimento).rightJustified(2, QLatin1Char('0'))));
    txtValorOriginal->setText(gfFormatarValor(c->valor));
    optSenso->marcar(c->senso == contas::kReceber ? 0 : 1);
    // The direction's click empties the account: fill it after.
    cmbPlano->definirTexto(gfPegarCampoPorID(c->planoContaId, QStringLiteral("PlanoConta"), QStringLiteral("Descricao")));
    cmbPlano->definirTag(c->planoContaId);
    // Text and tag are set as a pair: the text is what the user sees, the tag is the id msGravar
    // stores. No list item is selected here, which is why saving reads the tag and not the
    // selected data.
    cmbTipo->definirTexto(
        gfPegarCampoPorID(c->tipoLancamentoId, QStringLiteral("TipoLancamento"), QStringLiteral("Descricao")));
    cmbTipo->definirTag(c->tipoLancamentoId);
    mostrarPessoa(pessoa, c->pessoaId, gfPegarCampoPorID(c->pessoaId, QStringLiteral("Pessoa"), QStringLiteral("Nome")),
                  gfPegarCpfCnpjPessoa(c->pessoaId));
}

// Checks the fields in a fixed order and stops at the first failure, so one problem is shown at a
// time. The value is tested for presence before it is tested as a number.
bool frmCFixa::mfConsistir()
{
    const int nivel = giNivelExperiencia;
    if (!gfConsistirCampoObrigatorio(txtDescricao, fraDescricao, nivel)) return false;
    if (!gfConsistirCampoTamanho(txtDescricao, fraDescricao, contas::kTamanhoHistoricoContaFixa, nivel)) return false;
    // Reached only after both description checks have passed; it gives the frame title blue,
    // whatever colour an earlier failure left on it.
    ui::definirCorRotulo(fraDescricao, Qt::blue);
    if (!gfConsistirCampoPesquisa(pessoa.cmbCliente, pessoa.lblCliente, nivel, btnBuscarPessoa)) return false;
    if (!gfConsistirCampoPesquisa(cmbPlano, lblPlano, nivel, btnBuscarPlano)) return false;
    if (!gfConsistirCampoPesquisa(cmbTipo, lblTipo, nivel)) return false;
    if (!gfConsistirCampoObrigatorio(txtValorOriginal, lblValorOriginal, nivel)) return false;
    return gfConsistirCampoNumerico(txtValorOriginal, lblValorOriginal, nivel);
}

// Validates, asks, then builds the record from the screen and saves it. Any result other than
// kSqlExecutado returns before msLimpar, so what was typed stays for another try.
void frmCFixa::msGravar()
{
    ui::CursorOcupado cursor;
    if (!mfConsistir()) return;
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    contas::ContaFixa c;
    // The key comes from the tag set by msMontar, not from a search by description; an empty tag
    // converts to 0.
    c.contaFixaId = txtDescricao->tag().toLong();
    c.senso = senso();
    // The cost centre is a fixed list, so its id is read from the selected item, unlike the
    // account and type below, whose ids are in their tags.
    c.centroCustoId = cmbCusto->dadoSelecionado();
    c.tipoLancamentoId = cmbTipo->tag().toLong();
    c.planoContaId = cmbPlano->tag().toLong();
    c.pessoaId = pessoaEscolhida(pessoa);
    c.descricao = gfAparar(txtDescricao->texto());
    c.diaVencimento = int(cmbDataVencimento->dadoSelecionado());
    c.valor = valorDe(txtValorOriginal);
    if (contas::gravarContaFixa(c, qint16(tag().toInt())) != kSqlExecutado) return;
    msLimpar();
    txtDescricao->setFocus();
}

// Deletes the entry whose key is in the description's tag. The button is enabled by msMontar and
// disabled by msLimpar, so within this form a deletion follows a load.
void frmCFixa::msExcluir()
{
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    // A deletion that did not execute leaves the entry on screen, still loaded and with its key in
    // place.
    if (contas::excluirContaFixa(txtDescricao->tag().toLong(), qint16(tag().toInt())) != kSqlExecutado) return;
    msLimpar();
    pessoa.txtCliente->setFocus();
}

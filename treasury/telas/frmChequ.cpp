/*
 * Edits one cheque, received or issued, and links settlements to it. It has two ways in:
 * abrirDaLista for browsing, with the linked settlements on show, and prepararChequeBaixa for a
 * settlement in progress, where the client is fixed and a successful save closes the window. The
 * key cheque_ is 0 for a new cheque, and recebido_ decides the party roles, the captions and whose
 * details fill an own cheque. The saved key goes back to the caller through the global
 * glParametro2. Both entry calls must come after the form has loaded, because loading clears
 * everything.
 */
#include "treasury/telas/frmChequ.h"

#include "calc/consultas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/parametros_janela.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "platform/ui/grupos.h"
#include "platform/ui/teclado.h"
#include "receivables/telas/campos_contas.h"
#include "receivables/telas/frmCLBaixados.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace tesouraria;
using contas::telas::caixaData;
using contas::telas::caixaValor;
using contas::telas::dataDe;
using contas::telas::mostrarData;
using contas::telas::valorDe;

namespace {

// Index of the option within optTipo; the same two values are used to mark it and to read it back.
constexpr int kProprio = 0;
constexpr int kTerceiro = 1;

// The CPF/CNPJ is typed as plain digits and shown with the mask its length calls for.
class CaixaCpfCnpjCheque : public ui::CaixaMascara {
public:
    using ui::CaixaMascara::CaixaMascara;

protected:
    // Takes the mask off while the user types. The digits are read before the mask is removed,
    // since afterwards there would be no mask to strip them from. The base handler runs last and
    // so sees the plain text.
    void focusInEvent(QFocusEvent* e) override
    {
        if (!mascara().isEmpty()) {
            const QString digitos = textoSemMascara();
            definirMascara(QString());
            definirTexto(digitos);
        }
        ui::CaixaMascara::focusInEvent(e);
    }
    // Puts the mask back once the base handler has finished. 11 digits get the CPF form, so
    // 12345678901 shows as 123.456.789-01, and 14 digits get the CNPJ form. Any other length stays
    // unmasked, leaving the text as typed for mfConsistir to judge.
    void focusOutEvent(QFocusEvent* e) override
    {
        ui::CaixaMascara::focusOutEvent(e);
        if (!mascara().isEmpty()) return;
        const QString digitos = text();
        const QString m = digitos.size() == 11   ? QStringLiteral("###.###.###-##")
                          : digitos.size() == 14 ? QStringLiteral("##.###.###/####-##")
                                                 : QString();
        if (m.isEmpty()) return;
        definirMascara(m);
        definirTexto(digitos);
    }
};

QLabel* rotuloCheque(const char* nome, const char* texto, QWidget* pai)
{
    return ui::rotulo(nome, QString::fromUtf8(texto), pai);
}

} // namespace

// Lays out the cheque fields, the grid of linked settlements and the buttons, then connects them.
// The direction is not known yet: "Cliente" is only a starting caption that definirDirecao
// replaces.
frmChequ::frmChequ(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmChequ"));
    setWindowTitle(QStringLiteral("Controle de Cheques"));
    auto* principal = new QVBoxLayout(this);

    auto* topo = new QHBoxLayout;
    lblPessoa = rotuloCheque("lblPessoa", "Cliente", this);
    cmbCliente = contas::telas::comboPesquisa("cmbCliente", this);
    topo->addWidget(lblPessoa);
    topo->addWidget(cmbCliente, 1);
    principal->addLayout(topo);

    fraDados = new QGroupBox(QStringLiteral("Dados do Cheque"), this);
    fraDados->setObjectName(QStringLiteral("fraDados"));
    auto* g = new QGridLayout(fraDados);
    optTipo = new ui::GrupoOpcoes(this);
    auto* tipos = new QHBoxLayout;
    tipos->addWidget(contas::telas::opcao(optTipo, kProprio, "optTipo", QStringLiteral("Próprio"), fraDados));
    tipos->addWidget(contas::telas::opcao(optTipo, kTerceiro, "optTipo", QStringLiteral("Terceiro"), fraDados));
    g->addLayout(tipos, 0, 0, 1, 2);
    lblDataEmissao = rotuloCheque("lblDataEmissao", "Dt.Emissão", fraDados);
    txtDataEmissao = caixaData("txtDataEmissao", fraDados);
    lblValorCheque = rotuloCheque("lblValorCheque", "Valor Cheque", fraDados);
    txtValorCheque = caixaValor("txtValorCheque", fraDados);
    lblEmitente = rotuloCheque("lblEmitente", "Emitente", fraDados);
    txtEmitente = ui::caixa("txtEmitente", fraDados, 150);
    lblCnpjCpf = rotuloCheque("lblCnpjCpf", "CNPJ/CPF", fraDados);
    txtCnpjCpf = new CaixaCpfCnpjCheque(fraDados);
    txtCnpjCpf->setObjectName(QStringLiteral("txtCnpjCpf"));
    lblDI = rotuloCheque("lblDI", "D.I.", fraDados);
    txtDI = ui::caixa("txtDI", fraDados, 20);
    lblTelefone = rotuloCheque("lblTelefone", "Nº Telefone", fraDados);
    txtTelefone = ui::caixa("txtTelefone", fraDados, 10);
    lblBanco = rotuloCheque("lblBanco", "Nº Banco", fraDados);
    txtBanco = ui::caixa("txtBanco", fraDados, 3);
    lblAgencia = rotuloCheque("lblAgencia", "Nº Agência", fraDados);
    txtAgencia = ui::caixa("txtAgencia", fraDados, 6);
    lblConta = rotuloCheque("lblConta", "Nº da Conta", fraDados);
    txtConta = ui::caixa("txtConta", fraDados, 20);
    lblCheque = rotuloCheque("lblCheque", "Nº Cheque", fraDados);
    txtCheque = ui::caixa("txtCheque", fraDados, 20);
    lblVencimento = rotuloCheque("lblVencimento", "Dt.Vencimento", fraDados);
    txtVencimento = caixaData("txtVencimento", fraDados);
    lblCompensacao = rotuloCheque("lblCompensacao", "Dt.Compensação", fraDados);
    txtCompensacao = caixaData("txtCompensacao", fraDados);
    // The order of this table is the order on screen, filled left to right and then down.
    const std::pair<QLabel*, QWidget*> campos[] = {{lblDataEmissao, txtDataEmissao},
                                                   {lblValorCheque, txtValorCheque},
                                                   {lblEmitente, txtEmitente},
                                                   {lblCnpjCpf, txtCnpjCpf},
                                                   {lblDI, txtDI},
                                                   {lblTelefone, txtTelefone},
                                                   {lblBanco, txtBanco},
                                                   {lblAgencia, txtAgencia},
                                                   {lblConta, txtConta},
                                                   {lblCheque, txtCheque},
                                                   {lblVencimento, txtVencimento},
                                                   {lblCompensacao, txtCompensacao}};
    int i = 0;
    for (const auto& [rotulo, campo] : campos) {
        // Two fields share a row, and each takes two columns, one for the label and one for the
        // box. Item 0 lands in row 1, column 0; item 3 in row 2, column 2; the last, item 11, in
        // row 6, column 2. Row 0 is taken by the type options.
        const int linha = 1 + i / 2, coluna = (i % 2) * 2;
        g->addWidget(rotulo, linha, coluna);
        g->addWidget(campo, linha, coluna + 1);
        ++i;
    }
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    auto* fraObservacao = new QGroupBox(QStringLiteral("Observação"), fraDados);
    fraObservacao->setObjectName(QStringLiteral("fraObservacao"));
    txtObservacao = ui::caixa("txtObservacao", fraObservacao, 255);
    (new QHBoxLayout(fraObservacao))->addWidget(txtObservacao);
    g->addWidget(fraObservacao, 8, 0, 1, 4);
    principal->addWidget(fraDados);

    fraLancamentos = new QGroupBox(QStringLiteral("Lançamentos Financeiros Vinculados a este Cheque"), this);
    fraLancamentos->setObjectName(QStringLiteral("fraLancamentos"));
    auto* gl = new QVBoxLayout(fraLancamentos);
    grdLancamento = ui::criar<ui::Grade>("grdLancamento", fraLancamentos);
    gl->addWidget(grdLancamento, 1);
    btnBuscarTitulos = ui::botao("btnBuscarTitulos", QStringLiteral("Buscar Titulos"), fraLancamentos);
    btnExcluirTitulo = ui::botao("btnExcluirTitulo", QStringLiteral("Excluir Titulo"), fraLancamentos);
    panValorVinculado = ui::painel("panValorVinculado", fraLancamentos, Qt::AlignRight | Qt::AlignVCenter, 110);
    // Never shown: it holds the key of the settlement picked in the grid, for excluirTitulo to
    // read. Empty means none is picked.
    txtLancamento = ui::caixa("txtLancamento", fraLancamentos);
    txtLancamento->hide();
    auto* lt = new QHBoxLayout;
    lt->addWidget(btnBuscarTitulos);
    lt->addWidget(btnExcluirTitulo);
    lt->addStretch();
    lt->addWidget(rotuloCheque("lblTotal", "Totais dos lançamentos vinculados", fraLancamentos));
    lt->addWidget(panValorVinculado);
    gl->addLayout(lt);
    principal->addWidget(fraLancamentos, 1);

    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnGravar, btnExcluir, btnLimpar, btnSair}));

    // recebido_ is read when the list opens, not when the connection is made, so a later change of
    // direction takes effect without rewiring.
    connect(cmbCliente, &ui::Combo::abrindoLista, this, [this] {
        gfMontarComboPessoa(cmbCliente, lblPessoa, recebido_ ? QStringLiteral("1") : QStringLiteral("2,3,4,9,10,11"),
                            false, false, false);
    });
    connect(cmbCliente, &ui::Combo::clique, this, [this] {
        // The tag is reset first, so stepping through the list with the arrow keys leaves no party
        // chosen. Only a real selection stores a key and moves on to the issue date.
        cmbCliente->definirTag(0);
        if (ui::Combo::navegandoComSetas() || cmbCliente->indice() < 0) return;
        cmbCliente->definirTag(cmbCliente->dadoSelecionado());
        ui::focarSePuder(txtDataEmissao);
    });
    // Switching between own and third-party cheques locks or unlocks the issuer fields at once.
    connect(optTipo, &ui::GrupoOpcoes::clique, this, [this] { aplicarEmitente(false); });
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtDataEmissao, txtValorCheque, txtEmitente, txtCnpjCpf, txtDI, txtTelefone,
                                         txtBanco, txtAgencia, txtConta, txtCheque, txtVencimento, txtCompensacao}) {
        ui::selecionarAoFocar(w);
        ui::enterPressiona(w, btnGravar);
    }
    ui::enterPressiona(txtObservacao, btnGravar);
    connect(grdLancamento, &ui::Grade::clique, this, [this] {
        const int l = grdLancamento->linhaMouse();
        // Row 0 is the header, so only rows from 1 up to the last carry a key, taken from the
        // zero-width column 0. A click on a row whose hidden cell holds 57 stores "57" and enables
        // the delete button; a click elsewhere gives 0, which empties the box and disables it.
        const long id = l >= 1 && l < grdLancamento->linhas() ? grdLancamento->textoMatriz(l, 0).toLong() : 0;
        txtLancamento->setText(id > 0 ? QString::number(id) : QString());
        btnExcluirTitulo->setEnabled(id > 0);
    });
    connect(btnBuscarTitulos, &QPushButton::clicked, this, [this] { buscarTitulos(); });
    connect(btnExcluirTitulo, &QPushButton::clicked, this, [this] { excluirTitulo(); });
    connect(btnGravar, &QPushButton::clicked, this, [this] { gravar(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { excluir(); });
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        ui::focarSePuder(txtDataEmissao);
    });
    connect(btnSair, &QPushButton::clicked, this, [this] {
        // The user is asked only when the linked settlements add up to more than the cheque:
        // 1.200,00 linked to a cheque of 1.000,00 asks, while an equal or smaller total closes
        // directly. Any answer but yes keeps the window open with the cursor on the amount. Both
        // sides are compared at two decimals.
        if (valorDe(panValorVinculado->text()) > gfArredondar(valorDe(txtValorCheque), 2)
            && ui::dialogos().mensagem(
                   QStringLiteral("Valor total dos lançamentos esta maior que o valor do cheque. Deseja continuar?"),
                   ui::Botoes::SimNao, ui::Icone::Exclamacao, gsUsuario)
                   != ui::Resposta::Sim) {
            ui::focarSePuder(txtValorCheque);
            return;
        }
        // Leaving by this button reports no key, so a value left by an earlier save is not taken
        // for the result of this one.
        glParametro2 = 0;
        descarregar();
    });
}

// Runs on loading and wipes any cheque already shown, including cheque_, so a record has to be
// loaded after this point.
void frmChequ::aoCarregar()
{
    gfCentralizarFormulario(this);
    configurarGrade();
    msLimpar();
}

// Besides the captions, the grid has to be rebuilt, because its second heading names the party as
// client or supplier. That rebuild also drops the rows, so the call belongs before a cheque is
// loaded.
void frmChequ::definirDirecao(bool recebido)
{
    recebido_ = recebido;
    lblPessoa->setText(recebido ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"));
    setWindowTitle(recebido ? QStringLiteral("Controle de Cheques - Recebidos")
                            : QStringLiteral("Controle de Cheques - Emitidos"));
    configurarGrade();
}

// Opens the form for browsing, on an existing cheque or a blank one. Any key of 0 or less means a
// new cheque.
void frmChequ::abrirDaLista(bool pbRecebido, long plChequeId, qint16 piPermissao)
{
    financeiro_ = false;
    permissao_ = piPermissao;
    fraLancamentos->show();
    // Must come before msLimpar, which leaves a disabled client untouched; otherwise the party of
    // an earlier settlement would remain.
    cmbCliente->setEnabled(true);
    definirDirecao(pbRecebido);
    msLimpar();
    // Set after msLimpar because that call resets the key to 0.
    cheque_ = plChequeId > 0 ? plChequeId : 0;
    if (cheque_ > 0) msMontar();
}

// Opens the form on a new cheque for a settlement, filled with the settlement's party, dates,
// amount and number. The permission comes from the caller, and the list of linked settlements is
// hidden because the link is made by the caller after the save.
void frmChequ::prepararChequeBaixa(const contas::ChequeDaBaixa& pdCheque)
{
    financeiro_ = true;
    permissao_ = comum::permissaoDoChamador();
    fraLancamentos->hide();
    // The direction is set before clearing because msLimpar fills in the issuer, which depends on
    // recebido_.
    definirDirecao(pdCheque.recebido);
    msLimpar();
    cmbCliente->definirTexto(pdCheque.nomePessoa);
    cmbCliente->definirTag(pdCheque.pessoaId);
    // Locked from here on, so a later click on the clear button empties the cheque but keeps the
    // party.
    cmbCliente->setEnabled(false);
    mostrarData(txtDataEmissao, pdCheque.emissao);
    mostrarData(txtVencimento, pdCheque.vencimento);
    txtValorCheque->definirTexto(gfFormatarValor(pdCheque.valor));
    txtCheque->setText(pdCheque.numero);
    // Repeated because msLimpar ran it before the party's key was in the tag. For a received
    // cheque the issuer now comes from the right client.
    aplicarEmitente(false);
}

// Resets the grid to its header row alone. Column 0 has width 0 and hides the settlement key, so
// the visible columns start at 1.
void frmChequ::configurarGrade()
{
    grdLancamento->limpar();
    grdLancamento->definirColunas(5);
    grdLancamento->definirLinhas(1);
    grdLancamento->definirLinhasFixas(1);
    grdLancamento->definirColunasFixas(0);
    const char* titulos[] = {"", recebido_ ? "Cliente" : "Fornecedor", "N.Docto.", "Data", "Vr.Lancto."};
    const int larguras[] = {0, 4700, 1200, 1100, 1100};
    for (int c = 0; c < 5; ++c) {
        grdLancamento->definirLarguraColuna(c, larguras[c]);
        grdLancamento->definirTextoMatriz(0, c, QString::fromUtf8(titulos[c]));
        grdLancamento->definirAlinhamentoCelula(0, c, (c >= 2 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    grdLancamento->definirSelecaoPorLinha(true);
}

// Starts a new cheque with the type set back to own. Linking is switched off as well, since a
// settlement can only be tied to a cheque that already has a key.
void frmChequ::msLimpar()
{
    gfMostrarMensagemRodape(QString());
    cheque_ = 0;
    // A disabled combo means the party was fixed by a settlement and must survive the clearing.
    if (cmbCliente->isEnabled()) {
        contas::telas::esvaziar(cmbCliente);
        cmbCliente->definirTag(0);
    }
    for (ui::CaixaMascara* d : {txtDataEmissao, txtVencimento, txtCompensacao}) d->definirTexto(QString());
    txtValorCheque->definirTexto(QString());
    txtCnpjCpf->definirMascara(QString());
    for (QLineEdit* t :
         {txtEmitente, txtDI, txtTelefone, txtBanco, txtAgencia, txtConta, txtCheque, txtObservacao, txtLancamento})
        t->clear();
    panValorVinculado->setText(QStringLiteral("0,00"));
    optTipo->marcar(kProprio);
    // Called after the type has been marked, because it reads the option. For an issued cheque
    // this puts the current unit's details straight into the blank form.
    aplicarEmitente(false);
    btnExcluirTitulo->setEnabled(false);
    btnBuscarTitulos->setEnabled(false);
    configurarGrade();
}

// Makes the issuer fields follow the cheque type. For a third party they are opened and their
// contents left alone; for an own cheque they are locked and filled from the party that issues it.
void frmChequ::aplicarEmitente(bool naGravacao)
{
    const bool terceiro = optTipo->marcado(kTerceiro);
    for (QWidget* w : std::initializer_list<QWidget*>{txtEmitente, txtCnpjCpf, txtDI, txtTelefone})
        w->setEnabled(terceiro);
    if (terceiro) return;
    // An own cheque: the unit's for an issued one, the client's for a received one.
    const long emissor = recebido_ ? cmbCliente->tag().toLong() : calc::unidadeAtual();
    // While editing, a received cheque without a client has no issuer yet, so the name is simply
    // blanked. On saving the lookup is made even with key 0, so the fields hold what it returns
    // and not older text.
    if (emissor > 0 || naGravacao) {
        const Emitente e = gfEmitenteDaPessoa(emissor);
        txtEmitente->setText(e.nome);
        // The mask goes first so that the new number is not forced into the pattern of the
        // previous one, such as 14 digits into an 11-digit mask.
        txtCnpjCpf->definirMascara(QString());
        txtCnpjCpf->definirTexto(e.cpfCnpj);
    } else {
        txtEmitente->clear();
        txtCnpjCpf->definirMascara(QString());
    }
}

// Shows the cheque whose key is in cheque_. If it cannot be read, only linking is switched off and
// the fields stay as msLimpar left them.
void frmChequ::msMontar()
{
    const std::optional<Cheque> c = gfCarregarCheque(cheque_);
    if (!c) {
        btnBuscarTitulos->setEnabled(false);
        return;
    }
    optTipo->marcar(c->terceiro ? kTerceiro : kProprio);
    cmbCliente->definirTexto(c->nomePessoa);
    // The party's key must be in the tag before aplicarEmitente, which uses it for received
    // cheques.
    cmbCliente->definirTag(c->pessoaId);
    aplicarEmitente(false);
    mostrarData(txtDataEmissao, c->emissao);
    mostrarData(txtVencimento, c->vencimento);
    txtValorCheque->definirTexto(gfFormatarValor(c->valor));
    // The stored issuer is written after aplicarEmitente and so replaces the details it took from
    // the party. The cheque shows what was recorded with it, even if the party has changed since.
    txtEmitente->setText(c->emitente);
    txtCnpjCpf->definirMascara(QString());
    txtCnpjCpf->definirTexto(c->cnpjCpf);
    txtDI->setText(c->di);
    txtTelefone->setText(c->telefone);
    txtBanco->setText(c->banco);
    txtConta->setText(c->conta);
    txtAgencia->setText(c->agencia);
    txtCheque->setText(c->numero);
    mostrarData(txtCompensacao, c->compensacao);
    txtObservacao->setText(c->observacao);
    btnBuscarTitulos->setEnabled(true);
    msMontarLancamentos();
}

// Rebuilds the grid and its total from the database. It is called after each link or unlink, so
// the screen shows what was stored and not what was attempted.
void frmChequ::msMontarLancamentos()
{
    configurarGrade();
    double total = 0;
    for (const BaixaDoCheque& b : gfBaixasDoCheque(cheque_)) {
        // The count before growing is the index of the new row: with only the header there is 1
        // row, so the first settlement goes into row 1.
        const int l = grdLancamento->linhas();
        grdLancamento->definirLinhas(l + 1);
        grdLancamento->definirTextoMatriz(l, 0, QString::number(b.lancamentoBaixasId));
        grdLancamento->definirTextoMatriz(l, 1, b.nome.toUpper());
        grdLancamento->definirTextoMatriz(l, 2, b.numeroDocumento);
        grdLancamento->definirTextoMatriz(l, 3, b.data.toString(QStringLiteral("dd/MM/yyyy")));
        grdLancamento->definirTextoMatriz(l, 4, gfFormatarValor(b.valor));
        grdLancamento->definirAlinhamentoCelula(l, 4, Qt::AlignRight | Qt::AlignVCenter);
        total += b.valor;
    }
    // Rounded because a sum of doubles can carry a tiny residue. The exit check reads the total
    // back from this text: 100,10 and 50,25 show as 150,35.
    panValorVinculado->setText(gfFormatarValor(gfArredondar(total, 2)));
    txtLancamento->clear();
    // Rebuilding the rows drops the earlier pick, so its key and the delete button are reset
    // together.
    btnExcluirTitulo->setEnabled(false);
}

// Checks the fields in turn and stops at the first one that fails. The issuer's details are
// demanded only for a third-party cheque, and the clearing date is the one date that may be left
// empty. It is not a pure check: for an own cheque it also refreshes the issuer fields.
bool frmChequ::mfConsistir()
{
    const int n = giNivelExperiencia;
    if (!gfConsistirCampoPesquisa(cmbCliente, lblPessoa, n) || !gfConsistirCampoData(txtDataEmissao, lblDataEmissao, n)
        || !gfConsistirCampoObrigatorio(txtValorCheque, lblValorCheque, n)
        || !gfConsistirCampoNumericoOpcional(txtValorCheque, lblValorCheque, n))
        return false;
    if (optTipo->marcado(kTerceiro)) {
        if (!gfConsistirCampoObrigatorio(txtEmitente, lblEmitente, n)) return false;
        if (!gfQuantidadeDigitosCpfCnpj(txtCnpjCpf->texto())) {
            return gfMarcarFalhaCampo(txtCnpjCpf, lblCnpjCpf, n, ksCnpjCpfInvalido, true);
        }
        if (!gfConsistirCampoObrigatorio(txtCnpjCpf, lblCnpjCpf, n)
            || !gfConsistirCampoCpfCnpj(txtCnpjCpf, lblCnpjCpf, n) || !gfConsistirCampoObrigatorio(txtDI, lblDI, n)
            || !gfConsistirCampoObrigatorio(txtTelefone, lblTelefone, n)
            || !gfConsistirCampoNumerico(txtTelefone, lblTelefone, n))
            return false;
    } else {
        // An own cheque takes its issuer again here, so what is saved matches the party in the
        // combo at this moment, even if it was chosen after the fields were last filled.
        aplicarEmitente(true);
    }
    const std::pair<QLineEdit*, QLabel*> numericos[] = {{txtBanco, lblBanco}, {txtConta, lblConta}};
    // Bank and account must be filled and numeric. Branch and cheque number get the same test
    // below, after the due date.
    for (const auto& [campo, rotulo] : numericos)
        if (!gfConsistirCampoObrigatorio(campo, rotulo, n) || !gfConsistirCampoNumerico(campo, rotulo, n)) return false;
    if (!gfConsistirCampoData(txtVencimento, lblVencimento, n)) return false;
    const std::pair<QLineEdit*, QLabel*> finais[] = {{txtAgencia, lblAgencia}, {txtCheque, lblCheque}};
    for (const auto& [campo, rotulo] : finais)
        if (!gfConsistirCampoObrigatorio(campo, rotulo, n) || !gfConsistirCampoNumerico(campo, rotulo, n)) return false;
    return gfConsistirCampoDataOpcional(txtCompensacao, lblCompensacao, n);
}

// Gathers the screen into a Cheque without checking anything, so it is meant to run after
// mfConsistir. An id of 0 marks a new cheque, and the party comes from the combo's tag, not from
// its text.
Cheque frmChequ::chequeDaTela() const
{
    Cheque c;
    c.id = cheque_;
    c.recebido = recebido_;
    c.pessoaId = cmbCliente->tag().toLong();
    c.terceiro = optTipo->marcado(kTerceiro);
    c.emissao = dataDe(txtDataEmissao);
    c.valor = valorDe(txtValorCheque);
    c.emitente = txtEmitente->text().trimmed();
    c.cnpjCpf = txtCnpjCpf->texto().trimmed();
    c.di = txtDI->text().trimmed();
    c.telefone = txtTelefone->text().trimmed();
    c.banco = txtBanco->text();
    c.conta = txtConta->text();
    c.vencimento = dataDe(txtVencimento);
    c.agencia = txtAgencia->text();
    c.numero = txtCheque->text();
    c.compensacao = dataDe(txtCompensacao);
    c.observacao = txtObservacao->text();
    return c;
}

void frmChequ::gravar()
{
    ui::CursorOcupado ocupado;
    // The checks come before the question, and for an own cheque they also settle the issuer that
    // chequeDaTela reads next.
    if (!mfConsistir()) return;
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    Cheque c = chequeDaTela();
    const bool ok = comum::mostrarResultado(gfGravarCheque(c, permissao_), this);
    // The key is taken back from c, so a cheque that was new can have settlements linked straight
    // away, and saving again concerns the same record.
    cheque_ = c.id;
    btnBuscarTitulos->setEnabled(cheque_ > 0);
    if (!ok) return;
    if (financeiro_) {
        // The settlement screen ties its settlement to the key once this window is gone.
        const long guardado = cheque_;
        // The key was copied to a local first, so no member is needed once the window has been
        // unloaded. The global is set last so that nothing done during unloading can overwrite it.
        descarregar();
        glParametro2 = guardado;
        return;
    }
    // In browsing mode nobody waits for a key, so the global is left at 0 and the window stays
    // open.
    glParametro2 = 0;
}

// With no stored cheque there is nothing to delete, so a confirmed request only clears the form.
// If a stored cheque cannot be deleted, its fields stay on screen.
void frmChequ::excluir()
{
    ui::CursorOcupado ocupado;
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    if (cheque_ > 0 && !comum::mostrarResultado(gfExcluirCheque(cheque_, permissao_), this)) return;
    msLimpar();
    if (cmbCliente->isEnabled()) ui::focarSePuder(cmbCliente);
}

// Links an existing settlement to the cheque on show. A cheque that is not yet saved has no key to
// link to, so the method leaves at once.
void frmChequ::buscarTitulos()
{
    if (cheque_ <= 0) return;
    // The choice is narrowed by direction and party. A result of 0 or less is taken as nothing
    // chosen, and no confirmation is asked.
    const long escolhida = gfEscolherBaixaComCheque(recebido_, cmbCliente->tag().toLong(), cmbCliente->texto());
    txtLancamento->clear();
    if (escolhida <= 0 || !gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    txtLancamento->setText(QString::number(escolhida));
    comum::mostrarResultado(gfVincularBaixaAoCheque(escolhida, cheque_, permissao_), this);
    msMontarLancamentos();
}

// Removes the link of the settlement picked in the grid. An empty box converts to 0 and ends the
// method before any question is asked.
void frmChequ::excluirTitulo()
{
    const long baixa = txtLancamento->text().toLong();
    if (baixa <= 0 || !gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    comum::mostrarResultado(gfDesvincularBaixaDoCheque(baixa, permissao_), this);
    // The reload takes the row out, lowers the total and forgets the pick, so a second click
    // cannot repeat the request for the same key.
    msMontarLancamentos();
}

/*
 * Enters, changes, deletes and splits into installments one title to receive or to pay, with an
 * optional immediate settlement. The opening parameter picks the mode, and optSenso then holds the
 * direction that the account list, the lookups and the saved data follow. msMontar loads a title
 * and keeps its id in the tag of txtNumero; msGravar updates when that id is positive and inserts
 * otherwise. msGravar and msParcelar both pass through mfConsistir and take their values from
 * dadosDaTela. Picker and installment dialogs answer through glParametro1, and the installment
 * itself arrives through mfPassVar in parcela_.
 */
#include "receivables/telas/frmCLanca.h"

#include "calc/consultas.h"
#include "common/consultas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grupos.h"
#include "platform/ui/janelas.h"
#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"
#include "receivables/telas/frmCoLan.h"
#include "receivables/telas/frmGerenciadorContas.h"
#include "receivables/telas/frmParce.h"
#include "receivables/titulos.h"

#include <QCheckBox>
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

void abrirJanelaCLanca(const char* nome, const comum::ParametrosJanela& parametros = {})
{
    comum::abrirJanela(QString::fromLatin1(nome), parametros);
}

// Tag = id of the item chosen, then the focus moves on; browsing with the arrows chooses nothing.
void guardarEscolha(ui::Combo* c)
{
    // An index below 0 means the list has no chosen item, so the previous tag stays and the focus
    // does not move.
    if (ui::Combo::navegandoComSetas() || c->indice() < 0) return;
    c->definirTag(c->dadoSelecionado());
    ui::enviarTab();
}

} // namespace

// Builds the controls and wires them; no data is read until aoCarregar. The option indexes given
// here matter elsewhere: in optSenso 0 is receipts and 1 payments, in optConta 0 is a cash box and
// 1 a current account.
frmCLanca::frmCLanca(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmCLanca"));
    definirFilhoMdi(false);
    auto* l = new QVBoxLayout(this);
    lblLancamento = ui::rotulo("lblLancamento", QString(), this);
    l->addWidget(lblLancamento);

    auto* topo = new QHBoxLayout;
    lblNumero = ui::rotulo("lblNumero", QStringLiteral("Lançamento"), this);
    txtNumero = ui::caixa("txtNumero", this, 10);
    bntRaioNumero = ui::botao("bntRaioNumero", QStringLiteral("..."), this);
    btnBinoculoNumero = ui::botao("btnBinoculoNumero", QStringLiteral("?"), this);
    panSituacao = ui::rotulo("panSituacao", QString(), this);
    panSituacao->setFrameShape(QFrame::Panel);
    panSituacao->setFrameShadow(QFrame::Sunken);
    for (QWidget* w : std::initializer_list<QWidget*>{lblNumero, txtNumero, bntRaioNumero, btnBinoculoNumero,
                                                      ui::rotulo("lblSituacao", QStringLiteral("Situação"), this),
                                                      panSituacao})
        topo->addWidget(w, w == panSituacao ? 1 : 0);
    l->addLayout(topo);

    auto* fraSenso = new QGroupBox(QStringLiteral("Senso"), this);
    fraSenso->setObjectName(QStringLiteral("fraSenso"));
    auto* ls = new QHBoxLayout(fraSenso);
    optSenso = new ui::GrupoOpcoes(this);
    ls->addWidget(opcao(optSenso, 0, "optSenso", QStringLiteral("Entradas/Recebimentos"), fraSenso));
    ls->addWidget(opcao(optSenso, 1, "optSenso", QStringLiteral("Saídas/Pagamentos"), fraSenso));
    l->addWidget(fraSenso);

    auto* fraPessoa = new QGroupBox(QStringLiteral("Pessoa"), this);
    fraPessoa->setObjectName(QStringLiteral("fraPessoa"));
    auto* lp = new QHBoxLayout(fraPessoa);
    RegrasPessoa regras;
    // A function and not a fixed text, so each call answers the classes for the direction marked
    // at that moment; the user can change it while the form is open.
    regras.classesLista = [this] {
        return senso() == contas::kReceber ? QStringLiteral("1,2,3,7,8,10,11") : QStringLiteral("2,3,4,6,7,8,9,10,11");
    };
    regras.incluirEmpresa = true;
    regras.somenteHabilitadas = true;
    regras.classesLocalizar = [] { return QStringLiteral("1,4,6"); };
    regras.aoLocalizar = [] { ui::enviarTab(); };
    pessoa = criarCampoPessoa(fraPessoa, QStringLiteral("CNPJ/CPF"), regras);
    btnBuscarCliente = ui::botao("btnBuscarCliente", QStringLiteral("..."), fraPessoa);
    for (QWidget* w : std::initializer_list<QWidget*>{pessoa.lblCliente, pessoa.txtCliente, pessoa.btnRaioCliente,
                                                      pessoa.cmbCliente, btnBuscarCliente})
        lp->addWidget(w, w == pessoa.cmbCliente ? 1 : 0);
    l->addWidget(fraPessoa);

    auto* fraFinanceiro = new QGroupBox(QStringLiteral("Financeiro"), this);
    fraFinanceiro->setObjectName(QStringLiteral("fraFinanceiro"));
    auto* lf = new QGridLayout(fraFinanceiro);
    lblPlano = ui::rotulo("lblPlano", QStringLiteral("Plano de Conta"), fraFinanceiro);
    cmbPlano = comboPesquisa("cmbPlano", fraFinanceiro);
    btnListarPlano = ui::botao("btnListarPlano", QStringLiteral("..."), fraFinanceiro);
    lblCusto = ui::rotulo("lblCusto", QStringLiteral("Centro Custo"), fraFinanceiro);
    cmbCusto = ui::lista("cmbCusto", fraFinanceiro);
    lf->addWidget(lblPlano, 0, 0);
    lf->addWidget(cmbPlano, 0, 1);
    lf->addWidget(btnListarPlano, 0, 2);
    lf->addWidget(lblCusto, 1, 0);
    lf->addWidget(cmbCusto, 1, 1);
    l->addWidget(fraFinanceiro);

    auto* fraDados = new QGroupBox(QStringLiteral("Dados do Lançamento"), this);
    fraDados->setObjectName(QStringLiteral("fraDados"));
    auto* ld = new QGridLayout(fraDados);
    lblDataLancamento = ui::rotulo("lblDataLancamento", QStringLiteral("Data de Emissão"), fraDados);
    txtDataLancamento = caixaData("txtDataLancamento", fraDados);
    lblDataVencimento = ui::rotulo("lblDataVencimento", QStringLiteral("Data de Vencimento"), fraDados);
    txtDataVencimento = caixaData("txtDataVencimento", fraDados);
    lblValorOriginal = ui::rotulo("lblValorOriginal", QStringLiteral("Valor do Documento"), fraDados);
    txtValorOriginal = caixaValor("txtValorOriginal", fraDados);
    lblTipo = ui::rotulo("lblTipo", QStringLiteral("Tipo Documento"), fraDados);
    cmbTipo = comboPesquisa("cmbTipo", fraDados);
    lblNumeroDocumento = ui::rotulo("lblNumeroDocumento", QStringLiteral("Número do Título"), fraDados);
    txtNumeroDocumento = ui::caixa("txtNumeroDocumento", fraDados, 30);
    ld->addWidget(lblDataLancamento, 0, 0);
    ld->addWidget(txtDataLancamento, 1, 0);
    ld->addWidget(lblDataVencimento, 0, 1);
    ld->addWidget(txtDataVencimento, 1, 1);
    ld->addWidget(lblValorOriginal, 0, 2);
    ld->addWidget(txtValorOriginal, 1, 2);
    ld->addWidget(lblTipo, 2, 0);
    ld->addWidget(cmbTipo, 3, 0, 1, 2);
    ld->addWidget(lblNumeroDocumento, 2, 2);
    ld->addWidget(txtNumeroDocumento, 3, 2);
    l->addWidget(fraDados);

    fraDescricao = ui::moldura("fraDescricao", QStringLiteral("Histórico / Descrição"), this);
    txtDescricao = ui::empilhar(ui::caixa("txtDescricao", fraDescricao, contas::kTamanhoHistorico));
    l->addWidget(fraDescricao);
    // Ticking this box opens the settlement frame through habilitarBaixa and makes mfConsistir
    // require the fields inside it.
    chkBaixa = ui::marca(
        "chkBaixa", QStringLiteral("Baixar este Lançamento automaticamente com a mesma Data e Valor do Vencimento (À Vista)"),
        this);
    l->addWidget(chkBaixa);

    fraBaixa = new QGroupBox(QStringLiteral(" Dados da Baixa "), this);
    fraBaixa->setObjectName(QStringLiteral("fraBaixa"));
    auto* lb = new QGridLayout(fraBaixa);
    optConta = new ui::GrupoOpcoes(this);
    lb->addWidget(opcao(optConta, 0, "optConta", QStringLiteral("Caixa"), fraBaixa), 0, 0);
    lb->addWidget(opcao(optConta, 1, "optConta", QStringLiteral("Conta Corrente"), fraBaixa), 0, 1);
    lblConta = ui::rotulo("lblConta", QStringLiteral("Caixa"), fraBaixa);
    cmbConta = comboPesquisa("cmbConta", fraBaixa);
    btnBuscarConta = ui::botao("btnBuscarConta", QStringLiteral("..."), fraBaixa);
    lblDocumentoPagante = ui::rotulo("lblDocumentoPagante", QStringLiteral("Tipo de Documento"), fraBaixa);
    cmbDocumentoPagante = comboPesquisa("cmbDocumentoPagante", fraBaixa);
    lblNumeroDocumentoPagante = ui::rotulo("lblNumeroDocumentoPagante", QStringLiteral("Num. Documento"), fraBaixa);
    txtNumeroDocumentoPagante = ui::caixa("txtNumeroDocumentoPagante", fraBaixa, 30);
    lb->addWidget(lblConta, 1, 0);
    lb->addWidget(cmbConta, 1, 1);
    lb->addWidget(btnBuscarConta, 1, 2);
    lb->addWidget(lblDocumentoPagante, 2, 0);
    lb->addWidget(cmbDocumentoPagante, 2, 1);
    lb->addWidget(lblNumeroDocumentoPagante, 3, 0);
    lb->addWidget(txtNumeroDocumentoPagante, 3, 1);
    l->addWidget(fraBaixa);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    btnParcelar = ui::botao("btnParcelar", QStringLiteral("&Parcelar"), this);
    for (QPushButton* b : {btnGravar, btnExcluir, btnLimpar, btnSair, btnParcelar}) botoes->addWidget(b);
    l->addLayout(botoes);

    for (QWidget* w : std::initializer_list<QWidget*>{txtNumero, txtNumeroDocumento, txtDescricao, txtValorOriginal,
                                                      txtNumeroDocumentoPagante})
        ui::selecionarAoFocar(w);
    ui::enterPressiona(txtNumero, bntRaioNumero);
    for (QWidget* w : std::initializer_list<QWidget*>{txtDescricao, txtNumeroDocumento, txtDataLancamento,
                                                      txtDataVencimento, txtValorOriginal, optSenso->opcao(0),
                                                      optSenso->opcao(1), cmbCusto})
        ui::enterPressiona(w, btnGravar);

    connect(bntRaioNumero, &QPushButton::clicked, this, &frmCLanca::msMontar);
    // An id picked in the search is written in the number field and loaded by msMontar, the same
    // path as a typed number. Zero or less means nothing was picked, and the form is left
    // untouched.
    connect(btnBinoculoNumero, &QPushButton::clicked, this, [this] {
        const long id = gfConsultarLancamento(senso());
        if (id <= 0) return;
        txtNumero->setText(QString::number(id));
        msMontar();
    });
    // Accounts belong to one direction, so changing it drops the chosen account. Code that sets
    // both must mark the direction first.
    connect(optSenso, &ui::GrupoOpcoes::clique, this, [this](int) { esvaziar(cmbPlano); });
    connect(cmbPlano, &ui::Combo::abrindoLista, this, [this] { gfMontarComboPlanoConta(cmbPlano, lblPlano, senso()); });
    connect(btnListarPlano, &QPushButton::clicked, this, &frmCLanca::escolherPlano);
    for (ui::Combo* c : {cmbTipo, cmbDocumentoPagante})
        connect(c, &ui::Combo::abrindoLista, this, [c] {
            gfMontarComboPesquisa(c, nullptr, QStringLiteral("TipoLancamento"), QStringLiteral("TipoLancamentoID"),
                                  QStringLiteral("Descricao"), {}, false, false);
        });
    // The list is rebuilt on opening because its source depends on optConta: current accounts for
    // option 1, cash boxes in any other case.
    connect(cmbConta, &ui::Combo::abrindoLista, this, [this] {
        if (optConta->marcado(1))
            gfMontarComboContaMovimentoFixa(cmbConta, lblConta, false, false, false);
        else
            gfMontarComboContaCaixa(cmbConta, lblConta, false);
    });
    for (ui::Combo* c : {cmbPlano, cmbDocumentoPagante, cmbConta})
        connect(c, &ui::Combo::clique, this, [c] { guardarEscolha(c); });
    // The order matters: guardarEscolha writes the new type in the tag, and aplicarRegraBoleto
    // decides by that tag. The other way round, the rule would follow the type chosen before.
    connect(cmbTipo, &ui::Combo::clique, this, [this] {
        guardarEscolha(cmbTipo);
        aplicarRegraBoleto();
    });
    // The same tag is saved as a cash box id or as a current account id depending on this option,
    // so an id chosen for one kind must be dropped when the kind changes. The label takes the text
    // of the option clicked.
    connect(optConta, &ui::GrupoOpcoes::clique, this, [this](int indice) {
        esvaziar(cmbConta);
        lblConta->setText(optConta->opcao(indice)->text());
    });
    // toggled fires only when the state changes, which is why msLimpar also calls habilitarBaixa
    // itself: unticking a box that is already clear would raise nothing.
    connect(chkBaixa, &QCheckBox::toggled, this, &frmCLanca::habilitarBaixa);
    ui::aoPerderFoco(txtNumeroDocumento, [this] { historicoAutomatico(); });
    connect(btnBuscarCliente, &QPushButton::clicked, this,
            [] { abrirJanelaCLanca("frmcli", {.gsParametro1 = QStringLiteral("CAD")}); });
    connect(btnBuscarConta, &QPushButton::clicked, this,
            [this] { abrirJanelaCLanca(optConta->marcado(1) ? "frmConta" : "frmCaixa"); });
    connect(btnGravar, &QPushButton::clicked, this, &frmCLanca::msGravar);
    connect(btnExcluir, &QPushButton::clicked, this, &frmCLanca::msExcluir);
    connect(btnParcelar, &QPushButton::clicked, this, &frmCLanca::msParcelar);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        pessoa.txtCliente->setFocus();
    });
    // Closes first, then refreshes the titles and the open totals of the manager window, if that
    // window is loaded, so it shows what was saved here.
    connect(btnSair, &QPushButton::clicked, this, [this] {
        descarregar();
        if (auto* gerenciador = ui::formularioCarregado<frmGerenciadorContas>()) {
            gerenciador->msMontarGridConta();
            gerenciador->msConsultarValoresAberto();
        }
    });
}

long frmCLanca::telaAcesso() const { return receber() ? 36 : 163; }

// Only option 1 gives a payable; with nothing marked the title counts as a receivable.
long frmCLanca::senso() const { return optSenso->marcado(1) ? contas::kPagar : contas::kReceber; }

void frmCLanca::aoCarregar()
{
    // Anything other than "Pagar", an empty parameter included, opens the form for receivables.
    // The mode is kept in the member because gsParametro1 is a global that other windows also use.
    modo_ = gsParametro1 == QLatin1String("Pagar") ? QStringLiteral("Pagar") : QStringLiteral("Receber");
    setWindowTitle(QStringLiteral("Contas a %1 - Lançamentos").arg(modo_));
    lblLancamento->setText(QStringLiteral("Manutenção do Cadastro de Contas a ") + modo_);
    // The mode gives only the starting direction. msLimpar does not touch this option, so the
    // direction in use carries over from one title to the next.
    optSenso->marcar(receber() ? 0 : 1);
    gfCentralizarFormulario(this);
    msLimpar();
}

// Opens or closes the settlement frame. Closing also empties everything in it, so a later tick
// starts without an account, a type or a number. Opening marks no option: the user has to choose
// between cash box and current account, and mfConsistir insists on it.
void frmCLanca::habilitarBaixa(bool pbHabilitar)
{
    if (!pbHabilitar) {
        for (int i : optConta->indices()) {
            QRadioButton* o = optConta->opcao(i);
            // Qt does not let the checked button of an exclusive set be unchecked by itself, so
            // exclusivity is lifted for the change and restored right after.
            o->setAutoExclusive(false);
            o->setChecked(false);
            o->setAutoExclusive(true);
        }
        for (ui::Combo* c : {cmbConta, cmbDocumentoPagante}) esvaziar(c);
        txtNumeroDocumentoPagante->clear();
    }
    fraBaixa->setEnabled(pbHabilitar);
}

// Both conditions are needed: a payable of the same type keeps its number field open. mfConsistir
// repeats this test to waive the required number, so the two must change together. It has to run
// after the type's tag is set.
void frmCLanca::aplicarRegraBoleto()
{
    // A bank slip receivable gets its number from the bank.
    txtNumeroDocumento->setEnabled(!(receber() && cmbTipo->tag().toLong() == contas::kTipoBoleto));
}

// Returns the form to a new title, keeping the direction. It also undoes the locks msMontar puts
// on a loaded title, so saving, installments and immediate settlement are available again.
void frmCLanca::msLimpar()
{
    gfMostrarMensagemRodape(QString());
    gfMontarComboFixa(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                      QStringLiteral("Descricao"), false, {}, false);
    cmbCusto->definirIndice(cmbCusto->quantidade() > 0 ? 0 : -1);
    txtNumero->clear();
    // This tag decides between insert and update in msGravar; if the old id stayed here, the next
    // title typed would overwrite the one loaded before.
    ui::definirTag(txtNumero, QString());
    panSituacao->clear();
    ui::definirTag(panSituacao, QString());
    limparPessoa(pessoa);
    for (ui::Combo* c : {cmbPlano, cmbTipo}) esvaziar(c);
    txtNumeroDocumento->clear();
    txtDescricao->clear();
    // The issue date starts at the working date, while the due date starts empty and has to be
    // filled in before mfConsistir lets the title through.
    mostrarData(txtDataLancamento, gdtDataTrabalho);
    txtDataVencimento->definirTexto(QString());
    txtValorOriginal->clear();
    chkBaixa->setChecked(false);
    chkBaixa->setEnabled(true);
    habilitarBaixa(false);
    btnExcluir->setEnabled(false);
    btnGravar->setEnabled(true);
    btnParcelar->setEnabled(true);
    txtNumeroDocumento->setEnabled(true);
}

// Loads the title whose number is typed. The form is cleared whether or not the title is found, so
// fields of a previous title never mix with the result.
void frmCLanca::msMontar()
{
    const int nivel = giNivelExperiencia;
    if (!gfConsistirCampoObrigatorio(txtNumero, lblNumero, nivel)) return;
    if (!gfConsistirCampoNumerico(txtNumero, lblNumero, nivel)) return;
    // Number and title are both taken before msLimpar, which empties the number field they come
    // from.
    const QString numero = gfAparar(txtNumero->text());
    const std::optional<contas::TituloCarregado> t = contas::carregarTitulo(numero.toLong(), senso());
    msLimpar();
    if (!t) {
        // These come after msLimpar on purpose: it blanks the footer, and a message written
        // earlier would be lost.
        ui::definirCorRotulo(lblNumero, kCorFalhaCampo);
        ui::focarSePuder(txtNumero);
        gfMostrarMensagemRodape(QStringLiteral("A Transação número ") + numero
                                + QStringLiteral(" não existe no Banco de Dados."));
        return;
    }
    ui::definirCorRotulo(lblNumero, Qt::black);
    chkBaixa->setChecked(false);
    // Immediate settlement and splitting into installments are offered only for a new title, so
    // both are closed once an existing one is loaded.
    chkBaixa->setEnabled(false);
    btnParcelar->setEnabled(false);
    btnExcluir->setEnabled(true);
    gfPosicionarComboFixa(cmbCusto, t->centroCustoId);
    txtNumero->setText(QString::number(t->lancamentoId));
    // From here on the form edits this title: msGravar updates it and msExcluir deletes it by this
    // id.
    ui::definirTag(txtNumero, t->lancamentoId);
    mostrarData(txtDataLancamento, t->emissao);
    mostrarData(txtDataVencimento, t->vencimento);
    txtNumeroDocumento->setText(t->numeroDocumento);
    txtDescricao->setText(t->descricao);
    txtValorOriginal->setText(gfFormatarValor(t->valor));
    // Marked before the account is filled, since a click on the direction empties cmbPlano.
    optSenso->marcar(t->senso == contas::kReceber ? 0 : 1);
    cmbPlano->definirTexto(t->descricaoPlano);
    cmbPlano->definirTag(t->planoContaId);
    cmbTipo->definirTexto(t->textoTipo);
    cmbTipo->definirTag(t->tipoLancamentoId);
    panSituacao->setText(t->textoSituacao);
    ui::definirTag(panSituacao, t->situacao);
    mostrarPessoa(pessoa, t->pessoaId, t->nomePessoa, t->cpfCnpj);
    // A title whose situation does not allow editing is still shown, but it can be neither saved
    // nor deleted from here.
    if (!contas::tituloEditavel(t->situacao)) {
        btnGravar->setEnabled(false);
        btnExcluir->setEnabled(false);
    }
    // Runs last because it needs the type's tag set above, and because msLimpar had enabled the
    // number field again.
    aplicarRegraBoleto();
}

// Proposes a description from the type, the title number and the person's name when the focus
// leaves the number field. It acts only with a type chosen and the description blank, so text
// already typed is not replaced.
void frmCLanca::historicoAutomatico()
{
    if (cmbTipo->tag().toLong() <= 0 || !gfAparar(txtDescricao->text()).isEmpty()) return;
    txtDescricao->setText(contas::historicoAutomatico(cmbTipo->texto(), gfAparar(txtNumeroDocumento->text()),
                                                      pessoa.cmbCliente->texto()));
}

// Opens the account picker and accepts the choice only if the account matches the current
// direction. Giving up in the picker keeps the account already in the field, because the field is
// emptied only after a positive id has come back.
void frmCLanca::escolherPlano()
{
    const bool receita = senso() == contas::kReceber;
    const auto preparar = [receita](ui::Formulario& picker) {
        picker.setWindowTitle(receita ? QStringLiteral("Plano de Contas Financeiro - Contas à Receber")
                                      : QStringLiteral("Plano de Contas Financeiro - Contas à Pagar"));
        picker.setToolTip(receita
                              ? QStringLiteral("Selecione apenas contas de receitas. (clique 2 vezes sobre a conta)")
                              : QStringLiteral("Selecione apenas contas de despesas. (clique 2 vezes sobre a conta)"));
    };
    if (!comum::abrirModal(QStringLiteral("frmPPlan"), {.glParametro1 = 0}, preparar)) return;
    // The global is copied and zeroed at once, so the id does not reach the next window that reads
    // it.
    const long escolhida = glParametro1;
    glParametro1 = 0;
    if (escolhida <= 0) return;
    esvaziar(cmbPlano);
    // An account of the other side leaves the field empty.
    const QString descricao = calc::primeiroValor(QStringLiteral("SELECT Descricao FROM PlanoConta WHERE PlanoContaID = ? "
                                                                 "AND SensoPlanoID = ?"),
                                                  {qlonglong(escolhida), qlonglong(senso())})
                                  .toString();
    // The query asks for the id together with the direction: an expense account picked for a
    // receivable finds no row, the description comes back empty, and nothing is filled in.
    if (descricao.isEmpty()) return;
    cmbPlano->definirTexto(descricao);
    cmbPlano->definirTag(escolhida);
}

// Takes a snapshot of the screen without changing it. mfConsistir, msGravar and msParcelar each
// call it, so a field added to the title needs to be read only here. The text fields are trimmed,
// and a title not yet saved has id 0 because the tag is empty.
contas::DadosTitulo frmCLanca::dadosDaTela() const
{
    contas::DadosTitulo t;
    t.lancamentoId = ui::tag(txtNumero).toLong();
    t.senso = senso();
    t.pessoaId = pessoaEscolhida(pessoa);
    t.nomePessoa = pessoa.cmbCliente->texto();
    t.planoContaId = cmbPlano->tag().toLong();
    t.centroCustoId = cmbCusto->dadoSelecionado();
    t.tipoLancamentoId = cmbTipo->tag().toLong();
    t.textoTipo = cmbTipo->texto();
    t.numeroDocumento = gfAparar(txtNumeroDocumento->text());
    t.descricao = gfAparar(txtDescricao->text());
    t.emissao = dataDe(txtDataLancamento);
    t.vencimento = dataDe(txtDataVencimento);
    t.valor = valorDe(txtValorOriginal);
    t.aVista = chkBaixa->isChecked();
    // Settlement data is copied only for an immediate settlement; otherwise those members keep
    // their defaults.
    if (t.aVista) {
        // One id goes to one of two members: the cash box when option 0 is marked, the current
        // account otherwise. mfConsistir has already refused the case with no option marked before
        // the data is used for saving.
        const long conta = cmbConta->tag().toLong();
        (optConta->marcado(0) ? t.contaCaixaId : t.contaMovimentoId) = conta;
        t.tipoDocumentoPagante = cmbDocumentoPagante->tag().toLong();
        t.numeroDocumentoPagante = gfAparar(txtNumeroDocumentoPagante->text());
    }
    return t;
}

// Checks the fields one by one and stops at the first failure. The required settlement fields come
// after those of the title, and the question about a repeated number comes last, when everything
// else is valid.
bool frmCLanca::mfConsistir()
{
    const int nivel = giNivelExperiencia;
    if (!gfConsistirCampoData(txtDataLancamento, lblDataLancamento, nivel)) return false;
    if (!gfConsistirCampoPesquisa(pessoa.cmbCliente, pessoa.lblCliente, nivel, btnBuscarCliente)) return false;
    if (!gfConsistirCampoData(txtDataVencimento, lblDataVencimento, nivel)) return false;
    if (!gfConsistirCampoObrigatorio(txtValorOriginal, lblValorOriginal, nivel)) return false;
    if (!gfConsistirCampoNumerico(txtValorOriginal, lblValorOriginal, nivel)) return false;
    if (!gfConsistirCampoPesquisa(cmbPlano, lblPlano, nivel)) return false;
    if (!gfConsistirCampoLista(cmbCusto, lblCusto, nivel)) return false;
    if (!gfConsistirCampoPesquisa(cmbTipo, lblTipo, nivel)) return false;
    // A receivable bank slip may go on without a number, since aplicarRegraBoleto has closed that
    // field to the user; any other title needs one.
    if (!(receber() && cmbTipo->tag().toLong() == contas::kTipoBoleto)
        && !gfConsistirCampoObrigatorio(txtNumeroDocumento, lblNumeroDocumento, nivel))
        return false;
    if (!gfConsistirCampoObrigatorio(txtDescricao, fraDescricao, nivel)) return false;
    ui::definirCorRotulo(fraDescricao, Qt::blue);
    // The settlement fields count only while the box is ticked. The kind of account is tested
    // first, because it decides which list the account comes from.
    if (chkBaixa->isChecked()) {
        if (optConta->indiceMarcado() < 0)
            return gfMarcarFalhaCampo(optConta->opcao(0), optConta->opcao(0), nivel,
                                      QStringLiteral("Conta deve ser selecionada."), true);
        ui::definirCorRotulo(optConta->opcao(0), Qt::black);
        if (!gfConsistirCampoPesquisa(cmbDocumentoPagante, lblDocumentoPagante, nivel)) return false;
        if (!gfConsistirCampoObrigatorio(txtNumeroDocumentoPagante, lblNumeroDocumentoPagante, nivel)) return false;
        if (!gfConsistirCampoPesquisa(cmbConta, lblConta, nivel, btnBuscarConta)) return false;
    }
    // A repeated number is a warning and not a refusal: the beep and the question leave the
    // decision to the user, and the answer becomes the result of the whole check.
    const long mesmoNumero = contas::tituloComMesmoNumero(dadosDaTela());
    if (mesmoNumero > 0) {
        ui::dialogos().beep();
        return gfConfirmar(QStringLiteral("O lançamento nº %1, tem o mesmo número deste documento, deseja continuar?")
                               .arg(mesmoNumero));
    }
    return true;
}

// Goes through validation, the closed month test, the confirmation and the save, in that order; a
// refusal at any step returns with the screen unchanged.
void frmCLanca::msGravar()
{
    ui::CursorOcupado cursor;
    if (!mfConsistir()) return;
    // A closed month is told before the question; the save asks again inside its transaction.
    if (!comum::mostrarResultado(contas::recusarTituloFechado(dadosDaTela()), this)) return;
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    contas::DadosTitulo t = dadosDaTela();
    const qint16 permissao = qint16(tag().toInt());
    // The id from the number's tag picks the operation: with title 1520 loaded it is 1520 and the
    // title is altered; after msLimpar the tag is empty, the id is 0 and a new title is inserted.
    const comum::Resultado gravou = t.lancamentoId > 0 ? contas::alterarTitulo(t, windowTitle(), permissao)
                                                       : contas::inserirTitulo(t, windowTitle(), permissao);
    // A failed save keeps what was typed, for another try.
    if (!comum::mostrarResultado(gravou, this)) return;
    msLimpar();
    pessoa.txtCliente->setFocus();
}

// Deletes by the id in the tag, not by the number shown, so typing another number over a loaded
// title does not change which one is deleted. A refused deletion keeps the title on screen.
void frmCLanca::msExcluir()
{
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    if (!comum::mostrarResultado(contas::excluirTitulo(ui::tag(txtNumero).toLong(), windowTitle(),
                                                       qint16(tag().toInt())),
                                 this))
        return;
    msLimpar();
    pessoa.txtCliente->setFocus();
}

// Receives the installment as edited and keeps it in parcela_ for the callback in msParcelar,
// which runs the dialog. The number is stored as 0 because that callback fills it from the
// proposal; the count and the interval are narrowed to int.
int frmCLanca::mfPassVar(double pdValorParcela, long plQtdeParcelas, const QDate& pdtDataVencimento, long plIntervalo,
                         const QString& psNDocumento)
{
    parcela_ = contas::Parcela{0, pdValorParcela, pdtDataVencimento, psNDocumento, int(plQtdeParcelas),
                               int(plIntervalo)};
    return 0;
}

// Splits the title on screen into installments, each one confirmed in a dialog through the
// callback below. The typed title goes through the same validation as a normal save.
void frmCLanca::msParcelar()
{
    ui::CursorOcupado cursor;
    if (!mfConsistir()) return;
    if (!gfConfirmar(QStringLiteral("Deseja fazer este lançamento em parcelas ?"))) return;
    // glParametro1 starts different from zero because the callback reads 0 as a refusal.
    comum::definirParametros({.glParametro1 = 2, .glParametro2 = 0});
    const contas::ConfirmarParcela confirmar =
        [this](const contas::Parcela& proposta) -> std::optional<contas::Parcela> {
        // Cleared before each dialog, so closing it without handing anything over cannot reuse the
        // installment confirmed before.
        parcela_.reset();
        frmParce& dialogo = ui::formulario<frmParce>();
        dialogo.preparar(proposta);
        dialogo.mostrarModal();
        // Either sign ends in no installment: a zero in the global, or no data received through
        // mfPassVar.
        if (glParametro1 == 0 || !parcela_) return std::nullopt;
        contas::Parcela p = *parcela_;
        // mfPassVar stored 0 as the number, so the proposal's own is restored: for a proposal
        // numbered 3 the installment goes back as 3, with the value, date and document taken from
        // the dialog.
        p.numero = proposta.numero;
        // The form shows the installment it saves.
        txtValorOriginal->setText(gfFormatarValor(p.valor));
        mostrarData(txtDataVencimento, p.vencimento);
        txtNumeroDocumento->setText(p.numeroDocumento);
        return p;
    };
    // dadosDaTela is evaluated once, before the splitting starts. The callback may therefore write
    // each installment into the screen fields without altering the title data being split.
    if (!comum::mostrarResultado(contas::parcelarTitulo(dadosDaTela(), windowTitle(), qint16(tag().toInt()), confirmar),
                                 this))
        return;
    msLimpar();
    pessoa.txtCliente->setFocus();
}

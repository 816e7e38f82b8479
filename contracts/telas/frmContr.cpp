/*
 * Runs the contract window, where a contract is found by number, edited, checked, saved, deleted,
 * approved or rejected. Two fields steer it: contrato_ holds the id of the loaded contract, zero
 * meaning a new one, and grupo_ holds the unit's working group, which decides between activities
 * and objects. Loading goes through msMontar, which clears the screen with msLimpar before filling
 * it. Saving goes through aoGravar, which validates with mfConsistirContrato, then either collects
 * the fields with lerTela or branches to aprovarOuReprovar. Most combos keep the chosen id in
 * their tag, and that tag, not the visible text, is what gets validated, looked up and stored.
 */
#include "contracts/telas/frmContr.h"

#include "common/consultas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/codigos.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "contracts/aprovacao_contrato.h"
#include "contracts/atividades_contrato.h"
#include "contracts/configuracao_contrato.h"
#include "contracts/objetos_contrato.h"
#include "contracts/parcelas_contrato.h"
#include "contracts/telas/cadastros_servico.h"
#include "contracts/telas/frmCoCon.h"
#include "contracts/telas/frmConVi.h"
#include "contracts/telas/frmcCont.h"
#include "platform/ui/abas.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "platform/ui/grupos.h"
#include "platform/ui/janelas.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teclado.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Indexed by person row: 0 is the client, 1 the seller and 2 the responsible person. Row 2 uses
// its entry only for the search by code, because its drop-down list is built from the chosen
// client instead.
const char* const kClassesPessoa[] = {"1", "2", "1"};

// Text that is empty or not a full date in this pattern gives an invalid QDate, so "31/02/2024"
// does not roll over to March.
QDate dataContrato(const ui::CaixaMascara* c) { return QDate::fromString(c->texto(), QStringLiteral("dd/MM/yyyy")); }

// The reverse of dataContrato, with the same pattern. An invalid date empties the box, so a
// missing date survives the trip from record to screen and back.
void mostrarData(ui::CaixaMascara* c, const QDate& d)
{
    c->definirTexto(d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

// Any answer other than Sim counts as a refusal, so callers can return at once on false.
bool perguntarContrato(const QString& texto)
{
    return ui::dialogos().mensagem(texto, ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario) == ui::Resposta::Sim;
}

void avisarContrato(const QString& texto, ui::Icone icone)
{
    ui::dialogos().mensagem(texto, ui::Botoes::Ok, icone, gsUsuario);
}

} // namespace

// The montar calls create the widgets and the ligar calls connect their signals, so every tab must
// be built before the first connection is made. Titles are added in tab order, and the
// kDadosGerais to kResumoFinanceiro constants index the same array, so a new or moved tab has to
// change both.
frmContr::frmContr(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmContr"));
    setWindowTitle(QStringLiteral("Contratos"));
    auto* principal = new QVBoxLayout(this);
    SSTab1 = ui::criar<ui::Abas>("SSTab1", this);
    principal->addWidget(SSTab1);
    const QString titulos[] = {QStringLiteral("Dados Gerais"), QStringLiteral("Atividades "),
                               QStringLiteral("Objetos "), QStringLiteral("Cláusulas Contratuais"),
                               QStringLiteral("Resumo Financeiro")};
    QWidget* abas[5];
    for (int i = 0; i < 5; ++i) {
        abas[i] = new QWidget(SSTab1);
        SSTab1->addTab(abas[i], titulos[i]);
        // Each tab has its own exit button, with object names running from btnSair_0 to btnSair_4.
        const QByteArray nome = "btnSair_" + QByteArray::number(i);
        btnSair[size_t(i)] = ui::botao(nome.constData(), QStringLiteral("&Sair"), abas[i]);
        connect(btnSair[size_t(i)], &QPushButton::clicked, this, [this] { descarregar(); });
    }
    montarDadosGerais(abas[kDadosGerais]);
    montarAtividades(abas[kAtividades]);
    montarObjetos(abas[kObjetos]);
    montarClausulas(abas[kClausulas]);
    montarResumo(abas[kResumoFinanceiro]);
    ligarDadosGerais();
    ligarObjetos();
    ligarAtividades();
}

// Connects the general data tab. Combo lists are filled when they are opened rather than up front,
// and a pick is copied into the combo's tag, where the validation and lerTela look for it.
void frmContr::ligarDadosGerais()
{
    ui::aoDigitar(txtNumero, [this](int& c) { gfAcionarBotao(bntRaioNumero, c); });
    connect(bntRaioNumero, &QPushButton::clicked, this, [this] {
        if (!gfConsistirCampoObrigatorio(txtNumero, lblNumero, giNivelExperiencia)
            || !gfConsistirCampoNumerico(txtNumero, lblNumero, giNivelExperiencia))
            return;
        msMontar();
    });
    connect(btnBinoculoNumero, &QPushButton::clicked, this, [this] {
        // The search window hands its choice back through the global glParametro1. Both globals
        // are reset first, so a value left by another window cannot be taken for a choice; if it
        // is still zero afterwards, the screen stays as it was.
        gsParametro1.clear();
        glParametro1 = 0;
        comum::abrirModal<frmCoCon>({});
        if (glParametro1 > 0) {
            txtNumero->setText(QString::number(glParametro1));
            msMontar();
        }
    });
    for (int i = 0; i < 3; ++i) {
        ui::Combo* c = cmbPessoa[size_t(i)];
        c->definirEnterClica(true);
        // The list for row 2 depends on the client id in row 0's tag, so it is rebuilt on each
        // opening and follows a change of client. The other rows list people by class.
        connect(c, &ui::Combo::abrindoLista, this, [this, i, c] {
            if (i == 2)
                gfMontarComboResponsavel(cmbPessoa[0]->tag().toLong(), c, lblPessoa[2]);
            else
                gfMontarComboPessoaTodas(c, lblPessoa[size_t(i)], QString::fromLatin1(kClassesPessoa[i]), true, false);
        });
        // Moving through the list with the arrow keys is ignored, otherwise each step would run a
        // lookup and push the focus away. The tag must be set before escolherPessoa, which reads
        // the id from it.
        connect(c, &ui::Combo::clique, this, [this, i, c] {
            if (ui::Combo::navegandoComSetas() || c->indice() < 0) return;
            c->definirTag(c->dadoSelecionado());
            escolherPessoa(i);
        });
        // Erasing the client's name also drops the stored id, otherwise the old client would still
        // be saved behind an empty box. The responsible row is disabled with it, since its list
        // needs a client.
        connect(c, &QComboBox::editTextChanged, this, [this, i, c](const QString& t) {
            if (i == 0 && t.isEmpty() && c->indice() < 0) {
                c->definirTag(QString());
                habilitarResponsavel(false);
            }
        });
        // Keys other than Enter pass through untouched. On Enter the row is completed only if the
        // code was found.
        ui::aoDigitar(txtCodigoPessoa[size_t(i)], [this, i](int& k) {
            if (k != ui::tecla::Enter) return;
            if (gfLocalizarPessoaCodigo(txtCodigoPessoa[size_t(i)]->text(), txtCodigoPessoa[size_t(i)],
                                        lblPessoa[size_t(i)], cmbPessoa[size_t(i)],
                                        QString::fromLatin1(kClassesPessoa[i])))
                escolherPessoa(i);
        });
        connect(btnRaioPessoa[size_t(i)], &QPushButton::clicked, this, [this, i] {
            if (!gfConsistirCampoNumerico(txtPessoa[size_t(i)], lblPessoa[size_t(i)], giNivelExperiencia)) return;
            // The CPF/CNPJ lookup is among clients on every row.
            if (gfLocalizarPessoaCpfCnpj(txtPessoa[size_t(i)]->text(), txtPessoa[size_t(i)], lblPessoa[size_t(i)],
                                         cmbPessoa[size_t(i)], QStringLiteral("1")))
                escolherPessoa(i);
        });
        ui::aoDigitar(txtPessoa[size_t(i)], [this](int& k) { gfAcionarBotao(btnGravar, k); });
        // Row 0 opens the client window, with gsParametro1 set beforehand for it to read; rows 1
        // and 2 share the employee window. Nothing is shown when no window could be created.
        connect(btnBuscarPessoa[size_t(i)], &QPushButton::clicked, this, [i] {
            if (i == 0) gsParametro1 = QStringLiteral("CAD");
            if (ui::Formulario* f = ui::criarJanela(i == 0 ? QStringLiteral("frmcli") : QStringLiteral("frmFunci")))
                f->mostrar();
        });
    }
    connect(cmbSituacao, &ui::Combo::abrindoLista, this,
            [this] { gfMontarComboSituacaoFixa(cmbSituacao, lblSituacao, QStringLiteral("7,8,9")); });
    connect(cmbSituacao, &ui::Combo::clique, this, [this] {
        if (cmbSituacao->indice() >= 0) cmbSituacao->definirTag(cmbSituacao->dadoSelecionado());
    });
    connect(cmbProjeto, &ui::Combo::abrindoLista, this, [this] {
        gfMontarComboPesquisa(cmbProjeto, lblProjeto, QStringLiteral("Projeto"), QStringLiteral("ProjetoID"),
                              QStringLiteral("Descricao"), {}, false, false);
    });
    connect(cmbPeriodicidade, &ui::Combo::abrindoLista, this, [this] {
        gfMontarComboPesquisa(cmbPeriodicidade, lblPeriodicidade, QStringLiteral("Periodicidade"),
                              QStringLiteral("PeriodicidadeID"), QStringLiteral("Descricao"), {}, false, false);
    });
    // These two combos need only the id in the tag, with no further lookup. The arrow key guard is
    // the same as for the people rows.
    for (ui::Combo* c : {cmbProjeto, cmbPeriodicidade}) {
        c->definirEnterClica(true);
        connect(c, &ui::Combo::clique, this, [c] {
            if (!ui::Combo::navegandoComSetas() && c->indice() >= 0) c->definirTag(c->dadoSelecionado());
        });
    }
    // This combo is read by its selected index, not by a tag, so it has no click handler.
    connect(cmbCusto, &ui::Combo::abrindoLista, this, [this] {
        gfMontarComboFixa(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                          QStringLiteral("Codigo"), false, QStringLiteral("Descricao"), false);
    });
    ui::aoDigitar(cmbCusto, [this](int& k) { gfAcionarBotao(btnGravar, k); });
    connect(btnBuscarProjeto, &QPushButton::clicked, this, [] {
        if (ui::Formulario* f = ui::criarJanela(QStringLiteral("frmProje"))) f->mostrar();
    });
    connect(btnBuscarPeriodicidade, &QPushButton::clicked, this, [] {
        if (ui::Formulario* f = ui::criarJanela(QStringLiteral("frmPerio"))) f->mostrar();
    });
    // Option 0 is a contract with a fixed term: its end date is cleared here because
    // mfConsistirContrato works it out again from the start date and the periodicity. Option 1 is
    // open-ended and keeps the date in the box.
    connect(optTipoContrato, &ui::GrupoOpcoes::clique, this, [this](int i) {
        if (i == 0) txtDataFinal->definirTexto(QString());
        txtDataFinal->setStyleSheet(i == 0 ? QString() : QStringLiteral("background: palette(window);"));
    });
    connect(btnBuscarLocalContrato, &QPushButton::clicked, this, [this] {
        const QString caminho =
            ui::dialogos().escolherArquivoAbrir(QStringLiteral("Contrato"), QCoreApplication::applicationDirPath(),
                                                QStringLiteral("Contrato (*.Doc *.doc)"));
        panLocalContrato->setText(caminho);
    });
    connect(btnVisualizar, &QPushButton::clicked, this, [this] {
        auto& viewer = ui::formulario<frmConVi>();
        viewer.navegar(panLocalContrato->text());
        viewer.mostrarModal();
    });
    // Entering one of these fields selects its content so that typing replaces it, and each key is
    // offered to the save button.
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtDataTransacao, txtDataInicial, txtDataFinal, txtDataPrimeiraParcela,
                                         txtParcelas, txtValorContrato, txtAdiantamento}) {
        ui::aoFocar(w, [w] { gfSelecionarTexto(w); });
        ui::aoDigitar(w, [this](int& k) { gfAcionarBotao(btnGravar, k); });
    }
    connect(btnGravar, &QPushButton::clicked, this, [this] { aoGravar(); });
    // The screen is cleared only after the deletion succeeds. If the user declines or the
    // operation fails, the contract stays loaded.
    connect(btnExcluir, &QPushButton::clicked, this, [this] {
        ui::CursorOcupado ocupado;
        if (!perguntarContrato(QStringLiteral("Confirma a exclusão ?"))) return;
        if (!comum::mostrarResultado(contratos::msExcluir(contrato_, permissao()), this)) return;
        msLimpar();
        txtNumero->setFocus();
    });
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        txtNumero->setFocus();
    });
}

// The payment types are loaded once here, because msLimpar only deselects this combo and does not
// refill it. The list must therefore be in place before the first msLimpar.
void frmContr::aoCarregar()
{
    gfCentralizarFormulario(this);
    move(x(), 0);
    gfMontarComboFixa(cmbTipoPagamento, lblTipoPagamento, QStringLiteral("TipoLancamento"),
                      QStringLiteral("TipoLancamentoID"), QStringLiteral("Descricao"), false, {}, false);
    msLimpar();
}

// The configuration is read again on each activation, so a change of working group made in another
// window shows up on returning to this one.
void frmContr::aoAtivar() { msMontarTela(); }

// Gives back the menu entry that msMontarTela disabled while the window was open.
bool frmContr::aoDescarregar()
{
    ui::servicos().habilitarMenu(QStringLiteral("mnuContrato"), true);
    return true;
}

// Adapts the window to the unit's configuration and sets grupo_, on which loading, validation,
// saving and approval all depend. It has to run before a contract is loaded.
void frmContr::msMontarTela()
{
    const std::optional<contratos::ConfiguracaoContrato> c =
        contratos::lerConfiguracaoContrato(ui::servicos().unidadeAtual());
    if (!c) {
        // Not configured yet: the configuration window takes its place.
        QTimer::singleShot(0, this, [this] {
            // The zero timer puts this off until the event loop is running again, so the window is
            // not closed from inside its own activation. With the form as context, the call is
            // dropped if the form is destroyed first.
            descarregar();
            ui::formulario<frmcCont>().mostrar();
        });
        return;
    }
    ui::servicos().habilitarMenu(QStringLiteral("mnuContrato"), false);
    grupo_ = c->grupoTrabalho;
    // With the objects group, the activities tab is hidden, the objects and clauses tabs are shown
    // and the project combo is disabled. With any other group it is the reverse.
    const bool objetos = grupo_ == contratos::kGrupoObjetos;
    SSTab1->definirAbaVisivel(kAtividades, !objetos);
    SSTab1->definirAbaVisivel(kObjetos, objetos);
    SSTab1->definirAbaVisivel(kClausulas, objetos);
    cmbProjeto->setEnabled(!objetos);
    cmbProjeto->setStyleSheet(objetos ? QStringLiteral("background: palette(window);") : QString());
    btnBuscarProjeto->setEnabled(objetos);
    lblResumo->setText(objetos ? QStringLiteral("Vlr. Mensal") : QStringLiteral("Participantes"));
}

// Sets the tabs and total labels for the contract being loaded. It reads the configuration afresh
// but leaves grupo_ alone, and returns false when the unit has no configuration.
bool frmContr::mfFormatarTipoContrato()
{
    const std::optional<contratos::ConfiguracaoContrato> c =
        contratos::lerConfiguracaoContrato(ui::servicos().unidadeAtual());
    if (!c) {
        ui::dialogos().beep();
        gfMarcarFalhaCampo(txtNumero, nullptr, giNivelExperiencia, contratos::kContratoNaoConfigurado);
        return false;
    }
    const bool objetos = c->grupoTrabalho == contratos::kGrupoObjetos;
    SSTab1->definirAbaVisivel(kAtividades, !objetos);
    SSTab1->definirAbaVisivel(kObjetos, objetos);
    lblTotaldeAtividades->setText(objetos ? QStringLiteral("Objetos") : QStringLiteral("Atividades"));
    // For an objects contract this label carries the monthly value instead of a head count, and
    // aprovarOuReprovar reads it back as the amount to bill. The query uses contrato_, so the id
    // must already be set.
    if (objetos) lblTotalParticipantes->setText(gfFormatarValor(contratos::mfPegarContratoValorMensal(contrato_)));
    return true;
}

// Returns the window to the state of a new contract. msMontar also calls it before filling the
// fields, so whatever a record does not supply is left blank rather than inherited from the
// previous contract.
void frmContr::msLimpar()
{
    gfMontarComboFixa(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                      QStringLiteral("Codigo"), false, QStringLiteral("Descricao"), false);
    // The first cost centre becomes the default; with an empty table nothing is selected and
    // lerTela yields zero.
    if (cmbCusto->count() > 0) cmbCusto->definirIndice(0);
    cmbTipoPagamento->definirIndice(-1);
    // From here on a save inserts a new contract instead of changing the old one. The id is reset
    // before the grids and the summary are rebuilt below.
    contrato_ = 0;
    txtNumero->clear();
    cmbSituacao->limpar();
    cmbSituacao->definirTag(QString());
    // Text and tag are cleared separately. Clearing the text alone would leave an id behind that
    // lerTela would still store.
    for (size_t i = 0; i < 3; ++i) {
        txtCodigoPessoa[i]->clear();
        txtPessoa[i]->clear();
        cmbPessoa[i]->limpar();
        cmbPessoa[i]->definirTexto({});
        cmbPessoa[i]->definirTag(QString());
    }
    for (ui::Combo* c : {cmbPeriodicidade, cmbProjeto}) {
        c->limpar();
        c->definirTexto({});
        c->definirTag(QString());
    }
    // A new contract starts with the system's working date, while the other dates start empty.
    mostrarData(txtDataTransacao, gdtDataTrabalho);
    optTipoContrato->marcar(0);
    optDiaVencimento->marcar(0);
    txtParcelas->clear();
    for (ui::CaixaMascara* c : {txtDataPrimeiraParcela, txtDataInicial, txtDataFinal}) c->definirTexto(QString());
    txtObservacao->clear();
    panLocalContrato->clear();
    txtValorContrato->clear();
    txtAdiantamento->clear();
    lblTotalAtividades->clear();
    lblTotalParticipantes->clear();
    habilitarResponsavel(false);
    // Undoes the lock that msMontar applies to contracts with settled installments. The buttons
    // that need a stored contract are turned off just below.
    btnGravar->setEnabled(true);
    for (QPushButton* b : {btnVisualizar, btnExcluir, btnGravarObjeto, btnExcluirObjeto}) b->setEnabled(false);
    msLimparClausulas();
    for (QPushButton* b : {btnGravarClausulas, btnImprimirClausulas}) b->setEnabled(false);
    msMontarClausulas();
    msLimparObjeto();
    msConfigurarGridPagamento();
    msMontarObjeto();
    msMontarResumoFinanceiro();
}

// Switches the whole responsible row together, so none of its lookups can be used while no client
// is chosen.
void frmContr::habilitarResponsavel(bool pbHabilitar)
{
    for (QWidget* w : std::initializer_list<QWidget*>{txtCodigoPessoa[2], txtPessoa[2], cmbPessoa[2], btnRaioPessoa[2],
                                                      btnBuscarPessoa[2], btnRaioCodigoPessoa[2]})
        w->setEnabled(pbHabilitar);
}

// Completes a row from the id in its combo's tag, which the caller must have set; an empty tag
// reads as zero. For the client, the responsible row is enabled before the focus moves on, because
// focusNextChild skips disabled widgets.
void frmContr::escolherPessoa(int i)
{
    const long id = cmbPessoa[size_t(i)]->tag().toLong();
    const contratos::PessoaContrato p = contratos::dadosPessoaContrato(id);
    txtCodigoPessoa[size_t(i)]->setText(p.codigo);
    txtPessoa[size_t(i)]->setText(p.documento);
    if (i == 0) habilitarResponsavel(id > 0);
    focusNextChild();
}

// Loads the contract whose number is typed in. The number and the record are read before msLimpar,
// since that call empties the number box and resets contrato_.
void frmContr::msMontar()
{
    const long numero = txtNumero->text().trimmed().toLong();
    const std::optional<contratos::Contrato> c = contratos::carregarContrato(numero, ui::servicos().unidadeAtual());
    msLimpar();
    // The screen is already blank here, so the typed number is put back for correction. contrato_
    // stays zero, and no data of the earlier contract remains beside the failed number.
    if (!c) {
        txtNumero->setText(QString::number(numero));
        txtNumero->setFocus();
        ui::definirCorRotulo(lblNumero, kCorFalhaCampo);
        gfMostrarMensagemRodape(contratos::contratoInexistente(numero));
        return;
    }
    ui::definirCorRotulo(lblNumero, Qt::black);
    // Must come before mfFormatarTipoContrato and the grid calls, which query by this id.
    contrato_ = c->id;
    txtNumero->setText(QString::number(c->id));
    mfFormatarTipoContrato();
    gfCarregarComboRegistro(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                            QStringLiteral("Codigo"), c->centroCustoId, QStringLiteral("Descricao"));
    gfPosicionarCombo(cmbTipoPagamento, c->tipoLancamentoId);
    mostrarData(txtDataTransacao, c->dataContrato);
    // Only the current situation is placed in the combo, enough to display and save it unchanged.
    // The full set of choices replaces it when the list is opened.
    cmbSituacao->limpar();
    cmbSituacao->adicionarItem(c->textoSituacao, c->situacao);
    cmbSituacao->definirIndice(0);
    cmbSituacao->definirTag(c->situacao);
    // The four arrays follow the row order of client, seller and responsible, matching the indexes
    // that lerTela uses.
    const long ids[] = {c->clienteId, c->vendedorId, c->responsavelId};
    const QString nomes[] = {c->nomeCliente, c->nomeVendedor, c->nomeResponsavel};
    const QString codigos[] = {c->codigoCliente, c->codigoVendedor, c->codigoResponsavel};
    const QString documentos[] = {c->documentoCliente, c->documentoVendedor, c->documentoResponsavel};
    for (size_t i = 0; i < 3; ++i) {
        cmbPessoa[i]->definirTag(ids[i]);
        cmbPessoa[i]->definirTexto(nomes[i]);
        txtCodigoPessoa[i]->setText(codigos[i]);
        txtPessoa[i]->setText(documentos[i]);
    }
    cmbPeriodicidade->definirTag(c->periodicidadeId);
    cmbPeriodicidade->definirTexto(c->periodicidade);
    // Without a project the combo keeps the empty tag left by msLimpar, which lerTela reads back
    // as zero.
    if (c->projetoId > 0) {
        cmbProjeto->definirTag(c->projetoId);
        cmbProjeto->definirTexto(c->projeto);
    }
    txtParcelas->setText(QString::number(c->parcelas));
    mostrarData(txtDataInicial, c->inicioVigencia);
    mostrarData(txtDataPrimeiraParcela, c->primeiraParcela);
    mostrarData(txtDataFinal, c->finalVigencia);
    optTipoContrato->marcar(c->indeterminado ? 1 : 0);
    if (c->indeterminado) mostrarData(txtDataFinal, c->finalVigencia);
    optDiaVencimento->marcar(c->corrido ? 1 : 0);
    panLocalContrato->setText(c->documento);
    txtObservacao->setPlainText(c->observacao);
    txtValorContrato->setText(gfFormatarValor(c->valor));
    txtAdiantamento->setText(gfFormatarValor(c->adiantamento));
    btnVisualizar->setEnabled(!c->documento.isEmpty());
    carregarClausulas(*c);
    // Once any installment has been settled, the contract can be viewed but not saved, deleted or
    // given new clauses. Since approval also goes through the save button, it is blocked as well.
    const bool baixado = contratos::mfExisteParcelaBaixada(c->id);
    btnGravar->setEnabled(!baixado);
    btnExcluir->setEnabled(!baixado);
    btnGravarClausulas->setEnabled(!baixado);
    btnExcluirObjeto->setEnabled(false);
    btnGravarObjeto->setEnabled(true);
    btnGravarAtividades->setEnabled(true);
    habilitarResponsavel(true);
    // Only the grid of the active group is filled, as the other group's tab is hidden.
    if (grupo_ == contratos::kGrupoObjetos)
        msMontarObjeto();
    else
        msMontarGridAtividade();
    msMontarGridPagamento();
    msMontarResumoFinanceiro();
}

// Checks the fields one by one and stops at the first failure, so the user sees a single field
// marked at a time. It is not a pure check: for a fixed term it also writes the end date, so it
// has to run before lerTela.
bool frmContr::mfConsistirContrato()
{
    const int n = giNivelExperiencia;
    if (!gfConsistirCampoData(txtDataTransacao, lblDataTransacao, n)) return false;
    if (!gfConsistirCampoLista(cmbCusto, lblCusto, n)) return false;
    if (!gfConsistirCampoPesquisa(cmbSituacao, lblSituacao, n)) return false;
    // Only activities contracts need a project; the combo is disabled for objects.
    if (grupo_ == contratos::kGrupoAtividades && !gfConsistirCampoPesquisa(cmbProjeto, lblProjeto, n, btnBuscarProjeto))
        return false;
    // The order is seller, client, responsible, which decides the field that is reported first
    // when several are missing.
    for (size_t i : {size_t(1), size_t(0), size_t(2)})
        if (!gfConsistirCampoPesquisa(cmbPessoa[i], lblPessoa[i], n)) return false;
    if (!gfConsistirCampoPesquisa(cmbPeriodicidade, lblPeriodicidade, n)) return false;
    // This combo has no tag, so the selection itself is tested; index -1 means nothing is chosen.
    if (cmbTipoPagamento->indice() < 0) {
        ui::dialogos().beep();
        return gfMarcarFalhaCampo(cmbTipoPagamento, lblTipoPagamento, n,
                                  QStringLiteral("O campo ") + lblTipoPagamento->text()
                                      + QStringLiteral(" deve ser selecionado."));
    }
    gfMarcarCampoCorreto(lblTipoPagamento);
    if (!gfConsistirCampoObrigatorio(txtParcelas, lblParcelas, n)
        || !gfConsistirCampoNumerico(txtParcelas, lblParcelas, n))
        return false;
    if (!gfConsistirCampoData(txtDataPrimeiraParcela, lblDataPrimeiraParcela, n)) return false;
    if (!gfConsistirCampoData(txtDataInicial, lblDataInicial, n)) return false;
    // The start date and periodicity were checked above because the end date is derived from them.
    // Anything typed as the end date of a fixed term is overwritten here, while an open-ended
    // contract skips this and its end date is not checked.
    if (optTipoContrato->indiceMarcado() == 0) {
        mostrarData(txtDataFinal, contratos::mfPegarDataFinalVigencia(dataContrato(txtDataInicial),
                                                                      cmbPeriodicidade->tag().toLong()));
        if (!gfConsistirCampoData(txtDataFinal, lblDataFinal, n)) return false;
    }
    // The typed value is required only for activities contracts, which are billed by it. Objects
    // contracts take their amount from the monthly total.
    if (grupo_ == contratos::kGrupoAtividades
        && (!gfConsistirCampoObrigatorio(txtValorContrato, lblValorContrato, n)
            || !gfConsistirCampoNumerico(txtValorContrato, lblValorContrato, n)))
        return false;
    if (!gfConsistirCampoObrigatorio(txtAdiantamento, lblAdiantamento, n)
        || !gfConsistirCampoNumerico(txtAdiantamento, lblAdiantamento, n))
        return false;
    // The client's address is demanded only when the chosen situation is approval, so a contract
    // can be drafted and saved without one.
    if (cmbSituacao->tag().toLong() == contratos::kAprovado
        && !gfVerificarEnderecoPessoa(cmbPessoa[0]->tag().toLong())) {
        ui::dialogos().beep();
        return gfMarcarFalhaCampo(
            cmbPessoa[0], lblPessoa[0], n,
            QStringLiteral("Para Aprovar o Contrato, o Endereço Comercial do Cliente precisa ser cadastrado."));
    }
    return true;
}

// Gathers the screen into a record without validating anything. Empty tags and unselected combos
// become zero, and incomplete dates become invalid ones, so callers run mfConsistirContrato first.
contratos::Contrato frmContr::lerTela() const
{
    contratos::Contrato c;
    // Zero for a contract not yet stored, otherwise the id of the row to change.
    c.id = contrato_;
    c.situacao = cmbSituacao->tag().toLong();
    c.clienteId = cmbPessoa[0]->tag().toLong();
    c.vendedorId = cmbPessoa[1]->tag().toLong();
    c.responsavelId = cmbPessoa[2]->tag().toLong();
    c.nomeCliente = cmbPessoa[0]->texto();
    c.projetoId = cmbProjeto->tag().toLong();
    c.periodicidadeId = cmbPeriodicidade->tag().toLong();
    // The selected data is read only when an item is selected. These two combos are the ones read
    // by index instead of by tag.
    c.tipoLancamentoId = cmbTipoPagamento->indice() >= 0 ? cmbTipoPagamento->dadoSelecionado() : 0;
    c.centroCustoId = cmbCusto->indice() >= 0 ? cmbCusto->dadoSelecionado() : 0;
    c.indeterminado = optTipoContrato->indiceMarcado() == 1;
    c.corrido = optDiaVencimento->indiceMarcado() == 1;
    c.parcelas = txtParcelas->text().trimmed().toInt();
    c.primeiraParcela = dataContrato(txtDataPrimeiraParcela);
    c.dataContrato = dataContrato(txtDataTransacao);
    c.inicioVigencia = dataContrato(txtDataInicial);
    c.finalVigencia = dataContrato(txtDataFinal);
    c.valor = numeroDigitado(txtValorContrato->text());
    c.adiantamento = numeroDigitado(txtAdiantamento->text());
    c.observacao = txtObservacao->toPlainText();
    c.documento = panLocalContrato->text();
    c.clausulas = txtClausulas->toPlainText();
    return c;
}

// Validates, asks for confirmation and stores the contract. The busy cursor lasts until the
// function returns, whichever way it leaves.
void frmContr::aoGravar()
{
    ui::CursorOcupado ocupado;
    if (!mfConsistirContrato()) return;
    const long situacao = cmbSituacao->tag().toLong();
    // Approval and rejection have their own confirmation and operations. This route does not call
    // msAlterar, so other edits on the screen are not sent as an ordinary update.
    if (situacao == contratos::kAprovado || situacao == contratos::kReprovado) {
        aprovarOuReprovar(situacao);
        return;
    }
    if (!perguntarContrato(QStringLiteral("Confirma a gravação ?"))) return;
    // The record is not const because its id is read back after the save. For a new contract
    // contrato_ is 0, so msInserir runs; if c.id comes back as 57, the next save finds contrato_
    // at 57 and goes to msAlterar.
    contratos::Contrato c = lerTela();
    const comum::Resultado r =
        contrato_ > 0 ? contratos::msAlterar(c, grupo_, permissao()) : contratos::msInserir(c, grupo_, permissao());
    // On failure contrato_ and the typed fields stay as they were, so the user can correct them
    // and try again.
    if (!comum::mostrarResultado(r, this)) return;
    contrato_ = c.id;
    txtNumero->setText(QString::number(c.id));
    msMontarGridPagamento();
    msMontarResumoFinanceiro();
    // These actions work on a stored contract, which now exists even if this was the first save.
    for (QPushButton* b : {btnExcluir, btnGravarObjeto, btnGravarAtividades, btnGravarClausulas, btnImprimirClausulas})
        b->setEnabled(true);
    btnVisualizar->setEnabled(!panLocalContrato->text().isEmpty());
    msMontarClausulas();
}

// Handles the two situations that affect the accounts receivable: approval creates the entries,
// and rejection removes them. Both need a stored contract and an explicit yes, and rejection sends
// only the contract id and the permission.
void frmContr::aprovarOuReprovar(long plSituacao)
{
    const bool aprovar = plSituacao == contratos::kAprovado;
    const QChar cr(u'\r');
    // A contract that was never saved has no id to act on, so choosing approval on a new one stops
    // here with a message.
    if (contrato_ <= 0) {
        avisarContrato(QStringLiteral("Atenção:") + cr
                           + (aprovar
                                  ? QStringLiteral("Somente poderá ser aprovado um contrato que já esteja em andamento")
                                  : QStringLiteral(
                                      "Somente poderá ser reprovado um contrato que já esteja em andamento")),
                       ui::Icone::Critico);
        return;
    }
    const QString pergunta =
        aprovar ? QStringLiteral("Atenção:") + cr + cr
                      + QStringLiteral("Após a confirmação da aprovação do contrato, seram gerados os lançamentos no "
                                       "contas a receber e após a baixa de qualquer uma das parcelas não sera mais "
                                       "possível alterar ou excluir este contrato")
                      + cr + QStringLiteral("Deseja realmente aprovar este contrato ?")
                : QStringLiteral("Atenção:") + cr + cr
                      + QStringLiteral("Após a confirmação da reprovação do contrato, implicará na exclusão dos "
                                       "lançamentos do contas a receber ")
                      + cr + QStringLiteral("Deseja realmente reprovar este contrato ?");
    if (!perguntarContrato(pergunta)) return;
    comum::Resultado r;
    if (aprovar) {
        // Only the data needed for the receivables is passed on. It comes from the current screen,
        // which aoGravar has just validated.
        contratos::DadosAprovacao d;
        const contratos::Contrato c = lerTela();
        d.tipoLancamentoId = c.tipoLancamentoId;
        d.centroCustoId = c.centroCustoId;
        d.clienteId = c.clienteId;
        d.nomeCliente = c.nomeCliente;
        d.dataContrato = c.dataContrato;
        // An activities contract is billed by its typed value, which its receivables split: that value
        // must be there (its participants are no part of the installments).
        d.figura = grupo_ == contratos::kGrupoAtividades ? numeroDigitado(txtValorContrato->text())
                                                         : numeroDigitado(lblTotalParticipantes->text());
        r = contratos::msAprovarContrato(contrato_, d, permissao());
    } else {
        r = contratos::msReprovarContrato(contrato_, permissao());
    }
    // There are three endings. Success shows the returned message as information, and a failure
    // that asks for a message box shows its own text as critical. Any other failure first gets the
    // general notice that the contract was not approved or rejected, then its details through
    // mostrarResultado.
    if (r.ok) {
        avisarContrato(r.mensagem, ui::Icone::Informacao);
    } else if (r.caixa != comum::Caixa::Nenhuma) {
        avisarContrato(r.mensagem, ui::Icone::Critico);
    } else {
        avisarContrato(aprovar ? contratos::kContratoNaoAprovado : contratos::kContratoNaoReprovado,
                       ui::Icone::Informacao);
        comum::mostrarResultado(r, this);
    }
}

// Rebuilds the activities list and its totals for contrato_. It does nothing for other groups,
// where lblTotalParticipantes holds the monthly value and must not be replaced by a head count.
void frmContr::msMontarGridAtividade()
{
    if (grupo_ != contratos::kGrupoAtividades) return;
    msConfigurarGridAtividade();
    for (const contratos::LinhaAtividade& a : contratos::listarAtividades(contrato_)) {
        const int linha = grdAtividade->adicionarLinha();
        // Column 0 carries the activity's id, which ties the grid row to its record.
        grdAtividade->definirTextoMatriz(linha, 0, QString::number(a.id));
        grdAtividade->definirTextoMatriz(linha, 1, a.descricao);
        grdAtividade->definirTextoMatriz(linha, 2, a.horario);
        grdAtividade->definirTextoMatriz(linha, 3, gfFormatarValor(a.valorVenda));
        grdAtividade->definirTextoMatriz(linha, 4, QString::number(a.participantes));
    }
    // Both totals come from their own queries by contract, not from adding up the rows above.
    lblTotalAtividades->setText(QString::number(contratos::contarAtividades(contrato_)));
    lblTotalParticipantes->setText(QString::number(contratos::contarParticipantes(contrato_)));
}

/*
 * Maintains a contract group, the contracts inside it and their installments on three tabs. Two
 * members hold the state: grupo_ is the group on screen and contrato_ the contract being edited,
 * with 0 meaning none saved or loaded. Most combos keep the chosen record's id in their tag, and
 * saving reads the tags, so whatever sets or clears such a combo has to treat its tag too.
 * msMontar loads a group, and a click in grdContrato loads one of its contracts. Saving or
 * deleting a contract ends in atualizarTotais, which reads the totals and the grid again.
 */
#include "contracts/telas/frmContG.h"

#include "common/consultas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/abertura.h"
#include "common/telas/checagem_nao_negativo.h"
#include "common/telas/checagens.h"
#include "common/telas/codigos.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "contracts/atividades_contrato.h"
#include "contracts/contrato.h"
#include "contracts/parcelas_contrato.h"
#include "contracts/telas/cadastros_servico.h"
#include "contracts/telas/frmCoCon.h"
#include "contracts/telas/frmConPa.h"
#include "contracts/telas/frmConVi.h"
#include "platform/ui/abas.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teclado.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// What an unfilled time box can return; horaDoGrupo treats it as no time.
const QString kHoraVaziaGrupo = QStringLiteral("__:__");
// Party classes of the code lookups: the company and the participant are clients, the seller a seller.
const char* const kClassesPessoaGrupo[] = {"1", "2", "", "1"};
// Index 2 has no party class and is left out, which is why the wiring loop runs over this list and
// not over 0 to 3.
constexpr int kPessoasGrupo[] = {0, 1, 3};

// Text that isn't a full, real date gives an invalid QDate, so the box has to be checked before
// the result is stored.
QDate dataDoGrupo(const ui::CaixaMascara* c) { return QDate::fromString(c->texto(), QStringLiteral("dd/MM/yyyy")); }

// An invalid date empties the box.
void mostrarDataGrupo(ui::CaixaMascara* c, const QDate& d)
{
    c->definirTexto(d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

// Returns the time without its colon, so "08:30" becomes "0830"; an unfilled box gives an empty
// string. msMontar turns the stored form back into box text with gfFormatarHoraMascara.
QString horaDoGrupo(const ui::CaixaMascara* c)
{
    const QString t = c->text();
    return t == kHoraVaziaGrupo || t.trimmed().isEmpty() ? QString() : QString(t).remove(QLatin1Char(':'));
}

// Anything but an explicit yes counts as a refusal.
bool perguntarGrupo(const QString& texto)
{
    return ui::dialogos().mensagem(texto, ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario) == ui::Resposta::Sim;
}

// Empties the grid and leaves only the heading row, so data rows start at 1. The two lists must
// have the same length, as one index walks both. A width of 0 hides a column, which the grids use
// to keep a record id out of sight.
void cabecalhoGradeGrupo(ui::Grade* g, const QStringList& titulos, const QList<int>& larguras)
{
    g->limpar();
    g->definirColunas(int(titulos.size()));
    g->definirLinhas(1);
    g->definirLinhasFixas(1);
    g->definirSelecaoPorLinha(true);
    for (int c = 0; c < titulos.size(); ++c) {
        g->definirTextoMatriz(0, c, titulos[c]);
        g->definirNegritoCelula(0, c, true);
        g->definirLarguraColuna(c, larguras[c]);
    }
}

// The tag goes along with the text: an empty tag reads back as 0, whereas a forgotten one would be
// saved as the id of a record no longer shown.
void limparComboGrupo(ui::Combo* c)
{
    c->limpar();
    c->definirTexto({});
    c->definirTag(QString());
}

} // namespace

// The montar methods have to run before the ligar methods, which connect signals through the
// control pointers.
frmContG::frmContG(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmContG"));
    setWindowTitle(QStringLiteral("Extra Projetos"));
    auto* principal = new QVBoxLayout(this);
    SSTab1 = ui::criar<ui::Abas>("SSTab1", this);
    principal->addWidget(SSTab1);
    // The position here is also the tab index and the index of the page in abas, so the order has
    // to agree with kDadosGerais, kContratos and kResumoFinanceiro.
    const QString titulos[] = {QStringLiteral("Dados Gerais"), QStringLiteral("Contratos"),
                               QStringLiteral("Resumo Financeiro")};
    QWidget* abas[3];
    for (int i = 0; i < 3; ++i) {
        abas[i] = new QWidget(SSTab1);
        SSTab1->addTab(abas[i], titulos[i]);
        const QByteArray nome = "btnSair_" + QByteArray::number(i);
        btnSair[size_t(i)] = ui::botao(nome.constData(), QStringLiteral("&Sair"), abas[i]);
        connect(btnSair[size_t(i)], &QPushButton::clicked, this, [this] { descarregar(); });
    }
    montarDadosGerais(abas[kDadosGerais]);
    montarContratos(abas[kContratos]);
    montarResumo(abas[kResumoFinanceiro]);
    ligarPessoas();
    ligarGrupo();
    ligarContrato();
}

// Gives each party three ways of being chosen: from the list, by code and by CPF/CNPJ. All three
// end in escolherPessoa, which works from the combo's tag.
void frmContG::ligarPessoas()
{
    for (int i : kPessoasGrupo) {
        const auto k = size_t(i);
        ui::Combo* c = cmbPessoa[k];
        const QString classes = QString::fromLatin1(kClassesPessoaGrupo[i]);
        c->definirEnterClica(true);
        // The list is filled each time it is about to open. The captures are copies because the
        // handler outlives this pass of the loop.
        connect(c, &ui::Combo::abrindoLista, this,
                [this, c, k, classes] { gfMontarComboPessoaTodas(c, lblPessoa[k], classes, true, false); });
        connect(c, &ui::Combo::clique, this, [this, i, c] {
            // Moving through the list with the arrow keys also raises clicks. Ignoring them saves
            // a lookup and a focus jump for each row passed; a negative index means nothing is
            // selected.
            if (ui::Combo::navegandoComSetas() || c->indice() < 0) return;
            // Must come before escolherPessoa, which reads the id from the tag.
            c->definirTag(c->dadoSelecionado());
            escolherPessoa(i);
        });
        connect(btnRaioCodigoPessoa[k], &QPushButton::clicked, this, [this, i, k, classes] {
            if (!gfConsistirCampoObrigatorio(txtCodigoPessoa[k], lblPessoa[k], giNivelExperiencia)) return;
            if (gfLocalizarPessoaCodigo(txtCodigoPessoa[k]->text(), txtCodigoPessoa[k], lblPessoa[k], cmbPessoa[k],
                                        classes))
                escolherPessoa(i);
        });
        ui::enterPressiona(txtCodigoPessoa[k], btnRaioCodigoPessoa[k]);
        connect(btnRaioPessoa[k], &QPushButton::clicked, this, [this, i, k] {
            if (!gfConsistirCampoObrigatorio(txtPessoa[k], lblPessoa[k], giNivelExperiencia)
                || !gfConsistirCampoNumerico(txtPessoa[k], lblPessoa[k], giNivelExperiencia))
                return;
            // The CPF/CNPJ lookup is among clients on every row.
            if (gfLocalizarPessoaCpfCnpj(txtPessoa[k]->text(), txtPessoa[k], lblPessoa[k], cmbPessoa[k],
                                         QStringLiteral("1")))
                escolherPessoa(i);
        });
        ui::aoDigitar(txtPessoa[k], [this](int& t) { gfAcionarBotao(btnGravarContrato, t); });
        connect(btnBuscarPessoa[k], &QPushButton::clicked, this, [i] {
            // Only the window opened for parties 0 and 3 is given this parameter; the seller,
            // index 1, opens a different window.
            if (i != 1) gsParametro1 = QStringLiteral("CAD");
            // criarJanela may return null, in which case nothing opens.
            if (ui::Formulario* f = ui::criarJanela(i == 1 ? QStringLiteral("frmFunci") : QStringLiteral("frmcli")))
                f->mostrar();
        });
        ui::aoFocar(txtCodigoPessoa[k], [w = txtCodigoPessoa[k]] { gfSelecionarTexto(w); });
        ui::aoFocar(txtPessoa[k], [w = txtPessoa[k]] { gfSelecionarTexto(w); });
    }
    cmbProfessor->definirEnterClica(true);
    connect(cmbProfessor, &ui::Combo::abrindoLista, this,
            [this] { gfMontarComboPessoa(cmbProfessor, lblProfessor, QStringLiteral("3,10"), false, false, false); });
    // Follows the same steps as the party combos but fills its own two boxes, as this person has
    // no place in kPessoasGrupo.
    connect(cmbProfessor, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbProfessor->indice() < 0) return;
        cmbProfessor->definirTag(cmbProfessor->dadoSelecionado());
        const contratos::PessoaContrato p = contratos::dadosPessoaContrato(cmbProfessor->tag().toLong());
        txtColaborador->setText(p.documento);
        txtCodigoColaborador->setText(p.codigo);
        focusNextChild();
        focusNextChild();
    });
    connect(btnBuscarProfessor, &QPushButton::clicked, this, [] {
        if (ui::Formulario* f = ui::criarJanela(QStringLiteral("frmFunci"))) f->mostrar();
    });
}

// Fills the code and document boxes from the id in the combo's tag, so both match the chosen
// person whichever way the search was made. The tag has to be set beforehand.
void frmContG::escolherPessoa(int i)
{
    const contratos::PessoaContrato p = contratos::dadosPessoaContrato(cmbPessoa[size_t(i)]->tag().toLong());
    txtCodigoPessoa[size_t(i)]->setText(p.codigo);
    txtPessoa[size_t(i)]->setText(p.documento);
    // Two moves skip the control that comes next in the tab order, so changing that order changes
    // where the focus lands.
    focusNextChild();
    focusNextChild();
}

// Connects the group's own controls: search, combos, weekdays and the save, delete and clear
// buttons. Lookups that differ only in table or window name are driven by small tables.
void frmContG::ligarGrupo()
{
    ui::enterPressiona(txtNumero, bntRaioNumero);
    connect(bntRaioNumero, &QPushButton::clicked, this, [this] {
        if (!gfConsistirCampoObrigatorio(txtNumero, lblNumero, giNivelExperiencia)
            || !gfConsistirCampoNumerico(txtNumero, lblNumero, giNivelExperiencia))
            return;
        msMontar();
    });
    connect(btnBinoculoNumero, &QPushButton::clicked, this, [this] {
        // Zeroed first, so a value left by an earlier dialog can't be taken for a choice made in
        // this one.
        glParametro1 = 0;
        comum::abrirModal<frmCoCoG>({});
        if (glParametro1 > 0) {
            txtNumero->setText(QString::number(glParametro1));
            msMontar();
        }
    });
    connect(cmbSituacao, &ui::Combo::abrindoLista, this,
            [this] { gfMontarComboSituacaoFixa(cmbSituacao, lblSituacao, QStringLiteral("7,8,9")); });
    connect(cmbSituacao, &ui::Combo::clique, this, [this] {
        if (cmbSituacao->indice() >= 0) cmbSituacao->definirTag(cmbSituacao->dadoSelecionado());
    });
    // Each row holds the combo, the widget that names it in messages, the table and its key
    // column. A further combo of this kind needs a row here and a click handler that sets its tag.
    const std::tuple<ui::Combo*, QWidget*, const char*, const char*> tabelas[] =
        {{cmbAtividade, fraAtividade, "Atividade", "AtividadeID"},
         {cmbLocal, fraLocal, "Local", "LocalID"},
         {cmbPeriodicidade, lblPeriodicidade, "Periodicidade", "PeriodicidadeID"}};
    for (const auto& [combo, rotulo, tabela, chave] : tabelas) {
        combo->definirEnterClica(true);
        // The captures copy the row's pointers, since the handler runs long after the table is
        // gone; the names are string literals and stay valid.
        connect(combo, &ui::Combo::abrindoLista, this, [c = combo, r = rotulo, t = tabela, k = chave] {
            gfMontarComboPesquisa(c, r, QString::fromLatin1(t), QString::fromLatin1(k), QStringLiteral("Descricao"), {},
                                  false, false);
        });
    }
    // Choosing an activity proposes its cost and sale prices, replacing whatever the two boxes
    // held. They can be edited afterwards, and it is the boxes that lerGrupo reads.
    connect(cmbAtividade, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbAtividade->indice() < 0) return;
        const long id = cmbAtividade->dadoSelecionado();
        cmbAtividade->definirTag(id);
        txtValorCusto->setText(gfFormatarValor(
            gfPegarCampoPorID(id, QStringLiteral("Atividade"), QStringLiteral("ValorCompra")).toDouble()));
        txtValorVenda->setText(gfFormatarValor(
            gfPegarCampoPorID(id, QStringLiteral("Atividade"), QStringLiteral("ValorVenda")).toDouble()));
        focusNextChild();
        focusNextChild();
    });
    for (ui::Combo* c : {cmbLocal, cmbPeriodicidade})
        connect(c, &ui::Combo::clique, this, [c] {
            if (!ui::Combo::navegandoComSetas() && c->indice() >= 0) c->definirTag(c->dadoSelecionado());
        });
    const std::tuple<QPushButton*, const char*> cadastros[] = {{btnBuscarAtividade, "frmAtiEx"},
                                                               {btnBuscarLocal, "frmLocal"},
                                                               {btnBuscarPeriodicidade, "frmPerio"}};
    for (const auto& [botao, janela] : cadastros)
        connect(botao, &QPushButton::clicked, this, [j = janela] {
            if (ui::Formulario* f = ui::criarJanela(QString::fromLatin1(j))) f->mostrar();
        });
    // Box 0 sets the seven weekday boxes to its own state. The clicked signal comes only from the
    // user, so the setChecked calls in msLimpar and msMontar don't set this off.
    connect(chkDia[0], &QCheckBox::clicked, this, [this](bool marcado) {
        for (size_t i = 1; i < 8; ++i) chkDia[i]->setChecked(marcado);
    });
    for (QWidget* w : std::initializer_list<QWidget*>{txtDataTransacao, txtHoraInicial, txtHoraFinal, txtValorVenda,
                                                      txtValorCusto}) {
        ui::aoFocar(w, [w] { gfSelecionarTexto(w); });
        ui::aoDigitar(w, [this](int& k) { gfAcionarBotao(btnGravar, k); });
    }
    connect(btnGravar, &QPushButton::clicked, this, [this] { aoGravar(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] {
        if (!perguntarGrupo(QStringLiteral("Confirma a exclusão ?"))) return;
        {
            // The inner block ends the busy cursor before the form is cleared.
            ui::CursorOcupado ocupado;
            comum::mostrarResultado(contratos::msExcluirGrupo(grupo_, permissao()), this);
        }
        // Cleared even when the database kept a group that still has contracts.
        msLimpar();
        txtNumero->setFocus();
    });
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        txtNumero->setFocus();
    });
}

// Connects the controls of a single contract, its document, its installments and the printing of
// the installment grid.
void frmContG::ligarContrato()
{
    for (QWidget* w : std::initializer_list<QWidget*>{txtValorContrato, txtParcelas, txtDataPrimeiraParcela,
                                                      txtDataInicial, txtDataFinal}) {
        ui::aoFocar(w, [w] { gfSelecionarTexto(w); });
        ui::aoDigitar(w, [this](int& k) { gfAcionarBotao(btnGravarContrato, k); });
    }
    connect(btnGravarContrato, &QPushButton::clicked, this, [this] { aoGravarContrato(); });
    connect(btnExcluirContrato, &QPushButton::clicked, this, [this] {
        // Without a loaded contract there is nothing to delete, and the question isn't asked.
        if (contrato_ <= 0 || !perguntarGrupo(QStringLiteral("Confirma a exclusão ?"))) return;
        {
            ui::CursorOcupado ocupado;
            // On failure the contract stays on screen, unlike the group deletion, which clears the
            // form in either case.
            if (!comum::mostrarResultado(contratos::msExcluirContratoGrupo(contrato_, permissao()), this)) return;
        }
        // Resets contrato_ and the contract's fields only. The group stays loaded, and its totals
        // are read again with one contract fewer.
        msLimparContrato();
        atualizarTotais();
        ui::focarSePuder(cmbPeriodicidade);
    });
    connect(btnLimparContrato, &QPushButton::clicked, this, [this] {
        msLimparContrato();
        ui::focarSePuder(cmbPeriodicidade);
    });
    connect(grdContrato, &ui::Grade::clique, this, [this] {
        // Row 0 is the heading, and an empty cell converts to 0, so the test below ignores clicks
        // on either.
        const long id = grdContrato->textoMatriz(grdContrato->linha(), 0).toLong();
        if (grdContrato->linha() > 0 && id > 0) carregarContrato(id);
    });
    connect(btnBuscarLocalContrato, &QPushButton::clicked, this, [this] {
        const QString caminho =
            ui::dialogos().escolherArquivoAbrir(QStringLiteral("Contrato"), QCoreApplication::applicationDirPath(),
                                                QStringLiteral("Contrato (*.Doc *.doc)"));
        // The path is only displayed at this point; aoGravarContrato stores it and updates
        // btnVisualizar.
        panLocalContrato->setText(caminho);
    });
    connect(btnVisualizar, &QPushButton::clicked, this, [this] {
        auto& viewer = ui::formulario<frmConVi>();
        // Called before the modal call, which returns only when the viewer closes. The result
        // isn't needed: for a refused path the viewer still opens, showing the path with printing
        // disabled.
        viewer.navegar(panLocalContrato->text());
        viewer.mostrarModal();
    });
    connect(grdPagamento, &ui::Grade::cliqueDuplo, this, [this] { abrirParcela(); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] {
        if (perguntarGrupo(QStringLiteral("Confirma a impressão do relatório?"))) msImprimirParcelas();
    });
}

// The payment types are loaded once here and must stay in the list, since msLimparContrato only
// removes the selection. The other combos fill when they open or when a record is loaded.
void frmContG::aoCarregar()
{
    gfCentralizarFormulario(this);
    // Keeps the horizontal position from the centring and moves the window to the top of the
    // screen.
    move(x(), 0);
    gfMontarComboFixa(cmbTipoPagamento, lblTipoPagamento, QStringLiteral("TipoLancamento"),
                      QStringLiteral("TipoLancamentoID"), QStringLiteral("Descricao"), false, {}, false);
    msLimpar();
}

// Brings the form to the state of a new group, contract fields included. Also used by msMontar
// before it shows a group, so the number has to be read from the box beforehand.
void frmContG::msLimpar()
{
    // Has to be 0 before msMontarGridContrato runs below, so that it draws the headings and lists
    // no contracts.
    grupo_ = 0;
    txtNumero->clear();
    mostrarDataGrupo(txtDataTransacao, gdtDataTrabalho);
    // The periodicity and party 3 are missing here because they belong to a contract, and
    // msLimparContrato clears them.
    for (ui::Combo* c : {cmbSituacao, cmbPessoa[0], cmbPessoa[1], cmbProfessor, cmbAtividade, cmbLocal})
        limparComboGrupo(c);
    for (size_t i : {size_t(0), size_t(1)}) {
        txtCodigoPessoa[i]->clear();
        txtPessoa[i]->clear();
    }
    txtCodigoColaborador->clear();
    txtColaborador->clear();
    for (QCheckBox* c : chkDia) c->setChecked(false);
    txtHoraInicial->definirTexto(QString());
    txtHoraFinal->definirTexto(QString());
    txtValorVenda->clear();
    txtValorCusto->clear();
    txtObservacao->clear();
    lblTotalParticipantes->clear();
    lblValorContratos->clear();
    msLimparContrato();
    msMontarGridContrato();
    // A new group may be saved, but it can't be deleted, nor take contracts, until it has a
    // number.
    btnGravar->setEnabled(true);
    btnExcluir->setEnabled(false);
    btnGravarContrato->setEnabled(false);
}

// Clears one contract's terms, participant and summary and leaves the group alone, so it serves
// both the clear button of the contract tab and msLimpar.
void frmContG::msLimparContrato()
{
    contrato_ = 0;
    limparComboGrupo(cmbPeriodicidade);
    limparComboGrupo(cmbPessoa[3]);
    // Removes the selection without emptying the list that aoCarregar loaded.
    cmbTipoPagamento->definirIndice(-1);
    txtCodigoPessoa[3]->clear();
    txtPessoa[3]->clear();
    txtParcelas->clear();
    for (ui::CaixaMascara* c : {txtDataPrimeiraParcela, txtDataInicial, txtDataFinal}) c->definirTexto(QString());
    txtValorContrato->clear();
    panLocalContrato->clear();
    btnVisualizar->setEnabled(false);
    btnExcluirContrato->setEnabled(false);
    msLimparResumoFinanceiro();
}

// Rebuilding the headings also removes the installment rows. The first column has width 0 and
// holds the installment's id, which abrirParcela reads.
void frmContG::msLimparResumoFinanceiro()
{
    for (QLabel* l : {lblResumoCliente, lblResumoResponsavel, lblResumoNumeroContrato, lblResumoCondicoes,
                      lblResumoPeriodicidade, lblResumoValorContrato, lblResumoVigenciaInicial, lblResumoVigenciaFinal,
                      lblResumoTotalParticipantes, lblResumoTotalAtividade})
        l->clear();
    cabecalhoGradeGrupo(grdPagamento,
                        {QString(), QStringLiteral("Parcela"), QStringLiteral("Vencimento"),
                         QStringLiteral("Valor Parcela"), QStringLiteral("Núm. Transação"),
                         QStringLiteral("Núm. Nota Fiscal")},
                        {0, 800, 1100, 1300, 1500, 1600});
}

// Only a group in progress can be changed: both save buttons follow this one test, so a contract
// can't be added to a group in another situation.
void frmContG::habilitarPelaSituacao(long plSituacao)
{
    const bool andamento = plSituacao == contratos::kEmAndamento;
    btnGravar->setEnabled(andamento);
    btnGravarContrato->setEnabled(andamento);
}

// Loads the group whose number is in txtNumero. For an unknown number the form is left empty with
// the number put back and marked; otherwise every control is filled, and each combo also gets its
// tag.
void frmContG::msMontar()
{
    const long numero = txtNumero->text().trimmed().toLong();
    // The number is read and the group fetched first, because msLimpar empties the box.
    const std::optional<contratos::GrupoContrato> g = contratos::msMontarGrupo(numero);
    msLimpar();
    if (!g) {
        txtNumero->setText(QString::number(numero));
        btnGravarContrato->setEnabled(false);
        btnExcluir->setEnabled(false);
        ui::definirCorRotulo(lblNumero, kCorFalhaCampo);
        txtNumero->setFocus();
        gfMostrarMensagemRodape(contratos::grupoInexistente(numero));
        return;
    }
    ui::definirCorRotulo(lblNumero, Qt::black);
    // Set before atualizarTotais at the end, which queries by this member.
    grupo_ = g->id;
    txtNumero->setText(QString::number(g->id));
    mostrarDataGrupo(txtDataTransacao, g->dataEvento);
    gfCarregarComboRegistro(cmbSituacao, lblSituacao, QStringLiteral("Situacao"), QStringLiteral("SituacaoID"),
                            QStringLiteral("Descricao"), g->situacao);
    // The tag is set by hand after loading, here and for the combos below, because lerGrupo takes
    // the ids from the tags and not from the selected rows.
    cmbSituacao->definirTag(g->situacao);
    // Only the client and the seller belong to the group; party 3 is a contract's participant and
    // is loaded by carregarContrato.
    const std::pair<size_t, long> pessoas[] = {{0, g->clienteId}, {1, g->vendedorId}};
    for (const auto& [i, id] : pessoas) {
        gfCarregarComboRegistro(cmbPessoa[i], lblPessoa[i], QStringLiteral("Pessoa"), QStringLiteral("PessoaID"),
                                QStringLiteral("Nome"), id);
        cmbPessoa[i]->definirTag(id);
        const contratos::PessoaContrato p = contratos::dadosPessoaContrato(id);
        txtCodigoPessoa[i]->setText(p.codigo);
        txtPessoa[i]->setText(p.documento);
    }
    gfCarregarComboRegistro(cmbProfessor, lblProfessor, QStringLiteral("Pessoa"), QStringLiteral("PessoaID"),
                            QStringLiteral("Nome"), g->colaboradorId);
    cmbProfessor->definirTag(g->colaboradorId);
    gfCarregarComboRegistro(cmbLocal, fraLocal, QStringLiteral("Local"), QStringLiteral("LocalID"),
                            QStringLiteral("Descricao"), g->localId);
    cmbLocal->definirTag(g->localId);
    gfCarregarComboRegistro(cmbAtividade, fraAtividade, QStringLiteral("Atividade"), QStringLiteral("AtividadeID"),
                            QStringLiteral("Descricao"), g->atividadeId);
    cmbAtividade->definirTag(g->atividadeId);
    // A missing time is passed on as a null QVariant and not as an empty string.
    txtHoraInicial->definirTexto(
        gfFormatarHoraMascara(g->horaInicial.isEmpty() ? QVariant() : QVariant(g->horaInicial)));
    txtHoraFinal->definirTexto(gfFormatarHoraMascara(g->horaFinal.isEmpty() ? QVariant() : QVariant(g->horaFinal)));
    const contratos::DiasSemana dias = contratos::msMontaDiasSemana(g->diaSemana);
    // The array starts at 0 and the weekday boxes at 1: dias[0] goes to chkDia[1] and dias[6] to
    // chkDia[7]. chkDia[0], the box for all days, stays unmarked from msLimpar.
    for (size_t i = 0; i < 7; ++i) chkDia[i + 1]->setChecked(dias[i]);
    txtValorVenda->setText(gfFormatarValor(g->valorVenda));
    txtValorCusto->setText(gfFormatarValor(g->valorCusto));
    txtObservacao->setText(g->observacao);
    habilitarPelaSituacao(g->situacao);
    btnExcluir->setEnabled(g->situacao == contratos::kEmAndamento);
    atualizarTotais();
}

// Reads the count, the sum and the grid from the stored contracts of grupo_ and not from the
// screen, so it has to run after a save or a deletion has finished.
void frmContG::atualizarTotais()
{
    lblTotalParticipantes->setText(QString::number(contratos::contarContratosGrupo(grupo_)));
    lblValorContratos->setText(gfFormatarValor(contratos::somarContratosGrupo(grupo_)));
    msMontarGridContrato();
}

void frmContG::msMontarGridContrato()
{
    cabecalhoGradeGrupo(grdContrato,
                        {QString(), QStringLiteral("Contrato"), QStringLiteral("Nome/Participante"),
                         QStringLiteral("Valor Contrato")},
                        {0, 1120, 6525, 1500});
    // Without a group the grid keeps just its headings, which is what msLimpar wants.
    if (grupo_ <= 0) return;
    for (const contratos::LinhaContratoGrupo& l : contratos::msMontarGridContrato(grupo_)) {
        const int r = grdContrato->adicionarLinha();
        // The id is written twice: column 0 has no width and is what a click reads back, while
        // column 1 is the number the user sees.
        grdContrato->definirTextoMatriz(r, 0, QString::number(l.contratoId));
        grdContrato->definirTextoMatriz(r, 1, QString::number(l.contratoId));
        grdContrato->definirAlinhamentoCelula(r, 1, Qt::AlignCenter);
        grdContrato->definirTextoMatriz(r, 2, l.participante);
        grdContrato->definirTextoMatriz(r, 3, gfFormatarValor(l.valor));
        grdContrato->definirAlinhamentoCelula(r, 3, Qt::AlignRight | Qt::AlignVCenter);
    }
}

// Returns at the first failing field, so one is marked at a time. Both save handlers use it, since
// saving a contract sends the group's fields as well.
bool frmContG::mfConsistirGrupo()
{
    const int n = giNivelExperiencia;
    if (!gfConsistirCampoData(txtDataTransacao, lblDataTransacao, n)) return false;
    if (!gfConsistirCampoPesquisa(cmbSituacao, lblSituacao, n)) return false;
    if (!gfConsistirCampoPesquisa(cmbPessoa[1], lblPessoa[1], n, btnBuscarPessoa[1])) return false;
    if (!gfConsistirCampoPesquisa(cmbPessoa[0], lblPessoa[0], n, btnBuscarPessoa[0])) return false;
    if (!gfConsistirCampoPesquisa(cmbProfessor, lblProfessor, n, btnBuscarProfessor)) return false;
    if (!gfConsistirCampoPesquisa(cmbLocal, fraLocal, n)) return false;
    // The times are required only when a weekday is marked. With just chkDia[3] marked both must
    // be valid; with none marked the hour checks are skipped.
    bool algumDia = false;
    for (size_t i = 1; i < 8; ++i) algumDia = algumDia || chkDia[i]->isChecked();
    if (algumDia
        && (!gfConsistirCampoHora(txtHoraInicial, fraHorario, n) || !gfConsistirCampoHora(txtHoraFinal, fraHorario, n)))
        return false;
    return gfConsistirCampoPesquisa(cmbAtividade, fraAtividade, n)
           && gfConsistirCampoNaoNegativo(txtValorVenda, lblValorVenda, n)
           && gfConsistirCampoNaoNegativo(txtValorCusto, lblValorCusto, n);
}

// Besides checking, this fills in the final date of the term, so it isn't a pure test.
bool frmContG::mfConsistirContrato()
{
    const int n = giNivelExperiencia;
    if (!gfConsistirCampoPesquisa(cmbPeriodicidade, lblPeriodicidade, n, btnBuscarPeriodicidade)) return false;
    // This combo keeps no tag and is read through its selected row, so its index is tested here
    // and not with gfConsistirCampoPesquisa.
    if (cmbTipoPagamento->indice() < 0) {
        ui::dialogos().beep();
        return gfMarcarFalhaCampo(cmbTipoPagamento, lblTipoPagamento, n,
                                  QStringLiteral("O campo ") + lblTipoPagamento->text()
                                      + QStringLiteral(" deve ser selecionado."));
    }
    gfMarcarCampoCorreto(lblTipoPagamento);
    if (!gfConsistirCampoObrigatorio(txtParcelas, lblParcelas, n)
        || !gfConsistirCampoNumerico(txtParcelas, lblParcelas, n)
        || !gfConsistirCampoNaoNegativo(txtParcelas, lblParcelas, n))
        return false;
    if (!gfConsistirCampoData(txtDataPrimeiraParcela, lblDataPrimeiraParcela, n)) return false;
    if (!gfConsistirCampoData(txtDataInicial, lblDataInicial, n)) return false;
    // The final date is worked out from the start and the periodicity, overwriting the box. Both
    // inputs have been checked above and must stay checked before this line.
    mostrarDataGrupo(txtDataFinal, contratos::mfPegarDataFinalVigencia(dataDoGrupo(txtDataInicial),
                                                                       cmbPeriodicidade->tag().toLong()));
    // Checked after being filled, because a calculation without a valid result leaves the box
    // empty.
    if (!gfConsistirCampoData(txtDataFinal, lblDataFinal, n)) return false;
    if (!gfConsistirCampoPesquisa(cmbPessoa[3], fraCliente, n, btnBuscarPessoa[3])) return false;
    return gfConsistirCampoObrigatorio(txtValorContrato, fraValorContrato, n)
           && gfConsistirCampoNumerico(txtValorContrato, fraValorContrato, n)
           && gfConsistirCampoNaoNegativo(txtValorContrato, fraValorContrato, n);
}

// Builds the group from the screen, taking ids from the combo tags, where an empty tag gives 0. It
// checks nothing itself, so mfConsistirGrupo has to pass first.
contratos::GrupoContrato frmContG::lerGrupo() const
{
    contratos::GrupoContrato g;
    g.id = grupo_;
    g.situacao = cmbSituacao->tag().toLong();
    g.clienteId = cmbPessoa[0]->tag().toLong();
    g.vendedorId = cmbPessoa[1]->tag().toLong();
    g.dataEvento = dataDoGrupo(txtDataTransacao);
    g.colaboradorId = cmbProfessor->tag().toLong();
    g.atividadeId = cmbAtividade->tag().toLong();
    g.localId = cmbLocal->tag().toLong();
    contratos::DiasSemana dias{};
    // The same shift by one as in msMontar: chkDia[1] to chkDia[7] become positions 0 to 6, and
    // the box for all days isn't stored.
    for (size_t i = 0; i < 7; ++i) dias[i] = chkDia[i + 1]->isChecked();
    g.diaSemana = contratos::mfPegarDiasDaSemana(dias);
    g.horaInicial = horaDoGrupo(txtHoraInicial);
    g.horaFinal = horaDoGrupo(txtHoraFinal);
    g.valorVenda = numeroDigitado(txtValorVenda->text());
    g.valorCusto = numeroDigitado(txtValorCusto->text());
    g.observacao = txtObservacao->text();
    return g;
}

// Runs in four steps: check, ask, save, refresh. A failed check, a refusal or a failed save leaves
// the screen as typed.
void frmContG::aoGravar()
{
    {
        // The block ends the busy cursor before the question appears.
        ui::CursorOcupado ocupado;
        if (!mfConsistirGrupo()) return;
    }
    if (!perguntarGrupo(QStringLiteral("Confirma a gravação ?"))) return;
    // Not const, because the id is read back from it after the save: a new group goes in with 0
    // and its number is then taken from here.
    contratos::GrupoContrato g = lerGrupo();
    comum::Resultado r;
    {
        ui::CursorOcupado ocupado;
        r = contratos::msGravarGrupo(g, permissao());
    }
    if (!comum::mostrarResultado(r, this)) return;
    grupo_ = g.id;
    txtNumero->setText(QString::number(g.id));
    atualizarTotais();
    btnExcluir->setEnabled(true);
    // The situation just saved decides what is still possible: with anything other than
    // kEmAndamento both save buttons turn off at once.
    habilitarPelaSituacao(g.situacao);
}

// Saves the contract on screen together with the group's current fields, then prepares the form
// for another participant of the same group.
void frmContG::aoGravarContrato()
{
    // A contract needs a saved group to belong to.
    if (grupo_ <= 0) return;
    {
        ui::CursorOcupado ocupado;
        // The group is checked again because its fields may have been edited since it was loaded
        // or saved.
        if (!mfConsistirGrupo() || !mfConsistirContrato()) return;
    }
    if (!perguntarGrupo(QStringLiteral("Confirma a gravação ?"))) return;
    const contratos::GrupoContrato g = lerGrupo();
    contratos::ContratoDoGrupo c;
    // Zero stands for a new contract, another value for the one loaded by a click in the grid.
    c.id = contrato_;
    c.periodicidadeId = cmbPeriodicidade->tag().toLong();
    // Read from the selected row, as this combo has no tag.
    c.tipoLancamentoId = cmbTipoPagamento->dadoSelecionado();
    c.parcelas = txtParcelas->text().trimmed().toInt();
    c.primeiraParcela = dataDoGrupo(txtDataPrimeiraParcela);
    // Only the start of the term is sent; the final date on screen isn't copied into the record.
    c.inicioVigencia = dataDoGrupo(txtDataInicial);
    c.participanteId = cmbPessoa[3]->tag().toLong();
    c.valor = numeroDigitado(txtValorContrato->text());
    c.documento = panLocalContrato->text();
    comum::Resultado r;
    {
        ui::CursorOcupado ocupado;
        r = contratos::msGravarContratoGrupo(g, c, permissao());
    }
    if (!comum::mostrarResultado(r, this)) return;
    atualizarTotais();
    btnExcluir->setEnabled(true);
    btnVisualizar->setEnabled(!c.documento.isEmpty());
    // The terms stay for the next participant.
    contrato_ = 0;
    // With contrato_ at 0, the next save adds a contract and doesn't overwrite the one just
    // stored. Only the participant and the value have to be entered again.
    limparComboGrupo(cmbPessoa[3]);
    txtCodigoPessoa[3]->clear();
    txtPessoa[3]->clear();
    txtValorContrato->clear();
    btnExcluirContrato->setEnabled(false);
    // The summary and the installments described the contract just saved, which is no longer the
    // one being edited.
    msLimparResumoFinanceiro();
}

// Shows one stored contract on the form, with the same rule as msMontar that each loaded combo
// gets its tag. The controls are filled before the summary, which copies its texts from them.
void frmContG::carregarContrato(long plContratoId)
{
    const std::optional<contratos::ContratoDoGrupo> c = contratos::msCarregarContratoGrupo(plContratoId);
    if (!c) {
        btnExcluirContrato->setEnabled(false);
        return;
    }
    contrato_ = c->id;
    gfCarregarComboRegistro(cmbPeriodicidade, lblPeriodicidade, QStringLiteral("Periodicidade"),
                            QStringLiteral("PeriodicidadeID"), QStringLiteral("Descricao"), c->periodicidadeId);
    cmbPeriodicidade->definirTag(c->periodicidadeId);
    txtParcelas->setText(QString::number(c->parcelas));
    mostrarDataGrupo(txtDataInicial, c->inicioVigencia);
    mostrarDataGrupo(txtDataPrimeiraParcela, c->primeiraParcela);
    mostrarDataGrupo(txtDataFinal, c->finalVigencia);
    gfCarregarComboRegistro(cmbPessoa[3], lblPessoa[3], QStringLiteral("Pessoa"), QStringLiteral("PessoaID"),
                            QStringLiteral("Nome"), c->participanteId);
    cmbPessoa[3]->definirTag(c->participanteId);
    const contratos::PessoaContrato p = contratos::dadosPessoaContrato(c->participanteId);
    txtCodigoPessoa[3]->setText(p.codigo);
    txtPessoa[3]->setText(p.documento);
    // Selects the row by id within the list loaded by aoCarregar.
    gfPosicionarCombo(cmbTipoPagamento, c->tipoLancamentoId);
    txtValorContrato->setText(gfFormatarValor(c->valor));
    panLocalContrato->setText(c->documento);
    btnVisualizar->setEnabled(!c->documento.isEmpty());
    btnExcluirContrato->setEnabled(true);
    // Has to come before the summary, because it clears the summary labels.
    msMontarGridPagamento();
    msMontarResumoFinanceiro();
}

// Lists the installments of contrato_. It starts by clearing the whole financial tab, so a caller
// has to run msMontarResumoFinanceiro afterwards to get the labels back.
void frmContG::msMontarGridPagamento()
{
    msLimparResumoFinanceiro();
    for (const contratos::ParcelaContrato& p : contratos::listarParcelasContrato(contrato_)) {
        const int r = grdPagamento->adicionarLinha();
        // The hidden column keeps the id and the next one the visible number; abrirParcela passes
        // both on.
        grdPagamento->definirTextoMatriz(r, 0, QString::number(p.id));
        grdPagamento->definirTextoMatriz(r, 1, QString::number(p.numero));
        grdPagamento->definirTextoMatriz(r, 2, p.vencimento.toString(QStringLiteral("dd/MM/yyyy")));
        grdPagamento->definirTextoMatriz(r, 3, gfFormatarValor(p.valor));
        grdPagamento->definirAlinhamentoCelula(r, 3, Qt::AlignRight | Qt::AlignVCenter);
    }
}

// Copies what the controls show and reads nothing from the database, so the controls have to be up
// to date when it is called.
void frmContG::msMontarResumoFinanceiro()
{
    lblResumoCliente->setText(cmbPessoa[3]->texto());
    lblResumoResponsavel->setText(cmbPessoa[1]->texto());
    lblResumoNumeroContrato->setText(contrato_ > 0 ? QString::number(contrato_) : QString());
    lblResumoCondicoes->setText(cmbTipoPagamento->texto());
    lblResumoPeriodicidade->setText(cmbPeriodicidade->texto());
    // Parsing and formatting again gives the summary the usual money format, even if the box holds
    // a number typed in another way.
    lblResumoValorContrato->setText(gfFormatarValor(numeroDigitado(txtValorContrato->text())));
    lblResumoVigenciaInicial->setText(txtDataInicial->texto());
    lblResumoVigenciaFinal->setText(txtDataFinal->texto());
    lblResumoTotalParticipantes->setText(QStringLiteral("1"));
    lblResumoTotalAtividade->setText(QStringLiteral("1"));
}

// Opens the installment of the current row for editing and refreshes the tab when the user leaves
// it by the exit button.
void frmContG::abrirParcela()
{
    const int linha = grdPagamento->linha();
    // Skips the heading row and rows without an installment id.
    if (linha <= 0 || grdPagamento->textoMatriz(linha, 0).isEmpty()) return;
    comum::abrirModal<frmConPa>({.glParametro1 = grdPagamento->textoMatriz(linha, 0).toLong(),
                                 .glParametro2 = grdPagamento->textoMatriz(linha, 1).toLong(),
                                 .glParametro3 = contrato_});
    // The exit button of frmConPa leaves 0 here; with another value nothing is read again.
    if (glParametro1 != 0) return;
    // The order matters: this clears the summary, the next step puts the new total in the value
    // box, and the summary is then copied from the controls.
    msMontarGridPagamento();
    // The stored value follows only at the next save, which splits it again.
    txtValorContrato->setText(gfFormatarValor(contratos::somarParcelasContrato(contrato_)));
    msMontarResumoFinanceiro();
}

// Prints the installment grid as a picture of the widget, enlarged to the width of the page.
void frmContG::msImprimirParcelas()
{
    ui::CursorOcupado ocupado;
    QPrinter impressora;
    impressora.setPageSize(QPageSize(QPageSize::A4));
    // Cancelling the printer choice ends here, before a painter starts a print job.
    if (!ui::dialogos().escolherImpressora(impressora, windowTitle())) return;
    QPainter p(&impressora);
    // Ratio of the printable width to the grid's width, both in pixels: 4500 over 900 gives 5. The
    // minimum of 1 prevents a division by zero.
    const double escala = double(impressora.pageLayout().paintRectPixels(impressora.resolution()).width())
                          / std::max(1, grdPagamento->width());
    // Placed before the scaling so that the margin stays 100 printer pixels; the other way round,
    // a scale of 5 would turn it into 500.
    p.translate(100, 100);
    p.scale(escala, escala);
    grdPagamento->render(&p);
}

// The employee register's commercial address and its three lists: activities,
// education history and the firms a responsible person answers for.
#include "parties/telas/frmFunci.h"

#include "parties/enderecos_pessoa.h"
#include "parties/listas_funcionario.h"
#include "parties/telas/grade_lista.h"
#include "parties/telas/painel_endereco.h"

#include "common/cep.h"
#include "common/execucao.h"
#include "common/globais.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "platform/ui/janelas.h"
#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The first column has no heading and zero width, so it takes no room on screen; the visible
// widths add up to 8700 for activities and history (4100 + 3800 + 800) and to 8650 for firms. Keep
// the totals close when a column is added.
const QList<pessoas::ColunaGrade> kColunasAtividade{{"", 0}, {"Atividade", 8700}};
const QList<pessoas::ColunaGrade> kColunasHistorico{{"", 0}, {"Instituição", 4100}, {"Curso", 3800}, {"Ano", 800}};
const QList<pessoas::ColunaGrade> kColunasEmpresas{{"", 0}, {"Cnpj/Cpf", 2325}, {"Nome/Razão Social", 6325}};

// True only for an explicit Sim, so whatever else the dialog returns leaves the caller's data as
// it was.
bool confirmar(const QString& pergunta)
{
    return ui::dialogos().mensagem(pergunta, ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario) == ui::Resposta::Sim;
}

// The four buttons of a list tab, in a row under its grid.
QHBoxLayout* botoesLista(QWidget* aba, const char* sufixo, QPushButton*& gravar, QPushButton*& excluir,
                         QPushButton*& limpar, QPushButton*& sair)
{
    // Joins base and suffix, so "btnGravar" with "Atividade" names the button btnGravarAtividade.
    // The temporary byte array lives until the end of the full expression, which keeps constData()
    // valid during each ui::botao call.
    auto nome = [&](const char* base) { return QByteArray(base) + sufixo; };
    auto* h = new QHBoxLayout;
    h->addStretch();
    // The four pointers are references to the form's members, which stay unset until this runs;
    // ligarListas connects through them afterwards.
    gravar = ui::botao(nome("btnGravar").constData(), QStringLiteral("&Gravar"), aba);
    excluir = ui::botao(nome("btnExcluir").constData(), QStringLiteral("&Excluir"), aba);
    limpar = ui::botao(nome("btnLimpar").constData(), QStringLiteral("&Limpar"), aba);
    sair = ui::botao(nome("btnSair").constData(), QStringLiteral("&Sair"), aba);
    for (QPushButton* b : {gravar, excluir, limpar, sair}) h->addWidget(b);
    return h;
}

ui::Grade* grade(const char* nome, QWidget* pai)
{
    auto* g = new ui::Grade(pai);
    g->setObjectName(QLatin1String(nome));
    return g;
}

// Reads the row key kept in a widget's tag. An empty tag converts to 0, which stands for a row
// that is not stored yet.
long chave(const QWidget* w) { return ui::tag(w).toLong(); }

// Counterpart of chave: it keeps the key of the row being edited on a widget. Zero is written as
// an empty tag, and chave turns that back into 0.
void segurar(QWidget* w, long id)
{
    if (id == 0)
        ui::definirTag(w, QString());
    else
        ui::definirTag(w, id);
}

} // namespace

// --- Endereço ---

QWidget* frmFunci::montarEndereco()
{
    // Created without a parent, so the page belongs to nobody until the caller places it in a
    // container; the layouts and controls below belong to the page.
    auto* aba = new QWidget;
    auto* v = new QVBoxLayout(aba);
    // The constructor takes the address type less one, whereas msMontarEndereco compares stored
    // rows with what tipoEndereco() returns. Don't mix the two numberings.
    endereco = new pessoas::PainelEndereco(pessoas::kEnderecoComercial - 1, aba);
    endereco->lblTelefone1->setText(QStringLiteral("Fones"));
    endereco->lblTelefone2->setText(QStringLiteral("Fones"));
    v->addWidget(endereco);
    return aba;
}

void frmFunci::ligarEndereco()
{
    // This tab's lookup also says when the code is not in the postal-code file.
    disconnect(endereco->btnBuscarCep, &QPushButton::clicked, endereco, nullptr);
    // The disconnect above drops just the connections whose receiver is the panel, so a click runs
    // this handler alone instead of the panel's lookup and then the form's.
    connect(endereco->btnBuscarCep, &QPushButton::clicked, this, &frmFunci::buscarCep);
    connect(endereco->btnGravar, &QPushButton::clicked, this, &frmFunci::gravarEndereco);
    connect(endereco->btnExcluir, &QPushButton::clicked, this, &frmFunci::excluirEndereco);
    connect(endereco->btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

// Complains only if the lookup returned false, a code was typed and a postal-code file could be
// located; with an empty box or no file the button stays silent.
void frmFunci::buscarCep()
{
    const bool temArquivo = !gfLocalizarArquivoCep().isEmpty();
    if (endereco->buscarCep() || endereco->txtCep->vazia() || !temArquivo) return;
    ui::dialogos().mensagem(QStringLiteral("CEP não localizado na base de dados."), ui::Botoes::Ok,
                            ui::Icone::Nenhum, gsUsuario);
}

// Resets the address ID along with the fields. With the ID at 0, excluirEndereco has nothing to
// delete and returns before asking.
void frmFunci::msLimparEndereco()
{
    endereco->limpar();
    endereco->definirEnderecoID(0);
}

// Shows the person's address of this panel's type and enables deletion only when one is found. It
// does not clear the panel, so without a match the fields keep their contents; call
// msLimparEndereco first when changing person. If several rows match, the last one read stays on
// screen.
void frmFunci::msMontarEndereco()
{
    endereco->btnExcluir->setEnabled(false);
    for (const pessoas::DadosEndereco& d : pessoas::lerEnderecos(pessoaID_)) {
        if (d.tipoEnderecoID != endereco->tipoEndereco()) continue;
        endereco->preencher(d);
        endereco->btnExcluir->setEnabled(true);
    }
}

bool frmFunci::mfConsistirEndereco() { return endereco->consistir(); }

void frmFunci::gravarEndereco()
{
    if (pessoaID_ == 0) return; // an address belongs to a stored party
    ui::CursorOcupado cursor;
    // Evaluation stops at the first false, so the user is asked to confirm only an address that
    // has passed validation.
    if (!mfConsistirEndereco() || !confirmar(QStringLiteral("Confirma a gravação ?"))) return;
    // A modifiable copy, because pessoaEnderecoID is read from it again after the save and handed
    // to the panel. A later deletion then aims at the stored row.
    pessoas::DadosEndereco d = endereco->dados(pessoaID_);
    if (pessoas::gravarEndereco(d, permissao()) != kSqlExecutado) return; // the tab keeps its data
    endereco->definirEnderecoID(d.pessoaEnderecoID);
    endereco->btnExcluir->setEnabled(true);
    endereco->btnGravar->setEnabled(true);
    cmbRazao->setFocus();
}

void frmFunci::excluirEndereco()
{
    // An ID of 0 means no stored address is on screen, so there is no question and no call to the
    // database.
    if (endereco->enderecoID() == 0) return;
    if (!confirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    // On failure the panel keeps its fields and its ID, so the user can try again.
    if (pessoas::excluirEndereco(endereco->enderecoID(), permissao()) != kSqlExecutado) return;
    endereco->limpar();
    endereco->txtLogradouro->setFocus();
    // Must follow a successful deletion; an old ID left here would let the panel go on pointing to
    // a row that no longer exists.
    endereco->definirEnderecoID(0);
    endereco->btnExcluir->setEnabled(false);
}

// --- the three lists ---

QWidget* frmFunci::montarAtividades()
{
    auto* aba = new QWidget;
    auto* v = new QVBoxLayout(aba);
    auto* h = new QHBoxLayout;
    lblAtividadeExercida = ui::rotulo("lblAtividadeExercida", QStringLiteral("Atividade Exercida"), aba);
    cmbAtividadeExercida = new ui::Combo(aba, false);
    cmbAtividadeExercida->setObjectName(QStringLiteral("cmbAtividadeExercida"));
    btnBuscarAtividadeExercida = ui::botao("btnBuscarAtividadeExercida", QStringLiteral("..."), aba);
    h->addWidget(lblAtividadeExercida);
    h->addWidget(cmbAtividadeExercida, 1);
    h->addWidget(btnBuscarAtividadeExercida);
    v->addLayout(h);
    grdAtividade = grade("grdAtividade", aba);
    v->addWidget(grdAtividade);
    v->addLayout(botoesLista(aba, "Atividade", btnGravarAtividade, btnExcluirAtividade, btnLimparAtividade,
                             btnSairAtividade));
    return aba;
}

QWidget* frmFunci::montarHistorico()
{
    auto* aba = new QWidget;
    auto* v = new QVBoxLayout(aba);
    auto* g = new QGridLayout;
    lblInstituicao = ui::rotulo("lblInstituicao", QStringLiteral("Instutuição de Ensino"), aba);
    txtInstituicao = ui::caixa("txtInstituicao", aba, 100);
    lblCurso = ui::rotulo("lblCurso", QStringLiteral("Curso"), aba);
    txtCurso = ui::caixa("txtCurso", aba, 50);
    lblAnoConclusao = ui::rotulo("lblAnoConclusao", QStringLiteral("Ano de Conclusão"), aba);
    txtAnoConclusao = ui::caixa("txtAnoConclusao", aba, 4);
    g->addWidget(lblInstituicao, 0, 0);
    // Spans three columns so that the institution box lines up with the course box, year label and
    // year box of the next row.
    g->addWidget(txtInstituicao, 0, 1, 1, 3);
    g->addWidget(lblCurso, 1, 0);
    g->addWidget(txtCurso, 1, 1);
    g->addWidget(lblAnoConclusao, 1, 2);
    g->addWidget(txtAnoConclusao, 1, 3);
    v->addLayout(g);
    grdHistorico = grade("grdHistorico", aba);
    v->addWidget(grdHistorico);
    v->addLayout(botoesLista(aba, "Historico", btnGravarHistorico, btnExcluirHistorico, btnLimparHistorico,
                             btnSairHistorico));
    return aba;
}

QWidget* frmFunci::montarEmpresas()
{
    auto* aba = new QWidget;
    auto* v = new QVBoxLayout(aba);
    auto* h = new QHBoxLayout;
    lblEmpresa = ui::rotulo("lblEmpresa", QStringLiteral("Empresa"), aba);
    cmbEmpresa = new ui::Combo(aba, true);
    cmbEmpresa->setObjectName(QStringLiteral("cmbEmpresa"));
    h->addWidget(lblEmpresa);
    h->addWidget(cmbEmpresa, 1);
    v->addLayout(h);
    grdEmpresas = grade("grdEmpresas", aba);
    v->addWidget(grdEmpresas);
    v->addLayout(botoesLista(aba, "Empresa", btnGravarEmpresa, btnExcluirEmpresa, btnLimparEmpresa, btnSairEmpresa));
    return aba;
}

// Connects the controls of the three list tabs. It dereferences widgets made by montarAtividades,
// montarHistorico and montarEmpresas, so all three must have run before it.
void frmFunci::ligarListas()
{
    // The list is filled each time it is about to open, not when the form is built, so it reflects
    // the records as they are at that moment.
    connect(cmbAtividadeExercida, &ui::Combo::abrindoLista, this, [this] {
        gfMontarComboFixa(cmbAtividadeExercida, lblAtividadeExercida, QStringLiteral("Atividade"),
                          QStringLiteral("AtividadeID"), QStringLiteral("Descricao"), false, {}, false);
    });
    connect(btnBuscarAtividadeExercida, &QPushButton::clicked, this, [] {
        if (ui::Formulario* f = ui::criarJanela(QStringLiteral("frmAtiEx"))) f->mostrar();
    });
    connect(cmbEmpresa, &ui::Combo::abrindoLista, this, [this] {
        // The last key is static state shared by the combos. Clearing it first keeps a key pressed
        // elsewhere from affecting this one.
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPessoaTodas(cmbEmpresa, lblEmpresa, QStringLiteral("1"), false, false);
    });
    connect(cmbEmpresa, &ui::Combo::clique, this, [this] {
        // While the user is moving through the list with the arrows, or when nothing is selected,
        // the tag keeps its earlier value; otherwise it takes the key of the chosen firm.
        if (ui::Combo::navegandoComSetas() || cmbEmpresa->indice() < 0) return;
        cmbEmpresa->definirTag(cmbEmpresa->dadoSelecionado());
    });
    connect(grdAtividade, &ui::Grade::clique, this, [this] {
        // A key of 0 means that the click hit no usable row, and the fields being edited stay
        // untouched.
        if (const long id = pessoas::chaveClicada(grdAtividade)) msMontarAtividade(id);
    });
    connect(grdHistorico, &ui::Grade::clique, this, [this] {
        if (const long id = pessoas::chaveClicada(grdHistorico)) msMontarHistorico(id);
    });
    connect(grdEmpresas, &ui::Grade::clique, this, [this] {
        if (const long id = pessoas::chaveClicada(grdEmpresas)) msMontarEmpresa(id);
    });
    connect(btnGravarAtividade, &QPushButton::clicked, this, &frmFunci::gravarAtividade);
    connect(btnGravarHistorico, &QPushButton::clicked, this, &frmFunci::gravarHistorico);
    connect(btnGravarEmpresa, &QPushButton::clicked, this, &frmFunci::gravarEmpresa);
    connect(btnExcluirAtividade, &QPushButton::clicked, this, &frmFunci::excluirAtividade);
    connect(btnExcluirHistorico, &QPushButton::clicked, this, &frmFunci::excluirHistorico);
    connect(btnExcluirEmpresa, &QPushButton::clicked, this, &frmFunci::excluirEmpresa);
    // The focus is set here, not in msLimparAtividade, so the clearing method can also be called
    // without moving the cursor.
    connect(btnLimparAtividade, &QPushButton::clicked, this, [this] {
        msLimparAtividade();
        cmbAtividadeExercida->setFocus();
    });
    connect(btnLimparHistorico, &QPushButton::clicked, this, [this] {
        msLimparHistorico();
        txtInstituicao->setFocus();
    });
    connect(btnLimparEmpresa, &QPushButton::clicked, this, [this] {
        msLimparEmpresa();
        cmbEmpresa->setFocus();
    });
    for (QPushButton* b : {btnSairAtividade, btnSairHistorico, btnSairEmpresa})
        connect(b, &QPushButton::clicked, this, [this] { descarregar(); });
    // The key travels by reference, so gfAcionarBotao can alter it as well as trigger the save
    // button.
    ui::aoDigitar(cmbAtividadeExercida, [this](int& c) { gfAcionarBotao(btnGravarAtividade, c); });
    ui::aoDigitar(cmbEmpresa, [this](int& c) { gfAcionarBotao(btnGravarEmpresa, c); });
    for (QLineEdit* t : {txtInstituicao, txtCurso, txtAnoConclusao}) {
        ui::aoDigitar(t, [this](int& c) { gfAcionarBotao(btnGravarHistorico, c); });
        ui::selecionarAoFocar(t);
    }
}

// Without a stored person the list is empty and no query runs, which wipes the rows of the person
// shown before. The other two grid methods follow the same rule.
void frmFunci::msMontarGridAtividade()
{
    pessoas::preencherGrade(grdAtividade, kColunasAtividade,
                            pessoaID_ > 0 ? pessoas::lerAtividadesFuncionario(pessoaID_) : QList<pessoas::LinhaLista>{});
}

void frmFunci::msMontarGridHistorico()
{
    pessoas::preencherGrade(grdHistorico, kColunasHistorico,
                            pessoaID_ > 0 ? pessoas::lerHistoricoFuncionario(pessoaID_) : QList<pessoas::LinhaLista>{});
}

void frmFunci::msMontarGridEmpresas()
{
    pessoas::preencherGrade(grdEmpresas, kColunasEmpresas,
                            pessoaID_ > 0 ? pessoas::lerEmpresasResponsavel(pessoaID_) : QList<pessoas::LinhaLista>{});
}

// Returns the tab to entry of a new row. The key of the row under edit sits in the label's tag,
// apart from the combo's own tag, and both are emptied; if the label kept its key, the next save
// would be passed the old row's key.
void frmFunci::msLimparAtividade()
{
    gfMostrarMensagemRodape(QString());
    segurar(lblAtividadeExercida, 0);
    cmbAtividadeExercida->limpar();
    cmbAtividadeExercida->definirIndice(-1);
    cmbAtividadeExercida->definirTag(QString());
    btnExcluirAtividade->setEnabled(false);
}

// Here the row key is kept on the institution box itself. Clearing its text does not touch the
// tag, so the key needs its own reset.
void frmFunci::msLimparHistorico()
{
    gfMostrarMensagemRodape(QString());
    segurar(txtInstituicao, 0);
    for (QLineEdit* t : {txtInstituicao, txtCurso, txtAnoConclusao}) t->clear();
    btnExcluirHistorico->setEnabled(false);
}

void frmFunci::msLimparEmpresa()
{
    gfMostrarMensagemRodape(QString());
    segurar(lblEmpresa, 0);
    cmbEmpresa->limpar();
    cmbEmpresa->definirIndice(-1);
    // The typed text is cleared separately from the list and the selection, so no firm name stays
    // visible without a key behind it.
    cmbEmpresa->setEditText(QString());
    cmbEmpresa->definirTag(QString());
    btnExcluirEmpresa->setEnabled(false);
}

// Loads the clicked row for editing, where plID is the key of the list row and not of the
// activity. The delete button goes off first and comes back only if the row can still be read, for
// instance when it was removed after the grid was filled.
void frmFunci::msMontarAtividade(long plID)
{
    btnExcluirAtividade->setEnabled(false);
    const auto atividade = pessoas::atividadeDaLinha(plID);
    if (!atividade) return;
    btnExcluirAtividade->setEnabled(true);
    segurar(lblAtividadeExercida, plID);
    // The combo gets its full list only on opening, so the single record is loaded here to have
    // something to show and select.
    gfCarregarComboRegistro(cmbAtividadeExercida, lblAtividadeExercida, QStringLiteral("Atividade"),
                            QStringLiteral("AtividadeID"), QStringLiteral("Descricao"), *atividade);
}

void frmFunci::msMontarHistorico(long plID)
{
    btnExcluirHistorico->setEnabled(false);
    const auto h = pessoas::lerHistorico(plID);
    if (!h) return;
    btnExcluirHistorico->setEnabled(true);
    // From here on gravarHistorico and excluirHistorico work on this row, since both take the key
    // from this tag.
    segurar(txtInstituicao, plID);
    txtInstituicao->setText(h->instituicao);
    txtCurso->setText(h->curso);
    txtAnoConclusao->setText(h->anoConclusao);
}

// Two keys are involved: plID identifies the link between person and firm and goes to the label,
// while the value read from it identifies the firm and goes to the combo.
void frmFunci::msMontarEmpresa(long plID)
{
    btnExcluirEmpresa->setEnabled(false);
    const auto empresa = pessoas::empresaDaLinha(plID);
    if (!empresa) return;
    btnExcluirEmpresa->setEnabled(true);
    segurar(lblEmpresa, plID);
    gfCarregarComboRegistro(cmbEmpresa, lblEmpresa, QStringLiteral("Pessoa"), QStringLiteral("PessoaID"),
                            QStringLiteral("Nome"), *empresa);
}

bool frmFunci::mfConsistirAtividade()
{
    return gfConsistirCampoLista(cmbAtividadeExercida, lblAtividadeExercida, giNivelExperiencia);
}

bool frmFunci::mfConsistirHistorico()
{
    const int n = giNivelExperiencia;
    // Checks run from left to right and stop at the first failure, so one field is reported at a
    // time. The year is first required and then tested as a number; an empty year never reaches
    // the second test.
    return gfConsistirCampoObrigatorio(txtInstituicao, lblInstituicao, n) && gfConsistirCampoObrigatorio(txtCurso, lblCurso, n) && gfConsistirCampoObrigatorio(txtAnoConclusao, lblAnoConclusao, n) && gfConsistirCampoNumericoOpcional(txtAnoConclusao, lblAnoConclusao, n);
}

bool frmFunci::mfConsistirEmpresa()
{
    return gfConsistirCampoLista(cmbEmpresa, lblEmpresa, giNivelExperiencia);
}

namespace {

// The row names again what another row of the person names.
bool recusarDuplicado(ui::Combo* combo, QLabel* rotulo, bool duplicado)
{
    // True lets the save go on. The label returns to black here because an earlier refusal may
    // have left it in the failure colour.
    if (!duplicado) {
        ui::definirCorTexto(rotulo, Qt::black);
        return true;
    }
    ui::definirCorTexto(rotulo, kCorFalhaCampo);
    const QString m = QStringLiteral("Registro já existe no banco de dados central.");
    gfMostrarMensagemRodape(m);
    // The footer gets the message at every experience level; the dialog is added only at level 1.
    if (giNivelExperiencia == 1) ui::dialogos().mensagem(m, ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
    combo->setFocus();
    return false;
}

} // namespace

// The held key goes along with the person and the activity so that the row being edited can be
// told apart from a true duplicate; it is 0 for a new row.
bool frmFunci::mfVerificarAtividadeDuplicada()
{
    return recusarDuplicado(cmbAtividadeExercida, lblAtividadeExercida,
                            pessoas::atividadeDuplicada(pessoaID_, cmbAtividadeExercida->dadoSelecionado(),
                                                        chave(lblAtividadeExercida)));
}

bool frmFunci::mfVerificarEmpresaDuplicada()
{
    return recusarDuplicado(cmbEmpresa, lblEmpresa,
                            pessoas::empresaDuplicada(pessoaID_, cmbEmpresa->dadoSelecionado(), chave(lblEmpresa)));
}

void frmFunci::gravarAtividade()
{
    if (pessoaID_ == 0) return;
    ui::CursorOcupado cursor;
    // The order matters: the duplicate check reads the selected key, so a selection must have been
    // verified first, and the question comes last so that refused data is never put to the user.
    if (!mfConsistirAtividade() || !mfVerificarAtividadeDuplicada() || !confirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    // For a new row this is 0. After a click on the row with key 12, msMontarAtividade has stored
    // 12 in the tag, so 12 is passed and that row is the one saved.
    long id = chave(lblAtividadeExercida);
    pessoas::gravarAtividadeFuncionario(id, pessoaID_, cmbAtividadeExercida->dadoSelecionado(), permissao());
    segurar(lblAtividadeExercida, id);
    btnExcluirAtividade->setEnabled(true);
    msMontarGridAtividade();
    // Comes after the key has been used, since it empties the tag; the tab is then ready for
    // another new row.
    msLimparAtividade();
    cmbAtividadeExercida->setFocus();
}

void frmFunci::gravarHistorico()
{
    if (pessoaID_ == 0) return;
    ui::CursorOcupado cursor;
    // History entries have no duplicate check, so the same course can be entered twice for a
    // person.
    if (!mfConsistirHistorico() || !confirmar(QStringLiteral("Confirma a gravação ?"))) return;
    long id = chave(txtInstituicao);
    // The braces fill the record by position: institution, course, year of conclusion.
    pessoas::gravarHistorico(id, pessoaID_, {txtInstituicao->text(), txtCurso->text(), txtAnoConclusao->text()},
                             permissao());
    segurar(txtInstituicao, id);
    btnExcluirHistorico->setEnabled(true);
    msMontarGridHistorico();
    msLimparHistorico();
    txtInstituicao->setFocus();
}

void frmFunci::gravarEmpresa()
{
    if (pessoaID_ == 0) return;
    ui::CursorOcupado cursor;
    if (!mfConsistirEmpresa() || !mfVerificarEmpresaDuplicada() || !confirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    long id = chave(lblEmpresa);
    pessoas::gravarEmpresaResponsavel(id, pessoaID_, cmbEmpresa->dadoSelecionado(), permissao());
    // The grid is read again from the database instead of being patched, so it shows the stored
    // names and keys.
    msMontarGridEmpresas();
    msLimparEmpresa();
    cmbEmpresa->setFocus();
}

// Needs a row loaded by msMontarAtividade, which is what enables the button; there is no test here
// for a key of 0. Clearing afterwards disables the button again.
void frmFunci::excluirAtividade()
{
    ui::CursorOcupado cursor;
    if (!confirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    pessoas::excluirAtividadeFuncionario(chave(lblAtividadeExercida), permissao());
    msMontarGridAtividade();
    msLimparAtividade();
    cmbAtividadeExercida->setFocus();
}

void frmFunci::excluirHistorico()
{
    ui::CursorOcupado cursor;
    if (!confirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    // The key must be read before msLimparHistorico empties the tag.
    pessoas::excluirHistorico(chave(txtInstituicao), permissao());
    msMontarGridHistorico();
    msLimparHistorico();
    txtInstituicao->setFocus();
}

void frmFunci::excluirEmpresa()
{
    ui::CursorOcupado cursor;
    if (!confirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    // Removes the link held in the label's tag, not the firm selected in the combo.
    pessoas::excluirEmpresaResponsavel(chave(lblEmpresa), permissao());
    msMontarGridEmpresas();
    msLimparEmpresa();
    cmbEmpresa->setFocus();
}

/*
 * Runs one editing screen for two registers, banks and card administrators, told apart by the
 * class number given to the constructor. Choosing a name in the combo stores the party's key in
 * the combo's tag and loads the record; an empty tag reads as key 0, meaning a new record. Saving
 * goes through the field checks, the two duplicate checks and a confirmation before the fields are
 * gathered into a DadosBanco. Clearing resets the tag together with the fields, so the next save
 * cannot land on the record shown before.
 */
#include "treasury/telas/frmBanco.h"

#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "parties/pessoa.h"
#include "platform/ui/combo.h"
#include "platform/ui/cores.h"
#include "platform/ui/teclado.h"
#include "treasury/bancos.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "treasury/telas/mensagens_tesouraria.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tesouraria {

// Builds the widgets in code and wires them up. The object name is read as Latin-1 because it is a
// plain identifier, while the titles go through UTF-8 for their accents. Nothing is loaded here;
// aoCarregar starts the blank form.
CadastroBanco::CadastroBanco(int piClasse, const char* psNome, const char* psTitulo, const char* psCabecalho,
                             QWidget* pai)
    : ui::Formulario(pai), classe_(piClasse)
{
    setObjectName(QLatin1String(psNome));
    setWindowTitle(QString::fromUtf8(psTitulo));
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(new QLabel(QString::fromUtf8(psCabecalho), this));

    // A local flag is needed because banco() looks at txtCodigo, which is still null at this
    // point.
    const bool ehBanco = piClasse == kClasseBanco;
    auto* grade = new QGridLayout;
    lblDescricao = ui::rotulo("lblDescricao", QStringLiteral("Razão"), this);
    cmbDescricao = ui::criar<ui::Combo>("cmbDescricao", this);
    cmbDescricao->definirEnterClica(true);
    lblFantasia = ui::rotulo("lblFantasia", QStringLiteral("Fantasia"), this);
    txtFantasia = ui::caixa("txtFantasia", this, 50);
    lblContato = ui::rotulo("lblContato", QStringLiteral("Contato"), this);
    txtContato = ui::caixa("txtContato", this, 50);
    grade->addWidget(lblDescricao, 0, 0);
    grade->addWidget(cmbDescricao, 0, 1, 1, 3);
    grade->addWidget(lblFantasia, 1, 0);
    grade->addWidget(txtFantasia, 1, 1, 1, 3);
    // Banks get a number box beside the contact, with the grid placed straight in the window.
    // Administrators get no number box, so lblCodigo and txtCodigo stay null, the contact spans
    // the row and the grid sits inside a titled frame.
    if (ehBanco) {
        lblCodigo = ui::rotulo("lblCodigo", QStringLiteral("Número"), this);
        txtCodigo = ui::caixa("txtCodigo", this, 15);
        grade->addWidget(lblCodigo, 2, 0);
        grade->addWidget(txtCodigo, 2, 1);
        grade->addWidget(lblContato, 2, 2);
        grade->addWidget(txtContato, 2, 3);
        principal->addLayout(grade);
    } else {
        grade->addWidget(lblContato, 2, 0);
        grade->addWidget(txtContato, 2, 1, 1, 3);
        auto* dados = ui::criar<QGroupBox>("fraDadosGerais", this);
        dados->setTitle(QStringLiteral("Dados Gerais"));
        dados->setLayout(grade);
        principal->addWidget(dados);
    }
    fraObservacao = ui::criar<QGroupBox>("fraObservacao", this);
    fraObservacao->setTitle(QStringLiteral("Observação"));
    txtObservacao = ui::criar<QPlainTextEdit>("txtObservacao", fraObservacao);
    (new QVBoxLayout(fraObservacao))->addWidget(txtObservacao);
    principal->addWidget(fraObservacao);

    auto* botoes = new QHBoxLayout;
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    for (QPushButton* b : {btnGravar, btnExcluir, btnLimpar, btnSair}) botoes->addWidget(b);
    principal->addLayout(botoes);

    // The list is filled each time it is about to open, so it reflects the parties on file at that
    // moment.
    connect(cmbDescricao, &ui::Combo::abrindoLista, this, [this, ehBanco] {
        ui::Combo::definirUltimaTecla(0);
        // Disabled banks stay on offer; disabled administrators do not.
        gfMontarComboPessoa(cmbDescricao, lblDescricao, QString::number(classe_), false, false, !ehBanco);
    });
    // Moving through the list with the arrow keys does not load every record passed over, and an
    // index below 0 means nothing is selected. The tag must be set before msMontar, which takes
    // its key from there.
    connect(cmbDescricao, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbDescricao->indice() < 0) return;
        cmbDescricao->definirTag(cmbDescricao->dadoSelecionado());
        msMontar();
    });
    for (QWidget* w : std::initializer_list<QWidget*>{cmbDescricao, txtFantasia, txtContato, txtObservacao})
        ui::selecionarAoFocar(w);
    // txtCodigo is null for administrators, hence the skip. Enter in any of these boxes presses
    // the save button.
    for (QLineEdit* t : {txtFantasia, txtContato, txtCodigo}) {
        if (!t) continue;
        ui::selecionarAoFocar(t);
        ui::enterPressiona(t, btnGravar);
    }
    connect(btnGravar, &QPushButton::clicked, this, &CadastroBanco::gravar);
    connect(btnExcluir, &QPushButton::clicked, this, &CadastroBanco::excluir);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        cmbDescricao->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

// The combo's tag is the only place the key is kept. An empty tag converts to 0, so a name typed
// without choosing from the list is treated as new.
long CadastroBanco::idCarregado() const { return cmbDescricao->tag().toLong(); }
// The permission travels in the form's own tag, not the combo's, and is read again for each save
// or deletion.
qint16 CadastroBanco::permissao() const { return qint16(tag().toInt()); }

void CadastroBanco::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

// Returns the screen to a new record: the tag is emptied along with the text, and deletion is
// switched off because no party is loaded. It also blanks the footer, so a message meant to stay
// must be shown after this call.
void CadastroBanco::msLimpar()
{
    gfMostrarMensagemRodape(QString());
    cmbDescricao->limpar();
    cmbDescricao->setEditText(QString());
    cmbDescricao->definirTag(QString());
    txtFantasia->clear();
    if (txtCodigo) txtCodigo->clear();
    txtContato->clear();
    txtObservacao->clear();
    btnExcluir->setEnabled(false);
}

// Fills the fields from the record whose key is in the combo's tag. Deletion is switched off first
// and comes back on only once a record has been read.
void CadastroBanco::msMontar()
{
    btnExcluir->setEnabled(false);
    const auto d = gfLerBanco(idCarregado());
    if (!d) {
        if (banco()) {
            // Clearing comes first because msLimpar wipes the footer; the other way round, the
            // message set below would vanish at once. txtCodigo can be used here without a null
            // test, since banco() is true only when it exists.
            msLimpar();
            txtCodigo->setFocus();
            ui::definirCorTexto(lblCodigo, kCorFalhaCampo);
            gfMostrarMensagemRodape(QStringLiteral("Cliente não encontrado na base de dados"));
        }
        return;
    }
    btnGravar->setEnabled(true);
    btnExcluir->setEnabled(true);
    cmbDescricao->setEditText(d->nome);
    txtFantasia->setText(d->fantasia);
    if (txtCodigo) txtCodigo->setText(d->codigo);
    txtContato->setText(d->contato);
    txtObservacao->setPlainText(d->observacao);
}

// Checks the fields one by one and stops at the first failure, so a single field is reported at a
// time. The name is required and limited to 50, the trade name is required, and a bank also needs
// a numeric number. The contact and the note may stay empty.
bool CadastroBanco::mfConsistir()
{
    const int n = giNivelExperiencia;
    if (!gfConsistirCampoObrigatorio(cmbDescricao, lblDescricao, n)) return false;
    if (!gfConsistirCampoTamanho(cmbDescricao, lblDescricao, 50, n)) return false;
    if (!gfConsistirCampoObrigatorio(txtFantasia, lblFantasia, n)) return false;
    if (banco()) {
        if (!gfConsistirCampoObrigatorio(txtCodigo, lblCodigo, n)) return false;
        if (!gfConsistirCampoNumerico(txtCodigo, lblCodigo, n)) return false;
    }
    return true;
}

// The loaded key goes along with the name so that a record being edited can be told apart from
// another party with the same name. For a new record that key is 0. A pass marks the label as
// correct.
bool CadastroBanco::mfVerificarDuplicidade()
{
    if (pessoas::nomeDuplicado(cmbDescricao->texto(), idCarregado())) {
        gfMarcarFalhaCampo(cmbDescricao, lblDescricao, giNivelExperiencia, ksRegistroExiste);
        return false;
    }
    gfMarcarCampoCorreto(lblDescricao);
    return true;
}

bool CadastroBanco::mfVerificarDuplicidadeNumero()
{
    // Administrators have no number, and leaving here also keeps the null txtCodigo and lblCodigo
    // from being used below.
    if (!banco()) return true;
    if (gfNumeroBancoDuplicado(txtCodigo->text(), idCarregado())) {
        gfMarcarFalhaCampo(txtCodigo, lblCodigo, giNivelExperiencia, ksRegistroExiste);
        return false;
    }
    gfMarcarCampoCorreto(lblCodigo);
    return true;
}

void CadastroBanco::gravar()
{
    ui::CursorOcupado cursor;
    // The order matters: the duplicate checks run only on fields that have already passed
    // mfConsistir, and the user is asked to confirm only when all three checks agree.
    if (!mfConsistir() || !mfVerificarDuplicidade() || !mfVerificarDuplicidadeNumero()) return;
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    DadosBanco d;
    // Key 0 stands for a new party and any other value for the one loaded from the list. It has to
    // be read before msLimpar empties the tag.
    d.pessoaID = idCarregado();
    d.nome = cmbDescricao->texto();
    d.fantasia = txtFantasia->text();
    // For administrators the code keeps the default value of DadosBanco.
    if (txtCodigo) d.codigo = txtCodigo->text();
    d.contato = txtContato->text();
    d.observacao = txtObservacao->toPlainText();
    comum::mostrarResultado(gfGravarBanco(d, classe_, permissao()), this);
    msLimpar();
    cmbDescricao->setFocus();
}

void CadastroBanco::excluir()
{
    ui::CursorOcupado cursor;
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    // The key is read while the tag still holds it. The button is enabled only by msMontar after a
    // successful read, so a click always concerns a loaded party.
    comum::mostrarResultado(gfExcluirBanco(idCarregado(), classe_, permissao()), this);
    msLimpar();
    cmbDescricao->setFocus();
}

} // namespace tesouraria

using namespace tesouraria;

// Both concrete forms add nothing but their class number, object name and texts; the behaviour is
// all in CadastroBanco.
frmBanco::frmBanco(QWidget* pai)
    : CadastroBanco(kClasseBanco, "frmBanco", "Bancos", "Cadastro e Manutenção de Bancos", pai)
{
}

frmAdmCC::frmAdmCC(QWidget* pai)
    : CadastroBanco(kClasseAdministradoraCartao, "frmAdmCC", "Administradoras de Cartões de Crédito",
                    "Manutenção do Cadastro de Administradora de Cartões", pai)
{
}

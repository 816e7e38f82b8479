// The draft window's client: the lookups by CPF/CNPJ and by code, the client chosen with his
// salesman and payment, and the commercial address that opens and closes.
#include "orders/telas/frmOrcam.h"
#include "orders/telas/frmOrcam_apoio.h"

#include "common/consultas.h"
#include "common/globais.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/codigos.h"
#include "common/telas/combos.h"
#include "calc/telas/preenchimento_telas.h"
#include "platform/db/conexao.h"
#include "platform/ui/combo.h"
#include "platform/ui/janelas.h"
#include "platform/ui/tag.h"

#include <QColor>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QWidget>

using previa_tela::mostrarUnico;

// A double click on the observation puts a standard text there (an empty one empties it).
bool frmOrcam::eventFilter(QObject* objeto, QEvent* evento)
{
    // Mouse events of a QPlainTextEdit arrive at its viewport, so that is the object to compare.
    // When the window of texts is not registered, the double click goes on to its normal effect in
    // the editor.
    if (objeto == txtObservacao->viewport() && evento->type() == QEvent::MouseButtonDblClick
        && ui::janelaRegistrada(QStringLiteral("frmCoHis"))) {
        // The chosen text comes back in the global gsParametro1. It is read right after the modal
        // call, before another window can use the same global.
        comum::abrirModal(QStringLiteral("frmCoHis"), {.gsParametro1 = QString()});
        txtObservacao->setPlainText(gsParametro1);
        return true;
    }
    if (objeto == lblMostrarEndereco) {
        if (evento->type() == QEvent::MouseButtonPress) {
            // The press is consumed here, while Enter and Leave below just change the label's look
            // and still go on to the base class.
            alternarEndereco();
            return true;
        }
        if (evento->type() == QEvent::Enter) destacarRotuloEndereco(true);
        if (evento->type() == QEvent::Leave) destacarRotuloEndereco(false);
    }
    return ui::Formulario::eventFilter(objeto, evento);
}

// isHidden tells whether the frame itself was hidden. isVisible would also be false while the
// window is not yet shown, and the address would then count as closed.
bool frmOrcam::enderecoAberto() const { return !fraEnderecoCliente->isHidden(); }

void frmOrcam::alternarEndereco() { abrirEndereco(!enderecoAberto()); }

// The line tabs below take the room back while the address is closed.
void frmOrcam::abrirEndereco(bool pbAbrir)
{
    fraEnderecoCliente->setVisible(pbAbrir);
    lblMostrarEndereco->setText(pbAbrir ? QStringLiteral("<F2> Fechar Endereço Comercial  >>>")
                                        : QStringLiteral("<F2> Abrir Endereço Comercial  <<<"));
    destacarRotuloEndereco(false);
}

// Under the mouse the label stands out, bold and red; otherwise plain and blue.
void frmOrcam::destacarRotuloEndereco(bool pbDestacar)
{
    // The font and the palette are copied, changed and set again, because the label hands out
    // read-only references.
    QFont fonte = lblMostrarEndereco->font();
    fonte.setBold(pbDestacar);
    lblMostrarEndereco->setFont(fonte);
    QPalette cores = lblMostrarEndereco->palette();
    cores.setColor(QPalette::WindowText, pbDestacar ? QColor(Qt::red) : QColor(Qt::blue));
    lblMostrarEndereco->setPalette(cores);
}

// Works from previa_.cliente.pessoaId, so a caller must store the chosen person there first. It
// fills the identification from one query and the address from a second.
void frmOrcam::mostrarEnderecoCliente()
{
    const long pessoa = previa_.cliente.pessoaId;
    db::Recordset rs =
        goConexao->consultar(QStringLiteral(
                                 "SELECT CpfCnpj, Codigo, Email, TipoPessoaID FROM Pessoa WHERE PessoaID = ?"),
                             {qlonglong(pessoa)});
    // The fields are read by their position in the SELECT. A TipoPessoaID of 1 checks optFisica;
    // any other value, including a null that converts to 0, checks optJuridica.
    if (!rs.eof()) {
        txtCpfCnpj->setText(rs.campo(0).toString());
        txtCodigo->setText(rs.campo(1).toString());
        txtEmail->setText(rs.campo(2).toString());
        (rs.campo(3).toInt() == 1 ? optFisica : optJuridica)->setChecked(true);
    }
    rs.fechar();
    // Stays 0 when the person has no address of type 2. The assignment at the end runs in either
    // case, so the draft does not keep the address id of the previous client.
    long endereco = 0;
    db::Recordset e = goConexao->consultar(
        QStringLiteral("SELECT PessoaEnderecoID, Logradouro, Numero, Complemento, Cep, BairroID, Telefone1 FROM "
                       "PessoaEndereco WHERE PessoaID = ? AND TipoEnderecoID = 2"),
        {qlonglong(pessoa)});
    if (!e.eof()) {
        endereco = static_cast<long>(e.campo(0).toLongLong());
        txtEndereco->setText(e.campo(1).toString());
        txtNumeroEndereco->setText(e.campo(2).toString());
        txtComplemento->setText(e.campo(3).toString());
        txtCep->setText(e.campo(4).toString());
        txtTelefone->setText(e.campo(6).toString());
        // Position 5 is BairroID and position 6 the telephone. A null district converts to 0 and
        // is skipped by the test below.
        const long bairro = static_cast<long>(e.campo(5).toLongLong());
        if (bairro > 0)
            mostrarBairro(bairro, gfPegarCampoPorID(bairro, QStringLiteral("Bairro"), QStringLiteral("Descricao")));
    }
    escolherId(previa_.cabecalho().endereco.pessoaEnderecoId, endereco);
}

void frmOrcam::escolherCliente()
{
    // Leaves while the user is moving through the list with the arrows, so the queries do not run
    // for each client passed on the way.
    if (ui::Combo::navegandoComSetas() || cmbCliente->indice() < 0) return;
    const long pessoa = cmbCliente->dadoSelecionado();
    // The id has to be stored before mostrarEnderecoCliente, which reads it from the draft.
    escolherId(previa_.cliente.pessoaId, pessoa);
    mostrarEnderecoCliente();
    db::Recordset rs = goConexao->consultar(
        QStringLiteral(
            "SELECT VendedorID, TipoLancamentoID, CondicaoPagamentoID FROM PessoaCliente WHERE PessoaID = ?"),
        {qlonglong(pessoa)});
    // Without a PessoaCliente row the client and his address remain chosen, and the salesman and
    // payment stay as they were.
    if (rs.eof()) return;
    const long vendedor = static_cast<long>(rs.campo(0).toLongLong());
    const long tipo = static_cast<long>(rs.campo(1).toLongLong());
    const long condicao = static_cast<long>(rs.campo(2).toLongLong());
    rs.fechar();
    // mostrarUnico just fills the list; the draft gets the id through escolherId. A client with no
    // salesman, 0 or null, leaves the current one in place.
    if (vendedor > 0) {
        mostrarUnico(cmbVendedor, gfPegarCampoPorID(vendedor, QStringLiteral("Pessoa"), QStringLiteral("Nome")),
                     vendedor);
        escolherId(previa_.cabecalho().vendedorId, vendedor);
    }
    if (tipo > 0)
        mostrarUnico(cmbTipoPagamento,
                     gfPegarCampoPorID(tipo, QStringLiteral("TipoLancamento"), QStringLiteral("Descricao")), tipo);
    // The client's payment condition is applied in a sale alone. With condition 5 in any other
    // mode, the draft keeps the condition it had.
    if (condicao != 0 && previa_.modo.venda()) {
        mostrarUnico(cmbCondicao,
                     gfPegarCampoPorID(condicao, QStringLiteral("CondicaoPagamento"), QStringLiteral("Descricao")),
                     condicao);
        escolherId(previa_.cabecalho().condicaoPagamentoId, condicao);
    }
}

void frmOrcam::localizarCpfCnpj()
{
    // The two checks run in this order so that the numeric one gets a box that has already passed
    // as filled in.
    if (!gfConsistirCampoObrigatorio(txtCpfCnpj, lblCpfCnpj, 2)) return;
    if (!gfConsistirCampoNumerico(txtCpfCnpj, lblCpfCnpj, 2)) return;
    // The person classes the lookup may return depend on the mode: one class for a purchase, six
    // for the others. localizarCodigo uses the same two lists, so a change belongs in both.
    const QString classes = previa_.modo.compra() ? QStringLiteral("4") : QStringLiteral("1,2,3,9,10,11");
    // The lookup answers in the list's tag: 0 when it found no one.
    const bool achou =
        gfLocalizarPessoaCpfCnpj(txtCpfCnpj->text().trimmed(), txtCpfCnpj, lblCpfCnpj, cmbCliente, classes);
    escolherId(previa_.cliente.pessoaId, ui::tagCampo(cmbCliente));
    if (!achou) return;
    mostrarEnderecoCliente();
}

void frmOrcam::localizarCodigo()
{
    if (!gfConsistirCampoObrigatorio(txtCodigo, lblCodigo, giNivelExperiencia)) return;
    const QString classes = previa_.modo.compra() ? QStringLiteral("4") : QStringLiteral("1,2,3,9,10,11");
    const bool achou = gfLocalizarClienteCodigo(txtCodigo->text().trimmed(), txtCodigo, lblCodigo, cmbCliente, classes);
    // As in the lookup by CPF/CNPJ, the id is stored before achou is tested, so a code that is not
    // found also clears the client chosen earlier.
    escolherId(previa_.cliente.pessoaId, ui::tagCampo(cmbCliente));
    if (!achou) return;
    mostrarEnderecoCliente();
}

// The three steps depend on their order: the list shows the district, escolherId records its id
// and refreshes the tag, and preencherDadosBairro then works from that tag. An id of 0 leaves the
// list empty.
void frmOrcam::mostrarBairro(long plBairroId, const QString& psBairro)
{
    mostrarUnico(cmbBairro, psBairro, plBairroId);
    escolherId(previa_.cabecalho().endereco.bairroId, plBairroId);
    preencherDadosBairro();
}

void frmOrcam::preencherDadosBairro()
{
    // The shared routine reads the district from its tag and answers the state in panUF's.
    gfPreencherDadosBairro(cmbBairro, panCidade, panUF);
    // The state id is copied straight into the draft; panUF's tag already holds it, so there is
    // nothing left to show.
    previa_.cabecalho().endereco.estadoId = ui::tagCampo(panUF);
}

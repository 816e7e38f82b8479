/*
 * Drives the manager's windows for cancelling an invoice, voiding a number range and setting the
 * NF-e parameters, against the loopback authority and the test database. A test scripts a modal
 * handler and then clicks the manager's button; the handler runs inside that click, fills the
 * window, scripts the messages it expects and closes with "Sair". The cancellation helper copies
 * what must outlast the window into the fixture, and the rest is checked in the tables, the
 * registry and the authority's request list. Handlers capture locals by reference, which holds
 * because the click ends before those locals do.
 */
#include "common/email.h"
#include "common/globais.h"
#include "nfe_gerenciador/telas/frmNFeCancelarNFe.h"
#include "nfe_gerenciador/telas/frmNFeInutilizarNFe.h"
#include "nfe_gerenciador/telas/frmNFeParamNFe.h"
#include "nfe_gerenciador/telas/registro_eventos_nfe.h"
#include "nfe_gerenciador/telas/tests/apoio_telas_nfe.h"
#include "platform/arquivos/caminhos.h"
#include "platform/arquivos/texto_ansi.h"
#include "platform/nfe/servico/configuracao.h"
#include "platform/registro/registro.h"
#include "platform/ui/abas.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grade.h"
#include "platform/ui/grupos.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teste/tela.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <utility>

using namespace nfegerenciador::teste;

namespace {

// 45 characters, well over the minimum of 15 that the cancellation window asks for, and with an
// accented letter that the authority accepts.
const QString kJustificativa = QStringLiteral("Venda desfeita a pedido do cliente de Goiânia");

// The DANFE tab, the series 20, the regional data and the authority's return format, as
// a clerk fills them; the unit-value decimals as given.
void preencherDanfeSerieEFormatoDeRetorno(frmNFeParamNFe& j, const QString& casasValorUnitario)
{
    j.cmbComboTipoImpressao->definirIndice(0);
    j.cmbDANFEDesconto->definirIndice(1);
    j.cmbDANFECanhoto->definirIndice(0);
    j.txtQuantidadeCasasProduto->setText(QStringLiteral("3"));
    // The one value that varies between callers: 11 is over the limit of 10 decimals and gets
    // refused, 4 is saved.
    j.txtUnitarioCasasProduto->setText(casasValorUnitario);
    j.txtTamanhoFonteDA->setText(QStringLiteral("8"));
    // The series are loaded when the list opens, so the signal is emitted by hand before the
    // search below.
    emit j.cmbSerie->abrindoLista();
    // Chooses by the item's data, not by its position. If no item carried 20 the combo would keep
    // its choice, and the SerieNFID read back after the save would show it.
    for (int i = 0; i < j.cmbSerie->quantidade(); ++i)
        if (j.cmbSerie->dadoItem(i) == 20) j.cmbSerie->definirIndice(i);
    j.cmbFusoHorario->definirIndice(1);
    j.txtDataHorVeraoInicio->definirTexto(QStringLiteral("03/11/2024"));
    j.txtDataHorVeraoFinal->definirTexto(QStringLiteral("16/02/2025"));
    // The same value in all six boxes; the parameters test reads one of them back from Estado as
    // 15.
    for (QLineEdit* c : {j.txtRetData, j.txtQtdeData, j.txtRetHora, j.txtQtdeHora, j.txtRetProt, j.txtQtdeProt})
        c->setText(QStringLiteral("15"));
}

// Fixture for the event and parameter windows. The cancellation tests work on transaction 300, and
// resultado and gravarHabilitado carry what the window showed out to the test after it has closed.
class EventosTelas : public TesteTelasNFe {
protected:
    void SetUp() override
    {
        TesteTelasNFe::SetUp();
        // The manager opens these windows by name, as in the program.
        gfRegistrarJanelasEventosNFe();
        // Points the event and voiding services at the loopback authority, so that the windows'
        // own calls end up in the request list the tests count.
        registro::Registro r;
        r.gravar(QStringLiteral("nfe"), QStringLiteral("NfeRecepcaoEvento"),
                 ambiente->autoridade().endereco(sefaz::Operacao::RecepcaoEvento));
        r.gravar(QStringLiteral("nfe"), QStringLiteral("NfeInutilizacao"),
                 ambiente->autoridade().endereco(sefaz::Operacao::Inutilizacao));
        // The reason with id 90 belongs to unit 7. The tests look for this id in MotivoID after a
        // cancellation.
        executar(QStringLiteral("INSERT INTO MotivoAcerto (MotivoAcertoID, Descricao, UnidadeOperacionalID) VALUES "
                                "(90, 'Desistência do comprador', 7)"));
    }
    // An authorised sale as the consultation leaves it; its key.
    QString autorizada(long transacao, long numero)
    {
        // Status 19 is the one an authorised invoice holds, and the one the refused cancellations
        // must leave untouched.
        const QString chave = venda(transacao, numero, 19);
        // Nine fixed digits and the number padded to six give the 15 digits the window is checked
        // for: 61 becomes 135240000000061.
        const QString protocolo = QStringLiteral("135240000%1").arg(numero, 6, 10, QLatin1Char('0'));
        executar(QStringLiteral("UPDATE NotaFiscal SET ChaveSefaz = ?, DataAutorizacao = ? WHERE TransacaoID = ?"),
                 {protocolo, gdtDataTrabalho, qlonglong(transacao)});
        // The authority gets the same key and protocol as the row. A cancellation quotes both, so
        // the two sides have to agree.
        ambiente->autoridade().registrarAutorizada(chave, protocolo);
        return chave;
    }
    // Puts the current user in a group that may open screen 123 but not write there
    // (GravacaoExclusao 0). The global is switched last, once the group and its rights exist.
    void somenteLeitura()
    {
        executar(QStringLiteral("INSERT INTO GrupoUsuario (GrupoUsuarioID, Descricao) VALUES (5, 'Consulta')"));
        executar(QStringLiteral(
            "INSERT INTO Tela_GrupoUsuario (TelaID, GrupoUsuarioID, GravacaoExclusao) VALUES (123, 5, 0)"));
        glGrupoUsuarioID = 5;
    }
    // Drives the cancellation window opened by the manager's "Cancelar".
    void cancelar(const QString& chave, std::function<void()> depoisDeGravar)
    {
        // The handler is only scripted here and runs when "Cancelar" is clicked at the end of this
        // helper, while chave and depoisDeGravar are still alive for its references.
        roteiro().esperarModal(
            [&](QDialog& d) {
                auto& j = static_cast<frmNFeCancelarNFe&>(d);
                j.ativar();
                EXPECT_EQ(j.Num_idnota->text(), chave);
                EXPECT_EQ(j.Num_protocolo->text().size(), 15);
                EXPECT_EQ(j.panCliente->text(), QStringLiteral("COMÉRCIO GOIÂNIA LTDA"));
                // Adds the reason straight to the combo, so this path does not depend on how the
                // list is loaded; the test with the reason list covers that.
                j.cmbMotivo->adicionarItem(QStringLiteral("Desistência do comprador"), 90);
                j.cmbMotivo->definirIndice(0);
                j.Motivo->setText(kJustificativa);
                // Has to be scripted before "Gravar" is clicked, since the question comes up
                // inside that click.
                roteiro().esperarMensagemContendo(QStringLiteral("Deseja realmente cancelar esta nota fiscal?"),
                                                  ui::Resposta::Sim);
                // Despite its name it runs before the click: it scripts the message that will
                // follow the question, such as the refusal for a group without rights. An empty
                // function means that no further message is expected.
                if (depoisDeGravar) depoisDeGravar();
                j.btnGravar->click();
                // Copied before "Sair", because the test looks at them after the window has
                // closed.
                resultado = j.status->text();
                gravarHabilitado = j.btnGravar->isEnabled();
                j.btnSair->click();
                return 0;
            },
            QStringLiteral("frmNFeCancelarNFe"));
        frmNFeGerenciador& g = gerenciador();
        // The transaction is fixed, so the test must have created sale 300 with autorizada()
        // beforehand.
        marcar(g, 300);
        g.btnCancelar->click();
    }

    QString resultado;
    // Starts as true, so the false expected after a successful cancellation can come only from the
    // window.
    bool gravarHabilitado = true;
};

} // namespace

// Success has to show on both sides: status 13 and the reason in the row, and a cancellation
// protocol equal to the one the authority holds for this key.
TEST_F(EventosTelas, CancelarDoGerenciadorCancelaNaAutoridadeELocalmente)
{
    const QString chave = autorizada(300, 61);
    cancelar(chave, {});
    EXPECT_EQ(resultado, QStringLiteral("Evento registrado e vinculado a NF-e\nCancelamento de NF-e homologado"));
    EXPECT_FALSE(gravarHabilitado);
    EXPECT_EQ(situacaoNota(300), QStringLiteral("13"));
    EXPECT_EQ(texto(QStringLiteral("SELECT ProtocoloCancelamento FROM NotaFiscal WHERE TransacaoID = 300")),
              ambiente->autoridade().protocoloCancelamento(chave));
    EXPECT_EQ(numero(QStringLiteral("SELECT MotivoID FROM NotaFiscal WHERE TransacaoID = 300")), 90);
}

// The right to write is refused after the clerk has answered "Sim", so both messages are scripted,
// in that order. The invoice must stay at 19 and the button enabled.
TEST_F(EventosTelas, GrupoSemDireitoDeGravarNaoCancela)
{
    const QString chave = autorizada(300, 62);
    somenteLeitura();
    // Counted before the attempt and compared after it: an equal count proves that nothing was
    // sent to the authority.
    const int antes = int(ambiente->autoridade().pedidos().size());
    cancelar(chave, [this] {
        roteiro().esperarMensagem(QStringLiteral("Gravação de Registros não permitida para este Grupo de Usuários"));
    });
    EXPECT_TRUE(gravarHabilitado);
    EXPECT_EQ(situacaoNota(300), QStringLiteral("19"));
    EXPECT_EQ(int(ambiente->autoridade().pedidos().size()), antes);
}

// The reason list as the clerk opens it, filled from the registered reasons. A
// justification too short once its blanks are collapsed is refused and "Sair" then only
// closes the window: the program goes on, and the NF-e is cancelled on the next try with
// the reason chosen from the list.
TEST_F(EventosTelas, CancelarComMotivoDaListaDepoisDeUmaRecusa)
{
    const QString chave = autorizada(300, 63);
    const int antes = int(ambiente->autoridade().pedidos().size());
    // One whole visit to the window: open, choose the reason, write the justification, try to save
    // and leave. confirmar tells which message "Gravar" should bring, the question or the refusal
    // for length.
    const auto abrir = [this](const QString& justificativa, bool confirmar) {
        roteiro().esperarModal(
            [&, justificativa, confirmar](QDialog& d) {
                auto& j = static_cast<frmNFeCancelarNFe&>(d);
                j.ativar();
                // Opening the list loads the reasons from the table; it is closed at once so that
                // the handler can go on.
                j.cmbMotivo->showPopup();
                j.cmbMotivo->hidePopup();
                // Stays -1 when the reason is not in the list, which the check after the loop
                // reports.
                int indice = -1;
                for (int i = 0; i < j.cmbMotivo->quantidade(); ++i)
                    if (j.cmbMotivo->textoItem(i) == QStringLiteral("Desistência do comprador")) indice = i;
                EXPECT_GE(indice, 0);
                j.cmbMotivo->definirIndice(indice);
                // Choosing an item leaves the reason's id in the tag, and the same 90 is expected
                // in MotivoID after the cancellation.
                EXPECT_EQ(j.cmbMotivo->tag().toLongLong(), 90);
                j.Motivo->setText(justificativa);
                if (confirmar)
                    roteiro().esperarMensagemContendo(QStringLiteral("Deseja realmente cancelar esta nota fiscal?"),
                                                      ui::Resposta::Sim);
                else
                    roteiro().esperarMensagem(QStringLiteral("Motivo deve ter no minimo 15 caracteres"));
                j.btnGravar->click();
                resultado = j.status->text();
                j.btnSair->click();
                return 0;
            },
            QStringLiteral("frmNFeCancelarNFe"));
        frmNFeGerenciador& g = gerenciador();
        marcar(g, 300);
        g.btnCancelar->click();
    };
    // Fifteen characters as typed, but 13 once each double blank counts as one (4 + 1 + 2 + 1 +
    // 5), so it falls below the minimum of 15.
    abrir(QStringLiteral("Erro  de  valor"), false);
    EXPECT_EQ(situacaoNota(300), QStringLiteral("19"));
    EXPECT_EQ(int(ambiente->autoridade().pedidos().size()), antes);

    // The same invoice again, through a newly opened window: the refusal must have left nothing
    // that stands in the way of a valid cancellation.
    abrir(kJustificativa, true);
    EXPECT_EQ(resultado, QStringLiteral("Evento registrado e vinculado a NF-e\nCancelamento de NF-e homologado"));
    EXPECT_EQ(situacaoNota(300), QStringLiteral("13"));
    EXPECT_EQ(numero(QStringLiteral("SELECT MotivoID FROM NotaFiscal WHERE TransacaoID = 300")), 90);
    EXPECT_EQ(texto(QStringLiteral("SELECT ProtocoloCancelamento FROM NotaFiscal WHERE TransacaoID = 300")),
              ambiente->autoridade().protocoloCancelamento(chave));
}

// A character the authority does not accept is told by the window's checks, before the
// question; nothing is sent and the invoice row keeps its reason.
TEST_F(EventosTelas, CancelarComCaractereQueASefazNaoAceitaAvisaAntesDaPergunta)
{
    autorizada(300, 64);
    const int antes = int(ambiente->autoridade().pedidos().size());
    roteiro().esperarModal(
        [&](QDialog& d) {
            auto& j = static_cast<frmNFeCancelarNFe&>(d);
            j.ativar();
            j.cmbMotivo->adicionarItem(QStringLiteral("Desistência do comprador"), 90);
            j.cmbMotivo->definirIndice(0);
            // As long as the accepted justification, so the length check passes and the bullet
            // alone is what stops the save.
            j.Motivo->setText(QStringLiteral("Venda desfeita • pedido do cliente de Goiânia"));
            // No question is scripted: the warning has to be the first thing that "Gravar" brings.
            roteiro().esperarMensagem(
                QStringLiteral("O texto tem o caractere \"•\", que a Sefaz não aceita: troque-o e envie de novo."));
            j.btnGravar->click();
            // Still enabled, so the clerk can replace the character and try again in the same
            // window.
            EXPECT_TRUE(j.btnGravar->isEnabled());
            j.btnSair->click();
            return 0;
        },
        QStringLiteral("frmNFeCancelarNFe"));
    frmNFeGerenciador& g = gerenciador();
    marcar(g, 300);
    g.btnCancelar->click();
    EXPECT_EQ(situacaoNota(300), QStringLiteral("19"));
    EXPECT_EQ(int(ambiente->autoridade().pedidos().size()), antes);
    // Reason 90 was chosen in the window, yet the row must not have it. COALESCE turns a missing
    // reason into 0, so the comparison has a number to work with.
    EXPECT_EQ(numero(QStringLiteral("SELECT COALESCE(MotivoID, 0) FROM NotaFiscal WHERE TransacaoID = 300")), 0);
}

// Voids a range that no sale of this test uses and expects the answer in the open window, then one
// stored record.
TEST_F(EventosTelas, InutilizarDoGerenciadorGravaEListaAFaixa)
{
    roteiro().esperarModal(
        [&](QDialog& d) {
            auto& j = static_cast<frmNFeInutilizarNFe&>(d);
            j.ativar();
            EXPECT_EQ(j.panSerie->text(), QStringLiteral("1"));
            // The year is shown with two digits and follows the working date, not a fixed value.
            EXPECT_EQ(j.ano->text(), gdtDataTrabalho.toString(QStringLiteral("yy")));
            j.sq_inicio->setText(QStringLiteral("70"));
            j.sq_fim->setText(QStringLiteral("72"));
            j.Motivo->setText(kJustificativa);
            roteiro().esperarMensagem(QStringLiteral("Confirma a inutiização da númeração ?"), ui::Resposta::Sim);
            j.btnGravar->click();
            // 102 is the authority's code for a voided range. Just the start is compared, as the
            // text after the code is not the point here.
            EXPECT_TRUE(j.status->text().startsWith(QLatin1String("102"))) << j.status->text().toStdString();
            EXPECT_FALSE(j.btnGravar->isEnabled());
            EXPECT_EQ(j.grdLista->linhas(), 2);
            j.btnSair->click();
            return 0;
        },
        QStringLiteral("frmNFeInutilizarNFe"));
    gerenciador().btnInutilizar->click();
    // Three numbers, 70 to 72, make a single record with its two ends, not one record for each
    // number.
    EXPECT_EQ(texto(QStringLiteral("SELECT NumeroInicial || '-' || NumeroFinal FROM NotaFiscalInutilizada")),
              QStringLiteral("70-72"));
}

// Goes through two refusals before the good save, all in one window: too many decimals, then a
// series outside the contingency range. After that it checks that tables, folders and registry
// agree on what was saved.
TEST_F(EventosTelas, ParametrosRecusamValoresRuinsEGravamAsQuatroTabelasPastasESenhasSeladas)
{
    roteiro().esperarModal(
        [&](QDialog& d) {
            auto& j = static_cast<frmNFeParamNFe&>(d);
            j.ativar();
            EXPECT_EQ(j.txtSenha->echoMode(), QLineEdit::Password);
            EXPECT_EQ(j.txtProxySenha->echoMode(), QLineEdit::Password);
            // The option's position is not the stored value: position 0 is saved as environment 2,
            // and emission index 0 below as type 1, as the check after the window shows.
            j.optAmbiente->marcar(0);
            j.cmbTipoEmissao->definirIndice(0);
            // The emission type refills the addresses from the address file (none here): type them after it.
            const auto enderecos = [&j] {
                // Numbers the addresses 1 to 6 in the order of the list, so a value read back
                // tells which box it came from.
                int n = 0;
                for (QLineEdit* c : {j.txtNFeStatusServico, j.txtNFeRecepcao, j.txtNFeRetRecepcao, j.txtNFeInutilizacao,
                                     j.txtNFeConsultaProtocolo, j.txtNfeRecepcaoEvento})
                    c->setText(QStringLiteral("https://homologacao.nfe.fazenda.sp.gov.br/ws/%1.asmx").arg(++n));
            };
            enderecos();
            // Clicked rather than set, so that whatever hangs on the click runs too; the test
            // first looks at the state because a click on a ticked box would clear it.
            if (!j.chkEmailAutomatico->isChecked()) j.chkEmailAutomatico->click();
            j.optPadraoDLL->setChecked(true);
            j.txtEmailOrigem->setText(QStringLiteral("nfe@goiania.com.br"));
            j.txtSMTPServer->setText(QStringLiteral("smtp.goiania.com.br"));
            j.txtServidorPorta->setText(QStringLiteral("587"));
            j.txtNomeUsuario->setText(QStringLiteral("nfe@goiania.com.br"));
            // This password and the proxy's share the beginning "senha-d", which lets one search
            // in the stored columns cover both.
            j.txtSenha->setText(QStringLiteral("senha-da-caixa"));
            j.txtProxyServidor->setText(QStringLiteral("proxy.goiania.com.br"));
            j.txtProxyPorta->setText(QStringLiteral("3128"));
            j.txtProxySenha->setText(QStringLiteral("senha-do-proxy"));
            preencherDanfeSerieEFormatoDeRetorno(j, QStringLiteral("11"));

            j.btnGravar->click(); // 11 unit-value decimals: refused before the question
            // This refusal appears in the footer of the main window and not as a message, so
            // nothing was scripted for it. The text begins with a blank.
            EXPECT_EQ(janela.rodape, QStringLiteral(" Valor unitário não pode ter mais de 10 casas decimais."));
            j.txtUnitarioCasasProduto->setText(QStringLiteral("4"));
            // The series is still 20, outside 900 to 999, so the save must be refused.
            j.cmbTipoEmissao->definirIndice(2); // SCAN needs the series 900
            // Changing the emission type has emptied the addresses again, so they are typed anew
            // after each change.
            enderecos();
            // Date and time of the contingency are filled in so that the series is what remains to
            // be refused.
            j.txtDataContigencia->definirTexto(gdtDataTrabalho.toString(QStringLiteral("dd/MM/yyyy")));
            j.txtHoraContigencia->definirTexto(QStringLiteral("08:30"));
            roteiro().esperarMensagem(
                QStringLiteral("Para o ambiente em contigência nacional a serie de ser entre 900 a 999"));
            j.btnGravar->click();
            // Back to normal emission, where series 20 is accepted and the question finally comes.
            j.cmbTipoEmissao->definirIndice(0);
            enderecos();
            roteiro().esperarMensagem(QStringLiteral("Confirma a gravação do registro ?"), ui::Resposta::Sim);
            j.btnGravar->click();
            EXPECT_EQ(janela.rodape, QStringLiteral(" Gravação efetuada com êxito."));
            j.btnSair->click();
            return 0;
        },
        QStringLiteral("frmNFeParamNFe"));
    gerenciador().btnConfigurar->click();

    // Reads several fields in one comparison: environment 2, emission 1, series 20, the proxy
    // port, and in NFeCancelamento the sixth address, typed in the event reception box.
    EXPECT_EQ(texto(QStringLiteral(
                  "SELECT Ambiente || '/' || TipoEmissao || '/' || SerieNFID || '/' || NFeCancelamento || '/' || "
                  "EmailProxyPorta FROM ConfiguracaoNFe WHERE UnidadeOperacionalID = 7")),
              QStringLiteral("2/1/20/https://homologacao.nfe.fazenda.sp.gov.br/ws/6.asmx/3128"));
    // Both passwords must be stored, yet not in readable form: the column is filled but does not
    // hold their common beginning.
    for (const char* coluna : {"EmailSenhaUsuario", "EmailProxySenha"}) {
        const QString guardada = texto(
            QStringLiteral("SELECT %1 FROM ConfiguracaoNFe WHERE UnidadeOperacionalID = 7").arg(QLatin1String(coluna)));
        EXPECT_FALSE(guardada.isEmpty()) << coluna;
        EXPECT_FALSE(guardada.contains(QLatin1String("senha-d"))) << coluna;
    }
    // The mailbox password is also looked for in the unit's own record, where it must not be
    // readable either.
    EXPECT_FALSE(texto(QStringLiteral("SELECT NFeSenha FROM Pessoa WHERE PessoaID = 7"))
                     .contains(QLatin1String("senha-da-caixa")));
    // 3 is the quantity's decimals and 4 the corrected unit value; the refused 11 must not have
    // been written.
    EXPECT_EQ(texto(QStringLiteral("SELECT QuantidadeCasasProdutos || '/' || QuantidadeCasasValorUnitario FROM "
                                   "Configuracao WHERE ClienteID = 7")),
              QStringLiteral("3/4"));
    EXPECT_EQ(numero(QStringLiteral("SELECT RetProtQtDig FROM Estado WHERE EstadoID = 1")), 15);
    for (const char* p : {"nfe/arquivos/assinado/cancelamento", "nfe/arquivos/assinado/inutilizacao",
                          "nfe/lotes/transmitidos", "nfe/retornos", "nfe/schemas", "nfe/arquivos/DownloadNFe"})
        EXPECT_TRUE(QDir(arquivos::juntarCaminho(arquivos::pastaPrograma(), QLatin1String(p))).exists()) << p;
    registro::Registro r;
    // No value at all is expected under these names, which is stricter than an empty one: the
    // passwords do not go to the registry.
    EXPECT_FALSE(r.ler(QStringLiteral("nfe\\Proxy"), QStringLiteral("Senha")).has_value());
    EXPECT_FALSE(r.ler(QStringLiteral("nfe\\eMail"), QStringLiteral("Senha")).has_value());
    EXPECT_EQ(r.ler(QStringLiteral("nfe"), QStringLiteral("Ambiente")).value_or(QString()), QStringLiteral("2"));
    // The stored form can be opened again: the password asked for by the unit's CNPJ comes back as
    // it was typed.
    EXPECT_EQ(sefaz::senhaProxy(QStringLiteral("11222333000181")), QStringLiteral("senha-do-proxy"));
}

// An environment that leaves every address empty says why on the web-services tab, and
// the screen points to where the unit's NF-e is switched on.
TEST_F(EventosTelas, ParametrosDizemPorQueOsEnderecosFicaramEmBranco)
{
    roteiro().esperarModal(
        [&](QDialog& d) {
            auto& j = static_cast<frmNFeParamNFe&>(d);
            j.ativar();
            EXPECT_EQ(j.lblChaveNFe->text(), QStringLiteral("A emissão de NF-e da unidade é ligada em Ferramentas › "
                                                            "Configurações › Layout de Nota Fiscal › Detalhes."));
            // The program folder has no production address for the unit's state.
            static_cast<QAbstractButton*>(j.optAmbiente->opcao(1))->click();
            // Read after the click on the production option, which makes the window look up the
            // addresses again.
            EXPECT_TRUE(j.txtNFeStatusServico->text().isEmpty());
            // isHidden looks at the label's own state. isVisible would also be false when the
            // label merely sits on a tab that is not in front.
            EXPECT_FALSE(j.lblAvisoEnderecos->isHidden());
            EXPECT_TRUE(j.lblAvisoEnderecos->text().contains(QStringLiteral("vtl_ws310.prn não traz os endereços de "
                                                                            "Produção para ")))
                << j.lblAvisoEnderecos->text().toStdString();
            // Without the unit's business address the state is unknown.
            executar(QStringLiteral("DELETE FROM PessoaEndereco WHERE PessoaID = 7"));
            // The unit's address was deleted with the window already open. Going back to the first
            // option triggers a new lookup, which now finds no state and gives the other
            // explanation.
            static_cast<QAbstractButton*>(j.optAmbiente->opcao(0))->click();
            EXPECT_EQ(j.lblAvisoEnderecos->text(),
                      QStringLiteral("Os endereços dos web services ficaram em branco: a unidade não tem endereço "
                                     "Comercial com cidade e estado no seu cadastro, e é o estado que escolhe os "
                                     "endereços."));
            j.btnSair->click();
            return 0;
        },
        QStringLiteral("frmNFeParamNFe"));
    gerenciador().btnConfigurar->click();
}

// The settings store holds the unit last saved, maybe in another state: a unit opened for
// the first time takes from it the environment and the certificate, and the addresses of
// its own state from the address file, not those of the store's authority.
TEST_F(EventosTelas, ParametrosNovosDaUnidadeComOsEnderecosDoSeuEstado)
{
    // The state is read from the table and used for both the file and the expected addresses, so
    // the test does not rest on one particular state.
    const QString uf = texto(QStringLiteral("SELECT UF FROM Estado WHERE EstadoID = 1"));
    const QString base = QStringLiteral("https://homologacao.nfe.") + uf.toLower() + QStringLiteral(".gov.br/ws/");
    // Lays out the address file as the window reads it: a line for the environment, the state in
    // brackets, "name = address" lines, and a closing line.
    QString arquivo = QStringLiteral("#HOMOLOGAÇÃO\r\n(") + uf + QStringLiteral(")\r\n");
    // Just three services are listed, so that a service missing from the file can be checked as
    // well.
    for (const char* nome : {"NfeStatusServico", "NFeAutorizacao", "RecepcaoEvento"})
        arquivo += QLatin1String(nome) + QStringLiteral(" = ") + base + QLatin1String(nome) + QStringLiteral("\r\n");
    arquivo += QStringLiteral("#FIM\r\n");
    ASSERT_TRUE(
        arquivos::gravarArquivoAnsi(arquivos::juntarCaminho(arquivos::pastaPrograma(), QStringLiteral("vtl_ws310.prn")),
                                    arquivo));
    // Without this row the unit counts as one opened for the first time.
    executar(QStringLiteral("DELETE FROM ConfiguracaoNFe WHERE UnidadeOperacionalID = 7"));
    registro::Registro r;
    const QString certificado = r.ler(QStringLiteral("nfe"), QStringLiteral("NoSerieCertificado")).value_or(QString());
    // A precondition: the store must already hold an address of its own, otherwise the test could
    // not tell it apart from the one in the file.
    ASSERT_FALSE(r.ler(QStringLiteral("nfe"), QStringLiteral("NFeAutorizacao")).value_or(QString()).isEmpty());
    roteiro().esperarModal(
        [&](QDialog& d) {
            auto& j = static_cast<frmNFeParamNFe&>(d);
            j.ativar();
            EXPECT_TRUE(j.optAmbiente->marcado(0));
            EXPECT_EQ(j.txtNumeroCertificado->text(), certificado);
            // The expected addresses are those written to the file above, even though the store
            // has its own for NFeAutorizacao.
            EXPECT_EQ(j.txtNFeStatusServico->text(), base + QStringLiteral("NfeStatusServico"));
            EXPECT_EQ(j.txtNfeAutorizacao->text(), base + QStringLiteral("NFeAutorizacao"));
            EXPECT_EQ(j.txtNfeRecepcaoEvento->text(), base + QStringLiteral("RecepcaoEvento"));
            // Not in the file, so it stays blank instead of being filled from some other source.
            EXPECT_TRUE(j.txtNfeRetAutorizacao->text().isEmpty());
            j.btnSair->click();
            return 0;
        },
        QStringLiteral("frmNFeParamNFe"));
    gerenciador().btnConfigurar->click();
    // The window was left with "Sair" and without a save: opening it is enough to create the
    // unit's row, and it must create just one.
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM ConfiguracaoNFe WHERE UnidadeOperacionalID = 7")), 1);
}

// A unit opened for the first time with its settings taken from the store, and the automatic
// mail off: the mail boxes show the unit's NF-e mailbox, and the first save keeps it.
TEST_F(EventosTelas, ParametrosImportadosGuardamACaixaPostalDaUnidade)
{
    executar(QStringLiteral("DELETE FROM ConfiguracaoNFe WHERE UnidadeOperacionalID = 7"));
    // Automatic mail is off while the mailbox's user and its authentication are kept, so a save
    // that cleared the mail fields along with the switch would be noticed.
    executar(QStringLiteral("UPDATE Pessoa SET EmailNFeAutomatico = 0, NFeUsuarioAutenticacao = 'nfe@goiania.com.br', "
                            "NFeServidorAutenticacao = 1 WHERE PessoaID = 7"));
    roteiro().esperarModal(
        [&](QDialog& d) {
            auto& j = static_cast<frmNFeParamNFe&>(d);
            j.ativar();
            EXPECT_FALSE(j.chkEmailAutomatico->isChecked());
            // The mail boxes are filled although the automatic mail is off, and the save below
            // must write back what they show.
            EXPECT_EQ(j.txtSMTPServer->text(), QStringLiteral("smtp.goiania.com.br"));
            EXPECT_EQ(j.txtEmailOrigem->text(), QStringLiteral("nfe@goiania.com.br"));
            EXPECT_EQ(j.txtSenha->text(), QStringLiteral("senha-da-caixa"));
            int n = 0;
            // The six addresses are typed in by hand, so the save does not depend on an address
            // file.
            for (QLineEdit* c : {j.txtNFeStatusServico, j.txtNFeRecepcao, j.txtNFeRetRecepcao, j.txtNFeInutilizacao,
                                 j.txtNFeConsultaProtocolo, j.txtNfeRecepcaoEvento})
                c->setText(QStringLiteral("https://homologacao.nfe.fazenda.sp.gov.br/ws/%1.asmx").arg(++n));
            preencherDanfeSerieEFormatoDeRetorno(j, QStringLiteral("4"));
            roteiro().esperarMensagem(QStringLiteral("Confirma a gravação do registro ?"), ui::Resposta::Sim);
            j.btnGravar->click();
            EXPECT_EQ(janela.rodape, QStringLiteral(" Gravação efetuada com êxito."));
            j.btnSair->click();
            return 0;
        },
        QStringLiteral("frmNFeParamNFe"));
    gerenciador().btnConfigurar->click();

    // The switch stays at 0 while server, sender, port 587, user and authentication are all still
    // in the unit's record.
    EXPECT_EQ(texto(QStringLiteral("SELECT EmailNFeAutomatico || '/' || NFeSMTP || '/' || NFeEmail || '/' || "
                                   "NFePortaSMTP || '/' || NFeUsuarioAutenticacao || '/' || NFeServidorAutenticacao "
                                   "FROM Pessoa WHERE PessoaID = 7")),
              QStringLiteral("0/smtp.goiania.com.br/nfe@goiania.com.br/587/nfe@goiania.com.br/1"));
    DadosEmail conta;
    // Reads the account the way the mailing code gets it. Fatal, because the password compared
    // next comes from the structure it fills.
    ASSERT_TRUE(gfPegarDadosEmailNFe(conta));
    EXPECT_EQ(conta.senha, QStringLiteral("senha-da-caixa"));
}

// A double click on a row of the authorised list picks that row, the first one included.
TEST_F(EventosTelas, AutorizadoEscolhidoPelaLinhaClicada)
{
    // Adds two authorised parties, loads each one by a double click on its row, and deletes the
    // last one loaded.
    roteiro().esperarModal(
        [&](QDialog& d) {
            auto& j = static_cast<frmNFeParamNFe&>(d);
            j.ativar();
            for (const auto& [cnpj, nome] : {std::pair{"07452016000184", "Contabilidade Goiânia"},
                                             std::pair{"11222333000181", "Transportes São Paulo"}}) {
                // The type is marked anew for each entry, so the second does not rely on what the
                // first save left in the boxes.
                j.optTipoPessoa->marcar(2);
                j.txtCNPJ->definirTexto(QString::fromLatin1(cnpj));
                j.txtNome->setText(QString::fromUtf8(nome));
                roteiro().esperarMensagem(QStringLiteral("Confirma a gravação ?"), ui::Resposta::Sim);
                j.btnGravarAutorizar->click();
            }
            // Two entries give three rows, since the data sits in rows 1 and 2, below row 0.
            EXPECT_EQ(j.grdAutorizar->linhas(), 3);
            // The handler returns a value, so a fatal assertion cannot be used in it. It closes
            // the window by itself, because the clicks below need both rows.
            if (j.grdAutorizar->linhas() != 3) {
                j.btnSair->click();
                return 0;
            }
            for (const auto& [linha, nome] :
                 {std::pair{1, "CONTABILIDADE GOIÂNIA"}, std::pair{2, "TRANSPORTES SÃO PAULO"}}) {
                // Emptied before each click, so the name found afterwards can come only from the
                // row just clicked.
                j.msLimparAutorizar();
                ui::teste::clicarCelula(j.grdAutorizar, linha, 3, true);
                // The names were typed in mixed case and come back in capitals.
                EXPECT_EQ(j.txtNome->text(), QString::fromUtf8(nome)) << linha;
                EXPECT_TRUE(j.btnExcluirAutorizar->isEnabled()) << linha;
            }
            // Row 2 was loaded last, so the second party is the one deleted.
            roteiro().esperarMensagem(QStringLiteral("Confirma a exclusão ?"), ui::Resposta::Sim);
            j.btnExcluirAutorizar->click();
            j.btnSair->click();
            return 0;
        },
        QStringLiteral("frmNFeParamNFe"));
    gerenciador().btnConfigurar->click();
    // Only the first party's CNPJ is left, which shows that the deletion took the clicked row and
    // not the first one.
    EXPECT_EQ(texto(QStringLiteral("SELECT group_concat(CpfCnpj) FROM ConfiguracaoNFeAutorizar")),
              QStringLiteral("07452016000184"));
}

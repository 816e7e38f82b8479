/*
 * Prints the DANFE of one NF-e and mails the note to its recipient. The note arrives through
 * globals; loading turns them into label texts, and both jobs read those labels back instead of a
 * record, so the labels are the window's working state and must be filled before a button is used.
 * Both jobs find the note's files from the same four texts (access key, issue date, series,
 * number) and stop when the XML is not found. The mail leaves by one of two routes chosen in the
 * registry, and two message lines show how it went.
 */
#include "nfe_gerenciador/telas/frmNFeIDanfe.h"

#include "common/email.h"
#include "common/globais.h"
#include "common/telas/checagens.h"
#include "common/telas/tela.h"
#include "nfe_gerenciador/consulta_nfe.h"
#include "nfe_gerenciador/construtor_nfe.h"
#include "nfe_gerenciador/danfe_nfe.h"
#include "nfe_gerenciador/lista_nfe.h"
#include "platform/db/conexao.h"
#include "platform/nfe/servico/servico.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/tag.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace nfegerenciador;
using namespace nfe::telas;

namespace {

// Blue is used for a sending under way and for the firm's copy on the library route, green for a
// finished delivery; failures take Qt::red.
const QColor kAzul(0, 0, 255);
const QColor kVerde(0, 160, 0);

// Text and colour are set together so that a line left red by one attempt does not keep that
// colour when the next attempt writes to it.
void mensagem(QLabel* linha, const QString& texto, const QColor& cor)
{
    linha->setText(texto);
    ui::definirCorTexto(linha, cor);
}

} // namespace

// Builds the widgets in the order they appear on screen and connects the buttons; no note data is
// read here, that waits for aoCarregar.
frmNFeIDanfe::frmNFeIDanfe(QWidget* pai)
    : JanelaEtapas("frmNFeIDanfe", QStringLiteral("Impressão e Envio por Email da DANFE"), pai)
{
    QVBoxLayout* l = principal();
    fraAmbiente = ui::moldura("fraAmbiente", QStringLiteral("DANFE"), this);
    // montarDados receives the addresses of the member pointers and fills them, so a label that
    // msImprimir or msEnviar reads must stay in this table. The cast is unchecked: it relies on
    // ui::moldura giving the frame a QVBoxLayout, and another layout type would make it undefined
    // behaviour.
    static_cast<QVBoxLayout*>(fraAmbiente->layout())
        ->addLayout(montarDados({{&panTipoTransacao, "panTipoTransacao", "Operação"},
                                 {&panNFeSerie, "panNFeSerie", "Série"},
                                 {&panNFe, "panNFe", "Número da NFe"},
                                 {&lblDataEmissao, "lblDataEmissao", "Emissão"},
                                 {&panCliente, "panCliente", "Destinatário"},
                                 {&lblCNPJ, "lblCNPJ", "CNPJ/CPF"},
                                 {&panTotalTransacao, "panTotalTransacao", "Total"},
                                 {&panChave, "panChave", "Chave de Acesso"},
                                 {&panProtocolo, "panProtocolo", "Protocolo"}},
                                fraAmbiente));
    l->addWidget(fraAmbiente);
    lblEmailDest = ui::rotulo("lblEmailDest", QStringLiteral("E-mail Destinatário/Rementente"), this);
    txtEmailDest = ui::caixa("txtEmailDest", this, 200);
    chkEnviarPDF = ui::marca("chkEnviarPDF", QStringLiteral("Deseja enviar o DANFE em  PDF em anexo."), this);
    panMsg = ui::rotulo("panMsg", QString(), this);
    panMsgA = ui::rotulo("panMsgA", QString(), this);
    for (QWidget* w : std::initializer_list<QWidget*>{lblEmailDest, txtEmailDest, chkEnviarPDF, panMsg, panMsgA})
        l->addWidget(w);
    btnImprimir = ui::botao("btnImprimir", QStringLiteral("Imprimir"), this);
    btnEnviar = ui::botao("btnEnviar", QStringLiteral("Enviar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    l->addLayout(ui::linhaBotoes({btnImprimir, btnEnviar, btnSair}));
    connect(btnImprimir, &QPushButton::clicked, this, &frmNFeIDanfe::msImprimir);
    connect(btnEnviar, &QPushButton::clicked, this, &frmNFeIDanfe::msEnviar);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

// The base class loads first, so the number, customer, protocol and e-mail written here are the
// values that stay. glParametro1 is the transaction id: it fetches the protocol and is bound to
// the query below.
void frmNFeIDanfe::aoCarregar()
{
    JanelaEtapas::aoCarregar();
    panNFe->setText(numeroSeisDigitos(QString::number(glParametro2)));
    ui::definirTag(fraAmbiente, glParametro3);
    panCliente->setText(gsParametro1.toUpper());
    panProtocolo->setText(gfObterDadoNotaFiscal(glParametro1, QStringLiteral("ChaveSefaz")));
    // The recipient's address is that of the person on the transaction. The inner join gives no
    // row when that person is missing; the box is then left as it was, and msEnviar checks it as a
    // required field before sending.
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT Pessoa.PessoaID, Pessoa.Email FROM Transacao INNER JOIN Pessoa ON Transacao.PessoaID = "
                       "Pessoa.PessoaID WHERE Transacao.TransacaoID = ?"),
        {qlonglong(glParametro1)});
    if (!rs.eof()) {
        pessoaId_ = long(rs.campo(QStringLiteral("PessoaID")).toLongLong());
        txtEmailDest->setText(rs.campo(QStringLiteral("Email")).toString());
    }
}

// Asks for confirmation, finds the note's files and prints; the same call then leaves a PDF on
// disk if there was none.
void frmNFeIDanfe::msImprimir()
{
    ui::CursorOcupado cursor;
    if (ui::dialogos().mensagem(QStringLiteral("Confirma a impressão da DANFE ?"), ui::Botoes::SimNao,
                                ui::Icone::Pergunta, gsUsuario)
        != ui::Resposta::Sim)
        return;
    // The texts are passed just as the labels show them, so changing how the date, series or
    // number is displayed also changes what this lookup receives.
    const ArquivosNFe a =
        localizarArquivosNFe(panChave->text(), lblDataEmissao->text(), panNFeSerie->text(), panNFe->text());
    // Without its document the library would ask for any file and write its DANFE under this
    // NF-e's PDF name, which the mail then sends.
    if (a.documento.isEmpty()) {
        ui::dialogos().mensagem(QStringLiteral("Arquivo XML da NFe não foi localizado."), ui::Botoes::Ok,
                                ui::Icone::Critico, gsUsuario);
        return;
    }
    const std::unique_ptr<sefaz::Servico> servico = sefaz::criarServico();
    // The first call gets an empty output name; the second gets the PDF's path and runs only when
    // that file does not exist yet, so a PDF from an earlier printing is kept and not written
    // again.
    servico->NFeDanfe(a.documento, QString(), 3, 0);
    if (!QFileInfo::exists(a.pdf))
        servico->NFeDanfe(a.documento, a.pdf, 2, 0);
}

// Checks the address, the XML and the PDF before asking for confirmation, so the user is not asked
// about a mail that lacks one of them. Returning early at those points leaves the button and the
// message lines untouched.
void frmNFeIDanfe::msEnviar()
{
    std::unique_ptr<sefaz::Servico> servico = sefaz::criarServico();
    ui::CursorOcupado cursor;
    if (!gfConsistirCampoObrigatorio(txtEmailDest, lblEmailDest, giNivelExperiencia))
        return;
    const ArquivosNFe a =
        localizarArquivosNFe(panChave->text(), lblDataEmissao->text(), panNFeSerie->text(), panNFe->text());
    if (a.documento.isEmpty()) {
        ui::dialogos().mensagem(QStringLiteral("Arquivo XML da NFe não foi localizado."), ui::Botoes::Ok,
                                ui::Icone::Critico, gsUsuario);
        return;
    }
    // The PDF is looked for whether or not the box is ticked, but its absence stops the mail only
    // when it was asked for. With the box unticked and no PDF found, the mail goes on and
    // anexosEmail gets an empty path and false.
    const QString pdf = pdfParaEmail(panNFeSerie->text(), panNFe->text());
    if (chkEnviarPDF->isChecked() && pdf.isEmpty()) {
        ui::dialogos().mensagem(QStringLiteral("Arquivo PDF da NFe não foi localizado."), ui::Botoes::Ok,
                                ui::Icone::Critico, gsUsuario);
        return;
    }
    if (ui::dialogos().mensagem(QStringLiteral("Confirma o envio por email da NFe ?"), ui::Botoes::SimNao,
                                ui::Icone::Pergunta, gsUsuario)
        != ui::Resposta::Sim)
        return;
    // The button stays grey while sending. The catch below absorbs a std::exception, so the line
    // that enables it again is also reached after such a failure.
    btnEnviar->setEnabled(false);
    const QString assunto = assuntoEmailNFe(panNFeSerie->text(), panNFe->text());
    const QString corpo = gfMontarCorpoEmailNFe(panNFeSerie->text(), numeroSeisDigitos(panNFe->text()),
                                                panCliente->text().toUpper(), lblCNPJ->text(), panChave->text(),
                                                panProtocolo->text(), nomeEmitente());
    const QString anexos = anexosEmail(a, pdf, chkEnviarPDF->isChecked());
    const QString destinatario = txtEmailDest->text().trimmed();
    mensagem(panMsg, QStringLiteral("Enviando o arquivo XML ao destinatário."), kAzul);
    try {
        // The value "1" sends through the mail account of the current user; another value sends
        // through the NF-e library.
        if (gfLerRegistro(HKEY_CURRENT_USER, QStringLiteral("nfe\\eMail"), QStringLiteral("PadraoEnvio")) == QLatin1String("1")) {
            DadosEmail conta;
            gfPegarDadosEmail(glUsuarioID, false, conta);
            // One call with one result covers this route, so both message lines report the same
            // outcome. The account's numeric flags become booleans here: 0 is off, other values
            // are on.
            if (gfEnviarEmailNFe(conta.servidor, conta.porta, conta.autenticacao != 0, conta.ssl != 0, conta.usuario,
                                 conta.senha, conta.endereco, assunto, destinatario, corpo, anexos)) {
                mensagem(panMsg, QStringLiteral("Arquivo(s) enviado(s) ao destinatário com sucesso."), kVerde);
                mensagem(panMsgA, QStringLiteral("Arquivo(s) enviado(s) com sucesso para a caixa postal da empresa."), kVerde);
            } else {
                mensagem(panMsg, QStringLiteral("Erro ao enviar o Arquivo XML."), Qt::red);
                mensagem(panMsgA, QStringLiteral("Erro ao enviar o Arquivo XML."), Qt::red);
            }
        } else {
            // The library answers with a text, and exactly "OK" means success. The firm's copy is
            // a second, separate sending, tried only after the recipient's mail went out, so a
            // failed copy turns the second line red and leaves the first one green.
            const QString r = servico->EnviaEmail(destinatario, assunto, corpo, anexos);
            panMsgA->clear();
            if (r != QLatin1String("OK")) {
                mensagem(panMsg, QStringLiteral("Erro ao tentar enviar o Arquivo XML."), Qt::red);
                mensagem(panMsgA, QStringLiteral("Erro ao tentar enviar o Arquivo XML."), Qt::red);
            } else {
                mensagem(panMsg, QStringLiteral("Arquivo(s) enviado(s) ao destinatário com sucesso."), kVerde);
                mensagem(panMsgA, QStringLiteral("Enviando o arquivo XML a caixa postal da empresa."), kAzul);
                // The address for the firm's copy is read from the same registry key that holds
                // the choice of route, not from the window.
                const QString copia = gfLerRegistro(HKEY_CURRENT_USER, QStringLiteral("nfe\\eMail"), QStringLiteral("eMail"));
                if (servico->EnviaEmail(copia, assunto, corpo, anexos) == QLatin1String("OK"))
                    mensagem(panMsgA, QStringLiteral("Arquivo(s) enviado(s) com sucesso para a caixa postal da empresa."), kAzul);
                else
                    mensagem(panMsgA,
                             QStringLiteral("Erro ao tentar enviar o Arquivo XML para a caixa postal da empresa."), Qt::red);
            }
        }
    } catch (const std::exception&) {
        // The message lines keep their last text.
    }
    btnEnviar->setEnabled(true);
}

#include "nfe_gerenciador/telas/registro_janelas_nfe.h"

#include "docprint/biblioteca/lumidoc_api.h"
#include "nfe/telas/frmNFeValidar310.h"
#include "nfe_gerenciador/telas/frmNFeConsultarSefaz.h"
#include "nfe_gerenciador/telas/frmNFeConsultarServico.h"
#include "nfe_gerenciador/telas/frmNFeExplorer.h"
#include "nfe_gerenciador/telas/frmNFeGerenciador.h"
#include "nfe_gerenciador/telas/frmNFeIDanfe.h"
#include "nfe_gerenciador/telas/frmNFeTransmitir.h"
#include "nfe_gerenciador/telas/registro_eventos_nfe.h"
#include "platform/email/email.h"
#include "platform/nfe/servico/servico.h"
#include "platform/registro/registro.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/janelas.h"

#include <QFileInfo>

namespace {

// The service's mail goes out as the builder's NF-e mail does: the firm's mailbox
// sends, takes the answers and keeps a copy; only attachments that exist go.
QString enviarEmail(const sefaz::MensagemEmail& m)
{
    email::Servidor s;
    s.endereco = m.servidor.trimmed();
    bool portaOk = false;
    s.porta = m.porta.trimmed().toInt(&portaOk);
    if (!portaOk || s.porta <= 0) return QStringLiteral("Porta SMTP inválida: ") + m.porta;
    s.tls = m.ssl;
    s.autenticar = m.autenticar;
    s.usuario = m.usuario;
    s.senha = m.senha;
    email::Mensagem e;
    e.de = e.remetente = e.responderPara = m.remetente.trimmed();
    e.copia = {m.remetente.trimmed()};
    e.para = email::separarEnderecos(m.destinatario);
    e.assunto = m.assunto;
    e.html = m.corpoHtml;
    for (const QString& a : m.anexos)
        if (QFileInfo(a).isFile()) e.anexos << a;
    const email::Resultado r = email::enviar(s, e);
    return r.enviado ? QString() : r.erro;
}

} // namespace

bool gfImprimirCCeLumidoc(const QString& psEvento, const QString& psPdf, int piModo)
{
    const registro::Registro configuracao;
    lumidoc::Ambiente ambiente;
    ambiente.dialogos = &ui::dialogos();
    ambiente.registro = &configuracao;
    return lumidoc::ImprimeCCe(psEvento, psPdf.isEmpty() ? std::nullopt : std::optional<QString>(psPdf), piModo,
                               ambiente);
}

void gfRegistrarJanelasNFe()
{
    ui::registrarJanela<frmNFeGerenciador>(ui::kTelaPeloNome);
    // The job windows the manager opens modally; they check no screen.
    ui::registrarJanela<frmNFeTransmitir>();
    ui::registrarJanela<frmNFeConsultarSefaz>();
    ui::registrarJanela<frmNFeIDanfe>();
    ui::registrarJanela<frmNFeConsultarServico>();
    ui::registrarJanela<frmNFeExplorer>();
    // The generation run the manager opens for each invoice; it checks no screen.
    ui::registrarJanela<frmNFeValidar310>();
    gfRegistrarJanelasEventosNFe();
    sefaz::definirEnviadorEmail(enviarEmail);
    sefaz::definirImpressoraDanfe([](const QString& documento, const QString& pdf, int modo, bool contingencia) {
        // The library gets this program's seam and settings store, not its own.
        const registro::Registro configuracao;
        lumidoc::Ambiente ambiente;
        ambiente.dialogos = &ui::dialogos();
        ambiente.registro = &configuracao;
        return lumidoc::ImprimeDanfe(documento, pdf.isEmpty() ? std::nullopt : std::optional<QString>(pdf), modo,
                                     contingencia, QString(), ambiente);
    });
    sefaz::definirImpressoraCCe(gfImprimirCCeLumidoc);
}

#include "nfe_gerenciador/telas/registro_janelas_nfe.h"

#include "docprint/biblioteca/lumidoc_api.h"
#include "nfe_gerenciador/telas/frmNFeConsultarSefaz.h"
#include "nfe_gerenciador/telas/frmNFeConsultarServico.h"
#include "nfe_gerenciador/telas/frmNFeExplorer.h"
#include "nfe_gerenciador/telas/frmNFeGerenciador.h"
#include "nfe_gerenciador/telas/frmNFeIDanfe.h"
#include "nfe_gerenciador/telas/frmNFeTransmitir.h"
#include "platform/nfe/servico/servico.h"
#include "platform/registro/registro.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/janelas.h"

void gfRegistrarJanelasNFe()
{
    ui::registrarJanela<frmNFeGerenciador>(ui::kTelaPeloNome);
    // The job windows the manager opens modally; they check no screen.
    ui::registrarJanela<frmNFeTransmitir>();
    ui::registrarJanela<frmNFeConsultarSefaz>();
    ui::registrarJanela<frmNFeIDanfe>();
    ui::registrarJanela<frmNFeConsultarServico>();
    ui::registrarJanela<frmNFeExplorer>();
    sefaz::definirImpressoraDanfe([](const QString& documento, const QString& pdf, int modo, bool contingencia) {
        // The library gets this program's seam and settings store, not its own.
        const registro::Registro configuracao;
        lumidoc::Ambiente ambiente;
        ambiente.dialogos = &ui::dialogos();
        ambiente.registro = &configuracao;
        return lumidoc::ImprimeDanfe(documento, pdf.isEmpty() ? std::nullopt : std::optional<QString>(pdf), modo,
                                     contingencia, QString(), ambiente);
    });
}

#include "nfe_gerenciador/telas/registro_janelas_nfe.h"

#include "docprint/biblioteca/lumidoc_api.h"
#include "platform/nfe/servico/servico.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/janelas.h"

void gfRegistrarJanelasNFe()
{
    sefaz::definirImpressoraDanfe([](const QString& documento, const QString& pdf, int modo, bool contingencia) {
        lumidoc::Ambiente ambiente;
        ambiente.dialogos = &ui::dialogos();
        return lumidoc::ImprimeDanfe(documento, pdf.isEmpty() ? std::nullopt : std::optional<QString>(pdf), modo,
                                     contingencia, QString(), ambiente);
    });
}

#include "collection/telas/registro_janelas_cobranca.h"

#include "collection/telas/frmCarte.h"
#include "collection/telas/frmEBemail.h"
#include "collection/telas/frmEBole.h"
#include "collection/telas/frmDPUni.h"
#include "collection/telas/frmEDupl.h"
#include "collection/telas/frmEnviarEmail.h"
#include "collection/telas/frmRemes.h"
#include "common/telas/abertura.h"
#include "parties/ocorrencias_crm.h"
#include "platform/ui/janelas.h"

void gfRegistrarJanelasCobranca()
{
    ui::registrarJanela<frmCarte>(100);
    ui::registrarJanela<frmEBole>(169);
    ui::registrarJanela<frmRemes>(170);
    ui::registrarJanela<frmEBemail>(189);
    ui::registrarJanela<frmEDupl>(38);
    ui::registrarJanela<frmDPUni>(90);
    ui::registrarJanela<frmEnviarEmail>(ui::kTelaPeloNome);
    // The relationship centre's occurrences go out through the e-mail screen.
    pessoas::gfDefinirEnvioEmailOcorrencia([](const pessoas::EmailOcorrencia& e) {
        comum::abrirModal<frmEBemail>({.glParametro1 = e.pessoaID}, [&e](frmEBemail& f) { f.preencherOcorrencia(e); });
    });
}

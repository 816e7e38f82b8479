#include "pos/telas/registro_janelas_balcao.h"

#include "calc/resultado_impressora.h"
#include "platform/ui/janelas.h"
#include "pos/telas/frmAbert.h"
#include "pos/telas/frmFCaix.h"
#include "pos/telas/frmFeVeR.h"
#include "pos/telas/frmFeVen.h"
#include "pos/telas/frmPAliq.h"
#include "pos/telas/frmRLX.h"
#include "pos/telas/frmRMFD.h"
#include "pos/telas/frmRetornoImpressora.h"
#include "pos/telas/frmNumCa.h"
#include "pos/telas/frmNumCo.h"
#include "pos/telas/frmNumDo.h"
#include "pos/telas/frmVendaConfig.h"
#include "pos/telas/frmVendaRapida.h"
#include "pos/telas/frmVendaReceber.h"
#include "pos/telas/frmVendaRotinas.h"

void gfRegistrarJanelasBalcao()
{
    ui::registrarJanela<frmVendaRapida>(141);
    // The configuration is granted on its own screen, apart from the sale's.
    ui::registrarJanela<frmVendaConfig>(205);
    // Opened by the express sale: they write with its permission.
    ui::registrarJanela<frmVendaReceber>();
    ui::registrarJanela<frmVendaRotinas>();
    ui::registrarJanela<frmNumCa>();
    ui::registrarJanela<frmNumCo>();
    ui::registrarJanela<frmNumDo>();
    // The point of sale; its closing dialogs write with its permission.
    ui::registrarJanela<frmFCaix>(140);
    ui::registrarJanela<frmFeVeR>();
    ui::registrarJanela<frmFeVen>();
    // The fiscal printer's screens check the rows named after them.
    ui::registrarJanela<frmAbert>(ui::kTelaPeloNome);
    ui::registrarJanela<frmPAliq>(ui::kTelaPeloNome);
    ui::registrarJanela<frmRLX>(ui::kTelaPeloNome);
    ui::registrarJanela<frmRMFD>(ui::kTelaPeloNome);
    ui::registrarJanela<frmRetornoImpressora>();
    // The printer's return file is shown inside the program.
    calc::definirAbridorArquivo(gfMostrarArquivoRetornoNoPrograma);
}

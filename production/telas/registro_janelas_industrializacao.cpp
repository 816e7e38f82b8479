#include "production/telas/registro_janelas_industrializacao.h"

#include "platform/ui/janelas.h"
#include "production/telas/frmContrBenef.h"
#include "production/telas/frmContrBenefPesq.h"
#include "production/telas/frmCtrBenefAponta.h"
#include "production/telas/frmCtrBenefCProd.h"
#include "production/telas/frmCtrBenefGerarSaida.h"
#include "production/telas/frmCtrBenefLAponta.h"
#include "production/telas/frmCtrBenefOS.h"
#include "production/telas/frmCtrBenefPesqCP.h"
#include "production/telas/frmCtrBenefPesqEC.h"

void gfRegistrarJanelasIndustrializacao()
{
    ui::registrarJanela<frmContrBenef>(126);
    // The order, the control and the picker have no screen of their own: they write with the hub's
    // permission.
    ui::registrarJanela<frmCtrBenefOS>();
    ui::registrarJanela<frmCtrBenefCProd>();
    ui::registrarJanela<frmCtrBenefAponta>();
    ui::registrarJanela<frmContrBenefPesq>();
    ui::registrarJanela<frmCtrBenefLAponta>();
    ui::registrarJanela<frmCtrBenefGerarSaida>();
    // The stock searches write nothing and no menu opens them.
    ui::registrarJanela<frmCtrBenefPesqCP>();
    ui::registrarJanela<frmCtrBenefPesqEC>();
}

/*
 * Registers eleven window classes through ui::registrarJanela: seven under a screen number, three
 * under ui::kTelaPeloNome and one with no argument.
 */
#include "fiscal/telas/registro_janelas_fiscal.h"

#include "fiscal/telas/frmDIFAL.h"
#include "fiscal/telas/frmDemonstrativoMensal.h"
#include "fiscal/telas/frmFCI.h"
#include "fiscal/telas/frmFCIFicha.h"
#include "fiscal/telas/frmGNFEs.h"
#include "fiscal/telas/frmGNFSE.h"
#include "fiscal/telas/frmGRPS.h"
#include "fiscal/telas/frmRegistroProducao.h"
#include "fiscal/telas/frmSintegra.h"
#include "platform/ui/janelas.h"

void gfRegistrarJanelasFiscal()
{
    // Two screens bear its name (Sintegra 191 and the invoice export 192): the menu's is 191.
    ui::registrarJanela<frmSintegra>(191);
    ui::registrarJanela<frmGNFEs>(ui::kTelaPeloNome);
    ui::registrarJanela<frmGNFSE>(ui::kTelaPeloNome);
    ui::registrarJanela<frmGRPS>(ui::kTelaPeloNome);
    ui::registrarJanela<frmDemonstrativoMensal>(134);
    // The number is what the window's telaAcesso() answers: 200 for this book, 201 for frmApICMS
    // below.
    ui::registrarJanela<frmRegistroProducao>(200);
    ui::registrarJanela<frmApICMS>(201);
    // With no number given, the default of registrarJanela applies.
    ui::registrarJanela<frmDIFAL>();
    ui::registrarJanela<frmFCI>(197);
    ui::registrarJanela<frmFCIPreencher>(198);
    ui::registrarJanela<frmFCIFicha>(199);
}

#include "receivables/telas/registro_janelas_contas.h"

#include "platform/ui/janelas.h"
#include "receivables/telas/frmCBLan.h"
#include "receivables/telas/frmCBLanLote.h"
#include "receivables/telas/frmCFixa.h"
#include "receivables/telas/frmCLBaixados.h"
#include "receivables/telas/frmCLanca.h"
#include "receivables/telas/frmCoLan.h"
#include "receivables/telas/frmComissao.h"
#include "receivables/telas/frmComissaoLancar.h"
#include "receivables/telas/frmComissaoMov.h"
#include "receivables/telas/frmComissaoRec.h"
#include "receivables/telas/frmFaixa.h"
#include "receivables/telas/frmGerenciadorContas.h"
#include "receivables/telas/frmImpPF.h"
#include "receivables/telas/frmLimite.h"
#include "receivables/telas/frmLogFinanceiro.h"
#include "receivables/telas/frmParce.h"
#include "receivables/telas/frmProce.h"
#include "receivables/telas/frmRenegociar.h"
#include "receivables/telas/frmRenegociarConsultar.h"
#include "receivables/telas/frmRenegociarParcela.h"
#include "shell/inicializacao.h"

void gfRegistrarJanelasContas()
{
    // The manager, the entry and the settlement check the screen of their mode
    // (receivables first): 125/162, 36/163, 37/164.
    ui::registrarJanela<frmGerenciadorContas>(125);
    ui::registrarJanela<frmCLanca>(36);
    ui::registrarJanela<frmCBLan>(37);
    // The batch settlement checks the settlement screen of its mode, the renegotiation 161.
    ui::registrarJanela<frmCBLanLote>(37);
    ui::registrarJanela<frmRenegociar>(161);
    ui::registrarJanela<frmCFixa>(ui::kTelaPeloNome);
    ui::registrarJanela<frmLimite>(ui::kTelaPeloNome);
    // Commissions: the manager, its payables and its hand change check their rows by name,
    // and so do the two band tables.
    ui::registrarJanela<frmComissao>(ui::kTelaPeloNome);
    ui::registrarJanela<frmComissaoLancar>(ui::kTelaPeloNome);
    ui::registrarJanela<frmComissaoMov>(ui::kTelaPeloNome);
    ui::registrarJanela<frmFaixa>(ui::kTelaPeloNome);
    ui::registrarJanela<frmImpPF>(ui::kTelaPeloNome);
    // The manager opens the recalculation only for a group that may write on its screen.
    ui::registrarJanela<frmComissaoRec>();
    // Dialogs other windows open modally; they check no screen.
    ui::registrarJanela<frmParce>();
    ui::registrarJanela<frmCoLan>();
    ui::registrarJanela<frmCLBaixados>();
    ui::registrarJanela<frmLogFinanceiro>();
    ui::registrarJanela<frmRenegociarConsultar>();
    ui::registrarJanela<frmRenegociarParcela>();
    // The start-up gate opens it.
    ui::registrarJanela<frmProce>();
    gfDefinirProcessamentoDiario(gfExecutarProcessamentoDiario);
}

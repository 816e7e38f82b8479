#include "treasury/telas/registro_janelas_tesouraria.h"

#include "platform/ui/janelas.h"
#include "receivables/orcamento.h"
#include "receivables/processamento_diario.h"
#include "treasury/baixa_negociados.h"
#include "treasury/orcamento.h"
#include "treasury/telas/cadastros_plano.h"
#include "treasury/telas/frmAplic.h"
#include "treasury/telas/frmAplicPadrao.h"
#include "treasury/telas/frmBanco.h"
#include "treasury/telas/frmCCust.h"
#include "treasury/telas/frmCaixa.h"
#include "treasury/telas/frmChequ.h"
#include "treasury/telas/frmConta.h"
#include "treasury/telas/frmDeRec.h"
#include "treasury/telas/frmDeTit.h"
#include "treasury/telas/frmDevTi.h"
#include "treasury/telas/frmEmprestimo.h"
#include "treasury/telas/frmEmprestimoConsultar.h"
#include "treasury/telas/frmFecLt.h"
#include "treasury/telas/frmOrcamentaria.h"
#include "treasury/telas/frmPCGFi.h"
#include "treasury/telas/frmPCheque.h"
#include "treasury/telas/frmPExtr.h"
#include "treasury/telas/frmPPlan.h"
#include "treasury/telas/frmRFech.h"
#include "treasury/telas/frmtmoed.h"
#include "treasury/telas/pesquisas_desconto.h"

void gfRegistrarJanelasTesouraria()
{
    ui::registrarJanela<frmBanco>(30);
    ui::registrarJanela<frmAdmCC>(48);
    ui::registrarJanela<frmConta>(31);
    ui::registrarJanela<frmCaixa>(32);
    ui::registrarJanela<frmCCust>(139);
    ui::registrarJanela<frmPCGFi>(93);
    ui::registrarJanela<frmGrCon>(27);
    ui::registrarJanela<frmSGrCo>(28);
    ui::registrarJanela<frmPlCon>(29);
    ui::registrarJanela<frmtmoed>(11);
    ui::registrarJanela<frmOrcamentaria>(129);
    ui::registrarJanela<frmPExtr>(97);
    ui::registrarJanela<frmPCheque>(121);
    ui::registrarJanela<frmAplic>(98);
    ui::registrarJanela<frmAplicPadrao>(133);
    ui::registrarJanela<frmRFech>(43);
    // No screen row of its own: the closing is for the administrators.
    ui::registrarJanela<frmFecLt>(ui::kTelaPeloNome);
    // The modal picker checks nothing: its callers have checked their own screen.
    ui::registrarJanela<frmPPlan>();
    ui::registrarJanela<frmDeTit>(84);
    ui::registrarJanela<frmDevTi>(113);
    // Opened only by the discount screen, whose screen they serve.
    ui::registrarJanela<frmDeRec>();
    ui::registrarJanela<frmCoTit>();
    ui::registrarJanela<frmCDTit>();
    // Opened by the cheque list and by the settlement screen, with their permission.
    ui::registrarJanela<frmChequ>();
    ui::registrarJanela<frmEmprestimo>(ui::kTelaPeloNome);
    // Opened only by the loan screen, whose screen it serves.
    ui::registrarJanela<frmEmprestimoConsultar>();
    // Title entry asks the cost centre's budget about every payable it writes.
    gfDefinirVerificacaoOrcamento(
        [](long plCentroCustoId, const QDate& pdtVencimento, double) -> std::optional<QString> {
            if (tesouraria::gfVerificarLiberacaoOrcamento()
                || !tesouraria::orcamentoUltrapassado(plCentroCustoId, pdtVencimento))
                return std::nullopt;
            return tesouraria::ksOrcamentoUltrapassado;
        });
    // The daily processing settles the due titles of automatic discount operations.
    gfDefinirBaixaTitulosNegociados(gfBaixarTitulosNegociados);
}

#include "app/janelas_programa.h"

#include "shell/registro_janelas_shell.h"

#if __has_include("reports/registro_relatorios.h")
#include "reports/registro_relatorios.h"
#define TELVARIN_COM_RELATORIOS 1
#endif

#if __has_include("parties/registro_janelas.h")
#include "parties/registro_janelas.h"
#define TELVARIN_COM_PESSOAS 1
#endif

#include "products/telas/registro_janelas_produtos.h"
#include "transactions/telas/registro_janelas.h"
#include "stock/telas/registro_janelas_estoque.h"
#include "contracts/telas/registro_janelas_contratos.h"
#include "treasury/telas/registro_janelas_tesouraria.h"
#include "receivables/telas/registro_janelas_contas.h"
#include "collection/telas/registro_janelas_cobranca.h"
#include "nfe_gerenciador/telas/registro_janelas_nfe.h"
#include "fiscal/telas/registro_janelas_fiscal.h"
#include "orders/telas/registro_janelas_pedidos.h"
#include "pos/telas/registro_janelas_balcao.h"
#include "notas_impressas/telas/registro_janelas_notas.h"
#include "production/telas/registro_janelas_industrializacao.h"
#include "notas_impressas/telas/registro_janelas_layout.h"

// A new subsystem adds its registration here.
void gfRegistrarJanelasPrograma()
{
    gfRegistrarJanelasControleAcesso();
#ifdef TELVARIN_COM_RELATORIOS
    gfRegistrarJanelasRelatorios();
#endif
#ifdef TELVARIN_COM_PESSOAS
    gfRegistrarJanelasPessoas();
#endif
    gfRegistrarJanelasProdutos();
    gfRegistrarJanelasTransacoes();
    gfRegistrarJanelasEstoque();
    gfRegistrarJanelasContratos();
    gfRegistrarJanelasTesouraria();
    gfRegistrarJanelasContas();
    gfRegistrarJanelasCobranca();
    gfRegistrarJanelasNFe();
    gfRegistrarJanelasFiscal();
    gfRegistrarJanelasPedidos();
    gfRegistrarJanelasBalcao();
    gfRegistrarJanelasIndustrializacao();
    gfRegistrarJanelasNotasImpressas();
    gfRegistrarJanelasLayoutNotas();
}

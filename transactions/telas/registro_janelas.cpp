#include "transactions/telas/registro_janelas.h"

#include "calc/telas/preenchimento_telas.h"
#include "platform/ui/janelas.h"
#include "transactions/telas/frmImportacaoProdutoWebTray.h"
#include "transactions/telas/frmCoVen.h"
#include "transactions/telas/frmCondP.h"
#include "transactions/telas/frmDesPG.h"
#include "transactions/telas/frmEndVe.h"
#include "transactions/telas/frmHisVe.h"
#include "transactions/telas/frmMsnRe.h"
#include "transactions/telas/frmNatur.h"
#include "transactions/telas/frmNaturImportarCFOP.h"
#include "transactions/telas/frmPesNatur.h"
#include "transactions/telas/frmProdutoDetalhes.h"
#include "transactions/telas/frmRomaneio.h"
#include "transactions/telas/frmRomaneioCadastro.h"
#include "transactions/telas/frmTrVen.h"
#include "transactions/telas/frmUnificarTransacao.h"
#include "transactions/telas/frmUnirVenda.h"
#include "transactions/telas/frmVenda.h"
#include "transactions/telas/frmVendaNumeroSerie.h"
#include "transactions/telas/frmVendaProdComplementar.h"

void gfRegistrarJanelasTransacoes()
{
    ui::registrarJanela<frmNatur>(12);
    ui::registrarJanela<frmPesNatur>();
    // Opened by the register's "Importar", it writes with the register's right.
    ui::registrarJanela<frmNaturImportarCFOP>();
    ui::registrarJanela<frmCondP>(10);
    ui::registrarJanela<frmMsnRe>(57);
    // One window for the six transaction menus; it checks the screen of its mode.
    ui::registrarJanela<frmVenda>();
    ui::registrarJanela<frmEndVe>();
    ui::registrarJanela<frmVendaProdComplementar>();
    // Satellites of the transaction form write with its permission.
    ui::registrarJanela<frmProdutoDetalhes>();
    ui::registrarJanela<frmTrVen>();
    ui::registrarJanela<frmVendaNumeroSerie>();
    ui::registrarJanela<frmDesPG>();
    // The lookups of the form's header read only.
    ui::registrarJanela<frmCoVen>();
    ui::registrarJanela<frmHisVe>();
    // The merge: its selection checks the screen named after it; the data window writes with
    // the selection's right.
    ui::registrarJanela<frmUnirVenda>(ui::kTelaPeloNome);
    ui::registrarJanela<frmUnificarTransacao>();
    ui::registrarJanela<frmImportacaoProdutoWebTray>(118);
    ui::registrarJanela<frmRomaneio>(166);
    ui::registrarJanela<frmRomaneioCadastro>(167);
    // Product lines of every screen ask for a product's complementary text here.
    definirAberturaDescricaoComplementar(gfAbrirDescricaoComplementarProduto);
}

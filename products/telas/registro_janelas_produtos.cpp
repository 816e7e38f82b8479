/*
 * Registers the product window classes with the window layer, then gives the business calculations
 * a function to open the variant picker. The template argument names the window class, and the
 * call's argument tells which screen the window checks: a number, kTelaPeloNome for the row named
 * after the window, or nothing.
 */
#include "products/telas/registro_janelas_produtos.h"

#include "calc/telas/preenchimento_telas.h"
#include "platform/ui/janelas.h"
#include "products/telas/cadastros_produto.h"
#include "products/telas/frmAlteracaoLote.h"
#include "products/telas/frmAtVal.h"
#include "products/telas/frmConCB.h"
#include "products/telas/frmDGPr.h"
#include "products/telas/frmDesPr.h"
#include "products/telas/frmGPVenda.h"
#include "products/telas/frmLisEs.h"
#include "products/telas/frmLisPre.h"
#include "products/telas/frmProEx.h"
#include "products/telas/frmCTpre.h"
#include "products/telas/frmClass.h"
#include "products/telas/frmClassImportar.h"
#include "products/telas/frmCoCom.h"
#include "products/telas/frmCoPacte.h"
#include "products/telas/frmConPr.h"
#include "products/telas/frmGTpre.h"
#include "products/telas/frmLisPro.h"
#include "products/telas/frmExportacaoProdutoWebTray.h"
#include "products/telas/frmPVenda.h"
#include "products/telas/frmProdutoWeb.h"
#include "products/telas/frmProdutoWebTray.h"
#include "products/telas/frmPesGrade.h"
#include "products/telas/frmProdutoGrade.h"
#include "products/telas/frmTPreco.h"
#include "products/telas/frmprod.h"

void gfRegistrarJanelasProdutos()
{
    // Nothing in the code ties a number to its class, so two swapped numbers would still compile
    // and make each window check the other's screen.
    ui::registrarJanela<frmprod>(6);
    ui::registrarJanela<frmgprod>(7);
    ui::registrarJanela<frmmarca>(8);
    ui::registrarJanela<frmunime>(9);
    ui::registrarJanela<frmClass>(34);
    ui::registrarJanela<frmSGrPr>(44);
    ui::registrarJanela<frmTPreco>(91);
    ui::registrarJanela<frmCTpre>(116);
    ui::registrarJanela<frmClassImportar>(196);
    ui::registrarJanela<frmLisPre>(61);
    ui::registrarJanela<frmLisEs>(99);
    ui::registrarJanela<frmAlteracaoLote>(136);
    ui::registrarJanela<frmConCB>(188);
    ui::registrarJanela<frmProEx>(190);
    // Opened by the client register and the currency register, with their rights.
    ui::registrarJanela<frmDesPr>();
    // No screen is given here either, as for the window above.
    ui::registrarJanela<frmDGPr>();
    ui::registrarJanela<frmAtVal>();
    // With this constant the screen is looked up by the window's name, so renaming the class
    // affects the lookup.
    ui::registrarJanela<frmGTpre>(ui::kTelaPeloNome);
    ui::registrarJanela<frmProdutoGrade>(ui::kTelaPeloNome);
    ui::registrarJanela<frmPesGrade>();
    ui::registrarJanela<frmLisPro>();
    ui::registrarJanela<frmCoCom>();
    ui::registrarJanela<frmConPr>();
    // Sale kits: the contents register checks its own screen, the names the row named after it.
    ui::registrarJanela<frmPVenda>(137);
    ui::registrarJanela<frmProdutoWeb>();
    ui::registrarJanela<frmProdutoWebTray>(ui::kTelaPeloNome);
    ui::registrarJanela<frmExportacaoProdutoWebTray>(119);
    ui::registrarJanela<frmGPVenda>(ui::kTelaPeloNome);
    ui::registrarJanela<frmCoPacte>();
    // The line loading of the business calculations asks for a variant through here.
    definirAberturaPesquisaGrade(gfAbrirPesquisaGrade);
}

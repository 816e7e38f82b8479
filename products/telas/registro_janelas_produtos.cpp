#include "products/telas/registro_janelas_produtos.h"

#include "platform/ui/janelas.h"
#include "products/telas/cadastros_produto.h"
#include "products/telas/frmClass.h"
#include "products/telas/frmClassImportar.h"
#include "products/telas/frmprod.h"

void gfRegistrarJanelasProdutos()
{
    ui::registrarJanela<frmprod>(6);
    ui::registrarJanela<frmgprod>(7);
    ui::registrarJanela<frmmarca>(8);
    ui::registrarJanela<frmunime>(9);
    ui::registrarJanela<frmClass>(34);
    ui::registrarJanela<frmSGrPr>(44);
    ui::registrarJanela<frmClassImportar>(196);
}

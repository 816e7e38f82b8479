#include "products/telas/registro_janelas_produtos.h"

#include "products/telas/cadastros_produto.h"
#include "products/telas/frmClass.h"
#include "products/telas/frmClassImportar.h"
#include "products/telas/frmprod.h"
#include "shell/janelas.h"

void gfRegistrarJanelasProdutos()
{
    gfRegistrarJanela<frmprod>(QStringLiteral("frmprod"));
    gfRegistrarJanela<frmClass>(QStringLiteral("frmClass"));
    gfRegistrarJanela<frmClassImportar>(QStringLiteral("frmClassImportar"));
    gfRegistrarJanela<frmgprod>(QStringLiteral("frmgprod"));
    gfRegistrarJanela<frmSGrPr>(QStringLiteral("frmSGrPr"));
    gfRegistrarJanela<frmunime>(QStringLiteral("frmunime"));
    gfRegistrarJanela<frmmarca>(QStringLiteral("frmmarca"));
}

#include "orders/telas/grade_previa.h"

#include "common/globais.h"
#include "common/telas/abertura.h"

namespace pedidos {

EscolhaGradePrevia escolhaGradeJanela()
{
    return [](long plProduto, const QString& psDescricao, long plTabela, double& pdPreco) -> long {
        // The search reads what it is asked for when it loads; it answers the variant and its price.
        if (!comum::abrirModal(QStringLiteral("frmPesGrade"), {.glParametro1 = plProduto,
                                                               .glParametro2 = plTabela,
                                                               .gsParametro1 = psDescricao,
                                                               .gdParametro1 = 0.0}))
            return 0;
        pdPreco = gdParametro1;
        return glParametro2 > 0 ? glParametro2 : 0;
    };
}

} // namespace pedidos

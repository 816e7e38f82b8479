/*
 * Puts a calculated stock balance on a coloured label. Both overloads leave the arithmetic to the
 * label-free routine of the same name, which also fills the reference parameters, then have
 * pintarRotuloEstoque paint the result and return the balance unchanged. The painting picks its
 * colours from the level that nivelEstoque gives for the product and value.
 */
#include "calc/telas/estoque_rotulo.h"

#include "calc/estoque.h"
#include "calc/estoque_terceiros.h"
#include "common/formatacao.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>

double gfCalcularEstoqueProduto(long plProdutoId, const QDate& pdtInicio, QLabel* prRotulo,
                                long plProducaoExcluir, bool pbDeduzirReservado, double& pdSaidas,
                                double& pdEntradas, double& pdProduzidos, double& pdGastos,
                                double& pdAcertados, double& pdReservados)
{
    // Leaving out the label argument selects the other overload, so this is not a recursive call.
    const double saldo = gfCalcularEstoqueProduto(plProdutoId, pdtInicio, plProducaoExcluir, pbDeduzirReservado,
                                                  pdSaidas, pdEntradas, pdProduzidos, pdGastos, pdAcertados,
                                                  pdReservados);
    calc::pintarRotuloEstoque(prRotulo, plProdutoId, saldo);
    return saldo;
}

double gfCalcularEstoqueTerceiro(long plPessoaId, bool pbFechamento, long plProdutoId, double& pdEntradas,
                                 double& pdSaidas, double& pdProduzidos, double& pdGastos,
                                 QDate& pdtUltimoMesFechado, QLabel* prRotulo, double& pdAcertados)
{
    const double saldo = gfCalcularEstoqueTerceiro(plPessoaId, pbFechamento, plProdutoId, pdEntradas, pdSaidas,
                                                   pdProduzidos, pdGastos, pdtUltimoMesFechado, pdAcertados);
    calc::pintarRotuloEstoque(prRotulo, plProdutoId, saldo);
    return saldo;
}

namespace calc {

void pintarRotuloEstoque(QLabel* prRotulo, long plProdutoId, double pdValor)
{
    // Tested before nivelEstoque is asked, so a call without a label looks up no level; the
    // callers still return their balance.
    if (!prRotulo)
        return;
    QColor fundo = QApplication::palette().color(QPalette::Button);
    QColor texto = Qt::blue;
    switch (nivelEstoque(plProdutoId, pdValor)) {
    case NivelEstoque::AbaixoMinimo:
        fundo = Qt::red;
        texto = Qt::yellow;
        break;
    case NivelEstoque::AcimaMaximo:
        fundo = Qt::blue;
        texto = Qt::yellow;
        break;
    case NivelEstoque::Normal:
        break;
    }
    prRotulo->setText(gfFormatarNumeroBrasil(pdValor, 2));
    // Starting from the label's own palette keeps the colour roles that are not set here.
    QPalette paleta = prRotulo->palette();
    paleta.setColor(QPalette::Window, fundo);
    paleta.setColor(QPalette::WindowText, texto);
    // A QLabel does not fill its background by default, so without this the Window colour would
    // not show.
    prRotulo->setAutoFillBackground(true);
    prRotulo->setPalette(paleta);
}

} // namespace calc

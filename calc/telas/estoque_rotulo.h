#pragma once
// The stock routines with the label the screens show the value in: caption
// "###,###,##0.00"; blue text on the button face, yellow on red below the product's
// minimum, yellow on blue above its maximum (that test wins). A null label is left alone.
#include <QDate>

class QLabel;

double gfCalcularEstoqueProduto(long plProdutoId, const QDate& pdtInicio, QLabel* prRotulo,
                                long plProducaoExcluir, bool pbDeduzirReservado, double& pdSaidas,
                                double& pdEntradas, double& pdProduzidos, double& pdGastos,
                                double& pdAcertados, double& pdReservados);

double gfCalcularEstoqueTerceiro(long plPessoaId, bool pbFechamento, long plProdutoId, double& pdEntradas,
                                 double& pdSaidas, double& pdProduzidos, double& pdGastos,
                                 QDate& pdtUltimoMesFechado, QLabel* prRotulo, double& pdAcertados);

namespace calc {
void pintarRotuloEstoque(QLabel* prRotulo, long plProdutoId, double pdValor);
} // namespace calc

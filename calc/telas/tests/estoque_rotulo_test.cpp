// The label the stock routines paint, against the product's minimum and maximum.
#include "calc/tests/movimentos_teste.h"

#include "calc/telas/estoque_rotulo.h"

#include <QApplication>
#include <QLabel>

namespace {

// Adds nothing to the base; it gives the tests their suite name.
class Estoque : public calc::teste::BaseMovimentos {};

// Each case creates a product of its own with one stock adjustment equal to the wanted balance, so
// the table decides which level is painted.
TEST_F(Estoque, RotuloComMinimoEMaximo)
{
    const QColor botao = QApplication::palette().color(QPalette::Button);
    // The row with both limits 0 shows that a maximum of 0 still counts as a limit: 10 is above it
    // and is painted blue. The last row covers the thousands separator.
    struct {
        double saldo, minimo, maximo;
        QColor fundo, texto;
        const char* legenda;
    } casos[] = {
        {3, 5, 50, Qt::red, Qt::yellow, "3,00"},
        {30, 0, 20, Qt::blue, Qt::yellow, "30,00"},
        {10, 0, 0, Qt::blue, Qt::yellow, "10,00"},
        {-2, 0, 10, Qt::red, Qt::yellow, "-2,00"},
        {10, 5, 50, botao, Qt::blue, "10,00"},
        {1234.5, 0, 5000, botao, Qt::blue, "1.234,50"},
    };
    long id = 100;
    for (const auto& c : casos) {
        // Names the failing row by its caption, since all rows share the same assertions.
        SCOPED_TRACE(c.legenda);
        produto(++id, true, c.minimo, c.maximo);
        sql("INSERT INTO AcertoEstoque (AcertoEstoqueID, ProdutoID, Quantidade, DataAcerto, UnidadeOperacionalID, "
            "CentroCustoID) VALUES (?, ?, ?, '2024-01-01', 7, 1)",
            {qlonglong(id), qlonglong(id), c.saldo});
        QLabel rotulo;
        double s, e, p, g, a, r;
        gfCalcularEstoqueProduto(id, {}, &rotulo, 0, false, s, e, p, g, a, r);
        EXPECT_EQ(rotulo.text(), QString::fromUtf8(c.legenda));
        EXPECT_EQ(rotulo.palette().color(QPalette::Window), c.fundo);
        EXPECT_EQ(rotulo.palette().color(QPalette::WindowText), c.texto);
    }
}

} // namespace

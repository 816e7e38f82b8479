// The standardised order print: texts at the layout's positions and fonts, contents computed
// for the order in memory (the layout table is never written).
#include "common/formatacao.h"
#include "orders/impressao_pedido.h"
#include "orders/tests/previa_teste.h"

namespace pedidos::teste {
namespace {

class PedidoPadronizado : public TestePrevia {
protected:
    static const TextoPedido* em(const QList<TextoPedido>& textos, double x, double y)
    {
        for (const TextoPedido& t : textos)
            if (t.x == x && t.y == y) return &t;
        return nullptr;
    }
    static QString texto(const QList<TextoPedido>& textos, double x, double y)
    {
        const TextoPedido* t = em(textos, x, y);
        return t ? t->texto : QStringLiteral("<nada>");
    }
    // The service block shares the product block's place: its texts come last.
    static QString ultimo(const QList<TextoPedido>& textos, double x, double y)
    {
        QString achado = QStringLiteral("<nada>");
        for (const TextoPedido& t : textos)
            if (t.x == x && t.y == y) achado = t.texto;
        return achado;
    }
};

TEST_F(PedidoPadronizado, CamposNasCoordenadasDoLayoutEBlocosDeLinhas)
{
    Previa p = pedidoComProdutos({{kParafuso, 2}});
    transacoes::ServicoDocumento s;
    s.servicoId = kServicoHora;
    s.valorUnitario = 60;
    s.quantidade = 1.3; // one hour and thirty minutes
    s.unidade = QStringLiteral("HR");
    ASSERT_TRUE(gravarServicoPrevia(p, s, 1).ok);
    sql("UPDATE CoordenadaPedido SET NomeFonte = 'Liberation Sans', TamanhoFonte = 10, Negrito = 1 WHERE "
        "CoordenadaPedidoID = 1");
    sql("UPDATE CoordenadaPedido SET Imprimir = 0 WHERE CoordenadaPedidoID = 14");
    const Previa lida = lerPrevia(p.modo, p.numero).value();
    const QList<TextoPedido> t = msImprimirPadronizado(lida);

    const TextoPedido* cabecalho = em(t, 7000, 1400);
    ASSERT_TRUE(cabecalho);
    EXPECT_EQ(cabecalho->texto, QStringLiteral("Número do Pedido: %1").arg(p.numero, 5, 10, QLatin1Char('0')));
    EXPECT_EQ(cabecalho->nomeFonte, QStringLiteral("Liberation Sans"));
    EXPECT_TRUE(cabecalho->negrito);
    EXPECT_EQ(texto(t, 50, 3200), QStringLiteral("11.222.333/0001-81")); // the client's CNPJ
    EXPECT_EQ(texto(t, 2000, 3200), QStringLiteral("<nada>"));           // its IE is not printed
    EXPECT_EQ(texto(t, 50, 1000), QStringLiteral("CNPJ/MF: ") + texto(t, 50, 1000).mid(9));
    EXPECT_EQ(texto(t, 1200, 8000), textoParcelasPedido(lida.parcelas));
    ASSERT_EQ(lida.parcelas.size(), 2);
    EXPECT_TRUE(texto(t, 1200, 8000).startsWith(QLatin1Char('[')));
    EXPECT_TRUE(texto(t, 1200, 8000).endsWith(QStringLiteral(" ]")));

    // Products: heading at field 27, titles 200 lower, the line 400 lower; the unit is not printed.
    EXPECT_EQ(texto(t, 50, 4200), QStringLiteral("Produtos"));
    EXPECT_EQ(texto(t, 50, 4600), QStringLiteral("P1"));
    EXPECT_EQ(ultimo(t, 50, 4200), QStringLiteral("Serviços Prestados"));
    EXPECT_EQ(ultimo(t, 50, 4600), QStringLiteral("S1"));
    EXPECT_EQ(ultimo(t, 250, 4800), QStringLiteral("Mão de obra técnica")); // field 44 sits at 4400
    // An hour-based line prints its stored value, not price times quantity.
    const double horas = valor("SELECT ValorTotal FROM PreviaTransacaoServico").toDouble();
    EXPECT_NE(horas, 78);
    EXPECT_EQ(ultimo(t, 7000, 4600), gfFormatarNumeroBrasil(horas, 2).rightJustified(10, QLatin1Char(' ')));
    EXPECT_EQ(texto(t, 1200, 4600), QStringLiteral("  2,00"));
    EXPECT_EQ(texto(t, 9000, 4600), QStringLiteral("     20,00"));
    // Nothing was written into the layout.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM CoordenadaPedido WHERE ConteudoImpresso IS NOT NULL"), 0);
    EXPECT_EQ(textoParcelasPedido({}), QString());
    EXPECT_FALSE(mfPedidoPadronizado());
    sql("UPDATE Configuracao SET PedidoPadronizado = 1");
    EXPECT_TRUE(mfPedidoPadronizado());
}

// The quantity column, "##0.00" right-aligned in 6, rounds half away from zero as every figure
// does; no thousands point.
TEST_F(PedidoPadronizado, QuantidadeArredondadaPelaRotinaUnica)
{
    sql("UPDATE Configuracao SET QuantidadeCasasProdutos = 3");
    const struct {
        double quantidade;
        const char* impresso;
    } casos[] = {{2.675, "  2,68"}, {0.125, "  0,13"}, {2, "  2,00"}, {1234.5, "1234,50"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.quantidade);
        const Previa p = pedidoComProdutos({{kParafuso, c.quantidade}});
        const QList<TextoPedido> t = msImprimirPadronizado(lerPrevia(p.modo, p.numero).value());
        EXPECT_EQ(texto(t, 1200, 4600), QString::fromUtf8(c.impresso));
    }
}

} // namespace
} // namespace pedidos::teste

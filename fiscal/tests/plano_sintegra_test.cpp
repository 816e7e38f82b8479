// The Sintegra file reads a month's documents with their invoice rows, and their lines: on a
// firm's database each of those statements must reach the history through an index, and
// none may be sent again for each document. The inventory and the products' register are
// read the same way, never a statement per product.
#include "fiscal/sintegra.h"
#include "fiscal/tests/mes_fiscal_teste.h"
#include "schema/fixture/basedados_teste.h"
#include "schema/fixture/plano_teste.h"

#include <gtest/gtest.h>

namespace {

using namespace fiscal;
using namespace fiscal::teste;

class PlanoConsultas : public schema::teste::TesteComBaseDados {};

// March of the test month, records 50 to 54: the records that read documents and their lines.
FiltroSintegra marcoDocumentos()
{
    FiltroSintegra f;
    f.unidade = kUnidade;
    f.inicio = QDate(2024, 3, 1);
    f.fim = QDate(2024, 3, 31);
    f.tipo50 = f.tipo51 = f.tipo53 = f.tipo54 = true;
    return f;
}

int contagem(const ArquivoSintegra& a, int piTipo)
{
    for (const auto& [t, n] : a.contagens)
        if (t == piTipo) return n;
    return 0;
}

// The statements sent more than once.
QStringList repetidos(const QList<schema::teste::ComandoGravado>& pComandos)
{
    QStringList repetidos, vistos;
    for (const schema::teste::ComandoGravado& c : pComandos) {
        if (vistos.contains(c.sql) && !repetidos.contains(c.sql)) repetidos << c.sql;
        vistos << c.sql;
    }
    return repetidos;
}

TEST_F(PlanoConsultas, SintegraPorDocumentoPorIndices)
{
    MesFiscal mes(conexao());
    mes.preparar();
    const FiltroSintegra f = marcoDocumentos();
    schema::teste::GravadorComandos g;
    ArquivoSintegra a;
    const comum::Resultado r = gfMontarSintegra(f, a);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_GT(a.registros.size(), 3);
    const QStringList achadas =
        schema::teste::leiturasCompletas(base().arquivo(), g.comandos(), schema::teste::kTabelasMovimento);
    EXPECT_TRUE(achadas.isEmpty()) << achadas.join(QLatin1Char('\n')).toStdString();
}

// Records 50 to 54 of a month read its documents and lines once: a lookup per document would
// cost a statement per sale on a firm's month.
TEST_F(PlanoConsultas, SintegraLeOMesSemConsultaPorDocumento)
{
    MesFiscal mes(conexao());
    mes.preparar();
    const FiltroSintegra f = marcoDocumentos();
    schema::teste::GravadorComandos g;
    ArquivoSintegra a;
    ASSERT_TRUE(gfMontarSintegra(f, a).ok);
    ASSERT_GT(contagem(a, 50), 1); // several documents, each with lines
    ASSERT_GT(contagem(a, 54), 1);
    const QStringList r = repetidos(g.comandos());
    EXPECT_TRUE(r.isEmpty()) << r.join(QLatin1Char('\n')).toStdString();
}

// Records 74 and 75 read each product's stock, cost and ICMS rate with the products: a lookup per
// product would cost a few statements for each of a firm's thousands. Rates come from the state
// or from each product's row for the state.
TEST_F(PlanoConsultas, SintegraLeInventarioEProdutosSemConsultaPorProduto)
{
    MesFiscal mes(conexao());
    mes.preparar();
    for (const bool aliquotaDoProduto : {false, true}) {
        SCOPED_TRACE(aliquotaDoProduto);
        mes.sql(QStringLiteral("UPDATE Configuracao SET AliquotaICMSProduto = ?"), {int(aliquotaDoProduto)});
        FiltroSintegra f = marcoDocumentos();
        f.tipo74 = f.tipo75 = true;
        f.dataInventario = f.fim;
        schema::teste::GravadorComandos g;
        ArquivoSintegra a;
        const comum::Resultado resultado = gfMontarSintegra(f, a);
        ASSERT_TRUE(resultado.ok) << resultado.mensagem.toStdString();
        ASSERT_GT(contagem(a, 74), 1); // several products in each
        ASSERT_GT(contagem(a, 75), 1);
        const QStringList r = repetidos(g.comandos());
        EXPECT_TRUE(r.isEmpty()) << r.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace

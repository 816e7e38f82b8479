// The Sintegra file reads a month's documents and, per document, its invoice row and lines: on a
// firm's database each of those statements must reach the history through an index.
#include "fiscal/sintegra.h"
#include "fiscal/tests/mes_fiscal_teste.h"
#include "schema/fixture/basedados_teste.h"
#include "schema/fixture/plano_teste.h"

#include <gtest/gtest.h>

namespace {

using namespace fiscal;
using namespace fiscal::teste;

class PlanoConsultas : public schema::teste::TesteComBaseDados {};

TEST_F(PlanoConsultas, SintegraPorDocumentoPorIndices)
{
    MesFiscal mes(conexao());
    mes.preparar();
    FiltroSintegra f;
    f.unidade = kUnidade;
    f.inicio = QDate(2024, 3, 1);
    f.fim = QDate(2024, 3, 31);
    f.tipo50 = f.tipo51 = f.tipo53 = f.tipo54 = true;
    schema::teste::GravadorComandos g;
    ArquivoSintegra a;
    const comum::Resultado r = gfMontarSintegra(f, a);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_GT(a.registros.size(), 3);
    const QStringList achadas =
        schema::teste::leiturasCompletas(base().arquivo(), g.comandos(), schema::teste::kTabelasMovimento);
    EXPECT_TRUE(achadas.isEmpty()) << achadas.join(QLatin1Char('\n')).toStdString();
}

} // namespace

// The manager lists a period of NF-e, a year on a firm's database: its statement must reach the
// documents and their invoice rows through an index, not read the whole history.
#include "nfe_gerenciador/lista_nfe.h"
#include "nfe_gerenciador/tests/base_nfe.h"
#include "schema/fixture/plano_teste.h"

namespace {

using namespace nfegerenciador;
using namespace nfegerenciador::teste;

class PlanoConsultas : public BaseNFe {};

TEST_F(PlanoConsultas, ListaDoGerenciadorNFePorIndices)
{
    prepararUnidade(conexao(), 7, QStringLiteral("11222333000181"));
    inserirCliente(conexao(), klCliente, QStringLiteral("Comércio Goiânia Ltda"), QString());
    inserirVenda(conexao(), 1, 7, QDate(2024, 3, 5), 150);
    inserirNota(conexao(), 1, 7, QStringLiteral("000101"), QString(), 19);
    schema::teste::GravadorComandos g;
    const QList<LinhaNFe> linhas = mfMontarLinhas(QDate(2024, 1, 1), QDate(2024, 12, 31));
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(textosLinha(linhas.first())[kColNumero], QStringLiteral("000101"));
    const QStringList achadas =
        schema::teste::leiturasCompletas(base().arquivo(), g.comandos(), schema::teste::kTabelasMovimento);
    EXPECT_TRUE(achadas.isEmpty()) << achadas.join(QLatin1Char('\n')).toStdString();
}

} // namespace

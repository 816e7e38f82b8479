// The civil-construction data of a transaction: a stored true of either sign reads
// ticked, and the save writes the flags as 1/0 and the amounts with two decimals.
#include "parties/construcao_civil.h"

#include "common/execucao.h"
#include "schema/fixture/basedados_teste.h"
#include "schema/fixture/consulta_teste.h"

#include <gtest/gtest.h>

namespace {

using namespace pessoas;

class ConstrucaoCivilTeste : public schema::teste::TesteComBaseDados {
protected:
    void SetUp() override
    {
        TesteComBaseDados::SetUp();
        conexao().executar(QStringLiteral("INSERT INTO Transacao (TransacaoID, UnidadeOperacionalID, CentroCustoID, "
                                          "ValorTotalServicos, ValorTotalISSDevido, ValorTotalISSRetido, TpUsuarioFinal, "
                                          "TpSubcontratacao, TpEntrada, MaterialAplicado) "
                                          "VALUES (501, 7, 1, 1500, 60, 15, -1, 1, 0, 320.5)"));
    }
    double coluna(const char* c)
    {
        return schema::teste::celula(conexao(), QStringLiteral("SELECT %1 FROM Transacao WHERE TransacaoID = 501")
                                                    .arg(QLatin1String(c)))
            .toDouble();
    }
};

TEST_F(ConstrucaoCivilTeste, LeituraEGravacao)
{
    const auto d = lerConstrucaoCivil(501);
    ASSERT_TRUE(d);
    EXPECT_DOUBLE_EQ(d->totalServicos, 1500);
    EXPECT_DOUBLE_EQ(d->issDevido, 75); // due plus retained
    EXPECT_TRUE(d->usuarioFinal);
    EXPECT_TRUE(d->subcontratacao);
    EXPECT_FALSE(d->entrada);
    EXPECT_FALSE(d->remessa);
    EXPECT_DOUBLE_EQ(d->materialAplicado, 320.5);
    EXPECT_FALSE(lerConstrucaoCivil(999));

    ConstrucaoCivil n = *d;
    n.subcontratacao = false;
    n.remessa = true;
    n.deducoesLegais = 10.005;
    n.baseCalculoIss = 1169.494;
    n.totalIssRecolher = 58.475;
    ASSERT_TRUE(gravarConstrucaoCivil(501, n, 1).ok);
    const std::pair<const char*, double> esperado[] = {
        {"TpUsuarioFinal", 1}, {"TpSubcontratacao", 0}, {"TpEntrada", 0}, {"TpRemessa", 1}, {"MaterialAplicado", 320.5}, {"DeducoesLegais", 10.01}, {"BaseCalculoISS", 1169.49}, {"TotalISSRecolher", 58.48}, {"ValorTotalServicos", 1500}};
    for (const auto& [c, v] : esperado) EXPECT_DOUBLE_EQ(std::fabs(coluna(c)), v) << c;
}

} // namespace

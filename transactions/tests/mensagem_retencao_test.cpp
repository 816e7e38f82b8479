#include "transactions/tests/apoio_teste.h"

#include "common/execucao.h"
#include "transactions/mensagem_retencao.h"

using namespace transacoes;
using transacoes::teste::TesteTransacoes;

namespace {

using MensagensRetencaoTeste = TesteTransacoes;

TEST_F(MensagensRetencaoTeste, TextosComApostrofoVoltamComoForamGravados)
{
    const auto iniciais = lerMensagensRetencao();
    ASSERT_TRUE(iniciais);
    EXPECT_EQ(iniciais->iss, QStringLiteral("Retenção de ISS (Lei 10.233/2003)"));
    EXPECT_EQ(iniciais->irrf, QStringLiteral("Retenção de IRRF (Lei 9.891/1996)"));

    const MensagensRetencao m{QStringLiteral(" ISS retido em São Paulo d'Oeste "), QStringLiteral("INSS retido"),
                              QStringLiteral("PIS, COFINS e CSLL retidos"), QStringLiteral("IRRF retido")};
    EXPECT_EQ(gravarMensagensRetencao(m, 1), kSqlExecutado);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("Gravação efetuada com êxito."));
    const auto lidas = lerMensagensRetencao();
    EXPECT_EQ(lidas->iss, QStringLiteral("ISS retido em São Paulo d'Oeste"));
    EXPECT_EQ(lidas->inss, QStringLiteral("INSS retido"));
    EXPECT_EQ(lidas->pis, QStringLiteral("PIS, COFINS e CSLL retidos"));
    EXPECT_EQ(lidas->irrf, QStringLiteral("IRRF retido"));
    EXPECT_EQ(numero(QStringLiteral("SELECT UnidadeOperacionalID FROM MensagemRetencao")), 7);
}

TEST_F(MensagensRetencaoTeste, SemALinhaNadaSeLeNemSeCria)
{
    sql(QStringLiteral("DELETE FROM MensagemRetencao"));
    EXPECT_FALSE(lerMensagensRetencao());
    EXPECT_EQ(gravarMensagensRetencao({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                       QStringLiteral("d")},
                                      1),
              kSqlExecutado);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM MensagemRetencao")), 0);
}

} // namespace

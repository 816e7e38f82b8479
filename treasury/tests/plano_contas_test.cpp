// The chart of accounts: its tree in code order, the saves of each level and the picker's lookup.
#include "treasury/tests/apoio_tesouraria.h"

#include "common/execucao.h"
#include "treasury/plano_contas.h"

namespace {

using namespace tesouraria;

class PlanoContas : public teste::TesteTesouraria {
protected:
    // A small chart of its own: the shipped one is emptied first.
    void SetUp() override
    {
        TesteTesouraria::SetUp();
        executar(QStringLiteral("DELETE FROM PlanoConta"));
        executar(QStringLiteral("DELETE FROM SubGrupoConta"));
        executar(QStringLiteral("DELETE FROM GrupoConta"));
    }
    long gravar(NivelPlano n, int senso, const char* numero, const char* descricao, long pai = 0)
    {
        LinhaPlano l{0, senso, QString::fromUtf8(numero), QString::fromUtf8(descricao), pai};
        EXPECT_EQ(gfGravarLinhaPlano(n, l, 1), kSqlExecutado);
        return l.id;
    }
};

TEST_F(PlanoContas, ArvoreEmOrdemDeCodigoComoTexto)
{
    EXPECT_TRUE(gfLerPlanoContas().isEmpty());
    const long g2 = gravar(NivelPlano::Grupo, 2, "2", "Despesas");
    const long g10 = gravar(NivelPlano::Grupo, 1, "10", "Receitas de São Paulo");
    const long s2 = gravar(NivelPlano::SubGrupo, 2, "2.2", "Pessoal", g2);
    const long s10 = gravar(NivelPlano::SubGrupo, 2, "2.10", "Impostos", g2);
    gravar(NivelPlano::Conta, 2, "2.2.0002", "Salários", s2);
    gravar(NivelPlano::Conta, 1, "2.2.0010", "Férias", s2); // its own direction, under an expense group
    gravar(NivelPlano::Conta, 2, "2.2.0001", "Avulsa");     // no sub-group: not in the tree

    const QList<GrupoPlano> arvore = gfLerPlanoContas();
    ASSERT_EQ(arvore.size(), 2);
    EXPECT_EQ(arvore[0].id, g10); // "10" before "2"
    EXPECT_TRUE(arvore[0].subGrupos.isEmpty());
    ASSERT_EQ(arvore[1].subGrupos.size(), 2);
    EXPECT_EQ(arvore[1].subGrupos[0].id, s10);
    EXPECT_TRUE(arvore[1].subGrupos[0].contas.isEmpty());
    ASSERT_EQ(arvore[1].subGrupos[1].contas.size(), 2);
    EXPECT_EQ(arvore[1].subGrupos[1].contas[0].numero, QStringLiteral("2.2.0002"));
    EXPECT_EQ(arvore[1].subGrupos[1].contas[1].descricao, QStringLiteral("Férias"));
    EXPECT_EQ(gfTextoNoPlano(QStringLiteral(" 2.2 "), QStringLiteral(" Pessoal ")), QStringLiteral("2.2 - Pessoal"));
    EXPECT_EQ(gfChaveNoPlano(NivelPlano::SubGrupo, s2), QStringLiteral("S%1").arg(s2));

    // Groups of chosen directions only.
    const QList<GrupoPlano> receitas = gfLerPlanoContas({kSensoReceitas});
    ASSERT_EQ(receitas.size(), 1);
    EXPECT_EQ(receitas[0].id, g10);
}

TEST_F(PlanoContas, GravacaoDeCadaNivel)
{
    janela.unidade = -2;
    const long g = gravar(NivelPlano::Grupo, 3, " 3 ", " Fiscal ");
    const long outro = gravar(NivelPlano::Grupo, 2, "4", "Outros");
    const long s = gravar(NivelPlano::SubGrupo, 3, "3.01", "Tributos", g);
    const long c = gravar(NivelPlano::Conta, 3, "3.01.0001", "ICMS", s);
    EXPECT_EQ(numero(QStringLiteral("SELECT UnidadeOperacionalID FROM PlanoConta WHERE PlanoContaID = ?"),
                     {qlonglong(c)}),
              -2);
    auto grupo = gfLerLinhaPlano(NivelPlano::Grupo, g);
    ASSERT_TRUE(grupo);
    EXPECT_EQ(grupo->numero, QStringLiteral("3"));
    EXPECT_EQ(grupo->descricao, QStringLiteral("Fiscal"));
    EXPECT_EQ(grupo->senso, 3);

    // An update moves the sub-group under another group, with its accounts.
    LinhaPlano sub = *gfLerLinhaPlano(NivelPlano::SubGrupo, s);
    EXPECT_EQ(sub.paiID, g);
    sub.paiID = outro;
    sub.senso = 2;
    ASSERT_EQ(gfGravarLinhaPlano(NivelPlano::SubGrupo, sub, 1), kSqlExecutado);
    const auto arvore = gfLerPlanoContas();
    EXPECT_TRUE(arvore[0].subGrupos.isEmpty());
    ASSERT_EQ(arvore[1].subGrupos.size(), 1);
    EXPECT_EQ(arvore[1].subGrupos[0].contas.size(), 1);

    // An account whose sub-group is emptied stores Null.
    LinhaPlano conta = *gfLerLinhaPlano(NivelPlano::Conta, c);
    conta.paiID = 0;
    ASSERT_EQ(gfGravarLinhaPlano(NivelPlano::Conta, conta, 1), kSqlExecutado);
    EXPECT_EQ(texto(QStringLiteral("SELECT SubGrupoContaID FROM PlanoConta WHERE PlanoContaID = ?"), {qlonglong(c)}),
              QString());
}

TEST_F(PlanoContas, DescricaoRepetidaPorUnidadeOuEmTodaATabela)
{
    const long g = gravar(NivelPlano::Grupo, 1, "1", "Receitas");
    EXPECT_TRUE(gfDescricaoPlanoExiste(NivelPlano::Grupo, QStringLiteral("Receitas "), 0, true));
    EXPECT_FALSE(gfDescricaoPlanoExiste(NivelPlano::Grupo, QStringLiteral("Receitas"), g, true));
    janela.unidade = -2;
    // The tree screen looks in the current unit only; the registers in the whole table.
    EXPECT_FALSE(gfDescricaoPlanoExiste(NivelPlano::Grupo, QStringLiteral("Receitas"), 0, true));
    EXPECT_TRUE(gfDescricaoPlanoExiste(NivelPlano::Grupo, QStringLiteral("Receitas"), 0, false));
}

TEST_F(PlanoContas, LinhaEmUsoFicaNoLugar)
{
    const long g = gravar(NivelPlano::Grupo, 2, "2", "Despesas");
    const long s = gravar(NivelPlano::SubGrupo, 2, "2.01", "Gerais", g);
    const long c = gravar(NivelPlano::Conta, 2, "2.01.0001", "Aluguel", s);
    executar(QStringLiteral("INSERT INTO Lancamento (LancamentoID, UnidadeOperacionalID, CentroCustoID, PlanoContaID) "
                            "VALUES (1, 7, 1, ?)"),
             {qlonglong(c)});
    esperarErroBanco();
    EXPECT_EQ(gfExcluirLinhaPlano(NivelPlano::Grupo, g, 1), kSqlErro);
    esperarErroBanco();
    EXPECT_EQ(gfExcluirLinhaPlano(NivelPlano::Conta, c, 1), kSqlErro);
    EXPECT_TRUE(gfLerLinhaPlano(NivelPlano::Grupo, g));
    EXPECT_TRUE(gfLerLinhaPlano(NivelPlano::Conta, c));
    executar(QStringLiteral("DELETE FROM Lancamento"));
    EXPECT_EQ(gfExcluirLinhaPlano(NivelPlano::Conta, c, 1), kSqlExecutado);
    EXPECT_FALSE(gfLerLinhaPlano(NivelPlano::Conta, c));
}

TEST_F(PlanoContas, ContaDoSentidoPedido)
{
    const long g = gravar(NivelPlano::Grupo, 2, "2", "Despesas");
    const long s = gravar(NivelPlano::SubGrupo, 2, "2.01", "Gerais", g);
    const long c = gravar(NivelPlano::Conta, 2, "2.01.0001", "Aluguel em Goiânia", s);
    EXPECT_EQ(gfLerContaDoSentido(c, kSensoDespesas), std::optional<QString>(QStringLiteral("Aluguel em Goiânia")));
    EXPECT_EQ(gfLerContaDoSentido(c, kSensoReceitas), std::nullopt);
    EXPECT_EQ(gfLerContaDoSentido(c + 1, kSensoDespesas), std::nullopt);
}

} // namespace

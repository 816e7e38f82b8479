// Scheduled receipts and payments of the current unit.
#include "apoio_teste.h"

#include "receivables/contas_fixas.h"
#include "receivables/titulos.h"

namespace {

using namespace contas;
using contas::teste::BaseContas;

// Saves, reads, changes, deletes and lists scheduled entries through the real database, with unit
// 7 current at the start. Each test builds its records from one template and varies only the text.
// Switching the current unit midway shows that reads, deletions and listings stay within it, so
// each test must return to unit 7 before its last checks.
class ContasFixas : public BaseContas {
protected:
    static ContaFixa aluguel(const QString& historico)
    {
        ContaFixa c;
        c.senso = kPagar;
        c.centroCustoId = 1;
        c.tipoLancamentoId = 9;
        c.planoContaId = 2;
        c.pessoaId = 101;
        c.descricao = historico;
        c.diaVencimento = 31;
        // Three decimals on purpose: saving rounds to cents, so 1500.555 is read back as 1500.56.
        c.valor = 1500.555;
        return c;
    }
};

TEST_F(ContasFixas, GravaAlteraEExcluiNaUnidade)
{
    ContaFixa c = aluguel(QStringLiteral("Aluguel da loja de São Paulo"));
    ASSERT_EQ(gravarContaFixa(c, 1), 0);
    ASSERT_GT(c.contaFixaId, 0);
    std::optional<ContaFixa> lida = lerContaFixa(c.contaFixaId);
    ASSERT_TRUE(lida);
    EXPECT_DOUBLE_EQ(lida->valor, 1500.56);
    EXPECT_EQ(lida->diaVencimento, 31);
    EXPECT_EQ(numero(QStringLiteral("SELECT UnidadeOperacionalID FROM ContaFixa")), 7);

    lida->valor = 1600;
    lida->senso = kReceber;
    // The record read back carries its id, so this updates the row; the count of 1 further down
    // would be 2 had it inserted.
    ASSERT_EQ(gravarContaFixa(*lida, 1), 0);
    EXPECT_DOUBLE_EQ(lerContaFixa(c.contaFixaId)->valor, 1600);
    EXPECT_EQ(lerContaFixa(c.contaFixaId)->senso, kReceber);

    // Another unit neither sees nor deletes it.
    definirUnidade(-2);
    EXPECT_FALSE(lerContaFixa(c.contaFixaId));
    // Deleting from another unit still returns 0, so only the row count shows that nothing was
    // removed.
    EXPECT_EQ(excluirContaFixa(c.contaFixaId, 1), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM ContaFixa")), 1);
    definirUnidade(7);
    EXPECT_EQ(excluirContaFixa(c.contaFixaId, 1), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM ContaFixa")), 0);
}

TEST_F(ContasFixas, ListaPorPrefixoSoDaUnidade)
{
    for (const char* h : {"Aluguel São Paulo", "aluguel Goiânia", "Água e esgoto", "100% energia"}) {
        ContaFixa c = aluguel(QString::fromUtf8(h));
        ASSERT_EQ(gravarContaFixa(c, 1), 0);
    }
    definirUnidade(-2);
    ContaFixa filial = aluguel(QStringLiteral("Aluguel da filial"));
    ASSERT_EQ(gravarContaFixa(filial, 1), 0);
    definirUnidade(7);
    QStringList achados;
    for (const ContaFixa& c : listarContasFixas(QStringLiteral("alu"))) achados << c.descricao;
    // Matching and order both ignore case: a plain byte order would put the capital A first.
    EXPECT_EQ(achados, (QStringList{QStringLiteral("aluguel Goiânia"), QStringLiteral("Aluguel São Paulo")}));
    EXPECT_EQ(listarContasFixas(QStringLiteral("100%")).size(), 1);
    // An empty prefix lists the unit's four entries, leaving out the fifth, saved under unit -2.
    EXPECT_EQ(listarContasFixas(QString()).size(), 4);
}

} // namespace

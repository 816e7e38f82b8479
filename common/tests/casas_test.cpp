// Builders and formatters whose decimals come from the configuration row.
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/literais.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

class CasasConfiguradas : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta_.isValid());
        gfRestaurarGlobais();
        db::ParametrosConexao p;
        p.tipoAcesso = QStringLiteral("ACCESS");
        p.arquivo = pasta_.filePath(QStringLiteral("Telvarin.MDB"));
        p.criarSeAusente = true;
        goConexao = db::Conexao::abrir(p);
        goConexao->executar(QStringLiteral(
            "CREATE TABLE Configuracao (ClienteID LONG PRIMARY KEY, QuantidadeCasasProdutos LONG, "
            "QuantidadeCasasValorUnitario LONG)"));
    }
    void TearDown() override { gfRestaurarGlobais(); }

    // Empty optional: no row for ClienteID 7; a Null column is given as -1.
    void configurar(std::optional<int> quantidade, int valorUnitario = -1)
    {
        goConexao->executar(QStringLiteral("DELETE FROM Configuracao"));
        if (!quantidade) return;
        auto valor = [](int v) { return v < 0 ? QVariant() : QVariant(v); };
        goConexao->executar(QStringLiteral("INSERT INTO Configuracao VALUES (7, ?, ?)"),
                            {valor(*quantidade), valor(valorUnitario)});
    }

    QTemporaryDir pasta_;
};

TEST_F(CasasConfiguradas, LiteraisDeQuantidadeEValorUnitario)
{
    const struct {
        std::optional<int> casas;
        const char* quantidade;
        const char* valorUnitario;
    } casos[] = {
        {3, "1.500", "1.500"},
        // Unset: a quantity has no decimals, a price keeps its cents.
        {-1, "2", "1.50"},
        {11, "1.50", "1.50"},
        {std::nullopt, "1.50", "1.50"},
        {0, "2", "2"},
        {10, "1.5000000000", "1.5000000000"},
    };
    for (const auto& c : casos) {
        configurar(c.casas, c.casas ? *c.casas : -1);
        EXPECT_EQ(gfFormatarQuantidadeSQL(QStringLiteral("1,5")), c.quantidade) << (c.casas ? *c.casas : 99);
        EXPECT_EQ(gfFormatarValorUnitarioSQL(QStringLiteral("1,5")), c.valorUnitario) << (c.casas ? *c.casas : 99);
    }
    configurar(4, 1);
    EXPECT_EQ(gfFormatarQuantidadeSQL(2.675), "2.6750");
    EXPECT_EQ(gfFormatarValorUnitarioSQL(2.675), "2.7");
    EXPECT_EQ(gfFormatarQuantidadeSQL(QStringLiteral("x")), kLiteralInvalido);
}

TEST_F(CasasConfiguradas, Exibicao)
{
    configurar(3, -1);
    EXPECT_EQ(gfFormatarQuantidade(2.5), "2,500");
    EXPECT_EQ(gfFormatarQuantidade(1234.5678), "1.234,568");
    EXPECT_EQ(gfFormatarValorUnitario(2.5), "2,50");
    EXPECT_EQ(gfFormatarValorUnitario(1234.5), "1.234,50");
    configurar(3, 0);
    EXPECT_EQ(gfFormatarValorUnitario(1234.5), "1.235");
    configurar(std::nullopt);
    EXPECT_EQ(gfFormatarQuantidade(2.5), "2,5");
    EXPECT_EQ(gfFormatarValorUnitario(1234.5), "1234,5");
    goConexao->executar(QStringLiteral("DROP TABLE Configuracao"));
    EXPECT_THROW(gfFormatarQuantidade(1), db::ErroBD);
}

} // namespace

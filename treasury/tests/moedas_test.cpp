// Currencies and their values in reais.
#include "treasury/tests/apoio_tesouraria.h"

#include "calc/leitores.h"
#include "common/execucao.h"
#include "treasury/moedas.h"

namespace {

using namespace tesouraria;

class Moedas : public teste::TesteTesouraria {
protected:
    long novaMoeda(const char* nome)
    {
        DadosMoeda m{0, QString::fromUtf8(nome), QStringLiteral("€"), QString()};
        EXPECT_EQ(gfGravarMoeda(m, 1), kSqlExecutado);
        return m.id;
    }
    long valor(long moeda, const QDate& data, double v)
    {
        IndiceMoeda i{0, moeda, data, v};
        EXPECT_TRUE(gfGravarIndiceMoeda(i, 1).ok);
        return i.id;
    }
    double valores(long moeda)
    {
        return numero(QStringLiteral("SELECT COUNT(*) FROM IndiceMonetario WHERE MoedaID = ?"), {qlonglong(moeda)});
    }
};

TEST_F(Moedas, MoedaComNomeUnicoAparado)
{
    janela.unidade = -2;
    DadosMoeda m{0, QStringLiteral("  Euro  "), QStringLiteral(" € "), QStringLiteral(" ")};
    ASSERT_EQ(gfGravarMoeda(m, 1), kSqlExecutado);
    db::Recordset rs = conexao().consultar(QStringLiteral("SELECT * FROM Moeda WHERE MoedaID = ?"), {qlonglong(m.id)});
    EXPECT_EQ(rs[QStringLiteral("Descricao")].toString(), QStringLiteral("Euro"));
    EXPECT_EQ(rs[QStringLiteral("Simbolo")].toString(), QStringLiteral("€"));
    EXPECT_TRUE(rs[QStringLiteral("Observacao")].isNull());
    EXPECT_EQ(rs[QStringLiteral("UnidadeOperacionalID")].toInt(), -2);
    rs.fechar();
    EXPECT_TRUE(gfMoedaExiste(QStringLiteral("Euro "), 0));
    EXPECT_FALSE(gfMoedaExiste(QStringLiteral("Euro"), m.id));
    m.descricao = QStringLiteral("Euro  ");
    m.observacao = QStringLiteral("União Europeia");
    ASSERT_EQ(gfGravarMoeda(m, 1), kSqlExecutado);
    EXPECT_EQ(gfLerMoeda(m.id)->descricao, QStringLiteral("Euro"));
    EXPECT_EQ(gfLerMoeda(m.id)->observacao, QStringLiteral("União Europeia"));
}

TEST_F(Moedas, ValoresComDuasCasasUmPorDataOMaisRecentePrimeiro)
{
    const long euro = novaMoeda("Euro");
    const long a = valor(euro, QDate(2024, 3, 1), 5.4321);
    valor(euro, QDate(2024, 5, 1), 5.9);
    valor(euro, QDate(2024, 4, 1), 5.7);
    EXPECT_DOUBLE_EQ(gfLerIndiceMoeda(a)->valor, 5.43);
    const QList<IndiceMoeda> lista = gfLerIndicesMoeda(euro);
    ASSERT_EQ(lista.size(), 3);
    EXPECT_EQ(lista[0].data, QDate(2024, 5, 1));
    EXPECT_EQ(lista[2].data, QDate(2024, 3, 1));
    EXPECT_TRUE(gfIndiceMoedaExiste(euro, QDate(2024, 3, 1), 0));
    EXPECT_FALSE(gfIndiceMoedaExiste(euro, QDate(2024, 3, 1), a)); // its own date again
    EXPECT_FALSE(gfIndiceMoedaExiste(1, QDate(2024, 3, 1), 0));    // another currency's date
    // The writer itself refuses a second value on a date and a value below zero, and keeps the id.
    const struct {
        long id;
        QDate data;
        double valor;
        const char* campo;
        const QString& mensagem;
    } recusas[] = {{0, QDate(2024, 4, 1), 6.1, "txtData", ksIndiceMoedaExiste},
                   {a, QDate(2024, 5, 1), 6.1, "txtData", ksIndiceMoedaExiste},
                   {0, QDate(2024, 6, 1), -5.9, "txtValorReais", ksValorMoedaNegativo},
                   {a, QDate(2024, 3, 1), -0.01, "txtValorReais", ksValorMoedaNegativo}};
    for (const auto& c : recusas) {
        IndiceMoeda i{c.id, euro, c.data, c.valor};
        const comum::Resultado r = gfGravarIndiceMoeda(i, 1);
        EXPECT_EQ(r.mensagem, c.mensagem) << c.valor;
        EXPECT_EQ(r.campo, QString::fromLatin1(c.campo));
        EXPECT_EQ(i.id, c.id);
    }
    EXPECT_EQ(valores(euro), 3);
    EXPECT_DOUBLE_EQ(gfLerIndiceMoeda(a)->valor, 5.43);

    // The products' reader takes the latest value.
    QDate data;
    double cotacao = 0;
    gfPegarCotacaoMoeda(euro, data, cotacao);
    EXPECT_EQ(data, QDate(2024, 5, 1));
    EXPECT_DOUBLE_EQ(cotacao, 5.9);
    ASSERT_EQ(gfExcluirIndiceMoeda(lista[0].id, 1), kSqlExecutado);
    gfPegarCotacaoMoeda(euro, data, cotacao);
    EXPECT_DOUBLE_EQ(cotacao, 5.7);
}

TEST_F(Moedas, MoedaExcluidaLevaSeusValores)
{
    const long euro = novaMoeda("Euro");
    const long dolar = 1;
    valor(euro, QDate(2024, 3, 1), 5.4);
    valor(euro, QDate(2024, 4, 1), 5.5);
    valor(dolar, QDate(2024, 4, 1), 5.0);
    ASSERT_TRUE(gfExcluirMoeda(euro, 1).ok);
    EXPECT_FALSE(gfLerMoeda(euro));
    EXPECT_EQ(valores(euro), 0);
    EXPECT_EQ(valores(dolar), 1);
}

TEST_F(Moedas, MoedaDePrecoDeProdutoOuRecusadaPeloBancoFicaComSeusValores)
{
    const long euro = novaMoeda("Euro");
    valor(euro, QDate(2024, 3, 1), 5.4);
    executar(QStringLiteral("INSERT INTO ProdutoMoeda (ProdutoMoedaID, MoedaID, QuantidadeMoeda, Padrao, "
                            "UnidadeOperacionalID) VALUES (1, ?, 2, 1, 7)"),
             {qlonglong(euro)});
    const comum::Resultado emUso = gfExcluirMoeda(euro, 1);
    EXPECT_FALSE(emUso.ok);
    EXPECT_EQ(emUso.mensagem, ksMoedaEmUso);
    EXPECT_TRUE(gfLerMoeda(euro));
    EXPECT_EQ(valores(euro), 1);

    // The database refusing the currency's delete takes the values' delete back too.
    executar(QStringLiteral("DELETE FROM ProdutoMoeda"));
    falharNaInstrucao(QStringLiteral("DELETE FROM Moeda"));
    esperarErroBanco();
    const comum::Resultado recusada = gfExcluirMoeda(euro, 1);
    EXPECT_FALSE(recusada.ok);
    EXPECT_EQ(recusada.mensagem, QStringLiteral("Erro na gravação do registro."));
    EXPECT_TRUE(gfLerMoeda(euro));
    EXPECT_EQ(valores(euro), 1);
}

} // namespace

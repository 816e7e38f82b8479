// The budget forecast per cost centre and the check of payables against it.
#include "treasury/tests/apoio_tesouraria.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "common/gravacao.h"
#include "treasury/orcamento.h"

namespace {

using namespace tesouraria;

class Orcamento : public teste::TesteTesouraria {
protected:
    void SetUp() override
    {
        TesteTesouraria::SetUp();
        executar(QStringLiteral("INSERT INTO CentroCusto (CentroCustoID, Codigo, Descricao, Observacao) VALUES "
                                "(2, 'ADM-001', 'Administração São Paulo', 'x'), (3, 'A-001', 'Goiânia', 'x')"));
    }
    // A payable of the cost centre; answers its key.
    long pagar(double valor, const QDate& vencimento, long centro = 1, int situacao = 5, long unidade = 7)
    {
        const long id = long(numero(QStringLiteral("SELECT MAX(LancamentoID) FROM Lancamento"))) + 1;
        executar(QStringLiteral("INSERT INTO Lancamento (LancamentoID, UnidadeOperacionalID, CentroCustoID, "
                                "SensoLancamentoID, SituacaoID, ValorOriginal, DataVencimento) VALUES (?, ?, ?, 2, ?, ?, ?)"),
                 {qlonglong(id), qlonglong(unidade), qlonglong(centro), situacao, valor, vencimento});
        return id;
    }
    void orcar(int ano, int mes, double valor, long centro = 1, long unidade = 7)
    {
        const long id = long(numero(QStringLiteral("SELECT MAX(PrevisaoOrcamentariaID) FROM PrevisaoOrcamentaria"))) + 1;
        executar(QStringLiteral("INSERT INTO PrevisaoOrcamentaria (PrevisaoOrcamentariaID, UnidadeOperacionalID, "
                                "CentroCustoID, AnoPrevisto, %1) VALUES (?, ?, ?, ?, ?)")
                     .arg(gfColunasMeses()[size_t(mes - 1)]),
                 {qlonglong(id), qlonglong(unidade), qlonglong(centro), ano, valor});
    }
    // What a title-entry screen does: write the payable, test it, keep it only when accepted.
    bool lancarComoATela(double valor, const QDate& vencimento, long centro = 1)
    {
        // In the entry's save frame, as the screen saves it: a refusal's box comes after the rollback.
        return comum::gravarEmTransacao(std::function<bool()>([&] {
                   pagar(valor, vencimento, centro);
                   return gfVerificarLiberacaoOrcamento() || gfVerificarValorOrcado(centro, vencimento, valor);
               }))
            .ok;
    }
    double titulos() { return numero(QStringLiteral("SELECT COUNT(*) FROM Lancamento")); }
    void esperarRecusa() { roteiro().esperarMensagem(ksOrcamentoUltrapassado).comIcone(ui::Icone::Critico); }
};

TEST_F(Orcamento, LimiteDoMesComOQueJaVence)
{
    const QDate marco(2024, 3, 20);
    orcar(2024, 3, 1000);
    pagar(600, QDate(2024, 3, 5));
    struct {
        double valor;
        bool aceito;
    } casos[] = {{399.99, true}, {400.00, true}, {400.01, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        const double antes = titulos();
        if (!c.aceito) esperarRecusa();
        EXPECT_EQ(lancarComoATela(c.valor, marco), c.aceito);
        EXPECT_EQ(titulos(), antes + (c.aceito ? 1 : 0));
        // Each accepted case is taken back so the next starts from 600,00 again.
        if (c.aceito) executar(QStringLiteral("DELETE FROM Lancamento WHERE ValorOriginal = ?"), {c.valor});
    }
}

TEST_F(Orcamento, CanceladosNaoContamEOMesEODaData)
{
    orcar(2024, 3, 1000);
    pagar(600, QDate(2024, 3, 1));
    pagar(500, QDate(2024, 3, 10), 1, 13);    // cancelled
    pagar(900, QDate(2024, 4, 1));            // April
    pagar(900, QDate(2024, 3, 10), 2);        // another cost centre
    pagar(900, QDate(2024, 3, 10), 1, 5, -2); // another unit
    EXPECT_TRUE(lancarComoATela(400, QDate(2024, 3, 31)));
    esperarRecusa();
    EXPECT_FALSE(lancarComoATela(0.01, QDate(2024, 3, 1)));
    EXPECT_DOUBLE_EQ(gfSomarGastosCentroCusto(1, QDate(2024, 3, 1), QDate(2024, 3, 31)), 1000);
}

TEST_F(Orcamento, ChaveDaEmpresaLigaOuDesligaOTeste)
{
    EXPECT_FALSE(gfVerificarLiberacaoOrcamento()); // the upgrade switches it on
    esperarRecusa();                               // no forecast: the budget is 0
    EXPECT_FALSE(lancarComoATela(10, QDate(2024, 3, 1)));
    orcar(2024, 3, 1000, 1, -2); // another unit's forecast plays no part
    esperarRecusa();
    EXPECT_FALSE(lancarComoATela(10, QDate(2024, 3, 1)));

    executar(QStringLiteral("UPDATE Configuracao SET BloquearLancamentoOrcado = 0"));
    EXPECT_TRUE(gfVerificarLiberacaoOrcamento());
    EXPECT_TRUE(lancarComoATela(10, QDate(2024, 3, 1)));
    executar(QStringLiteral("UPDATE Configuracao SET BloquearLancamentoOrcado = Null"));
    EXPECT_TRUE(gfVerificarLiberacaoOrcamento());
    executar(QStringLiteral("UPDATE Configuracao SET BloquearLancamentoOrcado = 2"));
    EXPECT_FALSE(gfVerificarLiberacaoOrcamento());
}

TEST_F(Orcamento, AnoCriaUmaLinhaPorCentroDeCusto)
{
    gdtDataTrabalho = QDate(2024, 2, 10);
    EXPECT_TRUE(gfIncluirPrevisoesAno(2024, 0).ok); // without permission: nothing
    EXPECT_TRUE(gfLerPrevisoesAno(2024).isEmpty());
    ASSERT_TRUE(gfIncluirPrevisoesAno(2024, 1).ok);
    QList<PrevisaoCentroCusto> ano = gfLerPrevisoesAno(2024);
    ASSERT_EQ(ano.size(), 3);
    EXPECT_EQ(ano[0].codigo, QStringLiteral("A-001")); // by code
    EXPECT_EQ(ano[2].codigo, QStringLiteral("GER-001"));
    EXPECT_TRUE(ano[0].totalNulo());
    EXPECT_DOUBLE_EQ(ano[0].totalOrcado(), 0);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM PrevisaoOrcamentaria WHERE DataInclusao = '2024-02-10' "
                                    "AND UsuarioInclusao = ?"),
                     {qlonglong(glUsuarioID)}),
              3);

    // Listing again adds only the cost centre that came later.
    executar(QStringLiteral(
        "INSERT INTO CentroCusto (CentroCustoID, Codigo, Descricao, Observacao) VALUES (4, 'B', 'B', 'x')"));
    ASSERT_TRUE(gfIncluirPrevisoesAno(2024, 1).ok);
    EXPECT_EQ(gfLerPrevisoesAno(2024).size(), 4);
    janela.unidade = -2;
    EXPECT_TRUE(gfLerPrevisoesAno(2024).isEmpty());
}

TEST_F(Orcamento, MesesGravadosEAnoExcluidoSoNaUnidade)
{
    ASSERT_TRUE(gfIncluirPrevisoesAno(2024, 1).ok);
    janela.unidade = -2;
    ASSERT_TRUE(gfIncluirPrevisoesAno(2024, 1).ok);
    janela.unidade = 7;
    std::array<double, 12> meses;
    meses.fill(100.004);
    meses[11] = 0;
    ASSERT_EQ(gfGravarMesesPrevisao(2, 2024, meses, 1), kSqlExecutado);
    const PrevisaoCentroCusto adm = gfLerPrevisoesAno(2024)[1];
    ASSERT_EQ(adm.centroCustoID, 2);
    EXPECT_FALSE(adm.totalNulo());
    EXPECT_DOUBLE_EQ(adm.totalOrcado(), 1100);
    EXPECT_DOUBLE_EQ(gfValorOrcadoMes(2, 2024, 3), 100);
    ASSERT_TRUE(gfLerPrevisao(adm.id));
    janela.unidade = -2;
    EXPECT_FALSE(gfLerPrevisao(adm.id)); // another unit's row is not read
    EXPECT_DOUBLE_EQ(gfValorOrcadoMes(2, 2024, 3), 0);

    janela.unidade = 7;
    ASSERT_TRUE(gfExcluirPrevisoesAno(2024, 1).ok);
    EXPECT_TRUE(gfLerPrevisoesAno(2024).isEmpty());
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM PrevisaoOrcamentaria WHERE UnidadeOperacionalID = -2")), 3);
}

TEST_F(Orcamento, AnoDigitadoCompletado)
{
    const std::pair<const char*, const char*> casos[] = {
        {"24", "2024"}, {"5", "2005"}, {"29", "2029"}, {"30", "1930"}, {"2031", "2031"}, {"abc", "abc"}, {"", ""}};
    for (const auto& [digitado, ano] : casos)
        EXPECT_EQ(gfNormalizarAnoPrevisto(QLatin1String(digitado)), QLatin1String(ano)) << digitado;
}

} // namespace

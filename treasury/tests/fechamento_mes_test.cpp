// Month closing and its reversal: one snapshot per entity and month that agrees with the balance
// from the whole history, all or nothing, the month in course kept open, two workstations.
#include "treasury/tests/apoio_caixa.h"

#include "calc/estoque.h"
#include "calc/estoque_terceiros.h"
#include "calc/saldos_conta.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "receivables/baixa_titulo.h"
#include "receivables/lancamento_titulo.h"
#include "schema/fixture/plano_teste.h"
#include "schema/fixture/exemplos_teste.h"
#include "treasury/fechamento_mes.h"
#include "treasury/tests/recebivel_teste.h"

namespace {

using namespace tesouraria;
using tesouraria::teste::TesteCaixa;

class Fechamento : public TesteCaixa {
protected:
    void SetUp() override
    {
        TesteCaixa::SetUp();
        executar("UPDATE ConfiguracaoUnidadeOperacional SET UltimoMesFechado = '2024-12-01' "
                 "WHERE UnidadeOperacionalID = 7");
        executar("INSERT INTO Produto (ProdutoID, Descricao, ControlarEstoque, UnidadeOperacionalID, CentroCustoID) "
                 "VALUES (1, 'Arroz de Goiânia', 1, 7, 1)");
        executar("INSERT INTO AcertoEstoque (AcertoEstoqueID, ProdutoID, Quantidade, DataAcerto, "
                 "UnidadeOperacionalID, CentroCustoID) VALUES (1, 1, 10, '2025-01-10', 7, 1), "
                 "(2, 1, 5, '2025-02-10', 7, 1), (3, 1, 3, '2025-03-02', 7, 1)");
        schema::teste::inserirPessoa(conexao(), {.id = 50,
                                                 .nome = QStringLiteral("Fornecedor São Paulo"),
                                                 .classes = {4},
                                                 .cliente = true});
        gravar(lancamento(Operacao::Entrada, caixa(), QDate(2025, 1, 20), 100));
        gravar(lancamento(Operacao::Transferencia, caixa(), QDate(2025, 2, 3), 40, banco()));
        gravar(lancamento(Operacao::Saida, banco(), QDate(2025, 2, 27), 15.75));
        gravar(lancamento(Operacao::Entrada, caixa(), QDate(2025, 3, 3), 7)); // the month in course
        recebido_ = recebivel();
    }
    long recebivel()
    {
        return tesouraria::teste::recebivelBaixadoNoCaixa({QStringLiteral("NF 55"),
                                                           QStringLiteral("Venda em São Paulo"),
                                                           QDate(2025, 2, 10),
                                                           QDate(2025, 2, 10),
                                                           300,
                                                           QStringLiteral("REC 55"),
                                                           QStringLiteral("Recebimento da NF 55"),
                                                           {{QDate(2025, 2, 12), 300}}});
    }
    long linhas(const char* tabela, const char* mes)
    {
        return contar(QString("SELECT COUNT(*) FROM %1 WHERE MesFechamento = ? AND UnidadeOperacionalID = 7 AND "
                              "CentroCustoID = 1")
                          .arg(tabela),
                      {mes});
    }
    double saldoDe(const char* tabela, const char* coluna, long id, const char* mes)
    {
        return texto(QString("SELECT Saldo FROM %1 WHERE %2 = ? AND MesFechamento = ? AND UnidadeOperacionalID = 7")
                         .arg(tabela, coluna),
                     {qlonglong(id), mes})
            .toDouble();
    }
    QString ultimo()
    {
        return texto("SELECT UltimoMesFechado FROM ConfiguracaoUnidadeOperacional WHERE "
                     "UnidadeOperacionalID = 7");
    }
    long snapshots()
    {
        return contar("SELECT (SELECT COUNT(*) FROM SaldoPlanoConta) + (SELECT COUNT(*) FROM SaldoContaCaixa) + "
                      "(SELECT COUNT(*) FROM SaldoContaMovimento) + (SELECT COUNT(*) FROM SaldoProduto) + "
                      "(SELECT COUNT(*) FROM SaldoProdutoTerceiro)");
    }
    comum::Resultado fecharAteFevereiro()
    {
        const auto e = gfLerEstadoFechamento();
        EXPECT_TRUE(e);
        return gfFecharMeses(*e, QDate(2025, 2, 1), 1);
    }
    // January closed, then the statements February's closing sends.
    QList<schema::teste::ComandoGravado> comandosDeFevereiro()
    {
        auto e = gfLerEstadoFechamento();
        EXPECT_TRUE(e && gfFecharMeses(*e, QDate(2025, 1, 1), 1).ok);
        e = gfLerEstadoFechamento();
        schema::teste::GravadorComandos g;
        EXPECT_TRUE(e && gfFecharMeses(*e, QDate(2025, 2, 1), 1).ok);
        return g.comandos();
    }
    long recebido_ = 0;
};

TEST_F(Fechamento, EstadoEMesFinal)
{
    const auto e = gfLerEstadoFechamento();
    ASSERT_TRUE(e);
    EXPECT_EQ(gfTextoUltimoMesFechado(e->ultimoMesFechado), "12/2024 (Dezembro de 2024)");
    EXPECT_EQ(gfTextoMesAno(e->primeiroMes), "Janeiro de 2025");
    EXPECT_EQ(e->mesFinalProposto, QDate(2025, 2, 1));
    struct {
        const char* digitado;
        QString erro;
    } casos[] = {
        {"__/____", ksMesFinalVazio}, {"12/2024", ksMesFinalAntes},  {"01/2025", {}}, {"02/2025", {}},
        {"03/2025", ksMesCorrente},   {"04/2025", ksMesFinalFuturo},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        QString erro;
        EXPECT_EQ(gfConsistirMesFinal(*e, c.digitado, erro).has_value(), c.erro.isEmpty());
        EXPECT_EQ(erro, c.erro);
    }
}

TEST_F(Fechamento, JaneiroEFevereiroGravamUmSaldoPorEntidadeQueConfereComAHistoria)
{
    const long planos = contar("SELECT COUNT(*) FROM PlanoConta");
    const long fornecedores = contar("SELECT COUNT(*) FROM Pessoa_ClassePessoa c INNER JOIN PessoaCliente pc "
                                     "ON pc.PessoaID = c.PessoaID WHERE c.ClassePessoaID = 4");
    const comum::Resultado r = fecharAteFevereiro();
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(ultimo(), "2025-02-01");
    for (const char* mes : {"2025-01-01", "2025-02-01"}) {
        SCOPED_TRACE(mes);
        EXPECT_EQ(linhas("SaldoPlanoConta", mes), planos);
        EXPECT_EQ(linhas("SaldoContaCaixa", mes), 2);
        EXPECT_EQ(linhas("SaldoContaMovimento", mes), 1);
        EXPECT_EQ(linhas("SaldoProduto", mes), 1);
        // No supplier holds or moved goods: no row, read as nothing held.
        EXPECT_GT(fornecedores, 0);
        EXPECT_EQ(linhas("SaldoProdutoTerceiro", mes), 0);
    }
    // The snapshots are the balances from the whole history at each month's end.
    for (const auto& [mes, dia] :
         {std::pair{"2025-01-01", QDate(2025, 2, 1)}, std::pair{"2025-02-01", QDate(2025, 3, 1)}}) {
        SCOPED_TRACE(mes);
        QDate d = dia;
        EXPECT_DOUBLE_EQ(saldoDe("SaldoContaCaixa", "ContaCaixaID", 1, mes), gfCalcularSaldoConta(d, 1, 0));
        d = dia;
        EXPECT_DOUBLE_EQ(saldoDe("SaldoContaMovimento", "ContaMovimentoID", 1, mes), gfCalcularSaldoConta(d, 0, 1));
        EXPECT_DOUBLE_EQ(saldoDe("SaldoProduto", "ProdutoID", 1, mes), gfCalcularEstoqueAteData(1, dia.addDays(-1)));
    }
    EXPECT_DOUBLE_EQ(saldoDe("SaldoContaCaixa", "ContaCaixaID", 1, "2025-02-01"), 500 + 100 - 40 + 300);
    EXPECT_DOUBLE_EQ(saldoDe("SaldoContaMovimento", "ContaMovimentoID", 1, "2025-02-01"), 1000 + 40 - 15.75);
    EXPECT_DOUBLE_EQ(saldoDe("SaldoProduto", "ProdutoID", 1, "2025-01-01"), 10); // not today's 18
    EXPECT_DOUBLE_EQ(gfCalcularEstoqueAtual(1), 18);
    EXPECT_EQ(texto("SELECT DataFechamento FROM Lancamento WHERE LancamentoID = ?", {qlonglong(recebido_)}),
              "2025-02-01");
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Lancamento WHERE DataFechamento IS NULL AND DataEmissao < '2025-03-01'"), 0);

    // The closed months take no more movements; the month in course does.
    auto fevereiro = lancamento(Operacao::Entrada, caixa(), QDate(2025, 2, 28), 1);
    EXPECT_FALSE(gfGravarLancamentoCaixa(fevereiro, 1).ok);
    EXPECT_GT(gravar(lancamento(Operacao::Entrada, caixa(), QDate(2025, 3, 1), 1)), 0);
}

// Goods held by a supplier: January's row keeps what moved though nothing is left, February, with
// nothing held nor moved, has no row at all, and the quantity held reads the same before and after.
TEST_F(Fechamento, MesSemLinhasDeTerceirosGuardaOEstoqueEmTerceiros)
{
    executar("INSERT INTO Natureza (NaturezaID, Descricao, SensoID, ControleEstoqueTerceiro, "
             "UnidadeOperacionalID) VALUES (70, 'Remessa para industrialização', 2, 1, 7), "
             "(71, 'Retorno de industrialização', 1, 1, 7)");
    const struct {
        long id;
        const char* data;
        int senso;
        double quantidade;
    } remessas[] = {{901, "2025-01-08", 2, 6.5}, {902, "2025-01-27", 1, 6.5}, {903, "2025-03-04", 2, 2.25}};
    for (const auto& r : remessas) {
        schema::teste::inserirTransacao(conexao(), {.id = r.id,
                                                    .unidade = 7,
                                                    .tipoTransacao = r.senso == 1 ? 5 : 1,
                                                    .situacao = 1,
                                                    .senso = r.senso,
                                                    .data = QString::fromLatin1(r.data),
                                                    .natureza = r.senso == 1 ? 71 : 70,
                                                    .pessoa = qlonglong(50)});
        executar("INSERT INTO EstoqueTerceiro (EstoqueTerceiroID, TransacaoID, ProdutoID, Quantidade, "
                 "UnidadeOperacionalID, CentroCustoID) VALUES (?, ?, 1, ?, 7, 1)",
                 {qlonglong(r.id), qlonglong(r.id), r.quantidade});
    }
    const auto emTerceiros = [] {
        double e, s, p, g, a;
        QDate mes;
        return gfCalcularEstoqueTerceiro(50, false, 1, e, s, p, g, mes, a);
    };
    const double antes = emTerceiros();
    EXPECT_DOUBLE_EQ(antes, 2.25);

    ASSERT_TRUE(fecharAteFevereiro().ok);
    EXPECT_EQ(texto("SELECT Comprados || '/' || Vendidos || '/' || Saldo FROM SaldoProdutoTerceiro WHERE "
                    "MesFechamento = '2025-01-01' AND PessoaID = 50 AND ProdutoID = 1"),
              "6.5/6.5/0.0");
    EXPECT_EQ(contar("SELECT COUNT(*) FROM SaldoProdutoTerceiro WHERE MesFechamento = '2025-02-01'"), 0);
    EXPECT_DOUBLE_EQ(emTerceiros(), antes);
    EXPECT_DOUBLE_EQ(gfCalcularEstoqueTerceiroAteData(50, 1, QDate(2025, 3, 4)), antes);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM EstoqueTerceiro WHERE DataFechamento IS NULL"), 1);
}

// After a closed month the closing reads the month's movements through indexes: a full read of
// a movement table costs the whole history on a firm's database, once per entity closed.
TEST_F(Fechamento, MesAposMesFechadoLeSoOMesPorIndices)
{
    const QList<schema::teste::ComandoGravado> comandos = comandosDeFevereiro();
    ASSERT_FALSE(comandos.isEmpty());
    const QStringList movimentos{"Transacao",           "TransacaoProduto", "Lancamento",
                                 "LancamentoBaixas",    "ProducaoProduto",  "ProducaoProdutoProduzido",
                                 "AcertoEstoque",       "EstoqueTerceiro",  "AcertoEstoqueTerceiro",
                                 "EstoqueReservado",    "SaldoPlanoConta",  "SaldoContaCaixa",
                                 "SaldoContaMovimento", "SaldoProduto",     "SaldoProdutoTerceiro"};
    const QStringList achadas = schema::teste::leiturasCompletas(base().arquivo(), comandos, movimentos);
    EXPECT_TRUE(achadas.isEmpty()) << achadas.join(QLatin1Char('\n')).toStdString();
}

// A first closing (no snapshot of December) counts each product's whole history, in statements
// that do not grow with the products: one per product was most of a firm's closing.
TEST_F(Fechamento, PrimeiroFechamentoNaoLeOEstoqueProdutoAProduto)
{
    for (int id = 2; id <= 40; ++id)
        executar(QString("INSERT INTO Produto (ProdutoID, Descricao, ControlarEstoque, UnidadeOperacionalID, "
                         "CentroCustoID) VALUES (%1, 'Feijão de Goiânia %1', 1, 7, 1)")
                     .arg(id));
    schema::teste::GravadorComandos g;
    ASSERT_TRUE(gfFecharMeses(*gfLerEstadoFechamento(), QDate(2025, 1, 1), 1).ok);
    int leituras = 0;
    for (const schema::teste::ComandoGravado& c : g.comandos())
        if (c.sql.contains(QLatin1String("AcertoEstoque "))) ++leituras;
    EXPECT_LE(leituras, 2);
    EXPECT_EQ(linhas("SaldoProduto", "2025-01-01"), 40);
    EXPECT_DOUBLE_EQ(saldoDe("SaldoProduto", "ProdutoID", 1, "2025-01-01"), 10);
    EXPECT_DOUBLE_EQ(saldoDe("SaldoProduto", "ProdutoID", 40, "2025-01-01"), 0);
}

// The snapshot written for all products at once holds each product's own closing, rounded to
// cents as the program rounds: a first closing from the history, the next month from the
// snapshot; quantities at half a cent, a product that does not control its stock at 0.
TEST_F(Fechamento, SaldoDeCadaProdutoIgualAoFechamentoDoProduto)
{
    executar("INSERT INTO Produto (ProdutoID, Descricao, ControlarEstoque, UnidadeOperacionalID, CentroCustoID) "
             "VALUES (2, 'Açúcar de São Paulo', 1, 7, 1), (3, 'Café de Goiânia', 0, 7, 1)");
    executar("INSERT INTO AcertoEstoque (AcertoEstoqueID, ProdutoID, Quantidade, DataAcerto, UnidadeOperacionalID, "
             "CentroCustoID) VALUES (10, 2, 2.345, '2024-11-05', 7, 1), (11, 2, 1.005, '2025-01-07', 7, 1), "
             "(12, 2, -0.125, '2025-02-03', 7, 1), (13, 2, 2.675, '2025-02-04', 7, 1), "
             "(14, 3, 9, '2025-01-09', 7, 1), (15, 1, 0.015, '2025-02-11', 7, 1)");
    ASSERT_TRUE(fecharAteFevereiro().ok);
    for (const QDate& mes : {QDate(2025, 1, 1), QDate(2025, 2, 1)}) {
        for (const long produto : {1L, 2L, 3L}) {
            SCOPED_TRACE(mes.toString(Qt::ISODate).toStdString() + " " + std::to_string(produto));
            ComponentesEstoque c;
            const double saldo = gfCalcularEstoqueProdutoFechamento(produto, mes.addMonths(-1), c);
            db::Recordset rs = goConexao->consultar(
                QStringLiteral("SELECT Comprados, Vendidos, Produzidos, Gastos, Acertados, Saldo FROM SaldoProduto "
                               "WHERE ProdutoID = ? AND MesFechamento = ? AND UnidadeOperacionalID = 7"),
                {qlonglong(produto), mes});
            ASSERT_FALSE(rs.eof());
            const double esperado[] = {c.entradas, c.saidas, c.produzidos, c.gastos, c.acertados, saldo};
            for (int i = 0; i < 6; ++i) EXPECT_EQ(rs.campo(i).toDouble(), gfArredondar(esperado[i], 2)) << i;
        }
    }
    EXPECT_EQ(saldoDe("SaldoProduto", "ProdutoID", 2, "2025-01-01"), 3.35);
    EXPECT_EQ(saldoDe("SaldoProduto", "ProdutoID", 2, "2025-02-01"), 5.9);
    EXPECT_EQ(saldoDe("SaldoProduto", "ProdutoID", 3, "2025-02-01"), 0);
}

// Nor through a title's state alone: every paid title of the history is in one state.
TEST_F(Fechamento, MesAposMesFechadoNaoLeOsTitulosPelaSituacao)
{
    QStringList achadas;
    for (const schema::teste::ComandoGravado& c : comandosDeFevereiro()) {
        if (!c.sql.startsWith(QLatin1String("SELECT")) && !c.sql.startsWith(QLatin1String("UPDATE"))) continue;
        for (const QString& passo : schema::teste::planoComando(base().arquivo(), c))
            if (passo.endsWith(QLatin1String("(SituacaoID=?)"))) achadas << passo + QStringLiteral("  <-  ") + c.sql;
    }
    EXPECT_TRUE(achadas.isEmpty()) << achadas.join(QLatin1Char('\n')).toStdString();
}

TEST_F(Fechamento, FalhaOuCancelamentoNaoGravaNada)
{
    const QString antes = ultimo();
    falharNaInstrucao("INSERT INTO SaldoProdutoTerceiro");
    esperarErroBanco();
    comum::Resultado r = fecharAteFevereiro();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, comum::kErroGravacao);
    EXPECT_EQ(snapshots(), 0);
    EXPECT_EQ(ultimo(), antes);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Lancamento WHERE DataFechamento IS NOT NULL"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM LancamentoBaixas WHERE DataFechamento IS NOT NULL"), 0);

    int chamadas = 0;
    r = gfFecharMeses(*gfLerEstadoFechamento(), QDate(2025, 2, 1), 1,
                      [&](const QString&, int, int) { return ++chamadas < 60; });
    EXPECT_EQ(r.mensagem, ksFechamentoCancelado);
    EXPECT_EQ(snapshots(), 0);
    EXPECT_EQ(ultimo(), antes);

    EXPECT_EQ(gfFecharMeses(*gfLerEstadoFechamento(), QDate(2025, 3, 1), 1).mensagem, ksMesCorrente);
    EXPECT_EQ(snapshots(), 0);
}

// January closed: asking to close up to January, or December, would close nothing; the run says
// so and writes nothing, February still closes next.
TEST_F(Fechamento, MesFinalAntesDoPrimeiroAbertoEhRecusado)
{
    ASSERT_TRUE(gfFecharMeses(*gfLerEstadoFechamento(), QDate(2025, 1, 1), 1).ok);
    const long fechados = snapshots();
    for (const QDate& mes : {QDate(2025, 1, 1), QDate(2024, 12, 1), QDate()}) {
        SCOPED_TRACE(mes.toString(Qt::ISODate).toStdString());
        const comum::Resultado r = gfFecharMeses(*gfLerEstadoFechamento(), mes, 1);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.mensagem, ksMesFinalAntes);
        EXPECT_EQ(snapshots(), fechados);
        EXPECT_EQ(ultimo(), "2025-01-01");
    }
    EXPECT_TRUE(gfFecharMeses(*gfLerEstadoFechamento(), QDate(2025, 2, 1), 1).ok);
    EXPECT_EQ(ultimo(), "2025-02-01");
}

TEST_F(Fechamento, DuasEstacoesUmaFechaAOutraEhAvisada)
{
    const auto vista = gfLerEstadoFechamento(); // what the second workstation's screen shows
    auto outra = base().abrirOutraConexao();
    outra->executar("UPDATE ConfiguracaoUnidadeOperacional SET UltimoMesFechado = '2025-01-01' WHERE "
                    "UnidadeOperacionalID = 7");
    const comum::Resultado r = gfFecharMeses(*vista, QDate(2025, 2, 1), 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, ksFechamentoOutraEstacao);
    EXPECT_EQ(snapshots(), 0);
    EXPECT_EQ(ultimo(), "2025-01-01");
}

TEST_F(Fechamento, ReversaoTiraSoOUltimoMesDaUnidade)
{
    ASSERT_TRUE(fecharAteFevereiro().ok);
    executar("INSERT INTO SaldoContaCaixa (SaldoContaCaixaID, MesFechamento, ContaCaixaID, Saldo, "
             "UnidadeOperacionalID, CentroCustoID) VALUES (9000, '2025-02-01', 2, 10, -2, 1)");
    const long janeiro = snapshots() / 2;

    EXPECT_EQ(gfReverterFechamento(QDate(2025, 1, 1), 1).mensagem, ksFechamentoOutraEstacao);
    falharNaInstrucao("DELETE FROM SaldoProduto");
    esperarErroBanco();
    EXPECT_FALSE(gfReverterFechamento(QDate(2025, 2, 1), 1).ok);
    EXPECT_EQ(ultimo(), "2025-02-01");

    ASSERT_TRUE(gfReverterFechamento(QDate(2025, 2, 1), 1).ok);
    EXPECT_EQ(ultimo(), "2025-01-01");
    EXPECT_EQ(snapshots(), janeiro + 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM SaldoContaCaixa WHERE UnidadeOperacionalID = -2"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Lancamento WHERE DataFechamento = '2025-02-01'"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM LancamentoBaixas WHERE DataFechamento = '2025-02-01'"), 0);
    EXPECT_GT(contar("SELECT COUNT(*) FROM Lancamento WHERE DataFechamento = '2025-01-01'"), 0);

    // February closes again to the same figures.
    ASSERT_TRUE(fecharAteFevereiro().ok);
    QDate marco(2025, 3, 1);
    EXPECT_DOUBLE_EQ(saldoDe("SaldoContaCaixa", "ContaCaixaID", 1, "2025-02-01"), gfCalcularSaldoConta(marco, 1, 0));
    ASSERT_TRUE(gfReverterFechamento(QDate(2025, 2, 1), 1).ok);
    // January was the unit's only closing (December has no snapshot): undoing it closes nothing.
    ASSERT_TRUE(gfReverterFechamento(QDate(2025, 1, 1), 1).ok);
    EXPECT_EQ(ultimo(), "");
    EXPECT_EQ(snapshots(), 1);
}

} // namespace

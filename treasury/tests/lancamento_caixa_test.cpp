// Cash and bank entries and transfers: the rows they write, what a reload shows, what a
// rewrite or a delete may touch, and a failure in the middle of a save.
#include "treasury/tests/apoio_caixa.h"

#include "calc/saldos_conta.h"
#include "receivables/baixa_titulo.h"
#include "receivables/lancamento_titulo.h"
#include "treasury/lancamento_caixa.h"
#include "treasury/orcamento.h"
#include "treasury/tests/recebivel_teste.h"

namespace {

using namespace tesouraria;
using tesouraria::teste::TesteCaixa;

class LancamentosCaixa : public TesteCaixa {
protected:
    double saldo(ContaFinanceira c, const QDate& dia = QDate(2025, 3, 16))
    {
        QDate d = dia;
        return gfCalcularSaldoConta(d, c.tipo == TipoConta::Caixa ? c.id : 0, c.tipo == TipoConta::Banco ? c.id : 0);
    }
    // A receivable of the head office settled by the receivables core in two parts into the cash box.
    long recebivelLiquidadoEmDuasVezes()
    {
        return tesouraria::teste::recebivelBaixadoNoCaixa({QStringLiteral("NF 1234"),
                                                           QStringLiteral("Venda a prazo - São Paulo"),
                                                           QDate(2025, 3, 1),
                                                           QDate(2025, 3, 10),
                                                           300,
                                                           QStringLiteral("REC"),
                                                           QStringLiteral("Recebimento parcial"),
                                                           {{QDate(2025, 3, 2), 100}, {QDate(2025, 3, 5), 200}}});
    }
};

TEST_F(LancamentosCaixa, CadaOperacaoGravaUmTituloBaixadoEUmaBaixaNaConta)
{
    struct Caso {
        const char* nome;
        Operacao op;
        ContaFinanceira conta;
        int senso;
        double efeito;
    } casos[] = {
        {"entrada no caixa", Operacao::Entrada, caixa(), 1, 150.25},
        {"saída do banco", Operacao::Saida, banco(), 2, -150.25},
        {"rendimento no banco: entra como receita", Operacao::Rendimento, banco(), 1, 150.25},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const double antes = saldo(c.conta);
        const long id = gravar(lancamento(c.op, c.conta, QDate(2025, 3, 14), 150.254));
        EXPECT_EQ(contar("SELECT COUNT(*) FROM Lancamento WHERE LancamentoID = ? AND SituacaoID = 6 AND "
                         "SensoLancamentoID = ? AND ValorOriginal = 150.25 AND Conciliado = 0 AND ContaMovimentoID "
                         "IS NULL AND UnidadeOperacionalID = 7 AND PessoaID = ?",
                         {qlonglong(id), c.senso, c.conta.tipo == TipoConta::Caixa ? 7 : 9}),
                  1);
        const QString coluna = c.conta.tipo == TipoConta::Caixa ? "ContaCaixaID" : "ContaMovimentoID";
        const QString outra = c.conta.tipo == TipoConta::Caixa ? "ContaMovimentoID" : "ContaCaixaID";
        EXPECT_EQ(contar(QString("SELECT COUNT(*) FROM LancamentoBaixas WHERE LancamentoID = ? AND %1 = 1 AND %2 IS "
                                 "NULL AND ValorTotalBaixa = 150.25 AND DataBaixa = '2025-03-14'")
                             .arg(coluna, outra),
                         {qlonglong(id)}),
                  1);
        EXPECT_DOUBLE_EQ(saldo(c.conta), antes + c.efeito);
        const auto carregado = gfCarregarLancamentoCaixa(id);
        ASSERT_TRUE(carregado);
        EXPECT_EQ(carregado->operacao, c.op == Operacao::Rendimento ? Operacao::Entrada : c.op);
        EXPECT_EQ(carregado->origem, c.conta);
        EXPECT_TRUE(carregado->proprio);
    }
}

TEST_F(LancamentosCaixa, TransferenciaEhUmParQueSeApontaECarregaNoSentidoGravado)
{
    // Cash box 1 and bank account 1 share the key: different accounts all the same.
    const long k = gravar(lancamento(Operacao::Transferencia, caixa(), QDate(2025, 3, 14), 100, banco()));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Lancamento WHERE LancamentoID = ? AND SensoLancamentoID = 4 AND "
                     "LancamentoContrapartida = ? AND TipoLancamentoFinanceiro = ? AND PlanoContaID IS NULL",
                     {qlonglong(k), qlonglong(k + 1), qlonglong(k)}),
              1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Lancamento WHERE LancamentoID = ? AND SensoLancamentoID = 5 AND "
                     "LancamentoContrapartida = ? AND TipoLancamentoFinanceiro = ? AND PessoaID = 9",
                     {qlonglong(k + 1), qlonglong(k), qlonglong(k)}),
              1);
    EXPECT_DOUBLE_EQ(saldo(caixa()), 400);
    EXPECT_DOUBLE_EQ(saldo(banco()), 1100);
    for (long id : {k, k + 1}) {
        SCOPED_TRACE(id);
        const auto l = gfCarregarLancamentoCaixa(id);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->operacao, Operacao::Transferencia);
        EXPECT_EQ(l->origem, caixa());
        EXPECT_EQ(l->destino, banco());
    }

    // Stored again unchanged from the incoming row: fresh keys, same direction, not reconciled.
    executar("UPDATE Lancamento SET Conciliado = 1");
    auto l = *gfCarregarLancamentoCaixa(k + 1);
    ASSERT_TRUE(gfGravarLancamentoCaixa(l, 1).ok);
    EXPECT_EQ(l.id, k); // the old keys were the highest
    EXPECT_EQ(titulos(), 2);
    EXPECT_EQ(baixas(), 2);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Lancamento WHERE Conciliado = 0"), 2);
    EXPECT_DOUBLE_EQ(saldo(caixa()), 400);

    LancamentoCaixa igual = lancamento(Operacao::Transferencia, banco(), QDate(2025, 3, 14), 10, banco());
    const comum::Resultado r = gfGravarLancamentoCaixa(igual, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, ksContasIguais);

    ASSERT_TRUE(gfExcluirLancamentoCaixa(k + 1, 1).ok);
    EXPECT_EQ(titulos(), 0);
    EXPECT_EQ(baixas(), 0);
}

TEST_F(LancamentosCaixa, AlterarTrocaContaEValorComUmaSoBaixa)
{
    const long id = gravar(lancamento(Operacao::Entrada, caixa(), QDate(2025, 3, 14), 80));
    auto l = *gfCarregarLancamentoCaixa(id);
    l.origem = banco();
    l.valor = 95.5;
    l.operacao = Operacao::Rendimento;
    ASSERT_TRUE(gfGravarLancamentoCaixa(l, 1).ok);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM LancamentoBaixas WHERE LancamentoID = ?", {qlonglong(id)}), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM LancamentoBaixas WHERE LancamentoID = ? AND ContaMovimentoID = 1 AND "
                     "ContaCaixaID IS NULL AND ValorTotalBaixa = 95.5",
                     {qlonglong(id)}),
              1);
    EXPECT_EQ(contar("SELECT SensoLancamentoID FROM Lancamento WHERE LancamentoID = ?", {qlonglong(id)}), 1);
    EXPECT_DOUBLE_EQ(saldo(caixa()), 500);
    EXPECT_DOUBLE_EQ(saldo(banco()), 1095.5);
}

TEST_F(LancamentosCaixa, SoCarregaDaUnidadeAtual)
{
    const long id = gravar(lancamento(Operacao::Entrada, caixa(), QDate(2025, 3, 14), 80));
    janela.unidade = -2;
    EXPECT_FALSE(gfCarregarLancamentoCaixa(id));
    auto l = lancamento(Operacao::Entrada, caixa(2), QDate(2025, 3, 14), 1);
    l.id = id;
    EXPECT_FALSE(gfGravarLancamentoCaixa(l, 1).ok);
    EXPECT_FALSE(gfExcluirLancamentoCaixa(id, 1).ok);
    janela.unidade = 7;
    EXPECT_EQ(contar("SELECT COUNT(*) FROM LancamentoBaixas WHERE LancamentoID = ? AND ContaCaixaID = 1 AND "
                     "ValorTotalBaixa = 80",
                     {qlonglong(id)}),
              1);
}

TEST_F(LancamentosCaixa, TituloDoContasAReceberSeMostraMasNaoSeReescreve)
{
    const long id = recebivelLiquidadoEmDuasVezes();
    const auto l = gfCarregarLancamentoCaixa(id);
    ASSERT_TRUE(l);
    EXPECT_FALSE(l->proprio);
    EXPECT_DOUBLE_EQ(l->valor, 100); // the first settlement

    auto editado = *l;
    editado.valor = 999;
    const comum::Resultado r = gfGravarLancamentoCaixa(editado, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, ksLancamentoDeOutraTela);
    EXPECT_EQ(gfExcluirLancamentoCaixa(id, 1).mensagem, ksLancamentoDeOutraTela);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM LancamentoBaixas WHERE LancamentoID = ?", {qlonglong(id)}), 2);
    EXPECT_EQ(contar("SELECT ValorOriginal FROM Lancamento WHERE LancamentoID = ?", {qlonglong(id)}), 300);
}

TEST_F(LancamentosCaixa, MesFechadoRecusaQualquerEscrita)
{
    const long fevereiro = gravar(lancamento(Operacao::Saida, caixa(), QDate(2025, 2, 20), 40));
    const long par = gravar(lancamento(Operacao::Transferencia, banco(), QDate(2025, 2, 21), 10, caixa()));
    executar("UPDATE ConfiguracaoUnidadeOperacional SET UltimoMesFechado = '2025-02-01' WHERE "
             "UnidadeOperacionalID = 7");
    const long antes = titulos();

    auto novo = lancamento(Operacao::Entrada, caixa(), QDate(2025, 2, 28), 10);
    comum::Resultado r = gfGravarLancamentoCaixa(novo, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, QString("O campo \"Data do Laçto.\" deve ser maior do que a data do fechamento."));

    auto movido = *gfCarregarLancamentoCaixa(fevereiro);
    EXPECT_TRUE(movido.fechado);
    movido.data = QDate(2025, 3, 2); // out of the closed month: the old one stays closed
    EXPECT_EQ(gfGravarLancamentoCaixa(movido, 1).mensagem, ksLancamentoMesFechado);
    EXPECT_EQ(gfExcluirLancamentoCaixa(fevereiro, 1).mensagem, ksLancamentoMesFechado);
    EXPECT_EQ(gfExcluirLancamentoCaixa(par + 1, 1).mensagem, ksLancamentoMesFechado);
    EXPECT_EQ(titulos(), antes);

    EXPECT_GT(gravar(lancamento(Operacao::Entrada, caixa(), QDate(2025, 3, 1), 10)), 0);
}

// The option gives the direction; a typed amount below zero is refused by the writer for every
// operation, new or rewritten, and leaves the rows as they were. Zero still passes.
TEST_F(LancamentosCaixa, ValorAbaixoDeZeroNaoGrava)
{
    const long gravado = gravar(lancamento(Operacao::Entrada, caixa(), QDate(2025, 3, 14), 80));
    const double antes = saldo(caixa());
    const long titulosAntes = titulos(), baixasAntes = baixas();
    for (const Operacao op : {Operacao::Entrada, Operacao::Saida, Operacao::Rendimento, Operacao::Transferencia}) {
        SCOPED_TRACE(int(op));
        auto l = lancamento(op, caixa(), QDate(2025, 3, 14), -150.25,
                            op == Operacao::Transferencia ? banco() : ContaFinanceira{});
        const comum::Resultado r = gfGravarLancamentoCaixa(l, 1);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.mensagem, QStringLiteral("O campo \"Valor Lançamento R$\" não pode ser negativo."));
        EXPECT_EQ(r.campo, QStringLiteral("txtValor"));
        EXPECT_EQ(l.id, 0);
    }
    auto reescrito = *gfCarregarLancamentoCaixa(gravado);
    reescrito.valor = -80;
    EXPECT_FALSE(gfGravarLancamentoCaixa(reescrito, 1).ok);
    EXPECT_EQ(titulos(), titulosAntes);
    EXPECT_EQ(baixas(), baixasAntes);
    EXPECT_DOUBLE_EQ(saldo(caixa()), antes);
    EXPECT_GT(gravar(lancamento(Operacao::Entrada, caixa(), QDate(2025, 3, 14), 0)), 0);
}

TEST_F(LancamentosCaixa, FalhaNoMeioNaoDeixaNada)
{
    // The entry's settlement row fails after its title was written.
    falharNaInstrucao("INSERT INTO LancamentoBaixas");
    esperarErroBanco();
    auto entrada = lancamento(Operacao::Entrada, caixa(), QDate(2025, 3, 14), 50);
    comum::Resultado r = gfGravarLancamentoCaixa(entrada, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, comum::kErroGravacao);
    EXPECT_EQ(entrada.id, 0);
    EXPECT_EQ(titulos(), 0);

    // The pair's last row, the settlement into the bank account, fails: no unpaired half stays.
    falharNaInstrucao("INSERT INTO LancamentoBaixas").pular = 1;
    esperarErroBanco();
    auto par = lancamento(Operacao::Transferencia, caixa(), QDate(2025, 3, 14), 50, banco());
    r = gfGravarLancamentoCaixa(par, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(titulos(), 0);
    EXPECT_EQ(baixas(), 0);
}

TEST_F(LancamentosCaixa, SaidaAcimaDoOrcamentoNaoGrava)
{
    executar("UPDATE Configuracao SET BloquearLancamentoOrcado = 1");
    executar("INSERT INTO PrevisaoOrcamentaria (PrevisaoOrcamentariaID, UnidadeOperacionalID, CentroCustoID, "
             "AnoPrevisto, Marco) VALUES (1, 7, 1, 2025, 100)");
    EXPECT_GT(gravar(lancamento(Operacao::Saida, caixa(), QDate(2025, 3, 14), 100)), 0); // exactly the budget
    roteiro().esperarMensagem(ksOrcamentoUltrapassado);
    auto l = lancamento(Operacao::Saida, caixa(), QDate(2025, 3, 14), 0.01);
    EXPECT_FALSE(gfGravarLancamentoCaixa(l, 1).ok);
    EXPECT_EQ(titulos(), 1);
    // An entry never asks the budget.
    EXPECT_GT(gravar(lancamento(Operacao::Entrada, caixa(), QDate(2025, 3, 14), 500)), 0);
}

} // namespace

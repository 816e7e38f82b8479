// The automatic settlement of negotiated titles, alone and through the daily processing:
// which titles it settles, the settlement row, and a run after a failure or a second run.
#include "treasury/tests/apoio_desconto.h"

#include "receivables/processamento_diario.h"
#include "shell/configuracao.h"
#include "treasury/baixa_negociados.h"
#include "treasury/devolucao_titulos.h"

namespace {

using namespace tesouraria;
using tesouraria::teste::TesteDesconto;

class BaixaNegociados : public TesteDesconto {
protected:
    void SetUp() override
    {
        TesteDesconto::SetUp();
        gdtDataTrabalho = QDate(2025, 3, 10);
        gfDefinirEncerramento([](int) {});
    }
    void TearDown() override
    {
        gfDefinirBaixaTitulosNegociados(nullptr);
        gfDefinirEncerramento(nullptr);
        TesteDesconto::TearDown();
    }
    long baixas(long titulo)
    {
        return numero("SELECT COUNT(*) FROM LancamentoBaixas WHERE LancamentoID = ?", {qlonglong(titulo)});
    }
    // Negotiated on the working date; the due date set afterwards, as time went by.
    long negociadoVencendo(const QString& numero, const QDate& vencimento, bool automatica = true)
    {
        const long t = recebivel(numero, 1000, QDate(2025, 6, 30));
        negociar({t}, 30, automatica);
        executar("UPDATE Lancamento SET DataVencimento = ? WHERE LancamentoID = ?", {vencimento, qlonglong(t)});
        return t;
    }
    comum::Resultado baixarEmTransacao()
    {
        return comum::gravarEmTransacao([] { return gfBaixarTitulosNegociados(); });
    }
};

TEST_F(BaixaNegociados, VenceAteAmanhaEhBaixadoNoDiaDeTrabalho)
{
    const long amanha = negociadoVencendo(QStringLiteral("DUP-7001"), QDate(2025, 3, 11));
    const long depois = negociadoVencendo(QStringLiteral("DUP-7002"), QDate(2025, 3, 12));
    const long antigo = negociadoVencendo(QStringLiteral("DUP-7003"), QDate(2025, 1, 5));
    const long manual = negociadoVencendo(QStringLiteral("DUP-7004"), QDate(2025, 3, 10), false);
    const long devolvido = negociadoVencendo(QStringLiteral("DUP-7005"), QDate(2025, 3, 10));
    ASSERT_TRUE(gfGravarDevolucao({devolvido, caixa(), QDate(2025, 3, 10), 0, kPlanoJuros}, 1));
    janela.unidade = -2;
    const long filial = negociadoVencendo(QStringLiteral("DUP-7006"), QDate(2025, 3, 11));
    janela.unidade = 7;

    ASSERT_TRUE(baixarEmTransacao());
    for (long t : {amanha, antigo, filial}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(situacao(t), 6);
        EXPECT_EQ(baixas(t), 1);
        EXPECT_EQ(
            numero("SELECT COUNT(*) FROM LancamentoBaixas WHERE LancamentoID = ? AND DataBaixa = '2025-03-10' AND "
                   "DataBaixaSistema = '2025-03-10' AND ValorOriginalBaixa = 1000 AND ValorTotalBaixa = 1000 AND "
                   "ContaCaixaID IS NULL AND ContaMovimentoID IS NULL AND TipoLancamentoID = 3",
                   {qlonglong(t)}),
            1);
        // The title keeps its own columns and its operation.
        EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE LancamentoID = ? AND ValorBaixa IS NULL AND "
                         "TitulosNegociadosID IS NOT NULL",
                         {qlonglong(t)}),
                  1);
    }
    const long operacao =
        numero("SELECT TitulosNegociadosID FROM Lancamento WHERE LancamentoID = ?", {qlonglong(amanha)});
    EXPECT_EQ(texto("SELECT Descricao FROM LancamentoBaixas WHERE LancamentoID = ?", {qlonglong(amanha)}),
              QStringLiteral("Baixa do titulo negociado n.º DUP-7001 - Operação de desconto n.º %1").arg(operacao));
    EXPECT_EQ(situacao(depois), 10);
    EXPECT_EQ(situacao(manual), 10);
    EXPECT_EQ(situacao(devolvido), 5);
    for (long t : {depois, manual, devolvido}) EXPECT_EQ(baixas(t), 0);
    // A stored true of -1 counts as well.
    executar(
        "UPDATE TitulosNegociados SET BaixaAutomatica = -1 WHERE TitulosNegociadosID = (SELECT TitulosNegociadosID "
        "FROM Lancamento WHERE LancamentoID = ?)",
        {qlonglong(depois)});
    gdtDataTrabalho = QDate(2025, 3, 11);
    ASSERT_TRUE(baixarEmTransacao());
    EXPECT_EQ(situacao(depois), 6);
    EXPECT_EQ(baixas(amanha), 1);
}

TEST_F(BaixaNegociados, ProcessamentoDiarioDuasVezesBaixaUmaSo)
{
    gfDefinirBaixaTitulosNegociados(gfBaixarTitulosNegociados);
    const long t = negociadoVencendo(QStringLiteral("DUP-7101"), QDate(2025, 3, 11));
    executar("UPDATE Configuracao SET DataProcessamento = '2025-03-09', FlagProcessando = 1");
    EXPECT_EQ(contas::gfProcessarDiario(), contas::ResultadoProcessamento::Processado);
    EXPECT_EQ(situacao(t), 6);
    EXPECT_EQ(baixas(t), 1);
    executar("UPDATE Configuracao SET FlagProcessando = 1");
    EXPECT_EQ(contas::gfProcessarDiario(), contas::ResultadoProcessamento::NadaAFazer);
    gdtDataTrabalho = QDate(2025, 3, 11);
    executar("UPDATE Configuracao SET FlagProcessando = 1");
    EXPECT_EQ(contas::gfProcessarDiario(), contas::ResultadoProcessamento::Processado);
    EXPECT_EQ(baixas(t), 1);
}

TEST_F(BaixaNegociados, FalhaNoMeioNaoDeixaBaixaEAProximaExecucaoBaixaUmaVez)
{
    gfDefinirBaixaTitulosNegociados(gfBaixarTitulosNegociados);
    const long a = negociadoVencendo(QStringLiteral("DUP-7201"), QDate(2025, 3, 10));
    const long b = negociadoVencendo(QStringLiteral("DUP-7202"), QDate(2025, 3, 11));
    executar("UPDATE Configuracao SET DataProcessamento = '2025-03-09', FlagProcessando = 1");
    // The second settlement row fails: the first must not stay behind.
    falharNaInstrucao(QStringLiteral("INSERT INTO LancamentoBaixas")).pular = 1;
    roteiro().esperarMensagemContendo(QStringLiteral("Informe o seguinte erro para a Vantorel: "));
    roteiro().esperarMensagemContendo(QStringLiteral("Informe esta mensagem de erro para a Vantorel: "));
    EXPECT_EQ(contas::gfProcessarDiario(), contas::ResultadoProcessamento::Falhou);
    EXPECT_EQ(baixas(a) + baixas(b), 0);
    EXPECT_EQ(situacao(a), 10);
    executar("UPDATE Configuracao SET FlagProcessando = 1");
    EXPECT_EQ(contas::gfProcessarDiario(), contas::ResultadoProcessamento::Processado);
    EXPECT_EQ(baixas(a), 1);
    EXPECT_EQ(baixas(b), 1);
    EXPECT_EQ(situacao(b), 6);
}

} // namespace

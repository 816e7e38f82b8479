// Discount operations: the rows a save writes and in which order, the averages, the change
// and the deletion, and the titles that may not be negotiated twice.
#include "treasury/tests/apoio_desconto.h"

#include "common/globais.h"
#include "treasury/desconto_recebimentos.h"
#include "treasury/movimento_caixa.h"

namespace {

using namespace tesouraria;
using tesouraria::teste::TesteDesconto;

class OperacoesDesconto : public TesteDesconto {};

TEST_F(OperacoesDesconto, UmTituloDeMilComDescontoDeTrintaCreditaNovecentosESetentaNoBanco)
{
    const long titulo = recebivel(QStringLiteral("DUP-1001"), 1000, QDate(2025, 4, 14));
    OperacaoDesconto op = operacao({titulo}, 30);
    EXPECT_EQ(op.titulos[0].dias, 30);
    EXPECT_EQ(op.titulos[0].cpfCnpj, QStringLiteral("11222333000181"));
    auto& espia = falharNaInstrucao(QStringLiteral("nenhuma instrução tem este texto"));
    ASSERT_TRUE(gfGravarOperacaoDesconto(op, 1));
    QStringList escritas;
    for (const QString& s : espia.textosExecutados())
        if (!s.startsWith(QStringLiteral("SELECT"))) escritas << s.section(QLatin1Char(' '), 0, 2);
    EXPECT_EQ(escritas,
              (QStringList{"INSERT INTO TitulosNegociados", "INSERT INTO Lancamento", "UPDATE Lancamento SET"}));

    EXPECT_EQ(numero("SELECT COUNT(*) FROM TitulosNegociados WHERE TitulosNegociadosID = ? AND "
                     "ValorTitulosNegociados = 1000 AND ValorDesconto = 30 AND ValorLiquido = 970 AND "
                     "BaixaAutomatica = 0 AND CompradorID = 20 AND UnidadeOperacionalID = 7 AND LancamentoJuros = ?",
                     {qlonglong(op.id), qlonglong(op.lancamentoJuros)}),
              1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE LancamentoID = ? AND SituacaoID = 6 AND "
                     "SensoLancamentoID = 2 AND TipoLancamentoID = 5 AND PlanoContaID = 2 AND PessoaID = 20 AND "
                     "ValorOriginal = 30 AND ValorBaixa = 30 AND DataBaixa = '2025-03-15' AND NumeroDocumento = ? "
                     "AND ContaCaixaID IS NULL AND ContaMovimentoID IS NULL AND TitulosNegociadosID IS NULL",
                     {qlonglong(op.lancamentoJuros), QString::number(op.id)}),
              1);
    EXPECT_EQ(texto("SELECT Descricao FROM Lancamento WHERE LancamentoID = ?", {qlonglong(op.lancamentoJuros)}),
              gfHistoricoJurosDesconto(op.id));
    EXPECT_EQ(gfHistoricoJurosDesconto(4),
              QStringLiteral("Débito dos juros sobre desconto de títulos - Transação n.º 4"));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM LancamentoBaixas WHERE LancamentoID = ?", {qlonglong(op.lancamentoJuros)}),
              0);
    EXPECT_EQ(situacao(titulo), 10);
    EXPECT_EQ(numero("SELECT TitulosNegociadosID FROM Lancamento WHERE LancamentoID = ?", {qlonglong(titulo)}), op.id);

    // The buyer's credit of the net goes into the bank account and shows in its movement.
    CreditoDesconto c;
    c.operacao = op.id;
    c.compradorId = kComprador;
    c.centroCustoId = 1;
    c.conta = banco();
    c.tipoLancamentoId = 4;
    c.data = QDate(2025, 3, 15);
    c.numeroDocumento = QStringLiteral("TED 5521");
    c.historico = QStringLiteral("Crédito do desconto - Banco Itaú");
    c.valor = 970;
    ASSERT_TRUE(gfGravarCreditoDesconto(c, 1));
    const MovimentoConta m = gfMontarMovimentoConta(banco(), QDate(2025, 3, 1), QDate(2025, 3, 31));
    ASSERT_EQ(m.linhas.size(), 1);
    EXPECT_EQ(m.linhas[0].lancamentoId, c.id);
    EXPECT_TRUE(m.linhas[0].entrada);
    EXPECT_DOUBLE_EQ(m.linhas[0].valor, 970);
    EXPECT_DOUBLE_EQ(m.atual, 1970);
}

TEST_F(OperacoesDesconto, MediasDeTaxaEDias)
{
    EXPECT_DOUBLE_EQ(*gfMediaTaxaJuros(10000, 250), 2.5);
    EXPECT_DOUBLE_EQ(*gfMediaTaxaJuros(1000, 30), 3.0);
    EXPECT_FALSE(gfMediaTaxaJuros(0, 30));
    // The screen and the report show the rate rounded as amounts are, not truncated by its binary form.
    const struct {
        double total, desconto;
        const char* texto;
    } taxas[] = {{1000, 30, "3,00%"}, {1000, 26.75, "2,68%"}, {8000, 1.0, "0,01%"}, {3000, 100, "3,33%"}};
    for (const auto& t : taxas)
        EXPECT_EQ(gfTextoTaxaJuros(*gfMediaTaxaJuros(t.total, t.desconto)), QString::fromLatin1(t.texto)) << t.desconto;
    EXPECT_EQ(gfTextoMediaDias(*gfMediaDias({30, 45})), QStringLiteral("37,5 dias"));
    EXPECT_EQ(gfTextoMediaDias(*gfMediaDias({30, 30})), QStringLiteral("30 dias"));
    EXPECT_FALSE(gfMediaDias({0, 0}));
    EXPECT_FALSE(gfMediaDias({}));
    EXPECT_EQ(gfDiasAteVencimento(QDate(2025, 3, 15), QDate(2025, 4, 29)), 45);
    EXPECT_EQ(gfDiasAteVencimento(QDate(), QDate(2025, 4, 29)), 0);
}

TEST_F(OperacoesDesconto, TituloNaoEntraEmDuasOperacoes)
{
    const long a = recebivel(QStringLiteral("DUP-2001"), 500, QDate(2025, 4, 14));
    const long b = recebivel(QStringLiteral("DUP-2002"), 700, QDate(2025, 4, 29), kClienteGO);
    // Two workstations picked the same open title; the first save takes it.
    OperacaoDesconto primeira = operacao({a}, 10);
    OperacaoDesconto segunda = operacao({b, a}, 20);
    ASSERT_TRUE(gfGravarOperacaoDesconto(primeira, 1));
    const comum::Resultado r = gfGravarOperacaoDesconto(segunda, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, gfMensagemTituloIndisponivel(QStringLiteral("DUP-2001")));
    EXPECT_EQ(segunda.id, 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TitulosNegociados"), 1);
    EXPECT_EQ(numero("SELECT TitulosNegociadosID FROM Lancamento WHERE LancamentoID = ?", {qlonglong(a)}), primeira.id);
    EXPECT_EQ(situacao(b), 5);
    // An overdue title, a payable or a title of another unit is no candidate either.
    const long atrasado = recebivel(QStringLiteral("DUP-2003"), 300, QDate(2025, 3, 1));
    OperacaoDesconto terceira = operacao({atrasado}, 5);
    EXPECT_FALSE(gfGravarOperacaoDesconto(terceira, 1).ok);
    EXPECT_FALSE(gfLerTituloParaDesconto(primeira.lancamentoJuros, QDate(2025, 3, 15)));
    janela.unidade = -2;
    EXPECT_FALSE(gfLerTituloParaDesconto(b, QDate(2025, 3, 15)));
}

TEST_F(OperacoesDesconto, AlteracaoLiberaOTituloRetiradoEFalhaNoMeioNaoDeixaNada)
{
    const long a = recebivel(QStringLiteral("DUP-3001"), 1000, QDate(2025, 4, 14));
    const long b = recebivel(QStringLiteral("DUP-3002"), 500, QDate(2025, 4, 29), kClienteGO);
    const long id = negociar({a, b}, 45);
    auto op = gfCarregarOperacaoDesconto(id);
    ASSERT_TRUE(op);
    ASSERT_EQ(op->titulos.size(), 2);
    EXPECT_EQ(op->titulos[1].dias, 59); // from the issue date on loading
    EXPECT_DOUBLE_EQ(op->totalTitulos(), 1500);
    EXPECT_TRUE(op->alteravel());

    op->titulos.removeLast();
    op->desconto = 25.5;
    op->baixaAutomatica = true;
    op->centroCustoId = 1;
    {
        OperacaoDesconto falha = *op;
        falharNaInstrucao(QStringLiteral("UPDATE TitulosNegociados"));
        esperarErroBanco();
        EXPECT_FALSE(gfGravarOperacaoDesconto(falha, 1).ok);
        EXPECT_EQ(situacao(b), 10);
        EXPECT_EQ(numero("SELECT ValorOriginal FROM Lancamento WHERE LancamentoID = ?",
                         {qlonglong(op->lancamentoJuros)}),
                  45);
    }
    ASSERT_TRUE(gfGravarOperacaoDesconto(*op, 1));
    EXPECT_EQ(situacao(a), 10);
    EXPECT_EQ(situacao(b), 5);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE LancamentoID = ? AND TitulosNegociadosID IS NULL",
                     {qlonglong(b)}),
              1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TitulosNegociados WHERE ValorTitulosNegociados = 1000 AND "
                     "ValorDesconto = 25.5 AND ValorLiquido = 974.5 AND BaixaAutomatica = 1"),
              1);
    EXPECT_EQ(
        numero("SELECT COUNT(*) FROM Lancamento WHERE LancamentoID = ? AND ValorOriginal = 25.5 AND ValorBaixa = 25.5",
               {qlonglong(op->lancamentoJuros)}),
        1);
    // A stored true of -1 loads ticked as well.
    executar("UPDATE TitulosNegociados SET BaixaAutomatica = -1");
    EXPECT_TRUE(gfCarregarOperacaoDesconto(id)->baixaAutomatica);
    // Once a title has left situation 10 the operation is history.
    executar("UPDATE Lancamento SET SituacaoID = 6 WHERE LancamentoID = ?", {qlonglong(a)});
    auto fechada = gfCarregarOperacaoDesconto(id);
    EXPECT_FALSE(fechada->alteravel());
    EXPECT_EQ(gfGravarOperacaoDesconto(*fechada, 1).mensagem, ksOperacaoNaoAlteravel);
}

TEST_F(OperacoesDesconto, ExclusaoReabreSoOsNegociadosERecusaComRecebimentosOuDevolucoes)
{
    const long a = recebivel(QStringLiteral("DUP-4001"), 1000, QDate(2025, 4, 14));
    const long b = recebivel(QStringLiteral("DUP-4002"), 500, QDate(2025, 4, 29), kClienteGO);
    const long id = negociar({a, b}, 45);
    const long juros = gfCarregarOperacaoDesconto(id)->lancamentoJuros;

    CreditoDesconto c;
    c.operacao = id;
    c.compradorId = kComprador;
    c.centroCustoId = 1;
    c.conta = caixa();
    c.tipoLancamentoId = 5;
    c.data = QDate(2025, 3, 16);
    c.numeroDocumento = QStringLiteral("REC-1");
    c.historico = QStringLiteral("Crédito em dinheiro");
    c.valor = 500;
    ASSERT_TRUE(gfGravarCreditoDesconto(c, 1));
    EXPECT_EQ(gfExcluirOperacaoDesconto(id, 1).mensagem, ksOperacaoComMovimentos);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TitulosNegociados"), 1);
    ASSERT_TRUE(gfExcluirCreditoDesconto(c.id, 1));

    // The same with a return recorded against one of its titles.
    executar("INSERT INTO Lancamento (LancamentoID, UnidadeOperacionalID, CentroCustoID, SensoLancamentoID, "
             "SituacaoID, ValorOriginal, DevolucaoTituloNegociado) VALUES (900, 7, 1, 2, 6, 15, ?)",
             {qlonglong(b)});
    EXPECT_EQ(gfExcluirOperacaoDesconto(id, 1).mensagem, ksOperacaoComMovimentos);
    executar("DELETE FROM Lancamento WHERE LancamentoID = 900");

    executar("UPDATE Lancamento SET SituacaoID = 6 WHERE LancamentoID = ?", {qlonglong(a)});
    const comum::Resultado r = gfExcluirOperacaoDesconto(id, 1);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(r.mensagem, QStringLiteral("Exclusão efetuada com êxito."));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TitulosNegociados"), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE LancamentoID = ?", {qlonglong(juros)}), 0);
    EXPECT_EQ(situacao(a), 6);
    EXPECT_EQ(situacao(b), 5);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE LancamentoID = ? AND TitulosNegociadosID IS NULL",
                     {qlonglong(b)}),
              1);
    EXPECT_EQ(gfExcluirOperacaoDesconto(id, 1).mensagem, gfMensagemOperacaoInexistente(QString::number(id)));
}

} // namespace

// Loan contracts: the split of the installments, the titles a save writes, the re-save and the
// deletion in one transaction, and the contract frozen by any settlement of an installment.
#include "receivables/baixa_titulo.h"
#include "treasury/emprestimos.h"
#include "treasury/movimento_caixa.h"
#include "schema/fixture/exemplos_teste.h"
#include "treasury/tests/apoio_caixa.h"

#include <gtest/gtest.h>

namespace {

using namespace tesouraria;

class Emprestimos : public tesouraria::teste::TesteCaixa {
protected:
    static constexpr long kBanco = 20; // Banco Itaú, the creditor

    void SetUp() override
    {
        TesteCaixa::SetUp();
        schema::teste::inserirPessoa(conexao(), {.id = kBanco,
                                                 .nome = QStringLiteral("Banco Itaú Unibanco"),
                                                 .cpfCnpj = QStringLiteral("60701190000104")});
    }

    static Emprestimo contrato(double credito = 1000, double parcela = 350, int quantidade = 3)
    {
        Emprestimo e;
        e.centroCustoId = 1;
        e.pessoaId = kBanco;
        e.data = QDate(2025, 2, 10);
        e.descricao = QStringLiteral("Capital de giro São Paulo");
        e.numeroContrato = QStringLiteral("CG-7781");
        e.conta = banco();
        e.tipoPagamentoId = 3; // Boleto Bancário
        e.valorCredito = credito;
        e.valorCadaParcela = parcela;
        e.quantidade = quantidade;
        e.dias = 30;
        e.primeiroVencimento = QDate(2025, 3, 10);
        e.planoCredito = 1;
        e.planoJuros = 2;
        e.planoPrincipal = 2;
        return e;
    }

    long gravar(Emprestimo& e)
    {
        const comum::Resultado r = gfGravarEmprestimo(e, 1);
        EXPECT_TRUE(r.ok) << r.mensagem.toStdString();
        return e.id;
    }

    double valor(const QString& sql, const QVariantList& p = {})
    {
        return gfTratarNuloNumero(schema::teste::celula(conexao(), sql, p));
    }
    long titulosDo(long id)
    {
        return numero("SELECT COUNT(*) FROM Lancamento WHERE CapitalGiroID = ?", {qlonglong(id)});
    }

    // A partial settlement of the title into the cash box, through the settlement core.
    void baixar(long lancamento, double valor)
    {
        contas::DadosBaixa b;
        b.lancamentoId = lancamento;
        b.contaCaixaId = 1;
        b.tipoLancamentoId = 5;
        b.descricao = QStringLiteral("Pagamento parcial");
        b.dataBaixa = QDate(2025, 3, 12);
        b.valor = valor;
        ASSERT_EQ(contas::gravarBaixa(b, QStringLiteral("frmCBLan"), 1), contas::ResultadoBaixa::Gravada);
    }
};

TEST_F(Emprestimos, DivisaoDasParcelas)
{
    struct Caso {
        double credito, parcela;
        int quantidade, dias;
        QList<ParcelaEmprestimo> esperado;
    };
    const QDate d(2025, 3, 10), abr(2025, 4, 9), mai(2025, 5, 9);
    const Caso casos[] = {
        {1000, 350, 3, 30, {{1, 333.34, 16.66, d}, {2, 333.33, 16.67, abr}, {3, 333.33, 16.67, mai}}},
        {100, 40, 3, 30, {{1, 33.34, 6.66, d}, {2, 33.33, 6.67, abr}, {3, 33.33, 6.67, mai}}},
        {1000, 1100, 1, 30, {{1, 1000, 100, d}}},
        {500, 250, 2, 0, {{1, 250, 0, d}, {2, 250, 0, d}}},
        {1000, 350, 0, 30, {}},
    };
    for (const Caso& c : casos) {
        const QList<ParcelaEmprestimo> p = gfDividirEmprestimo(c.credito, c.parcela, c.quantidade, d, c.dias);
        ASSERT_EQ(p.size(), c.esperado.size()) << c.credito;
        for (qsizetype i = 0; i < p.size(); ++i) {
            EXPECT_EQ(p[i].numero, c.esperado[i].numero);
            EXPECT_DOUBLE_EQ(p[i].principal, c.esperado[i].principal) << c.credito << " " << i;
            EXPECT_DOUBLE_EQ(p[i].encargos, c.esperado[i].encargos) << c.credito << " " << i;
            EXPECT_EQ(p[i].vencimento, c.esperado[i].vencimento) << c.credito << " " << i;
        }
    }
    struct Figuras {
        double credito, parcela;
        int quantidade;
        double total, encargos, taxa;
    };
    for (const Figuras& f : {Figuras{10000, 1100, 10, 11000, 1000, 10}, Figuras{0, 100, 2, 200, 200, 0},
                             Figuras{1000, 300, 3, 900, -100, -10}, Figuras{1000, 350, 3, 1050, 50, 5}}) {
        const FigurasEmprestimo r = gfCalcularEmprestimo(f.credito, f.parcela, f.quantidade);
        EXPECT_DOUBLE_EQ(r.total, f.total);
        EXPECT_DOUBLE_EQ(r.encargos, f.encargos);
        EXPECT_DOUBLE_EQ(r.taxa, f.taxa);
    }
}

TEST_F(Emprestimos, GravacaoEscreveContratoCreditoNoBancoEParcelas)
{
    Emprestimo e = contrato();
    const long id = gravar(e);
    ASSERT_GT(id, 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM CapitalGiro WHERE CapitalGiroID = ? AND UnidadeOperacionalID = 7 AND "
                     "PessoaId = 20 AND TipoConta = 2 AND ContaMovimentoID = 1 AND ContaCaixaID IS NULL AND "
                     "BaixaAutomatica = 2 AND ValorBrutoCredito = 1050 AND ValorJuros = 50 AND TaxaRealJuros = 5 "
                     "AND QuantidadeParcela = 3 AND DiasEntreVencimentos = 30 AND Data = '2025-02-10' AND "
                     "DataInclusao = '2025-03-15'",
                     {qlonglong(id)}),
              1);

    // The credit: a receivable settled into the bank account, in its movement.
    const long credito = numero("SELECT LancamentoID FROM Lancamento WHERE CapitalGiroID = ? AND SensoLancamentoID = 1",
                                {qlonglong(id)});
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE LancamentoID = ? AND SituacaoID = 6 AND "
                     "TipoLancamentoID = 4 AND PlanoContaID = 1 AND ValorOriginal = 1000 AND ValorOriginalSaldo = 0 "
                     "AND NumeroDocumento = 'CG-7781' AND DataVencimento = '2025-02-10' AND Conciliado = 0",
                     {qlonglong(credito)}),
              1);
    const QString historico = QStringLiteral("Crédito Capital de giro São Paulo referente contrato   no. CG-7781 - "
                                             "Capital de Giro: ")
                              + QString::number(id);
    EXPECT_EQ(texto("SELECT Descricao FROM Lancamento WHERE LancamentoID = ?", {qlonglong(credito)}), historico);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM LancamentoBaixas WHERE LancamentoID = ? AND ContaMovimentoID = 1 AND "
                     "ContaCaixaID IS NULL AND TipoLancamentoID = 4 AND NumeroDocumentoBaixa = 'TEF-CG-7781' AND "
                     "ValorTotalBaixa = 1000 AND DataBaixa = '2025-02-10' AND Descricao = ?",
                     {qlonglong(credito), historico}),
              1);
    const MovimentoConta m = gfMontarMovimentoConta(banco(), QDate(2025, 2, 1), QDate(2025, 2, 28));
    ASSERT_EQ(m.linhas.size(), 1);
    EXPECT_TRUE(m.linhas[0].entrada);
    EXPECT_DOUBLE_EQ(m.atual, 2000);

    // The installments, as the grid reads them: the first one, due before the working date, is overdue.
    const QList<ParcelaDoEmprestimo> p = gfParcelasEmprestimo(id);
    ASSERT_EQ(p.size(), 3);
    const double principais[] = {333.34, 333.33, 333.33}, encargos[] = {16.66, 16.67, 16.67};
    const QDate vencimentos[] = {QDate(2025, 3, 10), QDate(2025, 4, 9), QDate(2025, 5, 9)};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p[i].numero, i + 1);
        EXPECT_DOUBLE_EQ(p[i].principal, principais[i]);
        EXPECT_DOUBLE_EQ(p[i].encargos, encargos[i]);
        EXPECT_EQ(p[i].vencimento, vencimentos[i]);
        EXPECT_EQ(p[i].numeroDocumento, QStringLiteral("CG-7781/0") + QString::number(i + 1));
        EXPECT_EQ(p[i].situacao, i == 0 ? 3 : 5);
        // Its charges title belongs to it, open whatever the due date.
        EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE LancamentoPrincipalId = ? AND TipoContaAcerto = 1 "
                         "AND SituacaoID = 5 AND SensoLancamentoID = 2 AND PlanoContaID = 2 AND ValorOriginal = ? AND "
                         "Acrescimo = ? AND NumeroParcela IS NULL AND CapitalGiroID = ? AND NumeroDocumento = ?",
                         {qlonglong(p[i].lancamentoId), encargos[i], encargos[i], qlonglong(id), p[i].numeroDocumento}),
                  1);
    }
    EXPECT_EQ(texto("SELECT Descricao FROM Lancamento WHERE LancamentoID = ?", {qlonglong(p[1].lancamentoId)}),
              QStringLiteral("Capital de giro São Paulo Contrato Nº CG-7781 - Parcela 02/3"));
    EXPECT_EQ(texto("SELECT Descricao FROM Lancamento WHERE LancamentoPrincipalId = ?", {qlonglong(p[1].lancamentoId)}),
              QStringLiteral("Capital de giro São Paulo Contrato Nº CG-7781 - Parcela 02/3 - Encargos"));
    EXPECT_DOUBLE_EQ(valor("SELECT SUM(ValorOriginal) FROM Lancamento WHERE CapitalGiroID = ? "
                           "AND SensoLancamentoID = 2 AND TipoContaAcerto IS NULL",
                           {qlonglong(id)}),
                     1000);
    EXPECT_DOUBLE_EQ(valor("SELECT SUM(ValorOriginal) FROM Lancamento WHERE CapitalGiroID = ? "
                           "AND TipoContaAcerto = 1",
                           {qlonglong(id)}),
                     50);
    EXPECT_FALSE(gfEmprestimoComBaixas(id));
}

TEST_F(Emprestimos, RegravarTrocaOsTitulosPelosNovosValoresECaixa)
{
    Emprestimo e = contrato();
    const long id = gravar(e);
    const long primeiro = gfParcelasEmprestimo(id).first().lancamentoId;
    std::optional<Emprestimo> carregado = gfCarregarEmprestimo(id);
    ASSERT_TRUE(carregado);
    EXPECT_EQ(carregado->nomePessoa, QStringLiteral("Banco Itaú Unibanco"));
    EXPECT_EQ(carregado->conta, banco());
    carregado->quantidade = 2;
    carregado->valorCadaParcela = 520;
    carregado->conta = caixa();
    ASSERT_TRUE(gfGravarEmprestimo(*carregado, 1));
    EXPECT_EQ(carregado->id, id);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM CapitalGiro"), 1);
    EXPECT_EQ(titulosDo(id), 5); // the credit and two pairs
    const QList<ParcelaDoEmprestimo> p = gfParcelasEmprestimo(id);
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE ValorOriginal = 333.34"), 0);
    EXPECT_GT(primeiro, 0);
    EXPECT_DOUBLE_EQ(p[0].principal, 500);
    EXPECT_DOUBLE_EQ(p[1].encargos, 20);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM LancamentoBaixas"), 1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM LancamentoBaixas WHERE ContaCaixaID = 1 AND ContaMovimentoID IS NULL"), 1);
    // Once loaded the number shows with six digits.
    EXPECT_EQ(texto("SELECT Descricao FROM Lancamento WHERE CapitalGiroID = ? AND SensoLancamentoID = 1",
                    {qlonglong(id)})
                  .right(6),
              QString::number(id).rightJustified(6, QLatin1Char('0')));
    EXPECT_EQ(numero("SELECT UsuarioAlteracao FROM CapitalGiro WHERE CapitalGiroID = ?", {qlonglong(id)}), glUsuarioID);
}

TEST_F(Emprestimos, FalhaNumaParcelaDesfazTudo)
{
    // A new contract: the third installment's principal fails, nothing stays.
    Emprestimo e = contrato();
    auto& falha = falharNaInstrucao(QStringLiteral("INSERT INTO Lancamento ("));
    falha.pular = 5; // credit, two pairs, then the third principal
    esperarErroBanco();
    const comum::Resultado r = gfGravarEmprestimo(e, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, comum::kErroGravacao);
    EXPECT_EQ(e.id, 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM CapitalGiro"), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento"), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM LancamentoBaixas"), 0);
}

TEST_F(Emprestimos, FalhaAoRegravarMantemOsTitulosAnteriores)
{
    Emprestimo e = contrato();
    const long id = gravar(e);
    const QList<ParcelaDoEmprestimo> antes = gfParcelasEmprestimo(id);
    e.valorCadaParcela = 400;
    auto& falha = falharNaInstrucao(QStringLiteral("INSERT INTO Lancamento ("));
    falha.pular = 2;
    esperarErroBanco();
    EXPECT_FALSE(gfGravarEmprestimo(e, 1));
    EXPECT_EQ(e.id, id);
    const QList<ParcelaDoEmprestimo> depois = gfParcelasEmprestimo(id);
    ASSERT_EQ(depois.size(), 3);
    EXPECT_EQ(depois[0].lancamentoId, antes[0].lancamentoId);
    EXPECT_DOUBLE_EQ(depois[0].encargos, 16.66);
    EXPECT_DOUBLE_EQ(valor("SELECT ValorCadaParcela FROM CapitalGiro"), 350);
    EXPECT_EQ(titulosDo(id), 7);
}

TEST_F(Emprestimos, QuantidadeZeroENegativosRecusadosSemGravar)
{
    const struct {
        double credito, parcela;
        int quantidade, dias;
        const char* campo;
        const char* mensagem;
    } casos[] = {
        {1000, 350, 0, 30, "txtQuantidadeParcelas", "A quantidade de parcelas deve ser maior que zero."},
        {-1000, 350, 3, 30, "txtValorCredito", "O campo \"Valor Crédito em Conta\" não pode ser negativo."},
        {1000, -350, 3, 30, "txtValorParcela", "O campo \"Valor de Cada Parcela\" não pode ser negativo."},
        {1000, 350, 3, -30, "txtDias", "O campo \"Dias entre Vencimentos\" não pode ser negativo."},
    };
    for (const auto& c : casos) {
        Emprestimo e = contrato(c.credito, c.parcela, c.quantidade);
        e.dias = c.dias;
        const comum::Resultado r = gfGravarEmprestimo(e, 1);
        EXPECT_FALSE(r.ok) << c.campo;
        EXPECT_EQ(r.mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(r.campo, QString::fromLatin1(c.campo));
        EXPECT_EQ(e.id, 0);
    }
    EXPECT_EQ(numero("SELECT COUNT(*) FROM CapitalGiro"), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE CapitalGiroID IS NOT NULL"), 0);
    // A loan whose installments pay back less than the credit still goes: its charges are negative.
    Emprestimo subsidiado = contrato(1000, 300, 3);
    ASSERT_GT(gravar(subsidiado), 0);
}

TEST_F(Emprestimos, QualquerBaixaDeParcelaCongelaOContrato)
{
    // A partial settlement of a principal, or one of a charges title: both keep the contract.
    for (const bool doEncargo : {false, true}) {
        Emprestimo e = contrato();
        const long id = gravar(e);
        const long principal = gfParcelasEmprestimo(id)[1].lancamentoId;
        const long alvo = doEncargo ? numero("SELECT LancamentoID FROM Lancamento WHERE LancamentoPrincipalId = ?",
                                             {qlonglong(principal)})
                                    : principal;
        if (doEncargo) // the settlement screen pays a charges title only with its principal: a row of older data
            executar(
                "INSERT INTO LancamentoBaixas (LancamentoBaixasID, LancamentoID, ContaCaixaID, ValorOriginalBaixa, "
                "ValorTotalBaixa, DataBaixa) VALUES (900, ?, 1, 10, 10, '2025-03-12')",
                {qlonglong(alvo)});
        else
            baixar(alvo, 10);
        EXPECT_TRUE(gfEmprestimoComBaixas(id));
        e.valorCadaParcela = 400;
        comum::Resultado r = gfGravarEmprestimo(e, 1);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.mensagem, ksEmprestimoComBaixas);
        r = gfExcluirEmprestimo(id, 1);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.mensagem, ksEmprestimoComBaixas);
        EXPECT_EQ(numero("SELECT COUNT(*) FROM LancamentoBaixas WHERE LancamentoID = ?", {qlonglong(alvo)}), 1);
        EXPECT_EQ(titulosDo(id), 7);
    }
}

TEST_F(Emprestimos, ExclusaoNumaTransacaoSoDaUnidadeAtual)
{
    Emprestimo e = contrato();
    const long id = gravar(e);
    // The contract row fails last: its titles come back with it.
    falharNaInstrucao(QStringLiteral("DELETE FROM CapitalGiro"));
    esperarErroBanco();
    EXPECT_FALSE(gfExcluirEmprestimo(id, 1));
    EXPECT_EQ(titulosDo(id), 7);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM LancamentoBaixas"), 1);
}

TEST_F(Emprestimos, OutraUnidadeNaoEncontraNemExclui)
{
    Emprestimo e = contrato();
    const long id = gravar(e);
    janela.unidade = -2;
    EXPECT_FALSE(gfCarregarEmprestimo(id));
    EXPECT_TRUE(gfListarEmprestimos(0).isEmpty());
    const comum::Resultado r = gfExcluirEmprestimo(id, 1);
    EXPECT_EQ(r.mensagem, gfMensagemEmprestimoInexistente(QString::number(id)));
    EXPECT_EQ(titulosDo(id), 7);
    janela.unidade = 7;
    const QList<LinhaEmprestimo> l = gfListarEmprestimos(kBanco);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].nome, QStringLiteral("Banco Itaú Unibanco"));
    EXPECT_DOUBLE_EQ(l[0].total, 1050);
    EXPECT_TRUE(gfListarEmprestimos(9).isEmpty());
    ASSERT_TRUE(gfExcluirEmprestimo(id, 1));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento"), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM LancamentoBaixas"), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM CapitalGiro"), 0);
}

} // namespace

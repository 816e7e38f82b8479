// Cheques: stored with the unit and direction, rewritten without them, tied to settlements,
// deleted after untying all of them in one transaction, and listed once per cheque.
#include "treasury/tests/apoio_caixa.h"

#include "treasury/controle_cheque.h"
#include "schema/fixture/exemplos_teste.h"

namespace {

using namespace tesouraria;
using tesouraria::teste::TesteCaixa;

class Cheques : public TesteCaixa {
protected:
    void SetUp() override
    {
        TesteCaixa::SetUp();
        schema::teste::inserirPessoa(conexao(), {.id = 300,
                                                 .nome = QStringLiteral("Padaria São João Ltda"),
                                                 .cpfCnpj = QStringLiteral("11222333000181")});
        schema::teste::inserirPessoa(conexao(), {.id = 301,
                                                 .nome = QStringLiteral("José da Conceição"),
                                                 .tipoPessoa = 1,
                                                 .cpfCnpj = QStringLiteral("52998224725")});
    }
    static Cheque cheque(long pessoa, const QDate& vencimento, double valor, bool recebido = true)
    {
        Cheque c;
        c.recebido = recebido;
        c.pessoaId = pessoa;
        c.terceiro = true;
        c.emissao = QDate(2025, 3, 10);
        c.valor = valor;
        c.emitente = QStringLiteral("Goiânia Comércio de Grãos");
        c.cnpjCpf = QStringLiteral("11.444.777/0001-61");
        c.di = QStringLiteral("1234567");
        c.telefone = QStringLiteral("6232221100");
        c.banco = QStringLiteral("001");
        c.conta = QStringLiteral("98765");
        c.vencimento = vencimento;
        c.agencia = QStringLiteral("1234");
        c.numero = QStringLiteral("850012");
        return c;
    }
    long gravar(Cheque c)
    {
        const comum::Resultado r = gfGravarCheque(c, 1);
        EXPECT_TRUE(r.ok) << r.mensagem.toStdString();
        return c.id;
    }
    // A received title of the party settled by cheque into the bank account.
    long baixaEmCheque(long id, long pessoa, long conta, double valor, long unidade = 7)
    {
        executar(
            "INSERT INTO Lancamento (LancamentoID, UnidadeOperacionalID, CentroCustoID, PessoaID, SensoLancamentoID, "
            "SituacaoID, ValorOriginal, DataVencimento) VALUES (?, ?, 1, ?, 1, 6, ?, '2025-03-10')",
            {qlonglong(id), qlonglong(unidade), qlonglong(pessoa), valor});
        executar("INSERT INTO LancamentoBaixas (LancamentoBaixasID, LancamentoID, ContaMovimentoID, TipoLancamentoID, "
                 "NumeroDocumentoBaixa, DataBaixa, ValorTotalBaixa) VALUES (?, ?, ?, 6, '850012', "
                 "'2025-03-10', ?)",
                 {qlonglong(id), qlonglong(id), conta > 0 ? QVariant(qlonglong(conta)) : QVariant(), valor});
        return id;
    }
    long ligado(long baixa)
    {
        return numero("SELECT COALESCE(ControleChequeID, 0) FROM LancamentoBaixas WHERE LancamentoBaixasID = ?",
                      {qlonglong(baixa)});
    }
};

TEST_F(Cheques, InsereComUnidadeEDirecaoEReescreveSemElas)
{
    Cheque c = cheque(300, QDate(2025, 4, 10), 1234.555);
    ASSERT_TRUE(gfGravarCheque(c, 1).ok);
    ASSERT_GT(c.id, 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ControleCheque WHERE ControleChequeID = ? AND UnidadeOperacionalID = 7 "
                     "AND TipoControleCheque = 1 AND TipoCheque = 1 AND ValorCheque = 1234.56 AND "
                     "DataCompensacao IS NULL AND Observacao = ''",
                     {qlonglong(c.id)}),
              1);
    // A second save of the held key rewrites the same row; unit and direction stay.
    c.recebido = false;
    c.compensacao = QDate(2025, 4, 12);
    c.observacao = QStringLiteral("Compensado em São Paulo");
    ASSERT_TRUE(gfGravarCheque(c, 1).ok);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ControleCheque"), 1);
    const std::optional<Cheque> lido = gfCarregarCheque(c.id);
    ASSERT_TRUE(lido);
    EXPECT_TRUE(lido->recebido);
    EXPECT_EQ(lido->nomePessoa, QStringLiteral("Padaria São João Ltda"));
    EXPECT_EQ(lido->compensacao, QDate(2025, 4, 12));
    EXPECT_EQ(lido->observacao, QStringLiteral("Compensado em São Paulo"));
    EXPECT_EQ(lido->emitente, QStringLiteral("Goiânia Comércio de Grãos"));
    EXPECT_DOUBLE_EQ(lido->valor, 1234.56);
}

TEST_F(Cheques, InsercaoQueFalhaDeixaOChequeNovo)
{
    falharNaInstrucao("INSERT INTO ControleCheque");
    esperarErroBanco();
    Cheque c = cheque(300, QDate(2025, 4, 10), 500);
    const comum::Resultado r = gfGravarCheque(c, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, comum::kErroGravacao);
    EXPECT_EQ(c.id, 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ControleCheque"), 0);
}

TEST_F(Cheques, ExcluirDesligaAsDuasBaixasEApaga)
{
    const long id = gravar(cheque(300, QDate(2025, 4, 10), 900));
    const long b1 = baixaEmCheque(50, 300, 1, 400), b2 = baixaEmCheque(51, 300, 1, 500);
    ASSERT_TRUE(gfVincularBaixaAoCheque(b1, id, 1).ok);
    ASSERT_TRUE(gfVincularBaixaAoCheque(b2, id, 1).ok);
    const QList<BaixaDoCheque> baixas = gfBaixasDoCheque(id);
    ASSERT_EQ(baixas.size(), 2);
    EXPECT_EQ(baixas[0].nome, QStringLiteral("Padaria São João Ltda"));
    EXPECT_DOUBLE_EQ(baixas[0].valor + baixas[1].valor, 900);
    ASSERT_TRUE(gfExcluirCheque(id, 1).ok);
    EXPECT_EQ(ligado(b1), 0);
    EXPECT_EQ(ligado(b2), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ControleCheque"), 0);
}

TEST_F(Cheques, ExclusaoQueFalhaNaoDesligaNada)
{
    const long id = gravar(cheque(300, QDate(2025, 4, 10), 900));
    const long b = baixaEmCheque(50, 300, 1, 900);
    ASSERT_TRUE(gfVincularBaixaAoCheque(b, id, 1).ok);
    falharNaInstrucao("DELETE FROM ControleCheque");
    esperarErroBanco();
    EXPECT_FALSE(gfExcluirCheque(id, 1).ok);
    EXPECT_EQ(ligado(b), id);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ControleCheque"), 1);
}

TEST_F(Cheques, DesligarAUnicaBaixaDeixaAListaVazia)
{
    const long id = gravar(cheque(300, QDate(2025, 4, 10), 900));
    const long b = baixaEmCheque(50, 300, 1, 900);
    ASSERT_TRUE(gfVincularBaixaAoCheque(b, id, 1).ok);
    ASSERT_TRUE(gfDesvincularBaixaDoCheque(b, 1).ok);
    EXPECT_TRUE(gfBaixasDoCheque(id).isEmpty());
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ControleCheque"), 1);
}

TEST_F(Cheques, ListaFiltraPeriodoPessoaContaECompensacao)
{
    const long doDia = gravar(cheque(300, QDate(2015, 3, 10), 100));
    const long duasBaixas = gravar(cheque(300, QDate(2015, 3, 10), 250));
    Cheque compensado = cheque(301, QDate(2015, 3, 10), 70);
    compensado.compensacao = QDate(2015, 3, 12);
    const long idCompensado = gravar(compensado);
    gravar(cheque(300, QDate(2015, 3, 11), 10));        // after the period
    gravar(cheque(300, QDate(2015, 3, 10), 20, false)); // issued
    ASSERT_TRUE(gfVincularBaixaAoCheque(baixaEmCheque(60, 300, 1, 125), duasBaixas, 1).ok);
    ASSERT_TRUE(gfVincularBaixaAoCheque(baixaEmCheque(61, 300, 1, 125), duasBaixas, 1).ok);
    auto ids = [](const QList<LinhaCheque>& l) {
        QList<long> r;
        for (const LinhaCheque& c : l) r << c.id;
        return r;
    };
    FiltroCheques f;
    f.inicio = f.fim = QDate(2015, 3, 10);
    // No account: cheques that paid nothing are listed too, by party then due date.
    EXPECT_EQ(ids(gfListarCheques(f)), (QList<long>{doDia, duasBaixas, idCompensado}));
    f.contaMovimentoId = 1;
    EXPECT_EQ(ids(gfListarCheques(f)), (QList<long>{duasBaixas}));
    f.contaMovimentoId = 0;
    f.pessoaId = 301;
    EXPECT_EQ(ids(gfListarCheques(f)), (QList<long>{idCompensado}));
    f.somenteNaoCompensados = true;
    EXPECT_TRUE(gfListarCheques(f).isEmpty());
    f = {};
    f.recebidos = false;
    f.inicio = QDate(2015, 3, 1);
    f.fim = QDate(2015, 3, 31);
    ASSERT_EQ(gfListarCheques(f).size(), 1);
    EXPECT_DOUBLE_EQ(gfListarCheques(f).first().valor, 20);
}

TEST_F(Cheques, DigitosDoCpfCnpjEEmitenteProprio)
{
    const std::pair<const char*, bool> casos[] = {{"529.982.247-25", true},   {"11.222.333/0001-81", true},
                                                  {"52998224725", true},      {"529.982.247-2", false},
                                                  {"112223330001811", false}, {"", false}};
    for (const auto& [texto, valido] : casos)
        EXPECT_EQ(gfQuantidadeDigitosCpfCnpj(QLatin1String(texto)), valido) << texto;
    const Emitente padaria = gfEmitenteDaPessoa(300);
    EXPECT_EQ(padaria.nome, QStringLiteral("Padaria São João Ltda"));
    EXPECT_EQ(padaria.cpfCnpj, QStringLiteral("11222333000181"));
    // A branch unit has a negative key: its own cheques carry its name too.
    EXPECT_EQ(gfEmitenteDaPessoa(-2).nome, QStringLiteral("Filial Goiânia"));
}

} // namespace

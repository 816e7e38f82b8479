// One closed-month rule for every writer of money movements: with February 2025 closed, a cash
// entry, a single and a batch settlement, a loan credit, a discount operation and a cheque tied
// to a settlement of February are each refused with the field's message and write nothing;
// March still takes them. The rule is read inside the write transaction: a closing committed
// by another workstation after the screen's checks still refuses the entry.
#include "receivables/baixa_lote.h"
#include "receivables/baixa_titulo.h"
#include "common/mes_fechado.h"
#include "treasury/controle_cheque.h"
#include "treasury/emprestimos.h"
#include "treasury/fechamento_mes.h"
#include "schema/fixture/conexao_vigiada.h"
#include "treasury/tests/apoio_desconto.h"

#include <functional>
#include <memory>
#include <utility>

namespace {

using namespace tesouraria;

class MesFechado : public tesouraria::teste::TesteDesconto {
protected:
    void fecharFevereiro()
    {
        executar("UPDATE ConfiguracaoUnidadeOperacional SET UltimoMesFechado = '2025-02-01' WHERE "
                 "UnidadeOperacionalID = 7");
    }
    long gravados()
    {
        return contar("SELECT (SELECT COUNT(*) FROM Lancamento) + (SELECT COUNT(*) FROM LancamentoBaixas) + "
                      "(SELECT COUNT(*) FROM CapitalGiro) + (SELECT COUNT(*) FROM TitulosNegociados) + "
                      "(SELECT COUNT(*) FROM LancamentoBaixas WHERE ControleChequeID IS NOT NULL)");
    }
    static contas::DadosBaixa baixa(long titulo, const QDate& dia, double valor)
    {
        contas::DadosBaixa b;
        b.lancamentoId = titulo;
        b.contaCaixaId = 1;
        b.tipoLancamentoId = 5;
        b.numeroDocumento = QStringLiteral("REC-1");
        b.descricao = QStringLiteral("Recebimento em São Paulo");
        b.dataBaixa = dia;
        b.valor = valor;
        return b;
    }
    static Emprestimo emprestimo(const QDate& dia)
    {
        Emprestimo e;
        e.centroCustoId = 1;
        e.pessoaId = kComprador;
        e.data = dia;
        e.descricao = QStringLiteral("Capital de giro São Paulo");
        e.numeroContrato = QStringLiteral("CG-7781");
        e.conta = banco();
        e.tipoPagamentoId = 3;
        e.valorCredito = 1000;
        e.valorCadaParcela = 350;
        e.quantidade = 3;
        e.primeiroVencimento = QDate(2025, 4, 10);
        e.planoCredito = 1;
        e.planoJuros = 2;
        e.planoPrincipal = 2;
        return e;
    }
};

TEST_F(MesFechado, CadaEscritorRecusaOMesFechadoENaoGravaNada)
{
    const long aberto = recebivel(QStringLiteral("NF 10"), 80, QDate(2025, 3, 20));
    recebivel(QStringLiteral("NF 11"), 150, QDate(2025, 3, 25), kClienteGO); // the batch's title
    const long pagoEmFevereiro = recebivel(QStringLiteral("NF 12"), 60, QDate(2025, 2, 10));
    const long negociado = recebivel(QStringLiteral("NF 13"), 500, QDate(2025, 4, 30));
    contas::DadosBaixa fevereiro = baixa(pagoEmFevereiro, QDate(2025, 2, 10), 60);
    ASSERT_EQ(contas::gravarBaixa(fevereiro, QStringLiteral("frmCBLan"), 1), contas::ResultadoBaixa::Gravada);
    Cheque cheque;
    cheque.pessoaId = kClienteSP;
    cheque.emissao = QDate(2025, 2, 10);
    cheque.vencimento = QDate(2025, 2, 10);
    cheque.valor = 60;
    cheque.emitente = QStringLiteral("Comercial São Paulo Ltda");
    cheque.numero = QStringLiteral("850012");
    ASSERT_TRUE(gfGravarCheque(cheque, 1).ok);
    fecharFevereiro();

    const QDate fechado(2025, 2, 20), mar(2025, 3, 1);
    const struct {
        const char* escritor;
        const char* rotulo;
        std::function<comum::Resultado(const QDate&)> gravar;
    } casos[] = {
        {"lançamento de caixa", "Data do Laçto.",
         [&](const QDate& d) {
             LancamentoCaixa l = lancamento(Operacao::Entrada, caixa(), d, 150);
             return gfGravarLancamentoCaixa(l, 1);
         }},
        {"baixa de um título", "Dt. Recebimento",
         [&](const QDate& d) {
             contas::DadosBaixa b = baixa(aberto, d, 80);
             comum::Resultado r;
             return contas::gravarBaixa(b, QStringLiteral("frmCBLan"), 1, &r) == contas::ResultadoBaixa::Gravada
                        ? comum::Resultado::sucesso()
                        : r;
         }},
        {"baixa em lote", "Data Pagamento",
         [&](const QDate& d) {
             QList<contas::LinhaTitulo> titulos;
             for (const contas::LinhaTitulo& t :
                  contas::listarTitulosLote(1, {3, 5}, QDate(2025, 1, 1), QDate(2025, 12, 31), kClienteGO))
                 titulos << t;
             EXPECT_EQ(titulos.size(), 1);
             contas::DadosLote lote;
             lote.contaCaixaId = 1;
             lote.dataBaixa = d;
             return contas::baixarEmLote(lote, titulos, QStringLiteral("frmCBLanLote"), 1).resultado;
         }},
        {"crédito do empréstimo", "Data do Crédito em Conta",
         [&](const QDate& d) {
             Emprestimo e = emprestimo(d);
             return gfGravarEmprestimo(e, 1);
         }},
        {"operação de desconto", "Data da Negociação",
         [&](const QDate& d) {
             OperacaoDesconto op = operacao({negociado}, 30);
             op.data = d;
             return gfGravarOperacaoDesconto(op, 1);
         }},
        {"cheque de uma baixa", "Data",
         [&](const QDate& d) {
             // A cheque ties to a settlement of its day: February's is closed, a March one is not.
             long alvo = fevereiro.lancamentoBaixasId;
             if (d >= mar) {
                 contas::DadosBaixa b = baixa(recebivel(QStringLiteral("NF 14"), 40, QDate(2025, 3, 30)), d, 40);
                 EXPECT_EQ(contas::gravarBaixa(b, QStringLiteral("frmCBLan"), 1), contas::ResultadoBaixa::Gravada);
                 alvo = b.lancamentoBaixasId;
             }
             return gfVincularBaixaAoCheque(alvo, cheque.id, 1);
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.escritor);
        const long antes = gravados();
        const comum::Resultado r = c.gravar(fechado);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.mensagem, comum::mensagemDataFechada(QString::fromUtf8(c.rotulo)));
        EXPECT_EQ(gravados(), antes);
        const comum::Resultado aberto = c.gravar(mar);
        EXPECT_TRUE(aberto.ok) << aberto.mensagem.toStdString();
        EXPECT_GT(gravados(), antes);
    }
    EXPECT_EQ(comum::mensagemDataFechada(QStringLiteral("Data do Laçto.")),
              QStringLiteral("O campo \"Data do Laçto.\" deve ser maior do que a data do fechamento."));
    // What a closed month counted is not removed either.
    EXPECT_FALSE(contas::excluirBaixa(fevereiro.lancamentoBaixasId, QStringLiteral("frmCBLan"), 1).ok);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM LancamentoBaixas WHERE LancamentoBaixasID = ?",
                     {qlonglong(fevereiro.lancamentoBaixasId)}),
              1);
}

// A discount operation's charge title is paid on the title itself, with no settlement row: the
// chart-of-accounts snapshot counts it among the month's payments and stamps it. Undoing the
// unit's only closing leaves no month closed, not the month before it.
TEST_F(MesFechado, EncargoDoDescontoEntraNoSaldoDoPlanoEReversaoDaUnicaNaoFechaNada)
{
    const long titulo = recebivel(QStringLiteral("NF 20"), 1000, QDate(2025, 4, 30));
    OperacaoDesconto op = operacao({titulo}, 30);
    op.data = QDate(2025, 2, 14);
    ASSERT_TRUE(gfGravarOperacaoDesconto(op, 1).ok);
    ASSERT_EQ(contar("SELECT COUNT(*) FROM LancamentoBaixas WHERE LancamentoID = ?", {qlonglong(op.lancamentoJuros)}),
              0);
    const auto e = gfLerEstadoFechamento();
    ASSERT_TRUE(e);
    EXPECT_FALSE(e->ultimoMesFechado.isValid());
    ASSERT_TRUE(gfFecharMeses(*e, QDate(2025, 2, 1), 1).ok);
    EXPECT_DOUBLE_EQ(texto("SELECT Saidas FROM SaldoPlanoConta WHERE PlanoContaID = ? AND MesFechamento = "
                           "'2025-02-01' AND UnidadeOperacionalID = 7",
                           {qlonglong(kPlanoJuros)})
                         .toDouble(),
                     30);
    EXPECT_DOUBLE_EQ(texto("SELECT Saldo FROM SaldoPlanoConta WHERE PlanoContaID = ? AND MesFechamento = "
                           "'2025-02-01'",
                           {qlonglong(kPlanoJuros)})
                         .toDouble(),
                     -30);
    EXPECT_EQ(texto("SELECT DataFechamento FROM Lancamento WHERE LancamentoID = ?", {qlonglong(op.lancamentoJuros)}),
              "2025-02-01");

    ASSERT_TRUE(gfReverterFechamento(QDate(2025, 2, 1), 1).ok);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ConfiguracaoUnidadeOperacional WHERE UnidadeOperacionalID = 7 AND "
                     "UltimoMesFechado IS NULL"),
              1);
    EXPECT_FALSE(comum::dataEmMesFechado(QDate(2025, 1, 20)));
    EXPECT_TRUE(contar("SELECT COUNT(*) FROM Lancamento WHERE DataFechamento IS NOT NULL") == 0);
    // Nothing closed: the next closing starts again from the month before the working month.
    const auto depois = gfLerEstadoFechamento();
    ASSERT_TRUE(depois);
    EXPECT_EQ(depois->primeiroMes, QDate(2025, 2, 1));
}

// The closing commits on another workstation after this one's screen passed its checks and
// before its save opens the write transaction: the entry is refused, the snapshot holds.
TEST_F(MesFechado, FechamentoDeOutraEstacaoAntesDaGravacaoRecusaOLancamento)
{
    auto outra = base().abrirOutraConexao();
    schema::teste::VigiaDaConexao vigia;
    bool fechou = false;
    vigia->antesDaTransacao = [&] {
        if (std::exchange(fechou, true)) return;
        outra->iniciarTransacao();
        outra->executar("UPDATE ConfiguracaoUnidadeOperacional SET UltimoMesFechado = '2025-02-01' WHERE "
                        "UnidadeOperacionalID = 7",
                        {});
        outra->confirmar();
    };
    EXPECT_FALSE(comum::dataEmMesFechado(QDate(2025, 2, 20))); // what the screen saw
    LancamentoCaixa l = lancamento(Operacao::Entrada, caixa(), QDate(2025, 2, 20), 10);
    const comum::Resultado r = gfGravarLancamentoCaixa(l, 1);
    vigia.devolver();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, comum::mensagemDataFechada(QStringLiteral("Data do Laçto.")));
    EXPECT_EQ(titulos(), 0);
}

} // namespace

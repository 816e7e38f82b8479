// Approval into receivables and reproval: what the receivables screens and the billing run
// read back, the statements of one approval, and the billed receivables that stay through
// every rebuild so that no installment is billed twice.
#include "common/execucao.h"
#include "common/mes_fechado.h"
#include "contracts/aprovacao_contrato.h"
#include "contracts/clausulas_contrato.h"
#include "contracts/objetos_contrato.h"
#include "contracts/parcelas_contrato.h"
#include "contracts/tests/contratos_teste.h"
#include "receivables/lancamento_titulo.h"
#include "receivables/titulos.h"
#include "schema/fixture/exemplos_teste.h"

#include <functional>

namespace contratos {
namespace {

using namespace teste;

// Fixture for approval, reproval and deletion. Its helpers build the contract, the data a screen
// hands over with it and a one-line picture of Lancamento. The tests judge a call by what SQL
// reads back afterwards as well as by its Resultado.
class Aprovacao : public TesteContratos {
protected:
    // Copies from the contract what the approval takes besides its id. The figura is not the
    // amount of the receivables: with 300 the tests get three titles of 300, and with 4 they get
    // titles adding up to 1000, because the amounts come from the preview rows. A figura of 0 is
    // refused.
    DadosAprovacao dados(const Contrato& c, double figura)
    {
        DadosAprovacao d;
        d.tipoLancamentoId = c.tipoLancamentoId;
        d.centroCustoId = c.centroCustoId;
        d.clienteId = c.clienteId;
        d.nomeCliente = c.nomeCliente;
        d.dataContrato = c.dataContrato;
        d.figura = figura;
        return d;
    }
    // A contract of objects: one purificador of 150,00 x 2 installed with the validity.
    Contrato contratoDeObjetos()
    {
        configurar(kGrupoObjetos);
        Contrato c = contrato();
        // The header's value stays at 0 because the object saved below supplies the amounts: 150 x
        // 2 gives 300, which each of the three monthly installments then carries.
        c.valor = 0;
        // The first due date sets the others: 10 April, then one in May and one in June. Later
        // tests find April's receivable by '2024-04-10', so changing this date breaks their
        // queries.
        c.primeiraParcela = QDate(2024, 4, 10);
        // EXPECT and not ASSERT, because a failed ASSERT returns without a value and so does not
        // compile in a function that returns a Contrato.
        EXPECT_TRUE(msInserir(c, kGrupoObjetos, 1).ok);
        ObjetoContrato o;
        o.tipoObjetoId = 1;
        o.servicoId = servico;
        o.campos[0] = QStringLiteral("SN-0001");
        o.valorUnitario = 150;
        o.quantidade = 2;
        // Must run after the price and the quantity are set, and again whenever one of them
        // changes, so that the object is saved with totals that match them.
        calcularTotaisObjeto(o);
        EXPECT_TRUE(gravarObjeto(c, o, 1).ok);
        return c;
    }
    // Joins the receivables in order of due date, each as number=value/balance/situation, for
    // example "04/2024-1/1=300.0/300.0/5". The number ends in the LancamentoID, so comparing two
    // snapshots also shows a row that came back under another id. It reads the whole table without
    // filtering by contract, which works while a test keeps a single contract there.
    QString titulos()
    {
        return texto("SELECT GROUP_CONCAT(t, ' ') FROM (SELECT NumeroDocumento || '=' || ValorOriginal || '/' || "
                     "ValorOriginalSaldo || '/' || SituacaoID AS t FROM Lancamento ORDER BY DataVencimento)");
    }
};

TEST_F(Aprovacao, UmTituloPorParcelaComONumeroDoMesEDoContrato)
{
    Contrato c = contratoDeObjetos();
    // Recording starts only after the contract and its object are saved, so the list holds the
    // statements of the approval alone.
    auto& passos = gravarPassos().passos;
    const comum::Resultado r = msAprovarContrato(c.id, dados(c, 300), 1);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.mensagem, "Contrato aprovado");
    // The order matters: the old receivables go before the new ones are inserted, even on a first
    // approval when there are none, which is why approving twice does not double them. One BEGIN
    // and one COMMIT enclose the situation and the titles, so they change together.
    EXPECT_EQ(resumirPassos(passos).join(" | ").toStdString(),
              "BEGIN | DELETE FROM Lancamento | UPDATE Contrato SET SituacaoID | INSERT INTO Lancamento | INSERT INTO "
              "Lancamento | INSERT INTO Lancamento | COMMIT");
    // The three ids are consecutive in order of due date, so the lowest one is April's and the
    // expected numbers can be built from it.
    const long primeiro = numero("SELECT MIN(LancamentoID) FROM Lancamento");
    EXPECT_EQ(titulos(),
              QStringLiteral("04/2024-1/%1=300.0/300.0/5 05/2024-1/%2=300.0/300.0/5 06/2024-1/%3=300.0/300.0/5")
                  .arg(primeiro)
                  .arg(primeiro + 1)
                  .arg(primeiro + 2));
    // COALESCE is needed because joining a NULL with || turns the whole text into NULL. The issue
    // date expected is the contract's, 2024-01-15, and not the due date; the closed-month tests
    // below depend on that.
    EXPECT_EQ(texto("SELECT Descricao || '|' || PessoaID || '|' || ContratoID || '|' || CondicaoPagamentoID || '|' || "
                    "COALESCE(PlanoContaID, 'nulo') || '|' || "
                    "TipoLancamentoID || '|' || SensoLancamentoID || '|' || DataEmissao || '|' || "
                    "CentroCustoID || '|' || UnidadeOperacionalID FROM Lancamento WHERE LancamentoID = ?",
                    {qlonglong(primeiro)}),
              "Cliente de São Paulo - Contrato: 1|100|1|-3|1|3|1|2024-01-15|1|7"); // the lowest: "- Diversos"
    EXPECT_EQ(numero("SELECT SituacaoID FROM Contrato"), kAprovado);
    // The parts are month and year of the due date, contract id and title id. The day leaves no
    // trace: the 30th gives the same "04/2024" as the 10th.
    EXPECT_EQ(numeroDocumentoContrato(QDate(2024, 4, 30), 15, 872), "04/2024-15/872");

    // The receivables core reads the title as any other open receivable.
    const std::optional<contas::TituloCarregado> t = contas::carregarTitulo(primeiro, contas::kReceber);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->situacao, contas::kPrevisto);
    EXPECT_DOUBLE_EQ(t->valor, 300);

    // Approving again leaves one set.
    ASSERT_TRUE(msAprovarContrato(c.id, dados(c, 300), 1).ok);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE ContratoID = ?", {qlonglong(c.id)}), 3);
}

TEST_F(Aprovacao, ContratoDeAtividadesSemObjetosEAprovadoSemPlanoDeContas)
{
    configurar(kGrupoAtividades);
    Contrato c = contrato();
    ASSERT_TRUE(msInserir(c, kGrupoAtividades, 1).ok);
    // A figura of 0 is refused before anything is written, so the contract stays in progress and
    // the same contract can be approved further down.
    const comum::Resultado semValor = msAprovarContrato(c.id, dados(c, 0), 1);
    EXPECT_FALSE(semValor.ok);
    EXPECT_EQ(semValor.mensagem, "Contrato para ser aprovado, deve consta seu valor.");
    EXPECT_EQ(numero("SELECT SituacaoID FROM Contrato"), kEmAndamento);

    ASSERT_TRUE(msAprovarContrato(c.id, dados(c, 4), 1).ok); // four participants
    const QVariantList contrato{qlonglong(c.id)};
    // With no object there is no service whose nature could lead to a chart-of-accounts entry, so
    // the column stays NULL in all three titles and the approval still succeeds.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE PlanoContaID IS NULL AND ContratoID = ?", contrato), 3);
    EXPECT_DOUBLE_EQ(real("SELECT SUM(ValorOriginalSaldo) FROM Lancamento"), 1000);
    EXPECT_EQ(numero("SELECT SituacaoID FROM Contrato"), kAprovado);
}

// The service's nature without a chart-of-accounts entry: the user is told once the approval is over.
TEST_F(Aprovacao, NaturezaSemPlanoDeContasAvisadaDepoisDaAprovacao)
{
    Contrato c = contratoDeObjetos();
    // Cleared after the contract is built and before it is approved, so the approval is what meets
    // the nature without an entry.
    sql("UPDATE Natureza SET PlanoContaID = NULL WHERE NaturezaID = ?", {qlonglong(naturezas["5933"])});
    const QString natureza =
        texto("SELECT Descricao FROM Natureza WHERE NaturezaID = ?", {qlonglong(naturezas["5933"])});
    // The expected message has to be scripted before the call that raises it. The nature's
    // description is read from the table so that the text does not depend on the fixture's
    // wording.
    roteiro()
        .esperarMensagem(QStringLiteral("A Natureza ") + natureza
                         + QStringLiteral(", não possui um Plano de Contas associado."))
        .comIcone(ui::Icone::Critico);
    // The message is a warning only: the approval returns ok and the three titles are stored with
    // a NULL PlanoContaID.
    ASSERT_TRUE(msAprovarContrato(c.id, dados(c, 300), 1).ok);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE PlanoContaID IS NULL"), 3);
}

TEST_F(Aprovacao, TituloFaturadoFicaEmCadaReconstrucao)
{
    Contrato c = contratoDeObjetos();
    ASSERT_TRUE(msAprovarContrato(c.id, dados(c, 300), 1).ok);
    // The billing run billed April's installment.
    schema::teste::inserirTransacao(conexao(), {.id = 50, .tipoTransacao = 2, .situacao = 1, .senso = 2});
    // The id is kept so that the later checks can tell April's original row from one deleted and
    // inserted again.
    const long abril = numero("SELECT LancamentoID FROM Lancamento WHERE DataVencimento = '2024-04-10'");
    sql("UPDATE Lancamento SET TransacaoID = 50 WHERE LancamentoID = ?", {qlonglong(abril)});

    // Two checks after each step: the very same row still carries its transaction, and no second
    // row shares its due date. The second one catches a rebuild that keeps the billed title but
    // issues the installment again beside it.
    const auto conferir = [&](const char* etapa) {
        EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE LancamentoID = ? AND TransacaoID = 50",
                         {qlonglong(abril)}),
                  1)
            << etapa;
        EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE DataVencimento = '2024-04-10'"), 1) << etapa;
    };
    ASSERT_TRUE(msAprovarContrato(c.id, dados(c, 300), 1).ok);
    conferir("aprovado de novo");
    // April's billed title plus May and June issued again; a rebuild that ignored the kept one
    // would leave 4.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento"), 3);

    // An object changed on the approved contract: the open receivables follow the new preview.
    ObjetoContrato o = *mfPegarContratoObjeto(numero("SELECT ContratoObjetoID FROM ContratoObjeto"));
    o.quantidade = 3;
    calcularTotaisObjeto(o);
    ASSERT_TRUE(gravarObjeto(c, o, 1).ok);
    conferir("objeto alterado");
    // 150 x 3 makes the new installment 450. May and June take it, while April keeps the 300 it
    // was billed at.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(ValorOriginal, ' ') FROM (SELECT ValorOriginal FROM Lancamento ORDER BY "
                    "DataVencimento)"),
              "300.0 450.0 450.0");

    // The header's save withdraws the open receivables of May and June, so only the billed one is
    // left.
    ASSERT_TRUE(msAlterar(c, kGrupoObjetos, 1).ok); // saved back as in progress
    conferir("em andamento");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento"), 1);

    // A billed title does not stop the reproval; it just stays behind. Deleting the contract is
    // different and is refused with kContratoFaturado, as the last test shows.
    const comum::Resultado r = msReprovarContrato(c.id, 1);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.mensagem, "Contrato reprovado");
    conferir("reprovado");
    EXPECT_EQ(numero("SELECT SituacaoID FROM Contrato"), kReprovado);
}

TEST_F(Aprovacao, FalhaNumTituloDesfazAAprovacaoInteira)
{
    Contrato c = contratoDeObjetos();
    ASSERT_TRUE(msAprovarContrato(c.id, dados(c, 300), 1).ok);
    // Taken after a complete first approval, so there are real rows that the failed second one has
    // to give back.
    const QString antes = titulos();
    auto& gravada = gravarPassos();
    int inseridos = 0;
    // The hook sees each statement before it runs and arms the failure at the second title. By
    // then the old titles are deleted, the situation is updated and one new title is in, so only a
    // rollback of the whole transaction can restore the snapshot. The && keeps the counter from
    // moving on other statements.
    gravada.antes = [&](const QString& s, db::Conexao&) {
        if (s.startsWith(QLatin1String("INSERT INTO Lancamento")) && ++inseridos == 2)
            gravada.falharEm = QStringLiteral("INSERT INTO Lancamento");
    };
    roteiro().esperarQualquerMensagem(); // the write routine's error box
    const comum::Resultado r = msAprovarContrato(c.id, dados(c, 300), 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(titulos(), antes);
    EXPECT_EQ(numero("SELECT SituacaoID FROM Contrato"), kAprovado);
}

// Once April's receivable is settled, no writer of the contract changes its header, situation or
// receivables, whatever the screen that calls it had loaded before.
TEST_F(Aprovacao, ParcelaBaixadaTravaOContratoEmCadaGravador)
{
    Contrato c = contratoDeObjetos();
    ASSERT_TRUE(msAprovarContrato(c.id, dados(c, 300), 1).ok);
    // Situation 6 with no balance left is how a settled title looks here. The snapshot is taken
    // after this line, so it already includes the settled row.
    sql("UPDATE Lancamento SET SituacaoID = 6, ValorOriginalSaldo = 0 WHERE DataVencimento = '2024-04-10'");
    const QString antes = titulos();
    // Each writer is held in a std::function so that it runs inside the loop, with the checks
    // right after it. All share one contract, which works because a refused call must leave it as
    // it was for the next.
    const struct {
        const char* gravador;
        std::function<comum::Resultado()> gravar;
    } casos[] = {
        {"aprovação", [&] { return msAprovarContrato(c.id, dados(c, 300), 1); }},
        {"reprovação", [&] { return msReprovarContrato(c.id, 1); }},
        {"cabeçalho",
         [&] {
             // Works on a copy so that c stays unchanged. The value and the situation are both
             // altered, to show that neither gets through.
             Contrato alterado = c;
             alterado.valor = 5000;
             alterado.situacao = kEmAndamento;
             return msAlterar(alterado, kGrupoObjetos, 1);
         }},
        {"cláusulas", [&] { return msAlterarClausulas(c.id, {}, 1); }},
        {"exclusão", [&] { return msExcluir(c.id, 1); }},
    };
    for (const auto& caso : casos) {
        const comum::Resultado r = caso.gravar();
        EXPECT_FALSE(r.ok) << caso.gravador;
        // The message and the box are the same for all five writers, so a screen can treat the
        // refusal alike wherever it comes from.
        EXPECT_EQ(r.mensagem, kContratoBaixado) << caso.gravador;
        EXPECT_EQ(r.caixa, comum::Caixa::Erro) << caso.gravador;
        EXPECT_EQ(titulos(), antes) << caso.gravador;
        EXPECT_EQ(numero("SELECT SituacaoID FROM Contrato WHERE ContratoID = ?", {qlonglong(c.id)}), kAprovado)
            << caso.gravador;
        EXPECT_EQ(numero("SELECT COUNT(*) FROM PreviaContratoParcela WHERE PreviaContratoID = ?", {qlonglong(c.id)}), 3)
            << caso.gravador;
    }
}

// The receivables are issued on the contract's date: a closed month keeps out new ones issued in
// it and keeps in those already issued, through approval, reproval, an object's change and the
// header's save.
TEST_F(Aprovacao, MesFechadoNaoRecebeNemPerdeTitulos)
{
    Contrato c = contratoDeObjetos(); // dated 15/01/2024
    // The setting holds the first day of the last closed month, so '2024-01-01' closes the whole
    // of January, including the contract's 15th. Unit 7 is the one the receivables are stored
    // under.
    const auto fecharJaneiro = [&] {
        sql("UPDATE ConfiguracaoUnidadeOperacional SET UltimoMesFechado = '2024-01-01' WHERE UnidadeOperacionalID = 7");
    };
    const QString recusa = comum::mensagemMesFechado(QDate(2024, 1, 15));
    fecharJaneiro();
    // A first approval would issue titles dated in the closed month, so it is refused with none
    // written and the contract still in progress.
    comum::Resultado r = msAprovarContrato(c.id, dados(c, 300), 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, recusa);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento"), 0);
    EXPECT_EQ(numero("SELECT SituacaoID FROM Contrato"), kEmAndamento);

    // The month is reopened just long enough to approve, which leaves titles already issued in
    // January when it closes again.
    sql("UPDATE ConfiguracaoUnidadeOperacional SET UltimoMesFechado = NULL WHERE UnidadeOperacionalID = 7");
    ASSERT_TRUE(msAprovarContrato(c.id, dados(c, 300), 1).ok);
    const QString aprovados = titulos();
    fecharJaneiro();
    ObjetoContrato o = *mfPegarContratoObjeto(numero("SELECT ContratoObjetoID FROM ContratoObjeto"));
    o.quantidade = 3;
    calcularTotaisObjeto(o);
    // February is open, so the date handed over would pass by itself. The refusal has to come from
    // the stored titles of 15 January, which a new approval would delete.
    DadosAprovacao emFevereiro = dados(c, 300);
    emFevereiro.dataContrato = QDate(2024, 2, 1); // the screen's date moved on: the stored titles still count
    const struct {
        const char* gravador;
        std::function<comum::Resultado()> gravar;
    } casos[] = {
        {"aprovação", [&] { return msAprovarContrato(c.id, emFevereiro, 1); }},
        {"reprovação", [&] { return msReprovarContrato(c.id, 1); }},
        {"objeto", [&] { return gravarObjeto(c, o, 1); }},
        {"cabeçalho", [&] { return msAlterar(c, kGrupoObjetos, 1); }},
    };
    for (const auto& caso : casos) {
        r = caso.gravar();
        EXPECT_FALSE(r.ok) << caso.gravador;
        EXPECT_EQ(r.mensagem, recusa) << caso.gravador;
        EXPECT_EQ(titulos(), aprovados) << caso.gravador;
        EXPECT_EQ(numero("SELECT SituacaoID FROM Contrato"), kAprovado) << caso.gravador;
        // The quantity is still 2 although the object passed has 3: the object's save is refused
        // as a whole, not only its effect on the receivables.
        EXPECT_DOUBLE_EQ(real("SELECT Quantidade FROM ContratoObjeto"), 2) << caso.gravador;
    }
}

// A preview row below zero, stored before the saves refused one: no receivable
// takes one.
TEST_F(Aprovacao, ParcelaNegativaNaoViraTitulo)
{
    configurar(kGrupoAtividades);
    Contrato c = contrato();
    ASSERT_TRUE(msInserir(c, kGrupoAtividades, 1).ok);
    // Written straight to the table, because the saves no longer let such a row in.
    sql("UPDATE PreviaContratoParcela SET ValorParcela = -ValorParcela");
    // The figura of -1000 is not treated as a missing value: the refusal names the installment,
    // not the message that a figura of 0 gets.
    const comum::Resultado r = msAprovarContrato(c.id, dados(c, -1000), 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, "O campo \"Valor Parcela\" não pode ser negativo.");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento"), 0);
    EXPECT_EQ(numero("SELECT SituacaoID FROM Contrato"), kEmAndamento);
}

// Deleting an approved contract takes its open receivables along in the same transaction; a
// closed month of their issue or a billed one keeps the contract, its preview and every title.
TEST_F(Aprovacao, ExclusaoDoContratoAprovadoNaoDeixaTitulosSemContrato)
{
    configurar(kGrupoAtividades);
    Contrato c = contrato(); // dated 15/01/2024
    ASSERT_TRUE(msInserir(c, kGrupoAtividades, 1).ok);
    ASSERT_TRUE(msAprovarContrato(c.id, dados(c, 1000), 1).ok);
    const QString aprovados = titulos();
    ASSERT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE ContratoID = ?", {qlonglong(c.id)}), 3);
    // Kept so that the loop can clear the transaction from this one title after each case.
    const long marco = numero("SELECT LancamentoID FROM Lancamento WHERE DataVencimento = '2024-03-29'");
    schema::teste::inserirTransacao(conexao(), {.id = 50, .tipoTransacao = 2, .situacao = 1, .senso = 2});
    // Each case pairs the statement that creates the obstacle with the refusal it must produce.
    const struct {
        const char* caso;
        const char* preparo;
        QString recusa;
    } recusados[] = {
        {"mês fechado",
         "UPDATE ConfiguracaoUnidadeOperacional SET UltimoMesFechado = '2024-01-01' WHERE "
         "UnidadeOperacionalID = 7",
         comum::mensagemMesFechado(QDate(2024, 1, 15))},
        {"faturado", "UPDATE Lancamento SET TransacaoID = 50 WHERE DataVencimento = '2024-03-29'", kContratoFaturado},
    };
    for (const auto& k : recusados) {
        sql(k.preparo);
        const comum::Resultado r = msExcluir(c.id, 1);
        EXPECT_FALSE(r.ok) << k.caso;
        EXPECT_EQ(r.mensagem, k.recusa) << k.caso;
        // The snapshot does not include TransacaoID, so it still matches after the billing case
        // has set that column.
        EXPECT_EQ(titulos(), aprovados) << k.caso;
        EXPECT_EQ(numero("SELECT COUNT(*) FROM Contrato"), 1) << k.caso;
        EXPECT_EQ(numero("SELECT COUNT(*) FROM PreviaContratoParcela"), 3) << k.caso;
        // Both obstacles are undone after every case, whichever was set. Otherwise January would
        // still be closed in the billing case and its refusal could come from the wrong rule.
        sql("UPDATE ConfiguracaoUnidadeOperacional SET UltimoMesFechado = NULL WHERE UnidadeOperacionalID = 7");
        sql("UPDATE Lancamento SET TransacaoID = NULL WHERE LancamentoID = ?", {qlonglong(marco)});
    }

    // The same call succeeds once the obstacles are gone, which shows that they alone caused the
    // refusals. Titles, header and preview then go together.
    const comum::Resultado r = msExcluir(c.id, 1);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE ContratoID = ?", {qlonglong(c.id)}), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Contrato"), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM PreviaContratoParcela"), 0);
}

} // namespace
} // namespace contratos

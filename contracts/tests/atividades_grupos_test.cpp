// Contract activities (the weekday code, the grid, removal kept from activities with
// participants) and contract groups (one contract of the project -1 per participant, with its
// participant and activity rows and the 30-day-step preview).
#include "contracts/aprovacao_contrato.h"
#include "contracts/atividades_contrato.h"
#include "contracts/grupos_contrato.h"
#include "contracts/tests/contratos_teste.h"
#include "treasury/tests/conexao_com_falha.h"

#include <tuple>

namespace contratos {
namespace {

using namespace teste;

// Fixture with two activities and one place on top of the base set-up. Grupos derives from it and
// relies on the same rows, so the ids 1 and 2 used in both sets of tests come from its SetUp.
class Atividades : public TesteContratos {
protected:
    void SetUp() override
    {
        // The base set-up goes first, because the rows added below rest on the state it prepares.
        TesteContratos::SetUp();
        sql("INSERT INTO Atividade (AtividadeID, Descricao, ValorCompra, ValorVenda) VALUES (1, 'Curso de "
            "Informática', "
            "80, 120), (2, 'Hidroginástica', 50, 90)");
        const QVariantList cliente{qlonglong(kCliente)};
        sql("INSERT INTO Local (LocalID, PessoaID, Descricao) VALUES (1, ?, 'Sala 3 - Goiânia')", cliente);
        configurar(kGrupoAtividades);
    }
    // Saves a contract and returns the id that msInserir filled in. The client can be changed so
    // that a test can hold two contracts of different clients.
    long contratoNovo(long cliente = kCliente)
    {
        Contrato c = contrato();
        c.clienteId = cliente;
        EXPECT_TRUE(msInserir(c, kGrupoAtividades, 1).ok);
        return c.id;
    }
    // An activity not yet saved: its id is filled in by msGravarAtividade. Times are four digits
    // without a separator, and the grid turns "0830" and "1000" into "08:30 às 10:00".
    AtividadeContrato atividade(long contrato, long atividadeId = 1)
    {
        AtividadeContrato a;
        a.contratoId = contrato;
        a.atividadeId = atividadeId;
        a.localId = 1;
        a.professorId = kVendedor;
        a.diaAula = mfPegarDiasDaSemana({false, true, false, true, false, true, false});
        a.horaInicial = QStringLiteral("0830");
        a.horaFinal = QStringLiteral("1000");
        a.valorVenda = 120;
        a.valorCusto = 80;
        return a;
    }
    // Inserts the row directly, without going through a contract routine. The next id is the
    // highest plus one, and COALESCE makes it 1 when the table is empty.
    void participante(long contrato, long atividadeId, long pessoa)
    {
        sql("INSERT INTO ContratoParticipante (ContratoParticipanteID, ContratoID, AtividadeID, ParticipanteID) VALUES "
            "((SELECT COALESCE(MAX(ContratoParticipanteID), 0) + 1 FROM ContratoParticipante), ?, ?, ?)",
            {qlonglong(contrato), qlonglong(atividadeId), qlonglong(pessoa)});
    }
};

// The code writes the position of each marked day, counted from 1, as one digit in ascending
// order: marks on the second, fourth and sixth give 246. No day gives 0 and all seven give
// 1234567.
TEST_F(Atividades, CodigoDosDiasDaSemana)
{
    const struct {
        DiasSemana dias;
        long codigo;
    } casos[] = {
        {{false, true, false, true, false, true, false}, 246},  {{false, false, false, false, false, false, true}, 7},
        {{true, false, false, false, false, false, false}, 1},  {{true, true, true, true, true, true, true}, 1234567},
        {{false, false, false, false, false, false, false}, 0},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(mfPegarDiasDaSemana(c.dias), c.codigo);
        EXPECT_EQ(msMontaDiasSemana(c.codigo), c.dias) << c.codigo;
    }
    // Digits outside 1 to 7 are ignored on the way back: in 2089 only the 2 marks a day, while 0,
    // 8 and 9 mark nothing.
    EXPECT_EQ(msMontaDiasSemana(2089), (DiasSemana{false, true, false, false, false, false, false}));
    AtividadeContrato a;
    // The second argument decides whether the days are required. An activity without days fails
    // only when it is true, and a single day, code 7, is enough to pass.
    EXPECT_EQ(mfConsistirDiasSemana(a, true).mensagem, kDiasSemanaObrigatorio);
    EXPECT_TRUE(mfConsistirDiasSemana(a, false).ok);
    a.diaAula = 7;
    EXPECT_TRUE(mfConsistirDiasSemana(a, true).ok);
}

TEST_F(Atividades, GravadasListadasEProtegidasPorParticipantes)
{
    const long contrato = contratoNovo();
    const long outro = contratoNovo(kClienteMG);
    AtividadeContrato a = atividade(contrato);
    ASSERT_TRUE(msGravarAtividade(a, 1).ok);
    // The same activity may be in a contract twice. This second row has no times, which are stored
    // as NULL and shown in the grid as an empty text.
    AtividadeContrato repetida = atividade(contrato);
    repetida.horaInicial.clear();
    repetida.horaFinal.clear();
    ASSERT_TRUE(msGravarAtividade(repetida, 1).ok);
    participante(contrato, 1, kClienteMG);
    participante(contrato, 1, kCliente);

    const QList<LinhaAtividade> grade = listarAtividades(contrato);
    ASSERT_EQ(grade.size(), 2);
    EXPECT_EQ(grade[0].descricao, QStringLiteral("Curso de Informática"));
    EXPECT_EQ(grade[0].horario, QStringLiteral("08:30 às 10:00"));
    EXPECT_EQ(grade[1].horario, QString());
    EXPECT_EQ(grade[0].participantes, 2); // each row counts by activity: both show the same
    EXPECT_EQ(grade[1].participantes, 2);
    // COALESCE turns the missing time into a visible word; without it the NULL would blank the
    // whole joined text, the day code included.
    EXPECT_EQ(texto("SELECT DiaAula || '|' || COALESCE(HoraAulaInicial, 'nula') FROM ContratoAtividade WHERE "
                    "ContratoAtividadeID = ?",
                    {qlonglong(repetida.id)}),
              "246|nula");
    const std::optional<AtividadeContrato> lida = msCarregarAtividade(a.id);
    ASSERT_TRUE(lida);
    EXPECT_EQ(msMontaDiasSemana(lida->diaAula), (DiasSemana{false, true, false, true, false, true, false}));

    // Participants of the activity in another contract keep it from being removed here too.
    sql("DELETE FROM ContratoParticipante");
    AtividadeContrato deOutro = atividade(outro, 2);
    ASSERT_TRUE(msGravarAtividade(deOutro, 1).ok);
    // The only participant left belongs to activity 2 in the other contract; this contract has
    // none for it.
    participante(outro, 2, kCliente);
    AtividadeContrato daqui = atividade(contrato, 2);
    ASSERT_TRUE(msGravarAtividade(daqui, 1).ok);
    // Refused all the same, since participants are looked up by activity and not by contract.
    const comum::Resultado r = msExcluirAtividade(daqui, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, kAtividadeComParticipantes);
    // The two rows of activity 1 and the refused row of activity 2.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ContratoAtividade WHERE ContratoID = ?", {qlonglong(contrato)}), 3);
    // Activity 1 has no participants any more, so its row can go. Only the row passed is removed:
    // the repeated one, with the same activity, stays and the count falls from 3 to 2.
    EXPECT_TRUE(msExcluirAtividade(a, 1).ok);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ContratoAtividade WHERE ContratoID = ?", {qlonglong(contrato)}), 2);
}

class Grupos : public Atividades {
protected:
    // A valid group not yet saved. The observation is left out on purpose, since the first test
    // checks what is stored in its place.
    GrupoContrato grupo()
    {
        GrupoContrato g;
        g.clienteId = kCliente;
        g.vendedorId = kVendedor;
        g.dataEvento = QDate(2011, 1, 5);
        g.colaboradorId = kVendedor;
        g.atividadeId = 1;
        g.localId = 1;
        g.diaSemana = 246;
        g.horaInicial = QStringLiteral("1900");
        g.horaFinal = QStringLiteral("2100");
        g.valorVenda = 120;
        g.valorCusto = 80;
        return g;
    }
    // One participant's contract of 1000 in three installments, also not yet saved. Tests change
    // the value or the count to reach the other cases.
    ContratoDoGrupo contratoDoGrupo(long participante)
    {
        ContratoDoGrupo c;
        c.periodicidadeId = kMensal;
        c.tipoLancamentoId = kBoleto;
        c.parcelas = 3;
        c.primeiraParcela = QDate(2011, 1, 10);
        c.inicioVigencia = QDate(2011, 3, 1);
        c.finalVigencia = QDate(2011, 12, 31); // typed: never reaches the database
        c.participanteId = participante;
        c.valor = 1000;
        return c;
    }
};

TEST_F(Grupos, UmContratoPorParticipanteComParcelasDeTrintaDias)
{
    GrupoContrato g = grupo();
    ASSERT_TRUE(msGravarGrupo(g, 1).ok);
    // An observation left empty is stored as ".", and the contracts of the group then take it as
    // their description.
    EXPECT_EQ(msMontarGrupo(g.id)->observacao, QStringLiteral("."));
    EXPECT_FALSE(msMontarGrupo(g.id + 1));
    EXPECT_EQ(grupoInexistente(42), QStringLiteral("O Contrato número 42 não existe no Banco de Dados."));

    ContratoDoGrupo a = contratoDoGrupo(kCliente);
    // The contract is passed to be changed: the save fills in its id and replaces its final
    // validity, so later calls with the same object act on the stored contract.
    ASSERT_TRUE(msGravarContratoGrupo(g, a, 1).ok);
    ContratoDoGrupo b = contratoDoGrupo(kClienteMG);
    b.valor = 600;
    ASSERT_TRUE(msGravarContratoGrupo(g, b, 1).ok);
    // Most of the contract comes from the group: its id, its client, the observation as
    // description and the event date 2011-01-05 as inclusion date. Project -1 marks it as a
    // group's contract.
    EXPECT_EQ(texto("SELECT ProjetoID || '|' || ContratoGrupoID || '|' || SituacaoID || '|' || ClienteID || '|' || "
                    "ResponsavelID || '|' || DataInclusao || '|' || DataFinalVigencia || '|' || Descricao FROM "
                    "Contrato WHERE ContratoID = ?",
                    {qlonglong(a.id)}),
              QStringLiteral("-1|%1|7|100|100|2011-01-05|2011-03-30|.").arg(g.id));
    // The typed 31 December is overwritten in the object too, with 2011-03-30, 29 days after the
    // start of the validity.
    EXPECT_EQ(a.finalVigencia, QDate(2011, 3, 30));
    // The dates go by 30 days and not by calendar month: 10 January, 9 February, 11 March. 1000 /
    // 3 is cut to 333.33 and the last installment takes the missing cent, so the three add up to
    // 1000 again.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(t, ' ') FROM (SELECT DataVencimento || '=' || ValorParcela AS t FROM "
                    "PreviaContratoParcela WHERE PreviaContratoID = ? ORDER BY DataVencimento)",
                    {qlonglong(a.id)}),
              "2011-01-10=333.33 2011-02-09=333.33 2011-03-11=333.34");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ContratoParticipante WHERE ContratoID = ? AND AtividadeID = 1 AND "
                     "ParticipanteID = ?",
                     {qlonglong(a.id), qlonglong(kCliente)}),
              1);
    // The activity row copies the group's days and times and carries the group's id; these are the
    // rows that a later save of the group brings up to date.
    EXPECT_EQ(texto("SELECT DiaAula || '|' || HoraAulaInicial || '|' || ContratoGrupoID FROM ContratoAtividade WHERE "
                    "ContratoID = ?",
                    {qlonglong(b.id)}),
              QStringLiteral("246|1900|%1").arg(g.id));
    EXPECT_EQ(contarContratosGrupo(g.id), 2);
    EXPECT_DOUBLE_EQ(somarContratosGrupo(g.id), 1600);
    const QList<LinhaContratoGrupo> grade = msMontarGridContrato(g.id);
    ASSERT_EQ(grade.size(), 2);
    EXPECT_EQ(grade[1].participante, QStringLiteral("Cliente de Minas"));

    // The group saved again changes the activity rows of every contract; a contract saved again
    // regenerates its preview (none for a value of 0).
    g.localId = 1;
    g.diaSemana = 7;
    g.horaInicial.clear();
    g.horaFinal.clear();
    ASSERT_TRUE(msGravarGrupo(g, 1).ok);
    // One row for each of the two contracts, with the cleared time stored as NULL.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ContratoAtividade WHERE DiaAula = 7 AND HoraAulaInicial IS NULL"), 2);
    // b already has its id from the first save, so this call rewrites the stored contract and its
    // former preview must disappear.
    b.valor = 0;
    ASSERT_TRUE(msGravarContratoGrupo(g, b, 1).ok);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM PreviaContratoParcela WHERE PreviaContratoID = ?", {qlonglong(b.id)}), 0);

    // A group with contracts is kept by the database; its contracts go whole.
    tesouraria::teste::esperarErroBanco(roteiro());
    EXPECT_FALSE(msExcluirGrupo(g.id, 1).ok);
    EXPECT_TRUE(msMontarGrupo(g.id));
    // Deleting the contract takes its preview and participant rows along. It is done one contract
    // at a time, so b is still there.
    ASSERT_TRUE(msExcluirContratoGrupo(a.id, 1).ok);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Contrato WHERE ContratoID = ?", {qlonglong(a.id)}), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM PreviaContratoParcela WHERE PreviaContratoID = ?", {qlonglong(a.id)}), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ContratoParticipante WHERE ContratoID = ?", {qlonglong(a.id)}), 0);
}

// A statement refused in the middle of a participant's contract leaves none of its rows.
TEST_F(Grupos, FalhaNoMeioDoContratoNaoDeixaNada)
{
    GrupoContrato g = grupo();
    ASSERT_TRUE(msGravarGrupo(g, 1).ok);
    ContratoDoGrupo c = contratoDoGrupo(kCliente);
    tesouraria::teste::FalhasConexao falhas;
    // Set only after the group is saved, and aimed at the activity row, so that the failure comes
    // once the contract's save is under way.
    falhas.falharEm(QStringLiteral("INSERT INTO ContratoAtividade"));
    tesouraria::teste::esperarErroBanco(roteiro());
    EXPECT_FALSE(msGravarContratoGrupo(g, c, 1).ok);
    // The failing connection is given back before the counts are read.
    falhas.devolver();
    // The id stays 0 after the failure, so the object does not point to a contract that was rolled
    // back and can be saved again as a new one.
    EXPECT_EQ(c.id, 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Contrato"), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ContratoParticipante"), 0);
}

// What the group screen writes stands on what it may: no value or count below zero, no contract
// of a group saved approved or rejected, and no contract whose receivables the contract register
// made (they carry no link the database guards).
TEST_F(Grupos, ValoresNegativosGrupoEncerradoEContratoComTitulos)
{
    GrupoContrato g = grupo();
    // Each case makes one price negative and leaves the other valid, so the message must name the
    // right field.
    for (const auto& [venda, custo, mensagem] :
         {std::tuple{-120.0, 80.0, "O campo \"Vr. Venda\" não pode ser negativo."},
          std::tuple{120.0, -80.0, "O campo \"Vr. Custo\" não pode ser negativo."}}) {
        // A copy, so that g stays valid and unsaved for the first successful save after the loop.
        GrupoContrato negativo = g;
        negativo.valorVenda = venda;
        negativo.valorCusto = custo;
        const comum::Resultado r = msGravarGrupo(negativo, 1);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.mensagem, mensagem);
        EXPECT_EQ(numero("SELECT COUNT(*) FROM ContratoGrupo"), 0);
    }
    ASSERT_TRUE(msGravarGrupo(g, 1).ok);
    // The same for the contract's value and its number of installments. The count of 0 after each
    // case shows that the refusal comes before any contract row is kept.
    for (const auto& [valor, parcelas, mensagem] :
         {std::tuple{-1000.0, 3, "O campo \"Valor do Contratro\" não pode ser negativo."},
          std::tuple{1000.0, -3, "O campo \"Qtde. de Parcelas\" não pode ser negativo."}}) {
        ContratoDoGrupo c = contratoDoGrupo(kCliente);
        c.valor = valor;
        c.parcelas = parcelas;
        const comum::Resultado r = msGravarContratoGrupo(g, c, 1);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.mensagem, mensagem);
        EXPECT_EQ(numero("SELECT COUNT(*) FROM Contrato"), 0);
    }

    // Approved in the contract register: its receivables stand on its value and its situation.
    ContratoDoGrupo a = contratoDoGrupo(kCliente);
    ASSERT_TRUE(msGravarContratoGrupo(g, a, 1).ok);
    DadosAprovacao d;
    d.tipoLancamentoId = kBoleto;
    d.centroCustoId = 1;
    d.clienteId = kCliente;
    d.nomeCliente = QStringLiteral("Cliente de São Paulo");
    d.dataContrato = g.dataEvento;
    d.figura = a.valor;
    // Approval goes through the same routine as for any other contract and issues three
    // receivables from the preview the group screen made.
    ASSERT_TRUE(msAprovarContrato(a.id, d, 1).ok);
    // Tried on the approved contract: neither the new value nor the deletion gets through, and the
    // database still holds situation 8, value 1000, three preview rows and three receivables.
    a.valor = 2000;
    comum::Resultado r = msGravarContratoGrupo(g, a, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, kContratoComTitulos);
    r = msExcluirContratoGrupo(a.id, 1);
    EXPECT_EQ(r.mensagem, kContratoComTitulos);
    EXPECT_EQ(texto("SELECT SituacaoID || '|' || ValorContrato FROM Contrato WHERE ContratoID = ?", {qlonglong(a.id)}),
              "8|1000.0");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM PreviaContratoParcela WHERE PreviaContratoID = ?", {qlonglong(a.id)}), 3);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE ContratoID = ?", {qlonglong(a.id)}), 3);
    ASSERT_TRUE(msReprovarContrato(a.id, 1).ok); // its open receivables gone, it may go
    ASSERT_TRUE(msExcluirContratoGrupo(a.id, 1).ok);

    // Saved approved: from then on neither the group nor a contract of it is written.
    g.situacao = kAprovado;
    // The save that closes the group is itself accepted, because the stored group is still open at
    // that moment.
    ASSERT_TRUE(msGravarGrupo(g, 1).ok);
    // The object says in progress again, but the refusal depends on the stored situation, so
    // changing it in memory does not reopen the group.
    g.situacao = kEmAndamento;
    g.valorVenda = 150;
    r = msGravarGrupo(g, 1);
    EXPECT_EQ(r.mensagem, kGrupoEncerrado);
    ContratoDoGrupo b = contratoDoGrupo(kClienteMG);
    r = msGravarContratoGrupo(g, b, 1);
    EXPECT_EQ(r.mensagem, kGrupoEncerrado);
    r = msExcluirGrupo(g.id, 1);
    EXPECT_EQ(r.mensagem, kGrupoEncerrado);
    // Situation 8 and the price of 120 show that the attempt with 150 left nothing behind. No
    // contract remains either: a was deleted above and b was never written.
    EXPECT_EQ(texto("SELECT SituacaoID || '|' || ValorVenda FROM ContratoGrupo"), "8|120.0");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Contrato"), 0);
}

} // namespace
} // namespace contratos

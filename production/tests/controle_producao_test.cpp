// The production control: situation by end date, deletes that take the consumption with them, and
// billed controls and appointments kept.
#include "terceiros_teste.h"

#include "treasury/tests/conexao_com_falha.h"

#include "production/controle_producao.h"
#include "production/entradas_terceiro.h"
#include "production/ordem_producao.h"

namespace {

using namespace industrializacao;
using industrializacao::teste::BaseTerceiros;
namespace t = industrializacao::teste;

// Follows a control through its life: saved with and without an end date, given appointments,
// refused deletion while billed, then deleted. The order's state is never set directly; it is read
// back after each save of the control. Appointments and their consumption are inserted by SQL, and
// the effect of a delete is measured by the balance returning to the entry line they drew on. The
// control must be saved first, since that save supplies the key the appointments hang on.
class ControleDeProducao : public BaseTerceiros {
protected:
    // An appointment of 1 part that consumed 30 sheets of the line of 100.
    long apontamento(long controle, long id)
    {
        // The same id serves as key in all three tables, so one appointment owns exactly one
        // customer-goods row and one own-material row, and the counts in the tests equal the
        // number of appointments.
        sql("INSERT INTO TerControleProducaoApontamento (TerControleProducaoApontamentoID, TerControleProducaoID, "
            "ProdutoID, QuantidadeProduzida, DataProducao, HoraInicio, HoraTermino) VALUES (?, ?, 2, 1, '2024-05-14', "
            "'0815', '1005')",
            {qlonglong(id), qlonglong(controle)});
        sql("INSERT INTO TerControleProdutoTerceiro (TerControleProdutoTerceiroID, TerControleProducaoApontamentoID, "
            "ProdutoID, TransacaoProdutoEntradaID, QuantidadeTerceiro) VALUES (?, ?, 1, ?, 30)",
            {qlonglong(id), qlonglong(id), qlonglong(t::klLinhaCem)});
        sql("INSERT INTO TerControleProdutoProprio (TerControleProdutoProprioID, TerControleProducaoApontamentoID, "
            "ProdutoID, QuantidadeProprio) VALUES (?, ?, 3, 0.5)",
            {qlonglong(id), qlonglong(id)});
        return id;
    }
};

TEST_F(ControleDeProducao, SituacaoSegueTermino)
{
    long produzir = 0;
    const long ordem = ordemComProduto(produzir);
    EXPECT_FALSE(lerControle(ordem));
    // The end comes one day before the start, so the save is refused, and the read after it proves
    // that no control was created.
    ControleProducao c{.ordemId = ordem, .inicio = QDate(2024, 5, 13), .termino = QDate(2024, 5, 12)};
    EXPECT_EQ(gravarControle(c, 1).mensagem,
              QStringLiteral("O campo \"Início\" deve ser menor ou igual ao campo \"Término\"."));
    EXPECT_FALSE(lerControle(ordem));

    c.termino = QDate(2024, 5, 18);
    ASSERT_TRUE(gravarControle(c, 1).ok);
    // The test sets no situation; the save derives it from the end date, and the order's state
    // follows.
    EXPECT_EQ(lerControle(ordem)->situacaoId, klSituacaoProduzido);
    EXPECT_EQ(estadoOrdem(ordem), EstadoOrdem::Finalizada);
    // An invalid date means no end. Clearing it reopens the control and takes the order back from
    // finished to in progress.
    c.termino = QDate();
    ASSERT_TRUE(gravarControle(c, 1).ok);
    const auto lido = lerControle(ordem);
    EXPECT_EQ(lido->situacaoId, klSituacaoEmProducao);
    EXPECT_FALSE(lido->termino.isValid());
    EXPECT_EQ(lido->observacao, QString()); // stored as "."
    // The repeated saves changed one row, because the first one left its key in the object.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TerControleProducao"), 1);
    EXPECT_EQ(estadoOrdem(ordem), EstadoOrdem::EmAndamento);
}

TEST_F(ControleDeProducao, ExcluirDevolveConsumoMasNaoOFaturado)
{
    long produzir = 0;
    const long ordem = ordemComProduto(produzir);
    ControleProducao c{.ordemId = ordem, .inicio = QDate(2024, 5, 13)};
    ASSERT_TRUE(gravarControle(c, 1).ok);
    apontamento(c.id, 1);
    apontamento(c.id, 2);
    // Two appointments of 30 sheets each leave 100 - 60 = 40.
    EXPECT_DOUBLE_EQ(entradaTerceiro(t::klLinhaCem).saldoConsumo(), 40);
    const QList<Apontamento> l = apontamentos(c.id, t::klProdutoPeca, 0);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(duracaoApontamento(l[0].horaInicio, l[0].horaTermino), QStringLiteral("01:50"));

    // Billed: an exit link set, 0 included (billed without that kind of exit).
    for (const char* coluna : {"TransacaoSaidaS", "TransacaoSaidaV", "TransacaoSaidaR"}) {
        // Names the column in a failure, since the same checks run for all three links.
        SCOPED_TRACE(coluna);
        // A column name cannot be a bound parameter, so it is put into the text. Only appointment
        // 2 is billed, yet that is enough to keep the whole control.
        sql(QStringLiteral("UPDATE TerControleProducaoApontamento SET %1 = 0 WHERE "
                           "TerControleProducaoApontamentoID = 2")
                .arg(coluna));
        const comum::Resultado r = excluirControle(c.id, 1);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.mensagem, ksControleFaturado);
        EXPECT_EQ(excluirApontamento(2, 1).mensagem, ksApontamentoFaturado);
        EXPECT_EQ(numero("SELECT COUNT(*) FROM TerControleProdutoTerceiro"), 2);
        // Clears the link so that the next column is tested alone, and so that nothing is billed
        // when the deletes after the loop run.
        sql(QStringLiteral("UPDATE TerControleProducaoApontamento SET %1 = NULL").arg(coluna));
    }

    const comum::Resultado umSo = excluirApontamento(1, 1);
    ASSERT_TRUE(umSo.ok);
    EXPECT_EQ(umSo.mensagem, QStringLiteral("Apontamento excluído com sucesso."));
    // Deleting one appointment gives back only its own 30: 40 + 30 = 70.
    EXPECT_DOUBLE_EQ(entradaTerceiro(t::klLinhaCem).saldoConsumo(), 70);

    // The control still has appointment 2, so this delete has to take that appointment and its
    // consumption along. The balance then returns to the full 100.
    ASSERT_TRUE(excluirControle(c.id, 1).ok);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TerControleProdutoTerceiro"), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TerControleProdutoProprio"), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TerControleProducaoApontamento"), 0);
    EXPECT_FALSE(lerControle(ordem));
    EXPECT_DOUBLE_EQ(entradaTerceiro(t::klLinhaCem).saldoConsumo(), 100);
}

TEST_F(ControleDeProducao, ExcluirFalhandoNoMeioNaoDeixaNada)
{
    long produzir = 0;
    const long ordem = ordemComProduto(produzir);
    ControleProducao c{.ordemId = ordem, .inicio = QDate(2024, 5, 13)};
    ASSERT_TRUE(gravarControle(c, 1).ok);
    apontamento(c.id, 1);
    tesouraria::teste::FalhasConexao falhas;
    // Fails at the delete of the appointments. If the consumption had been deleted outside the
    // same transaction, the counts below would be 0.
    falhas.falharEm(QStringLiteral("DELETE FROM TerControleProducaoApontamento"));
    tesouraria::teste::esperarErroBanco(roteiro());
    EXPECT_FALSE(excluirControle(c.id, 1).ok);
    falhas.devolver();
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TerControleProdutoTerceiro"), 1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TerControleProdutoProprio"), 1);
    EXPECT_TRUE(lerControle(ordem));
}

// An end earlier than the start belongs to the next day: 2200 to 0130 is 2 hours to midnight plus
// 1:30, so 03:30. Equal times give 00:00, not a full day.
TEST_F(ControleDeProducao, DuracaoDosApontamentos)
{
    struct {
        const char *inicio, *fim, *duracao;
    } casos[] = {{"0815", "1005", "01:50"},
                 {"0800", "0800", "00:00"},
                 {"0000", "2359", "23:59"},
                 {"2200", "0130", "03:30"}};
    for (const auto& c : casos)
        EXPECT_EQ(duracaoApontamento(QString::fromLatin1(c.inicio), QString::fromLatin1(c.fim)),
                  QString::fromLatin1(c.duracao))
            << c.inicio << "-" << c.fim;
}

} // namespace

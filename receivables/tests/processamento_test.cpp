// The daily processing: scheduled titles of each new month, overdue marking, the
// processing date and flag, all or nothing; and two workstations at the start-up gate.
#include "apoio_teste.h"

#include "common/globais.h"
#include "receivables/processamento_diario.h"
#include "receivables/titulos.h"
#include "shell/configuracao.h"
#include "shell/inicializacao.h"

#include <utility>

namespace {

using namespace contas;
using contas::teste::BaseContas;

class Processamento : public BaseContas {
protected:
    void SetUp() override
    {
        BaseContas::SetUp();
        gfDefinirEncerramento([](int) {});
    }
    void TearDown() override
    {
        gfDefinirBaixaTitulosNegociados(nullptr);
        gfDefinirProcessamentoDiario(nullptr);
        gfDefinirEncerramento(nullptr);
        BaseContas::TearDown();
    }

    void contaFixa(long id, int dia, double valor, long unidade = 7, long senso = kPagar)
    {
        sql(QStringLiteral("INSERT INTO ContaFixa (ContaFixaID, SensoLancamentoID, PlanoContaID, TipoLancamentoID, "
                           "PessoaID, DiaVencimento, Descricao, Valor, UnidadeOperacionalID, CentroCustoID) "
                           "VALUES (?, ?, 2, 9, 101, ?, ?, ?, ?, 1)"),
            {qlonglong(id), qlonglong(senso), dia, QStringLiteral("Aluguel da loja de Goiânia %1").arg(id), valor,
             qlonglong(unidade)});
    }
    void ultimoProcessamento(const QDate& d)
    {
        sql(QStringLiteral("UPDATE Configuracao SET DataProcessamento = ?, FlagProcessando = 1"), {d});
    }
    bool bandeira() { return numero(QStringLiteral("SELECT FlagProcessando FROM Configuracao")) != 0; }
    QString dataProcessamento() { return texto(QStringLiteral("SELECT DataProcessamento FROM Configuracao")); }
    // Due dates and statuses of the generated titles, in due-date order.
    QStringList gerados()
    {
        QStringList r;
        db::Recordset rs = goConexao->consultar(
            QStringLiteral("SELECT DataVencimento, SituacaoID, DataEmissao, ValorOriginalSaldo FROM Lancamento "
                           "WHERE Descricao LIKE 'Aluguel%' ORDER BY DataVencimento, LancamentoID"));
        for (; !rs.eof(); rs.moveNext())
            r << rs["DataVencimento"].toString() + QChar(' ') + rs["SituacaoID"].toString();
        return r;
    }
    int titulos() { return contar(QStringLiteral("SELECT COUNT(*) FROM Lancamento")); }
};

TEST_F(Processamento, ContasFixasPorMesDeProcessamento)
{
    struct Caso {
        QDate ultimo;
        QDate trabalho;
        QStringList esperados; // rows with days 10 and 31
    } casos[] = {
        // Month turn: day 31 falls on the last day of February.
        {dia(31, 1), dia(1, 2), {"2015-02-10 5", "2015-02-28 5"}},
        // Same month: nothing generated.
        {dia(14, 2), dia(15, 2), {}},
        // Year turn.
        {dia(20, 12, 2014), dia(2, 1), {"2015-01-10 5", "2015-01-31 5"}},
        // A leap year's February.
        {dia(31, 1, 2016), dia(1, 2, 2016), {"2016-02-10 5", "2016-02-29 5"}},
        // Months without a run still get their titles, overdue at once.
        {dia(10, 1), dia(5, 3), {"2015-02-10 3", "2015-02-28 3", "2015-03-10 5", "2015-03-31 5"}},
        // The scheduled day came before the working day: overdue in the same run.
        {dia(28, 2), dia(15, 3), {"2015-03-10 3", "2015-03-31 5"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.trabalho.toString(Qt::ISODate).toStdString());
        sql(QStringLiteral("DELETE FROM Lancamento"));
        sql(QStringLiteral("DELETE FROM ContaFixa"));
        contaFixa(1, 10, 1500);
        contaFixa(2, 31, 99.9);
        ultimoProcessamento(c.ultimo);
        gdtDataTrabalho = c.trabalho;
        ASSERT_EQ(gfProcessarDiario(), ResultadoProcessamento::Processado);
        EXPECT_EQ(gerados(), c.esperados);
        EXPECT_EQ(dataProcessamento(), c.trabalho.toString(Qt::ISODate));
        EXPECT_FALSE(bandeira());
    }
    // Issued on the working date, balance equal to the value.
    EXPECT_EQ(texto(QStringLiteral("SELECT DataEmissao FROM Lancamento")), QStringLiteral("2015-03-15"));
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT ValorOriginalSaldo FROM Lancamento WHERE ValorOriginal = 1500")), 1500);
}

TEST_F(Processamento, CadaUnidadeComSuasContasFixas)
{
    contaFixa(1, 5, 100, 7);
    contaFixa(2, 5, 200, -2, kReceber);
    ultimoProcessamento(dia(28, 2));
    ASSERT_EQ(gfProcessarDiario(), ResultadoProcessamento::Processado);
    EXPECT_EQ(numero(QStringLiteral("SELECT UnidadeOperacionalID FROM Lancamento WHERE ValorOriginal = 100")), 7);
    EXPECT_EQ(numero(QStringLiteral("SELECT UnidadeOperacionalID FROM Lancamento WHERE ValorOriginal = 200")), -2);
    EXPECT_EQ(numero(QStringLiteral("SELECT SensoLancamentoID FROM Lancamento WHERE ValorOriginal = 200")), kReceber);
}

TEST_F(Processamento, AtrasadosNaVesperaDoDiaDeTrabalho)
{
    titulo(1, kReceber, 10, dia(9, 3));
    titulo(2, kReceber, 10, dia(10, 3));
    titulo(3, kPagar, 10, dia(9, 3));
    titulo(4, kPagar, 10, dia(9, 3), kPrevisto, -2);
    titulo(5, kReceber, 10, dia(1, 3), kNegociado);
    ultimoProcessamento(dia(9, 3));
    ASSERT_EQ(gfProcessarDiario(), ResultadoProcessamento::Processado);
    auto situacao = [&](long id) { return long(numero(QStringLiteral("SELECT SituacaoID FROM Lancamento WHERE LancamentoID = ?"), {qlonglong(id)})); };
    EXPECT_EQ(situacao(1), kAtrasado);
    EXPECT_EQ(situacao(2), kPrevisto); // due on the working date: still open
    EXPECT_EQ(situacao(3), kAtrasado);
    EXPECT_EQ(situacao(4), kAtrasado); // every unit
    EXPECT_EQ(situacao(5), kNegociado);
}

TEST_F(Processamento, BaixaDosNegociadosDentroDaMesmaTransacao)
{
    titulo(1, kReceber, 10, dia(11, 3), kNegociado);
    ultimoProcessamento(dia(9, 3));
    bool emTransacao = false;
    QString dataVista;
    gfDefinirBaixaTitulosNegociados([&] {
        emTransacao = goConexao->emTransacao();
        dataVista = dataProcessamento(); // stored before the settlement runs
        sql(QStringLiteral("UPDATE Lancamento SET SituacaoID = 6 WHERE SituacaoID = 10 AND DataVencimento <= ?"),
            {gdtDataTrabalho.addDays(1)});
        return true;
    });
    ASSERT_EQ(gfProcessarDiario(), ResultadoProcessamento::Processado);
    EXPECT_TRUE(emTransacao);
    EXPECT_EQ(dataVista, QStringLiteral("2015-03-10"));
    EXPECT_EQ(numero(QStringLiteral("SELECT SituacaoID FROM Lancamento")), kPago);
}

TEST_F(Processamento, FalhaDesfazTudoDevolveABandeiraEAvisa)
{
    struct Caso {
        const char* onde;
        bool falharContaFixa;
    } casos[] = {{"ContaFixa", true}, {"negociados", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.onde);
        contaFixa(1, 10, 100);
        contaFixa(2, 20, 200);
        titulo(9, kReceber, 10, dia(1, 3));
        ultimoProcessamento(dia(28, 2));
        int insercoes = 0; // outlives the hook, which runs after this block
        if (c.falharContaFixa) {
            // The second scheduled title fails after the first was written.
            antesDeExecutar([&](const QString& s, db::Conexao&) {
                if (s.startsWith(QStringLiteral("INSERT INTO Lancamento")) && ++insercoes == 2)
                    throw db::ErroBD(db::TipoErro::Outro, QStringLiteral("falha de teste"));
            });
            roteiro().esperarMensagemContendo(QStringLiteral("falha de teste"));
        } else {
            gfDefinirBaixaTitulosNegociados([] { return false; });
        }
        roteiro().esperarMensagemContendo(QStringLiteral("Função: gfProcessarDiario"));
        EXPECT_EQ(gfProcessarDiario(), ResultadoProcessamento::Falhou);
        EXPECT_EQ(titulos(), 1); // only the title that was there
        EXPECT_EQ(numero(QStringLiteral("SELECT SituacaoID FROM Lancamento")), kPrevisto);
        EXPECT_EQ(dataProcessamento(), QStringLiteral("2015-02-28"));
        EXPECT_FALSE(bandeira());

        // The next start processes from the same point, once.
        antesDeExecutar(nullptr);
        gfDefinirBaixaTitulosNegociados(nullptr);
        sql(QStringLiteral("UPDATE Configuracao SET FlagProcessando = 1"));
        ASSERT_EQ(gfProcessarDiario(), ResultadoProcessamento::Processado);
        EXPECT_EQ(titulos(), 3);
        sql(QStringLiteral("DELETE FROM Lancamento"));
        sql(QStringLiteral("DELETE FROM ContaFixa"));
    }
}

TEST_F(Processamento, DataJaProcessadaNaoGeraDeNovo)
{
    contaFixa(1, 10, 100);
    ultimoProcessamento(dia(10, 3));
    EXPECT_EQ(gfProcessarDiario(), ResultadoProcessamento::NadaAFazer);
    EXPECT_EQ(titulos(), 0);
    EXPECT_FALSE(bandeira());
}

// Two workstations start on a new working day: the first takes the flag and processes,
// the second, starting meanwhile, is refused; started again afterwards it finds the day
// processed. The scheduled titles exist once.
TEST_F(Processamento, DuasEstacoesNoPortaoDeInicio)
{
    contaFixa(1, 10, 100);
    contaFixa(2, 15, 200);
    sql(QStringLiteral("UPDATE Configuracao SET DataProcessamento = ?, FlagProcessando = 0"), {dia(27, 2)});
    std::unique_ptr<db::Conexao> outra = base().abrirOutraConexao();

    class NoMeio : public ObservadorProcessamento {
    public:
        std::function<void()> aoComecar;
        void etapa(const QString& t) override
        {
            if (t == QStringLiteral("Processando as contas fixas") && aoComecar) std::exchange(aoComecar, nullptr)();
        }
    } observador;
    bool segundaRecusada = false;
    observador.aoComecar = [&] {
        // The second workstation, an ordinary user, starts while the first is inside its transaction.
        std::unique_ptr<db::Conexao> desta = std::move(goConexao);
        goConexao = std::move(outra);
        glGrupoUsuarioID = 3;
        try {
            gfVerificarProcessamentoDiario();
        } catch (const FimDoPrograma&) {
            segundaRecusada = true;
        }
        glGrupoUsuarioID = 1;
        outra = std::move(goConexao);
        goConexao = std::move(desta);
    };
    int execucoes = 0;
    gfDefinirProcessamentoDiario([&] {
        ++execucoes;
        gfProcessarDiario(&observador);
    });
    roteiro()
        .esperarMensagem(QStringLiteral("Atenção:\rO Sistema está sendo atualizado em outra Estação.\rPor favor, tente utilizá-lo mais tarde."))
        .comIcone(ui::Icone::Informacao);
    gfVerificarProcessamentoDiario();
    EXPECT_EQ(execucoes, 1);
    EXPECT_TRUE(segundaRecusada);
    EXPECT_FALSE(bandeira());
    EXPECT_EQ(titulos(), 2);

    // The second workstation starts again: the day is processed, nothing runs.
    outra->fechar();
    outra = base().abrirOutraConexao();
    std::unique_ptr<db::Conexao> desta = std::move(goConexao);
    goConexao = std::move(outra);
    gfVerificarProcessamentoDiario();
    // Even a run forced on it (an administrator freed the flag) generates nothing twice.
    EXPECT_EQ(gfProcessarDiario(), ResultadoProcessamento::NadaAFazer);
    goConexao->fechar();
    goConexao = std::move(desta);
    EXPECT_EQ(execucoes, 1);
    EXPECT_EQ(titulos(), 2);
}

TEST(MesesDoProcessamento, VencimentosEMesesAGerar)
{
    EXPECT_EQ(vencimentoNoMes(2015, 2, 31), QDate(2015, 2, 28));
    EXPECT_EQ(vencimentoNoMes(2015, 4, 31), QDate(2015, 4, 30));
    EXPECT_EQ(vencimentoNoMes(2015, 4, 0), QDate(2015, 4, 1));
    EXPECT_EQ(mesesAGerar(QDate(2015, 3, 1), QDate(2015, 3, 31)), QList<QDate>{});
    EXPECT_EQ(mesesAGerar(QDate(), QDate(2015, 3, 9)), QList<QDate>{QDate(2015, 3, 1)});
    EXPECT_EQ(mesesAGerar(QDate(2014, 11, 30), QDate(2015, 1, 2)), (QList<QDate>{QDate(2014, 12, 1), QDate(2015, 1, 1)}));
    EXPECT_EQ(textoContador(3, 10), QStringLiteral("Processando 3 de 10"));
}

} // namespace

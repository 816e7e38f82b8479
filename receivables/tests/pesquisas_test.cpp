// The manager's and the lookup's lists of titles and the summary of open values.
#include "apoio_teste.h"

#include "receivables/pesquisas.h"
#include "receivables/titulos.h"

#include <tuple>

namespace {

using namespace contas;
using contas::teste::BaseContas;

class Pesquisas : public BaseContas {
protected:
    QList<long> ids(const FiltroTitulos& f, OrdemTitulos o = OrdemTitulos::VencimentoRecente)
    {
        QList<long> r;
        for (const LinhaTitulo& t : listarTitulos(f, o)) r << t.lancamentoId;
        return r;
    }
};

TEST_F(Pesquisas, PeriodoTomaOPrimeiroEOUltimoDia)
{
    titulo(1, kReceber, 10, dia(1, 3));
    titulo(2, kReceber, 10, dia(5, 3));
    titulo(3, kReceber, 10, dia(10, 3));
    titulo(4, kReceber, 10, dia(11, 3));
    titulo(5, kReceber, 10, dia(28, 2));
    sql(QStringLiteral("UPDATE Lancamento SET DataVencimento = '2015-03-10 14:30:00' WHERE LancamentoID = 3"));
    FiltroTitulos f{{kReceber}, {kPrevisto}, dia(1, 3), dia(10, 3), 0};
    EXPECT_EQ(ids(f), (QList<long>{3, 2, 1})); // latest due date first
    f.inicio = QDate();
    EXPECT_EQ(ids(f), (QList<long>{3, 2, 1, 5}));
}

TEST_F(Pesquisas, SoAUnidadeOSensoASituacaoEAParteEscolhidos)
{
    titulo(1, kReceber, 10, dia(5, 3));
    titulo(2, kPagar, 10, dia(5, 3));
    titulo(3, kReceber, 10, dia(5, 3), kPago);
    titulo(4, kReceber, 10, dia(5, 3), kPrevisto, -2);
    titulo(5, kReceber, 10, dia(5, 3), kPrevisto, 7, 101);
    titulo(6, kReceber, 10, dia(5, 3));
    sql(QStringLiteral("UPDATE Lancamento SET TipoContaAcerto = 1 WHERE LancamentoID = 6"));
    EXPECT_EQ(ids({{kReceber}, {kPrevisto}, {}, {}, 0}, OrdemTitulos::Consulta), (QList<long>{1, 5}));
    EXPECT_EQ(ids({{kReceber}, {kPrevisto}, {}, {}, 101}), (QList<long>{5}));
    EXPECT_EQ(ids({{kReceber, kPagar}, {kPrevisto}, {}, {}, 100}, OrdemTitulos::Consulta), (QList<long>{1, 2}));
    EXPECT_TRUE(ids({{kReceber}, {}, {}, {}, 0}).isEmpty());
    definirUnidade(-2);
    EXPECT_EQ(ids({{kReceber}, {kPrevisto}, {}, {}, 0}), (QList<long>{4}));
}

TEST_F(Pesquisas, ParcelaDeEmprestimoSomaOsJuros)
{
    sql(QStringLiteral("INSERT INTO CapitalGiro (CapitalGiroID, UnidadeOperacionalID, CentroCustoID) VALUES (1, 7, 1)"));
    titulo(1, kPagar, 100, dia(20, 3));
    sql(QStringLiteral("UPDATE Lancamento SET CapitalGiroId = 1, ValorParcelaJuros = 10"));
    const QList<LinhaTitulo> l = listarTitulos({{kPagar}, {kPrevisto}, {}, {}, 0}, OrdemTitulos::VencimentoRecente);
    ASSERT_EQ(l.size(), 1);
    EXPECT_DOUBLE_EQ(l[0].valor, 110);
    EXPECT_DOUBLE_EQ(l[0].saldo, 110);
    EXPECT_EQ(l[0].nomePessoa, QStringLiteral("Comércio São Paulo Ltda"));
}

// Each field of a row comes from its own column: the last settlement's day where there is one,
// the title's own otherwise; the balance and the situation as stored.
TEST_F(Pesquisas, CadaCampoDaLinhaVemDaSuaColuna)
{
    titulo(1, kReceber, 100, dia(20, 3), kAtrasado);
    titulo(2, kReceber, 80, dia(5, 3));
    sql(QStringLiteral("UPDATE Lancamento SET ValorOriginalSaldo = 60, TipoLancamentoID = 5, DataBaixa = ? "
                       "WHERE LancamentoID = 1"),
        {dia(2, 3)});
    sql(QStringLiteral("UPDATE Lancamento SET DataBaixa = ? WHERE LancamentoID = 2"), {dia(4, 3)});
    sql(QStringLiteral("INSERT INTO LancamentoBaixas (LancamentoBaixasID, LancamentoID, ValorOriginalBaixa, "
                       "ValorTotalBaixa, DataBaixa) VALUES (1, 1, 30, 30, ?), (2, 1, 10, 10, ?)"),
        {dia(8, 3), dia(6, 3)});
    const QList<LinhaTitulo> l =
        listarTitulos({{kReceber}, {kAtrasado, kPrevisto}, {}, {}, 0}, OrdemTitulos::VencimentoRecente);
    ASSERT_EQ(l.size(), 2);
    const LinhaTitulo& t = l[0];
    EXPECT_EQ(t.lancamentoId, 1);
    EXPECT_EQ(t.senso, kReceber);
    EXPECT_EQ(t.transacaoId, 0);
    EXPECT_EQ(t.numeroDocumento, QStringLiteral("DOC-1"));
    EXPECT_EQ(t.nomeParte, QStringLiteral("Comércio São Paulo Ltda"));
    EXPECT_EQ(t.nomePessoa, t.nomeParte);
    EXPECT_EQ(t.textoSituacao, texto(QStringLiteral("SELECT Descricao FROM Situacao WHERE SituacaoID = ?"),
                                     {qlonglong(kAtrasado)}));
    EXPECT_EQ(t.emissao, dia(1, 3));
    EXPECT_EQ(t.vencimento, dia(20, 3));
    EXPECT_EQ(t.dataBaixa, dia(8, 3));
    EXPECT_DOUBLE_EQ(t.valor, 100);
    EXPECT_DOUBLE_EQ(t.saldo, 60);
    EXPECT_DOUBLE_EQ(t.saldoProprio, 60);
    EXPECT_EQ(t.situacao, kAtrasado);
    EXPECT_EQ(t.tipoLancamentoId, 5);
    EXPECT_EQ(l[1].dataBaixa, dia(4, 3));
    EXPECT_EQ(l[1].situacao, kPrevisto);

    // Without the last payment every other field is the same, in the same order.
    FiltroTitulos semPagamento{{kReceber}, {kAtrasado, kPrevisto}, {}, {}, 0};
    semPagamento.comUltimoPagamento = false;
    const QList<LinhaTitulo> s = listarTitulos(semPagamento, OrdemTitulos::VencimentoRecente);
    ASSERT_EQ(s.size(), l.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        EXPECT_FALSE(s[i].dataBaixa.isValid());
        LinhaTitulo comData = s[i];
        comData.dataBaixa = l[i].dataBaixa;
        EXPECT_EQ(std::tie(comData.lancamentoId, comData.numeroDocumento, comData.nomePessoa, comData.textoSituacao,
                           comData.emissao, comData.vencimento, comData.valor, comData.saldo, comData.situacao),
                  std::tie(l[i].lancamentoId, l[i].numeroDocumento, l[i].nomePessoa, l[i].textoSituacao,
                           l[i].emissao, l[i].vencimento, l[i].valor, l[i].saldo, l[i].situacao));
    }
}

TEST_F(Pesquisas, ResumoPorFaixaDeVencimento)
{
    titulo(1, kReceber, 1, dia(1, 3), kAtrasado);
    titulo(2, kReceber, 2, dia(10, 3));
    titulo(3, kReceber, 4, dia(11, 3));
    titulo(4, kReceber, 8, dia(17, 3), kNegociado);
    titulo(5, kReceber, 16, dia(18, 3));
    titulo(6, kReceber, 32, dia(9, 4));
    titulo(7, kReceber, 64, dia(10, 4));
    titulo(8, kReceber, 128, dia(20, 3), kPago);
    titulo(9, kPagar, 256, dia(20, 3));
    titulo(10, kReceber, 512, dia(20, 3), kPrevisto, -2);
    const ResumoValoresAbertos r = resumoValoresAbertos(kReceber);
    EXPECT_DOUBLE_EQ(r.abertos, 127);
    EXPECT_DOUBLE_EQ(r.atrasados, 1);
    EXPECT_DOUBLE_EQ(r.hoje, 2);
    EXPECT_DOUBLE_EQ(r.amanha, 4);
    EXPECT_DOUBLE_EQ(r.ate7, 8);
    EXPECT_DOUBLE_EQ(r.ate15, 16);
    EXPECT_DOUBLE_EQ(r.ate30, 32);
    EXPECT_DOUBLE_EQ(r.apos30, 64);

    // Each total adds its titles' instalment interest and rounds to the cent; an unsettled
    // balance left empty counts as nothing.
    sql(QStringLiteral("UPDATE Lancamento SET ValorParcelaJuros = 0.255 WHERE LancamentoID IN (3, 6)"));
    sql(QStringLiteral("UPDATE Lancamento SET ValorOriginalSaldo = NULL WHERE LancamentoID = 1"));
    const ResumoValoresAbertos j = resumoValoresAbertos(kReceber);
    EXPECT_DOUBLE_EQ(j.abertos, 126.51);
    EXPECT_DOUBLE_EQ(j.atrasados, 0);
    EXPECT_DOUBLE_EQ(j.hoje, 2);
    EXPECT_DOUBLE_EQ(j.amanha, 4.26);
    EXPECT_DOUBLE_EQ(j.ate30, 32.26);
    EXPECT_DOUBLE_EQ(j.apos30, 64);
    EXPECT_DOUBLE_EQ(resumoValoresAbertos(kPagar).abertos, 256);
}

} // namespace

// Batch settlement: the list of the batch screen, the settlement of many titles in one
// transaction through the single settlement's save, its cancellation between titles, a
// failing title in the middle, negotiated titles and the write-off without receipt.
#include "apoio_teste.h"

#include "common/globais.h"
#include "receivables/baixa_lote.h"
#include "receivables/baixa_titulo.h"
#include "receivables/titulos.h"

namespace {

using namespace contas;
using contas::teste::BaseContas;

const QString kTelaLote = QStringLiteral("Contas a Receber - Baixas em Lote");

class BaixaLote : public BaseContas {
protected:
    DadosLote lote() const
    {
        DadosLote l;
        l.contaCaixaId = 1;
        l.dataBaixa = dia(8, 3);
        return l;
    }
    QList<LinhaTitulo> listados(const QList<long>& situacoes = {kPrevisto, kAtrasado, kNegociado})
    {
        return listarTitulosLote(kReceber, situacoes, dia(1, 2), dia(31, 3), 0);
    }
    long situacao(long id)
    {
        return long(
            numero(QStringLiteral("SELECT SituacaoID FROM Lancamento WHERE LancamentoID = ?"), {qlonglong(id)}));
    }
    double saldo(long id)
    {
        return numero(QStringLiteral("SELECT ValorOriginalSaldo FROM Lancamento WHERE LancamentoID = ?"),
                      {qlonglong(id)});
    }
    int baixas() { return contar(QStringLiteral("SELECT COUNT(*) FROM LancamentoBaixas")); }
    int logs() { return contar(QStringLiteral("SELECT COUNT(*) FROM LogSistema")); }
    // Ten receivables across the two clients, every third overdue, one already paid in part.
    void dezTitulos()
    {
        for (long id = 1; id <= 10; ++id)
            titulo(id, kReceber, 100 + id, id % 3 == 0 ? dia(2, 3) : dia(20, 3), id % 3 == 0 ? kAtrasado : kPrevisto, 7,
                   id % 2 ? 100 : 101);
        DadosBaixa parcial;
        parcial.lancamentoId = 4;
        parcial.contaCaixaId = 1;
        parcial.tipoLancamentoId = 5;
        parcial.dataBaixa = dia(5, 3);
        parcial.valor = 54.5;
        ASSERT_EQ(gravarBaixa(parcial, kTelaLote, 1), ResultadoBaixa::Gravada);
    }
};

TEST_F(BaixaLote, DezTitulosDeDoisClientesLiquidadosComAuditoria)
{
    dezTitulos();
    const QList<LinhaTitulo> t = listados();
    ASSERT_EQ(t.size(), 10);
    for (const LinhaTitulo& l : t)
        if (l.lancamentoId == 4) { // what is still open
            EXPECT_DOUBLE_EQ(l.saldoProprio, 49.5);
        }
    const int antes = logs();
    QList<int> progresso;
    const ResumoLote r = baixarEmLote(lote(), t, kTelaLote, 1, [&](int feitos, int total) {
        EXPECT_EQ(total, 10);
        progresso << feitos;
        return true;
    });
    ASSERT_TRUE(r.resultado.ok) << r.resultado.mensagem.toStdString();
    EXPECT_EQ(r.baixados, 10);
    EXPECT_DOUBLE_EQ(r.total, 1055 - 54.5);
    EXPECT_EQ(progresso.first(), 0);
    EXPECT_EQ(progresso.last(), 10);
    for (long id = 1; id <= 10; ++id) {
        EXPECT_EQ(situacao(id), kPago) << id;
        EXPECT_DOUBLE_EQ(saldo(id), 0) << id; // the balance is written, not left as it was
    }
    EXPECT_EQ(baixas(), 11);
    EXPECT_EQ(logs() - antes, 10);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT ValorLancamento FROM LogSistema WHERE IdLancamento = 4 AND "
                                           "AcaoUsuario = 'INCLUIR' ORDER BY LogSistemaId DESC")),
                     49.5);
    EXPECT_EQ(texto(QStringLiteral("SELECT Descricao FROM LancamentoBaixas WHERE LancamentoID = 2")),
              QStringLiteral("Recebimento Docto. n. DOC-2 - Distribuidora Goiânia"));
    // No kind or number typed: each settlement carries its title's own.
    EXPECT_EQ(texto(QStringLiteral("SELECT NumeroDocumentoBaixa FROM LancamentoBaixas WHERE LancamentoID = 7")),
              QStringLiteral("DOC-7"));
    EXPECT_EQ(contar(QStringLiteral(
                  "SELECT COUNT(*) FROM LancamentoBaixas WHERE TipoLancamentoID = 1 AND ContaCaixaID = 1 "
                  "AND DataBaixa = '2015-03-08'")),
              10);
    EXPECT_TRUE(listados().isEmpty());
}

TEST_F(BaixaLote, InterrompidaOuComFalhaNoMeioDeixaCadaTituloComoEstava)
{
    dezTitulos();
    const QList<LinhaTitulo> t = listados();
    const int baixasAntes = baixas(), logsAntes = logs();
    auto intacto = [&] {
        EXPECT_EQ(baixas(), baixasAntes);
        EXPECT_EQ(logs(), logsAntes);
        for (long id = 1; id <= 10; ++id) EXPECT_EQ(situacao(id), id % 3 == 0 ? kAtrasado : kPrevisto) << id;
        EXPECT_DOUBLE_EQ(saldo(4), 49.5);
    };
    const ResumoLote cancelado = baixarEmLote(lote(), t, kTelaLote, 1, [](int feitos, int) { return feitos < 5; });
    EXPECT_FALSE(cancelado.resultado.ok);
    EXPECT_TRUE(cancelado.interrompido);
    EXPECT_EQ(cancelado.baixados, 0);
    intacto();
    // The third title of the list fails: neither the earlier nor the later ones stay.
    sqlDireto(QStringLiteral("CREATE TRIGGER falha_lote BEFORE INSERT ON LancamentoBaixas WHEN NEW.LancamentoID = 8 "
                             "BEGIN SELECT RAISE(ABORT, 'falha de teste'); END"));
    roteiro().esperarMensagemContendo(QStringLiteral("falha de teste"));
    const ResumoLote falhou = baixarEmLote(lote(), t, kTelaLote, 1);
    EXPECT_FALSE(falhou.resultado.ok);
    EXPECT_FALSE(falhou.interrompido);
    intacto();
}

TEST_F(BaixaLote, NegociadoBaixaSemContaEPeriodoIncluiOsDoisDias)
{
    titulo(1, kReceber, 80, dia(1, 2), kNegociado);
    titulo(2, kReceber, 90, dia(31, 3));
    titulo(3, kReceber, 70, dia(31, 1));
    titulo(4, kReceber, 60, dia(1, 4));
    titulo(5, kPagar, 50, dia(10, 3));
    EXPECT_TRUE(listados({}).isEmpty());
    QList<long> ids;
    for (const LinhaTitulo& l : listados()) ids << l.lancamentoId;
    EXPECT_EQ(ids, (QList<long>{2, 1}));
    const ResumoLote r = baixarEmLote(lote(), listados(), kTelaLote, 1);
    ASSERT_TRUE(r.resultado.ok);
    EXPECT_EQ(situacao(1), kPago);
    EXPECT_EQ(contar(QStringLiteral(
                  "SELECT COUNT(*) FROM LancamentoBaixas WHERE LancamentoID = 1 AND ContaCaixaID IS NULL "
                  "AND ContaMovimentoID IS NULL AND ValorOriginalBaixa = 80")),
              1);
    EXPECT_EQ(contar(
                  QStringLiteral("SELECT COUNT(*) FROM LancamentoBaixas WHERE LancamentoID = 2 AND ContaCaixaID = 1")),
              1);
}

TEST_F(BaixaLote, TituloAlteradoDepoisDaPesquisaRecusaOLote)
{
    titulo(1, kReceber, 100, dia(20, 3));
    titulo(2, kReceber, 200, dia(21, 3));
    const QList<LinhaTitulo> t = listados();
    // Another workstation settles part of title 1 meanwhile.
    sql(QStringLiteral("UPDATE Lancamento SET ValorOriginalSaldo = 40 WHERE LancamentoID = 1"));
    const ResumoLote r = baixarEmLote(lote(), t, kTelaLote, 1);
    EXPECT_FALSE(r.resultado.ok);
    EXPECT_TRUE(r.resultado.mensagem.contains(QStringLiteral("DOC-1")));
    EXPECT_EQ(baixas(), 0);
    EXPECT_EQ(situacao(2), kPrevisto);
}

TEST_F(BaixaLote, CancelamentoEmLoteEscreveTreze)
{
    titulo(1, kReceber, 100, dia(20, 3));
    titulo(2, kReceber, 200, dia(2, 3), kAtrasado);
    const ResumoLote r = cancelarEmLote(listados(), kTelaLote, 1);
    ASSERT_TRUE(r.resultado.ok);
    EXPECT_EQ(r.baixados, 2);
    EXPECT_EQ(situacao(1), kCancelado);
    EXPECT_EQ(situacao(2), kCancelado);
    EXPECT_EQ(baixas(), 0);
    EXPECT_TRUE(listados().isEmpty());
}

TEST_F(BaixaLote, PerguntaEHistorico)
{
    EXPECT_EQ(perguntaLote(2, 150.5),
              QStringLiteral("Confirma a baixa do(s) 2 título(s) selecionado(s), no montante de 150,50 ?"));
    EXPECT_EQ(historicoLote(kPagar, QStringLiteral("NF 12"), QStringLiteral("Distribuidora Goiânia")),
              QStringLiteral("Pagamento Docto. n. NF 12 - Distribuidora Goiânia"));
}

} // namespace

// The credit limit: available credit = limit − (to fall due + overdue) in the current unit.
#include "apoio_teste.h"

#include "common/globais.h"
#include "receivables/credito.h"
#include "receivables/titulos.h"

namespace {

using namespace contas;
using contas::teste::BaseContas;

class Credito : public BaseContas {
protected:
    void limite(double valor, bool bloquear)
    {
        sql(QStringLiteral("UPDATE Pessoa SET LimiteCredito = ?, BloquearLimiteCredito = ? WHERE PessoaID = 100"),
            {valor, bloquear ? -1 : 0});
    }
};

TEST_F(Credito, DisponivelEhOLimiteMenosOAVencerEOAtrasado)
{
    limite(1000, false);
    titulo(1, kReceber, 300, dia(20, 3), kPrevisto);
    titulo(2, kReceber, 200, dia(1, 3), kAtrasado);
    // None of these counts: settled, negotiated, a payable, another unit, another party, an adjustment title.
    titulo(3, kReceber, 50, dia(20, 3), kPago);
    titulo(4, kReceber, 50, dia(20, 3), kNegociado);
    titulo(5, kPagar, 50, dia(20, 3), kPrevisto);
    titulo(6, kReceber, 50, dia(20, 3), kPrevisto, -2);
    titulo(7, kReceber, 50, dia(20, 3), kPrevisto, 7, 101);
    titulo(8, kReceber, 50, dia(20, 3), kPrevisto);
    sql(QStringLiteral("UPDATE Lancamento SET TipoContaAcerto = 1 WHERE LancamentoID = 8"));
    // A partly settled title counts with what is still open.
    sql(QStringLiteral("UPDATE Lancamento SET ValorOriginalSaldo = 250 WHERE LancamentoID = 1"));

    const SituacaoCredito s = lerSituacaoCredito(100);
    EXPECT_TRUE(s.encontrado);
    EXPECT_DOUBLE_EQ(s.limite, 1000);
    EXPECT_FALSE(s.bloquear);
    EXPECT_DOUBLE_EQ(s.aVencer, 250);
    EXPECT_DOUBLE_EQ(s.emAtraso, 200);
    EXPECT_DOUBLE_EQ(creditoDisponivel(s.limite, s.aVencer, s.emAtraso), 550);
    EXPECT_FALSE(mfSaldoLimiteCredito(100)); // no block: never refused
}

TEST_F(Credito, VendaRecusadaSoComBloqueioEMenosDeUmRealDisponivel)
{
    struct Caso {
        double aberto;
        bool recusada;
    } casos[] = {{500, false}, {999, false}, {999.01, true}, {1000, true}, {1200, true}};
    limite(1000, true);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.aberto);
        sql(QStringLiteral("DELETE FROM Lancamento"));
        titulo(1, kReceber, c.aberto, dia(20, 3));
        if (c.recusada)
            roteiro()
                .esperarMensagem(
                    QStringLiteral("Atenção:\rO limite de crédito disponível deste cliente foi ultrapassado.\r"
                                   "Consulte-o ou entre em contato com o responsável."))
                .comTitulo(gsUsuario)
                .comIcone(ui::Icone::Critico);
        EXPECT_EQ(mfSaldoLimiteCredito(100), c.recusada);
    }
}

// Asked inside a save, the refusal's box opens once the transaction is rolled back, not while
// it holds the file.
TEST_F(Credito, RecusaDentroDaGravacaoMostradaDepoisDoDesfazer)
{
    limite(1000, true);
    titulo(1, kReceber, 1200, dia(20, 3));
    bool aberta = false;
    roteiro().esperarMensagemContendo(QStringLiteral("O limite de crédito disponível deste cliente foi ultrapassado."));
    const comum::Resultado r = comum::gravarEmTransacao([&] {
        sql(QStringLiteral("UPDATE Pessoa SET Email = 'compras@exemplo.com.br' WHERE PessoaID = 100"));
        aberta = goConexao->emTransacao();
        return mfSaldoLimiteCredito(100) ? comum::Resultado::falha({}) : comum::Resultado::sucesso();
    });
    EXPECT_TRUE(aberta);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(roteiro().pendentes(), 0);
    EXPECT_EQ(texto(QStringLiteral("SELECT COALESCE(Email, '') FROM Pessoa WHERE PessoaID = 100")), QString());
}

TEST_F(Credito, ParteSemLimiteEGravacao)
{
    titulo(1, kReceber, 80, dia(20, 3));
    const SituacaoCredito s = lerSituacaoCredito(101);
    EXPECT_DOUBLE_EQ(s.limite, 0);
    EXPECT_DOUBLE_EQ(creditoDisponivel(s.limite, s.aVencer, s.emAtraso), 0);
    EXPECT_DOUBLE_EQ(creditoDisponivel(lerSituacaoCredito(100).limite, 80, 0), -80);
    EXPECT_FALSE(lerSituacaoCredito(999).encontrado);

    ASSERT_EQ(gravarLimiteCredito(100, 1234.567, true, 1), 0);
    const SituacaoCredito gravada = lerSituacaoCredito(100);
    EXPECT_DOUBLE_EQ(gravada.limite, 1234.57);
    EXPECT_TRUE(gravada.bloquear);
    EXPECT_EQ(rodape(), QStringLiteral(" Gravação efetuada com êxito."));
}

} // namespace

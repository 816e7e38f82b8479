// The local cancellation of a printed invoice: the search within the unit, the kind and the
// printed models, and the cancellation that removes the titles and lines, or refuses whole.
#include "notas_impressas/cancelamento_nota.h"
#include "notas_impressas/emissao_nota.h"
#include "notas_impressas/tests/notas_teste.h"

#include <gtest/gtest.h>

namespace notas::teste {
namespace {

class CancelamentoNotaTeste : public TesteNotas {
protected:
    void SetUp() override
    {
        TesteNotas::SetUp();
        sql("UPDATE ConfiguracaoUnidadeOperacional SET FormatacaoNumeroNota = '000000'");
        // The sale's invoice as the issue records it.
        ASSERT_TRUE(msConfirmarNotas(planejarNumeros({kVenda}, 123, 1), {}, {}, 1).ok);
        sql("INSERT INTO MotivoAcerto (MotivoAcertoID, Descricao, UnidadeOperacionalID) VALUES (4, "
            "'Erro de digitação', 7)");
    }
    void notaDe(long transacao, const char* numero, long chave)
    {
        sql("INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, NumeroNota, UnidadeOperacionalID) VALUES (?, ?, ?, 7)",
            {qlonglong(chave), qlonglong(transacao), QString::fromLatin1(numero)});
    }
    long encontrada(const char* numero, int tipoNota = kNotaProdutos)
    {
        const auto n = msMontarNotaFiscal(QString::fromLatin1(numero), tipoNota);
        return n ? n->transacaoID : 0;
    }
};

TEST_F(CancelamentoNotaTeste, BuscaPeloNumeroNaUnidadeNoTipoENaoNfe)
{
    EXPECT_EQ(texto(QStringLiteral("SELECT NumeroNota FROM NotaFiscal")), QStringLiteral("000123"));
    EXPECT_EQ(encontrada("123"), kVenda);
    EXPECT_EQ(encontrada("123", kNotaUnificada), kVenda);
    EXPECT_EQ(encontrada("123", kNotaServicos), 0);
    transacao(1030, 1, 10);
    notaDe(1030, "0124", 50); // older invoices carry a leading zero only
    EXPECT_EQ(encontrada("124"), 1030);

    const struct {
        long transacao;
        int tipo;
        long unidade, modelo;
        const char* numero;
    } fora[] = {
        {1031, 1, -2, 1, "000200"}, // another unit's invoice
        {1032, 1, 7, 55, "000201"}, // an NF-e
        {1033, 5, 7, 1, "000202"},  // an entry
    };
    for (const auto& f : fora) {
        transacao(f.transacao, f.tipo, 10, f.unidade, f.modelo);
        notaDe(f.transacao, f.numero, f.transacao);
        EXPECT_EQ(encontrada(f.numero), 0) << f.numero;
    }
    EXPECT_EQ(textoNotaInexistente(QStringLiteral("200")),
              QStringLiteral("Nota fiscal número  000200 não existe no Banco de Dados."));
}

TEST_F(CancelamentoNotaTeste, CancelaTitulosLinhasTotaisEMarcaANota)
{
    const auto n = msMontarNotaFiscal(QStringLiteral("123"), kNotaProdutos);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->motivoID, 0);
    EXPECT_EQ(n->cliente, QStringLiteral("Comércio São Jorge Ltda"));
    EXPECT_DOUBLE_EQ(n->totalTransacao, 1234.56);
    ASSERT_TRUE(msCancelar(kVenda, 4, kNotaProdutos, 1).ok);
    const QVariantList t{qlonglong(kVenda)};
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ?"), t), 0);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM TransacaoProduto WHERE TransacaoID = ?"), t), 0);
    EXPECT_EQ(numero(QStringLiteral("SELECT SituacaoID FROM Transacao WHERE TransacaoID = ?"), t), 13);
    EXPECT_EQ(texto(QStringLiteral("SELECT ValorTotalTransacao FROM Transacao WHERE TransacaoID = ?"), t).toDouble(),
              0.0);
    EXPECT_EQ(numero(QStringLiteral("SELECT MotivoID FROM NotaFiscal WHERE TransacaoID = ?"), t), 4);
    EXPECT_EQ(numero(QStringLiteral("SELECT Cancelado FROM NotaFiscal WHERE TransacaoID = ?"), t), 1);
    EXPECT_EQ(msMontarNotaFiscal(QStringLiteral("123"), kNotaProdutos)->motivoID, 4);
}

TEST_F(CancelamentoNotaTeste, TituloComBaixaRecusaENadaMuda)
{
    const long titulo =
        numero(QStringLiteral("SELECT MIN(LancamentoID) FROM Lancamento WHERE TransacaoID = ?"), {qlonglong(kVenda)});
    sql("INSERT INTO LancamentoBaixas (LancamentoBaixasID, LancamentoID, ValorOriginalBaixa, ValorTotalBaixa, "
        "DataBaixa) VALUES (1, ?, 308.64, 308.64, ?)",
        {qlonglong(titulo), QDate(2024, 3, 31)});
    const comum::Resultado r = msCancelar(kVenda, 4, kNotaProdutos, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("T1000-0324 desta transação tem pagamento registrado")))
        << r.mensagem.toStdString();
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ?"), {qlonglong(kVenda)}), 4);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM TransacaoProduto")), 3);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM NotaFiscal WHERE MotivoID > 0")), 0);
}

TEST_F(CancelamentoNotaTeste, VendaDeMesFechadoNaoECancelada)
{
    // The sale of 01/03/2024 in the month the unit closed: its lines and titles stay counted.
    sql("UPDATE ConfiguracaoUnidadeOperacional SET UltimoMesFechado = '2024-03-01' WHERE UnidadeOperacionalID = 7");
    const comum::Resultado r = msCancelar(kVenda, 4, kNotaProdutos, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, QStringLiteral("O mês de Março de 2024 está fechado: nada datado nele pode ser gravado, "
                                         "alterado ou excluído."));
    const QVariantList t{qlonglong(kVenda)};
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ?"), t), 4);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM TransacaoProduto WHERE TransacaoID = ?"), t), 3);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM NotaFiscal WHERE MotivoID > 0")), 0);
    // The month before is closed, March open: the cancellation runs.
    sql("UPDATE ConfiguracaoUnidadeOperacional SET UltimoMesFechado = '2024-02-01' WHERE UnidadeOperacionalID = 7");
    EXPECT_TRUE(msCancelar(kVenda, 4, kNotaProdutos, 1).ok);
}

TEST_F(CancelamentoNotaTeste, FalhaNoMeioDesfazTudo)
{
    // Without the delete right the first delete is refused: nothing of the cancellation stays.
    roteiro().esperarMensagem(QStringLiteral("Exclusão de Registros não permitida para este Grupo de Usuários"));
    EXPECT_FALSE(msCancelar(kVenda, 4, kNotaProdutos, 0).ok);
    // A line another table still refers to makes the line delete fail after the titles went.
    sql("CREATE TABLE RefLinha (TransacaoProdutoID LONG, CONSTRAINT FK_RefLinha FOREIGN KEY (TransacaoProdutoID) "
        "REFERENCES TransacaoProduto (TransacaoProdutoID))");
    sql("INSERT INTO RefLinha (TransacaoProdutoID) SELECT MIN(TransacaoProdutoID) FROM TransacaoProduto");
    roteiro().esperarQualquerMensagem();
    EXPECT_FALSE(msCancelar(kVenda, 4, kNotaProdutos, 1).ok);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ?"), {qlonglong(kVenda)}), 4);
    EXPECT_EQ(numero(QStringLiteral("SELECT SituacaoID FROM Transacao WHERE TransacaoID = ?"), {qlonglong(kVenda)}), 0);
}

} // namespace
} // namespace notas::teste

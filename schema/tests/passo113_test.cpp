// The lookups a window sends once per document find their rows through an index: a sale loaded
// by its access key, the supplier's invoice number, the customer's last sales, an order's sale, a
// commission run's titles and sales, a unified title's parts, a title by its document number and
// the dispatch notes of a period. Checked on a new database and on one upgraded from the version
// before, where each read its whole table.
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/ui/dialogos_roteiro.h"
#include "schema/fixture/esquema_teste.h"
#include "schema/fixture/plano_teste.h"
#include "schema/passos.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int kVersaoDoPasso113 = 113;

const char* const kBuscasPorDocumento[] = {
    "SELECT T.TransacaoID FROM NotaFiscal NF INNER JOIN Transacao T ON T.TransacaoID = NF.TransacaoID WHERE "
    "NF.ChaveNFe = ? AND T.SensoID = ? AND T.UnidadeOperacionalID = ? AND T.TipoTransacaoID = 1 ORDER BY "
    "T.TransacaoID",
    "SELECT T.TransacaoID FROM Transacao T WHERE T.ChaveNFeEntrada = ? AND T.SensoID = ? AND "
    "T.UnidadeOperacionalID = ? AND T.TipoTransacaoID IN (?, ?) ORDER BY T.TransacaoID",
    "SELECT TransacaoID FROM Transacao WHERE NumeroNotaFiscalTerceiro = ? AND PessoaID = ? AND TransacaoID <> ?",
    "SELECT TransacaoID FROM Transacao WHERE PessoaID = ? AND TransacaoID <> ? ORDER BY TransacaoID DESC LIMIT 5",
    "SELECT MIN(TransacaoID) FROM Transacao WHERE NumeroPedido = ? AND SensoID = ? AND UnidadeOperacionalID = ?",
    "SELECT a.PreviaTransacaoID, a.CentroCustoID FROM Pedido n INNER JOIN PreviaTransacao a ON a.PedidoID = "
    "n.PedidoID WHERE n.PedidoID = ? AND n.UnidadeOperacionalID = ? AND n.SituacaoID = ? AND a.SensoID = ? AND "
    "a.ClienteID = ? AND NOT EXISTS (SELECT r.EstoqueReservadoID FROM EstoqueReservado r WHERE r.PedidoID = "
    "n.PedidoID) AND NOT EXISTS (SELECT t.TransacaoID FROM Transacao t WHERE t.NumeroPedido = ? AND t.SensoID = ? "
    "AND t.UnidadeOperacionalID = n.UnidadeOperacionalID AND t.TransacaoID <> ?)",
    "SELECT COUNT(*) FROM Transacao WHERE ComissaoProcessamentoID = ?",
    "UPDATE Transacao SET ComissaoProcessamentoID = Null WHERE ComissaoProcessamentoID = ?",
    "SELECT 1 FROM Lancamento WHERE ComissaoProcessamentoID = ? AND (DataFechamento IS NOT NULL OR DataEmissao < ? "
    "OR DataVencimento < ?)",
    "SELECT l.LancamentoID, l.PessoaID, p.Nome, l.BaseComissao, l.ValorComissao, l.DataVencimento, s.Descricao FROM "
    "(Lancamento l INNER JOIN Pessoa p ON p.PessoaID = l.PessoaID) LEFT JOIN Situacao s ON s.SituacaoID = "
    "l.SituacaoID WHERE l.ComissaoProcessamentoID = ? ORDER BY p.Nome, l.LancamentoID",
    "DELETE FROM Lancamento WHERE TituloUnificadoId = ? AND SituacaoID <> ?",
    "SELECT LancamentoID FROM Lancamento WHERE NumeroDocumento = ? AND SensoLancamentoID = ? AND "
    "UnidadeOperacionalID = ? ORDER BY LancamentoID",
    "SELECT a.TransacaoRomaneioID, a.TransacaoID, a.SituacaoID, s.Descricao, a.Data, a.NumeroColeta, c.Nome FROM "
    "((TransacaoRomaneio a INNER JOIN Transacao b ON a.TransacaoID = b.TransacaoID) INNER JOIN Pessoa c ON "
    "b.PessoaID = c.PessoaID) LEFT JOIN Situacao s ON a.SituacaoID = s.SituacaoID WHERE b.UnidadeOperacionalID = ? "
    "AND a.Data >= ? AND a.Data <= ? ORDER BY a.Data DESC, a.TransacaoRomaneioID DESC",
};

// The statements that read a whole table of documents or titles on the database file, each with
// its plan.
QStringList leiturasCompletasPorDocumento(const QString& arquivo)
{
    schema::teste::LeitorDePlanos leitor(arquivo);
    QStringList completas;
    for (const char* busca : kBuscasPorDocumento) {
        const QString sql = QString::fromUtf8(busca);
        const QStringList plano = leitor.plano(sql);
        if (!schema::teste::passosDeLeituraCompleta(sql, plano, schema::teste::kTabelasMovimento).isEmpty())
            completas << plano.join(QStringLiteral("; ")) + QStringLiteral("  <-  ") + sql;
    }
    return completas;
}

TEST(BuscasPorDocumentoIndexadas, NaBaseNovaENaAtualizada)
{
    const QStringList naNova = leiturasCompletasPorDocumento(schema::teste::modeloNaVersao(schema::kVersaoPrograma));
    EXPECT_TRUE(naNova.isEmpty()) << naNova.join(QLatin1Char('\n')).toStdString();

    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    ASSERT_TRUE(schema::teste::abrirCopiaDoModelo(kVersaoDoPasso113 - 1, pasta.path()));
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("Telvarin.MDB"));
    const QStringList antes = leiturasCompletasPorDocumento(arquivo);
    EXPECT_EQ(antes.size(), int(std::size(kBuscasPorDocumento))) << antes.join(QLatin1Char('\n')).toStdString();
    {
        ui::DialogosRoteiro seam([](const QString& texto) { ADD_FAILURE() << texto.toStdString(); });
        ui::SeamInstalado instalado(seam);
        schema::ContextoPasso contexto(*goConexao, gsTipoAcesso);
        // A second run (an upgrade resumed) finds its indexes there and adds none.
        schema::passoVersao(kVersaoDoPasso113)(contexto);
        schema::passoVersao(kVersaoDoPasso113)(contexto);
    }
    const QStringList naAtualizada = leiturasCompletasPorDocumento(arquivo);
    EXPECT_TRUE(naAtualizada.isEmpty()) << naAtualizada.join(QLatin1Char('\n')).toStdString();
    gfRestaurarGlobais();
}

} // namespace

// Every foreign key into a table whose rows the program deletes as it works has its child column
// indexed: with foreign keys enforced, each delete looks for the rows still pointing at it, and
// without an index that is a scan of the whole child table per deleted row. Checked on a new
// database and on one upgraded from the version before.
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/ui/dialogos_roteiro.h"
#include "schema/fixture/esquema_teste.h"
#include "schema/passos.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int kVersaoDoPasso109 = 109;

// The tables whose rows go away in daily work: titles, settlements, transactions and their
// lines, drafts and their lines, invoices, stock adjustments, productions.
const char* const kTabelasApagadas[] = {
    "Lancamento",
    "LancamentoBaixas",
    "Transacao",
    "TransacaoProduto",
    "TransacaoServico",
    "PreviaTransacao",
    "PreviaTransacaoProduto",
    "PreviaTransacaoServico",
    "PreviaTransacaoEquipamento",
    "PreviaTransacaoParcela",
    "NotaFiscal",
    "AcertoEstoque",
    "AcertoEstoqueTerceiro",
    "Producao",
};

bool apagada(const QString& tabela)
{
    for (const char* t : kTabelasApagadas)
        if (tabela.compare(QLatin1String(t), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// "Child.Column -> Parent" for each key into those tables whose child column no index starts with;
// `chaves` counts the keys looked at.
QStringList chavesSemIndice(const QString& arquivo, int& chaves)
{
    schema::teste::EsquemaSqlite esquema(arquivo);
    QStringList faltam;
    chaves = 0;
    for (const QString& tabela : esquema.tabelas())
        for (const auto& fk : esquema.chavesEstrangeiras(tabela)) {
            if (!apagada(fk.tabelaReferida)) continue;
            ++chaves;
            if (!esquema.colunaIndexada(tabela, fk.coluna))
                faltam << QStringLiteral("%1.%2 -> %3").arg(tabela, fk.coluna, fk.tabelaReferida);
        }
    return faltam;
}

TEST(ChavesDasTabelasApagadas, ColunaFilhaIndexadaNaBaseNovaENaAtualizada)
{
    int chaves = 0;
    const QStringList naNova = chavesSemIndice(schema::teste::modeloNaVersao(schema::kVersaoPrograma), chaves);
    EXPECT_TRUE(naNova.isEmpty()) << naNova.join(QStringLiteral(", ")).toStdString();
    // The catalogue was read at all: more keys point at those tables than lacked an index.
    EXPECT_GT(chaves, 23);

    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    ASSERT_TRUE(schema::teste::abrirCopiaDoModelo(kVersaoDoPasso109 - 1, pasta.path()));
    int chavesAntes = 0;
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("Telvarin.MDB"));
    EXPECT_EQ(chavesSemIndice(arquivo, chavesAntes).size(), 23);
    {
        ui::DialogosRoteiro seam([](const QString& texto) { ADD_FAILURE() << texto.toStdString(); });
        ui::SeamInstalado instalado(seam);
        schema::ContextoPasso contexto(*goConexao, gsTipoAcesso);
        // A second run (an upgrade resumed) finds its indexes there and adds none.
        schema::passoVersao(kVersaoDoPasso109)(contexto);
        schema::passoVersao(kVersaoDoPasso109)(contexto);
    }
    int chavesDepois = 0;
    const QStringList naAtualizada = chavesSemIndice(arquivo, chavesDepois);
    EXPECT_TRUE(naAtualizada.isEmpty()) << naAtualizada.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(chavesDepois, chaves);
    gfRestaurarGlobais();
}

} // namespace

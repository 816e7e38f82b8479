// The current stock (own and held by third parties) after a closed month must reach the
// movements through the dated headers and the line indexes: a full read of a movement table
// would make its cost follow the whole history again. Plans are read without statistics, as
// in the field (nothing runs ANALYZE).
#include "movimentos_teste.h"

#include "calc/estoque.h"
#include "calc/estoque_terceiros.h"
#include "platform/db/acesso_dml.h"
#include "platform/db/sqlite_texto.h"

#include <QFile>
#include <sqlite3.h>

namespace {

using calc::teste::BaseMovimentos;

class PlanoEstoque : public BaseMovimentos {
protected:
    void SetUp() override
    {
        BaseMovimentos::SetUp();
        produto(1);
        natureza(1, 1);
        transacao(1, "2024-03-10", 1, 1);
        linha(1, 1, 1, 100);
        transacao(2, "2024-04-10", 1, 1);
        linha(2, 2, 1, 5);
        sql("UPDATE ConfiguracaoUnidadeOperacional SET UltimoMesFechado = '2024-03-01' WHERE UnidadeOperacionalID = 7");
        sql("INSERT INTO SaldoProduto (SaldoProdutoID, MesFechamento, ProdutoID, Saldo, UnidadeOperacionalID, "
            "CentroCustoID) VALUES (1, '2024-03-01', 1, 100, 7, 1)");
    }

    // The steps of SQLite's plan of one statement, as the desktop engine translates it.
    QStringList plano(const calc::ConsultaEstoque& consulta)
    {
        const db::acesso::DmlTraduzida t =
            db::acesso::traduzirDml(consulta.sql, db::acesso::separar(consulta.sql), consulta.parametros);
        sqlite3* bd = nullptr;
        EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(base().arquivo()).constData(), &bd, SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
        db::sqlite::registrarFuncoesTexto(bd);
        QStringList passos;
        sqlite3_stmt* st = nullptr;
        const QByteArray texto = QByteArrayLiteral("EXPLAIN QUERY PLAN ") + t.sql.toUtf8();
        if (sqlite3_prepare_v2(bd, texto.constData(), -1, &st, nullptr) != SQLITE_OK)
            ADD_FAILURE() << sqlite3_errmsg(bd) << "\n"
                          << t.sql.toStdString();
        while (st && sqlite3_step(st) == SQLITE_ROW)
            passos << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
        sqlite3_finalize(st);
        sqlite3_close(bd);
        return passos;
    }

    // Every step of the plans searches through an index, and each index named is used.
    void somentePorIndices(const QList<calc::ConsultaEstoque>& consultas, const QStringList& indices)
    {
        QStringList passos;
        for (const calc::ConsultaEstoque& c : consultas)
            passos += plano(c);
        const std::string todos = passos.join(QStringLiteral("\n")).toStdString();
        for (const QString& p : passos) {
            EXPECT_FALSE(p.startsWith(QLatin1String("SCAN"))) << todos;
            EXPECT_FALSE(p.contains(QLatin1String("IDX_Transacao_SensoID"))) << todos;
        }
        for (const QString& i : indices) {
            const QString uso = QStringLiteral("USING INDEX %1 ").arg(i);
            bool achou = false;
            for (const QString& p : passos)
                achou = achou || (p.startsWith(QLatin1String("SEARCH")) && p.contains(uso));
            EXPECT_TRUE(achou) << i.toStdString() << "\n"
                               << todos;
        }
    }
};

TEST_F(PlanoEstoque, SaldoAtualDepoisDoFechamentoSoPorIndices)
{
    EXPECT_DOUBLE_EQ(gfCalcularEstoqueAtual(1), 105);
    const QList<calc::ConsultaEstoque> consultas = calc::consultasEstoqueAtual(1, 7);
    ASSERT_EQ(consultas.size(), 2); // the snapshot, then the movements after it
    // The lines by product and header: the product's lines of the period's headers only.
    somentePorIndices(consultas, {"IX_SaldoProduto_ProdutoID_MesFechamento", "IDX_Transacao_Data",
                                  "IX_TransacaoProduto_ProdutoID_TransacaoID", "IDX_Producao_DataProducao",
                                  "IX_ProducaoProdutoProduzido_ProdutoID_ProducaoID",
                                  "IX_ProducaoProduto_ProdutoID_ProducaoID",
                                  "IX_AcertoEstoque_ProdutoID_DataAcerto", "IX_EstoqueReservado_ProdutoID"});
}

TEST_F(PlanoEstoque, EstoqueEmTerceirosDepoisDoFechamentoSoPorIndices)
{
    pessoa(50);
    natureza(7, 2, 0, 1);
    transacao(3, "2024-04-12", 2, 7, 7, 50);
    sql("INSERT INTO EstoqueTerceiro (EstoqueTerceiroID, TransacaoID, ProdutoID, Quantidade, UnidadeOperacionalID, "
        "CentroCustoID) VALUES (1, 3, 1, 4, 7, 1)");
    double e, s, p, g, a;
    QDate mes;
    EXPECT_DOUBLE_EQ(gfCalcularEstoqueTerceiro(50, false, 1, e, s, p, g, mes, a), 4);
    const QList<calc::ConsultaEstoque> consultas = calc::consultasEstoqueTerceiro(50, 1, 7);
    ASSERT_EQ(consultas.size(), 4); // the snapshot, each sense, the adjustments
    somentePorIndices(consultas, {"IX_SaldoProdutoTerceiro_ProdutoID_MesFechamento", "IDX_Transacao_Data",
                                  "IX_EstoqueTerceiro_TransacaoID_ProdutoID",
                                  "IX_AcertoEstoqueTerceiro_ProdutoID_DataAcerto"});
}

} // namespace

// What the serial pickers offer and hand back, the serial list's filters and the external
// serials of an entry.
#include "common/execucao.h"
#include "common/globais.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teste/janela_principal.h"
#include "schema/fixture/basedados_teste.h"
#include "schema/fixture/consulta_teste.h"
#include "schema/fixture/exemplos_teste.h"
#include "stock/selecao_series.h"
#include "stock/series_externas.h"

#include <QStringList>

namespace estoque {
namespace {

constexpr long kFuradeiraSelecao = 1;
constexpr long kCliente = 100;
constexpr long kOutroCliente = 101;
constexpr long kVenda = 40;

class Selecao : public schema::teste::TesteComBaseDados {
protected:
    void SetUp() override
    {
        TesteComBaseDados::SetUp();
        ui::definirServicos(&janela);
        schema::teste::inserirProduto(conexao(), {.id = 1,
                                                  .descricao = QStringLiteral("Furadeira de impacto"),
                                                  .codigo = QStringLiteral("F1"),
                                                  .exibirSaida = 1});
        for (const auto& [id, nome] : {std::pair{100L, "José da Conceição"}, std::pair{101L, "Ângela Goiânia"}})
            schema::teste::inserirPessoa(conexao(), {.id = id,
                                                     .nome = QString::fromUtf8(nome),
                                                     .tipoPessoa = 1,
                                                     .situacao = 1,
                                                     .desabilitado = 0});
        sql("INSERT INTO Producao (ProducaoID, UnidadeOperacionalID, CentroCustoID, Lote, DataInicioPrevista, "
            "DataTerminoPrevista) VALUES (5, 7, 1, 2024, '2024-02-01', '2024-02-10')");
        // 15 and 16 free (16 made by production 5); 17 on the sale; 18 bound to the client;
        // 19 bound to another client; 20 sold on another sale; 21 in another unit.
        sql("INSERT INTO ProdutoSerie (ProdutoSerieID, ProdutoID, NumeroSerie, UnidadeOperacionalID, ProducaoID, "
            "PessoaID, TransacaoID, DataVenda) VALUES "
            "(15, 1, 101, 7, Null, Null, Null, Null), (16, 1, 102, 7, 5, Null, Null, Null), "
            "(17, 1, 103, 7, Null, 100, 40, '2024-03-01'), (18, 1, 104, 7, Null, 100, Null, Null), "
            "(19, 1, 105, 7, Null, 101, Null, Null), (20, 1, 106, 7, Null, Null, 41, '2024-03-01'), "
            "(21, 1, 107, 8, Null, Null, Null, Null)");
    }
    void TearDown() override
    {
        ui::definirServicos(nullptr);
        TesteComBaseDados::TearDown();
    }
    void sql(const QString& comando, const QVariantList& p = {}) { conexao().executar(comando, p); }
    long numero(const QString& consulta, const QVariantList& p = {})
    {
        return schema::teste::numero(conexao(), consulta, p);
    }

    static QString ofertas(const QList<SerieOferecida>& l)
    {
        QStringList t;
        for (const SerieOferecida& s : l)
            t << QStringLiteral("%1%2[%3|%4|%5]")
                     .arg(s.numero)
                     .arg(s.marcada ? QStringLiteral("X") : QString())
                     .arg(s.lote, s.inicio.toString(QStringLiteral("dd/MM/yyyy")),
                          s.fim.toString(QStringLiteral("dd/MM/yyyy")));
        return t.join(QLatin1Char(' '));
    }

    ui::teste::JanelaPrincipalTeste janela;
};

TEST_F(Selecao, OfertaDaLinhaDeSaida)
{
    // A sale not saved yet: free serials and the client's own.
    EXPECT_EQ(ofertas(listarSeriesVenda(kFuradeiraSelecao, 0, kCliente, 7)),
              "101[||] 102[2024|01/02/2024|10/02/2024] 104[||]");
    // Editing the saved sale: its serial comes marked beside the free ones.
    EXPECT_EQ(ofertas(listarSeriesVenda(kFuradeiraSelecao, kVenda, kCliente, 7)),
              "101[||] 102[2024|01/02/2024|10/02/2024] 103X[||] 104[||]");
    // Another client's serial is not offered to this one, and the reverse.
    EXPECT_EQ(ofertas(listarSeriesVenda(kFuradeiraSelecao, 0, kOutroCliente, 7)),
              "101[||] 102[2024|01/02/2024|10/02/2024] 105[||]");
    EXPECT_EQ(ofertas(listarSeriesVenda(kFuradeiraSelecao, 0, 0, 8)), "107[||]");
    // The service order's picker: the client's serials, sold or not.
    EXPECT_EQ(ofertas(listarSeriesCliente(kFuradeiraSelecao, kCliente, 7)), "103X[||] 104[||]");
    EXPECT_TRUE(listarSeriesCliente(kFuradeiraSelecao, 999, 7).isEmpty());
}

TEST_F(Selecao, DevolucaoDaEscolha)
{
    const EscolhaSeries e =
        juntarEscolha({SerieOferecida{15, true, {}, {}, {}, 101}, SerieOferecida{16, true, {}, {}, {}, 102}});
    EXPECT_EQ(e.ids, QStringLiteral("15,16"));
    EXPECT_EQ(e.numeros, QStringLiteral("101/102"));
    const struct {
        const char* texto;
        bool aceito;
    } listas[] = {{"15,16", true}, {" 15 , 16 ", true},   {"15", true},     {"", false},
                  {"15,", false},  {"15,abc", false},     {"0", false},     {"-3", false},
                  {"+4", false},   {"1) OR (1=1", false}, {"15;16", false}, {"1.5", false}};
    for (const auto& l : listas) {
        const auto ids = lerIdsSeries(QString::fromUtf8(l.texto));
        EXPECT_EQ(ids.has_value(), l.aceito) << l.texto;
    }
    EXPECT_EQ(*lerIdsSeries(QStringLiteral("15,16")), (QList<qlonglong>{15, 16}));
}

TEST_F(Selecao, FiltrosDaListaDeSeries)
{
    auto numeros = [](const QList<LinhaListaSeries>& l) {
        QStringList t;
        for (const LinhaListaSeries& s : l) t << QString::number(s.numero) + QLatin1Char(':') + s.pessoa;
        return t.join(QLatin1Char(' '));
    };
    EXPECT_EQ(numeros(listarSeries(FiltroSeries::Cliente, kCliente)), "103:José da Conceição 104:José da Conceição");
    EXPECT_EQ(numeros(listarSeries(FiltroSeries::NumeroSerie, 105)), "105:Ângela Goiânia");
    // Sold ones bound to a party; the unsold bound to a client.
    EXPECT_EQ(numeros(listarSeries(FiltroSeries::Vendidos, 0)), "103:José da Conceição");
    EXPECT_EQ(numeros(listarSeries(FiltroSeries::Reservado, 0)), "104:José da Conceição 105:Ângela Goiânia");
    // None bound: every serial that passes, with an empty name.
    EXPECT_EQ(numeros(listarSeries(FiltroSeries::NumeroSerie, 101)), "101:");
    sql("UPDATE ProdutoSerie SET PessoaID = Null");
    EXPECT_EQ(numeros(listarSeries(FiltroSeries::Reservado, 0)), "101: 102: 104: 105: 107:");
}

TEST_F(Selecao, SeriesExternasDeUmaEntrada)
{
    sql("INSERT INTO AcertoEstoque (AcertoEstoqueID, ProdutoID, DataAcerto, Quantidade, UnidadeOperacionalID, "
        "CentroCustoID) VALUES (1, 1, '2024-03-01', 3, 7, 1), (2, 1, '2024-03-01', 1, 7, 1)");
    sql("INSERT INTO Transacao (TransacaoID, UnidadeOperacionalID, CentroCustoID) VALUES (60, 7, 1)");
    sql("INSERT INTO TransacaoProduto (TransacaoProdutoID, TransacaoID, ProdutoID, Quantidade, UnidadeOperacionalID, "
        "CentroCustoID) VALUES (900, 60, 1, 2, 7, 1), (901, 60, 1, 1, 7, 1)");
    const EntradaSeries ajuste{1, 0, kFuradeiraSelecao};
    const EntradaSeries outroAjuste{2, 0, kFuradeiraSelecao};
    const EntradaSeries linha{0, 900, kFuradeiraSelecao};
    const EntradaSeries outraLinha{0, 901, kFuradeiraSelecao};
    long id = 0;
    ASSERT_EQ(gravarSerieExterna(ajuste, id, QStringLiteral("  SN-Ç001 "), 7, 1), kSqlExecutado);
    const long primeiro = id;
    id = 0;
    ASSERT_EQ(gravarSerieExterna(linha, id, QStringLiteral("SN-Ç002"), 7, 1), kSqlExecutado);
    const long daLinha = id;
    id = 0;
    ASSERT_EQ(gravarSerieExterna(outraLinha, id, QStringLiteral("SN-Ç003"), 7, 1), kSqlExecutado);
    EXPECT_EQ(schema::teste::texto(conexao(),
                                   "SELECT Descricao || '|' || AcertoEstoqueID || '|' || "
                                   "COALESCE(TransacaoProdutoEntradaId, 'nulo') || '|' || UsuarioInclusao "
                                   "FROM TransacaoProdutoSeEntrada WHERE TransacaoProdutoSeEntradaId = ?",
                                   {qlonglong(primeiro)}),
              QStringLiteral("SN-Ç001|1|nulo|%1").arg(glUsuarioID));
    const struct {
        const char* caso;
        EntradaSeries entrada;
        long id;
        const char* texto;
        bool recusada;
    } casos[] = {{"ajuste novo, texto do mesmo ajuste", ajuste, 0, "SN-Ç001", true},
                 {"ajuste novo, texto de outro ajuste", outroAjuste, 0, "SN-Ç001", false},
                 {"ajuste gravado, texto de outra linha", outroAjuste, 555, "SN-Ç002", true},
                 {"linha nova, texto da mesma linha", linha, 0, "SN-Ç002", true},
                 {"linha nova, texto de outra entrada", outraLinha, 0, "SN-Ç002", false},
                 {"linha gravada, o seu próprio texto", linha, daLinha, "SN-Ç002", false},
                 {"linha gravada, texto de outra linha", linha, daLinha, "SN-Ç003", true},
                 {"linha gravada, texto de um ajuste", linha, daLinha, "SN-Ç001", false}};
    for (const auto& c : casos)
        EXPECT_EQ(serieExternaRepetida(c.entrada, c.id, QString::fromUtf8(c.texto)), c.recusada) << c.caso;
    EXPECT_EQ(listarSeriesExternas(ajuste).size(), 1);
    EXPECT_TRUE(contagemDiverge(3, 1));
    EXPECT_FALSE(contagemDiverge(1.4, 1));
    EXPECT_FALSE(contagemDiverge(-0.2, 0));
    EXPECT_TRUE(contagemDiverge(-1, 0));
    // Sold and in stock.
    sql("UPDATE TransacaoProdutoSeEntrada SET TransacaoProdutoSaidaId = 901 WHERE TransacaoProdutoSeEntradaId = ?",
        {qlonglong(daLinha)});
    EXPECT_EQ(listarSeriesExternasProduto(kFuradeiraSelecao, FiltroSeriesExternas::Vendidos).value(0).descricao,
              "SN-Ç002");
    EXPECT_EQ(listarSeriesExternasProduto(kFuradeiraSelecao, FiltroSeriesExternas::Estoque).size(), 2);
    EXPECT_EQ(listarSeriesExternasProduto(kFuradeiraSelecao, FiltroSeriesExternas::Todos).size(), 3);
}

} // namespace
} // namespace estoque

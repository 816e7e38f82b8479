// Serial numbers: generation consecutive per product and unit, in one transaction under the
// unique index with its retry; two workstations at once; the serial control's save, delete
// and reversal.
#include "common/execucao.h"
#include "common/globais.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teste/janela_principal.h"
#include "schema/fixture/basedados_teste.h"
#include "schema/fixture/consulta_teste.h"
#include "schema/fixture/exemplos_teste.h"
#include "stock/numeros_serie.h"

#include <QStringList>
#include <atomic>
#include <chrono>
#include <set>
#include <thread>

namespace estoque {
namespace {

constexpr long kFuradeira = 1;
constexpr long kSerra = 2;
constexpr long kMatriz = 7;
constexpr long kFilial = 8;

class Series : public schema::teste::TesteComBaseDados {
protected:
    void SetUp() override
    {
        TesteComBaseDados::SetUp();
        ui::definirServicos(&janela);
        for (const auto& [id, codigo, descricao] :
             {std::tuple{kFuradeira, "F1", "Furadeira de impacto"}, std::tuple{kSerra, "S1", "Serra circular"}})
            schema::teste::inserirProduto(conexao(), {.id = id,
                                                      .descricao = QString::fromUtf8(descricao),
                                                      .codigo = QString::fromUtf8(codigo),
                                                      .exibirSaida = 1});
        schema::teste::inserirPessoa(conexao(), {.id = 100,
                                                 .nome = QStringLiteral("José da Conceição"),
                                                 .tipoPessoa = 1,
                                                 .situacao = 1,
                                                 .desabilitado = 0});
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
    QString texto(const QString& consulta, const QVariantList& p = {})
    {
        return schema::teste::texto(conexao(), consulta, p);
    }
    QString numeros(long produto, long unidade)
    {
        db::Recordset rs =
            conexao().consultar(QStringLiteral("SELECT NumeroSerie FROM ProdutoSerie WHERE ProdutoID = ? "
                                               "AND UnidadeOperacionalID = ? ORDER BY NumeroSerie"),
                                {qlonglong(produto), qlonglong(unidade)});
        QStringList l;
        for (; !rs.eof(); rs.moveNext()) l << rs.campo(0).toString();
        return l.join(QLatin1Char(','));
    }
    QList<qlonglong> gerar(long produto, double quantidade, long unidade = kMatriz, long producao = 0)
    {
        return gerarNumerosSerie(conexao(), PedidoSeries{produto, producao, unidade, quantidade});
    }

    ui::teste::JanelaPrincipalTeste janela;
};

TEST_F(Series, GeracaoContinuaDoMaiorNumeroDoProdutoNaUnidade)
{
    EXPECT_EQ(gerar(kFuradeira, 3), (QList<qlonglong>{1, 2, 3}));
    EXPECT_EQ(gerar(kFuradeira, 2), (QList<qlonglong>{4, 5}));
    EXPECT_EQ(numero("SELECT UltimoNumeroSerie FROM Produto WHERE ProdutoID = ?", {qlonglong(kFuradeira)}), 5);
    // A serial typed by hand counts; another product and another unit number on their own.
    sql("INSERT INTO ProdutoSerie (ProdutoSerieID, ProdutoID, NumeroSerie, UnidadeOperacionalID) VALUES (50, ?, 20, 7)",
        {qlonglong(kFuradeira)});
    EXPECT_EQ(gerar(kFuradeira, 2.5), (QList<qlonglong>{21, 22}));
    EXPECT_EQ(gerar(kSerra, 1), (QList<qlonglong>{1}));
    EXPECT_EQ(gerar(kFuradeira, 2, kFilial), (QList<qlonglong>{1, 2}));
    EXPECT_TRUE(gerar(kFuradeira, 0).isEmpty());
    EXPECT_TRUE(gerar(kFuradeira, 0.9).isEmpty());
    EXPECT_EQ(numeros(kFuradeira, kMatriz), "1,2,3,4,5,20,21,22");
    EXPECT_EQ(numeros(kFuradeira, kFilial), "1,2");
    // The production that made them is kept.
    gerar(kSerra, 1, kMatriz, 33);
    EXPECT_EQ(numero("SELECT ProducaoID FROM ProdutoSerie WHERE ProdutoID = ? AND NumeroSerie = 2", {qlonglong(kSerra)}),
              33);
}

TEST_F(Series, IndiceUnicoRecusaONumeroRepetidoNaUnidade)
{
    gerar(kFuradeira, 1);
    auto outra = base().abrirOutraConexao();
    try {
        outra->executar(QStringLiteral("INSERT INTO ProdutoSerie (ProdutoSerieID, ProdutoID, NumeroSerie, "
                                       "UnidadeOperacionalID) VALUES (90, ?, 1, 7)"),
                        {qlonglong(kFuradeira)});
        FAIL() << "número de série repetido aceito";
    } catch (const db::ErroBD& e) {
        EXPECT_EQ(e.tipo(), db::TipoErro::ChaveDuplicada) << e.descricao().toStdString();
    }
    // Equal numbers in another unit, or of another product, are other serials.
    outra->executar(QStringLiteral("INSERT INTO ProdutoSerie (ProdutoSerieID, ProdutoID, NumeroSerie, "
                                   "UnidadeOperacionalID) VALUES (91, ?, 1, 8), (92, ?, 1, 7)"),
                    {qlonglong(kFuradeira), qlonglong(kSerra)});
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProdutoSerie WHERE NumeroSerie = 1"), 3);
}

// A workstation that numbered without the lock wrote our next number while we read: the
// unique index refuses ours, nothing of the attempt stays, and the retry goes on after it.
TEST_F(Series, NumeroTomadoDuranteAGeracaoFazTentarDeNovo)
{
    gerar(kFuradeira, 2);
    QList<int> tentativas;
    const QList<qlonglong> gerados =
        gerarNumerosSerie(conexao(), PedidoSeries{kFuradeira, 0, kMatriz, 3}, [&](int tentativa) {
            tentativas << tentativa;
            if (tentativa == 1)
                conexao().executar(QStringLiteral("INSERT INTO ProdutoSerie (ProdutoSerieID, ProdutoID, NumeroSerie, "
                                                  "UnidadeOperacionalID) VALUES (77, ?, 3, 7)"),
                                   {qlonglong(kFuradeira)});
        });
    EXPECT_EQ(tentativas, (QList<int>{1, 2}));
    EXPECT_EQ(gerados, (QList<qlonglong>{3, 4, 5}));
    EXPECT_EQ(numeros(kFuradeira, kMatriz), "1,2,3,4,5");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProdutoSerie WHERE ProdutoSerieID = 77"), 0);
}

TEST_F(Series, DuasEstacoesGerandoAoMesmoTempoRecebemNumerosDistintos)
{
    // Each workstation is a thread with its connection; the first holds its transaction open
    // while the second starts.
    std::atomic<bool> primeiraDentro{false};
    QList<qlonglong> primeira, segunda;
    std::string erro;
    auto estacao = [&](QList<qlonglong>& saida, bool esperarOutra) {
        try {
            auto c = base().abrirOutraConexao();
            for (int i = 0; i < 5; ++i)
                saida << gerarNumerosSerie(*c, PedidoSeries{kFuradeira, 0, kMatriz, 4}, [&](int) {
                    if (esperarOutra) {
                        primeiraDentro = true;
                        std::this_thread::sleep_for(std::chrono::milliseconds(30));
                    }
                });
        } catch (const std::exception& e) {
            erro = e.what();
        }
    };
    std::thread a([&] { estacao(primeira, true); });
    while (!primeiraDentro) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::thread b([&] { estacao(segunda, false); });
    a.join();
    b.join();
    ASSERT_TRUE(erro.empty()) << erro;
    ASSERT_EQ(primeira.size(), 20);
    ASSERT_EQ(segunda.size(), 20);
    std::set<qlonglong> todos(primeira.begin(), primeira.end());
    todos.insert(segunda.begin(), segunda.end());
    EXPECT_EQ(todos.size(), 40u);
    EXPECT_EQ(*todos.rbegin(), 40);
    EXPECT_EQ(numero("SELECT COUNT(DISTINCT NumeroSerie) FROM ProdutoSerie WHERE ProdutoID = ?",
                     {qlonglong(kFuradeira)}),
              40);
}

TEST_F(Series, GeracaoSemPermissaoNaoGravaNada)
{
    roteiro().esperarMensagemContendo("Gravação de Registros não permitida");
    EXPECT_EQ(gfGerarNumerosSerie(PedidoSeries{kFuradeira, 0, kMatriz, 2}, 0), kSqlErro);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProdutoSerie"), 0);
    QList<qlonglong> n;
    EXPECT_EQ(gfGerarNumerosSerie(PedidoSeries{kFuradeira, 0, kMatriz, 2}, 1, &n), kSqlExecutado);
    EXPECT_EQ(n, (QList<qlonglong>{1, 2}));
}

TEST_F(Series, RepeticaoDoNumeroNoControle)
{
    sql("INSERT INTO ProdutoSerie (ProdutoSerieID, ProdutoID, NumeroSerie, UnidadeOperacionalID) VALUES "
        "(1, 1, 101, 7), (2, 1, 102, 8)");
    const struct {
        const char* caso;
        long id;
        long produto;
        qlonglong numero;
        long unidade;
        bool repetida;
    } casos[] = {{"nova, mesmo número na unidade", 0, kFuradeira, 101, kMatriz, true},
                 {"nova, número de outra unidade", 0, kFuradeira, 102, kMatriz, false},
                 {"nova, outro produto", 0, kSerra, 101, kMatriz, false},
                 {"gravada, número de outra unidade", 1, kFuradeira, 102, kMatriz, true},
                 {"gravada, o seu próprio número", 1, kFuradeira, 101, kMatriz, false}};
    for (const auto& c : casos) {
        SerieProduto s;
        s.id = c.id;
        s.produtoId = c.produto;
        s.numero = c.numero;
        EXPECT_EQ(serieRepetida(s, c.unidade), c.repetida) << c.caso;
    }
}

TEST_F(Series, AlteracaoMantemAUnidadeDaSerie)
{
    SerieProduto s;
    s.produtoId = kFuradeira;
    s.numero = 500;
    s.pessoaId = 100;
    s.observacao = QStringLiteral("Caixa d'água");
    ASSERT_EQ(gravarSerie(s, kFilial, 1), kSqlExecutado);
    ASSERT_GT(s.id, 0);
    // Changed while another unit is the current one.
    s.numero = 501;
    s.dataVenda = QDate(2024, 3, 2);
    s.pessoaId = 0;
    ASSERT_EQ(gravarSerie(s, kMatriz, 1), kSqlExecutado);
    EXPECT_EQ(texto("SELECT UnidadeOperacionalID || '|' || NumeroSerie || '|' || DataVenda || '|' || "
                    "COALESCE(PessoaID, 'nulo') || '|' || Observacao FROM ProdutoSerie WHERE ProdutoSerieID = ?",
                    {qlonglong(s.id)}),
              QStringLiteral("8|501|2024-03-02|nulo|Caixa d'água"));
    EXPECT_FALSE(lerSerie(s.id, kMatriz).has_value());
    const auto lida = lerSerie(s.id, kFilial);
    ASSERT_TRUE(lida.has_value());
    EXPECT_EQ(lida->produto, QStringLiteral("Furadeira de impacto"));
}

// A serial a sale or a service order uses keeps its product; its other data may change, and a
// serial nothing uses may name another product.
TEST_F(Series, SerieUsadaGuardaSeuProduto)
{
    sql("INSERT INTO ProdutoSerie (ProdutoSerieID, ProdutoID, NumeroSerie, UnidadeOperacionalID, TransacaoID, "
        "PessoaID, DataVenda) VALUES (1, ?, 101, 7, 40, 100, '2024-03-01'), (2, ?, 102, 7, Null, Null, Null)",
        {qlonglong(kFuradeira), qlonglong(kFuradeira)});
    const struct {
        const char* caso;
        long serie, produto;
        bool grava;
    } casos[] = {{"vendida, outro produto", 1, kSerra, false},
                 {"vendida, mesmo produto", 1, kFuradeira, true},
                 {"livre, outro produto", 2, kSerra, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        std::optional<SerieProduto> s = lerSerie(c.serie, kMatriz);
        ASSERT_TRUE(s.has_value());
        const long antes = s->produtoId;
        s->produtoId = c.produto;
        s->observacao = QStringLiteral("Conferida em Goiânia");
        if (!c.grava) roteiro().esperarMensagem(kSerieEmUsoProduto).comIcone(ui::Icone::Exclamacao);
        EXPECT_EQ(gravarSerie(*s, kMatriz, 1) == kSqlExecutado, c.grava);
        EXPECT_EQ(numero("SELECT ProdutoID FROM ProdutoSerie WHERE ProdutoSerieID = ?", {qlonglong(c.serie)}),
                  c.grava ? c.produto : antes);
    }
}

TEST_F(Series, SerieDeUmaTransacaoNaoSeExclui)
{
    sql("INSERT INTO ProdutoSerie (ProdutoSerieID, ProdutoID, NumeroSerie, UnidadeOperacionalID, TransacaoID, "
        "PessoaID, "
        "DataVenda) VALUES (1, 1, 101, 7, 40, 100, '2024-03-01'), (2, 1, 102, 7, Null, Null, Null)");
    const comum::Resultado recusa = excluirSerie(1, 1);
    EXPECT_FALSE(recusa.ok);
    EXPECT_EQ(recusa.mensagem, kSerieEmTransacao);
    EXPECT_EQ(recusa.caixa, comum::Caixa::Aviso);
    EXPECT_TRUE(excluirSerie(2, 1));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProdutoSerie"), 1);
    // Taken back from the sale it may go.
    EXPECT_TRUE(estornarSerie(1, 1));
    EXPECT_EQ(texto("SELECT COALESCE(TransacaoID, 'nulo') || COALESCE(PessoaID, 'nulo') || COALESCE(DataVenda, 'nulo') "
                    "FROM ProdutoSerie WHERE ProdutoSerieID = 1"),
              QStringLiteral("nulonulonulo"));
    EXPECT_TRUE(excluirSerie(1, 1));
}

} // namespace
} // namespace estoque

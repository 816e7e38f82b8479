// Per-state ICMS rates of a product: the row editor and the generation from the matrix.
#include "products/tests/apoio_teste.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "products/aliquotas_icms.h"

using namespace produtos;
using namespace produtos::teste;

namespace {

constexpr long kSaoPaulo = 1; // EstadoID of SP in the template
constexpr long kGoias = 17;

// Creates one product per test; the rates under test all hang from it, which is why some queries
// can read ProdutoAliquota without a filter.
class AliquotasICMS : public TesteProdutos {
protected:
    void SetUp() override
    {
        TesteProdutos::SetUp();
        produto = criarProduto(QStringLiteral("Chave inglesa"), QStringLiteral("CI"));
    }
    // Builds an unsaved row with 12% and no reduction. It has no key yet, so saving it inserts,
    // and a test changes only the fields it is about.
    AliquotaICMS linha(long estado, const QString& codigo)
    {
        AliquotaICMS a;
        a.estadoID = estado;
        a.aliquota = QStringLiteral("12");
        a.reducao = QStringLiteral("0");
        a.codigoSituacao = codigo;
        return a;
    }
    long produto = 0;
};

// The situation code is treated differently on insert and on update: an insert may put a zero in
// front, an update keeps the typed digits.
TEST_F(AliquotasICMS, CodigoDaSituacaoNaInsercaoENaAlteracao)
{
    // A single zero is added, not padding to a width: "5" becomes "05" and "60" becomes "060".
    // Three digits depend on the regime: "500" stays as typed under 3 but becomes "0500" under 1.
    const struct {
        long regime;
        const char* digitado;
        const char* gravado;
    } casos[] = {{3, "60", "060"}, {1, "60", "060"}, {3, "5", "05"}, {1, "500", "0500"}, {3, "500", "500"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        // The regime is read from the company settings, so it has to be in place before the row is
        // saved.
        configurar("OptanteSimplesFederal", qlonglong(c.regime));
        AliquotaICMS a = linha(kGoias, QLatin1String(c.digitado));
        ASSERT_EQ(gravarAliquotaICMS(produto, a, 1), kSqlExecutado);
        EXPECT_EQ(texto("SELECT STICMSCodSiT FROM ProdutoAliquota WHERE ProdutoAliquotaID = ?", {qlonglong(a.id)}),
                  QLatin1String(c.gravado));
        // Removes the row so that the next case, which uses the same state, is an insert again.
        ASSERT_EQ(excluirAliquotaICMS(a.id, 1), kSqlExecutado);
    }
    AliquotaICMS a = linha(kGoias, QStringLiteral("60"));
    ASSERT_EQ(gravarAliquotaICMS(produto, a, 1), kSqlExecutado);
    // The row already has its key, so this save is an update: the spaces are trimmed and "60" is
    // stored without the zero that the insert gave it.
    a.codigoSituacao = QStringLiteral(" 60 ");
    a.substituto = true;
    a.mva = QStringLiteral("40,5");
    ASSERT_EQ(gravarAliquotaICMS(produto, a, 1), kSqlExecutado);
    EXPECT_EQ(texto("SELECT STICMSCodSiT FROM ProdutoAliquota"), QStringLiteral("60"));
    const auto lida = lerAliquotaICMS(a.id);
    ASSERT_TRUE(lida.has_value());
    EXPECT_EQ(lida->estado, QStringLiteral("Goiás"));
    // Values are read back as text with two decimals, so "40,5" returns as "40,50".
    EXPECT_EQ(lida->mva, QStringLiteral("40,50"));
    EXPECT_EQ(lida->aliquota, QStringLiteral("12,00"));
}

// A check returns nothing when the row passes, otherwise the field to go to and the message. The
// cases break one rule after another on the same row.
TEST_F(AliquotasICMS, ChecagensEUmaLinhaPorEstado)
{
    AliquotaICMS a = linha(kGoias, QStringLiteral("60"));
    // With substitution on, the internal rate becomes mandatory, and linha leaves it empty.
    a.substituto = true;
    Checagem f = consistirAliquotaICMS(a);
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->campo, QStringLiteral("txtICMS_2"));
    EXPECT_EQ(f->mensagem, QStringLiteral("O campo \"Alíquota Interna de ICMS (%)\" precisa ser informado."));
    a.substituto = false;
    a.codigoSituacao = QStringLiteral("x");
    f = consistirAliquotaICMS(a);
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->mensagem, QStringLiteral("O campo \"Cód. Situação Tributária\" precisa ser numérico."));
    // The code is still "x" here, so getting the state's message shows that the state is checked
    // before the code.
    a.estadoID.reset();
    EXPECT_EQ(consistirAliquotaICMS(a)->mensagem, QStringLiteral("O campo \"Unidade Federativa/UF\" precisa ser escolhido na lista."));

    AliquotaICMS goias = linha(kGoias, QStringLiteral("0"));
    ASSERT_EQ(gravarAliquotaICMS(produto, goias, 1), kSqlExecutado);
    // A fresh row for the same state has no key and counts as a repetition; the saved one, checked
    // two steps below with its own key, does not clash with itself.
    const Checagem repetida = verificarDuplicidadeAliquotaICMS(produto, linha(kGoias, QStringLiteral("0")));
    ASSERT_TRUE(repetida.has_value());
    EXPECT_EQ(repetida->mensagem, QStringLiteral("Registro já existe no banco de dados central."));
    EXPECT_FALSE(verificarDuplicidadeAliquotaICMS(produto, goias).has_value());
}

TEST_F(AliquotasICMS, GeracaoParaEmpresaEmSaoPauloNumaTransacao)
{
    // The head office's state is the origin that decides the rates: from São Paulo the test
    // expects 18 inside the state, 12 to RJ and 7 to AC.
    enderecoDaMatriz(kSaoPaulo);
    // Rows other units created are replaced too.
    janela.unidade = -2;
    AliquotaICMS antiga = linha(kGoias, QStringLiteral("10"));
    ASSERT_EQ(gravarAliquotaICMS(produto, antiga, 1), kSqlExecutado);
    janela.unidade = 7;
    // Makes the product's own code differ from the argument, so '000' in the generated rows can
    // have come only from the argument, trimmed of its spaces.
    sql("UPDATE Produto SET SituacaoTributaria = '010'");

    ASSERT_EQ(gerarAliquotasICMS(produto, QStringLiteral(" 000 "), 1), ResultadoGeracaoICMS::Gerada);
    // The old Goiás row must be gone: kept beside the new ones, it would make 28.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProdutoAliquota WHERE ProdutoID = ?", {qlonglong(produto)}), 27);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProdutoAliquota WHERE ReducaoBCICMS = 0 AND STICMSCodSiT = '000' AND UnidadeOperacionalID = 7"), 27);
    EXPECT_EQ(valor("SELECT AliquotaICMS FROM ProdutoAliquota WHERE EstadoID = ?", {qlonglong(kSaoPaulo)}), 18);
    EXPECT_EQ(valor("SELECT AliquotaICMS FROM ProdutoAliquota WHERE EstadoID = 2"), 12); // RJ
    EXPECT_EQ(valor("SELECT AliquotaICMS FROM ProdutoAliquota WHERE EstadoID = 12"), 7); // AC
    const auto grade = listarAliquotasICMS(produto);
    ASSERT_EQ(grade.size(), 27);
    EXPECT_EQ(grade.first().estado, QStringLiteral("Acre")); // ordered by name
}

// A state whose code names no column of the matrix is left out; the rest is generated.
TEST_F(AliquotasICMS, SoOsVinteESeteCodigosNomeiamColunas)
{
    enderecoDaMatriz(kSaoPaulo);
    // Adds three states whose codes match no rate column, to show they are skipped without making
    // the generation fail.
    sql("INSERT INTO Estado (EstadoID, Nome, UF, UnidadeOperacionalID) VALUES (90, 'Exterior', 'EX', 7), "
        "(91, 'Injeção', 'X;', 7), (92, 'Ponto', '.', 7)");
    ASSERT_EQ(gerarAliquotasICMS(produto, QString(), 1), ResultadoGeracaoICMS::Gerada);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProdutoAliquota"), 27);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProdutoAliquota WHERE EstadoID >= 90"), 0);
    EXPECT_EQ(codigosEstados().size(), 27);
}

// No head office address is set up, so there is no origin state. The generation reports that and
// the existing row has to survive it.
TEST_F(AliquotasICMS, SemEnderecoComercialNadaMuda)
{
    AliquotaICMS goias = linha(kGoias, QStringLiteral("0"));
    ASSERT_EQ(gravarAliquotaICMS(produto, goias, 1), kSqlExecutado);
    EXPECT_EQ(gerarAliquotasICMS(produto, QString(), 1), ResultadoGeracaoICMS::SemEndereco);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProdutoAliquota"), 1);
}

// A failed insert in the middle leaves the rows as they were.
TEST_F(AliquotasICMS, FalhaNaGeracaoDesfazTudo)
{
    enderecoDaMatriz(kSaoPaulo);
    AliquotaICMS goias = linha(kGoias, QStringLiteral("0"));
    ASSERT_EQ(gravarAliquotaICMS(produto, goias, 1), kSqlExecutado);
    // The error box is scripted before the call because the failing insert shows it while the
    // generation is still running.
    roteiro().esperarMensagemContendo(QStringLiteral("Informe o seguinte erro para a Vantorel: "));
    comum::Resultado falha;
    EXPECT_EQ(gerarAliquotasICMS(produto, QStringLiteral("123456"), 1, &falha),
              ResultadoGeracaoICMS::Falhou); // longer than the column
    EXPECT_EQ(falha.mensagem, QStringLiteral("Erro na gravação do registro."));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProdutoAliquota"), 1);
    // The surviving row must be the original Goiás one, so the removal of the old rows is undone
    // together with the inserts.
    EXPECT_EQ(numero("SELECT EstadoID FROM ProdutoAliquota"), kGoias);
}

} // namespace

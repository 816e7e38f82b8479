// The NCM classification register's data side.
#include "products/tests/apoio_teste.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "products/classificacao_fiscal.h"

using namespace produtos;
using namespace produtos::teste;

namespace {

// Adds to the seeded classification 1, "8205.40.00", two tax-table rows for another code, so tests
// can compare percentages typed by hand with those looked up.
class Classificacao : public TesteProdutos {
protected:
    void SetUp() override
    {
        TesteProdutos::SetUp();
        gsTituloSistema = QStringLiteral("Telvarin");
        // Both rows share the code and differ by exception: 13.45 and 22.81 without one, 10 and 20
        // for '01'. A lookup that ignored the exception could return the wrong pair.
        sql("INSERT INTO TabelaIBPT (TabelaIBPTID, Codigo, Excecao, Tabela, PercentualProdNac, PercentualProdImp) "
            "VALUES "
            "(1, '84713012', NULL, 0, 13.45, 22.81), (2, '84713012', '01', 0, 10, 20)");
    }
    // Builds an unsaved classification that passes the manual checks when given a valid
    // description and code.
    DadosClassificacao nova(const QString& descricao, const QString& codigo)
    {
        DadosClassificacao d;
        d.descricao = descricao;
        d.codigo = codigo;
        d.aliquotaIPI = QStringLiteral("15");
        d.codigoCEST = QStringLiteral("21.053.00");
        d.percentualNacional = QStringLiteral("3,5");
        d.percentualImportado = QStringLiteral("4");
        return d;
    }
};

// Saves with typed percentages, then reads the same row in both modes to show that the mode
// changes what is displayed but not what is stored.
TEST_F(Classificacao, GravadaComAMascaraELidaNoModoDoIBPT)
{
    DadosClassificacao d = nova(QStringLiteral("Portáteis de São Paulo"), QStringLiteral("8471.30.12"));
    d.exTipi = QStringLiteral("1");
    ASSERT_FALSE(consistirClassificacao(d, kTributosManual).has_value());
    ASSERT_TRUE(gravarClassificacao(d, kTributosManual, 1));
    // Key 1 belongs to the seeded classification, so the new one gets 2.
    EXPECT_EQ(d.id, 2);
    EXPECT_EQ(texto("SELECT Codigo FROM ClassificacaoFiscal WHERE ClassificacaoFiscalID = 2"),
              QStringLiteral("8471.30.12"));
    EXPECT_EQ(valor("SELECT PercentualProdNac FROM ClassificacaoFiscal WHERE ClassificacaoFiscalID = 2"), 3.5);

    auto lida = lerClassificacao(2, kTributosManual);
    ASSERT_TRUE(lida.has_value());
    EXPECT_EQ(lida->percentualNacional, QStringLiteral("3,50"));
    EXPECT_EQ(lida->aliquotaIPI, QStringLiteral("15,00"));
    // In the IBPT mode the table's percentages are shown: the mask's digits and the exception 1 find the row of "01".
    lida = lerClassificacao(2, kTributosIBPT);
    EXPECT_EQ(lida->percentualNacional, QStringLiteral("10,00"));
    EXPECT_EQ(lida->percentualImportado, QStringLiteral("20,00"));
    // ...and never written by the save.
    ASSERT_FALSE(consistirClassificacao(*lida, kTributosIBPT).has_value());
    ASSERT_TRUE(gravarClassificacao(*lida, kTributosIBPT, 1));
    // The record just saved carried 10,00 from the table, yet the column keeps the 3.5 typed
    // earlier.
    EXPECT_EQ(valor("SELECT PercentualProdNac FROM ClassificacaoFiscal WHERE ClassificacaoFiscalID = 2"), 3.5);
}

TEST_F(Classificacao, ModosDosPercentuais)
{
    // Percentages are typed in modes 0, 4 and 5, and not in 1, 2 and 3.
    for (long modo : {0L, 1L, 2L, 3L, 4L, 5L}) EXPECT_EQ(percentuaisDigitados(modo), modo == 0 || modo >= 4) << modo;

    DadosClassificacao d = nova(QStringLiteral("Sem tributos"), QStringLiteral("8205.40.00"));
    d.percentualNacional.clear();
    // The check also changes the record it receives: in this mode the empty percentage becomes
    // "0,00". Callers must therefore save the same object they checked.
    ASSERT_FALSE(consistirClassificacao(d, kTributosNaoSeAplica).has_value());
    EXPECT_EQ(d.percentualNacional, QStringLiteral("0,00"));
    // A code the table lacks shows the lookup's box in the IBPT mode; the save goes on.
    roteiro().esperarMensagem(
        QStringLiteral("Não foi localizado o código NCM/Sh 8205.40.00.\rVerifique se o mesmo esta correto."));
    EXPECT_FALSE(consistirClassificacao(d, kTributosIBPT).has_value());
    // Emptied again because the earlier check filled it in; with "0,00" left there, the manual
    // mode would have nothing to refuse.
    d.percentualNacional.clear();
    const Checagem f = consistirClassificacao(d, kTributosManual);
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->mensagem, QStringLiteral("O campo \"Produto Nacional (%)\" precisa ser informado."));
}

TEST_F(Classificacao, Checagens)
{
    // Each case breaks a single rule. The first description has 51 characters, one past the limit
    // of 50.
    const struct {
        const char* nome;
        DadosClassificacao d;
        const char* mensagem;
    } casos[] = {
        {"descrição de 51", nova(QString(51, QLatin1Char('a')), QStringLiteral("8471.30.12")),
         "O campo Descrição deve conter até 50 caracteres."},
        {"sem código", nova(QStringLiteral("A"), QString()), "O campo \"Código NCM\" precisa ser informado."},
        {"exceção com letra",
         [&] {
             auto d = nova(QStringLiteral("A"), QStringLiteral("8471.30.12"));
             d.exTipi = QStringLiteral("A1");
             return d;
         }(),
         "O campo \"Exceção da TIPI\" precisa ser numérico."},
    };
    // Each case is copied because the check may write to the record, and the table is constant.
    for (auto c : casos) {
        SCOPED_TRACE(c.nome);
        const Checagem f = consistirClassificacao(c.d, kTributosManual);
        ASSERT_TRUE(f.has_value());
        EXPECT_EQ(f->mensagem, QString::fromUtf8(c.mensagem));
    }
}

// The IPI rate and the typed tax-burden percentages are never below zero, and a rate that is no
// number is not written (and copied to the products) as 0: the checks and the writer refuse them.
TEST_F(Classificacao, AliquotaEPercentuaisNaoNegativos)
{
    // This product is the witness: its rate of 5 must be unchanged after every refused write.
    const long produto = criarProduto(QStringLiteral("Chave Philips"), QStringLiteral("CP"));
    sql("UPDATE Produto SET AliquotaIPI = 5 WHERE ProdutoID = ?", {qlonglong(produto)});
    // The last two cases are accepted: a negative percentage is replaced in the mode where it is
    // not typed, and an empty IPI rate is allowed.
    const struct {
        const char* ipi;
        const char* nacional;
        long modo;
        const char* campo;
        const char* mensagem; // empty: accepted
    } casos[] = {
        {"-5", "3,5", kTributosManual, "txtAliqIPI", "O campo \"IPI %\" não pode ser negativo."},
        {"cinco", "3,5", kTributosManual, "txtAliqIPI", "O campo \"IPI %\" precisa ser numérico."},
        {"5", "-0,01", kTributosManual, "txtAliqImpNac", "O campo \"Produto Nacional (%)\" não pode ser negativo."},
        {"5", "-3", kTributosNaoSeAplica, "", ""}, // not typed in this mode: set to 0
        {"", "0", kTributosManual, "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ipi);
        DadosClassificacao d = nova(QStringLiteral("Ferramentas de Goiânia"), QStringLiteral("8205.40.00"));
        d.id = kNcmChave;
        d.aliquotaIPI = QLatin1String(c.ipi);
        d.percentualNacional = QString::fromUtf8(c.nacional);
        const Checagem f = consistirClassificacao(d, c.modo);
        // An empty field name marks a case that must pass.
        if (*c.campo) {
            ASSERT_TRUE(f.has_value());
            EXPECT_EQ(f->campo, QLatin1String(c.campo));
            EXPECT_EQ(f->mensagem, QString::fromUtf8(c.mensagem));
        } else {
            // The message is read only if the expectation fails, which is exactly when f holds a
            // value.
            EXPECT_FALSE(f.has_value()) << f->mensagem.toStdString();
        }
    }
    // The writers refuse them too, whoever calls them.
    DadosClassificacao d = nova(QStringLiteral("Ferramentas de Goiânia"), QStringLiteral("8205.40.00"));
    d.id = kNcmChave;
    d.aliquotaIPI = QStringLiteral("-5");
    // Called without the check before it, so the refusal has to come from the writer itself, with
    // the same field name the check would give.
    const comum::Resultado r = gravarClassificacao(d, kTributosManual, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.campo, QStringLiteral("txtAliqIPI"));
    d.aliquotaIPI = QStringLiteral("5");
    d.percentualImportado = QStringLiteral("-4");
    EXPECT_EQ(gravarClassificacao(d, kTributosManual, 1).campo, QStringLiteral("txtAliqImpImp"));
    // The seeded description must still be there, which shows that neither refused save wrote part
    // of the record.
    EXPECT_NE(texto("SELECT Descricao FROM ClassificacaoFiscal WHERE ClassificacaoFiscalID = ?", {qlonglong(kNcmChave)}),
              QStringLiteral("Ferramentas de Goiânia"));
    // The copy to the products is a separate call with its own refusal; a check in the save alone
    // would not cover it.
    EXPECT_NE(atualizarIPIProdutos(kNcmChave, QStringLiteral("-5"), 1), kSqlExecutado);
    EXPECT_EQ(valor("SELECT AliquotaIPI FROM Produto WHERE ProdutoID = ?", {qlonglong(produto)}), 5);
}

// The rival is always the seeded "Chaves de fenda", 8205.40.00. Either a repeated description or a
// repeated code is enough to refuse, and the description matches regardless of case.
TEST_F(Classificacao, DescricaoOuCodigoRepetidoEhRecusadoMesmoSemMascara)
{
    const struct {
        const char* descricao;
        const char* codigo;
        bool recusado;
    } casos[] = {
        {"Outra", "8205.40.00", true},
        {"Outra", "82054000", true}, // the same digits
        {"chaves de fenda", "8205.40.01", true},
        {"Outra", "8205.40.01", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(verificarDuplicidadeClassificacao(nova(QString::fromUtf8(c.descricao), QLatin1String(c.codigo)))
                      .has_value(),
                  c.recusado);
    }
    // Read back with its own key, the seeded record is not counted as a repetition of itself.
    auto propria = lerClassificacao(1, kTributosManual);
    EXPECT_FALSE(verificarDuplicidadeClassificacao(*propria).has_value());
}

TEST_F(Classificacao, IPICopiadoParaOsProdutosEExclusaoComOsNVE)
{
    const long a = criarProduto(QStringLiteral("Chave Philips"), QStringLiteral("CP"));
    // The second product is created under another unit, so the count of 2 below requires the new
    // rate to reach products of every unit involved.
    janela.unidade = -2;
    const long b = criarProduto(QStringLiteral("Chave torx"), QStringLiteral("CT"));
    ASSERT_EQ(atualizarIPIProdutos(kNcmChave, QStringLiteral("7,5"), 1), kSqlExecutado);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Produto WHERE AliquotaIPI = 7.5 AND ProdutoID IN (?, ?)",
                     {qlonglong(a), qlonglong(b)}),
              2);

    // A key of 0 asks for an insert, and the call puts the new key into the variable.
    long nve = 0;
    ASSERT_EQ(gravarNVE(kNcmChave, nve, QStringLiteral("AA0001"), 1), kSqlExecutado);
    EXPECT_EQ(nve, 1);
    long outro = 0;
    ASSERT_EQ(gravarNVE(kNcmChave, outro, QStringLiteral("AB0002"), 1), kSqlExecutado);
    // Here outro already holds a key, so AB0002 is changed to AB0003 and the list has two entries,
    // not three.
    ASSERT_EQ(gravarNVE(kNcmChave, outro, QStringLiteral("AB0003"), 1), kSqlExecutado);
    ASSERT_EQ(listarNVE(kNcmChave).size(), 2);
    EXPECT_EQ(listarNVE(kNcmChave)[1].descricao, QStringLiteral("AB0003"));

    // Removes the products that point to the classification before it is deleted; its NVE codes
    // are left in place, as the delete has to take them along.
    sql("DELETE FROM Produto");
    ASSERT_TRUE(excluirClassificacao(kNcmChave, 1));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM NVE"), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ClassificacaoFiscal"), 0);
}

TEST_F(Classificacao, NVE)
{
    // One character short and one too many: five and seven, where the accepted AA0001 has six.
    for (const char* codigo : {"AA001", "AA00011"}) {
        const Checagem f = consistirNVE(QLatin1String(codigo));
        ASSERT_TRUE(f.has_value()) << codigo;
        EXPECT_EQ(f->mensagem, QStringLiteral("Código NVE invalido."));
    }
    EXPECT_FALSE(consistirNVE(QStringLiteral("AA0001")).has_value());

    long nve = 0;
    ASSERT_EQ(gravarNVE(kNcmChave, nve, QStringLiteral("AA0001"), 1), kSqlExecutado);
    sql("INSERT INTO ClassificacaoFiscal (ClassificacaoFiscalID, Codigo, Descricao, UnidadeOperacionalID) "
        "VALUES (2, '8471.30.12', 'Portáteis', 7)");
    // Key 0 stands for a new entry, so the stored code counts as a repetition even when typed with
    // spaces around it. With the entry's own key, as in the next check, it does not.
    EXPECT_TRUE(verificarDuplicidadeNVE(kNcmChave, 0, QStringLiteral(" AA0001 ")).has_value());
    EXPECT_FALSE(verificarDuplicidadeNVE(kNcmChave, nve, QStringLiteral("AA0001")).has_value());
    // The same code may belong to another classification.
    EXPECT_FALSE(verificarDuplicidadeNVE(2, 0, QStringLiteral("AA0001")).has_value());
    ASSERT_EQ(excluirNVE(nve, 1), kSqlExecutado);
    EXPECT_TRUE(listarNVE(kNcmChave).isEmpty());
}

} // namespace

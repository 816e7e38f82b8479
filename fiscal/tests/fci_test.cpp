// The FCI worksheet: the import content of the worked example, the weight of each input
// origin, the unit of the form, reprocessing that keeps the authority's control numbers,
// variants, the previous percentage, and the two hand-written row screens' saves.
#include "fiscal/fci_apuracao.h"
#include "fiscal/tests/fci_teste.h"

#include "calc/leitores.h"
#include "schema/fixture/basedados_teste.h"

#include <gtest/gtest.h>

namespace {

using namespace fiscal;
using namespace fiscal::teste;

// Each test starts from a database with the May form not yet processed. The March documents of
// MesFiscal::preparar are in it too, outside the form's dates, so they don't reach the figures
// checked here.
class ApuracaoFCI : public schema::teste::TesteComBaseDados {
protected:
    void SetUp() override
    {
        // The base class has to run first: MesFCI takes the connection by reference and preparar
        // writes through it at once.
        TesteComBaseDados::SetUp();
        fci = std::make_unique<MesFCI>(conexao());
        fci->preparar();
    }
    // The ASSERT here leaves only this helper, not the test that called it. After a failed run the
    // test goes on, and its later checks fail as well.
    void processar(ModoApuracaoFCI modo = ModoApuracaoFCI::TodosComComposicao)
    {
        ASSERT_TRUE(gfProcessarFCI(kFormularioMaio, modo, 1).ok);
    }
    // Answers the first row of the product, so it suits products with a single row in the form;
    // the variants test reads the list itself. A missing row is recorded as a failure and a
    // default row comes back, which lets the caller finish its other checks.
    LinhaApuracaoFCI linhaDe(long produto, long formulario = kFormularioMaio)
    {
        for (const LinhaApuracaoFCI& l : gfLerApuracoesFCI(formulario))
            if (l.produto == produto) return l;
        ADD_FAILURE() << "no row for " << produto;
        return {};
    }
    // Keeps the raw variant because some tests must tell a NULL column from a zero, which a
    // converted number would hide.
    QVariant valor(const QString& sql) { return conexao().consultar(sql).campo(0).variant(); }
    std::unique_ptr<MesFCI> fci;
};

// One motor takes 2 of A at 10.00, 1 of B at 10.00 and 3 of C at 5.00, a cost of 45.00. Ten motors
// sold for 1000.00 give an exit value of 100.00 each, so the imported 25.00 is 25 %.
TEST_F(ApuracaoFCI, ExemploDaFichaDaVinteECincoPorCento)
{
    processar();
    const LinhaApuracaoFCI motor = linhaDe(kMotor);
    EXPECT_DOUBLE_EQ(motor.valorSaida, 100.00);
    EXPECT_DOUBLE_EQ(motor.parcela, 25.00); // 20.00 of A + half the 10.00 of B
    EXPECT_DOUBLE_EQ(motor.percentual, 25.0);
    EXPECT_EQ(motor.unidade, QStringLiteral("PC"));
    EXPECT_EQ(motor.tipo, QStringLiteral("A"));
    const QList<LinhaComposicaoFCI> insumos = gfLerComposicaoFCI(kFormularioMaio, motor.apuracao);
    ASSERT_EQ(insumos.size(), 3);
    // The share of an input is its full base over the cost of the motor: 20 / 45 = 44.44 and 10 /
    // 45 = 22.22, where B isn't halved as it is in the imported parcel. C would be 15 / 45 =
    // 33.33, but a national input shows 0.
    const struct {
        const char* codigo;
        double quantidade, unitario, base, participacao;
    } esperados[] = {{"IA-51", 2, 10, 20, 44.44}, {"IB-52", 1, 10, 10, 22.22}, {"IC-53", 3, 5, 15, 0}};
    double custo = 0;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(insumos[i].codigo, QString::fromUtf8(esperados[i].codigo));
        EXPECT_DOUBLE_EQ(insumos[i].quantidade, esperados[i].quantidade);
        EXPECT_DOUBLE_EQ(insumos[i].valorUnitario, esperados[i].unitario);
        EXPECT_DOUBLE_EQ(insumos[i].base, esperados[i].base);
        // The expected shares are rounded to two decimals, hence the tolerance of half a cent; the
        // other columns are exact.
        EXPECT_NEAR(insumos[i].percentual, esperados[i].participacao, 0.005) << esperados[i].codigo;
        custo += insumos[i].base;
    }
    EXPECT_DOUBLE_EQ(custo, 45.00);
    // The bomb has no bill of materials and origin 5: no row in this mode.
    EXPECT_EQ(gfLerApuracoesFCI(kFormularioMaio).size(), 1);
}

// Input A (20.00 in one motor) bought under each origin; B (origin 3) adds half its
// 10.00 and C nothing. Origins 6 and 7 count nothing, and origin 3 half whatever
// content its supplier declared.
TEST_F(ApuracaoFCI, CadaOrigemDoInsumoPesaNaParcelaImportada)
{
    // The fixture declares 50 for B, which would give 5.00 under either rule. With 90, using the
    // declared content would give 9.00, so the 5.00 expected of B below proves the fixed half.
    conexao().executar(QStringLiteral("UPDATE TransacaoProduto SET FCIPercCI = 90 WHERE ProdutoID = ?"),
                       {qlonglong(kInsumoB)});
    // The first digit of the code is the origin. B always adds 5.00, so 5 means A counts nothing,
    // 25 means its whole 20.00 and 15 means half of it (10 + 5).
    const struct {
        const char* cst;
        double parcela;
    } casos[] = {{"000", 5}, {"100", 25}, {"200", 25}, {"300", 15}, {"400", 5},
                 {"500", 5}, {"600", 5},  {"700", 5},  {"800", 25}};
    for (const auto& c : casos) {
        // Each case overwrites the origin of A on the same purchase line and processes the same
        // form again. This works because the motor's row has no control number yet, so its values
        // are computed afresh.
        conexao().executar(QStringLiteral(
                               "UPDATE TransacaoProduto SET ICMSSituacaoTributaria = ? WHERE TransacaoID = ? "
                               "AND ProdutoID = ?"),
                           {QString::fromLatin1(c.cst), qlonglong(kCompraInsumos), qlonglong(kInsumoA)});
        processar();
        EXPECT_DOUBLE_EQ(linhaDe(kMotor).parcela, c.parcela) << c.cst;
        EXPECT_NEAR(linhaDe(kMotor).percentual, c.parcela, 1e-9) << c.cst; // the exit value is 100.00
    }
}

// The inputs and the interstate exit without their ICMS and IPI: an imported input of
// 100.00 a motor with 18 % ICMS, the motor sold at 240.00 with 4 %, gives 82.00 over
// 230.40 = 35.59 %, below the 40 % line, where the values with their ICMS would give
// 41.67 %. The IPI of a line is outside its value either way.
TEST_F(ApuracaoFCI, ValoresSemICMSESemIPI)
{
    // A column name can't be a bound parameter, so it is spliced into the text while the value and
    // the ids stay bound. The callers pass literal column names only.
    const auto linhaCompra = [&](const char* coluna, const QVariant& v, long produto) {
        conexao().executar(QStringLiteral("UPDATE TransacaoProduto SET %1 = ? WHERE TransacaoID = ? AND ProdutoID = ?")
                               .arg(QLatin1String(coluna)),
                           {v, qlonglong(kCompraInsumos), qlonglong(produto)});
    };
    // A: 30 units for 1,500.00 (2 in a motor: 100.00); B and C national.
    linhaCompra("ValorTotal", 1500.0, kInsumoA);
    // The tax base moves with the total, so the ICMS of 270 written below is a true 18 % of the
    // line.
    linhaCompra("ValorBaseCalculoICMS", 1500.0, kInsumoA);
    // With B and C national, the imported parcel comes from A alone, and a change in it can only
    // come from A's own ICMS.
    for (long insumo : {kInsumoB, kInsumoC}) linhaCompra("ICMSSituacaoTributaria", QStringLiteral("000"), insumo);
    // Ten motors for 2,400.00 give 240.00 each; the sale has a single line, so the transaction
    // alone identifies it.
    conexao().executar(QStringLiteral("UPDATE TransacaoProduto SET ValorTotal = 2400, ValorBaseCalculoICMS = 2400 "
                                      "WHERE TransacaoID = ?"),
                       {qlonglong(kVendaMotor)});
    // The ICMS is given for the whole line and spread over its units. On entry 270 / 30 = 9.00 a
    // unit, 18.00 for the two in a motor, so 100 - 18 = 82.00. On exit 96 / 10 = 9.60, so 240 -
    // 9.60 = 230.40. The last case adds IPI on both sides and its parcel and exit value stay the
    // same.
    const struct {
        const char* nome;
        double icmsEntrada, ipiEntrada, icmsSaida, ipiSaida;
        double parcela, saida, percentual;
    } casos[] = {
        {"sem ICMS", 0, 0, 0, 0, 100.00, 240.00, 41.6667},
        {"entrada a 18 %", 270, 0, 0, 0, 82.00, 240.00, 34.1667},
        {"saída a 4 %", 0, 0, 96, 0, 100.00, 230.40, 43.4028},
        {"as duas, com IPI", 270, 150, 96, 240, 82.00, 230.40, 35.5903},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Every case writes all four amounts, zeros included, so nothing is left over from the
        // case before.
        linhaCompra("ValorICMS", c.icmsEntrada, kInsumoA);
        linhaCompra("ValorIPI", c.ipiEntrada, kInsumoA);
        conexao().executar(QStringLiteral(
                               "UPDATE TransacaoProduto SET ValorICMS = ?, ValorIPI = ? WHERE TransacaoID = ?"),
                           {c.icmsSaida, c.ipiSaida, qlonglong(kVendaMotor)});
        processar();
        const LinhaApuracaoFCI motor = linhaDe(kMotor);
        EXPECT_NEAR(motor.parcela, c.parcela, 0.005);
        EXPECT_NEAR(motor.valorSaida, c.saida, 0.005);
        // Tighter than the money checks because the table holds four decimals: 82 / 230.40 is
        // 35.5903 %.
        EXPECT_NEAR(motor.percentual, c.percentual, 0.0001);
    }
}

// Both extra documents are dated inside May and belong to unit 99. MesFiscal::linha writes unit 7
// on every line, so it is the unit of the header that keeps them out.
TEST_F(ApuracaoFCI, SomenteOsDocumentosDaUnidadeDoFormulario)
{
    fci->transacao(70, 2, QDate(2024, 5, 12), 99);
    // Ten motors at 500.00: averaged with the fixture's ten at 100.00 they would raise the exit
    // value to 300.00.
    fci->linha(70, kMotor, 10, 500, fci->mes().natureza6102, 5000, QStringLiteral("300"));
    fci->transacao(71, 1, QDate(2024, 5, 12), 99);
    // An imported C at 1,000.00 would turn an input that adds nothing into the largest part of the
    // parcel.
    fci->linha(71, kInsumoC, 1, 1000, fci->mes().natureza1102, 1000, QStringLiteral("100"));
    processar();
    const LinhaApuracaoFCI motor = linhaDe(kMotor);
    EXPECT_DOUBLE_EQ(motor.valorSaida, 100.00);
    EXPECT_DOUBLE_EQ(motor.parcela, 25.00);
    EXPECT_EQ(gfLerComposicaoFCI(kFormularioMaio, motor.apuracao).size(), 3);
}

// A row with a control number has already been answered, so a second run must leave its id, values
// and inputs alone, while rows without a number are dropped and built again.
TEST_F(ApuracaoFCI, ReprocessarGuardaOsNumerosDeControleRecebidos)
{
    processar();
    const QString numero = QStringLiteral("B5A2C3D4-1E2F-4A5B-9C8D-0123456789AB");
    // The id is kept to prove later that the row survived, rather than being deleted and inserted
    // again with the same number.
    const long apuracao = linhaDe(kMotor).apuracao;
    conexao().executar(QStringLiteral("UPDATE FCIApuracao SET FCINumeroControle = ? WHERE FCIApuracaoID = ?"),
                       {numero, qlonglong(apuracao)});
    // A manual row for the pump, which has no bill of materials and so would not be rebuilt by the
    // second run.
    ApuracaoManualFCI manual;
    manual.formulario = kFormularioMaio;
    manual.produto = kBomba;
    manual.simbologia = QStringLiteral("pc");
    manual.valorSaida = 80;
    manual.parcela = 20;
    manual.percentual = 25;
    ASSERT_TRUE(gfInserirApuracaoManualFCI(manual, 1).ok);
    EXPECT_TRUE(gfFCITemNumeroControle(kFormularioMaio));

    // Doubles the sale to 200.00 a motor. A recomputed row would show that figure, so the 100.00
    // below can only be the kept one.
    conexao().executar(QStringLiteral("UPDATE TransacaoProduto SET ValorTotal = 2000 WHERE TransacaoID = ?"),
                       {qlonglong(kVendaMotor)});
    processar();
    const QList<LinhaApuracaoFCI> linhas = gfLerApuracoesFCI(kFormularioMaio);
    ASSERT_EQ(linhas.size(), 1); // the hand-typed row without a number went
    EXPECT_EQ(linhas[0].apuracao, apuracao);
    EXPECT_EQ(linhas[0].numeroControle, numero);
    EXPECT_DOUBLE_EQ(linhas[0].valorSaida, 100.00); // declared as answered
    EXPECT_EQ(gfLerComposicaoFCI(kFormularioMaio, apuracao).size(), 3);
    double percentual = 0;
    QDate verificacao;
    QString hora;
    // The form is given a reception date and time before the lookup. The update has no filter
    // because the fixture holds a single form.
    conexao().executar(QStringLiteral("UPDATE FCIFormulario SET FCIDataRecepcao = '2024-06-05', FCIHoraRecepcao = "
                                      "'10:00:00'"));
    // The three variables are filled by reference; only the returned number is checked here.
    EXPECT_EQ(gfPegarDadosFCI(kMotor, percentual, verificacao, hora), numero);
}

// The bill of materials and the purchases know nothing of variants, so both rows share the same
// inputs and the parcel of 25.00. Only the exit value differs, and with it the percentage.
TEST_F(ApuracaoFCI, CadaVarianteTemSuaComposicaoESuaSaida)
{
    conexao().executar(QStringLiteral("INSERT INTO ProdutoGrade (ProdutoGradeID, ProdutoID, Codigo, Descricao) VALUES "
                                      "(501, 50, 'MT-50-110', '110 V'), (502, 50, 'MT-50-220', '220 V')"));
    // Has to come before the second line is added: it touches every line of the sale and would
    // otherwise turn variant 502 into 501.
    conexao().executar(QStringLiteral("UPDATE TransacaoProduto SET ProdutoGradeID = 501 WHERE TransacaoID = ?"),
                       {qlonglong(kVendaMotor)});
    // Five units for 1,000.00 in the same sale, an exit value of 200.00.
    fci->linha(kVendaMotor, kMotor, 5, 200, fci->mes().natureza6102, 1000, QStringLiteral("300"), {}, 502);
    processar();
    const QList<LinhaApuracaoFCI> linhas = gfLerApuracoesFCI(kFormularioMaio);
    // The checks below go by position, so they also depend on the list coming back with 501 ahead
    // of 502.
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0].codigoGrade, QStringLiteral("MT-50-110"));
    EXPECT_DOUBLE_EQ(linhas[0].valorSaida, 100.00);
    EXPECT_DOUBLE_EQ(linhas[0].percentual, 25.0);
    EXPECT_EQ(linhas[1].codigoGrade, QStringLiteral("MT-50-220"));
    EXPECT_DOUBLE_EQ(linhas[1].valorSaida, 200.00);
    EXPECT_DOUBLE_EQ(linhas[1].parcela, 25.00);
    // 25.00 over 200.00.
    EXPECT_DOUBLE_EQ(linhas[1].percentual, 12.5);
    for (const LinhaApuracaoFCI& l : linhas) EXPECT_EQ(gfLerComposicaoFCI(kFormularioMaio, l.apuracao).size(), 3);
}

// In this mode a sale is enough to earn a row. The pump, four units for 200.00, gets its exit
// value of 50.00 without any inputs.
TEST_F(ApuracaoFCI, ModoDasSaidasIncluiBemSemComposicao)
{
    fci->linha(kVendaMotor, kBomba, 4, 50, fci->mes().natureza6102, 200, QStringLiteral("500"));
    processar(ModoApuracaoFCI::SomenteComSaidas);
    EXPECT_DOUBLE_EQ(linhaDe(kMotor).percentual, 25.0);
    const LinhaApuracaoFCI bomba = linhaDe(kBomba);
    EXPECT_DOUBLE_EQ(bomba.valorSaida, 50.00);
    // With no composition the parcel stays NULL rather than zero: unknown is not the same as no
    // imported content.
    EXPECT_TRUE(valor(QStringLiteral("SELECT FCIParcelaImportada FROM FCIApuracao WHERE ProdutoID = 54")).isNull());
}

TEST_F(ApuracaoFCI, PercentualAnteriorDaUltimaVerificacaoAteAGeracao)
{
    // With no earlier form on file the answer is 0.0, not an error.
    EXPECT_DOUBLE_EQ(mfObterPercParcelaImportadaAnterior(0, kMotor, QDate(2024, 6, 1), kUnidade), 0.0);
    // Only form 3 should win. Form 2 was verified earlier than it, form 4 after the May form was
    // generated on 1 June, and form 5, though the latest before that day, belongs to another unit.
    const struct {
        long formulario;
        const char* verificacao;
        double percentual;
        long unidade;
    } anteriores[] = {{2, "2024-03-20", 30, kUnidade},
                      {3, "2024-04-18", 28, kUnidade},
                      {4, "2024-07-01", 10, kUnidade},
                      {5, "2024-05-30", 70, 99}};
    for (const auto& a : anteriores) {
        // Forms 2 to 5 start in April to July, so their periods don't match their verification
        // dates and can't be what decides the choice.
        fci->formulario(a.formulario, QDate(2024, 2 + int(a.formulario), 1), a.unidade);
        conexao().executar(QStringLiteral("UPDATE FCIFormulario SET FCIDataVerif = ? WHERE FCIFormularioID = ?"),
                           {QString::fromLatin1(a.verificacao), qlonglong(a.formulario)});
        conexao().executar(QStringLiteral(
                               "INSERT INTO FCIApuracao (FCIApuracaoID, FCIFormularioID, ProdutoID, "
                               "FCIPercentualAtual, FCINumeroControle, FCITipoApuracao) VALUES (?, ?, 50, ?, "
                               "'11111111-2222-3333-4444-555555555555', 'A')"),
                           {qlonglong(100 + a.formulario), qlonglong(a.formulario), a.percentual});
    }
    // Processing looks up the earlier percentage and stores it in the motor's new row.
    processar();
    EXPECT_DOUBLE_EQ(linhaDe(kMotor).anterior, 28.0); // the form generated on 1 June
}

TEST_F(ApuracaoFCI, EditorDaLinhaEEntradaManual)
{
    processar();
    const long apuracao = linhaDe(kMotor).apuracao;
    // Parcel over exit value: 50 / 200 = 25 %. A zero on either side gives 0, which also avoids
    // the division by zero.
    EXPECT_DOUBLE_EQ(gfCalcularConteudoImportacao(200, 50), 25.0);
    EXPECT_DOUBLE_EQ(gfCalcularConteudoImportacao(0, 50), 0.0);
    EXPECT_DOUBLE_EQ(gfCalcularConteudoImportacao(200, 0), 0.0);
    // Only the length of 36 is pinned down: one character less or more is refused, while 36
    // letters pass without any hyphens.
    for (int tamanho : {35, 37}) EXPECT_FALSE(gfNumeroControleFCIValido(QString(tamanho, QLatin1Char('A'))));
    EXPECT_TRUE(gfNumeroControleFCIValido(QString(36, QLatin1Char('x'))));
    // The editor takes no percentage and works it out from the two values. A number made of blanks
    // is stored as NULL, so the row doesn't pass for an answered one.
    ASSERT_TRUE(gfAlterarApuracaoFCI(apuracao, 200, 50, QStringLiteral("  "), 1).ok);
    LinhaApuracaoFCI l = linhaDe(kMotor);
    EXPECT_DOUBLE_EQ(l.percentual, 25.0);
    // Saving by hand turns the computed row, type A, into a manual one.
    EXPECT_EQ(l.tipo, QStringLiteral("M"));
    EXPECT_TRUE(valor(QStringLiteral("SELECT FCINumeroControle FROM FCIApuracao WHERE ProdutoID = 50")).isNull());

    conexao().executar(QStringLiteral("INSERT INTO ProdutoGrade (ProdutoGradeID, ProdutoID, Codigo, Descricao) VALUES "
                                      "(541, 54, 'BB-54-A', 'Azul'), (542, 54, 'BB-54-V', 'Verde')"));
    ApuracaoManualFCI m;
    m.formulario = kFormularioMaio;
    m.produto = kBomba;
    m.grade = 541;
    m.simbologia = QStringLiteral("pc");
    m.valorSaida = 80;
    m.parcela = 20;
    // 20 / 80 would be 25, so the 33 read back shows that the insert doesn't compute it.
    m.percentual = 33; // kept as typed
    EXPECT_FALSE(mfVerificarProdutoFormulario(kFormularioMaio, kBomba, 541));
    ASSERT_TRUE(gfInserirApuracaoManualFCI(m, 1).ok);
    EXPECT_TRUE(mfVerificarProdutoFormulario(kFormularioMaio, kBomba, 541));
    // The check is per variant: a row for 541 doesn't block 542 of the same product.
    EXPECT_FALSE(mfVerificarProdutoFormulario(kFormularioMaio, kBomba, 542));
    l = linhaDe(kBomba);
    EXPECT_DOUBLE_EQ(l.percentual, 33.0);
    EXPECT_EQ(l.tipo, QStringLiteral("M"));
    // Typed in lower case and read back in capitals.
    EXPECT_EQ(l.unidade, QStringLiteral("PC"));
    EXPECT_TRUE(gfLerComposicaoFCI(kFormularioMaio, l.apuracao).isEmpty());
    ASSERT_TRUE(gfExcluirApuracaoFCI(apuracao, 1).ok);
    // Counts the whole table: the motor's three inputs go with its row, and the pump's manual row
    // never had any.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FCIComposicao")).toInt(), 0);
}

// Both hand-written rows go to the authority's file as they are stored: nothing below zero is
// stored, and a product the form already has is judged again by the insert itself.
TEST_F(ApuracaoFCI, ValorAbaixoDeZeroOuProdutoRepetidoNaoEGravado)
{
    processar();
    const long apuracao = linhaDe(kMotor).apuracao;
    const auto contar = [&] { return valor(QStringLiteral("SELECT COUNT(*) FROM FCIApuracao")).toInt(); };
    const int antes = contar();
    struct Caso {
        double saida, parcela, percentual;
        const char* campo;
        const char* mensagem;
    };
    // One negative value per case, the other two valid, so the field and message returned can be
    // traced to that value alone.
    const Caso casos[] = {
        {-200, 50, 25, "txtSaidaInter", "O campo \"Valor Total da Saída Interestadual\" não pode ser negativo."},
        {200, -50, 25, "txtParcelaImp", "O campo \"Valor da Parcela Importada do Exterior\" não pode ser negativo."},
        {200, 50, -25, "txtConteudo", "O campo \"Conteúdo de Importação (C.I.)\" não pode ser negativo."},
    };
    for (const Caso& c : casos) {
        ApuracaoManualFCI m;
        m.formulario = kFormularioMaio;
        m.produto = kBomba;
        m.simbologia = QStringLiteral("PC");
        m.valorSaida = c.saida;
        m.parcela = c.parcela;
        m.percentual = c.percentual;
        const comum::Resultado r = gfInserirApuracaoManualFCI(m, 1);
        EXPECT_FALSE(r.ok) << c.campo;
        EXPECT_EQ(r.mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(r.campo, QString::fromLatin1(c.campo));
        EXPECT_EQ(contar(), antes) << c.campo;
        // The third case has no counterpart there: its exit value and parcel are both valid.
        if (c.percentual < 0) continue; // the row editor computes the percentage
        const comum::Resultado e = gfAlterarApuracaoFCI(apuracao, c.saida, c.parcela, QString(), 1);
        EXPECT_FALSE(e.ok) << c.campo;
        EXPECT_EQ(e.campo, QString::fromLatin1(c.campo));
    }
    // A save that slipped through would show here as another value or as type M.
    const LinhaApuracaoFCI motor = linhaDe(kMotor);
    EXPECT_DOUBLE_EQ(motor.valorSaida, 100.0);
    EXPECT_EQ(motor.tipo, QStringLiteral("A"));

    // The motor has its computed row already: a manual one beside it is refused by the writer.
    ApuracaoManualFCI repetido;
    // No variant is set, as in the motor's computed row, so both stand for the same product in the
    // same form.
    repetido.formulario = kFormularioMaio;
    repetido.produto = kMotor;
    repetido.simbologia = QStringLiteral("UN");
    repetido.valorSaida = 100;
    const comum::Resultado r = gfInserirApuracaoManualFCI(repetido, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, ksProdutoJaNoFormularioFCI);
    EXPECT_EQ(contar(), antes);
    // A refusal must also close any transaction the writer opened, or the next save on this
    // connection would run inside it.
    EXPECT_FALSE(conexao().emTransacao());
}

} // namespace

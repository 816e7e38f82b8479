// The contract and its preview: the due-date rules, the split and the proportional month as
// tables, then the saves as the first tab sends them, and the delete the database refuses.
#include "common/execucao.h"
#include "contracts/parcelas_contrato.h"
#include "contracts/tests/contratos_teste.h"

#include <QFile>
#include <functional>

namespace contratos {
namespace {

using namespace teste;

// Turns a schedule into one line such as "31/01/2024=333.33 29/02/2024=333.33", so that a failed
// case shows dates and values together. An empty schedule gives an empty text, which is how the
// cases below express "no installments".
QString datas(const QList<ParcelaPrevista>& l)
{
    QStringList r;
    for (const ParcelaPrevista& p : l)
        r << p.vencimento.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char('=') + QString::number(p.valor, 'f', 2);
    return r.join(QLatin1Char(' '));
}

TEST(ParcelasPrevistas, VencimentosEDivisaoDoTotal)
{
    // Each installment is the total divided and cut to cents, and the last one takes what is left:
    // 1000 in 3 gives 333.33 twice and then 333.34. By month, the day follows the previous date,
    // so 31/01 becomes 29/02 and then stays at 29. With the running-days flag the step is 30 days,
    // so 31/01 leads to 01/03 and 31/03. A zero total or a zero count gives no installments.
    const struct {
        double total;
        int quantidade;
        QDate primeira;
        bool corrido;
        const char* esperado;
    } casos[] = {
        {1000, 3, {2024, 1, 31}, false, "31/01/2024=333.33 29/02/2024=333.33 29/03/2024=333.34"},
        {100, 4, {2024, 1, 31}, false, "31/01/2024=25.00 29/02/2024=25.00 29/03/2024=25.00 29/04/2024=25.00"},
        {100, 3, {2024, 1, 31}, true, "31/01/2024=33.33 01/03/2024=33.33 31/03/2024=33.34"},
        {90, 2, {2023, 12, 31}, false, "31/12/2023=45.00 31/01/2024=45.00"}, // a year's turn keeps the day
        {0, 3, {2024, 1, 31}, false, ""},
        {500, 0, {2024, 1, 31}, false, ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(datas(dividirTotal(c.total, c.quantidade, c.primeira, c.corrido)), c.esperado)
            << c.total << " em " << c.quantidade;
    // The second argument is the proportional month and goes onto the first installment alone, 300
    // + 130 = 430. When the monthly value is zero the proportional part by itself creates nothing.
    EXPECT_EQ(datas(parcelasMensais(300, 130, 3, {2024, 3, 31}, false)),
              "31/03/2024=430.00 30/04/2024=300.00 30/05/2024=300.00");
    EXPECT_EQ(datas(parcelasMensais(0, 130, 3, {2024, 3, 31}, false)), "");
}

TEST(ParcelasPrevistas, ValorProporcionalDoPrimeiroMes)
{
    // The value is divided by 30 and multiplied by the days from the installation to the end of
    // the first month, which for a start on 01/03 is 02/04. An installation on 12/04 lies ten days
    // past it, so 300 / 30 x -10 = -100: the result is not held at zero. With the rounding flag
    // the result goes to the nearest whole unit.
    const struct {
        double valor;
        QDate inicio, instalacao;
        bool arredondar;
        double esperado;
    } casos[] = {
        {300, {2024, 3, 1}, {2024, 3, 20}, false, 130},   // until 02/04: 13 days
        {300, {2024, 3, 1}, {2024, 3, 1}, false, 300},    // 32 days count as 30
        {0.93, {2024, 3, 1}, {2024, 3, 20}, false, 0.40}, // 0,403
        {0.93, {2024, 3, 1}, {2024, 3, 20}, true, 0},     // cents dropped: below a half is nothing
        {100, {2024, 3, 1}, {2024, 3, 25}, true, 27},     // 26,67 as whole units
        {300, {2024, 3, 1}, {2024, 4, 12}, false, -100},  // installed after the first month
        {300, {2024, 3, 1}, {}, false, 0},                // no installation date
    };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(mfCalculaValorProporcional(c.valor, c.inicio, c.instalacao, c.arredondar), c.esperado)
            << c.valor << " instalado em " << c.instalacao.toString().toStdString();
}

class Contratos : public TesteContratos {};

TEST_F(Contratos, DocumentoDoContratoSomenteArquivoDeDocumento)
{
    // The second column says whether the file is created on disk. "ausente.doc" has an accepted
    // extension and is still refused because it does not exist. The extension is compared without
    // regard to case, as "comodato.DOCX" shows.
    const struct {
        const char* nome;
        bool criar;
        bool permitido;
    } casos[] = {
        {"Contrato São Paulo.doc", true, true}, {"comodato.DOCX", true, true},  {"anexo.odt", true, true},
        {"proposta.pdf", true, true},           {"termo.rtf", true, true},      {"instalar.sh", true, false},
        {"abrir.desktop", true, false},         {"planilha.xlsm", true, false}, {"ausente.doc", false, false},
    };
    for (const auto& c : casos) {
        const QString caminho = base().pasta() + QLatin1Char('/') + QString::fromUtf8(c.nome);
        if (c.criar) {
            // The file is left empty, so the answer rests on its name and its existence. The inner
            // block closes it before the check.
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        EXPECT_EQ(documentoPermitido(caminho), c.permitido) << c.nome;
    }
    EXPECT_FALSE(documentoPermitido(base().pasta())) << "a folder";
    EXPECT_FALSE(documentoPermitido(QStringLiteral("  ")));
}

TEST_F(Contratos, InsercaoGravaOCabecalhoEAPreviaNumaTransacao)
{
    configurar(kGrupoAtividades);
    Contrato c = contrato();
    EXPECT_EQ(c.finalVigencia, QDate(2024, 3, 30)); // 30 days from 01/03/2024
    // Recording starts once the configuration row is in place, so the list below holds just the
    // statements of this save.
    auto& passos = gravarPassos().passos;
    const comum::Resultado r = msInserir(c, kGrupoAtividades, 1);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(r.mensagem, "Gravação efetuada com êxito.");
    // The header goes first because the installments refer to its id. Header, cleared preview and
    // new installments are committed together.
    EXPECT_EQ(resumirPassos(passos).join(" | ").toStdString(),
              "BEGIN | INSERT INTO Contrato | DELETE FROM PreviaContratoParcela | INSERT INTO PreviaContratoParcela | "
              "INSERT INTO PreviaContratoParcela | INSERT INTO PreviaContratoParcela | COMMIT");
    EXPECT_EQ(c.id, 1);
    // The first 7 is the unit and the second the situation, which is read back below as "Em
    // Andamento". Clausulas holds a full stop although the contract was filled without clauses.
    EXPECT_EQ(texto("SELECT UnidadeOperacionalID || '|' || SituacaoID || '|' || ModeloContrato || '|' || "
                    "DataFinalVigencia || '|' || ValorContrato || '|' || Descricao || '|' || Clausulas FROM Contrato"),
              "7|7|0|2024-03-30|1000.0|Atendimento em Goiânia|.");
    QStringList previa;
    for (const ParcelaContrato& p : listarParcelasContrato(c.id))
        previa << QStringLiteral("%1 %2 %3").arg(p.numero).arg(p.vencimento.toString(Qt::ISODate)).arg(p.valor);
    EXPECT_EQ(previa.join(", "), "1 2024-01-31 333.33, 2 2024-02-29 333.33, 3 2024-03-29 333.34");
    EXPECT_DOUBLE_EQ(somarParcelasContrato(c.id), 1000);

    const std::optional<Contrato> lido = carregarContrato(c.id, 7);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->nomeCliente, "Cliente de São Paulo");
    EXPECT_EQ(lido->nomeVendedor, "Vendedor Antônio");
    EXPECT_EQ(lido->textoSituacao, "Em Andamento");
    EXPECT_EQ(lido->periodicidade, "Mensal");
    EXPECT_EQ(lido->clausulas, ""); // the stored full stop reads back empty
    // The unit is part of the search, so the right number under the wrong unit gives the same
    // empty result as a contract that does not exist.
    EXPECT_FALSE(carregarContrato(c.id, -2)) << "another unit's contract is not found";
    EXPECT_EQ(contratoInexistente(15), "O Contrato número 15 não existe no Banco de Dados.");
}

TEST_F(Contratos, AlteracaoSemFimDeVigenciaEFalhaNoMeioNaoDeixaNada)
{
    configurar(kGrupoAtividades);
    Contrato c = contrato();
    ASSERT_TRUE(msInserir(c, kGrupoAtividades, 1).ok);
    // An open-ended contract must store NULL as its end of term, not the date left over from the
    // insert.
    c.indeterminado = true;
    c.finalVigencia = {};
    c.valor = 100;
    // With running days the dates are 30 days apart: 31/01, 01/03 and 31/03. The old monthly dates
    // must be gone, since an update rebuilds the whole preview.
    c.corrido = true;
    ASSERT_TRUE(msAlterar(c, kGrupoAtividades, 1).ok);
    EXPECT_TRUE(valor("SELECT DataFinalVigencia FROM Contrato").isNull());
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(DataVencimento || '=' || ValorParcela, ' ') FROM (SELECT * FROM "
                    "PreviaContratoParcela ORDER BY DataVencimento)"),
              "2024-01-31=33.33 2024-03-01=33.33 2024-03-31=33.34");

    // The third installment fails: the header and the old preview stay as they were.
    c.valor = 999;
    auto& gravada = gravarPassos();
    int inseridas = 0;
    // The counter goes up only for preview inserts, because && stops at the prefix test for other
    // statements. On the third one the hook arms the failure, so by then the header has been
    // updated, the old preview deleted and two new installments written.
    gravada.antes = [&](const QString& s, db::Conexao&) {
        if (s.startsWith(QLatin1String("INSERT INTO PreviaContratoParcela")) && ++inseridas == 3)
            gravada.falharEm = QStringLiteral("INSERT INTO PreviaContratoParcela");
    };
    // The box appears during the save, so the answer has to be queued before the call.
    roteiro().esperarQualquerMensagem(); // the write routine's error box
    const comum::Resultado r = msAlterar(c, kGrupoAtividades, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, "Erro na gravação do registro.");
    // The value is the 100 of the earlier successful save and not 999, and the installments still
    // add up to 100. The rollback therefore undid the header's update and the preview's delete as
    // well.
    EXPECT_DOUBLE_EQ(real("SELECT ValorContrato FROM Contrato"), 100);
    EXPECT_DOUBLE_EQ(somarParcelasContrato(c.id), 100);
}

// A value, an advance or a count below zero is refused by both saves, naming its field, and
// neither the header nor the preview changes.
TEST_F(Contratos, InsercaoEAlteracaoRecusamValoresNegativos)
{
    configurar(kGrupoAtividades);
    Contrato gravado = contrato();
    ASSERT_TRUE(msInserir(gravado, kGrupoAtividades, 1).ok);
    // Each case spoils one field through its function and leaves the others valid, so the message
    // can name that field only. The label is compared letter for letter with the message's text.
    // The advance of -0.01 shows that the limit is zero itself, with no tolerance of a cent.
    const struct {
        const char* rotulo;
        const char* campo;
        std::function<void(Contrato&)> negativo;
    } casos[] = {
        {"Qtde. de Parcelas", "txtParcelas", [](Contrato& c) { c.parcelas = -3; }},
        {"Valor do Contratro", "txtValorContrato", [](Contrato& c) { c.valor = -1000; }},
        {"Adiantamento", "txtAdiantamento", [](Contrato& c) { c.adiantamento = -0.01; }},
    };
    for (const auto& caso : casos) {
        const QString esperado =
            QStringLiteral("O campo \"%1\" não pode ser negativo.").arg(QString::fromUtf8(caso.rotulo));
        // A fresh contract is made in every round, so one case's negative value does not reach the
        // next.
        Contrato novo = contrato();
        caso.negativo(novo);
        comum::Resultado r = msInserir(novo, kGrupoAtividades, 1);
        EXPECT_FALSE(r.ok) << caso.rotulo;
        EXPECT_EQ(r.mensagem, esperado) << caso.rotulo;
        EXPECT_EQ(r.campo, caso.campo) << caso.rotulo;
        EXPECT_EQ(numero("SELECT COUNT(*) FROM Contrato"), 1) << caso.rotulo;

        // The copy keeps the id of the stored contract, so the update is aimed at a row that
        // exists and the refusal is due to the value alone.
        Contrato alterado = gravado;
        caso.negativo(alterado);
        r = msAlterar(alterado, kGrupoAtividades, 1);
        EXPECT_FALSE(r.ok) << caso.rotulo;
        EXPECT_EQ(r.mensagem, esperado) << caso.rotulo;
        // The header keeps 3 installments, 1000 and a zero advance, and the preview keeps its
        // rows. The check therefore has to come before the preview is rebuilt, or be rolled back
        // with it.
        EXPECT_EQ(texto("SELECT QuantidadeParcelas || '|' || ValorContrato || '|' || Adiantamento FROM Contrato"),
                  "3|1000.0|0.0")
            << caso.rotulo;
        EXPECT_DOUBLE_EQ(somarParcelasContrato(gravado.id), 1000) << caso.rotulo;
        EXPECT_EQ(numero("SELECT COUNT(*) FROM PreviaContratoParcela"), 3) << caso.rotulo;
    }
}

TEST_F(Contratos, ExclusaoRecusadaPeloBancoMantemAPrevia)
{
    configurar(kGrupoObjetos);
    Contrato c = contrato();
    // Saving under the activities group makes the preview come from the contract's value, which
    // gives three installments without any object.
    ASSERT_TRUE(msInserir(c, kGrupoAtividades, 1).ok);
    // The object goes in by plain SQL, because gravarObjeto would rebuild the preview and spoil
    // the count of 3 checked below.
    sql("INSERT INTO ContratoObjeto (ContratoObjetoID, ContratoID, TipoObjetoID, ServicoID, ValorTotal) VALUES "
        "(1, ?, 1, ?, 50)",
        {qlonglong(c.id), qlonglong(servico)});
    roteiro().esperarQualquerMensagem(); // the write routine's error box for the refused delete
    const comum::Resultado r = msExcluir(c.id, 1);
    EXPECT_FALSE(r.ok);
    // Deleting a contract also deletes its preview. When the object's reference makes the database
    // refuse the contract, the installments must still be there.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM PreviaContratoParcela"), 3);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Contrato"), 1);

    // With the referring row gone the same call succeeds and takes the preview with it.
    sql("DELETE FROM ContratoObjeto");
    ASSERT_TRUE(msExcluir(c.id, 1).ok);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM PreviaContratoParcela"), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Contrato"), 0);
}

} // namespace
} // namespace contratos

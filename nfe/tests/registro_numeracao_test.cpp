// The settings store read, the next NF-e number, the invoice-row readers, the
// answer-cut positions, the unit's time zone, the call log and the recipient's
// state-registration indicator.
#include "nfe/ind_ie_dest.h"
#include "nfe/numeracao.h"
#include "nfe/registro_nfe.h"
#include "nfe/tests/apoio_nfe.h"

#include "common/globais.h"
#include "common/relogio.h"
#include "platform/arquivos/texto_ansi.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teste/janela_principal.h"
#include "schema/fixture/basedados_teste.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

namespace {

using nfe::teste::AmbienteNFe;
using nfe::teste::CenarioNFe;

// Checks the small readers around invoice generation, from the settings store to the recipient's
// indicator, through their return values and the files they touch. Most tests store rows or
// settings first, call one reader and compare its result, often with starting values chosen to
// show whether the function wrote to them. The invoice tests get their rows from nota, which
// creates a transaction and one invoice for it. The settings tests use gravarRegistro or write the
// JSON file directly.
class RegistroNumeracao : public nfe::teste::TesteNFe {
protected:
    // Gives direct access to the file behind gfLerRegistro, for states such as a missing file or a
    // number in place of text.
    QString arquivoRegistro() const
    {
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Telvarin/registro.json");
    }
    // An invoice row of model 55 in series 1 (SerieNF 20) for a new transaction.
    long nota(const QString& numero, long tipo = 1, long unidade = 7, long serieNF = 20)
    {
        nfe::teste::Cabecalho c;
        c.pessoa = -1;
        // The counter gives each call a new code, "5.102.1", then "5.102.2", so repeated calls in
        // one test do not create the same natureza twice.
        c.natureza = cenario->natureza(QStringLiteral("5.102.%1").arg(++naturezas), QStringLiteral("VENDA"));
        c.bairro = cenario->bairroGoiania();
        c.tipoTransacao = tipo;
        c.colunas = {{QStringLiteral("UnidadeOperacionalID"), qlonglong(unidade)}, {QStringLiteral("SerieNFID"), qlonglong(serieNF)}};
        const long t = cenario->transacao(c);
        CenarioNFe::inserir(QStringLiteral("NotaFiscal"), QStringLiteral("NotaFiscalID"),
                            {{QStringLiteral("TransacaoID"), qlonglong(t)}, {QStringLiteral("NumeroNota"), numero}, {QStringLiteral("UnidadeOperacionalID"), qlonglong(unidade)}});
        // Returns the transaction's id and not the invoice's, because the readers under test look
        // the invoice up by transaction.
        return t;
    }
    int naturezas = 0;
};

TEST_F(RegistroNumeracao, RegistroLeTextoSemDiferencaDeMaiusculas)
{
    EXPECT_EQ(gfLerRegistro(HKEY_CURRENT_USER, QStringLiteral("nfe"), QStringLiteral("tipoDanfe")), QStringLiteral("1"));
    EXPECT_EQ(gfLerRegistro(HKEY_CURRENT_USER, QStringLiteral("NFE"), QStringLiteral("idSerie")), QStringLiteral("20"));
    EXPECT_EQ(gfLerRegistro(HKEY_CURRENT_USER, QStringLiteral("nfe"), QStringLiteral("Ausente")), QString());
    // A missing subkey reads as empty, the same as a missing value.
    EXPECT_EQ(gfLerRegistro(HKEY_CURRENT_USER, QStringLiteral("nfe\\eMail"), QStringLiteral("PadraoEnvio")), QString());
    ambiente->gravarRegistro(QStringLiteral("Vazio"), QString());
    EXPECT_EQ(gfLerRegistro(HKEY_CURRENT_USER, QStringLiteral("nfe"), QStringLiteral("Vazio")), QString());
    // Reading stops at the embedded null character, so "def" is dropped.
    ambiente->gravarRegistro(QStringLiteral("ComNulo"), QStringLiteral("abc") + QChar(0) + QStringLiteral("def"));
    EXPECT_EQ(gfLerRegistro(HKEY_CURRENT_USER, QStringLiteral("nfe"), QStringLiteral("ComNulo")), QStringLiteral("abc"));
}

TEST_F(RegistroNumeracao, RegistroNaoCriaNadaENaoLeValorQueNaoETexto)
{
    // Starts with no file at all, to show that reading neither fails nor creates one.
    QFile::remove(arquivoRegistro());
    EXPECT_EQ(gfLerRegistro(HKEY_CURRENT_USER, QStringLiteral("nfe"), QStringLiteral("Ambiente")), QString());
    EXPECT_FALSE(QFile::exists(arquivoRegistro()));
    // A number stored where text belongs reads as nothing.
    QFile f(arquivoRegistro());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"nfe": {"Ambiente": 2, "VerProc": "3.10"}})");
    f.close();
    EXPECT_EQ(gfLerRegistro(HKEY_CURRENT_USER, QStringLiteral("nfe"), QStringLiteral("Ambiente")), QString());
    EXPECT_EQ(gfLerRegistro(HKEY_CURRENT_USER, QStringLiteral("nfe"), QStringLiteral("VerProc")), QStringLiteral("3.10"));
    // The same value was just read under HKEY_CURRENT_USER, so the empty result comes from the
    // root key 0.
    EXPECT_EQ(gfLerRegistro(0, QStringLiteral("nfe"), QStringLiteral("VerProc")), QString());
}

TEST_F(RegistroNumeracao, ProximoNumeroContaTodosOsTiposComoNumeroPorSerieEUnidade)
{
    // Without a series there is no number to propose, and the result is empty instead of 1.
    EXPECT_EQ(gfObterProximoNumeroNFe(QString()), QString());
    EXPECT_EQ(gfObterProximoNumeroNFe(QStringLiteral("1")), QStringLiteral("000000001"));
    // Numbers 1 to 41 belong to the series being asked about. The 57 and 90 below are higher but
    // lie in another unit and another series, so the next number is 42 and not 58 or 91.
    for (int n = 1; n <= 41; ++n) nota(QString::number(n).rightJustified(6, QLatin1Char('0')));
    nota(QStringLiteral("000057"), 1, -2);    // another operating unit
    nota(QStringLiteral("000090"), 1, 7, 23); // series 2
    EXPECT_EQ(gfObterProximoNumeroNFe(QStringLiteral("1")), QStringLiteral("000000042"));
    // A sale return issues an NF-e of the same series too.
    nota(QStringLiteral("000045"), 8);
    // The type 8 transaction counts too: 45 is now the highest, so 46 follows, and the gap from 42
    // to 44 is not filled.
    EXPECT_EQ(gfObterProximoNumeroNFe(QStringLiteral("1")), QStringLiteral("000000046"));
    // Past 999999 the text order would put 1000000 first.
    nota(QStringLiteral("999999"));
    nota(QStringLiteral("1000000"));
    // Compared as numbers, 1000000 is the highest, so the next is 1000001, padded to nine digits.
    EXPECT_EQ(gfObterProximoNumeroNFe(QStringLiteral("1")), QStringLiteral("001000001"));
    EXPECT_THROW(gfObterProximoNumeroNFe(QStringLiteral("A")), std::exception);
}

TEST_F(RegistroNumeracao, LeitoresDaNotaFiscal)
{
    const long t = nota(QStringLiteral("000123"));
    CenarioNFe::executar(QStringLiteral("UPDATE NotaFiscal SET ChaveNFe = ?, SituacaoID = 19, DataAutorizacao = ?, DataEntradaSaida = ? WHERE TransacaoID = ?"),
                         {QStringLiteral("3524"), QDateTime(QDate(2024, 3, 15), QTime(14, 5, 9)), QDate(2024, 3, 16), qlonglong(t)});
    EXPECT_EQ(gfObterChaveNFe(t), QStringLiteral("3524"));
    EXPECT_EQ(gfObterChaveNFe(999), QString());
    EXPECT_EQ(gfObterDadoNotaFiscal(t, QStringLiteral("NumeroNota")), QStringLiteral("000123"));
    // Results are text whatever the column's type: the status 19 comes back as "19".
    EXPECT_EQ(gfObterDadoNotaFiscal(t, QStringLiteral("SituacaoID")), QStringLiteral("19"));
    // The row exists but the column is empty, which gives empty text; a missing row gives "0"
    // further down. Callers can tell the two apart.
    EXPECT_EQ(gfObterDadoNotaFiscal(t, QStringLiteral("Protocolo")), QString());
    // The time is shown when the value has one; the exit date below, stored without a time, comes
    // back as the date alone.
    EXPECT_EQ(gfObterDadoNotaFiscal(t, QStringLiteral("DataAutorizacao")), QStringLiteral("15/03/2024 14:05:09"));
    EXPECT_EQ(gfObterDadoNotaFiscal(t, QStringLiteral("DataEntradaSaida")), QStringLiteral("16/03/2024"));
    EXPECT_EQ(gfObterDadoNotaFiscal(999, QStringLiteral("NumeroNota")), QStringLiteral("0"));
    // Text that is not a column name makes the reader throw instead of returning a value.
    EXPECT_THROW(gfObterDadoNotaFiscal(t, QStringLiteral("NumeroNota; DROP TABLE NotaFiscal")), std::exception);
}

TEST_F(RegistroNumeracao, FormatoDoRetornoPeloEstadoDaUnidade)
{
    // RetProtQtDig is left NULL on purpose and must come back as 0.
    CenarioNFe::executar(QStringLiteral("UPDATE Estado SET RetDataSefaz = 10, RetDataQtDig = 8, RetHoraSefaz = 19, "
                                        "RetHoraQtDig = 6, RetProtSefaz = 30, RetProtQtDig = NULL WHERE EstadoID = 1"));
    // Starts at -1 so that the 0 expected in the last place must have been written by the
    // function.
    int v[6] = {-1, -1, -1, -1, -1, -1};
    gfObterFormatoRetornoSefaz(v[0], v[1], v[2], v[3], v[4], v[5]);
    EXPECT_EQ(QList<int>(v, v + 6), (QList<int>{10, 8, 19, 6, 30, 0}));
    // A unit without a commercial address leaves the caller's values.
    janela.unidade = -5;
    int w[6] = {1, 2, 3, 4, 5, 6};
    gfObterFormatoRetornoSefaz(w[0], w[1], w[2], w[3], w[4], w[5]);
    EXPECT_EQ(QList<int>(w, w + 6), (QList<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(RegistroNumeracao, HorarioDeVeraoSoEntreAsDuasDatas)
{
    CenarioNFe::executar(QStringLiteral("UPDATE ConfiguracaoNFe SET DataHorVeraoI = ?, DataHorVeraoF = ? WHERE UnidadeOperacionalID = 7"),
                         {QDate(2023, 10, 15), QDate(2024, 2, 16)});
    struct Caso {
        QDate dia;
        const char* legenda;
        const char* designador;
    };
    // Both limits are outside the period: 15 October and 16 February are still normal time, while
    // 16 October and 15 February, one day inside, are daylight saving time.
    const Caso casos[] = {{QDate(2023, 10, 15), "Horário Normal [-03:00]", "-03:00"},
                          {QDate(2023, 10, 16), "Horário de Verão [-02:00]", "-02:00"},
                          {QDate(2024, 2, 15), "Horário de Verão [-02:00]", "-02:00"},
                          {QDate(2024, 2, 16), "Horário Normal [-03:00]", "-03:00"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.designador);
        // The function takes the day from the program's clock, so the clock is set before each
        // call.
        gfDefinirRelogio(QDateTime(c.dia, QTime(12, 0)));
        QString legenda, designador;
        ASSERT_TRUE(gfLerHorarioUnidade(legenda, designador));
        EXPECT_EQ(legenda, QString::fromUtf8(c.legenda));
        EXPECT_EQ(designador, QLatin1String(c.designador));
    }
    CenarioNFe::executar(QStringLiteral("DELETE FROM ConfiguracaoNFe"));
    // Without a settings row the function returns false, and legenda must keep this text.
    QString legenda = QStringLiteral("antes"), designador = QStringLiteral("antes");
    EXPECT_FALSE(gfLerHorarioUnidade(legenda, designador));
    EXPECT_EQ(legenda, QStringLiteral("antes"));
}

TEST_F(RegistroNumeracao, LogGuardaSoAUltimaChamadaEmAnsi)
{
    // This entry must be gone afterwards, since the comparison below covers the whole file.
    gfGravarLogNFe(QStringLiteral("Cancelamento"), QStringLiteral("nfe.NfeCancelamentoEvento"), QStringLiteral("primeira"));
    gfGravarLogNFe(QStringLiteral("Carta de Correção"), QStringLiteral("nfe.GeraCCe"), QStringLiteral("Rejeição: São Paulo\r\n2ª linha"));
    QFile f(ambiente->pasta(QStringLiteral("LogNFe.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compared as ANSI bytes because the accents differ from UTF-8. The line break inside the
    // answer is kept, so its second line appears without a label.
    EXPECT_EQ(f.readAll(), arquivos::paraAnsi(QStringLiteral("Data   : 15/03/2024\r\nMódulo : Carta de Correção\r\n"
                                                             "Função : nfe.GeraCCe\r\nRetorno: Rejeição: São Paulo\r\n2ª linha\r\n")));
}

TEST_F(RegistroNumeracao, IndicadorDaInscricaoDoDestinatario)
{
    struct Caso {
        int tipo;
        const char* ie;
        const char* uf;
        int esperado;
        bool fisica;
    };
    // For type 2 the registration decides: empty gives 9, "Isento" or "ISENTA" gives 2, and a
    // number gives 1. For type 1 the result is 9 in these states even when a registration is
    // filled in, as in the GO case.
    const Caso casos[] = {
        {2, "Isento", "SP", 2, false},
        {2, "", "SP", 9, false},
        {2, "ISENTA", "GO", 2, false},
        {2, "110.042.490.114", "SP", 1, false},
        {1, "", "sp", 9, true},
        {1, "12.345.678-9", "GO", 9, true},
        {1, "", "mg", 9, true},
        {1, "", "PR", 9, true},
        {1, "", "BA", 9, true},
        {1, "", "am", 9, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ie);
        const long p = cenario->pessoa({QStringLiteral("Cliente"), c.tipo, QStringLiteral("1"), QString::fromUtf8(c.ie)});
        // Starts as the opposite of the expected value, so the check fails if the function leaves
        // it untouched.
        bool fisica = !c.fisica;
        EXPECT_EQ(gfObterIndIEDest(p, QLatin1String(c.uf), fisica), c.esperado);
        EXPECT_EQ(fisica, c.fisica);
    }
    // An unknown person gives 9 and resets the flag; starting from true shows that false was
    // written.
    bool fisica = true;
    EXPECT_EQ(gfObterIndIEDest(123456, QStringLiteral("SP"), fisica), 9);
    EXPECT_FALSE(fisica);
}

} // namespace

// RPS numbering and issue, and the São Paulo service-invoice batch in RPS and in
// transaction mode: golden files field by field, the numbers stored only on
// confirmation, compared as numbers, and never handed out twice.
#include "fiscal/lote_nfse.h"
#include "fiscal/rps.h"
#include "fiscal/tests/mes_fiscal_teste.h"

#include "platform/arquivos/texto_ansi.h"
#include "schema/fixture/basedados_teste.h"
#include "schema/fixture/consulta_teste.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace fiscal;
using namespace fiscal::teste;

class RpsLote : public schema::teste::TesteComBaseDados {
protected:
    void SetUp() override
    {
        TesteComBaseDados::SetUp();
        mes = std::make_unique<MesFiscal>(conexao());
        mes->preparar();
        mes->prepararServicos();
    }
    static FiltroLote maio(ModoLote m) { return {m, false, kUnidade, QDate(2024, 5, 1), QDate(2024, 5, 31)}; }
    QString texto(const QString& sql, const QVariantList& p = {}) { return schema::teste::texto(conexao(), sql, p); }
    long numero(const QString& sql, const QVariantList& p = {}) { return schema::teste::numero(conexao(), sql, p); }
    static QByteArray gabarito(const char* nome)
    {
        QFile f(QStringLiteral(TV_GABARITOS_FISCAL "/") + QLatin1String(nome));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
        return f.readAll();
    }
    std::unique_ptr<MesFiscal> mes;
};

TEST_F(RpsLote, NumeracaoPorUnidadeESequencia)
{
    EXPECT_EQ(gfProximoRPS(kUnidade, 1), 1);
    ASSERT_TRUE(gfEmitirRPS({kServico1, kServico2}, TipoRPS::RPS, 1, kUnidade, 1).ok);
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(TransacaoID || ':' || NumeroRPS || ':' || TipoRPS) FROM RPS"),
              QStringLiteral("11:1:1,12:2:1"));
    EXPECT_EQ(gfProximoRPS(kUnidade, 1), 3);
    EXPECT_EQ(gfProximoRPS(kUnidade, 2), 1); // conjugated invoices count apart
    EXPECT_EQ(gfProximoRPS(-2, 1), 1);       // and so does each unit
    // A receipt of the counter shares the sequence it is issued in.
    mes->sql(QStringLiteral("INSERT INTO RPS (RPSID, NumeroRPS, TransacaoID, TipoRPS, UnidadeOperacionalID) "
                            "VALUES (90, 3, 13, 3, 7)"));
    EXPECT_EQ(gfProximoRPS(kUnidade, 1), 4);
    // Issued ones leave the list of those to issue and come first, by number, in the other.
    EXPECT_TRUE(gfListarRPS(kUnidade, false, false, QDate(2024, 5, 1), QDate(2024, 5, 31)).isEmpty());
    const QList<LinhaRPS> emitidos = gfListarRPS(kUnidade, true, false, QDate(2024, 5, 1), QDate(2024, 5, 31));
    ASSERT_EQ(emitidos.size(), 2);
    EXPECT_EQ(emitidos[0].numeroRPS, 2);
    EXPECT_EQ(emitidos[1].nome, QStringLiteral("Clínica Santa Cecília Ltda"));
}

TEST_F(RpsLote, EmissaoRecusadaNaoDeixaNada)
{
    ASSERT_TRUE(gfEmitirRPS({kServico1}, TipoRPS::RPS, 1, kUnidade, 1).ok);
    // A number already handed out (another workstation's issue, or typed over).
    const comum::Resultado r = gfEmitirRPS({kServico2}, TipoRPS::RPS, 1, kUnidade, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, QStringLiteral("O número do RPS deve ser maior ou igual a 2."));
    // A group that may not write: the refusal, then the failure, and no row.
    roteiro().esperarMensagem(QStringLiteral("Gravação de Registros não permitida para este Grupo de Usuários"));
    const comum::Resultado negado = gfEmitirRPS({kServico2}, TipoRPS::RPS, 2, kUnidade, 0);
    EXPECT_FALSE(negado.ok);
    EXPECT_EQ(negado.mensagem, QStringLiteral("Erro na gravação do registro."));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM RPS"), 1);
    // A transaction that already has its RPS is not given a second one.
    ASSERT_TRUE(gfEmitirRPS({kServico1, kServico2}, TipoRPS::RPS, 2, kUnidade, 1).ok);
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(TransacaoID || ':' || NumeroRPS) FROM RPS"), QStringLiteral("11:1,12:2"));
}

TEST_F(RpsLote, LoteDeRPSReproduzOGabaritoENumeraSoNaConfirmacao)
{
    ASSERT_TRUE(gfEmitirRPS({kServico1, kServico2}, TipoRPS::RPS, 1, kUnidade, 1).ok);
    const long primeiro = gfProximaNotaServico(kUnidade);
    EXPECT_EQ(primeiro, 128); // past the unit's electronic invoices
    const LoteNFSe lote = gfMontarLote(maio(ModoLote::RPS), {kServico1, kServico2, kServicoOutraUnidade}, primeiro);
    EXPECT_EQ(lote.nomeArquivo, QStringLiteral("RPS0105A3105.txt"));
    EXPECT_EQ(lote.recusados, QList<long>{kServicoOutraUnidade});
    QTemporaryDir pasta;
    ASSERT_TRUE(gfGravarLote(lote, pasta.path()).ok);
    QFile f(QDir(pasta.path()).filePath(lote.nomeArquivo));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(bytes, gabarito("RPS0105A3105.txt"));
    const QStringList l = arquivos::deAnsi(bytes).split(QStringLiteral("\r\n"));
    ASSERT_EQ(l.size(), 5);
    EXPECT_EQ(l[0].size(), 28);
    EXPECT_EQ(l[1].size(), 998);
    EXPECT_EQ(l[3].size(), 38);
    const struct {
        int linha, posicao, largura;
        const char* esperado;
    } campos[] = {{0, 5, 8, "12345678"},
                  {1, 2, 5, "RPS  "},
                  {1, 12, 12, "000000000001"},
                  {1, 33, 15, "000000000020750"},
                  {1, 63, 10, "0749802502"},
                  {1, 73, 15, "211444777000161"},
                  {1, 96, 12, "            "},
                  {1, 183, 3, "Rua"},
                  {1, 356, 10, "SP01042001"},
                  {1, 441, 6, "000101"},
                  {2, 72, 1, "1"},
                  {3, 2, 7, "0000002"},
                  {3, 9, 15, "000000000030750"},
                  {3, 24, 15, "000000000000000"}};
    for (const auto& c : campos)
        EXPECT_EQ(l[c.linha].mid(c.posicao - 1, c.largura), QString::fromUtf8(c.esperado))
            << c.linha << "@" << c.posicao;
    EXPECT_TRUE(l[1].contains(QStringLiteral("|Contrato 15/2024|Visita mensal ")));

    // Answering No stores nothing: the numbers are written only on confirmation.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM RPS WHERE NumeroNota IS NOT NULL"), 0);
    ASSERT_TRUE(gfConfirmarNumeracaoLote(lote, ModoLote::RPS, kUnidade, 1).ok);
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(NumeroRPS || ':' || NumeroNota) FROM RPS"), QStringLiteral("1:128,2:129"));
    // Exported again, an RPS keeps the number it received.
    const LoteNFSe outra = gfMontarLote(maio(ModoLote::RPS), {kServico1}, gfProximaNotaServico(kUnidade));
    EXPECT_TRUE(outra.numeros.isEmpty());
    EXPECT_EQ(gfProximaNotaServico(kUnidade), 130);
}

TEST_F(RpsLote, LoteDeTransacoesReproduzOGabarito)
{
    const QList<LinhaLote> lista = gfListarLote(maio(ModoLote::Transacao));
    ASSERT_EQ(lista.size(), 2);
    const LoteNFSe lote = gfMontarLote(maio(ModoLote::Transacao), {kServico1, kServico2}, 128);
    EXPECT_EQ(lote.nomeArquivo, QStringLiteral("NFE0105A3105.txt"));
    EXPECT_EQ(lote.texto.toLatin1().size(), gabarito("NFE0105A3105.txt").size());
    EXPECT_EQ(arquivos::paraAnsi(lote.texto), gabarito("NFE0105A3105.txt"));
    const QStringList l = lote.texto.split(QStringLiteral("\r\n"));
    const struct {
        int linha, posicao, largura;
        const char* esperado;
    } campos[] = {{1, 2, 5, "RPS  "}, {1, 12, 12, "000000000128"}, {1, 24, 8, "20240506"},      {1, 32, 1, "T"},
                  {1, 72, 2, "22"},   {1, 441, 6, "000101"},       {2, 12, 12, "000000000129"}, {2, 72, 1, "1"}};
    for (const auto& c : campos)
        EXPECT_EQ(l[c.linha].mid(c.posicao - 1, c.largura), QString::fromUtf8(c.esperado))
            << c.linha << "@" << c.posicao;

    ASSERT_TRUE(gfConfirmarNumeracaoLote(lote, ModoLote::Transacao, kUnidade, 1).ok);
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(TransacaoID || ':' || NumeroNota || ':' || NotafiscalEletronica) FROM "
                    "NotaFiscal WHERE TransacaoID IN (11, 12)"),
              QStringLiteral("11:128:1,12:129:1"));
    // An invoiced transaction keeps its number and gets no second row.
    const LoteNFSe outra = gfMontarLote(maio(ModoLote::Transacao), {kServico1}, 130);
    EXPECT_TRUE(outra.numeros.isEmpty());
    EXPECT_TRUE(outra.texto.split(QStringLiteral("\r\n"))[1].mid(11, 12) == QStringLiteral("000000000128"));
}

// Both modes read at the positions of the city's batch layout, version 001: header 1, detail 2
// (an RPS; a transaction invoiced without one goes as an RPS numbered with its invoice number)
// and trailer 9 with the count, the services and the deductions.
TEST_F(RpsLote, AmbosOsModosNoLeiauteDaPrefeitura)
{
    ASSERT_TRUE(gfEmitirRPS({kServico1, kServico2}, TipoRPS::RPS, 1, kUnidade, 1).ok);
    const struct {
        ModoLote modo;
        const char *numero1, *numero2;
    } modos[] = {
        {ModoLote::RPS, "000000000001", "000000000002"},
        {ModoLote::Transacao, "000000000128", "000000000129"},
    };
    for (const auto& m : modos) {
        SCOPED_TRACE(m.modo == ModoLote::RPS ? "RPS" : "Transação");
        const LoteNFSe lote =
            gfMontarLote({m.modo, false, kUnidade, QDate(2024, 5, 1), QDate(2024, 5, 31)}, {kServico1, kServico2}, 128);
        const QStringList l = lote.texto.split(QStringLiteral("\r\n"));
        ASSERT_EQ(l.size(), 5);
        EXPECT_EQ(l[4], QString());
        const struct {
            int linha, ini, fim;
            const char* esperado;
        } campos[] = {
            // Header: type, layout version, provider's municipal registration, period.
            {0, 1, 1, "1"},
            {0, 2, 4, "001"},
            {0, 5, 12, "12345678"},
            {0, 13, 20, "20240501"},
            {0, 21, 28, "20240531"},
            // Detail.
            {1, 1, 1, "2"},
            {1, 2, 6, "RPS  "},
            {1, 7, 11, "     "},
            {1, 12, 23, m.numero1},
            {1, 24, 31, "20240506"},
            {1, 32, 32, "T"},
            {1, 33, 47, "000000000020750"},
            {1, 48, 62, "000000000000000"},
            {1, 63, 67, "07498"},
            {1, 68, 71, "0250"},
            {1, 72, 72, "2"},
            {1, 73, 73, "2"},
            {1, 74, 87, "11444777000161"},
            {1, 88, 95, "87654321"},
            {1, 96, 107, "            "},
            {1, 108, 182, "Clínica Santa Cecília Ltda"},
            {1, 183, 185, "Rua"},
            {1, 186, 235, "Barão de Itapetininga"},
            {1, 236, 245, "255"},
            {1, 246, 275, "cj 12"},
            {1, 276, 305, "Sé"},
            {1, 306, 355, "São Paulo"},
            {1, 356, 357, "SP"},
            {1, 358, 365, "01042001"},
            {1, 366, 440, "contato@santacecilia.com.br"},
            {1, 441, 487, "000101   Manutenção preventiva - torno CNC"},
            {2, 12, 23, m.numero2},
            {2, 24, 31, "20240520"},
            {2, 33, 47, "000000000010000"},
            {2, 72, 72, "1"},
            // Trailer: details, services, deductions.
            {3, 1, 1, "9"},
            {3, 2, 8, "0000002"},
            {3, 9, 23, "000000000030750"},
            {3, 24, 38, "000000000000000"},
        };
        for (const auto& c : campos) {
            const int largura = c.fim - c.ini + 1;
            EXPECT_EQ(l[c.linha].mid(c.ini - 1, largura), QString::fromUtf8(c.esperado).leftJustified(largura))
                << "linha " << c.linha << ", posições " << c.ini << " a " << c.fim;
        }
        EXPECT_EQ(l[0].size(), 28);
        EXPECT_EQ(l[1].size(), 998);
        EXPECT_EQ(l[3].size(), 38);
    }
}

TEST_F(RpsLote, NumerosComparadosComoNumerosENuncaDadosDuasVezes)
{
    ASSERT_TRUE(gfEmitirRPS({kServico1, kServico2}, TipoRPS::RPS, 1, kUnidade, 1).ok);
    mes->sql(QStringLiteral("DELETE FROM NotaFiscal"));
    mes->sql(QStringLiteral("UPDATE RPS SET NumeroNota = '9' WHERE TransacaoID = 11"));
    mes->sql(QStringLiteral("INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, NumeroNota, NotafiscalEletronica, "
                            "UnidadeOperacionalID) VALUES (500, 4, '10', 1, 7)"));
    EXPECT_EQ(gfProximaNotaServico(kUnidade), 11);
    const LoteNFSe lote = gfMontarLote(maio(ModoLote::RPS), {kServico2}, 11);
    ASSERT_EQ(lote.numeros.size(), 1);
    // Another workstation stores number 11 before this one is confirmed: the batch is refused whole.
    mes->sql(QStringLiteral("INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, NumeroNota, NotafiscalEletronica, "
                            "UnidadeOperacionalID) VALUES (501, 1, '11', 1, 7)"));
    const comum::Resultado r = gfConfirmarNumeracaoLote(lote, ModoLote::RPS, kUnidade, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("o próximo número é 12")));
    EXPECT_EQ(texto("SELECT COALESCE(NumeroNota, '-') FROM RPS WHERE TransacaoID = 12"), QStringLiteral("-"));
    // A failing write of the numbering rolls every number of the batch back.
    const LoteNFSe dois = gfMontarLote(maio(ModoLote::Transacao), {}, 12);
    EXPECT_EQ(dois.texto.right(40).left(8), QStringLiteral("90000000"));
    roteiro().esperarMensagem(QStringLiteral("Gravação de Registros não permitida para este Grupo de Usuários"));
    const LoteNFSe tres = gfMontarLote(maio(ModoLote::RPS), {kServico2}, 12);
    EXPECT_FALSE(gfConfirmarNumeracaoLote(tres, ModoLote::RPS, kUnidade, 0).ok);
    EXPECT_EQ(texto("SELECT COALESCE(NumeroNota, '-') FROM RPS WHERE TransacaoID = 12"), QStringLiteral("-"));
}

} // namespace

// The street's type: a first word that names one is the type whole, cut to the
// abbreviation when it does not fit its 3 characters; any other street keeps the
// first three characters as the type.
TEST(LogradouroLoteRps, TipoPelaPrimeiraPalavra)
{
    const struct {
        const char *logradouro, *tipo, *rua;
    } casos[] = {
        {"Avenida Paulista", "Av", "Paulista"},
        {"Av. Brigadeiro Faria Lima", "Av.", "Brigadeiro Faria Lima"},
        {"AV São João", "AV", "São João"},
        {"Rua Barão de Itapetininga", "Rua", "Barão de Itapetininga"},
        {"R. Augusta", "R.", "Augusta"},
        {"Alameda Santos", "Al", "Santos"},
        {"Praça da Sé", "Pç", "da Sé"},
        {"Pça. Ramos de Azevedo", "Pç", "Ramos de Azevedo"},
        {"Rodovia Anhanguera km 20", "Rod", "Anhanguera km 20"},
        {"Travessa Goiânia", "Tv", "Goiânia"},
        {"Estrada do Campo Limpo", "Est", "do Campo Limpo"},
        {"Ruanda 12", "Rua", "nda 12"},           // not a type: the first three characters
        {"Marginal Tietê", "Mar", "ginal Tietê"}, // likewise
        {"Avenida", "Ave", "nida"},
    };
    for (const auto& c : casos) {
        const LogradouroLote l = gfSepararLogradouroLote(QString::fromUtf8(c.logradouro));
        EXPECT_EQ(l.tipo, QString::fromUtf8(c.tipo)) << c.logradouro;
        EXPECT_EQ(l.rua, QString::fromUtf8(c.rua)) << c.logradouro;
    }
}

// In the batch, positions 183-185 (type) and 186-235 (street) of the detail line.
TEST_F(RpsLote, TipoDoLogradouroNoLote)
{
    mes->sql(QStringLiteral("UPDATE PessoaEndereco SET Logradouro = 'Avenida Paulista' WHERE PessoaID = ?"),
             {qlonglong(kTomador)});
    const LoteNFSe lote = gfMontarLote(maio(ModoLote::Transacao), {kServico1}, 128);
    const QString l = lote.texto.split(QStringLiteral("\r\n"))[1];
    EXPECT_EQ(l.mid(182, 3), QStringLiteral("Av "));
    EXPECT_EQ(l.mid(185, 50), QStringLiteral("Paulista").leftJustified(50));
}

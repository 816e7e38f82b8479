// The São Paulo state sales files of the fixture month: the lists, the NFVC and NFM1
// golden files field by field, the empty file, cancellation, unified invoices and the
// generated marks.
#include "fiscal/nfe_estadual.h"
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

class NFeEstadual : public schema::teste::TesteComBaseDados {
protected:
    void SetUp() override
    {
        TesteComBaseDados::SetUp();
        mes = std::make_unique<MesFiscal>(conexao());
        mes->preparar();
    }
    static FiltroNFEstadual filtro(SistemaEstadual s, FuncaoNFM1 f = FuncaoNFM1::Nenhuma)
    {
        return {s, f, kUnidade, 55, false, QDate(2024, 3, 1), QDate(2024, 3, 31)};
    }
    static QList<long> ids(const QList<NotaEstadual>& l)
    {
        QList<long> r;
        for (const NotaEstadual& n : l) r << n.transacaoId;
        return r;
    }
    static QByteArray gabarito(const char* nome)
    {
        QFile f(QStringLiteral(TV_GABARITOS_FISCAL "/") + QLatin1String(nome));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
        return f.readAll();
    }
    static QByteArray gerar(const FiltroNFEstadual& f, const QList<long>& l, const QString& pasta)
    {
        ArquivoEstadual a;
        const comum::Resultado r = gfGerarArquivoEstadual(f, l, pasta, a);
        EXPECT_TRUE(r.ok) << r.mensagem.toStdString();
        QFile arquivo(a.caminho);
        EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly)) << a.caminho.toStdString();
        return arquivo.readAll();
    }
    // Field n (from 1) of line l of the file.
    static QString campo(const QByteArray& bytes, int l, int n)
    {
        return arquivos::deAnsi(bytes).split(QStringLiteral("\r\n"))[l].split(QLatin1Char('|'))[n - 1];
    }
    static QStringList linhas(const QByteArray& bytes) { return arquivos::deAnsi(bytes).split(QStringLiteral("\r\n")); }
    static double numero(const QString& campo)
    {
        return QString(campo).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    }
    // A sale of the month with one line of a screw at 50,00 and 18 % ICMS.
    void vendaDoMes(long id, long pessoa, const QDate& data)
    {
        mes->transacao(id, 1, pessoa, data, 1);
        mes->sql(QStringLiteral("UPDATE Transacao SET NaturezaID = ? WHERE TransacaoID = ?"),
                 {qlonglong(mes->natureza5102), qlonglong(id)});
        mes->linha(id, kParafuso, 1, 50, mes->natureza5102, 18, 50);
    }
    std::unique_ptr<MesFiscal> mes;
};

TEST_F(NFeEstadual, ListasPorSistemaFuncaoEUnidade)
{
    const struct {
        SistemaEstadual sistema;
        FuncaoNFM1 funcao;
        QList<long> esperados;
    } casos[] = {
        // Consumer sales: the invoices not cancelled; neither April's nor another unit's.
        {SistemaEstadual::NFVC, FuncaoNFM1::Nenhuma, {kVendaSP, kVendaConsumidor}},
        {SistemaEstadual::NFM1, FuncaoNFM1::Inclusao, {kVendaSP, kVendaGO, kVendaConsumidor}},
        {SistemaEstadual::NFM1, FuncaoNFM1::Retificacao, {}},
        {SistemaEstadual::NFM1, FuncaoNFM1::Cancelamento, {kVendaGO}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ids(gfListarNotasEstaduais(filtro(c.sistema, c.funcao))), c.esperados) << int(c.funcao);
    const QList<NotaEstadual> l = gfListarNotasEstaduais(filtro(SistemaEstadual::NFVC));
    EXPECT_EQ(l[0].numero, QStringLiteral("123"));
    EXPECT_EQ(l[0].cliente, QStringLiteral("COMÉRCIO SÃO JORGE LTDA"));
    EXPECT_DOUBLE_EQ(l[0].total, 172.88);
    EXPECT_TRUE(gfListarNotasEstaduais(filtro(SistemaEstadual::NFVC, FuncaoNFM1::Nenhuma)).size() == 2);
    FiltroNFEstadual semModelo = filtro(SistemaEstadual::NFVC);
    semModelo.modelo = 0;
    EXPECT_TRUE(gfListarNotasEstaduais(semModelo).isEmpty());
}

TEST_F(NFeEstadual, NFVCReproduzOGabarito)
{
    QTemporaryDir pasta;
    const FiltroNFEstadual f = filtro(SistemaEstadual::NFVC);
    EXPECT_EQ(gfNomeArquivoEstadual(f), QStringLiteral("NFVC01032024A31032024.txt"));
    const QByteArray bytes = gerar(f, ids(gfListarNotasEstaduais(f)), pasta.path());
    EXPECT_EQ(bytes, gabarito("NFVC01032024A31032024.txt"));
    EXPECT_TRUE(bytes.endsWith("212,88\r\n"));
    // Record 20: 36 fields; the consumer without titles ends with one more separator.
    EXPECT_EQ(arquivos::deAnsi(bytes).split(QStringLiteral("\r\n"))[1].count(QLatin1Char('|')), 35);
    EXPECT_EQ(arquivos::deAnsi(bytes).split(QStringLiteral("\r\n"))[6].count(QLatin1Char('|')), 36);
    const struct {
        int linha, campo;
        const char* esperado;
    } campos[] = {{1, 2, "1"},          {1, 4, "123"},   {1, 7, "60701190000104"},
                  {1, 13, "São Paulo"}, {1, 18, "0,00"}, {1, 23, "172,88"},
                  {1, 26, "1"},         {1, 33, "1"},    {1, 36, "2"},
                  {2, 4, "1"},          {3, 4, "3"},     {3, 6, "UN"},
                  {4, 2, "81,44"},      {6, 33, "2"},    {6, 36, ""},
                  {8, 2, "2"},          {8, 5, "212,88"}};
    for (const auto& c : campos)
        EXPECT_EQ(campo(bytes, c.linha, c.campo), QString::fromUtf8(c.esperado)) << c.linha << "." << c.campo;
}

// Record 20: goods (17) less discount (18) plus freight (19), insurance (20) and other charges
// (21) make the total (23), IPI and ST of the sale included; field 36 counts the titles.
// Record 22: one per title (value, due date), equal ones too, adding up to the total.
TEST_F(NFeEstadual, NFVCRegistro20FechaOTotalE22TemCadaTitulo)
{
    mes->sql(QStringLiteral("DELETE FROM Lancamento WHERE TransacaoID = 1"));
    mes->titulo(kVendaSP, 43.22, QDate(2024, 4, 4));
    mes->titulo(kVendaSP, 43.22, QDate(2024, 4, 4));
    mes->titulo(kVendaSP, 86.44, QDate(2024, 5, 4));
    QTemporaryDir pasta;
    const QStringList l = linhas(gerar(filtro(SistemaEstadual::NFVC), {kVendaSP}, pasta.path()));
    const QStringList r20 = l[1].split(QLatin1Char('|'));
    ASSERT_EQ(r20.size(), 36);
    const struct {
        int campo;
        const char* esperado;
    } campos[] = {{1, "20"},     {17, "140,00"}, {18, "0,00"}, {19, "15,00"}, {20, "0,00"},
                  {21, "17,88"}, {23, "172,88"}, {33, "1"},    {36, "3"}};
    for (const auto& c : campos) EXPECT_EQ(r20[c.campo - 1].toStdString(), c.esperado) << c.campo;
    EXPECT_NEAR(numero(r20[16]) - numero(r20[17]) + numero(r20[18]) + numero(r20[19]) + numero(r20[20]),
                numero(r20[22]), 0.001);
    EXPECT_EQ(l.mid(4, 3), (QStringList{"22|43,22|04/04/2024", "22|43,22|04/04/2024", "22|86,44|04/05/2024"}));
    double parcelas = 0;
    for (const QString& r22 : l.mid(4, 3)) parcelas += numero(r22.split(QLatin1Char('|'))[1]);
    EXPECT_NEAR(parcelas, numero(r20[22]), 0.001);
    EXPECT_EQ(l[7], QStringLiteral("90|1|2|3|172,88"));
}

// Record 20, field 23: area code and number, digits only; an area code stored with the number
// is not put in twice and the number keeps every digit.
TEST_F(NFeEstadual, NFM1TelefoneComDDDUmaVezSemCortar)
{
    const struct {
        const char* guardado;
        const char* esperado;
    } casos[] = {{"32145678", "1132145678"},
                 {"(11) 3214-5678", "1132145678"},
                 {"(11) 98765-4321", "11987654321"},
                 {"98765-4321", "11987654321"},
                 {"011 3214-5678", "1132145678"}};
    for (const auto& c : casos) {
        mes->sql(QStringLiteral("UPDATE Transacao SET Telefone1 = ? WHERE TransacaoID = 1"),
                 {QLatin1String(c.guardado)});
        comum::Resultado r;
        const QStringList l = gfMontarNFM1(filtro(SistemaEstadual::NFM1, FuncaoNFM1::Inclusao), {kVendaSP}, r)
                                  .split(QStringLiteral("\r\n"));
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(l[1].split(QLatin1Char('|'))[22].toStdString(), c.esperado) << c.guardado;
    }
}

// An NF-e the authority denied (133) is in no list. Sales under a hand-typed number follow the
// function as invoices do: the standing 000777 is no cancellation, the cancelled 000778 is one,
// and once exported and confirmed each is marked generated and moves to "Retificação".
TEST_F(NFeEstadual, DenegadaEmNenhumaListaEManuaisPelaFuncao)
{
    vendaDoMes(30, kConsumidor, QDate(2024, 3, 18));
    mes->notaFiscal(30, QStringLiteral("133"));
    mes->sql(QStringLiteral("UPDATE NotaFiscal SET SituacaoID = 21 WHERE TransacaoID = 30"));
    vendaDoMes(31, kClienteSP, QDate(2024, 3, 20));
    vendaDoMes(32, kClienteSP, QDate(2024, 3, 22));
    mes->sql(QStringLiteral(
        "UPDATE Transacao SET NotaFiscalManual = 1, NumeroNotaManual = '000777' WHERE TransacaoID = 31"));
    mes->sql(QStringLiteral("UPDATE Transacao SET NotaFiscalManual = 1, NumeroNotaManual = '000778', SituacaoID = 13 "
                            "WHERE TransacaoID = 32"));
    const struct {
        SistemaEstadual sistema;
        FuncaoNFM1 funcao;
        QList<long> antes, depois; // of the export of 1 and 31
    } casos[] = {
        {SistemaEstadual::NFVC, FuncaoNFM1::Nenhuma, {1, 4, 31}, {1, 4, 31}},
        {SistemaEstadual::NFM1, FuncaoNFM1::Inclusao, {1, 2, 4, 31, 32}, {2, 4, 32}},
        {SistemaEstadual::NFM1, FuncaoNFM1::Retificacao, {}, {1, 31}},
        {SistemaEstadual::NFM1, FuncaoNFM1::Cancelamento, {2, 32}, {2, 32}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ids(gfListarNotasEstaduais(filtro(c.sistema, c.funcao))), c.antes) << int(c.funcao);
    const QList<NotaEstadual> inclusao = gfListarNotasEstaduais(filtro(SistemaEstadual::NFM1, FuncaoNFM1::Inclusao));
    EXPECT_EQ(inclusao[3].numero, QStringLiteral("000777"));
    EXPECT_FALSE(inclusao[3].gerado);

    ASSERT_TRUE(gfMarcarNotasGeradas({kVendaSP, 31}, 1).ok);
    for (const auto& c : casos)
        EXPECT_EQ(ids(gfListarNotasEstaduais(filtro(c.sistema, c.funcao))), c.depois) << int(c.funcao);
    EXPECT_TRUE(gfListarNotasEstaduais(filtro(SistemaEstadual::NFM1, FuncaoNFM1::Retificacao))[1].gerado);
    const QString geradas = QStringLiteral("SELECT COUNT(*) FROM Transacao WHERE NFEGerado = 1");
    EXPECT_EQ(schema::teste::numero(conexao(), geradas), 1);

    // The cancellation file of the cancelled hand-typed sale: function "C", its own number.
    comum::Resultado r;
    const QStringList l =
        gfMontarNFM1(filtro(SistemaEstadual::NFM1, FuncaoNFM1::Cancelamento), {32}, r).split(QStringLiteral("\r\n"));
    ASSERT_TRUE(r.ok);
    const QStringList r20 = l[1].split(QLatin1Char('|'));
    EXPECT_EQ(r20.mid(0, 3), (QStringList{"20", "C", ""}));
    EXPECT_EQ(r20[5], QStringLiteral("000778"));
    EXPECT_EQ(r20[7], QString()); // a hand-typed invoice has no exit date of its own
}

TEST_F(NFeEstadual, NFVCSemNotasTemSoCabecalhoERodape)
{
    QTemporaryDir pasta;
    EXPECT_EQ(gerar(filtro(SistemaEstadual::NFVC), {}, pasta.path()),
              QByteArray("10|1.00|11222333000181|01/03/2024|31/03/2024\r\n90|0|0|0|0,00\r\n"));
}

TEST_F(NFeEstadual, NFM1ReproduzOGabarito)
{
    QTemporaryDir pasta;
    const FiltroNFEstadual f = filtro(SistemaEstadual::NFM1, FuncaoNFM1::Inclusao);
    const QByteArray bytes = gerar(f, {kVendaSP, kVendaGO}, pasta.path());
    EXPECT_EQ(bytes, gabarito("NFM101032024A31032024.txt"));
    const struct {
        int linha, campo;
        const char* esperado;
    } campos[] = {{0, 2, "1,00"},
                  {1, 2, "I"},
                  {1, 10, "5102"},
                  {1, 20, "SP"},
                  {1, 23, "1132145678"},
                  {1, 24, "123456785004"},
                  {2, 3, "[5102]Parafuso sextavado"},
                  {3, 7, "40,0000"},
                  {4, 9, "0,00"},
                  {4, 10, "10,00"},
                  {5, 2, "0"},
                  {10, 2, "1"},
                  {10, 5, "206123453008"},
                  {10, 15, "12,500"},
                  {11, 4, ""},
                  {12, 3, "00003"}};
    for (const auto& c : campos)
        EXPECT_EQ(campo(bytes, c.linha, c.campo), QString::fromUtf8(c.esperado)) << c.linha << "." << c.campo;
    EXPECT_EQ(arquivos::deAnsi(bytes).split(QStringLiteral("\r\n"))[5].count(QLatin1Char('|')), 15);
}

TEST_F(NFeEstadual, NFM1CancelamentoDocumentoSemLinhasEExterior)
{
    mes->sql(QStringLiteral("DELETE FROM TransacaoProduto WHERE TransacaoID = 2"));
    mes->sql(QStringLiteral("UPDATE Estado SET PaisID = 2 WHERE EstadoID = 17"));
    mes->sql(QStringLiteral("INSERT INTO Pais (PaisID, Descricao, UnidadeOperacionalID) VALUES (2, 'Argentina', 7)"));
    comum::Resultado r;
    const QStringList l = gfMontarNFM1(filtro(SistemaEstadual::NFM1, FuncaoNFM1::Cancelamento), {kVendaGO}, r)
                              .split(QStringLiteral("\r\n"));
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(l[1].startsWith(QStringLiteral("20|C|Erro de digitação do destinatário|")));
    EXPECT_EQ(l[1].split(QLatin1Char('|')).mid(18, 4), (QStringList{"EXTERIOR", "EX", "01304001", "Argentina"}));
    EXPECT_EQ(l[2], QStringLiteral("30|0,00|0,00||0,00|0,0000|0,0000|0,00|000|0,00|0,00|0,00|0,00"));
    EXPECT_EQ(l[3], QStringLiteral("40|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00"));
    EXPECT_EQ(l[5], QStringLiteral("60||||"));
    EXPECT_EQ(l[6], QStringLiteral("90|00001|00001|00001|00001|00001"));
}

TEST_F(NFeEstadual, NotaUnificadaLeAsLinhasDeServico)
{
    mes->prepararServicos();
    mes->sql(QStringLiteral("UPDATE Configuracao SET NotaFiscalUnificada = 1"));
    mes->sql(QStringLiteral("INSERT INTO TransacaoServico (TransacaoServicoID, TransacaoID, ServicoID, Quantidade, "
                            "ValorUnitario, ValorISSPagar, UnidadeOperacionalID, CentroCustoID) VALUES "
                            "(900, 1, 901, 1, 100, 2.5, 7, 1)"));
    mes->sql(QStringLiteral("UPDATE Servico SET UnidadeMedidaID = 802 WHERE ServicoID = 901"));
    comum::Resultado r;
    const QStringList l =
        gfMontarNFM1(filtro(SistemaEstadual::NFM1, FuncaoNFM1::Inclusao), {kVendaSP}, r).split(QStringLiteral("\r\n"));
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(l[4], QStringLiteral("30|101|[5102]Manutenção preventiva||UN|1,0000|100,0000|100,00||0,00|0,00|0,00"));
    EXPECT_TRUE(l[5].endsWith(QStringLiteral("|2,50|2,50"))) << l[5].toStdString();
    EXPECT_EQ(l.last(), QString());
    EXPECT_EQ(l[l.size() - 2], QStringLiteral("90|00001|00003|00001|00001|00001"));
}

TEST_F(NFeEstadual, CabecalhoIlegivelNaoDeixaArquivoPelaMetade)
{
    QTemporaryDir pasta;
    mes->sql(QStringLiteral("UPDATE Transacao SET BairroID = NULL WHERE TransacaoID = 4"));
    ArquivoEstadual a;
    const comum::Resultado r =
        gfGerarArquivoEstadual(filtro(SistemaEstadual::NFVC), {kVendaSP, kVendaConsumidor}, pasta.path(), a);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("transação 4")));
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(NFeEstadual, MarcaGeradoSomenteAsExportadas)
{
    ASSERT_TRUE(gfMarcarNotasGeradas({kVendaSP, kVendaGO}, 1).ok);
    EXPECT_EQ(ids(gfListarNotasEstaduais(filtro(SistemaEstadual::NFM1, FuncaoNFM1::Inclusao))),
              QList<long>{kVendaConsumidor});
    EXPECT_EQ(ids(gfListarNotasEstaduais(filtro(SistemaEstadual::NFM1, FuncaoNFM1::Retificacao))),
              (QList<long>{kVendaSP, kVendaGO}));
    EXPECT_EQ(schema::teste::numero(conexao(), QStringLiteral("SELECT COUNT(*) FROM NotaFiscal WHERE NFEGerado = 1")),
              2);
    // A group that may not write changes nothing.
    roteiro().esperarMensagem(QStringLiteral("Gravação de Registros não permitida para este Grupo de Usuários"));
    EXPECT_FALSE(gfMarcarNotasGeradas({kVendaConsumidor}, 0).ok);
    EXPECT_EQ(schema::teste::numero(conexao(), QStringLiteral("SELECT COUNT(*) FROM NotaFiscal WHERE NFEGerado = 1")),
              2);
}

} // namespace

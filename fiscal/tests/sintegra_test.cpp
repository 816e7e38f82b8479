// The Sintegra file of the fixture month: the golden file byte for byte and field by
// field, record 90's counts, the choice of documents, and a unit whose register is
// incomplete.
#include "calc/estoque.h"
#include "fiscal/campos_fiscais.h"
#include "fiscal/sintegra.h"
#include "fiscal/tests/mes_fiscal_teste.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "platform/arquivos/texto_ansi.h"
#include "schema/fixture/basedados_teste.h"
#include "schema/fixture/consulta_teste.h"
#include "schema/fixture/exemplos_teste.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace fiscal;
using namespace fiscal::teste;

class Sintegra : public schema::teste::TesteComBaseDados {
protected:
    void SetUp() override
    {
        TesteComBaseDados::SetUp();
        mes = std::make_unique<MesFiscal>(conexao());
        mes->preparar();
    }
    static FiltroSintegra marco()
    {
        FiltroSintegra f;
        f.unidade = kUnidade;
        f.inicio = QDate(2024, 3, 1);
        f.fim = QDate(2024, 3, 31);
        f.tipo50 = f.tipo51 = f.tipo53 = f.tipo54 = f.tipo74 = f.tipo75 = true;
        f.dataInventario = QDate(2024, 3, 31);
        return f;
    }
    static QStringList registros(const FiltroSintegra& f)
    {
        ArquivoSintegra a;
        EXPECT_TRUE(gfMontarSintegra(f, a).ok);
        return a.registros;
    }
    static QStringList doTipo(const QStringList& r, const char* tipo)
    {
        return r.filter(QRegularExpression(QStringLiteral("^") + QLatin1String(tipo)));
    }
    std::unique_ptr<MesFiscal> mes;
};

TEST_F(Sintegra, MesReproduzOGabaritoCampoACampo)
{
    QTemporaryDir pasta;
    const comum::Resultado r = gfGerarSintegra(marco(), pasta.path());
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(r.mensagem, QStringLiteral("Exportação finalizada."));
    QFile gerado(QDir(pasta.path()).filePath(QStringLiteral("SINTEGRA.TXT")));
    QFile gabarito(QStringLiteral(TV_GABARITOS_FISCAL "/SINTEGRA_MARCO_2024.TXT"));
    ASSERT_TRUE(gerado.open(QIODevice::ReadOnly));
    ASSERT_TRUE(gabarito.open(QIODevice::ReadOnly));
    const QByteArray bytes = gerado.readAll();
    EXPECT_EQ(bytes, gabarito.readAll());
    EXPECT_FALSE(bytes.endsWith("\r\n"));
    const QList<QByteArray> linhas = bytes.split('\n');
    ASSERT_EQ(linhas.size(), 25);
    for (int i = 0; i < linhas.size(); ++i) {
        const QByteArray l = i + 1 < linhas.size() ? linhas[i].chopped(1) : linhas[i];
        EXPECT_EQ(l.size(), 126) << i;
        EXPECT_EQ(linhas[i].count('\r'), i + 1 < linhas.size() ? 1 : 0) << i;
    }

    // The fields as the layout places them: record, position, width, content.
    const QStringList reg = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    const struct {
        int registro, posicao, largura;
        const char* esperado;
    } campos[] = {
        {0, 3, 14, "11222333000181"},
        {0, 17, 14, "110042490114  "},
        {0, 66, 30, "SAO PAULO                     "},
        {0, 98, 10, "0000000000"},
        {0, 124, 3, "331"},
        {1, 37, 5, "00100"},
        {1, 79, 8, "01001000"},
        {1, 87, 28, "SR JOSE DA SILVA            "},
        // Record 50 of the first sale's 5102 lines: goods, IPI and their share of freight and charges.
        {2, 46, 6, "000123"},
        {2, 52, 4, "5102"},
        {2, 57, 13, "0000000012429"},
        {2, 70, 13, "0000000010000"},
        {2, 109, 13, "0000000002429"},
        {2, 122, 5, "1800N"},
        {3, 57, 13, "0000000004859"}, // 40,00 + ST 2,88 + 5,71 of charges
        {4, 39, 2, "GO"},
        {4, 109, 13, "0000000000000"},
        {4, 57, 13, "0000000000000"}, // the cancelled invoice: no values
        {4, 122, 5, "0000S"},
        {5, 3, 14, "00052998224725"},
        {5, 17, 14, "ISENTO        "},
        {5, 109, 13, "0000000004000"},
        {6, 46, 11, "2345671102T"}, // the supplier's seven digits keep their last six
        {11, 57, 26, "00000000056000000000000288"},
        {11, 96, 2, "N "},
        {14, 32, 6, "   991"},
        {14, 75, 12, "000000001500"},
        {15, 35, 3, "999"},
        {18, 25, 26, "00000000050000000000015000"},
        {19, 25, 13, "0000000000000"}, // a negative balance is no inventory
        {21, 33, 8, "73181500"},
        {22, 114, 13, "0000000005600"},
        {23, 94, 6, "      "},
        {24, 31, 70, "5000000005510000000453000000015400000006740000000375000000039900000025"},
        {24, 101, 26, "                         1"},
    };
    for (const auto& c : campos)
        EXPECT_EQ(reg[c.registro].mid(c.posicao - 1, c.largura), QString::fromLatin1(c.esperado))
            << "registro " << c.registro << " posição " << c.posicao;
}

TEST_F(Sintegra, PeriodoSemDocumentosDaTresRegistrosComContagensZeradas)
{
    FiltroSintegra f = marco();
    f.inicio = f.fim = QDate(2024, 2, 10);
    f.tipo53 = f.tipo54 = f.tipo74 = f.tipo75 = false;
    const QStringList r = registros(f);
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[2].mid(30, 30), QStringLiteral("500000000051000000009900000003"));
    EXPECT_EQ(r[2].mid(60), QString(65, QLatin1Char(' ')) + QLatin1Char('1'));
}

TEST_F(Sintegra, DireçõesEEstadoEscolhemOsDocumentos)
{
    const struct {
        bool entradas, saidas;
        long estado;
        const char* documentos50; // the invoice numbers of records 50
        int registros54;
    } casos[] = {
        {true, true, 0, "000123000123000124000125234567", 6},
        {false, true, 0, "000123000123000124000125", 5},
        {true, false, 0, "234567", 1},
        {true, true, kGO, "000124", 0},
        {true, true, kMG, "", 0},
    };
    for (const auto& c : casos) {
        FiltroSintegra f = marco();
        f.entradas = c.entradas;
        f.saidas = c.saidas;
        f.estadoID = c.estado;
        const QStringList r = registros(f);
        QString numeros;
        for (const QString& l : doTipo(r, "50")) numeros += l.mid(45, 6);
        EXPECT_EQ(numeros, QString::fromLatin1(c.documentos50)) << c.entradas << c.saidas << c.estado;
        EXPECT_EQ(doTipo(r, "54").size(), c.registros54);
        // Records 74 and 75 and the informant do not depend on the documents chosen.
        EXPECT_EQ(doTipo(r, "74").size(), 3);
        EXPECT_EQ(doTipo(r, "75").size(), 3);
    }
}

TEST_F(Sintegra, SomenteItensExibidosLimitaO74MasNaoO75)
{
    FiltroSintegra f = marco();
    f.somenteExibidos = true;
    f.tipo54 = false;
    const QStringList r = registros(f);
    QStringList codigos74, codigos75;
    for (const QString& l : doTipo(r, "74")) codigos74 << l.mid(10, 14).trimmed();
    for (const QString& l : doTipo(r, "75")) codigos75 << l.mid(18, 14).trimmed();
    EXPECT_EQ(codigos74, (QStringList{"P1", "P3"}));
    EXPECT_EQ(codigos75, (QStringList{"P1", "P2", "P3"}));
}

// Record 74 takes each product's stock on the inventory date as the stock routine counts it
// (lines of natures that move stock, own production, adjustments) at the unit value of its
// latest purchase up to that date; record 75 takes the product's rate for the unit's state when
// rates come from the product.
TEST_F(Sintegra, InventarioPeloEstoqueDoDiaEUltimaCompraE75PelaAliquotaDoProduto)
{
    // Later purchases in March: on the 20th one written first, then one with two lines of the
    // screw (the later header's first line is its cost) and the washer; one in April stays out.
    for (const auto& [id, data] : {std::pair{29L, QDate(2024, 3, 20)}, std::pair{30L, QDate(2024, 3, 20)},
                                   std::pair{31L, QDate(2024, 4, 2)}}) {
        schema::teste::inserirTransacao(conexao(), {.id = id,
                                                    .unidade = kUnidade,
                                                    .tipoTransacao = 5,
                                                    .situacao = 1,
                                                    .senso = 1,
                                                    .data = data,
                                                    .pessoa = qlonglong(kFornecedor),
                                                    .modeloNF = 55,
                                                    .serieNF = qlonglong(kSerie55)});
        mes->sql(QStringLiteral("UPDATE Transacao SET BairroID = 1, NaturezaID = ? WHERE TransacaoID = ?"),
                 {qlonglong(mes->natureza1102), qlonglong(id)});
    }
    mes->linha(29, kParafuso, 1, 40, mes->natureza1102, 18, 40);
    mes->linha(30, kParafuso, 5, 32, mes->natureza1102, 18, 160);
    mes->linha(30, kParafuso, 1, 33, mes->natureza1102, 18, 33);
    mes->linha(30, kArruela, 4, 2.5, mes->natureza1102, 18, 10);
    mes->linha(31, kParafuso, 1, 35, mes->natureza1102, 18, 35);
    // A production control: 20 washers made (3 still to make), 6 screws used; an outsourced one
    // and one in April never count. The nuts adjusted up by 9, and by 1 in April.
    mes->sql(
        QStringLiteral("INSERT INTO Producao (ProducaoID, TipoProducaoID, Terceirizada, DataProducao, FornecedorID, "
                       "UnidadeOperacionalID, CentroCustoID) VALUES (1, 1, 0, '2024-03-18', 103, 7, 1), "
                       "(2, 1, 1, '2024-03-19', 103, 7, 1), (3, 1, 0, '2024-04-03', 103, 7, 1)"));
    mes->sql(QStringLiteral(
        "INSERT INTO ProducaoProdutoProduzido (ProducaoProdutoProduzidoID, ProducaoID, ProdutoID, Quantidade, "
        "ProdutoAProduzir, UnidadeOperacionalID, CentroCustoID) VALUES (1, 1, 3, 20, 0, 7, 1), "
        "(2, 1, 3, 3, 1, 7, 1), (3, 2, 3, 500, 0, 7, 1), (4, 3, 3, 7, 0, 7, 1)"));
    mes->sql(QStringLiteral("INSERT INTO ProducaoProduto (ProducaoProdutoID, ProducaoID, ProdutoID, QuantidadeEnviada, "
                            "UnidadeOperacionalID, CentroCustoID) VALUES (1, 1, 1, 6, 7, 1)"));
    mes->sql(QStringLiteral("INSERT INTO AcertoEstoque (AcertoEstoqueID, ProdutoID, Quantidade, DataAcerto, "
                            "UnidadeOperacionalID, CentroCustoID) VALUES (1, 2, 9, '2024-03-25', 7, 1), "
                            "(2, 2, 1, '2024-04-10', 7, 1)"));
    // Rates by product: the screw's for São Paulo, the unit's state; the nut has one for Goiás only.
    mes->sql(QStringLiteral("UPDATE Configuracao SET AliquotaICMSProduto = 1"));
    mes->sql(QStringLiteral("INSERT INTO ProdutoAliquota (ProdutoAliquotaID, ProdutoID, EstadoID, AliquotaICMS, "
                            "UnidadeOperacionalID) VALUES (1, 1, 1, 12, 7), (2, 1, 17, 7, 7), (3, 2, 17, 12, 7)"));

    const FiltroSintegra f = marco();
    const QStringList r74 = doTipo(registros(f), "74"), r75 = doTipo(registros(f), "75");
    const struct {
        long produto;
        const char *codigo, *quantidade, *valor, *aliquota;
    } casos[] = {
        {kParafuso, "P1", "0000000006000", "0000000019200", "1200"}, // 10 + 1 + 5 + 1 - 2 - 3 - 6, at 32,00
        {kPorca, "P2", "0000000007000", "0000000000000", "0000"},    // -2 + 9, never bought
        {kArruela, "P3", "0000000024000", "0000000006000", "0000"},  // 4 + 20, at 2,50
    };
    ASSERT_EQ(r74.size(), 3);
    ASSERT_EQ(r75.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const auto& c = casos[i];
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(r74[i].mid(10, 14).trimmed(), QLatin1String(c.codigo)); // 11-24
        EXPECT_EQ(r74[i].mid(24, 13), QLatin1String(c.quantidade));       // 25-37
        EXPECT_EQ(r74[i].mid(24, 13),
                  campoValor(gfArredondar(gfCalcularEstoqueAteData(c.produto, f.dataInventario), 3), 13, 3));
        EXPECT_EQ(r74[i].mid(37, 13), QLatin1String(c.valor));            // 38-50
        EXPECT_EQ(r75[i].mid(18, 14).trimmed(), QLatin1String(c.codigo)); // 19-32
        EXPECT_EQ(r75[i].mid(104, 4), QLatin1String(c.aliquota));         // 105-108
    }
}

// What the transaction core wrote for a sale reaches records 50 and 54 as saved.
TEST_F(Sintegra, VendaGravadaPeloNucleoChegaAosRegistros50e54)
{
    const long id = mes->vendaPeloNucleo(QDate(2024, 3, 28), QStringLiteral("130"), {{kParafuso, 3}, {kPorca, 2}});
    ASSERT_GT(id, 0);
    FiltroSintegra f = marco();
    f.entradas = false;
    f.inicio = QDate(2024, 3, 28);
    const QStringList r = registros(f);
    const QStringList r50 = doTipo(r, "50"), r54 = doTipo(r, "54");
    ASSERT_FALSE(r50.isEmpty());
    double total50 = 0;
    for (const QString& l : r50) {
        EXPECT_EQ(l.mid(45, 6), QStringLiteral("000130"));
        total50 += l.mid(56, 13).toDouble() / 100;
    }
    // The groups of records 50 add up to the invoice's total as the sale saved it.
    const double total = schema::teste::celula(conexao(),
                                               QStringLiteral("SELECT ValorTotalTransacao FROM Transacao "
                                                              "WHERE TransacaoID = ?"),
                                               {qlonglong(id)})
                             .toDouble();
    EXPECT_NEAR(total50, total, 0.005);
    ASSERT_EQ(r54.size(), 2);
    db::Recordset linhas = conexao().consultar(
        QStringLiteral("SELECT Quantidade, ValorTotal, ValorBaseCalculoICMS, ValorIPI FROM TransacaoProduto WHERE "
                       "TransacaoID = ? ORDER BY TransacaoProdutoID"),
        {qlonglong(id)});
    for (int i = 0; i < 2; ++i, linhas.moveNext()) {
        EXPECT_EQ(r54[i].mid(51, 11), campoValor(linhas["Quantidade"].toDouble(), 11, 3)) << i;
        EXPECT_EQ(r54[i].mid(62, 12), campoValor(linhas["ValorTotal"].toDouble(), 12)) << i;
        EXPECT_EQ(r54[i].mid(86, 12), campoValor(linhas["ValorBaseCalculoICMS"].toDouble(), 12)) << i;
        EXPECT_EQ(r54[i].mid(110, 12), campoValor(linhas["ValorIPI"].toDouble(), 12)) << i;
    }
    EXPECT_EQ(r54[0].mid(34, 3), QStringLiteral("001"));
    EXPECT_EQ(r54[1].mid(34, 3), QStringLiteral("002"));
}

// A document with a second invoice row keeps its records once, by the row written first:
// the later one, cancelled, neither repeats them nor cancels the sale.
TEST_F(Sintegra, DocumentoComDuasNotasSaiUmaVezPelaPrimeira)
{
    FiltroSintegra f = marco();
    f.entradas = false;
    const QStringList antes = registros(f);
    mes->notaFiscal(kVendaSP, QStringLiteral("990"), true);
    const QStringList depois = registros(f);
    EXPECT_EQ(depois, antes);
    QString numeros;
    for (const QString& l : doTipo(depois, "50")) numeros += l.mid(45, 6) + l.mid(125, 1);
    EXPECT_EQ(numeros, QStringLiteral("000123N000123N000124S000125N"));
}

TEST_F(Sintegra, UnidadeSemEnderecoNaoGeraNemTocaOArquivoAnterior)
{
    QTemporaryDir pasta;
    const QString caminho = QDir(pasta.path()).filePath(QStringLiteral("SINTEGRA.TXT"));
    ASSERT_TRUE(arquivos::gravarArquivoAnsi(caminho, QStringLiteral("anterior")));
    mes->sql(QStringLiteral("DELETE FROM PessoaEndereco WHERE PessoaID = 7"));
    const comum::Resultado r = gfGerarSintegra(marco(), pasta.path());
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("não tem cadastro com endereço")));
    QString texto;
    ASSERT_TRUE(arquivos::lerArquivoAnsi(caminho, texto));
    EXPECT_EQ(texto, QStringLiteral("anterior"));
}

} // namespace

// A month with a regular sale, an NF-e cancelled with its lines kept (124), one
// cancelled as the NF-e cancellation leaves it (lines deleted, totals zeroed), a denied
// one and a voided range of two numbers: each cancelled, denied or voided number gets
// one record 50 with its situation and every value zero, and no records 51, 53 or 54.
// Positions from the layout of records 50 (Convênio ICMS 57/95, manual item 11.3).
TEST_F(Sintegra, CanceladaDenegadaEInutilizadasComSuasSituacoesSemValores)
{
    // 21: cancelled through the program.
    schema::teste::inserirTransacao(conexao(), {.id = 21, .unidade = kUnidade, .tipoTransacao = 1, .situacao = 1,
                                                .senso = 2, .data = QDate(2024, 3, 12), .pessoa = qlonglong(kClienteSP),
                                                .modeloNF = 55, .serieNF = qlonglong(kSerie55)});
    mes->sql(QStringLiteral("UPDATE Transacao SET BairroID = 1, NaturezaID = ? WHERE TransacaoID = 21"),
             {qlonglong(mes->natureza5102)});
    mes->linha(21, kParafuso, 1, 50, mes->natureza5102, 18, 50);
    mes->notaFiscal(21, QStringLiteral("140"));
    mes->sql(QStringLiteral("DELETE FROM TransacaoProduto WHERE TransacaoID = 21"));
    mes->sql(QStringLiteral("UPDATE Transacao SET SituacaoID = 13, ValorTotalTransacao = 0, ValorBaseCalculoICMS = 0, "
                            "ValorTotalICMS = 0 WHERE TransacaoID = 21"));
    mes->sql(QStringLiteral("UPDATE NotaFiscal SET Cancelado = 1, SituacaoID = 13 WHERE TransacaoID = 21"));
    // 22: denied, its lines kept.
    schema::teste::inserirTransacao(conexao(), {.id = 22, .unidade = kUnidade, .tipoTransacao = 1, .situacao = 1,
                                                .senso = 2, .data = QDate(2024, 3, 14), .pessoa = qlonglong(kClienteGO),
                                                .modeloNF = 55, .serieNF = qlonglong(kSerie55)});
    mes->sql(QStringLiteral("UPDATE Transacao SET BairroID = 2, NaturezaID = ? WHERE TransacaoID = 22"),
             {qlonglong(mes->natureza6102)});
    mes->linha(22, kParafuso, 2, 50, mes->natureza6102, 7, 100);
    mes->notaFiscal(22, QStringLiteral("141"));
    mes->sql(QStringLiteral("UPDATE NotaFiscal SET SituacaoID = 21 WHERE TransacaoID = 22"));
    // Voided: 142 and 143 in March; one in April and one of another unit stay out.
    mes->sql(QStringLiteral(
        "INSERT INTO NotaFiscalInutilizada (NotaFiscalInutilizadaID, UnidadeOperacionalID, Ano, Serie, NumeroInicial, "
        "NumeroFinal, Motivo, RetornoSefaz, DataInutilizacao) VALUES "
        "(1, 7, 2024, '1', 142, 143, 'Falha na emissão do sistema', '102 - Inutilização homologada', '2024-03-20'), "
        "(2, 7, 2024, '1', 150, 150, 'Falha na emissão do sistema', '102 - Inutilização homologada', '2024-04-02'), "
        "(3, -2, 2024, '1', 160, 160, 'Falha na emissão do sistema', '102 - Inutilização homologada', "
        "'2024-03-20')"));

    FiltroSintegra f = marco();
    f.entradas = false;
    const QStringList r = registros(f);
    QMap<QString, QStringList> por50;
    for (const QString& l : doTipo(r, "50")) por50[l.mid(45, 6)] << l;
    EXPECT_EQ(por50.keys(), (QStringList{"000123", "000124", "000125", "000140", "000141", "000142", "000143"}));
    const QString zero13(13, QLatin1Char('0'));
    const struct {
        const char* numero;
        const char *cnpj, *ie, *data, *uf, *cfop, *situacao;
    } casos[] = {
        {"000124", "33000167000101", "101234562     ", "20240310", "GO", "6102", "S"},
        {"000140", "60701190000104", "123456785004  ", "20240312", "SP", "5102", "S"},
        {"000141", "33000167000101", "101234562     ", "20240314", "GO", "6102", "2"},
        {"000142", "11222333000181", "110042490114  ", "20240320", "SP", "0000", "4"},
        {"000143", "11222333000181", "110042490114  ", "20240320", "SP", "0000", "4"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        ASSERT_EQ(por50.value(QLatin1String(c.numero)).size(), 1);
        const QString l = por50.value(QLatin1String(c.numero)).first();
        EXPECT_EQ(l.size(), 126);
        EXPECT_EQ(l.mid(0, 2), QStringLiteral("50"));
        EXPECT_EQ(l.mid(2, 14), QLatin1String(c.cnpj));         // 3-16
        EXPECT_EQ(l.mid(16, 14), QLatin1String(c.ie));          // 17-30
        EXPECT_EQ(l.mid(30, 8), QLatin1String(c.data));         // 31-38
        EXPECT_EQ(l.mid(38, 2), QLatin1String(c.uf));           // 39-40
        EXPECT_EQ(l.mid(40, 2), QStringLiteral("55"));          // 41-42 model
        EXPECT_EQ(l.mid(42, 3), QStringLiteral("001"));         // 43-45 series
        EXPECT_EQ(l.mid(51, 4), QLatin1String(c.cfop));         // 52-55
        EXPECT_EQ(l.mid(55, 1), QStringLiteral("P"));           // 56 issuer
        for (int p : {57, 70, 83, 96, 109}) EXPECT_EQ(l.mid(p - 1, 13), zero13) << p;
        EXPECT_EQ(l.mid(121, 4), QStringLiteral("0000"));       // 122-125 rate
        EXPECT_EQ(l.mid(125, 1), QLatin1String(c.situacao));    // 126
    }
    // The regular sales keep their values and their records 51, 53 and 54.
    EXPECT_EQ(por50.value(QStringLiteral("000123")).first().mid(125, 1), QStringLiteral("N"));
    EXPECT_NE(por50.value(QStringLiteral("000123")).first().mid(56, 13), zero13);
    const QStringList especiais{"000124", "000140", "000141", "000142", "000143"};
    const struct {
        const char* tipo;
        int posicao; // of the invoice number
    } itens[] = {{"51", 44}, {"53", 46}, {"54", 22}};
    for (const auto& t : itens) {
        QStringList numeros;
        for (const QString& l : doTipo(r, t.tipo)) numeros << l.mid(t.posicao - 1, 6);
        numeros.removeDuplicates();
        EXPECT_FALSE(numeros.isEmpty()) << t.tipo;
        for (const QString& n : especiais) EXPECT_FALSE(numeros.contains(n)) << t.tipo << n.toStdString();
    }
    // Record 90 counts them all.
    EXPECT_EQ(r.last().mid(30, 10), QStringLiteral("50") + campoNumerico(doTipo(r, "50").size(), 8));
}

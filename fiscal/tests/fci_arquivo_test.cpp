// The FCI file of a form, byte for byte against its golden files, and the return file:
// its control numbers reach the form's rows and the sale lines, and a file of another
// company, without a hash code or with a wrong first line imports nothing.
#include "fiscal/fci_apuracao.h"
#include "fiscal/fci_arquivo.h"
#include "fiscal/fci_formulario.h"
#include "fiscal/tests/fci_teste.h"

#include "calc/leitores.h"
#include "docprint/arquivo_fci.h"
#include "schema/fixture/basedados_teste.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using namespace fiscal;
using namespace fiscal::teste;

const QString kHash = QStringLiteral("9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08");
const QString kNumeroMotor = QStringLiteral("3F2504E0-4F89-11D3-9A0C-0305E82C3301");
const QString kNumeroBomba = QStringLiteral("6BA7B810-9DAD-11D1-80B4-00C04FD430C8");

class ArquivoFCI : public schema::teste::TesteComBaseDados {
protected:
    void SetUp() override
    {
        TesteComBaseDados::SetUp();
        fci = std::make_unique<MesFCI>(conexao());
        fci->preparar();
        conexao().executar(QStringLiteral("UPDATE FCIFormulario SET FCIHashCode = ? WHERE FCIFormularioID = 1"),
                           {kHash});
    }
    // Three goods with an imported parcel and one without NCM, which stays out.
    void tresBens()
    {
        ASSERT_TRUE(gfProcessarFCI(kFormularioMaio, ModoApuracaoFCI::TodosComComposicao, 1).ok);
        ApuracaoManualFCI m;
        m.formulario = kFormularioMaio;
        m.simbologia = QStringLiteral("pc");
        for (const auto& [produto, saida, parcela] :
             {std::tuple{kBomba, 1234.5, 0.25}, std::tuple{kInsumoB, 80.0, 64.0}, std::tuple{kInsumoC, 10.0, 5.0}}) {
            m.produto = produto;
            m.valorSaida = saida;
            m.parcela = parcela;
            m.percentual = gfCalcularConteudoImportacao(saida, parcela);
            ASSERT_TRUE(gfInserirApuracaoManualFCI(m, 1).ok);
        }
        conexao().executar(QStringLiteral("UPDATE Produto SET ClassificacaoFiscalID = NULL WHERE ProdutoID = ?"),
                           {qlonglong(kInsumoC)});
    }
    static QByteArray gabarito(const QString& nome)
    {
        QFile f(QStringLiteral(TV_GABARITOS_FISCAL "/") + nome);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
        return f.readAll();
    }
    QString retorno(const QString& primeira, const QStringList& outras = {})
    {
        QFile f(pasta.filePath(QStringLiteral("retorno.txt")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((QStringList{primeira} + outras).join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
        return f.fileName();
    }
    QString primeiraLinha(const QString& cnpj = QStringLiteral("11222333000181"), const QString& hash = kHash)
    {
        return QStringLiteral("0000|") + cnpj + QStringLiteral("|FERRAGENS PAULISTÂNIA LTDA|1.0|") + hash
               + QStringLiteral("|05/06/2024 09:15:30|1234567890|06/06/2024 14:20:05|1");
    }
    QStringList bensDoRetorno()
    {
        return {QStringLiteral("5020|MOTOR ELÉTRICO ½ CV|73181500|MT-50|7891234567895|PC|100,00|25,00|25,00|")
                    + kNumeroMotor,
                QStringLiteral(
                    "5020|PEÇA SEM CADASTRO|73181500|ZZ-99||PC|1,00|1,00|100,00|11111111-2222-3333-4444-555555555555"),
                QStringLiteral("5020|BOMBA D'ÁGUA SÃO PAULO|73181500|BB-54|7896543210982|PC|1234,50|0,25|0,02|")
                    + kNumeroBomba};
    }
    QVariant numeroDe(long produto)
    {
        return conexao()
            .consultar(QStringLiteral("SELECT FCINumeroControle FROM FCIApuracao WHERE ProdutoID = ?"),
                       {qlonglong(produto)})
            .campo(0)
            .variant();
    }
    std::unique_ptr<MesFCI> fci;
    QTemporaryDir pasta;
};

TEST_F(ArquivoFCI, FormularioSemParcelaImportadaDaDozeLinhas)
{
    const QDate data(2024, 6, 3);
    const QTime hora(9, 5, 7);
    const comum::Resultado r = gfGerarArquivoFCI(kFormularioMaio, kUnidade, pasta.path(), data, hora);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(r.mensagem, QStringLiteral("FCI_11222333000181_20240603_090507.txt"));
    QFile f(pasta.filePath(r.mensagem));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(bytes, gabarito(QStringLiteral("FCI_VAZIO.txt")));
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF" "0000|"));
    EXPECT_EQ(bytes.count("\r\n"), 12);
}

TEST_F(ArquivoFCI, TresBensDaoQuinzeLinhas)
{
    tresBens();
    const QByteArray bytes = gfMontarArquivoFCI(kFormularioMaio, kUnidade);
    EXPECT_EQ(bytes, gabarito(QStringLiteral("FCI_TRES_BENS.txt")));
    const QStringList linhas = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 15);
    EXPECT_EQ(linhas[6],
              QStringLiteral("5020|BOMBA D'ÁGUA SÃO PAULO|73181500|BB-54|7896543210982|PC|1234,50|0,25|0,02"));
    EXPECT_EQ(linhas[8], QStringLiteral("5990|5"));
    EXPECT_EQ(linhas[12], QStringLiteral("9900|5020|3"));
    EXPECT_EQ(linhas[14], QStringLiteral("9999|15"));
    // The address with its complement; without one, street, comma, blank and number.
    EXPECT_EQ(linhas[2],
              QStringLiteral("0010|11222333000181|FERRAGENS PAULISTÂNIA LTDA|110042490114|PRAÇA DA SÉ, 100 - "
                             "2º ANDAR|01001000|SÃO PAULO|SP"));
    conexao().executar(QStringLiteral("UPDATE PessoaEndereco SET Complemento = NULL WHERE PessoaID = 7"));
    EXPECT_TRUE(QString::fromUtf8(gfMontarArquivoFCI(kFormularioMaio, kUnidade))
                    .contains(QStringLiteral("|PRAÇA DA SÉ, 100|01001000|")));
}

TEST_F(ArquivoFCI, NumerosNaFormaDoLeiaute)
{
    const struct {
        double valor;
        const char* texto;
    } casos[] = {{1234.5, "1234,50"}, {0.25, "0,25"},          {0, "0,00"},
                 {0.005, "0,01"},     {1000000, "1000000,00"}, {33.3333, "33,33"}};
    for (const auto& c : casos) EXPECT_EQ(lumidoc::numeroFci(c.valor), QString::fromLatin1(c.texto)) << c.valor;
}

TEST_F(ArquivoFCI, RetornoGravaOsNumerosQueAsVendasLevam)
{
    tresBens();
    const QString arquivo = retorno(primeiraLinha(), bensDoRetorno());
    const CabecalhoRetornoFCI c = gfLerCabecalhoRetornoFCI(arquivo, kUnidade);
    ASSERT_TRUE(c.cnpjConfere && c.completo);
    EXPECT_EQ(c.dataRecepcao, QStringLiteral("05/06/2024"));
    EXPECT_EQ(c.horaRecepcao, QStringLiteral("09:15:30"));
    EXPECT_EQ(c.dataValidacao, QStringLiteral("06/06/2024"));
    EXPECT_EQ(c.horaValidacao, QStringLiteral("14:20:05"));
    EXPECT_EQ(c.codigoRecepcao, QStringLiteral("1234567890"));
    EXPECT_EQ(c.indicador, QStringLiteral("1"));

    conexao().executar(QStringLiteral("UPDATE FCIFormulario SET FCIHashCode = ? WHERE FCIFormularioID = 1"),
                       {kHash.toLower()});
    const comum::Resultado r = gfImportarRetornoFCI(arquivo, kFormularioMaio, kUnidade, 1);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(r.mensagem, QStringLiteral("Importação finalizada com sucesso."));
    EXPECT_EQ(numeroDe(kMotor).toString(), kNumeroMotor);
    EXPECT_EQ(numeroDe(kBomba).toString(), kNumeroBomba);
    EXPECT_TRUE(numeroDe(kInsumoB).isNull());

    conexao().executar(QStringLiteral("UPDATE FCIFormulario SET FCIDataRecepcao = '2024-06-05', FCIHoraRecepcao = "
                                      "'09:15:30'"));
    double percentual = 0;
    QDate verificacao;
    QString hora;
    EXPECT_EQ(gfPegarDadosFCI(kMotor, percentual, verificacao, hora), kNumeroMotor);
    EXPECT_DOUBLE_EQ(percentual, 25.0);
}

TEST_F(ArquivoFCI, RetornoRecusadoNaoImportaNada)
{
    tresBens();
    const struct {
        const char* caso;
        QString primeira;
        QString hashFormulario;
        QString mensagem;
    } casos[] = {
        {"outra empresa", primeiraLinha(QStringLiteral("60701190000104")), kHash,
         QStringLiteral("CNPJ não confere com o da empresa")},
        {"formulário sem hash", primeiraLinha(), QString(),
         QStringLiteral("Código Hash Code do arquivo não confere com o do formulário.")},
        {"arquivo sem hash", primeiraLinha(QStringLiteral("11222333000181"), QString()), kHash,
         QStringLiteral("Código Hash Code do arquivo não confere com o do formulário.")},
        {"outro hash", primeiraLinha(QStringLiteral("11222333000181"), QStringLiteral("ABC")), kHash,
         QStringLiteral("Código Hash Code do arquivo não confere com o do formulário.")},
        {"primeira linha curta", QStringLiteral("0000|11222333000181|FERRAGENS|1.0|") + kHash, kHash,
         QStringLiteral(
             "A primeira linha do arquivo de retorno não tem os nove campos esperados; nada foi importado.")},
    };
    for (const auto& c : casos) {
        conexao().executar(QStringLiteral("UPDATE FCIFormulario SET FCIHashCode = ? WHERE FCIFormularioID = 1"),
                           {c.hashFormulario.isEmpty() ? QVariant() : QVariant(c.hashFormulario)});
        const comum::Resultado r =
            gfImportarRetornoFCI(retorno(c.primeira, bensDoRetorno()), kFormularioMaio, kUnidade, 1);
        EXPECT_FALSE(r.ok) << c.caso;
        EXPECT_EQ(r.mensagem, c.mensagem) << c.caso;
        EXPECT_TRUE(numeroDe(kMotor).isNull()) << c.caso;
    }
}

// A file cut short, one far too large or a FIFO in its place is a failure, never a success
// with nothing imported.
TEST_F(ArquivoFCI, RetornoTruncadoOuGrandeDemaisEhFalha)
{
    tresBens();
    conexao().executar(QStringLiteral("UPDATE FCIFormulario SET FCIHashCode = ? WHERE FCIFormularioID = 1"), {kHash});
    const QString fifo = pasta.filePath(QStringLiteral("fifo.txt"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        const char* caso;
        std::function<QString()> arquivo;
        QString mensagem;
    } casos[] = {
        {"só a primeira linha", [&] { return retorno(primeiraLinha()); },
         QStringLiteral("O arquivo de retorno não tem nenhum produto do formulário; nada foi importado.")},
        {"encerramento que não confere",
         [&] { return retorno(primeiraLinha(), bensDoRetorno().mid(0, 1) + QStringList{QStringLiteral("9999|9")}); },
         QStringLiteral("O arquivo de retorno está incompleto; nada foi importado.")},
        {"17 MB",
         [&] {
             const QString a = retorno(primeiraLinha(), bensDoRetorno());
             QFile f(a);
             EXPECT_TRUE(f.open(QIODevice::Append));
             f.write(QByteArray(17 * 1024 * 1024, ' '));
             return a;
         },
         QStringLiteral("Importação não foi realizada com sucesso.")},
        {"FIFO", [&] { return fifo; }, QStringLiteral("Importação não foi realizada com sucesso.")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const comum::Resultado r = gfImportarRetornoFCI(c.arquivo(), kFormularioMaio, kUnidade, 1);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.mensagem, c.mensagem);
        EXPECT_TRUE(numeroDe(kMotor).isNull());
    }
}

TEST_F(ArquivoFCI, ErroNoMeioDesfazOsNumerosJaGravados)
{
    tresBens();
    // The last good's number is longer than the column takes: the database refuses it.
    QStringList bens = bensDoRetorno();
    bens.last() += QString(120, QLatin1Char('F'));
    roteiro().esperarMensagemContendo(QStringLiteral("Informe o seguinte erro"));
    const comum::Resultado r = gfImportarRetornoFCI(retorno(primeiraLinha(), bens), kFormularioMaio, kUnidade, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, QStringLiteral("Importação não foi realizada com sucesso."));
    EXPECT_TRUE(numeroDe(kMotor).isNull()); // written before the error, then rolled back
}

// The form data: a form of another unit is not read and cannot be overwritten; a form
// with computation rows is not deleted.
TEST_F(ArquivoFCI, FormularioDeOutraUnidadeEExclusaoComApuracao)
{
    fci->formulario(9, QDate(2024, 5, 1), 99, QStringLiteral("HASH-DA-FILIAL"));
    FormularioFCI f;
    EXPECT_EQ(gfLerFormularioFCI(9, kUnidade, f), LeituraFormularioFCI::OutraUnidade);
    f.id = 9;
    f.unidade = kUnidade;
    f.dataInicial = QDate(2024, 5, 1);
    f.dataFinal = QDate(2024, 5, 31);
    ASSERT_TRUE(gfAlterarFormularioFCI(f, 1).ok);
    EXPECT_EQ(conexao()
                  .consultar(QStringLiteral("SELECT FCIHashCode FROM FCIFormulario WHERE FCIFormularioID = 9"))
                  .campo(0)
                  .toString(),
              QStringLiteral("HASH-DA-FILIAL"));
    EXPECT_TRUE(mfVerificarPeriodoExistente(QDate(2024, 5, 1), QDate(2024, 5, 31), 9));
    EXPECT_FALSE(mfVerificarPeriodoExistente(QDate(2024, 4, 1), QDate(2024, 4, 30), 0));

    ASSERT_TRUE(gfProcessarFCI(kFormularioMaio, ModoApuracaoFCI::TodosComComposicao, 1).ok);
    const comum::Resultado r = gfExcluirFormularioFCI(kFormularioMaio, kUnidade, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.caixa, comum::Caixa::Erro);
    ASSERT_EQ(gfLerFormularioFCI(kFormularioMaio, kUnidade, f), LeituraFormularioFCI::Lido);
    EXPECT_EQ(f.hashCode, kHash);

    FormularioFCI novo;
    novo.unidade = kUnidade;
    novo.dataInicial = QDate(2024, 6, 1);
    novo.dataFinal = QDate(2024, 6, 30);
    ASSERT_TRUE(gfInserirFormularioFCI(novo, 1).ok);
    EXPECT_EQ(novo.id, 10);
    EXPECT_EQ(novo.horaGeracao.size(), 6);
    ASSERT_TRUE(gfExcluirFormularioFCI(novo.id, kUnidade, 1).ok);
    EXPECT_EQ(gfLerFormularioFCI(novo.id, kUnidade, f), LeituraFormularioFCI::Inexistente);
    EXPECT_EQ(gfDataHoraFCI(QDate(2024, 6, 3), QStringLiteral("090507")), QStringLiteral("03/06/2024 às 09:05:07"));
}

} // namespace

#include "schema/inicial.h"

#include "platform/db/conexao.h"
#include "schema/fixture/consulta_teste.h"
#include "schema/fixture/esquema_teste.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using schema::teste::EsquemaSqlite;

// One version-1 database for the whole file; the tests only read it.
class BaseInicialTeste : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        pasta_ = new QTemporaryDir;
        arquivo_ = QDir(pasta_->path()).filePath(QStringLiteral("Telvarin.MDB"));
        db::ParametrosConexao p;
        p.tipoAcesso = QStringLiteral("ACCESS");
        p.arquivo = arquivo_;
        p.criarSeAusente = true;
        conexao_ = db::Conexao::abrir(p).release();
        schema::criarBaseInicial(*conexao_);
    }
    static void TearDownTestSuite()
    {
        delete conexao_;
        delete pasta_;
    }

    static qlonglong numero(const QString& sql)
    {
        const auto v = schema::teste::primeiraCelula(*conexao_, sql);
        return v ? v->toLongLong() : -1;
    }
    static QString texto(const QString& sql)
    {
        const auto v = schema::teste::primeiraCelula(*conexao_, sql);
        return v ? v->toString() : QStringLiteral("<nenhuma linha>");
    }

    static QTemporaryDir* pasta_;
    static QString arquivo_;
    static db::Conexao* conexao_;
};

QTemporaryDir* BaseInicialTeste::pasta_ = nullptr;
QString BaseInicialTeste::arquivo_;
db::Conexao* BaseInicialTeste::conexao_ = nullptr;

TEST_F(BaseInicialTeste, TiposGuardamOQueAsTelasEscrevem)
{
    struct Caso {
        const char* tabela;
        const char* coluna;
        char afinidade;
        bool chave;
    };
    const Caso casos[] = {
        {"Configuracao", "ClienteID", 'I', false},
        {"Configuracao", "Versao", 'I', false},
        {"Configuracao", "PercentualICMS", 'R', false},
        {"Configuracao", "DataJornada", 'T', false},
        {"Configuracao", "FlagProcessando", 'I', false},
        {"Configuracao", "UltimoMesFechado", 'T', false},
        {"Pessoa", "PessoaID", 'I', true},
        {"Pessoa", "CpfCnpj", 'T', false},
        {"PessoaUsuario", "PessoaID", 'I', true},
        {"PessoaUsuario", "SenhaSistema", 'T', false},
        {"Tela", "TelaID", 'I', true},
        {"Tela", "NomeForm", 'T', false},
        {"Tela_GrupoUsuario", "GravacaoExclusao", 'I', false},
        {"Produto", "ValorReais", 'R', false},
        {"Produto", "AquiridoDeTerceiros", 'I', false},
        {"CondicaoPagamento", "QuantidadeParcelas", 'I', false},
        {"CondicaoPagamento", "TaxaJuros", 'R', false},
        {"Producao", "OutrasInformacoes", 'T', false},
        {"SaldoProduto", "Produzidos", 'I', false},
        {"Venda", "DataVenda", 'T', false},
        {"VendaLancamento", "ValorLancamento", 'R', false},
        {"ConfiguracaoNota", "Negrito", 'I', false},
        {"RelatorioProduto", "QuantidadeAtual", 'R', false},
        {"TempNotaProduto", "Quantidade", 'T', false},
    };
    EsquemaSqlite esquema(arquivo_);
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tabela) + "." + c.coluna);
        const auto coluna = esquema.coluna(QLatin1String(c.tabela), QLatin1String(c.coluna));
        ASSERT_TRUE(coluna.has_value());
        EXPECT_EQ(coluna->afinidade, QChar(c.afinidade)) << coluna->tipoDeclarado.toStdString();
        EXPECT_EQ(coluna->chave, c.chave);
    }
    // The four tables the upgrade drops at version 2 exist to be dropped.
    for (const char* t : {"RelatorioEntrada", "RelatorioSaida", "RelatorioCliente", "TempNotaVenda", "Compra",
                          "CompraProduto", "VendaProduto"})
        EXPECT_TRUE(esquema.temTabela(QLatin1String(t))) << t;
}

TEST_F(BaseInicialTeste, LinhasQueAPrimeiraVersaoTraz)
{
    struct Caso {
        const char* sql;
        qlonglong esperado;
    };
    const Caso casos[] = {
        {"SELECT COUNT(*) FROM Configuracao", 1},
        {"SELECT ClienteID FROM Configuracao", 7},
        {"SELECT Versao FROM Configuracao", 1},
        {"SELECT COUNT(*) FROM Pessoa WHERE PessoaID IN (1, 2, 7)", 3},
        {"SELECT TipoPessoaID FROM Pessoa WHERE PessoaID = 7", 2},
        {"SELECT COUNT(*) FROM Situacao WHERE SituacaoID IN (1, 2, 3, 4, 5, 6, 11)", 7},
        {"SELECT COUNT(*) FROM Situacao", 7},
        {"SELECT COUNT(*) FROM Senso", 2},
        {"SELECT COUNT(*) FROM ClassePessoa", 6},
        {"SELECT COUNT(*) FROM Estado WHERE PaisID = 1", 27},
        {"SELECT COUNT(*) FROM Pais", 1},
        // Brazil's continent must exist, or no country can be loaded in its register.
        {"SELECT COUNT(*) FROM Pais INNER JOIN Continente ON Pais.ContinenteID = Continente.ContinenteID", 1},
        {"SELECT COUNT(*) FROM Continente", 8},
        {"SELECT COUNT(*) FROM Tela", 24},
        {"SELECT MIN(TelaID) FROM Tela", 1},
        {"SELECT MAX(TelaID) FROM Tela", 24},
        {"SELECT COUNT(*) FROM Tela WHERE NomeForm IS NULL", 0},
        {"SELECT COUNT(*) FROM GrupoUsuario", 1},
        {"SELECT COUNT(*) FROM PessoaUsuario", 1},
        {"SELECT GrupoUsuarioID FROM PessoaUsuario WHERE PessoaID = 1", 1},
        {"SELECT COUNT(*) FROM PessoaUsuario WHERE SenhaSistema IS NOT NULL", 0},
        {"SELECT COUNT(*) FROM Pessoa_ClassePessoa WHERE PessoaID = 1 AND ClassePessoaID = 5", 1},
        {"SELECT COUNT(*) FROM ConfiguracaoNota", 61},
        {"SELECT COUNT(*) FROM ConfiguracaoNota WHERE Ordem <> ConfiguracaoNotaID", 0},
        {"SELECT COUNT(*) FROM Venda", 0},
    };
    for (const Caso& c : casos) EXPECT_EQ(numero(QString::fromUtf8(c.sql)), c.esperado) << c.sql;

    EXPECT_EQ(texto(QStringLiteral("SELECT Nome FROM Estado WHERE UF = 'SP'")), QStringLiteral("São Paulo"));
    EXPECT_EQ(texto(QStringLiteral("SELECT Descricao FROM ClassePessoa WHERE ClassePessoaID = 5")),
              QStringLiteral("Usuário"));
}

TEST_F(BaseInicialTeste, CamposDaNotaTemNomesUnicosSalvoONumeroDoRodape)
{
    // Field 61 repeats the invoice number at the foot of the form under the name of field 3;
    // every other field has a name of its own, so the layouts map to one field each.
    QSet<QString> nomes;
    QString nome3, nome61;
    db::Recordset rs = conexao_->consultar(QStringLiteral("SELECT ConfiguracaoNotaID, NomeCampo FROM ConfiguracaoNota"));
    for (; !rs.eof(); rs.moveNext()) {
        const int id = rs.campo(0).toInt();
        const QString nome = rs.campo(1).toString();
        if (id == 3) nome3 = nome;
        if (id == 61)
            nome61 = nome;
        else
            EXPECT_FALSE(nomes.contains(nome)) << nome.toStdString();
        nomes.insert(nome);
    }
    EXPECT_FALSE(nome3.isEmpty());
    EXPECT_EQ(nome61, nome3);
}

TEST_F(BaseInicialTeste, TextoComZeroAEsquerdaVoltaComoTexto)
{
    // A CPF that starts with 0 and a time kept as digits must come back unchanged.
    conexao_->executar(QStringLiteral("INSERT INTO Pessoa (PessoaID, TipoPessoaID, SituacaoID, Nome, CpfCnpj) "
                                      "VALUES (900, 1, 1, 'Teste', '01234567890')"));
    conexao_->executar(QStringLiteral("INSERT INTO Producao (ProducaoID, OutrasInformacoes) VALUES (900, '0830')"));
    EXPECT_EQ(texto(QStringLiteral("SELECT CpfCnpj FROM Pessoa WHERE PessoaID = 900")), QStringLiteral("01234567890"));
    EXPECT_EQ(texto(QStringLiteral("SELECT OutrasInformacoes FROM Producao WHERE ProducaoID = 900")),
              QStringLiteral("0830"));
    conexao_->executar(QStringLiteral("DELETE FROM Pessoa WHERE PessoaID = 900"));
    conexao_->executar(QStringLiteral("DELETE FROM Producao WHERE ProducaoID = 900"));
}

} // namespace

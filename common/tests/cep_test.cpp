// Postal-code lookup against a small Cep.MDB and a small company database.
#include "common/cep.h"
#include "common/globais.h"
#include "platform/arquivos/caminhos.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teste/roteiro.h"
#include "schema/fixture/consulta_teste.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

QString uCep(const char* s) { return QString::fromUtf8(s); }

std::unique_ptr<db::Conexao> abrir(const QString& arquivo)
{
    db::ParametrosConexao p;
    p.tipoAcesso = QStringLiteral("ACCESS");
    p.arquivo = arquivo;
    p.criarSeAusente = true;
    return db::Conexao::abrir(p);
}

long contar(const QString& sql) { return schema::teste::numero(*goConexao, sql); }

class ConsultaCep : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta_.isValid());
        gfRestaurarGlobais();
        gsUsuario = QStringLiteral("ADMINISTRADOR");
        gsTipoAcesso = QStringLiteral("ACCESS");
        QDir(pasta_.path()).mkpath(QStringLiteral("rede"));
        QDir(pasta_.path()).mkpath(QStringLiteral("programa"));
        gsCaminhoRede = pasta_.filePath(QStringLiteral("rede"));
        arquivos::definirPastaPrograma(pasta_.filePath(QStringLiteral("programa")));
        goConexao = abrir(gsCaminhoRede + QStringLiteral("/Telvarin.MDB"));
        for (const char* sql : {
                 "CREATE TABLE Estado (EstadoID LONG NOT NULL PRIMARY KEY, PaisID LONG, Nome TEXT(50), "
                 "UF TEXT(2), UnidadeOperacionalID LONG)",
                 "CREATE TABLE Cidade (CidadeID LONG NOT NULL PRIMARY KEY, Descricao TEXT(100), "
                 "PrefixoDDD TEXT(5), EstadoID LONG, UnidadeOperacionalID LONG)",
                 "CREATE TABLE Bairro (BairroID LONG NOT NULL PRIMARY KEY, CidadeID LONG, "
                 "Descricao TEXT(100), UnidadeOperacionalID LONG)",
                 "INSERT INTO Estado VALUES (25, 1, 'São Paulo', 'SP', 7)",
                 "INSERT INTO Cidade VALUES (10, 'São Paulo', '11', 25, 7)",
                 "INSERT INTO Bairro VALUES (40, 10, 'Sé', 7)"})
            goConexao->executar(uCep(sql));
    }
    void TearDown() override
    {
        arquivos::definirPastaPrograma({});
        gfRestaurarGlobais();
    }

    // Writes a Cep.MDB in the folder with the given rows (CEP, type, street, complement,
    // neighbourhood, city, state; nullptr stores Null).
    void criarCep(const QString& pasta, std::initializer_list<std::array<const char*, 7>> linhas)
    {
        auto cep = abrir(pasta + QStringLiteral("/Cep.MDB"));
        cep->executar(QStringLiteral("CREATE TABLE Ceps (CEP8_LOG TEXT(8), TIPO_LOG TEXT(20), LOGRADOURO TEXT(100), "
                                     "COMPLE_LOG TEXT(100), BAIRRO TEXT(100), CIDADE TEXT(100), ESTADO TEXT(2))"));
        for (const auto& l : linhas) {
            QVariantList p;
            for (const char* c : l) p << (c ? QVariant(uCep(c)) : QVariant());
            cep->executar(QStringLiteral("INSERT INTO Ceps VALUES (?, ?, ?, ?, ?, ?, ?)"), p);
        }
        cep->fechar();
    }

    QTemporaryDir pasta_;
    ui::teste::Roteiro roteiro_;
};

TEST_F(ConsultaCep, LocalidadesExistentesNaoCriamNadaENomesComparamSemCaixa)
{
    criarCep(gsCaminhoRede, {{"01001000", "Praça", "da Sé", "lado ímpar", "SÉ", "SÃO PAULO", "sp"}});
    QString endereco = QStringLiteral("x"), complemento;
    long bairro = 0;
    ASSERT_TRUE(gfConsultarCep(QStringLiteral("01001000"), endereco, complemento, bairro));
    EXPECT_EQ(endereco, uCep("Praça da Sé"));
    EXPECT_EQ(complemento, uCep("lado ímpar"));
    EXPECT_EQ(bairro, 40);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Estado")), 1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Cidade")), 1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Bairro")), 1);
    EXPECT_TRUE(roteiro_.avisos().isEmpty());
}

TEST_F(ConsultaCep, CriaEstadoCidadeEBairroQueFaltam)
{
    criarCep(gsCaminhoRede, {{"20040002", nullptr, "Rio Branco", nullptr, "Centro", "Rio de Janeiro", "rj"}});
    QString endereco, complemento = QStringLiteral("antes");
    long bairro = 0;
    ASSERT_TRUE(gfConsultarCep(QStringLiteral("20040002"), endereco, complemento, bairro));
    EXPECT_EQ(endereco, QStringLiteral(" Rio Branco")); // the blank before a missing type stays
    EXPECT_EQ(complemento, QString());
    db::Recordset e = goConexao->consultar(QStringLiteral("SELECT EstadoID, Nome, UF, PaisID, UnidadeOperacionalID "
                                                          "FROM Estado WHERE EstadoID = 26"));
    ASSERT_FALSE(e.eof());
    EXPECT_EQ(e.campo(QStringLiteral("Nome")).toString(), QStringLiteral("rj"));
    EXPECT_EQ(e.campo(QStringLiteral("UF")).toString(), QStringLiteral("rj"));
    EXPECT_EQ(e.campo(QStringLiteral("PaisID")).toInt(), 1);
    EXPECT_EQ(e.campo(QStringLiteral("UnidadeOperacionalID")).toInt(), 7);
    db::Recordset c = goConexao->consultar(QStringLiteral("SELECT Descricao, PrefixoDDD, EstadoID FROM Cidade WHERE CidadeID = 11"));
    ASSERT_FALSE(c.eof());
    EXPECT_EQ(c.campo(QStringLiteral("Descricao")).toString(), QStringLiteral("Rio de Janeiro"));
    EXPECT_EQ(c.campo(QStringLiteral("PrefixoDDD")).toString(), QStringLiteral("00"));
    EXPECT_EQ(c.campo(QStringLiteral("EstadoID")).toInt(), 26);
    EXPECT_EQ(bairro, 41);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Bairro WHERE BairroID = 41 AND CidadeID = 11 "
                                    "AND Descricao = 'Centro'")),
              1);
    // A second lookup of the same code finds what the first created.
    long outra = 0;
    ASSERT_TRUE(gfConsultarCep(QStringLiteral("20040002"), endereco, complemento, outra));
    EXPECT_EQ(outra, 41);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Cidade")), 2);
}

TEST_F(ConsultaCep, FalhasMostramSuaMensagemEDeixamAsSaidas)
{
    QString endereco = QStringLiteral("e"), complemento = QStringLiteral("c");
    long bairro = 5;
    roteiro_.esperarMensagem(uCep("Base de Dados de CEP não foi localizada"))
        .comIcone(ui::Icone::Critico)
        .comTitulo(QStringLiteral("ADMINISTRADOR"));
    EXPECT_FALSE(gfConsultarCep(QStringLiteral("01001000"), endereco, complemento, bairro));

    criarCep(gsCaminhoRede, {{"01001000", "Praça", "da Sé", "", "Sé", "São Paulo", "SP"}});
    roteiro_.esperarMensagem(uCep("Cep não localizado")).comIcone(ui::Icone::Critico);
    EXPECT_FALSE(gfConsultarCep(QStringLiteral("99999999"), endereco, complemento, bairro));

    // A file without the table: the status bar and the error's description.
    auto ruim = abrir(pasta_.filePath(QStringLiteral("programa/Cep.MDB")));
    ruim->fechar();
    gsCaminhoCep = pasta_.filePath(QStringLiteral("programa"));
    roteiro_.esperarQualquerMensagem().comIcone(ui::Icone::Critico);
    EXPECT_FALSE(gfConsultarCep(QStringLiteral("01001000"), endereco, complemento, bairro));
    EXPECT_EQ(ui::servicos().textoRodape(), QStringLiteral(" Erro ao tentar acessar a base de dados de Cep."));
    EXPECT_EQ(endereco, QStringLiteral("e"));
    EXPECT_EQ(complemento, QStringLiteral("c"));
    EXPECT_EQ(bairro, 5);
    roteiro_.verificarConsumido();
}

TEST_F(ConsultaCep, OrdemDasPastasDoArquivo)
{
    const QString programa = pasta_.filePath(QStringLiteral("programa"));
    criarCep(programa, {});
    EXPECT_EQ(gfLocalizarArquivoCep(), programa + QStringLiteral("/Cep.MDB")); // CAMINHO_CEP empty
    criarCep(gsCaminhoRede, {});
    EXPECT_EQ(gfLocalizarArquivoCep(), gsCaminhoRede + QStringLiteral("/Cep.MDB"));
    gsCaminhoCep = programa;
    EXPECT_EQ(gfLocalizarArquivoCep(), programa + QStringLiteral("/Cep.MDB"));
    gsCaminhoCep = pasta_.filePath(QStringLiteral("nenhuma"));
    EXPECT_EQ(gfLocalizarArquivoCep(), gsCaminhoRede + QStringLiteral("/Cep.MDB"));
}

} // namespace

#include "shell/conexaobd.h"

#include "common/globais.h"
#include "platform/arquivos/caminhos.h"
#include "platform/segredos/instalacao.h"
#include "platform/ui/dialogos_roteiro.h"
#include "shell/configuracao.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ConexaoBDTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        gfRestaurarGlobais();
        arquivos::definirPastaPrograma(pasta.path());
        gfDefinirEncerramento([this](int c) { codigoFim = c; });
        gfDefinirExibicaoConBD([this] { ++vezesConBD; });
    }
    void TearDown() override
    {
        roteiro.verificarConsumido();
        gfDefinirEncerramento(nullptr);
        gfDefinirExibicaoConBD(nullptr);
        arquivos::definirPastaPrograma({});
        gfRestaurarGlobais();
    }

    void servidor(const char* tipo)
    {
        gsTipoAcesso = tipo;
        gsServidor = "SRV01";
        gsDatabase = "OUTRA";
        gsUsuarioBD = "SA";
        gsSenhaBD = gfEmbaralharSenha(gfChaveEmbaralhamento(), "p4ss", 1);
    }

    QTemporaryDir pasta;
    ui::DialogosRoteiro roteiro{[](const QString& m) { ADD_FAILURE() << m.toStdString(); }};
    ui::SeamInstalado seam{roteiro};
    int vezesConBD = 0;
    int codigoFim = -1;
};

} // namespace

TEST_F(ConexaoBDTest, ParametrosPorTipoDeAcesso)
{
    struct Caso {
        const char* tipo;
        const char* arquivo;
        const char* odbc;
    };
    const Caso casos[] = {
        {"ACCESS", "/srv/Dados/Telvarin.MDB", ""},
        {"SQL-SERVER", "", "Driver={FreeTDS};Server=SRV01;Database=OUTRA;UID=SA;PWD=p4ss;TDS_Version=7.4"},
        {"SQL-SERVER-TC", "", "Driver={FreeTDS};Server=SRV01;Database=Telvarin;Trusted_Connection=Yes;TDS_Version=7.4"},
        {"SQL-SERVER 2005", "", "Driver={FreeTDS};Server=SRV01;Database=Telvarin;Trusted_Connection=Yes;TDS_Version=7.4"},
        {"ODBC", "", "DSN=Telvarin"},
        {"ORACLE", "", "DSN=XE;UID=SYSTEM;PWD="},
        {"access", "", ""},
        {"", "", ""},
    };
    for (const Caso& c : casos) {
        servidor(c.tipo);
        gsCaminhoRede = "\\srv\\Dados";
        const db::ParametrosConexao p = gfParametrosConexaoBD();
        EXPECT_EQ(p.tipoAcesso, QString(c.tipo));
        EXPECT_EQ(p.arquivo, QString(c.arquivo)) << c.tipo;
        EXPECT_EQ(p.odbc, QString(c.odbc)) << c.tipo;
    }
}

TEST_F(ConexaoBDTest, TextosDeConexaoDaTabela)
{
    struct Caso {
        const char* tipo;
        const char* texto;
    };
    const Caso casos[] = {
        {"ACCESS", "DRIVER={Microsoft Access Driver (*.mdb)};DBQ=C:\\DADOS\\Telvarin.MDB;Uid=Admin; PWD="},
        {"SQL-SERVER", "Provider=SQLOLEDB;User ID=SA;Password=p4ss;Driver={SQL Server};Server=SRV01;DataBase=OUTRA"},
        {"SQL-SERVER-TC", "Provider=SQLOLEDB;Driver={SQL Server};Server=SRV01;DataBase=Telvarin;Trusted_Connection=yes"},
        {"ORACLE", "Provider=MSDAORA.1;Data Source=XE;User ID=SYSTEM;Password="},
        {"ODBC", "DSN=Telvarin"},
        {"SQL-SERVER 2005", "Provider=SQLNCLI;Initial Catalog=Telvarin;Data Source=SRV01;integrated security=SSPI; persist security info=True;"},
        {"Access", ""},
    };
    for (const Caso& c : casos) {
        servidor(c.tipo);
        gsCaminhoRede = "C:\\DADOS";
        EXPECT_EQ(gfTextoConexaoBD(), QString(c.texto)) << c.tipo;
    }
}

TEST_F(ConexaoBDTest, ContaOracleVemDaInstalacao)
{
    auto inst = segredos::instalacao();
    inst.definirValor(ksConfigOracleFonte, "TELVARIN_ORA");
    inst.definirValor(ksConfigOracleUsuario, "TELVARIN");
    inst.definirSegredo(ksConfigOracleSenha, "se;nh}a");
    gsTipoAcesso = "ORACLE";
    EXPECT_EQ(gfParametrosConexaoBD().odbc, "DSN=TELVARIN_ORA;UID=TELVARIN;PWD={se;nh}}a}");
    EXPECT_EQ(gfTextoConexaoBD(), "Provider=MSDAORA.1;Data Source=TELVARIN_ORA;User ID=TELVARIN;Password=se;nh}a");
}

TEST_F(ConexaoBDTest, SenhaDoServidorVaziaOuComSeparadores)
{
    servidor("SQL-SERVER");
    gsSenhaBD.clear();
    EXPECT_TRUE(gfParametrosConexaoBD().odbc.contains(";UID=SA;PWD=;"));
    gsSenhaBD = gfEmbaralharSenha(gfChaveEmbaralhamento(), " a;b ", 1);
    EXPECT_TRUE(gfParametrosConexaoBD().odbc.contains(";PWD={ a;b };")) << gfParametrosConexaoBD().odbc.toStdString();
    gsServidor = "SRV;X";
    EXPECT_TRUE(gfParametrosConexaoBD().odbc.startsWith("Driver={FreeTDS};Server={SRV;X};"));
}

TEST_F(ConexaoBDTest, TipoDesconhecidoAvisaEEncerraSemJanelaDeConfiguracao)
{
    gsTipoAcesso = "access";
    roteiro.esperarQualquerMensagem().comBotoes(ui::Botoes::Ok).comIcone(ui::Icone::Nenhum).comTitulo({});
    EXPECT_THROW(gfAbrirConexaoBD(), FimDoPrograma);
    EXPECT_EQ(vezesConBD, 0);
    EXPECT_NE(codigoFim, -1);
    EXPECT_TRUE(gsTituloSistema.isEmpty());
    EXPECT_EQ(glSistemaID, 0);
}

TEST_F(ConexaoBDTest, BaseDesktopAusenteOfereceConfiguracaoEEncerra)
{
    gsTipoAcesso = "ACCESS";
    gsCaminhoRede = pasta.path();
    roteiro.esperarQualquerMensagem().comBotoes(ui::Botoes::Ok);
    EXPECT_THROW(gfAbrirConexaoBD(), FimDoPrograma);
    EXPECT_EQ(vezesConBD, 1);
    EXPECT_FALSE(goConexao && goConexao->aberta());
    // Failing to open must not leave an empty database behind.
    EXPECT_FALSE(QFileInfo::exists(arquivos::juntarCaminho(pasta.path(), ksArquivoBaseDesktop)));
}

TEST_F(ConexaoBDTest, SenhaSemChaveDaInstalacaoFalhaComMotivo)
{
    gsTipoAcesso = "SQL-SERVER";
    gsSenhaBD = "\x82\x84";
    roteiro.esperarMensagemContendo("chave de embaralhamento");
    EXPECT_THROW(gfAbrirConexaoBD(), FimDoPrograma);
    EXPECT_EQ(vezesConBD, 0);
}

TEST_F(ConexaoBDTest, SenhaSeladaAbreComAChaveDaInstalacao)
{
    servidor("SQL-SERVER");
    gsSenhaBD = gfSelarSenhaBD(" a;b ");
    EXPECT_TRUE(gfParametrosConexaoBD().odbc.contains(";UID=SA;PWD={ a;b };")) << gfParametrosConexaoBD().odbc.toStdString();

    // The settings file copied to a workstation without this installation's key file.
    QTemporaryDir outra;
    arquivos::definirPastaPrograma(outra.path());
    roteiro.esperarMensagemContendo("Telvarin.chave");
    EXPECT_THROW(gfAbrirConexaoBD(), FimDoPrograma);
    EXPECT_EQ(vezesConBD, 0);
}

TEST_F(ConexaoBDTest, AbreBaseDesktopDaPastaConfigurada)
{
    {
        db::ParametrosConexao criar;
        criar.tipoAcesso = "ACCESS";
        criar.arquivo = arquivos::juntarCaminho(pasta.path(), ksArquivoBaseDesktop);
        criar.criarSeAusente = true;
        auto c = db::Conexao::abrir(criar);
        c->executar("CREATE TABLE Marca (MarcaID LONG PRIMARY KEY, Descricao TEXT(50))");
        c->executar("INSERT INTO Marca (MarcaID, Descricao) VALUES (1, 'Própria')");
        c->fechar();
    }
    gsTipoAcesso = "ACCESS";
    gsCaminhoRede = QString(pasta.path()).replace(u'/', u'\\'); // as a Windows-form setting
    for (int vez = 0; vez < 2; ++vez) {                         // the upgrade and the backup open it again
        gfAbrirConexaoBD();
        ASSERT_TRUE(goConexao && goConexao->aberta());
        EXPECT_EQ(goConexao->tipoAcesso(), "ACCESS");
        auto rs = goConexao->consultar("SELECT Descricao FROM Marca WHERE MarcaID = ?", {1});
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.campo("descricao").toString(), QString::fromUtf8("Própria"));
        EXPECT_EQ(gsTituloSistema, "Pravon Financeiro");
        EXPECT_EQ(glSistemaID, 293);
        goConexao->fechar();
    }
    EXPECT_EQ(vezesConBD, 0);
    EXPECT_EQ(codigoFim, -1);
}

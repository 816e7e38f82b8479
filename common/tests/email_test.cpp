// Mailbox readers: the two sets, the address fallback, the flags and the sealed password.
#include "common/email.h"
#include "common/globais.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Gives each test a new database file in a temporary folder, with an empty Pessoa table and the
// globals set to reach it. The folder is deleted when the fixture object is destroyed, which comes
// after TearDown.
class DadosEmailTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta_.isValid());
        gfRestaurarGlobais();
        gsTipoAcesso = QStringLiteral("ACCESS");
        // The network path and the database file use the same folder, the one that
        // SenhaNuncaGuardadaEmClaro later searches for the password.
        gsCaminhoRede = pasta_.path();
        db::ParametrosConexao p;
        p.tipoAcesso = gsTipoAcesso;
        p.arquivo = pasta_.filePath(QStringLiteral("Telvarin.MDB"));
        // The temporary folder starts empty, so opening has to create the file.
        p.criarSeAusente = true;
        goConexao = db::Conexao::abrir(p);
        // Only PessoaID is NOT NULL. The tests rely on this: a column left out of an INSERT is
        // read back as Null, which the readers must tell apart from an empty text.
        goConexao->executar(QStringLiteral(
            "CREATE TABLE Pessoa (PessoaID LONG NOT NULL PRIMARY KEY, Email TEXT(200), FinanceiroSMTP TEXT(100), "
            "FinanceiroEmail TEXT(150), FinanceiroSenha TEXT(255), UsuarioAutenticacao TEXT(255), "
            "PortaSMTP TEXT(255), ServidorAutenticacao YESNO, ServidorConexaoSSL YESNO, "
            "NFeUsuarioAutenticacao TEXT(255), NFePortaSMTP TEXT(255), NFeServidorAutenticacao YESNO, "
            "NFeServidorConexaoSSL YESNO, NFeSMTP TEXT(100), NFeEmail TEXT(150), NFeSenha TEXT(255))"));
    }
    void TearDown() override { gfRestaurarGlobais(); }

    QTemporaryDir pasta_;
};

// Unit 7 has a Null FinanceiroEmail, so the finance set takes Email, while unit 8 has an empty one
// and keeps it empty. Flags come back as 0 or 1 whatever is stored: -1 and 1 give 1, 0 and Null
// give 0.
TEST_F(DadosEmailTeste, ConjuntosFinanceiroENFe)
{
    goConexao->executar(
        QStringLiteral("INSERT INTO Pessoa (PessoaID, Email, FinanceiroSMTP, FinanceiroEmail, FinanceiroSenha, "
                       "UsuarioAutenticacao, PortaSMTP, ServidorAutenticacao, ServidorConexaoSSL, NFeSMTP, NFeEmail, "
                       "NFeSenha, NFeServidorAutenticacao, NFeServidorConexaoSSL) "
                       "VALUES (7, 'geral@empresa', 'smtp.fin', NULL, ?, 'fin', '587', -1, 1, 'smtp.nfe', NULL, ?, 0, NULL)"),
        {gfSelarSenhaEmail(QStringLiteral("segredo-fin")), gfSelarSenhaEmail(QStringLiteral("segredo-nfe"))});
    goConexao->executar(QStringLiteral("INSERT INTO Pessoa (PessoaID, Email, FinanceiroEmail) VALUES (8, 'geral@b', '')"));

    struct Caso {
        long pessoa;
        bool nfe;
        // Filled by position, so the rows below depend on the order of the fields in DadosEmail.
        DadosEmail esperado;
    };
    const Caso casos[] = {
        {7, false, {"smtp.fin", "geral@empresa", "segredo-fin", "fin", "587", 1, 1}},
        {7, true, {"smtp.nfe", "", "segredo-nfe", "", "", 0, 0}}, // the NF-e set never falls back to Email
        {8, false, {"", "", "", "", "", 0, 0}},                   // empty but not Null: no fallback
    };
    for (const Caso& c : casos) {
        // Labels a failure with the unit and the set: 70, 71 and 80 for the three cases.
        SCOPED_TRACE(c.pessoa * 10 + c.nfe);
        // A new object for each case keeps values read for the previous one from satisfying the
        // checks.
        DadosEmail d;
        ASSERT_TRUE(gfPegarDadosEmail(c.pessoa, c.nfe, d));
        EXPECT_EQ(d.servidor, c.esperado.servidor);
        EXPECT_EQ(d.endereco, c.esperado.endereco);
        EXPECT_EQ(d.senha, c.esperado.senha);
        EXPECT_EQ(d.usuario, c.esperado.usuario);
        EXPECT_EQ(d.porta, c.esperado.porta);
        EXPECT_EQ(d.autenticacao, c.esperado.autenticacao);
        EXPECT_EQ(d.ssl, c.esperado.ssl);
    }
    DadosEmail unidade;
    ASSERT_TRUE(gfPegarDadosEmailNFe(unidade)); // the headless current unit is 7
    EXPECT_EQ(unidade.servidor, QStringLiteral("smtp.nfe"));
}

// The table is empty, so 99 finds no row. The fields are filled beforehand with values other than
// blanks, since a reader that cleared its output before failing would otherwise pass.
TEST_F(DadosEmailTeste, LinhaAusenteNaoMudaNada)
{
    DadosEmail d;
    d.servidor = QStringLiteral("antes");
    d.ssl = 1;
    EXPECT_FALSE(gfPegarDadosEmail(99, false, d));
    EXPECT_EQ(d.servidor, QStringLiteral("antes"));
    EXPECT_EQ(d.ssl, 1);
}

TEST_F(DadosEmailTeste, SenhaNuncaGuardadaEmClaro)
{
    const QString senha = QStringLiteral("Senha-Muito-Particular-42");
    goConexao->executar(QStringLiteral("INSERT INTO Pessoa (PessoaID, FinanceiroSenha, NFeSenha) VALUES (7, ?, ?)"),
                        {gfSelarSenhaEmail(senha), QStringLiteral("texto-antigo-em-claro")});
    db::Recordset rs = goConexao->consultar(QStringLiteral("SELECT FinanceiroSenha FROM Pessoa WHERE PessoaID = 7"));
    EXPECT_FALSE(rs.campo(0).toString().contains(senha));
    rs.fechar();
    // The recordset and the connection are closed first, so the files are read with no connection
    // open on them.
    goConexao->fechar();
    // No file of the database folder (database, journal, key) holds the password.
    QDirIterator it(pasta_.path(), QDir::Files | QDir::Hidden);
    while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_FALSE(bytes.contains(senha.toUtf8())) << f.fileName().toStdString();
        // Catches a password that was merely encoded instead of sealed.
        EXPECT_FALSE(bytes.contains(senha.toUtf8().toBase64())) << f.fileName().toStdString();
    }
    db::ParametrosConexao p;
    p.tipoAcesso = gsTipoAcesso;
    p.arquivo = pasta_.filePath(QStringLiteral("Telvarin.MDB"));
    goConexao = db::Conexao::abrir(p);
    DadosEmail d;
    ASSERT_TRUE(gfPegarDadosEmail(7, false, d));
    EXPECT_EQ(d.senha, senha);
    // A value that does not open with the key is not handed on as a password.
    ASSERT_TRUE(gfPegarDadosEmail(7, true, d));
    // d still holds the password of the previous read, so an empty value here shows that the
    // reader overwrites it. The call itself returns true: an unreadable password does not make the
    // whole row fail.
    EXPECT_EQ(d.senha, QString());
    // An empty password gives Null, not a sealed empty text.
    EXPECT_TRUE(gfSelarSenhaEmail(QString()).isNull());
}

} // namespace

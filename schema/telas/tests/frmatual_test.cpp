/*
 * Checks the upgrade texts and file names, then runs real upgrades on a database copied into a
 * temporary folder. The fixture sets the globals the upgrade reads and opens goConexao; each test
 * then sets glParametro1 as the target and scripts the expected messages with their replies before
 * calling executar. Results are checked on the returned value, on the version read back through a
 * separate connection and on which backup files exist. The last test goes through the window
 * itself instead of AtualizacaoBD.
 */
#include "schema/telas/frmatual.h"

#include "common/globais.h"
#include "platform/ui/teste/roteiro.h"
#include "schema/criacao.h"
#include "schema/fixture/esquema_teste.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Opens a desktop file on its own connection, independent of goConexao, so a test can look at what
// is stored on disk.
std::unique_ptr<db::Conexao> abrir(const QString& arquivo)
{
    db::ParametrosConexao p;
    p.tipoAcesso = QStringLiteral("ACCESS");
    p.arquivo = arquivo;
    return db::Conexao::abrir(p);
}

// Covers padding, the unpadded number in the copy's name and the full message texts, including
// their line breaks.
TEST(TextosDaAtualizacao, VersoesEArquivos)
{
    struct Caso {
        int versao;
        const char* texto;
    };
    // The cases cover one, two and three digits, where the padding adds two zeros, one and none.
    for (const Caso& c : {Caso{81, "1.081"}, Caso{80, "1.080"}, Caso{5, "1.005"}, Caso{100, "1.100"}})
        EXPECT_EQ(schema::textoVersao(c.versao), QLatin1String(c.texto));
    EXPECT_EQ(schema::arquivoCopiaBaseDesktop(QStringLiteral("/dados"), 79),
              QStringLiteral("/dados/Cópia de Telvarin 1079.MDB"));
    // A network folder with backslashes comes out with forward slashes, and version 5 gives "105"
    // with no padding.
    EXPECT_EQ(schema::arquivoCopiaBaseDesktop(QStringLiteral("\\\\servidor\\dados"), 5),
              QStringLiteral("//servidor/dados/Cópia de Telvarin 105.MDB"));
    EXPECT_EQ(schema::arquivoBaseDesktop(QStringLiteral("/dados")), QStringLiteral("/dados/Telvarin.MDB"));

    // The three messages read the title from this global, so it has to be set before they are
    // built.
    gsTituloSistema = QStringLiteral("Gestão");
    EXPECT_EQ(schema::textoConfirmacaoAtualizacao(79, 81),
              QStringLiteral("Este computador possui a versão \"1.079\" do Vantorel Gestão,\r"
                             "você esta atualizando o sistema para a versão \"1.081\".\r\r"
                             "É necessário que nenhum usuário esteja utilizando o sistema para que esta\r"
                             "atualização seja bem sucedida.\r\r"
                             "Caso você tenha qualquer dúvida, entre em contato com nosso suporte técnico."));
    EXPECT_EQ(schema::textoAtualizacaoConcluida(81),
              QStringLiteral("O Vantorel Gestão foi atualizado com sucesso para a versão \"1.081\".\r"
                             "Por favor, clique em OK e reinicie o Sistema."));
    EXPECT_EQ(schema::textoAtualizacaoImpossivel(),
              QStringLiteral("Atenção:\rA Atualização não pode ser efetuada neste momento.\r"
                             "A Base de Dados está sendo utilizada por outro usuário.\r"
                             "Por favor, retire todos os usuários do Vantorel Gestão e efetue a Atualização novamente."));
    // This test has no fixture to put the globals back, so it does so itself; otherwise the title
    // would leak into later tests.
    gfRestaurarGlobais();
}

// Each test gets its own folder and database. The globals are shared by the whole process, so
// TearDown restores them.
class AtualizacaoTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::teste::garantirAplicacao();
        ASSERT_TRUE(pasta_.isValid());
        arquivo_ = QDir(pasta_.path()).filePath(QStringLiteral("Telvarin.MDB"));
    }
    void TearDown() override { gfRestaurarGlobais(); }

    // A database at `versao` in the folder, opened as the start-up opens it.
    void prepararBase(int versao)
    {
        // QFile::copy refuses to overwrite, so a test can prepare its database only once.
        ASSERT_TRUE(QFile::copy(schema::teste::modeloNaVersao(versao), arquivo_));
        // The copied file takes over the model's permissions. This makes it writable by its owner
        // and closed to others, which the backup's permission check later relies on.
        QFile::setPermissions(arquivo_, QFile::ReadOwner | QFile::WriteOwner);
        gsTipoAcesso = QStringLiteral("ACCESS");
        gsCaminhoRede = pasta_.path();
        gsTituloSistema = QStringLiteral("Gestão");
        gsNomeEmpresa = QStringLiteral("Empresa");
        // executar needs an open connection at the start, and this one isn't counted in
        // aberturas_.
        goConexao = abrir(arquivo_);
    }
    schema::AtualizacaoBD atualizacao()
    {
        schema::AtualizacaoBD a;
        // The lambda captures the fixture and not the local object, so it stays valid after the
        // return by value.
        a.abrirConexao = [this] {
            ++aberturas_;
            goConexao = abrir(arquivo_);
        };
        return a;
    }
    int versaoGravada() const
    {
        // A fresh connection reads the stored version, whatever state goConexao was left in.
        auto c = abrir(arquivo_);
        return schema::lerVersaoBD(*c);
    }
    bool existe(const QString& nome) const { return QFile::exists(QDir(pasta_.path()).filePath(nome)); }

    QTemporaryDir pasta_;
    QString arquivo_;
    // Counts only the reopenings the upgrade asks for after its backup copy.
    int aberturas_ = 0;
};

// Refusing the confirmation must leave the version, the connection and the folder as they were.
TEST_F(AtualizacaoTeste, CancelarNaoMudaNada)
{
    prepararBase(31);
    glParametro1 = 33;
    ui::teste::Roteiro roteiro;
    roteiro.esperarMensagem(schema::textoConfirmacaoAtualizacao(31, 33), ui::Resposta::Cancelar)
        .comTitulo(QStringLiteral("Atualização de Base de Dados"))
        .comIcone(ui::Icone::Informacao)
        .comBotoes(ui::Botoes::OkCancelar);
    schema::AtualizacaoBD a = atualizacao();
    EXPECT_EQ(a.executar(), schema::AtualizacaoBD::Resultado::Cancelada);
    // Zero shows that the question comes before the connection is closed for the copy.
    EXPECT_EQ(aberturas_, 0);
    EXPECT_EQ(versaoGravada(), 31);
    EXPECT_FALSE(existe(QStringLiteral("Cópia de Telvarin 1031.MDB")));
}

// Two steps, 32 and 33, must still give a single copy and a single reopening.
TEST_F(AtualizacaoTeste, UmaCopiaAntesDoPrimeiroPassoEVersaoFinal)
{
    prepararBase(31);
    glParametro1 = 33;
    ui::teste::Roteiro roteiro;
    roteiro.esperarMensagem(schema::textoConfirmacaoAtualizacao(31, 33), ui::Resposta::Ok);
    roteiro.esperarMensagem(schema::textoAtualizacaoConcluida(33))
        .comTitulo(QStringLiteral("Atualização do Sistema"))
        .comIcone(ui::Icone::Informacao)
        .comBotoes(ui::Botoes::Ok);
    schema::AtualizacaoBD a = atualizacao();
    EXPECT_EQ(a.executar(), schema::AtualizacaoBD::Resultado::Concluida);
    EXPECT_EQ(a.versaoInicial(), 31);
    EXPECT_EQ(a.versaoAlcancada(), 33);
    EXPECT_EQ(aberturas_, 1);
    EXPECT_EQ(versaoGravada(), 33);
    // One copy, of the database as it was before the run; each step commits whole, so
    // copies between the steps would add nothing a second run needs.
    ASSERT_TRUE(existe(QStringLiteral("Cópia de Telvarin 1031.MDB")));
    EXPECT_FALSE(existe(QStringLiteral("Cópia de Telvarin 1032.MDB")));
    EXPECT_FALSE(existe(QStringLiteral("Cópia de Telvarin 1033.MDB")));
    const QString copia = QDir(pasta_.path()).filePath(QStringLiteral("Cópia de Telvarin 1031.MDB"));
    // The copy still reads 31 although the live database is at 33, so it was taken before the
    // first step.
    EXPECT_EQ(schema::lerVersaoBD(*abrir(copia)), 31);
    // It holds the password hashes: no more readable than the database.
    EXPECT_EQ(QFile::permissions(copia), QFile::permissions(arquivo_));
    // Equal permissions alone would also hold if both files were open to everyone, so the group
    // and other bits are checked apart.
    EXPECT_FALSE(QFile::permissions(copia) & (QFile::ReadGroup | QFile::ReadOther));
}

TEST_F(AtualizacaoTeste, SemPastaDeRedeNaoHaCopiaMasOsPassosRodam)
{
    prepararBase(32);
    // Cleared after the database is open. The copy is skipped, but the connection is still closed
    // and reopened, through arquivo_, which doesn't depend on this global.
    gsCaminhoRede.clear();
    glParametro1 = 33;
    ui::teste::Roteiro roteiro;
    roteiro.esperarMensagem(schema::textoConfirmacaoAtualizacao(32, 33), ui::Resposta::Ok);
    roteiro.esperarMensagem(schema::textoAtualizacaoConcluida(33));
    schema::AtualizacaoBD a = atualizacao();
    EXPECT_EQ(a.executar(), schema::AtualizacaoBD::Resultado::Concluida);
    EXPECT_EQ(versaoGravada(), 33);
    EXPECT_FALSE(existe(QStringLiteral("Cópia de Telvarin 1032.MDB")));
}

// The failure comes in step 2 of a run from 1 to 3: step 3 never starts, and the copy made
// beforehand remains.
TEST_F(AtualizacaoTeste, FalhaNoPassoMostraAMensagemEMantemAVersao)
{
    prepararBase(1);
    // A sale without a date stops the migration of version 2.
    goConexao->executar(QStringLiteral("INSERT INTO Venda (VendaID, SituacaoID, DataInclusao, UsuarioInclusao) "
                                       "VALUES (1, 1, #01/02/2004#, 1)"));
    glParametro1 = 3;
    ui::teste::Roteiro roteiro;
    roteiro.esperarMensagem(schema::textoConfirmacaoAtualizacao(1, 3), ui::Resposta::Ok);
    roteiro.esperarMensagem(schema::textoAtualizacaoImpossivel())
        .comTitulo(QStringLiteral("Atualização do Sistema"))
        .comIcone(ui::Icone::Critico);
    schema::AtualizacaoBD a = atualizacao();
    EXPECT_EQ(a.executar(), schema::AtualizacaoBD::Resultado::Interrompida);
    EXPECT_EQ(a.versaoAlcancada(), 1);
    // Lets go of the upgrade's own connection before the stored version is read through another.
    goConexao.reset();
    EXPECT_EQ(versaoGravada(), 1);
    // Version 1 is appended to "10" as it is, hence "101".
    EXPECT_TRUE(existe(QStringLiteral("Cópia de Telvarin 101.MDB")));
}

// Runs the upgrade the way the program does, by loading the window.
TEST_F(AtualizacaoTeste, JanelaMostraOAndamento)
{
    prepararBase(32);
    glParametro1 = 33;
    ui::teste::Roteiro roteiro;
    roteiro.esperarMensagem(schema::textoConfirmacaoAtualizacao(32, 33), ui::Resposta::Ok);
    roteiro.esperarMensagem(schema::textoAtualizacaoConcluida(33));
    // Without a connection routine of its own the window opens the desktop database of gsCaminhoRede.
    schema::frmatual::definirAberturaConexao({});
    // Loading runs the whole upgrade before the reference is returned, so the script must be
    // complete by now.
    schema::frmatual& janela = ui::formulario<schema::frmatual>();
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Atualização do Sistema"));
    EXPECT_EQ(janela.resultado(), schema::AtualizacaoBD::Resultado::Concluida);
    // The only step is 33, so current and final version match; the labels keep their last text
    // after the window hides.
    EXPECT_EQ(janela.lblVersao->text(), QStringLiteral("Versão 1.033 de 1.033"));
    EXPECT_FALSE(janela.isVisible());
    ui::destruirFormularios();
    EXPECT_EQ(versaoGravada(), 33);
}

} // namespace

#include "shell/telas/frmConBD.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/globais.h"
#include "platform/arquivos/texto_ansi.h"
#include "platform/ui/cores.h"
#include "platform/ui/grupos.h"
#include "platform/ui/teste/tela.h"
#include "shell/configuracao.h"

using ui::Icone;
using ui::Resposta;
namespace t = ui::teste;

namespace {

const QString ksTitulo = QStringLiteral("Configuração de Base de Dados");

class FrmConBDTeste : public t::TesteTela {
protected:
    void SetUp() override
    {
        t::TesteTela::SetUp();
        gfRestaurarGlobais();
        gsTituloSistema = QStringLiteral("Sistema");
        form = &ui::formulario<frmConBD>();
        t::mostrar(form);
    }
    void TearDown() override
    {
        gfRestaurarGlobais();
        t::TesteTela::TearDown();
    }

    QStringList linhasDoArquivo() const
    {
        QString texto;
        if (!arquivos::lerArquivoAnsi(gfCaminhoArquivoConfiguracao(), texto)) return {};
        EXPECT_TRUE(texto.endsWith(QLatin1String("\r\n")));
        QStringList linhas = texto.split(QStringLiteral("\r\n"));
        linhas.removeLast();
        return linhas;
    }
    bool arquivoExiste() const { return QFile::exists(gfCaminhoArquivoConfiguracao()); }

    QRadioButton* opcao(int i) const { return form->optConexao->opcao(i); }

    void esperarSucesso()
    {
        roteiro().esperarMensagem("Configuração gravada com êxito.").comIcone(Icone::Informacao).comTitulo(ksTitulo);
    }

    frmConBD* form = nullptr;
};

} // namespace

TEST_F(FrmConBDTeste, AbreNoLayoutAccess)
{
    EXPECT_EQ(form->windowTitle(), ksTitulo);
    const QRect tela = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(form->x(), tela.x() + (tela.width() - form->width()) / 2);
    EXPECT_EQ(form->y(), tela.y() + std::max(int(tela.height() * 0.4) - form->height() / 2, 0));
    EXPECT_TRUE(opcao(frmConBD::kAccess)->isChecked());
    for (QLineEdit* c : {form->txtDatabase, form->txtServidor, form->txtUsuario, form->txtSenha}) {
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
        EXPECT_EQ(ui::corFundo(c), ui::corFundo(form->fraServidor));
    }
    EXPECT_TRUE(form->btnBuscarMotivo->isEnabled());
    EXPECT_FALSE(form->chkWindowsAut->isEnabled());
    EXPECT_FALSE(form->chkWindowsAut->isChecked());
    EXPECT_EQ(form->panDataFutura->text(), "");
}

TEST_F(FrmConBDTeste, AccessGravaAPastaDoArquivoEscolhido)
{
    const QString pastaBase = QDir(pastaPrograma()).filePath("Dados Rede");
    const QString arquivo = pastaBase + "/Telvarin.MDB";
    roteiro().esperarArquivoAbrir(arquivo).comTitulo("Arquivo de Base de Dados");
    ASSERT_TRUE(t::clicar(form->btnBuscarMotivo));
    const ui::Aviso escolha = *roteiro().ultimoAviso();
    EXPECT_EQ(escolha.pasta, pastaPrograma());
    EXPECT_TRUE(escolha.filtro.startsWith("Telvarin*.MDB"));
    EXPECT_EQ(form->panDataFutura->text(), arquivo);

    esperarSucesso();
    QPointer<frmConBD> vivo(form);
    ASSERT_TRUE(t::clicar(form->btnGravar));
    EXPECT_EQ(linhasDoArquivo(), QStringList({"[CONFIGURACOES]", "CAMINHO_REDE = " + pastaBase,
                                              "CAMINHO_CEP = " + pastaBase, "TIPO_ACESSO = ACCESS"}));
    t::processarEventos();
    EXPECT_TRUE(vivo.isNull()); // the window closed after the write
}

TEST_F(FrmConBDTeste, SemArquivoEscolhidoPedeOArquivo)
{
    // A cancelled dialog leaves no file chosen.
    roteiro().esperarArquivoAbrir(QString());
    ASSERT_TRUE(t::clicar(form->btnBuscarMotivo));
    EXPECT_EQ(form->panDataFutura->text(), "");
    roteiro().esperarMensagem("Selecione o Arquivo de Base de Dados.").comIcone(Icone::Informacao).comTitulo(ksTitulo);
    ASSERT_TRUE(t::clicar(form->btnGravar));
    EXPECT_FALSE(arquivoExiste());
    EXPECT_TRUE(form->carregado());
}

TEST_F(FrmConBDTeste, SqlServerGravaAsLinhasDoServidorComASenhaSelada)
{
    struct Caso {
        const char* nome;
        bool windows;
        const char* usuario;
        const char* senha;
        const char* tipo;
    };
    const Caso casos[] = {
        {"com usuario e senha", false, "sa", "Segredo1", "SQL-SERVER"},
        {"windows sem usuario", true, "", "", "SQL-SERVER-TC"},
        {"windows com usuario digitado antes", true, "adm", "x9", "SQL-SERVER-TC"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QFile::remove(gfCaminhoArquivoConfiguracao());
        frmConBD& f = ui::formulario<frmConBD>();
        t::mostrar(&f);
        ASSERT_TRUE(t::clicar(f.optConexao->opcao(frmConBD::kSqlServer)));
        EXPECT_FALSE(f.btnBuscarMotivo->isEnabled());
        EXPECT_TRUE(f.chkWindowsAut->isEnabled());
        EXPECT_EQ(ui::corFundo(f.txtDatabase), ui::corFundoCampo());
        t::digitar(f.txtDatabase, "telvarin");
        t::digitar(f.txtServidor, "srv01\\sql");
        t::digitar(f.txtUsuario, QString::fromUtf8(c.usuario));
        t::digitar(f.txtSenha, QString::fromUtf8(c.senha));
        if (c.windows) {
            ASSERT_TRUE(t::clicar(f.chkWindowsAut));
            EXPECT_FALSE(f.txtUsuario->isEnabled());
            EXPECT_FALSE(f.txtSenha->isEnabled());
            EXPECT_EQ(ui::corFundo(f.txtSenha), ui::corFundo(f.fraConexao));
        }
        esperarSucesso();
        ASSERT_TRUE(t::clicar(f.btnGravar));

        const QStringList linhas = linhasDoArquivo();
        ASSERT_EQ(linhas.size(), 8);
        EXPECT_EQ(linhas.mid(0, 7),
                  QStringList({"[CONFIGURACOES]", "CAMINHO_REDE = ", "CAMINHO_CEP = ",
                               QStringLiteral("TIPO_ACESSO = ") + c.tipo, "DATABASE = TELVARIN",
                               "SERVIDOR = SRV01\\SQL", "USUARIO = " + QString::fromUtf8(c.usuario).toUpper()}));
        const QString senha = QString::fromUtf8(c.senha);
        ASSERT_TRUE(linhas[7].startsWith("SENHA = ")) << linhas[7].toStdString();
        const QString gravada = linhas[7].mid(8);
        EXPECT_EQ(gfAbrirSenhaBD(gravada), senha);
        if (!senha.isEmpty()) {
            // Sealed, never in clear: "SELADA:" and the base64 of the nonce (24 bytes), the tag
            // (16) and the ciphertext, as long as the password. Whether a short password's
            // letters turn up in the random text is chance, so that is not asked.
            ASSERT_TRUE(gravada.startsWith(QStringLiteral("SELADA:"))) << gravada.toStdString();
            const auto selada =
                QByteArray::fromBase64Encoding(gravada.mid(7).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            ASSERT_TRUE(selada);
            EXPECT_EQ(selada.decoded.size(), 24 + 16 + senha.toUtf8().size());
        }
        t::processarEventos();
        EXPECT_EQ(ui::formularioCarregado<frmConBD>(), nullptr);
    }
}

TEST_F(FrmConBDTeste, ChecagensDoServidorParamNaPrimeiraFalha)
{
    struct Caso {
        const char* nome;
        const char* database;
        const char* servidor;
        const char* usuario;
        const char* mensagem;
        const char* campo;
    };
    const Caso casos[] = {
        {"sem database", "", "s", "u", "Database deve ser informado", "txtDatabase"},
        {"sem servidor", "d", "", "u", "Servidor deve ser informado", "txtServidor"},
        {"sem usuario", "d", "s", "", "Nome do usuário deve ser informado", "txtUsuario"},
    };
    ASSERT_TRUE(t::clicar(opcao(frmConBD::kSqlServer)));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        t::substituirTexto(form->txtDatabase, QString::fromUtf8(c.database));
        t::substituirTexto(form->txtServidor, QString::fromUtf8(c.servidor));
        t::substituirTexto(form->txtUsuario, QString::fromUtf8(c.usuario));
        t::focar(form->btnGravar);
        roteiro().esperarMensagem(QString::fromUtf8(c.mensagem)).comIcone(Icone::Critico).comTitulo(gsTituloSistema);
        ASSERT_TRUE(t::clicar(form->btnGravar));
        EXPECT_EQ(QApplication::focusWidget()->objectName(), c.campo);
        EXPECT_FALSE(arquivoExiste());
    }

    // Empty password: No refuses it, Yes writes it empty.
    t::substituirTexto(form->txtUsuario, "u");
    roteiro()
        .esperarMensagem("Confirma a senha do usuário em branco.", Resposta::Nao)
        .comIcone(Icone::Pergunta)
        .comBotoes(ui::Botoes::SimNao);
    roteiro().esperarMensagem("Senha do usuário deve ser informado").comIcone(Icone::Critico);
    ASSERT_TRUE(t::clicar(form->btnGravar));
    EXPECT_EQ(QApplication::focusWidget(), form->txtSenha);
    EXPECT_FALSE(arquivoExiste());

    roteiro().esperarMensagem("Confirma a senha do usuário em branco.", Resposta::Sim);
    esperarSucesso();
    ASSERT_TRUE(t::clicar(form->btnGravar));
    const QStringList linhas = linhasDoArquivo();
    ASSERT_EQ(linhas.size(), 8);
    EXPECT_EQ(linhas[7], "SENHA = ");
}

TEST_F(FrmConBDTeste, TrocaDeLayoutEOracleNaoMudaNada)
{
    ASSERT_TRUE(t::clicar(opcao(frmConBD::kSqlServer)));
    t::digitar(form->txtDatabase, "x");
    ASSERT_TRUE(t::clicar(form->chkWindowsAut));
    ASSERT_TRUE(t::clicar(form->chkWindowsAut)); // unticked: back to the state of Database
    EXPECT_TRUE(form->txtUsuario->isEnabled());
    EXPECT_EQ(ui::corFundo(form->txtUsuario), ui::corFundo(form->txtDatabase));

    ASSERT_TRUE(t::clicar(opcao(frmConBD::kOracle)));
    EXPECT_EQ(form->txtDatabase->text(), "x");
    EXPECT_TRUE(form->txtDatabase->isEnabled());

    ASSERT_TRUE(t::clicar(opcao(frmConBD::kAccess)));
    EXPECT_TRUE(opcao(frmConBD::kAccess)->isChecked());
    EXPECT_EQ(form->optConexao->indiceMarcado(), frmConBD::kAccess);
    EXPECT_EQ(form->txtDatabase->text(), "");
    EXPECT_FALSE(form->txtDatabase->isEnabled());
    EXPECT_FALSE(form->chkWindowsAut->isEnabled());

    ASSERT_TRUE(t::clicar(form->btnSair));
    EXPECT_FALSE(arquivoExiste());
    EXPECT_EQ(ui::formularioCarregado<frmConBD>(), nullptr);
}

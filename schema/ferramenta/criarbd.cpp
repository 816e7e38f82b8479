// telvarin-criarbd: creates the desktop database of a new installation.
#include "common/globais.h"
#include "platform/db/erro.h"
#include "platform/segredos/segredos.h"
#include "platform/ui/dialogos.h"
#include "schema/criacao.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

namespace {

// The stream is built on first use and shared by all messages. It buffers its text, so each
// message ends in Qt::endl, which also flushes it.
QTextStream& erro()
{
    static QTextStream s(stderr);
    return s;
}

// Without a screen, the boxes of the upgrade statements go to the terminal.
class DialogosTerminal : public ui::Dialogos {
public:
    // Every box is answered with Ok at once, whatever buttons it offers, so the creation never
    // waits for a person. The count is what later turns a finished run into exit code 3.
    ui::Resposta mensagem(const QString& texto, ui::Botoes, ui::Icone, const QString& titulo,
                          int) override
    {
        QString t = texto;
        // A lone carriage return would send the cursor back and let the next line overwrite this
        // one, so each becomes a line break.
        t.replace(QChar(13), QLatin1Char('\n'));
        erro() << titulo << ": " << t << Qt::endl;
        ++mensagens;
        return ui::Resposta::Ok;
    }
    // Nobody can answer the remaining dialogs: a text request gets no value, the pickers give an
    // empty path and a modal dialog returns 0, the value of QDialog::Rejected.
    std::optional<QString> entrada(const QString&, const QString&, const QString&) override { return {}; }
    QString escolherArquivoAbrir(const QString&, const QString&, const QString&) override { return {}; }
    QString escolherArquivoSalvar(const QString&, const QString&, const QString&) override { return {}; }
    QString escolherPasta(const QString&, const QString&) override { return {}; }
    int exibirModal(QDialog&) override { return 0; }
    void beep() override {}

    int mensagens = 0;
};

// The prompt goes to stderr, which keeps stdout for the final success line.
QString lerLinhaSemEco(const char* pergunta)
{
    std::fputs(pergunta, stderr);
    std::fflush(stderr);
    termios antes{};
    // Echo is touched just when stdin is a terminal whose settings could be read; piped input is
    // read as it comes.
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &antes) == 0;
    if (terminal) {
        termios sem = antes;
        sem.c_lflag &= ~ECHO;
        tcsetattr(STDIN_FILENO, TCSANOW, &sem);
    }
    QTextStream entrada(stdin);
    const QString linha = entrada.readLine();
    if (terminal) {
        // Puts the saved settings back, then prints the line break that the hidden Enter key did
        // not show.
        tcsetattr(STDIN_FILENO, TCSANOW, &antes);
        std::fputs("\n", stderr);
    }
    return linha;
}

QString senhaDoArquivo(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("não foi possível ler " + caminho.toStdString());
    // Only the line ending is removed, so " abc " keeps its blanks. An empty file gives an empty
    // password, which main refuses.
    return QString::fromUtf8(f.readLine()).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("telvarin-criarbd"));

    QCommandLineParser opcoes;
    opcoes.setApplicationDescription(QStringLiteral(
        "Cria a base de dados desktop (Telvarin.MDB) de uma nova instalação, na versão do programa.\n"
        "A senha do usuário ADMINISTRADOR vem de --senha-arquivo, da variável TELVARIN_SENHA_ADMIN\n"
        "ou é pedida no terminal."));
    opcoes.addHelpOption();
    opcoes.addPositionalArgument(QStringLiteral("pasta"), QStringLiteral("Pasta da base (CAMINHO_REDE)."));
    const QCommandLineOption arquivoSenha(QStringLiteral("senha-arquivo"),
                                          QStringLiteral("Arquivo cuja primeira linha é a senha."),
                                          QStringLiteral("arquivo"));
    opcoes.addOption(arquivoSenha);
    opcoes.process(app);

    const QStringList posicionais = opcoes.positionalArguments();
    // showHelp ends the process, so first() below runs with exactly one argument.
    if (posicionais.size() != 1) opcoes.showHelp(1);
    const QString pasta = posicionais.first();
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("Telvarin.MDB"));
    if (QFileInfo::exists(arquivo)) {
        erro() << "A base " << arquivo << " já existe; nada foi alterado." << Qt::endl;
        return 1;
    }

    try {
        QString senha;
        // The file wins over the variable, and the variable over the prompt. A variable that is
        // set but empty still counts, and ends in the refusal below instead of a prompt.
        if (opcoes.isSet(arquivoSenha)) {
            senha = senhaDoArquivo(opcoes.value(arquivoSenha));
        } else if (qEnvironmentVariableIsSet("TELVARIN_SENHA_ADMIN")) {
            senha = qEnvironmentVariable("TELVARIN_SENHA_ADMIN");
        } else {
            senha = lerLinhaSemEco("Senha do usuário ADMINISTRADOR: ");
            if (lerLinhaSemEco("Repita a senha: ") != senha) {
                erro() << "As senhas não conferem." << Qt::endl;
                return 1;
            }
        }
        // Trimming serves this test alone: a password of blanks is refused, while " ab " is passed
        // on with its blanks.
        if (senha.trimmed().isEmpty()) {
            erro() << "A senha do administrador não pode ficar vazia." << Qt::endl;
            return 1;
        }

        if (!QDir().mkpath(pasta)) {
            erro() << "Não foi possível criar a pasta " << pasta << Qt::endl;
            return 2;
        }
        DialogosTerminal terminal;
        // Must come before the creation, whose upgrade steps may show boxes. The object is local,
        // so the pointer is cleared again on both ways out.
        ui::definirDialogos(&terminal);
        schema::ParametrosCriacao p;
        p.arquivo = arquivo;
        p.senhaAdministrador = senha;
        const int versao = schema::criarBaseDados(p);
        gfRestaurarGlobais();
        ui::definirDialogos(nullptr);
        QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner);
        QTextStream(stdout) << "Base criada em " << arquivo << ", versão " << versao << Qt::endl;
        // The database exists and is kept in this case; code 3 only tells the caller that messages
        // were shown. Code 1 means refused input and 2 a failure.
        if (terminal.mensagens > 0) {
            erro() << terminal.mensagens << " mensagem(ns) durante a criação." << Qt::endl;
            return 3;
        }
        return 0;
    } catch (const db::ErroBD& e) {
        erro() << "Falha ao criar a base: " << e.descricao() << Qt::endl;
    } catch (const std::exception& e) {
        erro() << "Falha ao criar a base: " << e.what() << Qt::endl;
    }
    // Reached only after an exception, since the other paths return inside the try block.
    ui::definirDialogos(nullptr);
    return 2;
}

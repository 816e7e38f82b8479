// telvarin-certificado: puts a PKCS#12 certificate into the program's certificate
// folder and seals its password among the installation's secrets, or lists them.
#include "platform/arquivos/caminhos.h"
#include "platform/nfe/servico/certificados.h"
#include "platform/nfe/servico/servico.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace {

QString lerLinhaSemEco(const char* pergunta)
{
    std::fputs(pergunta, stderr);
    std::fflush(stderr);
    termios antes{};
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &antes) == 0;
    if (terminal) {
        termios sem = antes;
        sem.c_lflag &= ~ECHO;
        tcsetattr(STDIN_FILENO, TCSANOW, &sem);
    }
    QTextStream entrada(stdin);
    const QString linha = entrada.readLine();
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &antes);
        std::fputs("\n", stderr);
    }
    return linha;
}

QString senhaDoArquivo(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(f.readLine()).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("telvarin-certificado"));
    QTextStream saida(stdout);
    QTextStream erro(stderr);

    QCommandLineParser opcoes;
    opcoes.setApplicationDescription(QStringLiteral(
        "Cadastra um certificado digital PKCS#12 (.pfx ou .p12) na pasta de certificados do programa\n"
        "e guarda a sua senha selada; sem arquivo, lista os certificados cadastrados."));
    opcoes.addHelpOption();
    opcoes.addPositionalArgument(QStringLiteral("arquivo"), QStringLiteral("O certificado a cadastrar."));
    const QCommandLineOption programa(QStringLiteral("programa"), QStringLiteral("Pasta do programa."),
                                      QStringLiteral("pasta"));
    const QCommandLineOption arquivoSenha(QStringLiteral("senha-arquivo"),
                                          QStringLiteral("Arquivo cuja primeira linha é a senha."),
                                          QStringLiteral("arquivo"));
    opcoes.addOption(programa);
    opcoes.addOption(arquivoSenha);
    opcoes.process(app);
    if (opcoes.isSet(programa))
        arquivos::definirPastaPrograma(opcoes.value(programa));

    sefaz::RepositorioCertificados repositorio;
    const QStringList posicionais = opcoes.positionalArguments();
    try {
        if (posicionais.size() == 1) {
            const QString senha = opcoes.isSet(arquivoSenha) ? senhaDoArquivo(opcoes.value(arquivoSenha))
                                                             : lerLinhaSemEco("Senha do certificado: ");
            repositorio.importar(posicionais.first(), senha);
        } else if (!posicionais.isEmpty()) {
            opcoes.showHelp(1);
        }
    } catch (const sefaz::ErroServico& e) {
        erro << e.descricao() << Qt::endl;
        return 1;
    }
    for (const sefaz::Certificado& c : repositorio.listar()) {
        if (c.legivel)
            saida << c.serie << "  " << c.titular << "  válido até "
                  << c.validoAte.toLocalTime().toString(QStringLiteral("dd/MM/yyyy")) << Qt::endl;
        else
            saida << c.arquivo << "  " << c.motivo << Qt::endl;
    }
    return 0;
}

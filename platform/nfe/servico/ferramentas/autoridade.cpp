// telvarin-autoridade-teste: the loopback test authority for a manual run. It
// makes its CA and a client certificate, puts the client certificate and the CA
// into the program's certificate folder, writes the homologation addresses of the
// chosen state to an address file and answers until it is stopped.
#include "platform/arquivos/caminhos.h"
#include "platform/arquivos/texto_ansi.h"
#include "platform/nfe/servico/certificados.h"
#include "platform/nfe/servico/servico.h"
#include "platform/nfe/servico/teste/autoridade_teste.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <csignal>

namespace {

volatile std::sig_atomic_t parar = 0;
void aoInterromper(int) { parar = 1; }

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("telvarin-autoridade-teste"));
    QTextStream saida(stdout);

    QCommandLineParser opcoes;
    opcoes.setApplicationDescription(QStringLiteral(
        "Autoridade de teste em 127.0.0.1 para um ensaio manual: cadastra um certificado de cliente\n"
        "da sua AC na pasta de certificados do programa e grava um arquivo de endereços com os seus\n"
        "serviços para a UF escolhida (Homologação). Nenhum documento sai desta máquina."));
    opcoes.addHelpOption();
    const QCommandLineOption programa(QStringLiteral("programa"), QStringLiteral("Pasta do programa."),
                                      QStringLiteral("pasta"));
    const QCommandLineOption porta(QStringLiteral("porta"), QStringLiteral("Porta (0: uma livre)."),
                                   QStringLiteral("número"), QStringLiteral("0"));
    const QCommandLineOption uf(QStringLiteral("uf"), QStringLiteral("UF do bloco de endereços."),
                                QStringLiteral("UF"), QStringLiteral("SP"));
    const QCommandLineOption titular(QStringLiteral("titular"), QStringLiteral("Titular do certificado de cliente."),
                                     QStringLiteral("nome"), QStringLiteral("EMPRESA TESTE LTDA:11222333000181"));
    opcoes.addOptions({programa, porta, uf, titular});
    opcoes.process(app);
    if (opcoes.isSet(programa))
        arquivos::definirPastaPrograma(opcoes.value(programa));

    sefaz::teste::AutoridadeCertificadora ac;
    sefaz::RepositorioCertificados repositorio;
    QDir().mkpath(repositorio.pasta());
    QFile autoridades(QDir(repositorio.pasta()).filePath(QStringLiteral("autoridades.pem")));
    if (!autoridades.open(QIODevice::WriteOnly))
        return 1;
    autoridades.write(ac.certificadoPem());
    autoridades.close();

    QTemporaryDir temporario;
    const QString senha = QStringLiteral("teste");
    const sefaz::teste::CertificadoEmitido cliente = ac.emitirCliente(opcoes.value(titular), senha);
    const QString pfx = temporario.filePath(QStringLiteral("cliente-teste.pfx"));
    QFile f(pfx);
    if (!f.open(QIODevice::WriteOnly))
        return 1;
    f.write(cliente.pkcs12);
    f.close();
    try {
        repositorio.importar(pfx, senha);
    } catch (const sefaz::ErroServico& e) {
        QTextStream(stderr) << e.descricao() << Qt::endl;
        return 1;
    }

    sefaz::teste::AutoridadeTeste autoridade(ac, opcoes.value(porta).toInt());
    using sefaz::Operacao;
    const QString arquivo = arquivos::juntarCaminho(arquivos::pastaPrograma(), QStringLiteral("vtl_ws310.prn"));
    const QString texto = QStringLiteral("#HOMOLOGAÇÃO\r\n(") + opcoes.value(uf) + QStringLiteral(")\r\n")
                          + QStringLiteral("NfeStatusServico = ") + autoridade.endereco(Operacao::StatusServico)
                          + QStringLiteral("\r\nNfeConsultaProtocolo = ") + autoridade.endereco(Operacao::Consulta)
                          + QStringLiteral("\r\nNFeAutorizacao = ") + autoridade.endereco(Operacao::Autorizacao)
                          + QStringLiteral("\r\nNFeRetAutorizacao = ") + autoridade.endereco(Operacao::RetAutorizacao)
                          + QStringLiteral("\r\nNfeInutilizacao = ") + autoridade.endereco(Operacao::Inutilizacao)
                          + QStringLiteral("\r\nRecepcaoEvento = ")
                          + autoridade.endereco(Operacao::RecepcaoEvento)
                          // The parameters screen asks for the batch services of the older layout too;
                          // version 3.10 sends its batches to the authorisation pair.
                          + QStringLiteral("\r\nNfeRecepcao = ") + autoridade.endereco(Operacao::Autorizacao)
                          + QStringLiteral("\r\nNfeRetRecepcao = ") + autoridade.endereco(Operacao::RetAutorizacao)
                          + QStringLiteral("\r\n#FIM\r\n");
    QString erro;
    if (!arquivos::gravarArquivoAnsi(arquivo, texto, &erro)) {
        QTextStream(stderr) << erro << Qt::endl;
        return 1;
    }

    saida << "Autoridade de teste em https://127.0.0.1:" << autoridade.porta() << Qt::endl
          << "Certificado de cliente cadastrado, série " << cliente.serie << Qt::endl
          << "Endereços gravados em " << arquivo << Qt::endl
          << "Escolha a série nos parâmetros da NF-e e o ambiente Homologação. Ctrl+C encerra." << Qt::endl;
    std::signal(SIGINT, aoInterromper);
    std::signal(SIGTERM, aoInterromper);
    while (!parar)
        ::sleep(1);
    return 0;
}

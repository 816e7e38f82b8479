// telvarin-autoridade-teste: the loopback test authority for a manual run. On its
// first start it makes its CA and a client certificate, puts the client certificate
// and the CA into the program's certificate folder; later starts keep both (and the
// port), so the certificate the clerk chose in the NF-e parameters still signs and
// connects; --novo makes fresh ones. It writes the homologation addresses of the
// chosen state to an address file and answers until it is stopped.
#include "platform/arquivos/caminhos.h"
#include "platform/arquivos/texto_ansi.h"
#include "platform/nfe/servico/certificados.h"
#include "platform/nfe/servico/servico.h"
#include "platform/nfe/servico/teste/autoridade_teste.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QDate>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <csignal>
#include <memory>

namespace {

volatile std::sig_atomic_t parar = 0;
void aoInterromper(int) { parar = 1; }

// What the tool keeps between starts, beside the program's NF-e folders.
QString pastaEstado()
{
    return arquivos::juntarCaminho(arquivos::pastaPrograma(), QStringLiteral("nfe/autoridade-teste"));
}
QString arquivoEstado(const char* nome) { return arquivos::juntarCaminho(pastaEstado(), QLatin1String(nome)); }

QByteArray lerEstado(const char* nome)
{
    QFile f(arquivoEstado(nome));
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
}

bool gravarEstado(const char* nome, const QByteArray& conteudo)
{
    QSaveFile f(arquivoEstado(nome));
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return f.write(conteudo) == conteudo.size() && f.commit();
}

// The CA of the earlier starts, or none when there is none or it does not open.
std::unique_ptr<sefaz::teste::AutoridadeCertificadora> acGuardada()
{
    const QByteArray cert = lerEstado("ac.pem"), chave = lerEstado("ac-chave.pem");
    if (cert.isEmpty() || chave.isEmpty()) return nullptr;
    try {
        return std::make_unique<sefaz::teste::AutoridadeCertificadora>(cert, chave);
    } catch (const std::exception&) {
        return nullptr;
    }
}

// The client certificate registered before, when it is still there, readable and valid.
bool clienteGuardado(const sefaz::RepositorioCertificados& r, const QString& serie)
{
    if (serie.isEmpty()) return false;
    for (const sefaz::Certificado& c : r.listar())
        if (c.serie == serie && c.legivel && !c.vencidoEm(QDate::currentDate())) return true;
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("telvarin-autoridade-teste"));
    QTextStream saida(stdout);

    QCommandLineParser opcoes;
    opcoes.setApplicationDescription(
        QStringLiteral("Autoridade de teste em 127.0.0.1 para um ensaio manual: cadastra um certificado de cliente\n"
                       "da sua AC na pasta de certificados do programa e grava um arquivo de endereços com os seus\n"
                       "serviços para a UF escolhida (Homologação). Nenhum documento sai desta máquina."));
    opcoes.addHelpOption();
    const QCommandLineOption programa(QStringLiteral("programa"), QStringLiteral("Pasta do programa."),
                                      QStringLiteral("pasta"));
    const QCommandLineOption porta(QStringLiteral("porta"), QStringLiteral("Porta (0: uma livre)."),
                                   QStringLiteral("número"), QStringLiteral("0"));
    const QCommandLineOption uf(QStringLiteral("uf"), QStringLiteral("UF do bloco de endereços."), QStringLiteral("UF"),
                                QStringLiteral("SP"));
    const QCommandLineOption titular(QStringLiteral("titular"), QStringLiteral("Titular do certificado de cliente."),
                                     QStringLiteral("nome"), QStringLiteral("EMPRESA TESTE LTDA:11222333000181"));
    const QCommandLineOption novo(QStringLiteral("novo"),
                                  QStringLiteral("Cria uma AC e um certificado de cliente novos em vez de manter os "
                                                 "do último início."));
    opcoes.addOptions({programa, porta, uf, titular, novo});
    opcoes.process(app);
    if (opcoes.isSet(programa)) arquivos::definirPastaPrograma(opcoes.value(programa));

    QDir().mkpath(pastaEstado());
    QFile::setPermissions(pastaEstado(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    std::unique_ptr<sefaz::teste::AutoridadeCertificadora> ac = opcoes.isSet(novo) ? nullptr : acGuardada();
    const bool acNova = !ac;
    if (acNova) {
        ac = std::make_unique<sefaz::teste::AutoridadeCertificadora>();
        if (!gravarEstado("ac.pem", ac->certificadoPem()) || !gravarEstado("ac-chave.pem", ac->chavePem())) {
            QTextStream(stderr) << "Não foi possível gravar a AC em " << pastaEstado() << Qt::endl;
            return 1;
        }
    }
    sefaz::RepositorioCertificados repositorio;
    QDir().mkpath(repositorio.pasta());
    QFile autoridades(QDir(repositorio.pasta()).filePath(QStringLiteral("autoridades.pem")));
    if (!autoridades.open(QIODevice::WriteOnly)) return 1;
    autoridades.write(ac->certificadoPem());
    autoridades.close();

    QString serie = QString::fromUtf8(lerEstado("cliente.txt"));
    const bool clienteMantido = !acNova && clienteGuardado(repositorio, serie);
    if (!clienteMantido) {
        QTemporaryDir temporario;
        const QString senha = QStringLiteral("teste");
        const sefaz::teste::CertificadoEmitido cliente = ac->emitirCliente(opcoes.value(titular), senha);
        const QString pfx = temporario.filePath(QStringLiteral("cliente-teste.pfx"));
        QFile f(pfx);
        if (!f.open(QIODevice::WriteOnly)) return 1;
        f.write(cliente.pkcs12);
        f.close();
        try {
            repositorio.importar(pfx, senha);
        } catch (const sefaz::ErroServico& e) {
            QTextStream(stderr) << e.descricao() << Qt::endl;
            return 1;
        }
        serie = cliente.serie;
        gravarEstado("cliente.txt", serie.toUtf8());
    }

    // The port of the last start when none is asked for, so the addresses the parameters
    // took stay right; a free one when it is taken meanwhile.
    int portaPedida = opcoes.value(porta).toInt();
    const int portaGuardada = lerEstado("porta.txt").toInt();
    if (!opcoes.isSet(porta) && !opcoes.isSet(novo) && portaGuardada > 0) portaPedida = portaGuardada;
    std::unique_ptr<sefaz::teste::AutoridadeTeste> servidor;
    try {
        servidor = std::make_unique<sefaz::teste::AutoridadeTeste>(*ac, portaPedida);
    } catch (const std::exception&) {
        if (portaPedida == 0 || opcoes.isSet(porta)) {
            QTextStream(stderr) << "A porta " << portaPedida << " não pôde ser aberta." << Qt::endl;
            return 1;
        }
        saida << "A porta " << portaPedida << " está ocupada; uma porta livre foi escolhida." << Qt::endl;
        servidor = std::make_unique<sefaz::teste::AutoridadeTeste>(*ac, 0);
    }
    sefaz::teste::AutoridadeTeste& autoridade = *servidor;
    gravarEstado("porta.txt", QByteArray::number(autoridade.porta()));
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
          << (clienteMantido ? "Certificado de cliente mantido do último início, série "
                             : "Certificado de cliente cadastrado, série ")
          << serie << Qt::endl
          << "Endereços gravados em " << arquivo << Qt::endl
          << (clienteMantido ? "Os parâmetros da NF-e já escolhidos continuam valendo. Ctrl+C encerra."
                             : "Escolha a série nos parâmetros da NF-e e o ambiente Homologação. Ctrl+C encerra.")
          << Qt::endl;
    std::signal(SIGINT, aoInterromper);
    std::signal(SIGTERM, aoInterromper);
    while (!parar) ::sleep(1);
    return 0;
}

/*
 * Reads and writes the settings file and protects the database password in it. Reading goes from
 * raw bytes through ANSI decoding and item splitting to name and value pairs, which land in the gs
 * globals. Writing builds the text, runs it through that same parser to prove it comes back
 * unchanged, and only then replaces the file. Passwords are sealed when written, while scrambled
 * ones can still be opened. The set-up window and the shutdown are reached through callbacks that
 * must be registered before they are needed.
 */
#include "shell/configuracao.h"

#include "common/globais.h"
#include "platform/arquivos/caminhos.h"
#include "platform/arquivos/texto_ansi.h"
#include "platform/segredos/instalacao.h"
#include "platform/texto/aparar.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/servicos.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QPair>
#include <QRandomGenerator>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Written as the first line but not required on reading: it has no equals sign, so the parser
// passes over it.
constexpr const char* ksCabecalho = "[CONFIGURACOES]";
constexpr const char* ksSegredoChave = "CHAVE_EMBARALHAMENTO";
// Marks a password sealed with the installation's key; older files hold it scrambled.
constexpr const char* ksPrefixoSelada = "SELADA:";
// The file holds a few short lines: anything larger is not a settings file.
constexpr qint64 klTamanhoMaximoArquivo = 64 * 1024;
const QString ksFimLinha = QStringLiteral("\r\n");

// Both stay empty until registered: without the first no window is shown, without the second the
// process exits directly.
std::function<void()> gfnExibirConBD;
std::function<void(int)> gfnEncerrar;

bool fimDeLinha(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// Splits the text as delimited input: an item ends at a comma or a line end, an item
// opened by a double quote runs to the next one (the quotes are dropped and what
// follows up to the delimiter is ignored), blanks before an item are skipped.
QStringList itensDelimitados(const QString& conteudo)
{
    QStringList itens;
    const qsizetype n = conteudo.size();
    qsizetype i = 0;
    while (i < n) {
        while (i < n && (conteudo[i] == u' ' || conteudo[i] == u'\t'))
            ++i;
        if (i >= n)
            break;
        QString item;
        // Quotes count only at the start of an item. "SERVIDOR = a,b" with the whole line quoted
        // is one item, but SERVIDOR = "a,b" is cut at the comma into SERVIDOR = "a and b". A quote
        // that is never closed runs to the end of the text.
        if (conteudo[i] == u'"') {
            const qsizetype fecha = conteudo.indexOf(u'"', i + 1);
            const qsizetype fimItem = fecha < 0 ? n : fecha;
            item = conteudo.mid(i + 1, fimItem - i - 1);
            i = fecha < 0 ? n : fecha + 1;
            while (i < n && conteudo[i] != u',' && !fimDeLinha(conteudo[i]))
                ++i;
        } else {
            const qsizetype inicio = i;
            while (i < n && conteudo[i] != u',' && !fimDeLinha(conteudo[i]))
                ++i;
            item = conteudo.mid(inicio, i - inicio);
        }
        if (i < n) {
            // CR followed by LF is consumed as one line end. An empty line still yields an empty
            // item, which the caller drops because it has no equals sign.
            if (conteudo[i] == u'\r' && i + 1 < n && conteudo[i + 1] == u'\n')
                ++i;
            ++i;
        }
        itens.append(item);
    }
    return itens;
}

const QStringList& nomesConhecidos()
{
    // Each name here needs a branch in variavelDaConfiguracao, because gfInterpretarConfiguracao
    // uses the pointer it returns without testing it. The comparison is case-sensitive.
    static const QStringList nomes = {
        QStringLiteral("CAMINHO_REDE"),
        QStringLiteral("CAMINHO_CEP"),
        QStringLiteral("TIPO_ACESSO"),
        QStringLiteral("SERVIDOR"),
        QStringLiteral("USUARIO"),
        QStringLiteral("SENHA"),
        QStringLiteral("DATABASE"),
    };
    return nomes;
}

// The settings the text names, by the reading rules; a repeated name keeps its last value.
QHash<QString, QString> configuracoesDoTexto(const QString& conteudo)
{
    QHash<QString, QString> valores;
    for (const QString& bruto : itensDelimitados(conteudo)) {
        const QString item = texto::semEspacosNasPontas(bruto);
        // Only the first equals sign separates, so a value may contain more of them: SERVIDOR =
        // a=b gives a=b.
        const qsizetype igual = item.indexOf(u'=');
        if (igual < 0)
            continue;
        const QString nome = texto::semEspacosNasPontas(item.left(igual));
        if (!nomesConhecidos().contains(nome))
            continue;
        valores.insert(nome, texto::semEspacosNasPontas(item.mid(igual + 1)));
    }
    return valores;
}

QString* variavelDaConfiguracao(const QString& nome)
{
    if (nome == QLatin1String("CAMINHO_REDE")) return &gsCaminhoRede;
    if (nome == QLatin1String("CAMINHO_CEP")) return &gsCaminhoCep;
    if (nome == QLatin1String("TIPO_ACESSO")) return &gsTipoAcesso;
    if (nome == QLatin1String("SERVIDOR")) return &gsServidor;
    if (nome == QLatin1String("USUARIO")) return &gsUsuarioBD;
    if (nome == QLatin1String("SENHA")) return &gsSenhaBD;
    if (nome == QLatin1String("DATABASE")) return &gsDatabase;
    return nullptr;
}

using Linhas = QList<QPair<QString, QString>>; // name, value, in file order

// Replaces the file whole; one that holds a password is readable by its owner only.
bool gravarArquivo(const QString& caminho, const QString& conteudo, bool privado, QString* motivo)
{
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failure before
    // that leaves the old settings as they were. The permissions are narrowed before the first
    // byte is written, so the password is not readable by others even for a moment.
    QSaveFile arquivo(caminho);
    const QByteArray bytes = arquivos::paraAnsi(conteudo);
    const bool gravado = arquivo.open(QIODevice::WriteOnly)
                         && (!privado || arquivo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
                         && arquivo.write(bytes) == bytes.size() && arquivo.commit();
    if (!gravado) {
        *motivo = arquivo.errorString();
        arquivo.cancelWriting();
    }
    return gravado;
}

// The file's bytes, when it is a regular file of a settings file's size. A FIFO, a
// device or a directory in its place is refused before anything is read from it.
bool lerArquivo(const QString& caminho, QByteArray& bytes, QString& motivo)
{
    const QString muitoGrande = QStringLiteral("tem mais de %1 KB").arg(klTamanhoMaximoArquivo / 1024);
    // O_NONBLOCK keeps the opening of a FIFO without a writer from hanging. The checks use fstat
    // on the open descriptor, so they concern the very file that is read afterwards. The caller
    // must pass an empty motivo, since its being empty is what marks success.
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat estado {};
    if (fd < 0 || ::fstat(fd, &estado) != 0)
        motivo = QString::fromLocal8Bit(std::strerror(errno));
    else if (!S_ISREG(estado.st_mode))
        motivo = QStringLiteral("não é um arquivo comum");
    else if (estado.st_size > klTamanhoMaximoArquivo)
        motivo = muitoGrande;
    QFile arquivo;
    if (motivo.isEmpty() && !arquivo.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        motivo = arquivo.errorString();
    if (!motivo.isEmpty()) {
        // Reached only when QFile did not take over the descriptor; after a successful open it
        // closes it itself.
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    // One byte beyond the limit is requested: 65537 bytes received show that the file is too
    // large, without reading the rest.
    bytes = arquivo.read(klTamanhoMaximoArquivo + 1);
    if (arquivo.error() != QFileDevice::NoError)
        motivo = arquivo.errorString();
    else if (bytes.size() > klTamanhoMaximoArquivo) // it grew meanwhile
        motivo = muitoGrande;
    return motivo.isEmpty();
}

// A value with a comma or a line break would be cut by the reader: such a line is
// written as one quoted item. The file is then read back in memory and every value
// compared, so nothing is written that would not come back as it was meant.
bool gravarLinhas(const Linhas& linhas, const QString& senhaDigitada, QString* erro)
{
    QString conteudo = QLatin1String(ksCabecalho) + ksFimLinha;
    for (const auto& [nome, valor] : linhas) {
        const QString linha = nome + QStringLiteral(" = ") + valor;
        const bool cortaria = valor.contains(u',') || valor.contains(u'\r') || valor.contains(u'\n');
        conteudo += (cortaria ? u'"' + linha + u'"' : linha) + ksFimLinha;
    }
    // Going through the ANSI conversion as well catches characters that do not survive it. Quotes
    // can also defeat the quoting: the value A",B is written as "DATABASE = A",B" and read back as
    // A, so it is refused.
    const QHash<QString, QString> relido = configuracoesDoTexto(arquivos::deAnsi(arquivos::paraAnsi(conteudo)));
    for (const auto& [nome, valor] : linhas) {
        if (relido.value(nome) == valor)
            continue;
        if (erro) {
            *erro = nome == QLatin1String("SENHA")
                        ? QStringLiteral("A senha informada não pode ser gravada no arquivo de configurações. Informe outra senha.")
                        : QStringLiteral("O valor de ") + nome
                              + QStringLiteral(" não pode ser gravado no arquivo de configurações.");
        }
        return false;
    }
    const QString senhaGravada = relido.value(QStringLiteral("SENHA"));
    // The stored form is also opened again and compared with what was typed, so a password that
    // could not be recovered later does not reach the file. Opening can throw, which the server
    // variant catches; the ACCESS variant writes no SENHA line and never gets here.
    if (!senhaGravada.isEmpty() && gfAbrirSenhaBD(senhaGravada) != senhaDigitada) {
        if (erro)
            *erro = QStringLiteral("A senha informada não pode ser gravada no arquivo de configurações. Informe outra senha.");
        return false;
    }
    QString motivo;
    if (!gravarArquivo(gfCaminhoArquivoConfiguracao(), conteudo, !senhaGravada.isEmpty(), &motivo)) {
        if (erro)
            *erro = QStringLiteral("Não foi possível gravar o arquivo de configurações ")
                    + gfCaminhoArquivoConfiguracao() + QStringLiteral(": ") + motivo;
        return false;
    }
    return true;
}

} // namespace

QString gfCaminhoArquivoConfiguracao()
{
    return arquivos::juntarCaminho(arquivos::pastaPrograma(), QLatin1String(ksArquivoConfiguracao));
}

void gfInterpretarConfiguracao(const QString& conteudo)
{
    // Only the names present in the text are assigned; the other globals keep the values they had.
    const QHash<QString, QString> valores = configuracoesDoTexto(conteudo);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        *variavelDaConfiguracao(it.key()) = it.value();
}

bool gfLerArquivoConfiguracao()
{
    const QString caminho = gfCaminhoArquivoConfiguracao();
    // Without a file the user gets the set-up window and the program ends with code 0.
    // gfEncerrarPrograma does not return, so the reading below runs only when the file was there.
    if (!QFileInfo::exists(caminho)) {
        ui::servicos().definirCursorOcupado(false);
        gfExibirConBD();
        gfEncerrarPrograma(0);
    }
    QByteArray bytes;
    QString motivo;
    if (!lerArquivo(caminho, bytes, motivo)) {
        ui::servicos().definirCursorOcupado(false);
        ui::dialogos().mensagem(QStringLiteral("O arquivo de configurações do sistema ") + caminho
                                    + QStringLiteral(" não pode ser lido: ") + motivo + QStringLiteral(". Informe ao analista."),
                                ui::Botoes::Ok, ui::Icone::Critico, gsTituloSistema);
        return false;
    }
    const QString conteudo = arquivos::deAnsi(bytes);
    if (conteudo.isEmpty()) {
        ui::dialogos().mensagem(
            QStringLiteral("Arquivo de configurações do sistema não encontrado. Informe ao analista."),
            ui::Botoes::Ok, ui::Icone::Nenhum, gsTituloSistema);
        return false;
    }
    gfInterpretarConfiguracao(conteudo);
    return true;
}

QString gfEmbaralharSenha(const QString& chave, const QString& texto, int modo)
{
    // Mode 1 scrambles and mode 2 reverses it; any other mode gives an empty text.
    if (modo != 1 && modo != 2)
        return {};
    const QByteArray codigosChave = arquivos::paraAnsi(chave);
    const QByteArray codigosTexto = arquivos::paraAnsi(texto);
    const qsizetype n = codigosChave.size();
    if (n == 0 && !codigosTexto.isEmpty())
        throw std::invalid_argument("chave de embaralhamento vazia");
    QByteArray saida;
    saida.reserve(codigosTexto.size());
    qsizetype p = 0;
    for (const char byte : codigosTexto) {
        // Positions run 1, 2, 1, 2, ...: the last letter of the key never takes part.
        p = (p + 1 >= n) ? 1 : p + 1;
        const int c = static_cast<unsigned char>(byte);
        const int k = static_cast<unsigned char>(codigosChave[p - 1]);
        int r;
        // The sum wraps by 255, not 256. With text code 200 and key code 70, the sum 270 becomes
        // 15; the way back gives 15 - 70 = -55, and adding 255 restores 200. Both directions must
        // keep the same step.
        if (modo == 1) {
            r = c + k;
            if (r >= 256)
                r -= 255;
        } else {
            r = c - k;
            if (r < 0)
                r += 255;
        }
        saida.append(static_cast<char>(r));
    }
    return arquivos::deAnsi(saida);
}

QString gfChaveEmbaralhamento(bool criarSeFaltar)
{
    auto instalacao = segredos::instalacao();
    // An empty stored key counts as missing. Callers that open an existing password pass false,
    // because a newly drawn key could not undo what another one scrambled.
    if (const auto chave = instalacao.segredo(QLatin1String(ksSegredoChave)); chave && !chave->isEmpty())
        return *chave;
    if (!criarSeFaltar)
        throw segredos::ErroSegredo(
            QStringLiteral("A chave de embaralhamento desta instalação não foi encontrada em ")
            + instalacao.arquivoConfiguracao() + QStringLiteral("."));
    QString nova;
    // bounded(26) gives 0 to 25, so each letter lies between A and Z.
    for (int i = 0; i < 3; ++i)
        nova.append(QChar(u'A' + QRandomGenerator::system()->bounded(26)));
    instalacao.definirSegredo(QLatin1String(ksSegredoChave), nova);
    return nova;
}

QString gfSelarSenhaBD(const QString& senha)
{
    // Left empty and without the prefix, so that gravarLinhas sees no password and does not
    // restrict the file's permissions.
    if (senha.isEmpty())
        return {};
    return QLatin1String(ksPrefixoSelada) + segredos::instalacao().cofre().selar(senha);
}

QString gfAbrirSenhaBD(const QString& gravada)
{
    if (gravada.isEmpty())
        return {};
    // The prefix alone decides how the value is opened: it is cut off and the rest goes to the
    // vault, while a value without it is unscrambled with the installation's existing key.
    if (gravada.startsWith(QLatin1String(ksPrefixoSelada)))
        return segredos::instalacao().cofre().abrir(gravada.mid(qsizetype(qstrlen(ksPrefixoSelada))));
    return gfEmbaralharSenha(gfChaveEmbaralhamento(false), gravada, 2);
}

bool gfGravarConfiguracaoAccess(const QString& arquivoBase, QString* erro)
{
    // The folder keeps the letter case it has on disk: upper-casing it would name
    // a folder that does not exist here.
    const qsizetype barra = std::max(arquivoBase.lastIndexOf(u'/'), arquivoBase.lastIndexOf(u'\\'));
    // Both separators are accepted and the last one wins: C:\dados\base.mdb gives C:\dados. A bare
    // file name gives an empty folder.
    const QString pasta = barra < 0 ? QString() : arquivoBase.left(barra);
    return gravarLinhas({{QStringLiteral("CAMINHO_REDE"), pasta},
                         {QStringLiteral("CAMINHO_CEP"), pasta},
                         {QStringLiteral("TIPO_ACESSO"), QStringLiteral("ACCESS")}},
                        {}, erro);
}

bool gfGravarConfiguracaoServidor(const QString& database, const QString& servidor,
                                  const QString& usuario, const QString& senha,
                                  bool windowsAutenticacao, QString* erro)
{
    QString selada;
    try {
        // Sealing comes first and has its own handler: if it fails, nothing has been written and
        // the old file stays.
        selada = gfSelarSenhaBD(senha);
    } catch (const std::exception& e) {
        if (erro)
            *erro = QString::fromUtf8(e.what());
        return false;
    }
    const QString tipo = windowsAutenticacao ? QStringLiteral("SQL-SERVER-TC") : QStringLiteral("SQL-SERVER");
    try {
        // Database, server and user are stored in upper case, but the password keeps its case. The
        // typed password goes along unsealed only for the comparison in gravarLinhas.
        return gravarLinhas({{QStringLiteral("CAMINHO_REDE"), QString()},
                             {QStringLiteral("CAMINHO_CEP"), QString()},
                             {QStringLiteral("TIPO_ACESSO"), tipo},
                             {QStringLiteral("DATABASE"), database.toUpper()},
                             {QStringLiteral("SERVIDOR"), servidor.toUpper()},
                             {QStringLiteral("USUARIO"), usuario.toUpper()},
                             {QStringLiteral("SENHA"), selada}},
                            senha, erro);
    } catch (const std::exception& e) {
        if (erro)
            *erro = QString::fromUtf8(e.what());
        return false;
    }
}

void gfDefinirExibicaoConBD(std::function<void()> exibir)
{
    gfnExibirConBD = std::move(exibir);
}

void gfExibirConBD()
{
    if (gfnExibirConBD)
        gfnExibirConBD();
}

void gfDefinirEncerramento(std::function<void(int)> encerrar)
{
    gfnEncerrar = std::move(encerrar);
}

void gfEncerrarPrograma(int codigo)
{
    // A registered handler takes over the shutdown, closing the connection included; only the
    // direct exit closes it here.
    if (gfnEncerrar) {
        gfnEncerrar(codigo);
    } else {
        if (goConexao && goConexao->aberta())
            goConexao->fechar();
        std::exit(codigo);
    }
    // Reached when the handler returns. Throwing keeps the promise that this function does not
    // return, on which callers rely when they continue without a check.
    throw FimDoPrograma(codigo);
}

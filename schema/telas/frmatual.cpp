/*
 * Runs a database upgrade step by step behind a small progress window. The text and path functions
 * at the top feed AtualizacaoBD::executar, which asks for confirmation, closes the shared
 * goConexao, copies the desktop file, reopens it and then runs the steps in ascending order. The
 * window supplies two callbacks, one to reopen the connection and one to show progress, and keeps
 * the result. The target version, folder and access type come from globals, so these must be set
 * and goConexao must be open before the window loads.
 */
#include "schema/telas/frmatual.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "platform/arquivos/caminhos.h"
#include "platform/ui/dialogos.h"
#include "schema/criacao.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <exception>
#include <stdexcept>

namespace schema {

namespace {

// Message lines break on a lone carriage return. The tests compare whole texts, so a change here
// changes each expected message.
const QChar kCR(13);
const QChar kAspas(u'"');

} // namespace

// Padding fills up to three digits and cuts nothing: 5 gives "1.005", 100 gives "1.100" and 1000
// would give "1.1000".
QString textoVersao(int versao)
{
    return QStringLiteral("1.") + QString::number(versao).rightJustified(3, QLatin1Char('0'));
}

QString nomeBaseDesktop()
{
    // The executable path can only be asked for once an application object exists; without one the
    // default name below applies.
    if (QCoreApplication::instance()) {
        const QString executavel = QFileInfo(QCoreApplication::applicationFilePath()).baseName();
        // Case is ignored in the comparison, but the fixed spelling is returned, so the file name
        // doesn't depend on how the executable was typed.
        if (executavel.compare(QLatin1String("Brisvol"), Qt::CaseInsensitive) == 0) return QStringLiteral("Brisvol");
    }
    return QStringLiteral("Telvarin");
}

QString arquivoBaseDesktop(const QString& pasta)
{
    return arquivos::juntarCaminho(pasta, nomeBaseDesktop() + QStringLiteral(".MDB"));
}

// The number is appended without padding, unlike in textoVersao: 79 ends in "1079.MDB" and 5 in
// "105.MDB".
QString arquivoCopiaBaseDesktop(const QString& pasta, int versaoAnterior)
{
    return arquivos::juntarCaminho(pasta, QStringLiteral("Cópia de ") + nomeBaseDesktop() + QStringLiteral(" 10")
                                              + QString::number(versaoAnterior) + QStringLiteral(".MDB"));
}

QString textoConfirmacaoAtualizacao(int versaoBD, int versaoPrograma)
{
    return QStringLiteral("Este computador possui a versão ") + kAspas + textoVersao(versaoBD) + kAspas
           + QStringLiteral(" do Vantorel ") + gsTituloSistema + QLatin1Char(',') + kCR
           + QStringLiteral("você esta atualizando o sistema para a versão ") + kAspas + textoVersao(versaoPrograma)
           + kAspas + QLatin1Char('.') + kCR + kCR
           + QStringLiteral("É necessário que nenhum usuário esteja utilizando o sistema para que esta") + kCR
           + QStringLiteral("atualização seja bem sucedida.") + kCR + kCR
           + QStringLiteral("Caso você tenha qualquer dúvida, entre em contato com nosso suporte técnico.");
}

// The caller passes the version actually reached, which is lower than the target when the steps
// ended early.
QString textoAtualizacaoConcluida(int versaoPrograma)
{
    return QStringLiteral("O Vantorel ") + gsTituloSistema + QStringLiteral(" foi atualizado com sucesso para a versão ")
           + kAspas + textoVersao(versaoPrograma) + kAspas + QLatin1Char('.') + kCR
           + QStringLiteral("Por favor, clique em OK e reinicie o Sistema.");
}

QString textoAtualizacaoImpossivel()
{
    return QStringLiteral("Atenção:") + kCR + QStringLiteral("A Atualização não pode ser efetuada neste momento.") + kCR
           + QStringLiteral("A Base de Dados está sendo utilizada por outro usuário.") + kCR
           + QStringLiteral("Por favor, retire todos os usuários do Vantorel ") + gsTituloSistema
           + QStringLiteral(" e efetue a Atualização novamente.");
}

// Leaves goConexao null in each case. An error while closing is swallowed because the object is
// dropped right after, and the reset stands outside the try so that it still happens.
void AtualizacaoBD::fecharConexao()
{
    if (!goConexao) return;
    try {
        goConexao->fechar();
    } catch (...) {}
    goConexao.reset();
}

void AtualizacaoBD::copiarAntesDaExecucao()
{
    // Only the desktop database is a file of this folder; a server database keeps its own backups.
    if (gsCaminhoRede.isEmpty() || gsTipoAcesso != QLatin1String("ACCESS")) return;
    // The copy is named after the version the run started from, so versaoInicial_ must be read
    // first. Starting at 31 gives "Cópia de Telvarin 1031.MDB" under the default name.
    copiarBaseDesktop(arquivoBaseDesktop(gsCaminhoRede), arquivoCopiaBaseDesktop(gsCaminhoRede, versaoInicial_));
}

AtualizacaoBD::Resultado AtualizacaoBD::executar()
{
    const int versaoPrograma = static_cast<int>(glParametro1);
    try {
        // Thrown inside the try, so a missing connection ends as Interrompida with a message and
        // not as an exception in the caller.
        if (!goConexao) throw std::logic_error("sem conexão com o banco de dados");
        // Both start equal, so a run that is cancelled or fails in its first step reports that no
        // version was gained.
        versaoInicial_ = versaoAlcancada_ = lerVersaoBD(*goConexao);

        const ui::Resposta resposta = ui::dialogos().mensagem(
            textoConfirmacaoAtualizacao(versaoInicial_, versaoPrograma), ui::Botoes::OkCancelar,
            ui::Icone::Informacao, QStringLiteral("Atualização de Base de Dados"));
        if (resposta != ui::Resposta::Ok) return Resultado::Cancelada;

        // From 31 to 33 this runs 32 and then 33. Steps build on each other, so none may be
        // skipped or reordered.
        for (int versao = versaoInicial_ + 1; versao <= versaoPrograma; ++versao) {
            // A version without a step ends the loop without an error; the message below then
            // names the last version reached.
            if (!passoVersao(versao)) break;
            if (aoIniciarPasso) aoIniciarPasso(versao, versaoPrograma);
            // Each step commits whole or not at all, so a stopped run leaves the database
            // at the last step it finished and the next run goes on from there: the one
            // copy that matters is the database as it was before the run.
            if (versao == versaoInicial_ + 1) {
                // The file must not be held open by this workstation while it is copied.
                fecharConexao();
                // Must stand between closing and reopening. If the copy throws, no step has run
                // yet and goConexao stays null.
                copiarAntesDaExecucao();
                abrirConexao();
                if (!goConexao) throw std::logic_error("a conexão não foi reaberta");
            }
            QStringList avisos;
            executarPasso(versao, &avisos);
            // Set only after the step returns, so a step that throws leaves the previous number
            // here.
            versaoAlcancada_ = versao;
            for (const QString& a : avisos)
                ui::dialogos().mensagem(a, ui::Botoes::Ok, ui::Icone::Exclamacao, gsUsuario);
        }

        ui::dialogos().mensagem(textoAtualizacaoConcluida(versaoAlcancada_), ui::Botoes::Ok, ui::Icone::Informacao,
                                QStringLiteral("Atualização do Sistema"));
        // The what-is-new flag exists from version 60 on.
        if (versaoAlcancada_ >= 60)
            gfExecutarSQL(QStringLiteral("UPDATE PessoaUsuario SET NovaVersao = 1"), 1, false);
        return Resultado::Concluida;
    } catch (...) {
        // Whatever stopped the run: the step that was running has been rolled back.
        ui::dialogos().mensagem(textoAtualizacaoImpossivel(), ui::Botoes::Ok, ui::Icone::Critico,
                                QStringLiteral("Atualização do Sistema"));
        return Resultado::Interrompida;
    }
}

namespace {

// The function-local static is built on first use, so a routine can be registered at any time. It
// is shared by all windows.
std::function<void()>& aberturaConexao()
{
    static std::function<void()> abrir;
    return abrir;
}

void abrirBaseDesktop()
{
    // Only the desktop type has a built-in way to connect. The throw surfaces inside executar,
    // which reports the run as interrupted.
    if (gsTipoAcesso != QLatin1String("ACCESS"))
        throw std::logic_error("sem rotina de conexão para o tipo de acesso " + gsTipoAcesso.toStdString());
    db::ParametrosConexao p;
    p.tipoAcesso = gsTipoAcesso;
    p.arquivo = arquivoBaseDesktop(gsCaminhoRede);
    goConexao = db::Conexao::abrir(p);
}

} // namespace

// Passing an empty function brings back the built-in desktop opening.
void frmatual::definirAberturaConexao(std::function<void()> abrir) { aberturaConexao() = std::move(abrir); }

frmatual::frmatual(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmatual"));
    setWindowTitle(QStringLiteral("Atualização do Sistema"));
    definirFilhoMdi(false);
    lblMensagem = new QLabel(this);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblVersao = new QLabel(this);
    lblVersao->setObjectName(QStringLiteral("lblVersao"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblMensagem);
    layout->addWidget(lblVersao);
}

void frmatual::aoCarregar()
{
    if (QScreen* tela = QGuiApplication::primaryScreen()) {
        resize(420, 90);
        // The resize must come first, since rect() is measured here. On a free area of 1920x1080
        // at the origin, (959,539) minus (209,44) puts the window at (750,495).
        move(tela->availableGeometry().center() - rect().center());
    }
    show();
    AtualizacaoBD atualizacao;
    // An empty std::function tests false, which selects the desktop fallback.
    atualizacao.abrirConexao = aberturaConexao() ? aberturaConexao() : std::function<void()>(abrirBaseDesktop);
    // The window's two labels show which step is running.
    atualizacao.aoIniciarPasso = [this](int versao, int versaoFinal) {
        lblMensagem->setText(QStringLiteral("Atualizando a Base de Dados, aguarde..."));
        lblVersao->setText(QStringLiteral("Versão ") + textoVersao(versao) + QStringLiteral(" de ")
                           + textoVersao(versaoFinal));
        // The upgrade blocks this thread, so pending events are handled here to let the new label
        // texts be painted before the step starts.
        QCoreApplication::processEvents();
    };
    // Returns only when the run is over, so resultado() is final once loading ends.
    resultado_ = atualizacao.executar();
    hide();
}

} // namespace schema

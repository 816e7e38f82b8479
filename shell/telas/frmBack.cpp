#include "shell/telas/frmBack.h"

#include "common/globais.h"
#include "common/relogio.h"
#include "common/telas/tela.h"
#include "platform/arquivos/caminhos.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "shell/backup.h"
#include "shell/conexaobd.h"

#include <QDir>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

frmBack::frmBack()
{
    setObjectName(QStringLiteral("frmBack"));
    setWindowTitle(QStringLiteral("Backup de Base de Dados"));
    definirFilhoMdi(false);
    auto* fra = new QGroupBox(QStringLiteral("Local de gravação do arquivo de Backup"), this);
    Dir1 = ui::arvorePastas(fra, modelo_);
    panCaminho = ui::rotulo("panCaminho", QString(), fra);
    panCaminho->setFrameShape(QFrame::StyledPanel);
    auto* lay = new QVBoxLayout(fra);
    lay->addWidget(Dir1, 1);
    lay->addWidget(panCaminho);
    btnBackupear = ui::botao("btnBackupear", QStringLiteral("&Backupear"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnBackupear);
    botoes->addWidget(btnSair);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(fra, 1);
    raiz->addLayout(botoes);
    connect(Dir1, &QTreeView::clicked, this, [this](const QModelIndex& i) {
        const QString caminho = modelo_->filePath(i);
        if (!QDir(caminho).isReadable()) {
            ui::dialogos().mensagem(QStringLiteral("Drive não acessível."), ui::Botoes::Ok, ui::Icone::Critico, gsUsuario);
            return;
        }
        panCaminho->setText(QDir::toNativeSeparators(caminho));
    });
    connect(btnBackupear, &QPushButton::clicked, this, &frmBack::msBackupear);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmBack::aoCarregar()
{
    gfCentralizarFormulario(this);
    msEscolherPasta(QDir::currentPath());
}

void frmBack::msEscolherPasta(const QString& pasta)
{
    const QModelIndex i = modelo_->index(arquivos::normalizarCaminho(pasta));
    Dir1->setCurrentIndex(i);
    panCaminho->setText(arquivos::normalizarCaminho(pasta));
}

QString frmBack::pasta() const { return panCaminho->text(); }

void frmBack::msBackupear()
{
    ui::CursorOcupado cursor;
    if (gfConfirmar(QStringLiteral("Confirma o Backup da Base de Dados para o local: ") + pasta() + QStringLiteral(" ?")))
        msBackup();
}

QString frmBack::msBackup()
{
    const QString destino = gfNomeArquivoBackup(pasta(), gdtDataTrabalho, gfAgora().time());
    const QString origem = arquivos::juntarCaminho(gsCaminhoRede, QString::fromLatin1(ksArquivoBaseDesktop));
    // The online copy reads a consistent snapshot, so this workstation's connection
    // stays open and the others may keep working.
    QString erro;
    if (gsTipoAcesso == QLatin1String("ACCESS") && !gsCaminhoRede.trimmed().isEmpty()
        && gfCopiarBaseDesktop(origem, destino, &erro)) {
        ui::dialogos().mensagem(QStringLiteral("O Backup foi efetuado com sucesso através do Arquivo: ") + destino
                                    + QLatin1Char('.'),
                                ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
        return destino;
    }
    if (!goConexao || !goConexao->aberta())
        gfAbrirConexaoBD();
    const QChar cr(13);
    ui::dialogos().mensagem(QStringLiteral("Atenção:") + cr + QStringLiteral("O Backup não pode ser efetuado neste momento.")
                                + cr + QStringLiteral("A Base de Dados está sendo utilizada por outro usuário.") + cr
                                + QStringLiteral("Por favor, retire todos os usuários do Vantorel ") + gsTituloSistema
                                + QStringLiteral(" e efetue o Backup novamente."),
                            ui::Botoes::Ok, ui::Icone::Critico, gsUsuario);
    return {};
}

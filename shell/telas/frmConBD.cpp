#include "shell/telas/frmConBD.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "common/globais.h"
#include "platform/arquivos/caminhos.h"
#include "platform/ui/cores.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grupos.h"
#include "shell/configuracao.h"

namespace {

const QString ksTitulo = QStringLiteral("Configuração de Base de Dados");

bool executavelBrisvol()
{
    return QFileInfo(QCoreApplication::applicationFilePath())
               .completeBaseName()
               .compare(QLatin1String("Brisvol"), Qt::CaseInsensitive)
           == 0;
}

QLineEdit* novaCaixa(const char* nome, QWidget* pai)
{
    auto* t = new QLineEdit(pai);
    t->setObjectName(QString::fromLatin1(nome));
    return t;
}

} // namespace

QString frmConBD::nomeArquivoBase()
{
    return executavelBrisvol() ? QStringLiteral("Brisvol.MDB") : QStringLiteral("Telvarin.MDB");
}

frmConBD::frmConBD()
{
    setObjectName(QStringLiteral("frmConBD"));
    setWindowTitle(ksTitulo);
    definirFilhoMdi(false);

    fraConexao = new QGroupBox(QStringLiteral("Tipo de Conexão"), this);
    fraConexao->setObjectName(QStringLiteral("fraConexao"));
    optConexao = new ui::GrupoOpcoes(this);
    auto* layConexao = new QHBoxLayout(fraConexao);
    const std::pair<int, const char*> opcoes[] = {
        {kAccess, "Access"}, {kSqlServer, "SQL Server"}, {kOracle, "Oracle"}};
    for (const auto& [indice, texto] : opcoes) {
        auto* o = new QRadioButton(QString::fromUtf8(texto), fraConexao);
        o->setObjectName(QStringLiteral("optConexao_%1").arg(indice));
        optConexao->adicionar(indice, o);
        layConexao->addWidget(o);
    }

    fraLocalBase = new QGroupBox(QStringLiteral("Local/Pasta da Base de Dados (ACCESS)"), this);
    fraLocalBase->setObjectName(QStringLiteral("fraLocalBase"));
    btnBuscarMotivo = new QPushButton(QStringLiteral("..."), fraLocalBase);
    btnBuscarMotivo->setObjectName(QStringLiteral("btnBuscarMotivo"));
    panDataFutura = new QLabel(fraLocalBase);
    panDataFutura->setObjectName(QStringLiteral("panDataFutura"));
    panDataFutura->setFrameShape(QFrame::StyledPanel);
    panDataFutura->setMinimumWidth(360);
    auto* layLocal = new QHBoxLayout(fraLocalBase);
    layLocal->addWidget(btnBuscarMotivo);
    layLocal->addWidget(panDataFutura, 1);

    fraServidor = new QGroupBox(QStringLiteral("Dados do Servidor (SQL Server)"), this);
    fraServidor->setObjectName(QStringLiteral("fraServidor"));
    auto* layServidor = new QGridLayout(fraServidor);
    const auto linha = [&](int l, QLabel*& rotulo, const char* nomeRotulo, const char* texto,
                           QLineEdit*& caixa, const char* nomeCaixa) {
        rotulo = new QLabel(QString::fromUtf8(texto), fraServidor);
        rotulo->setObjectName(QString::fromLatin1(nomeRotulo));
        caixa = novaCaixa(nomeCaixa, fraServidor);
        rotulo->setBuddy(caixa);
        layServidor->addWidget(rotulo, l, 0);
        layServidor->addWidget(caixa, l, 1);
    };
    linha(0, lblDatabase, "lblDatabase", "Database", txtDatabase, "txtDatabase");
    linha(1, lblServidor, "lblServidor", "Servidor", txtServidor, "txtServidor");
    linha(2, lblUsuario, "lblUsuario", "Usuário", txtUsuario, "txtUsuario");
    linha(3, lblSenha, "lblSenha", "Senha", txtSenha, "txtSenha");
    txtSenha->setEchoMode(QLineEdit::Password); // a password is never shown in clear
    chkWindowsAut = new QCheckBox(QStringLiteral("Utilizar Windows Authentication"), fraServidor);
    chkWindowsAut->setObjectName(QStringLiteral("chkWindowsAut"));
    layServidor->addWidget(chkWindowsAut, 4, 1);

    btnGravar = new QPushButton(QStringLiteral("&Gravar"), this);
    btnGravar->setObjectName(QStringLiteral("btnGravar"));
    btnSair = new QPushButton(QStringLiteral("&Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    auto* layBotoes = new QHBoxLayout;
    layBotoes->addStretch(1);
    layBotoes->addWidget(btnGravar);
    layBotoes->addWidget(btnSair);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(fraConexao);
    lay->addWidget(fraLocalBase);
    lay->addWidget(fraServidor);
    lay->addLayout(layBotoes);

    setTabOrder(btnBuscarMotivo, txtDatabase);
    setTabOrder(txtDatabase, txtServidor);
    setTabOrder(txtServidor, txtUsuario);
    setTabOrder(txtUsuario, txtSenha);
    setTabOrder(txtSenha, chkWindowsAut);
    setTabOrder(chkWindowsAut, btnGravar);
    setTabOrder(btnGravar, btnSair);

    connect(optConexao, &ui::GrupoOpcoes::clique, this, [this](int indice) {
        if (indice == kAccess)
            msLayoutAccess();
        else if (indice == kSqlServer)
            msLayoutSqlServer();
        // Oracle changes nothing in the window.
    });
    connect(chkWindowsAut, &QCheckBox::toggled, this, [this] { msRegraWindowsAut(); });
    connect(btnBuscarMotivo, &QPushButton::clicked, this, [this] { msBuscarArquivo(); });
    connect(btnGravar, &QPushButton::clicked, this, [this] { msGravar(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmConBD::aoCarregar()
{
    adjustSize();
    if (const QScreen* tela = QGuiApplication::primaryScreen()) {
        const QRect area = tela->geometry();
        const int esquerda = area.x() + (area.width() - width()) / 2;
        const int topo = area.y() + std::max(int(area.height() * 0.4) - height() / 2, 0);
        move(esquerda, topo);
    }
    optConexao->marcar(kAccess);
    msLayoutAccess();
    msRegraWindowsAut();
}

void frmConBD::msLayoutAccess()
{
    const QColor corMoldura = ui::corFundo(fraServidor);
    for (QLineEdit* t : {txtDatabase, txtServidor, txtUsuario, txtSenha}) {
        t->clear();
        t->setEnabled(false);
        ui::definirCorFundo(t, corMoldura);
    }
    btnBuscarMotivo->setEnabled(true);
    chkWindowsAut->setChecked(false);
    chkWindowsAut->setEnabled(false);
}

void frmConBD::msLayoutSqlServer()
{
    for (QLineEdit* t : {txtDatabase, txtServidor, txtUsuario, txtSenha}) {
        t->clear();
        t->setEnabled(true);
        ui::definirCorFundo(t, ui::corFundoCampo());
    }
    btnBuscarMotivo->setEnabled(false);
    chkWindowsAut->setChecked(false);
    chkWindowsAut->setEnabled(true);
}

void frmConBD::msRegraWindowsAut()
{
    if (chkWindowsAut->isChecked()) {
        const QColor cor = ui::corFundo(fraConexao);
        for (QLineEdit* t : {txtUsuario, txtSenha}) {
            t->setEnabled(false);
            ui::definirCorFundo(t, cor);
        }
        return;
    }
    const QColor cor = ui::corFundo(txtDatabase);
    for (QLineEdit* t : {txtUsuario, txtSenha}) {
        t->setEnabled(txtDatabase->isEnabled());
        ui::definirCorFundo(t, cor);
    }
}

void frmConBD::msBuscarArquivo()
{
    const QString base = nomeArquivoBase();
    const QString padrao = base.left(base.size() - 4) + QStringLiteral("*.MDB");
    const QString arquivo = ui::dialogos().escolherArquivoAbrir(
        QStringLiteral("Arquivo de Base de Dados"), arquivos::pastaPrograma(),
        padrao + QStringLiteral(";;*.MDB"));
    // A cancelled dialog keeps what the label showed: a pattern is no file to save.
    if (!arquivo.isEmpty())
        panDataFutura->setText(arquivo);
}

void frmConBD::msGravar()
{
    const int tipo = optConexao->indiceMarcado();
    if (tipo == kAccess) {
        const QString arquivo = panDataFutura->text().trimmed();
        if (arquivo.isEmpty()) {
            ui::dialogos().mensagem(QStringLiteral("Selecione o Arquivo de Base de Dados."),
                                    ui::Botoes::Ok, ui::Icone::Informacao, ksTitulo);
            return;
        }
        QString erro;
        const bool gravou = gfGravarConfiguracaoAccess(arquivo, &erro);
        msMensagemGravacao(gravou, erro);
    } else if (tipo == kSqlServer) {
        if (!mfConsistir())
            return;
        QString erro;
        const bool gravou =
            gfGravarConfiguracaoServidor(txtDatabase->text(), txtServidor->text(), txtUsuario->text(),
                                         txtSenha->text(), chkWindowsAut->isChecked(), &erro);
        msMensagemGravacao(gravou, erro);
    }
    // Oracle: the window defines no lines for it; its file is prepared by hand.
}

void frmConBD::msMensagemGravacao(bool gravou, const QString& erro)
{
    if (!gravou) {
        // The window stays open, so the user can choose another place or retry.
        ui::dialogos().mensagem(QStringLiteral("Não foi possível gravar o arquivo de configurações.") + (erro.isEmpty() ? QString() : QStringLiteral("\r") + erro),
                                ui::Botoes::Ok, ui::Icone::Critico, ksTitulo);
        return;
    }
    ui::dialogos().mensagem(QStringLiteral("Configuração gravada com êxito."), ui::Botoes::Ok,
                            ui::Icone::Informacao, ksTitulo);
    descarregar();
}

bool frmConBD::mfConsistir()
{
    const auto falha = [](const QString& texto, QLineEdit* campo) {
        ui::dialogos().mensagem(texto, ui::Botoes::Ok, ui::Icone::Critico, gsTituloSistema);
        campo->setFocus();
        return false;
    };
    if (txtDatabase->text().isEmpty())
        return falha(QStringLiteral("Database deve ser informado"), txtDatabase);
    if (txtServidor->text().isEmpty())
        return falha(QStringLiteral("Servidor deve ser informado"), txtServidor);
    if (chkWindowsAut->isChecked())
        return true;
    if (txtUsuario->text().isEmpty())
        return falha(QStringLiteral("Nome do usuário deve ser informado"), txtUsuario);
    if (!txtSenha->text().isEmpty())
        return true;
    if (ui::dialogos().mensagem(QStringLiteral("Confirma a senha do usuário em branco."),
                                ui::Botoes::SimNao, ui::Icone::Pergunta, gsTituloSistema)
        == ui::Resposta::Sim)
        return true;
    return falha(QStringLiteral("Senha do usuário deve ser informado"), txtSenha);
}

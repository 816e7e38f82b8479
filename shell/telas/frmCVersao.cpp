#include "shell/telas/frmCVersao.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "common/telas/tela.h"
#include "platform/arquivos/caminhos.h"
#include "platform/ui/controles.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPrinter>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

frmCVersao::frmCVersao()
{
    setObjectName(QStringLiteral("frmCVersao"));
    setWindowTitle(QStringLiteral("Controle de Versão do Sistema"));
    definirFilhoMdi(false);
    wbsVersao = new QTextBrowser(this);
    wbsVersao->setObjectName(QStringLiteral("wbsVersao"));
    wbsVersao->setOpenLinks(false); // a local page: nothing is fetched from outside
    btnImprimir = ui::botao("btnImprimir", QStringLiteral("&Imprimir"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnImprimir);
    botoes->addWidget(btnSair);
    auto* l = new QVBoxLayout(this);
    l->addLayout(botoes);
    l->addWidget(wbsVersao, 1);
    connect(btnImprimir, &QPushButton::clicked, this, &frmCVersao::msImprimir);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmCVersao::aoCarregar()
{
    gfCentralizarFormulario(this);
    const QString arquivo = arquivos::juntarCaminho(arquivos::pastaPrograma(), QStringLiteral("KaltorVersao.htm"));
    if (QFile::exists(arquivo))
        wbsVersao->setSource(QUrl::fromLocalFile(arquivo));
    else
        wbsVersao->setHtml(QStringLiteral("<p>Página não encontrada: ") + arquivo.toHtmlEscaped() + QStringLiteral("</p>"));
}

void frmCVersao::msImprimir()
{
    if (!gfConfirmar(QStringLiteral("Confirma a impressão do relatório?")))
        return;
    QPrinter impressora; // the workstation's default printer, without the dialog
    wbsVersao->document()->print(&impressora);
}

bool gfMarcarNovaVersaoUsuario(long plPessoaID)
{
    return gfExecutarSQL(QStringLiteral("UPDATE PessoaUsuario SET NovaVersao = 0 WHERE PessoaID = ?"), 1, true,
                         {QVariant::fromValue<qint64>(plPessoaID)})
           == kSqlExecutado;
}

#include "shell/telas/frmLocPasta.h"

#include "common/globais.h"
#include "common/telas/tela.h"
#include "platform/arquivos/caminhos.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogos.h"

#include <QDir>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

frmLocPasta::frmLocPasta()
{
    setObjectName(QStringLiteral("frmLocPasta"));
    setWindowTitle(QStringLiteral("Exportação de Arquivos"));
    definirFilhoMdi(false);
    auto* fra = new QGroupBox(QStringLiteral("Local de gravação do arquivo"), this);
    Dir1 = ui::arvorePastas(fra, modelo_);
    panCaminho = ui::rotulo("panCaminho", QString(), fra);
    auto* lay = new QVBoxLayout(fra);
    lay->addWidget(Dir1, 1);
    lay->addWidget(panCaminho);
    btnExportar = ui::botao("btnExportar", QStringLiteral("&Exportar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    auto* b = new QHBoxLayout;
    b->addWidget(btnExportar);
    b->addWidget(btnSair);
    auto* l = new QVBoxLayout(this);
    l->addWidget(fra, 1);
    l->addLayout(b);
    connect(Dir1, &QTreeView::clicked, this, [this](const QModelIndex& i) {
        const QString caminho = modelo_->filePath(i);
        if (!QDir(caminho).isReadable()) {
            ui::dialogos().mensagem(QStringLiteral("Drive não acessível."), ui::Botoes::Ok, ui::Icone::Critico, gsUsuario);
            return;
        }
        panCaminho->setText(caminho);
    });
    connect(btnExportar, &QPushButton::clicked, this, [this] {
        gsParametro1 = panCaminho->text();
        hide();
        descarregar();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] {
        gsParametro1.clear();
        descarregar();
    });
}

void frmLocPasta::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

void frmLocPasta::msLimpar() { msEscolherPasta(QDir::currentPath()); }

void frmLocPasta::msEscolherPasta(const QString& pasta)
{
    const QString caminho = arquivos::normalizarCaminho(pasta);
    Dir1->setCurrentIndex(modelo_->index(caminho));
    panCaminho->setText(caminho);
}

#include "parties/telas/frmExEma.h"

#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/tela.h"
#include "parties/mala_direta.h"
#include "platform/arquivos/caminhos.h"
#include "platform/db/conexao.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"

#include <QDir>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

frmExEma::frmExEma(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmExEma"));
    setWindowTitle(QStringLiteral("Exportação de E-mails"));
    definirFilhoMdi(false);
    auto* fra = new QGroupBox(QStringLiteral("Local de gravação do arquivo de E-mails"), this);
    Dir1 = ui::arvorePastas(fra, modelo_);
    panCaminho = ui::rotulo("panCaminho", QString(), fra);
    auto* lay = new QVBoxLayout(fra);
    lay->addWidget(Dir1, 1);
    lay->addWidget(panCaminho);
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Exportar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btnGravar);
    b->addWidget(btnSair);
    auto* l = new QVBoxLayout(this);
    l->addWidget(fra, 1);
    l->addLayout(b);
    connect(Dir1, &QTreeView::clicked, this, [this](const QModelIndex& i) {
        const QString caminho = modelo_->filePath(i);
        if (!QDir(caminho).isReadable()) {
            ui::dialogos().mensagem(QStringLiteral("Drive não acessível."), ui::Botoes::Ok, ui::Icone::Critico,
                                    gsUsuario);
            return;
        }
        panCaminho->setText(caminho);
    });
    connect(btnGravar, &QPushButton::clicked, this, [this] {
        ui::CursorOcupado cursor;
        if (ui::dialogos().mensagem(QStringLiteral("Confirma a Exportação de E-mails para o local: ") + panCaminho->text()
                                        + QStringLiteral(" ?"),
                                    ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario)
            == ui::Resposta::Sim)
            msExportar();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmExEma::aoCarregar()
{
    gfCentralizarFormulario(this);
    pessoas_ = pessoas::gfLerPessoas(gsParametro1);
    msLimpar();
}

void frmExEma::msLimpar() { msEscolherPasta(QDir::currentPath()); }

void frmExEma::msEscolherPasta(const QString& psPasta)
{
    const QString caminho = arquivos::normalizarCaminho(psPasta);
    Dir1->setCurrentIndex(modelo_->index(caminho));
    panCaminho->setText(caminho);
}

void frmExEma::msExportar()
{
    try {
        pessoas::gfExportarEmails(pessoas_, panCaminho->text());
    } catch (const std::exception& e) {
        const auto* bd = dynamic_cast<const db::ErroBD*>(&e);
        ui::dialogos().mensagem(bd ? bd->descricao() : QString::fromUtf8(e.what()), ui::Botoes::Ok,
                                ui::Icone::Critico, gsUsuario);
        return;
    }
    gfMostrarMensagemRodape(QStringLiteral("Exportação efetuada com êxito."));
}

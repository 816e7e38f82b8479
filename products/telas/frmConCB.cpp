#include "products/telas/frmConCB.h"

#include "common/rodape.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/arquivos/caminhos.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogos.h"
#include "products/programa_etiqueta.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmConCB::frmConCB(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmConCB"));
    setWindowTitle(QStringLiteral("Configuração de Impressora de Código de Barras"));
    auto* principal = new QVBoxLayout(this);
    QGroupBox* fra = ui::moldura("fraArquivo", QStringLiteral("Arquivo da Impressora"), this);
    auto* l = new QHBoxLayout;
    btnBuscarMotivo = ui::botao("btnBuscarMotivo", QStringLiteral("&Selecionar Arquivo"), fra);
    panDataFutura = ui::painel("panDataFutura", fra, {}, 360);
    l->addWidget(btnBuscarMotivo);
    l->addWidget(panDataFutura, 1);
    fra->layout()->addItem(l);
    principal->addWidget(fra);
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnGravar, btnSair}));
    connect(btnBuscarMotivo, &QPushButton::clicked, this, &frmConCB::escolher);
    connect(btnGravar, &QPushButton::clicked, this, &frmConCB::gravar);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmConCB::aoCarregar()
{
    gfCentralizarFormulario(this);
    // The program recorded on this workstation, so the user sees what will run.
    panDataFutura->setText(produtos::programaEtiqueta());
}

void frmConCB::escolher()
{
    const QString escolhido =
        ui::dialogos().escolherArquivoAbrir(QStringLiteral("Arquivo da Impressora de Código de Barras"),
                                            arquivos::pastaPrograma(),
                                            QStringLiteral("Argobar (Argobar*);;Todos os arquivos (*)"));
    panDataFutura->setText(escolhido);
}

void frmConCB::gravar()
{
    const comum::Resultado r = produtos::gravarProgramaEtiqueta(panDataFutura->text(), qint16(tag().toInt()));
    if (!r.ok) {
        ui::dialogos().mensagem(r.mensagem, ui::Botoes::Ok, ui::Icone::Informacao,
                                QStringLiteral("Configuração de Base de Dados"));
        return;
    }
    gfMostrarMensagemRodape(r.mensagem);
    descarregar();
}

#include "parties/telas/frmCorre.h"

#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmCorre::frmCorre(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmCorre"));
    setWindowTitle(QStringLiteral("Agenda / Correio Interno"));
    auto* principal = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    txtCodigo = ui::caixa("txtCodigo", this, 10);
    btnBuscarCodigo = ui::botao("btnBuscarCodigo", QStringLiteral("..."), this);
    btnPesquisar = ui::botao("btnPesquisar", QStringLiteral("?"), this);
    txtTitulo = ui::caixa("txtTitulo", this, 100);
    g->addWidget(ui::rotulo("lblCodigo", QStringLiteral("Código"), this), 0, 0);
    g->addWidget(txtCodigo, 0, 1);
    g->addWidget(btnBuscarCodigo, 0, 2);
    g->addWidget(btnPesquisar, 0, 3);
    g->addWidget(ui::rotulo("lblTitulo", QStringLiteral("Título"), this), 1, 0);
    g->addWidget(txtTitulo, 1, 1, 1, 3);
    principal->addLayout(g);

    auto* destino = new QGroupBox(QStringLiteral("Destinatário do Agendamento/Mensagem"), this);
    auto* ld = new QHBoxLayout(destino);
    optProprioUsuario = ui::criar<QRadioButton>("optProprioUsuario", destino);
    optProprioUsuario->setText(QStringLiteral("Meu próprio Usuário"));
    optOutroUsuario = ui::criar<QRadioButton>("optOutroUsuario", destino);
    optOutroUsuario->setText(QStringLiteral("Outro Usuário"));
    cmbUsuario = ui::criar<ui::Combo>("cmbUsuario", destino);
    ld->addWidget(optProprioUsuario);
    ld->addWidget(optOutroUsuario);
    ld->addWidget(cmbUsuario, 1);
    principal->addWidget(destino);

    auto* quando = new QGroupBox(QStringLiteral("Data e Horário para a leitura do Agendamento/Mensagem"), this);
    auto* lq = new QHBoxLayout(quando);
    optImediato = ui::criar<QRadioButton>("optImediato", quando);
    optImediato->setText(QStringLiteral("Imediato"));
    optProgramar = ui::criar<QRadioButton>("optProgramar", quando);
    optProgramar->setText(QStringLiteral("Programar para outra Data/Hora"));
    txtData = new ui::CaixaMascara(QLatin1String(ui::mascara::Data), quando);
    txtData->setObjectName(QStringLiteral("txtData"));
    txtHora = new ui::CaixaMascara(QLatin1String(ui::mascara::Hora), quando);
    txtHora->setObjectName(QStringLiteral("txtHora"));
    for (QWidget* w : std::initializer_list<QWidget*>{optImediato, optProgramar, txtData, txtHora}) lq->addWidget(w);
    principal->addWidget(quando);

    auto* mensagem = new QGroupBox(QStringLiteral("Mensagem"), this);
    auto* lm = new QVBoxLayout(mensagem);
    txtMensagem = ui::criar<QPlainTextEdit>("txtMensagem", mensagem);
    lm->addWidget(txtMensagem);
    principal->addWidget(mensagem, 1);

    auto* botoes = new QHBoxLayout;
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    botoes->addStretch();
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnSair);
    principal->addLayout(botoes);
    // Nothing stores an appointment or message yet: the buttons that would store or look one
    // up are off rather than seeming to work, and "&Sair" closes as on every other screen.
    for (QPushButton* b : {btnGravar, btnBuscarCodigo, btnPesquisar}) b->setEnabled(false);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmCorre::aoCarregar()
{
    gfCentralizarFormulario(this);
    optProprioUsuario->setChecked(true);
    optImediato->setChecked(true);
}

#include "nfe_gerenciador/telas/frmNFeConsultarServico.h"

#include "common/globais.h"
#include "common/telas/tela.h"
#include "nfe/telas/etapas_nfe.h"
#include "platform/nfe/servico/servico.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmNFeConsultarServico::frmNFeConsultarServico(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmNFeConsultarServico"));
    definirFilhoMdi(false);
    setWindowTitle(QStringLiteral("Disponibilidade de Serviços"));
    auto* l = new QVBoxLayout(this);
    panRespostaSEFAZ = nfe::telas::areaResposta("panRespostaSEFAZ", this);
    lblAguarde = ui::rotulo("lblAguarde", QStringLiteral("Aguarde. Testando as configurações e os webservices."), this);
    lblAguarde->setVisible(false);
    l->addWidget(panRespostaSEFAZ, 1);
    l->addWidget(lblAguarde);
    btnConsultaServico = ui::botao("btnConsultaServico", QStringLiteral("Verificar"), this);
    btnSairTop = ui::botao("btnSairTop", QStringLiteral("Sair"), this);
    l->addLayout(ui::linhaBotoes({btnConsultaServico, btnSairTop}));
    connect(btnConsultaServico, &QPushButton::clicked, this, &frmNFeConsultarServico::msConsultar);
    connect(btnSairTop, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmNFeConsultarServico::aoCarregar()
{
    panRespostaSEFAZ->setText(QStringLiteral("Preparando para iniciar a consulta..."));
    gfCentralizarFormulario(this);
}

void frmNFeConsultarServico::aoAtivar() { msConsultar(); }

void frmNFeConsultarServico::msConsultar()
{
    try {
        const std::unique_ptr<sefaz::Servico> servico = sefaz::criarServico();
        ui::CursorOcupado cursor;
        lblAguarde->setVisible(true);
        repaint();
        btnConsultaServico->setEnabled(false);
        panRespostaSEFAZ->clear();
        const QString a = servico->NfeStatusServico();
        QString t = QStringLiteral("Serviço de consulta iniciado. Aguarde\n\n");
        t += a.isEmpty() ? QStringLiteral("Resposta: < Falha na consulta >") : QStringLiteral("Resposta: < ") + a + QStringLiteral(" >");
        t += QStringLiteral("\n\nConsulta finalizada.");
        panRespostaSEFAZ->setText(t);
        lblAguarde->setVisible(false);
        btnConsultaServico->setEnabled(true);
    } catch (const std::exception& e) {
        lblAguarde->setVisible(false);
        const auto* s = dynamic_cast<const sefaz::ErroServico*>(&e);
        ui::dialogos().mensagem((s ? s->descricao() : QString::fromUtf8(e.what()))
                                    + QStringLiteral(" - Erro ao tentar enviar a mensagem"),
                                ui::Botoes::Ok, ui::Icone::Critico, gsUsuario);
    }
}

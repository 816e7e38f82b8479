#include "receivables/telas/frmProce.h"

#include "common/telas/tela.h"
#include "platform/ui/controles.h"
#include "platform/ui/progresso.h"

#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

frmProce::frmProce(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmProce"));
    definirFilhoMdi(false);
    setWindowTitle(QStringLiteral("Atualização de Banco de Dados"));
    auto* l = new QVBoxLayout(this);
    auto* aviso = ui::moldura("fraAviso", QStringLiteral("Aviso Importante"), this);
    int n = 0;
    for (const QString& linha : {QStringLiteral("O Sistema está atualizando o Banco de Dados."),
                                 QStringLiteral("Não desligue o Computador e não feche esta Tela até que o processamento"),
                                 QStringLiteral("esteja concluído."),
                                 QStringLiteral("Esta Tela será automaticamente fechada ao término do processamento.")})
        ui::empilhar(ui::rotulo(QStringLiteral("lblAviso%1").arg(++n).toLatin1().constData(), linha, aviso));
    l->addWidget(aviso);
    auto* situacao = ui::moldura("fraSituacao", QStringLiteral("Situação do Processamento"), this);
    prgProcessamento = ui::empilhar(ui::criar<QProgressBar>("prgProcessamento", situacao));
    prgProcessamento->setRange(0, 1);
    prgProcessamento->setValue(0);
    lblMensagem = ui::empilhar(ui::rotulo("lblMensagem", QString(), situacao));
    lblSituacao = ui::empilhar(ui::rotulo("lblSituacao", QString(), situacao));
    lblProcessamento = ui::empilhar(ui::rotulo("lblProcessamento", QString(), situacao));
    l->addWidget(situacao);
}

void frmProce::aoCarregar() { gfCentralizarFormulario(this); }

// The run holds the database transaction open: the window shows its progress by painting
// at once, never by running the event loop, so no other window or timer can write in the
// middle of the run (and see its write rolled back with it). What the user does meanwhile
// waits until the run is over.
void frmProce::atualizarTela(QWidget* controle)
{
    if (controle->isVisible()) controle->repaint();
}

void frmProce::etapa(const QString& psTexto)
{
    lblMensagem->setText(psTexto);
    atualizarTela(lblMensagem);
}

void frmProce::passo(const QString& psTexto)
{
    lblSituacao->setText(psTexto);
    atualizarTela(lblSituacao);
}

void frmProce::contador(int piAtual, int piMaximo)
{
    if (!contadorLimitado_.passo(piAtual, piMaximo)) return;
    prgProcessamento->setRange(0, qMax(1, piMaximo));
    prgProcessamento->setValue(piAtual);
    lblProcessamento->setText(piMaximo > 0 ? contas::textoContador(piAtual, piMaximo) : QString());
    atualizarTela(prgProcessamento);
    atualizarTela(lblProcessamento);
}

contas::ResultadoProcessamento frmProce::msProcessar()
{
    contas::ResultadoProcessamento resultado = contas::ResultadoProcessamento::Falhou;
    // The form's own writes are granted: the gate let this workstation process.
    definirTag(QStringLiteral("1"));
    resultado_ = &resultado;
    QPointer<frmProce> vivo(this);
    // Modal: the main window takes no input before the day is processed.
    mostrarModal();
    if (vivo) vivo->resultado_ = nullptr;
    return resultado;
}

// The run starts once the window is on screen, from the modal loop, and ends it.
void frmProce::showEvent(QShowEvent* e)
{
    ui::Formulario::showEvent(e);
    if (resultado_ && !processando_) {
        processando_ = true;
        QTimer::singleShot(0, this, &frmProce::processar);
    }
}

void frmProce::processar()
{
    contadorLimitado_ = ui::ProgressoLimitado();
    const contas::ResultadoProcessamento r = contas::gfProcessarDiario(this);
    if (resultado_) *resultado_ = r;
    resultado_ = nullptr;
    processando_ = false;
    descarregar();
}

// "Não feche esta Tela": the user cannot close it while the run is due or under way.
bool frmProce::aoConsultarDescarga(ui::MotivoDescarga motivo)
{
    return !(processando_ && motivo == ui::MotivoDescarga::Usuario);
}

void gfExecutarProcessamentoDiario() { ui::formulario<frmProce>().msProcessar(); }

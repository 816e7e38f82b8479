#include "receivables/telas/frmProce.h"

#include "common/telas/tela.h"
#include "platform/ui/controles.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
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

void frmProce::etapa(const QString& psTexto)
{
    lblMensagem->setText(psTexto);
    QApplication::processEvents();
}

void frmProce::passo(const QString& psTexto)
{
    lblSituacao->setText(psTexto);
    QApplication::processEvents();
}

void frmProce::contador(int piAtual, int piMaximo)
{
    prgProcessamento->setRange(0, qMax(1, piMaximo));
    prgProcessamento->setValue(piAtual);
    lblProcessamento->setText(piMaximo > 0 ? contas::textoContador(piAtual, piMaximo) : QString());
    QApplication::processEvents();
}

contas::ResultadoProcessamento frmProce::msProcessar()
{
    // The form's own writes are granted: the gate let this workstation process.
    definirTag(QStringLiteral("1"));
    mostrar();
    QApplication::processEvents();
    const contas::ResultadoProcessamento r = contas::gfProcessarDiario(this);
    descarregar();
    return r;
}

void gfExecutarProcessamentoDiario() { ui::formulario<frmProce>().msProcessar(); }

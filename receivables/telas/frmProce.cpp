#include "receivables/telas/frmProce.h"

#include "common/tela.h"
#include "platform/ui/formulario.h"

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
    auto* aviso = new QGroupBox(QStringLiteral("Aviso Importante"), this);
    auto* la = new QVBoxLayout(aviso);
    for (const QString& linha : {QStringLiteral("O Sistema está atualizando o Banco de Dados."),
                                 QStringLiteral("Não desligue o Computador e não feche esta Tela até que o processamento"),
                                 QStringLiteral("esteja concluído."),
                                 QStringLiteral("Esta Tela será automaticamente fechada ao término do processamento.")})
        la->addWidget(new QLabel(linha, aviso));
    l->addWidget(aviso);
    auto* situacao = new QGroupBox(QStringLiteral("Situação do Processamento"), this);
    auto* ls = new QVBoxLayout(situacao);
    prgProcessamento = new QProgressBar(situacao);
    prgProcessamento->setObjectName(QStringLiteral("prgProcessamento"));
    prgProcessamento->setRange(0, 1);
    prgProcessamento->setValue(0);
    ls->addWidget(prgProcessamento);
    for (QLabel** rotulo : {&lblMensagem, &lblSituacao, &lblProcessamento}) {
        *rotulo = new QLabel(situacao);
        ls->addWidget(*rotulo);
    }
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblSituacao->setObjectName(QStringLiteral("lblSituacao"));
    lblProcessamento->setObjectName(QStringLiteral("lblProcessamento"));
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

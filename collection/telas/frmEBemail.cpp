#include "collection/telas/frmEBemail.h"

#include "common/consultas.h"
#include "common/globais.h"
#include "common/telas/abertura.h"
#include "platform/ui/controles.h"
#include "platform/ui/teclado.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

frmEBemail::frmEBemail(QWidget* pai) : TelaEnvioEmail("frmEBemail", false, pai)
{
    definirPreviaTeclado(true);
    lblHistoricos = ui::rotulo("lblHistoricos", QStringLiteral("<F2> Históricos de Observações"), tabEmail->widget(0));
    tabEmail->widget(0)->layout()->addWidget(lblHistoricos);
}

void frmEBemail::aoCarregar()
{
    TelaEnvioEmail::aoCarregar();
    txtPara->setText(glParametro1 > 0
                         ? gfPegarCampoPorID(glParametro1, QStringLiteral("Pessoa"), QStringLiteral("Email"))
                         : QString());
}

void frmEBemail::aoTeclarFormulario(int& codigo, Qt::KeyboardModifiers)
{
    if (codigo != ui::tecla::F2) return;
    codigo = 0;
    gsParametro1.clear();
    comum::abrirModal(QStringLiteral("frmCoHis"), comum::ParametrosJanela{});
    if (gsParametro1.isEmpty()) return;
    const QString atual = txtMensagem->toPlainText();
    txtMensagem->setPlainText(atual.isEmpty() ? gsParametro1 : atual + QLatin1Char('\r') + gsParametro1);
}

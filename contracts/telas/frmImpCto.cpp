#include "contracts/telas/frmImpCto.h"

#include "common/globais.h"
#include "common/telas/tela.h"
#include "platform/ui/controles.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

frmImpCto::frmImpCto(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmImpCto"));
    auto* l = new QVBoxLayout(this);
    auto* fra = ui::moldura("fraOpcao", QStringLiteral("Selecione o relatório a imprimir"), this);
    const QString opcoes[] = {QStringLiteral("Contrato / Frente"), QStringLiteral("Verso / Adendo")};
    for (int i = 0; i < 2; ++i) {
        optOpcao[size_t(i)] = ui::criar<QRadioButton>(("optOpcao_" + QByteArray::number(i)).constData(), fra);
        optOpcao[size_t(i)]->setText(opcoes[i]);
        fra->layout()->addWidget(optOpcao[size_t(i)]);
    }
    l->addWidget(fra);
    btnOpcao[0] = ui::botao("btnOpcao_0", QStringLiteral("&Imprimir"), this);
    btnOpcao[1] = ui::botao("btnOpcao_1", QStringLiteral("&Sair"), this);
    l->addLayout(ui::linhaBotoes({btnOpcao[0], btnOpcao[1]}));
    connect(btnOpcao[0], &QPushButton::clicked, this, [this] {
        gsParametro1 = optOpcao[0]->isChecked()   ? QStringLiteral("Contrato")
                       : optOpcao[1]->isChecked() ? QStringLiteral("Verso")
                                                  : QStringLiteral("Cancelar");
        descarregar();
    });
    connect(btnOpcao[1], &QPushButton::clicked, this, [this] {
        gsParametro1 = QStringLiteral("Cancelar");
        descarregar();
    });
}

void frmImpCto::aoCarregar()
{
    setWindowTitle(gsUsuarioBD);
    gsParametro1 = QStringLiteral("Cancelar"); // closing the box is leaving it
    optOpcao[0]->setChecked(true);
    gfCentralizarFormulario(this);
}

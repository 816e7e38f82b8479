/*
 * Shows a free-standing greeting card: the constructor stacks five lines of text above a button
 * that unloads the form, and loading centres it.
 */
#include "shell/telas/frmNatal.h"

#include "common/telas/tela.h"
#include "platform/ui/controles.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmNatal::frmNatal()
{
    setObjectName(QStringLiteral("frmNatal"));
    setWindowTitle(QStringLiteral(" Boas Festas"));
    definirFilhoMdi(false);
    auto* l = new QVBoxLayout(this);
    const char* linhas[] = {"a Vantorel ERP Dirododi", "deseja a todos os Clientes", "e seus Familiares",
                            "um Feliz Natal e", "um Próspero Ano Novo!"};
    // Counts from 1 only to name the labels, lblLinha1 to lblLinha5; adding a line to the array
    // needs no other change.
    int n = 1;
    for (const char* t : linhas)
        l->addWidget(ui::rotulo(QStringLiteral("lblLinha%1").arg(n++).toLatin1().constData(), QString::fromUtf8(t), this));
    btnFecharCartao = ui::botao("btnFecharCartao", QStringLiteral("&Fechar Cartão"), this);
    l->addWidget(btnFecharCartao);
    connect(btnFecharCartao, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmNatal::aoCarregar() { gfCentralizarFormulario(this); }

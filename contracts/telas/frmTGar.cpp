/*
 * Builds a form of ten text lines and moves them to and from the contratos functions as one
 * ordered list. Loading centres the form and fills the boxes; the save button asks for
 * confirmation, then msAlterar sends all the lines back. Position is the only link between a box
 * and its term, so reading and writing both walk txtTermo in index order.
 */
#include "contracts/telas/frmTGar.h"

#include "common/globais.h"
#include "common/telas/tela.h"
#include "contracts/servicos.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/teclado.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmTGar::frmTGar(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmTGar"));
    setWindowTitle(QStringLiteral("Termos de Garantia"));
    auto* principal = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    // Control names count from 0 but the visible labels from 1: i = 0 gives txtTermo_0 beside
    // "Termo 1".
    for (int i = 0; i < 10; ++i) {
        const QByteArray rotulo = "lblTermo_" + QByteArray::number(i);
        const QByteArray caixa = "txtTermo_" + QByteArray::number(i);
        g->addWidget(ui::rotulo(rotulo.constData(), QStringLiteral("Termo %1").arg(i + 1), this), i, 0);
        txtTermo[i] = ui::caixa(caixa.constData(), this, 200);
        txtTermo[i]->setMinimumWidth(520);
        g->addWidget(txtTermo[i], i, 1);
    }
    principal->addLayout(g);
    auto* botoes = new QHBoxLayout;
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    botoes->addStretch();
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnSair);
    principal->addLayout(botoes);
    for (QLineEdit* t : txtTermo) {
        ui::aoFocar(t, [t] { gfSelecionarTexto(t); });
        ui::aoDigitar(t, [this](int& c) { gfAcionarBotao(btnGravar, c); });
    }
    connect(btnGravar, &QPushButton::clicked, this, [this] {
        ui::CursorOcupado ocupado;
        if (ui::dialogos().mensagem(QStringLiteral("Confirma a gravação ?"), ui::Botoes::SimNao, ui::Icone::Pergunta,
                                    gsUsuario)
            != ui::Resposta::Sim)
            return;
        msAlterar();
        txtTermo[0]->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmTGar::aoCarregar()
{
    gfCentralizarFormulario(this);
    msMontar();
}

void frmTGar::msMontar()
{
    const QStringList termos = contratos::lerTermosGarantia();
    // QStringList::value returns an empty string past the end, so a short list is fine: with seven
    // terms, boxes 7 to 9 are blanked.
    for (int i = 0; i < 10; ++i) txtTermo[i]->setText(termos.value(i));
}

int frmTGar::msAlterar()
{
    QStringList termos;
    // Blank boxes are appended too, which keeps the list at ten entries and each term at its own
    // position.
    for (QLineEdit* t : txtTermo) termos << t->text();
    return contratos::gravarTermosGarantia(termos, qint16(tag().toInt()));
}

/*
 * Builds the labels that the job windows put on screen. criarEtapas lays out the step lines and
 * returns them in an Etapas with the marks hidden, so a window shows a mark by position as its job
 * advances and calls esconder before running again.
 */
#include "nfe_gerenciador/telas/etapas_nfe.h"

#include "platform/ui/controles.h"
#include "platform/ui/cores.h"

#include <QGridLayout>
#include <QLabel>

namespace nfegerenciador::telas {

QLabel* painel(const char* nome, QWidget* pai)
{
    auto* l = ui::rotulo(nome, QString(), pai);
    l->setFrameShape(QFrame::StyledPanel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(90);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

void Etapas::esconder()
{
    for (QLabel* l : ok)
        l->setVisible(false);
    for (QLabel* l : erro)
        l->setVisible(false);
}

Etapas criarEtapas(QWidget* pai, QGridLayout* grade, const QStringList& textos, bool comErro)
{
    Etapas e;
    // Names count from 1 while lists and grid rows count from 0, so the third text gives lblEtapa3
    // and imgOK3 at index 2.
    for (int i = 0; i < textos.size(); ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        auto* linha = ui::rotulo(("lblEtapa" + n).constData(), textos[i], pai);
        auto* ok = ui::rotulo(("imgOK" + n).constData(), QStringLiteral("✔"), pai);
        ui::definirCorTexto(ok, QColor(0, 160, 0));
        grade->addWidget(ok, i, 0);
        e.ok << ok;
        if (comErro) {
            auto* erro = ui::rotulo(("imgErro" + n).constData(), QStringLiteral("✘"), pai);
            ui::definirCorTexto(erro, Qt::red);
            grade->addWidget(erro, i, 1);
            e.erro << erro;
        }
        // The text stays in column 2 even without error marks, so column 1 is then simply empty
        // and both layouts line up.
        grade->addWidget(linha, i, 2);
        e.linhas << linha;
    }
    grade->setColumnStretch(2, 1);
    e.esconder();
    return e;
}

QLabel* areaResposta(const char* nome, QWidget* pai)
{
    auto* l = painel(nome, pai);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setMinimumHeight(110);
    return l;
}

void definirResposta(QLabel* area, const QString& texto, bool vermelho)
{
    area->setText(texto);
    ui::definirCorTexto(area, vermelho ? QColor(Qt::red) : QColor(Qt::black));
}

} // namespace nfegerenciador::telas

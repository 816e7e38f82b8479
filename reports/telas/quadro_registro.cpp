#include "reports/telas/quadro_registro.h"

#include "platform/ui/combo.h"
#include "platform/ui/cores.h"
#include "platform/ui/teclado.h"

#include <QHBoxLayout>
#include <QRadioButton>

namespace filtros {

QuadroRegistro::QuadroRegistro(QWidget* poPai, const QString& psTitulo, const QString& psNome,
                               const QString& psRegistro, std::function<void(ui::Combo*)> pfEncher,
                               bool pbTabAoEscolher)
    : QGroupBox(psTitulo, poPai), tabAoEscolher_(pbTabAoEscolher)
{
    setObjectName(QStringLiteral("fra") + psNome);
    auto* l = new QHBoxLayout(this);
    opt[0] = new QRadioButton(QStringLiteral("Todos"), this);
    opt[1] = new QRadioButton(psRegistro, this);
    for (int i = 0; i < 2; ++i) {
        opt[i]->setObjectName(QStringLiteral("opt%1_%2").arg(psNome).arg(i));
        l->addWidget(opt[i]);
        connect(opt[i], &QRadioButton::clicked, this, [this, i] { escolher(i); });
    }
    cmb = new ui::Combo(this);
    cmb->setObjectName(QStringLiteral("cmb") + psNome);
    cmb->setMinimumWidth(260);
    l->addWidget(cmb, 1);
    connect(cmb, &ui::Combo::abrindoLista, this, [this, pfEncher] {
        ui::Combo::definirUltimaTecla(0);
        pfEncher(cmb);
    });
    connect(cmb, &ui::Combo::clique, this, &QuadroRegistro::cmb_Click);
    ui::selecionarAoFocar(cmb);
}

void QuadroRegistro::escolher(int piOpcao)
{
    opt[piOpcao]->setChecked(true);
    if (piOpcao == 0) {
        cmb->limpar();
        cmb->definirTexto(QString());
        cmb->definirIndice(-1);
        cmb->definirTag(0L);
        ui::definirCorFundo(cmb, ui::corFundo(this));
        cmb->setEnabled(false);
    } else {
        cmb->setEnabled(true);
        ui::definirCorFundo(cmb, ui::corFundoCampo());
        cmb->setFocus(Qt::OtherFocusReason);
    }
}

bool QuadroRegistro::porRegistro() const { return opt[1]->isChecked(); }

long QuadroRegistro::escolhido() const { return porRegistro() ? cmb->tag().toLong() : 0; }

void QuadroRegistro::cmb_Click()
{
    cmb->definirTag(0L);
    if (ui::Combo::navegandoComSetas() || cmb->indice() < 0) return;
    cmb->definirTag(cmb->dadoSelecionado());
    if (tabAoEscolher_) ui::enviarTab();
}

} // namespace filtros

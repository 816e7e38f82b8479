#include "platform/ui/grupos.h"

#include "platform/ui/tratadores.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>

namespace ui {

GrupoOpcoes::GrupoOpcoes(QObject* pai) : QObject(pai), grupo_(new QButtonGroup(this))
{
    grupo_->setExclusive(true);
    connect(grupo_, &QButtonGroup::idToggled, this, [this](int id, bool ligado) {
        if (ligado) executarTratador([this, id] { emit clique(id); });
    });
}

void GrupoOpcoes::adicionar(int indice, QRadioButton* opcao)
{
    if (!opcao) return;
    opcoes_.insert(indice, opcao);
    grupo_->addButton(opcao, indice);
}

int GrupoOpcoes::indiceMarcado() const { return grupo_->checkedId(); }

void GrupoOpcoes::marcar(int indice)
{
    if (QRadioButton* r = opcao(indice)) r->setChecked(true);
}

void GrupoOpcoes::desmarcar()
{
    grupo_->setExclusive(false);
    for (QRadioButton* r : opcoes_) r->setChecked(false);
    grupo_->setExclusive(true);
}

bool GrupoOpcoes::marcado(int indice) const
{
    const QRadioButton* r = opcao(indice);
    return r && r->isChecked();
}

GrupoMarcacao::GrupoMarcacao(QObject* pai) : QObject(pai) {}

void GrupoMarcacao::adicionar(int indice, QCheckBox* caixa)
{
    if (!caixa) return;
    caixas_.insert(indice, caixa);
    connect(caixa, &QCheckBox::toggled, this,
            [this, indice](bool) { executarTratador([this, indice] { emit clique(indice); }); });
}

bool GrupoMarcacao::marcado(int indice) const
{
    const QCheckBox* c = caixa(indice);
    return c && c->isChecked();
}

void GrupoMarcacao::definirMarcado(int indice, bool m)
{
    if (QCheckBox* c = caixa(indice)) c->setChecked(m);
}

QList<int> GrupoMarcacao::marcados() const
{
    QList<int> r;
    for (auto it = caixas_.cbegin(); it != caixas_.cend(); ++it)
        if (it.value()->isChecked()) r << it.key();
    return r;
}

} // namespace ui

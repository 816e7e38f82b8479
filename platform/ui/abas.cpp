#include "platform/ui/abas.h"

#include "platform/ui/tratadores.h"

namespace ui {

Abas::Abas(QWidget* pai) : QTabWidget(pai)
{
    connect(this, &QTabWidget::currentChanged, this, [this](int atual) {
        const int anterior = anterior_;
        anterior_ = atual;
        if (anterior != atual) executarTratador([this, anterior] { emit clique(anterior); });
    });
}

void Abas::definirAbaAtual(int aba)
{
    if (aba >= 0 && aba < count()) setCurrentIndex(aba);
}

void Abas::definirAbaVisivel(int aba, bool visivel)
{
    if (aba >= 0 && aba < count()) setTabVisible(aba, visivel);
}

void Abas::definirAbaHabilitada(int aba, bool habilitada)
{
    if (aba >= 0 && aba < count()) setTabEnabled(aba, habilitada);
}

} // namespace ui

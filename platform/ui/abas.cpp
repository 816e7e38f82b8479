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

void trazerAbasDoControle(QWidget* poControle)
{
    for (QWidget* w = poControle; w; w = w->parentWidget()) {
        QWidget* pilha = w->parentWidget();
        auto* abas = pilha ? qobject_cast<QTabWidget*>(pilha->parentWidget()) : nullptr;
        if (!abas) continue;
        const int aba = abas->indexOf(w);
        if (aba >= 0 && abas->isTabVisible(aba) && abas->isTabEnabled(aba)) abas->setCurrentIndex(aba);
    }
}

} // namespace ui

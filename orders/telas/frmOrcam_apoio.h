#pragma once
// Small helpers the draft window's files share.
#include "common/nulos.h"
#include "platform/ui/combo.h"

#include <QLineEdit>
#include <QString>

namespace previa_tela {

// The number typed in the box; 0 when it holds none.
inline double numeroDigitado(const QLineEdit* c)
{
    double v = 0;
    return gfLerNumeroBrasil(c->text().trimmed(), &v) ? v : 0;
}

inline long idDaLista(const ui::Combo* c) { return c->indice() >= 0 ? c->dadoSelecionado() : 0; }

// The list shows one item; the id the item stands for is the draft's, and its tag shows it.
inline void mostrarUnico(ui::Combo* c, const QString& texto, long id)
{
    c->limpar();
    if (id != 0) {
        c->adicionarItem(texto, id);
        c->definirIndice(0);
    } else {
        c->definirTexto(QString());
    }
}

} // namespace previa_tela

#pragma once
// What the transaction registers read from and put into their controls.
#include "common/nulos.h"
#include "platform/ui/combo.h"

#include <QString>
#include <optional>

namespace transacoes {

// Empties a combo's list, text and Tag.
inline void esvaziar(ui::Combo* c)
{
    c->limpar();
    c->setEditText(QString());
    c->definirTag(QString());
}

// The row chosen in a list combo, as its Tag holds it; an empty Tag is none.
inline std::optional<long> idDaTag(const ui::Combo* c)
{
    const QString t = c->tag().trimmed();
    if (t.isEmpty()) return std::nullopt;
    return t.toLong();
}

// A typed number in Brazilian notation; blank or no number gives 0.
inline double numeroDigitado(const QString& texto)
{
    double v = 0;
    return gfLerNumeroBrasil(texto.trimmed(), &v) ? v : 0;
}

} // namespace transacoes

#pragma once
// The NF-e settings, read from the per-user store that stands in for
// HKEY_CURRENT_USER\nfe and its sub-keys.
#include <QString>

// The one root every caller passes.
inline constexpr long HKEY_CURRENT_USER = long(0x80000001L);

// The stored text of the value (the part before an embedded NUL), or "" when the
// store, the key or the value is missing, unreadable or not text. Never writes or
// creates anything; value names are compared without letter case.
QString gfLerRegistro(long plRaiz, const QString& psChave, const QString& psNome);

#pragma once
// The system's trim: spaces at both ends go, tabs and line ends stay (what a user
// typed keeps them).
#include <QString>

namespace texto {

inline QString semEspacosNasPontas(const QString& s)
{
    qsizetype inicio = 0;
    qsizetype fim = s.size();
    while (inicio < fim && s[inicio] == u' ')
        ++inicio;
    while (fim > inicio && s[fim - 1] == u' ')
        --fim;
    return s.mid(inicio, fim - inicio);
}

} // namespace texto

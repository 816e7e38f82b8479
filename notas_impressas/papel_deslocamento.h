#pragma once
// The paper an operating unit's invoices print on, and the shift of a whole layout: every row of
// one unit and one invoice kind moved by the same twips down and across.
#include "common/gravacao.h"

#include <optional>

namespace notas {

struct PapelNota {
    bool tamanhoPadrao = true; // the printer's own paper
    long altura = 0;           // twips
    long largura = 0;
};

// The unit's paper columns; nullopt when the unit has no settings row.
std::optional<PapelNota> lerPapelNota(long plUnidade);
// Stores the paper: the printer's own with 0 by 0, or a user-defined size, refused unless both its
// height and width are above zero.
comum::Resultado gravarPapelNota(const PapelNota& p, long plUnidade, qint16 piPermissao);

// Adds plLinhas to Linha and plColunas to Coluna of every row of the unit and kind, omitted
// fields included, in one statement.
comum::Resultado deslocarLayoutNota(long plUnidade, long plTipo, long plLinhas, long plColunas, qint16 piPermissao);

inline const QString kUnidadeSemConfiguracao =
    QStringLiteral("A unidade operacional não possui configuração cadastrada.");

} // namespace notas

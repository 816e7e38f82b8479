#pragma once
// The print details of an invoice kind: the unit's print settings (shared by every kind), the font
// of the kind's layout rows and the unit's document model of the kind (ModeloNotaUnidadeOperacional).
#include "common/gravacao.h"

#include <QString>
#include <optional>

namespace notas {

struct DetalhesImpressao {
    // ConfiguracaoUnidadeOperacional; an empty box is Null.
    bool temConfiguracao = false;
    std::optional<long> saltoItem, saltoLancamento;
    QString formatacao;
    bool ladoLado = false;
    bool unificados = true; // Agrupamento "U"
    std::optional<long> espacamento, quantidadePorLinha, maximo;
    // The first layout row's font; empty without rows.
    QString fonte;
    bool temLayout = false;
    // The model row of the kind; modelo 0 without one.
    long modelo = 0;
    std::optional<long> maximoItens;
    bool notaEletronica = false;
};

DetalhesImpressao lerDetalhesImpressao(long plUnidade, long plTipo);

// In one transaction: the unit's settings, the font of every row of the kind (psFonte unset keeps
// the fonts the rows have), and the model row of the kind replaced by a new one. Only the
// installment grid of side-by-side separated installments keeps its three numbers; side by side
// off stores "S". A kind other than 1 to 3 is refused and nothing is written.
comum::Resultado gravarDetalhesImpressao(const DetalhesImpressao& d, const std::optional<QString>& psFonte,
                                         long plUnidade, long plTipo, qint16 piPermissao);

inline const QString kTipoNotaInvalido = QStringLiteral("Tipo de Nota Fiscal inválido para os detalhes de impressão.");

} // namespace notas

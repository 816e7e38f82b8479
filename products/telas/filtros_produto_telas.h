#pragma once
// The filter frames of the batch screens laid out once: the range of references, the
// origin and kind boxes and the two frames "Outras" with the register combos.
#include "products/telas/lote_telas.h"

class QBoxLayout;
class QCheckBox;
class QLineEdit;

namespace produtos::telas {

struct FiltrosProdutoTela {
    QLineEdit* txtReferenciaInicial = nullptr;
    QLineEdit* txtReferenciaFinal = nullptr;
    QCheckBox *chkNacional = nullptr, *chkImportado = nullptr, *chkMateriaPrima = nullptr, *chkRevenda = nullptr;
    FiltroCadastro grupo, unidade, marca, classificacao, custo;
    void limpar() const;
    ControlesFiltroLote controles() const;
};

// Adds the frames to the layout; the clear buttons carry the names each screen uses.
FiltrosProdutoTela montarFiltrosProduto(QBoxLayout* poLayout, QWidget* poPai);

} // namespace produtos::telas

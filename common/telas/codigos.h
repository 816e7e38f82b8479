#pragma once
// Lookups by a typed code (or CPF/CNPJ, or bar code) into the neighbouring combo or
// label. Found: the record's id and name go to the destination and the focus moves
// there; not found: the destination is emptied, the status bar tells why and the focus
// goes back to the code box. psClasses ("1,4,6") filters the party's roles when its
// leading number is above 0.
#include <QString>

class QLabel;
class QWidget;
namespace ui {
class Combo;
}

bool gfLocalizarPessoaCodigo(const QString& psValor, QWidget* poCodigo, QWidget* poRotulo, ui::Combo* poDestino,
                             const QString& psClasses);
bool gfLocalizarPessoaCpfCnpj(const QString& psValor, QWidget* poCodigo, QWidget* poRotulo, ui::Combo* poDestino,
                              const QString& psClasses);
bool gfLocalizarClienteCodigo(const QString& psValor, QWidget* poCodigo, QWidget* poRotulo, ui::Combo* poDestino,
                              const QString& psClasses);
bool gfLocalizarPessoaCpfCnpjCombo(const QString& psValor, QWidget* poCodigo, QWidget* poRotulo, ui::Combo* poDestino,
                                   const QString& psClasses);
bool gfLocalizarClienteCodigoCombo(const QString& psValor, QWidget* poCodigo, QWidget* poRotulo, ui::Combo* poDestino,
                                   const QString& psClasses);
bool gfLocalizarProdutoCodigo(const QString& psValor, QWidget* poCodigo, QWidget* poRotulo, ui::Combo* poDestino,
                              int piComposicao, bool pbSomenteSaida);
bool gfLocalizarProdutoCodigoCombo(const QString& psValor, QWidget* poCodigo, QWidget* poRotulo, ui::Combo* poDestino,
                                   int piComposicao, bool pbSomenteSaida);
bool gfLocalizarServicoCodigo(const QString& psValor, QWidget* poCodigo, QWidget* poRotulo, ui::Combo* poDestino);
// The focus stays where it is; found: the label turns blue.
bool gfLocalizarProdutoCodigoBarra(const QString& psValor, QWidget* poCodigo, QWidget* poRotulo, QLabel* poDestino);

#pragma once
// The invoice layout as its editor sees it: the rows of CoordenadaNota of one operating unit and
// one invoice kind, each joined to its field name, and the change of one row's print settings.
#include "common/gravacao.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace notas {

// Invoice kinds (TipoNotaID) of the layout rows.
inline constexpr long kLayoutProdutos = 1;
inline constexpr long kLayoutServicos = 2;
inline constexpr long kLayoutUnificada = 3;

inline const QString kTextoNotaProdutos = QStringLiteral("Produtos");
inline const QString kTextoNotaServicos = QStringLiteral("Serviços");
inline const QString kTextoNotaUnificada = QStringLiteral("Unificada (Produtos + Serviços)");

// Installment due date and number: with side-by-side unified installments they print nothing.
inline constexpr long kCampoVencimentoDuplicata = 57;
inline constexpr long kCampoNumeroDuplicata = 74;

// The kinds a company edits, in the editor's order: unified invoices give only the unified kind;
// otherwise the activities (digits 1 industry, 2 trade, 3 services, 4 counter sale) give products
// and services when they hold services and another one, else services or products alone.
QStringList tiposNotaDaEmpresa(bool pbNotaUnificada, const QString& psAtividades);
// The kind of a kind text: the unified text 3, "Produtos" 1, any other 2.
long tipoNotaDoTexto(const QString& psTexto);
// A kind a layout row may have.
bool tipoNotaValido(long plTipo);

struct CampoLayout {
    long campo = 0;
    QString nome;
    long ordem = 0;
    long linha = 0;
    long coluna = 0;
    long tamanhoFonte = 0;
    bool negrito = false;
    bool imprimir = true;
};

// The unit's rows of the kind in Ordem order; fields 57 and 74 left out when the unit prints its
// installments side by side and unified.
std::vector<CampoLayout> lerLayoutNota(long plUnidade, long plTipo);
// One row; nullopt when the unit has no row of that field and kind.
std::optional<CampoLayout> lerCampoLayout(long plCampo, long plUnidade, long plTipo);

inline const QString kTamanhoFonteNaoPositivo = QStringLiteral("Tamanho da Fonte deve ser maior do que zero.");

// Writes bold, print flag, size, line, column and order into the row of the field, unit and kind;
// a font size of zero or less is refused.
comum::Resultado alterarCampoLayout(const CampoLayout& c, long plUnidade, long plTipo, qint16 piPermissao);

} // namespace notas

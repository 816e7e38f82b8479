#pragma once
// The print of a run of invoices on the pre-printed form as a plan: one page per invoice, each a
// list of texts with their font and their position in twips from the top left of the printable
// area, in the order the coordinate printer must receive them. The screens hand the plan to the
// printer; tests read it, or the printer's recording, directly.
#include "common/gravacao.h"
#include "notas_impressas/dados_nota.h"

#include <QDate>
#include <QString>
#include <vector>

namespace notas {

// One call on the printer: the font (a blank name keeps the printer's), the position, and the
// text. A placement that prints nothing still sets the font for the fields after it.
struct TextoNota {
    QString nomeFonte;
    bool mudarFonte = true; // false: size and bold only (fields 82 and 94)
    double tamanhoFonte = 0;
    bool negrito = false;
    double x = 0, y = 0;
    bool manterLinha = false; // y is the printer's, one line below the previous text
    bool imprime = true;
    QString texto;
};

struct PaginaNota {
    long transacaoID = 0;
    QString numero;
    bool papelPersonalizado = false; // paper code 256 with the unit's height and width
    double altura = 0, largura = 0;  // twips
    std::vector<TextoNota> textos;
};

// One invoice of the run: the transaction and the number it prints with.
struct NotaDaExecucao {
    long transacaoID = 0;
    QString numero; // formatted
};

// What the issue screen hands over besides the invoices.
struct DadosTelaNota {
    QDate dataSaida;   // invalid: none typed
    QString horaSaida; // "hh:mm", empty: none typed
};

struct PlanoImpressaoNota {
    comum::Resultado resultado;
    std::vector<PaginaNota> paginas;
};

// The pages of the run for the current unit. Refused before any page when the unit's paper is
// user-defined and has no height or width.
PlanoImpressaoNota montarPlanoImpressao(const std::vector<NotaDaExecucao>& pvNotas, const DadosTelaNota& pTela);

// The texts of one invoice on its layout rows (exposed for the tests of single fields).
std::vector<TextoNota> textosDaNota(const DadosNota& pDados, const std::vector<CoordenadaNota>& pvLayout,
                                    const ConfiguracaoNotaUnidade& pConfiguracao, const DadosTelaNota& pTela);

inline const QString ksPapelNotaNaoConfigurado =
    QStringLiteral("O tamanho do papel da Nota Fiscal desta Unidade Operacional não está configurado.");

} // namespace notas

#pragma once
// Month closing of the current operating unit and the reversal of its last closed month.
//
// Closing a month writes one snapshot row per chart-of-accounts entry (SaldoPlanoConta), bank
// account (SaldoContaMovimento), cash box (SaldoContaCaixa) and product (SaldoProduto), one per
// supplier-product pair that holds or moved goods (SaldoProdutoTerceiro; a missing pair holds
// nothing), stamps what the closing routines counted and moves
// ConfiguracaoUnidadeOperacional.UltimoMesFechado. A run of months is one transaction:
// any failed write undoes the whole run. The run starts from the last closed month the screen
// showed; when another workstation has moved it meanwhile the run is refused and nothing is
// written. The month in course is never closed: its movements are not over.
#include "common/gravacao.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace tesouraria {

struct EstadoFechamento {
    QDate ultimoMesFechado; // first day; invalid when the unit never closed a month
    QDate primeiroMes;      // the first month to close
    QDate mesFinalProposto;
};

// The unit's state; none without its ConfiguracaoUnidadeOperacional row. A unit that never
// closed starts with the month before the working month.
std::optional<EstadoFechamento> gfLerEstadoFechamento();

// "Fevereiro de 2015"
QString gfTextoMesAno(const QDate& pdtMes);
// "02/2015 (Fevereiro de 2015)"; empty for an invalid month.
QString gfTextoUltimoMesFechado(const QDate& pdtMes);

inline const QString ksMesFinalVazio = QStringLiteral("Mês final deve ser preenchido.");
inline const QString ksMesFinalAntes = QStringLiteral("Mês final deve ser maior do que mes inicial.");
inline const QString ksMesFinalFuturo = QStringLiteral("Mês final é superior a data do sistema.");
inline const QString ksMesCorrente = QStringLiteral("O mês corrente não pode ser fechado.");
inline const QString ksFechamentoOutraEstacao =
    QStringLiteral("O último mês fechado desta unidade foi alterado em outra estação. Nada foi gravado; "
                   "confira a situação e tente novamente.");
inline const QString ksFechamentoCancelado = QStringLiteral("Fechamento cancelado. Nada foi gravado.");
inline const QString ksReversaoCancelada = QStringLiteral("Reversão cancelada. Nada foi gravado.");
inline const QString ksNadaAReverter = QStringLiteral("Não há mês fechado a reverter nesta unidade.");
// The closing's second question: a closing is undone only by the reversal, newest month first.
inline const QString ksFechamentoSoPelaReversao =
    QStringLiteral("O Fechamento do Mês só pode ser desfeito pela Reversão de Fechamentos, um mês de cada vez, "
                   "do último mês fechado para o primeiro.\rDeseja mesmo efetuá-lo ?");

// The final month as typed ("mm/yyyy", "__/____" when empty) against the state and the
// working date: its first day on success.
std::optional<QDate> gfConsistirMesFinal(const EstadoFechamento& e, const QString& psMesFinal, QString& psErro);

// Status text, rows done and rows of the step; false cancels the run (all is undone).
using ProgressoFechamento = std::function<bool(const QString& psTexto, int piFeito, int piTotal)>;

// Closes every month from e.primeiroMes to pdtMesFinal (its first day); a final month before
// e.primeiroMes is refused with ksMesFinalAntes.
comum::Resultado gfFecharMeses(const EstadoFechamento& e, const QDate& pdtMesFinal, qint16 piPermissao,
                               const ProgressoFechamento& pfProgresso = {});

// Reverses the unit's last closed month, which the screen showed as pdtMes.
comum::Resultado gfReverterFechamento(const QDate& pdtMes, qint16 piPermissao,
                                      const ProgressoFechamento& pfProgresso = {});

} // namespace tesouraria

#pragma once
// The installment preview of a contract (PreviaContratoParcela): the two generation rules,
// the proportional first month of an object and the edit of one installment.
#include "common/gravacao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace contratos {

// The next due date: "Corrido" 30 days later; "Fixo" one calendar month later, a day the
// month lacks becoming its last day and the next dates keeping the reduced day.
QDate proximoVencimento(const QDate& pdtVencimento, bool pbCorrido);

struct ParcelaPrevista {
    QDate vencimento;
    double valor = 0;
};
// A total split into equal installments, the last taking the rounding rest; none for a
// total or a count of 0.
QList<ParcelaPrevista> dividirTotal(double pdTotal, int piQuantidade, const QDate& pdtPrimeira, bool pbCorrido);
// The monthly value each month, the first one plus the proportional value.
QList<ParcelaPrevista> parcelasMensais(double pdMensal, double pdProporcional, int piQuantidade,
                                       const QDate& pdtPrimeira, bool pbCorrido);

// The share of the first month an object installed on pdtInstalacao is billed for: the
// value / 30 per day from the installation to one month and a day after the start of
// validity, at most 30 days; whole units (below a half: 0) when pbArredondar.
double mfCalculaValorProporcional(double pdValor, const QDate& pdtInicioVigencia, const QDate& pdtInstalacao,
                                  bool pbArredondar);

// Sums of the contract's objects.
double mfPegarContratoValorMensal(long plContratoId);
double mfPegarValorProporcionalTotal(long plContratoId);

// Replace the contract's preview (inside the caller's transaction): 0 when every write ran.
int mfGerarParcelasContrato(const QDate& pdtPrimeira, int piQuantidade, long plContratoId, double pdTotal,
                            bool pbCorrido, qint16 piPermissao);
int mfGerarParcelasContratoMensal(const QDate& pdtPrimeira, int piQuantidade, long plContratoId, double pdMensal,
                                  double pdProporcional, bool pbCorrido, qint16 piPermissao);
int mfInserirParcelaContrato(long plContratoId, const QDate& pdtVencimento, double pdValor, qint16 piPermissao);

struct ParcelaContrato {
    long id = 0;
    int numero = 0; // the position by due date
    QDate vencimento;
    double valor = 0;
    QString banco, agencia, cheque;
};
// The contract's installments by due date.
QList<ParcelaContrato> listarParcelasContrato(long plContratoId);
double somarParcelasContrato(long plContratoId);
// The installment with that key (numero left 0).
std::optional<ParcelaContrato> lerParcelaContrato(long plParcelaId);

inline const QString kVencimentoRepetido = QStringLiteral("Data/Vencimento já existe neste contrato.");
// Another installment of the same contract due that day.
bool vencimentoRepetido(long plContratoId, long plParcelaId, const QDate& pdtVencimento);
// The installment dialog's save: due date, value and cheque of one installment; refused
// with kVencimentoRepetido (field txtDataVencimento) when the contract already has that day,
// and a value below zero, in one transaction.
comum::Resultado alterarParcelaContrato(long plContratoId, const ParcelaContrato& p, qint16 piPermissao);

} // namespace contratos

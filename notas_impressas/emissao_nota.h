#pragma once
// The issue of invoices on pre-printed forms: the transactions waiting for an invoice, the number
// groups with their next number, the plan of a run's numbers, and the recording of the printed
// invoices with their titles linked, in one transaction.
#include "common/gravacao.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace notas {

// Transaction types 1, 4, 5 and 6 share one sequence (group 1); every other type has its own.
int grupoNumeracao(int piTipoTransacao);
// The transaction's TipoTransacaoID, 0 when missing.
int mfConsultarTipoTransacao(long plTransacaoID);

// The highest printed-invoice number of the group in the current unit plus 1, compared as numbers
// (NF-e, model 55, are outside); 0 when the group has none. A recorded invoice counts by the number
// stored beside its text, so the unit's number format ("000,000" shows 49 as "000.049") never
// hides it.
long long proximoNumeroNota(int piTipoTransacao);
// The same in the unit's number pattern.
QString mfConsultarProximaNota(int piTipoTransacao);
// The number an invoice number's text stands for, in any of the unit's formats ("000.049" and
// "49" are 49); none when it holds no digit.
std::optional<long long> lerNumeroNota(const QString& psTexto);

// The kinds the issue screen offers, by the company's activities: {item data, caption}.
struct OpcaoTipoNota {
    int tipoNota = 0;
    QString descricao;
};
std::vector<OpcaoTipoNota> opcoesTipoNota();

struct LinhaTransacaoNota {
    long transacaoID = 0;
    int tipoTransacao = 0;
    QString texto; // the list's line: direction, date, client, condition, total
};

// The current unit's transactions without an invoice number, of the model and shown kind.
std::vector<LinhaTransacaoNota> msMontarListaTransacao(long plModeloNF, int piTipoNota);

// One invoice of a run with the number it prints and is recorded with.
struct NotaNumerada {
    long transacaoID = 0;
    int grupo = 0;
    long long numero = 0;
    QString numeroFormatado;
};

// The run's numbers, in list order: the typed number starts the group of the current row, each
// other group of the selection starts at its own next number, and every group counts on its own.
std::vector<NotaNumerada> planejarNumeros(const std::vector<long>& pvTransacoes, long long plNumeroInicial,
                                          int piTipoLinhaAtual);

// Refused before printing when one of the run's numbers is recorded already in its group, so no
// form is printed with a number the recording would refuse.
comum::Resultado verificarNumerosLivres(const std::vector<NotaNumerada>& pvNotas);

// Refused before printing when the group may not write, so no form is printed that cannot be recorded.
comum::Resultado verificarPermissaoRegistro(qint16 piPermissao);

// Records the printed invoices: one NotaFiscal row each with its number, the transaction's titles
// linked to it; all or nothing. Refused whole when another workstation took one of the numbers.
comum::Resultado msConfirmarNotas(const std::vector<NotaNumerada>& pvNotas, const QDate& pdDataSaida,
                                  const QString& psHoraSaida, qint16 piPermissao);

inline const QString ksNumeroMenor = QStringLiteral("O número da Nota Fiscal deve ser maior ou igual a ");
inline const QString ksNumeroJaRegistrado =
    QStringLiteral("A Nota Fiscal número %1 já está registrada nesta unidade. Nenhuma nota foi impressa.");
inline const QString ksNumeroTomado =
    QStringLiteral("A Nota Fiscal número %1 já foi registrada por outra estação. Nenhuma nota foi registrada.");

} // namespace notas

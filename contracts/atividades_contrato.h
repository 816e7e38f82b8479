#pragma once
// The activities of a work-group-0 contract (ContratoAtividade): each at a place, with a
// resource, on weekdays at a time, with a sale and a cost value; and the weekday code the
// activities and the contract groups share (the digits 1 Sunday to 7 Saturday, ascending).
#include "common/gravacao.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace contratos {

// Ticked boxes 1 (Sunday) to 7 (Saturday) at indices 0 to 6.
using DiasSemana = std::array<bool, 7>;
// Monday, Wednesday and Friday give 246; nothing ticked gives 0.
long mfPegarDiasDaSemana(const DiasSemana& pDias);
// Every digit 1 to 7 of the code ticks its box; other digits are skipped.
DiasSemana msMontaDiasSemana(long plCodigo);

struct AtividadeContrato {
    long id = 0; // 0: a new activity
    long contratoId = 0;
    long atividadeId = 0;
    long localId = 0;
    long professorId = 0;
    long diaAula = 0;
    QString horaInicial; // "hhmm", empty when not typed
    QString horaFinal;
    double valorVenda = 0;
    double valorCusto = 0;
};

inline const QString kDiasSemanaObrigatorio = QStringLiteral("Dias da semana deve ser selecionado.");
inline const QString kAtividadeComParticipantes =
    QStringLiteral("Atividade não pode ser excluído, pois existe participantes vinculado.");

// The weekday check when the configuration asks for weekdays (ObrigarDiaSemana).
comum::Resultado mfConsistirDiasSemana(const AtividadeContrato& a, bool pbObrigarDiaSemana);
// No participant of any contract refers to the activity.
bool mfVerificaIntegridadeAtividade(long plAtividadeId);

// Insert with a fresh key (a.id receives it) or update of the edited row.
comum::Resultado msGravarAtividade(AtividadeContrato& a, qint16 piPermissao);
// Refused while any contract's participant refers to the activity.
comum::Resultado msExcluirAtividade(const AtividadeContrato& a, qint16 piPermissao);
std::optional<AtividadeContrato> msCarregarAtividade(long plContratoAtividadeId);

// Participants of the contract in that activity.
int mfContarParticipantesAtividade(long plContratoId, long plAtividadeId);

// One row of the activities grid.
struct LinhaAtividade {
    long id = 0;
    QString descricao;
    QString horario; // "hh:mm às hh:mm", empty without a start time
    double valorVenda = 0;
    int participantes = 0;
};
QList<LinhaAtividade> listarAtividades(long plContratoId);

} // namespace contratos

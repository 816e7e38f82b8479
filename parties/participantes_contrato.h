#pragma once
// The participants of one activity of one contract (ContratoParticipante): the
// parties that attend it, each at most once per contract activity.
#include "common/gravacao.h"

#include <QList>
#include <QString>
#include <optional>

namespace pessoas {

struct ContratoAtividade {
    long contratoID = 0;
    QString cliente; // the contract client's name
    long atividadeID = 0;
    QString atividade; // the activity's description
};

// The contract's line of that activity, when the contract belongs to the unit.
std::optional<ContratoAtividade> lerContratoAtividade(long plContratoID, long plAtividadeID, long plUnidadeID);

struct Participante {
    long contratoParticipanteID = 0;
    long participanteID = 0;
    QString cpfCnpj;
    QString nome;
};
QList<Participante> lerParticipantes(long plContratoID, long plAtividadeID);
std::optional<Participante> lerParticipante(long plContratoParticipanteID);
bool participanteDuplicado(long plContratoID, long plAtividadeID, long plParticipanteID);

// Each in one transaction, through gfExecutarSQL with the permission and the
// success message; a failure rolls back and answers "Erro na gravação do registro.".
// The insert sets plID when it ran.
comum::Resultado inserirParticipante(long& plID, long plContratoID, long plAtividadeID, long plParticipanteID,
                                     qint16 piPermissao);
comum::Resultado excluirParticipante(long plContratoParticipanteID, qint16 piPermissao);

} // namespace pessoas

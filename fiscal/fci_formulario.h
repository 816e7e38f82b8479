#pragma once
// The FCI forms: one month of one operating unit with its transmission and verification
// data; their list, their saves and their deletion.
#include "common/gravacao.h"

#include <QDate>
#include <QList>
#include <QString>

namespace fiscal {

struct FormularioFCI {
    long id = 0;
    long unidade = 0;
    QDate dataInicial, dataFinal, dataGeracao;
    QString horaGeracao; // hhmmss
    QString protocolo;
    QDate dataRecepcao;
    QString horaRecepcao; // hh:mm:ss, empty when none
    QString hashCode, nomeArquivo;
    QDate dataVerificacao;
    QString horaVerificacao;
};

// The list: forms whose month lies in the period, of every unit, newest first.
QList<FormularioFCI> gfListarFormulariosFCI(const QDate& pdtInicio, const QDate& pdtFim);
// "dd/mm/yyyy às hh:mm:ss" of a date and six digits.
QString gfDataHoraFCI(const QDate& pdtData, const QString& psHora);

enum class LeituraFormularioFCI { Lido, Inexistente, OutraUnidade };
// Reads the form only when it belongs to plUnidade.
LeituraFormularioFCI gfLerFormularioFCI(long plID, long plUnidade, FormularioFCI& pFormulario);

// Another form (other than plExceto) with the same first and last day, of any unit.
bool mfVerificarPeriodoExistente(const QDate& pdtInicial, const QDate& pdtFinal, long plExceto);

// A new form of the unit; the id, the generation date and time come back in it.
comum::Resultado gfInserirFormularioFCI(FormularioFCI& pFormulario, qint16 piPermissao);
// Updates the form of this id and unit; unit, generation date and time stay.
comum::Resultado gfAlterarFormularioFCI(const FormularioFCI& pFormulario, qint16 piPermissao);
// Refused while the form has computation rows (the worksheet deletes them first).
comum::Resultado gfExcluirFormularioFCI(long plID, long plUnidade, qint16 piPermissao);

} // namespace fiscal

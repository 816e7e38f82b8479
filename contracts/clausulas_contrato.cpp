/*
 * Checks and saves the working hours, internal control number and clauses of a contract.
 * mfJornadaRecusada asks the unit's settings which hour boxes are required and tests those;
 * msAlterarClausulas does not run that test, so a caller that wants the hours enforced calls it
 * before saving. The save is one UPDATE inside a transaction that first refuses a contract with a
 * settled receivable.
 */
#include "contracts/clausulas_contrato.h"

#include "common/execucao.h"
#include "contracts/aprovacao_contrato.h"
#include "contracts/configuracao_contrato.h"

#include <QVariant>

namespace contratos {

namespace {

const QString ksHoraVazia = QStringLiteral("__:__");

} // namespace

bool gfJornadaIncompleta(const QString& psJornada)
{
    const QString j = psJornada.isEmpty() ? QStringLiteral("__:__ às __:__") : psJornada;
    // In the mask the first time takes positions 0 to 4 and the second 9 to 13, after " às ":
    // "08:00 às 18:00" gives "08:00" and "18:00". One blank time is enough.
    return j.left(5) == ksHoraVazia || j.mid(9, 5) == ksHoraVazia;
}

QString mfJornadaRecusada(const ClausulasContrato& c, long plUnidade)
{
    const std::pair<QString, const QString*> caixas[] = {{QStringLiteral("txtJornadaSegundaSexta"),
                                                          &c.jornadaSegundaSexta},
                                                         {QStringLiteral("txtJornadaSabado"), &c.jornadaSabado},
                                                         {QStringLiteral("txtJornadaDomingoFeriado"),
                                                          &c.jornadaDomingoFeriado}};
    for (const auto& [nome, texto] : caixas)
        if (mfVerificaObrigatoriedade(nome, plUnidade) && gfJornadaIncompleta(*texto)) return nome;
    return {};
}

comum::Resultado msAlterarClausulas(long plContratoId, const ClausulasContrato& c, qint16 piPermissao)
{
    // A blank memo is stored as ".".
    const QVariant clausulas = c.clausulas.trimmed().isEmpty() ? QVariant(QStringLiteral(".")) : QVariant(c.clausulas);
    // A blank control number is stored as NULL, unlike the blank memo above.
    const QString controle = c.controleInterno.trimmed();
    comum::Resultado r = comum::gravarEmTransacao([&] {
        if (comum::Resultado baixado = recusarContratoBaixado(plContratoId); !baixado) return baixado;
        return comum::resultadoSql(gfExecutarSQL(
            QStringLiteral("UPDATE Contrato SET JornadaSegundaSexta = ?, JornadaSabado = ?, JornadaDomingoFeriado = ?, "
                           "ControleInterno = ?, Clausulas = ? WHERE ContratoID = ?"),
            piPermissao, false,
            {c.jornadaSegundaSexta, c.jornadaSabado, c.jornadaDomingoFeriado,
             controle.isEmpty() ? QVariant() : QVariant(controle), clausulas, qlonglong(plContratoId)}));
    });
    if (r.ok) r.mensagem = QStringLiteral("Gravação efetuada com êxito.");
    return r;
}

} // namespace contratos

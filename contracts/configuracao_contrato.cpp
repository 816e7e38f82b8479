/*
 * Reads and writes the one settings row each operating unit has, whose key is the unit's own
 * number. lerConfiguracaoContrato turns the row into a struct, and mfVerificaObrigatoriedade looks
 * up one of its flags by control name for the forms. The writing is split in two:
 * gravarConfiguracaoGeral creates the row or updates its general columns, and
 * gravarConfiguracaoModelo only updates the remaining ones. The general part therefore has to be
 * saved first for a new unit.
 */
#include "contracts/configuracao_contrato.h"

#include "common/execucao.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"
#include "common/globais.h"

#include <QHash>

namespace contratos {

namespace {

// Flags are bound as the integers 1 and 0, not as a boolean type.
QVariant sinalizador(bool b) { return b ? 1 : 0; }

bool unidadeConfigurada(long plUnidade)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT ConfiguracaoContratoID FROM ConfiguracaoContrato WHERE ConfiguracaoContratoID = ?"),
        {qlonglong(plUnidade)});
    return !rs.eof();
}

} // namespace

std::optional<ConfiguracaoContrato> lerConfiguracaoContrato(long plUnidade)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT GrupoTrabalho, ObrigarHorario, ObrigarDiaSemana, ObrigarCaracteristicas, "
                       "ObrigarDataInstalacao, ObrigarNumeroNotaComodato, ObrigarSistema, Titulo, "
                       "ObrigarJornadaTrabalho, CalcularProporcao, ArredondarProporcao, ObrigarControleInterno "
                       "FROM ConfiguracaoContrato WHERE ConfiguracaoContratoID = ?"),
        {qlonglong(plUnidade)});
    // No row is kept apart from a row with every flag off: the caller gets nullopt, not a struct
    // of defaults.
    if (rs.eof()) return std::nullopt;
    ConfiguracaoContrato c;
    // Only 1 selects the objects group; whatever else the column holds, an empty value included,
    // falls back to the activities group.
    c.grupoTrabalho = rs["GrupoTrabalho"].toLongLong() == kGrupoObjetos ? kGrupoObjetos : kGrupoAtividades;
    c.obrigarHorario = rs["ObrigarHorario"].toBool();
    c.obrigarDiaSemana = rs["ObrigarDiaSemana"].toBool();
    c.obrigarCaracteristicas = rs["ObrigarCaracteristicas"].toBool();
    c.obrigarDataInstalacao = rs["ObrigarDataInstalacao"].toBool();
    c.obrigarNumeroNotaComodato = rs["ObrigarNumeroNotaComodato"].toBool();
    c.obrigarSistema = rs["ObrigarSistema"].toBool();
    c.titulo = rs["Titulo"].toString();
    c.obrigarJornadaTrabalho = rs["ObrigarJornadaTrabalho"].toBool();
    c.calcularProporcao = rs["CalcularProporcao"].toBool();
    c.arredondarProporcao = rs["ArredondarProporcao"].toBool();
    c.obrigarControleInterno = rs["ObrigarControleInterno"].toBool();
    return c;
}

bool mfVerificaObrigatoriedade(const QString& psNome, long plUnidade)
{
    // The row is read again on each call, so a change saved meanwhile counts at once. The cost is
    // one query per name: checking the three hour boxes can take three.
    const std::optional<ConfiguracaoContrato> c = lerConfiguracaoContrato(plUnidade);
    if (!c) return false;
    // The keys are compared exactly, upper and lower case included, so they must stay as the
    // callers spell them ("FraDiaSemana" but "fraHorario"). The three hour boxes share a single
    // flag: requiring one requires all.
    const QHash<QString, bool> flags = {
        {QStringLiteral("FraDiaSemana"), c->obrigarDiaSemana},
        {QStringLiteral("fraHorario"), c->obrigarHorario},
        {QStringLiteral("txtDataInstalacao"), c->obrigarDataInstalacao},
        {QStringLiteral("txtNotaFiscalComodato"), c->obrigarNumeroNotaComodato},
        {QStringLiteral("txtSistema"), c->obrigarSistema},
        {QStringLiteral("txtControleInterno"), c->obrigarControleInterno},
        {QStringLiteral("txtJornadaSegundaSexta"), c->obrigarJornadaTrabalho},
        {QStringLiteral("txtJornadaSabado"), c->obrigarJornadaTrabalho},
        {QStringLiteral("txtJornadaDomingoFeriado"), c->obrigarJornadaTrabalho},
        {QStringLiteral("txtValorPropocional"), c->calcularProporcao},
        {QStringLiteral("ArredondaValor"), c->arredondarProporcao},
        {QStringLiteral("ObrigarCaracteristicas"), c->obrigarCaracteristicas},
    };
    return flags.value(psNome, false);
}

comum::Resultado gravarConfiguracaoGeral(const ConfiguracaoContrato& c, long plUnidade, qint16 piPermissao)
{
    // The order here must match the column lists of both statements below, since the values are
    // bound by position. The unit is added by each branch: last for the WHERE of the UPDATE, first
    // for the key of the INSERT.
    const QVariantList flags{qlonglong(c.grupoTrabalho),           sinalizador(c.obrigarCaracteristicas),
                             sinalizador(c.obrigarDataInstalacao), sinalizador(c.obrigarNumeroNotaComodato),
                             sinalizador(c.obrigarSistema),        sinalizador(c.obrigarHorario),
                             sinalizador(c.obrigarDiaSemana)};
    // The row can still appear between this test and the INSERT, which is why the duplicate key is
    // handled further down.
    if (unidadeConfigurada(plUnidade)) {
        QVariantList p = flags;
        p << qlonglong(plUnidade);
        return comum::resultadoSql(
            gfExecutarSQL(QStringLiteral(
                              "UPDATE ConfiguracaoContrato SET GrupoTrabalho = ?, ObrigarCaracteristicas = ?, "
                              "ObrigarDataInstalacao = ?, ObrigarNumeroNotaComodato = ?, ObrigarSistema = ?, "
                              "ObrigarHorario = ?, ObrigarDiaSemana = ? WHERE ConfiguracaoContratoID = ?"),
                          piPermissao, true, p));
    }
    // The key is the unit itself: a fresh key cannot cure a duplicate, so it is tried once.
    QVariantList p{qlonglong(plUnidade)};
    // The INSERT names none of the "Contrato" columns; they hold what the table gives them until
    // gravarConfiguracaoModelo writes them.
    p << flags;
    const int r =
        gfExecutarSQL(QStringLiteral(
                          "INSERT INTO ConfiguracaoContrato (ConfiguracaoContratoID, GrupoTrabalho, "
                          "ObrigarCaracteristicas, ObrigarDataInstalacao, ObrigarNumeroNotaComodato, ObrigarSistema, "
                          "ObrigarHorario, ObrigarDiaSemana) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                      piPermissao, true, p);
    // A duplicate key means another session created the unit's row after the test above. It gets
    // its own message, apart from the general SQL failure, because the user's data must be
    // reloaded rather than saved again.
    if (r == kSqlChaveDuplicada) return comum::Resultado::falha(kConfiguracaoJaGravada);
    return comum::resultadoSql(r);
}

comum::Resultado gravarConfiguracaoModelo(const ConfiguracaoContrato& c, long plUnidade, qint16 piPermissao)
{
    // The title is stored without outer spaces, and as NULL when nothing is left of it.
    const QString titulo = c.titulo.trimmed();
    return comum::resultadoSql(gfExecutarSQL(
        QStringLiteral("UPDATE ConfiguracaoContrato SET ObrigarJornadaTrabalho = ?, ObrigarControleInterno = ?, "
                       "CalcularProporcao = ?, ArredondarProporcao = ?, Titulo = ? WHERE ConfiguracaoContratoID = ?"),
        piPermissao, true,
        {sinalizador(c.obrigarJornadaTrabalho), sinalizador(c.obrigarControleInterno), sinalizador(c.calcularProporcao),
         sinalizador(c.arredondarProporcao), titulo.isEmpty() ? QVariant() : QVariant(titulo), qlonglong(plUnidade)}));
}

} // namespace contratos

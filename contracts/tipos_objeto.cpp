/*
 * Reads, checks, writes and deletes rows of the TipoObjeto table through the shared connection. A
 * save goes through gravarTipoObjeto, which opens the transaction, looks for another row with the
 * same description and then hands over to one helper that picks UPDATE or INSERT by the id. Blank
 * characteristics and an id of 0 for the marker unit are written as null values and come back as
 * empty text and 0. mfConsistirCaracteristicas is not called by the save, so a caller that needs
 * that check runs it first.
 */
#include "contracts/tipos_objeto.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"

namespace contratos {

namespace {

// long is 32 or 64 bits wide depending on the platform; going through qlonglong gives the bound
// key one type on both.
QVariant chaveTipo(long v) { return qlonglong(v); }
QVariant textoTipo(const QString& t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed()); }
// Indexes are 0-based and column numbers 1-based with two digits: 0 gives Campo01, 11 gives
// Campo12.
QString colunaCampo(int i) { return QStringLiteral("Campo%1").arg(i + 1, 2, 10, QLatin1Char('0')); }

} // namespace

std::optional<TipoObjeto> lerTipoObjeto(long plId)
{
    // The LEFT JOIN keeps a type that has no marker unit; an inner join would make it look as if
    // it did not exist.
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT T.*, U.Descricao AS TextoUnidade FROM TipoObjeto T LEFT JOIN UnidadeMedida U ON "
                       "U.UnidadeMedidaID = T.UnidadeMedidaID WHERE T.TipoObjetoID = ?"),
        {chaveTipo(plId)});
    if (rs.eof()) return std::nullopt;
    TipoObjeto t;
    t.id = plId;
    t.descricao = rs["Descricao"].toString();
    for (int i = 0; i < 12; ++i) t.campos[size_t(i)] = rs[colunaCampo(i)].toString();
    // A null column converts to 0, the struct's value for no marker.
    t.unidadeMedidaId = long(rs["UnidadeMedidaID"].toLongLong());
    t.unidadeMedida = rs["TextoUnidade"].toString();
    return t;
}

// Only white space starts a new word, so "GUARDA-CHUVA azul" becomes "Guarda-chuva Azul". A
// leading digit uses up the start of its word: "2A VIA" becomes "2a Via".
QString nomeProprio(const QString& psTexto)
{
    QString r = psTexto.toLower();
    bool inicio = true;
    for (QChar& c : r) {
        if (c.isSpace()) {
            inicio = true;
        } else if (inicio) {
            c = c.toUpper();
            inicio = false;
        }
    }
    return r;
}

QString mfConsistirCaracteristicas(const std::array<QString, 12>& paCampos)
{
    if (paCampos[0].trimmed().isEmpty()) return kCaracteristicasObrigatorias;
    // Remembers that a blank was seen; a filled name after it is the error. "Cor", "", "Peso" is
    // out of sequence, while "Cor", "Peso" and ten blanks pass.
    bool vazio = false;
    for (const QString& c : paCampos) {
        if (c.trimmed().isEmpty())
            vazio = true;
        else if (vazio)
            return kCaracteristicasForaDeSequencia;
    }
    return {};
}

bool tipoObjetoRepetido(const TipoObjeto& t)
{
    // The description is trimmed just as the write trims it, so both work on the same text.
    // Excluding the type's own id lets it be saved again under its unchanged name.
    db::Recordset rs =
        goConexao->consultar(QStringLiteral(
                                 "SELECT TipoObjetoID FROM TipoObjeto WHERE Descricao = ? AND TipoObjetoID <> ?"),
                             {t.descricao.trimmed(), chaveTipo(t.id)});
    return !rs.eof();
}

namespace {

// Columns and values are built in step, 14 of each: the description, twelve names and the marker.
// Any column added here needs its value at the same position, since the parameters are bound by
// order.
int inserirOuAlterarTipo(TipoObjeto& t, long plUnidade, qint16 piPermissao)
{
    QVariantList valores{t.descricao.trimmed()};
    QStringList colunas{QStringLiteral("Descricao")};
    for (int i = 0; i < 12; ++i) {
        colunas << colunaCampo(i);
        valores << textoTipo(t.campos[size_t(i)]);
    }
    colunas << QStringLiteral("UnidadeMedidaID");
    valores << (t.unidadeMedidaId > 0 ? QVariant(qlonglong(t.unidadeMedidaId)) : QVariant());
    // An update leaves UnidadeOperacionalID alone; plUnidade is used only by the insert.
    if (t.id > 0) {
        valores << chaveTipo(t.id);
        // The separator supplies " = ?" after every column but the last, and the template supplies
        // that one.
        return gfExecutarSQL(QStringLiteral("UPDATE TipoObjeto SET %1 = ? WHERE TipoObjetoID = ?")
                                 .arg(colunas.join(QStringLiteral(" = ?, "))),
                             piPermissao, true, valores);
    }
    long novo = 0;
    const int r = gfInserirComNovoID(
        QStringLiteral("TipoObjeto"),
        [&](long chave) {
            // Built anew for each key it is called with, leaving valores untouched. The two keys
            // come first, matching the fixed columns ahead of %1.
            QVariantList v{chaveTipo(chave), chaveTipo(plUnidade)};
            v << valores;
            return gfExecutarSQL(QStringLiteral(
                                     "INSERT INTO TipoObjeto (TipoObjetoID, UnidadeOperacionalID, %1) VALUES (?, ?%2)")
                                     .arg(colunas.join(QStringLiteral(", ")),
                                          QStringLiteral(", ?").repeated(colunas.size())),
                                 piPermissao, true, v);
        },
        &novo);
    // The caller's object keeps id 0 after a failed insert, so a later attempt is still treated as
    // new.
    if (r == kSqlExecutado) t.id = novo;
    return r;
}

} // namespace

comum::Resultado gravarTipoObjeto(TipoObjeto& t, long plUnidade, qint16 piPermissao)
{
    // The name is judged under the write lock: two workstations saving one name cannot both pass.
    return comum::gravarEmTransacao([&] {
        if (tipoObjetoRepetido(t)) return comum::Resultado::falha(kTipoObjetoRepetido, QStringLiteral("cmbDescricao"));
        return comum::resultadoSql(inserirOuAlterarTipo(t, plUnidade, piPermissao));
    });
}

int excluirTipoObjeto(long plId, qint16 piPermissao)
{
    return gfExecutarSQL(QStringLiteral("DELETE FROM TipoObjeto WHERE TipoObjetoID = ?"), piPermissao, true,
                         {chaveTipo(plId)});
}

} // namespace contratos

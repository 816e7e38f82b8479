/*
 * Picks the engine for a connection from the text of tipoAcesso, compared exactly and with case,
 * and supplies the row walk for engines without their own. That walk runs consultar and shows its
 * Recordset through the Linha interface.
 */
#include "platform/db/conexao.h"

#include "platform/db/conexao_odbc.h"
#include "platform/db/conexao_sqlite.h"

namespace db {

std::unique_ptr<Conexao> Conexao::abrir(const ParametrosConexao& parametros)
{
    const QString& tipo = parametros.tipoAcesso;
    if (tipo == QLatin1String("ACCESS")) return std::make_unique<ConexaoSqlite>(parametros);
    if (tipo == QLatin1String("SQL-SERVER") || tipo == QLatin1String("SQL-SERVER-TC")
        || tipo == QLatin1String("SQL-SERVER 2005") || tipo == QLatin1String("ODBC") || tipo == QLatin1String("ORACLE"))
        return std::make_unique<ConexaoOdbc>(parametros);
    // An empty or unlisted type throws rather than falling back to some engine.
    throw ErroBD(TipoErro::Outro, QStringLiteral("Tipo de acesso ao banco de dados desconhecido: '%1'.").arg(tipo));
}

namespace {

class LinhaDoRecordset final : public Conexao::Linha {
public:
    explicit LinhaDoRecordset(const Recordset& rs) : rs_(rs) {}
    double numero(int coluna) const override { return rs_.campo(coluna).toDouble(); }
    QString texto(int coluna) const override { return rs_.campo(coluna).toString(); }
    QVariant valor(int coluna) const override { return rs_.campo(coluna).variant(); }
    int quantidadeColunas() const override { return rs_.quantidadeCampos(); }
    QString nomeColuna(int coluna) const override { return rs_.nomeCampo(coluna); }

private:
    // A reference, not a copy: the recordset must outlive this object, and moving it changes the
    // row read here.
    const Recordset& rs_;
};

} // namespace

void Conexao::percorrer(const QString& sql, const QVariantList& parametros,
                        const std::function<void(const Linha&)>& porLinha)
{
    Recordset rs = consultar(sql, parametros);
    // One linha serves the whole walk, so porLinha must not keep it. An empty result makes no
    // call.
    const LinhaDoRecordset linha(rs);
    for (; !rs.eof(); rs.moveNext()) porLinha(linha);
}

} // namespace db

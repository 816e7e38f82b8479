#include "common/log_sistema.h"

#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "platform/db/conexao.h"
#include "platform/db/erro.h"

namespace {

QVariant textoOuNulo(const QString& psTexto)
{
    const QString t = gfAparar(psTexto);
    return t.isEmpty() ? QVariant() : QVariant(t);
}

} // namespace

int gfGravarLogSistema(const QString& psTelaSistema, const QString& psAcaoUsuario, const QDate& pdtDataLancamento,
                       long plIdLancamento, double pdValorLancamento, const QString& psObservacao)
{
    const QVariant dataLancamento = pdtDataLancamento.isValid() ? QVariant(pdtDataLancamento) : QVariant();
    return gfInserirComNovoID(QStringLiteral("LogSistema"), [&](long chave) {
        return gfExecutarSQL(
            QStringLiteral("INSERT INTO LogSistema (LogSistemaId, SistemaId, DataInclusao, DataLancamento, "
                           "TelaSistema, AcaoUsuario, UsuarioInclusao, UsuarioNome, IdLancamento, ValorLancamento, "
                           "Observacao) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            1, false,
            {qlonglong(chave), qlonglong(glSistemaID), gdtDataTrabalho, dataLancamento,
             textoOuNulo(psTelaSistema.left(255)), textoOuNulo(psAcaoUsuario.toUpper().left(50)),
             qlonglong(glUsuarioID), textoOuNulo(gsUsuario.left(150)), qlonglong(plIdLancamento),
             gfArredondar(pdValorLancamento, 2), textoOuNulo(psObservacao.toUpper().left(255))});
    });
}

namespace contas {

QList<LinhaLogSistema> lerLogSistema(const QDate& pdtInicio, const QDate& pdtFim)
{
    QList<LinhaLogSistema> linhas;
    // The end day is included whatever time a value carries.
    if (!goConexao)
        throw db::ErroBD(db::TipoErro::Outro, QStringLiteral("Conexão com o banco de dados não está aberta."));
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT * FROM LogSistema WHERE DataInclusao >= ? AND DataInclusao < ? "
                       "ORDER BY DataInclusao DESC, LogSistemaId DESC"),
        {pdtInicio, pdtFim.addDays(1)});
    for (; !rs.eof(); rs.moveNext()) {
        LinhaLogSistema l;
        l.logSistemaId = long(rs["LogSistemaId"].toLongLong());
        l.dataInclusao = rs["DataInclusao"].toDate();
        l.dataLancamento = rs["DataLancamento"].toDate();
        l.telaSistema = rs["TelaSistema"].toString();
        l.acaoUsuario = rs["AcaoUsuario"].toString();
        l.usuarioInclusao = long(rs["UsuarioInclusao"].toLongLong());
        l.usuarioNome = rs["UsuarioNome"].toString();
        l.idLancamento = long(rs["IdLancamento"].toLongLong());
        l.valorLancamento = gfTratarNuloNumero(rs["ValorLancamento"]);
        l.observacao = rs["Observacao"].toString();
        linhas.append(l);
    }
    return linhas;
}

} // namespace contas

#include "fiscal/fci_formulario.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "common/relogio.h"
#include "fiscal/fci_apuracao.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"

#include <QTime>

namespace fiscal {

namespace {

QVariant idFormularioFci(long v) { return QVariant::fromValue<qlonglong>(v); }
QVariant dataOuNulo(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }
QVariant textoOuNulo(const QString& t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed()); }

FormularioFCI lerLinhaFormularioFci(const db::Recordset& rs)
{
    FormularioFCI f;
    f.id = long(rs[QStringLiteral("FCIFormularioID")].toLongLong());
    f.unidade = long(rs[QStringLiteral("UnidadeOperacionalID")].toLongLong());
    f.dataInicial = rs[QStringLiteral("FCIDataInicial")].toDate();
    f.dataFinal = rs[QStringLiteral("FCIDataFinal")].toDate();
    f.dataGeracao = rs[QStringLiteral("FCIDataGeracao")].toDate();
    f.horaGeracao = rs[QStringLiteral("FCIHoraGeracao")].toString();
    f.protocolo = rs[QStringLiteral("FCIProtocolo")].toString();
    f.dataRecepcao = rs[QStringLiteral("FCIDataRecepcao")].toDate();
    f.horaRecepcao = rs[QStringLiteral("FCIHoraRecepcao")].toString();
    f.hashCode = rs[QStringLiteral("FCIHashCode")].toString();
    f.nomeArquivo = rs[QStringLiteral("FCINomeArquivo")].toString();
    f.dataVerificacao = rs[QStringLiteral("FCIDataVerif")].toDate();
    f.horaVerificacao = rs[QStringLiteral("FCIHoraVerif")].toString();
    return f;
}

} // namespace

QList<FormularioFCI> gfListarFormulariosFCI(const QDate& pdtInicio, const QDate& pdtFim)
{
    QList<FormularioFCI> r;
    db::Recordset rs =
        goConexao->consultar(QStringLiteral(
                                 "SELECT * FROM FCIFormulario WHERE FCIDataInicial >= ? AND FCIDataFinal <= ? ORDER BY "
                                 "FCIDataInicial DESC, FCIDataGeracao DESC, FCIHoraGeracao DESC"),
                             {pdtInicio, pdtFim});
    for (; !rs.eof(); rs.moveNext()) r << lerLinhaFormularioFci(rs);
    return r;
}

QString gfDataHoraFCI(const QDate& pdtData, const QString& psHora)
{
    const QString h = psHora.leftJustified(6, QLatin1Char('0'), true);
    return pdtData.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" às ") + h.mid(0, 2) + QLatin1Char(':')
           + h.mid(2, 2) + QLatin1Char(':') + h.mid(4, 2);
}

LeituraFormularioFCI gfLerFormularioFCI(long plID, long plUnidade, FormularioFCI& pFormulario)
{
    db::Recordset rs = goConexao->consultar(QStringLiteral("SELECT * FROM FCIFormulario WHERE FCIFormularioID = ?"),
                                            {idFormularioFci(plID)});
    if (rs.eof()) return LeituraFormularioFCI::Inexistente;
    const FormularioFCI f = lerLinhaFormularioFci(rs);
    if (f.unidade != plUnidade) return LeituraFormularioFCI::OutraUnidade;
    pFormulario = f;
    return LeituraFormularioFCI::Lido;
}

bool mfVerificarPeriodoExistente(const QDate& pdtInicial, const QDate& pdtFinal, long plExceto)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral(
                                 "SELECT COUNT(*) FROM FCIFormulario WHERE FCIDataInicial = ? AND FCIDataFinal = ? AND "
                                 "FCIFormularioID <> ?"),
                             {pdtInicial, pdtFinal, idFormularioFci(plExceto)});
    return !rs.eof() && rs.campo(0).toLongLong() > 0;
}

comum::Resultado gfInserirFormularioFCI(FormularioFCI& f, qint16 piPermissao)
{
    f.dataGeracao = gdtDataTrabalho;
    long chave = 0;
    const int r = gfInserirComNovoID(
        QStringLiteral("FCIFormulario"),
        [&](long id) {
            f.horaGeracao = gfAgora().time().toString(QStringLiteral("HHmmss"));
            return gfExecutarSQL(
                QStringLiteral(
                    "INSERT INTO FCIFormulario (UnidadeOperacionalID, FCIFormularioID, FCIDataInicial, "
                    "FCIDataFinal, FCIDataGeracao, FCIHoraGeracao, FCIProtocolo, FCIDataRecepcao, "
                    "FCIHoraRecepcao, FCIHashCode, FCINomeArquivo, FCIDataVerif, FCIHoraVerif) VALUES (?, ?, ?, "
                    "?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                piPermissao, true,
                {idFormularioFci(f.unidade), idFormularioFci(id), f.dataInicial, f.dataFinal, f.dataGeracao,
                 f.horaGeracao, textoOuNulo(f.protocolo), dataOuNulo(f.dataRecepcao), textoOuNulo(f.horaRecepcao),
                 textoOuNulo(f.hashCode), textoOuNulo(f.nomeArquivo), dataOuNulo(f.dataVerificacao),
                 textoOuNulo(f.horaVerificacao)});
        },
        &chave);
    if (r != kSqlExecutado) return comum::Resultado::falha(QString());
    f.id = chave;
    return comum::Resultado::sucesso();
}

comum::Resultado gfAlterarFormularioFCI(const FormularioFCI& f, qint16 piPermissao)
{
    return comum::resultadoSql(gfExecutarSQL(
        QStringLiteral(
            "UPDATE FCIFormulario SET FCIProtocolo = ?, FCIDataInicial = ?, FCIDataFinal = ?, "
            "FCIDataRecepcao = ?, FCIHoraRecepcao = ?, FCIHashCode = ?, FCINomeArquivo = ?, FCIDataVerif = ?, "
            "FCIHoraVerif = ? WHERE FCIFormularioID = ? AND UnidadeOperacionalID = ?"),
        piPermissao, true,
        {textoOuNulo(f.protocolo), f.dataInicial, f.dataFinal, dataOuNulo(f.dataRecepcao), textoOuNulo(f.horaRecepcao),
         textoOuNulo(f.hashCode), textoOuNulo(f.nomeArquivo), dataOuNulo(f.dataVerificacao),
         textoOuNulo(f.horaVerificacao), idFormularioFci(f.id), idFormularioFci(f.unidade)}));
}

comum::Resultado gfExcluirFormularioFCI(long plID, long plUnidade, qint16 piPermissao)
{
    if (mfFCIExiste(plID))
        return comum::Resultado::emCaixa(QStringLiteral("Este formulário possui produtos apurados e não pode ser "
                                                        "excluído. Exclua os produtos na ficha antes."),
                                         comum::Caixa::Erro);
    return comum::resultadoSql(
        gfExecutarSQL(QStringLiteral(
                          "DELETE FROM FCIFormulario WHERE FCIFormularioID = ? AND UnidadeOperacionalID = ?"),
                      piPermissao, true, {idFormularioFci(plID), idFormularioFci(plUnidade)}),
        comum::kErroExclusao);
}

} // namespace fiscal

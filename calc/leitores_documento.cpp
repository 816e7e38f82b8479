#include "calc/leitores_documento.h"

#include "calc/consultas.h"
#include "common/nulos.h"

namespace {

QVariant chave(long id)
{
    return qlonglong(id);
}

// PlanoContaID of a nature; a nature without one is told to the user.
long planoContaNatureza(long natureza)
{
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT PlanoContaID, Descricao FROM Natureza WHERE NaturezaID = ?"), {chave(natureza)});
    if (rs.eof())
        return 0;
    if (rs.campo(0).isNull()) {
        const QString descricao = rs.campo(1).toString();
        rs.fechar();
        calc::mostrarErro(QStringLiteral("A Natureza ") + descricao + QStringLiteral(" não possui um Plano de Contas associado."));
        return 0;
    }
    return long(rs.campo(0).toLongLong());
}

} // namespace

QString gfPegarDadosNotaFiscal(long plTransacaoId, QDate& pdtEmissao, QDate& pdtEntradaSaida, bool& pbCancelado,
                               long& plMotivoId)
{
    db::Recordset rs = calc::consultar(QStringLiteral("SELECT NumeroNota, DataEmissao, DataEntradaSaida, Cancelado, "
                                                      "MotivoID FROM NotaFiscal WHERE TransacaoID = ?"),
                                       {chave(plTransacaoId)});
    if (rs.eof())
        return {};
    pdtEmissao = rs.campo(1).toDate();
    pdtEntradaSaida = rs.campo(2).isNull() ? QDate() : rs.campo(2).toDate();
    pbCancelado = rs.campo(3).toBool();
    plMotivoId = gfTratarNuloInteiro(rs.campo(4));
    return rs.campo(0).toString();
}

long gfPegarNotaFiscalTransacao(long plTransacaoId)
{
    return long(calc::primeiroValor(QStringLiteral("SELECT NotaFiscalID FROM NotaFiscal WHERE TransacaoID = ?"),
                                    {chave(plTransacaoId)})
                    .toLongLong());
}

long gfPegarSituacaoNotaFiscal(long plTransacaoId, QString& psDescricao)
{
    db::Recordset rs = calc::consultar(QStringLiteral("SELECT nf.SituacaoID, s.Descricao FROM NotaFiscal nf "
                                                      "INNER JOIN Situacao s ON s.SituacaoID = nf.SituacaoID "
                                                      "WHERE nf.TransacaoID = ?"),
                                       {chave(plTransacaoId)});
    psDescricao.clear();
    if (rs.eof())
        return 0;
    psDescricao = rs.campo(1).toString();
    return long(rs.campo(0).toLongLong());
}

bool gfVerificarNotaFiscalTerceiro(long plTransacaoId)
{
    return calc::primeiroValor(QStringLiteral("SELECT NotaFiscalTerceiro FROM Transacao WHERE TransacaoID = ?"),
                               {chave(plTransacaoId)})
        .toBool();
}

long gfPegarPlanoContaTransacao(long plTransacaoId)
{
    db::Recordset rs = calc::consultar(QStringLiteral("SELECT NaturezaID FROM Transacao WHERE TransacaoID = ?"),
                                       {chave(plTransacaoId)});
    if (rs.eof())
        return 0;
    const long natureza = long(rs.campo(0).toLongLong());
    rs.fechar();
    return planoContaNatureza(natureza);
}

bool gfVerificarRomaneioTransacao(long plTransacaoId, long& plRomaneioId)
{
    const db::Valor v = calc::primeiroValor(
        QStringLiteral("SELECT TransacaoRomaneioId FROM TransacaoRomaneio WHERE TransacaoId = ?"), {chave(plTransacaoId)});
    plRomaneioId = long(v.toLongLong());
    return !v.isNull();
}

long gfPegarSituacaoRomaneio(long plRomaneioId)
{
    return long(calc::primeiroValor(
                    QStringLiteral("SELECT SituacaoID FROM TransacaoRomaneio WHERE TransacaoRomaneioId = ?"),
                    {chave(plRomaneioId)})
                    .toLongLong());
}

long gfPegarProximoLote()
{
    return long(calc::primeiroValor(QStringLiteral("SELECT MAX(Lote) FROM Producao WHERE UnidadeOperacionalID = ?"),
                                    {chave(calc::unidadeAtual())})
                    .toLongLong())
           + 1;
}

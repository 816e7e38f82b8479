#include "nfe_gerenciador/complementos_nfe.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/nfe/servico_nfe.h"

namespace nfegerenciador {

namespace {

long valor(const db::Recordset& rs, const char* coluna)
{
    const db::Valor v = rs.campo(QLatin1String(coluna));
    return v.isNull() ? kSemValor : long(v.toLongLong());
}

QVariant coluna(long v) { return v == kSemValor ? QVariant() : QVariant(qlonglong(v)); }

// 44 digits whose last is the key's check digit: the authority refuses a referenced key
// that fails it.
bool chaveValidaComplemento(const QString& c)
{
    if (c.size() != 44) return false;
    for (const QChar ch : c)
        if (!ch.isDigit()) return false;
    return nfeservice::digitoVerificadorChave(c.left(43)) == c.back().digitValue();
}

} // namespace

ComplementosNFe mfLerComplementos(long plTransacaoID)
{
    ComplementosNFe c;
    const QVariantList t{qlonglong(plTransacaoID)};
    db::Recordset rs = goConexao->consultar(
        QStringLiteral(
            "SELECT Transacao.NFeFinalidade, Transacao.NFePagamento, Transacao.TipoAtendimentoId, "
            "Transacao.NFeIndIEDest, SerieNF.Serie FROM Transacao LEFT JOIN SerieNF ON Transacao.SerieNFID = "
            "SerieNF.SerieNFID WHERE Transacao.TransacaoID = ?"),
        t);
    if (!rs.eof()) {
        c.finalidade = valor(rs, "NFeFinalidade");
        c.pagamento = valor(rs, "NFePagamento");
        c.atendimento = valor(rs, "TipoAtendimentoId");
        c.indIEDest = valor(rs, "NFeIndIEDest");
        c.serie = rs.campo(QStringLiteral("Serie")).toString();
    }
    if (c.atendimento <= 0) {
        db::Recordset cfg =
            goConexao->consultar(QStringLiteral("SELECT TipoAtendimentoId FROM Configuracao WHERE ClienteID = 7"));
        if (!cfg.eof() && !cfg.campo(0).isNull()) c.atendimento = long(cfg.campo(0).toLongLong());
    }
    db::Recordset nf = goConexao->consultar(
        QStringLiteral(
            "SELECT NotaFiscal.NumeroNota, NotaFiscal.SituacaoID, NotaFiscal.ChaveNFe, NotaFiscal.Protocolo, "
            "NotaFiscal.DataEntradaSaida, Situacao.Descricao FROM NotaFiscal LEFT JOIN Situacao ON "
            "NotaFiscal.SituacaoID = Situacao.SituacaoID WHERE NotaFiscal.TransacaoID = ? ORDER BY "
            "NotaFiscal.NotaFiscalID"),
        t);
    if (!nf.eof()) {
        c.temNota = true;
        c.numeroNota = nf.campo(0).toString().trimmed();
        c.situacaoId = long(nf.campo(1).toLongLong());
        c.chave = nf.campo(2).toString().trimmed();
        c.protocolo = nf.campo(3).toString().trimmed();
        c.dataSaida = nf.campo(4).toDate();
        c.situacao = c.situacaoId > 0 ? nf.campo(5).toString() : QString();
    }
    return c;
}

long mfPagamentoDaCondicao(long plCondicaoPagamentoID)
{
    if (plCondicaoPagamentoID <= 0) return kSemValor;
    db::Recordset rs =
        goConexao->consultar(QStringLiteral(
                                 "SELECT FormaPagtoNFe FROM CondicaoPagamento WHERE CondicaoPagamentoID = ?"),
                             {qlonglong(plCondicaoPagamentoID)});
    return rs.eof() || rs.campo(0).isNull() ? kSemValor : long(rs.campo(0).toLongLong());
}

comum::Resultado mfGravarComplementos(long plTransacaoID, long plFinalidade, long plPagamento, long plAtendimento,
                                      long plIndIEDest, int piTipoOperacao)
{
    if (plFinalidade == kSemValor)
        return comum::Resultado::falha(QStringLiteral("O campo \"Finalidade\" precisa ser escolhido na lista."),
                                       QStringLiteral("cmbFinalidade"));
    if (plFinalidade == 4 && piTipoOperacao != 4 && piTipoOperacao != 6)
        return comum::Resultado::falha(QStringLiteral("Transação com Finalidade de Devolução ou Remessa, deverá ser "
                                                      "realizada no modulo de Outras Saídas/Entrada"),
                                       QStringLiteral("cmbFinalidade"));
    if (plPagamento == kSemValor)
        return comum::Resultado::falha(QStringLiteral("O campo \"Pagamento\" precisa ser escolhido na lista."),
                                       QStringLiteral("cmbPagamento"));
    if (plIndIEDest == kSemValor)
        return comum::Resultado::falha(QStringLiteral("O campo \"Destinatário\" precisa ser escolhido na lista."),
                                       QStringLiteral("cboIndIEDest"));
    return comum::gravarEmTransacao([&] {
        goConexao->executar(QStringLiteral(
                                "UPDATE Transacao SET NFeFinalidade = ?, NFePagamento = ?, TipoAtendimentoId = "
                                "?, NFeIndIEDest = ? WHERE TransacaoID = ?"),
                            {coluna(plFinalidade), coluna(plPagamento), coluna(plAtendimento), coluna(plIndIEDest),
                             qlonglong(plTransacaoID)});
        return comum::Resultado::sucesso(QStringLiteral("Gravação efetuada com êxito."));
    });
}

QList<Referencia> mfListarReferencias(long plTransacaoID)
{
    QList<Referencia> lista;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral(
            "SELECT TransacaoReferenciadaId, TipoDocumento, NFeCodigoAcesso FROM TransacaoReferenciada WHERE "
            "TransacaoID = ? ORDER BY TransacaoReferenciadaId"),
        {qlonglong(plTransacaoID)});
    for (; !rs.eof(); rs.moveNext()) {
        const QString chave = rs.campo(2).toString().trimmed();
        lista.append({long(rs.campo(0).toLongLong()), long(rs.campo(1).toLongLong()), chave});
    }
    return lista;
}

comum::Resultado mfGravarReferencia(long plTransacaoID, Referencia& r)
{
    r.chave = r.chave.trimmed();
    if (!chaveValidaComplemento(r.chave))
        return comum::Resultado::falha(QStringLiteral("O código de acesso da NF-e esta invalido."),
                                       QStringLiteral("txtChaveAcesso"));
    long id = r.id;
    const comum::Resultado g = comum::gravarEmTransacao([&] {
        if (id > 0) {
            goConexao->executar(
                QStringLiteral(
                    "UPDATE TransacaoReferenciada SET NFeCodigoAcesso = ? WHERE TransacaoReferenciadaId = ?"),
                {r.chave, qlonglong(id)});
        } else {
            id = gfPegarProximoID(QStringLiteral("TransacaoReferenciada"));
            goConexao->executar(QStringLiteral(
                                    "INSERT INTO TransacaoReferenciada (TransacaoReferenciadaId, TransacaoID, "
                                    "TipoDocumento, NFeCodigoAcesso) VALUES (?, ?, 1, ?)"),
                                {qlonglong(id), qlonglong(plTransacaoID), r.chave});
        }
        return comum::Resultado::sucesso(QStringLiteral("Gravação efetuada com êxito."));
    });
    if (g.ok) r.id = id;
    return g;
}

comum::Resultado mfExcluirReferencia(long plReferenciaID)
{
    return comum::gravarEmTransacao(
        [&] {
            goConexao->executar(QStringLiteral("DELETE FROM TransacaoReferenciada WHERE TransacaoReferenciadaId = ?"),
                                {qlonglong(plReferenciaID)});
            return comum::Resultado::sucesso(QStringLiteral("Exclusão efetuada com êxito."));
        },
        comum::kErroExclusao);
}

} // namespace nfegerenciador

#include "contracts/aprovacao_contrato.h"

#include "common/avisos_adiados.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "contracts/contrato.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"
#include "common/globais.h"
#include "common/mes_fechado.h"
#include "common/nao_negativos.h"
#include "receivables/lancamento_titulo.h"
#include "receivables/titulos.h"

#include <QSet>

namespace contratos {

namespace {

QVariant chaveAprovacao(long v) { return qlonglong(v); }

// Due dates of the receivables that stay through a rebuild.
QSet<QDate> vencimentosMantidos(long plContratoId)
{
    QSet<QDate> datas;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT DataVencimento FROM Lancamento WHERE ContratoID = ? AND (TransacaoID IS NOT NULL OR "
                       "SituacaoID NOT IN (3, 5) OR EXISTS (SELECT 1 FROM LancamentoBaixas B WHERE B.LancamentoID = "
                       "Lancamento.LancamentoID))"),
        {chaveAprovacao(plContratoId)});
    for (; !rs.eof(); rs.moveNext()) datas.insert(rs["DataVencimento"].toDate());
    return datas;
}

comum::Resultado gravouTudo(bool pbGravou)
{
    return pbGravou ? comum::Resultado::sucesso() : comum::Resultado::falha(comum::kErroGravacao);
}

int mudarSituacao(long plContratoId, long plSituacao, qint16 piPermissao)
{
    return gfExecutarSQL(QStringLiteral("UPDATE Contrato SET SituacaoID = ? WHERE ContratoID = ?"), piPermissao, false,
                         {chaveAprovacao(plSituacao), chaveAprovacao(plContratoId)});
}

} // namespace

long mfPegarCondicaoPagamento(long plTipoLancamentoId)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral(
                                 "SELECT MIN(CondicaoPagamentoID) FROM CondicaoPagamento WHERE TipoLancamentoID = ?"),
                             {chaveAprovacao(plTipoLancamentoId)});
    return rs.eof() ? 0 : long(rs.campo(0).toLongLong());
}

long mfPegarServicoContrato(long plContratoId)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral(
                                 "SELECT MIN(ServicoID) FROM ContratoObjeto WHERE ContratoID = ? AND ServicoID > 0"),
                             {chaveAprovacao(plContratoId)});
    return rs.eof() ? 0 : long(rs.campo(0).toLongLong());
}

long mfPegarPlanoContaServico(long plServicoId, QString* psAviso)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT N.Descricao, N.PlanoContaID FROM Servico S INNER JOIN Natureza N ON N.NaturezaID = "
                       "S.NaturezaID WHERE S.ServicoID = ?"),
        {chaveAprovacao(plServicoId)});
    if (rs.eof()) return 0;
    const long plano = long(rs["PlanoContaID"].toLongLong());
    if (plano == 0 && psAviso)
        *psAviso = QStringLiteral("A Natureza ") + rs["Descricao"].toString()
                   + QStringLiteral(", não possui um Plano de Contas associado.");
    return plano;
}

QString numeroDocumentoContrato(const QDate& pdtVencimento, long plContratoId, long plLancamentoId)
{
    return pdtVencimento.toString(QStringLiteral("MM/yyyy")) + QLatin1Char('-') + QString::number(plContratoId)
           + QLatin1Char('/') + QString::number(plLancamentoId);
}

comum::Resultado recusarContratoBaixado(long plContratoId)
{
    if (!mfExisteParcelaBaixada(plContratoId)) return comum::Resultado::sucesso();
    return comum::Resultado::emCaixa(kContratoBaixado, comum::Caixa::Erro);
}

comum::Resultado recusarContratoComTitulos(long plContratoId)
{
    db::Recordset rs = goConexao->consultar(QStringLiteral("SELECT LancamentoID FROM Lancamento WHERE ContratoID = ?"),
                                            {chaveAprovacao(plContratoId)});
    if (rs.eof()) return comum::Resultado::sucesso();
    return comum::Resultado::emCaixa(kContratoComTitulos, comum::Caixa::Erro);
}

comum::Resultado recusarContratoFaturado(long plContratoId)
{
    if (!recusarContratoComTitulos(plContratoId))
        return comum::Resultado::emCaixa(kContratoFaturado, comum::Caixa::Erro);
    return comum::Resultado::sucesso();
}

int removerTitulosAbertos(long plContratoId, qint16 piPermissao)
{
    const QString abertos =
        QStringLiteral("FROM Lancamento WHERE ContratoID = ? AND TransacaoID IS NULL AND SituacaoID "
                       "IN (3, 5) AND NOT EXISTS (SELECT 1 FROM LancamentoBaixas B WHERE "
                       "B.LancamentoID = Lancamento.LancamentoID)");
    // The month's closing already counted a title issued in it: it stays, and so does the rebuild.
    db::Recordset rs =
        goConexao->consultar(QStringLiteral("SELECT MIN(DataEmissao) ") + abertos, {chaveAprovacao(plContratoId)});
    const QDate emissao = rs.eof() ? QDate() : rs.campo(0).toDate();
    rs.fechar();
    if (!comum::exigirMesAberto(emissao)) return kSqlErro;
    return gfExecutarSQL(QStringLiteral("DELETE ") + abertos, piPermissao, false, {chaveAprovacao(plContratoId)});
}

namespace {

int inserirTitulosDaPrevia(long plContratoId, const DadosAprovacao& d, qint16 piPermissao)
{
    int r = kSqlExecutado;
    const QSet<QDate> mantidos = vencimentosMantidos(plContratoId);
    const long servico = mfPegarServicoContrato(plContratoId);
    contas::TituloDocumento t;
    t.contratoId = plContratoId;
    t.condicaoPagamentoId = mfPegarCondicaoPagamento(d.tipoLancamentoId);
    t.centroCustoId = d.centroCustoId;
    t.tipoLancamentoId = d.tipoLancamentoId;
    QString semPlano;
    t.planoContaId = servico > 0 ? mfPegarPlanoContaServico(servico, &semPlano) : 0;
    // Shown once the approval's transaction is over; the titles go without an entry.
    if (!semPlano.isEmpty()) comum::mostrarAviso(semPlano, ui::Icone::Critico, gsUsuario);
    t.pessoaId = d.clienteId;
    t.descricao = d.nomeCliente + QStringLiteral(" - Contrato: ") + QString::number(plContratoId);
    t.emissao = d.dataContrato;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT DataVencimento, ValorParcela FROM PreviaContratoParcela WHERE PreviaContratoID = ? "
                       "ORDER BY DataVencimento, PreviaContratoParcelaID"),
        {chaveAprovacao(plContratoId)});
    for (; r == kSqlExecutado && !rs.eof(); rs.moveNext()) {
        t.vencimento = rs["DataVencimento"].toDate();
        if (mantidos.contains(t.vencimento)) continue;
        t.valor = rs["ValorParcela"].toDouble();
        if (gfArredondar(t.valor, 2) < 0) {
            comum::anotarRecusaNaGravacao(
                comum::Resultado::emCaixa(comum::textoCampoNegativo(QStringLiteral("Valor Parcela")),
                                          comum::Caixa::Erro));
            return kSqlErro;
        }
        const QDate vencimento = t.vencimento;
        t.numeroDocumento = [vencimento, plContratoId](long chave) {
            return numeroDocumentoContrato(vencimento, plContratoId, chave);
        };
        r = contas::inserirTituloDocumento(t, piPermissao);
    }
    return r;
}

} // namespace

int reconstruirTitulos(long plContratoId, const DadosAprovacao& d, qint16 piPermissao)
{
    const int r = removerTitulosAbertos(plContratoId, piPermissao);
    return r == kSqlExecutado ? inserirTitulosDaPrevia(plContratoId, d, piPermissao) : r;
}

comum::Resultado msAprovarContrato(long plContratoId, const DadosAprovacao& d, qint16 piPermissao)
{
    if (d.figura == 0) return comum::Resultado::emCaixa(kAprovadoSemValor, comum::Caixa::Erro);
    comum::Resultado r = comum::gravarEmTransacao([&] {
        if (comum::Resultado baixado = recusarContratoBaixado(plContratoId); !baixado) return baixado;
        return gravouTudo(removerTitulosAbertos(plContratoId, piPermissao) == kSqlExecutado
                          && mudarSituacao(plContratoId, kAprovado, piPermissao) == kSqlExecutado
                          && inserirTitulosDaPrevia(plContratoId, d, piPermissao) == kSqlExecutado);
    });
    if (r.ok) r.mensagem = kContratoAprovado;
    return r;
}

comum::Resultado msReprovarContrato(long plContratoId, qint16 piPermissao)
{
    comum::Resultado r = comum::gravarEmTransacao([&] {
        if (comum::Resultado baixado = recusarContratoBaixado(plContratoId); !baixado) return baixado;
        return gravouTudo(removerTitulosAbertos(plContratoId, piPermissao) == kSqlExecutado
                          && mudarSituacao(plContratoId, kReprovado, piPermissao) == kSqlExecutado);
    });
    if (r.ok) r.mensagem = kContratoReprovado;
    return r;
}

} // namespace contratos

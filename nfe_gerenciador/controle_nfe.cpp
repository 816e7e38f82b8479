#include "nfe_gerenciador/controle_nfe.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "common/gravacao.h"
#include "common/log_sistema.h"
#include "platform/arquivos/caminhos.h"
#include "platform/db/conexao.h"

#include <QFile>

namespace nfegerenciador {

namespace {

const QString kTela = QStringLiteral("Controle de NFe");

QVariant textoOuNulo(const QString& t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed()); }
QVariant dataOuNula(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

QString resumo(long transacao)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral(
                                 "SELECT NumeroNota, SituacaoID, ChaveNFe FROM NotaFiscal WHERE TransacaoID = ?"),
                             {qlonglong(transacao)});
    if (rs.eof()) return {};
    return QStringLiteral("NF-e %1 situação %2 chave %3")
        .arg(rs.campo(0).toString().trimmed(), rs.campo(1).toString(), rs.campo(2).toString().trimmed());
}

} // namespace

DadosControle mfLerControle(long plTransacaoID)
{
    DadosControle d;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT NotaFiscal.SituacaoID, Situacao.Descricao, NotaFiscal.ChaveNFe, NotaFiscal.ChaveSefaz, "
                       "NotaFiscal.RetornoSefaz, NotaFiscal.DataAutorizacao, NotaFiscal.DataCancelamento, "
                       "NotaFiscal.ProtocoloCancelamento FROM NotaFiscal LEFT JOIN Situacao ON NotaFiscal.SituacaoID = "
                       "Situacao.SituacaoID WHERE NotaFiscal.TransacaoID = ?"),
        {qlonglong(plTransacaoID)});
    if (rs.eof()) return d;
    d.existe = true;
    d.situacao = long(rs.campo(0).toLongLong());
    d.descricaoSituacao = d.situacao > 0 ? rs.campo(1).toString() : QString();
    d.chave = rs.campo(2).toString();
    d.protocolo = rs.campo(3).toString();
    d.retorno = rs.campo(4).toString();
    d.dataAutorizacao = rs.campo(5).toDate();
    d.dataCancelamento = rs.campo(6).toDate();
    d.protocoloCancelamento = rs.campo(7).toString();
    return d;
}

bool podeExcluirNota(long s) { return s != 18 && s != 19 && s != 21; }

CampoControle mfCampoControleExigido(long s, const DadosControle& d, bool dataValida)
{
    const auto numerico = [](const QString& t) {
        bool ok = false;
        t.trimmed().toDouble(&ok);
        return ok;
    };
    if (s == 19 && !dataValida) return CampoControle::DataAutorizacao;
    if (s >= 17 && s <= 25 && (d.chave.trimmed().isEmpty() || !numerico(d.chave))) return CampoControle::Chave;
    if ((s == 19 || s == 23 || s == 24) && (d.protocolo.trimmed().isEmpty() || !numerico(d.protocolo)))
        return CampoControle::Protocolo;
    if ((s == 19 || s == 20 || s == 21 || s == 23 || s == 24) && d.retorno.trimmed().isEmpty())
        return CampoControle::Retorno;
    return CampoControle::Nenhum;
}

bool msGravarControle(long plTransacaoID, const DadosControle& n, const QString& psChaveCarregada,
                      const QString& psNumero, qint16 piPermissao)
{
    const bool gravou = comum::gravarEmTransacaoRepassando([&] {
        const QString antes = resumo(plTransacaoID);
        const bool cancelada = n.dataCancelamento.isValid();
        if (gfExecutarSQL(QStringLiteral(
                              "UPDATE NotaFiscal SET ChaveNFe = ?, SituacaoID = ?, DataAutorizacao = ?, "
                              "RetornoSefaz = ?, ChaveSefaz = ?, DataCancelamento = ?, HoraCancelamento = NULL, "
                              "ProtocoloCancelamento = ? WHERE TransacaoID = ?"),
                          piPermissao, true,
                          {textoOuNulo(n.chave), n.situacao > 0 ? QVariant(qlonglong(n.situacao)) : QVariant(),
                           dataOuNula(n.dataAutorizacao), textoOuNulo(n.retorno.left(150)), textoOuNulo(n.protocolo),
                           dataOuNula(n.dataCancelamento),
                           cancelada ? textoOuNulo(n.protocoloCancelamento) : QVariant(), qlonglong(plTransacaoID)})
                != kSqlExecutado
            || gfGravarLogSistema(kTela, QStringLiteral("Alteração"), gdtDataTrabalho, plTransacaoID, 0,
                                  QStringLiteral("Antes: %1. Depois: %2").arg(antes, resumo(plTransacaoID)))
                   != kSqlExecutado)
            return false;
        return true;
    });
    if (!gravou) return false;
    if (n.situacao == 0) {
        const QString nfe = arquivos::juntarCaminho(arquivos::pastaPrograma(), QStringLiteral("nfe/arquivos"));
        QFile::remove(arquivos::juntarCaminho(nfe, QStringLiteral("NFe") + psChaveCarregada + QStringLiteral(".xml")));
        QFile::remove(
            arquivos::juntarCaminho(nfe, QStringLiteral("assinado"),
                                    QStringLiteral("NFe") + psChaveCarregada + QStringLiteral("-assinado.xml")));
        QFile::remove(arquivos::juntarCaminho(arquivos::pastaPrograma(), QStringLiteral("nfe/lotes"),
                                              QString::number(psNumero.trimmed().toLongLong()).rightJustified(12, u'0')
                                                  + QStringLiteral("-env-lot.xml")));
    }
    return true;
}

bool msExcluirNotaControle(long plTransacaoID, qint16 piPermissao)
{
    return comum::gravarEmTransacaoRepassando([&] {
        // The authority holds a transmitted, authorised or denied NF-e under this number:
        // judged under the write lock, as another workstation may have sent it meanwhile.
        db::Recordset rs =
            goConexao->consultar(QStringLiteral("SELECT SituacaoID FROM NotaFiscal WHERE TransacaoID = ?"),
                                 {qlonglong(plTransacaoID)});
        const long situacao = rs.eof() ? 0 : long(rs.campo(0).toLongLong());
        rs.fechar();
        if (!podeExcluirNota(situacao)) return false;
        const QString antes = resumo(plTransacaoID);
        return gfGravarLogSistema(kTela, QStringLiteral("Exclusão"), gdtDataTrabalho, plTransacaoID, 0, antes)
                   == kSqlExecutado
               && gfExecutarSQL(QStringLiteral("DELETE FROM NotaFiscal WHERE TransacaoID = ?"), piPermissao, true,
                                {qlonglong(plTransacaoID)})
                      == kSqlExecutado
               && gfExecutarSQL(QStringLiteral("UPDATE Transacao SET SerieNFID = NULL WHERE TransacaoID = ?"),
                                piPermissao, true, {qlonglong(plTransacaoID)})
                      == kSqlExecutado;
    });
}

} // namespace nfegerenciador

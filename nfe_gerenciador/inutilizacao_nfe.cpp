#include "nfe_gerenciador/inutilizacao_nfe.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "common/gravacao.h"
#include "common/log_sistema.h"
#include "common/relogio.h"
#include "nfe_gerenciador/cancelamento_nfe.h"
#include "nfe_gerenciador/justificativa_nfe.h"
#include "nfe_gerenciador/transmissao_nfe.h"
#include "platform/db/conexao.h"
#include "platform/nfe/servico/eventos.h"
#include "platform/nfe/servico/servico.h"
#include "platform/ui/servicos.h"

namespace nfegerenciador {

namespace {
const QString kTelaInutilizacaoNfe = QStringLiteral("Inutilizar Numeração de NFe");
}

QList<FaixaInutilizada> mfListarInutilizadas()
{
    QList<FaixaInutilizada> lista;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT NotaFiscalInutilizadaID, Ano, Serie, NumeroInicial, NumeroFinal, RetornoSefaz FROM "
                       "NotaFiscalInutilizada WHERE UnidadeOperacionalID = ? ORDER BY NumeroInicial DESC"),
        {qlonglong(ui::servicos().unidadeAtual())});
    for (; !rs.eof(); rs.moveNext()) {
        FaixaInutilizada f;
        f.id = long(rs.campo(0).toLongLong());
        f.ano = rs.campo(1).toString();
        f.serie = rs.campo(2).toString();
        f.numeroInicial = QString::number(rs.campo(3).toLongLong()).rightJustified(6, u'0');
        f.numeroFinal = QString::number(rs.campo(4).toLongLong()).rightJustified(6, u'0');
        f.retorno = u' ' + rs.campo(5).toString();
        lista << f;
    }
    return lista;
}

QString mfConsistirFaixa(const QString& psInicio, const QString& psFim)
{
    return psFim.trimmed().toLongLong() < psInicio.trimmed().toLongLong()
               ? QStringLiteral("Número final não pode ser menor que o inicial")
               : QString();
}

QString mfConsistirMotivoInutilizacao(const QString& psMotivo)
{
    if (!gfTamanhoEventoValido(psMotivo, 255)) return QStringLiteral("Motivo deve ter no minimo 15 caracteres");
    return sefaz::textoComCaractereRecusado(psMotivo);
}

QString formatarAno(const QString& psAno)
{
    const QString a = psAno.trimmed();
    return a.isEmpty() ? a : QString::number(a.toInt()).rightJustified(2, u'0');
}

ResultadoInutilizacao msInutilizar(sefaz::Servico& servico, const QString& psAno, const QString& psInicio,
                                   const QString& psFim, const QString& psMotivo, const QString& psSerie,
                                   qint16 piPermissao)
{
    ResultadoInutilizacao r;
    if (piPermissao == 0) {
        r.recusa = comum::Resultado::emCaixa(textoGravacaoNaoPermitida(), comum::Caixa::Aviso);
        return r;
    }
    const QString ano = formatarAno(psAno);
    r.status = servico.NfeInutilizacao(ano, psInicio.trimmed(), psFim.trimmed(), psMotivo.trimmed());
    r.enviado = true;
    if (r.status.left(3) != QLatin1String("102")) return r;
    const qlonglong inicio = psInicio.trimmed().toLongLong(), fim = psFim.trimmed().toLongLong();
    // The day of the voiding in the unit's zone: the month whose Sintegra file books it.
    const QDate dia = sefaz::momentoNoFuso(gfAgora(), mfHorarioCancelamento(gdtDataTrabalho).fuso).date();
    r.gravado = comum::gravarEmTransacaoRepassando([&] {
        const int gravou = gfInserirComNovoID(QStringLiteral("NotaFiscalInutilizada"), [&](long chave) {
            return gfExecutarSQL(
                QStringLiteral("INSERT INTO NotaFiscalInutilizada (NotaFiscalInutilizadaID, UnidadeOperacionalID, "
                               "Ano, Serie, NumeroInicial, NumeroFinal, Motivo, RetornoSefaz, DataInutilizacao) VALUES "
                               "(?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                piPermissao, true,
                {qlonglong(chave), qlonglong(ui::servicos().unidadeAtual()), (QStringLiteral("20") + ano).toLongLong(),
                 psSerie.trimmed(), inicio, fim, psMotivo.trimmed().left(255), r.status.left(255), dia});
        });
        return gravou == kSqlExecutado
               && gfGravarLogSistema(kTelaInutilizacaoNfe, QStringLiteral("Inutilização"), gdtDataTrabalho, 0, 0,
                                     QStringLiteral("Série %1, números %2 a %3 de 20%4: %5")
                                         .arg(psSerie.trimmed())
                                         .arg(inicio)
                                         .arg(fim)
                                         .arg(ano, r.status))
                      == kSqlExecutado;
    });
    return r;
}

} // namespace nfegerenciador

#include "nfe_gerenciador/transmissao_nfe.h"

#include "nfe_gerenciador/auditoria_nfe.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "nfe/geracao.h"
#include "platform/arquivos/caminhos.h"
#include "platform/nfe/servico/servico.h"

#include <QFileInfo>

namespace nfegerenciador {

namespace {

// RetornoSefaz holds at most 150 characters.
QString paraColuna(const QString& resposta) { return resposta.left(150); }

} // namespace

QString textoGravacaoNaoPermitida() { return QStringLiteral("Gravação de Registros não permitida para este Grupo de Usuários"); }

QString arquivoLote(const QString& numero)
{
    // The name the generation run's batch got.
    return nfeservice::caminhoLote(nfe::gfPastaLotesNFe(), long(numero.trimmed().toLongLong()));
}

QString reciboDaResposta(const QString& resposta)
{
    QString r;
    for (qsizetype i = 4; i < resposta.size(); ++i)
        if (resposta[i].isDigit())
            r += resposta[i];
    return r.trimmed().left(15);
}

ResultadoTransmissao msTransmitir(sefaz::Servico& servico, long plTransacaoID, const QString& psNumero,
                                  qint16 piPermissao)
{
    ResultadoTransmissao r;
    const QString lote = arquivoLote(psNumero);
    if (!QFileInfo::exists(lote)) {
        r.recusa = comum::Resultado::emCaixa(
            QStringLiteral("O arquivo de lote não foi encontrado, por favor gere o arquivo xml novamente."),
            comum::Caixa::Erro);
        return r;
    }
    // What the authority authorises must be recorded: a user who may not write sends nothing.
    if (piPermissao == 0) {
        r.recusa = comum::Resultado::emCaixa(textoGravacaoNaoPermitida(), comum::Caixa::Aviso);
        return r;
    }
    const QString a = servico.NFeAutorizacao(lote);
    r.etapas[0] = true;
    QString p;
    if (!a.contains(QLatin1String("sucesso"))) {
        r.vermelho = true;
        // The authority's reason stays with the row.
        gfExecutarSQL(QStringLiteral("UPDATE NotaFiscal SET RetornoSefaz = ?, SituacaoID = ? WHERE TransacaoID = ?"),
                      piPermissao, true,
                      {paraColuna(a), a.contains(QStringLiteral("Denegação")) ? 21 : 20, qlonglong(plTransacaoID)});
    } else {
        const QString recibo = reciboDaResposta(a);
        p = servico.NFeRetAutorizacao(recibo);
        r.etapas[1] = true;
        if (p.contains(QStringLiteral("Rejeição")) || p.contains(QStringLiteral("Denegação"))) {
            r.vermelho = true;
            // A document the authority refused in processing stays refused, with its reason.
            gfExecutarSQL(QStringLiteral("UPDATE NotaFiscal SET RetornoSefaz = ?, Protocolo = ?, SituacaoID = ? WHERE TransacaoID = ?"),
                          piPermissao, true,
                          {paraColuna(p), recibo, p.contains(QStringLiteral("Denegação")) ? 21 : 20, qlonglong(plTransacaoID)});
        } else {
            r.etapas[2] = r.etapas[3] = r.etapas[4] = true;
            const int resultado = gfExecutarSQL(
                QStringLiteral("UPDATE NotaFiscal SET RetornoSefaz = ?, Protocolo = ?, SituacaoID = 18 WHERE TransacaoID = ?"),
                piPermissao, true, {paraColuna(p), recibo, qlonglong(plTransacaoID)});
            r.consultaProcessamento = resultado == kSqlExecutado;
        }
    }
    r.resposta = QStringLiteral("Envio: ") + a + QLatin1Char('\n') + QStringLiteral("Processamento: ") + p;
    gfAuditarJobNFe(QStringLiteral("Transmitindo NFe ao Sefaz"), plTransacaoID, r.resposta);
    return r;
}

} // namespace nfegerenciador

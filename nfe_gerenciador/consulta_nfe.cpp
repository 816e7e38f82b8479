#include "nfe_gerenciador/consulta_nfe.h"

#include "nfe_gerenciador/auditoria_nfe.h"

#include "common/email.h"
#include "common/execucao.h"
#include "common/globais.h"
#include "common/opcoes.h"
#include "nfe_gerenciador/cancelamento_nfe.h"
#include "nfe_gerenciador/construtor_nfe.h"
#include "nfe_gerenciador/lista_nfe.h"
#include "nfe_gerenciador/transmissao_nfe.h"
#include "platform/arquivos/caminhos.h"
#include "platform/db/conexao.h"
#include "platform/nfe/servico/eventos.h"
#include "platform/nfe/servico/servico.h"
#include "platform/ui/servicos.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace nfegerenciador {

namespace {

// The reason the invoice row keeps, for a cancellation finished without the window.
long motivoGuardado(long transacao)
{
    db::Recordset rs = goConexao->consultar(QStringLiteral("SELECT MotivoID FROM NotaFiscal WHERE TransacaoID = ?"),
                                            {qlonglong(transacao)});
    return rs.eof() ? 0 : long(rs.campo(0).toLongLong());
}

// The cancellation protocol of the event file the component wrote: the answer's nProt
// (the event itself names the authorisation's).
QString protocoloCancelamentoGuardado(const QString& chave)
{
    QFile f(sefaz::arquivoProcEventoCancelamento(chave));
    if (!f.open(QIODevice::ReadOnly) || f.size() > 1 << 20) return {};
    const QString texto = QString::fromUtf8(f.readAll());
    const qsizetype ret = texto.indexOf(QLatin1String("<retEvento"));
    if (ret < 0) return {};
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("<nProt>\\s*(\\d{15})\\s*</nProt>")).match(texto, ret);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

namespace {

QString pastaProcNFe()
{
    return arquivos::juntarCaminho(arquivos::pastaPrograma(), QStringLiteral("nfe/arquivos/procNFe"));
}

// yyyymm of a date written dd/mm/yyyy or yyyy-mm-dd.
QString anoMes(const QString& data)
{
    const QString d = data.trimmed();
    if (d.size() >= 10 && d[2] == u'/') return d.mid(6, 4) + d.mid(3, 2);
    if (d.size() >= 10 && d[4] == u'-') return d.left(4) + d.mid(5, 2);
    return {};
}

// The authorisation protocol: the authority's 15 digits.
bool protocoloValido(const QString& protocolo)
{
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{15}$"));
    return digitos.match(protocolo).hasMatch();
}

// The answer's date, written dd/mm/yyyy or yyyy-mm-dd.
QDate dataDaResposta(const QString& texto)
{
    const QString d = texto.trimmed();
    const QDate br = QDate::fromString(d.left(10), QStringLiteral("dd/MM/yyyy"));
    return br.isValid() ? br : QDate::fromString(d.left(10), QStringLiteral("yyyy-MM-dd"));
}

struct ErroConsulta {
    QString metodo;
    QString linha;
};

} // namespace

bool chaveValida(const QString& chave)
{
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{44}$"));
    return digitos.match(chave).hasMatch();
}

QString localizarDocumento(const QString& chave, const QString& dataAutorizacao, const QString& dataEmissao)
{
    if (!chaveValida(chave)) return {};
    const QString nome = chave + QStringLiteral("-procNFe.xml");
    for (const QString& mes : {anoMes(dataAutorizacao), anoMes(dataEmissao)}) {
        if (mes.isEmpty()) continue;
        const QString c = arquivos::juntarCaminho(pastaProcNFe(), mes, nome);
        if (QFileInfo::exists(c)) return c;
    }
    const QString direto = arquivos::juntarCaminho(pastaProcNFe(), nome);
    return QFileInfo::exists(direto) ? direto : QString();
}

QString arquivoPdf(const QString& serie, const QString& numero)
{
    return arquivos::juntarCaminho(arquivos::pastaPrograma(), QStringLiteral("nfe/arquivos/PDF"),
                                   serie.trimmed() + u'-' + numeroSeisDigitos(numero) + QStringLiteral(".pdf"));
}

QString assuntoEmailNFe(const QString& serie, const QString& numero)
{
    return QStringLiteral("Nota Fiscal Eletrônica Série/Número [") + serie + u'/' + numeroSeisDigitos(numero)
           + QLatin1Char(']');
}

QString nomeEmitente() { return ui::servicos().nomeUnidadeAtual().mid(21, 150); }

bool mfEnviarEmailNFe(sefaz::Servico& servico, const DadosConsulta& dados, const QString& protocolo,
                      const QString& documento, const QString& pdf)
{
    try {
        const QString assunto = assuntoEmailNFe(dados.serie, dados.numero);
        const QString corpo =
            gfMontarCorpoEmailNFe(dados.serie, numeroSeisDigitos(dados.numero), dados.cliente.toUpper(), dados.cnpjCpf,
                                  dados.chave, protocolo, nomeEmitente());
        DadosEmail conta;
        gfPegarDadosEmailNFe(conta);
        db::Recordset rs =
            goConexao->consultar(QStringLiteral(
                                     "SELECT Pessoa.Email FROM Transacao INNER JOIN Pessoa ON Transacao.PessoaID = "
                                     "Pessoa.PessoaID WHERE Transacao.TransacaoID = ?"),
                                 {qlonglong(dados.transacaoId)});
        const QString cliente = rs.eof() ? QString() : rs.campo(QStringLiteral("Email")).toString().trimmed();
        if (conta.servidor.isEmpty() || conta.endereco.isEmpty() || conta.senha.isEmpty() || cliente.isEmpty())
            return false;
        const QString anexos = documento + u';' + pdf;
        if (gfLerRegistro(HKEY_CURRENT_USER, QStringLiteral("nfe\\eMail"), QStringLiteral("PadraoEnvio"))
            == QLatin1String("1"))
            return gfEnviarEmailNFe(conta.servidor, conta.porta, conta.autenticacao != 0, conta.ssl != 0, conta.usuario,
                                    conta.senha, conta.endereco, assunto, cliente, corpo, anexos);
        ui::servicos().definirCursorOcupado(true);
        const bool enviado = servico.EnviaEmail(cliente, assunto, corpo, anexos) == QLatin1String("OK");
        // The firm's copy only of a mail that reached the customer.
        if (enviado) servico.EnviaEmail(conta.endereco, assunto, corpo, anexos);
        ui::servicos().definirCursorOcupado(false);
        return enviado;
    } catch (const std::exception&) {
        ui::servicos().definirCursorOcupado(false);
        return false;
    }
}

ResultadoConsulta msConsultar(sefaz::Servico& servico, const DadosConsulta& dados, qint16 piPermissao)
{
    ResultadoConsulta r;
    const QString k = dados.chave.trimmed();
    if (!chaveValida(k)) {
        r.recusa =
            comum::Resultado::emCaixa(QStringLiteral("Chave de acesso da NFe esta invalida."), comum::Caixa::Erro);
        return r;
    }
    if (piPermissao == 0) {
        r.recusa = comum::Resultado::emCaixa(textoGravacaoNaoPermitida(), comum::Caixa::Aviso);
        return r;
    }
    ErroConsulta onde;
    QString q;
    try {
        onde.metodo = QStringLiteral("nfe.NfeConsulta");
        q = servico.NfeConsulta(k);
        r.resposta = QStringLiteral("Retorno: ") + q + u'\n';
        if (q.contains(QLatin1String("Autorizado o uso da NF-e"))) {
            onde.linha = QStringLiteral("103");
            int dI = 0, dT = 0, hI = 0, hT = 0, pI = 0, pT = 0;
            gfObterFormatoRetornoSefaz(dI, dT, hI, hT, pI, pT);
            const QString dataResposta = q.mid(dI - 1, dT);
            onde.linha = QStringLiteral("107");
            const QString documento = localizarDocumento(k, dataResposta, dados.dataEmissao);
            QString protocolo =
                documento.isEmpty() ? QString() : gfObterValorTagXML(documento, QStringLiteral("nProt")).trimmed();
            const QString dhRecbto =
                documento.isEmpty() ? QString() : gfObterValorTagXML(documento, QStringLiteral("dhRecbto")).trimmed();
            QDate data = QDate::fromString(dhRecbto.left(10), QStringLiteral("yyyy-MM-dd"));
            // Without the authorised document the answer itself names the protocol and the date,
            // where the state's answer puts them.
            if (!protocoloValido(protocolo) && pI > 0) protocolo = q.mid(pI - 1, pT).trimmed();
            if (!data.isValid()) data = dataDaResposta(dataResposta);
            if (!protocoloValido(protocolo) || !data.isValid()) {
                // Authorised at the authority, but without its protocol the row is no authorised
                // NF-e: it stays as it was, with the answer, for the next consultation.
                gfExecutarSQL(QStringLiteral("UPDATE NotaFiscal SET RetornoSefaz = ? WHERE TransacaoID = ?"),
                              piPermissao, true, {q.left(150), qlonglong(dados.transacaoId)});
                r.vermelho = true;
                r.resposta +=
                    QStringLiteral("O protocolo e a data da autorização não estão no arquivo da NFe autorizada (") + k
                    + QStringLiteral("-procNFe.xml) nem na resposta: a NFe não foi registrada como autorizada. "
                                     "Consulte-a novamente.");
                for (bool& e : r.erro) e = true;
            } else {
                gfExecutarSQL(QStringLiteral("UPDATE NotaFiscal SET RetornoSefaz = ?, ChaveSefaz = ?, SituacaoID = 19, "
                                             "DataAutorizacao = ? WHERE TransacaoID = ?"),
                              piPermissao, true,
                              {q.left(150), protocolo, QVariant(data), qlonglong(dados.transacaoId)});
                r.ok[0] = true;
                onde.metodo = QStringLiteral("nfe.NFeRetAutorizacao");
                r.resposta +=
                    QStringLiteral("Processamento em lote: ") + servico.NFeRetAutorizacao(dados.recibo) + u'\n';
                r.ok[1] = true;
                onde.metodo = QStringLiteral("nfe.DistribuicaoNFe");
                r.resposta += QStringLiteral("Arquivo de distribuição: ") + servico.DistribuicaoNFe(k);
                r.ok[2] = true;
                onde.metodo = QStringLiteral("nfe.NFeDanfe");
                const QString pdf = arquivoPdf(dados.serie, dados.numero);
                const bool danfe = !documento.isEmpty() && servico.NFeDanfe(documento, pdf, 2, 0);
                r.ok[3] = danfe;
                r.erro[3] = !danfe;
                if (!gfPegarEmailNFeAutomatico()) {
                    r.resposta +=
                        QStringLiteral("\nA NFe não foi enviada, pois o envio de NFe automatico não esta habilitado.");
                    r.erro[4] = true;
                } else if (!documento.isEmpty() && mfEnviarEmailNFe(servico, dados, protocolo, documento, pdf)) {
                    r.resposta += QStringLiteral("\nEmail enviado com sucesso");
                    r.ok[4] = true;
                } else {
                    r.resposta += QStringLiteral("\nErro ao enviar o Email");
                    r.erro[4] = true;
                }
            }
        } else if (q.contains(QLatin1String("Cancelamento de NF-e homologado"))) {
            r.vermelho = true;
            r.resposta += QStringLiteral("A NFe foi Cancelada.");
            onde.linha = QStringLiteral("172");
            // Cancelled at the authority while the sale stands here authorised (a cancellation
            // cut short after the event was registered): the sale follows now.
            if (gfObterDadoNotaFiscal(dados.transacaoId, QStringLiteral("SituacaoID")) == QLatin1String("19")) {
                const comum::Resultado g =
                    msCancelarLocalmente(dados.transacaoId, motivoGuardado(dados.transacaoId),
                                         protocoloCancelamentoGuardado(k),
                                         QStringLiteral("Consultando Situação NFe a Sefaz"), piPermissao);
                r.resposta += g.ok
                                  ? QStringLiteral("\nO cancelamento foi concluído no sistema: os títulos e os itens "
                                                   "da transação foram excluídos.")
                                  : QStringLiteral("\nO cancelamento não pôde ser concluído no sistema. ") + g.mensagem;
            }
        } else {
            r.vermelho = true;
            // A denial is final like a rejection: the row leaves "transmitted" with its reason.
            if (q.contains(QStringLiteral("Denegação")) || q.contains(QStringLiteral("Rejeição")))
                gfExecutarSQL(QStringLiteral(
                                  "UPDATE NotaFiscal SET RetornoSefaz = ?, SituacaoID = ? WHERE TransacaoID = ?"),
                              piPermissao, true,
                              {q.left(150), q.contains(QStringLiteral("Denegação")) ? 21 : 20,
                               qlonglong(dados.transacaoId)});
            else
                gfExecutarSQL(QStringLiteral("UPDATE NotaFiscal SET RetornoSefaz = ? WHERE TransacaoID = ?"),
                              piPermissao, true, {q.left(150), qlonglong(dados.transacaoId)});
            r.resposta += QStringLiteral("Data Autorização: \nHora Autorização: \nProtocolo Autorização: \n"
                                         "Arquivo de distribuição: \nErro ao enviar o Email");
            for (bool& e : r.erro) e = true;
        }
    } catch (const std::exception& e) {
        const QString descricao = dynamic_cast<const sefaz::ErroServico*>(&e)
                                      ? static_cast<const sefaz::ErroServico&>(e).descricao()
                                      : QString::fromUtf8(e.what());
        r.falhaServico = QStringLiteral("Metodo   : ") + onde.metodo + u'\r' + QStringLiteral("Número   : 0") + u'\r'
                         + QStringLiteral("Descrição: ") + descricao + u'\r' + QStringLiteral("Linha    : ")
                         + onde.linha;
        r.retornoAteAFalha = q;
    }
    if (!q.isEmpty()) gfAuditarJobNFe(QStringLiteral("Consultando Situação NFe a Sefaz"), dados.transacaoId, q);
    return r;
}

} // namespace nfegerenciador

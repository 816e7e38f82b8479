#pragma once
// One NF-e's consultation by its key: the authorisation recorded (19, protocol and
// date) with the processing result, the distribution file, the DANFE as PDF and,
// when the unit mails NF-e automatically, the customer's mail; a rejection
// recorded as 20; an NF-e authorised here that the authority holds as cancelled (a
// cancellation cut short) cancelled here too, any other cancelled one left as it is.
#include "common/gravacao.h"

#include <QString>

namespace sefaz {
class Servico;
}

namespace nfegerenciador {

struct DadosConsulta {
    QString chave;
    QString recibo; // NotaFiscal.Protocolo
    long transacaoId = 0;
    QString serie;
    QString numero;
    QString dataEmissao; // dd/mm/yyyy
    QString cliente;     // upper case
    QString cnpjCpf;     // as the list shows it
};

struct ResultadoConsulta {
    comum::Resultado recusa; // an invalid key or a user who may not write: nothing was asked
    bool ok[5] = {false, false, false, false, false};
    bool erro[5] = {false, false, false, false, false};
    QString resposta;
    bool vermelho = false;
    // A call that failed: where and why for the error box, then the answer it had for
    // an information box.
    QString falhaServico;
    QString retornoAteAFalha;
};

// True for the 44 digits of an access key: only such a key names a file.
bool chaveValida(const QString& chave);
// nfe/arquivos/procNFe/<yyyymm of the date>/<key>-procNFe.xml, else the issue
// date's month, else directly in procNFe; empty when none exists.
QString localizarDocumento(const QString& chave, const QString& dataAutorizacao, const QString& dataEmissao);
// nfe/arquivos/PDF/<series>-<number "0#####">.pdf
QString arquivoPdf(const QString& serie, const QString& numero);
// "Nota Fiscal Eletrônica Série/Número [series/number]".
QString assuntoEmailNFe(const QString& serie, const QString& numero);
// The issuer's name: the unit combo's text from its 22nd character, up to 150.
QString nomeEmitente();

// The consultation; errors of the service are shown in the consultation's box
// (its last operation and step) followed by the answer.
ResultadoConsulta msConsultar(sefaz::Servico& servico, const DadosConsulta& dados, qint16 piPermissao);

// The customer's mail of an authorised NF-e: the document and its PDF, through the
// system's own sender or the service's; true only when the customer's mail went.
bool mfEnviarEmailNFe(sefaz::Servico& servico, const DadosConsulta& dados, const QString& protocolo,
                      const QString& documento, const QString& pdf);

} // namespace nfegerenciador

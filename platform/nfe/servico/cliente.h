#pragma once
// The component itself: the authority's web services over HTTPS with the unit's
// certificate, as the NF-e settings store names them.
#include "platform/nfe/servico/certificados.h"
#include "platform/nfe/servico/configuracao.h"
#include "platform/nfe/servico/respostas.h"
#include "platform/nfe/servico/servico.h"
#include "platform/nfe/servico/soap.h"
#include "platform/nfe/servico/transporte.h"

#include <QHash>
#include <optional>

namespace sefaz {

class ClienteSefaz : public Servico {
public:
    // The settings of the user's store.
    ClienteSefaz();
    ClienteSefaz(ConfiguracaoServico configuracao, RepositorioCertificados certificados);

    QString NFeAutorizacao(const QString& arquivoLote) override;
    QString NFeRetAutorizacao(const QString& recibo) override;
    QString NfeConsulta(const QString& chave) override;
    QString DistribuicaoNFe(const QString& chave) override;
    bool NFeDanfe(const QString& documento, const QString& pdf, int modo, int contingencia) override;
    QString NfeStatusServico() override;
    QString NfeCancelamentoEvento(const QString& idLote, const QString& chave, const QString& sequencia,
                                  const QString& protocolo, const QString& justificativa) override;
    QString GeraCCe(const QString& chave, const QString& sequencia, const QString& tpEvento, const QString& dhEvento,
                    const QString& correcao) override;
    QString NfeInutilizacao(const QString& ano, const QString& numeroInicial, const QString& numeroFinal,
                            const QString& justificativa) override;
    QString EnviaEmail(const QString& destinatario, const QString& assunto, const QString& corpoHtml,
                       const QString& anexos) override;

    // A batch in processing (105) is asked again this many times, after the mean
    // time the authority gave (at most maximoEspera seconds).
    void definirEspera(int tentativas, int maximoEspera);
    const ConfiguracaoServico& configuracao() const { return configuracao_; }

private:
    RespostaSoap chamar(Operacao operacao, const QByteArray& mensagem);
    RespostaSoap consultarRecibo(const QString& recibo, int tMed);
    // Writes the procNFe of an authorised or denied NF-e whose signed document is known.
    void guardarProtocolo(const Protocolo& p);
    const Conexao& conexao();
    // The document with the element tag (its Id) signed by the unit's certificate. Its
    // failures are ErroAntesDoEnvio: nothing was sent yet.
    QByteArray assinar(const QByteArray& documento, const QString& tag);
    QByteArray assinarAqui(const QByteArray& documento, const QString& tag);

    ConfiguracaoServico configuracao_;
    RepositorioCertificados certificados_;
    std::optional<Conexao> conexao_;
    QHash<QString, QByteArray> nfesDoLote_; // key -> the signed NF-e sent in this job
    int tentativas_ = 3;
    int maximoEspera_ = 10;
};

} // namespace sefaz

#pragma once
// The signing certificate and the web-service addresses the parameters screen
// fills from outside the database: the certificate chosen from the installation's
// store, and the fifteen addresses of the unit's state or contingency service.
#include "platform/nfe/servico/certificados.h"

#include <QDate>
#include <QList>
#include <functional>

namespace nfegerenciador {

// The chooser shows the certificates and answers the indices the user selected
// (several may be); none when the user cancelled.
using EscolhaCertificados = std::function<QList<int>(const QList<sefaz::Certificado>& certificados)>;

// The serial of the last selected certificate; empty when none is chosen, when it
// cannot be read, or when it expired before hoje (psVencido then receives the expiry
// message for the screen's box).
QString obterNumeroCertificado(const sefaz::RepositorioCertificados& repositorio, const EscolhaCertificados& escolher,
                               const QDate& hoje, QString* psVencido = nullptr);

struct EnderecosNFe {
    QString NfeRecepcao, NfeRetRecepcao, NfeInutilizacao, NfeConsultaProtocolo, NfeStatusServico, NfeConsultaCadastro,
        NfeRecepcaoEvento, NFeAutorizacao, NFeRetAutorizacao, NfeRecepcaoDPEC, NfeConsultaDPEC, NfeConsultaDest,
        NfeDownloadNF, NFeManifestacao, URLConsultaNFe;
};
// The address file's reader: block name and environment name ("Homologação", "Produção").
using LeitorEnderecos = std::function<EnderecosNFe(const QString& bloco, const QString& ambiente)>;

// The unit's identification kept for the settings store.
struct IdentificacaoUnidade {
    QString uf;
    QString estadoIBGE;
    QString cnpj;
};

// The block of the unit's state, or "SCAN", "SVC-AN", "SVC-RS" for the emission
// types 3, 6 and 7 (0: none chosen).
QString blocoEnderecos(const QString& uf, int tipoEmissao);

// The environment handling for the current unit: false (every address emptied,
// identificacao untouched) when the unit has no address of type 2. The reader's
// errors reach the caller.
bool mfObterEnderecosAmbiente(bool homologacao, int tipoEmissao, const LeitorEnderecos& ler, EnderecosNFe& enderecos,
                              IdentificacaoUnidade& identificacao);

// Why the environment handling left every address empty, in the clerk's words; empty
// text when any address was filled. bloco as blocoEnderecos gives it.
QString textoEnderecosAusentes(bool unidadeComEndereco, const EnderecosNFe& enderecos, const QString& bloco,
                               bool homologacao);

// Where the unit's NF-e issue is switched on, for the parameters screen.
QString textoChaveNFeDaUnidade();

} // namespace nfegerenciador

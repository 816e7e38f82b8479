#pragma once
// The NF-e service component: the access key, the enveloped signature, the schema
// validation and the transmission batch of an NF-e 3.10, answering with the texts
// its callers test for. The calls that talk to the authority join it later.
#include <QString>
#include <memory>

namespace nfeservice {

// Where the component finds its certificate, its schemas and its batch folder.
struct ConfiguracaoServico {
    QString certificado;      // PKCS#12 file of the issuer
    QString senhaCertificado; // opened from its sealed form; never logged or shown
    QString pastaSchemas;     // the PL_008i2 schemas
    QString pastaLotes;       // where GeraLote leaves the batch
};

// The schemas installed beside the program (schemas/PL_008i2 in its folder).
QString pastaSchemasInstalados();

// xmlsec and its OpenSSL side, started once for the process (a second start would drop
// what the first registered); false when they cannot start.
bool iniciarXmlsec();

class ServicoNFe {
public:
    virtual ~ServicoNFe() = default;

    // The 44-digit key: cUF, year and month of dhEmi, the issuer's document (14
    // digits), model, series, number, emission type, cNF (the last 8 digits of the
    // code) and the modulus-11 check digit. Empty when an argument does not fit.
    virtual QString GeraChaveAcesso(const QString& cUF, const QString& dhEmi, const QString& cnpj, int mod, int serie,
                                    long nNF, int tpEmis, long codigo) = 0;
    // Signs the element named tag (its Id attribute) of the file and writes the
    // signed copy to assinado/<name>-assinado.xml beside it. An answer holding
    // "sucesso" means signed; any other answer is the reason.
    virtual QString AssinaXML(const QString& arquivo, const QString& tag) = 0;
    // "OK" when the file is valid against the schema file of the schema folder;
    // otherwise the errors, one a line. tipo is kept for the callers' argument list.
    virtual QString ValidaXML(const QString& arquivo, const QString& schema, int tipo) = 0;
    // The enviNFe batch of the signed file, numbered lote, in the batch folder: its
    // path, or the empty text when it could not be made.
    virtual QString GeraLote(const QString& arquivo, long lote) = 0;
};

struct AssinadoRecente;

class NfeService : public ServicoNFe {
public:
    explicit NfeService(ConfiguracaoServico configuracao);

    QString GeraChaveAcesso(const QString& cUF, const QString& dhEmi, const QString& cnpj, int mod, int serie, long nNF,
                            int tpEmis, long codigo) override;
    QString AssinaXML(const QString& arquivo, const QString& tag) override;
    QString ValidaXML(const QString& arquivo, const QString& schema, int tipo) override;
    QString GeraLote(const QString& arquivo, long lote) override;

    const ConfiguracaoServico& configuracao() const { return configuracao_; }

private:
    ConfiguracaoServico configuracao_;
    std::shared_ptr<AssinadoRecente> recente_; // what AssinaXML wrote last
};

// The modulus-11 check digit of the first 43 digits of a key (weights 2 to 9 from
// the right; a remainder of 0 or 1 gives 0).
int digitoVerificadorChave(const QString& digitos43);

// The batch file of an NF-e number in the batch folder: the number zero-filled to
// 12 digits (a longer one in full) + "-env-lot.xml". GeraLote writes it under this
// name and the transmission looks for it under the same one.
QString nomeArquivoLote(long numero);
QString caminhoLote(const QString& pastaLotes, long numero);

// The name of the signed copy of an unsigned file: <folder>/assinado/<name>-assinado.xml.
QString caminhoAssinado(const QString& arquivo);

} // namespace nfeservice

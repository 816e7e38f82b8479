#pragma once
// The test authority ready for a test in the program folder of the moment: its CA
// trusted by the certificate folder, a client certificate imported, the settings
// that point the component at it, and NF-e documents where the builder leaves them.
#include "platform/nfe/servico/configuracao.h"
#include "platform/nfe/servico/teste/autoridade_teste.h"
#include "platform/nfe/servico/teste/nfe_exemplo.h"

#include <memory>

namespace registro {
class Registro;
}

namespace sefaz::teste {

class AmbienteAutoridade {
public:
    AmbienteAutoridade();

    AutoridadeTeste& autoridade() { return *autoridade_; }
    const AutoridadeCertificadora& ac() const { return ac_; }
    const CertificadoEmitido& cliente() const { return cliente_; }
    static QString senhaCliente() { return QStringLiteral("segredo-do-cliente"); }

    ConfiguracaoServico configuracao() const;
    // Ambiente "2", the state code, the four addresses and the certificate's serial.
    void gravarRegistro(registro::Registro& r) const;

    // The signed NF-e (nfe/arquivos/assinado) and its batch (nfe/lotes, named by the
    // number); returns the key.
    QString prepararNFe(const DadosNFe& dados) const;
    QString arquivoLote(const DadosNFe& dados) const;
    QByteArray nfeAssinada(const DadosNFe& dados) const;

private:
    AutoridadeCertificadora ac_;
    CertificadoEmitido cliente_;
    std::unique_ptr<AutoridadeTeste> autoridade_;
};

// Writes a file, making its folder.
void gravarArquivo(const QString& caminho, const QByteArray& conteudo);
QByteArray lerArquivo(const QString& caminho);

} // namespace sefaz::teste

#pragma once
// The generation run of one transaction's NF-e: gather, key, write the file, sign,
// validate, batch, and record the invoice row as validated, all in this order.
#include "nfe/coleta.h"
#include "platform/nfe/servico_nfe.h"

#include <QString>
#include <functional>
#include <memory>

namespace nfe {

// What the run shows as it goes: the generation window implements it.
class ObservadorGeracao {
public:
    virtual ~ObservadorGeracao() = default;
    // The success or the failure picture beside step 1 to 5.
    virtual void mostrarPasso(int passo, bool sucesso) = 0;
    // txtRetorno: the text replaced, or a text appended; the whole box turns red or black.
    virtual void definirRetorno(const QString& texto) = 0;
    virtual void acrescentarRetorno(const QString& texto, bool vermelho) = 0;
    // panChave: the 44 key digits.
    virtual void definirChave(const QString& digitos) = 0;
    // panNFe: the number the run took, zero-filled to six digits (another workstation may
    // have taken the one proposed).
    virtual void definirNumero(const QString& numero) { (void)numero; }
    // A refusal or a failure of the run, for the error box titled with the login name.
    virtual void mostrarErro(const QString& texto) = 0;
};

// The service a run uses: NfeService on the installation's certificate, schemas and
// batch folder, unless a test put another factory in its place (nullptr restores).
using FabricaServicoNFe = std::function<std::unique_ptr<nfeservice::ServicoNFe>()>;
void gfDefinirFabricaServicoNFe(FabricaServicoNFe pfFabrica);
// The certificate: the one of serial ConfiguracaoNFe.NumeroCertificado of the
// current unit among those the certificate tool keeps (nfe/certificados, password
// sealed as "Certificado/<file>"); the schemas installed with the program; nfe\lotes.
nfeservice::ConfiguracaoServico gfConfiguracaoServicoNFe();

// The numeric code cNF of the key: drawn at random, 8 digits, never equal to the
// number; an invoice row of the transaction whose key has the same series and
// number gives its own code back, so that generating the NF-e again keeps its key.
long mfObterCodigoNumerico(long plTransacaoID, long plSerie, long plNumero);
// The draw of a new code, in [0, 99999999]; tests put a fixed one in its place
// (nullptr restores the system's random source).
using SorteioCodigoNFe = std::function<long()>;
void gfDefinirSorteioCodigoNFe(SorteioCodigoNFe pfSorteio);

// The folders of the NF-e tree under the program folder.
QString gfPastaArquivosNFe(); // nfe\arquivos
QString gfPastaLotesNFe();    // nfe\lotes

// The run. True when the invoice row was recorded (the hub goes on with the next
// transaction); every refusal and failure has gone to the observer's error box by then.
bool msGerarNotaUnica(const DadosGeracao& pDados, qint16 piPermissao, ObservadorGeracao& pObservador);

// The NotaFiscal row of the transaction inside the caller's database transaction:
// the earlier row deleted (a rejected one noted in the system log first), the new
// one inserted with a fresh key. psNumeroNotaFiscal comes back zero-filled to six
// digits. Answers gfExecutarSQL's result.
int mfInsereNumeroNFe(long plTransacaoID, QString& psNumeroNotaFiscal, const DadosGeracao& pDados, qint16 piPermissao);

} // namespace nfe

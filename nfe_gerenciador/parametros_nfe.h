#pragma once
// The NF-e parameters of the current operating unit as the parameters screen edits
// them: its ConfiguracaoNFe row, its NF-e mailbox on its party, the answer-cut
// columns of its state and the company's decimal places, read, imported from the
// settings store for a new row, and saved in one transaction; and the NF-e folders.
// Passwords stay sealed in the tables; they come back in clear only into the
// screen's password boxes.
#include "common/gravacao.h"
#include "nfe_gerenciador/certificado_nfe.h"
#include "nfe_gerenciador/registro_nfe.h"

#include <QDate>
#include <QStringList>

namespace registro {
class Registro;
}

namespace nfegerenciador {

struct CamposParametrosNFe {
    int ambiente = 0; // 1 production, 2 homologation, 0 none chosen
    QString numeroCertificado;
    int tipoEmissao = 1;
    int formatoDanfe = 1;
    bool trace = false;
    bool emailAutomatico = false;
    EnderecosNFe enderecos;
    QString logo, logoCCe;
    int padraoEnvio = 0; // 1 P-1A, 2 P-2D, 0 none
    QString smtp, emailOrigem, senhaEmail, usuario, portaSmtp;
    bool autenticar = false, ssl = false;
    QString proxyServidor, proxyPorta, proxyUsuario, proxySenha;
    int desconto = -1, canhoto = -1; // list codes; -1 none
    QString tamanhoFonte;
    long serieNFID = 0; // 0 none
    bool autTransportador = false, autVendedor = false;
    QDate contingenciaData;
    QString contingenciaHora; // "hh:mm" or empty
    QString justificativa;
    int fusoHorario = 0; // 0 none
    QDate veraoInicio, veraoFim;
    QString retData, qtdeData, retHora, qtdeHora, retProt, qtdeProt;
    QString casasQuantidade, casasUnitario;
};

// The seven folders the "Pastas" tab shows.
QStringList pastasMostradas();
// The sixteen folders the save creates, in order.
QStringList pastasSistema();
// Creates those that are missing; the first that could not be made, or empty text.
QString msPastaSistema();

// Reads the unit's row into c; with no row, inserts one (font size 5) and
// answers false so that the screen imports the store's settings.
bool msMontarParametros(CamposParametrosNFe& c);
// The state columns and the company's decimals (steps the load always runs).
void msMontarEstadoECasas(CamposParametrosNFe& c);
// The settings import of a new row: the store's values and the unit's NF-e
// mailbox. No password is read from the store.
void msImportarRegistro(CamposParametrosNFe& c, const registro::Registro& r);

// The four tables in one transaction, rolled back when one failed (the write routine
// told it); a password that cannot be sealed is refused for the error box. Success
// carries "Gravação efetuada com êxito." for the status bar.
comum::Resultado msAlterarParametros(const CamposParametrosNFe& c);

// What the store's writer takes from the screen.
ParametrosTelaNFe paraRegistro(const CamposParametrosNFe& c, const IdentificacaoUnidade& unidade, const QString& serie);

} // namespace nfegerenciador

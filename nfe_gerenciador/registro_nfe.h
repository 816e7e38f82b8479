#pragma once
// The two writers of the NF-e settings store (the key "nfe" and its sub-keys
// "nfe\eMail" and "nfe\Proxy"): the parameters screen's full set and the manager's
// copy from the current unit's stored row. The mail and proxy passwords never
// reach the store: they are sealed among the installation's secrets, by the unit.
#include "common/gravacao.h"

#include <QString>

namespace registro {
class Registro;
}

namespace nfegerenciador {

// What the parameters screen's fields and form data hold when it saves.
struct ParametrosTelaNFe {
    QString logoCCe; // txtLogoCCe
    QString logo;    // txtLogo
    QString uf;      // the unit's address (form data)
    QString estadoIBGE;
    QString cnpj;
    QString ieRg;             // the unit's Pessoa.IeRg as stored
    bool homologacao = false; // "Homologação (Testes)" chosen
    QString numeroCertificado;
    QString recepcaoDPEC, consultaDPEC, consultaDest, downloadNF, manifestacao, consultaCadastro, urlConsultaNFe;
    QString autorizacao, retAutorizacao;
    bool trace = false;
    QString recepcao, retRecepcao, inutilizacao, consultaProtocolo, statusServico, recepcaoEvento;
    QString versao = QStringLiteral("3.10"); // the version label
    QString canhoto;                         // entry code of cmbDANFECanhoto
    QString tamanhoFonte;                    // txtTamanhoFonteDA as typed
    QString desconto;                        // entry code of cmbDANFEDesconto
    QString tipoImpressao;                   // entry code of cmbComboTipoImpressao
    QString casasQuantidade;                 // txtQuantidadeCasasProduto
    QString casasUnitario;                   // txtUnitarioCasasProduto
    QString smtp, senhaEmail, emailOrigem, portaSmtp;
    bool ssl = false;
    QString proxyServidor, proxyPorta, proxySenha, proxyUsuario;
    QString serie;   // SerieNF.Serie of the chosen series
    QString idSerie; // entry code of cmbSerie
    QString fusoHorario;
    QString tipoEmissao;
    bool envioPeloSistema = false; // optPadraoZelk ("P-1A") chosen
};

// The product's footer of the DANFE: "Emitido por " and the product's name and address.
QString textoDanfeInfo();
// ",0." and one "#" more than the decimals; ",0.####" for an empty box.
QString formatoQuantidade(const QString& casas);
// ",0." and as many "0" as the decimals; ",0.0000" for an empty box.
QString formatoUnitario(const QString& casas);

// The screen's writer. Success carries "Gravação efetuada com êxito." for the status
// bar; a store that cannot be written is refused for the error box.
comum::Resultado gfGravarRegistroParametrosNFe(const ParametrosTelaNFe& p, registro::Registro& r);

// The manager's copy for the current unit from its ConfiguracaoNFe row, its party and
// its address of type 2: a failure with no text, writing nothing, without them; a
// store that cannot be written is refused for the error box.
comum::Resultado gfGravarRegistroUnidadeNFe(registro::Registro& r);

} // namespace nfegerenciador

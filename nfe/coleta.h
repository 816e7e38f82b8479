#pragma once
// The gatherers of one NF-e: each fills its records from the database for the
// transaction of the run, before the key exists. A refusal tells the user and
// answers false; the run then stops before the key.
#include "nfe/registros_nfe.h"

#include <QDate>
#include <QString>
#include <functional>
#include <stdexcept>

namespace nfe {

// What the hub put on the generation window, and the registry values of the run.
struct DadosGeracao {
    long transacaoID = 0;
    QString serie;           // panNFeSerie
    QString numero;          // panNFe: the number zero-filled to six digits
    QString dataSaida;       // panDataSaida, dd/mm/yyyy or empty
    QString horaSaida;       // panHoraSaida, hh:mm or empty
    QString fuso;            // the Tag of panHorario, such as "-03:00"
    QString tipoTransacao;   // the Tag of panTipoTransacao: "S" or "E"
    int tipoEmissao = 1;     // the Tag of panTipoEmissao
    long nfeFinalidade = 1;  // glNFeFinalidade, when the transaction has none
    QString nfeReferenciada; // gsNFeReferenciada, when the transaction has none
    QString ambiente;        // registry Ambiente
};

// The issuer's values the key and the run need.
struct DadosEmissor {
    QString uf, codigoUF, cpfCnpj;
};

// Shows a refusal: the message box, and the failure picture of step 1 when asked.
using AvisoRecusa = std::function<void(const QString& mensagem, bool erroPasso1)>;

bool mfMontarIdeEmitDest(const DadosGeracao& g, DocumentoNFe& d, DadosEmissor& emissor, const AvisoRecusa& recusar);
bool mfObterDadosProdutos(const DadosGeracao& g, DocumentoNFe& d, const AvisoRecusa& recusar);
bool Gerar_dados_autorizacao_baixa_XML(const DadosGeracao& g, DocumentoNFe& d);
bool mfObterDadosTotais(const DadosGeracao& g, DocumentoNFe& d);
// Throws when the transaction has more installments than the layout admits (120).
bool mfObterDadosCobranca(const DadosGeracao& g, DocumentoNFe& d);

// Transacao.Data of the transaction; the zero date (30/12/1899) without a row.
QDate mfPegarDataVenda(long plVendaID);
QString mfObterDadosNaturezaAtravesID(long plNaturezaID);
QString mfObterSerieTerceiros(long plTransacaoProdutoID);

// Raised by a gatherer or the run for a condition the layout cannot carry.
class ErroGeracao : public std::runtime_error {
public:
    explicit ErroGeracao(const QString& descricao) : std::runtime_error(descricao.toStdString()), descricao_(descricao) {}
    const QString& descricao() const { return descricao_; }

private:
    QString descricao_;
};

} // namespace nfe

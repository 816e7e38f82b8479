#pragma once
// Rows the NF-e manager's tests share: an operating unit with its address, NF-e
// settings and mailbox, customers, and sales with their invoice rows.
#include <QDate>
#include <QString>

namespace db {
class Conexao;
}

namespace nfegerenciador::teste {

inline constexpr long klCliente = 50;
inline constexpr long klUnidadeFilial = -2;

// The unit's party (CNPJ, IE, NF-e mailbox) and its address of type 2 in estado.
void prepararUnidade(db::Conexao& c, long unidade, const QString& cnpj, long estado = 1);
// The unit's ConfiguracaoNFe row; endereco fills every address column with it and a suffix.
void inserirConfiguracao(db::Conexao& c, long unidade, long serieNFID, const QString& endereco);
// The customer (São Paulo) with an e-mail address, when given.
void inserirCliente(db::Conexao& c, long pessoa, const QString& nome, const QString& email);
// A sale of model 55 in the unit, series serieNFID.
void inserirVenda(db::Conexao& c, long transacao, long unidade, const QDate& data, double total, long serieNFID = 20,
                  long pessoa = klCliente);
// Its invoice row.
void inserirNota(db::Conexao& c, long transacao, long unidade, const QString& numero, const QString& chave,
                 long situacao, const QString& recibo = {});

} // namespace nfegerenciador::teste

#pragma once
// The payment condition (CondicaoPagamento) as its register edits it, and its
// load, checks, save and delete, with no screen.
#include "common/gravacao.h"

#include <QString>
#include <QtGlobal>
#include <optional>

namespace transacoes {

// Payment types (TipoLancamento) with rules of their own.
inline constexpr long kTipoCartaoCredito = 2; // needs a card administrator
inline constexpr long kTipoDinheiro = 5;      // the one cash condition
// The condition the register shows but never saves nor deletes.
inline constexpr long kCondicaoSomenteLeitura = 1;

// Options of the frame "Entrada".
enum class Entrada { Sem = 0, Percentual = 1, ValorParcelas = 2 };
// Options of the frame "Juros e Multa".
enum class Juros { Sem = 0, Simples = 1, Compostos = 2 };
// Where the condition's titles are settled at the sale.
enum class ContaBaixa { Nenhuma, Caixa, ContaCorrente };

struct CondicaoPagamento {
    long condicaoPagamentoID = 0; // 0: a new condition
    long tipoLancamentoID = 0;    // written when inserted only
    QString descricao;
    Entrada entrada = Entrada::Sem;
    double percentualEntrada = 0; // with Entrada::Percentual
    int quantidadeParcelas = 0;
    int periodo = 0;
    int diasPrimeiraParcela = 0;
    Juros juros = Juros::Sem;
    double taxaJuros = 0; // with interest
    double percentualMulta = 0;
    ContaBaixa contaBaixa = ContaBaixa::Nenhuma;
    long contaID = 0; // ContaCaixaID or ContaMovimentoID
    std::optional<long> administradoraID;
    std::optional<int> formaPagtoNFe; // 0, 1 or 2
};

// A stored condition with the texts its register shows beside the ids.
struct CondicaoLida {
    CondicaoPagamento condicao;
    QString nomeAdministradora;
    QString descricaoConta; // cash box, or "bank - agency - number"
};

std::optional<CondicaoLida> lerCondicaoPagamento(long plCondicaoPagamentoID);

// Another condition (not plExceto; 0: none) of the same payment type with the
// same trimmed description.
bool descricaoCondicaoDuplicada(long plTipoLancamentoID, const QString& psDescricao, long plExceto);
// Another cash condition (type 5, key above 0) than plExceto.
bool outraCondicaoDinheiro(long plExceto);

inline const QString kCondicaoDinheiroUnica =
    QStringLiteral("A Condição Dinheiro só pode ser cadastrada um única vez no banco de dados central.");
inline constexpr long kCondicaoFixa = 1; // read-only in the register

// Insert with a fresh key (put into c.condicaoPagamentoID), or update of the held
// key; the settlement account follows in the same transaction, so the condition
// and its account are saved together or not at all. A failure rolls back, answers
// "Erro na gravação do registro." and leaves a new key at 0. A second cash condition
// is refused inside the transaction with kCondicaoDinheiroUnica; the fixed condition
// is refused and nothing is written.
comum::Resultado gravarCondicaoPagamento(CondicaoPagamento& c, qint16 piPermissao);
// The database refuses a condition still in use; the write routine shows its message.
// The fixed condition is refused (kSqlErro) and nothing is deleted.
int excluirCondicaoPagamento(long plCondicaoPagamentoID, qint16 piPermissao);

} // namespace transacoes

#pragma once
// The bank data of a title paid by a bank-account transfer, a cheque or a credit card
// (NumeroDocumento, ComplementoNumeroDocumento, PessoaBancoID of Lancamento). The card's
// number is kept only by its last four digits: the full number never reaches the database.
#include "common/gravacao.h"

#include <QString>
#include <optional>

namespace balcao {

enum class TipoDetalhe { ContaCorrente, Cheque, Cartao };

struct DetalhePagamento {
    long lancamentoId = 0;
    long transacaoId = 0; // the card's data go to every title of the sale
    long bancoId = 0;     // the bank (class 7) or the card administrator (8)
    QString banco;        // its name
    QString agencia;
    QString numero;
};

// The title with its bank, as the dialog loads it; nothing when the title does not exist.
std::optional<DetalhePagamento> lerDetalhePagamento(long plLancamentoId);

// The party is of the classes the dialog offers (7 banks; for the card also 8 administrators).
bool bancoDoTipo(long plPessoaId, TipoDetalhe t);

// The last four digits of a card number, as it is kept.
QString finalCartao(const QString& psNumero);

// The checks of "Gravar", in their order: the first failure with its control.
std::optional<comum::Resultado> consistirDetalhePagamento(const DetalhePagamento& d, TipoDetalhe t);

// "Gravar": the checks (bank chosen from the list; agency filled; number filled, all digits
// for a card), then the update: the title for an account or a cheque, every title of the sale
// for a card (with its last four digits only).
comum::Resultado gravarDetalhePagamento(const DetalhePagamento& d, TipoDetalhe t, qint16 piPermissao);

} // namespace balcao

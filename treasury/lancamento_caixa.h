#pragma once
// Cash and bank entries: money in or out of one cash box or bank account outside the
// commercial documents, and transfers between two of them. An entry is a settled title
// (Lancamento, situation 6) with one settlement row (LancamentoBaixas) on the account; a
// transfer is a pair k (sense 4, out of the origin) and k + 1 (sense 5, into the
// destination) that name each other.
//
// Titles of the receivables and payables, settled into an account, have the same shape and
// can be shown here, but only what this screen wrote is rewritten or deleted: its entries
// and transfers have no transaction, no open balance (ValorOriginalSaldo) and exactly one
// settlement row. No writer touches a movement dated in a month the unit has closed.
#include "common/gravacao.h"

#include <QDate>
#include <QString>
#include <optional>

namespace tesouraria {

// Operation of the entry screen; also TipoOperacao of a standard entry.
enum class Operacao { Entrada = 1, Saida = 2, Rendimento = 3, Transferencia = 4 };

// The kind of an account as the standard entries store it (TipoContaOrigem/Destino).
enum class TipoConta { Caixa = 0, Banco = 1 };

struct ContaFinanceira {
    TipoConta tipo = TipoConta::Caixa;
    long id = 0; // ContaCaixaID or ContaMovimentoID; 0 for none
    bool escolhida() const { return id > 0; }
    bool operator==(const ContaFinanceira&) const = default;
};

struct LancamentoCaixa {
    long id = 0;            // the loaded title; 0 for a new entry
    long contrapartida = 0; // the other row of a loaded transfer
    Operacao operacao = Operacao::Entrada;
    ContaFinanceira origem;
    ContaFinanceira destino; // transfers only
    long centroCustoId = 0;
    long tipoLancamentoId = 0;
    long planoContaId = 0; // 0 leaves PlanoContaID Null
    QDate data;
    double valor = 0;
    QString numeroDocumento;
    QString historico;
    bool proprio = true;  // written by this screen (see above); false for another screen's title
    bool fechado = false; // dated in a closed month, or stamped by a closing
};

inline const QString ksContasIguais = QStringLiteral("Conta origem e destino não podem ser iguais.");
inline const QString ksLancamentoDeOutraTela =
    QStringLiteral("Este lançamento foi gerado pelo Contas a Pagar/Receber ou por outra rotina e só pode ser alterado "
                   "ou excluído por ela.");
inline const QString ksRotuloValorLancamento = QStringLiteral("Valor Lançamento R$");
inline const QString ksLancamentoMesFechado =
    QStringLiteral("O lançamento pertence a um mês fechado e não pode ser alterado ou excluído.");

// "O Lançamento número " + number + " não existe no Banco de Dados."
QString gfMensagemLancamentoInexistente(const QString& psNumero);
// The title with its first settlement row, of the current unit only. A transfer comes back
// in its stored direction (origin the account of the outgoing row), whichever row was asked.
std::optional<LancamentoCaixa> gfCarregarLancamentoCaixa(long plLancamentoId);

// The party recorded on the cash box or bank account row; 0 without one.
long gfPessoaDaConta(const ContaFinanceira& pcConta);

// Inserts (l.id 0) or rewrites the loaded entry or transfer in one transaction; on success
// l.id holds the stored key (the outgoing row's of a transfer). The checks of the screen's
// fields are the screen's; this refuses an amount below zero, same origin and destination, a date in a closed
// month, another screen's title and a loaded title of a closed month. A payment within the
// budget check (BloquearLancamentoOrcado) that exceeds the month's budget stores nothing.
comum::Resultado gfGravarLancamentoCaixa(LancamentoCaixa& l, qint16 piPermissao);

// Deletes what the entry wrote: the title and its settlement row, or both rows of a transfer.
// Another screen's title or one of a closed month is refused and nothing is deleted.
comum::Resultado gfExcluirLancamentoCaixa(long plLancamentoId, qint16 piPermissao);

} // namespace tesouraria

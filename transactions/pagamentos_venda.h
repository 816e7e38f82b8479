#pragma once
// The payments tab of the transaction form: the titles of a transaction (Lancamento)
// entered, changed and deleted by hand, and the settlement at sight of every title when the
// payment condition names a cash box or a bank account.
//
// The settlements this form writes are told from those recorded in the receivables by
// what only the settlement at sight writes: the whole title on its due date with its own
// history ("Recto. cfe. ..."). The form rebuilds its own settlements freely; a settlement
// recorded in the receivables is real money and the form never removes it.
#include "common/gravacao.h"
#include "transactions/venda.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace transacoes {

// Another title of the transaction falls due on the installment's due date (the loaded
// installment itself does not count).
bool vencimentoDuplicado(const Venda& v);

// The installment as a new title (its key left in the installment) in one database
// transaction: under a condition with a cash box or bank account it goes in settled together
// with its settlement row, and the other titles are settled again with it; then the credit
// limit decides. Any failure rolls everything back.
comum::Resultado msInserirPagamento(DocumentoVenda& d, ParcelaVenda& pParcela, qint16 piPermissao);
comum::Resultado msInserirPagamento(Venda& v);
// Rewrites the loaded installment (open or overdue by its due date; its balance the amount
// less what was already settled), then the credit limit decides.
comum::Resultado msAlterarPagamento(DocumentoVenda& d, const ParcelaVenda& pParcela, qint16 piPermissao);
comum::Resultado msAlterarPagamento(Venda& v);
// Deletes the loaded installment and the settlement this form wrote for it. A title that
// holds a settlement recorded in the receivables is refused with a message.
comum::Resultado msExcluirPagamento(DocumentoVenda& d, const ParcelaVenda& pParcela, qint16 piPermissao);
comum::Resultado msExcluirPagamento(Venda& v);

// Settles every title of the transaction through the cash box (plContaCaixaId above 0) or
// the bank account: the form's own settlements are written again, one per title, each with
// the title's status and balance; titles holding a settlement recorded in the receivables are
// left as they are. Runs inside the caller's database transaction when there is one, else in
// its own; every statement is checked and a failure leaves nothing of the run.
comum::Resultado msBaixarPagamentos(const DocumentoVenda& d, qint16 piPermissao, long plContaCaixaId,
                                    long plContaMovimentoId);
comum::Resultado msBaixarPagamentos(const Venda& v, long plContaCaixaId, long plContaMovimentoId);
// The settlement at sight when the header's condition names a cash box or bank account;
// nothing done otherwise.
comum::Resultado baixarPagamentosCondicao(const DocumentoVenda& d, qint16 piPermissao);
comum::Resultado baixarPagamentosCondicao(const Venda& v);

// A save that commits and then settles the titles at sight answers its own result and, beside
// it, what that settlement answered: the save stands whatever the settlement says, and the form
// shows both.
struct [[nodiscard]] ResultadoComBaixa : comum::Resultado {
    comum::Resultado baixa;
};
inline const QString kErroBaixaAVista = QStringLiteral("Erro na baixa à vista das parcelas.");
// After a committed save (pr.ok) the settlement at sight of baixarPagamentosCondicao; its
// failure is kept in `baixa` with kErroBaixaAVista and the error's description.
ResultadoComBaixa baixarDepoisDaGravacao(const DocumentoVenda& d, qint16 piPermissao, const comum::Resultado& pr);
ResultadoComBaixa baixarDepoisDaGravacao(const Venda& v, const comum::Resultado& pr);

// Removes the form's own settlements of the transaction and reopens those titles, inside the
// caller's database transaction, so that the installments can be generated again. 0 on success.
int desfazerBaixasAVista(long plTransacaoId, qint16 piPermissao);
// Settlements of the transaction's titles recorded in the receivables (plLancamentoId: only
// that title's).
long baixasDoFinanceiro(long plTransacaoId, long plLancamentoId = 0);
// What the form says when it refuses to remove payments recorded in the receivables.
void avisarBaixasDoFinanceiro();

// One row of the payments grid.
struct LinhaGradePagamento {
    long lancamentoId = 0;
    QDate emissao;
    QDate vencimento;
    double valor = 0;
    QString tipo;
    QString numeroDocumento;
    QString situacao;
    QDate pagamento; // the title's own payment date; empty while it has none
};
// The titles of the transaction that have a kind and a situation, by due date.
QList<LinhaGradePagamento> lerPagamentos(long plTransacaoId);

struct PagamentoCarregado {
    ParcelaVenda parcela;
    long situacaoId = 0;
    long tipoLancamentoId = 0;
    // Neither settled (6) nor negotiated (10): it may be changed and deleted.
    bool editavel() const { return situacaoId != 6 && situacaoId != 10; }
};
// A title of the transaction.
std::optional<PagamentoCarregado> msMontarPagamento(long plTransacaoId, long plLancamentoId);

} // namespace transacoes

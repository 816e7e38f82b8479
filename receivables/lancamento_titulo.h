#pragma once
// Entry of one title by hand: insert (open, overdue or paid at sight), alteration,
// deletion and the split into installments N/01 ... N/nn. Each save is one
// transaction holding the title, its audit row, the budget test of a payable and the
// settlement at sight; any failure leaves none of them.
#include "common/gravacao.h"
#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace contas {

struct DadosTitulo {
    long lancamentoId = 0; // 0: a new title
    long senso = 1;
    long pessoaId = 0;
    QString nomePessoa;
    long planoContaId = 0;
    long centroCustoId = 0;
    long tipoLancamentoId = 0;
    QString textoTipo;
    QString numeroDocumento;
    QString descricao;
    QDate emissao;
    QDate vencimento;
    double valor = 0;
    // Paid at sight: one settlement of the whole value on the due date.
    bool aVista = false;
    long contaCaixaId = 0; // one of the two
    long contaMovimentoId = 0;
    long tipoDocumentoPagante = 0;
    QString numeroDocumentoPagante;
};

// A title of the current unit as the entry screen loads it.
struct TituloCarregado : DadosTitulo {
    long situacao = 0;
    QString textoSituacao;
    QString cpfCnpj;
    QString descricaoPlano; // empty without an account
};

// The title of the current unit with that id and direction (adjustment titles never load).
std::optional<TituloCarregado> carregarTitulo(long plLancamentoId, long plSenso);

// First other title of the current unit with the same party, document number and
// direction; 0 when none. The title being altered is left out.
long tituloComMesmoNumero(const DadosTitulo& pdTitulo);

// "Valor Ref. ao " + kind + " N.º " + number + " - " + party.
QString historicoAutomatico(const QString& psTextoTipo, const QString& psNumero, const QString& psNome);
// The history of the settlement at sight.
QString historicoBaixaAVista(const DadosTitulo& pdTitulo);

// Inserts the title (pdTitulo.lancamentoId receives the key). True when all was kept.
// A title is dated by its emission, and one entered at sight is settled on its due date: neither
// may lie in a closed month (the screen asks before its question; the saves ask again inside
// their write transaction).
comum::Resultado recusarTituloFechado(const DadosTitulo& pdTitulo);

comum::Resultado inserirTitulo(DadosTitulo& pdTitulo, const QString& psTela, qint16 piPermissao);
// Alters the loaded title: its settlements stay and the balance is the new value less
// what they settled. A value below the settled amount is refused with its message box.
comum::Resultado alterarTitulo(const DadosTitulo& pdTitulo, const QString& psTela, qint16 piPermissao);
// Deletes the title of the current unit; settled (6) and negotiated (10) titles, and
// titles the database still references, stay.
comum::Resultado excluirTitulo(long plLancamentoId, const QString& psTela, qint16 piPermissao);

// One installment as the installment dialog shows and confirms it.
struct Parcela {
    int numero = 1;
    double valor = 0;
    QDate vencimento;
    QString numeroDocumento;
    int quantidade = 0; // asked with the first installment only
    int intervalo = 0;  // days between due dates
};
// Shows the dialog with a proposal; the confirmed installment, or nullopt for "&Sair".
using ConfirmarParcela = std::function<std::optional<Parcela>(const Parcela& pdProposta)>;

// N + "/" + the installment number in two digits.
QString numeroParcela(const QString& psNumero, int piParcela);

// Splits the title: asks for each installment and inserts it at once in a transaction
// of its own; the next proposal keeps the value and falls the interval after the
// confirmed due date. Stops at "&Sair" (what was inserted stays) or at a failed save.
// plIds receives the keys; answers true when every installment was asked and kept.
comum::Resultado parcelarTitulo(const DadosTitulo& pdTitulo, const QString& psTela, qint16 piPermissao,
                                const ConfirmarParcela& pfConfirmar, QList<long>* plIds = nullptr);

// A title that another document keeps: by default an open receivable (a contract's
// installment, ContratoID tying it back), the whole value as balance; a loan's payables and
// credit set the direction, status and CapitalGiroID. numeroDocumento builds the document
// number from the key being tried, which it may carry.
struct TituloDocumento {
    long contratoId = 0;
    long capitalGiroId = 0;
    long senso = 1;                          // receivable
    long situacao = 5;                       // open
    int numeroParcela = 0;                   // none when 0
    std::optional<double> valorParcelaJuros; // the charges part of a loan installment
    std::optional<double> acrescimo;
    long lancamentoPrincipalId = 0; // a surcharge title (TipoContaAcerto 1) of that title
    long condicaoPagamentoId = 0;
    long centroCustoId = 0;
    long tipoLancamentoId = 0;
    long planoContaId = 0;
    long pessoaId = 0;
    QString descricao;
    QDate emissao;
    QDate vencimento;
    double valor = 0;
    std::function<QString(long plChave)> numeroDocumento;
};
// Inserts it with a fresh key inside the caller's transaction: gfExecutarSQL's answer, or a
// refusal left to the frame when it is issued in a closed month; plChave receives the key written.
int inserirTituloDocumento(const TituloDocumento& pdTitulo, qint16 piPermissao, long* plChave = nullptr);

} // namespace contas

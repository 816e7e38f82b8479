#pragma once
// Returns of negotiated titles: the buyer gives a title back and debits the company with its
// value plus charges. The title becomes an open receivable again (3 or 5 by its due date) and
// keeps its operation; the return is two settled payables linked to it by
// DevolucaoTituloNegociado: the charges under a chart-of-accounts entry, and the debit of the
// title's value plus the charges, whose settlement row takes the money out of a cash box or
// bank account. Both are settled (ValorBaixa, DataBaixa and a settlement row written through
// the receivables' routine); only the debit's settlement names an account, so the account
// moves once. Saving again replaces the return; deleting it puts the title back to 10.
// Every read and write keeps to the current operating unit; each save is one transaction.
#include "common/gravacao.h"
#include "treasury/lancamento_caixa.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace tesouraria {

struct TituloNegociado {
    long lancamentoId = 0;
    long operacao = 0;
    QDate negociacao; // the operation's DataEvento
    long compradorId = 0;
    long centroCustoId = 0;
    long situacaoId = 0;
    long tipoLancamentoId = 0;
    long pessoaId = 0;
    QString numeroDocumento;
    QDate emissao;
    QDate vencimento;
    double valor = 0;
};

struct Devolucao {
    long tituloId = 0;
    ContaFinanceira conta;
    QDate data; // of the debit
    double encargos = 0;
    long planoContaId = 0;
};

// What a saved return shows on loading.
struct DevolucaoGravada {
    ContaFinanceira conta;
    double totalDebito = 0; // the debit's settlement
    QDate data;
    bool temEncargos = false;
    double encargos = 0;
    long planoContaId = 0;
    QString descricaoPlano;
};

inline const QString ksNegociadoNaoEncontrado = QStringLiteral("Título/Documento negociado não encontrado");
inline const QString ksEncargosNegativos =
    QStringLiteral("O campo \"Valor dos encargos/Despesas\" não pode ser negativo.");
inline const QString ksTituloBaixadoNaoDevolve =
    QStringLiteral("Título baixado não pode ser devolvido nem ter sua devolução excluída.");

// "Foram encontrados N Lançamento(s) com esse mesmo número de documento, " + line break +
// "Lançamento(s): " + the ids joined by ", ".
QString gfMensagemNegociadosMesmoNumero(const QList<long>& plIds);
// The histories of the two entries.
QString gfHistoricoEncargosDevolucao(const QString& psNumero, long plTitulo);
QString gfHistoricoDebitoDevolucao(const QString& psNumero, long plTitulo);
// 3 when the due date is before the working date, else 5.
long gfSituacaoAposDevolucao(const QDate& pdtVencimento, const QDate& pdtTrabalho);

// Negotiated receivables of the current unit with that document number (the buyer's credits
// left out), in key order; the text is bound, never pasted into the statement.
QList<TituloNegociado> gfTitulosNegociadosPorNumero(const QString& psNumero);
// The negotiated receivable of the current unit with that id.
std::optional<TituloNegociado> gfCarregarTituloNegociado(long plLancamentoId);
// The title's saved return; nullopt without one.
std::optional<DevolucaoGravada> gfLerDevolucao(long plLancamentoId);

// The return's debit dated in a closed month: "O campo "Data do Lançamento/Débito" deve ser maior
// do que a data do fechamento." (the window asks before its question, the saves inside).
comum::Resultado gfRecusarDevolucaoFechada(const QDate& pdtData);
// Writes the return (replacing a previous one) and reopens the title. A settled title and
// charges below zero are refused.
comum::Resultado gfGravarDevolucao(const Devolucao& d, qint16 piPermissao);
// Deletes the return's entries and their settlement rows and puts the title back to 10; a
// return dated in a closed month stays.
comum::Resultado gfExcluirDevolucao(long plLancamentoId, qint16 piPermissao);

} // namespace tesouraria

#pragma once
// Settlement of one title (LancamentoBaixas): partial settlements, the surcharge and
// discount titles a settlement creates, the title's status and open balance, the
// removal of a settlement and the cancellation of a title without receipt. Every
// save is one transaction with its audit row; every read and write keeps to the
// operating unit selected in the main window.
#include "common/gravacao.h"
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace contas {

// A title as the settlement screen shows it. Loading writes nothing.
struct TituloParaBaixa {
    long lancamentoId = 0;
    long senso = 0;
    long situacao = 0;
    QString textoSituacao;
    long pessoaId = 0;
    QString nomePessoa;
    long centroCustoId = 0;
    QString descricaoCentroCusto;
    long planoContaId = 0;
    QString descricaoPlano; // empty without an account
    long tipoLancamentoId = 0;
    QString textoTipo;
    QString numeroDocumento;
    QString descricao;
    QDate vencimento;
    double valorOriginal = 0;
    double somaBaixas = 0;
    double saldo = 0;
    // The payment date and account kept on the title row itself (older titles).
    QDate dataBaixaPropria;
    long contaCaixaPropria = 0;
    long contaMovimentoPropria = 0;
    // A loan installment: its interest title becomes the surcharge and the value is locked.
    long capitalGiroId = 0;
    bool temJuros = false;
    double juros = 0;
    long planoJuros = 0;
    QString descricaoPlanoJuros;
};

// The title of the current unit with that id and direction; adjustment titles never load.
std::optional<TituloParaBaixa> carregarTituloParaBaixa(long plLancamentoId, long plSenso);
// Ids of the titles of the current unit and direction with that document number (any
// title, adjustment titles included, as the search finds them), in key order.
QList<long> titulosPorNumeroDocumento(const QString& psNumeroDocumento, long plSenso);

// One row of the settlements grid.
struct LinhaBaixa {
    long lancamentoBaixasId = 0;
    QDate dataBaixa;
    double valorOriginalBaixa = 0;
    double valorTotalBaixa = 0;
};
QList<LinhaBaixa> lerBaixas(long plLancamentoId);

// A settlement as the screen holds it.
struct DadosBaixa {
    long lancamentoBaixasId = 0; // 0: a new settlement
    long lancamentoId = 0;
    long contaCaixaId = 0; // at most one of the two accounts; neither for a negotiated title
    long contaMovimentoId = 0;
    long tipoLancamentoId = 0;
    QString textoTipo;
    QString numeroDocumento;
    QString descricao;
    QDate dataBaixa;
    double valor = 0; // the part of the title's value paid off
    double acrescimo = 0;
    long planoAcrescimo = 0;
    double desconto = 0;
    long planoDesconto = 0;
    long controleChequeId = 0; // read back only
};

// A settlement of the current unit's title, with its surcharge and discount read from
// its adjustment titles.
std::optional<DadosBaixa> carregarBaixa(long plLancamentoBaixasId);

// Value + surcharge − discount, to the cent.
double totalBaixa(double pdValor, double pdAcrescimo, double pdDesconto);

enum class ResultadoBaixa {
    Gravada,
    ValorSuperior, // more than the open balance: "O valor total baixado é superior ao original lançado."
    ValorNegativo, // total below 0: "Valor da baixa não pode ser negativo"
    Falhou         // not written; the status bar or the write routine told why
};

// Inserts (lancamentoBaixasId 0, which then receives the new key) or alters a settlement,
// its adjustment titles, its audit row, the title's status and open balance, in one
// transaction. The open balance is read again inside the transaction, so two
// workstations cannot settle the same amount twice.
// Anything but Gravada leaves in poFalha what the screen shows (the two value refusals
// as an "Atenção:" result for the error box).
ResultadoBaixa gravarBaixa(DadosBaixa& pdBaixa, const QString& psTela, qint16 piPermissao,
                           comum::Resultado* poFalha = nullptr);

// Deletes one settlement and its adjustment titles; writes the status (by the due date,
// then by the balance), the open balance and an "EXCLUIR" audit row. One transaction.
comum::Resultado excluirBaixa(long plLancamentoBaixasId, const QString& psTela, qint16 piPermissao);

// Writes the title off without receipt (13). The settlements already recorded were real
// money and stay with their adjustment titles; an "ALTERAR" audit row records the open
// balance written off. One transaction.
comum::Resultado cancelarTitulo(long plLancamentoId, const QString& psTela, qint16 piPermissao);

// Links the settlement to the cheque control row that paid it.
comum::Resultado vincularCheque(long plLancamentoBaixasId, long plControleChequeId, qint16 piPermissao);

// Writes the open balance and, where the rule asks, the status of the title from its
// settlements. Runs inside the caller's transaction. False when a write failed.
bool atualizarSituacaoESaldo(long plLancamentoId, qint16 piPermissao);

// Inserts one settlement row with a fresh key, inside the caller's transaction. Answers
// gfExecutarSQL's result; plChave receives the key.
int inserirLinhaBaixa(const DadosBaixa& pdBaixa, qint16 piPermissao, long* plChave);

// How the lists name a cash box (its description) or a bank account (bank - agency - number).
QString descricaoConta(long plContaCaixaId, long plContaMovimentoId);

// Default histories of a settlement.
QString historicoBaixa(long plSenso, const QString& psTextoTipo, const QString& psNumero, const QString& psNome);

} // namespace contas

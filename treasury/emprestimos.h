#pragma once
// Loan and working-capital contracts (CapitalGiro): the money a creditor credits into a cash
// box or bank account and the installments that pay it back. A save writes the contract and
// all its titles anew in one transaction: the credit (a receivable settled into the account)
// and, per installment, a principal payable and its charges payable. A contract whose
// installments hold any settlement is history: neither saved again nor deleted, so that no
// payment recorded against it is ever lost.
#include "common/gravacao.h"
#include "treasury/lancamento_caixa.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace tesouraria {

struct Emprestimo {
    long id = 0; // 0: a new contract
    long centroCustoId = 0;
    long pessoaId = 0;
    QString nomePessoa;
    QString cpfCnpj;
    QDate data; // the credit's date
    QString descricao;
    QString numeroContrato;
    ContaFinanceira conta;
    QString descricaoConta;
    bool baixaAutomatica = false;
    long tipoPagamentoId = 0;
    double valorCadaParcela = 0;
    double valorCredito = 0;
    long planoCredito = 0;   // income
    long planoJuros = 0;     // expense of the charges
    long planoPrincipal = 0; // expense of the principal installments
    int quantidade = 0;
    int dias = 30;
    QDate primeiroVencimento;
    // Read back on loading.
    QString descricaoCentro, descricaoTipo;
    QString descricaoPlanoCredito, descricaoPlanoJuros, descricaoPlanoPrincipal;
    double valorBruto = 0, valorJuros = 0, taxaJuros = 0;
};

// Total to repay, charges and the charges as a percentage of the credit, to the cent
// (rate 0 without a credit).
struct FigurasEmprestimo {
    double total = 0;
    double encargos = 0;
    double taxa = 0;
};
FigurasEmprestimo gfCalcularEmprestimo(double pdCredito, double pdParcela, int piQuantidade);

struct ParcelaEmprestimo {
    int numero = 0;
    double principal = 0;
    double encargos = 0;
    QDate vencimento;
};
// The split: principal C ÷ n and charges V − principal, the first installment absorbing the
// rounding so that the principals add up to C; due dates piDias calendar days apart.
// Empty for a quantity below 1.
QList<ParcelaEmprestimo> gfDividirEmprestimo(double pdCredito, double pdParcela, int piQuantidade,
                                             const QDate& pdtPrimeiro, int piDias);

// The texts of the titles.
QString gfHistoricoCreditoEmprestimo(const Emprestimo& e, const QString& psNumeroMostrado);
QString gfHistoricoParcelaEmprestimo(const Emprestimo& e, int piParcela);
QString gfDocumentoParcelaEmprestimo(const QString& psNumeroContrato, int piParcela);
// "Transação número " + number + " não existe no Banco de Dados."
QString gfMensagemEmprestimoInexistente(const QString& psNumero);

inline const QString ksEmprestimoComBaixas =
    QStringLiteral("O contrato possui parcelas com baixas lançadas e não pode mais ser alterado nem excluído.");
inline const QString ksQuantidadeParcelasInvalida = QStringLiteral("A quantidade de parcelas deve ser maior que zero.");

// The contract of the current unit, with its creditor and the descriptions of its registers.
std::optional<Emprestimo> gfCarregarEmprestimo(long plId);

// A principal installment as the screen's grid and the print show it.
struct ParcelaDoEmprestimo {
    long lancamentoId = 0;
    int numero = 0;
    QString numeroDocumento;
    double principal = 0;
    double encargos = 0;
    QDate vencimento;
    long situacao = 0;
    QString textoSituacao;
};
// The contract's principal titles of the current unit, by installment number.
QList<ParcelaDoEmprestimo> gfParcelasEmprestimo(long plId);
// True when an installment title (principal or charges) of the contract holds a settlement.
bool gfEmprestimoComBaixas(long plId);

// Inserts (id 0; the new number goes to e.id) or rewrites the contract of the current unit
// with all its titles, in one transaction. A failure leaves nothing and e.id as it was.
comum::Resultado gfGravarEmprestimo(Emprestimo& e, qint16 piPermissao);
// Deletes the contract of the current unit and its titles with their settlements, in one
// transaction.
comum::Resultado gfExcluirEmprestimo(long plId, qint16 piPermissao);

// The contract list.
struct LinhaEmprestimo {
    long id = 0;
    QDate data;
    long pessoaId = 0;
    QString nome;
    QString numeroContrato;
    double total = 0;
};
// The current unit's contracts, of one party when plPessoaId is above 0, by date and number.
QList<LinhaEmprestimo> gfListarEmprestimos(long plPessoaId);

} // namespace tesouraria

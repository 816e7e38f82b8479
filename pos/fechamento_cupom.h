#pragma once
// The closing of a point-of-sale sale: the other payments in installments (frmFeVen), then the
// cash received with its change, the cash title and the fiscal coupon (frmFeVeR). The coupon is
// printed before anything of the closing is written, and a sale whose coupon did not print
// stays open and unpaid; settlements at once go through the receivables' settlement rows.
#include "common/gravacao.h"

#include <QDate>
#include <QList>
#include <QString>

namespace balcao {

inline const QString kValoresPagamentoMenores =
    QStringLiteral("Os Valores de Pagamento devem ser maiores do que o Valor da Venda");
inline const QString kMensagemFimCupom = QStringLiteral("Obrigado, volte sempre...");
inline const QString kCupomNaoImpresso =
    QStringLiteral("O cupom fiscal não foi impresso: a venda continua aberta e não foi recebida.");
inline const QString kGravacaoNaoPermitida =
    QStringLiteral("Gravação de Registros não permitida para este Grupo de Usuários");
inline const QString kCondicaoDinheiroSemParcela =
    QStringLiteral("A condição de pagamento em dinheiro não gera parcela: a venda não foi encerrada.");

// A payment condition and the account whose titles it settles at once (a cash box wins).
struct CondicaoCaixa {
    long condicaoPagamentoId = 0;
    long contaCaixaId = 0;
    long contaMovimentoId = 0;
    bool baixarNaHora() const { return contaCaixaId > 0 || contaMovimentoId > 0; }
};
// The cash condition: the lowest key above 0 of kind 5.
CondicaoCaixa lerCondicaoDinheiro();
CondicaoCaixa lerCondicaoCaixa(long plCondicaoPagamentoId);

// Cash received plus the other payments less the sale's total, to the cent.
double calcularTrocoCaixa(double pdRecebido, double pdOutros, double pdTotal);
// The sale's titles of other kinds than cash.
double somarOutrosPagamentos(long plTransacaoId);

// One row of the installments grid, by due date.
struct PagamentoVenda {
    long lancamentoId = 0;
    long numeroParcela = 0;
    QDate vencimento;
    double valor = 0;
    long tipoLancamentoId = 0;
    QString tipo;
    QString numeroDocumento;
};
QList<PagamentoVenda> lerPagamentosVenda(long plTransacaoId);

struct OutrosPagamentos {
    long transacaoId = 0;
    long centroCustoId = 0;
    long tipoLancamentoId = 0;
    long condicaoPagamentoId = 0;
    double valor = 0;
    QDate emissao; // the working date
};
// "Gerar Parcelas": the sale's earlier titles go with their settlements (reversed through the
// receivables), the chosen kind and condition become the sale's, the installments are written
// and, for a condition tied to an account, settled at once. One database transaction.
comum::Resultado gerarOutrosPagamentos(const OutrosPagamentos& p, qint16 piPermissao);

// The fiscal coupon of a sale, as the printer receives it.
struct ItemCupomFiscal {
    QString codigo, descricao, aliquota, quantidade, valorUnitario;
};
struct PagamentoCupomFiscal {
    QString forma, valor;
};
struct CupomFiscal {
    QList<ItemCupomFiscal> itens;
    QList<PagamentoCupomFiscal> pagamentos;
};
// The lines of the sale with their rates; the cash received under the cash kind's name and each
// other kind of the sale's titles with its sum.
CupomFiscal montarCupomFiscal(long plTransacaoId, double pdRecebido);
// Sends the coupon; true only when every command was done. A failure after the opening cancels
// the coupon; every failure is told by the result check.
bool imprimirCupomFiscal(const CupomFiscal& pcCupom);

struct EncerramentoVenda {
    long transacaoId = 0;
    long centroCustoId = 0;
    double total = 0;
    double recebido = 0; // the cash handed over
    QDate data;          // the working date
};
struct ResultadoEncerramento {
    comum::Resultado resultado;
    bool encerrada = false;
    double troco = 0;
};
// "Encerrar Venda": the change checked, the coupon printed (with a fiscal printer), then the
// payment written in one database transaction: the sale's condition, the cash title of the
// cash kept and its settlement at once. Nothing is written when the coupon failed, and a
// coupon whose payment could not be written is cancelled.
ResultadoEncerramento encerrarVendaCaixa(const EncerramentoVenda& e, qint16 piPermissao, bool pbImpressoraFiscal);

} // namespace balcao

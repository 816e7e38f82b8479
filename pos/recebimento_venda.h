#pragma once
// The payment of an express sale: a general discount, the cash handed over and, for the rest,
// a payment type and condition. Saving replaces all the sale's receivables: a cash title for
// the money kept (settled at once through the receivables when the unit's condition names a
// cash box or a bank account) and the installments of the rest.
#include "common/gravacao.h"
#include "pos/configuracao_venda_rapida.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace balcao {

// The amounts of the screen, each to the cent.
struct ValoresRecebimento {
    double subtotal = 0; // total less the discount
    double troco = 0;    // the change, when the cash is above the subtotal
    double parcelar = 0; // what is left for installments
    double dinheiro = 0; // the cash kept: cash less change
};
ValoresRecebimento calcularRecebimento(double pdTotal, double pdDesconto, double pdDinheiro);
// The discount in money from the percent, and the percent from the money (0 when it is not positive).
double descontoDoPercentual(double pdTotal, double pdPercentual);
double percentualDoDesconto(double pdTotal, double pdDesconto);

struct Recebimento {
    long transacaoId = 0;
    QDate data; // the sale's date: issue date of every title, due and settlement date of the cash
    double total = 0;
    double percentualDesconto = 0;
    double desconto = 0;
    double dinheiro = 0;
    long tipoLancamentoId = 0;    // of what is left for installments
    long condicaoPagamentoId = 0; // chosen from the type's list
};

inline const QString kTipoNaoSelecionado = QStringLiteral("O campo Tipo deve ser selecionado.");
inline const QString kCondicaoNaLista = QStringLiteral("O campo Condição precisa ser escolhido na lista.");
inline const QString kDescontoInvalido = QStringLiteral("Desconto Geral (%) deve ser um valor entre zero e o total.");
inline const QString kParcelasBaixadas =
    QStringLiteral("Esta venda possui parcelas baixadas no financeiro: o recebimento não pode ser refeito.");
inline const QString kSemCondicaoParcelas =
    QStringLiteral("A condição escolhida não gera parcelas: escolha uma condição com parcelas.");

// The checks before saving: the discount within the total; with something left for
// installments, a payment type and a condition of the type's list that makes installments.
std::optional<comum::Resultado> consistirRecebimento(const Recebimento& r);

// "Descrição" of the cash title and of its settlement.
QString descricaoTituloDinheiro(long plTransacaoId);
QString descricaoBaixaDinheiro(long plTransacaoId);

// Replaces the sale's receivables in one database transaction: the old titles and their
// settlements removed, the discount stored on the sale, the chosen condition and type made the
// sale's, the cash title written (and settled when the configured condition names a cash box
// or a bank account), then the installments of the rest. Any failure leaves the old ones.
// A sale whose other titles hold settlements recorded in the receivables is refused.
comum::Resultado gravarRecebimento(const Recebimento& r, const ConfiguracaoVendaRapida& c, qint16 piPermissao);

// "&Excluir": the sale's receivables and their settlements removed and its discount cleared,
// in one database transaction; the sale is unpaid again.
comum::Resultado excluirRecebimento(long plTransacaoId, qint16 piPermissao);

// The removal alone, inside the caller's database transaction (the express sale reopens a paid
// sale this way before it takes a new item). False when a write failed or was refused.
bool removerRecebimentos(long plTransacaoId, qint16 piPermissao, comum::Resultado* poFalha = nullptr);

// One row of the installments grid (the cash title is not listed).
struct LinhaRecebimento {
    long lancamentoId = 0;
    QString tipo;
    QDate vencimento;
    double valor = 0;
    QString numeroDocumento;
    QString situacao;
    QDate pagamento;
};
QList<LinhaRecebimento> lerParcelasRecebimento(long plTransacaoId);

// The discount stored with the sale's payment.
double descontoRecebimento(long plTransacaoId);

} // namespace balcao

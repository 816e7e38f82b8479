#pragma once
// Discount operations: open receivables sold in advance to a buyer, who keeps a discount
// and credits the rest. The operation (TitulosNegociados) links its titles, which go from
// open (5) to negotiated (10), and records the discount as a payable already settled (the
// charge title, named in LancamentoJuros). Each save is one transaction.
//
// An open title belongs to one operation at a time: a save links only titles still open and
// unlinked (or already its own), read again inside the transaction. An operation whose
// buyer's credits or returns are recorded keeps them: it cannot be deleted while they exist.
#include "common/gravacao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace tesouraria {

struct TituloDescontado {
    long lancamentoId = 0;
    QString numeroDocumento;
    QString cpfCnpj;
    QString nome; // Cliente/Sacado
    QDate emissao;
    QDate vencimento;
    double valor = 0;
    long situacao = 0;
    int dias = 0;
};

struct OperacaoDesconto {
    long id = 0;              // the loaded operation; 0 for a new one
    long lancamentoJuros = 0; // its charge title
    QDate data;               // DataEvento, the negotiation date
    long compradorId = 0;
    QString nomeComprador;
    QString cpfCnpjComprador;
    long centroCustoId = 0;
    long planoContaId = 0;
    QString descricaoPlano;
    bool baixaAutomatica = false;
    double desconto = 0;
    QList<TituloDescontado> titulos;

    double totalTitulos() const; // sum of the titles' values, to the cent
    double liquido() const;      // total − discount, to the cent
    bool alteravel() const;      // every title still negotiated (or not yet linked)
};

inline const QString ksTituloJaRelacionado = QStringLiteral("Este título já foi relacionado.");
inline const QString ksMaisDeUmTitulo = QStringLiteral("Foram encontrados mais de 1 título no mesmo lançamento.");
inline const QString ksTotalNegociadoVazio = QStringLiteral("Total de títulos negociados, deve ser preenchido.");
inline const QString ksOperacaoComMovimentos =
    QStringLiteral("A operação possui recebimentos ou devoluções lançados e não pode ser excluída. Exclua-os antes.");
inline const QString ksOperacaoNaoAlteravel =
    QStringLiteral("A operação não pode mais ser alterada: um de seus títulos já foi baixado ou devolvido.");

// "Débito dos juros sobre desconto de títulos - Transação n.º " + the number.
QString gfHistoricoJurosDesconto(long plOperacao);
// "A Transação número " + number + " não existe no Banco de Dados."
QString gfMensagemOperacaoInexistente(const QString& psNumero);
// "O título n.º X não está mais em aberto ..." for a title another operation took meanwhile.
QString gfMensagemTituloIndisponivel(const QString& psNumero);

// Whole days from pdtDe to the due date; 0 when either date is missing.
int gfDiasAteVencimento(const QDate& pdtDe, const QDate& pdtVencimento);
// Discount × 100 / total; nullopt for a zero total (the screen keeps its text).
std::optional<double> gfMediaTaxaJuros(double pdTotal, double pdDesconto);
// "##0.00%": the rate rounded to the cent as every amount is (2,675 gives "2,68%").
QString gfTextoTaxaJuros(double pdTaxa);
// Mean of the days; nullopt when their sum is 0.
std::optional<double> gfMediaDias(const QList<int>& plDias);
// "37,5 dias": the mean unrounded, with the decimal comma.
QString gfTextoMediaDias(double pdMedia);

// The receivable of the current unit with that id, joined with its party. The number of rows
// found goes to piEncontrados (more than one is the screen's error).
std::optional<TituloDescontado> gfLerTituloParaDesconto(long plLancamentoId, const QDate& pdtNegociacao,
                                                        int* piEncontrados = nullptr);

// The operation of the current unit with its buyer, chart entry and titles (days counted from
// each title's issue date, as the list shows them on loading).
std::optional<OperacaoDesconto> gfCarregarOperacaoDesconto(long plOperacao);

// Inserts (id 0) or changes the operation; on success id and lancamentoJuros hold the keys.
// A failure leaves both as they were.
comum::Resultado gfGravarOperacaoDesconto(OperacaoDesconto& op, qint16 piPermissao);

// Reopens its titles still negotiated and deletes the charge title and the operation.
comum::Resultado gfExcluirOperacaoDesconto(long plOperacao, qint16 piPermissao);

} // namespace tesouraria

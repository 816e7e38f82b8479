#pragma once
// Several stored exits of one client merged into one new exit, so that one invoice covers
// them: the sources' product lines grouped, their services, freight, insurance and other
// charges carried, the totals and installments recomputed, the sources marked and their open
// titles replaced by the merged transaction's, all in one database transaction.
#include "common/gravacao.h"
#include "transactions/documento_venda.h"

#include <QDate>
#include <QList>
#include <QString>

namespace transacoes {

inline const QString kFonteJaUnificada = QStringLiteral("A transação %1 já foi unificada.");
inline const QString kFonteFaturada = QStringLiteral("A transação %1 já possui nota fiscal emitida.");
inline const QString kFonteInvalida = QStringLiteral("A transação %1 não é uma saída do cliente nesta unidade.");
inline const QString kFonteCancelada = QStringLiteral("A transação %1 está cancelada.");
inline const QString kFonteComBaixa = QStringLiteral("A transação %1 possui títulos baixados.");
inline const QString kSemEnderecoComercial = QStringLiteral("O cliente não possui endereço comercial cadastrado.");
inline const QString kSemFontes = QStringLiteral("Selecione ao menos uma transação.");

// What the selection lists: the client's exits of the kind in the period, of the current unit,
// not merged, not cancelled, with a registered seller and no invoice number (a cancelled
// invoice keeps its).
struct FiltroUnificacao {
    long pessoaId = 0;
    long tipoTransacao = 1; // 1 sales, 4 other exits
    QDate inicio, fim;
};
struct TransacaoUnificavel {
    long transacaoId = 0;
    QDate data;
    QString vendedor; // upper case
    double icms = 0, ipi = 0, frete = 0, total = 0;
};
QList<TransacaoUnificavel> lerTransacoesUnificaveis(const FiltroUnificacao& f);

// The summed header columns of the sources, as the merge window shows them.
struct SomasUnificacao {
    double ipi = 0, frete = 0, icmsST = 0, icms = 0, total = 0, produtos = 0, seguro = 0, despesas = 0;
    double baseICMS = 0, baseICMSST = 0, basePIS = 0, pis = 0, baseCOFINS = 0, cofins = 0;
    double baseSN = 0, sn = 0, baseII = 0, ii = 0, despesasAduaneiras = 0, iof = 0;
};
SomasUnificacao msMontarTotais(const QList<long>& fontes);

// What the merge window hands to the save.
struct PedidoUnificacao {
    QList<long> fontes; // the TransacaoIDs chosen
    long pessoaId = 0;
    long tipoTransacao = 1; // 1 sales, 4 other exits
    long naturezaId = 0;
    long centroCustoId = 0;
    long modeloNFId = 0;
    long serieNFId = 0;
    QDate data;
    long vendedorId = 0;
    long condicaoPagamentoId = 0;
    long tipoLancamentoId = 0;
    long modalidadeFreteId = 1;
    QString outrasInformacoes;
};

struct [[nodiscard]] ResultadoUnificacao : comum::Resultado {
    long transacaoId = 0; // the merged transaction, 0 when nothing was written
};

// The merge. Each source is checked again inside the write: an exit of the party in the
// current unit, not merged yet, not cancelled, with no invoice number and no settled title; a
// refusal names it and writes nothing. On success the note is "Gravação efetuada com êxito.".
ResultadoUnificacao msInserirUnificacao(const PedidoUnificacao& p, qint16 piPermissao);

// The service totals of the merged transaction as its save left them.
struct ServicosUnificados {
    double servicos = 0, issRetido = 0, issPagar = 0, irrf = 0, pisCofinsCssl = 0, inss = 0;
};
ServicosUnificados lerServicosUnificados(long plTransacaoId);

// The merged lines: the sources' product lines grouped by product, nature, prices, rates and
// ICMS situation, inserted into the merged document d. gfExecutarSQL's first failure, or 0.
int mfInserirProdutos(DocumentoVenda& d, const QList<long>& fontes, qint16 piPermissao);

} // namespace transacoes

#pragma once
// The express sale: one sale at a time, opened with the unit's defaults, its items entered by
// product code or barcode with the line taxes of the regime, freed for the next sale when paid
// and deleted whole when never paid. It is a sale of the transaction form's document model:
// the header, the lines and the deletion go through the same saves.
#include "common/gravacao.h"
#include "pos/configuracao_venda_rapida.h"
#include "transactions/escolha_produto_venda.h"
#include "transactions/linha_produto_venda.h"
#include "transactions/perguntas_venda.h"
#include "transactions/venda.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace balcao {

inline const QString kProdutoInexistente = QStringLiteral("O Produto não existe no Banco de Dados.");
inline const QString kSituacaoTributariaAusente = QStringLiteral("Situação tributário do item não esta cadastrada.");
inline const QString kVendaNaoFechada =
    QStringLiteral("Venda não foi fechada, a mesma será excluída, deseja continuar?");
inline const QString kVendaPagaNaoExcluida =
    QStringLiteral("Venda já recebida: ela fica gravada e não pode ser excluída aqui.");
inline const QString kSerieNaoEscolhida =
    QStringLiteral("Os números de série do item não foram escolhidos: o item não foi gravado.");

struct VendaRapida {
    transacoes::Venda venda; // the sale's document, the item being entered, the write permission
    std::optional<ConfiguracaoVendaRapida> configuracao;
    long estadoCliente = 0; // the default client's commercial address state (line taxes); else the unit's

    long transacaoId() const { return venda.cabecalho().transacaoId; }
    bool aberta() const { return transacaoId() > 0; }
};

// The unit's defaults read again, with the default client's commercial address for the header;
// a unit without a row leaves the sale without defaults (F2 then opens nothing).
void carregarConfiguracao(VendaRapida& v, long plUnidadeId);

// A sale counts as paid once it has a title.
bool vendaPaga(long plTransacaoId);

// F2: a sale header with the unit's defaults, the date and the seller; in table/comanda mode the
// typed number (required and numeric) goes to NumeroComandaVenda. A sale already open, or a unit
// without defaults, opens nothing (a failure with no text). One database transaction.
comum::Resultado abrirVenda(VendaRapida& v, const QDate& pdtData, long plVendedorId, const QString& psNumeroMesa);

// The product of that code (reference mode) or barcode, in any unit; 0 when none.
long consultarProduto(const VendaRapida& v, const QString& psTexto);

// The product into the item being entered: price, rates, base reductions, margin, variant
// (through p.escolherGrade), with the sale's nature and cost centre.
transacoes::EscolhaProduto escolherItem(VendaRapida& v, long plProdutoId, const transacoes::PerguntasVenda& p);

// "Gravar Produto": the quantity checked, the serials asked for a serial-controlled product
// (p.escolherSeries; they are tied to the sale, its client and date with the line), the
// line's taxes computed, the line written and the totals recomputed. On a paid sale the
// payment is reopened in the same database transaction: its titles and their settlements go,
// so that nothing is left that no longer matches the sale; it is paid again with F8.
transacoes::ResultadoComBaixa gravarItem(VendaRapida& v, const transacoes::PerguntasVenda& p);

// F4 on an unpaid sale: the sale removed whole (lines, service lines, serial links, merge marks
// of the transactions merged into it). A paid sale is refused and stays.
comum::Resultado excluirVenda(VendaRapida& v);

// Frees the screen for the next sale (nothing is written).
void liberarVenda(VendaRapida& v);

// The header totals the screen shows, as the total routines left them.
struct TotaisVenda {
    double produtos = 0, ipi = 0, icms = 0, icmsST = 0, servicos = 0;
    double issRetido = 0, issDevido = 0, pisCofinsCssl = 0, irrf = 0, inss = 0;
    double total = 0;
    double descontoEspecial = 0; // the lines' special discount in money
};
TotaisVenda lerTotaisVenda(long plTransacaoId);

// The logo of the unit's parameters; nothing when the unit has no parameters row.
std::optional<QString> caminhoLogotipo(long plUnidadeId);

// The sale's items as the grid lists them, by key.
QList<transacoes::LinhaGradeProduto> itensVenda(long plTransacaoId);

} // namespace balcao

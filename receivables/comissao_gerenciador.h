#pragma once
// The commission manager's core: the sales of a period with their commission, the make-up of
// one sale (its header, or its titles when commissions are paid on what was received), the hand
// change of one row, the zeroing of a sale's commission and the listing by seller. A closed
// commission (its processing has a paid payable) and a sale of a closed month are not changed.
#include "common/gravacao.h"
#include "platform/report/dados.h"
#include "platform/report/relatorio.h"

#include <QDate>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace contas {

inline const QString ksComissaoFechada =
    QStringLiteral("Comissão Fechada: o processamento desta venda tem comissão já paga e não pode ser alterado.");
inline const QString ksComissaoMesFechado =
    QStringLiteral("Esta venda é de um mês já fechado: sua comissão não pode ser alterada.");
inline const QString ksAlterarTodosLancamentos = QStringLiteral("Deseja alterar todos os lançamentos da transação?");

struct VendaComissao {
    long transacaoId = 0;
    QDate data;
    QString notaFiscal;
    long vendedorId = 0;
    QString vendedor;
    double total = 0;
    double base = 0; // base less the hand-typed deduction
    double comissao = 0;
    bool fechada = false;
    QString tipo; // ComissaoProcessada: "A", "M" or empty
};

// The current unit's sales of the period (of the seller when above 0), newest first.
QList<VendaComissao> listarVendasComissao(const QDate& pdtInicio, const QDate& pdtFim, long plVendedorId);

struct DetalheVendaComissao {
    long transacaoId = 0;
    QString cliente;
    QString tipoPagamento;
    QString condicao;
    QString pedido;
    QString notaFiscal;
    double comissao = 0;
};
// nullopt when the sale lacks its client, payment condition or document kind.
std::optional<DetalheVendaComissao> carregarDetalheVenda(long plTransacaoId);

struct MovimentoComissao {
    long id = 0; // TransacaoID ("TR") or LancamentoID ("CR")
    QString tipo;
    QDate data;
    double valorLancado = 0;
    double base = 0;
    double desconto = 0;
    double percentual = 0;
    double comissao = 0;
};
// Origin 1: the sale itself; otherwise each of its titles.
QList<MovimentoComissao> listarMovimentosComissao(long plTransacaoId, int piOrigem);
std::optional<MovimentoComissao> carregarMovimentoComissao(long plId, int piOrigem);

// Refused for a closed commission and for a sale of a closed month.
comum::Resultado comissaoAlteravel(long plTransacaoId);

struct AjusteComissao {
    int origem = 1;
    long id = 0; // the row: the sale (origin 1) or one of its titles
    long transacaoId = 0;
    double desconto = 0; // BaseDescontoComissao
    double percentual = 0;
    double valor = 0;          // what the window shows as "Valor a Pagar"
    bool todosTitulos = false; // origin 2: every title of the sale, each from its own base
};
// The hand change: sets the figures, the sale's commission to the sum of its titles (origin 2)
// and marks the sale "M", in one transaction.
comum::Resultado gravarAjusteComissao(const AjusteComissao& pdAjuste, qint16 piPermissao);
// Base, rate and commission of the sale, its titles and lines set to 0.
comum::Resultado zerarComissao(long plTransacaoId, qint16 piPermissao);

// The listing rptDemComisG over the sales of the period grouped by seller, built on this
// workstation's RelatorioDiversos rows.
struct TextosListagemComissao {
    QString tela;
    QString unidade;
    QString percentual; // the mode caption
};
struct ListagemComissao {
    std::unique_ptr<report::Relatorio> relatorio;
    report::Dados dados;
};
inline const QString ksTituloListagemComissao = QStringLiteral("Listagem das Vendas e Comissões por Vendedor");
std::optional<ListagemComissao> gfMontarListagemComissao(const QDate& pdtInicio, const QDate& pdtFim, long plVendedorId,
                                                         const TextosListagemComissao& ptTextos);

} // namespace contas

#pragma once
// A draft document (proposal, order or service order) as the database holds it: one
// PreviaTransacao header, its number row (Orcamento, Pedido or OrdemServico), its product and
// service lines and its installments. The header and the lines are the transaction form's
// document (transactions/documento_venda.h): the draft's key stands in cabecalho.transacaoId and
// each line's own key in its transacaoProdutoId / transacaoServicoId; the saves are the draft's
// own (orders/gravacao_previa.h, orders/linhas_previa.h) over the same calculations.
#include "orders/ordem_servico_dados.h"
#include "transactions/documento_venda.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace pedidos {

// Kinds of draft (gsParametro1 of the menus).
inline const QString kProposta = QStringLiteral("O");
inline const QString kPedido = QStringLiteral("P");
inline const QString kOrdemServico = QStringLiteral("S");

// States of an order row (Pedido.SituacaoID) and of a draft header.
inline constexpr long kPedidoEmAndamento = 7;
inline constexpr long kAprovado = 8;
inline constexpr long kReprovado = 9;
inline constexpr long kEmNegociacao = 14;
inline constexpr long kEncerrado = 28;

// The mode an opener hands over: direction (glParametro1), kind (gsParametro1), content
// (gsParametro2: "V" goods, "S" services, "VS" both, "OS" service order) and the screen.
struct ModoPrevia {
    long senso = transacoes::kSaida;
    QString especie = kPedido;
    QString conteudo = QStringLiteral("V");
    long telaId = 0;

    bool compra() const { return senso == transacoes::kEntrada; }
    bool venda() const { return senso == transacoes::kSaida; }
    bool proposta() const { return especie == kProposta; }
    bool pedido() const { return especie == kPedido; }
    bool ordemServico() const { return especie == kOrdemServico; }
    bool pedidoVenda() const { return pedido() && venda(); }
    bool comProdutos() const { return conteudo != QLatin1String("S"); }
    bool comServicos() const { return conteudo != QLatin1String("V"); }
    // TipoPreviaTransacaoID: 1 sale, 2 services, 3 both, 5 purchase.
    long tipoPrevia() const;
    // The number row's table and key column.
    QString tabelaNumero() const;
    QString colunaNumero() const;
};

ModoPrevia modoDaAbertura(long plSenso, const QString& psEspecie, const QString& psConteudo, long plTelaId);

// The draft's party as the client frame shows it; pessoaId 0 for a walk-in client that the
// save registers.
struct ClientePrevia {
    long pessoaId = 0;
    int tipoPessoa = 2; // 1 natural person, 2 firm
    QString cpfCnpj;
    QString codigo;
    QString nome;
    QString email;
};

struct Previa {
    ModoPrevia modo;
    transacoes::DocumentoVenda documento; // header ids, totals, lines
    long numero = 0;                      // the number row's key; 0 while new
    long situacaoId = kEmNegociacao;      // the header's situation
    long situacaoPedido = 0;              // the order row's state as stored
    long planoContaId = 0;
    QDate dataValidade; // proposals
    QString prazoEntrega;
    QString condicaoTexto; // purchases: the typed condition
    QString observacao;
    ClientePrevia cliente;
    QList<transacoes::ParcelaVenda> parcelas; // PreviaTransacaoParcela rows, by due date
    DadosOrdemServico os;                     // service orders: the OrdemServico row

    long id() const { return documento.cabecalho.transacaoId; }
    transacoes::CabecalhoVenda& cabecalho() { return documento.cabecalho; }
    const transacoes::CabecalhoVenda& cabecalho() const { return documento.cabecalho; }
    bool nova() const { return numero == 0; }
    // A sale order stored as approved: its lines and header are locked.
    bool bloqueada() const { return modo.pedidoVenda() && situacaoPedido == kAprovado; }
};

// A new draft of that mode: working date, situation 14.
Previa novaPrevia(const ModoPrevia& m);

// The draft of that number of the mode's kind, direction and type in the current unit, with
// its client, lines and installments; nothing when there is none.
std::optional<Previa> lerPrevia(const ModoPrevia& m, long plNumero);
QString textoPreviaInexistente(long plNumero);

// The draft's lines and installments read again.
void lerLinhasPrevia(Previa& p);
QList<transacoes::ParcelaVenda> lerParcelasPrevia(long plPreviaId);

// A payment condition with a negative id lets the installments be typed by hand.
inline bool condicaoManual(long plCondicaoId) { return plCondicaoId < 0; }

} // namespace pedidos

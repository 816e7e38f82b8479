#pragma once
// The lines of a draft: product lines (PreviaTransacaoProduto) with their ICMS, IPI and ICMS-ST,
// service lines (PreviaTransacaoServico) with their ISS and withholdings, and installments
// typed by hand (PreviaTransacaoParcela). Each save or delete of a line brings the draft up to
// date (orders/recalculo_previa.h) in the same database transaction; a failure leaves the line
// and the totals as they were.
#include "common/gravacao.h"
#include "orders/previa.h"
#include "transactions/escolha_produto_venda.h"

#include <QDate>
#include <QString>
#include <QtGlobal>
#include <functional>

namespace transacoes {
class ColunasGravacao;
}

namespace pedidos {

inline const QString kRegistroDuplicado = QStringLiteral("Registro já existe no banco de dados central.");
inline const QString kPreviaSemCabecalho = QStringLiteral("Grave a prévia antes de lançar seus itens.");
inline const QString kPedidoAprovadoBloqueado =
    QStringLiteral("Pedido aprovado não pode ser alterado. Estorne a aprovação antes.");

// A line's quantity and unit value are amounts: below zero they would turn the line, the
// draft's totals and the reservation its approval writes into credits. The refusal names the
// field (its control in the answer); success otherwise.
comum::Resultado recusarLinhaNegativa(double pdQuantidade, const QString& psCampoQuantidade, double pdUnitario,
                                      const QString& psCampoUnitario);

// --- product lines ---
// The grid-variant search of a product with variants (the windows open frmPesGrade): the
// chosen variant, 0 when it was left without one, and the variant's price in pdPreco.
using EscolhaGradePrevia =
    std::function<long(long plProdutoId, const QString& psDescricao, long plGrupoTabelaPrecoId, double& pdPreco)>;
// The product's defaults for the draft's client, priced and taxed as the transaction form does
// for the same client and address: code, list price ("Vlr Origem", sales only; the variant's
// price for a product with variants), IPI and ICMS rates with their base reductions, the ICMS-ST
// margin, the client's discount and the unit value less it, the cost centre. False, the line
// emptied, when the product does not exist or its variant search was left without a choice.
bool escolherProdutoPrevia(const Previa& p, transacoes::ProdutoDocumento& l, long plProdutoId,
                           const EscolhaGradePrevia& pfEscolherGrade = {});
// The grid item's description as the line shows it (upper case); empty without one.
QString descricaoGradePrevia(long plGradeId);
// The discount and the unit value follow each other from the list price as on a sale's line:
// the value after the discount (to the cent), and the discount a lower value gives (0 when the
// value is not below it).
inline double valorComDescontoPrevia(double pdValorOrigem, double pdDesconto)
{
    return transacoes::valorComDesconto(pdValorOrigem, pdDesconto);
}
inline double descontoDoValorPrevia(double pdValorOrigem, double pdValorUnitario)
{
    return transacoes::descontoDoValor(pdValorOrigem, pdValorUnitario);
}
// The line's ICMS, IPI and ICMS-ST for the client's state; the ICMS and IPI values only when
// they are empty (a value typed or kept stays).
void calcularImpostosProdutoPrevia(const Previa& p, transacoes::ProdutoDocumento& l);
// The special discount and the value of the line, by the sale line's routines with the draft's
// rule: the discount rounded once; the value unit value × quantity + ICMS-ST. The unit value
// is already the discounted price, so the discount is not taken off a second time.
inline double descontoProdutoPrevia(const transacoes::ProdutoDocumento& l)
{
    return transacoes::descontoEspecialLinha(l, transacoes::kValorLinhaPrevia);
}
inline double valorTotalProdutoPrevia(const transacoes::ProdutoDocumento& l)
{
    return transacoes::valorTotalLinha(l, transacoes::kValorLinhaPrevia);
}
// Another line of the draft holds the same product (the line itself does not count).
bool produtoDuplicadoPrevia(const Previa& p, const transacoes::ProdutoDocumento& l);
// The columns a new product line of the draft is inserted with, its key first (the insert
// fills it in).
void colunasNovaLinhaPrevia(transacoes::ColunasGravacao& col, const transacoes::ProdutoDocumento& l, long plPreviaId);
// Inserts (key 0) or rewrites the line; its key is left in l.transacaoProdutoId.
comum::Resultado gravarProdutoPrevia(Previa& p, transacoes::ProdutoDocumento& l, qint16 piPermissao);
comum::Resultado excluirProdutoPrevia(Previa& p, long plLinhaId, qint16 piPermissao);

// --- service lines ---
// The service's defaults for the draft's client (price, ISS rate of the billing city, unit,
// withholdings, cost centre); false, the line emptied, when the service does not exist.
bool escolherServicoPrevia(const Previa& p, transacoes::ServicoDocumento& s, long plServicoId);
// ISS and withholdings of the line from its value ("HR": hours and minutes).
void calcularImpostosServicoPrevia(transacoes::ServicoDocumento& s);
bool servicoDuplicadoPrevia(const Previa& p, const transacoes::ServicoDocumento& s);
comum::Resultado gravarServicoPrevia(Previa& p, transacoes::ServicoDocumento& s, qint16 piPermissao);
comum::Resultado excluirServicoPrevia(Previa& p, long plLinhaId, qint16 piPermissao);

// --- installments typed by hand ---
// Another installment of the draft (not plExceto) falls due that day.
bool vencimentoDuplicadoPrevia(long plPreviaId, const QDate& pdtVencimento, long plExceto);
// Inserts (key 0) or rewrites the installment, its value to the cent.
comum::Resultado gravarParcelaPrevia(Previa& p, transacoes::ParcelaVenda& pParcela, qint16 piPermissao);
comum::Resultado excluirParcelaPrevia(Previa& p, long plParcelaId, qint16 piPermissao);
// The installments add up to the draft's total as both are shown ("###,###,##0.00").
bool parcelasConferem(const QList<transacoes::ParcelaVenda>& parcelas, double pdTotal);
inline const QString kParcelasNaoConferem = QStringLiteral(
    "Atenção:\rTotal das parcelas não confere com o total da transação\rDeseja realmente sair desta tela?");

} // namespace pedidos

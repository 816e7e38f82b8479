#pragma once
// The rules of the transaction form's checks that stand on the document itself. Each answers
// the failures it finds in the order the form checks its fields, each as the control it
// belongs to (objectName) and the text the user reads. The form keeps the checks of what was
// typed (lists, dates, numbers, with their experience prompts) and shows these failures where
// they fall in its order.
#include "transactions/venda.h"

#include <QList>
#include <QString>
#include <optional>

namespace transacoes {

struct FalhaCampo {
    QString campo;
    QString texto;
};
using FalhasCampo = QList<FalhaCampo>;

// The failure of that control, if any.
std::optional<FalhaCampo> falhaDo(const FalhasCampo& falhas, const QString& psCampo);

inline const QString kChaveAcessoInvalida = QStringLiteral("O código de acesso da NF-e esta invalido.");
inline const QString kAdministradoraAusente = QStringLiteral("Administradora do Cartão de Crédito não foi cadastrado.");
inline const QString kNotaTerceiroDuplicada =
    QStringLiteral("Nota Fiscal deste Fornecedor já existe no banco de dados central.");
inline const QString kEnderecoAusente = QStringLiteral("O Endereco Comercial do Cliente não está cadastrado.");
inline const QString kCfopDivergente = QStringLiteral(
    "Atenção:\rNatureza de Operação/CFOP não confere com a UF do destino/origem.\rDeseja continuar mesmo assim?");
inline const QString kGrupoServicoDiferente =
    QStringLiteral("Não é permitido o lançamento de serviços com grupos diferentes em nota fiscal eletrônica.");
inline const QString kVencimentoDuplicado = QStringLiteral("Registro já existe no banco de dados central.");

// Header: the NF-e's access key of 44 digits (model 55, with the own invoice's number on an
// exit or the other party's invoice on an entry) on txtChaveAcesso; the card administrator of
// the condition for a card payment (kind 2) on cmbCondicoes; the other party's invoice already
// on another transaction of the party (entries) on txtNumeroNota; the party's commercial
// address on cmbCliente.
FalhasCampo consistirCabecalho(const Venda& v);
// Item line: the invoice's item limit (a new line) on txtProduto; the nature's CFOP against
// where the party is on cmbNaturezaProduto (a question: the user may go on); the quantity
// above zero on txtQuantidade.
FalhasCampo consistirProduto(const Venda& v);
// Service line: the limit of service lines (a new line) on txtServico; with pbNFeServicos one
// service group per invoice on cmbServico; the quantity for the unit on txtQuantidadeServico.
FalhasCampo consistirServico(const Venda& v, bool pbNFeServicos);
// Installment: another title of the transaction falling due on its due date, on
// txtDataVencimento.
FalhasCampo consistirPagamento(const Venda& v);

} // namespace transacoes

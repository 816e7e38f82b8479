#pragma once
// Item requisitions (Requisicao, RequisicaoItens) of the current unit and their posting to the
// own stock: one adjustment of reason -1 per line, minus its quantity, on the requisition's date.
// A requisition is posted while adjustments with its number exist; posting again replaces them.
#include "common/gravacao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace estoque {

inline const QString kRegistroExistente = QStringLiteral("Registro já existe no banco de dados central.");

struct RequisicaoItens {
    long id = 0; // 0 until saved
    long centroCustoId = 0;
    QDate data;
    long funcionarioId = 0;
    QString funcionarioNome;
    QString observacao;
};

struct ItemRequisicao {
    long id = 0; // 0 for a new line
    long produtoId = 0;
    QString codigo;
    QString descricao;
    double quantidade = 0;
};

// "A Requisição número <n> não existe no Banco de Dados."
QString textoRequisicaoInexistente(const QString& psNumero);

// The requisition of the current unit with that number.
std::optional<RequisicaoItens> carregarRequisicao(long plId);
// Header insert (next key, the current unit) or update; r.id receives the new number.
comum::Resultado gravarRequisicao(RequisicaoItens& r, qint16 piPermissao);

// The lines by product code.
QList<ItemRequisicao> itensRequisicao(long plRequisicaoId);
std::optional<ItemRequisicao> carregarItem(long plRequisicaoId, long plItemId);
// Another line of the requisition (not plExceto) holds the product.
bool produtoRepetidoNaRequisicao(long plRequisicaoId, long plProdutoId, long plExceto);
// Line insert or update (quantity with 2 decimals, never below zero); refuses a repeated product
// unless the company allows the same item twice.
comum::Resultado gravarItem(long plRequisicaoId, ItemRequisicao& i, qint16 piPermissao);
comum::Resultado excluirItem(long plRequisicaoId, long plItemId, qint16 piPermissao);

bool requisicaoLancada(long plRequisicaoId);
// "O item <código> - <descrição> tem quantidade negativa: ...", the posting's refusal of a line
// stored below zero.
QString textoItemNegativo(const ItemRequisicao& pItem);
// Replaces the posting by one adjustment per line with the cost centre, in one database
// transaction. Refused when the requisition's date, or that of the posting it replaces, lies in
// a closed month. A line stored below zero refuses it too.
comum::Resultado lancarRequisicao(long plRequisicaoId, long plCentroCustoId, qint16 piPermissao);
// Removes the posting (the same refusals).
comum::Resultado estornarRequisicao(long plRequisicaoId, qint16 piPermissao);
// The posting, the lines and the header, all or nothing.
comum::Resultado excluirRequisicao(long plRequisicaoId, qint16 piPermissao);

} // namespace estoque

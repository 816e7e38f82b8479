#pragma once
// The equipment of a service order (PreviaTransacaoEquipamento): the client's items brought in
// or visited, each a product with a quantity, a value and either one of the company's own
// serials (ProdutoSerie) or a serial typed for an outside item. They stay out of the draft's
// totals and installments.
#include "common/gravacao.h"
#include "orders/linhas_previa.h"
#include "orders/previa.h"

#include <QList>
#include <QString>
#include <QtGlobal>

namespace pedidos {

struct EquipamentoPrevia {
    long id = 0; // 0 for a new line
    long produtoId = 0;
    QString codigo;
    QString descricao;
    QString unidade; // the product's unit symbol
    long gradeId = 0;
    QString grade;
    long serieId = 0;    // an own serial, 0 for an outside item
    QString numeroSerie; // the own serial's number, or the text typed for an outside item
    double valorOriginal = 0;
    double valorUnitario = 0;
    double quantidade = 0;
};

inline const QString kSerieNaoSelecionada = QStringLiteral("O campo Número de Série deve ser selecionado.");
inline const QString kEquipamentoComLancamentos = QStringLiteral(
    "O equipamento já tem peças, serviços ou controle de serviços lançados na análise técnica: exclua-os "
    "antes de trocar o produto, a grade ou o número de série.");

// The product's list price for the draft's client into the line (code, "Vlr Origem", the unit
// value with it; a product with variants takes the variant chosen in the search and its price);
// false, the line emptied, when the product does not exist or no variant was chosen.
bool escolherProdutoEquipamento(const Previa& p, EquipamentoPrevia& e, long plProdutoId,
                                const EscolhaGradePrevia& pfEscolherGrade = {});

// The product has own serials in the current unit: its line takes one through the picker.
bool produtoComSerieProprio(long plProdutoId);

// The equipment lines of the draft, with product, unit, grid item and own serial number.
QList<EquipamentoPrevia> lerEquipamentosPrevia(long plPreviaId);

// Inserts (id 0) or rewrites the line of a stored draft in one transaction; the new key goes
// to e.id. An own-serial product needs its serial, another a typed serial text; quantity and
// value are not below zero. A line the technical analysis already hangs parts, services or
// executed-service rows on keeps its product, grid item and own serial.
comum::Resultado gravarEquipamentoPrevia(const Previa& p, EquipamentoPrevia& e, qint16 piPermissao);
comum::Resultado excluirEquipamentoPrevia(const Previa& p, long plEquipamentoId, qint16 piPermissao);

} // namespace pedidos

#pragma once
// Own production of the current unit: orders (TipoProducaoID 2, what is planned) and controls
// (1, what was made), with the items made (ProducaoProdutoProduzido) and the materials they need
// (ProducaoProduto), rebuilt one composition level deep from the items after every item change.
// Controls of own production move own stock: the items made come in, the quantities recorded as
// used (QuantidadeEnviada) go out, on the production's date.
//
// Every save here is one database transaction: an item with its materials, or the whole delete.
#include "common/gravacao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace estoque {

inline constexpr long kProducaoControle = 1;
inline constexpr long kProducaoOrdem = 2;

inline const QString kLoteForaDeSequencia = QStringLiteral("Número de lote fora de sequência.");
// An order cannot take a batch number: the unit's first batch is typed on a control.
inline const QString kPrimeiroLoteNoControle =
    QStringLiteral("Esta unidade ainda não tem lote de produção: a primeira produção deve ser lançada em "
                   "\"Controle de Produção - Própria\", onde o Número do Lote é informado.");
inline const QString kProducaoComSerieVendida =
    QStringLiteral("Produção com números de série vendidos, exclusão não permitida.");
inline const QString kProducaoComNotaFiscal =
    QStringLiteral("Produção vinculada a uma Nota Fiscal, exclusão não permitida.");
inline const QString kControleNaoVoltaAOrdem =
    QStringLiteral("Um Controle de Produção não pode voltar a ser Ordem de Produção.");
inline const QString kControleComNotaFiscal =
    QStringLiteral("Produção vinculada a uma Nota Fiscal: o Tipo de Produção não pode deixar de ser Terceirizada.");

struct Producao {
    long id = 0; // 0 until saved
    long tipo = kProducaoControle;
    long centroCustoId = 0;
    QDate data;
    QDate inicio;  // invalid: none
    QDate termino; // invalid: none
    long lote = 0; // 0: none
    QString ordemServico;
    bool terceirizada = false;
    long fornecedorId = 0; // the producer, outsourced only
    QString fornecedorNome;
    QString fornecedorCpfCnpj;
    QString observacao;
};

// "A Produção número <n> não existe no Banco de Dados."
QString textoProducaoInexistente(const QString& psNumero);

// The production of the current unit with that number and type.
std::optional<Producao> carregarProducao(long plId, long plTipo);

// The current unit's highest batch, orders and controls alike, plus 1 (1 when it has none).
long proximoLoteProducao();

// Header insert (next key, the current unit, the working date and user) or update of every
// column but the key, the unit and the insert stamp; p.id receives the new number. A stored
// control never goes back to an order; one dated in a closed month keeps its type, option and
// date, and one converted into an exit transaction stays outsourced, so past stock stays put.
comum::Resultado gravarProducao(Producao& p, qint16 piPermissao);

struct ItemProducao {
    long id = 0; // 0 for a new item
    long produtoId = 0;
    QString codigo;
    QString descricao;
    QString unidade; // UnidadeMedida.Simbologia
    double quantidade = 0;
};

// The items by product description.
QList<ItemProducao> itensProducao(long plProducaoId);
std::optional<ItemProducao> carregarItemProducao(long plProducaoId, long plItemId);
// Another item of the production (not plExceto) makes the product.
bool produtoRepetidoNaProducao(long plProducaoId, long plProdutoId, long plExceto);

// Asked, inside the save, with the materials ("code - description") whose recorded used or sent
// quantities the new items no longer need; false undoes the whole change.
using ConfirmarDescarteMateriais = std::function<bool(const QStringList& psMateriais)>;

// Item insert or update (quantity with 2 decimals, the header's cost centre) and the rebuild of
// the materials, in one transaction. A material still needed keeps its recorded quantity.
comum::Resultado gravarItemProducao(long plProducaoId, ItemProducao& i, qint16 piPermissao,
                                    const ConfirmarDescarteMateriais& pfConfirmar = {});
// The item's delete and the rebuild, in one transaction; the item's serials stay.
comum::Resultado excluirItemProducao(long plProducaoId, long plItemId, qint16 piPermissao,
                                     const ConfirmarDescarteMateriais& pfConfirmar = {});

// The serials of an item of a production with a batch: generated, consecutive per product and
// unit, when the production has none of that product yet (count = whole part of the quantity).
int gfGerarSeriesItemProducao(long plProducaoId, long plProdutoId, double pdQuantidade, qint16 piPermissao);

// Items, materials, serials and header, all or nothing. Refused while a serial of the production
// is sold or an exit transaction carries the production.
comum::Resultado excluirProducao(long plId, qint16 piPermissao);

// --- materials (the used or sent quantities) ---

struct MaterialProducao {
    long id = 0; // ProducaoProdutoID
    long produtoId = 0;
    QString codigo;
    QString descricao;
    QString simbologia;
    QString unidadeDescricao;
    QString subGrupo;
    double quantidade = 0;           // needed
    std::optional<double> utilizada; // QuantidadeEnviada; nullopt: not recorded
    bool perda = false;
};

// The materials by sub-group description, then product description.
QList<MaterialProducao> materiaisProducao(long plProducaoId);
std::optional<MaterialProducao> carregarMaterialProducao(long plProducaoProdutoId);
// QuantidadeEnviada of one material, 5 decimals.
comum::Resultado gravarQuantidadeUtilizada(long plProducaoProdutoId, double pdQuantidade, qint16 piPermissao);
// Every material of the production used or sent as needed.
comum::Resultado baixarMateriaisProducao(long plProducaoId, qint16 piPermissao);

// The composition tree of the materials screen: per item made, its materials by sub-group.
struct NoMaterialArvore {
    QString chave;
    QString texto;
};
struct NoSubGrupoArvore {
    QString chave;
    QString texto;
    QList<NoMaterialArvore> materiais;
};
struct NoItemArvore {
    QString chave;
    QString texto;
    QList<NoSubGrupoArvore> subGrupos;
};
QList<NoItemArvore> arvoreComposicaoProducao(long plProducaoId);

// --- the history lookup ---

struct LinhaHistoricoProducao {
    long id = 0;
    QDate data;
    QDate inicio;
    QDate termino;
    QString produtor;
};
// Productions of the type in the current unit, by date; an invalid date leaves its side open.
QList<LinhaHistoricoProducao> historicoProducao(long plTipo, bool pbSomenteTerceirizada, const QDate& pdtDe,
                                                const QDate& pdtAte);

} // namespace estoque

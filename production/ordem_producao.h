#pragma once
// The production order of a customer (TerOrdemProducao) with its products to make, the customer's
// goods allotted to each (TerOrdemProdutoTerceiro), the own materials (TerOrdemProdutoProprio) and
// the drawings. Every save is one transaction and stores the order's three totals with it; the
// state of the order is that of its production control.
#include "common/gravacao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace industrializacao {

inline constexpr long klSituacaoEmProducao = 15;
inline constexpr long klSituacaoProduzido = 16;

enum class EstadoOrdem { NaoIniciada, EmAndamento, Finalizada };
// By the order's production control: none, 15 or 16 (any other situation counts as in progress).
EstadoOrdem estadoOrdem(long plOrdemId);

// What the order screen lets the user change in each state. The lines (products to make,
// allotments, own materials, drawings) and the header stay open until production is finished; the
// order itself is deleted only before production starts.
struct AcoesDaOrdem {
    bool gravarCabecalho = false;
    bool excluirOrdem = false;
    bool alterarLinhas = false;
};
AcoesDaOrdem acoesDaOrdem(EstadoOrdem peEstado);

inline const QString ksGravacaoEfetuada = QStringLiteral("Gravação efetuada com êxito.");
inline const QString ksRegistroJaExiste = QStringLiteral("Registro já existe no banco de dados central.");
inline const QString ksOrdemFinalizada =
    QStringLiteral("A produção desta Ordem de Serviço já foi finalizada: ela não pode mais ser alterada.");
inline const QString ksClienteFixo = QStringLiteral("O cliente desta Ordem de Serviço não pode ser alterado: ");
inline const QString ksProduzirComApontamentos =
    QStringLiteral("Este produto a produzir já tem apontamentos de produção: ele não pode ser excluído nem trocado "
                   "por outro produto ou grade.");
inline const QString ksOrdemIniciada =
    QStringLiteral("A produção desta Ordem de Serviço já foi iniciada: exclua antes o Controle de Produção.");

struct OrdemProducao {
    long id = 0; // 0: new
    long clienteId = 0;
    QString clienteNome{}, clienteCpfCnpj{};
    QDate emissao{}, inicioPrevisto{}, terminoPrevisto{};
    long centroCustoId = 0;
    QString numeroPedido{};
    long tabelaPrecoId = 0;
    QString tabelaPrecoDescricao{};
    QString observacao{};
    double totalServico = 0, totalProduto = 0, totalOS = 0;
};
// The order of the current unit, or nothing.
std::optional<OrdemProducao> lerOrdem(long plOrdemId);
// Inserts (with a fresh key, into o.id) or updates the header. The client stays once goods were
// allotted, or production was started or recorded: billing returns the goods to the order's client.
comum::Resultado gravarOrdem(OrdemProducao& o, qint16 piPermissao);
// The order with every product to make, allotment and own material, or nothing.
comum::Resultado excluirOrdem(long plOrdemId, qint16 piPermissao);

// Reference and description of a product with its grid variant as the order's grids show them.
QString referenciaComGrade(const QString& psCodigo, const QString& psGradeCodigo);
QString descricaoComGrade(const QString& psDescricao, const QString& psGradeDescricao);

struct ProdutoProduzir {
    long id = 0; // 0: new
    long ordemId = 0;
    long produtoId = 0;
    long gradeId = 0;
    double quantidade = 0, valorOriginal = 0, valorUnitario = 0, valorTotal = 0;
    QString desenhos[3]{};
    QString codigo{}, descricao{}, gradeCodigo{}, gradeDescricao{}; // read only
};
QList<ProdutoProduzir> produtosProduzir(long plOrdemId);
// A product to make with appointments keeps its product and variant and is not deleted.
comum::Resultado gravarProdutoProduzir(ProdutoProduzir& p, qint16 piPermissao);
comum::Resultado excluirProdutoProduzir(long plProdutoProduzirId, qint16 piPermissao);
// piDesenho 1 to 3; an empty path clears the slot.
comum::Resultado gravarDesenho(long plProdutoProduzirId, int piDesenho, const QString& psCaminho, qint16 piPermissao);

struct Alocacao {
    long id = 0; // 0: new
    long produzirId = 0;
    long transacaoProdutoId = 0;
    double quantidade = 0;
    // read only: from the entry line
    long produtoId = 0, gradeId = 0, transacaoId = 0;
    QString codigo{}, descricao{}, gradeCodigo{}, gradeDescricao{}, pedido{}, notaFiscal{};
    double saldoAlocacao = 0;
};
QList<Alocacao> alocacoes(long plProdutoProduzirId);
// The five-line refusal when the entry line has less free than asked; the row's own stored
// quantity does not count against itself.
comum::Resultado conferirDisponibilidade(long plTransacaoProdutoId, double pdQuantidade, long plAlocacaoId = 0);
// An allotment goes neither below zero nor below what the appointments of its product to make
// already drew from the line (nor is it deleted then).
comum::Resultado gravarAlocacao(Alocacao& a, qint16 piPermissao);
comum::Resultado excluirAlocacao(long plAlocacaoId, qint16 piPermissao);

struct MaterialProprio {
    long id = 0; // 0: new
    long produzirId = 0;
    long produtoId = 0;
    long gradeId = 0;
    double quantidade = 0, valorOriginal = 0, valorUnitario = 0, valorTotal = 0;
    QString codigo{}, descricao{}, gradeCodigo{}, gradeDescricao{}; // read only
};
QList<MaterialProprio> materiaisProprios(long plProdutoProduzirId);
comum::Resultado gravarMaterialProprio(MaterialProprio& m, qint16 piPermissao);
comum::Resultado excluirMaterialProprio(long plMaterialId, qint16 piPermissao);

// Sums the order's products to make (TotalServico) and their own materials (TotalProduto) into the
// order row, with TotalOS, 2 decimals each; gfExecutarSQL's answer.
int gfGravarValoresTotaisOrdemServico(long plOrdemId, qint16 piPermissao);

// The unit value after a discount (2 decimals), and the discount a unit value gives (0 when the
// unit value is not below the original).
double valorComDesconto(double pdOrigem, double pdPercentual);
double descontoDoValor(double pdOrigem, double pdUnitario);

} // namespace industrializacao

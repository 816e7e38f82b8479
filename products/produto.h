#pragma once
// The product row (Produto) as the product register writes it: load by key, code
// or bar code, the field checks, the uniqueness rule, the save (insert with key and
// code allocation, or update) and the delete, each save in one transaction. Every
// write goes through gfExecutarSQL with the caller's write permission.
#include "common/gravacao.h"
#include "products/checagem.h"

#include <QString>
#include <optional>

namespace produtos {

// The fields of the register as typed: numbers are screen texts (Brazilian
// notation), list choices are row keys (empty: nothing chosen).
struct DadosProduto {
    long produtoID = 0; // 0: a new product
    std::optional<long> centroCustoID;
    QString descricao;
    QString codigo;
    QString codigoBarra;
    bool importado = false;
    bool nacional = false;
    bool revenda = false; // AquiridoDeTerceiros
    bool materiaPrima = false;
    bool exibirSaida = true;
    bool controlarEstoque = true;
    bool descricaoComplementar = false;
    QString valorReal;
    QString valorRevenda;
    std::optional<long> unidadeMedidaID;
    QString aliquotaIPI;
    QString percentualComissao;
    QString descontoICMS = QStringLiteral("0,00");
    QString descontoIPI = QStringLiteral("0,00");
    QString empacotamento = QStringLiteral("1");
    std::optional<long> subGrupoProdutoID;
    std::optional<long> marcaID;
    std::optional<long> grupoEstoqueID;
    QString localArmazenagem;
    QString situacaoTributaria;
    std::optional<long> origemID;
    std::optional<long> situacaoTributariaID;
    std::optional<long> classificacaoFiscalID;
    QString minimo;
    QString maximo;
    std::optional<long> especieID;
    QString pesoBruto;
    QString pesoLiquido;
    QString quantidadeEmbalagem;
};

// The company settings that shape the register.
struct RegrasProduto {
    bool codigoAutomatico = false;        // codes generated from the key
    bool revendaHabilitada = false;       // reseller prices in use
    bool empacotamentoHabilitado = false; // industrial companies
    bool transporteObrigatorio = false;
};
RegrasProduto lerRegrasProduto();

// The texts of the tab "Opções".
struct OpcoesProduto {
    QString abreviacao;
    QString descricaoLonga;
    QString observacao;
    QString codigoANP;
    QString recopi;
};

// The key in the pattern "0###": 7 gives "07", 123 "0123", 1234 "1234".
QString formatarCodigoProduto(long plChave);
// A leading zero before the number's own digits while they fill fewer than
// piPosicoes places (the patterns "0##", "0###").
QString formatarComZero(long plNumero, int piPosicoes);

// The product of any operating unit, joined with its unit of measure, sub-group and
// brand (a product missing one of them is not found). A key of 1 or more selects by
// key, otherwise a non-blank code, otherwise the bar code; the first row found.
std::optional<DadosProduto> lerProduto(long plProdutoID, const QString& psCodigo, const QString& psCodigoBarra);
// The operating unit the product was inserted in; 0 when there is no such product.
long unidadeDoProduto(long plProdutoID);

// The field checks in the register's order; the first failure.
Checagem consistirProduto(const DadosProduto& d, const RegrasProduto& r);
// A product of any unit with the same description or code, other than the one on show.
Checagem verificarDuplicidadeProduto(const DadosProduto& d);

// Insert (produtoID 0) or update, in one transaction.
// The insert leaves the new key in produtoID (and the generated code in codigo);
// a failed insert leaves produtoID 0 and nothing in the database. Only a product of
// the current operating unit is updated: another unit's is refused for the warning box.
comum::Resultado gravarProduto(DadosProduto& d, const RegrasProduto& r, qint16 piPermissao);
// The product of the current unit and its price worksheet, in one transaction. The
// database refuses a product that other rows still refer to; nothing is deleted then.
comum::Resultado excluirProduto(long plProdutoID, qint16 piPermissao);

std::optional<OpcoesProduto> lerOpcoesProduto(long plProdutoID);
// The five option columns of the product, whatever its unit.
int gravarOpcoesProduto(long plProdutoID, const OpcoesProduto& o, qint16 piPermissao);

inline const QString kProdutoNaoEncontrado = QStringLiteral("Produto não encontrado na base de dados");
inline const QString kProdutoOutraUnidadeAlterar =
    QStringLiteral("Este produto foi cadastrado em outra unidade operacional e só pode ser alterado nela.");
inline const QString kProdutoOutraUnidadeExcluir =
    QStringLiteral("Este produto foi cadastrado em outra unidade operacional e só pode ser excluído nela.");

} // namespace produtos

/*
 * Builds the rows in dependency order on the connection it is given: units, group and subgroups
 * first, then the products that point to them, then the compositions that join two products, and
 * at the end the adjustment reason, the opening stock and a producer. The constants are the
 * primary keys of those rows, so a test can name a product without looking it up. Because the ids
 * are fixed, the function has to run once per database; a second run would insert the same keys
 * again. The rows inserted directly here belong to operational unit 7.
 */
#pragma once
// A table made of a top, four legs and screws (the screws with loss), and a bench that shares
// the legs: the bills of materials the production tests build on, with stock of the materials.
#include "platform/db/conexao.h"
#include "schema/fixture/exemplos_teste.h"

#include <QDate>

namespace estoque::teste {

inline constexpr long kMesa = 601;     // Mesa de Jantar Goiânia
inline constexpr long kBanco = 602;    // Banco São Paulo
inline constexpr long kTampo = 611;    // 1 per table
inline constexpr long kPe = 612;       // 4 per table, 3 per bench
inline constexpr long kParafuso = 613; // 16 per table, with loss
inline constexpr long kProdutor = 650;

inline void criarExemploProducao(db::Conexao& c)
{
    using schema::teste::inserirPessoa;
    using schema::teste::inserirProduto;
    c.executar("INSERT INTO UnidadeMedida (UnidadeMedidaID, Descricao, Simbologia, UnidadeOperacionalID) VALUES "
               "(901, 'Unidade', 'un', 7), (902, 'Peça', 'pç', 7)");
    c.executar("INSERT INTO GrupoProduto (GrupoProdutoID, Descricao, UnidadeOperacionalID) VALUES (901, 'Móveis', 7)");
    c.executar("INSERT INTO SubGrupoProduto (SubGrupoProdutoID, GrupoProdutoID, Descricao, UnidadeOperacionalID) "
               "VALUES (901, 901, 'Ferragens', 7), (902, 901, 'Madeiras', 7)");
    // The unit and subgroup ids refer to the rows inserted above. Screws go under 901 and the
    // other products under 902, which decides where each material appears in the tree and in the
    // purchase order.
    const struct {
        long id;
        const char* codigo;
        const char* descricao;
        long unidade;
        long subGrupo;
    } produtos[] = {{kMesa, "MESA-GO", "Mesa de Jantar Goiânia", 901, 902},
                    {kBanco, "BANCO-SP", "Banco São Paulo", 901, 902},
                    {kTampo, "TAMPO-1", "Tampo de Ipê", 902, 902},
                    {kPe, "PE-40", "Pé torneado de Eucalipto", 902, 902},
                    {kParafuso, "PAR-8", "Parafuso 8mm", 902, 901}};
    for (const auto& p : produtos) {
        inserirProduto(c, {.id = p.id,
                           .descricao = QString::fromUtf8(p.descricao),
                           .codigo = QString::fromUtf8(p.codigo),
                           .exibirSaida = 1,
                           .controlarEstoque = 1});
        // The insert above is given no unit or subgroup, so both are filled in by a second
        // statement.
        c.executar("UPDATE Produto SET UnidadeMedidaID = ?, SubGrupoProdutoID = ? WHERE ProdutoID = ?",
                   {qlonglong(p.unidade), qlonglong(p.subGrupo), qlonglong(p.id)});
    }
    // The quantity is for one unit of the finished product, so 10 tables need 4 x 10 = 40 legs.
    // The legs appear under both products, which lets a test check that their needs are added
    // together.
    const struct {
        long id, produto, material;
        double quantidade;
        int perda;
    } composicao[] = {{701, kMesa, kTampo, 1, 0},
                      {702, kMesa, kPe, 4, 0},
                      {703, kMesa, kParafuso, 16, 1},
                      {704, kBanco, kPe, 3, 0}};
    for (const auto& k : composicao)
        c.executar("INSERT INTO ProdutoComposicao (ProdutoComposicaoID, UnidadeOperacionalID, ProdutoOriginalID, "
                   "ProdutoCompostoID, Quantidade, Perda) VALUES (?, 7, ?, ?, ?, ?)",
                   {qlonglong(k.id), qlonglong(k.produto), qlonglong(k.material), k.quantidade, k.perda});
    c.executar(
        "INSERT INTO MotivoAcerto (MotivoAcertoID, Descricao, UnidadeOperacionalID) VALUES (901, 'Inventário', 7)");
    // Stock before production: 6 tops, 50 legs, 100 screws.
    const struct {
        // Opening stock is entered as adjustments, and the table and the bench get none, so both
        // start at zero. The date, 2 January 2024, comes before the productions the tests record
        // from May on.
        long id, produto;
        double quantidade;
    } saldos[] = {{801, kTampo, 6}, {802, kPe, 50}, {803, kParafuso, 100}};
    for (const auto& s : saldos)
        c.executar("INSERT INTO AcertoEstoque (AcertoEstoqueID, UnidadeOperacionalID, CentroCustoID, MotivoAcertoID, "
                   "ProdutoID, Quantidade, DataAcerto, UsuarioAcerto) VALUES (?, 7, 1, 901, ?, ?, ?, 1)",
                   {qlonglong(s.id), qlonglong(s.produto), s.quantidade, QDate(2024, 1, 2)});
    inserirPessoa(c, {.id = kProdutor,
                      .nome = QStringLiteral("Marcenaria Goiânia Ltda"),
                      .cpfCnpj = QStringLiteral("11222333000181"),
                      .classes = {4}});
}

} // namespace estoque::teste

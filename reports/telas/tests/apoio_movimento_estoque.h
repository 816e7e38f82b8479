/*
 * Lets each test compose its own stock history from single calls, where one call writes one
 * complete movement: a transaction with its line, a production with its two sides, or an
 * adjustment. SetUp prepares only the shared rows, and a test adds its products before the
 * movements that name them. The caller's number becomes the key of every row a call inserts, so it
 * must be new for that kind of movement, though a transaction, a production and an adjustment may
 * share one.
 */
#pragma once
// Writers of the stock rows the stock reports read, on the report fixture: products with their
// sub-group and unit, natures, transactions with their lines, own productions and adjustments.
#include "schema/fixture/exemplos_teste.h"
#include "schema/fixture/relatorio_teste.h"

namespace relatorios::teste {

class TesteEstoqueRelatorio : public TesteRelatorio {
protected:
    void SetUp() override
    {
        TesteRelatorio::SetUp();
        janela.nomeUnidade = QStringLiteral("Matriz São Paulo");
        // These numbers are fixed in the writers below: produto() always assigns unit and brand
        // 801, and movimento() falls back on natures 901 and 902. Nature 903 is an entry with
        // InfluenciaEstoque = 0, for movements that must leave the balance alone.
        for (const char* sql :
             {"INSERT INTO SubGrupoProduto (SubGrupoProdutoID, Descricao, UnidadeOperacionalID) VALUES "
              "(801, 'Ferragens', 7), (802, 'Elétricos', 7)",
              "INSERT INTO UnidadeMedida (UnidadeMedidaID, Simbologia, Descricao, UnidadeOperacionalID) VALUES (801, "
              "'pç', 'Peça', 7)",
              "INSERT INTO Marca (MarcaID, Descricao, UnidadeOperacionalID) VALUES (801, 'Tramontina', 7)",
              "INSERT INTO Natureza (NaturezaID, Descricao, SensoID, InfluenciaEstoque, UnidadeOperacionalID) VALUES "
              "(901, 'Venda', 2, 1, 7), (902, 'Compra', 1, 1, 7), (903, 'Remessa', 1, 0, 7)"})
            executar(QString::fromUtf8(sql));
        // The branch, for movements that must stay out of unit 7's figures; pass -2 as unidade to
        // use it.
        schema::teste::inserirPessoa(conexao(), {.id = -2, .nome = QStringLiteral("Filial Goiânia")});
    }

    void produto(long id, const QString& codigo, const QString& descricao, double preco, long subGrupo = 801,
                 int exibir = 1)
    {
        schema::teste::inserirProduto(conexao(), {.id = id,
                                                  .descricao = descricao,
                                                  .codigo = codigo,
                                                  .exibirSaida = exibir,
                                                  .controlarEstoque = 1});
        // Completes the row just inserted with price, sub-group, unit and brand. It finds the row
        // by number, so it has to come after the insert.
        executar(QStringLiteral("UPDATE Produto SET ValorReais = ?, SubGrupoProdutoID = ?, UnidadeMedidaID = 801, "
                                "MarcaID = 801 WHERE ProdutoID = ?"),
                 {preco, qlonglong(subGrupo), qlonglong(id)});
    }
    // A transaction of one product line; senso 1 entry, 2 exit.
    void movimento(long id, const QString& data, int senso, long produto, double quantidade, double unitario = 0,
                   double ipi = 0, long natureza = 0, long unidade = 7)
    {
        // A natureza of 0 means the usual one for the direction: 902 for an entry, 901 for an
        // exit. The line below applies the same choice, and the two must agree, since a report may
        // read the nature from either row. The date is stored as given and may carry a time, as in
        // "2024-02-29 16:40:00".
        schema::teste::inserirTransacao(conexao(), {.id = id,
                                                    .unidade = unidade,
                                                    .tipoTransacao = senso == 1 ? 5 : 1,
                                                    .situacao = 1,
                                                    .senso = senso,
                                                    .data = data,
                                                    .natureza = qlonglong(natureza     ? natureza
                                                                          : senso == 1 ? 902
                                                                                       : 901)});
        executar(QStringLiteral("INSERT INTO TransacaoProduto (TransacaoProdutoID, TransacaoID, ProdutoID, Quantidade, "
                                "ValorUnitario, ValorIPI, NaturezaID, UnidadeOperacionalID, CentroCustoID) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1)"),
                 {qlonglong(id), qlonglong(id), qlonglong(produto), quantidade, unitario, ipi,
                  qlonglong(natureza     ? natureza
                            : senso == 1 ? 902
                                         : 901),
                  qlonglong(unidade)});
    }
    // Writes the header and up to two sides; a product of 0 leaves its side out. The same product
    // may be on both: 5 of 800 produced with 1 of 800 consumed takes a balance of 13 to 18 and
    // then 17.
    void producao(long id, const QString& data, long produzido, double quantidade, long gasto = 0, double enviada = 0,
                  long unidade = 7, qlonglong lote = 0)
    {
        executar(QStringLiteral("INSERT INTO Producao (ProducaoID, DataProducao, Terceirizada, TipoProducaoID, "
                                "UnidadeOperacionalID, CentroCustoID, Lote) VALUES (?, ?, 0, 1, ?, 1, ?)"),
                 {qlonglong(id), data, qlonglong(unidade), lote});
        if (produzido)
            executar(QStringLiteral(
                         "INSERT INTO ProducaoProdutoProduzido (ProducaoProdutoProduzidoID, ProducaoID, "
                         "ProdutoID, Quantidade, UnidadeOperacionalID, CentroCustoID) VALUES (?, ?, ?, ?, ?, 1)"),
                     {qlonglong(id), qlonglong(id), qlonglong(produzido), quantidade, qlonglong(unidade)});
        if (gasto)
            executar(QStringLiteral(
                         "INSERT INTO ProducaoProduto (ProducaoProdutoID, ProducaoID, ProdutoID, "
                         "QuantidadeEnviada, UnidadeOperacionalID, CentroCustoID) VALUES (?, ?, ?, ?, ?, 1)"),
                     {qlonglong(id), qlonglong(id), qlonglong(gasto), enviada, qlonglong(unidade)});
    }
    // The quantity is stored with its sign and is not checked: 2 raises a balance of 11 to 13, and
    // 0 still creates a row, which the stock audit lists without changing the balance.
    void acerto(long id, const QString& data, long produto, double quantidade, long unidade = 7)
    {
        executar(QStringLiteral("INSERT INTO AcertoEstoque (AcertoEstoqueID, ProdutoID, Quantidade, DataAcerto, "
                                "CentroCustoID, UnidadeOperacionalID) VALUES (?, ?, ?, ?, 1, ?)"),
                 {qlonglong(id), qlonglong(produto), quantidade, data, qlonglong(unidade)});
    }
};

} // namespace relatorios::teste

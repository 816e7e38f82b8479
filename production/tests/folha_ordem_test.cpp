// The production order sheet: its three blocks of work rows as the report prints them, the rows
// never left behind, and a refused work row that stops the sheet instead of showing part of it.
#include "terceiros_teste.h"

#include "common/globais.h"
#include "production/folha_ordem.h"
#include "production/ordem_producao.h"
#include "treasury/tests/conexao_com_falha.h"

namespace {

using namespace industrializacao;
using industrializacao::teste::BaseTerceiros;
namespace t = industrializacao::teste;

class FolhaDaOrdem : public BaseTerceiros {};

TEST_F(FolhaDaOrdem, TresBlocosImpressosSemDeixarLinhas)
{
    sql("INSERT INTO ProdutoGrade (ProdutoGradeID, ProdutoID, Descricao, Codigo) VALUES (5, 2, 'Azul', 'AZ')");
    sql("UPDATE Pessoa SET NomeContato = 'João Conceição' WHERE PessoaID = ?", {qlonglong(t::klCliente)});
    sql("UPDATE Pessoa SET NomeFantasia = 'Dobras São Paulo' WHERE PessoaID = 7");
    long produzir = 0;
    const long ordem = ordemComProduto(produzir);
    ProdutoProduzir azul{.ordemId = ordem,
                         .produtoId = t::klProdutoPeca,
                         .gradeId = 5,
                         .quantidade = 2,
                         .valorUnitario = 7.25};
    ASSERT_TRUE(gravarProdutoProduzir(azul, 1).ok);
    Alocacao a{.produzirId = produzir, .transacaoProdutoId = t::klLinhaCem, .quantidade = 12};
    ASSERT_TRUE(gravarAlocacao(a, 1).ok);

    const FolhaOrdem f = montarFolhaOrdem(ordem, 1);
    ASSERT_TRUE(f.resultado.ok);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM RelatorioOPS"), 0);
    EXPECT_EQ(f.numeroOrdem, QStringLiteral("OPS nº ") + QString::number(ordem).rightJustified(10, QLatin1Char('0')));
    EXPECT_EQ(f.cliente, QStringLiteral("METALÚRGICA GOIÂNIA LTDA")); // no code: the name alone
    EXPECT_EQ(f.clienteCnpj, QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(f.clienteContato, QStringLiteral("Contato: João Conceição"));
    EXPECT_EQ(f.dataPrevistaTermino, QStringLiteral("Data Final previsto: 20/05/2024"));
    EXPECT_EQ(f.totalOps, QStringLiteral("52,00"));
    EXPECT_TRUE(f.logotipo.isEmpty()); // no logo file: the trade name in its place
    EXPECT_EQ(f.fantasia, QStringLiteral("Dobras São Paulo"));

    // Blank, heading, titles and lines of each block, in that order; no own material: heading
    // and titles alone.
    ASSERT_EQ(f.linhas.quantidadeLinhas(), 3 + 2 + 3 + 1 + 3);
    EXPECT_TRUE(f.linhas.valor(0, "PCCabecalho").isNull());
    EXPECT_EQ(f.linhas.valor(1, "PPCabecalho").toString(), QStringLiteral("Produtos a Produzir"));
    EXPECT_EQ(f.linhas.valor(2, "PPValorUnitario").toString(), QStringLiteral("Valor Unitário"));
    EXPECT_EQ(f.linhas.valor(4, "PPReferencia").toString(), QStringLiteral("SUP/AZ"));
    EXPECT_EQ(f.linhas.valor(4, "PPDescricao").toString(), QStringLiteral("Suporte dobrado/Azul"));
    EXPECT_EQ(f.linhas.valor(4, "PPValorTotal").toString(), QStringLiteral("14,50"));
    EXPECT_TRUE(f.linhas.valor(4, "PCReferencia").isNull());
    EXPECT_EQ(f.linhas.valor(6, "PCCabecalho").toString(),
              QStringLiteral("Produtos Enviados pelo Cliente/Contratante"));
    EXPECT_EQ(f.linhas.valor(8, "PCNFEntrada").toString(), QStringLiteral("4521"));
    EXPECT_EQ(f.linhas.valor(8, "PCPedido").toString(), QStringLiteral("PC-77"));
    EXPECT_EQ(f.linhas.valor(10, "PVCabecalho").toString(), QStringLiteral("Produtos Próprios/Vendidos a Utilizar"));
    EXPECT_EQ(f.linhas.valor(11, "PVReferencia").toString(), QStringLiteral("Referência"));
}

TEST_F(FolhaDaOrdem, LinhaRecusadaNaoAbreFolhaIncompleta)
{
    long produzir = 0;
    const long ordem = ordemComProduto(produzir);
    tesouraria::teste::FalhasConexao falhas;
    falhas.falharEm(QStringLiteral("INSERT INTO RelatorioOPS")).pular = 3;
    tesouraria::teste::esperarErroBanco(roteiro());
    const FolhaOrdem f = montarFolhaOrdem(ordem, 1);
    falhas.devolver();
    EXPECT_FALSE(f.resultado.ok);
    EXPECT_EQ(f.linhas.quantidadeLinhas(), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM RelatorioOPS"), 0);
}

TEST_F(FolhaDaOrdem, DuasEstacoesCadaUmaComSuaFolha)
{
    long produzir = 0;
    const long ordem = ordemComProduto(produzir);
    // Another workstation's rows of the same order, left over: neither cleared nor read.
    sql("INSERT INTO RelatorioOPS (RelatorioOPSID, NumeroHD, TerOrdemProducaoID, PPCabecalho) VALUES (1, 'HD-OUTRA', "
        "?, "
        "'Produtos a Produzir')",
        {qlonglong(ordem)});
    const FolhaOrdem f = montarFolhaOrdem(ordem, 1);
    ASSERT_TRUE(f.resultado.ok);
    EXPECT_EQ(f.linhas.quantidadeLinhas(), 3 + 1 + 3 + 3);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM RelatorioOPS WHERE NumeroHD = 'HD-OUTRA'"), 1);
}

} // namespace

// The production control's printout: the four blocks of work rows from what the appointment save
// really wrote, blocks without lines left out, and no work row left behind.
#include "terceiros_teste.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "production/apontamentos.h"
#include "production/controle_producao.h"
#include "production/impressao_controle.h"
#include "production/ordem_producao.h"
#include "treasury/tests/conexao_com_falha.h"

namespace {

using namespace industrializacao;
using industrializacao::teste::BaseTerceiros;
namespace t = industrializacao::teste;

class ImpressaoDoControle : public BaseTerceiros {
protected:
    long ordem = 0, produzir = 0;
    void SetUp() override
    {
        BaseTerceiros::SetUp();
        ordem = ordemComProduto(produzir);
        // 3 parts from 10 sheets of the entry of 4388 and 20 of the entry of 4521, and 1,5 cans of paint.
        sql("INSERT INTO TerOrdemProdutoTerceiro (TerOrdemProdutoTerceiroID, TerOrdemProdutoProduzirID, ProdutoID, "
            "TransacaoProdutoID, QuantidadeUtilizar) VALUES (1, ?, 1, ?, 10), (2, ?, 1, ?, 20)",
            {qlonglong(produzir), qlonglong(t::klLinhaDez), qlonglong(produzir), qlonglong(t::klLinhaCem)});
        sql("INSERT INTO TerOrdemProdutoProprio (TerOrdemProdutoProprioID, TerOrdemProdutoProduzirID, ProdutoID, "
            "QuantidadePropria) VALUES (1, ?, 3, 1.5)",
            {qlonglong(produzir)});
    }
};

TEST_F(ImpressaoDoControle, SemControleSoOsProdutos)
{
    const ImpressaoControle i = montarImpressaoControle(ordem, 1);
    ASSERT_TRUE(i.resultado.ok);
    EXPECT_EQ(i.cliente, QStringLiteral("METALÚRGICA GOIÂNIA LTDA"));
    EXPECT_EQ(i.clienteCnpj, QStringLiteral("CNPJ/MF: 11.222.333/0001-81"));
    EXPECT_EQ(i.dataEmissao, QStringLiteral("Data Emissão: 12/05/2024"));
    EXPECT_TRUE(i.numeroOrdem.isEmpty());
    EXPECT_TRUE(i.situacao.isEmpty());
    ASSERT_EQ(i.linhas.quantidadeLinhas(), 4);
    EXPECT_EQ(i.linhas.valor(3, "PPQuantidadeProduzida").toString(), gfFormatarQuantidade(0));
    EXPECT_TRUE(i.linhas.valor(3, "APCabecalho").isNull());
}

TEST_F(ImpressaoDoControle, QuatroBlocosDoQueOApontamentoGravou)
{
    ControleProducao c{.ordemId = ordem, .inicio = QDate(2024, 5, 13), .termino = QDate(2024, 5, 18)};
    ASSERT_TRUE(gravarControle(c, 1).ok);
    DadosApontamento a{.controleId = c.id,
                       .ordemId = ordem,
                       .responsavelId = t::klCliente,
                       .centroCustoId = 1,
                       .data = QDate(2024, 5, 14),
                       .horaInicio = QStringLiteral("0815"),
                       .horaTermino = QStringLiteral("1005"),
                       .produtoId = t::klProdutoPeca,
                       .quantidade = 3};
    ASSERT_TRUE(gravarApontamento(a, 3, 1).ok);

    const ImpressaoControle i = montarImpressaoControle(ordem, 1);
    ASSERT_TRUE(i.resultado.ok);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM RelatorioCtrProducao"), 0);
    EXPECT_EQ(i.numeroOrdem, QStringLiteral("Ordem de Produção n.º ") + QString::number(ordem).rightJustified(5, '0'));
    EXPECT_EQ(i.dataProducao, QStringLiteral("Período de produção: 13/05/2024 até 18/05/2024"));
    EXPECT_TRUE(i.situacao.startsWith(QStringLiteral("Situação: ")));
    EXPECT_TRUE(i.zelk.startsWith(QStringLiteral("Controle de Produção/Serviços processado por: Vantorel ")));

    // Separator, heading, titles and lines of each block, in that order.
    ASSERT_EQ(i.linhas.quantidadeLinhas(), 4 + 4 + 5 + 4);
    const struct {
        int linha;
        const char *coluna, *texto;
    } celulas[] = {{0, "PPCabecalho", ""},
                   {1, "PPCabecalho", "Produtos Produzidos/a Produzir"},
                   {2, "PPQuantidadeProduzida", "Qtde. Produzida"},
                   {3, "PPReferencia", "SUP"},
                   {4, "APCabecalho", ""},
                   {5, "APCabecalho", "Apontamentos da Produção - Diário"},
                   {6, "APHoraTotal", "Horas Total"},
                   {7, "APData", "14/05/2024"},
                   {7, "APHoraInicio", "08:15"},
                   {7, "APHoraTotal", "01:50"},
                   {9, "PCCabecalho", "Produtos Utilizados - Enviados pelo Cliente"},
                   {11, "PCNFEntrada", "4388"},
                   {12, "PCNFEntrada", "4521"},
                   {12, "PCDescricao", "Chapa de aço 2 mm"},
                   {14, "PVCabecalho", "Produtos Utilizados - Próprios / Vendidos"},
                   {16, "PVReferencia", "TEP"}};
    for (const auto& e : celulas) {
        SCOPED_TRACE(e.coluna);
        const db::Valor v = i.linhas.valor(e.linha, QLatin1String(e.coluna));
        EXPECT_FALSE(v.isNull()) << e.linha;
        EXPECT_EQ(v.toString(), QString::fromUtf8(e.texto)) << e.linha;
    }
    EXPECT_EQ(i.linhas.valor(3, "PPQuantidadeProduzida").toString(), gfFormatarQuantidade(3));
    EXPECT_EQ(i.linhas.valor(11, "PCQuantidade").toString(), gfFormatarQuantidade(10));
    EXPECT_EQ(i.linhas.valor(12, "PCQuantidade").toString(), gfFormatarQuantidade(20));
    EXPECT_EQ(i.linhas.valor(16, "PVQuantidade").toString(), gfFormatarQuantidade(1.5));
    // Each row fills its own block only.
    EXPECT_TRUE(i.linhas.valor(11, "PPReferencia").isNull());
    EXPECT_TRUE(i.linhas.valor(3, "PCReferencia").isNull());
}

TEST_F(ImpressaoDoControle, LinhaRecusadaNaoMostraMeiaFolha)
{
    tesouraria::teste::FalhasConexao falhas;
    falhas.falharEm(QStringLiteral("INSERT INTO RelatorioCtrProducao")).pular = 2;
    tesouraria::teste::esperarErroBanco(roteiro());
    const ImpressaoControle i = montarImpressaoControle(ordem, 1);
    falhas.devolver();
    EXPECT_FALSE(i.resultado.ok);
    EXPECT_EQ(i.linhas.quantidadeLinhas(), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM RelatorioCtrProducao"), 0);
}

} // namespace

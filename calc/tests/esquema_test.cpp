// Every statement of the calculations against the real schema at the program's version:
// on rows that do not exist, each must run (the columns and tables it names exist) and
// answer its "nothing found" value.
#include "calc/difal.h"
#include "calc/ibpt.h"
#include "calc/impostos_produto.h"
#include "calc/impostos_servico.h"
#include "calc/leitores.h"
#include "calc/natureza_impostos.h"
#include "calc/parcelas.h"
#include "calc/pis_cofins.h"
#include "calc/precos.h"
#include "calc/totais.h"
#include "schema/fixture/basedados_teste.h"

namespace {

TEST(EsquemaReal, LeitoresEGravacoesRodamNoEsquemaAtual)
{
    schema::teste::BaseDadosTeste base;
    const long nenhum = 999999;

    double a = 0, b = 0, c = 0, d = 0, e = 0, f = 0, g = 0, h = 0;
    gfCalcularImpostosProduto(nenhum, 10, 3, 10, a, b, c, 0, 0, d, e, f, g, h, nenhum, nenhum);
    d = 40; // with a margin, an interstate line reads the destination's internal rate
    gfCalcularImpostosProduto(nenhum, 10, 3, 10, a, b, c, 0, 0, d, e, f, g, h, nenhum, nenhum);
    bool st = false;
    EXPECT_EQ(gfPegarAliquotaProdutoEstado(nenhum, nenhum, st, &a, &b, &c, &d), 0);
    EXPECT_EQ(gfPegarAliquotaICMS(nenhum, nenhum), 0);
    EXPECT_EQ(gfPegarSituacaoTributariaProduto(nenhum, nenhum), "");
    EXPECT_FALSE(gfPegarConsumidorFinal(nenhum));
    EXPECT_EQ(gfPegarPercentualICMSPessoa(nenhum), 0);
    EXPECT_EQ(gfPegarEstadoEnderecoPessoa(nenhum, 2), 0);

    long l1 = 0, l2 = 0, l3 = 0, l4 = 0;
    gfPegarImpostosNatureza(nenhum, l1, l2, l3, a, b, c, d, e, f);
    gfPegarTributacaoNatureza(nenhum, l1, l2, l3, l4);
    EXPECT_FALSE(buscarNaturezaCodigo("0000", 2));
    gfCalcularDIFAL(100, a, b, c, d, e, f, g, h, nenhum, QDate(2024, 1, 1));

    EXPECT_FALSE(lerDadosServico(nenhum, nenhum, 1));
    EXPECT_EQ(gfPegarAliquotaISSTransacao(nenhum), 0);
    EXPECT_EQ(gfPegarDescontoCliente(nenhum, nenhum), 0);
    EXPECT_EQ(gfPegarDescontoBaseIPICliente(nenhum, nenhum), 0);
    EXPECT_EQ(gfPegarDescontoBaseICMSCliente(nenhum, nenhum), 0);
    EXPECT_FALSE(gfVerificarNaturezaICMSTransacao(nenhum, st));
    for (int tipo = 1; tipo <= 3; ++tipo) EXPECT_EQ(gfPegarPrecoTabela(nenhum, tipo, 1), 0);
    EXPECT_FALSE(lerDadosProdutoLinha(true, nenhum, nenhum, nenhum, 1, 1).produtoExiste);
    EXPECT_TRUE(listarProdutosCombo("ZZZ", true, true, 1).isEmpty());
    EXPECT_TRUE(listarProdutosCombo("ZZZ", false, true, 1).isEmpty());

    EXPECT_FALSE(gfConsultarTabelaIBPT("00000000", "1", "", a, b));
    EXPECT_FALSE(gfConsultarTabelaIBPT("00000000", "AB", "", a, b));
    gfAtualizarPercentuaisIBPT();
    EXPECT_EQ(gfPegarPercentualImpostosProduto(nenhum, 0), 0);
    int fonte = 0;
    gfCalcularTributosAproximados(fonte, nenhum, 100, a, b, nenhum, 0, 0);
    gfCalcularPisCofins(nenhum, 100);

    EXPECT_FALSE(gfVerificarHistoricoIVAICMS(nenhum));
    EXPECT_EQ(gfMontarTextoICMSRetido(nenhum), "");
    QDate data;
    QString hora;
    EXPECT_EQ(gfPegarDadosFCI(nenhum, a, data, hora), "");
    EXPECT_EQ(gfPegarUltimoValorCompra(nenhum), "0");
    EXPECT_EQ(gfPegarValorEntradaProduto(nenhum, QDate(2024, 1, 1), "ULTIMOVALOR"), "0");
    EXPECT_EQ(gfPegarValorEntradaProduto(nenhum, QDate(2024, 1, 1), "MEDIASIMPLES"), "0");
    EXPECT_EQ(gfPegarUltimoValorCusto(nenhum, 7), 0);
    gfPegarCotacaoMoeda(nenhum, data, a);
    EXPECT_FALSE(gfPegarFreteTransacao(nenhum, a));
    EXPECT_EQ(gfPegarCentroCustoProduto(nenhum), 0);
    EXPECT_EQ(gfPegarCentroCustoServico(nenhum), 0);

    for (const char* tabela : {"Transacao", "PreviaTransacao"}) {
        SCOPED_TRACE(tabela);
        EXPECT_EQ(gfAtualizarTotaisProdutos(tabela, nenhum, 1), 0);
        EXPECT_EQ(gfAtualizarTotaisServicos(tabela, nenhum, 1), 0);
        EXPECT_EQ(gfAtualizarTotalTransacao(tabela, nenhum, 1), 0);
        EXPECT_EQ(somarDescontoEspecial(tabela, nenhum), 0);
    }
    EXPECT_FALSE(transacaoTemTituloBaixado(nenhum));
    EXPECT_EQ(gfGerarParcelasTransacao(1, QDate(2024, 1, 1), nenhum, 100, 2, 1, true, true, 0, 2), 0);
    EXPECT_EQ(gfGerarParcelasTransacao(1, QDate(2024, 1, 1), nenhum, 100, 2, 1, false, true), 0);
    // A draft installment must point to an existing draft: the database refuses it.
    base.roteiro().esperarMensagemContendo("registro relacionado");
    EXPECT_EQ(gfInserirParcelaTransacao(QDate(2024, 1, 1), nenhum, 1, QDate(2024, 2, 1), 10, 1, 7, 0, "x", 1, 1,
                                        false, 1),
              100);
}

} // namespace

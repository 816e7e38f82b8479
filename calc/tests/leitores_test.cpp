// Readers and line routines against a small company database.
#include "banco_teste.h"

#include "calc/difal.h"
#include "calc/ibpt.h"
#include "calc/impostos_produto.h"
#include "calc/impostos_servico.h"
#include "calc/leitores.h"
#include "calc/natureza_impostos.h"
#include "calc/pis_cofins.h"
#include "calc/precos.h"
#include "common/globais.h"

namespace {

using calc::teste::BancoCalc;

class Leitores : public BancoCalc {
protected:
    void SetUp() override
    {
        BancoCalc::SetUp();
        // Party 10 with business (2) and billing (3) addresses in state 2.
        sql("INSERT INTO Estado VALUES (2, 'BA', 12, 7, 20.5, 2)");
        sql("INSERT INTO Cidade VALUES (20, 'Salvador', 2)");
        sql("INSERT INTO Bairro VALUES (200, 'Centro', 20)");
        sql("INSERT INTO Pessoa VALUES (10, 'Cliente Um')");
        sql("INSERT INTO PessoaEndereco VALUES (1, 10, 2, 200)");
        sql("INSERT INTO PessoaEndereco VALUES (2, 10, 3, 200)");
        sql("INSERT INTO Produto (ProdutoID, Codigo, Descricao, ValorReais, ValorRevenda, AliquotaIPI, "
            "DescontoBaseIPI, DescontoBaseICMS, IVASubstituicaoTributaria, DescricaoComplementar, SituacaoTributaria, "
            "ExibirSaida, CentroCustoID) VALUES (1, 'P1', 'PARAFUSO', 10, 8, 10, 3, 4, 40, 0, '00', 1, 9)");
        sql("INSERT INTO Natureza (NaturezaID, Codigo, Descricao, SensoID, CalculaIcmsST, TributacaoPISID, "
            "TributacaoCOFINSID, TributacaoIPIID, TributacaoIPIEnqId, DescontoBasePIS, DescontoBaseCOFINS, "
            "PISAliquota, "
            "COFINSAliquota, SNAliquotaTotal, SNAliquotaICMS) VALUES "
            "(1, '5102', 'Venda', 2, 1, 1, 1, 50, NULL, 10.004, 0, 1.654, 7.6, 6.54, 2.33), "
            "(2, '7101', 'Exportação', 2, 0, 8, 8, 53, 301, 0, 0, 0, 0, 0, 0), "
            "(3, '1102', 'Compra', 1, 0, 50, 50, 0, 0, 0, 0, 0, 0, 0, 0)");
        sql("INSERT INTO Transacao (TransacaoID, NaturezaID, PessoaID, ConsumidorFinal, Data, UnidadeOperacionalID, "
            "SensoID, TipoTransacaoID, ValorFrete, FretePagoPessoa) VALUES "
            "(1, 1, 10, 0, '2024-03-01', 7, 2, 1, 25.5, 1), (2, 2, 10, 1, '2024-03-01', 7, 2, 1, NULL, 0)");
    }
};

TEST_F(Leitores, ImpostosDaLinhaLidosDoBanco)
{
    // 3 x 10,00, IPI 10 %, ICMS 18 %. Over the Simples sublimit (2) the ICMS is the normal
    // regime's and the IPI stays in the Simples: none charged, none in a consumer's base.
    struct {
        const char* nome;
        long transacao;
        int regime;
        double baseICMS, icms, ipi;
    } casos[] = {
        {"contribuinte", 1, 3, 30, 5.4, 3},
        {"consumidor final", 2, 3, 33, 5.94, 3},
        {"sem transação conta como contribuinte", 999, 3, 30, 5.4, 3},
        {"Simples", 1, 1, 0, 0, 0},
        {"Simples, consumidor final", 2, 1, 0, 0, 0},
        {"acima do sublimite", 1, 2, 30, 5.4, 0},
        {"acima do sublimite, consumidor final", 2, 2, 30, 5.4, 0},
        {"regime não informado", 1, 0, 0, 0, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        configurar("OptanteSimplesFederal", c.regime);
        double aliquota = 18, ipi = 0, icms = 0, margem = 0, st = 0, baseICMS = 0, baseST = 0, baseIPI = 0;
        gfCalcularImpostosProduto(c.transacao, 10, 3, 10, aliquota, ipi, icms, 0, 0, margem, st, baseICMS, baseST,
                                  baseIPI, 1, 1);
        EXPECT_NEAR(baseICMS, c.baseICMS, 1e-9);
        EXPECT_NEAR(icms, c.icms, 1e-9);
        EXPECT_NEAR(ipi, c.ipi, 1e-9);
        EXPECT_NEAR(baseIPI, c.ipi > 0 ? 30 : 0, 1e-9);
        EXPECT_EQ(aliquota, 18);
        EXPECT_EQ(st, 0);
    }

    // Rates per product: the row's rate replaces the one passed in, and its ST is computed.
    configurar("OptanteSimplesFederal", 3);
    configurar("AliquotaICMSProduto", 1);
    sql("INSERT INTO ProdutoAliquota VALUES (1, 1, 1, 12, 0, -1, 18, 50, 0, '060')");
    double aliquota = 18, ipi = 0, icms = 0, margem = 0, st = 0, baseICMS = 0, baseST = 0, baseIPI = 0;
    gfCalcularImpostosProduto(1, 100, 1, 0, aliquota, ipi, icms, 0, 0, margem, st, baseICMS, baseST, baseIPI, 1, 1);
    EXPECT_EQ(aliquota, 12);
    EXPECT_EQ(margem, 50);
    EXPECT_NEAR(baseST, 150, 1e-9);
    EXPECT_NEAR(st, 15, 1e-9);
}

TEST_F(Leitores, AliquotasESituacaoTributaria)
{
    EXPECT_EQ(gfPegarOrigemAliquotaICMS(), "Estado");
    EXPECT_EQ(gfPegarAliquotaICMS(1, 2), 12);
    EXPECT_EQ(gfPegarSituacaoTributariaProduto(1, 1), "000");
    configurar("OptanteSimplesFederal", 1);
    sql("UPDATE Produto SET SituacaoTributaria = '102' WHERE ProdutoID = 1");
    EXPECT_EQ(gfPegarSituacaoTributariaProduto(1, 1), "0102");
    EXPECT_EQ(gfPegarSituacaoTributariaProduto(99, 1), "");

    configurar("AliquotaICMSProduto", 1);
    EXPECT_EQ(gfPegarOrigemAliquotaICMS(), "Produto");
    sql("INSERT INTO ProdutoAliquota VALUES (1, 1, 2, 7, 10, 1, 17, 35, 5, NULL)");
    EXPECT_EQ(gfPegarAliquotaICMS(1, 2), 7);
    EXPECT_EQ(gfPegarAliquotaICMS(1, 1), 0);
    EXPECT_EQ(gfPegarSituacaoTributariaProduto(1, 2), ""); // null code

    bool st = false;
    double reducao = -1, interna = -1, margem = -1, reducaoST = -1;
    EXPECT_EQ(gfPegarAliquotaProdutoEstado(1, 2, st, &reducao, &interna, &margem, &reducaoST), 7);
    EXPECT_TRUE(st);
    EXPECT_EQ(reducao, 10);
    EXPECT_EQ(interna, 17);
    EXPECT_EQ(margem, 35);
    EXPECT_EQ(reducaoST, 5);
    margem = -1;
    EXPECT_EQ(gfPegarAliquotaProdutoEstado(1, 3, st, nullptr, nullptr, &margem), 0);
    EXPECT_EQ(margem, -1); // no row: outputs untouched

    sql("DELETE FROM Configuracao");
    EXPECT_EQ(gfPegarAliquotaICMS(1, 2), 0);
}

TEST_F(Leitores, PessoaETransacao)
{
    EXPECT_FALSE(gfPegarConsumidorFinal(1));
    EXPECT_TRUE(gfPegarConsumidorFinal(2));
    EXPECT_FALSE(gfPegarConsumidorFinal(3));
    EXPECT_EQ(gfPegarPercentualICMSPessoa(10), 12);
    EXPECT_EQ(gfPegarPercentualICMSPessoa(11), 0);
    EXPECT_EQ(gfPegarEstadoEnderecoPessoa(10, 3), 2);
    EXPECT_EQ(gfPegarEstadoEnderecoPessoa(10, 1), 0);

    double frete = -1;
    EXPECT_TRUE(gfPegarFreteTransacao(1, frete));
    EXPECT_EQ(frete, 25.5);
    EXPECT_FALSE(gfPegarFreteTransacao(2, frete));
    EXPECT_EQ(frete, 0);
    frete = -1;
    EXPECT_FALSE(gfPegarFreteTransacao(99, frete));
    EXPECT_EQ(frete, -1);
    EXPECT_EQ(gfPegarCentroCustoProduto(1), 9);
    EXPECT_EQ(gfPegarCentroCustoProduto(2), 0);
    EXPECT_EQ(gfPegarCentroCustoServico(5), 0);
}

TEST_F(Leitores, NaturezaDeOperacao)
{
    long pis = -1, cofins = -1, ipi = -1, enq = -1;
    double dPis = -1, dCofins = -1, aPis = -1, aCofins = -1, snTotal = -1, snIcms = -1;
    gfPegarImpostosNatureza(1, pis, cofins, ipi, dPis, dCofins, aPis, aCofins, snTotal, snIcms);
    EXPECT_EQ(pis, 1);
    EXPECT_EQ(ipi, 50);
    EXPECT_EQ(dPis, 10); // rounded to 2 decimals
    EXPECT_EQ(aPis, 1.65);
    EXPECT_EQ(aCofins, 7.6);
    EXPECT_EQ(snTotal, 6.54);
    pis = -1;
    gfPegarImpostosNatureza(99, pis, cofins, ipi, dPis, dCofins, aPis, aCofins, snTotal, snIcms);
    EXPECT_EQ(pis, -1);

    gfPegarTributacaoNatureza(1, pis, cofins, ipi, enq);
    EXPECT_EQ(enq, 126);
    gfPegarTributacaoNatureza(2, pis, cofins, ipi, enq);
    EXPECT_EQ(enq, 301);
    EXPECT_EQ(pis, 8);

    const auto achada = buscarNaturezaCodigo(" 5102 ", 2);
    ASSERT_TRUE(achada);
    EXPECT_EQ(achada->naturezaId, 1);
    EXPECT_EQ(achada->descricao, "Venda");
    EXPECT_EQ(achada->descontoBasePIS, 10);
    EXPECT_FALSE(buscarNaturezaCodigo("5102", 1));  // other direction
    EXPECT_FALSE(buscarNaturezaCodigo("51'02", 2)); // searched as text
}

TEST_F(Leitores, DescontosDoCliente)
{
    sql("INSERT INTO PessoaCliente VALUES (10, 2, 5, 0)");
    sql("INSERT INTO DescontoClienteProduto VALUES (1, 10, 1, 10)");
    sql("INSERT INTO DescontoClienteProdutoBaseICMS VALUES (1, 10, 1, 10)");
    sql("INSERT INTO DescontoClienteProdutoBaseIPI VALUES (1, 10, 1, 6)");
    EXPECT_EQ(gfPegarDescontoCliente(1, 10), 10); // the product row wins
    EXPECT_EQ(gfPegarDescontoCliente(2, 10), 2);  // else the default
    EXPECT_EQ(gfPegarDescontoCliente(1, 11), 0);
    EXPECT_EQ(gfPegarDescontoBaseICMSCliente(10, 1), 5); // the default wins
    EXPECT_EQ(gfPegarDescontoBaseIPICliente(10, 1), 6);  // default 0: the product row
    EXPECT_EQ(gfPegarDescontoBaseIPICliente(10, 2), 0);
}

TEST_F(Leitores, PrecoDaTabelaEDadosDaLinha)
{
    sql("INSERT INTO TabelaPreco VALUES (1, 3, 1, NULL, 9.876), (2, 3, NULL, 1, 55)");
    EXPECT_EQ(gfPegarPrecoTabela(1, 1, 3), 9.88);
    EXPECT_EQ(gfPegarPrecoTabela(1, 2, 3), 55);
    EXPECT_EQ(gfPegarPrecoTabela(1, 3, 3), 0);
    EXPECT_EQ(gfPegarPrecoTabela(1, 0, 3), 0);
    EXPECT_EQ(gfPegarPrecoTabela(1, 1, 4), 0);

    bool st = false;
    EXPECT_TRUE(gfVerificarNaturezaICMSTransacao(1, st));
    EXPECT_TRUE(st);
    EXPECT_FALSE(gfVerificarNaturezaICMSTransacao(2, st)); // export
    EXPECT_FALSE(st);
    st = true;
    EXPECT_FALSE(gfVerificarNaturezaICMSTransacao(99, st));
    EXPECT_TRUE(st);

    DadosProdutoLinha d = lerDadosProdutoLinha(false, 1, 10, 1, 0, 1);
    EXPECT_TRUE(d.produtoExiste);
    EXPECT_EQ(d.preco, 10);
    EXPECT_EQ(d.aliquotaIPI, 10);
    EXPECT_EQ(d.descontoBaseIPI, 3); // product defaults without customer discounts
    EXPECT_EQ(d.descontoBaseICMS, 4);
    EXPECT_EQ(d.margem, 40);
    ASSERT_TRUE(d.aliquotaICMS);
    EXPECT_EQ(*d.aliquotaICMS, 18); // company state

    d = lerDadosProdutoLinha(true, 1, 10, 1, 3, 2);
    EXPECT_EQ(d.preco, 9.88);       // price table
    EXPECT_EQ(*d.aliquotaICMS, 12); // customer's billing state

    d = lerDadosProdutoLinha(false, 1, 10, 2, 0, 1);
    EXPECT_EQ(*d.aliquotaICMS, 0);                                          // export nature
    EXPECT_EQ(d.margem, 0);                                                 // nature without ICMS-ST
    EXPECT_FALSE(lerDadosProdutoLinha(false, 1, 10, 1, 0, 0).aliquotaICMS); // state id 0: field kept

    configurar("UtilizarRevendedorConsumidor", 1);
    d = lerDadosProdutoLinha(false, 1, 10, 1, 0, 1);
    EXPECT_EQ(d.preco, 8);                           // reseller price
    EXPECT_EQ(*d.aliquotaICMS, 12);                  // reseller rate
    d = lerDadosProdutoLinha(false, 1, 10, 0, 0, 1); // no transaction: a final consumer? no
    EXPECT_EQ(d.preco, 8);

    // The line's own ICMS rate under the Simples within its limits is 0; over the sublimit the
    // ICMS is paid by the normal rules and the rate stays.
    for (const auto& [regime, aliquota] : {std::pair{1, 0.0}, std::pair{2, 12.0}, std::pair{0, 0.0}}) {
        SCOPED_TRACE(regime);
        configurar("OptanteSimplesFederal", regime);
        d = lerDadosProdutoLinha(false, 1, 10, 1, 0, 1);
        EXPECT_EQ(*d.aliquotaICMS, aliquota);
        EXPECT_EQ(d.aliquotaIPI, 10);
        EXPECT_EQ(d.descontoBaseICMS, 4);
    }

    sql("INSERT INTO ProdutoGrade VALUES (1, 1, 'AZUL')");
    EXPECT_TRUE(lerDadosProdutoLinha(false, 1, 10, 1, 0, 1).temGrade);
    EXPECT_FALSE(lerDadosProdutoLinha(false, 5, 10, 1, 0, 1).produtoExiste);
}

TEST_F(Leitores, ComboDeProdutos)
{
    sql("INSERT INTO Produto (ProdutoID, Descricao, ExibirSaida) VALUES (2, 'PARAFUSO LONGO', 0), (3, 'PORCA', 1), "
        "(-1, 'PARAFUSO INTERNO', 1)");
    sql("INSERT INTO ProdutoComposicao VALUES (1, 2), (2, 3)");
    sql("INSERT INTO TabelaPreco (TabelaPrecoID, GrupoTabelaPrecoID, ProdutoID, ValorVenda) VALUES (1, 5, 2, 1), (2, "
        "5, 1, 1)");
    auto descricoes = [](const QList<ProdutoCombo>& l) {
        QStringList s;
        for (const auto& p : l) s << p.descricao;
        return s.join('|');
    };
    EXPECT_EQ(descricoes(listarProdutosCombo("PAR", false, false, 0)), "PARAFUSO|PARAFUSO LONGO");
    EXPECT_EQ(descricoes(listarProdutosCombo("", false, true, 0)), "PARAFUSO|PORCA");
    EXPECT_EQ(descricoes(listarProdutosCombo("", true, false, 5)), "PARAFUSO LONGO");
    EXPECT_EQ(descricoes(listarProdutosCombo("'; DROP TABLE Produto; --", false, false, 0)), "");
}

TEST_F(Leitores, DadosDoServico)
{
    sql("INSERT INTO UnidadeMedida VALUES (1, 'Hora', 'hr')");
    sql("INSERT INTO Servico (ServicoID, Descricao, ValorReais, PercentualISS, UnidadeMedidaID, PercentualPIS, "
        "PercentualCSSL, PercentualINSS, PercentualCofins, PercentualIRRF, RetencaoISS, RetencaoPIS, RetencaoINSS, "
        "RetencaoIRRF) VALUES (1, 'Consultoria', 60, 5, 1, 0.65, 1, 11, 3, 1.5, 1, 0, -1, 0)");
    sql("INSERT INTO ServicoAliquota VALUES (1, 1, 20, 2)");
    sql("INSERT INTO Pessoa VALUES (11, 'Sem endereço')");
    auto d = lerDadosServico(1, 10, 0);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->preco, 60);
    EXPECT_EQ(d->aliquotaISS, 2); // billing city's rate
    EXPECT_EQ(d->unidade, "HR");
    EXPECT_TRUE(d->retencoes.retencaoISS);
    EXPECT_TRUE(d->retencoes.retencaoINSS);
    EXPECT_FALSE(d->retencoes.retencaoPIS);
    EXPECT_EQ(lerDadosServico(1, 11, 0)->aliquotaISS, 5); // no billing address: the service's rate
    EXPECT_FALSE(lerDadosServico(2, 10, 0));

    sql("INSERT INTO TransacaoServico (TransacaoServicoID, TransacaoID, PercentualISS) VALUES (1, 1, 2), (2, 1, 5), "
        "(3, 2, 3)");
    EXPECT_EQ(gfPegarAliquotaISSTransacao(1), 5);
    EXPECT_EQ(gfPegarAliquotaISSTransacao(3), 0);
}

TEST_F(Leitores, DIFALLidoDoEstado)
{
    double pFCP = -1, vBC = -1, pInterna = -1, pInter = -1, partilha = 0, vFCP = -1, vDest = -1, vRemet = -1;
    gfCalcularDIFAL(1000, pFCP, vBC, pInterna, pInter, partilha, vFCP, vDest, vRemet, 2, QDate(2017, 6, 1));
    EXPECT_EQ(pInter, 12);
    EXPECT_EQ(pInterna, 20.5); // kept with its decimals
    EXPECT_EQ(pFCP, 2);
    EXPECT_EQ(partilha, 60);
    EXPECT_NEAR(vFCP, 20, 1e-9);
    EXPECT_NEAR(vDest, 51, 1e-9); // 85,00 x 60 %
    EXPECT_NEAR(vRemet, 34, 1e-9);
    gfCalcularDIFAL(1000, pFCP, vBC, pInterna, pInter, partilha, vFCP, vDest, vRemet, 99, QDate(2017, 6, 1));
    EXPECT_EQ(vDest + vRemet + vFCP + pInter, 0); // a missing state gives zeros
}

} // namespace

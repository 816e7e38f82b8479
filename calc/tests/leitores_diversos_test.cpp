// Tax-burden percentages, the retained ICMS-ST text, the counter-sale item, FCI data,
// purchase prices and exchange rates.
#include "banco_teste.h"

#include "calc/ibpt.h"
#include "calc/leitores.h"
#include "calc/pis_cofins.h"
#include "common/globais.h"

namespace {

using calc::teste::BancoCalc;

class Diversos : public BancoCalc {
protected:
    void SetUp() override
    {
        BancoCalc::SetUp();
        gsTituloSistema = QStringLiteral("Telvarin");
        sql("INSERT INTO TabelaIBPT VALUES (1, '84713012', NULL, 0, 13.454, 22.81), (2, '84713012', '1', 0, 10, 20), "
            "(3, '0107', NULL, 1, 16.5, 0)");
        sql("INSERT INTO ClassificacaoFiscal VALUES (1, '84713012', NULL, 0, 0), (2, '84713012', '1', 0, 0), "
            "(3, '99999999', NULL, 5, 6)");
        sql("INSERT INTO Produto (ProdutoID, Descricao, ValorReais, AliquotaIPI, ClassificacaoFiscalID, Importado, "
            "IVASubstituicaoTributaria) VALUES (1, 'NOTEBOOK', 10, 10, 1, 1, 40), (2, 'MOUSE', 20, 0, 1, 0, 50), "
            "(3, 'SEM NCM', 5, 0, NULL, 0, NULL)");
        sql("INSERT INTO TipoServico VALUES (1, '0107')");
        sql("INSERT INTO Servico (ServicoID, Descricao, TipoServicoID, PercentualImpostos) VALUES (1, 'Suporte', 1, "
            "3)");
        sql("INSERT INTO Natureza (NaturezaID, Codigo, Descricao, SensoID, LeiTransparenciaFiscal) VALUES "
            "(1, '5102', 'Venda', 2, 0), (2, '5949', 'Outra', 2, 1)");
    }
};

TEST_F(Diversos, ConsultaDaTabelaIBPT)
{
    struct {
        const char* nome;
        const char* ncm;
        const char* excecao;
        const char* servico;
        bool achou;
        double nac, imp;
    } casos[] = {
        {"exceção 01 acha o texto 1", "84713012", "01", "", true, 10, 20},
        {"exceção AB só acha sem exceção", "84713012", "AB", "", true, 13.45, 22.81},
        {"exceção 00 também", "84713012", "00", "", true, 13.45, 22.81},
        {"sem exceção: a primeira linha", "84713012", "", "", true, 13.45, 22.81},
        {"código com a máscara do cadastro", "8471.30.12", "", "", true, 13.45, 22.81},
        {"máscara e exceção 1", "8471.30.12", "1", "", true, 10, 20},
        {"exceção 0: a primeira linha", "84713012", "0", "", true, 13.45, 22.81},
        {"serviço", "", "", "0107", true, 16.5, 0},
        {"código inexistente", "1234", "", "", false, 0, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        double nac = -1, imp = -1;
        EXPECT_EQ(gfConsultarTabelaIBPT(c.ncm, c.excecao, c.servico, nac, imp), c.achou);
        EXPECT_EQ(nac, c.nac);
        EXPECT_EQ(imp, c.imp);
    }
}

TEST_F(Diversos, ExibicaoDosPercentuais)
{
    QString nac, imp;
    EXPECT_TRUE(gfExibirPercentualIBPT("84713012", "", "", &nac, &imp));
    EXPECT_EQ(nac, "13,45");
    EXPECT_EQ(imp, "22,81");

    roteiro_
        ->esperarMensagem(
            "Não foi localizado o código NCM/Sh 1234 Exeção da TIPI 2.\rVerifique se o mesmo esta correto.")
        .comTitulo("Telvarin");
    EXPECT_FALSE(gfExibirPercentualIBPT("1234", "2", "", &nac, &imp));
    roteiro_->esperarMensagem("Não foi localizado o código Tipo de Serviço 9999.\rVerifique se o mesmo esta correto.");
    EXPECT_FALSE(gfExibirPercentualIBPT("", "", "9999", &nac, &imp));
    roteiro_->esperarMensagem("Erro ao selecionar a tabela IBTP").comTitulo("teste").comIcone(ui::Icone::Critico);
    EXPECT_FALSE(gfExibirPercentualIBPT("", "", "", &nac, &imp));
}

TEST_F(Diversos, CopiaDosPercentuais)
{
    gfAtualizarPercentuaisIBPT();
    EXPECT_NEAR(numero("SELECT PercentualProdNac FROM ClassificacaoFiscal WHERE ClassificacaoFiscalID = 1"), 13.45,
                1e-9);
    EXPECT_NEAR(numero("SELECT PercentualProdImp FROM ClassificacaoFiscal WHERE ClassificacaoFiscalID = 2"), 20, 1e-9);
    EXPECT_NEAR(numero("SELECT PercentualProdNac FROM ClassificacaoFiscal WHERE ClassificacaoFiscalID = 3"), 5, 1e-9);
    EXPECT_NEAR(numero("SELECT PercentualImpostos FROM Servico WHERE ServicoID = 1"), 16.5, 1e-9);
}

TEST_F(Diversos, PercentualPorOrigem)
{
    sql("UPDATE ClassificacaoFiscal SET PercentualProdNac = 13, PercentualProdImp = 22 WHERE ClassificacaoFiscalID = "
        "1");
    // Origin 8 is a national good with imported content above 70 %: national, like 3.
    const double esperado[] = {13, 22, 22, 13, 13, 13, 22, 22, 13, 0};
    for (int origem = 0; origem <= 9; ++origem)
        EXPECT_EQ(gfPegarPercentualImpostosProduto(1, origem), esperado[origem]) << "origem " << origem;
    EXPECT_EQ(gfPegarPercentualImpostosProduto(3, 0), 0);
}

TEST_F(Diversos, TributosAproximados)
{
    struct {
        const char* nome;
        int fonte;
        long produto, natureza, servico;
        int origem;
        int resultado;
        double percentual, valor;
    } casos[] = {
        {"não se aplica", 1, 1, 1, 0, 0, kTributosNaoAplicados, 0, 0},
        {"apurado pelo chamador", 2, 1, 1, 0, 0, kTributosPeloChamador, -1, -1},
        {"IBPT, produto importado", 3, 1, 1, 0, 1, kTributosCalculados, 22.81, 228.1},
        {"IBPT, produto nacional", 3, 2, 1, 0, 0, kTributosCalculados, 13.45, 134.5},
        {"IBPT, serviço", 3, 0, 1, 1, 0, kTributosCalculados, 16.5, 165},
        {"IBPT sem produto nem serviço", 3, 0, 1, 0, 0, kTributosCalculados, 0, 0},
        {"cadastro do NCM, serviço", 4, 0, 1, 1, 0, kTributosCalculados, 3, 30},
        {"natureza desliga", 3, 1, 2, 0, 1, kTributosNaoAplicados, -1, -1},
        {"fonte não configurada", 0, 1, 1, 0, 1, kTributosCalculados, -1, -1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        configurar("LeiTransparenciaFiscal", c.fonte);
        int fonte = -1;
        double percentual = -1, valor = -1;
        EXPECT_EQ(gfCalcularTributosAproximados(fonte, c.produto, 1000, percentual, valor, c.natureza, c.origem,
                                                c.servico),
                  c.resultado);
        EXPECT_EQ(fonte, c.fonte);
        EXPECT_NEAR(percentual, c.percentual, 1e-9);
        EXPECT_NEAR(valor, c.valor, 1e-9);
    }
    // The NCM classification entered by hand, by origin.
    configurar("LeiTransparenciaFiscal", 4);
    sql("UPDATE ClassificacaoFiscal SET PercentualProdNac = 13, PercentualProdImp = 22 WHERE ClassificacaoFiscalID = "
        "1");
    int fonte = 0;
    double percentual = 0, valor = 0;
    gfCalcularTributosAproximados(fonte, 1, 500, percentual, valor, 1, 2, 0);
    EXPECT_EQ(percentual, 22);
    EXPECT_EQ(valor, 110);
}

TEST_F(Diversos, TextoDoICMSRetido)
{
    sql("INSERT INTO Historico VALUES (1, 'ST', 1), (2, 'Outro', 0)");
    EXPECT_TRUE(gfVerificarHistoricoIVAICMS(1));
    EXPECT_FALSE(gfVerificarHistoricoIVAICMS(2));
    EXPECT_FALSE(gfVerificarHistoricoIVAICMS(3));

    EXPECT_EQ(gfMontarTextoICMSRetido(1), "");
    sql("INSERT INTO TransacaoProduto (TransacaoProdutoID, TransacaoID, ProdutoID, ValorUnitario, Quantidade, "
        "ValorICMSSubst) VALUES (1, 1, 2, 200, 1, 30), (2, 1, 1, 50, 2, 10), (3, 1, 1, 25, 2, 5), (4, 1, 3, 9, 1, 0), "
        "(5, 2, 1, 1234567, 1, 100)");
    EXPECT_EQ(gfMontarTextoICMSRetido(1), "BC ICMS RETIDO - IVA 40,00% R$     150,00 ICMS RETIDO R$      15,00\r\n"
                                          "BC ICMS RETIDO - IVA 50,00% R$     200,00 ICMS RETIDO R$      30,00\r\n");
    EXPECT_EQ(gfMontarTextoICMSRetido(2), "BC ICMS RETIDO - IVA 40,00% R$ 1.234.567,00 ICMS RETIDO R$     100,00\r\n");
}

TEST_F(Diversos, ItemDoCupom)
{
    double preco = 0, aliquotaICMS = 0, icms = 0, aliquotaIPI = 0, ipi = 0;
    gdPercentualICMS = 18;
    EXPECT_TRUE(gfCalcularImpostosItemCupom(1, preco, aliquotaICMS, icms, aliquotaIPI, ipi));
    EXPECT_EQ(preco, 10);
    EXPECT_EQ(aliquotaICMS, 18);
    EXPECT_NEAR(icms, 1.8, 1e-9);
    EXPECT_NEAR(ipi, 1, 1e-9);

    // Without a fixed percentage the coupon takes the rate the sale lines take: the state's
    // (18 % in São Paulo) unless the company takes rates from the product's table.
    gdPercentualICMS = -1;
    sql("UPDATE Produto SET Codigo = 'NB-01' WHERE ProdutoID = 1");
    sql("UPDATE Produto SET Codigo = 'MS-02' WHERE ProdutoID = 2");
    EXPECT_TRUE(gfCalcularImpostosItemCupom(1, preco, aliquotaICMS, icms, aliquotaIPI, ipi));
    EXPECT_EQ(aliquotaICMS, 18);
    EXPECT_NEAR(icms, 1.98, 1e-9);
    EXPECT_TRUE(gfCalcularImpostosItemCupom(2, preco, aliquotaICMS, icms, aliquotaIPI, ipi));
    EXPECT_NEAR(icms, 3.6, 1e-9);

    configurar("AliquotaICMSProduto", 1);
    sql("INSERT INTO ProdutoAliquota (ProdutoAliquotaID, ProdutoID, EstadoID, AliquotaICMS) VALUES (1, 1, 1, 12)");
    EXPECT_TRUE(gfCalcularImpostosItemCupom(1, preco, aliquotaICMS, icms, aliquotaIPI, ipi));
    EXPECT_EQ(aliquotaICMS, 12);
    EXPECT_NEAR(icms, 1.32, 1e-9);

    // A rate really missing names the product and what to register; nothing is sold at 0.
    roteiro_
        ->esperarMensagem("O produto \"MS-02 - MOUSE\" não tem alíquota do ICMS para SP: cadastre-a em \"Montar "
                          "tabela Origem/Destino\" no cadastro do produto.")
        .comIcone(ui::Icone::Informacao)
        .comTitulo("teste");
    EXPECT_FALSE(gfCalcularImpostosItemCupom(2, preco, aliquotaICMS, icms, aliquotaIPI, ipi));
    configurar("AliquotaICMSProduto", 0);
    sql("UPDATE Estado SET PercentualICMS = NULL WHERE EstadoID = 1");
    roteiro_
        ->esperarMensagem("O produto \"MS-02 - MOUSE\" não tem alíquota do ICMS: informe o percentual do ICMS de SP "
                          "no cadastro de Estados.")
        .comIcone(ui::Icone::Informacao);
    EXPECT_FALSE(gfCalcularImpostosItemCupom(2, preco, aliquotaICMS, icms, aliquotaIPI, ipi));
    roteiro_->esperarMensagem("Verifique o Endereço de Cobrança deste Cliente ou as Alíquotas do ICMS deste Produto.");
    EXPECT_FALSE(gfCalcularImpostosItemCupom(99, preco, aliquotaICMS, icms, aliquotaIPI, ipi));
    EXPECT_EQ(roteiro_->pendentes(), 0);
}

TEST_F(Diversos, DadosDaFCI)
{
    double percentual = -1;
    QDate verificacao;
    QString hora = "x";
    EXPECT_EQ(gfPegarDadosFCI(1, percentual, verificacao, hora), "");
    EXPECT_EQ(percentual, 0);
    EXPECT_EQ(verificacao, QDate(1900, 1, 1));
    EXPECT_EQ(hora, "");

    sql("INSERT INTO FCIFormulario VALUES (1, '2024-01-05', '09:15', '2024-01-06', '10:00:00'), "
        "(2, '2024-01-05', '14:30', NULL, NULL), (3, '2024-02-01', '08:00', NULL, NULL)");
    sql("INSERT INTO FCIApuracao VALUES (1, 1, 1, 'AAA', 45.678), (2, 1, 2, 'BBB', 50), (3, 1, 3, NULL, 60)");
    EXPECT_EQ(gfPegarDadosFCI(1, percentual, verificacao, hora), "BBB"); // latest hour of the latest day with a number
    EXPECT_EQ(percentual, 50);
    EXPECT_EQ(verificacao, QDate(1900, 1, 1));
    sql("UPDATE FCIApuracao SET FCINumeroControle = NULL WHERE FCIApuracaoId = 2");
    EXPECT_EQ(gfPegarDadosFCI(1, percentual, verificacao, hora), "AAA");
    EXPECT_EQ(percentual, 45.68);
    EXPECT_EQ(verificacao, QDate(2024, 1, 6));
    EXPECT_EQ(hora, "10:00:00");
}

TEST_F(Diversos, PrecosDeCompra)
{
    sql("INSERT INTO Transacao (TransacaoID, TipoTransacaoID, SensoID, Data, UnidadeOperacionalID) VALUES "
        "(1, 5, 1, '2024-01-10', 7), (2, 5, 1, '2024-02-10', 7), (3, 5, 1, '2024-02-10', 7), "
        "(4, 5, 1, '2024-03-10', -2), (5, 1, 2, '2024-04-10', 7), (6, 6, 1, '2024-05-01', 7)");
    sql("INSERT INTO TransacaoProduto (TransacaoProdutoID, TransacaoID, ProdutoID, ValorUnitario) VALUES "
        "(1, 1, 1, 20), (2, 2, 1, 12), (3, 3, 1, 10), (4, 4, 1, 99), (5, 5, 1, 50), (6, 6, 1, 7), (7, 4, 2, 5)");
    EXPECT_EQ(gfPegarUltimoValorCompra(1), "12,00"); // highest on the latest day
    EXPECT_EQ(gfPegarUltimoValorCompra(2), "0");     // bought only in another unit
    // The last purchase on or before the date, not the highest price.
    EXPECT_EQ(gfPegarValorEntradaProduto(1, QDate(2024, 2, 28), "ULTIMOVALOR"), "10,00");
    EXPECT_EQ(gfPegarValorEntradaProduto(1, QDate(2024, 1, 31), "ULTIMOVALOR"), "20,00");
    EXPECT_EQ(gfPegarValorEntradaProduto(1, QDate(2023, 12, 31), "ULTIMOVALOR"), "0");
    EXPECT_EQ(gfPegarValorEntradaProduto(1, QDate(2024, 2, 1), "MEDIASIMPLES"), "11,00");
    // A purchase stored with a time of day on the date counts on that date.
    sql("INSERT INTO Transacao (TransacaoID, TipoTransacaoID, SensoID, Data, UnidadeOperacionalID) VALUES "
        "(7, 5, 1, '2024-03-31 15:20:00', 7)");
    sql("INSERT INTO TransacaoProduto (TransacaoProdutoID, TransacaoID, ProdutoID, ValorUnitario) VALUES "
        "(8, 7, 1, 77.7)");
    EXPECT_EQ(gfPegarValorEntradaProduto(1, QDate(2024, 3, 31), "ULTIMOVALOR"), "77,70");
    EXPECT_EQ(gfPegarValorEntradaProduto(1, QDate(2024, 3, 30), "ULTIMOVALOR"), "10,00");
    EXPECT_EQ(gfPegarUltimoValorCusto(1, 7), 7); // latest entry of any kind
    EXPECT_EQ(gfPegarUltimoValorCusto(1, -2), 99);
    EXPECT_EQ(gfPegarUltimoValorCusto(3, 7), 0);
}

TEST_F(Diversos, CotacaoDaMoeda)
{
    QDate data(2000, 1, 1);
    double valor = 9;
    gfPegarCotacaoMoeda(1, data, valor);
    EXPECT_EQ(valor, 0);
    EXPECT_EQ(data, QDate(2000, 1, 1));
    sql("INSERT INTO IndiceMonetario VALUES (1, 1, '2024-01-02', 4.9), (2, 1, '2024-03-01', 5.1), (3, 2, '2024-04-01', "
        "6)");
    gfPegarCotacaoMoeda(1, data, valor);
    EXPECT_EQ(valor, 5.1);
    EXPECT_EQ(data, QDate(2024, 3, 1));
}

} // namespace

// The screen side of the line and total routines, on real controls without a screen.
#include "calc/tests/banco_teste.h"

#include "calc/telas/preenchimento_telas.h"
#include "common/globais.h"
#include "platform/ui/combo.h"
#include "platform/ui/cores.h"
#include "platform/ui/servicos.h"
#include "platform/ui/tag.h"

#include <QLabel>
#include <QLineEdit>

namespace {

using calc::teste::BancoCalc;

class Preenchimento : public BancoCalc {
protected:
    void SetUp() override
    {
        BancoCalc::SetUp();
        sql("INSERT INTO Natureza (NaturezaID, Codigo, Descricao, SensoID, CalculaIcmsST, DescontoBasePIS, "
            "DescontoBaseCOFINS) VALUES (1, '5102', 'Venda de mercadoria', 2, 1, 1.234, 2)");
        sql("INSERT INTO Transacao (TransacaoID, NaturezaID, PessoaID, ConsumidorFinal) VALUES (1, 1, 10, 0)");
        sql("INSERT INTO Produto (ProdutoID, Codigo, Descricao, ValorReais, AliquotaIPI, DescontoBaseIPI, "
            "DescontoBaseICMS, IVASubstituicaoTributaria, DescricaoComplementar) VALUES "
            "(1, 'P1', 'Parafuso', 12.5, 10, 3, 4, 40, 1), (2, 'P2', 'Camisa', 50, 0, 0, 0, 0, 0)");
        sql("INSERT INTO ProdutoGrade VALUES (7, 2, 'azul m')");
        ui::definirTag(&documento, 1L);
    }
    void TearDown() override
    {
        definirAberturaPesquisaGrade({});
        definirAberturaDescricaoComplementar({});
        BancoCalc::TearDown();
    }

    QWidget documento;
    QLineEdit codigo, preco, ipi, icms, valorICMS;
    QLabel rotulo{"Natureza"}, grade, margem;
    ui::Combo natureza;
};

TEST_F(Preenchimento, NaturezaPeloCodigo)
{
    double pis = -1, cofins = -1;
    codigo.setText(" 5102 ");
    EXPECT_TRUE(gfBuscarNaturezaCodigo(&codigo, &rotulo, &natureza, 2, pis, cofins));
    EXPECT_EQ(natureza.tag(), "1");
    EXPECT_EQ(natureza.texto(), "Venda de mercadoria");
    EXPECT_EQ(pis, 1.23);
    EXPECT_EQ(cofins, 2);
    EXPECT_EQ(ui::valorDeCor(ui::corTexto(&rotulo)), 0);

    EXPECT_FALSE(gfBuscarNaturezaCodigo(&codigo, &rotulo, &natureza, 1, pis, cofins));
    EXPECT_EQ(natureza.tag(), "0");
    EXPECT_EQ(natureza.texto(), "");
    EXPECT_EQ(natureza.quantidade(), 0);
    EXPECT_EQ(pis + cofins, 0);
    EXPECT_EQ(ui::valorDeCor(ui::corTexto(&rotulo)), 500);
    EXPECT_EQ(ui::servicos().textoRodape(), " O Conteúdo de Natureza não existe no Banco de Dados.");
}

TEST_F(Preenchimento, LinhaDeProduto)
{
    QString rotuloComplementar;
    definirAberturaDescricaoComplementar([&](const QString& r) { rotuloComplementar = r; gsParametro4 = "lote 5"; });
    bool complementar = false;
    EXPECT_TRUE(gfPegarDadosProduto(false, 1, 10, &preco, &ipi, &icms, nullptr, &valorICMS, 1, 0, 1, &margem, &grade,
                                    complementar));
    EXPECT_TRUE(complementar);
    EXPECT_EQ(rotuloComplementar, "[ P1 ]Parafuso");
    EXPECT_EQ(gsParametro4, "lote 5");
    EXPECT_EQ(ipi.text(), "10,00");
    EXPECT_EQ(ui::tag(&ipi), "3.00");
    EXPECT_EQ(ui::tag(&icms), "4.00");
    EXPECT_EQ(ui::tag(&margem), "40.00");
    EXPECT_EQ(icms.text(), "18,0000");

    // A nature whose code begins with 7 is an export: no ICMS.
    sql("UPDATE Natureza SET Codigo = '7101'");
    EXPECT_TRUE(gfPegarDadosProduto(false, 1, 10, &preco, &ipi, &icms, nullptr, &valorICMS, 1, 0, 1, &margem, &grade,
                                    complementar));
    EXPECT_EQ(icms.text(), "0,0000");

    icms.setText("kept");
    EXPECT_TRUE(gfPegarDadosProduto(false, 1, 10, &preco, &ipi, &icms, nullptr, &valorICMS, 1, 0, 0, &margem, &grade,
                                    complementar));
    EXPECT_EQ(icms.text(), "kept"); // state id 0
}

TEST_F(Preenchimento, VarianteDeGrade)
{
    bool complementar = true;
    definirAberturaPesquisaGrade([] {
        EXPECT_EQ(glParametro1, 2);
        EXPECT_EQ(gsParametro1, "CAMISA");
        glParametro2 = 7;
        gdParametro1 = 55.5;
    });
    EXPECT_TRUE(gfPegarDadosProduto(false, 2, 10, &preco, &ipi, &icms, nullptr, &valorICMS, 1, 0, 1, &margem, &grade,
                                    complementar));
    EXPECT_FALSE(complementar);
    EXPECT_EQ(ui::tag(&grade), "7");
    EXPECT_EQ(grade.text(), "AZUL M");
    EXPECT_EQ(preco.text(), "55,50");

    definirAberturaPesquisaGrade([] { glParametro2 = 0; }); // closed without a choice
    ipi.clear();
    icms.clear();
    EXPECT_FALSE(gfPegarDadosProduto(false, 2, 10, &preco, &ipi, &icms, nullptr, &valorICMS, 1, 0, 1, &margem, &grade,
                                     complementar));
    EXPECT_EQ(ipi.text(), "");
    EXPECT_EQ(icms.text(), "");
}

TEST_F(Preenchimento, PercentuaisIBPTNosCampos)
{
    sql("INSERT INTO TabelaIBPT VALUES (1, '84713012', NULL, 0, 13.45, 22.81), (2, '0107', NULL, 1, 16.5, 0)");
    EXPECT_TRUE(gfExibirPercentualIBPT("84713012", "", "", &ipi, &icms));
    EXPECT_EQ(ipi.text(), "13,45");
    EXPECT_EQ(icms.text(), "22,81");
    icms.setText("kept");
    EXPECT_TRUE(gfExibirPercentualIBPT("", "", "0107", &ipi, &icms));
    EXPECT_EQ(ipi.text(), "16,50");
    EXPECT_EQ(icms.text(), "kept");
}

TEST_F(Preenchimento, ComboDeProdutos)
{
    natureza.definirTexto("Par");
    gfMontarComboProduto(&natureza, false, false, 0);
    ASSERT_EQ(natureza.quantidade(), 1);
    EXPECT_EQ(natureza.textoItem(0), "Parafuso");
    EXPECT_EQ(natureza.dadoItem(0), 1);
}

TEST_F(Preenchimento, RotulosDosTotais)
{
    sql("INSERT INTO TransacaoProduto (TransacaoProdutoID, TransacaoID, ValorUnitario, Quantidade, ValorTotal, "
        "ValorIPI, ValorICMS, ValorICMSSubst, ValorFrete) VALUES (1, 1, 1000, 1.5, 1500, 150, 270, 12.5, 30)");
    sql("INSERT INTO TransacaoServico (TransacaoServicoID, TransacaoID, ValorTotal, ValorISSRetido, ValorISSPagar, "
        "ValorIRRF) VALUES (1, 1, 200, 0, 10, 15)");
    QLabel p0, p1, i0, i1, c0, c1, c2, s0, s1, r0, r1, a0, a1, t0, t1, t2, f;
    EXPECT_EQ(gfAtualizarTotaisProdutos("Transacao", &documento, {&p0, &p1}, {&i0, &i1}, {&c0, &c1, &c2}, 1), 0);
    EXPECT_EQ(p1.text(), "1.500,00");
    EXPECT_EQ(i0.text(), "150,00");
    EXPECT_EQ(c0.text(), "270,00");
    EXPECT_EQ(c2.text(), "12,50");
    EXPECT_EQ(gfAtualizarTotaisServicos("Transacao", &documento, {&s0, &s1}, {&r0, &r1}, {&a0, &a1}, {}, {nullptr, &f}, {},
                                        false, 1),
              0);
    EXPECT_EQ(s0.text(), "200,00");
    EXPECT_EQ(r0.text(), "0,00");
    EXPECT_EQ(a1.text(), "10,00");
    EXPECT_EQ(f.text(), "15,00");
    EXPECT_EQ(gfAtualizarTotalTransacao("Transacao", &documento, {&t0, &t1, &t2}, 1, &f), 0);
    EXPECT_EQ(t0.text(), "1.892,50");
    EXPECT_EQ(t1.text(), "");
    EXPECT_EQ(t2.text(), "1.892,50");
    EXPECT_EQ(f.text(), "30,00");

    // An error caught by the routine leaves the labels as they were.
    sql("DROP TABLE TransacaoServico");
    roteiro_->esperarMensagemContendo("TransacaoServico").comTitulo("teste");
    EXPECT_EQ(gfAtualizarTotalTransacao("Transacao", &documento, {&t0, &t1, &t2}, 1, &f), 100);
    EXPECT_EQ(t0.text(), "1.892,50");
    EXPECT_EQ(ui::servicos().textoRodape(), " Erro na gravação do registro.");
}

} // namespace

// The commission windows driven as a user would: the income-tax and commission bands, the
// payables run from the manager's period, its statement printed, and the hand change of a
// sale whose commission was paid.
#include "common/globais.h"
#include "common/nulos.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grade.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teste/tela.h"
#include "receivables/comissao_calculo.h"
#include "receivables/comissao_gerenciador.h"
#include "receivables/comissao_lancamento.h"
#include "receivables/faixas_valores.h"
#include "receivables/telas/frmComissao.h"
#include "receivables/telas/frmComissaoLancar.h"
#include "receivables/telas/frmComissaoMov.h"
#include "receivables/telas/frmFaixa.h"
#include "receivables/telas/frmImpPF.h"
#include "receivables/telas/registro_janelas_contas.h"
#include "schema/fixture/exemplos_teste.h"
#include "schema/fixture/relatorio_teste.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const bool telasConhecidas = (ui::registrarSomenteTelas(gfRegistrarJanelasContas), true);

using ui::teste::clicar;
using ui::teste::clicarCelula;

class TelasComissao : public relatorios::teste::TesteRelatorio {
protected:
    void SetUp() override
    {
        TesteRelatorio::SetUp();
        gdtDataTrabalho = QDate(2015, 4, 2);
        schema::teste::inserirPessoa(conexao(), {.id = 100, .nome = QStringLiteral("Comércio São Paulo Ltda")});
        schema::teste::inserirPessoa(conexao(), {.id = 200,
                                                 .nome = QStringLiteral("MARÍLIA GONÇALVES"),
                                                 .tipoPessoa = 1,
                                                 .cpfCnpj = QStringLiteral("52998224725")});
        executar("INSERT INTO PessoaFuncionario (PessoaID, UnidadeOperacionalID, CentroCustoID) VALUES (200, 7, 1)");
        executar("INSERT INTO Transacao (TransacaoID, UnidadeOperacionalID, CentroCustoID, TipoTransacaoID, SensoID, "
                 "Data, PessoaID, VendedorID, ValorTotalProdutos, ValorTotalServicos, ValorTotalTransacao, "
                 "PercentualComissaoVenda, ComissaoProcessamentoID, CondicaoPagamentoID, TipoLancamentoID) VALUES "
                 "(1, 7, 1, 1, 2, '2015-03-03', 100, 200, 12000, 0, 12000, 10, 0, 1, 1)");
        ASSERT_TRUE(contas::calcularComissaoPeriodo(QDate(2015, 3, 1), QDate(2015, 3, 31)).resultado.ok);
    }
    void confirmar(const QString& pergunta) { roteiro().esperarMensagem(pergunta, ui::Resposta::Sim); }
    double valor(const QString& sql) { return gfTratarNuloNumero(celula(sql)); }
};

TEST_F(TelasComissao, TabelaDoImpostoRecusaFaixaSobrepostaESoExcluiAUltima)
{
    frmImpPF& f = ui::formulario<frmImpPF>();
    ui::teste::mostrar(&f);
    ASSERT_EQ(f.grdFaixa->linhas(), 4);
    EXPECT_EQ(f.grdFaixa->textoMatriz(0, 3), QStringLiteral("Imposto (%)"));
    EXPECT_EQ(f.grdFaixa->textoMatriz(2, 1), QStringLiteral("1.164,01"));
    EXPECT_EQ(f.grdFaixa->textoMatriz(3, 2), QStringLiteral("999.999.999.999,00"));
    clicarCelula(f.grdFaixa, 2, 1);
    EXPECT_FALSE(f.btnExcluir->isEnabled());
    EXPECT_EQ(f.txtCampos[1]->text(), QStringLiteral("174,60"));
    // The middle band may end at 2.326,00, not at 2.326,01 where the next one starts.
    f.txtFinal->setText(QStringLiteral("2.326,01"));
    clicar(f.btnGravar);
    EXPECT_EQ(janela.rodape.trimmed(), contas::ksFaixaPosterior);
    clicarCelula(f.grdFaixa, 3, 1);
    EXPECT_TRUE(f.btnExcluir->isEnabled());
    // A new band starting at 2.326,00 is refused before anything is asked.
    clicar(f.btnLimpar);
    f.txtInicial->setText(QStringLiteral("2.326,00"));
    f.txtFinal->setText(QStringLiteral("5.000,00"));
    f.txtCampos[0]->setText(QStringLiteral("30"));
    f.txtCampos[1]->setText(QStringLiteral("0"));
    clicar(f.btnGravar);
    EXPECT_EQ(janela.rodape.trimmed(), contas::ksFaixaAnterior);
    EXPECT_EQ(contas::listarFaixas(contas::faixasImpostoRenda()).size(), 3);
    // Deleting the last band, after the question.
    clicarCelula(f.grdFaixa, 3, 1);
    confirmar(QStringLiteral("Confirma a exclusão ?"));
    clicar(f.btnExcluir);
    EXPECT_EQ(f.grdFaixa->linhas(), 3);
}

TEST_F(TelasComissao, FaixaDeComissaoGravadaApareceComPercentual)
{
    frmFaixa& f = ui::formulario<frmFaixa>();
    ui::teste::mostrar(&f);
    f.txtInicial->setText(QStringLiteral("0"));
    f.txtFinal->setText(QStringLiteral("1.000,00"));
    f.txtCampos[0]->setText(QStringLiteral("2"));
    confirmar(QStringLiteral("Confirma a gravação ?"));
    clicar(f.btnGravar);
    ASSERT_EQ(f.grdFaixa->linhas(), 2);
    EXPECT_EQ(f.grdFaixa->textoMatriz(1, 3), QStringLiteral("2,00%"));
    EXPECT_TRUE(f.txtInicial->text().isEmpty()); // cleared after an insert
    EXPECT_FALSE(f.btnExcluir->isEnabled());
}

TEST_F(TelasComissao, LancamentoDoMesEImpressaoDoDemonstrativo)
{
    EXIGIR_PDFTOTEXT();
    frmComissaoLancar& f = ui::formulario<frmComissaoLancar>();
    f.definirOrigem(contas::kPagamentoPorVenda);
    ui::teste::mostrar(&f);
    EXPECT_EQ(f.panFomaPagamento->text(), QStringLiteral("Por Data da Venda/Transação"));
    EXPECT_EQ(f.lblPeriodo->text(), QStringLiteral("Período de Vendas/Transação"));
    f.txtDataInicialFinanceiro->setText(QStringLiteral("01/03/2015"));
    f.txtDataFinalFinanceiro->setText(QStringLiteral("31/03/2015"));
    f.cmbCusto->definirIndice(0);
    f.cmbPlano->definirTag(1L);
    f.cmbPlano->definirTexto(QStringLiteral("Comissões"));
    f.cmbTipo->definirTag(1L);
    f.cmbTipo->definirTexto(QStringLiteral("Boleto"));
    f.txtDataVencimento->setText(QStringLiteral("10/04/2015"));
    confirmar(contas::ksConfirmaProcessamento);
    clicar(f.btnGravar);
    // 1.200,00 to a natural person: 15 % less 174,60 is 5,40, under 10,00, so nothing is withheld.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT ValorOriginal FROM Lancamento WHERE SensoLancamentoID = 2")), 1200);
    ASSERT_EQ(f.grdListaProcessamento->linhas(), 2);
    clicarCelula(f.grdListaProcessamento, 1, 1);
    ASSERT_EQ(f.grdListaVendedor->linhas(), 2);
    EXPECT_EQ(f.grdListaVendedor->textoMatriz(1, 1), QStringLiteral("Marília Gonçalves"));
    EXPECT_TRUE(f.btnExcluir->isEnabled());
    const QString arquivo = esperarImpressao(QStringLiteral("demonstrativo.pdf"));
    clicar(f.btnImprimir);
    const QString texto = textoPdf(arquivo);
    EXPECT_TRUE(texto.contains(QStringLiteral("Demonstrativo de Calculo de Comissão")));
    EXPECT_TRUE(texto.contains(QStringLiteral("1.200,00")));
}

TEST_F(TelasComissao, VendaComComissaoPagaNaoAbreParaAlteracao)
{
    contas::DadosProcessamento d;
    d.inicio = QDate(2015, 3, 1);
    d.fim = QDate(2015, 3, 31);
    d.centroCustoId = d.planoContaId = d.tipoLancamentoId = 1;
    d.vencimento = QDate(2015, 4, 10);
    ASSERT_TRUE(contas::processarComissoes(d, 1).resultado.ok);
    executar("UPDATE Lancamento SET SituacaoID = 6 WHERE SensoLancamentoID = 2");
    frmComissao& f = ui::formulario<frmComissao>();
    ui::teste::mostrar(&f);
    EXPECT_EQ(f.panPercentual->text(), QStringLiteral("Por Venda"));
    f.txtDataInicial->setText(QStringLiteral("01/03/2015"));
    clicar(f.bntRaioProcessamento);
    ASSERT_EQ(f.grdVendas->linhas(), 2);
    EXPECT_EQ(f.grdVendas->textoMatriz(1, 8), QStringLiteral("Fechado"));
    clicarCelula(f.grdVendas, 1, 1);
    EXPECT_EQ(f.panCliente->text(), QStringLiteral("Comércio São Paulo Ltda"));
    EXPECT_FALSE(f.btnExcluir->isEnabled());
    ASSERT_EQ(f.grdComissaoNova->linhas(), 2);
    EXPECT_EQ(f.grdComissaoNova->textoMatriz(1, 1), QStringLiteral("TR"));
    // The movement window opens, but its save is refused: the commission was paid.
    roteiro().esperarModal([this](QDialog& janela) {
        auto& m = dynamic_cast<frmComissaoMov&>(janela);
        EXPECT_EQ(m.panBaseComissao->text(), QStringLiteral("12.000,00"));
        EXPECT_EQ(m.txtPercentual->text(), QStringLiteral("10,00"));
        m.txtPercentual->setText(QStringLiteral("20"));
        confirmar(QStringLiteral("Confirma a gravação ?"));
        roteiro().esperarMensagemContendo(QStringLiteral("Comissão Fechada"));
        m.msGravar(); // the scripted modal is not on screen
        return 0;
    });
    clicarCelula(f.grdComissaoNova, 1, 1, true);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT ValorComissao FROM Transacao WHERE TransacaoID = 1")), 1200);
}

} // namespace

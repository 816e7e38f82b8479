// The cash and bank screens driven as a user would: an entry typed and saved, a transfer to
// the same account refused, a receivable's title shown but not rewritten, a template applied,
// the movement with its reconciliation colours, and the month closing with its reversal.
#include "common/mes_fechado.h"
#include "treasury/telas/tests/apoio_telas.h"

#include "common/globais.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grade.h"
#include "platform/ui/grupos.h"
#include "platform/ui/janelas.h"
#include "platform/ui/progresso.h"
#include "platform/ui/teste/tela.h"
#include "receivables/baixa_titulo.h"
#include "receivables/lancamento_titulo.h"
#include "shell/menus.h"
#include "treasury/fechamento_mes.h"
#include "treasury/lancamento_caixa.h"
#include "treasury/lancamento_padrao.h"
#include "treasury/telas/frmAplic.h"
#include "treasury/telas/frmAplicPadrao.h"
#include "treasury/telas/frmFecLt.h"
#include "treasury/telas/frmPExtr.h"
#include "treasury/telas/frmRFech.h"
#include "treasury/telas/registro_janelas_tesouraria.h"
#include "treasury/tests/recebivel_teste.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace tesouraria;

const bool telasConhecidasCaixa = (ui::registrarSomenteTelas(gfRegistrarJanelasTesouraria), true);

class TelasCaixa : public tesouraria::teste::TesteTelaTesouraria {
protected:
    void SetUp() override
    {
        TesteTelaTesouraria::SetUp();
        gdtDataTrabalho = QDate(2025, 3, 15);
        executar("UPDATE Configuracao SET BloquearLancamentoOrcado = 0");
        executar("DELETE FROM ContaCaixa");
        executar("DELETE FROM ContaMovimento");
        executar("INSERT INTO ContaCaixa (ContaCaixaID, Descricao, UnidadeOperacionalID, PessoaID, DataInicial, "
                 "SaldoInicial, Desativada) VALUES (1, 'Caixa São Paulo', 7, 7, '2024-12-31', 500, 0)");
        executar("INSERT INTO ContaMovimento (ContaMovimentoID, PessoaID, Agencia, Numero, UnidadeOperacionalID, "
                 "DataInicial, SaldoInicial, ContaInvestimento, Desativada) VALUES "
                 "(1, 9, '1234-5', '98765-0', 7, '2024-12-31', 1000, 0, 0)");
        executar("UPDATE ConfiguracaoUnidadeOperacional SET UltimoMesFechado = '2024-12-01' WHERE "
                 "UnidadeOperacionalID = 7");
    }
    frmAplic& abrirAplic(long lancamento = 0)
    {
        glParametro1 = lancamento;
        auto& f = ui::formulario<frmAplic>();
        ui::teste::mostrar(&f);
        return f;
    }
    void preencher(frmAplic& f, const QString& data, const QString& valor)
    {
        ui::teste::clicar(f.optOrigem->opcao(0));
        ASSERT_TRUE(ui::teste::escolherTexto(f.cmbContaOrigem, QStringLiteral("Caixa São Paulo")));
        f.txtDataLancamento->definirTexto(data);
        f.txtValor->definirTexto(valor);
        ASSERT_TRUE(ui::teste::escolherTexto(f.cmbTipoDocumento, QStringLiteral("Dinheiro")));
        f.txtNumeroDocumento->setText(QStringLiteral("REC-10"));
        f.txtHistorico->setPlainText(QStringLiteral("Venda no balcão de Goiânia"));
    }
    void escolherPlano(frmAplic& f, const QString& texto)
    {
        f.cmbPlanoConta->setEditText(texto.left(5));
        ASSERT_TRUE(ui::teste::escolherTexto(f.cmbPlanoConta, texto));
    }
    long titulos() { return numero("SELECT COUNT(*) FROM Lancamento"); }
};

TEST_F(TelasCaixa, EntradaDigitadaGravaEMostraOSaldo)
{
    frmAplic& f = abrirAplic();
    EXPECT_EQ(f.windowTitle(), QString("Lançamento Financeiro - Caixa/Banco"));
    EXPECT_TRUE(f.optOperacao->marcado(1));
    EXPECT_FALSE(f.cmbContaDestino->isEnabled());
    preencher(f, "14/03/2025", "1.250,50");
    EXPECT_EQ(f.lblSaldo->text(), QString("500,00"));
    escolherPlano(f, QStringLiteral("Vendas de Mercadorias/Produtos"));
    confirmarGravacao();
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE SensoLancamentoID = 1 AND PlanoContaID = 1 AND "
                     "ValorOriginal = 1250.5 AND DataEmissao = '2025-03-14' AND Descricao = ?",
                     {QStringLiteral("Venda no balcão de Goiânia")}),
              1);
    // Cleared for the next entry; the account stays with its new balance.
    EXPECT_TRUE(f.txtLancamento->text().isEmpty());
    EXPECT_EQ(f.txtDataLancamento->texto(), QString("__/__/____"));
    EXPECT_EQ(f.lblSaldo->text(), QString("1.750,50"));

    // The plan account is asked for while it is enabled.
    preencher(f, "14/03/2025", "10,00");
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(rodape(), QString("O campo \"Plano de Contas\" precisa ser escolhido na lista."));
    EXPECT_EQ(titulos(), 1);
}

TEST_F(TelasCaixa, TransferenciaParaAMesmaContaEDataFechadaSaoRecusadas)
{
    frmAplic& f = abrirAplic();
    preencher(f, "14/03/2025", "100,00");
    ui::teste::clicar(f.optOperacao->opcao(4));
    EXPECT_TRUE(f.cmbContaDestino->isEnabled());
    EXPECT_FALSE(f.cmbPlanoConta->isEnabled());
    EXPECT_TRUE(f.optDestino->marcado(0));
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbContaDestino, QStringLiteral("Caixa São Paulo")));
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(rodape(), ksContasIguais);

    ui::teste::clicar(f.optDestino->opcao(1));
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbContaDestino, QStringLiteral("Banco do Brasil S/A - 1234-5 - 98765-0")));
    // The closed month is told before the question.
    f.txtDataLancamento->definirTexto("31/12/2024");
    roteiro().esperarMensagem(comum::mensagemDataFechada(QStringLiteral("Data do Laçto.")));
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(titulos(), 0);

    f.txtDataLancamento->definirTexto("02/01/2025");
    confirmarGravacao();
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(titulos(), 2);
}

TEST_F(TelasCaixa, TituloDoContasAReceberNaoSeRegrava)
{
    const long titulo = tesouraria::teste::recebivelBaixadoNoCaixa({QStringLiteral("NF 9"),
                                                                    QStringLiteral("Venda em São Paulo"),
                                                                    QDate(2025, 3, 2),
                                                                    QDate(2025, 3, 2),
                                                                    90,
                                                                    QStringLiteral("REC 9"),
                                                                    QStringLiteral("Recebimento"),
                                                                    {{QDate(2025, 3, 3), 90}}});

    frmAplic& f = abrirAplic(titulo);
    EXPECT_EQ(f.txtLancamento->text(), QString::number(titulo));
    EXPECT_EQ(f.txtValor->texto(), QString("90,00"));
    EXPECT_FALSE(f.optOperacao->opcao(4)->isEnabled());
    f.txtValor->definirTexto("900,00");
    confirmarGravacao();
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(rodape(), ksLancamentoDeOutraTela);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM LancamentoBaixas WHERE ValorTotalBaixa = 90"), 1);

    // A number that does not exist is told and leaves a new entry.
    f.txtLancamento->setText("777");
    ui::teste::clicar(f.btnPesquisarLancamento);
    EXPECT_EQ(rodape(), QString("O Lançamento número 777 não existe no Banco de Dados."));
    EXPECT_EQ(f.lancamentoCarregado(), 0);
}

TEST_F(TelasCaixa, PadraoCadastradoEAplicado)
{
    auto& p = ui::formulario<frmAplicPadrao>();
    ui::teste::mostrar(&p);
    p.txtDescricao->setText(QStringLiteral("Tarifa bancária de São Paulo"));
    ui::teste::clicar(p.optOperacao->opcao(2));
    ui::teste::clicar(p.optOrigem->opcao(1));
    ASSERT_TRUE(ui::teste::escolherTexto(p.cmbContaOrigem, QStringLiteral("Banco do Brasil S/A - 1234-5 - 98765-0")));
    p.cmbPlanoConta->setEditText(QStringLiteral("Compras"));
    ASSERT_TRUE(ui::teste::escolherTexto(p.cmbPlanoConta, QStringLiteral("Compras de Mercadorias/Matérias Primas")));
    ASSERT_TRUE(ui::teste::escolherTexto(p.cmbTipoDocumento, QStringLiteral("Dinheiro")));
    p.txtHistorico->setPlainText(QStringLiteral("Tarifa mensal"));
    confirmarGravacao();
    ui::teste::clicar(p.btnGravar);
    const long codigo = p.codigoMostrado();
    ASSERT_GT(codigo, 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM LancamentoFinanceiroPadrao WHERE TipoOperacao = 2 AND TipoContaOrigem = 1 "
                     "AND CodigoContaOrigem = 1 AND TipoContaDestino IS NULL AND NumeroDocumento IS NULL"),
              1);
    p.descarregar();

    frmAplic& f = abrirAplic();
    f.txtCodigoPadrao->setText(QString::number(codigo));
    ui::teste::clicar(f.btnPesquisarPadrao);
    EXPECT_TRUE(f.optOperacao->marcado(2));
    EXPECT_TRUE(f.optOrigem->marcado(1));
    EXPECT_EQ(f.cmbContaOrigem->texto(), QString("Banco do Brasil S/A - 1234-5 - 98765-0"));
    EXPECT_EQ(f.cmbPlanoConta->tag().toLong(), 2);
    EXPECT_EQ(f.txtDataLancamento->texto(), QString("__/__/____"));
    f.txtCodigoPadrao->setText("99");
    ui::teste::clicar(f.btnPesquisarPadrao);
    EXPECT_EQ(rodape(), gfMensagemPadraoInexistente("99"));
}

TEST_F(TelasCaixa, MovimentoConciliaExcluiEMostraOResumo)
{
    LancamentoCaixa l;
    l.operacao = Operacao::Entrada;
    l.origem = {TipoConta::Caixa, 1};
    l.centroCustoId = 1;
    l.tipoLancamentoId = 5;
    l.planoContaId = 1;
    l.numeroDocumento = QStringLiteral("A");
    l.historico = QStringLiteral("Entrada de São Paulo");
    for (const auto& [dia, valor] : {std::pair{2, 100.0}, std::pair{4, 50.0}}) {
        l.id = 0;
        l.data = QDate(2025, 3, dia);
        l.valor = valor;
        ASSERT_TRUE(gfGravarLancamentoCaixa(l, 1).ok);
    }
    auto& f = ui::formulario<frmPExtr>();
    ui::teste::mostrar(&f);
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbConta, QStringLiteral("Caixa São Paulo")));
    f.txtDataInicial->definirTexto("01/03/2025");
    f.txtDataFinal->definirTexto("31/03/2025");
    ui::teste::clicar(f.btnPesquisar);
    ASSERT_EQ(f.grdMovimento->linhas(), 3);
    EXPECT_EQ(f.grdMovimento->textoMatriz(2, 5), QString("650,00"));
    EXPECT_EQ(f.lblAnterior->text().trimmed(), QString("500,00"));
    EXPECT_EQ(f.lblAtual->text().trimmed(), QString("650,00"));
    EXPECT_EQ(f.lblAtual->text().size(), 23);
    EXPECT_FALSE(f.btnExcluir->isEnabled());

    ui::teste::clicarCelula(f.grdMovimento, 1, 2);
    EXPECT_TRUE(f.btnExcluir->isEnabled());
    ui::teste::teclar(f.grdMovimento, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE Conciliado = 1"), 1);
    roteiro().esperarMensagem(QStringLiteral("Deseja realmente conciliar todos os lançamentos?"), ui::Resposta::Sim);
    ui::teste::teclar(f.grdMovimento, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE Conciliado = 1"), 2);

    ui::teste::clicarCelula(f.grdMovimento, 1, 2);
    confirmarExclusao();
    ui::teste::clicar(f.btnExcluir);
    EXPECT_EQ(f.grdMovimento->linhas(), 2);
    EXPECT_EQ(f.lblAtual->text().trimmed(), QString("550,00"));
}

TEST_F(TelasCaixa, FechamentoEReversaoPelasTelas)
{
    auto& f = ui::formulario<frmFecLt>();
    ui::teste::mostrar(&f);
    EXPECT_EQ(f.panData->text(), QString("12/2024 (Dezembro de 2024)"));
    EXPECT_EQ(f.panMesInicial->text(), QString("Janeiro de 2025"));
    EXPECT_EQ(f.txtMesFinal->texto(), QString("02/2025"));

    const QString primeira = QStringLiteral("Atenção:\rApós o Fechamento não será mais possível fazer modificações nos "
                                            "meses encerrados.\rDeseja efetuar este procedimento ?");
    // The closing is undone by the reversal only, a month at a time: no claim of irreversibility.
    const QString segunda =
        QStringLiteral("O Fechamento do Mês só pode ser desfeito pela Reversão de Fechamentos, um mês de cada vez, "
                       "do último mês fechado para o primeiro.\rDeseja mesmo efetuá-lo ?");
    roteiro().esperarMensagem(primeira, ui::Resposta::Sim);
    roteiro().esperarMensagem(segunda, ui::Resposta::Nao);
    ui::teste::clicar(f.btnProcessar);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM SaldoPlanoConta"), 0);

    f.txtMesFinal->definirTexto("03/2025");
    roteiro().esperarMensagem(ksMesCorrente);
    ui::teste::clicar(f.btnProcessar);

    f.txtMesFinal->definirTexto("02/2025");
    roteiro().esperarMensagem(primeira, ui::Resposta::Sim);
    roteiro().esperarMensagem(segunda, ui::Resposta::Sim);
    roteiro().esperarMensagem(QStringLiteral("Fechamento efetuado com êxito.")).comIcone(ui::Icone::Informacao);
    ui::teste::clicar(f.btnProcessar);
    EXPECT_EQ(texto("SELECT UltimoMesFechado FROM ConfiguracaoUnidadeOperacional WHERE UnidadeOperacionalID = 7"),
              "2025-02-01");

    auto& r = ui::formulario<frmRFech>();
    ui::teste::mostrar(&r);
    EXPECT_EQ(r.panData->text(), QString("02/2025 (Fevereiro de 2025)"));
    roteiro().esperarMensagem(QStringLiteral("Atenção:\rDeseja reverter o Mês de Fevereiro de 2025 ?"),
                              ui::Resposta::Sim);
    roteiro().esperarMensagem(QStringLiteral("Reversão efetuada com êxito.")).comIcone(ui::Icone::Informacao);
    ui::teste::clicar(r.btnReverter);
    EXPECT_EQ(texto("SELECT UltimoMesFechado FROM ConfiguracaoUnidadeOperacional WHERE UnidadeOperacionalID = 7"),
              "2025-01-01");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM SaldoContaCaixa WHERE MesFechamento = '2025-02-01'"), 0);
}

// The financial menu opens both: a month closed from the one, reversed from the other; the
// unit's only real closing undone leaves no month closed, and a cash entry of that month is
// refused while it is closed and accepted once reversed.
TEST_F(TelasCaixa, FechamentoEReversaoPeloMenu)
{
    executar("UPDATE ConfiguracaoUnidadeOperacional SET UltimoMesFechado = Null WHERE UnidadeOperacionalID = 7");
    gfRegistrarJanelasTesouraria();
    ASSERT_TRUE(gfEntradaDisponivel(QStringLiteral("mnuFechamentoMes")));
    gfExecutarMenu(QStringLiteral("mnuFechamentoMes"));
    auto* f = ui::formularioCarregado<frmFecLt>();
    ASSERT_NE(f, nullptr);
    ui::teste::mostrar(f);
    EXPECT_EQ(f->panMesInicial->text(), QString("Fevereiro de 2025"));
    roteiro().esperarMensagem(QStringLiteral("Atenção:\rApós o Fechamento não será mais possível fazer modificações "
                                             "nos meses encerrados.\rDeseja efetuar este procedimento ?"),
                              ui::Resposta::Sim);
    roteiro().esperarMensagem(
        QStringLiteral("O Fechamento do Mês só pode ser desfeito pela Reversão de Fechamentos, um mês de cada vez, "
                       "do último mês fechado para o primeiro.\rDeseja mesmo efetuá-lo ?"),
        ui::Resposta::Sim);
    roteiro().esperarMensagem(QStringLiteral("Fechamento efetuado com êxito."));
    ui::teste::clicar(f->btnProcessar);
    EXPECT_EQ(texto("SELECT UltimoMesFechado FROM ConfiguracaoUnidadeOperacional WHERE UnidadeOperacionalID = 7"),
              "2025-02-01");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM SaldoContaCaixa WHERE MesFechamento = '2025-02-01'"), 1);
    EXPECT_TRUE(comum::dataEmMesFechado(QDate(2025, 2, 20)));

    gfExecutarMenu(QStringLiteral("mnuReversaoFechamento"));
    auto* r = ui::formularioCarregado<frmRFech>();
    ASSERT_NE(r, nullptr);
    ui::teste::mostrar(r);
    EXPECT_EQ(r->panData->text(), QString("02/2025 (Fevereiro de 2025)"));
    roteiro().esperarMensagem(QStringLiteral("Atenção:\rDeseja reverter o Mês de Fevereiro de 2025 ?"),
                              ui::Resposta::Sim);
    roteiro().esperarMensagem(QStringLiteral("Reversão efetuada com êxito."));
    ui::teste::clicar(r->btnReverter);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ConfiguracaoUnidadeOperacional WHERE UnidadeOperacionalID = 7 AND "
                     "UltimoMesFechado IS NULL"),
              1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM SaldoContaCaixa"), 0);
    EXPECT_FALSE(comum::dataEmMesFechado(QDate(2025, 1, 20)));
    for (const QString& nome : ui::janelasRegistradas()) ui::removerRegistroJanela(nome);
}

// A closing over many products repaints the footer at the stages' starts and a few times a
// second, not once per product: on a clock that stands still, a handful of repaints for 400.
TEST_F(TelasCaixa, FechamentoMostraOProgressoPorEtapaNaoPorProduto)
{
    for (int i = 1; i <= 400; ++i)
        executar("INSERT INTO Produto (ProdutoID, Descricao, ControlarEstoque, UnidadeOperacionalID, CentroCustoID) "
                 "VALUES (?, ?, 1, 7, 1)",
                 {i, QStringLiteral("Feijão de Goiânia %1").arg(i)});
    ui::definirRelogioProgresso([] { return qint64(5000); });
    auto& f = ui::formulario<frmFecLt>();
    ui::teste::mostrar(&f);
    f.txtMesFinal->definirTexto("02/2025");
    roteiro().esperarMensagem(QStringLiteral("Atenção:\rApós o Fechamento não será mais possível fazer modificações "
                                             "nos meses encerrados.\rDeseja efetuar este procedimento ?"),
                              ui::Resposta::Sim);
    roteiro().esperarMensagem(tesouraria::ksFechamentoSoPelaReversao, ui::Resposta::Sim);
    roteiro().esperarMensagem(QStringLiteral("Fechamento efetuado com êxito."));
    const int antes = janela.vezesRodape;
    ui::teste::clicar(f.btnProcessar);
    ui::definirRelogioProgresso({});
    EXPECT_EQ(numero("SELECT COUNT(*) FROM SaldoProduto WHERE MesFechamento = '2025-02-01'"), 400);
    // Each month a dozen: each stage (accounts, banks, cash boxes, stock, third parties) with its
    // first item, and the month's end; then the footer cleared. Per product it would be 800 more.
    EXPECT_LE(janela.vezesRodape - antes, 2 * 12 + 1);
    EXPECT_EQ(rodape(), "");
}

} // namespace

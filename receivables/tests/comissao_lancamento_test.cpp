// Commission payables: a month of sales of two sellers through the engine into one payable
// each, net of the income tax; re-runs, deletion, paid payables, the received-values origin,
// closed months, the withholding rule, and the statement and the listing read back from PDF.
#include "apoio_comissao.h"

#include "common/globais.h"
#include "platform/report/saidas.h"
#include "platform/report/tests/apoio.h"
#include "receivables/baixa_titulo.h"
#include "receivables/comissao_calculo.h"
#include "receivables/comissao_gerenciador.h"
#include "receivables/comissao_lancamento.h"
#include "receivables/titulos.h"
#include "schema/fixture/exemplos_teste.h"

#include <QTemporaryDir>

namespace {

using namespace contas;
using contas::teste::BaseComissao;
using contas::teste::kTelaBaixas;
using contas::teste::VendaTeste;

class PagamentoComissao : public BaseComissao {
protected:
    // The reports need fonts: the Gui application comes before the dialog script's.
    static void SetUpTestSuite() { report::teste::garantirAplicacao(); }
    void SetUp() override
    {
        BaseComissao::SetUp();
        gdtDataTrabalho = dia(2, 4);
        // Marília (natural person): 1.200,00 and 800,00 at 10 %; the firm 1.000,00 at 2,5 %.
        venda({.id = 1, .data = dia(3, 3), .vendedor = 200, .produtos = 12000, .percentual = 10});
        venda({.id = 2, .data = dia(20, 3), .vendedor = 200, .servicos = 8000, .percentual = 10, .tipo = 2});
        venda({.id = 3, .data = dia(31, 3), .vendedor = 201, .produtos = 40000, .percentual = 2.5});
        // Never paid: a cancelled sale, a purchase return, another exit, a sale of April.
        venda({.id = 4, .data = dia(5, 3), .vendedor = 200, .produtos = 5000, .percentual = 10, .situacao = 13});
        venda({.id = 5, .data = dia(6, 3), .vendedor = 200, .produtos = 5000, .percentual = 10, .tipo = 7});
        venda({.id = 6, .data = dia(7, 3), .vendedor = 201, .produtos = 5000, .percentual = 10, .tipo = 4});
        venda({.id = 7, .data = dia(1, 4), .vendedor = 201, .produtos = 5000, .percentual = 10});
        tituloVenda(10, 1, 6000, dia(10, 3), kPago);
        tituloVenda(11, 1, 6000, dia(10, 4));
        tituloVenda(12, 3, 40000, dia(25, 3), kPago);
        ASSERT_TRUE(calcularComissaoPeriodo(dia(1, 3), dia(30, 4)).resultado.ok);
        // Figures left on the excluded exits by an older program must not be paid either.
        sql(QStringLiteral(
            "UPDATE Transacao SET ValorComissao = 500, BaseComissao = 5000 WHERE TransacaoID IN (4, 5, 6)"));
    }
    DadosProcessamento marco(int origem = kPagamentoPorVenda) const
    {
        DadosProcessamento d;
        d.origem = origem;
        d.inicio = dia(1, 3);
        d.fim = dia(31, 3);
        d.centroCustoId = 1;
        d.planoContaId = 1;
        d.tipoLancamentoId = 1;
        d.vencimento = dia(10, 4);
        return d;
    }
    QList<ComissaoVendedor> pagamentos(long processamento) { return desdobramentoVendedor(processamento); }
    int marcadas(long processamento)
    {
        return contar(QStringLiteral("SELECT COUNT(*) FROM Transacao WHERE ComissaoProcessamentoID = ?"),
                      {qlonglong(processamento)});
    }
    void pagar(long lancamento)
    {
        DadosBaixa b;
        b.lancamentoId = lancamento;
        b.contaCaixaId = 1;
        b.tipoLancamentoId = 1;
        b.dataBaixa = dia(10, 4);
        b.valor = numero(QStringLiteral("SELECT ValorOriginal FROM Lancamento WHERE LancamentoID = ?"),
                         {qlonglong(lancamento)});
        ASSERT_EQ(gravarBaixa(b, QStringLiteral("Contas a Pagar - Baixas"), 1), ResultadoBaixa::Gravada);
    }
    static QString textoPdf(const QString& caminho) { return report::teste::textoDoPdf(caminho); }
};

TEST_F(PagamentoComissao, UmPagamentoPorVendedorLiquidoDoImposto)
{
    DadosProcessamento d = marco();
    const ResumoProcessamento r = processarComissoes(d, 1);
    ASSERT_TRUE(r.resultado.ok) << r.resultado.mensagem.toStdString();
    EXPECT_EQ(r.lancamentos, 2);
    EXPECT_DOUBLE_EQ(r.total, 1874.60 + 985.00);
    const QList<ComissaoVendedor> p = pagamentos(d.id);
    ASSERT_EQ(p.size(), 2);
    // By name: Marília first. 2.000,00 falls in the 15 % band less 174,60: 125,40 withheld.
    EXPECT_EQ(p[0].nome, QStringLiteral("Marília Gonçalves"));
    EXPECT_DOUBLE_EQ(p[0].base, 20000);
    EXPECT_DOUBLE_EQ(p[0].comissao, 2000);
    EXPECT_DOUBLE_EQ(p[0].imposto, 125.40);
    // The firm: 1,5 % of 1.000,00.
    EXPECT_DOUBLE_EQ(p[1].comissao, 1000);
    EXPECT_DOUBLE_EQ(p[1].imposto, 15);
    db::Recordset rs = goConexao->consultar(QStringLiteral("SELECT * FROM Lancamento WHERE LancamentoID = ?"),
                                            {qlonglong(p[0].lancamentoId)});
    EXPECT_DOUBLE_EQ(rs["ValorOriginal"].toDouble(), 1874.60);
    EXPECT_DOUBLE_EQ(rs["ValorBruto"].toDouble(), 2000);
    EXPECT_EQ(rs["SensoLancamentoID"].toInt(), kPagar);
    EXPECT_EQ(rs["SituacaoID"].toInt(), kPrevisto);
    EXPECT_EQ(rs["PessoaID"].toInt(), 200);
    EXPECT_EQ(rs["Descricao"].toString(),
              QStringLiteral("Lançamento de Comissão do Período de Vendas/Transação 01/03/2015 a 31/03/2015"));
    rs.fechar();
    // The three sales of March are taken, with the paid titles of those sales.
    EXPECT_EQ(marcadas(d.id), 3);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Lancamento WHERE ComissaoLancamentoID > 0")), 2);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM LogSistema WHERE AcaoUsuario = 'INCLUIR'")), 2);
}

TEST_F(PagamentoComissao, ProcessarDeNovoNaoMudaNada)
{
    DadosProcessamento d = marco();
    ASSERT_TRUE(processarComissoes(d, 1).resultado.ok);
    const QList<ComissaoVendedor> antes = pagamentos(d.id);
    // The loaded processing run again gives the same payables.
    ASSERT_TRUE(processarComissoes(d, 1).resultado.ok);
    const QList<ComissaoVendedor> depois = pagamentos(d.id);
    ASSERT_EQ(depois.size(), antes.size());
    for (int i = 0; i < antes.size(); ++i) {
        EXPECT_EQ(depois[i].pessoaId, antes[i].pessoaId);
        EXPECT_DOUBLE_EQ(depois[i].comissao, antes[i].comissao);
        EXPECT_DOUBLE_EQ(depois[i].imposto, antes[i].imposto);
    }
    EXPECT_EQ(marcadas(d.id), 3);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Lancamento WHERE SensoLancamentoID = 2")), 2);
    // A new processing of the same month finds nothing left, and leaves no empty processing.
    DadosProcessamento outro = marco();
    const ResumoProcessamento r = processarComissoes(outro, 1);
    EXPECT_FALSE(r.resultado.ok);
    EXPECT_EQ(r.resultado.mensagem, ksNenhumaComissao);
    EXPECT_EQ(r.resultado.caixa, comum::Caixa::Erro);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM ComissaoProcessamento")), 1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Lancamento WHERE SensoLancamentoID = 2")), 2);
}

TEST_F(PagamentoComissao, ExcluirLiberaAsFontes)
{
    DadosProcessamento d = marco();
    ASSERT_TRUE(processarComissoes(d, 1).resultado.ok);
    ASSERT_TRUE(excluirProcessamento(d.id, 1).ok);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM ComissaoProcessamento")), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Lancamento WHERE SensoLancamentoID = 2")), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Transacao WHERE ComissaoProcessamentoID > 0")), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Lancamento WHERE ComissaoLancamentoID > 0")), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM LogSistema WHERE AcaoUsuario = 'EXCLUIR'")), 2);
    // Released, the sources are taken again.
    DadosProcessamento novo = marco();
    ASSERT_TRUE(processarComissoes(novo, 1).resultado.ok);
    EXPECT_EQ(pagamentos(novo.id).size(), 2);
}

TEST_F(PagamentoComissao, PagamentoQuitadoImpedeReprocessarEExcluir)
{
    DadosProcessamento d = marco();
    ASSERT_TRUE(processarComissoes(d, 1).resultado.ok);
    pagar(pagamentos(d.id)[1].lancamentoId);
    d.vencimento = dia(15, 4);
    const ResumoProcessamento r = processarComissoes(d, 1);
    EXPECT_FALSE(r.resultado.ok);
    EXPECT_EQ(r.resultado.mensagem, ksProcessamentoPago);
    EXPECT_EQ(excluirProcessamento(d.id, 1).mensagem, ksProcessamentoPago);
    // The paid payable and its sibling stay as they were, and the sales closed.
    const QList<ComissaoVendedor> p = pagamentos(d.id);
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(p[1].situacaoId, kPago);
    EXPECT_EQ(p[0].vencimento, dia(10, 4));
    EXPECT_TRUE(comissaoFechada(1));
    EXPECT_EQ(marcadas(d.id), 3);
}

// By received values a title is paid once: the titles of the sales dated in the period are
// marked as well as the sales, so a later run does not take them again.
TEST_F(PagamentoComissao, PorRecebimentoTituloNaoEPagoDuasVezes)
{
    DadosProcessamento d = marco(kPagamentoPorRecebimento);
    ASSERT_TRUE(processarComissoes(d, 1).resultado.ok);
    const QList<ComissaoVendedor> p = pagamentos(d.id);
    ASSERT_EQ(p.size(), 2);
    EXPECT_DOUBLE_EQ(p[0].comissao, 600); // the paid half of sale 1
    EXPECT_DOUBLE_EQ(p[1].comissao, 1000);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Lancamento WHERE ComissaoLancamentoID > 0")), 2);
    DadosProcessamento deNovo = marco(kPagamentoPorRecebimento);
    EXPECT_EQ(processarComissoes(deNovo, 1).resultado.mensagem, ksNenhumaComissao);
    // Paid in April, the second half is due to a run of April.
    DadosBaixa b;
    b.lancamentoId = 11;
    b.contaCaixaId = 1;
    b.tipoLancamentoId = 1;
    b.dataBaixa = dia(10, 4);
    b.valor = 6000;
    ASSERT_EQ(gravarBaixa(b, kTelaBaixas, 1), ResultadoBaixa::Gravada);
    DadosProcessamento abril = marco(kPagamentoPorRecebimento);
    abril.inicio = dia(1, 4);
    abril.fim = dia(30, 4);
    abril.vencimento = dia(10, 5);
    ASSERT_TRUE(processarComissoes(abril, 1).resultado.ok);
    ASSERT_EQ(pagamentos(abril.id).size(), 1);
    EXPECT_DOUBLE_EQ(pagamentos(abril.id)[0].comissao, 600);
}

TEST_F(PagamentoComissao, MesFechadoNaoEAlterado)
{
    DadosProcessamento d = marco();
    ASSERT_TRUE(processarComissoes(d, 1).resultado.ok);
    // April closed: the payables written on 02/04 are part of it.
    fecharMes(dia(1, 4));
    gdtDataTrabalho = dia(4, 5);
    EXPECT_EQ(excluirProcessamento(d.id, 1).mensagem, ksProcessamentoMesFechado);
    EXPECT_EQ(processarComissoes(d, 1).resultado.mensagem, ksVencimentoMesFechado);
    d.vencimento = dia(10, 5);
    EXPECT_EQ(processarComissoes(d, 1).resultado.mensagem, ksProcessamentoMesFechado);
    EXPECT_EQ(pagamentos(d.id).size(), 2);
    EXPECT_EQ(pagamentos(d.id)[0].vencimento, dia(10, 4));
    gdtDataTrabalho = dia(30, 4);
    DadosProcessamento novo = marco();
    novo.vencimento = dia(10, 5);
    EXPECT_EQ(processarComissoes(novo, 1).resultado.mensagem, ksDataTrabalhoMesFechado);
}

TEST_F(PagamentoComissao, ImpostoRetidoPorTipoDePessoa)
{
    // Commissions already paid to Marília in April: 1.000,00 with 0 withheld.
    titulo(40, kPagar, 1000, dia(5, 4), kPago, 7, 200);
    sql(QStringLiteral("UPDATE Lancamento SET ValorComissao = 1000, ValorComissaoIRF = 0 WHERE LancamentoID = 40"));
    const struct {
        long pessoa;
        QDate vencimento;
        double comissao;
        double imposto;
    } casos[] = {
        {201, dia(10, 4), 500, 0},       // 7,50 is under 10,00
        {201, dia(10, 4), 1000, 15},     // 15,00
        {201, dia(10, 4), 666.67, 10},   // 10,00 is withheld whole
        {200, dia(10, 3), 1164, 0},      // first band, 0 %
        {200, dia(10, 3), 1230, 9.90},   // 184,50 - 174,60: 10,00 or less is not withheld
        {200, dia(10, 3), 2000, 125.40}, // 300,00 - 174,60
        {200, dia(10, 3), 3000, 359.65}, // 825,00 - 465,35
        {200, dia(10, 4), 1000, 125.40}, // April: 1.000,00 paid plus this one
    };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(gfCalcularIRRFVendedor(c.pessoa, c.vencimento, c.comissao), c.imposto == 9.90 ? 0 : c.imposto)
            << c.pessoa << " " << c.comissao;
    // What April's paid payables withheld is taken off.
    sql(QStringLiteral("UPDATE Lancamento SET ValorComissaoIRF = 20 WHERE LancamentoID = 40"));
    EXPECT_DOUBLE_EQ(gfCalcularIRRFVendedor(200, dia(10, 4), 1000), 105.40);
}

TEST_F(PagamentoComissao, DemonstrativoEListagemEmPdf)
{
    EXIGIR_FERRAMENTA("pdftotext");
    gsNomeEmpresa = QStringLiteral("Comércio São Paulo Ltda");
    DadosProcessamento d = marco();
    ASSERT_TRUE(processarComissoes(d, 1).resultado.ok);
    QTemporaryDir pasta;
    RelatorioComissao demonstrativo =
        gfMontarDemonstrativoComissao(d.id, {QStringLiteral("Lançamento Financeiro [Comissão - Contas a Pagar]"),
                                             QStringLiteral("Matriz Goiânia"), QStringLiteral("ADMINISTRATIVO"),
                                             QStringLiteral("COMISSÕES SOBRE VENDAS"), QStringLiteral("BOLETO"),
                                             legendaOrigemPagamento(kPagamentoPorVenda)});
    const QString arquivo = pasta.filePath(QStringLiteral("demonstrativo.pdf"));
    report::salvarPdf(demonstrativo.relatorio->gerar(demonstrativo.dados), arquivo);
    const QString texto = textoPdf(arquivo);
    for (const char* esperado :
         {"Demonstrativo de Calculo de Comissão", "Comércio São Paulo Ltda", "Matriz Goiânia",
          "01/03/2015 à 31/03/2015", "Comissões Sobre Vendas", "Por Data da Venda/Transação", "Marília Gonçalves",
          "10/04/2015", "2.000,00", "125,40", "1.874,60", "985,00", "Resumo de Cálculo", "2.859,60", "140,40"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();

    // The firm's payable paid: every sale of its processing is listed closed.
    pagar(pagamentos(d.id)[1].lancamentoId);
    ListagemComissao listagem = *gfMontarListagemComissao(dia(1, 3), dia(31, 3), 0,
                                                          {QStringLiteral("Gerenciador [ Comissões ]"),
                                                           QStringLiteral("Matriz Goiânia"), textoModoComissao(1)});
    const QString arquivo2 = pasta.filePath(QStringLiteral("listagem.pdf"));
    report::salvarPdf(listagem.relatorio->gerar(listagem.dados), arquivo2);
    const QString texto2 = textoPdf(arquivo2);
    for (const char* esperado :
         {"Listagem das Vendas e Comissões por Vendedor", "01/03/2015 até 31/03/2015", "Por Venda",
          "Nome: Marília Gonçalves", "Nome: Representações Goiânia Ltda", "20/03/2015", "00000002", "Fechado",
          "Resumo por Vendedor/Representante", "Valor Total", "3.000,00", "60.000,00"})
        EXPECT_TRUE(texto2.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto2.toStdString();
    // The cancelled sale, the return and the other exit are not listed.
    EXPECT_FALSE(texto2.contains(QStringLiteral("00000004")));
    EXPECT_FALSE(texto2.contains(QStringLiteral("00000005")));
    EXPECT_FALSE(texto2.contains(QStringLiteral("00000006")));
}

// --- the manager's hand changes ---

class AjusteManual : public PagamentoComissao {};

TEST_F(AjusteManual, PorRecebimentoTodosOsTitulosOuSoOEscolhido)
{
    tituloVenda(13, 2, 3000, dia(10, 4));
    tituloVenda(14, 2, 3000, dia(10, 5));
    tituloVenda(15, 2, 2000, dia(10, 6));
    ASSERT_TRUE(calcularComissaoPeriodo(dia(1, 3), dia(31, 3)).resultado.ok);
    const QList<MovimentoComissao> linhas = listarMovimentosComissao(2, kPagamentoPorRecebimento);
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[0].tipo, "CR");
    AjusteComissao a{kPagamentoPorRecebimento, 14, 2, 10, 5, 0, true};
    ASSERT_TRUE(gravarAjusteComissao(a, 1).ok);
    // Each title from its own base: (3.000 - 10) x 5 % and (2.000 - 10) x 5 %.
    EXPECT_DOUBLE_EQ(campo(QStringLiteral("Lancamento"), QStringLiteral("ValorComissao"), 13), 149.5);
    EXPECT_DOUBLE_EQ(campo(QStringLiteral("Lancamento"), QStringLiteral("ValorComissao"), 15), 99.5);
    EXPECT_DOUBLE_EQ(campo(QStringLiteral("Transacao"), QStringLiteral("ValorComissao"), 2), 398.5);
    EXPECT_EQ(texto(QStringLiteral("SELECT ComissaoProcessada FROM Transacao WHERE TransacaoID = 2")), "M");
    // Only the chosen one, with the value the window shows.
    a = {kPagamentoPorRecebimento, 15, 2, 0, 4, 80, false};
    ASSERT_TRUE(gravarAjusteComissao(a, 1).ok);
    EXPECT_DOUBLE_EQ(campo(QStringLiteral("Lancamento"), QStringLiteral("ValorComissao"), 15), 80);
    EXPECT_DOUBLE_EQ(campo(QStringLiteral("Lancamento"), QStringLiteral("ValorComissao"), 13), 149.5);
    EXPECT_DOUBLE_EQ(campo(QStringLiteral("Transacao"), QStringLiteral("ValorComissao"), 2), 379);
    // By sale date the header alone changes.
    a = {kPagamentoPorVenda, 1, 1, 200, 10, 1180, false};
    ASSERT_TRUE(gravarAjusteComissao(a, 1).ok);
    EXPECT_DOUBLE_EQ(campo(QStringLiteral("Transacao"), QStringLiteral("ValorComissao"), 1), 1180);
    EXPECT_DOUBLE_EQ(campo(QStringLiteral("Lancamento"), QStringLiteral("ValorComissao"), 10), 600);
}

TEST_F(AjusteManual, ComissaoFechadaOuMesFechadoNaoSeAltera)
{
    DadosProcessamento d = marco();
    ASSERT_TRUE(processarComissoes(d, 1).resultado.ok);
    pagar(pagamentos(d.id)[0].lancamentoId);
    const AjusteComissao a{kPagamentoPorVenda, 1, 1, 0, 20, 2400, false};
    EXPECT_EQ(gravarAjusteComissao(a, 1).mensagem, ksComissaoFechada);
    EXPECT_EQ(zerarComissao(1, 1).mensagem, ksComissaoFechada);
    EXPECT_DOUBLE_EQ(campo(QStringLiteral("Transacao"), QStringLiteral("ValorComissao"), 1), 1200);
    const QList<VendaComissao> vendas = listarVendasComissao(dia(1, 3), dia(31, 3), 200);
    ASSERT_EQ(vendas.size(), 2);
    EXPECT_TRUE(vendas[0].fechada);
    // An open sale of a closed month is not changed either; of an open month it is zeroed.
    venda({.id = 20, .data = dia(28, 2), .vendedor = 201, .produtos = 100, .percentual = 5});
    venda({.id = 21, .data = dia(28, 4), .vendedor = 201, .produtos = 100, .percentual = 5});
    ASSERT_TRUE(calcularComissaoPeriodo(dia(1, 2), dia(30, 4)).resultado.ok);
    fecharMes(dia(1, 3));
    EXPECT_EQ(zerarComissao(20, 1).mensagem, ksComissaoMesFechado);
    ASSERT_TRUE(zerarComissao(21, 1).ok);
    EXPECT_DOUBLE_EQ(campo(QStringLiteral("Transacao"), QStringLiteral("ValorComissao"), 21), 0);
    EXPECT_DOUBLE_EQ(campo(QStringLiteral("Transacao"), QStringLiteral("ValorComissao"), 20), 5);
}

} // namespace

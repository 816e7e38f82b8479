// The financial situation on the fixture month: the titles each filter lists, in the listing's
// order, with their totals (value + surcharge − discount) against the figures worked by hand, the
// work rows numbered in writing order and none left, a run without write right, and the screen's
// checks and its printed pages, each footer with the grand total.
//
// Added to the fixture month:
//   title  direction  situation  due     value  surch.  disc.  total   cost centre  kind / party
//   53     receivable open       15/03   100    5       2      103,00  none         Boleto / Distribuidora Goiânia
//   54     payable    overdue    01/03   250    -       12,50  237,50  ADM-002      Boleto / Distribuidora Goiânia
//   41     the surcharge of the receipt of 08/03 (10,00), here a Duplicata due 08/03: listed (no
//          settlement's surcharge or treasury entry is left out)
// Title 53 was included and issued 14/03; every other title 01/02 (41 has no issue date).
//
// Receivables by due date: 4 (10/02, 600) 10 (20/02, 200) 1 (05/03, 1.000) 41 (08/03, 10)
// 2 (10/03, 800) 3 (12/03, 400) 53 (15/03, 103) 5 (31/03, 150) 6 (01/04, 999) = 4.262,00.
// Payables: 14 (15/02, 80) 54 (01/03, 237,50) 11 (05/03, 300) 12 (20/03, 1.200) 13 (25/03, 450)
// = 2.267,50. Title 31 (no party), 7 (deleted) and 8 (branch) are never listed.
#include "reports/telas/tests/apoio_financeiro.h"

#include "common/globais.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grupos.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teste/tela.h"
#include "reports/situacao_financeira.h"
#include "reports/telas/frmRelFi.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <functional>
#include <vector>

namespace {

using namespace relatorios;

class SituacaoFinanceiraTeste : public teste::TesteFinanceiro {
protected:
    void SetUp() override
    {
        TesteFinanceiro::SetUp();
        executar("INSERT INTO CentroCusto (CentroCustoID, Codigo, Descricao) VALUES (2, 'ADM-002', 'Administração')");
        titulo(53, 1, 5, "2025-03-15", 100, 100, 301, 502, "NF 1020");
        executar("UPDATE Lancamento SET Acrescimo = 5, Desconto = 2, CentroCustoID = 0, TipoLancamentoID = 3, "
                 "DataInclusao = '2025-03-14', DataEmissao = '2025-03-14', "
                 "Descricao = 'Serviço de instalação em Goiânia' WHERE LancamentoID = 53");
        titulo(54, 2, 3, "2025-03-01", 250, 250, 311, 502, "DUP 81");
        executar("UPDATE Lancamento SET Desconto = 12.5, CentroCustoID = 2 WHERE LancamentoID = 54");
        executar("UPDATE Lancamento SET TipoLancamentoID = 1, DataVencimento = '2025-03-08' WHERE LancamentoID = 41");
    }

    long linhasTrabalho() { return numero(QStringLiteral("SELECT COUNT(*) FROM RelatorioLancamento")); }

    static std::vector<long> ids(const report::Dados& d)
    {
        std::vector<long> r;
        for (int i = 0; i < d.quantidadeLinhas(); ++i) r.push_back(long(d.valor(i, "LancamentoID").toLongLong()));
        return r;
    }
};

TEST_F(SituacaoFinanceiraTeste, CadaFiltroListaOsTitulosComSeusTotais)
{
    struct Caso {
        const char* nome;
        std::function<void(FiltroSituacaoFinanceira&)> ajustar;
        std::vector<long> esperados;
        double total;
    };
    const std::vector<Caso> casos{
        {"padrão: receber, por vencimento", [](FiltroSituacaoFinanceira&) {}, {4, 10, 1, 41, 2, 3, 53, 5, 6}, 4262},
        {"pagar", [](FiltroSituacaoFinanceira& f) { f.senso = 2; }, {14, 54, 11, 12, 13}, 2267.5},
        {"só atrasados", [](FiltroSituacaoFinanceira& f) { f.pagos = f.previstos = false; }, {4}, 600},
        // Settled titles due in the period, whatever the day they were settled.
        {"só pagos, vencidos em março",
         [](FiltroSituacaoFinanceira& f) {
             f.atrasados = f.previstos = false;
             f.inicial = QDate(2025, 3, 1);
             f.final = QDate(2025, 3, 31);
         },
         {41, 3},
         410},
        {"vencimento até 05/03, o dia inteiro",
         [](FiltroSituacaoFinanceira& f) { f.final = QDate(2025, 3, 5); },
         {4, 10, 1},
         1800},
        {"inclusão a partir de 01/03",
         [](FiltroSituacaoFinanceira& f) {
             f.data = DataLancamento::Inclusao;
             f.inicial = QDate(2025, 3, 1);
         },
         {53},
         103},
        // One issue date: the order falls to the situation's name ("Atrasado", "Baixado", "Em Aberto"),
        // the kind, the party and, among titles alike in all of them, the title's id.
        {"lançamento até 01/02",
         [](FiltroSituacaoFinanceira& f) {
             f.data = DataLancamento::Lancamento;
             f.final = QDate(2025, 2, 1);
         },
         {4, 3, 10, 1, 2, 5, 6},
         4149},
        {"pessoa", [](FiltroSituacaoFinanceira& f) { f.pessoaId = 502; }, {53}, 103},
        {"tipo de lançamento",
         [](FiltroSituacaoFinanceira& f) { f.tipoLancamentoId = 1; },
         {4, 10, 1, 41, 2, 3, 5, 6},
         4159},
        {"centro de custo, pagar",
         [](FiltroSituacaoFinanceira& f) {
             f.senso = 2;
             f.centroCustoId = 2;
         },
         {54},
         237.5},
    };
    for (const Caso& c : casos) {
        FiltroSituacaoFinanceira f;
        c.ajustar(f);
        const SituacaoFinanceira s = gfMontarSituacaoFinanceira(f, 1);
        ASSERT_TRUE(s.resultado.ok) << c.nome;
        EXPECT_EQ(ids(s.dados), c.esperados) << c.nome;
        double soma = 0;
        for (int i = 0; i < s.dados.quantidadeLinhas(); ++i) {
            soma += s.dados.valor(i, "ValorTotal").toDouble();
            // The rows carry their place: nothing relies on the database's own order.
            EXPECT_EQ(s.dados.valor(i, "Sequencia").toInt(), i + 1) << c.nome << " " << i;
        }
        EXPECT_DOUBLE_EQ(soma, c.total) << c.nome;
        EXPECT_DOUBLE_EQ(s.totalGeral, c.total) << c.nome;
    }
    EXPECT_EQ(linhasTrabalho(), 0);
    EXPECT_FALSE(goConexao->emTransacao());
}

TEST_F(SituacaoFinanceiraTeste, ColunasDaLinhaDoTitulo)
{
    const SituacaoFinanceira s = gfMontarSituacaoFinanceira({}, 1);
    ASSERT_EQ(ids(s.dados), (std::vector<long>{4, 10, 1, 41, 2, 3, 53, 5, 6}));
    const struct {
        int linha;
        const char* coluna;
        QVariant esperado;
    } casos[] = {
        {6, "NomeEmpresa", QStringLiteral("Distribuidora Goiânia S.A.")},
        {6, "Descricao", QStringLiteral("Serviço de instalação em Goiânia")},
        {6, "NumeroDocumento", QStringLiteral("NF 1020")},
        {6, "DescricaoTipo", QStringLiteral("Boleto Bancário")},
        {6, "DescricaoSituacao", QStringLiteral("Em Aberto")},
        {6, "ValorTotal", 103.0},
        {6, "CentroCusto", QString()}, // no cost centre: empty
        {6, "DataInclusao", QDate(2025, 3, 14)},
        {6, "DataVencimento", QDate(2025, 3, 15)},
        {0, "DescricaoSituacao", QStringLiteral("Atrasado")},
        {0, "ValorTotal", 600.0}, // no surcharge or discount: its value
        {0, "CentroCusto", QStringLiteral("GER-001")},
        {3, "ValorTotal", 10.0}, // a surcharge title: its surcharge alone
        {1, "DescricaoSituacao", QStringLiteral("Baixado")},
    };
    for (const auto& c : casos) {
        const db::Valor v = s.dados.valor(c.linha, c.coluna);
        if (c.esperado.typeId() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(v.toDouble(), c.esperado.toDouble()) << c.coluna;
        else if (c.esperado.typeId() == QMetaType::QDate)
            EXPECT_EQ(v.toDate(), c.esperado.toDate()) << c.coluna;
        else
            EXPECT_EQ(v.toString(), c.esperado.toString()) << c.coluna;
    }
    for (int i = 0; i < s.dados.quantidadeLinhas(); ++i) {
        EXPECT_TRUE(s.dados.valor(i, "ValorOriginal").isNull()) << i;
        EXPECT_EQ(s.dados.valor(i, "NumeroHD").toString(), gsNumeroHD) << i;
    }
}

TEST_F(SituacaoFinanceiraTeste, SemSituacaoNadaEApagadoNemEscrito)
{
    executar(QStringLiteral("INSERT INTO RelatorioLancamento (LancamentoID, NumeroHD, Sequencia) VALUES (1, ?, 1)"),
             {gsNumeroHD});
    FiltroSituacaoFinanceira f;
    f.atrasados = f.pagos = f.previstos = false;
    const SituacaoFinanceira s = gfMontarSituacaoFinanceira(f, 1);
    EXPECT_FALSE(s.resultado.ok);
    EXPECT_EQ(s.resultado.mensagem, QStringLiteral("Situação do Lançamento deve ser selecionada."));
    EXPECT_EQ(s.dados.quantidadeLinhas(), 0);
    EXPECT_EQ(linhasTrabalho(), 1);
}

TEST_F(SituacaoFinanceiraTeste, SemDireitoDeGravarNaoMostraLinhasAntigasComoAtuais)
{
    executar(QStringLiteral("INSERT INTO RelatorioLancamento (LancamentoID, NomeEmpresa, ValorTotal, NumeroHD, "
                            "Sequencia) VALUES (99, 'Comércio São Paulo Ltda', 99999, ?, 1)"),
             {gsNumeroHD});
    roteiro().esperarMensagem(QStringLiteral("Exclusão de Registros não permitida para este Grupo de Usuários"));
    // No preview is expected: the scripted seam fails the test if one opens.
    EXPECT_FALSE(gfImprimirSituacaoFinanceira({}, 0, QStringLiteral("Relatório de Situação Financeira"),
                                              QStringLiteral("Entradas/Contas à Receber - Matriz")));
    EXPECT_EQ(roteiro().pendentes(), 0);
    EXPECT_EQ(linhasTrabalho(), 1);
}

TEST_F(SituacaoFinanceiraTeste, TelaConfereOsFiltrosEImprimeOTotalEmCadaPagina)
{
    EXIGIR_PDFTOTEXT();
    // Enough titles for three landscape pages: 60 of 10,00 due in April.
    for (long id = 1001; id <= 1060; ++id) titulo(id, 1, 5, "2025-04-20", 10, 10, 301, 501, "NF 3000");
    janela.nomeUnidade = QStringLiteral("Matriz São Paulo");
    auto& f = ui::formulario<frmRelFi>();
    ui::teste::mostrar(&f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Relatório de Situação Financeira"));
    EXPECT_TRUE(f.optSenso->marcado(0));
    EXPECT_TRUE(f.optFiltro->marcado(1));
    for (QCheckBox* c : {f.chkAtrasado, f.chkPago, f.chkPrevisto}) EXPECT_TRUE(c->isChecked());
    f.optFiltro->marcar(2);
    EXPECT_EQ(f.framaDataTransacao->title(), QStringLiteral("Data de Lançamento"));
    f.optFiltro->marcar(1);
    EXPECT_EQ(f.framaDataTransacao->title(), QStringLiteral("Data de Vencimento"));

    for (QCheckBox* c : {f.chkAtrasado, f.chkPago, f.chkPrevisto}) c->setChecked(false);
    ui::teste::clicar(f.btnImprimir);
    EXPECT_EQ(ui::servicos().textoRodape(), QStringLiteral(" Situação do Lançamento deve ser selecionada."));
    f.msLimpar();
    f.txtDataInicial->definirTexto(QStringLiteral("31/03/2025"));
    f.txtDataFinal->definirTexto(QStringLiteral("01/03/2025"));
    ui::teste::clicar(f.btnImprimir);
    EXPECT_EQ(ui::servicos().textoRodape(),
              QStringLiteral(" O campo \"Inicial\" deve ser menor ou igual ao campo \"Final\"."));
    EXPECT_EQ(linhasTrabalho(), 0);
    f.txtDataInicial->definirTexto(QString());
    f.txtDataFinal->definirTexto(QString());

    const QString caminho = esperarImpressao(QStringLiteral("situacao.pdf"));
    ASSERT_TRUE(ui::teste::clicar(f.btnImprimir));
    EXPECT_EQ(roteiro().pendentes(), 0);
    EXPECT_EQ(linhasTrabalho(), 0);
    EXPECT_FALSE(goConexao->emTransacao());
    const QString texto = textoPdf(caminho);
    // 4.262,00 + 60 × 10,00, on the footer of each of the three pages.
    EXPECT_EQ(texto.count(QRegularExpression(QStringLiteral("Total Geral: +4\\.862,00"))), 3) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Página 3 de 3")));
    const QString simples = texto.simplified();
    for (const char* esperado :
         {"Entradas/Contas à Receber - Matriz São Paulo", "Histórico / Descrição", "Valor Total", "Centro Custo",
          "Distribuidora Goiânia S.A.", "15/03/2025", "Boleto Bancário", "NF 1020", "103,00", "GER-001"})
        EXPECT_TRUE(simples.contains(QString::fromUtf8(esperado))) << esperado;
}

TEST_F(SituacaoFinanceiraTeste, TelaEscolheAPessoaPeloCnpjELimpaAEscolha)
{
    executar("INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (502, 4)");
    auto& f = ui::formulario<frmRelFi>();
    ui::teste::mostrar(&f);
    EXPECT_EQ(f.lblCliente->text(), QStringLiteral("Pessoa"));
    f.txtCliente->setText(QStringLiteral("45997418000153"));
    ui::teste::clicar(f.btnRaioCliente);
    EXPECT_EQ(f.filtro().pessoaId, 502);
    EXPECT_EQ(f.cmbCliente->texto(), QStringLiteral("Distribuidora Goiânia S.A."));
    // A party of another class is not found: the filter stays empty.
    f.txtCliente->setText(QStringLiteral("11444777000161"));
    ui::teste::clicar(f.btnRaioCliente);
    EXPECT_EQ(f.filtro().pessoaId, 0);
    f.txtCliente->setText(QStringLiteral("45997418000153"));
    ui::teste::clicar(f.btnRaioCliente);
    ui::teste::clicar(f.btnLimparPessoa);
    EXPECT_EQ(f.filtro().pessoaId, 0);
    EXPECT_TRUE(f.txtCliente->text().isEmpty());
    EXPECT_TRUE(f.cmbCliente->texto().isEmpty());
}

} // namespace

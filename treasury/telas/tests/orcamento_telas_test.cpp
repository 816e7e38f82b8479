// The budget forecast screen and its printed report.
#include "treasury/telas/tests/apoio_telas.h"

#include "common/globais.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/cores.h"
#include "platform/ui/grade.h"
#include "platform/ui/tag.h"
#include "treasury/telas/frmOrcamentaria.h"

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

using namespace tesouraria::teste;

// Adds cost centre 2 to the base data, giving the forecast a centre with a known code and name.
// The tests list a year through listar and feed the spent side through pagar.
class TelaOrcamento : public TesteTelaTesouraria {
protected:
    void SetUp() override
    {
        TesteTelaTesouraria::SetUp();
        executar(QStringLiteral("INSERT INTO CentroCusto (CentroCustoID, Codigo, Descricao, Observacao) VALUES "
                                "(2, 'ADM-001', 'ADMINISTRAÇÃO DE SÃO PAULO', 'x')"));
    }
    frmOrcamentaria& listar(const QString& ano)
    {
        auto& f = ui::formulario<frmOrcamentaria>();
        ui::teste::mostrar(&f);
        ui::teste::substituirTexto(f.txtAno, ano);
        ui::teste::clicar(f.btnRaioAno);
        return f;
    }
    // Writes a posting straight into the table, varying only ID, amount, due date and cost centre,
    // so that the due date decides whether it counts in the year.
    void pagar(long id, double valor, const char* vencimento, long centro = 2)
    {
        executar(QStringLiteral("INSERT INTO Lancamento (LancamentoID, UnidadeOperacionalID, CentroCustoID, "
                                "SensoLancamentoID, SituacaoID, ValorOriginal, DataVencimento) VALUES (?, 7, ?, 2, 5, ?, ?)"),
                 {qlonglong(id), qlonglong(centro), valor, QLatin1String(vencimento)});
    }
};

TEST_F(TelaOrcamento, AnoListadoPelaPrimeiraVezEValoresDoCentro)
{
    // A two-digit year is completed by the screen: "24" becomes 2024.
    frmOrcamentaria& f = listar(QStringLiteral("24"));
    EXPECT_EQ(f.txtAno->text(), QStringLiteral("2024"));
    // One header row plus two cost centres: listing a year for the first time gives each centre a
    // row, with a zero total until it is saved.
    ASSERT_EQ(f.grdPrevisao->linhas(), 3);
    EXPECT_EQ(f.grdPrevisao->textoMatriz(1, 1), QStringLiteral("ADM-001"));
    // The name is stored in capitals and shown in mixed case, with the small words left in lower
    // case.
    EXPECT_EQ(f.grdPrevisao->textoMatriz(1, 2), QStringLiteral("Administração de São Paulo"));
    EXPECT_EQ(f.grdPrevisao->textoMatriz(1, 3), QStringLiteral("0,00"));
    EXPECT_EQ(f.grdPrevisao->corFundoCelula(1, 1), QColor(192, 255, 192));
    EXPECT_EQ(f.grdPrevisao->corFundoCelula(2, 1), QColor(Qt::white));
    // The monthly fields stay locked until a cost centre is chosen in the grid.
    EXPECT_FALSE(f.txtPrev[0]->isEnabled());
    EXPECT_TRUE(f.btnImprimir->isEnabled());

    // Twelve months of 100,00 against 1.500,00 due in the year.
    pagar(1, 1000, "2024-02-10");
    // The two outer dates test the limits of the year: 31 December 2024 counts and 1 January 2025
    // does not, so the total is 1.000 + 500 = 1.500,00 and the 700 stays out.
    pagar(2, 500, "2024-12-31");
    pagar(3, 700, "2025-01-01");
    ui::teste::clicarCelula(f.grdPrevisao, 1, 1);
    ASSERT_TRUE(f.txtPrev[0]->isEnabled());
    // The label shows the code, while its tag carries the cost centre's ID.
    EXPECT_EQ(ui::tag(f.lblCodigoCentro).toLong(), 2);
    for (ui::CaixaMascara* t : f.txtPrev) t->definirTexto(QStringLiteral("100,00"));
    // Budgeted is 12 x 100,00 = 1.200,00; less the 1.500,00 spent, the balance is -300,00, and a
    // negative balance is shown in red.
    f.ApuraCustoTotal();
    EXPECT_EQ(f.lblTotalOrcado->text(), QStringLiteral("1.200,00"));
    EXPECT_EQ(f.lblTotalGasto->text(), QStringLiteral("1.500,00"));
    EXPECT_EQ(f.lblSaldo->text(), QStringLiteral("-300,00"));
    EXPECT_EQ(ui::corTexto(f.lblSaldo), QColor(Qt::red));

    confirmarGravacao();
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(f.grdPrevisao->textoMatriz(1, 3), QStringLiteral("1.200,00"));
    EXPECT_FALSE(f.txtPrev[0]->isEnabled()); // listed again, nothing under edit
    EXPECT_EQ(numero(QStringLiteral("SELECT Marco FROM PrevisaoOrcamentaria WHERE CentroCustoID = 2")), 100);

    // "Gravar" with nothing under edit writes nothing.
    ui::teste::clicar(f.btnGravar);
    // No confirmation was scripted for this second click, and none may be left waiting.
    EXPECT_EQ(roteiro().pendentes(), 0);
}

TEST_F(TelaOrcamento, ExclusaoDoAnoSoNaUnidade)
{
    janela.unidade = -2;
    // Listing is enough to create the rows of the other unit, which the deletion below must not
    // touch.
    listar(QStringLiteral("2024"));
    // The form is destroyed so that the next listing starts from a new one opened under unit 7,
    // not from one already used by the other unit.
    ui::destruirFormularios();
    janela.unidade = 7;
    frmOrcamentaria& f = listar(QStringLiteral("2024"));
    roteiro().esperarMensagem(QStringLiteral("Confirma a exclusão da previsão de 2024 ?"), ui::Resposta::Sim);
    ui::teste::clicar(f.btnExcluir);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM PrevisaoOrcamentaria WHERE UnidadeOperacionalID = 7")), 0);
    // Two rows survive, one for each cost centre.
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM PrevisaoOrcamentaria WHERE UnidadeOperacionalID = -2")), 2);
    EXPECT_EQ(f.txtAno->text(), QString());
    EXPECT_FALSE(f.btnExcluir->isEnabled());
}

TEST_F(TelaOrcamento, SemPermissaoSoListaOQueExiste)
{
    auto& f = ui::formulario<frmOrcamentaria>();
    ui::teste::mostrar(&f);
    // The permission has to be withdrawn between showing the form and searching for the year, so
    // this test repeats the steps of listar instead of calling it.
    f.definirTag(QStringLiteral("0"));
    f.txtAno->setText(QStringLiteral("2024"));
    ui::teste::clicar(f.btnRaioAno);
    // With permission the same search would have created the year's rows; without it, the table
    // stays empty and the grid keeps only its header.
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM PrevisaoOrcamentaria")), 0);
    EXPECT_EQ(f.grdPrevisao->linhas(), 1);
    EXPECT_EQ(f.txtAno->text(), QString()); // a year without rows clears the screen
}

TEST_F(TelaOrcamento, RelatorioDoAno)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "sem pdftotext";
    janela.nomeUnidade = QStringLiteral("00.000.000/0001-91 - Goiânia");
    frmOrcamentaria& f = listar(QStringLiteral("2024"));
    ui::teste::clicarCelula(f.grdPrevisao, 1, 1);
    // Twelve months of 1.000,50 add up to 12.006,00, the total looked for in the print.
    for (ui::CaixaMascara* t : f.txtPrev) t->definirTexto(QStringLiteral("1.000,50"));
    confirmarGravacao();
    // Saving comes before printing, and the other cost centre is left unsaved on purpose: the last
    // checks depend on it.
    ui::teste::clicar(f.btnGravar);

    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("previsao.pdf"));
    roteiro().esperarMensagem(QStringLiteral("Confirma a impressão ?"), ui::Resposta::Sim);
    // The print question and the preview are scripted in the order they come up, both before the
    // click; the preview writes the PDF to the given path.
    roteiro().esperarVisualizacao(false, pdf);
    ui::teste::clicar(f.btnImprimir);
    QProcess p;
    // The layout option keeps the columns of a line together in the text, and the final dash sends
    // it to standard output, where it is read.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(texto.contains(QStringLiteral("Previsão Orçamentária Ano de 2024"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(janela.nomeUnidade));
    EXPECT_TRUE(texto.contains(QStringLiteral("Centro de Custo / Descrição")));
    EXPECT_TRUE(texto.contains(QStringLiteral("ADMINISTRAÇÃO DE SÃO PAULO")));
    EXPECT_TRUE(texto.contains(QStringLiteral("12.006,00")));
    // The PDF's text keeps one of the caption's two blanks.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Total Mensal +> > > > > >"))));
    EXPECT_TRUE(texto.contains(QStringLiteral("Página 1 de 1")));
    // The cost centre never saved prints no annual total: only one total line besides the sum.
    EXPECT_EQ(texto.count(QStringLiteral("12.006,00")), 2);
    // The leading blank limits the search to a zero standing on its own, so larger amounts that
    // end in the same digits do not match.
    EXPECT_FALSE(texto.contains(QStringLiteral(" 0,00")));
}

} // namespace

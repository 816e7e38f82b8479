// The receivables and payables manager: its list, its summary, its modes and what it opens.
#include "apoio_telas.h"

#include "common/globais.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grade.h"
#include "platform/ui/teste/larguras.h"
#include "platform/ui/teste/tela.h"
#include "receivables/telas/frmGerenciadorContas.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace contas::teste;

// Checks the manager window in its two modes over titles inserted directly in the database: which
// ones the grid lists and in what order, how the summary adds them up, and which windows the
// buttons and keys open. Rows must exist and the global parameters must be set before abrir,
// because the list is filled as the form opens. Windows opened from here are scripted first and
// answered while the click runs.
class Gerenciador : public TesteTelasContas {
protected:
    frmGerenciadorContas& abrir(const char* modo)
    {
        gsParametro1 = QString::fromLatin1(modo);
        auto& f = ui::formulario<frmGerenciadorContas>();
        ui::teste::mostrar(&f);
        return f;
    }
    // Collects the title IDs in the order shown. Column 0 holds the ID and row 0 is the header, so
    // a grid without titles gives an empty list.
    static QStringList ids(const ui::Grade* g)
    {
        QStringList l;
        for (int i = 1; i < g->linhas(); ++i) l << g->textoMatriz(i, 0);
        return l;
    }
};

TEST_F(Gerenciador, ReceberListaOsAbertosDaUnidadeDoVencimentoMaisRecente)
{
    // Prepares the second unit before a title is given to it; title 6 belongs to unit -2 and must
    // stay off the list.
    filial();
    titulo(1, 1, 100, dia(20, 3), 5);
    titulo(2, 1, 200, dia(5, 3), 3);
    titulo(3, 1, 300, dia(25, 3), 10);
    titulo(4, 1, 400, dia(1, 3), 6);      // settled
    titulo(5, 2, 500, dia(20, 3), 5);     // a payable
    titulo(6, 1, 600, dia(20, 3), 5, -2); // another unit
    titulo(7, 1, 700, dia(20, 3), 6);
    executar("UPDATE Lancamento SET TipoContaAcerto = 1 WHERE LancamentoID = 7"); // a surcharge title

    frmGerenciadorContas& f = abrir("Receber");
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Gerenciador de Contas a Receber"));
    EXPECT_EQ(f.lblConta->text(), QStringLiteral("Receber"));
    EXPECT_EQ(f.btnBaixar->text(), QStringLiteral("Receber"));
    EXPECT_TRUE(f.btnRenegociar->isEnabled());
    // Due dates run downwards: 25/03, 20/03, 05/03. Titles 4 to 7 drop out through their status,
    // kind or unit.
    EXPECT_EQ(ids(f.grdConta), (QStringList{"3", "1", "2"}));
    EXPECT_EQ(f.grdConta->textoMatriz(1, 1), QStringLiteral("000003"));
    EXPECT_EQ(f.grdConta->textoMatriz(1, 3), QStringLiteral("Comércio São Paulo Ltda"));
    EXPECT_EQ(f.grdConta->textoMatriz(1, 5), QStringLiteral("25/03/2015"));
    EXPECT_EQ(f.grdConta->textoMatriz(1, 8), QStringLiteral("300,00"));
    // Row colours alternate: odd rows are pale green, even ones white.
    EXPECT_EQ(f.grdConta->corFundoCelula(1, 1), QColor(192, 255, 192));
    EXPECT_EQ(f.grdConta->corFundoCelula(2, 1), QColor(Qt::white));
    EXPECT_EQ(f.fraResumoFinanceiro->title(), QStringLiteral("Resumo Financeiro (Situação em 10/03/2015)"));
    // Only the listed titles count: 100 + 200 + 300. Of these, title 2, due on 05/03, is before
    // the working date of 10/03/2015 and makes up the overdue 200.
    EXPECT_EQ(f.lblTotal->text(), QStringLiteral("600,00"));
    EXPECT_EQ(f.lblAtrasados->text(), QStringLiteral("200,00"));

    // While it is open the other mode's menu waits.
    EXPECT_FALSE(janela.menuHabilitado(QStringLiteral("mnuContasPagar")));
    EXPECT_TRUE(janela.menuHabilitado(QStringLiteral("mnuContasReceber")));
    f.descarregar();
    EXPECT_TRUE(janela.menuHabilitado(QStringLiteral("mnuContasPagar")));
}

// A title another program version left without a party is still listed and summed, beside
// one of the final consumer (-1).
TEST_F(Gerenciador, TitulosDeQualquerPessoaSaoListados)
{
    // Due dates one day apart fix the expected order, so row 2 is the final consumer's title. If
    // the list demanded a matching party, title 1 would vanish and the total would be 500.
    titulo(1, 1, 100, dia(20, 3), 5);
    titulo(2, 1, 200, dia(21, 3), 5);
    titulo(3, 1, 300, dia(22, 3), 5);
    executar("UPDATE Lancamento SET PessoaID = NULL WHERE LancamentoID = 1");
    executar("UPDATE Lancamento SET PessoaID = -1 WHERE LancamentoID = 2");
    frmGerenciadorContas& f = abrir("Receber");
    EXPECT_EQ(ids(f.grdConta), (QStringList{"3", "2", "1"}));
    EXPECT_EQ(f.grdConta->textoMatriz(2, 3), QStringLiteral("Consumidor Final"));
    EXPECT_EQ(f.lblTotal->text(), QStringLiteral("600,00"));
}

// The party's name as the clerk typed it keeps its abbreviation in capitals; one typed
// all in capitals is shown in title case.
TEST_F(Gerenciador, NomeDaPessoaGuardaASiglaDigitada)
{
    // The last case also shows that the joining word "do" stays in lower case when a name is
    // converted; the first two must come out exactly as stored, with "(BH)" and "S/A" intact.
    const struct {
        const char* gravado;
        const char* mostrado;
    } casos[] = {
        {"Padaria Pão de Queijo Mineiro (BH)", "Padaria Pão de Queijo Mineiro (BH)"},
        {"Distribuidora Goiânia S/A", "Distribuidora Goiânia S/A"},
        {"MERCADINHO SÃO JOSÉ DO RIO PRETO", "Mercadinho São José do Rio Preto"},
    };
    titulo(1, 1, 100, dia(20, 3), 5);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.gravado);
        executar("UPDATE Pessoa SET Nome = ? WHERE PessoaID = ?", {QString::fromUtf8(c.gravado), qlonglong(kCliente)});
        frmGerenciadorContas& f = abrir("Receber");
        ASSERT_EQ(f.grdConta->linhas(), 2);
        EXPECT_EQ(f.grdConta->textoMatriz(1, 3), QString::fromUtf8(c.mostrado));
        // The form is unloaded and pending events are run before the next name is stored, so that
        // each pass opens the window anew and reads the changed row.
        f.descarregar();
        ui::teste::processarEventos();
    }
}

// Title 1 is a receivable and must not appear. Payables also have their own access screen, 162,
// and no renegotiation.
TEST_F(Gerenciador, PagarListaOsPagamentosSemRenegociacao)
{
    titulo(1, 1, 100, dia(20, 3));
    titulo(2, 2, 250, dia(20, 3), 5, 7, kFornecedor);
    frmGerenciadorContas& f = abrir("Pagar");
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Gerenciador de Contas a Pagar"));
    EXPECT_EQ(f.telaAcesso(), 162);
    EXPECT_FALSE(f.btnRenegociar->isEnabled());
    EXPECT_EQ(ids(f.grdConta), QStringList{"2"});
    EXPECT_EQ(f.lblTotal->text(), QStringLiteral("250,00"));
    EXPECT_FALSE(janela.menuHabilitado(QStringLiteral("mnuContasReceber")));
}

// The titles fall on both limits and one day outside each: with the period from 05/03 to 10/03,
// those of the 5th and 10th stay, those of the 4th and 11th go.
TEST_F(Gerenciador, PeriodoTomaOPrimeiroEOUltimoDia)
{
    titulo(1, 1, 100, dia(4, 3));
    titulo(2, 1, 100, dia(5, 3));
    titulo(3, 1, 100, dia(10, 3));
    titulo(4, 1, 100, dia(11, 3));
    frmGerenciadorContas& f = abrir("Receber");
    f.txtDataInicio->definirTexto(QStringLiteral("05/03/2015"));
    f.txtDataFinal->definirTexto(QStringLiteral("10/03/2015"));
    ui::teste::clicar(f.bntRaioNumero);
    EXPECT_EQ(ids(f.grdConta), (QStringList{"3", "2"}));

    // Without any status ticked the list stays as it was.
    for (QCheckBox* c : {f.chkAtrasado, f.chkNegociados}) ui::teste::clicar(c);
    EXPECT_EQ(ids(f.grdConta), (QStringList{"3", "2"}));
    executar("UPDATE Lancamento SET SituacaoID = 3");
    ui::teste::clicar(f.chkPrevisto);
    EXPECT_EQ(ids(f.grdConta), (QStringList{"3", "2"}));

    // A reversed period is refused and the list kept.
    f.txtDataInicio->definirTexto(QStringLiteral("11/03/2015"));
    ui::teste::clicar(f.chkPrevisto);
    EXPECT_EQ(ids(f.grdConta), (QStringList{"3", "2"}));
    EXPECT_TRUE(janela.rodape.contains(QStringLiteral("deve ser menor ou igual ao campo")));
}

// Each title is worth ten times its ID, so a wrong sum tells which one strayed. Counting from
// 10/03/2015, titles 4, 5 and 6 fall on the last day of their bands, 7, 15 and 30 days ahead, and
// title 7 is one day beyond. Bands don't overlap: tomorrow's 30 isn't counted again within the 7
// days.
TEST_F(Gerenciador, ResumoPorFaixaDeVencimentoComOsJurosDoEmprestimo)
{
    const struct {
        long id;
        QDate vencimento;
        long situacao;
    } titulos[] = {{1, dia(5, 3), 3},  {2, dia(10, 3), 5}, {3, dia(11, 3), 10}, {4, dia(17, 3), 5},
                   {5, dia(25, 3), 5}, {6, dia(9, 4), 5},  {7, dia(10, 4), 5}};
    for (const auto& t : titulos) titulo(t.id, 1, 10.0 * t.id, t.vencimento, t.situacao);
    executar("INSERT INTO CapitalGiro (CapitalGiroID, UnidadeOperacionalID, CentroCustoID) VALUES (1, 7, 1)");
    // Title 2 becomes a loan installment: 20 plus 5 of interest gives 25 for today and raises the
    // total from 280 to 285.
    executar("UPDATE Lancamento SET CapitalGiroId = 1, ValorParcelaJuros = 5 WHERE LancamentoID = 2");

    frmGerenciadorContas& f = abrir("Receber");
    const std::pair<QLabel*, const char*> faixas[] = {{f.lblTotal, "285,00"},   {f.lblAtrasados, "10,00"},
                                                      {f.lblHoje, "25,00"},     {f.lblAmanha, "30,00"},
                                                      {f.lblAte7Dias, "40,00"}, {f.lbl15Dias, "50,00"},
                                                      {f.lbl30Dias, "60,00"},   {f.lbl30Apos, "70,00"}};
    // The label's object name goes into the failure text, since the loop alone wouldn't tell which
    // band was wrong.
    for (const auto& [rotulo, esperado] : faixas)
        EXPECT_EQ(rotulo->text(), QLatin1String(esperado)) << rotulo->objectName().toStdString();
    // The loan installment shows its interest in the value and the open balance.
    const int linha = f.grdConta->localizar(0, QStringLiteral("2"));
    // Row 0 is the header, so a title must be found at row 1 or below.
    ASSERT_GT(linha, 0);
    EXPECT_EQ(f.grdConta->textoMatriz(linha, 7), QStringLiteral("25,00"));
    EXPECT_EQ(f.grdConta->textoMatriz(linha, 8), QStringLiteral("25,00"));
}

// The list is made from the titles read, row by row as it is shown or read: every row far below
// the screen reads the texts, alignments and colours the grid held when it was filled cell by
// cell, and the one picked goes to the settlement.
TEST_F(Gerenciador, LinhasFeitasAoSeremVistasDaoOsTextosEAEscolhidaVaiParaABaixa)
{
    constexpr int kTitulos = 300;
    // Due dates follow the IDs, title 1 on 02/04/2015 and title 300 on 26/01/2016, so the row of
    // any title can be worked out. Every third title gets status 3 and the others 5.
    for (int i = 1; i <= kTitulos; ++i) titulo(i, 1, 10.5 * i, dia(1, 4).addDays(i), i % 3 ? 5 : 3);
    executar("INSERT INTO CapitalGiro (CapitalGiroID, UnidadeOperacionalID, CentroCustoID) VALUES (1, 7, 1)");
    // Title 7 is worth 73.50; with 1234.50 of interest it must read 1.308,00 in both value
    // columns. The thousands separator is tested along with the sum.
    executar("UPDATE Lancamento SET CapitalGiroId = 1, ValorParcelaJuros = 1234.5 WHERE LancamentoID = 7");
    // Title 8 has no number and no issue date; both cells must be empty texts.
    executar("UPDATE Lancamento SET NumeroDocumento = NULL, DataEmissao = NULL WHERE LancamentoID = 8");
    frmGerenciadorContas& f = abrir("Receber");
    ASSERT_EQ(f.grdConta->linhas(), kTitulos + 1);

    const Qt::Alignment centro = Qt::AlignCenter, direita = Qt::AlignRight | Qt::AlignVCenter,
                        esquerda = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment alinhamentos[] = {esquerda, centro, centro, esquerda, centro, centro, centro, direita, direita};
    const struct {
        long id;
        QStringList textos;
    } casos[] = {
        {300,
         {"300", "000300", "DOC-300", "Comércio São Paulo Ltda", "01/03/2015", "26/01/2016", "Atrasado", "3.150,00",
          "3.150,00"}},
        {8, {"8", "000008", "", "Comércio São Paulo Ltda", "", "09/04/2015", "Em Aberto", "84,00", "84,00"}},
        {7,
         {"7", "000007", "DOC-7", "Comércio São Paulo Ltda", "01/03/2015", "08/04/2015", "Em Aberto", "1.308,00",
          "1.308,00"}},
        {1,
         {"1", "000001", "DOC-1", "Comércio São Paulo Ltda", "01/03/2015", "02/04/2015", "Em Aberto", "10,50", "10,50"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.id);
        // With 300 titles, title 300 is on row 1, title 7 on row 294 and title 1 on row 300.
        const int linha = kTitulos + 1 - int(c.id); // latest due date first
        for (int col = 0; col < 9; ++col) {
            SCOPED_TRACE(col);
            EXPECT_EQ(f.grdConta->textoMatriz(linha, col), c.textos[col]);
            EXPECT_EQ(f.grdConta->alinhamentoCelula(linha, col), alinhamentos[col]);
            // Column 0, which holds the ID, is left out of the colour check.
            if (col >= 1) {
                EXPECT_EQ(f.grdConta->corFundoCelula(linha, col),
                          linha % 2 == 1 ? QColor(192, 255, 192) : QColor(Qt::white));
            }
        }
    }
    // The view reads the same rows through its model.
    const QAbstractItemModel* m = f.grdConta->model();
    EXPECT_EQ(m->rowCount(), kTitulos);
    // The model has no header row, so its rows are one less than the grid's: title 7, on grid row
    // 294, is model row 293.
    EXPECT_EQ(m->data(m->index(kTitulos - 7, 8)).toString(), QStringLiteral("1.308,00"));
    EXPECT_EQ(m->data(m->index(kTitulos - 7, 8), Qt::TextAlignmentRole).toInt(), int(direita));

    // A row the screen never showed, picked, is the title the settlement opens with.
    const int escolhida = kTitulos + 1 - 5;
    ui::teste::clicarCelula(f.grdConta, escolhida, 3);
    QString aberto;
    // The number is copied out while the dialog exists, into a local the lambda holds by
    // reference; that works because both clicks happen before this test ends. btnBaixar only
    // offers the kinds of settlement, and the dialog comes with optIndividual.
    roteiro().esperarModal(
        [&](QDialog& d) {
            aberto = d.findChild<QLineEdit*>(QStringLiteral("txtNumero"))->text();
            return 0;
        },
        QStringLiteral("frmCBLan"));
    ui::teste::clicar(f.btnBaixar);
    ui::teste::clicar(f.optIndividual);
    EXPECT_EQ(aberto, QStringLiteral("5"));
}

// A group denied searching opens the window with just the header and zeros, although title 1 is
// there to be listed. Asking for the search with the button still fills the grid.
TEST_F(Gerenciador, GrupoSemPesquisaVeZerosAteProcurar)
{
    titulo(1, 1, 100, dia(20, 3));
    executar("INSERT INTO GrupoUsuario (GrupoUsuarioID, Descricao) VALUES (5, 'Vendas')");
    executar("INSERT INTO Tela_GrupoUsuario (TelaID, GrupoUsuarioID, GravacaoExclusao, PermitePesquisa) "
             "VALUES (125, 5, 0, 0)");
    // The group must be current before the form opens, as it decides whether the list is loaded at
    // once.
    glGrupoUsuarioID = 5;
    frmGerenciadorContas& f = abrir("Receber");
    EXPECT_EQ(f.grdConta->linhas(), 1);
    EXPECT_EQ(f.lblTotal->text(), QStringLiteral("0,00"));
    EXPECT_EQ(f.tag(), QStringLiteral("0"));
    ui::teste::clicar(f.bntRaioNumero);
    EXPECT_EQ(f.grdConta->linhas(), 2);
}

// The grid starts with no payables, and title 9 is inserted while the entry dialog is open. Seeing
// it afterwards, in the list and in the total, proves that the manager reads the titles again when
// the dialog closes.
TEST_F(Gerenciador, LancarAbreOLancamentoEAoSairRefazALista)
{
    frmGerenciadorContas& f = abrir("Pagar");
    roteiro().esperarModal(
        [&](QDialog& d) {
            auto& lancamento = static_cast<ui::Formulario&>(d);
            ui::teste::mostrar(&lancamento);
            EXPECT_EQ(lancamento.windowTitle(), QStringLiteral("Contas a Pagar - Lançamentos"));
            // The entry runs under its own screen number, 163, and not under the manager's 162.
            EXPECT_EQ(glTelaID, 163);
            titulo(9, 2, 90, dia(20, 3), 5, 7, kFornecedor); // what the entry saved
            lancamento.findChild<QPushButton*>(QStringLiteral("btnSair"))->click();
            return 0;
        },
        QStringLiteral("frmCLanca"));
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(ids(f.grdConta), QStringList{"9"});
    EXPECT_EQ(f.lblTotal->text(), QStringLiteral("90,00"));
}

TEST_F(Gerenciador, F7AbreOLogEBaixarMostraOTipoDeBaixa)
{
    frmGerenciadorContas& f = abrir("Receber");
    roteiro().esperarModal([](QDialog&) { return 0; }, QStringLiteral("frmLogFinanceiro"));
    ui::teste::teclar(f.grdConta, Qt::Key_F7);
    EXPECT_FALSE(f.fraTipoBaixa->isVisible());
    // The first click opens no window: it only shows the kinds of settlement and sets the screen
    // number to 37. Choosing one opens the dialog and hides the group again.
    ui::teste::clicar(f.btnBaixar);
    EXPECT_TRUE(f.fraTipoBaixa->isVisible());
    EXPECT_EQ(glTelaID, 37);
    roteiro().esperarModal(
        [](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Contas a Receber - Baixas"));
            return 0;
        },
        QStringLiteral("frmCBLan"));
    ui::teste::clicar(f.optIndividual);
    EXPECT_FALSE(f.fraTipoBaixa->isVisible());
}

} // namespace

// Runs both modes inside a maximised MDI area with the widest texts expected, and checks that
// columns, combos and buttons fit. It stands outside the unnamed namespace but can still use the
// fixture, as both are in the same source file.
TEST_F(Gerenciador, ColunasECombosMostramTextosInteirosNaTelaMenor)
{
    // Has to exist before the first abrir and last until the end of the test: forms opened while
    // it lives get a frame in it, which the check on moldura confirms.
    ui::teste::AreaMdiMaximizada principal;
    executar("UPDATE Pessoa SET Nome = ? WHERE PessoaID = ?",
             {QStringLiteral("ATACADÃO DE MATERIAIS ELÉTRICOS GOIÂNIA"), qlonglong(kCliente)});
    // Made wide on purpose: a six-digit ID and a value that prints as 987.654.321,09. Title 2
    // falls due later and takes row 1, so the wide title is on row 2.
    titulo(123456, 1, 987654321.09, dia(20, 3), 3);
    executar("UPDATE Lancamento SET NumeroDocumento = '0012345678/01' WHERE LancamentoID = 123456");
    titulo(2, 1, 10, dia(25, 3), 10);

    for (const char* modo : {"Receber", "Pagar"}) {
        SCOPED_TRACE(modo);
        frmGerenciadorContas& f = abrir(modo);
        EXPECT_NE(f.moldura(), &f) << "aberta fora da área MDI";
        // Opening and closing the popup fills the client list, which would otherwise have no
        // entries to measure.
        f.pessoa.cmbCliente->showPopup();
        f.pessoa.cmbCliente->hidePopup();
        // Both titles are receivables, so texts and row counts are checked in this mode alone; the
        // width checks below run in both.
        if (QLatin1String(modo) == QLatin1String("Receber")) {
            ASSERT_EQ(f.grdConta->linhas(), 3);
            EXPECT_EQ(f.grdConta->textoMatriz(2, 3), QStringLiteral("Atacadão de Materiais Elétricos Goiânia"));
            EXPECT_EQ(f.grdConta->textoMatriz(2, 7), QStringLiteral("987.654.321,09"));
            EXPECT_GT(f.pessoa.cmbCliente->quantidade(), 0);
        }
        // Starts at row 0 so that the column headings are measured too.
        for (int l = 0; l < f.grdConta->linhas(); ++l) {
            SCOPED_TRACE(l);
            QStringList linha;
            for (int c = 0; c < f.grdConta->colunas(); ++c) linha << f.grdConta->textoMatriz(l, c);
            ui::teste::esperarColunasInteiras(f.grdConta, linha);
        }
        ui::teste::esperarCombosInteiros(&f);
        ui::teste::esperarBotoesNaTela(f.moldura());
        f.descarregar();
    }
}

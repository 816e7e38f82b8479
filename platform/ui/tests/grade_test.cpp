#include "platform/ui/grade.h"
#include "platform/ui/medidas.h"
#include "platform/ui/teste/tela.h"

#include <QCoreApplication>
#include <QDialog>
#include <QVBoxLayout>

using namespace ui;
using ui::teste::TesteTela;

namespace {

// The layout the system's list screens give their grids: hidden key column 0,
// bold header row, whole-row selection.
struct TelaGrade {
    QDialog janela;
    Grade* grade = new Grade(&janela);
    int cliques = 0;
    int duplos = 0;
    QStringList chavesClicadas;

    TelaGrade()
    {
        auto* l = new QVBoxLayout(&janela);
        l->addWidget(grade);
        janela.resize(600, 400);
        grade->definirColunas(3);
        grade->definirLinhas(1);
        grade->definirLarguraColuna(0, 0);
        grade->definirLarguraColuna(1, 1500);
        grade->definirLarguraColuna(2, 3000);
        grade->definirTextoMatriz(0, 1, "Nome");
        grade->definirTextoMatriz(0, 2, "Valor");
        grade->definirNegritoLinha(0, true);
        grade->definirAlinhamentoCelula(0, 2, Qt::AlignRight);
        grade->definirSelecaoPorLinha(true);
        QObject::connect(grade, &Grade::clique, [this] {
            ++cliques;
            chavesClicadas << grade->textoMatriz(grade->linha(), 0);
        });
        QObject::connect(grade, &Grade::cliqueDuplo, [this] { ++duplos; });
    }

    void preencher(const QList<QStringList>& linhas)
    {
        grade->definirLinhas(int(linhas.size()) + 1);
        for (int i = 0; i < linhas.size(); ++i)
            for (int c = 0; c < 3; ++c)
                grade->definirTextoMatriz(i + 1, c, linhas[i][c]);
    }
};

} // namespace

class GradeTeste : public TesteTela {};

TEST_F(GradeTeste, MatrizComCabecalhoEChaveOculta)
{
    TelaGrade t;
    t.preencher({{"7", "Beta", "10,00"}, {"3", "alfa", "2,50"}});
    EXPECT_EQ(t.grade->linhas(), 3);
    EXPECT_EQ(t.grade->colunas(), 3);
    EXPECT_EQ(t.grade->textoMatriz(0, 1), "Nome");
    EXPECT_TRUE(t.grade->negritoCelula(0, 1));
    EXPECT_FALSE(t.grade->negritoCelula(1, 1));
    EXPECT_EQ(t.grade->textoMatriz(2, 0), "3"); // the key is there, not shown
    EXPECT_TRUE(t.grade->isColumnHidden(0));
    EXPECT_EQ(t.grade->larguraColuna(0), 0);
    EXPECT_EQ(t.grade->larguraColuna(1), 1500);
    EXPECT_EQ(t.grade->columnWidth(2), twipsParaPixelsX(3000, t.grade));
    EXPECT_EQ(t.grade->textoMatriz(5, 1), ""); // outside the grid

    t.grade->definirLinhas(1); // back to the header alone
    EXPECT_EQ(t.grade->linhas(), 1);
    EXPECT_EQ(t.grade->textoMatriz(0, 2), "Valor");
    t.grade->limpar();
    EXPECT_EQ(t.grade->textoMatriz(0, 2), "");
}

TEST_F(GradeTeste, CliqueNaLinhaENoCabecalho)
{
    TelaGrade t;
    t.preencher({{"7", "Beta", "10,00"}, {"3", "alfa", "2,50"}});
    teste::mostrar(&t.janela);

    teste::clicarCelula(t.grade, 2, 1);
    EXPECT_EQ(t.grade->linha(), 2);
    EXPECT_EQ(t.grade->linhaMouse(), 2);
    EXPECT_EQ(t.chavesClicadas, QStringList({"3"}));
    EXPECT_TRUE(t.grade->selectionModel()->isRowSelected(1, {})); // the whole row

    teste::clicarCelula(t.grade, 0, 2); // the header: its key cell is empty
    EXPECT_EQ(t.grade->linhaMouse(), 0);
    EXPECT_EQ(t.grade->colunaMouse(), 2);
    EXPECT_EQ(t.chavesClicadas, QStringList({"3", ""}));

    teste::clicarCelula(t.grade, 1, 2, true);
    EXPECT_EQ(t.duplos, 1);
    EXPECT_EQ(t.grade->textoMatriz(t.grade->linha(), 0), "7");
}

TEST_F(GradeTeste, OrdenaLinhasDeDadosInteirasPorTextoOuNumero)
{
    struct Caso {
        Grade::Ordem ordem;
        int coluna;
        QStringList chaves;
    };
    const Caso casos[] = {
        {Grade::Ordem::TextoCrescente, 1, {"3", "1", "2", "4"}}, // alfa Ávila beta Zeta
        {Grade::Ordem::TextoDecrescente, 1, {"4", "2", "1", "3"}},
        {Grade::Ordem::NumeroCrescente, 2, {"2", "4", "3", "1"}}, // 2,5 9 10 1.234,50
        {Grade::Ordem::NumeroDecrescente, 2, {"1", "3", "4", "2"}},
        {Grade::Ordem::TextoCrescente, 2, {"1", "3", "2", "4"}}, // as text "10" < "2"
    };
    for (const Caso& c : casos) {
        TelaGrade t;
        t.preencher({{"1", "Ávila", "1.234,50"},
                     {"2", "beta", "2,50"},
                     {"3", "alfa", "10"},
                     {"4", "Zeta", "9"}});
        t.grade->definirCorFundoLinha(2, Qt::green, 1);
        t.grade->definirDadoLinha(2, 222);
        t.grade->ordenar(c.coluna, c.ordem);
        QStringList chaves;
        for (int l = 1; l < t.grade->linhas(); ++l)
            chaves << t.grade->textoMatriz(l, 0);
        EXPECT_EQ(chaves, c.chaves) << "coluna " << c.coluna << " ordem " << int(c.ordem);
        EXPECT_EQ(t.grade->textoMatriz(0, 1), "Nome"); // the header never moves
        // Colour and row data go with their row.
        const int l = int(chaves.indexOf("2")) + 1;
        EXPECT_EQ(t.grade->corFundoCelula(l, 1), QColor(Qt::green));
        EXPECT_EQ(t.grade->dadoLinha(l), 222);
    }
}

TEST_F(GradeTeste, OrdemSemCabecalhoFixoTambemPreservaALinhaZero)
{
    TelaGrade t;
    t.grade->definirLinhasFixas(0);
    t.preencher({{"2", "b", "1"}, {"1", "a", "2"}});
    EXPECT_EQ(t.grade->textoMatriz(0, 1), "Nome");
    t.grade->ordenar(1, Grade::Ordem::TextoCrescente);
    EXPECT_EQ(t.grade->textoMatriz(0, 1), "Nome");
    EXPECT_EQ(t.grade->textoMatriz(1, 0), "1");
}

TEST_F(GradeTeste, LocalizaEPoeALinhaNoTopo)
{
    TelaGrade t;
    QList<QStringList> linhas;
    for (int i = 1; i <= 200; ++i)
        linhas << QStringList{QString::number(i), QStringLiteral("Item %1").arg(i), "0"};
    t.preencher(linhas);
    teste::mostrar(&t.janela);

    EXPECT_EQ(t.grade->localizar(1, "item 150"), 150);
    EXPECT_EQ(t.grade->localizar(1, "nada"), -1);
    EXPECT_EQ(t.grade->localizar(1, "Item 1", 2), 10); // from row 2 on
    t.grade->irParaLinha(150);
    teste::processarEventos();
    EXPECT_EQ(t.grade->linha(), 150);
    EXPECT_EQ(t.grade->linhaTopo(), 150);
    EXPECT_TRUE(t.grade->selectionModel()->isRowSelected(149, {})); // across all columns
    EXPECT_EQ(t.cliques, 0);                                        // finding is not a click
}

TEST(GradeNumero, LeAsDuasNotacoes)
{
    EXPECT_DOUBLE_EQ(Grade::numeroDoTexto("1.234,56"), 1234.56);
    EXPECT_DOUBLE_EQ(Grade::numeroDoTexto("-1234.56"), -1234.56);
    EXPECT_DOUBLE_EQ(Grade::numeroDoTexto("1.234.567"), 1234567);
    EXPECT_DOUBLE_EQ(Grade::numeroDoTexto(""), 0);
    EXPECT_DOUBLE_EQ(Grade::numeroDoTexto("abc"), 0);
}

// A long list shows its first screenful at once and fills the rest from the event loop; code
// that reads a row not filled yet, sorts or finds gets the whole list, and a new row count drops
// what is left of the fill.
TEST_F(GradeTeste, PreencheAosPoucosSemQueALeituraVejaLinhasVazias)
{
    Grade g;
    g.definirColunas(2);
    constexpr int kTotal = 2000;
    g.definirLinhas(kTotal + 1);
    int preenchidas = 0, concluidos = 0;
    const auto preencher = [&](int l) {
        ++preenchidas;
        g.definirTextoMatriz(l, 0, QString::number(l));
        g.definirTextoMatriz(l, 1, QStringLiteral("Goiânia %1").arg(l));
    };
    g.preencherAosPoucos(1, kTotal, preencher, [&] { ++concluidos; });
    EXPECT_EQ(preenchidas, Grade::kLinhasPrimeiraTela);
    EXPECT_TRUE(g.preenchendo());
    EXPECT_EQ(concluidos, 0);
    for (int i = 0; i < 100 && preenchidas == Grade::kLinhasPrimeiraTela; ++i) QCoreApplication::processEvents();
    EXPECT_EQ((preenchidas - Grade::kLinhasPrimeiraTela) % Grade::kLinhasPorBloco, 0); // whole blocks
    EXPECT_GT(preenchidas, Grade::kLinhasPrimeiraTela);
    EXPECT_LT(preenchidas, kTotal);

    EXPECT_EQ(g.textoMatriz(kTotal, 1), QStringLiteral("Goiânia %1").arg(kTotal)); // finishes the fill
    EXPECT_EQ(preenchidas, kTotal);
    EXPECT_FALSE(g.preenchendo());
    EXPECT_EQ(concluidos, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(preenchidas, kTotal); // each row once

    preenchidas = 0;
    g.preencherAosPoucos(1, kTotal, preencher);
    EXPECT_EQ(g.localizar(1, QStringLiteral("Goiânia 1999")), 1999);
    EXPECT_EQ(preenchidas, kTotal);

    preenchidas = 0;
    g.preencherAosPoucos(1, kTotal, preencher);
    for (int i = 0; i < 100 && g.preenchendo(); ++i) QCoreApplication::processEvents();
    EXPECT_FALSE(g.preenchendo());
    EXPECT_EQ(preenchidas, kTotal);

    preenchidas = 0;
    g.preencherAosPoucos(1, kTotal, preencher);
    g.definirLinhas(1);
    EXPECT_FALSE(g.preenchendo());
    QCoreApplication::processEvents();
    EXPECT_EQ(preenchidas, Grade::kLinhasPrimeiraTela);
}

#include "platform/ui/grade.h"
#include "platform/ui/medidas.h"
#include "platform/ui/teste/tela.h"

#include <QCoreApplication>
#include <QDialog>
#include <QImage>
#include <QThread>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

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
            for (int c = 0; c < 3; ++c) grade->definirTextoMatriz(i + 1, c, linhas[i][c]);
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
        t.preencher({{"1", "Ávila", "1.234,50"}, {"2", "beta", "2,50"}, {"3", "alfa", "10"}, {"4", "Zeta", "9"}});
        t.grade->definirCorFundoLinha(2, Qt::green, 1);
        t.grade->definirDadoLinha(2, 222);
        t.grade->ordenar(c.coluna, c.ordem);
        QStringList chaves;
        for (int l = 1; l < t.grade->linhas(); ++l) chaves << t.grade->textoMatriz(l, 0);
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
    for (int i = 1; i <= 200; ++i) linhas << QStringList{QString::number(i), QStringLiteral("Item %1").arg(i), "0"};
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

// A fill holds the model's notices back for each run of rows and gives one for the run: the
// cells come out as a fill row by row makes them, the view hears of every filled row, and a row
// whose code changes the grid's shape leaves the view in step with the model.
TEST_F(GradeTeste, PreenchimentoAosPoucosDaAsCelulasDoPreenchimentoLinhaALinha)
{
    constexpr int kTotal = 1300;
    const QColor verde(192, 255, 192);
    const auto preencherLinha = [&](Grade& g, int l) {
        g.definirTextoMatriz(l, 0, QString::number(l));
        g.definirTextoMatriz(l, 1, l % 5 ? QStringLiteral(" Goiânia %1").arg(l) : QStringLiteral("São Paulo"));
        g.definirTextoMatriz(l, 2, QStringLiteral("%1,50").arg(l));
        g.definirAlinhamentoCelula(l, 2, Qt::AlignRight);
        g.definirCorFundoLinha(l, l % 2 ? verde : QColor(Qt::white), 1);
        g.definirDadoLinha(l, 10L * l);
        if (l % 3 == 0) g.definirCorTextoCelula(l, 1, Qt::red);
        if (l % 7 == 0) g.definirNegritoLinha(l, true);
        if (l == 2 || l == 250) // before a block's end: a header text, then a row added at the end
            g.definirTextoMatriz(0, 1, QStringLiteral("Cidade %1").arg(l));
        if (l == 250) g.adicionarLinha(QStringLiteral("9999\tBrasília\t1,00"));
    };
    const auto montar = [](Grade& g) {
        g.definirColunas(3);
        g.definirLinhas(kTotal + 1);
        g.definirTextoMatriz(0, 1, QStringLiteral("Cidade"));
    };
    Grade linhaALinha;
    montar(linhaALinha);
    for (int l = 1; l <= kTotal; ++l) preencherLinha(linhaALinha, l);

    Grade aosPoucos;
    montar(aosPoucos);
    std::vector<bool> avisadas(size_t(kTotal + 1), false);
    int avisos = 0, avisosCabecalho = 0;
    QObject::connect(aosPoucos.model(), &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& de, const QModelIndex& ate) {
                         ++avisos;
                         for (int r = de.row(); r <= ate.row() && r < int(avisadas.size()); ++r)
                             avisadas[size_t(r)] = true;
                     });
    QObject::connect(aosPoucos.model(), &QAbstractItemModel::headerDataChanged, [&] { ++avisosCabecalho; });
    int linhasInseridas = 0; // what the view and the selection hear of a row added meanwhile
    QObject::connect(aosPoucos.model(), &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex&, int de, int ate) { linhasInseridas += ate - de + 1; });
    aosPoucos.preencherAosPoucos(1, kTotal, [&](int l) { preencherLinha(aosPoucos, l); });
    EXPECT_EQ(avisos, 1); // the first screenful: one notice, not one per cell
    EXPECT_EQ(avisosCabecalho, 1);
    for (int i = 0; i < 100 && aosPoucos.preenchendo(); ++i) QCoreApplication::processEvents();
    ASSERT_FALSE(aosPoucos.preenchendo());
    EXPECT_EQ(linhasInseridas, 1);

    ASSERT_EQ(aosPoucos.linhas(), linhaALinha.linhas());
    for (int l = 0; l < linhaALinha.linhas(); ++l) {
        for (int c = 0; c < 3; ++c) {
            SCOPED_TRACE(testing::Message() << "linha " << l << " coluna " << c);
            EXPECT_EQ(aosPoucos.textoMatriz(l, c), linhaALinha.textoMatriz(l, c));
            EXPECT_EQ(aosPoucos.alinhamentoCelula(l, c), linhaALinha.alinhamentoCelula(l, c));
            EXPECT_EQ(aosPoucos.corFundoCelula(l, c), linhaALinha.corFundoCelula(l, c));
            EXPECT_EQ(aosPoucos.corTextoCelula(l, c), linhaALinha.corTextoCelula(l, c));
            EXPECT_EQ(aosPoucos.negritoCelula(l, c), linhaALinha.negritoCelula(l, c));
        }
        EXPECT_EQ(aosPoucos.dadoLinha(l), linhaALinha.dadoLinha(l)) << "linha " << l;
        if (l >= 1 && l <= kTotal) {
            EXPECT_TRUE(avisadas[size_t(l - 1)]) << "linha " << l << " sem aviso à vista";
        }
    }
    EXPECT_EQ(aosPoucos.textoMatriz(0, 1), QStringLiteral("Cidade 250"));
    EXPECT_EQ(aosPoucos.textoMatriz(kTotal + 1, 1), QStringLiteral("Brasília"));
}

// Rows from a model are made only as they are shown or read, each once, and read as rows
// written cell by cell; a change of shape keeps what they had become, writes included.
TEST_F(GradeTeste, LinhasDoModeloSaoFeitasAoSeremVistasOuLidas)
{
    constexpr int kTotal = 5000;
    TelaGrade t;
    std::vector<int> feitas(kTotal, 0);
    const auto preencher = [&feitas](int i, ModeloGrade::Celula* c) {
        ++feitas[size_t(i)];
        c[0].texto = QString::number(i + 1);
        c[1].texto = i % 2 ? QStringLiteral("Goiânia") : QStringLiteral("São Paulo");
        c[2].texto = QStringLiteral("%1,00").arg(kTotal - i);
        c[2].alinhamento = quint16((Qt::AlignRight | Qt::AlignVCenter).toInt());
        c[1].fundo = Qt::green;
        c[1].temFundo = true;
    };
    t.grade->definirLinhasDoModelo(kTotal, preencher);
    teste::mostrar(&t.janela);
    teste::processarEventos();
    ASSERT_EQ(t.grade->linhas(), kTotal + 1);
    EXPECT_EQ(t.grade->model()->rowCount(), kTotal);
    EXPECT_EQ(t.grade->textoMatriz(0, 1), "Nome"); // the header stays the grid's own
    const auto quantas = [&feitas] { return std::count_if(feitas.begin(), feitas.end(), [](int n) { return n > 0; }); };
    EXPECT_GT(quantas(), 0);
    EXPECT_LT(quantas(), 200); // the screenful, not the list

    EXPECT_EQ(t.grade->textoMatriz(4002, 1), "Goiânia");
    EXPECT_EQ(t.grade->alinhamentoCelula(4002, 2), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(t.grade->corFundoCelula(4002, 1), QColor(Qt::green));
    EXPECT_EQ(t.grade->corFundoCelula(4002, 2), t.grade->palette().color(QPalette::Base));
    t.grade->definirTextoMatriz(4002, 1, "Brasília");
    t.grade->definirCorTextoCelula(4002, 1, Qt::red);
    EXPECT_EQ(t.grade->textoMatriz(4002, 1), "Brasília");
    EXPECT_EQ(feitas[4001], 1);

    // A sort reads every row and keeps what was written.
    t.grade->ordenar(2, Grade::Ordem::NumeroCrescente);
    EXPECT_EQ(quantas(), kTotal);
    EXPECT_TRUE(std::all_of(feitas.begin(), feitas.end(), [](int n) { return n == 1; }));
    EXPECT_EQ(t.grade->textoMatriz(1, 0), QString::number(kTotal));
    const int brasilia = t.grade->localizar(1, "Brasília");
    ASSERT_EQ(brasilia, kTotal - 4001);
    EXPECT_EQ(t.grade->corTextoCelula(brasilia, 1), QColor(Qt::red));
    EXPECT_EQ(t.grade->textoMatriz(brasilia, 2), QStringLiteral("%1,00").arg(kTotal - 4001));

    // A new model, then fewer rows: those kept stay as they were made, the others leave.
    std::fill(feitas.begin(), feitas.end(), 0);
    t.grade->definirLinhasDoModelo(kTotal, preencher);
    t.grade->definirLinhas(4);
    EXPECT_EQ(t.grade->linhas(), 4);
    EXPECT_EQ(t.grade->model()->rowCount(), 3);
    EXPECT_EQ(t.grade->textoMatriz(3, 0), "3");
    EXPECT_EQ(t.grade->corFundoCelula(2, 1), QColor(Qt::green));
    EXPECT_EQ(quantas(), 3);
    t.grade->adicionarLinha("9\tRecife\t1,00", 2);
    EXPECT_EQ(t.grade->textoMatriz(3, 0), "2");
    EXPECT_EQ(t.grade->textoMatriz(2, 1), "Recife");
    EXPECT_EQ(quantas(), 3);
}

// A data cell made without an alignment of its own draws as one aligned left and centred, which
// is what it reads back as.
TEST_F(GradeTeste, CelulaSemAlinhamentoProprioDesenhaAEsquerdaAoCentro)
{
    TelaGrade t;
    t.preencher({{"1", "", ""}, {"2", "Goiânia", "10,00"}, {"3", "Goiânia", "10,00"}});
    t.grade->definirAlinhamentoCelula(2, 1, Qt::AlignLeft);
    t.grade->definirAlinhamentoCelula(2, 2, Qt::AlignRight);
    EXPECT_EQ(t.grade->alinhamentoCelula(3, 1), Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(t.grade->alinhamentoCelula(2, 1), Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(t.grade->alinhamentoCelula(2, 2), Qt::AlignRight | Qt::AlignVCenter);
    teste::mostrar(&t.janela);
    t.grade->setCurrentIndex({});
    teste::processarEventos();
    const QImage imagem = t.grade->viewport()->grab().toImage();
    const qreal escala = imagem.devicePixelRatio();
    const auto recorte = [&](int linha, int coluna) {
        const QRect r = t.grade->visualRect(t.grade->model()->index(linha - 1, coluna));
        return imagem.copy(QRect(r.topLeft() * escala, r.size() * escala));
    };
    EXPECT_TRUE(recorte(3, 1) == recorte(2, 1));
    EXPECT_FALSE(recorte(3, 2) == recorte(2, 2)); // the check tells alignments apart
}

// The view reads the grid through its model: each write reaches it (with a notice), formatting
// by role, the header as header data, and emptying the grid takes formatting and row data too.
TEST_F(GradeTeste, AVistaLeCadaMudancaDaGradePeloModelo)
{
    TelaGrade t;
    t.preencher({{"7", "São Paulo", "10,00"}, {"3", "Goiânia", "2,50"}});
    QAbstractItemModel* m = t.grade->model();
    ASSERT_EQ(m->rowCount(), 2);
    ASSERT_EQ(m->columnCount(), 3);

    std::vector<std::pair<int, int>> avisos;
    QObject::connect(m, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& de, const QModelIndex& ate) { avisos.emplace_back(de.row(), ate.row()); });
    t.grade->definirTextoMatriz(2, 1, "Goiânia — GO");
    t.grade->definirAlinhamentoCelula(1, 2, Qt::AlignRight);
    t.grade->definirNegritoCelula(2, 2, true);
    t.grade->definirCorFundoCelula(1, 1, Qt::yellow);
    t.grade->definirCorTextoCelula(2, 1, Qt::red);
    EXPECT_EQ(avisos.size(), 5u);
    EXPECT_EQ(avisos.front(), std::make_pair(1, 1)); // grid row 2 is the view's row 1

    EXPECT_EQ(m->data(m->index(1, 1)).toString(), "Goiânia — GO");
    EXPECT_EQ(m->data(m->index(0, 2), Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_FALSE(m->data(m->index(0, 1), Qt::TextAlignmentRole).isValid());
    EXPECT_TRUE(m->data(m->index(1, 2), Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(m->data(m->index(0, 2), Qt::FontRole).isValid());
    EXPECT_EQ(m->data(m->index(0, 1), Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::yellow));
    EXPECT_EQ(m->data(m->index(1, 1), Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), "Valor");
    EXPECT_TRUE(m->headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(m->headerData(2, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));

    // Row 0 among the data: the same texts, now as the view's row 0; the widths stay.
    t.grade->definirLinhasFixas(0);
    EXPECT_EQ(m->rowCount(), 3);
    EXPECT_EQ(m->data(m->index(0, 1)).toString(), "Nome");
    EXPECT_EQ(t.grade->textoMatriz(2, 1), "Goiânia — GO");
    EXPECT_TRUE(t.grade->isColumnHidden(0));
    EXPECT_EQ(t.grade->larguraColuna(2), 3000);
    t.grade->definirLinhasFixas(1);
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "Nome");

    t.grade->definirDadoLinha(1, 71);
    t.grade->esvaziar();
    EXPECT_EQ(t.grade->linhas(), 3);
    EXPECT_EQ(t.grade->textoMatriz(0, 1), "");
    EXPECT_EQ(t.grade->textoMatriz(1, 1), "");
    EXPECT_EQ(t.grade->dadoLinha(1), 0);
    EXPECT_FALSE(t.grade->negritoCelula(0, 1));
    EXPECT_EQ(t.grade->corFundoCelula(1, 1), t.grade->palette().color(QPalette::Base));
    EXPECT_EQ(t.grade->alinhamentoCelula(1, 2), Qt::AlignLeft | Qt::AlignVCenter);
}

// Rows added and removed in the middle keep each row's cells and data together.
TEST_F(GradeTeste, LinhaInseridaOuRemovidaNoMeioLevaSuasCelulas)
{
    TelaGrade t;
    t.preencher({{"1", "a", "1"}, {"3", "c", "3"}});
    t.grade->definirDadoLinha(2, 33);
    t.grade->definirCorTextoCelula(2, 1, Qt::blue);
    EXPECT_EQ(t.grade->adicionarLinha("2\tb\t2", 2), 2);
    EXPECT_EQ(t.grade->textoMatriz(2, 1), "b");
    EXPECT_EQ(t.grade->dadoLinha(2), 0);
    EXPECT_EQ(t.grade->dadoLinha(3), 33);
    EXPECT_EQ(t.grade->corTextoCelula(3, 1), QColor(Qt::blue));
    t.grade->removerLinha(1);
    EXPECT_EQ(t.grade->linhas(), 3);
    EXPECT_EQ(t.grade->textoMatriz(1, 0), "2");
    EXPECT_EQ(t.grade->textoMatriz(2, 0), "3");
    EXPECT_EQ(t.grade->model()->rowCount(), 2);
    t.grade->removerLinha(0); // the header never goes
    EXPECT_EQ(t.grade->textoMatriz(0, 1), "Nome");
}

// A long fill moves its progress display on its first and last rows and, between them, only
// after a pause of its own length: not once per block.
TEST_F(GradeTeste, ProgressoDoPreenchimentoSoAndaDeTempoEmTempo)
{
    constexpr int kTotal = 2400;
    struct Caso {
        int linhaLenta; // -1: none
        std::vector<int> esperadas;
    };
    const Caso casos[] = {
        {-1, {1, kTotal}},
        // The slow row makes the next checked row due.
        {250, {1, 301, kTotal}},
    };
    for (const Caso& caso : casos) {
        Grade g;
        g.definirColunas(2);
        g.definirLinhas(kTotal + 1);
        std::vector<int> mostradas;
        g.preencherAosPoucos(1, kTotal, [&](int l) {
            if (l == caso.linhaLenta) QThread::msleep(PreenchimentoAosPoucos::kMsEntreProgressos + 20);
            g.definirTextoMatriz(l, 1, QString::number(l));
            if (g.progressoAgora()) mostradas.push_back(l);
        });
        g.concluirPreenchimento();
        // A loaded machine may add a row due by the clock, never one off the checked rows.
        for (int l : mostradas)
            EXPECT_TRUE(l == 1 || l == kTotal || (l - 1) % PreenchimentoAosPoucos::kLinhasPrimeiraTela == 0) << l;
        for (int l : caso.esperadas) EXPECT_NE(std::find(mostradas.begin(), mostradas.end(), l), mostradas.end()) << l;
        EXPECT_LE(mostradas.size(), caso.esperadas.size() + 2);
    }
    Grade solta; // outside a fill the display always moves
    EXPECT_TRUE(solta.progressoAgora());
}

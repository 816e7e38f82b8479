/*
 * Drives the list, tree, tab, group, tag and column-width helpers through their public calls and
 * through simulated mouse and key input, then compares rows, keys, signals and model data with
 * expected values. The checkable list gets the larger part: first keys and ticks, then filling in
 * portions from the event loop, then input through the view and sorting by the header. Signals are
 * gathered in local lists by connected lambdas, so a test can check how many came as well as what
 * they carried. Tests that click at computed positions first resize and show the widget, because
 * those positions come from its laid-out rows and header.
 */
#include "platform/ui/abas.h"
#include "platform/ui/arvore.h"
#include "platform/ui/colunas.h"
#include "platform/ui/grade.h"
#include "platform/ui/grupos.h"
#include "platform/ui/listamarcavel.h"
#include "platform/ui/tag.h"
#include "platform/ui/cores.h"
#include "platform/ui/medidas.h"
#include "platform/ui/teste/larguras.h"
#include "platform/ui/teste/tela.h"

#include <QAbstractItemModel>
#include <QBrush>
#include <QCheckBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeWidget>
#include <functional>

using namespace ui;
using ui::teste::TesteTela;

// Adds nothing to the shared screen fixture; it only gives the tests below a suite name of their
// own.
class ListasTeste : public TesteTela {};

// An index is the item's current row, while the key stays with the item. The test therefore adds
// P10 before P7 and sorts at the end, when the two indices swap and the keys do not.
TEST_F(ListasTeste, ListaMarcavelComChavesEMarcarTodos)
{
    ListaMarcavel lista;
    lista.definirColunas({"Sel", "Número", "Nome"});
    lista.definirLarguraColuna(0, 450);
    QList<std::pair<int, bool>> marcas;
    QObject::connect(&lista, &ListaMarcavel::itemMarcado,
                     [&](int i, bool m) { marcas.append({i, m}); });
    // The return value is the row the item got. The refused duplicate returns -1 and leaves no row
    // behind, so the count stays at 2.
    EXPECT_EQ(lista.adicionarItem("P10", {"", "000010", "Beta"}), 0);
    EXPECT_EQ(lista.adicionarItem("P7", {"", "000007", "Alfa"}), 1);
    EXPECT_EQ(lista.adicionarItem("P10", {"", "x", "y"}), -1); // keys are unique
    EXPECT_EQ(lista.quantidade(), 2);
    EXPECT_TRUE(marcas.isEmpty()); // items come unticked, silently

    teste::clicarMarca(&lista, 1);
    EXPECT_EQ(lista.chavesMarcadas(), QStringList({"P7"}));
    lista.definirTexto(1, 2, "Alfa Ltda"); // a text change is no tick
    // One entry means the click was told and the text change was not, although both alter the
    // item's data. It is an ASSERT because the next line reads element 0.
    ASSERT_EQ(marcas.size(), 1);
    EXPECT_EQ(marcas[0], std::make_pair(1, true));

    // P7 is already ticked here, so ticking all must add P10 and count P7 once, which gives 2.
    lista.marcarTodos(true);
    EXPECT_EQ(lista.quantidadeMarcados(), 2);
    lista.marcarTodos(false);
    EXPECT_TRUE(lista.chavesMarcadas().isEmpty());
    EXPECT_EQ(lista.indiceDaChave("P7"), 1);

    // "Alfa Ltda" comes before "Beta", so P7 moves from row 1 to row 0 and P10 from row 0 to row
    // 1. Both directions, row to key and key to row, have to show the move.
    lista.ordenarPorColuna(2, Qt::AscendingOrder);
    EXPECT_EQ(lista.chave(0), "P7");
    EXPECT_EQ(lista.indiceDaChave("P10"), 1);
}

// The key index beside the rows follows every way an item enters or leaves the list.
TEST_F(ListasTeste, ListaMarcavelChavesIndexadasAcompanhamAsLinhas)
{
    ListaMarcavel lista;
    lista.definirColunas({"Sel", "Número", "Cidade"});
    lista.definirAlinhamentoColuna(1, Qt::AlignRight);
    constexpr int kItens = 3000;
    for (int i = 0; i < kItens; ++i)
        ASSERT_EQ(lista.adicionarItem(QStringLiteral("P%1").arg(i), {"", QString::number(i), "Goiânia"}), i);
    // Samples the first two rows, the middle and the last one, and asks each pair both ways.
    for (int i : {0, 1, kItens / 2, kItens - 1}) {
        EXPECT_EQ(lista.indiceDaChave(QStringLiteral("P%1").arg(i)), i);
        EXPECT_EQ(lista.chave(i), QStringLiteral("P%1").arg(i)); // the order of the inserts
    }
    // P1500 sits in the middle of the list, so a duplicate is refused wherever its first copy
    // stands, not just beside the end.
    EXPECT_EQ(lista.adicionarItem("P1500", {"", "x", "São Paulo"}), -1);
    EXPECT_EQ(lista.model()->index(kItens - 1, 1).data(Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));

    lista.ordenarPorColuna(1, Qt::DescendingOrder); // by text: "999" first
    EXPECT_EQ(lista.chave(0), "P999");
    EXPECT_EQ(lista.indiceDaChave("P999"), 0);
    // The round trip key to row to key holds whichever row the sort gave P0, so the test need not
    // work that row out.
    EXPECT_EQ(lista.chave(lista.indiceDaChave("P0")), "P0");
    EXPECT_EQ(lista.adicionarItem("P7", {"", "7", "São Paulo"}), -1);
    // The new item gets row 3000, the end of the list: adding after a sort appends and does not
    // look for the sorted place.
    EXPECT_EQ(lista.adicionarItem("P3000", {"", "3000", "São Paulo"}), kItens);

    // Emptying must clear the key index together with the rows. A leftover entry would make the
    // lookup of P1 find a row that is gone, or make the next insert of P1 fail as a duplicate.
    lista.limpar();
    EXPECT_EQ(lista.indiceDaChave("P1"), -1);
    EXPECT_EQ(lista.adicionarItem("P1", {"", "1", "Goiânia"}), 0);
    EXPECT_EQ(lista.indiceDaChave("P1"), 0);
}

// A long ticked list shows its first screenful at once and the rest from the event loop; any
// read through the list finishes the fill, a tick made meanwhile stays, and emptying the list
// drops what is left.
TEST_F(ListasTeste, ListaMarcavelPreencheAosPoucosSemQueALeituraVejaMenosItens)
{
    ListaMarcavel lista;
    lista.definirColunas({"Sel", "Número", "Cidade"});
    constexpr int kTotal = 2000;
    int preenchidos = 0, concluidos = 0;
    // The list calls this with the number of the item to add. The counter tells how far the fill
    // has gone without asking the list, since a question such as quantidade() would itself finish
    // the fill.
    const auto preencher = [&](int n) {
        ++preenchidos;
        lista.adicionarItem(QStringLiteral("P%1").arg(n), {"", QString::number(n), QStringLiteral("Goiânia")});
    };
    lista.preencherAosPoucos(kTotal, preencher, [&] { ++concluidos; });
    // No events have run yet, so these rows were added inside preencherAosPoucos itself.
    EXPECT_EQ(preenchidos, PreenchimentoAosPoucos::kLinhasPrimeiraTela);
    EXPECT_TRUE(lista.preenchendo());
    // The user ticks a row already shown (the view's check box asks the model so).
    lista.model()->setData(lista.model()->index(3, 0), Qt::Checked, Qt::CheckStateRole);
    // Runs the event loop until at least one more block arrives. The limit of 100 rounds keeps a
    // fill that never advances from hanging the test.
    for (int i = 0; i < 100 && preenchidos == PreenchimentoAosPoucos::kLinhasPrimeiraTela; ++i)
        QCoreApplication::processEvents();
    // One round of events may deliver more than one block, so the check asks for whole blocks
    // beyond the first screenful and not for an exact number.
    EXPECT_EQ((preenchidos - PreenchimentoAosPoucos::kLinhasPrimeiraTela) % PreenchimentoAosPoucos::kLinhasPorBloco, 0);
    EXPECT_LT(preenchidos, kTotal);
    EXPECT_EQ(concluidos, 0);

    EXPECT_EQ(lista.quantidade(), kTotal); // finishes the fill
    EXPECT_FALSE(lista.preenchendo());
    EXPECT_EQ(concluidos, 1);
    // Row 3 was ticked while most of the fill was still to come; the blocks added after it must
    // not reset the tick.
    EXPECT_EQ(lista.chavesMarcadas(), QStringList{"P3"});
    // Any block still queued would run here and push the counter past kTotal.
    QCoreApplication::processEvents();
    EXPECT_EQ(preenchidos, kTotal); // each item once

    // Each entry is one way of reading the list that has to see the full set: lookup by key, text
    // of a row, and sorting. Every one gets a fresh fill that has only its first screenful.
    for (const auto& ler : std::initializer_list<std::function<void()>>{
             [&] { EXPECT_EQ(lista.indiceDaChave(QStringLiteral("P1999")), kTotal - 1); },
             [&] { EXPECT_EQ(lista.texto(kTotal - 1, 1), QStringLiteral("1999")); },
             [&] { lista.ordenarPorColuna(1, Qt::AscendingOrder); }}) {
        lista.limpar();
        preenchidos = 0;
        // This fill has no completion callback, so concluidos stays at 1 for the last check of the
        // test.
        lista.preencherAosPoucos(kTotal, preencher);
        // No events run between the start of the fill and the count, so only this call can have
        // added the remaining rows.
        ler();
        EXPECT_EQ(preenchidos, kTotal);
        EXPECT_EQ(lista.model()->rowCount(), kTotal);
    }

    lista.limpar();
    preenchidos = 0;
    lista.preencherAosPoucos(kTotal, preencher, [&] { ++concluidos; });
    // Clearing in mid-fill abandons it: the events processed next must bring neither new rows into
    // the emptied list nor a call to the completion callback.
    lista.limpar();
    EXPECT_FALSE(lista.preenchendo());
    QCoreApplication::processEvents();
    EXPECT_EQ(preenchidos, PreenchimentoAosPoucos::kLinhasPrimeiraTela);
    EXPECT_EQ(lista.model()->rowCount(), 0);
    EXPECT_EQ(concluidos, 1); // only the first fill's
}

// A fill's run of items goes into the list at once: the items, their texts, colours, ticks and
// alignments come out as items added one by one make them, the row code reads its own item back
// meanwhile, and a tick it makes is told.
TEST_F(ListasTeste, ListaMarcavelPreenchimentoAosPoucosDaOsItensDoPreenchimentoItemAItem)
{
    constexpr int kTotal = 1300;
    // Holds a list with a log of what its row code read back and a log of the ticks told. The test
    // makes two, fills one item by item and the other in portions, and expects equal logs and
    // equal cells.
    struct Lista {
        ListaMarcavel lista;
        QStringList lidos;
        QList<std::pair<int, bool>> marcas;
        Lista()
        {
            lista.definirColunas({"Sel", "Número", "Cidade"});
            lista.definirAlinhamentoColuna(1, Qt::AlignRight);
            QObject::connect(&lista, &ListaMarcavel::itemMarcado,
                             [this](int i, bool m) { marcas << std::pair{i, m}; });
        }
        // The row code under comparison, run with the same n for both lists. The cycles of 4, 3
        // and 5 mix the cases: item 15 starts as "Goiânia", turns red and then becomes "Brasília",
        // so a later text change has to keep the colour.
        void preencher(int n)
        {
            const QString chave = QStringLiteral("P%1").arg(n);
            const int i = lista.adicionarItem(chave, {"", QString::number(n), n % 4 ? "Goiânia" : "São Paulo"});
            if (n % 3 == 0)
                lista.definirCorTexto(i, 2, Qt::red);
            if (n % 5 == 0)
                lista.definirTexto(i, 2, QStringLiteral("Brasília"));
            // A single tick made from inside the row code, so the tick logs have one entry to
            // compare.
            if (n == 250)
                lista.definirMarcado(i, true);
            // Logs the row, the row found by key, the count, the key, the text and the result of
            // adding the same key again. Item 5 gives "5 5 6 P5 Brasília -1". The count must cover
            // only the items added so far, so quantidade() called from the row code must not
            // finish the fill.
            lidos << QStringLiteral("%1 %2 %3 %4 %5 %6")
                         .arg(i)
                         .arg(lista.indiceDaChave(chave))
                         .arg(lista.quantidade())
                         .arg(lista.chave(i), lista.texto(i, 2))
                         .arg(lista.adicionarItem(chave, {}));
        }
    };
    Lista itemAItem;
    for (int n = 0; n < kTotal; ++n)
        itemAItem.preencher(n);

    Lista aosPoucos;
    // Each entry is the size of one insertion signal, last row minus first plus one. Rows 0 to 9
    // announced together give a single 10, where ten separate inserts would give ten entries of 1.
    QList<int> insercoes;
    QObject::connect(aosPoucos.lista.model(), &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex&, int de, int ate) { insercoes << ate - de + 1; });
    aosPoucos.lista.preencherAosPoucos(kTotal, [&](int n) { aosPoucos.preencher(n); });
    EXPECT_EQ(insercoes, QList<int>{PreenchimentoAosPoucos::kLinhasPrimeiraTela}); // one insertion
    // Asking preenchendo() does not finish the fill, so here the rows really come from the event
    // loop. The round limit turns a stalled fill into a failed assertion.
    for (int i = 0; i < 100 && aosPoucos.lista.preenchendo(); ++i)
        QCoreApplication::processEvents();
    ASSERT_FALSE(aosPoucos.lista.preenchendo());

    EXPECT_EQ(aosPoucos.lidos, itemAItem.lidos);
    EXPECT_EQ(aosPoucos.marcas, itemAItem.marcas);
    EXPECT_EQ(aosPoucos.lista.chavesMarcadas(), QStringList{"P250"});
    // What the view is given, cell by cell.
    const QAbstractItemModel* a = aosPoucos.lista.model();
    const QAbstractItemModel* b = itemAItem.lista.model();
    // Both counts are asserted first, so the cell loop never compares rows that one list lacks.
    ASSERT_EQ(a->rowCount(), kTotal);
    ASSERT_EQ(b->rowCount(), kTotal);
    for (int i = 0; i < kTotal; ++i)
        for (int c = 0; c < 3; ++c) {
            SCOPED_TRACE(testing::Message() << "item " << i << " coluna " << c);
            for (int papel : {Qt::DisplayRole, Qt::ForegroundRole, Qt::TextAlignmentRole, Qt::CheckStateRole})
                EXPECT_EQ(a->index(i, c).data(papel), b->index(i, c).data(papel)) << papel;
        }
    // Fixed values for one red text and one tick: the comparison above would also pass if both
    // lists had lost them.
    EXPECT_EQ(a->index(3, 2).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    EXPECT_EQ(a->index(250, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
}

// A user's tick, a click on the box or the space bar on the current row, goes through the view
// to the list's signal and its ticked keys; a click beside the box is no tick.
TEST_F(ListasTeste, ListaMarcavelMarcaDoUsuarioPelaVista)
{
    ListaMarcavel lista;
    lista.definirColunas({"Sel", "Nome", "Cidade"});
    lista.adicionarItem("P11", {"", "Ana", "Goiânia"});
    lista.adicionarItem("P7", {"", "Bruno", "São Paulo"});
    lista.adicionarItem("P3", {"", "Célia", "Brasília"});
    QList<std::pair<int, bool>> marcas;
    QList<int> cliques;
    QObject::connect(&lista, &ListaMarcavel::itemMarcado, [&](int i, bool m) { marcas.append({i, m}); });
    QObject::connect(&lista, &ListaMarcavel::itemClicado, [&](int i) { cliques << i; });
    lista.resize(400, 200);
    teste::mostrar(&lista);
    // Finds the middle of a row's check box by asking the style, as its place depends on the style
    // in use. The option carries the cell's rectangle and the flag saying that the item has an
    // indicator. The point is in viewport coordinates, so the clicks go to the viewport.
    const auto caixa = [&](int linha) {
        QStyleOptionViewItem opcao;
        opcao.initFrom(&lista);
        opcao.rect = lista.visualRect(lista.model()->index(linha, 0));
        opcao.features = QStyleOptionViewItem::HasCheckIndicator;
        return lista.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opcao, &lista).center();
    };

    QTest::mouseClick(lista.viewport(), Qt::LeftButton, Qt::NoModifier, caixa(1));
    EXPECT_EQ(marcas, (QList<std::pair<int, bool>>{{1, true}}));
    EXPECT_EQ(lista.chavesMarcadas(), QStringList{"P7"});

    // The space bar acts on the current row, so row 2 is made current before the key is sent.
    lista.definirAtual(2);
    QTest::keyClick(&lista, Qt::Key_Space);
    EXPECT_EQ(lista.chavesMarcadas(), QStringList({"P7", "P3"}));
    // A second click on the same box unticks it and is told with false; the log then holds the
    // three changes in the order they were made.
    QTest::mouseClick(lista.viewport(), Qt::LeftButton, Qt::NoModifier, caixa(1));
    EXPECT_EQ(marcas, (QList<std::pair<int, bool>>{{1, true}, {2, true}, {1, false}}));
    EXPECT_EQ(lista.chavesMarcadas(), QStringList{"P3"});

    const QPoint cidade = lista.visualRect(lista.model()->index(0, 2)).center();
    // The click lands on the city text of row 0. It adds no fourth tick, yet it still makes the
    // row current and emits itemClicado.
    QTest::mouseClick(lista.viewport(), Qt::LeftButton, Qt::NoModifier, cidade);
    EXPECT_EQ(marcas.size(), 3);
    EXPECT_EQ(lista.indiceAtual(), 0);
    EXPECT_EQ(cliques.last(), 0);
}

// A header click sorts as Qt's own item tree did, by the column's text in the locale's order
// with equal texts kept in place; a second click reverses. Keys, ticks and the current row
// follow their rows.
TEST_F(ListasTeste, ListaMarcavelOrdenaPeloCabecalhoEAchaAsChaves)
{
    // The names mix accents, upper and lower case and exact repeats, so the order depends on the
    // locale's comparison and on how ties are kept.
    const QStringList nomes = {"Édson", "ana", "Zélia", "Ana", "Álvaro", "", "zé", "Ana", "Bruno", "álvaro"};
    ListaMarcavel lista;
    // The reference: Qt's own tree gets the same texts and is sorted alongside, so the expected
    // order is never written out by hand.
    QTreeWidget arvore;
    lista.definirColunas({"Sel", "Nome"});
    arvore.setColumnCount(2);
    // Enough rows for the sort to stop being stable by chance; the last has no name at all.
    const int nomeados = 4 * int(nomes.size());
    // The bound is inclusive. Items 0 to 39 take the ten names in turn, four rounds of them, and
    // item 40 gets only its key in column 0.
    for (int i = 0; i <= nomeados; ++i) {
        const QString chave = QStringLiteral("P%1").arg(i);
        // The key is also the text of column 0, which lets the tree's order be read back as a list
        // of keys.
        const QStringList textos = i < nomeados ? QStringList{chave, nomes[i % nomes.size()]} : QStringList{chave};
        lista.adicionarItem(chave, textos);
        arvore.addTopLevelItem(new QTreeWidgetItem(textos));
    }
    lista.definirMarcado(4, true);
    lista.definirAtual(7);
    lista.resize(400, 300);
    teste::mostrar(&lista);
    // Clicks the middle of the second header section, away from the edges where a press would
    // start resizing the column.
    const auto clicarCabecalho = [&] {
        QHeaderView* c = lista.header();
        const QPoint meio(c->sectionViewportPosition(1) + c->sectionSize(1) / 2, c->height() / 2);
        QTest::mouseClick(c->viewport(), Qt::LeftButton, Qt::NoModifier, meio);
    };

    // The order of the directions matters: the first click sorts ascending and the second
    // reverses. The tree goes through the same two sorts, so both widgets start the second one
    // from the same arrangement.
    for (Qt::SortOrder ordem : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        SCOPED_TRACE(ordem);
        clicarCabecalho();
        arvore.sortItems(1, ordem);
        QStringList esperadas, chaves;
        for (int i = 0; i < arvore.topLevelItemCount(); ++i)
            esperadas << arvore.topLevelItem(i)->text(0);
        for (int i = 0; i < lista.quantidade(); ++i) {
            chaves << lista.chave(i);
            EXPECT_EQ(lista.indiceDaChave(lista.chave(i)), i);
            EXPECT_EQ(lista.texto(i, 0), lista.chave(i));
        }
        EXPECT_EQ(chaves.join(u' ').toStdString(), esperadas.join(u' ').toStdString());
        EXPECT_EQ(lista.header()->sortIndicatorOrder(), ordem);
        // P4 was ticked and P7 made current before sorting; both are looked up by key because
        // their rows have changed.
        EXPECT_TRUE(lista.marcado(lista.indiceDaChave("P4")));
        EXPECT_EQ(lista.indiceAtual(), lista.indiceDaChave("P7"));
    }
    EXPECT_EQ(lista.chavesMarcadas(), QStringList{"P4"});

    // With header sorting off, a click must leave the rows alone. Rows are in descending order
    // now, so a sort that still ran would bring another item to row 0.
    lista.definirOrdenarPeloCabecalho(false);
    const QString primeira = lista.chave(0);
    clicarCabecalho();
    EXPECT_EQ(lista.chave(0), primeira);
}

// Keys are unique in the whole tree and not just among siblings: T007 is refused under MP0001
// because it already exists under CAD0001.
TEST_F(ListasTeste, ArvoreComChavesECaminho)
{
    Arvore a;
    EXPECT_TRUE(a.adicionarNo("", "MP0001", "Menu Principal"));
    EXPECT_TRUE(a.adicionarNo("MP0001", "CAD0001", "Cadastros"));
    EXPECT_TRUE(a.adicionarNo("CAD0001", "T007", "Grupos"));
    EXPECT_FALSE(a.adicionarNo("MP0001", "T007", "Outro")); // key taken
    EXPECT_FALSE(a.adicionarNo("XXX", "T008", "Marcas"));   // unknown parent
    a.definirNegrito("MP0001", true);
    EXPECT_TRUE(a.negrito("MP0001"));
    EXPECT_EQ(a.quantidadeFilhos("CAD0001"), 1);
    EXPECT_EQ(a.quantidadeFilhos("T007"), 0);
    EXPECT_EQ(a.chavePai("T007"), "CAD0001");
    // The path runs from the top node down to the one asked for and joins the titles, not the
    // keys, with the given separator.
    EXPECT_EQ(a.caminho("T007", " --> "), "Menu Principal --> Cadastros --> Grupos");
    a.resize(300, 300);
    teste::mostrar(&a);
    // T007 lies two levels down, so both ancestors are opened and the events are run before it is
    // selected.
    a.definirExpandido("MP0001", true);
    a.definirExpandido("CAD0001", true);
    teste::processarEventos();
    a.selecionar("T007");
    EXPECT_EQ(a.chaveSelecionada(), "T007");
}

TEST_F(ListasTeste, AbasGuardamSeusNumeros)
{
    Abas abas;
    for (const char* t : {"Dados Gerais", "Itens", "Serviços", "Pagamentos"})
        abas.addTab(new QWidget, QString::fromUtf8(t));
    QList<int> anteriores;
    // The signal carries the number of the tab being left, not of the one entered.
    QObject::connect(&abas, &Abas::clique, [&](int a) { anteriores << a; });
    abas.definirAbaVisivel(2, false);
    abas.definirAbaHabilitada(3, false);
    EXPECT_FALSE(abas.abaVisivel(2));
    EXPECT_FALSE(abas.abaHabilitada(3));
    abas.definirAbaAtual(1);
    EXPECT_EQ(abas.abaAtual(), 1);
    EXPECT_EQ(abas.tituloAba(3), "Pagamentos"); // numbers unchanged by hiding
    // A single entry, 0, for the move from tab 0 to tab 1: hiding tab 2 and disabling tab 3 were
    // not told as clicks.
    EXPECT_EQ(anteriores, QList<int>({0}));
}

// The index belongs to the caller and may have gaps: 2 is skipped here, and Oracle still answers
// to 3.
TEST_F(ListasTeste, GruposPorIndice)
{
    QWidget w;
    GrupoOpcoes opcoes;
    opcoes.adicionar(0, new QRadioButton("Access", &w));
    opcoes.adicionar(1, new QRadioButton("SQL Server", &w));
    opcoes.adicionar(3, new QRadioButton("Oracle", &w));
    QList<int> cliques;
    QObject::connect(&opcoes, &GrupoOpcoes::clique, [&](int i) { cliques << i; });
    EXPECT_EQ(opcoes.indiceMarcado(), -1);
    // Choosing an option from code emits clique as a user's choice would, which the log of 3 and 0
    // confirms.
    opcoes.marcar(3);
    opcoes.marcar(0);
    EXPECT_EQ(opcoes.indiceMarcado(), 0);
    EXPECT_FALSE(opcoes.marcado(3));
    EXPECT_EQ(cliques, QList<int>({3, 0}));
    // Clears the choice without a signal. Radio buttons have no such state through clicks, so the
    // calls after it check that the options are exclusive again.
    opcoes.desmarcar();
    EXPECT_EQ(opcoes.indiceMarcado(), -1);
    EXPECT_EQ(cliques, QList<int>({3, 0}));
    opcoes.marcar(1);
    EXPECT_EQ(opcoes.indiceMarcado(), 1); // still one choice at a time
    opcoes.marcar(3);
    EXPECT_FALSE(opcoes.marcado(1));

    GrupoMarcacao caixas;
    caixas.adicionar(2, new QCheckBox(&w));
    caixas.adicionar(5, new QCheckBox(&w));
    caixas.definirMarcado(5, true);
    // The result holds the index given at adicionar, 5, and not the box's position in the group.
    EXPECT_EQ(caixas.marcados(), QList<int>({5}));
}

TEST_F(ListasTeste, TagECoresDeControles)
{
    QLabel rotulo;
    QLineEdit campo;
    // A number is stored as a tag and reads back as text.
    definirTag(&campo, 42L);
    EXPECT_EQ(tag(&campo), "42");
    EXPECT_EQ(tag(&rotulo), "");
    const QColor vermelho = corDeValor(500);
    // The low byte is red, the next one green and the third blue: 500 is 1 * 256 + 244, hence red
    // 244, green 1, blue 0. valorDeCor goes back the same way.
    EXPECT_EQ(vermelho, QColor(244, 1, 0));
    EXPECT_EQ(valorDeCor(vermelho), 500);
    definirCorTexto(&rotulo, vermelho);
    EXPECT_EQ(corTexto(&rotulo), vermelho);
    definirCorFundo(&campo, Qt::gray);
    EXPECT_EQ(corFundo(&campo), QColor(Qt::gray));
    // A second background replaces the first, so the gray must be gone when the colour is read
    // back.
    definirCorFundo(&campo, corFundoCampo());
    EXPECT_EQ(corFundo(&campo), corFundoCampo());
}

// Widths taken from the texts follow the font; a designed width that is larger stays, and the
// stretched column fills the view without going below what it was given.
TEST_F(ListasTeste, ColunasNaLarguraDosTextosPelaFonte)
{
    const QStringList titulos = {"Nº", "Pessoa/Sacador", "Valor em Aberto"};
    const QStringList linha = {"000123", "Atacadão de Materiais Elétricos Goiânia", "987.654.321,09"};
    // Two font sizes, so a width that ignored the font would cut the texts at 20 points.
    for (int pontos : {8, 20}) {
        SCOPED_TRACE(pontos);
        ListaMarcavel lista;
        Grade grade;
        QFont fonte = lista.font();
        fonte.setPointSize(pontos);
        grade.definirColunas(3);
        for (int c = 0; c < 3; ++c) grade.definirTextoMatriz(0, c, titulos[c]);
        lista.definirColunas(titulos);
        // List and grid go through the same checks by their common Qt base class; the font is set
        // before any width is measured, since the measure depends on it.
        for (QAbstractItemView* vista : std::initializer_list<QAbstractItemView*>{&lista, &grade}) {
            vista->setFont(fonte);
            const bool ehLista = vista == &lista;
            // Setting a width in twips is not part of the Qt base class, so the call is sent to
            // the concrete widget.
            const auto largura = [&](int c, int twips) {
                ehLista ? lista.definirLarguraColuna(c, twips) : grade.definirLarguraColuna(c, twips);
            };
            // A twip is a twentieth of a point, so 100 twips are 5 points. That is narrower than
            // these texts, and the text decides the width.
            for (int c = 0; c < 3; ++c) largura(c, twipsParaColuna(vista, c, {linha[c]}, 100));
            teste::esperarColunasInteiras(vista, linha);
            // 20000 twips are wider than any of these texts.
            EXPECT_EQ(twipsParaColuna(vista, 2, {linha[2]}, 20000), 20000);

            const int nome = twipsParaColuna(vista, 1, {linha[1]});
            esticarColuna(vista, 1, nome);
            // At its minimum width the view has room for the columns as given, so the 300 extra
            // pixels must all go to the stretched column. The check below allows two pixels of
            // slack.
            vista->resize(vista->minimumWidth() + 300, 200);
            vista->show();
            teste::processarEventos();
            const int coluna = ehLista ? lista.columnWidth(1) : grade.columnWidth(1);
            EXPECT_GE(coluna, twipsParaPixelsX(nome, vista) + 300 - 2);
            // Shrinking back takes the extra away again, and the stretched column must stop at the
            // width its text needs.
            vista->resize(vista->minimumWidth(), 200);
            teste::processarEventos();
            teste::esperarColunasInteiras(vista, linha);
        }
    }
}

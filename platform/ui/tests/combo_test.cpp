#include "platform/ui/combo.h"
#include "platform/ui/teclado.h"
#include "platform/ui/teste/tela.h"

#include <QDialog>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace ui;
using ui::teste::TesteTela;

namespace {

// A screen with one typed-prefix combo refilled on drop-down, and the click
// handler the system's screens write: nothing while browsing with the arrows.
struct TelaCombo {
    QDialog janela;
    Combo* combo = new Combo(&janela);
    QLineEdit* outro = new QLineEdit(&janela);
    QStringList nomes{"Ana", "Beto", "Bruna", "Carla"};
    int recargas = 0;
    int cliques = 0;
    QList<long> escolhidos;

    // porPrefixo: the list holds the names that start with the typed text;
    // otherwise a whole list filled once.
    explicit TelaCombo(bool porPrefixo = true)
    {
        auto* l = new QVBoxLayout(&janela);
        l->addWidget(combo);
        l->addWidget(outro);
        if (!porPrefixo)
            for (int i = 0; i < nomes.size(); ++i)
                combo->adicionarItem(nomes[i], 100 + i);
        QObject::connect(combo, &Combo::abrindoLista, [this, porPrefixo] {
            ++recargas;
            if (!porPrefixo)
                return;
            combo->limpar();
            const QString prefixo = combo->texto().trimmed();
            for (int i = 0; i < nomes.size(); ++i)
                if (nomes[i].startsWith(prefixo, Qt::CaseInsensitive))
                    combo->adicionarItem(nomes[i], 100 + i);
        });
        QObject::connect(combo, &Combo::clique, [this] {
            ++cliques;
            if (Combo::navegandoComSetas() || combo->indice() < 0)
                return;
            escolhidos << combo->dadoSelecionado();
        });
    }
};

} // namespace

class ComboTeste : public TesteTela {
protected:
    void SetUp() override
    {
        TesteTela::SetUp();
        Combo::definirUltimaTecla(0);
    }
};

TEST_F(ComboTeste, ItensComDadoSemEscolhaAoAdicionar)
{
    for (bool editavel : {true, false}) {
        SCOPED_TRACE(editavel);
        Combo c(nullptr, editavel);
        int cliques = 0;
        QObject::connect(&c, &Combo::clique, [&] { ++cliques; });
        EXPECT_EQ(c.adicionarItem("Um", 11), 0);
        EXPECT_EQ(c.adicionarItem("Dois", 22), 1);
        EXPECT_EQ(c.indice(), -1);
        EXPECT_EQ(c.dadoSelecionado(), 0);
        EXPECT_EQ(cliques, 0);
        c.definirIndice(1); // the program chooses: a click as well
        EXPECT_EQ(c.dadoSelecionado(), 22);
        EXPECT_EQ(c.texto(), "Dois");
        EXPECT_EQ(cliques, 1);
        c.definirTag(22L);
        EXPECT_EQ(c.tag(), "22");
        c.limpar();
        EXPECT_EQ(c.quantidade(), 0);
        EXPECT_EQ(c.indice(), -1);
        EXPECT_EQ(cliques, 1);
    }
}

TEST_F(ComboTeste, ListaRefeitaAoAbrirComOTextoDigitado)
{
    TelaCombo t;
    teste::mostrar(&t.janela);
    teste::digitar(t.combo, "b");
    ASSERT_TRUE(teste::escolherTexto(t.combo, "Bruna"));
    EXPECT_GE(t.recargas, 1);
    EXPECT_EQ(t.combo->quantidade(), 2); // Beto and Bruna only
    EXPECT_EQ(t.combo->texto(), "Bruna");
    EXPECT_EQ(t.escolhidos, QList<long>({102}));

    // Typing after a choice leaves no item chosen.
    teste::digitar(t.combo, "x");
    EXPECT_EQ(t.combo->indice(), -1);
    EXPECT_EQ(t.combo->texto(), "Brunax");
    EXPECT_EQ(t.escolhidos.size(), 1);
}

TEST_F(ComboTeste, SetasSoNavegamEAberturaLimpaAUltimaTecla)
{
    TelaCombo t(false);
    std::vector<int> espelho;
    Combo::definirEspelhoUltimaTecla([&](int k) { espelho.push_back(k); });
    teste::mostrar(&t.janela);
    teste::escolher(t.combo, 0); // Ana, through the list
    ASSERT_EQ(t.escolhidos, QList<long>({100}));
    EXPECT_EQ(Combo::ultimaTecla(), 0);

    teste::teclar(t.combo, Qt::Key_Down);
    EXPECT_EQ(Combo::ultimaTecla(), tecla::Baixo);
    EXPECT_EQ(t.combo->indice(), 1);
    teste::teclar(t.combo, Qt::Key_Down);
    teste::teclar(t.combo, Qt::Key_Up);
    EXPECT_EQ(Combo::ultimaTecla(), tecla::Cima);
    EXPECT_EQ(t.combo->indice(), 1);
    EXPECT_GE(t.cliques, 4);
    EXPECT_EQ(t.escolhidos, QList<long>({100})); // browsing chose nothing

    // Opening the list clears the last key, so the next pick is a choice.
    teste::escolher(t.combo, 3);
    EXPECT_EQ(t.escolhidos, QList<long>({100, 103}));
    ASSERT_FALSE(espelho.empty());
    EXPECT_EQ(espelho.back(), 0);
    EXPECT_NE(std::find(espelho.begin(), espelho.end(), tecla::Baixo), espelho.end());
    Combo::definirEspelhoUltimaTecla({});
}

TEST_F(ComboTeste, EnterNaoEscolhePeloTextoMasPodeClicar)
{
    TelaCombo t(false); // "Carla" is an item of the list
    teste::mostrar(&t.janela);
    teste::digitar(t.combo, "Carla");
    teste::teclar(t.combo, Qt::Key_Return);
    teste::focar(t.outro); // leaving the text is no choice either
    EXPECT_EQ(t.cliques, 0);
    EXPECT_EQ(t.combo->indice(), -1);
    EXPECT_EQ(t.combo->quantidade(), 4); // and Enter added no item

    t.combo->definirEnterClica(true);
    teste::teclar(t.combo, Qt::Key_Return);
    EXPECT_EQ(t.cliques, 1);
    EXPECT_EQ(Combo::ultimaTecla(), tecla::Enter);
}

TEST_F(ComboTeste, EscolherDeNovoOMesmoItemTambemClica)
{
    TelaCombo t(false);
    teste::mostrar(&t.janela);
    teste::escolher(t.combo, 2);
    teste::escolher(t.combo, 2);
    EXPECT_EQ(t.escolhidos, QList<long>({102, 102}));
}

// Progress shown a few times a second: on a clock the test moves, the repaints follow the time
// that passed, not the number of items.
#include "platform/ui/progresso.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

struct RelogioDoTeste {
    RelogioDoTeste()
    {
        ui::definirRelogioProgresso([this] { return agora; });
    }
    ~RelogioDoTeste() { ui::definirRelogioProgresso({}); }
    qint64 agora = 1000;
};

TEST(ProgressoLimitado, MostraPeloTempoPassadoNaoPorItem)
{
    const struct {
        const char* caso;
        qint64 passoMs; // time each item takes
        int itens;
        int mostrados;
    } casos[] = {
        {"itens rápidos: o primeiro e um a cada intervalo", 1, 50000, 1 + 50000 / 200 - 1},
        {"relógio parado: só o primeiro", 0, 50000, 1},
        {"itens lentos: cada um", 250, 40, 40},
        {"um quarto do intervalo: um a cada quatro", 50, 400, 100},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        RelogioDoTeste relogio;
        ui::ProgressoLimitado progresso;
        int mostrou = 0;
        for (int i = 0; i < c.itens; ++i) {
            progresso.avancar([&] { ++mostrou; });
            relogio.agora += c.passoMs;
        }
        EXPECT_EQ(mostrou, c.mostrados);
        EXPECT_EQ(progresso.vezesMostrado(), c.mostrados);
    }
}

TEST(ProgressoLimitado, CadaExecucaoComecaMostrando)
{
    RelogioDoTeste relogio;
    ui::ProgressoLimitado primeira;
    EXPECT_TRUE(primeira.hora());
    EXPECT_FALSE(primeira.hora());
    ui::ProgressoLimitado segunda; // a new run at the same instant shows its first step
    EXPECT_TRUE(segunda.hora());
    relogio.agora += ui::ProgressoLimitado::kIntervaloMs;
    EXPECT_TRUE(primeira.hora());
}

TEST(ProgressoLimitado, InicioDeEtapaSempreMostradoERecomecaOIntervalo)
{
    RelogioDoTeste relogio;
    ui::ProgressoLimitado progresso;
    int mostrou = 0;
    const auto mostrar = [&] { ++mostrou; };
    EXPECT_TRUE(progresso.avancar(mostrar));
    relogio.agora += 10;
    EXPECT_TRUE(progresso.avancar(mostrar, true));
    relogio.agora += ui::ProgressoLimitado::kIntervaloMs - 1;
    EXPECT_FALSE(progresso.avancar(mostrar));
    relogio.agora += 1;
    EXPECT_TRUE(progresso.avancar(mostrar));
    EXPECT_EQ(mostrou, 3);
}

TEST(ProgressoLimitado, PassoMostraOInicioCadaEtapaEOFim)
{
    RelogioDoTeste relogio; // standing still
    ui::ProgressoLimitado progresso;
    QList<int> mostrados;
    for (const int total : {1000, 1000, 300}) // a stage counted again, then another of 300
        for (int feito = 1; feito <= total; ++feito)
            if (progresso.passo(feito, total)) mostrados << feito;
    EXPECT_EQ(mostrados, QList<int>({1, 1000, 1, 1000, 1, 300}));
}

// A stand-in for a progress bar: what a window's bar would have painted.
struct BarraDoTeste {
    int maximo = 0;
    int valor = 0;
    int pinturas = 0;
    int maximum() const { return maximo; }
    void setValue(int v)
    {
        valor = v;
        ++pinturas;
    }
};

TEST(ProgressoLimitado, BarraMovidaPeloTempoEAoFimSempre)
{
    RelogioDoTeste relogio; // standing still
    ui::ProgressoLimitado progresso;
    BarraDoTeste barra{10000 + 1};
    for (int i = 1; i <= 10000 + 1; ++i) progresso.moverBarra(&barra, i);
    EXPECT_EQ(barra.pinturas, 2); // the first step and the end
    EXPECT_EQ(barra.valor, barra.maximo);
}

} // namespace

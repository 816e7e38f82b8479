// Progress shown a few times a second: on a clock the test moves, the repaints follow the time
// that passed, not the number of items.
#include "platform/ui/progresso.h"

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

} // namespace

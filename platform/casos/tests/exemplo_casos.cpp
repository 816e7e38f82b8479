// A program whose cases pass, fail, crash, skip, overrun and share a global: what the runner
// of casos_em_processos_test faces.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

int gAlterada = 0;

TEST(Exemplo, Passa)
{
    std::puts("saída do caso que passa");
    EXPECT_EQ(1 + 1, 2);
}

TEST(Exemplo, Falha)
{
    std::puts("saída do caso que falha");
    FAIL() << "falha esperada";
}

TEST(Exemplo, Aborta) { std::abort(); }

TEST(Exemplo, AlteraGlobal)
{
    gAlterada = 1;
    EXPECT_EQ(gAlterada, 1);
}

TEST(Exemplo, GlobalIntacta) { EXPECT_EQ(gAlterada, 0); }

TEST(Exemplo, Pula) { GTEST_SKIP() << "ferramenta ausente"; }

// Far past the limit its runner gives, which in turn is far above what the other cases need
// on a loaded machine under the sanitizers.
TEST(Exemplo, Demora) { std::this_thread::sleep_for(std::chrono::hours(1)); }

} // namespace

// Each case of a program in a process of its own: results, crashes, limits, isolation.
#include "platform/casos/casos_em_processos.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

struct Execucao {
    int codigo = -1;
    std::string saida;
};

Execucao executarExemplo(const std::string& argumentos)
{
    Execucao e;
    const std::string comando = std::string(TV_CASOS_EXEMPLO) + ' ' + argumentos + " 2>&1";
    std::FILE* p = popen(comando.c_str(), "r");
    if (!p) return e;
    char bloco[4096];
    std::size_t lidos;
    while ((lidos = std::fread(bloco, 1, sizeof bloco, p)) > 0) e.saida.append(bloco, lidos);
    const int estado = pclose(p);
    e.codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    return e;
}

TEST(CasosEmProcessos, CadaCasoNumProcessoComSeuResultado)
{
    // The limit catches a hang: 20 s is far above what a passing case takes under load.
    const Execucao e = executarExemplo(std::string(casos::kOpcaoEmProcessos) + ' ' + casos::kOpcaoLimite + "20");
    EXPECT_EQ(e.codigo, 1) << e.saida;
    for (const char* linha : {"[ OK ] Exemplo.Passa", "[FALHOU] Exemplo.Falha: saiu com o código 1",
                              "[FALHOU] Exemplo.Aborta: terminou pelo sinal 6", "[ OK ] Exemplo.AlteraGlobal",
                              "[ OK ] Exemplo.GlobalIntacta", "[FALHOU] Exemplo.Demora: passou do limite de 20 s",
                              "[PULADO] Exemplo.Pula: ferramenta ausente",
                              "7 casos, cada um num processo próprio: 3 falharam, 1 pulado(s).",
                              "  pulado: Exemplo.Pula"})
        EXPECT_NE(e.saida.find(linha), std::string::npos) << linha << "\n" << e.saida;
    // Only a failed case's own output is shown.
    EXPECT_NE(e.saida.find("saída do caso que falha"), std::string::npos) << e.saida;
    EXPECT_NE(e.saida.find("falha esperada"), std::string::npos) << e.saida;
    EXPECT_EQ(e.saida.find("saída do caso que passa"), std::string::npos) << e.saida;
    // A skip is never reported as a pass.
    EXPECT_EQ(e.saida.find("[ OK ] Exemplo.Pula"), std::string::npos) << e.saida;
}

TEST(CasosEmProcessos, SemAOpcaoOGoogleTestRodaComoSempre)
{
    Execucao e = executarExemplo("--gtest_filter=Exemplo.Passa");
    EXPECT_EQ(e.codigo, 0) << e.saida;
    EXPECT_NE(e.saida.find("saída do caso que passa"), std::string::npos) << e.saida;

    // In one process the second case sees what the first left behind.
    e = executarExemplo("--gtest_filter=Exemplo.AlteraGlobal:Exemplo.GlobalIntacta");
    EXPECT_EQ(e.codigo, 1) << e.saida;
}

} // namespace

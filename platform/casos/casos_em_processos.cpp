#include "platform/casos/casos_em_processos.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace casos {

namespace {

struct Opcoes {
    bool emProcessos = false;
    unsigned limiteSegundos = 600;
};

// Takes this runner's options out of argv, leaving GoogleTest's.
Opcoes retirarOpcoes(int& argc, char** argv)
{
    Opcoes o;
    const std::size_t tamanhoLimite = std::strlen(kOpcaoLimite);
    int restantes = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], kOpcaoEmProcessos) == 0)
            o.emProcessos = true;
        else if (std::strncmp(argv[i], kOpcaoLimite, tamanhoLimite) == 0)
            o.limiteSegundos = static_cast<unsigned>(std::strtoul(argv[i] + tamanhoLimite, nullptr, 10));
        else
            argv[restantes++] = argv[i];
    }
    argc = restantes;
    argv[argc] = nullptr;
    return o;
}

std::vector<std::string> nomesDosCasos()
{
    const bool desativados = GTEST_FLAG_GET(also_run_disabled_tests);
    std::vector<std::string> nomes;
    const testing::UnitTest& programa = *testing::UnitTest::GetInstance();
    for (int i = 0; i < programa.total_test_suite_count(); ++i) {
        const testing::TestSuite& suite = *programa.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j) {
            const std::string nome = std::string(suite.name()) + '.' + suite.GetTestInfo(j)->name();
            if (desativados || nome.find("DISABLED_") == std::string::npos)
                nomes.push_back(nome);
        }
    }
    return nomes;
}

void copiarParaSaida(std::FILE* arquivo)
{
    std::rewind(arquivo);
    char bloco[8192];
    std::size_t lidos;
    while ((lidos = std::fread(bloco, 1, sizeof bloco, arquivo)) > 0)
        std::fwrite(bloco, 1, lidos, stdout);
}

std::string motivoDaFalha(int estado, unsigned limite)
{
    if (WIFEXITED(estado))
        return "saiu com o código " + std::to_string(WEXITSTATUS(estado));
    if (WIFSIGNALED(estado) && WTERMSIG(estado) == SIGALRM)
        return "passou do limite de " + std::to_string(limite) + " s";
    if (WIFSIGNALED(estado))
        return "terminou pelo sinal " + std::to_string(WTERMSIG(estado)) + " (" + strsignal(WTERMSIG(estado)) + ")";
    return "terminou de modo desconhecido";
}

// Runs one case in a forked child; its output is shown only when it fails.
bool executarCaso(const std::string& nome, unsigned limite)
{
    std::FILE* saida = std::tmpfile();
    std::fflush(nullptr);
    const auto inicio = std::chrono::steady_clock::now();
    const pid_t filho = fork();
    if (filho == 0) {
        if (saida) {
            dup2(fileno(saida), STDOUT_FILENO);
            dup2(fileno(saida), STDERR_FILENO);
        }
        if (limite > 0) alarm(limite);
        GTEST_FLAG_SET(filter, nome);
        std::exit(RUN_ALL_TESTS());
    }
    int estado = 0;
    bool passou = false;
    std::string motivo = "fork falhou";
    if (filho > 0) {
        while (waitpid(filho, &estado, 0) < 0 && errno == EINTR) {}
        passou = WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
        motivo = motivoDaFalha(estado, limite);
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - inicio);
    if (passou) {
        std::printf("[ OK ] %s (%lld ms)\n", nome.c_str(), static_cast<long long>(ms.count()));
    } else {
        std::printf("[FALHOU] %s: %s (%lld ms)\n", nome.c_str(), motivo.c_str(), static_cast<long long>(ms.count()));
        if (saida) copiarParaSaida(saida);
    }
    if (saida) std::fclose(saida);
    std::fflush(stdout);
    return passou;
}

} // namespace

int executar(int argc, char** argv)
{
    const Opcoes opcoes = retirarOpcoes(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    if (!opcoes.emProcessos)
        return RUN_ALL_TESTS();

    const std::vector<std::string> nomes = nomesDosCasos();
    std::vector<std::string> falhas;
    for (const std::string& nome : nomes)
        if (!executarCaso(nome, opcoes.limiteSegundos)) falhas.push_back(nome);
    std::printf("%zu casos, cada um num processo próprio: %zu falharam.\n", nomes.size(), falhas.size());
    for (const std::string& nome : falhas) std::printf("  %s\n", nome.c_str());
    return falhas.empty() ? 0 : 1;
}

} // namespace casos

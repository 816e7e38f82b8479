#include "platform/casos/casos_em_processos.h"

#include "platform/casos/comandos_gravados.h"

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
            if (desativados || nome.find("DISABLED_") == std::string::npos) nomes.push_back(nome);
        }
    }
    return nomes;
}

void copiarParaSaida(std::FILE* arquivo)
{
    std::rewind(arquivo);
    char bloco[8192];
    std::size_t lidos;
    while ((lidos = std::fread(bloco, 1, sizeof bloco, arquivo)) > 0) std::fwrite(bloco, 1, lidos, stdout);
}

// A child whose case was skipped (GTEST_SKIP) says so through its exit code, so that a
// skip never reads as a pass.
constexpr int kCodigoPulado = 77;

// The skip's reason as GoogleTest printed it: the line after "Skipped".
std::string motivoDoPulo(std::FILE* arquivo)
{
    std::rewind(arquivo);
    char linha[1024];
    bool proxima = false;
    while (std::fgets(linha, sizeof linha, arquivo)) {
        std::string texto(linha);
        while (!texto.empty() && (texto.back() == '\n' || texto.back() == '\r')) texto.pop_back();
        if (proxima && !texto.empty()) return texto;
        proxima = texto.size() >= 7 && texto.compare(texto.size() - 7, 7, "Skipped") == 0;
    }
    return "sem motivo informado";
}

std::string motivoDaFalha(int estado, unsigned limite)
{
    if (WIFEXITED(estado)) return "saiu com o código " + std::to_string(WEXITSTATUS(estado));
    if (WIFSIGNALED(estado) && WTERMSIG(estado) == SIGALRM)
        return "passou do limite de " + std::to_string(limite) + " s";
    if (WIFSIGNALED(estado))
        return "terminou pelo sinal " + std::to_string(WTERMSIG(estado)) + " (" + strsignal(WTERMSIG(estado)) + ")";
    return "terminou de modo desconhecido";
}

enum class Resultado { passou, pulado, falhou };

// Runs one case in a forked child; its output is shown only when it fails.
Resultado executarCaso(const std::string& nome, unsigned limite)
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
        const int codigo = RUN_ALL_TESTS();
        std::fflush(nullptr);
        std::exit(codigo == 0 && testing::UnitTest::GetInstance()->skipped_test_count() > 0 ? kCodigoPulado : codigo);
    }
    int estado = 0;
    Resultado resultado = Resultado::falhou;
    std::string motivo = "fork falhou";
    if (filho > 0) {
        while (waitpid(filho, &estado, 0) < 0 && errno == EINTR) {}
        if (WIFEXITED(estado) && WEXITSTATUS(estado) == 0) resultado = Resultado::passou;
        if (WIFEXITED(estado) && WEXITSTATUS(estado) == kCodigoPulado) resultado = Resultado::pulado;
        motivo = motivoDaFalha(estado, limite);
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - inicio);
    if (resultado == Resultado::passou) {
        std::printf("[ OK ] %s (%lld ms)\n", nome.c_str(), static_cast<long long>(ms.count()));
    } else if (resultado == Resultado::pulado) {
        const std::string porque = saida ? motivoDoPulo(saida) : std::string("sem motivo informado");
        std::printf("[PULADO] %s: %s (%lld ms)\n", nome.c_str(), porque.c_str(), static_cast<long long>(ms.count()));
    } else {
        std::printf("[FALHOU] %s: %s (%lld ms)\n", nome.c_str(), motivo.c_str(), static_cast<long long>(ms.count()));
        if (saida) copiarParaSaida(saida);
    }
    if (saida) std::fclose(saida);
    std::fflush(stdout);
    return resultado;
}

} // namespace

int executar(int argc, char** argv)
{
    gravarComandosSePedido(argc > 0 ? argv[0] : nullptr);
    const Opcoes opcoes = retirarOpcoes(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    if (!opcoes.emProcessos) return RUN_ALL_TESTS();

    const std::vector<std::string> nomes = nomesDosCasos();
    std::vector<std::string> falhas;
    std::vector<std::string> pulados;
    for (const std::string& nome : nomes) {
        const Resultado r = executarCaso(nome, opcoes.limiteSegundos);
        if (r == Resultado::falhou) falhas.push_back(nome);
        if (r == Resultado::pulado) pulados.push_back(nome);
    }
    std::printf("%zu casos, cada um num processo próprio: %zu falharam, %zu pulado(s).\n", nomes.size(), falhas.size(),
                pulados.size());
    for (const std::string& nome : falhas) std::printf("  %s\n", nome.c_str());
    for (const std::string& nome : pulados) std::printf("  pulado: %s\n", nome.c_str());
    return falhas.empty() ? 0 : 1;
}

} // namespace casos

#include "platform/casos/comandos_gravados.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <string_view>
#include <unordered_set>

namespace casos {

namespace {

struct Gravacao {
    std::mutex trava;
    std::unordered_set<std::string> comandos;
    std::string pasta;
    std::string programa;
};

thread_local int foraDaGravacao = 0;

// Never destroyed: statements still run while static objects are torn down.
Gravacao& gravacao()
{
    static Gravacao* g = new Gravacao;
    return *g;
}

int aoIniciarComando(unsigned, void*, void* instrucao, void* texto)
{
    // A trigger's statements arrive as a comment naming it; the statement that fired it is
    // recorded on its own.
    if (foraDaGravacao > 0 || std::strncmp(static_cast<const char*>(texto), "--", 2) == 0) return 0;
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(instrucao));
    if (!sql) return 0;
    Gravacao& g = gravacao();
    const std::lock_guard<std::mutex> trava(g.trava);
    g.comandos.emplace(sql);
    return 0;
}

int aoAbrirConexao(sqlite3* bd, char**, const sqlite3_api_routines*)
{
    sqlite3_trace_v2(bd, SQLITE_TRACE_STMT, aoIniciarComando, nullptr);
    return SQLITE_OK;
}

void escreverAoSair()
{
    Gravacao& g = gravacao();
    const std::lock_guard<std::mutex> trava(g.trava);
    if (g.comandos.empty()) return;
    std::error_code erro;
    std::filesystem::create_directories(g.pasta, erro);
    const std::string arquivo = g.pasta + "/" + g.programa + "-" + std::to_string(getpid()) + ".sql";
    std::ofstream saida(arquivo, std::ios::binary | std::ios::trunc);
    // NUL between statements: a statement's text may hold any other character.
    for (const std::string& c : g.comandos) saida.write(c.c_str(), std::streamsize(c.size() + 1));
    g.comandos.clear();
}

} // namespace

ForaDaGravacao::ForaDaGravacao() { ++foraDaGravacao; }
ForaDaGravacao::~ForaDaGravacao() { --foraDaGravacao; }

void gravarComandosSePedido(const char* programa)
{
    const char* pasta = std::getenv(kVariavelComandosGravados);
    if (!pasta || !*pasta) return;
    Gravacao& g = gravacao();
    g.pasta = pasta;
    g.programa = std::filesystem::path(programa ? programa : "teste").filename().string();
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(aoAbrirConexao));
    // A forked case inherits the handler and writes its own file as it exits.
    std::atexit(escreverAoSair);
}

std::vector<std::string> lerComandosGravados(const std::string& pasta)
{
    std::set<std::string> todos;
    std::error_code erro;
    for (const auto& entrada : std::filesystem::directory_iterator(pasta, erro)) {
        if (entrada.path().extension() != ".sql") continue;
        std::ifstream arquivo(entrada.path(), std::ios::binary);
        const std::string conteudo{std::istreambuf_iterator<char>(arquivo), std::istreambuf_iterator<char>()};
        for (std::size_t inicio = 0; inicio < conteudo.size();) {
            const std::size_t fim = conteudo.find('\0', inicio);
            const std::size_t ate = fim == std::string::npos ? conteudo.size() : fim;
            if (ate > inicio) todos.emplace(conteudo, inicio, ate - inicio);
            inicio = ate + 1;
        }
    }
    return {todos.begin(), todos.end()};
}

} // namespace casos

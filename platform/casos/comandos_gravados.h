#pragma once
// The statements a test program runs on SQLite, for a check of their query plans over the
// whole suite. With TELVARIN_COMANDOS_GRAVADOS naming a folder, every connection the program
// opens records the distinct statements it runs, and each process that ran any writes them
// to a file of its own there as it ends. Unset, nothing is installed and nothing costs.
#include <string>
#include <vector>

namespace casos {

inline constexpr const char* kVariavelComandosGravados = "TELVARIN_COMANDOS_GRAVADOS";

// Installs the recording when the variable asks for it; `programa` names the files.
void gravarComandosSePedido(const char* programa);

// While one lives on a thread, what that thread runs is not recorded: a test's own statements
// (its data, its read-backs) are no statements of the program.
class ForaDaGravacao {
public:
    ForaDaGravacao();
    ~ForaDaGravacao();
    ForaDaGravacao(const ForaDaGravacao&) = delete;
    ForaDaGravacao& operator=(const ForaDaGravacao&) = delete;
};

// Every statement the files of the folder hold, each once, in no particular order.
std::vector<std::string> lerComandosGravados(const std::string& pasta);

} // namespace casos

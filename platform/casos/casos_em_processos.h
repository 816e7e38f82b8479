#pragma once
// The main of every test program. With --casos-em-processos each case runs in a child
// process of its own, forked once the program has started: a case still starts from the
// program's initial state and cannot disturb another, without paying the start of a
// program (loading Qt) once per case. Without it, GoogleTest runs as usual
// (--gtest_filter for one case).
namespace casos {

inline constexpr const char* kOpcaoEmProcessos = "--casos-em-processos";
// Seconds a case may take before its process is stopped (600 by default).
inline constexpr const char* kOpcaoLimite = "--limite-por-caso=";

int executar(int argc, char** argv);

} // namespace casos

#pragma once
// The schema version of the program and of the open database.
#include <QString>

// The program's schema version.
inline constexpr int kVersaoProgramaBD = 113;

// Results of gfVerificarVersaoBD.
inline constexpr int kVersaoIgual = 0;
inline constexpr int kVersaoAtualizar = 10; // the program is newer: upgrade
inline constexpr int kVersaoMaisNova = 20;  // the database is newer than the program

// Reads Configuracao.Versao into plVersao and compares it with the program's version;
// leaves the program's version in glParametro1 (the upgrade's target).
int gfVerificarVersaoBD(long& plVersao);
// "1." and three digits: 81 gives "1.081".
QString gfTextoVersao(long plVersao);

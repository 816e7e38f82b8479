#pragma once
// System users (a party with the user role and a PessoaUsuario row) and their
// passwords, which are kept only as salted hashes (segredos::gerarHashSenha).
// Party 1 is never saved or deleted here; party 2 is never deleted and keeps its
// login name and group.
#include "common/gravacao.h"

#include <QString>

inline constexpr long klUsuarioSuporte = 1;
inline constexpr long klUsuarioAdministrador = 2;
inline constexpr long klClasseUsuario = 5;

struct DadosUsuario {
    long pessoaID = 0;
    long grupoUsuarioID = 0;
    QString login;
    QString senha;            // as typed; it is trimmed and hashed
    int nivelExperiencia = 1; // 1 beginner, 2 experienced
};

// Another party already uses the login (trimmed; letter case ignored).
bool gfLoginEmUso(const QString& psLogin, long plPessoaID);
bool gfUsuarioCadastrado(long plPessoaID);

// Alters the user or inserts it with its role row, in one transaction. A user saved
// for the logged-in party changes giNivelExperiencia at once. A statement refused (told
// by the write routine) answers a failure with no text; party 1 is refused so, and
// party 2 keeps its login and group.
comum::Resultado gfGravarUsuario(const DadosUsuario& poUsuario, int piPermissao);
// Removes the role row and the PessoaUsuario row (the party stays), in one transaction.
comum::Resultado gfExcluirUsuario(long plPessoaID, int piPermissao);

// The typed password (trimmed) against the stored hash; an empty or missing one never matches.
bool gfConferirSenhaUsuario(long plPessoaID, const QString& psSenha);
// Stores the hash of the trimmed password. Answers gfExecutarSQL's result.
int gfGravarSenhaUsuario(long plPessoaID, const QString& psSenha, bool pbMensagem);

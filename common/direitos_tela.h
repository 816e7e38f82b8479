#pragma once
// A group's rights on one screen, as Tela_GrupoUsuario holds them: the row's presence
// is the right to open the screen, GravacaoExclusao the right to write through it and
// PermitePesquisa the right to search and list in it. Database errors reach the caller.
#include <QString>

// Holds every right without a row of its own.
inline constexpr long klGrupoAdministrador = 1;

struct DireitoTela {
    bool acesso = false;
    bool gravar = false;
    bool pesquisar = false;
};

// The group's row for the screen numbered plTelaID.
DireitoTela gfLerDireitoTela(long plGrupoID, long plTelaID);
// The group's row for the screen whose Tela.NomeForm is the form's name; the catalogue
// keeps names in mixed case, so letter case is ignored. With several rows of that name
// the first the query returns decides.
DireitoTela gfLerDireitoTelaPorNome(long plGrupoID, const QString& psNomeForm);

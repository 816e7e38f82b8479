#pragma once
// User groups and their rights on screens and operating units: the writes of the
// user-groups window and of the permissions editor. Group 1 (administrator) has
// every right implicitly and is never changed or deleted here.
#include "common/direitos_tela.h"
#include "common/gravacao.h"

#include <QString>

// Another group (not plExcetoID) already has the name (trimmed; letter case ignored).
bool gfGrupoUsuarioExiste(const QString& psDescricao, long plExcetoID);

// Saves the group: updates plGrupoID when it is not 0, otherwise inserts with a fresh
// key and leaves it in plGrupoID. Answers gfExecutarSQL's result (0 on success).
int gfGravarGrupoUsuario(long& plGrupoID, const QString& psDescricao, bool pbPermissaoEspecial, int piPermissao);

// Deletes the group with its screen and unit rights in one transaction. Its users
// keep their rows but lose the group (GrupoUsuarioID Null), so a group that later
// takes the same id never inherits them. A refused statement was told by the write
// routine and answers a failure with no text.
comum::Resultado gfExcluirGrupoUsuario(long plGrupoID, int piPermissao);

// --- Rights of one group ---

bool gfTelaCadastrada(long plTelaID);
// Replaces the group's row for the screen (none when acesso is false), in one transaction.
comum::Resultado gfGravarDireitoTela(long plGrupoID, long plTelaID, const DireitoTela& poDireito, int piPermissao);

struct DireitoUnidade {
    bool acesso = false;
    bool padrao = false;
};
DireitoUnidade gfLerDireitoUnidade(long plGrupoID, long plPessoaID);

enum class ResultadoUnidade { Gravado,
                              PadraoNaoRemovivel,
                              Erro };
// Grants or removes a unit: the default unit cannot lose its access; ticking the
// default moves it here; the first unit of a group without a default becomes it.
// One transaction; pResultado receives the frame's answer (an unexpected error's description).
ResultadoUnidade gfGravarDireitoUnidade(long plGrupoID, long plPessoaID, const DireitoUnidade& poDireito,
                                        int piPermissao, comum::Resultado* pResultado = nullptr);

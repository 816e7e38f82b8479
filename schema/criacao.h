#pragma once
// The creation path of a new database (the initial database brought to the program's
// version by the upgrade steps) and the runner of the steps it shares with frmatual.
#include "platform/db/conexao.h"
#include "schema/passos.h"

#include <QStringList>
#include <QString>
#include <functional>

namespace schema {

// What a run of steps reports while it goes. Every member may stay empty.
struct AcompanhamentoPassos {
    // Before the step of `versao` runs (the database is at versao - 1).
    std::function<void(int versao, int versaoFinal)> aoIniciarPasso;
    // After the step of `versao` and its version were committed.
    std::function<void(int versao)> aoConcluirPasso;
    // What a committed step has to tell the user, one text at a time.
    std::function<void(const QString& texto)> aoAvisar;
};

// Reads Configuracao.Versao of the open database.
int lerVersaoBD(db::Conexao& conexao);

// Runs on goConexao the step of `versao` in one transaction together with the update
// of Configuracao.Versao to `versao`. A statement that fails inside the step is shown
// by the shared write routine and the step goes on; an exception that interrupts the
// step rolls the whole step back and reaches the caller. False when the version has
// no step (nothing runs). pAvisos receives, after the commit, what the step has to tell.
bool executarPasso(int versao, QStringList* pAvisos = nullptr);

// Runs the steps from de + 1 to ate, each as executarPasso does, stopping at the first
// version that has no step. Returns the version the database reached.
int executarPassos(int de, int ate, const AcompanhamentoPassos& acompanhamento = {});

// A consistent copy of a desktop database file through SQLite's backup API, on
// connections of its own to both files; an existing copy is overwritten.
// Throws db::ErroBD when the copy cannot be made.
void copiarBaseDesktop(const QString& origem, const QString& destino);

struct ParametrosCriacao {
    QString arquivo;            // desktop database file to create (it must not exist)
    QString senhaAdministrador; // the administrator's password as typed; only its hash is stored
    int versaoFinal = kVersaoPrograma;
    AcompanhamentoPassos acompanhamento;
};

// The creation path: creates the file, writes the initial database (version 1), runs
// the steps up to versaoFinal (no backup copies, no window) and completes the built-in
// users with the administrator's password. Opens goConexao on the new file (dropping
// the connection it held) and leaves it open. Returns the version reached.
// Throws db::ErroBD on failure (the file is then removed) and std::invalid_argument
// for an empty password or an existing file.
int criarBaseDados(const ParametrosCriacao& parametros);

// Login name of the built-in administrator user (party 2), whose password the
// creation path sets; the built-in support user (party 1) keeps no password until
// one is given to it.
inline constexpr const char* ksLoginAdministrador = "ADMINISTRADOR";
inline constexpr long klAdministradorID = 2;
inline constexpr const char* ksLoginSuporte = "SUPORTE";
inline constexpr long klSuporteID = 1;

} // namespace schema

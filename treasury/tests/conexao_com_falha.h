#pragma once
// A connection that refuses one chosen statement, as the database would: a failure
// in the middle of a save. The core and the screen tests of the treasury share it.
#include "platform/ui/teste/roteiro.h"
#include "schema/fixture/conexao_vigiada.h"

#include <QString>
#include <optional>

namespace tesouraria::teste {

// The fixture's watched connection: the first statement that contains `falharEm` (after
// `pular` of them) fails with an integrity error; `textosExecutados()` lists what reached
// the database.
using ConexaoComFalha = schema::teste::ConexaoVigiada;

// goConexao watched from the first falharEm until devolver.
class FalhasConexao {
public:
    ConexaoComFalha& falharEm(const QString& trecho);
    void devolver() { vigia_.reset(); }

private:
    std::optional<schema::teste::VigiaDaConexao> vigia_;
};

// The database's error box that the shared write routine shows.
void esperarErroBanco(ui::teste::Roteiro& roteiro);

} // namespace tesouraria::teste

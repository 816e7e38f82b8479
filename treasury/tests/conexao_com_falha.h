#pragma once
// A connection that refuses one chosen statement, as the database would: a failure
// in the middle of a save. The core and the screen tests of the treasury share it.
#include "schema/fixture/conexao_repassada.h"
#include "platform/ui/teste/roteiro.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace tesouraria::teste {

// Forwards to the real connection; the first statement that contains `falharEm`
// fails with an integrity error.
class ConexaoComFalha : public schema::teste::ConexaoRepassada {
public:
    using ConexaoRepassada::ConexaoRepassada;

    QString falharEm;
    int pular = 0;          // matching statements let through before the one that fails
    QStringList executadas; // every statement that reached the database

    int executar(const QString& sql, const QVariantList& p) override;
};

// goConexao behind a ConexaoComFalha from the first falharEm until devolver.
class FalhasConexao {
public:
    ~FalhasConexao() { devolver(); }
    ConexaoComFalha& falharEm(const QString& trecho);
    void devolver();

private:
    ConexaoComFalha* conexao_ = nullptr;
};

// The database's error box that the shared write routine shows.
void esperarErroBanco(ui::teste::Roteiro& roteiro);

} // namespace tesouraria::teste

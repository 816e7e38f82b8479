#pragma once
// Upgrade steps: the step of version N brings a database from N-1 to N.
#include "common/versao.h"
#include "platform/db/conexao.h"

#include <QString>
#include <QStringList>

namespace schema {

// The current schema version of the program (written once, in common/versao.h).
constexpr int kVersaoPrograma = kVersaoProgramaBD;

class ContextoPasso {
public:
    ContextoPasso(db::Conexao& conexao, QString tipoAcesso) : conexao_(conexao), tipoAcesso_(std::move(tipoAcesso)) {}

    db::Conexao& conexao() { return conexao_; }
    const QString& tipoAcesso() const { return tipoAcesso_; }
    // Branches of the steps from version 73 on.
    bool dialetoAccess() const { return tipoAcesso_ == QLatin1String("ACCESS"); }
    bool dialetoSqlServer() const
    {
        return tipoAcesso_ == QLatin1String("SQL-SERVER") || tipoAcesso_ == QLatin1String("SQL-SERVER-TC")
               || tipoAcesso_ == QLatin1String("SQL-SERVER 2005");
    }

    // One upgrade statement through the shared write routine, permission granted,
    // no success note; a duplicate is silent, any other failure shows its box and
    // the step goes on.
    void sql(const QString& comando);
    // The few statements that run straight on the connection; failures reach the caller.
    void sqlDireto(const QString& comando);
    // True when the database holds an index of that name (letter case ignored).
    bool indiceExiste(const QString& nome);

    // What the step must tell the user, shown by the runner once the step is committed
    // (no box while the step's transaction is open).
    void avisar(const QString& texto) { avisos_ << texto; }
    const QStringList& avisos() const { return avisos_; }

private:
    db::Conexao& conexao_;
    QString tipoAcesso_;
    QStringList avisos_;
};

using FuncaoPasso = void (*)(ContextoPasso&);

// The step that brings version `versao` - 1 to `versao`; nullptr outside 2..kVersaoPrograma.
// A version whose step does nothing still has a (empty) function: the runner of the
// steps stops at the first version that has none.
FuncaoPasso passoVersao(int versao);

// Runs the step of one version; a version without a step does nothing.
void msAtualizarVersao(ContextoPasso& contexto, int versao);

// True when ConfiguracaoUnidadeOperacional holds a row for the unit.
bool mfVerificarConfiguracaoUnidade(db::Conexao& conexao, long unidadeOperacionalID);

// The id of the first field of the three old invoice layouts (product, service and
// combined, in that order) whose trimmed NomeCampo equals the trimmed name; 0 when none.
long mfPegarCampoNotaID(db::Conexao& conexao, const QString& nomeCampo);

// Each file of steps answers for its own versions and nullptr for the others.
FuncaoPasso passos02a13(int versao);
FuncaoPasso passos14a33(int versao);
FuncaoPasso passos34a60(int versao);
FuncaoPasso passos61a72(int versao);
FuncaoPasso passos73a81(int versao);
FuncaoPasso passos82(int versao);
FuncaoPasso passos83(int versao);
FuncaoPasso passos84(int versao);
FuncaoPasso passos85(int versao);
FuncaoPasso passos86(int versao);
FuncaoPasso passos87(int versao);
FuncaoPasso passos88(int versao);
FuncaoPasso passos89(int versao);
FuncaoPasso passos90(int versao);
FuncaoPasso passos91(int versao);
FuncaoPasso passos92(int versao);
FuncaoPasso passos93(int versao);
FuncaoPasso passos94(int versao);
FuncaoPasso passos95(int versao);
FuncaoPasso passos96(int versao);
FuncaoPasso passos97(int versao);
FuncaoPasso passos98(int versao);
FuncaoPasso passos99(int versao);
FuncaoPasso passos100(int versao);
FuncaoPasso passos101(int versao);
FuncaoPasso passos102(int versao);
FuncaoPasso passos103(int versao);
FuncaoPasso passos104(int versao);
FuncaoPasso passos105(int versao);
FuncaoPasso passos106(int versao);
FuncaoPasso passos107(int versao);
FuncaoPasso passos108(int versao);
FuncaoPasso passos109(int versao);
FuncaoPasso passos110(int versao);
FuncaoPasso passos111(int versao);
FuncaoPasso passos112(int versao);
FuncaoPasso passos113(int versao);

} // namespace schema

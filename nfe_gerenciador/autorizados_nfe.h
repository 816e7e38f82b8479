#pragma once
// The persons and firms allowed to download every NF-e of an operating unit
// (ConfiguracaoNFeAutorizar), their checks and their writes, each in one
// transaction. The duplicate check spans the unit's own rows only.
#include <QList>
#include <QString>

namespace nfegerenciador {

struct Autorizado {
    long id = 0;
    int tipoPessoa = 2; // 1 CPF, 2 CNPJ
    QString cpfCnpj;    // digits only
    QString nome;
};
// The current unit's rows: companies first, then by number.
QList<Autorizado> mfListarAutorizados();

// The first failing check's message (number and name), or empty text.
QString mfConsistirAutorizar(int piTipoPessoa, const QString& psDigitos, const QString& psNome);
// Another row of the current unit holds the number (the edited row excluded).
bool mfVerificarDuplicidadeAutorizar(const QString& psDigitos, long plEditado);

// Inserts the row and stores the two fixed choices on the unit's settings; the
// key of the new row, 0 when it failed (rolled back).
long msInserirAutorizar(const Autorizado& a, bool pbTransportador, bool pbVendedor);
bool msAlterarAutorizar(const Autorizado& a);
bool msExcluirAutorizar(long plId);

} // namespace nfegerenciador

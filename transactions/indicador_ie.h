#pragma once
// Whether the party of a transaction is an ICMS taxpayer, in the codes of the NF-e's
// recipient indicator.
#include <QString>

// 1 taxpayer with a state registration, 2 exempt from registration ("ISENTO"), 9 not a
// taxpayer: every natural person, a legal person without a registration and a party
// without a row. pbPessoaFisica is set for a natural person.
int gfObterIndIEDest(long plPessoaId, const QString& psUF, bool& pbPessoaFisica);

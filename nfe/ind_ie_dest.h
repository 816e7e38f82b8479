#pragma once
// Whether the party of a transaction is an ICMS taxpayer, in the codes of the NF-e
// field indIEDest: 1 taxpayer, 2 natural person, 9 not a taxpayer.
#include <QString>

// pbPessoaFisica is set when the party is a natural person. A missing party gives 9.
int gfObterIndIEDest(long plPessoaID, const QString& psUF, bool& pbPessoaFisica);

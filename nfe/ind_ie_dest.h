#pragma once
// Whether the party of a transaction is an ICMS taxpayer, in the codes of the NF-e
// field indIEDest: 1 taxpayer with a state registration, 2 taxpayer exempt from
// registration ("ISENTO"), 9 not a taxpayer.
#include <QString>

// pbPessoaFisica is set when the party is a natural person (always 9). A legal
// person without a registration, and a missing party, give 9. psUF is kept for the
// callers' argument list.
int gfObterIndIEDest(long plPessoaID, const QString& psUF, bool& pbPessoaFisica);

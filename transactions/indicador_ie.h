#pragma once
// Whether the party of a transaction is an ICMS taxpayer, in the codes of the NF-e's
// recipient indicator.
#include <QString>

// 1 taxpayer, 2 natural person, 9 not a taxpayer. pbPessoaFisica is set for a natural
// person. A party without a row gives 9.
int gfObterIndIEDest(long plPessoaId, const QString& psUF, bool& pbPessoaFisica);

#pragma once
// What the client register needs of the credit-limit window ("frmLimite", of the
// receivables screens). The register creates that window through the window
// registry; when it implements this interface the register hands it the party,
// has it compute the limit, disables itself and shows it non-modal.
//
// The credit-limit window, when it unloads, enables the client register again
// (and the relationship-centre manager) when they are visible; the register does
// not wait for it.
#include <QString>

class ReceptorLimiteCredito {
public:
    virtual ~ReceptorLimiteCredito() = default;
    // The party whose limit is shown: the id goes to the description combo's Tag,
    // the name to its text.
    virtual void definirCliente(long plPessoaID, const QString& psNome) = 0;
    // Reloads the screen for the party set above.
    virtual void msMontar() = 0;
};

// Version 111: the São Paulo sales file's generated mark on a sale issued under a hand-typed
// number. Such a sale has no invoice row to carry the mark, so without it the sale stayed in the
// file's list for good once it had been sent.
#include "schema/passos.h"

#include "schema/passos_34a81_apoio.h"

namespace schema {

namespace {

void msVersao111(ContextoPasso& c)
{
    if (!existeColuna(c, QStringLiteral("Transacao"), QStringLiteral("NFEGerado")))
        c.sql(adicionar(QStringLiteral("Transacao"), QStringLiteral("NFEGerado"), QStringLiteral("YESNO")));
}

} // namespace

FuncaoPasso passos111(int versao) { return versao == 111 ? msVersao111 : nullptr; }

} // namespace schema

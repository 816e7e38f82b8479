// Version 96: a running number on the work rows of the transaction, draft and party lists, so
// that their rows are read back in the order they were written.
#include "schema/passos.h"

#include "schema/passos_34a81_apoio.h"

namespace schema {

namespace {

void msVersao96(ContextoPasso& c)
{
    for (const char* tabela : {"RelatorioTransacao", "RelatorioTransacaoServico", "RelatorioGeralPedido",
                               "RelatorioClienteSintetico", "RelatorioClienteAnalitico"}) {
        const QString nome = QString::fromLatin1(tabela);
        if (!existeColuna(c, nome, nome + QStringLiteral("ID")))
            c.sql(adicionar(nome, nome + QStringLiteral("ID"), QStringLiteral("LONG")));
    }
}

} // namespace

FuncaoPasso passos96(int versao) { return versao == 96 ? msVersao96 : nullptr; }

} // namespace schema

#pragma once
// Import of clients and products from another firm's desktop database file (the
// program's own format), tables Clientes and Produtos. Each client becomes a party
// with the client role, a commercial profile and its commercial, billing and
// delivery addresses, the states, cities and districts they name found or created;
// each product a Produto row with an ICMS rate of 18 for the states 1 to 27 and its
// NCM classification found or created. A client whose number is already a party's
// and a product whose code is already a product's are skipped, so a second run
// adds nothing. Each party and each product is committed on its own; the other
// rows are written statement by statement.
#include "common/gravacao.h"

#include <QString>
#include <functional>

namespace db {
class Conexao;
}

namespace pessoas {

struct OpcoesImportacaoClientes {
    long centroCustoID = 0;
    qint16 permissao = 0;
};

// The progress of one table: its maximum (rows plus 1) first, then each value.
using ProgressoImportacao = std::function<void(int valor, int maximo)>;

// Errors of the source (a missing table or column) reach the caller; the rows
// written before stay. A refused party or product is skipped and the run goes on:
// the answer is its first such failure.
comum::Resultado importarClientes(db::Conexao& poFonte, const OpcoesImportacaoClientes& pOpcoes,
                                  const ProgressoImportacao& pfProgresso = {});
comum::Resultado importarProdutos(db::Conexao& poFonte, const OpcoesImportacaoClientes& pOpcoes,
                                  const ProgressoImportacao& pfProgresso = {});
// Opens the file, imports the clients and then the products, closes the file.
comum::Resultado importarClientesProdutos(const QString& psArquivo, const OpcoesImportacaoClientes& pOpcoes,
                                          const ProgressoImportacao& pfProgresso = {});

// A city found by its name within its state, or created there with DDD "00" (0 when it could
// not be written); a district the same way within its city. An empty name names none.
long obterIncluirCidade(const QString& psNome, long plEstadoID, qint16 piPermissao);
long obterIncluirBairro(const QString& psNome, long plCidadeID, qint16 piPermissao);

} // namespace pessoas

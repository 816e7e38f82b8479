#pragma once
// The modal forms the transaction routines open on their way: the form installs them,
// tests script them. Messages and questions go through the dialog seam directly.
#include <QString>
#include <functional>
#include <optional>

namespace transacoes {

struct SeriesEscolhidas {
    QString ids;     // ProdutoSerieIDs joined by ","
    QString numeros; // their numbers joined by "/"
};

struct PerguntasVenda {
    // The grid-variant search of a product: the variant's key (0 when none was chosen) and
    // its price in pdPreco.
    std::function<long(long plProdutoId, const QString& psDescricao, long plGrupoTabelaPrecoId, double& pdPreco)>
        escolherGrade;
    // The complementary description of a product put on a new line; empty when none.
    std::function<QString(const QString& psRotuloProduto)> descricaoComplementar;
    // The serial picker of an exit line; nothing when it was left without a choice.
    std::function<std::optional<SeriesEscolhidas>(const QString& psProduto, long plProdutoId, long plQuantidade,
                                                  long plPessoaId)>
        escolherSeries;
    // The transport screen of a stored transaction.
    std::function<void(long plTransacaoId, long plPessoaId, long plSenso)> abrirTransporte;
    // The product's stock at the working date when the caller has worked it out already (an
    // order judged whole before its write); read from the database when not set.
    std::function<double(long plProdutoId)> saldoEstoque;
};

} // namespace transacoes

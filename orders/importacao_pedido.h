#pragma once
// What the order import screen shows of an order before it is turned into a transaction: the
// draft's date, situation, party with its commercial address, total, installments and lines.
// The conversion itself is orders/conversao_pedido.h.
#include "transactions/documento_venda.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace pedidos {

inline const QString kChaveAcessoInvalida = QStringLiteral("O código de acesso da NF-e esta invalido.");

struct LinhaImportacao {
    long id = 0;
    QString codigo;
    QString descricao;
    double valorUnitario = 0;
    double quantidade = 0;
    double percentualISS = 0; // services
    QString unidade;
};

struct PedidoImportacao {
    long previaId = 0;
    QDate data;
    QString situacao;
    long pessoaId = 0;
    int tipoPessoa = 2;
    QString cpfCnpj;
    QString codigo;
    QString nome;
    QString email;
    // The commercial address (type 2), empty when the party has none.
    transacoes::EnderecoDocumento endereco;
    QString bairro;
    QString cidade;
    double total = 0;
    QList<transacoes::ParcelaVenda> parcelas;
    QList<LinhaImportacao> produtos;
    QList<LinhaImportacao> servicos;
    long transacaoExistente = 0; // the transaction the order already became in this direction
};

// The order of that number whose draft has that direction, in the current unit.
std::optional<PedidoImportacao> lerPedidoImportacao(long plPedidoId, long plSenso);

// The access key as the masked box leaves it (its dots dropped): exactly 44 digits.
bool chaveAcessoValida(const QString& psChave);

} // namespace pedidos

#pragma once
// Rows of the test database that the transaction registers choose from, and the
// rows the core and window tests add to it.
#include "platform/db/conexao.h"
#include "schema/fixture/consulta_teste.h"
#include "schema/fixture/exemplos_teste.h"
#include "transactions/fixture/venda_composta.h"
#include "transactions/natureza.h"

#include <QString>
#include <QVariant>

namespace transacoes::teste {

inline constexpr long kCaixa = 1;                 // the cash box of the head office
inline constexpr long kBancoBrasil = 9;           // a bank party (role 7)
inline constexpr long kCentroCustoGeral = 1;

// The first column of the first row; an invalid value without rows or for Null.
inline QVariant valor(db::Conexao& c, const QString& sql, const QVariantList& p = {})
{
    const db::Valor v = schema::teste::celula(c, sql, p);
    return v.isNull() ? QVariant() : v.variant();
}

// A bank account of the head office at the bank.
inline long contaCorrente(db::Conexao& c, long id, const QString& agencia, const QString& numeroConta)
{
    c.executar(QStringLiteral("INSERT INTO ContaMovimento (ContaMovimentoID, PessoaID, Agencia, Numero, "
                              "UnidadeOperacionalID, ContaInvestimento, Desativada) VALUES (?, ?, ?, ?, 7, 0, 0)"),
               {qlonglong(id), qlonglong(kBancoBrasil), agencia, numeroConta});
    return id;
}

// A card administrator (a party with role 8).
inline long administradora(db::Conexao& c, long id, const QString& nome)
{
    schema::teste::inserirPessoa(c, {.id = id, .nome = nome, .situacao = 1, .classes = {8}});
    return id;
}

// A sale of the company's own party (7) that names the nature and the condition (0: none).
inline void transacao(db::Conexao& c, long id, long naturezaID, long condicaoID, double total = 0)
{
    const QVariant condicao = condicaoID ? QVariant(qlonglong(condicaoID)) : QVariant();
    const QVariant tipo = condicaoID ? valor(c,
                                             QStringLiteral("SELECT TipoLancamentoID FROM CondicaoPagamento WHERE "
                                                            "CondicaoPagamentoID = ?"),
                                             {qlonglong(condicaoID)})
                                     : QVariant();
    c.executar(QStringLiteral("INSERT INTO Transacao (TransacaoID, TipoTransacaoID, SituacaoID, SensoID, Data, "
                              "NaturezaID, CondicaoPagamentoID, TipoLancamentoID, PessoaID, UnidadeOperacionalID, "
                              "CentroCustoID, ValorTotalTransacao) VALUES (?, 1, 1, 2, '2024-03-01', ?, ?, ?, 7, 7, 1, ?)"),
               {qlonglong(id), qlonglong(naturezaID), condicao, tipo, total});
}

} // namespace transacoes::teste

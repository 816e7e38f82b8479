#include "pos/detalhes_pagamento.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"

namespace balcao {

namespace {

QVariant idDetalhe(long v) { return qlonglong(v); }

bool somenteDigitos(const QString& s)
{
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (!c.isDigit()) return false;
    return true;
}

} // namespace

std::optional<DetalhePagamento> lerDetalhePagamento(long plLancamentoId)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT L.LancamentoID, L.TransacaoID, L.NumeroDocumento, L.ComplementoNumeroDocumento, "
                       "L.PessoaBancoID, P.Nome FROM Lancamento L LEFT JOIN Pessoa P ON P.PessoaID = L.PessoaBancoID "
                       "WHERE L.LancamentoID = ?"),
        {idDetalhe(plLancamentoId)});
    if (rs.eof()) return std::nullopt;
    DetalhePagamento d;
    d.lancamentoId = plLancamentoId;
    d.transacaoId = long(rs["TransacaoID"].toLongLong());
    if (rs["PessoaBancoID"].isNull()) return d; // a title without a bank shows empty fields
    d.bancoId = long(rs["PessoaBancoID"].toLongLong());
    d.banco = rs["Nome"].toString();
    d.agencia = rs["ComplementoNumeroDocumento"].toString();
    d.numero = rs["NumeroDocumento"].toString();
    return d;
}

bool bancoDoTipo(long plPessoaId, TipoDetalhe t)
{
    db::Recordset rs = goConexao->consultar(
        t == TipoDetalhe::Cartao
            ? QStringLiteral("SELECT COUNT(*) FROM Pessoa_ClassePessoa WHERE PessoaID = ? AND ClassePessoaID IN (7, 8)")
            : QStringLiteral("SELECT COUNT(*) FROM Pessoa_ClassePessoa WHERE PessoaID = ? AND ClassePessoaID = 7"),
        {idDetalhe(plPessoaId)});
    return plPessoaId > 0 && !rs.eof() && rs.campo(0).toLongLong() > 0;
}

QString finalCartao(const QString& psNumero) { return psNumero.trimmed().right(4); }

std::optional<comum::Resultado> consistirDetalhePagamento(const DetalhePagamento& d, TipoDetalhe t)
{
    const bool cartao = t == TipoDetalhe::Cartao;
    if (!bancoDoTipo(d.bancoId, t))
        return comum::Resultado::falha(cartao ? QStringLiteral(
                                           "O campo Banco/Administradora precisa ser escolhido na lista.")
                                              : QStringLiteral("O campo Banco precisa ser escolhido na lista."),
                                       QStringLiteral("cmbBanco"));
    if (!cartao && d.agencia.trimmed().isEmpty())
        return comum::Resultado::falha(QStringLiteral("O campo Agência precisa ser informado."),
                                       QStringLiteral("txtAgencia"));
    const QString rotulo = t == TipoDetalhe::ContaCorrente ? QStringLiteral("Número da Conta Corrente")
                           : t == TipoDetalhe::Cheque      ? QStringLiteral("Número do Cheque")
                                                           : QStringLiteral("Número do Cartão de Crédito");
    const QString numero = d.numero.trimmed();
    if (numero.isEmpty())
        return comum::Resultado::falha(QStringLiteral("O campo ") + rotulo + QStringLiteral(" precisa ser informado."),
                                       QStringLiteral("txtNumero"));
    if (cartao && !somenteDigitos(numero))
        return comum::Resultado::falha(QStringLiteral("O campo ") + rotulo + QStringLiteral(" deve ser numérico."),
                                       QStringLiteral("txtNumero"));
    return std::nullopt;
}

comum::Resultado gravarDetalhePagamento(const DetalhePagamento& d, TipoDetalhe t, qint16 piPermissao)
{
    if (std::optional<comum::Resultado> f = consistirDetalhePagamento(d, t)) return *f;
    const bool cartao = t == TipoDetalhe::Cartao;
    const QString numero = d.numero.trimmed();
    const int r =
        cartao ? gfExecutarSQL(QStringLiteral("UPDATE Lancamento SET NumeroDocumento = ?, PessoaBancoID = ? "
                                              "WHERE TransacaoID = ?"),
                               piPermissao, true, {finalCartao(numero), idDetalhe(d.bancoId), idDetalhe(d.transacaoId)})
               : gfExecutarSQL(QStringLiteral("UPDATE Lancamento SET NumeroDocumento = ?, "
                                              "ComplementoNumeroDocumento = ?, PessoaBancoID = ? WHERE "
                                              "LancamentoID = ?"),
                               piPermissao, true,
                               {numero, d.agencia.trimmed(), idDetalhe(d.bancoId), idDetalhe(d.lancamentoId)});
    return comum::resultadoSql(r);
}

} // namespace balcao

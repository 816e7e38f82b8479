#include "treasury/desconto_recebimentos.h"

#include "calc/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "receivables/baixa_titulo.h"
#include "common/mes_fechado.h"
#include "receivables/titulos.h"

namespace tesouraria {

namespace {

qlonglong unidadeRecebimento() { return calc::unidadeAtual(); }

// The credit's settlement date as stored.
QDate dataDoCredito(long id)
{
    return calc::primeiroValor(QStringLiteral("SELECT MIN(DataBaixa) FROM LancamentoBaixas WHERE LancamentoID = ?"),
                               {qlonglong(id)})
        .toDate();
}

comum::Resultado creditoDescontoAberto(const QDate& d)
{
    return comum::recusarMesFechado(d, QStringLiteral("Data Crédito"), QStringLiteral("txtDataCredito"));
}

QVariant caixaDoCredito(const CreditoDesconto& c)
{
    return c.conta.tipo == TipoConta::Caixa ? contas::idOuNulo(c.conta.id) : QVariant();
}
QVariant bancoDoCredito(const CreditoDesconto& c)
{
    return c.conta.tipo == TipoConta::Banco ? contas::idOuNulo(c.conta.id) : QVariant();
}

// The settlement row through the receivables' own routine: the account of the credit, its whole value.
int inserirBaixaDoCredito(const CreditoDesconto& c, long titulo, qint16 permissao)
{
    contas::DadosBaixa b;
    b.lancamentoId = titulo;
    b.contaCaixaId = c.conta.tipo == TipoConta::Caixa ? c.conta.id : 0;
    b.contaMovimentoId = c.conta.tipo == TipoConta::Banco ? c.conta.id : 0;
    b.tipoLancamentoId = c.tipoLancamentoId;
    b.numeroDocumento = c.numeroDocumento;
    b.descricao = c.historico;
    b.dataBaixa = c.data;
    b.valor = c.valor;
    return contas::inserirLinhaBaixa(b, permissao, nullptr);
}

// A credit title of an operation of this unit.
bool ehCredito(long id)
{
    return calc::existeLinha(QStringLiteral("SELECT 1 FROM Lancamento WHERE LancamentoID = ? AND "
                                            "UnidadeOperacionalID = ? AND PagamentoDesconto IS NOT NULL"),
                             {qlonglong(id), unidadeRecebimento()});
}

int apagarBaixasDoCredito(long id, qint16 permissao)
{
    return gfExecutarSQL(QStringLiteral("DELETE FROM LancamentoBaixas WHERE LancamentoID = ?"), permissao, false,
                         {qlonglong(id)});
}

CreditoDesconto lerCredito(db::Recordset& rs)
{
    CreditoDesconto c;
    c.id = long(rs[QStringLiteral("LancamentoID")].toLongLong());
    c.operacao = long(rs[QStringLiteral("PagamentoDesconto")].toLongLong());
    c.compradorId = long(rs[QStringLiteral("PessoaID")].toLongLong());
    c.centroCustoId = long(rs[QStringLiteral("CentroCustoID")].toLongLong());
    const long banco = long(rs[QStringLiteral("ContaMovimentoID")].toLongLong());
    const long caixa = long(rs[QStringLiteral("ContaCaixaID")].toLongLong());
    c.conta = banco > 0 ? ContaFinanceira{TipoConta::Banco, banco} : ContaFinanceira{TipoConta::Caixa, caixa};
    c.situacaoId = long(rs[QStringLiteral("SituacaoID")].toLongLong());
    c.tipoLancamentoId = long(rs[QStringLiteral("TipoLancamentoID")].toLongLong());
    c.textoTipo = rs[QStringLiteral("TextoTipo")].toString();
    c.data = rs[QStringLiteral("DataBaixa")].toDate();
    c.numeroDocumento = rs[QStringLiteral("NumeroDocumento")].toString();
    c.historico = rs[QStringLiteral("Descricao")].toString();
    c.valor = rs[QStringLiteral("ValorBaixa")].toDouble();
    c.descricaoConta = contas::descricaoConta(banco > 0 ? 0 : caixa, banco);
    return c;
}

const QString ksSelecaoCredito =
    QStringLiteral("SELECT l.LancamentoID, l.PagamentoDesconto, l.PessoaID, l.CentroCustoID, l.ContaMovimentoID, "
                   "l.ContaCaixaID, l.SituacaoID, l.TipoLancamentoID, t.Descricao AS TextoTipo, l.DataBaixa, "
                   "l.NumeroDocumento, l.Descricao, l.ValorBaixa FROM Lancamento l LEFT JOIN TipoLancamento t ON "
                   "t.TipoLancamentoID = l.TipoLancamentoID ");

comum::Resultado inserirCredito(CreditoDesconto& c, qint16 permissao)
{
    const double valor = gfArredondar(c.valor, 2);
    long id = 0;
    const int r = gfInserirComNovoID(
        QStringLiteral("Lancamento"),
        [&](long k) {
            return gfExecutarSQL(
                QStringLiteral("INSERT INTO Lancamento (UnidadeOperacionalID, CentroCustoID, LancamentoID, SituacaoID, "
                               "NotaFiscalID, TransacaoID, PlanoContaID, ContaCaixaID, ContaMovimentoID, "
                               "SensoLancamentoID, TipoLancamentoID, PessoaID, Descricao, NumeroDocumento, "
                               "DataEmissao, DataVencimento, DataBaixa, ValorOriginal, ValorBaixa, "
                               "TitulosNegociadosID, PagamentoDesconto, UsuarioInclusao, DataInclusao) VALUES "
                               "(?, ?, ?, ?, Null, Null, Null, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                permissao, false,
                {unidadeRecebimento(), contas::idOuNulo(c.centroCustoId), qlonglong(k), qlonglong(c.situacaoId),
                 caixaDoCredito(c), bancoDoCredito(c), contas::idOuNulo(c.tipoLancamentoId),
                 contas::pessoaOuNulo(c.compradorId), contas::textoOuNulo(c.historico),
                 contas::textoOuNulo(c.numeroDocumento), gdtDataTrabalho, c.data, c.data, valor, valor,
                 qlonglong(c.operacao), qlonglong(c.operacao), qlonglong(glUsuarioID), gdtDataTrabalho});
        },
        &id);
    if (r != kSqlExecutado || inserirBaixaDoCredito(c, id, permissao) != kSqlExecutado)
        return comum::Resultado::falha(comum::kErroGravacao);
    c.id = id;
    return comum::Resultado::sucesso(QStringLiteral("Gravação efetuada com êxito."));
}

comum::Resultado alterarCredito(const CreditoDesconto& c, qint16 permissao)
{
    if (!ehCredito(c.id)) return comum::Resultado::falha(comum::kErroGravacao);
    const double valor = gfArredondar(c.valor, 2);
    const int r =
        gfExecutarSQL(QStringLiteral(
                          "UPDATE Lancamento SET CentroCustoID = ?, TipoLancamentoID = ?, PessoaID = ?, Descricao = ?, "
                          "NumeroDocumento = ?, DataEmissao = ?, DataVencimento = ?, ValorOriginal = ?, "
                          "ContaCaixaID = ?, ContaMovimentoID = ?, ValorBaixa = ?, DataBaixa = ?, "
                          "UsuarioAlteracao = ?, DataAlteracao = ? WHERE LancamentoID = ?"),
                      permissao, false,
                      {contas::idOuNulo(c.centroCustoId), contas::idOuNulo(c.tipoLancamentoId),
                       contas::pessoaOuNulo(c.compradorId), contas::textoOuNulo(c.historico),
                       contas::textoOuNulo(c.numeroDocumento), gdtDataTrabalho, c.data, valor, caixaDoCredito(c),
                       bancoDoCredito(c), valor, c.data, qlonglong(glUsuarioID), gdtDataTrabalho, qlonglong(c.id)});
    // The settlement is written again whole, through the same routine as a new credit's.
    if (r != kSqlExecutado || apagarBaixasDoCredito(c.id, permissao) != kSqlExecutado
        || inserirBaixaDoCredito(c, c.id, permissao) != kSqlExecutado)
        return comum::Resultado::falha(comum::kErroGravacao);
    return comum::Resultado::sucesso(QStringLiteral("Gravação efetuada com êxito."));
}

} // namespace

std::optional<TotaisOperacaoDesconto> gfTotaisOperacaoDesconto(long plOperacao)
{
    db::Recordset rs =
        calc::consultar(QStringLiteral("SELECT ValorTitulosNegociados, ValorDesconto, ValorLiquido FROM "
                                       "TitulosNegociados WHERE TitulosNegociadosID = ? AND UnidadeOperacionalID = ?"),
                        {qlonglong(plOperacao), unidadeRecebimento()});
    if (rs.eof()) return std::nullopt;
    return TotaisOperacaoDesconto{rs.campo(0).toDouble(), rs.campo(1).toDouble(), rs.campo(2).toDouble()};
}

QList<CreditoDesconto> gfListarCreditosDesconto(long plOperacao)
{
    QList<CreditoDesconto> lista;
    db::Recordset rs = calc::consultar(ksSelecaoCredito
                                           + QStringLiteral("WHERE l.PagamentoDesconto = ? AND "
                                                            "l.UnidadeOperacionalID = ? AND (l.ContaCaixaID IS NOT "
                                                            "NULL OR l.ContaMovimentoID IS NOT NULL) "
                                                            "ORDER BY l.LancamentoID"),
                                       {qlonglong(plOperacao), unidadeRecebimento()});
    for (; !rs.eof(); rs.moveNext()) lista.append(lerCredito(rs));
    return lista;
}

double gfSomaCreditos(const QList<CreditoDesconto>& plCreditos)
{
    double soma = 0;
    for (const CreditoDesconto& c : plCreditos) soma += c.valor;
    return gfArredondar(soma, 2);
}

bool gfCreditoExcedeLiquido(double pdCreditado, double pdACreditar)
{
    return gfArredondar(pdCreditado - pdACreditar, 2) > 0;
}

std::optional<CreditoDesconto> gfCarregarCreditoDesconto(long plLancamentoId)
{
    db::Recordset rs = calc::consultar(ksSelecaoCredito
                                           + QStringLiteral("WHERE l.LancamentoID = ? AND l.UnidadeOperacionalID = ? "
                                                            "AND l.PagamentoDesconto IS NOT NULL"),
                                       {qlonglong(plLancamentoId), unidadeRecebimento()});
    if (rs.eof()) return std::nullopt;
    return lerCredito(rs);
}

comum::Resultado gfGravarCreditoDesconto(CreditoDesconto& c, qint16 piPermissao)
{
    if (!c.conta.escolhida()) return comum::Resultado::falha(ksContaDeveSerSelecionada);
    // A credit below zero would take money out of the account as if the buyer had paid.
    if (gfArredondar(c.valor, 2) < 0)
        return comum::Resultado::falha(ksRecebidoNegativo, QStringLiteral("txtValorRecebido"));
    const long id = c.id;
    comum::Resultado r = comum::gravarEmTransacao([&]() -> comum::Resultado {
        for (const QDate& d : {c.data, c.id > 0 ? dataDoCredito(c.id) : QDate()})
            if (comum::Resultado aberto = creditoDescontoAberto(d); !aberto) return aberto;
        return c.id > 0 ? alterarCredito(c, piPermissao) : inserirCredito(c, piPermissao);
    });
    if (!r) c.id = id;
    return r;
}

comum::Resultado gfExcluirCreditoDesconto(long plLancamentoId, qint16 piPermissao)
{
    return comum::gravarEmTransacao([&]() -> comum::Resultado {
        if (!ehCredito(plLancamentoId)) return comum::Resultado::falha(comum::kErroGravacao);
        if (comum::Resultado aberto = creditoDescontoAberto(dataDoCredito(plLancamentoId)); !aberto) return aberto;
        if (apagarBaixasDoCredito(plLancamentoId, piPermissao) != kSqlExecutado
            || gfExecutarSQL(QStringLiteral("DELETE FROM Lancamento WHERE LancamentoID = ?"), piPermissao, false,
                             {qlonglong(plLancamentoId)})
                   != kSqlExecutado)
            return comum::Resultado::falha(comum::kErroGravacao);
        return comum::Resultado::sucesso(QStringLiteral("Gravação efetuada com êxito."));
    });
}

} // namespace tesouraria

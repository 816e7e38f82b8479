#include "treasury/movimento_caixa.h"

#include "calc/consultas.h"
#include "calc/saldos_conta.h"
#include "common/execucao.h"
#include "common/formatacao.h"

#include <QStringList>
#include <QVariantList>

namespace tesouraria {

QString MovimentoConta::chaves() const
{
    if (linhas.isEmpty()) return QStringLiteral("0");
    QStringList c;
    for (const LinhaMovimento& l : linhas) c << QString::number(l.lancamentoId);
    return c.join(QLatin1Char(','));
}

MovimentoConta gfMontarMovimentoConta(const ContaFinanceira& pcConta, const QDate& pdtInicio, const QDate& pdtFim)
{
    MovimentoConta m;
    QDate limite = pdtInicio;
    const long caixa = pcConta.tipo == TipoConta::Caixa ? pcConta.id : 0;
    const long banco = pcConta.tipo == TipoConta::Banco ? pcConta.id : 0;
    m.anterior = gfCalcularSaldoConta(limite, caixa, banco);
    // The senses the balance counts, and no other: a title of another sense would show in the
    // list without being in "Anterior" nor in the account's balance.
    const QString coluna = caixa > 0 ? QStringLiteral("b.ContaCaixaID") : QStringLiteral("b.ContaMovimentoID");
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT l.LancamentoContrapartida, l.SensoLancamentoID, l.Conciliado, b.LancamentoID, "
                       "b.ValorTotalBaixa, b.Descricao, b.DataBaixa FROM LancamentoBaixas b INNER JOIN Lancamento l "
                       "ON l.LancamentoID = b.LancamentoID WHERE %1 = ? AND l.SensoLancamentoID IN (1, 2, 4, 5) "
                       "AND l.UnidadeOperacionalID = ? AND b.DataBaixa >= ? AND b.DataBaixa < ? "
                       "ORDER BY b.DataBaixa")
            .arg(coluna),
        {qlonglong(pcConta.id), qlonglong(calc::unidadeAtual()), limite.addDays(1), pdtFim.addDays(1)});
    double saldo = m.anterior;
    for (; !rs.eof(); rs.moveNext()) {
        LinhaMovimento l;
        l.contrapartida = rs.campo(0).isNull() ? 0 : long(rs.campo(0).toLongLong());
        const long senso = long(rs.campo(1).toLongLong());
        l.conciliado = rs.campo(2).toBool();
        l.lancamentoId = long(rs.campo(3).toLongLong());
        l.valor = gfArredondar(rs.campo(4).toDouble(), 2);
        l.historico = rs.campo(5).toString();
        l.data = rs.campo(6).toDate();
        l.entrada = senso == 1 || senso == 5;
        if (l.entrada) {
            saldo += l.valor;
            m.entradas += l.valor;
        } else {
            saldo -= l.valor;
            m.saidas += l.valor;
        }
        l.saldo = gfArredondar(saldo, 2);
        m.linhas << l;
    }
    m.entradas = gfArredondar(m.entradas, 2);
    m.saidas = gfArredondar(m.saidas, 2);
    m.atual = gfArredondar(saldo, 2);
    return m;
}

comum::Resultado gfConciliarLancamentos(const QList<long>& plChaves, bool pbConciliar, qint16 piPermissao)
{
    if (plChaves.isEmpty()) return comum::Resultado::sucesso();
    QStringList marcas;
    QVariantList par{pbConciliar ? 1 : 0};
    for (long id : plChaves) {
        marcas << QStringLiteral("?");
        par << qlonglong(id);
    }
    par << qlonglong(calc::unidadeAtual());
    return comum::gravarEmTransacao([&] {
        const int r = gfExecutarSQL(QStringLiteral("UPDATE Lancamento SET Conciliado = ? WHERE LancamentoID IN (%1) "
                                                   "AND UnidadeOperacionalID = ?")
                                        .arg(marcas.join(QStringLiteral(", "))),
                                    piPermissao, false, par);
        return r == kSqlExecutado ? comum::Resultado::sucesso() : comum::Resultado::falha(comum::kErroGravacao);
    });
}

} // namespace tesouraria

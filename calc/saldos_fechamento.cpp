#include "calc/saldos_fechamento.h"

#include "calc/consultas.h"
#include "calc/saldos_conta.h"
#include "common/execucao.h"
#include "common/nulos.h"
#include "platform/db/erro.h"

#include <QList>
#include <QVariantList>

namespace {

enum class Conta { Caixa,
                   Banco,
                   Plano };

struct Janela {
    QDate anterior; // first day of the last closed month
    QDate inicio;
    QDate fim; // excluded
};

Janela janela(const QDate& ultimoMesFechado)
{
    Janela j;
    j.anterior = QDate(ultimoMesFechado.year(), ultimoMesFechado.month(), 1);
    j.inicio = j.anterior.addMonths(1);
    j.fim = j.inicio.addMonths(1);
    return j;
}

// Tables and columns by kind: fixed texts, never data.
QString tabelaSaldo(Conta c)
{
    switch (c) {
    case Conta::Caixa: return QStringLiteral("SaldoContaCaixa");
    case Conta::Banco: return QStringLiteral("SaldoContaMovimento");
    default: return QStringLiteral("SaldoPlanoConta");
    }
}
QString tabelaConta(Conta c) { return tabelaSaldo(c).mid(5); }
QString colunaConta(Conta c) { return tabelaConta(c) + QStringLiteral("ID"); }

// The accounts a closing statement covers: one, or every row of the register but those closed
// on their own (opened within the month).
struct Contas {
    long uma = 0;
    QList<long> fora;
};

// The condition on the account column expr, its values appended to par.
QString filtroContas(Conta c, const QString& expr, const Contas& contas, QVariantList& par)
{
    if (contas.uma > 0) {
        par << qlonglong(contas.uma);
        return expr + QStringLiteral(" = ?");
    }
    QString filtro = QStringLiteral("%1 IN (SELECT %2 FROM %3)").arg(expr, colunaConta(c), tabelaConta(c));
    if (!contas.fora.isEmpty()) {
        filtro += QStringLiteral(" AND %1 NOT IN (?%2)").arg(expr, QStringLiteral(", ?").repeated(contas.fora.size() - 1));
        for (long id : contas.fora) par << qlonglong(id);
    }
    return filtro;
}

// Each account's snapshot balance of the last closed month, the first row where there are several.
QHash<long, double> saldosAnteriores(Conta c, const Contas& contas, const Janela& j)
{
    const QString coluna = QStringLiteral("s.") + colunaConta(c);
    QVariantList par{qlonglong(calc::unidadeAtual()), j.anterior, j.inicio};
    const QString filtro = filtroContas(c, coluna, contas, par);
    QHash<long, double> saldos;
    for (db::Recordset rs = calc::consultar(QStringLiteral("SELECT %1, s.Saldo FROM %2 s WHERE s.UnidadeOperacionalID = ? "
                                                           "AND s.MesFechamento >= ? AND s.MesFechamento < ? AND %3 "
                                                           "ORDER BY %1, s.MesFechamento")
                                                .arg(coluna, tabelaSaldo(c), filtro),
                                            par);
         !rs.eof(); rs.moveNext()) {
        const long id = long(rs.campo(0).toLongLong());
        if (!saldos.contains(id)) saldos.insert(id, gfTratarNuloNumero(rs.campo(1)));
    }
    return saldos;
}

void carimbarSaldosFechamento(const QString& sql, const QVariantList& par, bool mensagem)
{
    if (gfExecutarSQL(sql, 1, mensagem, par) != kSqlExecutado)
        throw db::ErroBD(db::TipoErro::Outro, gfUltimoErroSQL());
}

using Movimentos = QHash<long, calc::SaldoFechamento>;

// Sums by account and sense (account, sense, sum): receivables and incoming transfers are
// entries, payables and outgoing transfers exits.
void somarPorSentido(const QString& sql, const QVariantList& par, Movimentos& m)
{
    for (db::Recordset rs = calc::consultar(sql, par); !rs.eof(); rs.moveNext()) {
        calc::SaldoFechamento& f = m[long(rs.campo(0).toLongLong())];
        const double valor = gfTratarNuloNumero(rs.campo(2));
        switch (rs.campo(1).toInt()) {
        case 1:
        case 5: f.entradas += valor; break;
        case 2:
        case 4: f.saidas += valor; break;
        }
    }
}

// The month's settlements of the accounts, by account; the settlements and their titles are
// stamped. The cash box and bank account are the settlement's own, the chart-of-accounts entry
// is the title's. Settlements before desde (the day after an opening) never count.
Movimentos somarECarimbar(Conta c, const Contas& contas, const Janela& j, const QDate& desde, bool mensagem)
{
    // The unary plus keeps a title's account out of the index choice: by it the closing would read
    // every settled title of the account's history; the month's settlements come by their date.
    const QString conta = c == Conta::Plano ? QStringLiteral("l.PlanoContaID") : QStringLiteral("lb.") + colunaConta(c);
    QVariantList par{qlonglong(calc::unidadeAtual())};
    const QString filtro = filtroContas(c, c == Conta::Plano ? QStringLiteral("+") + conta : conta, contas, par);
    par << (desde.isValid() && desde > j.inicio ? desde : j.inicio) << j.fim;
    const QString de = QStringLiteral("FROM LancamentoBaixas lb INNER JOIN Lancamento l ON l.LancamentoID = "
                                      "lb.LancamentoID WHERE l.SensoLancamentoID IN (1, 2, 4, 5) AND "
                                      "l.UnidadeOperacionalID = ? AND %1 AND lb.DataBaixa >= ? AND lb.DataBaixa < ?")
                           .arg(filtro);
    Movimentos m;
    somarPorSentido(QStringLiteral("SELECT %1, l.SensoLancamentoID, SUM(lb.ValorTotalBaixa) %2 GROUP BY %1, "
                                   "l.SensoLancamentoID")
                        .arg(conta, de),
                    par, m);
    const QVariantList carimbo = QVariantList{j.inicio} + par;
    carimbarSaldosFechamento(QStringLiteral("UPDATE Lancamento SET DataFechamento = ? WHERE LancamentoID IN "
                                            "(SELECT lb.LancamentoID ")
                                 + de + QLatin1Char(')'),
                             carimbo, mensagem);
    carimbarSaldosFechamento(QStringLiteral(
                                 "UPDATE LancamentoBaixas SET DataFechamento = ? WHERE LancamentoBaixasID IN "
                                 "(SELECT lb.LancamentoBaixasID ")
                                 + de + QLatin1Char(')'),
                             carimbo, mensagem);
    return m;
}

// Paid titles of the accounts settled on the title row itself, with no settlement row (a discount
// operation's charges): no cash box or bank moves, but the account's receipts and payments count
// them. Added to m and stamped.
void somarPagosSemBaixa(const Contas& contas, const Janela& j, Movimentos& m)
{
    QVariantList par{qlonglong(calc::unidadeAtual())};
    const QString filtro = filtroContas(Conta::Plano, QStringLiteral("l.PlanoContaID"), contas, par);
    par << j.inicio << j.fim;
    // By the state the planner would read every paid title of the history: the unary plus leaves
    // it to the account and date.
    const QString de = QStringLiteral("FROM Lancamento l WHERE l.SensoLancamentoID IN (1, 2, 4, 5) AND +l.SituacaoID = 6 "
                                      "AND l.UnidadeOperacionalID = ? AND %1 AND l.DataBaixa >= ? AND l.DataBaixa < ? "
                                      "AND NOT EXISTS (SELECT 1 FROM LancamentoBaixas lb WHERE lb.LancamentoID = "
                                      "l.LancamentoID)")
                           .arg(filtro);
    somarPorSentido(QStringLiteral("SELECT l.PlanoContaID, l.SensoLancamentoID, SUM(l.ValorBaixa) %1 GROUP BY "
                                   "l.PlanoContaID, l.SensoLancamentoID")
                        .arg(de),
                    par, m);
    carimbarSaldosFechamento(QStringLiteral("UPDATE Lancamento SET DataFechamento = ? WHERE LancamentoID IN "
                                            "(SELECT l.LancamentoID ")
                                 + de + QLatin1Char(')'),
                             QVariantList{j.inicio} + par, false);
}

Movimentos movimentosDoMes(Conta c, const Contas& contas, const Janela& j, const QDate& desde = {})
{
    // The bank accounts' stamps show the write routine's success message, the others' do not.
    Movimentos m = somarECarimbar(c, contas, j, desde, c == Conta::Banco);
    if (c == Conta::Plano) somarPagosSemBaixa(contas, j, m);
    return m;
}

// The balance a cash box or bank account closes from without a previous month's snapshot (its
// first closing): the account balance before the month, opening balance and earlier settlements
// included, so the snapshot always equals the balance from the whole history.
double saldoAntesDoMes(Conta c, long id, const Janela& j)
{
    QDate dia = j.inicio;
    return gfCalcularSaldoConta(dia, c == Conta::Caixa ? id : 0, c == Conta::Banco ? id : 0);
}

// The first settlement day that counts for an account opened on inicial: settlements on or
// before the opening date never do.
QDate primeiroDiaContado(const QDate& inicial) { return inicial.isValid() ? inicial.addDays(1) : QDate(); }

double fecharUma(Conta c, long id, const QDate& ultimoMesFechado, double& entradas, double& saidas, double& base)
{
    const Janela j = janela(ultimoMesFechado);
    const Contas uma{id, {}};
    QDate desde;
    if (c == Conta::Plano) {
        base = saldosAnteriores(c, uma, j).value(id, 0);
    } else {
        const QHash<long, double> anterior = saldosAnteriores(c, uma, j);
        base = anterior.contains(id) ? anterior.value(id) : saldoAntesDoMes(c, id, j);
        QDate inicial;
        double saldoInicial = 0;
        gfPegarSaldoInicialConta(c == Conta::Caixa ? id : 0, c == Conta::Banco ? id : 0, inicial, saldoInicial);
        desde = primeiroDiaContado(inicial);
    }
    const calc::SaldoFechamento f = movimentosDoMes(c, uma, j, desde).value(id);
    entradas = f.entradas;
    saidas = f.saidas;
    return base + entradas - saidas;
}

QHash<long, calc::SaldoFechamento> fecharTodas(Conta c, const QDate& ultimoMesFechado)
{
    const Janela j = janela(ultimoMesFechado);
    QList<long> ids;
    QHash<long, QDate> desde; // accounts opened within the month or later close on their own
    const QString sql = c == Conta::Plano ? QStringLiteral("SELECT %1 FROM %2")
                                          : QStringLiteral("SELECT %1, DataInicial FROM %2");
    for (db::Recordset rs = calc::consultar(sql.arg(colunaConta(c), tabelaConta(c))); !rs.eof(); rs.moveNext()) {
        const long id = long(rs.campo(0).toLongLong());
        ids << id;
        if (c == Conta::Plano) continue;
        const QDate primeiro = primeiroDiaContado(rs.campo(1).toDate());
        if (primeiro.isValid() && primeiro > j.inicio) desde.insert(id, primeiro);
    }
    const QHash<long, double> anteriores = saldosAnteriores(c, {}, j);
    const Movimentos mes = movimentosDoMes(c, Contas{0, desde.keys()}, j);
    QHash<long, calc::SaldoFechamento> saldos;
    for (long id : std::as_const(ids)) {
        const double base = anteriores.contains(id) ? anteriores.value(id)
                            : c == Conta::Plano    ? 0
                                                   : saldoAntesDoMes(c, id, j);
        calc::SaldoFechamento f =
            desde.contains(id) ? movimentosDoMes(c, Contas{id, {}}, j, desde.value(id)).value(id) : mes.value(id);
        f.saldo = base + f.entradas - f.saidas;
        saldos.insert(id, f);
    }
    return saldos;
}

} // namespace

double gfFecharSaldoContaCaixa(long plContaCaixaId, const QDate& pdtUltimoMesFechado, double& pdEntradas,
                               double& pdSaidas, double& pdSaldoAnterior)
{
    return fecharUma(Conta::Caixa, plContaCaixaId, pdtUltimoMesFechado, pdEntradas, pdSaidas, pdSaldoAnterior);
}

double gfFecharSaldoPlanoConta(long plPlanoContaId, const QDate& pdtUltimoMesFechado, double& pdEntradas,
                               double& pdSaidas)
{
    double base = 0;
    return fecharUma(Conta::Plano, plPlanoContaId, pdtUltimoMesFechado, pdEntradas, pdSaidas, base);
}

double gfFecharSaldoContaMovimento(long plContaMovimentoId, const QDate& pdtUltimoMesFechado, double& pdEntradas,
                                   double& pdSaidas)
{
    double base = 0;
    return fecharUma(Conta::Banco, plContaMovimentoId, pdtUltimoMesFechado, pdEntradas, pdSaidas, base);
}

void gfPegarSaldoInicialConta(long plContaCaixaId, long plContaMovimentoId, QDate& pdtData, double& pdSaldo)
{
    db::Recordset rs =
        plContaCaixaId > 0
            ? calc::consultar(QStringLiteral("SELECT DataInicial, SaldoInicial FROM ContaCaixa WHERE ContaCaixaID = ?"),
                              {qlonglong(plContaCaixaId)})
            : calc::consultar(
                QStringLiteral("SELECT DataInicial, SaldoInicial FROM ContaMovimento WHERE ContaMovimentoID = ?"),
                {qlonglong(plContaMovimentoId)});
    pdtData = QDate();
    pdSaldo = 0;
    if (rs.eof())
        return;
    pdtData = rs.campo(0).toDate();
    pdSaldo = gfTratarNuloNumero(rs.campo(1));
}

namespace calc {

QHash<long, SaldoFechamento> fecharSaldosPlanoConta(const QDate& pdtUltimoMesFechado)
{
    return fecharTodas(Conta::Plano, pdtUltimoMesFechado);
}

QHash<long, SaldoFechamento> fecharSaldosContaMovimento(const QDate& pdtUltimoMesFechado)
{
    return fecharTodas(Conta::Banco, pdtUltimoMesFechado);
}

QHash<long, SaldoFechamento> fecharSaldosContaCaixa(const QDate& pdtUltimoMesFechado)
{
    return fecharTodas(Conta::Caixa, pdtUltimoMesFechado);
}

} // namespace calc

#include "calc/saldos_fechamento.h"

#include "calc/consultas.h"
#include "calc/saldos_conta.h"
#include "common/execucao.h"
#include "common/nulos.h"
#include "platform/db/erro.h"

#include <QList>
#include <QSet>
#include <QStringList>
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

// The accounts of one register a closing statement covers: one, or every row of the register but
// those closed on their own (opened within the month).
struct Contas {
    Conta c = Conta::Plano;
    long uma = 0;
    QSet<long> registro; // every row, when uma is 0
    QList<long> fora;
    bool inclui(long id) const { return uma > 0 ? id == uma : registro.contains(id) && !fora.contains(id); }
};

// The condition on the account column expr, its values appended to par.
QString filtroContas(const Contas& contas, const QString& expr, QVariantList& par)
{
    if (contas.uma > 0) {
        par << qlonglong(contas.uma);
        return expr + QStringLiteral(" = ?");
    }
    QString filtro =
        QStringLiteral("%1 IN (SELECT %2 FROM %3)").arg(expr, colunaConta(contas.c), tabelaConta(contas.c));
    if (!contas.fora.isEmpty()) {
        filtro +=
            QStringLiteral(" AND %1 NOT IN (?%2)").arg(expr, QStringLiteral(", ?").repeated(contas.fora.size() - 1));
        for (long id : contas.fora) par << qlonglong(id);
    }
    return filtro;
}

// Each account's snapshot balance of the last closed month, the first row where there are several.
QHash<long, double> saldosAnteriores(const Contas& contas, const Janela& j)
{
    const QString coluna = QStringLiteral("s.") + colunaConta(contas.c);
    QVariantList par{qlonglong(calc::unidadeAtual()), j.anterior, j.inicio};
    const QString filtro = filtroContas(contas, coluna, par);
    QHash<long, double> saldos;
    for (db::Recordset rs =
             calc::consultar(QStringLiteral("SELECT %1, s.Saldo FROM %2 s WHERE s.UnidadeOperacionalID = ? "
                                            "AND s.MesFechamento >= ? AND s.MesFechamento < ? AND %3 "
                                            "ORDER BY %1, s.MesFechamento")
                                 .arg(coluna, tabelaSaldo(contas.c), filtro),
                             par);
         !rs.eof(); rs.moveNext()) {
        const long id = long(rs.campo(0).toLongLong());
        if (!saldos.contains(id)) saldos.insert(id, gfTratarNuloNumero(rs.campo(1)));
    }
    return saldos;
}

// Stamps DataFechamento = inicio on the rows of the table whose key is among those the selection
// (FROM ... WHERE ..., over its parameters par) gives. Rows already stamped with the month are
// not written again.
void carimbarSaldosFechamento(const QString& tabela, const QString& chave, const QString& selecao,
                              const QVariantList& par, const QDate& inicio, bool mensagem)
{
    const QString sql = QStringLiteral("UPDATE %1 SET DataFechamento = ? WHERE (DataFechamento IS NULL OR "
                                       "DataFechamento <> ?) AND %2ID IN (SELECT %3ID %4)")
                            .arg(tabela, tabela, chave, selecao);
    if (gfExecutarSQL(sql, 1, mensagem, QVariantList{inicio, inicio} + par) != kSqlExecutado)
        throw db::ErroBD(db::TipoErro::Outro, gfUltimoErroSQL());
}

using Movimentos = QHash<long, calc::SaldoFechamento>;

// The month's entries and exits by register and account.
struct MovimentosContas {
    Movimentos porConta[3]; // by Conta
    Movimentos& de(Conta c) { return porConta[int(c)]; }
};

// Receivables and incoming transfers are entries, payables and outgoing transfers exits.
void somarSentido(calc::SaldoFechamento& f, int sentido, double valor)
{
    switch (sentido) {
    case 1:
    case 5: f.entradas += valor; break;
    case 2:
    case 4: f.saidas += valor; break;
    }
}

// The account a settlement counts for in each register: the title's chart-of-accounts entry, the
// settlement's own bank account and cash box, in the columns the sums select them.
QString colunaMovimento(Conta c)
{
    return c == Conta::Plano ? QStringLiteral("l.PlanoContaID") : QStringLiteral("lb.") + colunaConta(c);
}
int posicaoMovimento(Conta c) { return c == Conta::Plano ? 0 : c == Conta::Banco ? 1 : 2; }

// The month's settlements of the accounts of the registers, added to m by register and account;
// the settlements and their titles are stamped. All registers are read in one pass over the
// month. Settlements before desde (the day after an opening) never count.
void somarECarimbar(const QList<const Contas*>& alvos, const Janela& j, const QDate& desde, bool mensagem,
                    MovimentosContas& m)
{
    QVariantList par{qlonglong(calc::unidadeAtual())};
    QStringList filtros;
    // The unary plus keeps a title's account out of the index choice: by it the closing would read
    // every settled title of the account's history; the month's settlements come by their date.
    for (const Contas* a : alvos)
        filtros << filtroContas(*a, (a->c == Conta::Plano ? QStringLiteral("+") : QString()) + colunaMovimento(a->c),
                                par);
    par << (desde.isValid() && desde > j.inicio ? desde : j.inicio) << j.fim;
    const QString de = QStringLiteral("FROM LancamentoBaixas lb INNER JOIN Lancamento l ON l.LancamentoID = "
                                      "lb.LancamentoID WHERE l.SensoLancamentoID IN (1, 2, 4, 5) AND "
                                      "l.UnidadeOperacionalID = ? AND (%1) AND lb.DataBaixa >= ? AND lb.DataBaixa < ?")
                           .arg(filtros.join(QStringLiteral(" OR ")));
    const QString grupos =
        QStringLiteral("%1, %2, %3, l.SensoLancamentoID")
            .arg(colunaMovimento(Conta::Plano), colunaMovimento(Conta::Banco), colunaMovimento(Conta::Caixa));
    for (db::Recordset rs =
             calc::consultar(QStringLiteral("SELECT %1, SUM(lb.ValorTotalBaixa) %2 GROUP BY %1").arg(grupos, de), par);
         !rs.eof(); rs.moveNext()) {
        const int sentido = rs.campo(3).toInt();
        const double valor = gfTratarNuloNumero(rs.campo(4));
        for (const Contas* a : alvos) {
            const db::Valor conta = rs.campo(posicaoMovimento(a->c));
            if (!conta.isNull() && a->inclui(long(conta.toLongLong())))
                somarSentido(m.de(a->c)[long(conta.toLongLong())], sentido, valor);
        }
    }
    carimbarSaldosFechamento(QStringLiteral("Lancamento"), QStringLiteral("lb.Lancamento"), de, par, j.inicio,
                             mensagem);
    carimbarSaldosFechamento(QStringLiteral("LancamentoBaixas"), QStringLiteral("lb.LancamentoBaixas"), de, par,
                             j.inicio, mensagem);
}

// Paid titles of the accounts settled on the title row itself, with no settlement row (a discount
// operation's charges): no cash box or bank moves, but the account's receipts and payments count
// them. Added to m and stamped.
void somarPagosSemBaixa(const Contas& contas, const Janela& j, Movimentos& m)
{
    QVariantList par{qlonglong(calc::unidadeAtual())};
    const QString filtro = filtroContas(contas, QStringLiteral("l.PlanoContaID"), par);
    par << j.inicio << j.fim;
    // By the state the planner would read every paid title of the history: the unary plus leaves
    // it to the account and date.
    const QString de =
        QStringLiteral("FROM Lancamento l WHERE l.SensoLancamentoID IN (1, 2, 4, 5) AND +l.SituacaoID = 6 "
                       "AND l.UnidadeOperacionalID = ? AND %1 AND l.DataBaixa >= ? AND l.DataBaixa < ? "
                       "AND NOT EXISTS (SELECT 1 FROM LancamentoBaixas lb WHERE lb.LancamentoID = "
                       "l.LancamentoID)")
            .arg(filtro);
    for (db::Recordset rs = calc::consultar(QStringLiteral("SELECT l.PlanoContaID, l.SensoLancamentoID, "
                                                           "SUM(l.ValorBaixa) %1 GROUP BY l.PlanoContaID, "
                                                           "l.SensoLancamentoID")
                                                .arg(de),
                                            par);
         !rs.eof(); rs.moveNext())
        somarSentido(m[long(rs.campo(0).toLongLong())], rs.campo(1).toInt(), gfTratarNuloNumero(rs.campo(2)));
    carimbarSaldosFechamento(QStringLiteral("Lancamento"), QStringLiteral("l.Lancamento"), de, par, j.inicio, false);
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

// One account's closing: its base (the snapshot, or the balance before the month) and the month.
calc::SaldoFechamento fecharUma(Conta c, long id, const Janela& j, const QDate& desde, double& base)
{
    const Contas uma{c, id, {}, {}};
    const QHash<long, double> anterior = saldosAnteriores(uma, j);
    base = anterior.contains(id) ? anterior.value(id) : c == Conta::Plano ? 0 : saldoAntesDoMes(c, id, j);
    // The bank accounts' stamps show the write routine's success message, the others' do not.
    MovimentosContas m;
    somarECarimbar({&uma}, j, desde, c == Conta::Banco, m);
    if (c == Conta::Plano) somarPagosSemBaixa(uma, j, m.de(c));
    calc::SaldoFechamento f = m.de(c).value(id);
    f.saldo = base + f.entradas - f.saidas;
    return f;
}

double fecharUma(Conta c, long id, const QDate& ultimoMesFechado, double& entradas, double& saidas, double& base)
{
    QDate desde;
    if (c != Conta::Plano) {
        QDate inicial;
        double saldoInicial = 0;
        gfPegarSaldoInicialConta(c == Conta::Caixa ? id : 0, c == Conta::Banco ? id : 0, inicial, saldoInicial);
        desde = primeiroDiaContado(inicial);
    }
    const calc::SaldoFechamento f = fecharUma(c, id, janela(ultimoMesFechado), desde, base);
    entradas = f.entradas;
    saidas = f.saidas;
    return f.saldo;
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

SaldosFechamentoContas fecharSaldosContas(const QDate& pdtUltimoMesFechado)
{
    const Janela j = janela(pdtUltimoMesFechado);
    const Conta registros[] = {Conta::Plano, Conta::Banco, Conta::Caixa};
    Contas todas[3];
    QHash<long, QDate> desde[3]; // accounts opened within the month or later close on their own
    QList<long> ids[3];
    for (const Conta c : registros) {
        const int i = int(c);
        todas[i].c = c;
        const QString sql =
            c == Conta::Plano ? QStringLiteral("SELECT %1 FROM %2") : QStringLiteral("SELECT %1, DataInicial FROM %2");
        for (db::Recordset rs = consultar(sql.arg(colunaConta(c), tabelaConta(c))); !rs.eof(); rs.moveNext()) {
            const long id = long(rs.campo(0).toLongLong());
            ids[i] << id;
            todas[i].registro.insert(id);
            if (c == Conta::Plano) continue;
            const QDate primeiro = primeiroDiaContado(rs.campo(1).toDate());
            if (primeiro.isValid() && primeiro > j.inicio) desde[i].insert(id, primeiro);
        }
    }
    QHash<long, double> anteriores[3];
    for (const Conta c : registros) anteriores[int(c)] = saldosAnteriores(todas[int(c)], j);
    for (const Conta c : registros) todas[int(c)].fora = desde[int(c)].keys();
    MovimentosContas mes;
    somarECarimbar({&todas[int(Conta::Plano)], &todas[int(Conta::Banco)], &todas[int(Conta::Caixa)]}, j, {},
                   !ids[int(Conta::Banco)].isEmpty(), mes);
    somarPagosSemBaixa(todas[int(Conta::Plano)], j, mes.de(Conta::Plano));
    SaldosFechamentoContas saldos;
    QHash<long, SaldoFechamento>* destino[3];
    destino[int(Conta::Plano)] = &saldos.planos;
    destino[int(Conta::Banco)] = &saldos.bancos;
    destino[int(Conta::Caixa)] = &saldos.caixas;
    for (const Conta c : registros) {
        const int i = int(c);
        for (long id : std::as_const(ids[i])) {
            SaldoFechamento f;
            if (desde[i].contains(id)) {
                double base = 0;
                f = fecharUma(c, id, j, desde[i].value(id), base);
            } else {
                const double base = anteriores[i].contains(id) ? anteriores[i].value(id)
                                    : c == Conta::Plano        ? 0
                                                               : saldoAntesDoMes(c, id, j);
                f = mes.de(c).value(id);
                f.saldo = base + f.entradas - f.saidas;
            }
            destino[i]->insert(id, f);
        }
    }
    return saldos;
}

} // namespace calc

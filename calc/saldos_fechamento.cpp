#include "calc/saldos_fechamento.h"

#include "calc/consultas.h"
#include "calc/saldos_conta.h"
#include "common/execucao.h"
#include "common/nulos.h"
#include "platform/db/erro.h"

#include <QVariantList>
#include <optional>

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
QString colunaConta(Conta c)
{
    switch (c) {
    case Conta::Caixa: return QStringLiteral("ContaCaixaID");
    case Conta::Banco: return QStringLiteral("ContaMovimentoID");
    default: return QStringLiteral("PlanoContaID");
    }
}

std::optional<double> saldoAnterior(Conta c, long id, const Janela& j)
{
    db::Recordset rs = calc::consultar(QStringLiteral("SELECT Saldo FROM %1 WHERE %2 = ? AND UnidadeOperacionalID = ? "
                                                      "AND MesFechamento >= ? AND MesFechamento < ?")
                                           .arg(tabelaSaldo(c), colunaConta(c)),
                                       {qlonglong(id), qlonglong(calc::unidadeAtual()), j.anterior, j.inicio});
    if (rs.eof())
        return std::nullopt;
    return gfTratarNuloNumero(rs.campo(0));
}

// The settlements of the month: the cash box and bank account are the settlement's own, the
// chart-of-accounts entry is the title's.
struct Selecao {
    QString deBaixas; // FROM ... WHERE ... over lb and l, with %1 for the directions
    QVariantList par;
};

Selecao selecao(Conta c, long id, const Janela& j, const QDate& desde)
{
    Selecao s;
    // The unary plus keeps a title's account out of the index choice: by it the closing would read
    // every settled title of the account's history; the month's settlements come by their date.
    const QString conta =
        c == Conta::Plano ? QStringLiteral("+l.PlanoContaID") : QStringLiteral("lb.") + colunaConta(c);
    s.deBaixas = QStringLiteral("FROM LancamentoBaixas lb INNER JOIN Lancamento l ON l.LancamentoID = lb.LancamentoID "
                                "WHERE l.SensoLancamentoID IN (%1) AND l.UnidadeOperacionalID = ? AND %2 = ? "
                                "AND lb.DataBaixa >= ? AND lb.DataBaixa < ?")
                     .arg(QStringLiteral("%1"), conta);
    s.par = {qlonglong(calc::unidadeAtual()), qlonglong(id), desde.isValid() && desde > j.inicio ? desde : j.inicio,
             j.fim};
    return s;
}

void carimbarSaldosFechamento(const QString& sql, const QVariantList& par, bool mensagem)
{
    if (gfExecutarSQL(sql, 1, mensagem, par) != kSqlExecutado)
        throw db::ErroBD(db::TipoErro::Outro, gfUltimoErroSQL());
}

double somarECarimbar(const Selecao& s, const QString& sentidos, const Janela& j, bool mensagem)
{
    const QString de = s.deBaixas.arg(sentidos);
    const double total =
        gfTratarNuloNumero(calc::primeiroValor(QStringLiteral("SELECT SUM(lb.ValorTotalBaixa) ") + de, s.par));
    const QVariantList par = QVariantList{j.inicio} + s.par;
    carimbarSaldosFechamento(QStringLiteral("UPDATE Lancamento SET DataFechamento = ? WHERE LancamentoID IN "
                                            "(SELECT lb.LancamentoID ")
                                 + de + QLatin1Char(')'),
                             par, mensagem);
    carimbarSaldosFechamento(QStringLiteral(
                                 "UPDATE LancamentoBaixas SET DataFechamento = ? WHERE LancamentoBaixasID IN "
                                 "(SELECT lb.LancamentoBaixasID ")
                                 + de + QLatin1Char(')'),
                             par, mensagem);
    return total;
}

// Paid titles of the account settled on the title row itself, with no settlement row (a discount
// operation's charges): no cash box or bank moves, but the account's receipts and payments count them.
double somarPagosSemBaixa(long id, const QString& sentidos, const Janela& j, bool mensagem)
{
    const QString de = QStringLiteral("FROM Lancamento l WHERE l.SensoLancamentoID IN (%1) AND l.SituacaoID = 6 "
                                      "AND l.UnidadeOperacionalID = ? AND l.PlanoContaID = ? AND l.DataBaixa >= ? "
                                      "AND l.DataBaixa < ? AND NOT EXISTS (SELECT 1 FROM LancamentoBaixas lb WHERE "
                                      "lb.LancamentoID = l.LancamentoID)")
                           .arg(sentidos);
    const QVariantList par{qlonglong(calc::unidadeAtual()), qlonglong(id), j.inicio, j.fim};
    const double total = gfTratarNuloNumero(calc::primeiroValor(QStringLiteral("SELECT SUM(l.ValorBaixa) ") + de, par));
    carimbarSaldosFechamento(QStringLiteral("UPDATE Lancamento SET DataFechamento = ? WHERE LancamentoID IN "
                                            "(SELECT l.LancamentoID ")
                                 + de + QLatin1Char(')'),
                             QVariantList{j.inicio} + par, mensagem);
    return total;
}

double fechar(Conta c, long id, const QDate& ultimoMesFechado, double& entradas, double& saidas, double& base,
              const QDate& desde = {}, bool mensagem = false)
{
    const Janela j = janela(ultimoMesFechado);
    const Selecao s = selecao(c, id, j, desde);
    entradas = somarECarimbar(s, QStringLiteral("1, 5"), j, mensagem);
    saidas = somarECarimbar(s, QStringLiteral("2, 4"), j, mensagem);
    if (c == Conta::Plano) {
        entradas += somarPagosSemBaixa(id, QStringLiteral("1, 5"), j, mensagem);
        saidas += somarPagosSemBaixa(id, QStringLiteral("2, 4"), j, mensagem);
    }
    return base + entradas - saidas;
}

// The balance a cash box or bank account closes from: the previous month's snapshot or, without
// one (its first closing), the account balance before the month, opening balance and earlier
// settlements included, so the snapshot always equals the balance from the whole history.
// Answers the first settlement day that counts: settlements on or before the opening date never do.
QDate baseDaConta(Conta c, long id, const Janela& j, double& base)
{
    const long caixa = c == Conta::Caixa ? id : 0;
    const long banco = c == Conta::Banco ? id : 0;
    if (const auto anterior = saldoAnterior(c, id, j)) {
        base = *anterior;
    } else {
        QDate dia = j.inicio;
        base = gfCalcularSaldoConta(dia, caixa, banco);
    }
    QDate inicial;
    double saldoInicial = 0;
    gfPegarSaldoInicialConta(caixa, banco, inicial, saldoInicial);
    return inicial.isValid() ? inicial.addDays(1) : QDate();
}

} // namespace

double gfFecharSaldoContaCaixa(long plContaCaixaId, const QDate& pdtUltimoMesFechado, double& pdEntradas,
                               double& pdSaidas, double& pdSaldoAnterior)
{
    const QDate desde = baseDaConta(Conta::Caixa, plContaCaixaId, janela(pdtUltimoMesFechado), pdSaldoAnterior);
    return fechar(Conta::Caixa, plContaCaixaId, pdtUltimoMesFechado, pdEntradas, pdSaidas, pdSaldoAnterior, desde);
}

double gfFecharSaldoPlanoConta(long plPlanoContaId, const QDate& pdtUltimoMesFechado, double& pdEntradas,
                               double& pdSaidas)
{
    double base = saldoAnterior(Conta::Plano, plPlanoContaId, janela(pdtUltimoMesFechado)).value_or(0);
    return fechar(Conta::Plano, plPlanoContaId, pdtUltimoMesFechado, pdEntradas, pdSaidas, base);
}

double gfFecharSaldoContaMovimento(long plContaMovimentoId, const QDate& pdtUltimoMesFechado, double& pdEntradas,
                                   double& pdSaidas)
{
    double base = 0;
    const QDate desde = baseDaConta(Conta::Banco, plContaMovimentoId, janela(pdtUltimoMesFechado), base);
    return fechar(Conta::Banco, plContaMovimentoId, pdtUltimoMesFechado, pdEntradas, pdSaidas, base, desde, true);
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

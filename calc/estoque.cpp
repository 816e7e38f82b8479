#include "calc/estoque.h"

#include "calc/consultas.h"
#include "common/mes_fechado.h"
#include "common/formatacao.h"
#include "common/nulos.h"

#include <QHash>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace {

// What one sum over the movements counts. Every condition is bound as a parameter.
struct Filtro {
    std::optional<QDate> inicio;       // on or after
    std::optional<QDate> fimExclusivo; // before
    long pessoa = 0;
    long grade = 0;
    long transacao = 0;
    long producaoExcluir = 0;
    bool somenteProduzidos = false; // yielded rows with ProdutoAProduzir = 0 only
    bool reservas = false;
};

enum Componente { kEntradas = 1, kProduzidos = 3, kGastos, kAcertados, kReservados };

struct Produto {
    bool existe = false;
    bool controlaEstoque = false;
    double minima = 0;
    double maxima = 0;
};

Produto lerProduto(long produto)
{
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT ControlarEstoque, QuantidadeMinima, QuantidadeMaxima FROM Produto WHERE ProdutoID = ?"),
        {qlonglong(produto)});
    Produto p;
    if (rs.eof()) return p;
    p.existe = true;
    p.controlaEstoque = rs.campo(0).toLongLong() != 0;
    p.minima = gfTratarNuloNumero(rs.campo(1));
    p.maxima = gfTratarNuloNumero(rs.campo(2));
    return p;
}

// Adds the date window of one part.
void periodo(const Filtro& f, const QString& coluna, QString& sql, QVariantList& par)
{
    if (f.inicio) {
        sql += QStringLiteral(" AND %1 >= ?").arg(coluna);
        par << *f.inicio;
    }
    if (f.fimExclusivo) {
        sql += QStringLiteral(" AND %1 < ?").arg(coluna);
        par << *f.fimExclusivo;
    }
}

// With a start date (the open months after a snapshot, above all) each part picks the headers
// of the period first, through their date index, and then the product's lines of those headers,
// through the line index by product and header: the cost follows the period, not the whole
// history. Without one every header counts, and the product's own lines are read through the
// same index, from the product's side.
// The sense conditions sit in the sums rather than in the WHERE, where the index on the sense
// would tempt the planner into reading every transaction of a sense.
// Produto 0 sums every product at once, one row per product and part, its key in a fourth column.
calc::ConsultaEstoque montarSoma(long produto, long unidade, const Filtro& f)
{
    QStringList partes;
    QVariantList par;
    const bool todos = produto == 0;
    const QVariant vProduto = qlonglong(produto);
    const QVariant vUnidade = qlonglong(unidade);
    const bool porCabecalho = f.inicio.has_value();
    // The product's condition, or none; then the grouping column and clause.
    auto doProduto = [&](const QString& coluna) {
        if (todos) return QString();
        par << vProduto;
        return coluna + QStringLiteral(" = ? AND ");
    };
    auto agrupar = [&](const QString& coluna) {
        return todos ? QStringLiteral(", %1 AS Produto").arg(coluna) : QString();
    };
    // Without a start the unary plus keeps the grouping off the line's product index: through it
    // every line of the history and its header would be fetched at random; by the headers' date
    // they come in file order and are grouped apart.
    auto grupo = [&](const QString& coluna) {
        if (!todos) return QString();
        return QStringLiteral(" GROUP BY %1%2").arg(porCabecalho ? QString() : QStringLiteral("+"), coluna);
    };

    // Entries and exits in one pass over the lines; exits of unifying transactions stay out.
    {
        const QString c = porCabecalho ? QStringLiteral("c") : QStringLiteral("t");
        QString sql = QStringLiteral(
            "SELECT 1 AS Componente, SUM(IIf(t.SensoID = 1, tp.Quantidade, 0)) AS Total, "
            "SUM(IIf(t.SensoID = 2 AND (t.Unificadora = 0 OR t.Unificadora IS NULL), tp.Quantidade, 0)) AS Saidas");
        sql += agrupar(QStringLiteral("tp.ProdutoID"));
        const QString produtoLinha = doProduto(QStringLiteral("tp.ProdutoID"));
        sql += porCabecalho ? QStringLiteral(" FROM TransacaoProduto tp INNER JOIN Transacao t ON t.TransacaoID = "
                                             "tp.TransacaoID WHERE %1tp.TransacaoID IN (SELECT c.TransacaoID FROM "
                                             "Transacao c INNER JOIN Natureza n ON n.NaturezaID = c.NaturezaID WHERE ")
                                  .arg(produtoLinha)
                            : QStringLiteral(" FROM (TransacaoProduto tp INNER JOIN Transacao t ON t.TransacaoID = "
                                             "tp.TransacaoID) INNER JOIN Natureza n ON n.NaturezaID = t.NaturezaID "
                                             "WHERE %1")
                                  .arg(produtoLinha);
        sql += QStringLiteral("%1.UnidadeOperacionalID = ? AND n.InfluenciaEstoque = 1").arg(c);
        par << vUnidade;
        periodo(f, c + QStringLiteral(".Data"), sql, par);
        if (f.pessoa != 0) {
            sql += QStringLiteral(" AND %1.PessoaID = ?").arg(c);
            par << qlonglong(f.pessoa);
        }
        if (f.transacao > 0) {
            sql += QStringLiteral(" AND %1.TransacaoID = ?").arg(c);
            par << qlonglong(f.transacao);
        }
        if (porCabecalho) sql += QLatin1Char(')');
        if (f.grade > 0) {
            sql += QStringLiteral(" AND tp.ProdutoGradeID = ?");
            par << qlonglong(f.grade);
        }
        partes << sql + grupo(QStringLiteral("tp.ProdutoID"));
    }
    // Own production controls only: orders (2) and progress rows (3) never move stock.
    auto producao = [&](int componente, const QString& tabela, const QString& coluna) {
        QString sql = QStringLiteral("SELECT %1 AS Componente, SUM(pp.%3) AS Total, 0 AS Saidas%4 FROM %2 pp ")
                          .arg(componente)
                          .arg(tabela, coluna, agrupar(QStringLiteral("pp.ProdutoID")));
        const QString produtoLinha = doProduto(QStringLiteral("pp.ProdutoID"));
        sql +=
            porCabecalho
                ? QStringLiteral("WHERE %1pp.ProducaoID IN (SELECT pr.ProducaoID FROM Producao pr WHERE ")
                      .arg(produtoLinha)
                : QStringLiteral("INNER JOIN Producao pr ON pr.ProducaoID = pp.ProducaoID WHERE %1").arg(produtoLinha);
        sql += QStringLiteral("pr.UnidadeOperacionalID = ? AND pr.TipoProducaoID = 1 "
                              "AND (pr.Terceirizada = 0 OR pr.Terceirizada IS NULL)");
        par << vUnidade;
        periodo(f, QStringLiteral("pr.DataProducao"), sql, par);
        if (f.pessoa != 0) {
            sql += QStringLiteral(" AND pr.FornecedorID = ?");
            par << qlonglong(f.pessoa);
        }
        if (porCabecalho) sql += QLatin1Char(')');
        if (componente == kProduzidos && f.somenteProduzidos)
            sql += QStringLiteral(" AND (pp.ProdutoAProduzir = 0 OR pp.ProdutoAProduzir IS NULL)");
        if (componente == kGastos && f.producaoExcluir > 0) {
            sql += QStringLiteral(" AND pp.ProducaoID <> ?");
            par << qlonglong(f.producaoExcluir);
        }
        if (f.grade > 0) {
            sql += QStringLiteral(" AND pp.ProdutoGradeID = ?");
            par << qlonglong(f.grade);
        }
        partes << sql + grupo(QStringLiteral("pp.ProdutoID"));
    };

    producao(kProduzidos, QStringLiteral("ProducaoProdutoProduzido"), QStringLiteral("Quantidade"));
    producao(kGastos, QStringLiteral("ProducaoProduto"), QStringLiteral("QuantidadeEnviada"));
    {
        QString sql = QStringLiteral("SELECT %1 AS Componente, SUM(Quantidade) AS Total, 0 AS Saidas%2 FROM "
                                     "AcertoEstoque WHERE %3UnidadeOperacionalID = ?")
                          .arg(int(kAcertados))
                          .arg(agrupar(QStringLiteral("ProdutoID")), doProduto(QStringLiteral("ProdutoID")));
        par << vUnidade;
        periodo(f, QStringLiteral("DataAcerto"), sql, par);
        partes << sql + grupo(QStringLiteral("ProdutoID"));
    }
    if (f.reservas) {
        partes << QStringLiteral("SELECT %1 AS Componente, SUM(Quantidade) AS Total, 0 AS Saidas%2 FROM "
                                 "EstoqueReservado WHERE %3UnidadeOperacionalID = ?%4")
                      .arg(int(kReservados))
                      .arg(agrupar(QStringLiteral("ProdutoID")), doProduto(QStringLiteral("ProdutoID")),
                           grupo(QStringLiteral("ProdutoID")));
        par << vUnidade;
    }
    return {partes.join(QStringLiteral(" UNION ALL ")), par};
}

// One row of the sums (component, total, exits) into c.
void acumular(const db::Recordset& rs, ComponentesEstoque& c)
{
    const double total = gfTratarNuloNumero(rs.campo(1));
    switch (rs.campo(0).toInt()) {
    case kEntradas:
        c.entradas += total;
        c.saidas += gfTratarNuloNumero(rs.campo(2));
        break;
    case kProduzidos: c.produzidos += total; break;
    case kGastos: c.gastos += total; break;
    case kAcertados: c.acertados += total; break;
    case kReservados: c.reservados += total; break;
    }
}

ComponentesEstoque somar(long produto, long unidade, const Filtro& f)
{
    const calc::ConsultaEstoque consulta = montarSoma(produto, unidade, f);
    ComponentesEstoque c;
    for (db::Recordset rs = calc::consultar(consulta.sql, consulta.parametros); !rs.eof(); rs.moveNext())
        acumular(rs, c);
    return c;
}

// The sums of every product with movements, by product.
QHash<long, ComponentesEstoque> somarTodos(long unidade, const Filtro& f)
{
    const calc::ConsultaEstoque consulta = montarSoma(0, unidade, f);
    QHash<long, ComponentesEstoque> c;
    for (db::Recordset rs = calc::consultar(consulta.sql, consulta.parametros); !rs.eof(); rs.moveNext())
        acumular(rs, c[long(rs.campo(3).toLongLong())]);
    return c;
}

double saldo(const ComponentesEstoque& c) { return c.entradas - c.saidas + c.produzidos - c.gastos + c.acertados; }

calc::ConsultaEstoque consultaSaldoFechado(long produto, long unidade, const QDate& mes)
{
    return {QStringLiteral("SELECT Saldo FROM SaldoProduto WHERE ProdutoID = ? AND UnidadeOperacionalID = ? "
                           "AND MesFechamento >= ? AND MesFechamento < ?"),
            {qlonglong(produto), qlonglong(unidade), mes, mes.addMonths(1)}};
}

// Balance of the product's snapshot of that month in the unit; empty without a row.
std::optional<double> saldoFechado(long produto, long unidade, const QDate& mes)
{
    const calc::ConsultaEstoque consulta = consultaSaldoFechado(produto, unidade, mes);
    db::Recordset rs = calc::consultar(consulta.sql, consulta.parametros);
    if (rs.eof()) return std::nullopt;
    return gfTratarNuloNumero(rs.campo(0));
}

// What the current stock counts: the movements after the unit's last closed month, from the
// product's snapshot of that month; the whole history without one.
struct Partida {
    double base = 0;
    Filtro filtro;
};

Partida partidaAtual(long produto, long unidade)
{
    Partida p;
    if (const QDate fechado = comum::ultimoMesFechado(unidade); fechado.isValid()) {
        if (const auto fechadoSaldo = saldoFechado(produto, unidade, fechado)) {
            p.base = *fechadoSaldo;
            p.filtro.inicio = fechado.addMonths(1);
        }
    }
    return p;
}

QDate primeiroDia(const QDate& d) { return QDate(d.year(), d.month(), 1); }

} // namespace

namespace calc {

QList<ConsultaEstoque> consultasEstoqueAtual(long plProdutoId, long plUnidadeId)
{
    QList<ConsultaEstoque> consultas;
    if (const QDate fechado = comum::ultimoMesFechado(plUnidadeId); fechado.isValid())
        consultas << consultaSaldoFechado(plProdutoId, plUnidadeId, fechado);
    Partida p = partidaAtual(plProdutoId, plUnidadeId);
    p.filtro.reservas = true;
    consultas << montarSoma(plProdutoId, plUnidadeId, p.filtro);
    return consultas;
}

NivelEstoque nivelEstoque(long plProdutoId, double pdValor)
{
    const Produto p = lerProduto(plProdutoId);
    if (p.maxima < pdValor) return NivelEstoque::AcimaMaximo;
    if (p.minima > pdValor) return NivelEstoque::AbaixoMinimo;
    return NivelEstoque::Normal;
}

} // namespace calc

double gfCalcularEstoqueProduto(long plProdutoId, const QDate& pdtInicio, long plProducaoExcluir,
                                bool pbDeduzirReservado, double& pdSaidas, double& pdEntradas, double& pdProduzidos,
                                double& pdGastos, double& pdAcertados, double& pdReservados)
{
    const long unidade = calc::unidadeAtual();
    ComponentesEstoque c;
    double base = 0;
    if (lerProduto(plProdutoId).controlaEstoque) {
        Partida p;
        if (pdtInicio.isValid())
            p.filtro.inicio = pdtInicio;
        else
            p = partidaAtual(plProdutoId, unidade);
        base = p.base;
        p.filtro.producaoExcluir = plProducaoExcluir;
        p.filtro.reservas = true;
        c = somar(plProdutoId, unidade, p.filtro);
    }
    pdSaidas = c.saidas;
    pdEntradas = c.entradas;
    pdProduzidos = c.produzidos;
    pdGastos = c.gastos;
    pdAcertados = c.acertados;
    pdReservados = c.reservados;
    double resultado = base + saldo(c);
    if (pbDeduzirReservado) resultado -= c.reservados;
    return resultado;
}

double gfCalcularEstoqueAtual(long plProdutoId, bool pbDeduzirReservado)
{
    double a, b, c, d, e, f;
    return gfCalcularEstoqueProduto(plProdutoId, QDate(), 0, pbDeduzirReservado, a, b, c, d, e, f);
}

double gfCalcularEstoqueProdutoFechamento(long plProdutoId, const QDate& pdtUltimoMesFechado,
                                          ComponentesEstoque& pcComponentes)
{
    pcComponentes = {};
    if (!pdtUltimoMesFechado.isValid() || !lerProduto(plProdutoId).controlaEstoque) return 0;
    const long unidade = calc::unidadeAtual();
    const QDate fechado = primeiroDia(pdtUltimoMesFechado);
    Filtro f;
    f.reservas = true;
    f.fimExclusivo = fechado.addMonths(2);
    double base = 0;
    if (const auto fechadoSaldo = saldoFechado(plProdutoId, unidade, fechado)) {
        base = *fechadoSaldo;
        f.inicio = fechado.addMonths(1);
    }
    pcComponentes = somar(plProdutoId, unidade, f);
    return base + saldo(pcComponentes);
}

namespace calc {

QHash<long, EstoqueFechamento> estoquesFechamento(const QDate& pdtUltimoMesFechado)
{
    QHash<long, EstoqueFechamento> estoques;
    if (!pdtUltimoMesFechado.isValid()) return estoques;
    const long unidade = calc::unidadeAtual();
    const QDate fechado = primeiroDia(pdtUltimoMesFechado);
    QList<long> controlados;
    for (db::Recordset rs = calc::consultar(QStringLiteral("SELECT ProdutoID, ControlarEstoque FROM Produto"));
         !rs.eof(); rs.moveNext())
        if (rs.campo(1).toLongLong() != 0) controlados << long(rs.campo(0).toLongLong());
    // The snapshots of the closed month, the first row where there are several.
    QHash<long, double> bases;
    for (db::Recordset rs = calc::consultar(
             QStringLiteral("SELECT s.ProdutoID, s.Saldo FROM SaldoProduto s WHERE s.UnidadeOperacionalID = ? AND "
                            "s.MesFechamento >= ? AND s.MesFechamento < ? AND s.ProdutoID IN (SELECT ProdutoID FROM "
                            "Produto) ORDER BY s.ProdutoID, s.MesFechamento"),
             {qlonglong(unidade), fechado, fechado.addMonths(1)});
         !rs.eof(); rs.moveNext()) {
        const long produto = long(rs.campo(0).toLongLong());
        if (!bases.contains(produto)) bases.insert(produto, gfTratarNuloNumero(rs.campo(1)));
    }
    // The month's movements of the products with a snapshot, all at once, and the whole history
    // to the month's end of those without one (a first closing), also at once; reservations are
    // no part of the snapshot.
    Filtro f;
    f.inicio = fechado.addMonths(1);
    f.fimExclusivo = fechado.addMonths(2);
    const QHash<long, ComponentesEstoque> mes =
        bases.isEmpty() ? QHash<long, ComponentesEstoque>() : somarTodos(unidade, f);
    bool semBase = false;
    for (long produto : std::as_const(controlados)) semBase = semBase || !bases.contains(produto);
    Filtro historia;
    historia.fimExclusivo = f.fimExclusivo;
    const QHash<long, ComponentesEstoque> todaHistoria =
        semBase ? somarTodos(unidade, historia) : QHash<long, ComponentesEstoque>();
    for (long produto : std::as_const(controlados)) {
        EstoqueFechamento& e = estoques[produto];
        const auto base = bases.constFind(produto);
        e.componentes = base != bases.constEnd() ? mes.value(produto) : todaHistoria.value(produto);
        e.saldo = (base != bases.constEnd() ? *base : 0) + saldo(e.componentes);
    }
    return estoques;
}

QHash<long, double> estoquesAteData(const QDate& pdtData)
{
    QHash<long, double> estoques;
    if (!pdtData.isValid()) return estoques;
    Filtro f;
    f.fimExclusivo = pdtData.addDays(1);
    f.somenteProduzidos = true;
    const QHash<long, ComponentesEstoque> somas = somarTodos(calc::unidadeAtual(), f);
    for (db::Recordset rs = calc::consultar(QStringLiteral("SELECT ProdutoID, ControlarEstoque FROM Produto"));
         !rs.eof(); rs.moveNext()) {
        if (rs.campo(1).toLongLong() == 0) continue;
        const long produto = long(rs.campo(0).toLongLong());
        estoques.insert(produto, saldo(somas.value(produto)));
    }
    return estoques;
}

ConsultaEstoque consultaEstoquesFechamento(const QDate& pdtUltimoMesFechado)
{
    const long unidade = calc::unidadeAtual();
    const QDate fechado = primeiroDia(pdtUltimoMesFechado);
    const QVariantList janela{qlonglong(unidade), fechado, fechado.addMonths(1)};
    // The closed month's snapshot of each product, the first row where there are several; by
    // the products, through the snapshots' index by product and month.
    const QString bases =
        QStringLiteral("SELECT s.ProdutoID, s.Saldo FROM SaldoProduto s WHERE s.UnidadeOperacionalID = ? AND "
                       "s.MesFechamento >= ? AND s.MesFechamento < ? AND s.ProdutoID IN (SELECT ProdutoID FROM "
                       "Produto) AND NOT EXISTS (SELECT 1 FROM SaldoProduto d "
                       "WHERE d.ProdutoID = s.ProdutoID AND d.MesFechamento >= ? AND d.MesFechamento < ? AND "
                       "d.UnidadeOperacionalID = s.UnidadeOperacionalID AND d.SaldoProdutoID < s.SaldoProdutoID)");
    const QVariantList parBases = janela + QVariantList{fechado, fechado.addMonths(1)};
    const bool comBase = calc::existeLinha(bases, parBases);
    const bool semBase = calc::existeLinha(
        QStringLiteral(
            "SELECT 1 FROM Produto p WHERE p.ControlarEstoque <> 0 AND NOT EXISTS (SELECT 1 FROM SaldoProduto "
            "s WHERE s.ProdutoID = p.ProdutoID AND s.UnidadeOperacionalID = ? AND s.MesFechamento >= ? AND "
            "s.MesFechamento < ?)"),
        janela);
    // Each product's components by part, summed over the parts as acumular adds them.
    QVariantList par = parBases;
    const auto componentes = [&](const Filtro& f) {
        const ConsultaEstoque c = montarSoma(0, unidade, f);
        par += c.parametros;
        const auto parte = [](int componente, const char* coluna) {
            return QStringLiteral("SUM(CASE WHEN x.Componente = %1 THEN x.%2 END)")
                .arg(componente)
                .arg(QLatin1String(coluna));
        };
        return QStringLiteral("(SELECT x.Produto, %1 AS Entradas, %2 AS Saidas, %3 AS Produzidos, %4 AS Gastos, "
                              "%5 AS Acertados FROM (%6) x GROUP BY x.Produto)")
            .arg(parte(kEntradas, "Total"), parte(kEntradas, "Saidas"), parte(kProduzidos, "Total"),
                 parte(kGastos, "Total"), parte(kAcertados, "Total"), c.sql);
    };
    Filtro mes;
    mes.inicio = fechado.addMonths(1);
    mes.fimExclusivo = fechado.addMonths(2);
    Filtro historia;
    historia.fimExclusivo = mes.fimExclusivo;
    QString juncao = QStringLiteral("(Produto p LEFT JOIN (%1) b ON b.ProdutoID = p.ProdutoID)").arg(bases);
    if (comBase)
        juncao = QStringLiteral("(%1 LEFT JOIN %2 m ON m.Produto = p.ProdutoID)").arg(juncao, componentes(mes));
    if (semBase)
        juncao = QStringLiteral("(%1 LEFT JOIN %2 h ON h.Produto = p.ProdutoID)").arg(juncao, componentes(historia));
    const QString de = QStringLiteral("FROM ") + juncao;
    // A product with a snapshot takes the month's sums, one without the history's.
    const auto valor = [&](const char* coluna) {
        const QString m = comBase ? QStringLiteral("m.%1").arg(QLatin1String(coluna)) : QStringLiteral("NULL");
        const QString h = semBase ? QStringLiteral("h.%1").arg(QLatin1String(coluna)) : QStringLiteral("NULL");
        return QStringLiteral("CASE WHEN p.ControlarEstoque = 0 OR p.ControlarEstoque IS NULL THEN 0 WHEN b.ProdutoID "
                              "IS NOT NULL THEN COALESCE(%1, 0) ELSE COALESCE(%2, 0) END")
            .arg(m, h);
    };
    const QString saldo =
        QStringLiteral("CASE WHEN p.ControlarEstoque = 0 OR p.ControlarEstoque IS NULL THEN 0 ELSE "
                       "COALESCE(b.Saldo, 0) + ((((%1 - %2) + %3) - %4) + %5) END")
            .arg(valor("Entradas"), valor("Saidas"), valor("Produzidos"), valor("Gastos"), valor("Acertados"));
    return {QStringLiteral("SELECT p.ProdutoID, p.Descricao, %1 AS Comprados, %2 AS Vendidos, %3 AS Produzidos, %4 AS "
                           "Gastos, %5 AS Acertados, %6 AS Saldo %7")
                .arg(valor("Entradas"), valor("Saidas"), valor("Produzidos"), valor("Gastos"), valor("Acertados"),
                     saldo, de),
            par};
}

} // namespace calc

double gfCalcularEstoqueAteData(long plProdutoId, const QDate& pdtData, long plPessoaId, long plGradeId,
                                long plTransacaoId)
{
    if (!pdtData.isValid() || !lerProduto(plProdutoId).controlaEstoque) return 0;
    Filtro f;
    f.fimExclusivo = pdtData.addDays(1);
    f.pessoa = plPessoaId;
    f.grade = plGradeId;
    f.transacao = plTransacaoId;
    f.somenteProduzidos = true;
    return saldo(somar(plProdutoId, calc::unidadeAtual(), f));
}

/*
 * Computes sales commission and stores base, applied rate and value on the transaction, its titles
 * and its product and service lines. The period run loads the sales of the current unit first,
 * skips the closed ones and sends each of the others to the calculation of the configured mode.
 * Three modes find one rate and share calcularTaxaUnica, which writes the transaction, then
 * titles, then lines. The product and service mode goes the other way: it writes the lines, sums
 * what was stored and derives the transaction's rate from the sums. The single-sale functions open
 * no transaction themselves, so a false can leave earlier writes behind unless the caller holds
 * one.
 */
#include "receivables/comissao_calculo.h"

#include "calc/consultas.h"
#include "calc/totais.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "receivables/faixas_valores.h"
#include "receivables/titulos.h"

#include <QHash>
#include <vector>

namespace contas {

namespace {

// QVariant has no constructor for long, so a key passed directly would be an ambiguous conversion.
QVariant idComissao(long id) { return qlonglong(id); }
// Used for rates as well as amounts, and applied when a figure is written; the products before it
// keep full precision.
double centavos(double v) { return gfArredondar(v, 2); }
double numeroDe(const db::Recordset& rs, const char* coluna) { return gfTratarNuloNumero(rs[QLatin1String(coluna)]); }

// The engine writes with the right the manager checked before opening the recalculation.
bool escreverComissao(const QString& sql, const QVariantList& p)
{
    // Anything but kSqlExecutado counts as a failure. The callers stop at the first false, and the
    // period run turns it into a failed result.
    return gfExecutarSQL(sql, 1, false, p) == kSqlExecutado;
}

// The figures of the transaction row that the rates and bases need. existe tells a missing row
// from one whose values are zero.
struct CabecalhoComissao {
    bool existe = false;
    double baseCabecalho = 0; // products + services
    double total = 0, desconto = 0, extras = 0, percentualVenda = 0;
    long vendedorId = 0;
    QDate data;
};

CabecalhoComissao lerCabecalhoComissao(long t)
{
    CabecalhoComissao c;
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT ValorTotalProdutos, ValorTotalServicos, ValorTotalTransacao, ValorTotalDesconto, "
                       "ValorTotalIPI, TotalICMSSubst, ValorFrete, ValorSeguro, ValorOutrasDespesas, VendedorID, Data, "
                       "PercentualComissaoVenda FROM Transacao WHERE TransacaoID = ?"),
        {idComissao(t)});
    if (rs.eof()) return c;
    c.existe = true;
    c.baseCabecalho = numeroDe(rs, "ValorTotalProdutos") + numeroDe(rs, "ValorTotalServicos");
    c.total = numeroDe(rs, "ValorTotalTransacao");
    c.desconto = numeroDe(rs, "ValorTotalDesconto");
    // These five amounts are part of the total but earn no commission; parteExtras turns them into
    // a percentage. With a total of 1100 and extras of 100 it gives 9.09.
    c.extras = numeroDe(rs, "ValorTotalIPI") + numeroDe(rs, "TotalICMSSubst") + numeroDe(rs, "ValorFrete")
               + numeroDe(rs, "ValorSeguro") + numeroDe(rs, "ValorOutrasDespesas");
    c.percentualVenda = numeroDe(rs, "PercentualComissaoVenda");
    c.vendedorId = long(rs["VendedorID"].toLongLong());
    c.data = rs["Data"].toDate();
    return c;
}

// Share of IPI, substitution ICMS, freight, insurance and other costs in the total, in percent:
// the part of each title that earns nothing.
double parteExtras(const CabecalhoComissao& c) { return c.extras == 0 || c.total == 0 ? 0 : c.extras * 100 / c.total; }

// Goods and services, less the discount when special discounts are printed and the sale has one.
double baseVenda(long t, double baseCabecalho, double desconto)
{
    // The special discount sum only decides whether a discount applies; what is taken off is the
    // whole ValorTotalDesconto. With goods and services of 1000 and a total discount of 80 the
    // base is 920, or 1000 when the option is off.
    if (gbImprimirDescontoEspecial && gfSomarDescontoEspecial(t) > 0) return baseCabecalho - desconto;
    return baseCabecalho;
}

// One product or service line ready to be written. taxa matters only when each line has its own
// rate.
struct LinhaComissao {
    long id = 0;
    double base = 0;
    double taxa = 0;
};

// Reads the rows to the end before returning, so the recordset is gone when the caller starts
// updating the same table. The SQL must have a single parameter, the transaction's key, and ler
// must not move the recordset.
std::vector<LinhaComissao> lerLinhasComissao(const QString& sql, long t,
                                             const std::function<LinhaComissao(const db::Recordset&)>& ler)
{
    std::vector<LinhaComissao> linhas;
    db::Recordset rs = calc::consultar(sql, {idComissao(t)});
    for (; !rs.eof(); rs.moveNext()) linhas.push_back(ler(rs));
    return linhas;
}

// Takes the line's taxes, freight, insurance and other costs out of its total: 120 with IPI of 10
// and freight of 5 gives 105. The Taxa column exists only in the query of the product and service
// mode; elsewhere the 0 is a filler that gravarLinhasComissao ignores.
LinhaComissao baseProduto(const db::Recordset& rs)
{
    // The line's own discount stays in the base.
    return {long(rs["TransacaoProdutoID"].toLongLong()),
            numeroDe(rs, "ValorTotal") - numeroDe(rs, "ValorIPI") - numeroDe(rs, "ValorICMSSubst")
                - numeroDe(rs, "ValorFrete") - numeroDe(rs, "ValorSeguro") - numeroDe(rs, "ValorOutrasDespesas"),
            rs.temCampo(QStringLiteral("Taxa")) ? numeroDe(rs, "Taxa") : 0};
}

// The base is rebuilt from price and quantity, 3 units at 40 giving 120, with no extras to remove
// as there are for products.
LinhaComissao baseServico(const db::Recordset& rs)
{
    return {long(rs["TransacaoServicoID"].toLongLong()), numeroDe(rs, "ValorUnitario") * numeroDe(rs, "Quantidade"),
            rs.temCampo(QStringLiteral("Taxa")) ? numeroDe(rs, "Taxa") : 0};
}

// This query and the next return no Taxa, because they serve the modes where one rate covers the
// whole transaction.
const QString kProdutosComissao =
    QStringLiteral("SELECT TransacaoProdutoID, ValorTotal, ValorIPI, ValorICMSSubst, ValorFrete, ValorSeguro, "
                   "ValorOutrasDespesas FROM TransacaoProduto WHERE TransacaoID = ?");
const QString kServicosComissao =
    QStringLiteral("SELECT TransacaoServicoID, ValorUnitario, Quantidade FROM TransacaoServico WHERE TransacaoID = ?");

// Titles of any direction and situation: base = value less the extras' share.
bool gravarTitulosComissao(long t, double extras, double taxa, bool zerarDesconto)
{
    // The titles are copied out and the block closes the recordset before the loop updates the
    // same table.
    std::vector<std::pair<long, double>> titulos;
    {
        db::Recordset rs =
            calc::consultar(QStringLiteral("SELECT LancamentoID, ValorOriginal FROM Lancamento WHERE TransacaoID = ?"),
                            {idComissao(t)});
        for (; !rs.eof(); rs.moveNext())
            titulos.emplace_back(long(rs["LancamentoID"].toLongLong()), numeroDe(rs, "ValorOriginal"));
    }
    // The single-rate modes clear BaseDescontoComissao on the titles; the product and service mode
    // leaves that column as it is.
    const QString sql = zerarDesconto
                            ? QStringLiteral("UPDATE Lancamento SET BaseComissao = ?, BaseDescontoComissao = 0, "
                                             "AliquotaComissaoAplicada = ?, ValorComissao = ? WHERE LancamentoID = ?")
                            : QStringLiteral("UPDATE Lancamento SET BaseComissao = ?, AliquotaComissaoAplicada = "
                                             "?, ValorComissao = ? WHERE LancamentoID = ?");
    for (const auto& [id, valor] : titulos) {
        // extras is a percentage, not an amount. A title of 550 in a sale with 10 percent of
        // extras has a base of 495, and at 5 percent earns 24.75. The commission is taken from the
        // unrounded base.
        const double b = valor * (100 - extras) / 100;
        if (!escreverComissao(sql, {centavos(b), centavos(taxa), centavos(b * taxa / 100), idComissao(id)}))
            return false;
    }
    return true;
}

bool gravarLinhasComissao(const QString& tabela, const std::vector<LinhaComissao>& linhas, bool porLinha,
                          double taxaUnica)
{
    // The same marker fills both the table and its key column, so TransacaoProduto gives
    // TransacaoProdutoID. Pass only fixed table names whose key follows that pattern, since the
    // name becomes part of the SQL text.
    const QString sql = porLinha ? QStringLiteral("UPDATE %1 SET BaseComissao = ?, BaseDescontoComissao = 0, "
                                                  "AliquotaComissaoAplicada = ?, ValorComissao = ? WHERE %1ID = ?")
                                       .arg(tabela)
                                 : QStringLiteral("UPDATE %1 SET BaseComissao = ?, AliquotaComissaoAplicada = ?, "
                                                  "ValorComissao = ? WHERE %1ID = ?")
                                       .arg(tabela);
    for (const LinhaComissao& l : linhas) {
        // With porLinha the caller's taxaUnica is ignored, which is why the product and service
        // mode can pass 0.
        const double taxa = porLinha ? l.taxa : taxaUnica;
        if (!escreverComissao(sql, {centavos(l.base), centavos(taxa), centavos(l.base * taxa / 100), idComissao(l.id)}))
            return false;
    }
    return true;
}

// Modes 1, 3 and 4: one rate for the whole transaction.
bool calcularTaxaUnica(long t, const std::function<double(const CabecalhoComissao&)>& taxaDe)
{
    // Goods of 1000 with extras of 100 make a total of 1100. At 5 percent the transaction gets
    // base 1000 and commission 50, and two titles of 550 lose 9.09 percent each, giving base 500
    // and commission 25 apiece, so the titles add up to the transaction.
    const CabecalhoComissao c = lerCabecalhoComissao(t);
    double taxa = 0;
    double extras = 0;
    // Without the transaction row taxaDe is not called and rate and extras stay 0; titles and
    // lines found under that key are then written with zero commission.
    if (c.existe) {
        taxa = taxaDe(c);
        extras = parteExtras(c);
        const double b = baseVenda(t, c.baseCabecalho, c.desconto);
        if (!escreverComissao(QStringLiteral("UPDATE Transacao SET BaseComissao = ?, BaseDescontoComissao = 0, "
                                             "AliquotaComissaoAplicada = ?, ValorComissao = ? WHERE TransacaoID = ?"),
                              {centavos(b), centavos(taxa), centavos(b * taxa / 100), idComissao(t)}))
            return false;
    }
    // The chain stops at the first failure, and the lines of a later step are not even read.
    return gravarTitulosComissao(t, extras, taxa, true)
           && gravarLinhasComissao(QStringLiteral("TransacaoProduto"),
                                   lerLinhasComissao(kProdutosComissao, t, baseProduto), false, taxa)
           && gravarLinhasComissao(QStringLiteral("TransacaoServico"),
                                   lerLinhasComissao(kServicosComissao, t, baseServico), false, taxa);
}

// An unknown mode answers true, so the period run does not take it for a write error and goes on
// to mark the sale.
bool calcularModo(int modo, long t)
{
    switch (modo) {
    case kComissaoPorVenda: return gfCalcularComissaoVenda(t);
    case kComissaoPorProdutoServico: return gfCalcularComissaoProdutoServico(t);
    case kComissaoPorVendedor: return gfCalcularComissaoVendedor(t);
    case kComissaoPorFaixa: return gfCalcularComissaoFaixa(t);
    default: return true; // no mode: nothing is computed
    }
}

} // namespace

// The NULL test is needed because in SQL a NULL situation compared with 13 is not true, which
// would drop those sales. The OR stays inside its own parentheses so callers can append the text
// after an AND. psAlias goes into the SQL as it is and must be a fixed alias.
QString filtroVendasComissao(const QString& psAlias)
{
    return QStringLiteral("%1.SensoID = 2 AND %1.TipoTransacaoID IN (1, 2, 3) AND (%1.SituacaoID IS NULL OR "
                          "%1.SituacaoID <> 13)")
        .arg(psAlias);
}

int gfPegarOrigemPercentualComissao()
{
    return int(
        calc::primeiroValor(QStringLiteral("SELECT OrigemPercentualComissao FROM Configuracao WHERE ClienteID = 7"))
            .toLongLong());
}

int gfPegarOrigemPagamentoComissao()
{
    return int(
        calc::primeiroValor(QStringLiteral("SELECT OrigemPagamentoComissao FROM Configuracao WHERE ClienteID = 7"))
            .toLongLong());
}

QString textoModoComissao(int piModo)
{
    switch (piModo) {
    case kComissaoPorVenda: return QStringLiteral("Por Venda");
    case kComissaoPorProdutoServico: return QStringLiteral("Por Produto/Serviço");
    case kComissaoPorVendedor: return QStringLiteral("Por Vendedor");
    case kComissaoPorFaixa: return QStringLiteral("Por tabela de Vendas");
    default: return {};
    }
}

QString textoOrigemPagamento(int piOrigem)
{
    // Any value other than 2, including the 0 of a missing company row, reads as the sale date,
    // whereas textoModoComissao returns an empty text for an unknown mode.
    return piOrigem == kPagamentoPorRecebimento ? QStringLiteral("Por Data de Recebimento")
                                                : QStringLiteral("Por Data da Venda");
}

bool gfVerificarProcessamentoAberto(long plProcessamentoId)
{
    // One paid title is enough to close the whole processing. A processing number that no title
    // carries counts as open.
    return !calc::existeLinha(QStringLiteral(
                                  "SELECT 1 FROM Lancamento WHERE ComissaoProcessamentoID = ? AND SituacaoID = 6"),
                              {idComissao(plProcessamentoId)});
}

bool comissaoFechada(long plTransacaoId)
{
    const long processamento =
        long(calc::primeiroValor(QStringLiteral("SELECT ComissaoProcessamentoID FROM Transacao WHERE TransacaoID = ?"),
                                 {idComissao(plTransacaoId)})
                 .toLongLong());
    // A sale never taken by a processing reads as 0 and is open without a second query.
    // calcularComissaoPeriodo makes the same test with its own cache, so a change to the rule
    // belongs in both places.
    return processamento > 0 && !gfVerificarProcessamentoAberto(processamento);
}

double gfPegarPercentualComissaoVendedor(long plVendedorId)
{
    return gfTratarNuloNumero(
        calc::primeiroValor(QStringLiteral("SELECT PercentualComissao FROM PessoaFuncionario WHERE PessoaID = ?"),
                            {idComissao(plVendedorId)}));
}

double gfPegarPercentualComissaoFaixaPeriodo(long plVendedorId, const QDate& pdtVenda)
{
    double total = 0;
    // Both ends are inclusive: for a sale on 1 August the window is 1 to 31 July. The sale's own
    // day is left out, so a seller's sales of one day share the same rate. The sums use sale
    // values, not commission figures, so the order of a recalculation does not change the band.
    // There is no unit condition: the seller's sales in other units count too.
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT TransacaoID, ValorTotalProdutos, ValorTotalServicos, ValorTotalDesconto FROM Transacao "
                       "WHERE VendedorID = ? AND Data >= ? AND Data <= ? AND ")
            + filtroVendasComissao(),
        {idComissao(plVendedorId), pdtVenda.addDays(-31), pdtVenda.addDays(-1)});
    for (; !rs.eof(); rs.moveNext())
        total += baseVenda(long(rs["TransacaoID"].toLongLong()),
                           numeroDe(rs, "ValorTotalProdutos") + numeroDe(rs, "ValorTotalServicos"),
                           numeroDe(rs, "ValorTotalDesconto"));
    rs.fechar();
    // The accumulated total picks the band, and the band's first value is the percentage applied
    // to the sale.
    const std::optional<Faixa> f = faixaDoValor(faixasComissao(), total);
    return f ? f->valores.value(0) : 0;
}

bool gfCalcularComissaoVenda(long plTransacaoId)
{
    return calcularTaxaUnica(plTransacaoId, [](const CabecalhoComissao& c) { return c.percentualVenda; });
}

bool gfCalcularComissaoVendedor(long plTransacaoId)
{
    // The rate is the one on the seller's record when the calculation runs, so recomputing an old
    // sale after a change of percentage gives new figures.
    return calcularTaxaUnica(plTransacaoId, [](const CabecalhoComissao& c) {
        return gfPegarPercentualComissaoVendedor(c.vendedorId);
    });
}

bool gfCalcularComissaoFaixa(long plTransacaoId)
{
    return calcularTaxaUnica(plTransacaoId, [](const CabecalhoComissao& c) {
        return gfPegarPercentualComissaoFaixaPeriodo(c.vendedorId, c.data);
    });
}

// Works upwards from the lines: each is written with the percentage of its own product or service,
// and the transaction and titles follow from the stored results.
bool gfCalcularComissaoProdutoServico(long plTransacaoId)
{
    const long t = plTransacaoId;
    const auto produtos = lerLinhasComissao(
        QStringLiteral("SELECT tp.TransacaoProdutoID, tp.ValorTotal, tp.ValorIPI, tp.ValorICMSSubst, tp.ValorFrete, "
                       "tp.ValorSeguro, tp.ValorOutrasDespesas, p.PercentualComissao AS Taxa FROM TransacaoProduto tp "
                       "INNER JOIN Produto p ON p.ProdutoID = tp.ProdutoID WHERE tp.TransacaoID = ?"),
        t, baseProduto);
    const auto servicos = lerLinhasComissao(
        QStringLiteral("SELECT ts.TransacaoServicoID, ts.ValorUnitario, ts.Quantidade, s.PercentualComissao AS Taxa "
                       "FROM TransacaoServico ts INNER JOIN Servico s ON s.ServicoID = ts.ServicoID "
                       "WHERE ts.TransacaoID = ?"),
        t, baseServico);
    // Must come before the sums below, which read the columns written here.
    if (!gravarLinhasComissao(QStringLiteral("TransacaoProduto"), produtos, true, 0)
        || !gravarLinhasComissao(QStringLiteral("TransacaoServico"), servicos, true, 0))
        return false;
    const auto soma = [t](const char* coluna, const char* tabela) {
        return gfTratarNuloNumero(calc::primeiroValor(QStringLiteral("SELECT SUM(%1) FROM %2 WHERE TransacaoID = ?")
                                                          .arg(QLatin1String(coluna), QLatin1String(tabela)),
                                                      {idComissao(t)}));
    };
    // Summing the stored, already rounded values makes the transaction match its lines to the
    // cent.
    const double base = centavos(soma("BaseComissao", "TransacaoProduto") + soma("BaseComissao", "TransacaoServico"));
    const double valor =
        centavos(soma("ValorComissao", "TransacaoProduto") + soma("ValorComissao", "TransacaoServico"));
    // The average rate weighted by base: 100 at 5 percent and 50 at 2 percent give base 150,
    // commission 6 and a rate of 4. The zero test avoids a division by zero when no line has a
    // base.
    const double taxa = base == 0 ? 0 : valor * 100 / base;
    if (!escreverComissao(QStringLiteral("UPDATE Transacao SET BaseComissao = ?, AliquotaComissaoAplicada = ?, "
                                         "ValorComissao = ? WHERE TransacaoID = ?"),
                          {base, centavos(taxa), valor, idComissao(t)}))
        return false;
    // Read only for the share of extras. The titles receive the unrounded rate: with base 300 and
    // commission 10 a title of 300 without extras earns 10.00, while the stored 3.33 would give
    // 9.99.
    const CabecalhoComissao c = lerCabecalhoComissao(t);
    return gravarTitulosComissao(t, c.existe ? parteExtras(c) : 0, taxa, false);
}

ResumoComissao calcularComissaoPeriodo(const QDate& pdtInicio, const QDate& pdtFim,
                                       const AcompanharComissao& pfAcompanhar)
{
    ResumoComissao resumo;
    // The lambda fills resumo by reference as it goes, so the counters survive a failed result. A
    // period without sales succeeds with both at 0.
    resumo.resultado = comum::gravarEmTransacao([&]() -> comum::Resultado {
        struct Venda {
            ProgressoComissao p;
            long processamento = 0;
        };
        std::vector<Venda> vendas;
        {
            // The left joins keep sales that have no customer or seller record. The list is
            // complete and the recordset closed before the first update to Transacao.
            db::Recordset rs =
                calc::consultar(QStringLiteral(
                                    "SELECT t.TransacaoID, t.Data, t.ValorTotalTransacao, c.Nome AS NomeCliente, "
                                    "v.Nome AS NomeVendedor, t.ComissaoProcessamentoID FROM (Transacao t "
                                    "LEFT JOIN Pessoa c ON c.PessoaID = t.PessoaID) LEFT JOIN Pessoa v ON "
                                    "v.PessoaID = t.VendedorID WHERE t.Data >= ? AND t.Data <= ? AND "
                                    "t.UnidadeOperacionalID = ? AND ")
                                    + filtroVendasComissao(QStringLiteral("t"))
                                    + QStringLiteral(" ORDER BY t.TransacaoID"),
                                {pdtInicio, pdtFim, idComissao(unidadeAtual())});
            for (; !rs.eof(); rs.moveNext()) {
                Venda v;
                v.p.transacaoId = long(rs["TransacaoID"].toLongLong());
                v.p.data = rs["Data"].toDate();
                v.p.valorTotal = numeroDe(rs, "ValorTotalTransacao");
                v.p.cliente = rs["NomeCliente"].toString().toUpper();
                v.p.vendedor = rs["NomeVendedor"].toString().toUpper();
                v.processamento = long(rs["ComissaoProcessamentoID"].toLongLong());
                vendas.push_back(v);
            }
        }
        // Read once, so all sales of the run use the same mode, and not at all when there is
        // nothing to compute.
        const int modo = vendas.empty() ? 0 : gfPegarOrigemPercentualComissao();
        // The answer per processing can be kept for the whole run because the calculation does not
        // change the situation of titles.
        QHash<long, bool> abertos;
        for (std::size_t i = 0; i < vendas.size(); ++i) {
            Venda& v = vendas[i];
            // Counts the sales before this one, closed ones included: with 10 sales the callback
            // sees 0 to 9, never 10 of 10.
            v.p.feitos = int(i);
            v.p.total = int(vendas.size());
            // An empty callback means no progress and no way to stop. Stopping returns a failure
            // on purpose, because that is what undoes the sales already computed.
            if (pfAcompanhar && !pfAcompanhar(v.p)) {
                resumo.interrompido = true;
                return comum::Resultado::falha(
                    QStringLiteral("Recálculo interrompido: nenhuma comissão foi alterada."));
            }
            // Closed once a payable of its processing was paid; looked up once per processing.
            if (const long processamento = v.processamento; processamento > 0) {
                if (!abertos.contains(processamento))
                    abertos.insert(processamento, gfVerificarProcessamentoAberto(processamento));
                if (!abertos.value(processamento)) {
                    // A closed sale keeps its figures and its mark; it is counted apart from the
                    // computed ones.
                    ++resumo.fechadas;
                    continue;
                }
            }
            // The mark is written only after the calculation succeeded, and a failure in either
            // ends the whole run.
            if (!calcularModo(modo, v.p.transacaoId)
                || !escreverComissao(QStringLiteral(
                                         "UPDATE Transacao SET ComissaoProcessada = 'A' WHERE TransacaoID = ?"),
                                     {idComissao(v.p.transacaoId)}))
                return comum::Resultado::falha(comum::kErroGravacao);
            ++resumo.calculadas;
        }
        return comum::Resultado::sucesso();
    });
    // The counter had grown with each sale before the failure. If the 40th fails, 39 were counted
    // but none stays written, so it returns to 0.
    if (!resumo.resultado.ok) resumo.calculadas = 0;
    return resumo;
}

} // namespace contas

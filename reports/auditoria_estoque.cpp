/*
 * Rebuilds the stock history of one product from five kinds of movement and prints it with a
 * running balance. fontesAuditoria describes the queries, gfLerMovimentosAuditoria runs them and
 * splits each quantity into entry or exit, and msProcessar sorts the result by date, carries the
 * balance forward from the opening stock and writes the work rows. The page is made in two steps:
 * gfCriarRptAuEst creates the design with empty labels, and gfPreencherAuditoria then fills them
 * by name.
 */
#include "reports/auditoria_estoque.h"

#include "calc/consultas.h"
#include "calc/estoque.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/literais.h"
#include "common/moldura_relatorio.h"
#include "reports/estoque_relatorios_apoio.h"
#include "reports/trabalho_relatorio.h"

#include <algorithm>

namespace relatorios {

namespace {

// Also the stem of the row key's name: msProcessar appends "ID" to it for the second sort key.
const QString ksTabelaAuditoria = QStringLiteral("RelatorioAuditoriaEstoque");

struct FonteAuditoria {
    // Points at one of the ksFase constants, which have static storage and so outlive the list.
    const QString* fase;
    QString sql; // answers Data, Documento, Quantidade
    QString origem;
    bool entra; // the quantity goes in (an adjustment goes by its sign)
    // Tested before entra, so for an adjustment the sign alone decides the side.
    bool acerto = false;
};

// Each query takes the same four markers in the same order: unit, product, first day, day after
// the last. That lets the reader bind one parameter list to them all. Products with
// ControlarEstoque other than 1 yield no movement from any source.
QList<FonteAuditoria> fontesAuditoria()
{
    const QString linhas = QStringLiteral(
        "SELECT t.Data AS Data, t.TransacaoID AS Documento, tp.Quantidade AS Quantidade "
        "FROM ((TransacaoProduto tp INNER JOIN Transacao t ON tp.TransacaoID = t.TransacaoID) "
        "INNER JOIN Natureza n ON t.NaturezaID = n.NaturezaID) INNER JOIN Produto p ON tp.ProdutoID = p.ProdutoID "
        "WHERE n.InfluenciaEstoque = 1 AND t.SensoID = %1 AND t.UnidadeOperacionalID = ? AND tp.ProdutoID = ? "
        "AND p.ControlarEstoque = 1 AND t.Data >= ? AND t.Data < ? ORDER BY t.Data, t.TransacaoID");
    // Shared by the produced and the consumed goods, which differ in the joined table and the
    // quantity column. Terceirizada needs its own NULL test, since NULL = 0 is not true in SQL and
    // those productions would drop out.
    const QString producao =
        QStringLiteral("FROM (Producao pr INNER JOIN %1 pp ON pr.ProducaoID = pp.ProducaoID) "
                       "INNER JOIN Produto p ON pp.ProdutoID = p.ProdutoID "
                       "WHERE pr.TipoProducaoID = 1 AND (pr.Terceirizada = 0 OR pr.Terceirizada IS NULL) "
                       "AND pr.UnidadeOperacionalID = ? AND pp.ProdutoID = ? "
                       "AND p.ControlarEstoque = 1 AND pr.DataProducao >= ? AND pr.DataProducao < ? "
                       "ORDER BY pr.DataProducao, pr.ProducaoID");
    const QString producaoDe = QStringLiteral("SELECT pr.DataProducao AS Data, pr.ProducaoID AS Documento, ");
    // The order of this list decides the print order within a date, because the later sort is
    // stable. With an opening stock of 0, an exit of 4 and an entry of 10 on the same day print
    // the balances -4 and then 6.
    return {
        {&ksFaseSaidas, linhas.arg(2), QStringLiteral("Saida"), false},
        {&ksFaseEntradas, linhas.arg(1), QStringLiteral("Entrada"), true},
        {&ksFaseProduzidos,
         producaoDe + QStringLiteral("pp.Quantidade AS Quantidade ")
             + producao.arg(QStringLiteral("ProducaoProdutoProduzido")),
         QStringLiteral("Produção"), true},
        {&ksFaseGastos,
         producaoDe + QStringLiteral("COALESCE(pp.QuantidadeEnviada, 0) AS Quantidade ")
             + producao.arg(QStringLiteral("ProducaoProduto")),
         QStringLiteral("Produção"), false},
        {&ksFaseAcertos,
         QStringLiteral("SELECT a.DataAcerto AS Data, a.AcertoEstoqueID AS Documento, a.Quantidade AS Quantidade "
                        "FROM AcertoEstoque a INNER JOIN Produto p ON a.ProdutoID = p.ProdutoID "
                        "WHERE a.UnidadeOperacionalID = ? AND a.ProdutoID = ? AND p.ControlarEstoque = 1 "
                        "AND a.DataAcerto >= ? AND a.DataAcerto < ? ORDER BY a.DataAcerto, a.AcertoEstoqueID"),
         QStringLiteral("Acerto"), true, true},
    };
}

} // namespace

QList<MovimentoAuditoria> gfLerMovimentosAuditoria(const FiltroAuditoriaEstoque& f, const ProgressoAuditoria& progresso)
{
    QList<MovimentoAuditoria> movimentos;
    // The end is bound as the following day and compared with <, so a movement with a time of day
    // on the last date is still included.
    const QVariantList parametros{qlonglong(calc::unidadeAtual()), qlonglong(f.produtoId), f.inicio, f.fim.addDays(1)};
    for (const FonteAuditoria& fonte : fontesAuditoria()) {
        QList<MovimentoAuditoria> daFonte;
        {
            // The inner block destroys the recordset before the progress callback runs and before
            // the next source is queried.
            db::Recordset rs = calc::consultar(fonte.sql, parametros);
            for (; !rs.eof(); rs.moveNext()) {
                MovimentoAuditoria m{rs["Data"].toDate(), long(rs["Documento"].toLongLong()), fonte.origem};
                const double q = rs["Quantidade"].toDouble();
                // An adjustment of -2.5 becomes an exit of 2.5, so neither column shows a negative
                // adjustment. A quantity of 0 is still listed, with nothing on either side.
                if (fonte.acerto) {
                    m.entrada = q > 0 ? q : 0;
                    m.saida = q > 0 ? 0 : -q;
                } else if (fonte.entra) {
                    m.entrada = q;
                } else {
                    m.saida = q;
                }
                daFonte << m;
            }
        }
        // Reported after the query, when the total is known; a source without rows gives just this
        // one call, with 0 of 0.
        if (progresso) progresso(*fonte.fase, 0, int(daFonte.size()));
        for (int i = 0; i < daFonte.size(); ++i) {
            movimentos << daFonte[i];
            if (progresso) progresso(*fonte.fase, i + 1, int(daFonte.size()));
        }
    }
    return movimentos;
}

// Stops at the day before the period, because the movements of the first day are listed and would
// otherwise count twice: a start of 01/03/2024 takes the stock of 29/02/2024.
double gfEstoqueInicialAuditoria(const FiltroAuditoriaEstoque& f)
{
    return gfCalcularEstoqueAteData(f.produtoId, f.inicio.addDays(-1));
}

double gfEstoqueFinalAuditoria(const FiltroAuditoriaEstoque& f) { return gfCalcularEstoqueAteData(f.produtoId, f.fim); }

// Both stock figures and all movements are read before gfGerarTrabalho starts, so the writing step
// has only inserts to do. The two figures are therefore set in the result even when the writing
// fails.
AuditoriaEstoque msProcessar(const FiltroAuditoriaEstoque& f, qint16 piPermissao, const ProgressoAuditoria& progresso)
{
    AuditoriaEstoque a;
    a.estoqueInicial = gfEstoqueInicialAuditoria(f);
    a.estoqueFinal = gfEstoqueFinalAuditoria(f);
    QList<MovimentoAuditoria> movimentos = gfLerMovimentosAuditoria(f, progresso);
    // One order for the balance and for the print: the date, then the order the sources were read in,
    // which the keys keep.
    std::stable_sort(movimentos.begin(), movimentos.end(),
                     [](const MovimentoAuditoria& x, const MovimentoAuditoria& y) { return x.data < y.data; });
    const QStringList colunas{QStringLiteral("Data"),    QStringLiteral("TransacaoID"), QStringLiteral("Origem"),
                              QStringLiteral("Entrada"), QStringLiteral("Saida"),       QStringLiteral("Saldo")};
    // At the decimals the stock lines are stored with: 0,125 kg is not listed as 0,13.
    const int casas = gfCasasQuantidade();
    const TrabalhoGerado g =
        gfGerarTrabalho(ksTabelaAuditoria, piPermissao,
                        {QStringLiteral("Data"), ksTabelaAuditoria + QStringLiteral("ID")}, [&](LinhasTrabalho& t) {
                            if (progresso) progresso(ksFaseSaldos, 0, int(movimentos.size()));
                            double saldo = a.estoqueInicial;
                            for (int i = 0; i < movimentos.size(); ++i) {
                                const MovimentoAuditoria& m = movimentos[i];
                                // The balance runs on unrounded and only the written copy is
                                // rounded, so rounding does not build up. At two decimals, three
                                // entries of 0.004 from a stock of 0 show 0.00, 0.01 and 0.01.
                                saldo = saldo + m.entrada - m.saida;
                                // Any failure stops the loop and is passed on as kSqlErro,
                                // whatever code the insert gave.
                                if (t.inserir(colunas, {m.data, qlonglong(m.documentoId), m.origem,
                                                        gfArredondar(m.entrada, casas), gfArredondar(m.saida, casas),
                                                        gfArredondar(saldo, casas)})
                                    != kSqlExecutado)
                                    return kSqlErro;
                                if (progresso) progresso(ksFaseSaldos, i + 1, int(movimentos.size()));
                            }
                            return kSqlExecutado;
                        });
    a.resultado = g.resultado;
    a.dados = g.dados;
    return a;
}

std::unique_ptr<report::Relatorio> gfCriarRptAuEst()
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptAuEst");
    r->margens = QMarginsF(850, 850, 850, 850);
    const CabecalhoPadrao c =
        gfMontarCabecalhoPadrao(*r, QStringLiteral("Relatório de Auditoria em Itens de Estoque"), false);
    report::Secao& cab = r->cabecalhoPagina();
    const double w = r->larguraUtil();
    const double linha = 260;
    double y = c.alturaCabecalho;
    cab.rotulo(QStringLiteral("lblItemLegenda"), QRectF(0, y, 1700, linha), QStringLiteral("Item de Estoque: "));
    cab.rotulo(QStringLiteral("lblProduto"), QRectF(1700, y, w - 1700, linha), QString()).comNegrito();
    y += linha;
    cab.rotulo(QStringLiteral("lblPeriodoLegenda"), QRectF(0, y, 1700, linha), QStringLiteral("Período:"));
    cab.rotulo(QStringLiteral("lblPeriodo"), QRectF(1700, y, 4000, linha), QString());
    y += linha;
    cab.rotulo(QStringLiteral("lblDataEstoqueInicial"), QRectF(0, y, 4600, linha), QString());
    cab.rotulo(QStringLiteral("lblEstoqueInicial"), QRectF(4700, y, 2000, linha), QString())
        .alinhado(report::Alinhamento::Direita)
        .comNegrito();
    y += linha + 60;
    // Grows the band to hold the three label lines, but never shrinks what the standard header has
    // set.
    cab.altura = std::max(cab.altura, y);
    const auto direita = report::Alinhamento::Direita;
    // The three number columns are fixed at 1700 each against the right edge, and the origin fills
    // the rest. With w at 10000 they start at 4900, 6600 and 8300, and the origin runs from 2700
    // to 4800.
    const double valores = w - 3 * 1700;
    gfAdicionarLegendas(*r, y,
                        {{QStringLiteral("Data Movto"), 0, 1200},
                         {QStringLiteral("Lançamento"), 1300, 1200, direita},
                         {QStringLiteral("Origem / Módulo"), 2700, valores - 2800},
                         {QStringLiteral("Entrada"), valores, 1650, direita},
                         {QStringLiteral("Saída"), valores + 1700, 1650, direita},
                         {QStringLiteral("Saldo Estoque"), valores + 2 * 1700, 1700, direita}});
    report::Secao& d = r->detalhe();
    d.altura = 260;
    const QString quantidade = gfFormatoQuantidadeRelatorio();
    // The fields of this band read the work rows by name, so they must match colunas in
    // msProcessar.
    d.campo(QStringLiteral("Data"), QRectF(0, 0, 1200, 240), QStringLiteral("Data"), QStringLiteral("dd/MM/yyyy"));
    d.campo(QStringLiteral("TransacaoID"), QRectF(1300, 0, 1200, 240), QStringLiteral("TransacaoID")).alinhado(direita);
    d.campo(QStringLiteral("Origem"), QRectF(2700, 0, valores - 2800, 240), QStringLiteral("Origem"));
    const char* colunas[] = {"Entrada", "Saida", "Saldo"};
    for (int i = 0; i < 3; ++i) {
        const QString col = QString::fromLatin1(colunas[i]);
        d.campo(col, QRectF(valores + i * 1700, 0, 1650, 240), col, quantidade).alinhado(direita);
    }
    // Only entries and exits are summed; the balance is already cumulative, so adding up its lines
    // would mean nothing. The sums use the same number format as the lines.
    report::Secao& fim = r->rodapeRelatorio();
    fim.rotulo(QStringLiteral("lblTotais"), QRectF(valores - 1700, 100, 1600, 240), QStringLiteral("Totais"))
        .comNegrito();
    fim.soma(QStringLiteral("fncEntrada"), QRectF(valores, 100, 1650, 240), QStringLiteral("Entrada"), quantidade)
        .alinhado(direita)
        .comNegrito();
    fim.soma(QStringLiteral("fncSaida"), QRectF(valores + 1700, 100, 1650, 240), QStringLiteral("Saida"), quantidade)
        .alinhado(direita)
        .comNegrito();
    fim.altura = 400;
    return r;
}

// Expects the design from gfCriarRptAuEst, since the label names must exist there. The opening
// stock arrives as finished text, so its formatting is up to the caller.
void gfPreencherAuditoria(report::Relatorio& r, const QString& psCodigo, const QString& psDescricao,
                          const FiltroAuditoriaEstoque& f, const QString& psEstoqueInicial)
{
    gfPreencherRotulosPadrao(r, QString(), QString());
    const QString dia = QStringLiteral("dd/MM/yyyy");
    r.definirTexto(QStringLiteral("lblProduto"), QStringLiteral("[") + psCodigo + QStringLiteral("] - ") + psDescricao);
    const QString periodo = f.inicio.toString(dia) + QStringLiteral(" até ") + f.fim.toString(dia);
    r.definirTexto(QStringLiteral("lblPeriodo"), periodo);
    // The same day before the start that gfEstoqueInicialAuditoria uses; the two must change
    // together, or the label would name the wrong date for the figure.
    r.definirTexto(QStringLiteral("lblDataEstoqueInicial"),
                   QStringLiteral("Estoque/quantidade Inicial em ") + f.inicio.addDays(-1).toString(dia));
    r.definirTexto(QStringLiteral("lblEstoqueInicial"), psEstoqueInicial);
}

} // namespace relatorios

/*
 * Works out a cash forecast for a period, stores it as printable lines in a work table and lays
 * out the report that prints them. The typed dates are parsed first, then the last closed month
 * decides which closing balance to start from, and settled movement and forecast titles are added
 * to it. The summary figures are computed before the lines are written, because one of the lines
 * quotes them. The heading texts link both halves: they are written as rows and also measured to
 * place the amount fields, so rows and report must be made for the same scope.
 */
#include "reports/fluxo_simples.h"

#include "calc/consultas.h"
#include "calc/saldos_conta.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/moldura_relatorio.h"
#include "common/nulos.h"
#include "common/opcoes.h"
#include "reports/trabalho_relatorio.h"

#include <QRegularExpression>

namespace relatorios {

namespace {

const QString ksTabelaFluxoSimples = QStringLiteral("RelatorioFluxoCaixa");
const QString ksSequenciaFluxoSimples = QStringLiteral("Sequencia");
const QString ksValorFluxoSimples = QStringLiteral("###,###,##0.00");
constexpr int kLetrasRegua = 152;
// At 8 points a letter is 0.6 × 8 × 20 = 96 units wide. Field positions are letter positions times
// this width, so changing the size here moves the fields along with the printed text.
constexpr double kPontosFluxoSimples = 8;
// Courier New (and its twin Liberation Mono) advances 0.6 em per letter.
constexpr double kLetraFluxoSimples = 0.6 * kPontosFluxoSimples * 20;
constexpr double kLinhaFluxoSimples = 230;

// Text that does not match the pattern gives an invalid QDate, not an error.
QDate lerDataFluxoSimples(const QString& texto) { return QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")); }
QDate primeiroDiaFluxoSimples(const QDate& d) { return QDate(d.year(), d.month(), 1); }

// The forecast pair and the closing and movement of the scope.
class ContasFluxoSimples {
public:
    explicit ContasFluxoSimples(const FiltroFluxoSimples& f) : f_(f) {}

    // The end day is left out, so callers that want a day included pass the day after it. The
    // account id goes in the third argument for a cash box and in the fourth for a bank account,
    // with 0 in the other place; the whole unit takes the titles without an account.
    double entradas(const QDate& inicio, const QDate& fimExclusivo) const
    {
        switch (f_.abrangencia) {
        case AbrangenciaFluxo::Caixa: return gfSomarPrevisaoEntradasConta(inicio, fimExclusivo, f_.contaId, 0);
        case AbrangenciaFluxo::Banco: return gfSomarPrevisaoEntradasConta(inicio, fimExclusivo, 0, f_.contaId);
        case AbrangenciaFluxo::Unidade: break;
        }
        return gfSomarPrevisaoEntradasSemConta(inicio, fimExclusivo);
    }
    // Mirrors entradas argument for argument. The two must keep the same scope rules, since their
    // results are subtracted from each other over identical ranges.
    double saidas(const QDate& inicio, const QDate& fimExclusivo) const
    {
        switch (f_.abrangencia) {
        case AbrangenciaFluxo::Caixa: return gfSomarPrevisaoSaidasConta(inicio, fimExclusivo, f_.contaId, 0);
        case AbrangenciaFluxo::Banco: return gfSomarPrevisaoSaidasConta(inicio, fimExclusivo, 0, f_.contaId);
        case AbrangenciaFluxo::Unidade: break;
        }
        return gfSomarPrevisaoSaidasSemConta(inicio, fimExclusivo);
    }
    // Expects the first day of a month. For the unit both tables are read and added up; for a
    // single account the loop skips the table of the other kind.
    double fechamento(const QDate& mes) const
    {
        const bool unidade = f_.abrangencia == AbrangenciaFluxo::Unidade;
        double total = 0;
        for (const auto& [tabela, abrangencia] : {std::pair{QStringLiteral("SaldoContaCaixa"), AbrangenciaFluxo::Caixa},
                                                  {QStringLiteral("SaldoContaMovimento"), AbrangenciaFluxo::Banco}}) {
            if (!unidade && f_.abrangencia != abrangencia) continue;
            // The snapshot's month is its first day; a range also takes one stored with a time.
            QString sql = QStringLiteral("SELECT SUM(Saldo) FROM %1 WHERE UnidadeOperacionalID = ? "
                                         "AND MesFechamento >= ? AND MesFechamento < ?")
                              .arg(tabela);
            // The values follow the order of the placeholders: unit, month start, next month
            // start. The account id has to come last because its condition is appended to the end
            // of the statement.
            QVariantList par{qlonglong(calc::unidadeAtual()), mes, mes.addMonths(1)};
            if (!unidade) {
                sql += abrangencia == AbrangenciaFluxo::Caixa ? QStringLiteral(" AND ContaCaixaID = ?")
                                                              : QStringLiteral(" AND ContaMovimentoID = ?");
                par << qlonglong(f_.contaId);
            }
            // SUM over no rows is NULL, so the result passes through the null handling before it
            // is added.
            total += gfTratarNuloNumero(calc::primeiroValor(sql, par));
        }
        return total;
    }
    // For the unit the account argument is 0 and the cash box and bank movements are added
    // together; a single account asks just for its own kind.
    double movimento(const QDate& inicio, const QDate& fim) const
    {
        switch (f_.abrangencia) {
        case AbrangenciaFluxo::Caixa: return gfCalcularMovimentoCaixas(inicio, fim, f_.contaId);
        case AbrangenciaFluxo::Banco: return gfCalcularMovimentoBancos(inicio, fim, f_.contaId);
        case AbrangenciaFluxo::Unidade: break;
        }
        return gfCalcularMovimentoCaixas(inicio, fim, 0) + gfCalcularMovimentoBancos(inicio, fim, 0);
    }

private:
    // Held by reference, so the filter must outlive this object.
    const FiltroFluxoSimples& f_;
};

// The captions of a heading: where each starts and ends, in letters.
struct LegendaFluxoSimples {
    int inicio;
    int fim;
};
// A caption may hold single blanks but ends at two or more, so " Saldo Anterior" followed by a
// wide gap gives one caption starting at 1 and ending at 15. The end is exclusive. Captions set
// one blank apart would merge into one and shift the columns after them.
QList<LegendaFluxoSimples> legendasFluxoSimples(const QString& cabecalho)
{
    static const QRegularExpression legenda(QStringLiteral("\\S+( \\S+)*"));
    QList<LegendaFluxoSimples> r;
    for (auto it = legenda.globalMatch(cabecalho); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        r.append({int(m.capturedStart()), int(m.capturedEnd())});
    }
    return r;
}

// Amounts right-aligned to the end of their captions, each as wide as the room the caption
// before it leaves (16 letters at most).
void valoresFluxoSimples(report::Secao& d, const QString& cabecalho, const QStringList& colunas, int primeira)
{
    const QList<LegendaFluxoSimples> legendas = legendasFluxoSimples(cabecalho);
    // Column i belongs to caption primeira + i; the loop ends with whichever list runs out first,
    // so a surplus column gets no field.
    for (int i = 0; i < colunas.size() && primeira + i < legendas.size(); ++i) {
        const int fim = legendas[primeira + i].fim;
        // The added letter keeps a blank between the previous caption's end and this field.
        const int anterior = primeira + i > 0 ? legendas[primeira + i - 1].fim + 1 : 0;
        // With the first summary caption ending at 15, the start is max(0, 15 - 16) = 0, giving a
        // field 15 letters wide; a later caption with a wide gap before it gets the full 16.
        const int inicio = std::max(anterior, fim - 16);
        d.campo(colunas[i],
                QRectF(inicio * kLetraFluxoSimples, 0, (fim - inicio) * kLetraFluxoSimples, kLinhaFluxoSimples),
                colunas[i], ksValorFluxoSimples)
            .comFonte({QStringLiteral("Courier New"), kPontosFluxoSimples})
            .alinhado(report::Alinhamento::Direita);
    }
}

} // namespace

QDate FiltroFluxoSimples::inicio() const { return lerDataFluxoSimples(textoInicial); }
QDate FiltroFluxoSimples::fim() const { return lerDataFluxoSimples(textoFinal); }

// For a start of 15 March, a last closing in January gives January as reference and movement from
// 1 February. A closing in March is too late, so February is used and movement runs from 1 March.
ReferenciaFluxoSimples gfReferenciaFluxoSimples(const QDate& pdtInicio, const QDate& pdtUltimoMesFechado)
{
    const QDate mesAnterior = primeiroDiaFluxoSimples(pdtInicio).addMonths(-1);
    // With no closed month the reference falls back to January 1900, so movement is taken from
    // February 1900 on.
    const QDate fechado = pdtUltimoMesFechado.isValid() ? pdtUltimoMesFechado : QDate(1900, 1, 1);
    ReferenciaFluxoSimples r;
    r.mesFechamento = fechado > mesAnterior ? mesAnterior : primeiroDiaFluxoSimples(fechado);
    r.inicioMovimento = r.mesFechamento.addMonths(1);
    return r;
}

// Both variants need four captions in the order of ColunaA to ColunaD, at least two blanks apart,
// because the report derives the positions of the amounts from this very text.
QString gfCabecalhoResumoFluxo(AbrangenciaFluxo e)
{
    return e == AbrangenciaFluxo::Unidade
               ? QStringLiteral(" Saldo Anterior               Valores à Receber                     Valores à Pagar"
                                "                             Saldo Atual")
               : QStringLiteral(" Saldo Anterior                                  Entradas                           "
                                "          Saídas                             Saldo Atual");
}

// Six captions: the first is for the date, the other five for the amounts in the order the report
// lists them. Moving a caption moves its column.
QString gfCabecalhoDiarioFluxo(AbrangenciaFluxo e)
{
    return e == AbrangenciaFluxo::Unidade
               ? QStringLiteral("        Data                        A Receber    Total Receber              A Pagar "
                                "        Total Pagar                    Saldo")
               : QStringLiteral("        Data                           Entradas    Total Entradas              Saídas "
                                "        Total Saídas                    Saldo");
}

// The summary and reference are filled before the rows are written, so they are set in the return
// value even when writing fails.
FluxoSimples msImprimirFluxoSimples(const FiltroFluxoSimples& f, qint16 piPermissao,
                                    const std::function<void(const QDate&)>& pfProgresso)
{
    FluxoSimples r;
    const ContasFluxoSimples contas(f);
    const QDate inicio = f.inicio(), fim = f.fim(), origem(1900, 1, 1);
    r.referencia = gfReferenciaFluxoSimples(inicio, gfPegarUltimoMesFechado());
    ResumoFluxoSimples& s = r.resumo;
    s.fechamento = contas.fechamento(r.referencia.mesFechamento);
    s.movimento = contas.movimento(r.referencia.inicioMovimento, inicio);
    // Receivable less payable titles from 1900 up to, but not including, the start day.
    s.atrasados = contas.entradas(origem, inicio) - contas.saidas(origem, inicio);
    s.saldoAnterior = gfArredondar(s.fechamento + s.movimento + s.atrasados, 2);
    // The range end is exclusive, so one day is added to take in the last day of the period.
    s.entradas = gfArredondar(contas.entradas(inicio, fim.addDays(1)), 2);
    s.saidas = gfArredondar(contas.saidas(inicio, fim.addDays(1)), 2);
    // An opening balance of 1000.00 with 500.00 in and 300.00 out closes at 1200.00.
    s.saldoAtual = gfArredondar(s.saldoAnterior + s.entradas - s.saidas, 2);

    const QString regua(kLetrasRegua, QLatin1Char('-'));
    const QStringList linha{QStringLiteral("Linha")};
    const QStringList resumo{QStringLiteral("ColunaA"), QStringLiteral("ColunaB"), QStringLiteral("ColunaC"),
                             QStringLiteral("ColunaD")};
    const QStringList diaria{QStringLiteral("DataReferencia"),   QStringLiteral("Receber"),
                             QStringLiteral("ReceberAcumulado"), QStringLiteral("Pagar"),
                             QStringLiteral("PagarAcumulado"),   QStringLiteral("SaldoDiario")};
    const TrabalhoGerado g = gfGerarTrabalho(
        ksTabelaFluxoSimples, piPermissao, {ksSequenciaFluxoSimples},
        [&](LinhasTrabalho& t) {
            // Fills one column of a new row and leaves the others unset. The report lays its text
            // fields over one another, so the column chosen here decides the style of the printed
            // line.
            const auto texto = [&t](const QString& coluna, const QString& valor) {
                return t.inserir({coluna}, {valor}) == kSqlExecutado;
            };
            const auto centro = [&](const QString& titulo) {
                return texto(linha[0], regua) && texto(QStringLiteral("LinhaNegritoCentro"), titulo)
                       && texto(linha[0], regua);
            };
            // The && chain writes the 14 rows strictly in printing order and stops at the first
            // insert that fails.
            const bool cabecalhos =
                centro(QStringLiteral("Previsão Sintética"))
                && texto(QStringLiteral("LinhaNegrito"), gfCabecalhoResumoFluxo(f.abrangencia))
                && texto(linha[0], regua)
                && t.inserir(resumo, {s.saldoAnterior, s.entradas, s.saidas, s.saldoAtual}) == kSqlExecutado
                && texto(linha[0], regua) && texto(linha[0], QStringLiteral("")) && texto(linha[0], QStringLiteral(""))
                && centro(QStringLiteral("Previsão Analítica"))
                && texto(QStringLiteral("LinhaNegritoEsquerda"), gfCabecalhoDiarioFluxo(f.abrangencia))
                && texto(linha[0], regua);
            if (!cabecalhos) return kSqlErro;
            // The first day carries every title due up to the start; the overdue part is not in the
            // running balance yet.
            double saldo = gfArredondar(s.fechamento + s.movimento, 2), receber = 0, pagar = 0;
            // Writes one row per day, days without titles included. An end before the start leaves
            // just the headings.
            for (QDate dia = inicio; dia <= fim; dia = dia.addDays(1)) {
                if (pfProgresso) pfProgresso(dia);
                // Since the first day reaches back to 1900, the accumulated columns include
                // overdue titles and can end above the period totals of the summary. With closing
                // plus movement of 950.00 and 50.00 overdue, the balance starts at 950.00 and
                // takes in the 50.00 on day one, meeting the summary's 1000.00.
                const QDate desde = dia == inicio ? origem : dia;
                // Rounded before it is accumulated, so the running columns add up the same amounts
                // that are written in the rows.
                const double entrada = gfArredondar(contas.entradas(desde, dia.addDays(1)), 2);
                const double saida = gfArredondar(contas.saidas(desde, dia.addDays(1)), 2);
                receber = gfSomarCentavos(receber, entrada);
                pagar = gfSomarCentavos(pagar, saida);
                saldo = gfSomarCentavos(saldo, entrada - saida);
                if (t.inserir(diaria, {dia, entrada, receber, saida, pagar, saldo}) != kSqlExecutado) return kSqlErro;
            }
            return kSqlExecutado;
        },
        ksSequenciaFluxoSimples);
    r.resultado = g.resultado;
    r.dados = g.dados;
    return r;
}

// Quotes the dates as typed, not as parsed.
QString gfFiltroFluxoSimples(const FiltroFluxoSimples& f)
{
    QString filtro = QStringLiteral("Filtro: Período entre: ") + f.textoInicial + QStringLiteral(" e ") + f.textoFinal;
    if (f.abrangencia != AbrangenciaFluxo::Unidade) filtro += QStringLiteral(" - Conta: ") + f.textoConta;
    return filtro;
}

// The detail section is one line high and holds the fields of all row kinds on top of each other.
// This works because a row fills either one text column, the four summary amounts or the daily
// columns.
std::unique_ptr<report::Relatorio> gfCriarRptFluxo(AbrangenciaFluxo e)
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptFluxo");
    // The 152 letters of a rule line take a landscape page.
    r->orientacao = report::Orientacao::Paisagem;
    r->margens = QMarginsF(850, 850, 850, 850);
    gfMontarCabecalhoPadrao(*r, QStringLiteral("Relatório de Fluxo de Caixa"));
    report::Secao& d = r->detalhe();
    d.altura = kLinhaFluxoSimples;
    const report::Fonte letra{QStringLiteral("Courier New"), kPontosFluxoSimples};
    // 152 letters × 96 units = 14592 units, the full length of a rule.
    const double largura = kLetrasRegua * kLetraFluxoSimples;
    const struct {
        const char* coluna;
        bool negrito;
        report::Alinhamento alinhamento;
    } textos[] = {{"Linha", false, report::Alinhamento::Esquerda},
                  {"LinhaNegrito", true, report::Alinhamento::Esquerda},
                  {"LinhaNegritoCentro", true, report::Alinhamento::Centro},
                  {"LinhaNegritoEsquerda", true, report::Alinhamento::Esquerda}};
    for (const auto& t : textos) {
        const QString coluna = QString::fromLatin1(t.coluna);
        d.campo(coluna, QRectF(0, 0, largura, kLinhaFluxoSimples), coluna)
            .comFonte(letra)
            .comNegrito(t.negrito)
            .alinhado(t.alinhamento);
    }
    valoresFluxoSimples(d, gfCabecalhoResumoFluxo(e),
                        {QStringLiteral("ColunaA"), QStringLiteral("ColunaB"), QStringLiteral("ColunaC"),
                         QStringLiteral("ColunaD")},
                        0);
    // The date centred under "Data", with a letter to spare on each side.
    const QList<LegendaFluxoSimples> diario = legendasFluxoSimples(gfCabecalhoDiarioFluxo(e));
    // "Data" runs from letter 8 to 12, so its middle is 10 and the field covers letters 4 to 16,
    // enough for a ten-letter date.
    const double meioData = (diario[0].inicio + diario[0].fim) / 2.0;
    d.campo(QStringLiteral("DataReferencia"),
            QRectF((meioData - 6) * kLetraFluxoSimples, 0, 12 * kLetraFluxoSimples, kLinhaFluxoSimples),
            QStringLiteral("DataReferencia"), QStringLiteral("dd/MM/yyyy"))
        .comFonte(letra)
        .alinhado(report::Alinhamento::Centro);
    // Starts at caption 1 because caption 0 is the date, placed above.
    valoresFluxoSimples(d, gfCabecalhoDiarioFluxo(e),
                        {QStringLiteral("Receber"), QStringLiteral("ReceberAcumulado"), QStringLiteral("Pagar"),
                         QStringLiteral("PagarAcumulado"), QStringLiteral("SaldoDiario")},
                        1);
    return r;
}

void gfPreencherRptFluxo(report::Relatorio& r, const FiltroFluxoSimples& f)
{
    gfPreencherRotulosPadrao(r,
                             f.abrangencia == AbrangenciaFluxo::Unidade ? QString()
                                                                        : QStringLiteral("Relatório de Contas"),
                             gfFiltroFluxoSimples(f));
}

} // namespace relatorios

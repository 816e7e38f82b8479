#include "reports/extrato_contas.h"

#include "calc/consultas.h"
#include "calc/saldos_conta.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/moldura_relatorio.h"
#include "reports/trabalho_relatorio.h"

namespace relatorios {

namespace {

const QString ksTabelaExtrato = QStringLiteral("RelatorioExtrato");
const QString ksSaldoDoDia = QStringLiteral(">>>>>> Saldo do dia");
constexpr double kLinhaExtrato = 240;

QDate lerDataExtrato(const QString& texto) { return QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")); }

struct BaixaExtrato {
    QDate data;
    long lancamentoId = 0;
    QString descricao;
    QString numeroDocumento;
    double valor = 0;
    bool entrada = true;
};

QList<BaixaExtrato> lerBaixasExtrato(const FiltroExtrato& f, const QDate& referencia)
{
    const QString conta = f.caixa ? QStringLiteral("b.ContaCaixaID") : QStringLiteral("b.ContaMovimentoID");
    db::Recordset rs =
        calc::consultar(QStringLiteral(
                            "SELECT b.DataBaixa, b.LancamentoID, b.Descricao, l.NumeroDocumento, b.ValorTotalBaixa, "
                            "l.SensoLancamentoID FROM LancamentoBaixas b INNER JOIN Lancamento l ON l.LancamentoID = "
                            "b.LancamentoID WHERE %1 = ? AND l.SensoLancamentoID IN (1, 2, 4, 5, 6) "
                            "AND l.UnidadeOperacionalID = ? AND b.DataBaixa >= ? AND b.DataBaixa < ? "
                            "ORDER BY b.DataBaixa, b.LancamentoBaixasID")
                            .arg(conta),
                        {qlonglong(f.contaId), qlonglong(calc::unidadeAtual()), referencia.addDays(1),
                         f.fim().addDays(1)});
    QList<BaixaExtrato> baixas;
    for (; !rs.eof(); rs.moveNext()) {
        const int senso = rs.campo(5).toInt();
        baixas.append({rs.campo(0).toDate(), long(rs.campo(1).toLongLong()), rs.campo(2).toString(),
                       rs.campo(3).toString(), rs.campo(4).toDouble(), senso == 1 || senso == 5 || senso == 6});
    }
    return baixas;
}

} // namespace

QDate FiltroExtrato::inicio() const { return lerDataExtrato(textoInicial); }
QDate FiltroExtrato::fim() const { return lerDataExtrato(textoFinal); }

QString gfFiltroExtrato(const FiltroExtrato& f)
{
    return QStringLiteral("Filtro: ")
           + (f.caixa ? QStringLiteral("Conta Caixa - ") : QStringLiteral("Conta Corrente - ")) + f.textoConta
           + QStringLiteral("         -         Período entre: ") + f.inicio().toString(QStringLiteral("dd/MM/yyyy"))
           + QStringLiteral(" a ") + f.textoFinal;
}

QString gfDocumentoExtrato(long plLancamentoId)
{
    return plLancamentoId < 1000 ? QStringLiteral("0%1").arg(plLancamentoId) : QString::number(plLancamentoId);
}

Extrato msImprimirExtrato(const FiltroExtrato& f, qint16 piPermissao,
                          const std::function<void(const QDate&)>& pfProgresso)
{
    Extrato e;
    e.dataReferencia = f.inicio();
    e.saldoAbertura = f.caixa ? gfCalcularSaldoConta(e.dataReferencia, f.contaId, 0)
                              : gfCalcularSaldoConta(e.dataReferencia, 0, f.contaId);
    const QList<BaixaExtrato> baixas = lerBaixasExtrato(f, e.dataReferencia);
    const QStringList colunasDia{QStringLiteral("Data"), QStringLiteral("Descricao"), QStringLiteral("Saldo")};
    const QStringList colunasBaixa{QStringLiteral("Data"),      QStringLiteral("Documento"),
                                   QStringLiteral("Descricao"), QStringLiteral("NumeroDocumento"),
                                   QStringLiteral("Entrada"),   QStringLiteral("Saida"),
                                   QStringLiteral("Saldo")};
    const TrabalhoGerado g =
        gfGerarTrabalho(ksTabelaExtrato, piPermissao, {ksTabelaExtrato + QStringLiteral("ID")}, [&](LinhasTrabalho& t) {
            double saldo = e.saldoAbertura;
            e.entradas = e.saidas = 0;
            if (t.inserir(colunasDia, {e.dataReferencia, ksSaldoDoDia, saldo}) != kSqlExecutado) return kSqlErro;
            for (int i = 0; i < baixas.size(); ++i) {
                const BaixaExtrato& b = baixas[i];
                // The running balance moves by the amount in cents; the totals add it as stored.
                const double centavos = gfArredondar(b.valor, 2);
                saldo = gfArredondar(saldo + (b.entrada ? centavos : -centavos), 2);
                (b.entrada ? e.entradas : e.saidas) += b.valor;
                if (pfProgresso) pfProgresso(b.data);
                const QString valor = gfFormatarValor(b.valor);
                if (t.inserir(colunasBaixa, {b.data, gfDocumentoExtrato(b.lancamentoId), b.descricao, b.numeroDocumento,
                                             b.entrada ? QVariant(valor) : QVariant(),
                                             b.entrada ? QVariant() : QVariant(valor), saldo})
                    != kSqlExecutado)
                    return kSqlErro;
                const bool fimDoDia = i + 1 == baixas.size() || baixas[i + 1].data != b.data;
                if (fimDoDia
                    && t.inserir({QStringLiteral("Descricao"), QStringLiteral("Saldo")}, {ksSaldoDoDia, saldo})
                           != kSqlExecutado)
                    return kSqlErro;
            }
            e.saldoFinal = saldo;
            return kSqlExecutado;
        });
    e.resultado = g.resultado;
    e.dados = g.dados;
    return e;
}

std::unique_ptr<report::Relatorio> gfCriarRptExtr()
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptExtr");
    r->orientacao = report::Orientacao::Retrato;
    r->margens = QMarginsF(850, 850, 850, 850);
    const CabecalhoPadrao c = gfMontarCabecalhoPadrao(*r, QStringLiteral("Relatório de Extrato de Conta"));
    report::Secao& s = r->cabecalhoPagina();
    const double w = r->larguraUtil();
    const double esquerda = w - 5200;
    double y = c.alturaCabecalho;
    s.retangulo(QStringLiteral("shpResumo"), QRectF(esquerda, y, 5200, 5 * kLinhaExtrato + 80));
    s.rotulo(QStringLiteral("lblResumoTitulo"), QRectF(esquerda, y + 20, 5200, kLinhaExtrato),
             QStringLiteral("Extrato Sintético"))
        .comNegrito()
        .alinhado(report::Alinhamento::Centro);
    const struct {
        const char* nome;
        const char* legenda;
    } resumo[] = {{"lblResumoSaldoAbertura", "Saldo de Abertura"},
                  {"lblResumoTotalEntradas", "Total das Entradas"},
                  {"lblResumoTotalSaidas", "Total das Saídas"},
                  {"lblResumoSaldoFinal", "Saldo Final "}};
    y += 20 + kLinhaExtrato;
    for (const auto& l : resumo) {
        const QString nome = QString::fromLatin1(l.nome);
        s.rotulo(nome + QStringLiteral("Legenda"), QRectF(esquerda + 100, y, 3000, kLinhaExtrato),
                 QString::fromUtf8(l.legenda));
        s.rotulo(nome, QRectF(esquerda + 3100, y, 2000, kLinhaExtrato), QStringLiteral("0,00"))
            .alinhado(report::Alinhamento::Direita)
            .comNegrito();
        y += kLinhaExtrato;
    }
    y += 140;
    s.rotulo(QStringLiteral("lblCabecalhoDetalhe"), QRectF(0, y, w, kLinhaExtrato), QStringLiteral("Extrato Analítico"))
        .comNegrito()
        .alinhado(report::Alinhamento::Centro);
    y += kLinhaExtrato + 40;
    const auto direita = report::Alinhamento::Direita;
    const double valores = w - 3 * 1500;
    gfAdicionarLegendas(*r, y,
                        {{QStringLiteral("Data"), 0, 1100},
                         {QStringLiteral("Origem"), 1150, 800},
                         {QStringLiteral("Histórico / Descrição"), 2000, valores - 2050},
                         {QStringLiteral("Entrada"), valores, 1450, direita},
                         {QStringLiteral("Saída"), valores + 1500, 1450, direita},
                         {QStringLiteral("Saldo"), valores + 3000, 1500, direita}});
    report::Secao& d = r->detalhe();
    d.altura = kLinhaExtrato + 20;
    d.campo(QStringLiteral("Data"), QRectF(0, 0, 1100, kLinhaExtrato), QStringLiteral("Data"),
            QStringLiteral("dd/MM/yyyy"));
    d.campo(QStringLiteral("Documento"), QRectF(1150, 0, 800, kLinhaExtrato), QStringLiteral("Documento"));
    d.campo(QStringLiteral("Descricao"), QRectF(2000, 0, valores - 2050, kLinhaExtrato), QStringLiteral("Descricao"));
    d.campo(QStringLiteral("Entrada"), QRectF(valores, 0, 1450, kLinhaExtrato), QStringLiteral("Entrada"))
        .alinhado(direita);
    d.campo(QStringLiteral("Saida"), QRectF(valores + 1500, 0, 1450, kLinhaExtrato), QStringLiteral("Saida"))
        .alinhado(direita);
    d.campo(QStringLiteral("Saldo"), QRectF(valores + 3000, 0, 1500, kLinhaExtrato), QStringLiteral("Saldo"),
            QStringLiteral("###,###,##0.00"))
        .alinhado(direita);
    return r;
}

void gfPreencherResumoExtrato(report::Relatorio& r, const Extrato& e, const QString& psFiltro)
{
    gfPreencherRotulosPadrao(r, QString(), psFiltro);
    r.definirTexto(QStringLiteral("lblResumoSaldoAbertura"), gfFormatarValor(e.saldoAbertura));
    r.definirTexto(QStringLiteral("lblResumoTotalEntradas"), gfFormatarValor(e.entradas));
    r.definirTexto(QStringLiteral("lblResumoTotalSaidas"), gfFormatarValor(e.saidas));
    r.definirTexto(QStringLiteral("lblResumoSaldoFinal"), gfFormatarValor(e.saldoFinal));
}

} // namespace relatorios

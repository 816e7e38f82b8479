#include "calc/parcelas.h"

#include "calc/consultas.h"
#include "common/mes_fechado.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/gravacao.h"
#include "platform/numeros/decimal.h"

#include <cmath>
#include <optional>

namespace {

double centavos(double v) { return gfArredondar(v, 2); }

struct DocumentoParcelas {
    QDate base;
    long tipoLancamentoId = 0;
    long condicaoId = 0;
    long pessoaId = 0;
    long planoContaId = 0;
    QString descricao;
};

std::optional<DocumentoParcelas> lerTransacao(long id, long tipoLancamento, long condicao)
{
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT Transacao.Data, Transacao.TipoLancamentoID, Transacao.CondicaoPagamentoID, "
                       "Transacao.PessoaID, Natureza.PlanoContaID, Pessoa.Nome FROM (Transacao "
                       "INNER JOIN Natureza ON Transacao.NaturezaID = Natureza.NaturezaID) "
                       "INNER JOIN Pessoa ON Transacao.PessoaID = Pessoa.PessoaID WHERE Transacao.TransacaoID = ?"),
        {qlonglong(id)});
    if (rs.eof())
        return std::nullopt;
    DocumentoParcelas d;
    d.base = rs["Data"].toDate();
    d.tipoLancamentoId = tipoLancamento >= 1 ? tipoLancamento : static_cast<long>(rs["TipoLancamentoID"].toLongLong());
    d.condicaoId = condicao >= 1 ? condicao : static_cast<long>(rs["CondicaoPagamentoID"].toLongLong());
    d.pessoaId = static_cast<long>(rs["PessoaID"].toLongLong());
    d.planoContaId = static_cast<long>(rs["PlanoContaID"].toLongLong());
    d.descricao = rs["Nome"].toString() + QStringLiteral(" - Transacao: ") + QString::number(id);
    return d;
}

std::optional<DocumentoParcelas> lerPrevia(long id)
{
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT PreviaTransacao.DataInclusao, PreviaTransacao.TipoLancamentoID, "
                       "PreviaTransacao.CondicaoPagamentoID, PreviaTransacao.ClienteID, PreviaTransacao.PlanoContaID, "
                       "Pessoa.Nome FROM PreviaTransacao INNER JOIN Pessoa ON PreviaTransacao.ClienteID = Pessoa.PessoaID "
                       "WHERE PreviaTransacao.PreviaTransacaoID = ?"),
        {qlonglong(id)});
    if (rs.eof())
        return std::nullopt;
    DocumentoParcelas d;
    d.base = rs["DataInclusao"].toDate();
    d.tipoLancamentoId = static_cast<long>(rs["TipoLancamentoID"].toLongLong());
    d.condicaoId = static_cast<long>(rs["CondicaoPagamentoID"].toLongLong());
    d.pessoaId = static_cast<long>(rs["ClienteID"].toLongLong());
    d.planoContaId = static_cast<long>(rs["PlanoContaID"].toLongLong());
    d.descricao = rs["Nome"].toString() + QStringLiteral(" - Transacao: ") + QString::number(id);
    return d;
}

std::optional<CondicaoParcelas> lerCondicao(long condicaoId)
{
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT QuantidadeParcelas, Periodo, DiasPrimeiraParcela, Entrada, PercentualEntrada "
                       "FROM CondicaoPagamento WHERE CondicaoPagamentoID = ?"),
        {qlonglong(condicaoId)});
    if (rs.eof())
        return std::nullopt;
    CondicaoParcelas c;
    c.quantidadeParcelas = rs["QuantidadeParcelas"].toInt();
    c.periodo = rs["Periodo"].toInt();
    c.diasPrimeiraParcela = rs["DiasPrimeiraParcela"].toInt();
    c.entrada = rs["Entrada"].toBool();
    c.percentualEntrada = rs["PercentualEntrada"].toDouble();
    return c;
}

} // namespace

QList<ParcelaCalculada> calcularParcelas(double pdTotal, const CondicaoParcelas& c, const QDate& pdtBase)
{
    QList<ParcelaCalculada> parcelas;
    const int n = c.quantidadeParcelas;
    if (n <= 0 || pdTotal == 0)
        return parcelas;
    const double total = centavos(pdTotal);

    // The down payment is rounded before the rest is taken from it, so the installments
    // add up to the total to the cent. A condition whose only installment is the down
    // payment takes the whole total in it; a percentage above 100 cannot exceed the total.
    double entradaBruta = 0;
    if (c.entrada) {
        if (n == 1)
            entradaBruta = total;
        else if (c.percentualEntrada != 0)
            entradaBruta = total * std::min(c.percentualEntrada, 100.0) / 100.0;
        else
            entradaBruta = total / n;
    }
    const double entrada = centavos(entradaBruta);
    const double resto = centavos(total - entrada);

    QDate vencimento = pdtBase.addDays(c.diasPrimeiraParcela);
    int numero = 1;
    if (entrada > 0) {
        parcelas.append({numero++, vencimento, entrada});
        vencimento = vencimento.addDays(c.periodo);
    }
    if (resto > 0 && numero <= n) {
        const int quantidade = n - numero + 1;
        double parte = centavos((total - entradaBruta) / quantidade);
        // Rounding the share up must not leave the last installment negative.
        if (parte * (quantidade - 1) > resto)
            parte = numeros::truncar(resto / quantidade, 2);
        double escrito = 0;
        for (; numero <= n; ++numero) {
            // The last one takes what the rounded down payment and shares left of the total.
            const double valor = numero == n ? centavos(resto - escrito) : parte;
            parcelas.append({numero, vencimento, valor});
            escrito = centavos(escrito + valor);
            vencimento = vencimento.addDays(c.periodo);
        }
    }
    return parcelas;
}

long gfPegarCondicaoPagamentoTransacao(long plTransacaoId)
{
    const long condicao = static_cast<long>(
        calc::primeiroValor(QStringLiteral("SELECT CondicaoPagamentoID FROM Transacao WHERE TransacaoID = ?"),
                            {qlonglong(plTransacaoId)})
            .toLongLong());
    return condicao < 1 ? 1 : condicao;
}

bool transacaoTemTituloBaixado(long plTransacaoId)
{
    // Open (5) and overdue (3) titles without any settlement may be replaced; any other is history.
    return calc::existeLinha(
        QStringLiteral("SELECT LancamentoID FROM Lancamento WHERE TransacaoID = ? AND "
                       "(SituacaoID IS NULL OR SituacaoID NOT IN (3, 5) OR DataBaixa IS NOT NULL "
                       "OR ValorOriginalSaldo < ValorOriginal "
                       "OR LancamentoID IN (SELECT LancamentoID FROM LancamentoBaixas))"),
        {qlonglong(plTransacaoId)});
}

int gfInserirParcelaTransacao(const QDate& pdtEmissao, long plDocumentoId, int piNumeroParcela,
                              const QDate& pdtVencimento, double pdValor, long plTipoLancamentoId, long plPessoaId,
                              long plPlanoContaId, const QString& psDescricao, qint16 piPermissao,
                              long plCondicaoPagamentoId, bool pbTransacao, long plCentroCustoId)
{
    try {
        const double valor = centavos(pdValor);
        const long unidade = calc::unidadeAtual();
        if (pbTransacao) {
            // An installment is dated by its document's issue.
            if (!comum::exigirMesAberto(pdtEmissao)) return kParcelasErro;
            const QString descricao = psDescricao.trimmed();
            return gfInserirComNovoID(QStringLiteral("Lancamento"), [&](long chave) {
                return gfExecutarSQL(
                    QStringLiteral("INSERT INTO Lancamento (UnidadeOperacionalID, CentroCustoID, CondicaoPagamentoID, "
                                   "SituacaoID, NotaFiscalID, ContaMovimentoID, LancamentoID, SensoLancamentoID, "
                                   "TipoLancamentoID, PlanoContaID, PessoaID, TransacaoID, PreviaTransacaoID, "
                                   "DataEmissao, DataVencimento, ValorOriginal, ValorOriginalSaldo, NumeroParcela, "
                                   "Descricao, DataInclusao, UsuarioInclusao, Conciliado) "
                                   "VALUES (?, ?, ?, 5, Null, Null, ?, 1, ?, ?, ?, ?, Null, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                    piPermissao, false,
                    {qlonglong(unidade), qlonglong(plCentroCustoId), qlonglong(plCondicaoPagamentoId),
                     qlonglong(chave), qlonglong(plTipoLancamentoId), qlonglong(plPlanoContaId),
                     qlonglong(plPessoaId), qlonglong(plDocumentoId), pdtEmissao, pdtVencimento, valor, valor,
                     piNumeroParcela, descricao.isEmpty() ? QVariant() : QVariant(descricao), gdtDataTrabalho,
                     qlonglong(glUsuarioID)});
            });
        }
        return gfInserirComNovoID(QStringLiteral("PreviaTransacaoParcela"), [&](long chave) {
            return gfExecutarSQL(
                QStringLiteral("INSERT INTO PreviaTransacaoParcela (UnidadeOperacionalID, CentroCustoID, "
                               "PreviaTransacaoParcelaID, PreviaTransacaoID, ValorParcela, DataVencimento) "
                               "VALUES (?, ?, ?, ?, ?, ?)"),
                piPermissao, false,
                {qlonglong(unidade), qlonglong(plCentroCustoId), qlonglong(chave), qlonglong(plDocumentoId), valor,
                 pdtVencimento});
        });
    } catch (const std::exception& e) {
        calc::mostrarErro(QString::fromStdString(e.what()));
        return kParcelasErro;
    }
}

namespace {

int gerarParcelas(long plCentroCustoId, const QDate& pdtEmissao, long plDocumentoId, double pdTotal, long plSenso,
                  qint16 piPermissao, bool pbTransacao, bool pbExcluirAntes, long plTipoLancamentoId,
                  long plCondicaoPagamentoId)
{
    std::optional<DocumentoParcelas> doc;
    if (pbTransacao) {
        if (plSenso == 1 || gfPegarCondicaoPagamentoTransacao(plDocumentoId) == 1)
            return kParcelasOk;
        if (pbExcluirAntes) {
            if (transacaoTemTituloBaixado(plDocumentoId)) {
                calc::mostrarErro(QStringLiteral("Esta transação possui parcelas baixadas no financeiro. "
                                                 "As parcelas não foram geradas novamente."));
                return kParcelasErro;
            }
            const int r = gfExecutarSQL(QStringLiteral("DELETE FROM Lancamento WHERE TransacaoID = ?"), piPermissao,
                                        false, {qlonglong(plDocumentoId)});
            if (r != kSqlExecutado)
                return r;
        }
        if (pdTotal == 0)
            return kParcelasOk;
        doc = lerTransacao(plDocumentoId, plTipoLancamentoId, plCondicaoPagamentoId);
    } else {
        const int r = gfExecutarSQL(QStringLiteral("DELETE FROM PreviaTransacaoParcela WHERE PreviaTransacaoID = ?"),
                                    piPermissao, false, {qlonglong(plDocumentoId)});
        if (r != kSqlExecutado)
            return r;
        if (pdTotal == 0)
            return kParcelasOk;
        doc = lerPrevia(plDocumentoId);
    }
    if (!doc)
        return kParcelasOk;
    const auto condicao = lerCondicao(doc->condicaoId);
    if (!condicao || condicao->quantidadeParcelas == 0)
        return kParcelasOk;

    int resultado = kParcelasOk;
    for (const ParcelaCalculada& p : calcularParcelas(pdTotal, *condicao, doc->base)) {
        resultado = gfInserirParcelaTransacao(pdtEmissao, plDocumentoId, p.numero, p.vencimento, p.valor,
                                              doc->tipoLancamentoId, doc->pessoaId, doc->planoContaId, doc->descricao,
                                              piPermissao, doc->condicaoId, pbTransacao, plCentroCustoId);
        if (resultado != kParcelasOk)
            break;
    }
    return resultado;
}

} // namespace

int gfGerarParcelasTransacao(long plCentroCustoId, const QDate& pdtEmissao, long plDocumentoId, double pdTotal,
                             long plSenso, qint16 piPermissao, bool pbTransacao, bool pbExcluirAntes,
                             long plTipoLancamentoId, long plCondicaoPagamentoId, bool, long)
{
    // The old installments and the new ones are replaced together or not at all; a caller
    // that already holds a transaction decides for itself.
    try {
        int resultado = kParcelasErro;
        const comum::Resultado r = comum::gravarEmTransacao([&] {
            resultado = gerarParcelas(plCentroCustoId, pdtEmissao, plDocumentoId, pdTotal, plSenso, piPermissao,
                                      pbTransacao, pbExcluirAntes, plTipoLancamentoId, plCondicaoPagamentoId);
            return resultado == kParcelasOk ? comum::Resultado::sucesso() : comum::Resultado::falha({});
        });
        if (r.excecao) std::rethrow_exception(r.excecao);
        return resultado;
    } catch (const std::exception& e) {
        calc::mostrarErro(QString::fromStdString(e.what()));
        return kParcelasErro;
    }
}

/*
 * Computes a contract's installments and keeps them in PreviaContratoParcela. dividirTotal and
 * parcelasMensais only calculate a list; the two mfGerar functions pass that list to gravarPrevia,
 * which replaces the stored preview row by row through mfInserirParcelaContrato. The sums over
 * ContratoObjeto supply the monthly and proportional amounts. The remaining functions list, total,
 * read and edit single installments, and an edit lasts only until the preview is generated again.
 */
#include "contracts/parcelas_contrato.h"

#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nao_negativos.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"
#include "platform/ui/servicos.h"

#include <cmath>

namespace contratos {

namespace {

QVariant chaveParcela(long v) { return qlonglong(v); }
QVariant textoParcela(const QString& t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed()); }

// The column name is spliced into the SQL because a name cannot be bound, so pass only literals,
// as the two callers here do. SUM over no objects yields NULL, which reads as 0.
double somaContrato(const char* coluna, long plContratoId)
{
    db::Recordset rs = goConexao->consultar(QStringLiteral("SELECT SUM(%1) FROM ContratoObjeto WHERE ContratoID = ?")
                                                .arg(QLatin1String(coluna)),
                                            {chaveParcela(plContratoId)});
    return rs.eof() ? 0 : rs.campo(0).toDouble();
}

int excluirPrevia(long plContratoId, qint16 piPermissao)
{
    return gfExecutarSQL(QStringLiteral("DELETE FROM PreviaContratoParcela WHERE PreviaContratoID = ?"), piPermissao,
                         false, {chaveParcela(plContratoId)});
}

// Replaces the whole preview and stops at the first failed statement, returning its code. It opens
// no transaction itself, so the caller's must cover it for the deleted rows to come back after a
// failure. An empty list just clears the preview.
int gravarPrevia(long plContratoId, const QList<ParcelaPrevista>& parcelas, qint16 piPermissao)
{
    // Bank, branch and cheque numbers typed on the old installments go with this delete; the
    // insert does not carry them over.
    int r = excluirPrevia(plContratoId, piPermissao);
    for (int i = 0; r == kSqlExecutado && i < parcelas.size(); ++i)
        r = mfInserirParcelaContrato(plContratoId, parcelas[i].vencimento, parcelas[i].valor, piPermissao);
    return r;
}

} // namespace

// Running days advance exactly 30 days; otherwise the date moves one calendar month, and Qt falls
// back to the month's last day when needed: 31 January gives 28 or 29 February.
QDate proximoVencimento(const QDate& pdtVencimento, bool pbCorrido)
{
    return pbCorrido ? pdtVencimento.addDays(30) : pdtVencimento.addMonths(1);
}

// Splits a fixed total so that the installments add up to it to the cent. A zero total or a count
// below one gives an empty list.
QList<ParcelaPrevista> dividirTotal(double pdTotal, int piQuantidade, const QDate& pdtPrimeira, bool pbCorrido)
{
    QList<ParcelaPrevista> parcelas;
    if (pdTotal == 0 || piQuantidade <= 0) return parcelas;
    const double base = gfArredondar(pdTotal / piQuantidade, 2);
    double soma = 0;
    QDate vencimento = pdtPrimeira;
    for (int i = 1; i <= piQuantidade; ++i) {
        // The last installment takes what rounding left over: 100.00 in 3 gives 33.33, 33.33 and
        // 33.34, while 200.00 in 3 gives 66.67, 66.67 and 66.66.
        const double valor = i == piQuantidade ? gfArredondar(pdTotal - soma, 2) : base;
        // Rounding the running sum at each step keeps binary fractions from building up and
        // shifting the last installment.
        soma = gfArredondar(soma + valor, 2);
        parcelas.append({vencimento, valor});
        vencimento = proximoVencimento(vencimento, pbCorrido);
    }
    return parcelas;
}

// Here the amount is repeated, not divided, and the proportional part is added to the first
// installment: 100.00 monthly with 40.00 proportional over 3 gives 140.00, 100.00 and 100.00. A
// zero monthly amount yields no installments, whatever the proportional part.
QList<ParcelaPrevista> parcelasMensais(double pdMensal, double pdProporcional, int piQuantidade,
                                       const QDate& pdtPrimeira, bool pbCorrido)
{
    QList<ParcelaPrevista> parcelas;
    if (pdMensal == 0 || piQuantidade <= 0) return parcelas;
    QDate vencimento = pdtPrimeira;
    for (int i = 1; i <= piQuantidade; ++i) {
        parcelas.append({vencimento, gfArredondar(i == 1 ? pdMensal + pdProporcional : pdMensal, 2)});
        vencimento = proximoVencimento(vencimento, pbCorrido);
    }
    return parcelas;
}

double mfCalculaValorProporcional(double pdValor, const QDate& pdtInicioVigencia, const QDate& pdtInstalacao,
                                  bool pbArredondar)
{
    // Without both dates there is no first month to share: nothing proportional.
    if (!pdtInicioVigencia.isValid() || !pdtInstalacao.isValid()) return 0;
    // The end is one month and one day after the start of the term. With a start on 1 January it
    // is 2 February, so an installation on 17 January counts 16 days and 300.00 gives 160.00.
    const QDate fim = pdtInicioVigencia.addMonths(1).addDays(1);
    // The cap makes a full month the most that can be charged: installed on 1 January in that
    // example, 32 days become 30. The explicit qint64 is needed because daysTo and the literal
    // differ in type.
    const qint64 dias = std::min<qint64>(pdtInstalacao.daysTo(fim), 30);
    const double valor = pdValor / 30 * double(dias);
    // With pbArredondar the result goes to whole currency units, otherwise to cents.
    return pbArredondar ? gfArredondar(valor, 0) : gfArredondar(valor, 2);
}

double mfPegarContratoValorMensal(long plContratoId)
{
    return gfArredondar(somaContrato("ValorTotal", plContratoId), 2);
}

// Returned without rounding; parcelasMensais rounds after adding it to the monthly amount.
double mfPegarValorProporcionalTotal(long plContratoId) { return somaContrato("ValorProporcional", plContratoId); }

// For a total to be divided among the installments; the Mensal variant below takes an amount due
// in full each time. Both return the code of gravarPrevia.
int mfGerarParcelasContrato(const QDate& pdtPrimeira, int piQuantidade, long plContratoId, double pdTotal,
                            bool pbCorrido, qint16 piPermissao)
{
    return gravarPrevia(plContratoId, dividirTotal(pdTotal, piQuantidade, pdtPrimeira, pbCorrido), piPermissao);
}

int mfGerarParcelasContratoMensal(const QDate& pdtPrimeira, int piQuantidade, long plContratoId, double pdMensal,
                                  double pdProporcional, bool pbCorrido, qint16 piPermissao)
{
    return gravarPrevia(plContratoId, parcelasMensais(pdMensal, pdProporcional, piQuantidade, pdtPrimeira, pbCorrido),
                        piPermissao);
}

// Adds one installment without touching the others or checking for a repeated due date; that check
// belongs to alterarParcelaContrato. The operating unit is the session's current one, not read
// from the contract.
int mfInserirParcelaContrato(long plContratoId, const QDate& pdtVencimento, double pdValor, qint16 piPermissao)
{
    const long unidade = ui::servicos().unidadeAtual();
    return gfInserirComNovoID(QStringLiteral("PreviaContratoParcela"), [&](long chave) {
        return gfExecutarSQL(QStringLiteral("INSERT INTO PreviaContratoParcela (UnidadeOperacionalID, "
                                            "PreviaContratoParcelaID, PreviaContratoID, ValorParcela, DataVencimento) "
                                            "VALUES (?, ?, ?, ?, ?)"),
                             piPermissao, false,
                             {chaveParcela(unidade), chaveParcela(chave), chaveParcela(plContratoId),
                              gfArredondar(pdValor, 2), pdtVencimento});
    });
}

// The installment number is not stored: it is the position by due date, with the key settling
// ties, so changing a date can renumber the others.
QList<ParcelaContrato> listarParcelasContrato(long plContratoId)
{
    QList<ParcelaContrato> lista;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT PreviaContratoParcelaID, DataVencimento, ValorParcela, NumeroBanco, NumeroAgencia, "
                       "NumeroCheque FROM PreviaContratoParcela WHERE PreviaContratoID = ? ORDER BY DataVencimento, "
                       "PreviaContratoParcelaID"),
        {chaveParcela(plContratoId)});
    for (; !rs.eof(); rs.moveNext()) {
        ParcelaContrato p;
        p.id = long(rs["PreviaContratoParcelaID"].toLongLong());
        p.numero = int(lista.size()) + 1;
        p.vencimento = rs["DataVencimento"].toDate();
        p.valor = rs["ValorParcela"].toDouble();
        p.banco = rs["NumeroBanco"].toString();
        p.agencia = rs["NumeroAgencia"].toString();
        p.cheque = rs["NumeroCheque"].toString();
        lista.append(p);
    }
    return lista;
}

// Totals the stored rows, including amounts edited by hand, so it can differ from the total the
// preview was generated with.
double somarParcelasContrato(long plContratoId)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral(
                                 "SELECT SUM(ValorParcela) FROM PreviaContratoParcela WHERE PreviaContratoID = ?"),
                             {chaveParcela(plContratoId)});
    return rs.eof() ? 0 : gfArredondar(rs.campo(0).toDouble(), 2);
}

// The number is left unset, since it depends on the installment's place among its siblings.
std::optional<ParcelaContrato> lerParcelaContrato(long plParcelaId)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT PreviaContratoParcelaID, DataVencimento, ValorParcela, NumeroBanco, NumeroAgencia, "
                       "NumeroCheque FROM PreviaContratoParcela WHERE PreviaContratoParcelaID = ?"),
        {chaveParcela(plParcelaId)});
    if (rs.eof()) return std::nullopt;
    ParcelaContrato p;
    p.id = plParcelaId;
    p.vencimento = rs["DataVencimento"].toDate();
    p.valor = rs["ValorParcela"].toDouble();
    p.banco = rs["NumeroBanco"].toString();
    p.agencia = rs["NumeroAgencia"].toString();
    p.cheque = rs["NumeroCheque"].toString();
    return p;
}

// The installment's own key is excluded, so saving it with its date unchanged is not taken as a
// repetition.
bool vencimentoRepetido(long plContratoId, long plParcelaId, const QDate& pdtVencimento)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT PreviaContratoParcelaID FROM PreviaContratoParcela WHERE PreviaContratoID = ? AND "
                       "PreviaContratoParcelaID <> ? AND DataVencimento = ?"),
        {chaveParcela(plContratoId), chaveParcela(plParcelaId), pdtVencimento});
    return !rs.eof();
}

comum::Resultado alterarParcelaContrato(long plContratoId, const ParcelaContrato& p, qint16 piPermissao)
{
    // The day is judged under the write lock: two workstations moving two installments of one
    // contract to the same day cannot both pass.
    return comum::gravarEmTransacao([&] {
        // Judged after rounding, as stored; zero is accepted. A refusal returns before the date is
        // queried.
        if (comum::Resultado n = comum::recusarNegativo(gfArredondar(p.valor, 2), QStringLiteral("Valor Parcela"),
                                                        QStringLiteral("txtValorParcela"));
            !n)
            return n;
        if (vencimentoRepetido(plContratoId, p.id, p.vencimento))
            return comum::Resultado::falha(kVencimentoRepetido, QStringLiteral("txtDataVencimento"));
        // Blank bank, branch or cheque texts are stored as NULL. The row is found by its own key;
        // plContratoId serves only the date check.
        return comum::resultadoSql(
            gfExecutarSQL(QStringLiteral(
                              "UPDATE PreviaContratoParcela SET DataVencimento = ?, ValorParcela = ?, NumeroBanco = ?, "
                              "NumeroAgencia = ?, NumeroCheque = ? WHERE PreviaContratoParcelaID = ?"),
                          piPermissao, true,
                          {p.vencimento, gfArredondar(p.valor, 2), textoParcela(p.banco), textoParcela(p.agencia),
                           textoParcela(p.cheque), chaveParcela(p.id)}));
    });
}

} // namespace contratos

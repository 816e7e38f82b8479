#include "notas_impressas/cancelamento_nota.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "common/mes_fechado.h"
#include "notas_impressas/modelo_nota.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"
#include "platform/ui/servicos.h"
#include "transactions/mes_fechado_venda.h"

namespace notas {

namespace {

long unidadeDoCancelamento() { return ui::servicos().unidadeAtual(); }

// The invoice's transaction when it is a printed invoice of the unit and kind.
db::Recordset lerNotaCancelamento(const QString& psCondicao, const QVariantList& pvParametros, int piTipoNota)
{
    QVariantList p = pvParametros;
    p << qlonglong(unidadeDoCancelamento());
    return goConexao->consultar(
        QStringLiteral(
            "SELECT NF.MotivoID, NF.Cancelado, T.TransacaoID, T.Data, T.ValorTotalTransacao, T.ValorTotalProdutos, "
            "T.ValorTotalICMS, T.ValorTotalIPI, T.ValorTotalServicos, T.ValorTotalISSRetido, "
            "T.ValorTotalISSDevido, T.ValorTotalPISRetido, T.ValorTotalIRRFRetido, T.ValorTotalINSSRetido, "
            "C.Nome AS Cliente, C.CpfCnpj AS CnpjCliente, V.Nome AS Vendedor, V.CpfCnpj AS CpfVendedor "
            "FROM ((NotaFiscal NF INNER JOIN Transacao T ON T.TransacaoID = NF.TransacaoID) LEFT JOIN "
            "Pessoa C ON C.PessoaID = T.PessoaID) LEFT JOIN Pessoa V ON V.PessoaID = T.VendedorID WHERE "
            "%1 AND T.UnidadeOperacionalID = ? AND T.TipoTransacaoID IN (%2) AND (T.ModeloNFID IS NULL OR "
            "T.ModeloNFID <> 55) AND (NF.NotafiscalEletronica = 0 OR NF.NotafiscalEletronica IS NULL) "
            "ORDER BY NF.NotaFiscalID")
            .arg(psCondicao, tiposCancelamento(piTipoNota)),
        p);
}

} // namespace

QString tiposCancelamento(int piTipoNota)
{
    if (piTipoNota == kNotaProdutos) return QStringLiteral("1, 4");
    if (piTipoNota == kNotaServicos) return QStringLiteral("2, 3");
    return QStringLiteral("1, 2, 3, 4");
}

QString textoNotaInexistente(const QString& psNumero)
{
    const QString formatacao = lerConfiguracaoNota(*goConexao, unidadeDoCancelamento()).formatacaoNumeroNota;
    return QStringLiteral("Nota fiscal número  ") + formatarNumeroNota(psNumero.trimmed().toLongLong(), formatacao)
           + QStringLiteral(" não existe no Banco de Dados.");
}

std::optional<NotaCancelamento> msMontarNotaFiscal(const QString& psNumero, int piTipoNota)
{
    bool ok = false;
    const long long numero = psNumero.trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    const QString formatacao = lerConfiguracaoNota(*goConexao, unidadeDoCancelamento()).formatacaoNumeroNota;
    const QString comMascara = formatarNumeroNota(numero, formatacao);
    // Older invoices carry a single leading zero below six digits ("0123").
    const QString comZero = numero < 100000 ? QLatin1Char('0') + QString::number(numero) : QString::number(numero);
    db::Recordset rs = lerNotaCancelamento(QStringLiteral("(NF.NumeroNota = ? OR NF.NumeroNota = ?)"),
                                           {comMascara, comZero}, piTipoNota);
    if (rs.eof()) return std::nullopt;
    NotaCancelamento n;
    n.transacaoID = long(rs["TransacaoID"].toLongLong());
    n.motivoID = long(rs["MotivoID"].toLongLong());
    n.cancelado = rs["Cancelado"].toBool();
    n.data = rs["Data"].toDate();
    n.cliente = rs["Cliente"].toString();
    n.cnpjCliente = rs["CnpjCliente"].toString();
    n.vendedor = rs["Vendedor"].toString();
    n.cpfVendedor = rs["CpfVendedor"].toString();
    n.totalTransacao = rs["ValorTotalTransacao"].toDouble();
    n.totalProdutos = rs["ValorTotalProdutos"].toDouble();
    n.totalIPI = rs["ValorTotalIPI"].toDouble();
    n.totalICMS = rs["ValorTotalICMS"].toDouble();
    n.totalServicos = rs["ValorTotalServicos"].toDouble();
    n.issRetido = rs["ValorTotalISSRetido"].toDouble();
    n.issDevido = rs["ValorTotalISSDevido"].toDouble();
    n.irrfRetido = rs["ValorTotalIRRFRetido"].toDouble();
    n.pisRetido = rs["ValorTotalPISRetido"].toDouble();
    n.inssRetido = rs["ValorTotalINSSRetido"].toDouble();
    return n;
}

QString numeroNotaDaTransacao(long plTransacaoID, int piTipoNota)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT NF.NumeroNota FROM NotaFiscal NF INNER JOIN Transacao T ON T.TransacaoID = "
                       "NF.TransacaoID WHERE NF.TransacaoID = ? AND T.UnidadeOperacionalID = ? AND T.TipoTransacaoID "
                       "IN (%1) AND (T.ModeloNFID IS NULL OR T.ModeloNFID <> 55) AND NF.NumeroNota IS NOT NULL")
            .arg(tiposCancelamento(piTipoNota)),
        {qlonglong(plTransacaoID), qlonglong(unidadeDoCancelamento())});
    return rs.eof() ? QString() : rs.campo(0).toString().trimmed();
}

QString tituloComBaixaNota(long plTransacaoID)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT L.LancamentoID, L.NumeroDocumento FROM Lancamento L WHERE L.TransacaoID = ? AND "
                       "(L.SituacaoID = 6 OR EXISTS (SELECT 1 FROM LancamentoBaixas B WHERE B.LancamentoID = "
                       "L.LancamentoID)) ORDER BY L.LancamentoID"),
        {qlonglong(plTransacaoID)});
    if (rs.eof()) return {};
    const QString numero = rs.campo(1).toString().trimmed();
    return numero.isEmpty() ? rs.campo(0).toString() : numero;
}

comum::Resultado msCancelar(long plTransacaoID, long plMotivoID, int piTipoNota, qint16 piPermissao)
{
    const QVariant t = qlonglong(plTransacaoID);
    return comum::gravarEmTransacao([&]() -> comum::Resultado {
        // Read again inside the transaction: the invoice must still be one this screen may cancel.
        db::Recordset nota = lerNotaCancelamento(QStringLiteral("NF.TransacaoID = ?"), {t}, piTipoNota);
        if (nota.eof()) return comum::Resultado::falha(comum::kErroGravacao);
        // A sale of a closed month is in that month's snapshots: its lines and titles stay.
        if (comum::Resultado aberto =
                comum::recusarMesFechadoNoCampo(transacoes::dataDaTransacao(plTransacaoID), QStringLiteral("txtNota"));
            !aberto)
            return aberto;
        if (const QString titulo = tituloComBaixaNota(plTransacaoID); !titulo.isEmpty())
            return comum::Resultado::atencao(QStringLiteral("O título ") + titulo
                                             + QStringLiteral(" desta transação tem pagamento registrado. Estorne "
                                                              "as baixas dos títulos antes de cancelar a nota "
                                                              "fiscal."));
        for (const char* tabela : {"Lancamento", "TransacaoProduto", "TransacaoServico"})
            if (gfExecutarSQL(QStringLiteral("DELETE FROM %1 WHERE TransacaoID = ?").arg(QLatin1String(tabela)),
                              piPermissao, true, {t})
                != kSqlExecutado)
                return comum::Resultado::falha(comum::kErroGravacao);
        if (gfExecutarSQL(QStringLiteral(
                              "UPDATE Transacao SET SituacaoID = 13, ValorBaseCalculoICMS = 0, "
                              "ValorTotalProdutos = 0, ValorTotalICMS = 0, ValorTotalIPI = 0, ValorFrete = 0, "
                              "ValorTotalTransacao = 0, ValorTotalServicos = 0, ValorTotalISSRetido = 0, "
                              "ValorTotalISSDevido = 0, ValorTotalPISRetido = 0, ValorTotalIRRFRetido = 0, "
                              "ValorTotalINSSRetido = 0, FretePagoPessoa = ? WHERE TransacaoID = ?"),
                          piPermissao, false, {false, t})
            != kSqlExecutado)
            return comum::Resultado::falha(comum::kErroGravacao);
        if (gfExecutarSQL(QStringLiteral("UPDATE NotaFiscal SET MotivoID = ?, Cancelado = ? WHERE TransacaoID = ?"),
                          piPermissao, false, {qlonglong(plMotivoID), true, t})
            != kSqlExecutado)
            return comum::Resultado::falha(comum::kErroGravacao);
        return comum::Resultado::sucesso();
    });
}

} // namespace notas

/*
 * Reads and writes the rows of ContratoObjeto. A save or removal runs inside
 * comum::gravarEmTransacao: the row changes first and regenerarDepoisDoObjeto follows, so sums
 * taken from the table already include the change. colunasObjeto and valoresObjeto are two halves
 * of the same statement and must keep the same order. Amounts are stored as the caller left them
 * in ObjetoContrato, so calcularTotaisObjeto has to run before gravarObjeto when price, quantity
 * or ISS rate changes.
 */
#include "contracts/objetos_contrato.h"

#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "contracts/aprovacao_contrato.h"
#include "common/nao_negativos.h"
#include "contracts/configuracao_contrato.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"

#include <tuple>

namespace contratos {

namespace {

QVariant chaveObjeto(long v) { return qlonglong(v); }
// Zero or a negative id means nothing was chosen and is bound as NULL, unlike chaveObjeto, which
// passes the number through for keys.
QVariant idObjeto(long v) { return v > 0 ? QVariant(qlonglong(v)) : QVariant(); }
QVariant textoObjeto(const QString& t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed()); }
QVariant dataObjeto(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

// The columns shared by INSERT and UPDATE, built once on first use. Both keys are left out because
// the two statements place them differently.
const QStringList& colunasObjeto()
{
    static const QStringList c = [] {
        QStringList l = {QStringLiteral("TipoObjetoID"),     QStringLiteral("ServicoID"),
                         QStringLiteral("DataInstalacao"),   QStringLiteral("DataDesinstalacao"),
                         QStringLiteral("NumeroNotaFiscal"), QStringLiteral("SistemaUtilizado")};
        // Two digits padded with zero: Campo01 to Campo12. The loop in mfPegarContratoObjeto
        // builds the same names.
        for (int i = 1; i <= kCaracteristicas; ++i) l << QStringLiteral("Campo%1").arg(i, 2, 10, QLatin1Char('0'));
        l << QStringLiteral("ValorUnitario") << QStringLiteral("Quantidade") << QStringLiteral("ValorTotal")
          << QStringLiteral("PorcentagemISS") << QStringLiteral("ValorISS") << QStringLiteral("ValorProporcional")
          << QStringLiteral("OutrasInformacoes");
        return l;
    }();
    return c;
}

// Values are bound by position, so a column added to colunasObjeto needs its value at the same
// place here; a swap between two columns of like type would go unnoticed.
QVariantList valoresObjeto(const ObjetoContrato& o)
{
    QVariantList v{idObjeto(o.tipoObjetoId),    idObjeto(o.servicoId),       dataObjeto(o.instalacao),
                   dataObjeto(o.desinstalacao), textoObjeto(o.notaComodato), textoObjeto(o.sistema)};
    for (const QString& campo : o.campos) v << textoObjeto(campo);
    // Amounts, quantity and rate are cut to two decimals here, and the free text to its first 100
    // characters before it is trimmed.
    v << gfArredondar(o.valorUnitario, 2) << gfArredondar(o.quantidade, 2) << gfArredondar(o.valorTotal, 2)
      << gfArredondar(o.percentualISS, 2) << gfArredondar(o.valorISS, 2) << gfArredondar(o.valorProporcional, 2)
      << textoObjeto(o.outrasInformacoes.left(100));
    return v;
}

// What an approved contract's receivables are rebuilt with: its stored header.
std::optional<DadosAprovacao> aprovacaoGravada(long plContratoId)
{
    // The LEFT JOIN keeps the contract's row even when its client has no Pessoa record; the name
    // is then empty.
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT C.SituacaoID, C.TipoLancamentoID, C.CentroCustoID, C.ClienteID, C.DataInclusao, "
                       "P.Nome FROM Contrato C LEFT JOIN Pessoa P ON P.PessoaID = C.ClienteID WHERE C.ContratoID = ?"),
        {chaveObjeto(plContratoId)});
    // An unknown contract and one in another status give the same empty answer, which the caller
    // takes as no receivables to rebuild.
    if (rs.eof() || rs["SituacaoID"].toLongLong() != kAprovado) return std::nullopt;
    DadosAprovacao d;
    d.tipoLancamentoId = long(rs["TipoLancamentoID"].toLongLong());
    d.centroCustoId = long(rs["CentroCustoID"].toLongLong());
    d.clienteId = long(rs["ClienteID"].toLongLong());
    d.nomeCliente = rs["Nome"].toString();
    d.dataContrato = rs["DataInclusao"].toDate();
    return d;
}

// The preview comes first because the receivables are rebuilt from it. Approval is read from the
// stored contract, not from c, and a contract that is not approved succeeds with the preview
// alone.
bool regenerarDepoisDoObjeto(const Contrato& c, qint16 piPermissao)
{
    if (regenerarPrevia(c, kGrupoObjetos, piPermissao) != kSqlExecutado) return false;
    const std::optional<DadosAprovacao> aprovado = aprovacaoGravada(c.id);
    return !aprovado || reconstruirTitulos(c.id, *aprovado, piPermissao) == kSqlExecutado;
}

} // namespace

// ISS is taken on the total already rounded: 19.99 x 3 gives 59.97, and 5% of that, 2.9985,
// becomes 3.00. The ISS is not deducted from the total.
void calcularTotaisObjeto(ObjetoContrato& o)
{
    o.valorTotal = gfArredondar(o.valorUnitario * o.quantidade, 2);
    o.valorISS = gfArredondar(o.valorTotal * o.percentualISS / 100, 2);
}

// Inserts when o.id is 0 and updates otherwise. The key of a new row goes to a local variable and
// reaches o only on success, so after a failed save the object still counts as new and can be
// saved again.
comum::Resultado gravarObjeto(const Contrato& c, ObjetoContrato& o, qint16 piPermissao)
{
    long novo = o.id;
    // The check uses the value rounded to cents, the same form that is stored, and the first
    // refusal ends the save before any SQL runs.
    comum::Resultado r = comum::gravarEmTransacao([&] {
        // The object's monthly value becomes the contract's installments and receivables.
        for (const auto& [valor, rotulo, campo] : {std::tuple{o.valorUnitario, "Vlr Unitário", "txtValorServico"},
                                                   std::tuple{o.quantidade, "Quantidade", "txtQuantidadeServico"}})
            if (comum::Resultado n =
                    comum::recusarNegativo(gfArredondar(valor, 2), QString::fromUtf8(rotulo), QLatin1String(campo));
                !n)
                return n;
        const QStringList& colunas = colunasObjeto();
        int gravou = kSqlErro;
        if (o.id > 0) {
            // The row's key is appended last because its placeholder, in the WHERE, follows those
            // of the columns.
            QVariantList v = valoresObjeto(o);
            v << chaveObjeto(o.id);
            // The join puts " = ?, " between names and the template supplies the final " = ?", so
            // each column gets one placeholder.
            gravou = gfExecutarSQL(QStringLiteral("UPDATE ContratoObjeto SET %1 = ? WHERE ContratoObjetoID = ?")
                                       .arg(colunas.join(QStringLiteral(" = ?, "))),
                                   piPermissao, false, v);
        } else {
            gravou = gfInserirComNovoID(
                QStringLiteral("ContratoObjeto"),
                [&](long chave) {
                    // The two keys come first, matching the two fixed placeholders; the repeated
                    // ", ?" adds one for each shared column.
                    QVariantList v{chaveObjeto(chave), chaveObjeto(c.id)};
                    v << valoresObjeto(o);
                    return gfExecutarSQL(
                        QStringLiteral("INSERT INTO ContratoObjeto (ContratoObjetoID, ContratoID, %1) VALUES (?, ?%2)")
                            .arg(colunas.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(colunas.size())),
                        piPermissao, false, v);
                },
                &novo);
        }
        // The && skips the regeneration when the row was not written. Either failure gives the
        // same write error.
        return gravou == kSqlExecutado && regenerarDepoisDoObjeto(c, piPermissao)
                   ? comum::Resultado::sucesso()
                   : comum::Resultado::falha(comum::kErroGravacao);
    });
    if (r.ok) {
        o.id = novo;
        r.mensagem = kGravacaoContrato;
    }
    return r;
}

// The contract's id in the WHERE keeps an object of another contract from being deleted through
// this one.
comum::Resultado excluirObjeto(const Contrato& c, long plObjetoId, qint16 piPermissao)
{
    comum::Resultado r = comum::gravarEmTransacao([&] {
        return gfExecutarSQL(QStringLiteral("DELETE FROM ContratoObjeto WHERE ContratoObjetoID = ? AND ContratoID = ?"),
                             piPermissao, false, {chaveObjeto(plObjetoId), chaveObjeto(c.id)})
                   == kSqlExecutado
               && regenerarDepoisDoObjeto(c, piPermissao);
    });
    if (r.ok) r.mensagem = kGravacaoContrato;
    return r;
}

// LEFT JOINs return the object even without a type or service. NULL ids read as 0 and NULL dates
// as invalid, the same forms idObjeto and dataObjeto turn back into NULL on saving.
std::optional<ObjetoContrato> mfPegarContratoObjeto(long plObjetoId)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT O.*, T.Descricao AS TextoTipo, S.Descricao AS TextoServico FROM (ContratoObjeto O LEFT "
                       "JOIN TipoObjeto T ON T.TipoObjetoID = O.TipoObjetoID) LEFT JOIN Servico S ON S.ServicoID = "
                       "O.ServicoID WHERE O.ContratoObjetoID = ?"),
        {chaveObjeto(plObjetoId)});
    if (rs.eof()) return std::nullopt;
    ObjetoContrato o;
    o.id = plObjetoId;
    o.tipoObjetoId = long(rs["TipoObjetoID"].toLongLong());
    o.tipoObjeto = rs["TextoTipo"].toString();
    o.servicoId = long(rs["ServicoID"].toLongLong());
    o.servico = rs["TextoServico"].toString();
    o.instalacao = rs["DataInstalacao"].toDate();
    o.desinstalacao = rs["DataDesinstalacao"].toDate();
    o.notaComodato = rs["NumeroNotaFiscal"].toString();
    o.sistema = rs["SistemaUtilizado"].toString();
    // The array counts from 0 and the columns from 1: campos[0] is Campo01.
    for (int i = 0; i < kCaracteristicas; ++i)
        o.campos[size_t(i)] = rs[QStringLiteral("Campo%1").arg(i + 1, 2, 10, QLatin1Char('0'))].toString();
    o.valorUnitario = rs["ValorUnitario"].toDouble();
    o.quantidade = rs["Quantidade"].toDouble();
    o.valorTotal = rs["ValorTotal"].toDouble();
    o.percentualISS = rs["PorcentagemISS"].toDouble();
    o.valorISS = rs["ValorISS"].toDouble();
    o.valorProporcional = rs["ValorProporcional"].toDouble();
    o.outrasInformacoes = rs["OutrasInformacoes"].toString();
    return o;
}

// The INNER JOIN lists an object only when its type exists in TipoObjeto. Rows come in key order.
QList<LinhaObjeto> listarObjetos(long plContratoId)
{
    QList<LinhaObjeto> lista;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT O.ContratoObjetoID, T.Descricao, O.Campo01, O.ValorTotal, O.ValorProporcional FROM "
                       "ContratoObjeto O INNER JOIN TipoObjeto T ON T.TipoObjetoID = O.TipoObjetoID WHERE "
                       "O.ContratoID = ? ORDER BY O.ContratoObjetoID"),
        {chaveObjeto(plContratoId)});
    for (; !rs.eof(); rs.moveNext())
        lista.append({long(rs["ContratoObjetoID"].toLongLong()), rs["Descricao"].toString(), rs["Campo01"].toString(),
                      rs["ValorTotal"].toDouble(), rs["ValorProporcional"].toDouble()});
    return lista;
}

int mfContarObjetos(long plContratoId)
{
    db::Recordset rs = goConexao->consultar(QStringLiteral("SELECT COUNT(*) FROM ContratoObjeto WHERE ContratoID = ?"),
                                            {chaveObjeto(plContratoId)});
    return rs.eof() ? 0 : rs.campo(0).toInt();
}

} // namespace contratos

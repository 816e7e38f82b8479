/*
 * Loads, inserts, updates and deletes contract headers and keeps the installment preview in step
 * with them. Both saves share one column list and one value list, matched by position, and both
 * end in regenerarPrevia inside the same transaction, so header and preview are written together.
 * Update and delete first refuse a contract with a settled receivable and then remove its open
 * ones. The remaining functions are small reads and checks for the contract screens: party data,
 * counts, end of validity and the type of the attached document.
 */
#include "contracts/contrato.h"

#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/literais.h"
#include "common/nao_negativos.h"
#include "contracts/aprovacao_contrato.h"
#include "contracts/configuracao_contrato.h"
#include "contracts/parcelas_contrato.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"
#include "platform/ui/servicos.h"

#include <QFileInfo>

namespace contratos {

namespace {

// Binds the number as it stands, zero included; for columns and conditions where 0 must not turn
// into NULL. QVariant has no constructor for long, hence the cast.
QVariant chaveContrato(long v) { return qlonglong(v); }
// For optional references: 0 means "none chosen" in the struct and is stored as NULL.
// carregarContrato makes the way back, reading NULL as 0.
QVariant idContrato(long v) { return v > 0 ? QVariant(qlonglong(v)) : QVariant(); }
QVariant textoContrato(const QString& t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed()); }
// A blank memo is stored as ".".
QVariant memoContrato(const QString& t) { return t.trimmed().isEmpty() ? QVariant(QStringLiteral(".")) : QVariant(t); }
// An invalid QDate is how the struct says "no date", for instance a contract without an end of
// validity; it becomes NULL.
QVariant dataContrato(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

// The columns both saves write, in this order.
const QStringList& colunasContrato()
{
    // valoresContrato lists its values in this same order, 19 on each side. A column added,
    // removed or moved here needs the same change there, or values land in the wrong columns.
    static const QStringList c =
        {QStringLiteral("TipoContrato"),       QStringLiteral("TipoDiaVencimento"),   QStringLiteral("CentroCustoID"),
         QStringLiteral("TipoLancamentoID"),   QStringLiteral("DataInclusao"),        QStringLiteral("SituacaoID"),
         QStringLiteral("ClienteID"),          QStringLiteral("PeriodicidadeID"),     QStringLiteral("ProjetoID"),
         QStringLiteral("QuantidadeParcelas"), QStringLiteral("DataPrimeiraParcela"), QStringLiteral("VendedorID"),
         QStringLiteral("Adiantamento"),       QStringLiteral("ValorContrato"),       QStringLiteral("ResponsavelID"),
         QStringLiteral("DataInicioVigencia"), QStringLiteral("DataFinalVigencia"),   QStringLiteral("Descricao"),
         QStringLiteral("Hiperlink")};
    return c;
}

QVariantList valoresContrato(const Contrato& c, long plGrupo)
{
    // Two values depend on more than their field: the project is stored only for the activities
    // group and is NULL for the objects group, whatever the struct holds, and both amounts are
    // rounded to two places before they are bound.
    return {c.indeterminado ? 1 : 0,
            c.corrido ? 1 : 0,
            chaveContrato(c.centroCustoId),
            idContrato(c.tipoLancamentoId),
            dataContrato(c.dataContrato),
            chaveContrato(c.situacao),
            idContrato(c.clienteId),
            idContrato(c.periodicidadeId),
            plGrupo == kGrupoAtividades ? idContrato(c.projetoId) : QVariant(),
            c.parcelas,
            dataContrato(c.primeiraParcela),
            idContrato(c.vendedorId),
            gfArredondar(c.adiantamento, 2),
            gfArredondar(c.valor, 2),
            idContrato(c.responsavelId),
            dataContrato(c.inicioVigencia),
            dataContrato(c.finalVigencia),
            memoContrato(c.observacao),
            textoContrato(c.documento)};
}

// A value, an advance or a count below zero would split into installments below zero.
comum::Resultado recusarNegativosContrato(const Contrato& c)
{
    // The field name travels with the refusal next to the label, so that each refusal can be tied
    // to its own input box.
    const struct {
        double valor;
        const char* rotulo;
        const char* campo;
    } campos[] = {{double(c.parcelas), "Qtde. de Parcelas", "txtParcelas"},
                  {c.valor, "Valor do Contratro", "txtValorContrato"},
                  {c.adiantamento, "Adiantamento", "txtAdiantamento"}};
    // Amounts are tested after the same two-place rounding used to store them, so the check sees
    // the value that would be written. The first refusal ends the check; later fields are not
    // reported.
    for (const auto& k : campos)
        if (comum::Resultado n =
                comum::recusarNegativo(gfArredondar(k.valor, 2), QString::fromUtf8(k.rotulo), QLatin1String(k.campo));
            !n)
            return n;
    return comum::Resultado::sucesso();
}

} // namespace

PessoaContrato dadosPessoaContrato(long plPessoaId)
{
    db::Recordset rs = goConexao->consultar(QStringLiteral("SELECT Codigo, CpfCnpj FROM Pessoa WHERE PessoaID = ?"),
                                            {chaveContrato(plPessoaId)});
    // An unknown person gives two empty texts, not an error.
    if (rs.eof()) return {};
    return {rs["Codigo"].toString(), rs["CpfCnpj"].toString()};
}

int contarParticipantes(long plContratoId)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral("SELECT COUNT(*) FROM ContratoParticipante WHERE ContratoID = ?"),
                             {chaveContrato(plContratoId)});
    return rs.eof() ? 0 : rs.campo(0).toInt();
}

int contarAtividades(long plContratoId)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral("SELECT COUNT(*) FROM ContratoAtividade WHERE ContratoID = ?"),
                             {chaveContrato(plContratoId)});
    return rs.eof() ? 0 : rs.campo(0).toInt();
}

bool documentoPermitido(const QString& psCaminho)
{
    static const QStringList tipos = {QStringLiteral("doc"), QStringLiteral("docx"), QStringLiteral("odt"),
                                      QStringLiteral("rtf"), QStringLiteral("pdf")};
    const QFileInfo info(psCaminho.trimmed());
    // Only the text after the last dot counts, in lower case: "Termo.PDF" passes as "pdf", while
    // "termo.pdf.exe" is judged as "exe" and refused. isFile also turns down folders and paths
    // that do not exist.
    return !psCaminho.trimmed().isEmpty() && info.isFile() && tipos.contains(info.suffix().toLower());
}

QString contratoInexistente(long plContratoId)
{
    return QStringLiteral("O Contrato número ") + QString::number(plContratoId)
           + QStringLiteral(" não existe no Banco de Dados.");
}

std::optional<Contrato> carregarContrato(long plContratoId, long plUnidade)
{
    // The unit is part of the condition, so a contract of another unit is reported as not found.
    // The LEFT JOINs keep the contract when a reference is empty, and Pessoa is joined three
    // times, once per party. The joined descriptions are renamed because C.* already brings a
    // Descricao of its own, the contract's memo.
    db::Recordset rs = goConexao->consultar(
        QStringLiteral(
            "SELECT C.*, S.Descricao AS TextoSituacao, PC.Nome AS NomeCliente, PC.Codigo AS CodigoCliente, PC.CpfCnpj "
            "AS DocumentoCliente, PV.Nome AS NomeVendedor, PV.Codigo AS CodigoVendedor, PV.CpfCnpj AS "
            "DocumentoVendedor, PR.Nome AS NomeResponsavel, PR.Codigo AS CodigoResponsavel, PR.CpfCnpj AS "
            "DocumentoResponsavel, P.Descricao AS TextoPeriodicidade, J.Descricao AS TextoProjeto FROM ((((((Contrato "
            "C "
            "LEFT JOIN Situacao S ON S.SituacaoID = C.SituacaoID) LEFT JOIN Pessoa PC ON PC.PessoaID = C.ClienteID) "
            "LEFT JOIN Pessoa PV ON PV.PessoaID = C.VendedorID) LEFT JOIN Pessoa PR ON PR.PessoaID = C.ResponsavelID) "
            "LEFT JOIN Periodicidade P ON P.PeriodicidadeID = C.PeriodicidadeID) LEFT JOIN Projeto J ON J.ProjetoID = "
            "C.ProjetoID) WHERE C.ContratoID = ? AND C.UnidadeOperacionalID = ?"),
        {chaveContrato(plContratoId), chaveContrato(plUnidade)});
    if (rs.eof()) return std::nullopt;
    Contrato c;
    c.id = plContratoId;
    // Empty references come out as 0 here and below, the value idContrato writes back as NULL, so
    // a load followed by a save does not change them.
    c.situacao = long(rs["SituacaoID"].toLongLong());
    c.textoSituacao = rs["TextoSituacao"].toString();
    c.clienteId = long(rs["ClienteID"].toLongLong());
    c.vendedorId = long(rs["VendedorID"].toLongLong());
    c.responsavelId = long(rs["ResponsavelID"].toLongLong());
    c.nomeCliente = rs["NomeCliente"].toString();
    c.nomeVendedor = rs["NomeVendedor"].toString();
    c.nomeResponsavel = rs["NomeResponsavel"].toString();
    c.codigoCliente = rs["CodigoCliente"].toString();
    c.codigoVendedor = rs["CodigoVendedor"].toString();
    c.codigoResponsavel = rs["CodigoResponsavel"].toString();
    c.documentoCliente = rs["DocumentoCliente"].toString();
    c.documentoVendedor = rs["DocumentoVendedor"].toString();
    c.documentoResponsavel = rs["DocumentoResponsavel"].toString();
    c.projetoId = long(rs["ProjetoID"].toLongLong());
    c.projeto = rs["TextoProjeto"].toString();
    c.periodicidadeId = long(rs["PeriodicidadeID"].toLongLong());
    c.periodicidade = rs["TextoPeriodicidade"].toString();
    c.tipoLancamentoId = long(rs["TipoLancamentoID"].toLongLong());
    c.centroCustoId = long(rs["CentroCustoID"].toLongLong());
    c.modelo = long(rs["ModeloContrato"].toLongLong());
    // Only 1 sets this flag or the next one; an empty column reads as false. valoresContrato
    // writes the same 1 and 0.
    c.indeterminado = rs["TipoContrato"].toLongLong() == 1;
    c.corrido = rs["TipoDiaVencimento"].toLongLong() == 1;
    c.parcelas = rs["QuantidadeParcelas"].toInt();
    c.primeiraParcela = rs["DataPrimeiraParcela"].toDate();
    c.dataContrato = rs["DataInclusao"].toDate();
    c.inicioVigencia = rs["DataInicioVigencia"].toDate();
    c.finalVigencia = rs["DataFinalVigencia"].toDate();
    c.valor = rs["ValorContrato"].toDouble();
    c.adiantamento = rs["Adiantamento"].toDouble();
    c.observacao = gfFormatarMemoTexto(rs["Descricao"]);
    c.documento = rs["Hiperlink"].toString();
    c.controleInterno = rs["ControleInterno"].toString();
    c.clausulas = gfFormatarMemoTexto(rs["Clausulas"]);
    c.jornadaSegundaSexta = rs["JornadaSegundaSexta"].toString();
    c.jornadaSabado = rs["JornadaSabado"].toString();
    c.jornadaDomingoFeriado = rs["JornadaDomingoFeriado"].toString();
    return c;
}

// Both ends of the validity count as days of it, hence the one taken off: a start on 1 January
// with a periodicity of 30 days ends on 30 January. An invalid start date gives an invalid result,
// like an unknown periodicity.
QDate mfPegarDataFinalVigencia(const QDate& pdtInicio, long plPeriodicidadeId)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral("SELECT NumeroDias FROM Periodicidade WHERE PeriodicidadeID = ?"),
                             {chaveContrato(plPeriodicidadeId)});
    if (rs.eof() || !pdtInicio.isValid()) return {};
    return pdtInicio.addDays(rs["NumeroDias"].toLongLong() - 1);
}

bool mfExisteParcelaBaixada(long plContratoId)
{
    // A partial settlement leaves the receivable in another situation than 6 but has a row in
    // LancamentoBaixas, so both conditions are needed. One matching receivable is enough to answer
    // yes.
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT LancamentoID FROM Lancamento L WHERE ContratoID = ? AND (SituacaoID = 6 OR EXISTS "
                       "(SELECT 1 FROM LancamentoBaixas B WHERE B.LancamentoID = L.LancamentoID))"),
        {chaveContrato(plContratoId)});
    return !rs.eof();
}

int regenerarPrevia(const Contrato& c, long plGrupo, qint16 piPermissao)
{
    // In the objects group the typed c.valor plays no part: the monthly and proportional sums are
    // fetched by contract number. In both groups c.id must already be the stored number, since the
    // installments are generated under it.
    if (plGrupo == kGrupoObjetos)
        return mfGerarParcelasContratoMensal(c.primeiraParcela, c.parcelas, c.id, mfPegarContratoValorMensal(c.id),
                                             mfPegarValorProporcionalTotal(c.id), c.corrido, piPermissao);
    return mfGerarParcelasContrato(c.primeiraParcela, c.parcelas, c.id, c.valor, c.corrido, piPermissao);
}

// The new number is kept in a local variable until the transaction has ended well. On any failure
// the caller's contract stays as it was, with id 0 if it was new, and can be saved again.
comum::Resultado msInserir(Contrato& c, long plGrupo, qint16 piPermissao)
{
    long novo = 0;
    comum::Resultado r = comum::gravarEmTransacao([&] {
        // The refusal comes before a number is requested or a row written.
        if (comum::Resultado n = recusarNegativosContrato(c); !n) return n;
        const long unidade = ui::servicos().unidadeAtual();
        const QStringList& colunas = colunasContrato();
        // The statement is built in a function of the key, because the number is not known here;
        // gfInserirComNovoID supplies it and reports through novo the one that was used.
        const int gravou = gfInserirComNovoID(
            QStringLiteral("Contrato"),
            [&](long chave) {
                QVariantList v{chaveContrato(chave), chaveContrato(unidade), chaveContrato(plGrupo),
                               memoContrato(c.clausulas)};
                // The first four values match the columns written out in the statement, and the
                // shared ones follow in the order of colunasContrato. "%2" adds one placeholder
                // per shared column: 4 + 19 = 23 in all. The clauses and the work group are
                // written here but not by msAlterar.
                v << valoresContrato(c, plGrupo);
                return gfExecutarSQL(
                    QStringLiteral("INSERT INTO Contrato (ContratoID, UnidadeOperacionalID, ModeloContrato, Clausulas, "
                                   "%1) VALUES (?, ?, ?, ?%2)")
                        .arg(colunas.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(colunas.size())),
                    piPermissao, false, v);
            },
            &novo);
        if (gravou != kSqlExecutado) return comum::resultadoSql(gravou);
        // The preview needs the new number, yet c must not receive it before the transaction is
        // over, so a copy carries it.
        Contrato gravado = c;
        gravado.id = novo;
        return comum::resultadoSql(regenerarPrevia(gravado, plGrupo, piPermissao));
    });
    if (r.ok) {
        c.id = novo;
        // The stored work group is the one passed in, so the struct takes it only now that the row
        // exists.
        c.modelo = plGrupo;
        r.mensagem = kGravacaoContrato;
    }
    return r;
}

comum::Resultado msAlterar(const Contrato& c, long plGrupo, qint16 piPermissao)
{
    // The order matters: both refusals come before the first write, the open receivables go before
    // the header changes, and the preview is rebuilt last from the new header values. A step that
    // fails ends the function with a failure, and the steps after it do not run.
    comum::Resultado r = comum::gravarEmTransacao([&] {
        if (comum::Resultado n = recusarNegativosContrato(c); !n) return n;
        if (comum::Resultado baixado = recusarContratoBaixado(c.id); !baixado) return baixado;
        const comum::Resultado erro = comum::Resultado::falha(comum::kErroGravacao);
        if (removerTitulosAbertos(c.id, piPermissao) != kSqlExecutado) return erro;
        QVariantList v = valoresContrato(c, plGrupo);
        // The contract number goes last because its placeholder stands in the WHERE, after all the
        // SET columns.
        v << chaveContrato(c.id);
        // The separator carries the assignment: joining A and B with " = ?, " gives "A = ?, B",
        // and the text after %1 completes the last column, "A = ?, B = ?".
        if (gfExecutarSQL(QStringLiteral("UPDATE Contrato SET %1 = ? WHERE ContratoID = ?")
                              .arg(colunasContrato().join(QStringLiteral(" = ?, "))),
                          piPermissao, false, v)
            != kSqlExecutado)
            return erro;
        return comum::resultadoSql(regenerarPrevia(c, plGrupo, piPermissao));
    });
    if (r.ok) r.mensagem = kGravacaoContrato;
    return r;
}

comum::Resultado msExcluir(long plContratoId, qint16 piPermissao)
{
    return comum::gravarEmTransacao(
        [&] {
            if (comum::Resultado baixado = recusarContratoBaixado(plContratoId); !baixado) return baixado;
            // The receivables carry no foreign key to the contract: the open ones go with it, and
            // a billed one, which its service transaction still points at, keeps it.
            if (removerTitulosAbertos(plContratoId, piPermissao) != kSqlExecutado)
                return comum::Resultado::falha(comum::kErroExclusao);
            // This test comes after the removal on purpose: what is still there then is what the
            // removal did not take. A refusal at this point has to bring the removed receivables
            // back, so both steps must stay in the same transaction.
            if (comum::Resultado faturado = recusarContratoFaturado(plContratoId); !faturado) return faturado;
            // The preview rows go before the contract they belong to. If their DELETE fails, the
            // && skips the second one, and either failure is reported with the deletion message
            // instead of the saving one.
            return comum::resultadoSql(
                gfExecutarSQL(QStringLiteral("DELETE FROM PreviaContratoParcela WHERE PreviaContratoID = ?"),
                              piPermissao, false, {chaveContrato(plContratoId)})
                            == kSqlExecutado
                        && gfExecutarSQL(QStringLiteral("DELETE FROM Contrato WHERE ContratoID = ?"), piPermissao, true,
                                         {chaveContrato(plContratoId)})
                               == kSqlExecutado
                    ? kSqlExecutado
                    : kSqlErro,
                comum::kErroExclusao);
        },
        comum::kErroExclusao);
}

} // namespace contratos

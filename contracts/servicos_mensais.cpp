/*
 * Keeps a client's monthly service record and its items in the database. The calling form fills a
 * ServicoMensal or ItemServicoMensal, and the save function runs the checks and the write inside
 * one gravarEmTransacao callback, so the rules are judged again at the moment of writing. An id of
 * 0 selects the insert branch and any other id the update branch. The insert puts the new key into
 * the caller's struct and takes it back out if the save fails. Loads return an empty optional when
 * no row is found, and a failed check names the control to go back to.
 */
#include "contracts/servicos_mensais.h"

#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"

namespace contratos {

namespace {

// The cast picks QVariant's qlonglong constructor, since a plain long matches none of its integer
// constructors exactly.
QVariant chaveMensal(long v) { return qlonglong(v); }
// Blank text becomes a null QVariant, so the column receives NULL instead of an empty string; "
// abc " is stored as "abc".
QVariant textoMensal(const QString& s) { return s.trimmed().isEmpty() ? QVariant() : QVariant(s.trimmed()); }
// Unlike textoMensal, blank text is written as a single "." here, so Descricao never receives NULL
// or an empty string from this code.
QVariant memoMensal(const QString& s) { return s.trimmed().isEmpty() ? QStringLiteral(".") : s.trimmed(); }

QString escolherNaLista(const QString& psRotulo)
{
    return QStringLiteral("O campo \"%1\" precisa ser escolhido na lista.").arg(psRotulo);
}

} // namespace

// Only the first row is read. The ORDER BY makes that the lowest ServicoMensalID, so the result
// stays the same from call to call even if a client had more than one row.
std::optional<ServicoMensal> msMontarServicoMensal(long plPessoaId)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT ServicoMensalID, PessoaID, TipoPagamentoID, CondicaoPagamentoID, DiaVencimento, "
                       "TipoVencimento, NotaFiscalManual, NaturezaID, CentroCustoID, Descricao FROM ServicoMensal "
                       "WHERE PessoaID = ? ORDER BY ServicoMensalID"),
        {chaveMensal(plPessoaId)});
    // Must come before the fields are read, as there is no current row to read from; callers take
    // the empty optional as "this client has no record yet".
    if (rs.eof()) return std::nullopt;
    ServicoMensal s;
    s.id = long(rs["ServicoMensalID"].toLongLong());
    s.pessoaId = long(rs["PessoaID"].toLongLong());
    s.tipoPagamentoId = long(rs["TipoPagamentoID"].toLongLong());
    s.condicaoPagamentoId = long(rs["CondicaoPagamentoID"].toLongLong());
    s.diaVencimento = long(rs["DiaVencimento"].toLongLong());
    s.tipoVencimento = long(rs["TipoVencimento"].toLongLong());
    s.notaManual = rs["NotaFiscalManual"].toBool();
    s.naturezaId = long(rs["NaturezaID"].toLongLong());
    s.centroCustoId = long(rs["CentroCustoID"].toLongLong());
    s.descricao = gfFormatarMemoTexto(rs["Descricao"]);
    return s;
}

// Stops at the first failure, so the order of the tests decides which message the user sees. A
// foreign key of 0 means nothing was chosen; the tests use == 0 and not <= 0 because condition
// keys below zero are valid choices.
comum::Resultado mfConsistir(const ServicoMensal& s)
{
    if (s.tipoPagamentoId == 0)
        return comum::Resultado::falha(QStringLiteral("O campo Tipo de Pagto. deve ser selecionado."),
                                       QStringLiteral("cmbTipoPagamento"));
    if (s.condicaoPagamentoId == 0)
        return comum::Resultado::falha(escolherNaLista(QStringLiteral("Cond. Pagto.")), QStringLiteral("cmbCondicoes"));
    // The range matters only when the condition asks for a day: condition -3 with day 31 fails,
    // while condition 5 with day 0 passes because pedeDiaVencimento(5) is false.
    if (pedeDiaVencimento(s.condicaoPagamentoId) && (s.diaVencimento < 1 || s.diaVencimento > 30))
        return comum::Resultado::falha(QStringLiteral("O campo Dia Vencto deve entre 01 e 30."),
                                       QStringLiteral("txtDiaVencimento"));
    if (s.centroCustoId == 0)
        return comum::Resultado::falha(escolherNaLista(QStringLiteral("Centro  Custo")), QStringLiteral("cmbCusto"));
    if (s.naturezaId == 0)
        return comum::Resultado::falha(escolherNaLista(QStringLiteral("CFOP/Natureza de Operação")),
                                       QStringLiteral("cmbNatureza"));
    if (s.pessoaId == 0)
        return comum::Resultado::falha(escolherNaLista(QStringLiteral("Cliente")), QStringLiteral("cmbCliente"));
    return comum::Resultado::sucesso();
}

// Excluding the record's own id lets one query serve both cases. A loaded record 12 does not count
// itself, while a new one has id 0 and so any row of the client counts.
bool mfVerificarServicoMensalCliente(const ServicoMensal& s)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral(
                                 "SELECT COUNT(*) FROM ServicoMensal WHERE PessoaID = ? AND ServicoMensalID <> ?"),
                             {chaveMensal(s.pessoaId), chaveMensal(s.id)});
    return !rs.eof() && rs.campo(0).toLongLong() > 0;
}

// Returns the first failure met: a header check, the one-record rule or the SQL itself. The struct
// is changed only in its id, and only on an insert.
comum::Resultado msGravar(ServicoMensal& s, qint16 piPermissao)
{
    // Taken before the transaction because the insert overwrites s.id; testing s.id == 0
    // afterwards would no longer tell an insert from an update.
    const bool novo = s.id == 0;
    const bool dia = pedeDiaVencimento(s.condicaoPagamentoId);
    // A condition with an installment plan has no due-day type, so a value left over from an
    // earlier choice is not stored: condition 4 with tipoVencimento 2 is written as
    // kVencimentoNenhum.
    const long tipo = dia ? s.tipoVencimento : kVencimentoNenhum;
    const comum::Resultado r = comum::gravarEmTransacao([&] {
        if (comum::Resultado c = mfConsistir(s); !c) return c;
        // Another workstation may have recorded the client meanwhile.
        if (mfVerificarServicoMensalCliente(s))
            return comum::Resultado::falha(kClienteComServicoMensal, QStringLiteral("cmbCliente"));
        if (novo)
            return comum::resultadoSql(gfInserirComNovoID(QStringLiteral("ServicoMensal"), [&](long chave) {
                // The key is known only inside this callback, so it is handed to the caller's
                // struct here and undone below if the save does not go through.
                s.id = chave;
                return gfExecutarSQL(QStringLiteral(
                                         "INSERT INTO ServicoMensal (ServicoMensalID, PessoaID, TipoPagamentoID, "
                                         "CondicaoPagamentoID, DiaVencimento, TipoVencimento, NotaFiscalManual, "
                                         "NaturezaID, CentroCustoID, Descricao) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                     piPermissao, true,
                                     {chaveMensal(chave), chaveMensal(s.pessoaId), chaveMensal(s.tipoPagamentoId),
                                      chaveMensal(s.condicaoPagamentoId), chaveMensal(dia ? s.diaVencimento : 0),
                                      chaveMensal(tipo), s.notaManual ? 1 : 0, chaveMensal(s.naturezaId),
                                      chaveMensal(s.centroCustoId), memoMensal(s.descricao)});
            }));
        // PessoaID is not in the SET list: the client is fixed when the record is inserted.
        return comum::resultadoSql(gfExecutarSQL(
            QStringLiteral("UPDATE ServicoMensal SET TipoPagamentoID = ?, CondicaoPagamentoID = ?, DiaVencimento = ?, "
                           "TipoVencimento = ?, NotaFiscalManual = ?, NaturezaID = ?, CentroCustoID = ?, Descricao = ? "
                           "WHERE ServicoMensalID = ?"),
            piPermissao, true,
            {chaveMensal(s.tipoPagamentoId), chaveMensal(s.condicaoPagamentoId),
             dia ? chaveMensal(s.diaVencimento) : QVariant(), chaveMensal(tipo), s.notaManual ? 1 : 0,
             chaveMensal(s.naturezaId), chaveMensal(s.centroCustoId), memoMensal(s.descricao), chaveMensal(s.id)}));
    });
    // Without this a failed insert would leave a key that has no row behind it, and the next
    // attempt would take the update branch and match nothing.
    if (!r && novo) s.id = 0;
    return r;
}

// Runs three statements in a fixed order: the items are deleted, the billed months are moved off
// the key, and the record itself goes last. Billing row 57 of record 12 ends up with
// ServicoMensalID -57; as each row uses its own key, two rows cannot land on the same negative
// value.
comum::Resultado msExcluirServicoMensal(long plServicoMensalId, qint16 piPermissao)
{
    return comum::gravarEmTransacao(
        [&] {
            // One list serves all three statements, so each of them must keep exactly one
            // placeholder, and it must stand for the record's key.
            const QVariantList id{chaveMensal(plServicoMensalId)};
            // The months billed stay with the client's transactions; their rows leave the record's
            // key, which the next record may take, for a key of their own below zero.
            for (const char* sql : {"DELETE FROM ServicoMensalItens WHERE ServicoMensalID = ?",
                                    "UPDATE ServicoMensalFaturamento SET ServicoMensalID = -ServicoMensalFaturamentoID "
                                    "WHERE ServicoMensalID = ?",
                                    "DELETE FROM ServicoMensal WHERE ServicoMensalID = ?"})
                if (gfExecutarSQL(QLatin1String(sql), piPermissao, true, id) != kSqlExecutado) return false;
            // Reached only when every statement returned kSqlExecutado; the first other answer
            // leaves the loop with false, and the statements after it are not run.
            return true;
        },
        comum::kErroExclusao);
}

// Has two meanings, chosen by the item's id. A loaded item is compared with its stored service,
// because the update in msGravarServico does not write ServicoID and a changed service would be
// lost without notice. A new item is looked up among the items of its record.
bool mfVerificarServicoRepetido(const ItemServicoMensal& i)
{
    if (i.id != 0) {
        db::Recordset rs =
            goConexao->consultar(QStringLiteral(
                                     "SELECT ServicoID FROM ServicoMensalItens WHERE ServicoMensalItensID = ?"),
                                 {chaveMensal(i.id)});
        // When the item's row is gone there is nothing to compare with, and the answer is false.
        return !rs.eof() && rs["ServicoID"].toLongLong() != i.servicoId;
    }
    db::Recordset rs =
        goConexao->consultar(QStringLiteral(
                                 "SELECT COUNT(*) FROM ServicoMensalItens WHERE ServicoMensalID = ? AND ServicoID = ?"),
                             {chaveMensal(i.servicoMensalId), chaveMensal(i.servicoId)});
    return !rs.eof() && rs.campo(0).toLongLong() > 0;
}

// Reports the first failure only, in the order service, unit value, quantity. Values of exactly 0
// are refused along with negative ones, and 0 is also what an unfilled ItemServicoMensal holds.
comum::Resultado mfConsistirServico(const ItemServicoMensal& i)
{
    if (i.servicoId == 0)
        return comum::Resultado::falha(escolherNaLista(QStringLiteral("Referência")), QStringLiteral("cmbServico"));
    if (i.valorUnitario <= 0)
        return comum::Resultado::falha(QStringLiteral("O campo \"Valor Unitário\" precisa ser informado."),
                                       QStringLiteral("txtValorServico"));
    if (i.quantidade <= 0)
        return comum::Resultado::falha(QStringLiteral("O campo \"Quantidade\" precisa ser informado."),
                                       QStringLiteral("txtQuantidade"));
    return comum::Resultado::sucesso();
}

// Follows the same path as msGravar: check, look for a repeated service, then insert or update.
// Unit value and quantity are rounded to two places in both branches, so a row holds the same
// precision whichever way it was written.
comum::Resultado msGravarServico(ItemServicoMensal& i, qint16 piPermissao)
{
    // Remembered before i.id can change, for the reset after the transaction.
    const bool novo = i.id == 0;
    const comum::Resultado r = comum::gravarEmTransacao([&] {
        // The billing run multiplies them into the month's service line and title.
        if (comum::Resultado c = mfConsistirServico(i); !c) return c;
        if (mfVerificarServicoRepetido(i))
            return comum::Resultado::falha(kClienteComServicoMensal, QStringLiteral("txtServico"));
        if (novo)
            return comum::resultadoSql(gfInserirComNovoID(QStringLiteral("ServicoMensalItens"), [&](long chave) {
                // Gives the caller the key of the new row, so that saving the same struct again
                // updates it.
                i.id = chave;
                return gfExecutarSQL(
                    QStringLiteral("INSERT INTO ServicoMensalItens (ServicoMensalItensID, ServicoMensalID, ServicoID, "
                                   "Complemento, MesAno, ValorUnitario, Quantidade) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    piPermissao, true,
                    {chaveMensal(chave), chaveMensal(i.servicoMensalId), chaveMensal(i.servicoId),
                     textoMensal(i.complemento), i.mesAno ? 1 : 0, gfArredondar(i.valorUnitario, 2),
                     gfArredondar(i.quantidade, 2)});
            }));
        // Only the complement, the month flag, the value and the quantity can change; the item
        // stays with its record and its service.
        return comum::resultadoSql(gfExecutarSQL(
            QStringLiteral("UPDATE ServicoMensalItens SET Complemento = ?, MesAno = ?, ValorUnitario = ?, Quantidade = "
                           "? WHERE ServicoMensalItensID = ?"),
            piPermissao, true,
            {textoMensal(i.complemento), i.mesAno ? 1 : 0, gfArredondar(i.valorUnitario, 2),
             gfArredondar(i.quantidade, 2), chaveMensal(i.id)}));
    });
    // Back to 0 after a failed insert, so that a retry inserts again and
    // mfVerificarServicoRepetido still judges it as a new item.
    if (!r && novo) i.id = 0;
    return r;
}

// A single statement, so it needs no gravarEmTransacao around it, unlike the removal of a whole
// record.
comum::Resultado msExcluirServico(long plItemId, qint16 piPermissao)
{
    return comum::resultadoSql(gfExecutarSQL(QStringLiteral("DELETE FROM ServicoMensalItens WHERE "
                                                            "ServicoMensalItensID = ?"),
                                             piPermissao, true, {chaveMensal(plItemId)}),
                               comum::kErroExclusao);
}

// Looks the item up by its own key, so at most one row is expected; the optional is empty when the
// item no longer exists.
std::optional<ItemServicoMensal> msMontarServico(long plItemId)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT ServicoMensalItensID, ServicoMensalID, ServicoID, Complemento, MesAno, ValorUnitario, "
                       "Quantidade FROM ServicoMensalItens WHERE ServicoMensalItensID = ?"),
        {chaveMensal(plItemId)});
    if (rs.eof()) return std::nullopt;
    ItemServicoMensal i;
    i.id = long(rs["ServicoMensalItensID"].toLongLong());
    i.servicoMensalId = long(rs["ServicoMensalID"].toLongLong());
    i.servicoId = long(rs["ServicoID"].toLongLong());
    i.complemento = rs["Complemento"].toString();
    i.mesAno = rs["MesAno"].toBool();
    i.valorUnitario = rs["ValorUnitario"].toDouble();
    i.quantidade = rs["Quantidade"].toDouble();
    return i;
}

// The inner join supplies the service's code, description and ISS rate from Servico, so an item
// whose service has no row there does not appear. A record without items gives an empty list.
QList<LinhaItemServicoMensal> listarItens(long plServicoMensalId)
{
    QList<LinhaItemServicoMensal> linhas;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT I.ServicoMensalItensID, S.Codigo, S.Descricao, I.ValorUnitario, I.Quantidade, "
                       "S.PercentualISS FROM ServicoMensalItens I INNER JOIN Servico S ON S.ServicoID = I.ServicoID "
                       "WHERE I.ServicoMensalID = ? ORDER BY S.Codigo"),
        {chaveMensal(plServicoMensalId)});
    // The row is filled by position, so the values must follow the field order of
    // LinhaItemServicoMensal; swapping two of the same type, such as Codigo and Descricao, would
    // still compile.
    for (; !rs.eof(); rs.moveNext())
        linhas << LinhaItemServicoMensal{long(rs["ServicoMensalItensID"].toLongLong()),
                                         rs["Codigo"].toString(),
                                         rs["Descricao"].toString(),
                                         rs["ValorUnitario"].toDouble(),
                                         rs["Quantidade"].toDouble(),
                                         rs["PercentualISS"].toDouble()};
    return linhas;
}

} // namespace contratos

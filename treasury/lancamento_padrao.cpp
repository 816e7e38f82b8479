/*
 * Keeps standard entries, the reusable templates of the cash and bank entry screen, in
 * LancamentoFinanceiroPadrao and turns one into a new LancamentoCaixa. A template may be
 * incomplete: an account type of -1 means none was chosen, and ids of 0 are stored as Null.
 * Reading keeps the stored types as they are, while saving and gfLancamentoDoPadrao drop those
 * that are not 0 or 1. Saving and deleting each run in their own transaction.
 */
#include "treasury/lancamento_padrao.h"

#include "calc/consultas.h"
#include "common/execucao.h"
#include "common/globais.h"

#include <QVariantList>

namespace tesouraria {

namespace {

// Zero or a negative id means "not filled in" and is bound as Null.
QVariant chaveLancamentoPadrao(long id) { return id > 0 ? QVariant(qlonglong(id)) : QVariant(); }

QVariant textoOuNuloPadrao(const QString& t)
{
    const QString s = t.trimmed();
    return s.isEmpty() ? QVariant() : QVariant(s);
}

// 0 is Caixa and 1 is Banco, the values of TipoConta. This test must come before a cast to
// TipoConta, as the field can also hold -1 or another stored number.
bool tipoValido(int t) { return t == 0 || t == 1; }
QVariant tipoOuNulo(int t) { return tipoValido(t) ? QVariant(t) : QVariant(); }

// Null cannot be read as 0, because 0 is a real choice, the cash box; -1 keeps the two apart and
// tipoOuNulo turns it back into Null.
int tipoLido(const db::Valor& v) { return v.isNull() ? -1 : int(v.toLongLong()); }

} // namespace

QString gfMensagemPadraoInexistente(const QString& psCodigo)
{
    return QStringLiteral("O lançamento padrão número ") + psCodigo + QStringLiteral(" não existe no Banco de Dados.");
}

std::optional<LancamentoPadrao> gfLerLancamentoPadrao(long plCodigo)
{
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT LancamentoFinanceiroPadraoID, Descricao, TipoOperacao, CentroCustoID, PlanoContaID, "
                       "TipoContaOrigem, CodigoContaOrigem, TipoContaDestino, CodigoContaDestino, TipoLancamentoID, "
                       "NumeroDocumento, Historico FROM LancamentoFinanceiroPadrao WHERE "
                       "LancamentoFinanceiroPadraoID = ?"),
        {qlonglong(plCodigo)});
    if (rs.eof()) return std::nullopt;
    LancamentoPadrao p;
    p.id = long(rs.campo(0).toLongLong());
    p.descricao = rs.campo(1).toString();
    const int op = int(rs.campo(2).toLongLong());
    // The range is checked before the cast so that the enum holds a declared value: a stored 4
    // gives Transferencia, while 0 or 7 falls back to Entrada.
    p.operacao = op >= 1 && op <= 4 ? Operacao(op) : Operacao::Entrada;
    p.centroCustoId = long(rs.campo(3).toLongLong());
    p.planoContaId = long(rs.campo(4).toLongLong());
    p.tipoContaOrigem = tipoLido(rs.campo(5));
    p.contaOrigem = long(rs.campo(6).toLongLong());
    p.tipoContaDestino = tipoLido(rs.campo(7));
    p.contaDestino = long(rs.campo(8).toLongLong());
    p.tipoLancamentoId = long(rs.campo(9).toLongLong());
    p.numeroDocumento = rs.campo(10).toString();
    p.historico = rs.campo(11).toString();
    return p;
}

comum::Resultado gfGravarLancamentoPadrao(LancamentoPadrao& p, qint16 piPermissao)
{
    const bool transferencia = p.operacao == Operacao::Transferencia;
    // An unchosen destination type skips this test, so a transfer template can be saved with its
    // destination still open. Types and codes must both match: cash box 3 to bank account 3 is
    // accepted.
    if (transferencia && tipoValido(p.tipoContaDestino) && p.tipoContaOrigem == p.tipoContaDestino
        && p.contaOrigem == p.contaDestino)
        return comum::Resultado::falha(ksContasIguais, QStringLiteral("cmbContaDestino"));
    // One list serves both statements: its 13 values follow the column order of the INSERT and the
    // UPDATE, and the key is appended as the 14th. A column added to one must be added to the
    // other at the same place. Destination fields are Null outside a transfer, the chart account
    // is Null within one, and an account code is dropped when its type is not valid.
    const QVariantList valores{textoOuNuloPadrao(p.descricao),
                               int(p.operacao),
                               chaveLancamentoPadrao(p.centroCustoId),
                               transferencia ? QVariant() : chaveLancamentoPadrao(p.planoContaId),
                               tipoOuNulo(p.tipoContaOrigem),
                               tipoValido(p.tipoContaOrigem) ? chaveLancamentoPadrao(p.contaOrigem) : QVariant(),
                               transferencia ? tipoOuNulo(p.tipoContaDestino) : QVariant(),
                               transferencia && tipoValido(p.tipoContaDestino) ? chaveLancamentoPadrao(p.contaDestino)
                                                                               : QVariant(),
                               chaveLancamentoPadrao(p.tipoLancamentoId),
                               textoOuNuloPadrao(p.numeroDocumento),
                               textoOuNuloPadrao(p.historico),
                               qlonglong(glUsuarioID),
                               gdtDataTrabalho};
    // The new key is held here and not in p, because the transaction can still fail after the
    // insert.
    long novo = p.id;
    comum::Resultado r = comum::gravarEmTransacao([&] {
        int e = kSqlExecutado;
        if (p.id <= 0) {
            e = gfInserirComNovoID(
                QStringLiteral("LancamentoFinanceiroPadrao"),
                [&](long id) {
                    // The last two values of the list land in the inclusion columns here and in
                    // the alteration columns in the UPDATE, which leaves the inclusion data as it
                    // was.
                    return gfExecutarSQL(QStringLiteral(
                                             "INSERT INTO LancamentoFinanceiroPadrao (Descricao, TipoOperacao, "
                                             "CentroCustoID, PlanoContaID, TipoContaOrigem, CodigoContaOrigem, "
                                             "TipoContaDestino, CodigoContaDestino, TipoLancamentoID, NumeroDocumento, "
                                             "Historico, UsuarioInclusao, DataInclusao, LancamentoFinanceiroPadraoID) "
                                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                         piPermissao, false, valores + QVariantList{qlonglong(id)});
                },
                &novo);
        } else {
            e = gfExecutarSQL(QStringLiteral("UPDATE LancamentoFinanceiroPadrao SET Descricao = ?, TipoOperacao = ?, "
                                             "CentroCustoID = ?, PlanoContaID = ?, TipoContaOrigem = ?, "
                                             "CodigoContaOrigem = ?, TipoContaDestino = ?, CodigoContaDestino = ?, "
                                             "TipoLancamentoID = ?, NumeroDocumento = ?, Historico = ?, "
                                             "UsuarioAlteracao = ?, DataAlteracao = ? "
                                             "WHERE LancamentoFinanceiroPadraoID = ?"),
                              piPermissao, false, valores + QVariantList{qlonglong(p.id)});
        }
        return e == kSqlExecutado ? comum::Resultado::sucesso(QStringLiteral("Gravação efetuada com êxito."))
                                  : comum::Resultado::falha(comum::kErroGravacao);
    });
    // Only a successful save changes p. After a failure a new template still has no key, so the
    // next try inserts again instead of updating a row that was never stored.
    if (r) p.id = novo;
    return r;
}

comum::Resultado gfExcluirLancamentoPadrao(long plCodigo, qint16 piPermissao)
{
    // Entries already made from the template are not affected: gfLancamentoDoPadrao copies the
    // values and keeps no reference to it.
    return comum::gravarEmTransacao([&] {
        const int e =
            gfExecutarSQL(QStringLiteral(
                              "DELETE FROM LancamentoFinanceiroPadrao WHERE LancamentoFinanceiroPadraoID = ?"),
                          piPermissao, false, {qlonglong(plCodigo)});
        return e == kSqlExecutado ? comum::Resultado::sucesso(QStringLiteral("Exclusão efetuada com êxito."))
                                  : comum::Resultado::falha(comum::kErroGravacao);
    });
}

LancamentoCaixa gfLancamentoDoPadrao(const LancamentoPadrao& p)
{
    // Id, date and amount keep their defaults, so the caller must supply the date and amount, and
    // gfGravarLancamentoCaixa will insert the result as a new entry.
    LancamentoCaixa l;
    l.operacao = p.operacao;
    l.centroCustoId = p.centroCustoId;
    // An invalid type leaves the account unchosen even if a code is stored, since the code alone
    // does not tell which table it belongs to.
    if (tipoValido(p.tipoContaOrigem)) l.origem = {TipoConta(p.tipoContaOrigem), p.contaOrigem};
    if (p.operacao == Operacao::Transferencia && tipoValido(p.tipoContaDestino))
        l.destino = {TipoConta(p.tipoContaDestino), p.contaDestino};
    // Both transfer rules are applied again on the way out, so a stored row that has a chart
    // account on a transfer, or a destination on a plain entry, does not carry it into the new
    // entry.
    l.planoContaId = p.operacao == Operacao::Transferencia ? 0 : p.planoContaId;
    l.tipoLancamentoId = p.tipoLancamentoId;
    l.numeroDocumento = p.numeroDocumento;
    l.historico = p.historico;
    return l;
}

} // namespace tesouraria

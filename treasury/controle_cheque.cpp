#include "treasury/controle_cheque.h"

#include "calc/consultas.h"
#include "common/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "platform/db/recordset.h"
#include "receivables/baixa_titulo.h"
#include "common/mes_fechado.h"
#include "receivables/titulos.h"

namespace tesouraria {

namespace {

QVariant dataOuNuloCheque(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

QVariantList valoresDoCheque(const Cheque& c)
{
    return {qlonglong(c.pessoaId),     qlonglong(c.terceiro ? 1 : 0),   dataOuNuloCheque(c.emissao),
            gfArredondar(c.valor, 2),  contas::textoOuNulo(c.emitente), contas::textoOuNulo(c.cnpjCpf),
            contas::textoOuNulo(c.di), contas::textoOuNulo(c.telefone), c.banco.trimmed(),
            c.conta.trimmed(),         dataOuNuloCheque(c.vencimento),  c.agencia.trimmed(),
            c.numero.trimmed(),        dataOuNuloCheque(c.compensacao), c.observacao.trimmed()};
}

// The earliest settlement the cheque paid: a cheque of a closed month stays as it was counted.
comum::Resultado chequeAberto(long cheque)
{
    return comum::recusarMesFechado(
        calc::primeiroValor(QStringLiteral("SELECT MIN(DataBaixa) FROM LancamentoBaixas WHERE ControleChequeID = ?"),
                            {qlonglong(cheque)})
            .toDate(),
        QStringLiteral("Data"));
}

int desvincularTodas(long cheque, qint16 permissao)
{
    return gfExecutarSQL(QStringLiteral(
                             "UPDATE LancamentoBaixas SET ControleChequeID = Null WHERE ControleChequeID = ?"),
                         permissao, false, {qlonglong(cheque)});
}

} // namespace

bool gfQuantidadeDigitosCpfCnpj(const QString& psTexto)
{
    int digitos = 0;
    for (QChar ch : psTexto)
        if (ch.isDigit()) ++digitos;
    return digitos == 11 || digitos == 14;
}

Emitente gfEmitenteDaPessoa(long plPessoaId)
{
    return {gfPegarCampoPorID(plPessoaId, QStringLiteral("Pessoa"), QStringLiteral("Nome")),
            gfPegarCampoPorID(plPessoaId, QStringLiteral("Pessoa"), QStringLiteral("CpfCnpj"))};
}

std::optional<Cheque> gfCarregarCheque(long plChequeId)
{
    db::Recordset rs =
        calc::consultar(QStringLiteral(
                            "SELECT c.ControleChequeID, c.TipoControleCheque, c.PessoaID, p.Nome, c.TipoCheque, "
                            "c.DataEmissao, c.ValorCheque, c.Emitente, c.CnpjCpf, c.DI, c.Telefone, c.NumeroBanco, "
                            "c.NumeroConta, c.DataVencimento, c.NumeroAgencia, c.NumeroCheque, c.DataCompensacao, "
                            "c.Observacao FROM ControleCheque c LEFT JOIN Pessoa p ON p.PessoaID = c.PessoaID "
                            "WHERE c.ControleChequeID = ?"),
                        {qlonglong(plChequeId)});
    if (rs.eof()) return std::nullopt;
    Cheque c;
    c.id = long(rs.campo(0).toLongLong());
    c.recebido = rs.campo(1).toLongLong() != kChequeEmitido;
    c.pessoaId = long(rs.campo(2).toLongLong());
    c.nomePessoa = rs.campo(3).toString();
    c.terceiro = rs.campo(4).toLongLong() != 0;
    c.emissao = rs.campo(5).toDate();
    c.valor = rs.campo(6).toDouble();
    c.emitente = rs.campo(7).toString();
    c.cnpjCpf = rs.campo(8).toString();
    c.di = rs.campo(9).toString();
    c.telefone = rs.campo(10).toString();
    c.banco = rs.campo(11).toString();
    c.conta = rs.campo(12).toString();
    c.vencimento = rs.campo(13).toDate();
    c.agencia = rs.campo(14).toString();
    c.numero = rs.campo(15).toString();
    c.compensacao = rs.campo(16).isNull() ? QDate() : rs.campo(16).toDate();
    c.observacao = rs.campo(17).toString();
    return c;
}

comum::Resultado gfGravarCheque(Cheque& pCheque, qint16 piPermissao)
{
    if (pCheque.id != 0) {
        QVariantList p = valoresDoCheque(pCheque);
        p << qlonglong(pCheque.id);
        return comum::gravarEmTransacao([&]() -> comum::Resultado {
            if (comum::Resultado aberto = chequeAberto(pCheque.id); !aberto) return aberto;
            return comum::resultadoSql(
                gfExecutarSQL(QStringLiteral(
                                  "UPDATE ControleCheque SET PessoaID = ?, TipoCheque = ?, DataEmissao = ?, "
                                  "ValorCheque = ?, Emitente = ?, CnpjCpf = ?, DI = ?, Telefone = ?, NumeroBanco = ?, "
                                  "NumeroConta = ?, DataVencimento = ?, NumeroAgencia = ?, NumeroCheque = ?, "
                                  "DataCompensacao = ?, Observacao = ? WHERE ControleChequeID = ?"),
                              piPermissao, false, p));
        });
    }
    long chave = 0;
    const comum::Resultado r = comum::gravarEmTransacao([&]() -> comum::Resultado {
        const int res = gfInserirComNovoID(
            QStringLiteral("ControleCheque"),
            [&](long k) {
                QVariantList p{qlonglong(k), qlonglong(calc::unidadeAtual()),
                               qlonglong(pCheque.recebido ? kChequeRecebido : kChequeEmitido)};
                p << valoresDoCheque(pCheque);
                return gfExecutarSQL(
                    QStringLiteral("INSERT INTO ControleCheque (ControleChequeID, UnidadeOperacionalID, "
                                   "TipoControleCheque, PessoaID, TipoCheque, DataEmissao, ValorCheque, Emitente, "
                                   "CnpjCpf, DI, Telefone, NumeroBanco, NumeroConta, DataVencimento, NumeroAgencia, "
                                   "NumeroCheque, DataCompensacao, Observacao) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                   "?, ?, ?, ?, ?, ?, ?, ?)"),
                    piPermissao, false, p);
            },
            &chave);
        return comum::resultadoSql(res);
    });
    pCheque.id = r.ok ? chave : 0;
    return r;
}

comum::Resultado gfExcluirCheque(long plChequeId, qint16 piPermissao)
{
    if (plChequeId <= 0) return comum::Resultado::sucesso();
    return comum::gravarEmTransacao([&]() -> comum::Resultado {
        if (comum::Resultado aberto = chequeAberto(plChequeId); !aberto) return aberto;
        if (desvincularTodas(plChequeId, piPermissao) != kSqlExecutado)
            return comum::Resultado::falha(comum::kErroGravacao);
        return comum::resultadoSql(
            gfExecutarSQL(QStringLiteral("DELETE FROM ControleCheque WHERE ControleChequeID = ?"), piPermissao, false,
                          {qlonglong(plChequeId)}));
    });
}

comum::Resultado gfVincularBaixaAoCheque(long plLancamentoBaixasId, long plChequeId, qint16 piPermissao)
{
    return contas::vincularCheque(plLancamentoBaixasId, plChequeId, piPermissao);
}

comum::Resultado gfDesvincularBaixaDoCheque(long plLancamentoBaixasId, qint16 piPermissao)
{
    return comum::gravarEmTransacao([&]() -> comum::Resultado {
        const QDate data = calc::primeiroValor(QStringLiteral("SELECT DataBaixa FROM LancamentoBaixas WHERE "
                                                              "LancamentoBaixasID = ?"),
                                               {qlonglong(plLancamentoBaixasId)})
                               .toDate();
        if (comum::Resultado aberto = comum::recusarMesFechado(data, QStringLiteral("Data")); !aberto) return aberto;
        return comum::resultadoSql(
            gfExecutarSQL(QStringLiteral(
                              "UPDATE LancamentoBaixas SET ControleChequeID = Null WHERE LancamentoBaixasID = ?"),
                          piPermissao, false, {qlonglong(plLancamentoBaixasId)}));
    });
}

QList<BaixaDoCheque> gfBaixasDoCheque(long plChequeId)
{
    QList<BaixaDoCheque> lista;
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT lb.LancamentoBaixasID, p.Nome, lb.NumeroDocumentoBaixa, lb.DataBaixa, "
                       "lb.ValorTotalBaixa FROM (LancamentoBaixas lb INNER JOIN Lancamento l ON l.LancamentoID = "
                       "lb.LancamentoID) LEFT JOIN Pessoa p ON p.PessoaID = l.PessoaID WHERE lb.ControleChequeID = ? "
                       "AND lb.TipoLancamentoID = ? AND l.UnidadeOperacionalID = ?"),
        {qlonglong(plChequeId), qlonglong(contas::kTipoCheque), qlonglong(calc::unidadeAtual())});
    for (; !rs.eof(); rs.moveNext())
        lista.append({long(rs.campo(0).toLongLong()), rs.campo(1).toString(), rs.campo(2).toString(),
                      rs.campo(3).toDate(), rs.campo(4).toDouble()});
    return lista;
}

QList<LinhaCheque> gfListarCheques(const FiltroCheques& f)
{
    QString sql = QStringLiteral(
        "SELECT c.ControleChequeID, p.Nome, c.Emitente, c.NumeroBanco, c.NumeroCheque, c.ValorCheque, c.DataEmissao, "
        "c.DataVencimento, c.DataCompensacao, c.TipoCheque FROM ControleCheque c LEFT JOIN Pessoa p ON p.PessoaID = "
        "c.PessoaID WHERE c.UnidadeOperacionalID = ? AND c.DataVencimento >= ? AND c.DataVencimento < ? AND "
        "c.TipoControleCheque = ?");
    QVariantList p{qlonglong(calc::unidadeAtual()), f.inicio, f.fim.addDays(1),
                   qlonglong(f.recebidos ? kChequeRecebido : kChequeEmitido)};
    if (f.pessoaId > 0) {
        sql += QStringLiteral(" AND c.PessoaID = ?");
        p << qlonglong(f.pessoaId);
    }
    if (f.somenteNaoCompensados) sql += QStringLiteral(" AND c.DataCompensacao IS NULL");
    // EXISTS keeps a cheque that paid several settlements into the account to one row.
    if (f.contaMovimentoId > 0) {
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM LancamentoBaixas lb WHERE lb.ControleChequeID = "
                              "c.ControleChequeID AND lb.ContaMovimentoID = ?)");
        p << qlonglong(f.contaMovimentoId);
    }
    sql += QStringLiteral(" ORDER BY c.PessoaID, c.DataVencimento, c.ControleChequeID");
    QList<LinhaCheque> lista;
    db::Recordset rs = calc::consultar(sql, p);
    for (; !rs.eof(); rs.moveNext()) {
        LinhaCheque l;
        l.id = long(rs.campo(0).toLongLong());
        l.nome = rs.campo(1).toString();
        l.emitente = rs.campo(2).toString();
        l.banco = rs.campo(3).toString();
        l.numero = rs.campo(4).toString();
        l.valor = rs.campo(5).toDouble();
        l.emissao = rs.campo(6).toDate();
        l.vencimento = rs.campo(7).toDate();
        l.compensacao = rs.campo(8).isNull() ? QDate() : rs.campo(8).toDate();
        l.terceiro = rs.campo(9).toLongLong() != 0;
        lista.append(l);
    }
    return lista;
}

} // namespace tesouraria

#include "collection/remessa.h"

#include "calc/consultas.h"
#include "common/formatacao.h"
#include "platform/db/recordset.h"

namespace cobranca {

DadosContaRemessa gfLerContaRemessa(long plContaMovimentoID)
{
    DadosContaRemessa d;
    db::Recordset rs =
        calc::consultar(QStringLiteral(
                            "SELECT C.PessoaID, P.Nome, C.Agencia, C.DigitoAgencia, C.Numero, C.DigitoConta, "
                            "C.CdEmpresaBanco, M.Descricao FROM (ContaMovimento C INNER JOIN Pessoa P ON P.PessoaID = "
                            "C.PessoaID) LEFT JOIN ModeloRemessa M ON M.ModeloRemessaID = C.ModeloRemessaID WHERE "
                            "C.ContaMovimentoID = ?"),
                        {qlonglong(plContaMovimentoID)});
    if (rs.eof()) return d;
    auto texto = [&rs](int i) { return rs.campo(i).isNull() ? QString() : rs.campo(i).toString().trimmed(); };
    d.bancoID = long(rs.campo(0).toLongLong());
    d.banco = texto(1).toUpper();
    d.agencia = texto(2);
    d.digitoAgencia = texto(3);
    d.conta = texto(4);
    d.digitoConta = texto(5);
    d.codigoEmpresa = texto(6);
    d.modeloRemessa = texto(7);
    return d;
}

QList<TituloRemessa> gfListarTitulosRemessa(const QDate& pdInicial, const QDate& pdFinal)
{
    QList<TituloRemessa> l;
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT L.LancamentoID, P.Nome, P.CpfCnpj, P.TipoPessoaID, L.DataEmissao, L.DataVencimento, "
                       "L.ValorOriginal FROM Lancamento L INNER JOIN Pessoa P ON P.PessoaID = L.PessoaID WHERE "
                       "L.SensoLancamentoID = 1 AND L.TipoContaAcerto IS NULL AND L.TipoLancamentoID = 3 AND "
                       "L.UnidadeOperacionalID = ? AND L.DataVencimento >= ? AND L.DataVencimento <= ? ORDER BY "
                       "L.DataVencimento"),
        {qlonglong(calc::unidadeAtual()), pdInicial.toString(Qt::ISODate), pdFinal.toString(Qt::ISODate)});
    for (; !rs.eof(); rs.moveNext()) {
        TituloRemessa t;
        t.lancamentoID = long(rs.campo(0).toLongLong());
        t.cliente = rs.campo(1).toString().toUpper();
        t.cpfCnpj = gfFormatarCpfCnpj(rs.campo(2).toString(), rs.campo(3).toInt());
        t.emissao = rs.campo(4).toDate();
        t.vencimento = rs.campo(5).toDate();
        t.valor = rs.campo(6).toDouble();
        l << t;
    }
    return l;
}

} // namespace cobranca

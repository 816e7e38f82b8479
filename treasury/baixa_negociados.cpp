#include "treasury/baixa_negociados.h"

#include "calc/consultas.h"
#include "common/execucao.h"
#include "common/globais.h"
#include "receivables/baixa_titulo.h"

#include <QList>
#include <QStringList>
#include <QVariantList>

namespace tesouraria {

QString gfHistoricoBaixaNegociado(const QString& psNumero, long plOperacao)
{
    return QStringLiteral("Baixa do titulo negociado n.º ") + psNumero + QStringLiteral(" - Operação de desconto n.º ")
           + QString::number(plOperacao);
}

} // namespace tesouraria

namespace {

struct NegociadoVencido {
    long operacao = 0;
    long lancamentoId = 0;
    long tipo = 0;
    QString numero;
    double valor = 0;
};

} // namespace

bool gfBaixarTitulosNegociados()
{
    const QDate limite = gdtDataTrabalho.addDays(1);
    QList<NegociadoVencido> vencidos;
    {
        // A true may be stored as 1 or as -1.
        db::Recordset rs = calc::consultar(
            QStringLiteral("SELECT DISTINCT t.TitulosNegociadosID, l.LancamentoID, l.TipoLancamentoID, "
                           "l.NumeroDocumento, l.ValorOriginal FROM TitulosNegociados t INNER JOIN Lancamento l ON "
                           "l.TitulosNegociadosID = t.TitulosNegociadosID WHERE t.BaixaAutomatica <> 0 AND "
                           "l.DataVencimento <= ? AND l.SituacaoID = 10 AND l.PagamentoDesconto IS NULL "
                           "ORDER BY l.LancamentoID"),
            {limite});
        for (; !rs.eof(); rs.moveNext())
            vencidos.append({long(rs.campo(0).toLongLong()), long(rs.campo(1).toLongLong()),
                             long(rs.campo(2).toLongLong()), rs.campo(3).toString(), rs.campo(4).toDouble()});
    }
    if (vencidos.isEmpty()) return true;
    QStringList marcas;
    QVariantList chaves;
    for (const NegociadoVencido& v : vencidos) {
        contas::DadosBaixa b;
        b.lancamentoId = v.lancamentoId;
        b.tipoLancamentoId = v.tipo;
        b.numeroDocumento = v.numero;
        b.descricao = tesouraria::gfHistoricoBaixaNegociado(v.numero, v.operacao);
        b.dataBaixa = gdtDataTrabalho;
        b.valor = v.valor;
        if (contas::inserirLinhaBaixa(b, 1, nullptr) != kSqlExecutado) return false;
        marcas << QStringLiteral("?");
        chaves << qlonglong(v.lancamentoId);
    }
    return gfExecutarSQL(QStringLiteral("UPDATE Lancamento SET SituacaoID = 6 WHERE SituacaoID = 10 AND "
                                        "LancamentoID IN (%1)")
                             .arg(marcas.join(QLatin1Char(','))),
                         1, true, chaves)
           == kSqlExecutado;
}

#include "orders/ordem_servico.h"

#include "calc/consultas.h"
#include "common/execucao.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "transactions/valores_parametro.h"

namespace pedidos {

namespace {

QVariant idOuNuloOS(long id) { return id > 0 ? QVariant(qlonglong(id)) : QVariant(); }

// The columns the insert and the update both write, in this order.
QVariantList colunasOS(const Previa& p)
{
    const DadosOrdemServico& o = p.os;
    return {qlonglong(p.cabecalho().centroCustoId),
            idOuNuloOS(o.tecnicoId),
            idOuNuloOS(o.tipoObjetoId),
            idOuNuloOS(o.marcaId),
            transacoes::textoOuNulo(o.marcadorAtual),
            transacoes::textoOuNulo(o.identificacao),
            dataOS(o.chamado.data),
            horaOS(o.chamado.hora),
            dataOS(o.agendamento.data),
            horaOS(o.agendamento.hora),
            dataOS(o.analise.data),
            horaOS(o.analise.hora),
            dataOS(o.conclusao.data),
            horaOS(o.conclusao.hora),
            memoOS(o.defeitos),
            memoOS(o.parecer)};
}

} // namespace

QVariant dataOS(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

QVariant horaOS(const QString& psHora)
{
    QString h = psHora.trimmed();
    h.remove(QLatin1Char(':'));
    h.remove(QLatin1Char('_'));
    return h.isEmpty() ? QVariant() : QVariant(h.left(4));
}

QString memoOS(const QString& psTexto)
{
    const QString t = psTexto.trimmed();
    return t.isEmpty() ? QStringLiteral(".") : t;
}

QString horaMostradaOS(const QString& psHora)
{
    const QString h = psHora.trimmed();
    if (h.size() != 4) return QString();
    return h.left(2) + QLatin1Char(':') + h.mid(2);
}

QString marcadorDoObjeto(long plTipoObjetoId)
{
    if (plTipoObjetoId <= 0) return QString();
    return calc::primeiroValor(QStringLiteral("SELECT u.Simbologia FROM TipoObjeto t INNER JOIN UnidadeMedida u ON "
                                              "u.UnidadeMedidaID = t.UnidadeMedidaID WHERE t.TipoObjetoID = ?"),
                               {qlonglong(plTipoObjetoId)})
        .toString()
        .trimmed();
}

QString rotuloMarcador(const QString& psSimbolo)
{
    return psSimbolo.isEmpty() ? QStringLiteral("Marcador Atual") : psSimbolo + QStringLiteral(" Atual");
}

void carimbarChamado(Previa& p, const QTime& pHoraAtual)
{
    if (!p.nova()) return;
    p.os.chamado.data = gdtDataTrabalho;
    p.os.chamado.hora = pHoraAtual.toString(QStringLiteral("HH:mm"));
}

int inserirOrdemServico(const Previa& p, long plId, qint16 piPermissao)
{
    return gfExecutarSQL(
        QStringLiteral("INSERT INTO OrdemServico (CentroCustoID, TecnicoID, TipoObjetoID, MarcaID, MarcadorAtual, "
                       "Identificacao, DataChamado, HoraChamado, DataAgendamento, HoraAgendamento, DataAnalise, "
                       "HoraAnalise, DataConclusao, HoraConclusao, Defeitos, Parecerer, OrdemServicoID, "
                       "UnidadeOperacionalID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        piPermissao, false, colunasOS(p) + QVariantList{qlonglong(plId), qlonglong(calc::unidadeAtual())});
}

int alterarOrdemServico(const Previa& p, qint16 piPermissao)
{
    return gfExecutarSQL(
        QStringLiteral("UPDATE OrdemServico SET CentroCustoID = ?, TecnicoID = ?, TipoObjetoID = ?, MarcaID = ?, "
                       "MarcadorAtual = ?, Identificacao = ?, DataChamado = ?, HoraChamado = ?, DataAgendamento = ?, "
                       "HoraAgendamento = ?, DataAnalise = ?, HoraAnalise = ?, DataConclusao = ?, HoraConclusao = ?, "
                       "Defeitos = ?, Parecerer = ? WHERE OrdemServicoID = ?"),
        piPermissao, false, colunasOS(p) + QVariantList{qlonglong(p.numero)});
}

void lerOrdemServico(Previa& p)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT TecnicoID, TipoObjetoID, MarcaID, MarcadorAtual, Identificacao, DataChamado, "
                       "HoraChamado, DataAgendamento, HoraAgendamento, DataAnalise, HoraAnalise, DataConclusao, "
                       "HoraConclusao, Defeitos, Parecerer, LocalPrestacao FROM OrdemServico WHERE OrdemServicoID = ?"),
        {qlonglong(p.numero)});
    p.os = {};
    if (rs.eof()) return;
    DadosOrdemServico& o = p.os;
    o.tecnicoId = long(rs.campo(0).toLongLong());
    o.tipoObjetoId = long(rs.campo(1).toLongLong());
    o.marcaId = long(rs.campo(2).toLongLong());
    o.marcadorAtual = rs.campo(3).toString();
    o.identificacao = rs.campo(4).toString();
    DataHoraOS* momentos[] = {&o.chamado, &o.agendamento, &o.analise, &o.conclusao};
    for (int i = 0; i < 4; ++i) {
        momentos[i]->data = rs.campo(5 + 2 * i).toDate();
        momentos[i]->hora = horaMostradaOS(rs.campo(6 + 2 * i).toString());
    }
    const auto memo = [](const QString& t) { return t.trimmed() == QLatin1String(".") ? QString() : t.trimmed(); };
    o.defeitos = memo(rs.campo(13).toString());
    o.parecer = memo(rs.campo(14).toString());
    o.localPrestacao = rs.campo(15).toInt() == 1 ? 1 : 0;
}

} // namespace pedidos

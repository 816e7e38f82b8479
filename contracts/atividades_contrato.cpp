#include "contracts/atividades_contrato.h"

#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"

namespace contratos {

namespace {

QVariant chaveAtividade(long v) { return v != 0 ? QVariant(qlonglong(v)) : QVariant(); }
QVariant horaAtividade(const QString& s) { return s.trimmed().isEmpty() ? QVariant() : QVariant(s.trimmed()); }

QString horaMascara(const QString& s) { return s.size() >= 4 ? s.left(2) + QLatin1Char(':') + s.mid(2, 2) : QString(); }

} // namespace

long mfPegarDiasDaSemana(const DiasSemana& pDias)
{
    long codigo = 0;
    for (int i = 0; i < 7; ++i)
        if (pDias[i]) codigo = codigo * 10 + (i + 1);
    return codigo;
}

DiasSemana msMontaDiasSemana(long plCodigo)
{
    DiasSemana d{};
    for (const QChar c : QString::number(plCodigo))
        if (c >= QLatin1Char('1') && c <= QLatin1Char('7')) d[c.digitValue() - 1] = true;
    return d;
}

comum::Resultado mfConsistirDiasSemana(const AtividadeContrato& a, bool pbObrigarDiaSemana)
{
    if (pbObrigarDiaSemana && a.diaAula == 0)
        return comum::Resultado::falha(kDiasSemanaObrigatorio, QStringLiteral("fraDiaSemana"));
    return comum::Resultado::sucesso();
}

bool mfVerificaIntegridadeAtividade(long plAtividadeId)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral("SELECT COUNT(*) FROM ContratoParticipante WHERE AtividadeID = ?"),
                             {qlonglong(plAtividadeId)});
    return rs.eof() || rs.campo(0).toLongLong() == 0;
}

comum::Resultado msGravarAtividade(AtividadeContrato& a, qint16 piPermissao)
{
    const bool novo = a.id == 0;
    const QVariantList valores{chaveAtividade(a.atividadeId), chaveAtividade(a.localId),
                               chaveAtividade(a.professorId), qlonglong(a.diaAula),
                               horaAtividade(a.horaInicial),  horaAtividade(a.horaFinal),
                               gfArredondar(a.valorVenda, 2), gfArredondar(a.valorCusto, 2)};
    const comum::Resultado r = comum::gravarEmTransacao([&] {
        if (!novo) {
            QVariantList p = valores;
            p << qlonglong(a.id);
            return comum::resultadoSql(gfExecutarSQL(
                QStringLiteral("UPDATE ContratoAtividade SET AtividadeID = ?, LocalID = ?, ProfessorID = ?, DiaAula = "
                               "?, HoraAulaInicial = ?, HoraAulaFinal = ?, ValorVenda = ?, ValorCusto = ? WHERE "
                               "ContratoAtividadeID = ?"),
                piPermissao, true, p));
        }
        return comum::resultadoSql(gfInserirComNovoID(QStringLiteral("ContratoAtividade"), [&](long chave) {
            a.id = chave;
            QVariantList p{qlonglong(chave), qlonglong(a.contratoId)};
            p << valores;
            return gfExecutarSQL(
                QStringLiteral("INSERT INTO ContratoAtividade (ContratoAtividadeID, ContratoID, AtividadeID, LocalID, "
                               "ProfessorID, DiaAula, HoraAulaInicial, HoraAulaFinal, ValorVenda, ValorCusto) VALUES "
                               "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                piPermissao, true, p);
        }));
    });
    if (!r && novo) a.id = 0;
    return r;
}

comum::Resultado msExcluirAtividade(const AtividadeContrato& a, qint16 piPermissao)
{
    return comum::gravarEmTransacao(
        [&] {
            if (!mfVerificaIntegridadeAtividade(a.atividadeId))
                return comum::Resultado::emCaixa(kAtividadeComParticipantes, comum::Caixa::Erro);
            return comum::resultadoSql(
                gfExecutarSQL(QStringLiteral("DELETE FROM ContratoAtividade WHERE ContratoAtividadeID = ?"),
                              piPermissao, true, {qlonglong(a.id)}));
        },
        comum::kErroGravacao);
}

std::optional<AtividadeContrato> msCarregarAtividade(long plContratoAtividadeId)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral(
                                 "SELECT ContratoAtividadeID, ContratoID, AtividadeID, LocalID, ProfessorID, DiaAula, "
                                 "HoraAulaInicial, HoraAulaFinal, ValorVenda, ValorCusto FROM ContratoAtividade WHERE "
                                 "ContratoAtividadeID = ?"),
                             {qlonglong(plContratoAtividadeId)});
    if (rs.eof()) return std::nullopt;
    AtividadeContrato a;
    a.id = long(rs["ContratoAtividadeID"].toLongLong());
    a.contratoId = long(rs["ContratoID"].toLongLong());
    a.atividadeId = long(rs["AtividadeID"].toLongLong());
    a.localId = long(rs["LocalID"].toLongLong());
    a.professorId = long(rs["ProfessorID"].toLongLong());
    a.diaAula = long(rs["DiaAula"].toLongLong());
    a.horaInicial = rs["HoraAulaInicial"].toString();
    a.horaFinal = rs["HoraAulaFinal"].toString();
    a.valorVenda = rs["ValorVenda"].toDouble();
    a.valorCusto = rs["ValorCusto"].toDouble();
    return a;
}

int mfContarParticipantesAtividade(long plContratoId, long plAtividadeId)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral(
                                 "SELECT COUNT(*) FROM ContratoParticipante WHERE ContratoID = ? AND AtividadeID = ?"),
                             {qlonglong(plContratoId), qlonglong(plAtividadeId)});
    return rs.eof() ? 0 : int(rs.campo(0).toLongLong());
}

QList<LinhaAtividade> listarAtividades(long plContratoId)
{
    QList<LinhaAtividade> linhas;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT C.ContratoAtividadeID, C.AtividadeID, A.Descricao, C.HoraAulaInicial, C.HoraAulaFinal, "
                       "C.ValorVenda FROM ContratoAtividade C LEFT JOIN Atividade A ON A.AtividadeID = C.AtividadeID "
                       "WHERE C.ContratoID = ? ORDER BY C.ContratoAtividadeID"),
        {qlonglong(plContratoId)});
    QList<long> atividades;
    for (; !rs.eof(); rs.moveNext()) {
        LinhaAtividade l;
        l.id = long(rs["ContratoAtividadeID"].toLongLong());
        l.descricao = rs["Descricao"].toString();
        const QString inicio = rs["HoraAulaInicial"].toString().trimmed();
        if (!inicio.isEmpty())
            l.horario = horaMascara(inicio) + QStringLiteral(" às ") + horaMascara(rs["HoraAulaFinal"].toString());
        l.valorVenda = rs["ValorVenda"].toDouble();
        atividades << long(rs["AtividadeID"].toLongLong());
        linhas << l;
    }
    rs.fechar();
    for (int i = 0; i < linhas.size(); ++i)
        linhas[i].participantes = mfContarParticipantesAtividade(plContratoId, atividades[i]);
    return linhas;
}

} // namespace contratos

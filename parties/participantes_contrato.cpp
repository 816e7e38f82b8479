#include "parties/participantes_contrato.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/rodape.h"
#include "platform/db/conexao.h"

namespace pessoas {

namespace {

const QString ksSelecao = QStringLiteral(
    "SELECT ContratoParticipante.ContratoParticipanteID, ContratoParticipante.ParticipanteID, Pessoa.CpfCnpj, "
    "Pessoa.Nome FROM ContratoParticipante INNER JOIN Pessoa ON ContratoParticipante.ParticipanteID = "
    "Pessoa.PessoaID ");

Participante linha(const db::Recordset& rs)
{
    return {long(gfTratarNuloInteiro(rs.campo(0))), long(gfTratarNuloInteiro(rs.campo(1))),
            gfTextoValor(gfTratarNuloTexto(rs.campo(2))), gfTextoValor(gfTratarNuloTexto(rs.campo(3)))};
}

} // namespace

std::optional<ContratoAtividade> lerContratoAtividade(long plContratoID, long plAtividadeID, long plUnidadeID)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT Contrato.ContratoID, Pessoa.Nome, ContratoAtividade.AtividadeID, Atividade.Descricao "
                       "FROM ((Contrato INNER JOIN Pessoa ON Contrato.ClienteID = Pessoa.PessoaID) "
                       "INNER JOIN ContratoAtividade ON Contrato.ContratoID = ContratoAtividade.ContratoID) "
                       "LEFT JOIN Atividade ON ContratoAtividade.AtividadeID = Atividade.AtividadeID "
                       "WHERE Contrato.ContratoID = ? AND ContratoAtividade.AtividadeID = ? AND "
                       "Contrato.UnidadeOperacionalID = ?"),
        {qlonglong(plContratoID), qlonglong(plAtividadeID), qlonglong(plUnidadeID)});
    if (rs.eof()) return std::nullopt;
    ContratoAtividade c{long(gfTratarNuloInteiro(rs.campo(0))), gfTextoValor(gfTratarNuloTexto(rs.campo(1))),
                        long(gfTratarNuloInteiro(rs.campo(2))), gfTextoValor(gfTratarNuloTexto(rs.campo(3)))};
    rs.fechar();
    return c;
}

QList<Participante> lerParticipantes(long plContratoID, long plAtividadeID)
{
    QList<Participante> lista;
    db::Recordset rs = goConexao->consultar(
        ksSelecao + QStringLiteral("WHERE ContratoParticipante.ContratoID = ? AND ContratoParticipante.AtividadeID = ? "
                                   "ORDER BY ContratoParticipante.ContratoParticipanteID"),
        {qlonglong(plContratoID), qlonglong(plAtividadeID)});
    for (; !rs.eof(); rs.moveNext()) lista << linha(rs);
    rs.fechar();
    return lista;
}

std::optional<Participante> lerParticipante(long plContratoParticipanteID)
{
    db::Recordset rs = goConexao->consultar(ksSelecao + QStringLiteral("WHERE ContratoParticipanteID = ?"),
                                            {qlonglong(plContratoParticipanteID)});
    if (rs.eof()) return std::nullopt;
    Participante p = linha(rs);
    rs.fechar();
    return p;
}

bool participanteDuplicado(long plContratoID, long plAtividadeID, long plParticipanteID)
{
    db::Recordset rs = goConexao->consultar(QStringLiteral("SELECT ContratoParticipanteID FROM ContratoParticipante "
                                                           "WHERE ParticipanteID = ? AND ContratoID = ? AND "
                                                           "AtividadeID = ?"),
                                            {qlonglong(plParticipanteID), qlonglong(plContratoID),
                                             qlonglong(plAtividadeID)});
    const bool existe = !rs.eof();
    rs.fechar();
    return existe;
}

comum::Resultado inserirParticipante(long& plID, long plContratoID, long plAtividadeID, long plParticipanteID,
                                     qint16 piPermissao)
{
    long chave = 0;
    const comum::Resultado r = comum::gravarEmTransacao([&] {
        return comum::resultadoSql(gfInserirComNovoID(
            QStringLiteral("ContratoParticipante"),
            [&](long k) {
                return gfExecutarSQL(QStringLiteral("INSERT INTO ContratoParticipante (ContratoParticipanteID, "
                                                    "ContratoID, AtividadeID, ParticipanteID) VALUES (?, ?, ?, ?)"),
                                     piPermissao, true,
                                     {qlonglong(k), qlonglong(plContratoID), qlonglong(plAtividadeID),
                                      qlonglong(plParticipanteID)});
            },
            &chave));
    });
    if (r.ok) plID = chave;
    return r;
}

comum::Resultado excluirParticipante(long plContratoParticipanteID, qint16 piPermissao)
{
    return comum::gravarEmTransacao([&] {
        return comum::resultadoSql(
            gfExecutarSQL(QStringLiteral("DELETE FROM ContratoParticipante WHERE ContratoParticipanteID = ?"),
                          piPermissao, true, {qlonglong(plContratoParticipanteID)}));
    });
}

} // namespace pessoas

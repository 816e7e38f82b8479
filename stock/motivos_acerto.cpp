#include "stock/motivos_acerto.h"

#include "common/execucao.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"
#include "platform/ui/servicos.h"

namespace estoque {

std::optional<MotivoAcerto> lerMotivo(long plId)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral(
                                 "SELECT MotivoAcertoID, Descricao FROM MotivoAcerto WHERE MotivoAcertoID = ?"),
                             {qlonglong(plId)});
    if (rs.eof()) return std::nullopt;
    return MotivoAcerto{long(rs.campo(0).toLongLong()), rs.campo(1).toString()};
}

bool motivoRepetido(const QString& psDescricao, long plExceto)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral(
                                 "SELECT COUNT(*) FROM MotivoAcerto WHERE TRIM(Descricao) = ? AND MotivoAcertoID <> ?"),
                             {psDescricao.trimmed(), qlonglong(plExceto)});
    return !rs.eof() && rs.campo(0).toLongLong() > 0;
}

comum::Resultado gravarMotivo(MotivoAcerto& m, qint16 piPermissao)
{
    const QString descricao = m.descricao.trimmed();
    const QString campo = QStringLiteral("cmbDescricao");
    if (motivoDoSistema(m.id)) return comum::Resultado::falha(kMotivoDoSistema, campo);
    if (descricao.isEmpty())
        return comum::Resultado::falha(QStringLiteral("O campo \"Descrição\" precisa ser informado."), campo);
    if (descricao.size() > kTamanhoMotivo)
        return comum::Resultado::falha(
            QStringLiteral("O campo Descrição deve conter até %1 caracteres.").arg(kTamanhoMotivo), campo);
    long novo = 0;
    const comum::Resultado r = comum::gravarEmTransacao([&]() -> comum::Resultado {
        if (motivoRepetido(descricao, m.id)) return comum::Resultado::falha(kRegistroExistente, campo);
        if (m.id > 0)
            return comum::resultadoSql(
                gfExecutarSQL(QStringLiteral("UPDATE MotivoAcerto SET Descricao = ? WHERE MotivoAcertoID = ?"),
                              piPermissao, true, {descricao, qlonglong(m.id)}));
        return comum::resultadoSql(gfInserirComNovoID(
            QStringLiteral("MotivoAcerto"),
            [&](long chave) {
                return gfExecutarSQL(QStringLiteral("INSERT INTO MotivoAcerto (MotivoAcertoID, Descricao, "
                                                    "UnidadeOperacionalID) VALUES (?, ?, ?)"),
                                     piPermissao, true,
                                     {qlonglong(chave), descricao, qlonglong(ui::servicos().unidadeAtual())});
            },
            &novo));
    });
    if (r && m.id == 0) m.id = novo;
    return r;
}

comum::Resultado excluirMotivo(long plId, qint16 piPermissao)
{
    if (motivoDoSistema(plId)) return comum::Resultado::falha(kMotivoDoSistema, QStringLiteral("cmbDescricao"));
    return comum::gravarEmTransacao(
        [&] {
            return comum::resultadoSql(gfExecutarSQL(QStringLiteral(
                                                         "DELETE FROM MotivoAcerto WHERE MotivoAcertoID = ?"),
                                                     piPermissao, true, {qlonglong(plId)}),
                                       comum::kErroExclusao);
        },
        comum::kErroExclusao);
}

} // namespace estoque

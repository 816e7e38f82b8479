#include "parties/roteiro.h"

#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "platform/db/conexao.h"
#include "platform/ui/servicos.h"

#include <QRegularExpression>

namespace pessoas {

namespace {

const QString ksSelecaoRoteiro = QStringLiteral(
    "SELECT RoteiroBairro.RoteiroBairroID, RoteiroBairro.BairroID, RoteiroBairro.Posicao, Bairro.Descricao "
    "FROM RoteiroBairro INNER JOIN Bairro ON RoteiroBairro.BairroID = Bairro.BairroID ");

BairroRoteiro linhaRoteiro(const db::Recordset& rs)
{
    return {long(gfTratarNuloInteiro(rs.campo(0))), long(gfTratarNuloInteiro(rs.campo(1))),
            gfTratarNuloInteiro(rs.campo(2)), gfTextoValor(gfTratarNuloTexto(rs.campo(3)))};
}

} // namespace

std::optional<int> lerPosicao(const QString& psTexto)
{
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,%1}$").arg(kTamanhoPosicao));
    const QString t = psTexto.trimmed();
    if (!digitos.match(t).hasMatch()) return std::nullopt;
    return t.toInt();
}

std::optional<Roteiro> lerRoteiro(long plRoteiroID)
{
    db::Recordset rs = goConexao->consultar(QStringLiteral("SELECT Descricao, Observacao FROM Roteiro WHERE RoteiroID = ?"),
                                            {qlonglong(plRoteiroID)});
    if (rs.eof()) return std::nullopt;
    Roteiro r{gfTextoValor(gfTratarNuloTexto(rs.campo(0))), gfFormatarMemoTexto(rs.campo(1)).trimmed()};
    rs.fechar();
    return r;
}

bool roteiroDuplicado(const QString& psDescricao, long plExceto)
{
    QString sql = QStringLiteral("SELECT RoteiroID FROM Roteiro WHERE Descricao = ?");
    QVariantList p{psDescricao.trimmed()};
    if (plExceto != 0) {
        sql += QStringLiteral(" AND RoteiroID <> ?");
        p << qlonglong(plExceto);
    }
    db::Recordset rs = goConexao->consultar(sql, p);
    const bool existe = !rs.eof();
    rs.fechar();
    return existe;
}

int gravarRoteiro(long& plID, const Roteiro& r, qint16 piPermissao)
{
    const QString observacao = r.observacao.trimmed().isEmpty() ? QStringLiteral(".") : r.observacao.trimmed();
    if (plID != 0)
        return gfExecutarSQL(QStringLiteral("UPDATE Roteiro SET Descricao = ?, Observacao = ? WHERE RoteiroID = ?"),
                             piPermissao, true, {r.descricao.trimmed(), observacao, qlonglong(plID)});
    return gfInserirComNovoID(QStringLiteral("Roteiro"), [&](long k) {
        plID = k;
        return gfExecutarSQL(QStringLiteral("INSERT INTO Roteiro (UnidadeOperacionalID, RoteiroID, Descricao, "
                                            "Observacao) VALUES (?, ?, ?, ?)"),
                             piPermissao, true,
                             {qlonglong(ui::servicos().unidadeAtual()), qlonglong(k), r.descricao.trimmed(), observacao});
    });
}

int excluirRoteiro(long plRoteiroID, qint16 piPermissao)
{
    return gfExecutarSQL(QStringLiteral("DELETE FROM Roteiro WHERE RoteiroID = ?"), piPermissao, true,
                         {qlonglong(plRoteiroID)});
}

QList<BairroRoteiro> lerBairrosRoteiro(long plRoteiroID)
{
    QList<BairroRoteiro> lista;
    db::Recordset rs =
        goConexao->consultar(ksSelecaoRoteiro
                                 + QStringLiteral("WHERE RoteiroBairro.RoteiroID = ? ORDER BY RoteiroBairro.Posicao"),
                             {qlonglong(plRoteiroID)});
    for (; !rs.eof(); rs.moveNext()) lista << linhaRoteiro(rs);
    rs.fechar();
    return lista;
}

std::optional<BairroRoteiro> lerBairroRoteiro(long plRoteiroBairroID)
{
    db::Recordset rs =
        goConexao->consultar(ksSelecaoRoteiro + QStringLiteral("WHERE RoteiroBairro.RoteiroBairroID = ?"),
                             {qlonglong(plRoteiroBairroID)});
    if (rs.eof()) return std::nullopt;
    BairroRoteiro b = linhaRoteiro(rs);
    rs.fechar();
    return b;
}

bool bairroNoRoteiro(long plRoteiroID, long plBairroID, long plExceto)
{
    QString sql = QStringLiteral("SELECT RoteiroBairroID FROM RoteiroBairro WHERE RoteiroID = ? AND BairroID = ?");
    QVariantList p{qlonglong(plRoteiroID), qlonglong(plBairroID)};
    if (plExceto != 0) {
        sql += QStringLiteral(" AND RoteiroBairroID <> ?");
        p << qlonglong(plExceto);
    }
    db::Recordset rs = goConexao->consultar(sql, p);
    const bool existe = !rs.eof();
    rs.fechar();
    return existe;
}

int gravarBairroRoteiro(BairroRoteiro& b, long plRoteiroID, qint16 piPermissao)
{
    if (b.roteiroBairroID != 0)
        return gfExecutarSQL(QStringLiteral("UPDATE RoteiroBairro SET BairroID = ?, Posicao = ? WHERE RoteiroBairroID = ?"),
                             piPermissao, true, {qlonglong(b.bairroID), b.posicao, qlonglong(b.roteiroBairroID)});
    long chave = 0;
    const int r = gfInserirComNovoID(
        QStringLiteral("RoteiroBairro"),
        [&](long k) {
            return gfExecutarSQL(QStringLiteral("INSERT INTO RoteiroBairro (UnidadeOperacionalID, RoteiroBairroID, "
                                                "RoteiroID, BairroID, Posicao) VALUES (?, ?, ?, ?, ?)"),
                                 piPermissao, true,
                                 {qlonglong(ui::servicos().unidadeAtual()), qlonglong(k), qlonglong(plRoteiroID),
                                  qlonglong(b.bairroID), b.posicao});
        },
        &chave);
    if (r == kSqlExecutado) b.roteiroBairroID = chave;
    return r;
}

int excluirBairroRoteiro(long plRoteiroBairroID, qint16 piPermissao)
{
    return gfExecutarSQL(QStringLiteral("DELETE FROM RoteiroBairro WHERE RoteiroBairroID = ?"), piPermissao, true,
                         {qlonglong(plRoteiroBairroID)});
}

} // namespace pessoas

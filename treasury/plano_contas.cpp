#include "treasury/plano_contas.h"

#include "calc/consultas.h"
#include "common/execucao.h"
#include "parties/valores_parametro.h"

#include <QHash>

namespace tesouraria {

namespace {

struct Tabela {
    const char* nome;
    const char* chave;
    const char* senso;
    const char* pai; // nullptr: none
};

const Tabela& tabela(NivelPlano n)
{
    static const Tabela grupo{"GrupoConta", "GrupoContaID", "SensoID", nullptr};
    static const Tabela sub{"SubGrupoConta", "SubGrupoContaID", "SensoID", "GrupoContaID"};
    static const Tabela conta{"PlanoConta", "PlanoContaID", "SensoPlanoID", "SubGrupoContaID"};
    switch (n) {
    case NivelPlano::Grupo: return grupo;
    case NivelPlano::SubGrupo: return sub;
    case NivelPlano::Conta: break;
    }
    return conta;
}

QString q(const char* s) { return QLatin1String(s); }

} // namespace

QString gfTextoNoPlano(const QString& psNumero, const QString& psDescricao)
{
    return psNumero.trimmed() + QStringLiteral(" - ") + psDescricao.trimmed();
}

QString gfChaveNoPlano(NivelPlano pNivel, long plID)
{
    const char letra = pNivel == NivelPlano::Grupo ? 'G' : pNivel == NivelPlano::SubGrupo ? 'S' : 'C';
    return QLatin1Char(letra) + QString::number(plID);
}

QList<GrupoPlano> gfLerPlanoContas(const QList<int>& psSentidos)
{
    // One query per level; the order of each level comes from the database's text comparison.
    QHash<long, QList<ContaPlano>> contas;
    db::Recordset rc = calc::consultar(
        QStringLiteral("SELECT PlanoContaID, SubGrupoContaID, Numero, Descricao FROM PlanoConta ORDER BY Numero"));
    for (; !rc.eof(); rc.moveNext())
        contas[long(rc.campo(1).toLongLong())]
            << ContaPlano{long(rc.campo(0).toLongLong()), rc.campo(2).toString(), rc.campo(3).toString()};
    rc.fechar();

    QHash<long, QList<SubGrupoPlano>> subGrupos;
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT SubGrupoContaID, GrupoContaID, Numero, Descricao FROM SubGrupoConta ORDER BY Numero"));
    for (; !rs.eof(); rs.moveNext()) {
        const long id = long(rs.campo(0).toLongLong());
        subGrupos[long(rs.campo(1).toLongLong())]
            << SubGrupoPlano{id, rs.campo(2).toString(), rs.campo(3).toString(), contas.value(id)};
    }
    rs.fechar();

    QString sql = QStringLiteral("SELECT GrupoContaID, SensoID, Numero, Descricao FROM GrupoConta");
    QVariantList p;
    if (!psSentidos.isEmpty()) {
        QStringList marcas;
        for (int s : psSentidos) {
            marcas << QStringLiteral("?");
            p << s;
        }
        sql += QStringLiteral(" WHERE SensoID IN (") + marcas.join(QLatin1String(", ")) + QLatin1Char(')');
    }
    sql += QStringLiteral(" ORDER BY Numero");
    QList<GrupoPlano> grupos;
    db::Recordset rg = calc::consultar(sql, p);
    for (; !rg.eof(); rg.moveNext()) {
        const long id = long(rg.campo(0).toLongLong());
        grupos << GrupoPlano{id, rg.campo(1).toInt(), rg.campo(2).toString(), rg.campo(3).toString(),
                             subGrupos.value(id)};
    }
    rg.fechar();
    return grupos;
}

std::optional<LinhaPlano> gfLerLinhaPlano(NivelPlano pNivel, long plID)
{
    const Tabela& t = tabela(pNivel);
    const QString pai = t.pai ? q(t.pai) : QStringLiteral("0");
    db::Recordset rs = calc::consultar(QStringLiteral("SELECT %1, %2, Numero, Descricao, %3 FROM %4 WHERE %1 = ?")
                                           .arg(q(t.chave), q(t.senso), pai, q(t.nome)),
                                       {qlonglong(plID)});
    if (rs.eof()) return std::nullopt;
    return LinhaPlano{long(rs.campo(0).toLongLong()), rs.campo(1).toInt(), rs.campo(2).toString(),
                      rs.campo(3).toString(), long(rs.campo(4).toLongLong())};
}

bool gfDescricaoPlanoExiste(NivelPlano pNivel, const QString& psDescricao, long plExceto, bool pbSomenteUnidade)
{
    const Tabela& t = tabela(pNivel);
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE Descricao = ?").arg(q(t.chave), q(t.nome));
    QVariantList p{psDescricao.trimmed()};
    if (pbSomenteUnidade) {
        sql += QStringLiteral(" AND UnidadeOperacionalID = ?");
        p << qlonglong(calc::unidadeAtual());
    }
    if (plExceto != 0) {
        sql += QStringLiteral(" AND %1 <> ?").arg(q(t.chave));
        p << qlonglong(plExceto);
    }
    return calc::existeLinha(sql, p);
}

int gfGravarLinhaPlano(NivelPlano pNivel, LinhaPlano& linha, qint16 piPermissao)
{
    const Tabela& t = tabela(pNivel);
    const QString descricao = linha.descricao.trimmed();
    const QString numero = linha.numero.trimmed();
    if (linha.id != 0) {
        QString sql = QStringLiteral("UPDATE %1 SET %2 = ?, Numero = ?, Descricao = ?").arg(q(t.nome), q(t.senso));
        QVariantList p{linha.senso, numero, descricao};
        if (t.pai) {
            sql += QStringLiteral(", %1 = ?").arg(q(t.pai));
            p << pessoas::idOuNulo(linha.paiID);
        }
        sql += QStringLiteral(" WHERE %1 = ?").arg(q(t.chave));
        p << qlonglong(linha.id);
        return gfExecutarSQL(sql, piPermissao, true, p);
    }
    const qlonglong unidade = calc::unidadeAtual();
    return gfInserirComNovoID(q(t.nome), [&](long chave) {
        linha.id = chave;
        QString colunas = QStringLiteral("UnidadeOperacionalID, %1, %2, Descricao, Numero").arg(q(t.chave), q(t.senso));
        QString marcas = QStringLiteral("?, ?, ?, ?, ?");
        QVariantList p{unidade, qlonglong(chave), linha.senso, descricao, numero};
        if (t.pai) {
            colunas += QStringLiteral(", ") + q(t.pai);
            marcas += QStringLiteral(", ?");
            p << pessoas::idOuNulo(linha.paiID);
        }
        return gfExecutarSQL(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(q(t.nome), colunas, marcas),
                             piPermissao, true, p);
    });
}

int gfExcluirLinhaPlano(NivelPlano pNivel, long plID, qint16 piPermissao)
{
    const Tabela& t = tabela(pNivel);
    return gfExecutarSQL(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(q(t.nome), q(t.chave)), piPermissao, true,
                         {qlonglong(plID)});
}

std::optional<QString> gfLerContaDoSentido(long plPlanoContaID, int piSenso)
{
    db::Recordset rs =
        calc::consultar(QStringLiteral("SELECT Descricao FROM PlanoConta WHERE PlanoContaID = ? AND SensoPlanoID = ?"),
                        {qlonglong(plPlanoContaID), piSenso});
    if (rs.eof()) return std::nullopt;
    return rs.campo(0).toString();
}

} // namespace tesouraria

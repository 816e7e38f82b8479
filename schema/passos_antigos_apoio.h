#pragma once
// Statement builders and literals shared by the steps up to version 33.
#include "schema/passos.h"

#include "common/literais.h"
#include "platform/db/erro.h"

#include <initializer_list>

namespace schema::antigos {

using C = ContextoPasso;

inline QString fk(const char* nome, const char* tabela, const char* coluna, const char* referida, const char* colunaReferida)
{
    return QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 FOREIGN KEY (%3) REFERENCES %4 (%5)")
        .arg(QLatin1String(tabela), QLatin1String(nome), QLatin1String(coluna), QLatin1String(referida),
             QLatin1String(colunaReferida));
}

inline QString adicionar(const char* tabela, const char* coluna, const char* tipo)
{
    return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
        .arg(QLatin1String(tabela), QLatin1String(coluna), QLatin1String(tipo));
}

inline QString remover(const char* tabela, const char* coluna)
{
    return QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(QLatin1String(tabela), QLatin1String(coluna));
}

inline QString tx(const char* texto) { return gfFormatarTextoSQL(QString::fromUtf8(texto)); }

inline QString inserirTela(int id, const char* descricao, const char* nomeForm)
{
    return QStringLiteral("INSERT INTO Tela (TelaID, Descricao, NomeForm) VALUES (%1, %2, %3)")
        .arg(QString::number(id), tx(descricao), tx(nomeForm));
}

inline QString renomearTela(int id, const char* descricao)
{
    return QStringLiteral("UPDATE Tela SET Descricao = %1 WHERE TelaID = %2").arg(tx(descricao)).arg(id);
}

inline void removerTela(C& c, int id)
{
    c.sql(QStringLiteral("DELETE FROM Tela_GrupoUsuario WHERE TelaID = %1").arg(id));
    c.sql(QStringLiteral("DELETE FROM Tela WHERE TelaID = %1").arg(id));
}

inline void executar(C& c, std::initializer_list<QString> comandos)
{
    for (const QString& comando : comandos) c.sql(comando);
}

// Literals of the values a migration copies.
inline QString texto(const db::Valor& v) { return gfFormatarTextoSQL(v.variant()); }
inline QString inteiro(const db::Valor& v) { return gfFormatarValorSQL(v.variant()); }
inline QString decimal(const db::Valor& v) { return gfFormatarNumeroSQL(v.variant()); }
inline QString booleano(const db::Valor& v) { return !v.isNull() && v.toBool() ? QStringLiteral("1") : QStringLiteral("0"); }

// A date the migration converts without a test for Null: a Null stops the step.
inline QString data(const db::Valor& v, const char* coluna)
{
    if (v.isNull() || !v.toDate().isValid())
        throw db::ErroBD(db::TipoErro::Outro,
                         QStringLiteral("Uso inválido de Null na coluna %1.").arg(QLatin1String(coluna)));
    return gfFormatarDataSQL(v.toDate());
}

inline db::Recordset ler(C& c, const QString& sql) { return c.conexao().consultar(sql, {}, db::Cursor::Cliente); }

} // namespace schema::antigos

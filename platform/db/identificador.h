#pragma once
// Names that go into a statement's text rather than as parameters (tables, columns,
// aliases) must be plain identifiers: a letter or underscore, then letters, digits
// and underscores. The program supplies them; this keeps anything else out.
#include <QRegularExpression>
#include <QString>

namespace db {

inline bool identificadorValido(const QString& nome)
{
    static const QRegularExpression padrao(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return padrao.match(nome).hasMatch();
}

// "Tabela.Coluna" or a plain name: every part an identifier.
inline bool identificadorQualificadoValido(const QString& nome)
{
    for (const QString& parte : nome.split(QLatin1Char('.')))
        if (!identificadorValido(parte))
            return false;
    return true;
}

} // namespace db

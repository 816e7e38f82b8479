#pragma once
// SQL literals of screen values for the configured database. Every value a user
// typed reaches a statement either through these builders or as a parameter.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

// What a builder writes for a value it cannot turn into a literal: a call of a
// function that no database has, so the statement fails in the write routine
// (the general error) and the value itself never enters the statement.
inline const QString kLiteralInvalido = QStringLiteral("ValorNaoNumerico()");

// 'text' with apostrophes doubled and NULs turned into blanks; blank or Null gives Null.
QString gfFormatarTextoSQL(const QVariant& pvValor);
// The same without the surrounding apostrophes (the caller writes them).
QString gfTratarAspas(const QString& psTexto);
// A number, key or numeric code as it stands; blank or Null gives Null.
// Anything that is not a plain number gives kLiteralInvalido.
QString gfFormatarValorSQL(const QVariant& pvValor);
// A memo: a blank memo is stored as '.'.
QString gfFormatarMemoSQL(const QVariant& pvValor);
// 1 for true (any non-zero number), 0 for false or Null.
QString gfFormatarBooleanoSQL(const QVariant& pvValor);
// The text of a masked time box: "__:__" gives NULL, 08:30 gives '0830'.
QString gfFormatarHoraSQL(const QString& psHora);
// Rounded to 2 decimals (5 when pbCincoCasas), point decimal separator, no grouping.
// A text is read in Brazilian notation (1.234,56); an empty value gives 0.
QString gfFormatarNumeroSQL(const QVariant& pvValor, bool pbCincoCasas = false);
// As the number builder, with the decimals of Configuracao.QuantidadeCasasProdutos
// / QuantidadeCasasValorUnitario (read on each call).
QString gfFormatarQuantidadeSQL(const QVariant& pvValor);
QString gfFormatarValorUnitarioSQL(const QVariant& pvValor);
// The decimals those two builders read, for a save that formats many lines with one reading.
int gfCasasQuantidade();
int gfCasasValorUnitario();
// The date literal of gsTipoAcesso; an invalid date gives kLiteralInvalido.
QString gfFormatarDataSQL(const QDateTime& pdtData);
QString gfFormatarDataSQL(const QDate& pdtData);

// The number builder with any count of decimals (0 to 10).
QString gfFormatarNumeroCasasSQL(const QVariant& pvValor, int piCasas);

// The typed text as a LIKE prefix: wildcards and the escape character escaped, then "%".
// Use with "column LIKE ? ESCAPE '\'".
QString gfPadraoPrefixo(const QString& psTexto);

#pragma once
// Amounts and dates in Brazilian Portuguese words, for notes, bills and contracts.
#include <QDate>
#include <QString>

// Amounts from 0 to below one trillion, taken to two decimals; 0 gives "".
QString gfEscreverValorExtenso(double pdValor);
// Words of 0 to 999 (masculine) into psTexto; 0 gives "".
void gfEscreverCentenaExtenso(int plNumero, QString& psTexto);
// "05 de março de 2014"; the first day is "1º de ...".
QString gfEscreverDataExtenso(const QDate& pdtData);

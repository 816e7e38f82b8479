#pragma once
// Display formatting in Brazilian notation (decimal comma, thousands point,
// day/month/year) whatever the machine's locale, and the one rounding routine.
#include "platform/db/valor.h"

#include <QDate>
#include <QString>
#include <QVariant>

// Rounds half away from zero on the value's 15-significant-digit decimal form,
// so 0.125 gives 0.13 and 2.675 gives 2.68 although neither is exact in binary.
// Every rounding of amounts, quantities and rates goes through here.
double gfArredondar(double pdValor, int piCasas);

// The rounded value written with exactly piCasas decimals, a point as the
// decimal separator and no grouping ("-1234.50"). Empty for NaN or infinity.
QString gfTextoDecimal(double pdValor, int piCasas);

// "###,###,##0.00" (or ".0000" when pbQuatroCasas) in Brazilian notation.
QString gfFormatarValor(double pdValor, bool pbQuatroCasas = false);
// Grouped thousands and exactly piCasas decimals in Brazilian notation.
QString gfFormatarNumeroBrasil(double pdValor, int piCasas);
// Decimals from Configuracao.QuantidadeCasasProdutos / QuantidadeCasasValorUnitario.
QString gfFormatarQuantidade(double pdValor);
QString gfFormatarValorUnitario(double pdValor);
// Digits only: 1234.56 gives 123456, 5 gives 0500.
QString gfFormatarValorSemPontuacao(double pdValor);

// "dd/mm/yyyy"; a missing date gives "" when pbBranco, else "__/__/____".
QString gfFormatarDataMascara(const QVariant& pvData, bool pbBranco = false);
QString gfFormatarDataMascara(const db::Valor& pvData, bool pbBranco = false);
// Stored "hhmm" as "hh:mm"; a missing time gives "" when pbBranco, else "__:__".
QString gfFormatarHoraMascara(const QVariant& pvHora, bool pbBranco = false);
QString gfFormatarHoraMascara(const db::Valor& pvHora, bool pbBranco = false);

QString gfFormatarCep(const QString& psCep);
// piTipoPessoa 1: CPF punctuation over 11 positions; 2: CNPJ over 14.
QString gfFormatarCpfCnpj(const QString& psNumero, int piTipoPessoa);
// A blank memo is stored as "."; it shows as an empty text.
QString gfFormatarMemoTexto(const QVariant& pvMemo);
QString gfFormatarMemoTexto(const db::Valor& pvMemo);

QString gfRemoverRetornoCarro(const QString& psTexto);
QString gfTruncarTexto(const QString& psTexto, int piQuantidade);
QString gfExtrairNumeros(const QString& psTexto);
// "(DDD) number" with the city's area code; a number stored with its own area code (10 digits
// or more) is kept as stored, so the code is never written twice.
QString gfTelefoneComDDD(const QString& psDDD, const QString& psTelefone);
QString gfFormatarNomeProprio(const QString& psTexto);
QString gfSubstituirUltimaVirgula(const QString& psTexto);
QString gfPegarNomeMes(int piMes);
int gfPegarUltimoDiaMes(int piMes, int piAno);

// Removes leading and trailing blanks (spaces only, as the screens' trim does).
QString gfAparar(const QString& psTexto);

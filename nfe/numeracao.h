#pragma once
// The next NF-e number of a series, the invoice-row readers, the answer-cut
// positions of the unit's state, the unit's time zone and the call log LogNFe.txt.
#include <QString>

// The highest NF-e number (model 55) of the series in the current operating unit,
// compared as numbers, over every transaction type and cancelled ones too, plus 1,
// past the numbers of the series voided in the unit, as nine digits; "" for an empty
// series. Throws for a series that is not a number.
QString gfObterProximoNumeroNFe(const QString& psSerie);

// Inside the generation's write transaction: the number the transaction's NF-e takes in
// the series of the current unit. plProposto (its own earlier number, or one typed ahead)
// when no other transaction holds it and it was not voided, the highest number + 1 past
// the voided numbers otherwise.
long long gfReservarNumeroNFe(long plTransacaoID, const QString& psSerie, long long plProposto);
// Whether a transaction other than plTransacaoID holds the NF-e number in the series.
bool gfNumeroNFeTomado(long plTransacaoID, const QString& psSerie, long long plNumero);

// ChaveNFe of the transaction's invoice row; "" without a row or a key.
QString gfObterChaveNFe(long plTransacaoID);

// The named NotaFiscal column of the transaction's invoice row as text: dates as
// "dd/mm/yyyy" (with " hh:mm:ss" when not midnight), Null as "", and "0" without a
// row. Only NotaFiscal's own columns are accepted; any other name throws.
QString gfObterDadoNotaFiscal(long plTransacaoID, const QString& psColuna);

// Start and length of the date, the time and the protocol inside the authority's
// answer for the current unit's state; left as given when the state has no row.
void gfObterFormatoRetornoSefaz(int& piDataInicio, int& piDataTamanho, int& piHoraInicio, int& piHoraTamanho,
                                int& piProtocoloInicio, int& piProtocoloTamanho);

// The current unit's zone: the caption "Horário Normal [-03:00]" or "Horário de
// Verão [-02:00]" and the designator alone. False, both untouched, without NF-e settings.
bool gfLerHorarioUnidade(QString& psLegenda, QString& psDesignador);

// Rewrites LogNFe.txt in the program folder with the last call: date, window caption,
// operation and answer (ANSI, CR LF). Throws when the file cannot be written.
void gfGravarLogNFe(const QString& psModulo, const QString& psFuncao, const QString& psRetorno);

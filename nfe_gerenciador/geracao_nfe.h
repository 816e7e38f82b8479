#pragma once
// The rules of the generation dispatch: the contingency question of the emission
// type, the number a row's NF-e takes, and the emission caption the builder shows.
#include <QString>

namespace nfegerenciador {

// "Geração da nota em CONTIGÊNCIA ..." for the types 3, 6 and 7; empty otherwise.
QString perguntaContingencia(int tipoEmissao);

// A numbered row keeps its number; a new one takes the next number of the series,
// or the higher one typed in the next-number box, which then shows it. An invoice
// row with a number but none in the list keeps the row's.
long numeroParaGeracao(const QString& numeroLista, long numeroNota, const QString& proximo, QString& proximaDigitada);

// The builder's emission caption and tag; false (both untouched) for any other type.
bool legendaTipoEmissao(int tipoEmissao, QString& legenda, QString& tag);

// What the builder's captions receive.
struct CaptionsGeracao {
    bool saida = true;
    QString cliente;
    QString serie;
    QString transacao;
    QString dataSaida; // empty when not given
    QString horaSaida;
    int tipoEmissao = 0;
};

} // namespace nfegerenciador

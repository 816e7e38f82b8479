#pragma once
// The check of a fiscal-printer command's result code, and the display of the result file that
// the printer's readings write.
#include <QString>
#include <functional>

// Path of the printer library's result file, set by gfExibirArquivoRetorno.
extern QString gsArquivoRetorno;

// True when the command can be taken as done. Every failure is told to the user; a code outside
// the library's list counts as a failure.
bool gfVerificarRetornoImpressora(int piRetorno);
// The same inside a coupon, where the printer reports the open coupon in its first status byte:
// the bits of piST1Aceitos are no failure.
bool gfVerificarRetornoImpressora(int piRetorno, int piST1Aceitos);

// Opens the result file in the text viewer when it exists, without waiting.
void gfExibirArquivoRetorno();

namespace calc {
// How a text file is opened for the user: the program installs the desktop's viewer at
// start, tests record the call. Without one nothing opens.
void definirAbridorArquivo(std::function<void(const QString& caminho)> abrir);
} // namespace calc

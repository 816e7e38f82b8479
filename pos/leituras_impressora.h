#pragma once
// The fiscal printer's readings beside the point of sale: the fiscal-memory readings by date or
// by Z reduction, the X reading and the Z reduction, and the programming of an ICMS rate.
#include <QString>

namespace balcao {

inline const QString kAliquotaJaProgramada = QStringLiteral("Alíquota já programada na Impressora Fiscal.");

// Fiscal-memory reading: by dates or by reduction numbers, on paper or to the return file
// (serial), normal or from the MFD (simplified or complete). The routine's name.
struct LeituraMemoriaFiscal {
    bool porData = true;
    bool mfd = false;
    bool serial = false;
    bool simplificada = true; // MFD only
    QString inicial, final;   // "dd/mm/yyyy" or the reduction numbers, as typed
};
QString rotinaMemoriaFiscal(const LeituraMemoriaFiscal& l);
// Sends the reading; answers the library's result code.
int lerMemoriaFiscal(const LeituraMemoriaFiscal& l);

enum class LeituraGeral { LeituraX, LeituraXSerial, ReducaoZ };
int executarLeituraGeral(LeituraGeral l);
// Whether the reading writes the return file instead of printing.
inline bool leituraPelaSerial(LeituraGeral l) { return l == LeituraGeral::LeituraXSerial; }

// Why a typed rate cannot go to the printer, which keeps four digits and never forgets a rate
// it was given: below zero, or 100 % and above. Empty when it can.
QString recusaAliquota(double pdAliquota, const QString& psRotulo);

// The printer's list of rates (groups ended by a comma or a NUL) holds the four-digit rate.
bool aliquotaProgramada(const QString& psLista, const QString& psAliquota);

} // namespace balcao

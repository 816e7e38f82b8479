/*
 * Sends the chosen fiscal-printer reading to the shared printer object and checks an ICMS rate
 * before it is programmed. Fiscal-memory readings run through a routine name built from the
 * options, while the X reading and the Z reduction call their own methods; both paths hand back
 * the printer's result code unchanged.
 */
#include "pos/leituras_impressora.h"

#include "common/formatacao.h"
#include "common/nao_negativos.h"
#include "platform/impressorafiscal/impressora_fiscal.h"

namespace balcao {

QString rotinaMemoriaFiscal(const LeituraMemoriaFiscal& l)
{
    // The order of the suffixes is part of the name: serial, by reduction and MFD give
    // "Bematech_FI_LeituraMemoriaFiscalSerialReducaoMFD".
    return QStringLiteral("Bematech_FI_LeituraMemoriaFiscal") + (l.serial ? QStringLiteral("Serial") : QString())
           + (l.porData ? QStringLiteral("Data") : QStringLiteral("Reducao"))
           + (l.mfd ? QStringLiteral("MFD") : QString());
}

int lerMemoriaFiscal(const LeituraMemoriaFiscal& l)
{
    QStringList argumentos{l.inicial, l.final};
    // Only the MFD routines get a third argument; without mfd, simplificada has no effect.
    if (l.mfd) argumentos << (l.simplificada ? QStringLiteral("S") : QStringLiteral("C"));
    return impressorafiscal::impressora().executar(rotinaMemoriaFiscal(l), argumentos);
}

int executarLeituraGeral(LeituraGeral l)
{
    impressorafiscal::ImpressoraFiscal& ecf = impressorafiscal::impressora();
    switch (l) {
    case LeituraGeral::LeituraX: return ecf.LeituraX();
    case LeituraGeral::LeituraXSerial: return ecf.LeituraXSerial();
    case LeituraGeral::ReducaoZ: return ecf.ReducaoZ(QString(), QString());
    }
    return impressorafiscal::kParametroInvalido;
}

QString recusaAliquota(double pdAliquota, const QString& psRotulo)
{
    if (pdAliquota < 0) return comum::textoCampoNegativo(psRotulo);
    // Rounded as it is sent: 99,999 would go as "10000".
    if (gfFormatarValorSemPontuacao(pdAliquota).size() > 4)
        return QStringLiteral("O campo \"") + psRotulo + QStringLiteral("\" deve ser menor que 100.");
    return {};
}

bool aliquotaProgramada(const QString& psLista, const QString& psAliquota)
{
    QString lida;
    for (const QChar c : psLista) {
        if (c == QLatin1Char(',') || c == QChar(0)) {
            // A NUL closes the group and the whole list, so nothing after it is compared.
            if (lida.trimmed() == psAliquota) return true;
            if (c == QChar(0)) return false;
            lida.clear();
            continue;
        }
        lida += c;
    }
    // The last group may come without a terminator and is compared here.
    return lida.trimmed() == psAliquota;
}

} // namespace balcao

#include "pos/leituras_impressora.h"

#include "platform/impressorafiscal/impressora_fiscal.h"

namespace balcao {

QString rotinaMemoriaFiscal(const LeituraMemoriaFiscal& l)
{
    return QStringLiteral("Bematech_FI_LeituraMemoriaFiscal") + (l.serial ? QStringLiteral("Serial") : QString())
           + (l.porData ? QStringLiteral("Data") : QStringLiteral("Reducao"))
           + (l.mfd ? QStringLiteral("MFD") : QString());
}

int lerMemoriaFiscal(const LeituraMemoriaFiscal& l)
{
    QStringList argumentos{l.inicial, l.final};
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

bool aliquotaProgramada(const QString& psLista, const QString& psAliquota)
{
    QString lida;
    for (const QChar c : psLista) {
        if (c == QLatin1Char(',') || c == QChar(0)) {
            if (lida.trimmed() == psAliquota) return true;
            if (c == QChar(0)) return false;
            lida.clear();
            continue;
        }
        lida += c;
    }
    return lida.trimmed() == psAliquota;
}

} // namespace balcao

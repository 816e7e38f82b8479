// The readings and the rate programming against the printer simulator.
#include "platform/impressorafiscal/simulador.h"
#include "pos/leituras_impressora.h"

#include <gtest/gtest.h>

namespace balcao {
namespace {

TEST(LeiturasImpressora, RotinaDeCadaLeituraDaMemoriaFiscal)
{
    // Each row spells the expected call: porData chooses Data or Reducao, serial adds Serial, and
    // mfd adds the MFD suffix plus a third argument, "S" for simplificada and "C" otherwise.
    // Without mfd the call has just two arguments, so simplificada leaves no trace there.
    struct {
        bool porData, mfd, serial, simplificada;
        const char* inicial;
        const char* final;
        const char* registro;
    } casos[] = {
        {true, false, false, true, "01/03/2026", "31/03/2026",
         R"(LeituraMemoriaFiscalData("01/03/2026", "31/03/2026"))"},
        {false, false, false, true, "1", "12", R"(LeituraMemoriaFiscalReducao("1", "12"))"},
        {true, false, true, true, "01/03/2026", "31/03/2026",
         R"(LeituraMemoriaFiscalSerialData("01/03/2026", "31/03/2026"))"},
        {false, false, true, true, "1", "12", R"(LeituraMemoriaFiscalSerialReducao("1", "12"))"},
        {true, true, false, true, "01/03/2026", "31/03/2026",
         R"(LeituraMemoriaFiscalDataMFD("01/03/2026", "31/03/2026", "S"))"},
        {false, true, false, false, "1", "12", R"(LeituraMemoriaFiscalReducaoMFD("1", "12", "C"))"},
        {true, true, true, false, "01/03/2026", "31/03/2026",
         R"(LeituraMemoriaFiscalSerialDataMFD("01/03/2026", "31/03/2026", "C"))"},
        {false, true, true, true, "1", "12", R"(LeituraMemoriaFiscalSerialReducaoMFD("1", "12", "S"))"},
    };
    for (const auto& c : casos) {
        // A new simulator per case keeps the record to this case's call. The whole list is
        // compared, so a second call would fail as well.
        impressorafiscal::SimuladorImpressoraFiscal ecf;
        EXPECT_EQ(lerMemoriaFiscal({c.porData, c.mfd, c.serial, c.simplificada, c.inicial, c.final}), 1);
        EXPECT_EQ(ecf.registro(), QStringList{QString::fromUtf8(c.registro)});
    }
}

TEST(LeiturasImpressora, LeiturasGerais)
{
    impressorafiscal::SimuladorImpressoraFiscal ecf;
    for (LeituraGeral l : {LeituraGeral::LeituraX, LeituraGeral::LeituraXSerial, LeituraGeral::ReducaoZ})
        executarLeituraGeral(l);
    // The comparison is of the whole list, so the order of the calls counts too.
    EXPECT_EQ(ecf.registro(), QStringList({"LeituraX()", "LeituraXSerial()", R"(ReducaoZ("", ""))"}));
}

TEST(LeiturasImpressora, AliquotaJaProgramadaNaLista)
{
    // The QChar(0) stays inside the QString, whose size runs past it, so the lookup itself has to
    // stop there.
    const QString lista = QStringLiteral("1800,1200,0700") + QChar(0) + QStringLiteral("0400      ");
    EXPECT_TRUE(aliquotaProgramada(lista, "0700"));
    EXPECT_TRUE(aliquotaProgramada(lista, "1800"));
    EXPECT_FALSE(aliquotaProgramada(lista, "0400")); // after the end of the list
    // Dropping the commas would turn 1200,0700 into 12000700, which contains 0070; entries are
    // matched whole.
    EXPECT_FALSE(aliquotaProgramada(lista, "0070"));
    EXPECT_TRUE(aliquotaProgramada(QStringLiteral("1800,0700"), "0700"));
    EXPECT_FALSE(aliquotaProgramada(QString(), "0700"));
}

} // namespace
} // namespace balcao

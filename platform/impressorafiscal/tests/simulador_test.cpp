// The absent printer and the scripted one.
#include "platform/impressorafiscal/simulador.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace impressorafiscal;

TEST(ImpressoraFiscal, SemImpressoraTodoComandoFalhaNaComunicacao)
{
    EXPECT_EQ(impressora().executar("Bematech_FI_LeituraX"), kErroComunicacao);
    int ack = 9, st1 = 9, st2 = 9;
    EXPECT_EQ(impressora().retornoImpressora(ack, st1, st2), kErroComunicacao);
    EXPECT_EQ(ack + st1 + st2, 0);
    EXPECT_EQ(impressora().arquivoRetorno(), kArquivoRetornoPadrao);
}

TEST(ImpressoraFiscal, SimuladorSegueORoteiro)
{
    {
        SimuladorImpressoraFiscal sim;
        EXPECT_EQ(&impressora(), &sim);
        sim.programarCodigo(kImpressoraDesligada);
        sim.programarCodigo(-12);
        sim.definirCodigoPadrao(kSucesso);
        EXPECT_EQ(impressora().executar("Bematech_FI_LeituraX"), kImpressoraDesligada);
        EXPECT_EQ(impressora().executar("Bematech_FI_ReducaoZ", {"01/06/2024", "10:00"}), -12);
        EXPECT_EQ(impressora().executar("Bematech_FI_CancelaCupom"), kSucesso);
        ASSERT_EQ(sim.comandos().size(), 3);
        EXPECT_EQ(sim.comandos()[1].nome, "Bematech_FI_ReducaoZ");
        EXPECT_EQ(sim.comandos()[1].argumentos, QStringList({"01/06/2024", "10:00"}));

        sim.definirRetorno(kNak, kST1FimPapel | kST1PoucoPapel, kST2ComandoNaoExecutado);
        int ack = 0, st1 = 0, st2 = 0;
        EXPECT_EQ(impressora().retornoImpressora(ack, st1, st2), kSucesso);
        EXPECT_EQ(ack, 21);
        EXPECT_EQ(st1, 192);
        EXPECT_EQ(st2, 1);
        EXPECT_EQ(sim.leiturasRetorno(), 1);
    }
    // Gone with the simulator.
    EXPECT_EQ(impressora().executar("Bematech_FI_LeituraX"), kErroComunicacao);
}

TEST(ImpressoraFiscal, RotinasLevamNomesEArgumentosDaBiblioteca)
{
    SimuladorImpressoraFiscal sim;
    ImpressoraFiscal& ecf = impressora();
    ecf.AbreCupom("");
    ecf.VendeItem("1042", "Café Torrado São Paulo", "1800", "F", "1,000", 2, "12,90", "%", "00,00");
    ecf.IniciaFechamentoCupom("A", "%", "00,00");
    ecf.EfetuaFormaPagamento("Dinheiro", "20,00");
    ecf.TerminaFechamentoCupom("Obrigado, volte sempre...");
    ecf.ReducaoZ("", "");
    ecf.LeituraMemoriaFiscalReducaoMFD("0001", "0012", "S");
    ecf.ProgramaAliquota("0700", 0);
    ecf.CancelaCupom();
    EXPECT_EQ(sim.registro(),
              QStringList(
                  {R"(AbreCupom(""))",
                   R"(VendeItem("1042", "Café Torrado São Paulo", "1800", "F", "1,000", "2", "12,90", "%", "00,00"))",
                   R"(IniciaFechamentoCupom("A", "%", "00,00"))", R"(EfetuaFormaPagamento("Dinheiro", "20,00"))",
                   R"(TerminaFechamentoCupom("Obrigado, volte sempre..."))", R"(ReducaoZ("", ""))",
                   R"(LeituraMemoriaFiscalReducaoMFD("0001", "0012", "S"))", R"(ProgramaAliquota("0700", "0"))",
                   "CancelaCupom()"}));
    EXPECT_EQ(sim.comandos()[1].nome, "Bematech_FI_VendeItem");
}

TEST(ImpressoraFiscal, RespostasEnfileiradasEAliquotasProgramadas)
{
    SimuladorImpressoraFiscal sim;
    sim.programarRetorno(6, kST1PoucoPapel, 0);
    sim.programarRetorno(kNak, 0, 0);
    int ack = 0, st1 = 0, st2 = 0;
    sim.RetornoImpressora(ack, st1, st2);
    EXPECT_EQ(st1, 64);
    sim.RetornoImpressora(ack, st1, st2);
    EXPECT_EQ(ack, 21);
    sim.RetornoImpressora(ack, st1, st2); // the default answer again
    EXPECT_EQ(ack + st1 + st2, 6);

    sim.definirAliquotas({"1800", "1200"});
    EXPECT_EQ(sim.ProgramaAliquota("0700", 0), kSucesso);
    sim.programarCodigo(kErroComunicacao);
    EXPECT_EQ(sim.ProgramaAliquota("0400", 0), kErroComunicacao); // refused: not kept
    QString lista;
    EXPECT_EQ(sim.RetornoAliquotas(lista), kSucesso);
    EXPECT_EQ(lista, "1800,1200,0700");
}

TEST(ImpressoraFiscal, LeituraSerialEscreveOArquivoDaPasta)
{
    QTemporaryDir pasta;
    SimuladorImpressoraFiscal sim;
    sim.definirPastaRetorno(pasta.path());
    EXPECT_EQ(sim.arquivoRetorno(), pasta.filePath("Retorno.txt"));
    sim.LeituraX(); // on paper: no file
    EXPECT_FALSE(QFile::exists(sim.arquivoRetorno()));
    sim.programarCodigo(kImpressoraDesligada);
    sim.LeituraXSerial();
    EXPECT_FALSE(QFile::exists(sim.arquivoRetorno()));
    sim.LeituraMemoriaFiscalSerialData("01/03/2026", "31/03/2026");
    QFile f(sim.arquivoRetorno());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(texto.contains("LeituraMemoriaFiscalSerialData\r\n01/03/2026 a 31/03/2026")) << texto.toStdString();
}

} // namespace

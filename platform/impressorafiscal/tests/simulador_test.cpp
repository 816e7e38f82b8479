// The absent printer and the scripted one.
#include "platform/impressorafiscal/simulador.h"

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

} // namespace

// The fiscal-printer result check against the scripted printer.
#include "calc/resultado_impressora.h"
#include "common/globais.h"
#include "platform/impressorafiscal/simulador.h"
#include "platform/ui/teste/roteiro.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace impressorafiscal;

// Checks gfVerificarRetornoImpressora and gfExibirArquivoRetorno without a device: impressora
// supplies the status bytes and roteiro holds the message boxes the test expects, in place of a
// user.
class ResultadoImpressora : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both globals are expected back as message titles: the user name for failing codes other
        // than 0, the system title for printer status messages. Distinct values show which one was
        // used.
        gsUsuario = "OPERADOR";
        gsTituloSistema = "Telvarin";
    }
    void TearDown() override
    {
        // Globals outlive the fixture, so they are emptied to keep later tests from seeing these
        // names.
        gsUsuario.clear();
        gsTituloSistema.clear();
    }
    ui::teste::Roteiro roteiro;
    SimuladorImpressoraFiscal impressora;
};

// Each failing code must show one message with its own icon and title and return false. Code 0 is
// the one case titled Atenção; the rest carry the user name. An unlisted code such as -12 is shown
// by its number.
TEST_F(ResultadoImpressora, CodigosDeRetorno)
{
    struct {
        int codigo;
        const char* trecho;
        ui::Icone icone;
        const char* titulo;
    } casos[] = {
        {0, "Erro de comunicação com a impressora.", ui::Icone::Critico, "Atenção"},
        {-1, "Erro de execução da função.", ui::Icone::Critico, "OPERADOR"},
        {-2, "Parâmetro inválido na função.", ui::Icone::Exclamacao, "OPERADOR"},
        {-4, "BemaFI32.ini não foi encontrado no diretório default. \rPor favor, copie", ui::Icone::Exclamacao,
         "OPERADOR"},
        {-6, "Impressora desligada ou cabo de comunicação desconectado.", ui::Icone::Exclamacao, "OPERADOR"},
        {-18, "Não foi possível abrir arquivo INTPOS.001 !", ui::Icone::Exclamacao, "OPERADOR"},
        {-27, "Status diferente de 6,0,0.", ui::Icone::Exclamacao, "OPERADOR"},
        {-31, "Forma de pagamento não finalizada.", ui::Icone::Exclamacao, "OPERADOR"},
        // Codes the table does not list are failures too.
        {-12, "-12", ui::Icone::Exclamacao, "OPERADOR"},
        {2, "2", ui::Icone::Exclamacao, "OPERADOR"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        roteiro.esperarMensagemContendo(QString::fromUtf8(c.trecho))
            .comIcone(c.icone)
            .comTitulo(QString::fromUtf8(c.titulo))
            .comBotoes(ui::Botoes::Ok);
        // The message has to be scripted before this call; pendentes() at 0 afterwards shows that
        // it was used up.
        EXPECT_FALSE(gfVerificarRetornoImpressora(c.codigo));
        EXPECT_EQ(roteiro.pendentes(), 0);
    }
    // A failing function code ends the check early: the printer's status is not read for any of
    // these codes.
    EXPECT_EQ(impressora.leiturasRetorno(), 0);
}

// With a successful function code the verdict comes from ack, st1 and st2. The texts of the set
// bits are joined in a fixed order, st1 before st2 and high bit first, each ending in a comma: st1
// 192 is 128 + 64, so it gives Fim de Papel and then Pouco Papel.
TEST_F(ResultadoImpressora, EstadoDaImpressoraAposSucesso)
{
    struct {
        int ack, st1, st2;
        const char* texto; // nullptr: accepted without a message
    } casos[] = {
        {6, 0, 0, nullptr},
        {6, 192, 0, "Fim de Papel,Pouco Papel,"},
        {6, 0, 1, "Comando não executado,"},
        {6, 2, 130, "Cupom fiscal aberto,Tipo de Parâmetro de comando inválido,CGC/IE do proprietário não programados,"},
        {6, 255, 255,
         "Fim de Papel,Pouco Papel,Erro no relógio,Impressora em erro,Primeiro dado do comando não foi Esc,"
         "Comando inexistente,Cupom fiscal aberto,Número de parâmetros inválido no comando,"
         "Tipo de Parâmetro de comando inválido,Memória fiscal lotada,Erro na CMOS,Alíquota não programada,"
         "Capacidade de alíquota programáveis lotada,Cancelamento não permitido,"
         "CGC/IE do proprietário não programados,Comando não executado,"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.st1 * 1000 + c.st2);
        impressora.definirRetorno(c.ack, c.st1, c.st2);
        if (c.texto)
            roteiro.esperarMensagem(QString::fromUtf8(c.texto)).comIcone(ui::Icone::Nenhum).comTitulo("Telvarin");
        EXPECT_EQ(gfVerificarRetornoImpressora(kSucesso), c.texto == nullptr);
        EXPECT_EQ(roteiro.pendentes(), 0);
    }
    // A refused command wins over the status bytes.
    impressora.definirRetorno(kNak, 192, 0);
    roteiro.esperarMensagem("A impressora retornou NAK (21).\r\nComando não executado")
        .comIcone(ui::Icone::Critico)
        .comTitulo(QString::fromUtf8("Atenção"));
    EXPECT_FALSE(gfVerificarRetornoImpressora(kSucesso));
}

// Sets one bit at a time, so a text tied to the wrong bit is caught by itself. Every single bit,
// even Pouco Papel on its own, makes the check return false.
TEST_F(ResultadoImpressora, CadaBitDeEstadoTemSeuTexto)
{
    struct {
        int st1, st2;
        const char* texto;
    } bits[] = {
        {128, 0, "Fim de Papel,"},
        {64, 0, "Pouco Papel,"},
        {32, 0, "Erro no relógio,"},
        {16, 0, "Impressora em erro,"},
        {8, 0, "Primeiro dado do comando não foi Esc,"},
        {4, 0, "Comando inexistente,"},
        {2, 0, "Cupom fiscal aberto,"},
        {1, 0, "Número de parâmetros inválido no comando,"},
        {0, 128, "Tipo de Parâmetro de comando inválido,"},
        {0, 64, "Memória fiscal lotada,"},
        {0, 32, "Erro na CMOS,"},
        {0, 16, "Alíquota não programada,"},
        {0, 8, "Capacidade de alíquota programáveis lotada,"},
        {0, 4, "Cancelamento não permitido,"},
        {0, 2, "CGC/IE do proprietário não programados,"},
        {0, 1, "Comando não executado,"},
    };
    for (const auto& b : bits) {
        SCOPED_TRACE(b.texto);
        impressora.programarRetorno(6, b.st1, b.st2);
        roteiro.esperarMensagem(QString::fromUtf8(b.texto)).comIcone(ui::Icone::Nenhum);
        EXPECT_FALSE(gfVerificarRetornoImpressora(kSucesso));
        EXPECT_EQ(roteiro.pendentes(), 0);
    }
}

// Three calls cover the default path, a configured path with no file yet, and the same path once
// the file exists; only the last may open anything.
TEST_F(ResultadoImpressora, ArquivoDeRetornoSoAbreQuandoExiste)
{
    QStringList abertos;
    // The opener is replaced by one that just records the path, so the test can see what would
    // have been opened.
    calc::definirAbridorArquivo([&](const QString& caminho) { abertos << caminho; });
    gfExibirArquivoRetorno();
    EXPECT_EQ(gsArquivoRetorno, "C:\\Retorno.txt");
    EXPECT_TRUE(abertos.isEmpty());

    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("Retorno.txt");
    impressora.definirArquivoRetorno(arquivo);
    gfExibirArquivoRetorno();
    EXPECT_TRUE(abertos.isEmpty());
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Leitura X\r\n");
    f.close();
    gfExibirArquivoRetorno();
    EXPECT_EQ(abertos, QStringList{arquivo});
    // The lambda holds abertos by reference, so it must be removed before that local goes out of
    // scope.
    calc::definirAbridorArquivo({});
}

} // namespace

#include "platform/ui/dialogos_roteiro.h"
#include "platform/ui/guarda_transacao.h"
#include "platform/ui/teste/roteiro.h"

#include <QDialog>
#include <gtest/gtest.h>

using namespace ui;

namespace {

// A script whose failures are collected instead of failing the test.
struct RoteiroColetor {
    QStringList falhas;
    DialogosRoteiro roteiro{[this](const QString& m) { falhas << m; }};
};

} // namespace

TEST(DialogosRoteiro, RespondeNaOrdemERegistraCadaAviso)
{
    RoteiroColetor c;
    c.roteiro.esperarMensagem("Confirma?", Resposta::Sim).comIcone(Icone::Pergunta);
    c.roteiro.esperarEntrada(QString("42"), "Quantidade");
    c.roteiro.esperarArquivoAbrir("/tmp/x.MDB");
    c.roteiro.esperarEntrada(std::nullopt);

    EXPECT_EQ(c.roteiro.mensagem("Confirma?", Botoes::SimNao, Icone::Pergunta, "T"), Resposta::Sim);
    EXPECT_EQ(c.roteiro.entrada("Quantidade", "T", "1"), std::optional<QString>("42"));
    EXPECT_EQ(c.roteiro.escolherArquivoAbrir("Abrir", "/tmp", "*.MDB"), "/tmp/x.MDB");
    EXPECT_EQ(c.roteiro.entrada("Outra", "T"), std::nullopt);
    c.roteiro.beep();

    EXPECT_TRUE(c.falhas.isEmpty()) << c.falhas.join('\n').toStdString();
    ASSERT_EQ(c.roteiro.avisos().size(), 4);
    const Aviso& m = c.roteiro.avisos()[0];
    EXPECT_EQ(m.titulo, "T");
    EXPECT_EQ(m.botoes, Botoes::SimNao);
    EXPECT_EQ(c.roteiro.avisos()[1].padrao, "1");
    EXPECT_EQ(c.roteiro.avisos()[2].filtro, "*.MDB");
    EXPECT_EQ(c.roteiro.beeps(), 1);
    EXPECT_EQ(c.roteiro.pendentes(), 0);
}

TEST(DialogosRoteiro, AvisoInesperadoOuDiferenteFalhaEDaARespostaSegura)
{
    struct Caso {
        const char* nome;
        std::function<void(DialogosRoteiro&)> preparar;
        Botoes botoes;
        Resposta respostaEsperada;
    };
    const Caso casos[] = {
        {"sem roteiro", [](DialogosRoteiro&) {}, Botoes::SimNao, Resposta::Nao},
        {"texto diferente", [](DialogosRoteiro& r) { r.esperarMensagem("outro", Resposta::Sim); },
         Botoes::SimNaoCancelar, Resposta::Cancelar},
        {"icone diferente",
         [](DialogosRoteiro& r) { r.esperarMensagem("A\rB", Resposta::Ok).comIcone(Icone::Critico); },
         Botoes::OkCancelar, Resposta::Cancelar},
        {"tipo diferente", [](DialogosRoteiro& r) { r.esperarEntrada(QString("x")); }, Botoes::Ok,
         Resposta::Ok},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        RoteiroColetor c;
        caso.preparar(c.roteiro);
        EXPECT_EQ(c.roteiro.mensagem("A\rB", caso.botoes, Icone::Informacao, "T"),
                  caso.respostaEsperada);
        EXPECT_EQ(c.falhas.size(), 1);
        EXPECT_EQ(c.roteiro.avisos().size(), 1);
    }
}

// A prompt while a write transaction is open fails even when the script expected it.
TEST(DialogosRoteiro, AvisoComTransacaoAbertaFalha)
{
    bool aberta = true;
    const std::function<bool()> anterior = definirConsultaTransacaoAberta([&] { return aberta; });
    RoteiroColetor c;
    c.roteiro.esperarMensagem("Confirma a gravação ?", Resposta::Sim);
    EXPECT_EQ(c.roteiro.mensagem("Confirma a gravação ?", Botoes::SimNao, Icone::Pergunta, "T"), Resposta::Sim);
    ASSERT_EQ(c.falhas.size(), 1);
    EXPECT_TRUE(c.falhas[0].startsWith("Aviso mostrado com uma transação de gravação aberta"));
    EXPECT_TRUE(c.falhas[0].contains("Confirma a gravação ?"));
    aberta = false;
    c.roteiro.esperarMensagem("Gravado.");
    c.roteiro.mensagem("Gravado.", Botoes::Ok, Icone::Informacao, "T");
    EXPECT_EQ(c.falhas.size(), 1);
    definirConsultaTransacaoAberta(anterior);
}

TEST(DialogosRoteiro, TrechoEQualquerMensagem)
{
    RoteiroColetor c;
    c.roteiro.esperarMensagemContendo("duplicada", Resposta::Ok);
    c.roteiro.esperarQualquerMensagem(Resposta::Repetir);
    c.roteiro.mensagem("Chave duplicada no indice", Botoes::Ok, Icone::Critico, "");
    EXPECT_EQ(c.roteiro.mensagem("x", Botoes::RepetirCancelar, Icone::Nenhum, ""),
              Resposta::Repetir);
    EXPECT_TRUE(c.falhas.isEmpty());
    EXPECT_EQ(c.roteiro.textosMensagens(), QStringList({"Chave duplicada no indice", "x"}));
}

TEST(DialogosRoteiro, AvisoQueNaoVeioFalhaNaVerificacao)
{
    RoteiroColetor c;
    c.roteiro.esperarMensagem("nunca");
    c.roteiro.verificarConsumido();
    ASSERT_EQ(c.falhas.size(), 1);
    EXPECT_TRUE(c.falhas[0].contains("nunca"));
    EXPECT_EQ(c.roteiro.pendentes(), 0);
}

TEST(DialogosRoteiro, SemCallbackLancaExcecao)
{
    DialogosRoteiro r;
    EXPECT_THROW(r.mensagem("x", Botoes::Ok, Icone::Nenhum, ""), std::logic_error);
}

TEST(DialogosRoteiro, ModalConduzidoPeloRoteiro)
{
    ui::teste::garantirAplicacao();
    RoteiroColetor c;
    QDialog janela;
    janela.setObjectName("frmTeste");
    c.roteiro.esperarModal(
        [](QDialog& d) {
            d.accept();
            return d.result();
        },
        "frmTeste");
    EXPECT_EQ(c.roteiro.exibirModal(janela), QDialog::Accepted);
    // A modal form nobody scripted is refused without entering a modal loop.
    EXPECT_EQ(c.roteiro.exibirModal(janela), QDialog::Rejected);
    EXPECT_EQ(c.falhas.size(), 1);
}

TEST(DialogosRoteiro, RoteiroGTestSeInstalaComoSeam)
{
    {
        ui::teste::Roteiro r;
        EXPECT_EQ(&dialogos(), &r);
        r.esperarMensagem("Ola");
        dialogos().mensagem("Ola", Botoes::Ok, Icone::Informacao, "");
    }
    EXPECT_EQ(dynamic_cast<DialogosRoteiro*>(&dialogos()), nullptr);
}

TEST(Dialogos, RetornoDeCarroViraQuebraDeLinha)
{
    EXPECT_EQ(textoParaTela("A\rB\r\rC\r\nD"), "A\nB\n\nC\nD");
}

// Start-up checks: version, company data, working day and the daily-processing gate.
#include "shell/telas/tests/apoio_shell.h"

#include "platform/ui/dialogos_roteiro.h"

using shell::teste::TesteShell;
using ui::Resposta;

namespace {

class Inicializacao : public TesteShell {
protected:
    void SetUp() override
    {
        TesteShell::SetUp();
        definirHoje(QDate(2011, 6, 15));
        executar("UPDATE Configuracao SET DataJornada = ?, DataProcessamento = ?, FlagProcessando = 0",
                 {"2011-06-15", "2011-06-15"});
        gdtDataTrabalho = QDate(2011, 6, 15);
    }
};

TEST_F(Inicializacao, VersaoComparaComAdoProgramaEDeixaOAlvoEmParametro1)
{
    struct Caso {
        long versaoBD;
        int esperado;
    };
    for (const Caso c : {Caso{83, kVersaoAtualizar}, Caso{84, kVersaoIgual}, Caso{85, kVersaoMaisNova}}) {
        executar("UPDATE Configuracao SET Versao = ?", {qlonglong(c.versaoBD)});
        glParametro1 = 0;
        long lida = -1;
        EXPECT_EQ(gfVerificarVersaoBD(lida), c.esperado) << c.versaoBD;
        EXPECT_EQ(lida, c.versaoBD);
        EXPECT_EQ(glParametro1, 84);
    }
    EXPECT_EQ(gfTextoVersao(81), "1.081");
    EXPECT_EQ(gfTextoVersao(7), "1.007");
}

TEST_F(Inicializacao, InicioCompletoLeConfiguracaoAbreBaseECarregaEmpresa)
{
    ASSERT_TRUE(gfGravarConfiguracaoAccess(base().arquivo()));
    executar("UPDATE Pessoa SET Nome = 'A & B Ltda' WHERE PessoaID = 7");
    executar("UPDATE Configuracao SET TipoEmpresaID = 123, PercentualICMS = 18, EstadoID = 26");
    gsNomeEmpresa.clear();
    EXPECT_EQ(gfExecutarInicializacao(), 84);
    EXPECT_EQ(gsNomeEmpresa, "A & B Ltda");
    EXPECT_EQ(giTipoEmpresaID, 123);
    EXPECT_DOUBLE_EQ(gdPercentualICMS, 18);
    EXPECT_EQ(glEstadoID, 26);
    EXPECT_EQ(gdtDataTrabalho, QDate(2011, 6, 15));
    EXPECT_TRUE(encerramentos_.empty());
}

TEST_F(Inicializacao, BaseMaisNovaRecusaEBaseAntigaPassaAAtualizacao)
{
    ASSERT_TRUE(gfGravarConfiguracaoAccess(base().arquivo()));
    executar("UPDATE Configuracao SET Versao = 85");
    roteiro()
        .esperarMensagem("Versão incompatível do Vantorel Pravon Financeiro. Entre em contato com a Vantorel.")
        .comTitulo("Erro de Versão");
    EXPECT_THROW(gfExecutarInicializacao(), FimDoPrograma);
    EXPECT_EQ(roteiro().beeps(), 1);

    base().reabrirConexao();
    executar("UPDATE Configuracao SET Versao = 80");
    int atualizacoes = 0;
    long alvo = 0;
    gfDefinirAtualizacaoBD([&] {
        ++atualizacoes;
        alvo = glParametro1;
    });
    EXPECT_THROW(gfExecutarInicializacao(), FimDoPrograma);
    gfDefinirAtualizacaoBD(nullptr);
    EXPECT_EQ(atualizacoes, 1);
    EXPECT_EQ(alvo, 84);
}

TEST_F(Inicializacao, JornadaDeOntemPerguntaEConfirmadaGravaHoje)
{
    executar("UPDATE Configuracao SET DataJornada = ?", {"2011-06-14"});
    roteiro()
        .esperarMensagem("Atenção:\rO Sistema detectou que você está iniciando um novo turno de trabalho.\r"
                         "É necessário confirmar a data de seu computador.\r\r"
                         "Você confirma que hoje é quarta-feira, 15 de junho de 2011 ?",
                         Resposta::Sim)
        .comTitulo("Vantorel Pravon Financeiro")
        .comBotoes(ui::Botoes::SimNao);
    gsTituloSistema = "Pravon Financeiro";
    gfVerificarDataJornada();
    EXPECT_EQ(gdtDataTrabalho, QDate(2011, 6, 15));
    EXPECT_EQ(celula("SELECT DataJornada FROM Configuracao").toDate(), QDate(2011, 6, 15));
}

TEST_F(Inicializacao, JornadaRecusadaOuFuturaEncerraOPrograma)
{
    gsTituloSistema = "Pravon Financeiro";
    executar("UPDATE Configuracao SET DataJornada = ?", {"2011-06-14"});
    roteiro().esperarMensagemContendo("novo turno", Resposta::Nao);
    EXPECT_THROW(gfVerificarDataJornada(), FimDoPrograma);
    EXPECT_FALSE(goConexao->aberta());

    base().reabrirConexao();
    executar("UPDATE Configuracao SET DataJornada = ?", {"2011-06-16 08:00:00"});
    roteiro()
        .esperarMensagem("A data de seu computador não está correta. Corriga-a e reinicie o Vantorel Pravon "
                         "Financeiro.")
        .comTitulo(gsNomeEmpresa)
        .comIcone(ui::Icone::Nenhum);
    EXPECT_THROW(gfVerificarDataJornada(), FimDoPrograma);
    EXPECT_FALSE(goConexao->aberta());
}

TEST_F(Inicializacao, JornadaDeHojeNaoPergunta)
{
    executar("UPDATE Configuracao SET DataJornada = ?", {"2011-06-15 07:30:00"});
    gdtDataTrabalho = QDate();
    gfVerificarDataJornada();
    EXPECT_EQ(gdtDataTrabalho, QDate(2011, 6, 15));
    EXPECT_TRUE(roteiro().avisos().isEmpty());
}

TEST_F(Inicializacao, ProcessamentoDevidoRodaUmaVezComABandeiraJaTomada)
{
    executar("UPDATE Configuracao SET DataProcessamento = ?", {"2011-06-14"});
    int execucoes = 0;
    bool bandeiraDurante = false;
    gfDefinirProcessamentoDiario([&] {
        ++execucoes;
        bandeiraDurante = celula("SELECT FlagProcessando FROM Configuracao").toBool();
        // What the processing window does at its end.
        executar("UPDATE Configuracao SET DataProcessamento = ?, FlagProcessando = 0", {"2011-06-15"});
    });
    gfVerificarProcessamentoDiario();
    EXPECT_EQ(execucoes, 1);
    EXPECT_TRUE(bandeiraDurante);

    gfVerificarProcessamentoDiario(); // no longer due
    EXPECT_EQ(execucoes, 1);
    EXPECT_TRUE(roteiro().avisos().isEmpty());
}

// Two workstations reaching the gate together: the second finds the flag taken by the
// first before the processing window runs, so the processing never runs twice.
TEST_F(Inicializacao, SegundaEstacaoNaoProcessaEnquantoAPrimeiraProcessa)
{
    executar("UPDATE Configuracao SET DataProcessamento = ?", {"2011-06-14"});
    std::unique_ptr<db::Conexao> outra = base().abrirOutraConexao();
    int execucoes = 0;
    bool segundaEncerrada = false;
    glGrupoUsuarioID = 3;
    roteiro()
        .esperarMensagem("Atenção:\rO Sistema está sendo atualizado em outra Estação.\rPor favor, tente utilizá-lo "
                         "mais tarde.")
        .comIcone(ui::Icone::Informacao);
    gfDefinirProcessamentoDiario([&] {
        ++execucoes;
        // The other workstation starts while this one processes.
        std::unique_ptr<db::Conexao> desta = std::move(goConexao);
        goConexao = std::move(outra);
        try {
            gfVerificarProcessamentoDiario();
        } catch (const FimDoPrograma&) {
            segundaEncerrada = true;
        }
        goConexao = std::move(desta);
        executar("UPDATE Configuracao SET DataProcessamento = ?, FlagProcessando = 0", {"2011-06-15"});
    });
    gfVerificarProcessamentoDiario();
    EXPECT_EQ(execucoes, 1);
    EXPECT_TRUE(segundaEncerrada);
}

TEST_F(Inicializacao, ProcessamentoSemJanelaDevolveABandeira)
{
    executar("UPDATE Configuracao SET DataProcessamento = ?", {"2011-06-14"});
    gfVerificarProcessamentoDiario();
    EXPECT_FALSE(celula("SELECT FlagProcessando FROM Configuracao").toBool());
}

TEST_F(Inicializacao, BandeiraPresaAdministradorDestravaComDuasConfirmacoes)
{
    executar("UPDATE Configuracao SET FlagProcessando = 1, DataProcessamento = ?", {"2011-06-14"});
    int execucoes = 0;
    gfDefinirProcessamentoDiario([&] { ++execucoes; });
    roteiro().esperarMensagemContendo("Deseja destravar a atualização", Resposta::Sim).comTitulo(gsUsuario);
    roteiro().esperarMensagem("Está certo disso ?", Resposta::Sim);
    gfVerificarProcessamentoDiario();
    EXPECT_FALSE(celula("SELECT FlagProcessando FROM Configuracao").toBool());
    EXPECT_EQ(execucoes, 0); // it runs at the next start

    executar("UPDATE Configuracao SET FlagProcessando = 1");
    roteiro().esperarMensagemContendo("Deseja destravar a atualização", Resposta::Sim);
    roteiro().esperarMensagem("Está certo disso ?", Resposta::Nao);
    EXPECT_THROW(gfVerificarProcessamentoDiario(), FimDoPrograma);
    EXPECT_FALSE(goConexao->aberta());
}

TEST_F(Inicializacao, FormatosDeExibicaoDasCaixas)
{
    struct Caso {
        const char* texto;
        const char* formato;
        const char* esperado;
    };
    const Caso casos[] = {
        {"1234,5", "###,###,##0.00", "1.234,50"},
        {"0,125", "##0.00", "0,13"},
        {"12", "00000", "00012"},
        {"-3,5", "0.0000", "-3,5000"},
        {"abc", "##0.00", "abc"},
        {"", "##0.00", ""},
        {"15/06/2011", "dd/mm/yyyy", "15/06/2011"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(gfAplicarFormatoExibicao(c.texto, c.formato), c.esperado) << c.texto << " " << c.formato;
}

} // namespace

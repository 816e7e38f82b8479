// The daily-processing window behind the start-up gate.
#include "common/execucao.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teste/tela.h"
#include "receivables/processamento_diario.h"
#include "receivables/telas/frmProce.h"
#include "receivables/telas/registro_janelas_contas.h"
#include "schema/fixture/janela_teste.h"
#include "shell/inicializacao.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>

namespace {

class Processamento : public schema::teste::TesteJanela {
protected:
    void SetUp() override
    {
        // The base SetUp comes first because the statements below need its database. The working
        // date is later than the stored DataProcessamento, 27 February, which leaves a run due
        // when the gate is checked.
        TesteJanela::SetUp();
        gdtDataTrabalho = QDate(2015, 3, 10);
        // A fixed account due on day 31 gives the run something to generate: with the working date
        // in March, its title falls on 2015-03-31.
        executar("INSERT INTO ContaFixa (ContaFixaID, SensoLancamentoID, PlanoContaID, TipoLancamentoID, PessoaID, "
                 "DiaVencimento, Descricao, Valor, UnidadeOperacionalID, CentroCustoID) VALUES (1, 2, 2, 9, 7, 31, "
                 "'Aluguel em São Paulo', 1500, 7, 1)");
        executar("UPDATE Configuracao SET DataProcessamento = '2015-02-27', FlagProcessando = 0");
    }
    // The two handlers and the window registrations are global, so they are cleared here whatever
    // the test did with them. Otherwise the next test would start with a failing step or a
    // registered window left by this one.
    void TearDown() override
    {
        gfDefinirBaixaTitulosNegociados(nullptr);
        gfDefinirProcessamentoDiario(nullptr);
        for (const QString& nome : ui::janelasRegistradas()) ui::removerRegistroJanela(nome);
        TesteJanela::TearDown();
    }
    // The window as the program shows it: modal; the script only puts it on screen.
    void esperarJanela(std::function<void(frmProce&)> antes = {})
    {
        // The expectation must be queued before the gate is called, since the modal window opens
        // inside that call. The hook runs before the window is shown, so a test can connect to its
        // widgets before any progress is reported. The cast relies on the name given below, which
        // ties the script to frmProce.
        roteiro().esperarModal(
            [antes](QDialog& d) {
                auto& f = static_cast<frmProce&>(d);
                if (antes) antes(f);
                ui::teste::mostrar(&f);
                return 0;
            },
            QStringLiteral("frmProce"));
    }
};

TEST_F(Processamento, PortaoDeInicioAbreAJanelaModalQueProcessaEFecha)
{
    // Registering the windows is what makes the daily processing available, as the next line
    // checks; without it the gate would have nothing to open.
    gfRegistrarJanelasContas();
    ASSERT_TRUE(gfProcessamentoDiarioDisponivel());
    esperarJanela();
    gfVerificarProcessamentoDiario();
    EXPECT_EQ(roteiro().pendentes(), 0) << "a janela abre modal";
    EXPECT_EQ(texto(QStringLiteral("SELECT DataVencimento FROM Lancamento")), QStringLiteral("2015-03-31"));
    EXPECT_EQ(texto(QStringLiteral("SELECT DataProcessamento FROM Configuracao")), QStringLiteral("2015-03-10"));
    EXPECT_EQ(numero(QStringLiteral("SELECT FlagProcessando FROM Configuracao")), 0);
    // Pending events are handled first, so that a close still waiting in the event queue is
    // finished before the lookup.
    ui::teste::processarEventos();
    EXPECT_EQ(ui::formularioCarregado<frmProce>(), nullptr) << "a janela fecha ao terminar";
    // DataProcessamento now equals the working date. No modal is expected in the script for this
    // second call.
    gfVerificarProcessamentoDiario(); // done for the day: no window again
}

// A payment saved from another window while the run holds its transaction: it waits for
// the run to end, so a run that fails and rolls back does not take the payment with it.
TEST_F(Processamento, GravacaoDeOutraJanelaEsperaOFimDaExecucao)
{
    gfRegistrarJanelasContas();
    // Returning false makes the run fail after the earlier steps have already written inside the
    // transaction, so there is something to roll back.
    gfDefinirBaixaTitulosNegociados([] { return false; }); // the last step fails
    int gravacao = -1;
    bool gravadaDentroDaExecucao = false;
    esperarJanela([&](frmProce& f) {
        // The first progress change marks a moment when the run is under way. The connection fires
        // once, because a second pass would insert title 900 again.
        QObject::connect(
            f.prgProcessamento, &QProgressBar::valueChanged, &f,
            [&] {
                // The zero timer moves the save out of the signal handler and into the event loop,
                // where a click in another window would also arrive. The locals captured by
                // reference stay alive, because the test body outlasts the event processing below.
                QTimer::singleShot(0, [&] {
                    // Read just before the save: true here would mean that the payment joined the
                    // run's transaction and would be lost with it.
                    gravadaDentroDaExecucao = goConexao->emTransacao();
                    gravacao = gfExecutarSQL(
                        QStringLiteral("INSERT INTO Lancamento (UnidadeOperacionalID, CentroCustoID, LancamentoID, "
                                       "SensoLancamentoID, SituacaoID, Descricao, DataEmissao, DataVencimento, "
                                       "ValorOriginal, ValorOriginalSaldo) VALUES (7, 1, 900, 2, 5, "
                                       "'Conta de luz de Goiânia', '2015-03-10', '2015-03-20', 310.4, 310.4)"),
                        1, true);
                });
            },
            Qt::SingleShotConnection);
    });
    // The failing run reports itself in a message naming gfProcessarDiario, which has to be in the
    // script before the gate is called.
    roteiro().esperarMensagemContendo(QStringLiteral("gfProcessarDiario"));
    gfVerificarProcessamentoDiario();
    ui::teste::processarEventos();

    EXPECT_EQ(gravacao, kSqlExecutado);
    // This flag also starts as false, so it proves nothing alone; the row found below shows that
    // the timer really ran.
    EXPECT_FALSE(gravadaDentroDaExecucao);
    EXPECT_EQ(janela.rodape, QStringLiteral(" Gravação efetuada com êxito."));
    // The run left nothing; the payment reported saved is there.
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Lancamento")), 1);
    // The one row left is the payment. The title generated from the fixed account is gone with the
    // rollback.
    EXPECT_EQ(texto(QStringLiteral("SELECT Descricao FROM Lancamento WHERE LancamentoID = 900")),
              QStringLiteral("Conta de luz de Goiânia"));
    // The date stays at 27 February, so the day still counts as not processed, while the running
    // flag is back to 0 and does not block another attempt.
    EXPECT_EQ(texto(QStringLiteral("SELECT DataProcessamento FROM Configuracao")), QStringLiteral("2015-02-27"));
    EXPECT_EQ(numero(QStringLiteral("SELECT FlagProcessando FROM Configuracao")), 0);
}

TEST_F(Processamento, JanelaMostraEtapaPassoEContador)
{
    // The window is used without being shown or run: the three progress calls are made by hand,
    // and each one fills its own label.
    frmProce& f = ui::formulario<frmProce>();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Atualização de Banco de Dados"));
    f.etapa(QStringLiteral("Processando as contas fixas"));
    f.passo(QStringLiteral("Gerando Contas Fixas. Aguarde..."));
    f.contador(2, 5);
    EXPECT_EQ(f.lblMensagem->text(), QStringLiteral("Processando as contas fixas"));
    EXPECT_EQ(f.lblSituacao->text(), QStringLiteral("Gerando Contas Fixas. Aguarde..."));
    EXPECT_EQ(f.lblProcessamento->text(), QStringLiteral("Processando 2 de 5"));
    EXPECT_EQ(f.prgProcessamento->maximum(), 5);
    EXPECT_EQ(f.prgProcessamento->value(), 2);
    // A total of zero clears the counter text instead of showing "Processando 0 de 0".
    f.contador(0, 0);
    EXPECT_TRUE(f.lblProcessamento->text().isEmpty());
}

} // namespace

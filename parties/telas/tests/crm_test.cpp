// The relationship centre as a user drives it: an occurrence recorded in the
// interaction window shows in the manager and in the party's history, is changed
// and deleted; the history and the changes keep to the centre's limits.
#include "parties/ocorrencias_crm.h"
#include "parties/registro_janelas.h"
#include "parties/telas/frmCRM.h"
#include "parties/telas/frmCRMCli.h"
#include "schema/fixture/janela_teste.h"
#include "schema/fixture/exemplos_teste.h"

#include "common/globais.h"
#include "common/relogio.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grade.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teste/tela.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using namespace ui::teste;

// Drives the two relationship-centre windows, frmCRM and frmCRMCli, through their widgets and
// compares what they show with the Ocorrencia rows in the test database. The fixture fixes the
// work date and the clock, then seeds the party, the occurrence types and a second user whose
// rights the tests compare with the administrator's. Answers to message boxes are queued before
// the click that raises them, because the box opens inside that click. The registration call runs
// during static initialisation, ahead of the test bodies, and the comma operator turns it into an
// initialiser.
const bool telasConhecidasCrm = (ui::registrarSomenteTelas(gfRegistrarJanelasPessoas), true);

// The same 60 is written as a literal in SetUp, for the party and for its PessoaUsuario row, so
// the three have to change together.
constexpr long kBruna = 60;

class Crm : public schema::teste::TesteJanela {
protected:
    // The base SetUp goes first because the inserts below need its connection. Party 50 is the one
    // occurrences are recorded for; party 60 is the second user.
    void SetUp() override
    {
        TesteJanela::SetUp();
        // The expected dates hang on this value: the manager's period opens at 25/02/2024, which
        // is 14 days before 10/03/2024 in a leap year.
        gdtDataTrabalho = QDate(2024, 3, 10);
        // A fixed clock makes the recorded hour predictable: 9:05 is expected as "09:05" in the
        // window and as "10/03/2024 - 09:05" in the lists.
        gfDefinirRelogio(QDateTime(QDate(2024, 3, 10), QTime(9, 5)));
        executar(QStringLiteral("INSERT INTO TipoOcorrencia (TipoOcorrenciaID, Descricao) VALUES (1, 'Visita')"));
        executar(QStringLiteral("INSERT INTO TipoOcorrencia (TipoOcorrenciaID, Descricao) VALUES (2, 'Reclamação')"));
        // The name is stored in lower case on purpose for the display checks: the combo lists it
        // as stored, the manager's grid shows "Ana de São Paulo" and the e-mail form receives "ANA
        // DE SÃO PAULO".
        schema::teste::inserirPessoa(conexao(), {.id = 50,
                                                 .nome = QStringLiteral("ana de são paulo"),
                                                 .tipoPessoa = 1,
                                                 .cpfCnpj = QStringLiteral("52998224725"),
                                                 .email = QStringLiteral("ana@exemplo.com.br"),
                                                 .codigo = QStringLiteral("C50"),
                                                 .classes = {1},
                                                 .cliente = true});
        schema::teste::inserirPessoa(conexao(), {.id = 60, .nome = QStringLiteral("Bruna de Goiânia"), .tipoPessoa = 1});
        executar(QStringLiteral("INSERT INTO GrupoUsuario (GrupoUsuarioID, Descricao) VALUES (2, 'Vendas')"));
        // A user is a party with a row here, so the user id and the party id are both 60. Unit 7
        // is also the default unit of the occurrences inserted by the helper below.
        executar(QStringLiteral("INSERT INTO PessoaUsuario (PessoaID, GrupoUsuarioID, NomeAcesso, UnidadeOperacionalID) "
                                "VALUES (60, 2, 'BRUNA', 7)"));
        // Group 2 gets write, delete and search rights on these two screens, so a refusal in the
        // tests comes from the ownership of the occurrence and not from a missing screen right.
        for (long tela : {80, 127})
            executar(QStringLiteral("INSERT INTO Tela_GrupoUsuario (TelaID, GrupoUsuarioID, GravacaoExclusao, "
                                    "PermitePesquisa) VALUES (?, 2, 1, 1)"),
                     {qlonglong(tela)});
    }
    void TearDown() override
    {
        // The invalid QDateTime replaces the fixed clock, so 09:05 does not stay set once this
        // fixture is gone.
        gfDefinirRelogio(QDateTime());
        TesteJanela::TearDown();
    }

    // Writes the row directly, which lets a test choose an author and a unit that the window would
    // take from the current user. The date, two days before the work date, falls inside the
    // manager's default period. The subject derives from the id: 1 gives "Assunto 1".
    void ocorrencia(long id, long usuario, long unidade = 7)
    {
        executar(QStringLiteral("INSERT INTO Ocorrencia (OcorrenciaID, PessoaID, TipoOcorrenciaID, Descricao, "
                                "UsuarioInclusaoID, DataInclusao, HoraInclusao, Retornar, Detalhamento, "
                                "DetalhamentoResposta, UnidadeOperacionalID) "
                                "VALUES (?, 50, 2, ?, ?, '2024-03-08', '1000', 0, '.', '.', ?)"),
                 {qlonglong(id), QStringLiteral("Assunto %1").arg(id), qlonglong(usuario), qlonglong(unidade)});
    }
    // Switches user by setting the globals alone, with no login. It has to run before the windows
    // are shown, and an id other than kBruna gets the administrator's name.
    void entrarComo(long usuario, long grupo)
    {
        glUsuarioID = usuario;
        glGrupoUsuarioID = grupo;
        gsUsuario = usuario == kBruna ? QStringLiteral("BRUNA") : QStringLiteral("ADMINISTRADOR");
    }
    // Reads one column from top to bottom, starting at row 1 because row 0 is the header. A grid
    // with just its header gives an empty list.
    static QStringList coluna(const ui::Grade* g, int c)
    {
        QStringList r;
        for (int l = 1; l < g->linhas(); ++l) r << g->textoMatriz(l, c);
        return r;
    }
};

// Follows one occurrence through both windows, so each block depends on the state left by the
// block before it.
TEST_F(Crm, OcorrenciaRegistradaApareceNaCentralENoHistoricoEEAlteradaEExcluida)
{
    auto& central = ui::formulario<frmCRMCli>();
    mostrar(&central);
    EXPECT_EQ(central.txtDataInicial->texto(), QStringLiteral("25/02/2024"));
    EXPECT_EQ(central.txtDataFinal->texto(), QStringLiteral("10/03/2024"));
    EXPECT_EQ(central.lblTotal->text(), QStringLiteral("Total de Registros: 00000000"));
    // Nothing is selected yet, and deletion needs a selected row.
    EXPECT_FALSE(central.btnExcluir->isEnabled());

    ASSERT_TRUE(clicar(central.btnRegistrar));
    // The button opens the window itself, so the test fetches the loaded instance and checks the
    // pointer before using it.
    auto* crm = ui::formularioCarregado<frmCRM>();
    ASSERT_NE(crm, nullptr);
    crm->ativar();
    EXPECT_FALSE(crm->btnGravar->isEnabled());
    crm->cmbNome->setEditText(QStringLiteral("ana"));
    // Choosing the party in the list is what fills the CPF and the code; the test types neither of
    // them.
    ASSERT_TRUE(escolherTexto(crm->cmbNome, QStringLiteral("ana de são paulo")));
    EXPECT_EQ(crm->txtCpfCnpj->text(), QStringLiteral("52998224725"));
    EXPECT_EQ(crm->txtCodigo->text(), QStringLiteral("C50"));
    ASSERT_TRUE(escolherTexto(crm->cmbTipo, QStringLiteral("Visita")));
    crm->txtMotivo->setText(QStringLiteral("Orçamento de pisos"));
    confirmarGravacao();
    ASSERT_TRUE(clicar(crm->btnGravar));
    // The table starts empty, so the first number given is 1.
    EXPECT_EQ(crm->panNumero->text(), QStringLiteral("1"));
    EXPECT_EQ(crm->panHoraInclusao->text(), QStringLiteral("09:05"));
    EXPECT_EQ(coluna(crm->grdHistorico, 4), QStringList{QStringLiteral("Orçamento de pisos")});
    EXPECT_EQ(coluna(crm->grdHistorico, 2), QStringList{QStringLiteral("10/03/2024 - 09:05")});

    // A second save of the same window updates the occurrence.
    crm->txtMotivo->setText(QStringLiteral("Orçamento de pisos e rodapés"));
    confirmarGravacao();
    ASSERT_TRUE(clicar(crm->btnGravar));
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Ocorrencia")), 1);

    ASSERT_TRUE(clicar(crm->btnSair)); // the manager's list follows
    // Two lines mean the header plus the one occurrence.
    ASSERT_EQ(central.grdOcorrencia->linhas(), 2);
    // The manager pads the number to six digits, 1 becoming 000001, while ocorrenciaSelecionada()
    // further down returns the plain "1".
    EXPECT_EQ(central.grdOcorrencia->textoMatriz(1, 1), QStringLiteral("000001"));
    EXPECT_EQ(central.grdOcorrencia->textoMatriz(1, 2), QStringLiteral("10/03/2024 - 09:05"));
    EXPECT_EQ(central.grdOcorrencia->textoMatriz(1, 4), QStringLiteral(" Ana de São Paulo"));
    // The grid changes the capitals for display and leaves the joining word "e" in lower case; the
    // stored text keeps its own, as the reopened window shows below.
    EXPECT_EQ(central.grdOcorrencia->textoMatriz(1, 6), QStringLiteral(" Orçamento de Pisos e Rodapés"));
    EXPECT_EQ(central.grdOcorrencia->textoMatriz(1, 7), QStringLiteral(" - "));
    EXPECT_EQ(central.grdOcorrencia->corFundoCelula(1, 3), QColor(192, 255, 192));
    EXPECT_EQ(central.lblTotal->text(), QStringLiteral("Total de Registros: 00000001"));

    clicarCelula(central.grdOcorrencia, 0, 1); // the header selects nothing
    EXPECT_FALSE(central.btnExcluir->isEnabled());
    // With the last argument set, the click also opens the occurrence, so frmCRM is fetched again
    // instead of trusting the pointer from before btnSair.
    clicarCelula(central.grdOcorrencia, 1, 1, true);
    crm = ui::formularioCarregado<frmCRM>();
    ASSERT_NE(crm, nullptr);
    EXPECT_EQ(crm->txtMotivo->text(), QStringLiteral("Orçamento de pisos e rodapés"));
    EXPECT_EQ(crm->cmbTipo->texto(), QStringLiteral("Visita"));
    EXPECT_EQ(crm->panUsuario->text(), QStringLiteral("ADMINISTRADOR"));
    EXPECT_TRUE(crm->btnExcluir->isEnabled());

    central.ativar();
    EXPECT_EQ(central.ocorrenciaSelecionada(), QStringLiteral("1"));
    // Refusing first proves that the question really guards the deletion: the row is still counted
    // after No and goes after Yes.
    roteiro().esperarMensagem(QStringLiteral("Confirma a exclusão ?"), ui::Resposta::Nao);
    ASSERT_TRUE(clicar(central.btnExcluir));
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Ocorrencia")), 1);
    confirmarExclusao();
    ASSERT_TRUE(clicar(central.btnExcluir));
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Ocorrencia")), 0);
    EXPECT_EQ(central.grdOcorrencia->linhas(), 1);
    EXPECT_FALSE(central.btnExcluir->isEnabled());
}

// Three occurrences of the same party differ in author and unit, which separates what the user may
// see from what she may change.
TEST_F(Crm, HistoricoEAlteracoesRespeitamOLimiteDaCentral)
{
    ocorrencia(1, 2);          // the administrator's
    ocorrencia(2, kBruna);     // hers
    ocorrencia(3, kBruna, -2); // hers, in another unit
    entrarComo(kBruna, 2);

    auto& crm = ui::formulario<frmCRM>();
    mostrar(&crm);
    crm.txtCpfCnpj->setText(QStringLiteral("52998224725"));
    ASSERT_TRUE(clicar(crm.btnBuscarCpfCnpj));
    // Occurrences 1 and 2 share date and hour, so the expected order puts the higher number first.
    EXPECT_EQ(coluna(crm.grdHistorico, 0), (QStringList{"2", "1"})); // never the other unit's

    // She may see the administrator's occurrence, but not change or delete it.
    clicarCelula(crm.grdHistorico, 2, 1);
    // Row 2 of the history holds occurrence 1, since the list reads 2, 1.
    EXPECT_EQ(crm.panNumero->text(), QStringLiteral("1"));
    crm.txtMotivo->setText(QStringLiteral("Mudado por ela"));
    // Both the confirmation and the refusal are queued: the window asks first and turns the change
    // down after the Yes. Deletion goes the same way below.
    confirmarGravacao();
    roteiro().esperarMensagem(pessoas::ksSomenteAtendenteAltera);
    ASSERT_TRUE(clicar(crm.btnGravar));
    confirmarExclusao();
    roteiro().esperarMensagem(pessoas::ksSomenteAtendenteAltera);
    ASSERT_TRUE(clicar(crm.btnExcluir));
    EXPECT_EQ(texto(QStringLiteral("SELECT Descricao FROM Ocorrencia WHERE OcorrenciaID = 1")), QStringLiteral("Assunto 1"));
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Ocorrencia")), 3);

    // Without the company's permission the history and the manager show her own only.
    executar(QStringLiteral("UPDATE Configuracao SET PermitirTodosCRM = 0"));
    // The window stays open while the setting changes, so this search shows that the permission is
    // looked up again and not kept from the first one.
    ASSERT_TRUE(clicar(crm.btnBuscarCpfCnpj));
    EXPECT_EQ(coluna(crm.grdHistorico, 0), QStringList{QStringLiteral("2")});
    auto& central = ui::formulario<frmCRMCli>();
    mostrar(&central);
    // The attendant is locked on the current user, so she cannot widen the list by choosing
    // somebody else.
    EXPECT_FALSE(central.cmbAtendente->isEnabled());
    EXPECT_EQ(central.cmbAtendente->texto(), QStringLiteral("Bruna de Goiânia"));
    EXPECT_EQ(coluna(central.grdOcorrencia, 0), QStringList{QStringLiteral("2")});
    ASSERT_TRUE(clicar(central.btnLimpar)); // clearing keeps the restriction
    EXPECT_EQ(coluna(central.grdOcorrencia, 0), QStringList{QStringLiteral("2")});
}

TEST_F(Crm, RetornoMarcadoExigeDataEHoraEDesmarcadoGravaNulos)
{
    auto& crm = ui::formulario<frmCRM>();
    mostrar(&crm);
    // Code C50 finds party 50, whose e-mail address is checked at the end of the test.
    crm.txtCodigo->setText(QStringLiteral("C50"));
    ASSERT_TRUE(clicar(crm.btnBuscarCodigo));
    EXPECT_TRUE(crm.btnEnviar->isEnabled());
    ASSERT_TRUE(escolherTexto(crm.cmbTipo, QStringLiteral("Reclamação")));
    crm.txtMotivo->setText(QStringLiteral("Entrega atrasada"));
    EXPECT_FALSE(crm.txtDataRetorno->isEnabled());
    ASSERT_TRUE(clicar(crm.chkRetorno));
    EXPECT_TRUE(crm.txtDataRetorno->isEnabled());
    crm.txtDataRetorno->definirTexto(QStringLiteral("15/03/2024"));
    // No answer is queued, because the missing hour must stop the save before the confirmation.
    // The footer names the field and the table stays empty.
    ASSERT_TRUE(clicar(crm.btnGravar));
    EXPECT_TRUE(janela.rodape.contains(QStringLiteral("Agendamento/Retorno"))) << janela.rodape.toStdString();
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Ocorrencia")), 0);

    crm.txtHoraRetorno->definirTexto(QStringLiteral("1430"));
    confirmarGravacao();
    ASSERT_TRUE(clicar(crm.btnGravar));
    // The hour is stored as four digits without a colon, and the details left blank are stored as
    // a single dot.
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Ocorrencia WHERE DataRetorno = '2024-03-15' AND "
                                    "HoraRetorno = '1430' AND Retornar = 1 AND Detalhamento = '.'")),
              1);
    ASSERT_TRUE(clicar(crm.chkRetorno)); // unticked: both return columns go back to Null
    confirmarGravacao();
    ASSERT_TRUE(clicar(crm.btnGravar));
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Ocorrencia WHERE DataRetorno IS NULL AND "
                                    "HoraRetorno IS NULL AND Retornar = 0")),
              1);

    // The e-mail form gets the occurrence, its protocol number padded.
    pessoas::EmailOcorrencia recebido;
    // The handler writes to a local variable by reference, so it has to be replaced with an empty
    // one before the test returns.
    pessoas::gfDefinirEnvioEmailOcorrencia([&](const pessoas::EmailOcorrencia& e) { recebido = e; });
    ASSERT_TRUE(clicar(crm.btnEnviar));
    pessoas::gfDefinirEnvioEmailOcorrencia({});
    EXPECT_EQ(recebido.para, QStringLiteral("ana@exemplo.com.br"));
    // Nine digits here, against six in the manager's grid, for the same occurrence 1.
    EXPECT_EQ(recebido.protocolo, QStringLiteral("000000001"));
    EXPECT_EQ(recebido.solicitante, QStringLiteral("ANA DE SÃO PAULO"));
    EXPECT_EQ(recebido.ocorrencia, QStringLiteral("Reclamação"));
    EXPECT_EQ(recebido.assunto, QStringLiteral("Entrega atrasada"));
    // The party's id also travels in this global, beside the structure passed to the handler.
    EXPECT_EQ(glParametro1, 50);
}

} // namespace

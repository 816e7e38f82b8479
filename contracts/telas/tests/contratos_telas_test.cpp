// The contract windows as a user drives them: the unit configured first, a contract of objects
// typed, saved, given an object and approved into receivables; the installment dialog, the
// document viewer, the contract lookup, the object types and the settings window.
#include "contracts/servicos.h"
#include "contracts/telas/frmCoCon.h"
#include "contracts/telas/frmConPa.h"
#include "contracts/telas/frmConVi.h"
#include "contracts/telas/frmContr.h"
#include "contracts/telas/frmTiObj.h"
#include "contracts/telas/frmcCont.h"
#include "contracts/telas/registro_janelas_contratos.h"
#include "platform/ui/abas.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grade.h"
#include "platform/ui/grupos.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teste/tela.h"
#include "schema/fixture/janela_teste.h"
#include "transactions/tests/venda_teste.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using ui::teste::clicar;
using ui::teste::clicarCelula;
using ui::teste::escolherTexto;
using ui::teste::substituirTexto;
using ui::teste::teclar;

namespace {

// The screens are named once, by servicos_telas_test.cpp.

constexpr long kClienteContrato = transacoes::teste::kCliente;
constexpr long kVendedorContrato = transacoes::teste::kVendedor;

// Fixture holding what a contract needs before it can be typed: a client, a seller, service 101,
// an object type and a responsible person, all for unit 7. ConfiguracaoContrato is left without a
// row on purpose, because each test decides the mode: GrupoTrabalho 1 for objects, 0 for
// activities, or no row at all to see what the contract window does then.
class TelasContratos : public schema::teste::TesteJanela {
protected:
    void SetUp() override
    {
        // The base class is set up before its connection is handed to the sale data.
        TesteJanela::SetUp();
        dados = std::make_unique<transacoes::teste::DadosVenda>(conexao());
        dados->preparar(); // the working date is 01/03/2024
        executar("INSERT INTO UnidadeMedida (UnidadeMedidaID, Descricao, Simbologia, UnidadeOperacionalID) VALUES "
                 "(1, 'Unidade', 'UN', 7)");
        executar("INSERT INTO GrupoServico (GrupoServicoID, Descricao, UnidadeOperacionalID) VALUES (2, 'Locação', 7)");
        executar("INSERT INTO SubGrupoServico (SubGrupoServicoID, GrupoServicoID, Descricao, UnidadeOperacionalID) "
                 "VALUES (5, 2, 'Equipamentos', 7)");
        // Saved through the service module and not by SQL, so subgroup 5 and unit 1, which it
        // refers to, are inserted first. Its value of 150 is the price the object tab is later
        // expected to bring up for code 101.
        contratos::Servico s;
        s.codigo = QStringLiteral("101");
        s.descricao = QStringLiteral("Locação de purificador");
        s.subGrupoId = 5;
        s.unidadeId = 1;
        s.naturezaId = dados->naturezas["5933"];
        s.centroCustoId = 1;
        s.tipoServicoId = 1;
        s.valor = 150;
        s.iss = 2;
        // A failed ASSERT in SetUp keeps the test body from running, so no test goes on without
        // the service.
        ASSERT_TRUE(contratos::gravarServico(s, 7, 1).ok);
        // Only the first two characteristics are named, which is why the object tab is expected to
        // show two boxes and hide the third.
        executar("INSERT INTO TipoObjeto (TipoObjetoID, Descricao, Campo01, Campo02, UnidadeOperacionalID) VALUES "
                 "(1, 'Purificador', 'Série', 'Modelo', 7)");
        // Makes the seller also the client's responsible person. Without this row the responsible
        // combo would not offer "Vendedor Antônio" and preencher would fail.
        executar("INSERT INTO PessoaResponsavel (PessoaResponsavelID, PessoaID, EmpresaID) VALUES (1, ?, ?)",
                 {qlonglong(kVendedorContrato), qlonglong(kClienteContrato)});
    }
    // Puts unit 7 in the objects mode. Call it before abrirContrato, as the window looks for the
    // configuration when it is shown.
    void configurarObjetos()
    {
        executar("INSERT INTO ConfiguracaoContrato (ConfiguracaoContratoID, GrupoTrabalho) VALUES (7, 1)");
    }
    // Shows and activates the contract window. It needs a configuration row for unit 7: without
    // one the form closes itself when shown, and the reference returned here would point to a form
    // that is gone.
    frmContr& abrirContrato()
    {
        auto& f = ui::formulario<frmContr>();
        ui::teste::mostrar(&f);
        f.ativar();
        return f;
    }
    // The first tab as a user fills it: client and seller by code, the client's responsible
    // person, 3 installments from 31/01/2024, validity from 01/03/2024.
    void preencher(frmContr& f)
    {
        // Typing the code alone is not enough: the Return key makes the window look the person up.
        // The client goes first because the responsible row is enabled only once a client is
        // known.
        substituirTexto(f.txtCodigoPessoa[0], QStringLiteral("C100"));
        teclar(f.txtCodigoPessoa[0], Qt::Key_Return);
        substituirTexto(f.txtCodigoPessoa[1], QStringLiteral("C200"));
        teclar(f.txtCodigoPessoa[1], Qt::Key_Return);
        // A failed ASSERT in this helper leaves the helper only; the calling test carries on with
        // a half-filled form.
        ASSERT_TRUE(f.cmbPessoa[2]->isEnabled()) << "a client chosen enables the responsible row";
        ASSERT_TRUE(escolherTexto(f.cmbPessoa[2], QStringLiteral("Vendedor Antônio")));
        ASSERT_TRUE(escolherTexto(f.cmbSituacao, QStringLiteral("Em Andamento")));
        ASSERT_TRUE(escolherTexto(f.cmbPeriodicidade, QStringLiteral("Mensal")));
        ASSERT_TRUE(escolherTexto(f.cmbTipoPagamento, QStringLiteral("Boleto Bancário")));
        substituirTexto(f.txtParcelas, QStringLiteral("3"));
        // The 31st is chosen so that the February installment has to be moved back to the month's
        // last day, which the object test checks.
        f.txtDataPrimeiraParcela->definirTexto(QStringLiteral("31/01/2024"));
        f.txtDataInicial->definirTexto(QStringLiteral("01/03/2024"));
        substituirTexto(f.txtAdiantamento, QStringLiteral("0,00"));
    }
    std::unique_ptr<transacoes::teste::DadosVenda> dados;
};

// With no configuration for the unit, opening a contract leads to the settings window instead. The
// test then fills that window in two steps, since its second tab opens only after the first has
// been saved.
TEST_F(TelasContratos, SemConfiguracaoAJanelaDeConfiguracaoTomaOLugar)
{
    // Shown, it becomes the active form and closes itself there: it is gone once shown.
    QPointer<frmContr> f = &ui::formulario<frmContr>();
    // Events are run before the pointer is tested, so that a close or deletion still waiting in
    // the queue has taken place.
    ui::teste::mostrar(f);
    ui::teste::processarEventos();
    EXPECT_TRUE(f.isNull()) << "the contract form closed itself";
    EXPECT_FALSE(ui::formularioPorNome(QStringLiteral("frmContr")));
    ui::Formulario* c = ui::formularioPorNome(QStringLiteral("frmcCont"));
    ASSERT_TRUE(c);
    // The window is found by name, so the cast to its class rests on that name alone.
    auto& cfg = *static_cast<frmcCont*>(c);
    EXPECT_FALSE(cfg.SSTab1->abaHabilitada(1));
    cfg.optGrupoTrabalho->marcar(1);
    cfg.chkObrigarDataInstalacao->setChecked(true);
    // The answer to the save question is set up before the click, because the question appears
    // while the click is still being handled.
    confirmarGravacao();
    clicar(cfg.btnGravar);
    // The unchecked ObrigarHorario must be stored as 0 and not as null: in SQL a null joined with
    // || would turn the whole text into null.
    EXPECT_EQ(texto("SELECT GrupoTrabalho || '|' || ObrigarDataInstalacao || '|' || ObrigarHorario FROM "
                    "ConfiguracaoContrato WHERE ConfiguracaoContratoID = 7"),
              "1|1|0");
    EXPECT_TRUE(cfg.SSTab1->abaHabilitada(1)) << "a row with objects opens the tab Contrato";
    cfg.SSTab1->definirAbaAtual(1);
    substituirTexto(cfg.txtTitulo, QStringLiteral("Contrato de Comodato de Purificadores"));
    cfg.chkProporcional->setChecked(true);
    confirmarGravacao();
    clicar(cfg.btnGravarModelo);
    // No WHERE is given: the query counts on the second save having updated unit 7's row, the only
    // one in the table.
    EXPECT_EQ(texto("SELECT Titulo || '|' || CalcularProporcao FROM ConfiguracaoContrato"),
              "Contrato de Comodato de Purificadores|1");
}

// Follows one contract through its life: approval refused while new, saved, given an object,
// approved, an installment changed, and finally locked by a settled receivable. Each stage uses
// what the stage before it wrote, so the order of the steps cannot be changed.
TEST_F(TelasContratos, ContratoDeObjetosGravadoComObjetoEAprovado)
{
    configurarObjetos();
    auto& f = abrirContrato();
    // GrupoTrabalho 1 swaps the activities tab for the objects tab and changes the summary's
    // legend.
    EXPECT_FALSE(f.SSTab1->abaVisivel(frmContr::kAtividades));
    EXPECT_TRUE(f.SSTab1->abaVisivel(frmContr::kObjetos));
    EXPECT_EQ(f.lblResumo->text(), "Vlr. Mensal");

    // A new contract cannot be approved.
    preencher(f);
    f.cmbSituacao->limpar();
    ASSERT_TRUE(escolherTexto(f.cmbSituacao, QStringLiteral("Aprovado")));
    // The expected message is scripted before the click that raises it, and its text must match in
    // full, the carriage return included.
    roteiro()
        .esperarMensagem(QStringLiteral("Atenção:\rSomente poderá ser aprovado um contrato que já esteja em andamento"))
        .comIcone(ui::Icone::Critico);
    clicar(f.btnGravar);
    // The refusal comes before anything is written: the contract must first exist as "Em
    // Andamento".
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Contrato"), 0);

    ASSERT_TRUE(escolherTexto(f.cmbSituacao, QStringLiteral("Em Andamento")));
    confirmarGravacao();
    clicar(f.btnGravar);
    ASSERT_EQ(numero("SELECT COUNT(*) FROM Contrato"), 1);
    EXPECT_EQ(f.txtNumero->text(), "1");
    // The first day counts: 01/03/2024 plus 29 days is 30/03/2024, not the 31st. The three
    // installments do not lengthen the term.
    EXPECT_EQ(f.txtDataFinal->texto(), "30/03/2024") << "a fixed term of the 30-day periodicity";
    // The seller and the responsible person are both 200, as SetUp made them the same person.
    // ModeloContrato 1 follows the configured mode, and TipoLancamentoID 3 is the "Boleto
    // Bancário" chosen in the form.
    EXPECT_EQ(texto("SELECT ClienteID || '|' || VendedorID || '|' || ResponsavelID || '|' || ModeloContrato || '|' || "
                    "TipoLancamentoID || '|' || DataFinalVigencia FROM Contrato"),
              "100|200|200|1|3|2024-03-30");
    // linhas() counts the heading row, so 1 means an empty grid.
    EXPECT_EQ(f.grdPagamento->linhas(), 1) << "no objects: no installments";

    // An object of 150,00 x 2.
    f.SSTab1->definirAbaAtual(frmContr::kObjetos);
    EXPECT_EQ(f.lblCampo[0]->text(), "Série");
    // isVisibleTo asks whether the box would show within the form, whatever the state of the
    // windows above it.
    EXPECT_FALSE(f.txtCampo[2]->isVisibleTo(&f));
    substituirTexto(f.txtCampo[0], QStringLiteral("SN-0001"));
    substituirTexto(f.txtCampo[1], QStringLiteral("Purifik 5"));
    substituirTexto(f.txtServico, QStringLiteral("101"));
    // The button looks up the typed service code and fills in its price, the 150 saved in SetUp.
    clicar(f.btnRaioServico);
    EXPECT_EQ(f.txtValorServico->text(), "150,00");
    // A negative quantity is refused with a text in the main window's footer, not a message box,
    // so nothing is scripted for it. The footer text is trimmed before it is compared.
    substituirTexto(f.txtQuantidadeServico, QStringLiteral("-2"));
    clicar(f.btnGravarObjeto);
    EXPECT_EQ(janela.textoRodape().trimmed(), "O campo \"Quantidade\" não pode ser negativo.");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ContratoObjeto"), 0);
    substituirTexto(f.txtQuantidadeServico, QStringLiteral("2"));
    confirmarGravacao();
    clicar(f.btnGravarObjeto);
    // 150 x 2 gives 300.0. Campo03 has no name in the object type and is stored as null, which
    // COALESCE makes visible; joined as it is, it would make the whole text null.
    EXPECT_EQ(texto("SELECT ValorTotal || '|' || Campo01 || '|' || Campo02 || '|' || COALESCE(Campo03, 'nulo') FROM "
                    "ContratoObjeto"),
              "300.0|SN-0001|Purifik 5|nulo");
    EXPECT_EQ(f.lblTotalParticipantes->text(), "300,00");
    // Saving the object creates the installments: the heading row and three rows.
    ASSERT_EQ(f.grdPagamento->linhas(), 4);
    // One month after 31/01/2024 has no 31st, so the date falls back to 29/02/2024, the last day
    // of February in a leap year.
    EXPECT_EQ(f.grdPagamento->textoMatriz(2, 2), "29/02/2024");
    // The object's 300,00 is a monthly value: each installment carries it whole, and it is not
    // split into three of 100,00.
    EXPECT_EQ(f.grdPagamento->textoMatriz(3, 3), "300,00");
    EXPECT_EQ(f.grdObjeto->textoMatriz(1, 2), "SN-0001");

    // Approved: one receivable per installment.
    f.SSTab1->definirAbaAtual(frmContr::kDadosGerais);
    ASSERT_TRUE(escolherTexto(f.cmbSituacao, QStringLiteral("Aprovado")));
    // Two messages are scripted in the order they appear: the question, answered yes, and then the
    // notice that the approval is done.
    roteiro().esperarMensagemContendo(QStringLiteral("Deseja realmente aprovar este contrato ?"), ui::Resposta::Sim);
    roteiro().esperarMensagem(QStringLiteral("Contrato aprovado")).comIcone(ui::Icone::Informacao);
    clicar(f.btnGravar);
    // Each of the three installments becomes a receivable in situation 5, while the contract
    // itself moves to situation 8.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE ContratoID = 1 AND SituacaoID = 5"), 3);
    EXPECT_EQ(texto("SELECT MIN(Descricao) FROM Lancamento"), "Cliente de São Paulo - Contrato: 1");
    EXPECT_EQ(numero("SELECT SituacaoID FROM Contrato"), 8);

    // The installment dialog: February's installment moved onto January's day is refused.
    roteiro().esperarModal(
        [&](QDialog& d) {
            // This body runs inside the double step of the click on the grid further down, while
            // the dialog is open. It must therefore be scripted before that click. The cast relies
            // on the window name given after the body.
            auto& p = static_cast<frmConPa&>(d);
            ui::teste::mostrar(&p);
            EXPECT_EQ(p.panParcela->text(), "2");
            EXPECT_EQ(p.txtDataVencimento->texto(), "29/02/2024");
            // 31/01/2024 is the due date of the first installment, and two installments of a
            // contract cannot share a day.
            p.txtDataVencimento->definirTexto(QStringLiteral("31/01/2024"));
            clicar(p.btnGravar);
            EXPECT_EQ(janela.textoRodape().trimmed(), "Data/Vencimento já existe neste contrato.");
            // The date is now a free one, so the next refusal can come only from the negative
            // value.
            p.txtDataVencimento->definirTexto(QStringLiteral("01/03/2024"));
            substituirTexto(p.txtValorParcela, QStringLiteral("-300,00"));
            clicar(p.btnGravar);
            EXPECT_EQ(janela.textoRodape().trimmed(), "O campo \"Valor Parcela\" não pode ser negativo.");
            substituirTexto(p.txtValorParcela, QStringLiteral("300,00"));
            // The leading zeros must survive the save, as the query below compares the cheque
            // number as text.
            substituirTexto(p.txtNumeroCheque, QStringLiteral("000123"));
            confirmarGravacao();
            clicar(p.btnGravar);
            // Leaving the dialog hands control back to the contract window, which then reloads its
            // grid.
            clicar(p.btnSair);
            return 0;
        },
        QStringLiteral("frmConPa"));
    // Row 0 holds the headings, so row 2 is the second installment, the one of February.
    clicarCelula(f.grdPagamento, 2, 1, true);
    // Only the edited installment has a cheque number, so the filter picks out its row without
    // naming it.
    EXPECT_EQ(texto("SELECT DataVencimento || '|' || NumeroCheque FROM PreviaContratoParcela WHERE NumeroCheque IS "
                    "NOT NULL"),
              "2024-03-01|000123");
    EXPECT_EQ(f.grdPagamento->textoMatriz(2, 2), "01/03/2024") << "the grid rebuilt after \"&Sair\"";

    // January's receivable settled: loaded again, the contract's header and clauses cannot be saved.
    executar("UPDATE Lancamento SET SituacaoID = 6 WHERE DataVencimento = '2024-01-31'");
    substituirTexto(f.txtNumero, QStringLiteral("1"));
    clicar(f.bntRaioNumero);
    EXPECT_EQ(f.txtNumero->text(), "1");
    EXPECT_FALSE(f.btnGravar->isEnabled());
    EXPECT_FALSE(f.btnExcluir->isEnabled());
    EXPECT_FALSE(f.btnGravarClausulas->isEnabled());
    // The lock covers writing only: the clauses can still be printed.
    EXPECT_TRUE(f.btnImprimirClausulas->isEnabled());
}

// A contract of activities: once saved, its activities are saved one after another (their
// names typed on the keyboard) and the contract is approved by its typed value.
TEST_F(TelasContratos, ContratoDeAtividadesGravaAtividadesEAprova)
{
    // GrupoTrabalho 0 selects contracts of activities. The row must be there before the window
    // opens.
    executar("INSERT INTO ConfiguracaoContrato (ConfiguracaoContratoID, GrupoTrabalho) VALUES (7, 0)");
    executar("INSERT INTO Projeto (ProjetoID, Descricao) VALUES (1, 'Escola de Goiânia')");
    // The sale prices, 120 and 90, are the values the saved activities are expected to take over.
    executar("INSERT INTO Atividade (AtividadeID, Descricao, ValorCompra, ValorVenda) VALUES "
             "(1, 'Curso de Informática', 80, 120), (2, 'Hidroginástica', 50, 90)");
    // The place belongs to the client of the contract, whose places the activities tab offers.
    executar("INSERT INTO Local (LocalID, PessoaID, Descricao) VALUES (1, ?, 'Sala 3 - Goiânia')",
             {qlonglong(kClienteContrato)});
    executar("INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (?, 3)",
             {qlonglong(kVendedorContrato)}); // a resource too
    auto& f = abrirContrato();
    ASSERT_TRUE(f.SSTab1->abaVisivel(frmContr::kAtividades));
    preencher(f);
    // Part of the name is typed first and the full entry is then picked from the list.
    ui::teste::digitarTeclado(f.cmbProjeto, QStringLiteral("Escola"));
    ASSERT_TRUE(escolherTexto(f.cmbProjeto, QStringLiteral("Escola de Goiânia")));
    // In this mode the contract's value is typed, where a contract of objects gets it from its
    // objects.
    substituirTexto(f.txtValorContrato, QStringLiteral("6.000,00"));
    EXPECT_FALSE(f.btnGravarAtividades->isEnabled()) << "no contract yet";
    confirmarGravacao();
    clicar(f.btnGravar);
    ASSERT_EQ(numero("SELECT COUNT(*) FROM Contrato"), 1);

    f.SSTab1->definirAbaAtual(frmContr::kAtividades);
    // The activities are entered in the opposite order of their ids. Two rounds are needed to show
    // that the tab is ready again after a save: the button enabled and the combo taking a new
    // name.
    for (const QString& nome : {QStringLiteral("Hidroginástica"), QStringLiteral("Curso de Informática")}) {
        // Adds the activity's name to any failure inside the loop, so the failing round can be
        // told.
        SCOPED_TRACE(nome.toStdString());
        ASSERT_TRUE(f.btnGravarAtividades->isEnabled());
        ui::teste::digitarTeclado(f.cmbAtividade, nome);
        EXPECT_EQ(f.cmbAtividade->currentText(), nome);
        ASSERT_TRUE(escolherTexto(f.cmbAtividade, nome));
        ASSERT_TRUE(escolherTexto(f.cmbLocal, QStringLiteral("Sala 3 - Goiânia")));
        ASSERT_TRUE(escolherTexto(f.cmbProfessor, QStringLiteral("Vendedor Antônio")));
        confirmarGravacao();
        clicar(f.btnGravarAtividades);
    }
    // The inner query orders the rows before GROUP_CONCAT joins them, as they were saved with
    // activity 2 first.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(AtividadeID || ':' || ValorVenda, ' ') FROM (SELECT * FROM ContratoAtividade "
                    "ORDER BY AtividadeID)"),
              "1:120.0 2:90.0");
    // The label counts the activities; it does not add up their prices.
    EXPECT_EQ(f.lblTotalAtividades->text(), "2");

    f.SSTab1->definirAbaAtual(frmContr::kDadosGerais);
    ASSERT_TRUE(escolherTexto(f.cmbSituacao, QStringLiteral("Aprovado")));
    roteiro().esperarMensagemContendo(QStringLiteral("Deseja realmente aprovar este contrato ?"), ui::Resposta::Sim);
    roteiro().esperarMensagem(QStringLiteral("Contrato aprovado")).comIcone(ui::Icone::Informacao);
    clicar(f.btnGravar);
    EXPECT_EQ(numero("SELECT SituacaoID FROM Contrato"), 8);
    // The receivables share the typed 6.000,00 over three installments. The activities' prices,
    // 120 + 90 = 210, play no part in the sum.
    EXPECT_EQ(texto("SELECT COUNT(*) || '|' || SUM(ValorOriginal) FROM Lancamento WHERE ContratoID = 1"), "3|6000.0");
}

// Saves a contract, clears the form and gets the contract back through the lookup window, which
// returns its number to the caller.
TEST_F(TelasContratos, PesquisaDeContratosDevolveONumero)
{
    configurarObjetos();
    auto& f = abrirContrato();
    preencher(f);
    // The date is set inside the lookup's default period, which starts on 15/02/2024, so the
    // contract is listed without changing the filter.
    f.txtDataTransacao->definirTexto(QStringLiteral("20/02/2024"));
    confirmarGravacao();
    clicar(f.btnGravar);
    // The form is emptied so that the number and the client checked at the end can have come only
    // from the lookup.
    clicar(f.btnLimpar);
    EXPECT_TRUE(f.txtNumero->text().isEmpty());
    roteiro().esperarModal(
        [&](QDialog& d) {
            auto& h = static_cast<frmCoCon&>(d);
            EXPECT_EQ(h.txtDataInicial->texto(), "15/02/2024"); // fifteen days before the working date
            // The heading row and the single contract.
            EXPECT_EQ(h.grdVenda->linhas(), 2);
            EXPECT_EQ(h.grdVenda->textoMatriz(1, 2), "Cliente de São Paulo");
            // The client chosen in the list puts its CPF/CNPJ in the search box, which finds it again.
            ui::teste::mostrar(&h);
            // Only the start of the name is written; the choice from the list completes it.
            h.cmbCliente->setEditText(QStringLiteral("Cliente de S"));
            EXPECT_TRUE(escolherTexto(h.cmbCliente, QStringLiteral("Cliente de São Paulo")));
            EXPECT_EQ(h.txtCliente->text(), texto("SELECT CpfCnpj FROM Pessoa WHERE PessoaID = 100"));
            clicar(h.btnRaioCliente);
            // The combo's tag holds the id of the person found, here client 100.
            EXPECT_EQ(h.cmbCliente->tag().toLong(), 100);
            EXPECT_EQ(h.grdVenda->linhas(), 2);
            // Picking the contract's row ends the lookup and gives its number to the contract
            // window.
            clicarCelula(h.grdVenda, 1, 2, true);
            return 0;
        },
        QStringLiteral("frmCoCon"));
    clicar(f.btnBinoculoNumero);
    EXPECT_EQ(f.txtNumero->text(), "1");
    EXPECT_EQ(f.cmbPessoa[0]->texto(), "Cliente de São Paulo");
    EXPECT_TRUE(f.btnExcluir->isEnabled());
}

// The viewer hands a document over to be opened and refuses other kinds of file as well as missing
// ones.
TEST_F(TelasContratos, VisualizadorAbreSomenteDocumentos)
{
    QStringList abertos;
    // Replaces the opener with one that only notes the path, so the test starts no outside program
    // and can see what would have been opened.
    frmConVi::definirAbridor([&](const QString& c) {
        abertos << c;
        return true;
    });
    const QString pasta = base().pasta();
    const QString doc = pasta + QStringLiteral("/Contrato São Paulo.doc");
    const QString script = pasta + QStringLiteral("/instalar.sh");
    // Both files are really created, so the script is refused for its kind and not for being
    // absent.
    for (const QString& arquivo : {doc, script}) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("conteudo");
    }
    auto& v = ui::formulario<frmConVi>();
    EXPECT_TRUE(v.navegar(doc));
    roteiro().esperarMensagemContendo(QStringLiteral("não é um documento"));
    EXPECT_FALSE(v.navegar(script));
    roteiro().esperarMensagemContendo(QStringLiteral("não é um documento"));
    EXPECT_FALSE(v.navegar(pasta + QStringLiteral("/inexistente.doc")));
    // A single entry shows that neither refused path reached the opener. The viewer passes on the
    // canonical path, so the expected one is resolved in the same way.
    EXPECT_EQ(abertos, QStringList{QFileInfo(doc).canonicalFilePath()});
    EXPECT_FALSE(v.btnImprimir->isEnabled());
    // The opener is static and holds a reference to the local list, so it is taken out before the
    // list goes out of scope.
    frmConVi::definirAbridor(nullptr);
}

// An object type's characteristics must be filled from the first box on, with no gap between them.
TEST_F(TelasContratos, TipoDeObjetoComCaracteristicasObrigatorias)
{
    executar("INSERT INTO ConfiguracaoContrato (ConfiguracaoContratoID, GrupoTrabalho, ObrigarCaracteristicas) VALUES "
             "(7, 1, 1)");
    auto& t = ui::formulario<frmTiObj>();
    ui::teste::mostrar(&t);
    t.cmbDescricao->definirTexto(QStringLiteral("Bebedouro industrial"));
    ui::teste::digitar(t.txtCampo[0], QStringLiteral("nUMERO serie")); // typed keys: plain letters
    // Typed keys are recased as they arrive: each word gets a capital first letter and small
    // letters after it.
    EXPECT_EQ(t.txtCampo[0]->text(), "Numero Serie");
    // The third box is filled while the second is empty, the gap the save must refuse.
    substituirTexto(t.txtCampo[2], QStringLiteral("Voltagem"));
    clicar(t.btnGravar);
    EXPECT_EQ(janela.textoRodape().trimmed(), "Os campos da características estão fora de sequência.");
    // The one row is the "Purificador" of SetUp; the refused type was not added.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TipoObjeto"), 1);
    t.txtCampo[2]->clear();
    substituirTexto(t.txtCampo[1], QStringLiteral("Voltagem"));
    confirmarGravacao();
    clicar(t.btnGravar);
    EXPECT_EQ(texto("SELECT Campo01 || '|' || Campo02 || '|' || COALESCE(Campo03, 'nulo') FROM TipoObjeto WHERE "
                    "Descricao = 'Bebedouro industrial'"),
              "Numero Serie|Voltagem|nulo");
    EXPECT_FALSE(t.btnExcluir->isEnabled());
}

} // namespace

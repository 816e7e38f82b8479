// The billing windows as a user drives them: the contracts' monthly run (list, question, run,
// summary) and the fixed monthly services' run over the ticked clients.
#include "contracts/aprovacao_contrato.h"
#include "contracts/configuracao_contrato.h"
#include "contracts/objetos_contrato.h"
#include "contracts/servicos.h"
#include "contracts/telas/frmContr.h"
#include "contracts/telas/frmProcServ.h"
#include "contracts/telas/frmSMensal.h"
#include "contracts/telas/frmSerMe.h"
#include "platform/ui/abas.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grade.h"
#include "platform/ui/janelas.h"
#include "platform/ui/listamarcavel.h"
#include "platform/ui/teste/tela.h"
#include "schema/fixture/janela_teste.h"
#include "transactions/tests/venda_teste.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QLabel>
#include <QRegularExpression>

using ui::teste::clicar;

namespace {

// The screens are named once, by servicos_telas_test.cpp.

class TelasFaturamento : public schema::teste::TesteJanela {
protected:
    // The base SetUp runs first because conexao(), handed to DadosVenda next, belongs to it. The
    // catalogue rows then go in from parent to child, so the service can point at ids that already
    // exist. A failed ASSERT here stops the set-up, and GoogleTest then skips the test body.
    void SetUp() override
    {
        TesteJanela::SetUp();
        dados = std::make_unique<transacoes::teste::DadosVenda>(conexao());
        dados->preparar();
        executar("INSERT INTO UnidadeMedida (UnidadeMedidaID, Descricao, Simbologia, UnidadeOperacionalID) VALUES "
                 "(1, 'Unidade', 'UN', 7)");
        executar("INSERT INTO GrupoServico (GrupoServicoID, Descricao, UnidadeOperacionalID) VALUES (2, 'Locação', 7)");
        executar("INSERT INTO SubGrupoServico (SubGrupoServicoID, GrupoServicoID, Descricao, UnidadeOperacionalID) "
                 "VALUES (5, 2, 'Equipamentos', 7)");
        // The service is saved through gravarServico() rather than by SQL, so its id comes back in
        // s.id. Its sub-group 5 and unit 1 are the rows inserted above, and its nature id is read
        // from dados, which is why preparar() has to come earlier.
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
        ASSERT_TRUE(contratos::gravarServico(s, 7, 1).ok);
        servico = s.id;
        // Object type 1 is the one contratoAprovado() puts on its contract object.
        executar("INSERT INTO TipoObjeto (TipoObjetoID, Descricao, Campo01, Campo02, UnidadeOperacionalID) VALUES "
                 "(1, 'Purificador', 'Série', 'Modelo', 7)");
        // The set-up leaves GrupoTrabalho at 1. The tests that drive the activities tab change it
        // to 0 before they open frmContr.
        executar("INSERT INTO ConfiguracaoContrato (ConfiguracaoContratoID, GrupoTrabalho) VALUES (7, 1)");
    }

    // An approved contract of the São Paulo client: 150,00 x 2 a month from 10/04/2024.
    void contratoAprovado()
    {
        // The steps depend on each other: msInserir() gives the contract the id that the object
        // and the approval need, and the object must be stored before msAprovarContrato() is
        // called. The function returns void because ASSERT_TRUE needs that; a failed one leaves
        // this helper but not the test that called it.
        contratos::Contrato c;
        c.clienteId = transacoes::teste::kCliente;
        c.vendedorId = transacoes::teste::kVendedor;
        c.periodicidadeId = 1;
        c.tipoLancamentoId = 3;
        c.centroCustoId = 1;
        c.parcelas = 3;
        c.primeiraParcela = QDate(2024, 4, 10);
        c.dataContrato = QDate(2024, 1, 15);
        c.inicioVigencia = QDate(2024, 3, 1);
        // The end of validity is worked out from inicioVigencia, so the start has to be set before
        // this line.
        c.finalVigencia = contratos::mfPegarDataFinalVigencia(c.inicioVigencia, 1);
        ASSERT_TRUE(contratos::msInserir(c, contratos::kGrupoObjetos, 1).ok);
        contratos::ObjetoContrato o;
        o.tipoObjetoId = 1;
        o.servicoId = servico;
        o.valorUnitario = 150;
        o.quantidade = 2;
        // The totals depend on the unit value and the quantity, so they are calculated after both
        // are set and before the object is saved.
        contratos::calcularTotaisObjeto(o);
        ASSERT_TRUE(contratos::gravarObjeto(c, o, 1).ok);
        // The approval takes its own copy of the contract's terms. They repeat what was inserted
        // above, and figura is 300, the same amount as 2 x 150.
        contratos::DadosAprovacao d;
        d.tipoLancamentoId = 3;
        d.centroCustoId = 1;
        d.clienteId = c.clienteId;
        d.nomeCliente = QStringLiteral("Cliente de São Paulo");
        d.dataContrato = c.dataContrato;
        d.figura = 300;
        ASSERT_TRUE(contratos::msAprovarContrato(c.id, d, 1).ok);
    }

    std::unique_ptr<transacoes::teste::DadosVenda> dados;
    // Id of the service saved by SetUp(), zero until then. GoogleTest builds a new fixture object
    // for each test, so the id is never carried from one test to the next.
    long servico = 0;
};

TEST_F(TelasFaturamento, ContratosListadosPerguntadosEFaturados)
{
    contratoAprovado();
    auto& f = ui::formulario<frmSerMe>();
    ui::teste::mostrar(&f);
    f.ativar();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Processamento de Serviços Mensais"));
    // The emission date starts as the working date that DadosVenda prepares, 01/03/2024.
    EXPECT_EQ(f.txtDataEmissao->text(), QStringLiteral("01/03/2024"));
    // Nothing is listed yet, so there is nothing to process. The button is enabled by a listing
    // that finds a contract and goes off again after the run.
    EXPECT_FALSE(f.btnProcessar->isEnabled());
    EXPECT_FALSE(f.cliente.cmbCliente->isEnabled());

    // The period may not start before the emission date.
    f.txtDataEmissao->definirTexto(QStringLiteral("02/04/2024"));
    f.txtDataInicial->definirTexto(QStringLiteral("01/04/2024"));
    f.txtDataFinal->definirTexto(QStringLiteral("30/04/2024"));
    clicar(f.btnGerar);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("O campo Data Emissão deve ser selecionado."));
    // linhas() counts the heading row, so 1 means an empty list and 2 means one contract.
    EXPECT_EQ(f.grdContrato->linhas(), 1);

    // An emission date equal to the first day of the period is accepted; one day later, 02/04
    // against 01/04, was refused above.
    f.txtDataEmissao->definirTexto(QStringLiteral("01/04/2024"));
    clicar(f.btnGerar);
    ASSERT_EQ(f.grdContrato->linhas(), 2);
    EXPECT_EQ(f.grdContrato->textoMatriz(0, 3), QStringLiteral("Dt Vencto"));
    EXPECT_EQ(f.grdContrato->textoMatriz(1, 1), QStringLiteral("1"));
    EXPECT_EQ(f.grdContrato->textoMatriz(1, 3), QStringLiteral("10/04/2024"));
    // One month of the contract: 150,00 x 2 = 300,00, due on the date given as its first
    // instalment.
    EXPECT_EQ(f.grdContrato->textoMatriz(1, 4), QStringLiteral("300,00"));
    EXPECT_EQ(f.grdContrato->textoMatriz(1, 5), QStringLiteral("Cliente de São Paulo"));
    ASSERT_TRUE(f.btnProcessar->isEnabled());

    f.chkIncluirNumeroContrato->setChecked(true);
    // The answer is queued before the click, because the question comes up while the click is
    // still being handled.
    roteiro().esperarMensagemContendo(QStringLiteral("Confirma a geração da prestação de serviços ?"),
                                      ui::Resposta::Sim);
    clicar(f.btnProcessar);
    // The transaction carries the emission date typed in the window, 01/04/2024, and not the
    // working date of 01/03/2024.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Transacao WHERE Data = '2024-04-01'"), 1);
    // The contract has three instalments, but just the one due on 10/04 falls within the period of
    // 01/04 to 30/04, so one entry is linked to the transaction.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID IS NOT NULL"), 1);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("1 parcela(s) faturada(s)."));
    EXPECT_FALSE(f.btnProcessar->isEnabled());

    // Listed again: nothing left to bill.
    clicar(f.btnGerar);
    EXPECT_EQ(f.grdContrato->linhas(), 1);
    EXPECT_FALSE(f.btnProcessar->isEnabled());
}

} // namespace

namespace {

// The first window stores a client's fixed service, and the second bills it for the month of the
// transaction date. The second half relies on the rows saved by the first, so the steps that store
// them are checked with ASSERT.
TEST_F(TelasFaturamento, ServicoFixoGravadoNaJanelaEFaturadoNaOutra)
{
    // A series of model 55 is added just when the schema has none, so an existing one is not
    // doubled. The processing window is expected to come up with that model selected.
    if (numero("SELECT COUNT(*) FROM SerieNF WHERE ModeloNFID = 55") == 0)
        executar("INSERT INTO SerieNF (SerieNFID, ModeloNFID, Serie, Descricao) VALUES (900, 55, '1', 'Série 1')");
    auto& f = ui::formulario<frmSMensal>();
    ui::teste::mostrar(&f);
    f.ativar();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Serviços Fixo Mensais"));
    // The service frame stays locked until the client's header is saved, since the items hang on
    // that record. It is checked again, unlocked, after the save.
    EXPECT_FALSE(f.fraServio->isEnabled());
    ASSERT_TRUE(ui::teste::escolherTexto(f.cliente.cmbCliente, QStringLiteral("Cliente de São Paulo")));
    EXPECT_EQ(f.txtCodigoCliente->text(), QStringLiteral("C100"));
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbTipoPagamento, QStringLiteral("Boleto Bancário")));
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbCondicoes, QStringLiteral("- Diversos")));
    // With the "- Diversos" condition the due day can be typed, and the following month is already
    // marked. That option is what the saved row holds as TipoVencimento = 1.
    EXPECT_TRUE(f.txtDiaVencimento->isEnabled());
    EXPECT_TRUE(f.optMesSeguinte->isChecked());
    // Day 31 is outside the accepted range of 01 to 30. No confirmation is queued for this click,
    // because the save must stop before it asks anything.
    ui::teste::substituirTexto(f.txtDiaVencimento, QStringLiteral("31"));
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbNatureza, QStringLiteral("5933 - Prestação de serviço")));
    clicar(f.btnGravar);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("O campo Dia Vencto deve entre 01 e 30."));
    ui::teste::substituirTexto(f.txtDiaVencimento, QStringLiteral("10"));
    confirmarGravacao();
    clicar(f.btnGravar);
    ASSERT_EQ(numero("SELECT COUNT(*) FROM ServicoMensal WHERE DiaVencimento = 10 AND TipoVencimento = 1"), 1);
    ASSERT_TRUE(f.fraServio->isEnabled());

    // Choosing the service copies its price, ISS rate and unit symbol from the catalogue: 150, 2
    // and UN, as stored by SetUp().
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbServico, QStringLiteral("Locação de purificador")));
    EXPECT_EQ(f.txtValorServico->text(), QStringLiteral("150,00"));
    EXPECT_EQ(f.panPercentualISS->text(), QStringLiteral("2,00"));
    EXPECT_EQ(f.panUnidadeMedidaServico->text(), QStringLiteral("UN"));
    ui::teste::substituirTexto(f.txtQuantidade, QStringLiteral("2"));
    // The complement is ticked before the item is saved; after the billing run the test looks for
    // the month text in ComplementoServico.
    f.chkComplemento->setChecked(true);
    confirmarGravacao();
    clicar(f.btnGravarServico);
    ASSERT_EQ(f.grdServico->linhas(), 2);
    EXPECT_EQ(f.grdServico->textoMatriz(1, 4), QStringLiteral("2"));
    // The item total is the quantity times the catalogue price: 2 x 150,00 = 300,00.
    EXPECT_EQ(f.grdServico->textoMatriz(1, 5), QStringLiteral("300,00"));

    // The processing window is opened once the item is stored, because its list is expected to
    // show the client without any search being clicked.
    auto& p = ui::formulario<frmProcServ>();
    ui::teste::mostrar(&p);
    p.ativar();
    // The tag of the combo holds the id of the chosen row, here the model 55 itself.
    EXPECT_EQ(p.cmbModeloNF->tag().toLong(), 55);
    EXPECT_TRUE(p.optPermanecer->isChecked());
    // This list has no heading row, unlike the grids: one client gives a count of 1, and its index
    // is 0.
    ASSERT_EQ(p.lstItens->quantidade(), 1);
    EXPECT_EQ(p.lstItens->texto(0, 1), QStringLiteral("CLIENTE DE SÃO PAULO"));
    EXPECT_EQ(p.lstItens->texto(0, 4), QStringLiteral("11.222.333/0001-81"));
    ui::teste::clicarMarca(p.lstItens, 0);
    ASSERT_TRUE(ui::teste::escolherTexto(p.vendedor.cmbCliente, QStringLiteral("Vendedor Antônio")));
    p.txtDataTransacao->definirTexto(QStringLiteral("15/01/2024"));
    // With optAntecipar a due date that falls on a weekend moves back to the working day before
    // it. Day 10 of the month after 15/01/2024 is Saturday 10/02/2024, so the entry is due on
    // Friday 09/02.
    clicar(p.optAntecipar);
    roteiro().esperarMensagemContendo(QStringLiteral("Confirma a geração?"), ui::Resposta::Sim);
    clicar(p.btnProcessar);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("Processamento realizado com êxito."));
    // The expected text is trimmed too, so the comparison is with "- Mês: 01/2024" without its
    // leading space. The month comes from the transaction date and not from the working date.
    EXPECT_EQ(texto("SELECT ComplementoServico FROM TransacaoServico"), QStringLiteral(" - Mês: 01/2024").trimmed());
    EXPECT_EQ(texto("SELECT DataVencimento || '|' || ValorOriginal FROM Lancamento"), "2024-02-09|300.0");

    // The same month again: named in the summary, nothing billed.
    roteiro().esperarMensagemContendo(QStringLiteral("Confirma a geração?"), ui::Resposta::Sim);
    // The client, seller and date chosen for the first run are still in the window, so the second
    // click gets as far as the question without any of them being entered again. The month already
    // billed is then named in a message of its own.
    roteiro().esperarMensagemContendo(QStringLiteral("Serviço mensal já faturado em 01/2024."));
    clicar(p.btnProcessar);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Transacao"), 1);

    // A quantity of five digits keeps both its decimals in the grid.
    executar("UPDATE ServicoMensalItens SET Quantidade = 12345.67");
    f.msMontarGridServico();
    EXPECT_EQ(f.grdServico->textoMatriz(1, 4), QStringLiteral("12345,67"));
    EXPECT_EQ(f.grdServico->textoMatriz(1, 5), QStringLiteral("1.851.850,50"));
}

} // namespace

namespace {

// The activities tab of a work-group-0 contract: Monday, Wednesday and Friday from 08:30 to
// 10:00 stored as 246 and "0830", listed with its participants, loaded back into the boxes.
TEST_F(TelasFaturamento, AtividadeDoContratoGravadaListadaECarregada)
{
    // The work group is changed before frmContr is opened. ObrigarDiaSemana = 1 is what makes the
    // first save below fail while no weekday is ticked.
    executar("UPDATE ConfiguracaoContrato SET GrupoTrabalho = 0, ObrigarDiaSemana = 1");
    executar("INSERT INTO Atividade (AtividadeID, Descricao, ValorCompra, ValorVenda) VALUES (1, 'Curso de "
             "Informática', 80, 120)");
    executar("INSERT INTO Local (LocalID, PessoaID, Descricao) VALUES (1, 100, 'Sala 3 - Goiânia')");
    // Person 200 is the seller. The class 3 row is what lets "Vendedor Antônio" be chosen as the
    // teacher further down.
    executar("INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (200, 3)"); // an employee too
    contratos::Contrato c;
    c.clienteId = transacoes::teste::kCliente;
    c.vendedorId = transacoes::teste::kVendedor;
    c.periodicidadeId = 1;
    c.tipoLancamentoId = 3;
    c.centroCustoId = 1;
    c.parcelas = 3;
    c.primeiraParcela = QDate(2024, 4, 10);
    c.dataContrato = QDate(2024, 1, 15);
    c.inicioVigencia = QDate(2024, 3, 1);
    // Unlike contratoAprovado(), this contract gets its value directly, has no object and is left
    // unapproved, so its activities can still be edited.
    c.valor = 900;
    ASSERT_TRUE(contratos::msInserir(c, contratos::kGrupoAtividades, 1).ok);
    auto& f = ui::formulario<frmContr>();
    ui::teste::mostrar(&f);
    f.ativar();
    ui::teste::substituirTexto(f.txtNumero, QString::number(c.id));
    clicar(f.bntRaioNumero);
    // The activity buttons depend on a loaded contract. The rest of the test needs them, hence the
    // ASSERT.
    ASSERT_TRUE(f.btnGravarAtividades->isEnabled());
    f.SSTab1->definirAbaAtual(frmContr::kAtividades);
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbAtividade, QStringLiteral("Curso de Informática")));
    // The activity brings its sale price, 120, and not its purchase price of 80.
    EXPECT_EQ(f.txtValorVenda->text(), QStringLiteral("120,00"));
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbLocal, QStringLiteral("Sala 3 - Goiânia")));
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbProfessor, QStringLiteral("Vendedor Antônio")));
    f.txtHoraInicial->definirTexto(QStringLiteral("08:30"));
    f.txtHoraFinal->definirTexto(QStringLiteral("10:00"));
    // The other fields are filled in by now, so the missing weekday is the one thing left to
    // refuse. As no question is expected, none is queued.
    clicar(f.btnGravarAtividades);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("Dias da semana deve ser selecionado."));
    // The index of a day box is also the digit that is stored: boxes 2, 4 and 6 become "246".
    // Monday is 2, so the count starts with Sunday as 1.
    for (size_t dia : {2u, 4u, 6u}) f.chkDia[dia]->setChecked(true);
    confirmarGravacao();
    clicar(f.btnGravarAtividades);
    EXPECT_EQ(texto("SELECT DiaAula || '|' || HoraAulaInicial || '|' || HoraAulaFinal || '|' || ValorVenda FROM "
                    "ContratoAtividade"),
              "246|0830|1000|120.0");
    ASSERT_EQ(f.grdAtividade->linhas(), 2);
    EXPECT_EQ(f.grdAtividade->textoMatriz(1, 1), QStringLiteral("Curso de Informática"));
    // The times are stored as four digits without a colon, and the grid puts the colon back and
    // joins the two into one range.
    EXPECT_EQ(f.grdAtividade->textoMatriz(1, 2), QStringLiteral("08:30 às 10:00"));
    EXPECT_EQ(f.grdAtividade->textoMatriz(1, 4), QStringLiteral("0"));
    EXPECT_FALSE(f.chkDia[2]->isChecked()) << "the editor is cleared after the save";

    // Clicking the row loads the activity into the editor that the save has just emptied, so the
    // ticks checked next can only come from the stored "246".
    ui::teste::clicarCelula(f.grdAtividade, 1, 1);
    // The expression is true for 2, 4 and 6 and false for 1, 3, 5 and 7, so the loop also catches
    // a day ticked by mistake. The streamed number tells which day failed.
    for (size_t dia = 1; dia < 8; ++dia) EXPECT_EQ(f.chkDia[dia]->isChecked(), dia % 2 == 0 && dia < 7) << dia;
    EXPECT_EQ(f.txtHoraInicial->text(), QStringLiteral("08:30"));
    EXPECT_TRUE(f.btnExcluirAtividades->isEnabled());
}

} // namespace

namespace {

// The standard-text picker and the party register, as the fixed monthly services window opens them.
class TextoPadraoMensal : public ui::Formulario {
public:
    // The object name is the same as the name the window is registered under, and it is the name
    // the scripted modal below waits for.
    TextoPadraoMensal() { setObjectName(QStringLiteral("frmCoHis")); }
};
class CadastroPessoaMensal : public ui::Formulario {
public:
    CadastroPessoaMensal() { setObjectName(QStringLiteral("frmcli")); }
    // Holds the mode the register was opened with. It is static so that the test can read it
    // without having the window at hand.
    static inline QString modo;

protected:
    // The parameter is a global that other windows write to as well, so it is copied at the moment
    // the window loads.
    void aoCarregar() override { modo = gsParametro1; }
};

TEST_F(TelasFaturamento, ServicoFixoComTextoPadraoPeloF2ECadastroDoCliente)
{
    // frmSMensal opens both windows by name, so the names must be registered before F2 or the
    // search button is used. They are removed at the end, so that later tests do not find these
    // two. The checks in between are EXPECTs, which do not end the test early, so the removal is
    // still reached.
    ui::registrarJanela(QStringLiteral("frmCoHis"),
                        []() -> ui::Formulario& { return ui::formulario<TextoPadraoMensal>(); });
    ui::registrarJanela(QStringLiteral("frmcli"),
                        []() -> ui::Formulario& { return ui::formulario<CadastroPessoaMensal>(); });
    auto& f = ui::formulario<frmSMensal>();
    ui::teste::mostrar(&f);
    f.ativar();

    // The first text fills the empty box; the next one comes on a line of its own; leaving the
    // picker through "&Sair" (an empty answer) adds nothing.
    const auto escolher = [](const char* texto) {
        // The text is captured by value because the function runs later, when the picker opens. It
        // answers as the picker does, by leaving the chosen text in gsParametro1; 0 is the result
        // of the dialog.
        return [t = QString::fromUtf8(texto)](QDialog&) {
            gsParametro1 = t;
            return 0;
        };
    };
    roteiro().esperarModal(escolher("Reajuste anual pelo IGP-M em março"), QStringLiteral("frmCoHis"));
    // F2 is pressed here in the client code box and later in the text box itself; both times the
    // chosen text goes to txtOutros.
    ui::teste::teclar(f.txtCodigoCliente, Qt::Key_F2);
    EXPECT_EQ(f.txtOutros->toPlainText(), QStringLiteral("Reajuste anual pelo IGP-M em março"));
    roteiro().esperarModal(escolher("Atendimento em Goiânia às terças"), QStringLiteral("frmCoHis"));
    ui::teste::teclar(f.txtOutros, Qt::Key_F2);
    // The pattern tries "\r\n" first, so a Windows line break counts as one break and does not
    // leave an empty line between the two texts.
    const QStringList linhas = f.txtOutros->toPlainText().split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    EXPECT_EQ(linhas, QStringList({QStringLiteral("Reajuste anual pelo IGP-M em março"),
                                   QStringLiteral("Atendimento em Goiânia às terças")}));
    roteiro().esperarModal(escolher(""), QStringLiteral("frmCoHis"));
    ui::teste::teclar(f.txtCodigoCliente, Qt::Key_F2);
    EXPECT_EQ(f.txtOutros->toPlainText().split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))).size(), 2);

    // The parameter is emptied first, so the "CAD" seen by the register must have been put there
    // by the button.
    gsParametro1.clear();
    clicar(f.btnBuscarCliente);
    EXPECT_EQ(CadastroPessoaMensal::modo, QStringLiteral("CAD"));
    EXPECT_TRUE(ui::formularioPorNome(QStringLiteral("frmcli")));
    EXPECT_TRUE(f.btnBuscarCondicoes->isVisible());
    ui::removerRegistroJanela(QStringLiteral("frmCoHis"));
    ui::removerRegistroJanela(QStringLiteral("frmcli"));
}

// Stand-ins for the registers the "..." buttons open.
template <int N>
class CadastroDoBotao : public ui::Formulario {
public:
    // N is an index into this list and must be 0, 1 or 2. Each N makes a class of its own, so
    // ui::formulario keeps a separate window for each name.
    static constexpr const char* kNomes[] = {"frmAtiEx", "frmLocal", "frmFunci"};
    CadastroDoBotao() { setObjectName(QLatin1String(kNomes[N])); }
};

class CadastrosDosBotoes : public TelasFaturamento {
protected:
    void SetUp() override
    {
        // The names are added after the base set-up and removed before the base tear-down, so they
        // are known just while a test of this fixture runs. The index given to each class must
        // match the position of its name in kNomes.
        TelasFaturamento::SetUp();
        ui::registrarJanela(QStringLiteral("frmAtiEx"),
                            []() -> ui::Formulario& { return ui::formulario<CadastroDoBotao<0>>(); });
        ui::registrarJanela(QStringLiteral("frmLocal"),
                            []() -> ui::Formulario& { return ui::formulario<CadastroDoBotao<1>>(); });
        ui::registrarJanela(QStringLiteral("frmFunci"),
                            []() -> ui::Formulario& { return ui::formulario<CadastroDoBotao<2>>(); });
    }
    void TearDown() override
    {
        // kNomes is the same in each of the classes, so the list of class 0 is enough to remove
        // all three names.
        for (const char* nome : CadastroDoBotao<0>::kNomes) ui::removerRegistroJanela(QLatin1String(nome));
        TelasFaturamento::TearDown();
    }
};

// The activity tab's three "..." open the registers of activities, places and employees.
TEST_F(CadastrosDosBotoes, AbaDeAtividadesAbreOsCadastros)
{
    executar("UPDATE ConfiguracaoContrato SET GrupoTrabalho = 0");
    auto& f = ui::formulario<frmContr>();
    ui::teste::mostrar(&f);
    f.ativar();
    f.SSTab1->definirAbaAtual(frmContr::kAtividades);
    // Each button is paired with the window it must open. No contract is loaded, so the three
    // buttons have to work without one.
    const std::pair<QPushButton*, const char*> botoes[] = {{f.btnBuscarUnidade_0, "frmAtiEx"},
                                                           {f.btnBuscarLocal, "frmLocal"},
                                                           {f.btnBuscarProfessor, "frmFunci"}};
    for (const auto& [botao, nome] : botoes) {
        // The window must not exist before the click; otherwise finding it afterwards would prove
        // nothing about the button.
        EXPECT_FALSE(ui::formularioPorNome(QLatin1String(nome))) << nome;
        clicar(botao);
        EXPECT_TRUE(ui::formularioPorNome(QLatin1String(nome))) << nome;
    }
}

// A beginner without a seller is offered the seller register, and "Sim" opens it.
TEST_F(CadastrosDosBotoes, VendedorNaoEscolhidoOfereceOCadastro)
{
    auto& p = ui::formulario<frmProcServ>();
    ui::teste::mostrar(&p);
    p.ativar();
    // The experience level is a global. Level 1 brings the offer to open the register after the
    // plain message; it goes back to 2 right after the click, before the checks, so that later
    // tests do not run as a beginner.
    giNivelExperiencia = 1;
    // The two messages are expected in this order: first the refusal, then the question answered
    // with "Sim". The missing seller stops the run, so no transaction is written.
    roteiro().esperarMensagem(QStringLiteral("O campo \"Vendedor\" precisa ser escolhido na lista."));
    roteiro().esperarMensagem(QStringLiteral("Deseja acessar a Tela de Vendedor agora?"), ui::Resposta::Sim);
    clicar(p.btnProcessar);
    giNivelExperiencia = 2;
    EXPECT_TRUE(ui::formularioPorNome(QStringLiteral("frmFunci")));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Transacao"), 0);
}

} // namespace

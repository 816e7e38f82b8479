// The transaction window as a user drives it: the six menus, a sale with two lines, a
// line back into the fields, a stored transaction back into the window, and the screens
// the header save opens.
#include "transactions/telas/frmEndVe.h"
#include "transactions/telas/frmVenda.h"
#include "transactions/telas/frmVendaProdComplementar.h"
#include "transactions/telas/tests/apoio_telas.h"
#include "transactions/telas/tests/janela_venda.h"
#include "transactions/tests/venda_teste.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/telas/alteracoes.h"
#include "platform/ui/abas.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grade.h"
#include "platform/ui/tag.h"
#include "shell/menus.h"
#include "transactions/exclusao_venda.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <utility>

using ui::teste::clicar;
using ui::teste::escolherTexto;
using ui::teste::substituirTexto;

namespace transacoes::teste {
namespace {

// The comma expression hands the registration function over during static initialisation, before a
// test body runs, and the bool exists just to give that call a place to happen. The tests below
// can then find the transaction windows already registered.
const bool telasConhecidasVenda = (ui::registrarSomenteTelas(gfRegistrarJanelasTransacoes), true);

// Walks a table of the six menus, opening and closing the window once per row. The rows say what
// each mode must show, so a new mode or a changed default is one row to edit, not a new test.
TEST_F(JanelaVenda, CadaMenuAbreNoSeuModo)
{
    // Operating unit 7 gets invoice model 55 as its model for note type 1. Five of the six rows
    // below expect that 55 in the model list's tag, while the service screen expects 103 whatever
    // this row says.
    sql("INSERT INTO ModeloNotaUnidadeOperacional (ModeloNotaUnidadeOperacionalID, UnidadeOperacionalID, TipoNotaID, "
        "ModeloNFID, NumeroMaximoItens, NotaFiscalEletronica) VALUES (1, 7, 1, 55, 100, 1)");
    struct Caso {
        const char* menu;
        const char* legenda;
        const char* cliente;
        bool itens;
        bool servicos;
        // Stands for two expectations at once, the box being ticked and the box being editable,
        // and also decides whether the seller's caption reads "Comprador" or "Vendedor".
        bool notaTerceiro;
        bool condicao;
        // Expected tag of the model list. It also drives the series check, since 103 is the one
        // value for which the series field must be open.
        long modelo;
    };
    // The two entry rows differ from the exits in three ways: the party is a "Fornecedor", the
    // third-party note is on, and the payment condition is locked.
    const Caso casos[] = {{"mnuMovSaida", "Vendas", "Cliente", true, false, false, true, 55},
                          {"mnuPrestacaoServico", "Prestação de Serviços", "Cliente", false, true, false, true, 103},
                          {"mnuVendaPrestacao", "Vendas e Prestações de Serviços (Conjugada)", "Cliente", true, true,
                           false, true, 55},
                          {"mnuOutrasSaidas", "Outras Saídas (Devoluções, Remessas ou Brindes)", "Cliente", true, false,
                           false, true, 55},
                          {"mnuEntradaMercadoria", "Entradas de Itens", "Fornecedor", true, false, true, false, 55},
                          {"mnuOutrasEntradas", "Outras Entradas (Devoluções, Remessas ou Brindes)", "Fornecedor", true,
                           false, true, false, 55}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.menu);
        frmVenda& f = abrirMenu(c.menu);
        EXPECT_EQ(f.windowTitle(), QString::fromUtf8(c.legenda));
        EXPECT_EQ(f.lblCliente->text(), QLatin1String(c.cliente));
        EXPECT_EQ(f.lblVendedor->text(), c.notaTerceiro ? QStringLiteral("Comprador") : QStringLiteral("Vendedor"));
        EXPECT_EQ(f.SSTab1->abaVisivel(1), c.itens);
        EXPECT_EQ(f.SSTab1->abaVisivel(2), c.servicos);
        // The three line tabs stay closed on a fresh window because there is no transaction yet
        // for their rows to belong to. Saving the header is what opens them, as
        // VendaComDuasLinhasERecarga checks for tab 1.
        for (int aba = 1; aba <= 3; ++aba) EXPECT_FALSE(f.SSTab1->abaHabilitada(aba));
        EXPECT_EQ(f.chkNotaTerceiro->isChecked(), c.notaTerceiro);
        EXPECT_EQ(f.chkNotaTerceiro->isEnabled(), c.notaTerceiro);
        EXPECT_EQ(f.cmbCondicoes->isEnabled(), c.condicao);
        EXPECT_EQ(f.cmbModeloNF->tag(), QString::number(c.modelo));
        // Only the service screen writes the series of its own invoices.
        EXPECT_EQ(f.cmbSerie->isEnabled(), c.modelo == 103);
        EXPECT_EQ(f.txtDataTransacao->texto(), QStringLiteral("01/03/2024"));
        // While one mode is open all six menus are off, including the one just used, so a second
        // mode cannot be started over it. This is why each pass has to close its window before the
        // next one opens.
        for (const char* menu : {"mnuMovSaida", "mnuOutrasSaidas", "mnuPrestacaoServico", "mnuVendaPrestacao",
                                 "mnuEntradaMercadoria", "mnuOutrasEntradas"})
            EXPECT_FALSE(janela.menuHabilitado(QLatin1String(menu))) << menu;
        for (int botao : {5, 6, 7, 19}) EXPECT_FALSE(janela.botaoHabilitado(botao)) << botao;
        clicar(f.btnSair);
        // Pending events are run before the menus are looked at again, so that work left queued by
        // the close has been done.
        ui::teste::processarEventos();
        EXPECT_TRUE(janela.menuHabilitado(QStringLiteral("mnuMovSaida")));
        EXPECT_TRUE(janela.botaoHabilitado(19));
    }
}

// Opens the window with one screen's number left in glTelaID and the parameters of another mode,
// then checks whose rights it took. The two screens are given opposite write rights, so a mix-up
// shows in the form's tag.
TEST_F(JanelaVenda, AcessoPelaTelaDoModoNaoPelaUltimaDoMenu)
{
    sql("INSERT INTO GrupoUsuario (GrupoUsuarioID, Descricao) VALUES (5, 'Balcão')");
    // Group 5 may not write on screen 146 (0) but may on screen 18 (1). A window that trusted
    // glTelaID would therefore carry "1" in its tag instead of the expected "0".
    sql("INSERT INTO Tela_GrupoUsuario (TelaID, GrupoUsuarioID, GravacaoExclusao, PermitePesquisa) VALUES "
        "(146, 5, 0, 1), (18, 5, 1, 1)");
    glGrupoUsuarioID = 5;
    // The production window opens an other exit and sets no screen: the sale's stays behind.
    glTelaID = 18;
    // The mode and its parameters travel in globals, so they must be set before the form is
    // created and shown. The 31 in glParametro3 is the value that has to come out in
    // txtConversaoProducao.
    glTipoOperacao = 1;
    glParametro1 = 2;
    gsParametro1 = QStringLiteral("OV");
    glParametro3 = 31;
    auto& f = ui::formulario<frmVenda>();
    f.setWindowTitle(QStringLiteral("Outras Saídas"));
    ui::teste::mostrar(&f);
    EXPECT_EQ(f.telaAcesso(), 146);
    EXPECT_EQ(f.tag(), QStringLiteral("0")); // the other exits' rights, not the sale's
    EXPECT_EQ(f.txtConversaoProducao->text(), QStringLiteral("31"));
}

// Follows one sale through its whole life in the window: header saved, two lines added, a line
// recalled from the grid, the window cleared and the sale reloaded by number, then closed by an
// invoice. Each stage relies on the id obtained from the first save.
TEST_F(JanelaVenda, VendaComDuasLinhasERecarga)
{
    frmVenda& f = abrirMenu("mnuMovSaida");
    preencherCabecalho(f);
    EXPECT_EQ(f.txtEndereco->text(), QStringLiteral("Rua das Flores"));
    EXPECT_EQ(f.cmbBairro->texto(), QStringLiteral("Sé - São Paulo"));
    gravarCabecalho(f);
    const long id = f.txtNumero->text().toLong();
    // Stops the test here if the save gave no number, since the queries and the reload below all
    // use this id.
    ASSERT_GT(id, 0);
    // The number field keeps the stored key in its tag as well as in its text. The two can part
    // when the user types another number, so they are checked separately.
    EXPECT_EQ(ui::tag(f.txtNumero), QString::number(id));
    EXPECT_TRUE(f.SSTab1->abaHabilitada(1));
    // The save buttons are indexed by what they write: 0 the header, 1 a product line, 2 a service
    // line, 3 an installment. The delete buttons run one higher: 1 the transaction, 2 a product, 3
    // a service, 4 an installment.
    EXPECT_TRUE(f.btnGravar[1]->isEnabled());
    EXPECT_EQ(janela.rodape, QStringLiteral(" Gravação efetuada com êxito."));

    f.SSTab1->definirAbaAtual(1);
    gravarLinha(f, QStringLiteral("P1"), QStringLiteral("3"));
    gravarLinha(f, QStringLiteral("P2"), QStringLiteral("10"));
    // The row count includes the heading, so two stored lines give 3 and an empty grid gives 1.
    // The same reading holds for the other grids in these tests.
    EXPECT_EQ(f.grdProduto->linhas(), 3);
    EXPECT_EQ(f.grdProduto->textoMatriz(1, 1), QStringLiteral("P1"));
    // The blanks on both sides of the description are part of the expected cell text, as the
    // comparison is exact.
    EXPECT_EQ(f.grdProduto->textoMatriz(1, 2), QStringLiteral(" Parafuso sextavado "));
    // Three units at 10,00 give 30,00 for the line itself. The sale's total of 71,50 below takes
    // in the second line too.
    EXPECT_EQ(f.grdProduto->textoMatriz(1, 9), QStringLiteral("30,00"));
    EXPECT_EQ(f.panTotalNota[0]->text(), QStringLiteral("71,50"));
    // Two lines were saved one after the other and there are still two titles, matching the 30/60
    // days condition. Saving a line must bring the installments up to date, not add another pair,
    // or this would read 4.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ?", {qlonglong(id)}), 2);

    // A line clicked in the grid comes back with its rates, its ICMS and IPI values empty.
    ui::teste::clicarCelula(f.grdProduto, 1, 1);
    EXPECT_EQ(f.txtProduto->text(), QStringLiteral("P1"));
    EXPECT_EQ(f.txtQuantidade->text(), QStringLiteral("3,00"));
    EXPECT_EQ(f.txtBaseIPI->text(), QStringLiteral("5,00"));
    EXPECT_EQ(f.txtBaseICMS->text(), QStringLiteral("18,00"));
    EXPECT_TRUE(f.txtICMS->text().isEmpty());
    EXPECT_TRUE(f.txtIPI->text().isEmpty());
    EXPECT_TRUE(f.btnExcluir[2]->isEnabled());

    // The stored transaction back into a cleared window.
    f.SSTab1->definirAbaAtual(0);
    // Clearing first makes sure that what the fields show after the lookup was read from the
    // database and is not left over from the typing above.
    clicar(f.btnLimpar[0]);
    EXPECT_TRUE(f.txtNumero->text().isEmpty());
    substituirTexto(f.txtNumero, QString::number(id));
    clicar(f.bntRaioNumero);
    EXPECT_EQ(f.cmbCliente->texto(), QStringLiteral("Cliente de São Paulo"));
    EXPECT_EQ(f.txtCodigoCliente->text(), QStringLiteral("C100"));
    EXPECT_EQ(f.cmbVendedor->texto(), QStringLiteral("Vendedor Antônio"));
    // The reloaded text has two blanks after the dash, whereas the entry picked from the list in
    // ServicoParcelaDigitadaEExclusoes has one. The comparison is exact, so the two forms are not
    // interchangeable.
    EXPECT_EQ(f.cmbNatureza->texto(), QStringLiteral("5102 -  Venda de mercadoria"));
    EXPECT_EQ(f.cmbCondicoes->texto(), QStringLiteral("30/60 dias"));
    EXPECT_EQ(f.panTotalNota[0]->text(), QStringLiteral("71,50"));
    EXPECT_EQ(f.grdProduto->linhas(), 3);
    EXPECT_TRUE(f.btnGravar[0]->isEnabled());
    EXPECT_FALSE(f.btnGravar[3]->isEnabled()); // a condition of its own writes the installments

    // Its authorised NF-e closes it.
    sql("INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, NumeroNota, SituacaoID, UnidadeOperacionalID) "
        "VALUES (1, ?, '15', 19, 7)",
        {qlonglong(id)});
    // The invoice row was written behind the window's back, so the transaction has to be looked up
    // again before the buttons can reflect it.
    clicar(f.bntRaioNumero);
    EXPECT_EQ(f.txtNumeroNota->text(), QStringLiteral("15"));
    for (QPushButton* b : {f.btnGravar[0], f.btnGravar[1], f.btnExcluir[1], f.btnComplemento})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();

    // A number with no transaction behind it must end in a footer message that repeats the number
    // typed.
    substituirTexto(f.txtNumero, QStringLiteral("999"));
    clicar(f.bntRaioNumero);
    EXPECT_EQ(janela.rodape, QStringLiteral(" A Transação número 999 não existe no Banco de Dados."));
}

// A product already on the sale is refused again unless the company allows repeated items,
// and the refusal writes nothing and keeps the typed line.
TEST_F(JanelaVenda, ItemRepetidoSoComDuplicidadePermitida)
{
    // Repeated items are switched off before the window opens; the same window later sees the
    // switch turned on.
    sql("UPDATE Configuracao SET PermiteDuplicidadeItem = 0");
    frmVenda& f = abrirMenu("mnuMovSaida");
    preencherCabecalho(f);
    gravarCabecalho(f);
    const long id = f.txtNumero->text().toLong();
    f.SSTab1->definirAbaAtual(1);
    gravarLinha(f, QStringLiteral("P1"), QStringLiteral("3"));
    // The second P1 is typed step by step, without confirmarGravacao, because the refusal is
    // expected before the save asks anything.
    substituirTexto(f.txtProduto, QStringLiteral("P1"));
    clicar(f.btnRaioProduto);
    substituirTexto(f.txtQuantidade, QStringLiteral("2"));
    clicar(f.btnGravar[1]);
    EXPECT_EQ(janela.rodape, QStringLiteral(" Registro já existe no banco de dados central."));
    // The typed 2 is still there, in its formatted form. The second half of the test depends on
    // it, since it saves this very line without typing it again.
    EXPECT_EQ(f.txtQuantidade->text(), QStringLiteral("2,00"));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TransacaoProduto WHERE TransacaoID = ?", {qlonglong(id)}), 1);

    // The setting changes while the window is open and the next click obeys it, so it has to be
    // read at the time of the save and not kept from the opening.
    sql("UPDATE Configuracao SET PermiteDuplicidadeItem = 1");
    confirmarGravacao();
    clicar(f.btnGravar[1]);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TransacaoProduto WHERE TransacaoID = ? AND ProdutoID = ?",
                     {qlonglong(id), qlonglong(kParafuso)}),
              2);
    EXPECT_EQ(f.grdProduto->linhas(), 3);
}

// A transaction opened by its number holds its key and ids in the model, which the tags show;
// what the user then chooses reaches the save through the model.
// February closed: a sale dated 20/02 is refused before "Confirma a gravação ?", nothing written;
// the open month is saved as usual.
TEST_F(JanelaVenda, DataNoMesFechadoRecusadaAntesDaPergunta)
{
    // The closed month is stored as its first day, so 2024-02-01 closes February and 01/03/2024 is
    // the first open date.
    sql("UPDATE ConfiguracaoUnidadeOperacional SET UltimoMesFechado = '2024-02-01' WHERE UnidadeOperacionalID = 7");
    frmVenda& f = abrirMenu("mnuMovSaida");
    preencherCabecalho(f);
    f.txtDataTransacao->definirTexto(QStringLiteral("20/02/2024"));
    // The refusal is the one message scripted; no answer to the save question is prepared, which
    // is how the test pins that the date check comes before it.
    roteiro()
        .esperarMensagem(QStringLiteral(
            "O mês de Fevereiro de 2024 está fechado: nada datado nele pode ser gravado, alterado ou excluído."))
        .comIcone(ui::Icone::Critico);
    ui::teste::clicar(f.btnGravar[0]);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Transacao")), 0);
    EXPECT_TRUE(f.txtNumero->text().isEmpty());

    // Correcting the date alone is enough: the rest of the header must have survived the refusal
    // for this save to produce the single row counted below.
    f.txtDataTransacao->definirTexto(QStringLiteral("01/03/2024"));
    gravarCabecalho(f);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Transacao")), 1);
}

// Compares three places for each choice: the id in the header model, the tag of its list and, at
// the end, the column in Transacao. The first two are checked after the reload and again after the
// new choices, then the save must carry the chosen ids to the database.
TEST_F(JanelaVenda, EscolhasDaTransacaoReabertaChegamAGravacaoPeloModelo)
{
    // Adds a second payment condition, id 3 with a single installment, so that there is something
    // to change to from the 30/60 days one.
    sql("INSERT INTO CondicaoPagamento (CondicaoPagamentoID, TipoLancamentoID, Descricao, QuantidadeParcelas, "
        "Periodo, DiasPrimeiraParcela, Entrada, PercentualEntrada, FormaPagtoNFe, UnidadeOperacionalID) "
        "VALUES (3, 1, '30 dias', 1, 30, 30, 0, 0, 1, 7)");
    frmVenda& f = abrirMenu("mnuMovSaida");
    preencherCabecalho(f);
    gravarCabecalho(f);
    const long id = f.txtNumero->text().toLong();
    ASSERT_GT(id, 0);

    // Ties a list to the model field and the table column that hold the same id. The field is a
    // pointer to member, so one loop can read c.*e.id for every row.
    struct Escolha {
        ui::Combo* lista;
        long CabecalhoVenda::*id;
        const char* coluna;
        // The id expected after the stored sale is reloaded, and the id expected after the user
        // has chosen again.
        long gravado, escolhido;
    };
    // The seller has the same id in both columns on purpose: it is never touched after the reload,
    // so it checks that saving keeps an id nobody chose anew.
    const Escolha escolhas[] = {{f.cmbCliente, &CabecalhoVenda::pessoaId, "PessoaID", kCliente, kClienteMG},
                                {f.cmbNatureza, &CabecalhoVenda::naturezaId, "NaturezaID", dados->naturezas["5102"],
                                 dados->naturezas["6108"]},
                                {f.cmbCondicoes, &CabecalhoVenda::condicaoPagamentoId, "CondicaoPagamentoID",
                                 kCondicao3060, 3},
                                {f.cmbVendedor, &CabecalhoVenda::vendedorId, "VendedorID", kVendedor, kVendedor}};
    // Must stay a reference to the form's live model. The clear, the reload and the choices below
    // all have to be seen through it.
    const CabecalhoVenda& c = f.venda().cabecalho();
    // Takes the column to compare as a pointer to member, so the same checks serve gravado after
    // the reload and escolhido after the choices.
    auto conferir = [&](long Escolha::*valor) {
        for (const Escolha& e : escolhas) {
            SCOPED_TRACE(e.lista->objectName().toStdString());
            EXPECT_EQ(c.*e.id, e.*valor);
            EXPECT_EQ(e.lista->tag().toLong(), e.*valor);
        }
    };
    clicar(f.btnLimpar[0]);
    EXPECT_EQ(c.transacaoId, 0);
    EXPECT_EQ(ui::tag(f.txtNumero).toLong(), 0);
    // Every id has to drop to 0 on clearing. An id that survived would make the checks after the
    // reload pass without anything having been read.
    for (const Escolha& e : escolhas) EXPECT_EQ(c.*e.id, 0) << e.lista->objectName().toStdString();
    substituirTexto(f.txtNumero, QString::number(id));
    clicar(f.bntRaioNumero);
    EXPECT_EQ(c.transacaoId, id);
    EXPECT_EQ(ui::tag(f.txtNumero), QString::number(id));
    conferir(&Escolha::gravado);

    // The customer is changed through the code field and its lookup button, not through the list,
    // so this path too must update both the model and the list's tag.
    substituirTexto(f.txtCodigoCliente, QStringLiteral("C101"));
    clicar(f.btnRaioCodigoCliente);
    // The lists read again what begins with the description typed in them.
    f.cmbNatureza->setEditText(QStringLiteral("Venda a"));
    ASSERT_TRUE(escolherTexto(f.cmbNatureza, QStringLiteral("6108 - Venda a não contribuinte de outro estado")));
    // Both "30/60 dias" and "30 dias" begin with what is typed, so the entry is then picked by its
    // full text.
    f.cmbCondicoes->setEditText(QStringLiteral("30"));
    ASSERT_TRUE(escolherTexto(f.cmbCondicoes, QStringLiteral("30 dias")));
    conferir(&Escolha::escolhido);
    gravarCabecalho(f);
    EXPECT_EQ(janela.rodape, QStringLiteral(" Gravação efetuada com êxito."));
    // Reads each column back by the original id, which shows that the second save changed the same
    // transaction.
    for (const Escolha& e : escolhas)
        EXPECT_EQ(numero(QStringLiteral("SELECT %1 FROM Transacao WHERE TransacaoID = ?").arg(QLatin1String(e.coluna)),
                         {qlonglong(id)}),
                  e.escolhido)
            << e.coluna;
}

// A price with cents keeps them in the line, the sale and its installments, with the price
// decimals a new database carries and with none set at all.
TEST_F(JanelaVenda, PrecoComCentavosNaPrimeiraVenda)
{
    // The tax rate is set to 0 so that the sale's total equals its goods: 3 x 19,90 = 59,70, with
    // nothing added that could hide a lost cent.
    sql("UPDATE Produto SET ValorReais = 19.9, AliquotaIPI = 0 WHERE ProdutoID = ?", {qlonglong(kParafuso)});
    // The empty QVariant is bound as NULL, which is the case of no number of decimals set; the
    // other pass uses 5.
    for (const QVariant& casas : {QVariant(5), QVariant()}) {
        SCOPED_TRACE(casas.isNull() ? "sem casas" : "5 casas");
        sql("UPDATE Configuracao SET QuantidadeCasasValorUnitario = ?", {casas});
        frmVenda& f = abrirMenu("mnuMovSaida");
        // Nothing closes the window between the two passes, so the sale of the first one is
        // cleared before a new header is filled.
        clicar(f.btnLimpar[0]);
        preencherCabecalho(f);
        gravarCabecalho(f);
        const long id = f.txtNumero->text().toLong();
        ASSERT_GT(id, 0);
        f.SSTab1->definirAbaAtual(1);
        gravarLinha(f, QStringLiteral("P1"), QStringLiteral("3"));
        EXPECT_EQ(f.panTotalNota[0]->text(), QStringLiteral("59,70"));
        const QVariantList v{qlonglong(id)};
        // Amounts are compared as whole cents: 19,90 becomes 1990, while a price cut or rounded to
        // whole units would give 1900 or 2000. This avoids comparing binary fractions for
        // equality.
        EXPECT_EQ(numero("SELECT ROUND(ValorUnitario * 100) FROM TransacaoProduto WHERE TransacaoID = ?", v), 1990);
        EXPECT_EQ(numero("SELECT ROUND(ValorTotal * 100) FROM TransacaoProduto WHERE TransacaoID = ?", v), 5970);
        EXPECT_EQ(numero("SELECT ROUND(ValorTotalTransacao * 100) FROM Transacao WHERE TransacaoID = ?", v), 5970);
        // The titles are summed, so cents lost in splitting 59,70 among the installments would
        // show here even with a correct sale total.
        EXPECT_EQ(numero("SELECT ROUND(SUM(ValorOriginal) * 100) FROM Lancamento WHERE TransacaoID = ?", v), 5970);
        f.SSTab1->definirAbaAtual(0);
    }
}

// A quantity that is no number, or none above zero, stops the line with its field marked.
TEST_F(JanelaVenda, QuantidadeDoItemQueNaoEhNumeroOuNaoPassaDeZeroEhRecusada)
{
    frmVenda& f = abrirMenu("mnuMovSaida");
    preencherCabecalho(f);
    gravarCabecalho(f);
    f.SSTab1->definirAbaAtual(1);
    substituirTexto(f.txtProduto, QStringLiteral("P1"));
    clicar(f.btnRaioProduto);
    // Each text is paired with the end of the footer message it must cause. Text that is no number
    // and a number not above zero are refused with different messages.
    const struct {
        const char* quantidade;
        const char* rodape;
    } recusadas[] = {{"dez", "precisa ser numérico."},
                     {"0", "A quantidade do item deve ser maior que zero."},
                     {"-3", "A quantidade do item deve ser maior que zero."}};
    for (const auto& r : recusadas) {
        SCOPED_TRACE(r.quantidade);
        substituirTexto(f.txtQuantidade, QString::fromUtf8(r.quantidade));
        // Moving the focus away makes the quantity field reformat itself. "dez" must stay as
        // typed, while "0" and "-3" come back in the quantity format, so the user still sees the
        // refused value.
        ui::teste::focar(f.txtPercentualDesconto);
        EXPECT_EQ(f.txtQuantidade->text(), QString::fromUtf8(r.quantidade) == QStringLiteral("dez")
                                               ? QStringLiteral("dez")
                                               : gfFormatarQuantidade(QString::fromUtf8(r.quantidade).toDouble()));
        clicar(f.btnGravar[1]);
        // Compares just the ending, which leaves the start of the message free.
        EXPECT_TRUE(janela.rodape.endsWith(QString::fromUtf8(r.rodape))) << janela.rodape.toStdString();
        EXPECT_EQ(numero("SELECT COUNT(*) FROM TransacaoProduto"), 0);
    }
}

// Lets the save run into the customer's credit limit after the user has confirmed, then checks
// that no trace is left of the line: not in its table, not in the titles, not in the grid.
TEST_F(JanelaVenda, LimiteDeCreditoMostraAMensagemEDesfazALinha)
{
    frmVenda& f = abrirMenu("mnuMovSaida");
    preencherCabecalho(f);
    gravarCabecalho(f);
    const long id = f.txtNumero->text().toLong();
    // The limit is set after the header was saved, so the line is the first save to meet it. Six
    // units at 10,00 make 60,00, which is over 50 before any tax.
    sql("UPDATE Pessoa SET LimiteCredito = 50, BloquearLimiteCredito = 1 WHERE PessoaID = ?", {qlonglong(kCliente)});
    f.SSTab1->definirAbaAtual(1);
    substituirTexto(f.txtProduto, QStringLiteral("P1"));
    clicar(f.btnRaioProduto);
    substituirTexto(f.txtQuantidade, QStringLiteral("6"));
    // The script follows the order the user sees: the save question first, then the limit message.
    confirmarGravacao();
    roteiro().esperarMensagemContendo("O limite de crédito disponível deste cliente foi ultrapassado.");
    clicar(f.btnGravar[1]);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TransacaoProduto WHERE TransacaoID = ?", {qlonglong(id)}), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ?", {qlonglong(id)}), 0);
    EXPECT_EQ(f.grdProduto->linhas(), 1);
}

// Covers what the save does besides the line itself. A serial number is picked for the item, the
// credit limit then refuses the sale, and both the link in ProdutoSerie and the text in the window
// must be as if it had not been picked.
TEST_F(JanelaVenda, SerieNaoFicaPresaALinhaDesfeita)
{
    sql("INSERT INTO ProdutoSerie (ProdutoSerieID, ProdutoID, NumeroSerie, UnidadeOperacionalID) VALUES (1, 1, 1001, "
        "7)");
    // Registers a double under the name of the serial number window, so the save opens that
    // instead of the real one.
    ui::registrarJanela(QStringLiteral("frmPSerie"), []() -> ui::Formulario& { return ui::formulario<SeriesDuble>(); });
    frmVenda& f = abrirMenu("mnuMovSaida");
    preencherCabecalho(f);
    gravarCabecalho(f);
    // One unit costs 10,00, so a limit of 5 is enough to have the line refused.
    sql("UPDATE Pessoa SET LimiteCredito = 5, BloquearLimiteCredito = 1 WHERE PessoaID = ?", {qlonglong(kCliente)});
    f.SSTab1->definirAbaAtual(1);
    substituirTexto(f.txtProduto, QStringLiteral("P1"));
    clicar(f.btnRaioProduto);
    substituirTexto(f.txtQuantidade, QStringLiteral("1"));
    // The serial number window is expected before the save question and the limit message, so by
    // the time of the refusal a choice has been through it.
    roteiro().esperarModal([](QDialog&) { return 0; }, QStringLiteral("frmPSerie"));
    confirmarGravacao();
    roteiro().esperarMensagemContendo("O limite de crédito disponível deste cliente foi ultrapassado.");
    clicar(f.btnGravar[1]);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProdutoSerie WHERE TransacaoID IS NOT NULL"), 0);
    // The rollback of the database does not reach the widgets, so the note text needs its own
    // check that no serial number stayed in it.
    EXPECT_FALSE(f.txtOutros->toPlainText().contains(QStringLiteral("Número de Série")));
}

// Stand-ins for the registers the form's "..." buttons open by name.
const char* const kRegistros[] = {"frmcli", "frmFunci", "frmNatur", "frmCondP", "frmprod", "frmServi"};
// Shared by all the doubles below, which append one entry per load in the order they are opened.
// It outlives a test, so it has to be cleared before use.
QStringList gRegistrosAbertos;

// One class per index of kRegistros, so that each register name gets a form type of its own and
// the creating lambda needs no captured state. N must be below the length of that array.
template <int N>
class RegistroDuble : public ui::Formulario {
public:
    RegistroDuble() { setObjectName(QLatin1String(kRegistros[N])); }

protected:
    // Records the name and the parameter as they are at load time, for instance "frmcli|CAD".
    // Reading gsParametro1 later could give the value set for another window.
    void aoCarregar() override { gRegistrosAbertos << objectName() + QLatin1Char('|') + gsParametro1; }
};

// The fold over the comma operator registers one double per index, left to right. N is a template
// constant, which is why the lambda can use it without a capture.
template <int... N>
void registrarDubles(std::integer_sequence<int, N...>)
{
    (ui::registrarJanela(QLatin1String(kRegistros[N]),
                         []() -> ui::Formulario& { return ui::formulario<RegistroDuble<N>>(); }),
     ...);
}

TEST_F(JanelaVenda, BotoesDasListasAbremSeusCadastros)
{
    // The 6 is the length of kRegistros and has to follow it: a larger number would read past the
    // array, a smaller one would leave the last names without a double.
    registrarDubles(std::make_integer_sequence<int, 6>{});
    gRegistrosAbertos.clear();
    frmVenda& f = abrirMenu("mnuMovSaida");
    preencherCabecalho(f);
    gravarCabecalho(f);
    // Emptied so that a parameter left by earlier work does not show up in the log; the first
    // three entries are expected with nothing after the bar.
    gsParametro1.clear();
    // The click order is the order of the expected log. The customer button comes last of the four
    // because it sets a parameter that the three before it must not show.
    for (QPushButton* b : {f.btnBuscarVendedor, f.btnBuscarNatureza, f.btnBuscarCondicoes, f.btnBuscarCliente})
        clicar(b);
    f.SSTab1->definirAbaAtual(1);
    clicar(f.btnBuscarProduto);
    // The client register is opened in its register mode.
    EXPECT_EQ(gRegistrosAbertos, (QStringList{"frmFunci|", "frmNatur|", "frmCondP|", "frmcli|CAD", "frmprod|CAD"}));
    // Unloads every double and removes its name, including frmServi, which no button opened here,
    // so that the doubles do not stay registered for later tests. Inside the if, janela is the
    // local form and hides the fixture's member of that name.
    for (const char* nome : kRegistros) {
        if (auto* janela = ui::criarJanela(QLatin1String(nome))) janela->descarregar();
        ui::removerRegistroJanela(QLatin1String(nome));
    }
}

TEST_F(JanelaVenda, AbrirAJanelaNaoReescreveAsTransacoes)
{
    // Both texts are stored as NULL, not as empty strings, so an update made on opening that
    // merely turned NULL into '' would already bring the count below from 1 to 0.
    sql("INSERT INTO Transacao (TransacaoID, UnidadeOperacionalID, CentroCustoID, OutrasInformacoes, InfFisco) "
        "VALUES (50, 7, 1, Null, Null)");
    abrirMenu("mnuMovSaida");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Transacao WHERE OutrasInformacoes IS NULL AND InfFisco IS NULL"), 1);
}

// Every caption and figure the totals box shows has a place of its own in it: nothing lies over another.
TEST_F(JanelaVenda, QuadroDosTotaisSemRotuloSobreposto)
{
    frmVenda& f = abrirMenu("mnuMovSaida");
    auto* totais = f.findChild<QGroupBox*>(QStringLiteral("fraTotais"));
    ASSERT_NE(totais, nullptr);
    QList<QWidget*> vistos;
    // Direct children alone are compared, since a nested widget lies inside its parent by design.
    // isVisibleTo asks whether a widget would show once the box does, so it works even if the
    // box's tab is not in front.
    for (QWidget* w : totais->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisibleTo(totais)) vistos << w;
    // Keeps the pair check from passing on an empty or nearly empty box.
    ASSERT_GE(vistos.size(), 24);
    for (int i = 0; i < vistos.size(); ++i)
        for (int j = i + 1; j < vistos.size(); ++j)
            EXPECT_FALSE(vistos[i]->geometry().intersects(vistos[j]->geometry()))
                << vistos[i]->objectName().toStdString() << " / " << vistos[j]->objectName().toStdString();
}

// A header filled and not saved: closing asks; "Não" leaves nothing written, "Sim" saves it
// without asking again. A header just saved closes without a question.
TEST_F(JanelaVenda, FecharComCabecalhoNaoGravadoPergunta)
{
    const QString pergunta = QString::fromUtf8(comum::ksPerguntaAlteracoes);
    frmVenda& f = abrirMenu("mnuMovSaida");
    preencherCabecalho(f);
    // Cancel must leave the window loaded with its header still unsaved, because the next close on
    // the same form has to ask again.
    roteiro().esperarMensagem(pergunta, ui::Resposta::Cancelar).comBotoes(ui::Botoes::SimNaoCancelar);
    f.close();
    ASSERT_TRUE(f.carregado());
    // No save confirmation is scripted after the "Sim", so the answer to this question has to be
    // enough for the row to be written.
    roteiro().esperarMensagem(pergunta, ui::Resposta::Sim);
    f.close();
    EXPECT_FALSE(f.carregado());
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Transacao WHERE PessoaID = ?", {qlonglong(kCliente)}), 1);
    // Lets the close finish before the menu is used to open the window again.
    ui::teste::processarEventos();

    frmVenda& g = abrirMenu("mnuMovSaida");
    preencherCabecalho(g);
    roteiro().esperarMensagem(pergunta, ui::Resposta::Nao);
    g.close();
    EXPECT_FALSE(g.carregado());
    ui::teste::processarEventos();
    // The 1 is the sale saved by the "Sim" above. Had the "Não" written its header, the same
    // customer would now have 2.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Transacao WHERE PessoaID = ?", {qlonglong(kCliente)}), 1);

    frmVenda& h = abrirMenu("mnuMovSaida");
    preencherCabecalho(h);
    gravarCabecalho(h);
    // No question is scripted here, since a successful save must leave the header counted as
    // unchanged.
    h.close();
    EXPECT_FALSE(h.carregado());
}

TEST_F(JanelaVenda, TransporteRecebeOSentidoDaTransacao)
{
    // With transport mandatory, saving the header goes on to open frmTrVen, whose double keeps
    // what it was given in static members for the checks below.
    sql("UPDATE Configuracao SET ObrigatoriedadeTransporte = 1");
    ui::registrarJanela(QStringLiteral("frmTrVen"),
                        []() -> ui::Formulario& { return ui::formulario<TransporteDuble>(); });
    frmVenda& f = abrirMenu("mnuMovSaida");
    preencherCabecalho(f);
    // The value 1 differs from the expected direction 2, so the check at the end fails if the
    // window passes the global on without setting it.
    glParametro3 = 1; // left by another screen
    confirmarGravacao();
    roteiro().esperarModal([](QDialog&) { return 0; }, QStringLiteral("frmTrVen"));
    clicar(f.btnGravar[0]);
    // The double saw the same number the field shows, so the header was already written and
    // numbered when the transport window opened.
    EXPECT_EQ(TransporteDuble::transacao, f.txtNumero->text().toLong());
    EXPECT_EQ(TransporteDuble::pessoa, kCliente);
    EXPECT_EQ(TransporteDuble::senso, 2);
}

TEST_F(JanelaVenda, GravacaoRecusadaNaoSegueAdiante)
{
    // With transport mandatory, a header that was not written opens nothing and enables nothing.
    sql("UPDATE Configuracao SET ObrigatoriedadeTransporte = 1");
    ui::registrarJanela(QStringLiteral("frmTrVen"),
                        []() -> ui::Formulario& { return ui::formulario<TransporteDuble>(); });
    sql("INSERT INTO GrupoUsuario (GrupoUsuarioID, Descricao) VALUES (5, 'Consulta')");
    // Group 5 may search but not write on screen 18, so the window opens normally and the refusal
    // comes at the save.
    sql("INSERT INTO Tela_GrupoUsuario (TelaID, GrupoUsuarioID, GravacaoExclusao, PermitePesquisa) VALUES (18, 5, 0, "
        "1)");
    // Set before the window opens, because the form's tag is checked for the write right straight
    // after opening.
    glGrupoUsuarioID = 5;
    frmVenda& f = abrirMenu("mnuMovSaida");
    ASSERT_EQ(f.tag(), QStringLiteral("0"));
    preencherCabecalho(f);
    confirmarGravacao();
    // The refusal comes after the user has confirmed. No modal is scripted for frmTrVen, because
    // the save must end at this message.
    roteiro().esperarMensagem(QStringLiteral("Gravação de Registros não permitida para este Grupo de Usuários"));
    clicar(f.btnGravar[0]);
    EXPECT_TRUE(f.txtNumero->text().isEmpty());
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Transacao"), 0);
    EXPECT_EQ(janela.rodape, QStringLiteral(" Erro na gravação do registro."));
    EXPECT_FALSE(f.btnGravar[1]->isEnabled());
    EXPECT_FALSE(f.SSTab1->abaHabilitada(1));
}

// Edits the address in its own window and leaves by the exit button. The changed street, district,
// city and state must still be in the sale's fields when the modal returns.
TEST_F(JanelaVenda, EnderecoVoltaMesmoSaindoSemContinuar)
{
    frmVenda& f = abrirMenu("mnuMovSaida");
    preencherCabecalho(f);
    roteiro().esperarModal(
        [](QDialog& d) {
            // The cast relies on this script being tied to the name frmEndVe given below; the
            // dialog handed in is then that form.
            auto& e = static_cast<frmEndVe&>(d);
            ui::teste::mostrar(&e);
            EXPECT_EQ(e.txtEndereco->text(), QStringLiteral("Rua das Flores"));
            EXPECT_EQ(e.panUF->text(), QStringLiteral("SP"));
            e.txtEndereco->setText(QStringLiteral("Avenida Goiás")); // typed keys take no accents offscreen
            e.cmbBairro->setEditText(QStringLiteral("Setor"));       // the typed start of the district
            EXPECT_TRUE(escolherTexto(e.cmbBairro, QStringLiteral("Setor Bueno")));
            // Choosing the district alone brings its city, and with it the state that changes from
            // SP to GO in the sale's window.
            EXPECT_EQ(e.panCidade->text(), QStringLiteral("Goiânia"));
            clicar(e.btnSair);
            return 0;
        },
        QStringLiteral("frmEndVe"));
    clicar(f.btnEndereco);
    EXPECT_EQ(f.txtEndereco->text(), QStringLiteral("Avenida Goiás"));
    EXPECT_EQ(f.cmbBairro->texto(), QStringLiteral("Setor Bueno - Goiânia"));
    // The tag has to move to the new district's id together with the text, since the text by
    // itself does not identify the stored row.
    EXPECT_EQ(f.cmbBairro->tag(), QString::number(kBueno));
    EXPECT_EQ(f.panUF->text(), QStringLiteral("GO"));
}

TEST_F(JanelaVenda, DescricaoComplementarDaLinhaGravada)
{
    // This flag on the product is what makes the window ask for a text of its own for the line.
    sql("UPDATE Produto SET DescricaoComplementar = 1 WHERE ProdutoID = 1");
    frmVenda& f = abrirMenu("mnuMovSaida");
    preencherCabecalho(f);
    gravarCabecalho(f);
    f.SSTab1->definirAbaAtual(1);
    // A new line asks for its text when the product is chosen.
    roteiro().esperarModal(
        [](QDialog& d) {
            auto& c = static_cast<frmVendaProdComplementar&>(d);
            ui::teste::mostrar(&c);
            EXPECT_EQ(c.lblProduto->text(), QStringLiteral("[ P1 ]Parafuso sextavado"));
            EXPECT_TRUE(c.txtDescricao->toPlainText().isEmpty());
            c.txtDescricao->setPlainText(QStringLiteral("Rosca para Goiânia"));
            clicar(c.btnGravar);
            return 0;
        },
        QStringLiteral("frmVendaProdComplementar"));
    // The modal opens inside this call, when the product is looked up, so its script has to be in
    // place before it.
    gravarLinha(f, QStringLiteral("P1"), QStringLiteral("1"));
    EXPECT_EQ(texto("SELECT DescricaoComplementar FROM TransacaoProduto"), QStringLiteral("Rosca para Goiânia"));

    // The stored line shows its text; leaving without continuing keeps it.
    ui::teste::clicarCelula(f.grdProduto, 1, 1);
    // Stops here if the button is off, as a click on a disabled button would open no modal and
    // leave the script waiting.
    ASSERT_TRUE(f.btnBuscarCompativel[2]->isEnabled());
    roteiro().esperarModal(
        [](QDialog& d) {
            auto& c = static_cast<frmVendaProdComplementar&>(d);
            ui::teste::mostrar(&c);
            EXPECT_EQ(c.txtDescricao->toPlainText(), QStringLiteral("Rosca para Goiânia"));
            // Leaves by the exit button without saving; the text read from the stored line must
            // still be in the model's current line afterwards.
            clicar(c.btnSair);
            return 0;
        },
        QStringLiteral("frmVendaProdComplementar"));
    clicar(f.btnBuscarCompativel[2]);
    EXPECT_EQ(f.venda().linha.descricaoComplementar, QStringLiteral("Rosca para Goiânia"));
}

// Runs the combined goods and services mode with typed installments, then takes everything apart
// from the inside out: installment, service, and at last the transaction. Each deletion recalls
// its row from the grid first, since that is what enables the button.
TEST_F(JanelaVenda, ServicoParcelaDigitadaEExclusoes)
{
    sql("UPDATE CondicaoPagamento SET TipoLancamentoID = 1 WHERE CondicaoPagamentoID = 1");
    sql("INSERT INTO Servico (ServicoID, Codigo, Descricao, ValorReais, PercentualISS, CentroCustoID, "
        "UnidadeOperacionalID) VALUES (1, '11', 'Instalação em Goiânia', 100, 2, 1, 7)");
    frmVenda& f = abrirMenu("mnuVendaPrestacao");
    // The header is filled by hand here because this sale needs the "- Diversos" condition and the
    // "Duplicata" payment type.
    ASSERT_TRUE(escolherTexto(f.cmbNatureza, QStringLiteral("5102 - Venda de mercadoria")));
    substituirTexto(f.txtCodigoCliente, QStringLiteral("C100"));
    clicar(f.btnRaioCodigoCliente);
    ASSERT_TRUE(escolherTexto(f.cmbVendedor, QStringLiteral("Vendedor Antônio")));
    ASSERT_TRUE(escolherTexto(f.cmbTipoPagamento, QStringLiteral("Duplicata")));
    ASSERT_TRUE(escolherTexto(f.cmbCondicoes, QStringLiteral("- Diversos")));
    gravarCabecalho(f);
    const long id = f.txtNumero->text().toLong();
    ASSERT_GT(id, 0);

    f.SSTab1->definirAbaAtual(2);
    substituirTexto(f.txtServico, QStringLiteral("11"));
    clicar(f.btnRaioServico);
    EXPECT_EQ(f.cmbServico->texto(), QStringLiteral("Instalação em Goiânia"));
    EXPECT_EQ(f.panPercentualISS->text(), QStringLiteral("2,00"));
    // Two units at 100,00 give 200,00, and the 2 % rate on that gives 4,00 of ISS. The sale's
    // total stays at 200,00, so the tax is shown but not added.
    substituirTexto(f.txtQuantidadeServico, QStringLiteral("2"));
    confirmarGravacao();
    clicar(f.btnGravar[2]);
    ASSERT_EQ(f.grdServico->linhas(), 2);
    EXPECT_EQ(f.grdServico->textoMatriz(1, 2), QStringLiteral("Instalação em Goiânia"));
    EXPECT_EQ(f.grdServico->textoMatriz(1, 6), QStringLiteral("4,00"));
    EXPECT_EQ(f.grdServico->textoMatriz(1, 7), QStringLiteral("200,00"));
    EXPECT_EQ(f.panServicos[1]->text(), QStringLiteral("200,00"));
    EXPECT_EQ(f.panISSPagar[1]->text(), QStringLiteral("4,00"));
    EXPECT_EQ(f.panTotalNota[0]->text(), QStringLiteral("200,00"));
    // The line fields empty themselves after a successful save, ready for the next service.
    EXPECT_TRUE(f.txtServico->text().isEmpty());

    // Under "- Diversos" the installments are typed.
    f.SSTab1->definirAbaAtual(3);
    // Fills all four fields on each call, so the second installment below repeats the first in
    // full and does not depend on what the save left in them.
    auto digitarParcela = [&](const char* vencimento) {
        f.txtDataEmissao->definirTexto(QStringLiteral("01/03/2024"));
        f.txtDataVencimento->definirTexto(QLatin1String(vencimento));
        substituirTexto(f.txtValorOriginal, QStringLiteral("100,00"));
        substituirTexto(f.txtNumeroDocumento, QStringLiteral("NF 1"));
    };
    digitarParcela("01/04/2024");
    confirmarGravacao();
    clicar(f.btnGravar[3]);
    ASSERT_EQ(f.grdPagamento->linhas(), 2);
    EXPECT_EQ(f.grdPagamento->textoMatriz(1, 3), QStringLiteral("01/04/2024"));
    EXPECT_EQ(f.grdPagamento->textoMatriz(1, 4), QStringLiteral("100,00"));
    EXPECT_EQ(f.grdPagamento->textoMatriz(1, 5), QStringLiteral("Duplicata"));
    EXPECT_EQ(f.grdPagamento->textoMatriz(1, 7), QStringLiteral("Em Aberto"));
    EXPECT_EQ(f.panTotalPagamentos->text(), QStringLiteral("100,00"));
    // Same dates, value and document as the stored one: it is refused in the footer, before a
    // confirmation is asked, and the grid keeps its single row.
    digitarParcela("01/04/2024");
    clicar(f.btnGravar[3]);
    EXPECT_EQ(janela.rodape, QStringLiteral(" Registro já existe no banco de dados central."));
    EXPECT_EQ(f.grdPagamento->linhas(), 2);

    ui::teste::clicarCelula(f.grdPagamento, 1, 1);
    EXPECT_EQ(f.txtNumeroDocumento->text(), QStringLiteral("NF 1"));
    ASSERT_TRUE(f.btnExcluir[4]->isEnabled());
    confirmarExclusao();
    clicar(f.btnExcluir[4]);
    EXPECT_EQ(f.grdPagamento->linhas(), 1);

    f.SSTab1->definirAbaAtual(2);
    ui::teste::clicarCelula(f.grdServico, 1, 1);
    EXPECT_EQ(f.txtServico->text(), QStringLiteral("11"));
    ASSERT_TRUE(f.btnExcluir[3]->isEnabled());
    confirmarExclusao();
    clicar(f.btnExcluir[3]);
    EXPECT_EQ(f.grdServico->linhas(), 1);
    // Deleting the one service must also bring the totals back, not just empty the grid.
    EXPECT_EQ(f.panServicos[1]->text(), QStringLiteral("0,00"));

    f.SSTab1->definirAbaAtual(0);
    confirmarExclusao();
    clicar(f.btnExcluir[1]);
    EXPECT_TRUE(f.txtNumero->text().isEmpty());
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Transacao WHERE TransacaoID = ?", {qlonglong(id)}), 0);
}

// Uses a payment condition whose titles are settled as the sale is saved, then checks that a
// settled title can be looked at in the grid but neither saved over nor deleted from there.
TEST_F(JanelaVenda, ParcelasBaixadasNaoSeAlteramPelaJanela)
{
    contaCorrente(conexao(), 4, QStringLiteral("0001"), QStringLiteral("12345-6"));
    // The account on the condition is what triggers the settlement; account 4 has to exist first.
    // No step below settles anything by hand, yet the grid shows "Baixado".
    sql("UPDATE CondicaoPagamento SET ContaMovimentoID = 4 WHERE CondicaoPagamentoID = ?", {qlonglong(kCondicao3060)});
    frmVenda& f = abrirMenu("mnuMovSaida");
    preencherCabecalho(f);
    gravarCabecalho(f);
    f.SSTab1->definirAbaAtual(1);
    gravarLinha(f, QStringLiteral("P2"), QStringLiteral("10"));
    f.SSTab1->definirAbaAtual(3);
    ASSERT_EQ(f.grdPagamento->linhas(), 3);
    EXPECT_EQ(f.grdPagamento->textoMatriz(1, 7), QStringLiteral("Baixado"));
    EXPECT_TRUE(f.grdPagamento->textoMatriz(1, 8).isEmpty()); // the settlement row has the date
    ui::teste::clicarCelula(f.grdPagamento, 1, 1);
    EXPECT_FALSE(f.btnGravar[3]->isEnabled());
    EXPECT_FALSE(f.btnExcluir[4]->isEnabled());
}

// Makes the settlement fail after the line has been committed. The user must see the error, and
// the line must stay while no settlement is recorded.
TEST_F(JanelaVenda, BaixaAVistaQueFalhaDepoisDaGravacaoAparece)
{
    contaCorrente(conexao(), 4, QStringLiteral("0001"), QStringLiteral("12345-6"));
    sql("UPDATE CondicaoPagamento SET ContaMovimentoID = 4 WHERE CondicaoPagamentoID = ?", {qlonglong(kCondicao3060)});
    frmVenda& f = abrirMenu("mnuMovSaida");
    preencherCabecalho(f);
    gravarCabecalho(f);
    f.SSTab1->definirAbaAtual(1);
    // The wrapper takes ownership of the real connection and then becomes goConexao itself. The
    // raw pointer is kept to tell it which query to fail and to get the real connection back.
    auto* gravada = new ConexaoGravada(std::move(goConexao));
    goConexao.reset(gravada);
    // The line's save commits; the settlement after it cannot read the titles.
    gravada->falharNaConsulta =
        QStringLiteral("SELECT LancamentoID, NumeroDocumento, ValorOriginal, DataVencimento FROM Lancamento");
    substituirTexto(f.txtProduto, QStringLiteral("P2"));
    clicar(f.btnRaioProduto);
    substituirTexto(f.txtQuantidade, QStringLiteral("10"));
    confirmarGravacao();
    roteiro().esperarMensagemContendo("falha simulada").comIcone(ui::Icone::Critico);
    clicar(f.btnGravar[1]);
    // Puts the real connection back before the checks below. The assignment replaces the wrapper
    // that goConexao owned, so gravada must not be used after this line.
    goConexao = gravada->devolver();
    EXPECT_EQ(janela.rodape, QStringLiteral(" Erro na baixa à vista das parcelas."));
    // One line and no settlement: the failure came after the commit, so it must not be reported as
    // if the line itself had been lost.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TransacaoProduto"), 1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM LancamentoBaixas"), 0);
}

// Tries both ways of removing a line that third-party billing refers to, deleting the line and
// deleting the whole transaction. Both must be refused with the same message and leave the rows in
// place.
TEST_F(JanelaVenda, SaidaDoFaturamentoDeTerceirosSoSaiPeloEstorno)
{
    frmVenda& f = abrirMenu("mnuMovSaida");
    preencherCabecalho(f);
    gravarCabecalho(f);
    const long id = f.txtNumero->text().toLong();
    ASSERT_GT(id, 0);
    f.SSTab1->definirAbaAtual(1);
    gravarLinha(f, QStringLiteral("P2"), QStringLiteral("10"));
    ASSERT_EQ(f.grdProduto->linhas(), 2);
    // The billing of a customer's processing job wrote this line as the resale of its own material.
    sql("INSERT INTO TerControleProdutoProprio (TerControleProdutoProprioID, ProdutoID, QuantidadeProprio, "
        "TransacaoProdutoSaidaID) SELECT 1, ProdutoID, 10, TransacaoProdutoID FROM TransacaoProduto "
        "WHERE TransacaoID = ?",
        {qlonglong(id)});
    ui::teste::clicarCelula(f.grdProduto, 1, 1);
    ASSERT_TRUE(f.btnExcluir[2]->isEnabled());
    confirmarExclusao();
    // The button is enabled and the question is asked first; the refusal comes from the deletion
    // itself, after the user has said yes.
    roteiro().esperarMensagem(transacoes::kTransacaoFaturamentoTerceiros);
    clicar(f.btnExcluir[2]);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TransacaoProduto WHERE TransacaoID = ?", {qlonglong(id)}), 1);

    f.SSTab1->definirAbaAtual(0);
    confirmarExclusao();
    roteiro().esperarMensagem(transacoes::kTransacaoFaturamentoTerceiros);
    clicar(f.btnExcluir[1]);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Transacao WHERE TransacaoID = ?", {qlonglong(id)}), 1);
    // The lines are counted as well as the header, since a refusal that came after the lines were
    // removed would still leave the transaction row.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TransacaoProduto WHERE TransacaoID = ?", {qlonglong(id)}), 1);
}

} // namespace
} // namespace transacoes::teste

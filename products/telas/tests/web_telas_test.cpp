// The web-store screens as a user drives them: a product's shop data saved with its offer
// checked whole, the chooser reaching the same screen from either platform, and the export
// writing the catalogue into the chosen folder.
#include "products/telas/frmExportacaoProdutoWebTray.h"
#include "products/telas/frmProdutoWeb.h"
#include "products/telas/frmProdutoWebTray.h"
#include "products/telas/registro_janelas_produtos.h"
#include "products/telas/tests/apoio_telas_teste.h"

#include "common/globais.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teste/tela.h"
#include "schema/fixture/exemplos_teste.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace produtos::teste;
using ui::teste::clicar;
using ui::teste::substituirTexto;

namespace {

// Gives each test one product and one supplier to work with. The supplier is person 300, found in
// the tests by CNPJ 11222333000181 and known by code F1. Screens take the product through a
// global, and refusals are read from the main window's footer, janela.rodape.
class TelasWeb : public TesteTelasProdutos {
protected:
    void SetUp() override
    {
        // Runs first because both inserts below need the test database and the seeded registers.
        TesteTelasProdutos::SetUp();
        produto = criarProduto(QStringLiteral("Caneca Goiânia"), QStringLiteral("A-100"));
        schema::teste::inserirPessoa(conexao(), {.id = 300,
                                                 .nome = QStringLiteral("Distribuidora São Paulo Ltda"),
                                                 .situacao = 1,
                                                 .cpfCnpj = QStringLiteral("11222333000181"),
                                                 .codigo = QStringLiteral("F1"),
                                                 .classes = {4}});
    }
    // Hands the product key over in glParametro1, which has to be set before the screen is created
    // and shown. The screen zeroes the global on opening, so every opening must go through here
    // again.
    frmProdutoWebTray& abrirEditor()
    {
        glParametro1 = produto;
        auto& f = ui::formulario<frmProdutoWebTray>();
        ui::teste::mostrar(&f);
        return f;
    }
    long produto = 0;
};

// Follows one record through its whole life: new, refused twice, saved, reopened and deleted. Each
// refused save leaves the typed values in place, so a step changes only the fields its own check
// looks at.
TEST_F(TelasWeb, OfertaConferidaInteiraEExclusaoVoltaAoRegistroNovo)
{
    auto& f = abrirEditor();
    EXPECT_EQ(f.produto(), produto);
    EXPECT_EQ(glParametro1, 0);
    EXPECT_TRUE(f.novo());
    EXPECT_FALSE(f.btnExcluir->isEnabled());
    // A typed CNPJ is resolved by the button beside it: the person's key lands in the combo's tag
    // and the code in its own text box.
    substituirTexto(f.txtCliente, QStringLiteral("11222333000181"));
    clicar(f.btnRaioCliente);
    EXPECT_EQ(f.cmbCliente->tag().toLong(), 300);
    EXPECT_EQ(f.txtCodigoCliente->text(), QStringLiteral("F1"));
    substituirTexto(f.txtPesoCubico, QStringLiteral("1,25"));
    substituirTexto(f.txtCategoria, QStringLiteral("4410"));
    // Only the price of an offer: its dates are asked for.
    substituirTexto(f.txtPrecoOferta, QStringLiteral("19,90"));
    clicar(f.btnGravar);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("O campo \"Início\" precisa ser informado."));
    // Both dates are now filled but reversed, 31/03 before 01/03, so the missing-date check passes
    // and the order check is the one that answers.
    f.txtInicioOferta->definirTexto(QStringLiteral("31/03/2024"));
    f.txtFinalOferta->definirTexto(QStringLiteral("01/03/2024"));
    clicar(f.btnGravar);
    EXPECT_EQ(janela.rodape.trimmed(),
              QStringLiteral("O campo \"Início\" deve ser menor ou igual ao campo \"Final\"."));
    f.txtInicioOferta->definirTexto(QStringLiteral("01/03/2024"));
    f.txtFinalOferta->definirTexto(QStringLiteral("31/03/2024"));
    ASSERT_TRUE(ui::teste::escolherTexto(f.cboLancamento, QStringLiteral("Lançamento")));
    // Prepared only for the save that is meant to pass; the two refused clicks above stop before
    // any question.
    confirmarGravacao();
    clicar(f.btnGravar);
    EXPECT_FALSE(f.novo());
    EXPECT_TRUE(f.btnExcluir->isEnabled());
    // Joins six columns into one text so that one comparison covers them. A NULL in any of them
    // would make the whole result NULL and fail the test. Typed "19,90" and "1,25" come back as
    // 19.9 and 1.25, and 01/03/2024 as 2024-03-01.
    EXPECT_EQ(texto("SELECT FornecedorID || '|' || CodigoCategoria || '|' || TipoApresentacao || '|' || PrecoOferta || "
                    "'|' || DataInicioOferta || '|' || PesoCubico FROM ProdutoWeb WHERE ProdutoID = ? AND "
                    "UnidadeOperacionalID = 7",
                    {qlonglong(produto)}),
              QStringLiteral("300|4410|1|19.9|2024-03-01|1.25"));

    // Reopened, the row is shown; deleted, the screen is a new record with both lists whole.
    clicar(f.btnSair);
    // The first opening consumed the key, so the editor is opened through the helper again, this
    // time finding the saved row.
    auto& g = abrirEditor();
    EXPECT_EQ(g.cmbCliente->texto(), QStringLiteral("Distribuidora São Paulo Ltda"));
    EXPECT_EQ(g.txtPrecoOferta->text(), QStringLiteral("19,90"));
    confirmarExclusao();
    clicar(g.btnExcluir);
    // Counts without a filter, since the row saved above is the only one the test creates.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProdutoWeb"), 0);
    EXPECT_TRUE(g.novo());
    EXPECT_EQ(g.cboLancamento->count(), 2);
    EXPECT_EQ(g.cboDestaque->count(), 2);
    EXPECT_TRUE(g.txtInicioOferta->vazia());
}

// A weight or an offer price below zero passes the numeric check; it is refused before the
// question, naming the field, and nothing is written.
TEST_F(TelasWeb, PesoEPrecoDeOfertaNaoNegativos)
{
    auto& f = abrirEditor();
    substituirTexto(f.txtCliente, QStringLiteral("11222333000181"));
    clicar(f.btnRaioCliente);
    substituirTexto(f.txtCategoria, QStringLiteral("4410"));
    substituirTexto(f.txtPesoCubico, QStringLiteral("-1,25"));
    clicar(f.btnGravar);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("O campo \"Peso Cúbico\" não pode ser negativo."));
    // The weight is corrected first; otherwise its refusal would hide the check on the price.
    substituirTexto(f.txtPesoCubico, QStringLiteral("1,25"));
    substituirTexto(f.txtPrecoOferta, QStringLiteral("-19,90"));
    // A valid period is given so that the refusal can come only from the negative price, not from
    // a missing or reversed date.
    f.txtInicioOferta->definirTexto(QStringLiteral("01/03/2024"));
    f.txtFinalOferta->definirTexto(QStringLiteral("31/03/2024"));
    clicar(f.btnGravar);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("O campo \"Preço de Venda da Oferta\" não pode ser negativo."));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProdutoWeb"), 0);
    EXPECT_TRUE(f.novo());
}

// Chooses each of the two platforms in turn and expects the same product screen to open with the
// same product.
TEST_F(TelasWeb, AsDuasPlataformasLevamAMesmaTela)
{
    ui::registrarJanela<frmProdutoWebTray>(ui::kTelaPeloNome); // the chooser opens it by name
    for (int indice : {0, 1}) {
        // Set again in each round, because the product screen zeroes glParametro1 when it opens.
        glParametro1 = produto;
        glParametro2 = 1;
        auto& f = ui::formulario<frmProdutoWeb>();
        ui::teste::mostrar(&f);
        ASSERT_EQ(f.cboSite->count(), 2);
        EXPECT_EQ(f.cboSite->itemText(1), QStringLiteral("Force Web"));
        f.cboSite->definirIndice(indice);
        // The handler is queued before the click, since the modal screen opens during the click.
        // The cast relies on the window name given as the second argument, and leaving through
        // btnSair lets the click return.
        roteiro().esperarModal(
            [&](QDialog& d) {
                auto& e = static_cast<frmProdutoWebTray&>(d);
                ui::teste::mostrar(&e);
                EXPECT_EQ(e.produto(), produto);
                clicar(e.btnSair);
                return 0;
            },
            QStringLiteral("frmProdutoWebTray"));
        clicar(f.btnContinuar);
    }
    // The other two modes are checked by the name they map to, without opening those screens.
    EXPECT_EQ(frmProdutoWeb::telaDoModo(2), QStringLiteral("frmExportacaoProdutoWebTray"));
    EXPECT_EQ(frmProdutoWeb::telaDoModo(3), QStringLiteral("frmImportacaoProdutoWebTray"));
}

// Drives the export from the refusal with no file type ticked to the files on disk. The folder
// choice and the confirmation are each scripted before the click that triggers them.
TEST_F(TelasWeb, ExportacaoGravaNaPastaEscolhidaEPedeUmTipo)
{
    // Gives the product a web row in unit 7, with person 300 as its supplier.
    sql("INSERT INTO ProdutoWeb (ProdutoID, UnidadeOperacionalID, FornecedorID, CodigoCategoria) VALUES (?, 7, 300, 1)",
        {qlonglong(produto)});
    QTemporaryDir pasta;
    auto& f = ui::formulario<frmExportacaoProdutoWebTray>();
    ui::teste::mostrar(&f);
    f.chkItem->setChecked(false);
    f.chkEstoque->setChecked(false);
    clicar(f.btnGravar);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("Tipo de Arquivo deve ser selecionado."));
    // Neither box is ticked again by the test, so the later export can pass only because clearing
    // the screen restores a file type.
    clicar(f.btnLimpar);
    roteiro().esperarPasta(pasta.path());
    clicar(f.btnPasta);
    EXPECT_EQ(f.panCaminho->text(), pasta.path());
    // The question must quote the chosen folder, so a wrong path fails here before any file is
    // looked for.
    roteiro().esperarMensagem(QStringLiteral("Confirma a Exportação para o local: %1 ?").arg(pasta.path()),
                              ui::Resposta::Sim);
    clicar(f.btnGravar);
    gdtDataTrabalho = QDate(2024, 3, 7);
    // One file is named after the product key, for example 1.txt for product 1; the count below
    // requires exactly one more file beside it.
    EXPECT_TRUE(QFileInfo::exists(QDir(pasta.path()).filePath(QStringLiteral("%1.txt").arg(produto))));
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files).size(), 2);
}

} // namespace

// The NCM register, the IBPT import window, the four small registers and their menus.
#include "products/telas/cadastros_produto.h"
#include "products/telas/frmClass.h"
#include "products/telas/frmClassImportar.h"
#include "products/telas/registro_janelas_produtos.h"
#include "products/telas/tests/apoio_telas_teste.h"

#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grade.h"
#include "platform/ui/teste/tela.h"
#include "platform/ui/janelas.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace produtos::teste;

namespace {

class TelasNCM : public TesteTelasProdutos {
protected:
    void SetUp() override
    {
        // The base set-up comes first: it prepares the database and the seeded registers that
        // these tests build on, such as the classification "Chaves de fenda".
        TesteTelasProdutos::SetUp();
        gsTituloSistema = QStringLiteral("Telvarin");
    }
};

// Follows one window through its whole life: a new classification, a refused duplicate, a rate
// passed on to the products, an NVE code added, and the deletion. The steps depend on each other,
// since later ones use the rows and the cleared form that earlier ones leave.
TEST_F(TelasNCM, ClassificacaoGravadaComMascaraIPINosProdutosENVE)
{
    // With this setting the tax-burden percentages can be typed, as the isEnabled check below
    // shows; the next test uses 1, where the save fills them in.
    configurar("LeiTransparenciaFiscal", 4);
    const long produto = criarProduto(QStringLiteral("Notebook"), QStringLiteral("NB"));
    auto& f = ui::formulario<frmClass>();
    ui::teste::mostrar(&f);
    EXPECT_TRUE(f.txtAliqImpNac->isEnabled());
    f.cmbDescricao->setEditText(QStringLiteral("Máquinas portáteis"));
    // Typed as bare digits; the mask supplies the dots, so 84713012 is stored as 8471.30.12.
    ui::teste::digitar(f.txtCodigo, QStringLiteral("84713012"));
    f.txtAliqIPI->setText(QStringLiteral("15"));
    f.txtAliqImpNac->setText(QStringLiteral("13,45"));
    f.txtAliqImpImp->setText(QStringLiteral("22,81"));
    confirmarGravacao();
    // Answers are queued before the click, because the dialogs open while the click is still being
    // handled.
    roteiro().esperarMensagem(QStringLiteral("Deseja atualizar a aliquota de IPI no cadastro dos produtos?"),
                              ui::Resposta::Nao);
    ui::teste::clicar(f.btnGravar);
    // The new row gets id 2 because the seed already holds one classification, "Chaves de fenda"
    // with id 1.
    EXPECT_EQ(texto("SELECT Codigo FROM ClassificacaoFiscal WHERE ClassificacaoFiscalID = 2"),
              QStringLiteral("8471.30.12"));
    EXPECT_EQ(valor("SELECT PercentualProdImp FROM ClassificacaoFiscal WHERE ClassificacaoFiscalID = 2"), 22.81);

    // The same digits again are refused.
    f.cmbDescricao->setEditText(QStringLiteral("Outra"));
    // The description differs this time, so it is the code that causes the refusal. No
    // confirmation is queued, since the check stops the save before asking.
    ui::teste::digitar(f.txtCodigo, QStringLiteral("84713012"));
    f.txtAliqImpNac->setText(QStringLiteral("1"));
    f.txtAliqImpImp->setText(QStringLiteral("1"));
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(janela.rodape, QStringLiteral(" Registro já existe no banco de dados central."));

    ui::teste::clicar(f.btnLimpar);
    // An NVE code belongs to a stored classification, so its save button stays disabled until one
    // is chosen.
    EXPECT_FALSE(f.btnGravarNVE->isEnabled());
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbDescricao, QStringLiteral("Chaves de fenda")));
    EXPECT_EQ(f.txtCodigo->texto(), QStringLiteral("8205.40.00"));
    EXPECT_TRUE(f.btnGravarNVE->isEnabled());
    f.txtAliqIPI->setText(QStringLiteral("8"));
    f.txtAliqImpNac->setText(QStringLiteral("1"));
    f.txtAliqImpImp->setText(QStringLiteral("1"));
    confirmarGravacao();
    // This time the answer is yes, and the rate of 8 must reach the product created at the start.
    roteiro().esperarMensagem(QStringLiteral("Deseja atualizar a aliquota de IPI no cadastro dos produtos?"),
                              ui::Resposta::Sim);
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(valor("SELECT AliquotaIPI FROM Produto WHERE ProdutoID = ?", {qlonglong(produto)}), 8);

    // The classification is chosen again after the save, so that the NVE code has a row to belong
    // to.
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbDescricao, QStringLiteral("Chaves de fenda")));
    // Two letters and three digits are refused; the next attempt has four digits and passes, and
    // its lower-case letters come back as AA0001.
    f.txtCodigoNVE->setText(QStringLiteral("AA001"));
    ui::teste::clicar(f.btnGravarNVE);
    EXPECT_EQ(janela.rodape, QStringLiteral(" Código NVE invalido."));
    f.txtCodigoNVE->setText(QStringLiteral("aa0001"));
    roteiro().esperarMensagem(QStringLiteral("Confirma a gravação (NVE) ?"), ui::Resposta::Sim);
    ui::teste::clicar(f.btnGravarNVE);
    // Two lines mean the heading and one code. The spaces in the expected texts are part of the
    // cells.
    ASSERT_EQ(f.grdNVE->linhas(), 2);
    EXPECT_EQ(f.grdNVE->textoMatriz(1, 1), QStringLiteral("01   "));
    EXPECT_EQ(f.grdNVE->textoMatriz(1, 2), QStringLiteral(" AA0001"));

    // Deleting the classification must take its NVE codes along, so none may remain.
    confirmarExclusao();
    ui::teste::clicar(f.btnExcluir);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM NVE"), 0);
}

// Where the tax burden does not apply, the percentages the save puts in read in the Brazilian
// notation, as every number of the windows.
TEST_F(TelasNCM, PercentuaisQueNaoSeAplicamEmNotacaoBrasileira)
{
    configurar("LeiTransparenciaFiscal", 1);
    auto& f = ui::formulario<frmClass>();
    ui::teste::mostrar(&f);
    ui::teste::digitarTeclado(f.cmbDescricao, QStringLiteral("Máquinas portáteis"));
    ui::teste::digitar(f.txtCodigo, QStringLiteral("84713012"));
    ui::teste::digitarTeclado(f.txtAliqIPI, QStringLiteral("15"));
    confirmarGravacao();
    roteiro().esperarMensagem(QStringLiteral("Deseja atualizar a aliquota de IPI no cadastro dos produtos?"),
                              ui::Resposta::Nao);
    ui::teste::clicar(f.btnGravar);
    // No pending step proves that both the confirmation and the IPI question were really asked.
    EXPECT_EQ(roteiro().pendentes(), 0);
    EXPECT_EQ(valor("SELECT PercentualProdNac FROM ClassificacaoFiscal WHERE Codigo = '8471.30.12'"), 0);

    // The same code again: refused, with the percentages the check filled in still on screen.
    ui::teste::digitarTeclado(f.cmbDescricao, QStringLiteral("Outra máquina"));
    ui::teste::digitar(f.txtCodigo, QStringLiteral("84713012"));
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(janela.rodape, QStringLiteral(" Registro já existe no banco de dados central."));
    // The decimal comma is the point here: a filled-in "0" or "0.00" would fail.
    EXPECT_EQ(f.txtAliqImpNac->text(), QStringLiteral("0,00"));
    EXPECT_EQ(f.txtAliqImpImp->text(), QStringLiteral("0,00"));
}

TEST_F(TelasNCM, ImportacaoEscolheOArquivoEMostraOAndamento)
{
    // An old row that the import must replace. The file brings two rows, so the final count of 2
    // shows that this one is gone; otherwise it would be 3.
    sql("INSERT INTO TabelaIBPT (TabelaIBPTID, Codigo, Tabela, PercentualProdNac, PercentualProdImp) VALUES (1, '1', "
        "0, 1, 1)");
    const QString csv = QDir(base().pasta()).filePath(QStringLiteral("TabelaIBPTaxSP.csv"));
    {
        QFile f(csv);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file uses points for decimals, codes without dots and UTF-8 text, where the bytes C3
        // A1 are the letter á. The first line holds the headings and is not imported.
        f.write("codigo;ex;tipo;descricao;nacionalfederal;importadosfederal\r\n"
                "82054000;;0;Chaves de fenda;31.45;40.10\r\n"
                "84713012;01;0;Port\xC3\xA1teis;9.10;18.20\r\n");
    }
    auto& f = ui::formulario<frmClassImportar>();
    ui::teste::mostrar(&f);
    // Importing before a file is chosen gives this message instead of the confirmation.
    roteiro().esperarMensagem(QStringLiteral("Base de dados deve ser selecionada.")).comIcone(ui::Icone::Critico);
    ui::teste::clicar(f.btnImportar);
    roteiro().esperarArquivoAbrir(csv).comTitulo(QStringLiteral("Base de Dados - IBPT"));
    ui::teste::clicar(f.btnBuscarCaminhoBase);
    EXPECT_EQ(f.panCaminhoBase->text(), csv);
    roteiro().esperarMensagem(QStringLiteral("Confirma a importação de dados ?"), ui::Resposta::Sim);
    ui::teste::clicar(f.btnImportar);
    // The panels keep the last row read, the one with exception 01. The accented capital shows
    // that the text was decoded as UTF-8 before being put in upper case.
    EXPECT_EQ(f.panProduto->text(), QStringLiteral("PORTÁTEIS"));
    EXPECT_EQ(f.panExcecao->text(), QStringLiteral("01"));
    EXPECT_EQ(f.panTabela->text(), QStringLiteral("0"));
    EXPECT_EQ(f.panPercentual->text(), QStringLiteral("100,00%"));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TabelaIBPT"), 2);
    // The file's 82054000 has to match the stored 8205.40.00, so the import compares codes across
    // the two notations and updates the existing classification.
    EXPECT_EQ(valor("SELECT PercentualProdNac FROM ClassificacaoFiscal WHERE ClassificacaoFiscalID = 1"), 31.45);
}

class RegistrosPequenos : public TesteTelasProdutos {};

TEST_F(RegistrosPequenos, GruposSubGruposUnidadesEMarcas)
{
    // One row per window lets the same steps run over all four. abrir returns the shared base
    // class, and preencher fills what a window needs beyond the description.
    struct Caso {
        const char* nome;
        const char* tabela;
        std::function<cadastros::CadastroSimples&()> abrir;
        std::function<void(cadastros::CadastroSimples&)> preencher;
    };
    // The return types are written out because a lambda would otherwise deduce a value, and a
    // window cannot be copied.
    const Caso casos[] = {
        {"frmgprod", "GrupoProduto", []() -> cadastros::CadastroSimples& { return ui::formulario<frmgprod>(); },
         [](auto&) {}},
        {"frmmarca", "Marca", []() -> cadastros::CadastroSimples& { return ui::formulario<frmmarca>(); }, [](auto&) {}},
        {"frmunime", "UnidadeMedida", []() -> cadastros::CadastroSimples& { return ui::formulario<frmunime>(); },
         [](cadastros::CadastroSimples& f) {
             // The cast holds because preencher receives the window opened by abrir in the same
             // row.
             static_cast<frmunime&>(f).txtSimbolo->setText(QStringLiteral("MÇ"));
             static_cast<frmunime&>(f).txtSimboloFCI->setText(QStringLiteral("MC"));
         }},
        {"frmSGrPr", "SubGrupoProduto", []() -> cadastros::CadastroSimples& { return ui::formulario<frmSGrPr>(); },
         [](cadastros::CadastroSimples& f) {
             // A failed ASSERT leaves just this lambda, not the test; the save below would then
             // fail its own check.
             ASSERT_TRUE(ui::teste::escolherTexto(static_cast<frmSGrPr&>(f).cmbGrupo, QStringLiteral("Geral")));
         }},
    };
    for (const Caso& c : casos) {
        // Adds the window's name to any failure inside the loop, where the line alone would not
        // tell which case broke.
        SCOPED_TRACE(c.nome);
        auto& f = c.abrir();
        ui::teste::mostrar(&f);
        // The condition on the operating unit also checks that the save fills in that column with
        // 7.
        const QString contar =
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Descricao = 'Maçaneta' AND UnidadeOperacionalID = 7")
                .arg(QLatin1String(c.tabela));
        f.cmbDescricao->setEditText(QStringLiteral("Maçaneta"));
        c.preencher(f);
        confirmarGravacao();
        ui::teste::clicar(f.btnGravar);
        EXPECT_EQ(numero(contar), 1);
        // Differs from the stored text in its first letter's case, so the duplicate check must
        // ignore case.
        f.cmbDescricao->setEditText(QStringLiteral("maçaneta"));
        // The extra fields are filled again so that the duplicate is the reason for the refusal,
        // not a missing field.
        c.preencher(f);
        ui::teste::clicar(f.btnGravar);
        EXPECT_EQ(janela.rodape, QStringLiteral(" Registro já existe no banco de dados central."));
        ASSERT_TRUE(ui::teste::escolherTexto(f.cmbDescricao, QStringLiteral("Maçaneta")));
        confirmarExclusao();
        ui::teste::clicar(f.btnExcluir);
        EXPECT_EQ(numero(contar), 0);
    }
}

// The description of a sub-group is unique over the whole table, whatever its group; the row on
// screen saved unchanged passes its own duplicate check and keeps its group.
TEST_F(RegistrosPequenos, SubGrupoUnicoEntreGruposERegravadoSemMudar)
{
    // A second group is needed to try the same description under a group other than the one that
    // already has it.
    sql("INSERT INTO GrupoProduto (GrupoProdutoID, Descricao, UnidadeOperacionalID) VALUES (2, 'Ferragens de Goiânia', "
        "7)");
    auto& s = ui::formulario<frmSGrPr>();
    ui::teste::mostrar(&s);
    s.cmbDescricao->setEditText(QStringLiteral("ferramentas"));
    ASSERT_TRUE(ui::teste::escolherTexto(s.cmbGrupo, QStringLiteral("Ferragens de Goiânia")));
    ui::teste::clicar(s.btnGravar);
    EXPECT_EQ(janela.rodape, QStringLiteral(" Registro já existe no banco de dados central."));
    // Still the single seeded sub-group, so the refused save wrote nothing.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM SubGrupoProduto"), 1);

    s.cmbDescricao->setEditText(QString());
    ASSERT_TRUE(ui::teste::escolherTexto(s.cmbDescricao, QStringLiteral("Ferramentas")));
    EXPECT_EQ(s.cmbGrupo->texto(), QStringLiteral("Geral"));
    EXPECT_TRUE(s.btnExcluir->isEnabled());
    confirmarGravacao();
    ui::teste::clicar(s.btnGravar);
    // Joins both columns into one text, so a changed description or a lost group would fail the
    // same check.
    EXPECT_EQ(texto("SELECT Descricao || '|' || GrupoProdutoID FROM SubGrupoProduto"), QStringLiteral("Ferramentas|1"));
    // An empty description shows that the form was cleared after the save.
    EXPECT_TRUE(s.cmbDescricao->texto().isEmpty());
}

TEST_F(RegistrosPequenos, ChecagensProprias)
{
    auto& u = ui::formulario<frmunime>();
    ui::teste::mostrar(&u);
    u.cmbDescricao->setEditText(QStringLiteral("Metro"));
    u.txtSimbolo->setText(QStringLiteral("M"));
    // The symbol is filled in and the FCI one is not, so the message must name the FCI field.
    ui::teste::clicar(u.btnGravar);
    EXPECT_EQ(janela.rodape, QStringLiteral(" O campo \"Simbologia FCI\" precisa ser informado."));

    auto& g = ui::formulario<frmgprod>();
    ui::teste::mostrar(&g);
    // One character above the limit of 30.
    g.cmbDescricao->setEditText(QString(31, QLatin1Char('g')));
    ui::teste::clicar(g.btnGravar);
    EXPECT_EQ(janela.rodape, QStringLiteral(" O campo Descrição deve conter até 30 caracteres."));

    auto& s = ui::formulario<frmSGrPr>();
    ui::teste::mostrar(&s);
    // Fifty characters would be too many for a group, but here the message concerns the missing
    // group, not the length.
    s.cmbDescricao->setEditText(QString(50, QLatin1Char('s')));
    ui::teste::clicar(s.btnGravar);
    EXPECT_EQ(janela.rodape, QStringLiteral(" O campo \"Grupo\" precisa ser escolhido na lista."));

    // A group that still has sub-groups is kept by the database.
    ui::teste::mostrar(&g);
    g.cmbDescricao->setEditText(QString());
    ASSERT_TRUE(ui::teste::escolherTexto(g.cmbDescricao, QStringLiteral("Geral")));
    confirmarExclusao();
    // The database's refusal reaches the user as a message, after the deletion has been confirmed;
    // the test matches just its fixed beginning.
    roteiro().esperarMensagemContendo(QStringLiteral("Informe o seguinte erro para a Vantorel: "));
    ui::teste::clicar(g.btnExcluir);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM GrupoProduto"), 1);
}

TEST_F(RegistrosPequenos, JanelasRegistradasParaOsMenus)
{
    // Calls the real registration, since this test is about the windows being known by name, not
    // just their screens.
    gfRegistrarJanelasProdutos();
    for (const char* nome :
         {"frmprod", "frmClass", "frmClassImportar", "frmgprod", "frmSGrPr", "frmunime", "frmmarca"}) {
        EXPECT_TRUE(ui::janelaRegistrada(QLatin1String(nome))) << nome;
        // Takes the window out of the registry again, so that these names do not stay registered
        // for tests that run later.
        ui::removerRegistroJanela(QLatin1String(nome));
    }
}

} // namespace

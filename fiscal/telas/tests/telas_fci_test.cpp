// The FCI, monthly summary and production book windows as a user drives them: the menu
// entries, the summary's month check and its print, the book's print of one group per
// product and its own access check, and the worksheet processed, printed and exported.
#include "fiscal/telas/frmDIFAL.h"
#include "fiscal/telas/frmDemonstrativoMensal.h"
#include "fiscal/telas/frmFCI.h"
#include "fiscal/telas/frmFCIFicha.h"
#include "fiscal/telas/frmRegistroProducao.h"
#include "fiscal/telas/registro_janelas_fiscal.h"
#include "fiscal/tests/fci_teste.h"

#include "common/globais.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grade.h"
#include "platform/ui/janelas.h"
#include "platform/ui/servicos.h"
#include "platform/db/recordset.h"
#include "schema/fixture/relatorio_teste.h"
#include "shell/menus.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace fiscal::teste;
using ui::teste::clicar;

// Runs during static initialisation, ahead of the tests. The comma operator drops the call's own
// result and yields true, which gives the constant something to hold.
const bool telasFciConhecidas = (ui::registrarSomenteTelas(gfRegistrarJanelasFiscal), true);

// Common ground of the tests below: the report test base, the month's data in a MesFCI and a fixed
// working date. GoogleTest builds a new object for each test, so the pointer does not carry over
// from one to the next.
class TelasFCI : public relatorios::teste::TesteRelatorio {
protected:
    void SetUp() override
    {
        // The base goes first, so that MesFCI receives the connection of a base already set up.
        TesteRelatorio::SetUp();
        fci = std::make_unique<MesFCI>(conexao());
        fci->preparar();
        // The expected results depend on this date: it is the generation date of a saved form and
        // the 20240603 in the exported file's name.
        gdtDataTrabalho = QDate(2024, 6, 3);
    }
    // Queues the answer to a question that a later action will ask, so it has to be called before
    // that action. Passing false answers No.
    void sim(const QString& pergunta, bool resposta = true)
    {
        roteiro().esperarMensagem(pergunta, resposta ? ui::Resposta::Sim : ui::Resposta::Nao);
    }
    std::unique_ptr<MesFCI> fci;
};

TEST_F(TelasFCI, MenusAbremAsTelas)
{
    gfRegistrarJanelasFiscal();
    // The loop goes on after a failed EXPECT, and the streamed name tells which entry it was.
    for (const char* entrada : {"mnuListaDemonstrativoFiscal", "mnuListaFCI", "mnuListaDIFAL", "mnuRegistroProducao"})
        EXPECT_TRUE(gfEntradaDisponivel(QString::fromLatin1(entrada))) << entrada;
    // The book checks its own screen, as every report does.
    EXPECT_EQ(ui::formulario<frmRegistroProducao>().telaAcesso(), 200);
    EXPECT_EQ(ui::formulario<frmApICMS>().telaAcesso(), 201);
}

// Goes from a refused month to a valid one in the same window, then prints it and clears it. The
// print button has to be disabled when the window opens.
TEST_F(TelasFCI, DemonstrativoRecusaMesTrezeEImprimeOMes)
{
    // The printed PDF is read back as text, so the tool for that is demanded before anything else
    // runs.
    EXIGIR_PDFTOTEXT();
    auto& f = ui::formulario<frmDemonstrativoMensal>();
    ui::teste::mostrar(&f);
    EXPECT_FALSE(f.btnImprimir->isEnabled());
    f.txtMesAno->definirTexto(QStringLiteral("13/2024"));
    const QString mesInvalido = QStringLiteral("O campo Mês/Ano de Apuração é inválido.");
    // The box accepts 13/2024 as text; the refusal comes with the click, so the message is queued
    // before it.
    roteiro().esperarMensagem(mesInvalido).comIcone(ui::Icone::Informacao);
    clicar(f.btnRaioMesAno);
    // Nothing pending means that the queued message was really shown.
    EXPECT_EQ(roteiro().pendentes(), 0);
    f.txtMesAno->definirTexto(QStringLiteral("05/2024"));
    clicar(f.btnRaioMesAno);
    // The month 05/2024 is widened to its first and last day.
    EXPECT_EQ(f.panPeriodo->text(), QStringLiteral("Período de 01/05/2024 à 31/05/2024"));
    // Compared as text, so the thousands point and the decimal comma are checked along with the
    // amount.
    EXPECT_EQ(f.figura(QStringLiteral("panTotalVenda"))->text(), QStringLiteral("1.385,00"));
    // The fixture's natures are all of type 1: the purchase counts as a sale, not as a purchase.
    EXPECT_EQ(f.figura(QStringLiteral("panTotalCompras"))->text(), QStringLiteral("0,00"));
    // The path is obtained before the click, as the print goes there and textoPdf reads it
    // afterwards.
    const QString caminho = esperarImpressao(QStringLiteral("demonstrativo.pdf"));
    clicar(f.btnImprimir);
    const QString texto = textoPdf(caminho);
    // These are plain char literals with accents, hence the fromUtf8 before comparing.
    for (const char* t :
         {"Demonstrativo Mensal de Apuração Fiscal", "Período de 01/05/2024 à 31/05/2024", "A - Vendas no Mês",
          "Faturamento Liquido do Mês (A - B + C - D - IPI)",
          "Atenção: Os valores acima foram apurados conforme lançamentos nas notas de entradas e saídas."})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
    clicar(f.btnLimpar);
    EXPECT_EQ(f.figura(QStringLiteral("lblFaturamentoLiquido"))->text(), QStringLiteral("0,00"));
}

// Closed with the focus in the month box: the box loses it while the window is destroyed,
// and its end of editing must not check the month then (nor show that it is invalid).
TEST_F(TelasFCI, DemonstrativoFechadoComOFocoNoMesNaoConfereOMes)
{
    // Held as a pointer because the test itself deletes the window.
    auto* f = &ui::formulario<frmDemonstrativoMensal>();
    ui::teste::mostrar(f);
    ui::teste::focar(f->txtMesAno);
    f->txtMesAno->definirTexto(QStringLiteral("13/2024"));
    // An ASSERT, since without the focus in the box the deletion would not go through the case
    // under test.
    ASSERT_EQ(QApplication::focusWidget(), f->txtMesAno);
    // No message is queued beforehand: the window has to go without showing one, although 13/2024
    // is still in the box.
    delete f;
    // The deleted window must no longer count as loaded, or a later request could be given one
    // that is gone.
    EXPECT_FALSE(ui::formularioCarregado<frmDemonstrativoMensal>());
}

TEST_F(TelasFCI, LivroImprimeUmGrupoPorProduto)
{
    EXIGIR_PDFTOTEXT();
    // Changed in the database before the window is opened, so that the book finds transaction 61
    // under natureza1102.
    conexao().executar(QStringLiteral("UPDATE Transacao SET NaturezaID = ? WHERE TransacaoID = 61"),
                       {qlonglong(fci->mes().natureza1102)});
    auto& f = ui::formulario<frmRegistroProducao>();
    ui::teste::mostrar(&f);
    f.txtDataInicial->definirTexto(QStringLiteral("01/05/2024"));
    f.txtDataFinal->definirTexto(QStringLiteral("31/05/2024"));
    const QString caminho = pdf(QStringLiteral("livro.pdf"));
    // Unlike the summary's print, this one is expected as a preview; the expectation carries the
    // path whose text is read below.
    roteiro().esperarVisualizacao(false, caminho);
    clicar(f.btnProcessar);
    EXPECT_EQ(roteiro().pendentes(), 0);
    const QString texto = textoPdf(caminho);
    EXPECT_TRUE(texto.contains(QStringLiteral("REGISTRO DE CONTROLE DA PRODUÇÃO E DO ESTOQUE")));
    // Each group prints this label once, so counting it counts the groups.
    EXPECT_EQ(texto.count(QStringLiteral("Produto:")), 7); // empty groups kept
    EXPECT_TRUE(texto.contains(QStringLiteral("Carcaça de aço")));
    EXPECT_TRUE(texto.contains(QStringLiteral("03/05/2024")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Saldo de Transporte")));
}

// One run through processing, composition, row editor, print and export. The later steps work on
// what the processing at the start produced, so their order matters.
TEST_F(TelasFCI, FichaProcessaImprimeEExporta)
{
    EXIGIR_PDFTOTEXT();
    auto& ficha = ui::formulario<frmFCIFicha>();
    ficha.definirTag(QStringLiteral("1"));
    ficha.abrirFormulario(kFormularioMaio, QStringLiteral("01/06/2024 às 10:15:00"), QStringLiteral("05/2024"));
    // The questions are queued in the order they are asked: Yes to processing, No to limiting it
    // to products with outgoing movement.
    sim(QStringLiteral("Deseja processar a FCI deste formulário ?"));
    sim(QStringLiteral("Deseja processar somente os produtos com movimentação de saída?"), false);
    ficha.btnProcessar_Click();
    // Two rows are the heading and one product. It is an ASSERT because the cells of row 1 are
    // read next.
    ASSERT_EQ(ficha.grdLista->linhas(), 2);
    EXPECT_EQ(ficha.grdLista->textoMatriz(1, 1), QStringLiteral("MT-50"));
    // Column 5 is the figure that the row's editor shows again in txtSaidaInter.
    EXPECT_EQ(ficha.grdLista->textoMatriz(1, 5), QStringLiteral("100,00"));
    EXPECT_EQ(ficha.grdLista->textoMatriz(1, 7), QStringLiteral("25,00"));
    // Column 0 holds the number by which the row's composition is looked up.
    ficha.msMontarGridComposicao(ficha.grdLista->textoMatriz(1, 0).toLong());
    EXPECT_EQ(ficha.panCustoTotal->text(), QStringLiteral("45,00"));
    EXPECT_TRUE(ficha.btnGerenciar->isEnabled());
    // A double click on the row opens its editor with the form, the generation and the row's unit.
    ui::teste::mostrar(&ficha);
    // The function runs while the editor is open, so its checks see the boxes filled in. The cast
    // is unchecked and relies on the double click opening frmFCIFichaItem.
    roteiro().esperarModal([](QDialog& d) {
        auto& e = static_cast<frmFCIFichaItem&>(d);
        EXPECT_EQ(e.panIdFCI->text(), QStringLiteral("00001"));
        EXPECT_EQ(e.panDataGeracao->text(), QStringLiteral("01/06/2024 às 10:15:00"));
        EXPECT_EQ(e.panProdutoCodigo->text(), QStringLiteral("MT-50"));
        EXPECT_EQ(e.panUnidadeMedida->text(), QStringLiteral("PC"));
        EXPECT_EQ(e.txtSaidaInter->text(), QStringLiteral("100,00"));
        return 0;
    });
    // The final true makes it a double click; without it the cell is only clicked once.
    ui::teste::clicarCelula(ficha.grdLista, 1, 1, true);
    EXPECT_EQ(roteiro().pendentes(), 0);

    const QString caminho = esperarImpressao(QStringLiteral("fci.pdf"));
    ficha.btnImprimir_Click();
    const QString texto = textoPdf(caminho);
    EXPECT_TRUE(texto.contains(QStringLiteral("Ficha de Conteúdo de Importação - FCI")));
    EXPECT_TRUE(texto.contains(QStringLiteral("DADOS DO BEM OU MERCADORIA RESULTANTE DA INDUSTRIALIZAÇÃO")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Motor elétrico ½ cv")));
    EXPECT_TRUE(texto.contains(QStringLiteral("25,00")));

    auto& g = ui::formulario<frmFCIGerenciar>();
    g.preparar(kFormularioMaio, 1);
    // The export goes to the test's own folder, where the search below must find exactly one file.
    g.txtPastaGerar->setText(pasta_->path());
    // Three dialogs follow one another: the confirmation, the notice about content above zero and
    // the success message, of which only a part is compared.
    sim(QStringLiteral("Confirma a geração/exportação do arquivo FCI ?"));
    roteiro().esperarMensagem(
        QStringLiteral("Atenção:\rSomente serão gerados os produtos com conteudo de \rimportação superiores a zero."));
    roteiro().esperarMensagemContendo(QStringLiteral("gerado com sucesso."));
    g.Exportar();
    EXPECT_EQ(roteiro().pendentes(), 0);
    const QStringList arquivos = QDir(pasta_->path()).entryList({QStringLiteral("FCI_*.txt")});
    // Stops here on an empty list, for which first() would be invalid.
    ASSERT_EQ(arquivos.size(), 1);
    // Only the beginning is compared; what follows the working date in the name is left open.
    EXPECT_TRUE(arquivos.first().startsWith(QStringLiteral("FCI_11222333000181_20240603_")));
}

TEST_F(TelasFCI, PreencherFormularioDeOutraUnidadeNaoGrava)
{
    // Form 9 is given to unit 99, which is not the one the window works for.
    fci->formulario(9, QDate(2024, 4, 1), 99, QStringLiteral("HASH-DA-FILIAL"));
    // The window takes the form to open from this global, so both it and the expected message must
    // be in place before ui::formulario creates the window.
    glParametro1 = 9;
    roteiro().esperarMensagemContendo(QStringLiteral("outra unidade operacional"));
    auto& f = ui::formulario<frmFCIPreencher>();
    EXPECT_FALSE(f.btnGravar->isEnabled());
    EXPECT_FALSE(f.btnExcluir->isEnabled());
    // The other unit's text must not reach the box, not even for reading.
    EXPECT_EQ(f.txtCode->text(), QString());
}

// The first form of the list, clicked, enables "Ficha"; double-clicked, it opens in its window.
TEST_F(TelasFCI, ListaAbreOFormularioDaLinhaClicada)
{
    auto& l = ui::formulario<frmFCI>();
    l.definirTag(QStringLiteral("1"));
    ui::teste::mostrar(&l);
    l.txtDataInicial->definirTexto(QStringLiteral("01/2024"));
    l.txtDataFinal->definirTexto(QStringLiteral("12/2024"));
    clicar(l.btnRaioPesquisa);
    // The heading and the one form found in 2024; the clicks below need that row to exist.
    ASSERT_EQ(l.grdLista->linhas(), 2);
    ASSERT_EQ(l.grdLista->textoMatriz(1, 0).toLong(), kFormularioMaio);
    ui::teste::clicarCelula(l.grdLista, 1, 1);
    EXPECT_TRUE(l.btnFicha->isEnabled());
    // Reset so that the value seen inside the dialog can only come from the double click.
    glParametro1 = 0;
    roteiro().esperarModal([](QDialog&) {
        EXPECT_EQ(glParametro1, kFormularioMaio);
        return 0;
    });
    ui::teste::clicarCelula(l.grdLista, 1, 1, true);
    EXPECT_EQ(roteiro().pendentes(), 0);
}

// The month typed and left shows its period; typed again and saved without leaving it, the
// period written is that of the month in the box, not the one shown before.
TEST_F(TelasFCI, PreencherGravaOPeriodoDoMesDigitado)
{
    // Zero asks for a new form, where a number such as the 9 used above asks for an existing one.
    glParametro1 = 0;
    auto& f = ui::formulario<frmFCIPreencher>();
    f.definirTag(QStringLiteral("1"));
    ui::teste::mostrar(&f);
    // Only the digits are typed; the box's mask supplies the slash.
    ui::teste::digitar(f.txtMesAno, QStringLiteral("022024"));
    ui::teste::teclar(f.txtMesAno, Qt::Key_Tab);
    EXPECT_EQ(f.panDataInicial->text(), QStringLiteral("01/02/2024"));
    EXPECT_EQ(f.panAte->text(), QStringLiteral(" à "));
    // 2024 is a leap year, so February has to end on the 29th.
    EXPECT_EQ(f.panDataFinal->text(), QStringLiteral("29/02/2024"));
    EXPECT_EQ(QApplication::focusWidget(), f.txtProtocolo);

    ui::teste::substituirTexto(f.txtMesAno, QStringLiteral("032024"));
    sim(QStringLiteral("Confirma a inclusão desta Nova Ficha ?"));
    clicar(f.btnGravar);
    EXPECT_EQ(roteiro().pendentes(), 0);
    // The number given on saving is the key of the query below, so the test cannot go on without
    // it.
    ASSERT_GT(f.formulario(), 0);
    db::Recordset rs = conexao().consultar(
        QStringLiteral("SELECT FCIDataInicial, FCIDataFinal, FCIDataGeracao, FCIProtocolo, UnidadeOperacionalID FROM "
                       "FCIFormulario WHERE FCIFormularioID = ?"),
        {qlonglong(f.formulario())});
    ASSERT_FALSE(rs.eof());
    // March runs from the 1st to the 31st; dates taken from the panels filled earlier would have
    // given 1 to 29 February.
    EXPECT_EQ(rs.campo(0).toDate(), QDate(2024, 3, 1));
    EXPECT_EQ(rs.campo(1).toDate(), QDate(2024, 3, 31));
    EXPECT_EQ(rs.campo(2).toDate(), QDate(2024, 6, 3));
    EXPECT_TRUE(rs.campo(3).isNull()); // a form may hold its month only
    EXPECT_EQ(rs.campo(4).toLongLong(), qlonglong(ui::servicos().unidadeAtual()));
    // Padded with zeros to six places in base 10: form 12 would show as 000012.
    EXPECT_EQ(f.panIdFCI->text(), QStringLiteral("%1").arg(f.formulario(), 6, 10, QLatin1Char('0')));
    EXPECT_EQ(f.btnGravar->text(), QStringLiteral("&Gravar"));
    rs.fechar();

    // A second form for May, which has one: No to the question writes nothing.
    const auto formularios = [&] {
        // Queries again at each call, so the count taken before the click can be compared with the
        // one after it.
        return conexao().consultar(QStringLiteral("SELECT COUNT(*) FROM FCIFormulario")).campo(0).toInt();
    };
    const int antes = formularios();
    // The window still holds the form just saved. Zeroing the global and clearing the window makes
    // the next save a new form instead of a change to that one.
    glParametro1 = 0;
    f.msLimpar();
    ui::teste::digitar(f.txtMesAno, QStringLiteral("052024"));
    sim(QStringLiteral("Foi encontrada um formulario para o mês selecionado. Deseja criar um novo registro?"), false);
    clicar(f.btnGravar);
    EXPECT_EQ(roteiro().pendentes(), 0);
    EXPECT_EQ(formularios(), antes);
}

// The manual entry takes its product by the beginning of the description, as typed; a value
// below zero is refused before the question and nothing is written.
TEST_F(TelasFCI, EntradaManualPelaDescricaoSemValorNegativo)
{
    auto& m = ui::formulario<frmFCIFichaItemManual>();
    m.preparar(kFormularioMaio, 1);
    ui::teste::mostrar(&m);
    ui::teste::digitarTeclado(m.cmbDescricao, QStringLiteral("Bomba d"));
    // Only the beginning was typed, so the full description is picked from the list; the product's
    // code must then fill in by itself.
    ASSERT_TRUE(ui::teste::escolherTexto(m.cmbDescricao, QStringLiteral("Bomba d'água São Paulo")));
    EXPECT_EQ(m.txtCodigo->text(), QStringLiteral("BB-54"));
    EXPECT_FALSE(m.lblOriogem->text().isEmpty());
    // The three amounts agree except for the sign: 20,00 out of 80,00 is 25%. The negative parcel
    // is thus the one reason to refuse.
    ui::teste::substituirTexto(m.txtSaidaInter, QStringLiteral("80,00"));
    ui::teste::substituirTexto(m.txtParcelaImp, QStringLiteral("-20,00"));
    ui::teste::substituirTexto(m.txtConteudo, QStringLiteral("25,00"));
    clicar(m.chkControle);
    // Counts the rows of this product alone, so those of other products in the table do not
    // matter.
    const auto linhas = [&] {
        return conexao()
            .consultar(QStringLiteral("SELECT COUNT(*) FROM FCIApuracao WHERE ProdutoID = ?"), {qlonglong(kBomba)})
            .campo(0)
            .toInt();
    };
    clicar(m.btnGravar);
    // The refusal is written in the footer, not in a message box, and the focus goes to the box at
    // fault.
    EXPECT_TRUE(ui::servicos().textoRodape().contains(
        QStringLiteral("O campo \"Valor da Parcela Importada do Exterior\" não pode ser negativo.")));
    EXPECT_EQ(QApplication::focusWidget(), m.txtParcelaImp);
    EXPECT_EQ(linhas(), 0);

    // Only the refused box is typed again; the 80,00 and 25,00 must have survived the refusal, as
    // the saved row shows.
    ui::teste::substituirTexto(m.txtParcelaImp, QStringLiteral("20,00"));
    sim(QStringLiteral("Confirma a gravação ?"));
    clicar(m.btnGravar);
    EXPECT_EQ(roteiro().pendentes(), 0);
    EXPECT_EQ(linhas(), 1);
    db::Recordset rs =
        conexao().consultar(QStringLiteral(
                                "SELECT FCIValorSaida, FCIParcelaImportada, FCIPercentualAtual, FCINumeroControle, "
                                "FCITipoApuracao FROM FCIApuracao WHERE ProdutoID = ?"),
                            {qlonglong(kBomba)});
    EXPECT_DOUBLE_EQ(rs.campo(0).toDouble(), 80.0);
    EXPECT_DOUBLE_EQ(rs.campo(1).toDouble(), 20.0);
    EXPECT_DOUBLE_EQ(rs.campo(2).toDouble(), 25.0);
    EXPECT_TRUE(rs.campo(3).isNull());
    // A row saved by this window is marked M in FCITipoApuracao.
    EXPECT_EQ(rs.campo(4).toString(), QStringLiteral("M"));
    EXPECT_TRUE(m.txtCodigo->text().isEmpty()); // ready for the next product
}

} // namespace

/*
 * Exercises the register of operation natures from the user's side: fill the form, save, read the
 * row back with SQL, then load it again through the description list. The tests share globals with
 * the form, such as the company type, the experience level and the two parameters that carry ids
 * between windows, so these are set before the action that reads them. Answers to message boxes
 * and dialogs are likewise queued before the click that opens them. Other tests cover refusals,
 * the tax regime, deletion, the counter-sale check and the search dialog.
 */
#include "transactions/telas/frmNatur.h"
#include "transactions/telas/frmPesNatur.h"
#include "transactions/telas/tests/apoio_telas.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "transactions/condicao_pagamento.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grade.h"
#include "platform/ui/grupos.h"
#include "shell/menus.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace transacoes;
using ui::teste::clicar;
using ui::teste::escolher;
using ui::teste::escolherTexto;

namespace {

const QString kVendas = QStringLiteral("Vendas de Mercadorias/Produtos");

// A typical test calls regimeNormal, opens the form, then uses preencher and gravar to store a
// nature, coluna to inspect its row and carregar to bring it back. preencher saves nothing itself,
// so a test can alter a field between the two.
class JanelaNatureza : public teste::TesteJanelas {
protected:
    void SetUp() override
    {
        TesteJanelas::SetUp();
        // Assigned after the base set-up, so nothing done there can replace it, and before a test
        // opens the form. A test for another company type overwrites it first thing.
        giTipoEmpresaID = 1234;
    }
    // Value 3 makes the form show the PIS and COFINS rates. Tests that skip this call and look at
    // the tax frame find the Simples Nacional boxes instead. Call it before opening the window.
    void regimeNormal() { sql(QStringLiteral("UPDATE Configuracao SET OptanteSimplesFederal = 3")); }

    // A sale nature typed and chosen as a user would, ready to save.
    void preencher(frmNatur& f, const QString& codigo, const QString& descricao)
    {
        f.cmbDescricao->setEditText(descricao);
        f.txtCodigo->setText(codigo);
        f.txtAbreviacao->setText(QStringLiteral("Venda"));
        f.txtClassificacao->setPlainText(QStringLiteral("Venda de mercadoria em Goiânia"));
        f.cmbPlano->setEditText(QStringLiteral("Vendas"));
        // Typing "Vendas" first narrows the list, then the full text is picked from it. A failed
        // ASSERT here leaves this helper and not the test that called it.
        ASSERT_TRUE(escolherTexto(f.cmbPlano, kVendas));
        escolher(f.cmbPIS, 0);
        escolher(f.cmbCOFINS, 0);
        // The typed text narrows the list so that index 0 is the wanted entry, the one stored as
        // TributacaoIPIID 50. Without it, index 0 would depend on the list's order.
        f.cmbIPI->setEditText(QStringLiteral("I50"));
        escolher(f.cmbIPI, 0);
        escolher(f.cmbIPIEnq, 0);
    }
    long gravar(frmNatur& f)
    {
        confirmarGravacao();
        clicar(f.btnGravar);
        // The highest id is the new row's after an insert. After an update it may belong to a
        // different nature, so tests that save a loaded nature again ignore the result.
        return numero(QStringLiteral("SELECT MAX(NaturezaID) FROM Natureza"));
    }
    QVariant coluna(long id, const char* c)
    {
        // A column name cannot be a bound parameter, so it is placed in the text and must come
        // from a literal in the test; the id is bound.
        return valor(QStringLiteral("SELECT %1 FROM Natureza WHERE NaturezaID = ?").arg(QLatin1String(c)),
                     {qlonglong(id)});
    }
    void carregar(frmNatur& f, const QString& codigo, const QString& item)
    {
        // The codigo argument may be just the start of the code: "5", "5.1" and "5.102" are all
        // used. The item must match the whole list entry, code and description, and picking it
        // loads the nature.
        f.cmbDescricao->setEditText(codigo);
        ASSERT_TRUE(escolherTexto(f.cmbDescricao, item));
    }
};

TEST_F(JanelaNatureza, NaturezaGravadaPelaJanelaVoltaNaCarga)
{
    regimeNormal();
    sql(QStringLiteral("INSERT INTO Historico (HistoricoID, Descricao, UnidadeOperacionalID) VALUES (3, "
                       "'Mensagem de São Paulo', 7)"));
    sql(QStringLiteral("INSERT INTO PlanoConta (PlanoContaID, SensoPlanoID, Descricao, UnidadeOperacionalID) VALUES "
                       "(90, 3, 'Remessas para Goiânia', 7)"));
    auto& f = abrir<frmNatur>();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Naturezas de Operação"));
    EXPECT_EQ(f.fraImpostos->title(), QStringLiteral("Aliquotas de Impostos"));
    EXPECT_TRUE(f.txtAliquotaPIS->isVisibleTo(&f));
    // isVisibleTo asks about the box relative to the form, so the answer does not depend on the
    // form being on screen.
    EXPECT_FALSE(f.txtAliquotaSNTotal->isVisibleTo(&f));
    EXPECT_FALSE(f.btnExcluir->isEnabled());
    EXPECT_TRUE(f.optSenso->marcado(1));
    EXPECT_TRUE(f.optNatureza->marcado(kNaturezaVendas));
    EXPECT_TRUE(f.chkInfluencia->isChecked());
    EXPECT_EQ(f.cmbGerarFCI->texto(), QStringLiteral("1 - SIM"));

    preencher(f, QStringLiteral("5.102"), QStringLiteral("Venda de mercadoria"));
    clicar(f.optNatureza->opcao(kNaturezaOutrasSaidas));
    // preencher left a sales account in the box. Its text has to go before the list is searched
    // again, or it would still filter out the account inserted above.
    f.cmbPlano->setEditText(QString());
    // Exits of other kinds list the accounts of SensoPlanoID 3.
    ASSERT_TRUE(escolherTexto(f.cmbPlano, QStringLiteral("Remessas para Goiânia")));
    ui::teste::substituirTexto(f.txtAliquotaPIS, QStringLiteral("1,65"));
    ui::teste::substituirTexto(f.txtBCDescCOFINS, QStringLiteral("12,5"));
    clicar(f.chkNaoCalcularIcmsSt);
    clicar(f.chkFrenteCaixa);
    clicar(f.optIsento);
    escolher(f.cmbGerarFCI, 1);
    ASSERT_TRUE(escolherTexto(f.cboMensagem, QStringLiteral("Mensagem de São Paulo")));
    const long id = gravar(f);
    ASSERT_EQ(id, 1);
    EXPECT_EQ(coluna(id, "TipoNatureza").toInt(), 4);
    // The direction button at index 1 is stored as SensoID 2, so the stored number is one more
    // than the button's index.
    EXPECT_EQ(coluna(id, "SensoID").toInt(), 2);
    EXPECT_EQ(coluna(id, "TributacaoIPIID").toInt(), 50);
    EXPECT_EQ(coluna(id, "TributacaoIPIEnqId").toInt(), teste::kEnquadramentoGrupo1);
    EXPECT_DOUBLE_EQ(coluna(id, "PISAliquota").toDouble(), 1.65);
    EXPECT_DOUBLE_EQ(coluna(id, "DescontoBaseCOFINS").toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(coluna(id, "SNAliquotaTotal").toDouble(), 0);
    // The box is worded as a negative, so ticking it stores 0. The load turns it round again, and
    // the box must come back ticked.
    EXPECT_EQ(coluna(id, "CalculaIcmsST").toInt(), 0);
    EXPECT_EQ(coluna(id, "FrenteCaixa").toInt(), 1);
    EXPECT_EQ(coluna(id, "TributacaoSemICMS").toInt(), 2);
    // No IPI option was clicked, so 3 is the form's initial choice; after the reload it shows as
    // optIPIOutras.
    EXPECT_EQ(coluna(id, "TributacaoSemIPI").toInt(), 3);
    EXPECT_EQ(coluna(id, "GerarFCI").toInt(), 2);
    EXPECT_EQ(coluna(id, "HistoricoID").toInt(), 3);
    // The window is cleared for the next nature.
    EXPECT_TRUE(f.cmbDescricao->texto().isEmpty());
    EXPECT_FALSE(f.btnExcluir->isEnabled());
    EXPECT_FALSE(f.chkFrenteCaixa->isChecked());

    // The description list filters by the beginning of the code.
    f.cmbDescricao->setEditText(QStringLiteral("Venda"));
    f.cmbDescricao->showPopup();
    EXPECT_EQ(f.cmbDescricao->quantidade(), 0);
    f.cmbDescricao->hidePopup();
    carregar(f, QStringLiteral("5.1"), QStringLiteral("5.102 - Venda de mercadoria"));
    EXPECT_EQ(f.naturezaCarregada(), id);
    EXPECT_EQ(f.cmbDescricao->texto(), QStringLiteral("Venda de mercadoria"));
    EXPECT_EQ(f.txtCodigo->text(), QStringLiteral("5.102"));
    EXPECT_TRUE(f.btnExcluir->isEnabled());
    EXPECT_TRUE(f.optNatureza->marcado(kNaturezaOutrasSaidas));
    EXPECT_EQ(f.cmbPlano->texto(), QStringLiteral("Remessas para Goiânia"));
    EXPECT_EQ(coluna(id, "PlanoContaID").toInt(), 90);
    EXPECT_EQ(f.cmbIPIEnq->tag().toLong(), teste::kEnquadramentoGrupo1);
    EXPECT_EQ(f.txtAliquotaPIS->texto(), QStringLiteral("1,65"));
    // The box shows two decimals whatever was typed: 12,5 goes in, 12.5 is stored and 12,50 comes
    // back.
    EXPECT_EQ(f.txtBCDescCOFINS->texto(), QStringLiteral("12,50"));
    EXPECT_TRUE(f.chkNaoCalcularIcmsSt->isChecked());
    EXPECT_TRUE(f.chkFrenteCaixa->isChecked());
    EXPECT_TRUE(f.optIsento->isChecked());
    EXPECT_TRUE(f.optIPIOutras->isChecked());
    EXPECT_EQ(f.cmbGerarFCI->texto(), QStringLiteral("2 - NÃO"));
    EXPECT_EQ(f.cboMensagem->texto(), QStringLiteral("Mensagem de São Paulo"));

    // Saved again unchanged: its own code is no duplicate.
    gravar(f);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Natureza")), 1);
    EXPECT_EQ(coluna(id, "TipoNatureza").toInt(), 4);
}

TEST_F(JanelaNatureza, ChecagensDosCamposParamAntesDeGravar)
{
    regimeNormal();
    auto& f = abrir<frmNatur>();
    // Each case spoils one field of a complete form and gives the footer text expected for it. The
    // long description has 101 characters, one more than the limit of 100.
    const struct {
        const char* caso;
        std::function<void(frmNatur&)> estragar;
        const char* mensagem;
    } casos[] = {
        {"descrição", [](frmNatur& n) { n.cmbDescricao->setEditText(QString()); },
         "O campo \"Descrição\" precisa ser informado."},
        {"descrição longa", [](frmNatur& n) { n.cmbDescricao->setEditText(QString(101, QLatin1Char('a'))); },
         "O campo Descrição deve conter até 100 caracteres."},
        {"abreviação", [](frmNatur& n) { n.txtAbreviacao->clear(); },
         "O campo \"Abreviação para Impressão na Nota Fiscal\" precisa ser informado."},
        {"código", [](frmNatur& n) { n.txtCodigo->setText(QStringLiteral("  ")); },
         "O campo \"Código/CFOP\" precisa ser informado."},
        {"conta navegada com as setas",
         [](frmNatur& n) {
             // The typed text is not touched here, just the tag that holds the chosen account's
             // id. An id of 0 must be refused even when the box shows an account name.
             n.cmbPlano->definirTag(0L);
         },
         "O campo \"Conta\" precisa ser escolhido na lista."},
        {"PIS digitado", [](frmNatur& n) { n.cmbPIS->definirTag(QString()); },
         "O campo \"PIS/PASEP\" precisa ser escolhido na lista."},
        {"enquadramento", [](frmNatur& n) { n.cmbIPIEnq->setEditText(QString()); },
         "O campo \"Enquadramento IPI\" precisa ser informado."},
        {"PIS não numérico", [](frmNatur& n) { n.txtAliquotaPIS->definirTexto(QStringLiteral("abc")); },
         "O campo \"PIS (%)\" precisa ser numérico."},
        {"redução vazia", [](frmNatur& n) { n.txtBCDescPIS->definirTexto(QString()); },
         "O campo \"PIS (%)\" precisa ser informado."},
        {"classificação", [](frmNatur& n) { n.txtClassificacao->clear(); },
         "O campo \"Classificação (Descrição da Natureza de Operação)\" precisa ser informado."},
    };
    for (const auto& c : casos) {
        // Clearing and refilling on each turn removes the damage of the previous case, so the
        // message can be traced to a single field. The same code can be reused because no turn
        // stores a row.
        clicar(f.btnLimpar);
        preencher(f, QStringLiteral("5.102"), QStringLiteral("Venda"));
        c.estragar(f);
        clicar(f.btnGravar);
        EXPECT_EQ(janela.rodape.trimmed(), QString::fromUtf8(c.mensagem)) << c.caso;
        EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Natureza")), 0) << c.caso;
    }
    // Beginners also get the box.
    giNivelExperiencia = 1;
    // The classification emptied by the last case is not filled in again, yet the message names
    // the abbreviation, so that field is checked first.
    f.txtAbreviacao->clear();
    roteiro().esperarMensagem(QStringLiteral("O campo \"Abreviação para Impressão na Nota Fiscal\" precisa ser informado."));
    clicar(f.btnGravar);
}

TEST_F(JanelaNatureza, CodigoDeOutraNaturezaERecusado)
{
    Natureza outra = teste::naturezaVenda(QStringLiteral("5.102"), QStringLiteral("Venda de Goiânia"));
    // The first nature is stored under another unit and the form then works under unit 7, so the
    // clash of codes has to be found across units.
    janela.unidade = -2;
    ASSERT_TRUE(gravarNatureza(outra, 1).ok);
    janela.unidade = 7;
    auto& f = abrir<frmNatur>();
    preencher(f, QStringLiteral("5.102"), QStringLiteral("Venda"));
    giNivelExperiencia = 1;
    roteiro().esperarMensagem(QStringLiteral("Registro já existe no banco de dados central.")).comIcone(ui::Icone::Informacao);
    clicar(f.btnGravar);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Natureza")), 1);
}

TEST_F(JanelaNatureza, NoSimplesAsAliquotasDePisECofinsVaoZeradas)
{
    // The row starts with PIS and COFINS rates above zero. Saving it under Simples Nacional must
    // write zeros over them, although their boxes are hidden, and keep the total rate of 4.
    Natureza n = teste::naturezaVenda(QStringLiteral("5.102"), QStringLiteral("Venda"));
    n.snAliquotaTotal = 4;
    ASSERT_TRUE(gravarNatureza(n, 1).ok); // PIS 1,65 and COFINS 7,60 from the normal regime
    auto& f = abrir<frmNatur>();
    EXPECT_EQ(f.fraImpostos->title(), QStringLiteral("Simples Nacional"));
    EXPECT_EQ(f.lblImpostoI->text(), QStringLiteral("TOTAL (%)"));
    EXPECT_EQ(f.lblImpostoII->text(), QStringLiteral("ICMS (%)"));
    EXPECT_TRUE(f.txtAliquotaSNTotal->isVisibleTo(&f));
    EXPECT_FALSE(f.txtAliquotaPIS->isVisibleTo(&f));
    carregar(f, QStringLiteral("5"), QStringLiteral("5.102 - Venda"));
    EXPECT_EQ(f.txtAliquotaSNTotal->texto(), QStringLiteral("4,00"));
    // Under this regime the checks follow the boxes on view: an empty ICMS rate stops the save.
    // The nature stays loaded, so filling that one box is enough for the next attempt.
    f.txtAliquotaSNICMS->definirTexto(QString());
    clicar(f.btnGravar);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("O campo \"ICMS (%)\" precisa ser informado."));
    ui::teste::substituirTexto(f.txtAliquotaSNICMS, QStringLiteral("1,25"));
    gravar(f);
    EXPECT_DOUBLE_EQ(coluna(n.naturezaID, "PISAliquota").toDouble(), 0);
    EXPECT_DOUBLE_EQ(coluna(n.naturezaID, "COFINSAliquota").toDouble(), 0);
    EXPECT_DOUBLE_EQ(coluna(n.naturezaID, "SNAliquotaTotal").toDouble(), 4);
    EXPECT_DOUBLE_EQ(coluna(n.naturezaID, "SNAliquotaICMS").toDouble(), 1.25);
}

TEST_F(JanelaNatureza, SentidoTrocadoEsvaziaAContaEEscolheOTipo)
{
    regimeNormal();
    auto& f = abrir<frmNatur>();
    preencher(f, QStringLiteral("1.102"), QStringLiteral("Compra"));
    // Index 0 is the incoming direction. The sales account no longer fits and is dropped, the kind
    // moves to purchases, and sale returns stay available because those goods come in.
    clicar(f.optSenso->opcao(0));
    EXPECT_TRUE(f.cmbPlano->texto().isEmpty());
    EXPECT_TRUE(f.cmbPlano->tag().isEmpty());
    EXPECT_TRUE(f.optNatureza->marcado(kNaturezaCompras));
    EXPECT_FALSE(f.optNatureza->opcao(kNaturezaVendas)->isEnabled());
    EXPECT_TRUE(f.optNatureza->opcao(kNaturezaDevolucaoVendas)->isEnabled());
    // This direction allows sales again but does not rule out purchases, so the marked kind stays
    // where it was.
    clicar(f.optSenso->opcao(2));
    EXPECT_TRUE(f.optNatureza->opcao(kNaturezaVendas)->isEnabled());
    EXPECT_TRUE(f.optNatureza->marcado(kNaturezaCompras));

    // A picked account of another direction leaves none.
    clicar(f.optSenso->opcao(0));
    // The global carries the id of the account to select and is read by the call below, so it must
    // be set before each call. With the incoming direction marked, the sales account leaves the
    // tag empty while the purchases account is accepted.
    glParametro1 = teste::kContaVendas;
    f.msMontarComboPlanoConta();
    EXPECT_TRUE(f.cmbPlano->tag().isEmpty());
    glParametro1 = teste::kContaCompras;
    f.msMontarComboPlanoConta();
    EXPECT_EQ(f.cmbPlano->tag().toLong(), teste::kContaCompras);
    EXPECT_FALSE(f.cmbPlano->texto().isEmpty());

    // A stored kind of 3 shows the direction's kind and is saved with it.
    sql(QStringLiteral("INSERT INTO Natureza (UnidadeOperacionalID, NaturezaID, Codigo, Descricao, SensoID, "
                       "TipoNatureza, PlanoContaID) VALUES (7, 9, '6.949', 'Outra saída', 2, 3, 1)"));
    clicar(f.btnLimpar);
    carregar(f, QStringLiteral("6"), QStringLiteral("6.949 - Outra saída"));
    EXPECT_TRUE(f.optNatureza->marcado(kNaturezaVendas));
    EXPECT_TRUE(f.chkNaoCalcularIcmsSt->isChecked()); // CalculaIcmsST Null
    // The INSERT gives GerarFCI no value and the form shows NÃO, whereas a newly opened form
    // starts at SIM.
    EXPECT_EQ(f.cmbGerarFCI->texto(), QStringLiteral("2 - NÃO"));
    // The inserted row lacks fields that the save insists on. They are filled in here so that the
    // save reaches the table and the stored kind can be compared.
    f.txtAbreviacao->setText(QStringLiteral("Outra"));
    f.txtClassificacao->setPlainText(QStringLiteral("Outra saída"));
    escolher(f.cmbPIS, 0);
    escolher(f.cmbCOFINS, 0);
    escolher(f.cmbIPI, 0);
    escolher(f.cmbIPIEnq, 0);
    gravar(f);
    EXPECT_EQ(coluna(9, "TipoNatureza").toInt(), kNaturezaVendas);
}

TEST_F(JanelaNatureza, FrenteDeCaixaDaJanelaPrincipalLeAMarcaDaNatureza)
{
    regimeNormal();
    // A cash condition is stored first, so that the nature's mark is what changes between the
    // counter-sale checks below.
    CondicaoPagamento dinheiro;
    dinheiro.tipoLancamentoID = kTipoDinheiro;
    dinheiro.descricao = QStringLiteral("Dinheiro");
    dinheiro.quantidadeParcelas = 1;
    ASSERT_TRUE(gravarCondicaoPagamento(dinheiro, 1).ok);
    auto& f = abrir<frmNatur>();
    preencher(f, QStringLiteral("5.102"), QStringLiteral("Venda balcão"));
    clicar(f.chkFrenteCaixa);
    gravar(f);
    EXPECT_TRUE(gfConsistirFrenteCaixa());

    // Another nature saved without the box keeps the counter sale working.
    preencher(f, QStringLiteral("5.405"), QStringLiteral("Venda com ST"));
    gravar(f);
    EXPECT_TRUE(gfConsistirFrenteCaixa());

    // The counter-sale nature saved with the box clear leaves none: the check
    // says so and opens this register.
    carregar(f, QStringLiteral("5.102"), QStringLiteral("5.102 - Venda balcão"));
    // The click toggles the box. The nature was loaded with it ticked, so this clears it; on a
    // form not yet loaded it would do the opposite.
    clicar(f.chkFrenteCaixa);
    gravar(f);
    roteiro().esperarMensagem(QStringLiteral("Atenção!\rNenhuma Natureza de Operação está cadastrada para ser "
                                             "utilizada no Frente de Caixa."));
    EXPECT_FALSE(gfConsistirFrenteCaixa());
    EXPECT_TRUE(gfEntradaDisponivel(QStringLiteral("mnuNatureza")));
}

TEST_F(JanelaNatureza, CaixaDoFrenteDeCaixaSoParaQuemVendeNoBalcao)
{
    // Replaces the type given in SetUp and must come before the window opens, since the boxes are
    // examined straight after opening.
    giTipoEmpresaID = 23;
    auto& f = abrir<frmNatur>();
    EXPECT_FALSE(f.chkFrenteCaixa->isEnabled());
    EXPECT_FALSE(f.chkControlarTerceiro->isEnabled());
}

TEST_F(JanelaNatureza, NaturezaEmUsoNaoSaiELimpaAJanela)
{
    Natureza n = teste::naturezaVenda(QStringLiteral("5.102"), QStringLiteral("Venda"));
    ASSERT_TRUE(gravarNatureza(n, 1).ok);
    // The sale gives the nature a row in Transacao that refers to it, which is what makes the
    // first deletion fail.
    ASSERT_GT(teste::comporVenda({.natureza = n.naturezaID, .condicao = 0}).transacaoId, 0);
    auto& f = abrir<frmNatur>();
    carregar(f, QStringLiteral("5"), QStringLiteral("5.102 - Venda"));
    // Two boxes appear in one click: the question, then the error. Both replies are queued
    // beforehand in that order.
    confirmarExclusao();
    roteiro().esperarMensagemContendo(QStringLiteral("Informe o seguinte erro para a Vantorel: "));
    clicar(f.btnExcluir);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Natureza")), 1);
    // A failed deletion keeps the row but still empties the form, so the nature has to be loaded
    // again before the second attempt.
    EXPECT_EQ(f.naturezaCarregada(), 0);
    EXPECT_FALSE(f.btnExcluir->isEnabled());

    // With the sale gone nothing refers to the nature, and the same steps now delete it.
    sql(QStringLiteral("DELETE FROM Transacao"));
    carregar(f, QStringLiteral("5"), QStringLiteral("5.102 - Venda"));
    confirmarExclusao();
    clicar(f.btnExcluir);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Natureza")), 0);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("Exclusão efetuada com êxito."));
}

TEST_F(JanelaNatureza, PesquisaAchaAPrimeiraLinhaQueContemOTexto)
{
    regimeNormal();
    // The codes are inserted out of order on purpose of the grid check: 1.102 goes in second but
    // must be listed first. All three are built as sales, which is why even 1.102 shows as an
    // exit.
    for (auto [codigo, descricao] : {std::pair{"5.102", "Venda de São Paulo"}, {"1.102", "Compra de Goiânia"}, {"5.405", "Venda com ST de Goiânia"}}) {
        Natureza n = teste::naturezaVenda(QLatin1String(codigo), QString::fromUtf8(descricao));
        ASSERT_TRUE(gravarNatureza(n, 1).ok);
    }
    auto& f = abrir<frmNatur>();
    const long esperada = numero(QStringLiteral("SELECT NaturezaID FROM Natureza WHERE Codigo = '1.102'"));
    // The click that opens the dialog does not return until it closes, so its steps are queued
    // here first. The name given at the end ties them to frmPesNatur, which the cast relies on.
    roteiro().esperarModal(
        [](QDialog& d) {
            auto& p = static_cast<frmPesNatur&>(d);
            ui::teste::mostrar(&p);
            EXPECT_EQ(p.windowTitle(), QStringLiteral("Pesquisar de Natureza de Operação"));
            EXPECT_EQ(p.grdGrade->textoMatriz(0, 4), QStringLiteral("PIS (%)"));
            // Row 0 holds the headings, so three natures make four rows.
            EXPECT_EQ(p.grdGrade->linhas(), 4);
            EXPECT_EQ(p.grdGrade->textoMatriz(1, 1), QStringLiteral(" 1.102"));
            EXPECT_EQ(p.grdGrade->textoMatriz(1, 3), QStringLiteral("  Saída "));
            EXPECT_EQ(p.grdGrade->textoMatriz(1, 4), QStringLiteral("1,65"));
            // The capitals must match "Goiânia", accented letter included. Rows 1 and 3 both
            // contain it, and the search stops at row 1.
            p.txtProcurar->setText(QStringLiteral("GOIÂNIA"));
            clicar(p.btnRaioPesquisa);
            EXPECT_EQ(p.grdGrade->linha(), 1);
            clicar(p.btnRaioPesquisa); // each search starts again at the top
            EXPECT_EQ(p.grdGrade->linha(), 1);
            ui::teste::clicarCelula(p.grdGrade, p.grdGrade->linha(), 2, true);
            return 1;
        },
        QStringLiteral("frmPesNatur"));
    clicar(f.btnBinoculoNatureza);
    // The dialog hands the picked id back through this global, and the form then loads that
    // nature.
    EXPECT_EQ(glParametro2, esperada);
    EXPECT_EQ(f.naturezaCarregada(), esperada);
    EXPECT_EQ(f.txtCodigo->text(), QStringLiteral("1.102"));

    // Leaving with "&Sair" keeps what was shown.
    roteiro().esperarModal(
        [](QDialog& d) {
            ui::teste::mostrar(&d);
            clicar(static_cast<frmPesNatur&>(d).btnSair);
            return 0;
        },
        QStringLiteral("frmPesNatur"));
    clicar(f.btnBinoculoNatureza);
    EXPECT_EQ(f.naturezaCarregada(), esperada);
}

} // namespace

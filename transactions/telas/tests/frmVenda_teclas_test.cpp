// The transaction form's keys and lookups as a clerk uses them: F2 for a standard text, F3
// between automatic and typed bases, F5 and F7 doing nothing on the form, F12 changing every
// value at once, F11 refusing a client that is no unit of the group, Enter moving from field to
// button; and a sale found again by number, by the history lookup and by its access key.
#include "common/parametros_janela.h"
#include "platform/ui/abas.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grade.h"
#include "platform/ui/tag.h"
#include "transactions/telas/frmCoVen.h"
#include "transactions/telas/frmDesPG.h"
#include "transactions/telas/frmHisVe.h"
#include "transactions/telas/frmVenda.h"
#include "transactions/telas/tests/janela_venda.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using ui::teste::clicar;
using ui::teste::substituirTexto;
using ui::teste::teclar;

namespace transacoes::teste {
namespace {

const bool telasConhecidasTeclas = (ui::registrarSomenteTelas(gfRegistrarJanelasTransacoes), true);

// An NF-e access key of São Paulo (35), March 2024, the head office's CNPJ, model 55, series 1,
// number 45, with its check digit.
const QString kChaveVenda = QStringLiteral("35240311222333000181550010000000451000000456");

// The standard-text picker.
class TextoPadraoDuble : public ui::Formulario {
public:
    TextoPadraoDuble() { setObjectName(QStringLiteral("frmCoHis")); }
};

// The transfer screen: what the opener handed it.
class TransferenciaDuble : public ui::Formulario {
public:
    TransferenciaDuble() { setObjectName(QStringLiteral("frmTransf")); }
    static inline long pessoa = 0, transacao = 0;
    static inline qint16 permissao = -1;

protected:
    void aoCarregar() override
    {
        pessoa = glParametro1;
        transacao = glParametro2;
        permissao = comum::permissaoDoChamador();
    }
};

// The clerk picks the standard text "Entrega pela manhã" (row 3).
int escolherTextoPadrao(QDialog&)
{
    glParametro1 = 3;
    gsParametro1 = QStringLiteral("Entrega pela manhã");
    return 0;
}

class JanelaTeclas : public JanelaVenda {
protected:
    void SetUp() override
    {
        JanelaVenda::SetUp();
        dados->produto(3, "P3", "Caneta esferográfica", 19.99, 0, "000");
        ui::registrarJanela(QStringLiteral("frmCoHis"),
                            []() -> ui::Formulario& { return ui::formulario<TextoPadraoDuble>(); });
        ui::registrarJanela(QStringLiteral("frmTransf"),
                            []() -> ui::Formulario& { return ui::formulario<TransferenciaDuble>(); });
    }
    void TearDown() override
    {
        ui::removerRegistroJanela(QStringLiteral("frmCoHis"));
        ui::removerRegistroJanela(QStringLiteral("frmTransf"));
        JanelaVenda::TearDown();
    }
    long transacao(frmVenda& f) { return ui::tag(f.txtNumero).toLong(); }
};

TEST_F(JanelaTeclas, FuncoesDoBalconista)
{
    frmVenda& f = abrirMenu("mnuMovSaida");
    preencherCabecalho(f);
    // Before the header is stored F11 and F12 open nothing (the script fails on any window).
    teclar(f.txtOutros, Qt::Key_F11);
    teclar(f.txtOutros, Qt::Key_F12);
    roteiro().esperarModal(escolherTextoPadrao, QStringLiteral("frmCoHis"));
    teclar(f.txtOutros, Qt::Key_F2);
    EXPECT_EQ(f.txtOutros->toPlainText(), QStringLiteral("Entrega pela manhã"));
    // Enter in the commission saves the header.
    confirmarGravacao();
    teclar(f.txtComissao, Qt::Key_Return);
    ASSERT_GT(transacao(f), 0);

    f.SSTab1->definirAbaAtual(1);
    substituirTexto(f.txtProduto, QStringLiteral("P3"));
    teclar(f.txtProduto, Qt::Key_Return); // Enter in the code finds the product
    EXPECT_EQ(f.cmbProduto->tag().toLong(), 3);
    substituirTexto(f.txtQuantidade, QStringLiteral("3"));
    confirmarGravacao();
    teclar(f.txtQuantidade, Qt::Key_Return); // and Enter in the quantity saves the line
    ASSERT_EQ(f.grdProduto->linhas(), 2);
    EXPECT_EQ(f.panTotalProdutos[0]->text(), QStringLiteral("59,97"));

    // F3 switches to typed bases and back; F5 and F7 change nothing on the form.
    teclar(f.txtProduto, Qt::Key_F3);
    EXPECT_EQ(f.Frame5[2]->title(), QStringLiteral("Valores Unitários(F3 - Calculo Manual)"));
    EXPECT_TRUE(f.txtBase[0]->isVisibleTo(&f));
    teclar(f.txtProduto, Qt::Key_F3);
    EXPECT_EQ(f.Frame5[2]->title(), QStringLiteral("Valores Unitários(F3 - Calculo Áutomatico)"));
    for (Qt::Key k : {Qt::Key_F5, Qt::Key_F7}) teclar(f.txtProduto, k);
    EXPECT_EQ(f.grdProduto->linhas(), 2);
    EXPECT_EQ(f.panTotalProdutos[0]->text(), QStringLiteral("59,97"));

    // F12: a 10 % general discount through the dialog; Enter in its box presses "&Gravar".
    roteiro().esperarModal(
        [this](QDialog& d) {
            auto& g = static_cast<frmDesPG&>(d);
            ui::teste::mostrar(&g);
            EXPECT_EQ(g.windowTitle(), QStringLiteral("Alteração Geral de Valores"));
            EXPECT_TRUE(g.optDesconto->isChecked());
            substituirTexto(g.txtPercentualDesconto, QStringLiteral("10"));
            roteiro()
                .esperarMensagem(QStringLiteral("Confirma a gravação ?"), ui::Resposta::Sim)
                .comIcone(ui::Icone::Pergunta);
            teclar(g.txtPercentualDesconto, Qt::Key_Return);
            return 0;
        },
        QStringLiteral("frmDesPG"));
    teclar(f.txtProduto, Qt::Key_F12);
    EXPECT_EQ(f.grdProduto->textoMatriz(1, 3), QStringLiteral("17,99"));
    EXPECT_EQ(f.panTotalProdutos[0]->text(), QStringLiteral("53,97"));
    EXPECT_DOUBLE_EQ(numero("SELECT ROUND(SUM(ValorOriginal) * 100) FROM Lancamento WHERE TransacaoID = ?",
                            {qlonglong(transacao(f))}),
                     5397);

    // F11 on a client that is not a unit of the group.
    roteiro()
        .esperarMensagem(QStringLiteral("Operação não pode ser realizada, pois o Dest/Rem não é uma unidade do mesmo "
                                        "grupo operacional (Matriz/Filial)."))
        .comIcone(ui::Icone::Critico);
    teclar(f.txtProduto, Qt::Key_F11);

    // F2 on the stored transaction appends after a carriage return.
    f.SSTab1->definirAbaAtual(0);
    roteiro().esperarModal(escolherTextoPadrao, QStringLiteral("frmCoHis"));
    teclar(f.txtOutros, Qt::Key_F2);
    EXPECT_EQ(f.txtOutros->toPlainText(), QStringLiteral("Entrega pela manhã\nEntrega pela manhã"));

    // F11 on a transaction to the head office opens the transfer with this window's right.
    const long venda = transacao(f);
    sql("UPDATE Transacao SET PessoaID = 7 WHERE TransacaoID = ?", {qlonglong(venda)});
    substituirTexto(f.txtNumero, QString::number(venda));
    teclar(f.txtNumero, Qt::Key_Return);
    ASSERT_EQ(f.cmbCliente->tag().toLong(), 7);
    roteiro().esperarModal([](QDialog&) { return 0; }, QStringLiteral("frmTransf"));
    teclar(f.txtOutros, Qt::Key_F11);
    EXPECT_EQ(TransferenciaDuble::pessoa, 7);
    EXPECT_EQ(TransferenciaDuble::transacao, venda);
    EXPECT_EQ(TransferenciaDuble::permissao, 1);
}

// The transaction form reads every key first (its F-keys): what the clerk types on the
// keyboard still reaches its fields whole, the client's name and the header's note.
TEST_F(JanelaTeclas, TextoDigitadoNoTecladoChegaAosCampos)
{
    const QString nota =
        QStringLiteral("Entregar na Rua São João (fundos); ligar antes & cobrar R$ 5,00 * 2 - Conceição");
    frmVenda& f = abrirMenu("mnuMovSaida");
    preencherCabecalho(f);
    f.cmbCliente->limpar();
    ui::teste::digitarTeclado(f.cmbCliente, QStringLiteral("Cliente de São"));
    EXPECT_EQ(f.cmbCliente->currentText(), QStringLiteral("Cliente de São"));
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbCliente, QStringLiteral("Cliente de São Paulo")));
    ASSERT_EQ(f.cmbCliente->tag(), QString::number(kCliente));
    ui::teste::digitarTeclado(f.txtOutros, nota);
    EXPECT_EQ(f.txtOutros->toPlainText(), nota);
    confirmarGravacao();
    ui::teste::clicar(f.btnGravar[0]);
    ASSERT_GT(transacao(f), 0);
    EXPECT_EQ(texto("SELECT OutrasInformacoes FROM Transacao WHERE TransacaoID = ?", {qlonglong(transacao(f))}), nota);
}

TEST_F(JanelaTeclas, VendaReabertaPorNumeroHistoricoEChave)
{
    frmVenda& f = abrirMenu("mnuMovSaida");
    preencherCabecalho(f);
    gravarCabecalho(f);
    const long venda = transacao(f);
    f.SSTab1->definirAbaAtual(1);
    gravarLinha(f, QStringLiteral("P3"), QStringLiteral("3"));
    sql("INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, NumeroNota, ChaveNFe, SituacaoID, UnidadeOperacionalID) "
        "VALUES (1, ?, '000045', ?, 1, 7)",
        {qlonglong(venda), kChaveVenda});

    // By number: Enter in the number.
    f.SSTab1->definirAbaAtual(0);
    clicar(f.btnLimpar[0]);
    substituirTexto(f.txtNumero, QString::number(venda));
    teclar(f.txtNumero, Qt::Key_Return);
    EXPECT_EQ(transacao(f), venda);

    // By the history lookup, which lists the sales of the last 15 days of this unit and kind.
    clicar(f.btnLimpar[0]);
    roteiro().esperarModal(
        [&](QDialog& d) {
            auto& c = static_cast<frmCoVen&>(d);
            ui::teste::mostrar(&c);
            EXPECT_EQ(c.windowTitle(), QStringLiteral("Histórico de Transações"));
            EXPECT_EQ(c.txtDataInicial->texto(), QStringLiteral("15/02/2024"));
            EXPECT_EQ(c.lblCliente->text(), QStringLiteral("Cliente"));
            EXPECT_EQ(c.grdVenda->linhas(), 2);
            EXPECT_EQ(c.grdVenda->textoMatriz(1, 2), QStringLiteral(" Cliente de São Paulo"));
            EXPECT_EQ(c.grdVenda->textoMatriz(1, 4), QStringLiteral("000045"));
            EXPECT_EQ(c.grdVenda->textoMatriz(1, 6), QStringLiteral("59,97"));
            ui::teste::clicarCelula(c.grdVenda, 1, 2, true);
            return 0;
        },
        QStringLiteral("frmCoVen"));
    clicar(f.btnBinoculoNumero);
    EXPECT_EQ(transacao(f), venda);
    EXPECT_EQ(f.grdProduto->linhas(), 2);

    // By the access key; a key found nowhere leaves the form cleared with the message.
    clicar(f.btnLimpar[0]);
    f.txtChaveAcesso->definirTexto(kChaveVenda);
    teclar(f.txtChaveAcesso, Qt::Key_Return);
    EXPECT_EQ(transacao(f), venda);
    f.txtChaveAcesso->definirTexto(QStringLiteral("35240311222333000181550010000009991000009992"));
    teclar(f.txtChaveAcesso, Qt::Key_Return);
    EXPECT_EQ(transacao(f), 0);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("NFe/Chave de acesso não encontrada no Banco de Dados."));

    // The same key on the purchases screen finds nothing: another direction.
    f.descarregar();
    frmVenda& compras = abrirMenu("mnuEntradaMercadoria");
    compras.txtChaveAcesso->definirTexto(kChaveVenda);
    teclar(compras.txtChaveAcesso, Qt::Key_Return);
    EXPECT_EQ(transacao(compras), 0);
}

TEST_F(JanelaTeclas, HistoricoDoClienteDeixaATransacaoAtualDeFora)
{
    frmVenda& f = abrirMenu("mnuMovSaida");
    preencherCabecalho(f);
    gravarCabecalho(f);
    f.SSTab1->definirAbaAtual(1);
    gravarLinha(f, QStringLiteral("P3"), QStringLiteral("3"));
    const long primeira = transacao(f);
    f.SSTab1->definirAbaAtual(0);
    clicar(f.btnLimpar[0]);
    preencherCabecalho(f);
    gravarCabecalho(f);
    roteiro().esperarModal(
        [&](QDialog& d) {
            auto& h = static_cast<frmHisVe&>(d);
            ui::teste::mostrar(&h);
            EXPECT_EQ(h.windowTitle(), QStringLiteral("Histórico de Vendas"));
            EXPECT_EQ(h.txtQuantidadeTransacao->text(), QStringLiteral("1"));
            EXPECT_EQ(h.grdLista->linhas(), 2);
            EXPECT_EQ(h.grdLista->textoMatriz(1, 4), QStringLiteral("Caneta esferográfica"));
            EXPECT_EQ(h.grdLista->textoMatriz(1, 6), QStringLiteral("19,99"));
            EXPECT_EQ(h.grdLista->textoMatriz(1, 7), QString::number(primeira));
            clicar(h.btnSair);
            return 0;
        },
        QStringLiteral("frmHisVe"));
    clicar(f.btnHistorico);
}

} // namespace
} // namespace transacoes::teste

// Settlement of a title through its window: partial settlements to the end, the
// refusals, surcharge and discount, alteration and removal by the grid, cancellation,
// the document-number search, the unit scope and the cheque hand-off.
#include "apoio_telas.h"

#include "common/globais.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grade.h"
#include "platform/ui/grupos.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teste/tela.h"
#include "receivables/controle_cheque.h"
#include "receivables/telas/frmCBLan.h"
#include "receivables/telas/frmCoLan.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace contas::teste;

// Stands in for the treasury's cheque control window.
class frmChequFalso : public ui::Formulario, public contas::ReceptorChequeBaixa {
public:
    frmChequFalso() { setObjectName(QStringLiteral("frmChequ")); }
    void prepararChequeBaixa(const contas::ChequeDaBaixa& c) override { cheque = c; }
    contas::ChequeDaBaixa cheque;
};

class Baixa : public TesteTelasContas {
protected:
    void SetUp() override
    {
        TesteTelasContas::SetUp();
        executar("INSERT INTO ContaCaixa (ContaCaixaID, PessoaID, Descricao, UnidadeOperacionalID, Desativada) "
                 "VALUES (2, 7, 'Caixa da Loja', 7, 0)");
        titulo(1, 1, 100, dia(20, 3));
    }
    frmCBLan& abrir(const char* modo = "Receber")
    {
        gsParametro1 = QString::fromLatin1(modo);
        auto& f = ui::formulario<frmCBLan>();
        ui::teste::mostrar(&f);
        return f;
    }
    void carregar(frmCBLan& f, long id)
    {
        f.txtNumero->setText(QString::number(id));
        ui::teste::clicar(f.bntRaioNumero);
    }
    // A settlement in cash into the shop's cash box.
    void preencher(frmCBLan& f, const QString& valor, const char* tipo = "Dinheiro")
    {
        if (!f.optConta->marcado(0) && f.optConta->opcao(0)->isEnabled()) {
            ui::teste::clicar(f.optConta->opcao(0));
            ASSERT_TRUE(ui::teste::escolherTexto(f.cmbConta, QStringLiteral("Caixa da Loja")));
        }
        f.txtDataBaixa->definirTexto(QStringLiteral("08/03/2015"));
        ASSERT_TRUE(ui::teste::escolherTexto(f.cmbTipo, QString::fromUtf8(tipo)));
        f.txtDocumentoPagante->setText(QStringLiteral("REC-9"));
        f.txtValorBaixa->setText(valor);
        f.txtDescricao->setText(QStringLiteral("Recebido em Goiânia"));
    }
    void baixar(frmCBLan& f)
    {
        roteiro().esperarMensagem(QStringLiteral("Confirma a baixa deste lançamento?"), ui::Resposta::Sim);
        ui::teste::clicar(f.btnBaixar);
    }
    long situacao(long id) { return numero(QStringLiteral("SELECT SituacaoID FROM Lancamento WHERE LancamentoID = ?"), {qlonglong(id)}); }
    double saldo(long id) { return valor(QStringLiteral("SELECT ValorOriginalSaldo FROM Lancamento WHERE LancamentoID = ?"), {qlonglong(id)}); }
    long baixas() { return numero(QStringLiteral("SELECT COUNT(*) FROM LancamentoBaixas")); }
};

TEST_F(Baixa, DuasParciaisEAFinalLevamAoPago)
{
    frmCBLan& f = abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Contas a Receber - Baixas"));
    EXPECT_EQ(f.chkBaixa->text(), QStringLiteral("Baixar este Lançamento Sem Recebimento (Cancelar)"));
    EXPECT_FALSE(f.btnBaixar->isEnabled());
    carregar(f, 1);
    EXPECT_EQ(f.panValorOriginal->text(), QStringLiteral("Vl. Original: 100,00"));
    EXPECT_EQ(f.panDataVencimento->text(), QStringLiteral("Vencimento: 20/03/2015"));
    EXPECT_EQ(f.panCliente->text(), QStringLiteral("Comércio São Paulo Ltda"));
    EXPECT_EQ(f.panValorBaixa->text(), QStringLiteral("100,00"));
    EXPECT_TRUE(f.btnBaixar->isEnabled());
    const struct {
        const char* valor;
        const char* saldo;
        long situacao;
    } passos[] = {{"30,00", "70,00", 5}, {"30,00", "40,00", 5}, {"40,00", "0,00", 6}};
    int n = 0;
    for (const auto& p : passos) {
        preencher(f, QString::fromLatin1(p.valor));
        baixar(f);
        ++n;
        EXPECT_EQ(f.grdBaixa->linhas(), n + 1);
        EXPECT_EQ(f.panValorBaixa->text(), QLatin1String(p.saldo));
        EXPECT_EQ(situacao(1), p.situacao);
        // Ready for the next one on the working date.
        EXPECT_EQ(f.txtDataBaixa->text(), QStringLiteral("10/03/2015"));
        EXPECT_TRUE(f.txtValorBaixa->text().isEmpty());
    }
    EXPECT_EQ(f.grdBaixa->textoMatriz(3, 1), QStringLiteral("003"));
    EXPECT_DOUBLE_EQ(saldo(1), 0);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM LogSistema WHERE AcaoUsuario = 'INCLUIR' AND "
                                    "TelaSistema = 'Contas a Receber - Baixas'")),
              3);

    // Nothing is left to settle.
    preencher(f, QStringLiteral("10,00"));
    roteiro()
        .esperarMensagem(QStringLiteral("Atenção: \rO valor total baixado é superior ao original lançado."))
        .comIcone(ui::Icone::Critico);
    ui::teste::clicar(f.btnBaixar);
    EXPECT_EQ(baixas(), 3);
}

TEST_F(Baixa, AcrescimoEDescontoPedemContaEViramTitulos)
{
    frmCBLan& f = abrir();
    carregar(f, 1);
    preencher(f, QStringLiteral("50,00"));
    f.txtAcrescimo->setText(QStringLiteral("5,00"));
    ui::teste::clicar(f.btnBaixar);
    EXPECT_TRUE(janela.rodape.contains(QStringLiteral("(+) Acréscimo/Conta")));
    EXPECT_EQ(baixas(), 0);

    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbAcrescimo, QStringLiteral("Juros Recebidos")));
    f.txtDesconto->setText(QStringLiteral("60,00"));
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbDesconto, QStringLiteral("Juros Pagos")));
    roteiro().esperarMensagem(QStringLiteral("Atenção: \rValor da baixa não pode ser negativo"));
    ui::teste::clicar(f.btnBaixar);
    EXPECT_EQ(baixas(), 0);

    f.txtDesconto->setText(QStringLiteral("2,00"));
    f.mfCalculaValorLancamento();
    EXPECT_EQ(f.panValorOriginalBaixa->text(), QStringLiteral("53,00"));
    baixar(f);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT ValorTotalBaixa FROM LancamentoBaixas")), 53);
    EXPECT_DOUBLE_EQ(saldo(1), 50);
    EXPECT_EQ(numero(QStringLiteral("SELECT PlanoContaID FROM Lancamento WHERE TipoContaAcerto = 1")), 4);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT ValorOriginal FROM Lancamento WHERE TipoContaAcerto = 2")), 2);
}

TEST_F(Baixa, DuploCliqueAlteraOuExcluiABaixa)
{
    frmCBLan& f = abrir();
    carregar(f, 1);
    preencher(f, QStringLiteral("40,00"));
    baixar(f);
    ui::teste::clicarCelula(f.grdBaixa, 1, 1, true);
    EXPECT_TRUE(f.btnExcluir->isEnabled());
    EXPECT_EQ(f.txtValorBaixa->text(), QStringLiteral("40,00"));
    EXPECT_EQ(f.panValorBaixa->text(), QStringLiteral("100,00")); // what this settlement may cover
    EXPECT_EQ(f.cmbConta->texto(), QStringLiteral("Caixa da Loja"));
    f.txtValorBaixa->setText(QStringLiteral("100,00"));
    baixar(f);
    EXPECT_EQ(baixas(), 1);
    EXPECT_EQ(situacao(1), 6);
    EXPECT_EQ(texto(QStringLiteral("SELECT AcaoUsuario FROM LogSistema ORDER BY LogSistemaId DESC")),
              QStringLiteral("ALTERAR"));

    ui::teste::clicarCelula(f.grdBaixa, 1, 1, true);
    confirmarExclusao();
    ui::teste::clicar(f.btnExcluir);
    EXPECT_EQ(baixas(), 0);
    EXPECT_EQ(situacao(1), 5);
    EXPECT_DOUBLE_EQ(saldo(1), 100);
    EXPECT_EQ(f.grdBaixa->linhas(), 1);
    EXPECT_EQ(texto(QStringLiteral("SELECT AcaoUsuario FROM LogSistema ORDER BY LogSistemaId DESC")),
              QStringLiteral("EXCLUIR"));
}

TEST_F(Baixa, CancelarSemRecebimentoGuardaAsBaixasFeitas)
{
    frmCBLan& f = abrir();
    carregar(f, 1);
    preencher(f, QStringLiteral("30,00"));
    baixar(f);
    ui::teste::clicar(f.chkBaixa);
    EXPECT_FALSE(f.txtValorBaixa->isEnabled());
    EXPECT_FALSE(f.cmbTipo->isEnabled());
    baixar(f);
    EXPECT_EQ(situacao(1), 13);
    EXPECT_EQ(baixas(), 1);
    EXPECT_DOUBLE_EQ(saldo(1), 70);
    EXPECT_EQ(texto(QStringLiteral("SELECT AcaoUsuario FROM LogSistema ORDER BY LogSistemaId DESC")),
              QStringLiteral("ALTERAR"));
    // Loading it again shows it cancelled and writes nothing.
    carregar(f, 1);
    EXPECT_TRUE(f.chkBaixa->isChecked());
    EXPECT_EQ(situacao(1), 13);
}

TEST_F(Baixa, NegociadoSeBaixaSemConta)
{
    titulo(2, 1, 80, dia(5, 3), 10);
    frmCBLan& f = abrir();
    carregar(f, 2);
    EXPECT_FALSE(f.optConta->opcao(0)->isEnabled());
    EXPECT_FALSE(f.cmbConta->isEnabled());
    // Loading after its due date does not rewrite it as overdue.
    EXPECT_EQ(situacao(2), 10);
    preencher(f, QStringLiteral("80,00"));
    baixar(f);
    EXPECT_EQ(situacao(2), 6);
    EXPECT_TRUE(celula(QStringLiteral("SELECT ContaCaixaID FROM LancamentoBaixas")).isNull());
    EXPECT_TRUE(celula(QStringLiteral("SELECT ContaMovimentoID FROM LancamentoBaixas")).isNull());
}

TEST_F(Baixa, BuscaPorNumeroDoDocumentoEUnidade)
{
    filial();
    for (long id : {5L, 6L, 7L}) titulo(id, 1, 10, dia(20, 3));
    executar("UPDATE Lancamento SET NumeroDocumento = 'DUP-7' WHERE LancamentoID IN (5, 6, 7)");
    titulo(8, 1, 10, dia(20, 3), 5, -2);
    frmCBLan& f = abrir();
    f.txtNumeroDocumento->setText(QStringLiteral("DUP-7"));
    roteiro().esperarMensagem(QStringLiteral("Foram encontrados 3 Lançamento(s) com esse mesmo número de documento, "
                                             "\rTransação(ões): 5, 6, 7"));
    ui::teste::clicar(f.btnRaioNumeroTitulo);
    EXPECT_FALSE(f.btnBaixar->isEnabled());

    f.txtNumeroDocumento->setText(QStringLiteral("NADA"));
    ui::teste::clicar(f.btnRaioNumeroTitulo);
    EXPECT_EQ(janela.rodape, QStringLiteral(" Título não foi encontrado."));

    f.txtNumeroDocumento->setText(QStringLiteral("DOC-1"));
    ui::teste::clicar(f.btnRaioNumeroTitulo);
    EXPECT_EQ(f.txtNumero->text(), QStringLiteral("1"));
    EXPECT_TRUE(f.btnBaixar->isEnabled());

    // Another unit's title is not this unit's to settle.
    carregar(f, 8);
    EXPECT_EQ(janela.rodape, QStringLiteral(" O Lançamento número 8 não existe no Banco de Dados."));
    EXPECT_FALSE(f.btnBaixar->isEnabled());
}

TEST_F(Baixa, BaixaFeitaApareceNaConsultaComODiaDoPagamento)
{
    frmCBLan& f = abrir();
    carregar(f, 1);
    preencher(f, QStringLiteral("100,00"));
    baixar(f);
    ASSERT_EQ(situacao(1), 6);
    titulo(2, 1, 80, dia(25, 3)); // open: no payment day
    f.txtNumero->clear();
    roteiro().esperarModal(
        [this](QDialog& d) {
            auto& c = static_cast<frmCoLan&>(d);
            ui::teste::mostrar(&c);
            ui::teste::clicar(c.chkPago);
            ui::teste::clicar(c.chkPrevisto);
            ui::teste::substituirTexto(c.txtDataFinal, QStringLiteral("31/03/2015"));
            ui::teste::clicar(c.btnVencimento);
            EXPECT_EQ(c.grdVenda->linhas(), 3);
            EXPECT_EQ(c.grdVenda->textoMatriz(1, 0), QStringLiteral("1"));
            EXPECT_EQ(c.grdVenda->textoMatriz(1, 6), QStringLiteral("08/03/2015"));
            EXPECT_EQ(c.grdVenda->textoMatriz(2, 6), QString());
            // Sorted by the payment day, the paid one comes last.
            ui::teste::clicar(c.btnPagamento);
            EXPECT_EQ(c.grdVenda->textoMatriz(2, 0), QStringLiteral("1"));
            // "&Requisitar" with no row chosen says so and keeps the lookup open.
            roteiro()
                .esperarMensagem(QStringLiteral("Nenhum lançamento foi selecionado na lista."))
                .comIcone(ui::Icone::Informacao);
            ui::teste::clicar(c.btnRequisitar);
            EXPECT_TRUE(c.carregado());
            ui::teste::clicarCelula(c.grdVenda, 2, 2);
            ui::teste::clicar(c.btnRequisitar);
            return 0;
        },
        QStringLiteral("frmCoLan"));
    ui::teste::clicar(f.btnBinoculoNumero);
    EXPECT_EQ(f.txtNumero->text(), QStringLiteral("1"));
    EXPECT_EQ(f.grdBaixa->linhas(), 2);
}

TEST_F(Baixa, ChequeVaiAoControleDeChequesEFicaLigado)
{
    executar("INSERT INTO ControleCheque (ControleChequeID, PessoaID, UnidadeOperacionalID) VALUES (55, 100, 7)");
    ui::registrarJanelaComo<frmChequFalso>(QStringLiteral("frmChequ"));
    frmCBLan& f = abrir();
    carregar(f, 1);
    preencher(f, QStringLiteral("100,00"), "Cheque");
    roteiro().esperarMensagem(QStringLiteral("Confirma a baixa deste lançamento?"), ui::Resposta::Sim);
    roteiro().esperarModal(
        [](QDialog& d) {
            auto& c = static_cast<frmChequFalso&>(d);
            EXPECT_EQ(c.cheque.pessoaId, kCliente);
            EXPECT_DOUBLE_EQ(c.cheque.valor, 100);
            EXPECT_EQ(c.cheque.numero, QStringLiteral("REC-9"));
            EXPECT_EQ(c.cheque.emissao, QDate(2015, 3, 8));
            EXPECT_TRUE(c.cheque.recebido);
            EXPECT_EQ(glParametro2, 0);
            EXPECT_EQ(gsParametro2, QStringLiteral("FINANCEIRO"));
            glParametro2 = 55; // the cheque saved
            return 0;
        },
        QStringLiteral("frmChequ"));
    ui::teste::clicar(f.btnBaixar);
    EXPECT_EQ(numero(QStringLiteral("SELECT ControleChequeID FROM LancamentoBaixas")), 55);
    ui::removerRegistroJanela(QStringLiteral("frmChequ"));
}

} // namespace

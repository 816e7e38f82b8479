// Title entry through its window: at sight, the field checks, loading, alteration,
// deletion and the split into installments, each save with its audit row.
#include "apoio_telas.h"

#include "common/globais.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grupos.h"
#include "platform/ui/tag.h"
#include "platform/ui/teste/tela.h"
#include "receivables/telas/frmCLanca.h"
#include "receivables/telas/frmParce.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace contas::teste;

// Exercises the title entry window from typed fields to the Lancamento, LancamentoBaixas and
// LogSistema rows. Each test opens the form in a mode, fills it, scripts the questions it expects
// and then clicks; refusals are read from janela.rodape or from a scripted message. SetUp adds the
// cash account that payment at sight needs. Parcelamento builds on this fixture to answer the
// chain of installment dialogs.
class Lancamento : public TesteTelasContas {
protected:
    void SetUp() override
    {
        TesteTelasContas::SetUp();
        // The base SetUp has to run first, as this row refers to party 7 and unit 7. The tests
        // pick the account by its description and expect its ID, 2, in the settlement.
        executar("INSERT INTO ContaCaixa (ContaCaixaID, PessoaID, Descricao, UnidadeOperacionalID, Desativada) "
                 "VALUES (2, 7, 'Caixa da Loja', 7, 0)");
    }
    // The mode reaches the form through the global gsParametro1, so it must be set before the form
    // is obtained. "Receber" gives the receivables window with option 0 marked, "Pagar" the
    // payables one with option 1.
    frmCLanca& abrir(const char* modo = "Receber")
    {
        gsParametro1 = QString::fromLatin1(modo);
        auto& f = ui::formulario<frmCLanca>();
        ui::teste::mostrar(&f);
        return f;
    }
    // A receivable of the client ready to save.
    void preencher(frmCLanca& f, const QString& vencimento, const QString& valor, const QString& numero)
    {
        f.pessoa.txtCliente->setText(QStringLiteral("11222333000181"));
        ui::teste::clicar(f.pessoa.btnRaioCliente);
        ASSERT_TRUE(ui::teste::escolherTexto(f.cmbPlano, QStringLiteral("Vendas de Mercadorias/Produtos")));
        f.txtDataVencimento->definirTexto(vencimento);
        f.txtValorOriginal->setText(valor);
        ASSERT_TRUE(ui::teste::escolherTexto(f.cmbTipo, QStringLiteral("Duplicata")));
        f.txtNumeroDocumento->setText(numero);
        f.txtDescricao->setText(QStringLiteral("Venda em São Paulo"));
    }
    int titulos() { return int(numero(QStringLiteral("SELECT COUNT(*) FROM Lancamento"))); }
};

TEST_F(Lancamento, AVistaGravaPagoComABaixaEAAuditoria)
{
    frmCLanca& f = abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Contas a Receber - Lançamentos"));
    EXPECT_EQ(f.lblLancamento->text(), QStringLiteral("Manutenção do Cadastro de Contas a Receber"));
    EXPECT_TRUE(f.optSenso->marcado(0));
    EXPECT_EQ(f.txtDataLancamento->text(), QStringLiteral("10/03/2015"));
    EXPECT_FALSE(f.fraBaixa->isEnabled());
    preencher(f, QStringLiteral("10/05/2015"), QStringLiteral("250,00"), QStringLiteral("1234"));
    // Ticking the box is what opens the payment group; until then its account and document fields
    // can't be used.
    ui::teste::clicar(f.chkBaixa);
    ASSERT_TRUE(f.fraBaixa->isEnabled());
    ui::teste::clicar(f.optConta->opcao(0));
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbConta, QStringLiteral("Caixa da Loja")));
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbDocumentoPagante, QStringLiteral("Dinheiro")));
    f.txtNumeroDocumentoPagante->setText(QStringLiteral("REC-1"));
    confirmarGravacao();
    ui::teste::clicar(f.btnGravar);

    ASSERT_EQ(titulos(), 1);
    // Payment at sight stores the title already settled: status 6, balance 0, and one settlement
    // for the full 250.
    EXPECT_EQ(numero(QStringLiteral("SELECT SituacaoID FROM Lancamento")), 6);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT ValorOriginalSaldo FROM Lancamento")), 0);
    EXPECT_EQ(numero(QStringLiteral("SELECT PlanoContaID FROM Lancamento")), kPlanoReceita);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT ValorOriginalBaixa FROM LancamentoBaixas")), 250);
    // The settlement takes the due date, 10/05/2015, not the issue date of 10/03/2015.
    EXPECT_EQ(texto(QStringLiteral("SELECT DataBaixa FROM LancamentoBaixas")), QStringLiteral("2015-05-10"));
    EXPECT_EQ(numero(QStringLiteral("SELECT ContaCaixaID FROM LancamentoBaixas")), 2);
    // The settlement's description is put together from the document type, the title number and
    // the client's name, not from the description typed in the form.
    EXPECT_EQ(texto(QStringLiteral("SELECT Descricao FROM LancamentoBaixas")),
              QStringLiteral("Pagto. cfe. Duplicata/docto n.º 1234 - Comércio São Paulo Ltda"));
    EXPECT_EQ(texto(QStringLiteral("SELECT AcaoUsuario FROM LogSistema")), QStringLiteral("INCLUIR"));
    EXPECT_EQ(texto(QStringLiteral("SELECT TelaSistema FROM LogSistema")), QStringLiteral("Contas a Receber - Lançamentos"));
    // The audit row keeps the typed description in capitals, accented letters included: "São"
    // becomes "SÃO".
    EXPECT_EQ(texto(QStringLiteral("SELECT Observacao FROM LogSistema")), QStringLiteral("VENDA EM SÃO PAULO"));
    // Cleared for the next title.
    EXPECT_TRUE(f.txtNumero->text().isEmpty());
    EXPECT_FALSE(f.chkBaixa->isChecked());
    EXPECT_TRUE(f.pessoa.cmbCliente->texto().isEmpty());
}

// January closed: a title issued on 20/01 and paid at sight that day would change what the
// closing counted. The refusal comes before the question, and nothing is written.
TEST_F(Lancamento, MesFechadoRecusaAntesDaPerguntaENadaGrava)
{
    // The first day of the month stands for the whole of it: with 2015-01-01 stored, 20/01 is
    // refused and 02/02 is accepted as an issue date.
    executar("UPDATE ConfiguracaoUnidadeOperacional SET UltimoMesFechado = '2015-01-01' WHERE "
             "UnidadeOperacionalID = 7");
    frmCLanca& f = abrir();
    preencher(f, QStringLiteral("20/01/2015"), QStringLiteral("250,00"), QStringLiteral("1234"));
    // Set after preencher, which doesn't touch the issue date; the proposed 10/03/2015 would be
    // past the closing and the first check would not fire.
    f.txtDataLancamento->definirTexto(QStringLiteral("20/01/2015"));
    ui::teste::clicar(f.chkBaixa);
    ui::teste::clicar(f.optConta->opcao(0));
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbConta, QStringLiteral("Caixa da Loja")));
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbDocumentoPagante, QStringLiteral("Dinheiro")));
    f.txtNumeroDocumentoPagante->setText(QStringLiteral("REC-1"));
    roteiro()
        .esperarMensagem(QStringLiteral("O campo \"Data de Emissão\" deve ser maior do que a data do fechamento."))
        .comIcone(ui::Icone::Exclamacao);
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(titulos(), 0);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM LancamentoBaixas")), 0);

    // Issued in the open month, but paid at sight on a due date in January.
    f.txtDataLancamento->definirTexto(QStringLiteral("02/02/2015"));
    roteiro().esperarMensagem(
        QStringLiteral("O campo \"Data de Vencimento\" deve ser maior do que a data do fechamento."));
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(titulos(), 0);

}

// Each step mends the previous fault and plants another, so every message has to come from a
// different check. No confirmation is scripted at any point, and the final count proves that none
// of the three clicks wrote a title.
TEST_F(Lancamento, ChecagensParamNaPrimeiraFalha)
{
    frmCLanca& f = abrir();
    preencher(f, QStringLiteral("10/05/2015"), QStringLiteral("250,00"), QStringLiteral("1234"));
    ui::teste::clicar(f.chkBaixa);
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(janela.rodape, QStringLiteral(" Conta deve ser selecionada."));
    // Unticking withdraws the demand for an account; otherwise that check would answer again and
    // hide the one on the description.
    ui::teste::clicar(f.chkBaixa);
    f.txtDescricao->clear();
    ui::teste::clicar(f.btnGravar);
    EXPECT_TRUE(janela.rodape.contains(QStringLiteral("Histórico / Descrição")));
    f.txtDescricao->setText(QStringLiteral("Venda"));
    // Text that isn't a number is refused under the name of the value field, not saved as zero.
    f.txtValorOriginal->setText(QStringLiteral("dez"));
    ui::teste::clicar(f.btnGravar);
    EXPECT_TRUE(janela.rodape.contains(QStringLiteral("Valor do Documento")));
    EXPECT_EQ(titulos(), 0);
}

// The same document type follows two rules: on a receivable the number field is closed and the
// title saves without one, while on a payable it stays open and must be filled in.
TEST_F(Lancamento, BoletoAReceberDispensaONumeroAPagarNao)
{
    frmCLanca& f = abrir();
    preencher(f, QStringLiteral("20/03/2015"), QStringLiteral("80,00"), QString());
    f.cmbTipo->definirTexto(QStringLiteral("Bol")); // the list offers what begins with the typed text
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbTipo, QStringLiteral("Boleto Bancário")));
    EXPECT_FALSE(f.txtNumeroDocumento->isEnabled());
    confirmarGravacao();
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(titulos(), 1);
    // Due on 20/03/2015, after the working date of 10/03/2015, the title is stored with status 5.
    // The payable further down, due on 09/03/2015, gets 3.
    EXPECT_EQ(numero(QStringLiteral("SELECT SituacaoID FROM Lancamento")), 5);
    // The receivables form is unloaded before the payables one is opened, as abrir only changes
    // the mode parameter and then asks for the same form type.
    f.descarregar();

    frmCLanca& p = abrir("Pagar");
    EXPECT_TRUE(p.optSenso->marcado(1));
    p.pessoa.txtCliente->setText(QStringLiteral("44555666000199"));
    ui::teste::clicar(p.pessoa.btnRaioCliente);
    ASSERT_TRUE(ui::teste::escolherTexto(p.cmbPlano, QStringLiteral("Energia Elétrica")));
    p.txtDataVencimento->definirTexto(QStringLiteral("09/03/2015"));
    p.txtValorOriginal->setText(QStringLiteral("80,00"));
    p.cmbTipo->definirTexto(QStringLiteral("Bol"));
    ASSERT_TRUE(ui::teste::escolherTexto(p.cmbTipo, QStringLiteral("Boleto Bancário")));
    EXPECT_TRUE(p.txtNumeroDocumento->isEnabled());
    p.txtDescricao->setText(QStringLiteral("Frete de Goiânia"));
    // The first click comes without a number and must be refused; the second, after B-77 is typed,
    // saves.
    ui::teste::clicar(p.btnGravar);
    EXPECT_TRUE(janela.rodape.contains(QStringLiteral("Número do Título")));
    p.txtNumeroDocumento->setText(QStringLiteral("B-77"));
    confirmarGravacao();
    ui::teste::clicar(p.btnGravar);
    // Due before the working date: overdue.
    EXPECT_EQ(numero(QStringLiteral("SELECT SituacaoID FROM Lancamento WHERE SensoLancamentoID = 2")), 3);
}

TEST_F(Lancamento, CarregarAlterarEExcluirComAuditoria)
{
    // Title 1 is worth 1000 and has 400 settled, so it can still be altered; title 2 is created
    // with status 6, the settled one.
    titulo(1, 1, 1000, dia(20, 3));
    executar("INSERT INTO LancamentoBaixas (LancamentoBaixasID, LancamentoID, ValorOriginalBaixa, ValorTotalBaixa, "
             "DataBaixa) VALUES (1, 1, 400, 400, '2015-03-05')");
    titulo(2, 1, 50, dia(20, 3), 6);
    frmCLanca& f = abrir();

    // An unknown number is answered in the footer, and the number typed is part of the text.
    f.txtNumero->setText(QStringLiteral("99"));
    ui::teste::clicar(f.bntRaioNumero);
    EXPECT_EQ(janela.rodape, QStringLiteral(" A Transação número 99 não existe no Banco de Dados."));

    // A settled title can be neither altered nor deleted.
    f.txtNumero->setText(QStringLiteral("2"));
    ui::teste::clicar(f.bntRaioNumero);
    EXPECT_FALSE(f.btnGravar->isEnabled());
    EXPECT_FALSE(f.btnExcluir->isEnabled());
    EXPECT_FALSE(f.btnParcelar->isEnabled());

    f.txtNumero->setText(QStringLiteral("1"));
    ui::teste::clicar(f.bntRaioNumero);
    // The field's tag carries the ID of the loaded title, apart from the text the user can retype.
    EXPECT_EQ(ui::tag(f.txtNumero), QStringLiteral("1"));
    EXPECT_EQ(f.txtValorOriginal->text(), QStringLiteral("1.000,00"));
    EXPECT_EQ(f.cmbPlano->texto(), QStringLiteral("Vendas de Mercadorias/Produtos"));
    EXPECT_EQ(f.pessoa.cmbCliente->texto(), QStringLiteral("Comércio São Paulo Ltda"));
    EXPECT_TRUE(f.btnExcluir->isEnabled());
    // Payment at sight is offered only while a title is being entered, so the box is closed on a
    // loaded one.
    EXPECT_FALSE(f.chkBaixa->isEnabled());
    // The 400 settled earlier must be taken off the new value: 1200 - 400 = 800.
    f.txtValorOriginal->setText(QStringLiteral("1.200,00"));
    confirmarGravacao();
    ui::teste::clicar(f.btnGravar);
    // The settlement stays; the balance is the new value less what it settled.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT ValorOriginalSaldo FROM Lancamento WHERE LancamentoID = 1")), 800);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM LancamentoBaixas")), 1);
    EXPECT_EQ(texto(QStringLiteral("SELECT AcaoUsuario FROM LogSistema")), QStringLiteral("ALTERAR"));

    // Title 1 is left without settlements and loaded again by number before it is deleted.
    executar("DELETE FROM LancamentoBaixas");
    f.txtNumero->setText(QStringLiteral("1"));
    ui::teste::clicar(f.bntRaioNumero);
    confirmarExclusao();
    ui::teste::clicar(f.btnExcluir);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Lancamento WHERE LancamentoID = 1")), 0);
    // The log already holds the ALTERAR row, so the newest ID is read first to reach the row the
    // deletion wrote.
    EXPECT_EQ(texto(QStringLiteral("SELECT AcaoUsuario FROM LogSistema ORDER BY LogSistemaId DESC")),
              QStringLiteral("EXCLUIR"));
}

// Title 1 already bears the number DOC-1. The form names the title that has it and leaves the
// choice to the user; answering No must stop the save before the usual confirmation, which is why
// none is scripted.
TEST_F(Lancamento, NumeroRepetidoPerguntaAntesDeGravar)
{
    titulo(1, 1, 100, dia(20, 3));
    frmCLanca& f = abrir();
    preencher(f, QStringLiteral("20/04/2015"), QStringLiteral("100,00"), QStringLiteral("DOC-1"));
    roteiro().esperarMensagem(QStringLiteral("O lançamento nº 1, tem o mesmo número deste documento, deseja continuar?"),
                              ui::Resposta::Nao);
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(titulos(), 1);
}

// Adds the installment dialogs to the entry window. Each expected dialog is queued in order before
// btnParcelar is clicked, because that one click runs through all of them; parcelas then lists
// what was stored.
class Parcelamento : public Lancamento {
protected:
    // Confirms the installment dialog; the first one also takes the count and interval.
    void confirmarParcela(const QString& numero, const QString& vencimento, const char* quantidade = nullptr,
                          const char* intervalo = nullptr, bool sair = false)
    {
        // The lambda runs during a later click, when this call has already returned, so it
        // captures by value. Only the pointers of quantidade and intervalo are copied, so the text
        // behind them must still exist then; string literals do.
        roteiro().esperarModal(
            [=](QDialog& d) {
                // The cast relies on the window name given at the end of this call: the dialog
                // must be a frmParce.
                auto& p = static_cast<frmParce&>(d);
                ui::teste::mostrar(&p);
                EXPECT_EQ(p.txtNDocumento->text(), numero);
                EXPECT_EQ(p.txtDataVencimento->text(), vencimento);
                EXPECT_EQ(p.txtQtdeParcelas->isEnabled(), quantidade != nullptr);
                if (quantidade) {
                    EXPECT_EQ(p.fraParcela->title(), QStringLiteral("Dados da Parcela 01"));
                    EXPECT_TRUE(p.txtQtdeParcelas->text().isEmpty());
                    p.txtQtdeParcelas->setText(QString::fromLatin1(quantidade));
                    p.txtIntervalo->setText(QString::fromLatin1(intervalo));
                    // Typed only once; the later installments are saved with the same 100,00, as
                    // the stored rows show.
                    p.txtValorParcela->setText(QStringLiteral("100,00"));
                }
                ui::teste::clicar(sair ? p.btnSair : p.btnGravar);
                return 0;
            },
            QStringLiteral("frmParce"));
    }
    // Gives one line per title in ID order, such as "NF10/01 2015-04-10 100". QString::number
    // drops the decimals of a whole value, so expected texts carry 100 and not 100.00.
    QStringList parcelas()
    {
        QStringList l;
        db::Recordset rs = conexao().consultar(
            QStringLiteral("SELECT NumeroDocumento, DataVencimento, ValorOriginal FROM Lancamento ORDER BY LancamentoID"));
        for (; !rs.eof(); rs.moveNext())
            l << rs.campo(0).toString() + QLatin1Char(' ') + rs.campo(1).toString() + QLatin1Char(' ')
                     + QString::number(rs.campo(2).toDouble());
        return l;
    }
};

// The interval is counted in days from the due date just confirmed, not in months: 10/04 plus 30
// is 10/05, and 30 more is 09/06, because May has 31 days. The form adds /01, /02 and /03 to the
// number typed.
TEST_F(Parcelamento, TresParcelasNumeradasComOIntervaloDoVencimentoConfirmado)
{
    frmCLanca& f = abrir();
    preencher(f, QStringLiteral("10/04/2015"), QStringLiteral("300,00"), QStringLiteral("NF10"));
    roteiro().esperarMensagem(QStringLiteral("Deseja fazer este lançamento em parcelas ?"), ui::Resposta::Sim);
    confirmarParcela(QStringLiteral("NF10/01"), QStringLiteral("10/04/2015"), "3", "30");
    confirmarParcela(QStringLiteral("NF10/02"), QStringLiteral("10/05/2015"));
    confirmarParcela(QStringLiteral("NF10/03"), QStringLiteral("09/06/2015"));
    ui::teste::clicar(f.btnParcelar);
    EXPECT_EQ(parcelas(), (QStringList{"NF10/01 2015-04-10 100", "NF10/02 2015-05-10 100", "NF10/03 2015-06-09 100"}));
    // Each installment is a title of its own in the audit, so three saves leave three INCLUIR
    // rows.
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM LogSistema WHERE AcaoUsuario = 'INCLUIR'")), 3);
    EXPECT_TRUE(f.txtNumeroDocumento->text().isEmpty());
}

TEST_F(Parcelamento, SairNaSegundaFicaComAPrimeira)
{
    frmCLanca& f = abrir();
    preencher(f, QStringLiteral("10/04/2015"), QStringLiteral("300,00"), QStringLiteral("NF10"));
    roteiro().esperarMensagem(QStringLiteral("Deseja fazer este lançamento em parcelas ?"), ui::Resposta::Sim);
    confirmarParcela(QStringLiteral("NF10/01"), QStringLiteral("10/04/2015"), "3", "30");
    // The last argument clicks btnSair in place of btnGravar. The two nulls are still needed to
    // reach it, and they say that this isn't the first installment.
    confirmarParcela(QStringLiteral("NF10/02"), QStringLiteral("10/05/2015"), nullptr, nullptr, true);
    ui::teste::clicar(f.btnParcelar);
    // Each installment is stored as its dialog is confirmed, so leaving the second doesn't undo
    // the first.
    EXPECT_EQ(parcelas(), QStringList{"NF10/01 2015-04-10 100"});
    // What was typed stays for another try.
    EXPECT_FALSE(f.pessoa.cmbCliente->texto().isEmpty());
}

} // namespace

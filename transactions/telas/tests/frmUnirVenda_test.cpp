// The merge as a clerk does it from the transaction form: "&Unificar" opens the selection, the
// client and nature list his unmerged sales, the ticked ones go to the data window, whose
// save creates the merged transaction and shows it on the form.
#include "common/formatacao.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/listamarcavel.h"
#include "platform/ui/tag.h"
#include "transactions/telas/frmUnificarTransacao.h"
#include "transactions/telas/frmUnirVenda.h"
#include "transactions/telas/tests/janela_venda.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using ui::teste::clicar;
using ui::teste::substituirTexto;

namespace transacoes::teste {
namespace {

const bool telasConhecidasUnificacao = (ui::registrarSomenteTelas(gfRegistrarJanelasTransacoes), true);

// The standard-text picker: the clerk picks "Entrega em Goiânia".
class TextoPadraoUnificacao : public ui::Formulario {
public:
    TextoPadraoUnificacao() { setObjectName(QStringLiteral("frmCoHis")); }
};

class JanelaUnificacao : public JanelaVenda {
protected:
    void SetUp() override
    {
        JanelaVenda::SetUp();
        ui::registrarJanela(QStringLiteral("frmCoHis"),
                            []() -> ui::Formulario& { return ui::formulario<TextoPadraoUnificacao>(); });
    }
    void TearDown() override
    {
        ui::removerRegistroJanela(QStringLiteral("frmCoHis"));
        JanelaVenda::TearDown();
    }
    long transacao(frmVenda& f) { return ui::tag(f.txtNumero).toLong(); }
    double real(const QString& consulta, const QVariantList& p = {})
    {
        return schema::teste::celula(conexao(), consulta, p).toDouble();
    }
    // A sale of screws to the client of São Paulo, saved through the form.
    long vender(frmVenda& f, const char* quantidade)
    {
        clicar(f.btnLimpar[0]);
        preencherCabecalho(f);
        gravarCabecalho(f);
        f.SSTab1->definirAbaAtual(1);
        gravarLinha(f, QStringLiteral("P1"), QString::fromLatin1(quantidade));
        f.SSTab1->definirAbaAtual(0);
        return transacao(f);
    }
};

TEST_F(JanelaUnificacao, DuasVendasDoClienteViramUmaNoFormulario)
{
    frmVenda& f = abrirMenu("mnuMovSaida");
    const long a = vender(f, "3"), b = vender(f, "2");
    const double soma = real("SELECT SUM(ValorTotalTransacao) FROM Transacao");

    clicar(f.btnUnirVenda);
    auto* u = ui::formularioCarregado<frmUnirVenda>();
    ASSERT_NE(u, nullptr);
    ui::teste::mostrar(u);
    EXPECT_EQ(u->windowTitle(), QStringLiteral("Unificação de Transações"));
    EXPECT_EQ(u->txtDataInicial->texto(), QStringLiteral("31/01/2024"));
    // Without a client the search says what is missing.
    clicar(u->bntRaioNumero);
    EXPECT_EQ(janela.rodape, QStringLiteral(" O campo \"Cliente\" precisa ser escolhido na lista."));
    substituirTexto(u->txtCodigoCliente, QStringLiteral("C100"));
    clicar(u->btnRaioCodigoCliente);
    ASSERT_EQ(u->cmbCliente->tag(), QString::number(kCliente));
    substituirTexto(u->txtNatureza, QStringLiteral("5102"));
    clicar(u->btnRaioNatureza);
    ASSERT_EQ(u->lstItens->quantidade(), 2);
    EXPECT_EQ(u->lstItens->chave(0), QStringLiteral("P%1").arg(a));
    EXPECT_EQ(u->lstItens->texto(0, 2), QStringLiteral("VENDEDOR ANTÔNIO"));
    // Nothing ticked: nothing happens.
    clicar(u->btnUnificar);
    clicar(u->chkTodas);
    EXPECT_EQ(u->fontesMarcadas(), (QList<long>{a, b}));

    roteiro().esperarMensagem(QStringLiteral("Confirma a unificação das transações selecionadas."), ui::Resposta::Sim);
    long unificada = 0;
    roteiro().esperarModal(
        [&](QDialog& d) {
            auto& m = static_cast<frmUnificarTransacao&>(d);
            ui::teste::mostrar(&m);
            EXPECT_EQ(m.windowTitle(), QStringLiteral("Dados da Transação"));
            EXPECT_EQ(m.panTotalNota->text(), gfFormatarValor(soma) + QLatin1Char(' '));
            EXPECT_TRUE(m.panTransacao->text().isEmpty());
            for (QLabel* l : {m.panServicos, m.panISSRetido, m.panISSPagar, m.panIRRF, m.panPis, m.panINSS})
                EXPECT_TRUE(l->text().isEmpty()) << l->objectName().toStdString();
            // F2 puts the standard text after what was typed.
            m.txtOutros->setPlainText(QStringLiteral("Pedidos 12 e 13"));
            roteiro().esperarModal(
                [](QDialog&) {
                    glParametro1 = 3;
                    gsParametro1 = QStringLiteral("Entrega em Goiânia");
                    return 0;
                },
                QStringLiteral("frmCoHis"));
            ui::teste::teclar(m.txtOutros, Qt::Key_F2);
            EXPECT_EQ(m.txtOutros->toPlainText(), QStringLiteral("Pedidos 12 e 13\nEntrega em Goiânia"));
            EXPECT_TRUE(ui::teste::escolherTexto(m.cmbVendedor, QStringLiteral("Vendedor Antônio")));
            EXPECT_TRUE(ui::teste::escolherTexto(m.cmbTipoPagamento, QStringLiteral("Duplicata")));
            EXPECT_TRUE(ui::teste::escolherTexto(m.cmbCondicoes, QStringLiteral("30/60 dias")));
            // The freight mode is the last check.
            clicar(m.btnGravar);
            EXPECT_EQ(janela.rodape,
                      QStringLiteral(" O campo \"Modalidade do Frete\" precisa ser escolhido na lista."));
            EXPECT_TRUE(ui::teste::escolherTexto(m.cboFrete, QStringLiteral("2 - Por conta de terceiros")));
            roteiro().esperarMensagem(QStringLiteral("Confirma a gravação ?"), ui::Resposta::Sim);
            clicar(m.btnGravar);
            unificada = m.panTransacao->text().toLong();
            EXPECT_EQ(m.panTransacao->text().size(), 7);
            // The service totals of the merged transaction: these sales had none.
            for (QLabel* l : {m.panServicos, m.panISSRetido, m.panISSPagar, m.panIRRF, m.panPis, m.panINSS})
                EXPECT_EQ(l->text(), QStringLiteral("0,00 ")) << l->objectName().toStdString();
            return 0;
        },
        QStringLiteral("frmUnificarTransacao"));
    clicar(u->btnUnificar);
    ASSERT_GT(unificada, b);
    // The form shows the merged transaction; the selection lists it in place of its sources.
    EXPECT_EQ(transacao(f), unificada);
    ASSERT_EQ(u->lstItens->quantidade(), 1);
    EXPECT_EQ(u->lstItens->chave(0), QStringLiteral("P%1").arg(unificada));
    EXPECT_NEAR(real("SELECT ValorTotalTransacao FROM Transacao WHERE TransacaoID = ?", {qlonglong(unificada)}), soma,
                0.005);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID IN (?, ?)", {qlonglong(a), qlonglong(b)}), 0);
    EXPECT_EQ(numero("SELECT ModalidadeFreteID FROM Transacao WHERE TransacaoID = ?", {qlonglong(unificada)}), 2);
}

} // namespace
} // namespace transacoes::teste

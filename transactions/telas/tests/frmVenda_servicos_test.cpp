// The services tab as a user fills it: the code lookup moves on, the hours-and-minutes
// quantity and the quantities refused, the grid showing what each line is worth.
#include "transactions/servico_venda.h"
#include "transactions/telas/frmVenda.h"
#include "transactions/telas/tests/janela_venda.h"

#include "common/telas/checagens.h"
#include "platform/ui/cores.h"
#include "platform/ui/grade.h"

#include <QApplication>
#include <QLabel>

using ui::teste::clicar;
using ui::teste::escolherTexto;
using ui::teste::substituirTexto;

namespace transacoes::teste {
namespace {

const bool telasConhecidasVendaServicos = (ui::registrarSomenteTelas(gfRegistrarJanelasTransacoes), true);

class AbaServicos : public JanelaVenda {
protected:
    void SetUp() override
    {
        JanelaVenda::SetUp();
        sql("UPDATE CondicaoPagamento SET TipoLancamentoID = 1 WHERE CondicaoPagamentoID = 1");
        sql("INSERT INTO UnidadeMedida (UnidadeMedidaID, Descricao, Simbologia, UnidadeOperacionalID) VALUES "
            "(50, 'Hora', 'HR', 7)");
        sql("INSERT INTO Servico (ServicoID, Codigo, Descricao, UnidadeMedidaID, ValorReais, PercentualISS, CentroCustoID, "
            "UnidadeOperacionalID) VALUES (1, '12', 'Consultoria em Goiânia', 50, 60, 5, 1, 7)");
    }
    frmVenda& vendaDeServico()
    {
        frmVenda& f = abrirMenu("mnuVendaPrestacao");
        EXPECT_TRUE(escolherTexto(f.cmbNatureza, QStringLiteral("5102 - Venda de mercadoria")));
        substituirTexto(f.txtCodigoCliente, QStringLiteral("C100"));
        clicar(f.btnRaioCodigoCliente);
        EXPECT_TRUE(escolherTexto(f.cmbVendedor, QStringLiteral("Vendedor Antônio")));
        EXPECT_TRUE(escolherTexto(f.cmbTipoPagamento, QStringLiteral("Duplicata")));
        EXPECT_TRUE(escolherTexto(f.cmbCondicoes, QStringLiteral("- Diversos")));
        gravarCabecalho(f);
        EXPECT_GT(f.txtNumero->text().toLong(), 0);
        f.SSTab1->definirAbaAtual(2);
        return f;
    }
};

// The code lookup, by Enter in the code box or by its button, moves on past the service as
// a choice from the list does.
TEST_F(AbaServicos, BuscaPorCodigoSegueParaOProximoCampo)
{
    frmVenda& f = vendaDeServico();
    ui::teste::focar(f.cmbServico);
    ASSERT_TRUE(escolherTexto(f.cmbServico, QStringLiteral("Consultoria em Goiânia")));
    ui::teste::processarEventos();
    QWidget* seguinte = QApplication::focusWidget();
    ASSERT_NE(seguinte, nullptr);
    for (QWidget* w : std::initializer_list<QWidget*>{f.txtServico, f.btnRaioServico, f.cmbServico})
        ASSERT_NE(seguinte, w) << seguinte->objectName().toStdString();

    const std::function<void()> buscas[] = {[&] { ui::teste::teclar(f.txtServico, Qt::Key_Return); },
                                            [&] { clicar(f.btnRaioServico); }};
    for (const auto& buscar : buscas) {
        f.cmbServico->definirTexto(QString());
        ui::teste::focar(f.txtServico);
        substituirTexto(f.txtServico, QStringLiteral("12"));
        buscar();
        ui::teste::processarEventos();
        EXPECT_EQ(f.cmbServico->texto(), QStringLiteral("Consultoria em Goiânia"));
        EXPECT_EQ(QApplication::focusWidget(), seguinte);
    }
}

// By the hour the quantity is h,mm; 1,75 has no meaning and nothing is written; a zero or
// negative quantity neither.
TEST_F(AbaServicos, QuantidadesRecusadasEValorDaLinhaNaGrade)
{
    frmVenda& f = vendaDeServico();
    substituirTexto(f.txtServico, QStringLiteral("12"));
    clicar(f.btnRaioServico);
    ASSERT_EQ(f.panUnidadeMedidaServico->text(), QStringLiteral("HR"));
    const struct {
        const char* quantidade;
        QString mensagem;
    } recusadas[] = {{"1,75", kMinutosServicoInvalidos}, {"0", kQuantidadeServicoNaoPositiva}, {"-2", kQuantidadeServicoNaoPositiva}};
    for (const auto& r : recusadas) {
        SCOPED_TRACE(r.quantidade);
        substituirTexto(f.txtQuantidadeServico, QString::fromUtf8(r.quantidade));
        clicar(f.btnGravar[2]);
        EXPECT_EQ(janela.rodape, QLatin1Char(' ') + r.mensagem);
        EXPECT_EQ(ui::corTexto(f.lblQuantidadeServico), kCorFalhaCampo);
        EXPECT_EQ(numero("SELECT COUNT(*) FROM TransacaoServico"), 0);
    }

    // An hour and a half of 60,00: the line, its ISS base and the grid are 90,00.
    substituirTexto(f.txtQuantidadeServico, QStringLiteral("1,30"));
    confirmarGravacao();
    clicar(f.btnGravar[2]);
    ASSERT_EQ(f.grdServico->linhas(), 2);
    EXPECT_EQ(f.grdServico->textoMatriz(1, 4), QStringLiteral("1,3")); // as stored
    EXPECT_EQ(f.grdServico->textoMatriz(1, 6), QStringLiteral("4,50"));
    EXPECT_EQ(f.grdServico->textoMatriz(1, 7), QStringLiteral("90,00"));
    EXPECT_EQ(f.panServicos[1]->text(), QStringLiteral("90,00"));
    EXPECT_EQ(texto("SELECT Quantidade || '|' || ValorTotal FROM TransacaoServico"), QStringLiteral("1.3|90.0"));
}

} // namespace
} // namespace transacoes::teste

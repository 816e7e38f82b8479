// The printout from the transaction form: the stored sale's captions and lines read back
// from the PDF, with one discount figure in the products' summary and the footer.
#include "transactions/telas/tests/janela_venda.h"

#include "platform/ui/abas.h"
#include "platform/ui/tag.h"

#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

using ui::teste::clicar;

namespace transacoes::teste {
namespace {

const bool telasConhecidasImpressao = (ui::registrarSomenteTelas(gfRegistrarJanelasTransacoes), true);

class JanelaImpressao : public JanelaVenda {};

TEST_F(JanelaImpressao, VendaImpressaComUmSoDesconto)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "sem pdftotext";
    frmVenda& f = abrirMenu("mnuMovSaida");
    EXPECT_FALSE(f.btnImprimir->isEnabled()); // nothing stored yet
    preencherCabecalho(f);
    gravarCabecalho(f);
    f.SSTab1->definirAbaAtual(1);
    gravarLinha(f, QStringLiteral("P1"), QStringLiteral("3"));
    gravarLinha(f, QStringLiteral("P2"), QStringLiteral("10"));
    f.SSTab1->definirAbaAtual(0);
    const long id = ui::tag(f.txtNumero).toLong();
    // The screws were listed at 12,00: 2,00 off each of the three.
    sql("UPDATE TransacaoProduto SET ValorItemOriginal = 12 WHERE TransacaoID = ? AND ProdutoID = ?",
        {qlonglong(id), qlonglong(kParafuso)});
    ASSERT_TRUE(f.btnImprimir->isEnabled());
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("venda.pdf"));
    roteiro().esperarMensagem(QStringLiteral("Confirma a impressão ?"), ui::Resposta::Sim);
    roteiro().esperarVisualizacao(false, pdf);
    clicar(f.btnImprimir);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString t = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* esperado :
         {"Relatório de Vendas - ", "Destinatario / Remetente", "C100 - Cliente de São Paulo", "11.222.333/0001-81",
          "Nota Fiscal N.º", "Natureza de Operação: 5102", "Cond.Pagto.: 30/60 dias", "Vencimento:", "Produtos/Itens",
          "Parafuso sextavado", "Porca de aço", "Resumo Produtos/Itens", "Resumo da Transação", "(-) Total Descontos",
          "Total Vendas/Serviços"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
    // The products' summary and the footer show the same 6,00.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Resumo Produtos/Itens +76,00 +6,00 +70,00"))))
        << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("\\(-\\) Total Descontos +6,00\\n")))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Serviços Prestados")));
}

} // namespace
} // namespace transacoes::teste

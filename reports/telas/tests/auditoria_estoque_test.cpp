// Stock audit: the movements of a leap February with the balance line to line, the stock
// routine's figures at both ends, the rows of an earlier run never mixed in, the PDF.
#include "reports/telas/tests/apoio_movimento_estoque.h"

#include "calc/estoque.h"
#include "common/globais.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/janelas.h"
#include "reports/auditoria_estoque.h"
#include "reports/telas/frmAuEst.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

using namespace relatorios;

// Product 800 "Parafuso Sextavado", stock 10 on 31/01/2024. February 2024 (29 days), in the order the
// audit lists them (by date; within a date exits, entries, produced, consumed, adjustments):
//   date   document  origin    in    out   balance
//   01/02  2         Saida      0    3      7
//   05/02  3         Entrada    4    0     11
//   05/02  1         Acerto     2    0     13
//   10/02  1         Produção   5    0     18
//   10/02  1         Produção   0    1     17
//   29/02  4         Saida      0    1,5   15,5
//   29/02  2         Acerto     0    0     15,5   (an adjustment of 0 is an exit of 0)
// Left out: the remittance of 15/02 (its nature moves no stock), the branch's exit of 10/02, the
// exit of 01/03. Totals: in 11, out 5,5; the stock routine gives 15,5 on 29/02.
class AuditoriaEstoqueTeste : public teste::TesteEstoqueRelatorio {
protected:
    void SetUp() override
    {
        TesteEstoqueRelatorio::SetUp();
        produto(800, QStringLiteral("PAR-10"), QStringLiteral("Parafuso Sextavado"), 1.2);
        movimento(1, QStringLiteral("2024-01-31"), 1, 800, 10);
        movimento(2, QStringLiteral("2024-02-01"), 2, 800, 3);
        movimento(3, QStringLiteral("2024-02-05"), 1, 800, 4);
        acerto(1, QStringLiteral("2024-02-05"), 800, 2);
        producao(1, QStringLiteral("2024-02-10"), 800, 5, 800, 1);
        movimento(5, QStringLiteral("2024-02-15"), 1, 800, 50, 0, 0, 903);
        movimento(6, QStringLiteral("2024-02-10"), 2, 800, 7, 0, 0, 0, -2);
        movimento(4, QStringLiteral("2024-02-29 16:40:00"), 2, 800, 1.5);
        acerto(2, QStringLiteral("2024-02-29"), 800, 0);
        movimento(7, QStringLiteral("2024-03-01"), 2, 800, 2);
    }
    static FiltroAuditoriaEstoque fevereiro() { return {800, QDate(2024, 2, 1), QDate(2024, 2, 29)}; }
};

TEST_F(AuditoriaEstoqueTeste, SaldoSegueLinhaALinhaDesdeOEstoqueDaVespera)
{
    const AuditoriaEstoque a = msProcessar(fevereiro(), 1);
    ASSERT_TRUE(a.resultado.ok);
    EXPECT_DOUBLE_EQ(a.estoqueInicial, gfCalcularEstoqueAteData(800, QDate(2024, 1, 31)));
    EXPECT_DOUBLE_EQ(a.estoqueInicial, 10);
    EXPECT_DOUBLE_EQ(a.estoqueFinal, gfCalcularEstoqueAteData(800, QDate(2024, 2, 29)));
    EXPECT_DOUBLE_EQ(a.estoqueFinal, 15.5);
    struct Linha {
        QDate data;
        long documento;
        const char* origem;
        double entrada, saida, saldo;
    };
    const Linha esperadas[] = {
        {QDate(2024, 2, 1), 2, "Saida", 0, 3, 7},      {QDate(2024, 2, 5), 3, "Entrada", 4, 0, 11},
        {QDate(2024, 2, 5), 1, "Acerto", 2, 0, 13},    {QDate(2024, 2, 10), 1, "Produção", 5, 0, 18},
        {QDate(2024, 2, 10), 1, "Produção", 0, 1, 17}, {QDate(2024, 2, 29), 4, "Saida", 0, 1.5, 15.5},
        {QDate(2024, 2, 29), 2, "Acerto", 0, 0, 15.5},
    };
    ASSERT_EQ(a.dados.quantidadeLinhas(), int(std::size(esperadas)));
    double saldo = a.estoqueInicial;
    for (int i = 0; i < a.dados.quantidadeLinhas(); ++i) {
        const Linha& e = esperadas[i];
        EXPECT_EQ(a.dados.valor(i, QStringLiteral("Data")).toDate(), e.data) << i;
        EXPECT_EQ(a.dados.valor(i, QStringLiteral("TransacaoID")).toLongLong(), e.documento) << i;
        EXPECT_EQ(a.dados.valor(i, QStringLiteral("Origem")).toString(), QString::fromUtf8(e.origem)) << i;
        EXPECT_DOUBLE_EQ(a.dados.valor(i, QStringLiteral("Entrada")).toDouble(), e.entrada) << i;
        EXPECT_DOUBLE_EQ(a.dados.valor(i, QStringLiteral("Saida")).toDouble(), e.saida) << i;
        // Each printed balance follows from the line above it.
        saldo += a.dados.valor(i, QStringLiteral("Entrada")).toDouble()
                 - a.dados.valor(i, QStringLiteral("Saida")).toDouble();
        EXPECT_DOUBLE_EQ(a.dados.valor(i, QStringLiteral("Saldo")).toDouble(), saldo) << i;
        EXPECT_DOUBLE_EQ(saldo, e.saldo) << i;
    }
    EXPECT_DOUBLE_EQ(saldo, a.estoqueFinal);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM RelatorioAuditoriaEstoque")), 0);
}

// Goods sold by weight keep their grams: the lines are written with the decimals the stock
// lines are stored at (three in this company), not at two.
TEST_F(AuditoriaEstoqueTeste, QuantidadesComAsCasasDoEstoque)
{
    produto(801, QStringLiteral("CAF-1"), QStringLiteral("Café torrado em grão"), 42.9);
    movimento(8, QStringLiteral("2024-02-02"), 1, 801, 2.375);
    movimento(9, QStringLiteral("2024-02-03"), 2, 801, 0.125);
    const AuditoriaEstoque a = msProcessar({801, QDate(2024, 2, 1), QDate(2024, 2, 29)}, 1);
    ASSERT_TRUE(a.resultado.ok);
    ASSERT_EQ(a.dados.quantidadeLinhas(), 2);
    EXPECT_DOUBLE_EQ(a.dados.valor(0, QStringLiteral("Entrada")).toDouble(), 2.375);
    EXPECT_DOUBLE_EQ(a.dados.valor(0, QStringLiteral("Saldo")).toDouble(), 2.375);
    EXPECT_DOUBLE_EQ(a.dados.valor(1, QStringLiteral("Saida")).toDouble(), 0.125);
    EXPECT_DOUBLE_EQ(a.dados.valor(1, QStringLiteral("Saldo")).toDouble(), 2.25);
    EXPECT_DOUBLE_EQ(a.estoqueFinal, 2.25);
}

TEST_F(AuditoriaEstoqueTeste, LinhasDeOutraExecucaoNaoSeMisturam)
{
    const QString nossa = gsNumeroHD;
    executar(QStringLiteral("INSERT INTO RelatorioAuditoriaEstoque (RelatorioAuditoriaEstoqueID, Data, TransacaoID, "
                            "Origem, Entrada, Saida, Saldo, NumeroHD) VALUES (1, '2024-02-03', 999, 'Saida', 0, 42, "
                            "-32, ?), (2, '2024-02-03', 998, 'Entrada', 8, 0, 8, 'HD-OUTRA-ESTACAO')"),
             {nossa});
    const AuditoriaEstoque a = msProcessar(fevereiro(), 1);
    ASSERT_TRUE(a.resultado.ok);
    ASSERT_EQ(a.dados.quantidadeLinhas(), 7);
    for (int i = 0; i < a.dados.quantidadeLinhas(); ++i)
        EXPECT_LT(a.dados.valor(i, QStringLiteral("TransacaoID")).toLongLong(), 998) << i;
    // The other workstation's row stays; ours are gone with the run.
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM RelatorioAuditoriaEstoque WHERE NumeroHD = ?"), {nossa}), 0);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM RelatorioAuditoriaEstoque")), 1);

    // Without the write right nothing is written and no old row is shown as current.
    executar(QStringLiteral(
                 "INSERT INTO RelatorioAuditoriaEstoque (RelatorioAuditoriaEstoqueID, Data, TransacaoID, "
                 "Origem, Entrada, Saida, Saldo, NumeroHD) VALUES (3, '2024-02-03', 997, 'Saida', 0, 1, 0, ?)"),
             {nossa});
    roteiro().esperarMensagem(QStringLiteral("Exclusão de Registros não permitida para este Grupo de Usuários"));
    const AuditoriaEstoque sem = msProcessar(fevereiro(), 0);
    EXPECT_FALSE(sem.resultado.ok);
    EXPECT_EQ(sem.dados.quantidadeLinhas(), 0);
    EXPECT_EQ(roteiro().pendentes(), 0);
}

TEST_F(AuditoriaEstoqueTeste, TelaPeloCodigoImprimeOPdf)
{
    EXIGIR_PDFTOTEXT();
    auto& f = ui::formulario<frmAuEst>();
    ui::teste::mostrar(&f);
    f.txtCodigo->setText(QStringLiteral("NÃO-EXISTE"));
    ui::teste::clicar(f.btnBuscarCodigo);
    EXPECT_EQ(ui::servicos().textoRodape(), QStringLiteral(" Produto não encontrado na base de dados"));
    f.txtCodigo->setText(QStringLiteral("PAR-10"));
    ui::teste::clicar(f.btnBuscarCodigo);
    EXPECT_EQ(f.cmbDescricao->tag(), QStringLiteral("800"));
    EXPECT_EQ(f.cmbDescricao->texto(), QStringLiteral("Parafuso Sextavado"));
    f.txtDataInicial->definirTexto(QStringLiteral("01/02/2024"));
    f.txtDataFinal->definirTexto(QStringLiteral("29/02/2024"));
    roteiro().esperarMensagem(QStringLiteral("Confirma o processamento ?"), ui::Resposta::Sim);
    const QString caminho = pdf(QStringLiteral("auditoria.pdf"));
    roteiro().esperarVisualizacao(false, caminho);
    ui::teste::clicar(f.btnProcessar);
    EXPECT_EQ(roteiro().pendentes(), 0);
    // Quantities at the company's three decimals.
    EXPECT_EQ(f.panEstoqueInicial->text(), QStringLiteral("10,000"));
    EXPECT_EQ(f.panEstoqueFinal->text(), QStringLiteral("15,500"));
    EXPECT_FALSE(f.pgbProgresso->isVisible());

    const QString texto = textoPdf(caminho);
    for (const char* marca :
         {"Relatório de Auditoria em Itens de Estoque", "[PAR-10] - Parafuso Sextavado", "01/02/2024 até 29/02/2024",
          "Estoque/quantidade Inicial em 31/01/2024", "Produção", "Totais", "11,000", "5,500", "15,500"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(marca))) << marca;
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM RelatorioAuditoriaEstoque")), 0);
}

} // namespace

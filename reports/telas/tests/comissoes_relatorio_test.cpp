// The commissions report: the commission payables due in the period as the processing stored them,
// whatever their situation and unit, one seller or all, a run without write right, and the
// screen's checks and printed PDF.
#include "reports/telas/tests/apoio_financeiro.h"

#include "common/globais.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grupos.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teste/tela.h"
#include "reports/comissoes_relatorio.h"
#include "reports/telas/frmRelCV.h"
#include "schema/fixture/exemplos_teste.h"

#include <QPushButton>
#include <vector>

namespace {

using namespace relatorios;

// Commission payables beside the fixture month's titles:
//   title  seller            due      situation        unit  gross  tax    net
//   61     João Gonçalves    10/03    open             7     1000   15,00  985,00
//   62     João Gonçalves    31/03    settled          7      200    0     200,00
//   63     Márcia Araújo     15/03    cancelled        -2     300    4,50  295,50
//   64     Márcia Araújo     01/04    open             7      100    0     100,00
class ComissoesRelatorio : public teste::TesteFinanceiro {
protected:
    void SetUp() override
    {
        TesteFinanceiro::SetUp();
        schema::teste::inserirPessoa(conexao(), {.id = 511,
                                                 .nome = QStringLiteral("João Gonçalves"),
                                                 .tipoPessoa = 1,
                                                 .cpfCnpj = QStringLiteral("52998224725")});
        schema::teste::inserirPessoa(conexao(), {.id = 512,
                                                 .nome = QStringLiteral("Márcia Araújo"),
                                                 .tipoPessoa = 1,
                                                 .cpfCnpj = QStringLiteral("11144477735")});
        executar("INSERT INTO ComissaoProcessamento (ComissaoProcessamentoID, UnidadeOperacionalID, CentroCustoID, "
                 "PlanoContaID, TipoLancamentoID) VALUES (1, 7, 1, 311, 3)");
        comissao(61, 511, "2025-03-10", 5, 7, 1000, 15, 985);
        comissao(62, 511, "2025-03-31", 6, 7, 200, 0, 200);
        comissao(63, 512, "2025-03-15", 4, -2, 300, 4.5, 295.5);
        comissao(64, 512, "2025-04-01", 5, 7, 100, 0, 100);
    }
    void comissao(long id, long vendedor, const char* vencimento, int situacao, long unidade, double bruto,
                  double imposto, double liquido)
    {
        titulo(id, 2, situacao, vencimento, liquido, situacao == 5 ? liquido : 0, 311, vendedor, "", unidade);
        executar(QStringLiteral("UPDATE Lancamento SET ValorBruto = ?, ValorImposto = ?, ComissaoProcessamentoID = 1 "
                                "WHERE LancamentoID = ?"),
                 {bruto, imposto, qlonglong(id)});
    }
    long linhasTrabalho() { return numero(QStringLiteral("SELECT COUNT(*) FROM RelatorioComissao")); }
};

FiltroComissoes marcoComissoes(long vendedor = 0) { return {QDate(2025, 3, 1), QDate(2025, 3, 31), vendedor}; }

TEST_F(ComissoesRelatorio, TitulosDeComissaoDoPeriodoComosValoresGravados)
{
    struct Linha {
        QString id, nome, vencimento;
        double liquido, imposto, bruto;
    };
    const struct {
        long vendedor;
        std::vector<Linha> linhas;
    } casos[] = {
        {0,
         {{"61", "João Gonçalves", "2025-03-10", 985, 15, 1000},
          {"62", "João Gonçalves", "2025-03-31", 200, 0, 200},
          {"63", "Márcia Araújo", "2025-03-15", 295.5, 4.5, 300}}},
        {512, {{"63", "Márcia Araújo", "2025-03-15", 295.5, 4.5, 300}}},
    };
    for (const auto& c : casos) {
        const ListagemComissoes l = msImprimirComissoes(marcoComissoes(c.vendedor), 1);
        ASSERT_TRUE(l.resultado.ok);
        const report::Dados& d = l.dados;
        ASSERT_EQ(d.quantidadeLinhas(), int(c.linhas.size())) << c.vendedor;
        for (int i = 0; i < d.quantidadeLinhas(); ++i) {
            const Linha& e = c.linhas[size_t(i)];
            EXPECT_EQ(d.valor(i, "LancamentoID").toString(), e.id) << i;
            EXPECT_EQ(d.valor(i, "Nome").toString(), e.nome) << i;
            EXPECT_EQ(d.valor(i, "DataVencimento").toDate(), QDate::fromString(e.vencimento, Qt::ISODate)) << i;
            EXPECT_DOUBLE_EQ(d.valor(i, "ValorPagar").toDouble(), e.liquido) << i;
            EXPECT_DOUBLE_EQ(d.valor(i, "ValorImposto").toDouble(), e.imposto) << i;
            EXPECT_DOUBLE_EQ(d.valor(i, "ValorTotal").toDouble(), e.bruto) << i;
        }
        EXPECT_EQ(l.filtro, QStringLiteral("Filtro:  Vencimentos entre: 01/03/2025 e 31/03/2025"));
    }
    EXPECT_EQ(linhasTrabalho(), 0);
    EXPECT_FALSE(goConexao->emTransacao());
}

TEST_F(ComissoesRelatorio, PeriodoSemComissaoDeixaSoFiltro)
{
    const ListagemComissoes l = msImprimirComissoes({QDate(2025, 5, 1), QDate(2025, 5, 31), 0}, 1);
    ASSERT_TRUE(l.resultado.ok);
    EXPECT_EQ(l.dados.quantidadeLinhas(), 0);
    EXPECT_EQ(l.filtro, QStringLiteral("Filtro: "));
}

TEST_F(ComissoesRelatorio, SemDireitoDeGravarNaoMostraLinhasAntigasComoAtuais)
{
    executar(QStringLiteral("INSERT INTO RelatorioComissao (LancamentoID, Nome, ValorPagar, NumeroHD, Sequencia) "
                            "VALUES ('999', 'Antigo', 99999, ?, 1)"),
             {gsNumeroHD});
    roteiro().esperarMensagem(QStringLiteral("Exclusão de Registros não permitida para este Grupo de Usuários"));
    EXPECT_FALSE(
        gfImprimirComissoes(marcoComissoes(), 0, QStringLiteral("Relatório de Comissões"), QStringLiteral("Matriz")));
    EXPECT_EQ(roteiro().pendentes(), 0);
    EXPECT_EQ(linhasTrabalho(), 1);
}

TEST_F(ComissoesRelatorio, TelaExigeOVendedorEDepoisAsDatasEImprime)
{
    EXIGIR_PDFTOTEXT();
    auto& f = ui::formulario<frmRelCV>();
    ui::teste::mostrar(&f);
    EXPECT_TRUE(f.optCliente->marcado(0));
    EXPECT_FALSE(f.cmbCliente->isEnabled());
    f.optCliente->marcar(1);
    EXPECT_TRUE(f.cmbCliente->isEnabled());
    ui::teste::clicar(f.btnImprimir);
    EXPECT_EQ(ui::servicos().textoRodape(), QStringLiteral(" O campo \"Vendedor\" precisa ser escolhido na lista."));
    f.optCliente->marcar(0);
    EXPECT_FALSE(f.cmbCliente->isEnabled());
    ui::teste::clicar(f.btnImprimir);
    EXPECT_EQ(ui::servicos().textoRodape(), QStringLiteral(" O campo \"Inicial\" precisa ser informado."));
    EXPECT_EQ(linhasTrabalho(), 0);

    f.txtDataInicial->definirTexto(QStringLiteral("01/03/2025"));
    f.txtDataFinal->definirTexto(QStringLiteral("31/03/2025"));
    const QString caminho = esperarImpressao(QStringLiteral("comissoes.pdf"));
    ASSERT_TRUE(ui::teste::clicar(f.btnImprimir));
    EXPECT_EQ(roteiro().pendentes(), 0);
    EXPECT_EQ(linhasTrabalho(), 0);
    const QString texto = textoPdf(caminho).simplified();
    const char* esperados[] = {"Relatório de Comissões - ", "Filtro: Vencimentos entre: 01/03/2025 e 31/03/2025",
                               "Valor Líquido", "João Gonçalves 10/03/2025 1.000,00 15,00 985,00",
                               "Márcia Araújo 15/03/2025 300,00 4,50 295,50"};
    for (const char* esperado : esperados)
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado).simplified())) << esperado;
}

} // namespace

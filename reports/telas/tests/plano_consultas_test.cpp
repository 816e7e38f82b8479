// The lookups a report, a list or the daily processing repeats per document, per product or over
// the titles must reach the movement tables through an index: on a firm's database a full read
// of one of them is the whole history, once per listed row. The statements are the ones the
// routines really send, recorded on the connection.
#include "reports/telas/tests/apoio_comerciais.h"

#include "common/globais.h"
#include "products/listas_produto.h"
#include "receivables/pesquisas.h"
#include "receivables/processamento_diario.h"
#include "reports/vendas_relatorio.h"
#include "schema/fixture/plano_teste.h"
#include "treasury/baixa_negociados.h"

namespace {

using namespace relatorios;

class PlanoConsultas : public relatorios::teste::TesteComercial {
protected:
    void semLeiturasCompletas(const schema::teste::GravadorComandos& g)
    {
        ASSERT_FALSE(g.comandos().isEmpty());
        const QStringList achadas =
            schema::teste::leiturasCompletas(base().arquivo(), g.comandos(), schema::teste::kTabelasMovimento);
        EXPECT_TRUE(achadas.isEmpty()) << achadas.join(QLatin1Char('\n')).toStdString();
    }
};

TEST_F(PlanoConsultas, ListasDeVendasPorIndices)
{
    for (int tipo : {1, 2, 3}) {
        FiltroVendas f;
        f.tipoTransacao = tipo;
        f.inicial = QDate(2024, 12, 30);
        f.final = QDate(2025, 1, 1);
        schema::teste::GravadorComandos g;
        const ListaVendas l = gfMontarListaVendas(f, 1);
        ASSERT_TRUE(l.resultado.ok) << tipo;
        if (tipo == 1) {
            EXPECT_EQ(l.dados.quantidadeLinhas(), 5);
        }
        semLeiturasCompletas(g);
    }
}

TEST_F(PlanoConsultas, ListaDeEstoqueSemMesFechadoPorIndices)
{
    schema::teste::inserirProduto(*goConexao, {.id = 40,
                                               .descricao = QStringLiteral("Açúcar cristal de Goiânia"),
                                               .exibirSaida = 1,
                                               .controlarEstoque = 1});
    executar("UPDATE Produto SET Nacional = 1 WHERE ProdutoID = 40");
    schema::teste::GravadorComandos g;
    const QList<produtos::LinhaEstoque> linhas = produtos::listarEstoque({}, 160, {});
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas.first().id, 40);
    semLeiturasCompletas(g);
}

TEST_F(PlanoConsultas, ProcessamentoDiarioPorIndices)
{
    executar("UPDATE Configuracao SET DataProcessamento = '2024-12-31', FlagProcessando = 0");
    gfDefinirBaixaTitulosNegociados(gfBaixarTitulosNegociados);
    schema::teste::GravadorComandos g;
    EXPECT_EQ(contas::gfProcessarDiario(), contas::ResultadoProcessamento::Processado);
    gfDefinirBaixaTitulosNegociados({});
    semLeiturasCompletas(g);
}

// The receivables manager opens on the open titles and their summary, again after every title
// entered or settled.
TEST_F(PlanoConsultas, GerenciadorDeContasPorIndices)
{
    executar("INSERT INTO Lancamento (LancamentoID, SensoLancamentoID, SituacaoID, DataEmissao, DataVencimento, "
             "ValorOriginal, ValorOriginalSaldo, PessoaID, UnidadeOperacionalID, CentroCustoID) VALUES "
             "(1, 1, 5, '2024-12-01', '2025-01-10', 100, 100, 501, 7, 1), "
             "(2, 1, 3, '2024-11-01', '2024-12-10', 50, 50, 502, 7, 1)");
    contas::FiltroTitulos f;
    f.sensos = {1};
    f.situacoes = {3, 5, 10};
    schema::teste::GravadorComandos g;
    const QList<contas::LinhaTitulo> linhas = contas::listarTitulos(f, contas::OrdemTitulos::VencimentoRecente);
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas.first().lancamentoId, 1);
    EXPECT_DOUBLE_EQ(contas::resumoValoresAbertos(1).abertos, 150);
    semLeiturasCompletas(g);
}

} // namespace

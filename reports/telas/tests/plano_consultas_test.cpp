// The lookups a report, a list or the daily processing repeats per document, per product or over
// the titles must reach the movement tables through an index: on a firm's database a full read
// of one of them is the whole history, once per listed row. The statements are the ones the
// routines really send, recorded on the connection.
#include "reports/telas/tests/apoio_comerciais.h"

#include "common/globais.h"
#include "products/listas_produto.h"
#include "receivables/processamento_diario.h"
#include "reports/vendas_relatorio.h"
#include "schema/fixture/plano_teste.h"
#include "treasury/baixa_negociados.h"

namespace {

using namespace relatorios;

const QStringList kMovimentos{"Transacao",    "TransacaoProduto", "TransacaoServico", "NotaFiscal",
                              "Lancamento",   "LancamentoBaixas", "ProducaoProduto",  "ProducaoProdutoProduzido",
                              "AcertoEstoque"};

class PlanoConsultas : public relatorios::teste::TesteComercial {
protected:
    void semLeiturasCompletas(const schema::teste::GravadorComandos& g)
    {
        ASSERT_FALSE(g.comandos().isEmpty());
        const QStringList achadas = schema::teste::leiturasCompletas(base().arquivo(), g.comandos(), kMovimentos);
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

} // namespace

// The production order: products to make and own materials with the order's totals, the
// allotment availability box, uniqueness, deletes in one transaction and what each state allows;
// no quantity or price below zero, and the client, products and allotments that production drew on
// kept as they were.
#include "terceiros_teste.h"

#include "treasury/tests/conexao_com_falha.h"

#include "common/globais.h"
#include "production/entradas_terceiro.h"
#include "production/ordem_producao.h"
#include "schema/fixture/exemplos_teste.h"

#include <optional>

namespace {

using namespace industrializacao;
using industrializacao::teste::BaseTerceiros;
namespace t = industrializacao::teste;

class OrdemDeProducao : public BaseTerceiros {
protected:
    double total(const char* coluna, long ordem)
    {
        return numero(QStringLiteral("SELECT %1 FROM TerOrdemProducao WHERE TerOrdemProducaoID = ?").arg(coluna),
                      {qlonglong(ordem)});
    }
};

TEST_F(OrdemDeProducao, CabecalhoNovoNaUnidadeAtual)
{
    OrdemProducao o{.clienteId = t::klCliente, .emissao = QDate(2024, 5, 12), .centroCustoId = 1};
    o.inicioPrevisto = QDate(2024, 5, 21);
    o.terminoPrevisto = QDate(2024, 5, 20);
    const comum::Resultado invertido = gravarOrdem(o, 1);
    EXPECT_FALSE(invertido.ok);
    EXPECT_EQ(invertido.campo, QStringLiteral("txtDataOSInicio"));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TerOrdemProducao"), 0);

    o.inicioPrevisto = QDate(2024, 5, 13);
    o.numeroPedido = QStringLiteral("  ");
    ASSERT_TRUE(gravarOrdem(o, 1).ok);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TerOrdemProducao WHERE NumeroPedido IS NULL AND OutrasOBS = '.' AND "
                     "TabelaPrecoID IS NULL AND UnidadeOperacionalID = 7"),
              1);
    const auto lida = lerOrdem(o.id);
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->clienteNome, QStringLiteral("Metalúrgica Goiânia Ltda"));
    EXPECT_EQ(lida->observacao, QString());
    definirUnidade(-2);
    EXPECT_FALSE(lerOrdem(o.id));
}

TEST_F(OrdemDeProducao, TotaisAcompanhamProdutosEMateriais)
{
    long produzir = 0;
    const long ordem = ordemComProduto(produzir); // 3 x 12,50
    EXPECT_DOUBLE_EQ(total("TotalServico", ordem), 37.5);
    EXPECT_DOUBLE_EQ(total("TotalOS", ordem), 37.5);

    // Vlr Origem 50,00 with a 10 % discount: 45,00; quantity 2 adds 90,00.
    EXPECT_DOUBLE_EQ(valorComDesconto(50, 10), 45);
    EXPECT_DOUBLE_EQ(descontoDoValor(50, 40), 20);
    EXPECT_DOUBLE_EQ(descontoDoValor(50, 55), 0);
    MaterialProprio m{.produzirId = produzir, .produtoId = t::klProdutoTinta, .quantidade = 2, .valorOriginal = 50};
    m.valorUnitario = valorComDesconto(50, 10);
    ASSERT_TRUE(gravarMaterialProprio(m, 1).ok);
    EXPECT_DOUBLE_EQ(total("TotalProduto", ordem), 90);
    EXPECT_DOUBLE_EQ(total("TotalOS", ordem), 127.5);

    MaterialProprio repetido{.produzirId = produzir, .produtoId = t::klProdutoTinta, .quantidade = 1};
    const comum::Resultado r = gravarMaterialProprio(repetido, 1);
    EXPECT_EQ(r.mensagem, ksRegistroJaExiste);
    EXPECT_EQ(r.campo, QStringLiteral("txtProdutoProprio"));

    ASSERT_TRUE(excluirMaterialProprio(m.id, 1).ok);
    EXPECT_DOUBLE_EQ(total("TotalProduto", ordem), 0);
    EXPECT_DOUBLE_EQ(total("TotalOS", ordem), 37.5);
}

TEST_F(OrdemDeProducao, MesmoProdutoSoComOutraGrade)
{
    sql("INSERT INTO ProdutoGrade (ProdutoGradeID, ProdutoID, Descricao, Codigo) VALUES (5, 2, 'Azul', 'AZ'), "
        "(6, 2, 'Verde', 'VD')");
    long produzir = 0;
    const long ordem = ordemComProduto(produzir); // without a variant
    ProdutoProduzir sem{.ordemId = ordem, .produtoId = t::klProdutoPeca, .quantidade = 1};
    EXPECT_EQ(gravarProdutoProduzir(sem, 1).mensagem, ksRegistroJaExiste);
    ProdutoProduzir azul{.ordemId = ordem, .produtoId = t::klProdutoPeca, .gradeId = 5, .quantidade = 1};
    ASSERT_TRUE(gravarProdutoProduzir(azul, 1).ok);
    ProdutoProduzir azulDeNovo{.ordemId = ordem, .produtoId = t::klProdutoPeca, .gradeId = 5, .quantidade = 2};
    EXPECT_EQ(gravarProdutoProduzir(azulDeNovo, 1).mensagem, ksRegistroJaExiste);
    ProdutoProduzir verde{.ordemId = ordem, .produtoId = t::klProdutoPeca, .gradeId = 6, .quantidade = 2};
    EXPECT_TRUE(gravarProdutoProduzir(verde, 1).ok);
    // Editing a row leaves itself out.
    azul.quantidade = 4;
    EXPECT_TRUE(gravarProdutoProduzir(azul, 1).ok);
    const QList<ProdutoProduzir> l = produtosProduzir(ordem);
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(referenciaComGrade(l[1].codigo, l[1].gradeCodigo), QStringLiteral("SUP/AZ"));
    EXPECT_EQ(descricaoComGrade(l[1].descricao, l[1].gradeDescricao), QStringLiteral("Suporte dobrado Azul"));
    EXPECT_EQ(referenciaComGrade(l[0].codigo, l[0].gradeCodigo), QStringLiteral("SUP"));
}

TEST_F(OrdemDeProducao, AlocacaoAcimaDoLivreRecusadaComCincoLinhas)
{
    long produzir = 0;
    const long ordem = ordemComProduto(produzir);
    Alocacao a{.produzirId = produzir, .transacaoProdutoId = t::klLinhaDez, .quantidade = 10.5};
    const comum::Resultado r = gravarAlocacao(a, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.caixa, comum::Caixa::Erro);
    EXPECT_EQ(r.mensagem, QStringLiteral("Estoque Disponível inferior ao necessário.\r\r"
                                         "Estoque Disponível.........: 10,00\r"
                                         "Quantidade Necessária..: 10,50\r"
                                         "Estouro de Estoque.........: -0,50"));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TerOrdemProdutoTerceiro"), 0);

    a.quantidade = 10; // all that is free
    ASSERT_TRUE(gravarAlocacao(a, 1).ok);
    EXPECT_DOUBLE_EQ(alocacoes(produzir).first().saldoAlocacao, 0);
    // Saved again with its own quantity: it does not count against itself.
    EXPECT_TRUE(gravarAlocacao(a, 1).ok);
    a.quantidade = 11;
    EXPECT_FALSE(gravarAlocacao(a, 1).ok);
    EXPECT_DOUBLE_EQ(numero("SELECT QuantidadeUtilizar FROM TerOrdemProdutoTerceiro"), 10);

    // The same product from another entry line: refused for this product to make, accepted for another.
    Alocacao outraLinha{.produzirId = produzir, .transacaoProdutoId = t::klLinhaCem, .quantidade = 4};
    EXPECT_EQ(gravarAlocacao(outraLinha, 1).mensagem, ksRegistroJaExiste);
    ProdutoProduzir tinta{.ordemId = ordem, .produtoId = t::klProdutoTinta, .quantidade = 1};
    ASSERT_TRUE(gravarProdutoProduzir(tinta, 1).ok);
    outraLinha.produzirId = tinta.id;
    ASSERT_TRUE(gravarAlocacao(outraLinha, 1).ok);
    // 4 of 100: every allotment grid shows 96 for that line.
    EXPECT_DOUBLE_EQ(alocacoes(tinta.id).first().saldoAlocacao, 96);
}

TEST_F(OrdemDeProducao, ExcluirProdutoDevolveSaldoEBaixaTotais)
{
    long produzir = 0;
    const long ordem = ordemComProduto(produzir);
    Alocacao a{.produzirId = produzir, .transacaoProdutoId = t::klLinhaCem, .quantidade = 30};
    ASSERT_TRUE(gravarAlocacao(a, 1).ok);
    MaterialProprio m{.produzirId = produzir, .produtoId = t::klProdutoTinta, .quantidade = 1, .valorUnitario = 20};
    ASSERT_TRUE(gravarMaterialProprio(m, 1).ok);
    EXPECT_DOUBLE_EQ(entradaTerceiro(t::klLinhaCem).saldoAlocacao(), 70);

    ASSERT_TRUE(excluirProdutoProduzir(produzir, 1).ok);
    EXPECT_DOUBLE_EQ(entradaTerceiro(t::klLinhaCem).saldoAlocacao(), 100);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TerOrdemProdutoProprio"), 0);
    EXPECT_DOUBLE_EQ(total("TotalServico", ordem), 0);
    EXPECT_DOUBLE_EQ(total("TotalProduto", ordem), 0);
    EXPECT_DOUBLE_EQ(total("TotalOS", ordem), 0);
}

TEST_F(OrdemDeProducao, ExcluirOrdemTudoOuNada)
{
    long produzir = 0;
    const long ordem = ordemComProduto(produzir);
    Alocacao a{.produzirId = produzir, .transacaoProdutoId = t::klLinhaCem, .quantidade = 30};
    ASSERT_TRUE(gravarAlocacao(a, 1).ok);
    // The third step fails: the allotment deleted by the first one comes back.
    {
        tesouraria::teste::FalhasConexao falhas;
        falhas.falharEm(QStringLiteral("DELETE FROM TerOrdemProdutoProduzir"));
        tesouraria::teste::esperarErroBanco(roteiro());
        EXPECT_FALSE(excluirOrdem(ordem, 1).ok);
    }
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TerOrdemProdutoTerceiro"), 1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TerOrdemProducao"), 1);
    ASSERT_TRUE(excluirOrdem(ordem, 1).ok);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TerOrdemProdutoTerceiro"), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TerOrdemProdutoProduzir"), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TerOrdemProducao"), 0);
}

// Lines stay open until production is finished; the order is deleted only before it starts.
TEST_F(OrdemDeProducao, OQueCadaEstadoPermite)
{
    struct {
        long situacao; // 0: no control
        bool cabecalho, excluir, linhas;
    } casos[] = {{0, true, true, true},
                 {klSituacaoEmProducao, true, false, true},
                 {klSituacaoProduzido, false, false, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.situacao);
        long produzir = 0;
        const long ordem = ordemComProduto(produzir);
        Alocacao a{.produzirId = produzir, .transacaoProdutoId = t::klLinhaCem, .quantidade = 1};
        ASSERT_TRUE(gravarAlocacao(a, 1).ok);
        if (c.situacao) controle(ordem, c.situacao);
        const AcoesDaOrdem acoes = acoesDaOrdem(estadoOrdem(ordem));
        EXPECT_EQ(acoes.gravarCabecalho, c.cabecalho);
        EXPECT_EQ(acoes.excluirOrdem, c.excluir);
        EXPECT_EQ(acoes.alterarLinhas, c.linhas);

        // The core refuses what the screen does not offer.
        OrdemProducao o = *lerOrdem(ordem);
        EXPECT_EQ(gravarOrdem(o, 1).ok, c.cabecalho);
        ProdutoProduzir p = produtosProduzir(ordem).first();
        p.quantidade = 5;
        EXPECT_EQ(gravarProdutoProduzir(p, 1).ok, c.linhas);
        a.quantidade = 2;
        EXPECT_EQ(gravarAlocacao(a, 1).ok, c.linhas);
        MaterialProprio novo{.produzirId = produzir, .produtoId = t::klProdutoTinta, .quantidade = 1};
        EXPECT_EQ(gravarMaterialProprio(novo, 1).ok, c.linhas);
        EXPECT_EQ(gravarDesenho(produzir, 1, QStringLiteral("/tmp/desenho.png"), 1).ok, c.linhas);
        if (!c.excluir) {
            const comum::Resultado r = excluirOrdem(ordem, 1);
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.mensagem, ksOrdemIniciada);
            EXPECT_EQ(numero("SELECT COUNT(*) FROM TerOrdemProducao WHERE TerOrdemProducaoID = ?", {qlonglong(ordem)}),
                      1);
        }
    }
}

TEST_F(OrdemDeProducao, DesenhosGravadosELimpos)
{
    long produzir = 0;
    const long ordem = ordemComProduto(produzir);
    ASSERT_TRUE(gravarDesenho(produzir, 2, QStringLiteral("/srv/desenhos/São Paulo/suporte.png"), 1).ok);
    EXPECT_EQ(produtosProduzir(ordem).first().desenhos[1], QStringLiteral("/srv/desenhos/São Paulo/suporte.png"));
    ASSERT_TRUE(gravarDesenho(produzir, 2, QString(), 1).ok);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TerOrdemProdutoProduzir WHERE Desenho2 IS NULL"), 1);
    EXPECT_FALSE(gravarDesenho(produzir, 4, QStringLiteral("x.png"), 1).ok);
}

} // namespace

// What the order's routines refuse once its goods were drawn on, and what they still take.
class OrdemComConsumo : public OrdemDeProducao {
protected:
    static constexpr long klOutroCliente = 105; // Metalúrgica São Caetano Ltda
    long ordem = 0, produzir = 0;
    void SetUp() override
    {
        OrdemDeProducao::SetUp();
        schema::teste::inserirPessoa(*goConexao, {.id = klOutroCliente,
                                                  .nome = QStringLiteral("Metalúrgica São Caetano Ltda"),
                                                  .situacao = 1,
                                                  .cpfCnpj = QStringLiteral("61234567000117"),
                                                  .desabilitado = 0});
        ordem = ordemComProduto(produzir);
    }
    // 30 sheets of the 100 allotted; an appointment of the product made that drew 15 of them.
    long alocarEConsumir()
    {
        Alocacao a{.produzirId = produzir, .transacaoProdutoId = t::klLinhaCem, .quantidade = 30};
        EXPECT_TRUE(gravarAlocacao(a, 1).ok);
        controle(ordem, klSituacaoEmProducao);
        sql("INSERT INTO TerControleProducaoApontamento (TerControleProducaoApontamentoID, TerControleProducaoID, "
            "PessoaResponsavelID, CentroCustoID, ProdutoID, QuantidadeProduzida, DataProducao) VALUES (1, ?, 100, 1, "
            "?, 1.5, '2024-05-14')",
            {qlonglong(ordem + 500), qlonglong(t::klProdutoPeca)});
        sql("INSERT INTO TerControleProdutoTerceiro (TerControleProdutoTerceiroID, TerControleProducaoApontamentoID, "
            "ProdutoID, TransacaoProdutoEntradaID, QuantidadeTerceiro) VALUES (1, 1, ?, ?, 15)",
            {qlonglong(t::klProdutoChapa), qlonglong(t::klLinhaCem)});
        return a.id;
    }
};

TEST_F(OrdemComConsumo, QuantidadesEValoresNegativosRecusadosComOCampo)
{
    const struct {
        double quantidade, unitario;
        const char* campo;
    } casos[] = {{-4, 12.5, "txtQuantidadeProduzir"}, {3, -12.5, "txtValorUnitarioProduzir"}};
    for (const auto& c : casos) {
        ProdutoProduzir p{.id = produzir,
                          .ordemId = ordem,
                          .produtoId = t::klProdutoPeca,
                          .quantidade = c.quantidade,
                          .valorUnitario = c.unitario};
        const comum::Resultado r = gravarProdutoProduzir(p, 1);
        EXPECT_FALSE(r.ok) << c.campo;
        EXPECT_EQ(r.campo, QString::fromLatin1(c.campo));
        MaterialProprio m{.produzirId = produzir,
                          .produtoId = t::klProdutoTinta,
                          .quantidade = c.quantidade,
                          .valorUnitario = c.unitario};
        const comum::Resultado rm = gravarMaterialProprio(m, 1);
        EXPECT_FALSE(rm.ok) << c.campo;
        EXPECT_EQ(rm.campo,
                  QString::fromLatin1(c.campo).replace(QStringLiteral("Produzir"), QStringLiteral("Proprio")));
    }
    Alocacao a{.produzirId = produzir, .transacaoProdutoId = t::klLinhaDez, .quantidade = -4};
    const comum::Resultado ra = gravarAlocacao(a, 1);
    EXPECT_FALSE(ra.ok);
    EXPECT_EQ(ra.mensagem, QStringLiteral("O campo \"Quantidade\" não pode ser negativo."));
    EXPECT_EQ(ra.campo, QStringLiteral("txtQuantidadeVincular"));
    // Nothing written: the line still offers its 10, the order keeps 37,50.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TerOrdemProdutoTerceiro"), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TerOrdemProdutoProprio"), 0);
    EXPECT_EQ(entradaTerceiro(t::klLinhaDez).saldoAlocacao(), 10);
    EXPECT_EQ(total("TotalOS", ordem), 37.5);
}

TEST_F(OrdemComConsumo, ClienteFicaDepoisDeAlocarIniciarOuApontar)
{
    const auto trocar = [this] {
        std::optional<OrdemProducao> o = lerOrdem(ordem);
        EXPECT_TRUE(o.has_value());
        o->clienteId = klOutroCliente;
        return gravarOrdem(*o, 1);
    };
    const auto cliente = [this] {
        return long(numero("SELECT ClienteID FROM TerOrdemProducao WHERE TerOrdemProducaoID = ?", {qlonglong(ordem)}));
    };
    // Nothing hangs on it yet: the client may change, and back.
    ASSERT_TRUE(trocar().ok);
    EXPECT_EQ(cliente(), klOutroCliente);
    sql("UPDATE TerOrdemProducao SET ClienteID = ?", {qlonglong(t::klCliente)});
    Alocacao a{.produzirId = produzir, .transacaoProdutoId = t::klLinhaCem, .quantidade = 30};
    ASSERT_TRUE(gravarAlocacao(a, 1).ok);
    const struct {
        const char* passo;
        const char* motivo;
    } casos[] =
        {{"", "ela já tem produtos do cliente vinculados"},
         {"INSERT INTO TerControleProducao (TerControleProducaoID, UnidadeOperacionalID, TerOrdemProducaoID, "
          "DataProducaoInicio, SituacaoID) VALUES (900, 7, %1, '2024-05-13', 15)",
          "ela já tem Controle de Produção"},
         {"INSERT INTO TerControleProducaoApontamento (TerControleProducaoApontamentoID, TerControleProducaoID, "
          "ProdutoID, QuantidadeProduzida, DataProducao) VALUES (1, 900, 2, 1, '2024-05-14')",
          "ela já tem apontamentos de produção"}};
    for (const auto& c : casos) {
        if (*c.passo) sql(QString::fromLatin1(c.passo).replace(QStringLiteral("%1"), QString::number(ordem)));
        const comum::Resultado r = trocar();
        EXPECT_FALSE(r.ok) << c.motivo;
        EXPECT_EQ(r.mensagem, ksClienteFixo + QString::fromUtf8(c.motivo) + QLatin1Char('.'));
        EXPECT_EQ(cliente(), t::klCliente);
    }
    // The rest of the header still saves.
    std::optional<OrdemProducao> o = lerOrdem(ordem);
    o->numeroPedido = QStringLiteral("PC-88");
    ASSERT_TRUE(gravarOrdem(*o, 1).ok);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TerOrdemProducao WHERE NumeroPedido = 'PC-88'"), 1);
}

TEST_F(OrdemComConsumo, ProdutoApontadoNaoSaiNemTrocaEAlocacaoNaoDesceDoConsumido)
{
    const long alocacao = alocarEConsumir();
    EXPECT_FALSE(excluirProdutoProduzir(produzir, 1).ok);
    ProdutoProduzir p{.id = produzir,
                      .ordemId = ordem,
                      .produtoId = t::klProdutoTinta,
                      .quantidade = 3,
                      .valorOriginal = 12.5,
                      .valorUnitario = 12.5};
    const comum::Resultado trocado = gravarProdutoProduzir(p, 1);
    EXPECT_FALSE(trocado.ok);
    EXPECT_EQ(trocado.mensagem, ksProduzirComApontamentos);
    EXPECT_EQ(numero("SELECT ProdutoID FROM TerOrdemProdutoProduzir"), t::klProdutoPeca);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TerOrdemProdutoTerceiro"), 1);
    // Its quantity and price still change.
    p.produtoId = t::klProdutoPeca;
    p.quantidade = 4;
    ASSERT_TRUE(gravarProdutoProduzir(p, 1).ok);
    EXPECT_EQ(total("TotalServico", ordem), 50);

    // 15 of the 30 allotted sheets were used: 10 is refused, 15 is taken; the line never offers
    // more than it holds.
    Alocacao a{.id = alocacao, .produzirId = produzir, .transacaoProdutoId = t::klLinhaCem, .quantidade = 10};
    const comum::Resultado abaixo = gravarAlocacao(a, 1);
    EXPECT_FALSE(abaixo.ok);
    EXPECT_TRUE(abaixo.mensagem.contains(QStringLiteral("15,00000"))) << abaixo.mensagem.toStdString();
    EXPECT_EQ(numero("SELECT QuantidadeUtilizar FROM TerOrdemProdutoTerceiro"), 30);
    EXPECT_FALSE(excluirAlocacao(alocacao, 1).ok);
    a.quantidade = 15;
    ASSERT_TRUE(gravarAlocacao(a, 1).ok);
    EXPECT_EQ(entradaTerceiro(t::klLinhaCem).saldoAlocacao(), 85);
}

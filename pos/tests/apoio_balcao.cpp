#include "pos/tests/apoio_balcao.h"

#include "common/globais.h"
#include "stock/selecao_series.h"
#include "transactions/natureza.h"
#include "transactions/tests/dados_teste.h"

namespace balcao::teste {

using nfe::teste::CenarioNFe;

void TesteBalcao::SetUp()
{
    TesteNFe::SetUp();
    montar(*cenario);
}

void DadosBalcao::montar(CenarioNFe& poCenario)
{
    CenarioNFe* cenario = &poCenario;
    gdtDataTrabalho = nfe::teste::momentoTeste().date();
    gdPercentualICMS = -1;
    CenarioNFe::executar(
        QStringLiteral("UPDATE Configuracao SET OptanteSimplesFederal = 3, ObrigatoriedadeTransporte = 0, "
                       "PermiteDuplicidadeItem = 1, BloqueioVendaNegativa = 0, AliquotaICMSProduto = 0, "
                       "CalcularDIFAL = 0"));
    CenarioNFe::executar(QStringLiteral("UPDATE Estado SET PercentualICMS = 12 WHERE EstadoID <> 1"));
    CenarioNFe::executar(QStringLiteral("UPDATE Estado SET PercentualICMS = 18 WHERE EstadoID = 1"));
    cliente = cenario->pessoa({QStringLiteral("Comércio de Goiânia Ltda"), 2, QStringLiteral("11222333000181"),
                               QStringLiteral("101234567")},
                              cenario->bairroGoiania());
    CenarioNFe::executar(QStringLiteral(
                             "UPDATE PessoaEndereco SET Cep = '74000000', Telefone1 = '32224444' WHERE PessoaID = ?"),
                         {qlonglong(cliente)});
    CenarioNFe::executar(QStringLiteral("INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (?, 1)"),
                         {qlonglong(cliente)});
    CenarioNFe::executar(
        QStringLiteral("INSERT INTO PessoaCliente (PessoaID, UnidadeOperacionalID, CentroCustoID, "
                       "DescontoPadrao, DescontoPadraoBaseICMS, DescontoPadraoBaseIPI) VALUES (?, 7, 1, 0, 0, 0)"),
        {qlonglong(cliente)});
    transacoes::Natureza n =
        transacoes::teste::naturezaVenda(QStringLiteral("6102"), QStringLiteral("Venda a outro estado"));
    n.sensoID = 2;
    n.tipoNatureza = 1;
    ASSERT_EQ(transacoes::inserirNatureza(n, 1), 0);
    natureza = n.naturezaID;
    // GTIN-13 with their check digits.
    cadeira = cenario->produto(QStringLiteral("CAD-1"), QStringLiteral("Cadeira de São Paulo"),
                               QStringLiteral("7891234567895"));
    mesa = cenario->produto(QStringLiteral("MES-1"), QStringLiteral("Mesa de jantar Goiânia"),
                            QStringLiteral("7896541230012"));
    impressora = cenario->produto(QStringLiteral("IMP-1"), QStringLiteral("Impressora térmica"),
                                  QStringLiteral("7890000000017"));
    for (const auto& [produto, preco] : {std::pair{cadeira, 50.0}, std::pair{mesa, 30.0}, std::pair{impressora, 20.0}})
        CenarioNFe::executar(QStringLiteral(
                                 "UPDATE Produto SET ValorReais = ?, AliquotaIPI = 0, SituacaoTributaria = '000', "
                                 "ExibirSaida = 1, ControlarEstoque = 0 WHERE ProdutoID = ?"),
                             {preco, qlonglong(produto)});
    for (int s = 1; s <= 3; ++s)
        CenarioNFe::executar(QStringLiteral("INSERT INTO ProdutoSerie (ProdutoSerieID, ProdutoID, NumeroSerie, "
                                            "UnidadeOperacionalID) VALUES (?, ?, ?, 7)"),
                             {s, qlonglong(impressora), QString::number(5000 + s)});
    caixa = CenarioNFe::inserir(QStringLiteral("ContaCaixa"), QStringLiteral("ContaCaixaID"),
                                {{QStringLiteral("Descricao"), QStringLiteral("Caixa do balcão")},
                                 {QStringLiteral("UnidadeOperacionalID"), 7}});
    condicaoCaixa = CenarioNFe::inserir(QStringLiteral("CondicaoPagamento"), QStringLiteral("CondicaoPagamentoID"),
                                        {{QStringLiteral("CondicaoPagamentoID"), 5},
                                         {QStringLiteral("TipoLancamentoID"), 5},
                                         {QStringLiteral("Descricao"), QStringLiteral("À vista no caixa")},
                                         {QStringLiteral("QuantidadeParcelas"), 1},
                                         {QStringLiteral("Periodo"), 0},
                                         {QStringLiteral("DiasPrimeiraParcela"), 0},
                                         {QStringLiteral("Entrada"), 0},
                                         {QStringLiteral("PercentualEntrada"), 0},
                                         {QStringLiteral("FormaPagtoNFe"), 0},
                                         {QStringLiteral("ContaCaixaID"), qlonglong(caixa)},
                                         {QStringLiteral("UnidadeOperacionalID"), 7}});
    condicao3060 = CenarioNFe::inserir(QStringLiteral("CondicaoPagamento"), QStringLiteral("CondicaoPagamentoID"),
                                       {{QStringLiteral("CondicaoPagamentoID"), 6},
                                        {QStringLiteral("TipoLancamentoID"), 1},
                                        {QStringLiteral("Descricao"), QStringLiteral("30/60 dias")},
                                        {QStringLiteral("QuantidadeParcelas"), 2},
                                        {QStringLiteral("Periodo"), 30},
                                        {QStringLiteral("DiasPrimeiraParcela"), 30},
                                        {QStringLiteral("Entrada"), 0},
                                        {QStringLiteral("PercentualEntrada"), 0},
                                        {QStringLiteral("FormaPagtoNFe"), 1},
                                        {QStringLiteral("UnidadeOperacionalID"), 7}});
    perguntas.escolherSeries = [this](const QString& produto, long produtoId, long quantidade,
                                      long pessoa) -> std::optional<transacoes::SeriesEscolhidas> {
        seriesPedidas << produto;
        QList<estoque::SerieOferecida> oferecidas = estoque::listarSeriesVenda(produtoId, 0, pessoa, 7);
        if (oferecidas.size() < quantidade) return std::nullopt;
        const estoque::EscolhaSeries e = estoque::juntarEscolha(oferecidas.mid(0, quantidade));
        return transacoes::SeriesEscolhidas{e.ids, e.numeros};
    };
}

ConfiguracaoVendaRapida DadosBalcao::configurar(bool pbComCaixa, long plAcesso)
{
    ConfiguracaoVendaRapida c;
    c.unidadeId = 7;
    c.centroCustoId = 1;
    c.tipoPagamentoId = 5;
    c.condicaoPagamentoId = pbComCaixa ? condicaoCaixa : condicao3060;
    c.pessoaId = cliente;
    c.modeloNFId = 55;
    c.serieNFId = 20;
    c.acessarProduto = plAcesso;
    c.naturezaId = natureza;
    EXPECT_TRUE(gravarConfiguracaoVendaRapida(c, false, 1).ok);
    return c;
}

VendaRapida TesteBalcao::abrir(const QString& psMesa)
{
    VendaRapida v;
    v.venda.permissao = 1;
    carregarConfiguracao(v, 7);
    const comum::Resultado r = abrirVenda(v, gdtDataTrabalho, glUsuarioID, psMesa);
    EXPECT_TRUE(r.ok) << r.mensagem.toStdString();
    return v;
}

transacoes::ResultadoComBaixa TesteBalcao::item(VendaRapida& v, const QString& psCodigo, double pdQuantidade)
{
    const long produto = consultarProduto(v, psCodigo);
    EXPECT_GT(produto, 0) << psCodigo.toStdString();
    EXPECT_EQ(escolherItem(v, produto, perguntas), transacoes::EscolhaProduto::Escolhida);
    v.venda.linha.quantidade = pdQuantidade;
    return gravarItem(v, perguntas);
}

double TesteBalcao::real(const QString& sql, const QVariantList& p)
{
    return schema::teste::celula(conexao(), sql, p).toDouble();
}

} // namespace balcao::teste

// The commission engine: the four modes on their worked examples, which exits earn commission,
// closed commissions left alone, the hand deduction each mode resets, and a stopped run.
#include "apoio_comissao.h"

#include "common/globais.h"
#include "receivables/comissao_calculo.h"
#include "receivables/faixas_valores.h"
#include "receivables/titulos.h"
#include "schema/fixture/exemplos_teste.h"

namespace {

using namespace contas;
using contas::teste::BaseComissao;
using contas::teste::VendaTeste;

class CalculoComissao : public BaseComissao {
protected:
    ResumoComissao calcularMarco() { return calcularComissaoPeriodo(dia(1, 3), dia(31, 3)); }
    double transacao(const char* coluna, long id)
    {
        return campo(QStringLiteral("Transacao"), QLatin1String(coluna), id);
    }
    double lancamento(const char* coluna, long id)
    {
        return campo(QStringLiteral("Lancamento"), QLatin1String(coluna), id);
    }
    void faixa(long id, double inicial, double final, double percentual)
    {
        sql(QStringLiteral("INSERT INTO FaixaValorComissao (FaixaValorComissaoID, ValorInicial, ValorFinal, "
                           "PercentualComissao) VALUES (?, ?, ?, ?)"),
            {qlonglong(id), inicial, final, percentual});
    }
};

TEST_F(CalculoComissao, PorVendaTiraDoTituloAParteDoIPI)
{
    venda({.id = 1, .data = dia(5, 3), .vendedor = 200, .produtos = 1000, .total = 1100, .ipi = 100, .percentual = 5});
    schema::teste::inserirProduto(*goConexao, {.id = 50, .descricao = QStringLiteral("Café torrado do Cerrado")});
    linhaProduto(1, 1, 50, 1100, 100);
    tituloVenda(10, 1, 1100, dia(5, 4));
    const ResumoComissao r = calcularMarco();
    ASSERT_TRUE(r.resultado.ok) << r.resultado.mensagem.toStdString();
    EXPECT_EQ(r.calculadas, 1);
    EXPECT_DOUBLE_EQ(transacao("BaseComissao", 1), 1000);
    EXPECT_DOUBLE_EQ(transacao("ValorComissao", 1), 50);
    EXPECT_DOUBLE_EQ(transacao("AliquotaComissaoAplicada", 1), 5);
    EXPECT_EQ(texto(QStringLiteral("SELECT ComissaoProcessada FROM Transacao WHERE TransacaoID = 1")), "A");
    EXPECT_DOUBLE_EQ(lancamento("BaseComissao", 10), 1000);
    EXPECT_DOUBLE_EQ(lancamento("ValorComissao", 10), 50);
    EXPECT_DOUBLE_EQ(campo(QStringLiteral("TransacaoProduto"), QStringLiteral("BaseComissao"), 1), 1000);
    EXPECT_DOUBLE_EQ(campo(QStringLiteral("TransacaoProduto"), QStringLiteral("ValorComissao"), 1), 50);
}

TEST_F(CalculoComissao, PorProdutoEServicoDaAoTituloATaxaEfetiva)
{
    modo(kComissaoPorProdutoServico);
    schema::teste::inserirProduto(*goConexao, {.id = 50, .descricao = QStringLiteral("Pão de queijo congelado")});
    sql(QStringLiteral("UPDATE Produto SET PercentualComissao = 10 WHERE ProdutoID = 50"));
    sql(QStringLiteral("INSERT INTO Servico (ServicoID, Descricao, PercentualComissao, UnidadeOperacionalID, "
                       "CentroCustoID) VALUES (60, 'Instalação', 5, 7, 1)"));
    venda({.id = 1, .data = dia(5, 3), .vendedor = 200, .produtos = 200, .servicos = 200});
    linhaProduto(1, 1, 50, 200);
    linhaServico(1, 1, 60, 100, 2);
    tituloVenda(10, 1, 200, dia(5, 4));
    tituloVenda(11, 1, 200, dia(5, 5));
    ASSERT_TRUE(calcularMarco().resultado.ok);
    EXPECT_DOUBLE_EQ(transacao("BaseComissao", 1), 400);
    EXPECT_DOUBLE_EQ(transacao("ValorComissao", 1), 30);
    EXPECT_DOUBLE_EQ(transacao("AliquotaComissaoAplicada", 1), 7.5);
    for (long t : {10, 11}) {
        EXPECT_DOUBLE_EQ(lancamento("AliquotaComissaoAplicada", t), 7.5);
        EXPECT_DOUBLE_EQ(lancamento("ValorComissao", t), 15);
    }
    EXPECT_DOUBLE_EQ(campo(QStringLiteral("TransacaoServico"), QStringLiteral("ValorComissao"), 1), 10);
}

TEST_F(CalculoComissao, PorVendedorUsaOPercentualDoCadastro)
{
    modo(kComissaoPorVendedor);
    venda({.id = 1, .data = dia(5, 3), .vendedor = 200, .produtos = 2500});
    venda({.id = 2, .data = dia(6, 3), .vendedor = 201, .servicos = 1000});
    ASSERT_TRUE(calcularMarco().resultado.ok);
    EXPECT_DOUBLE_EQ(transacao("ValorComissao", 1), 100); // 4 %
    EXPECT_DOUBLE_EQ(transacao("ValorComissao", 2), 30);  // 3 %
}

// Bands 0,00 to 1.000,00 at 2 % and 1.000,01 to 5.000,00 at 3 %: the seller's sales of the 31 days
// before the sale choose the band, the sale's own day left out.
TEST_F(CalculoComissao, PorFaixaSomaOsTrintaEUmDiasAnteriores)
{
    modo(kComissaoPorFaixa);
    faixa(1, 0, 1000, 2);
    faixa(2, 1000.01, 5000, 3);
    const struct {
        double anteriores;
        double esperado;
    } casos[] = {{1000, 2}, {1000.01, 3}, {5000, 3}, {5000.01, 0}};
    long id = 1;
    for (const auto& c : casos) {
        sql(QStringLiteral("DELETE FROM Transacao"));
        // Inside the window: 31 days before the 1st of April is the 1st of March.
        venda({.id = 100, .data = dia(1, 3), .vendedor = 200, .produtos = c.anteriores});
        // Outside it: the sale's own day, and an older one.
        venda({.id = 101, .data = dia(1, 4), .vendedor = 200, .produtos = 9000});
        venda({.id = 102, .data = dia(28, 2), .vendedor = 200, .produtos = 9000});
        venda({.id = id, .data = dia(1, 4), .vendedor = 200, .produtos = 1000});
        ASSERT_TRUE(calcularComissaoPeriodo(dia(1, 4), dia(1, 4)).resultado.ok);
        EXPECT_DOUBLE_EQ(transacao("AliquotaComissaoAplicada", id), c.esperado) << c.anteriores;
        EXPECT_DOUBLE_EQ(transacao("ValorComissao", id), 10 * c.esperado) << c.anteriores;
        sql(QStringLiteral("DELETE FROM Transacao WHERE TransacaoID = ?"), {qlonglong(id)});
        ++id;
    }
}

// Only sales, service sales and combined sales earn commission: other exits, purchase returns
// and cancelled sales keep what they had, and count in no band total.
TEST_F(CalculoComissao, SoVendasEServicosNaoCanceladosGanhamComissao)
{
    const struct {
        long tipo;
        std::optional<long> situacao;
        bool ganha;
    } casos[] = {{1, {}, true},  {2, {}, true},  {3, 5, true},   {4, {}, false},
                 {7, {}, false}, {1, 13, false}, {2, 13, false}, {8, {}, false}};
    long id = 1;
    for (const auto& c : casos)
        venda({.id = id++,
               .data = dia(5, 3),
               .vendedor = 200,
               .produtos = 1000,
               .percentual = 5,
               .tipo = c.tipo,
               .situacao = c.situacao});
    const ResumoComissao r = calcularMarco();
    ASSERT_TRUE(r.resultado.ok);
    EXPECT_EQ(r.calculadas, 3);
    id = 1;
    for (const auto& c : casos) {
        EXPECT_DOUBLE_EQ(transacao("ValorComissao", id), c.ganha ? 50 : 0) << "tipo " << c.tipo;
        EXPECT_EQ(texto(QStringLiteral("SELECT ComissaoProcessada FROM Transacao WHERE TransacaoID = ?"),
                        {qlonglong(id)}),
                  c.ganha ? "A" : "")
            << "tipo " << c.tipo;
        ++id;
    }
    // The band total of mode 4 counts the three sales only.
    sql(QStringLiteral("INSERT INTO FaixaValorComissao (FaixaValorComissaoID, ValorInicial, ValorFinal, "
                       "PercentualComissao) VALUES (1, 0, 3000, 1), (2, 3000.01, 99999, 2)"));
    EXPECT_DOUBLE_EQ(gfPegarPercentualComissaoFaixaPeriodo(200, dia(6, 3)), 1);
}

TEST_F(CalculoComissao, ComissaoFechadaNaoERecalculada)
{
    venda({.id = 1, .data = dia(5, 3), .vendedor = 200, .produtos = 1000, .percentual = 5});
    venda({.id = 2, .data = dia(6, 3), .vendedor = 200, .produtos = 1000, .percentual = 5});
    sql(QStringLiteral("UPDATE Transacao SET ComissaoProcessamentoID = ?, ValorComissao = 7, ComissaoProcessada = 'M' "
                       "WHERE TransacaoID = ?"),
        {8, 1});
    sql(QStringLiteral("UPDATE Transacao SET ComissaoProcessamentoID = 9, ValorComissao = 7 WHERE TransacaoID = 2"));
    titulo(30, kPagar, 7, dia(20, 3), kPago, 7, 200); // the paid payable of processing 8
    sql(QStringLiteral("UPDATE Lancamento SET ComissaoProcessamentoID = 8 WHERE LancamentoID = 30"));
    titulo(31, kPagar, 7, dia(20, 3), kPrevisto, 7, 200); // processing 9 is still unpaid
    sql(QStringLiteral("UPDATE Lancamento SET ComissaoProcessamentoID = 9 WHERE LancamentoID = 31"));
    const ResumoComissao r = calcularMarco();
    ASSERT_TRUE(r.resultado.ok);
    EXPECT_EQ(r.fechadas, 1);
    EXPECT_DOUBLE_EQ(transacao("ValorComissao", 1), 7);
    EXPECT_EQ(texto(QStringLiteral("SELECT ComissaoProcessada FROM Transacao WHERE TransacaoID = 1")), "M");
    EXPECT_DOUBLE_EQ(transacao("ValorComissao", 2), 50);
    EXPECT_TRUE(comissaoFechada(1));
    EXPECT_FALSE(comissaoFechada(2));
}

TEST_F(CalculoComissao, DeducaoDigitadaSoSobreviveAoModoPorProduto)
{
    venda({.id = 1, .data = dia(5, 3), .vendedor = 200, .produtos = 1000, .percentual = 5});
    tituloVenda(10, 1, 1000, dia(5, 4));
    for (const auto& [modoComissao, resta] : {std::pair{kComissaoPorVenda, 0.0}, {kComissaoPorProdutoServico, 25.0}}) {
        modo(modoComissao);
        sql(QStringLiteral("UPDATE Transacao SET BaseDescontoComissao = 25"));
        sql(QStringLiteral("UPDATE Lancamento SET BaseDescontoComissao = 25 WHERE LancamentoID = 10"));
        ASSERT_TRUE(calcularMarco().resultado.ok);
        EXPECT_DOUBLE_EQ(transacao("BaseDescontoComissao", 1), resta) << modoComissao;
        EXPECT_DOUBLE_EQ(lancamento("BaseDescontoComissao", 10), resta) << modoComissao;
    }
    // With no line, mode 2 leaves a header of zeros.
    EXPECT_DOUBLE_EQ(transacao("BaseComissao", 1), 0);
    EXPECT_DOUBLE_EQ(transacao("ValorComissao", 1), 0);
}

TEST_F(CalculoComissao, InterrompidoNadaMuda)
{
    for (long id = 1; id <= 3; ++id)
        venda({.id = id, .data = dia(5, 3), .vendedor = 200, .produtos = 1000, .percentual = 5});
    QList<int> vistos;
    const ResumoComissao r = calcularComissaoPeriodo(dia(1, 3), dia(31, 3), [&](const ProgressoComissao& p) {
        vistos << p.feitos;
        EXPECT_EQ(p.total, 3);
        EXPECT_EQ(p.vendedor, QStringLiteral("MARÍLIA GONÇALVES"));
        return p.feitos < 2;
    });
    EXPECT_FALSE(r.resultado.ok);
    EXPECT_TRUE(r.interrompido);
    EXPECT_EQ(vistos, (QList<int>{0, 1, 2}));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Transacao WHERE ValorComissao > 0")), 0);
}

TEST_F(CalculoComissao, OutraUnidadeEOutroPeriodoFicamDeFora)
{
    venda({.id = 1, .data = dia(5, 3), .vendedor = 200, .produtos = 1000, .percentual = 5, .unidade = -2});
    venda({.id = 2, .data = dia(1, 4), .vendedor = 200, .produtos = 1000, .percentual = 5});
    const ResumoComissao r = calcularMarco();
    ASSERT_TRUE(r.resultado.ok);
    EXPECT_EQ(r.calculadas, 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Transacao WHERE ComissaoProcessada = 'A'")), 0);
}

// --- value bands, commission and income tax ---

class FaixasValores : public BaseComissao {};

TEST_F(FaixasValores, TabelaDeImpostoEntregueRecusaSobreposicao)
{
    const TabelaFaixas& ir = faixasImpostoRenda();
    const QList<Faixa> entregues = listarFaixas(ir);
    ASSERT_EQ(entregues.size(), 3);
    EXPECT_DOUBLE_EQ(entregues[1].inicial, 1164.01);
    EXPECT_DOUBLE_EQ(entregues[1].valores.value(1), 174.60);
    const struct {
        long id;
        double inicial, final;
        const char* campo; // empty: accepted
    } casos[] = {
        {0, 2326.00, 5000, "txtInicial"},                // a new band starting inside the table
        {0, 999999999999.0, 1e13, "txtInicial"},         // at the last band's end
        {entregues[1].id, 1164.01, 2326.01, "txtFinal"}, // the middle band reaching the next one
        {entregues[1].id, 1164.01, 2326.00, ""},
        {entregues[1].id, 1164.00, 2326.00, "txtInicial"},
        {0, 999999999999.01, 1e13, ""},
    };
    for (const auto& c : casos) {
        const comum::Resultado r = conferirFaixasVizinhas(ir, {c.id, c.inicial, c.final, {10, 0}});
        EXPECT_EQ(r.campo, QString::fromLatin1(c.campo)) << c.inicial << " " << c.final;
        EXPECT_EQ(r.ok, !*c.campo);
        if (!r.ok) {
            EXPECT_EQ(r.mensagem, QString::fromLatin1(c.campo) == "txtInicial" ? ksFaixaAnterior : ksFaixaPosterior);
        }
    }
}

TEST_F(FaixasValores, GravarInsereNoFimEExcluirRespeitaATabela)
{
    const TabelaFaixas& t = faixasComissao();
    // On an empty table the first band starts at 0 or above.
    Faixa primeira{0, -5, 1000, {2}};
    EXPECT_EQ(gravarFaixa(t, primeira, 1).campo, "txtInicial");
    primeira.inicial = 0;
    ASSERT_TRUE(gravarFaixa(t, primeira, 1).ok);
    Faixa segunda{0, 1000.004, 5000, {3.333}};
    EXPECT_FALSE(gravarFaixa(t, segunda, 1).ok) << "1000,00 to the cent overlaps";
    segunda.inicial = 1000.01;
    ASSERT_TRUE(gravarFaixa(t, segunda, 1).ok);
    EXPECT_GT(segunda.id, primeira.id);
    EXPECT_DOUBLE_EQ(carregarFaixa(t, segunda.id)->valores.value(0), 3.33);
    EXPECT_EQ(listarFaixas(t).size(), 2);
    // Income-tax bands leave no gap: only the last one goes.
    const QList<Faixa> ir = listarFaixas(faixasImpostoRenda());
    EXPECT_FALSE(excluirFaixa(faixasImpostoRenda(), ir[1].id, 1).ok);
    EXPECT_EQ(listarFaixas(faixasImpostoRenda()).size(), 3);
    // Editing the first band keeps its place.
    primeira.final = 999;
    ASSERT_TRUE(gravarFaixa(t, primeira, 1).ok);
    EXPECT_FALSE(faixaDoValor(t, 999.5)); // now a gap
    EXPECT_DOUBLE_EQ(faixaDoValor(t, 1000.01)->valores.value(0), 3.33);
    // A commission band may go from the middle: the gap it leaves earns no commission.
    Faixa terceira{0, 5000.01, 9000, {4}};
    ASSERT_TRUE(gravarFaixa(t, terceira, 1).ok);
    ASSERT_TRUE(excluirFaixa(t, segunda.id, 1).ok);
    EXPECT_EQ(ultimaFaixa(t), terceira.id);
    EXPECT_FALSE(faixaDoValor(t, 3000));
}

TEST_F(FaixasValores, NadaAbaixoDeZeroEGravado)
{
    sql(QStringLiteral("DELETE FROM TabelaPF"));
    const struct {
        const TabelaFaixas& tabela;
        Faixa faixa;
        const char* campo;
        const char* mensagem;
    } casos[] = {
        {faixasComissao(), {0, -0.50, 1000, {2}}, "txtInicial", nullptr},
        {faixasComissao(), {0, -0.005, 1000, {2}}, "txtInicial", nullptr}, // -0,01 to the cent
        {faixasComissao(),
         {0, 0, 1000, {-2}},
         "txtPercentual",
         "O campo \"Percentual de Comissão\" não pode ser negativo."},
        {faixasImpostoRenda(), {0, -0.01, 1903.98, {0, 0}}, "txtInicial", nullptr},
        {faixasImpostoRenda(),
         {0, 0, 2826.65, {7.5, -142.80}},
         "txtDeducao",
         "O campo \"Valor à Deduzir\" não pode ser negativo."},
        {faixasImpostoRenda(),
         {0, 0, 2826.65, {-7.5, 142.80}},
         "txtPercentual",
         "O campo \"Percentual de Imposto\" não pode ser negativo."},
    };
    for (const auto& c : casos) {
        Faixa f = c.faixa;
        const comum::Resultado r = gravarFaixa(c.tabela, f, 1);
        EXPECT_FALSE(r.ok) << c.campo;
        EXPECT_EQ(r.campo, QString::fromLatin1(c.campo));
        EXPECT_EQ(r.mensagem, c.mensagem ? QString::fromUtf8(c.mensagem) : ksFaixaAnterior);
        EXPECT_TRUE(listarFaixas(c.tabela).isEmpty()) << c.campo;
    }
    // A band from 0 with no deduction is what the first income-tax band is.
    Faixa isenta{0, 0, 1903.98, {0, 0}};
    EXPECT_TRUE(gravarFaixa(faixasImpostoRenda(), isenta, 1).ok);
}

TEST_F(FaixasValores, SemPermissaoNadaEGravado)
{
    Faixa f{0, 0, 1000, {2}};
    roteiro().esperarMensagem(QStringLiteral("Gravação de Registros não permitida para este Grupo de Usuários"));
    EXPECT_FALSE(gravarFaixa(faixasComissao(), f, 0).ok);
    EXPECT_TRUE(listarFaixas(faixasComissao()).isEmpty());
}

} // namespace

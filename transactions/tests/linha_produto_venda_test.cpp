// Product lines of the transaction form: each save writes the line with its taxes, the
// header totals, the goods held by third parties and the installments in one database
// transaction, and the credit limit decides whether it stays.
#include "transactions/cabecalho_venda.h"
#include "transactions/linha_produto_venda.h"
#include "transactions/tests/venda_teste.h"

namespace transacoes::teste {
namespace {

class LinhaProduto : public TesteVenda {
protected:
    Venda cabecalhoGravado(int tipo, long pessoa = 0)
    {
        Venda v = venda(tipo, pessoa);
        EXPECT_TRUE(msInserir(v).ok);
        return v;
    }
    long gravarLinha(Venda& v, long produto, double quantidade, double unitario = -1)
    {
        linha(v, produto, quantidade, unitario);
        EXPECT_TRUE(msInserirProduto(v).ok);
        return v.linha.transacaoProdutoId;
    }
    QVariantList id(const Venda& v) const { return {qlonglong(v.cabecalho().transacaoId)}; }
};

TEST_F(LinhaProduto, CadaModoGravaDuasLinhasComTotaisEParcelas)
{
    for (int tipo = 1; tipo <= 6; ++tipo) {
        SCOPED_TRACE(tipo);
        Venda v = cabecalhoGravado(tipo);
        gravarLinha(v, kParafuso, 3);    // 30,00 and 5% IPI
        gravarLinha(v, kPorca, 10, 4.5); // 45,00
        EXPECT_EQ(numero("SELECT COUNT(*) FROM TransacaoProduto WHERE TransacaoID = ?", id(v)), 2);
        EXPECT_DOUBLE_EQ(real("SELECT ValorTotalProdutos FROM Transacao WHERE TransacaoID = ?", id(v)), 75.0);
        EXPECT_DOUBLE_EQ(real("SELECT ValorTotalIPI FROM Transacao WHERE TransacaoID = ?", id(v)), 1.5);
        const double total = real("SELECT ValorTotalTransacao FROM Transacao WHERE TransacaoID = ?", id(v));
        EXPECT_DOUBLE_EQ(total, 76.5);
        EXPECT_DOUBLE_EQ(v.cabecalho().totais.total, 76.5);
        // Normal regime: PIS and COFINS on the line, no Simples Nacional.
        EXPECT_EQ(
            texto("SELECT PISBase || '|' || PISValor || '|' || COFINSValor || '|' || SimplesNacionalValor || '|' || "
                  "ICMSSituacaoTributaria FROM TransacaoProduto WHERE TransacaoID = ? AND ProdutoID = ?",
                  {qlonglong(v.cabecalho().transacaoId), qlonglong(kParafuso)}),
            "30.0|0.5|2.28|0.0|000");
        // Exits with a condition become two open receivables; entries none.
        const long parcelas = v.modo.saida() ? 2 : 0;
        EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ? AND SituacaoID = 5", id(v)), parcelas);
        if (parcelas) {
            EXPECT_DOUBLE_EQ(real("SELECT SUM(ValorOriginal) FROM Lancamento WHERE TransacaoID = ?", id(v)), total);
        }
    }
}

TEST_F(LinhaProduto, OrdemDosComandosDeUmaLinha)
{
    Venda v = cabecalhoGravado(1);
    linha(v, kParafuso, 2);
    auto& passos = gravarPassos().passos;
    ASSERT_TRUE(msInserirProduto(v).ok);
    EXPECT_EQ(resumirPassos(passos),
              (QStringList{"BEGIN", "INSERT INTO TransacaoProduto", "UPDATE Transacao SET ValorTotalProdutos",
                           "UPDATE Transacao SET ValorTotalTransacao", "DELETE FROM EstoqueTerceiro",
                           "DELETE FROM Lancamento", "INSERT INTO Lancamento", "INSERT INTO Lancamento", "COMMIT"}))
        << passos.join(" | ").toStdString();
}

// The unit price and the quantity go at the configured decimals by the one rounding rule (half
// away from zero on the decimal form): values between two decimals round, values at them stay.
TEST_F(LinhaProduto, PrecoEQuantidadeNasCasasConfiguradas)
{
    sql("UPDATE Configuracao SET QuantidadeCasasValorUnitario = 2, QuantidadeCasasProdutos = 2");
    struct Caso {
        double unitario, quantidade;
        const char* gravado; // ValorUnitario|Quantidade
    };
    const Caso casos[] = {
        {2.675, 3, "2.68|3.0"},
        {0.125, 1.005, "0.13|1.01"},
        {19.99, 2.5, "19.99|2.5"},
        {4.5, 1e-9, "4.5|0.0"},
        {1234567.891, 0.995, "1234567.89|1.0"},
    };
    Venda v = cabecalhoGravado(1);
    for (const Caso& c : casos) {
        const long linha = gravarLinha(v, kParafuso, c.quantidade, c.unitario);
        EXPECT_EQ(texto("SELECT ValorUnitario || '|' || Quantidade FROM TransacaoProduto WHERE TransacaoProdutoID = ?",
                        {qlonglong(linha)}),
                  c.gravado)
            << c.unitario;
    }
}

TEST_F(LinhaProduto, SimplesNacionalGravaASuasColunas)
{
    sql("UPDATE Configuracao SET OptanteSimplesFederal = 1");
    sql("UPDATE Natureza SET SNAliquotaTotal = 6, SNAliquotaICMS = 1.25");
    Venda v = cabecalhoGravado(1);
    gravarLinha(v, kParafuso, 4); // 40,00
    EXPECT_EQ(texto("SELECT PISBase || '|' || COFINSValor || '|' || SimplesNacionalBase || '|' || "
                    "SimplesNacionalAliquota || '|' || SimplesNacionalValor || '|' || SNValorICMS || '|' || "
                    "ICMSSituacaoTributaria FROM TransacaoProduto"),
              "0.0|0.0|40.0|6.0|2.4|0.5|0000");
}

TEST_F(LinhaProduto, LimiteDeCreditoDesfazALinhaInteira)
{
    Venda v = cabecalhoGravado(1);
    gravarLinha(v, kPorca, 10); // 40,00 open
    sql("UPDATE Pessoa SET LimiteCredito = 100, BloquearLimiteCredito = 1 WHERE PessoaID = ?", {qlonglong(kCliente)});
    linha(v, kParafuso, 7); // 70,00 more: over the limit
    // The refusal comes back for the window to show after the rollback, never from inside it.
    const comum::Resultado r = msInserirProduto(v);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, kRecusaLimite);
    EXPECT_EQ(r.caixa, comum::Caixa::Erro);
    EXPECT_EQ(v.linha.transacaoProdutoId, 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TransacaoProduto WHERE TransacaoID = ?", id(v)), 1);
    EXPECT_DOUBLE_EQ(real("SELECT ValorTotalTransacao FROM Transacao WHERE TransacaoID = ?", id(v)), 40.0);
    EXPECT_DOUBLE_EQ(real("SELECT SUM(ValorOriginal) FROM Lancamento WHERE TransacaoID = ?", id(v)), 40.0);
}

TEST_F(LinhaProduto, RecusaDoLimiteNaoPrendeAOutraEstacao)
{
    Venda v = cabecalhoGravado(1);
    sql("UPDATE Pessoa SET LimiteCredito = 10, BloquearLimiteCredito = 1 WHERE PessoaID = ?", {qlonglong(kCliente)});
    linha(v, kParafuso, 7);
    const comum::Resultado r = msInserirProduto(v);
    ASSERT_EQ(r.mensagem, kRecusaLimite);
    // The refusal is still to be shown: the other workstation's save goes through at once.
    EXPECT_FALSE(goConexao->emTransacao());
    // A lock still held would make this write wait and then fail.
    std::unique_ptr<db::Conexao> outra = base().abrirOutraConexao();
    outra->iniciarTransacao();
    outra->executar(QStringLiteral("UPDATE Pessoa SET Nome = 'Comércio Goiânia' WHERE PessoaID = ?"),
                    {qlonglong(kCliente)});
    outra->confirmar();
    EXPECT_EQ(texto("SELECT Nome FROM Pessoa WHERE PessoaID = ?", {qlonglong(kCliente)}), "Comércio Goiânia");
}

TEST_F(LinhaProduto, TransacaoDeOutraUnidadeNaoRecebeLinha)
{
    Venda v = cabecalhoGravado(1);
    janela.unidade = -2;
    linha(v, kParafuso, 1);
    const comum::Resultado r = msInserirProduto(v);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TransacaoProduto"), 0);
    EXPECT_EQ(r.mensagem, "Erro na gravação do registro.");
}

TEST_F(LinhaProduto, LinhaVoltaParaEdicaoSemOsValoresDeICMSEIPI)
{
    Venda v = cabecalhoGravado(1);
    linha(v, kParafuso, 3, 9.5);
    sql("INSERT INTO ProdutoGrade (ProdutoGradeID, ProdutoID, Descricao, UnidadeOperacionalID) VALUES (1, 1, 'Inox', "
        "7)");
    v.linha.gradeId = 1;
    v.linha.descricaoComplementar = QStringLiteral("Lote de Goiânia");
    ASSERT_TRUE(msInserirProduto(v).ok);
    const long chave = v.linha.transacaoProdutoId;

    const CargaLinha carga = msMontarProduto(v, chave);
    ASSERT_TRUE(carga.encontrada);
    EXPECT_FALSE(carga.notaAutorizada);
    const LinhaProdutoVenda& l = v.linha;
    EXPECT_EQ(l.transacaoProdutoId, chave);
    EXPECT_EQ(l.codigo, "P1");
    EXPECT_EQ(l.gradeId, 1);
    EXPECT_EQ(l.gradeDescricao, "Inox");
    EXPECT_EQ(l.descricaoComplementar, "Lote de Goiânia");
    EXPECT_DOUBLE_EQ(l.valorUnitario, 9.5);
    EXPECT_DOUBLE_EQ(l.valorOriginal, 10.0);
    EXPECT_DOUBLE_EQ(l.descontoConcedido, 0.0);
    EXPECT_DOUBLE_EQ(l.quantidade, 3.0);
    EXPECT_DOUBLE_EQ(l.aliquotaIPI, 5.0);
    EXPECT_DOUBLE_EQ(l.baseIPI, 28.5);
    EXPECT_EQ(l.naturezaId, naturezas["5102"]);
    EXPECT_EQ(l.naturezaTexto, "5102 - Venda de mercadoria");
    EXPECT_FALSE(l.valorICMS.has_value()); // the check computes them again
    EXPECT_FALSE(l.valorIPI.has_value());

    sql("INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, NumeroNota, SituacaoID, UnidadeOperacionalID) "
        "VALUES (1, ?, '15', 19, 7)",
        id(v));
    EXPECT_TRUE(msMontarProduto(v, chave).notaAutorizada);
    EXPECT_FALSE(msMontarProduto(v, 999).encontrada);
    EXPECT_EQ(v.linha.transacaoProdutoId, 0);
}

TEST_F(LinhaProduto, EdicaoQueTrocaOProdutoRecalculaOsDadosFiscais)
{
    sql("INSERT INTO ClassificacaoFiscal (ClassificacaoFiscalID, Codigo, CodigoCEST, UnidadeOperacionalID) "
        "VALUES (1, '73181500', '1002200', 7)");
    sql("UPDATE Produto SET ClassificacaoFiscalID = 1, SituacaoTributaria = '010' WHERE ProdutoID = 2");
    Venda v = cabecalhoGravado(1);
    const long chave = gravarLinha(v, kParafuso, 1);
    // The tax-details window changed the line's situation by hand: an edit of the same
    // product keeps it.
    sql("UPDATE TransacaoProduto SET ICMSSituacaoTributaria = '020' WHERE TransacaoProdutoID = ?", {qlonglong(chave)});
    msMontarProduto(v, chave);
    v.linha.quantidade = 2;
    ASSERT_TRUE(completarImpostosLinha(v, {}));
    definirTributacaoLinha(v);
    ASSERT_TRUE(msAlterarProduto(v).ok);
    EXPECT_EQ(texto("SELECT ICMSSituacaoTributaria || '|' || COALESCE(CodigoCEST, 'nulo') FROM TransacaoProduto"),
              "020|nulo");

    msMontarProduto(v, chave);
    ASSERT_EQ(escolherProduto(v, kPorca, OrigemProduto::Lista, {}), EscolhaProduto::Escolhida);
    v.linha.transacaoProdutoId = chave;
    v.linha.quantidade = 1;
    ASSERT_TRUE(completarImpostosLinha(v, {}));
    definirTributacaoLinha(v);
    ASSERT_TRUE(msAlterarProduto(v).ok);
    EXPECT_EQ(texto("SELECT ProdutoID || '|' || ICMSSituacaoTributaria || '|' || CodigoCEST || '|' || TributacaoPISID "
                    "FROM TransacaoProduto"),
              QStringLiteral("2|010|1002200|%1").arg(kPisNormal));
}

TEST_F(LinhaProduto, ZonaFrancaContaOAlivioDoICMSUmaVez)
{
    Venda v = cabecalhoGravado(1);
    linha(v, kPorca, 25); // 100,00 without IPI, ICMS 18,00
    v.linha.naturezaId = naturezas["6109"];
    v.linha.valorICMS = 18.0;
    ASSERT_TRUE(msInserirProduto(v).ok);
    // The relief is the line's relief, not a discount as well.
    EXPECT_EQ(texto(
                  "SELECT ValorICMS || '|' || ValorICMSZFM || '|' || ValorICMSDes || '|' || MotivoDesICMSID || '|' || "
                  "ValorBaseCalculoICMS || '|' || ValorDesconto || '|' || ValorTotal FROM TransacaoProduto"),
              "0.0|18.0|18.0|7|0.0|0.0|82.0");
    // The customer owes 82,00: the header and the two installments.
    EXPECT_DOUBLE_EQ(real("SELECT ValorTotalTransacao FROM Transacao WHERE TransacaoID = ?", id(v)), 82.0);
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(ValorOriginal, '|') FROM Lancamento WHERE TransacaoID = ?", id(v)),
              "41.0|41.0");
}

TEST_F(LinhaProduto, DescontoEspecialTiradoUmaVez)
{
    gbImprimirDescontoEspecial = true;
    Venda v = cabecalhoGravado(1);
    linha(v, kParafuso, 10, 9); // list price 10,00, sold at 9,00, 5 % IPI on 90,00
    ASSERT_TRUE(msInserirProduto(v).ok);
    EXPECT_EQ(texto("SELECT ValorDesconto || '|' || ValorTotal FROM TransacaoProduto"), "10.0|90.0");
    // Goods at the list price less the discount, plus the IPI: 100 - 10 + 4,50.
    EXPECT_EQ(
        texto("SELECT ValorTotalProdutos || '|' || ValorTotalDesconto || '|' || ValorTotalTransacao FROM Transacao "
              "WHERE TransacaoID = ?",
              id(v)),
        "100.0|10.0|94.5");
    EXPECT_DOUBLE_EQ(real("SELECT SUM(ValorOriginal) FROM Lancamento WHERE TransacaoID = ?", id(v)), 94.5);
    gbImprimirDescontoEspecial = false;
}

TEST_F(LinhaProduto, DifalSegueOValorDaLinhaEditada)
{
    // A consumer in Minas: internal 18 against 12 interstate, all to the destination in 2024.
    Venda v = cabecalhoGravado(1, kClienteMG);
    v.cabecalho().endereco.estadoId = kMG;
    sql("UPDATE Estado SET PercentualICMSInterno = 18, PercentualFCP = 2 WHERE EstadoID = ?", {qlonglong(kMG)});
    linha(v, kPorca, 5); // 20,00
    v.linha.naturezaId = naturezas["6108"];
    ASSERT_TRUE(msInserirProduto(v).ok);
    const long chave = v.linha.transacaoProdutoId;
    const QString colunas = QStringLiteral(
        "SELECT vBCUFDest || '|' || vFCPUFDest || '|' || vICMSUFDest || '|' || vICMSUFRemet FROM TransacaoProduto");
    EXPECT_EQ(texto(colunas), "20.0|0.4|1.2|0.0");

    // Edited twice: 40,00 and then 10 units at 4,50 (45,00); the header follows each time.
    const struct {
        double quantidade, unitario;
        const char* difal;
        double destino;
    } edicoes[] = {{10, 4, "40.0|0.8|2.4|0.0", 2.4}, {10, 4.5, "45.0|0.9|2.7|0.0", 2.7}};
    for (const auto& e : edicoes) {
        SCOPED_TRACE(e.difal);
        msMontarProduto(v, chave);
        v.linha.quantidade = e.quantidade;
        v.linha.valorUnitario = e.unitario;
        ASSERT_TRUE(completarImpostosLinha(v, {}));
        definirTributacaoLinha(v);
        ASSERT_TRUE(msAlterarProduto(v).ok);
        EXPECT_EQ(texto(colunas), QString::fromLatin1(e.difal));
        EXPECT_DOUBLE_EQ(real("SELECT vICMSUFDest FROM Transacao WHERE TransacaoID = ?", id(v)), e.destino);
    }

    // An edit that keeps the value keeps what the tax-details window typed.
    sql("UPDATE TransacaoProduto SET vICMSUFDest = 2.5");
    msMontarProduto(v, chave);
    v.linha.descricaoComplementar = QStringLiteral("Entrega em Belo Horizonte");
    ASSERT_TRUE(completarImpostosLinha(v, {}));
    definirTributacaoLinha(v);
    ASSERT_TRUE(msAlterarProduto(v).ok);
    EXPECT_DOUBLE_EQ(real("SELECT vICMSUFDest FROM TransacaoProduto"), 2.5);
}

TEST_F(LinhaProduto, PartilhaDoDifalPeloAnoDaTransacao)
{
    struct Caso {
        QDate data;
        bool calcularDifal;
        long pessoa;
        const char* esperado; // pICMSInter | pICMSInterPart | vICMSUFDest
    };
    const Caso casos[] = {{QDate(2017, 5, 2), true, kCliente, "12.0|60.0|0.72"},
                          {QDate(2015, 5, 2), true, kCliente, "12.0|0.0|0.0"},
                          {QDate(2021, 5, 2), true, kCliente, "12.0|100.0|1.2"},
                          // Without the calculation, a natural person in Minas keeps the rates only.
                          {QDate(2021, 5, 2), false, kClienteMG, "12.0|100.0|0.0"},
                          {QDate(2021, 5, 2), false, kCliente, "0.0|0.0|0.0"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado);
        sql("DELETE FROM Lancamento");
        sql("DELETE FROM TransacaoProduto");
        sql("UPDATE Configuracao SET CalcularDIFAL = ?", {c.calcularDifal ? 1 : 0});
        Venda v = cabecalhoGravado(1, c.pessoa);
        v.cabecalho().data = c.data;
        v.cabecalho().endereco.estadoId = kMG; // internal rate 18 against 12 interstate
        linha(v, kPorca, 5);                   // 20,00
        v.linha.naturezaId = naturezas["6108"];
        ASSERT_TRUE(msInserirProduto(v).ok);
        EXPECT_EQ(texto("SELECT pICMSInter || '|' || pICMSInterPart || '|' || vICMSUFDest FROM TransacaoProduto"),
                  QString::fromLatin1(c.esperado));
    }
}

TEST_F(LinhaProduto, GravacaoDaAbaComTransporteObrigatorioEUmaSoTransacao)
{
    // Line, serials, header with their note and totals, and the volumes: one commit or nothing.
    Venda v = cabecalhoGravado(1);
    v.cabecalho().outrasInformacoes = QStringLiteral("Entregar em Goiânia");
    linha(v, kParafuso, 3);
    sql("INSERT INTO ProdutoSerie (ProdutoSerieID, ProdutoID, NumeroSerie, UnidadeOperacionalID, PessoaID, DataVenda) "
        "VALUES (1, 1, 1001, 7, Null, Null)");
    v.linha.seriesIds = QStringLiteral("1");
    v.linha.seriesNumeros = QStringLiteral("1001");
    auto& g = gravarPassos();
    const comum::Resultado r = gravarProduto(v, true);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    const QStringList resumo = resumirPassos(g.passos);
    EXPECT_EQ(resumo.count("BEGIN"), 1) << g.passos.join(" | ").toStdString();
    EXPECT_EQ(resumo.count("COMMIT"), 1);
    EXPECT_EQ(resumo.first(), "BEGIN");
    EXPECT_EQ(resumo.indexOf("COMMIT"), resumo.size() - 1);
    EXPECT_GT(resumo.indexOf("UPDATE Transacao SET CentroCustoID"), resumo.indexOf("INSERT INTO TransacaoProduto"));
    EXPECT_EQ(texto("SELECT OutrasInformacoes FROM Transacao WHERE TransacaoID = ?", id(v)),
              "Entregar em Goiânia\r\nProduto: P1 - Número de Série: 1001");
    EXPECT_GT(v.cabecalho().totais.total, 0);
    EXPECT_DOUBLE_EQ(real("SELECT ValorTotalTransacao FROM Transacao WHERE TransacaoID = ?", id(v)),
                     v.cabecalho().totais.total);
    ASSERT_TRUE(v.documento.volumesTransporte.has_value());
    EXPECT_DOUBLE_EQ(v.documento.volumesTransporte->quantidade, 3);

    // The header's update fails: the line goes back with it.
    linha(v, kPorca, 2);
    g.falharEm = QStringLiteral("UPDATE Transacao SET CentroCustoID");
    roteiro().esperarMensagemContendo("Informe o seguinte erro para a Vantorel");
    const comum::Resultado falha = gravarProduto(v, true);
    EXPECT_FALSE(falha.ok);
    EXPECT_EQ(falha.mensagem, "Erro na gravação do registro.");
    EXPECT_EQ(resumirPassos(g.passos).last(), "ROLLBACK");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TransacaoProduto WHERE TransacaoID = ?", id(v)), 1);
    EXPECT_EQ(v.linha.transacaoProdutoId, 0);
    EXPECT_EQ(v.cabecalho().outrasInformacoes, "Entregar em Goiânia\r\nProduto: P1 - Número de Série: 1001");
    EXPECT_FALSE(v.documento.volumesTransporte.has_value());
}

TEST_F(LinhaProduto, SeriesSaoAmarradasELiberadas)
{
    sql("INSERT INTO ProdutoSerie (ProdutoSerieID, ProdutoID, NumeroSerie, UnidadeOperacionalID, PessoaID, DataVenda) "
        "VALUES (1, 1, 1001, 7, Null, Null), (2, 1, 1002, 7, Null, Null)");
    Venda v = cabecalhoGravado(1);
    v.cabecalho().outrasInformacoes = QStringLiteral("Frágil");
    v.linha.produtoId = kParafuso;
    v.linha.codigo = QStringLiteral("P1");
    v.linha.seriesIds = QStringLiteral("1,2");
    v.linha.seriesNumeros = QStringLiteral("1001/1002");
    ASSERT_TRUE(msAlterarProdutoSerie(v).ok);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProdutoSerie WHERE TransacaoID = ? AND PessoaID = ? AND DataVenda = "
                     "'2024-03-01'",
                     {qlonglong(v.cabecalho().transacaoId), qlonglong(kCliente)}),
              2);
    EXPECT_EQ(v.cabecalho().outrasInformacoes, "Frágil\r\nProduto: P1 - Número de Série: 1001/1002");

    v.linha.seriesIds = QStringLiteral("1");
    v.linha.seriesNumeros = QStringLiteral("1001");
    ASSERT_TRUE(msAlterarProdutoSerie(v).ok);
    // The released one keeps who bought it and when.
    EXPECT_EQ(texto("SELECT COALESCE(TransacaoID, 'nulo') || '|' || PessoaID || '|' || DataVenda FROM ProdutoSerie "
                    "WHERE ProdutoSerieID = 2"),
              QStringLiteral("nulo|%1|2024-03-01").arg(kCliente));
}

// A serial another workstation sold after this one's picker listed it (or one of another
// product) is claimed inside the line's save: the save is refused naming it, the line is not
// written and the serial stays with its sale.
TEST_F(LinhaProduto, SerieVendidaEmOutraTransacaoRecusaALinha)
{
    Venda v = cabecalhoGravado(1);
    linha(v, kParafuso, 1);
    sql("INSERT INTO ProdutoSerie (ProdutoSerieID, ProdutoID, NumeroSerie, UnidadeOperacionalID, TransacaoID, "
        "PessoaID, DataVenda) VALUES (1, 1, 1001, 7, Null, Null, Null), (2, 1, 1002, 7, 999, ?, '2024-02-29'), "
        "(3, 2, 2001, 7, Null, Null, Null)",
        {qlonglong(kClienteMG)});
    const struct {
        const char* ids;
        const char* numeros;
        const char* tomadas; // empty: saved
    } casos[] = {{"1,2", "1001/1002", "1002"}, {"3", "2001", "2001"}, {"1", "1001", ""}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ids);
        ASSERT_EQ(v.linha.transacaoProdutoId, 0);
        v.linha.seriesIds = QLatin1String(c.ids);
        v.linha.seriesNumeros = QLatin1String(c.numeros);
        const long linhas = numero("SELECT COUNT(*) FROM TransacaoProduto WHERE TransacaoID = ?", id(v));
        const comum::Resultado r = gravarProduto(v, false);
        if (*c.tomadas) {
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.mensagem, kSerieDeOutraTransacao + QLatin1String(c.tomadas) + QLatin1Char('.'));
            EXPECT_EQ(numero("SELECT COUNT(*) FROM TransacaoProduto WHERE TransacaoID = ?", id(v)), linhas);
            EXPECT_EQ(numero("SELECT COUNT(*) FROM ProdutoSerie WHERE TransacaoID = ?", id(v)), 0);
        } else {
            ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
            EXPECT_EQ(numero("SELECT ProdutoSerieID FROM ProdutoSerie WHERE TransacaoID = ?", id(v)), 1);
        }
        EXPECT_EQ(texto("SELECT TransacaoID || '|' || PessoaID || '|' || DataVenda FROM ProdutoSerie WHERE "
                        "ProdutoSerieID = 2"),
                  QStringLiteral("999|%1|2024-02-29").arg(kClienteMG));
    }
    // The follow-up tie of the serials claims them the same way.
    v.linha.seriesIds = QStringLiteral("2");
    v.linha.seriesNumeros = QStringLiteral("1002");
    EXPECT_EQ(msAlterarProdutoSerie(v).mensagem, kSerieDeOutraTransacao + QStringLiteral("1002."));
    EXPECT_EQ(numero("SELECT ProdutoSerieID FROM ProdutoSerie WHERE TransacaoID = ?", id(v)), 1);
}

// The tie of the chosen serials fails after the release of the sold ones: both go back, and
// the header's additional data gains nothing.
TEST_F(LinhaProduto, SeriesLiberadasVoltamQuandoAAmarracaoFalha)
{
    sql("INSERT INTO ProdutoSerie (ProdutoSerieID, ProdutoID, NumeroSerie, UnidadeOperacionalID, PessoaID, DataVenda) "
        "VALUES (1, 1, 1001, 7, Null, Null), (2, 1, 1002, 7, Null, Null)");
    Venda v = cabecalhoGravado(1);
    v.cabecalho().outrasInformacoes = QStringLiteral("Frágil");
    v.linha.produtoId = kParafuso;
    v.linha.codigo = QStringLiteral("P1");
    v.linha.seriesIds = QStringLiteral("1");
    v.linha.seriesNumeros = QStringLiteral("1001");
    ASSERT_TRUE(msAlterarProdutoSerie(v).ok);
    const QString informacoes = v.cabecalho().outrasInformacoes;

    v.linha.seriesIds = QStringLiteral("2");
    v.linha.seriesNumeros = QStringLiteral("1002");
    ConexaoGravada& g = gravarPassos();
    g.falharEm = QStringLiteral("UPDATE ProdutoSerie SET TransacaoID = ?, PessoaID");
    roteiro().esperarMensagemContendo("falha simulada");
    EXPECT_FALSE(msAlterarProdutoSerie(v).ok);
    EXPECT_EQ(resumirPassos(g.passos).first(), "BEGIN");
    EXPECT_EQ(resumirPassos(g.passos).last(), "ROLLBACK");
    EXPECT_EQ(numero("SELECT ProdutoSerieID FROM ProdutoSerie WHERE TransacaoID = ?", id(v)), 1);
    EXPECT_EQ(v.cabecalho().outrasInformacoes, informacoes);
}

TEST_F(LinhaProduto, SeriesGravadasNaTransacaoDaLinha)
{
    sql("INSERT INTO ProdutoSerie (ProdutoSerieID, ProdutoID, NumeroSerie, UnidadeOperacionalID, PessoaID, DataVenda) "
        "VALUES (1, 1, 1001, 7, Null, Null), (2, 1, 1002, 7, Null, Null)");
    Venda v = cabecalhoGravado(1);
    // The serial picker answers with the serials of the quantity.
    PerguntasVenda p;
    p.escolherSeries = [](const QString&, long, long quantidade, long) -> std::optional<SeriesEscolhidas> {
        if (quantidade == 2) return SeriesEscolhidas{QStringLiteral("1,2"), QStringLiteral("1001/1002")};
        return SeriesEscolhidas{QStringLiteral("1"), QStringLiteral("1001")};
    };
    auto preparar = [&](double quantidade) {
        v.linha.quantidade = quantidade;
        v.linha.valorICMS.reset();
        v.linha.valorIPI.reset();
        ASSERT_TRUE(completarImpostosLinha(v, p));
        definirTributacaoLinha(v);
    };
    ASSERT_EQ(escolherProduto(v, kParafuso, OrigemProduto::Lista, {}), EscolhaProduto::Escolhida);
    preparar(2);
    ASSERT_TRUE(msInserirProduto(v).ok);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProdutoSerie WHERE TransacaoID = ?", id(v)), 2);
    EXPECT_EQ(v.cabecalho().outrasInformacoes, "Produto: P1 - Número de Série: 1001/1002");
    const long chave = v.linha.transacaoProdutoId;

    // An edit down to one serial fails between the release and the new tie, or after both:
    // the line, its serials and the note stay as they were.
    for (const char* falha : {"UPDATE ProdutoSerie SET TransacaoID = ?", "UPDATE Transacao SET ValorTotalProdutos"}) {
        SCOPED_TRACE(falha);
        msMontarProduto(v, chave);
        preparar(1);
        const QString nota = v.cabecalho().outrasInformacoes;
        gravarPassos().falharEm = QString::fromLatin1(falha);
        roteiro().esperarMensagemContendo("Informe o seguinte erro para a Vantorel");
        EXPECT_FALSE(msAlterarProduto(v).ok);
        EXPECT_EQ(gravada->passos.last(), "ROLLBACK");
        goConexao = gravada->devolver();
        gravada = nullptr;
        EXPECT_EQ(numero("SELECT COUNT(*) FROM ProdutoSerie WHERE TransacaoID = ?", id(v)), 2);
        EXPECT_DOUBLE_EQ(real("SELECT Quantidade FROM TransacaoProduto"), 2.0);
        EXPECT_EQ(v.cabecalho().outrasInformacoes, nota);
    }
    // Without a failure the edit ties the one serial and releases the other.
    msMontarProduto(v, chave);
    preparar(1);
    ASSERT_TRUE(msAlterarProduto(v).ok);
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(ProdutoSerieID) FROM ProdutoSerie WHERE TransacaoID = ?", id(v)), "1");
}

} // namespace
} // namespace transacoes::teste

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
        EXPECT_EQ(msInserir(v), 0);
        return v;
    }
    long gravarLinha(Venda& v, long produto, double quantidade, double unitario = -1)
    {
        linha(v, produto, quantidade, unitario);
        EXPECT_EQ(msInserirProduto(v), 0);
        return v.linha.transacaoProdutoId;
    }
    QVariantList id(const Venda& v) const { return {qlonglong(v.cabecalho.transacaoId)}; }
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
        EXPECT_DOUBLE_EQ(v.cabecalho.totais.total, 76.5);
        // Normal regime: PIS and COFINS on the line, no Simples Nacional.
        EXPECT_EQ(texto("SELECT PISBase || '|' || PISValor || '|' || COFINSValor || '|' || SimplesNacionalValor || '|' || "
                        "ICMSSituacaoTributaria FROM TransacaoProduto WHERE TransacaoID = ? AND ProdutoID = ?",
                        {qlonglong(v.cabecalho.transacaoId), qlonglong(kParafuso)}),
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
    ASSERT_EQ(msInserirProduto(v), 0);
    EXPECT_EQ(resumirPassos(passos), (QStringList{"BEGIN", "INSERT INTO TransacaoProduto",
                                                  "UPDATE Transacao SET ValorTotalProdutos",
                                                  "UPDATE Transacao SET ValorTotalTransacao", "DELETE FROM EstoqueTerceiro",
                                                  "DELETE FROM Lancamento", "INSERT INTO Lancamento",
                                                  "INSERT INTO Lancamento", "COMMIT"}))
        << passos.join(" | ").toStdString();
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
    roteiro()
        .esperarMensagem("Atenção:\rO limite de crédito disponível deste cliente foi ultrapassado.\r"
                         "Consulte-o ou entre em contato com o responsável.")
        .comIcone(ui::Icone::Critico);
    EXPECT_NE(msInserirProduto(v), 0);
    EXPECT_EQ(v.linha.transacaoProdutoId, 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TransacaoProduto WHERE TransacaoID = ?", id(v)), 1);
    EXPECT_DOUBLE_EQ(real("SELECT ValorTotalTransacao FROM Transacao WHERE TransacaoID = ?", id(v)), 40.0);
    EXPECT_DOUBLE_EQ(real("SELECT SUM(ValorOriginal) FROM Lancamento WHERE TransacaoID = ?", id(v)), 40.0);
}

TEST_F(LinhaProduto, TransacaoDeOutraUnidadeNaoRecebeLinha)
{
    Venda v = cabecalhoGravado(1);
    janela.unidade = -2;
    linha(v, kParafuso, 1);
    EXPECT_NE(msInserirProduto(v), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TransacaoProduto"), 0);
    EXPECT_EQ(janela.rodape, " Erro na gravação do registro.");
}

TEST_F(LinhaProduto, LinhaVoltaParaEdicaoSemOsValoresDeICMSEIPI)
{
    Venda v = cabecalhoGravado(1);
    linha(v, kParafuso, 3, 9.5);
    sql("INSERT INTO ProdutoGrade (ProdutoGradeID, ProdutoID, Descricao, UnidadeOperacionalID) VALUES (1, 1, 'Inox', 7)");
    v.linha.gradeId = 1;
    v.linha.descricaoComplementar = QStringLiteral("Lote de Goiânia");
    ASSERT_EQ(msInserirProduto(v), 0);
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
    ASSERT_EQ(msAlterarProduto(v), 0);
    EXPECT_EQ(texto("SELECT ICMSSituacaoTributaria || '|' || COALESCE(CodigoCEST, 'nulo') FROM TransacaoProduto"),
              "020|nulo");

    msMontarProduto(v, chave);
    ASSERT_EQ(escolherProduto(v, kPorca, OrigemProduto::Lista, {}), EscolhaProduto::Escolhida);
    v.linha.transacaoProdutoId = chave;
    v.linha.quantidade = 1;
    ASSERT_TRUE(completarImpostosLinha(v, {}));
    definirTributacaoLinha(v);
    ASSERT_EQ(msAlterarProduto(v), 0);
    EXPECT_EQ(texto("SELECT ProdutoID || '|' || ICMSSituacaoTributaria || '|' || CodigoCEST || '|' || TributacaoPISID "
                    "FROM TransacaoProduto"),
              QStringLiteral("2|010|1002200|%1").arg(kPisNormal));
}

TEST_F(LinhaProduto, ZonaFrancaLevaOICMSParaODesconto)
{
    Venda v = cabecalhoGravado(1);
    linha(v, kParafuso, 10); // 100,00, ICMS 18,00
    v.linha.naturezaId = naturezas["6109"];
    v.linha.valorICMS = 18.0;
    ASSERT_EQ(msInserirProduto(v), 0);
    EXPECT_EQ(texto("SELECT ValorICMS || '|' || ValorICMSZFM || '|' || ValorICMSDes || '|' || MotivoDesICMSID || '|' || "
                    "ValorBaseCalculoICMS || '|' || ValorDesconto || '|' || ValorTotal FROM TransacaoProduto"),
              "0.0|18.0|18.0|7|0.0|18.0|82.0");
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
        v.cabecalho.data = c.data;
        v.cabecalho.endereco.estadoId = kMG; // internal rate 18 against 12 interstate
        linha(v, kPorca, 5);                 // 20,00
        v.linha.naturezaId = naturezas["6108"];
        ASSERT_EQ(msInserirProduto(v), 0);
        EXPECT_EQ(texto("SELECT pICMSInter || '|' || pICMSInterPart || '|' || vICMSUFDest FROM TransacaoProduto"),
                  QString::fromLatin1(c.esperado));
    }
}

TEST_F(LinhaProduto, SeriesSaoAmarradasELiberadas)
{
    sql("INSERT INTO ProdutoSerie (ProdutoSerieID, ProdutoID, NumeroSerie, UnidadeOperacionalID, PessoaID, DataVenda) "
        "VALUES (1, 1, 1001, 7, Null, Null), (2, 1, 1002, 7, Null, Null)");
    Venda v = cabecalhoGravado(1);
    v.cabecalho.outrasInformacoes = QStringLiteral("Frágil");
    v.linha.produtoId = kParafuso;
    v.linha.codigo = QStringLiteral("P1");
    v.linha.seriesIds = QStringLiteral("1,2");
    v.linha.seriesNumeros = QStringLiteral("1001/1002");
    msAlterarProdutoSerie(v);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProdutoSerie WHERE TransacaoID = ? AND PessoaID = ? AND DataVenda = "
                     "'2024-03-01'",
                     {qlonglong(v.cabecalho.transacaoId), qlonglong(kCliente)}),
              2);
    EXPECT_EQ(v.cabecalho.outrasInformacoes, "Frágil\r\nProduto: P1 - Número de Série: 1001/1002");

    v.linha.seriesIds = QStringLiteral("1");
    v.linha.seriesNumeros = QStringLiteral("1001");
    msAlterarProdutoSerie(v);
    // The released one keeps who bought it and when.
    EXPECT_EQ(texto("SELECT COALESCE(TransacaoID, 'nulo') || '|' || PessoaID || '|' || DataVenda FROM ProdutoSerie "
                    "WHERE ProdutoSerieID = 2"),
              QStringLiteral("nulo|%1|2024-03-01").arg(kCliente));
}

} // namespace
} // namespace transacoes::teste

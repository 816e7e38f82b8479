// Merging exits of one client: the merged transaction carries the sources' goods, services
// and charges with their sum as its total, the sources' open titles give way to its own, and
// a source that may no longer be merged stops the whole merge with nothing written.
#include "transactions/cabecalho_venda.h"
#include "transactions/exclusao_venda.h"
#include "transactions/linha_produto_venda.h"
#include "transactions/servico_venda.h"
#include "transactions/tests/venda_teste.h"
#include "transactions/unificacao_venda.h"

namespace transacoes::teste {
namespace {

class Unificacao : public TesteVenda {
protected:
    void SetUp() override
    {
        TesteVenda::SetUp();
        sql("INSERT INTO Servico (ServicoID, Codigo, Descricao, ValorReais, PercentualISS, CentroCustoID, "
            "UnidadeOperacionalID) VALUES (1, 'S1', 'Montagem em Goiânia', 100, 2, 1, 7)");
    }
    // A combined sale of the client: screws at their price, nuts at pPorca, one service and
    // the freight on the header.
    long venda(double parafusos, double porcas, double valorPorca, double frete)
    {
        Venda v = TesteVenda::venda(3);
        v.cabecalho().totais.frete = frete;
        EXPECT_TRUE(msInserir(v).ok);
        sql("UPDATE Transacao SET ValorFrete = ?, ValorSeguro = 1.5 WHERE TransacaoID = ?",
            {frete, qlonglong(v.cabecalho().transacaoId)});
        linha(v, kParafuso, parafusos);
        EXPECT_TRUE(msInserirProduto(v).ok);
        linha(v, kPorca, porcas, valorPorca);
        EXPECT_TRUE(msInserirProduto(v).ok);
        v.servico = LinhaServicoVenda{};
        EXPECT_TRUE(escolherServico(v, 1));
        v.servico.quantidade = 1;
        calcularImpostosServicoLinha(v);
        EXPECT_TRUE(msInserirServico(v).ok);
        return v.cabecalho().transacaoId;
    }
    PedidoUnificacao pedido(QList<long> fontes)
    {
        PedidoUnificacao p;
        p.fontes = fontes;
        p.pessoaId = kCliente;
        p.naturezaId = naturezas["5102"];
        p.centroCustoId = 1;
        p.modeloNFId = 55;
        p.data = QDate(2024, 3, 4);
        p.vendedorId = kVendedor;
        p.condicaoPagamentoId = kCondicao3060;
        p.tipoLancamentoId = 1;
        p.modalidadeFreteId = 2;
        p.outrasInformacoes = QStringLiteral("Pedidos de São Paulo");
        return p;
    }
    double total(long t)
    {
        return real("SELECT ValorTotalTransacao FROM Transacao WHERE TransacaoID = ?", {qlonglong(t)});
    }
    double titulos(long t)
    {
        return real("SELECT COALESCE(SUM(ValorOriginal), 0) FROM Lancamento WHERE TransacaoID = ?", {qlonglong(t)});
    }
    long contar(const char* tabela, long t)
    {
        return numero(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TransacaoID = ?").arg(QLatin1String(tabela)),
                      {qlonglong(t)});
    }
};

TEST_F(Unificacao, SomaDasFontesComTitulosSubstituidos)
{
    const long a = venda(3, 10, 4, 12.5), b = venda(2, 5, 3.5, 7.25);
    const double soma = total(a) + total(b);
    const double servicos =
        real("SELECT SUM(ValorTotalServicos) FROM Transacao WHERE TransacaoID IN (?, ?)", {qlonglong(a), qlonglong(b)});
    const double issPagar = real("SELECT SUM(ValorTotalISSDevido) FROM Transacao WHERE TransacaoID IN (?, ?)",
                                 {qlonglong(a), qlonglong(b)});
    ASSERT_GT(titulos(a), 0);
    const ResultadoUnificacao r = msInserirUnificacao(pedido({a, b}), 1);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString() << r.detalhe.toStdString();
    const long u = r.transacaoId;
    EXPECT_EQ(r.mensagem, "Gravação efetuada com êxito.");
    // The screws sold at one price make one line; the nuts at two prices stay apart.
    EXPECT_EQ(contar("TransacaoProduto", u), 3);
    EXPECT_EQ(real("SELECT Quantidade FROM TransacaoProduto WHERE TransacaoID = ? AND ProdutoID = ?",
                   {qlonglong(u), qlonglong(kParafuso)}),
              5);
    EXPECT_EQ(contar("TransacaoServico", u), 2);
    // The merge window shows the merged services' totals, those of the sources together.
    const ServicosUnificados s = lerServicosUnificados(u);
    EXPECT_NEAR(s.servicos, servicos, 0.001);
    EXPECT_NEAR(s.servicos, 200, 0.001);
    EXPECT_NEAR(s.issPagar, issPagar, 0.001);
    EXPECT_NEAR(total(u), soma, 0.005);
    EXPECT_NEAR(real("SELECT ValorFrete + ValorSeguro FROM Transacao WHERE TransacaoID = ?", {qlonglong(u)}), 22.75,
                0.001);
    EXPECT_EQ(texto("SELECT Unificadora || '|' || ModalidadeFreteID || '|' || SensoID || '|' || Logradouro FROM "
                    "Transacao WHERE TransacaoID = ?",
                    {qlonglong(u)}),
              "1|2|2|Rua das Flores");
    // The receivables hold the merged total once.
    EXPECT_EQ(contar("Lancamento", u), 2);
    EXPECT_NEAR(titulos(u), soma, 0.005);
    for (long f : {a, b}) {
        EXPECT_EQ(contar("Lancamento", f), 0);
        EXPECT_EQ(texto("SELECT Unificada || '|' || NotaFiscalManual FROM Transacao WHERE TransacaoID = ?",
                        {qlonglong(f)}),
                  QStringLiteral("%1|1").arg(u));
    }
}

// The merge reads the nature, the settings and the products' fiscal data once for all its
// lines: each merged line carries the fiscal data its source line, saved on its own, read
// for itself, and takes the keys that follow the table's highest one.
TEST_F(Unificacao, LinhasUnificadasLeemOQueCadaLinhaLeria)
{
    sql("INSERT INTO ClassificacaoFiscal (ClassificacaoFiscalID, Codigo, CodigoCEST, UnidadeOperacionalID) "
        "VALUES (1, '73181500', '1002200', 7)");
    sql("UPDATE Produto SET ClassificacaoFiscalID = 1 WHERE ProdutoID = ?", {qlonglong(kParafuso)});
    sql("INSERT INTO FCIFormulario (FCIFormularioID, FCIDataRecepcao, FCIHoraRecepcao, FCIDataVerif, FCIHoraVerif) "
        "VALUES (1, '2024-01-05', '09:15', '2024-01-06', '10:00:00')");
    sql("INSERT INTO FCIApuracao (FCIApuracaoID, FCIFormularioID, ProdutoID, FCINumeroControle, FCIPercentualAtual) "
        "VALUES (1, 1, ?, 'B01F70AF-10BF-4B1F-848C-65FF57F616FE', 45.678)",
        {qlonglong(kPorca)});
    const long a = venda(3, 10, 4, 12.5), b = venda(2, 10, 4, 7.25);
    const long chaves = numero("SELECT MAX(TransacaoProdutoID) FROM TransacaoProduto");
    const ResultadoUnificacao r = msInserirUnificacao(pedido({a, b}), 1);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString() << r.detalhe.toStdString();
    const QString fiscais =
        QStringLiteral("SELECT COALESCE(CodigoCEST, '-') || '|' || COALESCE(FCINumeroControle, '-') || '|' || "
                       "COALESCE(FCIDataVerif, '-') || '|' || COALESCE(FCIHoraVerif, '-') || '|' || "
                       "COALESCE(FCIPercCI, '-') || '|' || IPICodigoEnquadramento || '|' || TributacaoIPIEnqID || '|' "
                       "|| PISAliquota || '|' || COFINSAliquota || '|' || vBCUFDest || "
                       "'|' || ValorUnitario || '|' || ValorItemOriginal FROM TransacaoProduto WHERE TransacaoID = ? "
                       "AND ProdutoID = ?");
    for (long produto : {kParafuso, kPorca})
        EXPECT_EQ(texto(fiscais, {qlonglong(r.transacaoId), qlonglong(produto)}).toStdString(),
                  texto(fiscais, {qlonglong(a), qlonglong(produto)}).toStdString())
            << produto;
    EXPECT_EQ(texto("SELECT CodigoCEST || '|' || COALESCE(FCINumeroControle, '-') FROM TransacaoProduto WHERE "
                    "TransacaoID = ? AND ProdutoID = ?",
                    {qlonglong(r.transacaoId), qlonglong(kParafuso)}),
              "1002200|-");
    EXPECT_EQ(texto("SELECT COALESCE(CodigoCEST, '-') || '|' || FCINumeroControle || '|' || FCIPercCI FROM "
                    "TransacaoProduto WHERE TransacaoID = ? AND ProdutoID = ?",
                    {qlonglong(r.transacaoId), qlonglong(kPorca)}),
              "-|B01F70AF-10BF-4B1F-848C-65FF57F616FE|45.68");
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(TransacaoProdutoID - ?, ',') FROM (SELECT TransacaoProdutoID FROM "
                    "TransacaoProduto WHERE TransacaoID = ? ORDER BY TransacaoProdutoID)",
                    {qlonglong(chaves), qlonglong(r.transacaoId)}),
              "1,2");
}

TEST_F(Unificacao, ExclusaoDaUnificadoraDevolveAsFontesComSeusTitulos)
{
    const long a = venda(3, 10, 4, 12.5), b = venda(2, 5, 3.5, 0);
    const double titulosA = titulos(a), titulosB = titulos(b);
    const ResultadoUnificacao r = msInserirUnificacao(pedido({a, b}), 1);
    ASSERT_TRUE(r.ok);
    Venda v;
    v.permissao = 1;
    v.cabecalho().transacaoId = r.transacaoId;
    ASSERT_TRUE(msExcluir(v).ok);
    EXPECT_EQ(contar("Transacao", r.transacaoId), 0);
    EXPECT_EQ(contar("Lancamento", r.transacaoId), 0);
    EXPECT_NEAR(titulos(a), titulosA, 0.001);
    EXPECT_NEAR(titulos(b), titulosB, 0.001);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Transacao WHERE Unificada <> 0 OR NotaFiscalManual <> 0"), 0);
    // Released, they may be merged again.
    EXPECT_TRUE(msInserirUnificacao(pedido({a, b}), 1).ok);
}

TEST_F(Unificacao, FonteRecusadaNaGravacaoNaoEscreveNada)
{
    const struct {
        const char* caso;
        const char* preparo;
        QString mensagem;
    } casos[] = {
        {"já unificada", "UPDATE Transacao SET Unificada = 999 WHERE TransacaoID = ?", kFonteJaUnificada},
        {"faturada",
         "INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, NumeroNota, SituacaoID, Cancelado, "
         "UnidadeOperacionalID) VALUES (1, ?, '123', 17, 0, 7)",
         kFonteFaturada},
        {"de outro cliente", "UPDATE Transacao SET PessoaID = 101 WHERE TransacaoID = ?", kFonteInvalida},
        {"de outra unidade", "UPDATE Transacao SET UnidadeOperacionalID = -2 WHERE TransacaoID = ?", kFonteInvalida},
        {"cancelada sem número de nota", "UPDATE Transacao SET SituacaoID = 13 WHERE TransacaoID = ?",
         kFonteCancelada},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const long a = venda(1, 1, 4, 0), b = venda(1, 2, 4, 0);
        sql(QString::fromUtf8(c.preparo), {qlonglong(b)});
        const long transacoes = numero("SELECT COUNT(*) FROM Transacao");
        const double titulosA = titulos(a);
        const ResultadoUnificacao r = msInserirUnificacao(pedido({a, b}), 1);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.mensagem.contains(c.mensagem.arg(b, 7, 10, QChar('0')))) << r.mensagem.toStdString();
        EXPECT_EQ(r.transacaoId, 0);
        EXPECT_EQ(numero("SELECT COUNT(*) FROM Transacao"), transacoes);
        EXPECT_EQ(titulos(a), titulosA);
        EXPECT_EQ(numero("SELECT COALESCE(Unificada, 0) FROM Transacao WHERE TransacaoID = ?", {qlonglong(a)}), 0);
    }
}

// A source dated in a closed month would give up titles the closing saw: the merge is refused
// whole, and a merge dated in it too.
TEST_F(Unificacao, FonteOuDataNoMesFechadoNaoUnifica)
{
    const long a = venda(1, 1, 4, 0), b = venda(1, 2, 4, 0);
    sql("UPDATE Transacao SET Data = '2024-01-31' WHERE TransacaoID = ?", {qlonglong(b)});
    sql("UPDATE ConfiguracaoUnidadeOperacional SET UltimoMesFechado = '2024-01-01' WHERE UnidadeOperacionalID = 7");
    const long transacoes = numero("SELECT COUNT(*) FROM Transacao");
    const double titulosB = titulos(b);
    const QString janeiro = QStringLiteral(
        "O mês de Janeiro de 2024 está fechado: nada datado nele pode ser gravado, alterado ou excluído.");
    EXPECT_EQ(msInserirUnificacao(pedido({a, b}), 1).mensagem, janeiro);
    PedidoUnificacao emJaneiro = pedido({a});
    emJaneiro.data = QDate(2024, 1, 20);
    EXPECT_EQ(msInserirUnificacao(emJaneiro, 1).mensagem, janeiro);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Transacao"), transacoes);
    EXPECT_EQ(titulos(b), titulosB);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Transacao WHERE Unificada > 0"), 0);
    EXPECT_TRUE(msInserirUnificacao(pedido({a}), 1).ok);
}

TEST_F(Unificacao, ListaSoAsSaidasAindaUnificaveisDoClienteNaUnidade)
{
    const long livre = venda(1, 1, 4, 0), ultimoDia = venda(1, 1, 4, 0), unificada = venda(1, 1, 4, 0);
    const long cancelada = venda(1, 1, 4, 0), outraUnidade = venda(1, 1, 4, 0), semVendedor = venda(1, 1, 4, 0);
    const long outroTipo = venda(1, 1, 4, 0), canceladaSemNota = venda(1, 1, 4, 0);
    sql("UPDATE Transacao SET TipoTransacaoID = 1"); // sales
    sql("UPDATE Transacao SET SituacaoID = 13 WHERE TransacaoID = ?", {qlonglong(canceladaSemNota)});
    sql("UPDATE Transacao SET Data = '2024-03-31' WHERE TransacaoID = ?", {qlonglong(ultimoDia)});
    sql("UPDATE Transacao SET Unificada = 999 WHERE TransacaoID = ?", {qlonglong(unificada)});
    sql("INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, NumeroNota, SituacaoID, Cancelado, UnidadeOperacionalID) "
        "VALUES (1, ?, '4521', 17, 1, 7)",
        {qlonglong(cancelada)});
    sql("UPDATE Transacao SET UnidadeOperacionalID = -2 WHERE TransacaoID = ?", {qlonglong(outraUnidade)});
    sql("UPDATE Transacao SET VendedorID = Null WHERE TransacaoID = ?", {qlonglong(semVendedor)});
    sql("UPDATE Transacao SET TipoTransacaoID = 4 WHERE TransacaoID = ?", {qlonglong(outroTipo)});
    const QList<TransacaoUnificavel> l = lerTransacoesUnificaveis({kCliente, 1, QDate(2024, 3, 1), QDate(2024, 3, 31)});
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].transacaoId, livre);
    EXPECT_EQ(l[1].transacaoId, ultimoDia);
    EXPECT_EQ(l[0].vendedor, "VENDEDOR ANTÔNIO");
    EXPECT_NEAR(l[0].total, total(livre), 0.001);
    EXPECT_TRUE(lerTransacoesUnificaveis({kClienteMG, 1, QDate(2024, 3, 1), QDate(2024, 3, 31)}).isEmpty());
    // One source is merged like several; the cancelled invoice's is refused at the write too.
    EXPECT_TRUE(msInserirUnificacao(pedido({livre}), 1).ok);
    EXPECT_FALSE(msInserirUnificacao(pedido({cancelada}), 1).ok);
    EXPECT_FALSE(msInserirUnificacao(pedido({canceladaSemNota}), 1).ok);
}

// Two sales of 5 screws at 10,00 with 0,25 of freight each: each line's ICMS is 18 % of 50,25
// (9,045, so 9,05) and its PIS 1,65 % of 50,00 (0,825, so 0,83). The merged line carries those
// sums, 18,10 and 1,66, where computing them again on the summed line would give 18,09 and
// 1,65; the header follows its line.
TEST_F(Unificacao, ImpostosDasFontesAoCentavo)
{
    auto fonte = [this] {
        Venda v = TesteVenda::venda(1);
        EXPECT_TRUE(msInserir(v).ok);
        sql("UPDATE Transacao SET ValorFrete = 0.25 WHERE TransacaoID = ?", {qlonglong(v.cabecalho().transacaoId)});
        linha(v, kParafuso, 5);
        EXPECT_TRUE(msInserirProduto(v).ok);
        return v.cabecalho().transacaoId;
    };
    const long a = fonte(), b = fonte();
    const QString somas = QStringLiteral(
        "SELECT printf('%.2f|%.2f|%.2f|%.2f|%.2f|%.2f|%.2f', SUM(ValorTotalICMS), SUM(ValorBaseCalculoICMS), "
        "SUM(TotalPIS), SUM(TotalCOFINS), SUM(ValorFrete), SUM(ValorTotalProdutos), SUM(ValorTotalTransacao)) FROM "
        "Transacao WHERE TransacaoID IN (%1)");
    const std::string dasFontes = texto(somas.arg(QStringLiteral("?, ?")), {qlonglong(a), qlonglong(b)}).toStdString();
    ASSERT_EQ(dasFontes, "18.10|100.50|1.66|7.60|0.50|100.00|105.50");
    const ResultadoUnificacao r = msInserirUnificacao(pedido({a, b}), 1);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString() << r.detalhe.toStdString();
    EXPECT_EQ(texto(somas.arg(QStringLiteral("?")), {qlonglong(r.transacaoId)}).toStdString(), dasFontes);
    EXPECT_EQ(texto("SELECT printf('%.2f|%.5f|%.2f|%.2f|%.2f|%.2f|%.2f|%.2f|%.2f', Quantidade, ValorICMS, "
                    "ValorBaseCalculoICMS, PISBase, PISValor, COFINSValor, ValorFrete, ValorTotal, PISAliquota) FROM "
                    "TransacaoProduto WHERE TransacaoID = ?",
                    {qlonglong(r.transacaoId)})
                  .toStdString(),
              "10.00|18.10000|100.50|100.00|1.66|7.60|0.50|100.00|1.65");
    EXPECT_NEAR(titulos(r.transacaoId), 105.50, 0.001);
}

TEST_F(Unificacao, FalhaNoMeioDesfazTudo)
{
    const long a = venda(3, 10, 4, 0), b = venda(2, 5, 4, 0);
    const long transacoes = numero("SELECT COUNT(*) FROM Transacao");
    const long titulosFontes = numero("SELECT COUNT(*) FROM Lancamento");
    // The sources' mark is the last write; it fails here.
    auto& passos = gravarPassos().passos;
    gravarPassos().falharEm = QStringLiteral("UPDATE Transacao SET Unificada");
    roteiro().esperarMensagemContendo("Informe o seguinte erro para a Vantorel");
    EXPECT_FALSE(msInserirUnificacao(pedido({a, b}), 1).ok);
    EXPECT_EQ(passos.first(), "BEGIN");
    EXPECT_EQ(passos.last(), "ROLLBACK");
    EXPECT_EQ(passos.count("BEGIN"), 1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Transacao"), transacoes);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento"), titulosFontes);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TransacaoProduto WHERE TransacaoID NOT IN (?, ?)",
                     {qlonglong(a), qlonglong(b)}),
              0);
}

TEST_F(Unificacao, CondicaoAVistaBaixaOsTitulosDaUnificadoraNaMesmaGravacao)
{
    contaCorrente(conexao(), 4, QStringLiteral("0001"), QStringLiteral("12345-6"));
    sql("INSERT INTO CondicaoPagamento (CondicaoPagamentoID, TipoLancamentoID, Descricao, QuantidadeParcelas, "
        "Periodo, DiasPrimeiraParcela, Entrada, PercentualEntrada, ContaMovimentoID, UnidadeOperacionalID) "
        "VALUES (3, 1, 'Depósito 30/60', 2, 30, 30, 0, 0, 4, 7)");
    const long a = venda(3, 10, 4, 12.5), b = venda(2, 5, 3.5, 0);
    const double soma = total(a) + total(b);
    PedidoUnificacao p = pedido({a, b});
    p.condicaoPagamentoId = 3;
    // A settlement that fails takes the whole merge back.
    const long transacoes = numero("SELECT COUNT(*) FROM Transacao");
    // The settlement of the merged titles comes after the sources' marks.
    ConexaoGravada& gravada = gravarPassos();
    gravada.antes = [&gravada](const QString& sql, db::Conexao&) {
        if (sql.contains(QLatin1String("UPDATE Transacao SET Unificada")))
            gravada.falharEm = QStringLiteral("INSERT INTO LancamentoBaixas");
    };
    roteiro().esperarMensagemContendo("Informe o seguinte erro para a Vantorel");
    const ResultadoUnificacao falha = msInserirUnificacao(p, 1);
    EXPECT_FALSE(falha.ok);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Transacao"), transacoes);
    EXPECT_EQ(contar("Lancamento", a), 2);
    gravada.antes = nullptr;
    gravada.falharEm.clear();
    const ResultadoUnificacao r = msInserirUnificacao(p, 1);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString() << r.detalhe.toStdString();
    const long u = r.transacaoId;
    // Each installment of the merged total settled once, into the condition's bank account.
    EXPECT_EQ(contar("Lancamento", u), 2);
    EXPECT_NEAR(titulos(u), soma, 0.005);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ? AND ValorOriginalSaldo = 0 AND SituacaoID "
                     "= 6",
                     {qlonglong(u)}),
              2);
    EXPECT_NEAR(real("SELECT SUM(B.ValorTotalBaixa) FROM LancamentoBaixas B INNER JOIN Lancamento L ON "
                     "L.LancamentoID = B.LancamentoID WHERE L.TransacaoID = ? AND B.ContaMovimentoID = 4",
                     {qlonglong(u)}),
                soma, 0.005);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM LancamentoBaixas GROUP BY LancamentoID ORDER BY 1 DESC"), 1);
    // Undone, the merge takes its settlements away with its titles and gives the sources back theirs.
    Venda v;
    v.permissao = 1;
    v.cabecalho().transacaoId = u;
    ASSERT_TRUE(msExcluir(v).ok);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM LancamentoBaixas"), 0);
    EXPECT_EQ(contar("Lancamento", a), 2);
}

} // namespace
} // namespace transacoes::teste

// The billing of a customer's processing job and its reversal, on an order of 100 supports made
// from the customer's steel sheets (invoices 95 and 120) with the company's paint, through the
// transaction form's routines and on to the NF-e builder.
#include "nfe/tests/apoio_nfe.h"
#include "production/apontamentos.h"
#include "production/controle_diario.h"
#include "production/entradas_terceiro.h"
#include "production/gravacao_saidas.h"

#include "calc/consultas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "transactions/tipos_venda.h"

#include <QVariantMap>

namespace industrializacao::teste {
namespace {

using nfe::teste::CenarioNFe;

constexpr qlonglong kOrdemSaidas = 1, kControleSaidas = 1, kProduzirSaidas = 1;
constexpr qlonglong kApontamentoA = 1, kApontamentoB = 2; // 50 supports each

struct LinhaGravada {
    long transacao, produto, natureza;
    double quantidade, unitario, total;
    bool operator==(const LinhaGravada&) const = default;
};

class SaidasTerceiros : public nfe::teste::TesteNFe {
protected:
    void SetUp() override
    {
        TesteNFe::SetUp();
        const long sp = cenario->bairroSaoPaulo();
        cliente = cenario->pessoa({QStringLiteral("Metalúrgica São Caetano Ltda"), 2, QStringLiteral("11222333000181"),
                                   QStringLiteral("110.042.490.114")},
                                  sp);
        vendedor = cenario->pessoa({QStringLiteral("Antônio Vendedor"), 1, QStringLiteral("52998224725")});
        entrada = cenario->natureza(QStringLiteral("1.901"), QStringLiteral("Entrada para industrialização"));
        maoObra = cenario->natureza(QStringLiteral("5.124"), QStringLiteral("Industrialização para outra empresa"));
        revenda = cenario->natureza(QStringLiteral("5.101"), QStringLiteral("Venda de produção"));
        devolucao = cenario->natureza(QStringLiteral("5.902"), QStringLiteral("Retorno de industrialização"));
        CenarioNFe::executar(QStringLiteral(
                                 "UPDATE Natureza SET SensoID = 1, TipoNatureza = 5, ControleIndTerceiro = 1, "
                                 "InfluenciaEstoque = 1 WHERE NaturezaID = ?"),
                             {qlonglong(entrada)});
        CenarioNFe::executar(
            QStringLiteral("UPDATE Natureza SET SensoID = 2, TipoNatureza = 1, TributacaoPISID = 7, "
                           "TributacaoCOFINSID = 7, TributacaoIPIID = 53, InfluenciaEstoque = 1, PlanoContaID = 1 "
                           "WHERE NaturezaID IN (?, ?, ?)"),
            {qlonglong(maoObra), qlonglong(revenda), qlonglong(devolucao)});
        CenarioNFe::executar(QStringLiteral("UPDATE Natureza SET TipoNatureza = 7 WHERE NaturezaID = ?"),
                             {qlonglong(devolucao)});
        chapa = cenario->produto(QStringLiteral("CH2"), QStringLiteral("Chapa de aço 2 mm"));
        suporte =
            cenario->produto(QStringLiteral("SUP"), QStringLiteral("Suporte dobrado"), QStringLiteral("7891234567895"));
        tinta = cenario->produto(QStringLiteral("TEP"), QStringLiteral("Tinta epóxi"));
        CenarioNFe::executar(QStringLiteral("UPDATE Produto SET ControlarEstoque = 1, SituacaoTributaria = '41'"));
        CenarioNFe::executar(
            QStringLiteral("UPDATE Configuracao SET QuantidadeCasasProdutos = 3, QuantidadeCasasValorUnitario = 4"));
        CenarioNFe::executar(QStringLiteral("INSERT INTO CondicaoPagamento (CondicaoPagamentoID, TipoLancamentoID, "
                                            "Descricao, QuantidadeParcelas, Periodo, DiasPrimeiraParcela, Entrada, "
                                            "PercentualEntrada, FormaPagtoNFe, UnidadeOperacionalID) VALUES (2, 1, "
                                            "'30/60 dias', 2, 30, 30, 0, 0, 1, 7)"));
        l1 = entradaCliente(QStringLiteral("95"), 60);
        l2 = entradaCliente(QStringLiteral("120"), 40);

        inserir("TerOrdemProducao", {{"TerOrdemProducaoID", kOrdemSaidas},
                                     {"UnidadeOperacionalID", 7},
                                     {"ClienteID", cliente},
                                     {"DataEmissao", QDate(2024, 3, 11)},
                                     {"CentroCustoID", 1},
                                     {"NumeroPedido", QStringLiteral("PC-77")}});
        inserir("TerOrdemProdutoProduzir", {{"TerOrdemProdutoProduzirID", kProduzirSaidas},
                                            {"TerOrdemProducaoID", kOrdemSaidas},
                                            {"ProdutoID", suporte},
                                            {"Quantidade", 100},
                                            {"ValorOriginal", 2.5},
                                            {"ValorUnitario", 2.5},
                                            {"ValorTotal", 250}});
        inserir("TerOrdemProdutoTerceiro", {{"TerOrdemProdutoProduzirID", kProduzirSaidas},
                                            {"ProdutoID", chapa},
                                            {"TransacaoProdutoID", l1},
                                            {"QuantidadeUtilizar", 60}});
        inserir("TerOrdemProdutoTerceiro", {{"TerOrdemProdutoProduzirID", kProduzirSaidas},
                                            {"ProdutoID", chapa},
                                            {"TransacaoProdutoID", l2},
                                            {"QuantidadeUtilizar", 40}});
        inserir("TerOrdemProdutoProprio", {{"TerOrdemProdutoProduzirID", kProduzirSaidas},
                                           {"ProdutoID", tinta},
                                           {"QuantidadePropria", 10},
                                           {"ValorUnitario", 30}});
        inserir("TerControleProducao", {{"TerControleProducaoID", kControleSaidas},
                                        {"UnidadeOperacionalID", 7},
                                        {"TerOrdemProducaoID", kOrdemSaidas},
                                        {"DataProducaoInicio", QDate(2024, 3, 12)},
                                        {"SituacaoID", 15}});
        // As the appointment sheet writes them: 0,6 and 0,4 sheet and 0,1 paint per support.
        apontamento(kApontamentoA, QDate(2024, 3, 13), suporte, 50, {{l1, 30}, {l2, 20}}, 5);
        apontamento(kApontamentoB, QDate(2024, 3, 14), suporte, 50, {{l1, 30}, {l2, 20}}, 5);
    }

    qlonglong entradaCliente(const QString& nota, double quantidade)
    {
        nfe::teste::Cabecalho c;
        c.pessoa = cliente;
        c.natureza = entrada;
        c.bairro = cenario->bairroSaoPaulo();
        c.tipoTransacao = 5;
        c.senso = 1;
        c.colunas = {{QStringLiteral("NumeroNotaFiscalTerceiro"), nota},
                     {QStringLiteral("NotaFiscalTerceiro"), 1},
                     {QStringLiteral("Data"), QDate(2024, 3, 4)}};
        const long t = cenario->transacao(c);
        nfe::teste::Linha l;
        l.produto = chapa;
        l.natureza = entrada;
        l.quantidade = quantidade;
        l.valorUnitario = 8.4;
        return cenario->linha(t, l);
    }

    static long inserir(const char* tabela, const std::initializer_list<std::pair<const char*, QVariant>>& colunas)
    {
        QVariantMap m;
        for (const auto& [nome, valor] : colunas) m.insert(QLatin1String(nome), valor);
        return CenarioNFe::inserir(QLatin1String(tabela), QLatin1String(tabela) + QStringLiteral("ID"), m);
    }

    void apontamento(qlonglong id, const QDate& dia, qlonglong produto, double quantidade,
                     const QList<std::pair<qlonglong, double>>& terceiros, double propria)
    {
        inserir("TerControleProducaoApontamento", {{"TerControleProducaoApontamentoID", id},
                                                   {"TerControleProducaoID", kControleSaidas},
                                                   {"DataProducao", dia},
                                                   {"ProdutoID", produto},
                                                   {"QuantidadeProduzida", quantidade},
                                                   {"CentroCustoID", 1},
                                                   {"HoraInicio", QStringLiteral("0800")},
                                                   {"HoraTermino", QStringLiteral("1130")}});
        for (const auto& [linha, q] : terceiros)
            inserir("TerControleProdutoTerceiro", {{"TerControleProducaoApontamentoID", id},
                                                   {"ProdutoID", chapa},
                                                   {"TransacaoProdutoEntradaID", linha},
                                                   {"QuantidadeTerceiro", q}});
        if (propria >= 0)
            inserir("TerControleProdutoProprio",
                    {{"TerControleProducaoApontamentoID", id}, {"ProdutoID", tinta}, {"QuantidadeProprio", propria}});
    }

    FaturamentoSaidas faturamento(const QList<long>& apontamentos, bool unica = false)
    {
        FaturamentoSaidas f;
        f.apontamentos = apontamentos;
        f.clienteId = cliente;
        f.centroCustoId = 1;
        f.numeroPedido = QStringLiteral("PC-77");
        f.emissao = QDate(2024, 3, 15);
        f.tipoLancamentoId = 1;
        f.condicaoPagamentoId = 2;
        f.vendedorId = vendedor;
        f.modalidadeFreteId = 9;
        f.endereco.logradouro = QStringLiteral("Rua Anhanguera");
        f.endereco.numero = QStringLiteral("55");
        f.endereco.cep = QStringLiteral("01001000");
        f.endereco.telefone = QStringLiteral("32224444");
        f.endereco.bairroId = cenario->bairroSaoPaulo();
        f.endereco.estadoId = 1;
        f.endereco.uf = QStringLiteral("SP");
        f.naturezaMaoObra = maoObra;
        f.naturezaRevenda = revenda;
        f.naturezaDevolucao = devolucao;
        f.obsMaoObra = QStringLiteral("Industrialização do pedido PC-77");
        f.notaUnica = unica;
        return f;
    }

    QList<LinhaGravada> linhas()
    {
        QList<LinhaGravada> l;
        db::Recordset rs = conexao().consultar(
            QStringLiteral("SELECT TransacaoID, ProdutoID, NaturezaID, Quantidade, ValorUnitario, ValorTotal FROM "
                           "TransacaoProduto WHERE TransacaoID NOT IN (SELECT TransacaoID FROM Transacao WHERE "
                           "SensoID = 1) ORDER BY TransacaoProdutoID"));
        for (; !rs.eof(); rs.moveNext())
            l << LinhaGravada{long(rs.campo(0).toLongLong()), long(rs.campo(1).toLongLong()),
                              long(rs.campo(2).toLongLong()), rs.campo(3).toDouble(),
                              rs.campo(4).toDouble(),         rs.campo(5).toDouble()};
        return l;
    }
    double real(const QString& sql, const QVariantList& p = {})
    {
        db::Recordset rs = conexao().consultar(sql, p);
        return rs.eof() ? -1 : rs.campo(0).toDouble();
    }
    long saidas() { return numero(QStringLiteral("SELECT COUNT(*) FROM Transacao WHERE SensoID = 2")); }
    QString ligacoes(long apontamento)
    {
        return texto(QStringLiteral("SELECT IIf(TransacaoSaidaS IS NULL, '-', TransacaoSaidaS) & '/' & "
                                    "IIf(TransacaoSaidaV IS NULL, '-', TransacaoSaidaV) & '/' & "
                                    "IIf(TransacaoSaidaR IS NULL, '-', TransacaoSaidaR) FROM "
                                    "TerControleProducaoApontamento WHERE TerControleProducaoApontamentoID = ?"),
                     {qlonglong(apontamento)});
    }
    // What the customer still holds here of the sheets.
    double saldoChapas()
    {
        for (const EstoqueCliente& e : estoqueCliente(cliente, QDate(2024, 3, 15)))
            if (e.produtoId == chapa) return e.saldo;
        return 0;
    }
    void nfeValida(long transacao, long numeroNota)
    {
        SCOPED_TRACE(transacao);
        nfe::teste::ObservadorGravado obs;
        ASSERT_TRUE(nfe::msGerarNotaUnica(nfe::teste::dadosGeracao(transacao, numeroNota), 1, obs))
            << obs.retorno.toStdString() << obs.erros.join(u'\n').toStdString();
        EXPECT_TRUE(ambiente->violacoesRegras.isEmpty()) << ambiente->violacoesRegras.join(u'\n').toStdString();
    }

    qlonglong cliente = 0, vendedor = 0, entrada = 0, maoObra = 0, revenda = 0, devolucao = 0;
    qlonglong chapa = 0, suporte = 0, tinta = 0, l1 = 0, l2 = 0;
};

TEST_F(SaidasTerceiros, TresSaidasComLinhasParcelasLigacoesENFeValidas)
{
    EXPECT_DOUBLE_EQ(saldoChapas(), 100);
    const ResultadoSaidas r = gerarSaidas(faturamento({kApontamentoA, kApontamentoB}), 1);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(r.mensagem, QStringLiteral("Gravação efetuada com êxito."));
    ASSERT_GT(r.maoObra, 0);
    ASSERT_GT(r.revenda, r.maoObra);
    ASSERT_GT(r.devolucao, r.revenda);
    const long s = r.maoObra, v = r.revenda, d = r.devolucao;
    // Labour on the 100 supports at the order's price; the paint once per appointment; each
    // consumption row returned at its entry price, invoice 95 before 120 (text, descending).
    const QList<LinhaGravada> esperadas{{s, suporte, maoObra, 100, 2.5, 250}, {v, tinta, revenda, 5, 30, 150},
                                        {v, tinta, revenda, 5, 30, 150},      {d, chapa, devolucao, 30, 8.4, 252},
                                        {d, chapa, devolucao, 30, 8.4, 252},  {d, chapa, devolucao, 20, 8.4, 168},
                                        {d, chapa, devolucao, 20, 8.4, 168}};
    EXPECT_EQ(linhas(), esperadas);
    const QString cabecalho = QStringLiteral("SELECT %1 FROM Transacao WHERE TransacaoID = ?");
    for (const auto& [t, tipo, total, parcelas] :
         {std::tuple{s, 1, 250.0, 2}, std::tuple{v, 1, 300.0, 2}, std::tuple{d, 4, 840.0, 0}}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(numero(cabecalho.arg(QStringLiteral("TipoTransacaoID")), {qlonglong(t)}), tipo);
        EXPECT_EQ(numero(cabecalho.arg(QStringLiteral("SerieNFID")), {qlonglong(t)}), 20);
        EXPECT_EQ(numero(cabecalho.arg(QStringLiteral("ModalidadeFreteID")), {qlonglong(t)}), 9);
        EXPECT_EQ(texto(cabecalho.arg(QStringLiteral("NumeroPedido")), {qlonglong(t)}), QStringLiteral("PC-77"));
        EXPECT_DOUBLE_EQ(real(cabecalho.arg(QStringLiteral("ValorTotalTransacao")), {qlonglong(t)}), total);
        EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ?"), {qlonglong(t)}),
                  parcelas);
        if (parcelas) {
            EXPECT_NEAR(real(QStringLiteral("SELECT SUM(ValorOriginal) FROM Lancamento WHERE TransacaoID = ?"),
                             {qlonglong(t)}),
                        total, 1e-9);
        }
    }
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Transacao WHERE TransacaoID = ? AND CondicaoPagamentoID IS "
                                    "NULL AND TipoLancamentoID = 1"),
                     {qlonglong(d)}),
              1);
    const QString ligado = QStringLiteral("%1/%2/%3").arg(s).arg(v).arg(d);
    EXPECT_EQ(ligacoes(kApontamentoA), ligado);
    EXPECT_EQ(ligacoes(kApontamentoB), ligado);
    // Every consumption row points at the line that bills it.
    for (const char* tabela : {"TerControleProdutoProprio", "TerControleProdutoTerceiro"})
        EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM %1 c INNER JOIN TransacaoProduto tp ON "
                                        "tp.TransacaoProdutoID = c.TransacaoProdutoSaidaID WHERE tp.ProdutoID = "
                                        "c.ProdutoID AND tp.TransacaoID IN (?, ?)")
                             .arg(QLatin1String(tabela)),
                         {qlonglong(v), qlonglong(d)}),
                  QLatin1String(tabela).endsWith(QLatin1String("Proprio")) ? 2 : 4);
    // All the sheets went back.
    EXPECT_DOUBLE_EQ(saldoChapas(), 0);
    nfeValida(s, 201);
    nfeValida(v, 202);
    nfeValida(d, 203);
}

// The appointment sheet's own save writes the consumption that the billing then returns.
TEST_F(SaidasTerceiros, ApontamentosGravadosPelaFichaFaturadosDevolvemTudo)
{
    for (const char* tabela :
         {"TerControleProdutoTerceiro", "TerControleProdutoProprio", "TerControleProducaoApontamento"})
        CenarioNFe::executar(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
    QList<long> gravados;
    for (const QDate& dia : {QDate(2024, 3, 13), QDate(2024, 3, 14)}) {
        DadosApontamento a{.controleId = kControleSaidas,
                           .ordemId = kOrdemSaidas,
                           .responsavelId = long(vendedor),
                           .centroCustoId = 1,
                           .data = dia,
                           .horaInicio = QStringLiteral("0800"),
                           .horaTermino = QStringLiteral("1130"),
                           .produtoId = long(suporte),
                           .quantidade = 50};
        const comum::Resultado r = gravarApontamento(a, 100, 1);
        ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
        gravados << a.id;
    }
    EXPECT_DOUBLE_EQ(real(QStringLiteral("SELECT SUM(QuantidadeTerceiro) FROM TerControleProdutoTerceiro")), 100);
    EXPECT_DOUBLE_EQ(real(QStringLiteral("SELECT SUM(QuantidadeProprio) FROM TerControleProdutoProprio")), 10);

    const ResultadoSaidas r = gerarSaidas(faturamento(gravados), 1);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    ASSERT_GT(r.maoObra, 0);
    ASSERT_GT(r.revenda, 0);
    ASSERT_GT(r.devolucao, 0);
    EXPECT_DOUBLE_EQ(real(QStringLiteral("SELECT SUM(Quantidade) FROM TransacaoProduto WHERE TransacaoID = ?"),
                          {qlonglong(r.devolucao)}),
                     100);
    EXPECT_DOUBLE_EQ(real(QStringLiteral("SELECT SUM(ValorTotal) FROM TransacaoProduto WHERE TransacaoID = ?"),
                          {qlonglong(r.devolucao)}),
                     840);
    EXPECT_DOUBLE_EQ(saldoChapas(), 0);
    nfeValida(r.maoObra, 211);
    nfeValida(r.revenda, 212);
    nfeValida(r.devolucao, 213);
    // Billed: the sheet's save keeps the quantity and the links.
    auto lido = lerApontamento(gravados.first());
    ASSERT_TRUE(lido);
    EXPECT_TRUE(lido->faturado);
    lido->quantidade = 40;
    EXPECT_FALSE(gravarApontamento(*lido, 100, 1).ok);
    EXPECT_EQ(ligacoes(gravados.first()), QStringLiteral("%1/%2/%3").arg(r.maoObra).arg(r.revenda).arg(r.devolucao));
}

TEST_F(SaidasTerceiros, NotaUnicaCobraSoMaoDeObraEMaterialProprio)
{
    const ResultadoSaidas r = gerarSaidas(faturamento({kApontamentoA, kApontamentoB}, true), 1);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    const long t = r.maoObra;
    EXPECT_EQ(r.revenda, 0);
    EXPECT_EQ(r.devolucao, 0);
    EXPECT_EQ(saidas(), 1);
    const QList<LinhaGravada> esperadas{{t, suporte, maoObra, 100, 2.5, 250}, {t, tinta, revenda, 5, 30, 150},
                                        {t, tinta, revenda, 5, 30, 150},      {t, chapa, devolucao, 30, 8.4, 252},
                                        {t, chapa, devolucao, 30, 8.4, 252},  {t, chapa, devolucao, 20, 8.4, 168},
                                        {t, chapa, devolucao, 20, 8.4, 168}};
    EXPECT_EQ(linhas(), esperadas);
    EXPECT_DOUBLE_EQ(real(QStringLiteral("SELECT ValorTotalTransacao FROM Transacao WHERE TransacaoID = ?"),
                          {qlonglong(t)}),
                     1390);
    // The customer pays the labour and the paint, not his own sheets.
    EXPECT_NEAR(real(QStringLiteral("SELECT SUM(ValorOriginal) FROM Lancamento WHERE TransacaoID = ?"), {qlonglong(t)}),
                550, 1e-9);
    EXPECT_EQ(ligacoes(kApontamentoA), QStringLiteral("%1/0/0").arg(t));
    EXPECT_DOUBLE_EQ(saldoChapas(), 0);
    nfeValida(t, 301);
}

TEST_F(SaidasTerceiros, EstornoApagaTudoEFaturarDeNovoDaAsMesmasTransacoes)
{
    ASSERT_TRUE(gerarSaidas(faturamento({kApontamentoA, kApontamentoB}), 1).ok);
    const QList<LinhaGravada> antes = linhas();
    const long parcelas = numero(QStringLiteral("SELECT COUNT(*) FROM Lancamento"));
    nfeValida(antes.first().transacao, 401); // an NF-e generated, not yet sent, goes with it

    const comum::Resultado e = estornarApontamentos({kApontamentoA, kApontamentoB}, 1);
    ASSERT_TRUE(e.ok) << e.mensagem.toStdString();
    EXPECT_EQ(saidas(), 0);
    EXPECT_TRUE(linhas().isEmpty());
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Lancamento")), 0);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM NotaFiscal")), 0);
    EXPECT_EQ(ligacoes(kApontamentoA), QStringLiteral("-/-/-"));
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM TerControleProdutoTerceiro WHERE TransacaoProdutoSaidaID IS "
                                    "NOT NULL")),
              0);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM TerControleProdutoProprio WHERE TransacaoProdutoSaidaID IS "
                                    "NOT NULL")),
              0);
    EXPECT_DOUBLE_EQ(saldoChapas(), 100);

    ASSERT_TRUE(gerarSaidas(faturamento({kApontamentoA, kApontamentoB}), 1).ok);
    EXPECT_EQ(linhas(), antes);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Lancamento")), parcelas);
    EXPECT_DOUBLE_EQ(saldoChapas(), 0);
}

TEST_F(SaidasTerceiros, ApontamentoFaturadoNaoSeFaturaNemDevolveDuasVezes)
{
    ASSERT_TRUE(gerarSaidas(faturamento({kApontamentoA}), 1).ok);
    const QList<LinhaGravada> antes = linhas();
    // Billed alone or among others, and even with only a consumption row linked.
    for (const QList<long>& lista : {QList<long>{kApontamentoA}, QList<long>{kApontamentoB, kApontamentoA}}) {
        const ResultadoSaidas r = gerarSaidas(faturamento(lista), 1);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.mensagem, textoApontamentoJaFaturado(kApontamentoA));
        EXPECT_EQ(linhas(), antes);
        EXPECT_EQ(ligacoes(kApontamentoB), QStringLiteral("-/-/-"));
    }
    CenarioNFe::executar(QStringLiteral("UPDATE TerControleProdutoTerceiro SET TransacaoProdutoSaidaID = ? WHERE "
                                        "TerControleProducaoApontamentoID = ?"),
                         {qlonglong(l1), qlonglong(kApontamentoB)});
    EXPECT_EQ(gerarSaidas(faturamento({kApontamentoB}), 1).mensagem, textoApontamentoJaFaturado(kApontamentoB));
    EXPECT_EQ(linhas(), antes);
}

TEST_F(SaidasTerceiros, FaturamentoRecusadoNaoGravaNada)
{
    // A support made without an order line, which consumed nothing: nothing to bill.
    const qlonglong outro = cenario->produto(QStringLiteral("SUP2"), QStringLiteral("Suporte reforçado"));
    apontamento(3, QDate(2024, 3, 14), outro, 10, {}, -1);
    // Rows stored below zero before the sheet refused them: paint and sheets that would come back
    // into stock as a sale and a return of minus.
    apontamento(4, QDate(2024, 3, 14), suporte, 10, {}, -1);
    inserir("TerControleProdutoProprio",
            {{"TerControleProducaoApontamentoID", 4}, {"ProdutoID", tinta}, {"QuantidadeProprio", -2}});
    apontamento(6, QDate(2024, 3, 14), suporte, 10, {{l1, -5}}, -1);
    // Sheets that another company sent, drawn on by this client's order.
    nfe::teste::Cabecalho c;
    c.pessoa = vendedor;
    c.natureza = entrada;
    c.bairro = cenario->bairroSaoPaulo();
    c.tipoTransacao = 5;
    c.senso = 1;
    c.colunas = {{QStringLiteral("NumeroNotaFiscalTerceiro"), QStringLiteral("300")},
                 {QStringLiteral("Data"), QDate(2024, 3, 4)}};
    nfe::teste::Linha l;
    l.produto = chapa;
    l.natureza = entrada;
    l.quantidade = 20;
    l.valorUnitario = 8.4;
    const qlonglong alheia = cenario->linha(cenario->transacao(c), l);
    const auto item = [](const char* referencia, const char* descricao) {
        ItemFaturar i;
        i.referencia = QString::fromUtf8(referencia);
        i.descricao = QString::fromUtf8(descricao);
        return i;
    };
    apontamento(5, QDate(2024, 3, 14), suporte, 10, {{alheia, 6}}, -1);
    struct Caso {
        const char* nome;
        QList<long> apontamentos;
        long cliente;
        const char* falha; // a statement refused halfway
        QString mensagem;
    };
    const Caso casos[] = {
        {"nada a faturar", {3}, cliente, nullptr, ksNadaAFaturar},
        {"nenhum apontamento", {}, cliente, nullptr, ksNadaAFaturar},
        {"lista antiga de outro cliente",
         {kApontamentoA},
         vendedor,
         nullptr,
         textoApontamentoDeOutroCliente(kApontamentoA)},
        {"material próprio negativo", {4}, cliente, nullptr, textoLinhaNegativa(item("TEP", "Tinta epóxi"))},
        {"devolução negativa", {6}, cliente, nullptr, textoLinhaNegativa(item("CH2", "Chapa de aço 2 mm"))},
        {"devolução de entrada de outra empresa",
         {5},
         cliente,
         nullptr,
         textoEntradaDeOutroCliente(5, QStringLiteral("300"))},
        {"ligação da devolução recusada",
         {kApontamentoA},
         cliente,
         "UPDATE TerControleProdutoTerceiro",
         comum::kErroGravacao},
        {"ligação dos apontamentos recusada",
         {kApontamentoA},
         cliente,
         "UPDATE TerControleProducaoApontamento",
         comum::kErroGravacao},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        FaturamentoSaidas f = faturamento(c.apontamentos);
        f.clienteId = c.cliente;
        std::optional<nfe::teste::FalhaNaGravacao> falha;
        if (c.falha) {
            falha.emplace(QLatin1String(c.falha));
            roteiro().esperarMensagemContendo(QString());
        }
        const ResultadoSaidas r = gerarSaidas(f, 1);
        falha.reset();
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.mensagem, c.mensagem);
        EXPECT_EQ(r.maoObra + r.revenda + r.devolucao, 0);
        EXPECT_EQ(saidas(), 0);
        EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Lancamento")), 0);
        EXPECT_EQ(ligacoes(kApontamentoA), QStringLiteral("-/-/-"));
        EXPECT_EQ(ligacoes(3), QStringLiteral("-/-/-"));
        EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM TerControleProdutoTerceiro WHERE "
                                        "TransacaoProdutoSaidaID IS NOT NULL")),
                  0);
    }
}

TEST_F(SaidasTerceiros, EstornoRecusadoDeixaTudoComoEstava)
{
    ASSERT_TRUE(gerarSaidas(faturamento({kApontamentoA, kApontamentoB}), 1).ok);
    const QList<LinhaGravada> antes = linhas();
    const long s = antes.first().transacao;
    const long titulo =
        numero(QStringLiteral("SELECT MIN(LancamentoID) FROM Lancamento WHERE TransacaoID = ?"), {qlonglong(s)});
    struct Caso {
        const char* nome;
        std::function<void()> preparar, desfazer;
        QList<long> apontamentos;
        QString mensagem;
    };
    const Caso casos[] = {
        {"só um dos apontamentos de uma nota", [] {}, [] {}, {kApontamentoA}, textoEstornoParcial(s, {kApontamentoB})},
        {"NF-e autorizada",
         [&] {
             CenarioNFe::inserir(QStringLiteral("NotaFiscal"), QStringLiteral("NotaFiscalID"),
                                 {{QStringLiteral("TransacaoID"), qlonglong(s)},
                                  {QStringLiteral("SituacaoID"), qlonglong(transacoes::kNFeAutorizada)},
                                  {QStringLiteral("UnidadeOperacionalID"), 7}});
         },
         [] { CenarioNFe::executar(QStringLiteral("DELETE FROM NotaFiscal")); },
         {kApontamentoA, kApontamentoB},
         textoEstornoComNFe(s, QStringLiteral("autorizada"))},
        {"parcela baixada",
         [&] {
             CenarioNFe::inserir(QStringLiteral("LancamentoBaixas"), QStringLiteral("LancamentoBaixasID"),
                                 {{QStringLiteral("LancamentoID"), qlonglong(titulo)},
                                  {QStringLiteral("ValorTotalBaixa"), 125.0},
                                  {QStringLiteral("DataBaixa"), QDate(2024, 3, 20)}});
         },
         [] { CenarioNFe::executar(QStringLiteral("DELETE FROM LancamentoBaixas")); },
         {kApontamentoA, kApontamentoB},
         textoEstornoComBaixas(s)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        c.preparar();
        const comum::Resultado r = estornarApontamentos(c.apontamentos, 1);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.mensagem, c.mensagem);
        EXPECT_EQ(linhas(), antes);
        EXPECT_EQ(ligacoes(kApontamentoA), ligacoes(kApontamentoB));
        EXPECT_NE(ligacoes(kApontamentoA), QStringLiteral("-/-/-"));
        c.desfazer();
    }
    // Nothing billed: nothing to do, nothing cleared.
    apontamento(3, QDate(2024, 3, 14), suporte, 0, {}, -1);
    EXPECT_TRUE(estornarApontamentos({3}, 1).ok);
    EXPECT_EQ(linhas(), antes);
}

TEST_F(SaidasTerceiros, UmTercoPorPecaVoltaInteiroENotaConfere)
{
    // 3 parts from 1 sheet: each appointment of 1 part consumed 0,33333 sheet.
    const qlonglong l3 = entradaCliente(QStringLiteral("130"), 1);
    CenarioNFe::executar(QStringLiteral("DELETE FROM TerControleProdutoTerceiro"));
    CenarioNFe::executar(QStringLiteral("DELETE FROM TerControleProdutoProprio"));
    CenarioNFe::executar(QStringLiteral("DELETE FROM TerControleProducaoApontamento"));
    for (qlonglong id : {11, 12, 13}) apontamento(id, QDate(2024, 3, 14), suporte, 1, {{l3, 0.33333}}, -1);
    CenarioNFe::executar(QStringLiteral(
                             "UPDATE TransacaoProduto SET Quantidade = 0 WHERE TransacaoProdutoID IN (?, ?)"),
                         {qlonglong(l1), qlonglong(l2)});
    QList<double> devolvidas;
    for (qlonglong id : {11, 12, 13}) {
        const ResultadoSaidas r = gerarSaidas(faturamento({id}), 1);
        ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
        for (const LinhaGravada& l : linhas())
            if (l.transacao == r.devolucao) devolvidas << l.quantidade;
        nfeValida(r.devolucao, 500 + id);
    }
    EXPECT_EQ(devolvidas, (QList<double>{0.333, 0.334, 0.333}));
    // Quantity times unit value is each line's total, as the NF-e states it.
    for (const LinhaGravada& l : linhas()) EXPECT_DOUBLE_EQ(l.total, gfArredondar(l.quantidade * l.unitario, 2));
    EXPECT_DOUBLE_EQ(saldoChapas(), 0);
}

TEST_F(SaidasTerceiros, FolhaDiariaListaOsApontamentosDaOrdem)
{
    const qlonglong outro = cenario->produto(QStringLiteral("SUP2"), QStringLiteral("Suporte reforçado"));
    apontamento(3, QDate(2024, 3, 12), outro, 10, {}, -1); // not made by the order: not listed
    ASSERT_TRUE(gerarSaidas(faturamento({kApontamentoB}), 1).ok);
    const std::optional<OrdemDiaria> o = lerOrdemDiaria(kOrdemSaidas);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->nome, QStringLiteral("Metalúrgica São Caetano Ltda"));
    EXPECT_EQ(o->cpfCnpj, QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(o->numeroPedido, QStringLiteral("PC-77"));
    EXPECT_EQ(o->situacaoId, 15);
    const QList<ApontamentoDiario> l = apontamentosDiarios(*o);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].id, kApontamentoA);
    EXPECT_EQ(l[0].referencia, QStringLiteral("SUP"));
    EXPECT_EQ(l[0].produto, QStringLiteral("SUPORTE DOBRADO"));
    EXPECT_DOUBLE_EQ(l[0].propria, 5);
    EXPECT_DOUBLE_EQ(l[0].terceiro, 50);
    EXPECT_FALSE(l[0].saidaS);
    EXPECT_GT(l[1].saidaS.value_or(0), 0);
    // An order without a production control counts as missing.
    CenarioNFe::executar(QStringLiteral("UPDATE TerControleProducao SET TerOrdemProducaoID = NULL"));
    EXPECT_FALSE(lerOrdemDiaria(kOrdemSaidas));
    EXPECT_EQ(textoOrdemInexistente(QStringLiteral("42")),
              QStringLiteral("O Ordem de Produção número 000042 não existe no Banco de Dados."));
}

} // namespace
} // namespace industrializacao::teste

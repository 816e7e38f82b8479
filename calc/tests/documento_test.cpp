// Document totals and installments written to the header and the title tables.
#include "banco_teste.h"

#include "calc/impostos_servico.h"
#include "calc/parcelas.h"
#include "calc/totais.h"
#include "common/formatacao.h"
#include "common/globais.h"

#include <vector>

namespace {

using calc::teste::BancoCalc;

class Documento : public BancoCalc {
protected:
    void SetUp() override
    {
        BancoCalc::SetUp();
        sql("INSERT INTO Pessoa VALUES (10, 'Cliente Um')");
        sql("INSERT INTO Natureza (NaturezaID, Codigo, Descricao, SensoID, PlanoContaID) VALUES (1, '5102', 'Venda', 2, 44)");
        sql("INSERT INTO CondicaoPagamento VALUES (1, '- Diversos', 0, 0, 0, 0, 0), (2, '30/60/90', 3, 30, 30, 0, 0), "
            "(3, 'Entrada + 3', 4, 30, 0, 1, 10)");
        sql("INSERT INTO Transacao (TransacaoID, NaturezaID, PessoaID, Data, CondicaoPagamentoID, TipoLancamentoID, "
            "SensoID, UnidadeOperacionalID) VALUES (1, 1, 10, '2024-01-10', 2, 3, 2, 7)");
        sql("INSERT INTO PreviaTransacao (PreviaTransacaoID, DataInclusao, PlanoContaID, CondicaoPagamentoID, "
            "TipoLancamentoID, ClienteID) VALUES (1, '2024-02-01', 45, 2, 3, 10)");
    }

    void linhaProduto(const QString& tabela, long id, double unitario, double quantidade, double ipi = 0,
                      double st = 0, double impostos = 0, double frete = 0, double desconto = 0, double original = 0)
    {
        sql(QStringLiteral("INSERT INTO %1Produto (%1ProdutoID, %1ID, ValorUnitario, Quantidade, ValorTotal, ValorIPI, "
                           "ValorICMS, ValorBaseCalculoICMS, ValorICMSSubst, ValorImpostos, ValorFrete, ValorDesconto, "
                           "ValorItemOriginal) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                .arg(tabela),
            {++linhas_, qlonglong(id), unitario, quantidade, unitario * quantidade, ipi, unitario * quantidade * 0.18,
             unitario * quantidade, st, impostos, frete, desconto, original == 0 ? unitario : original});
    }
    int linhas_ = 0;
    double cabecalho(const QString& coluna, const QString& tabela = "Transacao")
    {
        return numero(QStringLiteral("SELECT %1 FROM %2 WHERE %2ID = 1").arg(coluna, tabela));
    }
};

TEST_F(Documento, TotaisDeProdutosServicosEGeral)
{
    linhaProduto("Transacao", 1, 10, 3, 3, 2.16, 300, 100, 5);
    linhaProduto("Transacao", 1, 970, 1, 0, 0, 0, 0, 0);
    sql("INSERT INTO TransacaoServico (TransacaoServicoID, TransacaoID, ValorTotal, ValorISSRetido, ValorISSPagar, "
        "ValorPIS, ValorCofins, ValorCSSL, ValorIRRF, ValorINSS, ValorImpostos) VALUES "
        "(1, 1, 600, 0, 30, 3.9, 18, 6, 5, 20, 60), (2, 1, 400, 0, 20, 2.6, 12, 4, 5, 9, 40)");
    configurar("AliquotaFrete", 12);

    TotaisProdutos tp;
    EXPECT_EQ(gfAtualizarTotaisProdutos("Transacao", 1, 1, &tp), 0);
    EXPECT_NEAR(cabecalho("ValorTotalProdutos"), 1000, 1e-9);
    EXPECT_NEAR(cabecalho("ValorTotalIPI"), 3, 1e-9);
    EXPECT_NEAR(cabecalho("ValorTotalICMS"), 180 + 12, 1e-9); // freight at 12 %
    EXPECT_NEAR(cabecalho("ValorBaseCalculoICMS"), 1100, 1e-9);
    EXPECT_NEAR(cabecalho("TotalICMSSubst"), 2.16, 1e-9);
    EXPECT_NEAR(cabecalho("ValorFrete"), 100, 1e-9);
    EXPECT_EQ(textoTotalICMS(tp.icms), "192,00");

    TotaisServicos ts;
    EXPECT_EQ(gfAtualizarTotaisServicos("Transacao", 1, 1, &ts), 0);
    EXPECT_NEAR(cabecalho("ValorTotalServicos"), 1000, 1e-9);
    EXPECT_NEAR(cabecalho("ValorTotalISSDevido"), 50, 1e-9);
    EXPECT_NEAR(cabecalho("ValorTotalPisRetido"), 46.5, 1e-9);
    EXPECT_EQ(cabecalho("ValorTotalIRRFRetido"), 0); // 10,00 is not withheld
    EXPECT_NEAR(cabecalho("ValorTotalINSSRetido"), 29, 1e-9); // INSS is dispensed only below 10,00

    TotalDocumento td;
    EXPECT_EQ(gfAtualizarTotalTransacao("Transacao", 1, 1, &td), 0);
    // 1000 - 5 + 2,16 + 3 + 1000 + 100 freight
    EXPECT_NEAR(cabecalho("ValorTotalTransacao"), 2100.16, 1e-9);
    EXPECT_NEAR(cabecalho("ValorTotalImpostos"), 400, 1e-9);
    // 300 on 1000 of products and 100 on 1000 of services: 20 % of the 2000 they were computed on.
    EXPECT_NEAR(cabecalho("PercentualImpostos"), 20, 1e-9);
    EXPECT_EQ(roteiro_->avisos().size(), 0);
}

// The lines as the service routine computes them, the minimums on the document's sums.
TEST_F(Documento, MinimosDasRetencoesNoDocumento)
{
    RetencoesServico r;
    r.aliquotaPIS = 0.65;
    r.aliquotaCofins = 3;
    r.aliquotaCSSL = 1;
    r.aliquotaINSS = 11;
    r.aliquotaIRRF = 1.5;
    r.retencaoPIS = r.retencaoINSS = r.retencaoIRRF = true;
    struct Caso {
        const char* descricao;
        QList<double> valores;
        double pisCofinsCssl, inss, irrf;
    } casos[] = {
        {"100,00: 4,65 de PIS/COFINS/CSLL dispensados, 11,00 de INSS retidos", {100}, 0, 11, 0},
        {"136,36: 15,00 de INSS retidos", {136.36}, 0, 15, 0},
        {"80,00: 8,80 de INSS dispensados", {80}, 0, 0, 0},
        {"duas linhas de 120,00: 11,16 de PIS/COFINS/CSLL no documento", {120, 120}, 11.16, 26.4, 0},
        {"1.000,00: tudo retido", {1000}, 46.5, 110, 15},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        sql("DELETE FROM TransacaoServico");
        for (double v : c.valores) {
            const ImpostosServico i = gfCalcularImpostosServico(v, 1, 5, r, 0, 0, QStringLiteral("UN"));
            sql("INSERT INTO TransacaoServico (TransacaoServicoID, TransacaoID, ValorTotal, ValorISSRetido, ValorISSPagar, "
                "ValorPIS, ValorCofins, ValorCSSL, ValorIRRF, ValorINSS, ValorImpostos) VALUES (?, 1, ?, 0, ?, ?, ?, ?, ?, ?, 0)",
                {++linhas_, i.valor, i.issPagar, gfArredondar(i.pis, 2), gfArredondar(i.cofins, 2), gfArredondar(i.cssl, 2),
                 gfArredondar(i.irrf, 2), gfArredondar(i.inss, 2)});
        }
        ASSERT_EQ(gfAtualizarTotaisServicos("Transacao", 1, 1), 0);
        EXPECT_NEAR(cabecalho("ValorTotalPisRetido"), c.pisCofinsCssl, 1e-9);
        EXPECT_NEAR(cabecalho("ValorTotalINSSRetido"), c.inss, 1e-9);
        EXPECT_NEAR(cabecalho("ValorTotalIRRFRetido"), c.irrf, 1e-9);
    }
}

TEST_F(Documento, DocumentoSemLinhasZeraOsTotais)
{
    sql("UPDATE Transacao SET ValorTotalProdutos = 5, ValorTotalTransacao = 5, ValorTotalServicos = 5");
    EXPECT_EQ(gfAtualizarTotaisProdutos("Transacao", 1, 1), 0);
    EXPECT_EQ(gfAtualizarTotaisServicos("Transacao", 1, 1), 0);
    TotalDocumento td;
    EXPECT_EQ(gfAtualizarTotalTransacao("Transacao", 1, 1, &td), 0);
    EXPECT_EQ(cabecalho("ValorTotalProdutos"), 0);
    EXPECT_EQ(cabecalho("ValorTotalServicos"), 0);
    EXPECT_EQ(cabecalho("ValorTotalTransacao"), 0);
    EXPECT_EQ(textoTotal(td.total), "0,00");
}

TEST_F(Documento, RascunhoNaoSomaIPIEFrete)
{
    linhaProduto("PreviaTransacao", 1, 100, 2, 20, 0, 0, 50);
    EXPECT_EQ(gfAtualizarTotaisProdutos("PreviaTransacao", 1, 1), 0);
    EXPECT_NEAR(cabecalho("ValorTotalPreviaTransacao", "PreviaTransacao"), 200, 1e-9);
    EXPECT_EQ(gfAtualizarTotalTransacao("PreviaTransacao", 1, 1), 0);
    EXPECT_NEAR(cabecalho("ValorTotalPreviaTransacao", "PreviaTransacao"), 200, 1e-9);
}

TEST_F(Documento, DescontoEspecialEICMSComCincoCasas)
{
    linhaProduto("Transacao", 1, 9, 2, 0, 0, 0, 0, 2, 10);
    linhaProduto("Transacao", 1, 5, 1, 0, 0, 0, 0, 1, 5);
    EXPECT_EQ(gfSomarDescontoEspecial(1), 2);
    gbImprimirDescontoEspecial = true;
    gdPercentualICMS = 18;
    sql("UPDATE TransacaoProduto SET ValorICMS = 12.345678 WHERE ValorUnitario = 5");
    EXPECT_EQ(gfAtualizarTotaisProdutos("Transacao", 1, 1), 0);
    EXPECT_NEAR(cabecalho("ValorTotalProdutos"), 25, 1e-9); // list prices
    EXPECT_NEAR(cabecalho("ValorTotalICMS"), 3.24 + 12.34568, 1e-9);
    EXPECT_EQ(textoTotalICMS(12.3456), "12,3456");
}

TEST_F(Documento, TotaisSaoAsSomasDasLinhasComoAsLinhasOsLevam)
{
    // unit, quantity, list price, discount, situation, ICMS base, ICMS, ST base, ST, free-zone
    // relief, line total; the header products, discount, ICMS base, ICMS, ST base, ST and grand total.
    struct Linha {
        double unitario, quantidade, original, desconto;
        const char* situacao;
        double baseICMS, icms, baseST, st, zfm, total;
    };
    struct Caso {
        const char* nome;
        bool descontoEspecial;
        std::vector<Linha> linhas;
        double produtos, desconto, baseICMS, icms, baseST, st, total;
    } casos[] = {
        // 1,5 x 1,115 = 1,6725: each line 1,67, the header 3,34 (not the rounded 3,345).
        {"centavos de cada linha", false,
         {{1.115, 1.5, 1.115, 0, "000", 1.6725, 0.30105, 0, 0, 0, 1.6725}, {1.115, 1.5, 1.115, 0, "000", 1.6725, 0.30105, 0, 0, 0, 1.6725}},
         3.34, 0, 3.34, 0.60, 0, 0, 3.34},
        // The ST withheld before stays out of the ST totals and of what the buyer owes.
        {"ST retida anteriormente", false,
         {{100, 1, 100, 0, "060", 0, 0, 140, 7.2, 0, 100}, {50, 1, 50, 0, "000", 50, 9, 70, 3.6, 0, 50}},
         150, 0, 50, 9, 70, 3.6, 153.6},
        // An exempt or untaxed line stores a base: it counts in no ICMS total.
        {"isenta e não tributada", false,
         {{100, 1, 100, 0, "040", 100, 18, 0, 0, 0, 100}, {100, 1, 100, 0, "141", 100, 18, 0, 0, 0, 100}, {100, 1, 100, 0, "050", 100, 18, 0, 0, 0, 100}},
         300, 0, 0, 0, 0, 0, 300},
        // Free zone: the relief counts once.
        {"zona franca", false, {{100, 1, 100, 0, "040", 0, 0, 0, 0, 18, 82}}, 100, 0, 0, 0, 0, 0, 82},
        // Special discount: the goods at the list price less the discount, once.
        {"desconto especial", true, {{9, 10, 10, 10, "000", 90, 16.2, 0, 0, 0, 90}}, 100, 10, 90, 16.2, 0, 0, 90},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sql("DELETE FROM TransacaoProduto");
        gbImprimirDescontoEspecial = c.descontoEspecial;
        gdPercentualICMS = -1;
        for (const Linha& l : c.linhas)
            sql("INSERT INTO TransacaoProduto (TransacaoProdutoID, TransacaoID, ValorUnitario, Quantidade, "
                "ValorItemOriginal, ValorDesconto, ICMSSituacaoTributaria, ValorBaseCalculoICMS, ValorICMS, "
                "ValorBaseCalculoICMSSubst, ValorICMSSubst, ValorICMSZFM, ValorICMSDes, ValorTotal) "
                "VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {++linhas_, l.unitario, l.quantidade, l.original, l.desconto, l.situacao, l.baseICMS, l.icms, l.baseST,
                 l.st, l.zfm, l.zfm, l.total});
        ASSERT_EQ(gfAtualizarTotaisProdutos("Transacao", 1, 1), 0);
        ASSERT_EQ(gfAtualizarTotalTransacao("Transacao", 1, 1), 0);
        EXPECT_NEAR(cabecalho("ValorTotalProdutos"), c.produtos, 1e-9);
        EXPECT_NEAR(cabecalho("ValorTotalDesconto"), c.desconto, 1e-9);
        EXPECT_NEAR(cabecalho("ValorBaseCalculoICMS"), c.baseICMS, 1e-9);
        EXPECT_NEAR(cabecalho("ValorTotalICMS"), c.icms, 1e-9);
        EXPECT_NEAR(cabecalho("TotalBaseCalculoICMSSubst"), c.baseST, 1e-9);
        EXPECT_NEAR(cabecalho("TotalICMSSubst"), c.st, 1e-9);
        EXPECT_NEAR(cabecalho("ValorTotalTransacao"), c.total, 1e-9);
    }
    gbImprimirDescontoEspecial = false;
}

TEST_F(Documento, TabelaForaDaListaEPermissaoRecusada)
{
    EXPECT_THROW(gfAtualizarTotaisProdutos("Pessoa; DROP TABLE Transacao", 1, 1), std::invalid_argument);
    EXPECT_THROW(gfAtualizarTotalTransacao("Lancamento", 1, 1), std::invalid_argument);
    roteiro_->esperarMensagem("Gravação de Registros não permitida para este Grupo de Usuários");
    EXPECT_EQ(gfAtualizarTotaisServicos("Transacao", 1, 0), 100);
}

TEST_F(Documento, ParcelasDaTransacao)
{
    EXPECT_EQ(gfGerarParcelasTransacao(3, QDate(2024, 1, 10), 1, 100, 2, 1, true, true), 0);
    db::Recordset rs = goConexao->consultar(
        "SELECT NumeroParcela, ValorOriginal, ValorOriginalSaldo, DataVencimento, SituacaoID, SensoLancamentoID, "
        "PlanoContaID, PessoaID, Descricao, UnidadeOperacionalID, DataInclusao FROM Lancamento ORDER BY NumeroParcela");
    const double valores[] = {33.33, 33.33, 33.34};
    const char* vencimentos[] = {"2024-02-09", "2024-03-10", "2024-04-09"};
    int i = 0;
    for (; !rs.eof(); rs.moveNext(), ++i) {
        EXPECT_EQ(rs["NumeroParcela"].toInt(), i + 1);
        EXPECT_NEAR(rs["ValorOriginal"].toDouble(), valores[i], 1e-9);
        EXPECT_NEAR(rs["ValorOriginalSaldo"].toDouble(), valores[i], 1e-9);
        EXPECT_EQ(rs["DataVencimento"].toDate(), QDate::fromString(vencimentos[i], Qt::ISODate));
        EXPECT_EQ(rs["SituacaoID"].toInt(), 5);
        EXPECT_EQ(rs["SensoLancamentoID"].toInt(), 1);
        EXPECT_EQ(rs["PlanoContaID"].toInt(), 44);
        EXPECT_EQ(rs["Descricao"].toString(), "Cliente Um - Transacao: 1");
        EXPECT_EQ(rs["UnidadeOperacionalID"].toInt(), 7);
        EXPECT_EQ(rs["DataInclusao"].toDate(), QDate(2024, 3, 15));
    }
    EXPECT_EQ(i, 3);

    // Regeneration replaces the open titles; another condition given by the caller is used.
    EXPECT_EQ(gfGerarParcelasTransacao(3, QDate(2024, 1, 10), 1, 1000, 2, 1, true, true, 0, 3), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Lancamento"), 4);
    EXPECT_NEAR(numero("SELECT SUM(ValorOriginal) FROM Lancamento"), 1000, 1e-9);
    EXPECT_NEAR(numero("SELECT ValorOriginal FROM Lancamento WHERE NumeroParcela = 1"), 100, 1e-9);
}

TEST_F(Documento, NadaParaCompraOuCondicaoDiversos)
{
    sql("INSERT INTO Lancamento (LancamentoID, UnidadeOperacionalID, TransacaoID, SituacaoID, ValorOriginal, "
        "ValorOriginalSaldo) VALUES (50, 7, 1, 5, 10, 10)");
    EXPECT_EQ(gfGerarParcelasTransacao(3, QDate(2024, 1, 10), 1, 100, 1, 1, true, true), 0);
    sql("UPDATE Transacao SET CondicaoPagamentoID = NULL");
    EXPECT_EQ(gfPegarCondicaoPagamentoTransacao(1), 1);
    EXPECT_EQ(gfGerarParcelasTransacao(3, QDate(2024, 1, 10), 1, 100, 2, 1, true, true, 0, 2), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Lancamento"), 1); // untouched
}

TEST_F(Documento, RecusaRegerarSobreTituloBaixado)
{
    ASSERT_EQ(gfGerarParcelasTransacao(3, QDate(2024, 1, 10), 1, 100, 2, 1, true, true), 0);
    struct {
        const char* nome;
        const char* baixa;
    } casos[] = {
        {"baixado", "UPDATE Lancamento SET SituacaoID = 6 WHERE NumeroParcela = 1"},
        {"baixa parcial", "INSERT INTO LancamentoBaixas VALUES (1, (SELECT MIN(LancamentoID) FROM Lancamento), '2024-02-09', 10)"},
        {"saldo reduzido", "UPDATE Lancamento SET ValorOriginalSaldo = 3.33 WHERE NumeroParcela = 2"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        sql("UPDATE Lancamento SET SituacaoID = 5, ValorOriginalSaldo = ValorOriginal");
        sql("DELETE FROM LancamentoBaixas");
        sql(c.baixa);
        roteiro_->esperarMensagemContendo("parcelas baixadas").comTitulo("teste");
        EXPECT_EQ(gfGerarParcelasTransacao(3, QDate(2024, 1, 10), 1, 500, 2, 1, true, true), kParcelasErro);
        EXPECT_EQ(contar("SELECT COUNT(*) FROM Lancamento"), 3);
        EXPECT_NEAR(numero("SELECT SUM(ValorOriginal) FROM Lancamento"), 100, 1e-9);
    }
}

TEST_F(Documento, FalhaNoMeioNaoDeixaParcelasPelaMetade)
{
    ASSERT_EQ(gfGerarParcelasTransacao(3, QDate(2024, 1, 10), 1, 100, 2, 1, true, true), 0);
    // The third new title clashes with a row no fresh key can avoid: the old titles stay
    // and no new one is left.
    sql("CREATE UNIQUE INDEX IDX_TesteParcela ON Lancamento (NumeroParcela, ValorOriginal)");
    sql("INSERT INTO Lancamento (LancamentoID, UnidadeOperacionalID, TransacaoID, NumeroParcela, ValorOriginal, "
        "SituacaoID) VALUES (90, 7, 99, 3, 300, 5)");
    roteiro_->esperarMensagemContendo("Informe o seguinte erro");
    EXPECT_EQ(gfGerarParcelasTransacao(3, QDate(2024, 1, 10), 1, 900, 2, 1, true, true), 100);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = 1"), 3);
    EXPECT_NEAR(numero("SELECT SUM(ValorOriginal) FROM Lancamento WHERE TransacaoID = 1"), 100, 1e-9);
    EXPECT_FALSE(goConexao->emTransacao());
}

TEST_F(Documento, ParcelasDoRascunho)
{
    sql("INSERT INTO PreviaTransacaoParcela VALUES (9, 1, 1, '2024-01-01', 7, 0)");
    EXPECT_EQ(gfGerarParcelasTransacao(3, QDate(2024, 2, 1), 1, 0, 2, 1, false, false), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PreviaTransacaoParcela"), 0); // cleared even with total 0
    EXPECT_EQ(gfGerarParcelasTransacao(3, QDate(2024, 2, 1), 1, 100, 2, 1, false, false), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PreviaTransacaoParcela"), 3);
    EXPECT_NEAR(numero("SELECT SUM(ValorParcela) FROM PreviaTransacaoParcela"), 100, 1e-9);
    EXPECT_EQ(numero("SELECT MIN(CentroCustoID) FROM PreviaTransacaoParcela"), 3);
    db::Recordset rs = goConexao->consultar("SELECT MIN(DataVencimento) FROM PreviaTransacaoParcela");
    EXPECT_EQ(rs.campo(0).toDate(), QDate(2024, 3, 2));
}

TEST_F(Documento, ChaveSegueAsExistentesEDescricaoAparada)
{
    sql("INSERT INTO Lancamento (LancamentoID, UnidadeOperacionalID, TransacaoID) VALUES (41, 7, 99)");
    EXPECT_EQ(gfInserirParcelaTransacao(QDate(2024, 1, 1), 1, 1, QDate(2024, 2, 1), 10.005, 3, 10, 44, " x ", 1, 2, true, 3),
              0);
    db::Recordset rs = goConexao->consultar("SELECT LancamentoID, Descricao, ValorOriginal FROM Lancamento WHERE TransacaoID = 1");
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["LancamentoID"].toInt(), 42);
    EXPECT_EQ(rs["Descricao"].toString(), "x");
    EXPECT_NEAR(rs["ValorOriginal"].toDouble(), 10.01, 1e-9);
}

} // namespace

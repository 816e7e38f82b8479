// Renegotiation: the delay charges, the split by payment condition, generation and
// deletion each in one transaction, the refusals, and the two lists of the dialogs.
#include "apoio_teste.h"

#include "common/globais.h"
#include "receivables/baixa_titulo.h"
#include "receivables/renegociacao.h"
#include "receivables/titulos.h"

namespace {

using namespace contas;
using contas::teste::BaseContas;

class Renegociacao : public BaseContas {
protected:
    void SetUp() override
    {
        BaseContas::SetUp();
        const char* condicoes[] = {
            "(40, 1, 'Boleto 30/60/90', 3, 30, 30, 0, 0, 0.33, 2, 7)",
            "(41, 1, 'Entrada + 3', 4, 30, 0, 1, 30, 0, 0, 7)",
            "(42, 1, 'Sem parcelas', 0, 30, 30, 0, 0, 0, 0, 7)",
            "(43, 1, 'Entrada única', 1, 0, 0, 1, 30, 0, 0, 7)",
            "(-50, 1, '- Diversos', 0, 0, 5, 0, 0, 0, 0, 7)",
        };
        for (const char* c : condicoes)
            sql(QStringLiteral(
                    "INSERT INTO CondicaoPagamento (CondicaoPagamentoID, TipoLancamentoID, Descricao, "
                    "QuantidadeParcelas, Periodo, DiasPrimeiraParcela, Entrada, PercentualEntrada, TaxaJuros, "
                    "PercentualMulta, UnidadeOperacionalID) VALUES ")
                + QString::fromLatin1(c));
    }
    long situacao(long id)
    {
        return long(
            numero(QStringLiteral("SELECT SituacaoID FROM Lancamento WHERE LancamentoID = ?"), {qlonglong(id)}));
    }
    // Client 100: title 1 ten days late, title 2 due later; title 3 is another client's.
    DadosRenegociacao preparar(double desconto = 10)
    {
        titulo(1, kReceber, 1000, dia(28, 2), kAtrasado);
        titulo(2, kReceber, 500, dia(20, 3));
        titulo(3, kReceber, 700, dia(1, 3), kAtrasado, 7, 101);
        const QList<TituloRenegociado> t =
            listarTitulosRenegociacao(100, {1, 3, 5}, 0, dia(10, 3), TaxasPadrao{2, 0.33});
        DadosRenegociacao d;
        d.centroCustoId = 1;
        d.tipoLancamentoId = 1;
        d.condicaoPagamentoId = 40;
        d.pessoaId = 100;
        d.nomePessoa = QStringLiteral("Comércio São Paulo Ltda");
        d.planoAcrescimoId = 4;
        d.planoDescontoId = desconto > 0 ? 5 : 0;
        d.data = dia(10, 3);
        d.dataBase = dia(10, 3);
        d.totais = totalizarRenegociacao(t, desconto);
        d.descricao = QStringLiteral("Acordo feito em Goiânia");
        for (const TituloRenegociado& r : t) d.titulos << r.lancamentoId;
        return d;
    }
    int linhas(const QString& tabela) { return contar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela); }
    void fecharMes(const QDate& mes)
    {
        sql(QStringLiteral("UPDATE ConfiguracaoUnidadeOperacional SET UltimoMesFechado = ? WHERE "
                           "UnidadeOperacionalID = 7"),
            {mes});
    }
};

TEST_F(Renegociacao, MultaEJurosPorDiasDeAtraso)
{
    const struct {
        QDate vencimento;
        int dias;
        double multa, juros, total;
    } casos[] = {
        {dia(28, 2), 10, 20, 33, 1053},  // 2 % and 0,33 % a day on 1.000,00
        {dia(9, 3), 1, 20, 3.3, 1023.3}, // one day: the whole fine and one day of interest
        {dia(10, 3), 0, 0, 0, 1000},     // due on the base date
        {dia(20, 3), 0, 0, 0, 1000},
    };
    for (const auto& c : casos) {
        TituloRenegociado t;
        t.saldo = 1000;
        t.percentualMulta = 2;
        t.percentualJuros = 0.33;
        t.vencimento = c.vencimento;
        const TituloRenegociado r = calcularAtraso(t, dia(10, 3));
        EXPECT_EQ(r.dias, c.dias);
        EXPECT_DOUBLE_EQ(r.valorMulta, c.multa);
        EXPECT_DOUBLE_EQ(r.valorJuros, c.juros);
        EXPECT_DOUBLE_EQ(r.valorTotal, c.total);
    }
    // Rates from the title's condition; without one and without the standard rates, none.
    titulo(1, kReceber, 1000, dia(28, 2), kAtrasado);
    titulo(2, kReceber, 300, dia(28, 2), kAtrasado);
    sql(QStringLiteral("UPDATE Lancamento SET CondicaoPagamentoID = 40 WHERE LancamentoID = 1"));
    const QList<TituloRenegociado> t = listarTitulosRenegociacao(100, {1, 3, 5}, 0, dia(10, 3), std::nullopt);
    ASSERT_EQ(t.size(), 2);
    const TituloRenegociado& com = t[0].lancamentoId == 1 ? t[0] : t[1];
    const TituloRenegociado& sem = t[0].lancamentoId == 1 ? t[1] : t[0];
    EXPECT_DOUBLE_EQ(com.percentualJuros, 0.33);
    EXPECT_DOUBLE_EQ(com.valorTotal, 1053);
    EXPECT_DOUBLE_EQ(sem.percentualMulta, 0);
    EXPECT_DOUBLE_EQ(sem.valorTotal, 300);
}

TEST_F(Renegociacao, ParcelasPelaCondicao)
{
    const struct {
        double total;
        long condicao;
        QList<double> valores;
        QList<QDate> vencimentos;
    } casos[] = {
        {100, 40, {33.33, 33.33, 33.34}, {dia(9, 4), dia(9, 5), dia(8, 6)}},
        {1000, 40, {333.33, 333.33, 333.34}, {}},
        {1000, 41, {300, 233.33, 233.33, 233.34}, {dia(10, 3), dia(9, 4), dia(9, 5), dia(8, 6)}},
        {1000, 43, {1000}, {dia(10, 3)}}, // a down payment in a single installment takes the whole total
        {250, -50, {250}, {dia(15, 3)}},
    };
    for (const auto& c : casos) {
        const auto p = parcelasRenegociacao(c.total, c.condicao, dia(10, 3));
        ASSERT_TRUE(p) << c.condicao;
        QList<double> valores;
        QList<QDate> datas;
        for (const ParcelaCalculada& x : *p) {
            valores << x.valor;
            datas << x.vencimento;
        }
        EXPECT_EQ(valores, c.valores) << c.condicao;
        if (!c.vencimentos.isEmpty()) {
            EXPECT_EQ(datas, c.vencimentos) << c.condicao;
        }
    }
    EXPECT_FALSE(parcelasRenegociacao(1000, 42, dia(10, 3)));  // no installments
    EXPECT_FALSE(parcelasRenegociacao(1000, 999, dia(10, 3))); // no row
    EXPECT_EQ(parcelasRenegociacao(250, -50, dia(10, 3), dia(25, 3))->first().vencimento, dia(25, 3));
}

TEST_F(Renegociacao, GerarSubstituiOsTitulosEmUmaTransacao)
{
    const DadosRenegociacao d = preparar();
    EXPECT_DOUBLE_EQ(d.totais.titulos, 1500);
    EXPECT_DOUBLE_EQ(d.totais.multaJuros, 53);
    EXPECT_DOUBLE_EQ(d.totais.total, 1543);
    long n = 0;
    const comum::Resultado r = gerarRenegociacao(d, 1, &n);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(n, 1);
    EXPECT_DOUBLE_EQ(numero(
                         QStringLiteral("SELECT ValorTotalNegociado FROM TituloUnificado WHERE TituloUnificadoId = 1")),
                     1543);
    EXPECT_EQ(situacao(1), kUnificado);
    EXPECT_EQ(situacao(2), kUnificado);
    EXPECT_EQ(situacao(3), kAtrasado);
    const QList<ParcelaGerada> p = listarParcelasGeradas(100, 1);
    ASSERT_EQ(p.size(), 3);
    EXPECT_EQ(p[2].numeroDocumento, QStringLiteral("REN00001-3"));
    EXPECT_DOUBLE_EQ(p[0].valor + p[1].valor + p[2].valor, 1543);
    EXPECT_DOUBLE_EQ(p[2].valor, 514.34);
    EXPECT_EQ(texto(QStringLiteral("SELECT Descricao FROM Lancamento WHERE NumeroDocumento = 'REN00001-2'")),
              QStringLiteral("Valor Referente a parcela n.º 00002 - Negociação n.º 00001"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Lancamento WHERE NumeroDocumento LIKE 'REN00001-%' AND "
                                    "SituacaoID = 5 AND PlanoContaID IS NULL AND TituloUnificadoId = 1")),
              3);
    // The two settled entries: the fine and interest received, the discount granted.
    EXPECT_EQ(contar(QStringLiteral(
                  "SELECT COUNT(*) FROM Lancamento WHERE NumeroDocumento = 'REN00001' AND SituacaoID = 6 "
                  "AND ((TipoContaAcerto = 1 AND SensoLancamentoID = 1 AND ValorOriginal = 53 AND "
                  "PlanoContaID = 4) OR (TipoContaAcerto = 2 AND SensoLancamentoID = 2 AND "
                  "ValorOriginal = 10 AND PlanoContaID = 5))")),
              2);
    EXPECT_EQ(texto(QStringLiteral("SELECT Descricao FROM Lancamento WHERE TipoContaAcerto = 1")),
              QStringLiteral("Valor Ref. a Multa/Juros - Renegociação de Título n.º 000001 - Comércio São Paulo Ltda"));
    const QList<LinhaRenegociacao> lista = listarRenegociacoes(100);
    ASSERT_EQ(lista.size(), 1);
    EXPECT_DOUBLE_EQ(lista[0].valorTotalTitulos, 1500);
    EXPECT_TRUE(listarRenegociacoes(101).isEmpty());
    EXPECT_EQ(listarTitulosRenegociacao(100, {12}, 1, dia(10, 3), std::nullopt).size(), 2);
}

TEST_F(Renegociacao, GerarRecusadoNaoDeixaNada)
{
    DadosRenegociacao d = preparar();
    const int titulos = linhas(QStringLiteral("Lancamento"));
    auto nadaMudou = [&] {
        EXPECT_EQ(linhas(QStringLiteral("TituloUnificado")), 0);
        EXPECT_EQ(linhas(QStringLiteral("Lancamento")), titulos);
        EXPECT_EQ(situacao(1), kAtrasado);
        EXPECT_EQ(situacao(2), kPrevisto);
    };
    for (long condicao : {42L, 999L}) {
        d.condicaoPagamentoId = condicao;
        const comum::Resultado r = gerarRenegociacao(d, 1, nullptr);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.campo, QStringLiteral("cmbCondicoes"));
        nadaMudou();
    }
    d.condicaoPagamentoId = 40;
    // The discount entry, the last insert, fails: the header and installments go too.
    sqlDireto(QStringLiteral("CREATE TRIGGER falha_desconto BEFORE INSERT ON Lancamento WHEN NEW.TipoContaAcerto = 2 "
                             "BEGIN SELECT RAISE(ABORT, 'falha de teste'); END"));
    roteiro().esperarMensagemContendo(QStringLiteral("falha de teste"));
    EXPECT_FALSE(gerarRenegociacao(d, 1, nullptr).ok);
    nadaMudou();
}

// The renegotiation's date in a month the unit has closed: refused with the field's message,
// nothing written; the renegotiation of the open month is not undone once its month closes.
TEST_F(Renegociacao, MesFechadoRecusaGerarEExcluir)
{
    DadosRenegociacao d = preparar();
    fecharMes(dia(1, 2));
    const int titulos = linhas(QStringLiteral("Lancamento"));
    d.data = dia(27, 2);
    const comum::Resultado r = gerarRenegociacao(d, 1, nullptr);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, QStringLiteral("O campo \"Data\" deve ser maior do que a data do fechamento."));
    EXPECT_EQ(linhas(QStringLiteral("TituloUnificado")), 0);
    EXPECT_EQ(linhas(QStringLiteral("Lancamento")), titulos);

    d.data = dia(10, 3);
    long n = 0;
    ASSERT_TRUE(gerarRenegociacao(d, 1, &n).ok);
    fecharMes(dia(1, 3));
    EXPECT_FALSE(excluirRenegociacao(n, 1).ok);
    EXPECT_EQ(linhas(QStringLiteral("TituloUnificado")), 1);
}

TEST_F(Renegociacao, ExcluirDevolveOsTitulosOuRecusaComParcelaPaga)
{
    long n = 0;
    ASSERT_TRUE(gerarRenegociacao(preparar(), 1, &n).ok);
    const QList<ParcelaGerada> p = listarParcelasGeradas(100, n);
    // Part of an installment paid: the deletion would lose the money received.
    DadosBaixa b;
    b.lancamentoId = p[0].lancamentoId;
    b.contaCaixaId = 1;
    b.tipoLancamentoId = 1;
    b.dataBaixa = dia(10, 3);
    b.valor = 100;
    ASSERT_EQ(gravarBaixa(b, QStringLiteral("Contas a Receber - Baixas"), 1), ResultadoBaixa::Gravada);
    EXPECT_TRUE(renegociacaoTemParcelaBaixada(n));
    const comum::Resultado negado = excluirRenegociacao(n, 1);
    EXPECT_FALSE(negado.ok);
    EXPECT_EQ(negado.mensagem, ksExclusaoRenegociacaoNegada);
    EXPECT_EQ(negado.caixa, comum::Caixa::Erro);
    EXPECT_EQ(linhas(QStringLiteral("TituloUnificado")), 1);
    ASSERT_TRUE(excluirBaixa(b.lancamentoBaixasId, QStringLiteral("Contas a Receber - Baixas"), 1).ok);
    sql(QStringLiteral("UPDATE Lancamento SET SituacaoID = 10 WHERE LancamentoID = ?"), {qlonglong(p[1].lancamentoId)});
    EXPECT_TRUE(renegociacaoTemParcelaBaixada(n));
    sql(QStringLiteral("UPDATE Lancamento SET SituacaoID = 5 WHERE LancamentoID = ?"), {qlonglong(p[1].lancamentoId)});
    // The settled fine and discount entries do not block it.
    EXPECT_FALSE(renegociacaoTemParcelaBaixada(n));

    // Title 1 was due 28/02, title 2 is due 20/03; the working date moves to 20/03.
    gdtDataTrabalho = dia(20, 3);
    sql(QStringLiteral("UPDATE Lancamento SET DataVencimento = '2015-03-19' WHERE LancamentoID = 1"));
    ASSERT_TRUE(excluirRenegociacao(n, 1).ok);
    EXPECT_EQ(situacao(1), kAtrasado); // due yesterday
    EXPECT_EQ(situacao(2), kPrevisto); // due today
    EXPECT_EQ(linhas(QStringLiteral("TituloUnificado")), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Lancamento WHERE TituloUnificadoId IS NOT NULL")), 0);
    EXPECT_EQ(linhas(QStringLiteral("Lancamento")), 3);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM LancamentoBaixas b LEFT JOIN Lancamento l ON "
                                    "l.LancamentoID = b.LancamentoID WHERE l.LancamentoID IS NULL")),
              0);
}

TEST_F(Renegociacao, OutraUnidadeNaoVe)
{
    long n = 0;
    ASSERT_TRUE(gerarRenegociacao(preparar(0), 1, &n).ok);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Lancamento WHERE TipoContaAcerto = 2")), 0);
    definirUnidade(-2);
    EXPECT_FALSE(carregarRenegociacao(n));
    EXPECT_TRUE(listarRenegociacoes(0).isEmpty());
    EXPECT_FALSE(excluirRenegociacao(n, 1).ok);
    definirUnidade(7);
    EXPECT_EQ(carregarRenegociacao(n)->descricaoCondicao, QStringLiteral("Boleto 30/60/90"));
}

} // namespace

// Finding stored transactions again: the history lookup's filters and invoice numbers, the
// access-key search and the party's latest purchases.
#include "transactions/cabecalho_venda.h"
#include "transactions/carga_venda.h"
#include "transactions/historico_venda.h"
#include "transactions/linha_produto_venda.h"
#include "transactions/tests/venda_teste.h"

namespace transacoes::teste {
namespace {

// An NF-e access key of São Paulo (35), March 2024, the head office's CNPJ, model 55, series 1,
// number 123, with its check digit.
const QString kChaveHistorico = QStringLiteral("35240311222333000181550010000001231000001235");

class HistoricoVendaTeste : public TesteVenda {
protected:
    long gravar(int tipo, const QDate& data, long pessoa = 0, int linhas = 0)
    {
        Venda v = venda(tipo, pessoa);
        v.cabecalho().data = data;
        EXPECT_TRUE(msInserir(v).ok);
        for (int i = 0; i < linhas; ++i) {
            linha(v, i % 2 ? kPorca : kParafuso, i + 1);
            EXPECT_TRUE(msInserirProduto(v).ok);
        }
        return v.cabecalho().transacaoId;
    }
    static QList<long> ids(const QList<LinhaHistorico>& l)
    {
        QList<long> r;
        for (const LinhaHistorico& h : l) r << h.transacaoId;
        return r;
    }
    static FiltroHistorico filtro(long senso, long tipo, QDate inicio = {}, QDate fim = {})
    {
        return {.senso = senso, .tipoTransacao = tipo, .inicio = inicio, .fim = fim};
    }
};

TEST_F(HistoricoVendaTeste, PeriodoComAmbosOsDiasDaUnidadeEDoTipo)
{
    const long marco1 = gravar(1, QDate(2024, 3, 1));
    const long marco31 = gravar(1, QDate(2024, 3, 31));
    const long fevereiro = gravar(1, QDate(2024, 2, 15));
    const long abril = gravar(1, QDate(2024, 4, 1));
    const long outroTipo = gravar(4, QDate(2024, 3, 10));
    const long outraUnidade = gravar(1, QDate(2024, 3, 11));
    const long semVendedor = gravar(1, QDate(2024, 3, 12));
    sql("UPDATE Transacao SET UnidadeOperacionalID = -2 WHERE TransacaoID = ?", {qlonglong(outraUnidade)});
    sql("UPDATE Transacao SET VendedorID = Null WHERE TransacaoID = ?", {qlonglong(semVendedor)});

    struct Caso {
        QDate inicio, fim;
        QList<long> esperadas;
    } casos[] = {
        {QDate(2024, 3, 1), QDate(2024, 3, 31), {marco31, marco1}},
        {QDate(2024, 3, 1), QDate(), {abril, marco31, marco1}},
        {QDate(), QDate(), {abril, marco31, marco1, fevereiro}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.inicio.toString().toStdString());
        EXPECT_EQ(ids(msMontarGridVenda(filtro(kSaida, 1, c.inicio, c.fim))), c.esperadas);
    }
    EXPECT_EQ(ids(msMontarGridVenda(filtro(kSaida, 4))), QList<long>{outroTipo});
    const LinhaHistorico l = msMontarGridVenda(filtro(kSaida, 1, QDate(2024, 4, 1))).first();
    EXPECT_EQ(l.cliente, "Cliente de São Paulo");
    EXPECT_EQ(l.vendedor, "Vendedor Antônio");
    EXPECT_EQ(l.condicao, "30/60 dias");
}

TEST_F(HistoricoVendaTeste, PessoaPelaClasse)
{
    const long doCliente = gravar(1, QDate(2024, 3, 1));
    const long deMinas = gravar(1, QDate(2024, 3, 2), kClienteMG);
    sql("UPDATE Transacao SET VendedorID = ? WHERE TransacaoID = ?", {qlonglong(kClienteMG), qlonglong(doCliente)});
    struct Caso {
        long classe, pessoa;
        QList<long> esperadas;
    } casos[] = {
        {kClasseCliente, kClienteMG, {deMinas}},
        {kClasseVendedor, kClienteMG, {doCliente}}, // as the seller, not as the client
        {9, kClienteMG, {deMinas, doCliente}},      // another class filters no party
        {0, kClienteMG, {deMinas, doCliente}},      // no class chosen
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.classe);
        FiltroHistorico f = filtro(kSaida, 1);
        f.classe = c.classe;
        f.pessoaId = c.pessoa;
        EXPECT_EQ(ids(msMontarGridVenda(f)), c.esperadas);
    }
}

TEST_F(HistoricoVendaTeste, NumeroDaNotaConformeOSenso)
{
    sql("UPDATE ConfiguracaoUnidadeOperacional SET FormatacaoNumeroNota = '000000' WHERE UnidadeOperacionalID = 7");
    const long comNota = gravar(1, QDate(2024, 3, 1));
    const long manual = gravar(1, QDate(2024, 3, 2));
    const long entrada = gravar(5, QDate(2024, 3, 3));
    sql("INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, NumeroNota, ChaveNFe, SituacaoID, UnidadeOperacionalID) "
        "VALUES (1, ?, '000045', ?, 19, 7), (2, ?, '000099', 'x', 19, 7)",
        {qlonglong(comNota), kChaveHistorico, qlonglong(entrada)});
    sql("UPDATE Transacao SET NumeroNotaManual = '123' WHERE TransacaoID = ?", {qlonglong(manual)});
    sql("UPDATE Transacao SET NumeroNotaFiscalTerceiro = '7788' WHERE TransacaoID = ?", {qlonglong(entrada)});
    const QList<LinhaHistorico> saidas = msMontarGridVenda(filtro(kSaida, 1));
    ASSERT_EQ(saidas.size(), 2);
    EXPECT_EQ(saidas[0].numeroNota, "000123");
    EXPECT_EQ(saidas[1].numeroNota, "000045");
    const QList<LinhaHistorico> entradas = msMontarGridVenda(filtro(kEntrada, 5));
    ASSERT_EQ(entradas.size(), 1);
    EXPECT_EQ(entradas[0].numeroNota, "7788"); // the supplier's, never the invoice row's
    EXPECT_EQ(chaveOrdemData(QDate(2024, 3, 9)), "20240309");
    EXPECT_EQ(chaveOrdemValor(1234.56), "1235");
    EXPECT_EQ(chaveOrdemValor(9.4), "009");
}

TEST_F(HistoricoVendaTeste, ChaveDeAcessoNaUnidadeENoModo)
{
    const long saida = gravar(1, QDate(2024, 3, 1));
    const long entrada = gravar(5, QDate(2024, 3, 2));
    // The supplier's NF-e, issued in Goiás (52).
    const QString chaveFornecedor = QStringLiteral("52240322333444000190550010000077881000077882");
    sql("INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, NumeroNota, ChaveNFe, SituacaoID, UnidadeOperacionalID) "
        "VALUES (1, ?, '000045', ?, 19, 7)",
        {qlonglong(saida), kChaveHistorico});
    sql("UPDATE Transacao SET ChaveNFeEntrada = ? WHERE TransacaoID = ?", {chaveFornecedor, qlonglong(entrada)});
    EXPECT_EQ(transacaoPelaChave(modo(1), kChaveHistorico), saida);
    EXPECT_EQ(transacaoPelaChave(modo(5), chaveFornecedor), entrada);
    EXPECT_EQ(transacaoPelaChave(modo(5), kChaveHistorico), 0);          // another direction
    EXPECT_EQ(transacaoPelaChave(modo(4), kChaveHistorico), 0);          // another kind
    EXPECT_EQ(transacaoPelaChave(modo(1), chaveFornecedor), 0); // an entry's key on the sales screen
    janela.unidade = -2;
    EXPECT_EQ(transacaoPelaChave(modo(1), kChaveHistorico), 0);
}

TEST_F(HistoricoVendaTeste, UltimasComprasDaPessoa)
{
    const long antiga = gravar(1, QDate(2024, 1, 5), 0, 3);
    const long com4 = gravar(1, QDate(2024, 2, 1), 0, 4);
    const long vazia = gravar(1, QDate(2024, 2, 2), 0, 0);
    const long com2 = gravar(1, QDate(2024, 2, 3), 0, 2);
    gravar(1, QDate(2024, 2, 4), kClienteMG, 1);
    const long atual = gravar(1, QDate(2024, 3, 1), 0, 1);
    const QList<ItemHistoricoPessoa> itens = lerHistoricoPessoa(kCliente, atual, 3);
    ASSERT_EQ(itens.size(), 6);
    EXPECT_EQ(itens.first().transacaoId, com2);
    EXPECT_EQ(itens.last().transacaoId, com4);
    EXPECT_EQ(itens.first().descricao, "Parafuso sextavado");
    for (const ItemHistoricoPessoa& i : itens) {
        EXPECT_NE(i.transacaoId, atual);
        EXPECT_NE(i.transacaoId, antiga);
        EXPECT_NE(i.transacaoId, vazia);
    }
    EXPECT_TRUE(lerHistoricoPessoa(kCliente, atual, 0).isEmpty());
    EXPECT_TRUE(lerHistoricoPessoa(kFornecedor, 0, 5).isEmpty());
}

} // namespace
} // namespace transacoes::teste

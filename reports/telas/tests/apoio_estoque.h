/*
 * Fills the test database before each test with a small, fixed history of purchases, sales, kits
 * and one adjustment, so that report figures can be checked against sums done by hand. SetUp
 * writes the master rows first and the movements after them, through three writers that supply the
 * columns the tests do not vary. transacao() has to run before linha(), because a line takes its
 * nature and unit from what transacao() remembered under that number. colunaDe() works at the
 * other end, turning one column of a finished report into texts to compare.
 */
#pragma once
// The stock and management reports' fixture (head office 7; unit 808 another branch), worked by hand:
//
// Products (sub-group 301 "Parafusos e Porcas", 302 "Tintas Goiânia"):
//   id    code   description              sub  unit  stock  sale    min  max   IPI  shown
//   1001  P-001  Parafuso Sextavado       301  PÇ    yes     2,50   10   100   10   yes
//   1002  P-002  Porca Inox               301  PÇ    yes     1,20   50    80    0   no
//   1003  T-001  Tinta Acrílica Branca    302  L     yes    89,90    -     -    5   yes
//   1004  T-002  Tinta Esmalte Goiânia    302  L     no     45,00    -     -    -   yes
//   1005  K-001  Kit Fixação São Paulo    301  PÇ    no: 4 × 1001, 4 × 1002, 0,5 × 1003
//   1006  K-002  Kit Pintura Goiânia      302  L     no: 2 × 1003, 1 × 1004, 3 × 1007 (no unit)
//
// Transactions (type 5 purchase from 701, 1/3 sale and 4 other exit to 702; unit 7 unless noted):
//   id  date        type  lines (product quantity @ unit price)
//   1   20/12/2023  5     1001 100 @ 2,00 (IPI 20,00); 1003 10 @ 50,00
//   2   15/01/2024  5     1001 50 @ 2,20; 1002 200 @ 0,80
//   3   29/02/2024  5     1001 10 @ 1,90; 1003 4 @ 60,00
//   4   10/03/2024  1     1001 30 @ 4,00; 1002 150 @ 1,50; 1003 6 @ 90,00
//   5   31/03/2024  1     1001 10 @ 5,00
//   6   05/04/2024  5     1001 20 @ 1,80
//   7   20/01/2024  5     1001 500 @ 9,99 (unit 808)
//   8   15/03/2024  4     1001 5 @ 4,00 (a nature that moves no stock)
//   9   05/01/2024  5     1002 100 @ 0,70; 1002 5 @ 9,00 (the higher number, the earlier date)
//   10  31/12/2024  3     1002 10 @ 1,50
//   11  01/01/2025  1     1002 7 @ 1,50
//   12  31/12/2023  1     1001 3 @ 4,00
//   13  29/02/2024  1     1003 1 @ 95,00
//
// Own stock on 31/03/2024: 1001 160 − 43 = 117; 1002 305 − 150 = 155; 1003 14 − 7 = 7.
// On 29/02/2024: 1001 157, 1002 305, 1003 13. Supplier 701 holds 12 of 1001 (an adjustment of
// 02/03/2024).
#include "common/globais.h"
#include "platform/report/dados.h"
#include "schema/fixture/relatorio_teste.h"
#include "schema/fixture/exemplos_teste.h"

#include <QDate>

namespace relatorios::teste {

class TesteEstoque : public TesteRelatorio {
protected:
    void SetUp() override
    {
        TesteRelatorio::SetUp();
        // The working date is a global. With this value transaction 5 falls exactly on it and
        // transaction 6 (05/04/2024) comes after it, so the 20 pieces of that purchase are not
        // part of the 117 in stock on this day.
        gdtDataTrabalho = QDate(2024, 3, 31);
        // 701 and 702 are the parties transacao() picks by direction, and 808 is the unit given to
        // transaction 7, so these three numbers must stay in step with the calls below.
        const schema::teste::ExemploPessoa pessoas[] = {{.id = 808,
                                                         .nome = QStringLiteral("Filial Goiânia"),
                                                         .cpfCnpj = QStringLiteral("11222333000181")},
                                                        {.id = 701,
                                                         .nome = QStringLiteral("Distribuidora Goiânia Ltda"),
                                                         .cpfCnpj = QStringLiteral("45997418000153"),
                                                         .classes = {4}},
                                                        {.id = 702,
                                                         .nome = QStringLiteral("Comércio São Paulo Ltda"),
                                                         .cpfCnpj = QStringLiteral("11444777000161"),
                                                         .classes = {1}}};
        for (const schema::teste::ExemploPessoa& p : pessoas) schema::teste::inserirPessoa(conexao(), p);
        executar("INSERT INTO GrupoProduto (GrupoProdutoID, Descricao, UnidadeOperacionalID) VALUES (300, 'Geral', 7)");
        executar("INSERT INTO SubGrupoProduto (SubGrupoProdutoID, GrupoProdutoID, Descricao, UnidadeOperacionalID) "
                 "VALUES (301, 300, 'Parafusos e Porcas', 7), (302, 300, 'Tintas Goiânia', 7)");
        executar("INSERT INTO UnidadeMedida (UnidadeMedidaID, Descricao, Simbologia, UnidadeOperacionalID) VALUES "
                 "(401, 'Peça', 'PÇ', 7), (402, 'Litro', 'L', 7)");
        executar("INSERT INTO ClassificacaoFiscal (ClassificacaoFiscalID, Codigo, Descricao, UnidadeOperacionalID) "
                 "VALUES (501, '73181500', 'Parafusos', 7), (502, '32091010', 'Tintas', 7)");
        produto(1001, "P-001", "Parafuso Sextavado", 301, 401, 1, 2.5, 10, 100, 501, 10, 1);
        produto(1002, "P-002", "Porca Inox", 301, 401, 1, 1.2, 50, 80, 501, 0, 0);
        // An empty {} is a null QVariant and leaves the column without a value, which differs from
        // 0: product 1002 has an IPI rate of 0, while 1004 has none.
        produto(1003, "T-001", "Tinta Acrílica Branca", 302, 402, 1, 89.9, {}, {}, 502, 5, 1);
        produto(1004, "T-002", "Tinta Esmalte Goiânia", 302, 402, 0, 45, {}, {}, 502, {}, 1);
        produto(1005, "K-001", "Kit Fixação São Paulo", 301, 401, 0, 30, {}, {}, {}, {}, 1);
        produto(1006, "K-002", "Kit Pintura Goiânia", 302, 402, 0, 200, {}, {}, {}, {}, 1);
        // Exists only as a component of kit 1006; it has neither unit nor fiscal class, so a
        // report that joins those tables strictly would lose it.
        produto(1007, "A-001", "Arruela sem unidade", 301, {}, 0, 0.1, {}, {}, {}, {}, 1);
        // Quantities are per single kit and may be fractions. On 31/03/2024 the 7 litres of 1003
        // are enough for 14 of kit 1005 (7 / 0,5), fewer than 1001 (117 / 4) or 1002 (155 / 4)
        // would allow.
        executar("INSERT INTO ProdutoComposicao (ProdutoComposicaoID, ProdutoOriginalID, ProdutoCompostoID, "
                 "Quantidade, UnidadeOperacionalID) VALUES (1, 1005, 1001, 4, 7), (2, 1005, 1002, 4, 7), "
                 "(3, 1005, 1003, 0.5, 7), (4, 1006, 1003, 2, 7), (5, 1006, 1004, 1, 7), (6, 1006, 1007, 3, 7)");
        // 603 differs from 602 in InfluenciaEstoque = 0. Transaction 8 uses it, which is why its 5
        // pieces do not bring 1001 down from 117 to 112.
        executar("INSERT INTO Natureza (NaturezaID, Descricao, SensoID, InfluenciaEstoque, UnidadeOperacionalID) "
                 "VALUES (601, 'Compra para comercialização', 1, 1, 7), (602, 'Venda de mercadoria', 2, 1, 7), "
                 "(603, 'Remessa para demonstração', 2, 0, 7)");
        transacao(1, "2023-12-20", 5);
        linha(1, 1, 1001, 100, 2, 20);
        linha(2, 1, 1003, 10, 50);
        transacao(2, "2024-01-15", 5);
        linha(3, 2, 1001, 50, 2.2);
        linha(4, 2, 1002, 200, 0.8);
        transacao(3, "2024-02-29", 5);
        linha(5, 3, 1001, 10, 1.9);
        linha(6, 3, 1003, 4, 60);
        transacao(4, "2024-03-10", 1);
        linha(7, 4, 1001, 30, 4);
        linha(8, 4, 1002, 150, 1.5);
        linha(9, 4, 1003, 6, 90);
        transacao(5, "2024-03-31", 1);
        linha(10, 5, 1001, 10, 5);
        transacao(6, "2024-04-05", 5);
        linha(11, 6, 1001, 20, 1.8);
        transacao(7, "2024-01-20", 5, 808);
        // Large on purpose of contrast: if the branch's purchase were counted with unit 7, the
        // stock of 1001 on 31/03/2024 would read 617 instead of 117.
        linha(12, 7, 1001, 500, 9.99);
        transacao(8, "2024-03-15", 4);
        linha(13, 8, 1001, 5, 4);
        // Number order and date order disagree here. For 1002 the latest purchase by date is
        // transaction 2 at 0,80, although 9 has the higher number. Its two lines hold the same
        // product at different prices, so both must be summed: 200 + 100 + 5 = 305.
        transacao(9, "2024-01-05", 5);
        linha(14, 9, 1002, 100, 0.7);
        linha(15, 9, 1002, 5, 9);
        // This sale and the next one lie on either side of the turn of the year, so a period
        // ending on 31/12/2024 takes the 10 pieces and not the 7.
        transacao(10, "2024-12-31", 3);
        linha(16, 10, 1002, 10, 1.5);
        transacao(11, "2025-01-01", 1);
        linha(17, 11, 1002, 7, 1.5);
        transacao(12, "2023-12-31", 1);
        linha(18, 12, 1001, 3, 4);
        transacao(13, "2024-02-29", 1);
        linha(19, 13, 1003, 1, 95);
        // Goes to the table for stock held by third parties, apart from the transactions; the 12
        // pieces are not included in the 117 of own stock.
        executar("INSERT INTO AcertoEstoqueTerceiro (AcertoEstoqueTerceiroID, PessoaID, ProdutoID, Quantidade, "
                 "DataAcerto, UnidadeOperacionalID, CentroCustoID) VALUES (1, 701, 1001, 12, '2024-03-02', 7, 1)");
    }

    // Parameters typed QVariant may be left empty; the plain ones must have a value. Tax
    // situation, unit 7 and cost centre 1 are the same for every product written here.
    void produto(long id, const char* codigo, const char* descricao, long subGrupo, const QVariant& unidade,
                 int controla, double venda, const QVariant& minimo, const QVariant& maximo, const QVariant& ncm,
                 const QVariant& ipi, int exibir)
    {
        executar(QStringLiteral(
                     "INSERT INTO Produto (ProdutoID, Codigo, Descricao, SubGrupoProdutoID, UnidadeMedidaID, "
                     "ControlarEstoque, ValorReais, QuantidadeMinima, QuantidadeMaxima, "
                     "ClassificacaoFiscalID, AliquotaIPI, ExibirSaida, SituacaoTributaria, "
                     "UnidadeOperacionalID, CentroCustoID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                     "'000', 7, 1)"),
                 {qlonglong(id), QString::fromUtf8(codigo), QString::fromUtf8(descricao), qlonglong(subGrupo), unidade,
                  controla, venda, minimo, maximo, ncm, ipi, exibir});
    }
    void transacao(long id, const char* data, int tipo, long unidade = 7)
    {
        // Types from 5 up are written as entries (1) and lower ones as exits (2). The direction
        // then decides the nature and the party: type 5 gives 601 and 701, type 1 gives 602 and
        // 702, type 4 gives 603 and 702.
        const int senso = tipo >= 5 ? 1 : 2;
        const long natureza = senso == 1 ? 601 : tipo == 4 ? 603 : 602;
        executar(QStringLiteral(
                     "INSERT INTO Transacao (TransacaoID, Data, SensoID, TipoTransacaoID, NaturezaID, "
                     "PessoaID, UnidadeOperacionalID, CentroCustoID, SituacaoID) VALUES (?, ?, ?, ?, ?, ?, ?, "
                     "1, 1)"),
                 {qlonglong(id), QString::fromLatin1(data), senso, tipo, qlonglong(natureza), senso == 1 ? 701 : 702,
                  qlonglong(unidade)});
        // Kept for linha(), which repeats both values on each product line.
        naturezas_[id] = natureza;
        unidades_[id] = unidade;
    }
    void linha(long id, long transacao, long produto, double quantidade, double unitario, double ipi = 0)
    {
        executar(QStringLiteral("INSERT INTO TransacaoProduto (TransacaoProdutoID, TransacaoID, ProdutoID, Quantidade, "
                                "ValorUnitario, ValorTotal, ValorIPI, NaturezaID, UnidadeOperacionalID, CentroCustoID) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
                 {qlonglong(id), qlonglong(transacao), qlonglong(produto), quantidade, unitario, quantidade * unitario,
                  ipi, qlonglong(naturezas_.value(transacao)), qlonglong(unidades_.value(transacao))});
    }

    // Both maps are keyed by transaction number and start empty in each test, since the test
    // framework creates a new fixture object every time.
    QHash<long, long> naturezas_;
    QHash<long, long> unidades_;
};

// The column of every row, as text for texts and to cents for numbers.
inline QStringList colunaDe(const report::Dados& d, const QString& coluna)
{
    QStringList r;
    for (int i = 0; i < d.quantidadeLinhas(); ++i) {
        const db::Valor v = d.valor(i, coluna);
        // Only values held as double get two decimals, with a point whatever the locale: 2.5
        // becomes "2.50". Integers and texts keep their own form, so an expected list must write
        // an integer column without decimals.
        r << (v.variant().typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 2) : v.toString());
    }
    return r;
}

} // namespace relatorios::teste

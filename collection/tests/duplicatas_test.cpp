// Trade bills: the invoiced installments offered, the bill number, the stamp and its undoing,
// the labels of both copies, and the unified and standalone bills written in
// one transaction.
#include "collection/duplicatas.h"
#include "collection/tests/apoio_cobranca.h"
#include "common/globais.h"
#include "treasury/tests/conexao_com_falha.h"

#include <gtest/gtest.h>

namespace {

using namespace cobranca;
using cobranca::teste::kClienteEmpresa;
using cobranca::teste::kClientePessoa;

// Adds what a printed bill needs to the shared rows: the unit's own name, tax numbers and address
// as issuer, an address for José, and one invoiced sale with a first installment.
class Duplicatas : public cobranca::teste::TesteCobranca {
protected:
    void SetUp() override
    {
        TesteCobranca::SetUp();
        // The stamp date, the month printed on the bill and the choice between open and overdue
        // are all checked against this global date, so it is fixed before each test.
        gdtDataTrabalho = QDate(2025, 3, 15);
        // The state's id belongs to the base data, so it is looked up instead of assumed.
        const long go = numero("SELECT EstadoID FROM Estado WHERE UF = 'GO'");
        sql("INSERT INTO Cidade (CidadeID, Descricao, EstadoID, PrefixoDDD, UnidadeOperacionalID) VALUES "
            "(902, 'Goiânia', ?, '62', 7)",
            {qlonglong(go)});
        sql("INSERT INTO Bairro (BairroID, Descricao, CidadeID, UnidadeOperacionalID) VALUES (902, 'Setor Bueno', "
            "902, 7)");
        // The issuing unit 7 is itself a row of Pessoa that already exists, hence an update.
        sql("UPDATE Pessoa SET Nome = 'Comercial Goiânia Ltda', CpfCnpj = '11444777000161', IeRg = '101234560' "
            "WHERE PessoaID = 7");
        // Ids 2 and 3 continue after the company's address 1. The unit's complement is left empty
        // so that the label test can show no separator is printed for it.
        sql("INSERT INTO PessoaEndereco (UnidadeOperacionalID, PessoaEnderecoID, PessoaID, TipoEnderecoID, "
            "Logradouro, Numero, Complemento, Cep, Telefone1, BairroID) VALUES "
            "(7, 2, 7, 2, 'Avenida T-63', '1200', '', '74230100', '3251-0000', 902), "
            "(7, 3, 101, 2, 'Rua Augusta', '55', 'Sala 3', '01305000', '', 901)");
        sql("UPDATE Pessoa SET IeRg = '12.345.678-9' WHERE PessoaID = 101");
        // Invoice 000123 of a sale to José da Conceição, its installment 10 a Duplicata.
        schema::teste::inserirTransacao(conexao(),
                                        {.id = 500, .pessoa = qlonglong(kClientePessoa), .valorTotal = 1500.0});
        sql("INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, NumeroNota, DataEmissao, UnidadeOperacionalID) VALUES "
            "(1, 500, '000123', "
            "'2025-03-01', 7)");
        duplicata(1, 500, 10, 1234.56);
    }
    // The row names invoice 1 whatever transaction is passed, and keeps the document number
    // 000123/10 with a slash, while a stamp writes it with a hyphen. That difference is how the
    // tests tell a stamped title from an untouched one.
    void duplicata(long id, long transacao, int parcela, double valor, long pessoa = kClientePessoa)
    {
        sql("INSERT INTO Lancamento (LancamentoID, UnidadeOperacionalID, CentroCustoID, SensoLancamentoID, SituacaoID, "
            "TipoLancamentoID, PessoaID, TransacaoID, NotaFiscalID, ValorOriginal, DataVencimento, DataEmissao, "
            "NumeroParcela, NumeroDocumento) VALUES (?, 7, 1, 1, 5, 1, ?, ?, 1, ?, '2025-04-10', '2025-03-01', ?, "
            "'000123/10')",
            {qlonglong(id), qlonglong(pessoa), qlonglong(transacao), valor, parcela});
    }
};

TEST_F(Duplicatas, ListaSoParcelasFaturadasSemImpressaoDaUnidade)
{
    // The sale belongs to unit -2 although the installment itself is written for unit 7, so it is
    // the sale's unit that keeps this title out of the list.
    schema::teste::inserirTransacao(conexao(), {.id = 501, .unidade = -2, .pessoa = qlonglong(kClientePessoa)});
    duplicata(2, 501, 1, 50); // another unit's sale
    // Transaction 502 has no row in NotaFiscal. The installment still names invoice 1, so its
    // exclusion depends on the sale having an invoice of its own.
    schema::teste::inserirTransacao(conexao(), {.id = 502, .pessoa = qlonglong(kClientePessoa)});
    duplicata(3, 502, 1, 60); // no invoice
    duplicata(4, 500, 11, 70);
    sql("UPDATE Lancamento SET DataImpressao = '2025-03-10' WHERE LancamentoID = 4"); // printed as a slip
    // Never printed, but no longer owed: settled, cancelled, unified, renegotiated, deleted.
    long id = 10;
    // The ids run from 10 to 14 here and the counter goes on to 15 and 16 in the next loop; it
    // advances in the update, after the insert has used it.
    for (const int situacao : {6, 13, 12, 10, 4}) {
        duplicata(id, 500, 20 + int(id), 80);
        sql("UPDATE Lancamento SET SituacaoID = ? WHERE LancamentoID = ?", {situacao, qlonglong(id++)});
    }
    QList<TituloDuplicata> l = gfTitulosParaDuplicata();
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].lancamentoId, 1);
    // Still owed: overdue and partly settled.
    for (const int situacao : {3, 11}) {
        duplicata(id, 500, 20 + int(id), 90);
        sql("UPDATE Lancamento SET SituacaoID = ? WHERE LancamentoID = ?", {situacao, qlonglong(id++)});
    }
    // Title 1 plus the overdue and the partly settled one.
    EXPECT_EQ(gfTitulosParaDuplicata().size(), 3);
    // Removes the titles of both loops, so that the row formatted below is title 1 again.
    sql("DELETE FROM Lancamento WHERE LancamentoID >= 10");
    l = gfTitulosParaDuplicata();
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(gfNumeroFatura(l[0].numeroNota, l[0].parcela), QStringLiteral("000123-10"));
    const QString linha = gfLinhaListaDuplicata(l[0]);
    // Fixed columns starting at 0, 12, 55, 71 and 75. The amount is aligned to the right within
    // the first 18 characters of the last one: ten spaces and then 1.234,56.
    EXPECT_EQ(linha.size(), 12 + 43 + 16 + 4 + 30);
    EXPECT_EQ(linha.left(12), QStringLiteral("000123      "));
    EXPECT_EQ(linha.mid(12, 43).trimmed(), QStringLiteral("José da Conceição"));
    EXPECT_EQ(linha.mid(55, 16).trimmed(), QStringLiteral("10/04/2025"));
    EXPECT_EQ(linha.mid(75, 18), QStringLiteral("          1.234,56"));
}

TEST_F(Duplicatas, CarimboDesfeitoDevolveONumeroSoDaquelaImpressao)
{
    duplicata(4, 500, 11, 70);
    // Both titles are read before stamping, so these copies keep the unprinted state whatever
    // happens to the rows later.
    const TituloDuplicata a = *gfLerTituloDuplicata(1), b = *gfLerTituloDuplicata(4);
    CarimboDuplicata ca, cb;
    ASSERT_TRUE(gfCarimbarDuplicata(a, ca, 1));
    ASSERT_TRUE(gfCarimbarDuplicata(b, cb, 1));
    // The stamp replaces the slash number with invoice and installment joined by a hyphen, and
    // dates the printing with the working date.
    EXPECT_EQ(texto("SELECT NumeroDocumento FROM Lancamento WHERE LancamentoID = 1"), QStringLiteral("000123-10"));
    EXPECT_EQ(texto("SELECT DataImpressao FROM Lancamento WHERE LancamentoID = 1"), QStringLiteral("2025-03-15"));
    // A title already stamped (by another workstation) is not stamped twice.
    CarimboDuplicata outro;
    // The copy in a still says unprinted, so the refusal has to come from the row in the database
    // and not from the title passed in.
    EXPECT_FALSE(gfCarimbarDuplicata(a, outro, 1));
    // Only the second stamp is handed back. The stamp must carry the former number, because the
    // update has already overwritten it in the row.
    ASSERT_TRUE(gfDesfazerCarimbos({cb}, 1));
    EXPECT_EQ(texto("SELECT NumeroDocumento FROM Lancamento WHERE LancamentoID = 4"), QStringLiteral("000123/10"));
    // An empty print date is what puts the title back among those offered for printing.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE LancamentoID = 4 AND DataImpressao IS NULL"), 1);
    EXPECT_EQ(texto("SELECT NumeroDocumento FROM Lancamento WHERE LancamentoID = 1"), QStringLiteral("000123-10"));
}

TEST_F(Duplicatas, RotulosDaDuplicataEmAmbasAsViasSemRestos)
{
    const TituloDuplicata t = *gfLerTituloDuplicata(1);
    // The labels come from three sources, issuer, payer and values, merged into one map; a name
    // given twice would keep the later text.
    RotulosDuplicata r = gfRotulosEmitente(gdtDataTrabalho);
    r.insert(gfRotulosSacado(t.pessoaId));
    r.insert(gfRotulosValores({t.valor,
                               t.vencimento,
                               QStringLiteral("Emissão: 01/03/2025"),
                               QStringLiteral("Nota Fiscal: 000123"),
                               t.valorNota,
                               gfNumeroFatura(t.numeroNota, 10),
                               QStringLiteral("10"),
                               {}}));
    EXPECT_EQ(r.value("lblCnpjCliente"), QStringLiteral("CPF: 529.982.247-25"));
    EXPECT_EQ(r.value("lblCnpj"), QStringLiteral("CNPJ: 11.444.777/0001-61"));
    // No complement: no separator for it.
    EXPECT_EQ(r.value("lblEnderecoX"), QStringLiteral("Avenida T-63, 1200 - Setor Bueno - Goiânia - GO"));
    EXPECT_EQ(r.value("lblEnderecoCliente"), QStringLiteral("Endereco: Rua Augusta, 55 - Sala 3 - Sé"));
    EXPECT_EQ(r.value("lblCepCliente"), QStringLiteral("CEP: 01305-000"));
    // The month is taken from the working date passed in, not from the issue date of the bill.
    EXPECT_EQ(r.value("lblMes"), QStringLiteral("Mês de Março de 2025"));
    EXPECT_TRUE(r.value("lblValorExtenso").startsWith(QStringLiteral("UM MIL")));
    // From the first separator to the end the filler measures 299 characters, counted apart from
    // the words of the amount before it.
    EXPECT_EQ(r.value("lblValorExtenso").size() - r.value("lblValorExtenso").indexOf(QStringLiteral(" * ")), 299);
    auto rel = gfCriarRptDupli();
    // One map fills both copies: names ending in 2 belong to the second copy and take the same
    // text as the first. The title line is the exception, FATURA on one copy and DUPLICATA on the
    // other.
    gfPreencherRptDupli(*rel, r);
    EXPECT_EQ(rel->controle(QStringLiteral("lblFatura2")).texto, QStringLiteral("000123-10"));
    EXPECT_EQ(rel->controle(QStringLiteral("lblVendaMercantil")).texto, QStringLiteral("FATURA DE VENDA MERCANTIL,"));
    EXPECT_EQ(rel->controle(QStringLiteral("lblVendaMercantil2")).texto,
              QStringLiteral("DUPLICATA DE VENDA MERCANTIL,"));

    // The next bill on the same report: the company's billing address only, nothing of José stays.
    RotulosDuplicata s = gfRotulosEmitente(gdtDataTrabalho);
    // This map has no values and no main address, as the company has just a billing one. Labels
    // missing from it must be blanked when the report is filled again, or the previous payer's
    // text would be printed on this bill.
    s.insert(gfRotulosSacado(kClienteEmpresa));
    EXPECT_EQ(s.value("lblCnpjCliente"), QStringLiteral("CNPJ: 11.222.333/0001-81"));
    gfPreencherRptDupli(*rel, s);
    EXPECT_EQ(rel->controle(QStringLiteral("lblEnderecoCobranca2")).texto,
              QStringLiteral("Endereço p/ Cobrança: Praça da Sé, 108 - Loja 2 - Sé - São Paulo - SP - CEP: 01001-000"));
    for (const char* vazio : {"lblEnderecoCliente", "lblEnderecoCliente2", "lblFatura", "lblPracaPagamento2"})
        EXPECT_TRUE(rel->controle(QLatin1String(vazio)).texto.isEmpty()) << vazio;
}

// The unit's phone stored with its own area code: the city's code is not put before it again.
TEST_F(Duplicatas, FoneDoEmitenteComDddUmaVezSo)
{
    // A bare number gets the city's code 62 in brackets. A number that already has a code, in
    // brackets or not, is printed as stored, so the third one keeps its form without brackets.
    const struct {
        const char* guardado;
        const char* impresso;
    } casos[] = {{"3251-0000", "Fone/Fax: (62) 3251-0000"},
                 {"(62) 3251-0000", "Fone/Fax: (62) 3251-0000"},
                 {"62 99876-5432", "Fone/Fax: 62 99876-5432"}};
    for (const auto& c : casos) {
        sql("UPDATE PessoaEndereco SET Telefone1 = ? WHERE PessoaEnderecoID = 2", {QString::fromLatin1(c.guardado)});
        const RotulosDuplicata r = gfRotulosEmitente(gdtDataTrabalho);
        EXPECT_EQ(r.value("lblFoneX"), QString::fromLatin1(c.impresso)) << c.guardado;
        // This address label ends with the phone, where lblEnderecoX ends with city and state, so
        // the same phone text has to appear correctly in both places.
        EXPECT_EQ(r.value("lblEndereco"),
                  QStringLiteral("Avenida T-63, 1200 - Setor Bueno - ") + QString::fromLatin1(c.impresso))
            << c.guardado;
    }
}

class Unificacao : public Duplicatas {
protected:
    void SetUp() override
    {
        // The titles added after this take their due day and number from the id: title 11 is due
        // on 2025-04-11 and is numbered 00012-1, and so on up to 14. They have no sale or invoice.
        Duplicatas::SetUp();
        // Padaria São Jorge: two bills of its own, a payable with a number and a title of the branch.
        for (auto [id, valor, senso, unidade] : {std::tuple{11L, 100.0, 1, 7}, std::tuple{12L, 250.5, 1, 7},
                                                 std::tuple{13L, 40.0, 2, 7}, std::tuple{14L, 30.0, 1, -2}})
            sql("INSERT INTO Lancamento (LancamentoID, UnidadeOperacionalID, CentroCustoID, SensoLancamentoID, "
                "SituacaoID, TipoLancamentoID, PessoaID, ValorOriginal, DataVencimento, DataEmissao, "
                "NumeroDocumento) VALUES (?, ?, 1, ?, 5, 1, 100, ?, ?, '2025-03-01', ?)",
                {qlonglong(id), unidade, senso, valor, QStringLiteral("2025-04-%1").arg(id),
                 QStringLiteral("00012-%1").arg(id - 10)});
    }
    // A request that can be saved as it stands: titles 11 and 12 as sources, issued on the working
    // date and due later. It sets no amount, since that comes from the sources; the tests change
    // one or two fields to reach a refusal.
    NovaDuplicata unificada() const
    {
        NovaDuplicata d;
        d.clienteId = kClienteEmpresa;
        d.nomeCliente = QStringLiteral("Padaria São Jorge Ltda");
        d.centroCustoId = 1;
        d.emissao = QDate(2025, 3, 15);
        d.vencimento = QDate(2025, 4, 30);
        d.origens = {11, 12};
        return d;
    }
};

TEST_F(Unificacao, CandidatosSoRecebiveisDaUnidade)
{
    const QList<CandidatoUnificacao> c = gfCandidatosUnificacao(kClienteEmpresa);
    // Title 13 is left out as a payable and title 14 as the branch's, though both belong to the
    // same client.
    ASSERT_EQ(c.size(), 2);
    EXPECT_EQ(c[0].numeroDocumento, QStringLiteral("00012-1"));
    EXPECT_EQ(c[1].numeroDocumento, QStringLiteral("00012-2"));
    EXPECT_EQ(gfListaUnificadas({c[0].numeroDocumento, c[1].numeroDocumento}),
              QStringLiteral("Duplicatas Unificadas: 00012-1; 00012-2"));
    // Numbers are filled to five digits before the suffix, U for unified and A for standalone. A
    // typed number that is not numeric, such as A-7, is kept as it is.
    EXPECT_EQ(gfNumeroDuplicataUnificada(123), QStringLiteral("00123- U"));
    EXPECT_EQ(gfNumeroDuplicataAvulsa(QStringLiteral("45")), QStringLiteral("00045- A"));
    EXPECT_EQ(gfNumeroDuplicataAvulsa(QStringLiteral("A-7")), QStringLiteral("A-7- A"));
}

TEST_F(Unificacao, ConfirmadaGravaTituloEOrigensJuntos)
{
    ASSERT_TRUE(gfGravarNovaDuplicata(unificada(), 123, 1));
    // The key passed in becomes both the row's id and the bill's number, 123 and 00123- U. The
    // amount is the sum of the sources, 100 + 250.5 = 350.5.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE LancamentoID = 123 AND ValorOriginal = 350.5 AND "
                     "NumeroDocumento = '00123- U' AND SituacaoID = 5 AND SensoLancamentoID = 1 AND "
                     "TipoLancamentoID = 1 AND PessoaID = 100 AND NotaFiscalID IS NULL"),
              1);
    EXPECT_EQ(texto("SELECT Descricao FROM Lancamento WHERE LancamentoID = 123"),
              QStringLiteral("Valor ref. a Duplicata n.º 00123 Unificada - Padaria São Jorge Ltda"));
    // Sources stay in the table, marked with situation 12 and the key of the bill that replaced
    // them, and keep their own numbers so the link can be followed back.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE SituacaoID = 12 AND DuplicataUnificadaID = 123"), 2);
    EXPECT_EQ(texto("SELECT NumeroDocumento FROM Lancamento WHERE LancamentoID = 11"), QStringLiteral("00012-1"));
    // Once unified they are no candidates; the new bill is.
    const QList<CandidatoUnificacao> c = gfCandidatosUnificacao(kClienteEmpresa);
    ASSERT_EQ(c.size(), 1);
    EXPECT_EQ(c[0].lancamentoId, 123);
}

TEST_F(Unificacao, FalhaOuChaveTomadaNaoDeixaNada)
{
    {
        // The inner block ends the life of the failure object before the counts below are read.
        tesouraria::teste::FalhasConexao falhas;
        auto& f = falhas.falharEm(QStringLiteral("SituacaoID = 12"));
        // One matching statement passes and the next one fails, so a source has already been
        // marked when the error comes. Counts of zero afterwards show that the whole save was
        // rolled back.
        f.pular = 1; // the second source
        tesouraria::teste::esperarErroBanco(roteiro());
        EXPECT_FALSE(gfGravarNovaDuplicata(unificada(), 123, 1));
    }
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE LancamentoID = 123"), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE SituacaoID = 12"), 0);
    // The key shown on the bill was taken by another workstation meanwhile.
    const comum::Resultado r = gfGravarNovaDuplicata(unificada(), 12, 1);
    // Key 12 belongs to an existing title, which is also one of the sources. The save answers with
    // its own message instead of a database error, and title 12 keeps its situation.
    EXPECT_EQ(r.mensagem, ksChaveDuplicataTomada);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE SituacaoID = 12"), 0);
    // A payable cannot be unified into a receivable.
    NovaDuplicata d = unificada();
    // Title 13 is the payable. One unsuitable source is enough to refuse the whole request, even
    // next to a valid one.
    d.origens = {11, 13};
    EXPECT_EQ(gfGravarNovaDuplicata(d, 123, 1).mensagem, ksOrigemIndisponivel);
}

// February closed: a bill issued in it is refused and its sources stay as they were.
TEST_F(Unificacao, EmissaoNoMesFechadoNaoGrava)
{
    // The closed month is stored as its first day, yet 27 February is refused too: the comparison
    // must cover the whole month, not just the stored date.
    sql("UPDATE ConfiguracaoUnidadeOperacional SET UltimoMesFechado = '2025-02-01' WHERE "
        "UnidadeOperacionalID = 7");
    NovaDuplicata d = unificada();
    d.emissao = QDate(2025, 2, 27);
    const comum::Resultado r = gfGravarNovaDuplicata(d, 123, 1);
    EXPECT_EQ(r.mensagem, QStringLiteral("O campo \"Emissão\" deve ser maior do que a data do fechamento."));
    // The result names the screen field along with the message, so the form can lead the user to
    // it.
    EXPECT_EQ(r.campo, QStringLiteral("txtDataEmissao"));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE LancamentoID = 123 OR SituacaoID = 12"), 0);
    // The first day after the closed month is accepted, and key 123 is still free because the
    // refused attempt wrote nothing.
    d.emissao = QDate(2025, 3, 1);
    EXPECT_TRUE(gfGravarNovaDuplicata(d, 123, 1));
}

TEST_F(Unificacao, AvulsaVencidaNasceAtrasada)
{
    NovaDuplicata d = unificada();
    // With the flag off the bill stands alone: no sources, and both number and amount come from
    // the request's own fields.
    d.unificada = false;
    d.origens.clear();
    d.numeroAvulsa = QStringLiteral("45");
    d.valorAvulsa = 80;
    // One day before the working date of 15 March, so the bill is saved at once as overdue,
    // situation 3.
    d.vencimento = QDate(2025, 3, 14);
    ASSERT_TRUE(gfGravarNovaDuplicata(d, 200, 1));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE LancamentoID = 200 AND NumeroDocumento = '00045- A' AND "
                     "ValorOriginal = 80 AND SituacaoID = 3"),
              1);
    // Due on the working date itself is not yet overdue, so the row gets situation 5.
    d.vencimento = gdtDataTrabalho;
    ASSERT_TRUE(gfGravarNovaDuplicata(d, 201, 1));
    EXPECT_EQ(numero("SELECT SituacaoID FROM Lancamento WHERE LancamentoID = 201"), 5);
    // An amount below zero, which the screen's numeric check lets through, writes nothing.
    d.valorAvulsa = -80;
    const comum::Resultado r = gfGravarNovaDuplicata(d, 202, 1);
    EXPECT_EQ(r.mensagem, ksValorAvulsaNegativo);
    EXPECT_EQ(r.campo, QStringLiteral("txtValorDuplicata"));
    // The refusal comes before the insert, so the key stays unused.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE LancamentoID = 202"), 0);
}

} // namespace

// Delivery lists: listed newest first in the unit's scope with their invoice number, deleted
// only while open, changed with a release stamped only by the change itself, and the route
// text the delivery note prints.
#include "transactions/cabecalho_venda.h"
#include "transactions/linha_produto_venda.h"
#include "transactions/romaneio_venda.h"
#include "transactions/tests/venda_teste.h"

namespace transacoes::teste {
namespace {

// Covers delivery lists from the grid to the printed note. The fixture saves bare sales and
// inserts list rows directly, which lets a test choose situation and date freely. The tests then
// read through the listing, its report rows and the note, and write through the delete and change
// calls. What can be read depends on the unit of the sale, not on the list row, so moving a sale
// to another unit hides its list from both the listing and the note.
class Romaneio : public TesteVenda {
protected:
    // Saves the header only, as a list needs a sale to point at but no lines. The test of the note
    // builds its own sale with products.
    long vendaSalva()
    {
        Venda v = venda(1);
        EXPECT_TRUE(msInserir(v).ok);
        return v.cabecalho().transacaoId;
    }
    void romaneio(long id, long transacao, long situacao, const char* data)
    {
        sql("INSERT INTO TransacaoRomaneio (TransacaoRomaneioID, TransacaoID, SituacaoID, Data, NumeroColeta) VALUES "
            "(?, ?, ?, ?, ?)",
            {qlonglong(id), qlonglong(transacao), qlonglong(situacao), QString::fromLatin1(data),
             QStringLiteral("77%1").arg(id)});
    }
};

TEST_F(Romaneio, ListaDaUnidadeDoMaisNovoAoMaisAntigo)
{
    const long a = vendaSalva(), b = vendaSalva(), c = vendaSalva();
    // Sale c leaves the unit, yet its list has the latest date. If the scope were ignored, list 3
    // would come first and the size would be 3.
    sql("UPDATE Transacao SET UnidadeOperacionalID = -2 WHERE TransacaoID = ?", {qlonglong(c)});
    sql("INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, NumeroNota, SituacaoID, UnidadeOperacionalID) VALUES (1, "
        "?, "
        "'000123', 1, 7)",
        {qlonglong(b)});
    romaneio(1, a, kRomaneioAberto, "2024-03-02");
    romaneio(2, b, kRomaneioRealizado, "2024-03-05");
    romaneio(3, c, kRomaneioAberto, "2024-03-06"); // of the other unit's transaction
    QList<LinhaRomaneio> l = lerRomaneios({});
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].transacaoRomaneioId, 2);
    EXPECT_EQ(l[0].numeroNota, "000123");
    EXPECT_EQ(l[0].destinatario, "Cliente de São Paulo");
    // List 1 has no invoice and is still listed, with an empty number.
    EXPECT_EQ(l[1].numeroNota, "");
    // The filter fields are situation, client, first date and last date; 0 or an empty date leaves
    // that condition out. Both date limits are inclusive: list 2, of 2024-03-05, matches a range
    // ending that day, and list 1 matches an end of 2024-03-02.
    const struct {
        FiltroRomaneio filtro;
        QList<long> ids;
    } casos[] = {{{kRomaneioAberto, 0, {}, {}}, {1}},
                 {{0, kClienteMG, {}, {}}, {}},
                 {{0, kCliente, QDate(2024, 3, 3), QDate(2024, 3, 5)}, {2}},
                 {{0, 0, {}, QDate(2024, 3, 2)}, {1}}};
    for (const auto& caso : casos) {
        QList<long> ids;
        for (const LinhaRomaneio& x : lerRomaneios(caso.filtro)) ids << x.transacaoRomaneioId;
        EXPECT_EQ(ids, caso.ids);
    }
    // The listing's work rows carry the same lines, in the same order.
    ASSERT_TRUE(montarRelatorioRomaneios({}, 1).ok);
    // Each row reads as list id, invoice number and collection number. The number is stored as a
    // value, so 000123 comes back as 123, and a missing invoice shows as "-". Work rows are
    // selected by gsNumeroHD and sorted by their own id, which gives the order of insertion.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CAST(Valor01 AS INTEGER) || ':' || COALESCE(CAST(Valor02 AS INTEGER), '-') || "
                    "':' || Campo03, ' ') FROM "
                    "(SELECT * FROM RelatorioDiversos WHERE NumeroHD = ? ORDER BY RelatorioDiversosId)",
                    {gsNumeroHD}),
              "2:123:772 1:-:771");
}

TEST_F(Romaneio, SoOAbertoEExcluido)
{
    const long a = vendaSalva();
    romaneio(1, a, kRomaneioAberto, "2024-03-02");
    romaneio(2, a, kRomaneioLiberado, "2024-03-02");
    // List 2 is released, not open, so it is refused with the fixed message and is the one row
    // left at the end.
    const comum::Resultado recusa = msExcluirRomaneio(2, 1);
    EXPECT_FALSE(recusa.ok);
    EXPECT_EQ(recusa.mensagem, kRomaneioNaoAberto);
    EXPECT_TRUE(msExcluirRomaneio(1, 1).ok);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TransacaoRomaneio"), 1);
}

TEST_F(Romaneio, RealizadoSoMudaComLiberacaoGravadaNaPropriaAlteracao)
{
    const long a = vendaSalva();
    romaneio(1, a, kRomaneioRealizado, "2024-03-02");
    sql("INSERT INTO PessoaUsuario (PessoaID, GrupoUsuarioID, NomeAcesso, UnidadeOperacionalID) VALUES (200, 2, "
        "'ANTONIO', 7)");
    // The rule depends on who is logged in, so the global user is set before asking whether a
    // release is needed.
    glUsuarioID = kVendedor; // a clerk, not an administrator
    DadosRomaneio d;
    d.transacaoRomaneioId = 1;
    d.situacaoId = kRomaneioRealizado;
    d.data = QDate(2024, 3, 2);
    d.motorista = QStringLiteral("  João de Goiânia ");
    d.numeroColeta = QStringLiteral("123");
    d.numeroReconhecimento = QStringLiteral("456");
    EXPECT_TRUE(romaneioPedeLiberacao(1));
    // Without the release nothing is written, and no stamp stays.
    EXPECT_FALSE(msAlterarRomaneio(d, 1).ok);
    // Both columns are checked because a stamp left by a refused change could pass for a release
    // at the next attempt.
    EXPECT_EQ(texto("SELECT COALESCE(Motorista, '-') || '|' || COALESCE(UsuarioAdmPermissao, 0) FROM "
                    "TransacaoRomaneio"),
              "-|0");
    // The third argument is the user who grants the release, and it is stored in
    // UsuarioAdmPermissao by the same change.
    ASSERT_TRUE(msAlterarRomaneio(d, 1, 1).ok);
    // The driver is stored without the outer blanks, an empty observation as ".", and a missing
    // delivery date as NULL.
    EXPECT_EQ(texto("SELECT Motorista || '|' || UsuarioAdmPermissao || '|' || Observacao || '|' || "
                    "COALESCE(DataEntrega, 'nula') || '|' || COALESCE(RoteiroID, 0) FROM TransacaoRomaneio"),
              "João de Goiânia|1|.|nula|0");
}

TEST_F(Romaneio, TextoDoRoteiroNaOrdemDosBairros)
{
    sql("INSERT INTO Roteiro (UnidadeOperacionalID, RoteiroID, Descricao) VALUES (7, 1, 'Entrega Centro-Oeste')");
    // The row with the lower id has position 2, so sorting by id would give the wrong order. The
    // number in brackets is the position: district 3 prints as [2].
    sql("INSERT INTO RoteiroBairro (UnidadeOperacionalID, RoteiroBairroID, RoteiroID, BairroID, Posicao) VALUES "
        "(7, 1, 1, 3, 2), (7, 2, 1, 1, 1)");
    EXPECT_EQ(textoRoteiro(1), "[1] - Sé, [2] - Setor Bueno");
    EXPECT_EQ(textoRoteiro(0), "");
}

TEST_F(Romaneio, FichaComNotaTransportadoraEProdutos)
{
    Venda v = venda(1);
    ASSERT_TRUE(msInserir(v).ok);
    linha(v, kParafuso, 3);
    ASSERT_TRUE(msInserirProduto(v).ok);
    linha(v, kPorca, 12);
    ASSERT_TRUE(msInserirProduto(v).ok);
    const long a = v.cabecalho().transacaoId;
    // The plate and its state are stored in lower case to show that the note converts them, while
    // the packaging text keeps its case.
    sql("UPDATE Transacao SET TransportadorID = ?, PlacaVeiculo = 'kgo1a23', UFPlacaVeiculo = 'go', quantidade = 2, "
        "Especie = 'Caixa', PesoBruto = 12.5 WHERE TransacaoID = ?",
        {qlonglong(kFornecedor), qlonglong(a)});
    sql("INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, NumeroNota, SituacaoID, DataEntradaSaida, "
        "UnidadeOperacionalID) VALUES (1, ?, '000123', 1, '2024-03-03', 7)",
        {qlonglong(a)});
    romaneio(1, a, kRomaneioAberto, "2024-03-02");
    sql("UPDATE TransacaoRomaneio SET Motorista = 'José da Silva', Observacao = '.' WHERE TransacaoRomaneioID = 1");
    std::optional<FichaRomaneio> f = lerFichaRomaneio(1);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->transacaoId, a);
    EXPECT_FALSE(f->notaManual);
    EXPECT_EQ(f->numeroNota, "000123");
    // The exit date comes from the invoice row, 2024-03-03, and not from the list, which is dated
    // 2024-03-02.
    EXPECT_EQ(f->dataSaida, QDate(2024, 3, 3));
    EXPECT_EQ(f->cpfCnpj, "11.222.333/0001-81");
    EXPECT_EQ(f->nome, QStringLiteral("CLIENTE DE SÃO PAULO"));
    EXPECT_EQ(f->ieRg, "123456789");
    EXPECT_EQ(f->transportadoraCpfCnpj, "22.333.444/0001-90");
    EXPECT_EQ(f->transportadoraNome, QStringLiteral("FORNECEDOR DE GOIÂNIA"));
    EXPECT_EQ(f->motorista, QStringLiteral("JOSÉ DA SILVA"));
    EXPECT_EQ(f->observacao, ""); // a lone "." is an empty observation
    EXPECT_EQ(f->placa + "|" + f->ufPlaca + "|" + f->quantidade + "|" + f->especie + "|" + f->pesoBruto,
              "KGO1A23|GO|2|Caixa|12.5");
    const QList<ProdutoRomaneio> produtos = lerProdutosRomaneio(a);
    ASSERT_EQ(produtos.size(), 2);
    EXPECT_EQ(produtos[1].codigo + "|" + produtos[1].descricao, QStringLiteral("P2|Porca de aço"));
    EXPECT_EQ(produtos[1].quantidade, 12);
    // A manual invoice shows its typed number and no exit date of the invoice row.
    sql("UPDATE Transacao SET NotaFiscalManual = 1, NumeroNotaManual = '4521' WHERE TransacaoID = ?", {qlonglong(a)});
    // The note is a snapshot, so it is read again after the sale changes.
    f = lerFichaRomaneio(1);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->notaManual);
    EXPECT_EQ(f->numeroNota, "4521");
    // The invoice row still exists with its date, but a manual invoice takes nothing from it.
    EXPECT_FALSE(f->dataSaida.isValid());
    // Another unit's list is not read, as it is not listed.
    sql("UPDATE Transacao SET UnidadeOperacionalID = -2 WHERE TransacaoID = ?", {qlonglong(a)});
    // A list of another unit and an id that does not exist give the same empty result, so a caller
    // cannot tell them apart.
    EXPECT_FALSE(lerFichaRomaneio(1));
    EXPECT_FALSE(lerFichaRomaneio(99));
}

} // namespace
} // namespace transacoes::teste

// The maintenance history of a serial-numbered item: the rows of its client's orders on the
// item's product ("A") and the rows entered by hand for the item ("M"), what each may change.
#include "orders/controle_servico.h"
#include "orders/tests/ordem_servico_teste.h"

namespace pedidos::teste {
namespace {

// Checks which rows a serial-numbered item shows in its maintenance history and which of them may
// be edited or deleted. The set-up saves a service order with a piece of equipment and one service
// on it, which leaves one control row linked to that order line. The tests add rows by hand beside
// it and compare the two kinds. A row belongs to an order when PreviaTransacaoServicoID is filled,
// and that link decides what a save or a deletion may do.
class ControleServicoTeste : public TesteOrdemServico {
protected:
    void SetUp() override
    {
        TesteOrdemServico::SetUp();
        // The steps build on each other: the equipment needs the saved order, the analysis is read
        // once the equipment is stored, and the service is saved under the equipment's id.
        Previa ordem = ordemGravada();
        EquipamentoPrevia e = equipamento(kFuradeira, kSerieFuradeira);
        ASSERT_TRUE(gravarEquipamentoPrevia(ordem, e, 1).ok);
        std::optional<AnaliseTecnica> a = lerAnaliseTecnica(ordem.numero, kCliente, transacoes::teste::kSP);
        ASSERT_TRUE(a);
        ServicoEquipamento s;
        ASSERT_TRUE(escolherServicoEquipamento(*a, s, kServicoHora));
        // Set after the service is chosen, since choosing it fills in the line.
        s.linha.quantidade = 2;
        ASSERT_TRUE(gravarServicoEquipamento(*a, e.id, s, 1).ok);
        // The save writes the new key into s; the tests use it to find the control row of this
        // line.
        linhaDaOrdem = s.linha.transacaoServicoId;
        numeroOrdem = numeroOSTexto(ordem.numero);
    }

    // Builds a row that passes every check. It names no item: the item is given to
    // gravarControleServico when the row is saved.
    ControleServico manual(long servico, const QDate& data)
    {
        ControleServico c;
        c.servicoId = servico;
        c.ordemServico = QStringLiteral("Balcão 77");
        c.dataServico = data;
        c.dataGarantia = data.addDays(-10); // a warranty before the service is accepted
        return c;
    }

    long linhaDaOrdem = 0;
    QString numeroOrdem;
};

TEST_F(ControleServicoTeste, ItensDoMesmoProdutoDoClienteVeemAsOrdensESoSuasLinhasManuais)
{
    // A second unit of the same product with the same client but another serial number; the order
    // in the set-up was made for the first unit.
    std::optional<ItemSerie> segundo = lerItemSerie(kSerieFuradeira2);
    ASSERT_TRUE(segundo);
    EXPECT_EQ(segundo->produto, QStringLiteral("FURADEIRA DE IMPACTO"));
    EXPECT_EQ(segundo->numeroSerie, QStringLiteral("102"));
    EXPECT_EQ(segundo->dataVenda, QDate(2023, 11, 20));
    ControleServico c = manual(kServicoUnidade, QDate(2024, 4, 2));
    ASSERT_TRUE(gravarControleServico(*segundo, c, 1).ok);
    // A manual row carries the item and its own service, and has no link to an order line.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM PreviaControleServico WHERE PreviaControleServicoID = ? AND "
                     "ProdutoSerieID = 16 AND PreviaTransacaoServicoID IS NULL AND ServicoID = 2",
                     {qlonglong(c.id)}),
              1);

    const QList<LinhaHistoricoServico> doSegundo = historicoServicos(*segundo);
    // Its own manual row plus the order's row, although the order names the other unit: order rows
    // are matched by client and product, manual rows by item.
    ASSERT_EQ(doSegundo.size(), 2);
    EXPECT_EQ(doSegundo[0].tipo(), QStringLiteral("M")); // newest first
    EXPECT_EQ(doSegundo[0].ordemServico, QStringLiteral("Balcão 77"));
    EXPECT_EQ(doSegundo[1].tipo(), QStringLiteral("A"));
    EXPECT_EQ(doSegundo[1].ordemServico, numeroOrdem);
    const QList<LinhaHistoricoServico> doPrimeiro = historicoServicos(*lerItemSerie(kSerieFuradeira));
    // The first unit doesn't see the manual row of the second.
    ASSERT_EQ(doPrimeiro.size(), 1);
    EXPECT_EQ(doPrimeiro[0].tipo(), QStringLiteral("A"));
    // A hand-entered row without a service date lists last, with an empty date.
    sql("UPDATE PreviaControleServico SET DataServico = Null WHERE PreviaControleServicoID = ?", {qlonglong(c.id)});
    EXPECT_FALSE(historicoServicos(*segundo).last().dataServico.isValid());
    EXPECT_FALSE(lerControleServico(c.id)->dataServico.isValid());
    // An item without client shows nothing.
    sql("UPDATE ProdutoSerie SET PessoaID = Null WHERE ProdutoSerieID = 16");
    // The item itself can't be read without a client, so callers must test the result before
    // asking for its history.
    EXPECT_FALSE(lerItemSerie(kSerieFuradeira2));
}

TEST_F(ControleServicoTeste, LinhaDaOrdemMudaSoAsDatasELinhaManualMudaTudo)
{
    const ItemSerie item = *lerItemSerie(kSerieFuradeira);
    // The control row is reached through the order line saved in the set-up.
    const long controleDaOrdem =
        numero("SELECT PreviaControleServicoID FROM PreviaControleServico WHERE PreviaTransacaoServicoID = ?",
               {qlonglong(linhaDaOrdem)});
    ControleServico a = *lerControleServico(controleDaOrdem);
    EXPECT_TRUE(a.daOrdem());
    EXPECT_EQ(a.servicoId, kServicoHora);
    EXPECT_EQ(a.codigo, QStringLiteral("S1"));
    a.servicoId = kServicoUnidade; // not taken for a row of an order
    a.dataGarantia = QDate(2024, 12, 31);
    ASSERT_TRUE(gravarControleServico(item, a, 1).ok);
    // The column stays null for a row of an order. The service is taken from the order line on
    // reading, which is why the reread row still gives kServicoHora.
    EXPECT_TRUE(valor("SELECT ServicoID FROM PreviaControleServico WHERE PreviaControleServicoID = ?",
                      {qlonglong(controleDaOrdem)})
                    .isNull());
    EXPECT_EQ(lerControleServico(controleDaOrdem)->dataGarantia, QDate(2024, 12, 31));
    EXPECT_EQ(lerControleServico(controleDaOrdem)->servicoId, kServicoHora);
    // A row of an order can't be deleted here; the refusal returns its own message.
    EXPECT_EQ(excluirControleServico(controleDaOrdem, 1).mensagem, kControleDaOrdem);

    ControleServico m = manual(kServicoUnidade, QDate(2024, 4, 2));
    ASSERT_TRUE(gravarControleServico(item, m, 1).ok);
    m.servicoId = kServicoHora;
    m.ordemServico = QStringLiteral("Visita 12");
    // The first save put the key into m, so this one changes the same row, service and order text
    // included.
    ASSERT_TRUE(gravarControleServico(item, m, 1).ok);
    const ControleServico relida = *lerControleServico(m.id);
    EXPECT_EQ(relida.servicoId, kServicoHora);
    EXPECT_EQ(relida.ordemServico, QStringLiteral("Visita 12"));
    ASSERT_TRUE(excluirControleServico(m.id, 1).ok);
    EXPECT_FALSE(lerControleServico(m.id));

    // What the check asks, in its order; nothing is written on a refusal.
    const struct {
        const char* campo;
        // Each entry spoils one field of a valid row. Lambdas without captures convert to this
        // plain function pointer.
        void (*estragar)(ControleServico&);
    } falhas[] = {{"txtServico", [](ControleServico& c) { c.servicoId = 0; }},
                  {"txtDataServico", [](ControleServico& c) { c.dataServico = {}; }},
                  {"txtDataGarantia", [](ControleServico& c) { c.dataGarantia = {}; }},
                  {"txtOrdemServico", [](ControleServico& c) { c.ordemServico = QStringLiteral("  "); }}};
    const long antes = numero("SELECT COUNT(*) FROM PreviaControleServico");
    for (const auto& f : falhas) {
        // A fresh valid row on each pass, so one field alone is wrong and the returned name must
        // be that of the field. Two blanks in the order text count as empty.
        ControleServico c = manual(kServicoUnidade, QDate(2024, 4, 2));
        f.estragar(c);
        EXPECT_EQ(gravarControleServico(item, c, 1).campo, QString::fromUtf8(f.campo));
    }
    EXPECT_EQ(numero("SELECT COUNT(*) FROM PreviaControleServico"), antes);
    // A group without the write right writes nothing.
    ControleServico recusada = manual(kServicoUnidade, QDate(2024, 4, 2));
    roteiro().esperarMensagemContendo(QStringLiteral("não permitida"));
    // The last argument is the write right: 0 here, 1 in the other calls.
    EXPECT_FALSE(gravarControleServico(item, recusada, 0).ok);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM PreviaControleServico"), antes);
}

} // namespace
} // namespace pedidos::teste

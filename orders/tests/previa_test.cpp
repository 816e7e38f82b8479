// The draft's header save in every mode with a walk-in client, its reload and delete, what a
// save may write of the party, and the statements the save sends, in order.
#include "orders/tests/previa_teste.h"

namespace pedidos::teste {
namespace {

class GravacaoPrevia : public TestePrevia {};

// The values senso, especie and conteudo go into modoDaAbertura. The others are expectations: tipo
// is what tipoPrevia() must return and tabela is the table that holds the draft's number, while
// menu only labels a failure.
struct CasoModo {
    const char* menu;
    long senso;
    const char* especie;
    const char* conteudo;
    long tipo;
    const char* tabela;
};

// The type depends on more than the contents: "V" gives 1 for a sale but 5 for a purchase, and
// "OS" gives 3, the same as the combined "VS".
const CasoModo kModos[] = {
    {"Proposta de Venda", 2, "O", "V", 1, "Orcamento"},
    {"Proposta de Prestação de Serviços", 2, "O", "S", 2, "Orcamento"},
    {"Proposta Conjugada", 2, "O", "VS", 3, "Orcamento"},
    {"Pedidos de Venda", 2, "P", "V", 1, "Pedido"},
    {"Pedidos de Prestação de Serviços", 2, "P", "S", 2, "Pedido"},
    {"Pedidos Conjugados", 2, "P", "VS", 3, "Pedido"},
    {"Pedidos de Compra", 1, "P", "V", 5, "Pedido"},
    {"Ordens de Serviço", 2, "S", "OS", 3, "OrdemServico"},
};

// A draft has two keys, both checked here: p.numero is the key in the table of its kind, and
// p.id() is the key in PreviaTransacao. Each pass deletes its own draft at the end, so the modes
// do not build on each other's rows.
TEST_F(GravacaoPrevia, CadaModoGravaNumeroCabecalhoClienteEEnderecoEVoltaPeloNumero)
{
    for (const CasoModo& c : kModos) {
        SCOPED_TRACE(c.menu);
        const ModoPrevia m = modoDaAbertura(c.senso, QString::fromUtf8(c.especie), QString::fromUtf8(c.conteudo), 0);
        EXPECT_EQ(m.tipoPrevia(), c.tipo);
        Previa p = previaAvulsa(m);
        const comum::Resultado r = gravarPrevia(p, 1, 1);
        ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
        EXPECT_EQ(r.mensagem, QStringLiteral("Gravação efetuada com êxito."));
        const QString tabela = QString::fromUtf8(c.tabela);
        // %1 is replaced in both places, which relies on each table's key being its name plus ID,
        // as in Pedido and PedidoID.
        EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %1ID = ? AND UnidadeOperacionalID = 7")
                             .arg(tabela),
                         {qlonglong(p.numero)}),
                  1);
        const long pessoa = p.cliente.pessoaId;
        ASSERT_GT(pessoa, 0);
        EXPECT_EQ(valor("SELECT Nome FROM Pessoa WHERE PessoaID = ?", {qlonglong(pessoa)}).toString(),
                  QStringLiteral("José da Conceição Goiânia"));
        // The walk-in person becomes a client in every mode, the purchase order included.
        EXPECT_EQ(numero("SELECT COUNT(*) FROM Pessoa_ClassePessoa WHERE PessoaID = ? AND ClassePessoaID = 1",
                         {qlonglong(pessoa)}),
                  1);
        EXPECT_EQ(numero("SELECT COUNT(*) FROM PessoaCliente WHERE PessoaID = ?", {qlonglong(pessoa)}), 1);
        EXPECT_EQ(numero("SELECT BairroID FROM PessoaEndereco WHERE PessoaID = ? AND TipoEnderecoID = 2",
                         {qlonglong(pessoa)}),
                  kSe);
        // The row holds a single point here, while observacao must be empty after the reload
        // below.
        EXPECT_EQ(valor("SELECT Descricao FROM PreviaTransacao WHERE PreviaTransacaoID = ?", {qlonglong(p.id())})
                      .toString(),
                  QStringLiteral("."));

        std::optional<Previa> lida = lerPrevia(m, p.numero);
        ASSERT_TRUE(lida);
        EXPECT_EQ(lida->id(), p.id());
        EXPECT_EQ(lida->cliente.nome, p.cliente.nome);
        EXPECT_EQ(lida->cabecalho().endereco.logradouro, QStringLiteral("Rua São Bento"));
        EXPECT_TRUE(lida->observacao.isEmpty());
        EXPECT_EQ(lida->situacaoId, kEmNegociacao);
        if (m.pedido()) {
            EXPECT_EQ(lida->situacaoPedido, kPedidoEmAndamento);
        }

        // Another kind or direction, or another unit, does not find it.
        ModoPrevia outro = m;
        // The kind is switched to one the mode does not have: a proposal is sought as an order, an
        // order or service order as a proposal.
        outro.especie = m.proposta() ? kPedido : kProposta;
        EXPECT_FALSE(lerPrevia(outro, p.numero));
        // The unit is not an argument of lerPrevia but comes from janela, which the whole test
        // shares. It goes back to 7 before the delete and the next mode.
        janela.unidade = -2;
        EXPECT_FALSE(lerPrevia(m, p.numero));
        janela.unidade = 7;

        // The reloaded draft is deleted, not p, so what lerPrevia returns must be complete enough
        // to find both rows.
        ASSERT_TRUE(excluirPrevia(*lida, 1).ok);
        EXPECT_EQ(numero("SELECT COUNT(*) FROM PreviaTransacao WHERE PreviaTransacaoID = ?", {qlonglong(p.id())}), 0);
        EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %1ID = ?").arg(tabela), {qlonglong(p.numero)}),
                  0);
    }
    EXPECT_EQ(textoPreviaInexistente(12), QStringLiteral("A Prévia número 12 não existe no Banco de Dados."));
}

TEST_F(GravacaoPrevia, NovaPreviaGravaClienteEnderecoNumeroECabecalhoNumaTransacao)
{
    Previa p = previaAvulsa(pedidoVenda());
    // Recording starts after the draft is built, so the list holds the statements of the save
    // alone.
    auto& g = gravarPassos();
    ASSERT_TRUE(gravarPrevia(p, 1, 1).ok);
    QStringList passos = transacoes::teste::resumirPassos(g.passos);
    // The order follows the ids: the person comes before the rows that refer to it, and the person
    // and the order number before the header that names both. Totals are written once the header
    // exists. Later steps are left open, apart from the closing COMMIT.
    EXPECT_EQ(passos.mid(0, 8),
              (QStringList{"BEGIN", "INSERT INTO Pessoa", "INSERT INTO Pessoa_ClassePessoa",
                           "INSERT INTO PessoaCliente", "INSERT INTO PessoaEndereco", "INSERT INTO Pedido",
                           "INSERT INTO PreviaTransacao", "UPDATE PreviaTransacao SET ValorTotalProdutos"}));
    EXPECT_EQ(passos.last(), QStringLiteral("COMMIT"));
    EXPECT_EQ(passos.count(QStringLiteral("BEGIN")), 1);
    // Old instalments are cleared even for a new draft that has none.
    EXPECT_TRUE(passos.contains(QStringLiteral("DELETE FROM PreviaTransacaoParcela")));
}

TEST_F(GravacaoPrevia, UmPassoQueFalhaNaoDeixaNumeroNemPessoaOrfaos)
{
    // The failures lie at different depths. When the header insert fails, five earlier inserts
    // have to be undone; when the address insert fails, three.
    for (const char* falha : {"INSERT INTO PreviaTransacao", "INSERT INTO Pedido", "INSERT INTO PessoaEndereco"}) {
        SCOPED_TRACE(falha);
        const long pessoas = numero("SELECT COUNT(*) FROM Pessoa");
        Previa p = previaAvulsa(pedidoVenda());
        // Has to be a reference, so that the failing statement set below reaches the recorder in
        // use and not a copy.
        auto& g = gravarPassos();
        g.falharEm = QString::fromUtf8(falha);
        // Registered before the save, because the message appears while the save runs.
        roteiro().esperarMensagemContendo("Informe o seguinte erro para a Vantorel");
        EXPECT_FALSE(gravarPrevia(p, 1, 1).ok);
        // The connection is taken back from the recorder before gravada is cleared, so the counts
        // below and the next pass start from the plain connection.
        goConexao = g.devolver();
        gravada = nullptr;
        EXPECT_EQ(numero("SELECT COUNT(*) FROM Pessoa"), pessoas);
        EXPECT_EQ(numero("SELECT COUNT(*) FROM Pedido"), 0);
        EXPECT_EQ(numero("SELECT COUNT(*) FROM PreviaTransacao"), 0);
        // The ids in memory must go back to 0 with the rollback. Left filled, they would name rows
        // that do not exist, and another save of p could take it for a stored draft.
        EXPECT_EQ(p.numero, 0);
        EXPECT_EQ(p.cliente.pessoaId, 0);
    }
}

// The last argument of gravarPrevia is the right to the party register, 1 with it and 0 without.
// Company 7 keeps its name even with the right, a chosen client is rewritten only with it, and a
// walk-in cannot be saved without it, since the save would have to register a person.
TEST_F(GravacaoPrevia, AEmpresaAsUnidadesEQuemNaoTemDireitoAoCadastroNaoSaoReescritos)
{
    const QString nomeEmpresa = valor("SELECT Nome FROM Pessoa WHERE PessoaID = 7").toString();
    Previa p = previaAvulsa(pedidoVenda());
    p.cliente.pessoaId = 7;
    p.cliente.nome = QStringLiteral("Nome digitado na prévia");
    ASSERT_TRUE(gravarPrevia(p, 1, 1).ok);
    EXPECT_EQ(valor("SELECT Nome FROM Pessoa WHERE PessoaID = 7").toString(), nomeEmpresa);
    EXPECT_EQ(numero("SELECT ClienteID FROM PreviaTransacao WHERE PreviaTransacaoID = ?", {qlonglong(p.id())}), 7);

    // A chosen client, without the party register's right: named on the draft, left as it is.
    Previa q = previaAvulsa(pedidoVenda());
    q.cliente.pessoaId = kCliente;
    q.cliente.nome = QStringLiteral("Outro nome");
    q.cliente.email = QStringLiteral("outro@example.com.br");
    ASSERT_TRUE(gravarPrevia(q, 1, 0).ok);
    EXPECT_EQ(valor("SELECT Nome FROM Pessoa WHERE PessoaID = 100").toString(), QStringLiteral("Cliente de São Paulo"));
    EXPECT_EQ(numero("SELECT ClienteID FROM PreviaTransacao WHERE PreviaTransacaoID = ?", {qlonglong(q.id())}),
              kCliente);

    // With the right the chosen client is rewritten; the trade name keeps 50 characters.
    const QString longo = QStringLiteral("Comércio de Parafusos e Ferragens São João Ltda - Goiânia");
    ASSERT_GT(longo.size(), 50);
    // q is already stored, so this save changes the same draft, now with the right.
    q.cliente.nome = longo;
    ASSERT_TRUE(gravarPrevia(q, 1, 1).ok);
    EXPECT_EQ(valor("SELECT Nome FROM Pessoa WHERE PessoaID = 100").toString(), longo);
    // The name has 57 characters, and its first 50 end in the space after the hyphen. Trimming
    // leaves 49, so the stored name has no space at its end.
    EXPECT_EQ(valor("SELECT NomeFantasia FROM Pessoa WHERE PessoaID = 100").toString(), longo.left(50).trimmed());

    // A walk-in client without that right: refused, nothing written.
    const long pessoas = numero("SELECT COUNT(*) FROM Pessoa");
    Previa r = previaAvulsa(pedidoVenda());
    roteiro()
        .esperarMensagem("Gravação de Registros não permitida para este Grupo de Usuários")
        .comIcone(ui::Icone::Critico);
    EXPECT_FALSE(gravarPrevia(r, 1, 0).ok);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Pessoa"), pessoas);
    // No number was assigned either, so the draft still counts as new.
    EXPECT_EQ(r.numero, 0);
}

TEST_F(GravacaoPrevia, ExclusaoLevaLinhasEquipamentosEControlesNumaTransacao)
{
    Previa p = previaAvulsa(modoDaAbertura(2, kOrdemServico, QStringLiteral("OS"), 147));
    ASSERT_TRUE(gravarPrevia(p, 1, 1).ok);
    transacoes::ServicoDocumento s;
    ASSERT_TRUE(escolherServicoPrevia(p, s, kServicoUnidade));
    s.quantidade = 1;
    // The save also puts the new row's id in s, which the control row below refers to.
    ASSERT_TRUE(gravarServicoPrevia(p, s, 1).ok);
    sql("INSERT INTO PreviaTransacaoEquipamento (PreviaTransacaoEquipamentoID, PreviaTransacaoID, ProdutoID, "
        "Quantidade) VALUES (1, ?, 1, 1)",
        {qlonglong(p.id())});
    // The control row points at both the equipment and the service line, so where foreign keys are
    // enforced it has to be deleted before either of them.
    sql("INSERT INTO PreviaControleServico (PreviaControleServicoID, PreviaTransacaoEquipamentoID, "
        "PreviaTransacaoServicoID) VALUES (1, 1, ?)",
        {qlonglong(s.transacaoServicoId)});
    ASSERT_TRUE(excluirPrevia(p, 1).ok);
    // The counts have no filter, since the draft made above is the only source of rows in these
    // tables.
    for (const char* t : {"PreviaControleServico", "PreviaTransacaoEquipamento", "PreviaTransacaoServico",
                          "PreviaTransacao", "OrdemServico"})
        EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))), 0) << t;
}

TEST_F(GravacaoPrevia, ExclusaoQueFalhaNoMeioDeixaAPreviaInteira)
{
    Previa p = previaAvulsa(pedidoVenda());
    ASSERT_TRUE(gravarPrevia(p, 1, 1).ok);
    transacoes::ProdutoDocumento l = linhaProduto(kParafuso, 2, 10);
    ASSERT_TRUE(gravarProdutoPrevia(p, l, 1).ok);
    auto& g = gravarPassos();
    // The draft has a product line but no service line. The delete for services is sent all the
    // same, which lets the failure fall between the first and the last step.
    g.falharEm = QStringLiteral("DELETE FROM PreviaTransacaoServico");
    roteiro().esperarMensagemContendo("Informe o seguinte erro para a Vantorel");
    EXPECT_FALSE(excluirPrevia(p, 1).ok);
    EXPECT_EQ(transacoes::teste::resumirPassos(g.passos).last(), QStringLiteral("ROLLBACK"));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM PreviaTransacaoProduto"), 1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Pedido"), 1);
    // The number stays in p after the failure, so the draft in memory still matches the rows that
    // the rollback kept.
    EXPECT_GT(p.numero, 0);
}

} // namespace
} // namespace pedidos::teste

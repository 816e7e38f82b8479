// An order as the sale it becomes: its lines priced and taxed as the transaction form prices and
// taxes the same sale typed by hand, a variant carried through, a changed line's discount, a
// company unit as the client, and the reservation the sale consumes.
#include "calc/estoque.h"
#include "orders/aprovacao_pedido.h"
#include "orders/conversao_pedido.h"
#include "orders/tests/previa_teste.h"
#include "schema/fixture/exemplos_teste.h"
#include "transactions/cabecalho_venda.h"
#include "transactions/linha_produto_venda.h"

namespace pedidos::teste {
namespace {

using transacoes::teste::kBueno;
using transacoes::teste::kGO;
using transacoes::teste::kMG;
using transacoes::teste::kSavassi;
using transacoes::teste::kSP;

// Compares two routes to the same sale: a draft that is saved and converted, and a sale typed
// directly through vendaDigitada. Both work on the rates and natures prepared here, so a
// difference in the stored columns comes from the route and not from the data.
class PedidoVenda : public TestePrevia {
protected:
    void SetUp() override
    {
        TestePrevia::SetUp();
        // From São Paulo: 7 % to Goiás, 12 % to Minas Gerais; Minas' own rate 18 % with 2 % FCP.
        sql("UPDATE Estado SET PercentualICMS = 7 WHERE EstadoID = ?", {qlonglong(kGO)});
        sql("UPDATE Estado SET PercentualICMSInterno = 18, PercentualFCP = 2 WHERE EstadoID = ?", {qlonglong(kMG)});
        dados->natureza("6102", "Venda de mercadoria a outro estado", transacoes::kSensoSaida,
                        transacoes::kNaturezaVendas);
        // Copied after 6102 is added, so that naturezas.at("6102") finds it in the tests.
        naturezas = dados->naturezas;
    }

    // The order is named by p.numero, not by the draft's id. That number exists only after a
    // successful save, so p must be saved first.
    ImportacaoPedido importacao(const Previa& p, long natureza) const
    {
        ImportacaoPedido i;
        i.pedidoId = p.numero;
        i.naturezaId = natureza;
        i.modalidadeFreteId = 9;
        return i;
    }

    // The order of a walk-in client the order registers (commercial address only), its lines
    // picked as the draft window picks them.
    Previa pedidoAvulso(const char* nome, int tipoPessoa, const char* documento, long bairro, long estado)
    {
        // No client id is set here. The save registers the person with its address and puts the
        // new id in p.cliente.pessoaId, where the caller reads it.
        Previa p = previaAvulsa(pedidoVenda());
        p.cliente.nome = QString::fromUtf8(nome);
        p.cliente.tipoPessoa = tipoPessoa;
        p.cliente.cpfCnpj = QString::fromUtf8(documento);
        p.cabecalho().endereco.bairroId = bairro;
        p.cabecalho().endereco.estadoId = estado;
        EXPECT_TRUE(gravarPrevia(p, 1, 1).ok);
        return p;
    }

    // Picking fills the product and its price and the quantity is added afterwards, so the save
    // sees both. A failed ASSERT leaves only this helper; the calling test continues.
    void linhaEscolhida(Previa& p, long produto, double quantidade)
    {
        transacoes::ProdutoDocumento l;
        ASSERT_TRUE(escolherProdutoPrevia(p, l, produto));
        l.quantidade = quantidade;
        ASSERT_TRUE(gravarProdutoPrevia(p, l, 1).ok);
    }

    // The same sale typed on the transaction form: the client, its address and the nature.
    long vendaDigitada(long pessoa, long natureza, long produto, double quantidade)
    {
        // The header is inserted before the line, because the line needs a transaction to belong
        // to. The nature is set before both.
        transacoes::Venda v = venda(1, pessoa);
        v.cabecalho().naturezaId = natureza;
        EXPECT_TRUE(transacoes::msInserir(v).ok);
        linha(v, produto, quantidade);
        EXPECT_TRUE(transacoes::msInserirProduto(v).ok);
        return v.cabecalho().transacaoId;
    }

    // Turns the list "A,B" into SELECT A || '|' || B, so that many columns are compared as one
    // text. Every comma splits, so an expression with a comma inside cannot be listed, and a null
    // in one column makes the whole joined text null. Table and column names go straight into the
    // SQL, which is why they come from literals.
    QString colunas(const char* tabela, const char* lista, long transacao)
    {
        return texto(QStringLiteral("SELECT %1 FROM %2 WHERE TransacaoID = ?")
                         .arg(QString::fromLatin1(lista).split(QLatin1Char(',')).join(QStringLiteral(" || '|' || ")),
                              QLatin1String(tabela)),
                     {qlonglong(transacao)});
    }
};

// Row and transaction ids are left out because they differ between the two sales. A new tax column
// is compared only once it is added to this list.
constexpr const char* kColunasLinha =
    "ProdutoID,ProdutoGradeID,NaturezaID,Quantidade,ValorUnitario,ValorItemOriginal,ValorAliquotaICMS,"
    "ValorBaseCalculoICMS,ValorICMS,ValorAliquotaIPI,ValorBaseCalculoIPI,ValorIPI,ValorBaseCalculoICMSSubst,"
    "ValorICMSSubst,ICMSSituacaoTributaria,PISBase,PISValor,COFINSBase,COFINSValor,vBCUFDest,pFCPUFDest,"
    "pICMSUFDest,pICMSInter,pICMSInterPart,vFCPUFDest,vICMSUFDest,vICMSUFRemet,ValorDesconto,ValorTotal";
constexpr const char* kColunasCabecalho = "ValorTotalProdutos,ValorTotalICMS,ValorTotalIPI,TotalICMSSubst,"
                                          "vICMSUFDest,vFCPUFDest,ValorTotalTransacao";

// Each case saves an order for a new client, converts it, types the same sale for that client and
// compares the rows. The fixed figures in icms and difal are checked as well, since two routes
// that agree could still both be wrong.
TEST_F(PedidoVenda, PedidoConvertidoEAVendaDigitadaColunaPorColuna)
{
    struct Caso {
        const char* nome;
        int tipoPessoa;
        const char* documento;
        long bairro, estado;
        long cobranca; // the district of a billing address, 0 for none
        const char* natureza;
        long produto;
        double quantidade;
        // Written as the database joins reals into text, hence 7.0 and not 7. For the São Paulo
        // case, 3 pieces at 10 make 30, and 18 % of that is 5.4.
        const char* icms;  // rate | value of the converted line
        const char* difal; // the destination's ICMS | its FCP
    };
    const Caso casos[] = {
        // 70,00 of goods to Goiás at 7 %, with and without a billing address.
        {"Comércio Goiânia Ltda", 2, "11444777000161", kBueno, kGO, 0, "6102", kPorca, 17.5, "7.0|4.9", "0.0|0.0"},
        {"Atacado Anápolis Ltda", 2, "33000167000101", kBueno, kGO, kBueno, "6102", kPorca, 17.5, "7.0|4.9", "0.0|0.0"},
        // Inside São Paulo at the state's own rate.
        {"Mercearia São Bento Ltda", 2, "60701190000104", 1, kSP, 0, "5102", kParafuso, 3, "18.0|5.4", "0.0|0.0"},
        // A consumer in Minas: 12 %, and 170,00 × (18 − 12) % and 2 % FCP to the destination.
        {"João Antônio Minas", 1, "39053344705", kSavassi, kMG, 0, "6108", kPorca, 42.5, "12.0|20.4", "10.2|3.4"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Previa p = pedidoAvulso(c.nome, c.tipoPessoa, c.documento, c.bairro, c.estado);
        const long cliente = p.cliente.pessoaId;
        ASSERT_NE(cliente, 0);
        // Added once the client has an id and before the line is priced. The case that has it
        // expects the same figures as the first one, so a billing address must not change the
        // rate.
        if (c.cobranca) endereco(cliente, 3, c.cobranca, "Rua da Cobrança", "9");
        linhaEscolhida(p, c.produto, c.quantidade);
        const long natureza = naturezas.at(c.natureza);
        const ResultadoConversao r = converterPedido(importacao(p, natureza), 1);
        ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
        // Uses the client that the order registered, so both sales take their tax from the same
        // person and address.
        const long digitada = vendaDigitada(cliente, natureza, c.produto, c.quantidade);
        EXPECT_EQ(colunas("TransacaoProduto", "ValorAliquotaICMS,ValorICMS", r.transacaoId), c.icms);
        EXPECT_EQ(colunas("TransacaoProduto", "vICMSUFDest,vFCPUFDest", r.transacaoId), c.difal);
        EXPECT_EQ(colunas("TransacaoProduto", kColunasLinha, r.transacaoId),
                  colunas("TransacaoProduto", kColunasLinha, digitada));
        EXPECT_EQ(colunas("Transacao", kColunasCabecalho, r.transacaoId),
                  colunas("Transacao", kColunasCabecalho, digitada));
        // The draft's own line showed that ICMS before the conversion.
        EXPECT_EQ(texto("SELECT ValorAliquotaICMS || '|' || ValorICMS FROM PreviaTransacaoProduto WHERE "
                        "PreviaTransacaoID = ?",
                        {qlonglong(p.id())}),
                  c.icms);
    }
}

TEST_F(PedidoVenda, VarianteEscolhidaComSeuPrecoChegaAVenda)
{
    // The variant belongs to product 1 and has a price of its own, 12.5, which must replace the
    // product's price on the line.
    sql("INSERT INTO ProdutoGrade (ProdutoGradeID, ProdutoID, Descricao, ValorUnitario, UnidadeOperacionalID) VALUES "
        "(5, 1, 'Inox São Paulo', 12.5, 7)");
    Previa p = pedidoComProdutos({});
    transacoes::ProdutoDocumento l;
    // Left without a choice, the product does not enter the line.
    EXPECT_FALSE(escolherProdutoPrevia(p, l, kParafuso, [](long, const QString&, long, double&) { return 0L; }));
    EXPECT_EQ(l.produtoId, 0);
    QString pedida;
    // The callback makes the choice: it returns the variant's id and writes the price through its
    // last parameter, a reference. The 5 becomes l.gradeId and the 12.5 becomes both the original
    // and the unit price, while the 0 returned in the call above counts as no choice.
    ASSERT_TRUE(escolherProdutoPrevia(p, l, kParafuso, [&](long produto, const QString& descricao, long, double& v) {
        EXPECT_EQ(produto, kParafuso);
        pedida = descricao;
        v = 12.5;
        return 5L;
    }));
    EXPECT_EQ(pedida, QStringLiteral("PARAFUSO SEXTAVADO"));
    EXPECT_EQ(l.gradeId, 5);
    EXPECT_DOUBLE_EQ(l.valorOriginal, 12.5);
    EXPECT_DOUBLE_EQ(l.valorUnitario, 12.5);
    // The row holds 'Inox São Paulo', and the lookup gives it back in capitals, the accented ã
    // included.
    EXPECT_EQ(descricaoGradePrevia(l.gradeId), QStringLiteral("INOX SÃO PAULO"));
    l.quantidade = 4;
    ASSERT_TRUE(gravarProdutoPrevia(p, l, 1).ok);
    ASSERT_TRUE(aprovarPedido(p, 1).ok);

    const ResultadoConversao r = converterPedido(importacao(p, naturezas.at("5102")), 1);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    const long t = r.transacaoId;
    // The total is 4 × 12.5 = 50, so the variant's price and not the product's went through the
    // conversion.
    EXPECT_EQ(colunas("TransacaoProduto", "ProdutoID,ProdutoGradeID,ValorUnitario,Quantidade,ValorTotal", t),
              "1|5|12.5|4.0|50.0");
}

TEST_F(PedidoVenda, LinhaAlteradaRecalculaODescontoETotaisEParcelasSeguemAsLinhas)
{
    // This flag is a global outside the fixture, so the test sets it back on its last line.
    gbImprimirDescontoEspecial = true;
    Previa p = pedidoComProdutos({});
    transacoes::ProdutoDocumento l = linhaProduto(kPorca, 2, 9); // 10 % off 10,00
    l.valorOriginal = 10;
    l.descontoConcedido = 10;
    ASSERT_TRUE(gravarProdutoPrevia(p, l, 1).ok);
    // The same l is saved again, so its row is changed and no second one is added. The discount
    // has to follow the quantity: 3 × 10 = 30, less 10 % is 27, whereas the amount from the first
    // save would still be 2.
    l.quantidade = 3;
    ASSERT_TRUE(gravarProdutoPrevia(p, l, 1).ok);
    EXPECT_EQ(texto("SELECT ValorDesconto || '|' || ValorTotal FROM PreviaTransacaoProduto"), "3.0|27.0");
    // The products total is before the discount, the draft total after it. A second row in place
    // of a change would give 20 + 30 = 50 here.
    EXPECT_EQ(texto("SELECT ValorTotalProdutos || '|' || ValorTotalPreviaTransacao FROM PreviaTransacao"), "30.0|27.0");
    // The line save also refreshes the totals held in p, without a reload.
    EXPECT_DOUBLE_EQ(p.cabecalho().totais.total, 27);
    // Only the sum is checked: however the total is split, the instalments must add up to the
    // discounted 27.
    EXPECT_DOUBLE_EQ(real("SELECT SUM(ValorParcela) FROM PreviaTransacaoParcela"), 27);

    const ResultadoConversao r = converterPedido(importacao(p, naturezas.at("5102")), 1);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(colunas("Transacao", "ValorTotalProdutos,ValorTotalDesconto,ValorTotalTransacao", r.transacaoId),
              "30.0|3.0|27.0");
    const QVariantList t{qlonglong(r.transacaoId)};
    // The entries of the converted sale must add up to the discounted total too, not to the 30 of
    // the products.
    EXPECT_DOUBLE_EQ(real("SELECT SUM(ValorOriginal) FROM Lancamento WHERE TransacaoID = ?", t), 27);
    gbImprimirDescontoEspecial = false;
}

TEST_F(PedidoVenda, PedidoParaUmaUnidadeDaEmpresaGuardaOCliente)
{
    // The unit's person id is negative. Code that took only ids above zero for a chosen client
    // would treat it as a walk-in and register a new person.
    schema::teste::inserirPessoa(conexao(), {.id = -2,
                                             .nome = QStringLiteral("Filial Goiânia"),
                                             .situacao = 1,
                                             .cpfCnpj = QStringLiteral("11222333000262"),
                                             .desabilitado = 0});
    // The address row must exist before its id is looked up below.
    endereco(-2, 2, kBueno, "Avenida T-63", "1200");
    Previa p = previaAvulsa(pedidoVenda());
    p.cliente.pessoaId = -2;
    p.cliente.nome = QStringLiteral("Filial Goiânia");
    p.cabecalho().endereco.pessoaEnderecoId =
        numero("SELECT PessoaEnderecoID FROM PessoaEndereco WHERE PessoaID = -2 AND TipoEnderecoID = 2");
    ASSERT_TRUE(gravarPrevia(p, 1, 1).ok);
    EXPECT_EQ(numero("SELECT ClienteID FROM PreviaTransacao WHERE PreviaTransacaoID = ?", {qlonglong(p.id())}), -2);
    const std::optional<Previa> lida = lerPrevia(p.modo, p.numero);
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->cliente.pessoaId, -2);
    EXPECT_EQ(lida->cliente.nome, QStringLiteral("Filial Goiânia"));
    // The draft was given only the id of this address, so the street and the state must come from
    // the stored row. They also show that the save left the unit's address as it was.
    EXPECT_EQ(lida->cabecalho().endereco.logradouro, QStringLiteral("Avenida T-63"));
    EXPECT_EQ(lida->cabecalho().endereco.estadoId, kGO);
}

TEST_F(PedidoVenda, VendaDoPedidoAprovadoConsomeASuaReserva)
{
    Previa p = pedidoComProdutos({{kParafuso, 3}, {kPorca, 2}});
    Previa outro = pedidoComProdutos({{kParafuso, 1}});
    ASSERT_TRUE(aprovarPedido(p, 1).ok);
    ASSERT_TRUE(aprovarPedido(outro, 1).ok);
    // With true, reservations are taken off the stock: 100 less the 3 and the 1 of the two
    // approved orders is 96.
    EXPECT_DOUBLE_EQ(gfCalcularEstoqueAtual(kParafuso, true), 96);

    const ResultadoConversao r = converterPedido(importacao(p, naturezas.at("5102")), 1);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    // What the conversion wrote: the three screws left the stock once, and only the other
    // order's reservation still holds one back.
    EXPECT_EQ(colunas("TransacaoProduto", "SUM(Quantidade)", r.transacaoId), "5");
    EXPECT_DOUBLE_EQ(gfCalcularEstoqueAtual(kParafuso, false), 97);
    // 97 in stock less the 1 still reserved is 96, the same as before the conversion. If the
    // converted order kept its reservation, its three screws would count twice and this would be
    // 93.
    EXPECT_DOUBLE_EQ(gfCalcularEstoqueAtual(kParafuso, true), 96);
    EXPECT_DOUBLE_EQ(gfCalcularEstoqueAtual(kPorca, true), 98);
    // Reservations are keyed by the order's number, so the conversion can remove those of p and
    // leave those of outro.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM EstoqueReservado WHERE PedidoID = ?", {qlonglong(p.numero)}), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM EstoqueReservado WHERE PedidoID = ?", {qlonglong(outro.numero)}), 1);
}

} // namespace
} // namespace pedidos::teste

// The rules of the form's checks that stand on the document: what each finds, on which control
// and in the order the form checks its fields.
#include "transactions/cabecalho_venda.h"
#include "transactions/consistencia_venda.h"
#include "transactions/linha_produto_venda.h"
#include "transactions/pagamentos_venda.h"
#include "transactions/servico_venda.h"
#include "transactions/tests/venda_teste.h"

#include <QStringList>

namespace transacoes::teste {
namespace {

// A key of 44 digits with its check digit (São Paulo, March 2024, CNPJ 12.345.678/0001-95).
const QString kChave = QStringLiteral("35240312345678000195550010000001231000001236");

QString campos(const FalhasCampo& falhas)
{
    QStringList nomes;
    for (const FalhaCampo& f : falhas) nomes << f.campo;
    return nomes.join(QLatin1Char(' '));
}

using Consistencia = TesteVenda;

TEST_F(Consistencia, CabecalhoNaOrdemDosCampos)
{
    Venda v = venda(1);
    EXPECT_EQ(campos(consistirCabecalho(v)), "");

    // An own invoice number on model 55 asks for the key; a card payment for the condition's
    // administrator; an empty address for the party's.
    v.cabecalho().numeroNota = QStringLiteral("123");
    v.cabecalho().chaveAcesso = kChave.left(43);
    v.cabecalho().tipoLancamentoId = 2;
    v.cabecalho().endereco = EnderecoDocumento{};
    const FalhasCampo f = consistirCabecalho(v);
    ASSERT_EQ(campos(f), "txtChaveAcesso cmbCondicoes cmbCliente");
    EXPECT_EQ(f[0].texto, "O código de acesso da NF-e esta invalido.");
    EXPECT_EQ(f[1].texto, "Administradora do Cartão de Crédito não foi cadastrado.");
    EXPECT_EQ(f[2].texto, "O Endereco Comercial do Cliente não está cadastrado.");
    v.cabecalho().chaveAcesso = kChave;
    EXPECT_FALSE(falhaDo(consistirCabecalho(v), "txtChaveAcesso"));

    // The other party's invoice already on another transaction of the supplier.
    Venda primeira = venda(5);
    primeira.cabecalho().notaTerceiro = true;
    primeira.cabecalho().numeroNota = QStringLiteral("123");
    primeira.cabecalho().chaveAcesso = kChave;
    ASSERT_TRUE(msInserir(primeira).ok);
    EXPECT_EQ(campos(consistirCabecalho(primeira)), ""); // its own number is not a duplicate
    Venda segunda = primeira;
    segunda.cabecalho().transacaoId = 0;
    const std::optional<FalhaCampo> duplicada = falhaDo(consistirCabecalho(segunda), "txtNumeroNota");
    ASSERT_TRUE(duplicada);
    EXPECT_EQ(duplicada->texto, "Nota Fiscal deste Fornecedor já existe no banco de dados central.");
}

TEST_F(Consistencia, LinhasEParcela)
{
    Venda v = venda(1, kClienteMG); // 5.102 to Belo Horizonte: the CFOP is for inside the state
    ASSERT_TRUE(msInserir(v).ok);
    linha(v, kPorca, 0);
    const FalhasCampo produto = consistirProduto(v);
    ASSERT_EQ(campos(produto), "cmbNaturezaProduto txtQuantidade");
    EXPECT_TRUE(produto[0].texto.startsWith("Atenção:\rNatureza de Operação/CFOP não confere com a UF"));
    EXPECT_EQ(produto[1].texto, "A quantidade do item deve ser maior que zero.");
    v.linha.quantidade = 2;
    EXPECT_EQ(campos(consistirProduto(venda(1))), "txtQuantidade"); // São Paulo agrees, no line yet

    v.servico.quantidade = 0;
    EXPECT_EQ(campos(consistirServico(v, false)), "txtQuantidadeServico");
    EXPECT_EQ(consistirServico(v, false).value(0).texto, kQuantidadeServicoNaoPositiva);

    ASSERT_TRUE(msInserirProduto(v).ok); // 30/60 days: titles due on 31/03 and 30/04
    v.pagamento.vencimento = QDate(2024, 3, 31);
    const FalhasCampo pagamento = consistirPagamento(v);
    ASSERT_EQ(campos(pagamento), "txtDataVencimento");
    EXPECT_EQ(pagamento[0].texto, "Registro já existe no banco de dados central.");
    v.pagamento.vencimento = QDate(2024, 4, 15);
    EXPECT_EQ(campos(consistirPagamento(v)), "");
}

} // namespace
} // namespace transacoes::teste

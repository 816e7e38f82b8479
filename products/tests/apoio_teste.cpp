/*
 * Prepares the database, the connection and the window services that the product tests run on. The
 * registers are seeded first, with fixed keys; a valid product is then built from those same keys
 * and stored through the real save, so it depends on the seeding. Failures are provoked by
 * wrapping the global connection, and the fixture lends its own main window to the user interface
 * for the length of each test.
 */
#include "products/tests/apoio_teste.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "platform/ui/servicos.h"

namespace produtos::teste {

void semearCadastros(db::Conexao& c)
{
    giTipoEmpresaID = 1234;
    configurar(c, QStringLiteral("QuantidadeCasasValorUnitario"), 2);
    // The keys are written out because the constants in the header and produtoValido refer to
    // them; changing one means changing the other.
    c.executar(QStringLiteral(
        "INSERT INTO UnidadeMedida (UnidadeMedidaID, Descricao, Simbologia, SimbologiaFCI, UnidadeOperacionalID) "
        "VALUES (1, 'Peça', 'PC', 'PC', 7), (2, 'Caixa', 'CX', 'CX', 7)"));
    c.executar(QStringLiteral("INSERT INTO SubGrupoProduto (SubGrupoProdutoID, GrupoProdutoID, Descricao, "
                              "UnidadeOperacionalID) VALUES (1, 1, 'Ferramentas', 7)"));
    c.executar(QStringLiteral(
        "INSERT INTO Marca (MarcaID, Descricao, UnidadeOperacionalID) VALUES (1, 'Tramontina', 7), (2, 'Gedore', 7)"));
    c.executar(QStringLiteral("INSERT INTO Especie (EspecieID, Descricao) VALUES (1, 'Caixa'), (2, 'Fardo')"));
    c.executar(QStringLiteral("INSERT INTO ClassificacaoFiscal (ClassificacaoFiscalID, Codigo, Descricao, "
                              "UnidadeOperacionalID, AliquotaIPI) VALUES (1, '8205.40.00', 'Chaves de fenda', 7, 5)"));
}

void configurar(db::Conexao& c, const QString& coluna, const QVariant& valor)
{
    // A placeholder can bind a value but not a column name, so the name is put into the text and
    // must be a real column of Configuracao.
    c.executar(QStringLiteral("UPDATE Configuracao SET %1 = ? WHERE ClienteID = 7").arg(coluna), {valor});
}

DadosProduto produtoValido(const QString& descricao, const QString& codigo)
{
    DadosProduto d;
    d.descricao = descricao;
    d.codigo = codigo;
    // A consistent EAN-13: 36 from the odd positions plus 3 × 33 from the even ones gives 135, so
    // the check digit is 5.
    d.codigoBarra = QStringLiteral("7891234567895");
    d.nacional = true;
    d.revenda = true;
    d.valorReal = QStringLiteral("1.234,567");
    d.unidadeMedidaID = kUnidadePeca;
    d.subGrupoProdutoID = kSubGrupoFerramentas;
    d.marcaID = kMarcaTramontina;
    d.grupoEstoqueID = kGrupoEstoque;
    d.aliquotaIPI = QStringLiteral("5");
    d.percentualComissao = QStringLiteral("2,5");
    d.minimo = QStringLiteral("1");
    d.maximo = QStringLiteral("100");
    d.especieID = kEspecieCaixa;
    d.pesoBruto = QStringLiteral("0,123456");
    d.pesoLiquido = QStringLiteral("0,1");
    d.quantidadeEmbalagem = QStringLiteral("12");
    d.origemID = 0;
    d.situacaoTributariaID = 0;
    d.centroCustoID = 1;
    d.classificacaoFiscalID = kNcmChave;
    d.situacaoTributaria = QStringLiteral("000");
    return d;
}

long criarProduto(const QString& descricao, const QString& codigo)
{
    DadosProduto d = produtoValido(descricao, codigo);
    // EXPECT is used because ASSERT cannot return from a function with a result. The save fills in
    // produtoID; after a failure the test carries on with whatever key is there.
    EXPECT_TRUE(gravarProduto(d, lerRegrasProduto(), 1));
    return d.produtoID;
}

// Inserts city, district and address in that order, as each refers to the one before. The state is
// reached through this chain, so only EstadoID matters, not the city's name. The fixed key 900
// allows one call per test.
void enderecoDaMatriz(db::Conexao& c, long plEstadoID)
{
    c.executar(QStringLiteral("INSERT INTO Cidade (CidadeID, Descricao, EstadoID, UnidadeOperacionalID) "
                              "VALUES (900, 'São Paulo', ?, 7)"),
               {qlonglong(plEstadoID)});
    c.executar(QStringLiteral(
        "INSERT INTO Bairro (BairroID, Descricao, CidadeID, UnidadeOperacionalID) VALUES (900, 'Sé', 900, 7)"));
    c.executar(QStringLiteral("INSERT INTO PessoaEndereco (PessoaEnderecoID, PessoaID, TipoEnderecoID, Logradouro, "
                              "BairroID, UnidadeOperacionalID) VALUES (900, 7, 2, 'Praça da Sé', 900, 7)"));
}

void falharQuando(const QString& psTrecho)
{
    // Reuses a wrapper that is already in place, so repeated calls change the text to fail on
    // instead of nesting wrappers.
    auto* c = dynamic_cast<schema::teste::ConexaoVigiada*>(goConexao.get());
    if (!c) {
        auto nova = std::make_unique<schema::teste::ConexaoVigiada>(std::move(goConexao));
        // The plain pointer is taken before ownership moves to goConexao, as nova is empty
        // afterwards.
        c = nova.get();
        goConexao = std::move(nova);
    }
    c->falharEm = psTrecho;
    c->falharSempre = true;
    c->mensagemFalha = QStringLiteral("falha de teste");
}

void TesteProdutos::SetUp()
{
    ComProdutos::SetUp();
    ui::definirServicos(&janela);
}

void TesteProdutos::TearDown()
{
    // Withdraws the window before the fixture that owns it is destroyed, so the services never
    // point at a dead object.
    ui::definirServicos(nullptr);
    ComProdutos::TearDown();
}

} // namespace produtos::teste

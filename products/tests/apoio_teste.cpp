#include "products/tests/apoio_teste.h"

#include "common/execucao.h"
#include "common/globais.h"

namespace produtos::teste {

void TesteProdutos::SetUp()
{
    TesteComBaseDados::SetUp();
    ui::definirServicos(&janela);
    giTipoEmpresaID = 1234;
    configurar("QuantidadeCasasValorUnitario", 2);
    sql("INSERT INTO UnidadeMedida (UnidadeMedidaID, Descricao, Simbologia, SimbologiaFCI, UnidadeOperacionalID) VALUES "
        "(1, 'Peça', 'PC', 'PC', 7), (2, 'Caixa', 'CX', 'CX', 7)");
    sql("INSERT INTO SubGrupoProduto (SubGrupoProdutoID, GrupoProdutoID, Descricao, UnidadeOperacionalID) VALUES "
        "(1, 1, 'Ferramentas', 7)");
    sql("INSERT INTO Marca (MarcaID, Descricao, UnidadeOperacionalID) VALUES (1, 'Tramontina', 7), (2, 'Gedore', 7)");
    sql("INSERT INTO Especie (EspecieID, Descricao) VALUES (1, 'Caixa'), (2, 'Fardo')");
    sql("INSERT INTO ClassificacaoFiscal (ClassificacaoFiscalID, Codigo, Descricao, UnidadeOperacionalID, AliquotaIPI) "
        "VALUES (1, '8205.40.00', 'Chaves de fenda', 7, 5)");
}

void TesteProdutos::TearDown()
{
    ui::definirServicos(nullptr);
    TesteComBaseDados::TearDown();
}

void TesteProdutos::sql(const QString& texto, const QVariantList& p) { conexao().executar(texto, p); }

double TesteProdutos::numero(const QString& consulta, const QVariantList& p)
{
    db::Recordset rs = conexao().consultar(consulta, p);
    return rs.eof() ? 0 : rs.campo(0).toDouble();
}

QString TesteProdutos::texto(const QString& consulta, const QVariantList& p)
{
    db::Recordset rs = conexao().consultar(consulta, p);
    return rs.eof() ? QStringLiteral("<sem linha>") : rs.campo(0).toString();
}

void TesteProdutos::configurar(const QString& coluna, const QVariant& valor)
{
    sql(QStringLiteral("UPDATE Configuracao SET %1 = ? WHERE ClienteID = 7").arg(coluna), {valor});
}

DadosProduto TesteProdutos::produtoValido(const QString& descricao, const QString& codigo)
{
    DadosProduto d;
    d.descricao = descricao;
    d.codigo = codigo;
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

long TesteProdutos::criarProduto(const QString& descricao, const QString& codigo)
{
    DadosProduto d = produtoValido(descricao, codigo);
    EXPECT_EQ(gravarProduto(d, lerRegrasProduto(), 1), kSqlExecutado);
    return d.produtoID;
}

void TesteProdutos::enderecoDaMatriz(long plEstadoID)
{
    sql("INSERT INTO Cidade (CidadeID, Descricao, EstadoID, UnidadeOperacionalID) VALUES (900, 'São Paulo', ?, 7)", {qlonglong(plEstadoID)});
    sql("INSERT INTO Bairro (BairroID, Descricao, CidadeID, UnidadeOperacionalID) VALUES (900, 'Sé', 900, 7)");
    sql("INSERT INTO PessoaEndereco (PessoaEnderecoID, PessoaID, TipoEnderecoID, Logradouro, BairroID, UnidadeOperacionalID) "
        "VALUES (900, 7, 2, 'Praça da Sé', 900, 7)");
}

void TesteProdutos::falharQuando(const QString& psTrecho)
{
    auto* c = dynamic_cast<ConexaoComFalha*>(goConexao.get());
    if (!c) {
        auto nova = std::make_unique<ConexaoComFalha>(std::move(goConexao));
        c = nova.get();
        goConexao = std::move(nova);
    }
    c->falharEm = psTrecho;
}

} // namespace produtos::teste

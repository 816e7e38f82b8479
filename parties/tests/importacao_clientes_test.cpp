// Client and product import from a desktop database file: each client once, with
// its kind judged by its number and the number stored as digits, three addresses
// and its localities found within their state; each product once, matched by its
// code, with its 27 state rates; a second run adds nothing.
#include "parties/importacao_clientes.h"

#include "common/globais.h"
#include "platform/db/conexao.h"
#include "schema/fixture/basedados_teste.h"
#include "schema/fixture/consulta_teste.h"
#include "schema/fixture/exemplos_teste.h"

#include <QDir>
#include <limits>
#include <gtest/gtest.h>

using namespace pessoas;

namespace {

class ImportacaoClientes : public schema::teste::TesteComBaseDados {
protected:
    void SetUp() override
    {
        TesteComBaseDados::SetUp();
        executar("INSERT INTO SubGrupoProduto (SubGrupoProdutoID, GrupoProdutoID, Descricao, UnidadeOperacionalID) "
                 "VALUES (1, 1, 'Geral', 7)");
        executar("INSERT INTO Cidade (CidadeID, Descricao, EstadoID, PrefixoDDD, UnidadeOperacionalID) "
                 "VALUES (901, 'Goiânia', 17, '62', 7)");
        executar("INSERT INTO Cidade (CidadeID, Descricao, EstadoID, PrefixoDDD, UnidadeOperacionalID) "
                 "VALUES (902, 'Santa Luzia', 21, '83', 7)"); // Paraíba
        schema::teste::inserirPessoa(conexao(), {.id = 40,
                                                 .nome = QStringLiteral("Já Cadastrada"),
                                                 .cpfCnpj = QStringLiteral("11222333000181")});
        arquivo_ = QDir(base().pasta()).filePath(QStringLiteral("Origem.MDB"));
        criarFonte();
    }

    void executar(const char* sql, const QVariantList& p = {}) { conexao().executar(QString::fromUtf8(sql), p); }
    long numero(const QString& sql, const QVariantList& p = {}) { return schema::teste::numero(conexao(), sql, p); }
    QString texto(const QString& sql, const QVariantList& p = {}) { return schema::teste::texto(conexao(), sql, p); }

    void criarFonte()
    {
        db::ParametrosConexao p;
        p.tipoAcesso = QStringLiteral("ACCESS");
        p.arquivo = arquivo_;
        p.criarSeAusente = true;
        auto c = db::Conexao::abrir(p);
        QStringList colunas{"cnpj", "razao_social", "email", "nome_fantasia", "ie", "contato", "obs", "estado",
                            "cidade", "bairro", "endereco", "complemento", "cep", "e_estado", "e_cidade",
                            "e_bairro", "e_endereco", "e_complemento", "e_cep"};
        c->executar("CREATE TABLE Clientes (" + colunas.join(" TEXT(255), ") + " TEXT(255))");
        const QList<QStringList> clientes = {
            {"12.345.678/0001-95", "Goiânia Ferragens Ltda", "compras@ferragens.com.br", "Ferragens", "10.123.456-7",
             "Márcia", "Cliente antigo", "Goiás", "Goiânia", "Setor Bueno", "Rua T-30, 100", "Sala 4", "74.215-010",
             "GO", "Goiânia", "Setor Oeste", "Rua 10, 5", "", "74120-020"},
            {"529.982.247-25", "José d'Ávila", "", "", "", "", "", "Minas Gerais", "Santa Luzia", "Centro",
             "Rua Direita, 1", "", "33010000", "", "", "", "", "", ""},
            {"11.222.333/0001-81", "Já Cadastrada", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
             ""},
        };
        for (const QStringList& l : clientes) {
            QVariantList v;
            for (const QString& x : l) v << x;
            c->executar("INSERT INTO Clientes (" + colunas.join(", ") + ") VALUES (?" + QString(", ?").repeated(18) + ")",
                        v);
        }
        c->executar("CREATE TABLE Produtos (Classificacao TEXT(20), Descricao TEXT(255), Referencia TEXT(50), "
                    "Valor DOUBLE)");
        c->executar("INSERT INTO Produtos VALUES ('73181500', 'Parafuso 1/4\" d''aço', 'PAR-14', 0.123456)");
        c->executar("INSERT INTO Produtos VALUES ('73181500', 'Porca sextavada', 'POR-01', 2.5)");
        c->fechar();
    }

    comum::Resultado importar()
    {
        OpcoesImportacaoClientes o;
        o.centroCustoID = 1;
        o.permissao = 1;
        return importarClientesProdutos(arquivo_, o);
    }

    QString arquivo_;
};

// A price below zero or not finite is no price: the product is left out and the run says why.
TEST_F(ImportacaoClientes, ProdutoComPrecoForaDaFaixaNaoEhImportado)
{
    {
        db::ParametrosConexao p;
        p.tipoAcesso = QStringLiteral("ACCESS");
        p.arquivo = arquivo_;
        auto c = db::Conexao::abrir(p);
        c->executar("INSERT INTO Produtos VALUES ('73181500', 'Arruela negativa', 'ARR-01', -99)");
        c->executar("INSERT INTO Produtos VALUES ('73181500', 'Arruela infinita', 'ARR-02', ?)",
                    {std::numeric_limits<double>::infinity()});
        c->fechar();
    }
    OpcoesImportacaoClientes o;
    o.centroCustoID = 1;
    o.permissao = 1;
    const comum::Resultado r = importarClientesProdutos(arquivo_, o);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem,
              QStringLiteral("O produto Arruela negativa tem o valor -99, que não é um preço; não foi importado."));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Produto"), 2);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Produto WHERE Codigo LIKE 'ARR%'"), 0);
}

TEST_F(ImportacaoClientes, ImportaCadaClienteEProdutoUmaVezSo)
{
    for (int vez = 0; vez < 2; ++vez) {
        EXPECT_TRUE(importar().ok) << vez;
        EXPECT_EQ(numero("SELECT COUNT(*) FROM Pessoa WHERE PessoaID > 40"), 2) << vez;
        EXPECT_EQ(numero("SELECT COUNT(*) FROM Pessoa WHERE Nome = 'Já Cadastrada'"), 1) << vez;
        EXPECT_EQ(numero("SELECT COUNT(*) FROM PessoaEndereco"), 6) << vez;
        EXPECT_EQ(numero("SELECT COUNT(*) FROM Produto"), 2) << vez;
        EXPECT_EQ(numero("SELECT COUNT(*) FROM ProdutoAliquota"), 54) << vez;
        EXPECT_EQ(numero("SELECT COUNT(*) FROM ClassificacaoFiscal WHERE Codigo = '73181500'"), 1) << vez;
        EXPECT_EQ(numero("SELECT COUNT(*) FROM Estado"), 27) << vez; // "GO" and "Goiás" are the state there is
    }

    struct Caso {
        const char* nome;
        const char* cpfCnpj;
        int tipo;
    };
    for (const Caso& c : {Caso{"Goiânia Ferragens Ltda", "12345678000195", 2}, Caso{"José d'Ávila", "52998224725", 1}}) {
        const QVariantList nome{QString::fromUtf8(c.nome)};
        EXPECT_EQ(texto("SELECT CpfCnpj FROM Pessoa WHERE Nome = ?", nome), QString::fromUtf8(c.cpfCnpj)) << c.nome;
        EXPECT_EQ(numero("SELECT TipoPessoaID FROM Pessoa WHERE Nome = ?", nome), c.tipo) << c.nome;
        EXPECT_EQ(numero("SELECT COUNT(*) FROM Pessoa_ClassePessoa C INNER JOIN Pessoa P ON P.PessoaID = C.PessoaID "
                         "WHERE P.Nome = ? AND C.ClassePessoaID = 1",
                         nome),
                  1);
        EXPECT_EQ(numero("SELECT COUNT(*) FROM PessoaCliente C INNER JOIN Pessoa P ON P.PessoaID = C.PessoaID "
                         "WHERE P.Nome = ? AND C.CentroCustoID = 1 AND C.DescontoPadrao = 0",
                         nome),
                  1);
        EXPECT_EQ(texto("SELECT TipoEnderecoID FROM PessoaEndereco E INNER JOIN Pessoa P ON P.PessoaID = E.PessoaID "
                        "WHERE P.Nome = ? ORDER BY TipoEnderecoID",
                        nome),
                  QStringLiteral("2"));
    }

    // Commercial and billing alike; delivery from its own columns; postal codes as digits.
    const QString enderecos = QStringLiteral(
        "SELECT E.TipoEnderecoID || ':' || E.Logradouro || ':' || COALESCE(E.Complemento, '') || ':' || E.Cep || ':' || "
        "B.Descricao || ':' || C.CidadeID FROM (PessoaEndereco E INNER JOIN Bairro B ON B.BairroID = E.BairroID) "
        "INNER JOIN Cidade C ON C.CidadeID = B.CidadeID WHERE E.PessoaID = ? ORDER BY E.TipoEnderecoID");
    const long ferragens = numero("SELECT PessoaID FROM Pessoa WHERE Nome = 'Goiânia Ferragens Ltda'");
    QStringList lidos;
    db::Recordset rs = conexao().consultar(enderecos, {qlonglong(ferragens)});
    for (; !rs.eof(); rs.moveNext()) lidos << rs.campo(0).toString();
    EXPECT_EQ(lidos, (QStringList{"2:Rua T-30, 100:Sala 4:74215010:Setor Bueno:901",
                                  "3:Rua T-30, 100:Sala 4:74215010:Setor Bueno:901",
                                  "4:Rua 10, 5::74120020:Setor Oeste:901"}));
    // Santa Luzia of Minas Gerais is not the one of Paraíba; an empty delivery names no district.
    const long jose = numero("SELECT PessoaID FROM Pessoa WHERE CpfCnpj = '52998224725'");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Cidade WHERE Descricao = 'Santa Luzia'"), 2);
    EXPECT_EQ(numero("SELECT C.EstadoID FROM (PessoaEndereco E INNER JOIN Bairro B ON B.BairroID = E.BairroID) "
                     "INNER JOIN Cidade C ON C.CidadeID = B.CidadeID WHERE E.PessoaID = ? AND E.TipoEnderecoID = 2",
                     {qlonglong(jose)}),
              6);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM PessoaEndereco WHERE PessoaID = ? AND TipoEnderecoID = 4 AND "
                     "BairroID IS NULL AND PontoDeReferencia = '.'",
                     {qlonglong(jose)}),
              1);

    EXPECT_EQ(texto("SELECT Descricao FROM Produto WHERE Codigo = 'PAR-14'"), QStringLiteral("Parafuso 1/4\" d'aço"));
    EXPECT_EQ(texto("SELECT ValorReais FROM Produto WHERE Codigo = 'PAR-14'").toDouble(), 0.12346);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProdutoAliquota A INNER JOIN Produto P ON P.ProdutoID = A.ProdutoID "
                     "WHERE P.Codigo = 'POR-01' AND A.AliquotaICMS = 18 AND A.EstadoID BETWEEN 1 AND 27"),
              27);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Produto WHERE UnidadeMedidaID = 6 AND SubGrupoProdutoID = 1 AND "
                     "CentroCustoID = 1 AND SituacaoTributaria = '000' AND Importado = 1"),
              2);
}

TEST_F(ImportacaoClientes, SemTabelaNaOrigemOErroChegaAQuemChamou)
{
    db::ParametrosConexao p;
    p.tipoAcesso = QStringLiteral("ACCESS");
    p.arquivo = arquivo_;
    auto c = db::Conexao::abrir(p);
    c->executar("DROP TABLE Produtos");
    c->fechar();
    EXPECT_THROW((void)importar(), db::ErroBD);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Pessoa WHERE PessoaID > 40"), 2); // the clients before the error stay
}

} // namespace

// Banks and card administrators saved as parties of their role with their bank row.
#include "treasury/tests/apoio_tesouraria.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "parties/pessoa.h"
#include "treasury/bancos.h"

namespace {

using namespace tesouraria;

class Bancos : public teste::TesteTesouraria {
protected:
    DadosBanco banco(const char* nome, const char* numero)
    {
        DadosBanco d;
        d.nome = QString::fromUtf8(nome);
        d.fantasia = QStringLiteral("  Fantasia  ");
        d.codigo = QString::fromUtf8(numero);
        d.contato = QStringLiteral("João");
        return d;
    }
    double contar(const char* tabela, long pessoa)
    {
        return numero(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PessoaID = ?").arg(QLatin1String(tabela)),
                      {qlonglong(pessoa)});
    }
};

TEST_F(Bancos, BancoGravadoComoPessoaDaClasseComSuaLinhaDeBanco)
{
    // The shipped 341 goes, and a new 341 takes its place in another unit.
    EXPECT_TRUE(gfExcluirBanco(11, kClasseBanco, 1).ok);
    EXPECT_EQ(contar("Pessoa", 11), 0);
    EXPECT_EQ(contar("PessoaBanco", 11), 0);

    janela.unidade = -2;
    gdtDataTrabalho = QDate(2024, 3, 15);
    DadosBanco d = banco("  Banco Itaú Unibanco S/A  ", " 341 ");
    ASSERT_TRUE(gfGravarBanco(d, kClasseBanco, 1).ok);
    ASSERT_GT(d.pessoaID, 0);
    db::Recordset rs = conexao().consultar(QStringLiteral("SELECT * FROM Pessoa WHERE PessoaID = ?"), {qlonglong(d.pessoaID)});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs[QStringLiteral("Nome")].toString(), QStringLiteral("Banco Itaú Unibanco S/A"));
    EXPECT_EQ(rs[QStringLiteral("NomeFantasia")].toString(), QStringLiteral("Fantasia"));
    EXPECT_EQ(rs[QStringLiteral("Codigo")].toString(), QStringLiteral("341"));
    EXPECT_EQ(rs[QStringLiteral("NomeContato")].toString(), QStringLiteral("João"));
    EXPECT_TRUE(rs[QStringLiteral("Observacao")].isNull());
    EXPECT_TRUE(rs[QStringLiteral("Email")].isNull());
    EXPECT_EQ(rs[QStringLiteral("CpfCnpj")].toString(), QStringLiteral("00000000000000"));
    EXPECT_EQ(rs[QStringLiteral("TipoPessoaID")].toInt(), 2);
    EXPECT_EQ(rs[QStringLiteral("SituacaoID")].toInt(), 1);
    EXPECT_EQ(rs[QStringLiteral("UnidadeOperacionalID")].toInt(), -2);
    EXPECT_EQ(rs[QStringLiteral("DataInclusao")].toDate(), QDate(2024, 3, 15));
    EXPECT_EQ(rs[QStringLiteral("UsuarioInclusao")].toInt(), glUsuarioID);
    rs.fechar();
    EXPECT_EQ(pessoas::classesPessoa(d.pessoaID), QList<int>{kClasseBanco});
    EXPECT_EQ(numero(QStringLiteral("SELECT UnidadeOperacionalID FROM PessoaBanco WHERE PessoaID = ?"),
                     {qlonglong(d.pessoaID)}),
              -2);

    // An update rewrites the party's columns and its role; the unit and bank row stay.
    janela.unidade = 7;
    d.nome = QStringLiteral("Banco Itaú S/A");
    d.codigo = QStringLiteral("0341");
    d.observacao = QStringLiteral("Agência São Paulo");
    ASSERT_TRUE(gfGravarBanco(d, kClasseBanco, 1).ok);
    const auto lido = gfLerBanco(d.pessoaID);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->nome, QStringLiteral("Banco Itaú S/A"));
    EXPECT_EQ(lido->codigo, QStringLiteral("0341"));
    EXPECT_EQ(lido->observacao, QStringLiteral("Agência São Paulo"));
    EXPECT_EQ(numero(QStringLiteral("SELECT UnidadeOperacionalID FROM Pessoa WHERE PessoaID = ?"),
                     {qlonglong(d.pessoaID)}),
              -2);
    EXPECT_EQ(contar("PessoaBanco", d.pessoaID), 1);
    EXPECT_EQ(contar("Pessoa_ClassePessoa", d.pessoaID), 1);
}

TEST_F(Bancos, NumeroRepetidoSoContaEntreBancos)
{
    EXPECT_TRUE(gfNumeroBancoDuplicado(QStringLiteral(" 341 "), 0));
    EXPECT_FALSE(gfNumeroBancoDuplicado(QStringLiteral("341"), 11)); // its own number
    EXPECT_FALSE(gfNumeroBancoDuplicado(QStringLiteral("999"), 0));
    // A party without a bank row holding the number does not count.
    executar(QStringLiteral("UPDATE Pessoa SET Codigo = '999' WHERE PessoaID = -1"));
    EXPECT_FALSE(gfNumeroBancoDuplicado(QStringLiteral("999"), 0));
    // The name check covers parties of every role.
    EXPECT_TRUE(pessoas::nomeDuplicado(QStringLiteral("Consumidor Final "), 0));
    EXPECT_FALSE(pessoas::nomeDuplicado(QStringLiteral("Banco Itaú S/A"), 11));
}

TEST_F(Bancos, AdministradoraNaoGravaNumero)
{
    DadosBanco d = banco("Cartões Goiânia Ltda", "123");
    ASSERT_TRUE(gfGravarBanco(d, kClasseAdministradoraCartao, 1).ok);
    EXPECT_EQ(texto(QStringLiteral("SELECT Codigo FROM Pessoa WHERE PessoaID = ?"), {qlonglong(d.pessoaID)}), QString());
    EXPECT_EQ(pessoas::classesPessoa(d.pessoaID), QList<int>{kClasseAdministradoraCartao});
    EXPECT_EQ(contar("PessoaBanco", d.pessoaID), 1);
    EXPECT_TRUE(gfExcluirBanco(d.pessoaID, kClasseAdministradoraCartao, 1).ok);
    EXPECT_EQ(contar("Pessoa", d.pessoaID), 0);
}

TEST_F(Bancos, FalhaNoMeioDaGravacaoNaoDeixaNada)
{
    const double pessoas = numero(QStringLiteral("SELECT COUNT(*) FROM Pessoa"));
    falharNaInstrucao(QStringLiteral("INSERT INTO PessoaBanco"));
    esperarErroBanco();
    DadosBanco d = banco("Banco de Goiânia", "707");
    const comum::Resultado r = gfGravarBanco(d, kClasseBanco, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(d.pessoaID, 0);
    EXPECT_EQ(r.mensagem, QStringLiteral("Erro na gravação do registro."));
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Pessoa")), pessoas);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Pessoa_ClassePessoa WHERE ClassePessoaID = 7")), 4);
}

TEST_F(Bancos, BancoEmUsoNaoEExcluido)
{
    // A bank account at the bank keeps it: nothing of the party goes.
    executar(QStringLiteral("INSERT INTO ContaMovimento (ContaMovimentoID, PessoaID, Numero, UnidadeOperacionalID) "
                            "VALUES (1, 10, '12345', 7)"));
    esperarErroBanco();
    EXPECT_FALSE(gfExcluirBanco(10, kClasseBanco, 1).ok);
    EXPECT_EQ(contar("Pessoa", 10), 1);
    EXPECT_EQ(contar("PessoaBanco", 10), 1);
    EXPECT_EQ(contar("Pessoa_ClassePessoa", 10), 1);
}

TEST_F(Bancos, SemPermissaoNadaEGravado)
{
    roteiro().esperarMensagem(QStringLiteral("Gravação de Registros não permitida para este Grupo de Usuários"));
    DadosBanco d = banco("Banco de Goiânia", "707");
    EXPECT_FALSE(gfGravarBanco(d, kClasseBanco, 0).ok);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Pessoa WHERE Codigo = '707'")), 0);
}

} // namespace

// The account register's rules that depend on the bank.
#include "treasury/tests/apoio_tesouraria.h"

#include "treasury/contas_movimento.h"

namespace {

using namespace tesouraria;

class ContasMovimento : public teste::TesteTesouraria {};

// Every bank of the table keeps the rules its entry gives; a bank without one gets 1 to 10
// digits and no company code.
TEST_F(ContasMovimento, RegrasDeCadaBancoDaTabela)
{
    for (const BancoConta& b : gfBancosConta()) {
        SCOPED_TRACE(b.numero.toStdString());
        EXPECT_EQ(gfBancoConta(b.numero), &b);
        EXPECT_EQ(b.numero.size(), 3);
        EXPECT_GE(b.larguraConta, 1);
        EXPECT_LE(b.larguraConta, 10); // the register's widest account
        const LimitesNumeroConta l = gfLimitesNumeroConta(b.numero);
        EXPECT_EQ(l.minimo, b.contaDeLarguraFixa ? b.larguraConta : 1);
        EXPECT_EQ(l.maximo, b.contaDeLarguraFixa ? b.larguraConta : 10);
        EXPECT_EQ(gfRemessaExigeCodigoEmpresa(b.numero), b.remessaExigeCodigoEmpresa);
    }
    const struct {
        const char* banco;
        bool naTabela;
        const char* mensagem;
        bool exigeCodigo;
    } casos[] = {
        {"341", true, "Conta deve conter no mínimo 5 e no máximo 5 dígitos.", false},
        {" 341 ", true, "Conta deve conter no mínimo 5 e no máximo 5 dígitos.", false},
        {"237", true, "Conta deve conter no mínimo 1 e no máximo 10 dígitos.", true},
        {"001", false, "Conta deve conter no mínimo 1 e no máximo 10 dígitos.", false},
        {"", false, "Conta deve conter no mínimo 1 e no máximo 10 dígitos.", false},
    };
    for (const auto& c : casos) {
        const QString banco = QLatin1String(c.banco);
        SCOPED_TRACE(c.banco);
        EXPECT_EQ(gfBancoConta(banco) != nullptr, c.naTabela);
        EXPECT_EQ(gfMensagemTamanhoConta(gfLimitesNumeroConta(banco)), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(gfRemessaExigeCodigoEmpresa(banco), c.exigeCodigo);
    }
}

// The shipped banks, their numbers read from the register as the account window reads them.
TEST_F(ContasMovimento, BancosDoCadastroComSuasRegras)
{
    const struct {
        const char* nome;
        const char* numero;
        int minimo, maximo;
        bool exigeCodigo;
    } casos[] = {
        {"Banco Itaú S/A", "341", 5, 5, false},
        {"Banco Bradesco S/A", "237", 1, 10, true},
        {"Banco do Brasil S/A", "001", 1, 10, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const long id =
            numero(QStringLiteral("SELECT PessoaID FROM Pessoa WHERE Nome = ?"), {QString::fromUtf8(c.nome)});
        ASSERT_GT(id, 0);
        const QString banco = gfPegarNumeroBanco(id);
        EXPECT_EQ(banco, QLatin1String(c.numero));
        const LimitesNumeroConta l = gfLimitesNumeroConta(banco);
        EXPECT_EQ(l.minimo, c.minimo);
        EXPECT_EQ(l.maximo, c.maximo);
        EXPECT_EQ(gfRemessaExigeCodigoEmpresa(banco), c.exigeCodigo);
    }
    EXPECT_EQ(gfPegarNumeroBanco(99999), QString());
}

} // namespace

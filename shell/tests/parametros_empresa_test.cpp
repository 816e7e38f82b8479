// Company parameters: activity digits, the CNPJ as digits, flags and the one-transaction save.
#include "common/globais.h"
#include "schema/fixture/basedados_teste.h"
#include "shell/parametros_empresa.h"

#include <gtest/gtest.h>

namespace {

class ParametrosEmpresaTeste : public schema::teste::TesteComBaseDados {};

TEST(DigitosTipoEmpresa, CaixasEmOrdem)
{
    struct Caso {
        bool i, c, s, b;
        int esperado;
    };
    const Caso casos[] = {{true, true, true, true, 1234},
                          {false, false, true, false, 3},
                          {true, false, false, true, 14},
                          {false, false, false, false, 0}};
    for (const Caso& k : casos) {
        ParametrosEmpresa p;
        p.industria = k.i;
        p.comercio = k.c;
        p.servico = k.s;
        p.balcao = k.b;
        EXPECT_EQ(gfDigitosTipoEmpresa(p), k.esperado);
        ParametrosEmpresa volta;
        gfAplicarTipoEmpresa(volta, k.esperado);
        EXPECT_EQ(gfDigitosTipoEmpresa(volta), k.esperado);
    }
}

TEST_F(ParametrosEmpresaTeste, GravaCnpjSoComDigitosEReleOsValores)
{
    ParametrosEmpresa p;
    ASSERT_TRUE(gfLerParametrosEmpresa(p));
    EXPECT_EQ(p.clienteID, 7);
    p.nome = QStringLiteral("  Oficina Modelo  ");
    p.cnpj = QStringLiteral("11.222.333/0001-81");
    p.industria = p.comercio = p.balcao = false;
    p.servico = true;
    p.bloquearOrcado = true;
    p.situacaoST = 2;
    p.redutorFixoST = 7.5; // only option 3 keeps a fixed rate
    p.apresentarTipoEmpresa = false;
    ASSERT_TRUE(gfGravarParametrosEmpresa(p).ok);
    EXPECT_EQ(gsNomeEmpresa, QStringLiteral("Oficina Modelo"));

    db::Recordset rs = goConexao->consultar(QStringLiteral(
        "SELECT P.Nome, P.NomeFantasia, P.CpfCnpj, C.TipoEmpresaID, C.BloquearLancamentoOrcado, C.RedutorFixoST, "
        "C.SitSubstituicaoTributaria FROM Configuracao C INNER JOIN Pessoa P ON P.PessoaID = C.ClienteID"));
    EXPECT_EQ(rs.campo(QStringLiteral("Nome")).toString(), QStringLiteral("Oficina Modelo"));
    EXPECT_EQ(rs.campo(QStringLiteral("NomeFantasia")).toString(), QStringLiteral("Oficina Modelo"));
    EXPECT_EQ(rs.campo(QStringLiteral("CpfCnpj")).toString(), QStringLiteral("11222333000181"));
    EXPECT_EQ(rs.campo(QStringLiteral("TipoEmpresaID")).toInt(), 3);
    EXPECT_EQ(rs.campo(QStringLiteral("BloquearLancamentoOrcado")).toInt(), 1);
    EXPECT_EQ(rs.campo(QStringLiteral("RedutorFixoST")).toDouble(), 0.0);
    EXPECT_EQ(rs.campo(QStringLiteral("SitSubstituicaoTributaria")).toInt(), 2);
    rs.fechar();

    ParametrosEmpresa lido;
    ASSERT_TRUE(gfLerParametrosEmpresa(lido));
    EXPECT_TRUE(lido.bloquearOrcado);
    EXPECT_TRUE(lido.servico);
    EXPECT_FALSE(lido.industria);
    EXPECT_FALSE(lido.apresentarTipoEmpresa);
    EXPECT_TRUE(lido.caminhoLogotipo.isEmpty());
}

TEST_F(ParametrosEmpresaTeste, FalhaNaSegundaInstrucaoNaoDeixaNadaGravado)
{
    ParametrosEmpresa p;
    ASSERT_TRUE(gfLerParametrosEmpresa(p));
    const int tipoAntes = gfDigitosTipoEmpresa(p);
    p.industria = p.comercio = p.balcao = false;
    p.servico = true;
    p.nome = QString(300, QLatin1Char('N')); // longer than Pessoa.Nome: the party update fails
    roteiro().esperarQualquerMensagem();
    EXPECT_FALSE(gfGravarParametrosEmpresa(p).ok);
    ParametrosEmpresa lido;
    ASSERT_TRUE(gfLerParametrosEmpresa(lido));
    EXPECT_EQ(gfDigitosTipoEmpresa(lido), tipoAntes);
}

// The freight rate and the fixed ST rate are rates: below zero the save is refused, naming
// the field, and the row keeps what it had. A negative fixed rate under another option is
// not kept at all, so it passes.
TEST_F(ParametrosEmpresaTeste, AliquotasNegativasRecusadasSemGravarNada)
{
    struct Caso {
        const char* nome;
        double frete;
        int situacaoST;
        double fixo;
        const char* campo; // empty: saved
    };
    const Caso casos[] = {
        {"frete negativo", -0.01, 1, 0, "txtAliquotaFrete"},
        {"fixo negativo na opção 3", 12, 3, -1.5, "txtRedutoFixoST"},
        {"fixo negativo fora da opção 3", 12, 2, -1.5, ""},
        {"frete zero e fixo zero", 0, 3, 0, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ParametrosEmpresa p;
        ASSERT_TRUE(gfLerParametrosEmpresa(p));
        p.nome = QStringLiteral("Padaria São João");
        p.aliquotaFrete = c.frete;
        p.situacaoST = c.situacaoST;
        p.redutorFixoST = c.fixo;
        const comum::Resultado r = gfGravarParametrosEmpresa(p);
        ParametrosEmpresa lido;
        ASSERT_TRUE(gfLerParametrosEmpresa(lido));
        if (*c.campo) {
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.campo, QString::fromLatin1(c.campo));
            EXPECT_NE(lido.nome, QStringLiteral("Padaria São João"));
            EXPECT_GE(lido.aliquotaFrete, 0.0);
            EXPECT_GE(lido.redutorFixoST, 0.0);
        } else {
            EXPECT_TRUE(r.ok);
            EXPECT_EQ(lido.nome, QStringLiteral("Padaria São João"));
            EXPECT_DOUBLE_EQ(lido.aliquotaFrete, c.frete);
            EXPECT_DOUBLE_EQ(lido.redutorFixoST, 0.0);
        }
    }
}

} // namespace

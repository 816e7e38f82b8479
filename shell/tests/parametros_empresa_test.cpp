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
    const Caso casos[] = {{true, true, true, true, 1234}, {false, false, true, false, 3}, {true, false, false, true, 14}, {false, false, false, false, 0}};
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

} // namespace

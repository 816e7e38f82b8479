// The production cost items: a group granted their screens may write through them, and an item
// that still has monthly values stays when its delete is refused.
#include "common/direitos_tela.h"
#include "common/globais.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teste/janela_principal.h"
#include "schema/fixture/basedados_teste.h"
#include "schema/fixture/consulta_teste.h"
#include "stock/custos_producao.h"

namespace estoque::teste_custos {
namespace {

constexpr qint16 kGravarCusto = 1;

class CustosProducao : public schema::teste::TesteComBaseDados {
protected:
    void SetUp() override
    {
        TesteComBaseDados::SetUp();
        ui::definirServicos(&janela);
        conexao().executar("INSERT INTO UnidadeMedida (UnidadeMedidaID, Descricao, Simbologia, UnidadeOperacionalID) "
                           "VALUES (901, 'Quilowatt-hora', 'kWh', 7)");
    }
    void TearDown() override
    {
        ui::definirServicos(nullptr);
        TesteComBaseDados::TearDown();
    }
    long numero(const QString& sql) { return schema::teste::numero(conexao(), sql); }
    ui::teste::JanelaPrincipalTeste janela;
};

TEST_F(CustosProducao, TelasDosCadastrosPodemSerConcedidasAUmGrupo)
{
    conexao().executar("INSERT INTO GrupoUsuario (GrupoUsuarioID, Descricao) VALUES (5, 'Produção Goiânia')");
    for (const char* nome : {"frmProducaoProcesso", "frmProducaoEtapa", "frmProducaoCusto"}) {
        SCOPED_TRACE(nome);
        EXPECT_FALSE(gfLerDireitoTelaPorNome(5, QLatin1String(nome)).acesso);
        conexao().executar("INSERT INTO Tela_GrupoUsuario (TelaID, GrupoUsuarioID, GravacaoExclusao) SELECT TelaID, 5, "
                           "1 FROM Tela WHERE NomeForm = ?",
                           {QLatin1String(nome)});
        const DireitoTela d = gfLerDireitoTelaPorNome(5, QLatin1String(nome));
        EXPECT_TRUE(d.acesso);
        EXPECT_TRUE(d.gravar);
    }
}

TEST_F(CustosProducao, ItemComValoresNaoSeExcluiEUmValorPorMes)
{
    CustoProducao c{0, QStringLiteral("  Energia da fábrica de São Paulo  "), 901};
    ASSERT_TRUE(gravarCustoProducao(c, kGravarCusto).ok);
    EXPECT_EQ(schema::teste::texto(conexao(), "SELECT Descricao FROM CustoProducao"),
              QStringLiteral("Energia da fábrica de São Paulo"));
    CustoProducao outro{0, QStringLiteral("Energia da fábrica de São Paulo"), 901};
    EXPECT_EQ(gravarCustoProducao(outro, kGravarCusto).mensagem,
              QStringLiteral("Registro já existe no banco de dados central."));
    ValorCustoProducao v{0, c.id, QDate(2024, 3, 17), 1520.456};
    ASSERT_TRUE(gravarValorCustoProducao(v, kGravarCusto).ok);
    EXPECT_EQ(valoresCustoProducao(c.id).value(0).mesAno, QDate(2024, 3, 1));
    EXPECT_DOUBLE_EQ(valoresCustoProducao(c.id).value(0).valor, 1520.46);
    ValorCustoProducao repetido{0, c.id, QDate(2024, 3, 1), 10};
    EXPECT_EQ(gravarValorCustoProducao(repetido, kGravarCusto).mensagem, kMesRepetidoCusto);
    // A cost below zero is refused, nothing written.
    ValorCustoProducao abaixo{0, c.id, QDate(2024, 4, 1), -0.01};
    const comum::Resultado recusado = gravarValorCustoProducao(abaixo, kGravarCusto);
    EXPECT_EQ(recusado.mensagem, QStringLiteral("O campo \"Valor\" não pode ser negativo."));
    EXPECT_EQ(recusado.campo, QStringLiteral("txtValorValor"));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM CustoProducaoValorMesAno"), 1);
    // The values' reference keeps the item.
    roteiro().esperarQualquerMensagem();
    EXPECT_FALSE(excluirCustoProducao(c.id, kGravarCusto).ok);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM CustoProducao"), 1);
    ASSERT_TRUE(excluirValorCustoProducao(v.id, kGravarCusto).ok);
    EXPECT_TRUE(excluirCustoProducao(c.id, kGravarCusto).ok);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM CustoProducao"), 0);
}

} // namespace
} // namespace estoque::teste_custos

// Version 85: the production registers get their screen rows, found by form name, and the blank
// observations of productions become '.'.
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/ui/dialogos_roteiro.h"
#include "schema/fixture/consulta_teste.h"
#include "schema/fixture/esquema_teste.h"
#include "schema/passos.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs step 85 on a copy of the version-84 model and checks the rows it adds to Tela and the text
// it changes in Producao. The fixture opens the copy, and passo() installs a scripted dialog seam
// for the length of one run, so a test can call it twice to show that nothing is added again.
// Values to compare with, and rows to be changed, have to be in place before the first passo().
class Versao85Teste : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta_.isValid());
        ASSERT_TRUE(schema::teste::abrirCopiaDoModelo(84, pasta_.path()));
    }
    void TearDown() override { gfRestaurarGlobais(); }
    void sql(const QString& s) { goConexao->executar(s); }
    long numero(const QString& s) { return schema::teste::numero(*goConexao, s); }
    QString texto(const QString& s) { return schema::teste::texto(*goConexao, s); }
    void passo()
    {
        ui::DialogosRoteiro seam([](const QString&) {});
        ui::SeamInstalado instalado(seam);
        schema::ContextoPasso contexto(*goConexao, gsTipoAcesso);
        schema::passoVersao(85)(contexto);
    }

    QTemporaryDir pasta_;
};

TEST_F(Versao85Teste, TelasDosCadastrosDeProducaoUmaVezCada)
{
    // Read before the step runs: new rows must take ids above the highest one in use, and
    // afterwards that value would include them.
    const long antes = numero("SELECT MAX(TelaID) FROM Tela");
    passo();
    passo();
    const struct {
        const char* nomeForm;
        const char* descricao;
    } esperadas[] = {
        {"frmProducaoProcesso", "Movimentos --> Engenharia de Produção --> Processos de Produção"},
        {"frmProducaoEtapa", "Movimentos --> Engenharia de Produção --> Etapas de Produção"},
        {"frmProducaoCusto", "Movimentos --> Custos e Despesas de Produção"},
    };
    for (const auto& e : esperadas) {
        const QString onde = QStringLiteral(" FROM Tela WHERE NomeForm = '%1'").arg(QLatin1String(e.nomeForm));
        EXPECT_EQ(numero("SELECT COUNT(*)" + onde), 1) << e.nomeForm;
        EXPECT_EQ(texto("SELECT Descricao" + onde), QString::fromUtf8(e.descricao));
        EXPECT_GT(numero("SELECT TelaID" + onde), antes);
    }
    EXPECT_EQ(texto("SELECT NomeForm FROM Tela WHERE TelaID = 156"), QStringLiteral("frmProducaoEngenharia"));
}

TEST_F(Versao85Teste, ObservacoesEmBrancoDasProducoesViramPonto)
{
    sql("INSERT INTO Producao (ProducaoID, UnidadeOperacionalID, CentroCustoID, TipoProducaoID, Observacao) VALUES "
        "(1, 7, 1, 1, Null), (2, -2, 1, 2, Null), (3, 7, 1, 1, 'Lote para São Paulo')");
    passo();
    // Rows 1 and 2 were Null in units 7 and -2, so 2 shows that the change is not limited to one
    // unit.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Producao WHERE Observacao = '.'"), 2);
    EXPECT_EQ(texto("SELECT Observacao FROM Producao WHERE ProducaoID = 3"), QStringLiteral("Lote para São Paulo"));
}

} // namespace

#include "banco_teste.h"

#include "common/globais.h"
#include "schema/fixture/consulta_teste.h"

namespace calc::teste {

void BancoCalc::SetUp()
{
    ui::teste::garantirAplicacao();
    gfRestaurarGlobais();
    ASSERT_TRUE(pasta_.isValid());
    goConexao = abrirBancoTeste(pasta_.filePath(QStringLiteral("Telvarin.MDB")));
    criarTabelas(*goConexao);
    gsUsuario = QStringLiteral("teste");
    gsNomeEmpresa = QStringLiteral("Empresa Teste");
    glUsuarioID = 1;
    gdtDataTrabalho = QDate(2024, 3, 15);
    gdPercentualICMS = -1;
    sql(QStringLiteral("INSERT INTO Configuracao (ClienteID, AliquotaICMSProduto, OptanteSimplesFederal, EstadoID, "
                       "AliquotaFrete, UtilizarRevendedorConsumidor) VALUES (7, 0, 3, 1, 0, 0)"));
    sql(QStringLiteral("INSERT INTO Estado (EstadoID, UF, PercentualICMS, PercentualICMSRevenda, "
                       "PercentualICMSInterno, PercentualFCP) VALUES (1, 'SP', 18, 12, 18, 0)"));
    roteiro_ = std::make_unique<ui::teste::Roteiro>();
}

void BancoCalc::TearDown()
{
    roteiro_.reset();
    if (goConexao) goConexao->fechar();
    gfRestaurarGlobais();
}

void BancoCalc::sql(const QString& texto, const QVariantList& parametros)
{
    goConexao->executar(texto, parametros);
}

double BancoCalc::numero(const QString& consulta, const QVariantList& parametros)
{
    return schema::teste::celula(*goConexao, consulta, parametros).toDouble();
}

int BancoCalc::contar(const QString& consulta, const QVariantList& parametros)
{
    return static_cast<int>(numero(consulta, parametros));
}

void BancoCalc::configurar(const QString& coluna, const QVariant& valor)
{
    sql(QStringLiteral("UPDATE Configuracao SET %1 = ? WHERE ClienteID = 7").arg(coluna), {valor});
}

} // namespace calc::teste

#include "parties/telas/tests/apoio_teste.h"

#include "common/nulos.h"
#include "platform/ui/formulario.h"
#include "platform/ui/teste/roteiro.h"

namespace pessoas::teste {

void TesteCadastro::SetUpTestSuite() { ui::teste::garantirAplicacao(); }

void TesteCadastro::SetUp()
{
    TesteComBaseDados::SetUp();
    ui::definirServicos(&janela);
}

void TesteCadastro::TearDown()
{
    ui::destruirFormularios();
    ui::definirServicos(nullptr);
    TesteComBaseDados::TearDown();
}

long TesteCadastro::numero(const QString& sql, const QVariantList& p)
{
    db::Recordset rs = conexao().consultar(sql, p);
    return rs.eof() ? 0 : gfTratarNuloInteiro(rs.campo(0));
}

QString TesteCadastro::texto(const QString& sql, const QVariantList& p)
{
    db::Recordset rs = conexao().consultar(sql, p);
    return rs.eof() ? QString() : rs.campo(0).toString();
}

void TesteCadastro::confirmarGravacao()
{
    roteiro().esperarMensagem(QStringLiteral("Confirma a gravação ?"), ui::Resposta::Sim);
}

void TesteCadastro::confirmarExclusao()
{
    roteiro().esperarMensagem(QStringLiteral("Confirma a exclusão ?"), ui::Resposta::Sim);
}

} // namespace pessoas::teste

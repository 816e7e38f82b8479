/*
 * Points the process-wide program folder, settings file and window services at the test's own
 * before a test and clears them in reverse order afterwards, ahead of the database teardown.
 */
#include "nfe_gerenciador/tests/base_nfe.h"

#include "platform/arquivos/caminhos.h"
#include "platform/db/conexao.h"

namespace nfegerenciador::teste {

void BaseNFe::SetUp()
{
    TesteComBaseDados::SetUp();
    ASSERT_TRUE(pasta_.isValid());
    arquivos::definirPastaPrograma(pasta_.path());
    registro::definirArquivoDoUsuario(pasta_.filePath(QStringLiteral("config/registro.json")));
    registro_ = std::make_unique<registro::Registro>();
    ui::definirServicos(&janela);
}

void BaseNFe::TearDown()
{
    ui::definirServicos(nullptr);
    registro::definirArquivoDoUsuario({});
    arquivos::definirPastaPrograma({});
    TesteComBaseDados::TearDown();
}

QString BaseNFe::texto(const QString& sql, const QVariantList& p)
{
    db::Recordset rs = conexao().consultar(sql, p);
    // The marker keeps a missing row distinct from an empty value.
    return rs.eof() ? QStringLiteral("<sem linha>") : rs.campo(0).toString();
}

} // namespace nfegerenciador::teste

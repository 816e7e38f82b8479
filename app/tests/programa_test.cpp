// What ships beside the program.
#include "platform/arquivos/caminhos.h"
#include "platform/ui/formulario.h"
#include "schema/fixture/janela_teste.h"
#include "shell/telas/frmCVersao.h"

#include <QFile>
#include <QTextBrowser>

namespace {

// Opens the news window with the program folder set to the installed one and checks, through the
// text the browser widget shows, that the shipped page was loaded.
class Programa : public schema::teste::TesteJanela {};

TEST_F(Programa, PaginaDeNovidadesInstaladaComOPrograma)
{
    const QString pasta = QStringLiteral(TELVARIN_PASTA_PROGRAMA);
    // A missing page ends the test here, before any window is built.
    ASSERT_TRUE(QFile::exists(pasta + QStringLiteral("/KaltorVersao.htm")));
    arquivos::definirPastaPrograma(pasta);
    auto& f = ui::formulario<frmCVersao>();
    ui::teste::mostrar(&f);
    const QString texto = f.wbsVersao->toPlainText();
    EXPECT_FALSE(texto.contains(QStringLiteral("Página não encontrada")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Novidades do Sistema - Versão 1.082"))) << texto.toStdString();
}

} // namespace

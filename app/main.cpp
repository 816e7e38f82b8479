#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

#include "app/janelas_programa.h"
#include "common/globais.h"
#include "platform/ui/dialogos_qt.h"
#include "platform/ui/formulario.h"
#include "shell/configuracao.h"
#include "common/consultas.h"
#include "common/telas/tela.h"
#include "shell/estacao.h"
#include "shell/telas/frmCVersao.h"
#include "shell/telas/frmLibAdm.h"
#include "shell/telas/frmConBD.h"
#include "shell/telas/frmMDI.h"
#include "shell/telas/frmdire.h"
#include "shell/telas/frmfire.h"
#include "shell/inicializacao.h"
#include "shell/telas/ganchos_programa.h"

#if __has_include("schema/telas/frmatual.h")
#include "schema/telas/frmatual.h"
#define TELVARIN_COM_ATUALIZACAO 1
#endif

#if __has_include("calc/ibpt.h")
#include "calc/ibpt.h"
#include "calc/resultado_impressora.h"
#include "shell/parametros_empresa.h"
#define TELVARIN_COM_CALCULOS 1
#endif

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Telvarin"));
    // The program ends when the main window closes, not when the splash or the login does.
    QApplication::setQuitOnLastWindowClosed(false);

    ui::instalarTelasQt();
    gfInstalarGanchosPrograma();
    gsNumeroHD = gfNumeroEstacao();
    gfRegistrarJanelasPrograma();

    // Without a settings file the set-up window opens, and the program ends
    // when it closes; the user starts it again with the new settings.
    gfDefinirExibicaoConBD([] { ui::formulario<frmConBD>().mostrarModal(); });
#ifdef TELVARIN_COM_ATUALIZACAO
    gfDefinirAtualizacaoBD([] { ui::formulario<schema::frmatual>(); });
#endif
    frmfire::definirAberturaJanelaPrincipal([] { frmMDI::instancia(); });
    frmMDI::definirMarcacaoNovaVersao([](long plUsuarioID) { gfMarcarNovaVersaoUsuario(plUsuarioID); });
    gfDefinirLiberacaoAdministrador([] { gfMostrarLiberacaoAdministrador(); });
    gfDefinirValidacaoUsuario([] { gfMostrarValidacaoUsuario(); });
#ifdef TELVARIN_COM_CALCULOS
    // Saving the company parameters with the IBPT source refreshes every NCM and service.
    gfDefinirAtualizacaoIBPT(gfAtualizarPercentuaisIBPT);
    calc::definirAbridorArquivo([](const QString& caminho) { QDesktopServices::openUrl(QUrl::fromLocalFile(caminho)); });
#endif

    try {
        ui::formulario<frmdire>().mostrar();
        return app.exec();
    } catch (const FimDoPrograma& fim) {
        return fim.codigo();
    }
}

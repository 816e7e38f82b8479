#include <QApplication>

#include "app/janelas_programa.h"
#include "common/globais.h"
#include "platform/ui/formulario.h"
#include "shell/configuracao.h"
#include "common/consultas.h"
#include "common/tela.h"
#include "shell/estacao.h"
#include "shell/frmCVersao.h"
#include "shell/frmLibAdm.h"
#include "shell/frmConBD.h"
#include "shell/frmMDI.h"
#include "shell/frmdire.h"
#include "shell/frmfire.h"
#include "shell/inicializacao.h"

#if __has_include("schema/frmatual.h")
#include "schema/frmatual.h"
#define TELVARIN_COM_ATUALIZACAO 1
#endif

#if __has_include("calc/ibpt.h")
#include "calc/ibpt.h"
#include "shell/parametros_empresa.h"
#define TELVARIN_COM_CALCULOS 1
#endif

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Telvarin"));
    // The program ends when the main window closes, not when the splash or the login does.
    QApplication::setQuitOnLastWindowClosed(false);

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
#endif

    try {
        ui::formulario<frmdire>().mostrar();
        return app.exec();
    } catch (const FimDoPrograma& fim) {
        return fim.codigo();
    }
}

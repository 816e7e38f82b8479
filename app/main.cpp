#include <QApplication>

#include "common/globais.h"
#include "platform/ui/formulario.h"
#include "shell/configuracao.h"
#include "common/consultas.h"
#include "shell/estacao.h"
#include "shell/frmCVersao.h"
#include "shell/frmLibAdm.h"
#include "shell/frmConBD.h"
#include "shell/frmMDI.h"
#include "shell/frmdire.h"
#include "shell/frmfire.h"
#include "shell/inicializacao.h"
#include "shell/janelas.h"
#include "shell/registro_janelas_shell.h"

#if __has_include("schema/frmatual.h")
#include "schema/frmatual.h"
#define TELVARIN_COM_ATUALIZACAO 1
#endif

#if __has_include("reports/registro_relatorios.h")
#include "reports/registro_relatorios.h"
#define TELVARIN_COM_RELATORIOS 1
#endif

#if __has_include("calc/ibpt.h")
#include "calc/ibpt.h"
#include "shell/parametros_empresa.h"
#define TELVARIN_COM_CALCULOS 1
#endif

#if __has_include("parties/registro_janelas.h")
#include "parties/registro_janelas.h"
#define TELVARIN_COM_PESSOAS 1
#endif

#if __has_include("receivables/telas/registro_janelas_contas.h")
#include "receivables/telas/registro_janelas_contas.h"
#define TELVARIN_COM_CONTAS 1
#endif

// The windows the menus open. Each subsystem adds its own here:
//   gfRegistrarJanela<frmUsuar>("frmUsuar");
static void registrarJanelas()
{
    gfRegistrarJanelasControleAcesso();
#ifdef TELVARIN_COM_RELATORIOS
    gfRegistrarJanelasRelatorios();
#endif
#ifdef TELVARIN_COM_PESSOAS
    gfRegistrarJanelasPessoas();
#endif
#ifdef TELVARIN_COM_CONTAS
    gfRegistrarJanelasContas();
#endif
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Telvarin"));
    // The program ends when the main window closes, not when the splash or the login does.
    QApplication::setQuitOnLastWindowClosed(false);

    gfInstalarGanchosPrograma();
    gsNumeroHD = gfNumeroEstacao();
    registrarJanelas();

    // Without a settings file the set-up window opens, and the program ends
    // when it closes; the user starts it again with the new settings.
    gfDefinirExibicaoConBD([] { ui::formulario<frmConBD>().mostrarModal(); });
#ifdef TELVARIN_COM_ATUALIZACAO
    gfDefinirAtualizacaoBD([] { ui::formulario<schema::frmatual>(); });
#endif
    frmfire::definirAberturaJanelaPrincipal([] { frmMDI::instancia(); });
    frmMDI::definirMarcacaoNovaVersao([](long plUsuarioID) { gfMarcarNovaVersaoUsuario(plUsuarioID); });
    gfDefinirLiberacaoAdministrador([] { gfMostrarLiberacaoAdministrador(); });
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

#include <QApplication>
#include <QStandardPaths>
#include <memory>

#include "app/aplicacao_programa.h"
#include "app/janelas_programa.h"
#include "platform/impressorafiscal/simulador.h"
#include "common/globais.h"
#include "platform/ui/aparencia.h"
#include "platform/ui/diario_programa.h"
#include "platform/ui/dialogos_qt.h"
#include "platform/ui/geometria.h"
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
    AplicacaoTelvarin app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Telvarin"));
    // The program ends when the main window closes, not when the splash or the login does.
    QApplication::setQuitOnLastWindowClosed(false);

    ui::instalarTelasQt();
    ui::instalarTraducoesQt();
    ui::instalarTemaIcones();
    QApplication::setWindowIcon(ui::iconePrograma());
    // Each user finds the windows where he left them.
    ui::definirArquivoGeometrias(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
                                 + QStringLiteral("/janelas.ini"));
    ui::definirUsuarioGeometrias([] { return gsUsuario; });
    // What went wrong without stopping the work, for the support window and for whoever helps.
    ui::definirArquivoDoDiario(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
                               + QStringLiteral("/diario.log"));
    gfInstalarGanchosPrograma();
    gsNumeroHD = gfNumeroEstacao();
    gfRegistrarJanelasPrograma();
    // No fiscal printer's library is in reach here: TELVARIN_IMPRESSORA_FISCAL=simulador puts the
    // simulator in its place, writing its return file to TELVARIN_RETORNO_IMPRESSORA (a folder).
    std::unique_ptr<impressorafiscal::SimuladorImpressoraFiscal> simuladorFiscal;
    if (qEnvironmentVariable("TELVARIN_IMPRESSORA_FISCAL") == QStringLiteral("simulador")) {
        simuladorFiscal = std::make_unique<impressorafiscal::SimuladorImpressoraFiscal>();
        const QString pasta = qEnvironmentVariable("TELVARIN_RETORNO_IMPRESSORA");
        simuladorFiscal->definirPastaRetorno(
            pasta.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) : pasta);
    }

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

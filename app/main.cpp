#include <QApplication>

#include "shell/configuracao.h"
#include "shell/frmConBD.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Telvarin"));

    // Without a settings file the set-up window opens, and the program ends
    // when it closes; the user starts it again with the new settings.
    gfDefinirExibicaoConBD([] { ui::formulario<frmConBD>().mostrarModal(); });
    if (!gfLerArquivoConfiguracao())
        return 1;
    return 0;
}

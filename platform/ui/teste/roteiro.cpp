#include "platform/ui/teste/roteiro.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace ui::teste {

Roteiro::Roteiro()
    : DialogosRoteiro([](const QString& motivo) { ADD_FAILURE() << motivo.toStdString(); })
{
    definirDialogos(this);
}

Roteiro::~Roteiro()
{
    verificarConsumido();
    definirDialogos(nullptr);
}

void garantirAplicacao()
{
    if (QApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char nome[] = "telvarin-testes";
    static char* argv[] = {nome, nullptr};
    // Lives until the program ends; widgets of every test need it.
    new QApplication(argc, argv);
}

} // namespace ui::teste

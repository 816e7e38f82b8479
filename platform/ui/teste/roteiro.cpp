#include "platform/ui/teste/roteiro.h"

#include <QCoreApplication>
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
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char nome[] = "telvarin-testes";
    static char* argv[] = {nome, nullptr};
    // Lives until the program ends.
    new QCoreApplication(argc, argv);
}

} // namespace ui::teste

// The main of every screen test program: the offscreen QApplication exists before
// any fixture, so the database fixture finds it and makes no application of its own.
#include "platform/ui/teste/tela.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ui::teste::prepararTelas(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#pragma once
// Makes the treasury registers known to the menus and to the screens that open them.
void gfRegistrarJanelasTesouraria();

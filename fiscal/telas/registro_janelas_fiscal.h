#pragma once
// Registers the fiscal-file windows with the menus.
void gfRegistrarJanelasFiscal();

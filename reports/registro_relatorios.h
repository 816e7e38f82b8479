#pragma once
// Registers the report windows of this library with the menus.
void gfRegistrarJanelasRelatorios();

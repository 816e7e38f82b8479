#pragma once
// Makes the windows of the commercial transactions known to the menus, which
// enables their entries.
void gfRegistrarJanelasTransacoes();

#pragma once
// Makes the receivables and payables windows known to the menus, and the daily
// processing to the start-up gate.
void gfRegistrarJanelasContas();

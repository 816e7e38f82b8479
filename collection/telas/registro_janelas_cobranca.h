#pragma once
// Makes the collection windows (portfolios, bank slips, remittance) known to the menus.
void gfRegistrarJanelasCobranca();

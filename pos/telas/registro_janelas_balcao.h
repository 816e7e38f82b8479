#pragma once
// Makes the counter-sale windows (express sale, its payment, configuration, special routines
// and the bank-data dialogs of its titles) known to the menus.
void gfRegistrarJanelasBalcao();

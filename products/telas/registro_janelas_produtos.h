#pragma once
// Makes the product windows known to the menus (which enables their entries), and
// installs the variant picker that the line loading of the calculations opens.
void gfRegistrarJanelasProdutos();

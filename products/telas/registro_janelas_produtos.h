#pragma once
// Makes the product windows known to the menus (which enables their entries).
void gfRegistrarJanelasProdutos();

#pragma once
// Makes the party and register windows known to the menus.
void gfRegistrarJanelasPessoas();

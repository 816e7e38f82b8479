#pragma once
// The stock, serial, price and label report windows with their screen numbers.
void gfRegistrarJanelasRelatoriosEstoque();

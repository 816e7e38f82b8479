#pragma once
// The manager's event windows and its parameters screen, under the names its
// buttons open. They check no screen of their own: they write with the right of
// the manager's screen (gfPermissaoGerenciadorNFe).
void gfRegistrarJanelasEventosNFe();

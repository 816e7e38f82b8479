#pragma once
// The manager's event windows and its parameters screen, under the names its
// buttons open. They write with the manager screen's right (screen 123).
void gfRegistrarJanelasEventosNFe();

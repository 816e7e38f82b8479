#pragma once
// Registers the NF-e manager's windows and hands the NF-e service component its
// DANFE printer (Lumidoc).
void gfRegistrarJanelasNFe();

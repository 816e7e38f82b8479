#pragma once
// The windows of the contracts subsystem, registered once at start-up.
void gfRegistrarJanelasContratos();

#pragma once
// The windows of the stock subsystem, registered once at start-up.
void gfRegistrarJanelasEstoque();

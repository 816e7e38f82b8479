#pragma once
// The windows of the processing of customers' goods, registered once at start-up.
void gfRegistrarJanelasIndustrializacao();

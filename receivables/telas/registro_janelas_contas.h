#pragma once
// Makes the receivables and payables windows known at start-up: the window registry (and
// with it their menu entries) and the daily-processing window of the start-up gate.
void gfRegistrarJanelasContas();

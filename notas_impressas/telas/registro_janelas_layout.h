#pragma once
// The windows of the invoice and sales-order layouts, registered once at start-up.
void gfRegistrarJanelasLayoutNotas();

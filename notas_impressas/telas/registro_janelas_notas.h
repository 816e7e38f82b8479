#pragma once
// The windows of the invoices printed on pre-printed forms, with their screens.
void gfRegistrarJanelasNotasImpressas();

#pragma once
// The windows of the orders subsystem, registered once at start-up.
void gfRegistrarJanelasPedidos();

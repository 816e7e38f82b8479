#pragma once
// Every window of the program that the menus open, each subsystem's in turn.
// The program calls it once at start; the every-window test calls it too.
void gfRegistrarJanelasPrograma();

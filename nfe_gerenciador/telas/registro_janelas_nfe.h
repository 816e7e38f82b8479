#pragma once
// Registers the NF-e manager's windows and hands the NF-e service component its
// DANFE printer (Lumidoc).
#include <QString>

void gfRegistrarJanelasNFe();

// The correction letter of an event file through Lumidoc, with this program's
// dialog seam and settings store (the component's CC-e printer).
bool gfImprimirCCeLumidoc(const QString& psEvento, const QString& psPdf, int piModo);

#pragma once
// The NF-e's recipient indicator (indIEDest) comes from the same routine the
// transactions use: one definition in the program.
#include "transactions/indicador_ie.h"

#pragma once
// What the NF-e manager uses of the NF-e builder: the settings reader, the
// invoice-row readers, the next number, the answer-cut positions, the XML reader
// and the NF-e mail with its body.
#include "nfe/email_nfe.h"
#include "nfe/numeracao.h"
#include "nfe/registro_nfe.h"
#include "nfe/texto_xml.h"

#pragma once
// Postal-code lookup in the installation's Cep.MDB (table Ceps), which also makes
// sure that the code's state, city and neighbourhood exist in the company database.
#include <QString>

// Name of the postal-code file looked for in CAMINHO_CEP, CAMINHO_REDE and the program folder.
inline constexpr const char* ksArquivoCep = "Cep.MDB";

// Full path of the postal-code file in the first place that has it; empty when none has.
QString gfLocalizarArquivoCep();

// Looks psCep up. True: psEndereco ("TIPO_LOG LOGRADOURO"), psComplemento and
// plBairroID are filled, and missing Estado / Cidade / Bairro rows were created for
// the current operating unit. False (after its message): the outputs are untouched.
bool gfConsultarCep(const QString& psCep, QString& psEndereco, QString& psComplemento, long& plBairroID);

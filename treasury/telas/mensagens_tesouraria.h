#pragma once
// The refusal the treasury screens' own duplicate checks share with the register pattern.
#include <QString>

namespace tesouraria {

inline const QString ksRegistroExiste = QStringLiteral("Registro já existe no banco de dados central.");

} // namespace tesouraria

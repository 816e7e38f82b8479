#pragma once
// The register of adjustment reasons (MotivoAcerto), shared by every operating unit. The
// system reasons (negative ids) come with the database and are neither changed nor deleted.
#include "common/gravacao.h"

#include <QString>
#include <optional>

namespace estoque {

inline constexpr int kTamanhoMotivo = 30;
inline const QString kRegistroExistente = QStringLiteral("Registro já existe no banco de dados central.");
inline const QString kMotivoDoSistema = QStringLiteral("Os motivos do sistema não podem ser alterados nem excluídos.");

struct MotivoAcerto {
    long id = 0; // 0 for a new reason
    QString descricao;
};

inline bool motivoDoSistema(long plId) { return plId < 0; }

std::optional<MotivoAcerto> lerMotivo(long plId);
// Another reason (not plExceto) holds the trimmed description.
bool motivoRepetido(const QString& psDescricao, long plExceto);

// Inserts (next key, the current unit) or renames the reason; refuses an empty or too long
// description, a repeated one and a system reason. m.id receives the new key.
comum::Resultado gravarMotivo(MotivoAcerto& m, qint16 piPermissao);
// The database refuses a reason still in use; the write routine says so.
comum::Resultado excluirMotivo(long plId, qint16 piPermissao);

} // namespace estoque

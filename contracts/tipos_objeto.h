#pragma once
// Object types (TipoObjeto): the names of up to twelve characteristics of the objects of a
// type and an optional marker unit.
#include "common/gravacao.h"

#include <QString>
#include <array>
#include <optional>

namespace contratos {

struct TipoObjeto {
    long id = 0; // 0: a new type
    QString descricao;
    std::array<QString, 12> campos;
    long unidadeMedidaId = 0; // 0: no marker
    QString unidadeMedida;
};

std::optional<TipoObjeto> lerTipoObjeto(long plId);

// Each word capitalised, the rest lower case.
QString nomeProprio(const QString& psTexto);

inline const QString kCaracteristicasObrigatorias =
    QStringLiteral("Os campos de características devem ser preenchidos.");
inline const QString kCaracteristicasForaDeSequencia =
    QStringLiteral("Os campos da características estão fora de sequência.");
// The names when the unit requires them: the first filled and none after an empty box;
// empty text when they pass.
QString mfConsistirCaracteristicas(const std::array<QString, 12>& paCampos);

// Another type (of any unit) with the same trimmed description.
bool tipoObjetoRepetido(const TipoObjeto& t);

inline const QString kTipoObjetoRepetido = QStringLiteral("Registro já existe no banco de dados central.");
// Insert with the next key (t.id receives it) or update of description, names and marker;
// refused with kTipoObjetoRepetido when another type has the name, judged inside the write.
comum::Resultado gravarTipoObjeto(TipoObjeto& t, long plUnidade, qint16 piPermissao);
int excluirTipoObjeto(long plId, qint16 piPermissao);

} // namespace contratos

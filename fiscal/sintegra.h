#pragma once
// The Sintegra file (Convênio ICMS 57/95, structure code 3) of the current operating
// unit and a period: records 10 and 11 (the informant), the chosen records 50, 51, 53,
// 54, 74 and 75, and record 90 (totals). Every record is prepared in memory from the
// database, which is only read, and the file is written whole at the end.
#include "common/gravacao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace fiscal {

inline const QString ksArquivoSintegra = QStringLiteral("SINTEGRA.TXT");
inline constexpr int kiTamanhoRegistroSintegra = 126;

struct FiltroSintegra {
    long unidade = 0;
    QDate inicio;
    QDate fim;
    int finalidade = 1; // 1 normal, 2 total rectification, 3 additive rectification, 5 undoing
    int natureza = 3;   // 3 all operations, 1 interstate under ST, 2 interstate with or without ST
    bool entradas = true;
    bool saidas = true;
    bool tipo50 = true, tipo51 = true, tipo53 = false, tipo54 = false, tipo74 = false, tipo75 = false;
    bool somenteExibidos = false; // record 74 only for products shown in exits
    QDate dataInventario;
    long estadoID = 0; // 0: every state
};

// Progress of one record type: its number, the position done and the total.
using ProgressoSintegra = std::function<void(int piTipo, int piFeito, int piTotal)>;

struct ArquivoSintegra {
    QStringList registros;            // each exactly 126 characters
    QList<QPair<int, int>> contagens; // the chosen types with their counts, in file order
    QString texto() const;            // CR LF between records, none after the last
};

// Prepares every record; a failure (the unit's register incomplete) carries its reason.
comum::Resultado gfMontarSintegra(const FiltroSintegra& pFiltro, ArquivoSintegra& pArquivo,
                                  const ProgressoSintegra& pProgresso = {});
// Prepares the file and writes SINTEGRA.TXT into the folder, whole or not at all.
comum::Resultado gfGerarSintegra(const FiltroSintegra& pFiltro, const QString& psPasta,
                                 const ProgressoSintegra& pProgresso = {});

} // namespace fiscal

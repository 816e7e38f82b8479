#pragma once
// The CFOP workbook import into the nature register: the sheet "Plan1" of an .xlsx the
// user chooses, rows 2 to 554 (row 1 is the header; rows whose column A is empty are
// skipped): A the CFOP's four digits, B the description, C the abbreviation, D the
// classification, E the direction (SensoID), K the kind (TipoNatureza). The whole
// sheet is judged first: a bad row is named and nothing is imported. The rows are then
// inserted in one transaction; a code the register already holds is not inserted again.
#include "common/gravacao.h"

#include <QList>
#include <QString>
#include <functional>

namespace transacoes {

inline constexpr int kPrimeiraLinhaCFOP = 2;
inline constexpr int kUltimaLinhaCFOP = 554;

struct LinhaCFOP {
    int linha = 0;     // in the sheet
    QString codigo;    // "5.101"
    QString descricao; // at most 95 characters and the scope suffix
    QString abreviacao;
    QString classificacao;
    int sensoID = 0;
    int tipoNatureza = 0;
};

struct LeituraCFOP {
    QList<LinhaCFOP> linhas;
    QString erro; // the file, the sheet or the first bad row
    bool valida() const { return erro.isEmpty(); }
};

// " (DE)" for 1 and 5, " (FE)" for 2 and 6, " (FP)" for any other first digit.
QString sufixoEscopoCFOP(const QString& psCfop);
LeituraCFOP lerPlanilhaCFOP(const QString& psCaminho);

struct ResultadoImportacaoCFOP {
    comum::Resultado resultado;
    int inseridas = 0;
    int existentes = 0; // codes already in the register
};

// Called before each row is written.
using AoImportarCFOP = std::function<void(const LinhaCFOP&)>;
ResultadoImportacaoCFOP importarPlanilhaCFOP(const QString& psCaminho, qint16 piPermissao,
                                             const AoImportarCFOP& pfProgresso = {});

} // namespace transacoes

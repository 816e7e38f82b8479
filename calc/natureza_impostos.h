#pragma once
// Tax settings of a nature of operation (Natureza) for the line screens and PIS/COFINS.
#include <QString>
#include <optional>

struct ImpostosNatureza {
    long tributacaoPISId = 0;
    long tributacaoCOFINSId = 0;
    long tributacaoIPIId = 0;
    double descontoBasePIS = 0;
    double descontoBaseCOFINS = 0;
    double aliquotaPIS = 0;
    double aliquotaCOFINS = 0;
    double aliquotaSNTotal = 0;
    double aliquotaSNICMS = 0;
};

// The nature's settings, rates rounded to 2 decimals; nothing when the nature does not exist.
std::optional<ImpostosNatureza> lerImpostosNatureza(long plNaturezaId);

// Outputs keep what was passed when the nature does not exist.
void gfPegarImpostosNatureza(long plNaturezaId, long& plTributacaoPISId, long& plTributacaoCOFINSId,
                             long& plTributacaoIPIId, double& pdDescontoBasePIS,
                             double& pdDescontoBaseCOFINS, double& pdAliquotaPIS,
                             double& pdAliquotaCOFINS, double& pdAliquotaSNTotal,
                             double& pdAliquotaSNICMS);

// The legal-framework id is 126 when the nature has none.
void gfPegarTributacaoNatureza(long plNaturezaId, long& plTributacaoPISId, long& plTributacaoCOFINSId,
                               long& plTributacaoIPIId, long& plTributacaoIPIEnqId);

// A nature found by its typed code and direction (the search behind the nature code field).
struct NaturezaEncontrada {
    long naturezaId = 0;
    QString descricao;
    double descontoBasePIS = 0;
    double descontoBaseCOFINS = 0;
};
std::optional<NaturezaEncontrada> buscarNaturezaCodigo(const QString& psCodigo, long plSensoId);

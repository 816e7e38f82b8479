#pragma once
// The batch settings of natures ("2. Alterações em Lote"): the natures of one direction
// and kind, and one set of tax and control settings written to all of them in one
// statement, in one transaction.
#include "common/gravacao.h"
#include "transactions/natureza.h"

#include <QList>
#include <QString>
#include <optional>

namespace transacoes {

struct LinhaNaturezaLote {
    long naturezaID = 0;
    QString codigo;
    QString descricao;
    int tipoNatureza = 0;
    double pisAliquota = 0, cofinsAliquota = 0, snAliquotaTotal = 0, snAliquotaICMS = 0;
};

// SensoID and TipoNatureza as chosen, by code then kind.
QList<LinhaNaturezaLote> listarNaturezasLote(int piSenso, int piTipo);
// "  Saída ", " Entrada" or " Serviço " as the grid shows the kind.
QString palavraTipoNatureza(int piTipo);

// What the batch writes; the code, description, kind, direction, message, counter-sale
// flag and unit of each nature stay as they are.
struct AjusteNaturezas {
    std::optional<long> planoContaID;
    std::optional<long> tributacaoPISID, tributacaoCOFINSID, tributacaoIPIID, tributacaoIPIEnqID;
    double descontoBasePIS = 0, descontoBaseCOFINS = 0;
    double pisAliquota = 0, cofinsAliquota = 0, snAliquotaTotal = 0, snAliquotaICMS = 0;
    bool influenciaEstoque = true, controleEstoqueTerceiro = false, controleIndTerceiro = false,
         areaLivreComercio = false, leiTransparenciaFiscal = false, naoCalcularIcmsSt = false;
    bool icmsIsento = false, ipiIsento = false, gerarFCI = true;
};

inline const QString kNenhumaNaturezaListada = QStringLiteral("Nenhuma Natureza de Operação está listada.");

// One UPDATE of the listed natures, with the window's permission; an empty list writes
// nothing and answers kNenhumaNaturezaListada.
comum::Resultado gravarAjusteNaturezas(const QList<long>& plNaturezas, const AjusteNaturezas& a,
                                       qint16 piPermissao);

} // namespace transacoes

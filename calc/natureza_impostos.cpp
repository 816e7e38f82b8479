#include "calc/natureza_impostos.h"

#include "calc/consultas.h"
#include "common/formatacao.h"

namespace {
double taxa(const db::Valor& v) { return gfArredondar(v.toDouble(), 2); }
} // namespace

std::optional<ImpostosNatureza> lerImpostosNatureza(long plNaturezaId)
{
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT TributacaoPISID, TributacaoCOFINSID, TributacaoIPIID, DescontoBasePIS, "
                       "DescontoBaseCOFINS, PISAliquota, COFINSAliquota, SNAliquotaTotal, SNAliquotaICMS "
                       "FROM Natureza WHERE NaturezaID = ?"),
        {qlonglong(plNaturezaId)});
    if (rs.eof())
        return std::nullopt;
    ImpostosNatureza n;
    n.tributacaoPISId = static_cast<long>(rs["TributacaoPISID"].toLongLong());
    n.tributacaoCOFINSId = static_cast<long>(rs["TributacaoCOFINSID"].toLongLong());
    n.tributacaoIPIId = static_cast<long>(rs["TributacaoIPIID"].toLongLong());
    n.descontoBasePIS = taxa(rs["DescontoBasePIS"]);
    n.descontoBaseCOFINS = taxa(rs["DescontoBaseCOFINS"]);
    n.aliquotaPIS = taxa(rs["PISAliquota"]);
    n.aliquotaCOFINS = taxa(rs["COFINSAliquota"]);
    n.aliquotaSNTotal = taxa(rs["SNAliquotaTotal"]);
    n.aliquotaSNICMS = taxa(rs["SNAliquotaICMS"]);
    return n;
}

void gfPegarImpostosNatureza(long plNaturezaId, long& plTributacaoPISId, long& plTributacaoCOFINSId,
                             long& plTributacaoIPIId, double& pdDescontoBasePIS,
                             double& pdDescontoBaseCOFINS, double& pdAliquotaPIS,
                             double& pdAliquotaCOFINS, double& pdAliquotaSNTotal,
                             double& pdAliquotaSNICMS)
{
    const auto n = lerImpostosNatureza(plNaturezaId);
    if (!n)
        return;
    plTributacaoPISId = n->tributacaoPISId;
    plTributacaoCOFINSId = n->tributacaoCOFINSId;
    plTributacaoIPIId = n->tributacaoIPIId;
    pdDescontoBasePIS = n->descontoBasePIS;
    pdDescontoBaseCOFINS = n->descontoBaseCOFINS;
    pdAliquotaPIS = n->aliquotaPIS;
    pdAliquotaCOFINS = n->aliquotaCOFINS;
    pdAliquotaSNTotal = n->aliquotaSNTotal;
    pdAliquotaSNICMS = n->aliquotaSNICMS;
}

void gfPegarTributacaoNatureza(long plNaturezaId, long& plTributacaoPISId, long& plTributacaoCOFINSId,
                               long& plTributacaoIPIId, long& plTributacaoIPIEnqId)
{
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT TributacaoPISID, TributacaoCOFINSID, TributacaoIPIID, TributacaoIPIEnqId "
                       "FROM Natureza WHERE NaturezaID = ?"),
        {qlonglong(plNaturezaId)});
    if (rs.eof())
        return;
    plTributacaoPISId = static_cast<long>(rs["TributacaoPISID"].toLongLong());
    plTributacaoCOFINSId = static_cast<long>(rs["TributacaoCOFINSID"].toLongLong());
    plTributacaoIPIId = static_cast<long>(rs["TributacaoIPIID"].toLongLong());
    const long enquadramento = static_cast<long>(rs["TributacaoIPIEnqId"].toLongLong());
    // 126 is the general framework code ("999"), used when the nature names none.
    plTributacaoIPIEnqId = enquadramento == 0 ? 126 : enquadramento;
}

std::optional<NaturezaEncontrada> buscarNaturezaCodigo(const QString& psCodigo, long plSensoId)
{
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT NaturezaID, Descricao, DescontoBasePIS, DescontoBaseCOFINS FROM Natureza "
                       "WHERE Codigo = ? AND SensoID = ?"),
        {psCodigo.trimmed(), qlonglong(plSensoId)});
    if (rs.eof())
        return std::nullopt;
    NaturezaEncontrada n;
    n.naturezaId = static_cast<long>(rs["NaturezaID"].toLongLong());
    n.descricao = rs["Descricao"].toString();
    n.descontoBasePIS = taxa(rs["DescontoBasePIS"]);
    n.descontoBaseCOFINS = taxa(rs["DescontoBaseCOFINS"]);
    return n;
}

#include "parties/construcao_civil.h"

#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "platform/db/conexao.h"

#include <cmath>

namespace pessoas {

std::optional<ConstrucaoCivil> lerConstrucaoCivil(long plTransacaoID)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT ValorTotalServicos, ValorTotalISSDevido, ValorTotalISSRetido, TpUsuarioFinal, "
                       "TpSubcontratacao, TpEntrada, TpRemessa, MaterialAplicado, DeducoesLegais, BaseCalculoISS, "
                       "TotalISSRecolher FROM Transacao WHERE TransacaoID = ?"),
        {qlonglong(plTransacaoID)});
    if (rs.eof()) return std::nullopt;
    auto numero = [&](const char* c) { return gfTratarNuloNumero(rs.campo(QLatin1String(c))); };
    // A stored true may read as -1: the absolute value decides.
    auto marcada = [&](const char* c) { return std::fabs(numero(c)) == 1; };
    ConstrucaoCivil d;
    d.totalServicos = numero("ValorTotalServicos");
    d.issDevido = numero("ValorTotalISSDevido") + numero("ValorTotalISSRetido");
    d.usuarioFinal = marcada("TpUsuarioFinal");
    d.subcontratacao = marcada("TpSubcontratacao");
    d.entrada = marcada("TpEntrada");
    d.remessa = marcada("TpRemessa");
    d.materialAplicado = numero("MaterialAplicado");
    d.deducoesLegais = numero("DeducoesLegais");
    d.baseCalculoIss = numero("BaseCalculoISS");
    d.totalIssRecolher = numero("TotalISSRecolher");
    rs.fechar();
    return d;
}

int gravarConstrucaoCivil(long plTransacaoID, const ConstrucaoCivil& d, qint16 piPermissao)
{
    auto valor = [](double v) { return gfArredondar(v, 2); };
    return gfExecutarSQL(QStringLiteral("UPDATE Transacao SET TpUsuarioFinal = ?, TpSubcontratacao = ?, TpEntrada = ?, "
                                        "TpRemessa = ?, MaterialAplicado = ?, DeducoesLegais = ?, BaseCalculoISS = ?, "
                                        "TotalISSRecolher = ? WHERE TransacaoID = ?"),
                         piPermissao, true,
                         {d.usuarioFinal ? 1 : 0, d.subcontratacao ? 1 : 0, d.entrada ? 1 : 0, d.remessa ? 1 : 0,
                          valor(d.materialAplicado), valor(d.deducoesLegais), valor(d.baseCalculoIss),
                          valor(d.totalIssRecolher), qlonglong(plTransacaoID)});
}

} // namespace pessoas
